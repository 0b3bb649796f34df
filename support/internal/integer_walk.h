// Integer walk: the walk of two streams' integer tokens in pairs (WalkTokenBatches), judged four
// pairs at a time by SameShortIntegers with one test for the four; a pair it cannot decide, and
// the pairs of a group it refuses, are judged one at a time by the plain judge given, so the walk
// passes exactly the pairs that WalkTokenBatches passes with that judge.
#pragma once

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
  return WalkBatchRuns(
      first, second, BlankScan,
      [&](std::string_view a, const TokenBatches& at, std::size_t i, std::string_view b,
          const TokenBatches& bt, std::size_t j, std::size_t n) {
        std::size_t k = 0;
#if defined(__SSE2__)
        // (Every token of the batch ends where the first does or later.)
        const bool grouped = at.Stop(i) >= 16 && bt.Stop(j) >= 16;
        const auto* const ad = reinterpret_cast<const unsigned char*>(a.data());
        const auto* const bd = reinterpret_cast<const unsigned char*>(b.data());
#endif
        while (k < n) {
#if defined(__SSE2__)
          if (grouped && k + 4 <= n) {
            bool same = true;
            for (std::size_t g = k; g < k + 4; ++g) {
              same &= same_integers::Same(ad, at.Start(i + g), at.Stop(i + g), bd, bt.Start(j + g),
                                          bt.Stop(j + g));
            }
            if (same) {
              k += 4;
              continue;
            }
          }
#endif
          const std::size_t as = at.Start(i + k), ae = at.Stop(i + k);
          const std::size_t bs = bt.Start(j + k), be = bt.Stop(j + k);
          if (ae - as > longest || be - bs > longest ||
              !(SameShortIntegers(a, as, ae, b, bs, be) || plain(a, as, ae, b, bs, be))) {
            break;
          }
          ++k;
        }
        return k;
      });
}
