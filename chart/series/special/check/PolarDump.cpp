// Screen positions of polar, polar bar and radar points and the pixel radii
// of rings, over a table of axes, rotations, chart shapes and data sets,
// printed with everything they were computed from for the numpy check
// beside it. Lines:
//   "case,<name>,<kind>,cx,cy,xradius,yradius,axisxradius,axisyradius,
//    halfpen,pointervisible,inflate,horizsize,vertsize,rotation"
//   "axis,<h|v>,min,max,logarithmic,inverted"
//   "pt,index,angle,value,x,y" (polar kinds; the angle as stored)
//   "radarset,points,points of the other series", "label,index,text" (as added)
//   "radar,index,count,maxcount,clockwise,value,x,y,angle,increment,label"
//   "ring,value,xradius,yradius"
#include "chart/series/special/check/DumpProgram.h"
#include "chart/canvas/ZuzPen.h"
#include "platform/Canvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomChart.h"
#include "chart/core/LabelsList.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/series/special/PolarSeries.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A flat chart that draws into its own raster image, so a drawing needs no window. The image has
// the size of the chart bounds.
class TDumpChart : public TChart {
public:
  TDumpChart(int32_t W, int32_t H) : TChart(nullptr), Image(W, H, QImage::Format_RGB32)
  {
    SetBounds(0, 0, W, H);
    Canvas()->BindImage(&Image);
    SetView3D(false);
  }
  // Members are destroyed after this body runs and the TChart base after them, so the canvas has
  // to let go of the image here, while it still exists.
  ~TDumpChart() override { Canvas()->Release(); }
  QImage Image;
};

// The tables in main fill this by position: minimum, maximum, logarithmic, inverted.
struct TAxisRange {
  double Min, Max;
  bool Log, Inverted;
};

void SetAxis(TChartAxis* A, const TAxisRange& R)
{
  A->SetMinMax(R.Min, R.Max);
  A->SetLogarithmic(R.Log);
  A->SetInverted(R.Inverted);
}

void PrintAxis(const char* Which, const TChartAxis* A)
{
  // Seventeen significant digits let a double be read back exactly, so the check computes from the
  // same values as the chart.
  std::printf("axis,%s,%.17g,%.17g,%d,%d\n", Which, A->Minimum(), A->Maximum(), int(A->Logarithmic()),
              int(A->Inverted()));
}

// Writes the case line and then its two axis lines. Call it after the final SetAxis calls, since
// it reads the series and axes as they are at that moment.
void PrintCase(const char* Name, const char* Kind, const TCustomPolarSeries* S)
{
  std::printf("case,%s,%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d\n", Name, Kind, S->CircleXCenter(), S->CircleYCenter(),
              S->XRadius(), S->YRadius(), S->AxisXRadius, S->AxisYRadius, S->CirclePen()->HalfWidth(),
              int(S->Pointer()->Visible()), int(S->Pointer()->InflateMargins()), S->Pointer()->HorizSize(),
              S->Pointer()->VertSize(), S->RotationAngle());
  PrintAxis("h", S->GetHorizAxis());
  PrintAxis("v", S->GetVertAxis());
}

void PrintRings(TCustomPolarSeries* S, const TAxisRange& V)
{
  // The steps are linear in value on a logarithmic axis too: for 1 to 1000, 0.5 gives 500.5. The
  // last factor lies beyond the maximum: for 2 to 12 it gives 14.
  for (double F : {0.0, 0.125, 0.25, 1.0 / 3, 0.5, 0.75, 1.0, 1.2}) {
    const double Value = V.Min + F * (V.Max - V.Min);
    int32_t RX, RY;
    S->CalcXYRadius(Value, RX, RY);
    std::printf("ring,%.17g,%d,%d\n", Value, RX, RY);
  }
}

struct TPolarCase {
  const char* Name;
  int32_t Width, Height;
  TAxisRange H, V;
  int32_t Rotation;
  bool Circled;
  int32_t CirclePenWidth;
  bool PointerVisible;
  int32_t Points;
};

