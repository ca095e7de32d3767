// The chart data grid on a real chart: which series and value list each
// column shows, the texts of its cells, edits written back into the
// series (and edits that must write nothing), rows, colours and the
// navigator that moves through it.
#include "EditorTestSupport.h"

#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvasctl/EditColor.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/ZuzEvent.h"
#include "chart/core/LabelsList.h"
#include "chart/core/VisualsList.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/ZuzNavigator.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/Filer.h"
#include "platform/Forms.h"
#include "platform/Grids.h"
#include "platform/ObjectText.h"
#include "platform/StdCtrls.h"
#include "platform/ManualClock.h"
#include "platform/Timer.h"
#include "platform/TypInfo.h"
#include "platform/VirtualKeys.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"
#include "platform/QtConvert.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// A series with X, Y and Z values: the grid's 3D mode shows its Y values
// as a matrix of X columns and Z rows.
class TGridXYZSeries : public TChartSeries {
public:
  explicit TGridXYZSeries(TComponent* AOwner) : TChartSeries(AOwner)
  {
    HasZValues = true;
    Z = new TChartValueList(this, QStringLiteral("Z"));
  }
  void AddXYZ(double X, double Y, double ZValue)
  {
    const int32_t I = AddXY(X, Y);
    Z->SetValue(I, ZValue);
  }
  double MaxZValue() const override { return Z->Count() ? const_cast<TChartValueList*>(Z)->MaxValue() : 0; }
  double MinZValue() const override { return Z->Count() ? const_cast<TChartValueList*>(Z)->MinValue() : 0; }
  TChartValueList* Z;
};

bool SameBits(double A, double B) { return std::memcmp(&A, &B, sizeof A) == 0; }

class ChartGridTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Chart = std::make_unique<TEditorChart>();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(40, 40, 420, 300);
    Grid = new TChartGrid(Form.get());
    Grid->SetParent(Form.get());
    Grid->SetBounds(0, 30, 400, 240);
    Nav = new TChartGridNavigator(Form.get());
    Nav->SetParent(Form.get());
    Nav->SetGrid(Grid);
  }
  void TearDown() override
  {
    Form.reset();
    Chart.reset();
  }
  void ShowAndFocus()
  {
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    Grid->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Grid->Focused(); }));
  }
  // Point 1 of the bar given Block, the grid shown on the bar's visuals
  // column at that point and its popup opened there: the popup (nullptr
  // when none opened).
  QMenu* OpenVisualsPopup(TVisualBlock* Block)
  {
    Grid->SetShowVisuals(cgsYes);
    Grid->SetSeries(Chart->Bar);
    Chart->Bar->Visuals()->SetVisual(1, Block);
    Form->Show();
    QApplication::processEvents();
    const int32_t VisualsCol = Grid->ColCount() - 1;
    if (!Grid->IsVisualsColumn(VisualsCol))
      return nullptr;
    Grid->SetCol(VisualsCol);
    Grid->SetRow(Grid->FirstRowNum() + 1);
    Grid->EditVisual(VisualsCol);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }
  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TForm> Form;
  TChartGrid* Grid = nullptr;
  TChartGridNavigator* Nav = nullptr;
};

TEST_F(ChartGridTest, NothingBoundShowsOneEmptyDataRow)
{
  EXPECT_EQ(Grid->RowCount(), 3);
  EXPECT_EQ(Grid->ColCount(), 2); // index and labels
  EXPECT_EQ(Grid->GetSeries(1), nullptr);
  EXPECT_EQ(Grid->CellText(0, 1), QStringLiteral("#"));
  EXPECT_EQ(Grid->CellText(0, 2), QStringLiteral("0"));
}

TEST_F(ChartGridTest, ColumnsMapToSeriesAndLists)
{
  // Line: X 0..5 (a plain sequence), Bar likewise; the line then gets
  // positions of its own.
  struct Case {
    const char* Name;
    TChartGridShow XValues;
    bool Colors, Labels, LineOwnX;
    int32_t ColCount;
    // Column -> series (0 none, 1 line, 2 bar) and list name.
    std::vector<std::pair<int, const char*>> Columns;
  };
  const Case Cases[] = {
      {"auto, sequences", cgsAuto, false, true, false, 4, {{1, "X"}, {1, "Y"}, {2, "Bar"}, {0, ""}}},
      {"auto, line with own X", cgsAuto, false, true, true, 5, {{1, "X"}, {1, "X"}, {1, "Y"}, {2, "Bar"}}},
      {"X always", cgsYes, false, true, false, 6, {{1, "X"}, {1, "X"}, {1, "Y"}, {2, "X"}, {2, "Bar"}}},
      {"X never", cgsNo, false, true, true, 4, {{1, "X"}, {1, "Y"}, {2, "Bar"}}},
      {"no labels", cgsAuto, false, false, false, 3, {{1, "Y"}, {2, "Bar"}}},
      {"colours", cgsAuto, true, true, false, 5, {{0, ""}, {1, "X"}, {1, "Y"}, {2, "Bar"}}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Chart = std::make_unique<TEditorChart>();
    if (C.LineOwnX)
      for (int32_t I = 0; I < Chart->Line->Count(); ++I)
        Chart->Line->SetXValue(I, 10 + 2 * I);
    Grid->SetShowXValues(C.XValues);
    Grid->SetShowColors(C.Colors);
    Grid->SetShowLabels(C.Labels);
    Grid->SetChart(Chart.get());
    EXPECT_EQ(Grid->ColCount(), C.ColCount);
    EXPECT_EQ(Grid->RowCount(), 2 + 6);
    for (size_t K = 0; K < C.Columns.size(); ++K) {
      const int32_t Col = static_cast<int32_t>(K) + 1;
      TChartValueList* L = nullptr;
      TChartSeries* S = Grid->GetSeries(Col, L);
      TChartSeries* Want = C.Columns[K].first == 1   ? static_cast<TChartSeries*>(Chart->Line)
                           : C.Columns[K].first == 2 ? static_cast<TChartSeries*>(Chart->Bar)
                                                     : nullptr;
      EXPECT_EQ(S, Want) << "column " << Col;
      if (Want && Col != Grid->LabelsColumn() && Col != Grid->ColorsColumn()) {
        EXPECT_EQ(L ? L->Name() : String(), QString::fromLatin1(C.Columns[K].second)) << "column " << Col;
      }
    }
    Grid->SetChart(nullptr);
  }
}

TEST_F(ChartGridTest, VisualsAndSingleSeriesColumns)
{
  Grid->SetShowVisuals(cgsYes);
  Grid->SetSeries(Chart->Bar);
  EXPECT_EQ(Grid->Chart(), Chart.get());
  // index, labels, Bar, visuals.
  ASSERT_EQ(Grid->ColCount(), 4);
  EXPECT_TRUE(Grid->IsVisualsColumn(3));
  EXPECT_EQ(Grid->FindHeaderText(3), QStringLiteral("Visuals"));
  EXPECT_EQ(Grid->CellText(3, 2), QStringLiteral("..."));
  EXPECT_EQ(Grid->FindHeaderText(2), QStringLiteral("Bar"));
  EXPECT_EQ(Grid->FindHeaderText(1), QStringLiteral("Text"));
}

TEST_F(ChartGridTest, ASeriesFreedWhileShownIsLetGo)
{
  // Freed from under the grid (a series page's own series goes with it):
  // the grid hears of it from the series' destructor and must not call it.
  auto* Own = new TLineSeries(nullptr);
  Chart->AddSeries(Own);
  Own->Add(4);
  Own->Add(5);
  Grid->SetSeries(Own);
  ASSERT_EQ(Grid->GetSeries(2), Own);
  const auto Gone = reinterpret_cast<uintptr_t>(Own);
  delete Own;
  EXPECT_EQ(Grid->Series(), nullptr);
  for (int32_t C = 0; C < Grid->ColCount(); ++C)
    EXPECT_NE(reinterpret_cast<uintptr_t>(Grid->GetSeries(C)), Gone) << C;
}

// A grid bound to a series keeps the series' chart as Chart once the series
// is freed or unbound, and must still hear of that chart's freeing.
TEST_F(ChartGridTest, TheChartOfAGoneSeriesIsLetGoWhenFreed)
{
  const char* const Ways[] = {"series freed", "series unbound"};
  for (const char* Way : Ways) {
    SCOPED_TRACE(Way);
    auto* Owned = new TEditorChart;
    Grid->SetSeries(Owned->Line);
    ASSERT_EQ(Grid->Chart(), Owned);
    if (std::strcmp(Way, "series freed") == 0)
      delete Owned->Line;
    else
      Grid->SetSeries(nullptr);
    EXPECT_EQ(Grid->Series(), nullptr);
    EXPECT_EQ(Grid->Chart(), Owned);
    // In chart mode now: the chart's other series.
    EXPECT_EQ(Grid->GetSeries(2), Owned->GetSeries(0));
    delete Owned;
    EXPECT_EQ(Grid->Chart(), nullptr);
    EXPECT_EQ(Grid->GetSeries(2), nullptr);
    EXPECT_EQ(Grid->RowCount(), Grid->FirstRowNum() + 1);
  }
}

// A chart frees the series it owns as it goes, those it no longer lists
// among them: after its own parts, before its free notification. A grid
// bound to such a series must let go of both without reading the chart.
TEST_F(ChartGridTest, FreeingTheChartThatOwnsTheBoundSeriesLetsGoOfBoth)
{
  enum TWay { StillListed, LeftIt, MovedToAnother };
  const struct {
    const char* Name;
    TWay Way;
  } Cases[] = {
      {"still listed in it", StillListed},
      {"left its list", LeftIt},
      {"moved to another chart", MovedToAnother},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto* Owner = new TEditorChart;
    TLineSeries* S = Owner->Line;
    Grid->SetSeries(S);
    ASSERT_EQ(Grid->Chart(), Owner);
    if (Case.Way == LeftIt)
      S->SetParentChart(nullptr);
    else if (Case.Way == MovedToAnother)
      S->SetParentChart(Chart.get());
    ASSERT_EQ(S->Owner(), Owner);
    delete Owner;
    EXPECT_EQ(Grid->Series(), nullptr);
    EXPECT_EQ(Grid->Chart(), nullptr);
    EXPECT_EQ(Grid->GetSeries(2), nullptr);
    EXPECT_EQ(Grid->RowCount(), Grid->FirstRowNum() + 1);
    // The chart the series had moved to lost it with its owner.
    EXPECT_EQ(Chart->SeriesCount(), 2);
  }
}

// The labels column shows a label on one line: the library's label line
// separator, whatever a program set it to, and a carriage return each
// become a blank.
TEST_F(ChartGridTest, EachLineBreakOfALabelShowsAsABlank)
{
  const QChar Saved = ZuzTextLineBreak;
  const auto Restore = qScopeGuard([&] { ZuzTextLineBreak = Saved; });
  const struct {
    QChar Separator;
    const char16_t* Label;
    const char16_t* Shown;
  } Cases[] = {
      {QChar(u'\r'), u"two\rlines", u"two lines"},
      {QChar(u'|'), u"a|b|c", u"a b c"},
      {QChar(u'|'), u"a\rb", u"a b"},
      {QChar(u'|'), u"no break", u"no break"},
  };
  Grid->SetSeries(Chart->Line);
  for (const auto& Case : Cases) {
    ZuzTextLineBreak = Case.Separator;
    Chart->Line->Labels()->SetLabel(0, QString::fromUtf16(Case.Label));
    EXPECT_EQ(Grid->CellText(1, 2), QString::fromUtf16(Case.Shown)) << QString::fromUtf16(Case.Label).toStdString();
  }
}

TEST_F(ChartGridTest, CellTexts)
{
  Chart->Line->XValues()->SetDateTime(true);
  Chart->Line->SetXValue(0, 0.5);
  Chart->Line->SetXValue(1, 45000.5);
  Chart->Line->SetNull(2);
  Chart->Line->Labels()->SetLabel(3, QStringLiteral("two\rlines"));
  Chart->Line->SetYValue(4, 1234.5);
  Grid->SetShowXValues(cgsYes);
  Grid->SetChart(Chart.get());
  EXPECT_EQ(Grid->CellText(2, 2), TimeToStr(0.5));
  EXPECT_EQ(Grid->CellText(2, 2), QStringLiteral("12:00:00"));
  EXPECT_EQ(Grid->CellText(2, 3), DateTimeToStr(45000.5));
  EXPECT_EQ(Grid->CellText(2, 3), QStringLiteral("15/03/2023 12:00:00"));
  // A null point shows the value it keeps.
  EXPECT_EQ(Grid->CellText(3, 4), QStringLiteral("4"));
  EXPECT_EQ(Grid->CellText(1, 5), QStringLiteral("two lines"));
  EXPECT_EQ(Grid->CellText(3, 6), QStringLiteral("1,234.5"));
  EXPECT_EQ(Grid->CellText(0, 0), QString());
  EXPECT_EQ(Grid->CellText(0, 1), QStringLiteral("#"));
  EXPECT_EQ(Grid->CellText(3, 1), QStringLiteral("Y"));
  // Rows past a series' points are empty.
  Chart->Bar->Delete(5);
  EXPECT_EQ(Grid->RowCount(), 8);
  EXPECT_EQ(Grid->CellText(5, 7), QString());
}

TEST_F(ChartGridTest, EditsWriteTheSeries)
{
  Chart->Line->XValues()->SetDateTime(true);
  Grid->SetShowXValues(cgsYes);
  Grid->SetChart(Chart.get());
  // index, labels, line X, line Y, bar X, bar Bar.
  ASSERT_EQ(Grid->ColCount(), 6);
  struct Case {
    const char* Name;
    int32_t Col, Row;
    const char* Text;
    int32_t Point;
    double X, Y;
    bool Null;
    int32_t Count;
    bool Event;
  };
  const Case Cases[] = {
      {"number", 3, 2, "12.25", 0, 0, 12.25, false, 6, true},
      {"number with a comma", 3, 3, "1,5", 1, 1, 7, false, 6, false},
      {"number with two commas", 3, 3, "1,2,3", 1, 1, 7, false, 6, false},
      {"grouped thousands", 3, 3, "1,234.5", 1, 1, 7, false, 6, false},
      {"date-time", 2, 4, "15/03/2023 12:00:00", 2, 45000.5, 4, false, 6, true},
      {"empty makes null", 3, 5, "", 3, 3, 9, true, 6, true},
      {"letters change nothing", 3, 6, "abc", 4, 4, 6, false, 6, false},
      {"a row past the points pads", 3, 11, "5", 9, 9, 5, false, 10, true},
  };
  // Counted for the whole test: the handler stays with the grid after the
  // table.
  int Events = 0;
  Grid->OnSetEditText = [&Events](TObject*, int32_t, int32_t, const String&) { ++Events; };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Events = 0;
    Grid->CommitText(C.Col, C.Row, QString::fromLatin1(C.Text));
    TLineSeries* L = Chart->Line;
    ASSERT_EQ(L->Count(), C.Count);
    EXPECT_EQ(L->XValue(C.Point), C.X);
    EXPECT_EQ(L->YValue(C.Point), C.Y);
    EXPECT_EQ(L->IsNull(C.Point), C.Null);
    EXPECT_EQ(Events, C.Event ? 1 : 0);
  }
  // Padding points are null; typing into one makes it a point again, in
  // the series colour.
  EXPECT_TRUE(Chart->Line->IsNull(7));
  Grid->CommitText(3, 9, QStringLiteral("8"));
  EXPECT_FALSE(Chart->Line->IsNull(7));
  EXPECT_EQ(Chart->Line->GetValueColor(7), Chart->Line->SeriesColor());
  EXPECT_EQ(Grid->RowCount(), 2 + 10);
  // A label for a row past every series' points pads them all.
  Grid->CommitText(1, 13, QStringLiteral("far"));
  EXPECT_EQ(Chart->Line->Count(), 12);
  EXPECT_EQ(Chart->Bar->Count(), 12);
  EXPECT_EQ(Chart->Bar->Labels()->GetLabel(11), QStringLiteral("far"));
  EXPECT_TRUE(Chart->Bar->ManualData);
}

TEST_F(ChartGridTest, ThreeDModeShowsAMatrix)
{
  auto* S = new TGridXYZSeries(Chart.get());
  for (int Z = 1; Z <= 3; ++Z)
    for (int X = 1; X <= 4; ++X)
      if (!(X == 4 && Z == 3))
        S->AddXYZ(X, X * 10 + Z, Z);
  Chart->AddSeries(S);
  Grid->SetChart(Chart.get());
  Grid->SetGrid3DMode(true);
  EXPECT_EQ(Grid->ColCount(), 5);
  EXPECT_EQ(Grid->RowCount(), 5);
  EXPECT_EQ(Grid->LabelsColumn(), -1);
  EXPECT_EQ(Grid->CellText(2, 3), QStringLiteral("22"));
  EXPECT_EQ(Grid->CellText(0, 2), QStringLiteral("1"));
  EXPECT_EQ(Grid->FindHeaderText(1), QStringLiteral("1"));
  // Cell (2, 3) is the point at X 2 and Z 2.
  Grid->CommitText(2, 3, QStringLiteral("99"));
  int32_t At = -1;
  for (int32_t I = 0; I < S->Count(); ++I)
    if (S->XValue(I) == 2 && S->Z->GetValue(I) == 2)
      At = I;
  ASSERT_GE(At, 0);
  EXPECT_EQ(S->YValue(At), 99);
  EXPECT_EQ(Grid->CellText(2, 3), QStringLiteral("99"));
  // (4, 3) has no point: nothing is written and nothing grows.
  EXPECT_EQ(Grid->CellText(4, 4), QString());
  const int32_t Count = S->Count();
  Grid->CommitText(4, 4, QStringLiteral("7"));
  EXPECT_EQ(S->Count(), Count);
  // Insert appends a null point and the matrix grows by one row, not by a
  // row per point.
  Grid->Insert();
  EXPECT_EQ(S->Count(), Count + 1);
  EXPECT_EQ(Grid->RowCount(), 6);
  // Up on the last row over a null point without label drops that point
  // and the matrix loses its last row.
  Grid->SetCol(1);
  Grid->SetRow(Grid->RowCount() - 1);
  S->SetNull(Grid->Row() - Grid->FirstRowNum());
  uint16_t Key = VK_UP;
  Grid->KeyDown(Key, 0);
  EXPECT_EQ(S->Count(), Count);
  EXPECT_EQ(Grid->RowCount(), 5);
}

