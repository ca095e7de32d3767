/*
 * Splits a chart's points into pages and tracks which page is shown. The page count is not stored:
 * Count works it out on demand from the active series on two opposite axes, and SetCurrent clamps
 * against that result. Settings are changed through the owner's panel, page changes are broadcast
 * to its listeners, and SetCurrent also tells the owner.
 */
#include "chart/core/ChartPage.h"

#include "chart/core/ChartAxes.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzConst.h"
#include "platform/Published.h"

#include <algorithm>

namespace {
using ChartPage = TChartPage;
[[maybe_unused]] const TClassInfo& PageClass = PublishClass<ChartPage>(
    "TChartPage", "TPersistent",
    {
        PropBool("AutoScale", &ChartPage::AutoScale, &ChartPage::SetAutoScale, false),
        PropInt("Current", &ChartPage::Current, &ChartPage::SetCurrent, 1),
        PropInt("MaxPointsPerPage", &ChartPage::MaxPointsPerPage, &ChartPage::SetPointsPerPage, 0),
        PropBool("ScaleLastPage", &ChartPage::ScaleLastPage, &ChartPage::SetScaleLastPage, true),
    });
} // namespace

String TChartChangePage::ClassName() const { return QStringLiteral("TChartChangePage"); }

TChartPage::TChartPage(IChartPageOwner* AParent) : IParent(AParent) {}

String TChartPage::ClassName() const { return QStringLiteral("TChartPage"); }

void TChartPage::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TChartPage*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  FAutoScale = S->FAutoScale;
  FCurrent = S->FCurrent;
  FPointsPerPage = S->FPointsPerPage;
  FScaleLastPage = S->FScaleLastPage;
}

// Rounds up so that a short last page counts: 25 points at 10 per page give 2 + 1 = 3 pages, 20
// points give 2. An axis without points still has one page. FPointsPerPage must be at least 1
// here, or the division fails; Count tests that before calling.
int32_t TChartPage::AxisPageCount(const TChartAxis* Axis) const
{
  int32_t N = 0;
  for (const TChartSeries* S : IParent->PagedSeries())
    if (S->Active() && S->AssociatedToAxis(Axis))
      N = std::max(N, S->Count());
  if (N <= 0)
    return 1;
  return N / FPointsPerPage + (N % FPointsPerPage ? 1 : 0);
}

int32_t TChartPage::Count() const
{
  const TChartSeriesList& Series = IParent->PagedSeries();
  if (FPointsPerPage < 1 || Series.Count() == 0)
    return 1;
  const TChartAxes& Axes = IParent->PageAxes();
  if (Series.Items(0)->YMandatory)
    return std::max(AxisPageCount(Axes.Top()), AxisPageCount(Axes.Bottom()));
  return std::max(AxisPageCount(Axes.Left()), AxisPageCount(Axes.Right()));
}

void TChartPage::SetCurrent(int32_t Value)
{
  const int32_t N = Count();
  if (Value > N)
    Value = N;
  if (Value <= 0)
    Value = 1;
  // Compared after clamping: with three pages, asking for page 7 while on page 3 sends nothing.
  if (Value == FCurrent)
    return;
  TCustomZuzPanel* Panel = IParent->PagePanel();
  Panel->SetIntegerProperty(FCurrent, Value);
  Panel->BroadcastZuzEventClass<TChartChangePage>();
  IParent->PageChanged(this);
}

void TChartPage::SetPointsPerPage(int32_t Value)
{
  if (Value < 0)
    throw ChartException(ZuzMsg_MaxPointsPerPage);
  IParent->PagePanel()->SetIntegerProperty(FPointsPerPage, Value);
  // Counted after the new size is stored, because Count divides by it: 25 points shown at page 3
  // of 10 each, raised to 20 a page, leave 2 pages and move to page 2.
  const int32_t N = Count();
  if (N < FCurrent)
    SetCurrent(N);
  IParent->PagePanel()->BroadcastZuzEventClass<TChartChangePage>();
}

void TChartPage::SetAutoScale(bool Value) { IParent->PagePanel()->SetBooleanProperty(FAutoScale, Value); }

void TChartPage::SetScaleLastPage(bool Value) { IParent->PagePanel()->SetBooleanProperty(FScaleLastPage, Value); }

void TChartPage::NextPage()
{
  if (FPointsPerPage > 0 && FCurrent < Count())
    SetCurrent(FCurrent + 1);
}

void TChartPage::PreviousPage()
{
  if (FPointsPerPage > 0 && FCurrent > 1)
    SetCurrent(FCurrent - 1);
}
