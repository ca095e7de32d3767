// Stretching columns, the sizing events, the combo item list, editability,
// and columns and rows sized to their content.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/core/CellNode.h"
#include "grid/core/ColumnSize.h"
#include "grid/core/ControlLook.h"
#include "grid/core/GridSettings.h"
#include "grid/edit/RurInplaceEdit.h"
#include "platform/Canvas.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include "platform/tests/FormText.h"
#include "grid/core/tests/GridTestSupport.h"

#include "platform/ScrollBox.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>
#include <QStringList>

#include <memory>
#include <vector>

namespace {

using V = std::vector<int32_t>;

// A grid whose client area is exactly its bounds.
std::unique_ptr<TZurEvoderOzod> Plain(int32_t Cols, int32_t Width)
{
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetBorderStyle(bsNone);
  G->SetScrollBars(ssNone);
  G->SetColCount(Cols);
  G->SetBounds(0, 0, Width, 200);
  return G;
}

V Heights(TZurEvoderOzod& G)
{
  V H;
  for (int32_t R = 0; R < G.RowCount(); ++R)
    H.push_back(G.RowHeights(R));
  return H;
}

// The height and width of text in a font, as the canvas measures it.
TPoint Measured(const QString& Name, int32_t Size, const QString& Text, TFontStyles Style = 0)
{
  TCanvas C;
  C.Font()->SetName(Name);
  C.Font()->SetSize(Size);
  C.Font()->SetStyle(Style);
  return C.TextExtent(Text);
}

} // namespace

// ---------------------------------------------------------------- stretching

TEST(Stretching, OneColumnFillsWhatTheOthersLeave)
{
  // The set-up screen's grid: 11 columns, the last one stretched.
  auto G = Plain(11, 500);
  G->ColumnSize()->SetStretch(true);
  G->ColumnSize()->SetStretchColumn(10);
  for (int32_t C = 0; C < 10; ++C)
    G->SetColWidths(C, 42);
  G->StretchColumn(10, -1);
  EXPECT_EQ(G->ColWidths(10), 80);

  G->SetColWidths(0, 142); // the others now need 520
  G->StretchColumn(10, -1);
  EXPECT_EQ(G->ColWidths(10), G->DefaultColWidth());

  try {
    G->StretchColumn(11, -1);
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message().toStdString(), "Stretch column index out of range");
  }
  G->SetColWidths(0, 42);
  G->StretchColumn(-1, -1); // the last column
  EXPECT_EQ(G->ColWidths(10), 80);

  G->ColumnSize()->SetStretch(false);
  G->SetColWidths(10, 5);
  G->StretchColumn(10, -1); // without Stretch nothing happens
  EXPECT_EQ(G->ColWidths(10), 5);
}

TEST(Stretching, AllColumnsShareTheWidth)
{
  for (const auto& [Width, Expected] : {std::pair{100, V{10, 30, 30, 30}}, std::pair{101, V{10, 31, 30, 30}}}) {
    SCOPED_TRACE(Width);
    auto G = Plain(4, Width);
    G->SetColWidths(0, 10);
    G->StretchColumns();
    EXPECT_EQ(Widths(*G), Expected);
    EXPECT_EQ(G->ColumnSize()->StretchColumn(), -1);
  }
}

TEST(Stretching, HidingColumnsOfAStretchedGridNeverFails)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  auto* G = new TZurEvoderOzod(&Form);
  G->SetParent(&Form);
  G->SetBorderStyle(bsNone);
  G->SetScrollBars(ssNone);
  G->SetBounds(0, 0, 500, 200);
  G->SetColCount(11);
  for (int32_t C = 0; C < 10; ++C)
    G->SetColWidths(C, 40);
  G->ColumnSize()->SetStretchColumn(10);
  G->ColumnSize()->SetStretch(true); // with a parent: stretches at once
  EXPECT_EQ(G->ColWidths(10), 100);
  // Column 10 is no longer shown: the change goes through, nothing stretches.
  EXPECT_NO_THROW(G->HideColumn(3));
  EXPECT_EQ(G->ColCount(), 10);
  EXPECT_NO_THROW(G->UnHideColumn(3));
  EXPECT_EQ(G->ColCount(), 11);
}

TEST(Stretching, TurningStretchAllOffStretchesTheLastColumn)
{
  auto G = Plain(4, 200);
  G->ColumnSize()->SetStretch(true);
  G->ColumnSize()->SetStretchAll(true);
  G->ColumnSize()->SetStretchColumn(1);
  G->SetColWidths(0, 10);
  G->SetColWidths(1, 20);
  G->SetColWidths(2, 30);
  G->ColumnSize()->SetStretchAll(false);
  EXPECT_EQ(Widths(*G), (V{10, 20, 30, 140}));
}

// A grid on a shown form.
class ShownSizing : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(40, 40, 520, 320);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 500, 300);
    G->SetColCount(4);
    G->SetRowCount(6);
    G->SetDefaultColWidth(64);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    Form->Show();
    QApplication::processEvents();
  }
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
};

