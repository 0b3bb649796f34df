// The constraints each test reaches: the file --constraints_file writes for one test, exactly,
// and the table checksupport-constraints makes of a folder of them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/runner.h"

namespace {

using e2e::Dir;
using e2e::File;
using e2e::Outcome;
using e2e::Sandbox;

const std::string kInt64 = "-9223372036854775808\t9223372036854775807";

// One test's constraints file, for each kind of read that records.
struct RecordCase {
  const char* name;
  const char* executable;
  std::vector<std::string> args;  // before --constraints_file c.txt
  std::string input;
  std::string written;
};

const std::vector<RecordCase> kRecords = {
    {"Sequence",
     SEQUENCE_VALIDATOR,
     {},
     "3\n5 -2 7\n",
     "integer\tn\t1\t1000\t3\t3\ninteger\ta\t" + kInt64 + "\t-2\t7\n"},
    {"SequenceSubtask",
     SEQUENCE_VALIDATOR,
     {"n_max=5"},
     "1\n0\n",
     "integer\tn\t1\t5\t1\t1\ninteger\ta\t" + kInt64 + "\t0\t0\n"},
    {"PolygonGroup",
     SEQUENCE_VALIDATOR_POLYGON,
     {"--group", "g1"},
     "2\n1 1\n",
     "integer\tn\t1\t1000\t2\t2\ninteger\ta\t" + kInt64 + "\t1\t1\n"},
    {"Token", TABLE_VALIDATOR_KATTIS, {"group=token"}, "abcd\n", "integer\ts length\t1\t5\t4\t4\n"},
    {"Real", TABLE_VALIDATOR_KATTIS, {"group=real"}, "-0.25\n", "real\tr\t-1\t1\t-0.25\t-0.25\n"},
    {"Reals", TABLE_VALIDATOR_KATTIS, {"group=reals"}, "0.50 0.25\n", "real\tp\t0\t1\t0.25\t0.5\n"},
    {"Integer",
     TABLE_VALIDATOR_EJUDGE,
     {"group=integer"},
     "100\n",
     "integer\tx\t-5\t100\t100\t100\n"},
};

class ConstraintsFile : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ConstraintsFile, Written) {
  const RecordCase& row = GetParam();
  Sandbox box;
  box.Add({File("input.txt", row.input)});
  std::vector<std::string> args = row.args;
  args.insert(args.end(), {"--constraints_file", "c.txt"});
  const Outcome outcome =
      box.Run({.args = args, .executable = row.executable, .stdinFile = "input.txt"});
  EXPECT_TRUE(outcome.exitCode == 0 || outcome.exitCode == 42) << outcome.exitCode;
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.created, std::set<std::string>{"c.txt"});
  EXPECT_EQ(box.Read("c.txt"), row.written);
}

INSTANTIATE_TEST_SUITE_P(Table, ConstraintsFile, ::testing::ValuesIn(kRecords),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                           return std::string(info.param.name);
                         });

// An invalid file leaves no constraints file: only a valid test's extremes count.
TEST(ConstraintsFile, NoneForAnInvalidFile) {
  Sandbox box;
  box.Add({File("input.txt", "3\n5 -2\n")});
  const Outcome outcome = box.Run({.args = {"--constraints_file", "c.txt"},
                                   .executable = SEQUENCE_VALIDATOR,
                                   .stdinFile = "input.txt"});
  EXPECT_EQ(outcome.exitCode, 43);
  EXPECT_EQ(outcome.err, "standard input:2:5: expected a space, found a line end\n");
  EXPECT_TRUE(outcome.created.empty());
}

// A constraints file the validator may not write is its failure, not a valid test.
TEST(ConstraintsFile, Unwritable) {
  Sandbox box;
  box.Add({File("input.txt", "1\n5\n"), Dir("locked")});
  ASSERT_EQ(chmod((box.Path() + "/locked").c_str(), 0555), 0);
  const Outcome outcome = box.Run({.args = {"--constraints_file", "locked/c.txt"},
                                   .executable = SEQUENCE_VALIDATOR,
                                   .unprivileged = true,
                                   .stdinFile = "input.txt"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, "FAIL cannot write locked/c.txt\n");
  EXPECT_FALSE(box.Read("locked/c.txt").has_value());
}

// A folder of cases, each validated with its constraints file into one folder, then merged: the
// table tells which bounds some test reaches, per name and range (a subtask's n_max is a range of
// its own).
TEST(ConstraintsTable, MergesAFolderOfCases) {
  Sandbox box;
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "1\n-9223372036854775808\n"},
      {{}, "3\n5 -2 7\n"},
      {{},
       "999\n" +
           [] {
             std::string values = "1";
             for (int i = 1; i < 999; ++i) values += " 1";
             return values + "\n";
           }()},
      {{"n_max=5"}, "5\n1 2 3 4 5\n"},
  };
  box.Add({Dir("constraints")});
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string name = "input" + std::to_string(i) + ".txt";
    box.Add({File(name, cases[i].second)});
    std::vector<std::string> args = cases[i].first;
    args.insert(args.end(),
                {"--constraints_file", "constraints/test" + std::to_string(i) + ".txt"});
    const Outcome outcome =
        box.Run({.args = args, .executable = SEQUENCE_VALIDATOR, .stdinFile = name});
    ASSERT_EQ(outcome.exitCode, 42) << outcome.err;
  }
  const Outcome outcome = box.Run({.args = {"constraints"}, .executable = CONSTRAINTS_TABLE});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.out,
            "a in [-9223372036854775808, 9223372036854775807]: least -9223372036854775808 (bound "
            "reached), greatest 7 (bound not reached)\n"
            "n in [1, 1000]: least 1 (bound reached), greatest 999 (bound not reached)\n"
            "n in [1, 5]: least 5 (bound not reached), greatest 5 (bound reached)\n");
}

// Reals and files named one by one; a line that is no constraint is refused, naming it.
TEST(ConstraintsTable, RealsAndRefusal) {
  Sandbox box;
  box.Add({File("a.txt", "real\tr\t-1\t1\t-0.25\t1\n"), File("b.txt", "real\tr\t-1\t1\t-1\t0.5\n"),
           File("bad.txt", "integer\tn\t1\t10\t3\t3\ninteger\tn\t1\t10\tx\t3\n")});
  Outcome outcome = box.Run({.args = {"a.txt", "b.txt"}, .executable = CONSTRAINTS_TABLE});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.out, "r in [-1, 1]: least -1 (bound reached), greatest 1 (bound reached)\n");
  outcome = box.Run({.args = {"a.txt", "bad.txt"}, .executable = CONSTRAINTS_TABLE});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err,
            "checksupport-constraints: bad.txt: line 2 is not \"integer|real <TAB> name <TAB> min "
            "<TAB> max <TAB> least <TAB> greatest\"\n");
  outcome = box.Run({.args = {"missing.txt"}, .executable = CONSTRAINTS_TABLE});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, "checksupport-constraints: cannot read missing.txt\n");
}

}  // namespace
