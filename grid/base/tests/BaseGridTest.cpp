// The base grid: lazily made cell records, merge-aware reads and writes,
// merging and splitting, the display hooks, clearing, geometry, navigation
// over merged ranges and the painting pass.
#include "grid/base/BaseGrid.h"

#include "platform/tests/QtTestApp.h"

#include "grid/base/CellProperties.h"
#include "platform/Canvas.h"
#include "platform/Filer.h"
#include "platform/Graphics.h"
#include "platform/StringGridCells.h"
#include "rtl/Streams.h"

#include <QImage>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A concrete grid for the tests. It gives fixed answers to the node, summary and check hooks,
// makes two methods callable from outside, and records whole repaints, painted contents and text
// changes so that a test can compare them with what it expects.
class TTestBaseGrid : public TBaseGrid {
public:
  explicit TTestBaseGrid(TComponent* AOwner = nullptr) : TBaseGrid(AOwner)
  {
    // With no border and no scroll bars the bounds set by a test are all drawing area, so expected
    // rectangles and pixels count from (0, 0).
    SetBorderStyle(bsNone);
    SetScrollBars(ssNone);
  }
  bool IsNode(int32_t) override { return false; }
  bool IsSummary(int32_t) override { return false; }
  bool IsCheckCell(int32_t, int32_t) override { return false; }
  void SetAsCheck(int32_t, int32_t, const String&) override {}
  using TBaseGrid::KeyDown;
  using TBaseGrid::SelectCell;

  bool RightToLeft = false;
  bool UseRightToLeftAlignment() const override { return RightToLeft; }
  // Counts calls of Invalidate without arguments; a test sets it back to 0 itself before the step
  // it measures.
  int32_t WholeRepaints = 0;
  void Invalidate() override
  {
    ++WholeRepaints;
    TBaseGrid::Invalidate();
  }

  // One entry for each DrawGridCell call, in painting order. Entries pile up over several paints
  // until a test clears them.
  std::vector<std::pair<TPoint, TRect>> Contents;
  std::vector<TPoint> TextChanges;
  void DrawGridCell(TCanvas* C, int32_t ACol, int32_t ARow, TRect ARect, TGridDrawState S) override
  {
    Contents.emplace_back(TPoint{ACol, ARow}, ARect);
    TBaseGrid::DrawGridCell(C, ACol, ARow, ARect, S);
  }
  // Only records the cell named in the notice; the inherited method is not called.
  void CellTextChange(int32_t ACol, int32_t ARow) override { TextChanges.push_back(TPoint{ACol, ARow}); }
  // What the string grid keeps in this layer from its mouse handling,
  // floating footer and selection settings.
  void SetHoverRowIdx(int32_t Value) { FHoverRowIdx = Value; }
  void SetHideLastRow(bool Value) { FHideLastRow = Value; }
  void SetShowSel(bool Value) { FShowSel = Value; }
  void PaintInto(QImage& Image)
  {
    // The canvas is bound to the image just for the length of Paint, and released afterwards so
    // that it keeps no hold on an image owned by the test.
    Canvas()->BindImage(&Image);
    Paint();
    Canvas()->Release();
  }
};

// Stand-ins for cell graphics: one of exactly the grid's record class name,
// one of a class derived from it.
class TGraphicProbe : public TObject {
public:
  // The flag is written by the destructor, so it has to outlive the probe.
  TGraphicProbe(const char* Name, bool* Freed) : FName(QString::fromLatin1(Name)), FFreed(Freed) {}
  ~TGraphicProbe() override { *FFreed = true; }
  // The name is chosen by each test, which lets one probe class stand for the grid's own graphic
  // class or for another one.
  String ClassName() const override { return FName; }

private:
  String FName;
  bool* FFreed;
};

// The merge part of a cell record, in the order base flag, column span, row span.
struct TMergeState {
  bool Base;
  int32_t SpanX, SpanY;
};

// Looks at a cell without changing the grid. GetCellProperties makes a record where none exists,
// so HasCellProperties has to be asked first. A cell without a record is reported as {true, -1,
// -1}, the same values a new record starts with.
TMergeState StateOf(TBaseGrid& G, int32_t C, int32_t R)
{
  if (!G.HasCellProperties(C, R))
    return {true, -1, -1};
  const TCellProperties* CP = G.GetCellProperties(C, R);
  return {CP->IsBaseCell(), CP->CellSpanX(), CP->CellSpanY()};
}

} // namespace

