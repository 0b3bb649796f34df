// Scan table: one variant of the block scan as a table of its searches, internal to the scan.
//
// Each variant's file (scalar.cpp, sse2.cpp, avx2.cpp, neon.cpp) fills one table with the
// kernels of scan_kernels.inc instantiated for its block type; blank_scan.cpp keeps a pointer to
// the table in use and calls through it. Every entry gives exactly what the search of the same
// name in blank_scan.h (FindLineStop: line_scan.h; WalkCrLfLines: line_walk.h) gives, for the
// same bytes and set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/scan/blank_scan.h"
#include "support/scan/line_walk.h"

struct ScanTable {
  ScanVariant Variant;
  const unsigned char* (*SkipSetBytes)(const ScanSet& set, const unsigned char* p,
                                       const unsigned char* end);
  const unsigned char* (*FindSetOrEnd)(const ScanSet& set, const unsigned char* p,
                                       const unsigned char* end);
  const unsigned char* (*SkipSetBytesCountingLineFeeds)(const ScanSet& set, const unsigned char* p,
                                                        const unsigned char* end,
                                                        std::int64_t& lineFeeds);
  StretchCount (*CountStretch)(const ScanSet& set, const unsigned char* p, const unsigned char* end,
                               bool afterMember);
  std::size_t (*SameSetPrefix)(const ScanSet& set, const unsigned char* a, const unsigned char* b,
                               std::size_t n);
  const unsigned char* (*FindLastSet)(const ScanSet& set, const unsigned char* p,
                                      const unsigned char* end);
  const unsigned char* (*FindLineStop)(const unsigned char* p, const unsigned char* end);
  void (*ClassifyBlocks)(const ScanSet& set, const unsigned char* p, std::size_t blocks,
                         BlockMasks* masks);
  void (*WalkSameTokenBlocks)(const ScanSet& set, const unsigned char* a, std::size_t sizeA,
                              const unsigned char* b, std::size_t sizeB, bool fold, PairWalk* walk);
  std::int64_t (*CountLineFeeds)(const unsigned char* p, const unsigned char* end);
  LineWalk (*WalkCrLfLines)(const unsigned char* a, std::size_t sizeA, const unsigned char* b,
                            std::size_t sizeB);
};

// The table in use: the fastest available variant's, chosen on the first call, or the one
// UseScanVariant chose.
const ScanTable& ActiveScanTable();

// The variants' tables, each defined where its instruction set is part of the build.
extern const ScanTable kScalarScan;
#if defined(__x86_64__)
extern const ScanTable kSse2Scan;
extern const ScanTable kAvx2Scan;  // only for a processor with AVX2 and BMI1
#endif
#if defined(__aarch64__)
extern const ScanTable kNeonScan;
#endif

// The block type of no blocks and the classes of no set: a kernel instantiated with them is its
// one-byte-at-a-time loop alone.
struct NoBlocks {
  static constexpr int kWidth = 0;
};
struct NoClasses {
  static constexpr bool kOthers = false;
  constexpr explicit NoClasses(const ScanSet&) {}
};
