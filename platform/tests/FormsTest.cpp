// Forms: showing, closing with its queries and actions, modal forms and
// their buttons, the MDI frame with its children, the main menu and the
// screen.
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "rtl/Exceptions.h"

#include "QtTestApp.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

// A form that tells when it is freed.
class TTracedForm : public TForm {
public:
  TTracedForm(TComponent* AOwner, bool* Freed) : TForm(AOwner), FFreed(Freed) {}
  ~TTracedForm() override
  {
    if (FFreed)
      *FFreed = true;
  }

private:
  bool* FFreed;
};

void ProcessPosted()
{
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Forms : public ::testing::Test {
protected:
  void SetUp() override { EnsureQtApplication(); }
};

} // namespace

TEST_F(Forms, ShowHideAndTheCloseActions)
{
  const struct {
    const char* Name;
    bool Refuse;
    TCloseAction Action;
    bool VisibleAfter;
    bool FreedAfter;
  } Cases[] = {
      {"default hides", false, caHide, false, false},
      {"query refuses", true, caHide, true, false},
      {"caNone keeps it", false, caNone, true, false},
      {"caFree frees it later", false, caFree, false, true},
  };
  for (const auto& C : Cases) {
    bool Freed = false;
    auto* F = new TTracedForm(nullptr, &Freed);
    TLog Log;
    F->OnShow = [&](TObject*) { Log.push_back("show"); };
    F->OnHide = [&](TObject*) { Log.push_back("hide"); };
    F->OnCloseQuery = [&](TObject*, bool& CanClose) {
      Log.push_back("query");
      CanClose = !C.Refuse;
    };
    F->OnClose = [&](TObject*, TCloseAction& A) {
      Log.push_back(A == caHide ? "close caHide" : "close ?");
      A = C.Action;
    };
    F->Show();
    EXPECT_TRUE(F->Visible()) << C.Name;
    F->Close();
    EXPECT_FALSE(Freed) << C.Name; // never inside Close
    ProcessPosted();
    EXPECT_EQ(Freed, C.FreedAfter) << C.Name;
    if (!Freed) {
      EXPECT_EQ(F->Visible(), C.VisibleAfter) << C.Name;
      EXPECT_EQ(F->Handle()->isVisible(), C.VisibleAfter) << C.Name;
      delete F;
    }
    TLog Want = {"show", "query"};
    if (!C.Refuse)
      Want.push_back("close caHide");
    if (!C.VisibleAfter && !C.FreedAfter) // a form being freed tells nothing more
      Want.push_back("hide");
    EXPECT_EQ(Log, Want) << C.Name;
  }
}

TEST_F(Forms, TheWindowSystemsCloseButtonAsksTheForm)
{
  TForm F(nullptr);
  bool Asked = false;
  F.OnCloseQuery = [&](TObject*, bool& CanClose) {
    Asked = true;
    CanClose = false;
  };
  F.Show();
  QCloseEvent E;
  QApplication::sendEvent(F.Handle(), &E);
  EXPECT_TRUE(Asked);
  EXPECT_TRUE(F.Handle()->isVisible());
}

TEST_F(Forms, ShowModalReturnsTheButtonsResult)
{
  const struct {
    const char* Name;
    int32_t ButtonResult; // 0: close the form instead
    int Refusals;         // OnCloseQuery refuses this many times first
    TModalResult Want;
  } Cases[] = {
      {"OK button", mrOk, 0, mrOk},
      {"close", 0, 0, mrCancel},
      {"refused once, then OK", mrOk, 1, mrOk},
  };
  for (const auto& C : Cases) {
    TForm F(nullptr);
    auto* B = new TButton(&F);
    B->SetParent(&F);
    B->SetModalResult(C.ButtonResult);
    int Queries = 0;
    F.OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = Queries++ >= C.Refusals; };
    TLog Closes;
    F.OnClose = [&](TObject*, TCloseAction& A) { Closes.push_back(A == caHide ? "caHide" : "?"); };
    int Presses = 0;
    std::function<void()> Press = [&] {
      ++Presses;
      if (C.ButtonResult)
        B->Click();
      else
        F.Close();
      if (Presses <= C.Refusals)
        QTimer::singleShot(0, Press);
    };
    QTimer::singleShot(0, Press);
    EXPECT_EQ(F.ShowModal(), C.Want) << C.Name;
    EXPECT_FALSE(F.Visible()) << C.Name;
    EXPECT_EQ(Queries, C.Refusals + 1) << C.Name;
    EXPECT_EQ(Closes, TLog{"caHide"}) << C.Name;
    EXPECT_THROW(
        {
          F.Show();
          F.ShowModal();
        },
        EInvalidOperation)
        << C.Name;
  }
}

