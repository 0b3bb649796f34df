// Plain models of two standard checks for the whole-check fuzzer: what tokens-check and
// reals-check-6 must end with, in the fuzzer's judging protocol (verdict_model.h), for an answer
// and an output, from the token model (tests/support/token_model.h) and the reading model
// (reading_model.h), the comments written out piece by piece. The problem-package protocol's
// tokens check is the default validator, without arguments or with kToleranceArguments; every
// other protocol's is exact.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/reading_model.h"
#include "fuzz/verdict_model.h"
#include "support/cp866.h"
#include "tests/support/token_model.h"

namespace checks_model {

// A message's bytes as a string (through a call: clang 14 fails on a string initialised straight
// from a code page 866 literal).
inline std::string S(std::string_view bytes) { return std::string(bytes); }

using token_model::Shortest;

inline std::string Quote(std::string_view bytes) { return "\"" + std::string(bytes) + "\""; }

// The start of a token as the checks show it, quoted.
inline std::string Head(std::string_view token) { return Quote(token_model::Head(token)); }

inline std::string ExpectedReceived(std::string_view expected, std::string_view received) {
  return S("ожидалось "_cp866) + std::string(expected) + S(", получено "_cp866) +
         std::string(received);
}

// The excerpt of `side` around the first difference `k`, quoted.
inline std::string Excerpt(std::string_view answer, std::string_view side, std::size_t k) {
  return Quote(token_model::Excerpt(answer, side, k));
}

// The comment of tokens-check for a difference, or empty when there is none.
inline std::string TokensComment(const token_model::Difference& d) {
  const std::string at = S("Слово "_cp866) + std::to_string(d.token) + S(", строка "_cp866) +
                         std::to_string(d.outputLine) + S(" (в ответе строка "_cp866) +
                         std::to_string(d.answerLine) + "): ";
  switch (d.kind) {
    case token_model::Kind::kToken:
      return at + ExpectedReceived(Excerpt(d.answerToken, d.answerToken, d.within),
                                   Excerpt(d.answerToken, d.outputToken, d.within));
    case token_model::Kind::kMissing:
      return at + S("ожидалось "_cp866) + Head(d.answerToken) +
             S(", выходной файл закончился"_cp866);
    case token_model::Kind::kExtra:
      return at + S("получено "_cp866) + Head(d.outputToken) + S(", файл ответа закончился"_cp866);
    case token_model::Kind::kNotReal:
      return at + ExpectedReceived(S("вещественное число "_cp866) + Head(d.answerToken),
                                   Head(d.outputToken));
    case token_model::Kind::kReal: {
      const double error = std::fabs(d.outputValue - d.answerValue);
      return at + ExpectedReceived(Shortest(d.answerValue), Shortest(d.outputValue)) +
             S(", погрешность "_cp866) +
             Shortest(std::fmin(error, error / std::fabs(d.answerValue)));
    }
    default:  // the comparison without the blanks' rule finds no other difference
      return "";
  }
}

// A failure before anything is read: the problem-package protocol's feedback directory missing.
inline std::optional<ExpectedEnding> StartFailure(const std::string& resultName,
                                                  bool resultWritable) {
  if (kModelProtocol != ModelProtocol::kKattis || resultWritable) return std::nullopt;
  return ExpectedFinish(5, Cut255(S("Отсутствует каталог "_cp866) + resultName), true, "", true);
}

// How a check ends before it compares anything: the feedback directory missing, or a missing
// output or answer file; nothing when both files are there.
inline std::optional<ExpectedEnding> NotStarted(
    const std::string* answer, const std::string* output, const std::string& answerName,
    const std::string& outputName, const std::string& resultName, bool resultWritable) {
  if (auto failure = StartFailure(resultName, resultWritable)) return *failure;
  if (output == nullptr) {
    return ExpectedFinish(2, Cut255(S("Отсутствует файл "_cp866) + outputName), true, resultName,
                          resultWritable);
  }
  if (answer == nullptr) {
    return ExpectedFinish(5, Cut255(S("Отсутствует файл "_cp866) + answerName), true, resultName,
                          resultWritable);
  }
  return std::nullopt;
}

// The default validator's arguments the fuzzer may give: a hexadecimal tolerance, the peers' way
// of writing one, then a repeat of a flag.
inline const std::vector<std::string> kToleranceArguments = {"float_tolerance", "0x1p-20",
                                                             "float_relative_tolerance", "1e-6"};

// The comparison's options in this protocol, with kToleranceArguments or without.
inline token_model::Options TokensOptions(bool tolerance) {
  if (kModelProtocol != ModelProtocol::kKattis) {
    return token_model::Exact(token_model::kLibraryBlanks, kModelEndsAt26);
  }
  if (!tolerance) return token_model::Options();
  return std::get<token_model::Options>(token_model::ParseArguments(kToleranceArguments));
}

inline ExpectedEnding JudgeTokens(const std::string* answer, const std::string* output,
                                  const std::string& answerName, const std::string& outputName,
                                  const std::string& resultName, bool resultWritable,
                                  bool tolerance) {
  if (auto ending =
          NotStarted(answer, output, answerName, outputName, resultName, resultWritable)) {
    return *ending;
  }
  const token_model::Options options = TokensOptions(tolerance);
  const token_model::Difference d = token_model::Compare(*answer, *output, options);
  if (d.kind == token_model::Kind::kNone) {
    return ExpectedFinish(0, "", true, resultName, resultWritable);
  }
  return ExpectedFinish(1, Cut255(TokensComment(d)), true, resultName, resultWritable);
}

// The bytes of diffposition.txt that the problem-package protocol's tokens check writes for these
// files: the two offsets of the first difference, or nothing when they agree.
inline std::optional<std::string> TokensPosition(const std::string& answer,
                                                 const std::string& output, bool tolerance) {
  const token_model::Difference d = token_model::Compare(answer, output, TokensOptions(tolerance));
  if (d.kind == token_model::Kind::kNone) return std::nullopt;
  return std::to_string(d.answerOffset) + " " + std::to_string(d.outputOffset) + "\n";
}

// A real read as the library reads one: a token of at most 255 bytes, by the real syntax.
inline Outcome<double> ReadReal(ReadingModel& file) {
  Outcome<std::string> token = file.ReadToken(ReadingModel::kBlanks, ReadingModel::kBlanks);
  if (auto* failure = std::get_if<StreamFailure>(&token)) return *failure;
  const std::string& text = std::get<std::string>(token);
  const std::optional<double> value = token_model::Real(text);
  if (!value) {
    return StreamFailure{
        Cut255(S("Вместо \""_cp866) + text + S("\" ожидалось вещественное число"_cp866)), 2};
  }
  return *value;
}

inline ExpectedEnding JudgeReals(const std::string* answer, const std::string* output,
                                 const std::string& answerName, const std::string& outputName,
                                 const std::string& resultName, bool resultWritable) {
  if (auto ending =
          NotStarted(answer, output, answerName, outputName, resultName, resultWritable)) {
    return *ending;
  }
  ReadingModel a(*answer, kModelEndsAt26), o(*output, kModelEndsAt26);
  const auto wrong = [&](const std::string& comment) {
    return ExpectedFinish(1, Cut255(comment), true, resultName, resultWritable);
  };
  for (std::int64_t n = 1;; ++n) {
    const std::string at = S("Число "_cp866) + std::to_string(n) + ": ";
    if (a.SeekEnd()) {
      if (o.SeekEnd()) return ExpectedFinish(0, "", true, resultName, resultWritable);
      std::string start;
      while (start.size() < 33 && !o.AtEnd() &&
             ReadingModel::kBlanks.find(static_cast<char>(o.Current())) == std::string::npos) {
        start += static_cast<char>(o.Current());
        (void)o.NextChar();
      }
      return wrong(at + S("получено "_cp866) + Head(start) + S(", файл ответа закончился"_cp866));
    }
    const Outcome<double> expected = ReadReal(a);
    if (auto* failure = std::get_if<StreamFailure>(&expected)) {
      return ExpectedStreamError(*failure, false, answerName, resultName, resultWritable);
    }
    const double e = std::get<double>(expected);
    if (o.SeekEnd()) {
      return wrong(at + S("ожидалось "_cp866) + Shortest(e) +
                   S(", выходной файл закончился"_cp866));
    }
    const Outcome<double> received = ReadReal(o);
    if (auto* failure = std::get_if<StreamFailure>(&received)) {
      return ExpectedStreamError(*failure, true, outputName, resultName, resultWritable);
    }
    const double r = std::get<double>(received);
    const double difference = std::fabs(r - e);
    if (!(difference <= 1e-6 || difference <= 1e-6 * std::fabs(e))) {
      return wrong(at + ExpectedReceived(Shortest(e), Shortest(r)) + S(", погрешность "_cp866) +
                   Shortest(std::fmin(difference, difference / std::fabs(e))));
    }
  }
}

}  // namespace checks_model
