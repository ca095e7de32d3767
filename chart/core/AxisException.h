#pragma once
// The error an axis and its labels raise for an invalid setting (a message
// of ZuzConst.h); the stored value stays as it was.
#include "rtl/Exceptions.h"

class AxisException : public Exception {
public:
  explicit AxisException(const String& Msg) : Exception(Msg) {}
};
