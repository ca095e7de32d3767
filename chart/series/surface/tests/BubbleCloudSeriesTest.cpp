// The bubble cloud: radii, packing without overlaps, the cloud centred in
// its area both ways, clicks, and a whole chart against golden pictures.
#include "chart/series/surface/BubbleCloudSeries.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ChartLegend.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
TBubbleCloudSeries* AddCloud(TImageTChart& C, std::initializer_list<double> Values)
{
  C.SetView3D(false);
  C.Legend()->SetVisible(false);
  auto* S = new TBubbleCloudSeries(&C);
  C.AddSeries(S);
  for (double V : Values)
    S->Add(V);
  return S;
}
} // namespace

TEST(BubbleCloud, Radii)
{
  TImageTChart C(400, 300);
  TBubbleCloudSeries* S = AddCloud(C, {10});
  C.Draw();
  const TRect R = S->FitRect();
  EXPECT_DOUBLE_EQ(S->Radius(0), 0.25 * std::min(R.Right - R.Left, R.Bottom - R.Top));
  // Largest a quarter of the smaller side, smallest 1/6 of that.
  S->Add(4);
  C.Draw();
  EXPECT_DOUBLE_EQ(S->Radius(1) / S->Radius(0), 1.0 / 6);
  // All equal: every radius 0.
  TImageTChart D(400, 300);
  TBubbleCloudSeries* E = AddCloud(D, {3, 3, 3});
  D.Draw();
  EXPECT_EQ(E->Radius(1), 0);
}

TEST(BubbleCloud, PacksWithoutOverlapAndCentres)
{
  TImageTChart C(500, 400);
  TBubbleCloudSeries* S = AddCloud(C, {5, 30, 12, 8, 20, 3, 15, 9, 25, 6});
  C.Draw();
  // Sorted largest first.
  for (int32_t I = 1; I < S->Count(); ++I) {
    EXPECT_GE(S->YValue(I - 1), S->YValue(I));
  }
  // The second circle straight below the first.
  EXPECT_EQ(S->Centers()[1].X, S->Centers()[0].X);
  EXPECT_GT(S->Centers()[1].Y, S->Centers()[0].Y);
  for (int32_t I = 0; I < S->Count(); ++I)
    for (int32_t J = 0; J < I; ++J) {
      const TPoint &A = S->Centers()[size_t(I)], &B = S->Centers()[size_t(J)];
      EXPECT_GE(std::hypot(A.X - B.X, A.Y - B.Y) + 3, S->Radius(I) + S->Radius(J)) << I << " overlaps " << J;
    }
  // Centred in the fitting area in both directions.
  const TRect R = S->FitRect(), B = S->Bounds();
  const TPoint O = S->Offset();
  EXPECT_NEAR((B.Left + B.Right) / 2 + O.X, (R.Left + R.Right) / 2, 1);
  EXPECT_NEAR((B.Top + B.Bottom) / 2 + O.Y, (R.Top + R.Bottom) / 2, 1);
}

// The second circle is put beside the first by Rotation alone, at the sum
// of the two radii widened by Separation; the drawn circles keep their
// plain radius.
TEST(BubbleCloud, SecondCircleByRotationAndSeparation)
{
  const struct {
    int32_t Rotation, Separation;
    TZuzUnits Units;
    double SinA, CosA; // the direction: sine and cosine of Rotation
  } Cases[] = {
      {0, 0, muPercent, 0, 1},    {90, 0, muPercent, 1, 0}, {180, 0, muPercent, 0, -1},
      {270, 0, muPercent, -1, 0}, {0, 50, muPercent, 0, 1}, {0, 50, muPixels, 0, 1},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.Rotation << " " << K.Separation << " " << int(K.Units));
    TImageTChart C(400, 300);
    TBubbleCloudSeries* S = AddCloud(C, {10, -4});
    S->SetRotation(K.Rotation);
    S->SetSeparation(K.Separation);
    S->SetSeparationUnits(K.Units);
    C.Draw();
    const double R0 = S->Radius(0), R1 = S->Radius(1);
    const double D = K.Units == muPercent ? (R0 + R1) * (1 + K.Separation / 100.0) : R0 + R1 + 2 * K.Separation;
    const TPoint A = S->Centers()[0], B = S->Centers()[1];
    EXPECT_NEAR(B.X - A.X, K.SinA * D, 1);
    EXPECT_NEAR(B.Y - A.Y, K.CosA * D, 1);
    const TRect Drawn = S->BubbleRect(1);
    EXPECT_EQ(Drawn.Right - Drawn.Left, 2 * static_cast<int32_t>(std::lround(R1)));
  }
}

