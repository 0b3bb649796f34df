/*
 * Runs a validator's process from its command line to its exit code. StartValidator splits the
 * command line into the constraints option and the validator's own arguments, which the argument
 * functions then search. Reading goes through the global readers, and the run ends either in End,
 * with a message, or in FinishValidation. Both set a shared flag that tells the exit handler the
 * outcome is already decided.
 */
#include "support/validator.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/constraints.h"
#include "support/internal/utf8_line.h"
#include "support/platform/console.h"
#include "support/platform/file.h"
#include "support/platform/process.h"
#include "support/protocols/validation.h"

StrictReader ValidatedFile;
StrictReader TestInputFile;

namespace {

std::vector<std::string> arguments;
// Only the pointer is kept, so the characters must stay alive until FinishValidation writes the
// file; null means no constraints were asked for.
const platform::PathChar* constraintsPath = nullptr;
std::string constraintsShown;
bool finished = false;

bool BreakIsAlwaysShown() { return true; }

[[noreturn]] void End(std::string_view message, int code) {
  // Set before the process ends, so that Unfinished cannot report a second outcome.
  finished = true;
  std::string line(message);
  line += '\n';
  platform::ConsolePlain(line);
  platform::EndProcess(static_cast<std::uint8_t>(code));
}

// A return from main ends here (through exit): without FinishValidation nothing was validated.
void Unfinished() {
  if (!finished) validation::EndFailure("the validator returned without FinishValidation");
}

}  // namespace

namespace validation {

void AttachStandardInput() {
  const platform::FileHandle input = platform::StandardInput();
  if (input == platform::kNoFile) EndFailure("standard input is closed");
  ValidatedFile.Attach(input, "standard input");
}

std::vector<Given> AsGiven(std::span<const platform::FileName> arguments) {
  std::vector<Given> given;
  for (const platform::FileName& argument : arguments) {
    given.push_back({std::string(argument.shown), argument.path});
  }
  return given;
}

void EndInvalid(std::string_view message) { End(message, kInvalid); }
void EndFailure(std::string_view message) { End("FAIL " + std::string(message), kFailed); }

}  // namespace validation

void StartValidator(int argc, char* argv[]) {
  platform::PrepareProcess(BreakIsAlwaysShown);
  const std::vector<validation::Given> given = validation::Start(argc, argv);
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (given[i].text != "--constraints_file") {
      arguments.push_back(given[i].text);
      continue;
    }
    if (i + 1 == given.size() || given[i + 1].path == nullptr) {
      validation::EndFailure("--constraints_file needs a file name");
    }
    // Steps over the file name, which would otherwise be kept as an ordinary argument.
    ++i;
    constraintsPath = given[i].path;
    constraintsShown = given[i].text;
    // From here ReadInteger's fast path returns no value, and each integer goes through Integer.
    constraints::Enable();
  }
  std::atexit(Unfinished);
}

// Searches from the back, so the last of repeated keys wins: "n=1 n=2" gives "2". A bare "n" gives
// an empty value, not nullopt. The view points into `arguments`.
std::optional<std::string_view> Argument(std::string_view key) {
  for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
    const std::string_view argument = *it;
    const std::size_t equals = argument.find('=');
    if (argument.substr(0, equals) != key) continue;
    return equals == std::string_view::npos ? std::string_view() : argument.substr(equals + 1);
  }
  return std::nullopt;
}

bool HasArgument(std::string_view key) { return Argument(key).has_value(); }

std::int64_t IntegerArgument(std::string_view key, std::int64_t fallback) {
  const std::optional<std::string_view> value = Argument(key);
  if (!value) return fallback;
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
  // The whole value must be used up: "12x" stops at the x and fails, as do an empty value and one
  // outside 64 bits.
  if (error != std::errc() || end != value->data() + value->size()) {
    validation::EndFailure("the argument " + std::string(key) + "=" + std::string(*value) +
                           " is not an integer");
  }
  return number;
}

void EnsureFailed(const Text& message) {
  Utf8Line line;
  line.Glyphs(message);
  // Names the file but no line or column, since the failed condition may concern values read long
  // before.
  validation::EndInvalid(std::string(ValidatedFile.Name()) + ": " + std::string(line.View()));
}

void FinishValidation() {
  // Comes first: leftover bytes end the run as invalid before a constraints file is written.
  ValidatedFile.ReadEnd();
  if (constraintsPath != nullptr &&
      !platform::WriteNewFile(constraintsPath, constraints::Written())) {
    validation::EndFailure("cannot write " + constraintsShown);
  }
  finished = true;
  platform::EndProcess(static_cast<std::uint8_t>(validation::kValid));
}
