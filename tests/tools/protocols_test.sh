#!/bin/bash
# One protocol's interactors through the local runner, run as that judge runs them: the guess
# interactor of examples/guess/ in each ending of the game (accepted, a solution that sends each
# byte only once the last answer came, too many guesses, a guess out of range, an early exit,
# garbage, a jury file out of its bounds, a solution that never answers) and the multi-pass
# interactor of passes.cpp; each compares the runner's report and every file the run leaves
# (feedback files, output file, score, messages) with bytes written here from the protocol's
# rules. The original protocol's bytes are code page 866: they are compared after iconv.
#   protocols_test.sh <checksupport-interact> <protocol> <guess interactor> <passes interactor>
set -u
runner=$1
protocol=$2
guess=$3
passes=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

printf '1000 377\n' > input.txt
printf '1000 2000\n' > bad.txt
printf 'unused\n' > answer.txt
printf '3 5\n' > passes.txt

# A binary search that reads each answer before the next guess.
cat > search.sh <<'SH'
#!/bin/bash
read n; lo=1; hi=$n
while :; do
  g=$(((lo + hi) / 2)); echo "$g"; read r
  case $r in "=") exit 0;; "<") hi=$((g - 1));; ">") lo=$((g + 1));; esac
done
SH
# The same, each guess's line feed sent only after a pause: an interactor that waits for a byte
# it does not need answers late and the solution waits for ever (the time limit).
cat > slow.sh <<'SH'
#!/bin/bash
read n; lo=1; hi=$n
while :; do
  g=$(((lo + hi) / 2)); printf '%s' "$g"; sleep 0.05; printf '\n'; read r
  case $r in "=") exit 0;; "<") hi=$((g - 1));; ">") lo=$((g + 1));; esac