TEST_F(ShownSizing, TheOpenEditorFollowsItsColumnsWidth)
{
  G->FocusCell(1, 1);
  G->ShowEditor();
  QApplication::processEvents();
  TInplaceEdit* E = G->InplaceEditor();
  ASSERT_NE(E, nullptr);
  ASSERT_TRUE(E->Visible());
  const int32_t Before = E->Width(), Left = E->Left();
  G->SetColWidths(1, 150);
  EXPECT_EQ(E->Width() - Before, 150 - 64);
  // A column to its left moves it.
  G->SetColWidths(0, 100);
  EXPECT_EQ(E->Left() - Left, 100 - 64);
}

// A cell being typed into is measured as typed, in whichever plain text
// editor the cell has: all of them are the inplace editor.
TEST_F(ShownSizing, TheTypedTextIsMeasuredInEveryPlainTextEditor)
{
  for (const TEditorType Kind : {edNormal, edNumeric, edFloat, edUpperCase}) {
    SCOPED_TRACE(static_cast<int>(Kind));
    G->HideInplaceEdit();
    G->OnGetEditorType = [Kind](TObject*, int32_t, int32_t, TEditorType& E) { E = Kind; };
    G->SetCells(1, 1, QStringLiteral("1"));
    G->FocusCell(1, 1);
    G->ShowInplaceEdit();
    QApplication::processEvents();
    TRurInplaceEdit* E = G->GetInplaceEditor();
    ASSERT_TRUE(E && E->Visible());
    E->SetText(QStringLiteral("12345678901234567890"));
    G->Canvas()->Font()->Assign(G->Font());
    EXPECT_EQ(G->GetCellTextSize(1, 1, false, false).X, G->Canvas()->TextWidth(QStringLiteral("12345678901234567890")));
  }
}

