// 3D points with error bars: the drawing order per view with its depth
// group, the six amounts stored positive, depth bars that show only
// beyond the marker and only with their pens, clicks on a depth bar's
// cap, chart files, samples and golden images.
#include "chart/series/special/ErrorPointSeries.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/PointSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A rotated 3D chart with one point in the middle of each axis' range
// and errors of a quarter of each range to every side, or of Depth only
// toward the front and the back.
struct TErrorPoint3DChart {
  explicit TErrorPoint3DChart(double Depth = 2.5) : Chart(320, 260)
  {
    Chart.Legend()->SetVisible(false);
    Chart.SetView3D(true);
    Chart.View3DOptions()->SetOrthogonal(false);
    Chart.View3DOptions()->SetRotation(330);
    Chart.View3DOptions()->SetElevation(340);
    Chart.View3DOptions()->SetZoom(70);
    // A deep chart, so that the depth axis spreads its range.
    Chart.SetChart3DPercent(70);
    Series = Add<TErrorPoint3DSeries>(Chart);
    Series->Add(5, 5, 5, 2.5, 2.5, 2.5, 2.5, Depth, Depth);
    Series->AddXYZ(0, 0, 0);
    Series->AddXYZ(10, 10, 10);
    Series->SetNull(1);
    Series->SetNull(2);
  }
  QImage Picture()
  {
    Chart.Draw();
    return Chart.Image.copy();
  }
  TImageTChart Chart;
  TErrorPoint3DSeries* Series;
};

} // namespace

TEST(ErrorPoint3DSeries, DrawOrderPerView)
{
  const struct {
    bool Rotated;
    int32_t Rotation, Elevation;
    bool LeftFirst, TopFirst, FrontFirst;
  } Cases[] = {
      {false, 45, 30, true, false, false},
      {true, 45, 30, false, true, false},
      {true, 45, 120, true, true, true},
      {true, 90, 200, true, false, true},
      {true, 0, 300, false, false, false},
      {true, 100, 0, false, true, true},
      {true, 180, 91, true, true, false},
      {true, 150, 270, true, false, false},
      {true, 91, 359, false, false, true},
      {true, 200, 10, true, true, true},
      {true, 270, 180, false, true, false},
      {true, 181, 181, false, false, false},
      {true, 250, 330, true, false, true},
      {true, 300, 45, true, true, false},
      {true, 359, 100, false, true, true},
      {true, 271, 200, false, false, true},
      {true, 330, 340, true, false, false},
      // Negative angles count from 360: -30 is 330, -20 is 340.
      {true, -30, -20, true, false, false},
  };
  for (const auto& K : Cases) {
    const auto O = TCustomErrorPoint3DSeries::DrawOrder(K.Rotated, K.Rotation, K.Elevation);
    EXPECT_EQ(O.LeftFirst, K.LeftFirst) << K.Rotation << " " << K.Elevation;
    EXPECT_EQ(O.TopFirst, K.TopFirst) << K.Rotation << " " << K.Elevation;
    EXPECT_EQ(O.FrontFirst, K.FrontFirst) << K.Rotation << " " << K.Elevation;
  }
}

namespace {
// Records the 3D lines with their depths, for the order of the bars.
class TErrorDepthCanvas : public TRecordingCanvas {
public:
  using TRecordingCanvas::LineTo3D;
  using TRecordingCanvas::MoveTo3D;
  void HorizLine3D(int32_t L, int32_t R, int32_t Y, int32_t Z) override
  {
    Rec("H3", {double(L), double(R), double(Y), double(Z)});
  }
  void VertLine3D(int32_t X, int32_t T, int32_t B, int32_t Z) override
  {
    Rec("V3", {double(X), double(T), double(B), double(Z)});
  }
  void MoveTo3D(int32_t X, int32_t Y, int32_t Z) override { Rec("M3", {double(X), double(Y), double(Z)}); }
  void LineTo3D(int32_t X, int32_t Y, int32_t Z) override { Rec("L3", {double(X), double(Y), double(Z)}); }
};

// The call's numbers, as the recording canvas writes them.
QList<int32_t> CallArgs(const QString& Call)
{
  QList<int32_t> Result;
  const QString Inside = Call.section('(', 1).chopped(1);
  for (const QString& A : Inside.split(','))
    Result << A.toInt();
  return Result;
}
} // namespace

