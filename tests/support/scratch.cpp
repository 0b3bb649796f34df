/*
 * Makes a uniquely named directory under the temporary base and removes it with its contents on
 * destruction. The methods resolve names against path_, which the constructor sets, and files are
 * written and read whole, as exact bytes.
 */
#include "tests/support/scratch.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tests {

std::string TemporaryBase() {
  const char* base = std::getenv("TMPDIR");
  return base != nullptr && *base != '\0' ? base : "/tmp";
}

ScratchDir::ScratchDir(std::string_view prefix) {
  std::string pattern = TemporaryBase() + "/" + std::string(prefix) + "-XXXXXX";
  // mkdtemp fills in the X's in place, so `pattern` then holds the real path.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp " + pattern + ": " + std::strerror(errno));
  }
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // With an error code remove_all reports failure without throwing, as a destructor needs.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::PathOf(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

std::string ScratchDir::Write(std::string_view name, std::string_view bytes) const {
  const std::string path = PathOf(name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream failed, so this one check covers opening, writing and
  // flushing.
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string ScratchDir::MakeDir(std::string_view name) const {
  const std::string path = PathOf(name);
  std::filesystem::create_directories(path);
  return path;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // An empty file gives "", not nullopt.
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace tests
