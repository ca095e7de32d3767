/*
 * A linear search picks the item, and the edit is rewritten only on a match, so a miss leaves its
 * text and selection untouched.
 */
#include "grid/edit/EditLookup.h"

#include "platform/StdCtrls.h"
#include "rtl/StringList.h"

int32_t LookupMatch(const TStringList* Items, const String& Typed, bool CaseSensitive)
{
  // Nothing typed before the caret completes nothing: every item would
  // match and replace the text.
  if (!Items || Typed.isEmpty())
    return -1;
  const String P = CaseSensitive ? Typed : Typed.toUpper();
  for (int32_t I = 0; I < Items->Count(); ++I) {
    const String Item = Items->Strings(I);
    if ((CaseSensitive ? Item : Item.toUpper()).startsWith(P))
      return I;
  }
  return -1;
}

// The typed letters keep their own case: "ab" with item "ABcd" gives "abcd".
String LookupCompletion(const String& Typed, const String& Item) { return Typed + Item.mid(Typed.size()).left(255); }

bool CompleteFromLookup(TCustomEdit& Edit, const TStringList* Items, bool CaseSensitive)
{
  // Text after the caret plays no part in the match and is lost on success: "abxy" with the caret
  // at 2 becomes "abcd".
  const String Typed = Edit.Text().left(Edit.SelStart());
  const int32_t I = LookupMatch(Items, Typed, CaseSensitive);
  if (I < 0)
    return false;
  const auto N = static_cast<int32_t>(Typed.size());
  Edit.SetText(LookupCompletion(Typed, Items->Strings(I)));
  Edit.SetSelStart(N);
  Edit.SetSelLength(static_cast<int32_t>(Edit.Text().size()) - N);
  return true;
}
