/*
 * Supplies what the gauges with a Minimum to Maximum scale have in common: pointers that draw
 * ticks, hands and arc bands, the collection of coloured ranges, and the base class that owns them
 * and dresses a borrowed chart axis. The constructor builds the collections and pointers first and
 * applies the palette afterwards, because the palette is written straight into them. A drawing
 * pass lets the base gauge draw, then hands over to the kind's DrawAxis and DrawHand. Ranges and
 * pointers draw on the chart's canvas, so each change of chart is passed down to them. The axis
 * gets its gauge look on joining a chart or changing orientation, but not while a chart file is
 * being read.
 */
#include "chart/gauges/CustomGaugeMinMax.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {
// The names stand in the order in which TGaugePointerStyles declares its values; keep both lists
// in step when a role is added.
const TEnumInfo GaugePointerStyleInfo("TGaugePointerStyles",
                                      {"gpHand", "gpCenter", "gpTick", "gpMinorTick", "gpColorLine"});

using GP = TGaugeSeriesPointer;
// The reference itself is never read: initialising it is what calls PublishClass. The last
// argument of an entry repeats the member's initial value from the header (gpHand here, 50 for
// Position, 100 for Maximum below), so the two have to change together.
[[maybe_unused]] const TClassInfo& GaugeSeriesPointerClass =
    PublishClass<GP>("TGaugeSeriesPointer", "TSeriesPointer",
                     {PropEnum("GaugeStyle", &GP::GaugeStyle, &GP::SetGaugeStyle, GaugePointerStyleInfo, gpHand)});

using PR = TGaugePointerRange;
[[maybe_unused]] const TClassInfo& GaugePointerRangeClass =
    PublishClass<PR>("TGaugePointerRange", "TGaugeSeriesPointer",
                     {
                         PropFloat("EndValue", &PR::EndValue, &PR::SetEndValue, 0),
                         PropInt("Position", &PR::Position, &PR::SetPosition, 50),
                         PropBool("Spiralled", &PR::Spiralled, &PR::SetSpiralled, true),
                         PropFloat("StartValue", &PR::StartValue, &PR::SetStartValue, 0),
                     });

using GR = TGaugeRange;
// StartValue and EndValue have no storage in the range: they forward to Format, so the same two
// numbers are reachable by both paths.
[[maybe_unused]] const TClassInfo& GaugeRangeClass =
    PublishClass<GR>("TGaugeRange", "TCollectionItem",
                     {
                         PropObj("Format", &GR::Format, &GR::SetFormat),
                         PropFloat("StartValue", &GR::StartValue, &GR::SetStartValue, 0),
                         PropFloat("EndValue", &GR::EndValue, &GR::SetEndValue, 0),
                     });
[[maybe_unused]] const TClassInfo& GaugeRangesClass = PublishClass<TGaugeRanges>("TGaugeRanges", "TOwnedCollection");

using MM = TCustomGaugeMinMax;
// Reading GreenLine or RedLine through this list can add items to Ranges, since both getters make
// what is missing.
[[maybe_unused]] const TClassInfo& CustomGaugeMinMaxClass =
    PublishClass<MM>("TCustomGaugeMinMax", "TCustomGauge",
                     {
                         PropBool("AllowDrag", &MM::AllowDrag, &MM::SetAllowDrag, true),
                         PropObj("GreenLine", &MM::GreenLine, &MM::SetGreenLine).Stored(false),
                         PropObj("Hand", &MM::Hand, &MM::SetHand).Stored(false),
                         PropBool("Horizontal", &MM::Horizontal, &MM::SetHorizontal, true),
                         PropFloat("Maximum", &MM::Maximum, &MM::SetMaximum, 100),
                         PropFloat("Minimum", &MM::Minimum, &MM::SetMinimum, 0),
                         PropInt("MinorTickDistance", &MM::MinorTickDistance, &MM::SetMinorDist, 0),
                         PropObj("MinorTicks", &MM::MinorTicks, &MM::SetMinorTicks),
                         PropObj("Ranges", &MM::Ranges, &MM::SetRanges),
                         PropObj("RedLine", &MM::RedLine, &MM::SetRedLine).Stored(false),
                         PropObj("Ticks", &MM::Ticks, &MM::SetTicks),
                     });
} // namespace

