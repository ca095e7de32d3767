#pragma once
// Small readers the run-time library's tests (and tests above it) share.
#include "rtl/StringList.h"
#include "rtl/Types.h"

#include <QStringList>

#include <limits>
#include <string>

inline std::string U8(const String& S) { return S.toStdString(); }

// The strings of a list, for one comparison in a test.
inline QStringList Items(const TStringList& L)
{
  QStringList R;
  for (int32_t I = 0; I < L.Count(); ++I)
    R << L[I];
  return R;
}

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
