// The animations page and the two animation option editors over a real
// chart: adding tools from the gallery and animations from the class
// menu, playing, pausing, stepping and stopping with a clock the test
// moves, the speed bar, renaming and deleting; the common editor's boxes
// and timing gallery; the property editor's object tree and the paths it
// builds; and the page as a user sees it.
#include "EditorTestSupport.h"

#include "chart/core/ChartTitle.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/editor/AnimationEditors.h"
#include "chart/editor/AnimationsEditor.h"
#include "chart/editor/ChartAnimationPages.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "chart/io/AnimationTimer.h"
#include "chart/io/AnimationTools.h"
#include "chart/io/ChartAnimations.h"
#include "chart/io/PropertyAnimations.h"
#include "chart/io/ZuzAnimate.h"
#include "chart/series/FastLineSeries.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/Dialogs.h"
#include "platform/ListBox.h"
#include "platform/Menus.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "platform/TreeView.h"
#include "platform/TypInfo.h"
#include "platform/Collection.h"
#include "platform/QtConvert.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/XSession.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTabBar>
#include <QTreeWidget>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// The animation clock stands still unless the test moves it; the shared
// timer makes a pass only when the test asks.
class TAnimationTestClock {
public:
  TAnimationTestClock()
  {
    SetAnimateTickSource([this] { return Now; });
    AnimationMultiTimer().SetManualPasses(true);
  }
  ~TAnimationTestClock()
  {
    AnimationMultiTimer().SetManualPasses(false);
    SetAnimateTickSource(nullptr);
  }
  void Step(int64_t Ms)
  {
    Now += Ms;
    AnimationMultiTimer().RunPass();
  }
  int64_t Now = 100000;
};

// Screen points of what a user clicks, for the steps under X.
QPoint CentreOf(const TControl* C)
{
  return ToQPoint(C->ClientToScreen(TPoint{C->ClientWidth() / 2, C->ClientHeight() / 2}));
}

// The item captioned Caption of the pop-up menu on the screen.
QPoint MenuItemPoint(const QString& Caption)
{
  for (QWidget* W : QApplication::topLevelWidgets())
    if (auto* M = qobject_cast<QMenu*>(W); M && M->isVisible())
      for (QAction* A : M->actions())
        if (WithoutAccelerator(A->text()) == Caption)
          return M->mapToGlobal(M->actionGeometry(A).center());
  return QPoint();
}

// The part of the node's row in sight: a tree scrolls sideways to its
// longest node, which may reach beyond the tree.
QPoint NodePoint(TTreeView* Tree, const QString& Text)
{
  auto* W = qobject_cast<QTreeWidget*>(Tree->Handle());
  const QList<QTreeWidgetItem*> Found = W->findItems(Text, Qt::MatchExactly | Qt::MatchRecursive);
  if (Found.isEmpty() || W->visualItemRect(Found.first()).isEmpty())
    return QPoint();
  return W->viewport()->mapToGlobal(W->visualItemRect(Found.first()).intersected(W->viewport()->rect()).center());
}

QPoint RowPoint(TListBox* List, int32_t Row)
{
  const TRect R = List->ItemRect(Row);
  return ToQPoint(List->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
}

bool OnScreen(TForm* Form)
{
  QWidget* W = Form->WidgetOrNull();
  return W && W->windowHandle() && W->windowHandle()->isExposed();
}

class AnimationsPageTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    RegisterZuzAnimationUnits();
    Chart = std::make_unique<TEditorChart>();
    Chart->SetName(QStringLiteral("Chart1"));
    Host = std::make_unique<TEditorHost>(700, 420);
    Page = new TFormZuzAnimations(Host->Form());
    Page->SetAlign(alClient);
    AddFormTo(Page, Host->AddClientPage(), &Chart->Animations());
  }
  void TearDown() override
  {
    ZuzShowModalDialog = [](TForm* D) { return D->ShowModal(); };
    YesNoDialogExecute = DefaultYesNoDialog;
    InputQueryExecute = DefaultInputQuery;
    Host.reset();
    Chart.reset();
  }
  // The gallery answers OK on its line captioned Line.
  void AnswerGallery(const QString& Line)
  {
    ZuzShowModalDialog = [Line](TForm* D) {
      auto* G = dynamic_cast<TZuzAnimationsGallery*>(D);
      if (!G)
        return mrCancel;
      G->FillTools();
      const int32_t I = G->LBTool->Items()->IndexOf(Line);
      if (I < 0)
        return mrCancel;
      G->LBTool->SetItemIndex(I);
      return mrOk;
    };
  }
  TMenuItem* MenuItem(const QString& Caption)
  {
    Page->FillPopup();
    for (int32_t I = 0; I < Page->PopupMenu1->Items()->Count(); ++I)
      if (Page->PopupMenu1->Items()->Items(I)->Caption() == Caption)
        return Page->PopupMenu1->Items()->Items(I);
    return nullptr;
  }
  TZuzAnimationTool* AddTool(const QString& Line)
  {
    AnswerGallery(Line);
    Page->BAddClick();
    return Page->SelectedAnimation();
  }

  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TEditorHost> Host;
  TFormZuzAnimations* Page = nullptr;
};

TEST_F(AnimationsPageTest, AChartWithoutToolsOffersOnlyTheAddButton)
{
  EXPECT_FALSE(Page->PanelEditor->Visible());
  EXPECT_TRUE(Page->BAdd->Enabled());
  EXPECT_FALSE(Page->BDelete->Enabled());
  EXPECT_FALSE(Page->BRename->Enabled());
  EXPECT_EQ(Page->LBAnims->Count(), 0);
}

