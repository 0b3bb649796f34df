#!/usr/bin/env bash
# How fast the standard checks judge a large accepted output, against reading the same files with
# cat in the same run, and how much memory each takes at most.
#
# Usage: bench/checks.sh [--size MIB] [--runs N] [--build DIR] [--only CHECK]
#   --size   MiB of each large output (default 1024)
#   --runs   timed runs per command (default 5)
#   --build  the build tree whose checks/ holds the checks (default build)
#   --only   measure only the rows of this check (its executable's name)
#
# The shapes, each an accepted output of the size given:
#   blanks   a value, the size in blank runs ("    " CR LF over and over), another value; the
#            answer holds the two values alone
#   short    many short tokens on lines of ten; the answer is the same file
#   token    one token of the whole size; the answer is the same file
#   lines    a million lines of about 1 KiB (at a smaller size, as many lines of at least ten
#            values as fit); the answer is the same file
# A check reads the output and the answer, so cat reads both too (the same file twice where the
# answer is the output). The problem-package checks read the output on standard input, and so
# does cat there. Every verdict must be accepted, or the script fails. Times are medians of
# hyperfine runs; peak memory is the maximum resident set size reported by /usr/bin/time.
set -euo pipefail

size_mib=1024
runs=5
build=build
only=
while [ $# -gt 0 ]; do
  case $1 in
    --size) size_mib=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    *) echo "usage: $0 [--size MIB] [--runs N] [--build DIR] [--only CHECK]" >&2; exit 2 ;;
  esac
done
checks=$(realpath "$build")/checks
[ -d "$checks" ] || { echo "no checks in $checks: build them first" >&2; exit 1; }

need=()
command -v hyperfine >/dev/null || need+=(hyperfine)
[ -x /usr/bin/time ] || need+=(time)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" \
    >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir feedback
: > input.txt

