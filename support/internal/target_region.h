// Target regions: the functions defined between CHECKSUPPORT_TARGET_AVX2 and
// CHECKSUPPORT_TARGET_END are compiled for AVX2, BMI1 and POPCNT (every processor with AVX2 has
// the other two) whatever the build's own flags, so that
// one source file holds one instruction set's variant and the rest of the build runs anywhere.
// Headers are included before the region: their inline functions stay built for the baseline,
// and no copy of them built for AVX2 can be the one the linker keeps for every file. Code in a
// region sits in a namespace of its variant's, for the same reason.
#pragma once

#if defined(__x86_64__) && defined(__clang__)
// (One string literal, which _Pragma needs, too long for the format's lines.)
// clang-format off
#define CHECKSUPPORT_TARGET_AVX2 \
  _Pragma("clang attribute push(__attribute__((target(\"avx2,bmi,popcnt\"))), apply_to = function)")
// clang-format on
#define CHECKSUPPORT_TARGET_END _Pragma("clang attribute pop")
#elif defined(__x86_64__) && defined(__GNUC__)
#define CHECKSUPPORT_TARGET_AVX2 \
  _Pragma("GCC push_options") _Pragma("GCC target(\"avx2,bmi,popcnt\")")
#define CHECKSUPPORT_TARGET_END _Pragma("GCC pop_options")
#endif