// The sizing zone: within 4 pixels of a column edge in the header rows and
// the row below them (with column sizing), within 3 of a row edge in the
// fixed columns and the column beside them (with row sizing).
TEST(SizingEvents, TheSizeZoneLiesAlongTheHeaderEdges)
{
  auto G = Plain(5, 400);
  G->SetRowCount(6);
  G->SetDefaultColWidth(64);
  G->SetDefaultRowHeight(20);
  G->SetOptions(G->Options() | GridOptionBit(goColSizing) | GridOptionBit(goRowSizing));
  struct Case {
    const char* Name;
    int32_t Col, Row;
    int32_t DX, DY; // from the cell's top left; negative from its right or bottom
    bool Zone;
  };
  const Case Cases[] = {
      {"header, right edge", 2, 0, -2, 10, true},
      {"header, left edge", 2, 0, 2, 10, true},
      {"header, middle", 2, 0, 30, 10, false},
      {"first row below the header, column edge", 2, 1, -2, 10, true},
      {"second row below the header, column edge", 2, 2, -2, 10, false},
      {"fixed column, bottom edge", 0, 3, 30, -2, true},
      {"first column beside it, bottom edge", 1, 3, 30, -2, true},
      {"second column beside it, bottom edge", 2, 3, 30, -2, false},
      {"a data cell's corner", 3, 4, -1, -1, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TRect R = G->CellRect(C.Col, C.Row);
    const int32_t X = C.DX < 0 ? R.Right + C.DX : R.Left + C.DX;
    const int32_t Y = C.DY < 0 ? R.Bottom + C.DY : R.Top + C.DY;
    EXPECT_EQ(G->InSizeZone(X, Y), C.Zone);
  }
  // Without the sizing options there is no zone.
  G->SetOptions(G->Options() & ~(GridOptionBit(goColSizing) | GridOptionBit(goRowSizing)));
  const TRect H = G->CellRect(2, 0);
  EXPECT_FALSE(G->InSizeZone(H.Right - 2, H.Top + 10));
  EXPECT_FALSE(G->InSizeZone(-5, -5));
}

// The mouse actions ask the grid whether it is being designed: there the
// three disjunct selections exclude each other; and they may switch its
// editing off.
TEST(Listeners, TheMouseActionsAskTheGrid)
{
  TZurEvoderOzod G(nullptr);
  TMouseActions* M = G.MouseActions();
  M->SetDisjunctRowSelect(true);
  M->SetDisjunctColSelect(true);
  EXPECT_TRUE(M->DisjunctRowSelect()) << "at run time they are independent";
  G.IncludeState(csDesigning);
  EXPECT_TRUE(M->IsDesigning());
  M->SetDisjunctCellSelect(true);
  EXPECT_FALSE(M->DisjunctRowSelect());
  EXPECT_FALSE(M->DisjunctColSelect());

  G.SetOptions(G.Options() | GridOptionBit(goEditing));
  G.OnMouseActionsDisableEdit(M);
  EXPECT_FALSE(G.Options() & GridOptionBit(goEditing));
}

TEST(Listeners, OneSelectionListenerIsKeptAlive)
{
  TZurEvoderOzod G(nullptr);
  auto First = std::make_shared<ITZurEvoderOzodSelect>();
  auto Second = std::make_shared<ITZurEvoderOzodSelect>();
  const std::weak_ptr<ITZurEvoderOzodSelect> Kept = First;
  G.RegisterSelListener(First);
  First.reset();
  EXPECT_FALSE(Kept.expired()); // the grid holds it
  G.RegisterSelListener(Second);
  EXPECT_TRUE(Kept.expired()); // replaced
  EXPECT_EQ(Second.use_count(), 2);
  G.UnRegisterSelListener(std::make_shared<ITZurEvoderOzodSelect>()); // whichever is named
  EXPECT_EQ(Second.use_count(), 1);
}

TEST(MergedColumns, ListedColumnsMergeTheirEqualNeighbours)
{
  TZurEvoderOzod G(nullptr);
  G.SetColCount(4);
  G.SetRowCount(7);
  const char* Texts[] = {"", "a", "a", "a", "b", "b", "c"};
  for (int32_t R = 0; R < 7; ++R) {
    G.SetCells(1, R, QString::fromLatin1(Texts[R]));
    G.SetCells(2, R, QString::fromLatin1(Texts[R]));
  }
  G.MergedColumns()->Add(1);
  struct Case {
    int32_t Row, BaseRow;
  };
  const Case Merged[] = {{1, 1}, {2, 1}, {3, 1}, {4, 4}, {5, 4}, {6, 6}};
  for (const Case& C : Merged) {
    SCOPED_TRACE(C.Row);
    EXPECT_EQ(G.BaseCell(1, C.Row).Y, C.BaseRow);
    EXPECT_EQ(G.BaseCell(2, C.Row).Y, C.Row); // not listed
  }
  G.MergedColumns()->Add(2);
  EXPECT_EQ(G.BaseCell(2, 3).Y, 1);
  G.MergedColumns()->Delete(0); // column 1 goes back to single cells
  for (const Case& C : Merged) {
    SCOPED_TRACE(C.Row);
    EXPECT_EQ(G.BaseCell(1, C.Row).Y, C.Row);
    EXPECT_EQ(G.BaseCell(2, C.Row).Y, C.BaseRow);
  }
}

TEST(FixedGradient, PublicColoursAreKeptAsRgbAndSaved)
{
  TZurEvoderOzod G(nullptr);
  G.SetZIDGradFrom(clBtnFace);
  G.SetZIDGradTo(0x00102030);
  G.SetZIDGradMirrorFrom(clWindow);
  G.SetZIDGradMirrorTo(0x00405060);
  EXPECT_EQ(G.ZIDGradFrom(), ColorToRGB(clBtnFace));
  EXPECT_EQ(G.ZIDGradFrom() & 0xFF000000, 0u);
  EXPECT_EQ(G.ZIDGradTo(), TColor(0x00102030));
  EXPECT_EQ(G.ZIDGradMirrorFrom() & 0xFF000000, 0u);
  EXPECT_EQ(G.ZIDGradMirrorTo(), TColor(0x00405060));
}

// ---------------------------------------------------------------- sizing events

TEST(SizingEvents, SizingOneColumnByHandSizesTheOthersInProportion)
{
  auto G = Plain(5, 600);
  for (int32_t C = 0; C < 5; ++C)
    G->SetColWidths(C, 50);
  G->MouseActions()->SetAllColumnSize(true);
  std::vector<int32_t> Ended;
  G->OnEndColumnSize = [&](TObject*, int32_t ACol) { Ended.push_back(ACol); };
  G->MarkColumnSizedByHand(2, 50);
  G->SetColWidths(2, 100);
  EXPECT_EQ(Widths(*G), (V{50, 100, 100, 100, 100})); // the fixed column stays
  EXPECT_EQ(Ended, V{2});
  EXPECT_EQ(G->Colclicked(), -1);
  EXPECT_FALSE(G->ColSized());

  // The application may change the width the user chose.
  G->OnUpdateColumnSize = [](TObject*, int32_t, int32_t& W) { W = 77; };
  G->MouseActions()->SetAllColumnSize(false);
  G->MarkColumnSizedByHand(3, G->ColWidths(3));
  G->SetColWidths(3, 120);
  EXPECT_EQ(G->ColWidths(3), 77);
  EXPECT_EQ(Ended, (V{2, 3}));
}

TEST(SizingEvents, RowSizedByHand)
{
  auto G = Plain(3, 300);
  G->SetRowCount(4);
  std::vector<int32_t> Ended;
  G->OnEndRowSize = [&](TObject*, int32_t ARow) { Ended.push_back(ARow); };
  G->MouseActions()->SetAllRowSize(true);
  G->MarkRowSizedByHand(2, 22);
  G->SetRowHeights(2, 44);
  // The normal rows take the height of the first of them, the fixed row
  // keeps its own.
  EXPECT_EQ(Heights(*G), (V{22, 44, 44, 44}));
  EXPECT_EQ(Ended, V{2});
}

// ---------------------------------------------------------------- combo items and editability

TEST(ComboItems, EachCellGetsItsListFromTheApplication)
{
  auto G = Plain(4, 300);
  G->OnGetEditorProp = [](TObject* Sender, int32_t ACol, int32_t, TEditLink*) {
    auto* Grid = static_cast<TZurEvoderOzod*>(Sender);
    Grid->ClearComboString();
    const QStringList Items = ACol == 1 ? QStringList{"RS232", "RS485"} : QStringList{"4800", "9600", "19200"};
    for (const QString& S : Items)
      Grid->AddComboString(S);
  };
  G->SetCells(1, 1, QStringLiteral("RS485"));
  G->SetCells(2, 1, QStringLiteral("19200"));
  EXPECT_EQ(G->ComboIndex(1, 1), 1);
  EXPECT_EQ(G->ComboIndex(2, 1), 2);
  EXPECT_EQ(G->GetComboCount(), 3);
  G->SetComboIndex(2, 1, 0);
  EXPECT_EQ(G->Cells(2, 1).toStdString(), "4800");
  EXPECT_THROW(G->SetComboIndex(2, 1, 3), EStringListError);
  EXPECT_EQ(G->Cells(2, 1).toStdString(), "4800");
  G->SetCells(3, 1, QStringLiteral("1200"));
  EXPECT_EQ(G->ComboIndex(3, 1), -1);

  G->SetComboSelection(1);
  EXPECT_FALSE(G->RemoveComboString(QStringLiteral("300")));
  EXPECT_FALSE(G->SetComboSelectionString(QStringLiteral("300")));
  EXPECT_EQ(G->ComboSelection(), 1);
  EXPECT_TRUE(G->SetComboSelectionString(QStringLiteral("19200")));
  EXPECT_EQ(G->ComboSelection(), 2);
  EXPECT_TRUE(G->RemoveComboString(QStringLiteral("4800")));
  EXPECT_EQ(G->GetComboCount(), 2);
}

TEST(Editability, EditingOnAndTheCellsOwnAnswers)
{
  auto G = Plain(4, 300);
  EXPECT_FALSE(G->IsEditable(1, 1)); // editing is off
  G->SetOptions(G->Options() | GridOptionBit(goEditing));
  EXPECT_TRUE(G->IsEditable(1, 1));
  EXPECT_FALSE(G->IsEditable(0, 1)); // fixed
  G->OnCanEditCell = [](TObject*, int32_t ARow, int32_t, bool& CanEdit) { CanEdit = ARow != 2; };
  EXPECT_FALSE(G->IsEditable(1, 2));
  G->MergeCells(1, 1, 1, 2); // (1, 2) answers through its base cell (1, 1)
  EXPECT_TRUE(G->IsEditable(1, 2));
  G->OnIsPasswordCell = [](TObject*, int32_t, int32_t ACol, bool& P) { P = ACol == 3; };
  EXPECT_TRUE(G->IsPassword(3, 1));
  EXPECT_FALSE(G->IsPassword(2, 1));
}

TEST(Editability, FooterRowsAndRightColumnsAreFixed)
{
  auto G = Plain(5, 300);
  G->SetRowCount(6);
  G->SetFixedFooters(1);
  G->SetFixedRightCols(1);
  struct Case {
    int32_t Col, Row;
    bool Fixed;
  };
  const Case Cases[] = {{2, 5, true}, {2, 4, false}, {4, 2, true},   {3, 2, false},
                        {0, 2, true}, {2, 0, true},  {-1, 2, false}, {2, -1, false}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Col) + "," + std::to_string(C.Row));
    EXPECT_EQ(G->IsFixed(C.Col, C.Row), C.Fixed);
  }
  G->MergeCells(2, 4, 1, 2); // reaches into the footer row; the base cell decides
  EXPECT_FALSE(G->IsFixed(2, 5));
}

