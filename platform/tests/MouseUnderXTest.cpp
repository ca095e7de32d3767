// What the mouse does to the controls, with real clicks on a real X display
// under a window manager (XSession.h): the rows of a list box, a button and
// a check box on a form shown centred, a right-click menu on a control that keeps the
// mouse while its button is held, and a control that keeps the mouse when
// a modal window, a menu or the hiding of its window comes in between; keys
// typed into an editable combo box, Alt chords that type nothing, and the
// tool tip of a button that follows an action.
#include "platform/ActnList.h"
#include "platform/Controls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/ListBox.h"
#include "platform/Menus.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/TreeView.h"
#include "rtl/StringList.h"

#include "QtTestApp.h"
#include "XSession.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QThread>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>

namespace {

// A control that keeps the mouse from a press of the button it watches to
// the release, as a chart does while it pans, and logs both.
class TKeeper : public TCustomControl {
public:
  TKeeper(TComponent* AOwner, TMouseButton Watched, QStringList& Log)
      : TCustomControl(AOwner), FWatched(Watched), FLog(Log)
  {
  }
  std::function<void()> OnPressed; // after the mouse is kept

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override
  {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != FWatched)
      return;
    SetMouseCapture(true);
    FLog.append(Name() + QStringLiteral(" down"));
    if (OnPressed)
      OnPressed();
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override
  {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button != FWatched)
      return;
    FLog.append(Name() + QStringLiteral(" up"));
    SetMouseCapture(false);
  }

private:
  TMouseButton FWatched;
  QStringList& FLog;
};

template <class T>
T* Place(TWinControl* Parent, int32_t Left, int32_t Top, int32_t Width, int32_t Height)
{
  auto* C = new T(Parent);
  C->SetParent(Parent);
  C->SetBounds(Left, Top, Width, Height);
  return C;
}

TKeeper* AddKeeper(TForm* Form, const char* Name, TMouseButton Watched, QStringList& Log, int32_t Height)
{
  auto* K = new TKeeper(Form, Watched, Log);
  K->SetName(QString::fromLatin1(Name));
  K->SetParent(Form);
  K->SetBounds(10, 10, 200, Height);
  return K;
}

std::unique_ptr<TForm> MakeForm(const char* Caption, int32_t Left, int32_t Top)
{
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QString::fromLatin1(Caption));
  Form->SetBounds(Left, Top, 300, 220);
  return Form;
}

// A form of 320 x 200 client pixels in the middle of the screen.
void Centre(TForm& Form, const char* Caption)
{
  Form.SetCaption(QString::fromLatin1(Caption));
  Form.SetPosition(poScreenCenter);
  Form.SetClientWidth(320);
  Form.SetClientHeight(200);
}

// The screen point at the middle of a control's client area.
QPoint Middle(const TControl* C)
{
  const TPoint P = C->ClientToScreen(TPoint{C->ClientWidth() / 2, C->ClientHeight() / 2});
  return ToQPoint(P);
}

// The screen point at the middle of the menu's item Index.
QPoint ItemPoint(const TPopupMenu* Menu, int Index)
{
  QMenu* M = Menu->Handle();
  if (!M || Index >= M->actions().size())
    return QPoint();
  return M->mapToGlobal(M->actionGeometry(M->actions().at(Index)).center());
}

std::string Joined(const QStringList& Log) { return Log.join(QStringLiteral(", ")).toStdString(); }

bool OnScreen(TCustomForm& Form)
{
  QWidget* W = Form.WidgetOrNull();
  return W && W->isVisible() && W->windowHandle() && W->windowHandle()->isExposed();
}

TMenuItem* AddItem(TPopupMenu* Menu, const char* Caption, std::function<void()> OnClick)
{
  auto* I = new TMenuItem(Menu);
  I->SetCaption(QString::fromLatin1(Caption));
  I->OnClick = [OnClick](TObject*) { OnClick(); };
  Menu->Items()->Add(I);
  return I;
}

