#!/bin/bash
# Runs one worked example of docs/judges.md as the page writes it: the shell block after the line
# "<!-- tested: NAME -->", in a fresh temporary folder with bash -e, its standard output compared
# byte for byte with the text block that follows it.
#   judges_test.sh NAME DOCS BUILD SOURCE TEST [HEADER]
# BUILD, SOURCE, TEST and HEADER are the page's $build, $source, $test and $header. Exits 77
# (a skip CTest reports) for the examples from sources when no single header is given.
set -euo pipefail
name=$1 docs=$2
export build=$3 source=$4 test=$5 header=${6:-}
if [[ $name == polygon || $name == *-sources ]] && [ -z "$header" ]; then
  echo "judges_test: no single header in this build: the example '$name' cannot be built"
  exit 77
fi

# The lines of the `number`th fenced block after the marker (1: the shell block, 2: its output).
block() {
  awk -v marker="<!-- tested: $name -->" -v number="$1" '
    $0 == marker { found = 1; next }
    found && /^```/ {
      fence++
      if (fence == 2 * number - 1) { inside = 1; next }
      if (fence == 2 * number) exit
    }
    inside { print }
  ' "$docs"
}
script=$(block 1)
wanted=$(block 2)
[ -n "$script" ] && [ -n "$wanted" ] || { echo "judges_test: no example '$name' in $docs"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
got=$(cd "$work" && bash -e -c "$script" 2>"$work.err") || {
  echo "judges_test: the example '$name' failed:"; cat "$work.err"; rm -f "$work.err"; exit 1
}
rm -f "$work.err"
if [ "$got" != "$wanted" ]; then
  echo "judges_test: the example '$name' printed"
  printf '%s\n' "$got"
  echo "and the page says"
  printf '%s\n' "$wanted"
  exit 1
fi
echo "judges_test: $name as the page says"
