// The legend page on a real chart: its controls writing the legend (and
// the chart painting differently after), docked and custom positions,
// custom items, column widths by text style, the embedded editors made
// once, and a golden picture of the page.
#include "EditorTestSupport.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ZuzUnits.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/LegendEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/SymbolEditor.h"
#include "chart/editor/TextShapeEditor.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/GoldenImage.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The modal dialogs answered with Result while the object lives.
class TLegendModalAnswer {
public:
  explicit TLegendModalAnswer(TModalResult Result) : FOld(ZuzShowModalDialog)
  {
    ZuzShowModalDialog = [Result](TForm*) { return Result; };
  }
  ~TLegendModalAnswer() { ZuzShowModalDialog = FOld; }

private:
  std::function<TModalResult(TForm*)> FOld;
};

class LegendEditor : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TEditorChart>();
    Host = std::make_unique<TEditorHost>(520, 340);
    Open();
  }
  void TearDown() override
  {
    Host.reset();
    Chart.reset();
  }
  void Open()
  {
    TPanel* Parent = Host->AddClientPage();
    Page = new TFormZuzLegend(Parent, Chart->Legend());
    Page->SetAlign(alClient);
    AddFormTo(Page, Parent);
  }
  void ShowTab(TTabSheet* Tab) { Page->PageControl1->ClickTab(Tab->TabIndex()); }
  // The Items tab again on the legend's custom list, emptied after the
  // user ticked "&Custom".
  void ShowEmptiedCustomItems()
  {
    ShowTab(Page->TabItems);
    ToggleCheck(Page->CBCustom);
    Legend()->Items().Clear();
    ShowTab(Page->TabSheet1);
    ShowTab(Page->TabItems);
  }
  TChartLegend* Legend() const { return Chart->Legend(); }

  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TEditorHost> Host;
  TFormZuzLegend* Page = nullptr;
};

TEST_F(LegendEditor, ShowsTheLegend)
{
  EXPECT_FALSE(Page->CreatingForm);
  EXPECT_EQ(Page->CBShow->Checked(), Legend()->Visible());
  EXPECT_EQ(Page->RGPosition->ItemIndex(), Legend()->Alignment());
  EXPECT_EQ(Page->CBLegStyle->ItemIndex(), Legend()->TextStyle());
  EXPECT_EQ(Page->CBLegStyle->DropDownCount(), 11);
  EXPECT_EQ(Page->UDMargin->Position(), Legend()->HorizMargin());
}

