/*
 * Keeps ordered lists of series pointers and the named groups built from them, and registers these
 * classes for reading and writing. The lists never free a series, so one pointer can stand in the
 * chart's list and in several groups at once; a series leaving the chart has to be taken out of
 * the groups with RemoveSeries. A group is saved as positions in the chart's list and, when read,
 * holds only those texts in TempSeries until they are linked to series. The chart's list adds the
 * search by name, the hit test and the switching of all series.
 */
#include "chart/core/SeriesList.h"

#include "chart/core/ChartSeries.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <algorithm>

namespace {
const TEnumInfo GroupActiveInfo("TSeriesGroupActive", {"gaYes", "gaNo", "gaSome"});

[[maybe_unused]] const TClassInfo& GroupClass = PublishClass<TSeriesGroup>(
    "TSeriesGroup", "TCollectionItem",
    {
        PropEnum("Active", &TSeriesGroup::Active, &TSeriesGroup::SetActive, GroupActiveInfo, gaYes),
        PropStr("Name", &TSeriesGroup::GroupName, &TSeriesGroup::SetGroupName),
    });
[[maybe_unused]] const TClassInfo& SeriesListClass =
    PublishClass<TCustomSeriesList>("TCustomSeriesList", "TPersistent");
[[maybe_unused]] const TClassInfo& ChartSeriesListClass =
    PublishClass<TChartSeriesList>("TChartSeriesList", "TCustomSeriesList");
[[maybe_unused]] const TClassInfo& GroupsClass = PublishClass<TSeriesGroups>("TSeriesGroups", "TOwnedCollection");
} // namespace

TCustomSeriesList::TCustomSeriesList(TCustomAxisPanel* AOwner) : FOwner(AOwner) {}

TCustomSeriesList::~TCustomSeriesList() = default;

String TCustomSeriesList::ClassName() const { return QStringLiteral("TCustomSeriesList"); }

// The range check here also serves First, Last, Delete and Exchange. On an empty list First asks
// for 0 and Last for -1, and both raise.
TChartSeries* TCustomSeriesList::Items(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    RaiseArgumentOutOfRange();
  return FItems[static_cast<size_t>(Index)];
}

TChartSeries* TCustomSeriesList::First() const { return Items(0); }

TChartSeries* TCustomSeriesList::Last() const { return Items(Count() - 1); }

int32_t TCustomSeriesList::IndexOf(const TChartSeries* Series) const
{
  const auto It = std::find(FItems.begin(), FItems.end(), Series);
  return It == FItems.end() ? -1 : static_cast<int32_t>(It - FItems.begin());
}

void TCustomSeriesList::Add(TChartSeries* Series) { FItems.push_back(Series); }

void TCustomSeriesList::Insert(int32_t Index, TChartSeries* Series)
{
  // An Index equal to Count() is allowed and appends.
  if (Index < 0 || Index > Count())
    RaiseArgumentOutOfRange();
  FItems.insert(FItems.begin() + Index, Series);
}

void TCustomSeriesList::Extract(TChartSeries* Series)
{
  const int32_t I = IndexOf(Series);
  if (I >= 0)
    FItems.erase(FItems.begin() + I);
}

void TCustomSeriesList::Delete(int32_t Index)
{
  // Called for its range check alone; erasing at a bad index would be undefined.
  Items(Index);
  FItems.erase(FItems.begin() + Index);
}

void TCustomSeriesList::Exchange(int32_t A, int32_t B)
{
  Items(A);
  Items(B);
  std::swap(FItems[static_cast<size_t>(A)], FItems[static_cast<size_t>(B)]);
}

void TCustomSeriesList::ClearValues()
{
  // The loop runs over a copy, so a series that changes this list while it is cleared does not
  // invalidate the iterators.
  for (TChartSeries* S : std::vector<TChartSeries*>(FItems))
    S->Clear();
}

void TCustomSeriesList::FillSampleValues(int32_t Count)
{
  for (TChartSeries* S : std::vector<TChartSeries*>(FItems))
    S->FillSampleValues(Count);
}

// ---------------------------------------------------------------------------

TSeriesGroup::TSeriesGroup(TCollection* ACollection) : TCollectionItem(ACollection)
{
  auto* Groups = dynamic_cast<TSeriesGroups*>(ACollection);
  // A group outside a TSeriesGroups collection gets a member list without a chart.
  FSeries = std::make_unique<TCustomSeriesList>(Groups ? Groups->Chart() : nullptr);
  Name = QStringLiteral("Group%1").arg(ACollection ? ACollection->Count() : 1);
}

