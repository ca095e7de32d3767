// Points with error bars: the bars and caps drawn per side, cap sizes per
// unit, bars hidden inside the marker, the drawing order per view (also
// for negative angles), margins for the error ends, and clicks on bars.
#include "chart/series/special/ErrorPointSeries.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/special/tests/FinancialTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A point at column 100, row 100 with errors in pixels: left 20, right
// 30, top 15, bottom 25; pointer half size 4.
TErrorPointSeries* AddPoint(TPixelChart& C)
{
  auto* S = Add<TErrorPointSeries>(C);
  S->Pointer()->SetHorizSize(4);
  S->Pointer()->SetVertSize(4);
  S->Add(100, C.Y(100), 20, 30, 15, 25);
  return S;
}

} // namespace

TEST(ErrorPointSeries, BarsAndCapsInDrawingOrder)
{
  TPixelChart C;
  AddPoint(C);
  // Left, bottom, top, right; each bar from the marker's edge, then its
  // cap (4 pixels to each side: 100 % of the pointer).
  EXPECT_EQ(C.Redraw(), QStringList({"80,100-96,100", "80,96-80,104", "100,104-100,125", "96,125-104,125",
                                     "100,85-100,96", "96,85-104,85", "104,100-130,100", "130,96-130,104"}));
}

TEST(ErrorPointSeries, CapSizes)
{
  const struct {
    int32_t Size;
    TErrorWidthUnits Units;
    const char* LeftCap;
  } Cases[] = {
      {100, ewuPercent, "80,96-80,104"},
      {50, ewuPercent, "80,98-80,102"},
      {0, ewuPercent, "80,96-80,104"},
      {5, ewuPixels, "80,95-80,105"},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Size);
    TPixelChart C;
    auto* S = AddPoint(C);
    S->Errors()->SetSize(K.Size);
    S->Errors()->SetSizeUnits(K.Units);
    EXPECT_EQ(C.Redraw().value(1), QString::fromLatin1(K.LeftCap));
  }
  // Half of a pointer of 5 is 2.5: to the even neighbour, 2.
  TPixelChart C;
  auto* S = AddPoint(C);
  S->Pointer()->SetHorizSize(5);
  S->Pointer()->SetVertSize(5);
  S->Errors()->SetSize(50);
  const QStringList Lines = C.Redraw();
  EXPECT_EQ(Lines.value(1), QStringLiteral("80,98-80,102"));
  EXPECT_EQ(Lines.value(3), QStringLiteral("98,125-102,125"));
}

TEST(ErrorPointSeries, BarsInsideTheMarkerAndHiddenPens)
{
  TPixelChart C;
  auto* S = AddPoint(C);
  // Errors no longer than the pointer's half size draw no bar.
  S->Pointer()->SetHorizSize(20);
  S->Pointer()->SetVertSize(15);
  // The caps follow the pointer: 20 across the bottom bar, 15 across the right one.
  EXPECT_EQ(C.Redraw(), QStringList({"100,115-100,125", "80,125-120,125", "120,100-130,100", "130,85-130,115"}));
  S->Errors()->Format()->Right()->SetVisible(false);
  S->Errors()->Format()->Bottom()->SetVisible(false);
  EXPECT_TRUE(C.Redraw().isEmpty());
}

TEST(ErrorPointSeries, ErrorsAreStoredPositiveAndNullsKeepTheirBars)
{
  TPixelChart C;
  auto* S = Add<TErrorPointSeries>(C);
  S->Add(100, C.Y(100), -20, -30, -15, -25);
  EXPECT_DOUBLE_EQ(S->Errors()->Left()->GetValue(0), 20);
  EXPECT_DOUBLE_EQ(S->Errors()->Bottom()->GetValue(0), 25);
  S->SetNull(0);
  C.Redraw();
  EXPECT_EQ(C.Segments().size(), 8);
  // No marker for the null point.
  EXPECT_TRUE(C.Canvas->Calls(QStringLiteral("Rectangle(")).filter(QStringLiteral("Rectangle(96")).isEmpty());
}

TEST(ErrorPointSeries, DrawOrderPerView)
{
  const struct {
    bool Rotated;
    int32_t Rotation, Elevation;
    bool LeftFirst, TopFirst;
  } Cases[] = {
      {false, 45, 30, true, false},
      {true, 45, 30, false, true},
      {true, 0, 90, false, true},
      {true, 180, 91, true, true},
      {true, 100, 200, true, false},
      {true, 10, 300, false, false},
      {true, 181, 0, true, true},
      {true, 200, 150, false, true},
      {true, 359, 270, false, false},
      {true, 300, 359, true, false},
      // Negative angles are brought into 0 .. 359 first: -45 is 315,
      // -30 is 330.
      {true, -45, 30, true, true},
      {true, 45, -30, false, false},
      {true, -315, -330, false, true},
      {true, 405, 390, false, true},
  };
  for (const auto& K : Cases) {
    const auto O = TCustomErrorPointSeries::DrawOrder(K.Rotated, K.Rotation, K.Elevation);
    EXPECT_EQ(O.LeftFirst, K.LeftFirst) << K.Rotation << " " << K.Elevation;
    EXPECT_EQ(O.TopFirst, K.TopFirst) << K.Rotation << " " << K.Elevation;
  }
}

