/*
 * Gathers pixel outlines from one or two series and fills them as polygons while the chart draws.
 * The before-draw event resets three flags, the series events set them through TryToPaint, and
 * between two resets those events lead to DrawBandTool at most once. It walks the first series
 * forwards and the second backwards with AddPoint, so both edges join into one outline in IPoints.
 * With a condition it does this stretch by stretch, and TryAddCrossPoint supplies the ends.
 * DrawPolygon paints what IPoints holds and empties it for the next stretch.
 */
#include "chart/tools/SeriesBandTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzProCo.h"
#include "chart/series/CustomSeries.h"
#include "platform/Published.h"

#include <QtCore/qscopeguard.h>

#include <algorithm>

namespace {

// The names follow the order of TBandCondition's values. The table stands above the registration
// that uses it because statics in one file are initialised from top to bottom.
const TEnumInfo BandConditionInfo("TBandCondition", {"bcAll", "bcLower", "bcHigher"});

[[maybe_unused]] const TClassInfo& SeriesBandToolClass = PublishClass<TSeriesBandTool>(
    "TSeriesBandTool", "TZuzCustomToolSeries",
    {
        PropFloat("BoundValue", &TSeriesBandTool::BoundValue, &TSeriesBandTool::SetBoundValue),
        PropObj("Brush", &TSeriesBandTool::Brush, &TSeriesBandTool::SetBrush),
        PropEnum("Condition", &TSeriesBandTool::Condition, &TSeriesBandTool::SetCondition, BandConditionInfo, bcAll),
        PropBool("DrawBehindSeries", &TSeriesBandTool::DrawBehindSeries, &TSeriesBandTool::SetDrawBehindSeries, true),
        PropObj("Gradient", &TSeriesBandTool::Gradient, &TSeriesBandTool::SetGradient),
        PropObj("Pen", &TSeriesBandTool::Pen, &TSeriesBandTool::SetPen),
        PropObj("Series", &TSeriesBandTool::Series, &TSeriesBandTool::SetSeries),
        PropObj("Series2", &TSeriesBandTool::Series2, &TSeriesBandTool::SetSeries2),
        PropInt("Transparency", &TSeriesBandTool::Transparency, &TSeriesBandTool::SetTransparency, 0),
    });

// A series that is not a TCustomSeries has no stairs setting to ask for and counts as plain lines.
bool BandStairs(TChartSeries* S)
{
  auto* C = dynamic_cast<TCustomSeries*>(S);
  return C && C->Stairs();
}

// The value list of the positions (the one that is not mandatory).
TChartValueList* BandPositions(TChartSeries* S)
{
  return S->MandatoryValueList == S->YValues() ? S->XValues() : S->YValues();
}

} // namespace

TSeriesBandTool::TSeriesBandTool(TComponent* AOwner) : TZuzCustomToolSeries(AOwner)
{
  // White is where the brush starts here, not the chart brush's own
  // default: a file then keeps any other colour, the brush's default too.
  Brush()->InitColor(clWhite);
  // The fill is the brush's back colour: white, as the brush itself.
  Brush()->SetBackColor(clWhite);
  Pen()->SetVisible(false);
  // Hidden is how a new band starts: a file then keeps a shown outline.
  Pen()->DefaultVisible = false;
}

String TSeriesBandTool::ClassName() const { return QStringLiteral("TSeriesBandTool"); }
String TSeriesBandTool::Description() const { return ZuzMsg_SeriesBandTool; }
String TSeriesBandTool::LongDescription() const { return ZuzMsg_SeriesBandDesc; }
String TSeriesBandTool::GetEditorClass() const { return QStringLiteral("TSeriesBandToolEdit"); }

// The gradient belongs to the brush and the tool keeps none of its own, so a change here also
// changes what Brush holds.
TZuzGradient* TSeriesBandTool::Gradient() const { return Brush()->Gradient(); }
void TSeriesBandTool::SetGradient(TZuzGradient* Value) { Brush()->Gradient()->Assign(Value); }

void TSeriesBandTool::SetCondition(TBandCondition Value)
{
  if (FCondition == Value)
    return;
  FCondition = Value;
  Repaint();
}

void TSeriesBandTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TSeriesBandTool*>(Source)) {
    FBoundValue = T->FBoundValue;
    FCondition = T->FCondition;
    FDrawBehindSeries = T->FDrawBehindSeries;
    // Goes through the setter, unlike the plain values around it, so that this tool also registers
    // for the free notification of the series it takes over.
    SetSeries2(T->FSeries2);
    FTransparency = T->FTransparency;
  }
  TZuzCustomToolSeries::Assign(Source);
}

void TSeriesBandTool::SetSeries(TChartSeries* Value)
{
  TZuzCustomToolSeries::SetSeries(Value);
  Repaint();
}

