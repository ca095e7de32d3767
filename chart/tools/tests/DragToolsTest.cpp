// Dragging on the real chart: marks moved to places they keep (the later
// series' mark wins where two overlap), and points whose values follow the
// mouse by drag style, with a start the handler may refuse (the chart then
// zooms) and an axis of one value that stops being automatic; a series
// freed while its mark is held; a dropped mark read back from a file.
#include "ToolsTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/DragPointTool.h"
#include "chart/core/ZuzScreenToPoint.h"

#include <gtest/gtest.h>

namespace {

QPoint MarkCentre(TChartSeries* S, int32_t Index)
{
  const TSeriesMarkPosition* P = S->Marks()->Positions().Get(Index);
  return QPoint(P->LeftTop.X + P->Width / 2, P->LeftTop.Y + P->Height / 2);
}

} // namespace

TEST(DragMarks, AMarkMovesToACustomPlaceItKeeps)
{
  TToolFormChart F;
  F.Points->Marks()->SetVisible(true);
  auto* T = new TDragMarksTool(F.Form.get());
  T->SetParentChart(F.Chart);
  QStringList Log;
  T->OnDraggingMark = [&](TDragMarksTool*, int32_t Index, TMouseButton, TShiftState, int32_t, int32_t) {
    Log << QStringLiteral("dragging %1").arg(Index);
  };
  T->OnDraggedMark = [&](TDragMarksTool*, int32_t Index, TMouseButton, TShiftState, int32_t, int32_t) {
    Log << QStringLiteral("dragged %1").arg(Index);
  };
  F.Paint();
  const QPoint From = MarkCentre(F.Points, 4);
  const TPoint Before = F.Points->Marks()->Positions().Get(4)->LeftTop;
  F.Move(From, Qt::NoButton);
  EXPECT_EQ(F.Chart->Cursor(), crHandPoint);
  F.Drag(From, From + QPoint(30, -20));
  EXPECT_EQ(F.Zooms, 0);
  EXPECT_EQ(Log, QStringList({"dragging 4", "dragging 4", "dragged 4"}));
  F.Paint();
  const TSeriesMarkPosition* P = F.Points->Marks()->Positions().Get(4);
  EXPECT_TRUE(P->Custom);
  EXPECT_TRUE(P->ArrowFix);
  EXPECT_EQ(P->LeftTop.X, Before.X + 30);
  EXPECT_EQ(P->LeftTop.Y, Before.Y - 20);
}

// The dropped mark is part of the chart's file: read back, the chart
// draws it where it was dropped.
TEST(DragMarks, ADroppedMarkComesBackFromAFileWhereItWasDropped)
{
  TImageTChart C;
  auto* S = new TPointSeries(&C);
  S->SetName(QStringLiteral("Depth"));
  C.AddSeries(S);
  for (int I = 0; I <= 10; ++I)
    S->AddXY(I, I * 10);
  S->Marks()->SetVisible(true);
  auto* T = new TDragMarksTool(&C);
  T->SetParentChart(&C);
  C.Draw();
  const QPoint From = MarkCentre(S, 4);
  const TPoint Before = S->Marks()->Positions().Get(4)->LeftTop;
  T->ChartMouseEvent(cmeDown, mbLeft, {}, From.x(), From.y());
  T->ChartMouseEvent(cmeMove, mbLeft, {}, From.x() + 30, From.y() - 20);
  T->ChartMouseEvent(cmeUp, mbLeft, {}, From.x() + 30, From.y() - 20);
  C.Draw();
  ASSERT_EQ(S->Marks()->Positions().Get(4)->LeftTop, (TPoint{Before.X + 30, Before.Y - 20}));

  TImageTChart Back;
  ToolsReadBack(C, Back);
  Back.Draw();
  ASSERT_EQ(Back.SeriesCount(), 1);
  const TSeriesMarkPosition* P = Back.GetSeries(0)->Marks()->Positions().Get(4);
  ASSERT_NE(P, nullptr);
  EXPECT_TRUE(P->Custom);
  EXPECT_EQ(P->LeftTop, (TPoint{Before.X + 30, Before.Y - 20}));
  // The marks not dragged are placed anew as before.
  EXPECT_FALSE(Back.GetSeries(0)->Marks()->Positions().Get(3)->Custom);
}

// Hovering asks for shown marks, a press only for an active series: a mark
// placed before its marks were hidden gives no hand but can still be held.
TEST(DragMarks, TheHandNeedsShownMarksThePressDoesNot)
{
  TToolFormChart F;
  F.Points->Marks()->SetVisible(true);
  auto* T = new TDragMarksTool(F.Form.get());
  T->SetParentChart(F.Chart);
  int Dragging = 0;
  T->OnDraggingMark = [&](TDragMarksTool*, int32_t, TMouseButton, TShiftState, int32_t, int32_t) { ++Dragging; };
  F.Paint();
  const QPoint At = MarkCentre(F.Points, 4);
  F.Points->Marks()->SetVisible(false);
  ASSERT_NE(F.Points->Marks()->Positions().Get(4), nullptr);
  F.Chart->SetCursor(crDefault);
  F.Move(At, Qt::NoButton);
  EXPECT_NE(F.Chart->Cursor(), crHandPoint);
  F.Drag(At, At + QPoint(20, 0));
  EXPECT_GT(Dragging, 0);
  EXPECT_EQ(F.Zooms, 0);
}