class MouseUnderX : public ::testing::Test {
protected:
  void SetUp() override { EnsureQtApplication(); }
};

} // namespace

TEST_F(MouseUnderX, AFormsControlsTakeClicksWhereTheyAreDrawnFromItsFirstShow)
{
  FATHOMIX_UNDER_X();
  // As a dialog's page: controls laid out on a panel before the form is
  // shown, centred, for the first time.
  TForm Form(nullptr);
  Form.SetCaption(QStringLiteral("Centred"));
  Form.SetBorderStyle(bsDialog);
  Form.SetPosition(poScreenCenter);
  Form.SetClientWidth(320);
  Form.SetClientHeight(200);
  auto* Page = Place<TPanel>(&Form, 0, 0, 320, 200);
  Page->SetAlign(alClient);
  auto* List = Place<TListBox>(Page, 10, 10, 150, 150);
  for (const char* Row : {"One", "Two", "Three", "Four"})
    List->Items()->Add(QString::fromLatin1(Row));
  int ListClicks = 0;
  List->OnClick = [&](TObject*) { ++ListClicks; };
  auto* Button = Place<TButton>(Page, 200, 10, 90, 25);
  Button->SetCaption(QStringLiteral("Change..."));
  int Pressed = 0;
  Button->OnClick = [&](TObject*) { ++Pressed; };
  auto* Check = Place<TCheckBox>(Page, 170, 60, 140, 19);
  Check->SetCaption(QStringLiteral("Visible"));
  Form.Show();

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return OnScreen(Form); }, "the form on the screen"))
      return;
    // The first click of all goes to the third row, the second to the
    // button.
    const QPoint Third = User.OnMain([&] {
      const TRect R = List->ItemRect(2);
      return ToQPoint(List->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    });
    User.Click(Third);
    User.WaitFor([&] { return List->ItemIndex() == 2; }, "the third row selected by the click");
    EXPECT_EQ(User.OnMain([&] { return ListClicks; }), 1);
    User.Click(User.OnMain([&] { return Middle(Button); }));
    User.WaitFor([&] { return Pressed == 1; }, "the button clicked");
    // A check box takes a click anywhere on its bounds, beyond its text too.
    User.Click(User.OnMain([&] { return ToQPoint(Check->ClientToScreen(TPoint{Check->Width() - 10, 9})); }));
    User.WaitFor([&] { return Check->Checked(); }, "the check box checked by a click right of its text");
    // The rows scroll with the wheel, as the platform's list does.
    User.OnMain([&] {
      for (int I = 0; I < 40; ++I)
        List->Items()->Add(QStringLiteral("More %1").arg(I));
    });
    User.Move(User.OnMain([&] { return Middle(List); }));
    User.Click(User.OnMain([&] { return Middle(List); }), 5);
    User.WaitFor([&] { return List->TopIndex() > 0; }, "the list scrolled by the wheel");
  });
}

// A click on the box of a row that is not the selected one selects that
// row before the toggle is reported: the toggle's handler finds the row the
// user toggled as the list's item.
TEST_F(MouseUnderX, AClickOnARowsBoxSelectsTheRowBeforeTheToggle)
{
  FATHOMIX_UNDER_X();
  {
    TForm Form(nullptr);
    Form.SetCaption(QStringLiteral("Boxes"));
    Form.SetBounds(120, 120, 260, 200);
    auto* List = Place<TCheckListBox>(&Form, 10, 10, 200, 150);
    for (const char* Row : {"One", "Two", "Three"})
      List->Items()->Add(QString::fromLatin1(Row));
    List->SetItemIndex(0);
    QStringList Log;
    List->OnClick = [&](TObject*) { Log.append(QStringLiteral("click %1").arg(List->ItemIndex())); };
    List->OnClickCheck = [&](TObject*) {
      Log.append(QStringLiteral("toggle %1 %2").arg(List->ItemIndex()).arg(List->Checked(List->ItemIndex())));
    };
    Form.Show();
    RunUserSteps([&](TXUser& User) {
      if (!User.WaitFor([&] { return OnScreen(Form); }, "the form on the screen"))
        return;
      // The box stands at the row's left, before its text.
      const QPoint Box = User.OnMain([&] {
        const TRect R = List->ItemRect(2);
        return ToQPoint(List->ClientToScreen(TPoint{R.Left + 8, (R.Top + R.Bottom) / 2}));
      });
      User.Click(Box);
      User.WaitFor([&] { return List->Checked(2); }, "the third row's box ticked");
    });
    EXPECT_EQ(List->ItemIndex(), 2);
    EXPECT_TRUE(List->Selected(2));
    EXPECT_FALSE(List->Selected(0));
    EXPECT_EQ(Log.join(QStringLiteral(", ")).toStdString(), "click 2, toggle 2 1");
  }
}

