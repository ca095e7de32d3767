/*
 * Lets a scroll bar drive a chart legend by translating its position into the legend's first value
 * or, when the chart is paged, into the page number. Attaching to a chart installs a size hook on
 * that chart's legend; when the legend computes its size, the hook asks ShouldDraw whether the bar
 * is wanted. ShouldDraw also refreshes L, the orientation and the rectangle. Because the legend
 * holds a pointer to the bar, the hook must be released before the bar changes chart or dies.
 */
#include "chart/tools/LegendScrollBar.h"

#include "chart/core/ChartLegend.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Published.h"

#include <algorithm>

namespace {

[[maybe_unused]] const TClassInfo& LegendScrollBarClass =
    PublishClass<TLegendScrollBar>("TLegendScrollBar", "TZuzScrollBar");

TCustomChartLegend* ScrollBarLegendOf(TCustomAxisPanel* Chart)
{
  auto* C = dynamic_cast<TCustomChart*>(Chart);
  return C ? C->Legend() : nullptr;
}

// The legend's size hook of one scroll bar; released only while it is
// still that bar's.
struct TLegendScrollHook {
  TLegendScrollBar* Bar;
  void operator()(TCustomChartLegend*, int32_t& ASize) const
  {
    TRect R;
    if (Bar->Active() && Bar->ShouldDraw(R))
      ASize += Bar->Size() + 1;
  }
};

} // namespace

TLegendScrollBar::TLegendScrollBar(TComponent* AOwner) : TZuzScrollBar(AOwner) {}

TLegendScrollBar::~TLegendScrollBar() { Unhook(); }

String TLegendScrollBar::ClassName() const { return QStringLiteral("TLegendScrollBar"); }
String TLegendScrollBar::Description() const { return ZuzMsg_LegendScrollBar; }
String TLegendScrollBar::LongDescription() const { return ZuzMsg_LegendScrollBarDesc; }

void TLegendScrollBar::Hook(TCustomAxisPanel* Chart)
{
  if (TCustomChartLegend* Legend = ScrollBarLegendOf(Chart)) {
    Legend->OnCalcSize = TLegendScrollHook{this};
    IHooked = Legend;
  }
}

void TLegendScrollBar::Unhook()
{
  // The legend goes with its chart, and a chart being destroyed has
  // forgotten its tools already: only a legend of our chart is touched.
  if (IHooked && ParentChart() && ScrollBarLegendOf(ParentChart()) == IHooked)
    if (const auto* H = IHooked->OnCalcSize.target<TLegendScrollHook>(); H && H->Bar == this)
      IHooked->OnCalcSize = nullptr;
  IHooked = nullptr;
  L = nullptr;
}

void TLegendScrollBar::SetParentChart(TCustomAxisPanel* Value)
{
  // Must precede the base call: Unhook looks up the old legend through ParentChart().
  Unhook();
  TZuzScrollBar::SetParentChart(Value);
  if (Value)
    Hook(Value);
}

bool TLegendScrollBar::HasPaging() const { return ParentChart() && ParentChart()->GetPointsPerPage() > 0; }

int32_t TLegendScrollBar::TotalCount()
{
  if (HasPaging())
    return ParentChart()->NumPages();
  TCustomChartLegend* Legend = ScrollBarLegendOf(ParentChart());
  if (!Legend)
    return 0;
  // FirstValue is added unless the items are custom: ITotalItems 10 and first value 5 give 15.
  return Legend->ITotalItems + (Legend->Items().Custom() ? 0 : Legend->FirstValue());
}

int32_t TLegendScrollBar::CurrentCount()
{
  if (HasPaging())
    return 1;
  TCustomChartLegend* Legend = ScrollBarLegendOf(ParentChart());
  // Both ends count: values 5 to 14 make 10.
  return Legend ? Legend->ILastValue - Legend->FirstValue() + 1 : 0;
}

// Integer division: 10 shown items step by 2, while a paged chart steps one page.
int32_t TLegendScrollBar::DeltaMain() { return HasPaging() ? 1 : CurrentCount() / 4; }

int32_t TLegendScrollBar::GetPosition()
{
  // Pages count from 1 and positions from 0, so page 3 is position 2; SetPosition adds the 1 back.
  if (HasPaging())
    return ParentChart()->GetPage() - 1;
  TCustomChartLegend* Legend = ScrollBarLegendOf(ParentChart());
  return Legend ? Legend->FirstValue() : 0;
}

void TLegendScrollBar::SetPosition(int32_t Value)
{
  Value = ClampPosition(Value);
  if (HasPaging())
    ParentChart()->SetPage(Value + 1);
  else if (TCustomChartLegend* Legend = ScrollBarLegendOf(ParentChart()))
    Legend->SetFirstValue(Value);
}

bool TLegendScrollBar::ShouldDraw(TRect& ARect)
{
  if (!ParentChart())
    return false;
  L = ScrollBarLegendOf(ParentChart());
  if (!L || !L->ShouldDraw() || L->ITotalItems <= 0 || L->ILastValue < 0)
    return false;
  // ILastValue counts from 0: with 10 items, a last value of 9 and a first of 0 everything is
  // visible and the bar hides. A first value of 3 keeps it, so the user can scroll back.
  if (DrawStyle() == dsWhenNeeded && L->ILastValue + 1 >= L->ITotalItems && L->FirstValue() < 1)
    return false;
  SetHorizontal(!L->Vertical());
  ARect = L->GetRectLegend();
  return true;
}