// The six bars and the marker in the order a view draws them: the depth
// group (front, marker, back or back, marker, front) between the vertical
// bars, and those between the horizontal ones.
TEST(ErrorPoint3DSeries, DrawnOrderPerView)
{
  const struct {
    bool Orthogonal;
    int32_t Rotation, Elevation;
    const char* Order;
  } Cases[] = {
      {true, 45, 30, "left bottom back point front top right"},
      {false, 45, 30, "right top back point front bottom left"},
      {false, 100, 0, "right top front point back bottom left"},
      {false, 200, 10, "left top front point back bottom right"},
      {false, 330, 340, "left bottom back point front top right"},
      {false, 300, 100, "right top front point back bottom left"},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Order);
    TErrorPoint3DChart P;
    auto Canvas = std::make_unique<TErrorDepthCanvas>();
    TErrorDepthCanvas* Rec = Canvas.get();
    P.Chart.SetInternalCanvas(std::move(Canvas));
    P.Chart.View3DOptions()->SetOrthogonal(K.Orthogonal);
    P.Chart.View3DOptions()->SetRotation(K.Rotation);
    P.Chart.View3DOptions()->SetElevation(K.Elevation);
    P.Chart.Draw();
    const int32_t X = P.Series->CalcXPos(0), Y = P.Series->CalcYPos(0), Z = P.Series->CalcZPos(0);
    // The series draws after the walls and axes, inside the clipped cube.
    const QStringList Log = Rec->Log.mid(Rec->Log.indexOf(QStringLiteral("ClipCube()")));
    QStringList Drawn;
    for (int32_t I = 0; I < Log.size(); ++I) {
      const QString& Call = Log[I];
      const QList<int32_t> A = CallArgs(Call);
      if (Call.startsWith(QLatin1String("H3")) && A[2] == Y)
        Drawn << (A[1] <= X ? "left" : "right");
      else if (Call.startsWith(QLatin1String("V3")) && A[0] == X)
        Drawn << (A[2] <= Y ? "top" : "bottom");
      else if (Call.startsWith(QLatin1String("M3")) && A[0] == X && A[1] == Y && I + 1 < Log.size())
        Drawn << (CallArgs(Log[I + 1])[2] < Z ? "front" : "back");
      else if (Call.startsWith(QLatin1String("Cube")))
        Drawn << QStringLiteral("point");
    }
    EXPECT_EQ(Drawn.join(' '), QString::fromLatin1(K.Order));
  }
}

TEST(ErrorPoint3DSeries, SixAmountsStoredPositiveWithAHiddenLine)
{
  TErrorPoint3DSeries S(nullptr);
  EXPECT_FALSE(S.Pen()->Visible());
  EXPECT_EQ(S.GetEditorClass(), QStringLiteral("TErrorPoint3DSeriesEditor"));
  EXPECT_EQ(S.Errors()->Front()->Name(), QStringLiteral("FrontErrors"));
  EXPECT_EQ(S.Errors()->Back()->Name(), QStringLiteral("BackErrors"));
  const int32_t I = S.Add(1, 2, 3, -4, -5, -6, -7, -8, -9);
  ASSERT_EQ(I, 0);
  EXPECT_DOUBLE_EQ(S.ZValues()->GetValue(0), 3);
  const TErrors3D* E = S.Errors();
  const double Stored[] = {E->Left()->GetValue(0),   E->Right()->GetValue(0), E->Top()->GetValue(0),
                           E->Bottom()->GetValue(0), E->Front()->GetValue(0), E->Back()->GetValue(0)};
  const double Expected[] = {4, 5, 6, 7, 8, 9};
  for (size_t K = 0; K < 6; ++K)
    EXPECT_DOUBLE_EQ(Stored[K], Expected[K]) << K;

  // Samples give every point its six amounts, the depth ones from the Z
  // range divided by 20 to 23.
  TErrorPoint3DSeries Samples(nullptr);
  Samples.FillSampleValues(8);
  ASSERT_EQ(Samples.Count(), 8);
  const double ZRange = Samples.ZValues()->MaxValue() - Samples.ZValues()->MinValue();
  for (int32_t P = 0; P < 8; ++P) {
    EXPECT_GE(Samples.Errors()->Front()->GetValue(P), ZRange / 23 - 1e-9) << P;
    EXPECT_LE(Samples.Errors()->Back()->GetValue(P), ZRange / 20 + 1e-9) << P;
  }
}

