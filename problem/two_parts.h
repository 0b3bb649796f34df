// The problem's check: two integers, the answers to part A and part B, compared pair by pair.
#pragma once

// Whether the first and the second integers of the answer and output files are equal.
extern bool PartACorrect;
extern bool PartBCorrect;

// Reads the first pair (answer first), then the second, and ends the process with the verdict:
// accepted when both match and only blanks follow, partial credit 1 or 2 when only part A or
// only part B matches, wrong answer when neither does. Never returns.
[[noreturn]] void CheckTwoParts();
