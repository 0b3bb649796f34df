// The rules of the tokens check: which bytes separate tokens, whether case counts, whether the
// blanks must match, and the tolerances of reals.
//
// Where the judging protocol hands the check arguments of its own (the problem-package
// protocol), the rules are that format's default output validator's: blanks are space, form
// feed, line feed, carriage return, tab and vertical tab; an ASCII capital equals its small
// letter; the arguments case_sensitive, space_change_sensitive, float_absolute_tolerance ε,
// float_relative_tolerance ε and float_tolerance ε (both) change that. Everywhere else the check
// is exact: the library's blanks, case-sensitive, no reals.
#pragma once

#include <span>
#include <string_view>

#include "support/char_set.h"

struct TokenRules {
  CharSet Blanks;
  bool CaseSensitive = true;
  bool SpaceSensitive = false;
  // Whether an answer token that is a real is compared as one, within the tolerances. A
  // tolerance not given is 0, which accepts only what the other accepts anyway: equal values.
  bool Reals = false;
  double Absolute = 0;
  double Relative = 0;
};

// The blanks of the problem-package format.
inline constexpr CharSet ValidatorBlanks{" \f\n\r\t\v"};

// The exact rules, for a protocol without arguments of the check's own.
inline constexpr TokenRules ExactRules{Blanks};

// The default validator's rules, changed by `arguments` in order. A misuse is a failure of the
// check that names it: an unknown argument, one given twice, float_tolerance together with
// another tolerance, a tolerance missing or not a non-negative real.
[[nodiscard]] TokenRules ValidatorRules(std::span<const std::string_view> arguments);
