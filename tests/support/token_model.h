// A plain model of the token comparison that the standard tokens check makes: both files whole
// in memory, split into tokens and blank runs, and the rules written out one by one, with nothing
// taken from the library. The model tells the first difference, where it is (token number, line
// of each file, byte offset of each file) and what it is; tests and the fuzz target build their
// expected verdicts from it.
//
// The rules: a token is a longest run of bytes outside the blank set; tokens are compared one by
// one in file order. Without case sensitivity an ASCII capital equals its small letter, nothing
// else is folded. With a tolerance in force, an answer token that is a real by the validator's
// reading (ValidatorReal) is compared as a real: the output token must be one too, within the
// absolute or the relative tolerance. Sensitive to space changes, each blank run (before the first
// token, between tokens, after the last) must equal the answer's, byte for byte, and is compared
// before the token that follows it. A different number of tokens is a difference at the first token
// that one side lacks.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace token_model {

// ---- How the checks show what the model finds (quotes left to the caller) ----

// The shortest form of a real that reads back the same.
inline std::string Shortest(double value) {
  char digits[32];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The start of a token: 32 bytes, then "..." when more follow.
inline std::string Head(std::string_view token) {
  return token.size() > 32 ? std::string(token.substr(0, 32)) + "..." : std::string(token);
}

// The excerpt of `side` around the first difference `k` with the answer: the 16 bytes before it
// as the answer has them, then 16 of the side's own, "..." where either is cut.
inline std::string Excerpt(std::string_view answer, std::string_view side, std::size_t k) {
  const std::size_t from = k > 16 ? k - 16 : 0;
  std::string e = from > 0 ? "..." : "";
  e += answer.substr(from, k - from);
  e += side.substr(k, 16);
  if (side.size() > k + 16) e += "...";
  return e;
}

// The blank sets: the library's own, and the six of the problem-package format.
inline constexpr std::string_view kLibraryBlanks = "\t\n\r ";
inline constexpr std::string_view kValidatorBlanks = " \f\n\r\t\v";

struct Options {
  std::string_view blanks = kValidatorBlanks;
  bool endMarker = false;  // whether a byte 26 ends a file
  bool caseSensitive = false;
  bool spaceSensitive = false;
  std::optional<double> absolute;  // the tolerances; none: not given
  std::optional<double> relative;
};

// The options of the exact comparison, the one every protocol without arguments makes.
inline Options Exact(std::string_view blanks, bool endMarker) {
  Options options;
  options.blanks = blanks;
  options.endMarker = endMarker;
  options.caseSensitive = true;
  return options;
}

// Whether the text is a real: the grammar, then a finite value (strtod, correctly rounded).
inline std::optional<double> Real(std::string_view text) {
  std::size_t i = 0;
  const auto digit = [&](std::size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (digit(i)) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (digit(i)) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digit(i)) return std::nullopt;
    while (digit(i)) ++i;
  }
  if (i != text.size()) return std::nullopt;
  const std::string copy(text);
  errno = 0;
  const double value = std::strtod(copy.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

// A token as the problem-package default validator reads it with a tolerance: a real when
// glibc's sscanf("%lf") reads all of it and it is no inf or nan, that is, an optional sign, then
// decimal digits with an optional point (a digit on either side) and an optional exponent, or
// "0x"/"0X" and hexadecimal digits likewise and an optional binary exponent ("p"); an exponent
// may be cut after its letter or its sign. Finite as a double; the value is strtod's, which
// reads a cut exponent's mantissa.
inline std::optional<double> ValidatorReal(std::string_view text) {
  std::size_t i = 0;
  const auto in = [&](std::size_t at, std::string_view set) {
    return at < text.size() && set.find(text[at]) != std::string_view::npos;
  };
  constexpr std::string_view kDecimal = "0123456789";
  constexpr std::string_view kHex = "0123456789abcdefABCDEF";
  if (in(i, "+-")) ++i;
  const bool hex =
      i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X');
  if (hex) i += 2;
  const std::string_view digits = hex ? kHex : kDecimal;
  std::size_t count = 0;
  while (in(i, digits)) ++i, ++count;
  if (in(i, ".")) {
    ++i;
    while (in(i, digits)) ++i, ++count;
  }
  if (count == 0) return std::nullopt;
  if (in(i, hex ? "pP" : "eE")) {
    ++i;
    if (in(i, "+-")) ++i;
    while (in(i, kDecimal)) ++i;
  }
  if (i != text.size()) return std::nullopt;
  const std::string copy(text);
  const double value = std::strtod(copy.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

// A tolerance as C's strtod reads it: all of the argument, finite.
inline std::optional<double> Tolerance(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The validator's arguments read into options, or the first misuse, left to right: an unknown
// argument, a tolerance missing or not one. Flags are taken in order, a later one overriding an
// earlier, a repeat no misuse; float_tolerance sets both tolerances; a negative tolerance takes
// that tolerance out of force.
struct Misuse {
  enum Kind { kUnknown, kNoValue, kNotTolerance } kind;
  std::string argument;  // the argument at fault (for kNotTolerance: the value)
};
inline std::variant<Options, Misuse> ParseArguments(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "case_sensitive") {
      options.caseSensitive = true;
      continue;
    }
    if (a == "space_change_sensitive") {
      options.spaceSensitive = true;
      continue;
    }
    if (a != "float_tolerance" && a != "float_absolute_tolerance" &&
        a != "float_relative_tolerance") {
      return Misuse{Misuse::kUnknown, a};
    }
    if (i + 1 == args.size()) return Misuse{Misuse::kNoValue, a};
    const std::optional<double> value = Tolerance(args[++i]);
    if (!value) return Misuse{Misuse::kNotTolerance, args[i]};
    const std::optional<double> inForce = *value < 0 ? std::nullopt : value;
    if (a != "float_relative_tolerance") options.absolute = inForce;
    if (a != "float_absolute_tolerance") options.relative = inForce;
  }
  return options;
}

enum class Kind {
  kNone,     // the files agree
  kToken,    // two tokens differ as strings
  kNotReal,  // the answer token is a real, the output token is not
  kReal,     // both are reals, not within the tolerance
  kMissing,  // the output has no token where the answer has one
  kExtra,    // the output has a token after the answer's last
  kSpace,    // the blank runs before `token` differ
};

struct Difference {
  Kind kind = Kind::kNone;
  std::size_t token = 0;  // 1-based: the token that differs, or the one after the blank run
  std::size_t outputLine = 0, answerLine = 0;      // 1 + the line feeds before the place
  std::size_t outputOffset = 0, answerOffset = 0;  // byte offsets of the first difference
  std::string outputToken, answerToken;            // whole tokens (empty where one is missing)
  std::size_t within = 0;                          // kToken: the index of the first differing byte
  double outputValue = 0, answerValue = 0;         // kReal
};

struct Piece {
  std::size_t begin, end;
};

// A file split into alternating blank runs and tokens: runs[0], tokens[0], runs[1], ...,
// tokens[n-1], runs[n]; a run may be empty.
struct Split {
  std::string_view bytes;
  std::vector<Piece> runs, tokens;
};

inline Split SplitFile(std::string_view file, const Options& options) {
  if (options.endMarker) file = file.substr(0, file.find('\x1a'));
  Split split{file, {}, {}};
  const auto blank = [&](std::size_t i) {
    return options.blanks.find(file[i]) != std::string_view::npos;
  };
  std::size_t i = 0;
  for (;;) {
    const std::size_t runBegin = i;
    while (i < file.size() && blank(i)) ++i;
    split.runs.push_back({runBegin, i});
    if (i == file.size()) break;
    const std::size_t tokenBegin = i;
    while (i < file.size() && !blank(i)) ++i;
    split.tokens.push_back({tokenBegin, i});
  }
  return split;
}

inline std::size_t LineAt(std::string_view bytes, std::size_t offset) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < offset; ++i) line += bytes[i] == '\n';
  return line;
}

inline char Fold(char c, bool caseSensitive) {
  return !caseSensitive && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline Difference Compare(std::string_view answerFile, std::string_view outputFile,
                          const Options& options) {
  const Split a = SplitFile(answerFile, options);
  const Split o = SplitFile(outputFile, options);
  Difference d;
  const auto place = [&](Kind kind, std::size_t token, std::size_t answerOffset,
                         std::size_t outputOffset) {
    d.kind = kind;
    d.token = token;
    d.answerOffset = answerOffset;
    d.outputOffset = outputOffset;
    d.answerLine = LineAt(a.bytes, answerOffset);
    d.outputLine = LineAt(o.bytes, outputOffset);
    if (token <= a.tokens.size()) {
      const Piece p = a.tokens[token - 1];
      d.answerToken = std::string(a.bytes.substr(p.begin, p.end - p.begin));
    }
    if (token <= o.tokens.size()) {
      const Piece p = o.tokens[token - 1];
      d.outputToken = std::string(o.bytes.substr(p.begin, p.end - p.begin));
    }
    return d;
  };
  for (std::size_t n = 0;; ++n) {
    if (options.spaceSensitive) {
      const Piece ap = a.runs[n], op = o.runs[n];
      const std::string_view ar = a.bytes.substr(ap.begin, ap.end - ap.begin);
      const std::string_view orun = o.bytes.substr(op.begin, op.end - op.begin);
      if (ar != orun) {
        std::size_t k = 0;
        while (k < ar.size() && k < orun.size() && ar[k] == orun[k]) ++k;
        place(Kind::kSpace, n + 1, a.runs[n].begin + k, o.runs[n].begin + k);
        d.answerToken.clear();
        d.outputToken.clear();
        return d;
      }
    }
    const bool answerHas = n < a.tokens.size(), outputHas = n < o.tokens.size();
    if (!answerHas && !outputHas) return d;
    if (!outputHas) return place(Kind::kMissing, n + 1, a.tokens[n].begin, o.bytes.size());
    if (!answerHas) return place(Kind::kExtra, n + 1, a.bytes.size(), o.tokens[n].begin);
    const Piece ap = a.tokens[n], op = o.tokens[n];
    const std::string_view at = a.bytes.substr(ap.begin, ap.end - ap.begin);
    const std::string_view ot = o.bytes.substr(op.begin, op.end - op.begin);
    const std::optional<double> answerReal =
        options.absolute || options.relative ? ValidatorReal(at) : std::nullopt;
    if (answerReal) {
      const std::optional<double> outputReal = ValidatorReal(ot);
      if (!outputReal) return place(Kind::kNotReal, n + 1, ap.begin, op.begin);
      const double error = std::fabs(*outputReal - *answerReal);
      const bool close = (options.absolute && error <= *options.absolute) ||
                         (options.relative && error <= *options.relative * std::fabs(*answerReal));
      if (!close) {
        place(Kind::kReal, n + 1, ap.begin, op.begin);
        d.answerValue = *answerReal;
        d.outputValue = *outputReal;
        return d;
      }
      continue;
    }
    std::size_t k = 0;
    while (k < at.size() && k < ot.size() &&
           Fold(at[k], options.caseSensitive) == Fold(ot[k], options.caseSensitive)) {
      ++k;
    }
    if (k < at.size() || k < ot.size()) {
      place(Kind::kToken, n + 1, ap.begin + k, op.begin + k);
      d.within = k;
      return d;
    }
  }
}

}  // namespace token_model
