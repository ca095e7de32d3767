// The legend of a map series: palette entries, polygon names or group
// names, filtered and sorted. One list of items (value indexes for names,
// group indexes for groups) decides the order, and every legend operation
// reads through it, so that texts, colours and the mapping back to values
// always agree.
#include "chart/series/map/MapSeries.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzSort.h"
#include "chart/series/map/PolygonGroups.h"
#include "platform/Published.h"

namespace {
// The table is built on the first call, so it is ready when the class registrations below run
// during static initialisation, whatever the order.
const TEnumInfo& MapLegendSortByInfo()
{
  static const TEnumInfo Info("TMapLegendSortBy", {"mlsText", "mlsValue", "mlsNone"});
  return Info;
}
const TEnumInfo& MapLegendStyleInfo()
{
  static const TEnumInfo Info("TMapLegendStyle", {"lsPalette", "lsTexts", "lsGroups"});
  return Info;
}
using SortPub = TMapLegendSort;
// Initialising this reference is what registers the class at program start. Nothing here reads it
// afterwards, hence the attribute.
[[maybe_unused]] const TClassInfo& MapLegendSortClass =
    PublishClass<SortPub>("TMapLegendSort", "TPersistent",
                          {
                              PropEnum("By", &SortPub::By, &SortPub::SetBy, MapLegendSortByInfo(), mlsText),
                              PropBool("Inverted", &SortPub::Inverted, &SortPub::SetInverted, false),
                          });
using LegendPub = TMapLegend;
[[maybe_unused]] const TClassInfo& MapLegendClass = PublishClass<LegendPub>(
    "TMapLegend", "TPersistent",
    {
        PropBool("IncludeUnNamed", &LegendPub::IncludeUnNamed, &LegendPub::SetIncludeUnNamed, false),
        PropBool("IncludeZero", &LegendPub::IncludeZero, &LegendPub::SetIncludeZero, false),
        PropObj("Sort", &LegendPub::Sort, &LegendPub::SetSort),
        PropEnum("Style", &LegendPub::Style, &LegendPub::SetStyle, MapLegendStyleInfo(), lsPalette),
    });
// Stores a changed legend setting; the items are listed again.
template <class T>
void ChangeLegendSetting(TMapSeries* Map, T& Field, T Value)
{
  // Setting the value already held costs nothing: the list is kept and no repaint is asked for.
  if (Field == Value)
    return;
  Field = Value;
  // Settings that belong to no series are only stored.
  if (Map)
    Map->InvalidateLegend();
}
} // namespace

String TMapLegendSort::ClassName() const { return QStringLiteral("TMapLegendSort"); }

void TMapLegendSort::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TMapLegendSort*>(Source)) {
    FBy = S->FBy;
    FInverted = S->FInverted;
    // The fields are written directly, not through the setters, so copying both clears the list
    // once and asks for no repaint here.
    if (IMap)
      IMap->ClearLegend();
  } else
    TMapPersistent::Assign(Source);
}

void TMapLegendSort::SetBy(TMapLegendSortBy Value) { ChangeLegendSetting(IMap, FBy, Value); }

void TMapLegendSort::SetInverted(bool Value) { ChangeLegendSetting(IMap, FInverted, Value); }

// The sort settings get the same series as the legend, so a change to either reaches the same item
// list.
TMapLegend::TMapLegend(TMapSeries* AMap) : TMapPersistent(AMap), FSort(std::make_unique<TMapLegendSort>(AMap)) {}

TMapLegend::~TMapLegend() = default;

String TMapLegend::ClassName() const { return QStringLiteral("TMapLegend"); }

void TMapLegend::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TMapLegend*>(Source)) {
    FIncludeUnNamed = S->FIncludeUnNamed;
    FIncludeZero = S->FIncludeZero;
    FStyle = S->FStyle;
    FSort->Assign(S->FSort.get());
  } else
    TMapPersistent::Assign(Source);
}

void TMapLegend::SetIncludeUnNamed(bool Value) { ChangeLegendSetting(IMap, FIncludeUnNamed, Value); }

void TMapLegend::SetIncludeZero(bool Value) { ChangeLegendSetting(IMap, FIncludeZero, Value); }

// The settings are copied into the sort object owned here; the caller keeps its own.
void TMapLegend::SetSort(TMapLegendSort* Value) { FSort->Assign(Value); }

void TMapLegend::SetStyle(TMapLegendStyle Value) { ChangeLegendSetting(IMap, FStyle, Value); }

// ---------------------------------------------------------------------------

void TMapSeries::InvalidateLegend()
{
  // The list goes before the repaint, so that the drawing cannot read rows made under the old
  // settings.
  ClearLegend();
  DefaultLegend = FMapLegend->Style() != lsPalette;
  Repaint();
}

