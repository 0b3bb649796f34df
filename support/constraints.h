// The constraints one test reaches: for each named read of a validator, its range, the least and
// the greatest value read, so that a table over every test shows which bounds no test reaches.
//
// Nothing is recorded until Enable (the validator's --constraints_file does it). One entry is kept
// per name and range, so memory grows with the names, never with the file. Nothing here ends the
// process.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace constraints {

void Enable();
// Read on every value: inline, and false until Enable.
extern bool enabled;
[[nodiscard]] inline bool Enabled() { return enabled; }

// Records that values from `least` to `greatest` were read under `name` with range [min, max].
void RecordInteger(std::string_view name, std::int64_t min, std::int64_t max, std::int64_t least,
                   std::int64_t greatest);
void RecordReal(std::string_view name, double min, double max, double least, double greatest);

// What was recorded, one line per name and range, in the order first recorded:
//   integer <TAB> name <TAB> min <TAB> max <TAB> least <TAB> greatest <LF>
// ("real" for reals, written in their shortest form). A tab or a line end in a name is written
// as a space.
[[nodiscard]] std::string Written();

}  // namespace constraints
