// The panel page on a real chart: colour with its default box, bevels,
// round border, margins with their percent rule, the back image box, and
// the editors made on the first visit of their tab.
#include "EditorTestSupport.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/BackImage.h"
#include "chart/core/ZuzUnits.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/PanelEditor.h"
#include "chart/editor/SmallEditors.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "platform/Bitmap.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class PanelEditor : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TEditorChart>();
    Host = std::make_unique<TEditorHost>(460, 340);
    Page = TFormZuzPanel::InsertAt(Host->Form(), Host->AddClientPage(), Chart.get());
  }
  void TearDown() override
  {
    Host.reset();
    Chart.reset();
  }
  void ShowTab(TTabSheet* Tab) { Tab->PageControl()->ClickTab(Tab->TabIndex()); }

  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TEditorHost> Host;
  TFormZuzPanel* Page = nullptr;
};

TEST_F(PanelEditor, InputsWriteThePanelAndRepaint)
{
  using Row = TEditorRow<TFormZuzPanel, TEditorChart>;
  const Row Rows[] = {
      {"inner bevel", [](TFormZuzPanel& P) { ChooseItem(P.CBInner, 1); },
       [](TEditorChart& C) { return C.BevelInner() == bvLowered; }},
      {"outer bevel none", [](TFormZuzPanel& P) { ChooseItem(P.CBOuter, 0); },
       [](TEditorChart& C) { return C.BevelOuter() == bvNone; }},
      {"bevel width", [](TFormZuzPanel& P) { P.SEPanelWi->SetText(QStringLiteral("6")); },
       [](TEditorChart& C) { return C.BevelWidth() == 6; }},
      {"separation", [](TFormZuzPanel& P) { P.SEPanelBor->SetText(QStringLiteral("8")); },
       [](TEditorChart& C) { return C.BorderWidth() == 8; }},
      {"left margin", [](TFormZuzPanel& P) { P.SELeftMa->SetText(QStringLiteral("20")); },
       [](TEditorChart& C) { return C.MarginLeft() == 20; }},
      {"pixel units", [](TFormZuzPanel& P) { ChooseItem(P.CBMarUnits, 1); },
       [](TEditorChart& C) { return C.MarginUnits() == muPixels; }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TearDown();
    SetUp();
    const QImage Before = Chart->Render();
    R.Input(*Page);
    EXPECT_TRUE(R.Holds(*Chart));
    EXPECT_NE(Chart->Render(), Before);
  }
}

TEST_F(PanelEditor, RoundBorder)
{
  Chart->Border()->SetVisible(true);
  ShowTab(Page->TabBorders);
  ASSERT_NE(Page->IBorderEditor, nullptr);
  const QImage Before = Chart->Render();
  Page->TBRound->SetPosition(30);
  EXPECT_EQ(Chart->BorderRound(), 30);
  EXPECT_EQ(Page->LRound->Caption(), QStringLiteral("30"));
  EXPECT_NE(Chart->Render(), Before);
}

TEST_F(PanelEditor, DefaultColour)
{
  ASSERT_EQ(Chart->Color(), clBtnFace);
  Page->Hide();
  Page->Show();
  EXPECT_TRUE(Page->CBColorDef->Checked());
  EXPECT_FALSE(Page->CBColorDef->Enabled());
  {
    TColorDialogAnswer Red(0x0000FF);
    Page->BPanelColor->Click();
  }
  EXPECT_EQ(Chart->Color(), 0x0000FF);
  EXPECT_FALSE(Page->CBColorDef->Checked());
  EXPECT_TRUE(Page->CBColorDef->Enabled());
  ToggleCheck(Page->CBColorDef);
  EXPECT_EQ(Chart->Color(), clBtnFace);
  EXPECT_FALSE(Page->CBColorDef->Enabled());
}

TEST_F(PanelEditor, PercentMarginsLeaveRoom)
{
  // Left pairs with right and top with bottom: the second margin of a pair
  // is refused when the two would leave no room between them.
  struct Case {
    const char* Name;
    TZuzUnits Units;
    TEdit* TFormZuzPanel::*FirstEdit;
    TEdit* TFormZuzPanel::*SecondEdit;
    int32_t First, Second;
    bool Taken;
  };
  const Case Cases[] = {
      {"percent, left 40 and right 60 refused", muPercent, &TFormZuzPanel::SELeftMa, &TFormZuzPanel::SERightMa, 40, 60,
       false},
      {"percent, left 40 and right 59 taken", muPercent, &TFormZuzPanel::SELeftMa, &TFormZuzPanel::SERightMa, 40, 59,
       true},
      {"percent, top 40 and bottom 60 refused", muPercent, &TFormZuzPanel::SETopMa, &TFormZuzPanel::SEBotMa, 40, 60,
       false},
      {"percent, bottom 40 and top 59 taken", muPercent, &TFormZuzPanel::SEBotMa, &TFormZuzPanel::SETopMa, 40, 59,
       true},
      {"percent, left 90 leaves the top free", muPercent, &TFormZuzPanel::SELeftMa, &TFormZuzPanel::SETopMa, 90, 50,
       true},
      {"pixels, left and right 1500 taken", muPixels, &TFormZuzPanel::SELeftMa, &TFormZuzPanel::SERightMa, 1500, 1500,
       true},
  };
  // The panel's margin shown by each edit.
  auto MarginOf = [this](TEdit* Edit) {
    const std::pair<TEdit*, int32_t> Sides[] = {{Page->SELeftMa, Chart->MarginLeft()},
                                                {Page->SETopMa, Chart->MarginTop()},
                                                {Page->SERightMa, Chart->MarginRight()},
                                                {Page->SEBotMa, Chart->MarginBottom()}};
    for (const auto& [E, Margin] : Sides)
      if (E == Edit)
        return Margin;
    ADD_FAILURE() << "no margin edit";
    return -1;
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    ChooseItem(Page->CBMarUnits, C.Units);
    TEdit* First = (*Page).*C.FirstEdit;
    TEdit* Second = (*Page).*C.SecondEdit;
    First->SetText(IntToStr(C.First));
    ASSERT_EQ(MarginOf(First), C.First);
    // A refused margin keeps the one it had, in the panel and the edit.
    const int32_t Holds = C.Taken ? C.Second : MarginOf(Second);
    Second->SetText(IntToStr(C.Second));
    EXPECT_EQ(MarginOf(Second), Holds);
    EXPECT_EQ(Second->Text(), IntToStr(Holds));
  }
  // Back to percent: the up-downs hold 0 to 100 again.
  ChooseItem(Page->CBMarUnits, muPercent);
  EXPECT_EQ(Page->UDLeftMa->Max(), 100);
  EXPECT_EQ(Page->UDLeftMa->Min(), 0);
}

// Emptying a number edit with Backspace writes nothing the user had already
// replaced: the panel keeps the last number typed.
TEST_F(PanelEditor, NumberEditEmptiedByBackspace)
{
  struct Case {
    const char* Name;
    TTabSheet* TFormZuzPanel::*Tab;
    TEdit* TFormZuzPanel::*Edit;
    std::function<int32_t(TEditorChart&)> Value;
  };
  const Case Cases[] = {
      {"top margin", &TFormZuzPanel::TabMargins, &TFormZuzPanel::SETopMa,
       [](TEditorChart& C) { return C.MarginTop(); }},
      {"separation", &TFormZuzPanel::TabSheet2, &TFormZuzPanel::SEPanelBor,
       [](TEditorChart& C) { return C.BorderWidth(); }},
      {"bevel width", &TFormZuzPanel::TabSheet2, &TFormZuzPanel::SEPanelWi,
       [](TEditorChart& C) { return C.BevelWidth(); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TTabSheet* Tab = Page->*C.Tab;
    if (Tab == Page->TabSheet2)
      ShowTab(Page->TabBorders);
    ShowTab(Tab);
    TEdit* Edit = Page->*C.Edit;
    TypeIntoEdit(Edit, QStringLiteral("47"));
    ASSERT_EQ(C.Value(*Chart), 47);
    QTest::keyClick(Edit->Handle(), Qt::Key_Backspace);
    EXPECT_EQ(C.Value(*Chart), 4);
    QTest::keyClick(Edit->Handle(), Qt::Key_Backspace);
    EXPECT_EQ(Edit->Text(), QString());
    EXPECT_EQ(C.Value(*Chart), 4);
    QTest::keyClicks(Edit->Handle(), QStringLiteral("-"));
    EXPECT_EQ(C.Value(*Chart), 4);
  }
}

// Pointed at another panel, the editors made earlier edit that panel's
// parts, and the controls write into it.
TEST_F(PanelEditor, AnotherPanelRetargetsEveryEditor)
{
  for (TTabSheet* T : {Page->TabGradient, Page->TabShadow, Page->TabEmboss, Page->TabImage, Page->TabBorders})
    ShowTab(T);
  ASSERT_NE(Page->IBorderEditor, nullptr);
  TEditorChart Other;
  Page->RefreshPanel(&Other);
  EXPECT_EQ(Page->FGradientEditor->TheGradient, Other.Gradient());
  EXPECT_EQ(Page->IBorderEditor->ThePen, Other.Border());
  ShowTab(Page->TabSheet2);
  Page->SEPanelWi->SetText(QStringLiteral("9"));
  EXPECT_EQ(Other.BevelWidth(), 9);
  EXPECT_NE(Chart->BevelWidth(), 9);
}

// The ranges and steps of the round bar and the bevel numbers, and the
// values the form starts with before a panel is shown.
TEST_F(PanelEditor, BarsAndNumbersTakeTheirRanges)
{
  ExpectControlRanges({
      {"round", Page->TBRound, 0, 100, 5},
      {"separation", Page->UDPanelBor, 0, 100, 1},
      {"bevel width", Page->UDPanelWi, 1, 100, 1},
  });
  EXPECT_EQ(Page->TBRound->LineSize(), 5);
  TFormZuzPanel Fresh(nullptr, nullptr);
  EXPECT_EQ(Fresh.UDPanelWi->Position(), 1);
  for (TUpDown* U : {Fresh.UDTopMa, Fresh.UDLeftMa, Fresh.UDBotMa, Fresh.UDRightMa})
    EXPECT_EQ(U->Position(), 3);
  EXPECT_EQ(Fresh.PageControl1->ActivePage(), Fresh.TabBack);
}

// Pointed at no panel, the page writes into none, not even through the
// editors made for the panel before; pointed at another afterwards, every
// editor edits that one.
TEST_F(PanelEditor, NoPanelThenAnotherLeavesTheFirstAlone)
{
  for (TTabSheet* T : {Page->TabGradient, Page->TabShadow, Page->TabEmboss, Page->TabImage, Page->TabBorders})
    ShowTab(T);
  ASSERT_NE(Page->IBorderEditor, nullptr);
  const bool BorderShown = Chart->Border()->Visible();
  Page->RefreshPanel(nullptr);
  EXPECT_EQ(Page->FGradientEditor->TheGradient, nullptr);
  EXPECT_EQ(Page->FShadowEditor->Shadow, nullptr);
  EXPECT_EQ(Page->FEmbossEditor->Shadow, nullptr);
  EXPECT_EQ(Page->FImageEditor->Image, nullptr);
  EXPECT_EQ(Page->IBorderEditor->ThePen, nullptr);
  ShowTab(Page->TabBorder);
  ToggleCheck(Page->IBorderEditor->CBVisible);
  EXPECT_EQ(Chart->Border()->Visible(), BorderShown);

  TEditorChart Other;
  Page->RefreshPanel(&Other);
  EXPECT_EQ(Page->FGradientEditor->TheGradient, Other.Gradient());
  EXPECT_EQ(Page->FShadowEditor->Shadow, Other.Shadow());
  EXPECT_EQ(Page->FEmbossEditor->Shadow, Other.Emboss());
  EXPECT_EQ(Page->IBorderEditor->ThePen, Other.Border());
}

// As the user presses the keys: Up in a percent margin that would leave no
// room is refused and the box keeps the margin; Right on the round bar
// moves it one step of 5.
TEST_F(PanelEditor, MarginAndRoundKeysUnderX)
{
  FATHOMIX_UNDER_X();
  Host->Form()->SetBounds(60, 60, 460, 340);
  Host->Form()->Show();
  Chart->SetMarginLeft(40);
  Chart->SetMarginRight(58);
  Page->Hide();
  Page->Show();
  ShowTab(Page->TabMargins);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host->Form()->Handle()); }, "the panel page on the screen"))
      return;
    User.Click(User.OnMain([&] {
      return ToQPoint(Page->SERightMa->ClientToScreen(TPoint{Page->SERightMa->ClientWidth() / 2, 8}));
    }));
    User.Key(QStringLiteral("Up"));
    User.WaitFor([&] { return Chart->MarginRight() == 59; }, "the right margin at 59");
    EXPECT_EQ(User.OnMain([&] { return Chart->MarginRight(); }), 59);
    User.Key(QStringLiteral("Up"));
    EXPECT_EQ(User.OnMain([&] { return Page->SERightMa->Text(); }), QStringLiteral("59"));
    // Had the refused step been taken, Down would come back to 59, not 58.
    User.Key(QStringLiteral("Down"));
    User.WaitFor([&] { return Chart->MarginRight() != 59; }, "the right margin stepped down");
    EXPECT_EQ(User.OnMain([&] { return Chart->MarginRight(); }), 58);
    User.OnMain([&] {
      ShowTab(Page->TabBorders);
      ShowTab(Page->TabBorder);
    });
    User.Click(User.OnMain([&] {
      return ToQPoint(Page->TBRound->ClientToScreen(TPoint{4, Page->TBRound->ClientHeight() / 2}));
    }));
    const int32_t Before = User.OnMain([&] { return Chart->BorderRound(); });
    User.Key(QStringLiteral("Right"));
    User.WaitFor([&] { return Chart->BorderRound() != Before; }, "the round moved");
    EXPECT_EQ(User.OnMain([&] { return Chart->BorderRound(); }), Before + 5);
    EXPECT_EQ(User.OnMain([&] { return Page->LRound->Caption(); }), IntToStr(Before + 5));
  });
}

