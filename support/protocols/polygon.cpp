// The exit-code protocol of the Polygon family:
//
//   check <input file> <output file> <answer file> [<report file>]
//
// Exit code 0 accepts, 1 is a wrong answer, 2 a presentation error, 3 a failure of the check, 7
// points: partial credit with its score, whose line is "points", the score's value and the
// verdict text ("points 0.5 PC1 …"); partial credit without a score is a wrong answer whose
// comment begins with its verdict text ("wrong answer PC1 …"). The
// verdict goes as one UTF-8 line ("ok …", "wrong answer …", "wrong output format …",
// "FAIL …") to standard error, or with a fourth argument into the report file instead; a report
// file that cannot be written (or is one of the judged files) puts the failure on standard
// error. A byte 26 is an ordinary byte; a file only has to open for reading. Standard error
// never gets colours or a tone.
//
// As an interactor:
//
//   interactor <input file> <output file> [<answer file>]
//
// with the solution's output on standard input and its input on standard output. The output file
// is created for the checker the judge runs after an accepting interactor, with what the
// interactor wrote for it (ToOutputFile); the verdict's line goes to standard error, with the
// checker's exit codes.

#include <csignal>

#include "support/format.h"
#include "support/internal/own_files.h"
#include "support/internal/utf8_line.h"
#include "support/platform/command_line.h"
#include "support/platform/console.h"
#include "support/protocols/interactor.h"
#include "support/protocols/protocol.h"
#include "support/protocols/start.h"
#include "support/startup.h"

namespace {

// Where the verdict goes: decided at start-up, switched to standard error when the report file
// cannot take it. The interrupt handler reads it.
volatile std::sig_atomic_t toReportFile = 0;
bool BreakIsShown() { return toReportFile == 0; }

platform::FileName reportFile;
const platform::PathChar* judgedFiles[3] = {};

// The exit code of points, and the word its line begins with, before the value.
constexpr std::uint8_t kPoints = 7;
constexpr std::string_view kPointsWord = "points ";

std::uint8_t ExitCode(const Verdict& verdict) {
  if (verdict.Scored && verdict.Kind == vrPartial) return kPoints;
  switch (verdict.Kind) {
    case vrAccepted: return 0;
    case vrWrongAnswer:
    case vrPartial: return 1;
    case vrPresentationError: return 2;
    case vrFailure: break;
  }
  return 3;
}

// The protocol's word for the verdict, then the comment; a partial answer's comment begins with
// its verdict text.
Utf8Line ReportLine(const Verdict& verdict) {
  Utf8Line line;
  switch (verdict.Kind) {
    case vrAccepted: line.Word("ok"); break;
    case vrWrongAnswer: line.Word("wrong answer"); break;
    case vrPresentationError: line.Word("wrong output format"); break;
    case vrPartial:
      if (verdict.Scored) {
        line.Word(kPointsWord).Glyphs(RealText(verdict.Earned)).Word(" ");
      } else {
        line.Word("wrong answer ");
      }
      line.Glyphs(verdict.Description);
      break;
    case vrFailure: line.Word("FAIL"); break;
  }
  if (!verdict.Comment.Empty()) line.Word(" ").Glyphs(verdict.Comment);
  line.Word("\n");
  return line;
}

}  // namespace

namespace protocol {

const bool HasRoomForArguments = false;
const bool EndMarkerEndsFile = false;
const bool FilesOpenForWriting = false;

bool ReportsScores() { return true; }

namespace {

// The interactor's start: the answer file is optional, the output file is written.
void StartAsInteractor(int argc, char* argv[]) {
  const platform::CommandLine& line =
      BeginStart(argc, argv,
                 {.BreakIsShown = BreakIsShown,
                  .Names = platform::snFromUtf8,
                  .Least = 2,
                  .Most = 3,
                  .LineBreak = " ",
                  .Usage = " <input file> <output file> [<answer file>]"});
  const std::size_t n = line.files.size();
  judgedFiles[0] = line.files[0].path;
  judgedFiles[1] = n == 3 ? line.files[2].path : nullptr;
  judgedFiles[2] = nullptr;
  toReportFile = 0;
  InputFile.Open(line.files[0], skInput);
  AttachSolution();
  NameOutputFile(line.files[1]);
  if (n == 3) AnswerFile.Open(line.files[2], skAnswer);
}

}  // namespace

void Start(int argc, char* argv[]) {
  if (StartsInteractor) {
    StartAsInteractor(argc, argv);
    return;
  }
  const platform::CommandLine& line =
      BeginStart(argc, argv,
                 {.BreakIsShown = BreakIsShown,
                  .Names = platform::snFromUtf8,
                  .Least = 3,
                  .Most = 4,
                  .LineBreak = " ",
                  .Usage = " <input file> <output file> <answer file> [<report file>]"});
  const std::size_t n = line.files.size();
  for (std::size_t i = 0; i < 3; ++i) judgedFiles[i] = line.files[i].path;
  reportFile = n == 4 ? line.files[3] : platform::FileName();
  toReportFile = n == 4 ? 1 : 0;
  OpenNamedFiles(line);
}

std::uint8_t Deliver(Verdict& verdict) {
  (void)SaveOutputFile(verdict, {judgedFiles[0], judgedFiles[1]});
  if (toReportFile != 0) {
    if (!IsOwnFile(reportFile.path, {judgedFiles[0], judgedFiles[1], judgedFiles[2]}) &&
        platform::WriteNewFile(reportFile.path, ReportLine(verdict).View())) {
      return ExitCode(verdict);
    }
    toReportFile = 0;
    MakeFailure(verdict, CannotCreate(reportFile.shown));
  }
  platform::ConsolePlain(ReportLine(verdict).View());
  return ExitCode(verdict);
}

}  // namespace protocol