const std::vector<int32_t>& TMapSeries::LegendItems() const
{
  // Items are listed on first use after a clear, so several changed settings in a row cost one
  // listing. This is why a const method can fill the list.
  if (!ILegendDone)
    CalcVisibleLegendItems();
  return ILegendItems;
}

bool TMapSeries::DisplayAtLegend(TZuzPolygon* P) const
{
  // A part of another polygon gets no row of its own; the polygon at the top of the chain stands
  // for it.
  if (P->ParentShape)
    return false;
  if (!FMapLegend->IncludeZero() && P->Z() == 0)
    return false;
  if (!FMapLegend->IncludeUnNamed() && P->Text().isEmpty())
    return false;
  // Without a chart there is no visible area to test against, so the polygon counts as visible.
  // Common only receives the overlap; the answer is the return value.
  if (FMapLegend->VisibleOnly && ParentChart()) {
    TRect Common{};
    return ZuzRectIntersects(Common, P->Bounds(), ParentChart()->ChartRect);
  }
  return true;
}

void TMapSeries::CalcVisibleLegendItems() const
{
  ILegendItems.clear();
  // The flag is set before the work, so a call to LegendItems made while the list is being filled
  // returns it as it stands instead of starting again. The palette style leaves the list empty.
  ILegendDone = true;
  // Groups are all listed, the empty and unnamed ones too; the filters apply to polygon names
  // only.
  if (FMapLegend->Style() == lsGroups) {
    for (int32_t I = 0; I < FGroups->Count(); ++I)
      ILegendItems.push_back(I);
  } else if (FMapLegend->Style() == lsTexts) {
    // Visibility is judged by comparing polygon bounds with the chart rectangle, so the axis
    // ranges must be up to date before any polygon is tested.
    if (FMapLegend->VisibleOnly) {
      if (TChartAxis* H = GetHorizAxis())
        H->AdjustMaxMin();
      if (TChartAxis* V = GetVertAxis())
        V->AdjustMaxMin();
    }
    // An item serves as both value index and shape index, so it must exist in both lists; with 5
    // values and 3 shapes only 0 to 2 are considered.
    const int32_t N = std::min(Count(), FShapes->Count());
    for (int32_t I = 0; I < N; ++I)
      if (DisplayAtLegend(FShapes->Get(I)))
        ILegendItems.push_back(I);
  }
  // The sort works on row positions, and its last position would be -1 for an empty list.
  if (FMapLegend->Sort()->By() != mlsNone && !ILegendItems.empty())
    ZuzSort(
        0, static_cast<int32_t>(ILegendItems.size()) - 1,
        [this](int32_t A, int32_t B) { return CompareLegendItem(A, B); },
        [this](int32_t A, int32_t B) {
          std::swap(ILegendItems[static_cast<size_t>(A)], ILegendItems[static_cast<size_t>(B)]);
        });
}

int32_t TMapSeries::CompareLegendItem(int32_t A, int32_t B) const
{
  // A and B are rows, not items. The swaps move items between rows during the sort, so the items
  // are looked up afresh at each comparison.
  const int32_t IA = ILegendItems[static_cast<size_t>(A)], IB = ILegendItems[static_cast<size_t>(B)];
  const bool Groups = FMapLegend->Style() == lsGroups;
  int32_t Result = 0;
  if (FMapLegend->Sort()->By() == mlsText) {
    const String TA = Groups ? FGroups->Get(IA)->Text() : XLabel(IA);
    const String TB = Groups ? FGroups->Get(IB)->Text() : XLabel(IB);
    Result = TA.compare(TB, Qt::CaseInsensitive);
    Result = Result < 0 ? -1 : (Result > 0 ? 1 : 0);
  } else {
    // A group without members has no value: it goes after every group that
    // has one.
    const auto Value = [&](int32_t I, bool& Has) {
      if (!Groups) {
        Has = true;
        return ZValues()->Value[static_cast<size_t>(I)];
      }
      const TZuzPolygonGroup* G = FGroups->Get(I);
      Has = G->Count() > 0;
      // A group is ranked by the Z of its first shape alone, not by a sum or mean.
      return Has ? G->Shapes.front()->Z() : 0.0;
    };
    bool HasA = false, HasB = false;
    const double VA = Value(IA, HasA), VB = Value(IB, HasB);
    // Larger values come first: 5 against 2 gives -1, so 5 is listed above 2. Two groups without
    // members compare as equal, both having 0.0.
    if (HasA != HasB)
      Result = HasA ? -1 : 1;
    else
      Result = VA > VB ? -1 : (VA < VB ? 1 : 0);
  }
  // Inverting turns the whole order round: names run from Z to A, small values come first, and
  // groups without members move to the front.
  return FMapLegend->Sort()->Inverted() ? -Result : Result;
}

