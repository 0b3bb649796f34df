#include "support/real_syntax.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The exponent's value is counted up to this and no further: past it the value is too large or
// too small for a double whatever the digits (the token being shorter than 2^58 bytes), and its
// sum with the shift cannot overflow.
constexpr std::int64_t kExponentLimit = std::int64_t{1} << 59;

}  // namespace

std::optional<double> ParseReal(std::string_view token) {
  RealReader reader;
  reader.Take(token);
  return reader.Value();
}

void RealReader::TakeDigit(char digit, bool fraction) {
  // A digit after the point moves the kept ones one place down, unless it is cut off; a digit
  // before it cut off moves them one place up.
  const bool kept = kept_ < kKeptDigits;
  if (kept && (kept_ > 0 || digit != '0')) digits_[kept_++] = digit;  // leading zeros go
  if (fraction && kept) --shift_;
  if (!fraction && !kept) ++shift_;
  if (!kept && digit != '0') sticky_ = true;
}

void RealReader::Take(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size() && state_ != stNot; ++i) {
    const char c = bytes[i];
    const bool digit = IsDigit(c);
    const bool sign = c == '+' || c == '-';
    const bool e = c == 'e' || c == 'E';
    switch (state_) {
      case stStart:
        if (sign) {
          negative_ = c == '-';
          state_ = stSign;
          break;
        }
        [[fallthrough]];
      case stSign:
        state_ = digit ? stWhole : c == '.' ? stPoint : stNot;
        if (digit) TakeDigit(c, false);
        break;
      case stPoint:
        state_ = digit ? stFraction : stNot;
        if (digit) TakeDigit(c, true);
        break;
      case stWhole:
        if (digit) {
          TakeDigit(c, false);
        } else {
          state_ = c == '.' ? stFraction : e ? stE : stNot;
        }
        break;
      case stFraction:
        if (digit) {
          TakeDigit(c, true);
        } else {
          state_ = e ? stE : stNot;
        }
        break;
      case stE:
        if (sign) {
          negativeExponent_ = c == '-';
          state_ = stESign;
          break;
        }
        [[fallthrough]];
      case stESign:
      case stExponent:
        state_ = digit ? stExponent : stNot;
        if (digit) exponent_ = std::min(exponent_ * 10 + (c - '0'), kExponentLimit);
        break;
      case stNot:
        break;
    }
  }
}

std::optional<double> RealReader::Value() const {
  if (state_ != stWhole && state_ != stFraction && state_ != stExponent) return std::nullopt;
  if (kept_ == 0) return negative_ ? -0.0 : 0.0;  // zero, whatever the exponent
  // The kept digits, the sticky one, and the power of ten they stand for: a bounded text.
  char text[1 + kKeptDigits + 1 + 32];
  char* end = text;
  if (negative_) *end++ = '-';
  for (std::size_t i = 0; i < kept_; ++i) *end++ = digits_[i];
  std::int64_t power = shift_ + (negativeExponent_ ? -exponent_ : exponent_);
  // The power of ten of the first digit, 0 for a value in [1, 10).
  const std::int64_t lead = power + static_cast<std::int64_t>(kept_) - 1;
  if (sticky_) {
    *end++ = '1';
    --power;
  }
  // Far outside a double's range the answer is known; near it the conversion decides.
  if (lead > 400) return std::nullopt;
  if (lead < -400) return negative_ ? -0.0 : 0.0;
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, power).ptr;
  double value = 0;
  const std::from_chars_result r = std::from_chars(text, end, value);
  if (r.ec == std::errc()) return value;
  // Out of range is too large or too small: from 1 upwards too large, below 1 too small (no
  // double lies between the two failures, so the first digit's place is enough).
  if (lead >= 0) return std::nullopt;
  return negative_ ? -0.0 : 0.0;
}
