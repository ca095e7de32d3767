// Figures drawn, selected, moved and reshaped with the mouse on the real
// chart, their hit areas by style (a rectangle from any corner), the
// refused selection that starts no drag, and figures that keep their axis
// values and their own pens.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/tools/DrawLineTool.h"

#include <gtest/gtest.h>

namespace {

class DrawLines : public ::testing::Test {
protected:
  void SetUp() override
  {
    Tool = new TDrawLineTool(F.Form.get());
    Tool->SetParentChart(F.Chart);
    Tool->OnNewLine = [this](TObject*) { Log << "new"; };
    Tool->OnSelect = [this](TObject*) { Log << "select"; };
    Tool->OnDragLine = [this](TObject*) { Log << "drag"; };
    Tool->OnDraggedLine = [this](TObject*) { Log << "dragged"; };
    F.Paint();
  }
  QPoint Pixel(double X, double Y) const
  {
    return QPoint(F.Chart->BottomAxis()->CalcPosValue(X), F.Chart->LeftAxis()->CalcPosValue(Y));
  }
  // A figure from (X0, Y0) to (X1, Y1) in axis values.
  TDrawLine* Add(double X0, double Y0, double X1, double Y1, TDrawLineStyle Style = dlLine)
  {
    TDrawLine* L = Tool->Lines()->AddLine(X0, Y0, X1, Y1);
    L->SetStyle(Style);
    return L;
  }
  TToolFormChart F;
  TDrawLineTool* Tool = nullptr;
  QStringList Log;
};

} // namespace

TEST_F(DrawLines, ADragOnEmptySpaceDrawsASelectedFigureWithoutZooming)
{
  const QPoint From = Pixel(1, 80), To = Pixel(4, 60);
  F.Drag(From, To);
  EXPECT_EQ(F.Zooms, 0);
  ASSERT_EQ(Tool->Lines()->Count(), 1);
  TDrawLine* L = Tool->Lines()->Items(0);
  EXPECT_EQ(Tool->Selected(), L);
  EXPECT_EQ(Tool->AxisPoint(L->StartPos), TPoint(From.x(), From.y()));
  EXPECT_EQ(Tool->AxisPoint(L->EndPos), TPoint(To.x(), To.y()));
  EXPECT_EQ(Log, QStringList({"drag", "drag", "new"}));
  // A click on the new figure without moving drags nothing: no drag ends.
  Log.clear();
  const QPoint OnIt = (From + To) / 2;
  F.Press(OnIt);
  F.Release(OnIt);
  EXPECT_EQ(Log, QStringList());
  EXPECT_EQ(Tool->AxisPoint(L->StartPos), TPoint(From.x(), From.y()));
}

TEST_F(DrawLines, AClickWithoutMovingAddsNothingAndOtherButtonsAreIgnored)
{
  TDrawLine* L = Add(1, 10, 2, 20);
  Tool->SetSelected(L);
  const QPoint Empty = Pixel(7, 20);
  F.Press(Empty);
  F.Release(Empty);
  EXPECT_EQ(Tool->Lines()->Count(), 1);
  EXPECT_EQ(Tool->Selected(), nullptr);
  F.Drag(Pixel(6, 20), Pixel(8, 30), Qt::RightButton);
  EXPECT_EQ(Tool->Lines()->Count(), 1);
  // With drawing off a press on empty space is the chart's: it zooms.
  Tool->SetEnableDraw(false);
  F.Drag(Pixel(6, 40), Pixel(9, 10));
  EXPECT_EQ(Tool->Lines()->Count(), 1);
  EXPECT_EQ(F.Zooms, 1);
}