// IsFixed takes a display column: past a hidden column the columns are
// counted as shown, and a merged cell answers through its base cell.
TEST(Editability, FixedCellsAreCountedAsShownPastAHiddenColumn)
{
  auto G = Plain(6, 400);
  G->SetRowCount(5);
  G->SetFixedRightCols(1);
  G->MergeCells(3, 3, 2, 1); // real columns 3 and 4 of row 3
  G->HideColumn(2);          // shown: 0 1 3 4 5
  ASSERT_EQ(G->ColCount(), 5);
  struct Case {
    int32_t Col, Row;
    bool Fixed;
  };
  const Case Cases[] = {{0, 2, true}, {1, 2, false}, {2, 2, false}, {3, 2, false},
                        {4, 2, true}, {3, 3, false}, {2, 3, false}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Col) + "," + std::to_string(C.Row));
    EXPECT_EQ(G->IsFixed(C.Col, C.Row), C.Fixed);
  }
  // The application's answer is asked with the shown column of the base cell.
  std::vector<int32_t> Asked;
  G->OnIsFixedCell = [&Asked](TObject*, int32_t, int32_t ACol, bool& IsFixed) {
    Asked.push_back(ACol);
    IsFixed = ACol == 2;
  };
  EXPECT_TRUE(G->IsFixed(3, 3));
  EXPECT_EQ(Asked, std::vector<int32_t>{2});
}

