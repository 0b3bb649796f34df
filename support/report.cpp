#include "support/report.h"

#include "support/cp866.h"
#include "support/format.h"
#include "support/internal/verdict.h"
#include "support/language.h"
#include "support/platform/process.h"
#include "support/protocols/protocol.h"
#include "support/startup.h"

namespace {

// Palette colours of the verdicts.
constexpr std::uint8_t kLightGreen = 10;
constexpr std::uint8_t kLightCyan = 11;
constexpr std::uint8_t kLightRed = 12;
constexpr std::uint8_t kYellow = 14;

constexpr std::string_view kPresentationError =
    Say("PE Неверный формат вывода"_cp866, "PE Wrong output format");

void Show(Verdict& verdict, VerdictKind kind, std::uint8_t colour, const Text& text) {
  verdict.Kind = kind;
  verdict.Colour = colour;
  verdict.Description = text;
}

// The verdict table: the code decides the verdict text and its colour; code 0 is accepted only
// when nothing but Blanks is left in the output file.
void ChooseVerdict(Verdict& verdict) {
  constexpr std::string_view kPartial =
      Say(" Частично верный ответ"_cp866, " Partially correct answer");
  switch (verdict.Code) {
    case rcOk:
      if (OutputFile.SeekEnd()) {
        Show(verdict, vrAccepted, kLightGreen, Text("ok"));
      } else {
        verdict.Code = rcPresentationError;
        verdict.Comment = Text(Say("Лишняя информация в выходном файле"_cp866,
                                   "Extra information in the output file"));
        Show(verdict, vrPresentationError, kLightCyan, Text(kPresentationError));
      }
      break;
    case rcWrongAnswer:
      Show(verdict, vrWrongAnswer, kLightRed,
           Text(Say("WA Неверный ответ"_cp866, "WA Wrong answer")));
      break;
    case rcPresentationError:
      Show(verdict, vrPresentationError, kLightRed, Text(kPresentationError));
      break;
    case 3:
    case 4:
      MakeFailure(verdict,
                  Text(Say("Неверный код результата проверки"_cp866, "Invalid check result code")));
      break;
    case rcFail: MakeFailure(verdict, verdict.Comment); break;
    case rcPartial: Show(verdict, vrPartial, kYellow, Text("PC") + kPartial); break;
    default:
      Show(verdict, vrPartial, kYellow, Text("PC") + IntegerText(verdict.Code - 6) + kPartial);
      break;
  }
}

}  // namespace

void MakeFailure(Verdict& verdict, const Text& comment) {
  verdict.Code = rcFail;
  verdict.Comment = comment;
  Show(verdict, vrFailure, kLightRed, Text(Say("ОШИБКА"_cp866, "ERROR")));
}

Text CannotCreate(std::string_view shownName) {
  return Text(Say("Невозможно создать файл с результатом проверки "_cp866,
                  "Cannot create the check result file ")) +
         shownName;
}

namespace {

[[noreturn]] void Finish(ResultCode code, const Text& comment, const Difference* place) {
  Verdict verdict{code, vrFailure, Text(), comment, kLightRed, place};
  ChooseVerdict(verdict);
  const std::uint8_t exitCode = protocol::Deliver(verdict);
  if (verdict.Kind != vrFailure) {
    InputFile.Close();
    OutputFile.Close();
    AnswerFile.Close();
  }
  platform::EndProcess(exitCode);
}

}  // namespace

void FinishCheck(ResultCode code, const Text& comment) { Finish(code, comment, nullptr); }

void FinishCheckAt(ResultCode code, const Text& comment, const Difference& place) {
  Finish(code, comment, &place);
}