// A list of one selection keeps its row through the user's clicks: Ctrl on
// the selected row is a click on it, a click past the rows is nothing at
// all. Only code clears the selection.
TEST_F(MouseUnderX, ASingleSelectionListKeepsItsRowThroughTheUsersClicks)
{
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Centre(Form, "One selection");
  auto* List = Place<TListBox>(&Form, 10, 10, 150, 180);
  for (const char* Row : {"Depth", "Heading", "Speed"})
    List->Items()->Add(QString::fromLatin1(Row));
  int Clicks = 0;
  List->OnClick = [&](TObject*) { ++Clicks; };
  int Releases = 0;
  List->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++Releases; };
  Form.Show();
  const auto Shown = [&](int32_t Row) {
    auto* W = qobject_cast<QListWidget*>(List->Handle());
    return W && W->item(Row)->isSelected();
  };

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return OnScreen(Form); }, "the form on the screen"))
      return;
    const struct {
      const char* What;
      QPoint At;
      const char* Holding;
      int Clicks;
    } Cases[] = {
        {"Ctrl+click on the selected row", User.OnMain([&] {
           const TRect R = List->ItemRect(1);
           return ToQPoint(List->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
         }),
         "ctrl", 1},
        {"click below the rows", User.OnMain([&] {
           return ToQPoint(List->ClientToScreen(TPoint{40, List->ClientHeight() - 10}));
         }),
         nullptr, 0},
    };
    for (const auto& C : Cases) {
      SCOPED_TRACE(C.What);
      User.OnMain([&] {
        List->SetItemIndex(1);
        Clicks = 0;
        Releases = 0;
      });
      if (C.Holding)
        User.ClickHolding(C.At, QString::fromLatin1(C.Holding));
      else
        User.Click(C.At);
      if (!User.WaitFor([&] { return Releases == 1; }, "the list had the release"))
        return;
      QThread::msleep(300);
      User.OnMain([&] {
        EXPECT_EQ(List->ItemIndex(), 1);
        EXPECT_TRUE(List->Selected(1));
        EXPECT_TRUE(Shown(1));
        EXPECT_EQ(List->SelCount(), 1);
        EXPECT_EQ(Clicks, C.Clicks);
      });
      // Apart from the next case's click by more than a double click.
      QThread::msleep(700);
    }
    User.OnMain([&] {
      List->SetItemIndex(-1);
      EXPECT_EQ(List->SelCount(), 0);
      EXPECT_FALSE(Shown(1));
    });
  });
}