TEST_F(AnimationsPageTest, TheGalleryListsToolsThenAnimationClasses)
{
  TZuzAnimationsGallery G(nullptr);
  G.FillTools();
  TStringList* Names = ZuzAnimationClasses();
  ASSERT_NE(Names, nullptr);
  EXPECT_EQ(G.LBTool->Count(), ZuzAnimationTypes().Count() + Names->Count());
  EXPECT_GE(G.LBTool->Items()->IndexOf(QStringLiteral("Transform")), ZuzAnimationTypes().Count());
}

TEST_F(AnimationsPageTest, AddingTransformMakesAToolHoldingIt)
{
  TZuzAnimationTool* Tool = AddTool(QStringLiteral("Transform"));
  ASSERT_NE(Tool, nullptr);
  EXPECT_EQ(Chart->Animations().Count(), 1);
  ASSERT_EQ(Tool->GetAnimations().Count(), 1);
  auto* T = dynamic_cast<TTransformAnimation*>(Tool->GetAnimations().Get(0));
  ASSERT_NE(T, nullptr);
  EXPECT_EQ(T->Chart(), Chart.get());
  EXPECT_TRUE(Page->PanelEditor->Visible());
  EXPECT_EQ(Page->LBAnims->ItemIndex(), 0);
  EXPECT_EQ(Page->LBItems->Count(), 1);
  EXPECT_TRUE(Page->TabOptions->TabVisible());
  EXPECT_EQ(Page->PageControl2->ActivePage(), Page->TabOptions);
  EXPECT_NE(dynamic_cast<TTransformEditor*>(Page->IClassEditor), nullptr);
  ASSERT_NE(Page->IAnimEditor, nullptr);
  EXPECT_EQ(Page->IAnimEditor->Animation, T);

  // The plain "Animation" line gives an empty tool.
  TZuzAnimationTool* Empty = AddTool(QStringLiteral("Animation"));
  ASSERT_NE(Empty, nullptr);
  EXPECT_EQ(Empty->GetAnimations().Count(), 0);
  EXPECT_EQ(Chart->Animations().Count(), 2);
}

TEST_F(AnimationsPageTest, ANumberAnimationFromTheMenuWorksOnTheToolsChart)
{
  AddTool(QStringLiteral("Animation"));
  TMenuItem* Item = MenuItem(QStringLiteral("Number"));
  ASSERT_NE(Item, nullptr);
  Item->Click();
  ASSERT_EQ(Page->LBItems->Count(), 1);
  auto* N = dynamic_cast<TNumberAnimation*>(Page->SelectedItem());
  ASSERT_NE(N, nullptr);
  EXPECT_EQ(N->FTagObject, Chart.get());
  EXPECT_EQ(N->AnimateIfAny(), Page->SelectedAnimation()->Animate());
  auto* Editors = dynamic_cast<TAnimationEditors*>(Page->IClassEditor);
  ASSERT_NE(Editors, nullptr);
  Editors->PageControl1->ClickTab(Editors->TabProperty->TabIndex());
  ASSERT_GE(Editors->TreeView1->TopCount(), 1);
  EXPECT_EQ(Editors->TreeView1->TopItem(0)->Data(), Chart.get());
  EXPECT_EQ(Editors->TreeView1->TopItem(0)->Text(), QStringLiteral("Chart1"));

  // Deleting asks first; No keeps it.
  YesNoDialogExecute = [](const String&, int32_t, int32_t) { return false; };
  Page->BDeleteItemClick();
  EXPECT_EQ(Page->LBItems->Count(), 1);
  YesNoDialogExecute = [](const String&, int32_t, int32_t) { return true; };
  Page->BDeleteItemClick();
  EXPECT_EQ(Page->LBItems->Count(), 0);
  EXPECT_EQ(Page->SelectedAnimation()->GetAnimations().Count(), 0);
}

TEST_F(AnimationsPageTest, TheSpeedBarGrowsToHoldTheSpeed)
{
  TZuzAnimationTool* Tool = AddTool(QStringLiteral("Animation"));
  const struct {
    int32_t Speed, Max, Frequency;
  } Rows[] = {{60, 120, 10}, {500, 960, 80}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Speed);
    Tool->Animate()->SetSpeed(R.Speed);
    Page->RefreshAnimate(Tool->Animate());
    EXPECT_EQ(Page->TBFramesPerSecond->Max(), R.Max);
    EXPECT_EQ(Page->TBFramesPerSecond->Frequency(), R.Frequency);
    EXPECT_EQ(Page->TBFramesPerSecond->Position(), R.Speed);
  }
  Page->TBFramesPerSecond->SetPosition(300);
  EXPECT_EQ(Tool->Animate()->Speed(), 300);
  Tool->Animate()->SetSpeedFactor(2);
  Page->RefreshAnimate(Tool->Animate());
  EXPECT_EQ(Page->CBSpeed->ItemIndex(), 5);
  ChooseItem(Page->CBSpeed, 7);
  EXPECT_DOUBLE_EQ(Tool->Animate()->SpeedFactor(), 10.0);
  ToggleCheck(Page->CBLoop);
  EXPECT_TRUE(Tool->Animate()->Loop());
  ToggleCheck(Page->CBAutoPlay);
  EXPECT_TRUE(Tool->AutoPlay());
}

