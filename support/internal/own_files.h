// The check's own files: before the check creates a file of its own (a result, report or
// feedback file) it makes sure that file is none of the files it judges, whatever name reaches it
// (another spelling, a hard link, a symbolic link), so that a judge configured wrongly never has
// the jury's data overwritten by a verdict. Internal.
#pragma once

#include <initializer_list>

#include "support/platform/file.h"

// Whether `target` is the file open in InputFile, OutputFile or AnswerFile, or an existing file
// named in `named` (the command line's files, for a stream not yet open or not opened at all):
// compared by identity, not by name. A null entry in `named` is skipped. Reads and creates
// nothing.
bool IsOwnFile(const platform::PathChar* target,
               std::initializer_list<const platform::PathChar*> named);
