/*
 * Draws quotes as the segments of a narrowing funnel and fills each one up to its opportunity's
 * share of the quote. AddSegment sorts by descending quote, and Recalc turns the first and last
 * quote into the slope. Drawing and hit testing take their geometry from IMax and ISlope, so
 * Recalc has to run once the quotes are in. DefineFunnelRegion leaves its polygon in the shared
 * IPolyPoints, which DrawValue and Clicked read straight afterwards. Drawing hides the vertical
 * axis; deactivation or removal restores it.
 */
#include "chart/series/special/FunnelSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/Numbers.h"

#include <algorithm>

namespace {
using Funnel = TFunnelSeries;
// DifferenceLimit's declared default is 0, so the constructor's 30 is
// always written.
[[maybe_unused]] const TClassInfo& FunnelSeriesClass =
    PublishClass<Funnel>("TFunnelSeries", "TChartSeries",
                         {
                             PropColor("AboveColor", &Funnel::AboveColor, &Funnel::SetAboveColor, 0x8000),
                             PropBool("AutoUpdate", &Funnel::AutoUpdate, &Funnel::SetAutoUpdate, true),
                             PropColor("BelowColor", &Funnel::BelowColor, &Funnel::SetBelowColor, 255),
                             PropObj("Brush", &Funnel::Brush, &Funnel::SetBrush),
                             PropFloat("DifferenceLimit", &Funnel::DifferenceLimit, &Funnel::SetDifferenceLimit, 0),
                             PropObj("LinesPen", &Funnel::LinesPen, &Funnel::SetLinesPen),
                             PropObj("OpportunityValues", &Funnel::OpportunityValues, &Funnel::SetOpportunityValues),
                             PropObj("Pen", &Funnel::Pen, &Funnel::SetPen),
                             // Against the funnel's own "0.00 %": the series'
                             // usual format is written when the user sets it.
                             PropStr("PercentFormat", &Funnel::PercentFormat, &Funnel::SetPercentFormat)
                                 .Stored(&Funnel::IsFunnelPercentFormatStored),
                             PropBool("QuotesSorted", &Funnel::QuotesSorted, &Funnel::SetQuotesSorted, false),
                             PropObj("QuoteValues", &Funnel::GetQuoteValues, &Funnel::SetQuoteValues),
                             PropColor("WithinColor", &Funnel::WithinColor, &Funnel::SetWithinColor, 0xFFFF),
                         });
} // namespace

TFunnelSeries::TFunnelSeries(TComponent* AOwner) : TChartSeries(AOwner)
{
  XValues()->SetName(String());
  XValues()->SetOrder(loNone);
  YValues()->SetName(ZuzMsg_QuoteValues);
  // Descending order puts the largest quote at index 0 and the smallest at the end, where Recalc
  // reads IMax and IMin.
  YValues()->SetOrder(loDescending);
  FOpportunityValues = new TChartValueList(this, ZuzMsg_OpportunityValues);
  FOpportunityValues->SetOrder(loNone);
  SetPercentFormat(ZuzMsg_FunnelPercent);
  // Through the sender, not this funnel: a series changed into another
  // kind hands its handler on and is freed.
  OnGetMarkText = [](TChartSeries* Sender, int32_t ValueIndex, String& MarkText) {
    if (auto* F = dynamic_cast<TFunnelSeries*>(Sender))
      MarkText = F->FunnelMarkText(ValueIndex);
  };
  FLinesPen = CreateChartPen();
  IUseSeriesColor = false;
}

TFunnelSeries::~TFunnelSeries() = default;

String TFunnelSeries::ClassName() const { return QStringLiteral("TFunnelSeries"); }

String TFunnelSeries::GetEditorClass() const { return QStringLiteral("TFunnelSeriesEditor"); }

void TFunnelSeries::SetQuoteValues(TChartValueList* Value) { SetChartValueList(YValues(), Value); }

void TFunnelSeries::SetOpportunityValues(TChartValueList* Value) { SetChartValueList(FOpportunityValues, Value); }

void TFunnelSeries::SetLinesPen(TZuzPen* Value) { FLinesPen->Assign(Value); }

void TFunnelSeries::SetAutoUpdate(bool Value)
{
  FAutoUpdate = Value;
  if (Value)
    Recalc();
}

void TFunnelSeries::SetDifferenceLimit(double Value)
{
  if (Value == FDifferenceLimit)
    return;
  FDifferenceLimit = Value;
  if (FAutoUpdate)
    Recalc();
  Repaint();
}

// True means that the quotes arrive in descending order already: AddSegment and Recalc then skip
// the sort. False clears ISorted too, so the next Recalc sorts.
void TFunnelSeries::SetQuotesSorted(bool Value)
{
  FQuotesSorted = Value;
  ISorted = Value;
}

// ---------------------------------------------------------------------------
// The vertical axis, hidden while the funnel shows

void TFunnelSeries::RestoreAxis()
{
  if (FParent && GetVertAxis())
    GetVertAxis()->SetVisible(IOldAxisVisible);
}

