/* The floor's and the minimal solution's shared pieces: one line in with read(), one line out
   with write(), as a program that knows nothing of the library would do them. */
#ifndef BENCH_ROUND_TRIP_H
#define BENCH_ROUND_TRIP_H

#include <stdlib.h>
#include <unistd.h>

/* Reads one line from `fd` (the line feed included) and returns its leading decimal integer;
   exits with 3 when the other side has ended. */
static long ReadLineNumber(int fd) {
  char line[32];
  size_t used = 0;
  do {
    ssize_t n = read(fd, line + used, sizeof line - 1 - used);
    if (n <= 0) exit(3);
    used += (size_t)n;
  } while (line[used - 1] != '\n' && used < sizeof line - 1);
  long value = 0;
  for (size_t i = 0; i < used && line[i] >= '0' && line[i] <= '9'; ++i) {
    value = value * 10 + (line[i] - '0');
  }
  return value;
}

/* Writes `value` and a line feed to `fd` with one write(); exits with 4 when that fails. */
static void WriteLineNumber(int fd, long value) {
  char digits[24];
  char* p = digits + sizeof digits;
  *--p = '\n';
  do {
    *--p = (char)('0' + value % 10);
    value /= 10;
  } while (value > 0);
  size_t length = (size_t)(digits + sizeof digits - p);
  if (write(fd, p, length) != (ssize_t)length) exit(4);
}

#endif
