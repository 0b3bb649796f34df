/*
 * Turns an unmet condition on jury data into an rcFail verdict.
 */
#include "support/jury_data.h"

#include "support/report.h"

void RequireJuryData(bool condition, const Text& message) {
  if (!condition) FinishCheck(rcFail, message);
}
