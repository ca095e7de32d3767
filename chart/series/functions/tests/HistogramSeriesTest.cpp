// Histogram bars over a recording canvas whose fixed axes make values
// pixels: the stepped outline, gaps at null points, clicks on the bars,
// and golden pictures of both kinds in 2D and 3D.
#include "chart/series/functions/HistogramSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/ZuzConst.h"
#include "chart/series/functions/tests/FunctionTestSupport.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

namespace {
THistogramSeries* ThreeBars(TPixelChart& C, bool MiddleNull = false)
{
  auto* S = Add<THistogramSeries>(C);
  S->AddXY(50, C.Y(150));
  if (MiddleNull)
    S->AddNullXY(70, C.Y(100));
  else
    S->AddXY(70, C.Y(100));
  S->AddXY(90, C.Y(120));
  return S;
}
} // namespace

TEST(HistogramSeries, OutlineFollowsTheSteppedProfile)
{
  TPixelChart C;
  ThreeBars(C);
  const QStringList Lines = C.Redraw();
  // Bars 20 pixels wide that share their edge columns; no inner verticals
  // below the lower of two neighbouring tops.
  EXPECT_TRUE(Lines.contains(QStringLiteral("39,199-39,150"))) << Lines.join(' ').toStdString();
  EXPECT_TRUE(Lines.contains(QStringLiteral("39,150-61,150"))) << Lines.join(' ').toStdString();
  EXPECT_TRUE(Lines.contains(QStringLiteral("60,150-60,100"))) << Lines.join(' ').toStdString();
  EXPECT_TRUE(Lines.contains(QStringLiteral("101,120-101,199"))) << Lines.join(' ').toStdString();
  EXPECT_FALSE(Lines.contains(QStringLiteral("60,199-60,150"))) << Lines.join(' ').toStdString();
}

TEST(HistogramSeries, NullPointLeavesAGapClosedTowardsTheBase)
{
  TPixelChart C;
  ThreeBars(C, true);
  const QStringList Lines = C.Redraw();
  // The first bar closes down to the base, the third starts from it.
  EXPECT_TRUE(Lines.contains(QStringLiteral("61,150-61,199"))) << Lines.join(' ').toStdString();
  EXPECT_TRUE(Lines.contains(QStringLiteral("80,199-80,120"))) << Lines.join(' ').toStdString();
}

TEST(HistogramSeries, ClicksFindTheBarUnderThePoint)
{
  const struct {
    const char* Name;
    int32_t X, Y, Expected;
  } Cases[] = {
      {"inside the first bar", 45, 170, 0},    {"on the shared edge: the first bar", 60, 190, 0},
      {"inside the second bar", 70, 110, 1},   {"above the second bar", 70, 90, -1},
      {"right of the last bar", 105, 190, -1},
  };
  TPixelChart C;
  auto* S = ThreeBars(C);
  C.Redraw();
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    EXPECT_EQ(S->Clicked(K.X, K.Y), K.Expected);
  }
}

TEST(HistogramSeries, BarsFillBetweenTheirTopAndTheBase)
{
  // The bars of x 50, 70 and 90 reach 39-61, 60-81 and 80-101. The fill
  // starts a row inside the top (the point's row); the edge at the base
  // (the top edge on an inverted axis, where the base is the axis start)
  // moves one row down first.
  const int32_t Edges[3][2] = {{39, 61}, {60, 81}, {80, 101}};
  for (const bool Inverted : {false, true}) {
    SCOPED_TRACE(Inverted ? "inverted" : "upright");
    TPixelChart C;
    auto* S = ThreeBars(C);
    C.LeftAxis()->SetInverted(Inverted);
    C.Redraw();
    QStringList Expected;
    for (int32_t I = 0; I < 3; ++I) {
      const int32_t Top = S->CalcYPos(I);
      const int32_t Base = Inverted ? C.LeftAxis()->IStartPos : C.LeftAxis()->IEndPos;
      Expected << QStringLiteral("Rectangle(%1,%2,%3,%4)")
                      .arg(Edges[I][0])
                      .arg(Inverted ? Top + 2 : Top + 1)
                      .arg(Edges[I][1])
                      .arg(Inverted ? Base : Base + 1);
    }
    QStringList Fills;
    for (const QString& L : C.Canvas->Log)
      if (L.startsWith(QStringLiteral("Rectangle(")) && !L.startsWith(QStringLiteral("Rectangle(0,0,")))
        Fills << L;
    EXPECT_EQ(Fills, Expected);
  }
}

