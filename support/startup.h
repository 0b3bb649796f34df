// Start-up: the command line, where the verdict will go, and the three process-wide streams.
//
// StartCheck runs first. What the command line holds, and where the verdict goes, is the build's
// judging protocol's (support/protocols/): the original protocol takes input, output and
// answer file and an optional result file; the problem-package protocol takes input file, answer
// file and feedback directory with the output on standard input; the exit-code protocols take
// input, output and answer file (and a report file in the Polygon family). StartCheck returns only
// when the command line is right, the output exists, and every file that opened meets the
// protocol's rules; every other outcome ends the process inside it.
#pragma once

#include "support/file_name.h"
#include "support/stream.h"

extern CheckStream InputFile;   // the test's input file
extern CheckStream OutputFile;  // the contestant's output
extern CheckStream AnswerFile;  // the jury's answer file

// Checks the command line and opens the input, output and answer files, in that order. A wrong
// argument count is a failure whose comment is the usage text; a missing output file is a
// presentation error; in the original protocol a file that cannot be opened again with read and
// write access is a failure. `argv` must live until the end.
void StartCheck(int argc, char* argv[]);
