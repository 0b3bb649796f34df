#!/usr/bin/env bash
# The instruction sets of the built code: AVX2 and BMI instructions only in functions whose name
# says AVX2 (the scan's avx2 namespace, and the like), and the scan's AVX2 functions really built
# for AVX2. A function built for the baseline that held them would crash a processor without AVX2.
#
# Usage: scan_instructions_test.sh FILE...   (x86-64 object files, libraries or executables;
#        $OBJDUMP, default objdump, disassembles them)
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 FILE..." >&2; exit 2; }
for file in "$@"; do
  "${OBJDUMP:-objdump}" -d -C --no-show-raw-insn "$file" | awk -v file="$file" '
    /^[0-9a-f]+ <.*>:$/ {
      name = $0; sub(/^[0-9a-f]+ </, "", name); sub(/>:$/, "", name)
      allowed = tolower(name) ~ /avx2/
      scan = name ~ /scan::avx2::/
      if (scan) ++scanFunctions
      next
    }
    /^ *[0-9a-f]+:/ {
      text = $0; sub(/^ *[0-9a-f]+:[ \t]*/, "", text)
      split(text, word, /[ \t]+/); op = word[1]
      if (scan && text ~ /%ymm/) ++scanYmm
      if (allowed) next
      if (text ~ /%[yz]mm/ || op ~ /^v/ ||
          op ~ /^(andn|blsr|blsi|blsmsk|bextr|bzhi|shlx|shrx|sarx|rorx|pdep|pext|mulx|lzcnt|popcnt)[lqw]?$/) {
        print file ": " name ": " text
        ++faults
      }
    }
    END {
      if (faults > 0) { print file ": " faults " AVX2 or BMI instructions outside AVX2 functions"; exit 1 }
      if (scanFunctions > 0 && scanYmm == 0) { print file ": no ymm register in scan::avx2"; exit 1 }
    }'
done
echo "no AVX2 or BMI instruction outside the AVX2 functions of: $*"