// Read by position, eight entries to a row: the hand pen's entry 12 is the fifth of the second
// row. Inserting or removing a colour shifts the role of every entry after it. The clNone at 7 and
// 10 go to the middle gradient colour of the red and green range.
const TColorArray GaugeMinMaxPalette = {0x282828, 0x323232, 0x646464, 0x0F0F0F, 0x484848, 0x0F0F0F, 0x282864, clNone,
                                        0x646464, 0x646464, clNone,   0x1EC81E, 0x3C73C8, 0x0000FF, 0x3C73C8, 0x0A3296,
                                        0x828282, 0x828282, clNone,   0x1E1E1E, 0x646464, 0x646464, 0x646464, 0x646464};

// ---- Pointers -------------------------------------------------------------------

TGaugeSeriesPointer::TGaugeSeriesPointer(TChartSeries* ASeries) : TSeriesPointer(ASeries) {}

String TGaugeSeriesPointer::ClassName() const { return QStringLiteral("TGaugeSeriesPointer"); }

// The role is copied only from another gauge pointer; from any other source this pointer keeps its
// own, and the base class decides what else is taken.
void TGaugeSeriesPointer::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TGaugeSeriesPointer*>(Source))
    FGaugeStyle = S->FGaugeStyle;
  TSeriesPointer::Assign(Source);
}

void TGaugeSeriesPointer::SetGaugeStyle(TGaugePointerStyles Value)
{
  if (FGaugeStyle != Value) {
    FGaugeStyle = Value;
    Repaint();
  }
}

// Null as long as the pointer has no chart; both Draw methods test for it before they touch the
// canvas.
TCanvas3D* TGaugeSeriesPointer::Canvas() const { return ParentChart() ? ParentChart()->InternalCanvas() : nullptr; }

void TGaugeSeriesPointer::Draw(const TPoint& Inner, const TPoint& InnerPlus, const TPoint& InnerMinus,
                               const TPoint& Outer, const TPoint& OuterPlus, const TPoint& OuterMinus)
{
  (void)Inner;
  TCanvas3D* C = Canvas();
  if (!Visible() || !C)
    return;
  PrepareCanvas(C, Color());
  switch (FGaugeStyle) {
  // The corners go round the outline. With the last two swapped the edges would cross and the tick
  // would become a bow tie.
  case gpTick: {
    const TPoint P[] = {OuterPlus, OuterMinus, InnerMinus, InnerPlus};
    C->Polygon(P);
    break;
  }
  // The pointer's own Style is passed over here: a minor tick stays a circle whatever shape is
  // set, and only its sizes and colour count.
  case gpMinorTick:
    DrawPointer(C, false, Outer.X, Outer.Y, HorizSize(), VertSize(), Color(), psCircle);
    break;
  default:
    DrawPointer(C, false, Outer.X, Outer.Y, HorizSize(), VertSize(), Color(), Style());
    break;
  }
}

TGaugePointerRange::TGaugePointerRange(TChartSeries* ASeries) : TGaugeSeriesPointer(ASeries) {}

String TGaugePointerRange::ClassName() const { return QStringLiteral("TGaugePointerRange"); }

void TGaugePointerRange::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TGaugePointerRange*>(Source)) {
    FEndValue = S->FEndValue;
    FPosition = S->FPosition;
    FSpiralled = S->FSpiralled;
    FStartValue = S->FStartValue;
  }
  TGaugeSeriesPointer::Assign(Source);
}

namespace {
// Field and Value share one template type, so a setter has to pass exactly the field's type. The
// comparison is exact, and setting an equal value causes no repaint.
template <class T>
void ChangeRangeField(TGaugePointerRange* R, T& Field, T Value)
{
  if (Field != Value) {
    Field = Value;
    R->Repaint();
  }
}
} // namespace

