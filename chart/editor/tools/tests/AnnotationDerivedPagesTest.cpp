// The pages of the annotation-like tools: the sheet each opens on, their
// own controls' writes, and filling them leaving the tool as it was.
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/editor/tools/AnnotationDerivedPages.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/form/ZuzAboutBox.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/CustomLegendTool.h"
#include "chart/tools/LinkTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/RepaintMonitor.h"
#include "platform/ExtCtrls.h"
#include "platform/Grids.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Numbers.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// An editor chart that counts the repaints its elements ask for.
class TDerivedPagesCountedChart : public TEditorChart {
public:
  void Invalidate() override
  {
    ++Repaints;
    TEditorChart::Invalidate();
  }
  int Repaints = 0;
};

class AnnotationDerivedPagesTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Chart = std::make_unique<TDerivedPagesCountedChart>();
    Host = std::make_unique<TEditorHost>(360, 280);
  }
  void TearDown() override
  {
    Host.reset();
    Chart.reset();
  }
  template <class TTool>
  TTool* Add()
  {
    auto* T = new TTool(Chart.get());
    T->SetParentChart(Chart.get());
    return T;
  }
  template <class TPage>
  TPage* Open(TObject* Tool)
  {
    const QByteArray Before = Chart->Stream();
    auto* Page = new TPage(Host->Form());
    AddFormTo(Page, Host->AddClientPage(), Tool);
    // The one-shot timer's tick, through the event loop.
    while (Page->Timer1->Enabled())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(Before, Chart->Stream());
    return Page;
  }

  std::unique_ptr<TDerivedPagesCountedChart> Chart;
  std::unique_ptr<TEditorHost> Host;
};

TEST_F(AnnotationDerivedPagesTest, PageNumberOpensOnButtons)
{
  auto* T = Add<TPageNumTool>();
  auto* Page = Open<TPageNumToolEdit>(T);
  EXPECT_EQ(Page->TagPaging, Page->PageControl1->ActivePage());
  EXPECT_NE(nullptr, Page->IShapeEditor);
  EXPECT_EQ(1, Page->TabEnabled->ControlCount());
  ToggleCheck(Page->CBButtons);
  EXPECT_EQ(Page->CBButtons->Checked(), T->ShowButtons());
  Page->EWidth->SetText(QStringLiteral("30"));
  EXPECT_EQ(30, T->ButtonWidth());
  Page->PageControl4->ClickTab(2);
  EXPECT_EQ(1, Page->TabButtonBorder->ControlCount());
}

TEST_F(AnnotationDerivedPagesTest, CustomLegendWritesItsGrid)
{
  auto* T = Add<TCustomLegendTool>();
  auto* Page = Open<TCustomLegendToolEditor>(T);
  EXPECT_TRUE(Page->TabGrid->TabVisible());
  ToggleCheck(Page->CBDrag1);
  EXPECT_EQ(Page->CBDrag1->Checked(), T->AllowDrag());
  Page->EColCount->SetText(QStringLiteral("4"));
  Page->ERowCount->SetText(QStringLiteral("3"));
  Page->EGridWidth->SetText(QStringLiteral("150"));
  EXPECT_EQ(4, T->Grid()->ColCount());
  EXPECT_EQ(3, T->Grid()->RowCount());
  EXPECT_EQ(150, T->Grid()->Width());
  auto* NoTool = Open<TCustomLegendToolEditor>(nullptr);
  EXPECT_FALSE(NoTool->TabGrid->TabVisible());
}

// A custom legend tool may have no grid (one owned elsewhere and freed
// leaves it without): its page shows, its grid numbers are off and write
// nothing, whether the tool had none when the page showed or lost it while
// the page was open.
TEST_F(AnnotationDerivedPagesTest, ACustomLegendWithoutAGridEditsNone)
{
  struct TCase {
    const char* Name;
    bool LostWhileShown;
  };
  for (const TCase& C : {TCase{"no grid at show", false}, TCase{"its grid freed while shown", true}}) {
    SCOPED_TRACE(C.Name);
    auto* T = Add<TCustomLegendTool>();
    auto* Other = new TStringGrid(nullptr);
    T->SetGrid(Other);
    if (!C.LostWhileShown)
      delete Other;
    auto* Page = Open<TCustomLegendToolEditor>(T);
    if (C.LostWhileShown) {
      EXPECT_TRUE(Page->TabGrid->Enabled());
      delete Other;
    } else {
      EXPECT_FALSE(Page->TabGrid->Enabled());
    }
    ASSERT_EQ(nullptr, T->Grid());
    const int Before = Chart->Repaints;
    for (TEdit* E :
         {Page->EColCount, Page->ERowCount, Page->EFixedCols, Page->EFixedRows, Page->EGridWidth, Page->EGridHeight})
      E->SetText(QStringLiteral("4"));
    EXPECT_EQ(Before, Chart->Repaints);
    EXPECT_EQ(nullptr, T->Grid());
    ToggleCheck(Page->CBDrag1);
    EXPECT_EQ(Page->CBDrag1->Checked(), T->AllowDrag());
    delete Page;
    delete T;
  }
}

