// The rectangle tool on the real chart: what a press at each place of the
// box starts, dragging and resizing with the 3-pixel minimum, pixel and
// percent positions, the cursors it shows, and the picture under it.
#include "ToolsTestSupport.h"

#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/RectangleTool.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/tests/GoldenImage.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A rectangle tool of the default box, (10, 10) to (60, 60), on the form
// chart, with its events counted.
class RectangleOnChart : public ::testing::Test {
protected:
  void SetUp() override
  {
    T = new TRectangleTool(F.Chart);
    T->SetParentChart(F.Chart);
    T->OnDragging = [this](TObject*) { ++Dragging; };
    T->OnDragged = [this](TObject*) { ++Dragged; };
    T->OnResizing = [this](TObject*) { ++Resizing; };
    T->OnResized = [this](TObject*) { ++Resized; };
    F.Paint();
  }
  TRect Box() { return T->GetBounds(); }

  TToolFormChart F;
  TRectangleTool* T = nullptr;
  int Dragging = 0, Dragged = 0, Resizing = 0, Resized = 0;
};

} // namespace

TEST_F(RectangleOnChart, APressStartsWhatItsPlaceSays)
{
  ASSERT_EQ(Box().Left, 10);
  ASSERT_EQ(Box().Right, 60);
  struct Case {
    const char* Name;
    TPoint P;
    int32_t Edge;
    bool Drag;
  };
  const Case Cases[] = {
      {"left edge", {11, 30}, 0, false},   {"left-top corner", {12, 12}, 4, false},
      {"inside", {35, 35}, -1, true},      {"outside", {63, 30}, -1, false},
      {"top edge", {30, 11}, 1, false},    {"right edge", {58, 30}, 2, false},
      {"bottom edge", {30, 58}, 3, false}, {"left-bottom corner", {10, 60}, 5, false},
      {"right-top", {60, 10}, 6, false},   {"right-bottom corner", {59, 59}, 7, false},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    EXPECT_EQ(T->ClickedEdge(K.P.X, K.P.Y), K.Edge);
    F.Press(QPoint(K.P.X, K.P.Y));
    EXPECT_EQ(T->GetResizing(), K.Edge != -1);
    EXPECT_EQ(T->Dragging(), K.Drag);
    F.Release(QPoint(K.P.X, K.P.Y));
    EXPECT_FALSE(T->GetResizing());
    EXPECT_FALSE(T->Dragging());
  }
  // A press starts a state, the release ends it with its event.
  EXPECT_EQ(Resized, 8);
  EXPECT_EQ(Dragged, 1);
}

TEST_F(RectangleOnChart, DraggingMovesTheBoxKeepingItsSize)
{
  F.Drag(QPoint(35, 35), QPoint(135, 85));
  EXPECT_EQ(Box().Left, 110);
  EXPECT_EQ(Box().Top, 60);
  EXPECT_EQ(Box().Width(), 50);
  EXPECT_EQ(Box().Height(), 50);
  EXPECT_EQ(Dragging, 2);
  EXPECT_EQ(Dragged, 1);
  EXPECT_EQ(F.Zooms, 0);
}

// The end of a drag or a resize is told while the tool still holds it: the
// event comes first, the state ends after it.
TEST_F(RectangleOnChart, TheEndEventsComeBeforeTheStateEnds)
{
  QStringList Seen;
  T->OnDragged = [&](TObject*) { Seen << (T->Dragging() ? "dragged while dragging" : "dragged after"); };
  T->OnResized = [&](TObject*) { Seen << (T->GetResizing() ? "resized while resizing" : "resized after"); };
  F.Drag(QPoint(35, 35), QPoint(45, 45));
  F.Drag(QPoint(T->GetBounds().Right, 60), QPoint(T->GetBounds().Right + 10, 60));
  EXPECT_EQ(Seen, QStringList({"dragged while dragging", "resized while resizing"}));
  EXPECT_FALSE(T->Dragging());
  EXPECT_FALSE(T->GetResizing());
}