TEST(BubbleCloud, Clicks)
{
  TImageTChart C(400, 300);
  TBubbleCloudSeries* S = AddCloud(C, {10, 6, 3});
  C.Draw();
  for (int32_t I = 0; I < 3; ++I) {
    const TRect R = S->BubbleRect(I);
    EXPECT_EQ(S->Clicked((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2), I);
  }
  EXPECT_EQ(S->Clicked(1, 1), -1);
  S->Add(1);
  EXPECT_EQ(S->Clicked(200, 150), -1);
}

TEST(BubbleCloud, Goldens)
{
  CheckChartGoldens(TGoldenChartCase{"bubblecloud", false, 320, 240, [](TImageTChart& C) {
                                       TBubbleCloudSeries* S = AddCloud(C, {5, 30, 12, 8, 20, 3, 15, 9, 25, 6});
                                       S->SetColorEachPoint(true);
                                     }});
}

// The four settings, written to a chart file and read back, and copied by
// Assign: each keeps the value given, also where that value is a neighbour
// of a declared default (a size ratio of 0 is no ratio of 1.2).
TEST(BubbleCloud, SettingsSurviveFileAndAssign)
{
  struct TCase {
    double SizeRatio;
    int32_t Rotation, Separation;
    TZuzUnits Units;
  };
  const TCase Cases[] = {
      {0, 0, 0, muPercent},
      {1.2, 90, 50, muPixels},
      {2.5, 180, 0, muPercent},
      {1, 0, 25, muPixels},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.SizeRatio);
    TImageTChart C(400, 300);
    TBubbleCloudSeries* S = AddCloud(C, {10, 4, 7});
    S->SetSizeRatio(K.SizeRatio);
    S->SetRotation(K.Rotation);
    S->SetSeparation(K.Separation);
    S->SetSeparationUnits(K.Units);
    const auto Same = [&K](const TBubbleCloudSeries& R) {
      EXPECT_DOUBLE_EQ(R.SizeRatio(), K.SizeRatio);
      EXPECT_EQ(R.Rotation(), K.Rotation);
      EXPECT_EQ(R.Separation(), K.Separation);
      EXPECT_EQ(R.SeparationUnits(), K.Units);
    };
    TBytesStream Out;
    WriteComponentToStream(Out, &C);
    TImageTChart D(400, 300);
    D.FreeAllSeries();
    TBytesStream In(Out.Bytes());
    ReadComponentFromStream(In, &D);
    ASSERT_EQ(D.SeriesCount(), 1);
    auto* R = dynamic_cast<TBubbleCloudSeries*>(D.GetSeries(0));
    ASSERT_NE(R, nullptr);
    Same(*R);
    TBubbleCloudSeries Copy(nullptr);
    Copy.Assign(S);
    Same(Copy);
  }
}

// A drawing puts the points in descending order of value, each keeping its
// label and its own colour, so the biggest circle is point 0 afterwards.
TEST(BubbleCloud, DrawingSortsPointsWithTheirLabelsAndColours)
{
  TImageTChart C(400, 300);
  TBubbleCloudSeries* S = AddCloud(C, {});
  S->Add(2, QStringLiteral("two"), static_cast<TColor>(0x0000FF));
  S->Add(9, QStringLiteral("nine"), static_cast<TColor>(0x00FF00));
  S->Add(-4, QStringLiteral("minus four"), static_cast<TColor>(0xFF0000));
  S->Add(5, QStringLiteral("five"), static_cast<TColor>(0xFFFFFF));
  C.Draw();
  const QStringList Labels{QStringLiteral("nine"), QStringLiteral("five"), QStringLiteral("two"),
                           QStringLiteral("minus four")};
  const double Values[] = {9, 5, 2, -4};
  const TColor Colours[] = {0x00FF00, 0xFFFFFF, 0x0000FF, 0xFF0000};
  ASSERT_EQ(S->Count(), 4);
  for (int32_t I = 0; I < 4; ++I) {
    EXPECT_EQ(S->XLabel(I), Labels[I]);
    EXPECT_EQ(S->YValue(I), Values[I]);
    EXPECT_EQ(S->InternalColor(I), Colours[I]);
  }
  EXPECT_GT(S->Radius(0), S->Radius(1));
  // The smallest value is the bottom of the range: radius (1.2 - 1) / 1.2
  // of the largest's.
  EXPECT_NEAR(S->Radius(3) / S->Radius(0), 0.2 / 1.2, 1e-12);
}

