// checksupport-interact: runs an interactor and a solution wired together as a judge wires them,
// and says what that judge would conclude.
//
//   checksupport-interact [--protocol original|kattis|polygon|ejudge|cms]
//                         [--time-limit SECONDS] [--passes N] [--keep DIR]
//                         <interactor> <input file> [<answer file>] -- <solution> [args...]
//
// original: <interactor> <input> <output file> <answer>   (the answer is required)
// kattis:  <interactor> <input> <answer> <feedback dir>/   (the answer is required)
// polygon: <interactor> <input> <output file> [<answer>]
// ejudge:  <interactor> <input> <output file> [<answer>]
//   in these four the interactor's standard output is the solution's standard input and the
//   solution's standard output the interactor's standard input (two pipes);
// cms:     <interactor> <from solution> <to solution>, two FIFOs, the input file on its
//   standard input; the runner plays the part of the stub: the solution's standard output is
//   the first FIFO (opened first) and its standard input the second.
//
// Both run in process groups of their own and are killed together at the time limit (wall
// clock, 10 seconds by default). The report goes to standard output, one "key: value" a line:
//   verdict: accepted | wrong answer | presentation error | points <value> | partial <n> |
//            score <value> | failure of the check | time limit | run-time error
//   interactor: exited with <code> | killed by signal <n> | killed at the time limit
//   solution: (the same)
//   message: <the interactor's message, its first line>
//   passes: <n>   (only when a multi-pass problem ran more than one pass)
// A solution that fails while the interactor accepts is a run-time error, as judges have it.
// kattis runs multi-pass problems: while the interactor accepts and leaves nextpass.in in the
// feedback directory, the pair runs again with that file as the interactor's input (moved out of
// the feedback directory to pass-<n>.in; the feedback directory is kept), at most --passes
// times in all (2 by default); a nextpass.in after the last pass is a failure of the check.
// The files the interactor writes (feedback directory, output file) are left in --keep's folder
// when one is given, and removed otherwise. Exit code 0 once the report is written; 2 when the
// command line is wrong or the two programs cannot be started.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

enum Protocol { ptOriginal, ptKattis, ptPolygon, ptEjudge, ptCms };

struct Options {
  Protocol protocol = ptKattis;
  double timeLimit = 10;
  int passes = 2;
  std::string keep;
  std::vector<std::string> interactor;  // program, input [, answer]
  std::vector<std::string> solution;
};

[[noreturn]] void Usage(std::string_view why) {
  std::cerr << "checksupport-interact: " << why << "\n"
            << "usage: checksupport-interact [--protocol original|kattis|polygon|ejudge|cms]"
               " [--time-limit SECONDS] [--passes N] [--keep DIR] <interactor> <input file>"
               " [<answer file>] -- <solution> [args...]\n";
  std::exit(2);
}

[[noreturn]] void SystemFailure(std::string_view what) {
  std::cerr << "checksupport-interact: " << what << ": " << std::strerror(errno) << "\n";
  std::exit(2);
}

Options ReadOptions(int argc, char* argv[]) {
  Options options;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--protocol" && i + 1 < argc) {
      const std::string_view name = argv[++i];
      if (name == "original") {
        options.protocol = ptOriginal;
      } else if (name == "kattis") {
        options.protocol = ptKattis;
      } else if (name == "polygon") {
        options.protocol = ptPolygon;
      } else if (name == "ejudge") {
        options.protocol = ptEjudge;
      } else if (name == "cms") {
        options.protocol = ptCms;
      } else {
        Usage("no protocol '" + std::string(name) + "'");
      }
    } else if (arg == "--time-limit" && i + 1 < argc) {
      char* end = nullptr;
      options.timeLimit = std::strtod(argv[++i], &end);
      if (*end != '\0' || !(options.timeLimit > 0) || options.timeLimit > 1e6) {
        Usage("a time limit is a number of seconds above 0");
      }
    } else if (arg == "--passes" && i + 1 < argc) {
      char* end = nullptr;
      const long passes = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || passes < 1 || passes > 1000) Usage("--passes is a count from 1 to 1000");
      options.passes = static_cast<int>(passes);
    } else if (arg == "--keep" && i + 1 < argc) {
      options.keep = argv[++i];
    } else if (arg == "--") {
      ++i;
      break;
    } else if (arg.starts_with("--")) {
      Usage("unknown option " + std::string(arg));
    } else {
      options.interactor.emplace_back(arg);
    }
  }
  for (; i < argc; ++i) options.solution.emplace_back(argv[i]);
  const std::size_t given = options.interactor.size();
  if (options.solution.empty()) Usage("no solution after --");
  if (given < 2) Usage("an interactor and an input file are required");
  if (options.protocol == ptKattis && given != 3) Usage("kattis needs the answer file");
  if (options.protocol == ptOriginal && given != 3) Usage("original needs the answer file");
  if (options.protocol == ptCms && given != 2) Usage("cms takes no answer file");
  if (given > 3) Usage("too many arguments before --");
  return options;
}

