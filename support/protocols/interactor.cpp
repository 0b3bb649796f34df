/*
 * Connects an interactor to the solution, over the standard streams or two FIFOs, and holds what
 * must wait for the verdict. The solution's bytes are read through OutputFile and the replies
 * leave through ToSolution. The output file's name and the next pass's input stay in variables
 * here until delivery, when SaveOutputFile uses the one and NextPassInput hands out the other.
 */
#include "support/protocols/interactor.h"

#include "support/cp866.h"
#include "support/interaction.h"
#include "support/internal/own_files.h"
#include "support/language.h"
#include "support/startup.h"

namespace protocol {

namespace {

platform::FileName checkerFile;
bool checkerFileNamed = false;
std::string nextPassBytes;
// Separate from the bytes, because a next pass with empty input is still a request.
bool nextPassAsked = false;

}  // namespace

bool RunsPasses = false;

void AttachSolution() {
  const platform::FileHandle input = platform::StandardInput();
  if (input == platform::kNoFile) {
    FinishCheck(rcFail, Text(Say("Стандартный ввод закрыт"_cp866, "Standard input is closed")));
  }
  const platform::FileHandle output = platform::StandardOutput();
  if (output == platform::kNoFile) {
    FinishCheck(rcFail, Text(Say("Стандартный вывод закрыт"_cp866, "Standard output is closed")));
  }
  OutputFile.AttachPipe(input, Say("стандартный ввод"_cp866, "standard input"), skOutput);
  ToSolution.SetTarget(output);
}

void AttachSolutionFifos(const platform::FileName& fromSolution,
                         const platform::FileName& toSolution) {
  platform::FileHandle in = platform::kNoFile;
  platform::FileHandle out = platform::kNoFile;
  const platform::PathChar* failed = nullptr;
  if (!platform::OpenFifos(fromSolution.path, toSolution.path, in, out, failed)) {
    // OpenFifos hands back one of the two pointers it was given, so comparing addresses is enough.
    const std::string_view shown =
        failed == fromSolution.path ? fromSolution.shown : toSolution.shown;
    FinishCheck(rcFail,
                Text(Say("Ошибка открытия канала "_cp866, "Cannot open the FIFO ")) + shown);
  }
  OutputFile.AttachPipe(in, fromSolution.shown, skOutput);
  ToSolution.SetTarget(out);
}

void NameOutputFile(const platform::FileName& name) {
  checkerFile = name;
  checkerFileNamed = true;
}

bool SaveOutputFile(Verdict& verdict, std::initializer_list<const platform::PathChar*> judged) {
  if (!checkerFileNamed || verdict.Kind == vrFailure) return true;
  // The test must come first: WriteNewFile empties an existing file as it opens it, which would
  // destroy a judged file.
  if (!IsOwnFile(checkerFile.path, judged) &&
      platform::WriteNewFile(checkerFile.path, ToOutputFile.Bytes())) {
    return true;
  }
  MakeFailure(verdict, CannotCreate(checkerFile.shown));
  return false;
}

bool KeepNextPass(std::string_view input) {
  if (!RunsPasses) return false;
  // A repeated request replaces the earlier input.
  nextPassBytes.assign(input);
  nextPassAsked = true;
  return true;
}

const std::string* NextPassInput() { return nextPassAsked ? &nextPassBytes : nullptr; }

}  // namespace protocol