done
SH
cat > linear.sh <<'SH'
#!/bin/bash
trap '' PIPE; read n
for ((g = 1; ; g++)); do echo "$g" 2>/dev/null; read r || exit 0; [ "$r" = "=" ] && exit 0; done
SH
printf '#!/bin/bash\nread n; echo 500; read r; exit 0\n' > early.sh
printf '#!/bin/bash\nread n; echo 500; read r; echo five; read r\n' > garbage.sh
printf '#!/bin/bash\nread n; echo 5000; read r\n' > outside.sh
printf '#!/bin/bash\nread n; sleep 30\n' > silent.sh
printf '#!/bin/bash\nread v; echo $((2 * v))\n' > double.sh
chmod +x ./*.sh

# The protocol's rules: its arguments after the interactor and input, the runner's verdict and
# the interactor's exit code for each kind (ok, wa, pe, fail), and the verdict's line.
case $protocol in
  original) extra=(answer.txt); codes=(0 1 2 5);;
  kattis) extra=(answer.txt); codes=(42 43 43 1);;
  polygon) extra=(); codes=(0 1 2 3);;
  ejudge) extra=(answer.txt); codes=(0 5 4 6);;
  cms) extra=(); codes=(0 0 0 1);;
  *) echo "no protocol $protocol"; exit 1;;
esac
index() { case $1 in ok) echo 0;; wa) echo 1;; pe) echo 2;; fail) echo 3;; esac; }
verdict_of() {
  case $protocol:$1 in
    *:ok) echo accepted;; *:fail) echo "failure of the check";;
    kattis:pe | cms:pe) echo "wrong answer";; *:pe) echo "presentation error";;
    *) echo "wrong answer";;
  esac
}
# The line of a verdict of kind $1 with comment $2 (English; the original protocol's in Russian).
line_of() {
  case $protocol:$1 in
    original:ok) printf 'ok %s \r\n' "$2";;
    original:wa) printf 'WA Неверный ответ %s \r\n' "$2";;
    original:pe) printf 'PE Неверный формат вывода %s \r\n' "$2";;
    original:fail) printf 'ОШИБКА %s \r\n' "$2";;
    kattis:wa | ejudge:wa) printf 'WA Wrong answer %s\n' "$2";;
    kattis:pe | ejudge:pe) printf 'PE Wrong output format %s\n' "$2";;
    kattis:fail | ejudge:fail | cms:fail) printf 'ERROR %s\n' "$2";;
    polygon:wa) printf 'wrong answer %s\n' "$2";;
    polygon:pe) printf 'wrong output format %s\n' "$2";;
    polygon:fail) printf 'FAIL %s\n' "$2";;
    cms:*) printf '%s\n' "$2";;
    *:ok) printf 'ok %s\n' "$2";;
  esac
}

# Every file under kept/, sorted, each as "== <path>" and its bytes (a FIFO as "== <path> fifo").
dump() {
  find kept -mindepth 1 ! -type d | LC_ALL=C sort | while IFS= read -r file; do
    if [ -p "$file" ]; then printf '== %s fifo\n' "$file"; else printf '== %s\n' "$file"; cat "$file"; fi
  done
}
# The files a run of verdict kind $1 with line $2 leaves; $3: the output file's bytes.
expected_files() {
  case $protocol in
    kattis)
      if [ "$1" = fail ]; then
        printf '== kept/feedback/judgeerror.txt\n%s== kept/interactor-stderr.txt\n%s' "$2" "$2"
      elif [ "$1" != none ]; then
        printf '== kept/feedback/judgemessage.txt\n%s== kept/interactor-stderr.txt\n' "$2"
      else
        printf '== kept/interactor-stderr.txt\n'
      fi;;
    cms)
      local score=""
      case $1 in ok) score=$'1\n';; wa | pe) score=$'0\n';; esac
      printf '== kept/from-solution fifo\n== kept/interactor-stderr.txt\n%s' "$2"
      printf '== kept/score.txt\n%s== kept/to-solution fifo\n' "$score";;
    *)
      printf '== kept/interactor-stderr.txt\n%s' "$2"
      [ "$1" = fail ] || [ "$1" = none ] || printf '== kept/output.txt\n%s' "$3";;
  esac
}
# What the original protocol's bytes say, in UTF-8.
readable() { if [ "$protocol" = original ]; then iconv -f CP866 -t UTF-8; else cat; fi; }

# case <name> <interactor> <input> <solution> <kind|none> <comment> <solution status>
#      <output file bytes> [<runner options>...]
run_case() {
  local name=$1 interactor=$2 input=$3 solution=$4 kind=$5 comment=$6 status=$7 output=$8
  shift 8
  local args=("$input") verdict status_i line message
  [ "$protocol" = cms ] || args+=("${extra[@]}")
  rm -rf kept
  local report
  report=$("$runner" --protocol "$protocol" --keep kept "$@" "$interactor" "${args[@]}" \
    -- "./$solution" | readable)
  if [ "$kind" = none ]; then
    verdict="time limit"; status_i="killed at the time limit"; line=""; message=""
  else
    verdict=$(verdict_of "$kind")
    status_i="exited with ${codes[$(index "$kind")]}"
    line=$(line_of "$kind" "$comment"; printf x)
    line=${line%x}
    message=${line%%$'\n'*}
    message=${message%$'\r'}
  fi
  local expected
  expected=$(printf 'verdict: %s\ninteractor: %s\nsolution: %s\nmessage: %s' "$verdict" \
    "$status_i" "$status" "$message")
  if [ "$name" = passes-kattis ]; then expected+=$'\npasses: 3'; fi
  if [ "$report" != "$expected" ]; then
    echo "FAIL $name: report"; echo "--- expected"; echo "$expected"; echo "--- got"
    echo "$report"; failures=$((failures + 1))
  fi
  dump | readable > got-files
  { expected_files "$kind" "$line" "$output"; extra_files "$name"; } > want-files
  if ! cmp -s got-files want-files; then
    echo "FAIL $name: files"; diff want-files got-files; failures=$((failures + 1))
  fi
}
# The files of a multi-pass run besides the others.
extra_files() {
  if [ "$1" = passes-kattis ]; then
    printf '== kept/pass-2.in\n2 10\n== kept/pass-3.in\n1 20\n'
  fi
}

if [ "$protocol" = original ]; then
  found="Найдено за 10 попыток"; many="Больше 30 попыток"
  ended="Решение завершилось, не ответив на запрос 2"
  garbage='Вместо "five" ожидалось целое число guess'
  outside="Значение guess = 5000 вне диапазона [1, 1000]"
  bad="Значение x = 2000 вне диапазона [1, 1000] (bad.txt)"
  nopass="Этот протокол не запускает решение повторно"
else
  found="Found in 10 guesses"; many="More than 30 guesses"
  ended="The solution ended before answering query 2"
  garbage='An integer guess was expected instead of "five"'
  outside="Value guess = 5000 is out of range [1, 1000]"
  bad="Value x = 2000 is out of range [1, 1000] (bad.txt)"
  [ "$protocol" = cms ] && bad="Value x = 2000 is out of range [1, 1000] (standard input)"
  nopass="This protocol runs no further pass"
fi
run_case accepted "$guess" input.txt search.sh ok "$found" "exited with 0" $'10\n'
run_case no-read-ahead "$guess" input.txt slow.sh ok "$found" "exited with 0" $'10\n' \
  --time-limit 5
run_case too-many "$guess" input.txt linear.sh wa "$many" "exited with 0" ""
run_case out-of-range "$guess" input.txt outside.sh wa "$outside" "exited with 1" ""
run_case early-exit "$guess" input.txt early.sh wa "$ended" "exited with 0" ""
run_case garbage "$guess" input.txt garbage.sh pe "$garbage" "exited with 1" ""
# The solution's write after the interactor's failure finds no reader.
run_case malformed-input "$guess" bad.txt search.sh fail "$bad" "killed by signal 13" ""
run_case never-answers "$guess" input.txt silent.sh none "" "killed at the time limit" "" \
  --time-limit 1
if [ "$protocol" = kattis ]; then
  run_case passes-kattis "$passes" passes.txt double.sh ok "Doubled to 40" "exited with 0" "" \
    --passes 3
  # A third pass asked for where two are allowed: the runner's failure, the last request kept.
  rm -rf kept
  report=$("$runner" --keep kept --passes 2 "$passes" passes.txt answer.txt -- ./double.sh)
  want=$'verdict: failure of the check\ninteractor: exited with 42\nsolution: exited with 0'
  want+=$'\nmessage: nextpass.in after the last pass (2)\npasses: 2'
  [ "$report" = "$want" ] || { echo "FAIL passes-last: $report"; failures=$((failures + 1)); }
  dump > got-files
  printf '== kept/feedback/judgemessage.txt\nok Pass 2 passed\n== kept/feedback/nextpass.in\n%s' \
    $'1 20\n== kept/interactor-stderr.txt\n== kept/pass-2.in\n2 10\n' > want-files
  cmp -s got-files want-files || { echo "FAIL passes-last: files"; diff want-files got-files;
    failures=$((failures + 1)); }
  # A nextpass.in that cannot be created (a folder in its place): a failure, the judge message
  # already written left as it is.
  rm -rf fb && mkdir -p fb/nextpass.in
  printf '10\n' > doubled.txt
  "$passes" passes.txt answer.txt fb/ < doubled.txt > to.txt 2> err.txt
  rc=$?
  want=$'ERROR Cannot create the check result file fb/nextpass.in\n'
  if [ "$rc" != 1 ] || ! cmp -s err.txt <(printf '%s' "$want") ||
     ! cmp -s fb/judgeerror.txt <(printf '%s' "$want") ||
     ! cmp -s fb/judgemessage.txt <(printf 'ok Pass 3 passed\n') ||
     [ "$(find fb -type f | wc -l)" != 2 ] || ! cmp -s to.txt <(printf '5\n'); then
    echo "FAIL nextpass-refused: exit $rc"; cat err.txt; failures=$((failures + 1))
  fi
else
  run_case no-passes "$passes" passes.txt double.sh fail "$nopass" "exited with 0" ""
fi

# A wrong command line: the usage of the protocol's interactor, as a failure.
name=$(basename "$guess")
words="The interactor must be called with these arguments:"
case $protocol in
  original) usage=$(printf 'ОШИБКА Тестирующая программа должна вызываться со следующими %s\r\n%s' \
    'параметрами:' "$name <input file> <output file> <answer file> [<result file>] "$'\r');;
  kattis) usage="ERROR $words $name <input file> <answer file> <feedback directory> < <output>";;
  polygon) usage="FAIL $words $name <input file> <output file> [<answer file>]";;
  ejudge) usage="ERROR $words $name <input file> <output file> [<answer file>]";;
  cms) usage="ERROR $words $name <FIFO from the solution> <FIFO to the solution> < <input file>";;
esac
"$guess" input.txt < /dev/null > out.txt 2> err.txt
rc=$?
if [ "$rc" != "${codes[3]}" ] || [ -s out.txt ] || [ "$(readable < err.txt)" != "$usage" ]; then
  echo "FAIL usage: exit $rc"; readable < err.txt; failures=$((failures + 1))
fi

# An output file that is the input file: a failure, the input left as it was. The solution's
# side is files here: the guess 377 is right at once.
if [ "$protocol" = original ] || [ "$protocol" = polygon ] || [ "$protocol" = ejudge ]; then
  cp input.txt same.txt
  printf '377\n' > guesses.txt
  args=(same.txt same.txt); [ "$protocol" = polygon ] || args+=(answer.txt)
  "$guess" "${args[@]}" < guesses.txt > answers.txt 2> err.txt
  rc=$?
  case $protocol in
    original) want=$'ОШИБКА Невозможно создать файл с результатом проверки same.txt \r';;
    polygon) want="FAIL Cannot create the check result file same.txt";;
    ejudge) want="ERROR Cannot create the check result file same.txt";;
  esac
  if [ "$rc" != "${codes[3]}" ] || [ "$(readable < err.txt)" != "$want" ] ||
     ! cmp -s same.txt input.txt || ! cmp -s answers.txt <(printf '1000\n=\n'); then
    echo "FAIL output-is-input: exit $rc"; readable < err.txt; failures=$((failures + 1))
  fi
fi

# The original protocol's result file: the verdict there, exit 0, the console silent.
if [ "$protocol" = original ]; then
  printf '377\n' > guesses.txt
  "$guess" input.txt out.txt answer.txt result.txt < guesses.txt > answers.txt 2> err.txt
  rc=$?
  printf '.Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = %s\r\n' \
    'Найдено за 1 попыток' | iconv -f UTF-8 -t CP866 > want.txt
  if [ "$rc" != 0 ] || [ -s err.txt ] || ! cmp -s result.txt want.txt ||
     ! cmp -s out.txt <(printf '1\n') || ! cmp -s answers.txt <(printf '1000\n=\n'); then
    echo "FAIL result-file: exit $rc"; readable < result.txt; failures=$((failures + 1))
  fi
fi

# An output file in a folder the interactor may not write in, run as an unprivileged user: a
# failure naming it.
if [ "$protocol" = polygon ] || [ "$protocol" = ejudge ]; then
  chmod 755 .
  mkdir -m 555 locked
  printf '377\n' > guesses.txt
  args=(input.txt locked/output.txt); [ "$protocol" = polygon ] || args+=(answer.txt)
  setpriv --reuid=65534 --regid=65534 --clear-groups "$guess" "${args[@]}" < guesses.txt \
    > answers.txt 2> err.txt
  rc=$?
  want="Cannot create the check result file locked/output.txt"
  if [ "$protocol" = polygon ]; then want="FAIL $want"; else want="ERROR $want"; fi
  if [ "$rc" != "${codes[3]}" ] || [ "$(cat err.txt)" != "$want" ] || [ -e locked/output.txt ]; then
    echo "FAIL unwritable-output: exit $rc"; cat err.txt; failures=$((failures + 1))
  fi
fi

if [ "$protocol" = cms ]; then
  # A stub that opens the FIFOs the other way round (its input first, then a pause before its
  # output): the manager, which writes first, waits for the writer instead of reading its
  # absence as an end.
  rm -rf fifos && mkdir fifos && mkfifo fifos/from fifos/to
  # Both bounded in time, so that a manager that takes the absence for an end fails, not hangs.
  timeout 10 "$guess" fifos/from fifos/to < input.txt > score.txt 2> message.txt &
  manager=$!
  timeout 10 bash -c 'exec 4< fifos/to; sleep 0.3; exec 3> fifos/from; exec ./search.sh <&4 >&3'
  wait "$manager"
  rc=$?
  if [ "$rc" != 0 ] || [ "$(cat score.txt)" != 1 ] ||
     [ "$(cat message.txt)" != "Found in 10 guesses" ]; then
    echo "FAIL fifo-order: exit $rc, $(cat score.txt) / $(cat message.txt)"
    failures=$((failures + 1))
  fi
  # A regular file where a FIFO is wanted is refused, not written into.
  printf 'kept\n' > plain.txt
  "$guess" fifos/from plain.txt < input.txt > score.txt 2> message.txt
  rc=$?
  if [ "$rc" != 1 ] || [ -s score.txt ] || [ "$(cat plain.txt)" != kept ] ||
     [ "$(cat message.txt)" != "ERROR Cannot open the FIFO plain.txt" ]; then
    echo "FAIL not-a-fifo: exit $rc, $(cat message.txt)"; failures=$((failures + 1))
  fi
fi

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
