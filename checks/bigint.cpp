// bigint-check: the output holds the answer's one integer, of any length.
//
// An integer is an optional minus and decimal digits, with no leading zero except for 0 itself
// ("-0" is none). The two are compared digit by digit through the streams' buffers, never
// stored, and both are read to their ends, or, once malformed, as far as their messages show
// them: a malformed answer is a failure of the check, a malformed output (or none) a
// presentation error, and otherwise a difference is a wrong answer whose comment gives the first
// differing character, counted from 1, and an excerpt of both integers around it. Anything but
// blanks after the output's integer is extra output.

#include <algorithm>
#include <string_view>

#include "checks/standard_checks.h"
#include "support/byte_runs.h"
#include "support/cp866.h"
#include "support/format.h"
#include "support/language.h"
#include "support/messages.h"
#include "support/startup.h"

namespace {

constexpr std::size_t kBefore = 16;  // shared characters shown before the difference
constexpr std::size_t kAfter = 16;   // characters of each side shown from it on

// What has been read of one integer: its length, whether it is still well formed, and the bytes
// its messages show: its start, the last kBefore bytes, and those from the difference on.
struct Integer {
  std::int64_t Length = 0;
  bool Malformed = false;
  bool ZeroFirst = false;  // its first digit is 0, so nothing may follow
  char Start[kShownBytes + 1]{};
  char Last[kBefore]{};    // the last bytes taken, the latest at Length % kBefore
  std::int64_t From = -1;  // where the difference is (from 0), once known
  Text After;              // up to kAfter bytes from there on, then "..." when more followed

  // `digits`: the bytes are known to be decimal digits, so the rest needs no test.
  void Take(std::string_view bytes, bool digits = false) {
    // Byte by byte while a byte decides the form, is shown at the start or after the difference;
    // then the rest at once: digits, after a first digit that is not 0.
    std::size_t i = 0;
    const auto shown = [&] {
      return Length < static_cast<std::int64_t>(sizeof Start) ||
             (From >= 0 && Length - From <= static_cast<std::int64_t>(kAfter));
    };
    while (i < bytes.size() && shown()) {
      TakeOne(bytes[i++]);
    }
    const std::string_view rest = bytes.substr(i);
    if (rest.empty()) return;
    if (ZeroFirst || (!digits && RangePrefix(rest, '0', '9') != rest.size())) Malformed = true;
    if (From < 0) {
      for (std::size_t k = rest.size() - std::min(rest.size(), kBefore); k < rest.size(); ++k) {
        Last[(Length + static_cast<std::int64_t>(k)) % kBefore] = rest[k];
      }
    }
    Length += static_cast<std::int64_t>(rest.size());
  }

  void TakeOne(char c) {
    const bool digit = c >= '0' && c <= '9';
    const bool first = Length == 0 || (Length == 1 && Start[0] == '-');
    if (ZeroFirst || !(digit || (Length == 0 && c == '-'))) Malformed = true;
    if (first && c == '0') ZeroFirst = true;
    if (Length < static_cast<std::int64_t>(sizeof Start)) Start[Length] = c;
    if (From < 0) Last[Length % kBefore] = c;
    if (From >= 0 && Length >= From) {
      if (Length - From < static_cast<std::int64_t>(kAfter)) {
        After.Append(c);
      } else if (Length - From == static_cast<std::int64_t>(kAfter)) {
        After.Append("...");
      }
    }
    ++Length;
  }

  // The excerpt around the difference: "..." when more came before, the shared bytes before it
  // as this side has them, then this side's bytes from it on.
  Text Excerpt() const {
    const std::int64_t shown = std::min<std::int64_t>(From, kBefore);
    Text excerpt(From > static_cast<std::int64_t>(kBefore) ? "..." : "");
    for (std::int64_t i = From - shown; i < From; ++i) excerpt.Append(Last[i % kBefore]);
    return excerpt + After;
  }

  // Whether reading on changes nothing the check says: the integer is malformed, and its start
  // and the bytes of its excerpt are taken.
  bool Settled() const {
    return Malformed && Length >= static_cast<std::int64_t>(sizeof Start) &&
           (From < 0 || Length - From > static_cast<std::int64_t>(kAfter));
  }