// ---------------------------------------------------------------- automatic sizing

TEST(AutoSize, RowsTakeTheTallerOfTwoFonts)
{
  EnsureQtApplication();
  auto G = Plain(3, 300);
  G->SetRowCount(4);
  G->Font()->SetName(QStringLiteral("Arial"));
  G->Font()->SetSize(10);
  // The application makes row 2's second column large.
  G->OnGetCellColor = [](TObject*, int32_t ARow, int32_t ACol, TGridDrawState, TBrush*, TFont* F) {
    if (ARow == 2 && ACol == 2) {
      F->SetName(QStringLiteral("Times New Roman"));
      F->SetSize(20);
    }
  };
  for (int32_t R = 1; R < 4; ++R)
    for (int32_t C = 1; C < 3; ++C)
      G->SetCells(C, R, QStringLiteral("gh"));
  const int32_t Small = Measured(QStringLiteral("Arial"), 10, QStringLiteral("gh")).Y;
  const int32_t Large = Measured(QStringLiteral("Times New Roman"), 20, QStringLiteral("gh")).Y;
  ASSERT_GT(Large, Small + 5);

  // Measured cell by cell: insets 2 + 2 and the grid lines 1 + 1.
  G->AutoSizeRows(false, 0);
  EXPECT_EQ(G->RowHeights(1), Small + 6);
  EXPECT_EQ(G->RowHeights(2), Large + 6);
  EXPECT_EQ(G->RowHeights(0), G->DefaultRowHeight()); // fixed rows left alone

  // By line count, in the font of the row's first normal cell: a large
  // font measured there first must not carry over to the next row.
  G->SetWordWrap(false);
  G->OnGetCellColor = [](TObject*, int32_t ARow, int32_t ACol, TGridDrawState, TBrush*, TFont* F) {
    if (ARow == 2 && ACol == 1)
      F->SetSize(20);
  };
  G->AutoSizeRows(false, 0);
  EXPECT_EQ(G->RowHeights(1), Small + 2 + 2);
  EXPECT_EQ(G->RowHeights(2), Measured(QStringLiteral("Arial"), 20, QStringLiteral("gh")).Y + 2 + 2);
  EXPECT_EQ(G->RowHeights(3), Small + 2 + 2);
}

// A row holds as many lines as the texts it shows: a text the application
// gives for display counts, with line breaks only in multi-line grids.
TEST(AutoSize, TheLinesOfARowAreThoseOfTheTextsItShows)
{
  EnsureQtApplication();
  auto G = Plain(3, 300);
  G->SetRowCount(3);
  G->SetCells(1, 1, QStringLiteral("one"));
  G->OnGetDisplText = [](TObject*, int32_t ACol, int32_t ARow, String& Value) {
    if (ACol == 2 && ARow == 1)
      Value = QStringLiteral("a\r\nb\r\nc");
  };
  G->SetMultilinecells(true);
  EXPECT_EQ(G->MaxLinesInRow(1), 3);
  EXPECT_EQ(G->MaxLinesInRow(2), 1);
  G->SetMultilinecells(false);
  EXPECT_EQ(G->MaxLinesInRow(1), 1);
}

TEST(AutoSize, ColumnsTakeTheirWidestCellInItsFont)
{
  EnsureQtApplication();
  auto G = Plain(4, 600);
  G->SetWordWrap(false);
  G->Font()->SetName(QStringLiteral("Arial"));
  G->Font()->SetSize(10);
  G->SetCells(1, 1, QStringLiteral("Salinity"));
  G->SetCells(1, 2, QStringLiteral("Sound speed"));
  G->SetCells(2, 1, QStringLiteral("1500.25"));
  G->GetCellProperties(2, 1)->SetFontName(QStringLiteral("Courier New"));
  G->SetCells(3, 1, QStringLiteral("x"));
  G->HideColumn(2);
  // Display column 2 is real column 3 now; sized by its own cells.
  G->AutoSizeColumns(false, 0);
  const int32_t Arial = Measured(QStringLiteral("Arial"), 10, QStringLiteral("Sound speed")).X;
  EXPECT_EQ(G->ColWidths(1), Arial + 4 + 2 + 2);
  EXPECT_EQ(G->ColWidths(2), Measured(QStringLiteral("Arial"), 10, QStringLiteral("x")).X + 8);
  G->UnHideColumn(2);
  G->AutoSizeCol(2, 3); // with a padding
  EXPECT_EQ(G->ColWidths(2), Measured(QStringLiteral("Courier New"), 10, QStringLiteral("1500.25")).X + 8 + 3);
}