TEST_F(AnimationsPageTest, PlayPauseStepAndStop)
{
  TAnimationTestClock Clock;
  AddTool(QStringLiteral("Animation"));
  MenuItem(QStringLiteral("Number"))->Click();
  TZuzAnimate* Player = Page->SelectedAnimate();
  auto* Size = dynamic_cast<TNumberAnimation*>(Player->Animations().Get(0));
  ASSERT_NE(Size, nullptr);
  Size->SetDuration(5000);
  Size->SetInst(Chart.get());
  Size->SetProp(QStringLiteral("Title.Font.Size"));
  Size->SetStartValue(8);
  Size->SetEndValue(20);
  EXPECT_TRUE(Page->SBPlay->Enabled());
  EXPECT_FALSE(Page->SBPause->Enabled());
  Page->SBPlay->Click();
  EXPECT_TRUE(Player->Playing());
  EXPECT_FALSE(Page->SBPlay->Enabled());
  EXPECT_TRUE(Page->SBPause->Enabled());
  EXPECT_TRUE(Page->SBStop->Enabled());
  EXPECT_FALSE(Page->SBFrame->Enabled());
  Clock.Step(100);
  Page->SBPause->Click();
  EXPECT_TRUE(Player->Paused());
  EXPECT_TRUE(Page->SBFrame->Enabled());
  EXPECT_TRUE(Page->SBPlay->Enabled()) << "a paused player goes on with Play";
  EXPECT_FALSE(Page->SBPause->Enabled());
  EXPECT_TRUE(Page->SBStop->Enabled());
  const int32_t Frame = Player->CurrentFrame();
  Page->SBFrame->Click();
  EXPECT_EQ(Player->CurrentFrame(), Frame + 1);
  EXPECT_TRUE(Player->Paused());
  Page->SBPlay->Click();
  EXPECT_TRUE(Player->Playing());
  EXPECT_TRUE(Page->SBPause->Enabled());
  EXPECT_FALSE(Page->SBFrame->Enabled());
  Page->SBStop->Click();
  EXPECT_FALSE(Player->Playing());
  EXPECT_FALSE(Player->Paused());
  EXPECT_TRUE(Page->SBPlay->Enabled());
  EXPECT_FALSE(Page->SBStop->Enabled());
}

TEST_F(AnimationsPageTest, RenamingAndDeletingTools)
{
  AddTool(QStringLiteral("Animation"));
  AddTool(QStringLiteral("Transform"));
  InputQueryExecute = [](const String& Caption, const String&, String& Value) {
    EXPECT_EQ(Caption, ZuzMsg_ChangeAnimationName);
    Value = QStringLiteral("Spin");
    return true;
  };
  Page->BRenameClick();
  EXPECT_EQ(Page->SelectedAnimation()->Name(), QStringLiteral("Spin"));
  EXPECT_EQ(Page->LBAnims->Items()->Strings(1), QStringLiteral("Spin"));
  YesNoDialogExecute = [](const String&, int32_t, int32_t) { return true; };
  Page->BDeleteClick();
  EXPECT_EQ(Chart->Animations().Count(), 1);
  EXPECT_EQ(Page->LBAnims->Count(), 1);
  EXPECT_EQ(Page->LBAnims->ItemIndex(), 0);
  EXPECT_TRUE(Page->BDelete->Enabled());
  Page->BDeleteClick();
  EXPECT_EQ(Chart->Animations().Count(), 0);
  EXPECT_FALSE(Page->PanelEditor->Visible());
  EXPECT_FALSE(Page->BDelete->Enabled());
  // Showing "no tool" again while no tool was shown changes nothing: the
  // AutoPlay box is left as the last tool had it, behind the hidden panel.
  EXPECT_TRUE(Page->CBAutoPlay->Enabled());
  Page->LBAnimsClick();
  EXPECT_TRUE(Page->CBAutoPlay->Enabled());
}

// Deleting a tool or an animation and renaming a tool ask first; program
// code frees the tool or the animation asked about, or the page, while the
// question waits. The answer then goes only to what the user asked about
// while it is still there: nothing else is deleted or renamed, and nothing
// freed is touched (under valgrind, a read or write of freed memory).
TEST_F(AnimationsPageTest, WhatIsFreedWhileAQuestionWaitsTakesNoAnswer)
{
  // Two tools, the second shown; it holds two animations, the first one
  // selected.
  struct TWorld {
    TZuzAnimationTool* First = nullptr;
    TZuzAnimationTool* Asked = nullptr;
    TZuzAnimation* AskedItem = nullptr;
    TZuzAnimation* OtherItem = nullptr;
  };
  struct TCase {
    const char* Name;
    std::function<void(TFormZuzAnimations&)> Click;
    // What program code frees while the question waits.
    std::function<void(TWorld&)> Free;
    // What is left: the tools, and the animations of the asked tool when
    // it is left.
    int32_t Tools;
    int32_t Items;
  };
  const auto FreeTool = [](TWorld& W) { delete W.Asked; };
  const auto FreeItem = [](TWorld& W) { delete W.AskedItem; };
  const auto FreePage = [this](TWorld&) {
    Host.reset();
    Page = nullptr;
  };
  const TCase Cases[] = {
      {"delete tool, the tool freed", [](TFormZuzAnimations& P) { P.BDeleteClick(); }, FreeTool, 1, 0},
      {"delete tool, the page freed", [](TFormZuzAnimations& P) { P.BDeleteClick(); }, FreePage, 2, 2},
      {"rename tool, the tool freed", [](TFormZuzAnimations& P) { P.BRenameClick(); }, FreeTool, 1, 0},
      {"rename tool, the page freed", [](TFormZuzAnimations& P) { P.BRenameClick(); }, FreePage, 2, 2},
      {"delete animation, the animation freed", [](TFormZuzAnimations& P) { P.BDeleteItemClick(); }, FreeItem, 2, 1},
      {"delete animation, its tool freed", [](TFormZuzAnimations& P) { P.BDeleteItemClick(); }, FreeTool, 1, 0},
      {"delete animation, the page freed", [](TFormZuzAnimations& P) { P.BDeleteItemClick(); }, FreePage, 2, 2},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    TWorld W;
    W.First = AddTool(QStringLiteral("Animation"));
    W.Asked = AddTool(QStringLiteral("Animation"));
    ASSERT_NE(W.First, nullptr);
    ASSERT_NE(W.Asked, nullptr);
    W.First->SetName(QStringLiteral("Kept"));
    W.Asked->SetName(QStringLiteral("Asked"));
    for (int I = 0; I < 2; ++I) {
      TMenuItem* Item = MenuItem(QStringLiteral("Number"));
      ASSERT_NE(Item, nullptr);
      Item->Click();
    }
    ASSERT_EQ(W.Asked->GetAnimations().Count(), 2);
    W.AskedItem = W.Asked->GetAnimations().Get(0);
    W.OtherItem = W.Asked->GetAnimations().Get(1);
    Page->LBItems->SetItemIndex(0);
    Page->LBItemsClick();
    ASSERT_EQ(Page->SelectedItem(), W.AskedItem);

    int Asked = 0;
    const auto Wait = [&] {
      ++Asked;
      C.Free(W);
    };
    YesNoDialogExecute = [&](const String&, int32_t, int32_t) {
      Wait();
      return true;
    };
    InputQueryExecute = [&](const String&, const String&, String& Value) {
      Wait();
      Value = QStringLiteral("Renamed");
      return true;
    };
    C.Click(*Page);
    EXPECT_EQ(Asked, 1);

    ASSERT_EQ(Chart->Animations().Count(), C.Tools);
    EXPECT_EQ(Chart->Animations().Get(0), W.First);
    EXPECT_EQ(W.First->Name(), QStringLiteral("Kept"));
    EXPECT_EQ(W.First->GetAnimations().Count(), 0);
    if (C.Tools == 2) {
      EXPECT_EQ(W.Asked->Name(), QStringLiteral("Asked"));
      ASSERT_EQ(W.Asked->GetAnimations().Count(), C.Items);
      EXPECT_EQ(W.Asked->GetAnimations().Get(C.Items - 1), W.OtherItem);
    }
  }
}

