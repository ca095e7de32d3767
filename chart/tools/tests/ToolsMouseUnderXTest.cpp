// The mouse tools worked by a user with real presses, drags and releases on
// a real X display under a window manager (XSession.h): a figure drawn,
// clicked and reshaped by its handle; the cursor's vertical line dragged;
// a colour band's edge dragged, the band clicked and dragged whole; a
// colour line dragged with the left button only; an axis arrow clicked; a
// point and a mark dragged; the nearest point followed by the pointer and
// let go when it leaves the chart; the light point following the pointer;
// the legend picked and dragged by the selector; the scroll pager's band
// dragged and its marker highlighted under the pointer.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/LightTool.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SelectorTool.h"
#include "chart/tools/SubChartTool.h"
#include "platform/tests/XSession.h"

#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The shared tool chart on the display, with the axis points and the
// series tools these tests use, and a log of the tools' events.
class ToolsMouseUnderX : public TToolsUnderXTest {
protected:
  // Chart pixel of an axis point.
  QPoint Pixel(TXUser& User, double X, double Y)
  {
    // The pixel holds only for the axis scales at the moment of the call, so a step that changes a
    // scale or the chart's size has to ask for it again. X goes through the bottom axis and Y
    // through the left one.
    return User.OnMain(
        [&] { return QPoint(F->Chart->BottomAxis()->CalcPosValue(X), F->Chart->LeftAxis()->CalcPosValue(Y)); });
  }
  // A tool of class T on the chart, for its series.
  template <class T>
  T* OnSeries()
  {
    // The form is handed over at construction and the test never deletes the tool. The chart is
    // set before the series, and a tool that needs no series is built by hand in its test instead.
    auto* Tool = new T(F->Form.get());
    Tool->SetParentChart(F->Chart);
    Tool->SetSeries(F->Points);
    return Tool;
  }

  // Filled by the event handlers in the order they fire. The tests compare the whole list, so an
  // event too many fails just as a missing one does.
  QStringList Log;
};

} // namespace

// One figure goes through three gestures: a drag that draws it, a click on its middle, and a drag
// of its end handle. The log and the figure's own pixels are checked after each, and the zoom
// count stays 0 to show that the chart did not take the drags for itself.
TEST_F(ToolsMouseUnderX, AFigureIsDrawnClickedAndReshapedByItsEndHandle)
{
  FATHOMIX_UNDER_X();
  auto* Tool = new TDrawLineTool(F->Form.get());
  Tool->SetParentChart(F->Chart);
  Tool->OnNewLine = [this](TObject*) { Log << "new"; };
  Tool->OnDraggedLine = [this](TObject*) { Log << "dragged"; };
  UserSteps([&](TXUser& User) {
    // Both ends are kept as pixels, and the figure's stored positions are turned back into pixels
    // by AxisPoint for the comparison, so no axis values need comparing.
    const QPoint From = Pixel(User, 1, 80), To = Pixel(User, 4, 60);
    if (!Drag(User, From, To))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Log, QStringList({"new"}));
      // Must hold before Items(0) is read below, hence an ASSERT among the EXPECTs.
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
      // Still the single "new" of the drawing drag: the click neither started a second figure nor
      // reported a drag.
      EXPECT_EQ(Log, QStringList({"new"}));
      EXPECT_EQ(Tool->AxisPoint(Tool->Lines()->Items(0)->StartPos), TPoint(From.x(), From.y()));
    });
    // The end handle (7 x 7 around the end) moves the end only.
    const QPoint NewEnd = To + QPoint(60, 40);
    // The press is 2 pixels right of the end and 2 above it, inside the handle's 3 pixels on each
    // side. The end then lands exactly on NewEnd, To + (60, 40), and not on To + (58, 42): the
    // grab offset is dropped.
    if (!Drag(User, To + QPoint(2, -2), NewEnd))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Log, QStringList({"new", "dragged"}));
      const TDrawLine* L = Tool->Lines()->Items(0);
      EXPECT_EQ(Tool->AxisPoint(L->StartPos), TPoint(From.x(), From.y()));
      EXPECT_EQ(Tool->AxisPoint(L->EndPos), TPoint(NewEnd.x(), NewEnd.y()));
      // A press on the handle must take the existing figure and not begin another one.
      EXPECT_EQ(Tool->Lines()->Count(), 1);
      EXPECT_EQ(F->Zooms, 0);
    });
  });
}

