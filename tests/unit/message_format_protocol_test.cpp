// A formatted message in a protocol that speaks UTF-8 (this suite links the problem-package
// build of the library): the jury's literal reaches judgemessage.txt as the UTF-8 it was written
// in, and a value read from a file as the glyphs of its bytes, as every comment there.
#include <gtest/gtest.h>

#include <string>

#include "support/startup.h"
#include "support/verdicts.h"
#include "tests/support/child.h"
#include "tests/support/scratch.h"

namespace unit {
namespace {

using namespace ::tests;

TEST(FormattedInUtf8, JudgeMessageHoldsTheJurysCharacters) {
  ScratchDir dir;
  const std::string input = dir.Write("in.txt", "1\n");
  const std::string answer = dir.Write("ans.txt", "5\n");
  const std::string feedback = dir.MakeDir("fb");
  const ChildResult r = RunInChild([&] {
    static std::string args[4];
    args[0] = "check", args[1] = input, args[2] = answer, args[3] = feedback;
    static char* argv[5] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                            nullptr};
    StartCheck(4, argv);
    WrongAnswer({"Вершина {} № {}: путь √ ░ \"{}\"", "Vertex {} № {}: path √ ░ \"{}\""}, 3, -1,
                Text("a\x01\xE0"));
  });
  EXPECT_EQ(r.exitCode, 43) << ::testing::PrintToString(r);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "");
  // The token's bytes 1 and 0xE0 are the glyphs U+263A and "р".
  EXPECT_EQ(ReadFile(dir.PathOf("fb/judgemessage.txt")).value_or("(none)"),
            "WA Неверный ответ Вершина 3 № -1: путь √ ░ \"a\u263Aр\"\n");
}

}  // namespace
}  // namespace unit
