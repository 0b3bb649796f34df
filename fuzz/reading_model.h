// A plain model of the check stream, tokens, numbers and lines for the fuzzers: the whole file in
// memory, an index into it, and the rules written out one by one. It predicts every value and
// every error (message and code as handed to StreamError) of the stream operations, so the real
// stream, whatever its scan and buffering, can be compared with it call by call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/integer_oracle.h"
#include "support/cp866.h"

inline std::string Cut255(std::string text) {
  if (text.size() > 255) text.resize(255);
  return text;
}

struct StreamFailure {
  std::string Message;  // as handed to StreamError
  int Code;
  friend bool operator==(const StreamFailure&, const StreamFailure&) = default;
};

template <class T>
using Outcome = std::variant<T, StreamFailure>;

class ReadingModel {
 public:
  // A missing file reads as empty. A byte 26 ends the file, unless `endsAt26` is false (every
  // protocol but the original).
  explicit ReadingModel(std::string_view file, bool endsAt26 = true)
      : bytes_(endsAt26 ? file.substr(0, file.find('\x1a')) : file) {}

  bool AtEnd() const { return position_ == bytes_.size(); }
  // The offset of the look-ahead: the bytes taken so far.
  std::size_t Position() const { return position_; }
  unsigned char Current() const {
    return AtEnd() ? 26 : static_cast<unsigned char>(bytes_[position_]);
  }

  Outcome<unsigned char> CurrentChar() const {
    if (AtEnd()) return PastEnd();
    return Current();
  }

  Outcome<unsigned char> NextChar() {
    if (AtEnd()) return PastEnd();
    return static_cast<unsigned char>(bytes_[position_++]);
  }

  void SkipChars(std::string_view set) {
    while (!AtEnd() && In(set, bytes_[position_])) ++position_;
  }

  bool SeekEnd() {
    SkipChars(kBlanks);
    return AtEnd();
  }

  Outcome<std::string> ReadToken(std::string_view before, std::string_view after) {
    SkipChars(before);
    std::string token;
    while (!AtEnd() && !In(after, bytes_[position_])) {
      if (token.size() == 255) {
        return StreamFailure{std::string("Слишком длинная строка во входном файле"_cp866), 2};
      }
      token += bytes_[position_++];
    }
    return token;
  }

  Outcome<std::int32_t> ReadInteger() {
    SkipChars(kBlanks);
    if (AtEnd()) {
      return StreamFailure{std::string("Неожиданный конец файла, ожидалось целое число"_cp866), 2};
    }
    Outcome<std::string> token = ReadToken("", kBlanks);
    if (auto* failure = std::get_if<StreamFailure>(&token)) return *failure;
    const std::string& text = std::get<std::string>(token);
    const std::optional<std::int32_t> value = OracleInteger(text);
    if (!value) {
      return StreamFailure{Cut255(std::string("Вместо \""_cp866) + text +
                                  std::string("\" ожидалось целое число"_cp866)),
                           2};
    }
    return *value;
  }

  Outcome<std::int64_t> ReadInteger64() {
    Outcome<std::string> token =
        NumberToken("Неожиданный конец файла, ожидалось целое число"_cp866);
    if (auto* failure = std::get_if<StreamFailure>(&token)) return *failure;
    const std::string& text = std::get<std::string>(token);
    const std::optional<std::int64_t> value = OracleInteger64(text);
    if (!value) {
      return StreamFailure{Cut255(std::string("Вместо \""_cp866) + text +
                                  std::string("\" ожидалось целое число"_cp866)),
                           2};
    }
    return *value;
  }

  // ReadInteger with the range [min, max] and the name "v", which its messages of an end or a
  // token that is no integer give last.
  Outcome<std::int32_t> ReadIntegerInRange(std::int32_t min, std::int32_t max) {
    return InRange(Named(ReadInteger()), min, max);
  }

  // ReadInteger64 with the range [min, max] and the name "v", as ReadIntegerInRange.
  Outcome<std::int64_t> ReadInteger64InRange(std::int64_t min, std::int64_t max) {
    return InRange(Named(ReadInteger64()), min, max);
  }

  // The token a real is read from; whether it is a real the caller asks the real oracle.
  Outcome<std::string> RealToken() {
    return NumberToken("Неожиданный конец файла, ожидалось вещественное число"_cp866);
  }
  static StreamFailure NotReal(const std::string& token) {
    return StreamFailure{Cut255(std::string("Вместо \""_cp866) + token +
                                std::string("\" ожидалось вещественное число"_cp866)),
                         2};
  }

