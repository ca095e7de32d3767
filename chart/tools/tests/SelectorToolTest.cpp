// The selector tool under the real mouse: the corner that resizes the
// chart, the drag threshold of a shape, what a click on empty chart and on
// the back wall selects, the selection following the series' activity and
// life, the hover cursor, the handles of a long series, a double click,
// and the handles as pictures.
#include "ToolsTestSupport.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/SelectorTool.h"
#include "platform/tests/GoldenImage.h"

#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

class SelectorOnForm : public ::testing::Test {
protected:
  void SetUp() override
  {
    Tool = new TSelectorTool(F.Form.get());
    Tool->SetParentChart(F.Chart);
    Tool->OnSelected = [this](TObject*) { Log << QStringLiteral("selected"); };
    Tool->OnDragging = [this](TObject*) { Log << QStringLiteral("dragging"); };
    Tool->OnDragged = [this](TObject*) { Log << QStringLiteral("dragged"); };
    Tool->OnResizing = [this](TObject*) { Log << QStringLiteral("resizing"); };
    Tool->OnResized = [this](TObject*) { Log << QStringLiteral("resized"); };
    F.Paint();
  }
  TToolFormChart F;
  TSelectorTool* Tool = nullptr;
  QStringList Log;
};

} // namespace

TEST_F(SelectorOnForm, TheCornerResizesWithinEightPixelsAndSelectsAtNine)
{
  Tool->SetAllowResizeChart(true);
  struct Case {
    int32_t Off;
    bool Resizes;
  };
  for (const Case& C : {Case{8, true}, Case{9, false}, Case{0, true}}) {
    SCOPED_TRACE(C.Off);
    F.Chart->SetBounds(0, 0, 500, 360);
    Log.clear();
    const QPoint Corner(500 - C.Off, 360 - C.Off);
    F.Press(Corner);
    EXPECT_EQ(Tool->ResizingChart(), C.Resizes);
    F.Move(QPoint(440, 300));
    F.Release(QPoint(440, 300));
    if (C.Resizes) {
      EXPECT_EQ(F.Chart->Width(), 440);
      EXPECT_EQ(F.Chart->Height(), 300);
      EXPECT_EQ(Log, (QStringList{"resizing", "resized"}));
    } else {
      EXPECT_EQ(F.Chart->Width(), 500);
      EXPECT_TRUE(Log.contains(QStringLiteral("selected")));
    }
  }
}

TEST_F(SelectorOnForm, AShapeMovesOnlyAfterMoreThanTwoPixels)
{
  F.Chart->Legend()->SetVisible(true);
  F.Paint();
  const TRect L0 = F.Chart->Legend()->ShapeBounds;
  const QPoint Inside((L0.Left + L0.Right) / 2, (L0.Top + L0.Bottom) / 2);
  struct Case {
    int32_t Dx;
    bool Moves;
  };
  for (const Case& C : {Case{2, false}, Case{-2, false}, Case{3, true}}) {
    SCOPED_TRACE(C.Dx);
    F.Chart->Legend()->SetCustomPosition(false);
    F.Paint();
    const TRect Before = F.Chart->Legend()->ShapeBounds;
    F.Press(Inside);
    EXPECT_EQ(Tool->Part().Part, cpLegend);
    EXPECT_TRUE(Tool->Dragging());
    F.Move(Inside + QPoint(C.Dx, 0));
    EXPECT_EQ(Tool->Dragged(), C.Moves);
    EXPECT_EQ(F.Chart->Legend()->ShapeBounds.Left, Before.Left + (C.Moves ? C.Dx : 0));
    EXPECT_EQ(F.Chart->Legend()->ShapeBounds.Width(), Before.Width());
    F.Release(Inside + QPoint(C.Dx, 0));
  }
  EXPECT_EQ(F.Zooms, 0);
}

