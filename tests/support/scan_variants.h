// The block scan's variants, for tests that run a fast path under each, and bytes placed so that
// they end where a page nobody may read begins: a search that reads past their end crashes.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "support/scan/blank_scan.h"

inline constexpr ScanVariant kVariants[] = {ScanVariant::kScalar, ScanVariant::kSse2,
                                            ScanVariant::kAvx2, ScanVariant::kNeon};

inline const char* VariantName(ScanVariant v) {
  switch (v) {
    case ScanVariant::kScalar: return "scalar";
    case ScanVariant::kSse2: return "SSE2";
    case ScanVariant::kAvx2: return "AVX2";
    case ScanVariant::kNeon: return "NEON";
  }
  return "?";
}

// Room for up to `most` bytes before a page that cannot be read.
class GuardedTail {
 public:
  explicit GuardedTail(std::size_t most) {
    page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    pages_ = (most + page_ - 1) / page_ + 1;
    void* area =
        mmap(nullptr, pages_ * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    base_ = static_cast<unsigned char*>(area);
    mprotect(base_ + (pages_ - 1) * page_, page_, PROT_NONE);
  }
  GuardedTail(const GuardedTail&) = delete;
  GuardedTail& operator=(const GuardedTail&) = delete;
  ~GuardedTail() { munmap(base_, pages_ * page_); }
  // `bytes` copied to end at the guard page.
  std::string_view Place(const std::string& bytes) {
    unsigned char* p = base_ + (pages_ - 1) * page_ - bytes.size();
    std::memcpy(p, bytes.data(), bytes.size());
    return {reinterpret_cast<const char*>(p), bytes.size()};
  }

 private:
  std::size_t page_ = 0, pages_ = 0;
  unsigned char* base_ = nullptr;
};
