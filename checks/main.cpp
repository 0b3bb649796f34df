// The entry of a standard check's executable: STANDARD_CHECK, set when the executable is built,
// names the check it runs (standard_checks.h).

#include "checks/standard_checks.h"

int main(int argc, char* argv[]) { STANDARD_CHECK(argc, argv); }
