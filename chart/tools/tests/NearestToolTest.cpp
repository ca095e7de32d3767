// The nearest point: the pixel distance limit at its boundary, ties to the
// lower index, points outside the plot skipped, the series' own hit
// preferred, and on the real chart the marker that follows the mouse,
// reports each move and goes when the mouse leaves; its pen and brush
// through a file; in 3D the line from the mouse itself and points with
// depth sought where projected; a series off its chart; the XOR marker
// taken back; what Assign copies.
#include "ToolsTestSupport.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/PointSeries.h"
#include "chart/series/surface/Custom3DSeries.h"
#include "chart/tools/NearestTool.h"
#include "platform/Application.h"
#include "platform/tests/GoldenImage.h"
#include "FillLogCanvas.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

TEST(NearestPoint, DistanceTiesAndThePlot)
{
  TImageTChart C(400, 300);
  auto* S = new TQuietSeries(&C);
  C.AddSeries(S);
  for (double X : {0.0, 4.0, 4.0, 8.0, 12.0})
    S->AddXY(X, X);
  C.LeftAxis()->SetMinMax(0, 10);
  C.Draw();
  const TPoint P1{S->CalcXPos(1), S->CalcYPos(1)};
  struct Case {
    const char* Name;
    TPoint Mouse;
    int32_t MaxDistance;
    int32_t Want;
  };
  const Case Cases[] = {
      {"10 pixels with a limit of 10", {P1.X + 10, P1.Y}, 10, -1},
      {"9 pixels with a limit of 10", {P1.X + 9, P1.Y}, 10, 1},
      {"two points on one pixel: the lower index", {P1.X + 2, P1.Y + 1}, 0, 1},
      {"the point above the plot is skipped", {S->CalcXPos(4), S->CalcYPos(4)}, 0, 3},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    EXPECT_EQ(TNearestTool::GetNearestPoint(S, K.Mouse.X, K.Mouse.Y, K.MaxDistance), K.Want);
  }
}

TEST(NearestPoint, TheSeriesOwnHitWins)
{
  TImageTChart C(400, 300);
  auto* S = new TDotSeries(&C);
  C.AddSeries(S);
  S->AddXY(0, 0);
  S->AddXY(10, 0);
  C.BottomAxis()->SetMinMax(0, 1000);
  C.Draw();
  // Point 1 lies one pixel away, point 0 three: the series' hit test says 0.
  const int32_t X0 = S->CalcXPos(0), X1 = S->CalcXPos(1);
  ASSERT_GE(X1 - X0, 1);
  ASSERT_LE(X1 - X0, 4);
  EXPECT_EQ(TNearestTool::GetNearestPoint(S, X0 + 3, S->CalcYPos(0), 0), S->Clicked(X0 + 3, S->CalcYPos(0)));
  EXPECT_EQ(S->Clicked(X0 + 3, S->CalcYPos(0)), 0);
}

TEST(NearestPoint, TheMarkerFollowsTheMouseAndGoesWhenItLeaves)
{
  TToolFormChart F;
  auto* N = new TNearestTool(F.Form.get());
  N->SetSeries(F.Points);
  N->SetParentChart(F.Chart);
  int Changes = 0;
  N->OnChange = [&](TObject*) { ++Changes; };
  F.Paint();
  EXPECT_EQ(N->Point, -1);
  F.Move(F.PointPixel(3) + QPoint(12, 9), Qt::NoButton);
  EXPECT_EQ(N->Point, 3);
  F.Move(F.PointPixel(7) + QPoint(-8, 5), Qt::NoButton);
  EXPECT_EQ(N->Point, 7);
  EXPECT_EQ(Changes, 2);
  QEvent Leave(QEvent::Leave);
  QApplication::sendEvent(F.W(), &Leave);
  EXPECT_EQ(N->Point, -1);
  // A drag over the chart is still the chart's: the tool only watches.
  F.Drag(F.PointPixel(2), F.PointPixel(5));
  EXPECT_EQ(F.Zooms, 1);
}

TEST(NearestPoint, TheHintShowsThePointsMarkTextAndGoesOutOfReach)
{
  TApplication App;
  TToolFormChart F;
  F.Points->SetXLabel(4, QStringLiteral("CTD 4"));
  auto* N = new TNearestTool(F.Form.get());
  N->SetSeries(F.Points);
  N->SetParentChart(F.Chart);
  N->SetHint(true);
  N->SetHintStyle(smsLabel);
  N->SetDistance(15);
  F.Paint();
  F.Move(F.PointPixel(4) + QPoint(5, 4), Qt::NoButton);
  EXPECT_EQ(N->Point, 4);
  EXPECT_EQ(F.Chart->Hint(), QStringLiteral("CTD 4"));
  F.Move(F.PointPixel(4) + QPoint(20, 14), Qt::NoButton);
  EXPECT_EQ(N->Point, -1);
  EXPECT_TRUE(F.Chart->Hint().isEmpty());
}

