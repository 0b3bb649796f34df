# Sourced by the CI scripts that try installed checks; the script defines fail() first.
#
# Runs a check on example files and compares its exit code and console bytes.
# Usage: expect DIRECTORY CHECK OUTPUT-FILE EXIT-CODE CONSOLE-TEXT (UTF-8, in printf format)
expect() {
  local console code
  console=$(cd "$1" && { "$2" input.txt "$3" answer.txt 2>&1 >/dev/null; echo "exit $?"; })
  code=${console##*exit }
  console=$(printf '%s' "${console%exit *}" | od -An -tx1)
  [ "$code" = "$4" ] || fail "$2 $3: exit code $code, expected $4"
  # shellcheck disable=SC2059
  [ "$console" = "$(printf "$5" | iconv -f UTF-8 -t CP866 | od -An -tx1)" ] ||
    fail "$2 $3: console bytes $console"
}
