// Numbers read from a CheckStream beyond ReadInteger: 64-bit integers, reals, reads with a range
// or a set of values, and n values into a vector.

#include <algorithm>

#include "support/cp866.h"
#include "support/format.h"
#include "support/indexed_name.h"
#include "support/integer_syntax.h"
#include "support/internal/read_messages.h"
#include "support/language.h"
#include "support/real_syntax.h"
#include "support/report.h"
#include "support/stream.h"

namespace {

// What a number read expects, as its messages say it (EndInsteadOf and InsteadOf).
struct NumberKind {
  std::string_view russian;
  std::string_view english;
  std::string_view capital;
};
constexpr NumberKind kInteger = {"ожидалось целое число"_cp866, "an integer", "An integer"};
constexpr NumberKind kReal = {"ожидалось вещественное число"_cp866, "a real number",
                              "A real number"};

// No name: the messages of the unnamed reads.
ReadName NoName() { return {std::string_view()}; }

// Blanks, then one token read by `parse`. `nameOf()` gives the value's name, asked for only when
// a message needs it (a vector's reads name each value so, and a good value costs nothing).
template <typename Parse, typename NameOf>
auto ReadNumber(CheckStream& stream, const NumberKind& kind, Parse parse, const NameOf& nameOf) {
  stream.SkipChars(Blanks);
  if (stream.AtEnd()) {
    stream.StreamError(EndInsteadOf(kind.russian, kind.english, nameOf()), rcPresentationError);
  }
  const Text token = stream.ReadToken(CharSet(), Blanks);
  const auto value = parse(token.View());
  if (!value) {
    stream.StreamError(InsteadOf(token.View(), kind.russian, kind.capital, nameOf()),
                       rcPresentationError);
  }
  return *value;
}

std::int64_t Integer64(CheckStream& stream, const auto& nameOf) {
  return ReadNumber(stream, kInteger, ParseInteger64, nameOf);
}
double Real(CheckStream& stream, const auto& nameOf) {
  return ReadNumber(stream, kReal, ParseReal, nameOf);
}

// "Значение n = 1001 вне диапазона [1, 1000]", from the three values as texts.
Text OutOfRange(ReadName name, const Text& value, const Text& min, const Text& max) {
  return Text(Say("Значение "_cp866, "Value ")) + name + " = " + value +
         Say(" вне диапазона ["_cp866, " is out of range [") + min + ", " + max + "]";
}

Text Shown(std::int64_t value) { return IntegerText(value); }
Text Shown(double value) { return RealText(value); }

template <typename Number>
Number InRange(CheckStream& stream, Number value, Number min, Number max, const auto& nameOf) {
  if (value < min || value > max) {
    stream.StreamError(OutOfRange(nameOf(), Shown(value), Shown(min), Shown(max)), rcWrongAnswer);
  }
  return value;
}

// The parts of `allowed` in order, as a message shows them: "-1 или [1, 5]".
Text AllowedText(const IntegerSet& allowed) {
  Text text;
  const std::span<const IntegerSet::Part> parts = allowed.Parts();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text.Append(i + 1 == parts.size() ? Say(" или "_cp866, " or ") : ", ");
    if (parts[i].Min == parts[i].Max) {
      AppendInteger(text, parts[i].Min);
    } else {
      AppendInteger(text.Append('['), parts[i].Min);
      AppendInteger(text.Append(", "), parts[i].Max).Append(']');
    }
  }
  return text;
}

// The vector of `n` values read by `readOne(i)`, i from 1. It grows with the values read: a
// count far beyond the file reserves nothing for values that are not there.
template <typename Number, typename ReadOne>
std::vector<Number> ReadMany(std::size_t n, const ReadOne& readOne) {
  constexpr std::size_t kReservedAhead = 4096;
  std::vector<Number> values;
  values.reserve(std::min(n, kReservedAhead));
  for (std::size_t i = 1; i <= n; ++i) values.push_back(readOne(i));
  return values;
}

}  // namespace

std::int64_t CheckStream::ReadInteger64() { return Integer64(*this, NoName); }

double CheckStream::ReadReal() { return Real(*this, NoName); }

std::int32_t CheckStream::ReadIntegerInRange(std::int32_t min, std::int32_t max, ReadName name) {
  const auto nameOf = [name] { return name; };
  const std::int64_t value = ReadNumber(*this, kInteger, ParseInteger, nameOf);
  return static_cast<std::int32_t>(InRange<std::int64_t>(*this, value, min, max, nameOf));
}

std::int64_t CheckStream::ReadInteger64InRange(std::int64_t min, std::int64_t max, ReadName name) {
  const auto nameOf = [name] { return name; };
  return InRange(*this, Integer64(*this, nameOf), min, max, nameOf);
}

double CheckStream::ReadRealInRange(double min, double max, ReadName name) {
  const auto nameOf = [name] { return name; };
  return InRange(*this, Real(*this, nameOf), min, max, nameOf);
}

std::vector<std::int64_t> CheckStream::ReadIntegers(std::size_t n, std::int64_t min,
                                                    std::int64_t max, ReadName name) {
  return ReadMany<std::int64_t>(n, [&](std::size_t i) {
    const auto nameOf = [&] { return Indexed(name, static_cast<std::int64_t>(i)); };
    return InRange(*this, Integer64(*this, nameOf), min, max, nameOf);
  });
}

std::vector<double> CheckStream::ReadReals(std::size_t n, double min, double max, ReadName name) {
  return ReadMany<double>(n, [&](std::size_t i) {
    const auto nameOf = [&] { return Indexed(name, static_cast<std::int64_t>(i)); };
    return InRange(*this, Real(*this, nameOf), min, max, nameOf);
  });
}

std::int64_t CheckStream::ReadIntegerIn(const IntegerSet& allowed, ReadName name) {
  if (allowed.Overfull()) {
    FinishCheck(rcFail,
                Text(Say("Больше "_cp866, "More than ")) + IntegerText(IntegerSet::kMaxParts) +
                    Say(" частей в IntegerSet "_cp866, " parts in the IntegerSet of ") + name);
  }
  const auto nameOf = [name] { return name; };
  const std::int64_t value = Integer64(*this, nameOf);
  const std::span<const IntegerSet::Part> parts = allowed.Parts();
  if (parts.size() == 1) return InRange(*this, value, parts[0].Min, parts[0].Max, nameOf);
  if (!allowed.Contains(value)) {
    StreamError(Text(Say("Значение "_cp866, "Value ")) + name + " = " + IntegerText(value) +
                    Say(" недопустимо, ожидалось "_cp866, " is not allowed, expected ") +
                    AllowedText(allowed),
                rcWrongAnswer);
  }
  return value;
}
