// Equi-volume boxes: centres, widths and gaps over a chart rectangle of
// known width, points outside the axis range, a range without volume,
// what each point draws, clicks on the boxes, and the horizontal axis
// taken over while the series is active and given back afterwards, and
// the sample periods.
#include "chart/series/special/EquiVolumeSeries.h"
#include "chart/series/special/tests/FinancialTestSupport.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/SeriesPointer.h"
#include "rtl/DateTime.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <algorithm>
#include <climits>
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

namespace {
// Logs the pen colour with each rectangle.
struct TEquiPenCanvas : TRecordingCanvas {
  void Rectangle(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) override
  {
    Log << QStringLiteral("Pen(%1)").arg(Pen()->Color());
    TRecordingCanvas::Rectangle(X0, Y0, X1, Y1);
  }
};

// Volumes 50, 50, 100 and 200 over 400 pixels: a pixel per volume unit,
// boxes 10-61, 60-111, 110-211 and 210-411 centred at 35, 85, 160 and 310.
// Closes: up, down, up after the first.
TEquiVolumeSeries* AddFourPeriods(TPixelChart& C)
{
  C.SetChartRect(TRect{10, C.R.Top, 410, C.R.Bottom});
  C.SetCustomChartRect(true);
  auto* S = Add<TEquiVolumeSeries>(C);
  S->Marks()->SetVisible(false);
  S->XValues()->SetDateTime(false);
  S->Add(1, 50, C.Y(100), C.Y(50), C.Y(150), C.Y(80));
  S->Add(2, 50, C.Y(100), C.Y(40), C.Y(150), C.Y(70));
  S->Add(3, 100, C.Y(100), C.Y(60), C.Y(160), C.Y(90));
  S->Add(4, 200, C.Y(100), C.Y(45), C.Y(155), C.Y(75));
  C.BottomAxis()->SetMinMax(0, 299);
  return S;
}

// The centre of each polygon's bounding box, as "x,y".
QStringList PolygonCentres(const TPixelChart& C)
{
  QStringList R;
  for (const QString& S : C.Canvas->Calls(QStringLiteral("Polygon("))) {
    int32_t L = INT32_MAX, T = INT32_MAX, Ri = INT32_MIN, B = INT32_MIN;
    for (const QString& P : S.mid(8).chopped(1).split(QLatin1Char(','))) {
      const QStringList XY = P.split(QLatin1Char(' '));
      L = std::min(L, XY[0].toInt());
      Ri = std::max(Ri, XY[0].toInt());
      T = std::min(T, XY[1].toInt());
      B = std::max(B, XY[1].toInt());
    }
    R << QStringLiteral("%1,%2").arg((L + Ri) / 2).arg((T + B) / 2);
  }
  return R;
}
} // namespace

// Outlined boxes take the down-close colour for a close below the one
// before, else black. Filled boxes with a visible volume pointer mark a
// rise in volume: below a falling box at VertSize + 2 above its low, above
// a rising box at VertSize div 2 + 4 below its high (pointer size 6).
TEST(EquiVolumeSeries, OutlinesAndVolumePointers)
{
  {
    SCOPED_TRACE("outline");
    TPixelChart C(std::make_unique<TEquiPenCanvas>());
    TEquiVolumeSeries* S = AddFourPeriods(C);
    S->SetBoxFillStyle(bfsOutline);
    S->SetDownCloseColor(clPurple);
    C.Redraw();
    QStringList Got;
    const QStringList& Log = C.Canvas->Log;
    for (int32_t I = 1; I < Log.size(); ++I)
      if (Log[I].startsWith(QStringLiteral("Rectangle(")) && !Log[I].startsWith(QStringLiteral("Rectangle(0,0,")))
        Got << Log[I - 1] + QLatin1Char(' ') + Log[I];
    const QString Black = QStringLiteral("Pen(%1) ").arg(clBlack), Down = QStringLiteral("Pen(%1) ").arg(clPurple);
    EXPECT_EQ(Got, (QStringList{Black + "Rectangle(10,50,61,150)", Black + "Rectangle(60,40,111,150)",
                                Down + "Rectangle(110,60,211,160)", Black + "Rectangle(210,45,411,155)"}));
  }
  {
    SCOPED_TRACE("fill with pointer");
    TPixelChart C;
    TEquiVolumeSeries* S = AddFourPeriods(C);
    S->VolumePointer()->SetVisible(true);
    S->VolumePointer()->SetDraw3D(false);
    C.Redraw();
    // The second box's volume equals the first's: no pointer there.
    EXPECT_EQ(PolygonCentres(C), (QStringList{"160,152", "310,52"}));
    S->VolumePointer()->SetVisible(false);
    C.Redraw();
    EXPECT_TRUE(PolygonCentres(C).isEmpty());
  }
}

