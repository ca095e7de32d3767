// The rotate tool: how far a drag turns the chart (speed, direction, the
// chart's size), the elevation limits of a canvas that cannot turn fully,
// the styles, the inertia's decay and timer, the wire-frame cube's
// repaint switch and a press with another button.
#include "ToolsTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/tools/RotateTool.h"
#include "platform/Forms.h"
#include "platform/ManualClock.h"
#include "platform/Timer.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class RotateOnChart : public ::testing::Test {
protected:
  void SetUp() override
  {
    // 400 x 300 pixels: a drag across the whole width turns 90 degrees.
    F.Chart->SetBounds(0, 0, 400, 300);
    Tool = new TRotateTool(F.Form.get());
    Tool->SetParentChart(F.Chart);
    V()->SetRotationFloat(300);
    V()->SetElevationFloat(330);
    F.Paint();
  }
  TView3DOptions* V() const { return F.Chart->View3DOptions(); }
  TToolFormChart F;
  TRotateTool* Tool = nullptr;
};

} // namespace

TEST_F(RotateOnChart, ADragTurnsByTheWidthAndSpeed)
{
  struct Case {
    const char* Name;
    int32_t Speed;
    bool Inverted;
    int32_t DX;
    double Turn;
  };
  const Case Cases[] = {
      {"normal speed", 50, false, 40, 9},  {"full speed", 100, false, 40, 13.5}, {"inverted", 50, true, 40, -9},
      {"to the left", 50, false, -40, -9}, {"speed 0", 0, false, 40, 4.5},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    V()->SetRotationFloat(300);
    Tool->SetSpeed(K.Speed);
    Tool->SetInverted(K.Inverted);
    F.Drag(QPoint(200, 150), QPoint(200 + K.DX, 150));
    EXPECT_NEAR(V()->RotationFloat(), 300 + K.Turn, 1e-9);
    EXPECT_DOUBLE_EQ(V()->ElevationFloat(), 330);
    EXPECT_TRUE(F.Chart->View3D());
    EXPECT_FALSE(V()->Orthogonal());
  }
  EXPECT_EQ(F.Zooms, 0);
}

TEST_F(RotateOnChart, StepsWrapTheRotationAndKeepTheElevationWithinLimits)
{
  // The chart canvas here cannot turn fully.
  struct Case {
    const char* Name;
    TRotateToolStyles Style;
    double Rotation, Elevation;
    double DRotation, DElevation;
    double WantRotation, WantElevation;
  };
  const Case Cases[] = {
      {"rotation past 360", rsAll, 355, 330, 10, 0, 5, 330},
      {"rotation below 0", rsAll, 5, 330, -10, 0, 355, 330},
      {"elevation stops at 360", rsAll, 300, 355, 0, 20, 300, 360},
      {"elevation stops at 270", rsAll, 300, 280, 0, -20, 300, 270},
      {"zero step", rsAll, 300, 330, 0, 0, 300, 330},
      {"rotation only", rsRotation, 300, 330, 10, 10, 310, 330},
      {"elevation only", rsElevation, 300, 330, 10, 10, 300, 340},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    Tool->SetStyle(K.Style);
    V()->SetRotationFloat(K.Rotation);
    V()->SetElevationFloat(K.Elevation);
    Tool->DoRotation(K.DRotation, K.DElevation);
    EXPECT_DOUBLE_EQ(V()->RotationFloat(), K.WantRotation);
    EXPECT_DOUBLE_EQ(V()->ElevationFloat(), K.WantElevation);
  }
}

