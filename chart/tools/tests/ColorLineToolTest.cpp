// The colour line: a value beyond the axis drawn and grabbed at the axis
// end while its Value stays, the press tolerance at its boundary, a drag
// on the real chart that turns a following line into a fixed one, the
// annotation that splits the line, the line behind the series, and the
// value setter that fixes a following line; the annotation a line read
// from a stream ends with, and what Assign copies.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ColorLineTool.h"
#include "platform/Filer.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

namespace {

// Red pixels of the column X inside the chart rectangle. The pictures
// draw lines with their own pen (DragRepaint): XOR drawing gives the pen's
// colour only over the chart's back colour.
int32_t RedInColumn(const TImageTChart& C, int32_t X)
{
  const TRect& R = C.ChartRect;
  return CountColor(C.Image, clRed, TRect{X, R.Top + 1, X + 1, R.Bottom - 1});
}

// A red colour line on the bottom axis at Value, drawn with its own pen,
// the chart drawn once.
TColorLineTool* RedBottomLine(TImageTChart& C, double Value)
{
  auto* L = new TColorLineTool(&C);
  L->Pen()->SetColor(clRed);
  L->SetDragRepaint(true);
  L->SetAxis(C.BottomAxis());
  L->SetValue(Value);
  C.Draw();
  return L;
}

} // namespace

TEST(ColorLineLimits, ALineBeyondTheAxisIsDrawnAtItsEndAndKeepsItsValue)
{
  TPointSeries* S = nullptr;
  auto C = ToolGoldenChart(false, false, &S);
  TColorLineTool* L = RedBottomLine(*C, 15);
  TChartAxis* B = C->BottomAxis();
  EXPECT_EQ(L->Value(), 15);
  EXPECT_GT(RedInColumn(*C, B->IEndPos), 20);
  EXPECT_TRUE(L->Clicked(B->IEndPos + 2, C->ChartRect.Top + 10));
  // Zoomed out the line is back at its value.
  B->SetMinMax(0, 20);
  C->Draw();
  const int32_t At15 = B->CalcPosValue(15);
  EXPECT_GT(RedInColumn(*C, At15), 20);
  EXPECT_EQ(RedInColumn(*C, B->IEndPos), 0);
  struct Case {
    const char* Name;
    bool AllowDrag, NoLimitDrag, ShowOutside;
    bool AtEnd, Grabbed;
  };
  const Case Cases[] = {
      {"limited", true, false, false, true, true},
      {"not limited", true, true, false, false, false},
      {"not draggable", false, false, false, false, false},
      {"shown outside", true, true, true, false, false},
  };
  B->SetMinMax(0, 10);
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    L->SetAllowDrag(K.AllowDrag);
    L->SetNoLimitDrag(K.NoLimitDrag);
    L->ShowOutsideAxis = K.ShowOutside;
    C->Draw();
    EXPECT_EQ(RedInColumn(*C, B->IEndPos) > 20, K.AtEnd);
    EXPECT_EQ(L->Clicked(B->IEndPos, C->ChartRect.Top + 10), K.Grabbed);
    EXPECT_EQ(L->Value(), 15);
  }
}

TEST(ColorLineLimits, PressToleranceAndTheStyles)
{
  auto C = ToolGoldenChart(false, false);
  auto* L = new TColorLineTool(C.get());
  L->SetAxis(C->LeftAxis());
  L->SetValue(40);
  C->Draw();
  const int32_t P = C->LeftAxis()->CalcPosValue(40);
  const int32_t X = C->ChartRect.Left + 20;
  EXPECT_TRUE(L->Clicked(X, P + 2));
  EXPECT_TRUE(L->Clicked(X, P - 2));
  EXPECT_FALSE(L->Clicked(X, P + 3));
  EXPECT_FALSE(L->Clicked(C->ChartRect.Left - 1, P));
  L->SetClickTolerance(5);
  EXPECT_TRUE(L->Clicked(X, P + 4));
  struct Case {
    TColorLineStyle Style;
    double Want;
  };
  const Case Cases[] = {{clMaximum, C->LeftAxis()->Maximum()},
                        {clMinimum, C->LeftAxis()->Minimum()},
                        {clCenter, (C->LeftAxis()->Maximum() + C->LeftAxis()->Minimum()) / 2},
                        {clCustom, 40}};
  for (const Case& K : Cases) {
    L->SetStyle(K.Style);
    EXPECT_DOUBLE_EQ(L->CalcValue(), K.Want);
  }
}

