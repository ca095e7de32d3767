#pragma once
// The check programs' data generator: a fixed linear congruential
// sequence, so that every run on every machine dumps the same points.
#include <cstdint>

class TNoise {
public:
  explicit TNoise(uint64_t Seed) : FSeed(Seed) {}
  // The next number, from 0 up to, not including, 1.
  double Next()
  {
    FSeed = FSeed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(FSeed >> 11) / 9007199254740992.0;
  }

private:
  uint64_t FSeed;
};