// Drag and resize are stored without a repaint; every grid change repaints
// the tool. What the grid refuses it reports with its own error and keeps
// its counts; a column count below 1 it raises to 1.
TEST_F(AnnotationDerivedPagesTest, CustomLegendGridRefusalsAndRepaints)
{
  auto* T = Add<TCustomLegendTool>();
  auto* Page = Open<TCustomLegendToolEditor>(T);
  THandledExceptions Handled;
  const int Before = Chart->Repaints;
  ToggleCheck(Page->CBDrag1);
  ToggleCheck(Page->CBResize1);
  EXPECT_EQ(Before, Chart->Repaints);
  Page->EColCount->SetText(QStringLiteral("5"));
  EXPECT_EQ(5, T->Grid()->ColCount());
  EXPECT_GT(Chart->Repaints, Before);
  const int32_t FixedCols = T->Grid()->FixedCols();
  Page->EFixedCols->SetText(QStringLiteral("5"));
  EXPECT_FALSE(Handled.TookNone()) << "the grid's refusal is reported";
  EXPECT_EQ(FixedCols, T->Grid()->FixedCols());
  EXPECT_EQ(5, T->Grid()->ColCount());
  Page->EFixedCols->SetText(QStringLiteral("2"));
  EXPECT_EQ(2, T->Grid()->FixedCols());
  Page->EColCount->SetText(QStringLiteral("-5"));
  EXPECT_EQ(1, T->Grid()->ColCount());
  EXPECT_TRUE(Handled.TookNone());
}

// Fewer columns or rows than fixed ones drop fixed ones in the grid: the
// fixed counts then show what the grid holds, the count typed stays as
// typed.
TEST_F(AnnotationDerivedPagesTest, FixedCountsTheGridDropsShowAsTheGridHoldsThem)
{
  struct TCase {
    const char* Name;
    TEdit* TCustomLegendToolEditor::*Count;
    TEdit* TCustomLegendToolEditor::*Fixed;
    int32_t (TStringGrid::*Held)() const;
  };
  const TCase Cases[] = {
      {"columns", &TCustomLegendToolEditor::EColCount, &TCustomLegendToolEditor::EFixedCols, &TStringGrid::FixedCols},
      {"rows", &TCustomLegendToolEditor::ERowCount, &TCustomLegendToolEditor::EFixedRows, &TStringGrid::FixedRows},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* T = Add<TCustomLegendTool>();
    TStringGrid* G = T->Grid();
    G->SetColCount(5);
    G->SetRowCount(5);
    G->SetFixedCols(3);
    G->SetFixedRows(3);
    auto* Page = Open<TCustomLegendToolEditor>(T);
    ASSERT_EQ(QStringLiteral("3"), (Page->*C.Fixed)->Text());
    for (const char* Typed : {"2", "-5"}) {
      (Page->*C.Count)->SetText(QString::fromLatin1(Typed));
      EXPECT_LT((G->*C.Held)(), 3) << Typed;
      EXPECT_EQ(IntToStr((G->*C.Held)()), (Page->*C.Fixed)->Text()) << Typed;
      EXPECT_EQ(QString::fromLatin1(Typed), (Page->*C.Count)->Text());
    }
    EXPECT_EQ(3, C.Held == &TStringGrid::FixedCols ? G->FixedRows() : G->FixedCols());
    delete Page;
    delete T;
  }
}

// Typed numbers reach the tool as their up-downs hold them: clipped to the
// up-down's range, and the last good number for a text that is none.
TEST_F(AnnotationDerivedPagesTest, TypedNumbersBeyondTheUpDownRanges)
{
  auto* B = Add<TBannerTool>();
  auto* BannerPage = Open<TBannerEditor>(B);
  auto* N = Add<TPageNumTool>();
  auto* NumPage = Open<TPageNumToolEdit>(N);
  struct TRow {
    TEdit* Edit;
    const char* Typed;
    std::function<int32_t()> Read;
    int32_t Holds;
  };
  const TRow Rows[] = {
      {BannerPage->Edit2, "0", [B] { return B->ScrollDelay(); }, 1},
      {BannerPage->Edit2, "99999", [B] { return B->ScrollDelay(); }, 32000},
      {BannerPage->Edit2, "abc", [B] { return B->ScrollDelay(); }, 32000},
      {BannerPage->EStep, "5000", [B] { return B->ScrollStep(); }, 1000},
      {NumPage->EWidth, "150", [N] { return N->ButtonWidth(); }, 100},
      {NumPage->EWidth, "-3", [N] { return N->ButtonWidth(); }, 0},
  };
  for (const TRow& R : Rows) {
    R.Edit->SetText(QString::fromLatin1(R.Typed));
    EXPECT_EQ(R.Holds, R.Read()) << R.Typed;
  }
}