TEST_F(ToolsMouseUnderX, TheCursorsVerticalLineIsDraggedAlone)
{
  FATHOMIX_UNDER_X();
  auto* Cursor = OnSeries<TCursorTool>();
  UserSteps([&](TXUser& User) {
    // A new cursor stands at the centre of its axes.
    const TPoint P = User.OnMain([&] { return Cursor->ScreenPoint(); });
    const double Y = User.OnMain([&] { return Cursor->YValue(); });
    // The press is 1 pixel beside the vertical line but 60 below the centre, well away from the
    // horizontal line, so only the vertical one is taken. The drag also goes 40 pixels up, which
    // gives Y a chance to change if it were wrongly followed.
    const QPoint From(P.X + 1, P.Y + 60), To(P.X + 90, P.Y + 20);
    if (!Drag(User, From, To))
      return;
    User.OnMain([&] {
      // The line takes the pointer's own X; the 1 pixel by which the press missed it is not
      // carried along.
      EXPECT_DOUBLE_EQ(Cursor->XValue(), F->Chart->BottomAxis()->CalcPosPoint(To.x()));
      // Compared exactly, because a value that was never written cannot differ even by rounding.
      EXPECT_EQ(Cursor->YValue(), Y);
      EXPECT_EQ(F->Zooms, 0);
    });
  });
}

TEST_F(ToolsMouseUnderX, ABandsEdgeIsDraggedTheBandClickedAndDraggedWhole)
{
  FATHOMIX_UNDER_X();
  auto* Band = new TColorBandTool(F->Form.get());
  // The axis is all the band is given here, with no call to SetParentChart.
  Band->SetAxis(F->Chart->BottomAxis());
  Band->SetStartValue(3);
  Band->SetEndValue(5);
  Band->OnResized = [this](TObject*) { Log << "resized"; };
  Band->OnClick = [this](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { Log << "click"; };
  UserSteps([&](TXUser& User) {
    const int Y = User.OnMain([&] { return F->RectCentre().y(); });
    const int End = Pixel(User, 5, 0).x(), Seven = Pixel(User, 7, 0).x();
    // The end edge (within 3 pixels) moves the end only.
    if (!Drag(User, QPoint(End + 1, Y), QPoint(Seven, Y)))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Log, QStringList({"resized"}));
      // The start must stay exactly 3, as only the other edge was held.
      EXPECT_EQ(Band->StartValue(), 3);
      EXPECT_DOUBLE_EQ(Band->EndValue(), F->Chart->BottomAxis()->CalcPosPoint(Seven));
    });
    // A click inside is a click; a drag inside moves the whole band.
    const QPoint Inside = Pixel(User, 4, 50);
    if (!Click(User, Inside))
      return;
    // Measured after the resize, so it is about 4 (3 to 7) and no longer the 2 the band began
    // with.
    const double Width = User.OnMain([&] {
      EXPECT_EQ(Log, QStringList({"resized", "click"}));
      return Band->EndValue() - Band->StartValue();
    });
    if (!Drag(User, Inside, Inside + QPoint(-50, 30)))
      return;
    User.OnMain([&] {
      // Moving the whole band reports neither a resize nor a second click.
      EXPECT_EQ(Log, QStringList({"resized", "click"}));
      // Here the grab offset is kept, unlike at an edge: the band shifts by the value of 50
      // pixels. If 50 pixels were worth 1, the start would go from 3 to 2. The 30 pixels downwards
      // mean nothing to a band on the bottom axis. The result comes from sums and differences,
      // hence the tolerance.
      EXPECT_NEAR(Band->StartValue(),
                  3 - (F->Chart->BottomAxis()->CalcPosPoint(Inside.x()) -
                       F->Chart->BottomAxis()->CalcPosPoint(Inside.x() - 50)),
                  1e-9);
      EXPECT_NEAR(Band->EndValue() - Band->StartValue(), Width, 1e-9);
      EXPECT_EQ(F->Zooms, 0);
    });
  });
}