void TSeriesBandTool::SetSeries2(TChartSeries* Value)
{
  if (FSeries2 == Value)
    return;
  // The notification moves along with the pointer: the old series is let go before the new one is
  // registered. Without it FSeries2 would dangle once the series is freed.
  if (FSeries2)
    FSeries2->RemoveFreeNotification(this);
  FSeries2 = Value;
  if (FSeries2)
    FSeries2->FreeNotification(this);
  Repaint();
}

void TSeriesBandTool::SeriesReplaced(TChartSeries* OldSeries, TChartSeries* NewSeries)
{
  if (OldSeries == FSeries2)
    SetSeries2(NewSeries);
}

void TSeriesBandTool::Notification(TComponent* AComponent, TOperation Operation)
{
  // The last test keeps a null AComponent from matching an empty FSeries2.
  if (Operation == opRemove && AComponent == FSeries2 && FSeries2)
    SetSeries2(nullptr);
  TZuzCustomToolSeries::Notification(AComponent, Operation);
}

void TSeriesBandTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomToolSeries::ChartEvent(AEvent);
  // A new drawing pass starts with nothing seen and nothing painted. Without this reset
  // IPaintedBand would stay set after the first pass and the band would not be painted again.
  if (AEvent == cteBeforeDraw && Active()) {
    ISerie1Drawed = false;
    ISerie2Drawed = false;
    IPaintedBand = false;
  }
}

void TSeriesBandTool::SeriesEvent(TChartToolEvent AEvent, TChartSeries* ASeries)
{
  TZuzCustomToolSeries::SeriesEvent(AEvent, ASeries);
  if (!Active())
    return;
  if ((AEvent == cteBeforeDrawSeries && FDrawBehindSeries) || (AEvent == cteAfterDrawSeries && !FDrawBehindSeries))
    TryToPaint(ASeries);
}

// Notes which series has come up and decides whether the band is due. With S1 drawn before S2, a
// band behind is painted at S1's event, and a band in front waits for S2's. If both properties
// name the same series, one event sets both flags.
void TSeriesBandTool::TryToPaint(TChartSeries* S)
{
  if (S == Series())
    ISerie1Drawed = true;
  if (S == FSeries2)
    ISerie2Drawed = true;
  if (IPaintedBand)
    return;
  const bool Now =
      FDrawBehindSeries ? (ISerie1Drawed || ISerie2Drawed) : (ISerie1Drawed && (ISerie2Drawed || !FSeries2));
  if (Now) {
    DrawBandTool();
    // Set even if DrawBandTool returned without painting, so the other series' event does not try
    // again in this pass.
    IPaintedBand = true;
  }
}

// Adds one point of an edge, with its step corner for stairs. The step is level up to X and then
// vertical, so the corner has the previous point's Y. From (10,50) to (20,30), index 1 gives
// (20,50), (20,30) forwards and the same two in reverse order backwards.
void TSeriesBandTool::AddPoint(TChartSeries* S, bool Stairs, int32_t Index, bool Forward)
{
  const int32_t X = S->CalcXPos(Index);
  const int32_t Y = S->CalcYPos(Index);
  // Index 0 has no predecessor and uses its own Y, which makes the corner coincide with the point.
  const int32_t YBefore = Index == 0 ? Y : S->CalcYPos(Index - 1);
  if (Forward && Stairs)
    IPoints.push_back(TPoint{X, YBefore});
  IPoints.push_back(TPoint{X, Y});
  if (!Forward && Stairs)
    IPoints.push_back(TPoint{X, YBefore});
}

// Looks for the crossing of both edges between Index - 1 and Index, so Index must be at least 1.
// Returns true if a crossing was added. If lines run from 1 to 3 and from 2 to 2 while the
// position goes from 0 to 1, they meet at position 0.5, value 2.
bool TSeriesBandTool::TryAddCrossPoint(int32_t Index, bool Stairs1, bool Stairs2)
{
  TChartSeries* S1 = Series();
  TChartSeries* S2 = FSeries2;
  const TChartValueList* X1 = BandPositions(S1);
  const TChartValueList* X2 = BandPositions(S2);
  const TChartValueList* Y1 = S1->MandatoryValueList;
  const TChartValueList* Y2 = S2->MandatoryValueList;
  // On stairs the stretch between two points is level, so its end takes the value of the previous
  // point.
  const double Y1b = Stairs1 ? Y1->Value[Index - 1] : Y1->Value[Index];
  const double Y2b = Stairs2 ? Y2->Value[Index - 1] : Y2->Value[Index];
  double X = 0, Y = 0;
  if (CrossingLines(X1->Value[Index - 1], Y1->Value[Index - 1], X1->Value[Index], Y1b, X2->Value[Index - 1],
                    Y2->Value[Index - 1], X2->Value[Index], Y2b, X, Y)) {
    IPoints.push_back(TPoint{S1->CalcXPosValue(X), S1->CalcYPosValue(Y)});
    return true;
  }
  if (Stairs1)
    AddPoint(S1, Stairs1, Index, true);
  return false;
}

