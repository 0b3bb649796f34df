// The messages that more than one of the stream's reads give (stream.h says which read gives
// which), each written once in both languages. Internal.
#pragma once

#include <string_view>

#include "support/cp866.h"
#include "support/language.h"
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
