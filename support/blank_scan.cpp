/*
 * Moves a pointer through a byte range, either past blanks or up to the next blank or byte 26, and
 * returns `end` when nothing stops it. Both public searches branch on one variant, picked at first
 * use and kept in file-wide state. A wide loop runs only while a full block remains and passes its
 * tail to the next narrower search, down to the scalar loop, so each variant gives the same
 * pointer and no load reaches past `end`.
 */
#include "support/blank_scan.h"

#include "support/char_set.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// The vector searches compare against these four bytes; they must be exactly Blanks.
constexpr bool BlanksAreTheFour() {
  for (int c = 0; c < 256; ++c) {
    const bool four = c == '\t' || c == '\n' || c == '\r' || c == ' ';
    if (Blanks.Contains(static_cast<unsigned char>(c)) != four) return false;
  }
  return true;
}
// Checked for all 256 byte values at compile time: a change to Blanks alone stops the build
// instead of letting the scalar and vector searches disagree.
static_assert(BlanksAreTheFour());

constexpr unsigned char kEndByte = 26;

const unsigned char* SkipBlankBytesScalar(const unsigned char* p, const unsigned char* end) {
  while (p < end && Blanks.Contains(*p)) ++p;
  return p;
}

const unsigned char* FindBlankOrEndScalar(const unsigned char* p, const unsigned char* end) {
  while (p < end && *p != kEndByte && !Blanks.Contains(*p)) ++p;
  return p;
}

#if defined(__x86_64__)

// SSE2 is part of every x86-64 processor. Each step looks at 16 bytes; the tail is scalar.
__m128i BlankMask16(__m128i v) {
  // A compare turns a matching byte into 0xFF and others into 0, so the combined result holds one
  // all-ones byte per blank.
  const __m128i tabOrLf = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t')),
                                       _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
  const __m128i crOrSpace = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')),
                                         _mm_cmpeq_epi8(v, _mm_set1_epi8(' ')));
  return _mm_or_si128(tabOrLf, crOrSpace);
}

__m128i Load16(const unsigned char* p) {
  // The load takes any alignment, but all 16 bytes from p must be readable.
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

const unsigned char* SkipBlankBytesSse2(const unsigned char* p, const unsigned char* end) {
  while (end - p >= 64) {
    const __m128i all = _mm_and_si128(
        _mm_and_si128(BlankMask16(Load16(p)), BlankMask16(Load16(p + 16))),
        _mm_and_si128(BlankMask16(Load16(p + 32)), BlankMask16(Load16(p + 48))));
    // On a mixed block p stays put, and the loop below rescans it to find the exact byte.
    if (_mm_movemask_epi8(all) != 0xFFFF) break;
    p += 64;
  }
  while (end - p >= 16) {
    // Bit i stands for byte i. Three blanks and then a digit give a mask ending in 0111, inverted
    // to 1000, so the count of trailing zeros is 3. The 0xFFFF clears the upper bits set by the
    // inversion, which would otherwise make an all-blank block look mixed.
    const unsigned others = ~static_cast<unsigned>(_mm_movemask_epi8(BlankMask16(Load16(p)))) &
                            0xFFFFu;
    if (others != 0) return p + __builtin_ctz(others);
    p += 16;
  }
  return SkipBlankBytesScalar(p, end);
}

const unsigned char* FindBlankOrEndSse2(const unsigned char* p, const unsigned char* end) {
  while (end - p >= 16) {
    const __m128i v = Load16(p);
    const __m128i stops = _mm_or_si128(BlankMask16(v), _mm_cmpeq_epi8(v, _mm_set1_epi8(kEndByte)));
    const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(stops));
    // The zero test must come first, since __builtin_ctz is undefined for 0.
    if (found != 0) return p + __builtin_ctz(found);
    p += 16;
  }
  return FindBlankOrEndScalar(p, end);
}

// AVX2, only where the processor reports it. Each step looks at 32 bytes; the tail goes to SSE2.
// A byte is a blank when the table entry at its low four bits is the byte itself: the entries
// for 0, 9, 10 and 13 are space, tab, line feed and carriage return, every other entry is 0,
// which no byte with those low bits equals, and a byte from 0x80 looks up 0 as well.
__attribute__((target("avx2"))) __m256i BlankMask32(__m256i v) {
  // The shuffle looks up within each 16-byte half separately, hence the table given twice.
  const __m256i table = _mm256_setr_epi8(' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', 0, 0, '\r', 0, 0,
                                         ' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', 0, 0, '\r', 0, 0);
  // A '-' (0x2D) looks up entry 13, gets 0x0D and differs; a zero byte gets a space and differs
  // too.
  return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, v), v);
}

