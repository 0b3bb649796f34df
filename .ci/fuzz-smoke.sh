#!/usr/bin/env bash
# Builds the libFuzzer fuzzers (fuzz/) with clang into build-fuzz and runs them all at once, each
# for a short while (FUZZ_SECONDS, default 20) from its committed seed corpus. A finding fails the
# run and leaves the input in build-fuzz/findings/. docs/testing.md tells how to run them longer.
set -euo pipefail
cd "$(dirname "$0")/.."

# clang with libFuzzer's runtime: install them only when a fuzzer cannot be linked.
probe=$(mktemp -d)
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends clang libclang-rt-14-dev
fi
rm -rf "$probe"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCHECKER_FUZZ=ON -DCHECKER_TESTS=OFF
cmake --build build-fuzz -j "${CI_BUILD_JOBS:-$(nproc)}"
mkdir -p build-fuzz/findings

# fuzz TARGET: runs one fuzzer from a copy of its seeds, its output into findings/TARGET.log.
fuzz() {
  local target=$1 corpus scratch seeds status=0
  corpus=$(mktemp -d)
  # The whole check has one seed corpus for every protocol.
  seeds=$target
  case $target in fuzz_check_*) seeds=fuzz_check ;; esac
  cp fuzz/corpus/"$seeds"/* "$corpus"/
  # The fuzzer's files (see fuzz/in_process.h), in memory when there is /dev/shm.
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=$(mktemp -d -p /dev/shm); else
    scratch=$PWD/build-fuzz/scratch-$target && rm -rf "$scratch" && mkdir -p "$scratch"; fi
  TMPDIR=$scratch build-fuzz/fuzz/"$target" -max_total_time="${FUZZ_SECONDS:-20}" -max_len=4096 \
    -print_final_stats=1 -artifact_prefix=build-fuzz/findings/"$target"- "$corpus" \
    >build-fuzz/findings/"$target".log 2>&1 || status=$?
  rm -rf "$corpus" "$scratch"
  return "$status"
}

# Every fuzzer at once, each on a core of its own where there are enough; then each one's
# summary, and the end of the log of each that found a fault.
targets=(fuzz_integer_syntax fuzz_real_syntax fuzz_stream fuzz_pipe fuzz_compare fuzz_check
  fuzz_check_kattis fuzz_check_polygon fuzz_check_ejudge fuzz_strict_reader)
pids=()
for target in "${targets[@]}"; do
  fuzz "$target" &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  log=build-fuzz/findings/"$target".log
  echo "$target: $(grep -E '^Done' "$log" || echo 'no summary')"
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
    echo "$target found a fault (exit status $status): see build-fuzz/findings/" >&2
    failed=1
  fi
done
exit "$failed"