TEST_F(PanelEditor, EditorsAreMadeOnTheirFirstVisit)
{
  EXPECT_EQ(Page->FGradientEditor, nullptr);
  ShowTab(Page->TabGradient);
  ShowTab(Page->TabShadow);
  ShowTab(Page->TabEmboss);
  ShowTab(Page->TabImage);
  ASSERT_NE(Page->FGradientEditor, nullptr);
  ASSERT_NE(Page->FShadowEditor, nullptr);
  ASSERT_NE(Page->FEmbossEditor, nullptr);
  ASSERT_NE(Page->FImageEditor, nullptr);
  EXPECT_NE(Page->FShadowEditor, Page->FEmbossEditor);
  // The image editor sits below the inside box.
  EXPECT_GT(Page->FImageEditor->Top(), Page->PanelBackImage->Top() + Page->PanelBackImage->Height());
  auto* Gradient = Page->FGradientEditor;
  ShowTab(Page->TabBack);
  ShowTab(Page->TabGradient);
  EXPECT_EQ(Page->FGradientEditor, Gradient);

  ShowTab(Page->TabImage);
  ToggleCheck(Page->CBImageInside);
  EXPECT_TRUE(Chart->BackImage()->Inside());
}

// "Back Image Inside" shows the back image's own flag, whether or not the
// back image holds a picture yet: checked by the user before a picture is
// chosen, it still shows checked when the page is shown again.
TEST_F(PanelEditor, TheInsideBoxShowsTheBackImagesFlagWithOrWithoutAPicture)
{
  struct Case {
    const char* Name;
    bool Picture;
    bool Inside;
  };
  const Case Cases[] = {
      {"no picture, inside", false, true},
      {"no picture, not inside", false, false},
      {"a picture, inside", true, true},
      {"a picture, not inside", true, false},
  };
  TBitmap Picture(16, 16);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    if (C.Picture)
      Chart->BackImage()->SetGraphic(&Picture);
    Chart->BackImage()->SetInside(C.Inside);
    Page->Hide();
    Page->Show();
    EXPECT_EQ(Page->CBImageInside->Checked(), C.Inside);
  }
  TearDown();
  SetUp();
  ShowTab(Page->TabImage);
  ToggleCheck(Page->CBImageInside);
  ASSERT_TRUE(Chart->BackImage()->Inside());
  Page->Hide();
  Page->Show();
  EXPECT_TRUE(Page->CBImageInside->Checked());
}

