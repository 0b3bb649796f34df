// A binary search: each guess the middle of what is left, until the interactor says "=".
#include <cstdio>

int main() {
  long long lo = 1, hi = 0;
  if (std::scanf("%lld", &hi) != 1) return 1;
  for (;;) {
    const long long guess = (lo + hi) / 2;
    std::printf("%lld\n", guess);
    std::fflush(stdout);
    char reply[2];
    if (std::scanf("%1s", reply) != 1) return 1;
    if (reply[0] == '=') return 0;
    if (reply[0] == '<') hi = guess - 1;
    if (reply[0] == '>') lo = guess + 1;
  }
}
