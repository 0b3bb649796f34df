/*
 * Reads a text file whose format must match exactly: the caller asks for each value, space and
 * line end in turn, and the first deviation ends the check with a message giving file, line and
 * column. The bytes pass through one buffer, in which position_ marks the next unread byte and
 * base_ the file offset of the buffer's start, so a byte's offset survives moves of the buffer.
 * The reads call Settle, then Fill to have enough bytes, and parse in place or gather a token into
 * token_. Accepted values go to constraints with their bounds when recording is enabled. Content
 * errors end through validation::EndInvalid, file errors through EndFailure.
 */
#include "support/strict_reader.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "support/constraints.h"
#include "support/format.h"
#include "support/internal/integer_line.h"
#include "support/platform/file.h"
#include "support/protocols/validation.h"
#include "support/real_syntax.h"

namespace {

// These four bytes alone end a token. Any other control byte stays part of it and so shows up as
// \xNN in the message.
constexpr bool IsSeparator(unsigned char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
// The cast back to unsigned char wraps bytes below '0' to large values, so one comparison tests
// both ends: '/' gives 255 and ':' gives 10, and both fail.
constexpr bool IsPlainDigit(unsigned char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Enough for "-9223372036854775808" and the byte after it, so that an integer is read from the
// buffer without a test for its end at each byte.
constexpr std::size_t kIntegerWindow = 24;
// The longest real token read: digits enough for every double's integer part, and the fraction.
constexpr std::size_t kRealWhole = 400;

// `bytes` in double quotes, cut after kShownBytes bytes ("..." after the quotes then), each byte
// outside printable ASCII, the quote and the backslash as \xNN.
std::string QuotedBytes(std::string_view bytes, bool cut = false) {
  std::string shown = "\"";
  const std::size_t n = std::min(bytes.size(), StrictReader::kShownBytes);
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 15];
    }
  }
  shown += '"';
  if (cut || bytes.size() > n) shown += "...";
  return shown;
}

// Inside the member functions this has to be called as ::Integer, since StrictReader::Integer
// hides the name there.
std::string Integer(std::int64_t value) { return std::string(IntegerText(value).View()); }
std::string RealShown(double value) { return std::string(RealText(value).View()); }

template <typename T>
std::string Range(T min, T max) {
  std::string range(1, '[');
  if constexpr (std::is_same_v<T, double>) {
    range.append(RealShown(min)).append(", ").append(RealShown(max));
  } else {
    range.append(Integer(min)).append(", ").append(Integer(max));
  }
  return range.append("]");
}

// "3 digits", "1 digit", "1 to 6 digits": `noun` is the plural, ending in "s".
std::string Count(std::size_t least, std::size_t most, std::string_view noun) {
  if (least == most) {
    if (least == 1) noun.remove_suffix(1);
    return Integer(static_cast<std::int64_t>(least)) + " " + std::string(noun);
  }
  return Integer(static_cast<std::int64_t>(least)) + " to " +
         Integer(static_cast<std::int64_t>(most)) + " " + std::string(noun);
}

// The members of `chars` as runs: "[0-9A-Za-z_]", cut after 64 bytes.
std::string Members(const CharSet& chars) {
  std::string shown = "[";
  auto one = [&](int c) {
    // The space, the backslash, ']' and '-' are escaped too, so a bare '-' in the result can only
    // mean a run.
    if (c > 0x20 && c < 0x7f && c != '\\' && c != ']' && c != '-') {
      shown += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 15];
    }
  };
  for (int c = 0; c < 256;) {
    if (!chars.Contains(static_cast<unsigned char>(c))) {
      ++c;
      continue;
    }
    int last = c;
    while (last + 1 < 256 && chars.Contains(static_cast<unsigned char>(last + 1))) ++last;
    one(c);
    // A dash needs a run of at least three: a, b, c gives "a-c", while a, b gives "ab" and a alone
    // "a".
    if (last >= c + 2) shown += '-';
    if (last >= c + 1) one(last);
    c = last + 1;
    if (shown.size() > 64) return shown + "...]";
  }
  return shown + "]";
}

std::string RealWhat(double min, double max, const RealFormat& format) {
  std::string what = "a real in " + Range(min, max);
  // The digits are mentioned only when the format is narrower than the default one. Limits of 1
  // and 6 add " with 1 to 6 digits after the point".
  if (format.MinDecimals > 0 || format.MaxDecimals < RealFormat().MaxDecimals) {
    what += " with " + Count(format.MinDecimals, format.MaxDecimals, "digits") + " after the point";
  }
  if (format.Exponent) what += ", an exponent allowed";
  return what;
}

}  // namespace