__attribute__((target("avx2"))) __m256i Load32(const unsigned char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) const unsigned char* SkipBlankBytesAvx2(
    const unsigned char* p, const unsigned char* end) {
  while (end - p >= 128) {
    const __m256i all = _mm256_and_si256(
        _mm256_and_si256(BlankMask32(Load32(p)), BlankMask32(Load32(p + 32))),
        _mm256_and_si256(BlankMask32(Load32(p + 64)), BlankMask32(Load32(p + 96))));
    // All 32 mask bits set read as -1 in a signed int.
    if (_mm256_movemask_epi8(all) != -1) break;
    p += 128;
  }
  while (end - p >= 32) {
    // The mask fills the whole unsigned, so no trimming is needed after the inversion.
    const unsigned others = ~static_cast<unsigned>(_mm256_movemask_epi8(BlankMask32(Load32(p))));
    if (others != 0) return p + __builtin_ctz(others);
    p += 32;
  }
  return SkipBlankBytesSse2(p, end);
}

__attribute__((target("avx2"))) const unsigned char* FindBlankOrEndAvx2(
    const unsigned char* p, const unsigned char* end) {
  while (end - p >= 32) {
    const __m256i v = Load32(p);
    const __m256i stops =
        _mm256_or_si256(BlankMask32(v), _mm256_cmpeq_epi8(v, _mm256_set1_epi8(kEndByte)));
    const unsigned found = static_cast<unsigned>(_mm256_movemask_epi8(stops));
    if (found != 0) return p + __builtin_ctz(found);
    p += 32;
  }
  return FindBlankOrEndSse2(p, end);
}

bool ProcessorHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

#endif  // __x86_64__

// Chosen on the first search, so that nothing runs before main.
bool chosen = false;
// This initial value is not used for a search: Active() replaces it unless UseScanVariant has set
// one.
ScanVariant active = ScanVariant::kScalar;

ScanVariant Active() {
  if (!chosen) {
    active = ScanVariantAvailable(ScanVariant::kAvx2)   ? ScanVariant::kAvx2
             : ScanVariantAvailable(ScanVariant::kSse2) ? ScanVariant::kSse2
                                                        : ScanVariant::kScalar;
    chosen = true;
  }
  return active;
}

}  // namespace

bool ScanVariantAvailable(ScanVariant variant) {
  switch (variant) {
    case ScanVariant::kScalar:
      return true;
#if defined(__x86_64__)
    case ScanVariant::kSse2:
      return true;
    case ScanVariant::kAvx2:
      return ProcessorHasAvx2();
#else
    case ScanVariant::kSse2:
    case ScanVariant::kAvx2:
      return false;
#endif
  }
  return false;
}

ScanVariant ActiveScanVariant() { return Active(); }

// Takes the variant without checking it: forcing kAvx2 on x86-64 needs a processor that has it.
// Setting `chosen` keeps Active() from replacing the choice.
void UseScanVariant(ScanVariant variant) {
  active = variant;
  chosen = true;
}

const unsigned char* SkipBlankBytes(const unsigned char* p, const unsigned char* end) {
  switch (Active()) {
#if defined(__x86_64__)
    case ScanVariant::kAvx2:
      return SkipBlankBytesAvx2(p, end);
    case ScanVariant::kSse2:
      return SkipBlankBytesSse2(p, end);
#endif
    // Takes kScalar, and on other architectures whatever variant is set.
    default:
      return SkipBlankBytesScalar(p, end);
  }
}

const unsigned char* FindBlankOrEnd(const unsigned char* p, const unsigned char* end) {
  switch (Active()) {
#if defined(__x86_64__)
    case ScanVariant::kAvx2:
      return FindBlankOrEndAvx2(p, end);
    case ScanVariant::kSse2:
      return FindBlankOrEndSse2(p, end);
#endif
    default:
      return FindBlankOrEndScalar(p, end);
  }
}
