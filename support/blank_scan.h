// Blank scan: the block-at-a-time searches behind skipping blanks and taking tokens in a
// CheckStream.
//
// Each search looks at the bytes from `p` up to `end` only, never beyond, and returns the first
// byte that stops it, or `end` when none does. The blanks are tab, line feed, carriage return and
// space; a byte 26, NUL, vertical tab, form feed and every byte from 0x80 are not blanks. On
// x86-64 the searches use SSE2, or AVX2 when the processor reports it at run time; elsewhere a
// plain loop. Every variant gives the same answer for the same bytes.
#pragma once

#include <cstdint>

enum class ScanVariant : std::uint8_t { kScalar, kSse2, kAvx2 };

// Whether this build and this processor can run the variant.
bool ScanVariantAvailable(ScanVariant variant);

// The variant the searches use: the fastest available one, unless UseScanVariant chose another.
ScanVariant ActiveScanVariant();

// Makes the searches use `variant`, which must be available (for tests and measurements).
void UseScanVariant(ScanVariant variant);

// The first byte that is not a blank.
const unsigned char* SkipBlankBytes(const unsigned char* p, const unsigned char* end);

// The first byte that is a blank or a byte 26.
const unsigned char* FindBlankOrEnd(const unsigned char* p, const unsigned char* end);
