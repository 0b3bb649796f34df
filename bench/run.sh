#!/usr/bin/env bash
# How fast the checker judges, against reading the same file with cat and against doing nothing
# with true, and how much memory it takes at most.
#
# Usage: bench/run.sh [--size MIB] [--runs N] [--checker PATH] [--token-check PATH]
#   --size         MiB of blanks in each large file, and of the long token (default 1024)
#   --runs         timed runs per large command (default 10; the tiny test runs 100 times as many)
#   --checker      the checker to measure (default build/check)
#   --token-check  the check that compares one long token (default build/bench/bench-token-check;
#                  the line check, bench-line-check, is taken from beside it)
#
# It makes three accepted outputs in a temporary directory (removed at the end), each judged
# against the answer "5 7": "5 7" followed by the blanks ("    " CR LF over and over), the
# blanks followed by "5 7", and "5 7" alone. The files are read once into the page cache before
# anything is timed. Every output must be judged "ok" with exit code 0, or the script fails.
# Times are medians of hyperfine runs; the tiny test and true are measured in alternating rounds.
# The token check compares a token of the same size in the answer and the output (two files of
# it), against cat of both files; it must accept it. The line check does the same with a line of
# that size (words and spaces, CR LF in the answer, LF in the output).
# Peak memory is the maximum resident set size reported by /usr/bin/time.
set -euo pipefail

size_mib=1024
runs=10
checker=build/check
token_check=build/bench/bench-token-check
while [ $# -gt 0 ]; do
  case $1 in
    --size) size_mib=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --checker) checker=$2; shift 2 ;;
    --token-check) token_check=$2; shift 2 ;;
    *) echo "usage: $0 [--size MIB] [--runs N] [--checker PATH] [--token-check PATH]" >&2; exit 2 ;;
  esac
done
checker=$(realpath "$checker")
[ -x "$checker" ] || { echo "no checker at $checker: build it first" >&2; exit 1; }
token_check=$(realpath "$token_check")
[ -x "$token_check" ] || { echo "no token check at $token_check: build it first" >&2; exit 1; }
line_check=$(dirname "$token_check")/bench-line-check
[ -x "$line_check" ] || { echo "no line check at $line_check: build it first" >&2; exit 1; }

need=()
command -v hyperfine >/dev/null || need+=(hyperfine)
[ -x /usr/bin/time ] || need+=(time)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

bytes=$((size_mib * 1024 * 1024))
printf '5 7' > answer.txt
printf '5 7' > tiny.txt
blanks() { head -c "$bytes" < <(yes $'    \r'); }  # "    " CR LF, cut at the size
{ printf '5 7'; blanks; } > tail.txt
{ blanks; printf '5 7'; } > head.txt
head -c "$bytes" < <(yes abcdefghijklmnopqrstuvwxyz0123456789 | tr -d '\n') > token-answer.txt
cp token-answer.txt token-output.txt
{ head -c "$bytes" < <(yes 'the quick brown fox jumps over the lazy dog' | tr '\n' ' '); printf '\r\n'; } \
  > line-answer.txt
{ head -c "$bytes" line-answer.txt; printf '\n'; } > line-output.txt
cat answer.txt tiny.txt tail.txt head.txt token-answer.txt token-output.txt line-answer.txt \
  line-output.txt > /dev/null  # into the page cache

# The verdict must be "ok" (code page 866 bytes "ok", a blank, no comment, a blank, CR LF) with
# exit code 0. Prints the peak resident memory in KiB.
# The check is $2 (default the checker) and the answer file $3 (default answer.txt).
judge() {
  local code=0
  /usr/bin/time -f %M -o memory.txt "${2:-$checker}" "${3:-answer.txt}" "$1" "${3:-answer.txt}" \
    2> console.txt || code=$?
  if [ "$code" -ne 0 ] || [ "$(od -An -c console.txt | tr -s ' ')" != " o k \r \n" ]; then
    echo "$1: exit code $code, console: $(od -An -c console.txt)" >&2
    return 1
  fi
  cat memory.txt
}

# The median time in seconds of each command, one per line, in the order given.
medians() {
  local count=$1; shift
  if ! hyperfine -N --style none --warmup 3 --runs "$count" --export-csv times.csv "$@" \
      > /dev/null 2> hyperfine.txt; then
    cat hyperfine.txt >&2
    return 1
  fi
  tail -n +2 times.csv | cut -d, -f4
}

ms() { awk -v s="$1" 'BEGIN { printf "%8.2f ms", s * 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%5.2fx", a / b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%5.2f MiB", k / 1024 }'; }

echo "checker: $checker"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
printf '%-28s %11s %11s %-7s %7s %7s %10s\n' case check against "" ratio target "peak RSS"

for file in tail head; do
  memory=$(judge $file.txt)
  times=$(medians "$runs" "$checker answer.txt $file.txt answer.txt" "cat $file.txt")
  read -r check cat <<< "$(echo $times)"
  if [ $file = tail ]; then name="\"5 7\" + $size_mib MiB blanks"; else name="$size_mib MiB blanks + \"5 7\""; fi
  printf '%-28s %11s %11s %-7s %7s %7s %10s\n' "$name" "$(ms "$check")" "$(ms "$cat")" cat \
    "$(ratio "$check" "$cat")" "1.30x" "$(mib "$memory")"
done

# The long token and the long line, each in the answer and in the output.
# Usage: twice KIND CHECK (the files KIND-answer.txt and KIND-output.txt)
twice() {
  local memory times check cat
  memory=$(judge "$1-output.txt" "$2" "$1-answer.txt")
  times=$(medians "$runs" "$2 $1-answer.txt $1-output.txt $1-answer.txt" \
    "cat $1-answer.txt $1-output.txt")
  read -r check cat <<< "$(echo $times)"
  printf '%-28s %11s %11s %-7s %7s %7s %10s\n' "$1 of $size_mib MiB, twice" "$(ms "$check")" \
    "$(ms "$cat")" cat "$(ratio "$check" "$cat")" "1.50x" "$(mib "$memory")"
}
twice token "$token_check"
twice line "$line_check"

# The tiny test in rounds that alternate which command goes first; the medians are summed.
memory=$(judge tiny.txt)
check_sum=0
true_sum=0
for round in 1 2 3 4 5 6; do
  tiny=("$checker answer.txt tiny.txt answer.txt")
  if [ $((round % 2)) -eq 1 ]; then
    times=$(medians $((runs * 100)) "${tiny[0]}" true)
    read -r check true_ <<< "$(echo $times)"
  else
    times=$(medians $((runs * 100)) true "${tiny[0]}")
    read -r true_ check <<< "$(echo $times)"
  fi
  check_sum=$(awk -v a="$check_sum" -v b="$check" 'BEGIN { print a + b }')
  true_sum=$(awk -v a="$true_sum" -v b="$true_" 'BEGIN { print a + b }')
done
check=$(awk -v s="$check_sum" 'BEGIN { print s / 6 }')
true_=$(awk -v s="$true_sum" 'BEGIN { print s / 6 }')
printf '%-28s %11s %11s %-7s %7s %7s %10s\n' '"5 7" alone' "$(ms "$check")" "$(ms "$true_")" true \
  "$(ratio "$check" "$true_")" "1.00x" "$(mib "$memory")"
echo "all verdicts ok; peak RSS target 4.00 MiB"
