#include "support/startup.h"

#include "support/cp866.h"
#include "support/platform/process.h"

std::string_view ResultFileName;

CheckStream InputFile;
CheckStream OutputFile;
CheckStream AnswerFile;

namespace {

// The part of argument 0 after its last backslash, or, on this platform, its last slash.
std::string_view ProgramName(const char* argument0) {
  std::string_view name = argument0 != nullptr ? argument0 : "";
  const std::size_t separator = name.find_last_of("\\/");
  if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
  return name;
}

// A keyboard break shows "^C" only where the console is in use: without a result file.
bool BreakIsShown() { return ResultFileName.empty(); }

}  // namespace

void StartCheck(int argc, char* argv[]) {
  platform::PrepareProcess(BreakIsShown);
  const int n = argc - 1;
  if (n != 3 && n != 4) {
    const Text usage = Text(ProgramName(argc > 0 ? argv[0] : nullptr)) +
                       " <input file> <output file> <answer file> [<result file>]";
    FinishCheck(rcFail,
                Text("Тестирующая программа должна вызываться со следующими параметрами:"_cp866) +
                    "\r\n" + usage.View());
  }
  ResultFileName = n == 4 ? argv[4] : std::string_view();
  InputFile.Open(argv[1], skInput);
  OutputFile.Open(argv[2], skOutput);
  AnswerFile.Open(argv[3], skAnswer);
}
