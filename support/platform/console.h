// The console: where verdicts are shown to a person, in colour when it is a terminal.
//
// Texts are code page 866 bytes. The console is the process's standard error; standard output is
// written only by WriteStandardOutput, for the judges that read a score there. When it is a file or
// a pipe it receives the bytes exactly, with no colour codes and no bell. When it is a terminal
// each text is shown in its colour from the 16-colour text palette, transcoded for the terminal,
// with control bytes shown as their glyphs. Writes are not checked: a closed or broken console
// changes nothing else.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Shows `text` in foreground colour `colour` (0 to 15), with no line end added.
void ConsoleWrite(std::uint8_t colour, std::string_view text);

// A short low tone: 100 Hz for 30 milliseconds, then silence. A terminal rings its bell and the
// checker waits the 30 milliseconds; a file or pipe gets nothing and there is no wait.
void ConsoleTone();

// Writes UTF-8 text to standard error as it is, terminal or not: no colour, no bell, nothing
// rendered (the text holds no control bytes but line ends). The Windows console is given the
// same characters through its wide-character functions.
void ConsolePlain(std::string_view utf8);

// Writes ASCII `ascii` to standard output as it is (a score and its line end), unchecked like the
// console.
void WriteStandardOutput(std::string_view ascii);

// Shows "^C" and a line end for a keyboard break. Safe to call from a signal handler.
void ConsoleBreak();

// Puts the terminal's attributes back as they were before the first colour. Safe to call from a
// signal handler.
void ConsoleRestore();

}  // namespace platform
