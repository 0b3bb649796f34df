// The comparator protocol of CMS:
//
//   check <input file> <answer file> <output file>
//
// The answer (the test's correct output) comes before the contestant's output. The score, a real
// in [0, 1], goes as the only line of standard output: 1 for an accepted answer (or its score's
// fraction), the fraction of partial credit with a score, 0 for every other verdict. One line
// goes to standard error, of which the judge reads the first: the comment in UTF-8, or, when the
// verdict has none, the word the judge shows in the contestant's language. Exit code 0; a
// failure of the check exits with 1, its message on standard error and nothing on standard
// output. The build speaks English. A byte 26 is an ordinary byte; a file only has to open for
// reading. Standard error never gets colours or a tone.
//
// As a manager (communication tasks):
//
//   manager <FIFO from the solution> <FIFO to the solution> < <input file>
//
// with the test's input on standard input and the solution on the two FIFOs, the first opened
// for reading without waiting for its writer, then the second for writing; score, message and
// exit codes as a comparator's. There is no answer file.

#include "support/format.h"
#include "support/internal/utf8_line.h"
#include "support/platform/command_line.h"
#include "support/platform/console.h"
#include "support/protocols/interactor.h"
#include "support/protocols/protocol.h"
#include "support/protocols/start.h"
#include "support/startup.h"

namespace {

constexpr std::uint8_t kJudged = 0;
constexpr std::uint8_t kFailed = 1;

// The words the judge translates for the contestant, for a verdict without a comment.
constexpr std::string_view kSuccess = "translate:success";
constexpr std::string_view kPartial = "translate:partial";
constexpr std::string_view kWrong = "translate:wrong";

// Standard error is the only place the message goes.
bool BreakIsShown() { return true; }

double ScoreOf(const Verdict& verdict) {
  if (verdict.Scored) return verdict.Earned / verdict.Total;
  return verdict.Kind == vrAccepted ? 1 : 0;
}

std::string_view WordOf(const Verdict& verdict) {
  if (verdict.Kind == vrAccepted) return kSuccess;
  return verdict.Scored ? kPartial : kWrong;
}

}  // namespace

namespace protocol {

const bool HasRoomForArguments = false;
const bool EndMarkerEndsFile = false;
const bool FilesOpenForWriting = false;

bool ReportsScores() { return true; }

namespace {

void StartAsManager(int argc, char* argv[]) {
  const platform::CommandLine& line =
      BeginStart(argc, argv,
                 {.BreakIsShown = BreakIsShown,
                  .Names = platform::snFromUtf8,
                  .Least = 2,
                  .Most = 2,
                  .LineBreak = " ",
                  .Usage = " <FIFO from the solution> <FIFO to the solution> < <input file>"});
  const platform::FileHandle input = platform::StandardInput();
  if (input == platform::kNoFile) FinishCheck(rcFail, Text("Standard input is closed"));
  InputFile.Attach(input, "standard input", skInput);
  AttachSolutionFifos(line.files[0], line.files[1]);
}

}  // namespace

void Start(int argc, char* argv[]) {
  if (StartsInteractor) {
    StartAsManager(argc, argv);
    return;
  }
  const platform::CommandLine& line =
      BeginStart(argc, argv,
                 {.BreakIsShown = BreakIsShown,
                  .Names = platform::snFromUtf8,
                  .Least = 3,
                  .Most = 3,
                  .LineBreak = " ",
                  .Usage = " <input file> <answer file> <output file>"});
  // Opened in the order of every protocol: a missing output outweighs a missing answer.
  InputFile.Open(line.files[0], skInput);
  OutputFile.Open(line.files[2], skOutput);
  AnswerFile.Open(line.files[1], skAnswer);
}

std::uint8_t Deliver(Verdict& verdict) {
  if (verdict.Kind == vrFailure) {
    platform::ConsolePlain(VerdictLine(verdict).View());
    return kFailed;
  }
  platform::WriteStandardOutput((RealText(ScoreOf(verdict)) + "\n").View());
  Utf8Line message;
  if (verdict.Comment.Empty()) {
    message.Word(WordOf(verdict));
  } else {
    message.Glyphs(verdict.Comment);
  }
  platform::ConsolePlain(message.Word("\n").View());
  return kJudged;
}

}  // namespace protocol
