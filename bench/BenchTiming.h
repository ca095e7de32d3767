#pragma once
// The timing arithmetic every bench uses: wall time since a start, the
// median of repeated runs, and the best of several rounds.
#include <algorithm>
#include <chrono>
#include <vector>

// Seconds on the steady clock since Start.
inline double Seconds(const std::chrono::steady_clock::time_point& Start)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// The middle value (the upper one of an even count); V must not be empty.
inline double Median(std::vector<double> V)
{
  std::sort(V.begin(), V.end());
  return V[V.size() / 2];
}

// The shortest of Rounds runs of Work, in milliseconds.
template <class F>
double BestMs(int Rounds, F Work)
{
  double Best = 1e300;
  for (int R = 0; R < Rounds; ++R) {
    const auto T0 = std::chrono::steady_clock::now();
    Work();
    Best = std::min(Best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - T0).count());
  }
  return Best;
}
