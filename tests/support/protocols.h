// The judging protocols as the end-to-end tests see them: which executable speaks each one, how a
// run is made in it, and a plain model of what a verdict looks like there (exit code, standard
// error, and the result, report or feedback file), written from the protocols' rules and not
// from the library's code.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "tests/support/expect.h"

namespace e2e {

// CMS speaks English only, and is in no table of AllRuns (whose rows are Russian).
enum class Protocol { kOriginal, kKattis, kPolygon, kEjudge, kCms };

// How one run of a protocol is made: the original and the Polygon family with and without their
// file (result file, report file), the problem-package protocol with standard input a regular
// file and a pipe, ejudge as it is.
enum class Way { kConsole, kFile, kStdinFile, kStdinPipe };

struct ProtocolRun {
  Protocol protocol;
  Way way;
};
// Every protocol in every way.
const std::vector<ProtocolRun>& AllRuns();
std::string RunName(const ProtocolRun& run);
void PrintTo(const ProtocolRun& run, std::ostream* os);

// The two-part check built for `protocol`: $CHECK_EXE_ORIGINAL, $CHECK_EXE_KATTIS,
// $CHECK_EXE_POLYGON, $CHECK_EXE_EJUDGE or $CHECK_EXE_CMS when set, else the one this build made
// (build/problem/twopart-check…). Under an emulator the variable must be set.
std::string ProtocolChecker(Protocol protocol, bool english = false);

// The two-part check built for `protocol` and linked dynamically, so that the fault shim can be
// preloaded into it: build/check ($CHECK_EXE) for the original protocol, the test copies
// build/tests/support/twopart-check-dynamic-… for the others. Only for native runs.
std::string DynamicChecker(Protocol protocol);

// The file `run` writes its verdict into: res.txt, rep.txt or fb/judgemessage.txt; empty in a
// way whose verdict goes to the console.
std::string OwnFile(const ProtocolRun& run);

// The UTF-8 a judge is shown for code page 866 bytes: letters by iconv, and every control byte as
// the text screen's glyph for it (a table written out here by hand), so that no control byte is
// ever written raw.
std::string Glyphs(std::string_view cp866);

// What a run must show.
struct Expected {
  int exitCode = 0;
  std::string err;                  // standard error, exactly
  std::string fileName;             // the file the verdict goes into; empty: none
  std::optional<std::string> file;  // its bytes
  // In the problem-package protocol, the bytes of fb/diffposition.txt; none: it is not created.
  std::optional<std::string> diffPosition;
  // In the problem-package protocol, the bytes of fb/judgeerror.txt; none: it is not created.
  std::optional<std::string> judgeError;
  std::string out;  // standard output, exactly (ejudge's and CMS's score)
  // Other files the run must create (a score file in fb/), with their bytes.
  std::vector<std::pair<std::string, std::string>> otherFiles;
};

// The verdict `verdict` (as the original protocol's console would show it: code page 866 text and
// comment, the result code) in `run`'s protocol.
Expected Model(const Verdict& verdict, const ProtocolRun& run);

// A verdict that `run`'s own file (OwnFile) could not take, because creating, writing or closing
// it failed: the failure "cannot create" and the file's name, on standard error in every
// protocol, and the file left holding `left` (none: absent).
Expected Undelivered(const ProtocolRun& run, std::optional<std::string> left);

// The files a run's command line names: `input`, `output` (standard input in the problem-package
// protocol), `answer`, and the way's own file or directory (res.txt, rep.txt, fb).
struct FileNames {
  std::string input = "in.txt";
  std::string output = "out.txt";
  std::string answer = "ans.txt";
};
std::vector<std::string> ArgumentsFor(const ProtocolRun& run, const FileNames& names = {});
// The bytes of the regular file `name` among `entries`; none when it is not one of them (as the
// output, a row that does not run in the problem-package protocol).
std::optional<std::string> BytesOf(const std::vector<Entry>& entries, const std::string& name);

// How ExpectRun runs: as the unprivileged user, the English build, another check, with the
// check's own arguments after the protocol's (in the problem-package protocol, after fb), with
// environment variables, and with standard error lost (then nothing on it is compared).
struct RunOptions {
  bool unprivileged = false;
  bool english = false;
  std::string executable;  // empty: ProtocolChecker(run.protocol, english)
  FileNames names;
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::string>> env;
  Console console = Console::kPipe;
  std::optional<unsigned long> fileSizeLimit;  // as in Invocation
  int timeLimit = 0;                           // seconds (Invocation::timeLimit); 0: none
};

// Runs the check for `run` in `box`, `output` being the output's bytes, and compares exit code,
// standard error, standard output, the verdict's file, fb/diffposition.txt and that nothing else
// was created (in the directory and in fb/); a verdict's file that was there before the run is
// compared, not counted as created.
void ExpectRun(Sandbox& box, const ProtocolRun& run, const std::string& output,
               const Expected& expected, const RunOptions& options = {});

}  // namespace e2e
