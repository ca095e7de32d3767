#include "chart/core/ChartAxis.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/MadePart.h"
#include "chart/canvas/ZuzTransform.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisLabels.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/DateTimeSteps.h"
#include "chart/core/ZuzConst.h"
#include "platform/CanvasMath.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/DateTime.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cfenv>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cfloat>
#include <cmath>
#include <utility>

// Bound on both sides of zero for the checked mapping routines while IUseZuzMaxPixelPos is set: a
// value that would land at 50000 is drawn at 32767.
int32_t ZuzMaxPixelPos = 32767;
double ZuzSmallestIncrement = 5e-324;

namespace {

const TEnumInfo AxisUnitsInfo("TZuzUnits", {"muPercent", "muPixels"});

[[maybe_unused]] const TClassInfo& AxisClass = PublishClass<TChartAxis>(
    "TChartAxis", "TCollectionItem",
    {
        PropBool("Automatic", &TChartAxis::Automatic, &TChartAxis::SetAutomatic, true),
        PropBool("AutomaticMaximum", &TChartAxis::AutomaticMaximum, &TChartAxis::SetAutomaticMaximum, true),
        PropBool("AutomaticMinimum", &TChartAxis::AutomaticMinimum, &TChartAxis::SetAutomaticMinimum, true),
        PropObj("Axis", &TChartAxis::Axis, &TChartAxis::SetAxis),
        PropStr("AxisValuesFormat", &TChartAxis::AxisValuesFormat, &TChartAxis::SetAxisValuesFormat)
            .Stored(&TChartAxis::IsAxisValuesFormatStored),
        PropStr("DateTimeFormat", &TChartAxis::DateTimeFormat, &TChartAxis::SetDateTimeFormat),
        PropBool("ExactDateTime", &TChartAxis::ExactDateTime, &TChartAxis::SetExactDateTime, true),
        PropObj("Grid", &TChartAxis::Grid, &TChartAxis::SetGrid),
        PropBool("GridCentered", &TChartAxis::GridCentered, &TChartAxis::SetGridCentered, false),
        PropFloat("Increment", &TChartAxis::Increment, &TChartAxis::SetIncrement),
        PropBool("Labels", &TChartAxis::Labels, &TChartAxis::SetLabels, true),
        PropEnum("LabelsAlign", &TChartAxis::LabelsAlign, &TChartAxis::SetLabelsAlign, LabelAlignInfo, alDefault),
        PropBool("LabelsAlternate", &TChartAxis::LabelsAlternate, &TChartAxis::SetLabelsAlternate, false),
        PropInt("LabelsAngle", &TChartAxis::LabelsAngle, &TChartAxis::SetLabelsAngle, 0),
        PropBool("LabelsBehind", &TChartAxis::LabelsBehind, &TChartAxis::SetLabelsBehind, false),
        PropBool("LabelsExponent", &TChartAxis::LabelsExponent, &TChartAxis::SetLabelsExponent, false),
        // The font of LabelsFormat: it travels with LabelsFormat.
        PropObj("LabelsFont", &TChartAxis::LabelsFont, &TChartAxis::SetLabelsFont).Stored(false),
        PropObj("LabelsFormat", &TChartAxis::LabelsFormat, &TChartAxis::SetLabelsFormat),
        PropBool("LabelsGridIgnoresLabelSize", &TChartAxis::LabelsGridIgnoresLabelSize,
                 &TChartAxis::SetLabelsGridIgnoresLabelSize, false),
        PropBool("LabelsMultiLine", &TChartAxis::LabelsMultiLine, &TChartAxis::SetLabelsMultiLine, false),
        PropBool("LabelsOnAxis", &TChartAxis::LabelsOnAxis, &TChartAxis::SetLabelsOnAxis, true),
        PropInt("LabelsSeparation", &TChartAxis::LabelsSeparation, &TChartAxis::SetLabelsSeparation, 10),
        PropInt("LabelsSize", &TChartAxis::LabelsSize, &TChartAxis::SetLabelsSize, 0),
        PropEnum("LabelStyle", &TChartAxis::LabelStyle, &TChartAxis::SetLabelStyle, LabelStyleInfo, talAuto),
        PropBool("Inverted", &TChartAxis::Inverted, &TChartAxis::SetInverted, false),
        PropBool("Horizontal", &TChartAxis::Horizontal, &TChartAxis::SetHorizontal).Stored(&TChartAxis::IsCustom),
        PropBool("OtherSide", &TChartAxis::OtherSide, &TChartAxis::SetOtherSide).Stored(&TChartAxis::IsCustom),
        PropBool("Logarithmic", &TChartAxis::Logarithmic, &TChartAxis::SetLogarithmic, false),
        PropFloat("LogarithmicBase", &TChartAxis::LogarithmicBase, &TChartAxis::SetLogarithmicBase)
            .Stored(&TChartAxis::IsLogBaseStored),
        PropFloat("Maximum", &TChartAxis::Maximum, &TChartAxis::SetMaximum).Stored(&TChartAxis::IsMaxStored),
        PropInt("MaximumOffset", &TChartAxis::MaximumOffset, &TChartAxis::SetMaximumOffset, 0),
        PropBool("MaximumRound", &TChartAxis::MaximumRound, &TChartAxis::SetMaximumRound, false),
        PropFloat("Minimum", &TChartAxis::Minimum, &TChartAxis::SetMinimum).Stored(&TChartAxis::IsMinStored),
        PropInt("MinimumOffset", &TChartAxis::MinimumOffset, &TChartAxis::SetMinimumOffset, 0),
        PropBool("MinimumRound", &TChartAxis::MinimumRound, &TChartAxis::SetMinimumRound, false),
        PropObj("MinorGrid", &TChartAxis::MinorGrid, &TChartAxis::SetMinorGrid),
        PropInt("MinorTickCount", &TChartAxis::MinorTickCount, &TChartAxis::SetMinorTickCount, 3),
        PropInt("MinorTickLength", &TChartAxis::MinorTickLength, &TChartAxis::SetMinorTickLength, 2),
        PropObj("MinorTicks", &TChartAxis::MinorTicks, &TChartAxis::SetMinorTicks),
        PropFloat("StartPosition", &TChartAxis::StartPosition, &TChartAxis::SetStartPosition)
            .Stored(&TChartAxis::IsStartStored),
        PropFloat("EndPosition", &TChartAxis::EndPosition, &TChartAxis::SetEndPosition)
            .Stored(&TChartAxis::IsEndStored),
        PropFloat("PositionPercent", &TChartAxis::PositionPercent, &TChartAxis::SetPositionPercent)
            .Stored(&TChartAxis::IsPosStored),
        PropEnum("PositionUnits", &TChartAxis::PositionUnits, &TChartAxis::SetPositionUnits, AxisUnitsInfo, muPercent),
        PropBool("RoundFirstLabel", &TChartAxis::RoundFirstLabel, &TChartAxis::SetRoundFirstLabel, true),
        PropObj("Shape", &TChartAxis::Shape, &TChartAxis::SetShape).Stored(&TChartAxis::IsShapeStored),
        PropObj("SubAxes", &TChartAxis::SubAxes, &TChartAxis::SetSubAxes).Stored(&TChartAxis::IsSubAxesStored),
        PropInt("TickInnerLength", &TChartAxis::TickInnerLength, &TChartAxis::SetTickInnerLength, 0),
        PropInt("TickLength", &TChartAxis::TickLength, &TChartAxis::SetTickLength, 4),
        PropObj("Ticks", &TChartAxis::Ticks, &TChartAxis::SetTicks),
        PropObj("TicksInner", &TChartAxis::TicksInner, &TChartAxis::SetTicksInner),
        PropBool("TickOnLabelsOnly", &TChartAxis::TickOnLabelsOnly, &TChartAxis::SetTickOnLabelsOnly, true),
        PropObj("Title", &TChartAxis::Title, &TChartAxis::SetTitle),
        PropInt("TitleSize", &TChartAxis::TitleSize, &TChartAxis::SetTitleSize, 0),
        PropBool("UsePartnerAxis", &TChartAxis::UsePartnerAxis, &TChartAxis::SetUsePartnerAxis, false),
        PropBool("Visible", &TChartAxis::Visible, &TChartAxis::SetVisible, true),
        PropFloat("ZPosition", &TChartAxis::ZPosition, &TChartAxis::SetZPosition).Stored(&TChartAxis::IsZStored),
        PropEvent("OnDrawLabel", &TChartAxis::OnDrawLabel),
    });

// Visible is published again with the default False, matching the value the depth axis'
// constructor sets.
[[maybe_unused]] const TClassInfo& DepthAxisClass =
    PublishClass<TChartDepthAxis>("TChartDepthAxis", "TChartAxis",
                                  {
                                      PropBool("LabelsAsSeriesTitles", &TChartDepthAxis::LabelsAsSeriesTitles,
                                               &TChartDepthAxis::SetLabelsAsSeriesTitles, true),
                                      PropBool("Visible", &TChartAxis::Visible, &TChartAxis::SetVisible, false),
                                  });

// Rounds a pixel position that may lie far outside the device, without
// failing: out-of-range and undefined positions are pulled in.
int32_t Pixel(double V) { return PixelRound(V); }

} // namespace

