/* The floor of the round-trip benchmark: the echo interactor's exchange in plain read() and
   write(), started as the problem package starts an interactor (input file, answer file and
   feedback directory, the solution on standard input and output): reads q from the input file,
   sends it, answers each a with a + 1, and exits with 42 (accepted). */
#include <fcntl.h>

#include "round_trip.h"

int main(int argc, char* argv[]) {
  if (argc < 2) return 1;
  int input = open(argv[1], O_RDONLY);
  if (input < 0) return 1;
  long queries = ReadLineNumber(input);
  WriteLineNumber(1, queries);
  for (long i = 0; i < queries; ++i) WriteLineNumber(1, ReadLineNumber(0) + 1);
  return 42;
}
