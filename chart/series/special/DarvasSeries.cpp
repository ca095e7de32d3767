/*
 * Finds each box with a small state machine: a top followed by two lower highs, then a bottom
 * followed by two higher lows, then a wait for the break. DrawAllValues draws the candles,
 * rebuilds the boxes and paints them, because the pixel rectangles hold only for the current axes.
 * DrawBoxes and ClickedBox share those rectangles and, in 3D, the StartZ plane.
 */
#include "chart/series/special/DarvasSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "platform/Published.h"

#include <algorithm>

namespace {
using Darvas = TDarvasSeries;
[[maybe_unused]] const TClassInfo& DarvasClass =
    PublishClass<Darvas>("TDarvasSeries", "TCandleSeries",
                         {
                             PropObj("BoxBrush", &Darvas::BoxBrush, &Darvas::SetBoxBrush),
                             PropObj("BoxPen", &Darvas::BoxPen, &Darvas::SetBoxPen),
                             PropInt("BoxTransparency", &Darvas::BoxTransparency, &Darvas::SetBoxTransparency, 70),
                         });

// The states of the box search.
enum TDarvasState { dsStart, dsFindTop, dsLowerHigh, dsFindBottom, dsHigherLow, dsWaitBreak, dsStore, dsDone };
} // namespace

TDarvasSeries::TDarvasSeries(TComponent* AOwner) : TCandleSeries(AOwner)
{
  FBoxBrush = std::make_unique<TZuzBrush>([this](TObject* Sender) { CanvasChanged(Sender); });
  FBoxBrush->SetBackColor(clDefault);
  FBoxPen = CreateChartPen();
}

// Defaulted here, where the brush and pen are complete types; the headers only forward-declare
// them.
TDarvasSeries::~TDarvasSeries() = default;

String TDarvasSeries::ClassName() const { return QStringLiteral("TDarvasSeries"); }

void TDarvasSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TDarvasSeries*>(Source)) {
    FBoxBrush->Assign(S->FBoxBrush.get());
    FBoxPen->Assign(S->FBoxPen.get());
    FBoxTransp = S->FBoxTransp;
  }
  TCandleSeries::AssignFormatting(Source);
}

void TDarvasSeries::SetBoxBrush(TZuzBrush* Value) { FBoxBrush->Assign(Value); }
void TDarvasSeries::SetBoxPen(TZuzPen* Value) { FBoxPen->Assign(Value); }
void TDarvasSeries::SetBoxTransparency(int32_t Value) { SetIntegerProperty(FBoxTransp, std::clamp(Value, 0, 100)); }

