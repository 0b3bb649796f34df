// StrictReader: a validator's reader of one file, byte by byte as the problem's input section
// says it is: every space, line end and end of the file is read explicitly, never skipped.
//
// A space is exactly one byte 32; a line end exactly one LF (a CR LF is an error of its own,
// "CR LF line end"); the end of the file comes exactly after the last line end. An integer is
// "0" or a non-zero digit and more digits, with a '-' before it unless it is 0: no '+', no
// leading zero, no "-0". A real is an integer part as an integer's, then optionally a point and
// one or more digits (as many as RealFormat allows), then, only where RealFormat allows it, an
// exponent; never "-0", "-0.0" and the like; a real token longer than 400 bytes beside its
// decimals is refused (no double needs more). A token is a run of bytes up to a space, a tab, a CR,
// a LF or the end of the file; a read that takes a token takes all of it.
//
// Every read takes the value's name and its range. A value that breaks the syntax or its range
// ends the process as the protocol's "invalid", with one line naming the file, the line and the
// column (from 1, in bytes), the value's name, what was expected and what was found (a token is
// shown in double quotes, cut after kShownBytes bytes, its bytes outside printable ASCII as
// \xNN). A read that fails is the validator's failure, not the file's. Memory is fixed: a
// buffer of kBufferSize bytes and room for a short line's values, and only what a read returns
// is kept (the token of ReadToken, the values of ReadIntegers).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/char_set.h"
#include "support/constraints.h"
#include "support/file_name.h"

// What the values of ReadIntegers must be besides their range.
enum SequenceOrder : std::uint8_t {
  soAny,            // nothing more
  soDistinct,       // no value twice
  soNonDecreasing,  // each at least the one before
  soIncreasing,     // each greater than the one before
  soPermutation,    // each of 1..n exactly once (n the count read)
};

// The written form a real must have: from MinDecimals to MaxDecimals digits after the point
// (none, and no point, is 0 digits), and an exponent ("e" or "E", an optional '-', digits) only
// when Exponent is true.
struct RealFormat {
  std::size_t MinDecimals = 0;
  std::size_t MaxDecimals = 100;
  bool Exponent = false;
};

class StrictReader {
 public:
  StrictReader() = default;
  StrictReader(const StrictReader&) = delete;
  StrictReader& operator=(const StrictReader&) = delete;

  // Reads the named file; one that cannot be opened is the validator's failure.
  void Open(const platform::FileName& name);
  // Reads `file`, already open (standard input), under the name `name` in messages, from its
  // first line; a file read before is let go, not closed.
  void Attach(platform::FileHandle file, std::string_view name);

  // Exactly one space.
  void ReadSpace() {
    if (pending_ == ' ') [[likely]] {
      pending_ = 0;
    } else if (pending_ == 0 && position_ < filled_ && buffer_[position_] == ' ') [[likely]] {
      ++position_;
    } else {
      Separator(' ');
    }
  }
  // Exactly one LF; the next line starts after it.
  void ReadLineEnd() {
    if (pending_ == '\n') [[likely]] {
      pending_ = 0;
    } else if (pending_ == 0 && position_ < filled_ && buffer_[position_] == '\n') [[likely]] {
      ++position_;
    } else {
      Separator('\n');
      return;
    }
    ++line_;
    lineStart_ = Offset();
  }
  // The end of the file: nothing left.
  void ReadEnd();
  // Whether nothing is left. Reads nothing past the next byte.
  [[nodiscard]] bool AtEnd() { return pending_ == 0 && position_ == filled_ && Empty(); }

  // An integer in [min, max] (both included).
  // REQUIRES: min <= max.
  std::int64_t ReadInteger(std::int64_t min, std::int64_t max, std::string_view name) {
    const std::size_t at = position_;
    std::size_t offset = at - maskBase_;
    if (offset > 64 - kMaskedToken) [[unlikely]] {
      offset = MaskBlock();
    }
    // The token's length from the mask: the next byte's place depends on nothing else.
    const auto length = static_cast<std::size_t>(std::countr_zero(nonDigits_ >> offset));
    const unsigned char* const t = buffer_ + at;
    if (pending_ == 0 && length - 1 < kMaskedToken - 1 && (t[length] == ' ' || t[length] == '\n') &&
        (length == 1 || *t != '0')) [[likely]] {
      std::uint64_t word;
      std::memcpy(&word, t, 8);
      const auto value = static_cast<std::int64_t>(EightDigits(word, length));
      if (value >= min && value <= max && !constraints::Enabled()) [[likely]] {
        // The separator after it is taken too, and only marked off by the ReadSpace or
        // ReadLineEnd that asks for it: the next read's place comes straight from this one's.
        pending_ = t[length];
        position_ = at + length + 1;
        return value;
      }
    }
    return Integer(min, max, name, 0, true);
  }
  // A real in [min, max], written as `format` says.
  // REQUIRES: min <= max.
  double ReadReal(double min, double max, std::string_view name, RealFormat format = {});
  // A token of minLength to maxLength bytes, each in `chars`. The view lives until the next read.
  // REQUIRES: minLength <= maxLength.
  std::string_view ReadToken(const CharSet& chars, std::size_t minLength, std::size_t maxLength,
                             std::string_view name);
  // A token equal to one of `words`; returns its index among them.
  std::size_t ReadWord(std::initializer_list<std::string_view> words, std::string_view name);

