// High-low bands and lines: the band segments and their brushes, the
// lines and joins around null points, the range over both lists, clicks
// on bands, and the high-low line's markers, line and clicks.
#include "chart/series/special/HighLowLineSeries.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/special/tests/FinancialTestSupport.h"
#include "platform/Colors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct THighLowRow {
  int X, HighRow, LowRow;
};

template <class Kind>
Kind* AddRows(TPixelChart& C, const std::vector<THighLowRow>& Rows)
{
  auto* S = Add<Kind>(C);
  for (const auto& R : Rows)
    S->AddHighLow(R.X, C.Y(R.HighRow), C.Y(R.LowRow));
  return S;
}

} // namespace

TEST(HighLowSeries, BandLinesAndJoins)
{
  TPixelChart C;
  auto* S = AddRows<THighLowSeries>(C, {{50, 40, 80}, {100, 30, 90}});
  S->Pen()->SetColor(clBlack);
  // High line, low line, the join at the first point and at the last.
  EXPECT_EQ(C.Redraw(), QStringList({"50,40-100,30", "50,80-100,90", "50,40-50,80", "100,30-100,90"}));
  // One point: nothing.
  TPixelChart D;
  AddRows<THighLowSeries>(D, {{50, 40, 80}});
  EXPECT_TRUE(D.Redraw().isEmpty());
}

TEST(HighLowSeries, BrushesByWhichValueIsAbove)
{
  TPixelChart C;
  // The second segment ends at a point whose high equals its low.
  auto* S = AddRows<THighLowSeries>(C, {{50, 40, 80}, {100, 30, 90}, {150, 60, 60}});
  S->HighBrush()->SetStyle(bsSolid);
  S->HighBrush()->SetColor(clGreen);
  S->LowBrush()->SetStyle(bsSolid);
  S->LowBrush()->SetColor(clRed);
  C.Redraw();
  EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Polygon(")),
            QStringList({"Polygon(50 40,50 80,100 90,100 30)", "Polygon(100 30,100 90,150 60,150 60)"}));
  // Clear brushes: no band.
  S->HighBrush()->SetStyle(bsClear);
  S->LowBrush()->SetStyle(bsClear);
  C.Redraw();
  EXPECT_TRUE(C.Canvas->Calls(QStringLiteral("Polygon(")).isEmpty());
}

TEST(HighLowSeries, NullPointsCutTheBand)
{
  TPixelChart C;
  auto* S = AddRows<THighLowSeries>(C, {{50, 40, 80}, {100, 30, 90}, {150, 50, 70}, {200, 45, 75}});
  S->Pen()->SetColor(clBlack);
  S->SetNull(1);
  // Only the segment 150 to 200 with its lines, and the joins at 50, 150
  // and 200.
  EXPECT_EQ(C.Redraw(),
            QStringList({"50,40-50,80", "150,50-200,45", "150,70-200,75", "150,50-150,70", "200,45-200,75"}));
}