TEST(DragMarks, OverlappingMarksGiveTheLaterSeriesMark)
{
  TToolFormChart F;
  auto* Twin = new TPointSeries(F.Form.get());
  F.Chart->AddSeries(Twin);
  for (int I = 0; I <= 10; ++I)
    Twin->AddXY(I, I * 10);
  F.Points->Marks()->SetVisible(true);
  Twin->Marks()->SetVisible(true);
  auto* T = new TDragMarksTool(F.Form.get());
  T->SetParentChart(F.Chart);
  F.Paint();
  const QPoint From = MarkCentre(Twin, 6);
  const TPoint Mine = F.Points->Marks()->Positions().Get(6)->LeftTop;
  F.Drag(From, From + QPoint(0, 40));
  EXPECT_TRUE(Twin->Marks()->Positions().Get(6)->Custom);
  EXPECT_EQ(F.Points->Marks()->Positions().Get(6)->LeftTop, Mine);
  // Bound to the first series, the tool takes its mark instead.
  T->SetSeries(F.Points);
  F.Paint();
  F.Drag(MarkCentre(F.Points, 2), MarkCentre(F.Points, 2) + QPoint(0, 40));
  EXPECT_TRUE(F.Points->Marks()->Positions().Get(2)->Custom);
}

TEST(DragMarks, ASeriesFreedWhileItsMarkIsHeldEndsTheDrag)
{
  // The program may free a series (here one it made without an owner) while
  // the user holds one of its marks: the tool lets go of it, and the rest
  // of the drag moves nothing and reports nothing.
  TToolFormChart F;
  auto* Twin = new TPointSeries(nullptr);
  F.Chart->AddSeries(Twin);
  for (int I = 0; I <= 10; ++I)
    Twin->AddXY(I, I * 10);
  Twin->Marks()->SetVisible(true);
  auto* T = new TDragMarksTool(F.Form.get());
  T->SetParentChart(F.Chart);
  QStringList Log;
  T->OnDraggingMark = [&](TDragMarksTool*, int32_t, TMouseButton, TShiftState, int32_t, int32_t) { Log << "dragging"; };
  T->OnDraggedMark = [&](TDragMarksTool*, int32_t, TMouseButton, TShiftState, int32_t, int32_t) { Log << "dragged"; };
  F.Paint();
  const QPoint From = MarkCentre(Twin, 6);
  F.Press(From);
  EXPECT_EQ(T->DraggedIndex(), 6);
  delete Twin;
  EXPECT_EQ(T->DraggedIndex(), -1);
  F.Move(From + QPoint(0, 20));
  F.Release(From + QPoint(0, 20));
  EXPECT_TRUE(Log.isEmpty());
}

namespace {

class DragPoints : public ::testing::Test {
protected:
  void SetUp() override
  {
    Tool = new TDragPointTool(F.Form.get());
    Tool->SetSeries(F.Points);
    Tool->SetParentChart(F.Chart);
    Tool->OnDragPoint = [this](TDragPointTool*, int32_t I) { Log << QStringLiteral("drag %1").arg(I); };
    Tool->OnEndDrag = [this](TDragPointTool*, int32_t I) { Log << QStringLiteral("end %1").arg(I); };
    // Fixed scales: the dragged values must not rescale the axes.
    F.Chart->BottomAxis()->SetMinMax(0, 10);
    F.Chart->LeftAxis()->SetMinMax(0, 100);
    F.Paint();
  }
  TToolFormChart F;
  TDragPointTool* Tool = nullptr;
  QStringList Log;
};

} // namespace

TEST_F(DragPoints, ThePointFollowsTheMouseByDragStyle)
{
  struct Case {
    TDragPointStyle Style;
    bool XMoves, YMoves;
  };
  const Case Cases[] = {{dsY, false, true}, {dsX, true, false}, {dsBoth, true, true}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(int(K.Style));
    Tool->SetDragStyle(K.Style);
    const QPoint From = F.PointPixel(3), To = From + QPoint(25, -35);
    const double X0 = (*F.Points->XValues())[3], Y0 = (*F.Points->YValues())[3];
    const double XTo = F.Chart->BottomAxis()->CalcPosPoint(To.x()), YTo = F.Chart->LeftAxis()->CalcPosPoint(To.y());
    F.Drag(From, To);
    F.Paint();
    EXPECT_DOUBLE_EQ((*F.Points->XValues())[3], K.XMoves ? XTo : X0);
    EXPECT_DOUBLE_EQ((*F.Points->YValues())[3], K.YMoves ? YTo : Y0);
    // Put it back for the next case.
    F.Points->SetXValue(3, 3);
    F.Points->SetYValue(3, 30);
    F.Paint();
  }
  EXPECT_EQ(F.Zooms, 0);
  EXPECT_EQ(Log.count(QStringLiteral("end 3")), 3);
}

