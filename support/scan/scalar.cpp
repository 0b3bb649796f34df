// The scalar variant of the block scan: no blocks, each search its one-byte-at-a-time loop.
#include <cstddef>
#include <cstdint>

#include "support/scan/scan_table.h"

namespace scan::scalar {

constexpr ScanVariant kVariant = ScanVariant::kScalar;
using Block = NoBlocks;

struct Choice {
  template <typename Search, typename... Args>
  static auto Run(const ScanSet& set, Args... args) {
    return Search::template Run<NoBlocks, NoClasses>(set, args...);
  }
};

#include "support/scan/scan_kernels.inc"

}  // namespace scan::scalar

const ScanTable kScalarScan = scan::scalar::kTable;
