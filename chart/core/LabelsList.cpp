/*
 * Keeps label texts in a vector indexed by point, grown only as far as a text or an insertion
 * needs. Setting a label or changing the case rule tells the owning series, if there is one;
 * inserting, deleting, clearing and assigning do not, so a caller that needs a repaint must see to
 * it.
 */
#include "chart/core/LabelsList.h"

#include "rtl/Strings.h"

TLabelsList::TLabelsList(ILabelsListOwner* ASeries) : FSeries(ASeries) {}

String TLabelsList::ClassName() const { return QStringLiteral("TLabelsList"); }

String TLabelsList::GetLabel(int32_t Index) const { return Index >= 0 && Index < Count() ? FList[Index] : String(); }

void TLabelsList::SetLabel(int32_t Index, const String& Text)
{
  if (Index < 0)
    return;
  if (Text.isEmpty()) {
    // Past the end no entry is stored, since reading there already gives an empty text, but the
    // flag is still raised.
    IAnyEmpty = true;
    if (Index < Count())
      FList[Index].clear();
  } else {
    if (Index >= Count())
      FList.resize(Index + 1);
    FList[Index] = Text;
  }
  if (FSeries)
    FSeries->LabelsChanged();
}

void TLabelsList::InsertLabel(int32_t Index, const String& Text)
{
  if (Index < 0)
    return;
  if (Text.isEmpty()) {
    IAnyEmpty = true;
    if (FList.empty())
      return;
  }
  // With two labels, inserting at 4 makes five entries with 2 and 3 empty; inserting at 1 moves
  // the second label to 2.
  if (Index >= Count())
    FList.resize(Index + 1);
  else
    FList.insert(FList.begin() + Index, String());
  FList[Index] = Text;
}

void TLabelsList::DeleteLabel(int32_t Index)
{
  if (Index >= 0 && Index < Count())
    FList.erase(FList.begin() + Index);
}

int32_t TLabelsList::IndexOfLabel(const String& Text, bool CaseSensitive) const
{
  // Without case the two are compared in upper case, where "ı" is "I"
  // (case folding keeps them apart).
  const String Wanted = CaseSensitive ? Text : AnsiUpperCase(Text);
  for (int32_t I = 0; I < Count(); ++I)
    if ((CaseSensitive ? FList[I] : AnsiUpperCase(FList[I])) == Wanted)
      return I;
  return -1;
}

void TLabelsList::Exchange(int32_t A, int32_t B)
{
  // Both texts are read before either is written. With "a" as the only label, Exchange(0, 3)
  // empties entry 0 and grows the list to four.
  const String LA = GetLabel(A);
  const String LB = GetLabel(B);
  SetLabel(A, LB);
  SetLabel(B, LA);
}

void TLabelsList::Clear()
{
  FList.clear();
  IAnyEmpty = false;
}

void TLabelsList::Assign(const TLabelsList& Source)
{
  Clear();
  for (int32_t I = 0; I < Source.Count(); ++I)
    InsertLabel(I, Source.FList[I]);
  FCaseSensitive = Source.FCaseSensitive;
}

void TLabelsList::SetCaseSensitive(bool Value)
{
  if (FCaseSensitive == Value)
    return;
  FCaseSensitive = Value;
  if (FSeries)
    FSeries->LabelsChanged();
}