// A grid bound to the second of two XYZ series shows and writes that
// series' matrix, not the chart's first one's.
TEST_F(ChartGridTest, ThreeDModeOfABoundSeriesShowsThatSeries)
{
  TGridXYZSeries* Series[2] = {new TGridXYZSeries(Chart.get()), new TGridXYZSeries(Chart.get())};
  for (int K = 0; K < 2; ++K) {
    for (int Z = 1; Z <= 2; ++Z)
      for (int X = 1; X <= 3; ++X)
        Series[K]->AddXYZ(X, (K + 1) * 100 + X * 10 + Z, Z);
    Chart->AddSeries(Series[K]);
  }
  Grid->SetSeries(Series[1]);
  Grid->SetGrid3DMode(true);
  EXPECT_EQ(Grid->GetXYZSeries(), Series[1]);
  EXPECT_EQ(Grid->CellText(2, 3), QStringLiteral("222"));
  Grid->CommitText(2, 3, QStringLiteral("5"));
  // The point at X 2 and Z 2 of each series.
  for (int K = 0; K < 2; ++K) {
    int32_t At = -1;
    for (int32_t I = 0; I < Series[K]->Count(); ++I)
      if (Series[K]->XValue(I) == 2 && Series[K]->Z->GetValue(I) == 2)
        At = I;
    ASSERT_GE(At, 0);
    EXPECT_EQ(Series[K]->YValue(At), K == 1 ? 5 : 122) << K;
  }
}

TEST_F(ChartGridTest, EscAndUnchangedCommitsLeaveValuesBitIdentical)
{
  // The value format rounds (3 decimals) and groups thousands.
  const double Exact = 1234.56789012345;
  Chart->Line->SetYValue(1, Exact);
  Chart->Line->SetNull(2);
  const double NullValue = Chart->Line->YValue(2);
  Grid->SetChart(Chart.get());
  ShowAndFocus();
  EXPECT_EQ(Grid->CellText(2, 3), QStringLiteral("1,234.568"));

  // Esc on an edited cell.
  Grid->SetCol(2);
  Grid->SetRow(3);
  Grid->StartEditing();
  ASSERT_TRUE(Grid->EditorMode());
  QTest::keyClicks(Grid->InplaceEditor()->Handle(), QStringLiteral("77"));
  QTest::keyClick(Grid->InplaceEditor()->Handle(), Qt::Key_Escape);
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_TRUE(SameBits(Chart->Line->YValue(1), Exact));
  EXPECT_FALSE(Chart->Line->IsNull(1));

  // Esc on a null point keeps it null with its value.
  Grid->SetRow(4);
  Grid->StartEditing();
  Nav->BtnClick(nbCancel);
  EXPECT_TRUE(Chart->Line->IsNull(2));
  EXPECT_TRUE(SameBits(Chart->Line->YValue(2), NullValue));

  // Opening and leaving the editor without a change.
  Grid->SetRow(3);
  Grid->StartEditing();
  ASSERT_TRUE(Grid->EditorMode());
  Nav->BtnClick(nbPost);
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_TRUE(SameBits(Chart->Line->YValue(1), Exact));

  // An edited number with thousands separators is no plain number: the
  // point keeps its value.
  Grid->StartEditing();
  Grid->InplaceEditor()->SetText(QStringLiteral("2,345.5"));
  Grid->StopEditing(false);
  EXPECT_TRUE(SameBits(Chart->Line->YValue(1), Exact));
}

TEST_F(ChartGridTest, RowsAppendDeleteAndPad)
{
  Grid->SetChart(Chart.get());
  ShowAndFocus();
  // Insert appends a null point to every series.
  Grid->Insert();
  EXPECT_EQ(Chart->Line->Count(), 7);
  EXPECT_EQ(Chart->Bar->Count(), 7);
  EXPECT_TRUE(Chart->Line->IsNull(6));
  EXPECT_EQ(Chart->Line->XValue(6), 6);
  EXPECT_EQ(Grid->Row(), Grid->RowCount() - 1);
  // Up on a trailing null point without label removes it again.
  uint16_t Key = VK_UP;
  Grid->SetCol(2);
  Grid->KeyDown(Key, 0);
  EXPECT_EQ(Chart->Line->Count(), 6);
  EXPECT_EQ(Chart->Bar->Count(), 7);
  // Down on the last row appends a null point to the column's series.
  Grid->SetRow(Grid->RowCount() - 1);
  Key = VK_DOWN;
  Grid->KeyDown(Key, 0);
  EXPECT_EQ(Chart->Line->Count(), 7);
  EXPECT_EQ(Chart->Bar->Count(), 7);
  EXPECT_TRUE(Chart->Line->IsNull(6));
  EXPECT_EQ(Grid->Row(), Grid->RowCount() - 1);
  // Ctrl+Delete deletes the row's point from every series and renumbers
  // X lists that are not shown.
  Grid->SetRow(2 + 1);
  Key = VK_DELETE;
  Grid->KeyDown(Key, ssCtrl);
  EXPECT_EQ(Chart->Line->Count(), 6);
  EXPECT_EQ(Chart->Bar->Count(), 6);
  for (int32_t I = 0; I < Chart->Line->Count(); ++I)
    EXPECT_EQ(Chart->Line->XValue(I), I);
  EXPECT_EQ(Chart->Line->YValue(1), 4);
  // A read-only grid changes nothing.
  Grid->SetReadOnly(true);
  Grid->Insert();
  Grid->Delete();
  EXPECT_EQ(Chart->Line->Count(), 6);
}

// A horizontal series counts its points along Y: Insert appends a null
// point at X 0 and Y = the points it had, and the grid grows by that row.
TEST_F(ChartGridTest, InsertOnAHorizontalSeriesCountsAlongY)
{
  auto* H = new THorizBarSeries(Chart.get());
  H->SetParentChart(Chart.get());
  H->AddXY(7, 0);
  H->AddXY(8, 1);
  H->AddXY(9, 2);
  Grid->SetSeries(H);
  const int32_t Rows = Grid->RowCount();
  Grid->Insert();
  ASSERT_EQ(H->Count(), 4);
  EXPECT_EQ(H->XValue(3), 0);
  EXPECT_EQ(H->YValue(3), 3);
  EXPECT_TRUE(H->IsNull(3));
  EXPECT_EQ(Grid->RowCount(), Rows + 1);
  EXPECT_EQ(Grid->Row(), Grid->RowCount() - 1);
}

// Every point has its row: one row per point of the longest series (at
// least one data row) after Insert, after Up drops a trailing null point
// and after Delete drops the fourth row's points, whichever series was
// shorter or came last.
TEST_F(ChartGridTest, InsertAndUpLeaveARowForEveryPoint)
{
  enum TAction { Insert, Up, Delete };
  struct TCase {
    const char* Name;
    TAction Action;
    // Points of the line (ending in a null point without label), the bar
    // and a third line series; -1 leaves the third out.
    int32_t Line, Bar, Third;
    int32_t LineAfter, BarAfter;
  };
  const TCase Cases[] = {
      {"insert, the last series empty", Insert, 6, 6, 0, 7, 7},
      {"insert, the last series shorter", Insert, 6, 2, -1, 7, 3},
      {"insert, the last series longer", Insert, 2, 6, -1, 3, 7},
      {"up, another series holds the row", Up, 6, 6, -1, 5, 6},
      {"up, no other series holds the row", Up, 6, 3, -1, 5, 3},
      {"delete, every series holds the row", Delete, 6, 6, -1, 5, 5},
      {"delete, the shorter series lacks the row", Delete, 6, 3, -1, 5, 3},
      {"delete, the last series empty", Delete, 6, 6, 0, 5, 5},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Chart = std::make_unique<TEditorChart>();
    Chart->Line->Clear();
    Chart->Bar->Clear();
    for (int32_t I = 0; I < C.Line - 1; ++I)
      Chart->Line->Add(I + 1);
    Chart->Line->AddNull(String());
    for (int32_t I = 0; I < C.Bar; ++I)
      Chart->Bar->Add(I + 1);
    if (C.Third >= 0)
      Chart->AddSeries(new TLineSeries(Chart.get()));
    Grid->SetChart(Chart.get());
    ASSERT_EQ(Grid->RowCount(), 2 + std::max(C.Line, C.Bar));
    if (C.Action == Insert) {
      Grid->Insert();
    } else if (C.Action == Delete) {
      Grid->SetRow(2 + 3);
      Grid->Delete();
    } else {
      Grid->SetCol(2); // the line's Y
      Grid->SetRow(2 + C.Line - 1);
      uint16_t Key = VK_UP;
      Grid->KeyDown(Key, 0);
    }
    ASSERT_EQ(Chart->Line->Count(), C.LineAfter);
    ASSERT_EQ(Chart->Bar->Count(), C.BarAfter);
    EXPECT_EQ(Grid->RowCount(), 2 + std::max(C.LineAfter, C.BarAfter));
    Grid->SetChart(nullptr);
  }
}

// A horizontal series whose positions (its Y) are 0, 1, ... hides them and
// shows its values (its X): deleting a row renumbers the hidden positions
// and leaves every other point's value as it was.
TEST_F(ChartGridTest, DeleteOnAHorizontalSeriesRenumbersItsPositionsNotItsValues)
{
  auto* H = new THorizBarSeries(Chart.get());
  H->SetParentChart(Chart.get());
  for (double V : {10.0, 20.0, 30.0, 40.0})
    H->AddXY(V, H->Count());
  Grid->SetSeries(H);
  // index, labels, the values.
  ASSERT_EQ(Grid->ColCount(), 3);
  Grid->SetRow(Grid->FirstRowNum() + 1);
  Grid->Delete();
  ASSERT_EQ(H->Count(), 3);
  const double Values[] = {10, 30, 40};
  for (int32_t I = 0; I < 3; ++I) {
    EXPECT_EQ(H->XValue(I), Values[I]) << I;
    EXPECT_EQ(H->YValue(I), I) << I;
  }
}

// Where no editor may open, F2 and Delete leave the grid out of editor
// mode, so that Ctrl+Delete (refused while an edit is open) still deletes.
TEST_F(ChartGridTest, ARefusedEditorLeavesNoEditorMode)
{
  struct TCase {
    const char* Name;
    Qt::Key Key;
    bool OnColours;
    bool Veto;
  };
  const TCase Cases[] = {
      {"Delete on the colours column", Qt::Key_Delete, true, false},
      {"Delete on a vetoed cell", Qt::Key_Delete, false, true},
      {"F2 on a vetoed cell", Qt::Key_F2, false, true},
  };
  Grid->SetShowColors(true);
  Grid->SetChart(Chart.get());
  ShowAndFocus();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Grid->OnEditingCell = [&C](TCustomChartGrid*, int32_t, int32_t, bool& Allow) { Allow = Allow && !C.Veto; };
    Grid->SetCol(C.OnColours ? Grid->ColorsColumn() : 3);
    Grid->SetRow(Grid->FirstRowNum());
    const int32_t Before = Chart->Line->Count();
    QTest::keyClick(Grid->Handle(), C.Key);
    EXPECT_FALSE(Grid->EditorMode());
    QTest::keyClick(Grid->Handle(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Chart->Line->Count(), Before - 1);
  }
}

// Up on the last row removes a trailing null point without label also
// while an edit is open there; the edit goes with the row.
TEST_F(ChartGridTest, UpRemovesATrailingNullRowUnderAnOpenEdit)
{
  Grid->SetSeries(Chart->Line);
  ShowAndFocus();
  Grid->Insert();
  ASSERT_EQ(Chart->Line->Count(), 7);
  Grid->SetCol(2);
  Grid->StartEditing();
  ASSERT_TRUE(Grid->EditorMode());
  ASSERT_TRUE(Grid->InplaceEditor() && Grid->InplaceEditor()->Visible());
  QTest::keyClick(Grid->InplaceEditor()->Handle(), Qt::Key_Up);
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_EQ(Chart->Line->Count(), 6);
  EXPECT_EQ(Grid->RowCount(), Grid->FirstRowNum() + 6);
  EXPECT_EQ(Grid->Row(), Grid->RowCount() - 1);
}

TEST_F(ChartGridTest, ColoursAndNullPoints)
{
  Grid->SetShowColors(true);
  Grid->SetChart(Chart.get());
  ASSERT_EQ(Grid->ColorsColumn(), 1);
  Grid->SetCol(1);
  Grid->SetRow(2 + 2);
  TColor C = clNone;
  EXPECT_EQ(Grid->GetSeriesColor(C), Chart->Line);
  EXPECT_EQ(C, Chart->Line->SeriesColor());
  int Changes = 0;
  Grid->OnChangeColor = [&](TObject*) { ++Changes; };
  Grid->ChangeColor(0x123456);
  EXPECT_EQ(Chart->Line->GetValueColor(2), 0x123456);
  Grid->ChangeColor(clNone);
  EXPECT_TRUE(Chart->Line->IsNull(2));
  {
    TColorDialogAnswer Answer(0x00FF00);
    Grid->ChangeColor();
    EXPECT_EQ(Answer.Calls, 1);
  }
  EXPECT_EQ(Chart->Line->GetValueColor(2), 0x00FF00);
  {
    TColorDialogAnswer Cancelled(clNone);
    Grid->ChangeColor();
  }
  EXPECT_EQ(Chart->Line->GetValueColor(2), 0x00FF00);
  EXPECT_EQ(Changes, 3);
  // No editor opens on the colours column.
  Grid->StartEditing();
  Grid->ShowEditor();
  EXPECT_FALSE(Grid->EditorMode() && Grid->InplaceEditor() && Grid->InplaceEditor()->Visible());
}

// Enter, Space and F2 on the colours column open the colour dialog for the
// point, but not on a read-only grid, whose points keep their colours.
TEST_F(ChartGridTest, ColourKeysRecolourOnlyAnEditableGrid)
{
  struct TCase {
    const char* Name;
    Qt::Key Key;
    bool ReadOnly;
    int Dialogs;
  };
  const TCase Cases[] = {
      {"Return, editable", Qt::Key_Return, false, 1}, {"Space, editable", Qt::Key_Space, false, 1},
      {"F2, editable", Qt::Key_F2, false, 1},         {"Return, read-only", Qt::Key_Return, true, 0},
      {"Space, read-only", Qt::Key_Space, true, 0},   {"F2, read-only", Qt::Key_F2, true, 0},
  };
  Grid->SetShowColors(true);
  Grid->SetChart(Chart.get());
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Chart->Line->SetValueColor(2, 0x123456);
    Grid->SetReadOnly(C.ReadOnly);
    Grid->SetCol(Grid->ColorsColumn());
    Grid->SetRow(Grid->FirstRowNum() + 2);
    TColorDialogAnswer Answer(0x00FF00);
    QTest::keyClick(Grid->Handle(), C.Key);
    EXPECT_EQ(Answer.Calls, C.Dialogs);
    EXPECT_EQ(Chart->Line->GetValueColor(2), C.Dialogs ? TColor(0x00FF00) : TColor(0x123456));
  }
}

// A read-only grid changes no point and no series from the keyboard: Up on
// a trailing null point keeps it, and the keys that append, insert, delete,
// edit, or (with AllowInsertSeries) add and drop series write nothing.
TEST_F(ChartGridTest, KeysOfAReadOnlyGridChangeNoPointNorSeries)
{
  enum TWhere { TrailingNull, ValueCell, LastColumn };
  struct TCase {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    TWhere Where;
  };
  const TCase Cases[] = {
      {"Up on the trailing null point", Qt::Key_Up, Qt::NoModifier, TrailingNull},
      {"Down on the last row", Qt::Key_Down, Qt::NoModifier, TrailingNull},
      {"Insert", Qt::Key_Insert, Qt::NoModifier, ValueCell},
      {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, ValueCell},
      {"Delete", Qt::Key_Delete, Qt::NoModifier, ValueCell},
      {"F2", Qt::Key_F2, Qt::NoModifier, ValueCell},
      {"a digit typed", Qt::Key_5, Qt::NoModifier, ValueCell},
      {"Left on the last column, its series empty", Qt::Key_Left, Qt::NoModifier, LastColumn},
      {"Right on the last column", Qt::Key_Right, Qt::NoModifier, LastColumn},
  };
  // The line series ends in a null point without label; an empty series
  // comes last.
  Chart->Line->AddNull(String());
  auto* Empty = new TLineSeries(Chart.get());
  Empty->SetName(QStringLiteral("Empty"));
  Chart->AddSeries(Empty);
  // Every series by name, with its points as text: values, null flags and
  // labels.
  const auto Points = [this] {
    QStringList Out;
    for (int32_t S = 0; S < Chart->SeriesCount(); ++S) {
      TChartSeries* Series = Chart->GetSeries(S);
      QStringList P{Series->Name() + QLatin1Char(':')};
      for (int32_t I = 0; I < Series->Count(); ++I)
        P << QStringLiteral("%1%2'%3'")
                 .arg(Series->YValue(I))
                 .arg(Series->IsNull(I) ? QStringLiteral("n") : QString())
                 .arg(Series->Labels()->GetLabel(I));
      Out << P.join(QLatin1Char(' '));
    }
    return Out;
  };
  const QStringList Before = Points();
  ASSERT_EQ(Before.size(), 3);
  Grid->SetAllowInsertSeries(true);
  Grid->SetChart(Chart.get());
  Grid->SetReadOnly(true);
  ShowAndFocus();
  // index, labels, line Y, bar Bar, empty series Y.
  ASSERT_EQ(Grid->ColCount(), 5);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    switch (C.Where) {
    case TrailingNull:
      Grid->SetCol(2);
      Grid->SetRow(Grid->RowCount() - 1);
      ASSERT_EQ(Grid->Row() - Grid->FirstRowNum(), 6);
      break;
    case ValueCell:
      Grid->SetCol(2);
      Grid->SetRow(Grid->FirstRowNum() + 1);
      break;
    case LastColumn:
      Grid->SetCol(Grid->ColCount() - 1);
      Grid->SetRow(Grid->FirstRowNum() + 1);
      break;
    }
    QTest::keyClick(Grid->Handle(), C.Key, C.Modifiers);
    EXPECT_FALSE(Grid->EditorMode() && Grid->InplaceEditor() && Grid->InplaceEditor()->Visible());
    EXPECT_EQ(Points(), Before);
    EXPECT_EQ(Grid->RowCount(), Grid->FirstRowNum() + 7);
  }
}

