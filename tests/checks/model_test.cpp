// tokens-check against the plain model of the token comparison (token_model.h): answers,
// outputs and validator arguments drawn from a fixed seed, every protocol's executable run on
// them, and the verdict, comment and place that the model predicts expected exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <tuple>

#include "tests/checks/check_runs.h"
#include "tests/support/token_model.h"

namespace e2e {
namespace {

using token_model::Shortest;

// For messages with no differing byte to centre on: a missing token, an extra one, or a token that
// is not a real. The cut is made before quoting, so the quotes enclose the shortened text.
std::string Head(std::string_view token) { return Quote(token_model::Head(token)); }

// The excerpts of two tokens around their first difference at `k`.
std::string Excerpt(std::string_view answer, std::string_view side, std::size_t k) {
  // The answer token is passed along with the side to show, and kToken calls this once for each
  // side with the same `k`, so both excerpts are cut around the same place.
  return Quote(token_model::Excerpt(answer, side, k));
}

// Turns the model's difference into the exact verdict the executable must give. The token counts
// serve only the kSpace case, to tell blanks before a token from blanks at the end of the file.
Verdict Expect(const token_model::Difference& d, std::size_t answerTokens,
               std::size_t outputTokens) {
  const std::string at =
      TokenAt(static_cast<std::int64_t>(d.token), static_cast<std::int64_t>(d.outputLine),
              static_cast<std::int64_t>(d.answerLine));
  switch (d.kind) {
    case token_model::Kind::kNone: return Ok();
    case token_model::Kind::kToken:
      return Wrong(at + ExpectedReceived(Excerpt(d.answerToken, d.answerToken, d.within),
                                         Excerpt(d.answerToken, d.outputToken, d.within)));
    case token_model::Kind::kNotReal:
      // The answer is a real and the output's token is not, so no byte position matters and both
      // are shown from their start.
      return Wrong(at + ExpectedReceived(Cp866("вещественное число ") + Head(d.answerToken),
                                         Head(d.outputToken)));
    case token_model::Kind::kReal: {
      const double absolute = std::fabs(d.outputValue - d.answerValue);
      // The error shown is the smaller of the absolute and the relative one: 1000 against 1000.5
      // gives 0.5 and 5e-04, so 5e-04. With an answer of 0 the division gives infinity and fmin
      // keeps the absolute error.
      return Wrong(at + ExpectedReceived(Shortest(d.answerValue), Shortest(d.outputValue)) +
                   Cp866(", погрешность ") +
                   Shortest(std::fmin(absolute, absolute / std::fabs(d.answerValue))));
    }
    // The token shown comes from the file that still has one: the answer's here, the output's in
    // the next case.
    case token_model::Kind::kMissing: return Wrong(OutputEnded(at, Head(d.answerToken)));
    case token_model::Kind::kExtra: return Wrong(AnswerEnded(at, Head(d.outputToken)));
    case token_model::Kind::kSpace:
      // A token number one past both counts means that all tokens matched and only the blanks
      // after the last differ. For "a b\n" against "a b" both counts are 2 and the number is 3, so
      // the message speaks of the end of the file.
      if (d.token == answerTokens + 1 && d.token == outputTokens + 1) {
        return Wrong(Cp866("Конец файла, строка ") +
                     Number(static_cast<std::int64_t>(d.outputLine)) + Cp866(" (в ответе строка ") +
                     Number(static_cast<std::int64_t>(d.answerLine)) +
                     "): " + Cp866("пробельные символы не совпадают"));
      }
      // Here the blanks stand before a token, so that token's place is given: "a b" against "a  b"
      // names token 2.
      return Wrong(at + Cp866("пробельные символы не совпадают"));
  }
  return {};
}

// Each misuse is a failure of the check, not a judgement of the output. The argument quoted is the
// flag for an unknown flag or a missing value, but the value itself when that is no tolerance.
Verdict ExpectMisuse(const token_model::Misuse& m) {
  switch (m.kind) {
    case token_model::Misuse::kUnknown:
      return Failure(Cp866("Неизвестный аргумент ") + Quote(m.argument));
    case token_model::Misuse::kNoValue:
      return Failure(Cp866("Ожидалась погрешность после аргумента ") + Quote(m.argument));
    case token_model::Misuse::kNotTolerance:
      return Failure(Cp866("Вместо ") + Quote(m.argument) + Cp866(" ожидалась погрешность"));
  }
  return {};
}

// Tokens and blanks drawn so that they often nearly match: case, reals written differently,
// blanks of every kind, a byte 26, a long token now and then.
class Drawing {
 public:
  explicit Drawing(unsigned seed) : random_(seed) {}