// "Filters..." previews the filters on the picture the panel's canvas
// draws into, whichever of the GDI canvases it is, and edits the panel's
// own filter list.
TEST_F(PanelEditor, FiltersPreviewTheCanvasBackBuffer)
{
  struct Row {
    const char* Name;
    std::function<std::unique_ptr<TCanvas3D>()> Make;
  };
  const Row Rows[] = {{"GDI", [] { return std::make_unique<TZuzCanvas3D>(); }},
                      {"GDI+", [] { return std::make_unique<TGDIPlusCanvas>(); }}};
  const auto Old = ZuzShowModalDialog;
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TearDown();
    SetUp();
    Chart->SetInternalCanvas(R.Make());
    Chart->Render();
    auto* Canvas = dynamic_cast<TZuzCanvas3D*>(Chart->InternalCanvas());
    ASSERT_NE(Canvas, nullptr);
    ASSERT_NE(Canvas->Bitmap(), nullptr);
    TGraphic* Previewed = nullptr;
    TFilterItems* Edited = nullptr;
    ZuzShowModalDialog = [&](TForm* F) {
      auto* E = dynamic_cast<TFiltersEditor*>(F);
      if (E) {
        Previewed = E->Picture;
        Edited = E->FilterItems;
      }
      return mrCancel;
    };
    Page->Button1->Click();
    EXPECT_EQ(Previewed, Canvas->Bitmap());
    EXPECT_EQ(Edited, Chart->Filters());
  }
  ZuzShowModalDialog = Old;
}

TEST_F(PanelEditor, ShowingThePageShowsItsGradientEditorOnTheColorTab)
{
  ShowTab(Page->TabGradient);
  ASSERT_NE(Page->FGradientEditor, nullptr);
  Page->FGradientEditor->Hide();
  Page->Hide();
  Page->Show();
  EXPECT_TRUE(Page->FGradientEditor->Visible());
  EXPECT_EQ(Page->PageControl1->ActivePage(), Page->TabBack);
}

} // namespace
