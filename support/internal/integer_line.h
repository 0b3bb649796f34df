// IntegerLine: a line of short integers separated by single spaces, judged and converted a block
// of 64 bytes at a time, for the strict reader's ReadIntegers. Internal.
//
// It takes a line only when it is sure of it: every integer of 1 to 8 digits, written as the
// strict reader wants it, in range, the count exact, the line end found. Anything else (a fault,
// a longer integer, a value out of range, too few bytes in the buffer) leaves the line untaken,
// and the caller reads it the plain way from its start, which finds and names the fault.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace strict {

inline constexpr std::size_t kLineRoom = 36;

struct LineTake {
  std::size_t Bytes = 0;  // the bytes of the line with its line end, or 0: not taken
  bool More = false;      // not taken only because the bytes given end too soon
};

// Reads from `first`, of which `available` bytes are readable, `count` (at least 1) integers in
// [low, high] separated by single spaces and ended by a LF, into `values`, which has room for
// kLineRoom values more than `count` (written whatever the outcome).
// Reads no byte past the readable ones; uses the active scan variant (AVX2 where it is AVX2, the
// variant's classification otherwise).
LineTake TakeIntegerLine(const unsigned char* first, std::size_t available, std::size_t count,
                         std::int64_t low, std::int64_t high, std::int64_t* values);

#if defined(__x86_64__)
// TakeIntegerLine with AVX2, whatever the active scan variant: only for a processor with it.
LineTake TakeIntegerLineWithAvx2(const unsigned char* first, std::size_t available,
                                 std::size_t count, std::int64_t low, std::int64_t high,
                                 std::int64_t* values);
#endif

// The bytes of the 64 at `p` that are not ASCII digits, byte i as bit i, by the active scan
// variant's classification.
std::uint64_t NonDigitsByScan(const unsigned char* p);

// The same, with SSE2 where every processor has it (x86-64): no call through the variant's table,
// for the strict reader's mask of about every 55 bytes read.
inline std::uint64_t NonDigits(const unsigned char* p) {
#if defined(__SSE2__)
  const __m128i zero = _mm_set1_epi8('0');
  const __m128i nine = _mm_set1_epi8(9);
  std::uint64_t digits = 0;
  for (int k = 0; k < 4; ++k) {
    const __m128i d =
        _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k)), zero);
    const auto bits =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, nine), d)));
    digits |= std::uint64_t{bits} << (16 * k);
  }
  return ~digits;
#else
  return NonDigitsByScan(p);
#endif
}

// Whether the strict reader takes its fast paths (the default), or reads every value and
// separator the plain way: for tests that compare the two.
void UseFastPaths(bool on);
bool FastPaths();

}  // namespace strict
