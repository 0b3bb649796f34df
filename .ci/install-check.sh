#!/usr/bin/env bash
# The installed checker and library: cmake --install into a temporary prefix, then
#  - only the public headers are installed, and each compiles on its own;
#  - the example check builds from the installed single header alone and judges a test, and so
#    does the sequence example's validator;
#  - the example check, copied out of the tree, builds on its own with find_package against the
#    prefix, and once more with add_subdirectory of the checker's source, judges a test and passes
#    its cases both ways;
#  - the sequence example builds against the prefix and passes its cases through CTest;
#  - the installed twopart-check is statically linked and judges a test;
#  - man finds its manual page in the prefix;
#  - the jury's tools are installed, statically linked, with their manual pages.
# Expects the build in build/ (the README's test command makes it).
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/expect.sh  # expect DIRECTORY CHECK OUTPUT-FILE EXIT-CODE CONSOLE-TEXT
source=$PWD

need=()
command -v man >/dev/null || need+=(man-db)
command -v file >/dev/null || need+=(file)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install build --prefix "$prefix"

fail() { echo "install-check: $*" >&2; exit 1; }


# The headers: exactly the public ones, those at the top of support/ in the tree, each one whole
# on its own (it includes nothing that is not installed).
diff <(cd support && ls -- *.h) <(cd "$prefix/include/support" && ls) ||
  fail "the installed headers are not exactly support/*.h"
