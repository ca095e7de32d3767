// The grid drop-down under the keys a user types on a real X display:
// completion in the edit (also over a text selected whole), Backspace,
// Return and Escape in the edit, and the keys of the open list: moving,
// Return, Escape, letters looked up in the list, Backspace over the
// looked-up text, and opening and closing without moving a row.
#include "grid/griddropdown/RurCustomGridDropDown.h"

#include "grid/dropdown/DropDownForm.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"

#include "platform/tests/XSession.h"
#include "rtl/StringList.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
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

TEST(GridDropDownUnderX, KeysInTheEditAndInTheOpenList)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Grid drop-down keys"));
  Form->SetBounds(300, 300, 420, 160);
  auto* Edit = new TCustomRurGridDropDown(Form.get());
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
      {"typing completes to the item's own spelling", {}, "ap", {"Apple", "ple", 0, false}},
      {"a further letter completes the next item", {}, "r", {"Apricot", "icot", 1, false}},
      {"Backspace takes the last typed letter, shows the rest and completes nothing",
       {"BackSpace"},
       "",
       {"ap", "", 1, false}},
      {"Escape in the edit takes the item the text names (none)", {"Escape"}, "", {"", "", -1, false}},
      {"typed whole", {}, "banana", {"Banana", "", 2, false}},
      {"Return", {"Return"}, "", {"Banana", "", 2, false}},
      {"Down with the list closed steps", {"Down"}, "", {"Cherry", "", 3, false}},
      {"Ctrl+A then a letter replaces the whole text and completes", {"ctrl+a"}, "a", {"Apple", "pple", 0, false}},
      {"F4 opens the list", {"F4"}, "", {"Apple", nullptr, 0, true}},
      {"Down in the list moves the item along", {"Down", "Down"}, "", {"Banana", nullptr, 2, true}},
      {"Return in the list takes the row and closes", {"Return"}, "", {"Banana", nullptr, 2, false}},
      {"Escape in the list restores the item", {"F4", "Down", "Escape"}, "", {"Banana", nullptr, 2, false}},
      // Escape put the item back but not the row last moved to: opening
      // and closing without moving a row keeps the item.
      {"F4 twice after Escape keeps the restored item", {"F4", "F4"}, "", {"Banana", nullptr, 2, false}},
      {"letters typed in the list look the item up", {"F4"}, "apr", {"Apricot", nullptr, 1, true}},
      {"Return takes the looked-up row", {"Return"}, "", {"Apricot", nullptr, 1, false}},
      {"Backspace in the list takes the looked-up tail", {"F4", "c", "BackSpace"}, "", {"C", nullptr, 3, true}},
      {"Escape then restores the item of the drop-down", {"Escape"}, "", {"Apricot", nullptr, 1, false}},
      {"Alt+Down then Alt+Up keeps the restored item", {"alt+Down", "alt+Up"}, "", {"Apricot", nullptr, 1, false}},
      {"a letter no item begins with changes nothing", {"F4", "z"}, "", {"Apricot", nullptr, 1, true}},
      {"Return takes the current row", {"Return"}, "", {"Apricot", nullptr, 1, false}},
      // Alt with an arrow is the edit's: it closes the open list, taking
      // the row, and opens the closed one; the list does not move on it.
      {"Alt+Up in the list closes it and takes the row", {"F4", "Down", "alt+Up"}, "", {"Banana", nullptr, 2, false}},
      {"Alt+Down in the edit opens the list", {"alt+Down"}, "", {"Banana", nullptr, 2, true}},
      {"Alt+Down in the list closes it on the same row", {"alt+Down"}, "", {"Banana", nullptr, 2, false}},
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
        const QByteArray Name(K);
        const bool Toggles = Name == "F4" || Name == "alt+Down" || Name == "alt+Up";
        const bool WasOpen = User.OnMain([&] { return Edit->DropDownForm()->Visible(); });
        User.Key(QString::fromLatin1(K));
        if (Toggles && !WasOpen)
          // Open and settled on the display: a key typed while the list
          // is still being mapped may reach the edit instead.
          User.WaitFor([&] { return Edit->DropDownForm()->Visible() && XPlaced(Edit->DropDownForm()->WidgetOrNull()); },
                       "the list open");
        else if (Toggles)
          User.WaitFor([&] { return !Edit->DropDownForm()->Visible(); }, "the list closed");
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
