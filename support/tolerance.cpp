/*
 * Either bound suffices: at absolute 0.01, relative 0.001, 1000.5 passes for 1000.
 */
#include "support/tolerance.h"

#include <cmath>

bool WithinTolerance(double expected, double received, double absolute, double relative) {
  const double difference = std::fabs(received - expected);
  return difference <= absolute || difference <= relative * std::fabs(expected);
}
