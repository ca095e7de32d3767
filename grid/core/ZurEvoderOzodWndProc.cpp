// The grid's own window messages (the deferred editor actions it posts to
// itself), the editors' notifications (text changes of the text editor,
// the combo editor's selection, drop-down and close-up), and the small
// handlers of the grid's window.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridMouse.h"
#include "grid/core/GridCellEditors.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/EditLink.h"
#include "grid/core/FooterPanel.h"
#include "grid/core/GridSettings.h"
#include "grid/edit/GridCombo.h"
#include "grid/edit/GridEditBtn.h"
#include "grid/edit/GridSpin.h"
#include "grid/edit/RurInplaceEdit.h"
#include "platform/Cursors.h"
#include "platform/Messages.h"
#include "platform/StdCtrls.h"
#include "rtl/StringList.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QScopeGuard>

#include <map>

namespace {

// A black arrow with a white rim, its tip at the hot spot, pointing Dx, Dy.
QCursor SelectArrowCursor(int Dx, int Dy)
{
  constexpr int Size = 32;
  QPixmap Pix(Size, Size);
  Pix.fill(Qt::transparent);
  QPainter P(&Pix);
  P.setRenderHint(QPainter::Antialiasing);
  // Drawn pointing down with the tip at (16, 28), then turned.
  const QPolygonF Down({{13, 4}, {19, 4}, {19, 18}, {24, 18}, {16, 28}, {8, 18}, {13, 18}});
  P.translate(Size / 2.0, Size / 2.0);
  const double Turn = Dx > 0 && Dy == 0 ? -90 : Dx > 0 ? -45 : 0;
  P.rotate(Turn);
  P.translate(-Size / 2.0, -Size / 2.0);
  P.setPen(QPen(Qt::white, 2));
  P.setBrush(Qt::black);
  P.drawPolygon(Down);
  P.end();
  const QPointF Tip = QTransform()
                          .translate(Size / 2.0, Size / 2.0)
                          .rotate(Turn)
                          .translate(-Size / 2.0, -Size / 2.0)
                          .map(QPointF(16, 28));
  return QCursor(Pix, qRound(Tip.x()), qRound(Tip.y()));
}

// A thin cross in a small square: the cell selector's pick.
QCursor CellSelectorCursor()
{
  constexpr int Size = 32;
  QPixmap Pix(Size, Size);
  Pix.fill(Qt::transparent);
  QPainter P(&Pix);
  for (const auto& [Colour, Width] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
    P.setPen(QPen(Colour, Width));
    P.drawLine(16, 4, 16, 28);
    P.drawLine(4, 16, 28, 16);
    P.drawRect(11, 11, 10, 10);
  }
  P.end();
  return QCursor(Pix, 16, 16);
}

} // namespace

QCursor GridResourceCursor(int32_t Id)
{
  static std::map<int32_t, QCursor> Made;
  const auto It = Made.find(Id);
  if (It != Made.end())
    return It->second;
  QCursor C(Qt::ArrowCursor);
  if (Id == 8010)
    C = SelectArrowCursor(1, 0);
  else if (Id == 8011)
    C = SelectArrowCursor(0, 1);
  else if (Id == 8012)
    C = SelectArrowCursor(1, 1);
  else if (Id == 8014)
    C = CellSelectorCursor();
  return Made.emplace(Id, C).first->second;
}

void TZurEvoderOzod::PostGridMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam)
{
  if (FGridWindow)
    PostMessage(FGridWindow->Handle(), Msg, WParam, LParam);
}

