// The messages that more than one of the stream's reads give (stream.h says which read gives
// which), each written once in both languages. Internal.
#pragma once

#include <string_view>

#include "support/cp866.h"
#include "support/language.h"
#include "support/read_name.h"
#include "support/text.h"

// A token or line that does not fit a Text.
inline constexpr std::string_view kTooLong =
    Say("Слишком длинная строка во входном файле"_cp866, "Too long a string in the input file");

// The end of the file where an integer was expected.
inline constexpr std::string_view kNoInteger =
    Say("Неожиданный конец файла, ожидалось целое число"_cp866,
        "Unexpected end of file, an integer was expected");

// A token that is not an integer, shown whole: "Вместо "x" ожидалось целое число".
inline Text NotAnInteger(std::string_view token) {
  return Text(Say("Вместо \""_cp866, "An integer was expected instead of \"")) + token +
         Say("\" ожидалось целое число"_cp866, "\"");
}

// The end of the file where a value was expected, naming it when the read has a name:
// "Неожиданный конец файла, ожидалось целое число p[3]", "Unexpected end of file, an integer p[3]
// was expected"; without a name the message of the unnamed read. `russian` is the phrase after
// the comma ("ожидалось целое число"), `english` the value's kind ("an integer").
inline Text EndInsteadOf(std::string_view russian, std::string_view english, ReadName name) {
  Text message(Say("Неожиданный конец файла, "_cp866, "Unexpected end of file, "));
  message.Append(Say(russian, english));
  if (!name.Empty()) message.Append(' ').Append(name.View());
  if (MessageLanguage == lgEnglish) message.Append(" was expected");
  return message;
}

// A token that is not the value expected, shown whole and naming the value when the read has a
// name: "Вместо "x" ожидалось целое число p[3]", "An integer p[3] was expected instead of "x"";
// without a name the message of the unnamed read. `russian` as in EndInsteadOf, `english` the
// value's kind with a capital ("An integer").
inline Text InsteadOf(std::string_view token, std::string_view russian, std::string_view english,
                      ReadName name) {
  if constexpr (MessageLanguage == lgEnglish) {
    Text message(english);
    if (!name.Empty()) message.Append(' ').Append(name.View());
    return message + " was expected instead of \"" + token + "\"";
  }
  Text message = Text("Вместо \""_cp866) + token + "\" " + russian;
  if (!name.Empty()) message.Append(' ').Append(name.View());
  return message;
}