TEST_F(DrawLines, AFigureMovesWholeOrByItsHandles)
{
  TDrawLine* L = Add(2, 20, 6, 60);
  F.Paint();
  // A press in the middle selects it; a drag moves both ends.
  const QPoint Mid = Pixel(4, 40), Shift(30, -20);
  F.Drag(Mid, Mid + Shift);
  EXPECT_EQ(Tool->Selected(), L);
  EXPECT_EQ(Tool->AxisPoint(L->StartPos), TPoint(Pixel(2, 20).x() + 30, Pixel(2, 20).y() - 20));
  EXPECT_EQ(Tool->AxisPoint(L->EndPos), TPoint(Pixel(6, 60).x() + 30, Pixel(6, 60).y() - 20));
  EXPECT_EQ(Log, QStringList({"select", "drag", "drag", "dragged"}));
  // The start handle of the selected figure moves the start only.
  const TPoint End = Tool->AxisPoint(L->EndPos);
  const TPoint Start = Tool->AxisPoint(L->StartPos);
  const QPoint To(Start.X - 40, Start.Y + 25);
  F.Drag(QPoint(Start.X + 2, Start.Y - 2), To);
  EXPECT_EQ(Tool->AxisPoint(L->StartPos), TPoint(To.x(), To.y()));
  EXPECT_EQ(Tool->AxisPoint(L->EndPos), End);
  EXPECT_EQ(F.Zooms, 0);
  // Hovering the handle shows the cross, the line the hand.
  F.Move(To, Qt::NoButton);
  EXPECT_EQ(F.Chart->Cursor(), crCross);
  Tool->DeleteSelected();
  EXPECT_EQ(Tool->Lines()->Count(), 0);
  EXPECT_EQ(Tool->Selected(), nullptr);
}

TEST_F(DrawLines, ARefusedSelectionStartsNoDrag)
{
  TDrawLine* A = Add(1, 10, 3, 30);
  TDrawLine* B = Add(6, 20, 9, 80);
  Tool->SetSelected(A);
  F.Paint();
  const TFloatPoint A0 = A->StartPos, B0 = B->StartPos;
  int Asked = 0;
  Tool->OnSelecting = [&](TDrawLineTool*, TDrawLine* Line, bool& Allow) {
    EXPECT_EQ(Line, B);
    ++Asked;
    Allow = false;
  };
  const QPoint OnB = Pixel(7.5, 50);
  F.Drag(OnB, OnB + QPoint(40, 30));
  EXPECT_EQ(Asked, 1);
  EXPECT_EQ(Tool->Selected(), A);
  EXPECT_EQ(A->StartPos.X, A0.X);
  EXPECT_EQ(A->StartPos.Y, A0.Y);
  EXPECT_EQ(B->StartPos.X, B0.X);
  EXPECT_EQ(B->StartPos.Y, B0.Y);
  EXPECT_FALSE(Log.contains("select"));
  EXPECT_FALSE(Log.contains("dragged"));
  EXPECT_EQ(F.Zooms, 0);
}

TEST_F(DrawLines, HitAreasByStyle)
{
  struct Case {
    const char* Name;
    TDrawLineStyle Style;
    double X0, Y0, X1, Y1;
    double X, Y;
    bool Hit;
  };
  const Case Cases[] = {
      {"on a line", dlLine, 1, 10, 5, 50, 3, 30, true},
      {"beside a line", dlLine, 1, 10, 5, 50, 3, 50, false},
      {"on the lower parallel", dlHorizParallel, 1, 10, 5, 50, 3, 10, true},
      {"between parallels", dlHorizParallel, 1, 10, 5, 50, 3, 30, false},
      {"on a vertical parallel", dlVertParallel, 1, 10, 5, 50, 5, 30, true},
      {"inside a rectangle", dlRectangle, 1, 80, 5, 20, 3, 50, true},
      {"inside a rectangle drawn from lower right", dlRectangle, 5, 20, 1, 80, 3, 50, true},
      {"inside an ellipse drawn from upper right", dlEllipse, 5, 80, 1, 20, 3, 50, true},
      {"outside a rectangle", dlRectangle, 5, 20, 1, 80, 7, 50, false},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    Tool->Lines()->Clear();
    TDrawLine* L = Add(K.X0, K.Y0, K.X1, K.Y1, K.Style);
    const QPoint P = Pixel(K.X, K.Y);
    EXPECT_EQ(L->Clicked(P.x(), P.y(), chNone, 0), K.Hit);
  }
}

TEST_F(DrawLines, FiguresKeepTheirAxisValuesWhenTheAxesChange)
{
  TDrawLine* L = Add(2, 20, 6, 60);
  const TPoint Before = Tool->AxisPoint(L->EndPos);
  F.Chart->BottomAxis()->SetMinMax(0, 20);
  F.Paint();
  EXPECT_EQ(L->X1(), 6);
  EXPECT_EQ(L->Y1(), 60);
  EXPECT_NE(Tool->AxisPoint(L->EndPos).X, Before.X);
}

