// The number filters of the grid's button editors: which character passes,
// which is dropped silently and which beeps, by text, caret and selection.
#include "grid/edit/GridEditBtn.h"

#include "rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

// The answer of a filter as one value, so that a table row can hold a single expected result for
// each filter.
enum TOutcome { Passes, Dropped, Beeps };

// Pass decides first. Beep is read only for a refused character, so a check with both flags set
// counts as Passes.
TOutcome OutcomeOf(const TEditBtnCharCheck& C)
{
  if (C.Pass)
    return Passes;
  return C.Beep ? Beeps : Dropped;
}

struct TFilterCase {
  const char* What;
  char16_t Ch;
  const char* Text;
  int32_t SelStart, SelLength;
  bool Ctrl;
  TOutcome Integer, Float;
};

} // namespace

TEST(EditBtnFilters, IntegerAndFloatCharacters)
{
  const QChar Dec = FormatSettings.DecimalSeparator;
  const QChar Thousand = FormatSettings.ThousandSeparator;
  // The float filter passes one separator and drops the other, so the rows would contradict each
  // other if both were the same character.
  ASSERT_NE(Dec, Thousand);
  const TFilterCase Cases[] = {
      {"a digit", u'7', "12", 2, 0, false, Passes, Passes},
      {"a letter", u'a', "12", 2, 0, false, Beeps, Dropped},
      {"Backspace", 8, "12", 2, 0, false, Passes, Passes},
      {"minus at the start", u'-', "12", 0, 0, false, Passes, Passes},
      {"minus after the first digit", u'-', "12", 1, 0, false, Beeps, Beeps},
      {"a second minus at the start", u'-', "-12", 0, 0, false, Beeps, Beeps},
      {"minus over a selected minus", u'-', "-12", 0, 3, false, Beeps, Passes},
      {"Ctrl+V's control character", 22, "12", 2, 0, true, Beeps, Passes},
      {"a control character without Ctrl", 22, "12", 2, 0, false, Beeps, Dropped},
      {"the decimal separator, first", Dec.unicode(), "15", 1, 0, false, Beeps, Passes},
      {"the decimal separator, second", Dec.unicode(), "1.5", 3, 0, false, Beeps, Dropped},
      {"the decimal separator over the selected one", Dec.unicode(), "1.5", 1, 1, false, Beeps, Passes},
      {"the thousand separator", Thousand.unicode(), "1000", 1, 0, false, Beeps, Dropped},
  };
  for (const TFilterCase& C : Cases) {
    SCOPED_TRACE(C.What);
    String Text = QString::fromLatin1(C.Text);
    // The rows write the decimal separator as a point. With a decimal comma, "1.5" becomes "1,5"
    // before the filters see it.
    Text.replace(u'.', Dec);
    // This filter is given no selection length. With "-12" wholly selected it still counts the old
    // minus and beeps, while the float filter passes the new one.
    EXPECT_EQ(OutcomeOf(IntegerEditBtnChar(C.Ch, Text, C.SelStart)), C.Integer);
    EXPECT_EQ(OutcomeOf(FloatEditBtnChar(C.Ch, Text, C.SelStart, C.SelLength, C.Ctrl)), C.Float);
  }
}
