// The problem-package protocol (output validators of the problem package format):
//
//   check <input file> <answer file> <feedback directory> < <contestant's output>
//
// The contestant's output is standard input, never opened by name. The verdict's line goes into
// judgemessage.txt in the feedback directory, in UTF-8; exit code 42 accepts, 43 rejects (a
// wrong answer, a presentation error or a partial answer, the message saying which), and a
// failure of the check exits with 1, its message on standard error and, once the command line
// names a feedback directory, the same bytes in judgeerror.txt there (for the judges that show
// it; where it cannot be written, nothing else changes). A package that scores asks for it by an
// argument after the third, `score_multiplier` or `score`, the name of the file each writes: a
// verdict with a score then writes its fraction or its value there, one real and a line feed,
// and a partial answer with a score is accepted; without one a score is only in the comment. Any
// other argument after the third is a failure with the usage, unless the check takes arguments.
// A byte 26 is an ordinary byte; a file only has to open for reading. Standard error never gets
// colours or a tone.
//
// As an interactor (the interactive output validator) it is started the same way, with the
// solution's output on standard input and its input on standard output. A pass of a multi-pass
// problem that asks for the next (RequestNextPass) is accepted and leaves the next pass's input
// in nextpass.in in the feedback directory.

#include <charconv>
#include <csignal>
#include <span>
#include <string>
#include <vector>

#include "support/cp866.h"
#include "support/format.h"
#include "support/internal/own_files.h"
#include "support/internal/utf8_line.h"
#include "support/language.h"
#include "support/platform/command_line.h"
#include "support/platform/console.h"
#include "support/protocols/interactor.h"
#include "support/protocols/protocol.h"
#include "support/protocols/start.h"
#include "support/startup.h"

namespace {

constexpr std::uint8_t kAccepted = 42;
constexpr std::uint8_t kRejected = 43;
constexpr std::uint8_t kFailed = 1;

// The console (standard error) is in use only once a failure is shown there.
volatile std::sig_atomic_t consoleInUse = 0;
bool BreakIsShown() { return consoleInUse != 0; }

// The judge message's file in the feedback directory, for opening and for messages; kept for
// the life of the process.
std::basic_string<platform::PathChar> messagePath;
std::string messageShown;
// The same for the offsets of the first difference.
std::basic_string<platform::PathChar> positionPath;
std::string positionShown;
const platform::PathChar* judgedFiles[2] = {};
// The judge error's file in the feedback directory; empty while none is known.
std::basic_string<platform::PathChar> errorPath;

// Whether the judge error's file is a judged file: one the command line names, or standard input,
// which the output stream may not have taken yet.
bool JudgeErrorIsJudged() {
  if (IsOwnFile(errorPath.c_str(), {judgedFiles[0], judgedFiles[1]})) return true;
  const platform::FileHandle input = platform::StandardInput();
  platform::FileIdentity wanted, own;
  return input != platform::kNoFile && platform::IdentifyFile(errorPath.c_str(), wanted) &&
         platform::IdentifyOpenFile(input, own) && own == wanted;
}

// The arguments that ask for scores, each the name of the file it writes in the feedback
// directory and what goes there.
struct ScoreFile {
  std::string_view argument;
  bool fraction;  // earned / total; else the value earned
};
constexpr ScoreFile kScoreFiles[] = {{"score_multiplier", true}, {"score", false}};
const ScoreFile* scoreFile = nullptr;  // the one asked for; none: scores are not reported
std::basic_string<platform::PathChar> scorePath;
std::string scoreShown;
// The next pass's input file in the feedback directory.
std::basic_string<platform::PathChar> nextPassPath;
std::string nextPassShown;
// The arguments after the third that are the check's own.
std::vector<platform::FileName> checkArguments;

std::uint8_t ShowFailure(const Verdict& verdict) {
  consoleInUse = 1;
  const Utf8Line line = VerdictLine(verdict);
  platform::ConsolePlain(line.View());
  if (!errorPath.empty() && !JudgeErrorIsJudged()) {
    (void)platform::WriteNewFile(errorPath.c_str(), line.View());
  }
  return kFailed;
}

// Takes the feedback directory as soon as the command line is read, so that a wrong count of
// arguments goes to judgeerror.txt too.
void NoteFeedbackDirectory(const platform::CommandLine& line) {
  if (line.files.size() < 3 || !platform::IsDirectory(line.files[2].path)) return;
  errorPath = platform::JoinPath(line.files[2].path, "judgeerror.txt");
  judgedFiles[0] = line.files[0].path;
  judgedFiles[1] = line.files[1].path;
}

[[noreturn]] void Fail(const Text& comment) { FinishCheck(rcFail, comment); }

}  // namespace

