#include "support/report.h"

#include <charconv>

#include "support/cp866.h"
#include "support/platform/console.h"
#include "support/platform/file.h"
#include "support/platform/process.h"
#include "support/startup.h"

namespace {

// Palette colours of the verdicts.
constexpr std::uint8_t kLightGrey = 7;
constexpr std::uint8_t kLightGreen = 10;
constexpr std::uint8_t kLightCyan = 11;
constexpr std::uint8_t kLightRed = 12;
constexpr std::uint8_t kYellow = 14;

constexpr std::string_view kPresentationError = "PE Неверный формат вывода"_cp866;

// What one FinishCheck call has decided so far. It lives on that call's stack, so a nested call
// starts afresh.
struct Verdict {
  ResultCode Code;
  Text Comment;
  Text Description;
};

void ShowVerdict(Verdict& verdict, std::uint8_t colour, const Text& text) {
  verdict.Description = text;
  if (ResultFileName.shown.empty()) platform::ConsoleWrite(colour, text.View());
}

void FailCheck(Verdict& verdict, const Text& text) {
  ResultFileName = platform::FileName();
  verdict.Code = rcFail;
  verdict.Comment = text;
  ShowVerdict(verdict, kLightRed, Text("ОШИБКА"_cp866));
  platform::ConsoleTone();
}

std::string_view Decimal(int value, char (&digits)[8]) {
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return {digits, static_cast<std::size_t>(end - digits)};
}

void ChooseVerdict(Verdict& verdict) {
  char digits[8];
  switch (verdict.Code) {
    case rcOk:
      if (OutputFile.SeekEnd()) {
        ShowVerdict(verdict, kLightGreen, Text("ok"));
      } else {
        verdict.Code = rcPresentationError;
        verdict.Comment = Text("Лишняя информация в выходном файле"_cp866);
        ShowVerdict(verdict, kLightCyan, Text(kPresentationError));
      }
      break;
    case rcWrongAnswer:
      ShowVerdict(verdict, kLightRed, Text("WA Неверный ответ"_cp866));
      break;
    case rcPresentationError:
      ShowVerdict(verdict, kLightRed, Text(kPresentationError));
      break;
    case 3:
    case 4:
      FailCheck(verdict, Text("Неверный код результата проверки"_cp866));
      break;
    case rcFail:
      FailCheck(verdict, verdict.Comment);
      break;
    case rcPartial:
      ShowVerdict(verdict, kYellow, Text("PC") + " Частично верный ответ"_cp866);
      break;
    default:
      ShowVerdict(verdict, kYellow,
                  Text("PC") + Decimal(verdict.Code - 6, digits) + " Частично верный ответ"_cp866);
      break;
  }
}

// Writes the three lines of the result file, each ended by CR LF. Any failure to create, write
// or close it becomes a failure of the check that names the file.
void WriteResultFile(Verdict& verdict) {
  char digits[8];
  char bytes[96 + 2 * Text::kCapacity];
  std::size_t size = 0;
  for (std::string_view piece :
       {std::string_view(".Result Number = "), Decimal(verdict.Code, digits),
        std::string_view("\r\n.Result Description = "), verdict.Description.View(),
        std::string_view("\r\n.Check Comments = "), verdict.Comment.View(),
        std::string_view("\r\n")}) {
    for (char c : piece) bytes[size++] = c;
  }
  // The name must be whole to create the file; only the message is cut.
  if (!platform::WriteNewFile(ResultFileName.path, std::string_view(bytes, size))) {
    FailCheck(verdict, Text("Невозможно создать файл с результатом проверки "_cp866) +
                           ResultFileName.shown);
  }
}

}  // namespace

void FinishCheck(ResultCode code, const Text& comment) {
  Verdict verdict{code, comment, Text()};
  ChooseVerdict(verdict);
  if (!ResultFileName.shown.empty()) WriteResultFile(verdict);
  if (ResultFileName.shown.empty()) {
    ShowVerdict(verdict, kLightGrey, Text(" ") + verdict.Comment.View() + " \r\n");
  }
  if (verdict.Code == rcFail) platform::EndProcess(rcFail);
  InputFile.Close();
  OutputFile.Close();
  AnswerFile.Close();
  const bool onConsole = ResultFileName.shown.empty();
  platform::EndProcess(onConsole ? static_cast<std::uint8_t>(verdict.Code) : 0);
}
