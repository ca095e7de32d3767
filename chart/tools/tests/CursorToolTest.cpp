// The cursor: where a new one appears, which point it snaps to (ties to
// the lower index), which part a pixel grabs at the tolerance's edge, and
// what dragging and following do on the real chart: the values follow,
// the events fire, the chart neither zooms nor repaints for XOR moves.
// Also what Assign copies and which annotation a read stream leaves.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/CursorTool.h"
#include "platform/Filer.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/Streams.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

struct TCursorChange {
  int32_t X, Y;
  double XValue, YValue;
  int32_t Index;
};

class CursorOnChart : public ::testing::Test {
protected:
  void SetUp() override
  {
    Cursor = new TCursorTool(F.Form.get());
    Cursor->OnChange = [this](TCursorTool*, int32_t X, int32_t Y, double XV, double YV, TChartSeries* S,
                              int32_t Index) {
      EXPECT_EQ(S, Cursor->Series());
      Changes.push_back({X, Y, XV, YV, Index});
    };
    Cursor->OnSnapChange = [this](TCursorTool*, int32_t, int32_t, double, double, TChartSeries*, int32_t Index) {
      Snaps.push_back(Index);
    };
  }
  void Attach()
  {
    Cursor->SetParentChart(F.Chart);
    F.Paint();
  }
  TToolFormChart F;
  TCursorTool* Cursor = nullptr;
  std::vector<TCursorChange> Changes;
  std::vector<int32_t> Snaps;
};

} // namespace

TEST_F(CursorOnChart, ANewCursorStartsAtTheCentreOfItsAxesAndTellsOnce)
{
  Cursor->SetSeries(F.Points);
  Attach();
  ASSERT_EQ(Changes.size(), 1u);
  EXPECT_EQ(Changes[0].Index, -1);
  EXPECT_EQ(Changes[0].X, F.Chart->BottomAxis()->ICenterPos);
  EXPECT_EQ(Changes[0].Y, F.Chart->LeftAxis()->ICenterPos);
  EXPECT_NEAR(Cursor->XValue(), 5, 0.1);
  F.Paint();
  EXPECT_EQ(Changes.size(), 1u);
}

TEST_F(CursorOnChart, ASnappingCursorStartsOnTheNearestPoint)
{
  Cursor->SetSeries(F.Points);
  Cursor->SetSnap(true);
  Attach();
  ASSERT_EQ(Changes.size(), 1u);
  EXPECT_EQ(Changes[0].Index, 5);
  EXPECT_EQ(Cursor->XValue(), 5);
  EXPECT_EQ(Cursor->YValue(), 50);
}

// Giving a snapping cursor its series moves it onto the nearest point at
// once, without waiting for the mouse; the setters alone never snap.
TEST_F(CursorOnChart, GivingItASeriesSnapsAtOnce)
{
  Attach();
  Cursor->SetSnap(true);
  Cursor->SetXValue(3.2);
  Cursor->SetYValue(31);
  EXPECT_EQ(Cursor->XValue(), 3.2);
  Cursor->SetSeries(F.Points);
  EXPECT_EQ(Cursor->XValue(), 3);
  EXPECT_EQ(Cursor->YValue(), 30);
}

TEST_F(CursorOnChart, SnappingTakesTheLowerIndexOnTies)
{
  Cursor->SetSeries(F.Points);
  Attach();
  struct Case {
    const char* Name;
    TCursorToolStyle Style;
    TSnapStyle Snap;
    double X, Y;
    int32_t Index;
  };
  const Case Cases[] = {
      {"vertical line, between 2 and 3", cssVertical, TSnapStyle::ssDefault, 2.5, 0, 2},
      {"horizontal line, between 40 and 50", cssHorizontal, TSnapStyle::ssDefault, 0, 45, 4},
      {"both, by distance", cssBoth, TSnapStyle::ssDefault, 7.2, 71, 7},
      {"both, vertical snap style", cssBoth, TSnapStyle::ssVertical, 3.6, 0, 4},
      {"both, horizontal snap style", cssBoth, TSnapStyle::ssHorizontal, 0, 88, 9},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    Cursor->SetStyle(K.Style);
    Cursor->SetSnapStyle(K.Snap);
    Cursor->SetXValue(K.X);
    Cursor->SetYValue(K.Y);
    double Difference = 0;
    EXPECT_EQ(Cursor->NearestPoint(K.Style, Difference), K.Index);
  }
}