// A form that holds AutoSize sizes the columns once it is read, to the
// headers loading wrote into the fixed row, with a padding of 4 pixels.
TEST(AutoSize, AFormHoldingAutoSizeSizesTheColumnsOnceRead)
{
  EnsureQtApplication();
  TZurEvoderOzod A(nullptr);
  A.SetColCount(3);
  A.SetWordWrap(false);
  A.ColumnSize()->SetRows(arFixed);
  A.FixedFont()->SetName(QStringLiteral("Arial"));
  A.FixedFont()->SetSize(10);
  for (const char* Header : {"", "Sound speed of the water", "x"})
    A.ColumnHeaders()->Add(QString::fromLatin1(Header));
  std::string Form = TextOf(&A);
  ASSERT_EQ(Form.find("AutoSize"), std::string::npos);
  Form.insert(Form.find('\n') + 1, "  AutoSize = True\r\n");

  TZurEvoderOzod B(nullptr);
  ReadText(Form, &B);
  ASSERT_TRUE(B.AutoSize());
  EXPECT_EQ(S(B.Cells(1, 0)), "Sound speed of the water");
  // The header font is bold, as the grid makes it.
  const auto Bold = [](const char* Text) {
    return Measured(QStringLiteral("Arial"), 10, QString::fromLatin1(Text), FontStyleBit(fsBold)).X;
  };
  EXPECT_EQ(B.ColWidths(1), Bold("Sound speed of the water") + 8 + 4);
  EXPECT_EQ(B.ColWidths(2), Bold("x") + 8 + 4);
  EXPECT_EQ(B.ColWidths(0), A.ColWidths(0)) << "the fixed column keeps its width";
}

TEST(AutoSize, LimitsGrowOnlyAndSuppressedRows)
{
  EnsureQtApplication();
  auto G = Plain(3, 600);
  G->SetRowCount(4);
  G->SetWordWrap(false);
  G->SetCells(1, 1, QStringLiteral("a rather long text for a narrow column"));
  G->SetMaxColWidth(50);
  G->AutoSizeCol(1, 0);
  EXPECT_EQ(G->ColWidths(1), 50);
  G->SetMinColWidth(50); // equal limits are no limits
  G->AutoSizeCol(1, 0);
  EXPECT_GT(G->ColWidths(1), 100);

  G->SetMinColWidth(0);
  G->SetMaxColWidth(0);
  G->SetColWidths(2, 300);
  G->SetSizeGrowOnly(true);
  G->AutoSizeColumns(false, 0);
  EXPECT_EQ(G->ColWidths(2), 300); // never narrower
  G->SetSizeGrowOnly(false);
  G->AutoGrowColumns(false, 0);
  EXPECT_EQ(G->ColWidths(2), 300);
  G->AutoSizeCol(2, 0);
  EXPECT_LT(G->ColWidths(2), 300);

  G->SuppressRow(2);
  G->SetMinRowHeight(40);
  G->AutoSizeRows(false, 0);
  EXPECT_EQ(G->RowHeights(2), 0);
  EXPECT_EQ(G->RowHeights(3), 40 + 2); // the inset comes after the limits
}

TEST(AutoSize, ACheckBoxWithTextTakesTheDefaultRowHeight)
{
  EnsureQtApplication();
  auto G = Plain(3, 600);
  G->SetRowCount(3);
  G->SetDefaultRowHeight(30);
  G->SetCells(1, 1, QStringLiteral("Fitted"));
  G->CreateCellGraphic(1, 1)->SetCheckBox(true, false, false, haLeft, vaTop);
  G->CreateCellGraphic(1, 2)->SetCheckBox(true, false, false, haLeft, vaTop);
  G->AutoSizeRows(false, 0);
  EXPECT_EQ(G->RowHeights(1), 30 + 6);
  EXPECT_EQ(G->RowHeights(2), 15 + 6); // the box alone
}

TEST(AutoSize, WrappedTextFitsTheColumnWidth)
{
  EnsureQtApplication();
  auto G = Plain(3, 600);
  G->SetRowCount(3);
  G->Font()->SetName(QStringLiteral("Arial"));
  G->Font()->SetSize(10);
  const TPoint Word = Measured(QStringLiteral("Arial"), 10, QStringLiteral("Temperature"));
  G->SetColWidths(1, Word.X + 8);
  G->SetCells(1, 1, QStringLiteral("Temperature Temperature Temperature"));
  G->AutoSizeRow(1, 0);
  EXPECT_EQ(G->RowHeights(1), 3 * Word.Y + 6);
  G->AutoSizeRow(1, 5);
  EXPECT_EQ(G->RowHeights(1), 3 * Word.Y + 6 + 5);
}

