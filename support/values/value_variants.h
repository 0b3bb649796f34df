// Value variants: the common-value scan of each variant of the block scan, as a table of one
// function for each kind of value. Each variant's file (scalar.cpp, sse2.cpp, avx2.cpp,
// neon.cpp) defines its table from the same generic scan (value_scan.inc) and its own
// classifier; every table gives the same answer for the same bytes. A table exists only in the
// builds whose processors can have its variant.
#pragma once

#include <cstddef>

#include "support/common_values.h"

namespace values {

// CommonValuesPrefix of the first `size` bytes of `a` and of `b`, for one kind.
using ScanFunction = ValuesPrefix (*)(const unsigned char* a, const unsigned char* b,
                                      std::size_t size);

// One variant's scans, indexed by ValueKind.
struct VariantScans {
  ScanFunction ofKind[3];
};

namespace scalar {
extern const VariantScans kScans;
}
#if defined(__x86_64__)
namespace sse2 {
extern const VariantScans kScans;
}
namespace avx2 {
extern const VariantScans kScans;
}
#endif
#if defined(__aarch64__)
namespace neon {
extern const VariantScans kScans;
}
#endif

}  // namespace values