TChartAxis::TChartAxis(TCollection* ACollection) : TCollectionItem(ACollection)
{
  // The axis' chart: the chart owning the collection, or the chart of the
  // master axis owning a SubAxes collection.
  if (TPersistent* Owner = ACollection ? ACollection->Owner() : nullptr) {
    // An owner that is itself an axis makes this a sub-axis, which takes over the chart of its
    // master.
    FMaster = dynamic_cast<TChartAxis*>(Owner);
    FChart = FMaster ? FMaster->FChart : dynamic_cast<IAxisChart*>(Owner);
  }
  // The pens, labels and items have to exist before the axis joins, as the chart may touch them
  // while it applies the theme.
  Init();
  // Sub-axes are drawn by their master and stay out of the chart's list.
  if (FChart && !FMaster) {
    FChart->AxisJoined(this);
    FChart->ThemeNewAxis(this);
  }
}

TChartAxis::TChartAxis(IAxisChart* AChart, bool AHorizontal, bool AOtherSide)
    : TCollectionItem(nullptr), FHorizontal(AHorizontal), FOtherSide(AOtherSide), FChart(AChart)
{
  FResizeChart = true;
  Init();
  if (FChart) {
    FChart->AxisJoined(this);
    FChart->ThemeNewAxis(this);
  }
}

void TChartAxis::Init()
{
  // Both pointers are taken once here; the rest of the class tests FPanel or FChart before using
  // them, so an axis without a chart still works as a plain holder of settings.
  if (FChart) {
    FParentChart = FChart->AxisChart();
    FPanel = FChart->AxisPanel();
  }
  const TNotifyEvent Changed = [this](TObject*) { CanvasChanged(); };
  FAxisValuesFormat = ZuzMsg_DefValueFormat;
  FAxisItems = std::make_unique<TAxisItems>(this);
  FLabels = std::make_unique<TAxisLabels>(this);
  // Axis labels are thinned, not shortened, unless asked.
  FLabels->Automatic()->SetTrim(false);
  FTicks = std::make_unique<TTicks>(Changed);
  FTicksInner = std::make_unique<TTicks>(Changed);
  FMinorTicks = std::make_unique<TTicks>(Changed);
  FGrid = std::make_unique<TAxisGridPen>(Changed);
  FMinorGrid = std::make_unique<TZuzHiddenPen>(Changed);
  FAxis = std::make_unique<TChartAxisPen>(Changed);
  // Gives the axis valid routines before anyone maps a value. IDepthAxis is still false at this
  // point, which is why the depth axis has to choose again in its own constructor.
  SetCalcPosValue();
}

TChartAxis::~TChartAxis()
{
  // The parts go while the chart is still reachable. Sub-axes in particular run this same
  // destructor and use their own FChart to make the series forget them.
  FShape.reset();
  FSubAxes.reset();
  FAxisTitle.reset();
  FAxisItems.reset();
  if (FChart) {
    // The series drop their references first, then the axis leaves the list, so the partner loop
    // below runs over the remaining axes.
    for (int32_t I = 0; I < FChart->AxisSeriesCount(); ++I)
      FChart->AxisSeriesAt(I)->ForgetAxis(this);
    FChart->AxisLeaving(this);
    // An axis whose partner goes would otherwise draw its grid against a
    // freed one.
    for (int32_t I = 0; I < FChart->AxisCount(); ++I)
      if (FChart->AxisAt(I)->FPartnerAxis == this)
        FChart->AxisAt(I)->FPartnerAxis = nullptr;
  }
}

String TChartAxis::ClassName() const { return QStringLiteral("TChartAxis"); }

// Chart must not be null; the new axis becomes an item of the chart's custom axis collection.
TChartAxis* TChartAxis::Create(IAxisChart* Chart) { return Chart->CustomAxisList()->Add(); }

void TChartAxis::CanvasChanged()
{
  if (FPanel)
    FPanel->CanvasChanged(nullptr);
}

bool TChartAxis::ChartLoading() const { return FPanel && (FPanel->ComponentState() & csLoading); }

bool TChartAxis::ChartReading() const { return FPanel && (FPanel->ComponentState() & csReading); }

// With a panel the store goes through it; an axis without one just keeps the value. The same holds
// for the integer, double and string settings.
void TChartAxis::SetBool(bool& Field, bool Value)
{
  if (FPanel)
    FPanel->SetBooleanProperty(Field, Value);
  else
    Field = Value;
}