// Program code frees a modal form (with its owner) while the user is in
// it, or while its close query waits for the user: ShowModal comes back
// with mrCancel and reads nothing of the freed form.
TEST_F(Forms, AModalFormFreedWhileItShowsOrAsksEndsItsLoopAsCancelled)
{
  const struct {
    const char* Name;
    bool InQuery; // freed by its OnCloseQuery, after the OK button
    bool OnClose; // freed by its OnClose, after the OK button
  } Cases[] = {
      {"while it shows", false, false},
      {"while its close query asks", true, false},
      {"while it closes", false, true},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto Owner = std::make_unique<TComponent>(nullptr);
    bool Freed = false;
    auto* F = new TTracedForm(Owner.get(), &Freed);
    auto* B = new TButton(F);
    B->SetParent(F);
    B->SetModalResult(mrOk);
    const auto FreeOwner = [&Owner] { Owner.reset(); };
    if (C.InQuery)
      F->OnCloseQuery = [FreeOwner](TObject*, bool& CanClose) {
        FreeOwner();
        CanClose = false;
      };
    if (C.OnClose)
      F->OnClose = [FreeOwner](TObject*, TCloseAction&) { FreeOwner(); };
    QTimer::singleShot(0, [&] {
      if (C.InQuery || C.OnClose)
        B->Click();
      else
        FreeOwner();
    });
    EXPECT_EQ(F->ShowModal(), mrCancel);
    EXPECT_TRUE(Freed);
  }
}

TEST_F(Forms, ReturnAndEscapeClickTheDefaultAndCancelButtons)
{
  TForm F(nullptr);
  auto* Edit = new TEdit(&F);
  Edit->SetParent(&F);
  auto* Ok = new TButton(&F);
  Ok->SetParent(&F);
  Ok->SetDefault(true);
  auto* Cancel = new TButton(&F);
  Cancel->SetParent(&F);
  Cancel->SetCancel(true);
  TLog Log;
  Ok->OnClick = [&](TObject*) { Log.push_back("ok"); };
  Cancel->OnClick = [&](TObject*) { Log.push_back("cancel"); };
  Edit->OnKeyDown = [&](TObject*, uint16_t& K, TShiftState) { Log.push_back("edit " + std::to_string(K)); };
  F.Show();
  Edit->SetFocus();
  QTest::keyClick(Edit->Handle(), Qt::Key_Return);
  QTest::keyClick(Edit->Handle(), Qt::Key_Escape);
  // The focused button takes Return itself.
  Cancel->SetFocus();
  QTest::keyClick(Cancel->Handle(), Qt::Key_Return);
  // Without a default button Return comes to the control.
  Ok->SetDefault(false);
  Edit->SetFocus();
  QTest::keyClick(Edit->Handle(), Qt::Key_Return);
  EXPECT_EQ(Log, (TLog{"ok", "cancel", "cancel", "edit 13"}));
}

