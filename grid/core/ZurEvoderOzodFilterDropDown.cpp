// The filter drop-down list under a column header: the column's distinct
// values (GetFilter), as a plain list or as a check list whose checks show
// the column's current conditions.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/DropList.h"
#include "grid/core/Filter.h"
#include "grid/core/GridAppearance.h"
#include "platform/Graphics.h"
#include "platform/QtConvert.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

namespace {

// The system's edge width around a list box.
constexpr int32_t FilterListEdge = 2;

String FilterDropShownText(const String& Entry)
{
  const auto Tab = Entry.indexOf(QChar(u'\t'));
  return Tab < 0 ? Entry : Entry.left(Tab);
}

// Applied to both sides of a comparison in FilterEntryChecked, so that texts with spaces are
// compared in the same quoted form.
String FilterListQuotedWhenSpaced(const String& S)
{
  return S.contains(QChar(u' ')) ? QStringLiteral("\"%1\"").arg(S) : S;
}

} // namespace

// Made at the first call and kept hidden until ShowFilterDropDownInt has filled and placed it.
// DropCheckList works the same way.
TDropList* TZurEvoderOzod::DropList()
{
  if (!FDropList) {
    FDropList = new TDropList(this, this);
    FDropList->SetVisible(false);
  }
  return FDropList;
}

TDropCheckList* TZurEvoderOzod::DropCheckList()
{
  if (!FDropCheckList) {
    FDropCheckList = new TDropCheckList(this, this);
    FDropCheckList->SetVisible(false);
  }
  return FDropCheckList;
}

void TZurEvoderOzod::ShowFilterDropDown(int32_t ACol)
{
  // ACol is the column as displayed, while filters use the real index. FFilterColumn has to be set
  // before the list is filled, since FilterEntryChecked reads it, and FilterSelect and FilterCheck
  // later use it for the chosen column.
  FFilterColumn = RealColIndex(ACol);
  GetFilter(FFilterColumn, false, false);
  ShowFilterDropDownInt(ACol, FilterDropDownRow());
}

// Reads back the names that FilterCheck joined with bars. With the friendly name a|New York, the
// entry New York matches the second part and is ticked. Conditions of other columns are skipped.
bool TZurEvoderOzod::FilterEntryChecked(const String& Shown) const
{
  const String Text = FilterListQuotedWhenSpaced(Shown);
  for (int32_t I = 0; I < FFilter->Count(); ++I) {
    const TFilterData* F = FFilter->Items(I);
    if (F->Column() != FFilterColumn)
      continue;
    for (String Part : F->FriendlyName().split(QChar(u'|'))) {
      Part = FilterListQuotedWhenSpaced(Part);
      const String& TC = FFilterDropDown->TextChecked();
      const String& TU = FFilterDropDown->TextUnChecked();
      // The check box texts stand for the grid's true and false texts.
      if (!TC.isEmpty() && Part == TC)
        Part = FCheckTrue;
      else if (!TU.isEmpty() && Part == TU)
        Part = FCheckFalse;
      if (Part == Text)
        return true;
    }
  }
  return false;
}

// Expects FFilterList to be filled already. The box is filled and measured first, then the show
// handler may refuse, and only after that is the box given its parent, place and focus.
void TZurEvoderOzod::ShowFilterDropDownInt(int32_t ACol, int32_t ARow)
{
  const TRect Anchor = CellRect(ACol, ARow);
  const bool Check = FilterDropDownCheck();
  TCustomListBox* List = Check ? static_cast<TCustomListBox*>(DropCheckList()) : DropList();
  List->SetColor(FFilterDropDown->Color());
  List->Font()->Assign(FFilterDropDown->Font());
  List->Clear();
  const QFontMetrics Metrics(ToQFont(*FFilterDropDown->Font()));

  int32_t Widest = 0;
  for (int32_t I = 0; I < FFilterList->Count(); ++I) {
    // Only the name is shown. Items are added in the order of FFilterList, because the index of a
    // chosen item is later used to find its value there.
    const String Shown = FilterDropShownText(FFilterList->Strings(I));
    const int32_t Index = List->Items()->Add(Shown);
    if (Check) {
      if (FilterEntryChecked(Shown))
        FDropCheckList->SetChecked(Index, true);
      Widest = std::max(Widest, static_cast<int32_t>(Metrics.horizontalAdvance(Shown)) + 24);
    } else {
      if (I == 0)
        List->SetItemIndex(0);
      Widest = std::max(Widest, static_cast<int32_t>(Metrics.horizontalAdvance(Shown)) + 8);
    }
  }

  int32_t W = FFilterDropDown->Width(), H = FFilterDropDown->Height();
  if (FFilterDropDown->AutoSize()) {
    const int32_t ScrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The list may be as high as the grid less its first row, and less the horizontal scroll bar
    // when not all columns fit.
    int32_t Available = Height() - RowHeights(0);
    if (VisibleColCount() + FixedCols() < ColCount())
      Available -= ScrollBar;
    // With 10 items of 16 pixels, Needed is 164. If only 120 are available, the list is 120 high
    // and is widened by a vertical scroll bar, which would otherwise cover the longest text.
    const int32_t Needed = List->Items()->Count() * List->ItemHeight() + 2 * FilterListEdge;
    H = std::min(Available, Needed);
    W = Widest + 2 * FilterListEdge;
    if (Needed > Available)
      W += ScrollBar;
  }
  int32_t Left = Anchor.Right - 16;
  const int32_t Top = Anchor.Top + 16;
  // The column's own width overrides both the set width and the measured one.
  if (FFilterDropDown->ColumnWidth()) {
    W = Anchor.Right - Anchor.Left;
    Left = Anchor.Left;
  }

  bool Allow = true;
  DoFilterShow(ACol, Allow);
  if (!Allow)
    return;
  // A list that would stick out on the right is moved left until its right edge meets the cell's,
  // but not past 0. In a grid 400 wide with the cell ending at 390 and a list of 150, Left goes
  // from 374 to 240.
  if (Left + W > Width())
    Left = std::max(0, CellRect(ACol, 0).Right - W);
  List->SetParent(this);
  List->SetBounds(Left, Top, W, H);
  List->SetVisible(true);
  if (List->CanFocus())
    List->SetFocus();
}
