// The reads of named values: n values into a vector, an integer from a set, a word from the
// check's words, a token or a line up to the check's length, and indexed names. Each fault is
// judged as the output file and as the answer file; every message names the value.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/indexed_name.h"
#include "support/integer_set.h"
#include "support/message_format.h"
#include "support/stream.h"
#include "tests/support/texts.h"
#include "tests/unit/reading.h"

namespace unit {
namespace {

using namespace ::tests;

struct FaultCase {
  const char* what;
  std::string bytes;
  std::string read;     // what was read before the fault, each followed by a blank
  std::string message;  // UTF-8, the message without the file's name
  int outputCode;       // 1: a wrong answer in the output file, 2: a presentation error
};

void ExpectFaults(const std::vector<FaultCase>& cases,
                  const std::function<std::string(CheckStream&)>& read) {
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = Cp866(c.message);
    const ChildResult output = ReadAll(c.bytes, skOutput, read);
    EXPECT_EQ(output.exitCode, c.outputCode);
    EXPECT_EQ(output.out, c.read);
    EXPECT_EQ(output.err, ConsoleText(c.outputCode == 1 ? kWrongAnswer : kPresentation, message));
    const ChildResult answer = ReadAll(c.bytes, skAnswer, read);
    EXPECT_EQ(answer.exitCode, 5);
    EXPECT_EQ(answer.out, c.read);
    EXPECT_EQ(answer.err, ConsoleText(kFailure, Cut(message + " (ans.txt)")));
  }
}

std::string Joined(const std::vector<std::int64_t>& values) {
  std::string text;
  for (const std::int64_t value : values) text += std::to_string(value) + ",";
  return text;
}

TEST(Indexed, NamesOneValueOfMany) {
  EXPECT_EQ(Indexed("p", 3).View(), "p[3]");
  EXPECT_EQ(Indexed(Indexed("a", 2), -5).View(), "a[2][-5]");
  EXPECT_EQ(Indexed("d", -9223372036854775807 - 1).View(), "d[-9223372036854775808]");
  // Cut at 255 bytes as a Text: the closing bracket of a long name is the first to go.
  const std::string long_name(250, 'q');
  EXPECT_EQ(Indexed(long_name, 12345).View(), long_name + "[1234");
  // A value of a formatted message too, and the same name as the formatted one.
  EXPECT_EQ(Formatted("{} = {}", Indexed("p", 3), -1).View(), "p[3] = -1");
  EXPECT_EQ(Indexed("p", 42), Formatted("p[{}]", 42));
}

// A read's name as the check has it: a literal, a string, a Text from Indexed or Formatted.
TEST(ReadName, EveryFormNamesTheValue) {
  const std::string name = "s";
  const auto end = [](const char* shown) {
    return Cp866("Неожиданный конец файла, ожидалось целое число ") + shown;
  };
  const std::vector<std::pair<std::function<void(CheckStream&)>, std::string>> reads = {
      {[](CheckStream& s) { (void)s.ReadIntegerInRange(1, 2, "lit"); }, end("lit")},
      {[&](CheckStream& s) { (void)s.ReadIntegerInRange(1, 2, name); }, end("s")},
      {[](CheckStream& s) { (void)s.ReadInteger64InRange(1, 2, std::string_view("v")); }, end("v")},
      {[](CheckStream& s) { (void)s.ReadIntegerIn(IntegerSet(1), Indexed("p", 3)); }, end("p[3]")},
      {[](CheckStream& s) { (void)s.ReadIntegerInRange(1, 2, Formatted("q[{}][{}]", 4, 5)); },
       end("q[4][5]")},
  };
  for (const auto& [read, message] : reads) {
    const ChildResult result = ReadAll("", skOutput, [&](CheckStream& s) {
      read(s);
      return std::string();
    });
    EXPECT_EQ(result.err, ConsoleText(kPresentation, message));
  }
}

TEST(ReadIntegers, ReadsNValuesAndLeavesTheRest) {
  OpenedFile file(" 3 -9223372036854775808\r\n$10 9223372036854775807 x");
  EXPECT_EQ(Joined(file->ReadIntegers(0, 0, 0, "a")), "");
  EXPECT_EQ(Joined(file->ReadIntegers(3, -9223372036854775807 - 1, 16, "a")),
            "3,-9223372036854775808,16,");
  EXPECT_EQ(file->Current, ' ');
  EXPECT_EQ(Joined(file->ReadIntegers(1, 0, 9223372036854775807, "a")), "9223372036854775807,");
  EXPECT_EQ(file->Current, ' ');
}

TEST(ReadIntegers, EachFaultNamesItsPosition) {
  ExpectFaults(
      {
          {"above", "1 2 10", "", "Значение a[3] = 10 вне диапазона [1, 9]", 1},
          {"below", "0", "", "Значение a[1] = 0 вне диапазона [1, 9]", 1},
          {"no integer", "1 2.0 3", "", "Вместо \"2.0\" ожидалось целое число a[2]", 2},
          {"end", "1 2 3\n", "", "Неожиданный конец файла, ожидалось целое число a[4]", 2},
          {"token of 256", "1 " + std::string(256, '1'), "",
           "Слишком длинная строка во входном файле", 2},
      },
      [](CheckStream& s) { return Joined(s.ReadIntegers(5, 1, 9, "a")); });
  // A count far beyond the file: the values that are there, then the end, named.
  ExpectFaults({{"count beyond the file", "7 8", "",
                 "Неожиданный конец файла, ожидалось целое число x[3]", 2}},
               [](CheckStream& s) { return Joined(s.ReadIntegers(SIZE_MAX, 0, 9, "x")); });
}

TEST(ReadReals, ReadsNValuesEachFaultNamed) {
  OpenedFile file("0.5 1e-3\t-2");
  const std::vector<double> values = file->ReadReals(3, -2.0, 1.0, "x");
  EXPECT_EQ(values, (std::vector<double>{0.5, 0.001, -2.0}));
  EXPECT_TRUE(file->AtEnd());
  ExpectFaults(
      {
          {"above", "0 1.5", "", "Значение y[2] = 1.5 вне диапазона [-2, 1]", 1},
          {"no real", "0 nan", "", "Вместо \"nan\" ожидалось вещественное число y[2]", 2},
          {"end", "0", "", "Неожиданный конец файла, ожидалось вещественное число y[2]", 2},
      },
      [](CheckStream& s) { return std::to_string(s.ReadReals(2, -2.0, 1.0, "y").size()); });
}

TEST(ReadIntegerIn, TakesEveryPartAndShowsThemAll) {
  OpenedFile file("-1 1 5 3 -9223372036854775808");
  const IntegerSet allowed = IntegerSet(-1).Or(1, 5);
  EXPECT_EQ(file->ReadIntegerIn(allowed, "k"), -1);
  EXPECT_EQ(file->ReadIntegerIn(allowed, "k"), 1);
  EXPECT_EQ(file->ReadIntegerIn(allowed, "k"), 5);
  EXPECT_EQ(file->ReadIntegerIn(IntegerSet(3), "k"), 3);
  EXPECT_EQ(file->ReadIntegerIn(IntegerSet(-9223372036854775807 - 1).Or(0), "k"),
            -9223372036854775807 - 1);
  const auto read = [](const IntegerSet& set) {
    return [set](CheckStream& s) { return std::to_string(s.ReadIntegerIn(set, "k")); };
  };
  ExpectFaults(
      {
          {"between the parts", "0", "", "Значение k = 0 недопустимо, ожидалось -1 или [1, 5]", 1},
          {"above", "6", "", "Значение k = 6 недопустимо, ожидалось -1 или [1, 5]", 1},
          {"no integer", "-", "", "Вместо \"-\" ожидалось целое число k", 2},
          {"end", " ", "", "Неожиданный конец файла, ожидалось целое число k", 2},
      },
      read(allowed));
  ExpectFaults(
      {{"three parts", "4", "", "Значение k = 4 недопустимо, ожидалось 7, [1, 3] или -2", 1}},
      read(IntegerSet(7).Or(1, 3).Or(-2)));
  // One range: the message of a range read.
  ExpectFaults({{"one range", "0", "", "Значение k = 0 вне диапазона [1, 5]", 1}},
               read(IntegerSet(1, 5)));
}

TEST(ReadIntegerIn, AnOverfullSetIsAFailureOfTheCheck) {
  IntegerSet set(0);
  for (int i = 1; i <= 8; ++i) set = set.Or(2 * i);
  EXPECT_TRUE(set.Overfull());
  EXPECT_TRUE(set.Contains(14));
  EXPECT_FALSE(set.Contains(16));  // the ninth part is not kept
  for (const StreamKind kind : {skOutput, skAnswer}) {
    const ChildResult result = ReadAll(
        "0", kind, [&](CheckStream& s) { return std::to_string(s.ReadIntegerIn(set, "k")); });
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_EQ(result.err, ConsoleText(kFailure, Cp866("Больше 8 частей в IntegerSet k")));
  }
}

const std::vector<std::string_view> kWords = {"YES", "NO", "IMPOSSIBLE"};

TEST(ReadWord, GivesTheIndexOfTheWord) {
  OpenedFile file("\nNO YES\tIMPOSSIBLE yes No iMpossible");
  EXPECT_EQ(file->ReadWord(kWords, "answer"), 1U);
  EXPECT_EQ(file->Current, ' ');
  EXPECT_EQ(file->ReadWord(kWords, "answer"), 0U);
  EXPECT_EQ(file->Current, '\t');
  EXPECT_EQ(file->ReadWord({"IMPOSSIBLE", "POSSIBLE"}, "answer"), 0U);
  EXPECT_EQ(file->ReadWord(kWords, "answer", wcAnyCase), 0U);
  EXPECT_EQ(file->ReadWord(kWords, "answer", wcAnyCase), 1U);
  EXPECT_EQ(file->ReadWord(kWords, "answer", wcAnyCase), 2U);
  EXPECT_TRUE(file->AtEnd());
}

TEST(ReadWord, ATokenOfNoneIsAWrongAnswerShowingEveryWord) {
  const std::string allowed = ", ожидалось \"YES\", \"NO\" или \"IMPOSSIBLE\"";
  const std::string long_token = Letters(100);
  ExpectFaults(
      {
          {"other case", "yes", "", "Значение answer = \"yes\" недопустимо" + allowed, 1},
          {"prefix", "YE", "", "Значение answer = \"YE\" недопустимо" + allowed, 1},
          {"longer", "NOT", "", "Значение answer = \"NOT\" недопустимо" + allowed, 1},
          {"long token cut", long_token, "",
           "Значение answer = \"" + long_token.substr(0, 32) + "...\" недопустимо" + allowed, 1},
          {"end", " \r\n", "", "Неожиданный конец файла, ожидалось слово answer", 2},
      },
      [](CheckStream& s) { return std::to_string(s.ReadWord(kWords, "answer")); });
  // Any case folds ASCII letters only: a Cyrillic letter in another case is another word.
  ExpectFaults({{"cyrillic case", Cp866("нет"), "",
                 "Значение answer = \"нет\" недопустимо, ожидалось \"да\" или \"НЕТ\"", 1}},
               [](CheckStream& s) {
                 const std::string yes = Cp866("да"), no = Cp866("НЕТ");
                 return std::to_string(s.ReadWord({yes, no}, "answer", wcAnyCase));
               });
}

TEST(ReadWord, WordsLongerThanTheShownStart) {
  const std::string word(40, 'w');
  OpenedFile file(word + "\n" + word + "\x1A" + "w");
  EXPECT_EQ(file->ReadWord({"w", word}, "v"), 1U);
  EXPECT_EQ(file->ReadWord({word}, "v"), 0U);  // a byte 26 ends the file here
  EXPECT_TRUE(file->AtEnd());
  // One byte more than the longest word: none of them, shown by its first 32 bytes.
  ExpectFaults({{"one byte longer", word + "w", "",
                 "Значение v = \"" + word.substr(0, 32) + "...\" недопустимо, ожидалось \"" +
                     word.substr(0, 32) + "...\"",
                 1}},
               [&](CheckStream& s) { return std::to_string(s.ReadWord({word}, "v")); });
}

std::string Token(CheckStream& s, std::size_t max) { return s.ReadTokenUpTo(max, "s") + "|"; }

TEST(ReadTokenUpTo, ReadsUpToTheBoundAcrossTheBuffer) {
  const std::string big = Letters(200000);  // beyond the stream's buffer of 64 KiB
  OpenedFile file("\t abcde\r\n" + big + " x\x1A" + "y");
  EXPECT_EQ(file->ReadTokenUpTo(5, "s"), "abcde");
  EXPECT_EQ(file->Current, '\r');
  EXPECT_EQ(file->ReadTokenUpTo(big.size(), "s"), big);
  EXPECT_EQ(file->Current, ' ');
  EXPECT_EQ(file->ReadTokenUpTo(1, "s"), "x");  // a byte 26 ends the file here
  EXPECT_TRUE(file->AtEnd());
  ExpectFaults(
      {
          {"one byte more", "abcdef", "", "Слово s длиннее 5 байт", 2},
          {"far more", big, "", "Слово s длиннее 5 байт", 2},
          {"end", "abc \n", "abc| ", "Неожиданный конец файла, ожидалось слово s", 2},
      },
      [](CheckStream& s) { return Token(s, 5); });
  ExpectFaults({{"big, one byte more", big, "", "Слово s длиннее 199999 байт", 2}},
               [](CheckStream& s) { return Token(s, 199999); });
}

std::string Line(CheckStream& s, std::size_t max) { return s.ReadLineUpTo(max, "t") + "|"; }

TEST(ReadLineUpTo, ReadsUpToTheBoundAcrossTheBuffer) {
  const std::string big = "a b\r" + Letters(100000);
  OpenedFile file(" ab \r\n" + big + "\n\nlast");
  EXPECT_EQ(file->ReadLineUpTo(4, "t"), " ab ");
  EXPECT_EQ(file->ReadLineUpTo(big.size(), "t"), big);  // a lone carriage return is kept
  EXPECT_EQ(file->ReadLineUpTo(0, "t"), "");
  EXPECT_EQ(file->ReadLineUpTo(4, "t"), "last");
  EXPECT_TRUE(file->AtEnd());
  ExpectFaults(
      {
          {"one byte more", "abcde\n", "", "Строка t длиннее 4 байт", 2},
          {"carriage return counts", "abcd\r\r\n", "", "Строка t длиннее 4 байт", 2},
          {"end", "ab\r\n", "ab| ", "Неожиданный конец файла, ожидалась строка t", 2},
      },
      [](CheckStream& s) { return Line(s, 4); });
}

}  // namespace
}  // namespace unit