// Columns and rows together, cell by cell: a column takes its widest cell
// (text, padding and the inset of 2), a row only grows to its tallest;
// fixed cells are left alone. The control then takes the size of its cells.
TEST(AutoSize, CellsSizeTheirColumnsAndGrowTheirRows)
{
  EnsureQtApplication();
  auto G = Plain(3, 600);
  G->SetRowCount(3);
  G->Font()->SetName(QStringLiteral("Arial"));
  G->Font()->SetSize(10);
  G->SetCells(1, 1, QStringLiteral("Sound speed"));
  G->SetCells(1, 2, QStringLiteral("x"));
  G->SetCells(2, 1, QStringLiteral("ab"));
  G->SetColWidths(0, 17);
  G->SetRowHeights(1, 30);
  G->SetRowHeights(2, 5);
  const V FixedRow = {G->RowHeights(0)};
  G->AutoSizeCells(false, 3, 1);
  const auto Arial = [](const char* Text) { return Measured(QStringLiteral("Arial"), 10, QString::fromLatin1(Text)); };
  EXPECT_EQ(Widths(*G), (V{17, Arial("Sound speed").X + 3 + 2, Arial("ab").X + 3 + 2}));
  EXPECT_EQ(Heights(*G), (V{FixedRow[0], 30, Arial("x").Y + 1 + 2}));

  G->SetScrollBars(ssBoth);
  G->SizeToCells();
  int32_t W = 0, H = 0;
  for (const int32_t X : Widths(*G))
    W += X;
  for (const int32_t Y : Heights(*G))
    H += Y;
  EXPECT_EQ(G->ClientWidth(), W);
  EXPECT_EQ(G->ClientHeight(), H);
  EXPECT_EQ(G->ScrollBars(), ssBoth);
}

TEST(AutoSize, FittingColumnsIntoTheControl)
{
  EnsureQtApplication();
  auto G = Plain(4, 400);
  G->SetBorderStyle(bsSingle);
  for (int32_t C = 0; C < 4; ++C)
    G->SetColWidths(C, 50);
  G->SetOptions(G->Options() & ~GridOptionBit(goVertLine));
  G->AutoFitColumns(false);
  EXPECT_EQ(G->ColWidths(0), 50); // the fixed column keeps its width
  int32_t Sum = 0;
  for (int32_t C = 1; C < 4; ++C)
    Sum += G->ColWidths(C);
  EXPECT_EQ(Sum, 400 - 50 - 4); // the rest, less the border
  G->SizeToCols();
  EXPECT_EQ(G->ClientWidth(), 50 + Sum);

  // A vertical scroll bar kept shown takes the system's width of one.
  G->SetWidth(400);
  G->SetScrollBarAlways(saVert);
  G->AutoFitColumns(false);
  Sum = 0;
  for (int32_t C = 1; C < 4; ++C)
    Sum += G->ColWidths(C);
  EXPECT_EQ(Sum, 400 - 50 - 4 - TScrollBox::ScrollBarWidth());
}

// A flat grid's single border is one plain pixel a side, a 3D one's two
// sunken pixels: the columns fill the control less that border, which is
// what the window shows of its cells.
TEST(AutoSize, ColumnsFitWithinAFlatOrA3DBorder)
{
  EnsureQtApplication();
  struct Case {
    bool Flat;
    int32_t Border;
  };
  for (const Case& C : {Case{false, 4}, Case{true, 2}}) {
    SCOPED_TRACE(C.Flat);
    TForm Form(nullptr);
    Form.SetBounds(10, 10, 500, 300);
    auto* G = new TZurEvoderOzod(&Form);
    G->SetParent(&Form);
    G->SetScrollBars(ssNone);
    G->SetFlat(C.Flat);
    G->SetColCount(4);
    G->SetBounds(0, 0, 400, 200);
    for (int32_t Col = 0; Col < 4; ++Col)
      G->SetColWidths(Col, 50);
    G->SetOptions(G->Options() & ~GridOptionBit(goVertLine));
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));
    G->AutoFitColumns(false);
    int32_t Sum = 0;
    for (int32_t Col = 1; Col < 4; ++Col)
      Sum += G->ColWidths(Col);
    EXPECT_EQ(Sum, 400 - 50 - C.Border);
    EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport()->width(), 400 - C.Border);
  }
}

TEST(AutoSize, RowSizingAnnouncesItsProgress)
{
  EnsureQtApplication();
  struct TProgressGrid : TZurEvoderOzod {
    TProgressGrid() : TZurEvoderOzod(nullptr) {}
    std::vector<std::pair<int, int32_t>> Seen;
    void ExportNotification(TGridExportState State, int32_t ARow) override { Seen.emplace_back(State, ARow); }
  } G;
  G.SetColCount(2);
  G.SetRowCount(4);
  G.SuppressRow(2); // announced, though left at height 0
  G.AutoSizeRows(false, 0);
  const std::vector<std::pair<int, int32_t>> Rows = {
      {esExportStart, 1}, {esExportNextRow, 1}, {esExportNextRow, 2}, {esExportNextRow, 3}, {esExportDone, -1}};
  EXPECT_EQ(G.Seen, Rows);
  G.Seen.clear();
  G.AutoSizeRows(true, 0);
  ASSERT_EQ(G.Seen.size(), 6u);
  EXPECT_EQ(G.Seen.front(), (std::pair<int, int32_t>{esExportStart, 0}));
}

