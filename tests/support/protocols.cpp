/*
 * Predicts what a checker must show under each judging protocol and compares a real run with it.
 * Model turns one verdict into the exit code, console text, standard output and files that the
 * protocol calls for, and Undelivered does so for a verdict whose own file could not be written.
 * ExpectRun builds the command line, runs the checker in the sandbox and checks every part of that
 * prediction, including the set of files created. OwnFile, ArgumentsFor and Model must agree on
 * file names, as the first says where to look and the second what the checker is told.
 */
#include "tests/support/protocols.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace e2e {

// The CMS protocol is not in this list, so tests that loop over it do not cover that protocol. The
// vector is built once, and the reference stays valid for the rest of the program.
const std::vector<ProtocolRun>& AllRuns() {
  static const std::vector<ProtocolRun> runs = {
      {Protocol::kOriginal, Way::kConsole}, {Protocol::kOriginal, Way::kFile},
      {Protocol::kKattis, Way::kStdinFile}, {Protocol::kKattis, Way::kStdinPipe},
      {Protocol::kPolygon, Way::kConsole},  {Protocol::kPolygon, Way::kFile},
      {Protocol::kEjudge, Way::kConsole},
  };
  return runs;
}

// Both tables are indexed by the enumerators' numeric values, so their order must follow the
// enums. A new protocol also needs an entry in the tables of ProtocolChecker and DynamicChecker.
std::string RunName(const ProtocolRun& run) {
  static const char* const kProtocols[] = {"Original", "Kattis", "Polygon", "Ejudge", "Cms"};
  static const char* const kWays[] = {"Console", "File", "StdinFile", "StdinPipe"};
  return std::string(kProtocols[static_cast<int>(run.protocol)]) + kWays[static_cast<int>(run.way)];
}

void PrintTo(const ProtocolRun& run, std::ostream* os) { *os << RunName(run); }

// The environment variable wins over the path built in, and one that is set but empty counts as
// unset. The English Polygon checker, for instance, is looked up as CHECK_EXE_POLYGON_EN. CMS has
// one build for both languages, so its variable never takes the suffix.
std::string ProtocolChecker(Protocol protocol, bool english) {
  static const char* const kVariables[] = {"CHECK_EXE_ORIGINAL", "CHECK_EXE_KATTIS",
                                           "CHECK_EXE_POLYGON", "CHECK_EXE_EJUDGE",
                                           "CHECK_EXE_CMS"};
  static const char* const kBuilt[] = {TWOPART_CHECK, TWOPART_CHECK_KATTIS, TWOPART_CHECK_POLYGON,
                                       TWOPART_CHECK_EJUDGE, TWOPART_CHECK_CMS};
  static const char* const kEnglish[] = {TWOPART_CHECK, TWOPART_CHECK_EN_KATTIS,
                                         TWOPART_CHECK_EN_POLYGON, TWOPART_CHECK_EN_EJUDGE,
                                         TWOPART_CHECK_CMS};
  const int i = static_cast<int>(protocol);
  std::string name = kVariables[i];
  if (english && protocol != Protocol::kCms) name += "_EN";
  const char* chosen = std::getenv(name.c_str());
  if (chosen != nullptr && *chosen != '\0') return chosen;
  if (Emulated()) {
    // This marks the test as failed but does not stop it; the built path is still returned.
    ADD_FAILURE() << "under an emulator $" << name << " must name the check to run";
  }
  return english ? kEnglish[i] : kBuilt[i];
}

// CMS has no entry of its own and gives an empty string, which ExpectRun takes as no choice of
// executable.
std::string DynamicChecker(Protocol protocol) {
  static const char* const kBuilt[] = {"", TWOPART_CHECK_DYNAMIC_KATTIS,
                                       TWOPART_CHECK_DYNAMIC_POLYGON, TWOPART_CHECK_DYNAMIC_EJUDGE,
                                       ""};
  return protocol == Protocol::kOriginal ? CheckerPath() : kBuilt[static_cast<int>(protocol)];
}