// Runs through the reading calls on a cell that has only raw text, and checks at the end that none
// of them made a record.
TEST(BaseGrid, AFreshGridHasNoRecords)
{
  TTestBaseGrid G;
  G.SetCells(2, 2, QStringLiteral("raw"));
  EXPECT_FALSE(G.HasCellProperties(2, 2));
  EXPECT_EQ(G.GetCellEx(2, 2).toStdString(), "raw");
  EXPECT_EQ(G.GetObjectEx(2, 2), nullptr);
  EXPECT_EQ(G.GetGraphicObjectEx(2, 2), nullptr);
  EXPECT_TRUE(G.IsBaseCell(2, 2));
  // Without a record the span reads as (0, 0), although a new record stores -1 in both fields.
  EXPECT_EQ(G.CellSpan(2, 2), (TPoint{0, 0}));
  EXPECT_EQ(G.CellExt(2, 2), (TPoint{0, 0}));
  // Columns outside the grid, here -1 and the first one past the end, are answered with false.
  EXPECT_FALSE(G.HasCellProperties(-1, 2));
  EXPECT_FALSE(G.HasCellProperties(G.TotalColCount(), 2));
  EXPECT_FALSE(G.HasCellProps());
}

// The font and colour are set on the grid before the first GetCellProperties call, because that
// call makes the record and fills it from the grid's settings of that moment.
TEST(BaseGrid, ARecordStartsWithTheGridDefaults)
{
  TTestBaseGrid G;
  G.Font()->SetName(QStringLiteral("Courier"));
  G.Font()->SetColor(clMaroon);
  G.SetColor(clYellow);
  TCellProperties* CP = G.GetCellProperties(1, 1);
  ASSERT_NE(CP, nullptr);
  EXPECT_TRUE(G.HasCellProperties(1, 1));
  EXPECT_TRUE(G.HasCellProps());
  EXPECT_EQ(G.GetCellProperties(1, 1), CP); // made once
  EXPECT_EQ(CP->CellSpanX(), -1);
  EXPECT_EQ(CP->CellSpanY(), -1);
  EXPECT_TRUE(CP->IsBaseCell());
  EXPECT_EQ(CP->Editor(), edNormal);
  EXPECT_FALSE(CP->ReadOnly());
  EXPECT_EQ(CP->FCalcType, acNONE);
  EXPECT_EQ(CP->FontName().toStdString(), "Courier");
  EXPECT_EQ(CP->FontColor(), clMaroon);
  EXPECT_EQ(CP->BrushColor(), clYellow);
  EXPECT_EQ(CP->BrushColorTo(), clNone);
  EXPECT_EQ(CP->Alignment(), taLeftJustify);
  EXPECT_EQ(CP->VAlignment(), vtaTop);
  EXPECT_TRUE(CP->WordWrap());
  EXPECT_EQ(CP->OwnerCol(), 1);
}

