// Vectors: end lists and their staging values, axis extents over both
// ends, head colours, and a whole chart against golden pictures.
#include "chart/series/surface/Vector3DSeries.h"
#include "chart/series/surface/tests/SurfaceTestSupport.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartValueList.h"

#include <gtest/gtest.h>

TEST(Vector3D, EndsAndExtents)
{
  TVector3DSeries S(nullptr);
  EXPECT_EQ(S.ValuesList().Count(), 6);
  EXPECT_EQ(S.AddVector(0, 0, 0, 10, 5, 3), 0);
  EXPECT_EQ(S.MinXValue(), 0);
  EXPECT_EQ(S.MaxXValue(), 10);
  EXPECT_EQ(S.MaxYValue(), 5);
  EXPECT_EQ(S.MaxZValue(), 3);
  // A plain point takes the staging values of the last vector.
  S.AddXYZ(1, 1, 1);
  EXPECT_EQ(S.EndXValues()->Value[1], 10);
  EXPECT_EQ(S.EndZValues()->Value[1], 3);
  EXPECT_TRUE(S.EndArrow()->Visible());
  EXPECT_FALSE(S.StartArrow()->Visible());
  EXPECT_EQ(S.EndArrow()->Color(), clDefault);
  EXPECT_EQ(S.NumSampleValues(), 250);
  TVector3DSeries Other(nullptr);
  EXPECT_TRUE(S.IsValidSourceOf(&Other));
  EXPECT_FALSE(S.IsValidSourceOf(nullptr));
}

// Heads: both wings ArrowWidth pixels behind the tip along the line and
// ArrowHeight to either side; the start head takes the same direction as
// the end head; a vector of no length points right. A head pen of
// clDefault takes the point's colour, any other colour stays its own.
TEST(Vector3D, HeadsTrailTheirTips)
{
  struct TWing {
    int DX, DY;
    bool operator==(const TWing&) const = default;
  };
  const struct {
    const char* Name;
    double X0, Y0, X1, Y1;
    int32_t Width, Height;
    bool StartHead;
    std::vector<TWing> Wings; // per head: first wing, tip, second wing
  } Cases[] = {
      {"right", 2, 5, 8, 5, 4, 4, false, {{-4, -4}, {0, 0}, {-4, 4}}},
      {"up", 5, 2, 5, 8, 4, 4, false, {{-4, 4}, {0, 0}, {4, 4}}},
      {"no length", 5, 5, 5, 5, 4, 4, false, {{-4, -4}, {0, 0}, {-4, 4}}},
      {"long narrow", 2, 5, 8, 5, 8, 2, false, {{-8, -2}, {0, 0}, {-8, 2}}},
      {"both ends", 2, 5, 8, 5, 4, 4, true, {{-4, -4}, {0, 0}, {-4, 4}, {-4, -4}, {0, 0}, {-4, 4}}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TSurfaceChart C;
    C.SetView3D(false);
    auto* S = new TVector3DSeries(&C);
    C.AddSeries(S);
    S->AddVector(K.X0, K.Y0, 0, K.X1, K.Y1, 0);
    S->SetArrowWidth(K.Width);
    S->SetArrowHeight(K.Height);
    S->StartArrow()->SetVisible(K.StartHead);
    const QStringList Log = C.Redraw();
    std::vector<TPoint> Points;
    for (const QString& L : Log)
      if (L.startsWith(QStringLiteral("MoveTo(")) || L.startsWith(QStringLiteral("LineTo("))) {
        const QStringList XY = L.section(u'(', 1).chopped(1).split(u',');
        Points.push_back(TPoint{XY[0].toInt(), XY[1].toInt()});
      }
    // The line itself, then three points per head (start head first).
    ASSERT_EQ(Points.size(), 2 + K.Wings.size());
    const TPoint Start{C.BottomAxis()->CalcXPosValue(K.X0), C.LeftAxis()->CalcYPosValue(K.Y0)};
    const TPoint End{C.BottomAxis()->CalcXPosValue(K.X1), C.LeftAxis()->CalcYPosValue(K.Y1)};
    EXPECT_EQ(Points[0], Start);
    EXPECT_EQ(Points[1], End);
    std::vector<TWing> Got;
    for (size_t I = 2; I < Points.size(); ++I) {
      const TPoint& Tip = K.StartHead && I < 5 ? Start : End;
      Got.push_back(TWing{Points[I].X - Tip.X, Points[I].Y - Tip.Y});
    }
    EXPECT_TRUE(Got == K.Wings);
  }

  // The pen of every line drawn.
  struct TPenCanvas : TSurfaceCanvas {
    void LineTo(int32_t X, int32_t Y) override
    {
      TSurfaceCanvas::LineTo(X, Y);
      Colors.push_back(Pen()->Color());
    }
    std::vector<TColor> Colors;
  };
  TSurfaceChart C;
  auto Own = std::make_unique<TPenCanvas>();
  TPenCanvas* Pens = Own.get();
  C.Canvas = Own.get();
  C.SetInternalCanvas(std::move(Own));
  C.SetView3D(false);
  auto* S = new TVector3DSeries(&C);
  C.AddSeries(S);
  S->AddVector(2, 5, 0, 8, 6, 0);
  S->AddVector(2, 1, 0, 8, 1, 0);
  C.Redraw();
  const TColor A = S->GetValueColor(0), B = S->GetValueColor(1);
  ASSERT_NE(A, B);
  const struct {
    TColor Pen;
    std::vector<TColor> Lines; // per point: the line, then both wings
  } HeadPens[] = {{clDefault, {A, A, A, B, B, B}}, {clRed, {A, clRed, clRed, B, clRed, clRed}}};
  for (const auto& K : HeadPens) {
    S->EndArrow()->SetColor(K.Pen);
    Pens->Colors.clear();
    C.Redraw();
    EXPECT_EQ(Pens->Colors, K.Lines) << K.Pen;
  }
}

TEST(Vector3D, Goldens)
{
  const TGoldenChartCase Cases[] = {
      {"vectors_2d", false, 320, 240,
       [](TImageTChart& C) {
         C.Legend()->SetVisible(false);
         auto* S = new TVector3DSeries(&C);
         C.AddSeries(S);
         for (int I = 0; I < 8; ++I)
           S->AddVector(I, I % 3, 0, I + 1.5, I % 3 + (I % 2 ? 1.0 : -1.0), 0);
         S->StartArrow()->SetVisible(true);
         S->EndArrow()->SetWidth(2);
         S->SetArrowWidth(8);
       }},
      {"vectors_3d", true, 320, 240,
       [](TImageTChart& C) {
         C.Legend()->SetVisible(false);
         C.View3DOptions()->SetOrthogonal(false);
         C.View3DOptions()->SetRotation(330);
         C.View3DOptions()->SetElevation(340);
         C.View3DOptions()->SetPerspective(30);
         auto* S = new TVector3DSeries(&C);
         C.AddSeries(S);
         S->AddSampleValues(40);
       }},
  };
  for (const TGoldenChartCase& K : Cases)
    CheckChartGoldens(K);
}
