// The prepared sets of the block scan: a set held from PreparedScan stays the set it was prepared
// from however many other sets are prepared after it.
#include "support/scan/blank_scan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace unit {
namespace {

// The set of the one byte `c`.
CharSet Only(char c) { return CharSet(std::string(1, c)); }

// How far the set skips "cc...c!" where every c is the byte of `c`.
std::size_t SkipsOver(const ScanSet& scan, char c) {
  const std::string bytes = std::string(40, c) + "!";
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  return static_cast<std::size_t>(SkipSetBytes(scan, p, p + bytes.size()) - p);
}

TEST(PreparedScan, AHeldSetOutlivesTheSetsPreparedAfterIt) {
  const HeldScanSet first = PreparedScan(Only('a'));
  // Sets prepared and let go, more than are kept, then sets held at once, more than are kept.
  for (char c = 'b'; c < 'b' + 3 * kPreparedSets; ++c)
    EXPECT_EQ(SkipsOver(*PreparedScan(Only(c)), c), 40u);
  std::vector<std::unique_ptr<const HeldScanSet>> held;
  for (char c = 'A'; c < 'A' + 3 * kPreparedSets; ++c) {
    held.emplace_back(new const HeldScanSet(PreparedScan(Only(c))));
  }
  EXPECT_TRUE(first->Set() == Only('a'));
  EXPECT_EQ(SkipsOver(*first, 'a'), 40u);
  EXPECT_EQ(SkipsOver(*first, 'b'), 0u);
  for (char c = 'A'; c < 'A' + 3 * kPreparedSets; ++c) {
    const HeldScanSet& h = *held[static_cast<std::size_t>(c - 'A')];
    EXPECT_TRUE(h->Set() == Only(c)) << c;
    EXPECT_EQ(SkipsOver(*h, c), 40u) << c;
  }
}

TEST(PreparedScan, TheBlanksAndEverySetPreparedAgainAreTheSetsAsked) {
  EXPECT_EQ(&*PreparedScan(Blanks), &BlankScan);
  for (int round = 0; round < 3; ++round) {
    for (char c = 'a'; c < 'a' + 2 * kPreparedSets; ++c) {
      const HeldScanSet scan = PreparedScan(Only(c));
      EXPECT_TRUE(scan->Set() == Only(c)) << c << " round " << round;
      EXPECT_EQ(SkipsOver(*scan, c), 40u) << c << " round " << round;
    }
  }
}

}  // namespace
}  // namespace unit