int32_t TMapSeries::CountLegendItems() const
{
  if (FMapLegend->Style() == lsPalette)
    return TCustom3DPaletteSeries::CountLegendItems();
  return static_cast<int32_t>(LegendItems().size());
}

int32_t TMapSeries::CalcLegendIndex(int32_t LegendIndex) const
{
  if (FMapLegend->Style() == lsPalette)
    return TCustom3DPaletteSeries::CalcLegendIndex(LegendIndex);
  const std::vector<int32_t>& L = LegendItems();
  // With items {4, 0, 2}, row 1 gives 0 and row 3 gives -1. Callers must test for -1 before using
  // the result as an index.
  return LegendIndex >= 0 && LegendIndex < static_cast<int32_t>(L.size()) ? L[static_cast<size_t>(LegendIndex)] : -1;
}

String TMapSeries::LegendString(int32_t LegendIndex, TLegendTextStyle Style)
{
  if (FMapLegend->Style() == lsGroups) {
    const int32_t G = CalcLegendIndex(LegendIndex);
    // The index is checked against the present group count as well, so a listed group that no
    // longer exists gives an empty text.
    return G >= 0 && G < FGroups->Count() ? FGroups->Get(G)->Text() : String();
  }
  if (FMapLegend->Style() == lsTexts) {
    // Names, whether or not a drawing has switched the palette legend off.
    if (CalcLegendIndex(LegendIndex) == -1)
      return String();
    // This skips the palette class and goes to its base, passing the row rather than the value
    // index.
    return TCustom3DSeries::LegendString(LegendIndex, Style);
  }
  return TCustom3DPaletteSeries::LegendString(LegendIndex, Style);
}

TColor TMapSeries::LegendItemColor(int32_t LegendIndex) const
{
  switch (FMapLegend->Style()) {
  case lsGroups: {
    const int32_t G = CalcLegendIndex(LegendIndex);
    return G >= 0 && G < FGroups->Count() ? FGroups->Get(G)->Color() : clNone;
  }
  case lsTexts: {
    const int32_t I = CalcLegendIndex(LegendIndex);
    return I == -1 ? clNone : GetValueColor(I);
  }
  default:
    return TCustom3DPaletteSeries::LegendItemColor(LegendIndex);
  }
}

int32_t TMapSeries::LegendToValueIndex(int32_t LegendIndex) const
{
  switch (FMapLegend->Style()) {
  case lsPalette:
    // With a colour range or palette a row stands for a colour, not for one value, so there is no
    // index to give.
    return UseColorRange() || UsePalette() ? -1 : TCustom3DPaletteSeries::LegendToValueIndex(LegendIndex);
  case lsTexts:
    return CalcLegendIndex(LegendIndex);
  case lsGroups: {
    const int32_t G = CalcLegendIndex(LegendIndex);
    // A group row leads to one polygon, found through the group's first shape; an empty group has
    // none. If that shape is polygon 7 and a part of polygon 3, the result is 3.
    if (G < 0 || G >= FGroups->Count() || FGroups->Get(G)->Count() == 0)
      return -1;
    const TZuzPolygon* P = FGroups->Get(G)->Shapes.front();
    // The top of the chain of parts. A chain that loops has no top: the
    // walk ends after as many steps as there are polygons.
    for (int32_t Steps = FShapes->Count(); P->ParentShape && Steps > 0; --Steps)
      P = P->ParentShape;
    return P->Index();
  }
  }
  return -1;
}

int32_t TMapSeries::LegendRowOf(int32_t Item) const
{
  // The reverse of CalcLegendIndex, by linear search: with items {4, 0, 2}, item 2 is in row 2,
  // and item 1, filtered out, gives -1.
  const std::vector<int32_t>& L = LegendItems();
  const auto It = std::find(L.begin(), L.end(), Item);
  return It == L.end() ? -1 : static_cast<int32_t>(It - L.begin());
}

int32_t TMapSeries::ValueIndexToLegend(int32_t ValueIndex) const
{
  if (ValueIndex == -1)
    return -1;
  if (FMapLegend->Style() == lsGroups) {
    if (ValueIndex < 0 || ValueIndex >= FShapes->Count())
      return -1;
    // Rows hold group indexes in this style, so the polygon is first turned into its group. Every
    // member of a group therefore gives the same row, and a polygon in no group gives -1.
    const int32_t G = FGroups->IndexWithShape(FShapes->Get(ValueIndex));
    return G == -1 ? -1 : LegendRowOf(G);
  }
  // The palette style lists no polygon, so none has a row there.
  return LegendRowOf(ValueIndex);
}
