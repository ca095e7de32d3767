// Vectors: end lists and their staging values, axis extents over both
// ends, head colours, and a whole chart against golden pictures.
#include "chart/series/surface/Vector3DSeries.h"
#include "chart/series/surface/tests/SurfaceTestSupport.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartValueList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// The ends of the lines drawn, in order, from a recording canvas' log.
std::vector<TPoint> LinePoints(const QStringList& Log)
{
  std::vector<TPoint> Points;
  for (const QString& L : Log)
    if (L.startsWith(QStringLiteral("MoveTo(")) || L.startsWith(QStringLiteral("LineTo("))) {
      const QStringList XY = L.section(u'(', 1).chopped(1).split(u',');
      Points.push_back(TPoint{XY[0].toInt(), XY[1].toInt()});
    }
  return Points;
}
} // namespace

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
    const std::vector<TPoint> Points = LinePoints(C.Redraw());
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

// A vector series written to a chart file and read back keeps the settings
// the user gave it, also those equal to a pen's own declared default where
// the series starts from another (both head pens start at clDefault), and
// its end points.
TEST(Vector3D, ChartFileKeepsTheSettings)
{
  using TVec = TVector3DSeries;
  const struct {
    const char* Name;
    std::function<void(TVec&)> Change, Check;
  } Cases[] = {
      {"the constructor's settings", [](TVec&) {},
       [](TVec& S) {
         EXPECT_EQ(S.ArrowWidth(), 4);
         EXPECT_EQ(S.ArrowHeight(), 4);
         EXPECT_FALSE(S.StartArrow()->Visible());
         EXPECT_TRUE(S.EndArrow()->Visible());
         EXPECT_EQ(S.StartArrow()->Color(), clDefault);
         EXPECT_EQ(S.EndArrow()->Color(), clDefault);
       }},
      {"black heads and no arrow sizes",
       [](TVec& S) {
         S.StartArrow()->SetColor(clBlack);
         S.EndArrow()->SetColor(clBlack);
         S.SetArrowWidth(0);
         S.SetArrowHeight(0);
       },
       [](TVec& S) {
         EXPECT_EQ(S.StartArrow()->Color(), clBlack);
         EXPECT_EQ(S.EndArrow()->Color(), clBlack);
         EXPECT_EQ(S.ArrowWidth(), 0);
         EXPECT_EQ(S.ArrowHeight(), 0);
       }},
      {"heads swapped",
       [](TVec& S) {
         S.StartArrow()->SetVisible(true);
         S.StartArrow()->SetColor(clRed);
         S.EndArrow()->SetVisible(false);
         S.SetArrowWidth(9);
       },
       [](TVec& S) {
         EXPECT_TRUE(S.StartArrow()->Visible());
         EXPECT_EQ(S.StartArrow()->Color(), clRed);
         EXPECT_FALSE(S.EndArrow()->Visible());
         EXPECT_EQ(S.ArrowWidth(), 9);
       }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart A;
    auto* S = new TVec(&A);
    S->SetName(QStringLiteral("Vectors"));
    A.AddSeries(S);
    S->AddVector(1, 2, 3, 4, 5, 6);
    S->AddVector(-1, 0, 1, 7, -8, 9);
    K.Change(*S);
    TImageTChart B;
    CopyChartThroughFile(A, B);
    ASSERT_EQ(B.SeriesCount(), 1);
    auto* R = dynamic_cast<TVec*>(B.GetSeries(0));
    ASSERT_TRUE(R);
    ASSERT_EQ(R->Count(), 2);
    const double Ends[2][3] = {{4, 5, 6}, {7, -8, 9}};
    for (int32_t I = 0; I < 2; ++I) {
      EXPECT_EQ(R->EndXValues()->Value[I], Ends[I][0]);
      EXPECT_EQ(R->EndYValues()->Value[I], Ends[I][1]);
      EXPECT_EQ(R->EndZValues()->Value[I], Ends[I][2]);
    }
    EXPECT_EQ(R->ZValues()->Value[1], 1);
    K.Check(*R);
  }
}

// Each setter the editor calls repaints the chart: the arrow sizes when
// they change, the end lists when another list's settings are copied in.
TEST(Vector3D, SettersRepaint)
{
  TImageChart C;
  auto* S = new TVector3DSeries(&C);
  C.AddSeries(S);
  S->AddVector(0, 0, 0, 1, 1, 1);
  int32_t Repaints = 0;
  C.OnInvalidate = [&Repaints] { ++Repaints; };
  TChartValueList Other(nullptr, QStringLiteral("Other"));
  Other.SetDateTime(true);
  const struct {
    const char* Name;
    std::function<void()> Set;
    bool Repaints;
  } Cases[] = {
      {"arrow width changed", [S] { S->SetArrowWidth(7); }, true},
      {"arrow width the same", [S] { S->SetArrowWidth(7); }, false},
      {"arrow height changed", [S] { S->SetArrowHeight(2); }, true},
      {"end X list", [S, &Other] { S->SetEndXValues(&Other); }, true},
      {"end Y list", [S, &Other] { S->SetEndYValues(&Other); }, true},
      {"end Z list", [S, &Other] { S->SetEndZValues(&Other); }, true},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    Repaints = 0;
    K.Set();
    EXPECT_EQ(Repaints > 0, K.Repaints);
  }
  EXPECT_TRUE(S->EndZValues()->DateTime());
}

// The axis extremes take whichever end of a vector lies further out, in
// every dimension.
TEST(Vector3D, ExtremesSpanBothEnds)
{
  const struct {
    const char* Name;
    double From[3], To[3];
  } Cases[] = {{"forwards", {0, 0, 0}, {10, 5, 3}}, {"backwards", {10, 5, 3}, {0, 0, 0}}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TVector3DSeries S(nullptr);
    S.AddVector(K.From[0], K.From[1], K.From[2], K.To[0], K.To[1], K.To[2]);
    EXPECT_EQ(S.MinXValue(), 0);
    EXPECT_EQ(S.MaxXValue(), 10);
    EXPECT_EQ(S.MinYValue(), 0);
    EXPECT_EQ(S.MaxYValue(), 5);
    EXPECT_EQ(S.MinZValue(), 0);
    EXPECT_EQ(S.MaxZValue(), 3);
  }
}

// AssignFormatting takes the arrow sizes and both head pens from another
// vector series; a series of another kind leaves them alone.
TEST(Vector3D, FormattingCopiesTheHeads)
{
  TVector3DSeries Source(nullptr);
  Source.SetArrowWidth(11);
  Source.SetArrowHeight(6);
  Source.StartArrow()->SetVisible(true);
  Source.StartArrow()->SetColor(clRed);
  Source.EndArrow()->SetWidth(3);

  TVector3DSeries Looks(nullptr);
  Looks.AssignFormatting(&Source);
  EXPECT_EQ(Looks.ArrowWidth(), 11);
  EXPECT_EQ(Looks.ArrowHeight(), 6);
  EXPECT_TRUE(Looks.StartArrow()->Visible());
  EXPECT_EQ(Looks.StartArrow()->Color(), clRed);
  EXPECT_EQ(Looks.EndArrow()->Width(), 3);

  TQuietSeries Other(nullptr);
  TVector3DSeries Kept(nullptr);
  Kept.AssignFormatting(&Other);
  EXPECT_EQ(Kept.ArrowWidth(), 4);
  EXPECT_FALSE(Kept.StartArrow()->Visible());
}

// With a transparency the vectors are drawn inside one blending, begun
// with an empty rectangle and the series' transparency before the first
// line and ended after the last; without one there is no blending.
TEST(Vector3D, TransparencyBlendsAllVectors)
{
  struct TBlendLog : TSurfaceCanvas {
    std::unique_ptr<TZuzBlend> BeginBlending(const TRect& R, TZuzTransparency T) override
    {
      Log << QStringLiteral("Begin %1,%2,%3,%4 %5").arg(R.Left).arg(R.Top).arg(R.Right).arg(R.Bottom).arg(T);
      return TSurfaceCanvas::BeginBlending(R, T);
    }
    void EndBlending(std::unique_ptr<TZuzBlend> Blend) override
    {
      Log << QStringLiteral("End");
      TSurfaceCanvas::EndBlending(std::move(Blend));
    }
  };
  for (const int32_t Transparency : {0, 40}) {
    SCOPED_TRACE(Transparency);
    TSurfaceChart C;
    UseCanvas<TBlendLog>(C);
    auto* S = new TVector3DSeries(&C);
    C.AddSeries(S);
    S->AddVector(1, 1, 1, 2, 2, 2);
    S->AddVector(3, 3, 3, 4, 4, 4);
    S->SetTransparency(Transparency);
    // Runs of lines shown as one "Line".
    QStringList Kept;
    for (const QString& L : C.Redraw()) {
      if (!L.startsWith(QLatin1String("Begin")) && L != QLatin1String("End") && !L.startsWith(QLatin1String("LineTo(")))
        continue;
      const QString Entry = L.startsWith(QLatin1String("LineTo(")) ? QStringLiteral("Line") : L;
      if (Kept.isEmpty() || Kept.last() != Entry)
        Kept << Entry;
    }
    const QStringList Expected = Transparency > 0 ? QStringList{QStringLiteral("Begin 0,0,0,0 40"), "Line", "End"}
                                                  : QStringList{QStringLiteral("Line")};
    EXPECT_EQ(Kept, Expected);
  }
}

// Sample vectors: t counts up by one and the angle by 8π/N; the first
// three of twelve, values worked out apart from the program.
TEST(Vector3D, SampleValues)
{
  TVector3DSeries S(nullptr);
  EXPECT_EQ(S.AddSampleValues(12), 12);
  ASSERT_EQ(S.Count(), 12);
  const double Expected[3][6] = {
      {0, 0, 1, 0, 0, 1},
      {1.866025404, 1, -0.5, 2.732050808, -2.117691454, -1.0},
      {1.133974596, 2, -0.5, 0.267949192, 5.117691454, -1.5},
  };
  for (int32_t I = 0; I < 3; ++I) {
    SCOPED_TRACE(I);
    const auto J = static_cast<size_t>(I);
    const double Got[6] = {S.XValue(I),
                           S.YValue(I),
                           S.ZValues()->Value[J],
                           S.EndXValues()->Value[J],
                           S.EndYValues()->Value[J],
                           S.EndZValues()->Value[J]};
    for (int K = 0; K < 6; ++K)
      EXPECT_NEAR(Got[K], Expected[I][K], 1e-8) << K;
  }
}

// A slanted vector's head: the first wing from the floating-point place
// W·cos θ behind and H·sin θ beside the tip, the second rounded to whole
// pixels, θ the screen direction from start to end. A plain point in a new
// series ends at 0; a vetoed vector answers -1 and adds nothing.
TEST(Vector3D, SlantedHeadsAndPlainPoints)
{
  const struct {
    double X0, Y0, X1, Y1;
    int32_t W, H;
  } Cases[] = {{2, 2, 8, 6, 6, 3}, {8, 1, 3, 7, 5, 2}, {1, 7, 9, 2, 7, 4}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.X0 * 1000 + K.Y0 * 100 + K.X1 * 10 + K.Y1);
    TSurfaceChart C;
    C.SetView3D(false);
    auto* S = new TVector3DSeries(&C);
    C.AddSeries(S);
    S->AddVector(K.X0, K.Y0, 0, K.X1, K.Y1, 0);
    S->SetArrowWidth(K.W);
    S->SetArrowHeight(K.H);
    const std::vector<TPoint> Points = LinePoints(C.Redraw());
    ASSERT_EQ(Points.size(), 5u);
    const TPoint P0{C.BottomAxis()->CalcXPosValue(K.X0), C.LeftAxis()->CalcYPosValue(K.Y0)};
    const TPoint P1{C.BottomAxis()->CalcXPosValue(K.X1), C.LeftAxis()->CalcYPosValue(K.Y1)};
    const double Theta = std::atan2(double(P0.Y - P1.Y), double(P1.X - P0.X));
    const double Sn = std::sin(Theta), Cs = std::cos(Theta);
    const double FirstX = P1.X - K.W * Cs - K.H * Sn, FirstY = P1.Y + K.W * Sn - K.H * Cs;
    EXPECT_NEAR(Points[2].X, FirstX, 0.5);
    EXPECT_NEAR(Points[2].Y, FirstY, 0.5);
    EXPECT_EQ(Points[3], P1);
    EXPECT_EQ(Points[4].X, P1.X + std::lround(-K.W * Cs + K.H * Sn));
    EXPECT_EQ(Points[4].Y, P1.Y + std::lround(K.W * Sn + K.H * Cs));
  }

  TVector3DSeries Fresh(nullptr);
  EXPECT_EQ(Fresh.AddXYZ(1, 2, 3), 0);
  EXPECT_EQ(Fresh.EndXValues()->Value[0], 0);
  EXPECT_EQ(Fresh.EndYValues()->Value[0], 0);
  EXPECT_EQ(Fresh.EndZValues()->Value[0], 0);
  Fresh.OnBeforeAdd = [](TChartSeries*) { return false; };
  EXPECT_EQ(Fresh.AddVector(1, 1, 1, 2, 2, 2), -1);
  EXPECT_EQ(Fresh.Count(), 1);
  EXPECT_EQ(Fresh.EndXValues()->Count(), 1);
}

