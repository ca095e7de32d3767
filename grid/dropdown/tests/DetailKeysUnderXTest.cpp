// The detail drop-down under what a user does on a real X display:
// completion while typing (also over a text selected whole), Backspace and
// Delete that complete nothing, Return on a text no caption equals, a row
// clicked in the open list, Escape that brings back the item of the
// drop-down, and the wheel over the closed edit.
#include "PickerHost.h"

#include "grid/dropdown/ItemSelector.h"
#include "grid/dropdown/RurDetailDropDown.h"

#include "platform/tests/XSession.h"

#include <vector>

namespace {

struct TDetailSeen {
  String Text;
  String Selected;
  int32_t ItemIndex = -2;
  int32_t Selects = 0;
  bool Open = false;
};

struct TDetailStep {
  const char* Name;
  // xdotool key names pressed in turn, then Typed typed; ClickRow >= 0
  // clicks that row of the open list; Wheel 4 (up) or 5 (down) turns the
  // wheel over the edit.
  std::vector<const char*> Keys;
  const char* Typed;
  int32_t ClickRow;
  int32_t Wheel;
  // Null Selected: not this control's to say.
  const char* Text;
  const char* Selected;
  int32_t ItemIndex;
  int32_t Selects;
  bool Open;
};

} // namespace

TEST(DetailDropDownUnderX, TypingChoosingAndTheWheel)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Detail keys"));
  Form->SetBounds(300, 300, 420, 260);
  auto* Edit = new TRurDetailDropDown(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetBounds(20, 20, 180, 21);
  for (const char* C : {"Alpha", "Beta", "Bravo"})
    Edit->Items()->Add()->SetCaption(QString::fromLatin1(C));
  int32_t Selects = 0;
  Edit->OnSelect = [&](TObject*) { ++Selects; };
  Form->Show();
  // Items: Alpha 0, Beta 1, Bravo 2.
  const TDetailStep Steps[] = {
      {"a letter completes to the first caption, rest selected, no OnSelect",
       {},
       "b",
       -1,
       0,
       "beta",
       "eta",
       1,
       0,
       false},
      {"a further letter completes the next caption", {}, "r", -1, 0, "bravo", "avo", 2, 0, false},
      {"a letter no caption follows cuts the text at the caret", {}, "x", -1, 0, "brx", "", 2, 0, false},
      {"Backspace completes nothing", {"BackSpace"}, "", -1, 0, "br", "", 2, 0, false},
      {"the next letter completes again", {}, "a", -1, 0, "bravo", "vo", 2, 0, false},
      {"Delete takes the completed rest and completes nothing", {"Delete"}, "", -1, 0, "bra", "", 2, 0, false},
      {"Return on a text no caption equals keeps the item", {"Return"}, "", -1, 0, "bra", nullptr, 2, 0, false},
      {"Ctrl+A then a letter completes the whole text", {"ctrl+a"}, "a", -1, 0, "alpha", "lpha", 0, 0, false},
      {"F4 opens the list on the item", {"F4"}, "", -1, 0, "alpha", nullptr, 0, 0, true},
      {"a row clicked is chosen and closes the list", {}, "", 2, 0, "Bravo", "Bravo", 2, 1, false},
      {"the wheel up in the open list moves the item and keeps it open",
       {"F4"},
       "",
       -1,
       4,
       "Beta",
       nullptr,
       1,
       2,
       true},
      {"Escape brings back the item of the drop-down", {"Escape"}, "", -1, 0, "Bravo", nullptr, 2, 3, false},
      {"the wheel down over the closed edit at the last item stays", {}, "", -1, 5, "Bravo", nullptr, 2, 3, false},
      {"the wheel up over the closed edit steps back", {}, "", -1, 4, "Beta", nullptr, 1, 4, false},
      {"and again", {}, "", -1, 4, "Alpha", nullptr, 0, 5, false},
      {"the wheel up at the first item stays", {}, "", -1, 4, "Alpha", nullptr, 0, 5, false},
  };
  std::vector<TDetailSeen> Seen;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    const auto Look = [&] {
      // A round trip through the server lets every key arrive.
      User.Move(User.OnMain([&] { return Form->Handle()->mapToGlobal(QPoint(300, 200)); }));
      User.Move(User.OnMain([&] { return Form->Handle()->mapToGlobal(QPoint(301, 201)); }));
      return User.OnMain([&] {
        return TDetailSeen{Edit->GetText(), Edit->SelText(), Edit->ItemIndex(), Selects,
                           Edit->DropDownForm()->Visible()};
      });
    };
    const auto EditCentre = [&] {
      return User.OnMain([&] { return Edit->Handle()->mapToGlobal(Edit->Handle()->rect().center()); });
    };
    User.Click(EditCentre());
    User.WaitFor([&] { return Edit->Focused(); }, "the drop-down focused");
    for (const TDetailStep& S : Steps) {
      for (const char* K : S.Keys) {
        User.Key(QString::fromLatin1(K));
        if (QByteArray(K) == "F4")
          User.WaitFor([&] { return Edit->DropDownForm()->Visible(); }, "the list open");
      }
      for (const QChar C : QString::fromLatin1(S.Typed))
        User.Type(QString(C));
      if (S.ClickRow >= 0) {
        User.WaitFor([&] { return Edit->DropDownForm()->Visible() && Edit->ItemSelector()->Panel()->Visible(); },
                     "the list on the screen");
        User.Click(User.OnMain([&] {
          TCustomItemSelector* P = Edit->ItemSelector()->Panel();
          const TRect R = P->GetItemRect(S.ClickRow);
          return P->WidgetOrNull()->mapToGlobal(QPoint(R.Left + 8, R.Top + R.Height() / 2));
        }));
      }
      if (S.Wheel)
        User.Click(EditCentre(), S.Wheel);
      Seen.push_back(Look());
    }
  });
  ASSERT_EQ(Seen.size(), std::size(Steps));
  for (size_t I = 0; I < Seen.size(); ++I) {
    const TDetailStep& S = Steps[I];
    EXPECT_EQ(Seen[I].Text, QString::fromLatin1(S.Text)) << S.Name;
    if (S.Selected) {
      EXPECT_EQ(Seen[I].Selected, QString::fromLatin1(S.Selected)) << S.Name;
    }
    EXPECT_EQ(Seen[I].ItemIndex, S.ItemIndex) << S.Name;
    EXPECT_EQ(Seen[I].Selects, S.Selects) << S.Name;
    EXPECT_EQ(Seen[I].Open, S.Open) << S.Name;
  }
}
