// A result file that is one of the files the check judges (a judge configured wrongly): by its
// own name, by another spelling, through a hard link or a symbolic link. Each is a failure of the
// check that names the result file, and every file keeps its bytes. An empty fourth argument
// still names a result file: one that cannot be created.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/expect.h"

namespace e2e {
namespace {

using ::e2e::PrintTo;

struct OwnFileCase {
  const char* name;
  std::string resultName;              // the fourth argument
  std::optional<std::string> output;   // out.txt's bytes; none: missing
  const char* hardLink = nullptr;      // made as a hard link to ans.txt
  const char* symbolicLink = nullptr;  // made as a symbolic link to `linkTarget`
  const char* linkTarget = "ans.txt";
};

const std::vector<OwnFileCase> kOwnFiles = {
    {"AnswerFile", "ans.txt", "5 8\n"},
    {"AnswerFileOtherSpelling", "./ans.txt", "5 8\n"},
    {"InputFile", "in.txt", "5 8\n"},
    {"OutputFile", "out.txt", "5 8\n"},
    {"HardLinkToAnswer", "hard.txt", "5 8\n", "hard.txt"},
    {"SymbolicLinkToAnswer", "sym.txt", "5 8\n", nullptr, "sym.txt"},
    {"SymbolicLinkToOutput", "sym.txt", "5 7\n", nullptr, "sym.txt", "out.txt"},
    // The answer file is not open yet when the missing output ends the check.
    {"AnswerFileWhenOutputMissing", "ans.txt", std::nullopt},
    {"InputFileWhenOutputMissing", "in.txt", std::nullopt},
};

class OwnFiles : public ::testing::TestWithParam<OwnFileCase> {};
TEST_P(OwnFiles, FailAndLeaveEveryFileUntouched) {
  const OwnFileCase& row = GetParam();
  Sandbox box;
  box.Add(Files(row.output));
  if (row.hardLink != nullptr) {
    ASSERT_EQ(::link((box.Path() + "/ans.txt").c_str(), (box.Path() + "/" + row.hardLink).c_str()),
              0);
  }
  if (row.symbolicLink != nullptr) {
    ASSERT_EQ(::symlink(row.linkTarget, (box.Path() + "/" + row.symbolicLink).c_str()), 0);
  }
  const Outcome got = box.Run({.args = {"in.txt", "out.txt", "ans.txt", row.resultName}});
  EXPECT_CONSOLE(got, FailureText(CannotCreate(row.resultName)), 5);
  EXPECT_EQ(ShowFile(box.Read("in.txt")), ShowFile("2 3\n"));
  EXPECT_EQ(ShowFile(box.Read("out.txt")), ShowFile(row.output));
  EXPECT_EQ(ShowFile(box.Read("ans.txt")), ShowFile("5 7\n"));
  EXPECT_EQ(got.created, std::set<std::string>{});
}
INSTANTIATE_TEST_SUITE_P(Table, OwnFiles, ::testing::ValuesIn(kOwnFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Another file beside them is written as usual, also a symbolic link to a new name.
TEST(OwnFiles, SymbolicLinkToAnotherFileIsWritten) {
  Sandbox box;
  box.Add(Files("5 8\n") + std::vector{File("old.txt", "old\r\n")});
  ASSERT_EQ(::symlink("old.txt", (box.Path() + "/sym.txt").c_str()), 0);
  const Outcome got = box.Run({.args = {"in.txt", "out.txt", "ans.txt", "sym.txt"}});
  EXPECT_CONSOLE(got, "", 0);
  EXPECT_EQ(ShowFile(box.Read("old.txt")), ShowFile(ResultFile(7, kPartialA, kOnlyA)));
}

// Four arguments name a result file even when the fourth is empty: it cannot be created, so the
// check fails (never the console verdict with its code), whatever the verdict was.
TEST(EmptyResultName, IsAResultFileThatCannotBeCreated) {
  for (const char* output : {"5 7\n", "5 8\n", "x\n"}) {
    SCOPED_TRACE(output);
    Sandbox box;
    box.Add(Files(output));
    const Outcome got = box.Run({.args = {"in.txt", "out.txt", "ans.txt", ""}});
    EXPECT_CONSOLE(got, FailureText(CannotCreate("")), 5);
    EXPECT_EQ(got.created, std::set<std::string>{});
  }
}

}  // namespace
}  // namespace e2e
