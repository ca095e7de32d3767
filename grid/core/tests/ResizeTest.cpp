// The layout following the control: stretched and scaled columns, and the
// upkeep after a scroll (editors, cell controls, a synchronised grid, the
// cursor row).
#include "grid/core/ZurEvoderOzod.h"
#include "platform/Graphics.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/ColumnSize.h"
#include "grid/core/GridSettings.h"
#include "grid/core/tests/GuiInput.h"
#include "platform/Graphics.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "platform/TypInfo.h"
#include "platform/tests/QtTestApp.h"
#include "grid/core/tests/GridTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<int32_t> ColumnWidths(const TZurEvoderOzod& G)
{
  std::vector<int32_t> W;
  for (int32_t C = 0; C < G.ColCount(); ++C)
    W.push_back(G.ColWidths(C));
  return W;
}

struct TFormGrid {
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
  TFormGrid(int32_t Cols, int32_t Rows)
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(20, 20, 700, 400);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBorderStyle(bsNone);
    G->SetBounds(0, 0, 300, 200);
    G->SetColCount(Cols);
    G->SetRowCount(Rows);
    G->SetDefaultRowHeight(20);
  }
  void Show()
  {
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
  }
  // An edit placed on each cell given (column, row), the form shown.
  std::vector<TEdit*> ShowWithEdits(const std::vector<TPoint>& Cells)
  {
    std::vector<TEdit*> Edits;
    for (size_t I = 0; I < Cells.size(); ++I)
      Edits.push_back(new TEdit(Form.get()));
    Show();
    for (size_t I = 0; I < Cells.size(); ++I)
      G->SetCellControls(Cells[I].X, Cells[I].Y, Edits[I]);
    G->CellControlsUpdate(true);
    return Edits;
  }
};

} // namespace

TEST(Resize, StretchingTheLastOrAChosenColumn)
{
  struct Case {
    const char* Name;
    int32_t StretchColumn;
    int32_t ColWidth;
    std::vector<int32_t> Expected; // after widening to 400
    bool Told;                     // the grid's OnResize fired
  };
  for (const Case& C : {Case{"last", -1, 50, {50, 50, 50, 250}, true}, Case{"second", 1, 50, {50, 250, 50, 50}, true},
                        Case{"others wider", -1, 150, {150, 150, 150, 150}, false}}) {
    SCOPED_TRACE(C.Name);
    TFormGrid F(4, 5);
    F.G->SetScrollBars(ssNone);
    F.G->SetDefaultColWidth(C.ColWidth);
    F.G->ColumnSize()->SetStretchColumn(C.StretchColumn);
    F.G->ColumnSize()->SetStretch(true);
    F.Show();
    int32_t Told = 0, Resized = 0;
    F.G->OnResize = [&](TObject*) { ++Told; };
    F.G->TControl::OnResize = [&](TObject*) { ++Resized; };
    F.G->SetBounds(0, 0, 400, 200);
    EXPECT_EQ(ColumnWidths(*F.G), C.Expected);
    EXPECT_EQ(Told > 0, C.Told);
    // The control's own resize event is not the grid's: it fires on every
    // resize.
    EXPECT_GT(Resized, 0);
  }
}

// Without column stretching, or with a horizontal bar kept, every resize
// is the grid's own and fires its OnResize; with stretching only a resize
// that stretched a column does (above).
TEST(Resize, TheGridsOnResizeFiresOnEveryResizeWhenNothingStretches)
{
  struct Case {
    const char* Name;
    bool Stretch;
    TScrollBarAlways Always;
    bool Told;
  };
  for (const Case& C : {Case{"no stretching", false, saNone, true}, Case{"stretching, bar kept", true, saHorz, true},
                        Case{"stretching, others wider", true, saNone, false}}) {
    SCOPED_TRACE(C.Name);
    TFormGrid F(4, 5);
    F.G->SetScrollBars(ssNone);
    F.G->SetDefaultColWidth(150);
    F.G->SetScrollBarAlways(C.Always);
    F.G->ColumnSize()->SetStretch(C.Stretch);
    F.Show();
    int32_t Told = 0;
    F.G->OnResize = [&](TObject*) { ++Told; };
    F.G->SetBounds(0, 0, 400, 200);
    EXPECT_EQ(Told, C.Told ? 1 : 0);
  }
}