// With AllowInsertSeries the keyboard makes and drops whole series: typing
// into an empty chart makes a bar series, Right on the last column adds a
// series of the last one's kind, Left there drops it again while empty.
TEST_F(ChartGridTest, SeriesAreAddedAndDroppedFromTheKeyboard)
{
  TEditorChart Empty;
  delete Empty.Line;
  delete Empty.Bar;
  ASSERT_EQ(Empty.SeriesCount(), 0);
  Grid->SetChart(&Empty);
  // Without the option nothing is made.
  Grid->CommitText(1, Grid->FirstRowNum(), QStringLiteral("label"));
  EXPECT_EQ(Empty.SeriesCount(), 0);
  Grid->SetAllowInsertSeries(true);
  Grid->CommitText(1, Grid->FirstRowNum(), QStringLiteral("first"));
  ASSERT_EQ(Empty.SeriesCount(), 1);
  EXPECT_EQ(Empty.GetSeries(0)->ClassName(), QStringLiteral("TBarSeries"));
  EXPECT_EQ(Empty.GetSeries(0)->Labels()->GetLabel(0), QStringLiteral("first"));

  Grid->SetCol(Grid->ColCount() - 1);
  uint16_t Key = VK_RIGHT;
  Grid->KeyDown(Key, 0);
  ASSERT_EQ(Empty.SeriesCount(), 2);
  TChartSeries* Added = Empty.GetSeries(1);
  EXPECT_EQ(Added->ClassName(), QStringLiteral("TBarSeries"));
  EXPECT_NE(Added->Name(), Empty.GetSeries(0)->Name());
  EXPECT_TRUE(Added->Name().startsWith(QStringLiteral("Series")));
  EXPECT_EQ(Added->Count(), 0);

  Grid->SetCol(Grid->ColCount() - 1);
  Key = VK_LEFT;
  Grid->KeyDown(Key, 0);
  EXPECT_EQ(Empty.SeriesCount(), 1);
  // The remaining series has a point: Left leaves it.
  Grid->SetCol(Grid->ColCount() - 1);
  Key = VK_LEFT;
  Grid->KeyDown(Key, 0);
  EXPECT_EQ(Empty.SeriesCount(), 1);
  // In 3D mode the option is off.
  Grid->SetGrid3DMode(true);
  Grid->SetCol(Grid->ColCount() - 1);
  Key = VK_RIGHT;
  Grid->KeyDown(Key, 0);
  EXPECT_EQ(Empty.SeriesCount(), 1);
  Grid->SetChart(nullptr);
}

// Right on the last column adds the series first and then moves on, as
// the key does anywhere else: the cursor lands in the new series' column.
TEST_F(ChartGridTest, RightOnTheLastColumnMovesIntoTheAddedSeries)
{
  Grid->SetAllowInsertSeries(true);
  Grid->SetChart(Chart.get());
  const int32_t Last = Grid->ColCount() - 1;
  Grid->SetCol(Last);
  uint16_t Key = VK_RIGHT;
  Grid->KeyDown(Key, 0);
  ASSERT_EQ(Chart->SeriesCount(), 3);
  EXPECT_EQ(Grid->Col(), Last + 1);
  EXPECT_EQ(Grid->GetSeries(Grid->Col()), Chart->GetSeries(2));
  Grid->SetChart(nullptr);
}

// Who may open the editor: OnEditingCell vetoes a cell; a series fed by a
// data source is edited only with AllowChanges.
TEST_F(ChartGridTest, EditingIsVetoedByTheEventAndBySourcedSeries)
{
  Grid->SetChart(Chart.get());
  ShowAndFocus();
  const int32_t LineY = 2, BarCol = 3;
  int32_t VetoCol = -1;
  Grid->OnEditingCell = [&VetoCol](TCustomChartGrid*, int32_t ACol, int32_t, bool& Allow) {
    if (ACol == VetoCol)
      Allow = false;
  };
  auto Opens = [&](int32_t Col) {
    Grid->SetCol(Col);
    Grid->SetRow(Grid->FirstRowNum());
    Grid->StartEditing();
    const bool Open = Grid->EditorMode() && Grid->InplaceEditor() && Grid->InplaceEditor()->Visible();
    Grid->StopEditing(true);
    return Open;
  };
  EXPECT_TRUE(Opens(LineY));
  VetoCol = LineY;
  EXPECT_FALSE(Opens(LineY));
  EXPECT_TRUE(Opens(BarCol));
  VetoCol = -1;
  Chart->Bar->SetDataSource(Chart->Line);
  EXPECT_FALSE(Opens(BarCol));
  Grid->AllowChanges = true;
  EXPECT_TRUE(Opens(BarCol));
  Chart->Bar->SetDataSource(nullptr);
}

// A left press on a column's field name selects the whole column below the
// fixed rows; pressing again shrinks it to the current row's cell. The
// labels column (column FixedCols) is not selected this way.
TEST(ChartGridMouse, AFieldNameSelectsItsColumnAndAgainTheCell)
{
  EnsureQtApplication();
  class TPressedGrid : public TChartGrid {
  public:
    using TChartGrid::MouseDown;
    using TChartGrid::TChartGrid;
  };
  TEditorChart Chart;
  TForm Form(nullptr);
  Form.SetBounds(40, 40, 520, 300);
  auto* Grid = new TPressedGrid(&Form);
  Grid->SetParent(&Form);
  Grid->SetBounds(0, 0, 500, 260);
  Grid->SetShowXValues(cgsYes);
  Grid->SetChart(&Chart);
  Form.Show();
  QApplication::processEvents();
  ASSERT_EQ(Grid->FixedRows(), 2);
  const auto Press = [Grid](int32_t Col) {
    const TRect R = Grid->CellRect(Col, 1);
    Grid->MouseDown(mbLeft, 0, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  };
  Grid->SetRow(4);
  const TGridRect Before = Grid->Selection();
  Press(3);
  EXPECT_EQ(Grid->Selection(), (TGridRect{3, 2, 3, Grid->RowCount() - 1}));
  Press(3);
  EXPECT_EQ(Grid->Selection(), (TGridRect{3, Grid->Row(), 3, Grid->Row()}));
  Grid->SetSelection(Before);
  Press(Grid->FixedCols());
  EXPECT_EQ(Grid->Selection(), Before);
  Grid->SetChart(nullptr);
}

TEST_F(ChartGridTest, NavigatorEnablesByRowAndMoves)
{
  Grid->SetChart(Chart.get());
  struct Case {
    int32_t Row;
    bool First, Prior, Next, Last;
  };
  const Case Cases[] = {{2, false, false, true, true}, {4, true, true, true, true}, {7, true, true, false, false}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Row);
    Grid->SetRow(C.Row);
    EXPECT_EQ(Nav->Buttons[nbFirst]->Enabled(), C.First);
    EXPECT_EQ(Nav->Buttons[nbPrior]->Enabled(), C.Prior);
    EXPECT_EQ(Nav->Buttons[nbNext]->Enabled(), C.Next);
    EXPECT_EQ(Nav->Buttons[nbLast]->Enabled(), C.Last);
    EXPECT_TRUE(Nav->Buttons[nbInsert]->Enabled());
    EXPECT_TRUE(Nav->Buttons[nbDelete]->Enabled());
    EXPECT_FALSE(Nav->Buttons[nbPost]->Enabled());
  }
  Nav->BtnClick(nbFirst);
  EXPECT_EQ(Grid->Row(), 2);
  Nav->BtnClick(nbNext);
  EXPECT_EQ(Grid->Row(), 3);
  Nav->BtnClick(nbLast);
  EXPECT_EQ(Grid->Row(), 7);
  Nav->BtnClick(nbPrior);
  EXPECT_EQ(Grid->Row(), 6);
  std::vector<TZuzNavigateBtn> Clicked;
  Nav->OnButtonClicked = [&](TZuzNavigateBtn B) { Clicked.push_back(B); };
  Nav->BtnClick(nbNext);
  EXPECT_EQ(Clicked, std::vector<TZuzNavigateBtn>{nbNext});
}

// A second navigator given the grid takes it over; the first one letting
// go of it afterwards (given another grid, none, or freed) leaves the
// second one following the grid's rows.
TEST_F(ChartGridTest, ANavigatorLettingGoOfAGridTakenOverLeavesTheOtherBound)
{
  struct TCase {
    const char* Name;
    std::function<void(TChartGridNavigator*&, TForm*)> LetGo;
  };
  const TCase Cases[] = {
      {"given no grid", [](TChartGridNavigator*& N, TForm*) { N->SetGrid(nullptr); }},
      {"given another grid",
       [](TChartGridNavigator*& N, TForm* F) {
         auto* Other = new TChartGrid(F);
         Other->SetParent(F);
         N->SetGrid(Other);
       }},
      {"freed",
       [](TChartGridNavigator*& N, TForm*) {
         delete N;
         N = nullptr;
       }},
  };
  Grid->SetChart(Chart.get());
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* Second = new TChartGridNavigator(Form.get());
    Second->SetParent(Form.get());
    Second->SetGrid(Grid);
    C.LetGo(Nav, Form.get());
    Grid->SetRow(Grid->FirstRowNum());
    EXPECT_FALSE(Second->Buttons[nbFirst]->Enabled());
    Grid->SetRow(Grid->RowCount() - 1);
    EXPECT_TRUE(Second->Buttons[nbFirst]->Enabled());
    EXPECT_FALSE(Second->Buttons[nbLast]->Enabled());
    Grid->StartEditing();
    EXPECT_TRUE(Second->Buttons[nbPost]->Enabled());
    Grid->StopEditing(true);
    EXPECT_FALSE(Second->Buttons[nbPost]->Enabled());
    Nav = Second;
  }
}

// The navigator a second one took the grid from lets go of it: freeing the
// grid afterwards leaves neither pointing at it.
TEST_F(ChartGridTest, ANavigatorThatLostItsGridHearsNothingMoreOfIt)
{
  auto* Second = new TChartGridNavigator(Form.get());
  Second->SetParent(Form.get());
  Second->SetGrid(Grid);
  EXPECT_EQ(Nav->Grid(), nullptr);
  EXPECT_EQ(Second->Grid(), Grid);
  delete Grid;
  Grid = nullptr;
  EXPECT_EQ(Nav->Grid(), nullptr);
  EXPECT_EQ(Second->Grid(), nullptr);
  delete Nav;
  Nav = nullptr;
}

