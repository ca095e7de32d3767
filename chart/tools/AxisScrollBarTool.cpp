/*
 * Translates between an axis' visible span and a scroll bar position counted in thousandths of the
 * series' data span. Before a draw, Reposition reads the axis and keeps the result through
 * StorePosition, not SetPosition, which would write the axis again. Scrolling and resizing run the
 * other way: SetPosition and InflateThumbLength work out a new span and hand it to ApplyMinMax.
 * Bars on one axis share its single IExtraSpace value, so a bar that leaves clears it and lets
 * another active bar fill it again.
 */
#include "chart/tools/AxisScrollBarTool.h"

#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "chart/tools/ZuzTools.h"
#include "platform/Published.h"
#include "platform/Filer.h"
#include "rtl/RtlMath.h"

#include <cmath>

namespace {

[[maybe_unused]] const TClassInfo& AxisScrollBarToolClass = PublishClass<TAxisScrollBarTool>(
    "TAxisScrollBarTool", "TZuzScrollBar",
    {
        PropBool("AllowResize", &TAxisScrollBarTool::AllowResize, &TAxisScrollBarTool::SetAllowResize, true),
        PropInt("Margin", &TAxisScrollBarTool::Margin, &TAxisScrollBarTool::SetMargin, 5),
    });

// Scale of both directions: positions are multiplied by it and divided by it again, and it is also
// the bar's Max.
constexpr int32_t AxisScrollUnits = 1000;

} // namespace

TAxisScrollBarTool::TAxisScrollBarTool(TComponent* AOwner) : TZuzScrollBar(AOwner)
{
  SetAllowResize(true);
  SetMax(AxisScrollUnits);
}

TAxisScrollBarTool::~TAxisScrollBarTool()
{
  // A chart being destroyed has forgotten its tools already (no chart
  // here then); otherwise the axis gives back the room it kept for us.
  if (FAxis && ParentChart() && !(ParentChart()->ComponentState() & csDestroying))
    ReleaseAxis();
}

void TAxisScrollBarTool::ReleaseAxis()
{
  if (!FAxis)
    return;
  FAxis->IExtraSpace = 0;
  // Another active bar on the same axis keeps the room it needs.
  if (TCustomAxisPanel* C = FAxis->ParentChart())
    for (TZuzCustomTool* T : C->Tools().Items())
      if (auto* Other = dynamic_cast<TAxisScrollBarTool*>(T);
          Other && Other != this && Other->FAxis == FAxis && Other->Active()) {
        // PrepareMargin overwrites the zero set above with the other bar's own need; the first
        // active bar found decides, and needs are not added up.
        Other->PrepareMargin();
        return;
      }
}

String TAxisScrollBarTool::ClassName() const { return QStringLiteral("TAxisScrollBarTool"); }
String TAxisScrollBarTool::Description() const { return ZuzMsg_AxisScrollBarTool; }
String TAxisScrollBarTool::LongDescription() const { return ZuzMsg_AxisScrollBarDesc; }
String TAxisScrollBarTool::GetEditorClass() const { return QStringLiteral("TAxisScrollBarEditor"); }

void TAxisScrollBarTool::DefineProperties(TFiler* Filer)
{
  TZuzScrollBar::DefineProperties(Filer);
  // Reading works only once the tool has a chart to look the index up in. The last argument limits
  // writing to a tool with an axis, since the writer uses FAxis unchecked.
  Filer->DefineProperty(
      QStringLiteral("AxisID"),
      [this](TReader& R) {
        const int32_t Index = R.ReadInteger();
        // The index comes from a file: an axis the chart lacks is ignored.
        if (TCustomAxisPanel* C = ParentChart(); C && Index >= 0 && Index < C->Axes().Count())
          SetAxis(C->Axes().Get(Index));
      },
      [this](TWriter& W) { W.WriteInteger(FAxis->ParentChart() ? FAxis->ParentChart()->Axes().IndexOf(FAxis) : -1); },
      FAxis != nullptr);
}

void TAxisScrollBarTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TAxisScrollBarTool*>(Source)) {
    SetAxis(T->FAxis);
    FMargin = T->FMargin;
  }
  TZuzScrollBar::Assign(Source);
}

void TAxisScrollBarTool::PrepareMargin()
{
  if (FAxis)
    FAxis->IExtraSpace = Active() ? Size() + FMargin : 0;
  Repaint();
}

void TAxisScrollBarTool::SetActive(bool Value)
{
  // The base runs first because PrepareMargin reads Active() to choose between the room and 0.
  TZuzScrollBar::SetActive(Value);
  PrepareMargin();
}

void TAxisScrollBarTool::SetMargin(int32_t Value)
{
  FMargin = Value;
  PrepareMargin();
}

void TAxisScrollBarTool::SetSize(int32_t Value)
{
  TZuzScrollBar::SetSize(Value);
  PrepareMargin();
}

void TAxisScrollBarTool::SetAxis(TChartAxis* Value)
{
  // The same axis is still processed when the tool sits on a different chart than the axis, so
  // that the tool follows it.
  if (Value == FAxis && (!FAxis || FAxis->ParentChart() == ParentChart()))
    return;
  // Must come before FAxis changes, as it frees the room on the old axis.
  ReleaseAxis();
  FAxis = Value;
  TZuzScrollBar::SetParentChart(Value ? Value->ParentChart() : nullptr);
  if (FAxis)
    SetHorizontal(FAxis->Horizontal());
  PrepareMargin();
}

void TAxisScrollBarTool::ForgetAxis(const TChartAxis* Gone)
{
  // A null Gone drops whatever axis is held. The axis itself is not touched here.
  if (!Gone || FAxis == Gone)
    FAxis = nullptr;
}

