#pragma once
// The program's own binary, as the test run names it in FATHOMIX_BINARY
// (empty when it does not, and the start then fails).
#include <QString>

#include <cstdlib>

inline QString ProgramBinary()
{
  const char* Path = std::getenv("FATHOMIX_BINARY");
  return Path ? QString::fromLocal8Bit(Path) : QString();
}
