// Fuzzes the check stream, tokens, numbers and lines over arbitrary bytes: the bytes become a file,
// opened as the output or the answer file, and a sequence of stream operations runs on it, each
// compared with the plain model (reading_model.h): every value, the look-ahead after every call,
// and every error, which must end the check with exactly the verdict, console bytes and exit code
// the design gives.
//
// Input: flags, padding trim, name length, operation count, the operations, then the file. The
// flags choose the file's kind and a padding of fill bytes in front of the file, so that tokens
// and blanks cross the first or second 64 KiB buffer boundary.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/in_process.h"
#include "fuzz/reading_model.h"
#include "fuzz/real_oracle.h"
#include "fuzz/verdict_model.h"
#include "support/char_set.h"
#include "support/stream.h"

namespace {

const std::string kAllBytes = [] {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  return all;
}();

const std::string_view kSets[8] = {
    "",  "\t\n\r ", "0123456789",     "+-$", std::string_view("\0\f\v\x1b\x7f\x80\x9b\xff", 8),
    " ", kAllBytes, "abcdefABCDEFxyz"};
constexpr char kFill[8] = {' ', '\n', '0', 'a', '\r', '\t', '1', '\0'};

CheckStream stream;  // 64 KiB of buffer: not on the stack

// `what` is built only for a finding.
template <class What>
void Require(bool ok, const What& what) {
  if (!ok) throw Finding{what()};
}

template <class T>
const T& Value(const Outcome<T>& outcome) {
  return std::get<T>(outcome);
}

void Run(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return;
  const std::uint8_t flags = data[0];
  const bool output = (flags & 1) == 0;
  const char fill = kFill[(flags >> 1) & 7];
  // Fill bytes in front of the file, ending shortly before or after a buffer boundary.
  const std::size_t padTo[16] = {0, 0, 0, 0, 0, 0, 0, 4096, 65536, 2 * 65536};
  const std::size_t padding = padTo[flags >> 4] > 0 ? padTo[flags >> 4] + 128 - data[1] : 0;
  const std::string name = ScratchDirectory() + "/" + std::string(1 + data[2] % 200, 'n');
  std::size_t operationCount = data[3] % 24;
  data += 4;
  size -= 4;
  if (operationCount > size) operationCount = size;
  const std::uint8_t* operations = data;
  const std::string file =
      std::string(padding, fill) +
      std::string(reinterpret_cast<const char*>(data + operationCount), size - operationCount);
  WriteScratchFile(name, file);

  ReadingModel model(file);
  std::optional<ExpectedEnding> expected;  // set just before a call the model says must fail
  std::string calls;                       // the calls made so far, for a finding
  auto trace = [&] {
    return std::string(output ? "output" : "answer") + " file of " + std::to_string(padding) +
           " fill bytes " + Visible(std::string_view(&fill, 1)) + " and " +
           Visible(file.substr(padding, 300)) + ":" + calls;
  };
  auto fails = [&](const auto& outcome) {
    if (auto* failure = std::get_if<StreamFailure>(&outcome)) {
      expected = ExpectedStreamError(*failure, output, name);
      return true;
    }
    return false;
  };
  auto sameState = [&] {
    Require(stream.AtEnd() == model.AtEnd() && stream.Current == model.Current(), [&] {
      return trace() + " look-ahead " + std::to_string(stream.Current) + ", model " +
             std::to_string(model.Current());
    });
  };

  const std::optional<Ending> ending = RunInProcess([&] {
    stream.Open(name, output ? skOutput : skAnswer);
    sameState();
    for (std::size_t i = 0; i < operationCount; ++i) {
      const std::uint8_t op = operations[i];
      const std::string_view first = kSets[(op >> 3) & 7];
      const std::string_view second = kSets[(op >> 6) * 2 + 1];  // blanks, +-$, space, letters
      switch (op & 7) {
        case 1: {
          // The reads beyond the original ones, chosen by the operation's other bits.
          switch ((op >> 3) & 7) {
            case 1: {
              // A range wide enough that both sides of each limit are easy to write.
              constexpr std::int64_t kMin = -(std::int64_t{1} << 40), kMax = 999999999999;
              calls += " ReadInteger64InRange(-2^40, 999999999999)";
              const Outcome<std::int64_t> want = model.ReadInteger64InRange(kMin, kMax);
              const bool fail = fails(want);
              const std::int64_t got = stream.ReadInteger64InRange(kMin, kMax, "v");
              Require(!fail, [&] { return trace() + " returned instead of failing"; });
              Require(got == Value(want), [&] { return trace() + " gave " + std::to_string(got); });
              break;
            }
            case 0: {
              calls += " ReadInteger64";
              const Outcome<std::int64_t> want = model.ReadInteger64();
              const bool fail = fails(want);
              const std::int64_t got = stream.ReadInteger64();
              Require(!fail, [&] { return trace() + " returned instead of failing"; });
              Require(got == Value(want), [&] { return trace() + " gave " + std::to_string(got); });
              break;
            }
            case 2: {
              calls += " ReadReal";
              Outcome<std::string> token = model.RealToken();
              std::string why;
              if (const auto* text = std::get_if<std::string>(&token)) {
                if (oracle::RealIsRight(*text, std::nullopt, why)) {
                  token = ReadingModel::NotReal(*text);  // the oracle says: not a real
                }
              }
              const bool fail = fails(token);
              const double got = stream.ReadReal();
              Require(!fail, [&] { return trace() + " returned instead of failing"; });
              Require(oracle::RealIsRight(Value(token), got, why),
                      [&] { return trace() + " gave a wrong value: " + why; });
              break;
            }
            case 4: {
              // A line or a token up to a bound: below the buffer's size, or beyond it.
              const bool line = (op >> 6) % 2 == 0;
              const std::size_t max = (op >> 6) < 2 ? 300 : 70000;
              calls += std::string(line ? " ReadLineUpTo(" : " ReadTokenUpTo(") +
                       std::to_string(max) + ")";
              const Outcome<std::string> want =
                  line ? model.ReadLineUpTo(max) : model.ReadTokenUpTo(max);
              const bool fail = fails(want);
              const std::string got =
                  line ? stream.ReadLineUpTo(max, "s") : stream.ReadTokenUpTo(max, "s");
              Require(!fail, [&] { return trace() + " returned instead of failing"; });
              Require(got == Value(want), [&] {
                return trace() + " gave " + Visible(got) + ", model " + Visible(Value(want));
              });
              break;
            }
            case 3: {
              calls += " ReadLine";
              const Outcome<std::string> want = model.ReadLine();
              const bool fail = fails(want);
              const Text got = stream.ReadLine();
              Require(!fail, [&] { return trace() + " returned instead of failing"; });
              Require(got.View() == Value(want), [&] {
                return trace() + " gave " + Visible(got.View()) + ", model " + Visible(Value(want));
              });
              break;
            }
            case 5: {
              calls += " SeekLineEnd";
              const bool want = model.SeekLineEnd();
              Require(stream.SeekLineEnd() == want, [&] { return trace() + " differs"; });
              break;
            }
            case 6: {
              calls += " AtLineEnd";
              Require(stream.AtLineEnd() == model.AtLineEnd(),
                      [&] { return trace() + " differs"; });
              break;
            }
            case 7: {
              calls += " ReadIntegerInRange(-5, 100)";
              const Outcome<std::int32_t> want = model.ReadIntegerInRange(-5, 100);
              const bool fail = fails(want);
              const std::int32_t got = stream.ReadIntegerInRange(-5, 100, "v");
              Require(!fail, [&] { return trace() + " returned instead of failing"; });
              Require(got == Value(want), [&] { return trace() + " gave " + std::to_string(got); });
              break;
            }
          }
          break;
        }
        case 0: {
          calls += " ReadInteger";
          const Outcome<std::int32_t> want = model.ReadInteger();
          const bool fail = fails(want);
          const std::int32_t got = stream.ReadInteger();
          Require(!fail, [&] {
            return trace() + " returned " + std::to_string(got) + " instead of failing";
          });
          Require(got == Value(want), [&] {
            return trace() + " gave " + std::to_string(got) + ", model " +
                   std::to_string(Value(want));
          });
          break;
        }
        case 2: {
          calls += " ReadToken(" + Visible(first) + ", " + Visible(second) + ")";
          const Outcome<std::string> want = model.ReadToken(first, second);
          const bool fail = fails(want);
          const Text got = stream.ReadToken(CharSet(first), CharSet(second));
          Require(!fail, [&] { return trace() + " returned instead of failing"; });
          Require(got.View() == Value(want), [&] {
            return trace() + " gave " + Visible(got.View()) + ", model " + Visible(Value(want));
          });
          break;
        }
        case 3: {
          calls += " SeekEnd";
          const bool want = model.SeekEnd();
          Require(stream.SeekEnd() == want, [&] { return trace() + " differs"; });
          break;
        }
        case 4: {
          calls += " NextChar";
          const Outcome<unsigned char> want = model.NextChar();
          const bool fail = fails(want);
          const unsigned char got = stream.NextChar();
          Require(!fail, [&] { return trace() + " returned instead of failing"; });
          Require(got == Value(want), [&] { return trace() + " gave " + std::to_string(got); });
          break;
        }
        case 5: {
          calls += " CurrentChar";
          const Outcome<unsigned char> want = model.CurrentChar();
          const bool fail = fails(want);
          const unsigned char got = stream.CurrentChar();
          Require(!fail, [&] { return trace() + " returned instead of failing"; });
          Require(got == Value(want), [&] { return trace() + " gave " + std::to_string(got); });
          break;
        }
        case 6: {
          calls += " SkipChars(" + Visible(first) + ")";
          model.SkipChars(first);
          stream.SkipChars(CharSet(first));
          break;
        }
        case 7: calls += " AtEnd"; break;
      }
      sameState();
    }
  });
  stream.Close();
  std::destroy_at(&stream);
  std::construct_at(&stream);

  if (!expected) {
    Require(!ending, [&] {
      return trace() + " ended the check with exit code " +
             (ending ? std::to_string(ending->ExitCode) + " and " + Visible(ending->Console) : "");
    });
    return;
  }
  Require(ending.has_value(), [&] { return trace() + " did not end the check"; });
  Require(ending->ExitCode == expected->ExitCode && ending->Console == expected->Console, [&] {
    return trace() + " ended with exit code " + std::to_string(ending->ExitCode) + " and " +
           Visible(ending->Console) + ", model " + std::to_string(expected->ExitCode) + " and " +
           Visible(expected->Console);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReportFindings([&] { Run(data, size); });
  return 0;
}
