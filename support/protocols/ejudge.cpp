// ejudge's own exit codes:
//
//   check <input file> <output file> <answer file>
//
// Exit code 0 accepts, 4 is a presentation error, 5 a wrong answer, 6 a failure of the check, 7
// a partial solution: partial credit with its score, whose value goes as one line to standard
// output; partial credit without a score is a wrong answer. The verdict text and the comment go
// as one UTF-8 line to standard error. A byte 26 is an ordinary byte; a file only has to open for
// reading. Standard error never gets colours or a tone.
//
// As an interactor:
//
//   interactor <input file> <output file> [<answer file>]
//
// with the solution's output on standard input and its input on standard output, the same exit
// codes and the line on standard error. The output file is created for the checker that ejudge
// runs after the interactor, with what the interactor wrote for it (ToOutputFile). Standard
// output is the solution's, so no score goes there: partial credit is a wrong answer, its score
// in the comment.

#include "support/format.h"
#include "support/internal/utf8_line.h"
#include "support/platform/command_line.h"
#include "support/platform/console.h"
#include "support/protocols/interactor.h"
#include "support/protocols/protocol.h"
#include "support/protocols/start.h"
#include "support/startup.h"

namespace {

// Standard error is the only place the verdict goes.
bool BreakIsShown() { return true; }

// The exit code of a partial solution; its score goes to standard output.
constexpr std::uint8_t kPartialSolution = 7;

// An interactor's input and answer file, which its output file must not be.
const platform::PathChar* judgedFiles[2] = {};

std::uint8_t ExitCode(const Verdict& verdict) {
  if (verdict.Scored && verdict.Kind == vrPartial) return kPartialSolution;
  switch (verdict.Kind) {
    case vrAccepted: return 0;
    case vrPresentationError: return 4;
    case vrWrongAnswer:
    case vrPartial: return 5;
    case vrFailure: break;
  }
  return 6;
}

}  // namespace

namespace protocol {

const bool HasRoomForArguments = false;
const bool EndMarkerEndsFile = false;
const bool FilesOpenForWriting = false;

bool ReportsScores() { return !StartsInteractor; }

void Start(int argc, char* argv[]) {
  if (StartsInteractor) {
    const platform::CommandLine& line =
        BeginStart(argc, argv,
                   {.BreakIsShown = BreakIsShown,
                    .Names = platform::snFromUtf8,
                    .Least = 2,
                    .Most = 3,
                    .LineBreak = " ",
                    .Usage = " <input file> <output file> [<answer file>]"});
    judgedFiles[0] = line.files[0].path;
    judgedFiles[1] = line.files.size() == 3 ? line.files[2].path : nullptr;
    InputFile.Open(line.files[0], skInput);
    AttachSolution();
    NameOutputFile(line.files[1]);
    if (line.files.size() == 3) AnswerFile.Open(line.files[2], skAnswer);
    return;
  }
  OpenNamedFiles(BeginStart(argc, argv,
                            {.BreakIsShown = BreakIsShown,
                             .Names = platform::snFromUtf8,
                             .Least = 3,
                             .Most = 3,
                             .LineBreak = " ",
                             .Usage = " <input file> <output file> <answer file>"}));
}

std::uint8_t Deliver(Verdict& verdict) {
  (void)SaveOutputFile(verdict, {judgedFiles[0], judgedFiles[1]});
  if (verdict.Scored && verdict.Kind == vrPartial) {
    platform::WriteStandardOutput((RealText(verdict.Earned) + "\n").View());
  }
  platform::ConsolePlain(VerdictLine(verdict).View());
  return ExitCode(verdict);
}

}  // namespace protocol
