#include "support/startup.h"

#include "support/cp866.h"
#include "support/platform/command_line.h"
#include "support/platform/process.h"

platform::FileName ResultFileName;

CheckStream InputFile;
CheckStream OutputFile;
CheckStream AnswerFile;

namespace {

// The part of argument 0 after its last backslash or its last slash (both separate paths on the
// platforms the checker is built for).
std::string_view ProgramName(std::string_view name) {
  const std::size_t separator = name.find_last_of("\\/");
  if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
  return name;
}

// A keyboard break shows "^C" only where the console is in use: without a result file.
bool BreakIsShown() { return ResultFileName.shown.empty(); }

}  // namespace

void StartCheck(int argc, char* argv[]) {
  platform::PrepareProcess(BreakIsShown);
  const platform::CommandLine& line = platform::ReadCommandLine(argc, argv);
  const std::size_t n = line.files.size();
  if (n != 3 && n != 4) {
    const Text usage = Text(ProgramName(line.program)) +
                       " <input file> <output file> <answer file> [<result file>]";
    FinishCheck(rcFail,
                Text("Тестирующая программа должна вызываться со следующими параметрами:"_cp866) +
                    "\r\n" + usage.View());
  }
  ResultFileName = n == 4 ? line.files[3] : platform::FileName();
  InputFile.Open(line.files[0], skInput);
  OutputFile.Open(line.files[1], skOutput);
  AnswerFile.Open(line.files[2], skAnswer);
}
