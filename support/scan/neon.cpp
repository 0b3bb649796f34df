// The NEON variant of the block scan, for every arm64 processor: 16 bytes a block, a byte's class
// looked up by its low four bits as in the AVX2 variant. NEON has no byte mask to an integer:
// Bits narrows each 16-bit lane by four bits, which leaves four bits a byte in one word:
//   byte   15     ...  1    0
//   bits   63-60  ...  7-4  3-0
#include "support/scan/scan_table.h"

#if defined(__aarch64__)

#include <arm_neon.h>

#include <cstddef>
#include <cstdint>

namespace scan::neon {

constexpr ScanVariant kVariant = ScanVariant::kNeon;

struct Block {
  using Vec = uint8x16_t;
  static constexpr int kWidth = 16;
  static constexpr int kBits = 4;
  static constexpr std::uint64_t kAll = ~std::uint64_t{0};
  static Vec Load(const unsigned char* p) { return vld1q_u8(p); }
  static Vec Splat(unsigned char c) { return vdupq_n_u8(c); }
  static Vec Zero() { return vdupq_n_u8(0); }
  static Vec Equal(Vec a, Vec b) { return vceqq_u8(a, b); }
  static Vec Or(Vec a, Vec b) { return vorrq_u8(a, b); }
  static Vec And(Vec a, Vec b) { return vandq_u8(a, b); }
  static Vec AndNot(Vec a, Vec b) { return vbicq_u8(b, a); }
  static Vec Sub(Vec a, Vec b) { return vsubq_u8(a, b); }
  static Vec AtMost(Vec a, Vec b) { return vcleq_u8(a, b); }
  static std::uint64_t Bits(Vec m) {
    return vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(m), 4)), 0);
  }
  static std::uint64_t Sum(Vec v) { return vaddlvq_u8(v); }
  static Vec LowBits(Vec v) { return vandq_u8(v, vdupq_n_u8(15)); }
};

// The classes of the AVX2 variant (avx2.cpp), with a table lookup for its shuffle.
struct OnePerNibble {
  static constexpr bool kOthers = false;
  explicit OnePerNibble(const ScanSet& set) : table(vld1q_u8(set.byNibble_)) {}
  uint8x16_t Classify(uint8x16_t v) const {
    return vceqq_u8(vqtbl1q_u8(table, Block::LowBits(v)), v);
  }
  uint8x16_t table;
};

struct OthersOnePerNibble {
  static constexpr bool kOthers = true;
  explicit OthersOnePerNibble(const ScanSet& set) : table(vld1q_u8(set.othersByNibble_)) {}
  uint8x16_t Classify(uint8x16_t v) const {
    return vceqq_u8(vqtbl1q_u8(table, Block::LowBits(v)), v);
  }
  uint8x16_t table;
};

struct TwoRows {
  static constexpr bool kOthers = false;
  explicit TwoRows(const ScanSet& set)
      : low(vld1q_u8(set.lowRows_)), high(vld1q_u8(set.highRows_)) {}
  uint8x16_t Classify(uint8x16_t v) const {
    const uint8x16_t index = Block::LowBits(v);
    const uint8x16_t top = vreinterpretq_u8_s8(vshrq_n_s8(vreinterpretq_s8_u8(v), 7));
    const uint8x16_t rows = vbslq_u8(top, vqtbl1q_u8(high, index), vqtbl1q_u8(low, index));
    const uint8x16_t bit =
        vshlq_u8(vdupq_n_u8(1), vreinterpretq_s8_u8(vandq_u8(vshrq_n_u8(v, 4), vdupq_n_u8(7))));
    return vtstq_u8(rows, bit);
  }
  uint8x16_t low, high;
};

struct Choice {
  template <typename Search, typename... Args>
  static auto Run(const ScanSet& set, Args... args) {
    if (set.onePerNibble_) return Search::template Run<Block, OnePerNibble>(set, args...);
    if (set.othersOnePerNibble_) {
      return Search::template Run<Block, OthersOnePerNibble>(set, args...);
    }
    return Search::template Run<Block, TwoRows>(set, args...);
  }
};

#include "support/scan/scan_kernels.inc"

}  // namespace scan::neon

const ScanTable kNeonScan = scan::neon::kTable;

#endif  // __aarch64__