// An edit that takes its text on Return keeps that key: its OnKeyPress
// hears it and the default button stays unclicked; Escape still cancels,
// and a plain edit beside it still gives Return to the default button.
TEST_F(Forms, AnEditThatWantsReturnKeepsItFromTheDefaultButton)
{
  TForm F(nullptr);
  auto* Taking = new TEdit(&F);
  Taking->SetParent(&F);
  Taking->SetWantReturn(true);
  auto* Plain = new TEdit(&F);
  Plain->SetParent(&F);
  Plain->SetTop(30);
  auto* Ok = new TButton(&F);
  Ok->SetParent(&F);
  Ok->SetDefault(true);
  auto* Cancel = new TButton(&F);
  Cancel->SetParent(&F);
  Cancel->SetCancel(true);
  TLog Log;
  Ok->OnClick = [&](TObject*) { Log.push_back("ok"); };
  Cancel->OnClick = [&](TObject*) { Log.push_back("cancel"); };
  for (TEdit* E : {Taking, Plain})
    E->OnKeyPress = [&Log, E, Taking](TObject*, char16_t& K) {
      Log.push_back(std::string(E == Taking ? "taking " : "plain ") + std::to_string(int(K)));
    };
  F.Show();
  Taking->SetFocus();
  QTest::keyClick(Taking->Handle(), Qt::Key_Return);
  QTest::keyClick(Taking->Handle(), Qt::Key_Escape);
  Plain->SetFocus();
  QTest::keyClick(Plain->Handle(), Qt::Key_Return);
  EXPECT_EQ(Log, (TLog{"taking 13", "cancel", "ok"}));
}

TEST_F(Forms, MdiChildrenLiveInTheFramesArea)
{
  TForm Orphan(nullptr);
  Orphan.SetFormStyle(fsMDIChild);
  EXPECT_THROW(Orphan.Show(), EInvalidOperation);

  TForm Frame(nullptr);
  Frame.SetFormStyle(fsMDIForm);
  Frame.SetBounds(0, 0, 640, 480);
  auto* Status = new TPanel(&Frame);
  Status->SetParent(&Frame);
  Status->SetHeight(20);
  Status->SetAlign(alBottom);
  Frame.Show();
  auto* Area = qobject_cast<QMdiArea*>(Frame.ClientHandle());
  ASSERT_NE(Area, nullptr);
  // The area takes what the status panel leaves.
  EXPECT_EQ(Area->geometry(), QRect(0, 0, 640, 460));

  bool FreedA = false, FreedB = false;
  auto* A = new TTracedForm(nullptr, &FreedA);
  auto* B = new TTracedForm(nullptr, &FreedB);
  for (TForm* C : {static_cast<TForm*>(A), static_cast<TForm*>(B)}) {
    C->SetFormStyle(fsMDIChild);
    C->SetCaption(C == A ? QStringLiteral("Table") : QStringLiteral("Graph"));
    C->SetBounds(C == A ? 10 : 50, 20, 200, 150);
    C->Show();
  }
  ASSERT_EQ(Frame.MDIChildCount(), 2);
  EXPECT_EQ(Frame.MDIChildren(0), B); // the active one first
  EXPECT_EQ(Frame.MDIChildren(1), A);
  EXPECT_EQ(Frame.ActiveMDIChild(), B);
  EXPECT_THROW(Frame.MDIChildren(2), EListError);
  QMdiSubWindow* SubA = Area->subWindowList().at(0);
  EXPECT_EQ(SubA->windowTitle(), QStringLiteral("Table"));
  EXPECT_EQ(SubA->geometry(), QRect(10, 20, 200, 150));
  EXPECT_EQ(A->Left(), 10);
  EXPECT_LT(A->ClientWidth(), 200); // the frame takes its border

  // Closing a child minimises it by default; caFree frees it.
  A->Close();
  EXPECT_EQ(A->WindowState(), wsMinimized);
  B->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  SubA->close(); // the frame's close button: the form decides (minimise)
  EXPECT_FALSE(FreedA);
  QMdiSubWindow* SubB = Area->subWindowList().at(1);
  SubB->close();
  ProcessPosted();
  EXPECT_TRUE(FreedB);
  EXPECT_EQ(Frame.MDIChildCount(), 1);
  delete A;
  EXPECT_EQ(Frame.MDIChildCount(), 0);
}