struct Child {
  pid_t pid = -1;
  bool done = false;
  int status = 0;
  bool timedOut = false;
};

// Starts `command` in a process group of its own with `in`, `out` and `err` as its standard
// streams (-1: the runner's own).
pid_t Spawn(const std::vector<std::string>& command, int in, int out, int err) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, 0);
  if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, 1);
  if (err >= 0) posix_spawn_file_actions_adddup2(&actions, err, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  std::vector<char*> args;
  for (const std::string& a : command) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    errno = error;
    SystemFailure("cannot start " + command[0]);
  }
  return pid;
}

// The CMS solution: a child that opens the FIFOs as a stub does (its output first, then its
// input), then becomes the solution.
pid_t SpawnOnFifos(const std::vector<std::string>& command, const std::string& fromSolution,
                   const std::string& toSolution) {
  const pid_t pid = fork();
  if (pid < 0) SystemFailure("fork");
  if (pid == 0) {
    setpgid(0, 0);
    signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const int out = open(fromSolution.c_str(), O_WRONLY);
    const int in = out < 0 ? -1 : open(toSolution.c_str(), O_RDONLY);
    if (in < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) _exit(127);
    close(in);
    close(out);
    std::vector<char*> args;
    for (const std::string& a : command) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

std::string Status(const Child& child) {
  if (child.timedOut) return "killed at the time limit";
  if (WIFEXITED(child.status)) return "exited with " + std::to_string(WEXITSTATUS(child.status));
  if (WIFSIGNALED(child.status))
    return "killed by signal " + std::to_string(WTERMSIG(child.status));
  return "ended";
}

bool Failed(const Child& child) {
  return child.timedOut || !WIFEXITED(child.status) || WEXITSTATUS(child.status) != 0;
}

// Waits for both children until the time limit, then kills what still runs with its group.
void WaitBoth(Child& a, Child& b, double seconds) {
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  sigset_t children;
  sigemptyset(&children);
  sigaddset(&children, SIGCHLD);
  for (;;) {
    for (Child* c : {&a, &b}) {
      if (c->done) continue;
      int status = 0;
      if (waitpid(c->pid, &status, WNOHANG) == c->pid) {
        c->done = true;
        c->status = status;
      }
    }
    if (a.done && b.done) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double left = seconds - (static_cast<double>(now.tv_sec - start.tv_sec) +
                                   static_cast<double>(now.tv_nsec - start.tv_nsec) * 1e-9);
    if (left <= 0) break;
    const double step = left < 0.05 ? left : 0.05;
    timespec wait{0, static_cast<long>(step * 1e9)};
    sigtimedwait(&children, nullptr, &wait);
  }
  for (Child* c : {&a, &b}) {
    if (c->done) continue;
    kill(-c->pid, SIGKILL);
    kill(c->pid, SIGKILL);
    waitpid(c->pid, &c->status, 0);
    c->done = true;
    c->timedOut = true;
  }
}

std::string FirstLine(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string line;
  if (file) std::getline(file, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::optional<std::string> FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  std::string s = text.str();
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// The interactor's verdict as its protocol's judge reads it.
std::string Verdict(const Options& options, const Child& interactor, const std::string& folder,
                    const std::string& message) {
  if (interactor.timedOut) return "time limit";
  if (!WIFEXITED(interactor.status)) return "failure of the check";
  const int code = WEXITSTATUS(interactor.status);
  switch (options.protocol) {
    case ptOriginal:
      switch (code) {
        case 0: return "accepted";
        case 1: return "wrong answer";
        case 2: return "presentation error";
        case 3:
        case 4:
        case 5: return "failure of the check";
        case 6: return "partial";
        default: return "partial " + std::to_string(code - 6);
      }
    case ptKattis:
      if (code == 43) return "wrong answer";
      if (code != 42) return "failure of the check";
      if (auto score = FileText(folder + "/feedback/score.txt")) return "score " + *score;
      if (auto multiplier = FileText(folder + "/feedback/score_multiplier.txt")) {
        return "score " + *multiplier + " of the test";
      }
      return "accepted";
    case ptPolygon:
      switch (code) {
        case 0: return "accepted";
        case 1: return "wrong answer";
        case 2: return "presentation error";
        case 7:
          // "points <value> …": the value is the message's second word.
          if (message.starts_with("points ")) return message.substr(0, message.find(' ', 7));
          return "points";
        default: return "failure of the check";
      }
    case ptEjudge:
      switch (code) {
        case 0: return "accepted";
        case 4: return "presentation error";
        case 5: return "wrong answer";
        case 7: return "partial";
        default: return "failure of the check";
      }
    case ptCms: {
      if (code != 0) return "failure of the check";
      const std::string score = FirstLine(folder + "/score.txt");
      char* end = nullptr;
      const double value = std::strtod(score.c_str(), &end);
      if (score.empty() || *end != '\0' || !(value >= 0 && value <= 1)) {
        return "failure of the check";
      }
      if (value == 1) return "accepted";
      if (value == 0) return "wrong answer";
      return "score " + score;
    }
  }
  return "failure of the check";
}

// One run of the pair on `input` (the interactor's input file) in `folder`; the report's
// verdict and message.
struct Pass {
  Child interactor;
  Child solution;
  std::string verdict;
  std::string message;
};

Pass RunPass(const Options& options, const std::string& input, const std::string& folder) {
  const std::string errorsPath = folder + "/interactor-stderr.txt";
  const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (errors < 0) SystemFailure("cannot create " + errorsPath);

  std::vector<std::string> command = {options.interactor[0]};
  Pass pass;
  if (options.protocol == ptCms) {
    const std::string fromSolution = folder + "/from-solution";
    const std::string toSolution = folder + "/to-solution";
    unlink(fromSolution.c_str());
    unlink(toSolution.c_str());
    if (mkfifo(fromSolution.c_str(), 0600) != 0 || mkfifo(toSolution.c_str(), 0600) != 0) {
      SystemFailure("cannot make the FIFOs");
    }
    const int inputFile = open(input.c_str(), O_RDONLY | O_CLOEXEC);
    if (inputFile < 0) SystemFailure("cannot open " + input);
    const std::string scorePath = folder + "/score.txt";
    const int score = open(scorePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (score < 0) SystemFailure("cannot create " + scorePath);
    command.push_back(fromSolution);
    command.push_back(toSolution);
    pass.interactor.pid = Spawn(command, inputFile, score, errors);
    pass.solution.pid = SpawnOnFifos(options.solution, fromSolution, toSolution);
    close(inputFile);
    close(score);
  } else {
    command.push_back(input);
    if (options.protocol == ptKattis) {
      command.push_back(options.interactor[2]);
      command.push_back(folder + "/feedback/");
    } else {
      command.push_back(folder + "/output.txt");
      if (options.interactor.size() == 3) command.push_back(options.interactor[2]);
    }
    int toSolution[2];
    int fromSolution[2];
    if (pipe2(toSolution, O_CLOEXEC) != 0 || pipe2(fromSolution, O_CLOEXEC) != 0) {
      SystemFailure("pipe");
    }
    pass.interactor.pid = Spawn(command, fromSolution[0], toSolution[1], errors);
    pass.solution.pid = Spawn(options.solution, toSolution[0], fromSolution[1], -1);
    for (int fd : {toSolution[0], toSolution[1], fromSolution[0], fromSolution[1]}) close(fd);
  }
  close(errors);
  WaitBoth(pass.interactor, pass.solution, options.timeLimit);

  pass.message = options.protocol == ptKattis ? FirstLine(folder + "/feedback/judgemessage.txt")
                                              : FirstLine(errorsPath);
  if (pass.message.empty()) pass.message = FirstLine(errorsPath);
  pass.verdict = Verdict(options, pass.interactor, folder, pass.message);
  if (pass.solution.timedOut) {
    pass.verdict = "time limit";
  } else if (pass.verdict == "accepted" && Failed(pass.solution)) {
    pass.verdict = "run-time error";
  }
  return pass;
}

}  // namespace

int main(int argc, char* argv[]) {
  const Options options = ReadOptions(argc, argv);
  signal(SIGPIPE, SIG_IGN);
  sigset_t children;
  sigemptyset(&children);
  sigaddset(&children, SIGCHLD);
  sigprocmask(SIG_BLOCK, &children, nullptr);

  std::string folder;
  if (!options.keep.empty()) {
    std::error_code error;
    std::filesystem::create_directories(options.keep, error);
    folder = std::filesystem::absolute(options.keep).string();
  } else {
    char pattern[] = "/tmp/checksupport-interact-XXXXXX";
    if (mkdtemp(pattern) == nullptr) SystemFailure("cannot make a temporary folder");
    folder = pattern;
  }
  const std::string feedback = folder + "/feedback";
  if (options.protocol == ptKattis) {
    std::error_code error;
    std::filesystem::remove_all(feedback, error);
    std::filesystem::create_directory(feedback, error);
  }

  std::string input = options.interactor[1];
  int passes = 1;
  Pass pass = RunPass(options, input, folder);
  const std::string nextPass = feedback + "/nextpass.in";
  while (options.protocol == ptKattis && pass.verdict == "accepted" &&
         std::filesystem::exists(nextPass)) {
    if (passes == options.passes) {
      pass.verdict = "failure of the check";
      pass.message = "nextpass.in after the last pass (" + std::to_string(passes) + ")";
      break;
    }
    ++passes;
    input = folder + "/pass-" + std::to_string(passes) + ".in";
    std::error_code error;
    std::filesystem::rename(nextPass, input, error);
    if (error) SystemFailure("cannot move nextpass.in");
    pass = RunPass(options, input, folder);
  }

  std::cout << "verdict: " << pass.verdict << "\n"
            << "interactor: " << Status(pass.interactor) << "\n"
            << "solution: " << Status(pass.solution) << "\n"
            << "message: " << pass.message << "\n";
  if (passes > 1) std::cout << "passes: " << passes << "\n";
  if (options.keep.empty()) {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
  return 0;
}