void TGaugePointerRange::SetStartValue(double Value) { ChangeRangeField(this, FStartValue, Value); }
void TGaugePointerRange::SetEndValue(double Value) { ChangeRangeField(this, FEndValue, Value); }
void TGaugePointerRange::SetPosition(int32_t Value) { ChangeRangeField(this, FPosition, Value); }
void TGaugePointerRange::SetSpiralled(bool Value) { ChangeRangeField(this, FSpiralled, Value); }

// Builds one closed polygon: a point per whole degree along the outer arc, then back along the
// inner arc. For angles 0 and 45.4 the span rounds to 45, First is 90 and Last 135, so each arc
// gets the 45 points from 90 to 134 degrees and the polygon 90 points.
void TGaugePointerRange::Draw(double StartAngle, double EndAngle, const TRect& Rectangle)
{
  TCanvas3D* C = Canvas();
  if (!Visible() || !C)
    return;
  PrepareCanvas(C, Color());
  // The absolute value makes the band sweep forward from StartAngle by the size of the difference,
  // even when EndAngle is the smaller one.
  const double Span = std::abs(RoundFloat(EndAngle - StartAngle));
  const double A0 = StartAngle + 90;
  const double A1 = A0 + Span;
  const int32_t First = static_cast<int32_t>(RoundFloat(A0));
  const int32_t Last = static_cast<int32_t>(RoundFloat(A1));
  // A single degree would leave one outer and one inner point, which enclose no area.
  if (Last - First < 2)
    return;
  const double R = std::min(Rectangle.Width(), Rectangle.Height()) * 0.5;
  const double CX = (Rectangle.Left + Rectangle.Right) / 2;
  const double CY = (Rectangle.Top + Rectangle.Bottom) / 2;
  constexpr double Rad = std::numbers::pi / 180;
  std::vector<TPointFloat> P;
  P.reserve(2 * static_cast<size_t>(Last - First));
  for (int32_t I = First; I < Last; ++I) {
    const double T = I * Rad;
    P.push_back({static_cast<float>(CX + R * std::cos(T)), static_cast<float>(CY + R * std::sin(T))});
  }
  // The inner arc runs backwards so that the outline closes without crossing itself. With R 100
  // and VertSize 5, a spiralled band is about 7.6 pixels thick at 90 degrees (100 - 100 *
  // exp(-0.0785)) and about 27 at 360; a plain one is 5 throughout.
  for (int32_t I = Last - 1; I >= First; --I) {
    const double T = I * Rad;
    // The spiral measures its thickness from the absolute angle, so a band
    // grows thicker the further round the dial it lies.
    const double Inner = FSpiralled ? R * std::exp(-VertSize() * 0.01 * T) : R - VertSize();
    P.push_back({static_cast<float>(CX + Inner * std::cos(T)), static_cast<float>(CY + Inner * std::sin(T))});
  }
  // The angle depends on where this band starts, and PrepareCanvas has already run, so it is set
  // on the canvas' gradient as well as on the pointer's own.
  const auto GradientAngle = static_cast<int32_t>(RoundFloat(StartAngle - 90));
  Gradient()->SetAngle(GradientAngle);
  if (TZuzGradient* CG = C->GetGradient())
    CG->SetAngle(GradientAngle);
  C->PolygonFloat(P);
}

// The format needs the gauge as its series, which is found through the collection's owner. Without
// a collection, or with an owner that is no series, it is built with a null series.
TGaugeRange::TGaugeRange(TCollection* Collection) : TCollectionItem(Collection)
{
  auto* Series = Collection ? dynamic_cast<TChartSeries*>(Collection->Owner()) : nullptr;
  FFormat = std::make_unique<TGaugePointerRange>(Series);
}

TGaugeRange::~TGaugeRange()
{
  // A gauge page may be showing the range or hand.
  TLeaveTellingCollection::ItemFreed(this);
}

