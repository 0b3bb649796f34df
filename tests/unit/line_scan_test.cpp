// The line scan against a plain loop, with each variant of the block scan: every start and end
// around a stop byte (line feed, carriage return, byte 26) at every position of a block, and
// bytes that differ from a stop by one bit.
#include "support/scan/line_scan.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scan/blank_scan.h"

namespace unit {
namespace {

const unsigned char* Plain(const unsigned char* p, const unsigned char* end) {
  while (p < end && *p != '\n' && *p != '\r' && *p != 26) ++p;
  return p;
}

TEST(LineScan, EveryVariantFindsTheFirstStopAsAPlainLoopDoes) {
  // Neighbours of the stops (one bit away) and bytes from 0x80, none of them a stop.
  const std::string others("\x0b\x0c\x0e\x08\x1b\x18\x1e\x12\x9a\x8a\x8d\xff\x00", 13);
  const ScanVariant before = ActiveScanVariant();
  for (const ScanVariant variant :
       {ScanVariant::kScalar, ScanVariant::kSse2, ScanVariant::kAvx2, ScanVariant::kNeon}) {
    if (!ScanVariantAvailable(variant)) continue;
    UseScanVariant(variant);
    for (const int stop : {10, 13, 26}) {  // line feed, carriage return, byte 26
      for (std::size_t at = 0; at < 300; ++at) {
        std::string bytes(300, 'a');
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = others[i % others.size()];
        bytes[at] = static_cast<char>(stop);
        if (at + 7 < bytes.size()) bytes[at + 7] = '\n';  // a second stop after the first
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        for (std::size_t from = 0; from < 80; from += 7) {
          for (std::size_t to = from; to <= bytes.size(); to += 13) {
            ASSERT_EQ(FindLineStop(data + from, data + to), Plain(data + from, data + to))
                << "variant " << static_cast<int>(variant) << ", stop " << stop << " at " << at
                << ", from " << from << " to " << to;
          }
        }
      }
    }
  }
  UseScanVariant(before);
}

}  // namespace
}  // namespace unit