TEST(Resize, ScalingTheColumnsWithTheWidth)
{
  struct Case {
    const char* Name;
    bool NormalOnly;
    int32_t NewWidth;
    std::vector<int32_t> Expected;
  };
  // From 50, 60, 70, 80 at 300 pixels; at 405 (x 1.35) the halves lost by
  // 67.5 and 94.5 end up in the last column.
  for (const Case& C :
       {Case{"half as wide again", false, 450, {75, 90, 105, 120}},
        Case{"remainder in the last", false, 405, {67, 81, 94, 109}},
        Case{"normal cells only", true, 405, {50, 81, 94, 108}}, Case{"narrower", false, 150, {25, 30, 35, 40}}}) {
    SCOPED_TRACE(C.Name);
    TFormGrid F(4, 5);
    F.G->SetScrollBars(ssNone);
    for (int32_t Col = 0; Col < 4; ++Col)
      F.G->SetColWidths(Col, 50 + 10 * Col);
    F.G->ColumnSize()->SetSynchWithGrid(true);
    F.G->ColumnSize()->SetSynchNormalCellsOnly(C.NormalOnly);
    F.Show();
    F.G->InitOrigColSizes();
    F.G->SetBounds(0, 0, C.NewWidth, 200);
    EXPECT_EQ(ColumnWidths(*F.G), C.Expected);
  }
}

TEST(Resize, EditorsKeptOrClosedByKindOnScroll)
{
  struct Case {
    TEditorType Kind;
    bool Kept;
  };
  for (const Case& C : {Case{edNormal, true}, Case{edUpperCase, true}, Case{edValidChars, true}, Case{edNumeric, false},
                        Case{edSpinEdit, false}, Case{edComboList, false}}) {
    SCOPED_TRACE(static_cast<int>(C.Kind));
    TFormGrid F(4, 40);
    F.G->SetOptions(F.G->Options() | GridOptionBit(goEditing));
    F.G->OnGetEditorType = [&](TObject*, int32_t, int32_t, TEditorType& E) { E = C.Kind; };
    F.Show();
    F.G->SetFocus();
    F.G->FocusCell(1, 2);
    PumpInput();
    KeyToFocus(Qt::Key_F2);
    const auto Editing = [&] {
      TWinControl* E = F.G->GetCellEditorControl();
      return F.G->EditorMode() || (E && E->Visible());
    };
    ASSERT_TRUE(Editing());
    F.G->SetTopRow(2);
    EXPECT_EQ(Editing(), C.Kept);
  }
}

TEST(Resize, CellControlsAfterScrolling)
{
  TFormGrid F(4, 40);
  F.G->SetScrollBars(ssNone);
  const std::vector<TEdit*> Edits = F.ShowWithEdits({{1, 0}, {1, 3}});
  TEdit *InFixed = Edits[0], *InNormal = Edits[1];
  EXPECT_TRUE(InNormal->Visible());
  const TRect Fixed = F.G->CellRect(1, 0);
  struct Step {
    int32_t TopRow;
    bool NormalShown;
  };
  for (const Step& S : {Step{10, false}, Step{3, true}, Step{20, false}, Step{1, true}}) {
    SCOPED_TRACE(S.TopRow);
    F.G->SetTopRow(S.TopRow);
    EXPECT_TRUE(InFixed->Visible());
    EXPECT_EQ(InFixed->Left(), Fixed.Left);
    EXPECT_EQ(InFixed->Top(), Fixed.Top);
    EXPECT_EQ(InFixed->Width(), Fixed.Width() - 1);
    EXPECT_EQ(InNormal->Visible(), S.NormalShown);
    if (S.NormalShown) {
      const TRect R = F.G->CellRect(1, 3);
      EXPECT_EQ(InNormal->Top(), R.Top);
      EXPECT_EQ(InNormal->Height(), R.Height() - 1);
    }
  }
}

// Controls placed on cells stay over their cells when columns and rows
// move; a moved row keeps its modified mark.
TEST(Resize, CellControlsAndMarksFollowMovedColumnsAndRows)
{
  TFormGrid F(5, 10);
  F.G->SetScrollBars(ssNone);
  F.G->ShowModified()->SetEnabled(true);
  const std::vector<TEdit*> Edits = F.ShowWithEdits({{1, 2}, {3, 4}});
  TEdit *InOne = Edits[0], *InThree = Edits[1];
  F.G->MoveColumn(3, 1);
  EXPECT_EQ(InOne->Left(), F.G->CellRect(2, 2).Left);
  EXPECT_EQ(InThree->Left(), F.G->CellRect(1, 4).Left);
  EXPECT_EQ(InThree->Top(), F.G->CellRect(1, 4).Top);

  F.G->SetRowModified(6, true);
  F.G->MoveRow(4, 7);
  EXPECT_EQ(InThree->Top(), F.G->CellRect(1, 7).Top);
  EXPECT_EQ(InOne->Top(), F.G->CellRect(2, 2).Top);
  F.G->MoveRow(5, 2);
  EXPECT_EQ(InOne->Top(), F.G->CellRect(2, 3).Top);
  EXPECT_TRUE(F.G->RowModified(2)) << "row 6 went up to row 5, then to row 2";
  EXPECT_FALSE(F.G->RowModified(5));
}