// The path is relative to the sandbox; empty means that the verdict goes to the console. Kattis
// has a file in both of its ways, since they differ only in how the output reaches standard input.
std::string OwnFile(const ProtocolRun& run) {
  switch (run.protocol) {
    case Protocol::kOriginal: return run.way == Way::kFile ? "res.txt" : "";
    case Protocol::kKattis: return "fb/judgemessage.txt";
    case Protocol::kPolygon: return run.way == Way::kFile ? "rep.txt" : "";
    case Protocol::kEjudge:
    case Protocol::kCms: return "";
  }
  return "";
}

// Control bytes become pictures instead of taking effect, so a line feed inside a comment (byte
// 10) shows as ◙ and cannot break the line.
std::string Glyphs(std::string_view cp866) {
  // The text screen's pictures for bytes 0 to 31; 127 is a house.
  static const char* const kControls[32] = {" ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙",
                                            "♂", "♀", "♪", "♫", "☼", "►", "◄", "↕", "‼", "¶", "§",
                                            "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼"};
  std::string utf8;
  for (char ch : cp866) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32) {
      utf8 += kControls[c];
    } else if (c == 127) {
      utf8 += "⌂";
    } else {
      utf8 += Utf8(std::string(1, ch));
    }
  }
  return utf8;
}

namespace {

bool Failed(const Verdict& verdict) { return verdict.code == 5; }

// The verdict text, then a blank and the comment when there is one, and a line end.
std::string Line(const std::string& word, const std::string& comment) {
  // Only the comment is converted here, so `word` must be UTF-8 already.
  std::string line = word;
  if (!comment.empty()) line.append(" ").append(Glyphs(comment));
  return line.append("\n");
}

bool Points(const Verdict& v) { return !v.points.empty(); }

int PolygonExit(const Verdict& v) {
  // Points are looked at before the code: a verdict of code 7 with points "0.5" exits with 7,
  // while the same code without points exits with 1.
  if (Points(v)) return 7;
  switch (v.code) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 5: return 3;
    default: return 1;  // partial credit is a wrong answer
  }
}

std::string PolygonLine(const Verdict& v) {
  switch (v.code) {
    case 0: return Line("ok", v.comment);
    case 1: return Line("wrong answer", v.comment);
    case 2: return Line("wrong output format", v.comment);
    case 5: return Line("FAIL", v.comment);
    default:
      // Only codes other than 0, 1, 2 and 5 get here. Points "0.5" give a line that starts with
      // "points 0.5", followed by the verdict text and the comment.
      if (Points(v)) return Line("points " + v.points + " " + Glyphs(v.text), v.comment);
      return Line("wrong answer " + Glyphs(v.text), v.comment);
  }
}

int EjudgeExit(const Verdict& v) {
  if (Points(v)) return 7;
  switch (v.code) {
    case 0: return 0;
    case 2: return 4;
    case 5: return 6;
    default: return 5;  // a wrong answer, and partial credit too
  }
}

}  // namespace

