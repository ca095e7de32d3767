// The chart image tool: the rectangle its picture takes (a series' value
// range, the axes without a series, the chart rectangle without any
// series), the picture following a zoom and clipped to the axes, and an
// empty picture that draws nothing.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ChartAxis.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/ChartImageTool.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <gtest/gtest.h>

namespace {

// A 40 x 20 picture: red on the left half, blue on the right.
void FillImageToolPicture(TZuzPicture* P)
{
  TBitmap B(40, 20);
  B.Canvas()->Brush()->SetColor(clRed);
  B.Canvas()->FillRect(TRect{0, 0, 20, 20});
  B.Canvas()->Brush()->SetColor(clBlue);
  B.Canvas()->FillRect(TRect{20, 0, 40, 20});
  P->SetGraphic(&B);
}

TColor ImageToolPixel(const TImageTChart& C, int32_t X, int32_t Y)
{
  const QRgb P = C.Image.pixel(X, Y);
  return static_cast<TColor>(qRed(P) | (qGreen(P) << 8) | (qBlue(P) << 16));
}

} // namespace

TEST(ChartImageTool, ThePictureTakesItsSeriesValueRange)
{
  auto C = ToolGoldenEmptyChart(false, false);
  auto* Back = new TPointSeries(C.get());
  C->AddSeries(Back);
  Back->AddXY(0, -5);
  Back->AddXY(30, 10);
  auto* S = new TPointSeries(C.get());
  C->AddSeries(S);
  S->AddXY(10, 0);
  S->AddXY(20, 5);
  auto* T = new TChartImageTool(C.get());
  T->SetParentChart(C.get());
  T->SetSeries(S);
  C->Draw();
  const TRect Want{S->CalcXPosValue(10), S->CalcYPosValue(5), S->CalcXPosValue(20), S->CalcYPosValue(0)};
  EXPECT_EQ(T->ImageRect(), Want);

  T->SetSeries(nullptr);
  C->BottomAxis()->SetMinMax(5, 25);
  C->LeftAxis()->SetMinMax(-2, 8);
  C->Draw();
  const TRect Axes{C->BottomAxis()->CalcXPosValue(5), C->LeftAxis()->CalcYPosValue(8),
                   C->BottomAxis()->CalcXPosValue(25), C->LeftAxis()->CalcYPosValue(-2)};
  EXPECT_EQ(T->ImageRect(), Axes);

  Back->SetActive(false);
  S->SetActive(false);
  C->Draw();
  EXPECT_EQ(T->ImageRect(), C->ChartRect);
}

TEST(ChartImageTool, ThePictureFollowsAZoomAndIsClippedToTheAxes)
{
  TPointSeries* S = nullptr;
  auto C = ToolGoldenChart(false, false, &S);
  auto* T = new TChartImageTool(C.get());
  T->SetParentChart(C.get());
  T->SetSeries(S);
  FillImageToolPicture(T->Picture());
  C->Draw();
  const int32_t Y = (C->ChartRect.Top + C->ChartRect.Bottom) / 2;
  EXPECT_EQ(ImageToolPixel(*C, S->CalcXPosValue(2), Y), clRed);
  EXPECT_EQ(ImageToolPixel(*C, S->CalcXPosValue(8), Y), clBlue);

  // Zoomed into the right half: the blue half fills the axes, the red
  // half lies left of them and is cut off.
  C->BottomAxis()->SetMinMax(5, 10);
  C->Draw();
  EXPECT_LT(T->ImageRect().Left, C->ChartRect.Left);
  EXPECT_EQ(ImageToolPixel(*C, C->ChartRect.Left + 20, Y), clBlue);
  EXPECT_NE(ImageToolPixel(*C, C->ChartRect.Left - 5, Y), clRed);
}

TEST(ChartImageTool, AnEmptyPictureDrawsNothingNotEvenItsFrame)
{
  auto Plain = ToolGoldenChart(false, false);
  Plain->Draw();
  TPointSeries* S = nullptr;
  auto C = ToolGoldenChart(false, false, &S);
  auto* T = new TChartImageTool(C.get());
  T->SetParentChart(C.get());
  T->SetSeries(S);
  T->Pen()->SetVisible(true);
  T->Pen()->SetColor(clRed);
  C->Draw();
  EXPECT_EQ(C->Image, Plain->Image);
}

TEST(ChartImageTool, AssignCopiesThePictureAndSeries)
{
  TPointSeries* S = nullptr;
  auto C = ToolGoldenChart(false, false, &S);
  TChartImageTool A(nullptr), B(nullptr);
  FillImageToolPicture(A.Picture());
  A.SetSeries(S);
  B.Assign(&A);
  EXPECT_TRUE(B.Picture()->Valid());
  EXPECT_EQ(B.Picture()->Width(), 40);
  EXPECT_EQ(B.Series(), S);
}

