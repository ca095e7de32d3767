#pragma once
// What the check programs share: the library's texts set, and the input
// file that the first argument names opened for reading.
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"

#include <QFile>
#include <QString>

#include <cstdio>

// False, after a usage line naming What, without an argument or when the
// file cannot be read.
inline bool OpenDumpInput(int argc, char** argv, const char* What, QFile& File)
{
  ZuzSetConstants();
  ZuzSetProConstants();
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s %s\n", argv[0], What);
    return false;
  }
  File.setFileName(QString::fromLocal8Bit(argv[1]));
  return File.open(QIODevice::ReadOnly);
}
