/*
 * Makes checker output readable for failure messages and judges one verdict row in a sandbox of
 * its own. Both expected and actual bytes pass through the same escaping before they are compared,
 * so a mismatch prints legibly. A row runs with its arguments alone, or with a result file name
 * added, which moves the verdict from the console into that file.
 */
#include "tests/support/expect.h"

#include <cstdio>

#include "support/cp866.h"

namespace e2e {
namespace {

// Handles code points below 0x10000, which need three bytes at most. For example 0x416 gives 0xD0
// (0xC0 | 0x10) and 0x96 (0x80 | 0x16).
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Returns true when it has written `b` itself, and false when the caller must append it. Byte 0x1B
// becomes \x1B; a real backslash is doubled, so it cannot pass for the start of an escape.
bool Escape(std::string& out, unsigned char b) {
  char hex[8];
  switch (b) {
    case '\r': out += "\\r"; return true;
    case '\n': out += "\\n"; return true;
    case '\\': out += "\\\\"; return true;
    default:
      if (b < 0x20 || b == 0x7F) {
        std::snprintf(hex, sizeof hex, "\\x%02X", b);
        out += hex;
        return true;
      }
      return false;
  }
}

}  // namespace

std::string Show(std::string_view bytes) {
  std::string out;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (!Escape(out, b)) AppendUtf8(out, cp866::kGlyphs[b]);
  }
  return out;
}

std::string ShowUtf8(std::string_view bytes) {
  std::string out;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    // Bytes from 0x80 up are never escaped, which keeps multi-byte sequences whole.
    if (!Escape(out, b)) out += ch;
  }
  return out;
}

std::string ShowFile(const std::optional<std::string>& bytes) {
  // An empty file reads as: file holding "", which differs from absent.
  return bytes ? "file holding \"" + Show(*bytes) + "\"" : "absent";
}

std::vector<Entry> Files(std::optional<std::string> output, std::optional<std::string> answer,
                         std::optional<std::string> input) {
  std::vector<Entry> entries;
  if (input) entries.push_back(File("in.txt", *input));
  if (output) entries.push_back(File("out.txt", *output));
  if (answer) entries.push_back(File("ans.txt", *answer));
  return entries;
}

std::vector<Entry> operator+(std::vector<Entry> a, const std::vector<Entry>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string VerdictCaseName(const ::testing::TestParamInfo<std::tuple<VerdictCase, Mode>>& info) {
  return std::string(std::get<0>(info.param).name) +
         (std::get<1>(info.param) == Mode::kConsole ? "_Console" : "_ResultFile");
}

void RunVerdictCase(const VerdictCase& row, Mode mode) {
  SKIP_WHEN_EMULATED(row.linuxOnly);
  Sandbox box;
  box.Add(row.entries);
  Invocation inv;
  inv.args = row.args;
  inv.unprivileged = row.unprivileged;
  const Verdict& v = row.verdict;
  if (mode == Mode::kConsole) {
    const Outcome got = box.Run(inv);
    // A process's exit status keeps only the low eight bits, so a code of -1 is seen as 255.
    EXPECT_CONSOLE(got, v.text + Grey(v.comment), v.code & 0xFF);
    EXPECT_TRUE(got.created.empty()) << "a console-mode run creates no file";
    return;
  }
  inv.args.push_back(row.resultName);
  inv.resultName = row.resultName;
  const Outcome got = box.Run(inv);
  if (v.code == 5) {
    // A failure of the check is never written to the result file: it goes to the console.
    EXPECT_CONSOLE(got, FailureText(v.comment), 5);
    EXPECT_EQ(ShowFile(got.result), ShowFile(std::nullopt));
    EXPECT_TRUE(got.created.empty());
  } else {
    EXPECT_CONSOLE(got, "", 0);
    // With the verdict in the file, the exit code is 0 even for a wrong answer.
    EXPECT_EQ(ShowFile(got.result), ShowFile(ResultFile(v.code, v.text, v.comment)));
  }
}

}  // namespace e2e
