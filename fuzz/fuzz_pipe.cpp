// Fuzzes the pipe stream (CheckStream::AttachPipe), an interactor's reading of the solution's
// output: the operations and the model of fuzz_stream.cpp, on bytes that a thread of its own
// (the solution's stand-in) writes into a pipe in random pieces, waiting after each piece until
// the stream has taken it. It never writes more than the model says the calls so far need: the
// look-ahead after a token, no byte after a line's line feed. A call that waits for a byte it
// does not need therefore never gets one; the feeder then reports the finding after kPatience
// and aborts. Once a call needs more than there is, the rest is written and the pipe closed.
// Every value and failure is the model's, except that an end of the pipe where a value was
// wanted is the wrong answer "Решение завершилось, не ответив на запрос 0".
//
// Input: piece seed, piece bound, operation count, the operations, then the solution's bytes.

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "fuzz/in_process.h"
#include "fuzz/reading_model.h"
#include "fuzz/stream_operations.h"
#include "fuzz/verdict_model.h"
#include "support/cp866.h"
#include "support/stream.h"

namespace {

CheckStream stream;  // 64 KiB of buffer: not on the stack

// An end where a value was wanted, the solution having been sent nothing.
std::string EndedMessage() {
  return std::string("Решение завершилось, не ответив на запрос 0"_cp866);
}

// Standard error as the process started with it, taken before any run captures it.
int RealStandardError() {
  static const int saved = dup(2);
  return saved;
}

constexpr auto kPatience = std::chrono::seconds(10);
constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

// The solution's stand-in: writes `bytes` into the pipe as far as the calls need them.
class Feeder {
 public:
  Feeder(int pipe, std::string_view bytes, std::uint32_t seed, std::size_t bound)
      : pipe_(pipe), bytes_(bytes), state_(seed | 1), bound_(bound) {
    thread_ = std::thread([this] { Loop(); });
  }
  ~Feeder() {
    {
      const std::lock_guard lock(mutex_);
      finished_ = true;
    }
    changed_.notify_all();
    thread_.join();
    if (pipe_ >= 0) close(pipe_);
  }

  // The next call needs the first `count` bytes (kAll: every byte and then the end).
  void Need(std::size_t count, std::string what) {
    {
      const std::lock_guard lock(mutex_);
      need_ = std::max(need_, count);
      what_ = std::move(what);
      ++asked_;
    }
    changed_.notify_all();
  }
  // The call has returned.
  void Done() {
    {
      const std::lock_guard lock(mutex_);
      answered_ = asked_;
    }
    changed_.notify_all();
  }

 private:
  std::size_t NextPiece() {
    state_ = state_ * 1664525u + 1013904223u;
    return 1 + (state_ >> 8) % bound_;
  }

  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return finished_ || asked_ > served_; });
      if (finished_) return;
      served_ = asked_;
      const std::size_t target = std::min(need_, bytes_.size());
      const bool end = need_ > bytes_.size();
      lock.unlock();
      while (sent_ < target) {
        const std::size_t piece = std::min(NextPiece(), target - sent_);
        if (write(pipe_, bytes_.data() + sent_, piece) != static_cast<ssize_t>(piece)) break;
        sent_ += piece;
        // Until the stream has taken the piece, or the call has returned without it.
        for (;;) {
          int waiting = 0;
          if (ioctl(pipe_, FIONREAD, &waiting) != 0 || waiting == 0) break;
          {
            const std::lock_guard check(mutex_);
            if (finished_ || answered_ >= served_) break;
          }
          std::this_thread::yield();
        }
      }
      if (end && pipe_ >= 0) {
        close(pipe_);
        pipe_ = -1;
      }
      lock.lock();
      if (!changed_.wait_for(lock, kPatience, [&] { return finished_ || answered_ >= served_; })) {
        // Standard error is the run's captured console meanwhile: the finding goes to the real one.
        dup2(RealStandardError(), 2);
        std::fprintf(stderr,
                     "FINDING: the pipe stream waits for a byte its calls do not need, after %zu "
                     "of the bytes %s:%s\n",
                     sent_, Visible(bytes_.substr(0, 300)).c_str(), what_.c_str());
        std::abort();
      }
    }
  }

  int pipe_;
  std::string_view bytes_;
  std::uint32_t state_;
  std::size_t bound_;
  std::size_t sent_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t need_ = 0;
  std::uint64_t asked_ = 0;
  std::uint64_t served_ = 0;
  std::uint64_t answered_ = 0;
  bool finished_ = false;
  std::string what_;
  std::thread thread_;
};

