// The grid's hooks between its cells and the file, filter and keyboard
// machinery, and the spreadsheet switch.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/rurutil.h"
#include "grid/core/Filter.h"
#include "grid/core/GridSettings.h"
#include "platform/Menus.h"
#include "platform/Messages.h"

String TZurEvoderOzod::ExportCell(int32_t ACol, int32_t ARow) { return GetCellEx(ACol, ARow); }

String TZurEvoderOzod::CalcCell(int32_t ACol, int32_t ARow) { return GetCellEx(ACol, ARow); }

void TZurEvoderOzod::LoadCell(int32_t ACol, int32_t ARow, const String& Value)
{
  String V = Value;
  if (OnLoadCell)
    OnLoadCell(this, ACol, ARow, V);
  // Raw: a file being read announces no change per cell.
  SetGridCell(ACol, ARow, V);
}

String TZurEvoderOzod::SaveCell(int32_t ACol, int32_t ARow)
{
  String Text = FSaveVirtCells ? GetFormattedCell(ACol, ARow) : GetGridCell(ACol, ARow);
  if (!FSaveMergedCells && IsMergedNonBaseCell(ACol, ARow))
    Text.clear();
  if (Text.isEmpty()) {
    const TCellType Kind = GetCellType(ACol, ARow);
    bool Checked = false;
    bool IsCheck = false;
    if (Kind == ctCheckBox) {
      IsCheck = GetCheckBoxState(ACol, RealRowIndex(ARow), Checked);
    } else if (Kind == ctTriStateCheckBox) {
      TCheckBoxState State = cbUnchecked;
      IsCheck = GetCheckBoxState(ACol, ARow, State);
      Checked = State == cbChecked;
    }
    if (IsCheck)
      Text = Checked ? GetCheckTrue(ACol, ARow) : GetCheckFalse(ACol, ARow);
  }
  // Only mini-HTML (which needs a "<") and rich text (which starts with a
  // brace and a backslash) are changed below; the test spares the
  // classification of every other cell a file writer saves. SaveWithHTML
  // alone decides whether markup reaches the file, whatever EnableHTML
  // says about showing it.
  const bool Marked = Text.startsWith(u"{\\") || Text.contains(u'<');
  switch (Marked ? TextType(Text, true) : ttText) {
  case ttHTML:
    if (!FSaveWithHTML)
      Text = HTMLStrip(Text);
    break;
  case ttRTF:
    if (FSaveWithRTF) {
      Text.remove(u'\r');
      Text.remove(u'\n');
    } else {
      Text = PlainRichText(Text);
    }
    break;
  default:
    break;
  }
  if (OnSaveCell)
    OnSaveCell(this, ACol, ARow, Text);
  return Text;
}

// ---------------------------------------------------------------- rows by key

void TZurEvoderOzod::DoInsertRow(int32_t ARow)
{
  if (!HasNodes())
    InsertRows(ARow, 1);
  else if (GetParentRow(DisplRowIndex(ARow)) == -1)
    InsertNormalRow(ARow);
  else
    InsertChildRow(ARow);
}

void TZurEvoderOzod::DoDeleteRow(int32_t ARow)
{
  if (HasNodes()) {
    if (GetParentRow(ARow) == -1)
      RemoveNormalRow(ARow);
    else
      RemoveChildRow(ARow);
  } else if (RowCount() - FixedRows() - FFixedFooters == 1 && !FFixedRowAlways) {
    // The last normal row stays, emptied: removing it would leave the
    // fixed rows as the grid's only rows.
    ClearRows(ARow, 1);
  } else {
    RemoveRowsInternal(ARow, 1);
  }
  if (OnAutoDeleteRow)
    OnAutoDeleteRow(this, ARow);
}

// ---------------------------------------------------------------- events

void TZurEvoderOzod::DoIntelliZoom()
{
  if (OnIntelliZoom)
    OnIntelliZoom(this);
}

void TZurEvoderOzod::DoFilterShow(int32_t ACol, bool& Allow)
{
  if (OnFilterShow)
    OnFilterShow(this, ACol, Allow);
}

void TZurEvoderOzod::DoFilterClose(int32_t ACol)
{
  if (OnFilterClose)
    OnFilterClose(this, ACol);
}

void TZurEvoderOzod::DoBeforeFilter()
{
  if (OnBeforeFilter)
    OnBeforeFilter(this);
}

void TZurEvoderOzod::DoFilterDone()
{
  if (OnFilterDone)
    OnFilterDone(this);
}

void TZurEvoderOzod::DoHoverButtonsShow(int32_t X, int32_t Y, bool& Allow)
{
  if (OnHoverButtonsShow)
    OnHoverButtonsShow(this, X, Y, Allow);
}

// ---------------------------------------------------------------- the filter row

void TZurEvoderOzod::DoFilterEditDone(int32_t ACol, uint8_t FilterType)
{
  SetFilterActive(false);
  const int32_t FilterRow = FFilterEdit->Row();
  if (FilterType == ftClear) {
    SetCellEx(ACol, FilterRow, String());
    FilterType = ftContains;
  }
  const bool HadFilter = FFilter->HasFilter(ACol);
  TFilterData* F = FFilter->GetColFilter(ACol);
  if (!HadFilter)
    F->SetFilterType(ftContains);
  const String Text = GetCellEx(ACol, FilterRow);
  F->SetCaseSensitive(FFilterEdit->CaseSensitive());
  F->SetColumn(static_cast<int16_t>(ACol));
  if (FilterType != ftNone)
    F->SetFilterType(static_cast<TFilterType>(FilterType));
  F->BuildCondition(Text);
  F->SetEnabled(!Text.isEmpty());

  FDoAutoEditFilter = true;
  FilterEditUpdate(ACol, Text, F->FilterType());
  if (FDoAutoEditFilter) {
    DoBeforeFilter();
    SetFilterActive(true);
    InvalidateRow(0);
    DoFilterDone();
  } else {
    FEditFilterCondition = F->Condition();
    FEditFilterType = F->FilterType();
    FEditFilterColumn = ACol;
    PostGridMessage(RegisterGridUnit().WM_FILTEREDITUPDATE, 0, 0);
  }
}

void TZurEvoderOzod::DoFilterType(TObject* Sender)
{
  auto* Item = dynamic_cast<TMenuItem*>(Sender);
  if (!Item)
    return;
  // The popup names the column, the item the filter type.
  TComponent* Menu = Item->Owner();
  const auto Column = static_cast<int32_t>(Menu ? Menu->Tag() : -1);
  DoFilterEditDone(Column, static_cast<uint8_t>(Item->Tag()));
}

// ---------------------------------------------------------------- switches

void TZurEvoderOzod::SetSpreadSheet(bool Value)
{
  // Whatever the value: a spreadsheet look has no "off" state to go back to.
  FSpreadSheet = Value;
  SetSelectionRectangle(true);
  SetSelectionResizer(true);
  FNavigation->SetAllowSmartClipboard(true);
  SetOptions(Options() | GridOptionBit(goRangeSelect) | GridOptionBit(goEditing));
  FMouseActions->SetRangeSelectAndEdit(true);
}

void TZurEvoderOzod::HideFixedInplaceEdit()
{
  if (CanFocus())
    SetFocus();
}