String TGaugeRange::ClassName() const { return QStringLiteral("TGaugeRange"); }

// Copying the format is enough to copy the range's values too, because they are stored there.
void TGaugeRange::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TGaugeRange*>(Source))
    FFormat->Assign(S->FFormat.get());
  else
    TCollectionItem::Assign(Source);
}

void TGaugeRange::SetFormat(TGaugePointerRange* Value) { FFormat->Assign(Value); }
double TGaugeRange::StartValue() const { return FFormat->StartValue(); }
void TGaugeRange::SetStartValue(double Value) { FFormat->SetStartValue(Value); }
double TGaugeRange::EndValue() const { return FFormat->EndValue(); }
void TGaugeRange::SetEndValue(double Value) { FFormat->SetEndValue(Value); }

// The class info handed over here decides what TCollection::Add creates; the static casts in Add
// and Get rely on it being TGaugeRange.
TGaugeRanges::TGaugeRanges(TPersistent* AOwner) : TGaugeItems(AOwner, ClassInfoFor<TGaugeRange>()) {}

String TGaugeRanges::ClassName() const { return QStringLiteral("TGaugeRanges"); }

TGaugeRange* TGaugeRanges::Add(double StartValue, double EndValue, TColor Color)
{
  auto* R = static_cast<TGaugeRange*>(TCollection::Add());
  // The copy has to come before the values and the colour below, which it would otherwise
  // overwrite. Item 0 has nothing to copy from. Of the gradient only the start colour is replaced,
  // so the rest stays as item 0 has it.
  if (R->Index() > 0)
    R->Format()->Assign(Get(0)->Format());
  R->SetStartValue(StartValue);
  R->SetEndValue(EndValue);
  R->Format()->SetColor(Color);
  R->Format()->Gradient()->SetStartColor(Color);
  return R;
}

// ---- The scale gauge ---------------------------------------------------------------

TCustomGaugeMinMax::TCustomGaugeMinMax(TComponent* AOwner) : TCustomGauge(AOwner)
{
  // All collections and pointers must exist before SetGaugePalette below: it writes pen colours
  // into ticks, minor ticks and hand, and creates the green and red range in FRanges.
  FAxisRanges = std::make_unique<TGaugeRanges>(this);
  FRanges = std::make_unique<TGaugeRanges>(this);
  FMinorTicks = std::make_unique<TGaugeSeriesPointer>(this);
  FMinorTicks->SetGaugeStyle(gpMinorTick);
  FMinorTicks->Brush()->InitColor(clNone);
  FMinorTicks->SetVertSize(1);
  FMinorTicks->SetHorizSize(1);
  FTicks = std::make_unique<TGaugeSeriesPointer>(this);
  FTicks->SetGaugeStyle(gpTick);
  FTicks->Brush()->SetStyle(bsClear);
  FTicks->Brush()->DefaultStyle = bsClear;
  FTicks->SetVertSize(10);
  FHand.reset(CreateHand());
  // Virtual calls made from a constructor stop at this class, so a kind that overrides
  // SetGaugePalette or PaletteAsMade has to apply its own palette in its own constructor.
  // PaletteAsMade comes second because it records the colours the palette has just set.
  SetGaugePalette(GaugeMinMaxPalette);
  PaletteAsMade();
  CalcVisiblePoints = false;
  SetShowInLegend(false);
}

TCustomGaugeMinMax::~TCustomGaugeMinMax() = default;

// Axis is pure virtual here, so this class' own destructor could not make the call: the kind's
// override is gone by then. Only the title is undone; the label font, colours and visibility set
// by SetAxisOnce stay on the axis.
void TCustomGaugeMinMax::ReleaseAxis()
{
  TCustomAxisPanel* C = ParentChart();
  if (!C || (C->ComponentState() & csDestroying))
    return;
  if (TChartAxis* A = Axis()) {
    A->Title()->SetVisible(false);
    A->Title()->SetCaption(String());
  }
}

