#pragma once
// How a piece of work grows with its input, timed so that a busy machine
// cannot fail a test: the two sizes run by turns, several times each, on
// the thread's own CPU clock, and the least time of each size is kept.
// Waiting for a processor does not count on that clock at all; what other
// programs cost a run besides (caches and a core shared with them) they
// cost some runs more than others, and the least of several runs is the
// nearest to the work itself, for both sizes alike.
#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <functional>

// CPU seconds the calling thread has used.
inline double ThreadCpuSeconds()
{
  timespec Ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Ts);
  return double(Ts.tv_sec) + double(Ts.tv_nsec) / 1e9;
}

struct TLeastTimes {
  double Small = 0, Large = 0; // CPU seconds
};

// Runs Small, then Large, Rounds times, and answers the least CPU time of
// each. Meanwhile the C library keeps the memory a run frees for the next
// one: by default it gives large blocks back to the system and takes them
// again page by page, which costs the larger size alone several times its
// own work, and the more the busier the machine. Afterwards the library's
// default limits are set again.
inline TLeastTimes LeastCpuTimes(const std::function<void()>& Small, const std::function<void()>& Large, int Rounds = 3)
{
  constexpr int DefaultLimit = 128 * 1024; // the library's default for both
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  TLeastTimes T{1e300, 1e300};
  for (int Round = 0; Round < Rounds; ++Round)
    for (const bool IsLarge : {false, true}) {
      const double Start = ThreadCpuSeconds();
      (IsLarge ? Large : Small)();
      double& Least = IsLarge ? T.Large : T.Small;
      Least = std::min(Least, ThreadCpuSeconds() - Start);
    }
  mallopt(M_TRIM_THRESHOLD, DefaultLimit);
  mallopt(M_MMAP_THRESHOLD, DefaultLimit);
  malloc_trim(0);
  return T;
}