// Swapped columns and rows take the controls placed on their cells along.
TEST(Resize, CellControlsFollowSwappedColumnsAndRows)
{
  TFormGrid F(5, 10);
  F.G->SetScrollBars(ssNone);
  const std::vector<TEdit*> Edits = F.ShowWithEdits({{1, 2}, {3, 4}});
  TEdit *InOne = Edits[0], *InThree = Edits[1];
  const auto At = [&F](TControl* C, int32_t ACol, int32_t ARow) {
    const TRect R = F.G->CellRect(ACol, ARow);
    return C->Left() == R.Left && C->Top() == R.Top && F.G->CellControls(ACol, ARow) == C;
  };
  F.G->SwapColumns(1, 3);
  EXPECT_TRUE(At(InOne, 3, 2));
  EXPECT_TRUE(At(InThree, 1, 4));
  F.G->SwapRows(2, 4);
  EXPECT_TRUE(At(InOne, 3, 4));
  EXPECT_TRUE(At(InThree, 1, 2));
}

// Rows removed near the end draw the view back to two rows above the last
// full page (the top row RowCount + FixedRows - VisibleRowCount - 2).
TEST(Resize, RemovingRowsNearTheEndDrawsTheViewBack)
{
  TFormGrid F(4, 30);
  F.Show();
  F.G->SetTopRow(20);
  ASSERT_EQ(F.G->TopRow(), 20);
  F.G->RemoveRows(25, 5);
  ASSERT_GT(F.G->RowCount() - F.G->VisibleRowCount() - 1, 0);
  EXPECT_EQ(F.G->TopRow(), F.G->RowCount() + F.G->FixedRows() - F.G->VisibleRowCount() - 2);
}

// Rows inserted or removed above them take the cell controls, modified and
// enabled marks along; rows below them leave them where they are.
TEST(Resize, CellControlsAndMarksFollowInsertedAndRemovedRows)
{
  TFormGrid F(5, 10);
  F.G->SetScrollBars(ssNone);
  F.G->ShowModified()->SetEnabled(true);
  auto* Edit = new TEdit(F.Form.get());
  F.Show();
  F.G->SetCellControls(1, 4, Edit);
  F.G->CellControlsUpdate(true);
  F.G->SetRowModified(5, true);
  F.G->SetRowEnabled(6, false);

  F.G->InsertRows(2, 2);
  EXPECT_EQ(Edit->Top(), F.G->CellRect(1, 6).Top);
  EXPECT_TRUE(F.G->RowModified(7));
  EXPECT_FALSE(F.G->RowModified(5));
  EXPECT_FALSE(F.G->RowEnabled(8));
  EXPECT_TRUE(F.G->RowEnabled(6));

  F.G->RemoveRows(1, 3);
  EXPECT_EQ(Edit->Top(), F.G->CellRect(1, 3).Top);
  EXPECT_TRUE(F.G->RowModified(4));
  EXPECT_FALSE(F.G->RowModified(7));
  EXPECT_FALSE(F.G->RowEnabled(5));

  F.G->RemoveRows(8, 1); // below everything: nothing moves
  EXPECT_EQ(Edit->Top(), F.G->CellRect(1, 3).Top);
  EXPECT_TRUE(F.G->RowModified(4));
}

