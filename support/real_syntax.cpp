#include "support/real_syntax.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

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

const char* RealReader::TakeDigits(const char* p, const char* end, bool fraction) {
  // Leading zeros go, counting only for their place after the point.
  const char* q = p;
  if (kept_ == 0) {
    while (q != end && *q == '0') ++q;
    if (fraction) shift_ -= q - p;
    p = q;
  }
  // The digits kept: each after the point moves them one place down.
  const char* const limit = q + std::min<std::size_t>(end - q, kKeptDigits - kept_);
  char* kept = digits_ + kept_;
  while (q != limit && IsDigit(*q)) *kept++ = *q++;
  kept_ = static_cast<std::size_t>(kept - digits_);
  if (fraction) shift_ -= q - p;
  p = q;
  // The digits cut off: each before the point moves the kept ones one place up.
  for (; q != end && IsDigit(*q); ++q) {
    if (*q != '0') sticky_ = true;
  }
  if (!fraction) shift_ += q - p;
  return q;
}

const char* RealReader::TakeExponent(const char* p, const char* end) {
  for (; p != end && IsDigit(*p); ++p) {
    exponent_ = std::min(exponent_ * 10 + (*p - '0'), kExponentLimit);
  }
  return p;
}

bool RealReader::Step(char c) {
  const bool digit = IsDigit(c);
  const bool sign = c == '+' || c == '-';
  const bool e = c == 'e' || c == 'E';
  switch (state_) {
    case stStart:
      if (sign) {
        negative_ = c == '-';
        state_ = stSign;
        return true;
      }
      [[fallthrough]];
    case stSign:
      if (c == '0' && syntax_ == rsValidator) {
        state_ = stZero;
        return true;
      }
      state_ = digit ? stWhole : c == '.' ? stPoint : stNot;
      return !digit;
    case stZero:
      if (c == 'x' || c == 'X') {
        hex_ = true;
        state_ = stHexStart;
        return true;
      }
      state_ = digit ? stWhole : c == '.' ? stFraction : e ? stE : stNot;
      return !digit;
    case stHexStart:
    case stHexPoint:
      if (IsHexDigit(c)) {
        state_ = state_ == stHexStart ? stHexWhole : stHexFraction;
        TakeHexDigit(c, state_ == stHexFraction);
      } else {
        state_ = state_ == stHexStart && c == '.' ? stHexPoint : stNot;
      }
      return true;
    case stHexWhole:
    case stHexFraction:
      if (IsHexDigit(c)) {
        TakeHexDigit(c, state_ == stHexFraction);
      } else {
        state_ = c == 'p' || c == 'P'               ? stE
                 : state_ == stHexWhole && c == '.' ? stHexFraction
                                                    : stNot;
      }
      return true;
    case stPoint: state_ = digit ? stFraction : stNot; return !digit;
    case stWhole: state_ = c == '.' ? stFraction : e ? stE : stNot; return true;
    case stFraction: state_ = e ? stE : stNot; return true;
    case stE:
      if (sign) {
        negativeExponent_ = c == '-';
        state_ = stESign;
        return true;
      }
      [[fallthrough]];
    case stESign: state_ = digit ? stExponent : stNot; return !digit;
    case stExponent:
    case stNot: state_ = stNot; return true;
  }
  return true;
}

void RealReader::TakeHexDigit(char c, bool fraction) {
  if (kept_ == 0 && c == '0') {
    if (fraction) shift_ -= 4;
  } else if (kept_ < kKeptHexDigits) {
    digits_[kept_++] = c;
    if (fraction) shift_ -= 4;
  } else {
    if (c != '0') sticky_ = true;
    if (!fraction) shift_ += 4;
  }
}

void RealReader::Take(std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p != end && state_ != stNot) {
    // A run of digits at once; the byte after it, or any other, one at a time.
    if (state_ == stWhole || state_ == stFraction) {
      p = TakeDigits(p, end, state_ == stFraction);
    } else if (state_ == stExponent) {
      p = TakeExponent(p, end);
    }
    if (p != end && Step(*p)) ++p;
  }
}

std::optional<double> RealReader::Value() const {
  const bool decimal = state_ == stWhole || state_ == stFraction || state_ == stExponent;
  const bool validator =
      state_ == stZero || state_ == stHexWhole || state_ == stHexFraction || ExponentCut();
  if (!decimal && !(validator && syntax_ == rsValidator)) return std::nullopt;
  if (kept_ == 0) return negative_ ? -0.0 : 0.0;  // zero, whatever the exponent
  const std::int64_t power = shift_ + (negativeExponent_ ? -exponent_ : exponent_);
  if (hex_) return ConvertedHex(power);
  // The usual short real: up to 15 digits and a power of ten up to 22 are exact doubles, so one
  // multiplication or division rounds as the decimal does.
  if (kept_ <= 15 && !sticky_ && power >= -22 && power <= 22) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::int64_t whole = 0;
    for (std::size_t i = 0; i < kept_; ++i) whole = whole * 10 + (digits_[i] - '0');
    const double value = power >= 0 ? static_cast<double>(whole) * kPowers[power]
                                    : static_cast<double>(whole) / kPowers[-power];
    return negative_ ? -value : value;
  }
  return Converted(power);
}

std::optional<double> RealReader::Converted(std::int64_t power) const {
  // The power of ten of the first digit, 0 for a value in [1, 10).
  const std::int64_t lead = power + static_cast<std::int64_t>(kept_) - 1;
  // Far outside a double's range the answer is known; near it the conversion decides.
  if (lead > 400) return std::nullopt;
  if (lead < -400) return negative_ ? -0.0 : 0.0;
  // The kept digits, the sticky one, and the power of ten they stand for: a bounded text.
  char text[1 + kKeptDigits + 1 + 32];
  char* end = text;
  if (negative_) *end++ = '-';
  for (std::size_t i = 0; i < kept_; ++i) *end++ = digits_[i];
  if (sticky_) {
    *end++ = '1';
    --power;
  }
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

std::optional<double> RealReader::ConvertedHex(std::int64_t power) const {
  // The power of two just above the first digit: the value lies in [2^(lead-4), 2^lead).
  const std::int64_t lead = power + 4 * static_cast<std::int64_t>(kept_);
  if (lead > 1100) return std::nullopt;
  if (lead < -1200) return negative_ ? -0.0 : 0.0;
  char text[1 + kKeptHexDigits + 1 + 32];
  char* end = text;
  if (negative_) *end++ = '-';
  for (std::size_t i = 0; i < kept_; ++i) *end++ = digits_[i];
  if (sticky_) {
    *end++ = '1';
    power -= 4;
  }
  *end++ = 'p';
  end = std::to_chars(end, text + sizeof text, power).ptr;
  double value = 0;
  const std::from_chars_result r = std::from_chars(text, end, value, std::chars_format::hex);
  if (r.ec == std::errc()) return value;
  if (lead > 0) return std::nullopt;
  return negative_ ? -0.0 : 0.0;
}