void TChartAxis::SetInt(int32_t& Field, int32_t Value)
{
  if (FPanel)
    FPanel->SetIntegerProperty(Field, Value);
  else
    Field = Value;
}

void TChartAxis::SetDouble(double& Field, double Value)
{
  if (FPanel)
    FPanel->SetDoubleProperty(Field, Value);
  else
    Field = Value;
}

void TChartAxis::Assign(TPersistent* Source)
{
  // A source that is no axis is left to the base class, and nothing here changes.
  auto* A = dynamic_cast<TChartAxis*>(Source);
  if (!A) {
    TCollectionItem::Assign(Source);
    return;
  }
  FAxis->Assign(A->FAxis.get());
  FAxisItems->CopyFrom(A->FAxisItems.get());
  FLabels->Assign(A->FLabels.get());
  FTicks->Assign(A->FTicks.get());
  FTicksInner->Assign(A->FTicksInner.get());
  FTitleSize = A->FTitleSize;
  FGrid->Assign(A->FGrid.get());
  FMinorTicks->Assign(A->FMinorTicks.get());
  FMinorGrid->Assign(A->FMinorGrid.get());
  FTickLength = A->FTickLength;
  FMinorTickLength = A->FMinorTickLength;
  FMinorTickCount = A->FMinorTickCount;
  FTickInnerLength = A->FTickInnerLength;
  FAxisValuesFormat = A->FAxisValuesFormat;
  FDesiredIncrement = A->FDesiredIncrement;
  // The limits are copied without the setters' tests. Through SetMaximum, taking 0 to 10 onto an
  // axis at 50 to 60 would throw, because 10 lies below the old minimum.
  FMaximumValue = A->FMaximumValue;
  FMaximumOffset = A->FMaximumOffset;
  FMaximumRound = A->FMaximumRound;
  FMinimumValue = A->FMinimumValue;
  FMinimumOffset = A->FMinimumOffset;
  FMinimumRound = A->FMinimumRound;
  FAutomatic = A->FAutomatic;
  FAutomaticMaximum = A->FAutomaticMaximum;
  FAutomaticMinimum = A->FAutomaticMinimum;
  AssignMadePart(FAxisTitle, A->FAxisTitle.get(), [this] { return MakeTitle(); });
  FDateTimeFormat = A->FDateTimeFormat;
  FLogarithmic = A->FLogarithmic;
  FLogarithmicBase = A->FLogarithmicBase;
  FInverted = A->FInverted;
  FExactDateTime = A->FExactDateTime;
  FTickOnLabelsOnly = A->FTickOnLabelsOnly;
  IDepthAxis = A->IDepthAxis;
  FStartPosition = A->FStartPosition;
  FEndPosition = A->FEndPosition;
  FPositionPercent = A->FPositionPercent;
  FPosUnits = A->FPosUnits;
  FVisible = A->FVisible;
  FHorizontal = A->FHorizontal;
  FOtherSide = A->FOtherSide;
  AssignMadePart(FShape, A->FShape.get(), [this] { return std::make_unique<TAxisBackShape>(FPanel); });
  // A source without sub-axes removes those of the target, so that both end up alike.
  if (A->FSubAxes && A->FSubAxes->Count() > 0)
    SubAxes()->Assign(A->FSubAxes.get());
  else
    FSubAxes.reset();
}

// ---------------------------------------------------------------------------
// Scale

void TChartAxis::SetMinMax(double AMin, double AMax)
{
  // Fixed limits and automatic ones exclude each other: left set, the flags would let the next
  // AdjustMaxMin replace the limits with the extremes of the series.
  FAutomatic = false;
  FAutomaticMinimum = false;
  FAutomaticMaximum = false;
  if (AMin > AMax)
    std::swap(AMin, AMax);
  // The public setters would reject some moves halfway: going from 0 to 10 to 50 to 60, the new
  // minimum of 50 is above the maximum still in place. The swap above has already put the pair in
  // order.
  InternalSetMinimum(AMin);
  InternalSetMaximum(AMax);
  if (FChart)
    FChart->CustomAxisList()->ResetScales(this);
}

// Stores without a range test, and tells the chart only of a real change; callers are responsible
// for the order of the two limits.
void TChartAxis::InternalSetMinimum(double Value)
{
  if (FMinimumValue != Value) {
    FMinimumValue = Value;
    if (FChart)
      FChart->AxisScaleChanged(this);
  }
}

void TChartAxis::InternalSetMaximum(double Value)
{
  if (FMaximumValue != Value) {
    FMaximumValue = Value;
    if (FChart)
      FChart->AxisScaleChanged(this);
  }
}

void TChartAxis::SetMinimum(double Value)
{
  // Limits read from a file arrive one at a time, so the first may pass the other end's old value;
  // the test is therefore skipped while reading. Equal limits are accepted.
  if (!ChartReading() && Value > FMaximumValue)
    throw AxisException(ZuzMsg_AxisMinMax);
  InternalSetMinimum(Value);
}

void TChartAxis::SetMaximum(double Value)
{
  if (!ChartReading() && Value < FMinimumValue)
    throw AxisException(ZuzMsg_AxisMaxMin);
  InternalSetMaximum(Value);
}

void TChartAxis::SetAutomatic(bool Value)
{
  SetBool(FAutomatic, Value);
  // The flags of the two ends are published on their own. During loading they keep what the file
  // says, whichever order the properties come in.
  if (!ChartLoading()) {
    FAutomaticMinimum = Value;
    FAutomaticMaximum = Value;
  }
}

void TChartAxis::SetAutomaticMinimum(bool Value)
{
  SetBool(FAutomaticMinimum, Value);
  // FAutomatic stands for both ends together. From fully automatic, switching the minimum off
  // clears it and leaves the maximum automatic; switching the minimum on again restores it,
  // because the other end still is.
  if (!Value)
    FAutomatic = false;
  else if (FAutomaticMaximum)
    FAutomatic = true;
}

void TChartAxis::SetAutomaticMaximum(bool Value)
{
  SetBool(FAutomaticMaximum, Value);
  if (!Value)
    FAutomatic = false;
  else if (FAutomaticMinimum)
    FAutomatic = true;
}

void TChartAxis::SetIncrement(double Value)
{
  // An increment that is no number is not ">= 0" either, and would make
  // every label step no number.
  if (!(Value >= 0))
    throw AxisException(ZuzMsg_AxisIncrementNeg);
  if (FDesiredIncrement != Value) {
    FDesiredIncrement = Value;
    CanvasChanged();
  }
}

void TChartAxis::SetLogarithmic(bool Value)
{
  // Brings the working scale up to date before testing it, and throws before anything is switched.
  // An end at exactly 0 passes, since InternalCalcRange gives such an end a logarithm of 0.
  if (Value) {
    AdjustMaxMin();
    if (IMinimum < 0 || IMaximum < 0)
      throw AxisException(ZuzMsg_AxisLogNotPositive);
  }
  SetBool(FLogarithmic, Value);
  // The master follows its sub-axis, and through the same call so does a master above it.
  if (FMaster)
    FMaster->SetLogarithmic(Value);
  // Has to follow the store, because the choice of routines reads FLogarithmic.
  SetCalcPosValue();
}

