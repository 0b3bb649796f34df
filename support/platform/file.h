// The file operations the checker needs from the operating system, each reporting success or
// failure and never asking anyone to retry.
//
// Paths are taken whole, exactly as the command line gave them (NUL-terminated), in the form the
// system's file functions take: bytes on POSIX systems, wide characters on Windows. A directory
// is never a readable file. Nothing here creates a file except WriteNewFile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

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

// Opens an existing file read-only for sequential reading; kNoFile when it is missing, a
// directory, or cannot be read.
FileHandle OpenForReading(const PathChar* path);

// Reads up to `capacity` bytes: the count read, 0 at the physical end, -1 when reading failed.
std::ptrdiff_t ReadSome(FileHandle file, unsigned char* buffer, std::size_t capacity);

// Closes a file opened by OpenForReading; errors are ignored.
void CloseFile(FileHandle file);

// Opens the file a second time asking for read and write access (creating and truncating
// nothing), takes its length in bytes and closes it again. False when that open failed.
bool MeasureFile(const PathChar* path, std::int64_t& length);

// Creates or truncates the file, writes `bytes` and closes it. False when creating, writing or
// closing failed; after a failed write the file is still closed.
bool WriteNewFile(const PathChar* path, std::string_view bytes);

}  // namespace platform
