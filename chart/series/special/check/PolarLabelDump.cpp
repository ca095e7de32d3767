// The angle labels round a polar circle, over a table of label settings,
// rotations, increments, circle pens and chart shapes, printed with
// everything they were placed from for the numpy check beside it. The
// canvas measures text in a fixed metric of the case (every character
// CharWidth pixels wide, TextHeight high) and records where each label
// is written. Lines:
//   "aligns,left,right,center" (the canvas' alignment codes)
//   "case,<name>,cx,cy,xradius,yradius,axisxradius,axisyradius,halfpen,
//    circleheight,inside,rotated,margin,rotation,increment,antioverlap,
//    clockwise,textheight,charwidth"
//   "text,x,y,align,<text>" (a plain label)
//   "rot,x,y,align,angle,<text>" (a rotated label)
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/special/PolarSeries.h"
#include "chart/series/special/check/DumpProgram.h"
#include "platform/Canvas.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Replaces text measurement and text output, so label positions do not depend on the fonts
// installed. Printing starts off, which lets a chart be drawn once without writing any lines.
class TLabelCanvas : public TRecordingCanvas {
public:
  TLabelCanvas(int32_t AHeight, int32_t AChar) : FHeight(AHeight), FChar(AChar) {}
  int32_t TextHeight(const String&) override { return FHeight; }
  // Counts the string's characters: "330" at 6 pixels each is 18 wide.
  int32_t TextWidth(const String& St) override { return FChar * int32_t(St.size()); }
  void TextOut3D(int32_t X, int32_t Y, int32_t, const String& Text, bool) override
  {
    // The alignment is read at the moment of the call, because X alone does not tell which part of
    // the text it refers to. Whatever the chart writes through this call is printed while Printing
    // is on.
    if (Printing)
      std::printf("text,%d,%d,%d,%s\n", X, Y, GetTextAlign(), Text.toUtf8().constData());
  }
  void RotateLabel3D(int32_t X, int32_t Y, int32_t, const String& Text, double Angle, bool) override
  {
    if (Printing)
      std::printf("rot,%d,%d,%d,%.17g,%s\n", X, Y, GetTextAlign(), Angle, Text.toUtf8().constData());
  }
  bool Printing = false;

private:
  int32_t FHeight, FChar;
};

// Binds no image: the caller installs the canvas before the first drawing.
class TDumpChart : public TChart {
public:
  TDumpChart(int32_t W, int32_t H) : TChart(nullptr)
  {
    SetBounds(0, 0, W, H);
    SetView3D(false);
  }
};

// Filled by position from the table in main, so a new field must be added at the same place in
// every row.
struct TLabelCase {
  const char* Name;
  int32_t Width, Height;
  bool Circled;
  bool Inside, Rotated;
  int32_t Margin, Rotation;
  double Increment;
  bool AntiOverlap, ClockWise;
  int32_t CirclePenWidth;
  int32_t TextHeight, CharWidth;
};

