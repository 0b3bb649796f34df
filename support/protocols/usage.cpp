#include "support/cp866.h"
#include "support/language.h"
#include "support/protocols/protocol.h"

namespace protocol {

Text UsageComment(std::string_view program, std::string_view lineBreak,
                  std::string_view arguments) {
  // The part of argument 0 after its last backslash or its last slash (both separate paths on
  // the platforms the checker is built for).
  const std::size_t separator = program.find_last_of("\\/");
  if (separator != std::string_view::npos) program.remove_prefix(separator + 1);
  const Text usage = Text(program) + arguments;
  // The Russian words name any testing program, an interactor too.
  const std::string_view words =
      StartsInteractor
          ? Say("Тестирующая программа должна вызываться со следующими параметрами:"_cp866,
                "The interactor must be called with these arguments:")
          : Say("Тестирующая программа должна вызываться со следующими параметрами:"_cp866,
                "The check must be called with these arguments:");
  return Text(words) + lineBreak + usage.View();
}

}  // namespace protocol