void TAxisScrollBarTool::SetParentChart(TCustomAxisPanel* Value)
{
  TZuzScrollBar::SetParentChart(Value);
  if (Value && !FAxis)
    SetAxis(Value->BottomAxis());
  else if (FAxis)
    SetHorizontal(FAxis->Horizontal());
}

// On false the three outputs are left unset, so callers must test the result before using them.
bool TAxisScrollBarTool::GetAxisLimits(TChartAxis* Axis, double& Range, double& DMin, double& DMax)
{
  if (!Axis || !Axis->ParentChart())
    return false;
  Range = Axis->Maximum() - Axis->Minimum();
  TCustomAxisPanel* C = Axis->ParentChart();
  if (Axis->Horizontal()) {
    DMin = C->MinXValue(Axis);
    DMax = C->MaxXValue(Axis);
  } else {
    DMin = C->MinYValue(Axis);
    DMax = C->MaxYValue(Axis);
  }
  return true;
}

int32_t TAxisScrollBarTool::CurrentCount()
{
  double Range, DMin, DMax;
  if (!GetAxisLimits(Range, DMin, DMax))
    return 0;
  // The thumb length in units: a visible span of 25 over data 0 to 100 gives 250.
  const double D = DMax - DMin;
  // A wide axis over a tiny data span gives more units than a count holds.
  return D == 0 ? 0 : RoundInt32Saturated(AxisScrollUnits * Range / D);
}

void TAxisScrollBarTool::Reposition()
{
  double Range, DMin, DMax;
  if (!GetAxisLimits(Range, DMin, DMax) || Range == 0)
    return;
  const double D = DMax - DMin;
  if (D == 0) {
    StorePosition(0);
    return;
  }
  // A vertical bar counts down from the data maximum. With data 0 to 100, a horizontal minimum of
  // 20 and a vertical maximum of 80 both give position 200.
  const double A = FAxis->Horizontal() ? FAxis->Minimum() - DMin : DMax - FAxis->Maximum();
  StorePosition(RoundInt32Saturated(AxisScrollUnits * A / D));
}

// FAxis is used unchecked, so callers first need a successful GetAxisLimits.
void TAxisScrollBarTool::ApplyMinMax(double NewMin, double NewMax)
{
  // The scrolled axis alone decides: an automatic axis already showing
  // the span leaves its paired axis as it is too.
  if (FAxis->Automatic() && FAxis->Minimum() == NewMin && FAxis->Maximum() == NewMax)
    return;
  FAxis->SetMinMax(NewMin, NewMax);
  if (TChartAxis* Other = nullptr; AnySeriesBothAxis(FAxis, Other) && Other)
    Other->SetMinMax(NewMin, NewMax);
}

void TAxisScrollBarTool::SetPosition(int32_t Value)
{
  TZuzScrollBar::SetPosition(Value);
  double Range, DMin, DMax;
  if (!GetAxisLimits(Range, DMin, DMax) || Range == 0)
    return;
  const double D = DMax - DMin;
  // Position() is read back, so the value the base kept is what scrolls. With data 0 to 100, a
  // span of 20 and position 300, a horizontal axis shows 30 to 50 and a vertical one 50 to 70.
  const double NewMin =
      FAxis->Horizontal() ? DMin + Position() * D / AxisScrollUnits : DMax - Position() * D / AxisScrollUnits - Range;
  ApplyMinMax(NewMin, NewMin + Range);
}

void TAxisScrollBarTool::InflateThumbLength(bool AtEnd, double Delta)
{
  double Range, DMin, DMax;
  if (!GetAxisLimits(Range, DMin, DMax))
    return;
  double d = Delta * (DMax - DMin) / AxisScrollUnits;
  double Min = FAxis->Minimum(), Max = FAxis->Maximum();
  if (Max == Min)
    return;
  if (!FAxis->Horizontal()) {
    // The top of a vertical bar is the data maximum.
    AtEnd = !AtEnd;
    // Example: a vertical axis at 20 to 60 over data 0 to 100, with its end dragged by 100 units,
    // gets d = -10 and lowers its minimum to 10.
    d = -d;
  }
  // A move that would make the ends meet or cross is dropped whole, not shortened.
  if (AtEnd) {
    if (Max + d > Min)
      Max += d;
  } else if (Min + d < Max)
    Min += d;
  ApplyMinMax(Min, Max);
  Reposition();
}

bool TAxisScrollBarTool::ShouldDraw(TRect& ARect)
{
  if (!FAxis || !FAxis->Visible())
    return false;
  ARect = FAxis->AxisRect();
  if (FAxis->Horizontal()) {
    // Taken before the edges move, because Height() depends on them. A rectangle from 300 to 320
    // with margin 5 shifts by 25, to 325 to 345.
    const int32_t d = FMargin + ARect.Height();
    if (FAxis->OtherSide()) {
      ARect.Bottom = ARect.Top - Size();
      ARect.Top -= d;
      ARect.Bottom -= d;
    } else {
      ARect.Top += d;
      ARect.Bottom += d;
    }
  } else {
    const int32_t d = FAxis->MaxLabelsWidth() + FMargin + ARect.Width();
    if (FAxis->OtherSide()) {
      ARect.Right = ARect.Left + Size();
      ARect.Left += d;
      ARect.Right += d;
    } else {
      ARect.Left -= d;
      ARect.Right -= d;
    }
  }
  return true;
}

void TAxisScrollBarTool::ChartEvent(TChartToolEvent AEvent)
{
  // Done before the base handles the event, so that it works with a position matching the axis.
  if (AEvent == cteBeforeDraw && FAxis)
    Reposition();
  TZuzScrollBar::ChartEvent(AEvent);
}