# (Compiled in the scratch directory, so that no header of the source tree is found instead.)
for header in "$prefix"/include/support/*.h; do
  (cd "$work" && printf '#include "support/%s"\n' "$(basename "$header")" |
    g++ -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -I"$prefix/include" -x c++ -) ||
    fail "installed header $(basename "$header") does not compile on its own"
done

# The single header: the example check, its library includes replaced by the one header, builds
# from it alone in a directory holding only the two files, statically, and judges.
single=$work/single
mkdir "$single"
cp "$prefix/include/checksupport.h" "$single/"
{ echo '#include "checksupport.h"'
  grep -v '^#include "support/' examples/single_integer/single_integer.cpp; } >"$single/check.cpp"
(cd "$single" && g++ -O2 -std=gnu++20 -static check.cpp -o check) ||
  fail "the example does not build from the installed single header"
expect examples/single_integer "$single/check" wrong.txt 1 \
  'WA Неверный ответ Ожидалось 7, получено 12 \r\n'
# And the sequence example's validator from it, in the problem package's protocol.
{ echo '#define CHECKSUPPORT_PROTOCOL_VALIDATOR_KATTIS'; echo '#include "checksupport.h"'
  grep -v '^#include "support/' examples/sequence/validator.cpp; } >"$single/validator.cpp"
(cd "$single" && g++ -O2 -std=gnu++20 -static validator.cpp -o validator) ||
  fail "the sequence validator does not build from the installed single header"
code=0
message=$(printf '3\n1 2 3 \n' | "$single/validator" 2>&1) || code=$?
[ "$code" = 43 ] &&
  [ "$message" = 'standard input:2:6: expected a line end, found a space' ] ||
  fail "the sequence validator from the single header: $code, $message"
code=0
printf '3\n1 2 3\n' | "$single/validator" || code=$?
[ "$code" = 42 ] || fail "the validator from the single header: $code for a valid input"

# The consumer: the example check as a project of its own, outside the tree.
cp -r examples/single_integer "$work/consumer"
cmake -S "$work/consumer" -B "$work/consumer-installed" -DCMAKE_PREFIX_PATH="$prefix"
cmake --build "$work/consumer-installed" -j "${CI_BUILD_JOBS:-$(nproc)}"
cmake -S "$work/consumer" -B "$work/consumer-source" -DCHECKER_SOURCE_DIR="$source"
cmake --build "$work/consumer-source" -j "${CI_BUILD_JOBS:-$(nproc)}"
for build in consumer-installed consumer-source; do
  # Its cases, through checksupport_add_cases.
  ctest --test-dir "$work/$build" -j "$(nproc)" --output-on-failure
  check=$work/$build/single-integer
  expect examples/single_integer "$check" accepted.txt 0 'ok  \r\n'
  expect examples/single_integer "$check" wrong.txt 1 \
    'WA Неверный ответ Ожидалось 7, получено 12 \r\n'
  # The same source built for the Polygon family's protocol: one UTF-8 line in English, exit
  # code 1, from one statically linked file.
  line=$(cd examples/single_integer &&
    { "$check-polygon" input.txt wrong.txt answer.txt 2>&1 >/dev/null; echo "exit $?"; })
  [ "$line" = "wrong answer Expected 7, received 12
exit 1" ] || fail "$check-polygon: $line"
  file "$check-polygon" | grep -q 'statically linked' ||
    fail "not statically linked: $check-polygon"
done

# The sequence example as a project of its own against the prefix: its cases, through the
# installed checksupport_add_cases, all pass; and the guide and the examples are installed.
cp -r examples/sequence "$work/sequence"
cmake -S "$work/sequence" -B "$work/sequence-installed" -DCMAKE_PREFIX_PATH="$prefix"
cmake --build "$work/sequence-installed" -j "${CI_BUILD_JOBS:-$(nproc)}"
ctest --test-dir "$work/sequence-installed" -j "$(nproc)" --output-on-failure
for doc in docs/writing-a-check.md docs/reference.md docs/judges.md examples/sequence/sequence.cpp \
    examples/single_integer/single_integer.cpp; do
  [ -f "$prefix/share/doc/checksupport/$doc" ] || fail "not installed: share/doc/checksupport/$doc"
done

# The guess example's interactor against the prefix: its case folders, through the installed
# checksupport_add_interaction_cases and the runner (the installed one, where it is installed).
cp -r examples/guess "$work/guess"
runner=$prefix/bin/checksupport-interact
[ -x "$runner" ] || runner=$source/build/tools/checksupport-interact
cmake -S "$work/guess" -B "$work/guess-installed" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCHECKSUPPORT_INTERACT="$runner"
cmake --build "$work/guess-installed" -j "${CI_BUILD_JOBS:-$(nproc)}"
ctest --test-dir "$work/guess-installed" -j "$(nproc)" --output-on-failure

# The installed checker: static, and it judges.
checker=$prefix/bin/twopart-check
file "$checker" | grep -q 'statically linked' || fail "not statically linked: $(file "$checker")"
if ldd "$checker" >/dev/null 2>&1; then fail "ldd finds libraries in $checker"; fi
expect examples "$checker" accepted.txt 0 'ok  \r\n'
expect examples "$checker" partial.txt 7 'PC1 Частично верный ответ Верен только пункт А \r\n'
# The same checker for each of the other judging protocols: static too, and each judges.
for protocol in kattis polygon ejudge cms; do
  file "$checker-$protocol" | grep -q 'statically linked' ||
    fail "not statically linked: $(file "$checker-$protocol")"
done
mkdir "$work/feedback"
code=0
(cd examples && "$checker-kattis" input.txt answer.txt "$work/feedback" <partial.txt) || code=$?
[ "$code" = 43 ] || fail "$checker-kattis: exit code $code, expected 43"
message="PC1 Partially correct answer Only part A is correct"
[ "$(cat "$work/feedback/judgemessage.txt")" = "$message" ] ||
  fail "$checker-kattis: judge message $(od -An -tx1 "$work/feedback/judgemessage.txt")"
code=0
line=$(cd examples && "$checker-ejudge" input.txt wrong.txt answer.txt 2>&1 >/dev/null) || code=$?
[ "$code" = 5 ] && [ "$line" = "WA Wrong answer" ] || fail "$checker-ejudge: $code, $line"
# Scores: a scoring package's file, and CMS's score line and message.
rm -f "$work/feedback/"*
code=0
(cd examples && "$checker-kattis" input.txt answer.txt "$work/feedback" score_multiplier \
  <partial.txt) || code=$?
[ "$code" = 42 ] &&
  [ "$(od -An -c "$work/feedback/score_multiplier.txt" | tr -s ' ')" = " 0 . 5 \n" ] ||
  fail "$checker-kattis score_multiplier: exit code $code"
code=0
score=$(cd examples && "$checker-cms" input.txt answer.txt partial.txt 2>"$work/cms.err") || code=$?
[ "$code" = 0 ] && [ "$score" = 0.5 ] && [ "$(cat "$work/cms.err")" = "Only part A is correct" ] ||
  fail "$checker-cms: $code, $score, $(cat "$work/cms.err")"

# The standard checks: each one installed for every protocol, statically linked; two of them
# judge the examples; man finds the set's page under every check's name.
for check in tokens-check lines-check integers-check reals-check-4 reals-check-6 reals-check-9 \
             yesno-check bigint-check; do
  for suffix in "" -kattis -polygon -ejudge -cms; do
    file "$prefix/bin/$check$suffix" | grep -q 'statically linked' ||
      fail "not installed or not static: $check$suffix"
    MANWIDTH=80 man -M "$prefix/share/man" "$check$suffix" 2>/dev/null |
      grep -q '^STANDARD-CHECKS(1)' || fail "man does not show the checks' page for $check$suffix"
  done
done
expect examples "$prefix/bin/integers-check" accepted.txt 0 'ok  \r\n'
expect examples "$prefix/bin/tokens-check" partial.txt 1 \
  'WA Неверный ответ Слово 2, строка 2 (в ответе строка 1): ожидалось "7", получено "8" \r\n'
# The other protocols' builds in English.
line=$(cd examples && "$prefix/bin/tokens-check-ejudge" input.txt partial.txt answer.txt 2>&1) ||
  true
wanted='WA Wrong answer Token 2, line 2 (line 1 in the answer): expected "7", received "8"'
[ "$line" = "$wanted" ] || fail "tokens-check-ejudge: $line"

# The manual page.
for page in twopart-check twopart-check-kattis twopart-check-polygon twopart-check-ejudge \
            twopart-check-cms; do
  MANWIDTH=200 man -M "$prefix/share/man" "$page" 2>/dev/null |
    grep -Eq 'twopart-check-cms +- +judge' ||
    fail "man does not show $page from $prefix/share/man"
done

# The jury's tools: statically linked, with their pages (.ci/packages.sh runs them).
for tool in checksupport-constraints checksupport-interact; do
  file "$prefix/bin/$tool" | grep -q 'statically linked' || fail "not installed or not static: $tool"
  MANWIDTH=200 man -M "$prefix/share/man" "$tool" 2>/dev/null | grep -Eq "^ *$tool - " ||
    fail "man does not show $tool from $prefix/share/man"
done

echo "install-check: passed"
