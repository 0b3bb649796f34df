// File names and open files as the library's public headers know them: a name from the command
// line, and an opaque handle to an open file that only the platform layer looks into.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// An open file; kNoFile for none. Only the platform layer, inside the library, uses its value.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

#ifdef _WIN32
using PathChar = wchar_t;
#else
using PathChar = char;
#endif

// A file name from the command line: `path` is what opens the file, whole; `shown` is the name
// in messages, in code page 866. On POSIX systems both are the same bytes, so any NUL-terminated
// string is a name as it is (it must outlive the name).
struct FileName {
  const PathChar* path = nullptr;
  std::string_view shown;

#ifndef _WIN32
  FileName() = default;
  FileName(const char* name) : path(name), shown(name) {}                 // NOLINT: implicit
  FileName(const std::string& name) : path(name.c_str()), shown(name) {}  // NOLINT: implicit
  FileName(std::string_view name) : path(name.data()), shown(name) {}     // NOLINT: implicit
#endif
};

}  // namespace platform
