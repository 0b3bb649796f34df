// Reading a whole file in a forked child, one value after another, until the process ends: what
// was read before the end and how the end was judged, as the output file and as the answer file.
#pragma once

#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "support/startup.h"
#include "support/stream.h"
#include "tests/support/child.h"
#include "tests/support/scratch.h"

namespace unit {

using ::tests::ChildResult;
using ::tests::Note;
using ::tests::RunInChild;
using ::tests::ScratchDir;

// Writes `bytes` to "out.txt" (the output file) or "ans.txt" (any other kind) in a fresh
// directory, opens it as `kind` in a child working there, and calls `readOne` over and over,
// noting each text it returns followed by a blank.
inline ChildResult ReadAll(const std::string& bytes, StreamKind kind,
                           const std::function<std::string(CheckStream&)>& readOne) {
  ScratchDir dir;
  const std::string name = kind == skOutput ? "out.txt" : "ans.txt";
  dir.Write(name, bytes);
  return RunInChild([&] {
    if (::chdir(dir.Path().c_str()) != 0) return;
    auto stream = std::make_unique<CheckStream>();
    stream->Open(name, kind);
    for (;;) Note(readOne(*stream) + " ");
  });
}

// Opens `bytes` as a stream of `kind` in the test's own process (for reads that end nothing).
class OpenedFile {
 public:
  OpenedFile(const std::string& bytes, StreamKind kind = skOutput) {
    stream_->Open(dir_.Write("file.txt", bytes), kind);
  }
  CheckStream& operator*() { return *stream_; }
  CheckStream* operator->() { return stream_.get(); }

 private:
  ScratchDir dir_;
  std::unique_ptr<CheckStream> stream_ = std::make_unique<CheckStream>();
};

}  // namespace unit
