// The image picker under keys a user presses on a real X display: the
// arrows in the open list move by a row of Columns items or by one item,
// Return keeps the choice, Escape brings back the item of the drop-down,
// and Home, End and Down in the closed control choose without opening it.
#include "PickerHost.h"

#include "grid/dropdown/RurImagePickerDropDown.h"

#include "platform/tests/XSession.h"

#include <vector>

namespace {

struct TImageKeyStep {
  const char* Key; // xdotool name
  int32_t ItemIndex;
  bool Open;
};

struct TImageKeySeen {
  int32_t ItemIndex = -2;
  bool Open = false;
};

} // namespace

TEST(ImagePickerDropDownUnderX, KeysInTheOpenListAndTheClosedControl)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Image keys"));
  Form->SetBounds(300, 300, 420, 220);
  auto* Edit = new TRurImagePickerDropDown(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetBounds(20, 20, 180, 21);
  for (int32_t I = 0; I < 10; ++I)
    Edit->Items()->Add()->SetCaption(QStringLiteral("Item %1").arg(I));
  // Ten items in rows of four: 0-3, 4-7, 8-9.
  Edit->SetColumns(4);
  Edit->SetItemIndex(1);
  Form->Show();
  const TImageKeyStep Steps[] = {
      {"F4", 1, true},    {"Down", 5, true},     {"Right", 6, true},   {"Return", 6, false}, {"F4", 6, true},
      {"Down", 6, true},  {"Left", 5, true},     {"Escape", 6, false}, {"End", 9, false},    {"Home", 0, false},
      {"Down", 1, false}, {"alt+Down", 1, true}, {"alt+Up", 1, false},
  };
  std::vector<TImageKeySeen> Seen;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    User.OnMain([&] { Edit->SetFocus(); });
    if (!User.WaitFor([&] { return Edit->Focused(); }, "the picker focused"))
      return;
    for (const TImageKeyStep& S : Steps) {
      User.Key(QString::fromLatin1(S.Key));
      User.WaitFor(
          [&] {
            return Edit->ItemIndex() == S.ItemIndex && Edit->DropDownForm()->Visible() == S.Open &&
                   (!S.Open || XPlaced(Edit->DropDownForm()->WidgetOrNull()));
          },
          S.Key);
      Seen.push_back(User.OnMain([&] { return TImageKeySeen{Edit->ItemIndex(), Edit->DropDownForm()->Visible()}; }));
    }
  });
  ASSERT_EQ(Seen.size(), std::size(Steps));
  for (size_t I = 0; I < Seen.size(); ++I) {
    EXPECT_EQ(Seen[I].ItemIndex, Steps[I].ItemIndex) << "step " << I << ": " << Steps[I].Key;
    EXPECT_EQ(Seen[I].Open, Steps[I].Open) << "step " << I << ": " << Steps[I].Key;
  }
}