String TCustomGaugeMinMax::ClassName() const { return QStringLiteral("TCustomGaugeMinMax"); }

// Returns a raw pointer that the caller must own; the constructor puts it into FHand.
TGaugeSeriesPointer* TCustomGaugeMinMax::CreateHand()
{
  auto* H = new TGaugeSeriesPointer(this);
  H->SetGaugeStyle(gpHand);
  H->Brush()->InitColor(0x0000FF);
  H->SetTransparency(70);
  return H;
}

void TCustomGaugeMinMax::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCustomGaugeMinMax*>(Source)) {
    FAllowDrag = S->FAllowDrag;
    // Both range collections are copied through their setters, not assigned directly, so that the
    // copied items also get this gauge's chart. The plain fields are written without their setters
    // and so cause no repaint of their own.
    SetAxisRanges(S->FAxisRanges.get());
    FHand->Assign(S->FHand.get());
    FMaximum = S->FMaximum;
    FMinimum = S->FMinimum;
    FMinorDist = S->FMinorDist;
    SetRanges(S->FRanges.get());
    FMinorTicks->Assign(S->FMinorTicks.get());
    FTicks->Assign(S->FTicks.get());
  }
  TCustomGauge::Assign(Source);
}

namespace {
// Chart may be null, as it is when the gauge has none; the formats are then given no parent.
void GaugeRangesToChart(TGaugeRanges* Ranges, TCustomAxisPanel* Chart)
{
  for (int32_t I = 0; I < Ranges->Count(); ++I)
    Ranges->Get(I)->Format()->SetParent(Chart);
}
} // namespace

void TCustomGaugeMinMax::SetParentChart(TCustomAxisPanel* Value)
{
  // The base goes first so that ParentChart already answers with the new chart when CanSetAxisOnce
  // asks for it below.
  TCustomGauge::SetParentChart(Value);
  if (ComponentState() & csDestroying)
    return;
  GaugeRangesToChart(FAxisRanges.get(), Value);
  GaugeRangesToChart(FRanges.get(), Value);
  FHand->SetParent(Value);
  FMinorTicks->SetParent(Value);
  FTicks->SetParent(Value);
  if (CanSetAxisOnce())
    SetAxisOnce();
}

// Keeps the gauge look from being laid over the axis a second time, or over settings that a chart
// file is bringing in.
bool TCustomGaugeMinMax::CanSetAxisOnce() const
{
  return ParentChart() && !IAxisDone && !(ComponentState() & (csReading | csLoading));
}

// Without a chart or an axis nothing happens and IAxisDone stays false, so a chart joined later
// still gets the look.
void TCustomGaugeMinMax::SetAxisOnce()
{
  TChartAxis* A = ParentChart() ? Axis() : nullptr;
  if (!A)
    return;
  A->Axis()->SetVisible(true);
  A->Title()->SetVisible(true);
  A->Title()->Font()->SetColor(GetPaletteColor(21));
  A->SetLabels(true);
  A->LabelsFont()->SetColor(GetPaletteColor(20));
  A->LabelsFont()->SetName(ZuzMsg_DefaultFontName);
  A->LabelsFont()->SetStyle(FontStyleBit(fsBold));
  IAxisDone = true;
}

void TCustomGaugeMinMax::SetAxisRanges(TGaugeRanges* Value)
{
  FAxisRanges->Assign(Value);
  GaugeRangesToChart(FAxisRanges.get(), ParentChart());
}

void TCustomGaugeMinMax::SetRanges(TGaugeRanges* Value)
{
  FRanges->Assign(Value);
  GaugeRangesToChart(FRanges.get(), ParentChart());
}

void TCustomGaugeMinMax::SetHand(TGaugeSeriesPointer* Value) { FHand->Assign(Value); }
void TCustomGaugeMinMax::SetMinorTicks(TGaugeSeriesPointer* Value) { FMinorTicks->Assign(Value); }
void TCustomGaugeMinMax::SetTicks(TGaugeSeriesPointer* Value) { FTicks->Assign(Value); }