TEST_F(CursorOnChart, APixelGrabsALineWithinTheTolerance)
{
  Cursor->SetSeries(F.Points);
  Attach();
  const TPoint P = Cursor->ScreenPoint();
  struct Case {
    TCursorToolStyle Style;
    int32_t Dx, Dy;
    TCursorClicked Want;
  };
  const Case Cases[] = {
      {cssBoth, 3, 3, ccBoth},          {cssBoth, 4, 3, ccHorizontal},       {cssBoth, 3, 40, ccVertical},
      {cssBoth, 40, 4, ccNone},         {cssHorizontal, 0, 0, ccHorizontal}, {cssHorizontal, 0, 40, ccNone},
      {cssVertical, 3, 40, ccVertical}, {cssScopeOnly, 3, 3, ccBoth},        {cssScopeOnly, 0, 4, ccNone},
      {cssScopeOnly, 4, 0, ccNone},     {cssScope, -3, -2, ccBoth},
  };
  for (const Case& K : Cases) {
    Cursor->SetStyle(K.Style);
    EXPECT_EQ(Cursor->Clicked(P.X + K.Dx, P.Y + K.Dy), K.Want) << int(K.Style) << " " << K.Dx << "," << K.Dy;
  }
}

TEST_F(CursorOnChart, DraggingTheVerticalLineMovesOnlyXWithoutZoomOrRepaint)
{
  Cursor->SetSeries(F.Points);
  Attach();
  const TPoint P = Cursor->ScreenPoint();
  const double Y0 = Cursor->YValue();
  Changes.clear();
  const int Draws = F.Chart->Draws;
  const QPoint From(P.X, P.Y + 60), To(P.X + 80, P.Y + 30);
  F.Press(From);
  F.Move((From + To) / 2);
  QApplication::processEvents();
  // A window whose last paint went straight onto it (no buffer holds its
  // picture) is drawn once more, through the buffer, at the first move;
  // the moves after it only show the buffer again.
  const int AfterFirstMove = F.Chart->Draws;
  EXPECT_LE(AfterFirstMove - Draws, 1);
  F.Move(To);
  F.Release(To);
  QApplication::processEvents();
  EXPECT_EQ(F.Zooms, 0);
  EXPECT_EQ(F.Chart->Draws, AfterFirstMove);
  EXPECT_DOUBLE_EQ(Cursor->XValue(), F.Chart->BottomAxis()->CalcPosPoint(To.x()));
  EXPECT_DOUBLE_EQ(Cursor->YValue(), Y0);
  EXPECT_EQ(Changes.size(), 2u);
  EXPECT_EQ(Cursor->ScreenPoint().X, To.x());
  // Released: further moves leave it.
  F.Move(To + QPoint(30, 0), Qt::NoButton);
  EXPECT_EQ(Cursor->ScreenPoint().X, To.x());
  EXPECT_EQ(F.Chart->Cursor(), crDefault);
  F.Move(To + QPoint(0, 40), Qt::NoButton);
  EXPECT_EQ(F.Chart->Cursor(), crHSplit);
}

// Hovering shows which part a press would grab and keeps that move from
// the chart; off the lines the move is the chart's, with its own cursor.
TEST_F(CursorOnChart, HoveringShowsWhatAPressWouldGrab)
{
  Cursor->SetSeries(F.Points);
  Attach();
  const QPoint P(Cursor->ScreenPoint().X, Cursor->ScreenPoint().Y);
  struct TCase {
    const char* Name;
    QPoint Offset;
    TCursor Want;
    bool Taken;
  };
  const TCase Cases[] = {
      {"on the horizontal line", QPoint(60, 1), crVSplit, true},
      {"on the crossing", QPoint(2, -2), crSizeAll, true},
      {"on the vertical line", QPoint(-1, 50), crHSplit, true},
      {"off both lines", QPoint(40, 40), crDefault, false},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    F.Move(P + K.Offset, Qt::NoButton);
    EXPECT_EQ(F.Chart->Cursor(), K.Want);
    EXPECT_EQ(F.Chart->CancelMouse(), K.Taken);
  }
}

