// Messages: the phrases a check's comments are made of, each in Russian (code page 866) and
// English, and the verdicts at the end of either file, so that every comment says where.
//
// A comment says where the difference is ("Число 3: ", the position counted from 1), then what
// the answer holds there and what the output holds ("ожидалось 7, получено 12"): Where(3,
// "Число ") + ExpectedReceived(…). A phrase that opens the comment itself is Capitalised. Texts
// are cut at 255 bytes as every join is; a token from a file is shown in double quotes, cut
// after kShownBytes bytes. Only the routines that say so read a stream or end the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/char_set.h"
#include "support/compare.h"
#include "support/stream.h"
#include "support/text.h"

// Ends with a failure of the check ("Отсутствует файл " and its name) when the answer file is
// missing: a stream opens a missing answer file as an empty one, and an empty answer is no
// answer a check may accept against. Returns when it is there. Reads nothing.
void RequireAnswerFile();

// "<noun><position>: ", for a noun with its trailing blank: Where(3, "Число ") is "Число 3: ".
[[nodiscard]] Text Where(std::int64_t position, std::string_view noun);

// "ожидалось <expected>, получено <received>", each shown as given; the phrase after a where.
[[nodiscard]] Text ExpectedReceived(const Text& expected, const Text& received);

// The same for the excerpts of a comparison that found a difference, each in double quotes:
// "ожидалось "…", получено "…"".
[[nodiscard]] Text ExpectedReceived(const Comparison& difference);

// Both reals and the error of a received real that is not within tolerance, the smaller of the
// absolute and the relative one: "ожидалось <e>, получено <r>, погрешность <error>", each in
// its shortest form.
[[nodiscard]] Text ToleranceMiss(double expected, double received);

// `text` with its first letter a capital, for a phrase that opens a comment:
// Capitalised(ExpectedReceived(…)) is "Ожидалось …". Only the ASCII letters and the Russian
// letters of code page 866 (а to я, ё) have a capital here; any other first byte stays.
[[nodiscard]] Text Capitalised(const Text& text);

// `text` in double quotes, cut after its first kShownBytes bytes with "..." marking the cut.
inline constexpr std::size_t kShownBytes = 32;
[[nodiscard]] Text Quoted(std::string_view text);

// Takes the start of the stream's next token (the bytes up to one of `ends` or the end of the
// file), one byte more than Quoted shows so that a cut is seen, and returns it as Quoted shows
// it; the rest of the token stays unread, its next byte the look-ahead. A failed read ends the
// process as in NextChar.
[[nodiscard]] Text TakeTokenQuoted(CheckStream& stream, const CharSet& ends);

// The comments of a file that ends before the other: "<where>ожидалось <expected>, выходной
// файл закончился" and "<where>получено <received>, файл ответа закончился", each shown as given.
[[nodiscard]] Text OutputEnded(const Text& where, const Text& expected);
[[nodiscard]] Text AnswerEnded(const Text& where, const Text& received);

// Ends with a wrong answer: the output has ended where the answer holds `expected` at `where`
// (OutputEnded).
[[noreturn]] void FinishAtOutputEnd(const Text& where, const Text& expected);

// The answer has ended. Skips `skipped` in the output and accepts when nothing is left there
// (FinishCheck with rcOk); otherwise ends with a wrong answer that shows, at `where`, the start
// of what the output holds next, up to a byte of `ends`, as TakeTokenQuoted takes it
// (AnswerEnded).
[[noreturn]] void FinishAtAnswerEnd(const Text& where, const CharSet& skipped, const CharSet& ends);
