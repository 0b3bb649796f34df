// The rules of the tokens check: which bytes separate tokens, whether case counts, whether the
// blanks must match, and the tolerances of reals.
//
// Where the judging protocol hands the check arguments of its own (the problem-package
// protocol), the rules are that format's default output validator's as judges run it: blanks are
// space, form feed, line feed, carriage return, tab and vertical tab; an ASCII capital equals its
// small letter; the arguments case_sensitive, space_change_sensitive, float_absolute_tolerance ε,
// float_relative_tolerance ε and float_tolerance ε (both) change that, taken in order, a later
// one overriding an earlier, a repeat being no error (judges join the flags of a problem and of
// its test groups). Everywhere else the check is exact: the library's blanks, case-sensitive, no
// reals.
#pragma once

#include <span>
#include <string_view>

#include "support/char_set.h"

struct TokenRules {
  CharSet Blanks;
  bool CaseSensitive = true;
  bool SpaceSensitive = false;
  // Whether an answer token that is a real (by the validator's syntax, real_syntax.h) is
  // compared as one, within the tolerances: when either tolerance is in force. A tolerance not
  // in force is 0 here, which accepts only what the other accepts anyway: equal values.
  bool Reals = false;
  double Absolute = 0;
  double Relative = 0;
};

// The blanks of the problem-package format.
inline constexpr CharSet ValidatorBlanks{" \f\n\r\t\v"};

// The exact rules, for a protocol without arguments of the check's own.
inline constexpr TokenRules ExactRules{Blanks};

// The default validator's rules, changed by `arguments` in order. A tolerance is read as C's
// strtod reads it, decimal or hexadecimal; a negative one puts that tolerance out of force. A
// misuse is a failure of the check that names it: an unknown argument, a tolerance missing, or
// one that strtod does not read whole or reads as an infinity or a NaN.
[[nodiscard]] TokenRules ValidatorRules(std::span<const std::string_view> arguments);