void TChartAxis::SetLogarithmicBase(double Value)
{
  // The logarithm of 1 is 0 and would end up as a divisor, and zero or negative bases have none.
  // Pixel positions do not depend on the base, as the mapping below works with natural logarithms.
  if (Value == 1 || Value <= 0)
    throw AxisException(ZuzMsg_AxisLogBase);
  SetDouble(FLogarithmicBase, Value);
}

void TChartAxis::SetInverted(bool Value)
{
  // Written straight into the master; the change is reported once, by the store below.
  if (FMaster)
    FMaster->FInverted = Value;
  SetBool(FInverted, Value);
}

void TChartAxis::SetHorizontal(bool Value)
{
  // FCalcPosValue is the X or the Y routine according to FHorizontal, so it must be chosen again
  // after the flag changes.
  FHorizontal = Value;
  SetCalcPosValue();
}

void TChartAxis::SetOtherSide(bool Value) { SetBool(FOtherSide, Value); }
void TChartAxis::SetMaximumRound(bool Value) { SetBool(FMaximumRound, Value); }
void TChartAxis::SetMinimumRound(bool Value) { SetBool(FMinimumRound, Value); }
void TChartAxis::SetMaximumOffset(int32_t Value) { SetInt(FMaximumOffset, Value); }
void TChartAxis::SetMinimumOffset(int32_t Value) { SetInt(FMinimumOffset, Value); }
void TChartAxis::SetExactDateTime(bool Value) { SetBool(FExactDateTime, Value); }
void TChartAxis::SetStartPosition(double Value) { SetDouble(FStartPosition, Value); }
void TChartAxis::SetEndPosition(double Value) { SetDouble(FEndPosition, Value); }
void TChartAxis::SetPositionPercent(double Value) { SetDouble(FPositionPercent, Value); }
void TChartAxis::SetZPosition(double Value) { SetDouble(FZPosition, Value == 0 ? 0.01 : Value); }
void TChartAxis::SetVisible(bool Value) { SetBool(FVisible, Value); }
void TChartAxis::SetTickLength(int32_t Value) { SetInt(FTickLength, Value); }
void TChartAxis::SetTickInnerLength(int32_t Value) { SetInt(FTickInnerLength, Value); }
void TChartAxis::SetMinorTickLength(int32_t Value) { SetInt(FMinorTickLength, Value); }
void TChartAxis::SetMinorTickCount(int32_t Value) { SetInt(FMinorTickCount, Value); }
void TChartAxis::SetTickOnLabelsOnly(bool Value) { SetBool(FTickOnLabelsOnly, Value); }
void TChartAxis::SetTitleSize(int32_t Value) { SetInt(FTitleSize, Value); }
void TChartAxis::SetUsePartnerAxis(bool Value) { SetBool(FUsePartnerAxis, Value); }

void TChartAxis::SetPositionUnits(TZuzUnits Value)
{
  if (FPosUnits != Value) {
    FPosUnits = Value;
    CanvasChanged();
  }
}

// The partner is not owned; its destructor clears this pointer while both are in the same chart.
void TChartAxis::SetPartnerAxis(TChartAxis* Value)
{
  if (FPartnerAxis != Value) {
    FPartnerAxis = Value;
    CanvasChanged();
  }
}

void TChartAxis::SetAxisValuesFormat(const String& Value)
{
  if (FPanel)
    FPanel->SetStringProperty(FAxisValuesFormat, Value);
  else
    FAxisValuesFormat = Value;
}

bool TChartAxis::IsAxisValuesFormatStored() const { return FAxisValuesFormat != ZuzMsg_DefValueFormat; }

void TChartAxis::SetDateTimeFormat(const String& Value)
{
  if (FPanel)
    FPanel->SetStringProperty(FDateTimeFormat, Value);
  else
    FDateTimeFormat = Value;
}

void TChartAxis::SetAxis(TChartAxisPen* Value) { FAxis->Assign(Value); }
void TChartAxis::SetGrid(TAxisGridPen* Value) { FGrid->Assign(Value); }
void TChartAxis::SetMinorGrid(TZuzHiddenPen* Value) { FMinorGrid->Assign(Value); }
void TChartAxis::SetTicks(TTicks* Value) { FTicks->Assign(Value); }
void TChartAxis::SetTicksInner(TTicks* Value) { FTicksInner->Assign(Value); }
void TChartAxis::SetMinorTicks(TTicks* Value) { FMinorTicks->Assign(Value); }
bool TChartAxis::GridCentered() const { return FGrid->Centered(); }
void TChartAxis::SetGridCentered(bool Value) { FGrid->SetCentered(Value); }

// The chart's own six axes take the indexes 0 to 5. Sub-axes are not in the list and would get -1,
// so they are recognised by their master instead.
bool TChartAxis::IsCustom() const { return FMaster || !FChart || FChart->IndexOfAxis(this) > 5; }

bool TChartAxis::IsZStored() const
{
  if (IDepthAxis)
    return false;
  // On the other side 100 is the default depth, on the near side the 0.01 that replaces zero.
  return FOtherSide ? FZPosition != 100 : FZPosition > 0.011;
}

TChartAxis* TChartAxis::GetParentAxis() const
{
  return Collection() ? dynamic_cast<TChartAxis*>(Collection()->Owner()) : nullptr;
}

void TChartAxis::DefineProperties(TFiler* Filer)
{
  TCollectionItem::DefineProperties(Filer);
  // Items are written only when they were set by hand; automatic ones can be made again from the
  // scale.
  Filer->DefineBinaryProperty(
      QStringLiteral("Items"), [this](TStream& S) { FAxisItems->ReadItems(S); },
      [this](TStream& S) { FAxisItems->WriteItems(S); }, !FAxisItems->Automatic());
  // Two axes may name each other: written inline they would write each
  // other for ever, so the partner goes by its index.
  const int32_t Partner = FPartnerAxis && FChart ? FChart->IndexOfAxis(FPartnerAxis) : -1;
  Filer->DefineProperty(
      QStringLiteral("PartnerAxis"),
      [this](TReader& R) {
        // The index is just remembered here, since the partner may come later in the file;
        // ResolveReadPartner looks it up when the axes exist.
        const int32_t Index = R.ReadInteger();
        if (Index < 0)
          throw EReadError(QStringLiteral("Partner axis %1 does not exist").arg(Index));
        FReadPartner = Index;
      },
      [Partner](TWriter& W) { W.WriteInteger(Partner); }, Partner >= 0);
}

