/*
 * Turns the check's argument list into the rules by which tokens are compared. One pass over the
 * list sets flags directly and collects the two tolerances in local variables, which become rules
 * only after the last argument. A misuse ends the check at once with rcFail, so rules are returned
 * only when the whole list was understood.
 */
#include "checks/token_rules.h"

#include <optional>

#include "support/cp866.h"
#include "support/language.h"
#include "support/real_syntax.h"
#include "support/report.h"

namespace {

Text Quote(std::string_view argument) { return Text("\"") + argument + "\""; }

[[noreturn]] void Misuse(std::string_view russian, std::string_view english,
                         std::string_view argument) {
  FinishCheck(rcFail, Text(Say(russian, english)) + Quote(argument));
}

// A tolerance as C's strtod reads it, when it reads all of `text` as a finite value: blanks
// first, then a decimal or hexadecimal real with its exponent whole.
std::optional<double> ParseTolerance(std::string_view text) {
  std::size_t blanks = 0;
  while (blanks < text.size() && CharSet(" \t\n\v\f\r").Contains(text[blanks])) ++blanks;
  RealReader reader(rsValidator);
  reader.Take(text.substr(blanks));
  // A cut exponent such as "1e" is refused here because strtod would stop before the "e" and leave
  // text unread.
  if (reader.ExponentCut()) return std::nullopt;
  return reader.Value();
}

}  // namespace

TokenRules ValidatorRules(std::span<const std::string_view> arguments) {
  TokenRules rules{ValidatorBlanks};
  rules.CaseSensitive = false;
  // The tolerances as last given; a negative one is out of force.
  double absolute = -1, relative = -1;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "case_sensitive") {
      rules.CaseSensitive = true;
      continue;
    }
    if (argument == "space_change_sensitive") {
      rules.SpaceSensitive = true;
      continue;
    }
    const bool both = argument == "float_tolerance";
    const bool setsAbsolute = both || argument == "float_absolute_tolerance";
    const bool setsRelative = both || argument == "float_relative_tolerance";
    if (!setsAbsolute && !setsRelative) {
      Misuse("Неизвестный аргумент "_cp866, "Unknown argument ", argument);
    }
    // Steps to the option's value, which the loop's own increment then passes. The bound is tested
    // before arguments[i] is read, since the option may be last.
    if (++i == arguments.size()) {
      Misuse("Ожидалась погрешность после аргумента "_cp866, "A tolerance expected after ",
             argument);
    }
    const std::optional<double> tolerance = ParseTolerance(arguments[i]);
    if (!tolerance) {
      FinishCheck(rcFail, Text(Say("Вместо "_cp866, "Instead of ")) + Quote(arguments[i]) +
                              Say(" ожидалась погрешность"_cp866, " a tolerance expected"));
    }
    if (setsAbsolute) absolute = *tolerance;
    if (setsRelative) relative = *tolerance;
  }
  // Zero counts as in force. After "float_tolerance 1e-6 float_absolute_tolerance -1", absolute is
  // -1 and relative 1e-6, giving Reals true, Absolute 0 and Relative 1e-6.
  rules.Reals = absolute >= 0 || relative >= 0;
  rules.Absolute = absolute >= 0 ? absolute : 0;
  rules.Relative = relative >= 0 ? relative : 0;
  return rules;
}
