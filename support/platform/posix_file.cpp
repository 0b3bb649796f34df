// Files on POSIX systems.
//
// A path too long for the system to take whole (PATH_MAX) is followed by parts: the longest
// leading run of whole directory names that fits is opened as a directory, and the rest is
// taken from there, as often as needed, symbolic links followed as a plain open follows them.

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "support/platform/file.h"

namespace platform {

namespace {

#ifdef O_PATH
constexpr int kDirectoryFlags = O_PATH | O_DIRECTORY;  // search permission is enough
#else
constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY;
#endif

int OpenAtRetrying(int directory, const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = openat(directory, path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Where a path's last part is: a directory, open or AT_FDCWD, and the rest of the path, short
// enough for one system call (the whole path, from AT_FDCWD, when it is). Closes its directory
// when it goes.
class Place {
 public:
  explicit Place(const char* path) : rest_(path) {
    while (std::strlen(rest_) >= PATH_MAX) {
      // The last separator the system can take in one name; none: the name itself is too long.
      std::size_t cut = PATH_MAX - 1;
      while (cut > 0 && rest_[cut] != '/') --cut;
      if (cut == 0 && rest_[0] != '/') {
        Fail(ENAMETOOLONG);
        return;
      }
      const std::string leading(rest_, cut == 0 ? 1 : cut);
      const int next = OpenAtRetrying(directory_, leading.c_str(), kDirectoryFlags);
      if (next < 0) {
        Fail(errno);
        return;
      }
      Close();
      directory_ = next;
      rest_ += cut + 1;
      while (*rest_ == '/') ++rest_;
      if (*rest_ == '\0') rest_ = ".";
    }
  }
  ~Place() { Close(); }
  Place(const Place&) = delete;
  Place& operator=(const Place&) = delete;

  bool Found() const { return found_; }
  int Directory() const { return directory_; }
  const char* Rest() const { return rest_; }

 private:
  void Fail(int error) {
    found_ = false;
    Close();
    errno = error;
  }
  void Close() {
    if (directory_ != AT_FDCWD) close(directory_);
    directory_ = AT_FDCWD;
  }

  int directory_ = AT_FDCWD;
  const char* rest_;
  bool found_ = true;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  const Place place(path);
  return place.Found() ? OpenAtRetrying(place.Directory(), place.Rest(), flags, mode) : -1;
}

bool StatPath(const char* path, struct stat& info) {
  const Place place(path);
  return place.Found() && fstatat(place.Directory(), place.Rest(), &info, 0) == 0;
}

// Whether a file open for writing can hold a verdict: a regular file or a character device (a
// terminal, /dev/null); never a FIFO, a socket or a block device.
bool TakesVerdict(const struct stat& info) {
  return S_ISREG(info.st_mode) || S_ISCHR(info.st_mode);
}

// A regular file whose writing failed keeps no part of what was meant for it: it is emptied and
// its name removed (emptied only, where the directory forbids removing).
void Discard(int fd, const char* path) {
  if (ftruncate(fd, 0) != 0) return;
  const Place place(path);
  if (place.Found()) unlinkat(place.Directory(), place.Rest(), 0);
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
  // Without O_NONBLOCK a FIFO with no reader would hold the open forever; it fails at once.
  const int fd = OpenRetrying(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK, 0666);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && TakesVerdict(info) &&
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
  while (ok && !bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    ok = written > 0;
    if (ok) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (!ok && S_ISREG(info.st_mode)) Discard(fd, path);
  return close(fd) == 0 && ok;
}

bool OpenFifos(const char* fromPeer, const char* toPeer, FileHandle& in, FileHandle& out,
               const char*& failed) {
  const auto isFifo = [](int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode);
  };
  // Opening for reading without O_NONBLOCK would wait for the writer, and the peer may wait for
  // our writing end first: the reading end opens at once, then waits no more once it is open.
  const int reading = OpenRetrying(fromPeer, O_RDONLY | O_NONBLOCK);
  if (reading < 0 || !isFifo(reading) ||
      fcntl(reading, F_SETFL, fcntl(reading, F_GETFL) & ~O_NONBLOCK) != 0) {
    if (reading >= 0) close(reading);
    failed = fromPeer;
    return false;
  }
  const int writing = OpenRetrying(toPeer, O_WRONLY);
  if (writing < 0 || !isFifo(writing)) {
    if (writing >= 0) close(writing);
    close(reading);
    failed = toPeer;
    return false;
  }
  in = reading;
  out = writing;
  return true;
}

bool AwaitBytes(FileHandle file) {
  pollfd wanted{static_cast<int>(file), POLLIN, 0};
  for (;;) {
    const int n = poll(&wanted, 1, -1);
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

std::int64_t HandleLength(FileHandle file) {
  struct stat info {};
  if (fstat(static_cast<int>(file), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  return info.st_size;
}

FileHandle StandardInput() { return fcntl(0, F_GETFD) == -1 ? kNoFile : 0; }

FileHandle StandardOutput() { return fcntl(1, F_GETFD) == -1 ? kNoFile : 1; }

bool WriteAll(FileHandle file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(static_cast<int>(file), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool IsDirectory(const char* path) {
  struct stat info {};
  return StatPath(path, info) && S_ISDIR(info.st_mode);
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
  if (!StatPath(path, info)) return false;
  identity = IdentityOf(info);
  return true;
}

}  // namespace platform
