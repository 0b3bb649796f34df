// The judge's limits and unusual destinations: a file-size limit (RLIMIT_FSIZE) too small for the
// verdict, paths longer than the system takes whole (PATH_MAX, 4096 bytes), and a FIFO where the
// verdict's file should be. Each ends in its verdict or in a failure of the check, never in a cut
// verdict file, a contestant's verdict for the judge's path, or a wait without end.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "tests/support/protocols.h"

namespace e2e {
namespace {

using ::e2e::PrintTo;

constexpr const char* kPosixOnly = "file-size limits, FIFOs and PATH_MAX are POSIX matters";
constexpr unsigned kTimeLimit = 20;  // seconds: far beyond any run, short of the test's timeout

// ---- A file-size limit ----

using LimitParam = std::tuple<unsigned long, ProtocolRun>;

// Under a limit shorter than its verdict file, every protocol fails with "cannot create" where
// its failures go, and no file (not even an empty one) is left; the console is a pipe, which the
// limit does not touch. A limit the file fits in changes nothing.
class FileSizeLimits : public ::testing::TestWithParam<LimitParam> {};
TEST_P(FileSizeLimits, CutNoVerdict) {
  SKIP_ON_WINDOWS(kPosixOnly);
  const auto& [limit, run] = GetParam();
  Sandbox box;
  box.Add(Files("5 8\n"));
  const bool fits = limit >= 4096 || OwnFile(run).empty();
  ExpectRun(box, run, "5 8\n", fits ? Model(PartialA(), run) : Undelivered(run, std::nullopt),
            {.fileSizeLimit = limit, .timeLimit = kTimeLimit});
}
INSTANTIATE_TEST_SUITE_P(Table, FileSizeLimits,
                         ::testing::Combine(::testing::Values(0ul, 20ul, 30ul, 4096ul),
                                            ::testing::ValuesIn(AllRuns())),
                         [](const auto& info) {
                           return "Limit" + std::to_string(std::get<0>(info.param)) + "_" +
                                  RunName(std::get<1>(info.param));
                         });

// ---- A FIFO as the verdict's file ----

// A FIFO where the verdict's file should be is no place for a verdict, with a reader or without:
// the check fails at once ("cannot create"), writes nothing into it and leaves it a FIFO.
using FifoParam = std::tuple<bool, ProtocolRun>;

std::vector<FifoParam> FifoParams() {
  std::vector<FifoParam> params;
  for (const bool reader : {false, true}) {
    for (const ProtocolRun& run : AllRuns()) {
      if (!OwnFile(run).empty()) params.emplace_back(reader, run);
    }
  }
  return params;
}

class FifoDestinations : public ::testing::TestWithParam<FifoParam> {};
TEST_P(FifoDestinations, FailAtOnce) {
  SKIP_ON_WINDOWS(kPosixOnly);
  const auto& [reader, run] = GetParam();
  Sandbox box;
  box.Add(Files("5 8\n") + std::vector{Fifo(OwnFile(run))});
  const std::string fifo = box.Path() + "/" + OwnFile(run);
  const int held = reader ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
  if (reader) {
    ASSERT_GE(held, 0) << "opening the FIFO: " << std::strerror(errno);
  }
  ExpectRun(box, run, "5 8\n", Undelivered(run, std::nullopt), {.timeLimit = kTimeLimit});
  struct stat info {};
  EXPECT_EQ(::stat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO is left as it was";
  if (reader) {
    char byte = 0;
    EXPECT_LE(::read(held, &byte, 1), 0) << "nothing was written into the FIFO";
    ::close(held);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, FifoDestinations, ::testing::ValuesIn(FifoParams()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Read_" : "Unread_") +
                                  RunName(std::get<1>(info.param));
                         });

// ---- Paths longer than PATH_MAX ----

// Twenty directories of 250-byte names: 5020 bytes before the file's own name. The test reaches
// them by parts too (openat), as no path to them fits one system call.
const std::string kDeepName = Repeat('d', 250);
std::string DeepDir() {
  std::string path;
  for (int i = 0; i < 20; ++i) path += kDeepName + "/";
  return path;
}

[[noreturn]] void Die(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// The deep directories under `root`, made on construction and removed with all they hold.
class DeepTree {
 public:
  explicit DeepTree(const std::string& root) : root_(root) {
    int fd = Descend(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), 20, true);
    ::close(fd);
  }
  ~DeepTree() {
    const int top = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top >= 0) {
      Remove(top, kDeepName.c_str());
      ::close(top);
    }
  }
  DeepTree(const DeepTree&) = delete;
  DeepTree& operator=(const DeepTree&) = delete;

  // Writes `bytes` into `name` (no slash) in the deepest directory.
  void Put(const std::string& name, const std::string& bytes) const {
    const int dir = Deepest();
    const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ::close(dir);
    if (fd < 0) Die("create " + name);
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      Die("write " + name);
    }
    ::close(fd);
  }
  // A directory `name` in the deepest directory.
  void PutDir(const std::string& name) const {
    const int dir = Deepest();
    const int made = ::mkdirat(dir, name.c_str(), 0755);
    ::close(dir);
    if (made != 0) Die("mkdir " + name);
  }
  // The bytes of a regular file `name` (slashes allowed) below the deepest directory; none when
  // there is none.
  std::optional<std::string> Read(const std::string& name) const {
    const int dir = Deepest();
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_CLOEXEC);
    ::close(dir);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
      bytes.emplace();
      char buffer[4096];
      ssize_t n;
      while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
        bytes->append(buffer, static_cast<std::size_t>(n));
      }
    }
    ::close(fd);
    return bytes;
  }

 private:
  static int Descend(int fd, int levels, bool make) {
    if (fd < 0) Die("open the scratch directory");
    for (int i = 0; i < levels; ++i) {
      if (make && ::mkdirat(fd, kDeepName.c_str(), 0755) != 0 && errno != EEXIST) Die("mkdirat");
      const int next = ::openat(fd, kDeepName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ::close(fd);
      if (next < 0) Die("openat");
      fd = next;
    }
    return fd;
  }
  int Deepest() const {
    return Descend(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), 20, false);
  }
  static void Remove(int parent, const char* name) {
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      ::unlinkat(parent, name, 0);
      return;
    }
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
      ::close(fd);
      return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
        names.emplace_back(entry->d_name);
      }
    }
    for (const std::string& entry : names) Remove(::dirfd(dir), entry.c_str());
    ::closedir(dir);
    ::unlinkat(parent, name, AT_REMOVEDIR);
  }

  std::string root_;
};