// A canvas that turns fully wraps both angles into 0..360 in either
// direction: the elevation has no 270..360 limits there.
TEST(RotateTool, AFullyTurningCanvasWrapsBothAngles)
{
  class TFullTurnCanvas : public TRecordingCanvas {
  public:
    bool GetSupportsFullRotation() override { return true; }
  };
  TImageTChart C;
  C.SetInternalCanvas(std::make_unique<TFullTurnCanvas>());
  auto* Tool = new TRotateTool(&C);
  Tool->SetParentChart(&C);
  TView3DOptions* V = C.View3DOptions();
  struct Case {
    const char* Name;
    double Rotation, Elevation;
    double DRotation, DElevation;
    double WantRotation, WantElevation;
  };
  const Case Cases[] = {
      {"both past 360", 355, 355, 10, 10, 5, 5},
      {"both below 0", 5, 5, -10, -10, 355, 355},
      {"elevation below 270", 200, 280, 0, -20, 200, 260},
      {"elevation past 360 keeps turning", 200, 350, 5, 15, 205, 5},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    V->SetRotationFloat(K.Rotation);
    V->SetElevationFloat(K.Elevation);
    Tool->DoRotation(K.DRotation, K.DElevation);
    EXPECT_DOUBLE_EQ(V->RotationFloat(), K.WantRotation);
    EXPECT_DOUBLE_EQ(V->ElevationFloat(), K.WantElevation);
  }
}

namespace {

// A drawn chart on a recording canvas with a rotate tool whose cube pen
// is shown.
struct TCubeChart {
  TImageTChart C;
  TRecordingCanvas* Log;
  TRotateTool* Tool;
  TCubeChart()
  {
    auto Owned = std::make_unique<TRecordingCanvas>();
    Log = Owned.get();
    C.SetInternalCanvas(std::move(Owned));
    C.Draw();
    Tool = new TRotateTool(&C);
    Tool->SetParentChart(&C);
    Tool->Pen()->SetVisible(true);
  }
};

} // namespace

// With its pen shown, each move draws the chart box as a cube: the chart
// rectangle at depth 0 and at the 3D depth and the four edges joining the
// corners; a later move first draws the last cube again to erase it.
TEST(RotateTool, TheCubeIsTheChartRectangleAtBothDepthsAndItsFourEdges)
{
  TCubeChart K;
  TImageTChart& C = K.C;
  TRecordingCanvas* Log = K.Log;
  TRotateTool* Tool = K.Tool;
  Tool->ChartMouseEvent(cmeDown, mbLeft, 0, 100, 100);
  const auto Cube = [&] {
    const TRect& R = C.ChartRect;
    const int32_t D = C.Width3D();
    const auto Box = [&](int32_t Z) {
      return QStringLiteral("RectangleWithZ(%1,%2,%3,%4,%5)").arg(R.Left).arg(R.Top).arg(R.Right).arg(R.Bottom).arg(Z);
    };
    QStringList Want{Box(0), Box(D)};
    for (const TPoint P :
         {TPoint{R.Left, R.Top}, TPoint{R.Right, R.Top}, TPoint{R.Left, R.Bottom}, TPoint{R.Right, R.Bottom}})
      Want << QStringLiteral("MoveTo(%1,%2)").arg(P.X).arg(P.Y) << QStringLiteral("LineTo(%1,%2)").arg(P.X).arg(P.Y);
    return Want;
  };
  const auto Drawn = [&] {
    QStringList Got;
    for (const QString& S : Log->Log)
      if (S.startsWith(QLatin1String("RectangleWithZ")) || S.startsWith(QLatin1String("MoveTo")) ||
          S.startsWith(QLatin1String("LineTo")))
        Got << S;
    return Got;
  };
  Log->Log.clear();
  Tool->ChartMouseEvent(cmeMove, mbLeft, 0, 120, 100);
  ASSERT_GT(C.Width3D(), 0);
  EXPECT_EQ(Drawn(), Cube());
  Log->Log.clear();
  Tool->ChartMouseEvent(cmeMove, mbLeft, 0, 140, 100);
  EXPECT_EQ(Drawn(), Cube() + Cube());
}

TEST_F(RotateOnChart, DraggingUpwardKeepsTheElevationInItsRange)
{
  F.Drag(QPoint(200, 290), QPoint(200, 10));
  EXPECT_DOUBLE_EQ(V()->ElevationFloat(), 360);
  F.Drag(QPoint(200, 10), QPoint(200, 290));
  F.Drag(QPoint(200, 10), QPoint(200, 290));
  EXPECT_DOUBLE_EQ(V()->ElevationFloat(), 270);
}

