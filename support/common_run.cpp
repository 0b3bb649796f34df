#include "support/common_run.h"

#include <algorithm>
#include <string_view>

#include "support/internal/unsigned_bytes.h"
#include "support/scan/blank_scan.h"

namespace {

// How many of the first `n` bytes of `a` and `b` are equal and not a byte 26, before the first
// that is not.
std::size_t CommonOrdinaryPrefix(const unsigned char* a, const unsigned char* b, std::size_t n) {
  return SameSetPrefix(AnyByteScan, a, b, n);
}

}  // namespace

CommonRun SkipCommonRun(CheckStream& first, CheckStream& second, const CharSet& separators) {
  CommonRun run;
  if (first.AtEnd() || second.AtEnd() || first.Current != second.Current) return run;
  // The stretch is the look-ahead, the same in both, and then the buffered bytes.
  const std::string_view a = first.Buffered();
  const std::string_view b = second.Buffered();
  const unsigned char* const p = Bytes(a);
  const std::size_t equal = CommonOrdinaryPrefix(p, Bytes(b), std::min(a.size(), b.size()));
  // The run ends right after the last separator among the look-ahead and the equal bytes.
  const HeldScanSet held = PreparedScan(separators);
  const ScanSet& scan = *held;
  const unsigned char* const last = FindLastSet(scan, p, p + equal);
  const std::size_t end = last == nullptr ? 0 : static_cast<std::size_t>(last - p) + 1;
  const unsigned char lookAhead = first.Current;
  const bool lookAheadSeparates = separators.Contains(lookAhead);
  if (end == 0 && !lookAheadSeparates) return run;
  const StretchCount count = CountStretch(scan, p, p + end, lookAheadSeparates);
  run.Bytes = 1 + static_cast<std::int64_t>(end);
  run.LineFeeds = (lookAhead == '\n') + count.LineFeeds;
  run.Tokens = (lookAheadSeparates ? 0 : 1) + count.Starts;
  first.Pass(end);
  second.Pass(end);
  return run;
}

std::int64_t SkipCountingLineFeeds(CheckStream& stream, const CharSet& set) {
  std::int64_t lineFeeds = 0;
  const HeldScanSet held = PreparedScan(set);
  const ScanSet& scan = *held;
  while (!stream.AtEnd() && set.Contains(stream.Current)) {
    lineFeeds += stream.Current == '\n';
    // The buffered bytes of the set, up to the first other byte or byte 26.
    const std::string_view ahead = stream.Buffered();
    const unsigned char* const p = Bytes(ahead);
    const unsigned char* const stop =
        SkipSetBytesCountingLineFeeds(scan, p, p + ahead.size(), lineFeeds);
    stream.Pass(static_cast<std::size_t>(stop - p));
  }
  return lineFeeds;
}
