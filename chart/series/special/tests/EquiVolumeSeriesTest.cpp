// Equi-volume boxes: centres, widths and gaps over a chart rectangle of
// known width, points outside the axis range, a range without volume,
// what each point draws, clicks on the boxes, and the horizontal axis
// taken over while the series is active and given back afterwards, and
// the sample periods.
#include "chart/series/special/EquiVolumeSeries.h"
#include "chart/series/special/tests/FinancialTestSupport.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "rtl/DateTime.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <vector>

namespace {

struct TPeriod {
  double X, Volume;
};

// The chart rectangle runs from pixel 10 to 410 (the rows stay).
TEquiVolumeSeries* AddPeriods(TPixelChart& C, const std::vector<TPeriod>& Periods)
{
  C.SetChartRect(TRect{10, C.R.Top, 410, C.R.Bottom});
  C.SetCustomChartRect(true);
  auto* S = Add<TEquiVolumeSeries>(C);
  S->Marks()->SetVisible(false);
  // Plain numbers: date labels would take room from the plot.
  S->XValues()->SetDateTime(false);
  for (const TPeriod& P : Periods)
    S->Add(P.X, P.Volume, C.Y(100), C.Y(50), C.Y(150), C.Y(80));
  return S;
}

} // namespace

TEST(EquiVolumeSeries, CentresWidthsAndGaps)
{
  const struct {
    const char* Name;
    std::vector<TPeriod> Periods;
    int32_t Gap;
    double AxisMin;
    std::vector<int32_t> Centres; // -1: not placed
    std::vector<double> Widths;
  } Cases[] = {
      {"widths by volume", {{1, 100}, {2, 300}}, 0, 0, {60, 260}, {100, 300}},
      {"a gap before each box", {{1, 100}, {2, 300}}, 10, 0, {68, 268}, {95, 285}},
      // The first point takes no room: the others share the width.
      {"a point left of the axis minimum is not counted",
       {{1, 100}, {2, 300}, {3, 100}},
       0,
       1.5,
       {-1, 160, 360},
       {100, 300, 100}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    TEquiVolumeSeries* S = AddPeriods(C, K.Periods);
    S->SetPointGap(K.Gap);
    C.BottomAxis()->SetMinMax(K.AxisMin, 299);
    C.Redraw();
    for (size_t I = 0; I < K.Centres.size(); ++I) {
      if (K.Centres[I] >= 0) {
        EXPECT_EQ(S->CalcXPos(int32_t(I)), K.Centres[I]) << I;
      }
      EXPECT_DOUBLE_EQ(S->GetCandleWidth(int32_t(I)), K.Widths[I]) << I;
    }
  }
}

TEST(EquiVolumeSeries, GaplessBoxesStandByIndex)
{
  TPixelChart C;
  TEquiVolumeSeries* S = AddPeriods(C, {{45000, 100}, {45003, 300}});
  S->SetRemoveGaps(true);
  C.BottomAxis()->SetMinMax(0, 299);
  C.Redraw();
  EXPECT_EQ(S->CalcXPos(0), 60);
  EXPECT_EQ(S->CalcXPos(1), 260);
  EXPECT_EQ(DrawnRectangles(C).size(), 3);
}

TEST(EquiVolumeSeries, WithoutVolumeTheAxisMapsAndNothingIsDrawn)
{
  TPixelChart C;
  TEquiVolumeSeries* S = AddPeriods(C, {{100, 0}, {200, 0}});
  C.BottomAxis()->SetMinMax(0, 299);
  C.Redraw();
  EXPECT_DOUBLE_EQ(S->TotalVolume(), 0);
  EXPECT_DOUBLE_EQ(S->GetCandleWidth(0), 0);
  EXPECT_EQ(S->CalcXPos(1), C.BottomAxis()->OwnCalcPosValue(200));
  EXPECT_FALSE(S->IsPointInChartRect(0));
  const QStringList Boxes = DrawnRectangles(C);
  EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char(' ')).toStdString();
}

TEST(EquiVolumeSeries, EachPointsBoxes)
{
  // Point 0: white only. Point 1 closes higher: white, then the up colour
  // from the close to the low. Point 2 closes lower: white, then the down
  // colour from the high to the close.
  TPixelChart C;
  C.SetChartRect(TRect{10, C.R.Top, 410, C.R.Bottom});
  C.SetCustomChartRect(true);
  auto* S = Add<TEquiVolumeSeries>(C);
  S->Marks()->SetVisible(false);
  S->XValues()->SetDateTime(false);
  S->Add(1, 100, C.Y(100), C.Y(50), C.Y(150), C.Y(80));
  S->Add(2, 100, C.Y(100), C.Y(40), C.Y(150), C.Y(70));
  S->Add(3, 200, C.Y(100), C.Y(60), C.Y(160), C.Y(90));
  C.BottomAxis()->SetMinMax(0, 299);
  C.Redraw();
  const QStringList Boxes = DrawnRectangles(C);
  EXPECT_EQ(Boxes, (QStringList{"Rectangle(10,50,111,150)", "Rectangle(110,40,211,150)", "Rectangle(110,70,211,150)",
                                "Rectangle(210,60,411,160)", "Rectangle(210,60,411,90)"}));
  EXPECT_EQ(S->CalcYPos(2), 160);
}

