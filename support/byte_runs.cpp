#include "support/byte_runs.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "support/internal/unsigned_bytes.h"
#include "support/scan/blank_scan.h"

namespace {

// 16 bytes as one vector of the compiler's (GCC and Clang; SSE2 on x86-64, NEON on arm64). Each
// lane of a comparison is 0 or 0xFF.
using Block = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t kBlock = sizeof(Block);

Block Load(const unsigned char* p) {
  Block b;
  std::memcpy(&b, p, kBlock);
  return b;
}

Block Splat(unsigned char c) { return Block{} + c; }

// The lanes where `a` and `b` are equal (0xFF) or not (0).
Block Equal(const Block& a, const Block& b) { return (Block)(a == b); }

}  // namespace

std::size_t EqualPrefix(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  const unsigned char* const p = Bytes(a);
  const unsigned char* const q = Bytes(b);
  std::size_t i = 0;
  while (n - i >= kBlock) {
    const Block differ = ~Equal(Load(p + i), Load(q + i));
    std::uint64_t words[kBlock / 8];
    std::memcpy(words, &differ, kBlock);
    if ((words[0] | words[1]) != 0) {
      if constexpr (std::endian::native == std::endian::little) {  // the first lane the lowest
        const std::size_t word = words[0] != 0 ? 0 : 1;
        return i + 8 * word + static_cast<std::size_t>(std::countr_zero(words[word])) / 8;
      }
      break;
    }
    i += kBlock;
  }
  while (i < n && p[i] == q[i]) ++i;
  return i;
}

std::size_t RangePrefix(std::string_view bytes, unsigned char low, unsigned char high) {
  const unsigned char* const p = Bytes(bytes);
  const std::size_t n = bytes.size();
  const unsigned char width = static_cast<unsigned char>(high - low);
  std::size_t i = 0;
  while (n - i >= kBlock) {
    // A byte lies in the range when its distance above `low`, wrapping, is at most the width.
    const Block outside = (Block)((Load(p + i) - Splat(low)) > Splat(width));
    std::uint64_t words[kBlock / 8];
    std::memcpy(words, &outside, kBlock);
    if ((words[0] | words[1]) != 0) break;
    i += kBlock;
  }
  while (i < n && static_cast<unsigned char>(p[i] - low) <= width) ++i;
  return i;
}

std::size_t EqualPrefixIn(std::string_view a, std::string_view b, const CharSet& set) {
  return SameSetPrefix(*PreparedScan(set), Bytes(a), Bytes(b), std::min(a.size(), b.size()));
}

std::size_t OutsidePrefix(std::string_view bytes, const CharSet& set) {
  const unsigned char* const p = Bytes(bytes);
  return static_cast<std::size_t>(FindSetOrEnd(*PreparedScan(set), p, p + bytes.size()) - p);
}
