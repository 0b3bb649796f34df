#!/usr/bin/env bash
# How fast the standard checks judge a large accepted output, against reading the same files with
# cat in the same run, and how much memory each takes at most.
#
# Usage: bench/checks.sh [--size MIB] [--runs N] [--build DIR] [--only CHECK] [--shape SHAPE]
#                        [--validator SOURCE]
#   --size       MiB of each large output (default 1024)
#   --runs       timed runs per command (default 5)
#   --build      the build tree whose checks/ holds the checks (default build)
#   --only       measure only the rows of this check (its executable's name)
#   --shape      measure only this shape
#   --validator  the C++ source of the problem-package format's default output validator: built
#                with g++ -O2, it is timed on the rows of tokens-check-kattis (the rules it
#                judges by) in a column of its own; without it that column is skipped
#
# The shapes, each an output of the size given, in a file of its own beside an answer of its own
# (never one file given twice), accepted unless said otherwise:
#   blanks    a value, the size in blank runs ("    " CR LF over and over), another value; the
#             answer holds the two values alone
#   short     many short tokens on lines of ten; the answer is an equal copy
#   token     one token of the whole size; the answer is an equal copy
#   lines     a million lines of about 1 KiB (at a smaller size, as many lines of at least ten
#             values as fit); the answer is an equal copy
# and the same values as `short` spelled otherwise, the answer `short`'s lines:
#   newlines  a line feed for every space
#   tabs      a tab for every space, and a space and CR LF at every line's end
#   signs     integers with "+" and leading zeros ("+0333", "-0022", "007")
#   digits    reals with more or fewer digits within 1e-6, and in exponent form ("1.500000000",
#             "3.0e+02", "6e-1")
#   case      yes/no, or words, in other letters' case ("yes" for "YES", "YeS")
#   crlf      every line ended by CR LF where the answer has LF
#   returns   carriage returns alone, the whole size: one line; the answer is an equal copy
#   end       an equal copy but for the very last value: a wrong answer, found after it all
# A check reads the output and the answer, so cat reads both too. The problem-package checks read
# the output on standard input, and so does cat there. Every verdict must be as said, or the
# script fails. Times are medians of hyperfine runs; peak memory is the maximum resident set size
# reported by /usr/bin/time.
set -euo pipefail

size_mib=1024
runs=5
build=build
only=
only_shape=
validator_source=
while [ $# -gt 0 ]; do
  case $1 in
    --size) size_mib=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --shape) only_shape=$2; shift 2 ;;
    --validator) validator_source=$(realpath "$2"); shift 2 ;;
    *) echo "usage: $0 [--size MIB] [--runs N] [--build DIR] [--only CHECK] [--shape SHAPE]" \
         "[--validator SOURCE]" >&2; exit 2 ;;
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

# The default validator, from its source when one was given; its column is skipped otherwise.
validator=
if [ -z "$validator_source" ]; then
  validator_note="validator column skipped: no --validator source given (none is on this machine)"
elif [ ! -f "$validator_source" ]; then
  validator_note="validator column skipped: no source at $validator_source"
elif g++ -std=c++17 -O2 -o validator "$validator_source" 2> validator-build.txt; then
  validator=$work/validator
  validator_note="validator: built from $validator_source with g++ -O2"
else
  validator_note="validator column skipped: $validator_source did not build: $(head -c 200 validator-build.txt)"
fi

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

# The same lines spelled otherwise, by shape and kind: each holds the values of line[kind], and
# is accepted against it; `end` changes the last value alone. (newlines, tabs and crlf change
# the blanks of the answer's lines, whatever they hold.)
declare -A spelled
spelled[signs-ints]='+1 -0022 +0333 04444 +055555 -000666666 007 +88 0999 +010'
spelled[digits-reals]='1.500000000 -0.25 3.0e+02 4 5.5500004 6e-1 -0.0070000001 8.000 9 1.0'
spelled[case-yesno]='yes no YES NO yES nO Yes No yes no'
spelled[case-words]='TO Be oR NOT to BE That IS the QUESTION'
spelled[end-words]='to be or not to be that is the answer'
spelled[end-ints]='1 -22 333 4444 55555 -666666 7 88 999 11'
spelled[end-reals]='1.5 -0.25 3e2 4.0 5.55 0.6 -7e-3 8 9.0 1.01'
spelled[end-yesno]='YES NO yes no Yes No YES NO YES YES'

