// The common-value scan without vector instructions: each byte's class, or its pairs, from a
// table, one mask a class.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "support/values/value_codes.h"
#include "support/values/value_variants.h"

namespace values::scalar {

#include "support/values/value_rules.inc"

struct Classes {
  static constexpr CodeLayout kLayout = clClasses;

  // For integers and reals, the index of each byte's mask in the layout (the last, other, for
  // code 0).
  static constexpr std::array<std::array<std::uint8_t, 256>, 2> kIndex = [] {
    // The mask of each code: blank, digit, sign, point, then e (codes 001, 010, 100, 110, 011).
    constexpr std::uint8_t kOfCode[8] = {0, 0, 1, 4, 2, 0, 3, 0};
    std::array<std::array<std::uint8_t, 256>, 2> index{};
    for (int c = 0; c < 256; ++c) {
      const auto b = static_cast<unsigned char>(c);
      const std::uint8_t integer = CodeOf(vkInteger64, b), real = CodeOf(vkReal, b);
      index[vkInteger64][c] = integer == 0 ? 3 : kOfCode[integer == 0b11 ? 0b100 : integer];
      index[vkReal][c] = real == 0 ? 5 : kOfCode[real];
    }
    return index;
  }();

  // For yes/no answers, each byte's pair code.
  static constexpr std::array<std::uint8_t, 256> kPairCodes = [] {
    std::array<std::uint8_t, 256> codes{};
    for (int c = 0; c < 256; ++c) codes[c] = PairCodeOf(static_cast<unsigned char>(c));
    return codes;
  }();

  template <ValueKind K>
  [[gnu::always_inline]] static ChunkCode Classify(const unsigned char* a, const unsigned char* b) {
    constexpr int kOther = MaskCount(K, kLayout) - 1;
    ChunkCode code{};
    std::uint64_t differ = 0;
    std::uint64_t byCode[16] = {};  // for yes/no answers, the bytes of each pair code
    for (std::size_t i = 0; i < kChunk; ++i) {
      const std::uint64_t bit = std::uint64_t{1} << i;
      if constexpr (K == vkYesNo) {
        byCode[kPairCodes[a[i]]] |= bit;
      } else {
        code.mask[kIndex[K][a[i]]] |= bit;
      }
      differ |= a[i] != b[i] ? bit : 0;
    }
    if constexpr (K == vkYesNo) {
      code.mask[0] = byCode[1];
      code.mask[1] = PairFaults(byCode);
    }
    code.mask[kOther] |= differ;
    return code;
  }
};

using Lanes = One;

#include "support/values/value_scan.inc"

}  // namespace values::scalar
