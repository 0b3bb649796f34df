// What the protocols share for starting an interactor (StartInteractor in support/interaction.h)
// and for delivering its verdict: the solution's side of the conversation, the output file left
// for the checker, and the next pass of a multi-pass problem. Internal.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "support/internal/verdict.h"
#include "support/platform/file.h"

namespace protocol {

// Makes the solution's standard output OutputFile (a pipe stream) and its standard input the
// target of ToSolution: the interactor's standard input and output. A closed one is a failure
// of the check.
void AttachSolution();

// The same over two FIFOs (CMS): `fromSolution` opened for reading first, without waiting for
// its writer, then `toSolution` for writing. One that cannot be opened, or is not a FIFO, is a
// failure of the check naming it.
void AttachSolutionFifos(const platform::FileName& fromSolution,
                         const platform::FileName& toSolution);

// Makes `name` the output file that ToOutputFile's bytes go into at the verdict.
void NameOutputFile(const platform::FileName& name);

// Creates the output file named (if any) with ToOutputFile's bytes, for every verdict but a
// failure. False, the verdict made a failure saying so, when it cannot be created or is one of
// `judged`.
bool SaveOutputFile(Verdict& verdict, std::initializer_list<const platform::PathChar*> judged);

// Whether the judge runs a solution again for a multi-pass problem: set by the Start of the
// protocol that does, before the check runs.
extern bool RunsPasses;

// Keeps the next pass's input (RequestNextPass): false where the judge runs no passes.
bool KeepNextPass(std::string_view input);

// The next pass's input kept, or none.
const std::string* NextPassInput();

}  // namespace protocol