TEST_F(MouseUnderX, ARightClickMenuOpensOnTheReleaseAndTheNextRightClickActsUnderThePointer)
{
  FATHOMIX_UNDER_X();
  QStringList Log;
  std::unique_ptr<TForm> FormA = MakeForm("Form A", 40, 60);
  TKeeper* KeeperA = AddKeeper(FormA.get(), "A", mbRight, Log, 150);
  auto* MenuA = new TPopupMenu(FormA.get());
  MenuA->OnPopup = [&](TObject*) { Log.append(QStringLiteral("A menu")); };
  AddItem(MenuA, "Pressure", [&] { Log.append(QStringLiteral("A Pressure")); });
  KeeperA->SetPopupMenu(MenuA);

  std::unique_ptr<TForm> FormB = MakeForm("Form B", 500, 60);
  TKeeper* KeeperB = AddKeeper(FormB.get(), "B", mbRight, Log, 120);
  auto* MenuB = new TPopupMenu(FormB.get());
  MenuB->OnPopup = [&](TObject*) { Log.append(QStringLiteral("B menu")); };
  AddItem(MenuB, "Edit...", [] {});
  KeeperB->SetPopupMenu(MenuB);
  auto* ButtonB = Place<TButton>(FormB.get(), 10, 150, 90, 25);
  ButtonB->OnClick = [&](TObject*) { Log.append(QStringLiteral("B button")); };
  FormA->Show();
  FormB->Show();

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return OnScreen(*FormA) && OnScreen(*FormB); }, "both forms on the screen"))
      return;
    User.Click(User.OnMain([&] { return Middle(KeeperA); }), 3);
    if (!User.WaitFor([&] { return MenuA->Handle() != nullptr; }, "A's menu open"))
      return;
    // The control had its release, and gave the mouse back, before the
    // menu came.
    EXPECT_EQ(User.OnMain([&] { return Joined(Log); }), "A down, A up, A menu");
    User.Click(User.OnMain([&] { return ItemPoint(MenuA, 0); }));
    User.WaitFor([&] { return Log.contains(QStringLiteral("A Pressure")) && !MenuA->Handle(); },
                 "A's item chosen and its menu shut");

    User.OnMain([&] { Log.clear(); });
    User.Click(User.OnMain([&] { return Middle(KeeperB); }), 3);
    if (!User.WaitFor([&] { return MenuB->Handle() != nullptr; }, "B's menu open for the right-click on B"))
      return;
    EXPECT_EQ(User.OnMain([&] { return Joined(Log); }), "B down, B up, B menu");
    EXPECT_EQ(User.OnMain([&] { return MenuB->PopupComponent(); }), KeeperB);
    User.Key(QStringLiteral("Escape"));
    User.WaitFor([&] { return !MenuB->Handle(); }, "B's menu shut by Escape");
    User.Click(User.OnMain([&] { return Middle(ButtonB); }));
    User.WaitFor([&] { return Log.contains(QStringLiteral("B button")); }, "B's button clicked");
  });
}

// The items' area of a list box and of a tree view is the control's own:
// a right click on an item reaches the control's mouse handler and opens
// its popup menu, whose item then does its work.
TEST_F(MouseUnderX, ARightClickOnTheItemsOfAListOrATreeOpensItsMenu)
{
  FATHOMIX_UNDER_X();
  std::unique_ptr<TForm> Form = MakeForm("Items", 60, 60);
  auto* List = Place<TListBox>(Form.get(), 10, 10, 120, 150);
  List->Items()->Add(QStringLiteral("row"));
  auto* Tree = Place<TTreeView>(Form.get(), 150, 10, 120, 150);
  Tree->AddChild(nullptr, QStringLiteral("node"));
  QStringList Log;
  for (const auto& [Name, Control] :
       {std::pair{"list", static_cast<TControl*>(List)}, std::pair{"tree", static_cast<TControl*>(Tree)}}) {
    const QString Own = QString::fromLatin1(Name);
    auto* Menu = new TPopupMenu(Form.get());
    Menu->OnPopup = [&Log, Own](TObject*) { Log.append(Own + QStringLiteral(" menu")); };
    AddItem(Menu, "Act", [&Log, Own] { Log.append(Own + QStringLiteral(" act")); });
    Control->SetPopupMenu(Menu);
    Control->OnMouseDown = [&Log, Own](TObject*, TMouseButton Button, TShiftState, int32_t, int32_t) {
      if (Button == mbRight)
        Log.append(Own + QStringLiteral(" down"));
    };
  }
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return OnScreen(*Form); }, "the form on the screen"))
      return;
    for (const auto& [Name, Control] :
         {std::pair{"list", static_cast<TControl*>(List)}, std::pair{"tree", static_cast<TControl*>(Tree)}}) {
      SCOPED_TRACE(Name);
      const QString Own = QString::fromLatin1(Name);
      User.OnMain([&] { Log.clear(); });
      // The first item lies at the top of the items' area.
      User.Click(User.OnMain([&] { return ToQPoint(Control->ClientToScreen(TPoint{30, 8})); }), 3);
      TPopupMenu* Menu = User.OnMain([&] { return Control->PopupMenu(); });
      if (!User.WaitFor([&] { return Menu->Handle() && Menu->Handle()->isVisible(); }, "the menu open"))
        continue;
      User.Click(User.OnMain([&] { return ItemPoint(Menu, 0); }));
      User.WaitFor([&] { return Log.contains(Own + QStringLiteral(" act")); }, "the menu's item done");
      EXPECT_EQ(User.OnMain([&] { return Joined(Log); }),
                (Own + QStringLiteral(" down, ") + Own + QStringLiteral(" menu, ") + Own + QStringLiteral(" act"))
                    .toStdString());
    }
  });
}