// Only a null point loses its own join: the last point keeps its join
// when the point before it is null, and the first keeps its one when the
// second is null.
TEST(HighLowSeries, JoinsBesideNullPoints)
{
  const struct {
    const char* Name;
    int Null;
    QStringList Lines;
  } Cases[] = {
      {"the middle point null", 1, {"50,40-50,80", "150,50-150,70"}},
      {"the first point null", 0, {"100,30-150,50", "100,90-150,70", "100,30-100,90", "150,50-150,70"}},
      {"the last point null", 2, {"50,40-100,30", "50,80-100,90", "50,40-50,80", "100,30-100,90"}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* S = AddRows<THighLowSeries>(C, {{50, 40, 80}, {100, 30, 90}, {150, 50, 70}});
    S->Pen()->SetColor(clBlack);
    S->SetNull(K.Null);
    EXPECT_EQ(C.Redraw(), K.Lines);
  }
}

// On an inverted horizontal axis the points are drawn from the last to
// the first: each band segment joins a point to its neighbour on the
// right of the data, and the join drawn last is the first point's.
TEST(HighLowSeries, DrawnBackwardsOnAnInvertedAxis)
{
  TPixelChart C;
  auto* S = AddRows<THighLowSeries>(C, {{50, 40, 80}, {100, 30, 90}, {150, 50, 70}});
  S->Pen()->SetColor(clBlack);
  C.BottomAxis()->SetInverted(true);
  const int W = C.R.Left + C.R.Right;
  const auto At = [W](int X, int Y) { return QStringLiteral("%1,%2").arg(W - X).arg(Y); };
  const auto Line = [](const QString& A, const QString& B) { return A + QLatin1Char('-') + B; };
  EXPECT_EQ(C.Redraw(),
            QStringList({Line(At(150, 50), At(100, 30)), Line(At(150, 70), At(100, 90)), Line(At(150, 50), At(150, 70)),
                         Line(At(100, 30), At(50, 40)), Line(At(100, 90), At(50, 80)), Line(At(100, 30), At(100, 90)),
                         Line(At(50, 40), At(50, 80))}));
}

// Copying the formatting of another high-low series takes both pens, the
// low brush and, with the series' own formatting, the high brush; from a
// series of another kind only the series' formatting comes.
TEST(HighLowSeries, AssignFormattingTakesPensAndBrushes)
{
  TPixelChart C;
  auto* S = Add<THighLowSeries>(C);
  S->HighPen()->SetColor(clRed);
  S->HighPen()->SetWidth(3);
  S->LowPen()->SetVisible(false);
  S->LowBrush()->SetStyle(bsSolid);
  S->LowBrush()->SetColor(clBlue);
  S->HighBrush()->SetStyle(bsCross);
  S->Pen()->SetColor(clLime);
  THighLowSeries To(nullptr);
  To.AssignFormatting(S);
  EXPECT_EQ(To.HighPen()->Color(), clRed);
  EXPECT_EQ(To.HighPen()->Width(), 3);
  EXPECT_FALSE(To.LowPen()->Visible());
  EXPECT_EQ(To.LowBrush()->Style(), bsSolid);
  EXPECT_EQ(To.LowBrush()->Color(), clBlue);
  EXPECT_EQ(To.HighBrush()->Style(), bsCross);
  EXPECT_EQ(To.Pen()->Color(), clLime);
  THighLowSeries Other(nullptr);
  auto* Line = Add<THighLowLineSeries>(C);
  Line->Pen()->SetColor(clTeal);
  Other.AssignFormatting(Line);
  EXPECT_EQ(Other.Pen()->Color(), clTeal);
  EXPECT_TRUE(Other.LowPen()->Visible());
  EXPECT_EQ(Other.LowBrush()->Style(), bsClear);
}

// In 3D the band, the lines and the joins all lie at the series' middle
// depth.
TEST(HighLowSeries, In3DEverythingAtTheMiddleDepth)
{
  class TDepthCanvas : public TRecordingCanvas {
  public:
    using TCanvas3D::LineTo3D;
    using TCanvas3D::MoveTo3D;
    void PlaneWithZ(const TPoint&, const TPoint&, const TPoint&, const TPoint&, int32_t Z) override
    {
      Log << QStringLiteral("Depth(%1)").arg(Z);
    }
    void MoveTo3D(int32_t, int32_t, int32_t Z) override { Log << QStringLiteral("Depth(%1)").arg(Z); }
    void LineTo3D(int32_t, int32_t, int32_t Z) override { Log << QStringLiteral("Depth(%1)").arg(Z); }
  };
  auto Owned = std::make_unique<TDepthCanvas>();
  TDepthCanvas* Canvas = Owned.get();
  TPixelChart C(std::move(Owned));
  auto* S = AddRows<THighLowSeries>(C, {{50, 40, 80}, {100, 30, 90}});
  S->HighBrush()->SetStyle(bsSolid);
  S->Pen()->SetColor(clBlack);
  C.SetView3D(true);
  Canvas->Log.clear();
  C.Draw();
  ASSERT_GT(S->MiddleZ, 0);
  // One plane, two lines and two joins: nine depths, each the middle one.
  const QStringList Depths = Canvas->Log.filter(QStringLiteral("Depth("));
  EXPECT_EQ(Depths, QStringList(9, QStringLiteral("Depth(%1)").arg(S->MiddleZ)));
}

TEST(HighLowSeries, RangeCoversBothLists)
{
  TPixelChart C;
  auto* S = Add<THighLowSeries>(C);
  // Lows above every high.
  S->AddHighLow(0, 5, 20);
  S->AddHighLow(1, 3, 30);
  EXPECT_DOUBLE_EQ(S->MaxYValue(), 30);
  EXPECT_DOUBLE_EQ(S->MinYValue(), 3);
  EXPECT_EQ(S->HighValues()->Name(), QStringLiteral("High"));
  EXPECT_EQ(S->LowValues()->Name(), QStringLiteral("Low"));
}

TEST(HighLowSeries, ClicksInBands)
{
  TPixelChart C;
  auto* S = AddRows<THighLowSeries>(C, {{50, 40, 80}, {100, 30, 90}, {150, 60, 70}});
  C.Draw();
  const struct {
    int X, Y, Index;
  } Cases[] = {{75, 60, 1}, {125, 60, 2}, {75, 20, -1}, {125, 85, -1}, {20, 60, -1}};
  for (const auto& K : Cases)
    EXPECT_EQ(S->Clicked(K.X, K.Y), K.Index) << K.X << "," << K.Y;
}

TEST(HighLowLineSeries, LinesMarkersAndClicks)
{
  TPixelChart C;
  auto* S = AddRows<THighLowLineSeries>(C, {{50, 40, 80}, {100, 60, 60}, {150, 20, 90}});
  S->HighPointer()->SetStyle(psRectangle);
  S->LowPointer()->SetStyle(psNothing);
  S->SetNull(2);
  EXPECT_EQ(C.Redraw(), QStringList({"50,40-50,80", "100,60-100,60"}));
  const struct {
    int X, Y, Index;
  } Cases[] = {
      {50, 60, 0},
      {52, 39, 0},
      {100, 60, 1},
      {102, 58, 1},
      // The low marker draws nothing and is never hit; the null point is
      // not hit at all.
      {53, 82, -1},
      {150, 50, -1},
  };
  for (const auto& K : Cases)
    EXPECT_EQ(S->Clicked(K.X, K.Y), K.Index) << K.X << "," << K.Y;
}

TEST(HighLowLineSeries, PenColourIsTheSeriesColour)
{
  TPixelChart C;
  auto* S = Add<THighLowLineSeries>(C);
  S->Pen()->SetColor(clFuchsia);
  EXPECT_EQ(S->SeriesColor(), clFuchsia);
  S->SetSeriesColor(clTeal);
  EXPECT_EQ(S->Pen()->Color(), clTeal);
  S->PrepareForGallery();
  EXPECT_EQ(S->HighPointer()->HorizSize(), 2);
  EXPECT_EQ(S->LowPointer()->VertSize(), 2);
  THighLowLineSeries To(nullptr);
  S->HighPointer()->SetStyle(psDiamond);
  To.AssignFormatting(S);
  EXPECT_EQ(To.HighPointer()->Style(), psDiamond);
}

TEST(HighLowLineSeries, MarginsFitPenAndMarkers)
{
  TPixelChart C;
  auto* S = AddRows<THighLowLineSeries>(C, {{50, 40, 80}});
  S->Pen()->SetWidth(3);
  S->HighPointer()->SetHorizSize(6);
  S->HighPointer()->SetVertSize(7);
  S->LowPointer()->SetVertSize(9);
  int32_t L = 0, R = 0, T = 0, B = 0;
  S->CalcHorizMargins(L, R);
  S->CalcVerticalMargins(T, B);
  EXPECT_EQ(L, 6);
  EXPECT_EQ(R, 6);
  EXPECT_EQ(T, 7);
  EXPECT_EQ(B, 9);
  // Markers that do not inflate the margins leave the pen's width.
  S->HighPointer()->SetInflateMargins(false);
  S->LowPointer()->SetInflateMargins(false);
  L = R = T = B = 0;
  S->CalcHorizMargins(L, R);
  S->CalcVerticalMargins(T, B);
  EXPECT_EQ(L, 3);
  EXPECT_EQ(T, 0);
  EXPECT_EQ(B, 0);
}

TEST(HighLowSeries, EverySettingSurvivesAChartFileAndAClone)
{
  const struct {
    const char* Name;
    std::function<void(THighLowSeries*)> Set, Check;
  } Settings[] = {
      // The joins start in the point colours (clDefault): black is a
      // colour of its own.
      {"Pen black, 2 wide",
       [](THighLowSeries* S) {
         S->Pen()->SetColor(clBlack);
         S->Pen()->SetWidth(2);
       },
       [](THighLowSeries* S) {
         EXPECT_EQ(S->Pen()->Color(), clBlack);
         EXPECT_EQ(S->Pen()->Width(), 2);
       }},
      {"Pen hidden", [](THighLowSeries* S) { S->Pen()->SetVisible(false); },
       [](THighLowSeries* S) { EXPECT_FALSE(S->Pen()->Visible()); }},
      // Both brushes start clear: solid is a setting of its own.
      {"HighBrush solid", [](THighLowSeries* S) { S->HighBrush()->SetStyle(bsSolid); },
       [](THighLowSeries* S) {
         EXPECT_EQ(S->HighBrush()->Style(), bsSolid);
         EXPECT_EQ(S->LowBrush()->Style(), bsClear);
       }},
      {"LowBrush solid", [](THighLowSeries* S) { S->LowBrush()->SetStyle(bsSolid); },
       [](THighLowSeries* S) { EXPECT_EQ(S->LowBrush()->Style(), bsSolid); }},
      {"LowBrush solid black",
       [](THighLowSeries* S) {
         S->LowBrush()->SetStyle(bsSolid);
         S->LowBrush()->SetColor(clBlack);
       },
       [](THighLowSeries* S) {
         EXPECT_EQ(S->LowBrush()->Style(), bsSolid);
         EXPECT_EQ(S->LowBrush()->Color(), clBlack);
         EXPECT_EQ(S->HighBrush()->Style(), bsClear);
       }},
      {"HighBrush cross, LowBrush diagonal",
       [](THighLowSeries* S) {
         S->HighBrush()->SetStyle(bsCross);
         S->LowBrush()->SetStyle(bsFDiagonal);
       },
       [](THighLowSeries* S) {
         EXPECT_EQ(S->HighBrush()->Style(), bsCross);
         EXPECT_EQ(S->LowBrush()->Style(), bsFDiagonal);
       }},
      {"HighPen red and hidden, LowPen 0 wide and dotted",
       [](THighLowSeries* S) {
         S->HighPen()->SetColor(clRed);
         S->HighPen()->SetVisible(false);
         S->LowPen()->SetWidth(0);
         S->LowPen()->SetStyle(psDot);
       },
       [](THighLowSeries* S) {
         EXPECT_EQ(S->HighPen()->Color(), clRed);
         EXPECT_FALSE(S->HighPen()->Visible());
         EXPECT_EQ(S->LowPen()->Width(), 0);
         EXPECT_EQ(S->LowPen()->Style(), psDot);
       }},
      {"Transparency, Depth 0",
       [](THighLowSeries* S) {
         S->SetTransparency(35);
         S->SetDepth(0);
       },
       [](THighLowSeries* S) {
         EXPECT_EQ(S->Transparency(), 35);
         EXPECT_EQ(S->Depth(), 0);
       }},
      {"LowValues date-time", [](THighLowSeries* S) { S->LowValues()->SetDateTime(true); },
       [](THighLowSeries* S) { EXPECT_TRUE(S->LowValues()->DateTime()); }},
  };
  for (const auto& Setting : Settings) {
    SCOPED_TRACE(Setting.Name);
    TImageTChart A;
    auto* Series = AddNamed<THighLowSeries>(A, "Series");
    Series->AddHighLow(1, 5, 2);
    Series->AddHighLow(2, 8, 9);
    Setting.Set(Series);
    Setting.Check(Series);
    ExpectCopiesKeep(Series, A, [&](TChartSeries* Copy) {
      auto* S = dynamic_cast<THighLowSeries*>(Copy);
      ASSERT_NE(S, nullptr);
      Setting.Check(S);
      ASSERT_EQ(S->Count(), 2);
      EXPECT_EQ(S->HighValues()->GetValue(1), 8);
      EXPECT_EQ(S->LowValues()->GetValue(0), 2);
      EXPECT_EQ(S->LowValues()->GetValue(1), 9);
    });
  }
}

namespace {

// A 300 x 300 white chart over a real canvas whose values are pixels.
struct THighLowPixels {
  THighLowPixels() : Chart(300, 300)
  {
    UseWhitePixelCanvas(Chart);
    S = Add<THighLowSeries>(Chart);
    // Point 1 is the only one whose high lies below its low.
    S->AddHighLow(50, 200, 100, QString(), clGreen);
    S->AddHighLow(150, 220, 120, QString(), clRed);
    S->AddHighLow(250, 150, 180, QString(), clBlue);
    S->HighBrush()->SetStyle(bsSolid);
    S->HighBrush()->SetColor(clYellow);
    S->HighPen()->SetColor(clFuchsia);
    S->LowPen()->SetColor(clNavy);
  }
  TColor At(double X, double Y) const { return DrawnColor(Chart, S, X, Y); }
  TImageChart Chart;
  THighLowSeries* S;
};

} // namespace

// Each band segment takes the brush of the point it ends at and the
// colour of the point it starts from; the lines their own pens; each join
// the colour of its point.
TEST(HighLowSeries, PixelsOfBandsLinesAndJoins)
{
  const struct {
    const char* Name;
    TBrushStyle LowStyle;
    int32_t Transparency;
    TColor FirstBand, SecondBand;
  } Cases[] = {
      {"clear low brush", bsClear, 0, clGreen, clWhite},
      {"solid low brush", bsSolid, 0, clGreen, clRed},
      // Half transparent over white: each channel half way to 255.
      {"half transparent", bsSolid, 50, RGBColor(128, 192, 128), RGBColor(255, 128, 128)},
  };
  const auto Near = [](TColor A, TColor B) {
    return std::abs(GetRValue(A) - GetRValue(B)) <= 2 && std::abs(GetGValue(A) - GetGValue(B)) <= 2 &&
           std::abs(GetBValue(A) - GetBValue(B)) <= 2;
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    THighLowPixels P;
    P.S->LowBrush()->SetStyle(K.LowStyle);
    P.S->SetTransparency(K.Transparency);
    P.Chart.Draw();
    EXPECT_PRED2(Near, P.At(100, 160), K.FirstBand);
    EXPECT_PRED2(Near, P.At(175, 170), K.SecondBand);
    EXPECT_EQ(P.At(100, 210), clFuchsia) << "high line";
    EXPECT_EQ(P.At(100, 110), clNavy) << "low line";
    EXPECT_EQ(P.At(50, 150), clGreen) << "first join";
    EXPECT_EQ(P.At(150, 170), clRed) << "middle join";
    EXPECT_EQ(P.At(250, 165), clBlue) << "last join";
    EXPECT_EQ(P.At(100, 240), clWhite) << "above the band";
  }
}

TEST(HighLowSeries, SubGalleryStyles)
{
  const struct {
    int32_t Index;
    const char* Caption;
    bool Filled, Joins, High, Low;
  } Cases[] = {
      {0, "Normal", false, true, true, true},    {1, "Filled", true, true, true, true},
      {2, "No Lines", false, false, true, true}, {3, "No High", false, true, false, true},
      {4, "No Low", false, true, true, false},
  };
  TPixelChart C;
  auto* S = Add<THighLowSeries>(C);
  QStringList Captions;
  S->CreateSubGallery([&](const String& Caption) { Captions << Caption; });
  EXPECT_EQ(Captions.size(), 5);
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Caption);
    EXPECT_EQ(Captions.value(K.Index), QString::fromLatin1(K.Caption));
    THighLowSeries Preview(nullptr);
    S->SetSubGallery(&Preview, K.Index);
    EXPECT_EQ(Preview.HighBrush()->Style() == bsSolid, K.Filled);
    EXPECT_EQ(Preview.LowBrush()->Style(), bsClear);
    EXPECT_EQ(Preview.Pen()->Visible(), K.Joins);
    EXPECT_EQ(Preview.HighPen()->Visible(), K.High);
    EXPECT_EQ(Preview.LowPen()->Visible(), K.Low);
  }
}