// The ranges the own numbers of the pages take, one step at a time, and
// the repaint monitor's interval bar with a tick every 500 ms.
TEST_F(AnnotationDerivedPagesTest, OwnNumbersTakeTheirRanges)
{
  auto* Num = Open<TPageNumToolEdit>(Add<TPageNumTool>());
  auto* Legend = Open<TCustomLegendToolEditor>(Add<TCustomLegendTool>());
  auto* Banner = Open<TBannerEditor>(Add<TBannerTool>());
  auto* Monitor = Open<TRepaintMonitorEditor>(Add<TRepaintMonitor>());
  ExpectControlRanges({
      {"button width", Num->UDButtonWidth, 0, 100, 1},
      {"col count", Legend->UDColCount, -10000, 10000, 1},
      {"row count", Legend->UDRowCount, -10000, 10000, 1},
      {"fixed cols", Legend->UDFixedCols, 0, 10000, 1},
      {"fixed rows", Legend->UDFixedRows, 0, 10000, 1},
      {"grid width", Legend->UDGridWidth, 0, 10000, 1},
      {"grid height", Legend->UDGridHeight, 0, 10000, 1},
      {"scroll delay", Banner->UDDelay, 1, 32000, 1},
      {"scroll step", Banner->UDStep, 1, 1000, 1},
      {"blink on", Banner->UDBlinkOn, 1, 32000, 1},
      {"blink off", Banner->UDBlinkOff, 1, 32000, 1},
      {"interval", Monitor->TBInterval, 1, 10000, 500},
  });
  auto* Unshown = new TRepaintMonitorEditor(Host->Form());
  EXPECT_EQ(1000, Unshown->TBInterval->Position());
  EXPECT_EQ(QStringLiteral("1000 msec"), Unshown->LInterval->Caption());
  delete Unshown;
}

TEST_F(AnnotationDerivedPagesTest, BannerOpensOnItsFirstSheet)
{
  auto* T = Add<TBannerTool>();
  auto* Page = Open<TBannerEditor>(T);
  EXPECT_EQ(0, Page->TabBanner->PageIndex());
  EXPECT_EQ(Page->TabBanner, Page->PageControl1->ActivePage());
  ChooseItem(Page->CBDirection, 1);
  EXPECT_EQ(sdLeftRight, T->ScrollDirection());
  Page->EStep->SetText(QStringLiteral("7"));
  EXPECT_EQ(7, T->ScrollStep());
  Page->Edit4->SetText(QStringLiteral("900"));
  EXPECT_EQ(900, T->BlinkDelayOff());
}

TEST_F(AnnotationDerivedPagesTest, LinkPageWithoutToolShowsTheMakersSite)
{
  // The address the library's information box links to.
  TZuzAboutForm Box(nullptr);
  auto* Page = Open<TLinkToolEditor>(nullptr);
  EXPECT_EQ(Box.Labelwww->Caption(), Page->EURL->Text());
  EXPECT_TRUE(Page->EURL->Text().startsWith(QStringLiteral("https://")));
}

TEST_F(AnnotationDerivedPagesTest, LinkOpensOnLinkAndBuildsTheTextPageLater)
{
  auto* T = Add<TLinkTool>();
  T->SetURL(QStringLiteral("https://survey.invalid/"));
  auto* Page = Open<TLinkToolEditor>(T);
  EXPECT_EQ(Page->TabLink, Page->PageControl1->ActivePage());
  EXPECT_EQ(QStringLiteral("https://survey.invalid/"), Page->EURL->Text());
  EXPECT_EQ(nullptr, Page->IShapeEditor);
  Page->PageControl1->ClickTab(0);
  EXPECT_NE(nullptr, Page->IShapeEditor);
  Page->EHint->SetText(QStringLiteral("Open the log"));
  Page->EText->SetText(QStringLiteral("Log"));
  EXPECT_EQ(QStringLiteral("Open the log"), T->Hint());
  EXPECT_EQ(QStringLiteral("Log"), T->Text());
}

