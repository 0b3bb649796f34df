// The original protocol (support/protocols/original.h).

#include "support/protocols/original.h"

#include "support/cp866.h"
#include "support/format.h"
#include "support/internal/own_files.h"
#include "support/platform/command_line.h"
#include "support/platform/console.h"
#include "support/protocols/interactor.h"
#include "support/protocols/protocol.h"
#include "support/protocols/start.h"
#include "support/startup.h"

volatile std::sig_atomic_t Destination = vdConsole;
platform::FileName ResultFileName;

void UseResultFile(const platform::FileName& name) {
  ResultFileName = name;
  Destination = vdResultFile;
}

namespace {

constexpr std::uint8_t kLightGrey = 7;

// The three files of the command line, for telling the result file apart from them.
const platform::PathChar* judgedFiles[3] = {};

// Whether a failure has begun to show on the console, which it does whatever the destination.
volatile std::sig_atomic_t failureShown = 0;

// A keyboard break shows "^C" only where the console is in use: the destination, or a failure.
bool BreakIsShown() { return Destination == vdConsole || failureShown != 0; }

// The grey comment line: a blank, the comment, a blank, CR and LF, cut at 255 bytes.
void ShowComment(const Verdict& verdict) {
  platform::ConsoleWrite(kLightGrey, (Text(" ") + verdict.Comment.View() + " \r\n").View());
}

// A failure: always on the console, with the tone.
std::uint8_t ShowFailure(const Verdict& verdict) {
  failureShown = 1;
  platform::ConsoleWrite(verdict.Colour, verdict.Description.View());
  platform::ConsoleTone();
  ShowComment(verdict);
  return rcFail;
}

// A byte of the description or comment as the result file holds it: CR and LF become '?', so
// the file keeps its three lines (in code page 866 those bytes have no other glyph).
char ResultFileByte(char c) { return c == '\r' || c == '\n' ? '?' : c; }

// The three lines of the result file, each ended by CR LF; false when it cannot be created,
// written or closed, or is one of the check's own files (which is then left untouched).
bool WriteResultFile(const Verdict& verdict) {
  if (IsOwnFile(ResultFileName.path, {judgedFiles[0], judgedFiles[1], judgedFiles[2]})) {
    return false;
  }
  const Text number = IntegerText(verdict.Code);
  char bytes[96 + 2 * Text::kCapacity];
  std::size_t size = 0;
  const auto append = [&](std::string_view piece, bool message) {
    for (char c : piece) bytes[size++] = message ? ResultFileByte(c) : c;
  };
  append(".Result Number = ", false);
  append(number.View(), false);
  append("\r\n.Result Description = ", false);
  append(verdict.Description.View(), true);
  append("\r\n.Check Comments = ", false);
  append(verdict.Comment.View(), true);
  append("\r\n", false);
  // The name must be whole to create the file; only the message is cut.
  return platform::WriteNewFile(ResultFileName.path, std::string_view(bytes, size));
}

}  // namespace

namespace protocol {

const bool HasRoomForArguments = false;
const bool EndMarkerEndsFile = true;
const bool FilesOpenForWriting = true;

// Its partial credit is numbered; a score shows only in the comment.
bool ReportsScores() { return false; }

void Start(int argc, char* argv[]) {
  const platform::CommandLine& line =
      BeginStart(argc, argv,
                 {.BreakIsShown = BreakIsShown,
                  .Names = platform::snAsGiven,
                  .Least = 3,
                  .Most = 4,
                  .LineBreak = "\r\n",
                  .Usage = " <input file> <output file> <answer file> [<result file>]"});
  const std::size_t n = line.files.size();
  for (std::size_t i = 0; i < 3; ++i) judgedFiles[i] = line.files[i].path;
  if (n == 4) {
    UseResultFile(line.files[3]);
  } else {
    Destination = vdConsole;
  }
  if (!StartsInteractor) {
    OpenNamedFiles(line);
    return;
  }
  // An interactor: the solution on standard input and output, the output file written.
  InputFile.Open(line.files[0], skInput);
  AttachSolution();
  NameOutputFile(line.files[1]);
  AnswerFile.Open(line.files[2], skAnswer);
}

std::uint8_t Deliver(Verdict& verdict) {
  (void)SaveOutputFile(verdict, {judgedFiles[0], judgedFiles[2]});
  if (verdict.Kind == vrFailure) return ShowFailure(verdict);
  if (Destination == vdResultFile) {
    if (WriteResultFile(verdict)) return 0;
    MakeFailure(verdict, CannotCreate(ResultFileName.shown));
    return ShowFailure(verdict);
  }
  platform::ConsoleWrite(verdict.Colour, verdict.Description.View());
  ShowComment(verdict);
  return static_cast<std::uint8_t>(verdict.Code);
}

}  // namespace protocol
