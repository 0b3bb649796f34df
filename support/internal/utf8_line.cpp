/*
 * Builds a verdict line through chained appends that drop whatever no longer fits the fixed
 * buffer.
 */
#include "support/internal/utf8_line.h"

#include "support/cp866.h"
#include "support/platform/utf8.h"

Utf8Line& Utf8Line::Word(std::string_view ascii) {
  for (char c : ascii) {
    if (size_ < kCapacity) bytes_[size_++] = c;
  }
  return *this;
}

Utf8Line& Utf8Line::Glyphs(const Text& text) {
  for (char ch : text.View()) {
    // Three bytes, the longest glyph, must be free before each append, so no sequence is cut.
    if (size_ + 3 > kCapacity) break;
    size_ += platform::PutUtf8(cp866::kGlyphs[static_cast<unsigned char>(ch)], bytes_ + size_);
  }
  return *this;
}

Utf8Line VerdictLine(const Verdict& verdict) {
  Utf8Line line;
  line.Glyphs(verdict.Description);
  if (!verdict.Comment.Empty()) line.Word(" ").Glyphs(verdict.Comment);
  line.Word("\n");
  return line;
}
