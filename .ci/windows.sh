#!/usr/bin/env bash
# The Windows build: cross-compiles check.exe with MinGW-w64 and runs the end-to-end table of the
# Linux build against it under Wine, in shards side by side; then the sequence example and its
# validator built from the single header, and their cases; and the constraints table program.
# Runs after the Linux build (it needs build/).
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-x86-64-posix)
command -v wine >/dev/null || need+=(wine)
[ -x /usr/lib/wine/wine64 ] || need+=(wine64)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi

# The Russian builds of the protocols are made for the tests only, so they are asked for here.
cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCHECKER_TESTS=OFF \
  -DCHECKER_TEST_CHECKS=ON
cmake --build build-win -j "${CI_BUILD_JOBS:-$(nproc)}"

# Wine, quiet and without a display: a prefix for root and one for the unprivileged user of the
# read-only cases (Wine wants a prefix owned by its user), each with a server that stays up
# between runs, so that no run waits for a server to go away.
scratch=$(mktemp -d)
chmod 755 "$scratch"
unset DISPLAY
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$scratch/root-prefix
nobody=$scratch/nobody
as_nobody() {
  setpriv --reuid=65534 --regid=65534 --clear-groups \
    env HOME="$nobody" WINEPREFIX="$nobody/prefix" "$@"
}
stop() {
  wineserver -k 2>/dev/null || true
  as_nobody wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap stop EXIT
mkdir -p "$WINEPREFIX" "$nobody/prefix"
chown -R 65534:65534 "$nobody"
# boot LOG COMMAND...: starts the server and creates the prefix, the command running each step.
boot() {
  local log=$1
  shift
  "$@" wineserver -p && "$@" wineboot -i </dev/null >"$log" 2>&1
}
boot "$scratch/root-boot.log" env &
root_boot=$!
boot "$scratch/nobody-boot.log" as_nobody &
nobody_boot=$!
wait $root_boot && wait $nobody_boot || { cat "$scratch"/*-boot.log; exit 1; }

# Copies the unprivileged user can reach wherever the clone is: the checker, and the two-part
# check built for each judging protocol (the Russian test builds and the English installed ones)
# for the protocols' rows.
cp build-win/check.exe "$scratch/check.exe"
for protocol in kattis polygon ejudge; do
  upper=$(echo "$protocol" | tr a-z A-Z)
  cp "build-win/problem/twopart-check-ru-$protocol.exe" "$scratch/"
  cp "build-win/problem/twopart-check-$protocol.exe" "$scratch/"
  export "CHECK_EXE_$upper=$scratch/twopart-check-ru-$protocol.exe"
  export "CHECK_EXE_${upper}_EN=$scratch/twopart-check-$protocol.exe"
done
cp build-win/problem/twopart-check.exe build-win/problem/twopart-check-cms.exe "$scratch/"
export CHECK_EXE_CMS=$scratch/twopart-check-cms.exe
export CHECK_EXE_ORIGINAL=$scratch/twopart-check.exe
export CHECK_EXE=$scratch/check.exe CHECK_EMULATOR="setarch x86_64 -R wine"
export CHECK_UNPRIVILEGED_ENV="HOME=$nobody WINEPREFIX=$nobody/prefix"
# The table in as many shards as there are cores (GoogleTest's sharding), run at once against
# the one Wine server of each prefix; then each shard's output, and a failed shard fails the run.
shards=$(nproc)
pids=()
for ((shard = 0; shard < shards; shard++)); do
  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard \
    build/tests/e2e/e2e_tests </dev/null >"$scratch/shard-$shard.log" 2>&1 &
  pids+=($!)
done
failed=0
for ((shard = 0; shard < shards; shard++)); do
  status=0
  wait "${pids[$shard]}" || status=$?
  echo "---- shard $((shard + 1)) of $shards"
  cat "$scratch/shard-$shard.log"
  [ "$status" -eq 0 ] || { echo "windows: shard $((shard + 1)) failed" >&2; failed=1; }
done
ran=$(cat "$scratch"/shard-*.log | sed -n 's/^\[==========\] \([0-9]*\) tests\? from .* ran\..*/\1/p' |
  awk '{ n += $1 } END { print n + 0 }')
echo "windows: $ran tests in $shards shards"

# The single header on Windows: the sequence example as one source on build/checksupport.h,
# compiled the judge's way by MinGW-w64 in a folder holding only the two files, and its case
# folders through the case runner under Wine.
single=$scratch/single
mkdir "$single"
cp build/checksupport.h "$single/"
{ echo '#include "checksupport.h"'
  grep -v '^#include "support/' examples/sequence/sequence.cpp; } >"$single/sequence.cpp"
(cd "$single" && x86_64-w64-mingw32-g++-posix -O2 -std=gnu++20 -static -Wall -Wextra -Wpedantic \
  -Werror sequence.cpp -o sequence.exe -lshell32) ||
  { echo "windows: the sequence example does not build from the single header" >&2; exit 1; }
cases=0
for case in examples/sequence/cases/*/; do
  case=${case%/}
  cmake -DCHECK="$single/sequence.exe" -DCASE="$PWD/$case" -DWORK="$single/${case##*/}" \
    -DEMULATOR="$CHECK_EMULATOR" -P cmake/checksupportRunCase.cmake ||
    { echo "windows: single header: the case ${case##*/} failed" >&2; failed=1; }
  cases=$((cases + 1))
