// The titles, walls and paging pages on a real chart: which title or wall
// is edited, custom title positions, common and single wall sizes, the
// "No pages" rule, the page label and the page-number tool (a class of the
// test's own stands for the tools library's).
#include "EditorTestSupport.h"

#include "chart/core/ChartPage.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/editor/ChartPageNavigator.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/SmallEditors.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/core/TextShape.h"
#include "chart/editor/TitleWallPageEditors.h"
#include "chart/editor/ToolsEditor.h"
#include "chart/series/LineSeries.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/QtConvert.h"
#include "platform/TrackBar.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Exercises the title, wall and paging pages by embedding them in a host window next to a real
// chart, then working their controls and reading the result from the chart, its rendered image or
// the page itself. The fixture makes a fresh chart and host for every test, and Embed puts a page
// into the host. Several tests open a page on one title or wall and then choose another, to see
// that writes follow the choice and leave the first object alone. The page-number tests install
// this class through the global ZuzPageNumToolClass and must reset it afterwards.
class TEditorTestPageNumTool : public TZuzCustomTool {
public:
  using TZuzCustomTool::TZuzCustomTool;
  String ClassName() const override { return QStringLiteral("TEditorTestPageNumTool"); }
  String Description() const override { return QStringLiteral("Page Number"); }
};
// Published while namespace-scope objects are initialised. The reference is kept because the
// page-number tests install its address as the tool class to create.
[[maybe_unused]] const TClassInfo& PageNumToolClass =
    PublishClass<TEditorTestPageNumTool>("TEditorTestPageNumTool", "TZuzCustomTool");

// Holds the chart and the host window the pages are embedded in. Pages point into the chart, so
// the host has to go first.
class TitleWallPage : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TEditorChart>();
    Host = std::make_unique<TEditorHost>(480, 360);
  }
  void TearDown() override
  {
    // The reverse of the order in SetUp: the pages still embedded go with the host while the chart
    // they edit is alive.
    Host.reset();
    Chart.reset();
  }
  // F is named by the caller and the remaining types are deduced from the arguments, which are
  // passed by value. The new panel serves both as the form's first constructor argument and as its
  // parent. A test may delete the returned page itself when something the page edits will not
  // outlive the test body.
  template <class F, class... A>
  F* Embed(A... Args)
  {
    TPanel* Parent = Host->AddClientPage();
    auto* Form = new F(Parent, Args...);
    Form->SetAlign(alClient);
    AddFormTo(Form, Parent);
    return Form;
  }
  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TEditorHost> Host;
};

TEST_F(TitleWallPage, TitleEntryFollowsTheEditedTitle)
{
  struct Case {
    const char* Name;
    std::function<TChartTitle*(TEditorChart&)> Title;
    int32_t Entry;
  };
  // Built with the chart as its argument, yet it is none of the chart's own titles, so the page
  // cannot match it to an entry and shows index 3. That index is also the foot's, as the choice
  // further down shows.
  TChartTitle Loose(Chart.get());
  const Case Cases[] = {
      {"title", [](TEditorChart& C) { return C.Title(); }, 0},
      {"subfoot", [](TEditorChart& C) { return C.SubFoot(); }, 2},
      {"a title of no chart", [&Loose](TEditorChart&) { return &Loose; }, 3},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* Page = Embed<TFormZuzTitle>(C.Title(*Chart), static_cast<TCustomChart*>(Chart.get()));
    EXPECT_EQ(Page->CBTitles->ItemIndex(), C.Entry);
    EXPECT_EQ(Page->TheTitle, C.Title(*Chart));
    EXPECT_FALSE(Page->CreatingForm);
    EXPECT_GT(Page->PageControlTitle->PageCount(), 1);
    // Each row deletes its page, so the next one starts without a page still editing the earlier
    // title.
    delete Page;
  }
  auto* Page = Embed<TFormZuzTitle>(Chart->Title(), static_cast<TCustomChart*>(Chart.get()));
  ChooseItem(Page->CBTitles, 3);
  EXPECT_EQ(Page->TheTitle, Chart->Foot());
  const QImage Before = Chart->Render();
  Chart->Foot()->SetText(QStringLiteral("Survey line 4"));
  ToggleCheck(Page->CBAdjust);
  EXPECT_EQ(Chart->Foot()->AdjustFrame(), Page->CBAdjust->Checked());
  EXPECT_NE(Chart->Render(), Before);
}