TEST_F(RectangleOnChart, ResizingKeepsTheBoxThreePixelsWideAndHigh)
{
  struct Case {
    const char* Name;
    QPoint From, To;
    TRect Want;
  };
  const Case Cases[] = {
      {"right edge far left", {59, 30}, {0, 30}, {10, 10, 13, 60}},
      {"bottom edge up past the top", {30, 59}, {30, 0}, {10, 10, 60, 13}},
      {"left-top corner out", {11, 11}, {1, 4}, {0, 3, 60, 60}},
      {"right-bottom corner out", {60, 60}, {90, 100}, {10, 10, 90, 100}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    T->SetBounds(TRect{10, 10, 60, 60});
    F.Drag(K.From, K.To);
    EXPECT_EQ(Box().Left, K.Want.Left);
    EXPECT_EQ(Box().Top, K.Want.Top);
    EXPECT_EQ(Box().Right, K.Want.Right);
    EXPECT_EQ(Box().Bottom, K.Want.Bottom);
  }
  EXPECT_EQ(Resizing, 8);
  EXPECT_EQ(Resized, 4);
}

TEST_F(RectangleOnChart, TheCursorShowsWhatAPressWouldDo)
{
  struct Case {
    const char* Name;
    QPoint P;
    TCursor Want;
  };
  const Case Cases[] = {
      {"left edge", {10, 30}, crSizeWE},   {"top edge", {30, 11}, crSizeNS},
      {"left-top", {10, 10}, crSizeNWSE},  {"left-bottom", {10, 60}, crSizeNESW},
      {"right-top", {60, 10}, crSizeNESW}, {"right-bottom", {60, 60}, crSizeNWSE},
      {"inside", {35, 35}, crHandPoint},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    F.Chart->SetCursor(crCross);
    F.Move(K.P, Qt::NoButton);
    EXPECT_EQ(F.Chart->Cursor(), K.Want);
  }
  // Outside the box the tool leaves the pointer to the chart.
  F.Move(QPoint(200, 200), Qt::NoButton);
  EXPECT_FALSE(F.Chart->CancelMouse());
  EXPECT_NE(F.Chart->Cursor(), crHandPoint);
}

TEST_F(RectangleOnChart, WithoutResizeAnEdgePressDragsAndTheCursorStays)
{
  T->SetAllowResize(false);
  F.Move(QPoint(11, 30), Qt::NoButton);
  EXPECT_NE(F.Chart->Cursor(), crSizeWE);
  EXPECT_FALSE(F.Chart->CancelMouse());
  F.Drag(QPoint(11, 30), QPoint(21, 40));
  EXPECT_EQ(Box().Left, 20);
  EXPECT_EQ(Box().Top, 20);
  EXPECT_EQ(Resized, 0);
}

TEST_F(RectangleOnChart, WithoutDragAPressInsideLeavesTheMouseToTheChart)
{
  T->SetAllowDrag(false);
  F.Press(QPoint(35, 35));
  EXPECT_FALSE(T->Dragging());
  EXPECT_FALSE(F.Chart->CancelMouse());
  F.Release(QPoint(35, 35));
  EXPECT_EQ(Box().Left, 10);
}

TEST_F(RectangleOnChart, ARightButtonPressStartsNothing)
{
  F.Drag(QPoint(35, 35), QPoint(135, 85), Qt::RightButton);
  F.Drag(QPoint(11, 30), QPoint(0, 30), Qt::RightButton);
  EXPECT_EQ(Box().Left, 10);
  EXPECT_EQ(Box().Width(), 50);
  EXPECT_EQ(Dragged + Resized, 0);
}

TEST_F(RectangleOnChart, InPercentACornerDragKeepsTheBoxAndAnEdgeDragMovesIt)
{
  T->SetPositionUnits(muPercent);
  T->Shape()->ShapeBounds = TRect{10, 10, 60, 60};
  const TRect Start = Box();
  ASSERT_EQ(Start.Left, 50); // 10 % of 500 pixels
  ASSERT_EQ(Start.Top, 36);  // 10 % of 360
  F.Drag(QPoint(Start.Right, Start.Bottom), QPoint(Start.Right + 40, Start.Bottom + 30));
  EXPECT_EQ(Box().Left, Start.Left);
  EXPECT_EQ(Box().Top, Start.Top);
  EXPECT_EQ(Box().Width(), 50);
  // The left edge moved 20 pixels right moves the box to 14 %.
  F.Press(QPoint(Start.Left, Start.Top + 20));
  F.Move(QPoint(Start.Left + 20, Start.Top + 20));
  F.Release(QPoint(Start.Left + 20, Start.Top + 20));
  EXPECT_EQ(T->Shape()->GetLeft(), 14);
  EXPECT_EQ(Box().Left, 70);
  EXPECT_EQ(Box().Width(), 50);
}

namespace {

// The golden chart with red points and a solid rectangle of 20 x 20 pixels
// centred on the sixth point, drawn.
struct TBoxOverPoint {
  TPointSeries* S = nullptr;
  std::unique_ptr<TImageTChart> C = ToolGoldenChart(false, false, &S);
  TRectangleTool* T = nullptr;
  TPoint P{};
  TBoxOverPoint()
  {
    S->SetColor(clRed);
    C->Draw();
    P = TPoint{S->CalcXPos(5), S->CalcYPos(5)};
    T = new TRectangleTool(C.get());
    T->SetParentChart(C.get());
    T->Shape()->SetTransparency(0);
    T->SetBounds(TRect{P.X - 10, P.Y - 10, P.X + 10, P.Y + 10});
    C->Draw();
  }
};

} // namespace

TEST(RectangleBitmap, ThePictureUnderTheBoxHoldsTheSeriesWithoutTheBox)
{
  TBoxOverPoint B;
  auto& C = B.C;
  TRectangleTool* T = B.T;
  const TPoint P = B.P;
  const std::unique_ptr<TBitmap> Under = T->Bitmap(true);
  ASSERT_EQ(Under->Width(), 20);
  ASSERT_EQ(Under->Height(), 20);
  const QImage Img = *Under->DrawnImage();
  // The point's red marker fills the middle; the box's white fill, which
  // covers it on the chart, is not in the picture.
  EXPECT_EQ(PixelOf(Img, 10, 10), clRed);
  EXPECT_NE(PixelOf(C->Image, P.X, P.Y), clRed);
  EXPECT_TRUE(T->Active());
  // From the window's buffer the box is there.
  const std::unique_ptr<TBitmap> Buffered = T->Bitmap(false);
  EXPECT_EQ(Buffered->Width(), 20);
}

// On a chart shown in a window, the picture from the window's side holds
// what the window shows under the box, the box included, on the GDI and
// the GDI+ canvas: also after a paint that drew straight onto the window's
// pixels, which leaves the canvas's own buffer without the picture.
TEST(RectangleBitmap, OnAShownChartThePictureIsWhatTheWindowShows)
{
  for (const bool GDIPlus : {false, true}) {
    SCOPED_TRACE(GDIPlus ? "GDI+" : "GDI");
    TToolFormChart F(GDIPlus);
    auto* T = new TRectangleTool(F.Chart);
    T->SetParentChart(F.Chart);
    T->Shape()->SetTransparency(0);
    T->Shape()->SetColor(clYellow);
    const QPoint P = F.PointPixel(5);
    T->SetBounds(TRect{P.x() - 15, P.y() - 15, P.x() + 15, P.y() + 15});
    F.Chart->Invalidate();
    F.Paint();
    const std::unique_ptr<TBitmap> Shown = T->Bitmap(false);
    ASSERT_EQ(Shown->Width(), 30);
    ASSERT_EQ(Shown->Height(), 30);
    // The same chart drawn into a picture of its own.
    const QImage Expected = F.DrawnAway().copy(P.x() - 15, P.y() - 15, 30, 30);
    ASSERT_EQ(PixelOf(Expected, 8, 8), clYellow);
    const QImage Got = Shown->DrawnImage()->convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(PixelOf(Got, 8, 8), clYellow);
    EXPECT_EQ(Got, Expected);
  }
}

// The picture without the box is drawn afresh also where switching the tool
// off does not mark the chart for repainting (automatic repaint off): the
// buffer of the last drawing still holds the box.
TEST(RectangleBitmap, WithoutAutomaticRepaintThePictureStillLeavesTheBoxOut)
{
  TBoxOverPoint B;
  auto& C = B.C;
  TRectangleTool* T = B.T;
  C->SetAutoRepaint(false);
  const std::unique_ptr<TBitmap> Under = T->Bitmap(true);
  C->SetAutoRepaint(true);
  ASSERT_EQ(Under->Width(), 20);
  EXPECT_EQ(PixelOf(*Under->DrawnImage(), 10, 10), clRed);
  EXPECT_TRUE(T->Active());
}

// A copy takes whether the box may be dragged and resized, then the
// annotation's settings.
TEST(RectangleAssign, TheCopyTakesDragAndResizeAndTheBox)
{
  for (bool Allowed : {false, true}) {
    SCOPED_TRACE(Allowed);
    TRectangleTool From(nullptr);
    From.SetAllowDrag(Allowed);
    From.SetAllowResize(!Allowed);
    From.SetText(QStringLiteral("Window"));
    From.SetZ(4);
    TRectangleTool To(nullptr);
    To.SetAllowDrag(!Allowed);
    To.SetAllowResize(Allowed);
    To.Assign(&From);
    EXPECT_EQ(To.AllowDrag(), Allowed);
    EXPECT_EQ(To.AllowResize(), !Allowed);
    EXPECT_EQ(To.Text(), QStringLiteral("Window"));
    EXPECT_EQ(To.Z(), 4);
  }
}