bytes=$((size_mib * 1024 * 1024))
# `blanks N`: N bytes of blank runs ("    " CR LF over and over).
blanks() { head -c "$1" < <(yes $'    \r'); }
# `token N TEXT`: one token of N bytes, TEXT over and over.
token() { head -c "$1" < <(yes "$2" | tr -d '\n'); }
# `short N LINE`: as many whole lines LINE as fit in N bytes.
short() { head -n $(($1 / (${#2} + 1))) < <(yes "$2"); }
# `long N LINE`: lines of whole LINEs joined by spaces, each about N / 10^6 bytes long (at least
# LINE), as many as fit in N bytes: a million of them at the full size.
long() {
  local line width=$(($1 / 1000000))
  [ "$width" -gt ${#2} ] || width=$((${#2} + 1))
  line=$(head -c "$width" < <(yes "$2" | tr '\n' ' '))
  line=${line% *}
  head -n $(($1 / (${#line} + 1))) < <(yes "$line")
}

# The values each check reads, by kind: the first value, the last value (may be empty), the
# repeated piece of one long token, and a line of ten values.
declare -A first last piece line
first[words]=alpha;  last[words]=omega;  piece[words]=abcdefgh
line[words]='to be or not to be that is the question'
first[ints]=-9000000000; last[ints]=42
line[ints]='1 -22 333 4444 55555 -666666 7 88 999 10'
first[reals]=3.14159; last[reals]=-2.5e-3
line[reals]='1.5 -0.25 3e2 4.0 5.55 0.6 -7e-3 8 9.0 1'
first[yesno]=YES; last[yesno]=no
line[yesno]='YES NO yes no Yes No YES NO YES NO'
first[digits]=-12345678901234567890; last[digits]=; piece[digits]=1234567890

# Makes the output and answer of one shape for one kind of value, once: KIND-SHAPE.out and .ans.
make_shape() {
  local shape=$1 kind=$2
  local out=$kind-$shape.out ans=$kind-$shape.ans f=${first[$kind]} l=${last[$kind]}
  [ -f "$out" ] && return 0
  case $shape in
    blanks) { printf '%s' "$f"; blanks $((bytes - ${#f} - ${#l})); printf '%s' "$l"; } > "$out"
            printf '%s %s\n' "$f" "$l" > "$ans" ;;
    short) short "$bytes" "${line[$kind]}" > "$out"; ln -s "$out" "$ans" ;;
    token) { printf '%s' "${f:0:1}"; token $((bytes - 1)) "${piece[$kind]}"; } > "$out"
           ln -s "$out" "$ans" ;;
    lines) long "$bytes" "${line[$kind]}" > "$out"; ln -s "$out" "$ans" ;;
  esac
  cat "$out" "$ans" > /dev/null  # into the page cache
  sync  # written out, so that no write-back runs while the checks are timed
}

# The rows: the check's executable, the kind of its values, the shapes it is measured on.
rows=(
  "tokens-check words blanks short token lines"
  "tokens-check-kattis words blanks short token lines"
  "lines-check words short token lines"
  "integers-check ints blanks short lines"
  "reals-check-6 reals blanks short lines"
  "yesno-check yesno blanks short lines"
  "bigint-check digits blanks token"
)

# Runs one check on one shape once, untimed: it must accept. Prints the peak memory in KiB.
judge() {
  local name=$1 out=$2 ans=$3 code=0
  if [[ $name == *-kattis ]]; then
    rm -f feedback/*
    /usr/bin/time -f %M -o memory.txt "$checks/$name" input.txt "$ans" feedback < "$out" \
      2> console.txt || code=$?
    if [ "$code" -ne 42 ]; then
      echo "$name $out: exit code $code, $(cat feedback/* console.txt)" >&2
      return 1
    fi
  else
    /usr/bin/time -f %M -o memory.txt "$checks/$name" input.txt "$out" "$ans" 2> console.txt ||
      code=$?
    if [ "$code" -ne 0 ] || [ "$(head -c 2 console.txt)" != ok ]; then
      echo "$name $out: exit code $code, console: $(od -An -c console.txt | head -5)" >&2
      return 1
    fi
  fi
  tail -n 1 memory.txt  # after "Command exited with non-zero status", where there is one
}

# The median times in seconds of the check and of cat, one line.
medians() {
  local name=$1 out=$2 ans=$3 check reading ignore=()
  if [[ $name == *-kattis ]]; then
    ignore=(--ignore-failure)  # an accepting run exits with 42
    check="sh -c 'exec $checks/$name input.txt $ans feedback < $out'"
    reading="sh -c 'exec cat $ans - < $out'"
  else
    check="$checks/$name input.txt $out $ans"
    reading="cat $out $ans"
  fi
  # Each timed run starts with the files read once more: the machine may give back page cache
  # between runs, and a run that read from the disk would time the disk.
  if ! hyperfine -N --style none --warmup 1 --runs "$runs" "${ignore[@]}" --export-csv times.csv \
      --prepare "sh -c 'cat $out $ans > /dev/null'" "$check" "$reading" > /dev/null 2> hyperfine.txt; then
    cat hyperfine.txt >&2
    return 1
  fi
  tail -n +2 times.csv | cut -d, -f4 | tr '\n' ' '
}

ms() { awk -v s="$1" 'BEGIN { printf "%8.1f ms", s * 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%5.2fx", a / b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%5.2f MiB", k / 1024 }'; }

echo "checks: $checks, outputs of $size_mib MiB"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
printf '%-22s %-7s %11s %11s %7s %7s %10s\n' check shape time cat ratio target "peak RSS"
for row in "${rows[@]}"; do
  read -r name kind shapes <<< "$row"
  [ -z "$only" ] || [ "$only" = "$name" ] || continue
  [ -x "$checks/$name" ] || { echo "no $checks/$name" >&2; exit 1; }
  for shape in $shapes; do
    make_shape "$shape" "$kind"
    memory=$(judge "$name" "$kind-$shape.out" "$kind-$shape.ans")
    read -r check reading <<< "$(medians "$name" "$kind-$shape.out" "$kind-$shape.ans")"
    case $shape in blanks|token) target=1.30x ;; *) target=1.50x ;; esac
    printf '%-22s %-7s %11s %11s %7s %7s %10s\n' "$name" "$shape" "$(ms "$check")" \
      "$(ms "$reading")" "$(ratio "$check" "$reading")" "$target" "$(mib "$memory")"
  done
done
echo "all verdicts accepted; peak RSS target 4.00 MiB"
