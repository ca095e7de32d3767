// The keys a user presses in every kind of drop-down edit, on a real X
// display, on a form with a default and a cancel button: in the closed
// edit the arrows, page keys, Home, End, Delete and the clipboard keys stay
// in the edit, F4 and Alt+Down open the window; in the open window Return,
// Escape, F4 and Alt+Up close it, as the edit's own key handling decides,
// the arrows, page keys, Home and End keep it open, and Tab closes it only
// where the picker says so.
// None of these presses a button of the form. Escape in a closed edit that
// may undo goes on to the form, as a dialog's Escape does.
#include "PickerHost.h"

#include "grid/dropdown/RurCalculatorDropdown.h"
#include "grid/dropdown/RurColorPickerDropDown.h"
#include "grid/dropdown/RurControlDropDown.h"
#include "grid/dropdown/RurDetailDropDown.h"
#include "grid/dropdown/RurImagePickerDropDown.h"
#include "grid/dropdown/RurMemoDropDown.h"
#include "grid/dropdown/RurMultiColumnDropDown.h"
#include "grid/dropdown/RurTimePickerDropDown.h"
#include "grid/dropdown/RurTrackBarDropDown.h"

#include "platform/Clipbrd.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <utility>
#include <vector>

namespace {

struct TKeysKind {
  const char* Name;
  std::function<TRurCustomDropDown*(TForm*)> Make;
  // The memo keeps Return in the open window: it breaks the line.
  bool ReturnStaysInTheWindow = false;
  // Tab in the open window closes it where the picker says so; elsewhere
  // it is the window's own key and the window stays.
  bool TabCloses = false;
};

template <class T>
T* PlaceKind(TForm* Form)
{
  auto* E = new T(Form);
  E->SetParent(Form);
  E->SetBounds(20, 20, 180, 21);
  return E;
}

const TKeysKind KeysKinds[] = {
    {"plain edit", [](TForm* F) { return PlaceKind<TRurDropDown>(F); }},
    {"track bar", [](TForm* F) { return PlaceKind<TRurTrackBarDropDown>(F); }},
    {"memo", [](TForm* F) { return PlaceKind<TRurMemoDropDown>(F); }, true, true},
    {"calculator", [](TForm* F) { return PlaceKind<TRurCalculatorDropdown>(F); }, false, true},
    {"time picker", [](TForm* F) { return PlaceKind<TRurTimePickerDropDown>(F); }},
    {"detail",
     [](TForm* F) {
       auto* E = PlaceKind<TRurDetailDropDown>(F);
       for (const char* C : {"Alpha", "Beta"})
         E->Items()->Add()->SetCaption(QString::fromLatin1(C));
       return E;
     }},
    {"colour picker",
     [](TForm* F) {
       auto* E = PlaceKind<TRurColorPickerDropDown>(F);
       E->AddDefaultColors();
       return E;
     }},
    {"image picker",
     [](TForm* F) {
       auto* E = PlaceKind<TRurImagePickerDropDown>(F);
       for (const char* C : {"One", "Two"})
         E->Items()->Add()->SetCaption(QString::fromLatin1(C));
       return E;
     }},
    {"multi-column",
     [](TForm* F) {
       auto* E = PlaceKind<TRurMultiColumnDropDown>(F);
       E->Columns()->Add()->SetHeader(QStringLiteral("Name"));
       for (const char* L : {"Alpha", "Beta"})
         E->Items()->Add()->Text()->Add(QString::fromLatin1(L));
       E->EndUpdate();
       return E;
     },
     false, true},
    {"control",
     [](TForm* F) {
       auto* E = PlaceKind<TRurControlDropDown>(F);
       auto* Panel = new TPanel(F);
       Panel->SetBounds(0, 0, 150, 80);
       E->SetControl(Panel);
       return E;
     }},
};

struct TKeyCase {
  const char* Key; // xdotool name
  bool FromOpen;   // pressed in the open window (opened by F4 first)
  bool OpenAfter;
  int CancelClicks; // the form's cancel button; its default button never
};

const TKeyCase KeyCases[] = {
    {"F4", false, true, 0},      {"alt+Down", false, true, 0}, {"Up", false, false, 0},     {"Down", false, false, 0},
    {"Prior", false, false, 0},  {"Next", false, false, 0},    {"Home", false, false, 0},   {"End", false, false, 0},
    {"Delete", false, false, 0}, {"ctrl+a", false, false, 0},  {"ctrl+c", false, false, 0}, {"ctrl+x", false, false, 0},
    {"ctrl+v", false, false, 0}, {"Return", false, false, 0},  {"Escape", false, false, 1}, {"Return", true, false, 0},
    {"Escape", true, false, 0},  {"F4", true, false, 0},       {"alt+Up", true, false, 0},  {"Up", true, true, 0},
    {"Down", true, true, 0},     {"Prior", true, true, 0},     {"Next", true, true, 0},     {"Home", true, true, 0},
    {"End", true, true, 0},      {"Tab", true, true, 0},
};

struct TKeysSeen {
  bool Open = false;
  int Ok = 0;
  int Cancel = 0;
};

} // namespace