// The braces give, in order, the exit code, standard error, the file's name and the file's bytes;
// standard output is set by name where a protocol uses it.
Expected Model(const Verdict& v, const ProtocolRun& run) {
  switch (run.protocol) {
    case Protocol::kOriginal:
      // A failure falls through to the console form even when a result file was named.
      if (run.way == Way::kFile && !Failed(v)) {
        return {0, "", OwnFile(run), ResultFile(v.code, v.text, v.comment)};
      }
      return {v.code & 0xFF, ConsoleText(v.text, v.comment), "", std::nullopt};
    case Protocol::kKattis:
      if (Failed(v)) {
        // A failure's line goes to the judge error file too, the same bytes.
        const std::string line = Line(Glyphs(v.text), v.comment);
        return {1, line, "", std::nullopt, std::nullopt, line};
      }
      // Kattis knows only accepted (42) and not accepted (43), so partial credit counts as 43.
      return {v.code == 0 ? 42 : 43, "", OwnFile(run), Line(Glyphs(v.text), v.comment)};
    case Protocol::kPolygon:
      // The line and the exit code are the same in both ways, failures included; only the place of
      // the line changes.
      if (run.way == Way::kFile) return {PolygonExit(v), "", OwnFile(run), PolygonLine(v)};
      return {PolygonExit(v), PolygonLine(v), "", std::nullopt};
    case Protocol::kEjudge: {
      Expected expected{EjudgeExit(v), Line(Glyphs(v.text), v.comment), "", std::nullopt};
      if (Points(v)) expected.out = v.points + "\n";
      return expected;
    }
    case Protocol::kCms: {
      // The score a fraction (the two-part check's is worth 1), then the comment or the word.
      if (Failed(v)) return {1, Line(Glyphs(v.text), v.comment), "", std::nullopt};
      // Partial credit of "0.5" puts 0.5 on standard output and the comment on standard error;
      // with no comment, translate:partial stands in its place. The exit code is 0 for every
      // verdict but a failure.
      const std::string score = v.code == 0 ? "1" : Points(v) ? v.points : "0";
      const std::string word = v.code == 0 ? "translate:success"
                               : Points(v) ? "translate:partial"
                                           : "translate:wrong";
      Expected expected{0, (v.comment.empty() ? word : Glyphs(v.comment)) + "\n", "", std::nullopt};
      expected.out = score + "\n";
      return expected;
    }
  }
  return {};
}

Expected Undelivered(const ProtocolRun& run, std::optional<std::string> left) {
  // The failure goes where a failure goes when the way has no file of its own.
  const ProtocolRun console = {run.protocol,
                               run.protocol == Protocol::kPolygon ? Way::kConsole : run.way};
  // The name as messages show it, with the platform's separator.
  std::string shown = OwnFile(run);
  // A Windows build reports fb\judgemessage.txt where others report fb/judgemessage.txt.
  if (ProtocolChecker(run.protocol).ends_with(".exe"))
    std::replace(shown.begin(), shown.end(), '/', '\\');
  Expected expected = Model(Failure(CannotCreate(shown)), console);
  // `left` is what the file still holds after the failed delivery; without it no file is expected
  // at all.
  if (left) {
    expected.fileName = OwnFile(run);
    expected.file = std::move(left);
  }
  return expected;
}

// The order of arguments differs by protocol. Kattis is not given the output's name, as it reads
// the output from standard input, and CMS takes the answer before the output.
std::vector<std::string> ArgumentsFor(const ProtocolRun& run, const FileNames& names) {
  std::vector<std::string> args = {names.input, names.output, names.answer};
  switch (run.protocol) {
    case Protocol::kKattis: return {names.input, names.answer, "fb"};
    case Protocol::kOriginal:
      if (run.way == Way::kFile) args.push_back("res.txt");
      break;
    case Protocol::kPolygon:
      if (run.way == Way::kFile) args.push_back("rep.txt");
      break;
    case Protocol::kEjudge: break;
    case Protocol::kCms: return {names.input, names.answer, names.output};
  }
  return args;
}

// The first file entry of that name wins; entries of other kinds are passed over.
std::optional<std::string> BytesOf(const std::vector<Entry>& entries, const std::string& name) {
  for (const Entry& entry : entries) {
    if (entry.kind == Entry::kFile && entry.path == name) return entry.bytes;
  }
  return std::nullopt;
}

namespace {

std::set<std::string> NamesIn(const std::string& dir) {
  std::set<std::string> names;
  // With an error code the iterator does not throw for a directory that is missing, so runs
  // without fb simply get an empty set.
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(dir, error)) {
    names.insert(item.path().filename().string());
  }
  return names;
}

}  // namespace

