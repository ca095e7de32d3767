/*
 * Holds the label settings of an axis and has the chart repaint when one changes. The setters of
 * its own fields look up the axis' chart at each call and just store the value while there is
 * none. Format, Font, Selected and Visible have no field here: they reach through the axis' items
 * to objects kept by TAxisItems, so the axis must have its items before these are used.
 */
#include "chart/core/AxisLabels.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/core/AxisException.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisLabelsOwner.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSelected.h"
#include "platform/Published.h"

// Names stand in the order of the enum's values, so a new value goes in at the same place in both.
// LabelsClass below uses these two while it is initialised, so they stay above it.
const TEnumInfo LabelAlignInfo("TAxisLabelAlign", {"alDefault", "alOpposite", "alCenter"});
const TEnumInfo LabelStyleInfo("TAxisLabelStyle",
                               {"talAuto", "talNone", "talValue", "talMark", "talText", "talPointValue"});

namespace {

const TEnumInfo LabelsPositionInfo("TAxisLabelsPosition", {"lpAtTick", "lpBeforeTick", "lpAfterTick", "lpCenter"});

using AxisLabels = TAxisLabels;
// The defaults of the plain settings repeat their fields' starting values, such as 10 here and in
// FMargin. Change both together: a value equal to its default is left out when written, and on
// loading the field keeps its starting value.
[[maybe_unused]] const TClassInfo& LabelsClass = PublishClass<AxisLabels>(
    "TAxisLabels", "TPersistent",
    {
        PropEnum("Align", &AxisLabels::Align, &AxisLabels::SetAlign, LabelAlignInfo, alDefault),
        PropBool("Alternate", &AxisLabels::Alternate, &AxisLabels::SetAlternate, false),
        PropInt("Angle", &AxisLabels::Angle, &AxisLabels::SetAngle, 0),
        PropBool("Behind", &AxisLabels::Behind, &AxisLabels::SetBehind, false),
        PropBool("Exponent", &AxisLabels::Exponent, &AxisLabels::SetExponent, false),
        // Format's font: it travels with Format.
        PropObj("Font", &AxisLabels::Font, &AxisLabels::SetFont).Stored(false),
        PropObj("Format", &AxisLabels::Format, &AxisLabels::SetFormat),
        PropBool("GridIgnoresLabelSize", &AxisLabels::GridIgnoresLabelSize, &AxisLabels::SetGridIgnoresLabelSize,
                 false),
        PropInt("MarginToAxis", &AxisLabels::MarginToAxis, &AxisLabels::SetMarginToAxis, 10),
        PropBool("MultiLine", &AxisLabels::MultiLine, &AxisLabels::SetMultiLine, false),
        PropBool("OnAxis", &AxisLabels::OnAxis, &AxisLabels::SetOnAxis, true),
        PropBool("RoundFirst", &AxisLabels::RoundFirst, &AxisLabels::SetRoundFirst, true),
        PropObj("Selected", &AxisLabels::Selected, &AxisLabels::SetSelected),
        PropInt("Separation", &AxisLabels::Separation, &AxisLabels::SetSeparation, 10),
        PropInt("Size", &AxisLabels::Size, &AxisLabels::SetSize, 0),
        PropEnum("Style", &AxisLabels::Style, &AxisLabels::SetStyle, LabelStyleInfo, talAuto),
        PropEnum("Position", &AxisLabels::Position, &AxisLabels::SetPosition, LabelsPositionInfo, lpAtTick),
        PropBool("UseImages", &AxisLabels::UseImages, &AxisLabels::SetUseImages, true),
        PropBool("Visible", &AxisLabels::Visible, &AxisLabels::SetVisible, true),
    });

} // namespace

// The callback captures the parameter because FAutomatic is declared, and so built, before FAxis.
// It asks for the chart at each change, so a chart set later is found; the axis must outlive this
// object.
TAxisLabels::TAxisLabels(IAxisLabelsOwner* AAxis)
    : FAutomatic(std::make_unique<TAutomaticText>([AAxis](TObject*) {
        if (TCustomZuzPanel* Panel = AAxis->OwnerPanel())
          Panel->Invalidate();
      })),
      FAxis(AAxis)
{
}

// Defined here because the header only declares TAutomaticText, and unique_ptr needs the full type
// to delete it.
TAxisLabels::~TAxisLabels() = default;

String TAxisLabels::ClassName() const { return QStringLiteral("TAxisLabels"); }

TChartAxis* TAxisLabels::Axis() const { return FAxis->OwnerAxis(); }

