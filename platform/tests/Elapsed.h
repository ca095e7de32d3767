#pragma once
// Milliseconds gone since a moment, for tests that bound a wait.
#include <chrono>
#include <cstdint>

inline int64_t MsSince(std::chrono::steady_clock::time_point Start)
{
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - Start).count();
}