namespace protocol {

const bool HasRoomForArguments = true;
const bool EndMarkerEndsFile = false;
const bool FilesOpenForWriting = false;

bool ReportsScores() { return scoreFile != nullptr; }

void Start(int argc, char* argv[]) {
  consoleInUse = 0;
  errorPath.clear();
  scoreFile = nullptr;
  const StartRules rules = {.BreakIsShown = BreakIsShown,
                            .Names = platform::snFromUtf8,
                            .Least = 3,
                            .Most = SIZE_MAX,
                            .LineBreak = " ",
                            .Usage = " <input file> <answer file> <feedback directory> < <output>",
                            .Read = NoteFeedbackDirectory};
  const platform::CommandLine& line = BeginStart(argc, argv, rules);
  // Arguments after the third ask for scores, or are the check's own when it takes them. A
  // package's arguments are joined from several places, so the same one may come twice.
  checkArguments.clear();
  for (const platform::FileName& argument : std::span(line.files).subspan(3)) {
    const ScoreFile* asked = nullptr;
    for (const ScoreFile& file : kScoreFiles) {
      if (argument.shown == file.argument) asked = &file;
    }
    if (asked == nullptr) {
      checkArguments.push_back(argument);
    } else if (scoreFile != nullptr && scoreFile != asked) {
      Fail(Text(Say("Аргументы score и score_multiplier исключают друг друга"_cp866,
                    "The arguments score and score_multiplier exclude each other")));
    } else {
      scoreFile = asked;
    }
  }
  if (!checkArguments.empty() && !CheckTakesArguments()) {
    Fail(UsageComment(line.program, rules.LineBreak, rules.Usage));
  }
  KeepCheckArguments(checkArguments);
  // Standard input is checked before any file is opened: a closed one would hand its number to
  // the first file opened, and that file would be judged as the output.
  const platform::FileHandle output = platform::StandardInput();
  if (output == platform::kNoFile) {
    Fail(Text(Say("Стандартный ввод закрыт"_cp866, "Standard input is closed")));
  }
  const platform::FileName& feedback = line.files[2];
  if (!platform::IsDirectory(feedback.path)) {
    Fail(Text(Say("Отсутствует каталог "_cp866, "Missing directory ")) + feedback.shown);
  }
  messagePath = platform::JoinPath(feedback.path, "judgemessage.txt");
  messageShown = platform::JoinShownPath(feedback.shown, "judgemessage.txt");
  positionPath = platform::JoinPath(feedback.path, "diffposition.txt");
  positionShown = platform::JoinShownPath(feedback.shown, "diffposition.txt");
  nextPassPath = platform::JoinPath(feedback.path, "nextpass.in");
  nextPassShown = platform::JoinShownPath(feedback.shown, "nextpass.in");
  RunsPasses = true;
  if (scoreFile != nullptr) {
    const std::string name = std::string(scoreFile->argument) + ".txt";
    scorePath = platform::JoinPath(feedback.path, name);
    scoreShown = platform::JoinShownPath(feedback.shown, name);
  }
  judgedFiles[0] = line.files[0].path;
  judgedFiles[1] = line.files[1].path;
  InputFile.Open(line.files[0], skInput);
  if (StartsInteractor) {
    AttachSolution();
  } else {
    OutputFile.Attach(output, Say("стандартный ввод"_cp866, "standard input"), skOutput);
  }
  AnswerFile.Open(line.files[1], skAnswer);
}

std::uint8_t Deliver(Verdict& verdict) {
  if (verdict.Kind == vrFailure) return ShowFailure(verdict);
  const Utf8Line line = VerdictLine(verdict);
  if (IsOwnFile(messagePath.c_str(), {judgedFiles[0], judgedFiles[1]}) ||
      !platform::WriteNewFile(messagePath.c_str(), line.View())) {
    MakeFailure(verdict, CannotCreate(messageShown));
    return ShowFailure(verdict);
  }
  if (verdict.Scored) {
    const double value = scoreFile->fraction ? verdict.Earned / verdict.Total : verdict.Earned;
    const Text score = RealText(value) + "\n";
    if (IsOwnFile(scorePath.c_str(), {judgedFiles[0], judgedFiles[1]}) ||
        !platform::WriteNewFile(scorePath.c_str(), score.View())) {
      MakeFailure(verdict, CannotCreate(scoreShown));
      return ShowFailure(verdict);
    }
    return kAccepted;
  }
  const std::string* nextPass = NextPassInput();
  if (verdict.Kind == vrAccepted && nextPass != nullptr &&
      (IsOwnFile(nextPassPath.c_str(), {judgedFiles[0], judgedFiles[1]}) ||
       !platform::WriteNewFile(nextPassPath.c_str(), *nextPass))) {
    MakeFailure(verdict, CannotCreate(nextPassShown));
    return ShowFailure(verdict);
  }
  if (verdict.Kind != vrAccepted && verdict.Place != nullptr) {
    char offsets[48];
    char* end = std::to_chars(offsets, offsets + 20, verdict.Place->AnswerOffset).ptr;
    *end++ = ' ';
    end = std::to_chars(end, end + 20, verdict.Place->OutputOffset).ptr;
    *end++ = '\n';
    const std::string_view bytes(offsets, static_cast<std::size_t>(end - offsets));
    if (IsOwnFile(positionPath.c_str(), {judgedFiles[0], judgedFiles[1]}) ||
        !platform::WriteNewFile(positionPath.c_str(), bytes)) {
      MakeFailure(verdict, CannotCreate(positionShown));
      return ShowFailure(verdict);
    }
  }
  return verdict.Kind == vrAccepted ? kAccepted : kRejected;
}

}  // namespace protocol