TEST(HistogramSeries, OriginBarsGrowDownwardsForNegativeValues)
{
  TPixelChart C;
  auto* S = Add<THistogramSeries>(C);
  S->SetUseYOrigin(true);
  S->SetYOrigin(C.Y(100));
  S->AddXY(50, C.Y(150));
  S->AddXY(70, C.Y(60));
  const QStringList Lines = C.Redraw();
  EXPECT_TRUE(Lines.contains(QStringLiteral("39,100-39,150"))) << Lines.join(' ').toStdString();
  EXPECT_TRUE(Lines.contains(QStringLiteral("81,60-81,100"))) << Lines.join(' ').toStdString();
}

TEST(HistogramSeries, InvertedAxisDrawsTheSameBarsBackwards)
{
  TPixelChart C;
  auto* S = ThreeBars(C);
  C.BottomAxis()->SetInverted(true);
  C.Redraw();
  // Drawn from the last point, now on the left, rightwards: each bar
  // still spans half-way to its neighbours and answers there.
  const int32_t X0 = S->CalcXPos(0), X1 = S->CalcXPos(1), X2 = S->CalcXPos(2);
  ASSERT_GT(X0, X1);
  ASSERT_GT(X1, X2);
  EXPECT_EQ(S->Clicked(X0 + 5, 190), 0);
  EXPECT_EQ(S->Clicked(X1 - 8, 110), 1);
  EXPECT_EQ(S->Clicked(X1 + 8, 110), 1);
  EXPECT_EQ(S->Clicked(X2 - 5, 190), 2);
  EXPECT_EQ(S->Clicked(X1, 90), -1);
}

TEST(HistogramSeries, SidewaysBarsAnswerClicks)
{
  TPixelChart C;
  auto* S = Add<THorizHistogramSeries>(C);
  // Values along X, positions along Y (rows 150, 130, 110).
  S->AddXY(60, C.Y(150));
  S->AddXY(120, C.Y(130));
  S->AddXY(90, C.Y(110));
  C.Redraw();
  const struct {
    int32_t X, Y, Expected;
  } Cases[] = {{30, 150, 0}, {100, 130, 1}, {100, 150, -1}, {85, 112, 2}, {95, 110, -1}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.X << "," << K.Y);
    EXPECT_EQ(S->Clicked(K.X, K.Y), K.Expected);
  }
}

TEST(HistogramSeries, MarginsFollowThePageSize)
{
  TPixelChart C;
  auto* S = ThreeBars(C);
  S->Pen()->SetVisible(false);
  int32_t L = 0, R = 0;
  S->CalcHorizMargins(L, R);
  const int32_t AllPoints = L;
  C.SetPointsPerPage(1);
  L = R = 0;
  S->CalcHorizMargins(L, R);
  // One point a page: half the axis each side, far more than a third.
  EXPECT_GT(L, AllPoints);
  EXPECT_EQ(L, R);
}