// The picture is drawn only before the series, clipped to the chart
// rectangle while the chart clips its points, and framed with a clear
// brush that is given back afterwards.
TEST(ChartImageTool, ThePictureIsClippedAndFramedBeforeTheSeries)
{
  class TFrameCanvas : public TRecordingCanvas {
  public:
    using TRecordingCanvas::Rectangle;
    void Rectangle(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) override
    {
      FrameStyle = Brush()->Style();
      TRecordingCanvas::Rectangle(X0, Y0, X1, Y1);
    }
    TBrushStyle FrameStyle = bsSolid;
  };
  struct Case {
    const char* Name;
    bool Clip, Framed;
    QStringList Calls;
  };
  const Case Cases[] = {
      {"clipped and framed",
       true,
       true,
       {QStringLiteral("ClipCube()"), QStringLiteral("StretchDraw()"), QStringLiteral("Rectangle(30,10,300,230)"),
        QStringLiteral("UnClipRectangle()")}},
      {"not clipped, no frame", false, false, {QStringLiteral("StretchDraw()")}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    auto Owned = std::make_unique<TFrameCanvas>();
    TFrameCanvas* Canvas = Owned.get();
    C.SetInternalCanvas(std::move(Owned));
    C.SetView3D(false);
    C.SetClipPoints(K.Clip);
    C.ChartRect = TRect{30, 10, 300, 230};
    auto* T = new TChartImageTool(&C);
    T->SetParentChart(&C);
    FillImageToolPicture(T->Picture());
    T->Pen()->SetVisible(K.Framed);
    Canvas->Brush()->SetStyle(bsCross);
    for (TChartToolEvent E : {cteBeforeDraw, cteAfterDraw, cteBeforeDrawAxes, cteBeforeDrawSeries})
      T->ChartEvent(E);
    QStringList Got;
    for (const QString& L : Canvas->Log)
      if (L.startsWith(QStringLiteral("ClipCube")) || L.startsWith(QStringLiteral("StretchDraw")) ||
          L.startsWith(QStringLiteral("Rectangle")) || L.startsWith(QStringLiteral("UnClip")))
        Got << L;
    EXPECT_EQ(Got, K.Calls);
    if (K.Framed) {
      EXPECT_EQ(Canvas->FrameStyle, bsClear);
    }
    EXPECT_EQ(Canvas->Brush()->Style(), bsCross);
  }
}

// Without a series of its own the picture takes the axes that carry the
// chart's series: the top and right ones when no series uses the bottom
// and left ones.
TEST(ChartImageTool, WithoutASeriesThePictureTakesTheAxesInUse)
{
  auto C = ToolGoldenEmptyChart(false, false);
  auto* S = new TPointSeries(C.get());
  C->AddSeries(S);
  S->SetHorizAxis(aTopAxis);
  S->SetVertAxis(aRightAxis);
  S->AddXY(100, 1000);
  S->AddXY(200, 3000);
  C->BottomAxis()->SetMinMax(0, 10);
  C->LeftAxis()->SetMinMax(0, 10);
  C->TopAxis()->SetMinMax(120, 180);
  C->RightAxis()->SetMinMax(1500, 2500);
  // The top and right axes take part of the chart only, so their area
  // differs from the bottom and left axes'.
  C->TopAxis()->SetStartPosition(50);
  C->RightAxis()->SetEndPosition(50);
  auto* T = new TChartImageTool(C.get());
  T->SetParentChart(C.get());
  C->Draw();
  const TRect Want{C->TopAxis()->CalcXPosValue(120), C->RightAxis()->CalcYPosValue(2500),
                   C->TopAxis()->CalcXPosValue(180), C->RightAxis()->CalcYPosValue(1500)};
  EXPECT_EQ(T->ImageRect(), Want);
  EXPECT_GT(Want.Left, C->ChartRect.Left + 10);
  EXPECT_LT(Want.Bottom, C->ChartRect.Bottom - 10);
}

// In a 3D view the picture lies on the back plane at the chart's depth
// (stretched there when the projection is not orthogonal) and its frame is
// drawn at that depth.
TEST(ChartImageTool, InThreeDThePictureAndFrameLieAtTheChartsDepth)
{
  class TDepthCanvas : public TRecordingCanvas {
  public:
    using TRecordingCanvas::StretchDraw;
    void StretchDraw(const TRect& R, const TGraphic* G, double Pos, TCanvas3DPlane Plane) override
    {
      Rec("StretchDrawAt", {Pos, double(Plane)});
      TRecordingCanvas::StretchDraw(R, G, Pos, Plane);
    }
  };
  for (const bool Orthogonal : {false, true}) {
    SCOPED_TRACE(Orthogonal);
    TImageTChart C;
    auto Owned = std::make_unique<TDepthCanvas>();
    TDepthCanvas* Canvas = Owned.get();
    C.SetInternalCanvas(std::move(Owned));
    C.SetView3D(true);
    C.View3DOptions()->SetOrthogonal(Orthogonal);
    C.SetWidth3D(15);
    C.SetClipPoints(false);
    C.ChartRect = TRect{30, 10, 300, 230};
    auto* T = new TChartImageTool(&C);
    T->SetParentChart(&C);
    FillImageToolPicture(T->Picture());
    T->Pen()->SetVisible(true);
    T->ChartEvent(cteBeforeDrawSeries);
    QStringList Got;
    for (const QString& L : Canvas->Log)
      if (L.startsWith(QStringLiteral("StretchDrawAt")) || L.startsWith(QStringLiteral("Rectangle")))
        Got << L;
    // The plane behind the series is the third (depth) plane, number 2.
    const QStringList Want = Orthogonal ? QStringList{QStringLiteral("RectangleWithZ(30,10,300,230,15)")}
                                        : QStringList{QStringLiteral("StretchDrawAt(15,2)"),
                                                      QStringLiteral("RectangleWithZ(30,10,300,230,15)")};
    EXPECT_EQ(Got, Want);
  }
}