// The volume pointer draws once the series holds one: made by a first
// read (as the series' page does) its triangles show, and a clone or a
// chart file, binary or text, gives it back, also at the plain pointer's
// sizes (4 by 4, which no size value writes). Given none, the series
// holds none: nothing is drawn, and nothing comes back.
TEST(EquiVolumeSeries, AVolumePointerHeldDrawsAndComesBackGivenNoneIsGone)
{
  const struct {
    const char* Name;
    int32_t Size; // 0: as made
    bool GivenNone;
  } Cases[] = {{"only read", 0, false}, {"the plain pointer's sizes", 4, false}, {"given none", 0, true}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    const auto Prepare = [&K](TEquiVolumeSeries* S) {
      TSeriesPointer* P = S->VolumePointer();
      if (K.Size) {
        P->SetHorizSize(K.Size);
        P->SetVertSize(K.Size);
      }
      if (K.GivenNone) {
        P->SetVisible(true);
        S->SetVolumePointer(nullptr);
      }
    };
    TPixelChart C;
    Prepare(AddFourPeriods(C));
    C.Redraw();
    // Rises in volume at the third box, falling (below it, VertSize + 2
    // above its low, 160), and at the fourth, rising (above it, VertSize
    // div 2 + 4 below its high, 45).
    const int32_t Size = K.Size ? K.Size : 6;
    EXPECT_EQ(PolygonCentres(C), K.GivenNone ? QStringList()
                                             : QStringList({QStringLiteral("160,%1").arg(160 - Size - 2),
                                                            QStringLiteral("310,%1").arg(45 + Size / 2 + 4)}));

    const auto Check = [&](TChartSeries* Copy) {
      auto* E = dynamic_cast<TEquiVolumeSeries*>(Copy);
      ASSERT_TRUE(E);
      EXPECT_EQ(E->HasVolumePointer(), !K.GivenNone);
      if (K.GivenNone || !E->HasVolumePointer())
        return;
      EXPECT_TRUE(E->VolumePointerIfAny()->Visible());
      EXPECT_EQ(E->VolumePointerIfAny()->HorizSize(), Size);
      EXPECT_EQ(E->VolumePointerIfAny()->VertSize(), Size);
    };
    TImageTChart A;
    auto* S = Add<TEquiVolumeSeries>(A);
    S->Add(45000, 250, 10, 12, 9, 11);
    Prepare(S);
    ExpectCopiesKeep(S, A, Check);
    SCOPED_TRACE("text chart file");
    TImageTChart Read;
    ReadThroughText(WriteChart(A), &Read);
    ASSERT_EQ(Read.SeriesCount(), 1);
    Check(Read.GetSeries(0));
  }
}

// The series draws the horizontal labels itself, one per point at its
// box's centre turned to 90 degrees, leaving out a label that would start
// before the last one drawn ends; the chart's own labels of horizontal
// axes become a blank.
TEST(EquiVolumeSeries, OwnLabelsOnePerPointWithRoom)
{
  // The columns of the labels drawn.
  const auto Columns = [](const TPixelChart& C) {
    QList<int> R;
    for (const QString& S : C.Canvas->Calls(QStringLiteral("RotateLabel("))) {
      const QStringList A = S.mid(12).chopped(1).split(QLatin1Char(','));
      EXPECT_EQ(A.value(2), QStringLiteral("90")) << S.toStdString();
      R << A[0].toInt();
    }
    return R;
  };
  {
    TPixelChart C;
    AddFourPeriods(C);
    C.Redraw();
    EXPECT_EQ(Columns(C), (QList<int>{35, 85, 160, 310}));
    String Text = QStringLiteral("12");
    ASSERT_TRUE(C.OnGetAxisLabel);
    C.OnGetAxisLabel(C.BottomAxis(), nullptr, 0, Text);
    EXPECT_EQ(Text, QStringLiteral(" "));
    Text = QStringLiteral("12");
    C.OnGetAxisLabel(C.LeftAxis(), nullptr, 0, Text);
    EXPECT_EQ(Text, QStringLiteral("12"));
    // The axis' labels switched off hide the series' own too.
    C.BottomAxis()->SetLabels(false);
    C.Redraw();
    EXPECT_TRUE(Columns(C).isEmpty());
  }
  {
    // Boxes of 0.4 pixels: the second centre within a pixel of the first,
    // the third at 10 + 0.8 + 199.6.
    TPixelChart C;
    TEquiVolumeSeries* S = AddPeriods(C, {{1, 1}, {2, 1}, {3, 998}});
    C.BottomAxis()->SetMinMax(0, 299);
    C.Redraw();
    ASSERT_LE(S->CalcXPos(1) - S->CalcXPos(0), 1);
    EXPECT_EQ(Columns(C), (QList<int>{S->CalcXPos(0), 210}));
  }
  {
    // A box at the plot's right end (centre 409 of 10 .. 410) keeps its
    // label: the limit is the chart rectangle's right, not its width
    // counted from the panel's left.
    TPixelChart C;
    TEquiVolumeSeries* S = AddPeriods(C, {{1, 998}, {2, 1}, {3, 1}});
    C.BottomAxis()->SetMinMax(0, 299);
    C.Redraw();
    ASSERT_EQ(S->CalcXPos(1), 409);
    EXPECT_EQ(Columns(C), (QList<int>{210, 409}));
  }
}

// The gallery's 3D switch gives the falling boxes the chart's first
// colour and the rising ones the light blue the series starts with.
TEST(EquiVolumeSeries, GallerySwitchRecolours)
{
  TPixelChart C;
  auto* S = Add<TEquiVolumeSeries>(C);
  S->SetUpCloseColor(clLime);
  S->SetDownCloseColor(clLime);
  S->GalleryChanged3D(false);
  EXPECT_EQ(S->DownCloseColor(), C.GetDefaultColor(0));
  EXPECT_EQ(S->UpCloseColor(), TColor(0xFCC0C0));
}