  // `n` must not be 0, as the remainder would be undefined; callers that index a list which may be
  // empty test for that first. Each call advances the generator, so adding or removing one changes
  // everything drawn later.
  std::size_t Below(std::size_t n) { return random_() % n; }

  std::string Token() {
    // Many entries are equal under one option and different under another: "1", "1.0", "+1", "1e0"
    // and "0x1" are one value with a tolerance but five strings without. The last entry needs its
    // explicit length, or it would end at its NUL byte.
    static const std::string kTokens[] = {
        "a",     "A",        "ab",      "aB",    "1",       "1.0",   "+1",  "1e0",
        "0.5",   ".5",       "0.50001", "-0",    "0",       "1e999", "x1",  "YES",
        "yes",   "1.000001", "\x1a",    "2",     "1.5",     "1.25",  "Da",  "0x1",
        "0x1A",  "26",       "0X1a",    "0x1p3", "8",       "1e",    "1e+", "1.5e",
        "1.5E-", "0x1p",     "inf",     "nan",   "-0x.8p1", "0x",    "1e-", std::string("1\0", 2)};
    // About one token in forty is 251 to 270 bytes long, on both sides of the 255 bytes that the
    // check takes first. The final letter may differ in case alone.
    if (Below(40) == 0) return Letters(250 + Below(20)) + (Below(2) ? "q" : "Q");
    return kTokens[Below(std::size(kTokens))];
  }

  // A form feed or vertical tab separates tokens only in the problem-package protocol; in the
  // others it joins its neighbours into one token, so the same drawn file can hold fewer tokens
  // there.
  std::string Blank() {
    static const char* const kBlanks[] = {" ", " ", "\n", "\t", "\r\n", "\f", "\v", "  ", "\n\n"};
    return kBlanks[Below(std::size(kBlanks))];
  }

  // Draws new blanks on every call, so the same tokens usually give a different file. A quarter of
  // the files begin with a blank and half end with one; with no tokens the file may be empty.
  std::string File(std::vector<std::string>& tokens) {
    std::string file = Below(4) == 0 ? Blank() : "";
    for (std::size_t i = 0; i < tokens.size(); ++i) file += (i > 0 ? Blank() : "") + tokens[i];
    if (Below(2) == 0) file += Blank();
    return file;
  }

  // An answer and an output that is it, or it changed a little.
  std::pair<std::string, std::string> Files() {
    // Zero to five tokens, so empty files occur too.
    std::vector<std::string> tokens(Below(6));
    for (std::string& t : tokens) t = Token();
    const std::string answer = File(tokens);
    // A quarter of the pairs are identical byte for byte, so that acceptance is tested even with
    // space_change_sensitive.
    if (Below(4) == 0) return {answer, answer};
    std::vector<std::string> changed = tokens;
    switch (Below(4)) {
      case 0:
        // The test for emptiness keeps Below from getting 0. The new token may happen to equal the
        // old one.
        if (!changed.empty()) changed[Below(changed.size())] = Token();
        break;
      case 1: changed.push_back(Token()); break;
      case 2:
        if (!changed.empty()) changed.pop_back();
        break;
      default: break;  // the blanks alone change
    }
    // The blanks are drawn anew here as well, so a changed token usually comes together with
    // changed blanks.
    return {answer, File(changed)};
  }