TEST_F(AnimationsPageTest, TheDialogEditsOnePlayer)
{
  TZuzAnimationTool* Tool = AddTool(QStringLiteral("Transform"));
  bool SawItems = false;
  ZuzShowModalDialog = [&SawItems](TForm* D) {
    auto* F = dynamic_cast<TFormZuzAnimations*>(D);
    SawItems = F && !F->Panel1->Visible() && F->PanelButtons->Visible() && F->LBItems->Count() == 1;
    return mrOk;
  };
  EXPECT_TRUE(TFormZuzAnimations::Edit(nullptr, Tool->Animate()));
  EXPECT_TRUE(SawItems);
  ZuzShowModalDialog = [](TForm*) { return mrCancel; };
  EXPECT_FALSE(TFormZuzAnimations::Edit(nullptr, Chart.get()));
}

// Over a chart the dialog shows the chart's first tool; a chart without
// tools leaves no editor to show.
TEST_F(AnimationsPageTest, TheDialogOverAChartShowsItsFirstToolOrNoEditor)
{
  struct TSeen {
    bool Shown = false;
    bool EditorVisible = false;
    TZuzAnimationTool* Selected = nullptr;
  } Seen;
  const auto ShowAndLook = [&Seen](TForm* D) {
    auto* F = dynamic_cast<TFormZuzAnimations*>(D);
    if (!F)
      return mrCancel;
    D->Show();
    Seen = {true, F->PanelEditor->Visible(), F->SelectedAnimation()};
    D->Hide();
    return mrOk;
  };
  ZuzShowModalDialog = ShowAndLook;
  TEditorChart Bare;
  EXPECT_TRUE(TFormZuzAnimations::Edit(nullptr, &Bare));
  EXPECT_TRUE(Seen.Shown);
  EXPECT_FALSE(Seen.EditorVisible);
  EXPECT_EQ(Seen.Selected, nullptr);

  TZuzAnimationTool* First = AddTool(QStringLiteral("Transform"));
  AddTool(QStringLiteral("Animation"));
  ZuzShowModalDialog = ShowAndLook;
  Seen = {};
  EXPECT_TRUE(TFormZuzAnimations::Edit(nullptr, Chart.get()));
  EXPECT_TRUE(Seen.Shown);
  EXPECT_TRUE(Seen.EditorVisible);
  EXPECT_EQ(Seen.Selected, First);
}

TEST_F(AnimationsPageTest, ThePageAsAUserSeesIt)
{
  const TGoldenLook Look;
  AddTool(QStringLiteral("Animation"));
  MenuItem(QStringLiteral("Number"))->Click();
  Page->PageControl2->SetActivePage(Page->TabAnimation);
  const QImage Shot = Host->Form()->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GOLDEN(Shot, QStringLiteral("animations_page"), 24, 300);
}

