/*
 * Rebuilds a message at run time by splicing rendered values into the encoded literal.
 */
#include "support/message_format.h"

#include "support/format.h"

namespace message {

Text Join(std::string_view format, std::span<const std::uint8_t> places, const Value* values) {
  Text text;
  std::size_t from = 0;
  for (std::size_t i = 0; i < places.size(); ++i) {
    // Places are offsets into the literal without its braces: "p[{}]" is stored as "p[]" with
    // place 2, giving "p[", value, "]".
    text.Append(format.substr(from, places[i] - from));
    from = places[i];
    const Value& value = values[i];
    switch (value.Of) {
      case Value::vkSigned: AppendInteger(text, value.Signed); break;
      case Value::vkUnsigned: AppendUnsigned(text, value.Unsigned); break;
      case Value::vkReal: AppendReal(text, value.Real); break;
      case Value::vkBytes: text.Append(value.Bytes); break;
    }
  }
  return text.Append(format.substr(from));
}

}  // namespace message
