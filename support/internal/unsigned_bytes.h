// The bytes of a text as the scans read them, unsigned. Internal.
#pragma once

#include <string_view>

inline const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}
