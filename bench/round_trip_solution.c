/* The minimal solution of the round-trip benchmark: reads q, then sends 1, 2, ..., q, each on a
   line, and reads each answer before the next; exits with 1 on an answer that is not a + 1. */
#include "round_trip.h"

int main(void) {
  long queries = ReadLineNumber(0);
  for (long a = 1; a <= queries; ++a) {
    WriteLineNumber(1, a);
    if (ReadLineNumber(0) != a + 1) return 1;
  }
  return 0;
}
