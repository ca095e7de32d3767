// The windows' refresh as the operator meets it: samples faster than the
// windows can draw reach every window, each window paints once for all of
// them, never inside a sample's road, and shows the last sample.
#include "CastFixture.h"
#include "PainterHold.h"

#include "app/windows/ChartPicture.h"
#include "app/windows/DisplayRefresh.h"
#include "app/windows/MDIDepthScroll.h"
#include "app/windows/MDIGraph.h"
#include "app/windows/MDILast.h"
#include "app/windows/MDIScroll.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "grid/core/ZurEvoderOzod.h"
#include "platform/QtConvert.h"
#include "rtl/Numbers.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QWidget>

#include <map>

namespace {

// Counts the paints each watched widget receives.
class TPaintCounter : public QObject {
public:
  void Watch(QWidget* W) { W->installEventFilter(this); }
  int Paints(QWidget* W) const
  {
    const auto It = FPaints.find(W);
    return It == FPaints.end() ? 0 : It->second;
  }
  void Reset() { FPaints.clear(); }

protected:
  bool eventFilter(QObject* O, QEvent* E) override
  {
    if (E->type() == QEvent::Paint)
      ++FPaints[O];
    return false;
  }

private:
  std::map<QObject*, int> FPaints;
};

// The region each paint of a watched widget covered, united.
class TPaintedRegion : public QObject {
public:
  explicit TPaintedRegion(QWidget* W) { W->installEventFilter(this); }
  const QRegion& Region() const { return FRegion; }
  void Reset() { FRegion = QRegion(); }

protected:
  bool eventFilter(QObject*, QEvent* E) override
  {
    if (E->type() == QEvent::Paint)
      FRegion += static_cast<QPaintEvent*>(E)->region();
    return false;
  }

private:
  QRegion FRegion;
};

// Where a grid's cells are painted.
QWidget* Viewport(TZurEvoderOzod& G)
{
  auto* Area = qobject_cast<QAbstractScrollArea*>(G.Handle());
  return Area ? Area->viewport() : G.Handle();
}

class DisplayRefreshTest : public TCastTest {};

} // namespace

