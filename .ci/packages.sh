#!/usr/bin/env bash
# The Debian packages, for amd64 and arm64 (cmake/packages.cmake), each packed (cpack) from a tree
# that is built already:
#  - amd64, from build/ (the README's test command makes it): installed with apt-get, an installed
#    check judges the examples, man shows its page, the example check builds against the
#    installed -dev package and judges, the jury's tools of the -dev package (the constraints
#    table, the interaction runner) run and have their pages, and removing both packages leaves
#    none of their files behind;
#  - arm64, from build-arm64/ (.ci/arm64.sh makes it): every file listed, each executable and each
#    object of the library checked to be for the arm64 machine (file).
# Both packages hold only what their component should: checks and manual pages, or the library,
# headers, CMake package, guide and the jury's tools with their manual pages.
# Usage: .ci/packages.sh [amd64] [arm64] (both when none is named)
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/expect.sh  # expect DIRECTORY CHECK OUTPUT-FILE EXIT-CODE CONSOLE-TEXT

need=()
command -v cmake >/dev/null || need+=(cmake)
command -v aarch64-linux-gnu-g++ >/dev/null || need+=(g++-aarch64-linux-gnu)
command -v man >/dev/null || need+=(man-db)
command -v file >/dev/null || need+=(file)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi

fail() { echo "packages: $*" >&2; exit 1; }
work=$(mktemp -d)
chmod 755 "$work"
installed=()
cleanup() {
  if [ ${#installed[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y "${installed[@]}" >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# package BUILD-DIR MAKER: packs the built tree, into BUILD-DIR/packages. The tests built there
# too change nothing: they install nothing.
package() {
  [ -f "$1/CPackConfig.cmake" ] && [ -x "$1/check" ] || fail "no build in $1: $2 makes it"
  rm -rf "$1/packages"
  (cd "$1" && cpack -G DEB)
}

# contents DEB: the paths the package installs, one a line, directories ending in "/".
contents() { dpkg-deb -c "$1" | awk '{ print $6 }' | sed 's|^\./|/|'; }

# Each package holds only its component's files, and has no maintainer scripts.
check_layout() {
  local checks=$1 dev=$2 path
  while read -r path; do
    case $path in
      /usr/ | /usr/bin/ | /usr/share/ | /usr/share/man/ | /usr/share/man/man1/) ;;
      /usr/bin/?* | /usr/share/man/man1/?*.1) ;;
      *) fail "$(basename "$checks") holds $path" ;;
    esac
  done < <(contents "$checks")
  while read -r path; do
    case $path in
      /usr/ | /usr/lib/ | /usr/lib/cmake/ | /usr/share/ | /usr/share/doc/) ;;
      /usr/lib/*.a | /usr/lib/cmake/checksupport/*) ;;
      /usr/include/ | /usr/include/support/* | /usr/include/checksupport.h) ;;
      /usr/share/doc/checksupport/*) ;;
      /usr/bin/ | /usr/share/man/ | /usr/share/man/man1/) ;;
      /usr/bin/checksupport-constraints | /usr/bin/checksupport-interact) ;;
      /usr/share/man/man1/checksupport-constraints.1 | /usr/share/man/man1/checksupport-interact.1) ;;
      *) fail "$(basename "$dev") holds $path" ;;
    esac
  done < <(contents "$dev")
  # grep reads the whole listing (no -q), so that dpkg-deb never writes into a closed pipe.
  contents "$checks" | grep '^/usr/bin/.' >/dev/null || fail "no check in $(basename "$checks")"
  contents "$dev" | grep '^/usr/lib/libchecksupport\.a$' >/dev/null || fail "no library in $(basename "$dev")"
  local tool
  for tool in checksupport-constraints checksupport-interact; do
    contents "$dev" | grep "^/usr/bin/$tool\$" >/dev/null || fail "no $tool in $(basename "$dev")"
    contents "$dev" | grep "^/usr/share/man/man1/$tool\.1\$" >/dev/null ||
      fail "no manual page of $tool in $(basename "$dev")"
  done
  local deb
  for deb in "$checks" "$dev"; do
    dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -Eq '(pre|post)(inst|rm)|config$' &&
      fail "$(basename "$deb") has maintainer scripts"
    [ -z "$(dpkg-deb -f "$deb" Depends Pre-Depends Recommends)" ] ||
      fail "$(basename "$deb") has dependencies"
  done
  return 0
}

version=$(sed -n 's/^project(checker VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in CMakeLists.txt"
architectures=("$@")
[ ${#architectures[@]} -gt 0 ] || architectures=(amd64 arm64)
for architecture in "${architectures[@]}"; do
  case $architecture in amd64 | arm64) ;; *) fail "no such architecture: $architecture" ;; esac
done

# ---- amd64 -------------------------------------------------------------------------------------
packages_amd64() {
  package build "the README's test command"
  checks=$PWD/build/packages/checker_${version}_amd64.deb
  dev=$PWD/build/packages/libchecksupport-dev_${version}_amd64.deb
  [ -f "$checks" ] && [ -f "$dev" ] || fail "missing: $(ls build/packages)"
  [ "$(ls build/packages/*.deb | wc -l)" -eq 2 ] ||
    fail "more than two packages: $(ls build/packages)"
  check_layout "$checks" "$dev"

  # Packages left installed by an interrupted earlier run go first.
  for name in checker libchecksupport-dev; do
    if dpkg -s "$name" >/dev/null 2>&1; then
      DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "$name"
    fi
  done
  # Every path the packages hold that is not there yet: after removal, none of them may be left.
  new_paths=$work/new-paths.txt
  for deb in "$checks" "$dev"; do contents "$deb"; done | sed 's|/$||' | sort -u |
    while read -r path; do [ -e "$path" ] || echo "$path"; done > "$new_paths"
  cp "$checks" "$dev" "$work/"
  installed=(checker libchecksupport-dev)
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "$work/$(basename "$checks")" "$work/$(basename "$dev")"
  while read -r path; do [ -e "$path" ] || fail "not installed: $path"; done < "$new_paths"


  [ "$(command -v twopart-check)" = /usr/bin/twopart-check ] || fail "twopart-check is not on PATH"
  expect examples twopart-check accepted.txt 0 'ok  \r\n'
  expect examples twopart-check wrong.txt 1 'WA Неверный ответ  \r\n'
  expect examples twopart-check partial.txt 7 \
    'PC1 Частично верный ответ Верен только пункт А \r\n'
  # The builds for the other protocols speak English.
  line=$(cd examples && tokens-check-ejudge input.txt partial.txt answer.txt 2>&1) || true
  wanted='WA Wrong answer Token 2, line 2 (line 1 in the answer): expected "7", received "8"'
  [ "$line" = "$wanted" ] || fail "tokens-check-ejudge speaks: $line"
  # Every installed check has its manual page, under its own name.
  checks=$(dpkg -L checker | grep '^/usr/bin/.')
  # Nine checks (the two-part one, the standard ones) in five protocols.
  [ "$(wc -l <<< "$checks")" -eq 45 ] || fail "the package holds $(wc -l <<< "$checks") checks"
  for exe in $checks; do
    MANWIDTH=200 man "$(basename "$exe")" 2>/dev/null | grep -Eq -- '- +judge' ||
      fail "man does not show the installed page of $(basename "$exe")"
  done

  # The jury's tools of the -dev package: each on PATH with its page, and each run. The
  # constraints of two tests merged into one table; an interactor of the problem-package protocol
  # (a script: it sends 1, and accepts the solution's reply 1) through the runner.
  for tool in checksupport-constraints checksupport-interact; do
    [ "$(command -v "$tool")" = "/usr/bin/$tool" ] || fail "$tool is not on PATH"
    MANWIDTH=200 man "$tool" 2>/dev/null | grep -Eq -- "^ *$tool - " ||
      fail "man does not show the installed page of $tool"
  done
  mkdir "$work/constraints"
  printf 'integer\tn\t1\t10\t1\t4\n' > "$work/constraints/test1"
  printf 'integer\tn\t1\t10\t3\t9\nreal\tx\t0\t1\t0.5\t1\n' > "$work/constraints/test2"
  table=$(checksupport-constraints "$work/constraints")
  wanted='n in [1, 10]: least 1 (bound reached), greatest 9 (bound not reached)
x in [0, 1]: least 0.5 (bound not reached), greatest 1 (bound reached)'
  [ "$table" = "$wanted" ] || fail "checksupport-constraints wrote: $table"
  printf '#!/bin/sh\necho 1\nread reply\n[ "$reply" = 1 ] || exit 43\necho "ok got 1" > "$3judgemessage.txt"\nexit 42\n' \
    > "$work/interactor"
  printf '#!/bin/sh\nread n\necho "$n"\n' > "$work/solution"
  chmod +x "$work/interactor" "$work/solution"
  : > "$work/empty"
  report=$(checksupport-interact --time-limit 10 "$work/interactor" "$work/empty" "$work/empty" \
    -- "$work/solution")
  wanted='verdict: accepted
interactor: exited with 42
solution: exited with 0
message: ok got 1'
  [ "$report" = "$wanted" ] || fail "checksupport-interact reported: $report"

  # The example check, copied out of the tree, against the installed library alone.
  cp -r examples/single_integer "$work/consumer"
  cmake -S "$work/consumer" -B "$work/consumer-build" >/dev/null
  cmake --build "$work/consumer-build" -j "${CI_BUILD_JOBS:-$(nproc)}"
  expect examples/single_integer "$work/consumer-build/single-integer" accepted.txt 0 'ok  \r\n'
  expect examples/single_integer "$work/consumer-build/single-integer" wrong.txt 1 \
    'WA Неверный ответ Ожидалось 7, получено 12 \r\n'

  DEBIAN_FRONTEND=noninteractive apt-get purge -y -q checker libchecksupport-dev
  installed=()
  left=$(while read -r path; do [ ! -e "$path" ] || echo "$path"; done < "$new_paths")
  [ -z "$left" ] || fail "left behind after removal: $left"
}

# ---- arm64 -------------------------------------------------------------------------------------
packages_arm64() {
  package build-arm64 .ci/arm64.sh
  checks=$PWD/build-arm64/packages/checker_${version}_arm64.deb
  dev=$PWD/build-arm64/packages/libchecksupport-dev_${version}_arm64.deb
  [ -f "$checks" ] && [ -f "$dev" ] || fail "missing: $(ls build-arm64/packages)"
  check_layout "$checks" "$dev"
  for deb in "$checks" "$dev"; do
    [ "$(dpkg-deb -f "$deb" Architecture)" = arm64 ] || fail "$(basename "$deb") is not for arm64"
    echo "$(basename "$deb"):"
    contents "$deb" | sed 's/^/  /'
  done
  unpacked=$work/arm64
  dpkg-deb -x "$checks" "$unpacked"
  dpkg-deb -x "$dev" "$unpacked"
  for exe in "$unpacked"/usr/bin/*; do
    kind=$(file -b "$exe")
    [[ $kind == *"ARM aarch64"*"statically linked"* ]] || fail "$(basename "$exe"): $kind"
  done
  for library in "$unpacked"/usr/lib/*.a; do
    rm -rf "$work/objects" && mkdir "$work/objects"
    (cd "$work/objects" && ar x "$library")
    for object in "$work"/objects/*.o; do
      kind=$(file -b "$object")
      [[ $kind == *"relocatable, ARM aarch64"* ]] ||
        fail "$(basename "$library"): $(basename "$object"): $kind"
    done
  done
}

for architecture in "${architectures[@]}"; do "packages_$architecture"; done
echo "packages: passed"
