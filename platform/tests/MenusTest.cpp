// Menus and actions: the item tree, clicks, radio and auto-check items,
// items and controls following their actions (their pictures and tool
// tips too), pop-up menus and shortcuts.
#include "platform/ActnList.h"
#include "platform/Controls.h"
#include "platform/Bitmap.h"
#include "platform/Colors.h"
#include "platform/Forms.h"
#include "platform/ImgList.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "rtl/Exceptions.h"

#include "QtTestApp.h"

#include <QAction>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

class Menus : public ::testing::Test {
protected:
  void SetUp() override { EnsureQtApplication(); }

  TMenuItem* Item(TComponent* Owner, TMenuItem* Parent, const char* Caption)
  {
    auto* I = new TMenuItem(Owner);
    I->SetCaption(QString::fromLatin1(Caption));
    if (Parent)
      Parent->Add(I);
    return I;
  }
};

// Two 8 x 8 pictures: a blue and a red 4 x 4 square in the middle of a
// magenta ground, which is drawn transparent.
std::unique_ptr<TImageList> BlueAndRedSquares()
{
  auto Images = std::make_unique<TImageList>(nullptr);
  Images->SetSize(8, 8);
  for (const QColor Ink : {QColor(Qt::blue), QColor(Qt::red)}) {
    TBitmap B;
    QImage I(8, 8, QImage::Format_RGB32);
    I.fill(QColor(0xFF, 0x00, 0xFF));
    for (int Y = 2; Y < 6; ++Y)
      for (int X = 2; X < 6; ++X)
        I.setPixel(X, Y, Ink.rgb());
    B.SetImage(I);
    Images->AddMasked(&B, clFuchsia);
  }
  return Images;
}

} // namespace

TEST_F(Menus, TheItemTree)
{
  TPopupMenu Menu(nullptr);
  TMenuItem* Root = Menu.Items();
  TMenuItem* A = Item(&Menu, Root, "&Alpha");
  TMenuItem* C = Item(&Menu, Root, "Gamma");
  TMenuItem* B = Item(&Menu, nullptr, "Beta");
  Root->Insert(1, B);
  ASSERT_EQ(Root->Count(), 3);
  EXPECT_EQ(Root->Items(1), B);
  EXPECT_EQ(C->MenuIndex(), 2);
  EXPECT_EQ(Root->Find(QStringLiteral("alpha")), A);
  EXPECT_EQ(Root->Find(QStringLiteral("Delta")), nullptr);
  EXPECT_THROW(Root->Items(3), EListError);
  EXPECT_THROW(Root->Insert(5, Item(&Menu, nullptr, "x")), EListError);
  EXPECT_THROW(A->Add(Root), EInvalidOperation);
  // Moving an item takes it off its old parent.
  A->Add(C);
  EXPECT_EQ(Root->Count(), 2);
  EXPECT_EQ(C->Parent(), A);
  // An item freed takes its sub-items with it and leaves its parent.
  const int32_t Before = Menu.ComponentCount();
  delete A;
  EXPECT_EQ(Root->Count(), 1);
  EXPECT_EQ(Menu.ComponentCount(), Before - 2);
}

TEST_F(Menus, ClicksCheckAndRadioItems)
{
  TPopupMenu Menu(nullptr);
  TMenuItem* Auto = Item(&Menu, Menu.Items(), "Auto");
  Auto->SetAutoCheck(true);
  TMenuItem* R1 = Item(&Menu, Menu.Items(), "One");
  TMenuItem* R2 = Item(&Menu, Menu.Items(), "Two");
  TMenuItem* Other = Item(&Menu, Menu.Items(), "Other group");
  for (TMenuItem* R : {R1, R2, Other}) {
    R->SetRadioItem(true);
    R->SetGroupIndex(R == Other ? 2 : 1);
  }
  TLog Log;
  Auto->OnClick = [&](TObject*) { Log.push_back(Auto->Checked() ? "auto on" : "auto off"); };
  // The user choosing the item: through its Qt action.
  Auto->Handle()->trigger();
  Auto->Handle()->trigger();
  EXPECT_EQ(Log, (TLog{"auto on", "auto off"}));
  EXPECT_FALSE(Auto->Handle()->isChecked());

  Other->SetChecked(true);
  R1->SetChecked(true);
  R2->SetChecked(true);
  EXPECT_FALSE(R1->Checked());
  EXPECT_TRUE(R2->Checked());
  EXPECT_TRUE(Other->Checked());
  EXPECT_TRUE(R2->Handle()->isChecked());
  EXPECT_FALSE(R1->Handle()->isChecked());

  Auto->SetEnabled(false);
  Auto->Click();
  EXPECT_EQ(Log.size(), 2u);
  EXPECT_FALSE(Auto->Handle()->isEnabled());
  TMenuItem* Line = Item(&Menu, Menu.Items(), "-");
  EXPECT_TRUE(Line->IsLine());
  EXPECT_TRUE(Line->Handle()->isSeparator());
}

