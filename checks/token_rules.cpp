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

}  // namespace

TokenRules ValidatorRules(std::span<const std::string_view> arguments) {
  TokenRules rules{ValidatorBlanks};
  rules.CaseSensitive = false;
  constexpr std::string_view kNames[] = {"case_sensitive", "space_change_sensitive",
                                         "float_absolute_tolerance", "float_relative_tolerance",
                                         "float_tolerance"};
  bool given[5] = {};
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    std::size_t name = 0;
    while (name < 5 && kNames[name] != argument) ++name;
    if (name == 5) Misuse("Неизвестный аргумент "_cp866, "Unknown argument ", argument);
    if (given[name]) Misuse("Дважды задан аргумент "_cp866, "Argument given twice: ", argument);
    // float_tolerance sets both tolerances, so it goes with neither of the others.
    const std::size_t other = name == 4 ? (given[2] ? 2 : given[3] ? 3 : 0) : given[4] ? 4 : 0;
    if (name >= 2 && other != 0) {
      FinishCheck(rcFail, Text(Say("Аргумент "_cp866, "Argument ")) + Quote(argument) +
                              Say(" несовместим с "_cp866, " cannot go with ") +
                              Quote(kNames[other]));
    }
    given[name] = true;
    if (name == 0) rules.CaseSensitive = true;
    if (name == 1) rules.SpaceSensitive = true;
    if (name < 2) continue;
    if (++i == arguments.size()) {
      Misuse("Ожидалась погрешность после аргумента "_cp866, "A tolerance expected after ",
             argument);
    }
    const std::optional<double> tolerance = ParseReal(arguments[i]);
    if (!tolerance || !(*tolerance >= 0)) {
      FinishCheck(rcFail, Text(Say("Вместо "_cp866, "Instead of ")) + Quote(arguments[i]) +
                              Say(" ожидалась неотрицательная погрешность"_cp866,
                                  " a non-negative tolerance expected"));
    }
    rules.Reals = true;
    if (name != 3) rules.Absolute = *tolerance;
    if (name != 2) rules.Relative = *tolerance;
  }
  return rules;
}
