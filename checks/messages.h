// The phrases that the standard checks' comments are made of, each in Russian (code page 866)
// and English: where the difference is ("Число 3: "), what the answer holds there and what the
// output holds, and the end of either file. Every comment says where: the position counted from
// 1, and for tokens and lines the line of each file.
//
// The two ends of a sequence are judged here once for every check: an output that ends before
// the answer, and one that goes on after it, are wrong answers.
#pragma once

#include <cstdint>
#include <string_view>

#include "support/stream.h"
#include "support/text.h"

// Ends with a failure of the check when the answer file is missing: a stream opens a missing
// answer file as an empty one, and an empty answer is no answer a check may accept against.
void RequireAnswerFile();

// "<noun>3: ", for a noun with its trailing blank ("Число ").
[[nodiscard]] Text Where(std::int64_t position, std::string_view noun);

// "ожидалось <shown>", "получено <shown>", joined by ", ".
[[nodiscard]] Text ExpectedReceived(const Text& expected, const Text& received);

// Both reals and the error, the smaller of the absolute and the relative one, of a received
// real that is not within tolerance: "ожидалось <e>, получено <r>, погрешность <error>".
[[nodiscard]] Text ToleranceMiss(double expected, double received);

// `text` in double quotes, cut after its first kShownBytes bytes with "..." marking the cut.
inline constexpr std::size_t kShownBytes = 32;
[[nodiscard]] Text Quoted(std::string_view text);

// Takes the start of the stream's next token (the bytes up to one of `blanks` or the end), one
// byte more than Quoted shows so that a cut is seen, and returns it as Quoted shows it; the rest
// of the token stays unread.
[[nodiscard]] Text TakeTokenShown(CheckStream& stream, const CharSet& blanks);

// Ends with a wrong answer: the output ends where the answer holds `expected` (shown as given)
// at `where` ("<where>ожидалось <expected>, выходной файл закончился").
[[noreturn]] void RejectEndedOutput(const Text& where, const Text& expected);

// The answer has ended. Accepts when the output has nothing left once `skipped` is skipped;
// otherwise ends with a wrong answer that shows, at `where`, the start of what the output holds
// next, up to a byte of `ends` ("<where>получено "…", файл ответа закончился").
[[noreturn]] void FinishAtAnswerEnd(const Text& where, const CharSet& skipped,
                                    const CharSet& ends);