intptr_t TZurEvoderOzod::GridMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam)
{
  if (ComponentState() & csDestroying)
    return 0;
  const TGridUnitIds& Ids = RegisterGridUnit();
  const auto ACol = static_cast<int32_t>(WParam);
  const auto ARow = static_cast<int32_t>(LParam);
  if (Msg == WM_OFFICETHEMECHANGED) {
    if (FAutoThemeAdapt)
      ThemeAdapt();
  } else if (Msg == Ids.WM_GRIDEDITSHOW) {
    ShowInplaceEdit();
  } else if (Msg == Ids.WM_GRIDEDITDONE) {
    if (OnEditCellDone)
      OnEditCellDone(this, ACol, ARow);
    // Editing by double click only: the next edit needs a double click again.
    if (FMouseActions->EditOnDblClickOnly()) {
      HideEditor();
      EditMode = false;
      SetOptions(Options() & ~GridOptionBit(goEditing));
    }
    // The helper framed the edited cell; with no editor left it goes.
    if (!EditMode && FFocusHelper->Enabled())
      HideFocusHelper();
  } else if (Msg == Ids.WM_GRIDEDITINVALID) {
    // The refused text goes back into the editor on its cell, all selected,
    // for the user to mend; the cell keeps its old text meanwhile.
    FocusCell(ACol, ARow);
    SetGridCell(RemapCol(ACol), ARow, FInvalidCache);
    ShowInplaceEdit();
    ValidateCell(FInvalidCache);
    if (TRurInplaceEdit* E = GetInplaceEditor()) {
      E->SetText(FInvalidCache);
      E->SelectAll();
    }
    FInvalidSel = false;
  } else if (Msg == Ids.WM_FILTEREDITUPDATE) {
    if (OnFilterEditDone)
      OnFilterEditDone(this, FEditFilterColumn, FEditFilterCondition, FEditFilterType);
  }
  return 0;
}

void TZurEvoderOzod::InplaceEditChanged()
{
  // Every change the user types goes into the cell at once, so that what
  // the grid shows, sorts or saves meanwhile is what the editor holds. It
  // goes to the cell the editor was opened on.
  if (!FShowEditProcess || FEditStart || !EditMode || !IsTextEditorKind(EditControl))
    return;
  if (TRurInplaceEdit* E = GetInplaceEditor())
    SetEditText(E->FColE, E->FRowE, E->Text());
}

void TZurEvoderOzod::EditorTextChanged()
{
  // The spin and edit-button editors' typing reaches the cell as the text
  // editor's does; the other special editors write their value at the end.
  if (!FShowEditProcess || FEditStart || !EditMode)
    return;
  const TEditorType K = EditControl;
  TGridSpin* Spin = FCellEditors->MadeEditSpin();
  if (IsSpinEditorKind(K) && Spin)
    SetEditText(Col(), Row(), Spin->Text());
  else if (IsEditBtnEditorKind(K) && EditBtn())
    SetEditText(Col(), Row(), EditBtn()->Text());
}

void TZurEvoderOzod::ComboNotify(TCustomComboBox* Source, uint16_t Code)
{
  TGridCombo* const Combo = EditCombo();
  const int32_t RCol = RealColIndex(Col());
  bool Reported = false;
  auto Choice = [](TCustomComboBox* B, int32_t& Index) {
    Index = B->ItemIndex();
    return Index >= 0 ? B->Items()->Strings(Index) : B->Text();
  };
  auto ReportChange = [&](int32_t Index, const String& Text) {
    if (OnComboChange) {
      OnComboChange(this, RCol, Row(), Index, Text);
      Reported = true;
    }
  };
  auto ReportObject = [&](int32_t Index, const String& Text) {
    if (OnComboObjectChange)
      OnComboObjectChange(this, RCol, Row(), Index, Text, Index >= 0 ? Combo->Items()->Objects(Index) : nullptr);
  };
  auto Report = [&](int32_t Index, const String& Text) {
    ReportChange(Index, Text);
    ReportObject(Index, Text);
  };
  if (Source && Source == Combo) {
    int32_t Index = -1;
    if ((Code == 1 || Code == 5) && EditMode) {
      const String Text = Choice(Combo, Index);
      Report(Index, Text);
    } else if (Code == 8) {
      if (FMouseActions->DirectComboClose()) {
        const String Text = Choice(Combo, Index);
        Combo->SetText(Text);
        // The change only when the text is new; the object whatever.
        if (Text != FCellCache)
          ReportChange(Index, Text);
        ReportObject(Index, Text);
        EditControl = edComboEdit;
        EditMode = true;
        const bool DirectEdit = FMouseActions->DirectEdit();
        FMouseActions->SetDirectEdit(false);
        HideInplaceEdit();
        FMouseActions->SetDirectEdit(DirectEdit);
        if (CanFocus())
          SetFocus();
      }
      DoComboCloseUp(Row(), RCol);
    } else if (Code == 7) {
      DoComboDropDown(Row(), RCol);
    }
  }
  // A custom editor's combo box: its own selection, shown columns.
  if ((Code == 1 || Code == 5) && Source && Source != Combo && FEditLink && Source == FEditLink->GetEditControl() &&
      OnComboChange) {
    const int32_t Index = Source->ItemIndex();
    const String Text = Index >= 0 && Index < Source->Items()->Count() ? Source->Items()->Strings(Index) : String();
    OnComboChange(this, Col(), Row(), Index, Text);
    Reported = true;
  }
  if (Code == 5 && !Reported && OnComboChange)
    OnComboChange(this, Col(), Row(), -1, Combo ? Combo->Text() : String());
}

