// The real-number syntax of the checker's files, applied to a whole token or to one read a piece
// at a time; and the wider syntax of the problem-package format's default validator.
//
// The library's syntax (rsDecimal): an optional sign, then decimal digits with an optional point
// and fraction ("12", "12.", ".5", "12.5": at least one digit on either side of the point), then an
// optional exponent: "e" or "E", an optional sign and one or more digits. Nothing else: no
// hexadecimal form, no "inf" or "nan", no blank or other character anywhere in the token.
//
// The value is the double nearest to the exact decimal (ties to even), however many digits the
// token has and however long its exponent. A value too large for a double (beyond the largest
// finite one once rounded) is no real; a value too small becomes the nearest subnormal or zero,
// keeping its sign.
//
// The default validator's syntax (rsValidator) is what C's sscanf("%lf") reads whole with glibc,
// inf and nan left out: the decimal syntax; a hexadecimal real, an optional sign, "0x" or "0X",
// hexadecimal digits with an optional point and fraction (a digit on either side of the point),
// and an optional binary exponent, "p" or "P", an optional sign and decimal digits; and either
// of them with its exponent cut after the letter or the sign ("1e", "1.5e+", "0x1p-"), read as
// its mantissa. The same rounding and the same range as the decimal syntax. A NUL byte is a byte
// like any other, so a token with one is no real.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The value of `token`, or nothing when the token is not a real. Reads no file and ends nothing:
// the caller decides the verdict.
[[nodiscard]] std::optional<double> ParseReal(std::string_view token);

// Which tokens are reals.
enum RealSyntax : std::uint8_t {
  rsDecimal,    // the library's
  rsValidator,  // the problem-package default validator's
};

// A token read as a real piece by piece, in memory that does not grow with it: the pieces taken
// in order are the token, and Value is what ParseReal gives for the whole of it (in the syntax
// the reader was made for: the decimal one by default). Reads no file and ends nothing.
//
// Only the first kKeptDigits significant digits are kept; a non-zero digit after them is
// remembered as one more digit 1, which is enough for the rounding to come out as for the whole
// decimal. The token may be of any length below 2^58 bytes.
class RealReader {
 public:
  RealReader() = default;
  explicit RealReader(RealSyntax syntax) : syntax_(syntax) {}

  // Takes the next bytes of the token.
  void Take(std::string_view bytes);

  // Whether the bytes taken so far begin a real: false once no more bytes can make one.
  [[nodiscard]] bool Possible() const { return state_ != stNot; }

  // The value of the bytes taken so far as a whole token, or nothing when they are not a real.
  [[nodiscard]] std::optional<double> Value() const;

  // Whether the bytes taken so far end inside an exponent: after its letter or its sign. Such a
  // token is a real (its mantissa) only in the validator's syntax.
  [[nodiscard]] bool ExponentCut() const { return state_ == stE || state_ == stESign; }

  // Rounding turns only at the midpoints between neighbouring doubles, and each has at most 768
  // significant digits: an odd integer below 2^54 times 2^-k, k <= 1075, is written with the
  // digits of the integer times 5^k; from 1 up it is an integer below 2^1024. A decimal cut after
  // more digits than that lies on the same side of every midpoint as the whole one, once a
  // non-zero digit cut off counts as one more digit 1.
  static constexpr std::size_t kKeptDigits = 800;
  // A hexadecimal real's digits are its bits: 32 of them keep 125 bits or more, past the 54 that
  // rounding needs, and a non-zero digit cut off counts as one more digit 1.
  static constexpr std::size_t kKeptHexDigits = 32;

 private:
  // Where the reading is: what the last byte taken was part of.
  enum State : std::uint8_t {
    stStart,     // nothing taken
    stSign,      // the sign
    stPoint,     // a point with no digit before it
    stWhole,     // the digits before the point
    stFraction,  // the point after a digit, or the digits after the point
    stE,         // the exponent's letter
    stESign,     // the exponent's sign
    stExponent,  // the exponent's digits
    stNot,       // no real, whatever follows
    // The validator's syntax alone:
    stZero,         // a first digit 0, which may begin "0x"
    stHexStart,     // the "0x"
    stHexPoint,     // a point after "0x" with no digit before it
    stHexWhole,     // the hexadecimal digits before the point
    stHexFraction,  // the point after a digit, or the hexadecimal digits after it
  };

  // Take the run of digits (of the whole part or the fraction, or the exponent's) that starts at
  // `p`, up to `end`; return where it stops.
  const char* TakeDigits(const char* p, const char* end, bool fraction);
  const char* TakeExponent(const char* p, const char* end);
  // Moves the state on at a byte that ends or begins a run of digits; tells whether the byte is
  // taken (a digit that begins a run is left to the run).
  bool Step(char c);
  // Keeps a hexadecimal digit, before the point or after it.
  void TakeHexDigit(char c, bool fraction);
  // The value of the kept digits (and the sticky one) times ten to `power`, through the standard
  // conversion of a bounded text.
  std::optional<double> Converted(std::int64_t power) const;
  // The same for kept hexadecimal digits times two to `power`.
  std::optional<double> ConvertedHex(std::int64_t power) const;

  RealSyntax syntax_ = rsDecimal;
  State state_ = stStart;
  bool hex_ = false;  // a hexadecimal real: the digits are hexadecimal, the powers of two
  bool negative_ = false;
  bool negativeExponent_ = false;
  // A non-zero digit after the kept ones.
  bool sticky_ = false;
  std::size_t kept_ = 0;
  // The token's value is the kept digits as an integer times ten (two, for a hexadecimal real) to
  // shift_ plus the exponent.
  std::int64_t shift_ = 0;
  std::int64_t exponent_ = 0;  // its digits' value, saturated far beyond a double's range
  char digits_[kKeptDigits];   // the first kept_ of them
};