TEST(BaseGrid, MergedRangesReadAndWriteThroughTheirBaseCell)
{
  TTestBaseGrid G;
  G.SetColCount(6);
  G.SetRowCount(6);
  // The arguments are column, row, width and height in cells, so this covers columns 1 to 3 and
  // rows 1 to 2.
  G.MergeCells(1, 1, 3, 2);
  EXPECT_EQ(G.MergeCount(), 1);
  struct Case {
    int32_t C, R;
    TMergeState Expected;
  };
  // The base cell stores how far the range reaches beyond it: 3 columns by 2 rows gives (2, 1).
  // Each other cell stores its distance from the base, so (3, 2) holds (2, 1) as well, and 3 - 2
  // and 2 - 1 lead back to (1, 1). Only the base flag tells the two meanings apart.
  const Case Cases[] = {
      {1, 1, {true, 2, 1}},  {2, 1, {false, 1, 0}}, {3, 1, {false, 2, 0}},
      {1, 2, {false, 0, 1}}, {2, 2, {false, 1, 1}}, {3, 2, {false, 2, 1}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.C) + "," + std::to_string(C.R));
    const TMergeState S = StateOf(G, C.C, C.R);
    EXPECT_EQ(S.Base, C.Expected.Base);
    EXPECT_EQ(S.SpanX, C.Expected.SpanX);
    EXPECT_EQ(S.SpanY, C.Expected.SpanY);
    EXPECT_EQ(G.BaseCell(C.C, C.R), (TPoint{1, 1}));
    EXPECT_EQ(G.CellSpan(C.C, C.R), (TPoint{2, 1}));
    // The right and bottom of this rectangle are the last cells inside the range, not one past
    // them.
    EXPECT_EQ(G.FullCell(C.C, C.R), (TRect{1, 1, 3, 2}));
    EXPECT_TRUE(G.IsMergedCell(C.C, C.R));
    EXPECT_EQ(G.IsMergedNonBaseCell(C.C, C.R), !C.Expected.Base);
  }
  // These values run from the asked cell to the far edge of the range: from (2, 1) it is one
  // column to column 3 and one row to row 2.
  EXPECT_EQ(G.CellExt(2, 1), (TPoint{1, 1}));
  EXPECT_EQ(G.CellExt(1, 1), (TPoint{2, 1}));
  EXPECT_FALSE(G.IsMergedCell(4, 1));
  EXPECT_TRUE(G.IsXMergedCell(2, 2));
  EXPECT_TRUE(G.IsYMergedCell(2, 2));

  // A write to a covered cell ends up in the base cell. The raw text of (3, 2) stays empty, reads
  // from any covered cell give the base text, and the change notice names (1, 1).
  G.SetCellEx(3, 2, QStringLiteral("merged"));
  EXPECT_EQ(G.Cells(1, 1).toStdString(), "merged");
  EXPECT_TRUE(G.Cells(3, 2).isEmpty());
  EXPECT_EQ(G.GetCellEx(2, 1).toStdString(), "merged");
  ASSERT_EQ(G.TextChanges.size(), 1u);
  EXPECT_EQ(G.TextChanges[0], (TPoint{1, 1}));

  // Both start at -1 so that the checks below show they were really filled in.
  int32_t BC = -1, BR = -1;
  EXPECT_FALSE(G.IsBaseCellEx(3, 2, BC, BR));
  EXPECT_EQ(BC, 1);
  EXPECT_EQ(BR, 1);
  EXPECT_TRUE(G.IsBaseCellEx(1, 1, BC, BR));
  EXPECT_EQ(G.MaxRowSpan(2), 1);
  EXPECT_EQ(G.MinRowSpan(1), 1);
  // Row 4 touches no merged range, and the answer is then the row count, 6, which is no valid row
  // index.
  EXPECT_EQ(G.MinRowSpan(4), G.RowCount());
  // Rows 1 and 2 are covered by the same range, while row 4 lies outside it.
  EXPECT_TRUE(G.RowSpanIdentical(1, 2));
  EXPECT_FALSE(G.RowSpanIdentical(1, 4));
  EXPECT_TRUE(G.ColSpanIdentical(1, 3));

  // Splitting works from any cell of the range, here its last one, and resets all six cells.
  G.SplitCells(3, 2);
  EXPECT_EQ(G.MergeCount(), 0);
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.C) + "," + std::to_string(C.R));
    const TMergeState S = StateOf(G, C.C, C.R);
    EXPECT_TRUE(S.Base);
    EXPECT_EQ(S.SpanX, -1);
    EXPECT_EQ(S.SpanY, -1);
  }
  // After the split each cell shows its own text again. The merged text stays with the former base
  // cell and is not handed out to the others.
  EXPECT_EQ(G.GetCellEx(2, 1).toStdString(), "");
  EXPECT_EQ(G.GetCellEx(1, 1).toStdString(), "merged");
}

// MergeCount follows the calls, not the ranges in the grid: a merge of zero width raises it to 1
// without making a record, and a split of an unmerged cell lowers it to 0.
TEST(BaseGrid, EmptyMergesAndSplitsOnlyCount)
{
  TTestBaseGrid G;
  G.MergeCells(1, 1, 0, 3);
  EXPECT_EQ(G.MergeCount(), 1);
  EXPECT_FALSE(G.HasCellProperties(1, 1));
  G.SplitCells(2, 2); // not merged: a record, but no cell changes
  EXPECT_EQ(G.MergeCount(), 0);
  EXPECT_EQ(StateOf(G, 2, 2).SpanX, -1);
}

