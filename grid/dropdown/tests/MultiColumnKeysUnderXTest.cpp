// The multi-column drop-down under the keys a user types on a real X
// display: completion in the edit (also over a text selected whole),
// Backspace, Return and Escape in the edit, and the keys of the open list:
// moving, Return, Escape, letters looked up in the list and Backspace over
// the looked-up text and over nothing.
#include "PickerHost.h"

#include "grid/dropdown/RurMultiColumnDropDown.h"

#include "platform/tests/XSession.h"
#include "rtl/StringList.h"

#include <string>
#include <vector>

namespace {

struct TSeen {
  String Text;
  String Selected;
  int32_t ItemIndex = -2;
  bool Open = false;
};

struct TExpected {
  const char* Text;
  // Null: the selection is not this control's to say.
  const char* Selected;
  int32_t ItemIndex;
  bool Open;
};

struct TKeyStep {
  const char* Name;
  // xdotool key names, pressed one after another ("" types Typed instead).
  std::vector<const char*> Keys;
  const char* Typed;
  TExpected Expected;
};

} // namespace

TEST(MultiColumnDropDownUnderX, KeysInTheEditAndInTheOpenList)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Multi-column keys"));
  Form->SetBounds(300, 300, 420, 160);
  auto* Edit = new TRurMultiColumnDropDown(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetBounds(20, 20, 180, 21);
  Edit->Columns()->Add()->SetHeader(QStringLiteral("Name"));
  Edit->Columns()->Add()->SetHeader(QStringLiteral("Code"));
  const char* Names[] = {"Apple", "Apricot", "Banana", "Cherry"};
  for (int I = 0; I < 4; ++I) {
    TDropDownItem* It = Edit->Items()->Add();
    It->Text()->Add(QString::fromLatin1(Names[I]));
    It->Text()->Add(QString::number(10 * (I + 1)));
  }
  Edit->EndUpdate();
  Form->Show();
  // Items: Apple 0, Apricot 1, Banana 2, Cherry 3. Each row: what the user
  // does, then text, selected text, item and whether the list is open.
  const TKeyStep Steps[] = {
      {"typing completes with the typed case", {}, "ap", {"apple", "ple", 0, false}},
      {"a further letter completes the next item", {}, "r", {"apricot", "icot", 1, false}},
      {"Backspace takes the completion and completes nothing", {"BackSpace"}, "", {"apr", "", 1, false}},
      {"Escape in the edit goes back to the item of the last drop-down (none)", {"Escape"}, "", {"", "", -1, false}},
      {"typed whole, Return takes the list's spelling", {}, "banana", {"banana", "", 2, false}},
      {"Return", {"Return"}, "", {"Banana", "", 2, false}},
      {"Down with the list closed steps", {"Down"}, "", {"Cherry", "", 3, false}},
      {"Ctrl+A then a letter replaces the whole text and completes", {"ctrl+a"}, "a", {"apple", "pple", 0, false}},
      {"F4 opens the list", {"F4"}, "", {"apple", nullptr, 0, true}},
      {"Down in the list moves the item along", {"Down", "Down"}, "", {"Banana", "", 2, true}},
      {"Return in the list takes the row and closes", {"Return"}, "", {"Banana", "", 2, false}},
      {"Escape in the list restores the item", {"F4", "Down", "Escape"}, "", {"Banana", "", 2, false}},
      {"letters typed in the list look the item up", {"F4"}, "apr", {"Apricot", "icot", 1, true}},
      {"Return takes the looked-up row", {"Return"}, "", {"Apricot", "", 1, false}},
      {"Backspace after a letter found alone empties the text", {"F4", "c", "BackSpace"}, "", {"", "", 3, true}},
      {"Escape then restores the item of the drop-down", {"Escape"}, "", {"Apricot", "", 1, false}},
      {"a letter no item begins with changes nothing", {"F4", "z"}, "", {"Apricot", "", 1, true}},
      {"Backspace in the list over no typed letters", {"BackSpace"}, "", {"", "", 1, true}},
      {"Return takes the current row", {"Return"}, "", {"Apricot", "", 1, false}},
  };
  std::vector<TSeen> Seen;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    const auto Look = [&] {
      // A round trip through the server lets every key arrive.
      User.Move(User.OnMain([&] { return Form->Handle()->mapToGlobal(QPoint(300, 120)); }));
      User.Move(User.OnMain([&] { return Form->Handle()->mapToGlobal(QPoint(301, 121)); }));
      return User.OnMain([&] {
        return TSeen{Edit->GetText(), Edit->SelText(), Edit->ItemIndex(), Edit->DropDownForm()->Visible()};
      });
    };
    User.Click(User.OnMain([&] { return Edit->Handle()->mapToGlobal(Edit->Handle()->rect().center()); }));
    User.WaitFor([&] { return Edit->Focused(); }, "the drop-down focused");
    for (const TKeyStep& S : Steps) {
      for (const char* K : S.Keys) {
        User.Key(QString::fromLatin1(K));
        if (QByteArray(K) == "F4")
          // Open and settled on the display: a key typed while the list
          // is still being mapped may reach the edit instead.
          User.WaitFor([&] { return Edit->DropDownForm()->Visible() && XPlaced(Edit->DropDownForm()->WidgetOrNull()); },
                       "the list open");
      }
      for (const QChar C : QString::fromLatin1(S.Typed))
        User.Type(QString(C));
      Seen.push_back(Look());
    }
  });
  ASSERT_EQ(Seen.size(), std::size(Steps));
  for (size_t I = 0; I < Seen.size(); ++I) {
    const TKeyStep& S = Steps[I];
    EXPECT_EQ(Seen[I].Text, QString::fromLatin1(S.Expected.Text)) << S.Name;
    if (S.Expected.Selected) {
      EXPECT_EQ(Seen[I].Selected, QString::fromLatin1(S.Expected.Selected)) << S.Name;
    }
    EXPECT_EQ(Seen[I].ItemIndex, S.Expected.ItemIndex) << S.Name;
    EXPECT_EQ(Seen[I].Open, S.Expected.Open) << S.Name;
  }
}
