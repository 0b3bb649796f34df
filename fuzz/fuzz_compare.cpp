// Fuzzes the comparison of tokens and lines through two streams' buffers: the bytes become an
// answer and an output file, CompareTokens or CompareLines runs on them, and a plain model on
// whole strings gives whether they are the same, the place of the first difference, both
// excerpts, and the look-ahead each stream must be left on (after a difference, past the
// excerpt when the token or line goes on that far).
//
// Input: flags, split, then the bytes. The flags choose tokens or lines, a common run of bytes
// in front of both sides (so that the comparison crosses the first or second 64 KiB buffer end)
// and extra blanks in front of one side (so that the two buffers end at different places); the
// split byte tells where the answer's bytes end and the output's begin.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/in_process.h"
#include "support/compare.h"
#include "support/stream.h"

namespace {

CheckStream expectedStream;  // 64 KiB of buffer each: not on the stack
CheckStream receivedStream;

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// What a stream reads of a file: everything before the first byte 26.
std::string Readable(const std::string& bytes) { return bytes.substr(0, bytes.find('\x1a')); }

// The model of one side: the token or line it compares, and the look-ahead it is left on (-1 for
// the end).
struct Side {
  std::string unit;
  int after = -1;
};

Side ModelToken(const std::string& file) {
  const std::string s = Readable(file);
  std::size_t i = 0;
  while (i < s.size() && Blank(s[i])) ++i;
  std::size_t j = i;
  while (j < s.size() && !Blank(s[j])) ++j;
  return {s.substr(i, j - i), j < s.size() ? static_cast<unsigned char>(s[j]) : -1};
}

Side ModelLine(const std::string& file) {
  const std::string s = Readable(file);
  const std::size_t lf = s.find('\n');
  if (lf == std::string::npos) return {s, -1};
  std::string line = s.substr(0, lf);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return {line, lf + 1 < s.size() ? static_cast<unsigned char>(s[lf + 1]) : -1};
}

int LookAhead(const CheckStream& s) { return s.AtEnd() ? -1 : s.Current; }

void Require(bool ok, const std::string& what) {
  if (!ok) throw Finding{what};
}

void Run(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  const std::uint8_t flags = data[0];
  const bool lines = (flags & 1) != 0;
  const std::size_t commonTo[4] = {0, 65536 - 40, 65536 + 7, 2 * 65536 - 3};
  const std::size_t common = commonTo[(flags >> 1) & 3];
  const std::size_t lead = lines ? 0 : ((flags >> 3) & 7) * 5;
  const bool leadOnAnswer = (flags & 0x40) != 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::size_t split = rest.empty() ? 0 : data[1] % (rest.size() + 1);
  const std::string prefix(common, 'q');
  const std::string expected =
      std::string(leadOnAnswer ? lead : 0, ' ') + prefix + std::string(rest.substr(0, split));
  const std::string received =
      std::string(leadOnAnswer ? 0 : lead, '\t') + prefix + std::string(rest.substr(split));

  const std::string answerName = ScratchDirectory() + "/answer";
  const std::string outputName = ScratchDirectory() + "/output";
  WriteScratchFile(answerName, expected);
  WriteScratchFile(outputName, received);
  expectedStream.Open(answerName, skAnswer);
  receivedStream.Open(outputName, skOutput);
  const Comparison got = lines ? CompareLines(expectedStream, receivedStream)
                               : CompareTokens(expectedStream, receivedStream);

  const Side e = lines ? ModelLine(expected) : ModelToken(expected);
  const Side r = lines ? ModelLine(received) : ModelToken(received);
  std::size_t i = 0;
  while (i < e.unit.size() && i < r.unit.size() && e.unit[i] == r.unit[i]) ++i;
  const bool same = i == e.unit.size() && i == r.unit.size();
  const std::string where = std::string(lines ? "lines" : "tokens") + " \"" +
                            Visible(e.unit.substr(0, 300)) + "\" and \"" +
                            Visible(r.unit.substr(0, 300)) + "\": ";
  Require(got.Same == same, where + "Same is " + (got.Same ? "true" : "false"));
  if (same) {
    Require(got.Position == 0 && got.Expected.Empty() && got.Received.Empty(),
            where + "a result besides Same");
  } else {
    Require(got.Position == static_cast<std::int64_t>(i) + 1,
            where + "position " + std::to_string(got.Position) + ", not " + std::to_string(i + 1));
    const std::size_t from = i > 16 ? i - 16 : 0;
    const std::string before = (i > 16 ? "..." : "") + e.unit.substr(from, i - from);
    const auto excerpt = [&](const std::string& s) {
      return before + s.substr(i, 16) + (s.size() > i + 16 ? "..." : "");
    };
    Require(got.Expected.View() == excerpt(e.unit),
            where + "expected excerpt \"" + Visible(got.Expected.View()) + "\"");
    Require(got.Received.View() == excerpt(r.unit),
            where + "received excerpt \"" + Visible(got.Received.View()) + "\"");
  }
  // After a difference a side going on past its excerpt is left on the byte after it.
  const auto left = [&](const Side& side) {
    return !same && side.unit.size() > i + 16 ? static_cast<unsigned char>(side.unit[i + 16])
                                              : side.after;
  };
  Require(LookAhead(expectedStream) == left(e),
          where + "the answer's look-ahead " + std::to_string(LookAhead(expectedStream)));
  Require(LookAhead(receivedStream) == left(r),
          where + "the output's look-ahead " + std::to_string(LookAhead(receivedStream)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReportFindings([&] {
    struct Closer {
      ~Closer() {
        expectedStream.Close();
        receivedStream.Close();
      }
    } closer;
    Run(data, size);
  });
  return 0;
}
