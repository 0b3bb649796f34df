// checksupport-constraints: merges the constraints files a validator wrote for each test
// (--constraints_file) into one table on standard output, a line per name and range:
//
//   checksupport-constraints <file or directory>...
//
// A directory stands for every regular file below it, in the order of their paths. Exit code 0;
// 1, with the reason on standard error, for a file that cannot be read or is no constraints file.
// The same on POSIX systems and on Windows: names as the system hands them over (wide characters
// on Windows), shown in UTF-8, and the table's lines ended by a line feed alone everywhere.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "support/constraint_table.h"
#include "support/platform/command_line.h"

namespace {

int Refuse(const std::string& message) {
  std::cerr << "checksupport-constraints: " << message << '\n';
  return 1;
}

// A path as messages show it, in UTF-8.
std::string Shown(const std::filesystem::path& path) {
  const std::u8string bytes = path.u8string();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef _WIN32
  // Bytes as they are, no CR added: the table is the same file on every system.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  const platform::CommandLine& line = platform::ReadCommandLine(argc, argv, platform::snAsGiven);
  if (line.files.empty()) return Refuse("usage: checksupport-constraints <file or directory>...");
  std::vector<std::filesystem::path> files;
  for (const platform::FileName& argument : line.files) {
    const std::filesystem::path given(argument.path);
    std::error_code error;
    if (!std::filesystem::is_directory(given, error)) {
      files.push_back(given);
      continue;
    }
    std::vector<std::filesystem::path> below;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(given, error)) {
      if (entry.is_regular_file()) below.push_back(entry.path());
    }
    if (error) return Refuse("cannot read the directory " + Shown(given));
    std::sort(below.begin(), below.end());
    files.insert(files.end(), below.begin(), below.end());
  }
  ConstraintTable table;
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in) return Refuse("cannot read " + Shown(file));
    std::string error;
    if (!table.Add(content.str(), error)) return Refuse(Shown(file) + ": " + error);
  }
  std::cout << table.Written();
  return std::cout.flush() ? 0 : 1;
}
