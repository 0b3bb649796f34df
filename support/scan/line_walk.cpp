/*
 * Passes both strings to the active table's walk, fetching that table per call.
 */
#include "support/scan/line_walk.h"

#include "support/scan/scan_table.h"

LineWalk WalkCrLfLines(const unsigned char* a, std::size_t sizeA, const unsigned char* b,
                       std::size_t sizeB) {
  return ActiveScanTable().WalkCrLfLines(a, sizeA, b, sizeB);
}
