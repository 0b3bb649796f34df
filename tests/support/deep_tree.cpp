/*
 * Builds, fills and removes a chain of nested directories by walking it one name at a time. Each
 * step works relative to the descriptor of the directory above, so no call is handed the whole
 * path. Construction makes the chain, and every later access walks down again from the root and
 * closes what it opened. Building and writing throw on failure, while removal skips what it cannot
 * delete.
 */
#include "tests/support/deep_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace e2e {
namespace {

constexpr int kLevels = 20;
const std::string kDeepName(250, 'd');

[[noreturn]] void Die(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Goes `kLevels` directories down from `fd` (which it closes), making them when `make`.
int Descend(int fd, bool make) {
  // Callers pass the result of open straight in, so a root that failed to open is caught here,
  // while errno still tells why.
  if (fd < 0) Die("open the scratch directory");
  for (int i = 0; i < kLevels; ++i) {
    // A level that exists already is accepted, so a chain left half built is completed.
    if (make && ::mkdirat(fd, kDeepName.c_str(), 0755) != 0 && errno != EEXIST) Die("mkdirat");
    const int next = ::openat(fd, kDeepName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    if (next < 0) Die("openat");
    fd = next;
  }
  return fd;
}

// Deletes depth first, as a directory must be empty before it can go. O_NOFOLLOW makes a symbolic
// link fail to open, so the link itself is unlinked and its target is left alone.
void Remove(int parent, const char* name) {
  const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    ::unlinkat(parent, name, 0);
    return;
  }
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return;
  }
  // The names are gathered before anything is deleted, as POSIX leaves open what readdir returns
  // for entries removed during the scan.
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.emplace_back(entry->d_name);
    }
  }
  for (const std::string& entry : names) Remove(::dirfd(dir), entry.c_str());
  ::closedir(dir);
  ::unlinkat(parent, name, AT_REMOVEDIR);
}

}  // namespace

std::string DeepDir() {
  std::string path;
  for (int i = 0; i < kLevels; ++i) path += kDeepName + "/";
  return path;
}

DeepTree::DeepTree(std::string root) : root_(std::move(root)) {
  ::close(Descend(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), true));
}

DeepTree::~DeepTree() {
  const int top = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (top < 0) return;
  Remove(top, kDeepName.c_str());
  ::close(top);
}

int DeepTree::Deepest() const {
  return Descend(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), false);
}

void DeepTree::Put(const std::string& name, const std::string& bytes) const {
  const int dir = Deepest();
  const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ::close(dir);
  if (fd < 0) Die("create " + name);
  // A short write counts as a failure too; the rest is not retried.
  const bool whole = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  if (!whole) Die("write " + name);
}

void DeepTree::PutDir(const std::string& name) const {
  const int dir = Deepest();
  // Unlike in Descend, a name that exists already is an error here.
  const int made = ::mkdirat(dir, name.c_str(), 0755);
  ::close(dir);
  if (made != 0) Die("mkdir " + name);
}

std::optional<std::string> DeepTree::Read(const std::string& name) const {
  const int dir = Deepest();
  const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_CLOEXEC);
  ::close(dir);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> bytes;
  // A directory opens for reading as well, so the type is checked to give none for it. An empty
  // regular file gives an empty string.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    bytes.emplace();
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
      bytes->append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return bytes;
}

}  // namespace e2e