void TZurEvoderOzod::InvalidateGridRect(const TGridRect& R)
{
  const TRect A = CellRect(R.Left, R.Top), B = CellRect(R.Right, R.Bottom);
  InvalidateRect(TRect{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                       std::max(A.Bottom, B.Bottom)});
}

void TZurEvoderOzod::ResetFixedCellHighlight()
{
  FMouse->ForgetFixedBorders();
  FNoMouseLeave = false;
  if (FHoverFixedCells != hfNone && FHoverFixedX >= 0 && FHoverFixedY >= 0) {
    const int32_t X = FHoverFixedX, Y = FHoverFixedY;
    FHoverFixedX = FHoverFixedY = -1;
    RepaintCell(X, Y);
  }
}

void TZurEvoderOzod::EllipsClick(const String& Value, String& Result)
{
  Result = Value;
  if (OnEllipsClick) {
    String S = Value;
    OnEllipsClick(this, RealColIndex(Col()), Row(), S);
    Result = S;
  }
}

void TZurEvoderOzod::UnitChanged(TObject*, const String& NewUnit)
{
  if (OnUnitChanged)
    OnUnitChanged(this, Col(), Row(), NewUnit);
}

void TZurEvoderOzod::ShowPointerCursor(const QCursor* Shape)
{
  auto* Area = dynamic_cast<QAbstractScrollArea*>(WidgetOrNull());
  if (!Area)
    return;
  if (Shape)
    Area->viewport()->setCursor(*Shape);
  else
    Area->viewport()->unsetCursor();
}

void TZurEvoderOzod::WMSetCursor(int32_t X, int32_t Y)
{
  // The panning cursor stands until the panning ends.
  if (FMouse->Panning())
    return;
  const TGridState State = GridState();
  const bool Sizing = State == gsColSizing || State == gsRowSizing;
  const TMouseSelectMode Mode = FMouse->MouseSelectMode();
  if (Mode != msNormal && !Sizing) {
    const int32_t Id = Mode == msColumn ? 8011 : Mode == msRow ? 8010 : 8012;
    if (Mode != msURL) {
      const QCursor C = GridResourceCursor(Id);
      ShowPointerCursor(&C);
    }
  } else if (FCellSelectorMode) {
    const QCursor C = GridResourceCursor(8014);
    ShowPointerCursor(&C);
  } else {
    ShowPointerCursor(nullptr);
    int32_t ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    if (ACol >= 0 && ARow >= 0)
      DoSetCellCursor(ACol, ARow, X, Y);
  }
  // Where a fixed column's border meets a fixed row's, the row's split
  // is the one shown.
  if (FMouse->SizeFixedCol() || FMouse->SizingFixedCol()) {
    const QCursor C = CursorOf(crHSplit);
    ShowPointerCursor(&C);
  }
  if (FMouse->SizeFixedRow() || FMouse->SizingFixedRow()) {
    const QCursor C = CursorOf(crVSplit);
    ShowPointerCursor(&C);
  }
}

void TZurEvoderOzod::CursorChanged()
{
  TBaseGrid::CursorChanged();
  if (!Invokedchange) {
    FMouse->ForgetSelectMode();
    FMouse->KeepApplicationCursor(Cursor());
  }
  Invokedchange = false;
}

void TZurEvoderOzod::ColorChanged()
{
  TBaseGrid::ColorChanged();
  if (FFloatingFooter->Visible() && FFooterPanel)
    FFooterPanel->Invalidate();
}
