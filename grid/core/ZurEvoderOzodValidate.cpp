// Validating an edited value before it goes into its cell: the old value it
// is compared with, the cell checker, OnCellValidate, the modified marks, the
// change notifications, and what a refused entry does (the editor back on
// the cell with the old text, the balloon).
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridCellEditors.h"

#include "grid/base/RurGridUndoRedo.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/base/ZurEvoderOzodCheck.h"
#include "grid/base/rurutil.h"
#include "grid/core/GridChangeNotifier.h"
#include "grid/core/GridSettings.h"
#include "grid/edit/RurInplaceEdit.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

// The text a cell checker leaves.
String Checked(TZurEvoderOzodCheck* Checker, bool Correct, int32_t C, int32_t R, const String& Value)
{
  String Out = Value;
  if (Correct)
    Checker->Correct(C, R, Out, Value);
  else
    Checker->MarkError(C, R, Out, Value);
  return Out;
}

} // namespace

void TZurEvoderOzod::InitValidate(int32_t ACol, int32_t ARow)
{
  FOldCol = ACol;
  FOldRow = ARow;
  const int32_t RCol = RemapCol(ACol);
  FOldCellText = GetEditCell(RCol, ARow);
  FOldCellTextWide = DecodeWideStr(GetEditCell(RCol, ARow));
  FOldModifiedValue = FGridModified;
}

bool TZurEvoderOzod::StartValidation(TEditStart& Start)
{
  if (!FEditing || FValidating)
    return false;
  FEditing = false;
  FValidating = true;
  Start = TEditStart{FOldCol, RemapCol(FOldCol), FOldRow, FOldModifiedValue};
  return true;
}

void TZurEvoderOzod::ReopenRefusedEdit(const TEditStart& Start, const String& CellText, bool HandlerChanged)
{
  // Editors that lose the focus while the editor goes and the cursor moves
  // back see FValidating and leave the edit alone.
  HideEditor();
  SetCellEx(Start.RealCol, Start.Row, CellText);
  MoveColRow(Start.Col, Start.Row, true, true);
  FValidating = false;
  FEditing = true;
  ShowInplaceEdit();
  if (!HandlerChanged && Col() != Start.Col)
    InvalidateEditor();
  FGridModified = Start.Modified;
}

bool TZurEvoderOzod::ValidateCell(const String& NewValue)
{
  // What the edit began with: hiding and showing the editor below moves
  // the focus, whose handling captures the cell afresh.
  TEditStart Start;
  if (!StartValidation(Start))
    return true;
  bool Valid = true;
  const int32_t C = Start.RealCol, R = Start.Row;
  const String Old = FOldCellText;
  FNewCellText = NewValue;
  {
    const auto Final = qScopeGuard([this] {
      InitValidate(Col(), Row());
      FValidating = false;
    });
    if (NewValue != Old || FAlwaysValidate) {
      const bool Changed = NewValue != Old;
      String Value = NewValue;
      {
        // Handlers that move the cursor do not advance it meanwhile.
        const bool AdvanceOnEnter = FNavigation->AdvanceOnEnter();
        FNavigation->SetAdvanceOnEnter(false);
        const auto RestoreAdvance = qScopeGuard([&] { FNavigation->SetAdvanceOnEnter(AdvanceOnEnter); });
        if (FCellChecker && FCellChecker->AutoCorrect())
          Value = Checked(FCellChecker, true, C, R, Value);
        if (OnCellValidate)
          OnCellValidate(this, C, R, Value, Valid);
        if (FCellChecker && FCellChecker->AutoMarkError())
          Value = Checked(FCellChecker, false, C, R, Value);
        if (Value != Old)
          FGridModified = true;
        if (TBaseGrid::FixedCols() > 0 && Value != Old) {
          SetRowModified(RealRowIndex(Row()), true);
          if (FShowModified->Enabled())
            RepaintCell(0, Row());
        }
        if (Valid)
          UpdateCell(C, R);
        if (FCellChecker && FCellChecker->AutoMarkError())
          Value = Checked(FCellChecker, false, C, R, Value);
        // The undo step is there before anyone hears of the change.
        if (Valid && UndoRedo())
          UndoRedo()->RegisterChange(C, R, Old, Value);
        if (Valid && Changed)
          CellsChanged(TRect{C, R, C, R});
      }
      FNewCellText = Value;
      if (Valid) {
        SetCellEx(C, R, Value);
        if (IsMergedNonBaseCell(C, R))
          SetGridCell(C, R, Value);
      } else {
        FLastValidation = false;
        FValidateDblClick = FMouseActions->EditOnDblClickOnly();
        FMouseActions->SetEditOnDblClickOnly(false);
        const bool HandlerChanged = Value != NewValue;
        ReopenRefusedEdit(Start, HandlerChanged ? Value : Old, HandlerChanged);
        if (!FInvalidEntryTitle.isEmpty() || !FInvalidEntryText.isEmpty())
          ShowInvalidEntryBalloon(!FSpecialEditor && EditMode ? GetInplaceEditor() : FCellEditors->EditCtrl());
      }
      FOldCellText = GetGridCell(C, R);
    } else {
      FMouseActions->SetEditOnDblClickOnly(FValidateDblClick);
    }
  }
  if (Valid)
    HideFocusHelper();
  return Valid;
}