// Maximising, minimising and restoring an MDI child is no showing of it:
// its frame hides and shows its window meanwhile, but OnShow and OnHide
// answer to the form's Visible alone.
TEST_F(Forms, AnMdiChildsWindowStatesNeitherShowNorHideIt)
{
  TForm Frame(nullptr);
  Frame.SetFormStyle(fsMDIForm);
  Frame.SetBounds(0, 0, 640, 480);
  Frame.Show();
  TForm Child(nullptr);
  Child.SetFormStyle(fsMDIChild);
  Child.SetBounds(10, 10, 200, 150);
  TLog Log;
  Child.OnShow = [&](TObject*) { Log.push_back("show"); };
  Child.OnHide = [&](TObject*) { Log.push_back("hide"); };
  Child.Show();
  auto* Sub = qobject_cast<QMdiSubWindow*>(Child.Handle()->parentWidget());
  ASSERT_NE(Sub, nullptr);
  const struct {
    const char* What;
    std::function<void()> Do;
    TWindowState After;
  } Steps[] = {
      {"maximised", [&] { Child.SetWindowState(wsMaximized); }, wsMaximized},
      {"restored", [&] { Child.SetWindowState(wsNormal); }, wsNormal},
      {"minimised", [&] { Child.SetWindowState(wsMinimized); }, wsMinimized},
      {"restored from minimised", [&] { Child.SetWindowState(wsNormal); }, wsNormal},
      // What the frame's own title-bar buttons do.
      {"maximised by its frame", [&] { Sub->showMaximized(); }, wsMaximized},
      {"restored by its frame", [&] { Sub->showNormal(); }, wsNormal},
      {"minimised by its frame", [&] { Sub->showMinimized(); }, wsMinimized},
      {"restored by its frame from minimised", [&] { Sub->showNormal(); }, wsNormal},
  };
  for (const auto& S : Steps) {
    S.Do();
    ProcessPosted();
    EXPECT_EQ(Child.WindowState(), S.After) << S.What;
    EXPECT_TRUE(Child.Visible()) << S.What;
    EXPECT_EQ(Log, TLog{"show"}) << S.What;
  }
  Child.Hide();
  Child.Show();
  EXPECT_EQ(Log, (TLog{"show", "hide", "show"}));
  // A child being freed tells nothing more, as any form being freed.
  auto* Freed = new TForm(nullptr);
  Freed->SetFormStyle(fsMDIChild);
  Freed->OnHide = [&](TObject*) { Log.push_back("hide while freed"); };
  Freed->Show();
  delete Freed;
  EXPECT_EQ(Log, (TLog{"show", "hide", "show"}));
}

// A new child's default place in a frame: the cascade's first free step,
// one caption per step, as long as the child stays inside the area; once
// every such step is taken the steps come round again.
TEST_F(Forms, NewChildrenCascadeInsideTheFramesArea)
{
  TForm Plain(nullptr);
  EXPECT_EQ(Plain.NextChildPlace(nullptr, 100, 100), (TPoint{0, 0}));

  TForm Frame(nullptr);
  Frame.SetFormStyle(fsMDIForm);
  Frame.SetBounds(0, 0, 500, 400);
  Frame.Show();
  const QSize Area = qobject_cast<QMdiArea*>(Frame.ClientHandle())->viewport()->size();
  std::vector<std::unique_ptr<TForm>> Children;
  const auto Open = [&] {
    auto C = std::make_unique<TForm>(nullptr);
    C->SetFormStyle(fsMDIChild);
    C->Show();
    const TPoint P = Frame.NextChildPlace(C.get(), 320, 240);
    C->SetBounds(P.X, P.Y, 320, 240);
    Children.push_back(std::move(C));
    return P;
  };
  EXPECT_EQ(Open(), (TPoint{0, 0}));
  // One caption: where the child's client begins inside its frame.
  const int32_t Step = Children[0]->Handle()->geometry().top();
  ASSERT_GT(Step, 0);
  // Steps that keep a 320 x 240 child inside the area.
  const int32_t Steps = std::min(Area.width() - 320, Area.height() - 240) / Step + 1;
  ASSERT_GE(Steps, 2);
  for (int32_t K = 1; K < Steps; ++K) {
    SCOPED_TRACE(K);
    const TPoint P = Open();
    EXPECT_EQ(P, (TPoint{K * Step, K * Step}));
    EXPECT_LE(P.Y + 240, Area.height());
    EXPECT_LE(P.X + 320, Area.width());
  }
  EXPECT_EQ(Open(), (TPoint{0, 0}));
  EXPECT_EQ(Open(), (TPoint{Step, Step}));
  // A child wider than the area has no step but the area's corner.
  TForm Large(nullptr);
  Large.SetFormStyle(fsMDIChild);
  Large.Show();
  EXPECT_EQ(Frame.NextChildPlace(&Large, Area.width() + 50, 100), (TPoint{0, 0}));
}

