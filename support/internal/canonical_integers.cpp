/*
 * Compares the integers of two streams as strings and passes the stretch that is the same in both.
 * SkipCanonicalIntegers runs PassSameStrings twice; a run extends the shorter string until the two
 * differ or one ends, backs up to the last common space and maps it to a byte of each stream. The
 * namespaces plain, sse2 and avx2 each do the work on blocks, and Extend picks one by
 * ActiveScanVariant; their results must agree, or the outcome would depend on the machine.
 */
#include "support/internal/canonical_integers.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "support/byte_runs.h"
#include "support/internal/target_region.h"
#include "support/scan/blank_scan.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace canonical {

// These four bytes alone separate tokens; a vertical tab, form feed or zero byte does not.
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The plain way, a byte at a time.
[[gnu::always_inline]] inline canonical::Classes PlainClassify(const unsigned char* p) {
  canonical::Classes c;
  for (unsigned i = 0; i < kMaskedBlock; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    const unsigned char b = p[i];
    c.Blanks |= IsBlank(b) ? bit : 0;
    // A byte below '0' wraps to a large unsigned value, so one comparison tests both ends: '/'
    // gives 255, '9' gives 9.
    c.Digits |= static_cast<unsigned char>(b - '0') < 10 ? bit : 0;
    c.Minus |= b == '-' ? bit : 0;
    c.Plus |= b == '+' ? bit : 0;
    c.Zeros |= b == '0' ? bit : 0;
  }
  return c;
}

[[gnu::always_inline]] inline std::size_t PlainCompact(const unsigned char* p,
                                                       const canonical::Classes& c,
                                                       std::uint64_t keep, unsigned char* out) {
  std::size_t n = 0;
  // Each step takes the lowest set bit and clears it, so bytes come out in their order and the
  // result is the number of bits in `keep`: bits 0, 2 and 5 move p[0], p[2] and p[5] to out[0] to
  // out[2].
  for (; keep != 0; keep &= keep - 1) {
    const auto i = static_cast<unsigned>(std::countr_zero(keep));
    out[n++] = (c.Blanks >> i) & 1 ? ' ' : p[i];
  }
  return n;
}

}  // namespace canonical

namespace canonical::plain {

// The Block of each variant has the same shape: built from 64 readable bytes, with Masks and
// Compact(keep, out). The .inc is included in each namespace after its Block, so a change to this
// shape has to be made in all three.
struct Block {
  explicit Block(const unsigned char* p) : Masks(PlainClassify(p)), bytes(p) {}
  std::size_t Compact(std::uint64_t keep, unsigned char* out) const {
    return PlainCompact(bytes, Masks, keep, out);
  }
  canonical::Classes Masks;
  const unsigned char* bytes;
};

#include "support/internal/canonical_integers.inc"

void Spaced(const unsigned char* p, std::size_t n, unsigned char* out) {
  for (std::size_t i = 0; i < n; ++i) out[i] = IsBlank(p[i]) ? ' ' : p[i];
}

}  // namespace canonical::plain

#if defined(__x86_64__)

namespace canonical::sse2 {

[[gnu::always_inline]] inline Classes Classify(const unsigned char* p) {
  Classes c;
  for (unsigned i = 0; i < kMaskedBlock; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i blanks = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))),
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')),
                     _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))));
    const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8('0'));
    // SSE2 compares bytes only as signed, so the range test uses an unsigned minimum: d equals
    // min(d, 9) exactly when d is 0 to 9. For '/' d is 255, the minimum 9, and the byte is no
    // digit.
    const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d);
    const auto bits = [i](__m128i m) {
      return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m))) << i;
    };
    c.Blanks |= bits(blanks);
    c.Digits |= bits(digits);
    c.Minus |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('-')));
    c.Plus |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('+')));
    c.Zeros |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('0')));
  }
  return c;
}

struct Block {
  explicit Block(const unsigned char* p) : Masks(Classify(p)), bytes(p) {}
  std::size_t Compact(std::uint64_t keep, unsigned char* out) const {
    return PlainCompact(bytes, Masks, keep, out);
  }
  canonical::Classes Masks;
  const unsigned char* bytes;
};

#include "support/internal/canonical_integers.inc"

// The bytes with blanks made spaces, 16 at a time while 16 are left.
void Spaced(const unsigned char* p, std::size_t n, unsigned char* out) {
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i blanks = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))),
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')),
                     _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))));
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(out + i),
        _mm_or_si128(_mm_andnot_si128(blanks, v), _mm_and_si128(blanks, _mm_set1_epi8(' '))));
  }
  // The last bytes, fewer than 16, go through the plain loop, so nothing is read or written past
  // n.
  canonical::plain::Spaced(p + i, n - i, out + i);
}

}  // namespace canonical::sse2