# Makes the output and answer of one shape for one kind of value, once: KIND-SHAPE.out and .ans.
make_shape() {
  local shape=$1 kind=$2
  local out=$kind-$shape.out ans=$kind-$shape.ans f=${first[$kind]} l=${last[$kind]}
  [ -f "$out" ] && return 0
  case $shape in
    blanks) { printf '%s' "$f"; blanks $((bytes - ${#f} - ${#l})); printf '%s' "$l"; } > "$out"
            printf '%s %s\n' "$f" "$l" > "$ans" ;;
    short) short "$bytes" "${line[$kind]}" > "$out"; cp "$out" "$ans" ;;
    token) { printf '%s' "${f:0:1}"; token $((bytes - 1)) "${piece[$kind]}"; } > "$out"
           cp "$out" "$ans" ;;
    lines) long "$bytes" "${line[$kind]}" > "$out"; cp "$out" "$ans" ;;
    returns) token "$bytes" $'\r' > "$out"; cp "$out" "$ans" ;;
    end) local count=$((bytes / (${#line[$kind]} + 1)))
         { head -n $((count - 1)) < <(yes "${line[$kind]}"); printf '%s\n' "${spelled[end-$kind]}"; } \
           > "$out"
         head -n "$count" < <(yes "${line[$kind]}") > "$ans" ;;
    *) local count=$((bytes / (${#line[$kind]} + 1)))
       head -n "$count" < <(yes "${line[$kind]}") > "$ans"
       case $shape in
         newlines) tr ' ' '\n' < "$ans" > "$out" ;;
         tabs) sed 's/ /\t/g; s/$/ \r/' < "$ans" > "$out" ;;
         crlf) sed 's/$/\r/' < "$ans" > "$out" ;;
         *) head -n "$count" < <(yes "${spelled[$shape-$kind]}") > "$out" ;;
       esac ;;
  esac
  cat "$out" "$ans" > /dev/null  # into the page cache
  sync  # written out, so that no write-back runs while the checks are timed
}

# The rows: the check's executable, the kind of its values, the shapes it is measured on.
rows=(
  "tokens-check words blanks short token lines newlines tabs end"
  "tokens-check-kattis words blanks short token lines newlines tabs case end"
  "lines-check words short token lines crlf returns end"
  "integers-check ints blanks short lines newlines tabs signs end"
  "reals-check-6 reals blanks short lines newlines digits end"
  "yesno-check yesno blanks short lines newlines case end"
  "bigint-check digits blanks token"
)

# Runs one check on one shape once, untimed: it must accept, or for `end` reject with a wrong
# answer. Prints the peak memory in KiB.
judge() {
  local name=$1 out=$2 ans=$3 shape=$4 code=0 accepted=0 verdict=ok
  [ "$shape" != end ] || { accepted=1; verdict=WA; }
  if [[ $name == *-kattis ]]; then
    rm -f feedback/*
    /usr/bin/time -f %M -o memory.txt "$checks/$name" input.txt "$ans" feedback < "$out" \
      2> console.txt || code=$?
    if [ "$code" -ne $((42 + accepted)) ]; then
      echo "$name $out: exit code $code, $(cat feedback/* console.txt)" >&2
      return 1
    fi
  else
    /usr/bin/time -f %M -o memory.txt "$checks/$name" input.txt "$out" "$ans" 2> console.txt ||
      code=$?
    if [ "$code" -ne "$accepted" ] || [ "$(head -c 2 console.txt)" != "$verdict" ]; then
      echo "$name $out: exit code $code, console: $(od -An -c console.txt | head -5)" >&2
      return 1
    fi
  fi
  tail -n 1 memory.txt  # after "Command exited with non-zero status", where there is one
}

# The median times in seconds of the check, of cat and (where it is timed) of the default
# validator, one line.
medians() {
  local name=$1 out=$2 ans=$3 check reading ignore=(--ignore-failure) others=()
  # (--ignore-failure: an accepting run exits with 42 in the problem-package protocol, and `end`
  # is a wrong answer.)
  if [[ $name == *-kattis ]]; then
    check="sh -c 'exec $checks/$name input.txt $ans feedback < $out'"
    reading="sh -c 'exec cat $ans - < $out'"
    if [ -n "$validator" ] && [ "$name" = tokens-check-kattis ]; then
      others=("sh -c 'exec $validator input.txt $ans feedback < $out'")
    fi
  else
    check="$checks/$name input.txt $out $ans"
    reading="cat $out $ans"
  fi
  # Each timed run starts with the files read once more: the machine may give back page cache
  # between runs, and a run that read from the disk would time the disk.
  if ! hyperfine -N --style none --warmup 1 --runs "$runs" "${ignore[@]}" --export-csv times.csv \
      --prepare "sh -c 'cat $out $ans > /dev/null'" "$check" "$reading" "${others[@]}" \
      > /dev/null 2> hyperfine.txt; then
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
echo "$validator_note"
printf '%-22s %-8s %11s %11s %7s %7s %10s %11s\n' check shape time cat ratio target "peak RSS" \
  validator
kinds=()
for row in "${rows[@]}"; do read -r _ kind _ <<< "$row"; kinds+=("$kind"); done
for index in "${!rows[@]}"; do
  row=${rows[$index]}
  read -r name kind shapes <<< "$row"
  [ -z "$only" ] || [ "$only" = "$name" ] || continue
  [ -x "$checks/$name" ] || { echo "no $checks/$name" >&2; exit 1; }
  for shape in $shapes; do
    [ -z "$only_shape" ] || [ "$only_shape" = "$shape" ] || continue
    make_shape "$shape" "$kind"
    memory=$(judge "$name" "$kind-$shape.out" "$kind-$shape.ans" "$shape")
    read -r check reading other <<< "$(medians "$name" "$kind-$shape.out" "$kind-$shape.ans")"
    case $shape in
      blanks|token|returns) target=1.30x ;;
      short|lines) target=1.50x ;;
      digits) target=4.00x ;;
      *) target=2.00x ;;
    esac
    # The validator's column: its time and how many times the check's it is.
    column=-
    [ -z "${other:-}" ] || column="$(ratio "$other" "$check") slower"
    printf '%-22s %-8s %11s %11s %7s %7s %10s %11s\n' "$name" "$shape" "$(ms "$check")" \
      "$(ms "$reading")" "$(ratio "$check" "$reading")" "$target" "$(mib "$memory")" "$column"
  done
  # A kind's files go once no row after needs them, so that the disk holds one kind's at most.
  [ "${kinds[$((index + 1))]:-}" = "$kind" ] || rm -f "$kind"-*.out "$kind"-*.ans
done
echo "all verdicts as expected (end: a wrong answer, the rest accepted); peak RSS target 4.00 MiB"