TEST(HistogramSeries, MarginsGrowByHalfABarAndThePenWidth)
{
  // Over what the line series asks: half a bar each side on the axis the
  // points are placed along, the pen width on the upper end of both.
  const struct {
    bool Sideways;
    int32_t PerPage;
    bool PenVisible;
  } Cases[] = {{false, 0, true}, {false, 2, false}, {true, 0, false}, {true, 5, true}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.Sideways << " " << K.PerPage << " " << K.PenVisible);
    TPixelChart C;
    THistogramSeries* S = K.Sideways ? Add<THorizHistogramSeries>(C) : Add<THistogramSeries>(C);
    for (int32_t I = 0; I < 3; ++I)
      S->AddXY(50 + 20 * I, 60 + 20 * I);
    S->Pen()->SetWidth(3);
    S->Pen()->SetVisible(K.PenVisible);
    C.SetPointsPerPage(K.PerPage);
    C.Redraw();
    const int32_t Points = K.PerPage == 0 ? 3 : K.PerPage;
    const int32_t Size = K.Sideways ? C.LeftAxis()->IAxisSize : C.BottomAxis()->IAxisSize;
    const int32_t Half = (Size / Points) / 2;
    const int32_t Pen = K.PenVisible ? 3 : 0;
    int32_t L = 0, R = 0, T = 0, B = 0, LineL = 0, LineR = 0, LineT = 0, LineB = 0;
    S->CalcHorizMargins(L, R);
    S->CalcVerticalMargins(T, B);
    S->TCustomLineSeries::CalcHorizMargins(LineL, LineR);
    S->TCustomLineSeries::CalcVerticalMargins(LineT, LineB);
    EXPECT_EQ(L - LineL, K.Sideways ? 0 : Half);
    EXPECT_EQ(R - LineR, (K.Sideways ? 0 : Half) + Pen);
    EXPECT_EQ(T - LineT, (K.Sideways ? Half : 0) + Pen);
    EXPECT_EQ(B - LineB, K.Sideways ? Half : 0);
  }
}

TEST(HistogramSeries, BarsCutByTheAxisEndsAreDrawn)
{
  // Points at x 10, 30, ..., 170; the axis shows 60 to 120 (points 3 to
  // 5), and one point more each side is drawn, where there is one.
  const struct {
    double Min, Max;
    int32_t First, Last;
  } Cases[] = {{60, 120, 2, 6}, {0, 120, 0, 6}, {60, 200, 2, 8}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.Min << ".." << K.Max);
    TPixelChart C;
    auto* S = Add<THistogramSeries>(C);
    for (int32_t I = 0; I < 9; ++I)
      S->AddXY(10 + 20 * I, 100);
    C.BottomAxis()->SetMinMax(K.Min, K.Max);
    C.Redraw();
    EXPECT_EQ(S->FirstValueIndex(), K.First);
    EXPECT_EQ(S->LastValueIndex(), K.Last);
  }
}

TEST(HistogramSeries, SubGalleryStyles)
{
  TPixelChart C;
  auto* S = ThreeBars(C);
  QStringList Names;
  S->CreateSubGallery([&Names](const String& N) { Names << N; });
  EXPECT_EQ(Names, (QStringList{ZuzMsg_Normal, ZuzMsg_Hollow, ZuzMsg_NoBorder, ZuzMsg_Lines, ZuzMsg_Transparency}));
  S->SetSubGallery(S, 1);
  EXPECT_EQ(S->Brush()->Style(), bsClear);
  S->SetSubGallery(S, 2);
  EXPECT_FALSE(S->Pen()->Visible());
  S->SetSubGallery(S, 3);
  EXPECT_TRUE(S->LinesPen()->Visible());
  S->SetSubGallery(S, 4);
  EXPECT_EQ(S->Transparency(), 30);
}