TEST_F(Menus, ItemsAndControlsFollowTheirAction)
{
  TForm Form(nullptr);
  auto* List = new TActionList(&Form);
  auto* Save = new TAction(&Form);
  Save->SetActionList(List);
  Save->SetCaption(QStringLiteral("Save"));
  Save->SetShortCut(ShortCut(uint16_t('S'), ssCtrl));
  int Saves = 0;
  Save->OnExecute = [&](TObject*) { ++Saves; };
  bool Allowed = true;
  Save->OnUpdate = [&](TObject*) { Save->SetEnabled(Allowed); };

  auto* MenuItem = new TMenuItem(&Form);
  MenuItem->SetAction(Save);
  auto* Button = new TButton(&Form);
  Button->SetParent(&Form);
  Button->SetAction(Save);
  EXPECT_EQ(MenuItem->Caption(), QStringLiteral("Save"));
  EXPECT_EQ(Button->Caption(), QStringLiteral("Save"));
  EXPECT_EQ(MenuItem->Handle()->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));

  MenuItem->Handle()->trigger();
  Button->Click();
  EXPECT_EQ(Saves, 2);
  // Update runs before each execution: a disabled action does nothing.
  Allowed = false;
  MenuItem->Handle()->trigger();
  EXPECT_EQ(Saves, 2);
  EXPECT_FALSE(MenuItem->Enabled());
  EXPECT_FALSE(Button->Enabled());
  Allowed = true;

  // The list may take the execution.
  List->OnExecute = [](TBasicAction*, bool& Handled) { Handled = true; };
  Save->Execute();
  EXPECT_EQ(Saves, 2);
  List->OnExecute = nullptr;

  Save->SetCaption(QStringLiteral("Save as"));
  EXPECT_EQ(MenuItem->Handle()->text(), QStringLiteral("Save as"));
  EXPECT_EQ(Button->Caption(), QStringLiteral("Save as"));

  // Checked in a group: one at a time.
  auto* A = new TAction(&Form);
  auto* B = new TAction(&Form);
  for (TAction* X : {A, B}) {
    X->SetActionList(List);
    X->SetGroupIndex(3);
  }
  A->SetChecked(true);
  B->SetChecked(true);
  EXPECT_FALSE(A->Checked());
  EXPECT_EQ(List->ActionCount(), 3);
  EXPECT_EQ(B->Index(), 2);

  // The action freed: the linked item and control forget it.
  delete Save;
  EXPECT_EQ(MenuItem->Action(), nullptr);
  EXPECT_EQ(Button->Action(), nullptr);
  EXPECT_EQ(List->ActionCount(), 2);
}

