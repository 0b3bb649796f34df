#!/usr/bin/env bash
# The arm64 build: cross-compiles every executable for 64-bit ARM Linux, linked statically
# (cmake/aarch64-linux-gnu.cmake), and runs the whole suite under qemu-user: the unit tests and
# the fast-path test (the NEON scan against the one-byte-at-a-time reference), and the end-to-end
# tables, whose runner starts each check through $CHECK_EMULATOR. GoogleTest is built for arm64
# from Debian's sources first. Runs after the Linux build (it needs build/ for the checker's own
# end-to-end runner). Prints how long the stage took.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)

need=()
command -v aarch64-linux-gnu-g++ >/dev/null || need+=(g++-aarch64-linux-gnu)
command -v qemu-aarch64-static >/dev/null || command -v qemu-aarch64 >/dev/null ||
  need+=(qemu-user-static)
[ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
command -v file >/dev/null || need+=(file)
command -v setpriv >/dev/null || need+=(util-linux)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi
emulator=$(command -v qemu-aarch64-static || command -v qemu-aarch64)
toolchain=$PWD/cmake/aarch64-linux-gnu.cmake
jobs=${CI_BUILD_JOBS:-$(nproc)}  # for the builds (.ci/run runs several at once)

# GoogleTest for arm64, into a prefix of its own (once).
gtest=$PWD/build-arm64-gtest
if [ ! -f "$gtest/prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$gtest/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest/prefix" >/dev/null
  cmake --build "$gtest/build" -j "$jobs"
  cmake --install "$gtest/build" >/dev/null
fi

cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DGTest_DIR="$gtest/prefix/lib/cmake/GTest"
cmake --build build-arm64 -j "$jobs"

# Every executable is for arm64 and linked statically.
count=0
while read -r exe; do
  kind=$(file -b "$exe")
  [[ $kind == *"ARM aarch64"*"statically linked"* ]] || { echo "arm64: $exe: $kind" >&2; exit 1; }
  count=$((count + 1))
done < <(find build-arm64 -path build-arm64/CMakeFiles -prune -o -type f -perm -u+x \
           -exec sh -c 'head -c 4 "$1" | grep -q ELF' _ {} \; -print | grep -v '\.so$')
[ "$count" -gt 0 ] || { echo "arm64: no executable in build-arm64" >&2; exit 1; }
echo "arm64: $count executables, each static for ARM aarch64"

# The whole suite under the emulator. ctest runs each arm64 test executable through it (the
# toolchain file names it), the end-to-end runners among them starting each check through it as
# well; the checker's own end-to-end table runs, as under Wine, from the Linux build's runner
# (build/), which starts the arm64 checks through $CHECK_EMULATOR: a signal sent from an emulated
# runner to an emulated check is sometimes taken by the emulator itself.
export CHECK_EMULATOR=$emulator
export CHECK_EXE=$PWD/build-arm64/check
export CHECK_EXE_ORIGINAL=$PWD/build-arm64/problem/twopart-check
export CHECK_EXE_CMS=$PWD/build-arm64/problem/twopart-check-cms
for protocol in kattis polygon ejudge; do
  upper=$(echo "$protocol" | tr a-z A-Z)
  export "CHECK_EXE_$upper=$PWD/build-arm64/problem/twopart-check-ru-$protocol"
  export "CHECK_EXE_${upper}_EN=$PWD/build-arm64/problem/twopart-check-$protocol"
done
# The times of the Linux build's tests, when it has them and this tree has none yet, so that
# ctest starts the longest tests first (they are the same ones here).
costs=Testing/Temporary/CTestCostData.txt
if [ -f "build/$costs" ] && [ ! -f "build-arm64/$costs" ]; then
  mkdir -p "build-arm64/$(dirname "$costs")" && cp "build/$costs" "build-arm64/$costs"
fi
ctest --test-dir build-arm64 -j "$(nproc)" --output-on-failure -E '^e2e[.]' </dev/null
[ -x build/tests/e2e/e2e_tests ] || { echo "arm64: build/ has no end-to-end runner" >&2; exit 1; }
ctest --test-dir build -j "$(nproc)" --output-on-failure -R '^e2e[.]' </dev/null

echo "arm64: the stage took $(($(date +%s) - started)) s"