// In 3D both ends stand at their own depth (the depth axis' places of Z
// and EndZ), and each head lies at its tip's depth, its direction taken
// from the line's two ends as the canvas projects them.
TEST(Vector3D, EndsAndHeadsAtTheirDepthsIn3D)
{
  TSurfaceChart C;
  UseCanvas<TLine3DCanvas>(C);
  auto* S = new TVector3DSeries(&C);
  C.AddSeries(S);
  S->AddVector(1, 9, 1, 9, 2, 9);
  S->AddVector(0, 0, 0, 10, 10, 10); // spans the axes
  S->SetArrowWidth(6);
  S->SetArrowHeight(3);
  S->StartArrow()->SetVisible(true);
  const QStringList Log = C.Redraw();
  struct TP3 {
    int32_t X, Y, Z;
  };
  std::vector<TP3> Points;
  for (const QString& L : Log)
    if (L.startsWith(QStringLiteral("MoveTo3D(")) || L.startsWith(QStringLiteral("LineTo3D("))) {
      const QStringList XYZ = L.section(u'(', 1).chopped(1).split(u',');
      Points.push_back(TP3{XYZ[0].toInt(), XYZ[1].toInt(), XYZ[2].toInt()});
    }
  // The first vector: its line, then the start head and the end head.
  ASSERT_GE(Points.size(), 8u);
  const TPoint Start{C.BottomAxis()->CalcXPosValue(1), C.LeftAxis()->CalcYPosValue(9)};
  const TPoint End{C.BottomAxis()->CalcXPosValue(9), C.LeftAxis()->CalcYPosValue(2)};
  const int32_t Zs = C.DepthAxis()->CalcPosValue(1), Ze = C.DepthAxis()->CalcPosValue(9);
  ASSERT_NE(Zs, Ze);
  const TPoint P0 = C.Canvas->Calculate3DPosition(Start.X, Start.Y, Zs);
  const TPoint P1 = C.Canvas->Calculate3DPosition(End.X, End.Y, Ze);
  const double Theta = std::atan2(double(P0.Y - P1.Y), double(P1.X - P0.X));
  const double Sn = std::sin(Theta), Cs = std::cos(Theta);
  const auto Second = [&](const TPoint& Tip) {
    return TPoint{Tip.X + static_cast<int32_t>(std::lround(-6 * Cs + 3 * Sn)),
                  Tip.Y + static_cast<int32_t>(std::lround(6 * Sn + 3 * Cs))};
  };
  const struct {
    size_t At;
    TPoint P;
    int32_t Z;
  } Expected[] = {{0, Start, Zs},         {1, End, Ze}, {3, Start, Zs},
                  {4, Second(Start), Zs}, {6, End, Ze}, {7, Second(End), Ze}};
  for (const auto& K : Expected) {
    EXPECT_EQ(Points[K.At].X, K.P.X) << K.At;
    EXPECT_EQ(Points[K.At].Y, K.P.Y) << K.At;
    EXPECT_EQ(Points[K.At].Z, K.Z) << K.At;
  }
  EXPECT_EQ(Points[2].Z, Zs);
  EXPECT_EQ(Points[5].Z, Ze);
}
