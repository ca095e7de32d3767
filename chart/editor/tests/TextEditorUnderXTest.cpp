// The text editor on a real display: Return typed into the memo starts a
// new line there (the default button, Cancel, must not take it), OK keeps
// the typed lines, Escape from inside the memo closes without them.
#include "EditorTestSupport.h"
#include "OpenerHost.h"

#include "chart/editor/EditorForms.h"
#include "chart/editor/SmallEditors.h"
#include "platform/Forms.h"
#include "platform/Memo.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// Drives the string list editor with real clicks and keys while the test watches its state through
// OnMain. The owner's button runs ZuzEditStrings and stores the answer in Result, which the steps
// poll to learn when the editor has closed. Two rows share one list, so the second starts from the
// lines the first left there.
TEST(TextEditorUnderX, ReturnStartsALineOkKeepsItAndEscapeDropsIt)
{
  FATHOMIX_UNDER_X();
  TOpenerHost Owner(QStringLiteral("Text host"), QStringLiteral("Text..."));
  TStringList Lines;
  Lines.Add(QStringLiteral("kept"));
  // -1 stands for "no answer yet": ZuzEditStrings gives 1 or 0 only on returning, so any other
  // value means the editor has closed.
  int Result = -1;
  TShownModalDialog Modal;
  // The cast is unchecked, so the text editor has to be the dialog that Modal reports.
  const auto Shown = [&] { return static_cast<TStringsEditor*>(Modal.Shown()); };
  Owner.Button->OnClick = [&](TObject*) { Result = ZuzEditStrings(&Owner, &Lines, false) ? 1 : 0; };
  Owner.Show();
  RunUserSteps([&](TXUser& User) {
    const QPoint At = Owner.ButtonOnScreen(User);
    if (At.isNull())
      return;
    struct TCase {
      const char* Typed;
      const char* CloseKey; // nullptr: the OK button is clicked
      int Result;
      QStringList After;
    };
    const TCase Cases[] = {
        {"one", nullptr, 1, {QStringLiteral("one"), QStringLiteral("two")}},
        {"three", "Escape", 0, {QStringLiteral("one"), QStringLiteral("two")}},
    };
    for (const TCase& C : Cases) {
      SCOPED_TRACE(C.Typed);
      // Back to -1 for this row; otherwise the answer of the previous row would end the wait for
      // closing at once.
      Result = -1;
      User.Click(At);
      if (!User.WaitFor([&] { return Shown() && Shown()->Showing() && XPlaced(Shown()->WidgetOrNull()); },
                        "the editor shown"))
        return;
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      const QPoint Memo = User.OnMain([&] {
        return ToQPoint(
            Shown()->Memo1->ClientToScreen(TPoint{Shown()->Memo1->Width() / 2, Shown()->Memo1->Height() / 2}));
      });
      User.Click(Memo);
      // Selecting everything makes the typing replace the old lines, so the memo ends with exactly
      // two.
      User.Key(QStringLiteral("ctrl+a"));
      User.Type(QString::fromLatin1(C.Typed));
      User.Key(QStringLiteral("Return"));
      User.Type(QStringLiteral("two"));
      if (!User.WaitFor([&] { return User.OnMain([&] { return Shown() && Shown()->Memo1->Text().endsWith("two"); }); },
                        "the typing in the memo"))
        return;
      // A failed ASSERT leaves only this lambda, not the steps around it.
      User.OnMain([&] {
        ASSERT_NE(Shown(), nullptr) << "Return closed the editor";
        EXPECT_EQ(Shown()->Memo1->Lines()->Count(), 2);
        EXPECT_EQ(Result, -1);
      });
      if (C.CloseKey) {
        User.Key(QString::fromLatin1(C.CloseKey));
      } else {
        const QPoint Ok = User.OnMain([&] { return ToQPoint(Shown()->Button1->ClientToScreen(TPoint{30, 12})); });
        User.Click(Ok);
      }
      if (!User.WaitFor([&] { return Result != -1; }, "the editor closed"))
        return;
      User.OnMain([&] {
        EXPECT_EQ(Result, C.Result);
        QStringList Now;
        for (int32_t I = 0; I < Lines.Count(); ++I)
          Now << Lines.Strings(I);
        // After Escape the list still reads one, two from the first row, without "three".
        EXPECT_EQ(Now, C.After);
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
    }
  });
}
