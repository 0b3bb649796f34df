#!/bin/bash
# checksupport-constraints on folders of constraints files written here: which files a folder
# stands for (every regular file below it, at any depth, in the order of their paths), files and
# folders mixed, an empty folder, the table's exact bytes from rows merged by hand, and what it
# refuses: no argument, a missing file, a line that is no constraint, a file and a folder it may
# not read (as user 65534 when the tests run as root).
#   constraints_test.sh [<emulator>...] <checksupport-constraints>   (absolute paths)
set -u
tool=("$@")
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
cd "$work"
failures=0

# expect <name> <exit code> <standard output> <standard error> <arguments...>
expect() {
  local name=$1 code=$2 out=$3 err=$4
  shift 4
  local rc=0
  "${tool[@]}" "$@" > got.out 2> got.err || rc=$?
  if [ "$rc" != "$code" ] || ! cmp -s got.out <(printf '%s' "$out") ||
    ! cmp -s got.err <(printf '%s' "$err"); then
    echo "FAIL $name: exit $rc (expected $code)"
    echo "--- standard output"; cat got.out; echo "--- standard error"; cat got.err
    failures=$((failures + 1))
  fi
}
# As an unprivileged user: root reads every file whatever its mode.
unprivileged() {
  if [ "$(id -u)" = 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
  else
    "$@"
  fi
}

mkdir -p tests/a/deep tests/b empty
printf 'integer\tn\t1\t100\t5\t5\n' > tests/a/deep/t1
printf 'integer\tn\t1\t100\t1\t40\ninteger\tn\t1\t10\t2\t10\n' > tests/a/t2
printf 'real\tx\t-1\t1\t-0.5\t0.25\n' > tests/b/t3
printf 'real\tx\t-1\t1\t-1\t0\ninteger\ta length\t1\t20\t20\t20\n' > tests/t4
printf 'integer\tn\t1\t100\t7\t100\n' > extra.txt

# The rows merged by hand: n in [1, 100] over t1, t2, extra.txt (least 1, greatest 100), n in
# [1, 10] from t2 alone, x over t3 and t4 (least -1, greatest 0.25), a length from t4.
all='a length in [1, 20]: least 20 (bound not reached), greatest 20 (bound reached)
n in [1, 10]: least 2 (bound not reached), greatest 10 (bound reached)
n in [1, 100]: least 1 (bound reached), greatest 100 (bound reached)
x in [-1, 1]: least -1 (bound reached), greatest 0.25 (bound not reached)
'
expect folder-and-file 0 "$all" "" tests extra.txt
expect file-and-folder 0 "$all" "" extra.txt tests
expect one-file 0 'n in [1, 100]: least 5 (bound not reached), greatest 5 (bound not reached)
' "" tests/a/deep/t1
expect deep-folder 0 'n in [1, 10]: least 2 (bound not reached), greatest 10 (bound reached)
n in [1, 100]: least 1 (bound reached), greatest 40 (bound not reached)
' "" tests/a
expect empty-folder 0 "" "" empty
expect no-argument 1 "" $'checksupport-constraints: usage: checksupport-constraints <file or directory>...\n'
expect missing 1 "" $'checksupport-constraints: cannot read missing\n' tests missing
printf 'integer\tn\t1\t100\t5\t5\ninteger\tn\t1\t100\t6\t5\n' > tests/b/reversed
expect least-above-greatest 1 "" $'checksupport-constraints: tests/b/reversed: line 2 is not "integer|real <TAB> name <TAB> min <TAB> max <TAB> least <TAB> greatest"\n' tests
rm tests/b/reversed

chmod 000 tests/b/t3
tool=(unprivileged "${tool[@]}")
expect unreadable-file 1 "" $'checksupport-constraints: cannot read tests/b/t3\n' tests
chmod 644 tests/b/t3
chmod 000 tests/b
expect unreadable-folder 1 "" $'checksupport-constraints: cannot read the directory tests\n' tests
chmod 755 tests/b

[ "$failures" = 0 ] && echo "all cases passed"
exit $((failures != 0))