TEST(ErrorPoint3DSeries, DepthBarsShowBeyondTheMarkerAndWithTheirPens)
{
  TErrorPoint3DChart Long;
  const QImage WithBars = Long.Picture();
  Long.Series->Errors()->Format()->Front()->SetVisible(false);
  Long.Series->Errors()->Format()->Back()->SetVisible(false);
  const QImage Hidden = Long.Picture();
  EXPECT_NE(WithBars, Hidden);

  // Depth errors shorter than the marker's depth would lie inside it.
  TErrorPoint3DChart Short(0.01);
  const QImage Inside = Short.Picture();
  Short.Series->Errors()->Format()->Front()->SetVisible(false);
  Short.Series->Errors()->Format()->Back()->SetVisible(false);
  EXPECT_EQ(Inside, Short.Picture());
}

TEST(ErrorPoint3DSeries, ClicksOnTheFrontCap)
{
  TErrorPoint3DChart C;
  C.Series->Pointer()->SetVisible(false);
  C.Chart.Draw();
  TErrorPoint3DSeries* S = C.Series;
  // The front cap stands at the depth of Z less the front error.
  const int32_t X = S->CalcXPos(0), Y = S->CalcYPos(0);
  const int32_t Tip = C.Chart.DepthAxis()->CalcPosValue(5 - 2.5);
  const TPoint Cap = C.Chart.InternalCanvas()->Calculate3DPosition(X, Y, Tip);
  EXPECT_EQ(S->Clicked(Cap.X, Cap.Y), 0);
  S->Errors()->Format()->Front()->SetVisible(false);
  S->Errors()->Format()->Left()->SetVisible(false);
  S->Errors()->Format()->Right()->SetVisible(false);
  S->Errors()->Format()->Top()->SetVisible(false);
  S->Errors()->Format()->Bottom()->SetVisible(false);
  EXPECT_EQ(S->Clicked(Cap.X, Cap.Y), -1);
}

TEST(ErrorPoint3DSeries, ChartFilesKeepTheDepthErrorsAndPens)
{
  // The line starts hidden; one the user shows comes back shown.
  for (const bool LineShown : {false, true}) {
    SCOPED_TRACE(LineShown ? "line shown" : "line hidden");
    TImageTChart A;
    auto* S = Add<TErrorPoint3DSeries>(A);
    S->SetName(QStringLiteral("Errors3D"));
    S->Add(1, 2, 3, 4, 5, 6, 7, 8, 9);
    S->Errors()->Format()->Back()->SetColor(clRed);
    S->Errors()->Format()->Front()->SetWidth(3);
    S->Pen()->SetVisible(LineShown);
    TBytesStream Out;
    WriteComponentToStream(Out, &A);
    TImageTChart B;
    TBytesStream In(Out.Bytes());
    ReadComponentFromStream(In, &B);
    ASSERT_EQ(B.SeriesCount(), 1);
    auto* R = dynamic_cast<TErrorPoint3DSeries*>(B.GetSeries(0));
    ASSERT_TRUE(R);
    ASSERT_EQ(R->Count(), 1);
    EXPECT_DOUBLE_EQ(R->Errors()->Front()->GetValue(0), 8);
    EXPECT_DOUBLE_EQ(R->Errors()->Back()->GetValue(0), 9);
    EXPECT_EQ(R->Errors()->Format()->Back()->Color(), clRed);
    EXPECT_EQ(R->Errors()->Format()->Front()->Width(), 3);
    EXPECT_EQ(R->Pen()->Visible(), LineShown);
  }
}