TEST_F(LegendEditor, InputsWriteTheLegendAndRepaint)
{
  struct Row {
    const char* Name;
    TTabSheet* TFormZuzLegend::*Tab;
    std::function<void(TFormZuzLegend&)> Input;
    std::function<bool(TChartLegend&)> Holds;
  };
  const Row Rows[] = {
      {"hidden", &TFormZuzLegend::TabSheet1, [](TFormZuzLegend& P) { ToggleCheck(P.CBShow); },
       [](TChartLegend& L) { return !L.Visible(); }},
      {"inverted", &TFormZuzLegend::TabSheet1, [](TFormZuzLegend& P) { ToggleCheck(P.CBInverted); },
       [](TChartLegend& L) { return L.Inverted(); }},
      {"series values", &TFormZuzLegend::TabSheet1, [](TFormZuzLegend& P) { ChooseItem(P.CBLegendStyle, 2); },
       [](TChartLegend& L) { return L.LegendStyle() == lsValues; }},
      {"vertical spacing", &TFormZuzLegend::TabSheet1,
       [](TFormZuzLegend& P) { P.EVertSpacing->SetText(QStringLiteral("30")); },
       [](TChartLegend& L) { return L.VertSpacing() == 30; }},
      {"check boxes", &TFormZuzLegend::TabSheet1, [](TFormZuzLegend& P) { ChooseItem(P.CBCheckBoxes, 1); },
       [](TChartLegend& L) { return L.CheckBoxes() && L.CheckBoxesStyle() == cbsCheck; }},
      {"radio buttons", &TFormZuzLegend::TabSheet1, [](TFormZuzLegend& P) { ChooseItem(P.CBCheckBoxes, 2); },
       [](TChartLegend& L) { return L.CheckBoxes() && L.CheckBoxesStyle() == cbsRadio; }},
      {"transparency", &TFormZuzLegend::TabSheet1, [](TFormZuzLegend& P) { P.TBTransp->SetPosition(60); },
       [](TChartLegend& L) { return L.GlobalTransparency() == 60; }},
      {"at the bottom", &TFormZuzLegend::TabSheet3,
       [](TFormZuzLegend& P) {
         P.RGPosition->SetItemIndex(3);
         P.RGPosition->OnClick(P.RGPosition);
       },
       [](TChartLegend& L) { return L.Alignment() == laBottom; }},
      {"margin", &TFormZuzLegend::TabSheet3, [](TFormZuzLegend& P) { P.SEMargin->SetText(QStringLiteral("40")); },
       [](TChartLegend& L) { return L.HorizMargin() == 40; }},
      {"offset", &TFormZuzLegend::TabSheet3, [](TFormZuzLegend& P) { P.SETopPos->SetText(QStringLiteral("30")); },
       [](TChartLegend& L) { return L.TopPos() == 30; }},
      {"text gap", &TFormZuzLegend::TabSymbol, [](TFormZuzLegend& P) { P.TBTextGap->SetPosition(40); },
       [](TChartLegend& L) { return L.TextSymbolGap() == 40; }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Chart = std::make_unique<TEditorChart>();
    Page->SetLegend(Chart->Legend());
    Page->PageControl1->ClickTab((Page->*R.Tab)->TabIndex());
    const QImage Before = Chart->Render();
    R.Input(*Page);
    EXPECT_TRUE(R.Holds(*Legend()));
    EXPECT_NE(Chart->Render(), Before);
  }
}

TEST_F(LegendEditor, NoCheckBoxesWritesOnlyTheFlag)
{
  ChooseItem(Page->CBCheckBoxes, 2);
  ChooseItem(Page->CBCheckBoxes, 0);
  EXPECT_FALSE(Legend()->CheckBoxes());
  EXPECT_EQ(Legend()->CheckBoxesStyle(), cbsRadio);
}

TEST_F(LegendEditor, MarginFollowsTheSide)
{
  struct Case {
    const char* Name;
    TLegendAlignment Side;
    bool Horizontal;
  };
  const Case Cases[] = {
      {"left", laLeft, true}, {"right", laRight, true}, {"top", laTop, false}, {"bottom", laBottom, false}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Legend()->SetAlignment(C.Side);
    Legend()->SetHorizMargin(7);
    Legend()->SetVertMargin(9);
    Page->Hide();
    Page->Show();
    EXPECT_EQ(Page->UDMargin->Position(), C.Horizontal ? 7 : 9);
    Page->SEMargin->SetText(QStringLiteral("25"));
    EXPECT_EQ(C.Horizontal ? Legend()->HorizMargin() : Legend()->VertMargin(), 25);
    EXPECT_EQ(C.Horizontal ? Legend()->VertMargin() : Legend()->HorizMargin(), C.Horizontal ? 9 : 7);
  }
}

TEST_F(LegendEditor, CustomPosition)
{
  ShowTab(Page->TabSheet3);
  EXPECT_FALSE(Page->ECustLeft->Enabled());
  ASSERT_TRUE(Page->CBResizeChart->Checked());
  ToggleCheck(Page->CBCustPos);
  EXPECT_TRUE(Legend()->CustomPosition());
  EXPECT_FALSE(Legend()->ResizeChart());
  EXPECT_FALSE(Page->CBResizeChart->Checked());
  for (TControl* C : {static_cast<TControl*>(Page->CBResizeChart), static_cast<TControl*>(Page->SETopPos),
                      static_cast<TControl*>(Page->SEMargin)})
    EXPECT_FALSE(C->Enabled()) << qPrintable(C->ClassName());
  EXPECT_TRUE(Page->ECustLeft->Enabled());
  EXPECT_TRUE(Page->ECustTop->Enabled());
  EXPECT_TRUE(Page->CBPosPercent->Enabled());

  Legend()->SetPositionUnits(muPercent);
  Legend()->SetLeftPercent(10);
  Legend()->SetTopPercent(20);
  Chart->Render();
  Page->Hide();
  Page->Show();
  EXPECT_TRUE(Page->CBPosPercent->Checked());
  EXPECT_EQ(Page->UDLeft->Position(), 10);
  EXPECT_EQ(Page->UDTop->Position(), 20);
  ToggleCheck(Page->CBPosPercent);
  EXPECT_EQ(Legend()->PositionUnits(), muPixels);
  EXPECT_EQ(Page->UDLeft->Position(), Legend()->GetLeft());
  EXPECT_EQ(Page->UDTop->Position(), Legend()->GetTop());
  const QImage Before = Chart->Render();
  Page->ECustLeft->SetText(QStringLiteral("30"));
  EXPECT_EQ(Legend()->GetLeft(), 30);
  EXPECT_NE(Chart->Render(), Before);
}

TEST_F(LegendEditor, CustomItems)
{
  ShowTab(Page->TabItems);
  ToggleCheck(Page->CBCustom);
  ASSERT_TRUE(Legend()->Items().Custom());
  EXPECT_TRUE(Page->SBAddItem->Enabled());
  ToggleCheck(Page->CBCustPosition);
  ASSERT_TRUE(Legend()->Items().CustomPosition());

  Legend()->Items().Clear();
  ShowTab(Page->TabSheet1);
  ShowTab(Page->TabItems);
  ASSERT_EQ(Page->LBItems->Count(), 0);
  Page->SBAddItem->Click();
  Page->EItemText->SetText(QStringLiteral("Sound speed"));
  Page->EItemY->SetText(QStringLiteral("10"));
  Page->EItemX->SetText(QStringLiteral("15"));
  ChooseItem(Page->CBItemAlign, 2);
  Page->SBAddItem->Click();
  Page->EItemY->SetText(QStringLiteral("30"));
  EXPECT_EQ(Legend()->Items().GetItem(0)->Text(), QStringLiteral("Sound speed"));
  EXPECT_EQ(Legend()->Items().GetItem(0)->Align(), 2);

  // The third continues the spacing of the last two, with the last one's
  // left and alignment.
  Page->SBAddItem->Click();
  ASSERT_EQ(Legend()->Items().Count(), 3);
  TLegendItem* Third = Legend()->Items().GetItem(2);
  EXPECT_EQ(Third->Top(), 50);
  EXPECT_EQ(Third->Left(), 15);
  EXPECT_EQ(Third->Align(), 2);
  EXPECT_EQ(Page->LBItems->ItemIndex(), 2);
  EXPECT_EQ(Page->UDItemTop->Position(), 50);
  EXPECT_EQ(Page->CBItemAlign->ItemIndex(), 2);

  // Deleting the last entry selects the new last one.
  Page->SBDeleteItem->Click();
  EXPECT_EQ(Legend()->Items().Count(), 2);
  EXPECT_EQ(Page->LBItems->Count(), 2);
  EXPECT_EQ(Page->LBItems->ItemIndex(), 1);
  EXPECT_EQ(Page->UDItemTop->Position(), 30);
}

TEST_F(LegendEditor, ItemLeftAndTopAreEditedApart)
{
  // Left and Top set by the program beyond the edits' range of 0 to 4000:
  // typing one leaves the other as it was.
  struct Row {
    const char* Name;
    TEdit* TFormZuzLegend::*Edit;
    int32_t Left, Top;
  };
  const Row Rows[] = {
      {"top typed", &TFormZuzLegend::EItemY, 5000, 40},
      {"left typed", &TFormZuzLegend::EItemX, 40, 6000},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Legend()->Items().SetCustom(true);
    Legend()->Items().SetCustomPosition(true);
    Legend()->Items().Clear();
    TLegendItem* Item = Legend()->Items().GetItem(0);
    Item->SetLeft(5000);
    Item->SetTop(6000);
    ShowTab(Page->TabSheet1);
    ShowTab(Page->TabItems);
    ASSERT_EQ(Page->LBItems->ItemIndex(), 0);
    (Page->*R.Edit)->SetText(QStringLiteral("40"));
    EXPECT_EQ(Item->Left(), R.Left);
    EXPECT_EQ(Item->Top(), R.Top);
  }
}

TEST_F(LegendEditor, ItemAlignmentCodes)
{
  struct Case {
    int32_t Code;
    int32_t Entry;
  };
  const Case Cases[] = {{0, 0}, {6, 1}, {2, 2}, {8, 0}, {14, 1}, {10, 2}, {1, 2}};
  ShowEmptiedCustomItems();
  Page->SBAddItem->Click();
  for (const Case& C : Cases) {
    Legend()->Items().GetItem(0)->SetAlign(C.Code);
    ShowTab(Page->TabSheet1);
    ShowTab(Page->TabItems);
    EXPECT_EQ(Page->CBItemAlign->ItemIndex(), C.Entry) << C.Code;
  }
}

TEST_F(LegendEditor, ItemFontKeptOnlyOnOk)
{
  ShowEmptiedCustomItems();
  Page->SBAddItem->Click();
  TLegendItem* Item = Legend()->Items().GetItem(0);
  {
    TLegendModalAnswer Cancel(mrCancel);
    Page->Button2->Click();
  }
  EXPECT_FALSE(Item->HasFont());
  EXPECT_TRUE(Page->CBDefItemFont->Checked());
  EXPECT_FALSE(Page->CBDefItemFont->Enabled());
  {
    TLegendModalAnswer Ok(mrOk);
    Page->Button2->Click();
  }
  EXPECT_TRUE(Item->HasFont());
  EXPECT_FALSE(Page->CBDefItemFont->Checked());
  EXPECT_TRUE(Page->CBDefItemFont->Enabled());
  ToggleCheck(Page->CBDefItemFont);
  EXPECT_FALSE(Item->HasFont());
  EXPECT_FALSE(Page->CBDefItemFont->Enabled());
}

TEST_F(LegendEditor, ColumnWidthsByTextStyle)
{
  ShowTab(Page->TabColumns);
  EXPECT_FALSE(Page->EItem0->Enabled());
  ToggleCheck(Page->CBCusWid);
  ASSERT_FALSE(Legend()->ColumnWidthAuto);
  struct Case {
    const char* Name;
    int32_t Style;
    bool Item1, Item2;
  };
  const Case Cases[] = {
      {"plain", ltsPlain, false, false},
      {"left value", ltsLeftValue, true, false},
      {"value", ltsValue, false, false},
      {"percent", ltsPercent, false, false},
      {"x value", ltsXValue, false, false},
      {"x and text", ltsXAndText, true, false},
      {"x, value and text", ltsXAndValueAndText, true, true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    ChooseItem(Page->CBLegStyle, C.Style);
    EXPECT_TRUE(Page->EItem0->Enabled());
    EXPECT_EQ(Page->EItem1->Enabled(), C.Item1);
    EXPECT_EQ(Page->EItem2->Enabled(), C.Item2);
  }
  // Laid out in a row, the legend takes the custom widths.
  Page->RGPosition->SetItemIndex(2);
  Page->RGPosition->OnClick(Page->RGPosition);
  const QImage Before = Chart->Render();
  Page->EItem0->SetText(QStringLiteral("120"));
  EXPECT_EQ(Legend()->ColumnWidths[0], 120);
  EXPECT_NE(Chart->Render(), Before);
}

TEST_F(LegendEditor, ColumnSelectorFollowsTheLayout)
{
  // Two series side by side at the top: two columns.
  Legend()->SetAlignment(laTop);
  Legend()->SetLegendStyle(lsSeries);
  Chart->Render();
  ASSERT_EQ(Legend()->NumCols, 2);
  Page->Hide();
  Page->Show();
  ShowTab(Page->TabColumns);
  ToggleCheck(Page->CBCusWid);
  EXPECT_EQ(Page->UDColumn->Max(), 1);
  Page->UDColumn->SetPosition(1);
  Page->EItem0->SetText(QStringLiteral("60"));
  EXPECT_EQ(Legend()->ColumnWidths[3], 60);
  // Back on the left there is one column: the selector follows.
  Page->RGPosition->SetItemIndex(0);
  Page->RGPosition->OnClick(Page->RGPosition);
  EXPECT_EQ(Page->UDColumn->Max(), 0);
  EXPECT_EQ(Page->UDColumn->Position(), 0);
}

TEST_F(LegendEditor, EmbeddedEditorsAreMadeOnce)
{
  TSymbolEditor* Symbol = Page->ISymbolEditor;
  ASSERT_NE(Symbol, nullptr);
  const int32_t Children = Page->PanelSymbol->ControlCount();
  for (int I = 0; I < 3; ++I) {
    Page->Hide();
    Page->Show();
  }
  EXPECT_EQ(Page->ISymbolEditor, Symbol);
  EXPECT_EQ(Page->PanelSymbol->ControlCount(), Children);

  ShowTab(Page->TabTitle);
  ShowTab(Page->TabFormat);
  ShowTab(Page->TabLines);
  ASSERT_NE(Page->ITitleObject, nullptr);
  ASSERT_NE(Page->IZuzObject, nullptr);
  ASSERT_NE(Page->ILinesObject, nullptr);
  auto* Title = Page->ITitleObject;
  ShowTab(Page->TabSheet1);
  ShowTab(Page->TabTitle);
  EXPECT_EQ(Page->ITitleObject, Title);
}

// A host points the page at another legend and shows it again: every
// editor already made then edits the new legend's parts, the dividing
// lines' pen editor as much as the title and format editors.
TEST_F(LegendEditor, AnotherLegendReachesTheEditorsAlreadyMade)
{
  ShowTab(Page->TabTitle);
  ShowTab(Page->TabFormat);
  ShowTab(Page->TabLines);
  ASSERT_NE(Page->ILinesObject, nullptr);
  auto Other = std::make_unique<TEditorChart>();
  Page->Hide();
  Page->SetLegend(Other->Legend());
  Page->Show();
  Chart.reset();
  EXPECT_EQ(Page->ITitleObject->Shape, Other->Legend()->Title());
  EXPECT_EQ(Page->IZuzObject->TheShape, Other->Legend());
  EXPECT_EQ(Page->ILinesObject->ThePen, Other->Legend()->DividingLines());
  EXPECT_EQ(Page->ISymbolEditor->Symbol, Other->Legend()->Symbol());
  Page->Hide();
  Host.reset();
}

// Numbers typed beyond either end of a control's range reach the legend
// as the end of the range, grouped digits included.
TEST_F(LegendEditor, TypedNumbersStayInTheirRanges)
{
  struct Row {
    const char* Name;
    TEdit* TFormZuzLegend::*Edit;
    const char* Text;
    std::function<int32_t(TChartLegend&)> Read;
    int32_t Expected;
  };
  auto VertSpacing = [](TChartLegend& L) { return L.VertSpacing(); };
  auto TopPos = [](TChartLegend& L) { return L.TopPos(); };
  auto Margin = [](TChartLegend& L) { return L.HorizMargin(); };
  auto Width0 = [](TChartLegend& L) { return L.ColumnWidths.empty() ? -1 : L.ColumnWidths[0]; };
  const Row Rows[] = {
      {"spacing above", &TFormZuzLegend::EVertSpacing, "500", VertSpacing, 100},
      {"spacing below", &TFormZuzLegend::EVertSpacing, "-50", VertSpacing, -10},
      {"offset above", &TFormZuzLegend::SETopPos, "250", TopPos, 100},
      {"offset below", &TFormZuzLegend::SETopPos, "-250", TopPos, -100},
      {"margin above", &TFormZuzLegend::SEMargin, "5,000", Margin, 1000},
      {"margin below", &TFormZuzLegend::SEMargin, "-5000", Margin, -1000},
      {"width above", &TFormZuzLegend::EItem0, "1,500", Width0, 1000},
      {"width below", &TFormZuzLegend::EItem0, "-20", Width0, 0},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Chart = std::make_unique<TEditorChart>();
    Chart->Legend()->SetAlignment(laLeft);
    Page->SetLegend(Chart->Legend());
    Page->Hide();
    Page->Show();
    ShowTab(Page->TabColumns);
    if (!Page->CBCusWid->Checked())
      ToggleCheck(Page->CBCusWid);
    (Page->*R.Edit)->SetText(QString::fromLatin1(R.Text));
    EXPECT_EQ(R.Read(*Legend()), R.Expected);
  }
}

// The ranges and steps of the page's track bars and up-downs.
TEST_F(LegendEditor, ControlsTakeTheirRangesAndSteps)
{
  ExpectControlRanges({
      {"transparency", Page->TBTransp, 0, 100, 5},
      {"text spacing", Page->TBTextGap, 0, 100, 5},
      {"vertical spacing", Page->UDVertSpacing, -10, 100, 1},
      {"position offset", Page->UDTopPos, -100, 100, 1},
      {"margin", Page->UDMargin, -1000, 1000, 1},
      {"custom left", Page->UDLeft, -100, 9000, 5},
      {"custom top", Page->UDTop, -100, 9000, 5},
      {"item left", Page->UDItemLeft, 0, 4000, 1},
      {"item top", Page->UDItemTop, 0, 4000, 1},
      {"width 0", Page->UDItem0, 0, 1000, 5},
      {"width 1", Page->UDItem1, 0, 1000, 5},
      {"width 2", Page->UDItem2, 0, 1000, 5},
  });
}

// The items tab is hidden while the legend's chart is being designed.
TEST_F(LegendEditor, TheItemsTabIsHiddenWhileTheChartIsDesigned)
{
  EXPECT_TRUE(Page->TabItems->TabVisible());
  Chart->IncludeState(csDesigning);
  Page->Hide();
  Page->Show();
  EXPECT_FALSE(Page->TabItems->TabVisible());
  Chart->ExcludeState(csDesigning);
  Page->Hide();
  Page->Show();
  EXPECT_TRUE(Page->TabItems->TabVisible());
}

// The boxes write also before the page is first shown; filling them when
// it shows must still write nothing back, not even what their handlers do
// beyond the assignment (ticking "Custom:" turns "Resize Chart" off).
TEST_F(LegendEditor, ShowingALegendAtACustomPlaceWritesNothingBack)
{
  Legend()->SetCustomPosition(true);
  Legend()->SetResizeChart(true);
  Legend()->SetPositionUnits(muPercent);
  Legend()->SetCheckBoxes(true);
  Legend()->SetCheckBoxesStyle(cbsRadio);
  Legend()->Items().SetCustom(true);
  Legend()->Items().SetCustomPosition(true);
  Legend()->Items().GetItem(0)->SetText(QStringLiteral("Buoy"));
  Legend()->ColumnWidthAuto = false;
  // The page lays the legend out (to count its columns): what drawing does
  // to the legend's place is done first.
  Chart->Render();
  const QByteArray Before = Chart->Stream();
  Host.reset();
  Host = std::make_unique<TEditorHost>(520, 340);
  Open();
  ShowTab(Page->TabItems);
  ShowTab(Page->TabColumns);
  EXPECT_EQ(ChangedLines(StreamText(Before), StreamText(Chart->Stream())).toStdString(), "");
  EXPECT_TRUE(Legend()->ResizeChart());
  EXPECT_TRUE(Legend()->Items().Custom());
  EXPECT_TRUE(Legend()->Items().CustomPosition());
  EXPECT_FALSE(Legend()->ColumnWidthAuto);
  EXPECT_TRUE(Page->CBCustPos->Checked());
  EXPECT_TRUE(Page->CBCustom->Checked());
}

TEST_F(LegendEditor, WithoutALegendThePageIsInert)
{
  TPanel* Parent = Host->AddClientPage();
  auto* Empty = new TFormZuzLegend(Parent);
  AddFormTo(Empty, Parent);
  ToggleCheck(Empty->CBShow);
  Empty->EVertSpacing->SetText(QStringLiteral("12"));
  Empty->PageControl1->ClickTab(Empty->TabItems->TabIndex());
  EXPECT_TRUE(Legend()->Visible());
  EXPECT_NE(Legend()->VertSpacing(), 12);
}

// A page with no legend shows the form's own state and keeps it: the
// controls of a custom place, of custom items (there is no custom list to
// add to, no entry chosen, no item with its own font) and of custom column
// widths are disabled as the form has them, and moving the transparency
// track bar changes not even its number label.
TEST_F(LegendEditor, WithoutALegendTheFormsOwnStateStays)
{
  TPanel* Parent = Host->AddClientPage();
  auto* Empty = new TFormZuzLegend(Parent);
  AddFormTo(Empty, Parent);
  const struct {
    TTabSheet* Tab;
    std::vector<TControl*> Disabled;
  } Tabs[] = {
      {Empty->TabSheet3, {Empty->ECustLeft, Empty->UDLeft, Empty->ECustTop, Empty->UDTop, Empty->CBPosPercent}},
      {Empty->TabItems,
       {Empty->SBAddItem, Empty->SBDeleteItem, Empty->CBCustPosition, Empty->PanelItem, Empty->EItemX,
        Empty->UDItemLeft, Empty->EItemY, Empty->UDItemTop, Empty->CBDefItemFont}},
      {Empty->TabColumns,
       {Empty->EColumn, Empty->UDColumn, Empty->EItem0, Empty->UDItem0, Empty->EItem1, Empty->UDItem1, Empty->EItem2,
        Empty->UDItem2}},
  };
  for (const auto& T : Tabs) {
    Empty->PageControl1->ClickTab(T.Tab->TabIndex());
    for (TControl* C : T.Disabled)
      EXPECT_FALSE(C->Enabled()) << qPrintable(T.Tab->Caption()) << ": " << qPrintable(C->ClassName()) << " '"
                                 << qPrintable(C->Caption()) << "'";
  }
  Empty->PageControl1->ClickTab(Empty->TabSheet1->TabIndex());
  const String Shown = Empty->LTransp->Caption();
  Empty->TBTransp->SetPosition(40);
  EXPECT_EQ(Empty->LTransp->Caption(), Shown);
}

TEST_F(LegendEditor, GoldenPicture)
{
  TGoldenLook Look;
  Host.reset();
  Host = std::make_unique<TEditorHost>(520, 300);
  Open();
  auto Shot = [this] { return Host->Form()->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  EXPECT_GOLDEN(Shot(), QStringLiteral("legend_style"), 24, 150);
  ShowTab(Page->TabSheet3);
  EXPECT_GOLDEN(Shot(), QStringLiteral("legend_position"), 24, 150);
}

} // namespace

// The page freed by program code (the editor closing) while the font
// dialog of a custom item waits, the dialog with it: the item keeps no
// font made for the dialog alone, and the chart is as before the click
// (run under valgrind: a page that goes on after the dialog reads its
// freed self).
TEST_F(LegendEditor, ThePageFreedWhileAnItemsFontWaitsTakesNoAnswer)
{
  ShowEmptiedCustomItems();
  Page->SBAddItem->Click();
  TLegendItem* Item = Legend()->Items().GetItem(0);
  const QByteArray Before = Chart->Stream();
  EXPECT_EQ(DialogsShownWhile([&] { Page->Button2->Click(); },
                              [&] {
                                delete Page;
                                Page = nullptr;
                              }),
            1);
  EXPECT_FALSE(Item->HasFont());
  EXPECT_EQ(Chart->Stream(), Before);
}

// While the font dialog of the first custom item waits, program code frees
// that item, or the user's choice moves to the second one: the answer goes
// to the first item only while it lives (a font made for the dialog alone
// goes again on Cancel), and "&Default" keeps showing the entry chosen now
// (run under valgrind: a freed item is not read).
TEST_F(LegendEditor, AnItemsFontAnsweredAfterTheItemOrTheChoiceChanged)
{
  struct Row {
    const char* Name;
    bool Deleted;
    bool Ok;
    bool FirstHasFont;
  };
  const Row Rows[] = {
      {"item deleted, OK", true, true, false},
      {"item deleted, Cancel", true, false, false},
      {"second chosen, OK", false, true, true},
      {"second chosen, Cancel", false, false, false},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TearDown();
    SetUp();
    ShowEmptiedCustomItems();
    Page->SBAddItem->Click();
    Page->SBAddItem->Click();
    TLegendItem* First = Legend()->Items().GetItem(0);
    TLegendItem* Second = Legend()->Items().GetItem(1);
    Page->LBItems->ClickItem(0);
    EXPECT_EQ(DialogsShownWhile([&] { Page->Button2->Click(); },
                                [&] {
                                  if (R.Deleted)
                                    Legend()->Items().Delete(0);
                                  else
                                    Page->LBItems->ClickItem(1);
                                },
                                R.Ok),
              1);
    if (R.Deleted) {
      ASSERT_EQ(Legend()->Items().Count(), 1);
      EXPECT_EQ(Legend()->Items().GetItem(0), Second);
    } else {
      EXPECT_EQ(First->HasFont(), R.FirstHasFont);
      EXPECT_EQ(Page->LBItems->ItemIndex(), 1);
    }
    EXPECT_FALSE(Second->HasFont());
    // What the page shows is the second item's: no font of its own.
    if (!R.Deleted) {
      EXPECT_TRUE(Page->CBDefItemFont->Checked());
      EXPECT_FALSE(Page->CBDefItemFont->Enabled());
    }
  }
}

// The page shown again for another legend while its Items tab is the one
// open: the list holds the new legend's items, and an edit writes the item
// listed, never one of the legend shown before.
TEST_F(LegendEditor, ShownAgainOnItsItemsTabForAnotherLegend)
{
  auto FillCustom = [](TChartLegend* L, const QStringList& Texts) {
    L->Items().SetCustom(true);
    L->Items().Clear();
    for (int32_t I = 0; I < Texts.size(); ++I)
      L->Items().GetItem(I)->SetText(Texts[I]);
  };
  FillCustom(Legend(), {QStringLiteral("Pressure"), QStringLiteral("Depth"), QStringLiteral("Salinity")});
  ShowTab(Page->TabItems);
  ASSERT_EQ(Page->LBItems->Count(), 3);
  auto Other = std::make_unique<TEditorChart>();
  FillCustom(Other->Legend(), {QStringLiteral("Sound speed")});
  Page->Hide();
  Page->SetLegend(Other->Legend());
  Page->Show();
  ASSERT_EQ(Page->LBItems->Count(), 1);
  EXPECT_EQ(Page->LBItems->Items()->Strings(0), QStringLiteral("0 Sound speed"));
  EXPECT_EQ(Page->EItemText->Text(), QStringLiteral("Sound speed"));
  Page->EItemText->SetText(QStringLiteral("Temperature"));
  EXPECT_EQ(Other->Legend()->Items().GetItem(0)->Text(), QStringLiteral("Temperature"));
  EXPECT_EQ(Legend()->Items().GetItem(0)->Text(), QStringLiteral("Pressure"));
  Page->Hide();
  Host.reset();
}

// Moving the legend to another side changes which margin the margin edit
// stands for: it then shows that margin, and a number typed goes there.
TEST_F(LegendEditor, TheMarginShownFollowsTheSideChosen)
{
  Legend()->SetAlignment(laRight);
  Legend()->SetHorizMargin(7);
  Legend()->SetVertMargin(9);
  Page->Hide();
  Page->Show();
  ShowTab(Page->TabSheet3);
  ASSERT_EQ(Page->UDMargin->Position(), 7);
  const struct {
    const char* Name;
    int32_t Side;
    int32_t Shown;
  } Rows[] = {{"top", laTop, 9}, {"bottom", laBottom, 9}, {"left", laLeft, 7}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    Page->RGPosition->SetItemIndex(R.Side);
    Page->RGPosition->OnClick(Page->RGPosition);
    EXPECT_EQ(Page->UDMargin->Position(), R.Shown);
    EXPECT_EQ(Legend()->HorizMargin(), 7);
    EXPECT_EQ(Legend()->VertMargin(), 9);
  }
}

// The text typed for an item is the one its entry in the list shows,
// the entry staying chosen.
TEST_F(LegendEditor, AnItemsEntryShowsTheTextTyped)
{
  ShowTab(Page->TabItems);
  ToggleCheck(Page->CBCustom);
  Legend()->Items().Clear();
  ShowTab(Page->TabSheet1);
  ShowTab(Page->TabItems);
  Page->SBAddItem->Click();
  Page->SBAddItem->Click();
  ASSERT_EQ(Page->LBItems->ItemIndex(), 1);
  Page->EItemText->SetText(QStringLiteral("Salinity"));
  EXPECT_EQ(Page->LBItems->Items()->Strings(1), QStringLiteral("1 Salinity"));
  EXPECT_EQ(Page->LBItems->ItemIndex(), 1);
  EXPECT_EQ(Legend()->Items().GetItem(1)->Text(), QStringLiteral("Salinity"));
  EXPECT_EQ(Page->LBItems->Items()->Strings(0), QStringLiteral("0 "));
}

// The legend's style changes how many columns it lays out: the column
// selector, once the Columns tab is shown again, offers those columns.
TEST_F(LegendEditor, TheColumnsTabFollowsALegendStyleChosen)
{
  Legend()->SetAlignment(laTop);
  Legend()->SetLegendStyle(lsSeries);
  Legend()->ColumnWidthAuto = false;
  Page->Hide();
  Page->Show();
  ShowTab(Page->TabColumns);
  ASSERT_TRUE(Page->CBCusWid->Checked());
  ASSERT_EQ(Page->UDColumn->Max(), 1);
  ShowTab(Page->TabSheet1);
  ChooseItem(Page->CBLegendStyle, 2);
  ASSERT_EQ(Legend()->LegendStyle(), lsValues);
  Chart->Render();
  ASSERT_GT(Legend()->NumCols, 2);
  ShowTab(Page->TabColumns);
  EXPECT_EQ(Page->UDColumn->Max(), Legend()->NumCols - 1);
}