void TDarvasSeries::CalculateBoxes()
{
  FBoxes.clear();
  FBoxesRect.clear();
  FNumBoxes = 0;
  const int32_t N = Count();
  if (N == 0)
    return;
  const auto High = [this](int32_t I) { return HighValues()->GetValue(I); };
  const auto Low = [this](int32_t I) { return LowValues()->GetValue(I); };
  double Top = HighValues()->MaxValue(), Bottom = LowValues()->MinValue();
  int32_t TopIndex = -1, BottomIndex = -1, Start = 0, I = 0;
  TDarvasState State = dsStart;
  // With highs 10 12 11 10 10 10 13 and lows 8 9 8 7 8 8 9, the top is point 1, the bottom point
  // 3, and the high of 13 at point 6 closes the box {0, 1, 6, 3}. Point 6 then opens a second box,
  // which the end of the data closes as {6, 6, 6, 6}.
  while (State != dsDone) {
    // Where the data end, the box under construction is still stored.
    if (I >= N && State >= dsFindTop && State <= dsWaitBreak) {
      // Takes two turns, to dsWaitBreak and then dsStore, and relies on the order of the
      // enumerators. If no bottom was looked for yet, BottomIndex is still the top's point, whose
      // low becomes the lower edge.
      State = State == dsWaitBreak ? dsStore : dsWaitBreak;
      continue;
    }
    switch (State) {
    case dsStart:
      Start = I;
      State = dsFindTop;
      break;
    case dsFindTop:
      Top = High(I);
      TopIndex = BottomIndex = I;
      ++I;
      // An equal or higher high leaves the state alone, so the next turn moves the top there;
      // Start stays.
      if (I < N && High(I) < Top)
        State = dsLowerHigh;
      break;
    case dsLowerHigh:
      ++I;
      if (I < N)
        State = High(I) < Top ? dsFindBottom : dsFindTop;
      break;
    case dsFindBottom:
      Bottom = Low(I);
      BottomIndex = I;
      ++I;
      if (I < N) {
        // Before the box is confirmed, a high equal to the top already restarts the top; in
        // dsWaitBreak it must be strictly higher.
        if (High(I) >= Top)
          State = dsFindTop;
        else if (Low(I) > Bottom)
          State = dsHigherLow;
      }
      break;
    case dsHigherLow:
      ++I;
      if (I < N) {
        if (High(I) >= Top)
          State = dsFindTop;
        else
          State = Low(I) > Bottom ? dsWaitBreak : dsFindBottom;
      }
      break;
    case dsWaitBreak:
      ++I;
      if (I < N && (High(I) > Top || Low(I) < Bottom))
        State = dsStore;
      break;
    case dsStore: {
      const int32_t End = I < N ? I : I - 1;
      FBoxes.push_back(TRect{Start, TopIndex, End, BottomIndex});
      const TChartAxis* V = GetVertAxis();
      FBoxesRect.push_back(
          TRect{CalcXPos(Start), V->CalcYPosValue(High(TopIndex)), CalcXPos(End), V->CalcYPosValue(Low(BottomIndex))});
      ++FNumBoxes;
      State = I < N ? dsStart : dsDone;
      break;
    }
    case dsDone:
      break;
    }
  }
}

void TDarvasSeries::DrawAllValues()
{
  TCandleSeries::DrawAllValues();
  CalculateBoxes();
  DrawBoxes();
}

void TDarvasSeries::DrawBoxes()
{
  if (FNumBoxes == 0)
    return;
  TCanvas3D* C = Canvas();
  // The more transparent of box and series wins, but with BoxTransparency 0 nothing is blended,
  // whatever the series has.
  const int32_t T = std::max<int32_t>(FBoxTransp, Transparency());
  std::unique_ptr<TZuzBlend> Blend;
  const bool Blending = FBoxTransp > 0;
  if (Blending)
    Blend = C->BeginBlending(TRect{}, static_cast<TZuzTransparency>(T));
  C->AssignVisiblePen(FBoxPen.get());
  const TColor Back = FBoxBrush->BackColor() == clDefault ? FParent->GetDefaultColor(1) : FBoxBrush->BackColor();
  for (int32_t B = 0; B < FNumBoxes; ++B) {
    const TRect& R = FBoxesRect[static_cast<size_t>(B)];
    if (Blend)
      Blend->SetRectangle(Is3D() ? C->CalcRect3D(R, StartZ) : R);
    C->AssignBrushColor(FBoxBrush.get(), Back, Back);
    if (Is3D())
      C->RectangleWithZ(R, StartZ);
    else
      C->Rectangle(R);
    if (Blend && B < FNumBoxes - 1)
      Blend->DoBlend(static_cast<TZuzTransparency>(T));
  }
  if (Blending)
    C->EndBlending(std::move(Blend));
}

int32_t TDarvasSeries::ClickedBox(int32_t X, int32_t Y)
{
  if (FParent && Is3D())
    Canvas()->Calculate2DPosition(X, Y, StartZ);
  for (int32_t B = 0; B < FNumBoxes; ++B) {
    // A copy is put in order, since an inverted axis can swap the edges.
    TRect R = FBoxesRect[static_cast<size_t>(B)];
    if (R.Left > R.Right)
      std::swap(R.Left, R.Right);
    if (R.Top > R.Bottom)
      std::swap(R.Top, R.Bottom);
    if (X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom)
      return B;
  }
  return -1;
}