TEST(DropDownKeysUnderX, EveryKindKeepsItsKeysFromTheFormsButtons)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  for (const TKeysKind& K : KeysKinds) {
    SCOPED_TRACE(K.Name);
    auto Form = std::make_unique<TForm>(nullptr);
    Form->SetCaption(QStringLiteral("Keys"));
    Form->SetBounds(300, 300, 420, 220);
    TRurCustomDropDown* Edit = K.Make(Form.get());
    auto* Ok = new TButton(Form.get());
    Ok->SetParent(Form.get());
    Ok->SetBounds(20, 150, 75, 25);
    Ok->SetDefault(true);
    auto* Cancel = new TButton(Form.get());
    Cancel->SetParent(Form.get());
    Cancel->SetBounds(110, 150, 75, 25);
    Cancel->SetCancel(true);
    int OkClicks = 0, CancelClicks = 0;
    Ok->OnClick = [&](TObject*) { ++OkClicks; };
    Cancel->OnClick = [&](TObject*) { ++CancelClicks; };
    Form->Show();
    const auto OpenAfterKey = [&K](const TKeyCase& C) {
      if (C.FromOpen && QByteArray(C.Key) == "Return" && K.ReturnStaysInTheWindow)
        return true;
      if (C.FromOpen && QByteArray(C.Key) == "Tab" && K.TabCloses)
        return false;
      return C.OpenAfter;
    };
    std::vector<TKeysSeen> Seen;
    RunUserSteps([&](TXUser& User) {
      if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
        return;
      for (const TKeyCase& C : KeyCases) {
        const bool OpenAfter = OpenAfterKey(C);
        User.OnMain([&] {
          if (Edit->DroppedDown())
            Edit->HideDropDown(true);
          Edit->SetFocus();
          OkClicks = CancelClicks = 0;
        });
        // The window system gives the keys back to the form only once the
        // closed window has gone: a key pressed before that goes nowhere.
        if (!User.WaitFor(
                [&] {
                  return Edit->Focused() && !Edit->DropDownForm()->Visible() &&
                         QGuiApplication::focusWindow() == Form->Handle()->window()->windowHandle() &&
                         XHasInputFocus(Form->WidgetOrNull());
                },
                "the edit focused"))
          return;
        if (C.FromOpen) {
          User.Key(QStringLiteral("F4"));
          if (!User.WaitFor([&] { return Edit->DropDownForm()->Visible(); }, "the window open"))
            return;
        }
        User.Key(QString::fromLatin1(C.Key));
        // A round trip through the server lets the key and what it posts
        // arrive.
        User.Move(User.OnMain([&] { return Form->Handle()->mapToGlobal(QPoint(400, 200)); }));
        User.Move(User.OnMain([&] { return Form->Handle()->mapToGlobal(QPoint(401, 201)); }));
        User.WaitFor([&] { return Edit->DropDownForm()->Visible() == OpenAfter; }, "the window as the key leaves it");
        Seen.push_back(User.OnMain([&] { return TKeysSeen{Edit->DropDownForm()->Visible(), OkClicks, CancelClicks}; }));
      }
      User.OnMain([&] {
        if (Edit->DroppedDown())
          Edit->HideDropDown(true);
      });
    });
    Ok->OnClick = nullptr;
    Cancel->OnClick = nullptr;
    ASSERT_EQ(Seen.size(), std::size(KeyCases));
    for (size_t I = 0; I < Seen.size(); ++I) {
      const TKeyCase& C = KeyCases[I];
      const std::string Where = std::string(C.Key) + (C.FromOpen ? " in the open window" : " in the closed edit");
      EXPECT_EQ(Seen[I].Open, OpenAfterKey(C)) << Where;
      EXPECT_EQ(Seen[I].Ok, 0) << Where;
      EXPECT_EQ(Seen[I].Cancel, C.CancelClicks) << Where;
    }
  }
}

