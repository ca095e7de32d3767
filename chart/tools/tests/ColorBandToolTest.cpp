// The colour band: its pixels for either order of its values, clipped to
// the axis or gone outside it, the pass it paints in, and on the real
// chart the whole-band drag with and without limits, the edge drag that
// moves one value only, and the click that fires only without a drag;
// what Assign copies, edges included; the picture through a chart file.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ChartAxis.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/tests/GoldenImage.h"

#include <gtest/gtest.h>

TEST(ColorBandBounds, EitherOrderClippedToTheAxisOrEmpty)
{
  auto C = ToolGoldenChart(false, false);
  auto* B = new TColorBandTool(C.get());
  B->SetAxis(C->BottomAxis());
  C->Draw();
  const TChartAxis* A = C->BottomAxis();
  const TRect& R = C->ChartRect;
  struct Case {
    const char* Name;
    double Start, End;
    int32_t Left, Right;
  };
  const Case Cases[] = {
      {"in order", 2, 4, A->CalcPosValue(2), A->CalcPosValue(4) + 1},
      {"reversed", 4, 2, A->CalcPosValue(2), A->CalcPosValue(4) + 1},
      {"partly beyond the end", 8, 30, A->CalcPosValue(8), A->IEndPos + 1},
      {"partly before the start", -5, 1, A->IStartPos, A->CalcPosValue(1) + 1},
      {"beyond the axis", 12, 20, 0, 0},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    B->SetStartValue(K.Start);
    B->SetEndValue(K.End);
    const TRect Got = B->BoundsRect();
    EXPECT_EQ(Got.Left, K.Left);
    EXPECT_EQ(Got.Right, K.Right);
    if (K.Left != 0) {
      EXPECT_EQ(Got.Top, R.Top);
      EXPECT_EQ(Got.Bottom, R.Bottom);
    }
  }
  // A vertical band on the left axis: the larger value on top.
  B->SetAxis(C->LeftAxis());
  B->SetStartValue(20);
  B->SetEndValue(60);
  C->Draw();
  const TRect V = B->BoundsRect();
  EXPECT_EQ(V.Top, C->LeftAxis()->CalcPosValue(60));
  EXPECT_EQ(V.Bottom, C->LeftAxis()->CalcPosValue(20) + 1);
  EXPECT_EQ(V.Left, R.Left + 1);
  // The edges follow the values and stay out of the tool list.
  EXPECT_EQ(B->StartLine()->Value(), 20);
  EXPECT_EQ(B->EndLine()->Value(), 60);
  EXPECT_EQ(B->StartLine()->Axis(), C->LeftAxis());
  EXPECT_EQ(C->Tools().Count(), 1);
}

TEST(ColorBandBounds, ThePassItPaintsInAndItsDepth)
{
  auto C = ToolGoldenChart(false, true);
  auto* B = new TColorBandTool(C.get());
  B->SetAxis(C->BottomAxis());
  C->Draw();
  EXPECT_EQ(B->ZPosition(), C->Width3D());
  B->SetDrawBehind(false);
  EXPECT_EQ(B->ZPosition(), 0);
  struct Case {
    bool Behind, BehindAxes;
    TChartToolEvent Paints;
  };
  const Case Cases[] = {{true, false, cteBeforeDrawSeries},
                        {false, false, cteAfterDraw},
                        {false, true, cteBeforeDrawAxes},
                        {true, true, cteBeforeDrawAxes}};
  for (const Case& K : Cases) {
    B->SetDrawBehind(K.Behind);
    B->SetDrawBehindAxes(K.BehindAxes);
    for (TChartToolEvent E : {cteBeforeDrawAxes, cteBeforeDrawSeries, cteAfterDraw}) {
      // Painting sets the edges' values: a paint is seen through them.
      B->StartLine()->SetValue(-99);
      B->ChartEvent(E);
      const bool Painted = B->StartLine()->Value() == B->StartValue();
      EXPECT_EQ(Painted, E == K.Paints) << int(E) << " " << K.Behind << K.BehindAxes;
    }
  }
}