// A control keeps the mouse from a left press (SetMouseCapture) and, while
// it does, its press brings up something that takes the mouse: the user's
// next clicks reach what is on the screen.
TEST_F(MouseUnderX, AWindowOrMenuThatComesWhileAControlKeepsTheMouseTakesTheClicks)
{
  FATHOMIX_UNDER_X();
  enum TComes { ModalWindow, MenuOpened, OwnWindowHidden };
  const struct {
    const char* What;
    TComes Comes;
  } Cases[] = {
      {"a modal window", ModalWindow},
      {"a menu opened by the press", MenuOpened},
      {"the hiding of the control's window", OwnWindowHidden},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.What);
    QStringList Log;
    std::unique_ptr<TForm> FormA = MakeForm("Form A", 40, 60);
    TKeeper* Keeper = AddKeeper(FormA.get(), "A", mbLeft, Log, 150);
    auto* Menu = new TPopupMenu(FormA.get());
    AddItem(Menu, "Pressure", [&] { Log.append(QStringLiteral("menu item")); });
    std::unique_ptr<TForm> FormB = MakeForm("Form B", 500, 60);
    auto* ButtonB = Place<TButton>(FormB.get(), 10, 150, 90, 25);
    ButtonB->OnClick = [&](TObject*) { Log.append(QStringLiteral("B button")); };
    TForm Dialog(nullptr);
    Dialog.SetCaption(QStringLiteral("Dialog"));
    Dialog.SetBorderStyle(bsDialog);
    Dialog.SetBounds(300, 400, 240, 120);
    auto* Ok = Place<TButton>(&Dialog, 70, 40, 90, 25);
    Ok->SetModalResult(mrOk);
    Keeper->OnPressed = [&, Comes = Case.Comes] {
      if (Comes == ModalWindow) {
        Log.append(Dialog.ShowModal() == mrOk ? QStringLiteral("dialog ok") : QStringLiteral("dialog cancelled"));
      } else if (Comes == MenuOpened) {
        const TPoint At = Keeper->ClientToScreen(TPoint{20, 20});
        Menu->Popup(At.X, At.Y);
      } else {
        FormA->Hide();
      }
    };
    FormA->Show();
    FormB->Show();

    RunUserSteps([&](TXUser& User) {
      if (!User.WaitFor([&] { return OnScreen(*FormA) && OnScreen(*FormB); }, "both forms on the screen"))
        return;
      User.Click(User.OnMain([&] { return Middle(Keeper); }));
      if (Case.Comes == ModalWindow) {
        if (!User.WaitFor([&] { return OnScreen(Dialog); }, "the dialog on the screen"))
          return;
        User.Click(User.OnMain([&] { return Middle(Ok); }));
        User.WaitFor([&] { return Log.contains(QStringLiteral("dialog ok")); }, "the dialog's button clicked");
      } else if (Case.Comes == MenuOpened) {
        if (!User.WaitFor([&] { return Menu->Handle() != nullptr; }, "the menu open"))
          return;
        User.Click(User.OnMain([&] { return ItemPoint(Menu, 0); }));
        User.WaitFor([&] { return Log.contains(QStringLiteral("menu item")); }, "the menu's item chosen");
      } else {
        User.WaitFor([&] { return !FormA->WidgetOrNull()->isVisible(); }, "the control's window hidden");
      }
      User.Click(User.OnMain([&] { return Middle(ButtonB); }));
      User.WaitFor([&] { return Log.contains(QStringLiteral("B button")); }, "the other window's button clicked");
    });
  }
}