// S is the series class under test. Each call takes two numbers per random point from the shared
// generator, so the points of a case depend on all the calls before it.
template <class S>
void DumpPolar(const TPolarCase& K, const char* Kind, TNoise& Noise)
{
  TDumpChart Chart(K.Width, K.Height);
  auto* Series = new S(&Chart);
  Series->SetParentChart(&Chart);
  Series->SetCircled(K.Circled);
  Series->SetRotationAngle(K.Rotation);
  Series->CirclePen()->SetWidth(K.CirclePenWidth);
  Series->Pointer()->SetVisible(K.PointerVisible);
  // Unequal sizes make an exchange of the horizontal and vertical size visible where the pointer
  // affects the radii.
  Series->Pointer()->SetHorizSize(3);
  Series->Pointer()->SetVertSize(5);
  // Angles over the whole turn and beyond; values from below the vertical
  // range to above it, so the centre rule is met too.
  const double Span = K.V.Max - K.V.Min;
  // Angles run from -90 up to 450. For an axis of 0 to 10 the values run from -1 to 11; for a
  // logarithmic one of 1 to 1000, from 0.5 to 1099.9.
  for (int32_t I = 0; I < K.Points; ++I) {
    const double Angle = -90 + 540 * Noise.Next();
    // A logarithmic axis takes no negative values.
    const double Low = K.V.Log ? K.V.Min * 0.5 : K.V.Min - 0.1 * Span;
    double Value = Low + (K.V.Max + 0.1 * Span - Low) * Noise.Next();
    // The random value is drawn before it is replaced, so these points do not shift the sequence.
    // With 30 points, indexes 3, 10, 17 and 24 sit on the minimum and 5, 12, 19 and 26 on the
    // maximum.
    if (I % 7 == 3)
      Value = K.V.Min; // exactly at the minimum
    if (I % 7 == 5)
      Value = K.V.Max;
    Series->AddPolar(Angle, Value);
  }
  // Angles a whole number of degrees, where halves and exact axes occur.
  for (double Angle : {0.0, 30.0, 45.0, 60.0, 90.0, 180.0, 270.0, 330.0})
    Series->AddPolar(Angle, K.V.Min + 0.5 * Span);
  SetAxis(Chart.BottomAxis(), K.H);
  SetAxis(Chart.LeftAxis(), K.V);
  Chart.Draw();
  // The drawing may widen an axis: fix both again and read the geometry
  // the positions are computed from.
  SetAxis(Chart.BottomAxis(), K.H);
  SetAxis(Chart.LeftAxis(), K.V);
  PrintCase(K.Name, Kind, Series);
  // Runs to Count(), not K.Points, so the eight whole-degree points are included: 38 lines for a
  // case of 30.
  for (int32_t I = 0; I < Series->Count(); ++I)
    std::printf("pt,%d,%.17g,%.17g,%d,%d\n", I, Series->AngleValues()->GetValue(I), Series->YValues()->GetValue(I),
                Series->CalcXPos(I), Series->CalcYPos(I));
  PrintRings(Series, K.V);
}

// With OtherPoints 0 the second series is still created, but stays empty.
struct TRadarCase {
  const char* Name;
  int32_t Points, OtherPoints;
  bool ClockWise;
  TAxisRange V;
};