// A user adds a number animation from the pop-up menu, types its duration
// (letters change nothing, digits set it at once), plays it, pauses it and
// steps it one frame: the player stays paused, a frame further on.
TEST_F(AnimationsPageTest, AUserAddsTypesPlaysPausesAndStepsWithTheMouse)
{
  FATHOMIX_UNDER_X();
  TAnimationTestClock Clock;
  TZuzAnimationTool* Tool = AddTool(QStringLiteral("Animation"));
  ASSERT_NE(Tool, nullptr);
  Host->Form()->SetBounds(60, 60, 700, 420);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return OnScreen(Host->Form()); }, "the page on the screen"))
      return;
    // On a busy machine a click that lands while the window manager still
    // places the window is lost: the user clicks again.
    QPoint Number;
    for (int Try = 0; Try < 3 && Number.isNull(); ++Try) {
      User.Click(User.OnMain([&] { return CentreOf(Page->SBAddItem); }));
      QElapsedTimer Waited;
      Waited.start();
      while (Waited.elapsed() < 5000 && User.OnMain([&] { return MenuItemPoint(QStringLiteral("Number")); }).isNull())
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      Number = User.OnMain([&] { return MenuItemPoint(QStringLiteral("Number")); });
    }
    if (Number.isNull()) {
      ADD_FAILURE() << "the menu of animation classes never showed";
      return;
    }
    User.Click(Number);
    if (!User.WaitFor([&] { return Tool->GetAnimations().Count() == 1; }, "the number animation"))
      return;
    auto* N = User.OnMain([&] { return dynamic_cast<TNumberAnimation*>(Tool->GetAnimations().Get(0)); });
    ASSERT_NE(N, nullptr);
    User.OnMain([&] {
      EXPECT_EQ(Page->LBItems->Count(), 1);
      EXPECT_EQ(Page->SelectedItem(), N);
      EXPECT_EQ(N->FTagObject, Chart.get());
      N->SetInst(Chart.get());
      N->SetProp(QStringLiteral("Title.Font.Size"));
      N->SetStartValue(8);
      N->SetEndValue(20);
    });

    User.Click(User.OnMain([&] { return TabPoint(Page->PageControl2, QStringLiteral("Animation")); }));
    if (!User.WaitFor([&] { return Page->PageControl2->ActivePage() == Page->TabAnimation; }, "the Animation tab"))
      return;
    TEdit* Duration = User.OnMain([&] { return Page->IAnimEditor->EDuration; });
    User.Click(User.OnMain([&] { return CentreOf(Duration); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("abc"));
    User.WaitFor([&] { return Duration->Text() == QStringLiteral("abc"); }, "the letters typed");
    EXPECT_EQ(User.OnMain([&] { return N->Duration(); }), 1000) << "letters keep the duration";
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("2500"));
    User.WaitFor([&] { return N->Duration() == 2500; }, "the typed duration");

    User.Click(User.OnMain([&] { return CentreOf(Page->SBPlay); }));
    if (!User.WaitFor([&] { return Page->SelectedAnimate()->Playing(); }, "the play"))
      return;
    User.OnMain([&] {
      Clock.Step(1); // frame 0 opens the window
      Clock.Step(500);
      EXPECT_FALSE(Page->SBPlay->Enabled());
      EXPECT_TRUE(Page->SBStop->Enabled());
      EXPECT_FALSE(Page->SBFrame->Enabled());
    });
    User.Click(User.OnMain([&] { return CentreOf(Page->SBPause); }));
    if (!User.WaitFor([&] { return Page->SelectedAnimate()->Paused(); }, "the pause"))
      return;
    const int32_t Frame = User.OnMain([&] {
      EXPECT_TRUE(Page->SBFrame->Enabled());
      Clock.Now += 500; // the clock runs on while paused
      return Page->SelectedAnimate()->CurrentFrame();
    });
    User.Click(User.OnMain([&] { return CentreOf(Page->SBFrame); }));
    User.WaitFor([&] { return Page->SelectedAnimate()->CurrentFrame() == Frame + 1; }, "one frame further");
    User.OnMain([&] {
      EXPECT_TRUE(Page->SelectedAnimate()->Paused()) << "the step leaves the player paused";
      EXPECT_TRUE(Page->SBFrame->Enabled());
      // 1001 ms of 2500 elapsed: 8 + 12 x 0.4004, rounded into the size.
      EXPECT_EQ(Chart->Title()->Font()->Size(), 13);
    });
    User.Click(User.OnMain([&] { return CentreOf(Page->SBStop); }));
    User.WaitFor([&] { return !Page->SelectedAnimate()->Playing() && !Page->SelectedAnimate()->Paused(); }, "the stop");
    User.OnMain([&] { EXPECT_TRUE(Page->SBPlay->Enabled()); });
  });
}

// ---- the option editors ----------------------------------------------------------------------

class AnimationEditorsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    RegisterZuzAnimationUnits();
    Chart = std::make_unique<TEditorChart>();
    Chart->SetName(QStringLiteral("Chart1"));
    Host = std::make_unique<TEditorHost>(420, 320);
  }
  template <class A>
  A* MakeAnimation()
  {
    auto* Anim = new A(Chart.get());
    Anim->FTagObject = Chart.get();
    return Anim;
  }
  TAnimationEditors* PropertyEditor(TZuzAnimation* A)
  {
    auto* E = new TAnimationEditors(Host->Form());
    E->SetAlign(alClient);
    AddFormTo(E, Host->AddClientPage(), A);
    E->PageControl1->ClickTab(E->TabProperty->TabIndex());
    return E;
  }
  // Selects the node reached by the captions under the root.
  static TTreeNode* Walk(TTreeView* Tree, const QStringList& Path)
  {
    TTreeNode* N = Tree->TopItem(0);
    for (const QString& Step : Path) {
      TTreeNode* Next = nullptr;
      for (int32_t I = 0; N && I < N->Count(); ++I)
        if (N->Item(I)->Text() == Step)
          Next = N->Item(I);
      N = Next;
    }
    return N;
  }

  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TEditorHost> Host;
};