// Green and red are positions, not marks on the items: when item 0 is deleted, the former red
// range moves to index 0 and is returned here.
TGaugePointerRange* TCustomGaugeMinMax::GetGreenLine()
{
  if (FRanges->Count() == 0)
    FRanges->Add(0, 0, 0x008000)->Format()->SetParent(ParentChart());
  return FRanges->Get(0)->Format();
}

TGaugePointerRange* TCustomGaugeMinMax::GetRedLine()
{
  if (FRanges->Count() < 2) {
    // Makes sure index 0 is taken, so that the range added next lands at index 1. With one range
    // present nothing is added by this call, and only the red one is new.
    GetGreenLine();
    FRanges->Add(0, 0, 0x0000FF)->Format()->SetParent(ParentChart());
  }
  return FRanges->Get(1)->Format();
}

void TCustomGaugeMinMax::SetGreenLine(TGaugePointerRange* Value) { GetGreenLine()->Assign(Value); }
void TCustomGaugeMinMax::SetRedLine(TGaugePointerRange* Value) { GetRedLine()->Assign(Value); }

// Works in the order old axis, switch, new axis, because the kind's Axis may depend on the
// orientation.
void TCustomGaugeMinMax::SetHorizontal(bool Value)
{
  if (FHorizontal == Value)
    return;
  // A chart file read in carries both axes as the user left them (they
  // are read before the series): giving them the gauge look again would
  // lose what the user set on them.
  const bool Reading = ComponentState() & (csReading | csLoading);
  // Must run before FHorizontal changes, or Axis could already answer with the new axis and the
  // old one would keep its caption.
  if (ParentChart() && !Reading)
    if (TChartAxis* Old = Axis())
      Old->Title()->SetCaption(String());
  FHorizontal = Value;
  Repaint();
  // Called directly and not behind CanSetAxisOnce: IAxisDone may be true from the previous axis,
  // and that would keep the new one from getting the look.
  if (!Reading)
    SetAxisOnce();
}

void TCustomGaugeMinMax::SetMaximum(double Value)
{
  if (FMaximum != Value) {
    FMaximum = Value;
    Repaint();
  }
}

void TCustomGaugeMinMax::SetMinimum(double Value)
{
  if (FMinimum != Value) {
    FMinimum = Value;
    Repaint();
  }
}

void TCustomGaugeMinMax::SetMinorDist(int32_t Value)
{
  if (FMinorDist != Value) {
    FMinorDist = Value;
    Repaint();
  }
}

namespace {
// S, M and E are palette positions for the start, middle and end of the gradient; the end colour
// also becomes the range's plain colour. GetPaletteColor answers with the last entry for positions
// beyond the end, so a palette of three colours gives the same colour for 9, 10 and 11.
void GaugeLineLook(TGaugePointerRange* R, const TCustomGauge& G, bool Horizontal, int32_t S, int32_t M, int32_t E)
{
  R->SetGaugeStyle(gpColorLine);
  R->SetVertSize(5);
  R->Brush()->SetStyle(bsSolid);
  R->SetColor(G.GetPaletteColor(E));
  TZuzGradient* Gr = R->Gradient();
  Gr->SetVisible(true);
  Gr->SetDirection(Horizontal ? gdLeftRight : gdBottomTop);
  Gr->SetStartColor(G.GetPaletteColor(S));
  Gr->SetMidColor(G.GetPaletteColor(M));
  Gr->SetEndColor(G.GetPaletteColor(E));
}
} // namespace