// Keys typed into an editable combo box reach the control's own key events
// and the platform combo's handling alike: typing edits its text, the arrow
// keys step through the items and Alt+Down drops the list down.
TEST_F(MouseUnderX, KeysTypedIntoAnEditableComboReachItsEventsAndStepItsItems)
{
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Centre(Form, "Combo");
  auto* Combo = Place<TComboBox>(&Form, 10, 10, 150, 21);
  for (const char* Row : {"One", "Two", "Three", "Four"})
    Combo->Items()->Add(QString::fromLatin1(Row));
  Combo->SetItemIndex(0);
  QStringList Log;
  Combo->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState) { Log << QStringLiteral("down %1").arg(Key); };
  Combo->OnKeyPress = [&](TObject*, char16_t& Key) { Log << QStringLiteral("press ") + QChar(Key); };
  Combo->OnChange = [&](TObject*) { Log << QStringLiteral("change ") + Combo->Text(); };
  Form.Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return OnScreen(Form); }, "the form on the screen"))
      return;
    User.Click(User.OnMain([&] { return Middle(Combo) - QPoint(30, 0); }));
    User.Key(QStringLiteral("End"));
    User.Type(QStringLiteral("x"));
    User.WaitFor([&] { return Combo->Text() == QStringLiteral("Onex"); }, "the typed letter in the text");
    User.Key(QStringLiteral("Down"));
    User.WaitFor([&] { return Combo->ItemIndex() == 1 && Combo->Text() == QStringLiteral("Two"); },
                 "Down steps to the second item");
    // VK_END 35, 'X' 88, VK_DOWN 40.
    EXPECT_EQ(Joined(User.OnMain([&] { return Log; })), "down 35, down 88, press x, change Onex, down 40, change Two");
    User.Key(QStringLiteral("alt+Down"));
    User.WaitFor([&] { return Combo->DroppedDown(); }, "Alt+Down drops the list down");
  });
}

// Alt with a letter is a system key: it types nothing, neither into an edit
// nor into a combo's edit field, though the control's key-down sees it.
TEST_F(MouseUnderX, AnAltChordTypesNothingIntoAnEdit)
{
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Centre(Form, "Alt");
  auto* Edit = Place<TEdit>(&Form, 10, 10, 150, 21);
  auto* Combo = Place<TComboBox>(&Form, 10, 50, 150, 21);
  QStringList Log;
  for (TWinControl* C : std::initializer_list<TWinControl*>{Edit, Combo})
    C->OnKeyPress = [&Log](TObject*, char16_t& Key) { Log << QStringLiteral("press ") + QChar(Key); };
  Edit->OnKeyDown = [&Log](TObject*, uint16_t& Key, TShiftState Shift) {
    if ((Shift & ssAlt) && Key >= 'A' && Key <= 'Z')
      Log << QStringLiteral("alt down %1").arg(Key);
  };
  Form.Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return OnScreen(Form); }, "the form on the screen"))
      return;
    for (TControl* C : std::initializer_list<TControl*>{Edit, Combo}) {
      User.Click(User.OnMain([&] { return Middle(C); }));
      User.Type(QStringLiteral("a"));
      User.Key(QStringLiteral("alt+f"));
      User.Key(QStringLiteral("alt+shift+x"));
      User.Type(QStringLiteral("b"));
    }
    User.WaitFor([&] { return Edit->Text() == QStringLiteral("ab") && Combo->Text() == QStringLiteral("ab"); },
                 "the typed letters, and only those, in both");
  });
  EXPECT_EQ(Edit->Text().toStdString(), "ab");
  EXPECT_EQ(Combo->Text().toStdString(), "ab");
  // 'F' 70, 'X' 88.
  EXPECT_EQ(Joined(Log), "press a, alt down 70, alt down 88, press b, press a, press b");
}

