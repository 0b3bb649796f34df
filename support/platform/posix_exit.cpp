// The end of the process on POSIX systems: the one place where the checker ends. It is alone in
// this file so that an in-process build can link another EndProcess ahead of the library, and
// this member is then never taken (see fuzz/in_process.h).

#include <unistd.h>

#include "support/platform/console.h"
#include "support/platform/process.h"

namespace platform {

void EndProcess(std::uint8_t exitCode) {
  ConsoleRestore();
  _exit(exitCode);
}

}  // namespace platform