TEST_F(CursorOnChart, AFollowingCursorSnapsAndTellsSnapChanges)
{
  Cursor->SetSeries(F.Points);
  Cursor->SetFollowMouse(true);
  Cursor->SetSnap(true);
  Attach();
  Changes.clear();
  F.Move(F.PointPixel(2) + QPoint(3, 2), Qt::NoButton);
  F.Move(F.PointPixel(2) + QPoint(-2, 1), Qt::NoButton);
  F.Move(F.PointPixel(6) + QPoint(1, 1), Qt::NoButton);
  EXPECT_EQ(Snaps, std::vector<int32_t>({2, 6}));
  ASSERT_EQ(Changes.size(), 3u);
  EXPECT_EQ(Changes[2].Index, 6);
  EXPECT_EQ(Cursor->XValue(), 6);
  EXPECT_EQ(Cursor->YValue(), 60);
  // A press does not start a drag, nor a zoom the cursor would keep.
  F.Drag(F.PointPixel(1), F.PointPixel(1) + QPoint(5, 5));
  EXPECT_EQ(Cursor->XValue(), 1);
}

TEST_F(CursorOnChart, TheAxisAnnotationForcesRepaintsAndSitsOnTheAxis)
{
  Cursor->SetSeries(F.Points);
  Cursor->AxisAnnotation()->Shape()->SetVisible(true);
  Attach();
  const TPoint P = Cursor->ScreenPoint();
  TAnnotationTool* A = Cursor->AxisAnnotation();
  EXPECT_EQ(A->Text(), F.Chart->BottomAxis()->LabelValue(Cursor->XValue()));
  EXPECT_EQ(A->Left(), P.X - A->Width() / 2);
  EXPECT_GE(A->Top(), F.Chart->BottomAxis()->PosAxis());
  const int Draws = F.Chart->Draws;
  F.Drag(QPoint(P.X, P.Y + 50), QPoint(P.X - 40, P.Y + 50));
  F.Paint();
  EXPECT_GT(F.Chart->Draws, Draws);
}

// A horizontal cursor labels its Y at the vertical axis, the box ending at
// the axis line and centred on the line.
TEST_F(CursorOnChart, AHorizontalCursorsAnnotationSitsLeftOfTheVerticalAxis)
{
  Cursor->SetSeries(F.Points);
  Cursor->SetStyle(cssHorizontal);
  Cursor->AxisAnnotation()->Shape()->SetVisible(true);
  // Both values given: the first paint takes none from a pixel.
  Cursor->SetXValue(5);
  Cursor->SetYValue(30);
  Attach();
  TAnnotationTool* A = Cursor->AxisAnnotation();
  TChartAxis* Left = F.Chart->LeftAxis();
  EXPECT_EQ(A->Text(), Left->LabelValue(30));
  EXPECT_EQ(A->Top(), Cursor->ScreenPoint().Y - A->Height() / 2);
  const int32_t Line = Left->PosAxis() + (Left->Axis()->Visible() ? Left->Axis()->Width() : 0);
  EXPECT_EQ(A->Left() + A->Width(), Line);
}

// A following cursor with no values yet starts at pixel 0, not the centre.
TEST_F(CursorOnChart, AFollowingCursorStartsAtTheChartsCorner)
{
  Cursor->SetSeries(F.Points);
  Cursor->SetFollowMouse(true);
  Attach();
  ASSERT_EQ(Changes.size(), 1u);
  EXPECT_EQ(Changes[0].X, 0);
  EXPECT_EQ(Changes[0].Y, 0);
}

TEST(CursorValues, SettingTheCurrentValueFiresNothing)
{
  TCursorTool T(nullptr);
  int Fired = 0;
  T.OnChange = [&](TCursorTool*, int32_t, int32_t, double, double, TChartSeries*, int32_t) { ++Fired; };
  T.SetXValue(0);
  EXPECT_EQ(Fired, 0);
  T.SetXValue(2);
  EXPECT_EQ(Fired, 1);
  EXPECT_EQ(T.AxisAnnotationIfAny(), nullptr);
}

