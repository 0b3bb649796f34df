// Fuzzes the whole check on an arbitrary (answer, output) pair, judged in-process: start-up with
// the command line, the comparison and the verdict, compared with the plain models
// (reading_model.h, verdict_model.h, checks_model.h) for exit code, console bytes and the bytes
// of the verdict's file, in the judging protocol this fuzzer is built for (FUZZ_PROTOCOL,
// verdict_model.h): the result file of the original protocol, the judge message in the feedback
// directory of the problem-package protocol (the output then on standard input), the report file
// of the Polygon family, none for ejudge. The check is the two-part check, or one of the standard
// checks: tokens-check or reals-check-6.
//
// Input: flags, the answer's length (two bytes, little-endian), the answer, then the output. The
// flags choose console or result-file mode, a missing output or answer file, a result file in a
// directory that does not exist, an old result file that must keep its content whenever no
// result file is written, a tolerance for the problem-package tokens check (the default
// validator's arguments checks_model::kToleranceArguments), and, in their two highest bits, the
// check (1 tokens, 2 reals, else the two-part check). In the problem-package protocol every
// failure's console line must stand in the feedback directory's judgeerror.txt too.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "checks/standard_checks.h"
#include "fuzz/checks_model.h"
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
  if (kModelProtocol == ModelProtocol::kKattis && !resultWritable) {
    // The feedback directory is missing: a failure before anything is read.
    return ExpectedFinish(5, Cut255(std::string("Отсутствует каталог "_cp866) + resultName), true,
                          "", true);
  }
  if (output == nullptr) {
    return ExpectedFinish(2, Cut255(std::string("Отсутствует файл "_cp866) + outputName), true,
                          resultName, resultWritable);
  }
  ReadingModel answerModel(answer != nullptr ? *answer : "", kModelEndsAt26);
  ReadingModel outputModel(*output, kModelEndsAt26);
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
                          resultWritable, "0.5");
  }
  if (correct[1]) {
    return ExpectedFinish(8, std::string("Верен только пункт Б"_cp866), true, resultName,
                          resultWritable, "0.5");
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
  const int check = flags >> 6;  // 1 tokens, 2 reals, else the two-part check
  const bool tolerance = (flags & 32) && check == 1 && kModelProtocol == ModelProtocol::kKattis;
  std::size_t answerSize = data[1] | (std::size_t{data[2]} << 8);
  data += 3;
  size -= 3;
  if (answerSize > size) answerSize = size;
  const std::string answer(reinterpret_cast<const char*>(data), answerSize);
  const std::string output(reinterpret_cast<const char*>(data + answerSize), size - answerSize);

  const std::string& dir = ScratchDirectory();
  std::string input = dir + "/input.txt", outputName = dir + "/output.txt",
              answerName = dir + "/answer.txt";
  // The problem-package protocol always has its feedback directory, and its output on standard
  // input (empty when the output is "missing"); ejudge has no file of its own.
  const bool kattis = kModelProtocol == ModelProtocol::kKattis;
  const bool ejudge = kModelProtocol == ModelProtocol::kEjudge;
  const std::string feedback = dir + "/feedback";
  const std::string verdictFile = kattis ? feedback + "/judgemessage.txt" : dir + "/result.txt";
  const std::string resultName =
      kattis                  ? feedback
      : resultMode && !ejudge ? dir + (resultUnwritable ? "/missing/result.txt" : "/result.txt")
                              : "";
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
  const std::string positionFile = feedback + "/diffposition.txt";
  const std::string errorFile = feedback + "/judgeerror.txt";
  if (kattis) {
    unlink(verdictFile.c_str());
    unlink(positionFile.c_str());
    unlink(errorFile.c_str());
    if (resultUnwritable) {
      rmdir(feedback.c_str());
    } else {
      mkdir(feedback.c_str(), 0755);
    }
  }
  if (oldResult && !resultUnwritable) {
    WriteScratchFile(verdictFile, oldContent);
  } else {
    unlink(verdictFile.c_str());
  }

  const std::string empty;
  const std::string* const answerGiven = answerMissing ? nullptr : &answer;
  const std::string* const outputGiven = outputMissing ? (kattis ? &empty : nullptr) : &output;
  const ExpectedEnding expected =
      check == 1
          ? checks_model::JudgeTokens(answerGiven, outputGiven, answerName, outputName, resultName,
                                      !resultUnwritable, tolerance)
          : (check == 2 ? checks_model::JudgeReals : Judge)(
                answerGiven, outputGiven, answerName, outputName, resultName, !resultUnwritable);
  std::string argv0 = "check";
  std::vector<char*> argv = {argv0.data(), input.data(), outputName.data(), answerName.data()};
  std::string resultArgument = resultName;
  if (kattis) {
    argv = {argv0.data(), input.data(), answerName.data(), resultArgument.data()};
  } else if (!resultName.empty()) {
    argv.push_back(resultArgument.data());
  }
  std::vector<std::string> arguments =
      tolerance ? checks_model::kToleranceArguments : std::vector<std::string>();
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // Standard input is the output in the problem-package protocol; the fuzzer's own is put back.
  static const int savedInput = dup(0);
  if (kattis) {
    const int fd = open(outputMissing ? "/dev/null" : outputName.c_str(), O_RDONLY);
    if (fd < 0 || dup2(fd, 0) != 0) std::abort();
    close(fd);
  }
  const int argc = static_cast<int>(argv.size()) - 1;
  const std::optional<Ending> ending = RunInProcess([&] {
    if (check == 1) CheckTokens(argc, argv.data());
    if (check == 2) CheckReals(argc, argv.data());
    StartCheck(argc, argv.data());
    CheckTwoParts();
  });
  if (kattis && dup2(savedInput, 0) != 0) std::abort();
  // Built only for a finding.
  auto what = [&] {
    return "answer " + Visible(answer.substr(0, 300)) + (answerMissing ? " (missing)" : "") +
           ", output " + Visible(output.substr(0, 300)) + (outputMissing ? " (missing)" : "") +
           (resultMode ? ", with a result file" : "") + (tolerance ? ", with a tolerance" : "") +
           (check == 1   ? ", tokens-check"
            : check == 2 ? ", reals-check-6"
                         : "");
  };
  if (!ending) throw Finding{what() + ": the check did not end"};
  if (ending->ExitCode != expected.ExitCode || ending->Console != expected.Console) {
    throw Finding{what() + ": exit code " + std::to_string(ending->ExitCode) + " and console " +
                  Visible(ending->Console) + ", model " + std::to_string(expected.ExitCode) +
                  " and " + Visible(expected.Console)};
  }
  const std::optional<std::string> result = ReadScratchFile(verdictFile);
  const std::optional<std::string> expectedResult =
      expected.ResultFile
          ? expected.ResultFile
          : (oldResult && !resultUnwritable ? std::optional(oldContent) : std::nullopt);
  if (result != expectedResult) {
    throw Finding{what() + ": result file " + Visible(result.value_or("(none)")) + ", model " +
                  Visible(expectedResult.value_or("(none)"))};
  }
  // The tokens check's place of the first difference, beside a rejecting judge message.
  if (kattis) {
    const std::optional<std::string> position = ReadScratchFile(positionFile);
    const std::optional<std::string> expectedPosition =
        check == 1 && expected.ExitCode == 43
            ? checks_model::TokensPosition(answer, outputMissing ? empty : output, tolerance)
            : std::nullopt;
    if (position != expectedPosition) {
      throw Finding{what() + ": diffposition.txt " + Visible(position.value_or("(none)")) +
                    ", model " + Visible(expectedPosition.value_or("(none)"))};
    }
    // A failure's line, where the feedback directory is there to take it.
    const std::optional<std::string> error = ReadScratchFile(errorFile);
    const std::optional<std::string> expectedError = expected.ExitCode == 1 && !resultUnwritable
                                                         ? std::optional(expected.Console)
                                                         : std::nullopt;
    if (error != expectedError) {
      throw Finding{what() + ": judgeerror.txt " + Visible(error.value_or("(none)")) + ", model " +
                    Visible(expectedError.value_or("(none)"))};
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReportFindings([&] { Run(data, size); });
  return 0;
}