// A header cell takes room for what is drawn beside its text: the filter
// button (12), the sort indicator of the sort column or of a column in the
// sort index list (10), an always shown drop-down button at the screen's
// scale (rounded half to even).
TEST(AutoSize, ColumnsTakeRoomForHeaderButtonsAndIndicators)
{
  EnsureQtApplication();
  struct TCase {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Set;
    int32_t Extra;
  };
  const TCase Cases[] = {
      {"filter button", [](TZurEvoderOzod& G) { G.SetFilterDropDownAuto(true); }, 12},
      {"sort column",
       [](TZurEvoderOzod& G) {
         G.SortSettings()->SetShow(true);
         G.SortSettings()->SetColumn(1);
       },
       10},
      {"column in the sort index list",
       [](TZurEvoderOzod& G) {
         G.SortSettings()->SetShow(true);
         G.SortSettings()->SetColumn(2);
         G.SortIndexes()->AddIndex(1, true);
       },
       10},
      {"sort indicator not shown",
       [](TZurEvoderOzod& G) {
         G.SortSettings()->SetColumn(1);
         G.SortIndexes()->AddIndex(1, true);
       },
       0},
      {"drop-down button at 1.5 times",
       [](TZurEvoderOzod& G) {
         G.ControlLook()->SetDropDownAlwaysVisible(true);
         G.ControlLook()->SetDropDownButtonWidth(15);
         G.SetDPIScale(1.5);
         G.OnGetEditorType = [](TObject*, int32_t, int32_t, TEditorType& E) { E = edComboList; };
       },
       22},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = Plain(3, 600);
    G->SetRowCount(4);
    G->SetWordWrap(false);
    // The header is the widest text of the column.
    G->SetCells(1, 0, QStringLiteral("Water depth"));
    G->SetCells(1, 1, QStringLiteral("1"));
    G->SetCells(1, 2, QStringLiteral("2"));
    G->AutoSizeCol(1, 0);
    const int32_t Plainly = G->ColWidths(1);
    C.Set(*G);
    G->AutoSizeCol(1, 0);
    EXPECT_EQ(G->ColWidths(1), Plainly + C.Extra);
  }
}

// The node column is first made wide enough for the node glyph and the
// deepest indent; growing only, the measured width does not take it back.
TEST(AutoSize, TheNodeColumnMakesRoomForTheDeepestIndent)
{
  EnsureQtApplication();
  struct TCase {
    TNodeType Type;
    int32_t Glyph;
  };
  for (const TCase& C : {TCase{cnLeaf, 8}, TCase{cn3D, 6}, TCase{cnXP, 4}, TCase{cnFlat, 4}}) {
    SCOPED_TRACE(static_cast<int>(C.Type));
    auto G = Plain(3, 600);
    G->SetRowCount(6);
    G->CellNode()->SetNodeType(C.Type);
    G->CellNode()->SetNodeIndent(12);
    G->AddNode(1, 5);
    G->AddNode(2, 3); // rows 2 to 4 two levels deep
    G->SetColWidths(0, 10);
    G->SetSizeGrowOnly(true);
    G->AutoSizeCol(0, 0);
    EXPECT_EQ(G->ColWidths(0), C.Glyph + 2 * 12);
  }
}

// A row that grows while its cell is edited can push rows out of view: the
// editor is placed on its cell again with the caret after the text.
TEST(AutoSize, AnEditorIsPlacedAgainWhenItsRowGrowsOutOfView)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  Form.SetBounds(30, 30, 300, 200);
  auto* G = new TZurEvoderOzod(&Form);
  G->SetParent(&Form);
  G->SetBounds(0, 0, 200, 100);
  G->SetBorderStyle(bsNone);
  G->SetFixedRows(0);
  G->SetFixedCols(0);
  G->SetColCount(2);
  G->SetRowCount(3);
  G->SetDefaultColWidth(80);
  G->SetDefaultRowHeight(24);
  G->SetOptions(G->Options() | GridOptionBit(goEditing));
  G->SizeWhileTyping()->SetHeight(true);
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.Handle()));
  G->SetFocus();
  G->FocusCell(1, 2);
  G->ShowInplaceEdit();
  TRurInplaceEdit* E = G->GetInplaceEditor();
  ASSERT_TRUE(E && E->Visible());
  ASSERT_EQ(G->VisibleRowCount(), G->RowCount());
  E->SetText(QStringLiteral("abc"));
  E->SetSelStart(0);
  E->SetSelLength(1);
  G->SetCells(0, 2, QStringLiteral("one two three four five six seven eight"));
  G->AutoSizeRow(2, 0);
  ASSERT_LT(G->VisibleRowCount(), G->RowCount());
  const TRect Cell = G->CellRect(1, 2);
  // The editor keeps inside the cell's lines, a pixel short of its height.
  EXPECT_EQ(E->Top(), Cell.Top);
  EXPECT_GE(E->Height(), Cell.Bottom - Cell.Top - 1);
  EXPECT_EQ(E->SelStart(), 3);
  EXPECT_EQ(E->SelLength(), 0);
}