namespace {

class BandOnChart : public ::testing::Test {
protected:
  void SetUp() override
  {
    Band = new TColorBandTool(F.Form.get());
    Band->SetAxis(F.Chart->BottomAxis());
    Band->SetStartValue(3);
    Band->SetEndValue(5);
    Band->OnDragging = [this](TObject*) { Log << "dragging"; };
    Band->OnResizing = [this](TObject*) { Log << "resizing"; };
    Band->OnResized = [this](TObject*) { Log << "resized"; };
    Band->OnClick = [this](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { Log << "click"; };
    F.Paint();
  }
  int32_t Pixel(double X) const { return F.Chart->BottomAxis()->CalcPosValue(X); }
  TToolFormChart F;
  TColorBandTool* Band = nullptr;
  QStringList Log;
};

} // namespace

TEST_F(BandOnChart, DraggingTheWholeBandKeepsItsWidth)
{
  const int Y = F.RectCentre().y();
  F.Drag(QPoint(Pixel(4), Y), QPoint(Pixel(11), Y));
  EXPECT_EQ(F.Zooms, 0);
  EXPECT_NEAR(Band->StartValue(), 10, 0.05);
  EXPECT_NEAR(Band->EndValue() - Band->StartValue(), 2, 1e-9);
  EXPECT_EQ(Log, QStringList({"dragging", "dragging"}));
  // Limited, it stops at the axis end keeping its width.
  Band->SetStartValue(3);
  Band->SetEndValue(5);
  Band->SetNoLimitDrag(false);
  F.Paint();
  F.Drag(QPoint(Pixel(4), Y), QPoint(F.Chart->BottomAxis()->IEndPos + 40, Y));
  EXPECT_NEAR(Band->EndValue(), F.Chart->BottomAxis()->CalcPosPoint(F.Chart->BottomAxis()->IEndPos), 1e-9);
  EXPECT_NEAR(Band->EndValue() - Band->StartValue(), 2, 1e-9);
}

TEST_F(BandOnChart, AnEdgeDragMovesThatValueOnly)
{
  const int Y = F.RectCentre().y();
  F.Drag(QPoint(Pixel(5) + 1, Y), QPoint(Pixel(7), Y));
  EXPECT_EQ(F.Zooms, 0);
  EXPECT_EQ(Band->StartValue(), 3);
  EXPECT_DOUBLE_EQ(Band->EndValue(), F.Chart->BottomAxis()->CalcPosPoint(Pixel(7)));
  EXPECT_EQ(Log, QStringList({"resizing", "resizing", "resized"}));
  // A band whose start may not be resized moves whole from that edge.
  Log.clear();
  Band->SetResizeStart(false);
  F.Paint();
  F.Drag(QPoint(Pixel(3) + 1, Y), QPoint(Pixel(4) + 1, Y));
  EXPECT_FALSE(Log.contains("resizing"));
  EXPECT_TRUE(Log.contains("dragging"));
}

TEST_F(BandOnChart, AClickWithoutDragFiresOnClick)
{
  const QPoint Inside(Pixel(4), F.RectCentre().y());
  F.Press(Inside);
  F.Release(Inside);
  EXPECT_EQ(Log, QStringList({"click"}));
  F.Move(Inside, Qt::NoButton);
  EXPECT_EQ(F.Chart->Cursor(), crHandPoint);
  Log.clear();
  F.Drag(Inside, Inside + QPoint(10, 0));
  EXPECT_FALSE(Log.contains("click"));
}

// Assign copies the band's settings, its picture and both edges; the
// edges stay the band's own (their drags still move this band) and the
// events stay behind.
TEST(ColorBandAssign, CopiesTheSettingsPictureAndEdgesNotTheEvents)
{
  TImageTChart C;
  TColorBandTool From(nullptr);
  From.SetAxis(C.LeftAxis());
  From.SetAllowDrag(false);
  From.SetColor(clBlack);
  From.SetCursor(crCross);
  From.SetDrawBehind(false);
  From.SetDrawBehindAxes(true);
  From.SetStartValue(12);
  From.SetEndValue(-4);
  From.SetNoLimitDrag(false);
  From.SetTransparency(35);
  From.SetResizeStart(false);
  From.EndLinePen()->SetColor(clRed);
  TBitmap B(8, 4);
  From.Picture()->SetGraphic(&B);
  From.OnClick = [](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {};

  TColorBandTool To(nullptr);
  int Resizing = 0;
  To.OnResizing = [&](TObject*) { ++Resizing; };
  To.Assign(&From);
  EXPECT_EQ(To.Axis(), C.LeftAxis());
  EXPECT_FALSE(To.AllowDrag());
  EXPECT_EQ(To.Color(), clBlack);
  EXPECT_EQ(To.Cursor(), crCross);
  EXPECT_FALSE(To.DrawBehind());
  EXPECT_TRUE(To.DrawBehindAxes());
  EXPECT_EQ(To.StartValue(), 12);
  EXPECT_EQ(To.EndValue(), -4);
  EXPECT_FALSE(To.NoLimitDrag());
  EXPECT_EQ(To.Transparency(), 35);
  EXPECT_FALSE(To.ResizeStart());
  EXPECT_TRUE(To.ResizeEnd());
  EXPECT_EQ(To.EndLinePen()->Color(), clRed);
  ASSERT_NE(To.PictureIfAny(), nullptr);
  EXPECT_TRUE(To.PictureIfAny()->Valid());
  EXPECT_FALSE(To.OnClick);
  ASSERT_TRUE(To.EndLine()->OnDragLine);
  To.EndLine()->OnDragLine(To.EndLine());
  EXPECT_EQ(Resizing, 1);

  // A source without a picture drops the copy's.
  TColorBandTool Bare(nullptr);
  To.Assign(&Bare);
  EXPECT_EQ(To.PictureIfAny(), nullptr);
  EXPECT_TRUE(To.ResizeStart());
}

// A band filled with a picture comes back with it from a stream and from
// a chart file (binary and text) and paints it; a band without one comes
// back without one.
TEST(ColorBandStream, ThePictureComesBackFromAChartFile)
{
  const char* const Ways[] = {"stream", "binary file", "text file"};
  for (int Way = 0; Way < 3; ++Way) {
    SCOPED_TRACE(Ways[Way]);
    TImageTChart C;
    C.SetView3D(false);
    C.BottomAxis()->SetMinMax(0, 10);
    auto* Pictured = new TColorBandTool(&C);
    Pictured->SetAxis(C.BottomAxis());
    Pictured->SetStartValue(2);
    Pictured->SetEndValue(6);
    TBitmap Red(6, 4);
    Red.Canvas()->Brush()->SetColor(clRed);
    Red.Canvas()->FillRect(TRect{0, 0, 6, 4});
    Pictured->Picture()->SetGraphic(&Red);
    auto* Plain = new TColorBandTool(&C);
    Plain->SetAxis(C.LeftAxis());

    TImageTChart Back;
    Back.SetView3D(false);
    ToolsReadBackBy(Way, C, Back);
    ASSERT_EQ(Back.Tools().Count(), 2);
    auto* P2 = dynamic_cast<TColorBandTool*>(Back.Tools().Items()[0]);
    auto* Plain2 = dynamic_cast<TColorBandTool*>(Back.Tools().Items()[1]);
    ASSERT_TRUE(P2 && Plain2);
    ASSERT_NE(P2->PictureIfAny(), nullptr);
    EXPECT_EQ(P2->PictureIfAny()->Width(), 6);
    EXPECT_EQ(P2->PictureIfAny()->Height(), 4);
    EXPECT_EQ(Plain2->PictureIfAny(), nullptr);
    Back.Draw();
    const TChartAxis* A = Back.BottomAxis();
    ASSERT_EQ(A->Maximum(), 10);
    // Between the grid lines, which are drawn over a band behind the series.
    const int32_t Y = (Back.ChartRect.Top + Back.ChartRect.Bottom) / 2 + 3;
    EXPECT_EQ(PixelOf(Back.Image, A->CalcPosValue(3.5), Y), clRed);
  }
}