void TCustomGaugeMinMax::SetGaugePalette(const TColor* Colors, int32_t High)
{
  // Stores the new palette first, as the GetPaletteColor calls below read it.
  TCustomGauge::SetGaugePalette(Colors, High);
  // Through the getters, applying a palette brings back a deleted green or red range. It also sets
  // the thickness of both to 5 again, replacing what the user chose.
  GaugeLineLook(GetGreenLine(), *this, FHorizontal, 9, 10, 11);
  GaugeLineLook(GetRedLine(), *this, FHorizontal, 6, 7, 8);
  FMinorTicks->Pen()->SetColor(GetPaletteColor(23));
  FTicks->Pen()->SetColor(GetPaletteColor(22));
  FHand->Pen()->SetColor(GetPaletteColor(12));
}

void TCustomGaugeMinMax::PaletteAsMade()
{
  TCustomGauge::PaletteAsMade();
  // Handing a pen its own colour looks idle, but InitColor makes the present colour the one the
  // pen counts as its default.
  for (TGaugeSeriesPointer* P : {FMinorTicks.get(), FTicks.get(), FHand.get()})
    P->Pen()->InitColor(P->Pen()->Color());
}

void TCustomGaugeMinMax::SetValues()
{
  TCustomGauge::SetValues();
  // Worked out here and not in the setters, so after SetMaximum or SetMinimum it holds the old
  // span until SetValues runs again. Equal ends give 0, and a Minimum above Maximum gives a
  // negative span.
  IRange = FMaximum - FMinimum;
}

void TCustomGaugeMinMax::DrawAllValues()
{
  // The order is the stacking order: the hand comes last and lies over the scale.
  TCustomGauge::DrawAllValues();
  DrawAxis();
  DrawHand();
}

void TCustomGaugeMinMax::DrawAxisTick(const TPoint& Inner, const TPoint& InnerPlus, const TPoint& InnerMinus,
                                      const TPoint& Outer, const TPoint& OuterPlus, const TPoint& OuterMinus)
{
  FTicks->Draw(Inner, InnerPlus, InnerMinus, Outer, OuterPlus, OuterMinus);
}

// In the gpMinorTick role only P1 counts. The corners serve a pointer switched to gpTick: with
// HorizSize 4 and VertSize 3 they span a rectangle from P0.X - 2 to P0.X + 2, three pixels down
// from P0. The default HorizSize of 1 halves to 0, so both sides then coincide.
void TCustomGaugeMinMax::DrawAxisMinorTick(const TPoint& P0, const TPoint& P1)
{
  const int32_t H = FMinorTicks->HorizSize() / 2;
  const int32_t V = FMinorTicks->VertSize();
  FMinorTicks->Draw(P0, TPoint(P0.X + H, P0.Y), TPoint(P0.X - H, P0.Y), P1, TPoint(P0.X + H, P0.Y + V),
                    TPoint(P0.X - H, P0.Y + V));
}

// Empty and not pure, like DrawHand below: a kind that has no ranges or no hand to draw can leave
// it as it is.
void TCustomGaugeMinMax::DrawColorLine(TGaugePointerRange*) {}

void TCustomGaugeMinMax::DrawHand() {}

// Goes by index, so where ranges overlap a later one is drawn after an earlier one. Only Ranges is
// walked, not AxisRanges.
void TCustomGaugeMinMax::DrawColorLines()
{
  for (int32_t I = 0; I < FRanges->Count(); ++I)
    DrawColorLine(FRanges->Get(I)->Format());
}

// The requested count is ignored, since a gauge holds a single value. With Minimum 20 and Maximum
// 70 the value becomes 20 plus Random(50).
int32_t TCustomGaugeMinMax::AddSampleValues(int32_t, bool)
{
  const auto Span = static_cast<int32_t>(RoundFloat(FMaximum - FMinimum));
  SetValue(FMinimum + Random(Span));
  return 0;
}

void TCustomGaugeMinMax::PrepareForGallery()
{
  TCustomGauge::PrepareForGallery();
  // The smaller labels are set on the borrowed axis itself, so they need both a chart and an axis;
  // the value below is set either way.
  if (ParentChart())
    if (TChartAxis* A = Axis())
      A->LabelsFont()->SetSize(6);
  SetValue(Random(100));
}