TEST_F(ToolsMouseUnderX, AColourLineFollowsTheLeftButtonOnly)
{
  FATHOMIX_UNDER_X();
  auto* Line = new TColorLineTool(F->Form.get());
  Line->SetAxis(F->Chart->LeftAxis());
  // In this style the line stands at the axis maximum, which gives the later change of style
  // something to show.
  Line->SetStyle(clMaximum);
  Line->OnEndDragLine = [this](TColorLineTool*) { Log << "end"; };
  UserSteps([&](TXUser& User) {
    // Finds the line afresh on each call through CalcValue, which also serves while the style, not
    // a set value, places it. The point is 1 pixel below the line, at the middle of the chart's
    // width.
    const auto At = [&] {
      return User.OnMain(
          [&] { return QPoint(F->RectCentre().x(), F->Chart->LeftAxis()->CalcPosValue(Line->CalcValue()) + 1); });
    };
    // The last argument is the X button number; 3 is the right button. This drag has to leave the
    // line, its style and the log untouched.
    if (!Drag(User, At(), At() + QPoint(0, 60), 3))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Line->Style(), clMaximum);
      EXPECT_TRUE(Log.isEmpty());
    });
    const QPoint From = At(), To = From + QPoint(30, 100);
    if (!Drag(User, From, To))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Log, QStringList({"end"}));
      // Once dragged, the line no longer stands at the axis end, so the style turns custom and
      // Value holds its place. The 30 pixels sideways have no effect on a left axis line.
      EXPECT_EQ(Line->Style(), clCustom);
      EXPECT_DOUBLE_EQ(Line->Value(), F->Chart->LeftAxis()->CalcPosPoint(To.y()));
      EXPECT_EQ(F->Zooms, 0);
    });
  });
}

TEST_F(ToolsMouseUnderX, AClickOnTheStartArrowScrollsTheAxis)
{
  FATHOMIX_UNDER_X();
  auto* Arrows = new TAxisArrowTool(F->Form.get());
  Arrows->SetAxis(F->Chart->BottomAxis());
  Arrows->OnClick = [this](TAxisArrowTool*, bool AtStart) { Log << (AtStart ? "start" : "end"); };
  // A range of 100 makes the step easy to read: one click moves both ends by 10, a tenth of the
  // range, from 0..100 to 10..110.
  F->Chart->BottomAxis()->SetMinMax(0, 100);
  UserSteps([&](TXUser& User) {
    const QPoint Start = User.OnMain([&] {
      const TChartAxis* A = F->Chart->BottomAxis();
      // A spot 8 pixels along from the axis start and 2 below the axis line, which has to fall on
      // the start arrow.
      return QPoint(A->IStartPos + 8, A->PosAxis() + 2);
    });
    if (!Click(User, Start))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Log, QStringList({"start"}));
      EXPECT_DOUBLE_EQ(F->Chart->BottomAxis()->Minimum(), 10);
      EXPECT_DOUBLE_EQ(F->Chart->BottomAxis()->Maximum(), 110);
      EXPECT_EQ(F->Scrolls, 1);
    });
  });
}

TEST_F(ToolsMouseUnderX, ADraggedPointAndADraggedMarkFollowThePointer)
{
  FATHOMIX_UNDER_X();
  auto* Points = OnSeries<TDragPointTool>();
  // Only Y may follow the pointer. The drag below also goes 25 pixels right, and point 3 must
  // still have X 3 afterwards.
  Points->SetDragStyle(dsY);
  auto* Marks = new TDragMarksTool(F->Form.get());
  Marks->SetParentChart(F->Chart);
  F->Points->Marks()->SetVisible(true);
  // Both ranges are fixed so that the dragged point cannot alter the scale. CalcPosPoint after the
  // drag then reads the same scale the drag was made on.
  F->Chart->BottomAxis()->SetMinMax(0, 10);
  F->Chart->LeftAxis()->SetMinMax(0, 100);
  UserSteps([&](TXUser& User) {
    const QPoint From = User.OnMain([&] { return F->PointPixel(3); }), To = From + QPoint(25, 35);
    if (!Drag(User, From, To))
      return;
    User.OnMain([&] {
      EXPECT_DOUBLE_EQ((*F->Points->XValues())[3], 3);
      EXPECT_DOUBLE_EQ((*F->Points->YValues())[3], F->Chart->LeftAxis()->CalcPosPoint(To.y()));
    });
    // Copied out before the drag, since the mark's position changes with it; the position is
    // fetched anew afterwards.
    const TPoint Before = User.OnMain([&] { return F->Points->Marks()->Positions().Get(7)->LeftTop; });
    const QPoint OnMark = User.OnMain([&] {
      const TSeriesMarkPosition* P = F->Points->Marks()->Positions().Get(7);
      return QPoint(P->LeftTop.X + P->Width / 2, P->LeftTop.Y + P->Height / 2);
    });
    if (!Drag(User, OnMark, OnMark + QPoint(-40, 30)))
      return;
    User.OnMain([&] {
      const TSeriesMarkPosition* P = F->Points->Marks()->Positions().Get(7);
      EXPECT_TRUE(P->Custom);
      // The mark keeps its grab offset: pressed at its middle, its corner moves by the same (-40,
      // 30) as the pointer.
      EXPECT_EQ(P->LeftTop, TPoint(Before.X - 40, Before.Y + 30));
      // The point's value is still 70, so only its mark moved although a point dragging tool is on
      // the chart too.
      EXPECT_DOUBLE_EQ((*F->Points->YValues())[7], 70);
      EXPECT_EQ(F->Zooms, 0);
    });
  });
}