TEST(BaseGrid, DisplayHooksSeeTheSourceCell)
{
  TTestBaseGrid G;
  G.SetRowCount(8);
  // Rows 0 to 4 are normal rows; row 6 is below them and its text is returned without asking the
  // hook.
  G.SetNormalRowCount(5);
  std::vector<std::pair<int32_t, int32_t>> Asked;
  G.OnGetDisplText = [&](TObject*, int32_t C, int32_t R, String& V) {
    Asked.emplace_back(C, R);
    // The hook changes the text in place; the stored text stays "abc", as the wide text below
    // shows.
    V = V.toUpper();
  };
  G.SetCells(1, 1, QStringLiteral("abc"));
  G.SetCells(1, 6, QStringLiteral("low"));
  EXPECT_EQ(G.GetCellEx(1, 1).toStdString(), "ABC");
  EXPECT_EQ(G.GetCellEx(1, 6).toStdString(), "low"); // at or beyond the normal rows
  G.MergeCells(1, 1, 2, 2);
  G.GetCellEx(2, 2);
  // The first entry comes from reading (1, 1), the second from reading (2, 2), for which the hook
  // is given the base cell. The read of (1, 6) left no entry.
  EXPECT_EQ(Asked, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 1}}));

  G.OnGetDisplText = nullptr;
  // This handler changes nothing, yet assigning it changes the form of the result: the two
  // characters "|\" and then a zero character before each letter. For "abc" that makes 2 + 3 * 2 =
  // 8 characters. The other hook is removed first, so the letters stay lower case.
  G.OnGetDisplWideText = [](TObject*, int32_t, int32_t, String&) {};
  const String Wide = G.GetCellEx(1, 1);
  const String Expected = QStringLiteral("|\\") + QChar(0) + u'a' + QChar(0) + u'b' + QChar(0) + u'c';
  EXPECT_EQ(Wide, Expected);
}

TEST(BaseGrid, ObjectsLiveInTheRecord)
{
  TTestBaseGrid G;
  TObject User;
  // The grid only keeps the pointer. User is a stack object, which the grid must never delete.
  G.SetObjectEx(2, 2, &User);
  EXPECT_EQ(G.GetObjectEx(2, 2), &User);
  EXPECT_TRUE(G.Cells(2, 2).isEmpty());
  EXPECT_TRUE(G.HasCellProperties(2, 2));

  bool Freed = false;
  auto* Graphic = new TGraphicProbe("TCellGraphic", &Freed);
  G.SetGraphicObjectEx(3, 1, Graphic);
  EXPECT_EQ(G.GetGraphicObjectEx(3, 1), Graphic);
  EXPECT_TRUE(G.Cells(3, 1).isEmpty());
  // Clearing one cell differs from ClearPropRect, which does free a graphic of the grid's own
  // class; here the test still has to delete it.
  G.ClearPropCell(3, 1); // frees the record, not its graphic
  EXPECT_FALSE(Freed);
  delete Graphic;
}

// ClearPropRect goes by the exact class name: a graphic named TCellGraphic is freed together with
// its record, one of another name loses its record but stays alive for its owner.
TEST(BaseGrid, ClearingFreesOnlyTheGridsOwnGraphics)
{
  bool OwnFreed = false, DerivedFreed = false;
  auto* Derived = new TGraphicProbe("TMyCellGraphic", &DerivedFreed);
  {
    // The grid lives in an inner scope so that its destructor has run before DerivedFreed is
    // checked for the last time.
    TTestBaseGrid G;
    G.SetGraphicObjectEx(1, 1, new TGraphicProbe("TCellGraphic", &OwnFreed));
    G.SetGraphicObjectEx(2, 1, Derived);
    G.ClearPropRect(0, 0, 4, 4);
    EXPECT_TRUE(OwnFreed);
    EXPECT_FALSE(DerivedFreed);
    EXPECT_FALSE(G.HasCellProperties(2, 1));
    // The cleared rectangle covered both records, yet HasCellProps stays true; it does not go back
    // to the answer of a grid that never had one.
    EXPECT_TRUE(G.HasCellProps());

    // Nil operations hand records over without freeing them.
    TCellProperties* CP = G.GetCellProperties(3, 3);
    G.SetCells(3, 3, QStringLiteral("x"));
    G.NilCell(3, 3);
    EXPECT_FALSE(G.HasCellProperties(3, 3));
    EXPECT_TRUE(G.Cells(3, 3).isEmpty());
    // NilCell dropped the record from the grid, so the pointer is still valid and the test now has
    // to free it.
    delete CP;
  }
  EXPECT_FALSE(DerivedFreed);
  delete Derived;
}

