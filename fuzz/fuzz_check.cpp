// Fuzzes the whole check on an arbitrary (answer, output) pair, judged in-process: start-up with
// the command line, the two-part comparison and the verdict, compared with the plain models
// (reading_model.h, verdict_model.h) for exit code, console bytes and result-file bytes.
//
// Input: flags, the answer's length (two bytes, little-endian), the answer, then the output. The
// flags choose console or result-file mode, a missing output or answer file, a result file in a
// directory that does not exist, and an old result file that must keep its content whenever no
// result file is written.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/in_process.h"
#include "fuzz/reading_model.h"
#include "fuzz/verdict_model.h"
#include "problem/two_parts.h"
#include "support/cp866.h"
#include "support/startup.h"

namespace {

// What the checker must do with these files, read the way the design reads them: the answer's
// integer first in each pair, the first pair before the second.
ExpectedEnding Judge(const std::string* answer, const std::string* output,
                     const std::string& answerName, const std::string& outputName,
                     const std::string& resultName, bool resultWritable) {
  if (output == nullptr) {
    return ExpectedFinish(2, Cut255(std::string("Отсутствует файл "_cp866) + outputName), true,
                          resultName, resultWritable);
  }
  ReadingModel answerModel(answer != nullptr ? *answer : "");
  ReadingModel outputModel(*output);
  bool correct[2];
  for (bool& part : correct) {
    const Outcome<std::int32_t> a = answerModel.ReadInteger();
    if (auto* failure = std::get_if<StreamFailure>(&a)) {
      return ExpectedStreamError(*failure, false, answerName, resultName, resultWritable);
    }
    const Outcome<std::int32_t> o = outputModel.ReadInteger();
    if (auto* failure = std::get_if<StreamFailure>(&o)) {
      return ExpectedStreamError(*failure, true, outputName, resultName, resultWritable);
    }
    part = std::get<std::int32_t>(a) == std::get<std::int32_t>(o);
  }
  if (correct[0] && correct[1]) {
    return ExpectedFinish(0, "", outputModel.SeekEnd(), resultName, resultWritable);
  }
  if (correct[0]) {
    return ExpectedFinish(7, std::string("Верен только пункт А"_cp866), true, resultName,
                          resultWritable);
  }
  if (correct[1]) {
    return ExpectedFinish(8, std::string("Верен только пункт Б"_cp866), true, resultName,
                          resultWritable);
  }
  return ExpectedFinish(1, "", true, resultName, resultWritable);
}

void Run(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return;
  const std::uint8_t flags = data[0];
  const bool resultMode = flags & 1;
  const bool outputMissing = flags & 2;
  const bool answerMissing = flags & 4;
  const bool resultUnwritable = flags & 8;
  const bool oldResult = flags & 16;
  std::size_t answerSize = data[1] | (std::size_t{data[2]} << 8);
  data += 3;
  size -= 3;
  if (answerSize > size) answerSize = size;
  const std::string answer(reinterpret_cast<const char*>(data), answerSize);
  const std::string output(reinterpret_cast<const char*>(data + answerSize), size - answerSize);

  const std::string& dir = ScratchDirectory();
  std::string input = dir + "/input.txt", outputName = dir + "/output.txt",
              answerName = dir + "/answer.txt";
  const std::string resultName =
      resultMode ? dir + (resultUnwritable ? "/missing/result.txt" : "/result.txt") : "";
  const std::string oldContent = "old result\r\n";
  WriteScratchFile(input, "1 2\n");
  if (outputMissing) {
    unlink(outputName.c_str());
  } else {
    WriteScratchFile(outputName, output);
  }
  if (answerMissing) {
    unlink(answerName.c_str());
  } else {
    WriteScratchFile(answerName, answer);
  }
  if (oldResult && !resultUnwritable) {
    WriteScratchFile(dir + "/result.txt", oldContent);
  } else {
    unlink((dir + "/result.txt").c_str());
  }

  const ExpectedEnding expected =
      Judge(answerMissing ? nullptr : &answer, outputMissing ? nullptr : &output, answerName,
            outputName, resultName, !resultUnwritable);
  std::string argv0 = "check";
  std::vector<char*> argv = {argv0.data(), input.data(), outputName.data(), answerName.data()};
  std::string resultArgument = resultName;
  if (resultMode) argv.push_back(resultArgument.data());
  argv.push_back(nullptr);

  const std::optional<Ending> ending = RunInProcess([&] {
    StartCheck(static_cast<int>(argv.size()) - 1, argv.data());
    CheckTwoParts();
  });
  // Built only for a finding.
  auto what = [&] {
    return "answer " + Visible(answer.substr(0, 300)) + (answerMissing ? " (missing)" : "") +
           ", output " + Visible(output.substr(0, 300)) + (outputMissing ? " (missing)" : "") +
           (resultMode ? ", with a result file" : "");
  };
  if (!ending) throw Finding{what() + ": the check did not end"};
  if (ending->ExitCode != expected.ExitCode || ending->Console != expected.Console) {
    throw Finding{what() + ": exit code " + std::to_string(ending->ExitCode) + " and console " +
                  Visible(ending->Console) + ", model " + std::to_string(expected.ExitCode) +
                  " and " + Visible(expected.Console)};
  }
  const std::optional<std::string> result = ReadScratchFile(dir + "/result.txt");
  const std::optional<std::string> expectedResult =
      expected.ResultFile
          ? expected.ResultFile
          : (oldResult && !resultUnwritable ? std::optional(oldContent) : std::nullopt);
  if (result != expectedResult) {
    throw Finding{what() + ": result file " + Visible(result.value_or("(none)")) + ", model " +
                  Visible(expectedResult.value_or("(none)"))};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReportFindings([&] { Run(data, size); });
  return 0;
}
