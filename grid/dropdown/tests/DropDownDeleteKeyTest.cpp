// Delete and its cutting form Shift+Delete on a number with a length limit:
// neither may join the fraction to the whole digits beyond the limit.
#include "DropDownHost.h"

#include "platform/Clipbrd.h"

TEST(DropDownDeleteKey, NeitherDeleteNorCutJoinsDigitsBeyondTheLengthLimit)
{
  const struct {
    const char* Name;
    Qt::KeyboardModifiers Mods;
    int32_t SelStart, SelEnd;
    const char* Value;
  } Cases[] = {
      {"Delete on the selected separator", Qt::NoModifier, 3, 4, "123.40"},
      {"Shift+Delete on the selected separator", Qt::ShiftModifier, 3, 4, "123.40"},
      {"Delete before the separator", Qt::NoModifier, 3, 3, "123.40"},
      {"Shift+Delete of a selected fraction digit", Qt::ShiftModifier, 4, 5, "123.0"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    H.Edit->SetEditType(etFloat);
    H.Edit->SetPrecision(2);
    H.Edit->SetLengthLimit(3);
    H.Edit->SetText(QStringLiteral("123.4"));
    ASSERT_EQ(H.Edit->GetText(), QStringLiteral("123.40"));
    H.Edit->SetSelection(C.SelStart, C.SelEnd);
    H.Key(Qt::Key_Delete, C.Mods);
    EXPECT_EQ(H.Edit->GetText(), QString::fromLatin1(C.Value));
  }
}
