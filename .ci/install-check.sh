#!/usr/bin/env bash
# The installed checker and library: cmake --install into a temporary prefix, then
#  - the example check, copied out of the tree, builds on its own with find_package against the
#    prefix, and once more with add_subdirectory of the checker's source, and judges a test;
#  - the installed twopart-check is statically linked and judges a test;
#  - man finds its manual page in the prefix.
# Expects the build in build/ (the README's test command makes it).
set -euo pipefail
cd "$(dirname "$0")/.."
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

# Runs a check on example files and compares its exit code and console bytes.
# Usage: expect DIRECTORY CHECK OUTPUT-FILE EXIT-CODE CONSOLE-TEXT (UTF-8, in printf format)
expect() {
  local console code
  console=$(cd "$1" && { "$2" input.txt "$3" answer.txt 2>&1 >/dev/null; echo "exit $?"; })
  code=${console##*exit }
  console=$(printf '%s' "${console%exit *}" | od -An -tx1)
  [ "$code" = "$4" ] || fail "$2 $3: exit code $code, expected $4"
  # shellcheck disable=SC2059
  [ "$console" = "$(printf "$5" | iconv -f UTF-8 -t CP866 | od -An -tx1)" ] ||
    fail "$2 $3: console bytes $console"
}

# The consumer: the example check as a project of its own, outside the tree.
cp -r examples/single_integer "$work/consumer"
cmake -S "$work/consumer" -B "$work/consumer-installed" -DCMAKE_PREFIX_PATH="$prefix"
cmake --build "$work/consumer-installed" -j
cmake -S "$work/consumer" -B "$work/consumer-source" -DCHECKER_SOURCE_DIR="$source"
cmake --build "$work/consumer-source" -j
for build in consumer-installed consumer-source; do
  check=$work/$build/single-integer
  expect examples/single_integer "$check" accepted.txt 0 'ok  \r\n'
  expect examples/single_integer "$check" wrong.txt 1 \
    'WA Неверный ответ Ожидалось 7, получено 12 \r\n'
done

# The installed checker: static, and it judges.
checker=$prefix/bin/twopart-check
file "$checker" | grep -q 'statically linked' || fail "not statically linked: $(file "$checker")"
if ldd "$checker" >/dev/null 2>&1; then fail "ldd finds libraries in $checker"; fi
expect examples "$checker" accepted.txt 0 'ok  \r\n'
expect examples "$checker" partial.txt 7 'PC1 Частично верный ответ Верен только пункт А \r\n'

# The manual page.
MANWIDTH=80 man -M "$prefix/share/man" twopart-check 2>/dev/null | grep -Eq 'twopart-check +- +judge' ||
  fail "man does not show twopart-check from $prefix/share/man"

echo "install-check: passed"