bool TZurEvoderOzod::ValidateCellWide(const String& NewValue)
{
  TEditStart Start;
  if (!StartValidation(Start))
    return true;
  bool Valid = true;
  const int32_t C = Start.RealCol, R = Start.Row;
  const String Old = FOldCellTextWide;
  const auto Final = qScopeGuard([this] {
    InitValidate(Col(), Row());
    FValidating = false;
  });
  if (NewValue == Old && !FAlwaysValidate)
    return true;
  String Value = NewValue;
  UpdateCell(C, R);
  if (OnCellValidateWide)
    OnCellValidateWide(this, C, R, Value, Valid);
  // Unlike ValidateCell, the wide twin compares the text typed (not the
  // handler's), and marks row FOldRow itself, and only where the marks are
  // shown.
  if (NewValue != Old) {
    FGridModified = true;
    if (FShowModified->Enabled() && TBaseGrid::FixedCols() > 0) {
      SetRowModified(FOldRow, true);
      RepaintCell(0, FOldRow);
    }
  }
  if (Valid) {
    SetCellEx(C, R, EncodeWideStr(Value));
    if (NewValue != Old)
      CellsChanged(TRect{C, R, C, R});
  } else {
    const bool HandlerChanged = Value != NewValue;
    ReopenRefusedEdit(Start, EncodeWideStr(HandlerChanged ? Value : Old), HandlerChanged);
  }
  FOldCellTextWide = DecodeWideStr(GetGridCell(C, R));
  return Valid;
}

// The floating footer's sums follow the cells.
void TZurEvoderOzod::UpdateCell(int32_t ACol, int32_t)
{
  if (FFloatingFooter->Visible())
    CalcFooter(ACol);
}

void TZurEvoderOzod::CellsLoaded() { CalcFooter(-1); }

void TZurEvoderOzod::RegisterNotifier(TGridChangeNotifier* Item)
{
  if (Item && std::find(FNotifierList.begin(), FNotifierList.end(), Item) == FNotifierList.end())
    FNotifierList.push_back(Item);
}

void TZurEvoderOzod::UnRegisterNotifier(TGridChangeNotifier* Item)
{
  FNotifierList.erase(std::remove(FNotifierList.begin(), FNotifierList.end(), Item), FNotifierList.end());
}

void TZurEvoderOzod::Click()
{
  TBaseGrid::Click();
  FEntered = false;
  InitValidate(Col(), Row());
}

// ---------------------------------------------------------------- modified rows

void TZurEvoderOzod::ClearModifiedRows()
{
  FModifiedRows->Clear();
  Invalidate();
}