TEST_F(SelectorOnForm, EmptyChartSelectsTheChartAndTheBackWallCannotBeDragged)
{
  F.Press(QPoint(3, 3));
  EXPECT_EQ(Tool->Part().Part, cpNone);
  EXPECT_EQ(Tool->GetSelection(), F.Chart);
  F.Release(QPoint(3, 3));
  const QPoint Wall = F.RectCentre() + QPoint(37, 23);
  F.Press(Wall);
  EXPECT_EQ(Tool->Part().Part, cpChartRect);
  EXPECT_EQ(Tool->Wall(), F.Chart->BackWall());
  EXPECT_EQ(Tool->Shape(), nullptr);
  EXPECT_FALSE(Tool->Dragging());
  F.Release(Wall);
}

TEST_F(SelectorOnForm, HidingOrFreeingTheSeriesDropsItsSelection)
{
  Tool->SetSeries(F.Points);
  EXPECT_EQ(Tool->Part().Part, cpSeries);
  EXPECT_EQ(Tool->GetSelection(), F.Points);
  Log.clear();
  F.Points->SetActive(false);
  EXPECT_EQ(Tool->Series(), nullptr);
  EXPECT_EQ(Log, QStringList{"selected"});
  F.Points->SetActive(true);
  Tool->SetSeries(F.Points);
  Log.clear();
  delete F.Points;
  F.Points = nullptr;
  // Deselected as SetSeries (nil) does: the series part with no series,
  // so nothing is the selection.
  EXPECT_EQ(Tool->Series(), nullptr);
  EXPECT_EQ(Tool->Part().Part, cpSeries);
  EXPECT_EQ(Tool->GetSelection(), nullptr);
  EXPECT_EQ(Log, QStringList{"selected"});
  F.Paint();
}

// An annotation or a custom axis the program frees while it is selected
// is let go of: the tool names nothing freed, tells of the change once and
// draws on.
TEST(Selector, WhatTheProgramFreesWhileSelectedIsLetGo)
{
  struct Case {
    const char* Name;
    TChartClickedPartStyle Part;
  };
  for (const Case& K : {Case{"annotation", cpNone}, Case{"axis", cpAxis}, Case{"axis title", cpAxisTitle}}) {
    SCOPED_TRACE(K.Name);
    TImageTChart C(320, 220);
    auto* S = new TLineSeries(&C);
    C.AddSeries(S);
    for (double V : {1.0, 4.0, 2.0})
      S->Add(V);
    TChartAxis* Custom = C.CustomAxes()->Add();
    Custom->Title()->SetCaption(QStringLiteral("Depth"));
    S->SetCustomVertAxis(Custom);
    auto* A = new TAnnotationTool(&C);
    A->SetParentChart(&C);
    A->SetText(QStringLiteral("Note"));
    auto* Tool = new TSelectorTool(&C);
    Tool->SetParentChart(&C);
    C.Draw();
    TObject* Freed = nullptr;
    if (K.Part == cpNone) {
      Tool->SetAnnotation(A);
      Freed = A;
    } else {
      TChartClickedPart P;
      P.Part = K.Part;
      P.AAxis = Custom;
      Tool->SelectPart(P);
      Freed = Custom;
    }
    ASSERT_EQ(Tool->GetSelection() == static_cast<TPersistent*>(A), K.Part == cpNone);
    int Told = 0;
    Tool->OnSelected = [&Told](TObject*) { ++Told; };
    if (K.Part == cpNone)
      delete A;
    else
      delete Custom;
    EXPECT_EQ(Tool->Annotation(), nullptr);
    EXPECT_EQ(Tool->Shape(), nullptr);
    EXPECT_EQ(Tool->Part().AAxis, nullptr);
    EXPECT_NE(static_cast<TObject*>(Tool->GetSelection()), Freed);
    EXPECT_EQ(Told, 1);
    C.Draw();
  }
}

