/* A fault-injection shim, loaded into the checker with LD_PRELOAD.
 *
 * It makes one file operation fail, chosen by three environment variables:
 *   FAULT_FILE  the file: a name without a slash matches the last component of the path the
 *               checker opens; a name with a slash must equal the whole path as given to open.
 *   FAULT_OP    open, read, write or close.
 *   FAULT_N     which one: the Nth such operation on that file (1 is the first) fails.
 *   FAULT_EINTR when set (to anything): that operation is interrupted instead, as by a signal:
 *               it does nothing and reports EINTR, so a caller that tries again succeeds.
 *   FAULT_FD    instead of FAULT_FILE: a descriptor the process starts with (2, standard
 *               error), followed from the start.
 * Otherwise a failing open, read or close reports EIO, a failing write ENOSPC. A failing close
 * still closes the descriptor, interrupted or not (as Linux does). Every descriptor opened on the
 * named file is followed until it is closed, so reads, writes and closes are counted over all
 * handles of that file together.
 * Without FAULT_FILE the shim only passes every call through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

enum { kNoOp, kOpen, kRead, kWrite, kClose };
enum { kMaxFd = 65536 };

static int configured;
static const char* target;
static int wholePath;
static int faultOp = kNoOp;
static long faultN;
static long seen;
static int interrupted;
static unsigned char tracked[kMaxFd];

static void Configure(void) {
  if (configured) return;
  configured = 1;
  target = getenv("FAULT_FILE");
  const char* op = getenv("FAULT_OP");
  const char* n = getenv("FAULT_N");
  const char* fd = getenv("FAULT_FD");
  if (target != NULL && *target == '\0') target = NULL;
  if ((target == NULL && fd == NULL) || op == NULL) {
    target = NULL;
    return;
  }
  if (fd != NULL) {
    const long number = strtol(fd, NULL, 10);
    if (number >= 0 && number < kMaxFd) tracked[number] = 1;
  }
  wholePath = target != NULL && strchr(target, '/') != NULL;
  interrupted = getenv("FAULT_EINTR") != NULL;
  if (strcmp(op, "open") == 0)
    faultOp = kOpen;
  else if (strcmp(op, "read") == 0)
    faultOp = kRead;
  else if (strcmp(op, "write") == 0)
    faultOp = kWrite;
  else if (strcmp(op, "close") == 0)
    faultOp = kClose;
  faultN = n != NULL ? strtol(n, NULL, 10) : 1;
}

static int Matches(const char* path) {
  Configure();
  if (target == NULL || path == NULL) return 0;
  if (wholePath) return strcmp(path, target) == 0;
  const char* slash = strrchr(path, '/');
  return strcmp(slash != NULL ? slash + 1 : path, target) == 0;
}

static int IsTracked(int fd) {
  Configure();
  return fd >= 0 && fd < kMaxFd && tracked[fd];
}

/* Counts one operation of kind `op` on the named file; true when it is the one to fail. */
static int Strikes(int op) {
  if (op != faultOp) return 0;
  return ++seen == faultN;
}

/* The error a failing operation reports: EINTR when interrupted, else `usual`. */
static int Error(int usual) { return interrupted ? EINTR : usual; }

static int Opened(const char* path, int fd) {
  if (fd >= 0 && fd < kMaxFd) tracked[fd] = (unsigned char)Matches(path);
  return fd;
}

static void* Next(const char* name) { return dlsym(RTLD_NEXT, name); }

#define REAL(type, name, ...)              \
  static type (*real_##name)(__VA_ARGS__); \
  if (real_##name == NULL) *(void**)(&real_##name) = Next(#name)

static mode_t ModeOf(int flags, va_list ap) {
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) return (mode_t)va_arg(ap, int);
  return 0;
}

#define OPEN_BODY(call)                  \
  if (Matches(path) && Strikes(kOpen)) { \
    errno = Error(EIO);                  \
    return -1;                           \
  }                                      \
  return Opened(path, call)

int open(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = ModeOf(flags, ap);
  va_end(ap);
  REAL(int, open, const char*, int, ...);
  OPEN_BODY(real_open(path, flags, mode));
}

int open64(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = ModeOf(flags, ap);
  va_end(ap);
  REAL(int, open64, const char*, int, ...);
  OPEN_BODY(real_open64(path, flags, mode));
}

int openat(int dir, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = ModeOf(flags, ap);
  va_end(ap);
  REAL(int, openat, int, const char*, int, ...);
  OPEN_BODY(real_openat(dir, path, flags, mode));
}

int openat64(int dir, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = ModeOf(flags, ap);
  va_end(ap);
  REAL(int, openat64, int, const char*, int, ...);
  OPEN_BODY(real_openat64(dir, path, flags, mode));
}

/* The fortified entry points a build with _FORTIFY_SOURCE calls instead. */
int __open_2(const char* path, int flags) {
  REAL(int, __open_2, const char*, int);
  OPEN_BODY(real___open_2(path, flags));
}

int __open64_2(const char* path, int flags) {
  REAL(int, __open64_2, const char*, int);
  OPEN_BODY(real___open64_2(path, flags));
}

int __openat_2(int dir, const char* path, int flags) {
  REAL(int, __openat_2, int, const char*, int);
  OPEN_BODY(real___openat_2(dir, path, flags));
}

int creat(const char* path, mode_t mode) {
  REAL(int, creat, const char*, mode_t);
  OPEN_BODY(real_creat(path, mode));
}

int creat64(const char* path, mode_t mode) {
  REAL(int, creat64, const char*, mode_t);
  OPEN_BODY(real_creat64(path, mode));
}

ssize_t read(int fd, void* buffer, size_t count) {
  REAL(ssize_t, read, int, void*, size_t);
  if (IsTracked(fd) && Strikes(kRead)) {
    errno = Error(EIO);
    return -1;
  }
  return real_read(fd, buffer, count);
}

ssize_t __read_chk(int fd, void* buffer, size_t count, size_t size) {
  REAL(ssize_t, __read_chk, int, void*, size_t, size_t);
  if (IsTracked(fd) && Strikes(kRead)) {
    errno = Error(EIO);
    return -1;
  }
  return real___read_chk(fd, buffer, count, size);
}

ssize_t write(int fd, const void* buffer, size_t count) {
  REAL(ssize_t, write, int, const void*, size_t);
  if (IsTracked(fd) && Strikes(kWrite)) {
    errno = Error(ENOSPC);
    return -1;
  }
  return real_write(fd, buffer, count);
}

int close(int fd) {
  REAL(int, close, int);
  const int fails = IsTracked(fd) && Strikes(kClose);
  if (fd >= 0 && fd < kMaxFd) tracked[fd] = 0;
  const int result = real_close(fd);
  if (fails) {
    errno = Error(EIO);
    return -1;
  }
  return result;
}
