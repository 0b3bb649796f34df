// FinishCheckAt in the problem-package protocol (this suite links its build of the library),
// judged from outside through a child: the place of the first difference goes to
// diffposition.txt beside a rejecting verdict only; an accepting one leaves no such file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "support/report.h"
#include "support/startup.h"
#include "tests/support/child.h"
#include "tests/support/scratch.h"

namespace unit {
namespace {

using namespace ::tests;

TEST(FinishCheckAt, DiffPositionOnlyBesideARejectingVerdict) {
  const struct {
    const char* name;
    ResultCode code;
    std::string output;  // standard input, none of it read: blanks only, or more
    int exitCode;
    std::string message;                      // fb/judgemessage.txt
    std::optional<std::string> diffPosition;  // fb/diffposition.txt; none: not created
  } cases[] = {
      {"Accepted", rcOk, " \n", 42, "ok seen\n", std::nullopt},
      {"AcceptedEmptyOutput", rcOk, "", 42, "ok seen\n", std::nullopt},
      {"WrongAnswer", rcWrongAnswer, "5\n", 43, "WA Неверный ответ seen\n", "3 4\n"},
      {"PresentationError", rcPresentationError, "5\n", 43, "PE Неверный формат вывода seen\n",
       "3 4\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string input = dir.Write("in.txt", "1\n");
    const std::string answer = dir.Write("ans.txt", "5\n");
    const std::string output = dir.Write("out.txt", c.output);
    const std::string feedback = dir.MakeDir("fb");
    const ChildResult r = RunInChild([&] {
      const int fd = open(output.c_str(), O_RDONLY);
      if (fd < 0 || dup2(fd, 0) < 0) _exit(97);
      static std::string args[4];
      args[0] = "check", args[1] = input, args[2] = answer, args[3] = feedback;
      static char* argv[5] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                              nullptr};
      StartCheck(4, argv);
      FinishCheckAt(c.code, Text("seen"), {3, 4});
    });
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFile(dir.PathOf("fb/judgemessage.txt")).value_or("(none)"), c.message);
    EXPECT_EQ(ReadFile(dir.PathOf("fb/diffposition.txt")).value_or("(none)"),
              c.diffPosition.value_or("(none)"));
  }
}

}  // namespace
}  // namespace unit