TEST_F(ToolsMouseUnderX, TheNearestPointFollowsThePointerUntilItLeaves)
{
  FATHOMIX_UNDER_X();
  auto* Nearest = OnSeries<TNearestTool>();
  UserSteps([&](TXUser& User) {
    // The pointer rests 12 pixels right of the point and 9 below it: the tool has to find the
    // closest point, not one directly hit.
    User.Move(Screen(User, User.OnMain([&] { return F->PointPixel(3) + QPoint(12, 9); })));
    if (!User.WaitFor([&] { return Nearest->Point == 3; }, "point 3 nearest"))
      return;
    User.Move(Screen(User, User.OnMain([&] { return F->PointPixel(7) + QPoint(-8, 5); })));
    if (!User.WaitFor([&] { return Nearest->Point == 7; }, "point 7 nearest"))
      return;
    // Out of the window: the marker goes.
    User.Move(Screen(User, QPoint(-30, -30)));
    User.WaitFor([&] { return Nearest->Point == -1; }, "no point once the pointer left");
  });
}

TEST_F(ToolsMouseUnderX, TheLightPointFollowsThePointer)
{
  FATHOMIX_UNDER_X();
  auto* Light = new TLightTool(F->Form.get());
  Light->SetParentChart(F->Chart);
  Light->SetFollowMouse(true);
  UserSteps([&](TXUser& User) {
    // Two places, so that a light which merely happened to stand at the first one would still fail
    // at the second.
    for (const QPoint At : {QPoint(120, 90), QPoint(300, 200)}) {
      User.Move(Screen(User, At));
      if (!User.WaitFor([&] { return Light->Left() == At.x() && Light->Top() == At.y(); },
                        "the light under the pointer"))
        return;
    }
  });
}

TEST_F(ToolsMouseUnderX, TheSelectorPicksTheLegendAndDragsItWithThePointer)
{
  FATHOMIX_UNDER_X();
  F->Chart->Legend()->SetVisible(true);
  auto* Selector = new TSelectorTool(F->Form.get());
  Selector->SetParentChart(F->Chart);
  Selector->OnDragged = [this](TObject*) { Log << "dragged"; };
  UserSteps([&](TXUser& User) {
    // The legend's bounds are empty until it has been drawn, and the place to press is worked out
    // from them.
    if (!User.WaitFor([&] { return F->Chart->Legend()->ShapeBounds.Width() > 0; }, "the legend drawn"))
      return;
    const TRect Before = User.OnMain([&] { return F->Chart->Legend()->ShapeBounds; });
    const QPoint Inside((Before.Left + Before.Right) / 2, (Before.Top + Before.Bottom) / 2);
    if (!Drag(User, Inside, Inside + QPoint(-60, 40)))
      return;
    User.OnMain([&] {
      TChartLegend* L = F->Chart->Legend();
      // No click comes first: the press that begins the drag also selects the legend.
      EXPECT_EQ(Selector->GetSelection(), L);
      EXPECT_TRUE(L->CustomPosition());
      EXPECT_EQ(L->ShapeBounds.Left, Before.Left - 60);
      EXPECT_EQ(L->ShapeBounds.Top, Before.Top + 40);
      // The same width shows that the legend was moved and not resized.
      EXPECT_EQ(L->ShapeBounds.Width(), Before.Width());
      EXPECT_EQ(Log, QStringList({"dragged"}));
      EXPECT_EQ(F->Zooms, 0);
    });
  });
}

