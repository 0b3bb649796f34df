// The comparison of a received real with the expected one, within an absolute and a relative
// tolerance.
#pragma once

// Whether `received` is close enough to `expected`: |received - expected| <= absolute, or
// |received - expected| <= relative * |expected|. The difference is taken in doubles as it is; a
// difference that overflows is infinite and never close. Reads nothing and ends nothing.
// REQUIRES: absolute >= 0, relative >= 0, and no argument is a NaN.
[[nodiscard]] bool WithinTolerance(double expected, double received, double absolute,
                                   double relative);