void StrictReader::Open(const platform::FileName& name) {
  const platform::FileHandle file = platform::OpenForReading(name.path);
  if (file == platform::kNoFile) validation::EndFailure("cannot open " + std::string(name.shown));
  Attach(file, name.shown);
}

void StrictReader::Attach(platform::FileHandle file, std::string_view name) {
  file_ = file;
  name_ = name;
  base_ = 0;
  line_ = 1;
  lineStart_ = 0;
  position_ = 0;
  filled_ = 0;
  fastFilled_ = 0;
  maskBase_ = kNoMask;
  pending_ = 0;
  ended_ = file == platform::kNoFile;
}

// Computes the non-digit mask for the block at position_. It takes 72 bytes below fastFilled_, 64
// for the mask and 8 for the load. With fewer, every bit is set, so no byte counts as a digit.
std::size_t StrictReader::MaskBlock() {
  maskBase_ = position_;
  // Eight bytes are loaded at the token's start, which may be the mask's last byte.
  nonDigits_ = position_ + 64 + 8 <= fastFilled_ ? strict::NonDigits(buffer_ + position_)
                                                 : ~std::uint64_t{0};
  return 0;
}

// Makes at least `count` bytes available from position_, or fewer only when the file has ended, so
// callers must still test Available(). `count` must not exceed kBufferSize. The call may move the
// buffer's bytes: pointers into the buffer and saved indexes are stale after it, while file
// offsets remain valid.
void StrictReader::Fill(std::size_t count) {
  if (Available() >= count || ended_) return;
  if (position_ + count > kBufferSize) {
    // The mask refers to a buffer index, and the move puts other bytes there.
    maskBase_ = kNoMask;
    std::memmove(buffer_, buffer_ + position_, Available());
    // base_ grows by what position_ loses, so the offset stays the same: base_ 1000 with position_
    // 300 becomes 1300 with 0. This must come before position_ is cleared.
    base_ += static_cast<std::int64_t>(position_);
    filled_ -= position_;
    position_ = 0;
  }
  while (Available() < count && !ended_) {
    // A read may return fewer bytes than asked for, hence the loop. Zero means the end of the
    // file, a negative result a failure of the read and not of the content.
    const std::ptrdiff_t got = platform::ReadSome(file_, buffer_ + filled_, kBufferSize - filled_);
    if (got < 0) validation::EndFailure("cannot read " + name_);
    if (got == 0) {
      ended_ = true;
    } else {
      filled_ += static_cast<std::size_t>(got);
    }
  }
  // A limit of zero makes each test against fastFilled_ fail, which turns the mask off without a
  // separate flag.
  fastFilled_ = strict::FastPaths() ? filled_ : 0;
}

// Describes what stands at position_ without consuming it. It looks one byte beyond kShownBytes,
// so that QuotedBytes can tell a longer token and add "...". Its Fill may move the buffer.
std::string StrictReader::Found() {
  Fill(kShownBytes + 1);
  if (Available() == 0) return "the end of the file";
  const unsigned char* p = buffer_ + position_;
  switch (*p) {
    case ' ': return "a space";
    case '\t': return "a tab";
    case '\n': return "a line end";
    case '\r': return Available() > 1 && p[1] == '\n' ? "CR LF line end" : "a CR";
    default: break;
  }
  std::size_t n = 0;
  while (n < Available() && n <= kShownBytes && !IsSeparator(p[n])) ++n;
  return QuotedBytes({reinterpret_cast<const char*>(p), n});
}

// Reports at the current position, that is, at the next unread byte and not at the start of the
// value read last.
void StrictReader::Invalid(std::string_view message) const {
  validation::EndInvalid(name_ + ":" + ::Integer(line_) + ":" + ::Integer(Column()) + ": " +
                         std::string(message));
}