TEST_F(Forms, TheMainMenuSitsAboveTheClientArea)
{
  TForm F(nullptr);
  F.SetBounds(0, 0, 300, 200);
  auto* Menu = new TMainMenu(&F);
  auto* File = new TMenuItem(&F);
  File->SetCaption(QStringLiteral("&File"));
  Menu->Items()->Add(File);
  auto* Open = new TMenuItem(&F);
  Open->SetCaption(QStringLiteral("Open"));
  File->Add(Open);
  F.SetMenu(Menu);
  auto* Child = new TPanel(&F);
  Child->SetParent(&F);
  Child->SetAlign(alClient);
  F.Show();
  auto* Bar = F.Handle()->findChild<QMenuBar*>();
  ASSERT_NE(Bar, nullptr);
  ASSERT_EQ(Bar->actions().size(), 1);
  EXPECT_EQ(Bar->actions().at(0)->text(), QStringLiteral("&File"));
  const int32_t MenuHeight = Bar->sizeHint().height();
  EXPECT_GT(MenuHeight, 0);
  EXPECT_EQ(F.ClientHeight(), 200 - MenuHeight);
  EXPECT_EQ(Child->BoundsRect(), (TRect{0, 0, 300, 200 - MenuHeight}));
  EXPECT_EQ(Child->Handle()->mapTo(F.Handle(), QPoint(0, 0)), QPoint(0, MenuHeight));
  // The menu freed: the bar goes, the client area grows back.
  delete Menu;
  EXPECT_EQ(F.Menu(), nullptr);
  EXPECT_EQ(F.ClientHeight(), 200);
}