void TChartAxis::ResolveReadPartner()
{
  if (FReadPartner < 0)
    return;
  // Resets the index while taking it, so that a second call finds nothing to do and cannot undo a
  // partner set later.
  const int32_t Index = std::exchange(FReadPartner, -1);
  // Past the end of the list the file names no axis; the chart is loaded by
  // then, and an error here would leave the rest of it unfinished, so the
  // axis keeps no partner and its grid spans its own scale.
  if (FChart && Index < FChart->AxisCount())
    SetPartnerAxis(FChart->AxisAt(Index));
}

void TChartAxis::SetItems(TAxisItems* Value) { FAxisItems->CopyFrom(Value); }

std::unique_ptr<TChartAxisTitle> TChartAxis::MakeTitle() const
{
  auto T = std::make_unique<TChartAxisTitle>(FPanel);
  if (!FHorizontal) {
    // Vertical titles read upwards (90) on the left and downwards (270) on the right. The standard
    // left and right axes are known by identity, while other axes go by FOtherSide as it is when
    // the title is made.
    const bool Left = (FChart && this == FChart->StandardAxis(saLeft)) ||
                      !(FOtherSide || (FChart && this == FChart->StandardAxis(saRight)));
    T->SetAngle(Left ? 90 : 270);
  }
  // Taken after the turn above, so that the title's default is the angle it was made with, be it
  // 0, 90 or 270.
  T->IDefaultAngle = T->Angle();
  return T;
}

TChartAxisTitle* TChartAxis::Title()
{
  if (!FAxisTitle)
    FAxisTitle = MakeTitle();
  return FAxisTitle.get();
}

void TChartAxis::SetTitle(TChartAxisTitle* Value)
{
  AssignMadePart(FAxisTitle, Value, [this] { return MakeTitle(); });
}

TAxisBackShape* TChartAxis::Shape()
{
  if (!FShape)
    FShape = std::make_unique<TAxisBackShape>(FPanel);
  return FShape.get();
}

bool TChartAxis::IsShapeStored() const
{
  // A shape only read (by an editor page, say) or given a new shape's
  // state streams as none, as it did before it was made.
  if (!FShape)
    return false;
  const auto Fresh = std::make_unique<TAxisBackShape>(FPanel);
  return !SameStreamedState(FShape.get(), Fresh.get());
}

void TChartAxis::SetShape(TAxisBackShape* Value)
{
  AssignMadePart(FShape, Value, [this] { return std::make_unique<TAxisBackShape>(FPanel); });
}

// Reading SubAxes makes an empty collection, which is not worth storing; the count tells it from a
// used one.
bool TChartAxis::IsSubAxesStored() const { return FSubAxes && FSubAxes->Count() > 0; }

void TChartAxis::SetSubAxes(TChartCustomAxes* Value)
{
  // Null removes all sub-axes.
  if (Value)
    SubAxes()->Assign(Value);
  else
    FSubAxes.reset();
}

void TChartAxis::HideCollectedGrid() { FGrid->SetVisible(false); }

TChartCustomAxes* TChartAxis::SubAxes()
{
  if (!FSubAxes)
    FSubAxes = std::make_unique<TChartCustomAxes>(this);
  return FSubAxes.get();
}

void TChartAxis::Scroll(double Offset, bool CheckLimits)
{
  // Refuses a move that would bring the axis end up to or past the data. With a series maximum of
  // 100 and an axis maximum of 80, an offset of 10 passes (100 - 10 > 80), but 20 does not (80 >
  // 80 is false) and the axis stays put. Negative offsets are tested against the minimum in the
  // same way.
  if (CheckLimits) {
    if (Offset == 0 || !FChart)
      return;
    if (Offset > 0) {
      if (!(FChart->AxisSeriesExtreme(this, false, FHorizontal) - Offset > FMaximumValue))
        return;
    } else if (!(FChart->AxisSeriesExtreme(this, true, FHorizontal) - Offset < FMinimumValue))
      return;
  }
  FAutomatic = false;
  FAutomaticMaximum = false;
  FAutomaticMinimum = false;
  // Both ends move by the same amount, which keeps the length of the scale. They are written
  // directly so that the chart hears of one change after both are in place, not of a half-moved
  // scale.
  FMaximumValue += Offset;
  FMinimumValue += Offset;
  if (FChart) {
    FPanel->Invalidate();
    FChart->AxisScaleChanged(this);
  }
}

void TChartAxis::CalcMinMax(double& AMin, double& AMax)
{
  if (!FChart)
    return;
  // An end that is not automatic keeps the value the caller passed in, so both arguments must be
  // set beforehand.
  if (FAutomatic || FAutomaticMaximum)
    AMax = FChart->AxisSeriesExtreme(this, false, FHorizontal);
  if (FAutomatic || FAutomaticMinimum)
    AMin = FChart->AxisSeriesExtreme(this, true, FHorizontal);
}

void TChartAxis::AdjustMaxMin()
{
  // The stored limits serve as input and output: automatic ends are replaced by the extremes of
  // the series, fixed ones stay. No scale change is reported from here.
  CalcMinMax(FMinimumValue, FMaximumValue);
  IMaximum = FMaximumValue;
  IMinimum = FMinimumValue;
  // The value the hook leaves is taken off the working maximum: 100 with an answer of 5 becomes
  // 95, while FMaximumValue stays at 100.
  if (OnCalcMaxLabel) {
    double LabelValue = IMaximum;
    bool Stop = false;
    OnCalcMaxLabel(this, -1, LabelValue, Stop);
    IMaximum -= LabelValue;
  }
  // Comes before the rounding, which looks at IRangeZero and leaves an empty range alone.
  InternalCalcRange();
  CalcRoundScales();
}

void TChartAxis::InternalCalcRange()
{
  // Widened before subtracting, so that where long double is wider than double, close or huge
  // limits lose less.
  IRange = static_cast<long double>(IMaximum) - IMinimum;
  IRangeZero = std::fabs(IRange) <= 1e-16L;
  // Pixels per unit: 200 pixels for a scale of 0 to 50 give 4. An empty range gets 0 instead of a
  // division, and the linear routines then answer with the centre.
  IAxisSizeRange = IRangeZero ? 0 : static_cast<double>(IAxisSize / IRange);
  if (FLogarithmic) {
    // An end at or below zero has no logarithm and is treated as if it were 1, so a scale of 0 to
    // 1000 is drawn like 1 to 1000.
    ILogMin = IMinimum <= 0 ? 0 : std::log(IMinimum);
    ILogMax = IMaximum <= 0 ? 0 : std::log(IMaximum);
    IRangeLog = static_cast<long double>(ILogMax) - ILogMin;
    IAxisLogSizeRange = std::fabs(IRangeLog) <= 1e-16L ? 0 : static_cast<double>(IAxisSize / IRangeLog);
  }
  IZPos = CalcZPos();
}

