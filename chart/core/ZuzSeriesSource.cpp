/*
 * Ties a loader to one series and turns its active flag into loading or clearing that series'
 * points. While the component is being read, activation is only remembered, and Loaded carries it
 * out through Refresh. Source and series refer to each other, so attaching, detaching and
 * destruction must keep both ends in step.
 */
#include "chart/core/ZuzSeriesSource.h"

#include "chart/core/ChartSeries.h"
#include "platform/Published.h"

#include <memory>

namespace {
const TEnumInfo LoadModeInfo("TSourceLoadMode", {"lmClear", "lmAppend"});

using ZuzSeriesSource = TZuzSeriesSource;
[[maybe_unused]] const TClassInfo& SourceClass = PublishClass<ZuzSeriesSource>(
    "TZuzSeriesSource", "TComponent",
    {
        PropBool("Active", &ZuzSeriesSource::Active, &ZuzSeriesSource::SetActive, false),
        PropEnum("LoadMode", &ZuzSeriesSource::LoadMode, &ZuzSeriesSource::SetLoadMode, LoadModeInfo, lmClear),
        PropObj("Series", &ZuzSeriesSource::Series, &ZuzSeriesSource::SetSeries),
    });

std::unique_ptr<std::vector<const TClassInfo*>> Sources;
} // namespace

std::vector<const TClassInfo*>& ZuzSources()
{
  // A call after FreeZuzSources starts a new, empty list.
  if (!Sources)
    Sources = std::make_unique<std::vector<const TClassInfo*>>();
  return *Sources;
}

void FreeZuzSources() { Sources.reset(); }

TZuzSeriesSource::TZuzSeriesSource(TComponent* AOwner) : TComponent(AOwner) {}

TZuzSeriesSource::~TZuzSeriesSource()
{
  // Set first, so that a Close called back during the detach returns at once and does not clear
  // the series.
  IncludeState(csDestroying);
  FActive = false;
  if (FSeries && FSeries->DataSource() == this)
    FSeries->RemoveDataSource(this);
  FSeries = nullptr;
}

String TZuzSeriesSource::ClassName() const { return QStringLiteral("TZuzSeriesSource"); }

void TZuzSeriesSource::SetActive(bool Value)
{
  if (FActive == Value)
    return;
  FActive = Value;
  if (ComponentState() & csLoading)
    return;
  if (Value) {
    // A source that could not load is not active.
    try {
      Load();
    } catch (...) {
      // With the flag back at False, a later SetActive(true) tries again instead of stopping at
      // the equality check.
      FActive = false;
      throw;
    }
  } else if (FSeries && !(ComponentState() & csDestroying) && !(FSeries->ComponentState() & csDestroying) &&
             FLoadMode != lmAppend && !KeepDataOnClose)
    FSeries->Clear();
}

void TZuzSeriesSource::Close()
{
  if (!(ComponentState() & (csLoading | csDestroying)))
    SetActive(false);
}

void TZuzSeriesSource::Refresh()
{
  if (FActive && !(ComponentState() & csLoading))
    Load();
}

void TZuzSeriesSource::Loaded()
{
  TComponent::Loaded();
  Refresh();
}

void TZuzSeriesSource::SetSeries(TChartSeries* Value)
{
  if (FSeries == Value)
    return;
  // Must come before FSeries changes, so that a clear on deactivation reaches the old series, not
  // the new one.
  Close();
  TChartSeries* Old = FSeries;
  if (Old) {
    Old->RemoveFreeNotification(this);
    if (Old->DataSource() == this)
      Old->RemoveDataSource(this);
  }
  // Assigned before SetDataSource, so if that call comes back with the same series, the equality
  // check ends it.
  FSeries = Value;
  if (Value) {
    Value->FreeNotification(this);
    if (Value->DataSource() != this)
      Value->SetDataSource(this);
  }
}

bool TZuzSeriesSource::HasSeries(TChartSeries* ASeries) const
{
  const TComponent* D = ASeries ? ASeries->DataSource() : nullptr;
  return D && D->ClassName() == ClassName();
}

void TZuzSeriesSource::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  // Without this, FSeries would dangle once the series is freed; the active flag stays as it is.
  if (Operation == opRemove && AComponent == FSeries)
    FSeries = nullptr;
}
