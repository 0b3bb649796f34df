// The checker for the two-part problem. Its command line is the judging protocol's it is built
// for; in the original protocol: check <input file> <output file> <answer file> [<result file>].

#include "problem/two_parts.h"
#include "support/startup.h"

int main(int argc, char* argv[]) {
  StartCheck(argc, argv);
  CheckTwoParts();
}