// The packed centres, bounds and vertical offset, circle by circle, for a
// chart whose axes span pixels 13 to 387 across and 13 to 287 down. The
// expected numbers come from an independent reckoning of the packing
// rules in python (single-precision spaced radii and distances, rounding
// half to even).
TEST(BubbleCloud, PackedCentresFollowThePackingRules)
{
  const struct {
    const char* Name;
    std::initializer_list<double> Values;
    int32_t Rotation, Separation;
    TZuzUnits Units;
    std::vector<TPoint> Centres;
    TRect Bounds;
    int32_t OffsetY;
  } Cases[] = {
      {"plain",
       {5, 30, 12, 8, 20, 3, 15, 9, 25, 6},
       0,
       0,
       muPercent,
       {{187, 68}, {187, 131}, {232, 104}, {239, 62}, {222, 34}, {198, 23}, {175, 25}, {159, 36}, {150, 50}, {147, 64}},
       {141, 11, 257, 160},
       65},
      {"turned and spaced by percent",
       {5, 30, 12, 8, 20, 3, 15, 9, 25, 6},
       30,
       10,
       muPercent,
       {{187, 68}, {222, 128}, {250, 77}, {234, 34}, {201, 16}, {171, 20}, {150, 35}, {141, 55}, {141, 73}, {148, 86}},
       {131, -1, 276, 160},
       71},
      {"turned past half a turn, spaced by pixels",
       {7, 1, 4, 9, 2, 6},
       200,
       6,
       muPixels,
       {{187, 68}, {162, -1}, {121, 47}, {132, 98}, {164, 118}, {191, 119}},
       {92, -34, 227, 133},
       101},
      // Circle 7, placed touching circles 0 and 6, overlaps circle 1 and is
      // placed again touching circles 1 and 6; circle 8 then touches 1 and 7.
      {"placed again after an overlap",
       {36, 25, 15, 30, 6, 36, 36, 39, 32},
       45,
       10,
       muPixels,
       {{187, 68}, {247, 128}, {270, 49}, {215, -13}, {137, 3}, {107, 71}, {142, 130}, {190, 158}, {223, 179}},
       {71, -54, 311, 195},
       80},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C(400, 300);
    TBubbleCloudSeries* S = AddCloud(C, K.Values);
    S->SetRotation(K.Rotation);
    S->SetSeparation(K.Separation);
    S->SetSeparationUnits(K.Units);
    C.Draw();
    ASSERT_EQ(S->GetHorizAxis()->IStartPos, 13);
    ASSERT_EQ(S->GetHorizAxis()->IEndPos, 387);
    ASSERT_EQ(S->GetVertAxis()->IStartPos, 13);
    ASSERT_EQ(S->GetVertAxis()->IEndPos, 287);
    // The full width and the middle half of the height.
    EXPECT_EQ(S->FitRect(), (TRect{13, 82, 387, 218}));
    ASSERT_EQ(S->Centers().size(), K.Centres.size());
    for (size_t I = 0; I < K.Centres.size(); ++I) {
      EXPECT_EQ(S->Centers()[I].X, K.Centres[I].X) << I;
      EXPECT_EQ(S->Centers()[I].Y, K.Centres[I].Y) << I;
    }
    EXPECT_EQ(S->Bounds(), K.Bounds);
    EXPECT_EQ(S->Offset().Y, K.OffsetY);
  }
}

namespace {
// Logs every text it writes with its place and the font it is written in.
class TTextLogCanvas : public TZuzCanvas3D {
public:
  struct TText {
    QString Text;
    TPoint At;
    TColor Colour;
    float Size;
  };
  std::vector<TText> Texts;
  using TZuzCanvas3D::TextOut;
  void TextOut(int32_t X, int32_t Y, const String& Text) override
  {
    Texts.push_back(TText{Text, TPoint{X, Y}, Font()->Color(), Font()->SizeFloat()});
    TZuzCanvas3D::TextOut(X, Y, Text);
  }
};
} // namespace

