// Files on Windows, through the wide-character file functions.
//
// The reading handle shares read and write access, so that the second open for the length, which
// asks for both, fails only where the file itself cannot be opened so (a read-only attribute, no
// access), never on a sharing violation with the checker's own first handle.

#include <windows.h>

#include "support/platform/file.h"

namespace platform {

namespace {

constexpr DWORD kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;

HANDLE ToHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

FileHandle FromHandle(HANDLE handle) {
  return handle == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<FileHandle>(handle);
}

}  // namespace

FileHandle OpenForReading(const PathChar* path) {
  // Without FILE_FLAG_BACKUP_SEMANTICS a directory does not open; the attribute test makes sure.
  const HANDLE handle = CreateFileW(path, GENERIC_READ, kShareReadWrite, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return kNoFile;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(handle, &info) &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(handle);
    return kNoFile;
  }
  return FromHandle(handle);
}

std::ptrdiff_t ReadSome(FileHandle file, unsigned char* buffer, std::size_t capacity) {
  const DWORD wanted = capacity > 0x40000000 ? 0x40000000 : static_cast<DWORD>(capacity);
  DWORD read = 0;
  if (ReadFile(ToHandle(file), buffer, wanted, &read, nullptr)) return read;
  // A pipe whose writer has gone has reached its end; anything else is a failed read.
  return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
}

void CloseFile(FileHandle file) { CloseHandle(ToHandle(file)); }

bool MeasureFile(const PathChar* path, std::int64_t& length) {
  const HANDLE handle = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, kShareReadWrite, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  length = GetFileSizeEx(handle, &size) ? size.QuadPart : 0;  // the length query is not checked
  CloseHandle(handle);
  return true;
}

bool WriteNewFile(const PathChar* path, std::string_view bytes) {
  const HANDLE handle = CreateFileW(path, GENERIC_WRITE, kShareReadWrite, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  while (ok && !bytes.empty()) {
    DWORD written = 0;
    ok = WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written > 0;
    if (ok) bytes.remove_prefix(written);
  }
  return CloseHandle(handle) && ok;
}

}  // namespace platform