// The Margins and Format pages made for the chart's title follow the
// title chosen next: their controls write the foot, and the title keeps
// its own margins and colour.
TEST_F(TitleWallPage, PagesMadeForOneTitleEditTheNextChosen)
{
  auto* Page = Embed<TFormZuzTitle>(Chart->Title(), static_cast<TCustomChart*>(Chart.get()));
  TTextShapeEditor* Text = Page->IZuzObject.get();
  // Visiting both tabs while the title is edited makes the margins and shape forms exist before
  // the choice changes. Forms made only afterwards would start on the foot and prove nothing about
  // following it.
  for (TTabSheet* Tab : {Text->TabMargins, Text->TabFormat})
    Page->PageControlTitle->ClickTab(Tab->TabIndex());
  ASSERT_TRUE(Text->MarginsForm && Text->ShapeForm);
  const int32_t TitleLeft = Chart->Title()->Margins()->Left();
  const bool TitleTransparent = Chart->Title()->Transparent();

  ChooseItem(Page->CBTitles, 3);
  ASSERT_EQ(Page->TheTitle, Chart->Foot());
  Page->PageControlTitle->ClickTab(Text->TabMargins->TabIndex());
  // The new margin must differ from the title's, or a write into the wrong title would go unseen.
  // A title margin of 37 gives 38, and any other gives 37.
  Text->MarginsForm->TBLeft->SetPosition(TitleLeft == 37 ? 38 : 37);
  EXPECT_EQ(Chart->Foot()->Margins()->Left(), Text->MarginsForm->TBLeft->Position());
  EXPECT_EQ(Chart->Title()->Margins()->Left(), TitleLeft);
  Page->PageControlTitle->ClickTab(Text->TabFormat->TabIndex());
  ToggleCheck(Text->ShapeForm->CBTransparent);
  EXPECT_EQ(Chart->Foot()->Transparent(), Text->ShapeForm->CBTransparent->Checked());
  EXPECT_EQ(Chart->Title()->Transparent(), TitleTransparent);
}

// A host without a chart (a tool whose title has none) still gets the
// title's values shown.
TEST_F(TitleWallPage, TitleWithoutAChartIsShown)
{
  TChartTitle Loose(Chart.get());
  // Flipping the flag and setting 7 moves both values off what the title started with, so matching
  // controls show that the page read them from this title.
  Loose.SetAdjustFrame(!Loose.AdjustFrame());
  Loose.SetVertMargin(7);
  auto* Page = Embed<TFormZuzTitle>(&Loose, static_cast<TCustomChart*>(nullptr));
  EXPECT_EQ(Page->CBTitles->ItemIndex(), 3);
  EXPECT_EQ(Page->CBAdjust->Checked(), Loose.AdjustFrame());
  EXPECT_EQ(Page->UDMargin->Position(), 7);
  EXPECT_FALSE(Page->CreatingForm);
  TypeIntoEdit(Page->EMargin, QStringLiteral("12"));
  EXPECT_EQ(Loose.VertMargin(), 12);
  // The title is a local of this test while the host lives until TearDown, so the page has to go
  // before the title does.
  delete Page;
}

// A page given no title shows the form's own state: the custom place's
// edits and up-downs are disabled as the form has them, there being no
// custom position to place.
TEST_F(TitleWallPage, WithoutATitleTheCustomPlaceStaysDisabled)
{
  auto* Page = Embed<TFormZuzTitle>(static_cast<TChartTitle*>(nullptr), static_cast<TCustomChart*>(Chart.get()));
  Page->PageControlTitle->ClickTab(Page->TabPosition->TabIndex());
  // The casts give the edits and up-downs one common pointer type, which the braced list needs for
  // its elements.
  for (TControl* C : {static_cast<TControl*>(Page->ECustLeft), static_cast<TControl*>(Page->UDLeft),
                      static_cast<TControl*>(Page->ECustTop), static_cast<TControl*>(Page->UDTop)})
    EXPECT_FALSE(C->Enabled()) << qPrintable(C->ClassName());
  delete Page;
}

