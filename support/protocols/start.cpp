/*
 * Carries a protocol's Start from process set-up through a checked command line to opened streams;
 * BeginStart must come first, since OpenNamedFiles indexes its result unchecked.
 */
#include "support/protocols/start.h"

#include "support/platform/file.h"
#include "support/platform/process.h"
#include "support/protocols/protocol.h"
#include "support/startup.h"

namespace protocol {

bool StartsInteractor = false;

const platform::CommandLine& BeginStart(int argc, char* argv[], const StartRules& rules) {
  platform::PrepareProcess(rules.BreakIsShown);
  const platform::CommandLine& line = platform::ReadCommandLine(argc, argv, rules.Names);
  // Runs even for a count about to be refused, so the callback cannot assume any file is present.
  if (rules.Read != nullptr) rules.Read(line);
  if (line.files.size() < rules.Least || line.files.size() > rules.Most) {
    // With Least 3 and Most 4, two or five files end here; callers index up to Least relying on
    // it.
    FinishCheck(rcFail, UsageComment(line.program, rules.LineBreak, rules.Usage));
  }
  return line;
}

void OpenNamedFiles(const platform::CommandLine& line) {
  InputFile.Open(line.files[0], skInput);
  OutputFile.Open(line.files[1], skOutput);
  AnswerFile.Open(line.files[2], skAnswer);
}

std::int64_t MeasureOpenedFile(const platform::FileName& name, platform::FileHandle file) {
  return FilesOpenForWriting ? FileLength(name) : platform::HandleLength(file);
}

}  // namespace protocol