CHECKSUPPORT_TARGET_AVX2
namespace canonical::avx2 {

// The blanks by their low four bits: space 0x20, tab 0x09, line feed 0x0A, carriage return
// 0x0D; any other entry a byte that has not its index's low bits.
alignas(16) constexpr unsigned char kBlankByNibble[16] = {' ', 0,    3,    2,  5,  4,    7,  6,
                                                          9,   '\t', '\n', 10, 13, '\r', 15, 14};

struct Block {
  explicit Block(const unsigned char* p) {
    const __m256i table = _mm256_broadcastsi128_si256(
        _mm_load_si128(reinterpret_cast<const __m128i*>(kBlankByNibble)));
    for (unsigned i = 0; i < 2; ++i) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * i));
      // The shuffle looks each byte up by its low four bits, and only a blank finds itself: '9'
      // (0x39) finds the tab 0x09 and differs. A byte of 0x80 or more gets 0, which differs too.
      const __m256i blanks = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, v), v);
      const __m256i d = _mm256_sub_epi8(v, _mm256_set1_epi8('0'));
      const __m256i digits = _mm256_cmpeq_epi8(_mm256_min_epu8(d, _mm256_set1_epi8(9)), d);
      const unsigned shift = 32 * i;
      const auto bits = [shift](__m256i m) {
        // The cast to 32 bits unsigned comes first: a mask with its top bit set is a negative int,
        // and widening that directly would set the upper 32 bits as well.
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(m)))
               << shift;
      };
      Masks.Blanks |= bits(blanks);
      Masks.Digits |= bits(digits);
      Masks.Minus |= bits(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('-')));
      Masks.Plus |= bits(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('+')));
      Masks.Zeros |= bits(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('0')));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(spaced + 32 * i),
                          _mm256_blendv_epi8(v, _mm256_set1_epi8(' '), blanks));
    }
  }
  // Eight bytes at a time, moved together by a shuffle; all 64 at once when all are kept.
  std::size_t Compact(std::uint64_t keep, unsigned char* out) const {
    // Single digits with single blanks between them, "1 2 3 ...", keep all 64 bytes.
    if (keep == ~std::uint64_t{0}) {
      std::memcpy(out, spaced, kMaskedBlock);
      return kMaskedBlock;
    }
    // Two bytes of the mask a step: one shuffle of 16 bytes, by the two patterns (the second's
    // places 8 on), and its halves stored one after the other.
    unsigned char* const first = out;
    for (unsigned i = 0; i < kMaskedBlock; i += 16, keep >>= 16) {
      const auto low = static_cast<unsigned>(keep & 0xFF);
      const auto high = static_cast<unsigned>((keep >> 8) & 0xFF);
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(spaced + i));
      const __m128i pattern = _mm_set_epi64x(
          static_cast<long long>(token_walk::kBitPositions.Of[high] + 0x0808080808080808),
          static_cast<long long>(token_walk::kBitPositions.Of[low]));
      const __m128i kept = _mm_shuffle_epi8(v, pattern);
      // Each store writes eight bytes, but `out` moves on only by the count kept, so the next
      // store overwrites the surplus. The buffer needs room for this: the stores may pass the end
      // of the kept bytes, though never 64 bytes from where the block began.
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out), kept);
      out += std::popcount(low);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpackhi_epi64(kept, kept));
      out += std::popcount(high);
    }
    return static_cast<std::size_t>(out - first);
  }
  canonical::Classes Masks;
  unsigned char spaced[kMaskedBlock];  // the bytes, blanks made spaces
};

#include "support/internal/canonical_integers.inc"

// The bytes with blanks made spaces, 32 at a time while 32 are left.
void Spaced(const unsigned char* p, std::size_t n, unsigned char* out) {
  const __m256i table =
      _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(kBlankByNibble)));
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256i blanks = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, v), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_blendv_epi8(v, _mm256_set1_epi8(' '), blanks));
  }
  canonical::plain::Spaced(p + i, n - i, out + i);
}

}  // namespace canonical::avx2
CHECKSUPPORT_TARGET_END

#endif

CanonicalIntegers::CanonicalIntegers(std::string_view bytes)
    : data_(reinterpret_cast<const unsigned char*>(bytes.data())), bytes_(bytes.size()) {}

// The vector code runs only when ActiveScanVariant names it; the scalar variant and other
// processors take the default.
void CanonicalIntegers::Extend(std::size_t blocks) {
  switch (ActiveScanVariant()) {
#if defined(__x86_64__)
    case ScanVariant::kAvx2: canonical::avx2::ExtendBlocks(*this, blocks); return;
    case ScanVariant::kSse2: canonical::sse2::ExtendBlocks(*this, blocks); return;
#endif
    default: canonical::plain::ExtendBlocks(*this, blocks); return;
  }
}

void CanonicalIntegers::Separator(std::size_t at, std::size_t& byte, std::int64_t& tokens) const {
  // Finds the last block that starts at or before `at`. A block that kept nothing has the same
  // start as the next one, so the last of equals is the one holding the byte: with starts 0, 40,
  // 40, 90 and `at` 50, j is 2.
  const std::size_t j =
      static_cast<std::size_t>(std::upper_bound(start_, start_ + block_, at) - start_) - 1;
  std::uint64_t keep = keep_[j];
  // Clearing the kept bits before the wanted one leaves it lowest: 10 of them in that example.
  for (std::size_t k = at - start_[j]; k > 0; --k) keep &= keep - 1;
  const auto bit = static_cast<unsigned>(std::countr_zero(keep));
  byte = j * kMaskedBlock + bit;
  // Counts the separators of earlier blocks, those below `bit` in this one, and the blank itself:
  // 12 before, with separators at bits 3 and 9 and `bit` 9, gives 12 + 1 + 1 = 14.
  tokens = tokensBefore_[j] + std::popcount(separators_[j] & ((std::uint64_t{1} << bit) - 1)) + 1;
}