// Insert, Delete and Edit of the navigator by what the grid is bound to:
// Insert (and Edit with it) needs an editable grid on a chart with series,
// or any bound series, read-only or not; Delete needs points too.
TEST_F(ChartGridTest, NavigatorOffersInsertDeleteAndEditByBinding)
{
  struct TCase {
    const char* Name;
    std::function<void(TChartGrid*, TEditorChart*)> Bind;
    bool ReadOnly;
    bool Insert, Delete, Edit;
  };
  const auto ChartBound = [](TChartGrid* G, TEditorChart* C) { G->SetChart(C); };
  const auto LineBound = [](TChartGrid* G, TEditorChart* C) { G->SetSeries(C->Line); };
  const TCase Cases[] = {
      {"a chart with series", ChartBound, false, true, true, true},
      {"a chart with series, read-only", ChartBound, true, false, false, false},
      {"a chart without series",
       [](TChartGrid* G, TEditorChart* C) {
         delete C->Line;
         delete C->Bar;
         G->SetChart(C);
       },
       false, false, false, false},
      {"a series", LineBound, false, true, true, true},
      {"a series, read-only", LineBound, true, true, true, true},
      {"a series without points",
       [](TChartGrid* G, TEditorChart* C) {
         C->Line->Clear();
         G->SetSeries(C->Line);
       },
       false, true, false, true},
      {"nothing", [](TChartGrid*, TEditorChart*) {}, false, false, false, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Grid->SetSeries(nullptr);
    Grid->SetChart(nullptr);
    Chart = std::make_unique<TEditorChart>();
    Grid->SetReadOnly(C.ReadOnly);
    C.Bind(Grid, Chart.get());
    Nav->EnableButtons();
    EXPECT_EQ(Nav->Buttons[nbInsert]->Enabled(), C.Insert);
    EXPECT_EQ(Nav->Buttons[nbDelete]->Enabled(), C.Delete);
    EXPECT_EQ(Nav->Buttons[nbEdit]->Enabled(), C.Edit);
  }
  Grid->SetSeries(nullptr);
  Grid->SetChart(nullptr);
}

// A live series gains a point and loses its oldest at every sample while
// the grid shows it: the rows the user scrolled to, and the row the
// navigator moved to, stay where they were.
TEST_F(ChartGridTest, PointsArrivingLeaveTheShownRowsAndTheCurrentRow)
{
  TChartSeries* S = Chart->Line;
  for (int32_t I = 0; I < 200; ++I)
    S->Add(I);
  Grid->SetChart(Chart.get());
  Form->Show();
  // A time series gains a point and perhaps drops its oldest; a depth
  // profile is drawn anew from its bins.
  enum TRenewal { Adding, Dropping, Redrawing };
  for (const TRenewal Renewal : {Adding, Dropping, Redrawing}) {
    SCOPED_TRACE(Renewal);
    Grid->SetTopRow(120);
    Grid->SetRow(130);
    // As a display window hands a sample's points to its lines.
    for (int32_t I = 0; I < 3; ++I) {
      S->BeginUpdate();
      if (Renewal == Redrawing) {
        const std::vector<double> Values(S->YValues()->Value.begin(), S->YValues()->Value.end());
        S->Clear();
        for (const double V : Values)
          S->Add(V + 1);
      } else {
        if (Renewal == Dropping)
          S->Delete(0);
        S->Add(1000 + I);
      }
      S->EndUpdate();
    }
    EXPECT_EQ(Grid->TopRow(), 120);
    EXPECT_EQ(Grid->Row(), 130);
  }
  Nav->BtnClick(nbLast);
  const int32_t Last = Grid->Row(), Top = Grid->TopRow();
  EXPECT_GT(Top, 120);
  S->BeginUpdate();
  S->Delete(0);
  S->Add(2000);
  S->EndUpdate();
  EXPECT_EQ(Grid->Row(), Last);
  EXPECT_EQ(Grid->TopRow(), Top);
}

TEST_F(ChartGridTest, AnOpenEditKeepsToItsPointAsTheSeriesChangesUnderIt)
{
  // A dialog's buttons, which Return and Esc in the editor must leave be.
  auto* Ok = new TButton(Form.get());
  Ok->SetParent(Form.get());
  Ok->SetDefault(true);
  Ok->SetCancel(true);
  int Clicks = 0;
  Ok->OnClick = [&Clicks](TObject*) { ++Clicks; };
  TChartSeries* S = Chart->Line;
  Grid->SetSeries(S);
  ShowAndFocus();
  const int32_t First = Grid->FirstRowNum();
  auto YColumn = [&] {
    for (int32_t C = 1; C < Grid->ColCount(); ++C) {
      TChartValueList* L = nullptr;
      if (Grid->GetSeries(C, L) == S && L == S->YValues())
        return C;
    }
    return -1;
  };
  auto PointAt = [&](double X) { return S->XValues()->Locate(X); };
  // Point 30 (X 30) is edited while a sample renews the series as a live
  // window does: drops its oldest points and adds as many, gains points
  // before it, gives every point a new value in place, or drops it.
  enum TChange { DropBefore, GainBefore, NewValues, DropIt };
  struct Case {
    const char* Name;
    TChange Change;
    int32_t Point; // where the edit stands after; -1: ended
  };
  const Case Cases[] = {
      {"three dropped before it", DropBefore, 27},
      {"two gained before it", GainBefore, 32},
      {"new values in place", NewValues, 30},
      {"itself dropped", DropIt, -1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    S->Clear();
    for (int32_t I = 0; I < 60; ++I)
      S->AddXY(I, 100 + I);
    S->RefreshSeries();
    Grid->SetTopRow(First + 25);
    Grid->SetCol(YColumn());
    Grid->SetRow(First + 30);
    Grid->StartEditing();
    ASSERT_TRUE(Grid->EditorMode());
    QTest::keyClicks(Grid->InplaceEditor()->Handle(), QStringLiteral("7"));
    const int32_t Offset = Grid->Row() - Grid->TopRow();

    S->BeginUpdate();
    switch (C.Change) {
    case DropBefore:
      S->Delete(0, 3);
      for (int32_t I = 60; I < 63; ++I)
        S->AddXY(I, 100 + I);
      break;
    case GainBefore:
      S->AddXY(-1, 99);
      S->AddXY(-2, 98);
      break;
    case NewValues:
      for (int32_t I = 0; I < S->Count(); ++I)
        S->YValues()->SetValue(I, 200 + I);
      break;
    case DropIt:
      S->Delete(0, 31);
      for (int32_t I = 60; I < 91; ++I)
        S->AddXY(I, 100 + I);
      break;
    }
    S->EndUpdate();

    if (C.Point < 0) {
      EXPECT_FALSE(Grid->EditorMode());
      EXPECT_LT(S->YValues()->Locate(7), 0) << "nothing written";
      EXPECT_EQ(S->Count(), 60);
      continue;
    }
    ASSERT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Grid->Col(), YColumn());
    EXPECT_EQ(Grid->Row(), First + C.Point);
    EXPECT_EQ(Grid->Row() - Grid->TopRow(), Offset) << "the rows under the editor stay";
    EXPECT_EQ(Grid->InplaceEditor()->Top(), Grid->CellRect(Grid->Col(), Grid->Row()).Top);
    EXPECT_EQ(Grid->InplaceEditor()->Text(), QStringLiteral("7"));
    QTest::keyClick(Grid->InplaceEditor()->Handle(), Qt::Key_Return);
    EXPECT_FALSE(Grid->EditorMode());
    ASSERT_GE(PointAt(30), 0);
    EXPECT_EQ(S->YValue(PointAt(30)), 7) << "written to the point it was typed over";
  }
  // Esc cancels an edit.
  Grid->StartEditing();
  QTest::keyClicks(Grid->InplaceEditor()->Handle(), QStringLiteral("9"));
  QTest::keyClick(Grid->InplaceEditor()->Handle(), Qt::Key_Escape);
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_LT(S->YValues()->Locate(9), 0);
  EXPECT_EQ(Clicks, 0) << "Return and Esc were the editor's";
}

// The columns and rows shift under an open edit (a setting shows or hides
// some, another series is bound) or its series goes: the typed text ends
// in the cell it was typed over, or nowhere when that point is gone, and
// never in the cell that now has the editor's old numbers. A setting that
// hides the edited field ends the edit as the grid closing its editor does:
// committed, into its own cell.
TEST_F(ChartGridTest, AnOpenEditWritesOnlyItsOwnCellWhateverShiftsUnderIt)
{
  using TGridStep = void (*)(TChartGrid*, TEditorChart*);
  enum TField { YField, XField, LabelField };
  struct Case {
    const char* Name;
    TGridStep Before; // the grid set up before the edit opens (may be null)
    bool OnBar;       // the bar's point edited, else the line's
    TField Field;
    int32_t Point;
    TGridStep Change; // while the edit is open
    bool Written;     // the typed text reaches its own point, else no point
    bool Frees;       // the change frees the edited series
  };
  const Case Cases[] = {
      {"colours shown", nullptr, false, YField, 1, [](TChartGrid* G, TEditorChart*) { G->SetShowColors(true); }, true,
       false},
      {"labels hidden", nullptr, false, YField, 1, [](TChartGrid* G, TEditorChart*) { G->SetShowLabels(false); }, true,
       false},
      {"X values shown", nullptr, false, YField, 1, [](TChartGrid* G, TEditorChart*) { G->SetShowXValues(cgsYes); },
       true, false},
      {"visuals shown", nullptr, true, YField, 1, [](TChartGrid* G, TEditorChart*) { G->SetShowVisuals(cgsYes); }, true,
       false},
      {"field-name row hidden", nullptr, false, YField, 1,
       [](TChartGrid* G, TEditorChart*) { G->SetShowFields(false); }, true, false},
      {"field-name row shown over the first point", [](TChartGrid* G, TEditorChart*) { G->SetShowFields(false); },
       false, YField, 0, [](TChartGrid* G, TEditorChart*) { G->SetShowFields(true); }, true, false},
      {"a label, colours shown", nullptr, false, LabelField, 1,
       [](TChartGrid* G, TEditorChart*) { G->SetShowColors(true); }, true, false},
      {"a label, labels hidden", nullptr, false, LabelField, 1,
       [](TChartGrid* G, TEditorChart*) { G->SetShowLabels(false); }, true, false},
      {"an X value, X values hidden", [](TChartGrid* G, TEditorChart*) { G->SetShowXValues(cgsYes); }, false, XField, 1,
       [](TChartGrid* G, TEditorChart*) { G->SetShowXValues(cgsNo); }, true, false},
      {"the matrix mode", nullptr, true, YField, 2, [](TChartGrid* G, TEditorChart*) { G->SetGrid3DMode(true); }, true,
       false},
      {"a row past the bar's points, labels hidden",
       [](TChartGrid* G, TEditorChart* C) {
         C->Line->Add(5);
         G->RecalcDimensions();
       },
       true, YField, 6, [](TChartGrid* G, TEditorChart*) { G->SetShowLabels(false); }, true, false},
      {"the line freed", nullptr, false, YField, 1,
       [](TChartGrid*, TEditorChart* C) {
         delete C->Line;
         C->Line = nullptr;
       },
       false, true},
      {"the line taken out of the chart", nullptr, false, YField, 1,
       [](TChartGrid*, TEditorChart* C) { C->RemoveSeries(C->Line); }, false, false},
      {"the bound line freed", [](TChartGrid* G, TEditorChart* C) { G->SetSeries(C->Line); }, false, YField, 1,
       [](TChartGrid*, TEditorChart* C) {
         delete C->Line;
         C->Line = nullptr;
       },
       false, true},
      {"the bar bound instead", [](TChartGrid* G, TEditorChart* C) { G->SetSeries(C->Line); }, false, YField, 1,
       [](TChartGrid* G, TEditorChart* C) { G->SetSeries(C->Bar); }, false, false},
  };
  // Every point of a series: X, Y and label.
  struct TPointState {
    double X, Y;
    String Label;
  };
  const auto StateOf = [](TChartSeries* S) {
    std::vector<TPointState> Points;
    for (int32_t I = 0; I < S->Count(); ++I)
      Points.push_back({S->XValue(I), S->YValue(I), S->Labels()->GetLabel(I)});
    return Points;
  };
  ShowAndFocus();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A chart and a grid of the case's own.
    auto* Old = Grid;
    Grid = new TChartGrid(Form.get());
    Grid->SetParent(Form.get());
    Grid->SetBounds(0, 30, 400, 240);
    delete Old;
    Chart = std::make_unique<TEditorChart>();
    Grid->SetChart(Chart.get());
    Grid->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Grid->Focused(); }));
    if (C.Before)
      C.Before(Grid, Chart.get());
    TChartSeries* S = C.OnBar ? static_cast<TChartSeries*>(Chart->Bar) : Chart->Line;
    TChartValueList* Field = C.Field == XField ? S->XValues() : S->YValues();
    int32_t Col = C.Field == LabelField ? Grid->LabelsColumn() : -1;
    for (int32_t K = 1; Col < 0 && K < Grid->ColCount(); ++K) {
      TChartValueList* L = nullptr;
      if (K != Grid->LabelsColumn() && Grid->GetSeries(K, L) == S && L == Field)
        Col = K;
    }
    ASSERT_GT(Col, 0);
    Grid->SetCol(Col);
    Grid->SetRow(Grid->FirstRowNum() + C.Point);
    ASSERT_EQ(Grid->Row(), Grid->FirstRowNum() + C.Point);
    // What every series that outlives the case must hold after it.
    std::vector<std::pair<TChartSeries*, std::vector<TPointState>>> Want;
    for (int32_t K = 0; K < Chart->SeriesCount(); ++K)
      if (Chart->GetSeries(K) != S || !C.Frees)
        Want.emplace_back(Chart->GetSeries(K), StateOf(Chart->GetSeries(K)));
    const size_t Point = static_cast<size_t>(C.Point);
    for (auto& [K, Points] : Want) {
      if (!C.Written) {
        continue;
      } else if (C.Field == LabelField) {
        Points[Point].Label = QStringLiteral("1.25"); // a label goes to every series
      } else if (K == S) {
        // A row past the series' points gives it null points up to it.
        while (Points.size() <= Point)
          Points.push_back({std::nan(""), 0, String()});
        (C.Field == XField ? Points[Point].X : Points[Point].Y) = 1.25;
      }
    }
    Grid->StartEditing();
    ASSERT_TRUE(Grid->EditorMode());
    Grid->InplaceEditor()->SelectAll();
    QTest::keyClicks(Grid->InplaceEditor()->Handle(), QStringLiteral("1.25"));
    C.Change(Grid, Chart.get());
    if (Grid->EditorMode() && Grid->InplaceEditor() && Grid->InplaceEditor()->Visible())
      QTest::keyClick(Grid->InplaceEditor()->Handle(), Qt::Key_Return);
    EXPECT_FALSE(Grid->EditorMode());
    for (const auto& [K, Points] : Want) {
      SCOPED_TRACE(K->Name().toStdString());
      const std::vector<TPointState> Have = StateOf(K);
      EXPECT_EQ(Have.size(), Points.size());
      for (size_t I = 0; I < std::min(Have.size(), Points.size()); ++I) {
        if (!std::isnan(Points[I].X)) {
          EXPECT_EQ(Have[I].X, Points[I].X) << "X of point " << I;
        }
        EXPECT_EQ(Have[I].Y, Points[I].Y) << "Y of point " << I;
        EXPECT_EQ(Have[I].Label, Points[I].Label) << "label of point " << I;
      }
    }
  }
}

TEST(ZuzNavigator, LayoutSnapsAndSpreadsSpareWidth)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  auto* Bar = new TCustomZuzNavigator(&Form);
  Bar->SetParent(&Form);
  EXPECT_EQ(Bar->Width(), 240);
  EXPECT_EQ(Bar->Height(), 25);
  EXPECT_EQ(Bar->Buttons[nbFirst]->Width(), 60);
  EXPECT_FALSE(Bar->Buttons[nbInsert]->Visible());
  auto* Host = new TPanel(&Form);
  Host->SetParent(&Form);
  Host->SetBorderStyle(bsNone);
  Host->SetBevelOuter(bvNone);
  Host->SetBounds(0, 0, 102, 60);
  Bar->SetParent(Host);
  Bar->SetAlign(alTop);
  std::vector<int32_t> Widths;
  for (int I = nbFirst; I <= nbLast; ++I)
    Widths.push_back(Bar->Buttons[I]->Width());
  EXPECT_EQ(Widths, (std::vector<int32_t>{25, 26, 25, 26}));
  Bar->SetAlign(alNone);
  Bar->SetParent(&Form);
  for (auto* B : Bar->Buttons)
    B->SetVisible(true);
  Bar->SetBounds(0, 0, 100, 25);
  EXPECT_EQ(Bar->Width(), 180);
}

// A single border takes 4 pixels of the buttons' height and a border
// taken away gives them back, whenever the border changes, not only at the
// bar's next resize; the bar keeps its own height.
TEST(ZuzNavigator, ButtonsLeaveRoomForASingleBorder)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  auto* Bar = new TCustomZuzNavigator(&Form);
  Bar->SetParent(&Form);
  Bar->SetBounds(0, 0, 241, 30);
  const struct {
    TBorderStyle Style;
    int32_t ButtonHeight;
  } Rows[] = {{bsSingle, 26}, {bsNone, 30}, {bsSingle, 26}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Style);
    Bar->SetBorderStyle(R.Style);
    EXPECT_EQ(Bar->Height(), 30);
    for (int I = nbFirst; I <= nbLast; ++I)
      EXPECT_EQ(Bar->Buttons[I]->Height(), R.ButtonHeight) << I;
  }
}

// The bar's layout steps on a bar that is not aligned: at least one
// button counted, the minimum button size (20 x 18) as the least size,
// 4 pixels of the button height for a single border, the width snapped to
// whole buttons, and hidden buttons moved just right of the bar with its
// height.
TEST(ZuzNavigator, LayoutStepsOnAnUnalignedBar)
{
  EnsureQtApplication();
  const struct {
    const char* Name;
    int Shown; // the first Shown buttons are visible
    TBorderStyle Border;
    int32_t AskW, AskH;
    int32_t BarW, BarH, ButtonW, ButtonH;
  } Rows[] = {
      {"four buttons, too small", 4, bsNone, 50, 10, 80, 18, 20, 18},
      {"four buttons, too small, single border", 4, bsSingle, 50, 10, 80, 18, 20, 14},
      {"four buttons, snapped", 4, bsNone, 203, 30, 200, 30, 50, 30},
      {"nine buttons, snapped", 9, bsNone, 185, 25, 180, 25, 20, 25},
      {"no button shown counts as one", 0, bsNone, 35, 25, 35, 25, 0, 0},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    TForm Form(nullptr);
    auto* Bar = new TCustomZuzNavigator(&Form);
    Bar->SetParent(&Form);
    for (int I = nbFirst; I <= nbCancel; ++I)
      Bar->Buttons[I]->SetVisible(I < R.Shown);
    Bar->SetBorderStyle(R.Border);
    Bar->SetBounds(0, 0, R.AskW, R.AskH);
    EXPECT_EQ(Bar->Width(), R.BarW);
    EXPECT_EQ(Bar->Height(), R.BarH);
    for (int I = nbFirst; I <= nbCancel; ++I) {
      const TZuzNavButton* B = Bar->Buttons[I];
      if (I < R.Shown) {
        EXPECT_EQ(B->Left(), I * R.ButtonW) << I;
        EXPECT_EQ(B->Width(), R.ButtonW) << I;
        EXPECT_EQ(B->Height(), R.ButtonH) << I;
      } else {
        EXPECT_EQ(B->Left(), R.BarW + 1) << I;
        EXPECT_EQ(B->Height(), R.BarH) << I;
      }
    }
  }
}

TEST(ZuzNavigator, HintsKeysAndAutoRepeat)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  auto* Bar = new TCustomZuzNavigator(&Form);
  Bar->SetParent(&Form);
  Bar->Hints()->Add(QStringLiteral("Go to the top"));
  Bar->Hints()->Add(QString());
  EXPECT_EQ(Bar->Buttons[nbFirst]->Hint(), QStringLiteral("Go to the top"));
  EXPECT_EQ(Bar->Buttons[nbPrior]->Hint(), QStringLiteral("Prior"));

  // Left on First stays; Right from Last goes to the hidden Cancel
  // position and Left comes back to Last.
  uint16_t Key = VK_LEFT;
  Bar->FocusedButton = nbFirst;
  Bar->KeyDown(Key, 0);
  EXPECT_EQ(Bar->FocusedButton, nbFirst);
  Bar->FocusedButton = nbLast;
  Key = VK_RIGHT;
  Bar->KeyDown(Key, 0);
  EXPECT_EQ(Bar->FocusedButton, nbCancel);
  Key = VK_LEFT;
  Bar->KeyDown(Key, 0);
  EXPECT_EQ(Bar->FocusedButton, nbLast);

  // Held down: after 400 ms, then every 100, and the release on the
  // button is its own click. Pressed and released as the window system
  // delivers them, so that the button holds the mouse meanwhile.
  TManualClock Clock;
  int Clicks = 0;
  TZuzNavButton* Next = Bar->Buttons[nbNext];
  Next->SetEnabled(true);
  Next->OnClick = [&](TObject*) { ++Clicks; };
  QWidget* Button = Next->Handle();
  QTest::mousePress(Button, Qt::LeftButton, {}, QPoint(2, 2));
  ASSERT_TRUE(Next->MouseCapture());
  Clock.Advance(399);
  EXPECT_EQ(Clicks, 0);
  Clock.Advance(1);
  EXPECT_EQ(Clicks, 1);
  Clock.Advance(100);
  EXPECT_EQ(Clicks, 2);
  Clock.Advance(300);
  EXPECT_EQ(Clicks, 5);
  // Dragged off, the button shows up and waits; back on it, it goes on.
  QTest::mouseMove(Button, QPoint(Next->Width() + 30, 2));
  ASSERT_EQ(Next->State(), bsUp);
  Clock.Advance(500);
  EXPECT_EQ(Clicks, 5);
  QTest::mouseMove(Button, QPoint(2, 2));
  ASSERT_EQ(Next->State(), bsDown);
  Clock.Advance(100);
  EXPECT_EQ(Clicks, 6);
  QTest::mouseRelease(Button, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(Clicks, 7);
  Clock.Advance(1000);
  EXPECT_EQ(Clicks, 7);
  // A press the button no longer holds (the mouse went elsewhere) is not
  // repeated.
  QTest::mousePress(Button, Qt::LeftButton, {}, QPoint(2, 2));
  Next->SetMouseCapture(false);
  Clock.Advance(1000);
  EXPECT_EQ(Clicks, 7);
  QTest::mouseRelease(Button, Qt::LeftButton, {}, QPoint(2, 2));
}

// A bar that counts what reaches its descendant's hooks.
class TCountingNavigator : public TCustomZuzNavigator {
public:
  using TCustomZuzNavigator::TCustomZuzNavigator;
  void EnableButtons() override { ++Enables; }
  void DoZuzEvent(TZuzEvent*) override { ++Events; }
  int Enables = 0;
  int Events = 0;
};