void TFunnelSeries::Added()
{
  TChartSeries::Added();
  // Has to be read before DoBeforeDrawChart hides the axis, or RestoreAxis would give back the
  // hidden state. Without an axis, visible is assumed.
  IOldAxisVisible = GetVertAxis() ? GetVertAxis()->Visible() : true;
}

void TFunnelSeries::Removed()
{
  // Goes first because RestoreAxis needs FParent to reach the axis.
  RestoreAxis();
  TChartSeries::Removed();
}

void TFunnelSeries::SetActive(bool Value)
{
  TChartSeries::SetActive(Value);
  if (!Value)
    RestoreAxis();
}

void TFunnelSeries::DoBeforeDrawChart()
{
  TChartSeries::DoBeforeDrawChart();
  if (Active() && GetVertAxis())
    GetVertAxis()->SetVisible(false);
  // A slope of 0 marks a funnel not calculated yet. It is also the true slope of a single segment
  // or of equal quotes, which are simply recalculated at each draw while AutoUpdate is on.
  if (ISlope == 0 && FAutoUpdate)
    Recalc();
}

// ---------------------------------------------------------------------------
// Segments

void TFunnelSeries::SortByQuotes()
{
  YValues()->Sort();
  XValues()->FillSequence();
  ISorted = true;
}

int32_t TFunnelSeries::AddSegment(double AQuote, double AOpportunity, const String& ALabel, TColor AColor)
{
  // Staged before AddXY, which adds the point this opportunity belongs to. The slope is left alone
  // here, so AddSampleValues calls Recalc after its last segment.
  FOpportunityValues->SetTempValue(AOpportunity);
  const int32_t Result = AddXY(Count(), AQuote, ALabel, AColor);
  if (!FQuotesSorted)
    SortByQuotes();
  return Result;
}

void TFunnelSeries::Recalc()
{
  if (!ISorted)
    SortByQuotes();
  if (Count() == 0) {
    ISlope = 0;
    return;
  }
  IMax = YValue(0);
  IMin = YValue(Count() - 1);
  // Half of the total narrowing, spread over the segments, because the top edge falls and the
  // bottom edge rises by the same step. Quotes 100, 70, 40 and 20 give (100 - 20) * 0.5 / 4 = 10.
  ISlope = (IMax - IMin) * 0.5 / Count();
}

TColor TFunnelSeries::DefineFunnelRegion(int32_t ValueIndex)
{
  const double I = ValueIndex, S = ISlope;
  const double Quote = YValue(ValueIndex);
  const double R = Quote == 0 ? 0 : FOpportunityValues->GetValue(ValueIndex) / Quote;
  IDiff = R;
  // A to D run from the top left round to the bottom left, half a step either side of the index.
  // With IMax 100 and slope 10, segment 1 spans 90 to 10 on its left and 80 to 20 on its right.
  const TPoint A{CalcXPosValue(I - 0.5), CalcYPosValue(IMax - I * S)};
  const TPoint B{CalcXPosValue(I + 0.5), CalcYPosValue(IMax - (I + 1) * S)};
  const TPoint C{CalcXPosValue(I + 0.5), CalcYPosValue((I + 1) * S)};
  const TPoint D{CalcXPosValue(I - 0.5), CalcYPosValue(I * S)};
  const double Height = IMax - 2 * I * S;
  // The level is a share of the left edge's height, measured from the bottom left corner: height
  // 80 at ratio 0.5 gives 80 * 0.5 + 10 = 50. A smaller pixel Y is a higher level, so the tests go
  // from a full segment down to a triangle at the bottom left. At ratio 0.95 the level 86 meets
  // the sloping top at X = 1 + 80 * 0.05 / 10 - 0.5 = 0.9.
  const int32_t L = CalcYPosValue(Height * R + I * S);
  if (L <= A.Y)
    IPolyPoints = {A, B, C, D};
  else if (L <= B.Y)
    IPolyPoints = {TPoint{A.X, L}, TPoint{S == 0 ? B.X : CalcXPosValue(I + Height * (1 - R) / S - 0.5), L}, B, C, D};
  else if (L <= C.Y)
    IPolyPoints = {TPoint{A.X, L}, TPoint{B.X, L}, C, D};
  else
    IPolyPoints = {TPoint{A.X, L}, TPoint{S == 0 ? D.X : CalcXPosValue(I + Height * R / S - 0.5), L}, D};
  if (R >= 1)
    return FAboveColor;
  // The shortfall in percent of the quote: with a limit of 30, a ratio of 0.75 is 25 short and
  // counts as within, while 0.6 is 40 short and counts as below.
  if ((1 - R) * 100 > FDifferenceLimit)
    return FBelowColor;
  return FWithinColor;
}

void TFunnelSeries::DrawValue(int32_t ValueIndex)
{
  TCanvas3D* Cv = FParent->InternalCanvas();
  const TColor Color = DefineFunnelRegion(ValueIndex);
  Cv->AssignBrush(Brush(), Color, Brush()->BackColor());
  Cv->AssignVisiblePen(Pen());
  if (FParent->View3D())
    Cv->PolygonWithZ(IPolyPoints, StartZ);
  else
    Cv->Polygon(IPolyPoints);
}

