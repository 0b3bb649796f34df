// Numbers read from a CheckStream beyond ReadInteger: 64-bit integers, reals, and reads with a
// range.

#include "support/cp866.h"
#include "support/format.h"
#include "support/integer_syntax.h"
#include "support/internal/read_messages.h"
#include "support/language.h"
#include "support/real_syntax.h"
#include "support/stream.h"

namespace {

// The token of a number: blanks are skipped, and an end instead of a token is a presentation
// error with `atEnd` (a failure naming the file in the input or answer file).
Text NumberToken(CheckStream& stream, std::string_view atEnd) {
  stream.SkipChars(Blanks);
  if (stream.AtEnd()) stream.StreamError(atEnd, rcPresentationError);
  return stream.ReadToken(CharSet(), Blanks);
}

// "Значение n = 1001 вне диапазона [1, 1000]", from the three values as texts.
Text OutOfRange(std::string_view name, const Text& value, const Text& min, const Text& max) {
  return Text(Say("Значение "_cp866, "Value ")) + name + " = " + value +
         Say(" вне диапазона ["_cp866, " is out of range [") + min + ", " + max + "]";
}

Text Shown(std::int64_t value) { return IntegerText(value); }
Text Shown(double value) { return RealText(value); }

template <typename Number>
Number InRange(CheckStream& stream, Number value, Number min, Number max, std::string_view name) {
  if (value < min || value > max) {
    stream.StreamError(OutOfRange(name, Shown(value), Shown(min), Shown(max)), rcWrongAnswer);
  }
  return value;
}

}  // namespace

std::int64_t CheckStream::ReadInteger64() {
  const Text token = NumberToken(*this, kNoInteger);
  const std::optional<std::int64_t> value = ParseInteger64(token.View());
  if (!value) {
    StreamError(NotAnInteger(token.View()), rcPresentationError);
  }
  return *value;
}

double CheckStream::ReadReal() {
  const Text token =
      NumberToken(*this, Say("Неожиданный конец файла, ожидалось вещественное число"_cp866,
                             "Unexpected end of file, a real number was expected"));
  const std::optional<double> value = ParseReal(token.View());
  if (!value) {
    StreamError(Text(Say("Вместо \""_cp866, "A real number was expected instead of \"")) + token +
                    Say("\" ожидалось вещественное число"_cp866, "\""),
                rcPresentationError);
  }
  return *value;
}

std::int32_t CheckStream::ReadIntegerInRange(std::int32_t min, std::int32_t max,
                                             std::string_view name) {
  return static_cast<std::int32_t>(InRange<std::int64_t>(*this, ReadInteger(), min, max, name));
}

std::int64_t CheckStream::ReadInteger64InRange(std::int64_t min, std::int64_t max,
                                               std::string_view name) {
  return InRange(*this, ReadInteger64(), min, max, name);
}

double CheckStream::ReadRealInRange(double min, double max, std::string_view name) {
  return InRange(*this, ReadReal(), min, max, name);
}
