#!/usr/bin/env bash
# The whole test suite, end-to-end tests included, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (-fno-sanitize-recover: any report fails the run) into build-asan.
# The end-to-end tests there run the sanitized check, so every byte sequence and every injected
# fault of the suite also goes through the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

# The sanitized build's own check and shim, whatever the environment names.
unset CHECK_EXE CHECK_FAULT_SHIM CHECK_EMULATOR CHECK_EXE_ORIGINAL CHECK_EXE_KATTIS CHECK_EXE_POLYGON \
  CHECK_EXE_EJUDGE CHECK_EXE_CMS CHECK_EXE_KATTIS_EN CHECK_EXE_POLYGON_EN CHECK_EXE_EJUDGE_EN

cmake -S . -B build-asan -DCHECKER_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-asan -j "${CI_BUILD_JOBS:-$(nproc)}"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}print_stacktrace=1"
# The times of the main build's tests, when it has them and this tree has none yet, so that ctest
# starts the longest tests first (they are the same ones here).
costs=Testing/Temporary/CTestCostData.txt
if [ -f "build/$costs" ] && [ ! -f "build-asan/$costs" ]; then
  mkdir -p "build-asan/$(dirname "$costs")" && cp "build/$costs" "build-asan/$costs"
fi
ctest --test-dir build-asan -j "$(nproc)" --output-on-failure
