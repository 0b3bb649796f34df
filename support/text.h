// Text: a byte string of at most 255 characters, the form of every message, name and token.
//
// Assigning or joining keeps only the first 255 bytes of the result, so a message built from a
// long file name or token is cut, never grown. Texts live on the stack and never allocate.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

class Text {
 public:
  static constexpr std::size_t kCapacity = 255;

  constexpr Text() = default;
  constexpr Text(std::string_view s) { Append(s); }  // NOLINT: a Text is made from any bytes

  constexpr Text& Append(std::string_view s) {
    const std::size_t n = std::min(s.size(), kCapacity - length_);
    for (std::size_t i = 0; i < n; ++i) bytes_[length_ + i] = s[i];
    length_ = static_cast<std::uint8_t>(length_ + n);
    return *this;
  }
  constexpr Text& Append(char c) { return Append(std::string_view(&c, 1)); }

  constexpr std::string_view View() const { return {bytes_, length_}; }
  constexpr std::size_t Size() const { return length_; }
  constexpr bool Empty() const { return length_ == 0; }

  friend constexpr Text operator+(Text left, std::string_view right) { return left.Append(right); }
  friend constexpr Text operator+(Text left, const Text& right) {
    return left.Append(right.View());
  }
  friend constexpr bool operator==(const Text& a, const Text& b) { return a.View() == b.View(); }

 private:
  std::uint8_t length_ = 0;
  char bytes_[kCapacity]{};
};
