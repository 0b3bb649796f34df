// The texts the tests expect of a check, written once: verdict texts, messages, and how the
// console and the result file show them.
//
// Every Russian text is given here in UTF-8 and turned into code page 866 bytes by the system's
// iconv, never by the library's own code page table, so that a fault in that table shows as a
// difference. A text of the checker holds at most 255 bytes: Cut keeps the first 255.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tests {

// "7\0"_b: a byte string that may hold NUL bytes.
inline std::string operator""_b(const char* bytes, std::size_t size) { return {bytes, size}; }

// The code page 866 bytes of UTF-8 text, converted by iconv; a character outside the code page
// ends the test process with a message.
std::string Cp866(std::string_view utf8);

// The UTF-8 text of code page 866 bytes, converted by iconv (a control byte stays that byte).
std::string Utf8(std::string_view cp866);

// The first `n` bytes of `text` (all of it when shorter): what a text of 255 bytes keeps.
std::string Cut(std::string_view text, std::size_t n = 255);
std::string Repeat(char c, std::size_t n);
// A text of `n` letters that differ from their neighbours, so that a cut at the wrong end or off
// by one shows.
std::string Letters(std::size_t n);

// Verdict texts.
inline const std::string kOk = "ok";
inline const std::string kWrongAnswer = Cp866("WA Неверный ответ");
inline const std::string kPresentation = Cp866("PE Неверный формат вывода");
inline const std::string kFailure = Cp866("ОШИБКА");
// "PC", then `number` (none for code 6), then " Частично верный ответ".
std::string PartialText(std::string_view number);
inline const std::string kPartialA = PartialText("1");
inline const std::string kPartialB = PartialText("2");

// Comments and messages.
inline const std::string kOnlyA = Cp866("Верен только пункт А");
inline const std::string kOnlyB = Cp866("Верен только пункт Б");
inline const std::string kExtra = Cp866("Лишняя информация в выходном файле");
inline const std::string kUnexpectedEnd = Cp866("Неожиданный конец файла, ожидалось целое число");
inline const std::string kTooLong = Cp866("Слишком длинная строка во входном файле");
inline const std::string kReadError = Cp866("Ошибка чтения файла");
inline const std::string kPastEnd = Cp866("Чтение после конца файла");
inline const std::string kBadCode = Cp866("Неверный код результата проверки");
// The two pieces around a token that is not an integer.
inline const std::string kInstead = Cp866("Вместо \"");
inline const std::string kExpectedInteger = Cp866("\" ожидалось целое число");

std::string NotInteger(std::string_view token);
std::string Missing(std::string_view name);
std::string OpenError(std::string_view name);
std::string CannotCreate(std::string_view name);
// A message about the input or answer file carries the file's name.
std::string Named(std::string_view message, std::string_view name);
// The usage text for a program shown as `program`.
std::string Usage(std::string_view program);

// The console text without a terminal: the verdict text, then the grey piece, which is a blank,
// the comment, a blank, CR and LF, cut at 255 bytes as one text.
std::string Grey(std::string_view comment);
std::string ConsoleText(std::string_view verdict, std::string_view comment);
std::string FailureText(std::string_view comment);

// The three lines of a result file, a CR or LF inside the description or comment as `?`.
std::string ResultFile(int number, std::string_view description, std::string_view comment);

}  // namespace tests