TEST(Resize, SynchronisedGridAndCursorRowFollowTheScroll)
{
  TFormGrid F(10, 60);
  auto* Other = new TZurEvoderOzod(F.Form.get());
  Other->SetParent(F.Form.get());
  Other->SetBounds(320, 0, 300, 200);
  Other->SetColCount(10);
  Other->SetRowCount(60);
  F.Show();
  F.G->SyncGrid()->SetGrid(Other);
  F.G->SyncGrid()->SetScrollVertical(true);
  F.G->SetTopRow(12);
  EXPECT_EQ(Other->TopRow(), 12);
  F.G->SetLeftCol(3);
  EXPECT_EQ(Other->LeftCol(), 1);
  F.G->SyncGrid()->SetScrollHorizontal(true);
  F.G->SetLeftCol(4);
  EXPECT_EQ(Other->LeftCol(), 4);

  // The cursor row stays in the view.
  F.G->Navigation()->SetMoveRowOnScroll(true);
  // Left above the view: the top row.
  F.G->SetRow(13);
  F.G->SetTopRow(20);
  EXPECT_EQ(F.G->Row(), 20);
  // Inside the view: the bottom row of the view, or the first row at the top.
  const int32_t Visible = F.G->VisibleRowCount();
  ASSERT_GT(Visible, 3);
  F.G->SetRow(22);
  F.G->SetTopRow(21);
  EXPECT_EQ(F.G->Row(), 21 + Visible - 1);
  F.G->SetTopRow(1);
  EXPECT_EQ(F.G->Row(), 1);
}

TEST(Resize, StyleServicesResetTheGridColours)
{
  EnsureQtApplication();
  TZurEvoderOzod G(nullptr);
  G.SetColor(0x00123456);
  G.SetGridLineColor(clRed);
  G.SetGridFixedLineColor(clBlue);
  G.SetOptions(G.Options() & ~(GridOptionBit(goFixedVertLine) | GridOptionBit(goFixedHorzLine)));
  G.Font()->SetColor(clRed);
  G.SetUseStyleServices(true);
  EXPECT_EQ(G.Color(), clWindow);
  EXPECT_EQ(G.GridLineColor(), 0x00C0C0C0);
  EXPECT_EQ(G.GridFixedLineColor(), 0x00808080);
  EXPECT_TRUE(G.Options() & GridOptionBit(goFixedVertLine));
  EXPECT_TRUE(G.Options() & GridOptionBit(goFixedHorzLine));
  EXPECT_EQ(G.Font()->Color(), clBlack);
}

// Switched on, the style services give every cell the grid's colours, the
// cells of hidden rows too; switched off, cells keep their own.
TEST(Resize, StyleServicesRecolourTheCellsTheirOwnColoursToo)
{
  EnsureQtApplication();
  TZurEvoderOzod G(nullptr);
  G.SetColCount(4);
  G.SetRowCount(6);
  G.SetColors(1, 1, clRed);
  G.SetFontColors(2, 2, clBlue);
  G.SetColors(3, 4, clYellow);
  G.HideRow(4);
  G.SetParentFont(false);
  G.SetUseStyleServices(true);
  EXPECT_EQ(G.Colors(1, 1), clWindow);
  EXPECT_EQ(G.FontColors(1, 1), clBlack);
  EXPECT_EQ(G.Colors(2, 2), clWindow);
  EXPECT_EQ(G.FontColors(2, 2), clBlack);
  G.UnHideRow(4);
  EXPECT_EQ(G.Colors(3, 4), clWindow);

  G.SetColors(1, 1, clRed);
  G.SetUseStyleServices(false);
  EXPECT_EQ(G.Colors(1, 1), clRed);
}

// The cells belong to the client area: a grid whose StyleElements leave the
// client out keeps its cells' own colours when the style services are
// switched on, while its own colours are reset all the same.
TEST(Resize, StyleServicesRecolourTheCellsOnlyWithTheClientElement)
{
  EnsureQtApplication();
  struct TCase {
    const char* Elements; // as a form states it
    bool Recoloured;
  };
  const TCase Cases[] = {
      {"[seFont,seClient,seBorder]", true},
      {"[seClient]", true},
      {"[seFont,seBorder]", false},
      {"[]", false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Elements);
    TZurEvoderOzod G(nullptr);
    G.SetColCount(3);
    G.SetRowCount(3);
    G.SetColors(1, 1, clRed);
    G.SetColor(0x00123456);
    const TPropInfo* P = GetPropInfo(&G, QStringLiteral("StyleElements"));
    ASSERT_NE(P, nullptr);
    SetSetProp(&G, P, QString::fromLatin1(C.Elements));
    G.SetUseStyleServices(true);
    EXPECT_EQ(G.Color(), clWindow);
    EXPECT_EQ(G.Colors(1, 1), C.Recoloured ? clWindow : clRed);
  }
  TZurEvoderOzod Fresh(nullptr);
  EXPECT_EQ(S(GetSetProp(&Fresh, GetPropInfo(&Fresh, QStringLiteral("StyleElements")))), "[seFont,seClient,seBorder]");
}