TEST(BaseGrid, GeometryCountsScrollingAndMerges)
{
  TTestBaseGrid G;
  G.SetBounds(0, 0, 200, 100);
  G.SetColCount(10);
  G.SetRowCount(10);
  G.SetDefaultColWidth(30);
  G.SetDefaultRowHeight(20);
  // The qualified call reads the value of the lower class, which is a separate one. With 0 there
  // the cells lie edge to edge, so column 2 starts at 2 * 30 = 60, not at 62.
  EXPECT_EQ(G.TCustomGrid::GridLineWidth(), 0);
  EXPECT_EQ(G.GridLineWidth(), 1);
  EXPECT_EQ(G.GetCellRect(2, 1), (TRect{60, 20, 90, 40}));
  G.SetLeftCol(3);
  // Column 0 is fixed and takes x 0..30, column 3 now follows at 30, and column 4 at 60.
  EXPECT_EQ(G.GetCellRect(4, 1), (TRect{60, 20, 90, 40}));
  // Column 2 is measured back from the first scrolled column: 30 - 30 = 0. It gets the same place
  // as fixed column 0, so a rectangle alone does not tell whether a cell is in view.
  EXPECT_EQ(G.GetCellRect(2, 1), (TRect{0, 20, 30, 40})); // scrolled out, still measured
  EXPECT_EQ(G.GetCellRect(0, 1), (TRect{0, 20, 30, 40}));
  G.SetLeftCol(1);
  G.MergeCells(1, 1, 2, 3);
  // Asked for a covered cell, CellRect gives the whole range: two columns from x 30 to 90 and
  // three rows from y 20 to 80.
  EXPECT_EQ(G.CellRect(2, 2), (TRect{30, 20, 90, 80}));
  EXPECT_EQ(G.CellSize(1, 1), (TPoint{60, 60}));
  EXPECT_EQ(G.CellRect(4, 4), (TRect{120, 80, 150, 100}));
  EXPECT_EQ(G.FixedColsWidth(), 30);
  EXPECT_EQ(G.FixedRowsHeight(), 20);
}

// Leaving a range has to skip its covered cells: right from the base goes past column 4 to column
// 5, and down goes past row 3 to row 4. Entering works the other way round: down from (3, 1) would
// reach the covered cell (3, 2), and the current cell becomes the base (2, 2).
TEST(BaseGrid, KeysLeaveMergedRangesToTheNextCell)
{
  TTestBaseGrid G;
  G.SetBounds(0, 0, 600, 400);
  G.SetColCount(8);
  G.SetRowCount(8);
  G.MergeCells(2, 2, 3, 2); // columns 2..4, rows 2..3
  struct Case {
    const char* What;
    int32_t Col, Row;
    uint16_t Key;
    int32_t ToCol, ToRow;
  };
  const Case Cases[] = {
      {"right from the base", 2, 2, VK_RIGHT, 5, 2},
      {"left from the base", 2, 2, VK_LEFT, 1, 2},
      {"up from the base", 2, 2, VK_UP, 2, 1},
      {"down from the base", 2, 2, VK_DOWN, 2, 4},
      {"down from above lands on the base", 3, 1, VK_DOWN, 2, 2},
      {"right from the left lands on the base", 1, 3, VK_RIGHT, 2, 2},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    // The grid is shared by the cases, so each one first puts the current cell at its own starting
    // place.
    G.SetCol(C.Col);
    G.SetRow(C.Row);
    // KeyDown takes the key by reference and may change it, so it gets a copy of the table's
    // value.
    uint16_t Key = C.Key;
    G.KeyDown(Key, 0);
    EXPECT_EQ(G.Col(), C.ToCol);
    EXPECT_EQ(G.Row(), C.ToRow);
  }
}