TEST_F(DisplayRefreshTest, AThousandSamplesReachEveryWindowWhichPaintsThemOnceAfterwards)
{
  StartWith(CastSlots, "[Quorndeck]\r\nMaximum View Points=60\r\n");
  auto* Graph = Open<TMDIGraph>(TMdiChildKind::Graph);
  Choose(*Graph, {2, 3});
  auto* Last = Open<TMDILast>(TMdiChildKind::LastData);
  Choose(*Last, {2, 3});
  auto* Scroll = Open<TMDIScroll>(TMdiChildKind::Scroll);
  Choose(*Scroll, {2, 3});
  // Side by side, so that each is in view.
  Graph->SetBounds(0, 0, 320, 240);
  Last->SetBounds(330, 0, 320, 240);
  Scroll->SetBounds(0, 250, 320, 240);
  TDisplayRefresh& Pacer = TDisplayRefresh::Instance();
  const auto Waiting = [&] { return Pacer.Pending(Graph) || Pacer.Pending(Last) || Pacer.Pending(Scroll); };
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Waiting(); }, 5000));
  TPictureChart::WaitAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);

  QWidget* const Watched[] = {Graph->Chart1->Handle(), Viewport(*Last->ZurEvoderOzod1),
                              Viewport(*Scroll->ZurEvoderOzod1)};
  TPaintCounter Counter;
  for (QWidget* W : Watched)
    Counter.Watch(W);
  const int64_t Passes = Pacer.Passes();

  Flood(1000);
  // The road of a thousand samples painted nothing and refreshed nothing.
  for (QWidget* W : Watched)
    EXPECT_EQ(Counter.Paints(W), 0) << W->objectName().toStdString();
  EXPECT_EQ(Pacer.Passes(), Passes);
  EXPECT_TRUE(Waiting());

  // The event loop's first look after the road: one pass, one paint each;
  // the graph's once the painter thread has handed its picture back.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Pacer.Passes() > Passes; }, 5000));
  TPictureChart::WaitAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  EXPECT_FALSE(Graph->PictureChart()->Drawing());
  EXPECT_TRUE(Graph->PictureChart()->PictureCurrent());
  for (QWidget* W : Watched)
    EXPECT_EQ(Counter.Paints(W), 1) << W->objectName().toStdString();
  EXPECT_FALSE(Waiting());

  // Each shows the last sample: the graph's line ends at it and holds the
  // view points plus one, the latest values are it, the scroll's top row is
  // it and its rows are the history's newest first.
  const TCoreData& C = Core();
  const int32_t Newest = C.History.Time_Array_Index() - 1;
  TChartSeries* Pressure = Graph->Chart1->GetSeries(0);
  ASSERT_EQ(Pressure->Count(), C.Maximum_View_Points + 1);
  EXPECT_EQ(Pressure->YValue(Pressure->Count() - 1), StrToFloat(C.DataArray[3]));
  EXPECT_EQ(Last->ZurEvoderOzod1->Cells(3, 1), C.DataArray[3]);
  EXPECT_EQ(Last->ZurEvoderOzod1->Cells(3, 2), C.DataArray[5]);
  TZurEvoderOzod* Rows = Scroll->ZurEvoderOzod1;
  ASSERT_EQ(Rows->RowCount(), C.Maximum_View_Points);
  for (int32_t R = 1; R < Rows->RowCount(); ++R) {
    const int32_t J = Newest - (R - 1);
    ASSERT_EQ(Rows->Cells(2, R), C.History.Value(Scroll->ItemSlot(2), J)) << "row " << R;
    ASSERT_EQ(Rows->Cells(3, R), C.History.Value(Scroll->ItemSlot(3), J)) << "row " << R;
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DisplayRefreshTest, AGraphStillDrawnIsLeftToTheNextPassWithItsSamples)
{
  StartWith(CastSlots, "[Quorndeck]\r\nMaximum View Points=60\r\n");
  auto* Graph = Open<TMDIGraph>(TMdiChildKind::Graph);
  Choose(*Graph, {2, 3});
  auto* Last = Open<TMDILast>(TMdiChildKind::LastData);
  Choose(*Last, {2, 3});
  Graph->SetBounds(0, 0, 320, 240);
  Last->SetBounds(330, 0, 320, 240);
  Cast(5);
  TDisplayRefresh& Pacer = TDisplayRefresh::Instance();
  TPictureChart& Chart = *Graph->PictureChart();

  TChartSeries* Pressure = Graph->Chart1->GetSeries(0);
  const double LastX = Pressure->XValue(Pressure->Count() - 1);
  TPainterHold Hold(Chart);
  Hold.DrawAndHold();

  // Samples while the graph is drawn: the next pass refreshes the latest
  // values and leaves the graph, with its samples, to a pass after it.
  Flood(30);
  const int64_t Passes = Pacer.Passes();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Pacer.Passes() > Passes; }, 5000));
  EXPECT_EQ(Last->ZurEvoderOzod1->Cells(3, 1), Core().DataArray[3]);
  EXPECT_TRUE(Pacer.Pending(Graph));
  EXPECT_FALSE(Pacer.Pending(Last));
  EXPECT_TRUE(Chart.Drawing());
  // A paint meanwhile (the window uncovered) shows the last picture: it
  // neither waits for the drawing nor draws the chart itself.
  int MainThreadDrawings = 0;
  Chart.OnAfterDraw = [&](TObject*) {
    if (IsMainThread())
      ++MainThreadDrawings;
  };
  Graph->Chart1->Handle()->repaint();
  EXPECT_EQ(MainThreadDrawings, 0);
  EXPECT_TRUE(Chart.Drawing());
  Hold.LetGo();
  // The drawing done, a later pass brings the graph up to every sample.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Pacer.Pending(Graph) && !Chart.Drawing(); }, 5000));
  TPictureChart::WaitAll();
  EXPECT_TRUE(Hold.HeldUntilLetGo());
  Hold.Forget();
  Chart.OnAfterDraw = nullptr;
  EXPECT_EQ(MainThreadDrawings, 0);
  EXPECT_GT(Pressure->XValue(Pressure->Count() - 1), LastX);
  EXPECT_EQ(Pressure->YValue(Pressure->Count() - 1), StrToFloat(Core().DataArray[3]));
  EXPECT_TRUE(Chart.PictureCurrent());
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DisplayRefreshTest, TheDepthScrollShowsTheDepthTablesAfterAFloodWhereverItIsScrolled)
{
  StartWith(CastSlots);
  auto* Depth = Open<TMDIDepthScroll>(TMdiChildKind::DepthScroll);
  Choose(*Depth, {2, 3, 8});
  Flood(400);
  TDisplayRefresh::Instance().Flush();
  const TCoreData& C = Core();
  TZurEvoderOzod* G = Depth->ZurEvoderOzod1;
  const std::vector<int32_t> Items = Depth->ShownItems();
  const auto ExpectShownRows = [&] {
    const int32_t First = G->TopRow(), Last = std::min(G->TopRow() + G->VisibleRowCount() - 1, G->RowCount() - 1);
    ASSERT_LE(First, Last);
    for (int32_t Bin = First; Bin <= Last; ++Bin) {
      ASSERT_EQ(G->Cells(0, Bin), IntToStr(C.Bins.TableDepthArray(Bin))) << "bin " << Bin;
      for (size_t K = 0; K < Items.size(); ++K) {
        const int32_t N = Items[K];
        const String Mask = C.DataFormatArray[static_cast<size_t>(2 * N - 1)];
        ASSERT_EQ(G->Cells(static_cast<int32_t>(K + 1), Bin),
                  FormatFloat(Mask, C.DepthTables.Value(Depth->ItemSlot(N), Bin)))
            << "bin " << Bin << ", item " << N;
      }
    }
  };
  // Where the cast went (the bins near the surface), at the far end, and
  // back at the top after more samples came while it was scrolled away.
  ExpectShownRows();
  G->SetTopRow(G->RowCount() - G->VisibleRowCount());
  ExpectShownRows();
  Flood(50);
  TDisplayRefresh::Instance().Flush();
  G->SetTopRow(1);
  ExpectShownRows();
  int Written = 0;
  for (int32_t Bin = 1; Bin < G->RowCount(); ++Bin)
    Written += !G->Cells(1, Bin).isEmpty();
  // Every bin was written, in view or not.
  EXPECT_EQ(Written, 6000);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// The latest values repaint only the cells whose text a sample changed: the
// test's clock gives every sample a second of its own, so the time and the
// readings change, while the date stays; the quality mark is repainted only
// when it changes.
TEST_F(DisplayRefreshTest, TheLatestValuesRepaintOnlyTheCellsASampleChanged)
{
  StartWith(CastSlots);
  auto* Last = Open<TMDILast>(TMdiChildKind::LastData);
  Choose(*Last, {2, 3, 8});
  Last->SetBounds(0, 0, 400, 240);
  Cast(5);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  TZurEvoderOzod* G = Last->ZurEvoderOzod1;
  TPaintedRegion Painted(Viewport(*G));
  for (int Sample = 0; Sample < 3; ++Sample) {
    SCOPED_TRACE(Sample);
    std::vector<String> Before;
    for (int32_t Row = 1; Row <= 3; ++Row)
      for (int32_t Col = 1; Col <= 4; ++Col)
        Before.push_back(G->Cells(Col, Row));
    Painted.Reset();
    Cast(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    size_t K = 0;
    for (int32_t Row = 1; Row <= 3; ++Row)
      for (int32_t Col = 1; Col <= 4; ++Col, ++K) {
        const bool Changed = G->Cells(Col, Row) != Before[K];
        if (Col <= 3) {
          EXPECT_EQ(Changed, Col > 1) << "column " << Col << ", row " << Row;
        }
        EXPECT_EQ(Painted.Region().intersects(ToQRect(G->CellRect(Col, Row)).adjusted(1, 1, -1, -1)), Changed)
            << "column " << Col << ", row " << Row;
      }
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}
