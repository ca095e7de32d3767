#pragma once
// How the two table drop-downs' inner grids (one on the plain string grid,
// one on the full grid) fit their window: the same arithmetic on grids
// that share no base declaring it, so it is written once here for either.
#include "grid/dropdown/DropDownTable.h"

#include "platform/Controls.h"
#include "platform/ScrollBox.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace RurDropDownTable {

// The data rows below the header row that G's client area shows whole.
template <class TTableGrid>
int32_t VisibleDataRows(const TTableGrid& G)
{
  const int32_t RowH = std::max(1, G.DefaultRowHeight());
  return std::max(0, (G.ClientRect().Height() - G.RowHeights(0)) / RowH);
}

// Whether not every data row of G fits, so that it shows a scroll bar.
template <class TTableGrid>
bool DataRowsOverflow(const TTableGrid& G)
{
  return G.RowCount() - G.FixedRows() > G.VisibleDataRows();
}

// G's columns side by side, and a vertical scroll bar when it needs one.
template <class TTableGrid>
int32_t DesiredWidth(const TTableGrid& G)
{
  int32_t W = 0;
  for (int32_t C = 0; C < G.ColCount(); ++C)
    W += G.ColWidths(C);
  if (DataRowsOverflow(G))
    W += TScrollBox::ScrollBarWidth();
  return W;
}

// G's columns scaled to the drop-down window FormWidth pixels wide.
template <class TTableGrid>
void FitColumnsToWindow(TTableGrid& G, const TDropDownColumns* Cols, int32_t FormWidth)
{
  G.SetScrollBars(ssVertical);
  const std::vector<int32_t> Scaled = WindowColumnWidths(Cols, FormWidth, DataRowsOverflow(G));
  for (int32_t I = 0; I < static_cast<int32_t>(Scaled.size()) && I < G.ColCount(); ++I)
    G.SetColWidths(I, Scaled[I]);
}

} // namespace RurDropDownTable
