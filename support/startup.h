// Start-up: the command line, the optional result file name and the three process-wide streams.
//
// StartCheck runs first. It returns only when the command line names three or four files, the
// output file exists, and every file that opened could be opened again for measuring; every
// other outcome ends the process inside it.
#pragma once

#include "support/platform/file.h"
#include "support/stream.h"

// The result file named on the command line; its shown name is empty when there is none. A
// failure empties it so that the failure is shown on the console instead.
extern platform::FileName ResultFileName;

extern CheckStream InputFile;   // the test's input file
extern CheckStream OutputFile;  // the contestant's output file
extern CheckStream AnswerFile;  // the jury's answer file

// Checks the command line (program, input, output, answer, optional result file) and opens the
// input, output and answer files, in that order. A wrong argument count is a failure whose
// comment is the usage text; a missing output file is a presentation error; a file that cannot
// be opened again with read and write access is a failure. `argv` must live until the end.
void StartCheck(int argc, char* argv[]);