// Ctrl+V pressed in the open window of a number edit pastes as it does in
// the closed edit: the window hands the character on with Ctrl held.
TEST(DropDownKeysUnderX, CtrlVInTheOpenWindowOfANumberEditPastes)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Keys"));
  Form->SetBounds(300, 300, 420, 220);
  auto* Edit = PlaceKind<TRurDropDown>(Form.get());
  Edit->SetEditType(etNumeric);
  Form->Show();
  std::vector<std::pair<String, bool>> Seen; // text and modified, closed then open
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    for (const bool Open : {false, true}) {
      User.OnMain([&] {
        Edit->SetFocus();
        Edit->SetText(QStringLiteral("12"));
        Edit->SetModified(false);
        Edit->SetSelStart(2);
        SetClipboardAsText(QStringLiteral("5"));
      });
      if (!User.WaitFor([&] { return Edit->Focused(); }, "the edit focused"))
        return;
      if (Open) {
        User.Key(QStringLiteral("F4"));
        if (!User.WaitFor([&] { return Edit->DropDownForm()->Visible(); }, "the window open"))
          return;
      }
      User.Key(QStringLiteral("ctrl+v"));
      User.Move(User.OnMain([&] { return Form->Handle()->mapToGlobal(QPoint(400, 200)); }));
      User.Move(User.OnMain([&] { return Form->Handle()->mapToGlobal(QPoint(401, 201)); }));
      User.WaitFor([&] { return Edit->GetText() == QStringLiteral("125"); }, "the paste");
      Seen.push_back(User.OnMain([&] { return std::make_pair(Edit->GetText(), Edit->GetModified()); }));
      User.OnMain([&] {
        if (Edit->DroppedDown())
          Edit->HideDropDown(false);
      });
    }
  });
  ASSERT_EQ(Seen.size(), 2u);
  for (const auto& [Text, Modified] : Seen) {
    EXPECT_EQ(Text, QStringLiteral("125"));
    EXPECT_TRUE(Modified);
  }
}

// The arrows pressed in the open track bar window move its position once
// per key: Down and Up by the frequency, Right and Left by the track bar's
// line; the window stays open.
TEST(DropDownKeysUnderX, TrackBarArrowsInTheOpenWindowMoveOncePerKey)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Keys"));
  Form->SetBounds(300, 300, 420, 220);
  auto* Edit = PlaceKind<TRurTrackBarDropDown>(Form.get());
  Edit->SetPosition(5);
  Edit->SetFrequency(2);
  Form->Show();
  const struct {
    const char* Key;
    int32_t Position;
  } Steps[] = {{"Down", 7}, {"Down", 9}, {"Right", 10}, {"Up", 8}, {"Left", 7}};
  std::vector<std::pair<int32_t, bool>> Seen;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    User.OnMain([&] { Edit->SetFocus(); });
    if (!User.WaitFor([&] { return Edit->Focused(); }, "the edit focused"))
      return;
    User.Key(QStringLiteral("F4"));
    if (!User.WaitFor([&] { return Edit->DropDownForm()->Visible(); }, "the window open"))
      return;
    for (const auto& S : Steps) {
      User.Key(QString::fromLatin1(S.Key));
      User.Move(User.OnMain([&] { return Form->Handle()->mapToGlobal(QPoint(400, 200)); }));
      User.Move(User.OnMain([&] { return Form->Handle()->mapToGlobal(QPoint(401, 201)); }));
      Seen.push_back(User.OnMain([&] { return std::make_pair(Edit->Position(), Edit->DropDownForm()->Visible()); }));
    }
    User.OnMain([&] {
      if (Edit->DroppedDown())
        Edit->HideDropDown(true);
    });
  });
  ASSERT_EQ(Seen.size(), std::size(Steps));
  for (size_t I = 0; I < Seen.size(); ++I) {
    SCOPED_TRACE(testing::Message() << "key " << I + 1 << ": " << Steps[I].Key);
    EXPECT_EQ(Seen[I].first, Steps[I].Position);
    EXPECT_TRUE(Seen[I].second);
  }
}