TEST(HistogramSeries, Goldens)
{
  const auto Fill = [](TImageTChart& C, TChartSeries* S) {
    const double Values[] = {3, 5, 4, 7, 6, 2, 8, 5};
    for (int I = 0; I < 8; ++I) {
      if (S->YMandatory)
        S->AddXY(I, Values[I]);
      else
        S->AddXY(Values[I], I);
    }
    S->SetSeriesColor(clTeal);
    (void)C;
  };
  const TGoldenChartCase Cases[] = {
      {"histogram_2d", false, 240, 160,
       [&](TImageTChart& C) {
         auto* S = Add<THistogramSeries>(C);
         S->LinesPen()->SetVisible(true);
         Fill(C, S);
       }},
      {"histogram_3d", true, 240, 160, [&](TImageTChart& C) { Fill(C, Add<THistogramSeries>(C)); }},
      {"horiz_histogram_2d", false, 240, 160, [&](TImageTChart& C) { Fill(C, Add<THorizHistogramSeries>(C)); }},
      {"horiz_histogram_3d", true, 240, 160, [&](TImageTChart& C) { Fill(C, Add<THorizHistogramSeries>(C)); }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    CheckChartGoldens(K);
  }
}

namespace {
template <class S>
S* AddHistogram(TImageTChart& C, const char* Name)
{
  auto* H = new S(&C);
  H->SetName(QString::fromLatin1(Name));
  C.AddSeries(H);
  H->AddXY(1, 2);
  H->AddXY(2, 3);
  return H;
}

struct THistogramSettings {
  const char* Name;
  bool Horizontal;
  bool UseYOrigin;
  double YOrigin;
  bool LinesVisible;
  TColor LinesColor;
  int32_t LinesWidth;
};

// Away from the defaults, and equal to the defaults of other fields: an
// origin of 0 that is used, a black lines pen.
const THistogramSettings HistogramSettings[] = {
    {"Away", false, true, -3.25, true, clRed, 3},
    {"ZeroOrigin", false, true, 0, true, clBlack, 1},
    {"Sideways", true, false, 7.5, true, clWhite, 2},
};

void ExpectSettings(THistogramSeries* H, const THistogramSettings& K)
{
  ASSERT_TRUE(H);
  EXPECT_EQ(H->UseYOrigin(), K.UseYOrigin);
  EXPECT_EQ(H->YOrigin(), K.YOrigin);
  EXPECT_EQ(H->LinesPen()->Visible(), K.LinesVisible);
  EXPECT_EQ(H->LinesPen()->Color(), K.LinesColor);
  EXPECT_EQ(H->LinesPen()->Width(), K.LinesWidth);
}
} // namespace

TEST(HistogramSeries, SettingsSurviveAChartFileAndAClone)
{
  TImageTChart A;
  std::vector<THistogramSeries*> Made;
  for (const auto& K : HistogramSettings) {
    THistogramSeries* H =
        K.Horizontal ? AddHistogram<THorizHistogramSeries>(A, K.Name) : AddHistogram<THistogramSeries>(A, K.Name);
    H->SetUseYOrigin(K.UseYOrigin);
    H->SetYOrigin(K.YOrigin);
    H->LinesPen()->SetVisible(K.LinesVisible);
    H->LinesPen()->SetColor(K.LinesColor);
    H->LinesPen()->SetWidth(K.LinesWidth);
    Made.push_back(H);
  }
  const QByteArray First = WriteFunctionChart(A);
  TImageTChart B;
  TBytesStream In(First);
  ReadComponentFromStream(In, &B);
  EXPECT_EQ(WriteFunctionChart(B), First);
  ASSERT_EQ(B.SeriesCount(), 3);
  for (int32_t I = 0; I < 3; ++I) {
    const auto& K = HistogramSettings[I];
    SCOPED_TRACE(K.Name);
    auto* Read = dynamic_cast<THistogramSeries*>(B.GetSeries(I));
    ExpectSettings(Read, K);
    ASSERT_TRUE(Read);
    EXPECT_EQ(dynamic_cast<THorizHistogramSeries*>(Read) != nullptr, K.Horizontal);
    // A clone takes the origin settings; the lines pen, with the other
    // formatting, comes through AssignFormatting.
    auto* Clone = dynamic_cast<THistogramSeries*>(CloneChartSeries(Made[static_cast<size_t>(I)], &A));
    ASSERT_TRUE(Clone);
    EXPECT_EQ(Clone->UseYOrigin(), K.UseYOrigin);
    EXPECT_EQ(Clone->YOrigin(), K.YOrigin);
    THistogramSeries Formatted(nullptr);
    Made[static_cast<size_t>(I)]->Pen()->SetColor(clBlue);
    Made[static_cast<size_t>(I)]->Brush()->SetStyle(bsClear);
    Formatted.AssignFormatting(Made[static_cast<size_t>(I)]);
    EXPECT_EQ(Formatted.LinesPen()->Visible(), K.LinesVisible);
    EXPECT_EQ(Formatted.LinesPen()->Color(), K.LinesColor);
    EXPECT_EQ(Formatted.LinesPen()->Width(), K.LinesWidth);
    EXPECT_EQ(Formatted.Pen()->Color(), clBlue);
    EXPECT_EQ(Formatted.Brush()->Style(), bsClear);
  }
}
