#include "support/report.h"

#include <limits>

#include "support/cp866.h"
#include "support/format.h"
#include "support/interaction.h"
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
constexpr std::string_view kInvalidCode =
    Say("Неверный код результата проверки"_cp866, "Invalid check result code");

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
      // The solution of an interaction may still be running: what it might send next is not
      // waited for.
      if (OutputFile.IsPipe() || OutputFile.SeekEnd()) {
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
    case 4: MakeFailure(verdict, Text(kInvalidCode)); break;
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

// What the check's score adds to a verdict: how much it is worth, and whether the comment shows
// it where the judge does not read it.
struct GivenScore {
  double Earned;
  double Total;
  bool Shown;
};

bool ValidScore(double earned, double total) {
  // Written so that a NaN fails every test.
  return total > 0 && total <= std::numeric_limits<double>::max() && earned >= 0 && earned <= total;
}

Text ScoreComment(const Text& comment, double earned, double total) {
  Text text = comment;
  if (!text.Empty()) text = text + " ";
  return text + Say("оценка "_cp866, "score ") + RealText(earned).View() + "/" +
         RealText(total).View();
}

Text InvalidScore(double earned, double total) {
  return Text(Say("Неверная оценка "_cp866, "Invalid score ")) + RealText(earned).View() + "/" +
         RealText(total).View();
}

[[noreturn]] void Finish(ResultCode code, const Text& comment, const Difference* place,
                         const GivenScore* score = nullptr) {
  ToSolution.FlushQuietly();  // the last answer of an interaction reaches the solution
  Verdict verdict{code, vrFailure, Text(), comment, kLightRed, place};
  ChooseVerdict(verdict);
  // A score goes only with a verdict that accepts or gives partial credit: never with the
  // presentation error that extra output makes of a full score.
  if (score != nullptr && (verdict.Kind == vrAccepted || verdict.Kind == vrPartial)) {
    if (protocol::ReportsScores()) {
      verdict.Scored = true;
      verdict.Earned = score->Earned;
      verdict.Total = score->Total;
    } else if (score->Shown) {
      verdict.Comment = ScoreComment(verdict.Comment, score->Earned, score->Total);
    }
  }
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

void FinishCheckScore(double earned, double total, const Text& comment) {
  if (!ValidScore(earned, total)) FinishCheck(rcFail, InvalidScore(earned, total));
  if (earned == total) {
    const GivenScore full{earned, total, false};
    Finish(rcOk, comment, nullptr, &full);
  }
  if (earned == 0) Finish(rcWrongAnswer, comment, nullptr);
  const GivenScore part{earned, total, true};
  Finish(rcPartial, comment, nullptr, &part);
}

void FinishCheckPartial(ResultCode code, double earned, double total, const Text& comment) {
  if (code >= 0 && code < rcPartial) {
    FinishCheck(rcFail, Text(kInvalidCode));
  }
  // Partial credit is worth more than nothing and less than the whole test.
  if (!ValidScore(earned, total) || earned == 0 || earned == total) {
    FinishCheck(rcFail, InvalidScore(earned, total));
  }
  const GivenScore part{earned, total, false};
  Finish(code, comment, nullptr, &part);
}