TEST_F(RotateOnChart, RotateAddsWithoutWrapping)
{
  Tool->Rotate(50, 70);
  EXPECT_DOUBLE_EQ(V()->RotationFloat(), 370);
  EXPECT_DOUBLE_EQ(V()->ElevationFloat(), 380);
}

TEST_F(RotateOnChart, InertiaShrinksEachStepPerChartEvent)
{
  struct Case {
    int32_t Inertia;
    double Step;
    double Want;
  };
  const Case Cases[] = {
      {1, 10, 9.01}, // loses 9.9 %
      {50, 10, 9.5}, // loses 5 %
      {100, 10, 10}, // never slows down
      {50, 0.01, 0}, // too small to matter
      {50, -10, -9.5},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Inertia);
    Tool->SetInertia(K.Inertia);
    Tool->IDifX = K.Step;
    Tool->IDifY = 5;
    Tool->ChartEvent(cteAfterDraw);
    EXPECT_NEAR(Tool->IDifX, K.Want, 1e-9);
  }
  Tool->SetInertia(0);
  Tool->IDifX = 10;
  Tool->ChartEvent(cteAfterDraw);
  EXPECT_DOUBLE_EQ(Tool->IDifX, 10);
}

TEST_F(RotateOnChart, TheSpinGoesOnAfterTheReleaseUntilItHasSlowedDown)
{
  TManualClock Clock;
  Tool->SetInertia(1);
  F.Drag(QPoint(200, 150), QPoint(240, 150));
  ASSERT_NE(Tool->InertiaTimer(), nullptr);
  EXPECT_TRUE(Tool->InertiaTimer()->Enabled());
  const double AfterDrag = V()->RotationFloat();
  const double Step = Tool->IDifX;
  Clock.Advance(1);
  EXPECT_NEAR(V()->RotationFloat(), AfterDrag + Step, 1e-9);
  // Each repaint slows the spin; once both steps are tiny the timer stops.
  for (int I = 0; I < 200 && Tool->InertiaTimer()->Enabled(); ++I) {
    F.Paint();
    Clock.Advance(1);
  }
  EXPECT_FALSE(Tool->InertiaTimer()->Enabled());
  const double Stopped = V()->RotationFloat();
  Clock.Advance(50);
  EXPECT_DOUBLE_EQ(V()->RotationFloat(), Stopped);
}

TEST_F(RotateOnChart, WithoutInertiaNothingMovesAfterTheRelease)
{
  TManualClock Clock;
  F.Drag(QPoint(200, 150), QPoint(240, 150));
  const double AfterDrag = V()->RotationFloat();
  Clock.Advance(100);
  EXPECT_EQ(Tool->InertiaTimer(), nullptr);
  EXPECT_DOUBLE_EQ(V()->RotationFloat(), AfterDrag);
}

TEST_F(RotateOnChart, TheCubeHoldsRepaintsUntilTheRelease)
{
  Tool->Pen()->SetVisible(true);
  F.Press(QPoint(200, 150));
  F.Move(QPoint(220, 150));
  EXPECT_FALSE(F.Chart->AutoRepaint());
  F.Move(QPoint(240, 150));
  EXPECT_NEAR(V()->RotationFloat(), 309, 1e-9);
  F.Release(QPoint(240, 150));
  EXPECT_TRUE(F.Chart->AutoRepaint());
  EXPECT_FALSE(Tool->Dragging());
}

// The cube switches repaints off at its first move only: a press and
// release without a move leaves the chart's switch as the program set it,
// also after an earlier drag saved the other value.
TEST_F(RotateOnChart, AClickWithoutAMoveLeavesTheRepaintSwitchAlone)
{
  Tool->Pen()->SetVisible(true);
  F.Drag(QPoint(200, 150), QPoint(240, 150));
  ASSERT_TRUE(F.Chart->AutoRepaint());
  for (const bool Switch : {false, true}) {
    SCOPED_TRACE(Switch);
    F.Chart->SetAutoRepaint(Switch);
    F.Press(QPoint(200, 150));
    F.Release(QPoint(200, 150));
    EXPECT_EQ(F.Chart->AutoRepaint(), Switch);
  }
}