TEST_F(AnimationEditorsTest, DurationStartTimeAndSwitches)
{
  auto* A = MakeAnimation<TNumberAnimation>();
  auto* E = new TAnimationEditor(Host->Form());
  AddFormTo(E, Host->AddClientPage(), A);
  const struct {
    TEdit* Edit;
    const char* Text;
    int32_t Duration, Start;
  } Rows[] = {{E->EDuration, "abc", 1000, 0},
              {E->EDuration, "2500", 2500, 0},
              {E->EStartTime, "later", 2500, 0},
              {E->EStartTime, "300", 2500, 300}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Text);
    R.Edit->SetText(QString::fromLatin1(R.Text));
    EXPECT_EQ(A->Duration(), R.Duration);
    EXPECT_EQ(A->StartTime(), R.Start);
  }
  E->ETitle->SetText(QStringLiteral("Grow"));
  EXPECT_EQ(A->Title(), QStringLiteral("Grow"));
  ToggleCheck(E->CBLoop);
  ToggleCheck(E->CBTwoWay);
  ToggleCheck(E->CBInverted);
  ToggleCheck(E->CBEnabled);
  EXPECT_TRUE(A->Loop());
  EXPECT_TRUE(A->TwoWay());
  EXPECT_TRUE(A->Inverted());
  EXPECT_FALSE(A->Enabled());
}

TEST_F(AnimationEditorsTest, TheTimingGalleryFollowsTheEasing)
{
  auto* A = MakeAnimation<TNumberAnimation>();
  auto* E = new TAnimationEditor(Host->Form());
  AddFormTo(E, Host->AddClientPage(), A);
  E->PageControl1->ClickTab(E->TabTiming->TabIndex());
  ASSERT_EQ(E->Gallery->ChartCount(), 8);
  const auto BounceValue = [E](int32_t Point) {
    return E->Gallery->Chart(6)->GetSeries(0)->YValues()->GetValue(Point);
  };
  // "In": the bounce happens near 0 at the start; "Out": near 1 at the end.
  EXPECT_LT(std::abs(BounceValue(5)), 0.2);
  ChooseItem(E->CBEasing, 1);
  EXPECT_EQ(A->TimingStyle(), atOut);
  ASSERT_EQ(E->Gallery->ChartCount(), 8);
  EXPECT_GT(BounceValue(95), 0.8);
  EXPECT_LT(BounceValue(5), 0.5);
  ChooseItem(E->CBTiming, 3);
  EXPECT_EQ(A->Timing(), atExp);
  EXPECT_EQ(E->Gallery->SelectedChart(), E->Gallery->Chart(3));
  E->Gallery->SelectChart(E->Gallery->Chart(6));
  EXPECT_EQ(A->Timing(), atBounce);
  EXPECT_EQ(E->CBTiming->ItemIndex(), 6);
  // Picking a sample plays the dot, whether or not the form is on screen.
  E->IPointerAnim->GetAnimate()->Stop();
  E->Hide();
  E->Gallery->SelectChart(E->Gallery->Chart(5));
  EXPECT_TRUE(E->IPointerAnim->GetAnimate()->Playing());
  E->IPointerAnim->GetAnimate()->Stop();
  E->Gallery->SelectChart(E->Gallery->Chart(6));
  // The dot runs along the chosen curve.
  E->PointerAnimFrame(nullptr, 0.5f);
  TChartSeries* Dot = E->Gallery->Chart(6)->GetSeries(1);
  EXPECT_TRUE(Dot->Active());
  EXPECT_EQ(Dot->XValues()->GetValue(0), 50);
  EXPECT_DOUBLE_EQ(Dot->YValues()->GetValue(0), BounceValue(50));
  EXPECT_FALSE(E->Gallery->Chart(3)->GetSeries(1)->Active());
}

TEST_F(AnimationEditorsTest, ThePropertyTreeBuildsPathsFromTheChart)
{
  auto* A = MakeAnimation<TNumberAnimation>();
  TAnimationEditors* E = PropertyEditor(A);
  ASSERT_EQ(E->TreeView1->TopCount(), 1);
  TTreeNode* Root = E->TreeView1->TopItem(0);
  EXPECT_EQ(Root->Data(), Chart.get());
  // The chart never appears again below itself.
  EXPECT_EQ(E->TreeView1->FindNode(QStringLiteral("ParentChart")), nullptr);
  const std::function<bool(TTreeNode*)> HoldsRoot = [&](TTreeNode* N) {
    for (int32_t I = 0; I < N->Count(); ++I)
      if (N->Item(I)->Data() == Chart.get() || HoldsRoot(N->Item(I)))
        return true;
    return false;
  };
  EXPECT_FALSE(HoldsRoot(Root));

  TTreeNode* Font = Walk(E->TreeView1, {QStringLiteral("Title"), QStringLiteral("Font")});
  ASSERT_NE(Font, nullptr);
  E->TreeView1->SetSelected(Font);
  const int32_t Size = E->LProps->Items()->IndexOf(QStringLiteral("Size"));
  ASSERT_GE(Size, 0);
  E->LProps->ClickItem(Size);
  EXPECT_EQ(A->Instance(), Chart.get());
  EXPECT_EQ(A->PropertyName(), QStringLiteral("Title.Font.Size"));
  // Only number properties are offered to a number animation.
  EXPECT_LT(E->LProps->Items()->IndexOf(QStringLiteral("Name")), 0);
}