enum class Role { kInput, kOutput, kAnswer, kOwn };
const char* const kRoleNames[] = {"Input", "Output", "Answer", "Own"};

using DeepParam = std::tuple<Role, bool, ProtocolRun>;  // the file, by an absolute path

std::vector<DeepParam> DeepParams() {
  std::vector<DeepParam> params;
  for (const Role role : {Role::kInput, Role::kOutput, Role::kAnswer, Role::kOwn}) {
    for (const bool absolute : {false, true}) {
      for (const ProtocolRun& run : AllRuns()) {
        // The problem-package protocol reads its output from standard input, never by name.
        if (role == Role::kOutput && run.protocol == Protocol::kKattis) continue;
        if (role == Role::kOwn && OwnFile(run).empty()) continue;
        params.emplace_back(role, absolute, run);
      }
    }
  }
  return params;
}

// A correct output is accepted whichever file lies 5000 bytes deep, and a verdict's file there
// (the result file, the report file, the feedback directory) gets the verdict.
class DeepPaths : public ::testing::TestWithParam<DeepParam> {};
TEST_P(DeepPaths, WorkAsShortOnes) {
  SKIP_ON_WINDOWS(kPosixOnly);
  const auto& [role, absolute, run] = GetParam();
  Sandbox box;
  box.Add(Files("5 7\n"));
  const DeepTree tree(box.Path());
  const std::string deep = (absolute ? box.Path() + "/" : std::string()) + DeepDir();
  if (role != Role::kOwn) {
    static const char* const kNames[] = {"in.txt", "out.txt", "ans.txt"};
    static const char* const kBytes[] = {"2 3\n", "5 7\n", "5 7\n"};
    const auto i = static_cast<std::size_t>(role);
    tree.Put(kNames[i], kBytes[i]);
    FileNames names;
    (role == Role::kInput    ? names.input
     : role == Role::kOutput ? names.output
                             : names.answer) = deep + kNames[i];
    ExpectRun(box, run, "5 7\n", Model(Ok(), run), {.names = names, .timeLimit = kTimeLimit});
    return;
  }
  // The verdict's own file: the runner's model knows it by its short name only.
  std::vector<std::string> args = ArgumentsFor(run);
  Invocation invocation{.executable = ProtocolChecker(run.protocol), .timeLimit = kTimeLimit};
  std::string own = OwnFile(run);
  if (run.protocol == Protocol::kKattis) {
    tree.PutDir("fb");
    args.back() = deep + "fb";
    invocation.stdinFile = "out.txt";
  } else {
    args.back() = deep + own;
  }
  invocation.args = args;
  const Outcome got = box.Run(invocation);
  const Expected expected = Model(Ok(), run);
  EXPECT_EQ(got.exitCode, expected.exitCode);
  EXPECT_EQ(ShowUtf8(got.err), ShowUtf8(expected.err));
  EXPECT_EQ(got.out, "");
  EXPECT_EQ(ShowFile(tree.Read(own)), ShowFile(expected.file));
  EXPECT_EQ(got.created, std::set<std::string>{});
}
std::string DeepName(const ::testing::TestParamInfo<DeepParam>& info) {
  const auto& [role, absolute, run] = info.param;
  return std::string(kRoleNames[static_cast<int>(role)]) + (absolute ? "Absolute_" : "Relative_") +
         RunName(run);
}
INSTANTIATE_TEST_SUITE_P(Table, DeepPaths, ::testing::ValuesIn(DeepParams()), DeepName);

// A result file named by a long path that is the answer file by that same path is one of the
// check's own files: a failure naming it (cut like every message), the answer left whole.
TEST(DeepPaths, ResultFileThatIsTheAnswerFile) {
  SKIP_ON_WINDOWS(kPosixOnly);
  Sandbox box;
  box.Add(Files("5 8\n", std::nullopt));
  const DeepTree tree(box.Path());
  tree.Put("ans.txt", "5 7\n");
  const std::string answer = DeepDir() + "ans.txt";
  const Outcome got =
      box.Run({.args = {"in.txt", "out.txt", answer, "./" + answer}, .timeLimit = kTimeLimit});
  const Expected expected =
      Model(Failure(CannotCreate("./" + answer)), {Protocol::kOriginal, Way::kConsole});
  EXPECT_EQ(got.exitCode, expected.exitCode);
  EXPECT_EQ(Show(got.err), Show(expected.err));
  EXPECT_EQ(ShowFile(tree.Read("ans.txt")), ShowFile("5 7\n"));
}

}  // namespace
}  // namespace e2e