void Dump(const TLabelCase& K)
{
  TDumpChart Chart(K.Width, K.Height);
  auto Owned = std::make_unique<TLabelCanvas>(K.TextHeight, K.CharWidth);
  // The pointer is taken before the move, which hands the canvas to the chart. It is needed later
  // to switch Printing and must not be used once Chart is gone.
  TLabelCanvas* Canvas = Owned.get();
  Chart.SetInternalCanvas(std::move(Owned));
  auto* S = new TPolarSeries(&Chart);
  S->SetParentChart(&Chart);
  // The case line carries no pointer sizes, so the pointers are left out of the drawing.
  S->Pointer()->SetVisible(false);
  S->SetCircled(K.Circled);
  S->SetRotationAngle(K.Rotation);
  S->CirclePen()->SetWidth(K.CirclePenWidth);
  S->SetAngleIncrement(K.Increment);
  TPolarLabels* L = S->AngleLabels();
  L->SetVisible(true);
  L->SetInside(K.Inside);
  L->SetRotated(K.Rotated);
  L->SetMargin(K.Margin);
  L->SetAntiOverlap(K.AntiOverlap);
  L->SetClockWise(K.ClockWise);
  // The labels stand round the circle at steps of the angle increment, not at the points; the two
  // points merely give the series data, and the axes are fixed below.
  S->AddPolar(40, 5);
  S->AddPolar(200, 8);
  Chart.LeftAxis()->SetMinMax(0, 10);
  Chart.BottomAxis()->SetMinMax(0, 10);
  // The first drawing settles the geometry the second one reuses.
  Chart.Draw();
  // Written between the two drawings, so that each case line comes before the text lines that
  // belong to it.
  std::printf("case,%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%.17g,%d,%d,%d,%d\n", K.Name, S->CircleXCenter(),
              S->CircleYCenter(), S->XRadius(), S->YRadius(), S->AxisXRadius, S->AxisYRadius,
              S->CirclePen()->HalfWidth(), S->CircleHeight(), int(K.Inside), int(K.Rotated), K.Margin, K.Rotation,
              K.Increment, int(K.AntiOverlap), int(K.ClockWise), K.TextHeight, K.CharWidth);
  // Recording covers the second drawing only; otherwise each label would appear twice, the first
  // time possibly placed from unsettled geometry.
  Canvas->Printing = true;
  Chart.Draw();
  Canvas->Printing = false;
}

} // namespace

int main(int argc, char** argv)
{
  // Has to exist before the first chart, since it starts the chart core, and it outlives them all
  // because each Dump destroys its own chart.
  TDumpApplication App(argc, argv);
  std::printf("aligns,%d,%d,%d\n", TA_LEFT, TA_RIGHT, TA_CENTER);
  // The first row reads: 400 by 300, circled, labels outside and not rotated, margin 3, rotation
  // 0, a step of 90 degrees, no anti-overlap, not clockwise, pen 1, text 10 high and 6 per
  // character. The step of 12.3 does not divide 360 evenly, and a step of 5 makes 72 positions
  // compete for room on a small chart.
  const TLabelCase Cases[] = {
      {"outside quarters", 400, 300, true, false, false, 3, 0, 90, false, false, 1, 10, 6},
      {"outside thirty", 400, 300, true, false, false, 3, 0, 30, false, false, 1, 10, 6},
      {"outside rotated by thirty", 420, 320, true, false, false, 10, 30, 22.5, false, false, 1, 13, 7},
      {"outside wide pen", 400, 400, true, false, false, 0, 45, 15, false, false, 5, 11, 6},
      {"outside ellipse", 500, 260, false, false, false, 25, 15, 45, false, false, 3, 9, 5},
      {"inside", 400, 300, true, true, false, 3, 0, 30, false, false, 1, 10, 6},
      {"inside rotated by 270", 360, 360, true, true, false, 7, 270, 22.5, false, false, 4, 12, 6},
      {"inside ellipse", 300, 420, false, true, false, 0, 90, 45, false, false, 1, 8, 6},
      {"rotated labels", 400, 400, true, false, true, 3, 0, 30, false, false, 1, 10, 6},
      {"rotated labels turned", 440, 380, true, false, true, 5, 45, 15, false, false, 3, 11, 7},
      {"rotated inside", 400, 400, true, true, true, 3, 200, 22.5, false, false, 1, 10, 6},
      {"clockwise", 400, 300, true, false, false, 3, 0, 45, false, true, 1, 10, 6},
      {"odd increment", 400, 400, true, false, false, 3, 0, 12.3, false, false, 1, 10, 6},
      {"anti-overlap small", 200, 140, true, false, false, 3, 0, 5, true, false, 1, 10, 6},
      {"anti-overlap larger", 500, 420, true, false, false, 3, 10, 2.5, true, false, 1, 9, 5},
      {"anti-overlap room for all", 600, 600, true, false, false, 3, 0, 30, true, false, 1, 10, 6},
      {"anti-overlap inside", 300, 300, true, true, false, 3, 0, 1, true, false, 1, 10, 6},
  };
  // Each case builds its own chart and uses no random data, so rows can be added or reordered
  // without changing the results of the others.
  for (const TLabelCase& K : Cases)
    Dump(K);
  return 0;
}