TSeriesGroup::~TSeriesGroup() { TLeaveTellingCollection::ItemFreed(this); }

String TSeriesGroup::ClassName() const { return QStringLiteral("TSeriesGroup"); }

void TSeriesGroup::Assign(TPersistent* Source)
{
  if (auto* G = dynamic_cast<TSeriesGroup*>(Source)) {
    Name = G->Name;
    SetSeries(*G->FSeries);
    return;
  }
  TCollectionItem::Assign(Source);
}

void TSeriesGroup::SetSeries(const TCustomSeriesList& Value)
{
  // Assigning the group's own list would clear it before it is copied.
  if (&Value == FSeries.get())
    return;
  FSeries->Clear();
  for (TChartSeries* S : Value)
    FSeries->Add(S);
}

// Reading keeps the indexes as text, because the series they refer to may not be loaded yet.
// Writing gives -1 for a series the chart does not know, or for each series when there is no
// chart. An empty group writes no "Series" entry.
void TSeriesGroup::DefineProperties(TFiler* Filer)
{
  TCollectionItem::DefineProperties(Filer);
  Filer->DefineProperty(
      QStringLiteral("Series"),
      [this](TReader& R) {
        R.ReadListBegin();
        auto Names = std::make_unique<TStringList>();
        while (!R.EndOfList())
          Names->Add(R.ReadString());
        R.ReadListEnd();
        TempSeries = std::move(Names);
      },
      [this](TWriter& W) {
        auto* Groups = dynamic_cast<TSeriesGroups*>(Collection());
        const ISeriesListOwner* Chart = Groups ? Groups->ChartOwner() : nullptr;
        W.WriteListBegin();
        for (TChartSeries* S : *FSeries)
          W.WriteString(IntToStr(Chart ? Chart->IndexOfSeries(S) : -1));
        W.WriteListEnd();
      },
      FSeries->Count() > 0);
}

TSeriesGroupActive TSeriesGroup::Active() const
{
  // Two flags tell the three states apart: one series on and one off sets both and gives gaSome.
  // In an empty group neither is set, which counts as gaYes.
  bool AnyOn = false, AnyOff = false;
  for (const TChartSeries* S : *FSeries)
    (S->Active() ? AnyOn : AnyOff) = true;
  if (!AnyOff)
    return gaYes;
  return AnyOn ? gaSome : gaNo;
}

void TSeriesGroup::SetActive(TSeriesGroupActive Value)
{
  // gaSome does not say which series should be on, so it cannot be applied.
  if (Value == gaSome || Value == Active())
    return;
  for (TChartSeries* S : *FSeries)
    S->SetActive(Value == gaYes);
}

TSeriesGroups::TSeriesGroups(TPersistent* AOwner) : TLeaveTellingCollection(AOwner, ClassInfoFor<TSeriesGroup>()) {}

TSeriesGroups::~TSeriesGroups() = default;

String TSeriesGroups::ClassName() const { return QStringLiteral("TSeriesGroups"); }

TCustomAxisPanel* TSeriesGroups::Chart() const
{
  if (ISeriesListOwner* List = ChartOwner())
    return List->ListChart();
  return nullptr;
}

// The cast gives nullptr for groups without an owner, or whose owner is not a chart list owner;
// Chart and the writing of groups rely on that.
ISeriesListOwner* TSeriesGroups::ChartOwner() const { return dynamic_cast<ISeriesListOwner*>(Owner()); }

TSeriesGroup* TSeriesGroups::Items(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  // The static cast holds because the constructor gives the collection TSeriesGroup as its item
  // class.
  return static_cast<TSeriesGroup*>(TOwnedCollection::Items(Index));
}

TSeriesGroup* TSeriesGroups::Add() { return static_cast<TSeriesGroup*>(TOwnedCollection::Add()); }

TSeriesGroup* TSeriesGroups::Add(const String& Name)
{
  TSeriesGroup* G = Add();
  G->Name = Name;
  return G;
}

void TSeriesGroups::Assign(const TSeriesGroups& Source)
{
  // The base Assign takes a non-const source, hence the cast; assigning to itself is skipped.
  if (&Source != this)
    TOwnedCollection::Assign(const_cast<TSeriesGroups*>(&Source));
}