TEST_F(TitleWallPage, TitleCustomPosition)
{
  Chart->Title()->SetText(QStringLiteral("Profile"));
  Chart->Render();
  auto* Page = Embed<TFormZuzTitle>(Chart->Title(), static_cast<TCustomChart*>(Chart.get()));
  Page->PageControlTitle->ClickTab(Page->TabPosition->TabIndex());
  // The custom place and the margin exclude each other: ticking the box enables the position edits
  // and disables the margin edit.
  EXPECT_FALSE(Page->ECustLeft->Enabled());
  EXPECT_TRUE(Page->EMargin->Enabled());
  ToggleCheck(Page->CBCustPos);
  EXPECT_TRUE(Chart->Title()->CustomPosition());
  EXPECT_TRUE(Page->ECustLeft->Enabled());
  EXPECT_FALSE(Page->EMargin->Enabled());
  // On ticking, the up-downs take over the title's present position, so switching to a custom
  // place does not by itself move the title.
  EXPECT_EQ(Page->UDLeft->Position(), Chart->Title()->GetLeft());
  EXPECT_EQ(Page->UDTop->Position(), Chart->Title()->GetTop());
  Page->ECustLeft->SetText(QStringLiteral("40"));
  EXPECT_EQ(Chart->Title()->GetLeft(), 40);
  // The arrows step the position by 5.
  const int32_t Top = Chart->Title()->GetTop();
  // The arrow counts on from the typed value: 40 becomes 45. The other arrow goes down, so the top
  // ends 5 below its reading taken just before.
  Page->UDLeft->ClickButton(btNext);
  EXPECT_EQ(Chart->Title()->GetLeft(), 45);
  Page->UDTop->ClickButton(btPrev);
  EXPECT_EQ(Chart->Title()->GetTop(), Top - 5);
}

TEST_F(TitleWallPage, Walls)
{
  // The page opens on the tab of the wall it is given. The indexes used in these tests are 0 for
  // the left wall, 2 for the bottom and 3 for the back.
  auto* Page = Embed<TFormZuzWall>(static_cast<TCustomChartWall*>(Chart->BottomWall()));
  EXPECT_EQ(Page->TabSubWalls->ActivePageIndex(), 2);
  EXPECT_FALSE(Page->CBAutoHide->Visible());
  EXPECT_FALSE(Page->ShapeForm->TabShadow->TabVisible());
  EXPECT_FALSE(Page->ShapeForm->TabText->TabVisible());

  // RefreshControls points the existing page at another wall, and the controls meant for the back
  // wall alone among these two have to appear: auto hide, shadow and emboss.
  Page->RefreshControls(Chart->BackWall());
  EXPECT_EQ(Page->TabSubWalls->ActivePageIndex(), 3);
  EXPECT_TRUE(Page->CBAutoHide->Visible());
  EXPECT_TRUE(Page->ShapeForm->TabShadow->TabVisible());
  EXPECT_TRUE(Page->ShapeForm->TabEmboss->TabVisible());

  // The common size reaches every wall.
  Page->EAllSize->SetText(QStringLiteral("12"));
  for (TCustomChartWall* W :
       {static_cast<TCustomChartWall*>(Chart->LeftWall()), static_cast<TCustomChartWall*>(Chart->RightWall()),
        static_cast<TCustomChartWall*>(Chart->BackWall()), static_cast<TCustomChartWall*>(Chart->BottomWall())})
    EXPECT_EQ(W->Size(), 12);
  EXPECT_EQ(Page->SEWallSize->Text(), QStringLiteral("12"));

  // One wall.
  Page->TabSubWalls->ClickTab(0);
  ASSERT_EQ(Page->TheWall, Chart->LeftWall());
  // A wall of size 0 has no thickness, and the page disables the dark 3D box for it.
  Page->SEWallSize->SetText(QStringLiteral("0"));
  EXPECT_EQ(Chart->LeftWall()->Size(), 0);
  EXPECT_FALSE(Page->CBDark3D->Enabled());
  const QImage Before = Chart->Render();
  ToggleCheck(Page->CBVisible);
  EXPECT_EQ(Chart->LeftWall()->Visible(), Page->CBVisible->Checked());
  EXPECT_NE(Chart->Render(), Before);
}