// The offset is a parameter because a gathered token has already moved position_ past its start.
// The column counts from 1: with lineStart_ 20, offset 24 is column 5. Index 0 means a single
// value; a positive one is shown as "a[3]". Callers rely on this not returning: Integer ends with
// such a call and no value.
void StrictReader::Expected(std::string_view name, std::size_t index, std::string_view what,
                            std::string_view found, std::int64_t offset) const {
  std::string message =
      name_ + ":" + ::Integer(line_) + ":" + ::Integer(offset - lineStart_ + 1) + ": ";
  if (!name.empty()) {
    message += name;
    if (index > 0) message += "[" + ::Integer(static_cast<std::int64_t>(index)) + "]";
    message += ": ";
  }
  message += "expected ";
  message += what;
  message += ", found ";
  message += found;
  validation::EndInvalid(message);
}

// Hands over to ReadSpace or ReadLineEnd only once the wanted byte is known to be at position_, so
// the two cannot call each other endlessly. Anything else there, the end of the file included, is
// reported.
void StrictReader::Separator(unsigned char wanted) {
  Settle();
  Fill(1);
  if (Available() > 0 && buffer_[position_] == wanted) {
    // The buffer has just been filled: the inline fast path takes it now.
    if (wanted == ' ') {
      ReadSpace();
    } else {
      ReadLineEnd();
    }
    return;
  }
  Expected({}, 0, wanted == ' ' ? "a space" : "a line end", Found(), Offset());
}

// Even a single blank or an empty line left over is an error here. Empty makes the same test but
// returns the answer.
void StrictReader::ReadEnd() {
  Settle();
  Fill(1);
  if (Available() > 0) Expected({}, 0, "the end of the file", Found(), Offset());
}

bool StrictReader::Empty() {
  Settle();
  Fill(1);
  return Available() == 0;
}

// Accepts an optional minus and digits without a leading zero, followed by a separator or the end
// of the file. position_ moves only on success, so on failure Found and Offset still refer to the
// token's start. ReadIntegers passes `record` as false, since it records a whole line at once.
std::int64_t StrictReader::Integer(std::int64_t min, std::int64_t max, std::string_view name,
                                   std::size_t index, bool record) {
  Settle();
  if (Available() < kIntegerWindow) Fill(kIntegerWindow);
  const unsigned char* const start = buffer_ + position_;
  const unsigned char* const end = buffer_ + filled_;
  const unsigned char* p = start;
  const bool negative = p < end && *p == '-';
  p += negative;
  const unsigned char* const digits = p;
  std::uint64_t magnitude = 0;
  while (p < end && IsPlainDigit(*p)) {
    magnitude = magnitude * 10 + (*p - '0');
    ++p;
  }
  const auto count = static_cast<std::size_t>(p - digits);
  // The token goes on past the window only when it is too long for any integer.
  const bool whole = p < end ? IsSeparator(*p) : ended_;
  // The magnitude may reach 2^63 for a negative number and 2^63 - 1 for a positive one. A longer
  // run of digits may wrap `magnitude`, but the bound of 19 digits rejects it: 9999999999999999999
  // still fits in 64 unsigned bits.
  const std::uint64_t limit = std::uint64_t{1} << 63;
  if (count > 0 && whole && count <= 19 && (count == 1 || *digits != '0') &&
      magnitude <= limit - !negative && !(negative && magnitude == 0)) {
    // Negating in unsigned arithmetic lets a magnitude of 2^63 become the least 64-bit value
    // without signed overflow.
    const std::int64_t value =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    if (value >= min && value <= max) {
      position_ = static_cast<std::size_t>(p - buffer_);
      if (record && constraints::Enabled()) {
        constraints::RecordInteger(name, min, max, value, value);
      }
      return value;
    }
  }
  // The reason first: Found may move the buffer's bytes, and with them what `start` points to.
  std::string_view reason;
  // "007" is explained as a leading zero and "-0" as minus zero. A well-formed number outside the
  // bounds gets no reason, as the expected range already tells it.
  if (count > 0 && whole) {
    if (count > 1 && *digits == '0') {
      reason = " (a leading zero)";
    } else if (negative && magnitude == 0 && count == 1) {
      reason = " (minus zero)";
    }
  } else if (start < end && *start == '+') {
    reason = " (a plus sign)";
  }
  const std::string found = Found() + std::string(reason);
  Expected(name, index, "an integer in " + Range(min, max), found, Offset());
}

