#pragma once
// Small readers the string grid's tests share.
#include "grid/core/ZurEvoderOzod.h"

#include <string>
#include <vector>

inline std::string S(const String& Q) { return Q.toStdString(); }
inline std::string N(int32_t I) { return std::to_string(I); }

// The widths of the grid's columns, in order.
inline std::vector<int32_t> Widths(TZurEvoderOzod& G)
{
  std::vector<int32_t> W;
  for (int32_t C = 0; C < G.ColCount(); ++C)
    W.push_back(G.ColWidths(C));
  return W;
}