// Start and end typed on the Options tab reach the wall chosen, not
// another one.
TEST_F(TitleWallPage, StartAndEndReachTheChosenWall)
{
  // A pointer to member lets a row name its edit before any page exists; it is applied to the page
  // made in that round.
  const struct {
    const char* Name;
    TEdit* TFormZuzWall::*Edit;
    std::function<int32_t(TCustomChartWall*)> Read;
  } Rows[] = {
      {"start", &TFormZuzWall::Edit2, [](TCustomChartWall* W) { return W->StartPosition(); }},
      {"end", &TFormZuzWall::Edit3, [](TCustomChartWall* W) { return W->EndPosition(); }},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    // Replacing the chart frees the old one, which is possible only because the previous round
    // deleted its page at the end.
    Chart = std::make_unique<TEditorChart>();
    auto* Page = Embed<TFormZuzWall>(static_cast<TCustomChartWall*>(Chart->LeftWall()));
    // The page was opened on the left wall and is moved to the back one, so a write that stuck to
    // the first wall would show up in the left wall's value.
    Page->TabSubWalls->ClickTab(3);
    ASSERT_EQ(Page->TheWall, Chart->BackWall());
    const int32_t Left = R.Read(Chart->LeftWall());
    TypeIntoEdit(Page->*R.Edit, QStringLiteral("40"));
    EXPECT_EQ(R.Read(Chart->BackWall()), 40);
    EXPECT_EQ(R.Read(Chart->LeftWall()), Left);
    delete Page;
  }
}

// The back wall's "Shadow" and "Emboss" tabs go when another wall is
// chosen; the user who stood on one of them lands on the tab that takes
// its place, "Picture", which is built, and no longer sees a sheet without
// a tab.
TEST_F(TitleWallPage, LeavingTheBackWallFromItsShadowOrEmbossTab)
{
  auto* Page = Embed<TFormZuzWall>(static_cast<TCustomChartWall*>(Chart->BackWall()));
  for (TTabSheet* Sheet : {Page->ShapeForm->TabShadow, Page->ShapeForm->TabEmboss}) {
    SCOPED_TRACE(Sheet->Caption().toStdString());
    // Back to the back wall at the start of each round: the round before ended on the left wall,
    // where neither of the two tabs can be clicked.
    Page->TabSubWalls->ClickTab(3);
    ASSERT_EQ(Page->TheWall, Chart->BackWall());
    Page->PageControl1->ClickTab(Sheet->TabIndex());
    ASSERT_EQ(Page->PageControl1->ActivePage(), Sheet);
    Page->TabSubWalls->ClickTab(0);
    ASSERT_EQ(Page->TheWall, Chart->LeftWall());
    TTabSheet* Now = Page->PageControl1->ActivePage();
    ASSERT_NE(Now, nullptr);
    // The active page has to change along with the tabs. The old sheet must be hidden too, and a
    // control count above zero shows that the picture page has been filled and is not an empty
    // sheet.
    EXPECT_EQ(Now, Page->ShapeForm->TabImage);
    EXPECT_TRUE(Now->Visible());
    EXPECT_FALSE(Sheet->Visible());
    EXPECT_GT(Now->ControlCount(), 0);
  }
}

// A user replacing the common size on a real display: Ctrl+A and
// Backspace empty the edit, then the new size is typed; the emptied edit
// must not get the old size back under the typing.
TEST_F(TitleWallPage, CommonSizeRetypedByTheUser)
{
  FATHOMIX_UNDER_X();
  // Set before the page is made, so the edit opens with 8 and there is an old size that could come
  // back.
  Chart->Walls()->SetSize(8);
  auto* Page = Embed<TFormZuzWall>(static_cast<TCustomChartWall*>(Chart->LeftWall()));
  Host->Form()->SetCaption(QStringLiteral("Walls under X"));
  Host->Form()->Show();
  ASSERT_EQ(Page->EAllSize->Text(), QStringLiteral("8"));
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host->Form()->WidgetOrNull()); }, "the wall page on the screen"))
      return;
    User.Click(User.OnMain([&] {
      return ToQPoint(Page->EAllSize->ClientToScreen(TPoint{10, Page->EAllSize->Height() / 2}));
    }));
    User.Key(QStringLiteral("ctrl+a"));
    // This leaves the edit empty for a moment before the typing. If the page wrote the 8 back
    // here, the digits would join it and the text would not be 12.
    User.Key(QStringLiteral("BackSpace"));
    User.Type(QStringLiteral("12"));
    // The outcome of the wait is not tested here, because the expectations that follow compare the
    // text again and report what it really holds.
    User.WaitFor([&] { return Page->EAllSize->Text() == QStringLiteral("12"); }, "12 in the size edit");
    User.OnMain([&] {
      EXPECT_EQ(Page->EAllSize->Text(), QStringLiteral("12"));
      for (TCustomChartWall* W :
           {static_cast<TCustomChartWall*>(Chart->LeftWall()), static_cast<TCustomChartWall*>(Chart->RightWall()),
            static_cast<TCustomChartWall*>(Chart->BackWall()), static_cast<TCustomChartWall*>(Chart->BottomWall())})
        EXPECT_EQ(W->Size(), 12);
    });
  });
}

