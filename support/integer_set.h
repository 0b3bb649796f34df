// IntegerSet: the values a read of one integer allows, as single values and ranges in the order
// the check writes them: IntegerSet(-1).Or(1, n) is "-1 or a value in [1, n]".
//
// It holds up to kMaxParts parts in place (no allocation); a part beyond them makes the set
// Overfull, which the read that takes it ends as a failure of the check. Nothing here reads a
// file or ends the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class IntegerSet {
 public:
  // One part: [Min, Max], both included; a single value where Min == Max.
  struct Part {
    std::int64_t Min;
    std::int64_t Max;
  };
  static constexpr std::size_t kMaxParts = 8;

  // The single value `value`.
  constexpr explicit IntegerSet(std::int64_t value) : IntegerSet(value, value) {}
  // The range [min, max]. REQUIRES: min <= max.
  constexpr IntegerSet(std::int64_t min, std::int64_t max) { Add(min, max); }

  // The same set with one more single value or range after the parts it holds.
  // REQUIRES: min <= max.
  [[nodiscard]] constexpr IntegerSet Or(std::int64_t value) const { return Or(value, value); }
  [[nodiscard]] constexpr IntegerSet Or(std::int64_t min, std::int64_t max) const {
    IntegerSet wider = *this;
    wider.Add(min, max);
    return wider;
  }

  [[nodiscard]] constexpr bool Contains(std::int64_t value) const {
    for (const Part& part : Parts()) {
      if (value >= part.Min && value <= part.Max) return true;
    }
    return false;
  }
  [[nodiscard]] constexpr std::span<const Part> Parts() const { return {parts_, count_}; }
  // Whether more than kMaxParts parts were asked for (the first kMaxParts are kept).
  [[nodiscard]] constexpr bool Overfull() const { return overfull_; }

 private:
  constexpr void Add(std::int64_t min, std::int64_t max) {
    if (count_ == kMaxParts) {
      overfull_ = true;
      return;
    }
    parts_[count_++] = {min, max};
  }

  Part parts_[kMaxParts]{};
  std::size_t count_ = 0;
  bool overfull_ = false;
};
