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
#include "fuzz/stream_operations.h"
#include "fuzz/verdict_model.h"
#include "support/stream.h"

namespace {

CheckStream stream;  // 64 KiB of buffer: not on the stack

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
      ApplyOperation(operations[i], stream, model, calls, fails, trace, [](NeedKind) {});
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
