// The checker for the two-part problem: check <input file> <output file> <answer file>
// [<result file>].

#include "problem/two_parts.h"
#include "support/startup.h"

int main(int argc, char* argv[]) {
  StartCheck(argc, argv);
  CheckTwoParts();
}