TEST_F(RotateOnChart, AnotherButtonLeavesTheChartToZoomAndScroll)
{
  F.Drag(QPoint(200, 150), QPoint(240, 150), Qt::RightButton);
  EXPECT_DOUBLE_EQ(V()->RotationFloat(), 300);
  EXPECT_FALSE(Tool->Dragging());
  EXPECT_GT(F.Scrolls, 0);
  Tool->SetButton(mbRight);
  F.Drag(QPoint(200, 150), QPoint(240, 150), Qt::RightButton);
  EXPECT_NEAR(V()->RotationFloat(), 309, 1e-9);
}

// The screen shows the tool's cursor while a drag lasts and the one it had
// before after it; crDefault leaves the screen's cursor alone.
TEST_F(RotateOnChart, TheScreenCursorDuringADrag)
{
  for (const TCursor Cursor : {crHandPoint, crSizeAll, crDefault}) {
    SCOPED_TRACE(Cursor);
    Tool->SetCursor(Cursor);
    Screen->SetCursor(crHourGlass);
    F.Press(QPoint(200, 150));
    EXPECT_EQ(Screen->Cursor(), Cursor == crDefault ? crHourGlass : Cursor);
    F.Move(QPoint(240, 150));
    F.Release(QPoint(240, 150));
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
  }
  Screen->SetCursor(crDefault);
}

TEST(RotateTool, AssignCopiesAllButTheCursor)
{
  TRotateTool A(nullptr), B(nullptr);
  A.SetButton(mbMiddle);
  A.SetInertia(30);
  A.SetInverted(true);
  A.SetSpeed(70);
  A.SetStyle(rsElevation);
  A.SetCursor(crDefault);
  B.Assign(&A);
  EXPECT_EQ(B.Button(), mbMiddle);
  EXPECT_EQ(B.Inertia(), 30);
  EXPECT_TRUE(B.Inverted());
  EXPECT_EQ(B.Speed(), 70);
  EXPECT_EQ(B.Style(), rsElevation);
  EXPECT_EQ(B.Cursor(), crHandPoint);
}

// Whichever button the tool takes, a drag with it turns the chart and the
// chart neither zooms nor scrolls with it (the right button scrolls a
// chart by default, the left one zooms).
TEST_F(RotateOnChart, TheToolsButtonTurnsWithoutZoomOrScroll)
{
  struct Case {
    TMouseButton Button;
    Qt::MouseButton Pressed;
  };
  const Case Cases[] = {{mbLeft, Qt::LeftButton}, {mbRight, Qt::RightButton}, {mbMiddle, Qt::MiddleButton}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Button);
    Tool->SetButton(K.Button);
    V()->SetRotationFloat(300);
    F.Zooms = 0;
    F.Scrolls = 0;
    F.Drag(QPoint(200, 150), QPoint(240, 150), K.Pressed);
    EXPECT_NEAR(V()->RotationFloat(), 309, 1e-9);
    EXPECT_EQ(F.Zooms, 0);
    EXPECT_EQ(F.Scrolls, 0);
    EXPECT_FALSE(Tool->Dragging());
  }
}

// The cube is what the user sees of a drag with the pen shown (the chart
// itself holds its repaints until the release): each move shows it on the
// window, the last one erased by drawing it again, and the release paints
// the turned chart without it.
TEST_F(RotateOnChart, TheCubeShowsOnTheWindowDuringTheDrag)
{
  // A plain pen of a colour the chart has nowhere else, to count.
  Tool->Pen()->SetVisible(true);
  Tool->Pen()->SetMode(pmCopy);
  Tool->Pen()->SetColor(clLime);
  const auto LimePixels = [&] {
    const QImage I = F.W()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int N = 0;
    for (int Y = 0; Y < I.height(); ++Y)
      for (int X = 0; X < I.width(); ++X)
        if (I.pixel(X, Y) == qRgb(0, 255, 0))
          ++N;
    return N;
  };
  ASSERT_EQ(LimePixels(), 0);
  F.Press(QPoint(200, 150));
  F.Move(QPoint(220, 150));
  const int First = LimePixels();
  // The chart box's edges: hundreds of pixels.
  EXPECT_GT(First, 200);
  F.Move(QPoint(240, 160));
  EXPECT_GT(LimePixels(), 200);
  F.Release(QPoint(240, 160));
  F.Paint();
  EXPECT_EQ(LimePixels(), 0);
  EXPECT_NEAR(V()->RotationFloat(), 309, 1e-9);
}

