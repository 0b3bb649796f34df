#!/bin/sh
# examples/judge.sh run on the real checker shows every verdict and exit code exactly, and run on
# a stand-in checker whose runs end with codes of its own it shows each run's own exit code, the
# result-file run's included.
# Usage: judge_test.sh JUDGE_SCRIPT CHECKER
set -u
judge=$1
checker=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

# compare NAME EXPECTED GOT: the two files hold the same bytes.
compare() {
  if ! cmp -s "$2" "$3"; then
    echo "FAIL: $1; expected, then got:"
    od -c "$2"
    od -c "$3"
    failed=1
  fi
}

"$judge" "$checker" >"$scratch/real" 2>&1
printf '%s\n' \
  'accepted.txt   exit code 0   ok  ' \
  'partial.txt    exit code 7   PC1 Частично верный ответ Верен только пункт А ' \
  'wrong.txt      exit code 1   WA Неверный ответ  ' \
  'malformed.txt  exit code 2   PE Неверный формат вывода Вместо "seven" ожидалось целое число ' \
  'extra.txt      exit code 2   PE Неверный формат вывода Лишняя информация в выходном файле ' \
  'missing.txt    exit code 2   PE Неверный формат вывода Отсутствует файл missing.txt ' \
  '' \
  'partial.txt with a result file: exit code 0, the file holds:' \
  '.Result Number = 7' \
  '.Result Description = PC1 Частично верный ответ' \
  '.Check Comments = Верен только пункт А' >"$scratch/real.expected"
compare "the real checker" "$scratch/real.expected" "$scratch/real"

# The stand-in shows nothing, ends with 3 without a result file, and with 6 after writing one.
cat >"$scratch/stand-in" <<'STAND_IN'
#!/bin/sh
[ $# -eq 4 ] || exit 3
printf 'written\r\n' >"$4"
exit 6
STAND_IN
chmod +x "$scratch/stand-in"
"$judge" "$scratch/stand-in" >"$scratch/stand-in.got" 2>&1
for output in accepted.txt partial.txt wrong.txt malformed.txt extra.txt missing.txt; do
  printf '%-14s exit code 3   \n' "$output"
done >"$scratch/stand-in.expected"
printf '%s\n' '' 'partial.txt with a result file: exit code 6, the file holds:' 'written' \
  >>"$scratch/stand-in.expected"
compare "a stand-in checker" "$scratch/stand-in.expected" "$scratch/stand-in.got"

exit $failed