// Consumes the bytes up to a separator or the end of the file into token_, piece by piece, so a
// token may be longer than the buffer. A caller that reports errors must therefore save Offset()
// first. False means more than `most` bytes; token_ then holds exactly `most` + 1 of them, and the
// last piece stays unconsumed.
bool StrictReader::Gather(std::size_t most) {
  token_.clear();
  for (;;) {
    Fill(1);
    if (Available() == 0) return true;
    const unsigned char* p = buffer_ + position_;
    std::size_t n = 0;
    while (n < Available() && !IsSeparator(p[n])) ++n;
    if (token_.size() + n > most) {
      // With `most` 5, 3 bytes gathered and 4 more at hand, 3 are added, making 6.
      token_.append(reinterpret_cast<const char*>(p), most + 1 - token_.size());
      return false;
    }
    token_.append(reinterpret_cast<const char*>(p), n);
    position_ += n;
    // Stopping short of the available bytes means a separator was met. Otherwise the buffer is
    // used up and the token may go on in the next fetch.
    if (n < Available()) return true;
  }
}

// Checks the spelling by hand before ParseReal, then the minus zero, the number of decimals and
// the range, so the message names the first rule broken. Settle is left to the callers.
double StrictReader::Real(double min, double max, std::string_view name, std::size_t index,
                          const RealFormat& format, bool record) {
  const std::string what = RealWhat(min, max, format);
  const std::int64_t start = Offset();
  Fill(1);
  if (Available() == 0 || IsSeparator(buffer_[position_])) {
    Expected(name, index, what, Found(), start);
  }
  // Capping MaxDecimals keeps the sum from overflowing and limits how much of an endless token is
  // held in memory.
  if (!Gather(kRealWhole + std::min<std::size_t>(format.MaxDecimals, 1 << 20))) {
    Expected(name, index, what, QuotedBytes(token_, true), start);
  }
  const std::string_view t = token_;
  std::size_t i = t[0] == '-';
  const bool negative = i == 1;
  // Stays true while all digits before the exponent are zeros, so "-0.00" and "-0e5" are both
  // refused as minus zero.
  bool zero = true;
  std::string_view reason;
  std::size_t decimals = 0;
  bool syntax = i < t.size() && IsPlainDigit(t[i]);
  if (syntax && t[i] == '0' && i + 1 < t.size() && IsPlainDigit(t[i + 1]))
    reason = " (a leading zero)";
  for (; i < t.size() && IsPlainDigit(t[i]); ++i) zero = zero && t[i] == '0';
  if (syntax && i < t.size() && t[i] == '.') {
    const std::size_t point = ++i;
    for (; i < t.size() && IsPlainDigit(t[i]); ++i) zero = zero && t[i] == '0';
    decimals = i - point;
    // A point needs a digit after it: "5." is refused, and ".5" has already failed for want of a
    // digit before it.
    syntax = decimals > 0;
  }
  if (syntax && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    if (!format.Exponent) {
      syntax = false;
      reason = " (an exponent)";
    } else {
      // Skips the letter and a minus if there is one. A plus is not skipped, so "1e+5" fails for
      // having no digit where one is due.
      i += 1 + (i + 1 < t.size() && t[i + 1] == '-');
      const std::size_t first = i;
      while (i < t.size() && IsPlainDigit(t[i])) ++i;
      syntax = i > first;
    }
  }
  syntax = syntax && i == t.size() && reason.empty();
  if (!syntax) {
    if (reason.empty() && !t.empty() && t[0] == '+') reason = " (a plus sign)";
    Expected(name, index, what, QuotedBytes(t) + std::string(reason), start);
  }
  if (negative && zero) Expected(name, index, what, QuotedBytes(t) + " (minus zero)", start);
  if (decimals < format.MinDecimals || decimals > format.MaxDecimals) {
    Expected(name, index, what,
             QuotedBytes(t) + " (" + Count(decimals, decimals, "digits") + " after the point)",
             start);
  }
  const std::optional<double> value = ParseReal(t);
  if (!value || *value < min || *value > max) Expected(name, index, what, QuotedBytes(t), start);
  if (record && constraints::Enabled()) constraints::RecordReal(name, min, max, *value, *value);
  return *value;
}

double StrictReader::ReadReal(double min, double max, std::string_view name, RealFormat format) {
  Settle();
  return Real(min, max, name, 0, format, true);
}

