/*
 * Composes the comments of verdicts and ends the check when one file runs out before the other.
 * The phrase builders only return Text, so they nest: a place, then the expected and received
 * values. TakeTokenQuoted consumes input, and the two Finish routines hand their comment to
 * FinishCheck and do not return.
 */
#include "support/messages.h"

#include <cmath>

#include "support/cp866.h"
#include "support/format.h"
#include "support/jury_data.h"
#include "support/language.h"
#include "support/report.h"
#include "support/startup.h"

void RequireAnswerFile() {
  // The message is built before the condition is tested, even when the file is open.
  RequireJuryData(AnswerFile.IsOpen,
                  Text(Say("Отсутствует файл "_cp866, "Missing file ")) + AnswerFile.Name);
}

Text Where(std::int64_t position, std::string_view noun) {
  return Text(noun) + IntegerText(position) + ": ";
}

Text ExpectedReceived(const Text& expected, const Text& received) {
  return Text(Say("ожидалось "_cp866, "expected ")) + expected +
         Say(", получено "_cp866, ", received ") + received;
}

Text ExpectedReceived(const Comparison& difference) {
  return ExpectedReceived(Text("\"") + difference.Expected + "\"",
                          Text("\"") + difference.Received + "\"");
}

Text ToleranceMiss(double expected, double received) {
  const double absolute = std::fabs(received - expected);
  // An expected 0 makes the quotient infinite, or NaN when both are 0; fmin then yields the
  // absolute error. For 200 and 201 it picks 0.005 over 1.
  const double error = std::fmin(absolute, absolute / std::fabs(expected));
  return ExpectedReceived(RealText(expected), RealText(received)) +
         Say(", погрешность "_cp866, ", error ") + RealText(error);
}

Text Capitalised(const Text& text) {
  const std::string_view bytes = text.View();
  if (bytes.empty()) return text;
  // Code page 866: а to п (A0 to AF) are А to П (80 to 8F), р to я (E0 to EF) are Р to Я (90 to
  // 9F), ё (F1) is Ё (F0).
  const auto c = static_cast<unsigned char>(bytes[0]);
  unsigned char capital = c;
  if (c >= 'a' && c <= 'z') capital = static_cast<unsigned char>(c - 'a' + 'A');
  if (c >= 0xA0 && c <= 0xAF) capital = static_cast<unsigned char>(c - 0x20);
  // This range lies 0x50 above its capitals: E0 becomes 90, where subtracting 0x20 would give C0.
  if (c >= 0xE0 && c <= 0xEF) capital = static_cast<unsigned char>(c - 0x50);
  if (c == 0xF1) capital = 0xF0;
  return Text().Append(static_cast<char>(capital)).Append(bytes.substr(1));
}

Text Quoted(std::string_view text) {
  Text quoted("\"");
  quoted.Append(text.substr(0, kShownBytes));
  // Exactly 32 bytes are shown whole; the dots need a 33rd.
  if (text.size() > kShownBytes) quoted.Append("...");
  return quoted.Append('"');
}

Text TakeTokenQuoted(CheckStream& stream, const CharSet& ends) {
  char start[kShownBytes + 1];
  std::size_t size = 0;
  // The size test comes first, so a full buffer takes nothing more: a 40-byte token leaves 7 bytes
  // unread. A byte of `ends` also stays unread.
  while (size < sizeof start && !stream.AtEnd() && !ends.Contains(stream.Current)) {
    start[size++] = static_cast<char>(stream.NextChar());
  }
  return Quoted(std::string_view(start, size));
}

Text OutputEnded(const Text& where, const Text& expected) {
  return where + Say("ожидалось "_cp866, "expected ") + expected +
         Say(", выходной файл закончился"_cp866, ", the output ended");
}

Text AnswerEnded(const Text& where, const Text& received) {
  return where + Say("получено "_cp866, "received ") + received +
         Say(", файл ответа закончился"_cp866, ", the answer ended");
}

void FinishAtOutputEnd(const Text& where, const Text& expected) {
  FinishCheck(rcWrongAnswer, OutputEnded(where, expected));
}

void FinishAtAnswerEnd(const Text& where, const CharSet& skipped, const CharSet& ends) {
  OutputFile.SkipChars(skipped);
  // Tested only after the skip, since trailing `skipped` bytes would otherwise count as extra
  // output.
  if (OutputFile.AtEnd()) FinishCheck(rcOk, Text());
  FinishCheck(rcWrongAnswer, AnswerEnded(where, TakeTokenQuoted(OutputFile, ends)));
}
