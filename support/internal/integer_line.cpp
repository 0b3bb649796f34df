/*
 * Picks how a line of short integers is judged: the AVX2 reader when that variant is active,
 * otherwise the generic one. The .inc is included inside namespace generic, after Classify and
 * TakeTokens, so that its ReadLine sits beside the versions that go through the scan table and
 * convert one token at a time. The fast path switch is only stored here; TakeIntegerLine does not
 * consult it.
 */
#include "support/internal/integer_line.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "support/char_set.h"
#include "support/internal/line_values.h"
#include "support/scan/blank_scan.h"

namespace strict {

namespace {

constexpr ScanSet kDigitScan{CharSet{"0123456789"}};
constexpr ScanSet kSpaceScan{CharSet{" "}};
// The most blocks classified at once.
constexpr std::size_t kGroupBlocks = 8;

// Converting a block may write kBlockValues values from where it starts, while callers promise
// just kLineRoom beyond `count`.
static_assert(kLineRoom >= kBlockValues);

bool fastPaths = true;

// Room for the masks of a group, left unset until the classification writes them.
union GroupMasks {
  GroupMasks() {}
  BlockMasks Of[kGroupBlocks];
};

}  // namespace

std::uint64_t NonDigitsByScan(const unsigned char* p) {
  BlockMasks masks;
  ClassifyBlocks(kDigitScan, p, 1, &masks);
  return ~masks.Members;
}

void UseFastPaths(bool on) { fastPaths = on; }
bool FastPaths() { return fastPaths; }

namespace generic {

// The classes of each block by the active scan variant's table.
void Classify(const unsigned char* p, std::size_t blocks, LineMasks* masks) {
  // Room for kGroupBlocks blocks, so `blocks` must not exceed that.
  GroupMasks digits;
  GroupMasks spaces;
  ClassifyBlocks(kDigitScan, p, blocks, digits.Of);
  ClassifyBlocks(kSpaceScan, p, blocks, spaces.Of);
  for (std::size_t k = 0; k < blocks; ++k) {
    masks[k] = {digits.Of[k].Members, spaces.Of[k].Members, digits.Of[k].LineFeeds};
  }
}

std::size_t TakeTokens(TokenRun& run, std::size_t base, std::uint64_t stops, bool minus,
                       std::int64_t* out) {
  return TakeTokensOneByOne(run, base, stops, minus, out);
}

#include "support/internal/integer_line.inc"

}  // namespace generic

LineTake TakeIntegerLine(const unsigned char* first, std::size_t available, std::size_t count,
                         std::int64_t low, std::int64_t high, std::int64_t* values) {
#if defined(__x86_64__)
  // AVX2 instructions fault on a processor without them, hence the test before the call.
  if (ActiveScanVariant() == ScanVariant::kAvx2) {
    return TakeIntegerLineWithAvx2(first, available, count, low, high, values);
  }
#endif
  return generic::ReadLine(first, available, count, low, high, values);
}

}  // namespace strict