// The view returned points into token_ and holds only until the next read that gathers a token. A
// separator ends the token even if `chars` contains it. Excess length is reported first, then a
// foreign byte, then a token too short.
std::string_view StrictReader::ReadToken(const CharSet& chars, std::size_t minLength,
                                         std::size_t maxLength, std::string_view name) {
  Settle();
  const std::string what =
      "a token of " + Count(minLength, maxLength, "characters") + " from " + Members(chars);
  const std::int64_t start = Offset();
  Fill(1);
  if (Available() == 0 || IsSeparator(buffer_[position_])) {
    if (minLength > 0) Expected(name, 0, what, Found(), start);
    // With minLength 0 a separator or the end of the file stands for an empty token. Gather is not
    // called then, so the previous token has to be cleared here.
    token_.clear();
  } else if (!Gather(maxLength)) {
    Expected(name, 0, what, QuotedBytes(token_, true), start);
  }
  for (const char c : token_) {
    if (!chars.Contains(static_cast<unsigned char>(c))) {
      Expected(name, 0, what,
               QuotedBytes(token_) + " (" + QuotedBytes({&c, 1}) + " is not in the set)", start);
    }
  }
  if (token_.size() < minLength) {
    Expected(name, 0, what,
             QuotedBytes(token_) + " (" + Count(token_.size(), token_.size(), "characters") + ")",
             start);
  }
  if (constraints::Enabled()) {
    const auto length = static_cast<std::int64_t>(token_.size());
    // What is recorded for a token is its length, under the name with " length" added.
    constraints::RecordInteger(std::string(name) + " length", static_cast<std::int64_t>(minLength),
                               static_cast<std::int64_t>(maxLength), length, length);
  }
  return token_;
}

// Returns the index, from 0, of the first word equal to the token, case included. Gathering stops
// one byte past the longest word, as a longer token can match none.
std::size_t StrictReader::ReadWord(std::initializer_list<std::string_view> words,
                                   std::string_view name) {
  Settle();
  std::string what = "one of";
  std::size_t longest = 0;
  for (const std::string_view word : words) {
    // "one of" has 6 characters, so only the first word is preceded by a space and the others by a
    // comma.
    what += (what.size() == 6 ? " " : ", ") + QuotedBytes(word);
    longest = std::max(longest, word.size());
  }
  const std::int64_t start = Offset();
  Fill(1);
  if (Available() == 0 || IsSeparator(buffer_[position_])) Expected(name, 0, what, Found(), start);
  const bool whole = Gather(longest);
  std::size_t index = 0;
  for (const std::string_view word : words) {
    if (whole && token_ == word) return index;
    ++index;
  }
  Expected(name, 0, what, QuotedBytes(token_, !whole), start);
}

std::vector<std::int64_t> StrictReader::ReadIntegers(std::size_t count, std::int64_t min,
                                                     std::int64_t max, std::string_view name,
                                                     SequenceOrder order) {
  std::vector<std::int64_t> values;
  ReadIntegers(values, count, min, max, name, order);
  return values;
}

