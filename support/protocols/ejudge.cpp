// ejudge's own exit codes:
//
//   check <input file> <output file> <answer file>
//
// Exit code 0 accepts, 4 is a presentation error, 5 a wrong answer, 6 a failure of the check, 7
// a partial solution: partial credit with its score, whose value goes as one line to standard
// output; partial credit without a score is a wrong answer. The verdict text and the comment go
// as one UTF-8 line to standard error. A byte 26 is an ordinary byte; a file only has to open for
// reading. Standard error never gets colours or a tone.

#include "support/format.h"
#include "support/internal/utf8_line.h"
#include "support/platform/command_line.h"
#include "support/platform/console.h"
#include "support/protocols/protocol.h"
#include "support/protocols/start.h"
#include "support/startup.h"

namespace {

// Standard error is the only place the verdict goes.
bool BreakIsShown() { return true; }

// The exit code of a partial solution; its score goes to standard output.
constexpr std::uint8_t kPartialSolution = 7;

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

bool ReportsScores() { return true; }

void Start(int argc, char* argv[]) {
  OpenNamedFiles(BeginStart(argc, argv,
                            {.BreakIsShown = BreakIsShown,
                             .Names = platform::snFromUtf8,
                             .Least = 3,
                             .Most = 3,
                             .LineBreak = " ",
                             .Usage = " <input file> <output file> <answer file>"}));
}

std::uint8_t Deliver(Verdict& verdict) {
  if (verdict.Scored && verdict.Kind == vrPartial) {
    platform::WriteStandardOutput((RealText(verdict.Earned) + "\n").View());
  }
  platform::ConsolePlain(VerdictLine(verdict).View());
  return ExitCode(verdict);
}

}  // namespace protocol
