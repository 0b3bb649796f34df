#!/bin/sh
# Judges each bundled output against the bundled answer, first with the verdict on the console,
# then with a result file, and shows the exit code of every run. The checker speaks code page
# 866; iconv turns it into UTF-8 here.
# Usage: examples/judge.sh [CHECKER]   (default: build/check)
checker=${1:-build/check}
cd "$(dirname "$0")" || exit 1
case $checker in /*) ;; *) checker=../$checker ;; esac
[ -x "$checker" ] || { echo "no checker at $checker: build it first" >&2; exit 1; }

for output in accepted.txt partial.txt wrong.txt malformed.txt extra.txt missing.txt; do
  verdict=$("$checker" input.txt "$output" answer.txt 2>&1)
  code=$?
  printf '%-14s exit code %-3s %s\n' "$output" "$code" \
    "$(printf '%s' "$verdict" | iconv -f CP866 -t UTF-8 | tr -d '\r')"
done

result=$(mktemp)
"$checker" input.txt partial.txt answer.txt "$result"
code=$?
echo
echo "partial.txt with a result file: exit code $code, the file holds:"
iconv -f CP866 -t UTF-8 "$result" | tr -d '\r'
rm -f "$result"