TEST(EquiVolumeSeries, ClicksOnTheBoxes)
{
  TPixelChart C;
  TEquiVolumeSeries* S = AddPeriods(C, {{1, 100}, {2, 300}});
  C.BottomAxis()->SetMinMax(0, 299);
  C.Redraw();
  const struct {
    int32_t X, Y, Expected;
  } Cases[] = {{20, 100, 0}, {109, 60, 0}, {200, 149, 1}, {300, 100, 1}, {200, 40, -1}, {5, 100, -1}};
  for (const auto& K : Cases)
    EXPECT_EQ(S->Clicked(K.X, K.Y), K.Expected) << K.X << "," << K.Y;
}

TEST(EquiVolumeSeries, TheAxisIsGivenBack)
{
  TPixelChart C;
  TChartAxis* A = C.BottomAxis();
  A->SetIncrement(5);
  A->SetLabelsAngle(0);
  A->LabelsFont()->SetSize(9);
  TEquiVolumeSeries* S = AddPeriods(C, {{1, 100}, {2, 300}});
  EXPECT_TRUE(A->HasPositionHook());
  EXPECT_DOUBLE_EQ(A->Increment(), 1);
  EXPECT_EQ(A->LabelsAngle(), 90);
  EXPECT_EQ(A->LabelsFont()->Size(), 6);
  EXPECT_TRUE(A->LabelsGridIgnoresLabelSize());
  ASSERT_TRUE(C.Axes().CalcPosLabels);
  S->SetActive(false);
  EXPECT_FALSE(A->HasPositionHook());
  EXPECT_FALSE(C.Axes().CalcPosLabels);
  EXPECT_DOUBLE_EQ(A->Increment(), 5);
  EXPECT_EQ(A->LabelsAngle(), 0);
  EXPECT_EQ(A->LabelsFont()->Size(), 9);
  EXPECT_FALSE(A->LabelsGridIgnoresLabelSize());
  S->SetActive(true);
  EXPECT_TRUE(A->HasPositionHook());
  S->SetParentChart(nullptr);
  EXPECT_FALSE(A->HasPositionHook());
  EXPECT_DOUBLE_EQ(A->Increment(), 5);
  delete S;
}

TEST(EquiVolumeSeries, RoomForTheDateLabels)
{
  TPixelChart C;
  TEquiVolumeSeries* S = AddPeriods(C, {{45000, 100}, {45001, 300}});
  S->XValues()->SetDateTime(true);
  C.BottomAxis()->SetMinMax(44999, 45002);
  C.Redraw();
  const auto Room = C.Axes().CalcPosLabels;
  ASSERT_TRUE(Room);
  C.Canvas->AssignFont(C.BottomAxis()->LabelsFont());
  const int32_t Width = C.Canvas->TextWidth(S->XLabelText(C.BottomAxis(), 0));
  EXPECT_GT(Width, 0);
  EXPECT_EQ(Room(C.BottomAxis(), 3), Width);
  // Other axes, and numbers instead of dates, keep what they asked for.
  EXPECT_EQ(Room(C.LeftAxis(), 3), 3);
  S->XValues()->SetDateTime(false);
  EXPECT_EQ(Room(C.BottomAxis(), 3), 3);
}

TEST(EquiVolumeSeries, MarksReadTheVolumeAgainstTheMean)
{
  TPixelChart C;
  TEquiVolumeSeries* S = AddPeriods(C, {{1, 100}, {2, 300}});
  EXPECT_EQ(S->GetMarkText(0), QStringLiteral("0.5"));
  EXPECT_EQ(S->GetMarkText(1), QStringLiteral("1.5"));
}

TEST(EquiVolumeSeries, SamplePeriodsEndADayBeforeNow)
{
  // A clock at six in the evening: the sample dates keep its time of day.
  SetNowFunction([] { return TDateTime(45000.75); });
  const auto RestoreClock = qScopeGuard([] { SetNowFunction(nullptr); });
  // volume, open, high, low, close
  const double Rows[6][5] = {
      {215, 15.1, 15.5, 12.3, 12.9},   {171, 12.9, 13.1, 11.5, 11.7},   {121, 11.7, 12.6, 10.9, 11.9},
      {415, 12.2, 14.1, 11.95, 12.95}, {212, 12.95, 15.99, 12.8, 13.8}, {73, 14.1, 15.1, 12, 12},
  };
  TPixelChart C;
  auto* S = Add<TEquiVolumeSeries>(C);
  constexpr int32_t N = 12;
  S->AddSampleValues(N);
  ASSERT_EQ(S->Count(), N);
  const auto RowOf = [&](int32_t P) {
    for (int32_t R = 0; R < 6; ++R)
      if (S->VolumeValues()->GetValue(P) == Rows[R][0] && S->OpenValues()->GetValue(P) == Rows[R][1] &&
          S->HighValues()->GetValue(P) == Rows[R][2] && S->LowValues()->GetValue(P) == Rows[R][3] &&
          S->CloseValues()->GetValue(P) == Rows[R][4])
        return R;
    return -1;
  };
  for (int32_t P = 0; P < N; ++P) {
    SCOPED_TRACE(P);
    EXPECT_DOUBLE_EQ(S->XValues()->GetValue(P), 45000.75 - (N - P));
    if (P < 6)
      EXPECT_EQ(RowOf(P), P);
    else
      EXPECT_GE(RowOf(P), 1); // a random one of the last five rows
  }
}