TEST_F(SelectorOnForm, CursorZeroLeavesTheCursorAlone)
{
  const QPoint Point = F.PointPixel(5);
  F.Chart->SetOriginalCursor(crCross);
  F.Chart->SetCursor(crCross);
  Tool->SetCursor(0);
  F.Move(Point, Qt::NoButton);
  EXPECT_EQ(F.Chart->Cursor(), crCross);
  Tool->SetCursor(crHandPoint);
  F.Move(Point, Qt::NoButton);
  EXPECT_EQ(F.Chart->Cursor(), crHandPoint);
}

TEST_F(SelectorOnForm, ADoubleClickSelectsNothing)
{
  Tool->SetSeries(F.Points);
  Log.clear();
  QTest::mouseDClick(F.W(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  EXPECT_TRUE(Log.isEmpty()) << Log.join(',').toStdString();
  EXPECT_EQ(Tool->Series(), F.Points);
}

TEST(Selector, ALongSeriesShowsHandlesAtEveryFortyNinthPoint)
{
  TImageTChart C(600, 400);
  C.SetView3D(false);
  auto* S = new TLineSeries(&C);
  C.AddSeries(S);
  for (int I = 0; I < 1000; ++I)
    S->AddXY(I, I % 17);
  auto* Tool = new TSelectorTool(&C);
  Tool->SetParentChart(&C);
  Tool->SetSeries(S);
  C.Draw();
  auto Recording = std::make_unique<TRecordingCanvas>();
  TRecordingCanvas* R = Recording.get();
  C.SetInternalCanvas(std::move(Recording));
  C.Draw();
  R->Log.clear();
  Tool->ChartEvent(cteAfterDraw);
  const QStringList Boxes = R->Calls(QStringLiteral("Rectangle"));
  ASSERT_EQ(Boxes.size(), 21);
  for (int K = 0; K < 21; ++K) {
    int32_t X = 0, Y = 0;
    S->CalcSelectionPos(K * 49, X, Y);
    EXPECT_EQ(Boxes[K], QStringLiteral("Rectangle(%1,%2,%3,%4)").arg(X - 3).arg(Y - 3).arg(X + 3).arg(Y + 3));
  }
}

TEST(Selector, HandlesAsPictures)
{
  for (const bool GDIPlus : {false, true}) {
    TPointSeries* S = nullptr;
    auto C = ToolGoldenChart(GDIPlus, false, &S);
    C->Legend()->SetVisible(true);
    auto* Tool = new TSelectorTool(C.get());
    Tool->SetParentChart(C.get());
    Tool->SetSeries(S);
    Tool->Brush()->SetColor(clYellow);
    C->Draw();
    EXPECT_GOLDEN(C->Image, GDIPlus ? QStringLiteral("selector_series_gdiplus") : QStringLiteral("selector_series_gdi"),
                  8, 12);
    Tool->GuessClick((C->Legend()->ShapeBounds.Left + C->Legend()->ShapeBounds.Right) / 2,
                     (C->Legend()->ShapeBounds.Top + C->Legend()->ShapeBounds.Bottom) / 2);
    C->Draw();
    EXPECT_GOLDEN(C->Image, GDIPlus ? QStringLiteral("selector_legend_gdiplus") : QStringLiteral("selector_legend_gdi"),
                  8, 12);
  }
}

TEST_F(SelectorOnForm, SelectingAPartInCodeTakesItsShapeOrWallAndDropsTheSeries)
{
  // What a click on each part would give, without the mouse: the shape to
  // drag, or the wall; the series selected before is let go of.
  struct Case {
    TChartClickedPartStyle Part;
    TPersistent* Selection;
    TZuzCustomShapePosition* Shape;
    TChartWall* Wall;
  };
  TCustomChart* C = F.Chart;
  const Case Cases[] = {{cpLegend, C->Legend(), C->Legend(), nullptr},
                        {cpTitle, C->Title(), C->Title(), nullptr},
                        {cpFoot, C->Foot(), C->Foot(), nullptr},
                        {cpChartRect, C->BackWall(), nullptr, C->BackWall()}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(int(K.Part));
    Tool->SetSeries(F.Points);
    Log.clear();
    Tool->SelectPart(TChartClickedPart{K.Part});
    EXPECT_EQ(Tool->Part().Part, K.Part);
    EXPECT_EQ(Tool->Series(), nullptr);
    EXPECT_EQ(Tool->GetSelection(), K.Selection);
    EXPECT_EQ(Tool->Shape(), K.Shape);
    EXPECT_EQ(Tool->Wall(), K.Wall);
    EXPECT_FALSE(Tool->Dragging());
    EXPECT_EQ(Log, QStringList{"selected"});
  }
  // A series selected this way is watched like one clicked.
  Tool->SelectPart(TChartClickedPart{cpSeries, -1, F.Points});
  delete F.Points;
  F.Points = nullptr;
  EXPECT_EQ(Tool->Series(), nullptr);
}

// Each choice beside the selector's start values comes back as made,
// through a component stream and both kinds of chart file: no dragging,
// corner resizing, no hover cursor, handles of no size, and the handles'
// own pen and brush.
TEST(Selector, ChoicesBesideTheStartValuesComeBack)
{
  const struct {
    const char* Name;
    std::function<void(TSelectorTool&)> Set;
    std::function<bool(const TSelectorTool&)> Holds;
  } Cases[] = {
      {"no drag, corner resize",
       [](TSelectorTool& T) {
         T.SetAllowDrag(false);
         T.SetAllowResizeChart(true);
       },
       [](const TSelectorTool& T) { return !T.AllowDrag() && T.AllowResizeChart(); }},
      {"no hover cursor", [](TSelectorTool& T) { T.SetCursor(0); },
       [](const TSelectorTool& T) { return T.Cursor() == 0; }},
      {"handles of no size", [](TSelectorTool& T) { T.SetHandleSize(0); },
       [](const TSelectorTool& T) { return T.HandleSize() == 0; }},
      {"red clear handles",
       [](TSelectorTool& T) {
         T.Pen()->SetColor(clRed);
         T.Brush()->SetStyle(bsClear);
       },
       [](const TSelectorTool& T) { return T.Pen()->Color() == clRed && T.Brush()->Style() == bsClear; }},
      {"off", [](TSelectorTool& T) { T.SetActive(false); }, [](const TSelectorTool& T) { return !T.Active(); }},
  };
  for (const auto& K : Cases)
    for (int Way = 0; Way < 3; ++Way) {
      SCOPED_TRACE(QStringLiteral("%1, way %2").arg(QString::fromLatin1(K.Name)).arg(Way).toStdString());
      TImageTChart From;
      auto* T = new TSelectorTool(&From);
      T->SetParentChart(&From);
      K.Set(*T);
      ASSERT_TRUE(K.Holds(*T));
      TImageTChart To;
      ToolsReadBackBy(Way, From, To);
      auto* U = ToolsFirstOf<TSelectorTool>(To);
      ASSERT_NE(U, nullptr);
      EXPECT_TRUE(K.Holds(*U));
    }
}

// The handles of each selected part, four squares of twice HandleSize on
// the corners of its rectangle: the chart's bounds shrunk by the handle
// size (the chart not showing), the legend's and a title's bounds, the
// axis rectangle, the chart rectangle's corners, an axis title turned by
// 90 degrees as the box of its turned corners; nothing for a series
// pointer. A new handle size repaints.
TEST(Selector, EachPartShowsItsHandles)
{
  TImageTChart C(400, 300);
  C.SetView3D(false);
  C.Legend()->SetVisible(true);
  C.Title()->SetCaption(QStringLiteral("Profile"));
  auto* S = new TLineSeries(&C);
  C.AddSeries(S);
  for (double V : {3.0, 1.0, 4.0})
    S->Add(V);
  C.LeftAxis()->Title()->SetCaption(QStringLiteral("Depth"));
  auto* Tool = new TSelectorTool(&C);
  Tool->SetParentChart(&C);
  Tool->SetHandleSize(2);
  C.Draw();
  auto Recording = std::make_unique<TRecordingCanvas>();
  TRecordingCanvas* R = Recording.get();
  C.SetInternalCanvas(std::move(Recording));
  C.Draw();
  const auto Squares = [](std::initializer_list<TPoint> Corners) {
    QStringList L;
    for (const TPoint& P : Corners)
      L << QStringLiteral("Rectangle(%1,%2,%3,%4)").arg(P.X - 2).arg(P.Y - 2).arg(P.X + 2).arg(P.Y + 2);
    return L;
  };
  const auto Round = [&](const TRect& B) {
    return Squares({{B.Left, B.Top}, {B.Right, B.Top}, {B.Left, B.Bottom}, {B.Right, B.Bottom}});
  };
  const auto Handles = [&](TChartClickedPartStyle Part, TChartAxis* Axis = nullptr) {
    TChartClickedPart P{Part};
    P.AAxis = Axis;
    Tool->SelectPart(P);
    R->Log.clear();
    Tool->ChartEvent(cteAfterDraw);
    return R->Calls(QStringLiteral("Rectangle"));
  };
  EXPECT_EQ(Handles(cpNone), Round(TRect{2, 2, 398, 298}));
  EXPECT_EQ(Handles(cpLegend), Round(C.Legend()->ShapeBounds));
  EXPECT_EQ(Handles(cpTitle), Round(C.Title()->ShapeBounds));
  EXPECT_EQ(Handles(cpAxis, C.BottomAxis()), Round(C.BottomAxis()->AxisRect()));
  EXPECT_EQ(Handles(cpChartRect), Round(C.ChartRect));
  EXPECT_TRUE(Handles(cpSeriesPointer).isEmpty());
  // A title 40 x 10 about (30, 25), turned by 90 degrees: 10 x 40.
  TChartAxisTitle* Title = C.LeftAxis()->Title();
  Title->SetAngle(90);
  Title->ShapeBounds = TRect{10, 20, 50, 30};
  EXPECT_EQ(Handles(cpAxisTitle, C.LeftAxis()), Round(TRect{25, 5, 35, 45}));
  TPaintAskedChart Asked;
  auto* Other = new TSelectorTool(&Asked);
  Other->SetParentChart(&Asked);
  Asked.Asked = 0;
  Other->SetHandleSize(3);
  EXPECT_EQ(Asked.Asked, 0);
  Other->SetHandleSize(5);
  EXPECT_GT(Asked.Asked, 0);
}

// A click on two annotations lying one over the other selects the first in
// the tool list that is shown; a hidden annotation is not picked.
TEST(Selector, AClickPicksTheFirstShownAnnotationInListOrder)
{
  TImageTChart C(400, 300);
  TAnnotationTool* Notes[2];
  for (TAnnotationTool*& A : Notes) {
    A = new TAnnotationTool(&C);
    A->SetParentChart(&C);
    A->SetText(QStringLiteral("Note"));
    A->SetLeft(100);
    A->SetTop(80);
  }
  auto* Tool = new TSelectorTool(&C);
  Tool->SetParentChart(&C);
  C.Draw();
  const TRect B = Notes[0]->Shape()->ShapeBounds;
  const int32_t X = (B.Left + B.Right) / 2, Y = (B.Top + B.Bottom) / 2;
  ASSERT_TRUE(Notes[1]->Clicked(X, Y));
  Tool->GuessClick(X, Y);
  EXPECT_EQ(Tool->Annotation(), Notes[0]);
  EXPECT_EQ(Tool->Shape(), Notes[0]->Shape());
  EXPECT_TRUE(Tool->Dragging());
  Notes[0]->SetActive(false);
  C.Draw();
  Tool->GuessClick(X, Y);
  EXPECT_EQ(Tool->Annotation(), Notes[1]);
  EXPECT_EQ(Tool->GetSelection(), Notes[1]);
}