// The chart filling its form is resized by dragging its bottom-right
// corner: it leaves its alignment and takes the pointer's place, the steps
// and the end told, nothing selected. A double click on the series that a
// click selected leaves the selection as it was: only its first press
// selects.
TEST_F(ToolsMouseUnderX, TheSelectorResizesTheChartByItsCornerAndADoubleClickSelectsNothingMore)
{
  FATHOMIX_UNDER_X();
  auto* Selector = new TSelectorTool(F->Form.get());
  Selector->SetParentChart(F->Chart);
  Selector->SetAllowResizeChart(true);
  Selector->OnSelected = [this](TObject*) { Log << "selected"; };
  Selector->OnResizing = [this](TObject*) {
    // Repeated steps count as one entry, because the number of moves a drag delivers may vary:
    // three steps and the release give "resizing", "resized". The empty check must come first, as
    // last() needs an element.
    if (Log.isEmpty() || Log.last() != QStringLiteral("resizing"))
      Log << "resizing";
  };
  Selector->OnResized = [this](TObject*) { Log << "resized"; };
  F->Chart->SetAlign(alClient);
  UserSteps([&](TXUser& User) {
    const QPoint Corner = User.OnMain([&] { return QPoint(F->Chart->Width() - 4, F->Chart->Height() - 4); });
    const QPoint To = Corner - QPoint(70, 50);
    if (!Drag(User, Corner, To))
      return;
    User.OnMain([&] {
      EXPECT_EQ(F->Chart->Align(), alNone);
      // The corner goes to the pointer itself. A chart 500 wide is pressed at 496 and let go at
      // 426, and becomes 426 wide, not 430.
      EXPECT_EQ(F->Chart->Width(), To.x());
      EXPECT_EQ(F->Chart->Height(), To.y());
      EXPECT_EQ(Log, QStringList({"resizing", "resized"}));
      EXPECT_EQ(F->Zooms, 0);
      Log.clear();
    });
    const QPoint Point = User.OnMain([&] {
      // The chart has just changed size, so it is painted before the point's pixel is asked for.
      F->Paint();
      return F->PointPixel(5);
    });
    if (!Click(User, Point))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Selector->Series(), F->Points);
      Log.clear();
    });
    // Releases are counted from here, and the check waits for two more. Looking after the first
    // release could pass before the second press had its chance to select.
    const int Before = User.OnMain([&] { return Ups; });
    User.DoubleClick(Screen(User, Point));
    if (!User.WaitFor([&] { return Ups >= Before + 2; }, "both releases of the double click"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Selector->Series(), F->Points);
      EXPECT_EQ(Log, QStringList({"selected"})) << "the double click's second press selects nothing";
    });
  });
}

