// Integer walk: the walk of two streams' integer tokens in pairs (WalkTokenBatches), judged four
// pairs at a time by SameShortIntegers with one test for the four; a pair it cannot decide, and
// the pairs of a group it refuses, are judged one at a time by the plain judge given, so the walk
// passes exactly the pairs that WalkTokenBatches passes with that judge.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "support/internal/same_integers.h"
#include "support/internal/token_walk.h"
#include "support/scan/blank_scan.h"
#include "support/stream.h"

// WalkTokenBatches(first, second, BlankScan, longest, judge) where the judge accepts a pair that
// SameShortIntegers accepts, and otherwise what `plain(a, aStart, aStop, b, bStart, bStop)`
// accepts.
// REQUIRES: as for WalkTokenBatches; `longest` is 16 or more.
template <typename Plain>
WalkedPairs WalkIntegerBatches(CheckStream& first, CheckStream& second, std::size_t longest,
                               Plain&& plain) {
  WalkedPairs walked;
  if (!first.IsOpen || !second.IsOpen) return walked;
  const std::string_view a = first.BufferedWithCurrent(), b = second.BufferedWithCurrent();
  if (a.empty() || b.empty()) return walked;
  TokenBatches at(a, BlankScan), bt(b, BlankScan);
  std::size_t aCount = 0, aNext = 0, bCount = 0, bNext = 0, aPassed = 0, bPassed = 0;
  for (;;) {
    if (aNext == aCount) {
      aCount = at.Fill();
      aNext = 0;
      if (aCount == 0) break;
    }
    if (bNext == bCount) {
      bCount = bt.Fill();
      bNext = 0;
      if (bCount == 0) break;
    }
    const std::size_t n = std::min(aCount - aNext, bCount - bNext);
    std::size_t k = 0;
#if defined(__SSE2__)
    // (Every token of the batch ends where the first does or later.)
    const bool grouped = at.Stop(aNext) >= 16 && bt.Stop(bNext) >= 16;
    const auto* const ad = reinterpret_cast<const unsigned char*>(a.data());
    const auto* const bd = reinterpret_cast<const unsigned char*>(b.data());
#endif
    while (k < n) {
#if defined(__SSE2__)
      if (grouped && k + 4 <= n) {
        const std::size_t i = aNext + k, j = bNext + k;
        bool same = true;
        for (std::size_t g = 0; g < 4; ++g) {
          same &= same_integers::Same(ad, at.Start(i + g), at.Stop(i + g), bd, bt.Start(j + g),
                                      bt.Stop(j + g));
        }
        if (same) {
          k += 4;
          continue;
        }
      }
#endif
      const std::size_t as = at.Start(aNext + k), ae = at.Stop(aNext + k);
      const std::size_t bs = bt.Start(bNext + k), be = bt.Stop(bNext + k);
      if (ae - as > longest || be - bs > longest ||
          !(SameShortIntegers(a, as, ae, b, bs, be) || plain(a, as, ae, b, bs, be))) {
        break;
      }
      ++k;
    }
    if (k > 0) {
      walked.Pairs += static_cast<std::int64_t>(k);
      aPassed = at.Stop(aNext + k - 1);
      bPassed = bt.Stop(bNext + k - 1);
    }
    if (k < n) break;
    aNext += n;
    bNext += n;
  }
  if (walked.Pairs == 0) return walked;
  first.Pass(aPassed - 1);  // the look-ahead is the first byte of the walk
  second.Pass(bPassed - 1);
  return walked;
}