// The text of a point is written inside its circle, in a font of the
// radius divided by the text's length (at least 1), white unless the
// circle is white itself, when it is black for that circle only.
TEST(BubbleCloud, MarksFitTheirCircles)
{
  TImageTChart C(400, 300);
  auto Own = std::make_unique<TTextLogCanvas>();
  TTextLogCanvas* Canvas = Own.get();
  C.SetInternalCanvas(std::move(Own));
  TBubbleCloudSeries* S = AddCloud(C, {});
  S->Add(10, QStringLiteral("ten"), static_cast<TColor>(0xFFFFFF));
  S->Add(4, QStringLiteral("four"), static_cast<TColor>(0x0000FF));
  S->Add(1, QStringLiteral("a very long label"), static_cast<TColor>(0x00FF00));
  S->Marks()->SetStyle(smsLabel);
  C.Draw();
  ASSERT_EQ(Canvas->Texts.size(), 3u);
  for (size_t I = 0; I < 3; ++I) {
    const auto& T = Canvas->Texts[I];
    SCOPED_TRACE(T.Text.toStdString());
    ASSERT_EQ(T.Text, S->XLabel(int32_t(I)));
    EXPECT_FLOAT_EQ(T.Size, std::max(1.0f, float(S->Radius(int32_t(I)) / T.Text.length())));
    EXPECT_EQ(T.Colour, I == 0 ? clBlack : TColor(0xFFFFFF));
    const TRect R = S->BubbleRect(int32_t(I));
    EXPECT_TRUE(T.At.X >= R.Left && T.At.X <= R.Right && T.At.Y >= R.Top && T.At.Y <= R.Bottom)
        << T.At.X << "," << T.At.Y << " outside " << R.Left << "," << R.Top << "," << R.Right << "," << R.Bottom;
  }
  EXPECT_EQ(S->Marks()->Font()->Color(), TColor(0xFFFFFF));
}

// Each circle is an ellipse in its bubble's square, in 3D at the series'
// front depth, blended once per circle when see-through.
TEST(BubbleCloud, CirclesIn2DAnd3D)
{
  struct TCircleCanvas : TBlendStepsCanvas {
    std::vector<TRect> Flat;
    std::vector<std::pair<TRect, int32_t>> Deep;
    using TBlendStepsCanvas::Ellipse;
    using TBlendStepsCanvas::EllipseWithZ;
    void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override { Flat.push_back(TRect{X1, Y1, X2, Y2}); }
    void EllipseWithZ(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t Z) override
    {
      Deep.push_back({TRect{X1, Y1, X2, Y2}, Z});
    }
  };
  for (const bool In3D : {false, true}) {
    SCOPED_TRACE(In3D);
    TImageTChart C(400, 300);
    auto Own = std::make_unique<TCircleCanvas>();
    TCircleCanvas* Canvas = Own.get();
    C.SetInternalCanvas(std::move(Own));
    TBubbleCloudSeries* S = AddCloud(C, {3, 9, 5});
    C.SetView3D(In3D);
    S->Marks()->SetVisible(false);
    S->SetTransparency(30);
    C.Draw();
    std::vector<TRect> Expected;
    for (int32_t I = 0; I < 3; ++I)
      Expected.push_back(S->BubbleRect(I));
    if (In3D) {
      ASSERT_EQ(Canvas->Deep.size(), 3u);
      for (size_t I = 0; I < 3; ++I) {
        EXPECT_EQ(Canvas->Deep[I].first, Expected[I]);
        EXPECT_EQ(Canvas->Deep[I].second, S->StartZ);
      }
      EXPECT_TRUE(Canvas->Flat.empty());
    } else {
      EXPECT_EQ(Canvas->Flat, Expected);
      EXPECT_TRUE(Canvas->Deep.empty());
    }
    EXPECT_EQ(Canvas->Steps, (QStringList{QStringLiteral("begin 0,0,0,0 30"), QStringLiteral("end"),
                                          QStringLiteral("begin 0,0,0,0 30"), QStringLiteral("end"),
                                          QStringLiteral("begin 0,0,0,0 30"), QStringLiteral("end")}));
  }
}