// The bound panel's events reach the bar until the panel goes; binding the
// same panel again and switching the bar off or on re-enable the buttons
// as the bar's rules say; Space acts only on an enabled focused button;
// hint lines count up to the ninth button and the defaults come back when
// the lines go.
TEST(ZuzNavigator, ThePanelTheEnablingSpaceAndTheHintLines)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  auto* Bar = new TCountingNavigator(&Form);
  Bar->SetParent(&Form);
  auto* Panel = new TCustomZuzPanel(&Form);
  Bar->Enables = 0;
  Bar->SetPanel(Panel);
  EXPECT_EQ(Bar->Enables, 1);
  Bar->SetPanel(Panel);
  EXPECT_EQ(Bar->Enables, 1);
  TZuzEvent Event;
  Panel->BroadcastZuzEvent(&Event);
  EXPECT_EQ(Bar->Events, 1);
  Bar->SetEnabled(false);
  EXPECT_EQ(Bar->Enables, 2);
  delete Panel;
  EXPECT_EQ(Bar->Panel(), nullptr);

  int Clicks = 0;
  Bar->OnButtonClicked = [&Clicks](TZuzNavigateBtn) { ++Clicks; };
  Bar->FocusedButton = nbNext;
  uint16_t Key = VK_SPACE;
  Bar->KeyDown(Key, 0);
  EXPECT_EQ(Clicks, 0);
  Bar->Buttons[nbNext]->SetEnabled(true);
  Key = VK_SPACE;
  Bar->KeyDown(Key, 0);
  EXPECT_EQ(Clicks, 1);

  for (int I = 0; I < 10; ++I)
    Bar->Hints()->Add(QStringLiteral("Hint %1").arg(I));
  EXPECT_EQ(Bar->Buttons[nbCancel]->Hint(), QStringLiteral("Hint 8"));
  Bar->Hints()->Clear();
  EXPECT_EQ(Bar->Buttons[nbFirst]->Hint(), QStringLiteral("First"));
  EXPECT_EQ(Bar->Buttons[nbCancel]->Hint(), QStringLiteral("Cancel"));
}

// Each of the nine buttons reports its own position when clicked, and the
// descendant has enabled the buttons again by the time the click is
// reported, so that the handler sees the bar as the action left it.
TEST(ZuzNavigator, EachButtonReportsItsPositionAfterTheButtonsAreEnabled)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  auto* Bar = new TCountingNavigator(&Form);
  Bar->SetParent(&Form);
  std::vector<std::pair<TZuzNavigateBtn, int>> Reported;
  Bar->OnButtonClicked = [&](TZuzNavigateBtn B) { Reported.emplace_back(B, Bar->Enables); };
  for (int I = nbFirst; I <= nbCancel; ++I) {
    SCOPED_TRACE(I);
    Bar->Enables = 0;
    Reported.clear();
    Bar->Buttons[I]->SetEnabled(true);
    Bar->Buttons[I]->Click();
    ASSERT_EQ(Reported.size(), 1u);
    EXPECT_EQ(Reported[0].first, static_cast<TZuzNavigateBtn>(I));
    EXPECT_EQ(Reported[0].second, 1);
  }
}

// A held button whose repeated action fails stops repeating: the failure
// goes on to the application's handler once, and the button acts no more
// until it is pressed again. Its repeat timer comes with the first press.
TEST(ZuzNavigator, ARepeatThatFailsStopsRepeating)
{
  EnsureQtApplication();
  THandledExceptions Handled;
  TManualClock Clock;
  TForm Form(nullptr);
  auto* Bar = new TCustomZuzNavigator(&Form);
  Bar->SetParent(&Form);
  TZuzNavButton* Next = Bar->Buttons[nbNext];
  Next->SetEnabled(true);
  EXPECT_EQ(Next->RepeatTimer(), nullptr);
  int Clicks = 0;
  Bar->OnButtonClicked = [&](TZuzNavigateBtn) {
    if (++Clicks == 2)
      throw Exception(QStringLiteral("No next row"));
  };
  QWidget* Button = Next->Handle();
  QTest::mousePress(Button, Qt::LeftButton, {}, QPoint(2, 2));
  ASSERT_NE(Next->RepeatTimer(), nullptr);
  Clock.Advance(400);
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(Handled.TookNone());
  Clock.Advance(100);
  EXPECT_EQ(Clicks, 2);
  EXPECT_TRUE(Handled.TookOne(typeid(Exception), QStringLiteral("No next row")));
  EXPECT_FALSE(Next->RepeatTimer()->Enabled());
  Clock.Advance(1000);
  EXPECT_EQ(Clicks, 2);
  QTest::mouseRelease(Button, Qt::LeftButton, {}, QPoint(2, 2));
  // Pressed again, it repeats again.
  QTest::mousePress(Button, Qt::LeftButton, {}, QPoint(2, 2));
  const int Before = Clicks;
  Clock.Advance(400);
  EXPECT_EQ(Clicks, Before + 1);
  QTest::mouseRelease(Button, Qt::LeftButton, {}, QPoint(2, 2));
}

// A bar read from a form file takes the size of whole buttons and lets its
// descendant enable the buttons once it is whole.
TEST(ZuzNavigator, ABarReadFromAFormIsLaidOutAndEnabled)
{
  EnsureQtApplication();
  const std::string Text = "object Bar1: TCustomZuzNavigator\n"
                           "  Left = 4\n"
                           "  Top = 6\n"
                           "  Width = 241\n"
                           "  Height = 25\n"
                           "end\n";
  TMemoryStream In, Bin;
  In.Write(Text.data(), int64_t(Text.size()));
  In.SetPosition(0);
  ObjectTextToBinary(In, Bin);
  Bin.SetPosition(0);
  TCountingNavigator Bar(nullptr);
  Bar.Enables = 0;
  ReadComponentFromStream(Bin, &Bar);
  EXPECT_EQ(Bar.Width(), 240);
  EXPECT_EQ(Bar.Height(), 25);
  for (int I = nbFirst; I <= nbLast; ++I)
    EXPECT_EQ(Bar.Buttons[I]->Width(), 60) << I;
  EXPECT_EQ(Bar.Enables, 1);
}

// Whether a form file would carry Name of Obj: published, stored and not
// at its default.
static bool WrittenToForms(TPersistent* Obj, const char* Name)
{
  const TPropInfo* Prop = GetPropInfo(Obj, QString::fromLatin1(Name));
  EXPECT_NE(Prop, nullptr) << Name << " is not published";
  return Prop && IsStoredProp(Obj, Prop) && !IsDefaultPropValue(Obj, Prop);
}

TEST(ChartGridPublishing, SettingsEventsAndTheirDefaults)
{
  EnsureQtApplication();
  TChartGrid Grid(nullptr);
  // A new grid's row height (16) and options are its own defaults.
  for (const char* Name : {"ShowColors", "ShowLabels", "ShowVisuals", "ShowXValues", "DefaultRowHeight", "Options"})
    EXPECT_FALSE(WrittenToForms(&Grid, Name)) << Name;
  EXPECT_EQ(Grid.DefaultRowHeight(), 16);
  for (const char* Name : {"Chart", "Series", "OnChangeColor", "OnEditingCell", "OnSetEditText", "OnTopLeftChanged",
                           "Options", "Align", "Font"})
    EXPECT_NE(GetPropInfo(&Grid, QString::fromLatin1(Name)), nullptr) << Name;
  Grid.SetShowLabels(false);
  Grid.SetShowColors(true);
  Grid.SetShowXValues(cgsYes);
  Grid.SetShowVisuals(cgsNo);
  Grid.SetDefaultRowHeight(24);
  Grid.SetReadOnly(true);
  for (const char* Name : {"ShowColors", "ShowLabels", "ShowVisuals", "ShowXValues", "DefaultRowHeight", "Options"})
    EXPECT_TRUE(WrittenToForms(&Grid, Name)) << Name;
  // Only the published class lists them.
  TCustomChartGrid Plain(nullptr);
  EXPECT_EQ(GetPropInfo(&Plain, QStringLiteral("ShowLabels")), nullptr);
}

TEST(ZuzNavigator, PublishedPanelAndEvent)
{
  EnsureQtApplication();
  TCustomZuzNavigator Bar(nullptr);
  EXPECT_NE(GetPropInfo(&Bar, QStringLiteral("Panel")), nullptr);
  EXPECT_NE(GetPropInfo(&Bar, QStringLiteral("OnButtonClicked")), nullptr);
  // The panel's usual settings and events.
  for (const char* Name :
       {"Align",    "Anchors",    "BorderStyle", "Color",       "Constraints", "DockSite",       "DragCursor",
        "DragKind", "DragMode",   "Enabled",     "Locked",      "ParentColor", "ParentShowHint", "PopupMenu",
        "ShowHint", "TabOrder",   "Visible",     "OnMouseDown", "OnMouseMove", "OnMouseUp",      "OnKeyDown",
        "OnResize", "OnDockDrop", "OnUnDock",    "OnDragDrop"})
    EXPECT_NE(GetPropInfo(&Bar, QString::fromLatin1(Name)), nullptr) << Name;
  // A new bar has no bevels: nothing for a form file.
  for (const char* Name : {"BevelOuter", "BevelInner", "BorderStyle"})
    EXPECT_FALSE(WrittenToForms(&Bar, Name)) << Name;
  EXPECT_FALSE(WrittenToForms(&Bar, "TabStop"));
  Bar.SetTabStop(true);
  EXPECT_TRUE(WrittenToForms(&Bar, "TabStop"));
}

// A form file holds what differs from a new grid's and bar's settings, and
// reads back into new ones.
namespace {

// C as a form file holds it.
QByteArray FormBytes(TComponent* C)
{
  TBytesStream S;
  TWriter W(S);
  W.WriteComponent(C);
  W.FlushBuffer();
  return S.Bytes();
}

} // namespace

TEST(ChartGridPublishing, AGridAndABarReadBackFromAFormStream)
{
  EnsureQtApplication();
  const auto ReadInto = [](const QByteArray& Bytes, TComponent* C) {
    TBytesStream S;
    S.WriteBuffer(Bytes.constData(), Bytes.size());
    S.SetPosition(0);
    TReader R(S);
    R.ReadComponent(C);
  };
  TChartGrid Fresh(nullptr);
  Fresh.SetName(QStringLiteral("ChartGrid1"));
  const QByteArray FreshBytes = FormBytes(&Fresh);
  for (const char* Name : {"DefaultRowHeight", "Options", "ShowLabels", "ShowColors"})
    EXPECT_FALSE(FreshBytes.contains(Name)) << Name;
  TChartGrid Grid(nullptr);
  Grid.SetName(QStringLiteral("ChartGrid1"));
  Grid.SetShowColors(true);
  Grid.SetShowLabels(false);
  Grid.SetShowXValues(cgsYes);
  Grid.SetDefaultRowHeight(20);
  Grid.SetReadOnly(true);
  TChartGrid Back(nullptr);
  ReadInto(FormBytes(&Grid), &Back);
  EXPECT_TRUE(Back.ShowColors());
  EXPECT_FALSE(Back.ShowLabels());
  EXPECT_EQ(Back.ShowXValues(), cgsYes);
  EXPECT_EQ(Back.DefaultRowHeight(), 20);
  EXPECT_TRUE(Back.ReadOnly());

  TCustomZuzNavigator FreshBar(nullptr);
  FreshBar.SetName(QStringLiteral("Bar1"));
  const QByteArray FreshBarBytes = FormBytes(&FreshBar);
  for (const char* Name : {"BevelOuter", "BevelInner", "TabStop", "Locked"})
    EXPECT_FALSE(FreshBarBytes.contains(Name)) << Name;
  TCustomZuzNavigator Bar(nullptr);
  Bar.SetName(QStringLiteral("Bar1"));
  Bar.SetTabStop(true);
  Bar.SetLocked(true);
  Bar.SetAnchors(AnchorBit(akLeft) | AnchorBit(akRight));
  TCustomZuzNavigator BarBack(nullptr);
  ReadInto(FormBytes(&Bar), &BarBack);
  EXPECT_TRUE(BarBack.TabStop());
  EXPECT_TRUE(BarBack.Locked());
  EXPECT_EQ(BarBack.Anchors(), AnchorBit(akLeft) | AnchorBit(akRight));
}

// The chart grid lays out its columns and rows itself whenever it binds or
// loads: a form carries none of its cell extents, however the user or the
// layout sized them, where a plain string grid carries its own.
TEST(ChartGridPublishing, AFormCarriesNoCellExtentsOfTheGrid)
{
  EnsureQtApplication();
  TEditorChart Chart;
  struct Case {
    const char* Name;
    std::function<std::unique_ptr<TCustomGrid>()> Make;
    bool Carried;
  };
  const auto Resized = [](TCustomGrid* G) {
    G->SetColWidths(1, 97);
    G->SetRowHeights(2, 31);
  };
  const Case Cases[] = {
      {"a new chart grid",
       [] {
         auto G = std::make_unique<TChartGrid>(nullptr);
         return std::unique_ptr<TCustomGrid>(std::move(G));
       },
       false},
      {"a chart grid on a chart, resized",
       [&] {
         auto G = std::make_unique<TChartGrid>(nullptr);
         G->SetChart(&Chart);
         Resized(G.get());
         return std::unique_ptr<TCustomGrid>(std::move(G));
       },
       false},
      {"a string grid, resized",
       [&] {
         auto G = std::make_unique<TStringGrid>(nullptr);
         Resized(G.get());
         return std::unique_ptr<TCustomGrid>(std::move(G));
       },
       true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const std::unique_ptr<TCustomGrid> G = C.Make();
    G->SetName(QStringLiteral("Grid1"));
    const QByteArray Bytes = FormBytes(G.get());
    EXPECT_EQ(Bytes.contains("ColWidths"), C.Carried);
    EXPECT_EQ(Bytes.contains("RowHeights"), C.Carried);
  }
}

// The grid's navigator publishes the grid it drives, beside the bar's own
// settings: a form file names the grid once one is bound.
TEST(ChartGridPublishing, TheNavigatorNamesItsGrid)
{
  EnsureQtApplication();
  TChartGrid Grid(nullptr);
  TChartGridNavigator Navigator(nullptr);
  EXPECT_NE(GetPropInfo(&Navigator, QStringLiteral("Panel")), nullptr);
  EXPECT_FALSE(WrittenToForms(&Navigator, "Grid"));
  Navigator.SetGrid(&Grid);
  EXPECT_TRUE(WrittenToForms(&Navigator, "Grid"));
  Navigator.SetGrid(nullptr);
  EXPECT_FALSE(WrittenToForms(&Navigator, "Grid"));
}

// Waits until the host's window is framed and stands still on the display:
// a click aimed while the window manager still placed it was lost.
static bool WaitFramed(TXUser& User, TEditorHost& Host, const char* What)
{
  return User.WaitFor(
      [&] {
        QWidget* W = Host.Form()->WidgetOrNull();
        return W && XFramed(W);
      },
      What);
}

// The bar as a user works it: a click on a button acts and takes the
// focus there, the arrows move the focus over the shown buttons only and
// Space acts on the focused one.
TEST(ZuzNavigator, MouseAndKeysOfAUser)
{
  FATHOMIX_UNDER_X();
  TEditorHost Host(320, 90);
  Host.Form()->SetBounds(80, 80, 320, 90);
  auto* Bar = new TCustomZuzNavigator(Host.Form());
  Bar->SetParent(Host.Form());
  Bar->SetTabStop(true);
  Bar->SetBounds(10, 10, 241, 25);
  for (int I = nbFirst; I <= nbLast; ++I)
    Bar->Buttons[I]->SetEnabled(true);
  std::vector<TZuzNavigateBtn> Clicked;
  Bar->OnButtonClicked = [&](TZuzNavigateBtn B) { Clicked.push_back(B); };
  const auto CentreOfButton = [Bar](TZuzNavigateBtn B) {
    const TControl* C = Bar->Buttons[B];
    return ToQPoint(C->ClientToScreen(TPoint{C->ClientWidth() / 2, C->ClientHeight() / 2}));
  };
  RunUserSteps([&](TXUser& User) {
    // Framed and standing still: a click aimed while the window manager
    // still placed the window was lost.
    if (!WaitFramed(User, Host, "the bar on the screen"))
      return;
    User.Click(User.OnMain([&] { return CentreOfButton(nbNext); }));
    if (!User.WaitFor([&] { return Clicked.size() == 1 && Bar->Focused(); }, "the click and the focus"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Clicked.back(), nbNext);
      EXPECT_EQ(Bar->FocusedButton, nbNext);
    });
    User.Key(QStringLiteral("Right"));
    User.WaitFor([&] { return Bar->FocusedButton == nbLast; }, "the focus on Last");
    User.Key(QStringLiteral("space"));
    if (!User.WaitFor([&] { return Clicked.size() == 2; }, "Space acting on Last"))
      return;
    EXPECT_EQ(User.OnMain([&] { return Clicked.back(); }), nbLast);
    for (int I = 0; I < 4; ++I)
      User.Key(QStringLiteral("Left"));
    User.WaitFor([&] { return Bar->FocusedButton == nbFirst; }, "the focus back on First");
    // Left on First stays; nothing more was clicked.
    User.Key(QStringLiteral("Left"));
    User.Key(QStringLiteral("Right"));
    User.WaitFor([&] { return Bar->FocusedButton == nbPrior; }, "the focus on Prior");
    EXPECT_EQ(User.OnMain([&] { return Clicked.size(); }), 2u);
    // A right-button press takes the focus mark to its button too, acting
    // on nothing.
    User.Click(User.OnMain([&] { return CentreOfButton(nbLast); }), 3);
    User.WaitFor([&] { return Bar->FocusedButton == nbLast; }, "the focus on Last after a right click");
    EXPECT_EQ(User.OnMain([&] { return Clicked.size(); }), 2u);
  });
}