TEST_F(DragPoints, ARefusedStartOrAMissLeavesThePressToTheChart)
{
  int Asked = 0;
  Tool->OnStartDrag = [&](TDragPointTool*, int32_t Index, bool& Start) {
    EXPECT_EQ(Index, 5);
    ++Asked;
    Start = false;
  };
  const QPoint P5 = F.PointPixel(5);
  F.Drag(P5, P5 + QPoint(60, 50));
  EXPECT_EQ(Asked, 1);
  EXPECT_EQ((*F.Points->YValues())[5], 50);
  EXPECT_EQ(F.Zooms, 1);
  EXPECT_TRUE(Log.isEmpty());
  F.Chart->UndoZoom();
  F.Paint();
  const QPoint Empty(F.PointPixel(5).x() + 20, F.PointPixel(8).y());
  F.Drag(Empty, Empty + QPoint(60, 50));
  EXPECT_EQ(F.Zooms, 2);
  EXPECT_EQ(Tool->Dragging(), -1);
}

TEST_F(DragPoints, AnAxisOfOneValueStopsBeingAutomatic)
{
  for (int I = 0; I <= 10; ++I)
    F.Points->SetYValue(I, 7);
  F.Chart->LeftAxis()->SetAutomatic(true);
  F.Paint();
  ASSERT_EQ(F.Chart->LeftAxis()->Maximum(), F.Chart->LeftAxis()->Minimum());
  Tool->SetDragStyle(dsY);
  const QPoint P = F.PointPixel(4);
  F.Drag(P, P + QPoint(0, 30));
  EXPECT_FALSE(F.Chart->LeftAxis()->AutomaticMaximum());
}

TEST_F(DragPoints, ASeriesFreedOrReplacedWhilePressedEndsTheDrag)
{
  // The program may free the series (here one it made without an owner) or
  // give the tool another while the user holds a point: the moves after it,
  // with the button still held or not, rewrite no point of the next series.
  struct Case {
    const char* Name;
    bool Free;
  };
  for (const Case K : {Case{"freed", true}, Case{"replaced", false}}) {
    SCOPED_TRACE(K.Name);
    auto* Held = new TPointSeries(nullptr);
    F.Chart->AddSeries(Held);
    for (int I = 0; I <= 10; ++I)
      Held->AddXY(I, I * 5);
    Tool->SetSeries(Held);
    F.Paint();
    const QPoint From(Held->CalcXPos(8), Held->CalcYPos(8));
    F.Press(From);
    ASSERT_EQ(Tool->Dragging(), 8);
    if (K.Free)
      delete Held;
    Tool->SetSeries(F.Points);
    EXPECT_EQ(Tool->Dragging(), -1);
    F.Move(From + QPoint(10, 30));
    F.Release(From + QPoint(10, 30));
    F.Move(From + QPoint(20, 40), Qt::NoButton);
    EXPECT_EQ((*F.Points->XValues())[8], 8);
    EXPECT_EQ((*F.Points->YValues())[8], 80);
    EXPECT_TRUE(Log.isEmpty());
    if (!K.Free)
      delete Held;
    F.Paint();
  }
}

namespace {

// A series that maps pixels itself, recording what it was asked.
class TOwnMappingSeries : public TPointSeries, public IZuzScreenToPoint {
public:
  using TPointSeries::TPointSeries;
  void ScreenToPoint(int32_t X, int32_t Y, int32_t ValueIndex, bool ChangeX, bool ChangeY) override
  {
    Calls << QStringLiteral("%1,%2 #%3 %4%5").arg(X).arg(Y).arg(ValueIndex).arg(ChangeX).arg(ChangeY);
  }
  QStringList Calls;
};

} // namespace

TEST(DragPointOwnMapping, ASeriesThatMapsPixelsConvertsTheDragItself)
{
  TToolFormChart F;
  auto* S = new TOwnMappingSeries(F.Form.get());
  F.Chart->AddSeries(S);
  S->AddXY(2, 15);
  auto* T = new TDragPointTool(F.Form.get());
  T->SetSeries(S);
  T->SetParentChart(F.Chart);
  T->SetDragStyle(dsX);
  F.Paint();
  const QPoint From(S->CalcXPos(0), S->CalcYPos(0));
  F.Press(From);
  F.Move(From + QPoint(7, 9));
  F.Release(From + QPoint(7, 9));
  EXPECT_EQ(S->Calls, QStringList({QStringLiteral("%1,%2 #0 10").arg(From.x() + 7).arg(From.y() + 9)}));
  EXPECT_EQ((*S->XValues())[0], 2);
}
