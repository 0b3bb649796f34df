/*
 * Forwards the line-stop search to whichever scan table is active.
 */
#include "support/scan/line_scan.h"

#include "support/scan/scan_table.h"

const unsigned char* FindLineStop(const unsigned char* p, const unsigned char* end) {
  return ActiveScanTable().FindLineStop(p, end);
}
