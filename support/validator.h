// A validator: the program that tells whether a test's input (or answer) is exactly what the
// problem's statement says, read strictly (support/strict_reader.h), run by the judge through
// the build's validator protocol (support/protocols/validator_<name>.cpp).
//
//   int main(int argc, char* argv[]) {
//     StartValidator(argc, argv);
//     const auto n = ValidatedFile.ReadInteger(1, IntegerArgument("n_max", 1000), "n");
//     ValidatedFile.ReadLineEnd();
//     ValidatedFile.ReadIntegers(n, -1'000'000'000, 1'000'000'000, "a");
//     FinishValidation();
//   }
//
// A fault in the validated file ends the process as the protocol's "invalid", with one line on
// standard error; a fault of the validator itself (a command line it refuses, an input file that
// cannot be read, a constraints file that cannot be written, a return from main without
// FinishValidation) as its "failure". Every message is UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "support/message_format.h"
#include "support/strict_reader.h"
#include "support/text.h"

// The file being validated: standard input (the test's input, or the answer in the answer
// validator).
extern StrictReader ValidatedFile;
// The test's input in the answer validator (read strictly, as valid already); no file otherwise.
extern StrictReader TestInputFile;

// Reads the command line as the protocol says and opens the files. Returns only when the
// validator may start reading.
void StartValidator(int argc, char* argv[]);

// The validator's arguments by name: "key=value" gives `key` the value; a bare word gives its
// own name the empty value. In the Polygon family "--group G" and "--testset T" are "group" and
// "testset". The last one given wins. Argument is nothing when the key is not given;
// IntegerArgument is `fallback` then, and a value that is no integer is the validator's failure.
[[nodiscard]] std::optional<std::string_view> Argument(std::string_view key);
[[nodiscard]] bool HasArgument(std::string_view key);
[[nodiscard]] std::int64_t IntegerArgument(std::string_view key, std::int64_t fallback);

// Ends as invalid unless `condition` holds, for what reads cannot state (a graph is connected,
// the edges are distinct): the validated file's name, ": " and the message `format` says with
// `values` in place, as Formatted makes it (support/message_format.h), in UTF-8:
//   Ensure(u != v, "edge {}: a loop at {}", i, u);  // "standard input: edge 3: a loop at 7"
// The values are computed whether or not the condition holds.
template <class... Args>
void Ensure(bool condition, MessageFormat<sizeof...(Args)> format, const Args&... values) {
  if (!condition) EnsureFailed(Formatted(format, values...));
}
// Ensure's end: `message` is a Text of the library (code page 866 bytes, each shown as its
// glyph).
[[noreturn]] void EnsureFailed(const Text& message);

// Requires the end of ValidatedFile (ReadEnd), writes the constraints file when one is asked for
// (--constraints_file PATH), and ends the process as valid.
[[noreturn]] void FinishValidation();
