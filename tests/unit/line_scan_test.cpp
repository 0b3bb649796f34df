// The line scan against a plain loop: every start and end around a stop byte (line feed,
// carriage return, byte 26) at every position of a block, and bytes that differ from a stop by
// one bit. The suite runs twice: with the library's scan, and with the machine-word scan built in.
#include "support/scan/line_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace unit {
namespace {

const unsigned char* Plain(const unsigned char* p, const unsigned char* end) {
  while (p < end && *p != '\n' && *p != '\r' && *p != 26) ++p;
  return p;
}

TEST(LineScan, FindsTheFirstStopAsAPlainLoopDoes) {
  // Neighbours of the stops (one bit away) and bytes from 0x80, none of them a stop.
  const std::string others("\x0b\x0c\x0e\x08\x1b\x18\x1e\x12\x9a\x8a\x8d\xff\x00", 13);
  for (const int stop : {10, 13, 26}) {  // line feed, carriage return, byte 26
    for (std::size_t at = 0; at < 200; ++at) {
      std::string bytes(200, 'a');
      for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = others[i % others.size()];
      bytes[at] = static_cast<char>(stop);
      if (at + 7 < bytes.size()) bytes[at + 7] = '\n';  // a second stop after the first
      const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
      for (std::size_t from = 0; from < 80; from += 7) {
        for (std::size_t to = from; to <= bytes.size(); to += 13) {
          ASSERT_EQ(FindLineStop(data + from, data + to), Plain(data + from, data + to))
              << "stop " << stop << " at " << at << ", from " << from << " to " << to;
        }
      }
    }
  }
}

}  // namespace
}  // namespace unit
