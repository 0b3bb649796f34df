#!/usr/bin/env bash
# The format gate: every tracked C and C++ source (*.h, *.cpp, *.c, *.inc) is as clang-format
# makes it with the repository's .clang-format. Names each file that is not, with the first places
# that differ, and fails; `clang-format -i FILE` formats one.
set -euo pipefail
cd "$(dirname "$0")/.."

format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends clang-format
  format=$(command -v clang-format-14 || command -v clang-format)
fi
[ -f .clang-format ] || { echo "format: no .clang-format at the top of the tree" >&2; exit 1; }

files=()
while IFS= read -r -d '' file; do files+=("$file"); done < <(git ls-files -z -- \
  '*.h' '*.cpp' '*.c' '*.inc')
[ ${#files[@]} -gt 0 ] || { echo "format: no tracked source found" >&2; exit 1; }

# Each file on its own, so that each one off the format is named, with its first few places.
off=0
for file in "${files[@]}"; do
  if ! report=$("$format" --style=file --dry-run -Werror "$file" 2>&1); then
    off=$((off + 1))
    echo "format: $file is not in the repository's format; the first places:" >&2
    head -n 9 <<<"$report" | sed 's/^/    /' >&2
  fi
done
if [ "$off" -gt 0 ]; then
  echo "format: $off of ${#files[@]} files are not in the format (clang-format -i formats them)" >&2
  exit 1
fi
echo "format: ${#files[@]} files in the repository's format ($("$format" --version))"
