// Scratch directories: a fresh directory for one test, made under $TMPDIR (under /tmp when that
// is unset or empty) and removed with everything in it when the object goes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tests {

// $TMPDIR, or /tmp when it is unset or empty.
std::string TemporaryBase();

class ScratchDir {
 public:
  // A new directory named `prefix` and six random characters, mode 0700 (mkdtemp's).
  explicit ScratchDir(std::string_view prefix = "test");
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return path_; }
  // The full path of `name` inside the directory; nothing is created.
  std::string PathOf(std::string_view name) const;
  // Creates (or replaces) the file `name` with exactly `bytes`, parent directories too; returns
  // its full path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // Creates the directory `name`; returns its full path.
  std::string MakeDir(std::string_view name) const;

 private:
  std::string path_;
};

// The whole content of a file, or nothing when it cannot be opened.
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace tests