// Random walks by the rules: each high a step of -D/10 .. D/10 from the
// one before, each low below its high by less than D/5, X growing by the
// step; any high-low kind may feed another, nothing else may.
TEST(HighLowSeries, SampleValuesAndSources)
{
  TPixelChart C;
  auto* S = Add<THighLowSeries>(C);
  const auto Bounds = S->RandomBounds(40);
  S->AddSampleValues(40);
  ASSERT_EQ(S->Count(), 40);
  const double D = Bounds.DifY;
  ASSERT_GT(D, 10);
  for (int32_t I = 0; I < S->Count(); ++I) {
    SCOPED_TRACE(I);
    const double High = S->HighValues()->GetValue(I), Low = S->LowValues()->GetValue(I);
    EXPECT_LE(Low, High);
    EXPECT_GT(Low, High - std::round(D / 5));
    EXPECT_DOUBLE_EQ(S->XValues()->GetValue(I), Bounds.tmpX + I * Bounds.StepX);
    if (I > 0) {
      const double Step = High - S->HighValues()->GetValue(I - 1);
      EXPECT_GE(Step, -D / 10 - 1e-9);
      EXPECT_LT(Step, std::round(D / 5) - D / 10);
    }
  }
  auto* Line = Add<THighLowLineSeries>(C);
  EXPECT_TRUE(S->IsValidSourceOf(Line));
  EXPECT_TRUE(Line->IsValidSourceOf(S));
  EXPECT_FALSE(S->IsValidSourceOf(Add<TQuietSeries>(C)));
}