// A link without text takes the address typed as its text: the text box,
// and the text sheet once shown, show what the tool then holds; a link
// with a text of its own keeps it in both.
TEST_F(AnnotationDerivedPagesTest, TheTextBoxesShowTheTextAnAddressGaveTheLink)
{
  for (const QString& Own : {QString(), QStringLiteral("Log")}) {
    SCOPED_TRACE(Own.toStdString());
    auto* T = Add<TLinkTool>();
    T->SetText(Own);
    auto* Page = Open<TLinkToolEditor>(T);
    TypeIntoEdit(Page->EURL, QStringLiteral("https://survey.invalid/"));
    EXPECT_EQ(QStringLiteral("https://survey.invalid/"), T->URL());
    EXPECT_FALSE(T->Text().isEmpty());
    if (!Own.isEmpty()) {
      EXPECT_EQ(Own, T->Text());
    }
    EXPECT_EQ(T->Text(), Page->EText->Text());
    Page->PageControl1->ClickTab(Page->TabShape->TabIndex());
    ASSERT_NE(nullptr, Page->IShapeEditor);
    EXPECT_EQ(T->Text(), Page->IShapeEditor->MemoText->Text());
    delete Page;
    delete T;
  }
}

TEST_F(AnnotationDerivedPagesTest, RepaintMonitorOpensOnMonitorWithoutTheShapesTextSheet)
{
  auto* T = Add<TRepaintMonitor>();
  auto* Page = Open<TRepaintMonitorEditor>(T);
  EXPECT_EQ(Page->TabMonitor, Page->PageControl1->ActivePage());
  ASSERT_NE(nullptr, Page->IShapeEditor);
  EXPECT_FALSE(Page->IShapeEditor->TabText->TabVisible());
  const int Before = Chart->Repaints;
  Page->TBInterval->SetPosition(250);
  EXPECT_EQ(QStringLiteral("250 msec"), Page->LInterval->Caption());
  EXPECT_EQ(250, T->Interval());
  EXPECT_EQ(Before, Chart->Repaints) << "the interval is stored without a repaint";
  Page->RGMode->SetItemIndex(2);
  Page->RGMode->OnClick(Page->RGMode);
  EXPECT_EQ(rmMemory, T->Mode());
}

TEST_F(AnnotationDerivedPagesTest, AToolFreedWhileItsPageLivesIsForgotten)
{
  auto* N = Add<TPageNumTool>();
  auto* NumPage = Open<TPageNumToolEdit>(N);
  ASSERT_EQ(1, NumPage->TabEnabled->ControlCount());
  auto* L = Add<TCustomLegendTool>();
  auto* LegendPage = Open<TCustomLegendToolEditor>(L);
  auto* B = Add<TBannerTool>();
  auto* BannerPage = Open<TBannerEditor>(B);
  auto* K = Add<TLinkTool>();
  auto* LinkPage = Open<TLinkToolEditor>(K);
  for (TComponent* Tool : std::initializer_list<TComponent*>{N, L, B, K})
    delete Tool;
  EXPECT_EQ(nullptr, LegendPage->CustomLegend);
  EXPECT_EQ(nullptr, BannerPage->Banner);
  EXPECT_EQ(nullptr, LinkPage->Link);
  // The button brush page edited the freed tool's brush: it went with it,
  // and no sheet builds another.
  EXPECT_EQ(0, NumPage->TabEnabled->ControlCount());
  NumPage->PageControl4->ClickTab(1);
  NumPage->PageControl4->ClickTab(2);
  EXPECT_EQ(0, NumPage->TabDisabled->ControlCount());
  EXPECT_EQ(0, NumPage->TabButtonBorder->ControlCount());
  // Every own control is still there to use and writes nothing.
  const QByteArray Before = Chart->Stream();
  ToggleCheck(NumPage->CBButtons);
  NumPage->EWidth->SetText(QStringLiteral("30"));
  ToggleCheck(LegendPage->CBDrag1);
  ToggleCheck(LegendPage->CBResize1);
  LegendPage->EColCount->SetText(QStringLiteral("4"));
  LegendPage->EGridWidth->SetText(QStringLiteral("150"));
  ToggleCheck(BannerPage->CBScroll);
  ToggleCheck(BannerPage->CBBlink);
  BannerPage->EStep->SetText(QStringLiteral("7"));
  BannerPage->Edit2->SetText(QStringLiteral("700"));
  ChooseItem(BannerPage->CBDirection, 1);
  LinkPage->EURL->SetText(QStringLiteral("https://survey.invalid/"));
  LinkPage->EHint->SetText(QStringLiteral("Open the log"));
  LinkPage->EText->SetText(QStringLiteral("Log"));
  EXPECT_EQ(Before, Chart->Stream());
}

