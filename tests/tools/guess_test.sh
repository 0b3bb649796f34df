#!/bin/bash
# The guess interactor of examples/guess/ through the local runner, against small solutions
# written here: each ending of the game with its exit code, report and feedback files, and the
# no-read-ahead rule (solutions that send the next byte only once the last one is answered, so
# an interactor that waits for a byte it does not need deadlocks and fails at the time limit).
#   guess_test.sh <checksupport-interact> <guess-interactor-kattis>   (absolute paths)
set -u
runner=$1
interactor=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

printf '1000 377\n' > input.txt
printf 'unused\n' > answer.txt

# A binary search that answers on the number's last byte and reads the reply first.
cat > search.sh <<'SH'
#!/bin/bash
read n; lo=1; hi=$n
while :; do
  g=$(((lo + hi) / 2)); echo "$g"; read r
  case $r in "=") exit 0;; "<") hi=$((g - 1));; ">") lo=$((g + 1));; esac
done
SH
# The same, but each guess goes a byte at a time with no line end until the interactor has had
# time to answer wrongly early; the line feed comes only after a pause, then the reply is read.
cat > slow.sh <<'SH'
#!/bin/bash
read n; lo=1; hi=$n
while :; do
  g=$(((lo + hi) / 2)); printf '%s' "$g"; sleep 0.05; printf '\n'; read r
  case $r in "=") exit 0;; "<") hi=$((g - 1));; ">") lo=$((g + 1));; esac
done
SH
# Guesses 1, 2, 3, …: too many.
cat > linear.sh <<'SH'
#!/bin/bash
trap '' PIPE; read n
for ((g = 1; ; g++)); do echo "$g" 2>/dev/null; read r || exit 0; [ "$r" = "=" ] && exit 0; done
SH
printf '#!/bin/bash\nread n; echo 500; read r; exit 0\n' > early.sh
printf '#!/bin/bash\nread n; echo 500; read r; echo five; read r\n' > garbage.sh
printf '#!/bin/bash\nread n; echo 5000; read r\n' > outside.sh
printf '#!/bin/bash\nread n; sleep 30\n' > silent.sh
chmod +x ./*.sh

# One case: <name> <solution> <expected report> <expected judge message, "-" for none>
check() {
  rm -rf kept && mkdir kept
  local report
  report=$("$runner" --time-limit 3 --keep kept "$interactor" input.txt answer.txt -- "./$2")
  if [ "$report" != "$3" ]; then
    echo "FAIL $1: report"; echo "$report"; failures=$((failures + 1)); return
  fi
  local message=""
  [ -f kept/feedback/judgemessage.txt ] && message=$(cat kept/feedback/judgemessage.txt)
  if [ "$4" != "-" ] && [ "$message" != "$4" ]; then
    echo "FAIL $1: judge message '$message'"; failures=$((failures + 1))
  fi
}

check search search.sh "verdict: accepted
interactor: exited with 42
solution: exited with 0
message: ok Found in 10 guesses" "ok Found in 10 guesses"
check slow slow.sh "verdict: accepted
interactor: exited with 42
solution: exited with 0
message: ok Found in 10 guesses" "ok Found in 10 guesses"
check linear linear.sh "verdict: wrong answer
interactor: exited with 43
solution: exited with 0
message: WA Wrong answer More than 30 guesses" "WA Wrong answer More than 30 guesses"
check early early.sh "verdict: wrong answer
interactor: exited with 43
solution: exited with 0
message: WA Wrong answer The solution ended before answering query 2" \
  "WA Wrong answer The solution ended before answering query 2"
check garbage garbage.sh "verdict: wrong answer
interactor: exited with 43
solution: exited with 1
message: PE Wrong output format An integer guess was expected instead of \"five\"" -
check outside outside.sh "verdict: wrong answer
interactor: exited with 43
solution: exited with 1
message: WA Wrong answer Value guess = 5000 is out of range [1, 1000]" -
check silent silent.sh "verdict: time limit
interactor: killed at the time limit
solution: killed at the time limit
message: " -

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
