// Files on POSIX systems.

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/platform/file.h"

namespace platform {

namespace {

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

FileHandle OpenForReading(const char* path) {
  const int fd = OpenRetrying(path, O_RDONLY);
  if (fd < 0) return kNoFile;
  struct stat info {};
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(fd);
    return kNoFile;
  }
  return fd;
}

std::ptrdiff_t ReadSome(FileHandle file, unsigned char* buffer, std::size_t capacity) {
  ssize_t n;
  do {
    n = read(static_cast<int>(file), buffer, capacity);
  } while (n < 0 && errno == EINTR);
  return n < 0 ? -1 : n;
}

void CloseFile(FileHandle file) { close(static_cast<int>(file)); }

bool MeasureFile(const char* path, std::int64_t& length) {
  const int fd = OpenRetrying(path, O_RDWR);
  if (fd < 0) return false;
  struct stat info {};
  length = fstat(fd, &info) == 0 ? info.st_size : 0;  // the length query is not checked
  close(fd);
  return true;
}

bool WriteNewFile(const char* path, std::string_view bytes) {
  const int fd = OpenRetrying(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  while (ok && !bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    ok = written > 0;
    if (ok) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return close(fd) == 0 && ok;
}

std::int64_t HandleLength(FileHandle file) {
  struct stat info {};
  if (fstat(static_cast<int>(file), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  return info.st_size;
}

FileHandle StandardInput() { return fcntl(0, F_GETFD) == -1 ? kNoFile : 0; }

bool IsDirectory(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

std::string JoinPath(const char* directory, std::string_view name) {
  return JoinShownPath(directory, name);  // a path here is the name as shown
}

std::string JoinShownPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

namespace {

FileIdentity IdentityOf(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace

bool IdentifyOpenFile(FileHandle file, FileIdentity& identity) {
  struct stat info {};
  if (fstat(static_cast<int>(file), &info) != 0) return false;
  identity = IdentityOf(info);
  return true;
}

bool IdentifyFile(const char* path, FileIdentity& identity) {
  struct stat info {};
  if (stat(path, &info) != 0) return false;
  identity = IdentityOf(info);
  return true;
}

}  // namespace platform