void DumpRadar(const TRadarCase& K, TNoise& Noise)
{
  TDumpChart Chart(360, 300);
  auto* Radar = new TRadarSeries(&Chart);
  Radar->SetParentChart(&Chart);
  Radar->Pointer()->SetVisible(false);
  // A second series decides the spoke count when it has more points.
  auto* Other = new TRadarSeries(&Chart);
  Other->SetParentChart(&Chart);
  // The other series takes its numbers first, so changing OtherPoints also changes the values of
  // the series under test.
  for (int32_t I = 0; I < K.OtherPoints; ++I)
    Other->Add(K.V.Min + (K.V.Max - K.V.Min) * Noise.Next());
  // Indexes 1, 4, 7 and so on get no text, so the dump also shows what GetCircleLabel returns for
  // a point without a label.
  for (int32_t I = 0; I < K.Points; ++I)
    Radar->Add(K.V.Min + (K.V.Max - K.V.Min) * Noise.Next(), I % 3 == 1 ? String() : QStringLiteral("P%1").arg(I));
  Radar->SetClockWiseLabels(K.ClockWise);
  SetAxis(Chart.LeftAxis(), K.V);
  SetAxis(Chart.BottomAxis(), K.V);
  Chart.Draw();
  SetAxis(Chart.LeftAxis(), K.V);
  SetAxis(Chart.BottomAxis(), K.V);
  PrintCase(K.Name, "radar", Radar);
  std::printf("radarset,%d,%d\n", Radar->Count(), Other->Count());
  // These lines give the stored texts in index order; the radar lines below give the text
  // GetCircleLabel returns for the same index, and the two can be compared.
  for (int32_t I = 0; I < Radar->Count(); ++I)
    std::printf("label,%d,%s\n", I, Radar->Labels()->GetLabel(I).toUtf8().constData());
  for (int32_t I = 0; I < Radar->Count(); ++I) {
    String Label;
    Radar->GetCircleLabel(0, I, Label);
    std::printf("radar,%d,%d,%d,%d,%.17g,%d,%d,%.17g,%.17g,%s\n", I, Radar->Count(), Radar->IMaxValuesCount,
                int(K.ClockWise), Radar->YValues()->GetValue(I), Radar->CalcXPos(I), Radar->CalcYPos(I),
                Radar->GetxValue(I), Radar->AngleIncrement(), Label.toUtf8().constData());
  }
  PrintRings(Radar, K.V);
}

} // namespace

int main(int argc, char** argv)
{
  TDumpApplication App(argc, argv);
  // One generator serves all the cases in order. Inserting, removing or resizing a case changes
  // the random data of every later one, the radar cases included.
  TNoise Noise(14);
  const TAxisRange Plain{0, 10, false, false};
  // In "degenerate" the span is 0, so every value and every ring is 5 and the radius code meets an
  // empty range. In "logarithmic from zero" the points placed on the minimum are exactly 0.
  const TPolarCase Polar[] = {
      {"plain", 300, 300, Plain, Plain, 0, true, 1, false, 30},
      {"rotated", 300, 300, Plain, Plain, 30, true, 1, false, 30},
      {"raised minimum", 320, 280, {2, 12, false, false}, {2, 12, false, false}, 45, true, 1, false, 30},
      {"own horizontal range", 300, 300, {0, 40, false, false}, {-5, 5, false, false}, 0, true, 1, false, 30},
      {"inverted", 300, 300, {0, 10, false, true}, {0, 10, false, true}, 270, true, 1, false, 30},
      {"logarithmic", 300, 300, {1, 1000, true, false}, {1, 1000, true, false}, 0, true, 1, false, 30},
      {"logarithmic inverted", 300, 300, {1, 1000, true, true}, {1, 1000, true, true}, 90, true, 1, false, 30},
      {"logarithmic below one", 300, 300, {0.5, 40, true, false}, {0.5, 40, true, false}, 0, true, 1, false, 30},
      {"logarithmic from zero", 300, 300, {0, 100, true, false}, {0, 100, true, false}, 0, true, 1, false, 30},
      {"degenerate", 300, 300, {5, 5, false, false}, {5, 5, false, false}, 0, true, 1, false, 10},
      {"ellipse", 400, 220, Plain, Plain, 15, false, 1, false, 30},
      {"wide circle pen", 300, 300, Plain, Plain, 0, true, 7, false, 30},
      {"pointer inflates", 300, 260, Plain, Plain, 0, false, 4, true, 30},
  };
  // Both kinds share the settings of a case but not its random points, because the second call
  // continues the sequence where the first stopped.
  for (const TPolarCase& K : Polar) {
    DumpPolar<TPolarSeries>(K, "polar", Noise);
    DumpPolar<TPolarBarSeries>(K, "polarbar", Noise);
  }
  const TRadarCase Radar[] = {
      {"radar five", 5, 0, false, Plain},
      {"radar six", 6, 3, false, {0, 20, false, false}},
      {"radar clockwise", 7, 0, true, Plain},
      {"radar spokes from another series", 4, 9, false, Plain},
      {"radar clockwise spokes from another", 4, 9, true, {1, 1000, true, false}},
      {"radar one point", 1, 0, false, Plain},
  };
  for (const TRadarCase& K : Radar)
    DumpRadar(K, Noise);
  return 0;
}
