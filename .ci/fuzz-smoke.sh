#!/usr/bin/env bash
# Builds the libFuzzer fuzzers (fuzz/) with clang into build-fuzz and runs each for a short while
# (FUZZ_SECONDS, default 20) from its committed seed corpus. A finding fails the run and leaves
# the input in build-fuzz/findings/. docs/testing.md tells how to run them longer.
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
cmake --build build-fuzz -j
mkdir -p build-fuzz/findings
for target in fuzz_integer_syntax fuzz_real_syntax fuzz_stream fuzz_compare fuzz_check \
  fuzz_check_kattis fuzz_check_polygon fuzz_check_ejudge; do
  corpus=$(mktemp -d)
  # The whole check has one seed corpus for every protocol.
  seeds=$target
  case $target in fuzz_check_*) seeds=fuzz_check ;; esac
  cp fuzz/corpus/"$seeds"/* "$corpus"/
  log=build-fuzz/findings/"$target".log
  # The fuzzer's files (see fuzz/in_process.h), in memory when there is /dev/shm.
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=$(mktemp -d -p /dev/shm); else
    scratch=$PWD/build-fuzz/scratch && rm -rf "$scratch" && mkdir -p "$scratch"; fi
  status=0
  TMPDIR=$scratch build-fuzz/fuzz/"$target" -max_total_time="${FUZZ_SECONDS:-20}" -max_len=4096 \
    -print_final_stats=1 -artifact_prefix=build-fuzz/findings/"$target"- "$corpus" >"$log" 2>&1 ||
    status=$?
  rm -rf "$corpus" "$scratch"
  echo "$target: $(grep -E '^Done' "$log" || echo 'no summary')"
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
    echo "$target found a fault (exit status $status): see build-fuzz/findings/" >&2
    exit 1
  fi
done
