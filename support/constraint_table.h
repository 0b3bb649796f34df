// ConstraintTable: the constraints files of many tests (support/constraints.h) merged into one
// row per name and range, telling for each bound whether any test reaches it.
//
// Memory grows with the rows, never with the values. Nothing here reads a file or ends the
// process: the caller hands each file's bytes over.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

class ConstraintTable {
 public:
  // Merges one constraints file's lines. False when a line is not one, `error` then saying which
  // (from 1) and why; the lines before it are merged.
  bool Add(std::string_view content, std::string& error);

  // One line per name and range, sorted by name, then range:
  //   n in [1, 200000]: least 1 (bound reached), greatest 199999 (bound not reached)
  [[nodiscard]] std::string Written() const;

 private:
  struct Value {
    std::string shown;
    double number = 0;  // integers too: only compared, and equal ones stay equal
    std::int64_t integer = 0;
  };
  struct Row {
    Value min, max, least, greatest;
  };
  // By name, kind ("integer" or "real") and the range as written.
  std::map<std::tuple<std::string, std::string, std::string, std::string>, Row> rows_;
};