// Copies the fields directly, so the setters and their repaints do not run. Format, Selected and
// Visible are not taken over; TAxisItems::CopyFrom copies those. A source of another class, or
// nullptr, goes to TPersistent::Assign.
void TAxisLabels::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TAxisLabels*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  FAlign = S->FAlign;
  FAlternate = S->FAlternate;
  FAngle = S->FAngle;
  FAutomatic->Assign(S->FAutomatic.get());
  FBehind = S->FBehind;
  FExponent = S->FExponent;
  FGridIgnoresSize = S->FGridIgnoresSize;
  FMargin = S->FMargin;
  FMultiLine = S->FMultiLine;
  FOnAxis = S->FOnAxis;
  FPosition = S->FPosition;
  FSeparation = S->FSeparation;
  FSize = S->FSize;
  FStyle = S->FStyle;
  FRoundFirst = S->FRoundFirst;
  FUseImages = S->FUseImages;
}

void TAxisLabels::SetBool(bool& Field, bool Value)
{
  if (TCustomZuzPanel* Panel = FAxis->OwnerPanel())
    Panel->SetBooleanProperty(Field, Value);
  else
    Field = Value;
}

void TAxisLabels::SetInt(int32_t& Field, int32_t Value)
{
  if (TCustomZuzPanel* Panel = FAxis->OwnerPanel())
    Panel->SetIntegerProperty(Field, Value);
  else
    Field = Value;
}

// Serves the enum settings, as the chart's helpers used above take a bool or an integer. An equal
// value returns early and causes no repaint.
template <class T>
void TAxisLabels::SetOther(T& Field, T Value)
{
  if (Field == Value)
    return;
  Field = Value;
  if (TCustomZuzPanel* Panel = FAxis->OwnerPanel())
    Panel->Invalidate();
}

void TAxisLabels::SetAlign(TAxisLabelAlign Value) { SetOther(FAlign, Value); }
void TAxisLabels::SetAlternate(bool Value) { SetBool(FAlternate, Value); }
// A C++ remainder keeps the sign of the dividend, so 360 is added before the second one: -90
// becomes 270, 725 becomes 5 and 360 becomes 0.
void TAxisLabels::SetAngle(int32_t Value) { SetInt(FAngle, ((Value % 360) + 360) % 360); }
void TAxisLabels::SetAutomatic(TAutomaticText* Value) { FAutomatic->Assign(Value); }
void TAxisLabels::SetBehind(bool Value) { SetBool(FBehind, Value); }
void TAxisLabels::SetExponent(bool Value) { SetBool(FExponent, Value); }
void TAxisLabels::SetGridIgnoresLabelSize(bool Value) { SetBool(FGridIgnoresSize, Value); }
void TAxisLabels::SetMarginToAxis(int32_t Value) { SetInt(FMargin, Value); }
void TAxisLabels::SetMultiLine(bool Value) { SetBool(FMultiLine, Value); }
void TAxisLabels::SetOnAxis(bool Value) { SetBool(FOnAxis, Value); }
void TAxisLabels::SetRoundFirst(bool Value) { SetBool(FRoundFirst, Value); }
void TAxisLabels::SetSize(int32_t Value) { SetInt(FSize, Value); }
void TAxisLabels::SetStyle(TAxisLabelStyle Value) { SetOther(FStyle, Value); }
void TAxisLabels::SetPosition(TAxisLabelsPosition Value) { SetOther(FPosition, Value); }
void TAxisLabels::SetUseImages(bool Value) { SetBool(FUseImages, Value); }

void TAxisLabels::SetSeparation(int32_t Value)
{
  if (Value < 0)
    throw AxisException(ZuzMsg_AxisLabelSep);
  SetInt(FSeparation, Value);
}

TAxisLabelsFormat* TAxisLabels::Format() const { return FAxis->OwnerItems()->Format(); }

void TAxisLabels::SetFormat(TAxisLabelsFormat* Value) { Format()->Assign(Value); }

TZuzSelected* TAxisLabels::Selected() const { return FAxis->OwnerItems()->Selected(); }

// Selected() makes the look if there is none yet, so there is an object to copy into.
void TAxisLabels::SetSelected(TZuzSelected* Value) { Selected()->Assign(Value); }

TZuzFont* TAxisLabels::Font() const { return Format()->Font(); }

void TAxisLabels::SetFont(TZuzFont* Value) { Format()->SetFont(Value); }

bool TAxisLabels::Visible() const { return Format()->Visible(); }

void TAxisLabels::SetVisible(bool Value) { Format()->SetVisible(Value); }
