// The scale series: each point tied to both axes by its lines, drawn under
// the pointer, on an inverted vertical axis as the scale window has it.
#include "chart/core/tests/CoreTestSupport.h"

#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/MyPointSeries.h"
#include "platform/tests/GoldenImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr TColor LineRed = 0x0000FF; // BGR: pure red
constexpr TColor PointGreen = 0x00C000;

QRgb Pixel(const QImage& Image, int32_t X, int32_t Y) { return Image.pixel(X, Y) & 0xFFFFFF; }

struct TScaleChart {
  TImageTChart Chart{300, 240};
  TMyPointSeries* Series = nullptr;

  explicit TScaleChart(bool LinesVisible)
  {
    Chart.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
    Chart.SetView3D(false);
    Chart.Legend()->SetVisible(false);
    Chart.LeftAxis()->SetMinMax(0, 250);
    Chart.LeftAxis()->SetInverted(true);
    Chart.BottomAxis()->SetMinMax(-1, 2);
    Series = new TMyPointSeries(&Chart);
    Chart.AddSeries(Series);
    Series->SetSeriesColor(PointGreen);
    Series->Pointer()->SetVisible(true);
    Series->Pointer()->SetStyle(psLeftTriangle);
    Series->LinesPen()->SetColor(LineRed);
    Series->LinesPen()->SetWidth(2);
    Series->LinesPen()->SetVisible(LinesVisible);
    Series->AddXY(0, 50);
    Series->AddXY(1, 200);
    Chart.Image.fill(Qt::black);
    Chart.Draw();
  }
};

} // namespace

TEST(MyPointSeries, EachPointIsTiedToBothAxesUnderItsPointer)
{
  for (const bool LinesVisible : {true, false}) {
    SCOPED_TRACE(LinesVisible ? "lines visible" : "lines hidden");
    TScaleChart S(LinesVisible);
    const QImage& Img = S.Chart.Image;
    const int32_t AxisX = S.Chart.LeftAxis()->PosAxis();
    const int32_t AxisY = S.Chart.BottomAxis()->PosAxis();
    // The inverted axis puts the smaller value higher up.
    ASSERT_LT(S.Series->CalcYPos(0), S.Series->CalcYPos(1));
    for (int32_t I = 0; I < 2; ++I) {
      SCOPED_TRACE(I);
      const int32_t X = S.Series->CalcXPos(I), Y = S.Series->CalcYPos(I);
      ASSERT_LT(AxisX + 20, X);
      ASSERT_LT(Y + 20, AxisY);
      // Across from the vertical axis, clear of the pointer.
      const int32_t AcrossX = (AxisX + X - 10) / 2;
      // Down to the horizontal axis, clear of the pointer.
      const int32_t DownY = (Y + 10 + AxisY) / 2;
      if (LinesVisible) {
        EXPECT_EQ(Pixel(Img, AcrossX, Y), 0xFF0000u);
        EXPECT_EQ(Pixel(Img, X, DownY), 0xFF0000u);
      } else {
        EXPECT_NE(Pixel(Img, AcrossX, Y), 0xFF0000u);
        EXPECT_NE(Pixel(Img, X, DownY), 0xFF0000u);
      }
      // The pointer lies over the lines' meeting point.
      EXPECT_EQ(Pixel(Img, X, Y), 0x00C000u);
    }
  }
}

TEST(MyPointSeries, AssignCopiesTheLinesPen)
{
  TScaleChart From(true);
  TMyPointSeries To(nullptr);
  To.Assign(From.Series);
  EXPECT_EQ(To.LinesPen()->Color(), LineRed);
  EXPECT_EQ(To.LinesPen()->Width(), 2);
}

TEST(MyPointSeries, NewSeriesDefaults)
{
  TMyPointSeries S(nullptr);
  EXPECT_EQ(S.Pointer()->Style(), psDiamond);
  EXPECT_FALSE(S.Pointer()->Draw3D());
  EXPECT_TRUE(S.Pointer()->Visible());
  EXPECT_EQ(S.LinesPen()->Color(), clRed);
  EXPECT_EQ(S.LinesPen()->Width(), 1);
  EXPECT_TRUE(S.LinesPen()->Visible());
  EXPECT_EQ(S.GetEditorClass(), QStringLiteral("TLinePointEditor"));
}

TEST(MyPointSeries, LinesPenComesOnlyFromItsOwnKind)
{
  TScaleChart From(true);
  TMyPointSeries To(nullptr);
  To.LinesPen()->SetStyle(psDash);
  To.AssignFormatting(From.Series);
  EXPECT_EQ(To.LinesPen()->Color(), LineRed);
  EXPECT_EQ(To.LinesPen()->Width(), 2);
  EXPECT_EQ(To.LinesPen()->Style(), psSolid);
  // A plain point series passes its formatting but leaves the lines pen.
  TPointSeries Plain(nullptr);
  To.LinesPen()->SetColor(clBlue);
  To.Assign(&Plain);
  EXPECT_EQ(To.LinesPen()->Color(), clBlue);
  EXPECT_EQ(To.LinesPen()->Width(), 2);
}

