// The common-value scan with NEON, part of every arm64 processor: a chunk as four blocks of 16
// bytes, one mask a class (for yes/no, the pair table looked up by each byte's pair code),
// judged a chunk at a time.
#if defined(__aarch64__)

#include <arm_neon.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "support/values/value_codes.h"
#include "support/values/value_variants.h"

namespace values::neon {

#include "support/values/value_rules.inc"

struct Classes {
  static constexpr CodeLayout kLayout = clClasses;

  static uint8x16_t Is(uint8x16_t v, unsigned char c) { return vceqq_u8(v, vdupq_n_u8(c)); }
  static uint8x16_t Or(uint8x16_t x, uint8x16_t y) { return vorrq_u8(x, y); }

  // NEON has no byte mask to an integer: each lane keeps its bit's weight (1 to 128, twice
  // over), and three rounds of pairwise adds sum each eight lanes into one byte of the mask.
  static std::uint64_t Bits(const uint8x16_t (&lanes)[4]) {
    static const std::uint8_t kWeights[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                              1, 2, 4, 8, 16, 32, 64, 128};
    const uint8x16_t weights = vld1q_u8(kWeights);
    const uint8x16_t low = vpaddq_u8(vandq_u8(lanes[0], weights), vandq_u8(lanes[1], weights));
    const uint8x16_t high = vpaddq_u8(vandq_u8(lanes[2], weights), vandq_u8(lanes[3], weights));
    uint8x16_t sum = vpaddq_u8(low, high);
    sum = vpaddq_u8(sum, sum);
    return vgetq_lane_u64(vreinterpretq_u64_u8(sum), 0);
  }

  // A digit is a byte that, less '0', is at most 9; a letter of yes and no in either case is the
  // small letter once 0x20 is set in it, picked by its low four bits.
  template <ValueKind K>
  [[gnu::always_inline]] static ChunkCode Classify(const unsigned char* a, const unsigned char* b) {
    static const std::uint8_t kLetters[16] = {0, 0,   0, 's', 0, 'e', 0,   0,
                                              0, 'y', 0, 0,   0, 0,   'n', 'o'};
    uint8x16_t blank[4], digit[4], sign[4], point[4], expo[4], kept[4], faults[4];
    uint8x16_t pairsBefore = vdupq_n_u8(0);  // kPairsBefore of each byte of the block before
    for (int k = 0; k < 4; ++k) {
      const uint8x16_t v = vld1q_u8(a + 16 * k);
      const uint8x16_t same = vceqq_u8(v, vld1q_u8(b + 16 * k));
      blank[k] = Or(Or(Is(v, ' '), Is(v, '\n')), Or(Is(v, '\t'), Is(v, '\r')));
      const uint8x16_t small = Or(v, vdupq_n_u8(0x20));
      if constexpr (K == vkYesNo) {
        const uint8x16_t low = vandq_u8(small, vdupq_n_u8(0x0F));
        const uint8x16_t letter = vceqq_u8(vqtbl1q_u8(vld1q_u8(kLetters), low), small);
        const uint8x16_t pairCode = Or(vandq_u8(letter, low), vandq_u8(blank[k], vdupq_n_u8(1)));
        const uint8x16_t before = vqtbl1q_u8(vld1q_u8(kPairsBefore), pairCode);
        const uint8x16_t after = vqtbl1q_u8(vld1q_u8(kPairsAfter), pairCode);
        const uint8x16_t allowed =
            vandq_u8(vandq_u8(vextq_u8(pairsBefore, before, 15), after), same);
        pairsBefore = before;
        faults[k] = vceqq_u8(allowed, vdupq_n_u8(0));
      } else {
        digit[k] = vcleq_u8(vsubq_u8(v, vdupq_n_u8('0')), vdupq_n_u8(9));
        sign[k] = Or(Is(v, '+'), Is(v, '-'));
        uint8x16_t read = Or(Or(blank[k], digit[k]), sign[k]);
        if constexpr (K == vkReal) {
          point[k] = Is(v, '.');
          expo[k] = Is(small, 'e');
          read = Or(read, Or(point[k], expo[k]));
        }
        kept[k] = vandq_u8(read, same);
      }
    }
    ChunkCode code{};
    code.mask[0] = Bits(blank);
    if constexpr (K == vkYesNo) {
      code.mask[1] = Bits(faults);
    } else {
      code.mask[1] = Bits(digit);
      code.mask[2] = Bits(sign);
      if constexpr (K == vkReal) {
        code.mask[3] = Bits(point);
        code.mask[4] = Bits(expo);
      }
      code.mask[MaskCount(K, kLayout) - 1] = ~Bits(kept);
    }
    return code;
  }
};

using Lanes = One;

#include "support/values/value_scan.inc"

}  // namespace values::neon

#endif  // __aarch64__