  std::vector<std::string> Arguments() {
    static const std::vector<std::vector<std::string>> kArguments = {
        {},
        {"case_sensitive"},
        {"space_change_sensitive"},
        {"float_tolerance", "0.5"},
        {"float_tolerance", "1e-6"},
        {"float_absolute_tolerance", "1e-6"},
        {"float_absolute_tolerance", "0.5", "space_change_sensitive"},
        {"float_relative_tolerance", "0.1"},
        {"float_relative_tolerance", "0"},
        {"case_sensitive", "float_absolute_tolerance", "0.25", "float_relative_tolerance", "1e-3"},
        {"space_change_sensitive", "case_sensitive", "float_tolerance", "1e-9"},
        {"float_tolerance", "0.5", "float_absolute_tolerance", "1"},
        {"case_sensitive", "case_sensitive"},
        {"float_relative_tolerance", "-0.5"},
        {"space_change_sensitive", "float_absolute_tolerance"},
        {"float_tolerance", ".5", "space"},
        // Repeats, overrides, negative and hexadecimal tolerances, and those that stay misuses.
        {"case_sensitive", "case_sensitive", "space_change_sensitive", "space_change_sensitive"},
        {"float_tolerance", "1e-6", "float_absolute_tolerance", "0.5"},
        {"float_absolute_tolerance", "0.5", "float_tolerance", "1e-6"},
        {"float_relative_tolerance", "0.1", "float_relative_tolerance", "0"},
        {"float_tolerance", "0.5", "float_relative_tolerance", "-1"},
        {"float_tolerance", "0.5", "float_tolerance", "-1"},
        {"float_absolute_tolerance", "-1"},
        {"float_absolute_tolerance", "0x1p-1"},
        {"float_tolerance", " 0x.8"},
        {"float_tolerance", "inf"},
        {"float_relative_tolerance", "nan"},
        {"float_tolerance", "1e"},
        {"float_tolerance", "0x"},
        {"float_tolerance", "0.5", "float_tolerance"},
    };
    return kArguments[Below(kArguments.size())];
  }

 private:
  std::mt19937 random_;
};

// One test for each protocol's executable and each half of the drawn cases, so that they run
// side by side: each draws every case, so that a half is the same cases as in the whole.
constexpr int kDrawn = 300;
using Half = std::tuple<ProtocolRun, int>;
class TokensModel : public testing::TestWithParam<Half> {};

TEST_P(TokensModel, AsTheModelJudges) {
  const auto& [run, half] = GetParam();
  Drawing drawing(20261222);
  for (int i = 0; i < kDrawn; ++i) {
    const auto [answer, output] = drawing.Files();
    // Both draws come before the skip below and for every protocol, even where the arguments go
    // unused; otherwise the halves and protocols would see different cases.
    const std::vector<std::string> arguments = drawing.Arguments();
    // Indexes 0 to 149 belong to half 0 and 150 to 299 to half 1. kDrawn must stay even: with 301,
    // index 300 would give 2 and run in neither half.
    if (i / (kDrawn / 2) != half) continue;
    token_model::Options options;
    Verdict verdict;
    if (run.protocol == Protocol::kKattis) {
      const auto parsed = token_model::ParseArguments(arguments);
      if (const auto* misuse = std::get_if<token_model::Misuse>(&parsed)) {
        verdict = ExpectMisuse(*misuse);
      } else {
        options = std::get<token_model::Options>(parsed);
      }
    } else {
      // Without arguments the comparison is exact, and a byte 26 ends a file in the original
      // protocol alone.
      options =
          token_model::Exact(token_model::kLibraryBlanks, run.protocol == Protocol::kOriginal);
    }
    CheckCase row{"Drawn", answer, output, verdict};
    // Code 5 marks the failure set above for misused arguments; the files are then not compared
    // and no position is expected.
    if (verdict.code != 5) {
      const token_model::Difference d = token_model::Compare(answer, output, options);
      // The counts are taken with the same options as the comparison, because blanks and the end
      // marker decide how many tokens a file has.
      row.verdict = Expect(d, token_model::SplitFile(answer, options).tokens.size(),
                           token_model::SplitFile(output, options).tokens.size());
      row.position = std::pair<std::int64_t, std::int64_t>(d.answerOffset, d.outputOffset);
    }
    if (run.protocol == Protocol::kKattis) row.arguments = arguments;
    // Every row is named "Drawn", so the index and both files are what identifies a failing case.
    SCOPED_TRACE("case " + std::to_string(i) + ": answer " + ShowUtf8(answer) + ", output " +
                 ShowUtf8(output));
    RunCheckCase("tokens-check", row, run);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryProtocol, TokensModel,
    testing::Combine(testing::Values(ProtocolRun{Protocol::kOriginal, Way::kConsole},
                                     ProtocolRun{Protocol::kKattis, Way::kStdinPipe},
                                     ProtocolRun{Protocol::kPolygon, Way::kConsole}),
                     testing::Values(0, 1)),
    [](const testing::TestParamInfo<Half>& info) {
      const int half = std::get<1>(info.param);
      // The names count from 1, giving Drawn1To150 and Drawn151To300, while the trace counts from
      // 0: its case 150 is the first of the second half.
      return RunName(std::get<0>(info.param)) + "_Drawn" + std::to_string(half * kDrawn / 2 + 1) +
             "To" + std::to_string((half + 1) * kDrawn / 2);
    });

}  // namespace
}  // namespace e2e