TEST_F(TitleWallPage, Paging)
{
  for (int I = 0; I < 24; ++I)
    Chart->Line->Add(I);
  auto* Page = Embed<TFormZuzPage>(static_cast<TCustomChart*>(Chart.get()));
  EXPECT_EQ(Page->ActiveControl(), Page->SEPointsPerPage);
  // Without a page size the box is ticked and cannot be changed. Typing 10 unticks and enables it,
  // and ticking it again sets the size to 0.
  EXPECT_TRUE(Page->CBNoPages->Checked());
  EXPECT_FALSE(Page->CBNoPages->Enabled());
  // The box for the page number stays hidden as long as no tool class is installed; PageNumberTool
  // installs one and finds it visible.
  EXPECT_FALSE(Page->CBPageNum->Visible());

  Page->SEPointsPerPage->SetText(QStringLiteral("10"));
  EXPECT_EQ(Chart->GetPointsPerPage(), 10);
  EXPECT_FALSE(Page->CBNoPages->Checked());
  EXPECT_TRUE(Page->CBNoPages->Enabled());
  // The count comes from the chart, so the label is compared with what the chart reports and not
  // with a fixed number of pages.
  EXPECT_EQ(Page->LabelPages->Caption(), QStringLiteral("Page 1 of %1").arg(Chart->NumPages()));
  Page->ChartPageNavigator1->BtnClick(nbNext);
  EXPECT_EQ(Page->LabelPages->Caption(), QStringLiteral("Page 2 of %1").arg(Chart->NumPages()));

  ToggleCheck(Page->CBNoPages);
  EXPECT_EQ(Chart->GetPointsPerPage(), 0);
  // An empty edit counts as 0, so clearing it after paging is already off changes nothing.
  Page->SEPointsPerPage->SetText(QString());
  EXPECT_EQ(Chart->GetPointsPerPage(), 0);

  ToggleCheck(Page->CBScaleLast);
  EXPECT_EQ(Chart->GetScaleLastPage(), Page->CBScaleLast->Checked());
}

// The page label is centred under the navigator, for a short and a long
// count alike: the middle of its drawn text is the navigator's middle.
TEST_F(TitleWallPage, PageLabelIsCentredUnderTheNavigator)
{
  // The 2400 points allow both label lengths: 1200 a page makes 2 pages, and 1 a page makes 2400.
  for (int I = 0; I < 2400; ++I)
    Chart->Line->Add(I % 7);
  auto* Page = Embed<TFormZuzPage>(static_cast<TCustomChart*>(Chart.get()));
  Page->SetAlign(alNone);
  Host->Form()->Show();
  for (const char* Points : {"1200", "1"}) {
    SCOPED_TRACE(Points);
    TypeIntoEdit(Page->SEPointsPerPage, QString::fromLatin1(Points));
    // A format without alpha lets whole pixel values be compared directly with the background.
    const QImage Shot = Page->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The background is sampled near the right edge, on a row of the label, where the centred text
    // is not expected to reach.
    const QRgb Ground = Shot.pixel(Page->ClientWidth() - 2, Page->LabelPages->Top() + 1);
    // Both bounds start beyond the image on the opposite side, so the first differing pixel sets
    // both. With no such pixel Last stays -1, below First, and the assertion after the scan fails.
    int32_t First = Shot.width(), Last = -1;
    // The scan covers the label's rows over the full image width, so it finds where the text is
    // drawn, whatever the label's own left edge and width are.
    for (int32_t Y = Page->LabelPages->Top(); Y < Page->LabelPages->Top() + Page->LabelPages->Height(); ++Y)
      for (int32_t X = 0; X < Shot.width(); ++X)
        if (Shot.pixel(X, Y) != Ground) {
          First = std::min(First, X);
          Last = std::max(Last, X);
        }
    ASSERT_GE(Last, First) << "no text drawn";
    const int32_t Middle = Page->ChartPageNavigator1->Left() + Page->ChartPageNavigator1->Width() / 2;
    // Dividing by 2.0 keeps the half pixel: text from 100 to 141 has its middle at 120.5, which
    // passes for a navigator centred on 120. Up to 3 pixels are allowed for uneven glyph edges.
    EXPECT_NEAR((First + Last) / 2.0, Middle, 3);
  }
}

