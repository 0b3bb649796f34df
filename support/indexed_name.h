// Indexed: the name of one value of many, "p[3]", for the name of any read, joined without a
// hand-made message.
//
// Indexed("p", 3) is "p[3]"; Indexed(Indexed("a", 2), 5) is "a[2][5]". The result converts to
// the std::string_view that every read takes as its name, and lives until the end of the full
// expression that made it: pass it straight to the read, or keep the IndexedName itself. Cut at
// 255 bytes as every Text is. Nothing here reads a file, allocates or ends the process.
#pragma once

#include <cstdint>
#include <string_view>

#include "support/format.h"
#include "support/text.h"

class IndexedName {
 public:
  IndexedName(std::string_view name, std::int64_t index) : text_(name) {
    text_.Append('[');
    AppendInteger(text_, index);
    text_.Append(']');
  }

  // NOLINTNEXTLINE: an IndexedName is a name wherever one is taken
  operator std::string_view() const { return text_.View(); }
  [[nodiscard]] const Text& AsText() const { return text_; }

 private:
  Text text_;
};

[[nodiscard]] inline IndexedName Indexed(std::string_view name, std::int64_t index) {
  return {name, index};
}
