/*
 * Holds the grid's filter as a collection of conditions, each tied to a column and carrying the
 * operation that joins it to the others. GetColFilter finds or creates a column's item, and
 * BuildCondition turns plain text into a condition pattern according to the item's filter type.
 * Changes to the collection reach the grid's header through the RepaintHeader callback, which may
 * be unset.
 */
#include "grid/core/Filter.h"

#include "platform/Published.h"

const TEnumInfo FilterMethodInfo("TFilterMethod", {"fmExpression", "fmLiteral"});

namespace {

const TEnumInfo FilterOperationInfo("TFilterOperation", {"foSHORT", "foNONE", "foAND", "foXOR", "foOR"});
const TEnumInfo FilterCellsInfo("TFilterCells", {"fcVirtual", "fcNormal", "fcStripHTML", "fcCalculated", "fcRow"});

using FilterData = TFilterData;
[[maybe_unused]] const TClassInfo& FilterDataClass = PublishClass<FilterData>(
    "TFilterData", "TCollectionItem",
    {
        PropInt("Column", &FilterData::Column, &FilterData::SetColumn),
        PropStr("Condition", &FilterData::Condition, &FilterData::SetCondition),
        PropBool("CaseSensitive", &FilterData::CaseSensitive, &FilterData::SetCaseSensitive, true),
        PropEnum("Data", &FilterData::Data, &FilterData::SetData, FilterCellsInfo, fcVirtual),
        PropBool("Enabled", &FilterData::Enabled, &FilterData::SetEnabled, true),
        PropStr("Prefix", &FilterData::Prefix, &FilterData::SetPrefix),
        PropStr("Suffix", &FilterData::Suffix, &FilterData::SetSuffix),
        PropEnum("Operation", &FilterData::Operation, &FilterData::SetOperation, FilterOperationInfo),
        PropEnum("Method", &FilterData::Method, &FilterData::SetMethod, FilterMethodInfo),
        PropBool("RemoveAccented", &FilterData::RemoveAccented, &FilterData::SetRemoveAccented, false),
    });

[[maybe_unused]] const TClassInfo& FilterClass = PublishClass<TFilter>("TFilter", "TOwnedCollection");

} // namespace

TFilterData::TFilterData(TCollection* ACollection) : TCollectionItem(ACollection) {}
TFilterData::~TFilterData() = default;
String TFilterData::ClassName() const { return QStringLiteral("TFilterData"); }

void TFilterData::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TFilterData*>(Source);
  if (!S) {
    TCollectionItem::Assign(Source);
    return;
  }
  // The fields are copied directly, so no setter runs during the copy. The filter type travels
  // with the condition, so a later BuildCondition on the copy works as on the source.
  FColumn = S->FColumn;
  FCondition = S->FCondition;
  FCaseSensitive = S->FCaseSensitive;
  FSuffix = S->FSuffix;
  FPrefix = S->FPrefix;
  FFriendlyName = S->FFriendlyName;
  FOperation = S->FOperation;
  FData = S->FData;
  FMethod = S->FMethod;
  FFilterType = S->FFilterType;
  FEnabled = S->FEnabled;
  FRemoveAccented = S->FRemoveAccented;
}

void TFilterData::BuildCondition(const String& Text)
{
  // Text with a space is quoted and the operators stay outside the quotes: New York under
  // ftContains becomes *"New York"*, while York becomes *York*.
  const String S = Text.contains(u' ') ? u'"' + Text + u'"' : Text;
  switch (FFilterType) {
  case ftStartsWith:
    FCondition = S + u'*';
    break;
  case ftEndsWith:
    FCondition = u'*' + S;
    break;
  case ftContains:
    FCondition = u'*' + S + u'*';
    break;
  case ftNotContains:
    FCondition = QStringLiteral("!*") + S + u'*';
    break;
  case ftEqual:
    FCondition = S;
    break;
  case ftNotEqual:
    FCondition = u'!' + S;
    break;
  case ftLargerThan:
    FCondition = u'>' + S;
    break;
  case ftSmallerThan:
    FCondition = u'<' + S;
    break;
  // These two build nothing, and the previous condition stays in place.
  case ftClear:
  case ftNone:
    break;
  }
}

TFilter::TFilter(TComponent* AOwner) : TOwnedCollection(AOwner, ClassInfoFor<TFilterData>()), FOwner(AOwner) {}
TFilter::~TFilter() = default;
String TFilter::ClassName() const { return QStringLiteral("TFilter"); }

TFilterData* TFilter::Add()
{
  auto* Item = static_cast<TFilterData*>(TCollection::Add());
  // Count already includes the new item, so 1 means it is the first and has nothing before it to
  // combine with.
  Item->SetOperation(Count() == 1 ? foNONE : foAND);
  return Item;
}

TFilterData* TFilter::Insert(int32_t) { return static_cast<TFilterData*>(TCollection::Add()); }

// The cast relies on the constructor having given the base collection TFilterData as its item
// class.
TFilterData* TFilter::Items(int32_t Index) const { return static_cast<TFilterData*>(TCollection::Items(Index)); }

TFilterData* TFilter::GetColFilter(int32_t Col)
{
  // The first match wins where a column has several items. A column without one gets a new item,
  // so the result is never a plain lookup; HasFilter asks without adding. Col must fit in 16 bits.
  for (int32_t I = 0; I < Count(); ++I)
    if (Items(I)->Column() == Col)
      return Items(I);
  TFilterData* Item = Add();
  Item->SetColumn(static_cast<int16_t>(Col));
  return Item;
}

void TFilter::RemoveColumnFilter(int32_t Col)
{
  // Runs backwards because Delete moves later items down. With matches at 1 and 2, a forward loop
  // would delete 1, then step over the other, now at 1.
  for (int32_t I = Count() - 1; I >= 0; --I)
    if (Items(I)->Column() == Col)
      Delete(I);
  if (RepaintHeader)
    RepaintHeader(Col, 0);
}

bool TFilter::HasFilter(int32_t Col) const
{
  // Enabled is not consulted, so a disabled item counts as a filter too.
  for (int32_t I = 0; I < Count(); ++I)
    if (Items(I)->Column() == Col)
      return true;
  return false;
}

bool TFilter::HasOtherFilter(int32_t Col) const
{
  // With filters on columns 2 and 5, asking about 2 gives true; with one on column 2 alone it
  // gives false.
  for (int32_t I = 0; I < Count(); ++I)
    if (Items(I)->Column() != Col)
      return true;
  return false;
}

TFilterType TFilter::HasFilterType(int32_t Col) const
{
  for (int32_t I = 0; I < Count(); ++I)
    if (Items(I)->Column() == Col)
      return Items(I)->FilterType();
  // The same answer as for a real ftContains filter, so HasFilter is needed to tell the two apart.
  return ftContains;
}

void TFilter::Update(TCollectionItem* Item)
{
  TOwnedCollection::Update(Item);
  // Changes can still arrive while the owner is being destroyed, when its header must no longer be
  // repainted.
  const bool Destroying = FOwner && (FOwner->ComponentState() & csDestroying);
  if (RepaintHeader && !Destroying)
    RepaintHeader(-1, 0);
}