// OnGetHint may change the text; it is told no marks-tip tool.
TEST(NearestPoint, TheHintTextGoesThroughOnGetHint)
{
  TApplication App;
  TToolFormChart F;
  auto* N = new TNearestTool(F.Form.get());
  N->SetSeries(F.Points);
  N->SetParentChart(F.Chart);
  N->SetHint(true);
  N->SetHintStyle(smsValue);
  QStringList Asked;
  N->OnGetHint = [&](TMarksTipTool* Sender, String& Text) {
    Asked << (Sender ? QStringLiteral("tool") : QStringLiteral("none")) + QLatin1Char(' ') + Text;
    Text = QStringLiteral("CTD ") + Text;
  };
  F.Paint();
  F.Move(F.PointPixel(4) + QPoint(3, 2), Qt::NoButton);
  ASSERT_EQ(N->Point, 4);
  EXPECT_EQ(Asked, QStringList{QStringLiteral("none 40")});
  EXPECT_EQ(F.Chart->Hint(), QStringLiteral("CTD 40"));
}

TEST(NearestPoint, ItsStartingPenAndBrushAndAUsersOtherChoiceComeBackFromAFile)
{
  // The marker starts white, dotted, 3 wide over a clear brush; a user's
  // black pen or solid brush (the plain pen's and brush's start) is a
  // choice of its own that the file must keep.
  struct Case {
    const char* Name;
    std::function<void(TNearestTool*)> Change;
    TColor PenColor;
    TPenStyle PenStyle;
    int32_t PenWidth;
    TBrushStyle BrushStyle;
  };
  const Case Cases[] = {
      {"as made", [](TNearestTool*) {}, clWhite, psDot, 3, bsClear},
      {"black pen", [](TNearestTool* N) { N->Pen()->SetColor(clBlack); }, clBlack, psDot, 3, bsClear},
      {"solid thin pen",
       [](TNearestTool* N) {
         N->Pen()->SetStyle(psSolid);
         N->Pen()->SetWidth(1);
       },
       clWhite, psSolid, 1, bsClear},
      {"solid brush", [](TNearestTool* N) { N->Brush()->SetStyle(bsSolid); }, clWhite, psDot, 3, bsSolid},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    auto* N = new TNearestTool(&C);
    N->SetParentChart(&C);
    K.Change(N);
    TImageTChart Back;
    ToolsReadBack(C, Back);
    auto* N2 = ToolsFirstOf<TNearestTool>(Back);
    ASSERT_NE(N2, nullptr);
    EXPECT_EQ(N2->Pen()->Color(), K.PenColor);
    EXPECT_EQ(N2->Pen()->Style(), K.PenStyle);
    EXPECT_EQ(N2->Pen()->Width(), K.PenWidth);
    EXPECT_EQ(N2->Brush()->Style(), K.BrushStyle);
  }
}

TEST(NearestPoint, In3DTheLineStartsAtTheMouse)
{
  // The first of two series stands deeper than the front wall: its point
  // is drawn at that depth, the mouse end of the line stays on the mouse.
  TPointSeries* S = nullptr;
  auto C = ToolGoldenChart(false, true, &S);
  auto* Other = new TPointSeries(C.get());
  C->AddSeries(Other);
  Other->AddXY(0, 0);
  auto* N = new TNearestTool(C.get());
  N->SetParentChart(C.get());
  N->SetSeries(S);
  N->SetStyle(hsNone);
  N->LinePen()->SetColor(clRed);
  C->Draw();
  ASSERT_GT(S->StartZ, 0);
  const QPoint Mouse(S->CalcXPos(5) + 40, S->CalcYPos(5) + 30);
  N->ChartMouseEvent(cmeMove, mbLeft, {}, Mouse.x(), Mouse.y());
  ASSERT_NE(N->Point, -1);
  C->Draw();
  EXPECT_GT(CountColor(C->Image, clRed, TRect{Mouse.x() - 1, Mouse.y() - 1, Mouse.x() + 2, Mouse.y() + 2}), 0);
}