TEST_F(ToolsMouseUnderX, TheScrollPagersBandScrollsTheChartAndItsMarkerLightsUp)
{
  FATHOMIX_UNDER_X();
  auto* Pager = new TScrollPagerTool(F->Form.get());
  Pager->SetParentChart(F->Chart);
  Pager->SetPointerHighlightColor(clLime);
  int Scrolled = 0;
  Pager->OnScrolled = [&](TObject*) { ++Scrolled; };
  UserSteps([&](TXUser& User) {
    // Range and pixel are read in one call, so they belong to the same state of the chart.
    struct TStart {
      double Min, Max;
      QPoint Middle;
    };
    const TStart S = User.OnMain([&] {
      TChart* P = Pager->SubChartTChart();
      const double Min = F->Chart->BottomAxis()->Minimum(), Max = F->Chart->BottomAxis()->Maximum();
      return TStart{
          Min, Max,
          QPoint(P->BottomAxis()->CalcPosValue((Min + Max) / 2), (P->ChartRect.Top + P->ChartRect.Bottom) / 2)};
    });
    User.Drag(Screen(User, S.Middle), {Screen(User, S.Middle + QPoint(20, 0))}, Screen(User, S.Middle + QPoint(40, 0)));
    // Scrolling is reported while the band is still held, so the count alone could end the wait
    // before the release.
    if (!User.WaitFor([&] { return Scrolled > 0 && !Pager->ColorBandTool()->StartLine()->Dragging(); },
                      "the band dragged and let go"))
      return;
    User.OnMain([&] {
      TChartAxis* A = F->Chart->BottomAxis();
      EXPECT_GT(A->Minimum(), S.Min);
      // The range moved without being stretched.
      EXPECT_NEAR(A->Maximum() - A->Minimum(), S.Max - S.Min, 1e-9);
      EXPECT_DOUBLE_EQ(Pager->ColorBandTool()->StartValue(), A->Minimum());
      EXPECT_EQ(F->Zooms, 0);
    });
    // Worked out again, because the band and its start marker have moved with the drag.
    const QPoint Marker = User.OnMain([&] {
      TChart* P = Pager->SubChartTChart();
      return QPoint(P->BottomAxis()->CalcPosValue(Pager->ColorBandTool()->StartValue()), P->BottomAxis()->PosAxis());
    });
    const TColor Before = User.OnMain([&] { return Pager->StartLinePointer()->Pen()->Color(); });
    User.Move(Screen(User, Marker));
    if (!User.WaitFor([&] { return Pager->StartLinePointer()->Pen()->Color() == clLime; },
                      "the start marker highlighted"))
      return;
    User.Move(Screen(User, Marker + QPoint(0, -40)));
    if (!User.WaitFor([&] { return Pager->StartLinePointer()->Pen()->Color() == Before; },
                      "the start marker's colour back"))
      return;
    // Pressing the end marker, beside the end line's own grip, drags the
    // band's end only: the chart shows more from the same start.
    struct TEdge {
      double Min, Max;
      QPoint Marker;
    };
    const TEdge E = User.OnMain([&] {
      TChart* P = Pager->SubChartTChart();
      TChartAxis* A = F->Chart->BottomAxis();
      // Enlarged so that a press 6 pixels right of the end still meets the marker, while the band
      // line's own grip reaches only 3 pixels.
      Pager->EndLinePointer()->SetHorizSize(8);
      Pager->EndLinePointer()->SetVertSize(8);
      return TEdge{
          A->Minimum(), A->Maximum(),
          QPoint(P->BottomAxis()->CalcPosValue(Pager->ColorBandTool()->EndValue()) + 6, P->BottomAxis()->PosAxis())};
    });
    // The first drag has already raised the count, so this one is waited for from its present
    // value.
    const int Before2 = Scrolled;
    User.Drag(Screen(User, E.Marker), {Screen(User, E.Marker + QPoint(15, 0))}, Screen(User, E.Marker + QPoint(30, 0)));
    if (!User.WaitFor([&] { return Scrolled > Before2 && !Pager->ColorBandTool()->EndLine()->Dragging(); },
                      "the end marker dragged and let go"))
      return;
    User.OnMain([&] {
      TChartAxis* A = F->Chart->BottomAxis();
      EXPECT_DOUBLE_EQ(A->Minimum(), E.Min);
      EXPECT_GT(A->Maximum(), E.Max);
      EXPECT_DOUBLE_EQ(Pager->ColorBandTool()->EndValue(), A->Maximum());
    });
  });
}

TEST_F(ToolsMouseUnderX, AnInnerChartIsResizedByItsCornerAndMovedByItsBody)
{
  FATHOMIX_UNDER_X();
  auto* Tool = new TSubChartTool(F->Form.get());
  Tool->SetParentChart(F->Chart);
  Tool->Charts()->AddChart(QStringLiteral("Inner"));
  TSubChart* Item = Tool->Charts()->Items(0);
  Item->Chart()->SetBoundsRect(TRect{100, 80, 300, 230});
  Item->SetAllowDrag(true);
  Item->SetAllowResize(true);
  Item->OnResized = [this](TObject*) { Log << "resized"; };
  Item->OnDragged = [this](TObject*) { Log << "dragged"; };
  UserSteps([&](TXUser& User) {
    // The inner chart's bounds are relative to this corner of the outer chart, so it is added to
    // each pointer position.
    const QPoint O = User.OnMain([&] { return QPoint(F->Chart->ChartBounds().Left, F->Chart->ChartBounds().Top); });
    // The bottom-right corner's grip is one pixel inside the corner.
    if (!Drag(User, O + QPoint(299, 229), O + QPoint(339, 259)))
      return;
    // Pressed at (299, 229) and moved by (40, 30), the corner goes from (300, 230) to (340, 260):
    // the 1 pixel grab offset is kept.
    User.OnMain([&] { EXPECT_EQ(Item->GetBounds(), (TRect{100, 80, 340, 260})); });
    if (!Drag(User, O + QPoint(200, 150), O + QPoint(170, 190)))
      return;
    User.OnMain([&] {
      // The body moved by (-30, 40): left 100 to 70, top 80 to 120, right 340 to 310, bottom 260
      // to 300. The size stays 240 by 180.
      EXPECT_EQ(Item->GetBounds(), (TRect{70, 120, 310, 300}));
      EXPECT_EQ(Log, QStringList({"resized", "dragged"}));
      EXPECT_EQ(F->Zooms, 0);
    });
  });
}
