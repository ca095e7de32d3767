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

// The texts of store column C in the normal rows, top to bottom.
inline std::vector<std::string> NormalRowTexts(TZurEvoderOzod& G, int32_t C)
{
  std::vector<std::string> Out;
  for (int32_t R = G.FixedRows(); R < G.RowCount(); ++R)
    Out.push_back(G.Cells(C, R).toStdString());
  return Out;
}