TEST(NearestPoint, ASeriesTakenOffItsChartIsNeitherSearchedNorMarked)
{
  TPointSeries* S = nullptr;
  auto C = ToolGoldenChart(false, false, &S);
  auto* N = new TNearestTool(C.get());
  N->SetParentChart(C.get());
  N->SetSeries(S);
  C->Draw();
  N->ChartMouseEvent(cmeMove, mbLeft, {}, S->CalcXPos(3), S->CalcYPos(3));
  ASSERT_EQ(N->Point, 3);
  // The tool still holds the series; the chart paints and the mouse moves.
  S->SetParentChart(nullptr);
  C->Draw();
  N->ChartMouseEvent(cmeMove, mbLeft, {}, 60, 60);
  EXPECT_EQ(N->Point, -1);
  EXPECT_EQ(TNearestTool::GetNearestPoint(S, 60, 60, 0), -1);
  delete S;
}

TEST(NearestPoint, APointWithDepthIsSoughtWhereItIsProjected)
{
  // Two points on one x and y, at the front and at the back: each is found
  // at its own projected pixel, not the lower index at the shared flat one.
  auto C = ToolGoldenEmptyChart(false, true);
  auto* S = new TCustom3DSeries(C.get());
  C->AddSeries(S);
  S->AddXYZ(5, 50, 0);
  S->AddXYZ(5, 50, 10);
  S->AddXYZ(0, 0, 0);
  S->AddXYZ(10, 100, 10);
  C->Draw();
  for (int32_t I : {0, 1}) {
    SCOPED_TRACE(I);
    const int32_t Z = C->DepthAxis()->CalcPosValue((*S->ZValues())[I]);
    const TPoint P = C->InternalCanvas()->Calculate3DPosition(TPoint{S->CalcXPos(I), S->CalcYPos(I)}, Z);
    EXPECT_EQ(TNearestTool::GetNearestPoint(S, P.X, P.Y, 0), I);
  }
}

TEST(NearestPoint, DrawnWithXorTheMarkerIsTakenBackOnEachMoveAndOnLeaving)
{
  TPointSeries* S = nullptr;
  auto C = ToolGoldenChart(false, false, &S);
  auto* N = new TNearestTool(C.get());
  N->SetParentChart(C.get());
  N->SetSeries(S);
  N->SetFullRepaint(false);
  N->SetDistance(30);
  N->SetStyle(hsRectangle);
  C->Draw();
  const QImage Before = C->Image.copy();
  N->ChartMouseEvent(cmeMove, mbLeft, {}, S->CalcXPos(4) + 5, S->CalcYPos(4) + 5);
  ASSERT_EQ(N->Point, 4);
  EXPECT_NE(C->Image, Before);
  N->ChartMouseEvent(cmeMove, mbLeft, {}, S->CalcXPos(6) + 4, S->CalcYPos(6) - 3);
  ASSERT_EQ(N->Point, 6);
  // Out of reach: the old marker goes and none is drawn.
  N->ChartMouseEvent(cmeMove, mbLeft, {}, 2, 2);
  EXPECT_EQ(N->Point, -1);
  EXPECT_EQ(C->Image, Before);
  N->ChartMouseEvent(cmeMove, mbLeft, {}, S->CalcXPos(4) + 5, S->CalcYPos(4) + 5);
  N->ChartEvent(cteMouseLeave);
  EXPECT_EQ(N->Point, -1);
  EXPECT_EQ(C->Image, Before);
}

// Assign copies the search and marker settings, the line pen included;
// the point found and the events stay behind.
TEST(NearestPointAssign, CopiesTheSettingsNotTheEvents)
{
  TNearestTool From(nullptr);
  From.SetDistance(12);
  From.SetFullRepaint(false);
  From.SetHint(true);
  From.SetHintStyle(smsXValue);
  From.LinePen()->SetColor(clRed);
  From.SetDrawLine(false);
  From.SetSize(5);
  From.SetStyle(hsDiamond);
  From.Pen()->SetColor(clBlue);
  From.Brush()->SetStyle(bsSolid);
  From.Point = 3;
  From.OnChange = [](TObject*) {};

  TNearestTool To(nullptr);
  To.Assign(&From);
  EXPECT_EQ(To.Distance(), 12);
  EXPECT_FALSE(To.FullRepaint());
  EXPECT_TRUE(To.Hint());
  EXPECT_EQ(To.HintStyle(), smsXValue);
  EXPECT_EQ(To.LinePen()->Color(), clRed);
  EXPECT_FALSE(To.DrawLine());
  EXPECT_EQ(To.Size(), 5);
  EXPECT_EQ(To.Style(), hsDiamond);
  EXPECT_EQ(To.Pen()->Color(), clBlue);
  EXPECT_EQ(To.Brush()->Style(), bsSolid);
  EXPECT_EQ(To.Point, -1);
  EXPECT_FALSE(To.OnChange);
}

