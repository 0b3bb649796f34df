// The original protocol's own state: where its verdict goes, decided once at start-up.
//
//   check <input file> <output file> <answer file> [<result file>]
//
// Console on standard error in code page 866, with colours and a tone on a terminal; with a
// fourth argument the three-line result file instead and exit code 0; the verdict code as exit
// code otherwise; a failure always on the console with exit code 5. A byte 26 ends a file, and
// every file must open a second time with read and write access for its length. An interactor
// takes the same command line, with the solution on standard input and output; its output file
// is the one it writes for a checker (ToOutputFile).
#pragma once

#include <csignal>

#include "support/platform/file.h"

// Where the verdict goes.
enum VerdictDestination : int { vdConsole = 0, vdResultFile = 1 };

// Set once by StartCheck (vdResultFile when a fourth argument names a result file, even an empty
// one) and never changed after; a failure of the check goes to the console whatever it says.
// The verdict code and the interrupt handler read it.
extern volatile std::sig_atomic_t Destination;

// The result file named on the command line; used only when Destination is vdResultFile.
extern platform::FileName ResultFileName;

// Sends the verdict to the result file `name` (what StartCheck does for a fourth argument).
void UseResultFile(const platform::FileName& name);