void Run(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return;
  const std::uint32_t seed = data[0] * 2654435761u;
  const std::size_t bounds[4] = {1, 3, 16, 300};
  const std::size_t bound = bounds[data[1] & 3];
  std::size_t operationCount = data[2] % 24;
  data += 3;
  size -= 3;
  if (operationCount > size) operationCount = size;
  const std::uint8_t* operations = data;
  const std::string bytes(reinterpret_cast<const char*>(data + operationCount),
                          size - operationCount);

  int ends[2];
  if (pipe(ends) != 0) {
    std::perror("pipe");
    std::abort();
  }
  ReadingModel model(bytes);
  std::optional<ExpectedEnding> expected;  // set just before a call the model says must fail
  std::string calls;                       // the calls made so far, for a finding
  auto trace = [&] {
    return "the solution's bytes " + Visible(bytes.substr(0, 300)) + " in pieces of at most " +
           std::to_string(bound) + ":" + calls;
  };
  auto fails = [&](const auto& outcome) {
    if (auto* failure = std::get_if<StreamFailure>(&outcome)) {
      StreamFailure seen = *failure;
      if (seen.Code == 2 && model.AtEnd()) {
        seen = {EndedMessage(), 1};
      }
      expected = ExpectedStreamError(seen, true, "output");
      return true;
    }
    return false;
  };
  // The look-ahead is known once a call has looked: not before the first, nor after a line.
  bool looked = false;
  std::optional<Feeder> feeder;
  feeder.emplace(ends[1], bytes, seed, bound);
  auto ready = [&](NeedKind kind) {
    if (kind == nkNothing) return;
    const std::size_t at = model.Position();
    // A line whose line feed the call takes: the byte after it is not needed, nor known.
    const bool lineFeedTaken = kind == nkLine && !expected && at > 0 && bytes[at - 1] == '\n';
    looked = !lineFeedTaken;
    std::size_t need = at;
    if (!lineFeedTaken) {
      // A failure may have looked a byte further at a carriage return; so may a line end.
      const bool pastReturn = (expected || kind == nkLineEnd) && model.Current() == '\r';
      need = model.AtEnd() ? kAll : at + 1 + (pastReturn ? 1 : 0);
    }
    feeder->Need(need, calls);
  };

  const std::optional<Ending> ending = RunInProcess([&] {
    stream.AttachPipe(ends[0], "output", skOutput);
    for (std::size_t i = 0; i < operationCount; ++i) {
      ApplyOperation(operations[i], stream, model, calls, fails, trace, ready);
      feeder->Done();
      if (looked) {
        Require(stream.AtEnd() == model.AtEnd() && stream.Current == model.Current(), [&] {
          return trace() + " look-ahead " + std::to_string(stream.Current) + ", model " +
                 std::to_string(model.Current());
        });
      }
    }
  });
  feeder.reset();
  stream.Close();
  std::destroy_at(&stream);
  std::construct_at(&stream);

  if (!expected) {
    Require(!ending, [&] {
      return trace() + " ended the check with exit code " +
             (ending ? std::to_string(ending->ExitCode) + " and " + Visible(ending->Console) : "");
    });
    return;
  }
  Require(ending.has_value(), [&] { return trace() + " did not end the check"; });
  Require(ending->ExitCode == expected->ExitCode && ending->Console == expected->Console, [&] {
    return trace() + " ended with exit code " + std::to_string(ending->ExitCode) + " and " +
           Visible(ending->Console) + ", model " + std::to_string(expected->ExitCode) + " and " +
           Visible(expected->Console);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The feeder writes into a pipe whose reader may have gone.
  signal(SIGPIPE, SIG_IGN);
  (void)RealStandardError();
  ReportFindings([&] { Run(data, size); });
  return 0;
}
