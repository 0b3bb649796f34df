// The standard checks, each a function that is the whole check: start-up from the command line,
// the comparison, and the verdict. None returns. Each executable's entry (main.cpp) calls one;
// the fuzzers call them in-process.
#pragma once

[[noreturn]] void CheckTokens(int argc, char* argv[]);
[[noreturn]] void CheckLines(int argc, char* argv[]);
[[noreturn]] void CheckIntegers(int argc, char* argv[]);
// Within CHECK_TOLERANCE, set when its file is built.
[[noreturn]] void CheckReals(int argc, char* argv[]);
[[noreturn]] void CheckYesNo(int argc, char* argv[]);
[[noreturn]] void CheckBigInteger(int argc, char* argv[]);