TEST_F(DrawLines, AFigureKeepsAPenOnlyWhenItHasItsOwn)
{
  TDrawLine* A = Add(1, 1, 2, 2);
  TDrawLine* B = Add(3, 3, 4, 4);
  EXPECT_FALSE(A->IsPenStored());
  Tool->Pen()->SetColor(clRed);
  EXPECT_EQ(B->Pen()->Color(), clRed);
  EXPECT_TRUE(B->IsPenStored());
  B->Assign(A);
  EXPECT_FALSE(B->IsPenStored());
  EXPECT_EQ(B->X0(), 1);
}

// Assign copies the settings and the figures (as copies), not the events.
TEST(DrawLineAssign, CopiesTheSettingsAndFiguresNotTheEvents)
{
  TDrawLineTool From(nullptr);
  From.SetButton(mbRight);
  From.SetClickTolerance(4);
  From.SetEnableDraw(false);
  From.SetEnableSelect(false);
  From.SetFullRepaint(true);
  From.Lines()->AddLine(1, 2, 3, 4);
  TDrawLine* Own = From.Lines()->AddLine(5, 6, 7, 8);
  Own->SetStyle(dlEllipse);
  Own->Pen()->SetColor(clRed);
  From.SetSelectNewLines(false);
  From.SetStyle(dlRectangle);
  From.Pen()->SetColor(clGreen);
  From.OnNewLine = [](TObject*) {};

  TDrawLineTool To(nullptr);
  To.Assign(&From);
  EXPECT_EQ(To.Button(), mbRight);
  EXPECT_EQ(To.ClickTolerance(), 4);
  EXPECT_FALSE(To.EnableDraw());
  EXPECT_FALSE(To.EnableSelect());
  EXPECT_TRUE(To.FullRepaint());
  ASSERT_EQ(To.Lines()->Count(), 2);
  EXPECT_NE(To.Lines()->Items(1), Own);
  EXPECT_EQ(To.Lines()->Items(0)->X0(), 1);
  EXPECT_EQ(To.Lines()->Items(0)->Y1(), 4);
  EXPECT_FALSE(To.Lines()->Items(0)->IsPenStored());
  EXPECT_EQ(To.Lines()->Items(1)->Style(), dlEllipse);
  EXPECT_TRUE(To.Lines()->Items(1)->IsPenStored());
  EXPECT_EQ(To.Lines()->Items(1)->Pen()->Color(), clRed);
  EXPECT_FALSE(To.SelectNewLines());
  EXPECT_EQ(To.Style(), dlRectangle);
  EXPECT_EQ(To.Pen()->Color(), clGreen);
  EXPECT_FALSE(To.OnNewLine);
}

// Switching selection off drops the selected figure; hovering a figure
// with selection on shows the hand and keeps the move from the chart.
TEST_F(DrawLines, SelectionOffDropsTheSelectedAndHoverShowsTheHand)
{
  TDrawLine* L = Add(1, 10, 5, 50);
  F.Paint();
  F.Move(Pixel(3, 30), Qt::NoButton);
  EXPECT_EQ(F.Chart->Cursor(), crHandPoint);
  EXPECT_TRUE(F.Chart->CancelMouse());
  Tool->SetSelected(L);
  Tool->SetEnableSelect(false);
  EXPECT_EQ(Tool->Selected(), nullptr);
  // Nothing can be picked now: a press on the figure draws a new one.
  F.Drag(Pixel(3, 30), Pixel(6, 20));
  EXPECT_EQ(Tool->Lines()->Count(), 2);
  EXPECT_EQ(Tool->AxisPoint(L->StartPos), TPoint(Pixel(1, 10).x(), Pixel(1, 10).y()));
}

// A figure made with its points tells the tool's OnNewLine, the figure
// itself as sender; AddLine tells nothing.
TEST_F(DrawLines, AFigureMadeWithItsPointsTellsTheTool)
{
  QList<TObject*> Senders;
  Tool->OnNewLine = [&](TObject* Sender) { Senders << Sender; };
  Tool->Lines()->AddLine(1, 2, 3, 4);
  EXPECT_TRUE(Senders.isEmpty());
  auto* L = new TDrawLine(Tool->Lines(), 5, 6, 7, 8);
  ASSERT_EQ(Senders.size(), 1);
  EXPECT_EQ(Senders[0], L);
  EXPECT_EQ(L->Parent(), Tool);
  EXPECT_EQ(L->X0(), 5);
  EXPECT_EQ(L->Y1(), 8);
  EXPECT_EQ(Tool->Lines()->Last(), L);
}