TEST_F(AnnotationDerivedPagesTest, FilledNumbersShowAsTheirUpDownsShowThem)
{
  // Every up-down groups digits with the thousands separator unless the
  // page turns that off (scroll delay and the two blink delays).
  auto* B = Add<TBannerTool>();
  B->SetScrollStep(1000);
  B->SetScrollDelay(5000);
  B->SetBlinkDelayOn(2500);
  B->SetBlinkDelayOff(12000);
  auto* Banner = Open<TBannerEditor>(B);
  auto* L = Add<TCustomLegendTool>();
  L->Grid()->SetWidth(1200);
  L->Grid()->SetHeight(3400);
  auto* Legend = Open<TCustomLegendToolEditor>(L);
  const struct {
    TEdit* Edit;
    const char* Shown;
  } Cases[] = {
      {Banner->EStep, "1,000"}, {Banner->Edit2, "5000"},       {Banner->Edit3, "2500"},
      {Banner->Edit4, "12000"}, {Legend->EGridWidth, "1,200"}, {Legend->EGridHeight, "3,400"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(QString::fromLatin1(C.Shown), C.Edit->Text());
  // The grouped text reads back as its number.
  Banner->UDStep->ClickButton(btPrev);
  EXPECT_EQ(999, B->ScrollStep());
  Legend->UDGridWidth->ClickButton(btNext);
  EXPECT_EQ(1201, L->Grid()->Width());
}

// What each page loads and where its inner pages point: the page number's
// two brush sheets on their own brushes, the custom legend's grid sheet
// hidden for a tool being designed, the repaint monitor's interval label,
// mode and chart box, and the banner's direction both ways.
TEST_F(AnnotationDerivedPagesTest, PagesLoadTheirToolsAndPointTheirInnerPagesRight)
{
  auto* N = Add<TPageNumTool>();
  auto* Page = Open<TPageNumToolEdit>(N);
  EXPECT_EQ(N->EnabledBrush(), dynamic_cast<TBrushDialog*>(Page->TabEnabled->Controls(0))->TheBrush);
  Page->PageControl4->ClickTab(1);
  ASSERT_EQ(1, Page->TabDisabled->ControlCount());
  EXPECT_EQ(N->DisabledBrush(), dynamic_cast<TBrushDialog*>(Page->TabDisabled->Controls(0))->TheBrush);
  auto* L = Add<TCustomLegendTool>();
  L->IncludeState(csDesigning);
  auto* LP = Open<TCustomLegendToolEditor>(L);
  EXPECT_FALSE(LP->TabGrid->TabVisible());
  EXPECT_EQ(LP->TabShape, LP->PageControl1->ActivePage());
  L->ExcludeState(csDesigning);
  auto* R = Add<TRepaintMonitor>();
  R->SetShowChart(!R->ShowChart());
  R->SetMode(rmTotalMemory);
  R->SetInterval(4321);
  auto* RP = Open<TRepaintMonitorEditor>(R);
  EXPECT_EQ(QStringLiteral("4321 msec"), RP->LInterval->Caption());
  EXPECT_EQ(3, RP->RGMode->ItemIndex());
  EXPECT_EQ(R->ShowChart(), RP->CBShowChart->Checked());
  ToggleCheck(RP->CBShowChart);
  EXPECT_EQ(RP->CBShowChart->Checked(), R->ShowChart());
  EXPECT_EQ(QStringLiteral("Monitor Editor"), RP->Caption());
  auto* B = Add<TBannerTool>();
  B->SetScrollDirection(sdLeftRight);
  auto* BP = Open<TBannerEditor>(B);
  EXPECT_EQ(1, BP->CBDirection->ItemIndex());
  ChooseItem(BP->CBDirection, 0);
  EXPECT_EQ(sdRightLeft, B->ScrollDirection());
}

} // namespace

namespace {

// Each derived page shown again for another tool of its kind (as a host
// keeping one page per kind points it at another) shows that tool in its
// own controls and in the inner page of the sheet the user left open, and
// writes into it; the tool shown before keeps what it had.
TEST_F(AnnotationDerivedPagesTest, ShownAgainForAnotherToolThePagesEditThatTool)
{
  struct TCase {
    const char* Name;
    // A tool of the page's kind set apart by Variant (0 or 1).
    std::function<TAnnotationTool*(int Variant)> Make;
    std::function<TAnnotationToolEdit*(TAnnotationTool*)> Open;
    // The user's place on the page before it is shown again.
    std::function<void(TAnnotationToolEdit&)> Leave;
    // Whether the page shows Tool (of the given variant) and edits it.
    std::function<void(TAnnotationToolEdit&, TAnnotationTool& Tool, int Variant)> Shows;
    // A write through the page, and whether Tool holds it.
    std::function<void(TAnnotationToolEdit&)> Write;
    std::function<bool(TAnnotationTool&)> Holds;
  };
  const TCase Cases[] = {
      {"page number",
       [this](int V) {
         auto* T = Add<TPageNumTool>();
         T->SetButtonWidth(10 + 10 * V);
         T->SetShowButtons(V == 1);
         return T;
       },
       [this](TAnnotationTool* T) { return Open<TPageNumToolEdit>(T); },
       [](TAnnotationToolEdit& P) { static_cast<TPageNumToolEdit&>(P).PageControl4->ClickTab(1); },
       [](TAnnotationToolEdit& P, TAnnotationTool& T, int V) {
         auto& Page = static_cast<TPageNumToolEdit&>(P);
         EXPECT_EQ(10 + 10 * V, Page.UDButtonWidth->Position());
         EXPECT_EQ(V == 1, Page.CBButtons->Checked());
         // The inner sheet open: "Enabled Button" at first, then the one
         // the user left open.
         auto& Tool = static_cast<TPageNumTool&>(T);
         TTabSheet* Open = Page.PageControl4->ActivePage();
         ASSERT_EQ(V == 0 ? Page.TabEnabled : Page.TabDisabled, Open);
         ASSERT_EQ(1, Open->ControlCount());
         auto* D = dynamic_cast<TBrushDialog*>(Open->Controls(0));
         ASSERT_NE(nullptr, D);
         EXPECT_EQ(V == 0 ? Tool.EnabledBrush() : Tool.DisabledBrush(), D->TheBrush);
       },
       [](TAnnotationToolEdit& P) { TypeIntoEdit(static_cast<TPageNumToolEdit&>(P).EWidth, QStringLiteral("44")); },
       [](TAnnotationTool& T) { return static_cast<TPageNumTool&>(T).ButtonWidth() == 44; }},
      {"custom legend",
       [this](int V) {
         auto* T = Add<TCustomLegendTool>();
         T->Grid()->SetColCount(3 + V);
         T->SetAllowDrag(V == 1);
         return T;
       },
       [this](TAnnotationTool* T) { return Open<TCustomLegendToolEditor>(T); },
       [](TAnnotationToolEdit& P) {
         auto& Page = static_cast<TCustomLegendToolEditor&>(P);
         Page.PageControl1->ClickTab(Page.TabGrid->TabIndex());
       },
       [](TAnnotationToolEdit& P, TAnnotationTool&, int V) {
         auto& Page = static_cast<TCustomLegendToolEditor&>(P);
         EXPECT_EQ(3 + V, Page.UDColCount->Position());
         EXPECT_EQ(V == 1, Page.CBDrag1->Checked());
         EXPECT_TRUE(Page.TabGrid->TabVisible());
       },
       [](TAnnotationToolEdit& P) {
         TypeIntoEdit(static_cast<TCustomLegendToolEditor&>(P).ERowCount, QStringLiteral("7"));
       },
       [](TAnnotationTool& T) { return static_cast<TCustomLegendTool&>(T).Grid()->RowCount() == 7; }},
      {"banner",
       [this](int V) {
         auto* T = Add<TBannerTool>();
         T->SetScrollStep(2 + V);
         T->SetScrollDirection(V == 1 ? sdLeftRight : sdRightLeft);
         return T;
       },
       [this](TAnnotationTool* T) { return Open<TBannerEditor>(T); },
       [](TAnnotationToolEdit& P) { P.PageControl1->ClickTab(P.TabSize->TabIndex()); },
       [](TAnnotationToolEdit& P, TAnnotationTool&, int V) {
         auto& Page = static_cast<TBannerEditor&>(P);
         EXPECT_EQ(2 + V, Page.UDStep->Position());
         EXPECT_EQ(V, Page.CBDirection->ItemIndex());
         EXPECT_EQ(0, Page.TabBanner->PageIndex());
       },
       [](TAnnotationToolEdit& P) { TypeIntoEdit(static_cast<TBannerEditor&>(P).EStep, QStringLiteral("9")); },
       [](TAnnotationTool& T) { return static_cast<TBannerTool&>(T).ScrollStep() == 9; }},
      {"link",
       [this](int V) {
         auto* T = Add<TLinkTool>();
         T->SetURL(V == 1 ? QStringLiteral("https://depth.example/b") : QStringLiteral("https://depth.example/a"));
         T->SetHint(V == 1 ? QStringLiteral("B") : QStringLiteral("A"));
         return T;
       },
       [this](TAnnotationTool* T) { return Open<TLinkToolEditor>(T); },
       [](TAnnotationToolEdit& P) { P.PageControl1->ClickTab(0); },
       [](TAnnotationToolEdit& P, TAnnotationTool& T, int) {
         auto& Page = static_cast<TLinkToolEditor&>(P);
         EXPECT_EQ(static_cast<TLinkTool&>(T).URL(), Page.EURL->Text());
         EXPECT_EQ(static_cast<TLinkTool&>(T).Hint(), Page.EHint->Text());
       },
       [](TAnnotationToolEdit& P) { TypeIntoEdit(static_cast<TLinkToolEditor&>(P).EHint, QStringLiteral("C")); },
       [](TAnnotationTool& T) { return static_cast<TLinkTool&>(T).Hint() == QStringLiteral("C"); }},
      {"repaint monitor",
       [this](int V) {
         auto* T = Add<TRepaintMonitor>();
         T->SetInterval(500 + 500 * V);
         T->SetMode(V == 1 ? rmMemory : rmFrames);
         return T;
       },
       [this](TAnnotationTool* T) { return Open<TRepaintMonitorEditor>(T); },
       [](TAnnotationToolEdit& P) { P.PageControl1->ClickTab(P.TabPosition->TabIndex()); },
       [](TAnnotationToolEdit& P, TAnnotationTool&, int V) {
         auto& Page = static_cast<TRepaintMonitorEditor&>(P);
         EXPECT_EQ(500 + 500 * V, Page.TBInterval->Position());
         EXPECT_EQ(QString::number(500 + 500 * V) + QStringLiteral(" msec"), Page.LInterval->Caption());
         EXPECT_EQ(V == 1 ? 2 : 0, Page.RGMode->ItemIndex());
       },
       [](TAnnotationToolEdit& P) { static_cast<TRepaintMonitorEditor&>(P).TBInterval->SetPosition(250); },
       [](TAnnotationTool& T) { return static_cast<TRepaintMonitor&>(T).Interval() == 250; }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TAnnotationTool* First = C.Make(0);
    TAnnotationTool* Second = C.Make(1);
    TAnnotationToolEdit* Page = C.Open(First);
    C.Shows(*Page, *First, 0);
    C.Leave(*Page);
    ShowPageAgainFor(Page, Second);
    while (Page->Timer1->Enabled())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    C.Shows(*Page, *Second, 1);
    EXPECT_EQ(Second, Page->Tool);
    // The text page, when built, edits the shape of the tool shown now.
    if (Page->IShapeEditor) {
      EXPECT_EQ(static_cast<TCustomTextShape*>(Second->Shape()), Page->IShapeEditor->Shape);
    }
    C.Write(*Page);
    EXPECT_TRUE(C.Holds(*Second));
    EXPECT_FALSE(C.Holds(*First));
    delete Page;
  }
}

} // namespace

namespace {

// What each control the page owns shows: an edit's text, a box's tick, a
// list's or radio group's choice, a bar's or up-down's position, a label's
// caption; one line each, in the page's order.
QStringList ShownValues(const TComponent* Page)
{
  QStringList Lines;
  for (int32_t I = 0; I < Page->ComponentCount(); ++I) {
    const TComponent* C = Page->Components(I);
    QString V;
    if (const auto* E = dynamic_cast<const TCustomEdit*>(C))
      V = E->Text();
    else if (const auto* B = dynamic_cast<const TCustomCheckBox*>(C))
      V = B->Checked() ? QStringLiteral("ticked") : QStringLiteral("clear");
    else if (const auto* L = dynamic_cast<const TCustomComboBox*>(C))
      V = QString::number(L->ItemIndex());
    else if (const auto* G = dynamic_cast<const TCustomRadioGroup*>(C))
      V = QString::number(G->ItemIndex());
    else if (const auto* T = dynamic_cast<const TTrackBar*>(C))
      V = QString::number(T->Position());
    else if (const auto* U = dynamic_cast<const TUpDown*>(C))
      V = QString::number(U->Position());
    else if (const auto* Caption = dynamic_cast<const TLabel*>(C))
      V = Caption->Caption();
    else
      continue;
    Lines << QStringLiteral("%1#%2 %3: %4").arg(C->ClassName()).arg(I).arg(C->Name(), V);
  }
  return Lines;
}

// The annotation page and each page derived from it, after it showed a
// tool set away from every default, let go of it (shown again with none,
// or the tool freed): it shows the values a page opened with no tool
// shows, none of the tool before (whose values would read as what the
// page edits, while it edits nothing).
TEST_F(AnnotationDerivedPagesTest, LetGoOfTheirToolThePagesShowNoneOfItsValues)
{
  struct TCase {
    const char* Name;
    std::function<TAnnotationToolEdit*(TComponent* Owner)> Make;
    // A tool of the page's kind on Chart, with values no design has.
    std::function<TAnnotationTool*(TCustomAxisPanel* Chart)> Tool;
  };
  const auto Varied = [](TAnnotationTool* T) {
    T->SetPosition(ppRightBottom);
    T->Shape()->SetCustomPosition(true);
    T->SetPositionUnits(muPixels);
    T->SetLeft(33);
    T->SetTop(44);
    T->SetDraw3D(true);
    T->SetZ(7);
    T->SetAutoSize(false);
    T->SetWidth(120);
    T->SetHeight(60);
    T->Callout()->SetX(5);
    T->Callout()->SetY(6);
    T->Callout()->SetZ(8);
    T->Callout()->SetArrowHead(ahSolid);
    T->Callout()->SetArrowHeadSize(9);
    T->Callout()->SetDistance(11);
    return T;
  };
  const TCase Cases[] = {
      {"annotation", [](TComponent* O) { return new TAnnotationToolEdit(O); },
       [&](TCustomAxisPanel* C) { return Varied(new TAnnotationTool(C)); }},
      {"page number", [](TComponent* O) { return new TPageNumToolEdit(O); },
       [&](TCustomAxisPanel* C) {
         auto* T = new TPageNumTool(C);
         T->SetShowButtons(!T->ShowButtons());
         T->SetButtonWidth(37);
         return Varied(T);
       }},
      {"custom legend", [](TComponent* O) { return new TCustomLegendToolEditor(O); },
       [&](TCustomAxisPanel* C) {
         auto* T = new TCustomLegendTool(C);
         T->SetAllowDrag(!T->AllowDrag());
         T->SetAllowResize(!T->AllowResize());
         T->Grid()->SetColCount(4);
         T->Grid()->SetRowCount(6);
         return Varied(T);
       }},
      {"banner", [](TComponent* O) { return new TBannerEditor(O); },
       [&](TCustomAxisPanel* C) {
         auto* T = new TBannerTool(C);
         T->SetScroll(!T->Scroll());
         T->SetScrollDelay(321);
         T->SetScrollStep(7);
         T->SetScrollDirection(sdLeftRight);
         T->SetBlink(!T->Blink());
         T->SetBlinkDelayOn(222);
         T->SetBlinkDelayOff(333);
         return Varied(T);
       }},
      {"link", [](TComponent* O) { return new TLinkToolEditor(O); },
       [&](TCustomAxisPanel* C) {
         auto* T = new TLinkTool(C);
         T->SetURL(QStringLiteral("https://depth.example/cast"));
         T->SetHint(QStringLiteral("Cast"));
         T->SetText(QStringLiteral("Station 4"));
         return Varied(T);
       }},
      {"repaint monitor", [](TComponent* O) { return new TRepaintMonitorEditor(O); },
       [&](TCustomAxisPanel* C) {
         auto* T = new TRepaintMonitor(C);
         T->SetInterval(2500);
         T->SetMode(rmTotalMemory);
         T->SetShowChart(!T->ShowChart());
         return Varied(T);
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TAnnotationToolEdit* Fresh = C.Make(Host->Form());
    AddFormTo(Fresh, Host->AddClientPage(), nullptr);
    const QStringList Designed = ShownValues(Fresh);
    delete Fresh;
    for (const bool Freed : {false, true}) {
      SCOPED_TRACE(Freed ? "the tool freed" : "shown again with none");
      TAnnotationTool* Tool = C.Tool(Chart.get());
      Tool->SetParentChart(Chart.get());
      TAnnotationToolEdit* Page = C.Make(Host->Form());
      AddFormTo(Page, Host->AddClientPage(), Tool);
      ASSERT_NE(Designed, ShownValues(Page)) << "the tool's values are those of the design";
      const QByteArray Before = Chart->Stream();
      if (Freed) {
        delete Tool;
      } else {
        ShowPageAgainFor(Page, nullptr);
        EXPECT_EQ(Before, Chart->Stream()) << "letting go wrote into the tool";
        delete Tool;
      }
      EXPECT_EQ(Designed, ShownValues(Page));
      delete Page;
    }
  }
}

} // namespace