TEST(MyPointSeries, LinesLieAtTheFrontDepthIn3D)
{
  TImageChart C(300, 200);
  auto Canvas = std::make_unique<TLineDepthCanvas>();
  TLineDepthCanvas* Rec = Canvas.get();
  C.SetInternalCanvas(std::move(Canvas));
  C.SetView3D(true);
  auto* S = new TMyPointSeries(&C);
  C.AddSeries(S);
  S->Pointer()->SetDraw3D(true);
  S->Pointer()->SetDepth(5);
  S->AddXY(1, 2);
  S->AddXY(2, 3);
  // Only what the series draws: the walls and axes use 3D lines too.
  S->BeforeDrawValues = [Rec](TObject*) { Rec->Log.clear(); };
  QStringList Log;
  S->AfterDrawValues = [Rec, &Log](TObject*) { Log = Rec->Log; };
  C.Draw();
  QStringList Lines;
  for (const QString& L : Log)
    if (L.startsWith(QStringLiteral("MoveTo3D(")) || L.startsWith(QStringLiteral("LineTo3D(")))
      Lines << L;
  ASSERT_EQ(Lines.size(), 6);
  ASSERT_GT(S->EndZ, S->StartZ);
  for (const QString& L : Lines)
    EXPECT_TRUE(L.endsWith(QStringLiteral(",%1)").arg(S->StartZ))) << L.toStdString();
}

// Where the lines run and what covers them: to the series' own axes (a
// right or top axis draws them to that side), under pointers in the
// points' own colours, also for a null point (lines but no pointer), and
// nothing at all for an empty series.
TEST(MyPointSeries, LinesRunToTheSeriesAxesUnderEachPointer)
{
  constexpr TColor Blue = 0xFF0000, Yellow = 0x00FFFF; // blue, green, red bytes
  const struct {
    const char* Name;
    bool RightAxis, TopAxis, ColorEachPoint, PointerVisible, Empty;
  } Cases[] = {
      {"left and bottom axes", false, false, false, true, false},
      {"right axis", true, false, false, true, false},
      {"top axis", false, true, false, true, false},
      {"a colour per point", false, false, true, true, false},
      {"pointers hidden", false, false, false, false, false},
      {"empty", false, false, false, true, true},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart Chart(300, 240);
    Chart.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
    Chart.SetView3D(false);
    Chart.Legend()->SetVisible(false);
    auto* S = new TMyPointSeries(&Chart);
    Chart.AddSeries(S);
    S->SetSeriesColor(PointGreen);
    S->LinesPen()->SetColor(LineRed);
    S->Pointer()->SetVisible(K.PointerVisible);
    S->SetColorEachPoint(K.ColorEachPoint);
    if (K.RightAxis)
      S->SetVertAxis(aRightAxis);
    if (K.TopAxis)
      S->SetHorizAxis(aTopAxis);
    if (!K.Empty) {
      S->Add(50, QStringLiteral("a"), K.ColorEachPoint ? Blue : clDefault);
      S->Add(200, QStringLiteral("b"), K.ColorEachPoint ? Yellow : clDefault);
      S->AddNull(120);
    }
    for (TChartAxis* A : {Chart.LeftAxis(), Chart.RightAxis()})
      A->SetMinMax(0, 250);
    for (TChartAxis* A : {Chart.BottomAxis(), Chart.TopAxis()})
      A->SetMinMax(-1, 3);
    Chart.Image.fill(Qt::black);
    Chart.Draw();
    const QImage& Img = Chart.Image;
    if (K.Empty) {
      EXPECT_EQ(CountColor(Img, LineRed), 0);
      EXPECT_EQ(CountColor(Img, PointGreen), 0);
      continue;
    }
    const int32_t AxisX = S->GetVertAxis()->PosAxis(), AxisY = S->GetHorizAxis()->PosAxis();
    EXPECT_EQ(AxisX, (K.RightAxis ? Chart.RightAxis() : Chart.LeftAxis())->PosAxis());
    EXPECT_EQ(AxisY, (K.TopAxis ? Chart.TopAxis() : Chart.BottomAxis())->PosAxis());
    for (int32_t I = 0; I < 3; ++I) {
      SCOPED_TRACE(I);
      const int32_t X = S->CalcXPos(I), Y = S->CalcYPos(I);
      // Half way to each axis, clear of the pointer: the lines' own red.
      EXPECT_EQ(Pixel(Img, (AxisX + X) / 2, Y), 0xFF0000u);
      EXPECT_EQ(Pixel(Img, X, (Y + AxisY) / 2), 0xFF0000u);
      // Nothing beyond the point on the far side of either axis.
      const int32_t Away = AxisX < X ? 15 : -15, Up = AxisY > Y ? -15 : 15;
      EXPECT_NE(Pixel(Img, X + Away, Y), 0xFF0000u);
      EXPECT_NE(Pixel(Img, X, Y + Up), 0xFF0000u);
      // The null point (index 2) has its lines but no pointer.
      if (I == 2 || !K.PointerVisible) {
        EXPECT_EQ(CountColor(Img, PointGreen, TRect{X - 3, Y - 3, X + 4, Y + 4}), 0);
        continue;
      }
      const QRgb Want = !K.ColorEachPoint ? 0x00C000u : I == 0 ? 0x0000FFu : 0xFFFF00u;
      EXPECT_EQ(Pixel(Img, X, Y), Want);
    }
  }
}