TEST_F(Menus, APopupMenuOpensForTheControlsRightClick)
{
  TForm Form(nullptr);
  Form.Show();
  auto* Edit = new TEdit(&Form);
  Edit->SetParent(&Form);
  auto* Popup = new TPopupMenu(&Form);
  Item(&Form, Popup->Items(), "Copy");
  int Opened = 0;
  Popup->OnPopup = [&](TObject*) { ++Opened; };
  Form.SetPopupMenu(Popup); // found up the parents
  QContextMenuEvent E(QContextMenuEvent::Mouse, QPoint(3, 3), Edit->Handle()->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(Edit->Handle(), &E);
  EXPECT_EQ(Opened, 1);
  EXPECT_EQ(Popup->PopupComponent(), Edit);
  ASSERT_NE(Popup->Handle(), nullptr);
  EXPECT_EQ(Popup->Handle()->actions().size(), 1);
  Popup->Handle()->hide();
  delete Edit;
  EXPECT_EQ(Popup->PopupComponent(), nullptr);
  // Without AutoPopup it stays shut.
  Popup->SetAutoPopup(false);
  QApplication::sendEvent(Form.Handle(), &E);
  EXPECT_EQ(Opened, 1);
}

// An item shows the picture its ImageIndex picks from the menu's Images,
// with the picture's transparent ground clear; no list, an index outside
// it or a list freed leaves the item without one.
// Where a pop-up menu stands against the point it is opened at: its left
// edge there (the default), or its right edge.
TEST_F(Menus, APopupMenuIsAlignedToItsPoint)
{
  TPopupMenu Menu(nullptr);
  Item(&Menu, Menu.Items(), "A rather long entry");
  EXPECT_EQ(Menu.Alignment(), paLeft);
  const int32_t X = 400, Y = 200;
  struct Case {
    TPopupAlignment Alignment;
    const char* Name;
  };
  for (const Case C : {Case{paLeft, "left"}, Case{paRight, "right"}}) {
    SCOPED_TRACE(C.Name);
    Menu.SetAlignment(C.Alignment);
    Menu.Popup(X, Y);
    QMenu* M = Menu.Handle();
    ASSERT_NE(M, nullptr);
    const QRect G = M->geometry();
    ASSERT_GT(G.width(), 20);
    const int32_t Want = C.Alignment == paLeft ? X : X - G.width();
    EXPECT_EQ(G.left(), Want);
    EXPECT_EQ(G.top(), Y);
    M->close();
    QApplication::processEvents();
  }
}

TEST_F(Menus, ItemsShowThePictureOfTheirImageIndex)
{
  TPopupMenu Menu(nullptr);
  auto Images = BlueAndRedSquares();
  TMenuItem* Red = Item(&Menu, Menu.Items(), "Red");
  TMenuItem* Plain = Item(&Menu, Menu.Items(), "Plain");
  TMenuItem* Outside = Item(&Menu, Menu.Items(), "Outside");
  Red->SetImageIndex(1);
  Outside->SetImageIndex(2);
  // The list comes after the items were shown.
  for (TMenuItem* I : {Red, Plain, Outside})
    EXPECT_TRUE(I->Handle()->icon().isNull());
  Menu.SetImages(Images.get());
  const QIcon Icon = Red->Handle()->icon();
  ASSERT_FALSE(Icon.isNull());
  const QImage Shown = Icon.pixmap(8, 8).toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(Shown.size(), QSize(8, 8));
  EXPECT_EQ(Shown.pixel(3, 3), QColor(Qt::red).rgba());
  EXPECT_EQ(qAlpha(Shown.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(Shown.pixel(7, 7)), 0);
  EXPECT_TRUE(Plain->Handle()->icon().isNull());
  EXPECT_TRUE(Outside->Handle()->icon().isNull());
  // A list freed is let go of.
  Images.reset();
  EXPECT_EQ(Menu.Images(), nullptr);
  EXPECT_TRUE(Red->Handle()->icon().isNull());
}

// An item that follows an action shows the action's picture of the action
// list's Images, also in a menu without a list of its own, and follows
// the index, the list and the list going.
TEST_F(Menus, ItemsShowTheirActionsPictureOfTheActionList)
{
  TForm Form(nullptr);
  auto Images = BlueAndRedSquares();
  auto* List = new TActionList(&Form);
  auto* Copy = new TAction(&Form);
  Copy->SetActionList(List);
  EXPECT_EQ(Copy->ImageIndex(), -1);
  EXPECT_EQ(Copy->HelpContext(), 0);
  TPopupMenu Menu(nullptr);
  TMenuItem* Linked = Item(&Menu, Menu.Items(), "Copy");
  Linked->SetAction(Copy);
  const auto Shown = [&]() -> QRgb {
    const QIcon Icon = Linked->Handle()->icon();
    return Icon.isNull() ? 0 : Icon.pixmap(8, 8).toImage().pixel(3, 3);
  };
  Copy->SetImageIndex(1);
  EXPECT_EQ(Linked->ImageIndex(), 1);
  EXPECT_EQ(Shown(), 0u) << "the list has no pictures yet";
  List->SetImages(Images.get());
  EXPECT_EQ(Shown(), QColor(Qt::red).rgb());
  Copy->SetImageIndex(0);
  EXPECT_EQ(Shown(), QColor(Qt::blue).rgb());
  Copy->SetImageIndex(5);
  EXPECT_EQ(Shown(), 0u) << "an index outside the list";
  Copy->SetImageIndex(1);
  Images.reset();
  EXPECT_EQ(List->Images(), nullptr);
  EXPECT_EQ(Shown(), 0u) << "the list's pictures gone";
  // The help topic is the action's own; its items are told of a change.
  int Told = 0;
  Copy->RegisterChanges(&Told, [&](TBasicAction*) { ++Told; });
  Copy->SetHelpContext(726);
  Copy->SetHelpContext(726);
  EXPECT_EQ(Copy->HelpContext(), 726);
  EXPECT_EQ(Told, 1);
  Copy->UnRegisterChanges(&Told);
}

// The tool tip of a control linked to an action is the action's OnHint
// answer: the hint as it stands without a handler, the text the handler
// gives, or none when it forbids it.
TEST_F(Menus, AnActionsOnHintDecidesItsControlsToolTip)
{
  TForm Form(nullptr);
  Form.SetBounds(100, 100, 200, 100);
  Form.Show();
  auto* Save = new TAction(&Form);
  Save->SetHint(QStringLiteral("Save Chart|Saves the chart to a file"));
  auto* Button = new TButton(&Form);
  Button->SetParent(&Form);
  Button->SetShowHint(true);
  Button->SetAction(Save);
  struct TCase {
    const char* Name;
    THintEvent Handler;
    bool Shows;
    const char* Text;
  };
  // Forbidden first: Qt hides a tip only after a delay, so a tip of an
  // earlier case could still stand.
  const TCase Cases[] = {
      {"forbidden", [](String&, bool& CanShow) { CanShow = false; }, false, ""},
      {"no handler", nullptr, true, "Save Chart"},
      {"text changed", [](String& H, bool&) { H += QStringLiteral(" (Ctrl+S)"); }, true, "Save Chart (Ctrl+S)"},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    String Asked;
    Save->OnHint = [&Asked, Handler = K.Handler](String& H, bool& CanShow) {
      Asked = H;
      if (Handler)
        Handler(H, CanShow);
    };
    if (!K.Handler)
      Save->OnHint = nullptr;
    QWidget* W = Button->Handle();
    QHelpEvent E(QEvent::ToolTip, QPoint(3, 3), W->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(W, &E);
    if (K.Shows) {
      EXPECT_TRUE(QToolTip::isVisible());
      EXPECT_EQ(QToolTip::text(), QString::fromLatin1(K.Text));
    } else {
      EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text().startsWith(QStringLiteral("Save Chart")));
    }
    if (K.Handler) {
      EXPECT_EQ(Asked, QStringLiteral("Save Chart")) << "the handler gets the short hint";
    }
  }
  QToolTip::hideText();
}

TEST(ShortCuts, TextAndBack)
{
  const struct {
    TShortCut Value;
    const char* Text;
  } Cases[] = {
      {ShortCut(uint16_t('S'), ssCtrl), "Ctrl+S"},
      {ShortCut(VK_F5, ssShift | ssCtrl), "Shift+Ctrl+F5"},
      {ShortCut(VK_DELETE, 0), "Del"},
      {ShortCut(VK_RETURN, ssAlt), "Alt+Enter"},
      {ShortCut(VK_1, 0), "1"},
      {ShortCut(VK_PRIOR, 0), "PgUp"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(ShortCutToText(C.Value), QString::fromLatin1(C.Text));
    EXPECT_EQ(TextToShortCut(QString::fromLatin1(C.Text)), C.Value) << C.Text;
  }
  EXPECT_EQ(TextToShortCut(QStringLiteral("ctrl+s")), ShortCut(uint16_t('S'), ssCtrl));
  EXPECT_EQ(TextToShortCut(QStringLiteral("Ctrl+")), 0);
  EXPECT_EQ(TextToShortCut(QStringLiteral("Hyper+Q")), 0);
  EXPECT_EQ(ShortCutToText(0), QString());
  uint16_t Key = 0;
  TShiftState Shift = 0;
  ShortCutToKey(ShortCut(VK_F5, ssShift | ssCtrl), Key, Shift);
  EXPECT_EQ(Key, VK_F5);
  EXPECT_EQ(Shift, ssShift | ssCtrl);
}

namespace {
// Takes the components named "Target..." only and counts its executions.
class TTargetAction : public TAction {
public:
  using TAction::TAction;
  bool HandlesTarget(TObject* Target) override
  {
    auto* C = dynamic_cast<TComponent*>(Target);
    return C && C->Name().startsWith(QLatin1String("Target"));
  }
  void ExecuteTarget(TObject* Target) override { Executed.push_back(static_cast<TComponent*>(Target)); }
  std::vector<TComponent*> Executed;
};
} // namespace

TEST(ActionTargets, AnActionWithoutHandlerActsOnTheFirstTargetItsOwnerHolds)
{
  TComponent Owner(nullptr);
  auto* Other = new TComponent(&Owner);
  Other->SetName(QStringLiteral("Other"));
  // Depth-first: a target inside the first component comes before a later
  // one.
  auto* Inner = new TComponent(Other);
  Inner->SetName(QStringLiteral("TargetInner"));
  auto* Later = new TComponent(&Owner);
  Later->SetName(QStringLiteral("TargetLater"));
  auto* A = new TTargetAction(&Owner);
  ASSERT_TRUE(A->Execute());
  ASSERT_EQ(A->Executed.size(), 1u);
  EXPECT_EQ(A->Executed[0], Inner);
  // A handler takes the action instead.
  bool Handled = false;
  A->OnExecute = [&](TObject*) { Handled = true; };
  ASSERT_TRUE(A->Execute());
  EXPECT_TRUE(Handled);
  EXPECT_EQ(A->Executed.size(), 1u);
  // Without a target, or disabled: nothing.
  TComponent Empty(nullptr);
  auto* Lost = new TTargetAction(&Empty);
  EXPECT_FALSE(Lost->Execute());
  A->OnExecute = nullptr;
  A->SetEnabled(false);
  EXPECT_FALSE(A->Execute());
  EXPECT_EQ(A->Executed.size(), 1u);
  TAction Plain(nullptr);
  EXPECT_FALSE(Plain.Execute());
}