void TFunnelSeries::DrawAllValues()
{
  TChartSeries::DrawAllValues();
  TCanvas3D* Cv = FParent->InternalCanvas();
  const bool In3D = FParent->View3D();
  Cv->AssignVisiblePen(Pen());
  Cv->Brush()->SetStyle(bsClear);
  // The height shrinks from IMax on the left to IMin on the right, centred on IMax / 2: quotes
  // from 100 to 20 end between 60 and 40. The clear brush keeps the filled segments visible
  // inside.
  const std::vector<TPoint> Outline = {
      TPoint{CalcXPosValue(-0.5), CalcYPosValue(IMax)},
      TPoint{CalcXPosValue(Count() - 0.5), CalcYPosValue((IMax + IMin) * 0.5)},
      TPoint{CalcXPosValue(Count() - 0.5), CalcYPosValue((IMax - IMin) * 0.5)},
      TPoint{CalcXPosValue(-0.5), CalcYPosValue(0)},
  };
  if (In3D)
    Cv->PolygonWithZ(Outline, StartZ);
  else
    Cv->Polygon(Outline);
  if (!FLinesPen->Visible())
    return;
  Cv->AssignVisiblePen(FLinesPen.get());
  // Dividers stand on the right-hand edges and stop before the last index, since the outline
  // already closes the end of the funnel.
  for (int32_t I = std::max(0, FirstValueIndex()); I < LastValueIndex(); ++I) {
    const int32_t X = CalcXPosValue(I + 0.5);
    const int32_t Y0 = CalcYPosValue(IMax - (I + 1) * ISlope), Y1 = CalcYPosValue((I + 1) * ISlope);
    if (In3D)
      Cv->LineWithZ(X, Y0, X, Y1, StartZ);
    else
      Cv->Line(X, Y0, X, Y1);
  }
}

void TFunnelSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  Position.LeftTop.X = CalcXPosValue(ValueIndex) - Position.Width / 2;
  // The top and bottom edges at any X add up to IMax, so half of it is the middle of every
  // segment.
  Position.LeftTop.Y = CalcYPosValue(IMax * 0.5) - Position.Height / 2;
  TChartSeries::DrawMark(ValueIndex, Text, Position);
}

bool TFunnelSeries::IsFunnelPercentFormatStored() const { return PercentFormat() != ZuzMsg_FunnelPercent; }

String TFunnelSeries::FunnelMarkText(int32_t ValueIndex) const
{
  const double Quote = YValue(ValueIndex);
  // No quota, no share of it.
  if (Quote == 0)
    return String();
  return FormatFloat(PercentFormat(), FOpportunityValues->GetValue(ValueIndex) * 100 / Quote);
}

TColor TFunnelSeries::LegendItemColor(int32_t LegendIndex) const
{
  switch (LegendIndex) {
  case 0:
    return FAboveColor;
  case 1:
    return FWithinColor;
  default:
    return FBelowColor;
  }
}

String TFunnelSeries::LegendString(int32_t LegendIndex, TLegendTextStyle)
{
  if (LegendIndex == 0)
    return ZuzMsg_FunnelExceed;
  // The limit is a percentage already, so it goes without the factor 100 that FunnelMarkText
  // applies.
  const String Limit = FormatFloat(PercentFormat(), FDifferenceLimit);
  return Limit + (LegendIndex == 1 ? ZuzMsg_FunnelWithin : ZuzMsg_FunnelBelow);
}

int32_t TFunnelSeries::Clicked(int32_t X, int32_t Y)
{
  const int32_t Result = TChartSeries::Clicked(X, Y);
  if (Result != -1 || !FParent)
    return Result;
  // The range is held to existing points at both ends. Each pass overwrites IPolyPoints with the
  // segment being tested.
  for (int32_t I = std::max(0, FirstValueIndex()); I <= LastValueIndex() && I < Count(); ++I) {
    DefineFunnelRegion(I);
    if (PointInPolygon(TPoint{X, Y}, IPolyPoints))
      return I;
  }
  return -1;
}

int32_t TFunnelSeries::AddSampleValues(int32_t NumValues, bool)
{
  int32_t Last = -1;
  for (int32_t K = 0; K < NumValues; ++K) {
    const int32_t B = RandomValue(2);
    // Quotes rise with K, so the sort reverses them: three values give 6.9, 13.8 and 20.7, shown
    // from 20.7 down.
    Last = AddSegment(NumValues * 2.3 * (K + 1), NumValues * (2.3 - B) * (K + 2),
                      ZuzMsg_FunnelSegment + QString::number(K + 1));
  }
  Recalc();
  return Last;
}

void RegisterFunnelSeries()
{
  RegisterZuzSeries(ClassInfoFor<TFunnelSeries>(), &ZuzMsg_FunnelSeries, &ZuzMsg_GalleryStats, 1);
}

void UnRegisterFunnelSeries() { UnRegisterZuzSeries({ClassInfoFor<TFunnelSeries>()}); }
