/*
 * Finds how far two byte strings agree as values of one kind, and moves two streams past that
 * stretch in step. The scan comes from a table, picked at run time by the active variant. The
 * stream function hands the string one only what both streams have buffered, so one call may stop
 * short of the full common part.
 */
#include "support/common_values.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "support/char_set.h"
#include "support/internal/unsigned_bytes.h"
#include "support/scan/blank_scan.h"
#include "support/values/value_variants.h"

namespace {

// The scans of each variant, indexed by ScanVariant; a variant this build cannot have takes the
// scalar scans' place (it is never the active one).
constexpr const values::VariantScans* kScansByVariant[] = {
    &values::scalar::kScans,
#if defined(__x86_64__)
    &values::sse2::kScans,
    &values::avx2::kScans,
#else
    &values::scalar::kScans,
    &values::scalar::kScans,
#endif
#if defined(__aarch64__)
    &values::neon::kScans,
#else
    &values::scalar::kScans,
#endif
};
// The enum's number is the index above, so a reordering would silently pick another variant's
// scans.
static_assert(static_cast<int>(ScanVariant::kScalar) == 0 &&
              static_cast<int>(ScanVariant::kSse2) == 1 &&
              static_cast<int>(ScanVariant::kAvx2) == 2 &&
              static_cast<int>(ScanVariant::kNeon) == 3);
static_assert(vkInteger64 == 0 && vkReal == 1 && vkYesNo == 2);

}  // namespace

ValuesPrefix CommonValuesPrefix(std::string_view a, std::string_view b, ValueKind kind) {
  const values::VariantScans& scans = *kScansByVariant[static_cast<int>(ActiveScanVariant())];
  return scans.ofKind[kind](Bytes(a), Bytes(b), std::min(a.size(), b.size()));
}

CommonRun SkipCommonValues(CheckStream& first, CheckStream& second, ValueKind kind) {
  CommonRun run;
  if (first.AtEnd() || second.AtEnd() || first.Current != second.Current ||
      !Blanks.Contains(first.Current)) {
    return run;
  }
  const ValuesPrefix prefix = CommonValuesPrefix(first.Buffered(), second.Buffered(), kind);
  // One more than the bytes passed below: a prefix of 63 gives 64, an empty one 1.
  run.Bytes = 1 + static_cast<std::int64_t>(prefix.Bytes);
  run.Tokens = prefix.Values;
  first.Pass(prefix.Bytes);
  second.Pass(prefix.Bytes);
  return run;
}