// The marker is the square of half size Size around the point, filled
// with the brush's colour as background over black, then the line from
// the mouse to the point with the line pen; hsNone leaves only the line.
TEST(NearestPoint, TheMarkerIsTheSquareOfHalfSizeAroundThePointAndTheLineEndsOnIt)
{
  struct Case {
    const char* Name;
    TNearestToolStyle Style;
    int32_t Size;
    std::function<QStringList(const TPoint&, int32_t)> Shape;
  };
  const auto Rect = [](const char* Name) {
    return [Name](const TPoint& P, int32_t H) {
      return QStringList{QStringLiteral("%1(%2,%3,%4,%5)")
                             .arg(QLatin1String(Name))
                             .arg(P.X - H)
                             .arg(P.Y - H)
                             .arg(P.X + H)
                             .arg(P.Y + H)};
    };
  };
  const Case Cases[] = {
      {"circle", hsCircle, 20, Rect("Ellipse")},
      {"rectangle of another size", hsRectangle, 7, Rect("Rectangle")},
      {"diamond", hsDiamond, 20,
       [](const TPoint& P, int32_t H) {
         return QStringList{QStringLiteral("Polygon(%1 %2,%3 %4,%5 %6,%7 %8)")
                                .arg(P.X)
                                .arg(P.Y - H)
                                .arg(P.X + H)
                                .arg(P.Y)
                                .arg(P.X)
                                .arg(P.Y + H)
                                .arg(P.X - H)
                                .arg(P.Y)};
       }},
      {"none", hsNone, 20, nullptr},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPointSeries* S = nullptr;
    auto C = ToolGoldenChart(false, false, &S);
    auto Owned = std::make_unique<TPaintLogCanvas>();
    TPaintLogCanvas* L = Owned.get();
    C->SetInternalCanvas(std::move(Owned));
    auto* N = new TNearestTool(C.get());
    N->SetParentChart(C.get());
    N->SetSeries(S);
    N->SetStyle(K.Style);
    N->SetSize(K.Size);
    N->Brush()->SetColor(clYellow);
    N->LinePen()->SetColor(clRed);
    C->Draw();
    const TPoint P{S->CalcXPos(4), S->CalcYPos(4)};
    const TPoint Mouse{P.X + 6, P.Y - 5};
    N->ChartMouseEvent(cmeMove, mbLeft, {}, Mouse.X, Mouse.Y);
    ASSERT_EQ(N->Point, 4);
    L->Log.clear();
    N->PaintHint();
    QStringList Want{QStringLiteral("Pen(%1)").arg(int(clWhite))};
    if (K.Shape)
      Want << QStringLiteral("Brush(%1,%2)").arg(int(clBlack)).arg(int(clYellow)) << K.Shape(P, K.Size);
    Want << QStringLiteral("Pen(%1)").arg(int(clRed)) << QStringLiteral("MoveTo(%1,%2)").arg(Mouse.X).arg(Mouse.Y)
         << QStringLiteral("LineTo(%1,%2)").arg(P.X).arg(P.Y);
    EXPECT_EQ(L->Log, Want);
  }
}

// hsSeries lends the tool's pen to the series for the one point it
// draws, and gives the series its own pen back.
TEST(NearestPoint, TheSeriesDrawsThePointWithTheToolsPenAndKeepsItsOwn)
{
  struct TPenWatch : TPointSeries {
    using TPointSeries::TPointSeries;
    void DrawValue(int32_t ValueIndex) override
    {
      Seen << QStringLiteral("%1:%2").arg(ValueIndex).arg(int(Pen()->Color()));
      TPointSeries::DrawValue(ValueIndex);
    }
    QStringList Seen;
  };
  auto C = ToolGoldenEmptyChart(false, false);
  auto* S = new TPenWatch(C.get());
  C->AddSeries(S);
  for (int I = 0; I <= 10; ++I)
    S->AddXY(I, I * 10);
  S->Pen()->SetColor(clNavy);
  S->Pen()->SetWidth(2);
  S->Pen()->SetStyle(psDash);
  auto* N = new TNearestTool(C.get());
  N->SetParentChart(C.get());
  N->SetSeries(S);
  N->SetStyle(hsSeries);
  N->Pen()->SetColor(clLime);
  C->Draw();
  N->ChartMouseEvent(cmeMove, mbLeft, {}, S->CalcXPos(2), S->CalcYPos(2));
  ASSERT_EQ(N->Point, 2);
  S->Seen.clear();
  N->PaintHint();
  EXPECT_EQ(S->Seen, QStringList{QStringLiteral("2:%1").arg(int(clLime))});
  EXPECT_EQ(S->Pen()->Color(), clNavy);
  EXPECT_EQ(S->Pen()->Width(), 2);
  EXPECT_EQ(S->Pen()->Style(), psDash);
}
