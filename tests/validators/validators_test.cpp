// The strict reads × inputs: each rule of the strict reader and each way to break it, with the
// verdict and the exact line on standard error, run through the test validator built for every
// validator protocol; and each protocol's own command line and failures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/runner.h"

namespace {

using e2e::File;
using e2e::Invocation;
using e2e::Outcome;
using e2e::Sandbox;

// A validator protocol as the judge sees it: the executable, its exit codes, and how a row's
// group and arguments go on its command line.
struct ValidatorProtocol {
  // Doubles as the key that FailureCase::protocol is matched against and as the last part of each
  // StrictReads test name, so it must be unique and hold only letters, digits and underscores.
  const char* name;
  const char* executable;
  // Exit code expected when a row's message is empty. The same number can mean different things in
  // two protocols: 1 is a failure for kattis but an invalid file for polygon, so tests compare
  // with the protocol's own fields and not with literals.
  int valid;
  int invalid;
  // The validator itself could not do its work: a refused command line, a closed standard input, a
  // return from main. In each row of kProtocols it differs from both valid and invalid, so a fault
  // cannot pass for a judgement on the file.
  int failed;
  // CommandLine puts in.txt first for such a protocol; the strict reads still apply to standard
  // input.
  bool answer;   // the test's input as the first argument, the answer on standard input
  bool polygon;  // --group <name>, and no other argument
};

// Each entry multiplies the whole of kReads, so a new protocol is tested against each read as soon
// as it is added here, and ClosedStandardInput picks it up too.
const std::vector<ValidatorProtocol> kProtocols = {
    {"kattis", TABLE_VALIDATOR_KATTIS, 42, 43, 1, false, false},
    {"kattis_answer", TABLE_VALIDATOR_KATTIS_ANSWER, 42, 43, 1, true, false},
    {"polygon", TABLE_VALIDATOR_POLYGON, 0, 1, 3, false, true},
    {"ejudge", TABLE_VALIDATOR_EJUDGE, 0, 1, 6, false, false},
};

// One input for one group of reads, with the same verdict and message expected under each protocol
// that runs it; only the exit code and the command line change.
struct ReadCase {
  // First part of the test name, so unique within kReads and made of letters, digits and
  // underscores, as GoogleTest requires.
  const char* name;
  // Selects the branch in the table validator's main, and with it the bounds and the value names
  // that the message quotes.
  const char* group;
  // A std::string and not a C string, because a row may hold a NUL byte; such a row must pass the
  // length explicitly or the input would end at the NUL.
  std::string input;
  std::string message;  // the line on standard error without its line end; empty: valid
  std::vector<std::string> arguments = {};  // "key=value" or a word, after the group's
  // The same in the Polygon family, after "--group <group>"; a row with arguments and none here
  // skips it.
  std::vector<std::string> polygonArguments = {};
};

// These strings must stay above kReads: objects at namespace scope are initialised in the order of
// their definition, and the rows concatenate them while kReads is being built.
const std::string kInt64 = "[-9223372036854775808, 9223372036854775807]";
// Ends just before what was found, so a row adds either a quoted token, "\"101\"", or a bare
// description, "a space". The 100 is the default of x_max; a row that passes x_max=50 has to spell
// out its message with [-5, 50].
const std::string kX = "x: expected an integer in [-5, 100], found ";
// The digit counts repeat MinDecimals and MaxDecimals of the "real" group and must change together
// with them.
const std::string kR = "r: expected a real in [-1, 1] with 1 to 6 digits after the point, found ";
const std::string kE = "r: expected a real in [-1000, 1000], an exponent allowed, found ";
// The group passes all 26 letters one by one; the message folds them into the range a-z.
const std::string kS = "s: expected a token of 1 to 5 characters from [a-z], found ";
// Starts the messages that carry a position, followed by line and column, both counted from 1.
// Messages from Ensure have no position, so their rows write "standard input: " themselves.
const std::string kIn = "standard input:";

// The position is where the refused item starts: in "3\n2 1 3\n" the value 1 stands at 2:3. A
// quoted token is cut and followed by "...": 40 nines show 32 of them, a token limited to 5
// characters shows 6, and a word shows one more than the longest choice, as in "YESS". In the NUL
// row the literal is split because "\07" would be read as one octal escape. With n = 0 the line of
// values must still be there, though empty, and a permutation takes n as its upper bound in place
// of the 9 passed.
const std::vector<ReadCase> kReads = {
    // Integers and the bytes around them.
    {"IntegerInside", "integer", "7\n", ""},
    {"IntegerLeastBound", "integer", "-5\n", ""},
    {"IntegerGreatestBound", "integer", "100\n", ""},
    {"IntegerZero", "integer", "0\n", ""},
    {"IntegerOnePastGreatest", "integer", "101\n", kIn + "1:1: " + kX + "\"101\""},
    {"IntegerOnePastLeast", "integer", "-6\n", kIn + "1:1: " + kX + "\"-6\""},
    {"IntegerPlus", "integer", "+7\n", kIn + "1:1: " + kX + "\"+7\" (a plus sign)"},
    {"IntegerLeadingZero", "integer", "07\n", kIn + "1:1: " + kX + "\"07\" (a leading zero)"},
    {"IntegerTwoZeros", "integer", "00\n", kIn + "1:1: " + kX + "\"00\" (a leading zero)"},
    {"IntegerMinusZero", "integer", "-0\n", kIn + "1:1: " + kX + "\"-0\" (minus zero)"},
    {"IntegerLoneMinus", "integer", "-\n", kIn + "1:1: " + kX + "\"-\""},
    {"IntegerSpaceBefore", "integer", " 7\n", kIn + "1:1: " + kX + "a space"},
    {"IntegerTabBefore", "integer", "\t7\n", kIn + "1:1: " + kX + "a tab"},
    {"IntegerLetterAfter", "integer", "7a\n", kIn + "1:1: " + kX + "\"7a\""},
    {"IntegerExponent", "integer", "1e2\n", kIn + "1:1: " + kX + "\"1e2\""},
    {"IntegerNul", "integer",
     std::string("\0"
                 "7\n",
                 3),
     kIn + "1:1: " + kX + "\"\\x007\""},
    {"IntegerLong", "integer", std::string(40, '9') + "\n",
     kIn + "1:1: " + kX + "\"" + std::string(32, '9') + "\"..."},
    {"IntegerEmptyFile", "integer", "", kIn + "1:1: " + kX + "the end of the file"},
    {"IntegerArgumentBound",
     "integer",
     "51\n",
     kIn + "1:1: x: expected an integer in [-5, 50], "
           "found \"51\"",
     {"x_max=50"}},
    {"IntegerArgumentInside", "integer", "50\n", "", {"x_max=50"}},
    {"TestSetLarge", "testset", "1000\n", "", {"testset=large"}, {"--testset", "large"}},
    {"TestSetOther",
     "testset",
     "11\n",
     kIn + "1:1: x: expected an integer in [1, 10], found \"11\"",
     {"testset=small"},
     {"--testset", "small"}},
    {"TestSetNone", "testset", "11\n",
     kIn + "1:1: x: expected an integer in [1, 10], found \"11\""},
    {"WordArgumentHolds", "testset", "3\n", "", {"odd"}},
    {"WordArgumentBroken", "testset", "4\n", "standard input: x = 4 is even", {"odd"}},
    {"WordArgumentAbsent", "testset", "4\n", ""},
    {"Int64Greatest", "int64", "9223372036854775807\n", ""},
    {"Int64Least", "int64", "-9223372036854775808\n", ""},
    {"Int64OnePastGreatest", "int64", "9223372036854775808\n",
     kIn + "1:1: v: expected an integer in " + kInt64 + ", found \"9223372036854775808\""},
    {"Int64OnePastLeast", "int64", "-9223372036854775809\n",
     kIn + "1:1: v: expected an integer in " + kInt64 + ", found \"-9223372036854775809\""},
    {"Int64TwentyDigits", "int64", "18446744073709551617\n",
     kIn + "1:1: v: expected an integer in " + kInt64 + ", found \"18446744073709551617\""},
    // Line ends and the end of the file.
    {"SpaceAtLineEnd", "integer", "7 \n", kIn + "1:2: expected a line end, found a space"},
    {"CrLf", "integer", "7\r\n", kIn + "1:2: expected a line end, found CR LF line end"},
    {"LoneCr", "integer", "7\r", kIn + "1:2: expected a line end, found a CR"},
    {"NoFinalLineEnd", "integer", "7", kIn + "1:2: expected a line end, found the end of the file"},
    {"EmptyLineAfter", "integer", "7\n\n",
     kIn + "2:1: expected the end of the file, found a line end"},
    {"TokenAfter", "integer", "7\n8\n", kIn + "2:1: expected the end of the file, found \"8\""},
    // Spaces between values.
    {"PairSingleSpace", "pair", "3 4\n", ""},
    {"PairTwoSpaces", "pair", "3  4\n",
     kIn + "1:3: b: expected an integer in [1, 10], found a space"},
    {"PairTab", "pair", "3\t4\n", kIn + "1:2: expected a space, found a tab"},
    {"PairTwoLines", "pair", "3\n4\n", kIn + "1:2: expected a space, found a line end"},
    {"PairSecondPastBound", "pair", "3 11\n",
     kIn + "1:3: b: expected an integer in [1, 10], found \"11\""},
    // Reals with 1 to 6 digits after the point.
    {"RealInside", "real", "0.5\n", ""},
    {"RealLeastBound", "real", "-1.000000\n", ""},
    {"RealGreatestBound", "real", "1.0\n", ""},
    {"RealSixDigits", "real", "0.123456\n", ""},
    {"RealSevenDigits", "real", "0.1234567\n",
     kIn + "1:1: " + kR + "\"0.1234567\" (7 digits after the point)"},
    {"RealNoPoint", "real", "1\n", kIn + "1:1: " + kR + "\"1\" (0 digits after the point)"},
    {"RealNoWholePart", "real", ".5\n", kIn + "1:1: " + kR + "\".5\""},
    {"RealNoFraction", "real", "5.\n", kIn + "1:1: " + kR + "\"5.\""},
    {"RealLeadingZero", "real", "00.5\n", kIn + "1:1: " + kR + "\"00.5\" (a leading zero)"},
    {"RealMinusZero", "real", "-0.0\n", kIn + "1:1: " + kR + "\"-0.0\" (minus zero)"},
    {"RealPlus", "real", "+0.5\n", kIn + "1:1: " + kR + "\"+0.5\" (a plus sign)"},
    {"RealPastBound", "real", "1.000001\n", kIn + "1:1: " + kR + "\"1.000001\""},
    {"RealExponentRefused", "real", "1e-1\n", kIn + "1:1: " + kR + "\"1e-1\" (an exponent)"},
    {"RealComma", "real", "0,5\n", kIn + "1:1: " + kR + "\"0,5\""},
    {"RealEndOfFile", "real", "", kIn + "1:1: " + kR + "the end of the file"},
    {"ExponentAllowed", "exponent", "1.5e2\n", ""},
    {"ExponentCapital", "exponent", "2E-3\n", ""},
    {"ExponentPlus", "exponent", "1e+2\n", kIn + "1:1: " + kE + "\"1e+2\""},
    {"ExponentNoDigits", "exponent", "1e\n", kIn + "1:1: " + kE + "\"1e\""},
    {"ExponentPastBound", "exponent", "1.5e4\n", kIn + "1:1: " + kE + "\"1.5e4\""},
    // Tokens from a set, words from a list.
    {"TokenInside", "token", "abc\n", ""},
    {"TokenLongest", "token", "abcde\n", ""},
    {"TokenTooLong", "token", "abcdef\n", kIn + "1:1: " + kS + "\"abcdef\"..."},
    {"TokenOutsideSet", "token", "abC\n", kIn + "1:1: " + kS + "\"abC\" (\"C\" is not in the set)"},
    {"TokenEmpty", "token", "\n", kIn + "1:1: " + kS + "a line end"},
    {"WordYes", "word", "YES\n", ""},
    {"WordNo", "word", "NO\n", ""},
    {"WordOtherCase", "word", "yes\n",
     kIn + "1:1: w: expected one of \"YES\", \"NO\", found \"yes\""},
    {"WordLonger", "word", "YESS\n",
     kIn + "1:1: w: expected one of \"YES\", \"NO\", found \"YESS\"..."},
    // n values on a line, and their order.
    {"ValuesAny", "any", "3\n1 1 2\n", ""},
    {"ValuesNone", "any", "0\n\n", ""},
    {"ValuesNoneNoLine", "any", "0\n", kIn + "2:1: expected a line end, found the end of the file"},
    {"ValuesTooFew", "any", "3\n1 2\n", kIn + "2:4: expected a space, found a line end"},
    {"ValuesTooMany", "any", "3\n1 2 3 4\n", kIn + "2:6: expected a line end, found a space"},
    {"ValuesPastBound", "any", "3\n1 10 2\n",
     kIn + "2:3: a[2]: expected an integer in [1, 9], found \"10\""},
    {"NonDecreasing", "nondecreasing", "3\n1 1 2\n", ""},
    {"NonDecreasingBroken", "nondecreasing", "3\n2 1 3\n",
     kIn + "2:3: a[2]: expected a value at least a[1] = 2, found \"1\""},
    {"Increasing", "increasing", "3\n1 2 9\n", ""},
    {"IncreasingEqual", "increasing", "3\n1 1 2\n",
     kIn + "2:3: a[2]: expected a value greater than a[1] = 1, found \"1\""},
    {"Distinct", "distinct", "3\n3 1 2\n", ""},
    {"DistinctTwice", "distinct", "3\n3 1 3\n",
     kIn + "2:5: a[3]: expected a value other than a[1] = 3, found \"3\""},
    {"Permutation", "permutation", "3\n3 1 2\n", ""},
    {"PermutationTwice", "permutation", "3\n3 1 1\n",
     kIn + "2:5: a[3]: expected a value other than a[2] = 1, found \"1\""},
    {"PermutationPastN", "permutation", "3\n1 2 4\n",
     kIn + "2:5: a[3]: expected an integer in [1, 3], found \"4\""},
    // The same with bytes enough after the line for the line to be read whole at once.
    {"ValuesLineThenMore", "any", "3\n1 2 3\n" + std::string(80, '9') + "\n",
     kIn + "3:1: expected the end of the file, found \"" + std::string(32, '9') + "\"..."},
    {"ValuesLineLeadingZero", "any", "3\n1 02 3\n" + std::string(80, 'x'),
     kIn + "2:3: a[2]: expected an integer in [1, 9], found \"02\" (a leading zero)"},
    {"ValuesLineTwoSpaces", "any", "3\n1  2 3\n" + std::string(80, 'x'),
     kIn + "2:3: a[2]: expected an integer in [1, 9], found a space"},
    {"ValuesLineTooMany", "any", "2\n1 2 3\n" + std::string(80, 'x'),
     kIn + "2:4: expected a line end, found a space"},
    {"NonDecreasingLineBroken", "nondecreasing", "3\n2 1 3\n" + std::string(80, 'x'),
     kIn + "2:3: a[2]: expected a value at least a[1] = 2, found \"1\""},
    {"IncreasingLineEqual", "increasing", "3\n1 2 2\n" + std::string(80, 'x'),
     kIn + "2:5: a[3]: expected a value greater than a[2] = 2, found \"2\""},
    {"ClaimedCount", "claimed", "1000000000000\n1 2\n",
     kIn + "2:4: expected a space, found a line end"},
    {"Reals", "reals", "0.25 1.00\n", ""},
    {"RealsDigits", "reals", "0.25 1.0\n",
     kIn + "1:6: p[2]: expected a real in [0, 1] with 2 digits after the point, found \"1.0\" "
           "(1 digit after the point)"},
    // What reads cannot state.
    {"EnsureHolds", "ensure", "4\n", ""},
    {"EnsureBroken", "ensure", "3\n", "standard input: n = 3 is odd"},
    {"EnsureInRussian", "ensure", "8\n", "standard input: n равно 8, а не ab"},
};

using ReadParam = std::tuple<ReadCase, ValidatorProtocol>;

// Pairs each row with each protocol, row by row, leaving out the pairs that the Polygon command
// line cannot express.
std::vector<ReadParam> ReadParams() {
  std::vector<ReadParam> params;
  for (const ReadCase& row : kReads) {
    for (const ValidatorProtocol& protocol : kProtocols) {
      // Without this skip the row would run with its arguments missing. IntegerArgumentBound, for
      // example, expects 51 to be refused under x_max=50, but with no x_max the bound is 100 and
      // 51 would be valid. TestSetLarge stays, since it supplies "--testset large".
      if (protocol.polygon && !row.arguments.empty() && row.polygonArguments.empty()) continue;
      params.emplace_back(row, protocol);
    }
  }
  return params;
}

// The command line of `protocol` for `group` and `arguments`.
std::vector<std::string> CommandLine(const ValidatorProtocol& protocol, const std::string& group,
                                     const std::vector<std::string>& arguments) {
  std::vector<std::string> args;
  // Has to come before everything else: this protocol takes its first argument as the input file,
  // so a leading group=... would be opened as a file.
  if (protocol.answer) args.push_back("in.txt");
  if (protocol.polygon) {
    // The option and its value are two separate arguments here, where the other protocols take a
    // single "group=<name>".
    args.insert(args.end(), {"--group", group});
  } else {
    args.push_back("group=" + group);
  }
  // For group "testset" this gives "in.txt group=testset testset=large" under kattis_answer and
  // "--group testset --testset large" under polygon; the caller must pass the list that suits the
  // protocol.
  args.insert(args.end(), arguments.begin(), arguments.end());
  return args;
}

// Holds no state: each test builds its own Sandbox, so no files carry over from one case to the
// next.
class StrictReads : public ::testing::TestWithParam<ReadParam> {};

TEST_P(StrictReads, Judge) {
  const auto& [row, protocol] = GetParam();
  Sandbox box;
  // in.txt is put there for all protocols, though only the answer validator names it. That one
  // needs the file to exist; the table validator reads its values from standard input alone.
  box.Add({File("in.txt", "1\n"), File("validated.txt", row.input)});
  const Outcome outcome =
      box.Run({.args = CommandLine(protocol, row.group,
                                   protocol.polygon ? row.polygonArguments : row.arguments),
               .executable = protocol.executable,
               .stdinFile = "validated.txt"});
  // An empty message is what marks a row as valid, so an invalid row must always state its
  // message.
  EXPECT_EQ(outcome.exitCode, row.message.empty() ? protocol.valid : protocol.invalid);
  // Compares the whole of standard error, so a second line or a missing line end fails the test,
  // and a valid file must leave it silent.
  EXPECT_EQ(outcome.err, row.message.empty() ? "" : row.message + "\n");
  EXPECT_EQ(outcome.out, "");
  // No row passes --constraints_file, so a run has no reason to leave a file behind, whatever the
  // verdict.
  EXPECT_TRUE(outcome.created.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, StrictReads, ::testing::ValuesIn(ReadParams()),
                         [](const ::testing::TestParamInfo<ReadParam>& info) {
                           // Gives names such as PairTab_ejudge, which let one row or one protocol
                           // be picked with a test filter.
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// The validator's own faults: a command line its protocol refuses, an argument that is no
// integer, a return from main without FinishValidation.
struct FailureCase {
  const char* name;
  const char* protocol;  // kProtocols' name
  // The complete command line, not passed through CommandLine, so that a row can leave out the
  // group, the input file or an option's value.
  std::vector<std::string> args;
  // Starts with FAIL, unlike the message for an invalid file, and is written without its line end,
  // which the test adds.
  std::string message;  // "{program}": argument 0, the validator's path (also under an emulator)
};

// An argument that is present but empty is a fault and does not fall back to the default: "x_max="
// fails, where leaving x_max out gives 100. The two "return" rows make main return 0 before any
// read, and the protocol's failure code is still expected in place of that 0.
const std::vector<FailureCase> kFailures = {
    {"PolygonOtherOption",
     "polygon",
     {"--subtask", "1"},
     "FAIL usage: {program} [--testset <name>] [--group <name>] [--constraints_file <path>] < "
     "<input>"},
    {"PolygonGroupWithoutName",
     "polygon",
     {"--group"},
     "FAIL usage: {program} [--testset <name>] [--group <name>] [--constraints_file <path>] < "
     "<input>"},
    {"AnswerWithoutInput",
     "kattis_answer",
     {},
     "FAIL usage: {program} <input file> [<argument>...] < <answer file>"},
    {"AnswerInputMissing",
     "kattis_answer",
     {"missing.txt", "group=integer"},
     "FAIL cannot open missing.txt"},
    {"ArgumentNoInteger",
     "kattis",
     {"group=integer", "x_max=5x"},
     "FAIL the argument x_max=5x is not an integer"},
    {"ArgumentNoIntegerEjudge",
     "ejudge",
     {"group=integer", "x_max="},
     "FAIL the argument x_max= is not an integer"},
    {"ReturnFromMain",
     "kattis",
     {"group=return"},
     "FAIL the validator returned without FinishValidation"},
    {"ReturnFromMainPolygon",
     "polygon",
     {"--group", "return"},
     "FAIL the validator returned without FinishValidation"},
    {"ConstraintsFileWithoutName",
     "ejudge",
     {"group=integer", "--constraints_file"},
     "FAIL --constraints_file needs a file name"},
};

// Separate from StrictReads because a row here belongs to a single protocol and is not multiplied
// by all of them.
class ValidatorFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ValidatorFailures, Fail) {
  const FailureCase& row = GetParam();
  const ValidatorProtocol* protocol = nullptr;
  for (const ValidatorProtocol& p : kProtocols) {
    // The conversion to std::string makes this compare characters; two const char* would be
    // compared by address.
    if (std::string(p.name) == row.protocol) protocol = &p;
  }
  // Stops the test when a row misspells its protocol, before the pointer is dereferenced below.
  ASSERT_NE(protocol, nullptr);
  Sandbox box;
  // Valid for group "integer" with its default bounds, so in the rows that choose it a failure can
  // come only from the command line.
  box.Add({File("validated.txt", "7\n")});
  const Outcome outcome =
      box.Run({.args = row.args, .executable = protocol->executable, .stdinFile = "validated.txt"});
  std::string message = row.message;
  if (const std::size_t at = message.find("{program}"); at != std::string::npos) {
    // 9 is the length of "{program}". Only the first occurrence is replaced, which is enough
    // because a usage line holds it once.
    message.replace(at, 9, protocol->executable);
  }
  EXPECT_EQ(outcome.exitCode, protocol->failed);
  EXPECT_EQ(outcome.err, message + "\n");
  EXPECT_EQ(outcome.out, "");
  // Matters most for the row where --constraints_file lacks its name: no file may appear under
  // some other name.
  EXPECT_TRUE(outcome.created.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ValidatorFailures, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           // The row's name alone is enough, since each row runs once; it must
                           // therefore be unique within kFailures.
                           return std::string(info.param.name);
                         });

// A closed standard input is the validator's failure, never a valid empty file.
TEST(ValidatorStart, ClosedStandardInput) {
  // A plain loop with EXPECT checks, so one protocol's failure does not keep the rest from
  // running; the name streamed into each check tells which one broke.
  for (const ValidatorProtocol& protocol : kProtocols) {
    Sandbox box;
    box.Add({File("in.txt", "1\n")});
    // A command line that is otherwise correct, with in.txt present for the answer validator, so
    // the closed input is the only fault left to report.
    const Outcome outcome = box.Run({.args = CommandLine(protocol, "integer", {}),
                                     .executable = protocol.executable,
                                     .stdinClosed = true});
    // An input that is open but empty gets the invalid code instead, as the IntegerEmptyFile row
    // expects; this check keeps the two cases apart.
    EXPECT_EQ(outcome.exitCode, protocol.failed) << protocol.name;
    EXPECT_EQ(outcome.err, "FAIL standard input is closed\n") << protocol.name;
  }
}

}  // namespace
