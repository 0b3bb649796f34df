/*
 * Builds the comment text of a verdict and, at the two ends of a sequence, gives the verdict
 * itself. The text helpers return pieces that callers join, position first, then the two values.
 * The finishing functions pass the joined text to FinishCheck, which does not return. They work on
 * the shared streams AnswerFile and OutputFile, so what they show depends on how far the caller
 * has read.
 */
#include "checks/messages.h"

#include <cmath>

#include "support/cp866.h"
#include "support/format.h"
#include "support/jury_data.h"
#include "support/language.h"
#include "support/report.h"
#include "support/startup.h"

void RequireAnswerFile() {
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

Text ToleranceMiss(double expected, double received) {
  const double absolute = std::fabs(received - expected);
  // For expected 200 and received 201 this is min(1, 1/200) = 0.005. With an expected 0 the
  // quotient is infinite, or NaN for 0/0, and fmin then gives the absolute error.
  const double error = std::fmin(absolute, absolute / std::fabs(expected));
  return ExpectedReceived(RealText(expected), RealText(received)) +
         Say(", погрешность "_cp866, ", error ") + RealText(error);
}

Text Quoted(std::string_view text) {
  Text quoted("\"");
  quoted.Append(text.substr(0, kShownBytes));
  if (text.size() > kShownBytes) quoted.Append("...");
  return quoted.Append('"');
}

void RejectEndedOutput(const Text& where, const Text& expected) {
  FinishCheck(rcWrongAnswer, where + Say("ожидалось "_cp866, "expected ") + expected +
                                 Say(", выходной файл закончился"_cp866, ", the output ended"));
}

Text TakeTokenShown(CheckStream& stream, const CharSet& blanks) {
  // The start of the token, one byte past what is shown so that a cut is seen.
  char start[kShownBytes + 1];
  std::size_t size = 0;
  while (size < sizeof start && !stream.AtEnd() && !blanks.Contains(stream.Current)) {
    start[size++] = static_cast<char>(stream.NextChar());
  }
  return Quoted(std::string_view(start, size));
}

void FinishAtAnswerEnd(const Text& where, const CharSet& skipped, const CharSet& ends) {
  // Must come before the end test, or trailing blanks would count as extra output. An empty set
  // skips nothing, so even a lone blank left over is rejected.
  OutputFile.SkipChars(skipped);
  if (OutputFile.AtEnd()) FinishCheck(rcOk, Text());
  FinishCheck(rcWrongAnswer, where + Say("получено "_cp866, "received ") +
                                 TakeTokenShown(OutputFile, ends) +
                                 Say(", файл ответа закончился"_cp866, ", the answer ended"));
}
