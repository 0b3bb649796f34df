// Directories nested deeper than a path the system takes whole (PATH_MAX, 4096 bytes): twenty
// directories of 250-byte names, 5020 bytes before a file's own name. The test reaches them by
// parts (openat), as no path to them fits one system call. POSIX only.
#pragma once

#include <optional>
#include <string>

namespace e2e {

// The path of the deepest directory relative to the tree's root, ending in a slash.
std::string DeepDir();

// The deep directories under `root`, made on construction and removed with all they hold.
class DeepTree {
 public:
  explicit DeepTree(std::string root);
  ~DeepTree();
  DeepTree(const DeepTree&) = delete;
  DeepTree& operator=(const DeepTree&) = delete;

  // Writes `bytes` into `name` (no slash) in the deepest directory.
  void Put(const std::string& name, const std::string& bytes) const;
  // Makes a directory `name` in the deepest directory.
  void PutDir(const std::string& name) const;
  // The bytes of a regular file `name` (slashes allowed) below the deepest directory; none when
  // there is none.
  std::optional<std::string> Read(const std::string& name) const;

 private:
  int Deepest() const;

  std::string root_;
};

}  // namespace e2e