// Emptying the points edit turns paging off, and "No pages" says so.
TEST_F(TitleWallPage, EmptiedPointsPerPageIsNoPages)
{
  for (int I = 0; I < 24; ++I)
    Chart->Line->Add(I);
  auto* Page = Embed<TFormZuzPage>(static_cast<TCustomChart*>(Chart.get()));
  TypeIntoEdit(Page->SEPointsPerPage, QStringLiteral("10"));
  ASSERT_EQ(Chart->GetPointsPerPage(), 10);
  ASSERT_FALSE(Page->CBNoPages->Checked());
  TypeIntoEdit(Page->SEPointsPerPage, QString());
  EXPECT_EQ(Chart->GetPointsPerPage(), 0);
  EXPECT_TRUE(Page->CBNoPages->Checked());
  EXPECT_FALSE(Page->CBNoPages->Enabled());
  // A size typed after the edit was emptied turns paging on again, and the box follows it back to
  // unticked and enabled.
  TypeIntoEdit(Page->SEPointsPerPage, QStringLiteral("5"));
  EXPECT_EQ(Chart->GetPointsPerPage(), 5);
  EXPECT_FALSE(Page->CBNoPages->Checked());
  EXPECT_TRUE(Page->CBNoPages->Enabled());
}

TEST_F(TitleWallPage, PageNumberTool)
{
  ZuzPageNumToolClass = &PageNumToolClass;
  // The class pointer is global, so it is cleared even when an ASSERT leaves the test early; a
  // leftover would make the box visible in later tests.
  const auto Clear = qScopeGuard([] { ZuzPageNumToolClass = nullptr; });
  auto* Page = Embed<TFormZuzPage>(static_cast<TCustomChart*>(Chart.get()));
  ASSERT_TRUE(Page->CBPageNum->Visible());
  EXPECT_FALSE(Page->BEditTool->Enabled());
  ASSERT_EQ(Chart->Tools().Count(), 0);
  // The chart starts without tools, so the first tick has to create one, named with the ChartTool
  // prefix and active.
  ToggleCheck(Page->CBPageNum);
  ASSERT_EQ(Chart->Tools().Count(), 1);
  TZuzCustomTool* T = Chart->Tools().Items(0);
  EXPECT_EQ(T->ClassName(), QStringLiteral("TEditorTestPageNumTool"));
  EXPECT_TRUE(T->Name().startsWith(QStringLiteral("ChartTool")));
  EXPECT_TRUE(T->Active());
  EXPECT_TRUE(Page->BEditTool->Enabled());
  // Unticking only deactivates the tool. It stays in the chart, so the count remains 1 and T is
  // still valid to read.
  ToggleCheck(Page->CBPageNum);
  EXPECT_EQ(Chart->Tools().Count(), 1);
  EXPECT_FALSE(T->Active());
}

// "&Edit..." runs the installed tool editor on the chart's page-number
// tool with the page as owner; without an editor installed it does
// nothing.
TEST_F(TitleWallPage, EditRunsTheToolEditorOnThePageNumberTool)
{
  ZuzPageNumToolClass = &PageNumToolClass;
  const auto OldHook = ZuzEditToolHook;
  // The saved hook is captured by value, and the guard puts both globals back on every way out of
  // the test.
  const auto Restore = qScopeGuard([OldHook] {
    ZuzPageNumToolClass = nullptr;
    ZuzEditToolHook = OldHook;
  });
  auto* Page = Embed<TFormZuzPage>(static_cast<TCustomChart*>(Chart.get()));
  ToggleCheck(Page->CBPageNum);
  ASSERT_EQ(Chart->Tools().Count(), 1);
  std::vector<std::pair<TComponent*, TZuzCustomTool*>> Runs;
  ZuzEditToolHook = [&Runs](TComponent* Owner, TZuzCustomTool* Tool) { Runs.emplace_back(Owner, Tool); };
  Page->BEditTool->Click();
  ASSERT_EQ(Runs.size(), 1u);
  EXPECT_EQ(Runs[0].first, Page);
  EXPECT_EQ(Runs[0].second, Chart->Tools().Items(0));
  // With the hook empty the click must return without calling it, and the single recorded run
  // shows that nothing else was started.
  ZuzEditToolHook = nullptr;
  Page->BEditTool->Click();
  EXPECT_EQ(Runs.size(), 1u);
}

} // namespace
