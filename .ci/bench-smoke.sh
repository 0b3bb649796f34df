#!/usr/bin/env bash
# The benchmark at a tiny size, so that it keeps working: nothing is timed against a target here,
# but every verdict must be right and every case must be reported.
set -euo pipefail
cd "$(dirname "$0")/.."
report=$(bench/run.sh --size 1 --runs 2)
echo "$report"
for line in '"5 7" + 1 MiB blanks' '1 MiB blanks + "5 7"' 'token of 1 MiB, twice' \
  'line of 1 MiB, twice' '"5 7" alone' 'all verdicts ok'; do
  grep -qF "$line" <<< "$report" || { echo "the benchmark did not report: $line" >&2; exit 1; }
done

# The standard checks' benchmark at the same tiny size: every check accepts every shape.
report=$(bench/checks.sh --size 1 --runs 2)
echo "$report"
for row in 'tokens-check blanks' 'tokens-check-kattis lines' 'lines-check token' \
  'integers-check short' 'reals-check-6 lines' 'yesno-check short' 'bigint-check token' \
  'integers-check signs' 'reals-check-6 digits' 'lines-check crlf' 'tokens-check-kattis case' \
  'yesno-check end' 'all verdicts as expected'; do
  grep -qE "^${row// / +}" <<< "$report" ||
    { echo "the checks' benchmark did not report: $row" >&2; exit 1; }
done

# The validators' benchmark at the same tiny size: every input is valid.
report=$(bench/validators.sh --size 1 --runs 2)
echo "$report"
for row in 'pairs of 1 MiB' 'rows of 1 MiB' 'all inputs valid'; do
  grep -qF "$row" <<< "$report" || { echo "the validators' benchmark did not report: $row" >&2; exit 1; }
done

# The round-trip benchmark at a thousand exchanges: every run accepted, both pairs reported.
report=$(bench/interact.sh --queries 1000 --runs 2)
echo "$report"
for row in 'library (echo interactor), 1000 ' 'floor (read/write in C), 1000 ' \
  'library against the floor' 'all runs accepted'; do
  grep -qF "$row" <<< "$report" || { echo "the round-trip benchmark did not report: $row" >&2; exit 1; }
done
