// The part of StartCheck that every protocol shares: making the process ready, reading the
// command line and failing with the usage on a wrong count of arguments, and opening the files it
// names. A protocol gives only what it decides (StartRules) and does the rest of its Start
// itself. Internal.
#pragma once

#include <cstddef>
#include <string_view>

#include "support/platform/command_line.h"

namespace protocol {

// What a protocol decides about its start.
struct StartRules {
  bool (*BreakIsShown)();      // whether a keyboard break shows "^C" (platform::PrepareProcess)
  platform::ShownNames Names;  // how the names of the command line are shown in messages
  std::size_t Least;           // the fewest arguments after argument 0 it takes
  std::size_t Most;            // the most
  std::string_view LineBreak;  // UsageComment's, between the library's words and the name
  std::string_view Usage;      // the arguments the usage shows after the program's name
  // Called with the command line once it is read, before its count is checked; none: nothing.
  void (*Read)(const platform::CommandLine& line) = nullptr;
};

// Makes the process ready and reads the command line as `rules` say, and returns it (it lives
// until the process ends). A count of arguments outside [Least, Most] ends the process with a
// failure whose comment is the usage.
const platform::CommandLine& BeginStart(int argc, char* argv[], const StartRules& rules);

// Opens the first three files the command line names as the input, the output and the answer
// file, in that order.
// REQUIRES: `line` names at least three files.
void OpenNamedFiles(const platform::CommandLine& line);

}  // namespace protocol