// Moving the current cell repaints the two cells concerned; laid out right
// to left, where their places differ from their rectangles, the whole grid.
TEST(BaseGrid, SelectingACellRepaintsTheWholeGridOnlyRightToLeft)
{
  TTestBaseGrid G;
  G.SetBounds(0, 0, 200, 100);
  G.SetColCount(5);
  G.SetRowCount(5);
  for (const bool Rtl : {false, true}) {
    SCOPED_TRACE(Rtl ? "right to left" : "left to right");
    G.RightToLeft = Rtl;
    // Set back after the set-up and the previous round, so that only repaints from SelectCell are
    // counted.
    G.WholeRepaints = 0;
    EXPECT_TRUE(G.SelectCell(2, 3));
    EXPECT_EQ(G.WholeRepaints, Rtl ? 1 : 0);
  }
}

TEST(BaseGrid, AMergedRangePaintsOnceOverItsWholeRectangle)
{
  // Qt needs an application object before it can work with fonts, and this test draws text.
  EnsureQtApplication();
  TTestBaseGrid G;
  G.SetBounds(0, 0, 200, 100);
  G.SetDefaultColWidth(30);
  G.SetDefaultRowHeight(20);
  G.MergeCells(1, 1, 2, 2);
  G.SetCellEx(1, 1, QStringLiteral("m"));
  QImage Img(200, 100, QImage::Format_RGB32);
  G.PaintInto(Img);
  int32_t RangeContents = 0;
  for (const auto& [Cell, Rect] : G.Contents)
    if (Cell == TPoint{1, 1}) {
      ++RangeContents;
      EXPECT_EQ(Rect, (TRect{31, 21, 89, 59})); // 30..90 x 20..60, less the line width
    }
  EXPECT_EQ(RangeContents, 1);
  for (const auto& [Cell, Rect] : G.Contents) {
    // True for the three covered cells (2, 1), (1, 2) and (2, 2). Content drawn for one of them
    // would paint over the text of the range.
    const bool Covered = Cell.X >= 1 && Cell.X <= 2 && Cell.Y >= 1 && Cell.Y <= 2 && !(Cell == TPoint{1, 1});
    EXPECT_FALSE(Covered) << Cell.X << "," << Cell.Y;
  }
  // A second paint paints it again, once.
  G.Contents.clear();
  G.PaintInto(Img);
  int32_t Again = 0;
  for (const auto& [Cell, Rect] : G.Contents)
    Again += Cell == TPoint{1, 1};
  EXPECT_EQ(Again, 1);
}

// A grid of 5 x 5 cells of 40 x 20 pixels, one fixed row and column, the
// current cell (2, 2) and a selection reaching one cell right of it;
// painted whole into an image.
struct TPaintedGrid {
  // The three colours differ from one another and from the black fill in Paint, so one pixel tells
  // which part of the painting reached it.
  static constexpr TColor Back = 0xFFFFFF, Fixed = 0xC0C0C0, Special = 0x0000FF;
  TTestBaseGrid G;
  // Five columns of 40 and five rows of 20 fill these 200 x 100 pixels exactly.
  QImage Img{200, 100, QImage::Format_RGB32};
  TPaintedGrid()
  {
    EnsureQtApplication();
    G.SetBounds(0, 0, 200, 100);
    G.SetColCount(5);
    G.SetRowCount(5);
    G.SetDefaultColWidth(40);
    G.SetDefaultRowHeight(20);
    G.SetColor(Back);
    G.SetFixedColor(Fixed);
    // Anchored at (3, 2), current at (2, 2).
    G.SetSelection(TGridRect{3, 2, 2, 2});
  }
  void Paint()
  {
    // A pixel the grid failed to paint stays black and matches none of the expected colours.
    Img.fill(Qt::black);
    // Emptied so that DrewContent speaks of this paint alone.
    G.Contents.clear();
    G.PaintInto(Img);
  }
  // Puts the channels of a Qt pixel together as a TColor, so that it can be compared with the
  // colours given to the grid.
  TColor At(int32_t X, int32_t Y) const
  {
    const QRgb P = Img.pixel(X, Y);
    return RGBColor(qRed(P), qGreen(P), qBlue(P));
  }
  // The middle of a cell, away from its lines.
  TColor CellColor(int32_t C, int32_t R) const { return At(C * 40 + 20, R * 20 + 10); }
  // Asks whether content drawing was called for the cell. The pixels cannot tell, since an empty
  // cell looks the same with or without that call.
  bool DrewContent(int32_t C, int32_t R) const
  {
    for (const auto& [Cell, Rect] : G.Contents)
      if (Cell == TPoint{C, R})
        return true;
    return false;
  }
};