TEST_F(Forms, TheScreenKnowsTheFormsAndTheCursor)
{
  const int32_t Before = Screen->FormCount();
  {
    TForm F(nullptr);
    EXPECT_EQ(Screen->FormCount(), Before + 1);
    EXPECT_EQ(Screen->Forms(Before), &F);
  }
  EXPECT_EQ(Screen->FormCount(), Before);
  Screen->SetCursor(crHourGlass);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  Screen->SetCursor(crHandPoint);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
  Screen->SetCursor(crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Forms, TheTitleBarOffersTheFormsBorderIcons)
{
  const TBorderIcons Sys = BorderIconBit(biSystemMenu), Min = BorderIconBit(biMinimize),
                     Max = BorderIconBit(biMaximize), Help = BorderIconBit(biHelp);
  struct Row {
    const char* Name;
    TFormBorderStyle Border;
    TBorderIcons Icons;
    bool Close, Minimize, Maximize, Question;
  };
  const Row Rows[] = {
      {"system menu and maximize", bsSizeable, Sys | Max, true, false, true, false},
      {"system menu only", bsSizeable, Sys, true, false, false, false},
      {"no icons", bsSingle, 0, false, false, false, false},
      {"with help", bsSizeable, Sys | Help, true, false, false, true},
      // A dialog border has no minimize or maximize button whatever its icons.
      {"dialog", bsDialog, Sys | Min | Max, true, false, false, false},
      {"dialog without system menu", bsDialog, Min | Max, false, false, false, false},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TForm F(nullptr);
    EXPECT_EQ(F.BorderIcons(), Sys | Min | Max);
    F.SetBorderStyle(R.Border);
    F.SetBorderIcons(R.Icons);
    F.Show();
    const Qt::WindowFlags Flags = F.Handle()->windowFlags();
    EXPECT_EQ(Flags.testFlag(Qt::WindowCloseButtonHint), R.Close);
    EXPECT_EQ(Flags.testFlag(Qt::WindowSystemMenuHint), R.Close);
    EXPECT_EQ(Flags.testFlag(Qt::WindowMinimizeButtonHint), R.Minimize);
    EXPECT_EQ(Flags.testFlag(Qt::WindowMaximizeButtonHint), R.Maximize);
    EXPECT_EQ(Flags.testFlag(Qt::WindowContextHelpButtonHint), R.Question);
  }
  // The default icons leave the window as its border makes it.
  TForm Plain(nullptr);
  Plain.Show();
  EXPECT_FALSE(Plain.Handle()->windowFlags().testFlag(Qt::CustomizeWindowHint));
}

TEST_F(Forms, ScreenReadersSeeAFormAsAWindow)
{
  TForm Plain(nullptr);
  Plain.SetCaption(QStringLiteral("Plain"));
  TForm Frame(nullptr);
  Frame.SetFormStyle(fsMDIForm);
  Frame.SetCaption(QStringLiteral("Frame"));
  TForm Dialog(nullptr);
  Dialog.SetBorderStyle(bsDialog);
  Dialog.SetCaption(QStringLiteral("Dialog"));
  auto* Pane = new TPanel(&Frame);
  Pane->SetParent(&Frame);
  const struct {
    TForm* Form;
    QAccessible::Role Role;
  } Cases[] = {{&Plain, QAccessible::Window}, {&Frame, QAccessible::Window}, {&Dialog, QAccessible::Dialog}};
  for (const auto& C : Cases) {
    C.Form->Show();
    QAccessibleInterface* A = QAccessible::queryAccessibleInterface(C.Form->Handle());
    ASSERT_NE(A, nullptr) << C.Form->Caption().toStdString();
    EXPECT_EQ(A->role(), C.Role) << C.Form->Caption().toStdString();
    EXPECT_EQ(A->text(QAccessible::Name), C.Form->Caption());
  }
  // What lies inside a form keeps its own role.
  QAccessibleInterface* Inner = QAccessible::queryAccessibleInterface(Pane->Handle());
  ASSERT_NE(Inner, nullptr);
  EXPECT_NE(Inner->role(), QAccessible::Window);
  // An MDI child is a window inside the frame's area.
  TForm Child(nullptr);
  Child.SetFormStyle(fsMDIChild);
  Child.Show();
  QAccessibleInterface* Sub = QAccessible::queryAccessibleInterface(Child.Handle()->parentWidget());
  ASSERT_NE(Sub, nullptr);
  EXPECT_EQ(Sub->role(), QAccessible::Window);
}

TEST_F(Forms, AMaximisedFormFillsTheScreenAlsoWhereNothingMaximisesIt)
{
  // Without a window manager nothing acts on the request to maximise: the
  // form itself asks for the screen's room, so that it never opens at its
  // design size with its MDI children outside it.
  const QRect Available = QGuiApplication::primaryScreen()->availableGeometry();
  TForm Frame(nullptr);
  Frame.SetFormStyle(fsMDIForm);
  Frame.SetWindowState(wsMaximized);
  Frame.Show();
  QWidget* W = Frame.Handle();
  EXPECT_EQ(W->geometry().size(), Available.size());
  // What it asked for before being maximised: the available room itself.
  EXPECT_EQ(W->normalGeometry().size(), Available.size());
  EXPECT_EQ(Frame.Width(), Available.width());
  EXPECT_EQ(Frame.Height(), Available.height());
}

namespace {

// A panel that keeps pixel sizes of its own: it hears every rescale.
class TScaleHearingPanel : public TPanel {
public:
  using TPanel::TPanel;
  std::vector<std::pair<int32_t, int32_t>> Heard;
  bool HeardDpiChange = false;

protected:
  void ChangeScale(int32_t M, int32_t D, bool IsDpiChange) override
  {
    TPanel::ChangeScale(M, D, IsDpiChange);
    Heard.emplace_back(M, D);
    HeardDpiChange = HeardDpiChange || IsDpiChange;
  }
};

} // namespace

TEST_F(Forms, AFormMadeForOneResolutionScalesToAnother)
{
  TForm Form(nullptr);
  EXPECT_EQ(96, Form.PixelsPerInch());
  Form.SetClientWidth(300);
  Form.SetClientHeight(200);
  Form.SetLeft(40);
  Form.SetTop(30);
  Form.Font()->SetHeight(-12);
  auto* Top = new TScaleHearingPanel(&Form);
  Top->SetParent(&Form);
  Top->SetAlign(alTop);
  Top->SetHeight(30);
  auto* Button = new TButton(&Form);
  Button->SetParent(Top);
  Button->SetBounds(10, 4, 76, 26);
  Button->Font()->SetHeight(-14);
  auto* Follower = new TLabel(&Form);
  Follower->SetParent(&Form);
  Follower->SetAutoSize(false);
  Follower->SetBounds(10, 50, 60, 16);
  auto* Stretched = new TEdit(&Form);
  Stretched->SetParent(&Form);
  Stretched->SetBounds(10, 80, 280, 22);
  Stretched->SetAnchors(AnchorBit(akLeft) | AnchorBit(akTop) | AnchorBit(akRight));
  auto* Client = new TPanel(&Form);
  Client->SetParent(&Form);
  Client->SetAlign(alClient);

  Form.ScaleBy(3, 2);

  // The form stays where it is; what it holds grows by half.
  EXPECT_EQ(40, Form.Left());
  EXPECT_EQ(30, Form.Top());
  EXPECT_EQ(450, Form.ClientWidth());
  EXPECT_EQ(300, Form.ClientHeight());
  EXPECT_EQ(-18, Form.Font()->Height());
  // Aligned and anchored controls are placed once, in the new sizes.
  EXPECT_EQ((TRect{0, 0, 450, 45}), Top->BoundsRect());
  EXPECT_EQ((TRect{0, 45, 450, 300}), Client->BoundsRect());
  EXPECT_EQ((TRect{15, 120, 435, 153}), Stretched->BoundsRect());
  EXPECT_EQ((TRect{15, 6, 129, 45}), Button->BoundsRect());
  // A font of its own scales; one taken from the parent follows it.
  EXPECT_EQ(-21, Button->Font()->Height());
  EXPECT_EQ(Form.Font()->Height(), Follower->Font()->Height());
  EXPECT_EQ((TRect{15, 75, 105, 99}), Follower->BoundsRect());
  // Scaling is no move to another screen; the form's resolution is the
  // caller's to set.
  EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{3, 2}}), Top->Heard);
  EXPECT_FALSE(Top->HeardDpiChange);
  EXPECT_EQ(96, Form.PixelsPerInch());

  for (const auto& [M, D] : {std::pair{96, 96}, std::pair{120, 0}}) {
    SCOPED_TRACE(std::to_string(M) + "/" + std::to_string(D));
    Form.ScaleBy(M, D);
    EXPECT_EQ(450, Form.ClientWidth());
    EXPECT_EQ((TRect{15, 6, 129, 45}), Button->BoundsRect());
    EXPECT_EQ(1u, Top->Heard.size());
  }
}