TEST_F(AnimationEditorsTest, AColourAnimationListsOnlyColours)
{
  auto* A = MakeAnimation<TColorsAnimation>();
  TAnimationEditors* E = PropertyEditor(A);
  EXPECT_TRUE(E->TabColor->TabVisible());
  EXPECT_FALSE(E->TabNumber->TabVisible());
  TTreeNode* Title = Walk(E->TreeView1, {QStringLiteral("Title")});
  ASSERT_NE(Title, nullptr);
  E->TreeView1->SetSelected(Title);
  ASSERT_GT(E->LProps->Count(), 0);
  for (int32_t I = 0; I < E->LProps->Count(); ++I) {
    const TPropInfo* P = GetPropInfo(Chart->Title(), E->LProps->Items()->Strings(I));
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->TypeName(), QStringLiteral("TColor")) << P->Name.toStdString();
  }
  EXPECT_LT(E->LProps->Items()->IndexOf(QStringLiteral("Visible")), 0);
  // Every node's object holds a colour or further objects.
  const std::function<void(TTreeNode*)> Check = [&](TTreeNode* N) {
    const TProperties P(dynamic_cast<TPersistent*>(N->Data()));
    bool Any = dynamic_cast<TCollection*>(N->Data()) != nullptr;
    for (int32_t I = 0; I < P.Count() && !Any; ++I)
      Any = P.IsColorProperty(I) || P.IsKind(I, tkClass);
    EXPECT_TRUE(Any) << N->Text().toStdString();
    for (int32_t I = 0; I < N->Count(); ++I)
      Check(N->Item(I));
  };
  Check(E->TreeView1->TopItem(0));
}

TEST_F(AnimationEditorsTest, ValuesColoursAndMethodAreEdited)
{
  auto* N = MakeAnimation<TNumberAnimation>();
  N->SetStartValue(1.5);
  TAnimationEditors* E = PropertyEditor(N);
  EXPECT_EQ(E->EStart->Text(), QStringLiteral("1.5"));
  E->EStart->SetText(QStringLiteral("x"));
  EXPECT_DOUBLE_EQ(N->StartValue(), 1.5);
  E->EEnd->SetText(QStringLiteral("42"));
  EXPECT_DOUBLE_EQ(N->EndValue(), 42);
  ToggleCheck(E->CBKeepEnd);
  EXPECT_TRUE(N->KeepEndValue());

  auto* C = MakeAnimation<TColorsAnimation>();
  C->SetMethod(TColorsAnimation::cmHLS);
  TAnimationEditors* CE = PropertyEditor(C);
  EXPECT_EQ(CE->CBMethod->ItemIndex(), 1);
  ChooseItem(CE->CBMethod, 0);
  EXPECT_EQ(C->Method(), TColorsAnimation::cmRGB);
  {
    const TColorDialogAnswer Answer(0x0000FF);
    CE->BEndColor->Click();
  }
  EXPECT_EQ(TColor(int64_t(C->EndValue())), TColor(0x0000FF));
}

// A user picks the chart's title font in the object tree and its Size in
// the property list: the animation then animates Title.Font.Size of the
// chart.
TEST_F(AnimationEditorsTest, AUserPicksAPropertyWithTheMouse)
{
  FATHOMIX_UNDER_X();
  auto* A = MakeAnimation<TNumberAnimation>();
  auto* E = new TAnimationEditors(Host->Form());
  E->SetAlign(alClient);
  Host->Form()->SetBounds(60, 60, 420, 320);
  AddFormTo(E, Host->AddClientPage(), A);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return OnScreen(Host->Form()); }, "the editor on the screen"))
      return;
    User.Click(User.OnMain([&] { return TabPoint(E->PageControl1, QStringLiteral("Property")); }));
    if (!User.WaitFor([&] { return E->TreeView1->TopCount() == 1; }, "the object tree"))
      return;
    EXPECT_EQ(User.OnMain([&] { return A->PropertyName(); }), String()) << "showing the tree sets nothing";
    QPoint Root;
    if (!User.WaitFor(
            [&] {
              Root = NodePoint(E->TreeView1, QStringLiteral("Chart1"));
              return !Root.isNull();
            },
            "the chart's node"))
      return;
    User.Click(Root);
    User.Key(QStringLiteral("Right")); // opens the chart's node
    User.WaitFor([&] { return E->TreeView1->TopItem(0)->Expanded(); }, "the chart's node open");
    // The title lies below the fold: typing its name finds it, as in any
    // tree, and the arrow key opens it.
    User.Type(QStringLiteral("Title"));
    if (!User.WaitFor([&] { return E->TreeView1->Selected() && E->TreeView1->Selected()->Data() == Chart->Title(); },
                      "the title's node"))
      return;
    User.Key(QStringLiteral("Right"));
    User.WaitFor([&] { return E->TreeView1->Selected()->Expanded(); }, "the title's node open");
    // Down through the title's objects to its font.
    const auto At = [&] { return User.OnMain([&] { return E->TreeView1->Selected(); }); };
    for (int Steps = 0; Steps < 8 && At()->Data() != Chart->Title()->Font(); ++Steps) {
      TTreeNode* Before = At();
      User.Key(QStringLiteral("Down"));
      User.WaitFor([&] { return E->TreeView1->Selected() != Before; }, "the next node");
    }
    ASSERT_EQ(At()->Data(), Chart->Title()->Font());
    EXPECT_EQ(At()->Parent()->Data(), Chart->Title());
    int32_t Size = -1;
    if (!User.WaitFor(
            [&] {
              Size = E->LProps->Items()->IndexOf(QStringLiteral("Size"));
              return Size >= 0;
            },
            "the font's properties"))
      return;
    User.Click(User.OnMain([&] { return RowPoint(E->LProps, Size); }));
    User.WaitFor([&] { return A->PropertyName() == QStringLiteral("Title.Font.Size"); }, "the path");
    User.OnMain([&] { EXPECT_EQ(A->Instance(), Chart.get()); });
  });
}