TEST(ColorLineMouse, DraggingAMaximumLineFixesItWhereItIsDropped)
{
  TToolFormChart F;
  auto* L = new TColorLineTool(F.Form.get());
  L->SetAxis(F.Chart->LeftAxis());
  L->SetStyle(clMaximum);
  F.Paint();
  QStringList Log;
  L->OnBeginDragLine = [&](TColorLineTool*) { Log << "begin"; };
  L->OnDragLine = [&](TColorLineTool*) { Log << "drag"; };
  L->OnEndDragLine = [&](TColorLineTool*) { Log << "end"; };
  const auto Line = [&] { return F.Chart->LeftAxis()->CalcPosValue(L->CalcValue()); };
  const QPoint Right(F.RectCentre().x(), Line() + 1);
  // A right press does not grab it (the chart pans).
  F.Drag(Right, Right + QPoint(0, 30), Qt::RightButton);
  EXPECT_EQ(L->Style(), clMaximum);
  EXPECT_TRUE(Log.isEmpty());
  F.Paint();
  const QPoint From(F.RectCentre().x(), Line() + 1), To(From.x() + 20, From.y() + 90);
  F.Drag(From, To);
  EXPECT_EQ(F.Zooms, 0);
  EXPECT_EQ(L->Style(), clCustom);
  EXPECT_DOUBLE_EQ(L->Value(), F.Chart->LeftAxis()->CalcPosPoint(To.y()));
  EXPECT_EQ(Log, QStringList({"begin", "drag", "drag", "end"}));
  F.Paint();
  F.Move(QPoint(To.x(), To.y() + 1), Qt::NoButton);
  EXPECT_EQ(F.Chart->Cursor(), crVSplit);
}

TEST(ColorLineDrawing, TheAnnotationSplitsTheLineAndBehindMeansUnderTheSeries)
{
  TPointSeries* S = nullptr;
  auto C = ToolGoldenChart(false, false, &S);
  TColorLineTool* L = RedBottomLine(*C, 5);
  const int32_t X = C->BottomAxis()->CalcPosValue(5), Y = S->CalcYPos(5);
  EXPECT_EQ(PixelOf(C->Image, X, Y), clRed);
  L->SetDrawBehind(true);
  C->Draw();
  EXPECT_NE(PixelOf(C->Image, X, Y), clRed);
  EXPECT_GT(RedInColumn(*C, X), 20);
  L->SetDrawBehind(false);
  L->SetAnnotationValue(true);
  C->Draw();
  TAnnotationTool* A = L->Annotation();
  A->Shape()->SetAlignment(taLeftJustify);
  C->Draw();
  EXPECT_EQ(A->Text(), C->BottomAxis()->LabelValue(5));
  const int32_t M = (C->ChartRect.Top + C->ChartRect.Bottom) / 2;
  const TRect B = A->GetBoundsParent(C.get());
  EXPECT_EQ(A->Top(), M - B.Height() / 2);
  EXPECT_EQ(A->Left(), X);
  EXPECT_NE(PixelOf(C->Image, X, M), clRed);
  A->Shape()->SetAlignment(taRightJustify);
  C->Draw();
  EXPECT_EQ(A->Left(), X - B.Width());
}

TEST(ColorLineValue, SettingTheValueFixesTheLineAndRepaintsWhenItMoves)
{
  // Setting Value makes the style custom; a line that followed the axis
  // moves to the value, so the chart paints again also when the stored
  // value stays the same. A custom line given its own value again does not.
  struct Case {
    const char* Name;
    TColorLineStyle Style;
    double Stored, Given;
    bool Asked;
  };
  const Case Cases[] = {
      {"maximum line, same value", clMaximum, 0, 0, true}, {"centre line, same value", clCenter, 0, 0, true},
      {"minimum line, same value", clMinimum, 0, 0, true}, {"custom line, same value", clCustom, 0, 0, false},
      {"custom line, new value", clCustom, 0, 3, true},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPaintAskedChart C;
    auto* L = new TColorLineTool(&C);
    L->SetAxis(C.LeftAxis());
    L->SetValue(K.Stored);
    L->SetStyle(K.Style);
    C.Draw();
    C.Asked = 0;
    L->SetValue(K.Given);
    EXPECT_EQ(L->Style(), clCustom);
    EXPECT_EQ(L->Value(), K.Given);
    EXPECT_EQ(C.Asked > 0, K.Asked);
  }
}