// A user holds Next down, drags the pointer off the bar and back, and lets
// go: the button repeats while the pointer is on it, waits while it is off.
TEST(ZuzNavigator, AHeldButtonRepeatsWhileThePointerIsOnIt)
{
  FATHOMIX_UNDER_X();
  TManualClock Clock;
  TEditorHost Host(320, 120);
  Host.Form()->SetBounds(80, 80, 320, 120);
  auto* Bar = new TCustomZuzNavigator(Host.Form());
  Bar->SetParent(Host.Form());
  Bar->SetBounds(10, 10, 241, 25);
  TZuzNavButton* Next = Bar->Buttons[nbNext];
  Next->SetEnabled(true);
  int Clicks = 0;
  Next->OnClick = [&](TObject*) { ++Clicks; };
  const auto ScreenAt = [Next](int32_t X, int32_t Y) { return ToQPoint(Next->ClientToScreen(TPoint{X, Y})); };
  RunUserSteps([&](TXUser& User) {
    if (!WaitFramed(User, Host, "the bar on the screen"))
      return;
    const QPoint On = User.OnMain([&] { return ScreenAt(Next->Width() / 2, Next->Height() / 2); });
    const QPoint Off = User.OnMain([&] { return ScreenAt(Next->Width() / 2, Next->Height() + 50); });
    User.Move(On);
    User.Press(On);
    if (!User.WaitFor([&] { return Next->State() == bsDown && Next->MouseCapture(); }, "Next held down"))
      return;
    EXPECT_EQ(User.OnMain([&] {
      Clock.Advance(400);
      Clock.Advance(100);
      return Clicks;
    }),
              2);
    User.Move(Off);
    if (!User.WaitFor([&] { return Next->State() == bsUp; }, "Next showing up off the pointer"))
      return;
    EXPECT_EQ(User.OnMain([&] {
      for (int I = 0; I < 10; ++I)
        Clock.Advance(100);
      return Clicks;
    }),
              2);
    User.Move(On);
    if (!User.WaitFor([&] { return Next->State() == bsDown; }, "Next pressed again under the pointer"))
      return;
    EXPECT_EQ(User.OnMain([&] {
      Clock.Advance(100);
      return Clicks;
    }),
              3);
    User.Release();
    User.WaitFor([&] { return Clicks == 4; }, "the release's own click");
    EXPECT_EQ(User.OnMain([&] {
      for (int I = 0; I < 10; ++I)
        Clock.Advance(100);
      return Clicks;
    }),
              4);
  });
}

TEST(ZuzNavigator, GlyphsAreTwoStateResources)
{
  const QImage First = ZuzNavGlyph(nbFirst);
  EXPECT_EQ(First.size(), QSize(28, 13));
  EXPECT_EQ(ZuzNavGlyph(nbPrior).size(), QSize(20, 13));
  // The normal half is drawn in black, the disabled half in grey.
  EXPECT_EQ(qRed(First.pixel(5, 6)), 0);
  EXPECT_GT(qAlpha(First.pixel(5, 6)), 0);
}

// Every button holds its whole glyph, the normal and the disabled look
// side by side (two images, 13 high, 28 wide or 20 for Prior and Next),
// and shows the look of its state with the background left out. The bar
// takes no controls of anyone else.
TEST(ZuzNavigator, EachButtonHoldsBothLooksOfItsGlyph)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  auto* Bar = new TCustomZuzNavigator(&Form);
  Bar->SetParent(&Form);
  EXPECT_EQ(Bar->ControlStyle() & csAcceptsControls, 0u);
  for (int I = nbFirst; I <= nbCancel; ++I) {
    SCOPED_TRACE(I);
    const TZuzNavButton* B = Bar->Buttons[I];
    EXPECT_EQ(B->NumGlyphs(), 2);
    EXPECT_EQ(B->Glyph()->Width(), I == nbPrior || I == nbNext ? 20 : 28);
    EXPECT_EQ(B->Glyph()->Height(), 13);
  }
  // The looks' own inks: black in the normal half, grey in the disabled
  // one, and the key colour of the bottom-left pixel around them.
  const QImage Glyph = ZuzNavGlyph(nbFirst);
  const TColor Key = PixelOf(Glyph, 0, Glyph.height() - 1);
  TZuzNavButton* First = Bar->Buttons[nbFirst];
  const auto Shown = [First] { return First->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  First->SetEnabled(true);
  const QImage Enabled = Shown();
  First->SetEnabled(false);
  const QImage Disabled = Shown();
  EXPECT_GT(CountColor(Enabled, clBlack), 0);
  EXPECT_EQ(CountColor(Enabled, clGray), 0);
  EXPECT_EQ(CountColor(Disabled, clBlack), 0);
  EXPECT_GT(CountColor(Disabled, clGray), 0);
  EXPECT_EQ(CountColor(Enabled, Key), 0);
  EXPECT_EQ(CountColor(Disabled, Key), 0);
}

// The focus mark: a dotted rectangle 3 pixels inside the focused button
// (its corner at (3, 3) inverted, the next pixel not), one pixel further
// in while the button is held down, and only while the bar has the focus.
TEST(ZuzNavigator, TheFocusMarkIsOnTheFocusedButtonOfAFocusedBar)
{
  EnsureQtApplication();
  TManualClock Clock;
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 300, 80);
  auto* Bar = new TCustomZuzNavigator(&Form);
  Bar->SetParent(&Form);
  Bar->SetTabStop(true);
  auto* Other = new TEdit(&Form);
  Other->SetParent(&Form);
  Other->SetBounds(0, 40, 100, 21);
  Form.Show();
  Bar->SetFocus();
  QApplication::processEvents();
  ASSERT_TRUE(Bar->Focused());
  // Whether the button shows a mark with its corner at (At, At).
  const auto Marked = [Bar](TZuzNavigateBtn Index, int At) {
    const QImage I = Bar->Buttons[Index]->Handle()->grab().toImage();
    return (I.pixel(At, At) & 0xFFFFFF) != (I.pixel(At + 1, At) & 0xFFFFFF);
  };
  Bar->FocusedButton = nbPrior;
  EXPECT_TRUE(Marked(nbPrior, 3));
  EXPECT_FALSE(Marked(nbFirst, 3));
  EXPECT_FALSE(Marked(nbNext, 3));
  TZuzNavButton* Next = Bar->Buttons[nbNext];
  Next->SetEnabled(true);
  QTest::mousePress(Next->Handle(), Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_EQ(Next->State(), bsDown);
  EXPECT_EQ(Bar->FocusedButton, nbNext);
  EXPECT_TRUE(Marked(nbNext, 4));
  EXPECT_FALSE(Marked(nbNext, 3));
  EXPECT_FALSE(Marked(nbPrior, 3));
  QTest::mouseRelease(Next->Handle(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(Marked(nbNext, 3));
  Other->SetFocus();
  QApplication::processEvents();
  ASSERT_FALSE(Bar->Focused());
  EXPECT_FALSE(Marked(nbNext, 3));
}

// A date-time X column is wide enough for its dates and times, and a text
// wider than its cell (the column narrowed by the user) is cut at the
// cell's edge instead of running into the cells beside it.
// Each column is as wide as its field name needs and no narrower than it
// was; its values, wide dates included, do not widen it, and a text wider
// than its cell is cut at the cell's edge.
TEST_F(ChartGridTest, ColumnsFitTheirFieldNamesAndNoTextLeavesItsCell)
{
  TLineSeries* S = Chart->Line;
  S->Clear();
  S->XValues()->SetDateTime(true);
  S->XValues()->SetOrder(loNone);
  const String LongName = QStringLiteral("Depth below the transducer");
  S->YValues()->SetName(LongName);
  for (int I = 0; I < 4; ++I)
    S->AddXY(EncodeDate(2026, 12, 12) + EncodeTime(13, 14, 16 + I, 0), 120.5 + I);
  Form->Show();
  Grid->SetShowXValues(cgsYes);
  Grid->SetChart(Chart.get());
  TChartValueList* L = nullptr;
  const int32_t XCol = 2;
  ASSERT_EQ(Grid->GetSeries(XCol, L), S);
  ASSERT_EQ(L, S->XValues());
  const int32_t First = Grid->FirstRowNum();
  ASSERT_TRUE(Grid->CellText(XCol, First).contains(QStringLiteral("2026")));
  TCanvas* C = Grid->Canvas();
  C->Font()->Assign(Grid->Font());
  const int32_t Default = Grid->DefaultColWidth();
  ASSERT_GT(C->TextWidth(Grid->CellText(XCol, First)) + 4, Default) << "a date is wider than a new column";
  ASSERT_GT(C->TextWidth(LongName) + 4, Default);
  const struct {
    int32_t Col;
    const char* Field;
    int32_t Width;
  } Cases[] = {
      {1, "Text", std::max(Default, C->TextWidth(QStringLiteral("Text")) + 4)},
      {XCol, "X", std::max(Default, C->TextWidth(QStringLiteral("X")) + 4)},
      {XCol + 1, "long Y", C->TextWidth(LongName) + 4},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(Grid->ColWidths(Case.Col), Case.Width) << Case.Field;
  // A shorter name leaves the column as wide as it was.
  S->YValues()->SetName(QStringLiteral("Y"));
  Grid->RecalcDimensions();
  EXPECT_EQ(Grid->ColWidths(XCol + 1), C->TextWidth(LongName) + 4);

  Grid->SetColWidths(XCol, 30);
  Grid->SetCol(XCol + 2); // the current cell's highlight away from the labels
  QApplication::processEvents();
  const QImage Shot = Grid->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The labels column to the left holds no label: any dark pixel in it is
  // the X text run over.
  for (int32_t R = First; R < First + S->Count(); ++R) {
    const TRect Labels = Grid->CellRect(1, R);
    const double Scale = Shot.devicePixelRatio();
    int Dark = 0;
    for (int Y = Labels.Top + 2; Y < Labels.Bottom - 1; ++Y)
      for (int X = Labels.Left + 1; X < Labels.Right - 1; ++X)
        Dark += qGray(Shot.pixel(int(X * Scale), int(Y * Scale))) < 128 ? 1 : 0;
    EXPECT_EQ(Dark, 0) << "row " << R;
  }
}

// Row 0 names each series over the first column of its block: its
// symbol and title. The first block starts right of the index column, the
// colours column and the labels column, whichever of the two are shown.
TEST_F(ChartGridTest, EachSeriesBlockIsHeadedOverItsFirstColumn)
{
  struct Case {
    const char* Name;
    bool Labels, Colors;
    TChartGridShow XValues;
    // Row-0 columns that carry a title; every other series column is bare.
    std::vector<int32_t> Headed;
  };
  // The line's and the bar's X values are 0..5: with cgsAuto each block is
  // one column wide (Y, Bar), with cgsYes two (X and Y, X and Bar).
  const Case Cases[] = {
      {"labels", true, false, cgsAuto, {2, 3}},
      {"no labels, no colours", false, false, cgsAuto, {1, 2}},
      {"colours, no labels", false, true, cgsAuto, {2, 3}},
      {"colours and labels", true, true, cgsAuto, {3, 4}},
      {"no labels, X shown", false, false, cgsYes, {1, 3}},
  };
  Grid->SetChart(Chart.get());
  Form->Show();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Grid->SetShowLabels(C.Labels);
    Grid->SetShowColors(C.Colors);
    Grid->SetShowXValues(C.XValues);
    QApplication::processEvents();
    const QImage Shot = Grid->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double Scale = Shot.devicePixelRatio();
    const int32_t FirstSeriesCol = 1 + (C.Labels ? 1 : 0) + (C.Colors ? 1 : 0);
    for (int32_t Col = FirstSeriesCol; Col < Grid->ColCount(); ++Col) {
      // The title's place: right of the symbol, one text line high.
      const TRect R = Grid->CellRect(Col, 0);
      int Ink = 0;
      for (int Y = R.Top + 4; Y < R.Top + 16; ++Y)
        for (int X = R.Left + 18; X < R.Right - 1; ++X)
          Ink += qGray(Shot.pixel(int(X * Scale), int(Y * Scale))) < 100 ? 1 : 0;
      const bool Want = std::find(C.Headed.begin(), C.Headed.end(), Col) != C.Headed.end();
      EXPECT_EQ(Ink > 0, Want) << "column " << Col;
    }
  }
}

// The cell gradient: made on first read, its changes reaching the grid
// through CanvasChanged; nil frees it and another gradient is copied in.
TEST(ChartGridGradient, ChangesReachTheGridAndAssignmentCopies)
{
  EnsureQtApplication();
  class TCountingGrid : public TChartGrid {
  public:
    using TChartGrid::TChartGrid;
    void CanvasChanged(TObject* Sender) override
    {
      ++Changes;
      TChartGrid::CanvasChanged(Sender);
    }
    int Changes = 0;
  };
  TCountingGrid Grid(nullptr);
  TZuzGradient* G = Grid.GradientCell();
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(Grid.GradientCell(), G) << "made once";
  G->SetVisible(true);
  EXPECT_GE(Grid.Changes, 1);
  const int Before = Grid.Changes;
  G->SetStartColor(0x123456);
  EXPECT_GT(Grid.Changes, Before);
  TZuzGradient Other;
  Other.SetStartColor(0x654321);
  Grid.SetGradientCell(&Other);
  EXPECT_EQ(Grid.GradientCell()->StartColor(), 0x654321);
  EXPECT_NE(Grid.GradientCell(), &Other);
  Grid.SetGradientCell(nullptr);
  EXPECT_NE(Grid.GradientCell(), nullptr) << "read again: a new one";
}

class ChartGridGolden : public ChartGridTest {
protected:
  void SetUp() override
  {
    Look = std::make_unique<TGoldenLook>();
    ChartGridTest::SetUp();
  }
  void TearDown() override
  {
    ChartGridTest::TearDown();
    Look.reset();
  }
  QImage Shot()
  {
    Form->Show();
    QApplication::processEvents();
    return Form->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  std::unique_ptr<TGoldenLook> Look;
};

TEST_F(ChartGridGolden, ChartMode)
{
  Chart->Line->Labels()->SetLabel(1, QStringLiteral("second"));
  Chart->Line->SetValueColor(2, 0x00C0FF);
  Chart->Line->SetNull(3);
  Grid->SetShowColors(true);
  Grid->SetChart(Chart.get());
  EXPECT_GOLDEN(Shot(), QStringLiteral("chartgrid_chart"), 24, 150);
}

TEST_F(ChartGridGolden, ThreeDMode)
{
  auto* S = new TGridXYZSeries(Chart.get());
  S->SetTitle(QStringLiteral("Depths"));
  for (int Z = 1; Z <= 4; ++Z)
    for (int X = 1; X <= 5; ++X)
      S->AddXYZ(X, X * Z * 1.5, Z);
  Chart->AddSeries(S);
  Grid->SetSeries(S);
  Grid->SetGrid3DMode(true);
  EXPECT_GOLDEN(Shot(), QStringLiteral("chartgrid_3d"), 24, 150);
}

} // namespace

namespace {

// A point's visual block whose editor is either a form of its own or a
// bare control; the editor ends its modal showing itself.
class TEditedBlock : public TVisualBlock {
public:
  explicit TEditedBlock(bool AsForm) : TVisualBlock(nullptr), FAsForm(AsForm) {}
  void DrawBlock(TPen*, TBrush*, TZuzTransparency, TColor) override {}
  void Repaint() override {}
  QWidget* Editor(QWidget* AOwner, bool Embeddable) override
  {
    AskedOwner = AOwner;
    AskedEmbeddable = Embeddable;
    QWidget* W = nullptr;
    if (FAsForm) {
      auto* F = new TForm(nullptr);
      W = F->Handle();
      QTimer::singleShot(0, W, [this, F] {
        ShownModally = F->Visible() && F->Handle()->isModal();
        F->SetModalResult(mrOk);
      });
    } else {
      W = new QWidget(AOwner);
      QTimer::singleShot(0, W, [this, W] {
        ShownModally = W->isVisible() && W->window()->isModal();
        W->window()->close();
      });
    }
    Made = W;
    return W;
  }
  QWidget* AskedOwner = nullptr;
  bool AskedEmbeddable = true;
  bool ShownModally = false;
  QPointer<QWidget> Made;

private:
  bool FAsForm;
};

} // namespace

TEST_F(ChartGridTest, EditingAPointsVisualShowsItsEditorModallyAndFreesIt)
{
  for (const bool AsForm : {true, false}) {
    SCOPED_TRACE(AsForm ? "a form" : "a bare control");
    Grid->SetShowVisuals(cgsYes);
    Grid->SetSeries(Chart->Bar);
    TEditedBlock Block(AsForm);
    Chart->Bar->Visuals()->SetVisual(1, &Block);
    Grid->MenuEditVisual(Chart->Bar, 1);
    EXPECT_EQ(Block.AskedOwner, Grid->Handle());
    EXPECT_FALSE(Block.AskedEmbeddable);
    EXPECT_TRUE(Block.ShownModally);
    EXPECT_TRUE(Block.Made.isNull());
    // A point without a block has nothing to edit.
    Block.AskedOwner = nullptr;
    Grid->MenuEditVisual(Chart->Bar, 0);
    EXPECT_EQ(Block.AskedOwner, nullptr);
    Chart->Bar->Visuals()->SetVisual(1, nullptr);
  }
}

namespace {

// A visual block whose editor is a plain form the user closes.
class TUserEditedBlock : public TVisualBlock {
public:
  TUserEditedBlock() : TVisualBlock(nullptr) {}
  void DrawBlock(TPen*, TBrush*, TZuzTransparency, TColor) override {}
  void Repaint() override {}
  QWidget* Editor(QWidget*, bool) override
  {
    Made = new TForm(nullptr);
    Made->SetCaption(QStringLiteral("Block editor"));
    Widget = Made->Handle();
    return Widget;
  }
  TForm* Made = nullptr;
  QPointer<QWidget> Widget;
};

} // namespace

// The popup of a point's visual block hangs from the current cell's
// bottom-right corner, leftwards: its right edge there, its entries Edit,
// Change and Delete.
TEST_F(ChartGridTest, AVisualsPopupHangsLeftOfTheCellsCorner)
{
  TEditedBlock Block(true);
  QMenu* Menu = OpenVisualsPopup(&Block);
  ASSERT_NE(Menu, nullptr);
  const TRect R = Grid->CellRect(Grid->Col(), Grid->Row());
  const TPoint Corner = Grid->ClientToScreen(TPoint(R.Right, R.Bottom));
  EXPECT_EQ(Menu->geometry().left() + Menu->geometry().width(), Corner.X);
  EXPECT_EQ(Menu->geometry().top(), Corner.Y);
  QStringList Entries;
  for (QAction* A : Menu->actions())
    Entries << A->text();
  EXPECT_EQ(Entries, (QStringList{QStringLiteral("Edit"), QStringLiteral("&Change..."), QStringLiteral("Delete")}));
  Menu->close();
  QApplication::processEvents();
  Chart->Bar->Visuals()->SetVisual(1, nullptr);
}

// The popup of a point's visual block waits for the user's choice while
// program code may free the block's series, or its whole chart: an entry
// chosen afterwards acts on nothing (run under valgrind: the popup's
// series read after it was freed). With nothing freed each entry acts.
TEST_F(ChartGridTest, AVisualsPopupChosenAfterItsSeriesWentActsOnNothing)
{
  enum TFreed { Nothing, TheSeries, TheChart };
  struct TCase {
    const char* Name;
    int Entry; // Edit, Change, Delete
    TFreed Freed;
    bool EditorAsked, ChooserAsked, BlockCleared;
  };
  const TCase Cases[] = {
      {"Edit, nothing freed", 0, Nothing, true, false, false},
      {"Change, nothing freed", 1, Nothing, false, true, false},
      {"Delete, nothing freed", 2, Nothing, false, false, true},
      {"Edit, the series freed", 0, TheSeries, false, false, false},
      {"Change, the series freed", 1, TheSeries, false, false, false},
      {"Delete, the series freed", 2, TheSeries, false, false, false},
      {"Edit, the chart freed", 0, TheChart, false, false, false},
      {"Change, the chart freed", 1, TheChart, false, false, false},
      {"Delete, the chart freed", 2, TheChart, false, false, false},
  };
  const auto OldChooser = ZuzVisualBlockChooser;
  const auto Restore = qScopeGuard([&] { ZuzVisualBlockChooser = OldChooser; });
  Form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TEditedBlock Block(true);
    Chart = std::make_unique<TEditorChart>();
    bool Chosen = false;
    ZuzVisualBlockChooser = [&](TComponent*, TComponent*, TVisualBlock* Current) {
      Chosen = true;
      return Current;
    };
    const QPointer<QMenu> Menu = OpenVisualsPopup(&Block);
    ASSERT_FALSE(Menu.isNull());
    if (C.Freed == TheSeries)
      delete Chart->Bar;
    else if (C.Freed == TheChart)
      Chart.reset();
    // A popup closed by the freeing leaves the user nothing to choose.
    if (Menu && Menu->isVisible())
      Menu->actions().at(C.Entry)->trigger();
    EXPECT_EQ(Block.AskedOwner != nullptr, C.EditorAsked);
    EXPECT_EQ(Chosen, C.ChooserAsked);
    if (C.Freed == Nothing) {
      EXPECT_EQ(Chart->Bar->Visuals()->StoredVisual(1) == nullptr, C.BlockCleared);
    }
    if (Menu)
      Menu->close();
    QApplication::processEvents();
    Grid->SetSeries(nullptr);
    Chart.reset();
  }
}

namespace {

// A visual block whose editor, while shown modally, runs While (program
// code freeing what the grid stands on) and then ends its showing.
class TBlockEditedWhile : public TVisualBlock {
public:
  TBlockEditedWhile(bool AsForm, std::function<void()> AWhile)
      : TVisualBlock(nullptr), FAsForm(AsForm), FWhile(std::move(AWhile))
  {
  }
  void DrawBlock(TPen*, TBrush*, TZuzTransparency, TColor) override {}
  void Repaint() override {}
  QWidget* Editor(QWidget* AOwner, bool) override
  {
    if (FAsForm) {
      auto* F = new TForm(nullptr);
      QTimer::singleShot(0, F->Handle(), [this, F] {
        FWhile();
        F->SetModalResult(mrOk);
      });
      return F->Handle();
    }
    auto* W = new QWidget(AOwner);
    QTimer::singleShot(0, W, [this, W] {
      FWhile();
      W->window()->close();
    });
    return W;
  }

private:
  bool FAsForm;
  std::function<void()> FWhile;
};

} // namespace

// The block's editor, chosen from the popup, is up while program code
// frees the grid with its form, or the series: the grid goes on with
// nothing it held (run under valgrind).
TEST_F(ChartGridTest, AVisualsEditorUpWhileTheGridOrItsSeriesGoes)
{
  struct TCase {
    const char* Name;
    bool AsForm;
    bool FreeGrid;
  };
  const TCase Cases[] = {
      {"a form, the grid freed", true, true},
      {"a bare control, the grid freed", false, true},
      {"a form, the series freed", true, false},
      {"a bare control, the series freed", false, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    SetUp();
    TBlockEditedWhile Block(C.AsForm, [&] {
      if (C.FreeGrid)
        Form.reset();
      else
        delete Chart->Bar;
    });
    const QPointer<QMenu> Menu = OpenVisualsPopup(&Block);
    ASSERT_FALSE(Menu.isNull());
    Menu->actions().at(0)->trigger();
    EXPECT_EQ(Form == nullptr, C.FreeGrid);
    if (Menu)
      Menu->close();
    QApplication::processEvents();
    Form.reset();
    Chart.reset();
  }
}

TEST_F(ChartGridTest, ThePopupsEditEntryOfAPointsVisualOpensItsEditor)
{
  FATHOMIX_UNDER_X();
  Grid->SetShowVisuals(cgsYes);
  Grid->SetSeries(Chart->Bar);
  TUserEditedBlock Block;
  Chart->Bar->Visuals()->SetVisual(1, &Block);
  const int32_t VisualsCol = Grid->ColCount() - 1;
  ASSERT_TRUE(Grid->IsVisualsColumn(VisualsCol));
  const int32_t Row = Grid->FirstRowNum() + 1;
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->Handle()); }, "the grid on the screen"))
      return;
    User.Click(User.OnMain([&] {
      const TRect R = Grid->CellRect(VisualsCol, Row);
      return Grid->Handle()->mapToGlobal(QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    }));
    if (!User.WaitFor([&] { return Grid->Col() == VisualsCol && Grid->Row() == Row; }, "the visual cell current"))
      return;
    User.Key(QStringLiteral("Return"));
    if (!User.WaitFor([&] { return QApplication::activePopupWidget() != nullptr; }, "the visual's popup"))
      return;
    // The first entry is "Edit".
    User.Key(QStringLiteral("Down"));
    User.Key(QStringLiteral("Return"));
    if (!User.WaitFor([&] { return Block.Made && Block.Made->Visible() && Block.Made->Handle()->isModal(); },
                      "the block's editor shown modally"))
      return;
    User.OnMain([&] { Block.Made->SetModalResult(mrCancel); });
    User.WaitFor([&] { return Block.Widget.isNull(); }, "the editor freed once closed");
  });
  EXPECT_TRUE(Block.Widget.isNull());
  Chart->Bar->Visuals()->SetVisual(1, nullptr);
}

