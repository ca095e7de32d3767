// The mouse tools worked by a user with real presses, drags and releases on
// a real X display under a window manager (XSession.h): a figure drawn,
// clicked and reshaped by its handle; the cursor's vertical line dragged;
// a colour band's edge dragged, the band clicked and dragged whole.
#include "ToolsTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DrawLineTool.h"
#include "platform/tests/XSession.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The tool chart with its mouse-ups counted: a step without a visible
// effect waits for its release to be handled.
class ToolsMouseUnderX : public ::testing::Test {
protected:
  void SetUp() override
  {
    if (!InXChild())
      return;
    F = std::make_unique<TToolFormChart>();
    F->Chart->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++Ups; };
  }
  // Screen point of a chart pixel.
  QPoint Screen(TXUser& User, QPoint P) { return User.OnMain([&] { return F->W()->mapToGlobal(P); }); }
  // Chart pixel of an axis point.
  QPoint Pixel(TXUser& User, double X, double Y)
  {
    return User.OnMain([&] {
      return QPoint(F->Chart->BottomAxis()->CalcPosValue(X), F->Chart->LeftAxis()->CalcPosValue(Y));
    });
  }
  bool Framed(TXUser& User)
  {
    return User.WaitFor([&] { return XFramed(F->Form->Handle()) && F->Chart->ChartRect.Width() > 100; },
                        "the chart on the screen", 20000);
  }
  // Drags with the left button from From to To (chart pixels) and waits for
  // the release to be handled.
  bool Drag(TXUser& User, QPoint From, QPoint To)
  {
    const int Before = User.OnMain([&] { return Ups; });
    User.Drag(Screen(User, From), {Screen(User, (From + To) / 2)}, Screen(User, To));
    return User.WaitFor([&] { return Ups > Before; }, "the drag's release");
  }
  bool Click(TXUser& User, QPoint At)
  {
    const int Before = User.OnMain([&] { return Ups; });
    User.Click(Screen(User, At));
    return User.WaitFor([&] { return Ups > Before; }, "the click's release");
  }

  std::unique_ptr<TToolFormChart> F;
  int Ups = 0;
  QStringList Log;
};

} // namespace

TEST_F(ToolsMouseUnderX, AFigureIsDrawnClickedAndReshapedByItsEndHandle)
{
  FATHOMIX_UNDER_X();
  auto* Tool = new TDrawLineTool(F->Form.get());
  Tool->SetParentChart(F->Chart);
  Tool->OnNewLine = [this](TObject*) { Log << "new"; };
  Tool->OnDraggedLine = [this](TObject*) { Log << "dragged"; };
  F->Paint();
  RunUserSteps([&](TXUser& User) {
    if (!Framed(User))
      return;
    const QPoint From = Pixel(User, 1, 80), To = Pixel(User, 4, 60);
    if (!Drag(User, From, To))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Log, QStringList({"new"}));
      ASSERT_EQ(Tool->Lines()->Count(), 1);
      const TDrawLine* L = Tool->Lines()->Items(0);
      EXPECT_EQ(Tool->Selected(), L);
      EXPECT_EQ(Tool->AxisPoint(L->StartPos), TPoint(From.x(), From.y()));
      EXPECT_EQ(Tool->AxisPoint(L->EndPos), TPoint(To.x(), To.y()));
      EXPECT_EQ(F->Zooms, 0);
    });
    // A click on the figure moves nothing and ends no drag.
    if (!Click(User, (From + To) / 2))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Log, QStringList({"new"}));
      EXPECT_EQ(Tool->AxisPoint(Tool->Lines()->Items(0)->StartPos), TPoint(From.x(), From.y()));
    });
    // The end handle (7 x 7 around the end) moves the end only.
    const QPoint NewEnd = To + QPoint(60, 40);
    if (!Drag(User, To + QPoint(2, -2), NewEnd))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Log, QStringList({"new", "dragged"}));
      const TDrawLine* L = Tool->Lines()->Items(0);
      EXPECT_EQ(Tool->AxisPoint(L->StartPos), TPoint(From.x(), From.y()));
      EXPECT_EQ(Tool->AxisPoint(L->EndPos), TPoint(NewEnd.x(), NewEnd.y()));
      EXPECT_EQ(Tool->Lines()->Count(), 1);
      EXPECT_EQ(F->Zooms, 0);
    });
  });
}

TEST_F(ToolsMouseUnderX, TheCursorsVerticalLineIsDraggedAlone)
{
  FATHOMIX_UNDER_X();
  auto* Cursor = new TCursorTool(F->Form.get());
  Cursor->SetParentChart(F->Chart);
  Cursor->SetSeries(F->Points);
  F->Paint();
  RunUserSteps([&](TXUser& User) {
    if (!Framed(User))
      return;
    // A new cursor stands at the centre of its axes.
    const TPoint P = User.OnMain([&] { return Cursor->ScreenPoint(); });
    const double Y = User.OnMain([&] { return Cursor->YValue(); });
    const QPoint From(P.X + 1, P.Y + 60), To(P.X + 90, P.Y + 20);
    if (!Drag(User, From, To))
      return;
    User.OnMain([&] {
      EXPECT_DOUBLE_EQ(Cursor->XValue(), F->Chart->BottomAxis()->CalcPosPoint(To.x()));
      EXPECT_EQ(Cursor->YValue(), Y);
      EXPECT_EQ(F->Zooms, 0);
    });
  });
}

TEST_F(ToolsMouseUnderX, ABandsEdgeIsDraggedTheBandClickedAndDraggedWhole)
{
  FATHOMIX_UNDER_X();
  auto* Band = new TColorBandTool(F->Form.get());
  Band->SetAxis(F->Chart->BottomAxis());
  Band->SetStartValue(3);
  Band->SetEndValue(5);
  Band->OnResized = [this](TObject*) { Log << "resized"; };
  Band->OnClick = [this](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { Log << "click"; };
  F->Paint();
  RunUserSteps([&](TXUser& User) {
    if (!Framed(User))
      return;
    const int Y = User.OnMain([&] { return F->RectCentre().y(); });
    const int End = Pixel(User, 5, 0).x(), Seven = Pixel(User, 7, 0).x();
    // The end edge (within 3 pixels) moves the end only.
    if (!Drag(User, QPoint(End + 1, Y), QPoint(Seven, Y)))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Log, QStringList({"resized"}));
      EXPECT_EQ(Band->StartValue(), 3);
      EXPECT_DOUBLE_EQ(Band->EndValue(), F->Chart->BottomAxis()->CalcPosPoint(Seven));
    });
    // A click inside is a click; a drag inside moves the whole band.
    const QPoint Inside = Pixel(User, 4, 50);
    if (!Click(User, Inside))
      return;
    const double Width = User.OnMain([&] {
      EXPECT_EQ(Log, QStringList({"resized", "click"}));
      return Band->EndValue() - Band->StartValue();
    });
    if (!Drag(User, Inside, Inside + QPoint(-50, 30)))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Log, QStringList({"resized", "click"}));
      EXPECT_NEAR(Band->StartValue(), 3 - (F->Chart->BottomAxis()->CalcPosPoint(Inside.x()) -
                                           F->Chart->BottomAxis()->CalcPosPoint(Inside.x() - 50)),
                  1e-9);
      EXPECT_NEAR(Band->EndValue() - Band->StartValue(), Width, 1e-9);
      EXPECT_EQ(F->Zooms, 0);
    });
  });
}