TEST(ColorLineDrawing, OnAVerticalAxisTheAnnotationSitsOnTheLineByItsAlignment)
{
  // Left and right boxes stand 4 pixels in from the chart's edges; a
  // centred one in the middle of the chart width; each is centred on the
  // line's pixel and the line stops at the box.
  auto C = ToolGoldenChart(false, false);
  auto* L = new TColorLineTool(C.get());
  L->SetAxis(C->LeftAxis());
  L->Pen()->SetColor(clRed);
  L->SetValue(40);
  L->SetAnnotationValue(true);
  C->Draw();
  TAnnotationTool* A = L->Annotation();
  const TRect R = C->ChartRect;
  const int32_t P = C->LeftAxis()->CalcPosValue(40);
  const TRect B = A->GetBoundsParent(C.get());
  const int32_t W = B.Width();
  struct Case {
    TAlignment Align;
    int32_t Left;
  };
  const Case Cases[] = {
      {taLeftJustify, R.Left + 4}, {taRightJustify, R.Right - W - 4}, {taCenter, R.Left + (R.Width() - W) / 2}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(int(K.Align));
    A->Shape()->SetAlignment(K.Align);
    C->Draw();
    EXPECT_EQ(A->Left(), K.Left);
    EXPECT_EQ(A->Top(), P - B.Height() / 2);
    EXPECT_EQ(PixelOf(C->Image, K.Left - 1, P), clRed);
    EXPECT_NE(PixelOf(C->Image, K.Left + W / 2, P), clRed);
  }
}

// A line read from a stream into one that already has an annotation ends
// with the stream's annotation only: the one it had neither stays in its
// place nor lingers beside it. With none stored it has none (the object
// it had may stay, dropped, for an editor page that shows it).
TEST(ColorLineStream, ReadingReplacesTheAnnotationItHad)
{
  struct TCase {
    const char* Name;
    bool Stored;
  };
  for (const TCase& K : {TCase{"stored annotation", true}, TCase{"none stored", false}}) {
    SCOPED_TRACE(K.Name);
    TColorLineTool From(nullptr);
    From.SetName(QStringLiteral("Line1"));
    if (K.Stored)
      From.Annotation()->Shape()->Font()->SetColor(clRed);
    TBytesStream Out;
    WriteComponentToStream(Out, &From);

    TColorLineTool To(nullptr);
    To.Annotation()->Shape()->Font()->SetColor(clBlue);
    TBytesStream In(Out.Bytes());
    ReadComponentFromStream(In, &To);

    if (K.Stored) {
      EXPECT_EQ(To.ComponentCount(), 1);
      ASSERT_NE(To.AnnotationIfAny(), nullptr);
      EXPECT_EQ(To.AnnotationIfAny()->Shape()->Font()->Color(), clRed);
    } else
      EXPECT_EQ(To.AnnotationIfAny(), nullptr);
  }
}

// Assign copies every setting and the annotation (or drops it when the
// source has none); the events and the public extras stay behind.
TEST(ColorLineAssign, CopiesTheSettingsAndAnnotationNotTheEvents)
{
  TImageTChart C;
  TColorLineTool From(nullptr);
  From.SetAxis(C.BottomAxis());
  From.SetAllowDrag(false);
  From.Annotation()->Shape()->Font()->SetColor(clRed);
  From.SetAnnotationValue(true);
  From.SetClickTolerance(9);
  From.SetDragRepaint(true);
  From.SetDraw3D(false);
  From.SetDrawBehind(true);
  From.SetNoLimitDrag(true);
  From.SetValue(7.5);
  From.SetStyle(clCenter);
  From.Pen()->SetColor(clGreen);
  From.ShowOutsideAxis = true;
  From.OnDragLine = [](TColorLineTool*) {};

  TColorLineTool To(nullptr);
  To.Assign(&From);
  EXPECT_EQ(To.Axis(), C.BottomAxis());
  EXPECT_FALSE(To.AllowDrag());
  ASSERT_NE(To.AnnotationIfAny(), nullptr);
  EXPECT_NE(To.AnnotationIfAny(), From.AnnotationIfAny());
  EXPECT_EQ(To.AnnotationIfAny()->Shape()->Font()->Color(), clRed);
  EXPECT_TRUE(To.AnnotationValue());
  EXPECT_EQ(To.ClickTolerance(), 9);
  EXPECT_TRUE(To.DragRepaint());
  EXPECT_FALSE(To.Draw3D());
  EXPECT_TRUE(To.DrawBehind());
  EXPECT_TRUE(To.NoLimitDrag());
  EXPECT_EQ(To.Style(), clCenter);
  EXPECT_EQ(To.Value(), 7.5);
  EXPECT_EQ(To.Pen()->Color(), clGreen);
  EXPECT_FALSE(To.ShowOutsideAxis);
  EXPECT_FALSE(To.OnDragLine);

  TColorLineTool Bare(nullptr);
  To.Assign(&Bare);
  EXPECT_EQ(To.AnnotationIfAny(), nullptr);
}