TEST(ErrorPointSeries, MarginsKeepTheErrorEndsInside)
{
  TPixelChart C;
  auto* S = AddPoint(C);
  S->Add(150, C.Y(60), 80, 5, 5, 5);
  C.Draw();
  int32_t L = 0, R = 0, T = 0, B = 0;
  S->CalcHorizMargins(L, R);
  S->CalcVerticalMargins(T, B);
  // The leftmost end is point 1's (150 - 80). A point that lowers the
  // minimum is not tested for the maximum as well, so the right margin
  // stays with point 0 (100 + 30). The highest top is point 1's, the
  // lowest bottom point 0's.
  EXPECT_EQ(L, 82);
  EXPECT_EQ(R, 32);
  EXPECT_EQ(T, 8);
  EXPECT_EQ(B, 29);
  int32_t Min = -1, Max = -1;
  S->Errors()->CalcMinMaxIndex(Min, Max, true);
  EXPECT_EQ(Min, 1);
  EXPECT_EQ(Max, 0);
}

TEST(ErrorPointSeries, ClicksOnBars)
{
  TPixelChart C;
  auto* S = AddPoint(C);
  C.Draw();
  const struct {
    int32_t X, Y, Index;
  } Cases[] = {{100, 100, 0}, {85, 100, 0},  {80, 103, 0},   {100, 120, 0},
               {103, 85, 0},  {128, 100, 0}, {110, 110, -1}, {60, 100, -1}};
  for (const auto& K : Cases)
    EXPECT_EQ(S->Clicked(K.X, K.Y), K.Index) << K.X << "," << K.Y;
  S->Errors()->Format()->Left()->SetVisible(false);
  EXPECT_EQ(S->Clicked(85, 100), -1);
}

// Each bar in its point's colour with SeriesColor, else in its pen's own
// colour, whatever the points' colours.
TEST(ErrorPointSeries, BarColours)
{
  const struct {
    bool SeriesColor;
    TColor First, Second;
  } Cases[] = {
      {false, clGreen, clGreen},
      {true, clRed, clBlue},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.SeriesColor);
    TImageChart C(300, 200);
    UseWhitePixelCanvas(C);
    auto* S = Add<TErrorPointSeries>(C);
    S->SetColorEachPoint(true);
    S->Pointer()->SetVisible(false);
    S->Errors()->Format()->Left()->SetColor(clGreen);
    S->Add(100, 100, 40, 0, 0, 0, String(), clRed);
    S->Add(200, 60, 40, 0, 0, 0, String(), clBlue);
    S->Errors()->SetSeriesColor(K.SeriesColor);
    C.Draw();
    EXPECT_EQ(DrawnColor(C, S, 80, 100), K.First);
    EXPECT_EQ(DrawnColor(C, S, 180, 60), K.Second);
  }
}

// The bars and the marker in the order a view draws them: in 3D the marker
// between the vertical bars, on a flat chart after everything.
TEST(ErrorPointSeries, DrawnOrderPerView)
{
  const struct {
    bool In3D, Orthogonal;
    int32_t Rotation, Elevation;
    const char* Order;
  } Cases[] = {
      {false, true, 0, 0, "left bottom top right point"},     {true, true, 45, 30, "left bottom point top right"},
      {true, false, 45, 30, "right top point bottom left"},   {true, false, 10, 300, "right bottom point top left"},
      {true, false, 200, 100, "right top point bottom left"}, {true, false, 300, 200, "right bottom point top left"},
      {true, false, 90, 120, "left top point bottom right"},
  };
  // The bars of AddPoint's point, each from the marker's edge outwards.
  const QMap<QString, QString> Bars = {
      {"80,100-96,100", "left"}, {"104,100-130,100", "right"}, {"100,85-100,96", "top"}, {"100,104-100,125", "bottom"}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Order);
    TPixelChart C;
    AddPoint(C);
    C.SetView3D(K.In3D);
    C.View3DOptions()->SetOrthogonal(K.Orthogonal);
    C.View3DOptions()->SetRotation(K.Rotation);
    C.View3DOptions()->SetElevation(K.Elevation);
    C.Redraw();
    QStringList Drawn;
    QString From;
    for (const QString& Call : C.Canvas->Log) {
      if (Call.startsWith(QLatin1String("MoveTo(")))
        From = Call.mid(7).chopped(1);
      else if (Call.startsWith(QLatin1String("LineTo(")) && Bars.contains(From + '-' + Call.mid(7).chopped(1)))
        Drawn << Bars.value(From + '-' + Call.mid(7).chopped(1));
      else if (Call.startsWith(QLatin1String("Cube")) || Call.startsWith(QLatin1String("Rectangle(96")))
        Drawn << QStringLiteral("point");
    }
    EXPECT_EQ(Drawn.join(' '), QString::fromLatin1(K.Order));
  }
}