  // `count` integers in [min, max] separated by single spaces, then a line end (an empty line
  // for none), with `order` besides; value i (from 1) is named "<name>[i]" in messages.
  std::vector<std::int64_t> ReadIntegers(std::size_t count, std::int64_t min, std::int64_t max,
                                         std::string_view name, SequenceOrder order = soAny);
  // The same into `values`, whose contents it replaces: a vector kept for many lines keeps its
  // room, and a line then takes no allocation.
  void ReadIntegers(std::vector<std::int64_t>& values, std::size_t count, std::int64_t min,
                    std::int64_t max, std::string_view name, SequenceOrder order = soAny);
  // The same for reals written as `format` says.
  std::vector<double> ReadReals(std::size_t count, double min, double max, std::string_view name,
                                RealFormat format = {});

  // The name in messages, and the place of the next byte: its line and column, from 1.
  [[nodiscard]] std::string_view Name() const { return name_; }
  [[nodiscard]] std::int64_t Line() const { return line_; }
  [[nodiscard]] std::int64_t Column() const { return Offset() - lineStart_ + 1; }

  // Ends the process as invalid: "<file>:<line>:<column>: <message>" at the next byte.
  [[noreturn]] void Invalid(std::string_view message) const;

  static constexpr std::size_t kBufferSize = 128 * 1024;
  static constexpr std::size_t kShownBytes = 32;

 private:
  [[nodiscard]] std::int64_t Offset() const {
    return base_ + static_cast<std::int64_t>(position_) - (pending_ != 0);
  }
  // Gives back a separator taken ahead: every read but the fast paths starts with it.
  void Settle() {
    position_ -= pending_ != 0;
    pending_ = 0;
  }
  // The fast path of ReadInteger at buffer_[at]: a token of 1 to 8 digits, no leading zero, then a
  // space or a LF in the buffer, taken eight bytes at a time: its length (nothing is taken), or 0
  // for anything else.
  std::size_t ShortInteger(std::size_t at, std::int64_t& value) const {
    if (at + 16 > fastFilled_) return 0;
    std::uint64_t word;
    std::memcpy(&word, buffer_ + at, 8);
    // Each byte's digit value, and its top bit set where the byte is no digit (little-endian:
    // the first byte is the lowest).
    const std::uint64_t digits = word ^ 0x3030303030303030u;
    const std::uint64_t other =
        (((digits & 0x7f7f7f7f7f7f7f7fu) + 0x7676767676767676u) | digits) & 0x8080808080808080u;
    if (other == 0) return 0;
    const int length = std::countr_zero(other) >> 3;
    const unsigned char after = buffer_[at + static_cast<std::size_t>(length)];
    if (length == 0 || (after != ' ' && after != '\n') || (length > 1 && buffer_[at] == '0')) {
      return 0;
    }
    value = static_cast<std::int64_t>(EightDigits(word, static_cast<std::size_t>(length)));
    return static_cast<std::size_t>(length);
  }
  // The value of the first `length` (1 to 8) bytes of `word`, digits, the first byte the lowest:
  // the digits at the top, leading zeros below them; then pairs, fours and eights combined.
  static std::uint64_t EightDigits(std::uint64_t word, std::size_t length) {
    std::uint64_t v = (word ^ 0x3030303030303030u) << (8 * (8 - length));
    v = (v * 10) + (v >> 8);
    return (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
            (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
           32;
  }
  // Masks the 64 bytes from position_ into nonDigits_ and returns 0, the offset of position_ in
  // them; when fewer bytes are in the buffer, or the fast paths are off, masks every byte.
  std::size_t MaskBlock();
  // AtEnd once the buffer is used up.
  bool Empty();
  // ReadSpace and ReadLineEnd once the buffer does not show the byte at once.
  void Separator(unsigned char wanted);
  // Makes at least `count` bytes available after position_, unless the file ends first.
  void Fill(std::size_t count);
  [[nodiscard]] std::size_t Available() const { return filled_ - position_; }
  // What is at the next byte, for "found …": a space, a tab, CR LF line end, a token …
  [[nodiscard]] std::string Found();
  [[noreturn]] void Expected(std::string_view name, std::size_t index, std::string_view what,
                             std::string_view found, std::int64_t offset) const;
  std::int64_t Integer(std::int64_t min, std::int64_t max, std::string_view name, std::size_t index,
                       bool record);
  double Real(double min, double max, std::string_view name, std::size_t index,
              const RealFormat& format, bool record);
  // Takes the token at the next byte into token_, at most `most` bytes of it (more: false).
  bool Gather(std::size_t most);

  platform::FileHandle file_ = platform::kNoFile;
  std::string name_;
  std::string token_;
  std::int64_t base_ = 0;       // the file offset of buffer_[0]
  std::int64_t lineStart_ = 0;  // the file offset of the line's first byte
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  // Apart from lineStart_: the two written side by side are written as one wide store, which a
  // narrower read of the next line end then waits for.
  std::int64_t line_ = 1;
  std::size_t fastFilled_ = 0;  // filled_, or 0 while the fast paths are off
  // ReadInteger's mask: bit i for buffer_[maskBase_ + i] not a digit. An offset from maskBase_
  // past 64 - kMaskedToken masks again; kNoMask as maskBase_ makes every offset do so.
  static constexpr std::size_t kMaskedToken = 9;
  static constexpr std::size_t kNoMask = 2 * kBufferSize;
  std::size_t maskBase_ = kNoMask;
  // ' ' or '\n' when ReadInteger has taken that separator after its value (position_ is past
  // it), for the ReadSpace or ReadLineEnd that follows; 0 otherwise. Not a char: a store to one
  // might change any member, which would then be read again from memory.
  std::uint32_t pending_ = 0;
  std::uint64_t nonDigits_ = ~std::uint64_t{0};
  bool ended_ = true;  // the physical end has been read (or there is no file)
  unsigned char buffer_[kBufferSize];
  // The values of a line of at most kLineValues, and the room past them that the line's fast path
  // writes.
  static constexpr std::size_t kLineValues = 1024;
  std::int64_t lineValues_[kLineValues + 36];
};