// A combo's edit field takes no more characters than MaxLength allows, also
// the edit field a list-only combo gets back when it becomes editable again.
TEST_F(MouseUnderX, AnEditableComboTakesAtMostItsMaxLengthOfTypedCharacters)
{
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Centre(Form, "Combo");
  auto* Combo = Place<TComboBox>(&Form, 10, 10, 150, 21);
  Combo->SetMaxLength(4);
  Form.Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return OnScreen(Form); }, "the form on the screen"))
      return;
    for (const char* Round : {"as made", "after a list-only spell"}) {
      SCOPED_TRACE(Round);
      User.Click(User.OnMain([&] { return Middle(Combo) - QPoint(30, 0); }));
      User.Key(QStringLiteral("ctrl+a"));
      User.Type(QStringLiteral("abcdefgh"));
      // A round trip through the server lets every typed letter arrive.
      User.Move(User.OnMain([&] { return Form.Handle()->mapToGlobal(QPoint(5, 5)); }));
      EXPECT_EQ(User.OnMain([&] { return Combo->Text().toStdString(); }), "abcd");
      User.OnMain([&] {
        Combo->SetStyle(csDropDownList);
        Combo->SetStyle(csDropDown);
        Combo->SetText(String());
      });
    }
  });
}

// A press on a list-only combo opens its list; the list stays open when the
// button comes up over the combo, however long the press was held, and a
// release over a row chooses that row.
TEST_F(MouseUnderX, AComboListStaysOpenAfterAHeldPressAndAReleaseOverTheCombo)
{
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Centre(Form, "Combo");
  auto* Combo = Place<TComboBox>(&Form, 10, 10, 150, 21);
  Combo->SetStyle(csDropDownList);
  for (const char* Row : {"COM1", "COM2", "COM3"})
    Combo->Items()->Add(QString::fromLatin1(Row));
  Combo->SetItemIndex(0);
  Form.Show();
  const int Held = QApplication::doubleClickInterval() * 2;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return OnScreen(Form); }, "the form on the screen"))
      return;
    for (const int HoldMs : {0, Held}) {
      SCOPED_TRACE(HoldMs);
      const QPoint On = User.OnMain([&] { return Middle(Combo); });
      User.Press(On);
      User.WaitFor([&] { return Combo->DroppedDown(); }, "the list open");
      std::this_thread::sleep_for(std::chrono::milliseconds(HoldMs));
      User.Release();
      User.WaitFor([] { return QApplication::mouseButtons() == Qt::NoButton; }, "the button released");
      // A round trip through the server delivers whatever the release did.
      User.Move(On + QPoint(1, 0));
      EXPECT_TRUE(User.OnMain([&] { return Combo->DroppedDown(); })) << "the list closed on the release";
      User.Key(QStringLiteral("Escape"));
      User.WaitFor([&] { return !Combo->DroppedDown(); }, "the list closed");
    }
    // The open list still takes the next click on a row as the choice.
    const QPoint On = User.OnMain([&] { return Middle(Combo); });
    User.Press(On);
    User.WaitFor([&] { return Combo->DroppedDown(); }, "the list open");
    std::this_thread::sleep_for(std::chrono::milliseconds(Held));
    User.Release();
    const QPoint Third = User.OnMain([&] {
      auto* Box = qobject_cast<QComboBox*>(Combo->Handle());
      QAbstractItemView* View = Box ? Box->view() : nullptr;
      return View ? View->viewport()->mapToGlobal(View->visualRect(Box->model()->index(2, 0)).center()) : QPoint();
    });
    ASSERT_FALSE(Third.isNull());
    User.Click(Third);
    User.WaitFor([&] { return !Combo->DroppedDown(); }, "the list closed by the choice");
  });
  EXPECT_EQ(Combo->ItemIndex(), 2);
}