// Opening the Property tab of an animation that already animates a
// property shows its tree without changing what it animates.
TEST_F(AnimationEditorsTest, ShowingThePropertyTabKeepsThePathItAnimates)
{
  for (TNumberAnimation* A :
       std::initializer_list<TNumberAnimation*>{MakeAnimation<TNumberAnimation>(), MakeAnimation<TColorsAnimation>()}) {
    SCOPED_TRACE(A->ClassName().toStdString());
    A->SetInst(Chart.get());
    const String Path =
        dynamic_cast<TColorsAnimation*>(A) ? QStringLiteral("Title.Font.Color") : QStringLiteral("Title.Font.Size");
    A->SetProp(Path);
    TAnimationEditors* E = PropertyEditor(A);
    ASSERT_EQ(E->TreeView1->TopCount(), 1);
    EXPECT_EQ(A->Instance(), Chart.get());
    EXPECT_EQ(A->PropertyName(), Path);
    // The node the path runs through shows its property chosen; another
    // node's like-named property is not the animation's.
    TTreeNode* Font = Walk(E->TreeView1, {QStringLiteral("Title"), QStringLiteral("Font")});
    ASSERT_NE(Font, nullptr);
    E->TreeView1->SetSelected(Font);
    ASSERT_GE(E->LProps->ItemIndex(), 0);
    EXPECT_EQ(QStringLiteral("Title.Font.") + E->LProps->Items()->Strings(E->LProps->ItemIndex()), Path);
    EXPECT_EQ(A->PropertyName(), Path);
    TTreeNode* FootFont = Walk(E->TreeView1, {QStringLiteral("Foot"), QStringLiteral("Font")});
    ASSERT_NE(FootFont, nullptr);
    E->TreeView1->SetSelected(FootFont);
    EXPECT_EQ(E->LProps->ItemIndex(), 0);
    EXPECT_EQ(A->PropertyName(), QStringLiteral("Foot.Font.") + E->LProps->Items()->Strings(0));
  }
}

// A start or end value taken from another object's property shows that
// property's value, not the value stored beside the link.
TEST_F(AnimationEditorsTest, LinkedValuesShowWhatTheLinkReads)
{
  Chart->Title()->Font()->SetSize(14);
  Chart->Title()->Font()->SetColor(clRed);
  Chart->Foot()->Font()->SetColor(clBlue);
  auto* N = MakeAnimation<TNumberAnimation>();
  N->SetStartValue(1.5);
  N->SetEndValue(2.5);
  N->StartLink()->SetInst(Chart.get());
  N->StartLink()->SetProp(QStringLiteral("Title.Font.Size"));
  TAnimationEditors* E = PropertyEditor(N);
  EXPECT_EQ(E->EStart->Text(), QStringLiteral("14"));
  EXPECT_EQ(E->EEnd->Text(), QStringLiteral("2.5"));

  auto* C = MakeAnimation<TColorsAnimation>();
  C->SetStart(clGreen);
  C->SetEnd(clYellow);
  C->StartLink()->SetInst(Chart.get());
  C->StartLink()->SetProp(QStringLiteral("Title.Font.Color"));
  C->EndLink()->SetInst(Chart.get());
  C->EndLink()->SetProp(QStringLiteral("Foot.Font.Color"));
  TAnimationEditors* CE = PropertyEditor(C);
  EXPECT_EQ(CE->BStartColor->SymbolColor(), clRed);
  EXPECT_EQ(CE->BEndColor->SymbolColor(), clBlue);
}

} // namespace

// What program code frees while the gallery of "Add" or the animations
// dialog waits: the page, the page's owner (the gallery's owner too, or
// the dialog's), or the chart whose list the new tool would join. The
// chart's animations stay as they were and nothing freed is touched (run
// under valgrind), nor is anything freed twice.
TEST_F(AnimationsPageTest, WhatIsFreedWhileTheGalleryOrDialogWaitsTakesNoAnswer)
{
  struct TCase {
    const char* Name;
    // Asks the user about Tool's player or the chart; the answer.
    std::function<bool(TZuzAnimationTool* Tool)> Ask;
    std::function<void()> Free;
  };
  const auto Add = [this](TZuzAnimationTool*) {
    Page->BAdd->Click();
    return false;
  };
  const auto PlayerDialog = [this](TZuzAnimationTool* Tool) {
    return TFormZuzAnimations::Edit(Host->Form(), Tool->Animate());
  };
  const auto ChartDialog = [this](TZuzAnimationTool*) { return TFormZuzAnimations::Edit(Host->Form(), Chart.get()); };
  const auto FreePage = [this] {
    delete Page;
    Page = nullptr;
  };
  const auto FreeOwner = [this] {
    Host.reset();
    Page = nullptr;
  };
  const auto FreeChart = [this] { Chart.reset(); };
  const TCase Cases[] = {
      {"add, the page freed", Add, FreePage},
      {"add, the page's owner freed", Add, FreeOwner},
      {"add, the chart freed", Add, FreeChart},
      {"dialog over a player, its owner freed", PlayerDialog, FreeOwner},
      {"dialog over a chart, its owner freed", ChartDialog, FreeOwner},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    TZuzAnimationTool* Tool = AddTool(QStringLiteral("Animation"));
    ASSERT_NE(Tool, nullptr);
    int32_t Shown = 0;
    // The gallery answers OK on a tool's line, as a user picks one.
    ZuzShowModalDialog = [&](TForm* D) {
      if (auto* G = dynamic_cast<TZuzAnimationsGallery*>(D)) {
        G->FillTools();
        G->LBTool->SetItemIndex(G->LBTool->Items()->IndexOf(QStringLiteral("Animation")));
      }
      if (Shown++ == 0)
        C.Free();
      return mrOk;
    };
    EXPECT_FALSE(C.Ask(Tool));
    EXPECT_EQ(Shown, 1);
    if (Chart) {
      EXPECT_EQ(Chart->Animations().Count(), 1);
    }
  }
}