SpacedBytes::SpacedBytes(std::string_view bytes)
    : data_(reinterpret_cast<const unsigned char*>(bytes.data())), bytes_(bytes.size()) {
  // Bytes that are all blanks, or none at all, leave from_ at the end, so the string is empty and
  // Stopped from the start.
  from_ = bytes_;
  for (std::size_t i = 0; i < bytes_; ++i) {
    if (!canonical::IsBlank(data_[i])) {
      from_ = i;
      break;
    }
  }
}

void SpacedBytes::Extend(std::size_t blocks) {
  // Limited to the bytes left, so n is 0 once Stopped. Nothing is judged here: letters and runs of
  // blanks are copied too, and it is the comparison with a canonical string that ends at them.
  const std::size_t n = std::min(blocks * kMaskedBlock, bytes_ - from_ - size_);
  const unsigned char* const p = data_ + from_ + size_;
  switch (ActiveScanVariant()) {
#if defined(__x86_64__)
    case ScanVariant::kAvx2: canonical::avx2::Spaced(p, n, out_ + size_); break;
    case ScanVariant::kSse2: canonical::sse2::Spaced(p, n, out_ + size_); break;
#endif
    default: canonical::plain::Spaced(p, n, out_ + size_); break;
  }
  size_ += n;
}

namespace {

// Passes the pairs whose strings x and y make alike (see SkipCanonicalIntegers).
template <typename First>
WalkedPairs PassSameStrings(CheckStream& first, CheckStream& second) {
  WalkedPairs walked;
  if (!first.IsOpen || !second.IsOpen) return walked;
  const std::string_view a = first.BufferedWithCurrent(), b = second.BufferedWithCurrent();
  if (a.empty() || b.empty()) return walked;
  First x(a);
  CanonicalIntegers y(b);
  // A few blocks first, so that a stretch that differs soon costs little; more while it does not.
  std::size_t same = 0, blocks = 2;
  for (;;) {
    // Only the common length can be compared, so the shorter string is the one to grow; when that
    // one has stopped, there is no more to learn.
    const bool xBehind = x.Size() <= y.Size();
    if (xBehind ? x.Stopped() : y.Stopped()) break;
    if (xBehind) {
      x.Extend(blocks);
    } else {
      y.Extend(blocks);
    }
    // The two strings share this count: the first gets 2 blocks, the second 4, then 8 and so on up
    // to 64.
    blocks = std::min<std::size_t>(2 * blocks, 64);
    const std::size_t n = std::min(x.Size(), y.Size());
    if (n > same) {
      const auto rest = [&](const unsigned char* data) {
        return std::string_view(reinterpret_cast<const char*>(data) + same, n - same);
      };
      // Only bytes past `same` are compared, as those before it are already known to be equal.
      same += EqualPrefix(rest(x.Data()), rest(y.Data()));
      if (same < n) break;
    }
  }
  // A string may shrink when it stops, since a token begun but not finished is dropped, so `same`
  // is cut to both sizes. Backing up to a space then leaves out a token that is only partly equal:
  // "22 715 " and "22 719 " share five bytes, but only "22 " is passed.
  std::size_t at = std::min({same, x.Size(), y.Size()});
  while (at > 0 && x.Data()[at - 1] != ' ') --at;
  // Without a common space there is no pair to pass, and at - 1 below would wrap.
  if (at == 0) return walked;
  // (Both strings hold the same tokens up to it: the second's are counted.)
  std::size_t aByte = 0, bByte = 0;
  y.Separator(at - 1, bByte, walked.Pairs);
  if constexpr (std::is_same_v<First, SpacedBytes>) {
    aByte = x.Byte(at - 1);
  } else {
    std::int64_t tokens = 0;
    x.Separator(at - 1, aByte, tokens);
  }
  first.Pass(aByte - 1);  // the look-ahead is the first byte of the string
  second.Pass(bByte - 1);
  return walked;
}

}  // namespace

WalkedPairs SkipCanonicalIntegers(CheckStream& first, CheckStream& second) {
  // The first stream's bytes as they stand while they are its canonical string, then both
  // streams' canonical strings.
  const WalkedPairs spaced = PassSameStrings<SpacedBytes>(first, second);
  // Goes on from where the first run stopped, now dropping what the first stream has in excess.
  // With "1 2  3 " against "1 2 3 ", the first run passes two pairs and ends at the double blank;
  // this one passes the third.
  const WalkedPairs both = PassSameStrings<CanonicalIntegers>(first, second);
  return {spaced.Pairs + both.Pairs, 0, 0};
}
