// Canonical integers: a stream's integer tokens rewritten a block of 64 bytes at a time as one
// canonical string, so that two streams' stretches of the same integers, however spelled, are
// passed by comparing two strings, with no position kept per token.
//
// The canonical string of tokens separated by blanks (tab, line feed, carriage return, space) is
// each token followed by one space: a '+' and the leading zeros of a token (those after its start
// or its sign that a digit follows) are dropped, the blanks before the first token and all of a
// run but its first are dropped, and that first blank is written as a space: "+0022\t-0 007\n"
// gives "22 -0 7 ". A token is well formed here when it is an optional sign and decimal digits
// with at most 18 digits after its leading zeros, and holds no whole block of 64 bytes (counted
// from the bytes' start), so it has at most 126 bytes (the check reads up to 255): such a token
// is an integer that ReadInteger64 reads, and two of them are equal exactly when their canonical
// spellings are the same, but for "-0" against "0" (equal, canonically not the same: left to the
// caller). The string of a stretch ends at the blank after its last token that is well formed,
// followed by a blank in the bytes, with none before it that is not; a token cut by the bytes'
// end, holding a byte 26 or any other byte, or longer, ends the stretch before it.
//
// The masks of a block are made by the scan variant in use (ActiveScanVariant): with AVX2 from
// two vectors, the kept bytes of 16 moved together by one shuffle from a table indexed by each
// byte of the keep mask; with SSE2 from four vectors, moved a byte at a time; a plain loop for
// the scalar variant and elsewhere (arm64 too). Every variant gives the same string.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/internal/token_walk.h"
#include "support/stream.h"

namespace canonical {

// The classes of a block's 64 bytes, bit i for byte i: blanks, digits, '-', '+', '0'.
struct Classes {
  std::uint64_t Blanks = 0;
  std::uint64_t Digits = 0;
  std::uint64_t Minus = 0;
  std::uint64_t Plus = 0;
  std::uint64_t Zeros = 0;
};

// What a block carries over into the next.
struct Carry {
  std::uint64_t Blank = 1;  // the byte before is a blank (the bytes' start is taken to follow one)
  std::uint64_t Sign = 0;   // the byte before is a sign that starts a token
  std::uint64_t Zero = 0;   // the byte before is a leading zero
  unsigned Digits = 0;      // kept digits in a row that end the bytes before
};

// A block judged: the bytes kept, the blanks kept (each a token's end), and the bytes that leave
// their token to the caller (none when 0).
struct Judged {
  std::uint64_t Keep = 0;
  std::uint64_t Separators = 0;
  std::uint64_t Faults = 0;
};

// Judges a block of classes; `nextDigit`: whether the byte after the block is a digit.
[[gnu::always_inline]] inline Judged Judge(const Classes& c, bool nextDigit, Carry& carry) {
  const std::uint64_t signs = c.Minus | c.Plus;
  const std::uint64_t afterBlank = (c.Blanks << 1) | carry.Blank;
  const std::uint64_t starts = ~c.Blanks & afterBlank;
  const std::uint64_t beforeDigit = (c.Digits >> 1) | (std::uint64_t{nextDigit} << 63);
  const std::uint64_t signStarts = signs & starts;
  // A run of zeros from a token's start or sign: adding its first bit clears it all.
  const std::uint64_t runStarts = c.Zeros & (starts | (signStarts << 1) | carry.Sign);
  std::uint64_t sum = 0;
  const bool over = __builtin_add_overflow(c.Zeros, runStarts, &sum);
  const bool carried = __builtin_add_overflow(sum, carry.Zero, &sum);
  const std::uint64_t leading = c.Zeros & ~sum;
  const std::uint64_t digits = c.Digits & ~(leading & beforeDigit);
  // Bits that start 19 kept digits in a row within the block (the run carried in apart), found
  // only where 8 are.
  std::uint64_t long19 = digits & (digits >> 1);
  long19 &= long19 >> 2;
  long19 &= long19 >> 4;
  if (long19 != 0) [[unlikely]] {
    long19 &= long19 >> 8;
    long19 &= long19 >> 2;
    long19 &= long19 >> 1;
  }
  const auto lead = static_cast<unsigned>(std::countr_one(digits));
  Judged j;
  j.Separators = c.Blanks & ~afterBlank;
  j.Keep = digits | c.Minus | j.Separators;
  j.Faults = ~(c.Blanks | c.Digits | signs) | (signs & ~(starts & beforeDigit)) | long19 |
             std::uint64_t{carry.Digits + lead > 18} | std::uint64_t{c.Blanks == 0};
  carry.Blank = c.Blanks >> 63;
  carry.Sign = signStarts >> 63;
  carry.Zero = std::uint64_t{over || carried};
  carry.Digits = static_cast<unsigned>(std::countl_one(digits));
  return j;
}

}  // namespace canonical

