// The file operations the checker needs from the operating system, each reporting success or
// failure and never asking anyone to retry.
//
// Paths are taken whole, exactly as the command line gave them (NUL-terminated), in the form the
// system's file functions take: bytes on POSIX systems, wide characters on Windows; a path of any
// length works, one longer than the system takes whole being followed by parts. A directory
// is never a readable file. Nothing here creates a file except WriteNewFile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/file_name.h"

namespace platform {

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
// closing failed, or when the file is neither a regular file nor a character device (a terminal,
// /dev/null): a FIFO is refused at once, reader or not, never waited for. After a failed write
// the file is still closed, and a regular file is removed (emptied, where it cannot be removed),
// so that no part of a verdict stands as one.
bool WriteNewFile(const PathChar* path, std::string_view bytes);

// The length in bytes of an open file, from its handle: 0 for a pipe, or when it cannot be told.
std::int64_t HandleLength(FileHandle file);

// The process's standard input, or kNoFile when it is closed.
FileHandle StandardInput();
// Standard output, or kNoFile when it is closed.
FileHandle StandardOutput();

// Writes all of `bytes` to `file` (a pipe may take them in several pieces): false when a write
// failed, a pipe whose reader has gone among the causes (SIGPIPE is ignored: the platform
// layer's start-up).
bool WriteAll(FileHandle file, std::string_view bytes);

// Opens the two FIFOs of a conversation with a program that opens them too, in the order that
// lets neither side wait for the other: `fromPeer` for reading without waiting for its writer,
// then `toPeer` for writing, which waits until the peer opens it for reading. False when either
// cannot be opened or is not a FIFO (nothing is then left open); `failed` is then the path that
// failed. On Windows, where there are no FIFOs, both are opened as named files.
bool OpenFifos(const PathChar* fromPeer, const PathChar* toPeer, FileHandle& in, FileHandle& out,
               const PathChar*& failed);

// Waits until a pipe or FIFO has bytes to read or has lost its writers: a FIFO opened before
// its writer reads as ended until the writer comes, and this waits for the writer instead. False
// when the wait itself failed. Returns at once on what is not a pipe (and on Windows).
bool AwaitBytes(FileHandle file);

// Whether the path names an existing directory.
bool IsDirectory(const PathChar* path);

// `directory` and `name` (ASCII) joined by a separator, unless `directory` is empty or already
// ends in one (a slash; on Windows a backslash too). JoinShownPath does the same for the names in
// messages, with the platform's own separator.
std::basic_string<PathChar> JoinPath(const PathChar* directory, std::string_view name);
std::string JoinShownPath(std::string_view directory, std::string_view name);

// What tells one file from every other while it exists, whatever the name it is reached by:
// device and inode on POSIX systems, volume serial number and file index on Windows.
struct FileIdentity {
  std::uint64_t Volume = 0;
  std::uint64_t Index = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of an open file; false when the system cannot tell it.
bool IdentifyOpenFile(FileHandle file, FileIdentity& identity);

// The identity of the file the path names, following symbolic links; false when it does not
// exist or the system cannot tell it. Creates and changes nothing.
bool IdentifyFile(const PathChar* path, FileIdentity& identity);

}  // namespace platform