TEST(ErrorPoint3DSeries, Goldens)
{
  const TGoldenChartCase Cases[] = {
      {"errorpoint3d_rotated", true, 320, 260,
       [](TImageTChart& C) {
         C.Legend()->SetVisible(false);
         C.View3DOptions()->SetOrthogonal(false);
         C.View3DOptions()->SetRotation(330);
         C.View3DOptions()->SetElevation(340);
         C.View3DOptions()->SetZoom(70);
         C.SetChart3DPercent(70);
         auto* S = Add<TErrorPoint3DSeries>(C);
         S->Errors()->Format()->Front()->SetColor(clRed);
         S->Errors()->Format()->Back()->SetColor(clBlue);
         S->Add(2, 3, 2, 0.8, 0.6, 1, 1.2, 1.5, 1.5);
         S->Add(5, 6, 5, 0.5, 1, 0.7, 0.7, 2, 1);
         S->Add(8, 4, 8, 1, 0.5, 1.2, 0.4, 1, 2);
       }},
  };
  for (const auto& K : Cases)
    CheckChartGoldens(K);
}

namespace {
// How many times Change repaints a chart showing a 3D error point.
int32_t RepaintsOf(const std::function<void(TErrors3D*)>& Change)
{
  TImageChart C;
  auto* S = Add<TErrorPoint3DSeries>(C);
  S->Add(1, 2, 3, 4, 5, 6, 7, 8, 9);
  C.Draw();
  int32_t Repaints = 0;
  C.OnInvalidate = [&] { ++Repaints; };
  Change(S->Errors());
  return Repaints;
}
} // namespace

// The settings of the errors repaint the series when they change.
TEST(ErrorPoint3DSeries, ChangedSettingsRepaint)
{
  const struct {
    const char* Name;
    std::function<void(TErrors3D*)> Change;
    bool Repaints;
  } Cases[] = {
      {"Size", [](TErrors3D* E) { E->SetSize(50); }, true},
      {"Size unchanged", [](TErrors3D* E) { E->SetSize(100); }, false},
      {"SizeUnits", [](TErrors3D* E) { E->SetSizeUnits(ewuPixels); }, true},
      {"SizeUnits unchanged", [](TErrors3D* E) { E->SetSizeUnits(ewuPercent); }, false},
      {"SeriesColor", [](TErrors3D* E) { E->SetSeriesColor(true); }, true},
      {"SeriesColor unchanged", [](TErrors3D* E) { E->SetSeriesColor(false); }, false},
  };
  for (const auto& K : Cases)
    EXPECT_EQ(RepaintsOf(K.Change) > 0, K.Repaints) << K.Name;
}

// A list written in place of an error list lends it its settings, and the
// series repaints, as the series' own value lists do.
TEST(ErrorPoint3DSeries, WrittenListsLendTheirSettings)
{
  TPointSeries Source(nullptr);
  TChartValueList* Given = Source.YValues();
  Given->SetOrder(loDescending);
  const struct {
    const char* Name;
    void (TErrors3D::*Set)(TChartValueList*);
    TChartValueList* (TErrors3D::*Get)() const;
  } Cases[] = {
      {"Left", &TErrors3D::SetLeft, &TErrors3D::Left},    {"Right", &TErrors3D::SetRight, &TErrors3D::Right},
      {"Top", &TErrors3D::SetTop, &TErrors3D::Top},       {"Bottom", &TErrors3D::SetBottom, &TErrors3D::Bottom},
      {"Front", &TErrors3D::SetFront, &TErrors3D::Front}, {"Back", &TErrors3D::SetBack, &TErrors3D::Back},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TChartListOrder Order = loNone;
    EXPECT_GT(RepaintsOf([&](TErrors3D* E) {
                (E->*K.Set)(Given);
                Order = (E->*K.Get)()->Order();
              }),
              0);
    EXPECT_EQ(Order, loDescending);
  }
}
