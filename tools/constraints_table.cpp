// checksupport-constraints: merges the constraints files a validator wrote for each test
// (--constraints_file) into one table on standard output, a line per name and range:
//
//   checksupport-constraints <file or directory>...
//
// A directory stands for every regular file below it, in the order of their paths. Exit code 0;
// 1, with the reason on standard error, for a file that cannot be read or is no constraints file.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/constraint_table.h"

namespace {

int Refuse(const std::string& message) {
  std::cerr << "checksupport-constraints: " << message << '\n';
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) return Refuse("usage: checksupport-constraints <file or directory>...");
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path given(argv[i]);
    std::error_code error;
    if (!std::filesystem::is_directory(given, error)) {
      files.push_back(given);
      continue;
    }
    std::vector<std::filesystem::path> below;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(given, error)) {
      if (entry.is_regular_file()) below.push_back(entry.path());
    }
    if (error) return Refuse("cannot read the directory " + given.string());
    std::sort(below.begin(), below.end());
    files.insert(files.end(), below.begin(), below.end());
  }
  ConstraintTable table;
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in) return Refuse("cannot read " + file.string());
    std::string error;
    if (!table.Add(content.str(), error)) return Refuse(file.string() + ": " + error);
  }
  std::cout << table.Written();
  return std::cout.flush() ? 0 : 1;
}