int32_t TSeriesGroups::Contains(const TChartSeries* Series) const
{
  for (int32_t I = 0; I < Count(); ++I)
    if (Items(I)->Series().IndexOf(Series) >= 0)
      return I;
  return -1;
}

void TSeriesGroups::RemoveSeries(const TChartSeries* Series)
{
  for (int32_t I = 0; I < Count(); ++I) {
    TCustomSeriesList& L = Items(I)->Series();
    // Add does not refuse duplicates, so the search repeats until the series is not found any
    // more.
    for (int32_t At = L.IndexOf(Series); At >= 0; At = L.IndexOf(Series))
      L.Delete(At);
  }
}

// New is inserted before Old is removed, so that it takes over the position: A, Old, B becomes A,
// New, Old, B and then A, New, B. The final RemoveSeries also clears the further places Old held.
void TSeriesGroups::ReplaceSeries(const TChartSeries* Old, TChartSeries* New)
{
  for (int32_t I = 0; I < Count(); ++I) {
    TCustomSeriesList& L = Items(I)->Series();
    const int32_t At = L.IndexOf(Old);
    if (At >= 0 && L.IndexOf(New) < 0)
      L.Insert(At, New);
  }
  RemoveSeries(Old);
}

TSeriesGroup* TSeriesGroups::FindByName(const String& Name, bool CaseSensitive) const
{
  for (int32_t I = 0; I < Count(); ++I) {
    TSeriesGroup* G = Items(I);
    if (CaseSensitive ? G->Name == Name : G->Name.toUpper() == Name.toUpper())
      return G;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------

TChartSeriesList::TChartSeriesList(ISeriesListOwner* AOwner)
    : TCustomSeriesList(AOwner ? AOwner->ListChart() : nullptr),
      FGroups(std::make_unique<TSeriesGroups>(AOwner ? AOwner->GroupsOwner() : nullptr))
{
}

TChartSeriesList::~TChartSeriesList() = default;

String TChartSeriesList::ClassName() const { return QStringLiteral("TChartSeriesList"); }

TChartSeries* TChartSeriesList::Find(const String& Name) const
{
  for (TChartSeries* S : FItems)
    if (S->Name() == Name)
      return S;
  return nullptr;
}

TChartSeries* TChartSeriesList::Clicked(int32_t X, int32_t Y, int32_t& ValueIndex) const
{
  // Going backwards lets the series drawn later, on top of the others, win where points overlap.
  // Inactive series are passed over, since they cannot be clicked.
  for (auto It = FItems.rbegin(); It != FItems.rend(); ++It) {
    if (!(*It)->Active())
      continue;
    ValueIndex = (*It)->Clicked(X, Y);
    if (ValueIndex != -1)
      return *It;
  }
  ValueIndex = -1;
  return nullptr;
}

bool TChartSeriesList::AllActive() const
{
  return std::all_of(FItems.begin(), FItems.end(), [](const TChartSeries* S) { return S->Active(); });
}

void TChartSeriesList::SetAllActive(bool Value)
{
  // A copy is walked here too, as switching a series may lead to changes in the list.
  for (TChartSeries* S : std::vector<TChartSeries*>(FItems))
    S->SetActive(Value);
}

TSeriesGroup* TChartSeriesList::AddGroup(const String& Name) { return FGroups->Add(Name); }

void TChartSeriesList::Assign(const TChartSeriesList& Source) { FGroups->Assign(*Source.FGroups); }

void TChartSeriesList::Assign(TPersistent* Source)
{
  // Another chart list hands over its groups; a source of a different class goes to the base
  // class.
  if (auto* L = dynamic_cast<TChartSeriesList*>(Source))
    Assign(*L);
  else
    TCustomSeriesList::Assign(Source);
}

void FillSeriesItems(TStringList* Items, const TCustomSeriesList* List, bool UseTitles)
{
  Items->BeginUpdate();
  // The guard closes the update even if reading a title throws.
  const auto End = qScopeGuard([Items] { Items->EndUpdate(); });
  for (TChartSeries* S : *List) {
    // While designing, a series that is stored is listed even if ShowInEditor says no; at run time
    // ShowInEditor alone decides. IInternalUse overrules both.
    const bool Shown = ((S->ComponentState() & csDesigning) && !S->DontSerialize) || S->ShowInEditor();
    if (Shown && !S->IInternalUse)
      Items->AddObject(UseTitles ? SeriesTitleOrName(S, true) : S->Name(), S);
  }
}
