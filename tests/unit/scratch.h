// Files for one test: a fresh temporary directory, removed with everything in it afterwards.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace unit {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return path_; }
  // The full path of `name` inside the directory; nothing is created.
  std::string PathOf(std::string_view name) const;
  // Creates (or replaces) the file `name` with exactly `bytes`; returns its full path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // Creates the directory `name`; returns its full path.
  std::string MakeDir(std::string_view name) const;

 private:
  std::string path_;
};

// The whole content of a file, or nothing when it does not exist.
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace unit
