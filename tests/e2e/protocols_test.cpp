// The two-part check in every judging protocol, in the situations where the protocols differ
// beyond the form of a verdict (the check's own table, verdicts_test.cpp, runs in every protocol
// too). Each row is one situation and the verdict the library reaches for it, written once; the
// protocols' model (protocols.h) says what that verdict looks like in each protocol, and every
// row runs against every protocol's executable in each of its ways. Where the original protocol
// judges otherwise (it opens every file a second time with write access), the row says so.
#include "tests/support/protocols.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

using ::e2e::PrintTo;

struct ProtocolCase {
  const char* name;
  std::optional<std::string> output;  // out.txt; none: missing (not a case of standard input)
  std::optional<std::string> answer;  // ans.txt; none: missing
  Verdict verdict;                    // in every protocol…
  std::optional<Verdict> original;    // …but the original, where given
  std::vector<std::string>
      readOnly;  // files made read-only, the check run as the unprivileged user
};

const std::string kControlToken = "x\x01\x1b[2J\x08\x08ok\x07\x7f";
const std::string kBadUtf8Token = "\xff\xc3(\xe2\x82\xa8\x80\xd0";

const std::vector<ProtocolCase> kCases = {
    // A contestant's control bytes and bytes that are no UTF-8 come out as glyphs: the judge's
    // file or console never gets them raw, and a UTF-8 message stays valid UTF-8.
    {"ControlBytesInToken", "5 " + kControlToken + "\r\n", "5 7\n",
     Presentation(NotInteger(kControlToken))},
    {"InvalidUtf8InToken", "5 " + kBadUtf8Token + "\n", "5 7\n",
     Presentation(NotInteger(kBadUtf8Token))},
    // Test data kept read-only, as judges keep it: only the original protocol asks for write
    // access, and the first file it opens so fails.
    {"AnswerReadOnly", "5 7\n", "5 7\n", Ok(), Failure(OpenError("ans.txt")), {"ans.txt"}},
    {"EveryFileReadOnly",
     "5 8\n",
     "5 7\n",
     PartialA(),
     Failure(OpenError("in.txt")),
     {"in.txt", "out.txt", "ans.txt"}},
    {"WrongOutputAnswerReadOnly",
     "4 8\n",
     "5 7\n",
     WrongAnswer(),
     Failure(OpenError("ans.txt")),
     {"ans.txt"}},
};

using ProtocolParam = std::tuple<ProtocolCase, ProtocolRun>;

std::vector<ProtocolParam> Params() {
  std::vector<ProtocolParam> params;
  for (const ProtocolCase& row : kCases) {
    for (const ProtocolRun& run : AllRuns()) {
      // The problem-package protocol's output is standard input, which is never missing.
      if (run.protocol == Protocol::kKattis && !row.output) continue;
      params.emplace_back(row, run);
    }
  }
  return params;
}

class Protocols : public ::testing::TestWithParam<ProtocolParam> {};
TEST_P(Protocols, Judge) {
  const auto& [row, run] = GetParam();
  Sandbox box;
  std::vector<Entry> entries = {File("in.txt", "2 3\n")};
  if (row.output) entries.push_back(File("out.txt", *row.output));
  if (row.answer) entries.push_back(File("ans.txt", *row.answer));
  for (Entry& entry : entries) {
    for (const std::string& name : row.readOnly) entry.readOnly |= entry.path == name;
  }
  box.Add(entries);
  const Verdict& verdict =
      run.protocol == Protocol::kOriginal && row.original ? *row.original : row.verdict;
  ExpectRun(box, run, row.output.value_or(""), Model(verdict, run),
            {.unprivileged = !row.readOnly.empty()});
}
INSTANTIATE_TEST_SUITE_P(Table, Protocols, ::testing::ValuesIn(Params()),
                         [](const ::testing::TestParamInfo<ProtocolParam>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  RunName(std::get<1>(info.param));
                         });

// Files named in UTF-8. A UTF-8 message shows a name in code page 866, each character outside
// it as one '?' ("é", an emoji), so that it never names another file; the original protocol shows
// the name's bytes as given on Linux, and the code page 866 form of the wide characters on
// Windows. A file opens by its whole name either way.
struct NameCase {
  const char* name;
  FileNames names;
  bool outputMissing;  // else the answer is missing (the output is there and right)
  std::string shown;   // the missing file's name in a UTF-8 protocol's message, code page 866
};

const std::vector<NameCase> kNameCases = {
    {"CyrillicOutput", {.output = "вывод ёж.txt"}, true, Cp866("вывод ёж.txt")},
    {"LatinOutput", {.output = "résumé.txt"}, true, "r?sum?.txt"},
    {"EmojiOutput", {.output = "\xf0\x9f\x98\x80.txt"}, true, "?.txt"},
    {"CyrillicAnswer", {.output = "résumé.txt", .answer = "ответ.txt"}, false, Cp866("ответ.txt")},
    {"LatinAnswer", {.output = "ф.txt", .answer = "résumé.txt"}, false, "r?sum?.txt"},
    {"EmojiAnswer",
     {.output = "\xf0\x9f\x98\x80", .answer = "\xf0\x9f\x98\x80.txt"},
     false,
     "?.txt"},
};

std::vector<std::tuple<NameCase, ProtocolRun>> NameParams() {
  std::vector<std::tuple<NameCase, ProtocolRun>> params;
  for (const NameCase& row : kNameCases) {
    for (const ProtocolRun& run : AllRuns()) {
      if (run.protocol == Protocol::kKattis && row.outputMissing) continue;
      params.emplace_back(row, run);
    }
  }
  return params;
}

class Names : public ::testing::TestWithParam<std::tuple<NameCase, ProtocolRun>> {};
TEST_P(Names, ShownInCodePage866) {
  const auto& [row, run] = GetParam();
  Sandbox box;
  box.Add(File("in.txt", "2 3\n"));
  if (!row.outputMissing) box.Add(File(row.names.output, "5 7\n"));
  const std::string& missing = row.outputMissing ? row.names.output : row.names.answer;
  const bool windows = ProtocolChecker(run.protocol).ends_with(".exe");
  const std::string shown = run.protocol == Protocol::kOriginal && !windows ? missing : row.shown;
  const Verdict verdict =
      row.outputMissing ? Presentation(Missing(shown)) : Failure(Named(kUnexpectedEnd, shown));
  ExpectRun(box, run, "5 7\n", Model(verdict, run), {.names = row.names});
}
INSTANTIATE_TEST_SUITE_P(Table, Names, ::testing::ValuesIn(NameParams()), [](const auto& info) {
  return std::string(std::get<0>(info.param).name) + "_" + RunName(std::get<1>(info.param));
});

}  // namespace
}  // namespace e2e