void TChartAxis::CalcRoundScales()
{
  // Without a length or a range there is no sensible step to round to.
  if (IAxisSize == 0 || IRangeZero)
    return;
  double Incr = 0;
  bool Computed = false;
  bool Considered = false;
  // Rounding works on doubles: the quotient of a date-time scale and a
  // small increment easily passes 32 bits. A quotient that overflows
  // leaves the end as it is.
  const auto RoundTo = [](double V, double Step, bool Up) {
    // With a step of 10 a maximum of 97 goes up to 100 and a minimum of 13 down to 10.
    double Q = V / Step;
    if (!std::isfinite(Q))
      return V;
    // An end that is a multiple of the step within the error of the
    // division stays where it is.
    const double Whole = std::round(Q);
    if (std::fabs(Q - Whole) <= std::fabs(Whole) * 1e-14)
      Q = Whole;
    // For example, 0.3 / 0.1 comes out just below 3. Without the correction above, a minimum of
    // 0.3 would be floored to 2 steps and drop to 0.2.
    const double R = Step * (Up ? std::ceil(Q) : std::floor(Q));
    return std::isfinite(R) ? R : V;
  };
  if (FMaximumRound && (FAutomatic || FAutomaticMaximum)) {
    Considered = true;
    Incr = CalcIncrement();
    Computed = true;
    if (Incr != 0)
      IMaximum = RoundTo(IMaximum, Incr, true);
  }
  if (FMinimumRound && (FAutomatic || FAutomaticMinimum)) {
    Considered = true;
    // The step found for the maximum is used again, so both ends fall on multiples of one step; it
    // is worked out anew if there is none yet or it was 0.
    if (!Computed || Incr == 0)
      Incr = CalcIncrement();
    if (Incr != 0)
      IMinimum = RoundTo(IMinimum, Incr, false);
  }
  // The factors still belong to the unrounded ends and would put every value slightly off, so they
  // are derived again, once for both ends.
  if (Considered)
    InternalCalcRange();
}

bool TChartAxis::IsDateTime()
{
  // The series are asked about the topmost master, so a sub-axis at any depth shows dates when
  // that axis does. The first active series with values there decides, and without one the answer
  // is false.
  TChartAxis* Top = this;
  while (Top->FMaster)
    Top = Top->FMaster;
  if (!FChart)
    return false;
  for (int32_t I = 0; I < FChart->AxisSeriesCount(); ++I)
    if (const IAxisSeries* S = FChart->AxisSeriesAt(I); S->IsActiveSeries())
      if (TChartValueList* L = S->ValuesOnAxis(Top))
        return L->DateTime();
  return false;
}

bool TChartAxis::CalcIsDateTime(TDateTimeStep Step) const
{
  // Steps up to and including dtOneWeek answer false even on a date-time axis with exact dates.
  return FExactDateTime && IAxisDateTime && Step > dtOneWeek;
}

// ---------------------------------------------------------------------------
// Pixels and mapping

void TChartAxis::InternalCalcPositions()
{
  if (FChart) {
    int32_t Base, Size;
    // Start and end are percentages of the room along the axis: with Base 50 and Size 400, 25 and
    // 75 give the pixels 150 and 350. A depth axis counts from 0 over the 3D width. Without a
    // chart the ends stay as they were.
    if (IDepthAxis) {
      Base = 0;
      Size = FPanel->Width3D();
    } else if (FHorizontal) {
      Base = FPanel->ChartRect.Left;
      Size = FPanel->ChartWidth();
    } else {
      Base = FPanel->ChartRect.Top;
      Size = FPanel->ChartHeight();
    }
    IStartPos = Base + Pixel(Size * 0.01 * FStartPosition);
    IEndPos = Base + Pixel(Size * 0.01 * FEndPosition);
  }
  RecalcSizeCenter();
}

void TChartAxis::RecalcSizeCenter()
{
  // The size must be set before InternalCalcRange, which divides it by the range.
  IAxisSize = IEndPos - IStartPos;
  ICenterPos = (IStartPos + IEndPos) / 2;
  InternalCalcRange();
}

int32_t TChartAxis::CalcZPos() const
{
  if (!FChart)
    return 0;
  // The percentage is taken of the depth for ordinary axes, but of the chart's height for a depth
  // axis. With a 3D width of 40, a ZPosition of 100 gives 40.
  const int32_t S = IDepthAxis ? FPanel->ChartHeight() : FPanel->Width3D();
  return Pixel(S * FZPosition * 0.01);
}

void TChartAxis::SetCalcPosValue()
{
  // The first case that fits wins: depth, then logarithmic, then the fast linear pair, then the
  // checked one. The hooks replace whatever was chosen, so setting one to empty and coming back
  // here restores the axis' own routine.
  FCalcPosPoint = FPositionPointHook ? &TChartAxis::HookedPosPoint : &TChartAxis::InternalCalcPosPoint;
  if (IDepthAxis) {
    FCalcXPosValue = FCalcYPosValue = &TChartAxis::InternalCalcDepthPosValue;
  } else if (FLogarithmic) {
    FCalcXPosValue = &TChartAxis::LogXPosValue;
    FCalcYPosValue = &TChartAxis::LogYPosValue;
  } else if (FChart && FChart->FastAxisCalc()) {
    FCalcXPosValue = &TChartAxis::XPosValue;
    FCalcYPosValue = &TChartAxis::YPosValue;
  } else {
    FCalcXPosValue = &TChartAxis::XPosValueCheck;
    FCalcYPosValue = &TChartAxis::YPosValueCheck;
  }
  FCalcPosValue = FHorizontal ? FCalcXPosValue : FCalcYPosValue;
  // Saved before a hook can take over, so the axis' own mapping stays available beside it.
  FOwnCalcPosValue = FCalcPosValue;
  if (FPositionHook)
    FCalcXPosValue = FCalcYPosValue = FCalcPosValue = &TChartAxis::HookedPosValue;
}

void TChartAxis::SetPositionHook(std::function<int32_t(double Value)> Hook)
{
  FPositionHook = std::move(Hook);
  SetCalcPosValue();
}

void TChartAxis::SetPositionPointHook(std::function<double(int32_t Pixel)> Hook)
{
  FPositionPointHook = std::move(Hook);
  SetCalcPosValue();
}

void TChartAxis::CalcXPosValues(std::span<const double> Values, int32_t* Pixels) const
{
  CalcPosValues(FCalcXPosValue, Values, Pixels);
}

void TChartAxis::CalcYPosValues(std::span<const double> Values, int32_t* Pixels) const
{
  CalcPosValues(FCalcYPosValue, Values, Pixels);
}

