// Files on Windows, through the wide-character file functions.
//
// The reading handle shares read and write access, so that the second open for the length, which
// asks for both, fails only where the file itself cannot be opened so (a read-only attribute, no
// access), never on a sharing violation with the checker's own first handle.
//
// A name whose full path is too long for the plain file functions (MAX_PATH characters) opens
// through its long-path form, so any length the file system takes works without a registry
// change. A result file is created over an old hidden or system file as over any other; one that
// is read-only by attribute still cannot be created.

#include <windows.h>

#include <string>

#include "support/platform/file.h"

namespace platform {

namespace {

constexpr DWORD kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;

HANDLE ToHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

FileHandle FromHandle(HANDLE handle) {
  return handle == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<FileHandle>(handle);
}

// The name the file functions are given for `path`: the path as it is while its full path is
// shorter than MAX_PATH characters (so short names, device names included, mean what they always
// meant); otherwise the full path in the long-path form, "\\?\C:\..." or
// "\\?\UNC\server\share\...". That form is taken literally, so the full path is made first:
// slashes become backslashes and "." and ".." are resolved as for any other name. A name already
// in the form "\\?\..." or "\\.\..." is left as it is.
std::wstring SystemPath(const PathChar* path) {
  const std::wstring given(path);
  if (given.starts_with(L"\\\\?\\") || given.starts_with(L"\\\\.\\")) return given;
  const DWORD size = GetFullPathNameW(path, 0, nullptr, nullptr);
  if (size == 0) return given;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path, size, full.data(), nullptr);
  if (length == 0 || length >= size) return given;
  full.resize(length);
  if (full.size() < MAX_PATH && given.size() < MAX_PATH) return given;
  if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace

FileHandle OpenForReading(const PathChar* path) {
  // Without FILE_FLAG_BACKUP_SEMANTICS a directory does not open; the attribute test makes sure.
  const HANDLE handle =
      CreateFileW(SystemPath(path).c_str(), GENERIC_READ, kShareReadWrite, nullptr, OPEN_EXISTING,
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

bool OpenFifos(const PathChar* fromPeer, const PathChar* toPeer, FileHandle& in, FileHandle& out,
               const PathChar*& failed) {
  const FileHandle reading = OpenForReading(fromPeer);
  if (reading == kNoFile) {
    failed = fromPeer;
    return false;
  }
  const HANDLE writing = CreateFileW(SystemPath(toPeer).c_str(), GENERIC_WRITE, kShareReadWrite,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (writing == INVALID_HANDLE_VALUE) {
    CloseFile(reading);
    failed = toPeer;
    return false;
  }
  in = reading;
  out = FromHandle(writing);
  return true;
}

bool AwaitBytes(FileHandle) { return true; }

bool MeasureFile(const PathChar* path, std::int64_t& length) {
  const HANDLE handle =
      CreateFileW(SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE, kShareReadWrite, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  length = GetFileSizeEx(handle, &size) ? size.QuadPart : 0;  // the length query is not checked
  CloseHandle(handle);
  return true;
}

bool WriteNewFile(const PathChar* path, std::string_view bytes) {
  const std::wstring name = SystemPath(path);
  // Creating over an existing hidden or system file fails unless the same attributes are asked
  // for. The read-only attribute is never asked for: such a file still cannot be created.
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  const DWORD existing = GetFileAttributesW(name.c_str());
  if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
      (existing & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0) {
    attributes = existing & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  }
  const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, kShareReadWrite, nullptr,
                                    CREATE_ALWAYS, attributes, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  while (ok && !bytes.empty()) {
    DWORD written = 0;
    ok = WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written > 0;
    if (ok) bytes.remove_prefix(written);
  }
  // A file cut short keeps no part of its verdict.
  const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
  const bool closed = CloseHandle(handle);
  if (!ok && disk) DeleteFileW(name.c_str());
  return closed && ok;
}

std::int64_t HandleLength(FileHandle file) {
  if (GetFileType(ToHandle(file)) != FILE_TYPE_DISK) return 0;
  LARGE_INTEGER size{};
  return GetFileSizeEx(ToHandle(file), &size) ? size.QuadPart : 0;
}

FileHandle StandardInput() {
  const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
  return handle == nullptr ? kNoFile : FromHandle(handle);
}

FileHandle StandardOutput() {
  const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
  return handle == nullptr ? kNoFile : FromHandle(handle);
}

bool WriteAll(FileHandle file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD wanted = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(ToHandle(file), bytes.data(), wanted, &written, nullptr) || written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

bool IsDirectory(const PathChar* path) {
  const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::wstring JoinPath(const PathChar* directory, std::string_view name) {
  std::wstring path(directory);
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  for (char c : name) path += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return path;
}

std::string JoinShownPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  path += name;
  return path;
}

bool IdentifyOpenFile(FileHandle file, FileIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(ToHandle(file), &info)) return false;
  identity = {info.dwVolumeSerialNumber,
              (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
  return true;
}

bool IdentifyFile(const PathChar* path, FileIdentity& identity) {
  // Asking for no access opens any existing file, a directory too (backup semantics), without
  // disturbing anyone who has it open.
  const HANDLE handle =
      CreateFileW(SystemPath(path).c_str(), 0, kShareReadWrite | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool known = IdentifyOpenFile(FromHandle(handle), identity);
  CloseHandle(handle);
  return known;
}

}  // namespace platform