// OnRotate comes after each move of a drag, with the chart already turned
// by that step; the press, the release and the spin after it fire none.
TEST_F(RotateOnChart, OnRotateFollowsEachDragStep)
{
  std::vector<double> Seen;
  Tool->OnRotate = [&](TObject* Sender) {
    EXPECT_EQ(Sender, Tool);
    Seen.push_back(V()->RotationFloat());
  };
  TManualClock Clock;
  Tool->SetInertia(100);
  F.Press(QPoint(200, 150));
  EXPECT_TRUE(Seen.empty());
  F.Move(QPoint(220, 150));
  F.Move(QPoint(260, 150));
  // 20 and 40 pixels of 400: 4.5 and 9 degrees.
  ASSERT_EQ(Seen.size(), 2u);
  EXPECT_NEAR(Seen[0], 304.5, 1e-9);
  EXPECT_NEAR(Seen[1], 313.5, 1e-9);
  F.Release(QPoint(260, 150));
  Clock.Advance(1);
  EXPECT_GT(V()->RotationFloat(), 313.5);
  EXPECT_EQ(Seen.size(), 2u);
}

// A press stops the spin of an earlier drag at once, and the chart stays
// where it is while the button is held; the release of any button ends
// the drag.
TEST_F(RotateOnChart, APressHoldsTheSpinAndAnyReleaseEndsTheDrag)
{
  TManualClock Clock;
  Tool->SetInertia(100);
  F.Drag(QPoint(200, 150), QPoint(240, 150));
  Clock.Advance(1);
  ASSERT_TRUE(Tool->InertiaTimer()->Enabled());
  Tool->ChartMouseEvent(cmeDown, mbLeft, 0, 100, 100);
  EXPECT_FALSE(Tool->InertiaTimer()->Enabled());
  const double Held = V()->RotationFloat();
  Clock.Advance(20);
  EXPECT_DOUBLE_EQ(V()->RotationFloat(), Held);
  Tool->ChartMouseEvent(cmeUp, mbRight, 0, 100, 100);
  EXPECT_FALSE(Tool->Dragging());
}

// While a drag with the cube lasts, each drawing of the chart ends with
// the cube on top, and what draws after it finds the canvas pen copying
// again; once the drag ends the chart is drawn without it.
TEST(RotateTool, AChartDrawnDuringTheDragEndsWithTheCube)
{
  TCubeChart K;
  TImageTChart& C = K.C;
  TRecordingCanvas* Log = K.Log;
  TRotateTool* Tool = K.Tool;
  const auto CubesDrawn = [&] {
    Log->Log.clear();
    C.Draw();
    const String Back = QStringLiteral("RectangleWithZ(%1,%2,%3,%4,%5)")
                            .arg(C.ChartRect.Left)
                            .arg(C.ChartRect.Top)
                            .arg(C.ChartRect.Right)
                            .arg(C.ChartRect.Bottom)
                            .arg(C.Width3D());
    return Log->Log.count(Back);
  };
  // The back wall lies there too.
  const auto Plain = CubesDrawn();
  Tool->ChartMouseEvent(cmeDown, mbLeft, 0, 100, 100);
  EXPECT_EQ(CubesDrawn(), Plain);
  Tool->ChartMouseEvent(cmeMove, mbLeft, 0, 120, 100);
  EXPECT_EQ(CubesDrawn(), Plain + 1);
  EXPECT_EQ(C.InternalCanvas()->Pen()->Mode(), pmCopy);
  Tool->ChartMouseEvent(cmeUp, mbLeft, 0, 120, 100);
  EXPECT_EQ(CubesDrawn(), Plain);
}
