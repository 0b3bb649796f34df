// ReadName: the name a read gives its value in its messages ("n", "p[3]"), taken as the check
// has it: a literal, a std::string_view or std::string, or a Text, such as Formatted("p[{}]", i)
// (message_format.h) or Indexed("p", i) (indexed_name.h).
//
// A ReadName is a view of the caller's bytes: a temporary passed straight to a read lives as long
// as the read. Nothing here reads a file, allocates or ends the process.
#pragma once

#include <string>
#include <string_view>

#include "support/text.h"

class ReadName {
 public:
  // NOLINTBEGIN: a name is made from any of these in place
  constexpr ReadName(const char* name) : view_(name) {}
  constexpr ReadName(std::string_view name) : view_(name) {}
  ReadName(const std::string& name) : view_(name) {}
  constexpr ReadName(const Text& name) : view_(name.View()) {}
  constexpr operator std::string_view() const { return view_; }
  // NOLINTEND

  [[nodiscard]] constexpr std::string_view View() const { return view_; }
  [[nodiscard]] constexpr bool Empty() const { return view_.empty(); }

 private:
  std::string_view view_;
};