void TSeriesBandTool::DrawPolygon()
{
  if (!IPoints.empty()) {
    TCanvas3D* C = ParentChart()->InternalCanvas();
    if (ParentChart()->View3D())
      C->PolygonWithZ(IPoints, IZ);
    else
      C->Polygon(IPoints);
  }
  // Emptied after painting too, since the next stretch appends to the same vector.
  IPoints.clear();
}

void TSeriesBandTool::DrawBandTool()
{
  TCustomAxisPanel* Chart = ParentChart();
  TChartSeries* S1 = Series();
  TChartSeries* S2 = FSeries2;
  if (!Active() || !Chart || !S1 || !S1->Active())
    return;
  // The visible ranges are worked out here because the band may be painted before either series
  // has been drawn.
  S1->CalcFirstLastVisibleIndex();
  if (S2)
    S2->CalcFirstLastVisibleIndex();
  if (S1->FirstValueIndex() == -1)
    return;
  const bool Stairs1 = BandStairs(S1);
  const bool Stairs2 = S2 && BandStairs(S2);
  IZ = S2 ? std::max(S1->StartZ, S2->StartZ) : S1->StartZ;

  TCanvas3D* C = Chart->InternalCanvas();
  const TRect& CR = Chart->ChartRect;
  TRect Shrunk{CR.Left + 1, CR.Top + 1, CR.Right - 1, CR.Bottom - 1};
  if (Chart->View3D())
    Shrunk = C->CalcRect3D(Shrunk, IZ);
  std::unique_ptr<TZuzBlend> Blend;
  if (FTransparency > 0)
    Blend = C->BeginBlending(C->SupportsAlpha() ? TRect{} : Shrunk, static_cast<TZuzTransparency>(FTransparency));
  C->AssignBrush(Brush(), Brush()->BackColor(), Brush()->Color());
  C->AssignVisiblePenColor(Pen(), Pen()->Color());
  const bool Clip = Chart->ClipPoints();
  if (Clip)
    C->ClipRectangle(Shrunk);
  // Declared after blending and clipping have begun, so every later return ends them, in reverse
  // order: clipping first, then the blend around it.
  const auto Finish = qScopeGuard([&] {
    IPoints.clear();
    if (Clip)
      C->UnClipRectangle();
    if (FTransparency > 0)
      C->EndBlending(std::move(Blend));
  });

  // Starts one point before the first visible one, so the edge comes in from outside the plot. A
  // first visible index of 5 gives 4, and 0 stays 0.
  const int32_t F = std::max(S1->FirstValueIndex() - 1, 0);
  const int32_t Last1 = S1->LastValueIndex();
  IPoints.clear();
  if (FCondition == bcAll || !S2) {
    for (int32_t I = F; I <= Last1; ++I)
      AddPoint(S1, Stairs1, I, true);
    if (IPoints.empty())
      return;
    if (!S2) {
      // Closes the outline along the bound, from the last point back to the first. An edge from X
      // 10 to X 90 with the bound at pixel 200 gets (90,200) and then (10,200); the other order
      // would make the sides cross.
      const int32_t YBound = S1->CalcYPosValue(FBoundValue);
      const int32_t XLast = IPoints.back().X, XFirst = IPoints.front().X;
      IPoints.push_back(TPoint{XLast, YBound});
      IPoints.push_back(TPoint{XFirst, YBound});
    } else if (S2->FirstValueIndex() != -1) {
      for (int32_t I = S2->LastValueIndex(); I >= std::max(S2->FirstValueIndex() - 1, 0); --I)
        AddPoint(S2, Stairs2, I, false);
    }
    DrawPolygon();
    return;
  }

  // The condition compares points of the same index: the band stops at
  // the last index the second series has.
  const int32_t Last = std::min(Last1, S2->Count() - 1);
  const TChartValueList* Y1 = S1->MandatoryValueList;
  const TChartValueList* Y2 = S2->MandatoryValueList;
  // Both comparisons are strict, so a point where the series are equal ends a stretch.
  const auto Holds = [&](int32_t I) {
    return FCondition == bcLower ? Y1->Value[I] < Y2->Value[I] : Y1->Value[I] > Y2->Value[I];
  };
  int32_t I = F, Start = F;
  while (I <= Last) {
    if (Holds(I)) {
      // A stretch that begins after index 0 may start at a crossing before its first point, so
      // that is added ahead of it.
      if (I == Start && I > 0)
        TryAddCrossPoint(I, Stairs1, Stairs2);
      AddPoint(S1, Stairs1, I, true);
      ++I;
    } else {
      if (I > Start) {
        if (TryAddCrossPoint(I, Stairs1, Stairs2))
          --I;
        for (int32_t K = I; K >= Start; --K)
          AddPoint(S2, Stairs2, K, false);
        DrawPolygon();
      }
      ++I;
      Start = I;
    }
  }
  if (I - 1 >= Start) {
    for (int32_t K = I - 1; K >= Start; --K)
      AddPoint(S2, Stairs2, K, false);
    DrawPolygon();
  }
}