  // A line ends at a line feed or at a carriage return right before one, and at the end.
  bool AtLineEnd() const {
    if (AtEnd() || bytes_[position_] == '\n') return true;
    return bytes_[position_] == '\r' && position_ + 1 < bytes_.size() &&
           bytes_[position_ + 1] == '\n';
  }

  bool SeekLineEnd() {
    SkipChars(" \t");
    return AtLineEnd();
  }

  Outcome<std::string> ReadLine() {
    if (AtEnd()) {
      return StreamFailure{std::string("Неожиданный конец файла, ожидалась строка"_cp866), 2};
    }
    std::string line;
    while (!AtLineEnd()) {
      if (line.size() == 255) {
        return StreamFailure{std::string("Слишком длинная строка во входном файле"_cp866), 2};
      }
      line += bytes_[position_++];
    }
    if (!AtEnd()) position_ += bytes_[position_] == '\r' ? 2 : 1;
    return line;
  }

  // ReadLineUpTo(max, "s"): a line of at most `max` bytes, without the 255-byte bound.
  Outcome<std::string> ReadLineUpTo(std::size_t max) {
    if (AtEnd()) {
      return StreamFailure{std::string("Неожиданный конец файла, ожидалась строка s"_cp866), 2};
    }
    std::string line;
    while (!AtLineEnd()) {
      if (line.size() == max) return LongerThan("Строка s длиннее "_cp866, max);
      line += bytes_[position_++];
    }
    if (!AtEnd()) position_ += bytes_[position_] == '\r' ? 2 : 1;
    return line;
  }

  // ReadTokenUpTo(max, "s"): blanks, then a token of at most `max` bytes.
  Outcome<std::string> ReadTokenUpTo(std::size_t max) {
    SkipChars(kBlanks);
    if (AtEnd()) {
      return StreamFailure{std::string("Неожиданный конец файла, ожидалось слово s"_cp866), 2};
    }
    std::string token;
    while (!AtEnd() && !In(kBlanks, bytes_[position_])) {
      if (token.size() == max) return LongerThan("Слово s длиннее "_cp866, max);
      token += bytes_[position_++];
    }
    return token;
  }

  static constexpr std::string_view kBlanks = "\t\n\r ";

 private:
  static bool In(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }
  // Blanks, then a token, for a number: an end instead is `atEnd` (code 2).
  static bool TooLong(const std::string& message) {
    return message == std::string("Слишком длинная строка во входном файле"_cp866);
  }
  // The failure of an unnamed number read as the read named "v" gives it: the name after the
  // message, unless the message is of a token too long.
  template <typename Number>
  static Outcome<Number> Named(Outcome<Number> value) {
    if (auto* failure = std::get_if<StreamFailure>(&value)) {
      if (!TooLong(failure->Message)) {
        failure->Message = Cut255(failure->Message + " v");
      }
    }
    return value;
  }
  static StreamFailure LongerThan(std::string_view what, std::size_t max) {
    return StreamFailure{std::string(what) + std::to_string(max) + std::string(" байт"_cp866), 2};
  }
  // A value read, or a wrong answer when it lies outside [min, max].
  template <typename Number>
  static Outcome<Number> InRange(const Outcome<Number>& value, Number min, Number max) {
    if (std::holds_alternative<StreamFailure>(value)) return value;
    const Number v = std::get<Number>(value);
    if (v >= min && v <= max) return v;
    return OutOfRange(v, min, max);
  }
  static StreamFailure OutOfRange(std::int64_t v, std::int64_t min, std::int64_t max) {
    return StreamFailure{Cut255(std::string("Значение v = "_cp866) + std::to_string(v) +
                                std::string(" вне диапазона ["_cp866) + std::to_string(min) + ", " +
                                std::to_string(max) + "]"),
                         1};
  }

  Outcome<std::string> NumberToken(std::string_view atEnd) {
    SkipChars(kBlanks);
    if (AtEnd()) return StreamFailure{std::string(atEnd), 2};
    return ReadToken("", kBlanks);
  }
  static StreamFailure PastEnd() {
    return StreamFailure{std::string("Чтение после конца файла"_cp866), 5};
  }

  std::string bytes_;
  std::size_t position_ = 0;
};
