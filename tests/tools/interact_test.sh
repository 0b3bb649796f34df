#!/bin/bash
# The local runner of interactive problems against small interactors written here, one per
# protocol: the arguments each gets, the wiring, the verdict read from each protocol's exit code
# and files, the time limit and the runner's own errors.
#   interact_test.sh [<emulator>...] <checksupport-interact>   (absolute paths)
set -u
runner=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

# A guessing game: the input holds n and x; each guess is answered "<", ">" or "=".
cat > game.sh <<'SH'
game() {  # game <message file> <accept code> <wrong code> <input>
  trap '' PIPE  # a solution that has ended is seen as an end of file, not a signal
  exec 5>&2 2>/dev/null  # no write error in the message; the message goes to 5
  read n x < "$4"
  echo "$n" 2>/dev/null
  for ((q = 1; q <= 30; q++)); do
    if ! read g; then echo "ended before guess $q" > "$1"; exit "$3"; fi
    if ((g < x)); then echo ">"; elif ((g > x)); then echo "<"; else
      echo "="; echo "found in $q" > "$1"; exit "$2"; fi
  done
  echo "too many guesses" > "$1"; exit "$3"
}
SH
cat > kattis.sh <<'SH'
#!/bin/bash
. ./game.sh
[ $# -eq 3 ] && [ -d "$3" ] && [ "${3: -1}" = / ] || exit 7
game "$3judgemessage.txt" 42 43 "$1"
SH
cat > polygon.sh <<'SH'
#!/bin/bash
. ./game.sh
echo "log" > "$2"
game /dev/fd/5 0 1 "$1"
SH
cat > ejudge.sh <<'SH'
#!/bin/bash
. ./game.sh
game /dev/fd/5 0 5 "$1"
SH
cat > points.sh <<'SH'
#!/bin/bash
echo "points 3.5 of 10" >&2
exit 7
SH
cat > cms.sh <<'SH'
#!/bin/bash
trap '' PIPE
read n x
exec 3<"$1" 4>"$2"
exec 5>&2 2>/dev/null
echo "$n" 2>/dev/null >&4
for ((q = 1; q <= 30; q++)); do
  read g <&3 || { echo 0; echo "translate:wrong" >&5; exit 0; }
  if ((g < x)); then echo ">" >&4; elif ((g > x)); then echo "<" >&4; else
    echo "=" >&4; if ((q > 5)); then echo 0.5; echo "slow" >&5; else echo 1.0;
    echo "translate:success" >&5; fi; exit 0; fi
done
SH
cat > solve.sh <<'SH'
#!/bin/bash
read n; lo=1; hi=$n
while :; do
  m=$(((lo + hi) / 2)); echo $m; read r || exit 0
  case $r in '=') exit ${1:-0};; '>') lo=$((m + 1));; '<') hi=$((m - 1));; esac
done
SH
printf '#!/bin/bash\ntrap "" PIPE\nexec 2>/dev/null\nread n\nwhile :; do echo 1; read r || exit 0; done\n' > low.sh
printf '#!/bin/bash\nsleep 60\n' > silent.sh
chmod +x ./*.sh
echo "1000 777" > input.txt
echo "1000 500" > first.txt
: > answer.txt

# expect <name> <expected report> <runner arguments...>
expect() {
  local name=$1 expected=$2
  shift 2
  local got rc
  got=$("${runner[@]}" "$@" 2>&1)
  rc=$?
  if [ "$rc" != 0 ] || [ "$got" != "$expected" ]; then
    echo "FAIL $name (exit $rc)"; echo "--- expected"; echo "$expected"; echo "--- got"; echo "$got"
    failures=$((failures + 1))
  fi
}
report() { printf 'verdict: %s\ninteractor: %s\nsolution: %s\nmessage: %s' "$@"; }

expect kattis-accepted "$(report accepted 'exited with 42' 'exited with 0' 'found in 8')" \
  ./kattis.sh input.txt answer.txt -- ./solve.sh
expect kattis-too-many "$(report 'wrong answer' 'exited with 43' 'exited with 0' \
  'too many guesses')" ./kattis.sh input.txt answer.txt -- ./low.sh
expect kattis-run-time-error "$(report 'run-time error' 'exited with 42' 'exited with 3' \
  'found in 8')" ./kattis.sh input.txt answer.txt -- ./solve.sh 3
expect kattis-early-exit "$(report 'wrong answer' 'exited with 43' 'exited with 0' \
  'ended before guess 1')" ./kattis.sh input.txt answer.txt -- true
expect kattis-time-limit "$(report 'time limit' 'killed at the time limit' \
  'killed at the time limit' '')" --time-limit 0.5 ./kattis.sh input.txt answer.txt -- ./silent.sh
expect polygon-accepted "$(report accepted 'exited with 0' 'exited with 0' 'found in 8')" \
  --protocol polygon ./polygon.sh input.txt -- ./solve.sh
expect polygon-wrong "$(report 'wrong answer' 'exited with 1' 'exited with 0' \
  'ended before guess 1')" --protocol polygon ./polygon.sh input.txt answer.txt -- true
expect polygon-points "$(report 'points 3.5' 'exited with 7' 'exited with 0' \
  'points 3.5 of 10')" --protocol polygon ./points.sh input.txt -- true
expect ejudge-wrong "$(report 'wrong answer' 'exited with 5' 'exited with 0' \
  'ended before guess 1')" --protocol ejudge ./ejudge.sh input.txt -- true
expect cms-accepted "$(report accepted 'exited with 0' 'exited with 0' 'translate:success')" \
  --protocol cms ./cms.sh first.txt -- ./solve.sh
expect cms-score "$(report 'score 0.5' 'exited with 0' 'exited with 0' 'slow')" \
  --protocol cms ./cms.sh input.txt -- ./solve.sh
expect cms-wrong "$(report 'wrong answer' 'exited with 0' 'exited with 0' 'translate:wrong')" \
  --protocol cms ./cms.sh input.txt -- true

# The files an interactor writes stay in --keep's folder.
"${runner[@]}" --keep kept --protocol polygon ./polygon.sh input.txt -- ./solve.sh > /dev/null
if [ "$(cat kept/output.txt 2>&1)" != log ]; then
  echo "FAIL keep: output.txt"; failures=$((failures + 1))
fi

# The runner's own errors: exit 2 with the reason.
for bad in "./kattis.sh input.txt -- ./solve.sh" "./kattis.sh input.txt answer.txt" \
  "--protocol nonesuch ./kattis.sh input.txt answer.txt -- true" \
  "--passes 0 ./kattis.sh input.txt answer.txt -- true" \
  "--time-limit 0 ./kattis.sh input.txt answer.txt -- true"; do
  # shellcheck disable=SC2086
  "${runner[@]}" $bad > out.txt 2> err.txt
  rc=$?
  if [ "$rc" != 2 ] || [ -s out.txt ] || ! grep -q '^usage: ' err.txt; then
    echo "FAIL usage: $bad (exit $rc)"; cat err.txt; failures=$((failures + 1))
  fi
done

[ "$failures" = 0 ] && echo "all cases passed"
exit $((failures != 0))
