// The file operations the checker needs from the operating system, each reporting success or
// failure and never asking anyone to retry.
//
// Paths are taken whole, exactly as the command line gave them (NUL-terminated). A directory is
// never a readable file. Nothing here creates a file except WriteNewFile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// Opens an existing file read-only for sequential reading; kNoFile when it is missing, a
// directory, or cannot be read.
FileHandle OpenForReading(const char* path);

// Reads up to `capacity` bytes: the count read, 0 at the physical end, -1 when reading failed.
std::ptrdiff_t ReadSome(FileHandle file, unsigned char* buffer, std::size_t capacity);

// Closes a file opened by OpenForReading; errors are ignored.
void CloseFile(FileHandle file);

// Opens the file a second time asking for read and write access (creating and truncating
// nothing), takes its length in bytes and closes it again. False when that open failed.
bool MeasureFile(const char* path, std::int64_t& length);

// Creates or truncates the file, writes `bytes` and closes it. False when creating, writing or
// closing failed; after a failed write the file is still closed.
bool WriteNewFile(const char* path, std::string_view bytes);

}  // namespace platform