TEST_F(MouseUnderX, AControlDraggedOnceTheMouseMovesFarEnoughEndsOnTheControlThatTookTheDrop)
{
  FATHOMIX_UNDER_X();
  auto Form = MakeForm("Drag", 120, 120);
  QStringList Log;
  // A control that starts a drag from its left press, one that waits for
  // the mouse to move.
  auto* Source = Place<TPanel>(Form.get(), 10, 10, 120, 150);
  Source->OnMouseDown = [&](TObject*, TMouseButton Button, TShiftState, int32_t, int32_t) {
    if (Button == mbLeft)
      Source->BeginDrag(false);
  };
  Source->OnStartDrag = [&](TObject*, TObject*&) { Log << QStringLiteral("start"); };
  Source->OnEndDrag = [&](TObject*, TObject* Target, int32_t, int32_t) {
    Log << (Target ? QStringLiteral("end on a control") : QStringLiteral("end on none"));
  };
  Source->OnClick = [&](TObject*) { Log << QStringLiteral("click"); };
  Form->Show();

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return OnScreen(*Form); }, "the form on the screen"))
      return;
    const QPoint From = User.OnMain([&] { return Middle(Source); });
    // Released where it was pressed: a click, no drag.
    User.Click(From);
    User.WaitFor([&] { return !Log.isEmpty(); }, "the click");
    EXPECT_EQ(User.OnMain([&] { return Log; }), QStringList{QStringLiteral("click")});
    EXPECT_FALSE(User.OnMain([&] { return Source->Dragging(); }));
    User.OnMain([&] { Log.clear(); });
    // Moved with the button held and released on the form, which takes no
    // drop.
    const QPoint To = From + QPoint(140, 0);
    User.Drag(From, {From + QPoint(2, 0), From + QPoint(30, 0), To - QPoint(10, 0)}, To);
    User.WaitFor([&] { return Log.size() >= 2; }, "the drag over");
    EXPECT_EQ(User.OnMain([&] { return Log; }), (QStringList{QStringLiteral("start"), QStringLiteral("end on none")}));
    EXPECT_FALSE(User.OnMain([&] { return Source->Dragging(); }));
  });
}

// The pointer resting on a button that follows an action brings up the
// tool tip the action's OnHint makes of the button's hint.
TEST_F(MouseUnderX, RestingOnAnActionsButtonShowsTheHintItsOnHintGives)
{
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Form.SetCaption(QStringLiteral("Hints"));
  Form.SetBounds(200, 200, 240, 120);
  auto* Save = new TAction(&Form);
  Save->SetCaption(QStringLiteral("Save"));
  Save->SetHint(QStringLiteral("Save Chart|Saves the chart"));
  String Asked;
  Save->OnHint = [&Asked](String& HintStr, bool&) {
    Asked = HintStr;
    HintStr = QStringLiteral("Save Chart (Ctrl+S)");
  };
  auto* Button = Place<TButton>(&Form, 20, 20, 100, 25);
  Button->SetShowHint(true);
  Button->SetAction(Save);
  Form.Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return OnScreen(Form); }, "the form on the screen"))
      return;
    User.Move(User.OnMain([&] { return Middle(Button); }));
    User.WaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == QStringLiteral("Save Chart (Ctrl+S)"); },
                 "the tool tip OnHint gave");
  });
  EXPECT_EQ(Asked, QStringLiteral("Save Chart")) << "OnHint gets the short hint";
}