done
echo "windows: the single header's sequence example, $cases cases"

# The sequence example's validator from the single header in the Polygon family's protocol,
# compiled the same way, and its case folders under Wine.
{ echo '#define CHECKSUPPORT_PROTOCOL_VALIDATOR_POLYGON'; echo '#include "checksupport.h"'
  grep -v '^#include "support/' examples/sequence/validator.cpp; } >"$single/validator.cpp"
(cd "$single" && x86_64-w64-mingw32-g++-posix -O2 -std=gnu++20 -static -Wall -Wextra -Wpedantic \
  -Werror validator.cpp -o validator.exe -lshell32) ||
  { echo "windows: the sequence validator does not build from the single header" >&2; exit 1; }
cases=0
for case in examples/sequence/validator-cases/*/; do
  case=${case%/}
  cmake -DVALIDATOR="$single/validator.exe" -DPROTOCOL=polygon -DCASE="$PWD/$case" \
    -DWORK="$single/validator-${case##*/}" -DEMULATOR="$CHECK_EMULATOR" \
    -P cmake/checksupportRunValidatorCase.cmake ||
    { echo "windows: single header: the validator case ${case##*/} failed" >&2; failed=1; }
  cases=$((cases + 1))
done
echo "windows: the single header's sequence validator, $cases cases"

# checksupport-constraints.exe under Wine: a folder (with one below it) of two tests' files
# merged into the table, byte for byte (line feeds alone), and a file it cannot read.
tables=$scratch/tables
mkdir -p "$tables/c/group"
printf 'integer\tn\t1\t10\t1\t4\n' >"$tables/c/test1"
printf 'integer\tn\t1\t10\t3\t9\nreal\tx\t0\t1\t0.5\t1\n' >"$tables/c/group/test2"
printf 'n in [1, 10]: least 1 (bound reached), greatest 9 (bound not reached)\nx in [0, 1]: least 0.5 (bound not reached), greatest 1 (bound reached)\n' \
  >"$tables/wanted"
cp build-win/tools/checksupport-constraints.exe "$tables/"
status=0
(cd "$tables" && $CHECK_EMULATOR ./checksupport-constraints.exe c >got 2>err) || status=$?
if [ "$status" != 0 ] || ! cmp -s "$tables/got" "$tables/wanted" || [ -s "$tables/err" ]; then
  echo "windows: checksupport-constraints: exit $status, wrote:" >&2
  od -c "$tables/got" >&2
  cat "$tables/err" >&2
  failed=1
fi
status=0
(cd "$tables" && $CHECK_EMULATOR ./checksupport-constraints.exe missing.txt >got 2>err) || status=$?
if [ "$status" != 1 ] || [ -s "$tables/got" ] ||
  [ "$(cat "$tables/err")" != "checksupport-constraints: cannot read missing.txt" ]; then
  echo "windows: checksupport-constraints on a missing file: exit $status, $(cat "$tables/err")" >&2
  failed=1
fi
echo "windows: checksupport-constraints, 2 runs"
exit "$failed"
