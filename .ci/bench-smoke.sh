#!/usr/bin/env bash
# The benchmark at a tiny size, so that it keeps working: nothing is timed against a target here,
# but every verdict must be right and every case must be reported.
set -euo pipefail
cd "$(dirname "$0")/.."
report=$(bench/run.sh --size 1 --runs 2)
echo "$report"
for line in '"5 7" + 1 MiB blanks' '1 MiB blanks + "5 7"' '"5 7" alone' 'all verdicts ok'; do
  grep -qF "$line" <<< "$report" || { echo "the benchmark did not report: $line" >&2; exit 1; }
done
