/*
 * Sends every block search through one table of functions picked for the processor, and keeps a
 * small store of prepared sets for reuse. The search functions all reach their variant through
 * ActiveScanTable, which fills the shared pointer `active` when it is null and reuses it
 * afterwards. PreparedScan lends out static entries through handles, and the count in each entry
 * keeps a lent set from being overwritten. The pointer, entries and counts are plain static data
 * without locking.
 */
#include "support/scan/blank_scan.h"

#include <cstddef>
#include <cstdint>
#include <forward_list>

#include "support/scan/scan_table.h"

namespace {

#if defined(__x86_64__)
// With BMI1 and POPCNT, which every processor with AVX2 has, for the bit operations of the
// common values and the walks.
bool ProcessorHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
         __builtin_cpu_supports("popcnt");
}
#endif

const ScanTable* TableOf(ScanVariant variant) {
  switch (variant) {
    case ScanVariant::kScalar: return &kScalarScan;
#if defined(__x86_64__)
    // SSE2 belongs to the x86-64 baseline, so unlike AVX2 it needs no test at run time.
    case ScanVariant::kSse2: return &kSse2Scan;
    case ScanVariant::kAvx2: return ProcessorHasAvx2() ? &kAvx2Scan : nullptr;
#endif
#if defined(__aarch64__)
    case ScanVariant::kNeon: return &kNeonScan;
#endif
    // A variant of another architecture gives nullptr, which ActiveScanTable passes over.
    default: return nullptr;
  }
}

// Chosen on the first search, so that nothing runs before main.
const ScanTable* active = nullptr;

}  // namespace

const ScanTable& ActiveScanTable() {
  if (active == nullptr) {
    // The fastest available; the scalar variant always is.
    for (ScanVariant v :
         {ScanVariant::kAvx2, ScanVariant::kSse2, ScanVariant::kNeon, ScanVariant::kScalar}) {
      // On x86-64 without AVX2, the first try gives nullptr and the second stores the SSE2 table
      // and ends the loop.
      if ((active = TableOf(v)) != nullptr) break;
    }
  }
  return *active;
}

bool ScanVariantAvailable(ScanVariant variant) { return TableOf(variant) != nullptr; }

// Makes the choice if no search has yet, whereas ScanVariantAvailable leaves `active` alone.
ScanVariant ActiveScanVariant() { return ActiveScanTable().Variant; }

// A nullptr stored here would make the next search choose automatically again.
void UseScanVariant(ScanVariant variant) { active = TableOf(variant); }

const unsigned char* SkipSetBytes(const ScanSet& set, const unsigned char* p,
                                  const unsigned char* end) {
  return ActiveScanTable().SkipSetBytes(set, p, end);
}

const unsigned char* FindSetOrEnd(const ScanSet& set, const unsigned char* p,
                                  const unsigned char* end) {
  return ActiveScanTable().FindSetOrEnd(set, p, end);
}

const unsigned char* SkipSetBytesCountingLineFeeds(const ScanSet& set, const unsigned char* p,
                                                   const unsigned char* end,
                                                   std::int64_t& lineFeeds) {
  return ActiveScanTable().SkipSetBytesCountingLineFeeds(set, p, end, lineFeeds);
}

StretchCount CountStretch(const ScanSet& set, const unsigned char* p, const unsigned char* end,
                          bool afterMember) {
  return ActiveScanTable().CountStretch(set, p, end, afterMember);
}

std::size_t SameSetPrefix(const ScanSet& set, const unsigned char* a, const unsigned char* b,
                          std::size_t n) {
  return ActiveScanTable().SameSetPrefix(set, a, b, n);
}

const unsigned char* FindLastSet(const ScanSet& set, const unsigned char* p,
                                 const unsigned char* end) {
  return ActiveScanTable().FindLastSet(set, p, end);
}

void WalkSameTokenBlocks(const ScanSet& set, const unsigned char* a, std::size_t sizeA,
                         const unsigned char* b, std::size_t sizeB, bool fold, PairWalk* walk) {
  ActiveScanTable().WalkSameTokenBlocks(set, a, sizeA, b, sizeB, fold, walk);
}

std::int64_t CountLineFeeds(const unsigned char* p, const unsigned char* end) {
  return ActiveScanTable().CountLineFeeds(p, end);
}

void ClassifyBlocks(const ScanSet& set, const unsigned char* p, std::size_t blocks,
                    BlockMasks* masks) {
  ActiveScanTable().ClassifyBlocks(set, p, blocks, masks);
}

namespace {

// A prepared set and the handles that hold it: it is replaced only when none does.
struct PreparedEntry {
  // The starting value never answers a request, since PreparedScan handles Blanks before it looks
  // at the entries.
  ScanSet Scan{Blanks};
  int Holds = 0;
};

}  // namespace

// A count back at 0 only permits replacement: the entry keeps its set and can still be found.
HeldScanSet::~HeldScanSet() {
  if (holds_ != nullptr) --*holds_;
}

HeldScanSet PreparedScan(const CharSet& set) {
  if (set == Blanks) return HeldScanSet(BlankScan, nullptr);
  // The sets prepared last, the oldest not held replaced first; more entries only while more
  // sets are held at once. Entries never move.
  static PreparedEntry recent[kPreparedSets];
  // Handles keep a reference to the set and a pointer to its count, so the container must not
  // relocate its elements as it grows.
  static std::forward_list<PreparedEntry> more;
  static int oldest = 0;
  // Handles cannot be copied, so each increment here is matched by one decrement in the
  // destructor.
  const auto hold = [](PreparedEntry& entry) { return HeldScanSet(entry.Scan, &++entry.Holds); };
  for (PreparedEntry& entry : recent) {
    if (entry.Scan.Set() == set) return hold(entry);
  }
  for (PreparedEntry& entry : more) {
    if (entry.Scan.Set() == set) return hold(entry);
  }
  for (int i = 0; i < kPreparedSets; ++i) {
    PreparedEntry& entry = recent[(oldest + i) % kPreparedSets];
    if (entry.Holds == 0) {
      // With oldest 2, entry 2 held and entry 3 free, i is 1: entry 3 is replaced and oldest
      // becomes 0.
      oldest = (oldest + i + 1) % kPreparedSets;
      entry.Scan = ScanSet(set);
      return hold(entry);
    }
  }
  // Reached only when every entry of `recent` is held.
  for (PreparedEntry& entry : more) {
    if (entry.Holds == 0) {
      entry.Scan = ScanSet(set);
      return hold(entry);
    }
  }
  more.emplace_front();
  more.front().Scan = ScanSet(set);
  return hold(more.front());
}