// Delete as a user types it: on a value cell it opens the editor and
// deletes there (the whole text, which the editor opens selected); on the
// colours column no editor opens and the grid is not left waiting for
// one, so Ctrl+Delete still deletes the row's points.
TEST(ChartGridKeys, DeleteOpensTheEditorOnlyWhereOneMayOpen)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  TEditorHost Host(440, 300);
  Host.Form()->SetBounds(80, 80, 440, 300);
  auto* Grid = new TChartGrid(Host.Form());
  Grid->SetParent(Host.Form());
  Grid->SetBounds(10, 10, 420, 260);
  Grid->SetShowColors(true);
  Grid->SetChart(&Chart);
  // index, colours, labels, line Y, bar Bar.
  ASSERT_EQ(Grid->ColCount(), 5);
  const auto CellCentre = [Grid](int32_t C, int32_t R) {
    const TRect Cell = Grid->CellRect(C, R);
    return ToQPoint(Grid->ClientToScreen(TPoint{(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2}));
  };
  RunUserSteps([&](TXUser& User) {
    if (!WaitFramed(User, Host, "the grid on the screen"))
      return;
    // Colours cell of point 1: Delete opens nothing, Ctrl+Delete deletes.
    User.Click(User.OnMain([&] { return CellCentre(1, 3); }));
    if (!User.WaitFor([&] { return Grid->Focused() && Grid->Col() == 1 && Grid->Row() == 3; }, "the colours cell"))
      return;
    User.Key(QStringLiteral("Delete"));
    User.Key(QStringLiteral("ctrl+Delete"));
    if (!User.WaitFor([&] { return Chart.Line->Count() == 5; }, "Ctrl+Delete deleting the row's points"))
      return;
    User.OnMain([&] {
      EXPECT_FALSE(Grid->EditorMode());
      EXPECT_EQ(Chart.Bar->Count(), 5);
      // The values 3, 7, 4, 9, 6, 8 lost their second.
      EXPECT_EQ(Chart.Line->YValue(1), 4);
    });
    // Value cell of point 2 (Y 9): Delete opens the editor and empties it;
    // Return commits the empty text, which makes the point null.
    User.Click(User.OnMain([&] { return CellCentre(3, 4); }));
    if (!User.WaitFor([&] { return Grid->Col() == 3 && Grid->Row() == 4; }, "the value cell"))
      return;
    User.Key(QStringLiteral("Delete"));
    if (!User.WaitFor([&] { return Grid->EditorMode() && Grid->InplaceEditor() && Grid->InplaceEditor()->Visible(); },
                      "the editor open"))
      return;
    User.OnMain([&] { EXPECT_EQ(Grid->InplaceEditor()->Text(), String()); });
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return !Grid->EditorMode() && Chart.Line->IsNull(2); }, "the point made null");
  });
}

namespace {

// The grid with its protected mouse and selection handlers reachable.
class TReachableChartGrid : public TChartGrid {
public:
  using TChartGrid::MouseMove;
  using TChartGrid::SelectCell;
  using TChartGrid::TChartGrid;
};

// What the top cell of column Col offers where a series symbol stands:
// the cursor the pointer gets there, and the colour dialogs a double click
// there asks for (each answered Cancel).
struct TSymbolSpot {
  TCursor Cursor;
  int Dialogs;
};

TSymbolSpot AtSymbolSpot(TReachableChartGrid* G, int32_t Col)
{
  int Asked = 0;
  const auto OldColour = ZuzColorDialog;
  const auto Restore = qScopeGuard([&] { ZuzColorDialog = OldColour; });
  ZuzColorDialog = [&](TComponent*, TColor&, TColorDialogOptions, std::vector<TColor>&) {
    ++Asked;
    return false;
  };
  const TRect R = G->CellRect(Col, 0);
  G->MouseMove({}, R.Left + 6, R.Top + 6);
  const TCursor Cursor = G->Cursor();
  QCursor::setPos(G->Handle()->mapToGlobal(QPoint(R.Left + 6, R.Top + 6)));
  G->DblClick();
  return {Cursor, Asked};
}

} // namespace

TEST(ChartGridDefaults, ANewGridsSettingsAndLayout)
{
  EnsureQtApplication();
  TChartGrid G(nullptr);
  EXPECT_TRUE(G.AllowAppend());
  EXPECT_FALSE(G.AllowInsertSeries());
  EXPECT_FALSE(G.AllowChanges);
  EXPECT_TRUE(G.SeriesSymbolClickable());
  EXPECT_FALSE(G.ShowColors());
  EXPECT_TRUE(G.ShowFields());
  EXPECT_TRUE(G.ShowLabels());
  EXPECT_EQ(G.ShowVisuals(), cgsAuto);
  EXPECT_EQ(G.ShowXValues(), cgsAuto);
  EXPECT_FALSE(G.Grid3DMode());
  EXPECT_EQ(G.FixedCols(), 1);
  EXPECT_EQ(G.FixedRows(), 2);
  EXPECT_EQ(G.GridLineWidth(), 1);
  EXPECT_EQ(G.ColWidths(0), 30);
  EXPECT_EQ(G.RowHeights(0), 20);
  // Not the framework's default set: no lines on the fixed cells.
  const TGridOptions Own = GridOptionBit(goVertLine) | GridOptionBit(goHorzLine) | GridOptionBit(goRangeSelect) |
                           GridOptionBit(goDrawFocusSelected) | GridOptionBit(goRowSizing) |
                           GridOptionBit(goColSizing) | GridOptionBit(goEditing) | GridOptionBit(goTabs) |
                           GridOptionBit(goThumbTracking);
  EXPECT_EQ(G.Options(), Own);
  EXPECT_FALSE(G.ReadOnly());
  G.SetReadOnly(true);
  EXPECT_EQ(G.Options(), Own & ~GridOptionBit(goEditing));
  G.SetReadOnly(false);
  EXPECT_EQ(G.Options(), Own);
}

// A title, colour or activity change repaints; adding a series lays the
// grid out again at once. Only data cells can be selected, and the
// navigator's hook hears each selection.
TEST_F(ChartGridTest, OnlyStructuralSeriesEventsRedoTheLayout)
{
  TReachableChartGrid G(nullptr);
  G.SetChart(Chart.get());
  int Layouts = 0;
  G.FActiveChanged = [&](TObject*) { ++Layouts; };
  Chart->Line->SetTitle(QStringLiteral("Depth"));
  Chart->Line->SetSeriesColor(0x112233);
  Chart->Bar->SetActive(false);
  EXPECT_EQ(Layouts, 0);
  const int32_t Cols = G.ColCount();
  auto* Added = new TLineSeries(Chart.get());
  Chart->AddSeries(Added);
  EXPECT_GE(Layouts, 1);
  EXPECT_EQ(G.ColCount(), Cols + 1);

  std::vector<std::pair<int32_t, int32_t>> Heard;
  G.FSelectedChanged = [&](TObject*, int32_t C, int32_t R, bool&) { Heard.emplace_back(C, R); };
  struct Cell {
    int32_t Col, Row;
    bool Selectable;
  };
  for (const Cell C : {Cell{0, 3, false}, Cell{2, 0, false}, Cell{2, 1, false}, Cell{2, 3, true}}) {
    Heard.clear();
    EXPECT_EQ(G.SelectCell(C.Col, C.Row), C.Selectable) << C.Col << "," << C.Row;
    EXPECT_EQ(Heard.size(), C.Selectable ? 1u : 0u);
  }
  EXPECT_EQ(Heard.front(), std::make_pair(2, 3));
}

// Without the field-name row the data start at row 1 and row 0 names the
// index column "#"; the current row comes back below the row when it
// returns, and the view's corner is reported each time the row comes or
// goes.
TEST_F(ChartGridTest, TheFieldNameRowComesAndGoes)
{
  Grid->SetChart(Chart.get());
  EXPECT_EQ(Grid->Col(), 1);
  EXPECT_EQ(Grid->Row(), 2);
  int Corners = 0;
  Grid->OnTopLeftChanged = [&](TObject*) { ++Corners; };
  Grid->SetShowFields(true);
  EXPECT_EQ(Corners, 0);
  Grid->SetShowFields(false);
  EXPECT_EQ(Corners, 1);
  EXPECT_EQ(Grid->FirstRowNum(), 1);
  EXPECT_EQ(Grid->FixedRows(), 1);
  EXPECT_EQ(Grid->RowCount(), 1 + 6);
  EXPECT_EQ(Grid->CellText(0, 0), QStringLiteral("#"));
  EXPECT_EQ(Grid->CellText(0, 1), QStringLiteral("0"));
  Grid->SetRow(1);
  ASSERT_EQ(Grid->Row(), 1);
  Grid->SetShowFields(true);
  EXPECT_EQ(Grid->Row(), 2);
  EXPECT_EQ(Corners, 2);
  // Binding the chart again puts the current cell back on the first data
  // cell; the colours column is 40 wide.
  Grid->SetCol(3);
  Grid->SetRow(5);
  Grid->SetChart(Chart.get());
  EXPECT_EQ(Grid->Col(), 1);
  EXPECT_EQ(Grid->Row(), 2);
  Grid->SetShowColors(true);
  EXPECT_EQ(Grid->ColWidths(Grid->ColorsColumn()), 40);
  EXPECT_EQ(Grid->ColWidths(0), 30);
}

// The hand cursor: over a colours cell that has a point, or (colours
// hidden) over a series' symbol in row 0 while symbols are clickable; a
// read-only grid leaves the cursor alone.
TEST_F(ChartGridTest, TheHandMarksPointColoursAndSeriesSymbols)
{
  auto* G = new TReachableChartGrid(Form.get());
  G->SetParent(Form.get());
  G->SetBounds(0, 30, 400, 240);
  Form->Show();
  G->SetChart(Chart.get());
  const auto CursorAt = [G](int32_t Col, int32_t Row, int32_t DX, int32_t DY) {
    const TRect R = G->CellRect(Col, Row);
    G->MouseMove({}, R.Left + DX, R.Top + DY);
    return G->Cursor();
  };
  G->SetShowColors(true);
  EXPECT_EQ(CursorAt(1, 3, 5, 5), crHandPoint) << "a point's colour";
  EXPECT_EQ(CursorAt(3, 3, 5, 5), crDefault) << "a value";
  G->SetShowColors(false);
  EXPECT_EQ(CursorAt(2, 0, 6, 6), crHandPoint) << "the symbol";
  EXPECT_EQ(CursorAt(2, 0, 20, 6), crDefault) << "the title";
  G->SetSeriesSymbolClickable(false);
  EXPECT_EQ(CursorAt(2, 0, 6, 6), crDefault) << "symbols not clickable";
  G->SetSeriesSymbolClickable(true);
  G->SetShowColors(true);
  CursorAt(3, 3, 5, 5);
  G->SetReadOnly(true);
  EXPECT_EQ(CursorAt(1, 3, 5, 5), crDefault) << "read-only";
}