  // Ends the check when the integer is malformed: a failure in the answer, a presentation
  // error in the output.
  void Verify(const CheckStream& stream) const {
    const bool noDigit = Length == 0 || (Length == 1 && Start[0] == '-');
    if (!Malformed && !noDigit && !(Start[0] == '-' && ZeroFirst)) return;
    stream.StreamError(
        Text(Say("Вместо "_cp866, "An integer was expected instead of ")) +
            Quoted(std::string_view(Start, std::min<std::int64_t>(Length, sizeof Start))) +
            Say(" ожидалось целое число"_cp866, ""),
        rcPresentationError);
  }
};

constexpr CharSet Digits{"0123456789"};

bool InToken(const CheckStream& stream) {
  return !stream.AtEnd() && !Blanks.Contains(stream.Current);
}

// The buffered bytes after the look-ahead that belong to the token, at most `limit`: digits a
// block at a time, then any other bytes up to a blank or byte 26 one at a time.
std::string_view Ahead(const CheckStream& stream, std::size_t limit) {
  const std::string_view ahead = stream.Buffered().substr(0, limit);
  std::size_t n = RangePrefix(ahead, '0', '9');
  while (n < ahead.size() && !Blanks.Contains(static_cast<unsigned char>(ahead[n])) &&
         ahead[n] != 26) {
    ++n;
  }
  return ahead.substr(0, n);
}

// Takes the look-ahead into `integer`.
void TakeCurrent(CheckStream& stream, Integer& integer) {
  const char c = static_cast<char>(stream.Current);
  integer.Take(std::string_view(&c, 1));
}

}  // namespace

void CheckBigInteger(int argc, char* argv[]) {
  StartCheck(argc, argv);
  RequireAnswerFile();
  constexpr std::string_view noInteger = Say("Неожиданный конец файла, ожидалось целое число"_cp866,
                                             "Unexpected end of file, an integer expected");
  if (AnswerFile.SeekEnd()) AnswerFile.StreamError(noInteger, rcPresentationError);
  if (OutputFile.SeekEnd()) OutputFile.StreamError(noInteger, rcPresentationError);
  Integer expected, received;
  // Both together while they are the same: the look-ahead, then the bytes both buffers hold.
  while (InToken(AnswerFile) && InToken(OutputFile) && AnswerFile.Current == OutputFile.Current) {
    TakeCurrent(AnswerFile, expected);
    TakeCurrent(OutputFile, received);
    // The digits both hold alike, in one pass; anything else through the byte-wise test.
    std::string_view a = AnswerFile.Buffered(), b = OutputFile.Buffered();
    std::size_t same = EqualPrefixIn(a, b, Digits);
    const bool digits = same > 0;
    if (!digits) {
      a = Ahead(AnswerFile, ~std::size_t{0});
      b = Ahead(OutputFile, a.size());
      same = EqualPrefix(a, b);
    }
    expected.Take(a.substr(0, same), digits);
    received.Take(b.substr(0, same), digits);
    AnswerFile.Pass(same);
    OutputFile.Pass(same);
  }
  const bool differ = InToken(AnswerFile) || InToken(OutputFile);
  if (differ) expected.From = received.From = expected.Length;
  // The rest of each, alone, until it ends or is settled malformed.
  for (auto [stream, integer] : {std::pair{&AnswerFile, &expected}, {&OutputFile, &received}}) {
    while (InToken(*stream) && !integer->Settled()) {
      TakeCurrent(*stream, *integer);
      const std::string_view piece = Ahead(*stream, ~std::size_t{0});
      integer->Take(piece);
      stream->Pass(piece.size());
    }
  }
  expected.Verify(AnswerFile);
  received.Verify(OutputFile);
  if (differ) {
    FinishCheck(rcWrongAnswer, Where(expected.From + 1, Say("Числа различаются в символе "_cp866,
                                                            "The integers differ at character ")) +
                                   ExpectedReceived(Text("\"") + expected.Excerpt() + "\"",
                                                    Text("\"") + received.Excerpt() + "\""));
  }
  FinishCheck(rcOk, Text());
}