void ExpectRun(Sandbox& box, const ProtocolRun& run, const std::string& output,
               const Expected& expected, const RunOptions& options) {
  SCOPED_TRACE(RunName(run));
  Invocation invocation{.args = ArgumentsFor(run, options.names),
                        .executable = options.executable.empty()
                                          ? ProtocolChecker(run.protocol, options.english)
                                          : options.executable,
                        .env = options.env,
                        .unprivileged = options.unprivileged,
                        .console = options.console,
                        .fileSizeLimit = options.fileSizeLimit,
                        .timeLimit = options.timeLimit};
  invocation.args.insert(invocation.args.end(), options.arguments.begin(), options.arguments.end());
  // The feedback directory has to exist before the run starts. The pipe is fed the bytes of
  // `output`, while the file way names a file that must already be in the sandbox.
  if (run.protocol == Protocol::kKattis) {
    box.Add(Dir("fb"));
    if (run.way == Way::kStdinPipe) {
      invocation.stdinPipe = output;
    } else {
      invocation.stdinFile = options.names.output;
    }
  }
  // Both snapshots must be taken before the run: what was there already is not counted as created,
  // though the content of the expected file is still compared.
  const std::set<std::string> feedbackBefore = NamesIn(box.Path() + "/fb");
  const bool fileBefore = expected.file && box.Read(expected.fileName);
  const Outcome got = box.Run(invocation);
  EXPECT_FALSE(got.timedOut) << "still running after " << options.timeLimit << " s, killed";
  // The original protocol speaks code page 866 and the others UTF-8, so each needs its own way of
  // being shown.
  const bool utf8 = run.protocol != Protocol::kOriginal;
  if (options.console != Console::kPipe) {
    EXPECT_EQ(got.err, "") << "a lost standard error is never read";
  } else if (utf8) {
    EXPECT_EQ(ShowUtf8(got.err), ShowUtf8(expected.err));
  } else {
    EXPECT_EQ(Show(got.err), Show(expected.err));
  }
  EXPECT_EQ(got.exitCode, expected.exitCode);
  EXPECT_EQ(got.out, expected.out) << "standard output";
  std::set<std::string> created = got.created;
  std::set<std::string> feedbackCreated;
  // New names inside fb get the prefix back, so that they match the paths used in `expected`.
  for (const std::string& name : NamesIn(box.Path() + "/fb")) {
    if (!feedbackBefore.contains(name)) feedbackCreated.insert("fb/" + name);
  }
  std::set<std::string> expectedCreated;
  if (expected.file) {
    if (!fileBefore) expectedCreated.insert(expected.fileName);
    const std::optional<std::string> bytes = box.Read(expected.fileName);
    if (utf8) {
      // A file that is missing is compared as (none), which fails with a readable message instead
      // of reading an empty optional.
      EXPECT_EQ(ShowUtf8(bytes.value_or("(none)")), ShowUtf8(*expected.file));
    } else {
      EXPECT_EQ(ShowFile(bytes), ShowFile(expected.file));
    }
  }
  for (const auto& [name, bytes] : expected.otherFiles) {
    expectedCreated.insert(name);
    EXPECT_EQ(box.Read(name).value_or("(none)"), bytes) << name;
  }
  if (expected.diffPosition) {
    expectedCreated.insert("fb/diffposition.txt");
    EXPECT_EQ(box.Read("fb/diffposition.txt").value_or("(none)"), *expected.diffPosition);
  }
  if (expected.judgeError) {
    expectedCreated.insert("fb/judgeerror.txt");
    EXPECT_EQ(ShowUtf8(box.Read("fb/judgeerror.txt").value_or("(none)")),
              ShowUtf8(*expected.judgeError));
  }
  created.insert(feedbackCreated.begin(), feedbackCreated.end());
  // Comparing whole sets catches a stray file as well as one that was never made.
  EXPECT_EQ(created, expectedCreated) << "the files the run created";
}

}  // namespace e2e
