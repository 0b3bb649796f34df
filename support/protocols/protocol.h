// A judging protocol: how a judge starts the check, where the verdict goes, which exit code
// stands for it, and the few reading rules that differ between judges.
//
// Exactly one protocol's source file (support/protocols/<name>.cpp) is compiled into each build
// of the library, so nothing is chosen at run time. The rest of the library reaches the protocol
// only through this header. Internal: a check sees only StartCheck and FinishCheck.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "support/internal/verdict.h"
#include "support/platform/file.h"

namespace protocol {

// Whether the process starts as an interactor (StartInteractor) rather than as a check; set
// before Start. Defined once for every protocol (start.cpp).
extern bool StartsInteractor;

// Whether a byte 26 ends the file it is in; where it does not, it is an ordinary byte.
extern const bool EndMarkerEndsFile;

// Whether the command line has room for arguments of the check's own after the protocol's.
extern const bool HasRoomForArguments;

// Whether every file a stream opens must open a second time with read and write access, which
// measures it (a failure of the check when it cannot); otherwise a file only has to open for
// reading, and its length comes from the open handle.
extern const bool FilesOpenForWriting;

// Whether the check started with StartCheckWithArguments, so that a protocol with room for its
// arguments keeps them (KeepCheckArguments) instead of failing with the usage.
bool CheckTakesArguments();
void KeepCheckArguments(std::span<const platform::FileName> arguments);

// Whether the judge reads a score with the verdict, known once Start has run: always in some
// protocols, in others only where the judge asks for it on the command line. Where it does not,
// a score stays in the comment (report.h).
bool ReportsScores();

// StartCheck's work: reads the command line, decides once where the verdict goes, and opens the
// three streams (through what start.h shares). Returns only when the check may start reading;
// every other outcome ends the process inside it.
void Start(int argc, char* argv[]);

// The length in bytes of the file a stream has just opened as `file`, as FilesOpenForWriting
// says. Defined once for every protocol (start.cpp).
std::int64_t MeasureOpenedFile(const platform::FileName& name, platform::FileHandle file);

// Hands `verdict` to the judge: shows it or writes it wherever this protocol puts it, and returns
// the exit code that goes with it. A verdict that cannot be delivered (its file cannot be
// created, or is one of the check's own files) becomes a failure, delivered where failures go.
// After it only the three streams are closed (not after a failure) and the process ends.
std::uint8_t Deliver(Verdict& verdict);

// The comment of a wrong command line: the library's words (an interactor's own in English),
// `lineBreak`, then the program's name
// (argument 0 after its last backslash or slash) followed by `arguments`, cut at 255 bytes.
Text UsageComment(std::string_view program, std::string_view lineBreak, std::string_view arguments);

}  // namespace protocol