// Without the series' depth the cursor is drawn at CustomZ rounded, halves
// to the even neighbour; with it, at the series' front when not snapping.
TEST(CursorValues, TheDepthIsTheCustomOneRoundedOrTheSeriesFront)
{
  TPointSeries* S = nullptr;
  auto C = ToolGoldenChart(false, true, &S);
  auto* T = new TCursorTool(C.get());
  T->SetParentChart(C.get());
  T->SetSeries(S);
  C->Draw();
  const std::pair<double, int32_t> Cases[] = {{2.5, 2}, {3.5, 4}, {-1.5, -2}, {7.4, 7}, {7.6, 8}};
  for (const auto& [Custom, Want] : Cases) {
    T->CustomZ = Custom;
    EXPECT_EQ(T->Z(), Want) << Custom;
  }
  T->SetUseSeriesZ(true);
  EXPECT_EQ(T->Z(), S->StartZ);
}

TEST(CursorDrawing, ALineOutsideTheAxisRectangleIsNotDrawn)
{
  TPointSeries* S = nullptr;
  auto C = ToolGoldenChart(false, false, &S);
  auto* T = new TCursorTool(C.get());
  T->SetParentChart(C.get());
  T->SetSeries(S);
  T->SetFullRepaint(true);
  T->Pen()->SetColor(clRed);
  T->SetXValue(5);
  T->SetYValue(500);
  C->Draw();
  const TRect& R = C->ChartRect;
  const int32_t X = C->BottomAxis()->CalcPosValue(5);
  const int32_t Column = CountColor(C->Image, clRed, TRect{X, R.Top, X + 1, R.Bottom});
  EXPECT_GT(Column, R.Height() / 2);
  EXPECT_EQ(CountColor(C->Image, clRed, R), Column);
  // Inside again, the horizontal line comes back.
  T->SetYValue(50);
  C->Draw();
  EXPECT_GT(CountColor(C->Image, clRed, R), Column + R.Width() / 2);
}

// A cursor read from a stream into one that already has an annotation ends
// with the stream's annotation only: the one it had is freed, never kept
// beside (or instead of) what was stored.
TEST(CursorStream, ReadingReplacesTheAnnotationItHad)
{
  struct TCase {
    const char* Name;
    bool Stored;
  };
  for (const TCase& K : {TCase{"stored annotation", true}, TCase{"none stored", false}}) {
    SCOPED_TRACE(K.Name);
    TCursorTool From(nullptr);
    From.SetName(QStringLiteral("Cursor1"));
    if (K.Stored) {
      From.AxisAnnotation()->Shape()->SetVisible(true);
      From.AxisAnnotation()->Shape()->Font()->SetColor(clRed);
    }
    TBytesStream Out;
    WriteComponentToStream(Out, &From);

    TCursorTool To(nullptr);
    To.AxisAnnotation()->Shape()->Font()->SetColor(clBlue);
    TBytesStream In(Out.Bytes());
    ReadComponentFromStream(In, &To);

    EXPECT_EQ(To.ComponentCount(), K.Stored ? 1 : 0);
    if (K.Stored) {
      ASSERT_NE(To.AxisAnnotationIfAny(), nullptr);
      EXPECT_TRUE(To.AxisAnnotationIfAny()->Shape()->Visible());
      EXPECT_EQ(To.AxisAnnotationIfAny()->Shape()->Font()->Color(), clRed);
    } else
      EXPECT_EQ(To.AxisAnnotationIfAny(), nullptr);
  }
}

