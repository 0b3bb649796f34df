#!/usr/bin/env bash
# How fast a validator reads strictly, against cat of the same file, and how much memory it
# takes at most.
#
# Usage: bench/validators.sh [--size MIB] [--runs N] [--validator PATH]
#   --size       MiB of each input (default 1024)
#   --runs       timed runs per command (default 10)
#   --validator  the validator to measure (default build/bench/bench-validator, the problem
#                package's input validator of bench/validator.cpp)
#
# Two valid inputs of many short integers on lines, made in a temporary directory (removed at
# the end) and read once into the page cache: "pairs", lines of two integers below 10^5 read one
# by one, and "rows", lines of 20 integers below 1000 read as one vector each. Each must be judged
# valid (exit code 42, nothing on standard error), or the script fails. Times are medians of
# hyperfine runs; peak memory is the maximum resident set size reported by /usr/bin/time.
# Instructions per byte (the validator's own, in user space) do not move with the machine's load:
# counted by perf stat over the whole input where the processor's counters can be read, otherwise
# by valgrind's callgrind over the input's first 16 MiB of whole lines.
set -euo pipefail

size_mib=1024
runs=10
validator=build/bench/bench-validator
while [ $# -gt 0 ]; do
  case $1 in
    --size) size_mib=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --validator) validator=$2; shift 2 ;;
    *) echo "usage: $0 [--size MIB] [--runs N] [--validator PATH]" >&2; exit 2 ;;
  esac
done
validator=$(realpath "$validator")
[ -x "$validator" ] || { echo "no validator at $validator: build it first" >&2; exit 1; }

need=()
command -v hyperfine >/dev/null || need+=(hyperfine)
[ -x /usr/bin/time ] || need+=(time)
# Whether perf stat can read the processor's instruction counter (not in most virtual machines).
counters=no
command -v perf >/dev/null && perf stat -x, -e instructions:u true 2>&1 | grep -q '^[0-9]' &&
  counters=yes
[ $counters = yes ] || command -v valgrind >/dev/null || need+=(valgrind)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

bytes=$((size_mib * 1024 * 1024))
# Whole lines only: a block of lines repeated as often as it fits in the size (once at least).
awk 'BEGIN { srand(1); for (i = 0; i < 50000; i++) printf "%d %d\n", int(rand() * 100000), int(rand() * 100000) }' > pairs-block.txt
awk 'BEGIN { srand(2); for (i = 0; i < 5000; i++) { for (j = 0; j < 20; j++) printf "%s%d", (j ? " " : ""), int(rand() * 1000); printf "\n" } }' > rows-block.txt
for shape in pairs rows; do
  block=$shape-block.txt
  copies=$((bytes / $(stat -c %s "$block")))
  [ "$copies" -gt 0 ] || copies=1
  for ((i = 0; i < copies; i++)); do cat "$block"; done > $shape.txt
done
cat pairs.txt rows.txt > /dev/null  # into the page cache

# The verdict must be valid: exit code 42 and nothing shown (the timed runs ignore the exit
# code, which is not 0). Prints the peak resident memory in
# KiB.
judge() {
  local code=0
  /usr/bin/time -f %M -o memory.txt "$validator" "shape=$1" < "$1.txt" 2> console.txt || code=$?
  if [ "$code" -ne 42 ] || [ -s console.txt ]; then
    echo "$1: exit code $code, console: $(cat console.txt)" >&2
    return 1
  fi
  tail -n 1 memory.txt
}

medians() {
  local count=$1; shift
  if ! hyperfine --shell=none --ignore-failure --style none --warmup 2 --runs "$count" --export-csv times.csv "$@" \
      > /dev/null 2> hyperfine.txt; then
    cat hyperfine.txt >&2
    return 1
  fi
  tail -n +2 times.csv | cut -d, -f4
}

ms() { awk -v s="$1" 'BEGIN { printf "%8.2f ms", s * 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%5.2fx", a / b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%5.2f MiB", k / 1024 }'; }

# The validator's user-space instructions per byte of the input $1.
instructions() {
  local input=$1.txt count
  if [ $counters = no ]; then
    head -c $((16 * 1024 * 1024)) "$1.txt" | head -n -1 > slice.txt
    input=slice.txt
    valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$validator" "shape=$1" \
      < $input 2> callgrind.txt > /dev/null || true
    count=$(sed -n 's/.*I *refs: *//p' callgrind.txt | tr -d ,)
  else
    perf stat -x, -e instructions:u -o counters.txt "$validator" "shape=$1" < $input \
      2> /dev/null || true
    count=$(grep instructions counters.txt | cut -d, -f1)
  fi
  awk -v n="$count" -v b="$(stat -c %s $input)" 'BEGIN { printf "%6.2f", n / b }'
}

echo "validator: $validator"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
printf '%-28s %11s %11s %-7s %7s %7s %10s %8s\n' case validator against "" ratio target "peak RSS" \
  "instr/B"
for shape in pairs rows; do
  memory=$(judge $shape)
  # Both through a shell, which gives the validator the file as its standard input: the same
  # start-up cost on either side.
  times=$(medians "$runs" "sh -c '\"$validator\" shape=$shape < $shape.txt'" "sh -c 'cat $shape.txt'")
  read -r check cat <<< "$(echo $times)"
  printf '%-28s %11s %11s %-7s %7s %7s %10s %8s\n' "$shape of $size_mib MiB" "$(ms "$check")" \
    "$(ms "$cat")" cat "$(ratio "$check" "$cat")" "2.00x" "$(mib "$memory")" \
    "$(instructions $shape)"
done
echo "all inputs valid"