TEST(BaseGridPaint, HoverRowColoursNormalCellsAndWhatTheSetAllows)
{
  struct Case {
    const char* What;
    THoverRowCells Cells;
    int32_t Col, Row;
    bool Hovered;
  };
  const THoverRowCells None = 0;
  // Normal cells, and the current cell while it is not drawn selected, take the hover colour even
  // with an empty set. Selected and fixed cells need their own bit. The last case has all three
  // bits set and still stays plain, because row 3 is not the hovered row.
  const Case Cases[] = {
      {"normal cell, empty set", None, 4, 2, true},
      {"current cell, not drawn selected", None, 2, 2, true},
      {"selected cell, empty set", None, 3, 2, false},
      {"selected cell with hcSelected", SetBit(hcSelected), 3, 2, true},
      {"fixed cell, empty set", None, 0, 2, false},
      {"fixed cell with hcFixed", SetBit(hcFixed), 0, 2, true},
      {"another row", SetBit(hcNormal) | SetBit(hcSelected) | SetBit(hcFixed), 4, 3, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    // A new grid for each case keeps the settings of one from reaching the next.
    TPaintedGrid P;
    P.G.SetHoverRow(true);
    P.G.SetHoverRowColor(TPaintedGrid::Special);
    P.G.SetHoverRowCells(C.Cells);
    // Sets the hovered row directly, so no mouse movement is needed.
    P.G.SetHoverRowIdx(2);
    P.Paint();
    EXPECT_EQ(P.CellColor(C.Col, C.Row) == TPaintedGrid::Special, C.Hovered);
  }
}

TEST(BaseGridPaint, ActiveRowSparesTheCurrentCellAndTheFixedColumns)
{
  struct Case {
    const char* What;
    bool ShowSel, RowSelect;
    int32_t Col, Row;
    TColor Expected;
  };
  const TColor Active = TPaintedGrid::Special;
  const Case Cases[] = {
      {"another cell of the row", true, false, 4, 2, Active},
      {"the current cell", true, false, 2, 2, TPaintedGrid::Back},
      {"the current cell, selection not shown", false, false, 2, 2, Active},
      {"the current cell, whole rows selected", true, true, 2, 2, Active},
      {"fixed column of the row", true, false, 0, 2, TPaintedGrid::Fixed},
      {"another row", true, false, 4, 3, TPaintedGrid::Back},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    TPaintedGrid P;
    // Replaces the two-cell selection of the fixture by the current cell alone, so that no other
    // cell of the row is selected.
    P.G.SetSelection(TGridRect{2, 2, 2, 2});
    P.G.SetActiveRowShow(true);
    P.G.SetActiveRowColor(Active);
    P.G.SetShowSel(C.ShowSel);
    // The option is added to those already set, since SetOptions replaces the whole set.
    if (C.RowSelect)
      P.G.SetOptions(P.G.Options() | GridOptionBit(goRowSelect));
    P.Paint();
    EXPECT_EQ(P.CellColor(C.Col, C.Row), C.Expected);
  }
}

TEST(BaseGridPaint, WideLinesLieInsideTheCellAndShrinkItsContent)
{
  TPaintedGrid P;
  P.G.SetGridLineWidth(3);
  P.G.SetGridLineColor(TPaintedGrid::Special);
  P.Paint();
  // Cell (2, 3) spans x 80..120, y 60..80: a 3-pixel line centred 2 pixels
  // inside its bottom and right edges.
  for (const int32_t Y : {77, 78, 79})
    EXPECT_EQ(P.At(100, Y), TPaintedGrid::Special) << Y;
  // The line centred on y 78 covers 77 to 79, so 76 is the first pixel that must still show the
  // background.
  EXPECT_EQ(P.At(100, 76), TPaintedGrid::Back);
  for (const int32_t X : {117, 118, 119})
    EXPECT_EQ(P.At(X, 70), TPaintedGrid::Special) << X;
  EXPECT_EQ(P.At(116, 70), TPaintedGrid::Back);
  // Without this flag the loop would pass silently if cell (2, 3) had no content drawn at all.
  bool Found = false;
  for (const auto& [Cell, Rect] : P.G.Contents)
    if (Cell == TPoint{2, 3}) {
      Found = true;
      // The content keeps 3 pixels away from each side: 80 + 3, 60 + 3, 120 - 3 and 80 - 3.
      EXPECT_EQ(Rect, (TRect{83, 63, 117, 77}));
    }
  EXPECT_TRUE(Found);
}

TEST(BaseGridPaint, AHiddenLastRowAndAnEmptyRowDrawNothingOfTheirOwn)
{
  TPaintedGrid P;
  P.G.SetGridLineColor(TPaintedGrid::Special);
  // With row 3 at height 0, rows 0 to 2 fill y 0..60 and row 4 moves up to 60..80. CellColor would
  // look in the wrong place for row 4, so the checks below use plain pixel positions.
  P.G.SetRowHeights(3, 0);
  P.G.SetHideLastRow(true);
  P.Paint();
  for (int32_t C = 0; C < 5; ++C) {
    EXPECT_FALSE(P.DrewContent(C, 3)) << C;
    EXPECT_FALSE(P.DrewContent(C, 4)) << C;
  }
  // Shows that contents were recorded in this paint, so the checks above do not pass just because
  // nothing was drawn.
  EXPECT_TRUE(P.DrewContent(2, 2));
  // The last row (now y 60..80) is the grid colour through, its lines too.
  EXPECT_EQ(P.At(100, 70), TPaintedGrid::Back);
  EXPECT_EQ(P.At(100, 79), TPaintedGrid::Back);
  EXPECT_EQ(P.At(119, 70), TPaintedGrid::Back);
  // A row above it keeps its lines.
  EXPECT_EQ(P.At(100, 59), TPaintedGrid::Special);
}

TEST(BaseGridPaint, BackgroundOnlyPassPaintsASelectedCellInTheActiveRowColours)
{
  TPaintedGrid P;
  P.G.SetActiveRowColor(TPaintedGrid::Special);
  // The active row is switched off, and the selected cell still takes its colour in this pass.
  ASSERT_FALSE(P.G.ActiveRowShow());
  // Drawn where the cell stands in the grid: a rectangle left of the fixed
  // column's edge would be clipped away.
  QImage Img(200, 100, QImage::Format_RGB32);
  Img.fill(Qt::black);
  TCanvas C;
  C.BindImage(&Img);
  // Calls the cell painter directly on a separate canvas instead of painting the grid. The
  // rectangle is the cell's own place: 3 * 40 = 120 and 2 * 20 = 40.
  P.G.PaintCellExt(&C, 3, 2, TRect{120, 40, 160, 60}, GridDrawBit(gdSelected));
  C.Release();
  const QRgb Px = Img.pixel(140, 50);
  EXPECT_EQ(RGBColor(qRed(Px), qGreen(Px), qBlue(Px)), TPaintedGrid::Special);
  EXPECT_TRUE(P.G.Contents.empty()); // no content
}

// An empty hover set does not survive being written and read: the second grid ends up with
// hcNormal and hcSelected, not with the 0 given to the first.
TEST(BaseGrid, HoverRowCellsDefaultIsNotTheDeclaredOne)
{
  TTestBaseGrid A;
  A.SetHoverRowCells(0);
  // A value that does travel. Reading clRed in a grid set to clBlue proves that the stream was
  // really read.
  A.SetGridLineColor(clRed);
  TMemoryStream S;
  WriteComponentToStream(S, &A);
  S.SetPosition(0);
  TTestBaseGrid B;
  B.SetGridLineColor(clBlue);
  ReadComponentFromStream(S, &B);
  EXPECT_EQ(B.HoverRowCells(), SetBit(hcNormal) | SetBit(hcSelected));
  EXPECT_EQ(B.GridLineColor(), clRed);
}

TEST(BaseGrid, ReadingAnEmptyLargeGridMakesNothing)
{
  TTestBaseGrid G;
  G.SetColCount(31);
  G.SetRowCount(6001);
  // Reads all 31 * 6001 = 186031 cells. The assertion ends the test at the first failure instead
  // of reporting each cell.
  for (int32_t R = 0; R < G.RowCount(); ++R)
    for (int32_t C = 0; C < G.ColCount(); ++C)
      ASSERT_TRUE(G.GetCellEx(C, R).isEmpty());
  EXPECT_FALSE(G.HasCellProps());
  // Goes further than the check before it: the reads did not even set aside empty slots in the
  // store.
  EXPECT_EQ(G.CellStore().SlotCount(), 0);
}