// Assign copies every setting and the stored values as they are; events,
// the custom depth and an annotation the source lacks do not survive.
TEST(CursorAssign, CopiesTheSettingsNotTheEvents)
{
  TCursorTool From(nullptr);
  From.AxisAnnotation()->Shape()->SetVisible(true);
  From.AxisAnnotation()->Shape()->Font()->SetColor(clRed);
  From.SetUseChartRect(true);
  From.SetXValue(3.5);
  From.SetYValue(42);
  From.SetClickTolerance(7);
  From.SetFollowMouse(true);
  From.SetFullRepaint(true);
  From.SetHorizSize(5);
  From.SetScopeSize(9);
  From.SetScopeStyle(scsDiamond);
  From.SetSnap(true);
  From.SetSnapStyle(TSnapStyle::ssVertical);
  From.SetStyle(cssScope);
  From.SetUseSeriesZ(true);
  From.SetVertSize(6);
  From.Pen()->SetColor(clGreen);
  From.CustomZ = 12;
  From.OnChange = [](TCursorTool*, int32_t, int32_t, double, double, TChartSeries*, int32_t) {};

  TCursorTool To(nullptr);
  To.Assign(&From);
  ASSERT_NE(To.AxisAnnotationIfAny(), nullptr);
  EXPECT_NE(To.AxisAnnotationIfAny(), From.AxisAnnotationIfAny());
  EXPECT_TRUE(To.AxisAnnotationIfAny()->Shape()->Visible());
  EXPECT_EQ(To.AxisAnnotationIfAny()->Shape()->Font()->Color(), clRed);
  EXPECT_TRUE(To.UseChartRect());
  EXPECT_EQ(To.XValue(), 3.5);
  EXPECT_EQ(To.YValue(), 42);
  EXPECT_EQ(To.ClickTolerance(), 7);
  EXPECT_TRUE(To.FollowMouse());
  EXPECT_TRUE(To.FullRepaint());
  EXPECT_EQ(To.HorizSize(), 5);
  EXPECT_EQ(To.ScopeSize(), 9);
  EXPECT_EQ(To.ScopeStyle(), scsDiamond);
  EXPECT_TRUE(To.Snap());
  EXPECT_EQ(To.SnapStyle(), TSnapStyle::ssVertical);
  EXPECT_EQ(To.Style(), cssScope);
  EXPECT_TRUE(To.UseSeriesZ());
  EXPECT_EQ(To.VertSize(), 6);
  EXPECT_EQ(To.Pen()->Color(), clGreen);
  EXPECT_EQ(To.CustomZ, 0);
  EXPECT_FALSE(To.OnChange);

  TCursorTool Bare(nullptr);
  To.Assign(&Bare);
  EXPECT_EQ(To.AxisAnnotationIfAny(), nullptr);
  EXPECT_EQ(To.ComponentCount(), 0);
}

// The horizontal line of a scope cursor spans the axis rectangle when
// HorizSize is 0; otherwise it and the scope's ticks stay within
// ScopeSize + HorizSize of the crossing.
TEST(CursorDrawing, TheHorizontalSizeBoundsTheLineAndTicks)
{
  struct TCase {
    const char* Name;
    int32_t HorizSize;
  };
  for (const TCase& K : {TCase{"whole rectangle", 0}, TCase{"sized", 20}}) {
    SCOPED_TRACE(K.Name);
    TPointSeries* S = nullptr;
    auto C = ToolGoldenChart(false, false, &S);
    auto* T = new TCursorTool(C.get());
    T->SetParentChart(C.get());
    T->SetSeries(S);
    T->SetFullRepaint(true);
    T->Pen()->SetColor(clRed);
    T->SetStyle(cssScope);
    T->SetScopeSize(4);
    T->SetHorizSize(K.HorizSize);
    T->SetXValue(5);
    T->SetYValue(40);
    C->Draw();
    const TRect& R = C->ChartRect;
    const int32_t X = C->BottomAxis()->CalcPosValue(5);
    const int32_t Y = C->LeftAxis()->CalcPosValue(40);
    const TRect Row{R.Left, Y, R.Right, Y + 1};
    const int32_t Reach = 4 + K.HorizSize;
    if (K.HorizSize == 0)
      EXPECT_GT(CountColor(C->Image, clRed, Row), R.Width() * 9 / 10);
    else {
      EXPECT_EQ(CountColor(C->Image, clRed, TRect{R.Left, Y, X - Reach - 1, Y + 1}), 0);
      EXPECT_EQ(CountColor(C->Image, clRed, TRect{X + Reach + 2, Y, R.Right, Y + 1}), 0);
      EXPECT_GE(CountColor(C->Image, clRed, Row), 2 * Reach - 2);
    }
  }
}