// Reads a whole line: `count` values with one space between them, then the line end. It first
// tries to take the line in one step; if that fails for whatever reason, nothing has been consumed
// and the loop reads the same bytes again, finding the exact place and message. A count of 0
// requires an empty line.
void StrictReader::ReadIntegers(std::vector<std::int64_t>& values, std::size_t count,
                                std::int64_t min, std::int64_t max, std::string_view name,
                                SequenceOrder order) {
  Settle();
  values.clear();
  std::int64_t low = min;
  std::int64_t high = max;
  // With count 5 and bounds [0, 10] the range becomes [1, 5]; five distinct values in it are a
  // permutation.
  if (order == soPermutation) {
    low = std::max<std::int64_t>(min, 1);
    high = std::min<std::int64_t>(max, static_cast<std::int64_t>(count));
  }
  // Records the caller's bounds, not the narrowed ones. An empty vector has no least element to
  // dereference, hence the early return.
  auto record = [&] {
    if (values.empty() || !constraints::Enabled()) return;
    const auto [least, greatest] = std::minmax_element(values.begin(), values.end());
    constraints::RecordInteger(name, min, max, *least, *greatest);
  };
  // A line that can lie whole in the buffer, at once; the orders that look back one value only.
  if (count > 0 && count <= kBufferSize / 2 && order != soDistinct && order != soPermutation &&
      strict::FastPaths()) {
    // A short line's values are written here first, then copied once into `values`.
    static_assert(sizeof(lineValues_) == (kLineValues + strict::kLineRoom) * sizeof(std::int64_t));
    std::int64_t* out = lineValues_;
    if (count > kLineValues) {
      // The kLineRoom slots beyond `count` are room for the line reader, as in lineValues_; they
      // are cut off again once the line is accepted.
      values.resize(count + strict::kLineRoom);
      out = values.data();
    }
    strict::LineTake line =
        strict::TakeIntegerLine(buffer_ + position_, Available(), count, low, high, out);
    if (line.More && !ended_) {
      // The blocks a line of `count` short integers takes, and the eight bytes loaded after.
      Fill(std::min(count * 10 + 72, kBufferSize / 2));
      // The address is computed anew, since Fill may have moved the bytes.
      line = strict::TakeIntegerLine(buffer_ + position_, Available(), count, low, high, out);
    }
    bool fast = line.Bytes > 0;
    // A broken order also gives up the fast result, leaving it to the loop below to name the two
    // values.
    for (std::size_t i = 1; fast && order != soAny && i < count; ++i) {
      fast = order == soNonDecreasing ? out[i] >= out[i - 1] : out[i] > out[i - 1];
    }
    if (fast) {
      if (out == lineValues_) {
        values.assign(out, out + count);
      } else {
        values.resize(count);
      }
      // The bytes taken include the line end, so the next line starts at the new offset; position_
      // must move before lineStart_ is set.
      position_ += line.Bytes;
      ++line_;
      lineStart_ = Offset();
      record();
      return;
    }
    // Drops what the attempt may have left in the vector, as the loop appends from empty.
    values.clear();
  }
  // Memory grows with the values read, not with the count a file claims.
  values.reserve(std::min<std::size_t>(count, 1 << 16));
  // Where each value was first read (from 1), for soDistinct and soPermutation.
  std::unordered_map<std::int64_t, std::size_t> first;
  // The next byte, kept here rather than in position_ while the fast paths take the values; put
  // back before every slow path and taken again after it.
  std::size_t at = position_;
  for (std::size_t i = 1; i <= count; ++i) {
    if (i > 1) {
      if (at < filled_ && buffer_[at] == ' ') {
        ++at;
      } else {
        position_ = at;
        ReadSpace();
        at = position_;
      }
    }
    // Taken before the value is read, so an order error points at the value's first byte although
    // `at` has moved on.
    const std::int64_t offset = base_ + static_cast<std::int64_t>(at);
    std::int64_t v;
    const std::size_t length = ShortInteger(at, v);
    if (length > 0 && v >= low && v <= high) {
      at += length;
    } else {
      position_ = at;
      // Reached for a length of 0 or a value out of bounds. Integer reads the token again from
      // position_ and either returns it or reports it.
      v = Integer(low, high, name, i, false);
      at = position_;
    }
    // `j` counts from 1 like the names in messages, hence values[j - 1]. A 5 after a[2] = 7 gives:
    // expected a value at least a[2] = 7, found "5".
    auto earlier = [&](std::size_t j, std::string_view relation) {
      Expected(name, i,
               std::string(relation) + std::string(name) + "[" +
                   ::Integer(static_cast<std::int64_t>(j)) + "] = " + ::Integer(values[j - 1]),
               QuotedBytes(::Integer(v)), offset);
    };
    switch (order) {
      case soAny: break;
      case soNonDecreasing:
        if (i > 1 && v < values.back()) earlier(i - 1, "a value at least ");
        break;
      case soIncreasing:
        if (i > 1 && v <= values.back()) earlier(i - 1, "a value greater than ");
        break;
      case soDistinct:
      case soPermutation: {
        // try_emplace leaves an existing entry alone, so a repeated value is reported with the
        // index where it first stood.
        const auto [where, inserted] = first.try_emplace(v, i);
        if (!inserted) earlier(where->second, "a value other than ");
        break;
      }
    }
    values.push_back(v);
  }
  position_ = at;
  ReadLineEnd();
  record();
}

// Each value is read with `record` false, and the least and greatest are recorded once after the
// line end. The reservation is capped, so a huge count costs no memory before its values are read.
std::vector<double> StrictReader::ReadReals(std::size_t count, double min, double max,
                                            std::string_view name, RealFormat format) {
  Settle();
  std::vector<double> values;
  values.reserve(std::min<std::size_t>(count, 1 << 16));
  for (std::size_t i = 1; i <= count; ++i) {
    if (i > 1) ReadSpace();
    values.push_back(Real(min, max, name, i, format, false));
  }
  ReadLineEnd();
  if (count > 0 && constraints::Enabled()) {
    const auto [least, greatest] = std::minmax_element(values.begin(), values.end());
    constraints::RecordReal(name, min, max, *least, *greatest);
  }
  return values;
}
