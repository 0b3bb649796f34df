/*
 * Merges tab-separated lines into a sorted map of rows and prints how far the values of each row
 * reached. Add cuts a line into fields, parses its four numbers and touches the map only once the
 * whole line has passed; a line whose key is already there widens that row. The rows outlive the
 * call, so Add can run once per file before Written compares each extreme with its bound.
 */
#include "support/constraint_table.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "support/real_syntax.h"

namespace {

// Gives one field more than there are tabs, so an empty line yields one empty field and never an
// empty vector. The fields are views into the caller's text.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

}  // namespace

bool ConstraintTable::Add(std::string_view content, std::string& error) {
  std::size_t number = 0;
  while (!content.empty()) {
    ++number;
    const std::size_t end = content.find('\n');
    const std::string_view line = content.substr(0, end);
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    const std::vector<std::string_view> fields = Fields(line);
    const bool real = !fields.empty() && fields[0] == "real";
    bool good = fields.size() == 6 && (real || fields[0] == "integer");
    Value values[4];
    for (std::size_t i = 0; good && i < 4; ++i) {
      const std::string_view field = fields[i + 2];
      values[i].shown = field;
      if (real) {
        const std::optional<double> parsed =
            field == "inf"    ? std::numeric_limits<double>::infinity()
            : field == "-inf" ? -std::numeric_limits<double>::infinity()
                              : ParseReal(field);
        good = parsed.has_value();
        if (good) values[i].number = *parsed;
      } else {
        // The whole field must be consumed: "12x" stops at the x and is refused, as is a value
        // that does not fit 64 bits.
        const auto [at, fault] =
            std::from_chars(field.data(), field.data() + field.size(), values[i].integer);
        good = fault == std::errc() && at == field.data() + field.size();
        values[i].number = static_cast<double>(values[i].integer);
      }
    }
    // Integers are compared as integers, since doubles merge neighbours past 2^53, such as
    // 9007199254740992 and 9007199254740993.
    auto less = [real](const Value& a, const Value& b) {
      return real ? a.number < b.number : a.integer < b.integer;
    };
    if (good) good = !less(values[3], values[2]);
    if (!good) {
      error = "line " + std::to_string(number) +
              " is not \"integer|real <TAB> name <TAB> min "
              "<TAB> max <TAB> least <TAB> greatest\"";
      return false;
    }
    // Ranges are matched by their text, so the real bounds "1" and "1.0" make two rows.
    const auto key = std::make_tuple(std::string(fields[1]), std::string(fields[0]),
                                     values[0].shown, values[1].shown);
    const auto [row, added] =
        rows_.try_emplace(key, Row{values[0], values[1], values[2], values[3]});
    if (!added) {
      // On a tie the earlier spelling stays.
      if (less(values[2], row->second.least)) row->second.least = values[2];
      if (less(row->second.greatest, values[3])) row->second.greatest = values[3];
    }
  }
  return true;
}

std::string ConstraintTable::Written() const {
  std::string table;
  for (const auto& [key, row] : rows_) {
    const bool real = std::get<1>(key) == "real";
    auto reached = [real](const Value& bound, const Value& value) {
      const bool equal = real ? bound.number == value.number : bound.integer == value.integer;
      return equal ? " (bound reached)" : " (bound not reached)";
    };
    table += std::get<0>(key) + " in [" + row.min.shown + ", " + row.max.shown + "]: least " +
             row.least.shown + reached(row.min, row.least) + ", greatest " + row.greatest.shown +
             reached(row.max, row.greatest) + "\n";
  }
  return table;
}
