#include "support/scan/line_scan.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && !defined(CHECKSUPPORT_WORD_SCAN)
#include <emmintrin.h>
#endif

namespace {

bool IsLineStop(unsigned char c) { return c == '\n' || c == '\r' || c == 26; }

#if defined(__x86_64__) && !defined(CHECKSUPPORT_WORD_SCAN)

// SSE2 is part of every x86-64 processor: 16 bytes a step, four steps at a time while none
// stops the scan.
__m128i Stops16(const unsigned char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')),
                                   _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))),
                      _mm_cmpeq_epi8(v, _mm_set1_epi8(26)));
}

const unsigned char* FindBlock(const unsigned char* p, const unsigned char* end) {
  while (end - p >= 64) {
    const __m128i any = _mm_or_si128(_mm_or_si128(Stops16(p), Stops16(p + 16)),
                                     _mm_or_si128(Stops16(p + 32), Stops16(p + 48)));
    if (_mm_movemask_epi8(any) != 0) break;
    p += 64;
  }
  while (end - p >= 16) {
    const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(Stops16(p)));
    if (found != 0) return p + __builtin_ctz(found);
    p += 16;
  }
  return p;
}

#else

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = 0x8080808080808080u;

// Nonzero when some byte of `word` is zero (and never when none is).
constexpr std::uint64_t HasZeroByte(std::uint64_t word) { return (word - kOnes) & ~word & kHighs; }

// A machine word at a time, up to the word that holds a stop.
const unsigned char* FindBlock(const unsigned char* p, const unsigned char* end) {
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const std::uint64_t found = HasZeroByte(word ^ (kOnes * '\n')) |
                                HasZeroByte(word ^ (kOnes * '\r')) |
                                HasZeroByte(word ^ (kOnes * 26));
    if (found != 0) break;
    p += 8;
  }
  return p;
}

#endif

}  // namespace

const unsigned char* FindLineStop(const unsigned char* p, const unsigned char* end) {
  p = FindBlock(p, end);
  while (p < end && !IsLineStop(*p)) ++p;
  return p;
}
