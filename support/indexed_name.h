// Indexed: the name of one value of many, "p[3]", for the name of any read or a value of a
// message, joined without a hand-made message.
//
// Indexed("p", 3) is the Text "p[3]"; Indexed(Indexed("a", 2), 5) is "a[2][5]". It is
// Formatted("{}[{}]", name, index) (message_format.h) in a routine of its own. Cut at 255 bytes
// as every Text is. Nothing here reads a file, allocates or ends the process.
#pragma once

#include <cstdint>

#include "support/format.h"
#include "support/read_name.h"
#include "support/text.h"

[[nodiscard]] inline Text Indexed(ReadName name, std::int64_t index) {
  Text text(name.View());
  text.Append('[');
  AppendInteger(text, index);
  return text.Append(']');
}
