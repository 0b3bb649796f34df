// Utf8Line: one line of a verdict for a judge that reads UTF-8, put together in a fixed buffer.
//
// Texts of the library are code page 866 bytes (or ASCII, in an English build); each of their
// bytes becomes its code page 866 glyph in UTF-8, control bytes included: a contestant's token
// therefore always comes out as valid UTF-8, and no byte of it (no line end, escape, backspace or
// bell) reaches a judge's file or console raw. The same byte always gives the same glyph. Words
// of a protocol (ASCII) and the line end go in as they are. Nothing allocates.
#pragma once

#include <cstddef>
#include <string_view>

#include "support/internal/verdict.h"
#include "support/text.h"

class Utf8Line {
 public:
  // Room for a protocol word, two texts of 255 bytes at three bytes each, and separators.
  static constexpr std::size_t kCapacity = 64 + 2 * 3 * Text::kCapacity;

  // REQUIRES: `ascii` is printable ASCII or a line end, and the line has room for it.
  Utf8Line& Word(std::string_view ascii);
  // Each byte of `text` as its code page 866 glyph.
  Utf8Line& Glyphs(const Text& text);

  std::string_view View() const { return {bytes_, size_}; }

 private:
  std::size_t size_ = 0;
  char bytes_[kCapacity];
};

// The verdict's line as a judge that takes the verdict text first reads it: the verdict text,
// a blank and the comment when there is one, and a line feed.
Utf8Line VerdictLine(const Verdict& verdict);