namespace {
// Logs the vertical 3D lines with their depth and the pen colour.
struct THighLowLine3DCanvas : TRecordingCanvas {
  void VertLine3D(int32_t X, int32_t Top, int32_t Bottom, int32_t Z) override
  {
    Log << QStringLiteral("VertLine3D(%1,%2,%3,%4) %5").arg(X).arg(Top).arg(Bottom).arg(Z).arg(Pen()->Color());
  }
};
} // namespace

// In 3D each point's line runs from its high to its low at the series'
// front depth, in the series pen of the point's colour.
TEST(HighLowLineSeries, In3DTheLineStandsAtTheFront)
{
  TPixelChart C(std::make_unique<THighLowLine3DCanvas>());
  C.SetView3D(true);
  auto* S = AddRows<THighLowLineSeries>(C, {{50, 40, 80}, {100, 60, 70}});
  S->SetSeriesColor(clMaroon);
  S->SetValueColor(1, clOlive);
  S->HighPointer()->SetVisible(false);
  S->LowPointer()->SetVisible(false);
  C.Redraw();
  ASSERT_NE(S->StartZ, S->MiddleZ);
  EXPECT_EQ(C.Canvas->Calls(QStringLiteral("VertLine3D(")), (QStringList{QStringLiteral("VertLine3D(%1,%2,%3,%4) %5")
                                                                             .arg(S->CalcXPos(0))
                                                                             .arg(S->CalcYPos(0))
                                                                             .arg(S->CalcYPosValue(C.Y(80)))
                                                                             .arg(S->StartZ)
                                                                             .arg(clMaroon),
                                                                         QStringLiteral("VertLine3D(%1,%2,%3,%4) %5")
                                                                             .arg(S->CalcXPos(1))
                                                                             .arg(S->CalcYPos(1))
                                                                             .arg(S->CalcYPosValue(C.Y(70)))
                                                                             .arg(S->StartZ)
                                                                             .arg(clOlive)}));
}