// Maps many values with the same pixels as calling Routine for each, but without the call per
// value for the four linear routines. Pixels needs room for as many entries as Values holds. A
// change to one of those routines has to be repeated here.
void TChartAxis::CalcPosValues(TAxisCalcPos Routine, std::span<const double> Values, int32_t* Pixels) const
{
  const size_t N = Values.size();
  // Neither flag is set for logarithmic, depth or hooked mapping, which then go through the plain
  // loop, as does an empty range.
  const bool X = Routine == &TChartAxis::XPosValue || Routine == &TChartAxis::XPosValueCheck;
  const bool Y = Routine == &TChartAxis::YPosValue || Routine == &TChartAxis::YPosValueCheck;
  // The hardware's rounding is the one the routines write out (halves to
  // even) as long as nobody changed the rounding mode.
  if ((!X && !Y) || IRangeZero || std::fegetround() != FE_TONEAREST) {
    for (size_t I = 0; I < N; ++I)
      Pixels[I] = (this->*Routine)(Values[I]);
    return;
  }
  const auto Near = [](double V) {
    // Written as a negated test so that a NaN, for which both comparisons fail, also goes to
    // PixelRound.
    if (!(V > -1.0e9 && V < 1.0e9))
      return PixelRound(V);
#if defined(__SSE2__)
    return static_cast<int32_t>(_mm_cvtsd_si32(_mm_set_sd(V)));
#else
    return static_cast<int32_t>(std::lrint(V));
#endif
  };
  // Added after (plain) or before (checked) rounding, as the routines do.
  const bool Up = X != FInverted;
  // The origin is the pixel of the minimum. On X that is the start, with positions growing from
  // it; on Y it is the end, with positions falling, because pixels count downwards. Inversion
  // exchanges both.
  const double Origin = X ? (FInverted ? IEndPos : IStartPos) : (FInverted ? IStartPos : IEndPos);
  const double Sign = Up ? 1.0 : -1.0;
  const double Min = IMinimum, Factor = IAxisSizeRange;
  const bool Plain = Routine == &TChartAxis::XPosValue || Routine == &TChartAxis::YPosValue;
  const int32_t O = static_cast<int32_t>(Origin);
  const double Limit = ZuzMaxPixelPos;
  const bool Clamp = !Plain && IUseZuzMaxPixelPos;
  const auto One = [&](double V) {
    if (Plain) {
      // Rounding before or after adding the origin differs on halves: 11 less 2.5 gives 11 - 2 = 9
      // here, while the checked form below rounds 8.5 to 8. The two forms must therefore stay
      // apart.
      const int32_t T = Near((V - Min) * Factor);
      return Up ? O + T : O - T;
    }
    const double P = Origin + Sign * ((V - Min) * Factor);
    return Near(Clamp ? std::clamp(P, -Limit, Limit) : P);
  };
  size_t I = 0;
#if defined(__SSE2__)
  // Two values at a time, with the same operations in the same order; a
  // pair with a value the fast rounding cannot take goes one by one.
  const __m128d MinV = _mm_set1_pd(Min), FactorV = _mm_set1_pd(Factor), SignV = _mm_set1_pd(Sign),
                OriginV = _mm_set1_pd(Origin), LowV = _mm_set1_pd(-Limit), HighV = _mm_set1_pd(Limit),
                NearLow = _mm_set1_pd(-1.0e9), NearHigh = _mm_set1_pd(1.0e9);
  const __m128i OV = _mm_set1_epi32(O);
  for (; I + 2 <= N; I += 2) {
    __m128d P = _mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(Values.data() + I), MinV), FactorV);
    if (!Plain) {
      P = _mm_add_pd(OriginV, _mm_mul_pd(SignV, P));
      // Operands in this order keep a NaN, as the scalar clamp does.
      if (Clamp)
        P = _mm_min_pd(HighV, _mm_max_pd(LowV, P));
    }
    // One bit for each value of the pair, so 3 means both are in range. A NaN fails the
    // comparisons and sends its pair to the scalar path.
    if (_mm_movemask_pd(_mm_and_pd(_mm_cmpgt_pd(P, NearLow), _mm_cmplt_pd(P, NearHigh))) != 3) {
      Pixels[I] = One(Values[I]);
      Pixels[I + 1] = One(Values[I + 1]);
      continue;
    }
    // Converts in the current rounding mode, which is why the mode was tested on entry.
    __m128i T = _mm_cvtpd_epi32(P);
    if (Plain)
      T = Up ? _mm_add_epi32(OV, T) : _mm_sub_epi32(OV, T);
    // Writes the low 64 bits, which are the two finished pixels; the target needs no alignment.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(Pixels + I), T);
  }
#endif
  // Takes the odd value left over, or all values where SSE2 is not available.
  for (; I < N; ++I)
    Pixels[I] = One(Values[I]);
}

int32_t TChartAxis::XPosValue(double Value) const
{
  if (IRangeZero)
    return ICenterPos;
  // With IMinimum 0, a factor of 4 and the ends at 100 and 300, the value 10 lies 40 pixels in: at
  // 140, or at 260 when inverted.
  const int32_t T = Pixel((Value - IMinimum) * IAxisSizeRange);
  return FInverted ? IEndPos - T : IStartPos + T;
}

int32_t TChartAxis::YPosValue(double Value) const
{
  if (IRangeZero)
    return ICenterPos;
  // Pixels grow downwards, so the minimum sits at IEndPos and larger values move up from it; with
  // ends at 100 and 300 and a factor of 4, the value 10 is at 260.
  const int32_t T = Pixel((Value - IMinimum) * IAxisSizeRange);
  return FInverted ? IStartPos + T : IEndPos - T;
}

int32_t TChartAxis::XPosValueCheck(double Value) const
{
  if (IRangeZero)
    return ICenterPos;
  const double T = (Value - IMinimum) * IAxisSizeRange;
  // The origin is added before the clamp, which has to work on the final position and still on a
  // double: a far-off value is pulled in before it becomes an integer.
  double P = FInverted ? IEndPos - T : IStartPos + T;
  if (IUseZuzMaxPixelPos)
    P = std::clamp(P, -double(ZuzMaxPixelPos), double(ZuzMaxPixelPos));
  return Pixel(P);
}

int32_t TChartAxis::YPosValueCheck(double Value) const
{
  if (IRangeZero)
    return ICenterPos;
  const double T = (Value - IMinimum) * IAxisSizeRange;
  double P = FInverted ? IStartPos + T : IEndPos - T;
  if (IUseZuzMaxPixelPos)
    P = std::clamp(P, -double(ZuzMaxPixelPos), double(ZuzMaxPixelPos));
  return Pixel(P);
}

int32_t TChartAxis::LogXPosValue(double Value) const
{
  if (std::fabs(IRangeLog) <= 1e-16L)
    return ICenterPos;
  // Zero and negative values have no logarithm and are put at the minimum's end.
  if (Value <= 0)
    return FInverted ? IEndPos : IStartPos;
  // On 1 to 1000 over 300 pixels the value 10 lies a third of the way, 100 pixels from the start;
  // inverted, the distance is taken from the maximum and gives 200.
  const double L = FInverted ? ILogMax - std::log(Value) : std::log(Value) - ILogMin;
  return IStartPos + Pixel(IAxisLogSizeRange * L);
}