// The canonical string of one stream's bytes, made a few blocks at a time as the comparison
// needs it, with where each block's bytes went, so that a place in the string is found again in
// the bytes.
class CanonicalIntegers {
 public:
  static constexpr std::size_t kMostBytes = CheckStream::kBufferSize + 1;

  // REQUIRES: bytes.size() <= kMostBytes.
  explicit CanonicalIntegers(std::string_view bytes);
  CanonicalIntegers(const CanonicalIntegers&) = delete;
  CanonicalIntegers& operator=(const CanonicalIntegers&) = delete;

  // Makes the string of up to `blocks` more blocks of the bytes (none once Stopped).
  void Extend(std::size_t blocks);

  // The string made so far: it may end inside a token; once Stopped, it is all of the stretch's
  // string, up to the blank after its last token.
  [[nodiscard]] const unsigned char* Data() const { return out_; }
  [[nodiscard]] std::size_t Size() const { return size_; }
  [[nodiscard]] bool Stopped() const { return stopped_; }

  // For the space at `at` of the string: the place in the bytes of the blank it stands for, and
  // the tokens up to it (that one included).
  void Separator(std::size_t at, std::size_t& byte, std::int64_t& tokens) const;

  // ---- below: the details the variants' kernels fill, not for callers ----
  static constexpr std::size_t kBlocks = kMostBytes / kMaskedBlock + 2;
  const unsigned char* data_;
  std::size_t bytes_;
  std::size_t block_ = 0;  // the next block
  std::size_t written_ = 0;
  std::size_t size_ = 0;
  bool stopped_ = false;
  std::uint32_t separatorsBefore_ = 0;  // in the blocks before block_
  canonical::Carry carry_;
  std::uint64_t keep_[kBlocks];
  std::uint64_t separators_[kBlocks];
  std::uint32_t start_[kBlocks];         // where each block's kept bytes start in the string
  std::uint32_t tokensBefore_[kBlocks];  // the separators of the blocks before each
  unsigned char out_[kMostBytes + 2 * kMaskedBlock];
};

// A stream's bytes taken as their own canonical string, as a jury's answer is often written
// (single blanks, no '+' or leading zero): the bytes from the first that is not a blank, with
// every blank made a space. Where they are the same as another stream's canonical string up to a
// space, the tokens before it are that string's tokens, so well formed and equal to the other's.
class SpacedBytes {
 public:
  // REQUIRES: bytes.size() <= CanonicalIntegers::kMostBytes.
  explicit SpacedBytes(std::string_view bytes);
  SpacedBytes(const SpacedBytes&) = delete;
  SpacedBytes& operator=(const SpacedBytes&) = delete;

  // Takes up to `blocks` blocks of 64 more bytes (none once Stopped).
  void Extend(std::size_t blocks);

  [[nodiscard]] const unsigned char* Data() const { return out_; }
  [[nodiscard]] std::size_t Size() const { return size_; }
  [[nodiscard]] bool Stopped() const { return from_ + size_ == bytes_; }

  // For the space at `at` of the string: the place in the bytes of the blank it stands for.
  [[nodiscard]] std::size_t Byte(std::size_t at) const { return from_ + at; }

 private:
  const unsigned char* data_;
  std::size_t bytes_;
  std::size_t from_;  // the first byte that is not a blank
  std::size_t size_ = 0;
  unsigned char out_[CanonicalIntegers::kMostBytes + kMaskedBlock];
};

// Passes, in both streams, the pairs of integers whose canonical strings are the same, each
// stream's look-ahead becoming the blank after its last token passed; stops before the first
// pair that differs there or that the strings cannot decide, which the caller judges the plain
// way.
// REQUIRES: both streams stand between tokens (what each has taken last is a blank, or nothing).
WalkedPairs SkipCanonicalIntegers(CheckStream& first, CheckStream& second);