// Left of the series blocks the header row heads no series. The index
// column's top cell looks the same whether a labels column stands beside
// it or not: empty under the series header row, "#" where that row also
// names the fields. Nor does the pointer find a series symbol to recolour
// there or over the labels column's top cell.
TEST_F(ChartGridTest, TheTopCellsLeftOfTheSeriesBlocksHeadNoSeries)
{
  auto* G = new TReachableChartGrid(Form.get());
  G->SetParent(Form.get());
  G->SetBounds(0, 30, 400, 240);
  Form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
  const auto TopLeft = [G] {
    QApplication::processEvents();
    const TRect R = G->CellRect(0, 0);
    return G->Handle()
        ->grab(QRect(R.Left, R.Top, R.Width(), R.Height()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  const auto Ink = [](const QImage& Shot) {
    int Dark = 0;
    for (int Y = 0; Y < Shot.height(); ++Y)
      for (int X = 0; X < Shot.width(); ++X)
        Dark += qGray(Shot.pixel(X, Y)) < 100 ? 1 : 0;
    return Dark;
  };
  struct Case {
    const char* Name;
    bool SingleSeries, Fields;
  };
  const Case Cases[] = {{"chart, field-name row", false, true},
                        {"chart, no field-name row", false, false},
                        {"one series, field-name row", true, true},
                        {"one series, no field-name row", true, false}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->SetShowLabels(true);
    G->SetSeries(C.SingleSeries ? Chart->Line : nullptr);
    G->SetChart(Chart.get());
    G->SetShowFields(C.Fields);
    G->SetCol(G->ColCount() - 1);
    const QImage WithLabels = TopLeft();
    // "#" where the top row names the fields; nothing under series headers.
    EXPECT_EQ(Ink(WithLabels) > 0, !C.Fields);
    G->SetShowLabels(false);
    G->SetCol(G->ColCount() - 1);
    EXPECT_EQ(TopLeft(), WithLabels);
  }

  G->SetSeries(nullptr);
  G->SetChart(Chart.get());
  G->SetShowFields(true);
  struct Spot {
    const char* Name;
    bool Labels;
    int32_t Col;
    bool Symbol;
  };
  const Spot Spots[] = {{"the index column", false, 0, false},
                        {"the first series beside the index", false, 1, true},
                        {"the labels column", true, 1, false},
                        {"the first series beside the labels", true, 2, true}};
  for (const Spot& S : Spots) {
    SCOPED_TRACE(S.Name);
    G->SetShowLabels(S.Labels);
    G->SetCol(G->ColCount() - 1);
    const TSymbolSpot Spot = AtSymbolSpot(G, S.Col);
    EXPECT_EQ(Spot.Cursor, S.Symbol ? crHandPoint : crDefault);
    EXPECT_EQ(Spot.Dialogs, S.Symbol ? 1 : 0);
  }
}

// Only a series symbol the header row draws takes the hand cursor and, by
// a double click, the series' colour dialog: not the top cell of a block's
// later columns, nor of a single series' columns while that row names the
// fields, nor of the matrix's columns after the first.
TEST_F(ChartGridTest, OnlyADrawnSeriesSymbolTakesTheHandAndTheColourDialog)
{
  auto* XYZ = new TGridXYZSeries(Chart.get());
  for (int Z = 1; Z <= 2; ++Z)
    for (int X = 1; X <= 3; ++X)
      XYZ->AddXYZ(X, X + Z, Z);
  Chart->AddSeries(XYZ);
  auto* G = new TReachableChartGrid(Form.get());
  G->SetParent(Form.get());
  G->SetBounds(0, 30, 400, 240);
  Form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
  enum TBinding { WholeChart, OneSeries, Matrix };
  struct TSpot {
    const char* Name;
    TBinding Binding;
    bool Fields;
    int32_t Col;
    bool Symbol;
  };
  // The chart with X shown: index, labels, then the line's X and Y, the
  // bar's X and Bar, the XYZ series' X, Y and Z.
  const TSpot Spots[] = {
      {"a block's first column", WholeChart, true, 2, true},
      {"a block's second column", WholeChart, true, 3, false},
      {"the next block's first column", WholeChart, true, 4, true},
      {"one series, fields named below", OneSeries, true, 3, true},
      {"one series, the top row naming the fields", OneSeries, false, 2, false},
      {"one series, the top row naming the fields, later column", OneSeries, false, 3, false},
      {"the matrix's first column", Matrix, true, 1, true},
      {"the matrix's second column", Matrix, true, 2, false},
  };
  for (const TSpot& S : Spots) {
    SCOPED_TRACE(S.Name);
    G->SetGrid3DMode(false);
    G->SetShowLabels(true);
    G->SetShowXValues(cgsYes);
    G->SetShowFields(S.Fields);
    G->SetSeries(S.Binding == OneSeries ? static_cast<TChartSeries*>(Chart->Line) : nullptr);
    G->SetChart(Chart.get());
    G->SetGrid3DMode(S.Binding == Matrix);
    QApplication::processEvents();
    ASSERT_LT(S.Col, G->ColCount());
    const TSymbolSpot Spot = AtSymbolSpot(G, S.Col);
    EXPECT_EQ(Spot.Cursor, S.Symbol ? crHandPoint : crDefault);
    EXPECT_EQ(Spot.Dialogs, S.Symbol ? 1 : 0);
  }
}

// The colours column paints the series colour, a point's own colour, or
// for a null point the grid's own colour.
TEST_F(ChartGridTest, TheColoursColumnPaintsEachPointsColour)
{
  Grid->SetColor(0xF0E0D0);
  Chart->Line->SetSeriesColor(0x0000FF);
  Chart->Line->SetNull(1);
  Chart->Line->SetValueColor(2, 0x00FF00);
  Form->Show();
  Grid->SetShowColors(true);
  Grid->SetChart(Chart.get());
  Grid->SetCol(4); // the current cell's highlight away from the colours
  QApplication::processEvents();
  const QImage Shot = Grid->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const double Scale = Shot.devicePixelRatio();
  const auto ColourOfRow = [&](int32_t Row) {
    const TRect R = Grid->CellRect(Grid->ColorsColumn(), Row);
    const QRgb P = Shot.pixel(int((R.Left + 10) * Scale), int((R.Top + 6) * Scale));
    return TColor((qBlue(P) << 16) | (qGreen(P) << 8) | qRed(P));
  };
  EXPECT_EQ(ColourOfRow(2), TColor(0x0000FF)) << "series colour";
  EXPECT_EQ(ColourOfRow(3), TColor(0xF0E0D0)) << "null point";
  EXPECT_EQ(ColourOfRow(4), TColor(0x00FF00)) << "own colour";
}

// The grid on C with colours shown, its cell put on a colours row past
// the points (the line series freed: the rows of the bar column past its
// points hold no series' colour).
static void OnEmptyColourCell(TChartGrid* G, TEditorChart* C)
{
  G->SetShowColors(true);
  G->SetAllowInsertSeries(true);
  G->SetChart(C);
  delete C->Line;
  G->SetCol(G->ColorsColumn());
  G->SetRow(G->RowCount() - 1);
}

// The grid's waits for the user (the colour dialog of a point's colour
// cell, of an empty colour cell that adds a bar series, of a series'
// symbol, and the chooser of a point's visual block) with program code
// freeing the series, or the chart, while it waits: answered, the dialog
// changes nothing of what is left and reads nothing freed (run under
// valgrind).
TEST_F(ChartGridTest, WhatAWaitOfTheGridAsksForFreedMeanwhileTakesNoAnswer)
{
  struct TCase {
    const char* Name;
    // Sets the grid on Chart and waits for the user as a user asks for it.
    std::function<void(TChartGrid*, TEditorChart*)> Ask;
    // Frees what the wait is for (the chart when null).
    std::function<void(TEditorChart*)> Free;
  };
  const auto PointColour = [](TChartGrid* G, TEditorChart* C) {
    G->SetShowColors(true);
    G->SetChart(C);
    G->SetCol(G->ColorsColumn());
    G->SetRow(G->FirstRowNum() + 2);
    G->ChangeColor();
  };
  const auto EmptyColourCell = [](TChartGrid* G, TEditorChart* C) {
    OnEmptyColourCell(G, C);
    G->ChangeColor();
  };
  const auto SymbolColour = [](TChartGrid* G, TEditorChart* C) {
    G->SetChart(C);
    const TRect Cell = G->CellRect(2, 0);
    QCursor::setPos(G->Handle()->mapToGlobal(QPoint(Cell.Left + 8, Cell.Top + 8)));
    G->DblClick();
  };
  const auto ChosenVisual = [](TChartGrid* G, TEditorChart* C) {
    G->SetShowVisuals(cgsYes);
    G->SetSeries(C->Bar);
    G->SetCol(G->ColCount() - 1);
    G->SetRow(G->FirstRowNum() + 1);
    G->EditVisual(G->Col());
  };
  const auto FreeLine = [](TEditorChart* C) { delete C->Line; };
  const auto FreeBar = [](TEditorChart* C) { delete C->Bar; };
  const TCase Cases[] = {
      {"a point's colour, its series freed", PointColour, FreeLine},
      {"a point's colour, the chart freed", PointColour, nullptr},
      {"an empty colour cell, the chart freed", EmptyColourCell, nullptr},
      {"a series' symbol, the series freed", SymbolColour, FreeLine},
      {"a series' symbol, the chart freed", SymbolColour, nullptr},
      {"a point's visual block, its series freed", ChosenVisual, FreeBar},
      {"a point's visual block, the chart freed", ChosenVisual, nullptr},
  };
  Form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Chart = std::make_unique<TEditorChart>();
    Grid->SetSeries(nullptr);
    Grid->SetChart(nullptr);
    QByteArray Left;
    int Waits = 0;
    const auto Wait = [&] {
      ++Waits;
      if (C.Free) {
        C.Free(Chart.get());
        Left = Chart->Stream();
      } else {
        Chart.reset();
      }
    };
    const auto OldColour = ZuzColorDialog;
    const auto OldChooser = ZuzVisualBlockChooser;
    const auto Restore = qScopeGuard([&] {
      ZuzColorDialog = OldColour;
      ZuzVisualBlockChooser = OldChooser;
    });
    ZuzColorDialog = [&](TComponent*, TColor& Colour, TColorDialogOptions, std::vector<TColor>&) {
      Wait();
      Colour = 0x00FF00;
      return true;
    };
    // Not taken by a series gone: the test frees it.
    std::unique_ptr<TEditedBlock> Chosen;
    ZuzVisualBlockChooser = [&](TComponent*, TComponent*, TVisualBlock*) -> TVisualBlock* {
      Wait();
      Chosen = std::make_unique<TEditedBlock>(false);
      return Chosen.get();
    };
    C.Ask(Grid, Chart.get());
    EXPECT_EQ(Waits, 1);
    if (Chart) {
      EXPECT_EQ(Left, Chart->Stream()) << "the chart left changed";
      Chart->Render();
    }
    Grid->Repaint();
    QApplication::processEvents();
  }
}

// The grid freed with its form while the chooser of a point's visual block
// waits: a block the chooser made for the grid (its owner) went with it,
// and the point takes no answer (run under valgrind: the point would hold
// the freed block).
TEST_F(ChartGridTest, TheGridFreedWhileAVisualBlockIsChosenTakesNoAnswer)
{
  class TGridOwnedBlock : public TVisualBlock {
  public:
    using TVisualBlock::TVisualBlock;
    void DrawBlock(TPen*, TBrush*, TZuzTransparency, TColor) override {}
    void Repaint() override {}
    QWidget* Editor(QWidget*, bool) override { return nullptr; }
  };
  const auto OldChooser = ZuzVisualBlockChooser;
  const auto Restore = qScopeGuard([&] { ZuzVisualBlockChooser = OldChooser; });
  int Asked = 0;
  ZuzVisualBlockChooser = [&](TComponent* AOwner, TComponent*, TVisualBlock*) -> TVisualBlock* {
    ++Asked;
    auto* Block = new TGridOwnedBlock(AOwner);
    Form.reset();
    return Block;
  };
  Grid->SetShowVisuals(cgsYes);
  Grid->SetSeries(Chart->Bar);
  Grid->SetCol(Grid->ColCount() - 1);
  Grid->SetRow(Grid->FirstRowNum() + 1);
  ASSERT_TRUE(Grid->IsVisualsColumn(Grid->Col()));
  Grid->EditVisual(Grid->Col());
  EXPECT_EQ(Asked, 1);
  EXPECT_FALSE(Form);
  EXPECT_EQ(Chart->Bar->Visuals()->StoredVisual(1), nullptr);
  Chart->Render();
}

// The grid freed with its form by program code while the colour dialog the
// user opened on it waits (by a key or a double click on a point's colour,
// on an empty colour cell that would add a bar series, or on a series'
// symbol): the answer reaches no point and adds no series (run under
// valgrind: a grid that goes on after the dialog reads its freed self).
TEST_F(ChartGridTest, TheGridFreedWhileItsColourDialogWaitsTakesNoAnswer)
{
  const auto OnPointColour = [](TChartGrid* G, TEditorChart* C) {
    G->SetShowColors(true);
    G->SetChart(C);
    G->SetCol(G->ColorsColumn());
    G->SetRow(G->FirstRowNum() + 2);
  };
  const auto Key = [OnPointColour](uint16_t K) {
    return [OnPointColour, K](TChartGrid* G, TEditorChart* C) {
      OnPointColour(G, C);
      uint16_t Pressed = K;
      G->KeyDown(Pressed, 0);
    };
  };
  const struct {
    const char* Name;
    std::function<void(TChartGrid*, TEditorChart*)> Ask;
  } Cases[] = {
      {"Return on a point's colour", Key(VK_RETURN)},
      {"Space on a point's colour", Key(VK_SPACE)},
      {"F2 on a point's colour", Key(VK_F2)},
      {"double click on a point's colour",
       [OnPointColour](TChartGrid* G, TEditorChart* C) {
         OnPointColour(G, C);
         G->DblClick();
       }},
      {"double click on an empty colour cell",
       [](TChartGrid* G, TEditorChart* C) {
         OnEmptyColourCell(G, C);
         G->DblClick();
       }},
      {"double click on a series' symbol",
       [](TChartGrid* G, TEditorChart* C) {
         G->SetChart(C);
         const TRect Cell = G->CellRect(2, 0);
         QCursor::setPos(G->Handle()->mapToGlobal(QPoint(Cell.Left + 8, Cell.Top + 8)));
         G->DblClick();
       }},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Chart = std::make_unique<TEditorChart>();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(40, 40, 420, 300);
    auto* G = new TChartGrid(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 30, 400, 240);
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
    QByteArray Before;
    EXPECT_EQ(DialogsShownWhile([&] { C.Ask(G, Chart.get()); },
                                [&] {
                                  Before = Chart->Stream();
                                  Form.reset();
                                }),
              1);
    EXPECT_FALSE(Form);
    EXPECT_EQ(Before, Chart->Stream()) << "the chart took the answer";
  }
}

// A series whose X list is internal (a map's polygons, say) has no X
// column to show, whatever ShowXValues asks: the columns counted for it
// and the columns mapped to it agree, so the series after it keep theirs
// and every series column shows a list the user may see.
TEST_F(ChartGridTest, ASeriesWithAnInternalXListShowsNoXColumn)
{
  auto* Hidden = new TLineSeries(Chart.get());
  Hidden->XValues()->Internal = true;
  for (int I = 0; I < 3; ++I)
    Hidden->AddXY(5 + I, I);
  Chart->AddSeries(Hidden);
  // Put first, its columns come before every other series' columns.
  Chart->ExchangeSeries(0, 2);
  ASSERT_EQ(Chart->GetSeries(0), Hidden);
  Grid->SetChart(Chart.get());
  for (const TChartGridShow Show : {cgsAuto, cgsYes, cgsNo}) {
    SCOPED_TRACE(static_cast<int>(Show));
    Grid->SetShowXValues(Show);
    // The hidden series' Y alone, then the bar and the line as they show
    // without it.
    std::vector<std::pair<TChartSeries*, TChartValueList*>> Want{{Hidden, Hidden->YValues()}};
    for (TChartSeries* S : {static_cast<TChartSeries*>(Chart->Bar), static_cast<TChartSeries*>(Chart->Line)}) {
      if (Show == cgsYes)
        Want.emplace_back(S, S->XValues());
      Want.emplace_back(S, S->YValues());
    }
    EXPECT_EQ(Grid->ColCount(), 2 + static_cast<int32_t>(Want.size()));
    for (size_t K = 0; K < Want.size(); ++K) {
      const int32_t Col = 2 + static_cast<int32_t>(K);
      TChartValueList* L = nullptr;
      EXPECT_EQ(Grid->GetSeries(Col, L), Want[K].first) << "column " << Col;
      EXPECT_EQ(L, Want[K].second) << "column " << Col;
    }
  }
}

// The longest series sets the rows; a shorter one's cells past its points
// are empty, its column block still there.
TEST_F(ChartGridTest, TheLongestSeriesSetsTheRows)
{
  auto* Third = new TLineSeries(Chart.get());
  for (int I = 0; I < 3; ++I)
    Third->AddXY(I, 100 + I);
  Chart->AddSeries(Third);
  while (Chart->Line->Count() > 2)
    Chart->Line->Delete(Chart->Line->Count() - 1);
  while (Chart->Bar->Count() > 5)
    Chart->Bar->Delete(Chart->Bar->Count() - 1);
  Grid->SetChart(Chart.get());
  // Index, labels, then Line Y, Bar, Third Y.
  ASSERT_EQ(Grid->ColCount(), 5);
  EXPECT_EQ(Grid->RowCount(), 2 + 5);
  const int32_t Last = Grid->RowCount() - 1;
  EXPECT_EQ(Grid->CellText(2, 3), QStringLiteral("7"));
  EXPECT_EQ(Grid->CellText(2, 4), QString());
  EXPECT_EQ(Grid->CellText(3, Last), QStringLiteral("3"));
  EXPECT_EQ(Grid->CellText(4, 4), QStringLiteral("102"));
  EXPECT_EQ(Grid->CellText(4, 5), QString());
}
