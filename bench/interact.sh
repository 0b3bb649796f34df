#!/usr/bin/env bash
# How fast an interactor on the library talks with a solution, against the same talk in plain
# read() and write(): one integer each way, --queries times, through the local runner
# (checksupport-interact) in the problem-package protocol, so that both sides sit on the same
# two pipes wired the same way.
#
# Usage: bench/interact.sh [--queries N] [--runs N] [--build DIR]
#   --queries  integers sent each way (default 1000000)
#   --runs     timed runs of each pair (default 5)
#   --build    the build folder (default build): its bench/ and tools/ programs are measured
#
# The pairs: bench-echo-interactor-kattis (bench/echo_interactor.cpp, on the library) with
# bench-round-trip-solution (round_trip_solution.c), and the floor, bench-floor-interactor
# (floor_interactor.c) with the same solution. Each run must be accepted, with both sides
# exiting as they should, or the script fails. The two pairs run in rounds that alternate which
# goes first; the times are the medians of wall-clock time. Peak memory is the interactor's
# maximum resident set size by /usr/bin/time, at --queries and at a thousandth of it, so that
# memory that grows with the exchanges shows.
set -euo pipefail

queries=1000000
runs=5
build=build
while [ $# -gt 0 ]; do
  case $1 in
    --queries) queries=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "usage: $0 [--queries N] [--runs N] [--build DIR]" >&2; exit 2 ;;
  esac
done
build=$(realpath "$build")
runner=$build/tools/checksupport-interact
library=$build/bench/bench-echo-interactor-kattis
floor=$build/bench/bench-floor-interactor
solution=$build/bench/bench-round-trip-solution
for program in "$runner" "$library" "$floor" "$solution"; do
  [ -x "$program" ] || { echo "no $program: build it first" >&2; exit 1; }
done
[ -x /usr/bin/time ] || {
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends time >/dev/null
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
: > answer.txt
few=$((queries / 1000 > 0 ? queries / 1000 : 1))
echo "$queries" > input.txt
echo "$few" > few.txt

# One run of an interactor against the solution: the report must be an acceptance. Prints the
# seconds it took.
run() {
  local start end report
  start=$EPOCHREALTIME
  report=$("$runner" --time-limit 600 "$1" "$2" answer.txt -- "$solution")
  end=$EPOCHREALTIME
  if [ "$(head -n 3 <<< "$report")" != $'verdict: accepted\ninteractor: exited with 42\nsolution: exited with 0' ]; then
    echo "$1: not accepted:" >&2
    echo "$report" >&2
    return 1
  fi
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

# The interactor's peak resident memory in KiB with `input`: it runs under /usr/bin/time.
memory() {
  printf '#!/bin/sh\nexec /usr/bin/time -f %%M -o %s/memory.txt %s "$@"\n' "$work" "$1" > measured.sh
  chmod +x measured.sh
  run ./measured.sh "$2" > /dev/null
  tail -n 1 memory.txt
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

library_times=()
floor_times=()
for ((round = 1; round <= runs; round++)); do
  if ((round % 2)); then
    library_times+=("$(run "$library" input.txt)")
    floor_times+=("$(run "$floor" input.txt)")
  else
    floor_times+=("$(run "$floor" input.txt)")
    library_times+=("$(run "$library" input.txt)")
  fi
done
library_time=$(printf '%s\n' "${library_times[@]}" | median)
floor_time=$(printf '%s\n' "${floor_times[@]}" | median)

ms() { awk -v s="$1" 'BEGIN { printf "%9.1f ms", s * 1000 }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%5.2f MiB", k / 1024 }'; }

echo "runner: $runner"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
printf '%-34s %12s %12s %12s\n' "round trips" time "per trip" "peak RSS"
for pair in library floor; do
  if [ $pair = library ]; then
    program=$library time_=$library_time name="library (echo interactor)"
  else
    program=$floor time_=$floor_time name="floor (read/write in C)"
  fi
  printf '%-34s %12s %9.2f us %12s\n' "$name, $queries" "$(ms "$time_")" \
    "$(awk -v t="$time_" -v q="$queries" 'BEGIN { print t / q * 1e6 }')" \
    "$(mib "$(memory "$program" input.txt)")"
  printf '%-34s %12s %12s %12s\n' "$name, $few" "" "" "$(mib "$(memory "$program" few.txt)")"
done
awk -v a="$library_time" -v b="$floor_time" \
  'BEGIN { printf "library against the floor: %.2fx (target at most 1.50x)\n", a / b }'
echo "all runs accepted; peak RSS target 4.00 MiB"