int32_t TChartAxis::LogYPosValue(double Value) const
{
  if (std::fabs(IRangeLog) <= 1e-16L)
    return ICenterPos;
  // The same as on X, except that the minimum's end is the bottom one, and the distance below is
  // taken off IEndPos.
  if (Value <= 0)
    return FInverted ? IStartPos : IEndPos;
  const double L = FInverted ? ILogMax - std::log(Value) : std::log(Value) - ILogMin;
  return IEndPos - Pixel(IAxisLogSizeRange * L);
}

int32_t TChartAxis::InternalCalcDepthPosValue(double Value) const
{
  if (IRangeZero)
    return ICenterPos;
  // On 0 to 50 with a factor of 2 the value 10 gives 20; inverted, it is measured from the maximum
  // and gives 80.
  return Pixel(IAxisSizeRange * (FInverted ? IMaximum - Value : Value - IMinimum));
}

double TChartAxis::InternalCalcPosPoint(int32_t P) const
{
  if (FLogarithmic) {
    // The ends map back exactly, without a round trip through exp and ln.
    const double AtStart = (FHorizontal != FInverted) ? IMinimum : IMaximum;
    const double AtEnd = (FHorizontal != FInverted) ? IMaximum : IMinimum;
    // The start holds the minimum on a horizontal axis and on an inverted vertical one, and the
    // maximum in the two other cases.
    if (P == IStartPos)
      return AtStart;
    if (P == IEndPos)
      return AtEnd;
    if (std::fabs(IRangeLog) <= 1e-16L || IAxisSize == 0)
      return IMinimum;
    // Pixels divide the range of the logarithms evenly, so the share of P is taken there and
    // turned back with exp, up from the minimum or, on a vertical axis, down from the maximum.
    const double D = static_cast<double>(IRangeLog * (FInverted ? IEndPos - P : P - IStartPos) / IAxisSize);
    return FHorizontal ? std::exp(ILogMin + D) : std::exp(ILogMax - D);
  }
  // Keeps the division below away from an axis of no length.
  if (IAxisSize < 1)
    return 0;
  // The reverse of the linear mapping: for 0 to 50 on the pixels 100 to 300, pixel 140 gives 40 *
  // 50 / 200 = 10, which is the value on a horizontal axis, while a vertical one returns 50 - 10 =
  // 40.
  const double D = static_cast<double>((FInverted ? IEndPos - P : P - IStartPos) * IRange / IAxisSize);
  return FHorizontal ? IMinimum + D : IMaximum - D;
}

int32_t TChartAxis::CalcSizeValue(double Finish, double Start) const
{
  if (std::fabs(Finish - Start) <= 0)
    return 0;
  // Equal differences take unequal room on a logarithmic scale, so both ends are mapped: on 1 to
  // 1000 over 300 pixels, 1 to 10 and 10 to 100 take 100 pixels each. A linear scale needs just
  // the factor.
  if (FLogarithmic)
    return CalcPosValue(Finish) - CalcPosValue(Start);
  if (IRangeZero)
    return 0;
  return Pixel(std::fabs(Finish - Start) * IAxisSizeRange);
}

// R holds margins in pixels, not a rectangle. The scale is widened until the old limits stand that
// far inside the axis: 0 to 50 on the pixels 100 to 300 with margins of 20 becomes -6.25 to 56.25,
// and 0 is then drawn at 120.
void TChartAxis::AdjustMaxMinRect(const TRect& R)
{
  const int32_t First = FHorizontal ? R.Left : R.Top;
  const int32_t Second = FHorizontal ? R.Right : R.Bottom;
  const int32_t OldStart = IStartPos;
  const int32_t OldEnd = IEndPos;
  IStartPos += First;
  IEndPos -= Second;
  // InternalCalcPosPoint divides by this size, so it has to match the shortened ends, while IRange
  // still describes the old scale.
  IAxisSize = IEndPos - IStartPos;
  // The scale's own mapping: a tool that reshapes the axis (breaks) maps
  // positions inside the scale, not the scale itself.
  double A = InternalCalcPosPoint(OldStart);
  double B = InternalCalcPosPoint(OldEnd);
  if (FChart)
    InternalCalcPositions();
  else {
    IStartPos = OldStart;
    IEndPos = OldEnd;
    RecalcSizeCenter();
  }
  // On a vertical axis that is not inverted the start pixel holds the larger value, so the two
  // come back the wrong way round.
  if (A > B)
    std::swap(A, B);
  IMinimum = A;
  IMaximum = B;
  InternalCalcRange();
  if (FSubAxes)
    for (int32_t I = 0; I < FSubAxes->Count(); ++I) {
      // Sub-axes share the widened scale of their master but keep their own start and end along
      // the axis, so their positions are worked out separately.
      TChartAxis* Sub = FSubAxes->Get(I);
      Sub->IMinimum = IMinimum;
      Sub->IMaximum = IMaximum;
      Sub->InternalCalcRange();
      Sub->InternalCalcPositions();
    }
}

// ---------------------------------------------------------------------------
// Depth axis

TChartDepthAxis::TChartDepthAxis(TCollection* ACollection) : TChartAxis(ACollection) {}

// The base constructor has already joined the axis to the chart and chosen the routines as for a
// vertical axis. Setting IDepthAxis makes that choice stale, so it is made again here.
TChartDepthAxis::TChartDepthAxis(IAxisChart* AChart, bool AOtherSide) : TChartAxis(AChart, false, AOtherSide)
{
  IDepthAxis = true;
  SetCalcPosValue();
  FVisible = false;
}

String TChartDepthAxis::ClassName() const { return QStringLiteral("TChartDepthAxis"); }

TAxisLabelStyle TChartDepthAxis::InternalCalcLabelStyle()
{
  // One active series with Z values, or with different Z limits, is enough for numbers along the
  // depth; otherwise the labels are texts.
  if (FChart)
    for (int32_t I = 0; I < FChart->AxisSeriesCount(); ++I)
      if (const IAxisSeries* S = FChart->AxisSeriesAt(I);
          S->IsActiveSeries() && (S->HasZ() || S->ZMinimum() != S->ZMaximum()))
        return talValue;
  return talText;
}

void TChartDepthAxis::SetInverted(bool Value)
{
  TChartAxis::SetInverted(Value);
  if (FChart) {
    // The two standard depth axes are kept inverted alike. The other one is set through
    // InternalSetInverted, because calling its SetInverted would come back to this axis and not
    // end.
    TChartAxis* Depth = FChart->StandardAxis(saDepth);
    TChartAxis* Other = this == Depth ? FChart->StandardAxis(saDepthTop) : Depth;
    if (Other && Other != this)
      Other->InternalSetInverted(Inverted());
  }
}

void TChartDepthAxis::SetLabelsAsSeriesTitles(bool Value) { SetBool(FLabelsAsTitles, Value); }
