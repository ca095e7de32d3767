// The financial series' pages on the series page over a real chart,
// driven as a user drives them.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/SeriesPointer.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/series/CandleEditor.h"
#include "chart/editor/series/FinancialSeriesEditors.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/editor/series/VolumeSeriesEditor.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/BrushDialog.h"
#include "chart/series/special/EquiVolumeSeries.h"
#include "chart/series/special/HighLowLineSeries.h"
#include "chart/series/special/HighLowSeries.h"
#include "chart/series/special/KagiSeries.h"
#include "chart/series/special/PointFigureSeries.h"
#include "chart/series/special/RenkoSeries.h"
#include "chart/series/special/VolumeSeries.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/series/special/CandleSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/GoldenImage.h"

#include <QApplication>
#include <QWidget>
#include <functional>

namespace {

// Adds one filled candle series to the shared series page fixture. Tests of other kinds add their
// series beside it and use Candle as the other series to switch to.
class FinancialPagesTest : public SeriesPageTest {
protected:
  void SetUp() override
  {
    // The base goes first because the lines after it already use Chart and Page.
    SeriesPageTest::SetUp();
    // The chart owns the series; the fixture keeps a plain pointer and must not delete it.
    Candle = new TCandleSeries(Chart.get());
    Candle->SetName(QStringLiteral("Prices"));
    Chart->AddSeries(Candle);
    const double Opens[] = {10, 12, 11, 14};
    // Candles 0 and 2 rise and candles 1 and 3 fall, so both directions are present. The first
    // opens at 10, reaches 13 and 8 and closes at 11.5; the second opens at 12, reaches 15 and 10
    // and closes at 10.5. The close stays between low and high in each.
    for (int32_t I = 0; I < 4; ++I)
      Candle->AddCandle(45000 + I, Opens[I], Opens[I] + 3, Opens[I] - 2, Opens[I] + (I % 2 ? -1.5 : 1.5));
    // The entry in the page's series list carries the series pointer as its object, under the same
    // name as the series.
    Page->CBSeries->AddObject(Candle->Name(), Candle);
  }
  TCandleEditor* OpenCandle()
  {
    // The series must be opened before its format page can be fetched. Callers assert that the
    // result is not null before they use it.
    Open(Candle);
    return FormatEditor<TCandleEditor>();
  }
  // Set anew in SetUp: the test framework builds a new fixture object for each test, so changes to
  // the series do not leak into the next one.
  TCandleSeries* Candle = nullptr;
};

void ChooseStyle(TCandleEditor& E, TCandleStyle Style)
{
  // The style's enum value is used as the item index, so the radio items have to stand in the
  // order of TCandleStyle.
  E.RGStyle->SetItemIndex(Style);
  // Calling the handler directly makes it run even when the style is already selected, as happens
  // when a case repeats the style of the one before.
  E.RGStyle->OnClick(E.RGStyle);
}

// The financial pages' up-downs and track bars hold the ranges the Part
// gives them (an up-down without a stated range runs 0 to 100).
TEST(FinancialPageFields, EachNumberFieldHoldsItsDesignedRange)
{
  // This test does not use the fixture, so it has to see to the Qt application itself before it
  // creates controls.
  EnsureQtApplication();
  // The pages have no owner and live on the stack. They are never given a series, so the ranges
  // read here are those the pages have on their own, before any series could alter them.
  TCandleEditor Candle(nullptr);
  TRenkoSeriesEditor Renko(nullptr);
  TEquiVolumeEditor EquiVolume(nullptr);
  THighLowEditor HighLow(nullptr);
  ExpectControlRanges({
      {"candle width", Candle.UDWidth, 0, 100, 1},
      {"candle depth", Candle.UDDepth, 0, 100, 1},
      {"equi-volume point gap", EquiVolume.UDPGap, 0, 1200, 1},
  });
  // The transparency bars' tick marks are the look's, not the Part's.
  for (TTrackBar* Bar : {Candle.TBTransp, Renko.TBTransp, HighLow.TBTransp}) {
    // Both ends matter to the other tests, which set positions such as 35, 45 and 60 and expect
    // the same number in the series.
    EXPECT_EQ(Bar->Min(), 0);
    EXPECT_EQ(Bar->Max(), 100);
  }
}

TEST_F(FinancialPagesTest, TheCandlePageShowsTheSeries)
{
  // Everything is set before the page opens, so the checks show that opening reads the series. The
  // page is not touched in between.
  Candle->SetCandleStyle(csOpenClose);
  Candle->SetCandleWidth(7);
  Candle->SetColorStyle(cssRelativeToClose);
  Candle->SetTransparency(30);
  Candle->SetRemoveGaps(true);
  Candle->SetHighLowColor(cbSameAsCandle);
  auto* E = OpenCandle();
  ASSERT_NE(E, nullptr);
  // Radio group and combo boxes are compared with enum values directly: item order and enum order
  // must stay the same.
  EXPECT_EQ(E->RGStyle->ItemIndex(), csOpenClose);
  EXPECT_EQ(E->SEWidth->Text(), QStringLiteral("7"));
  EXPECT_EQ(E->CBColorStyle->ItemIndex(), cssRelativeToClose);
  EXPECT_EQ(E->TBTransp->Position(), 30);
  EXPECT_TRUE(E->CBRemoveGaps->Checked());
  EXPECT_EQ(E->CBHighLowColor->ItemIndex(), cbSameAsCandle);
  // Border colour and automatic width were not set above, so these two lines check how the page
  // shows a new series' own values.
  EXPECT_EQ(E->CBBorderColor->ItemIndex(), cbUseColor);
  EXPECT_TRUE(E->CBAutoSize->Checked());
  // Showing writes nothing back.
  EXPECT_EQ(Candle->CandleWidth(), 7);
  EXPECT_EQ(Candle->CandleStyle(), csOpenClose);
}

TEST_F(FinancialPagesTest, CandleControlsWriteTheSeries)
{
  auto* E = OpenCandle();
  ASSERT_NE(E, nullptr);
  // Each row has a name, an input on the page and a question to the series. The rows share one
  // page and one series and run from top to bottom, so state carries over: automatic width is
  // switched off before the width rows type. A toggle row expects the opposite of a new series'
  // value, so "show open" ends false and "remove gaps" ends true. A width of 250 ends as 100, the
  // top of the up-down's range.
  const TEditorRow<TCandleEditor, TCandleSeries> Rows[] = {
      {"style bar", [](TCandleEditor& P) { ChooseStyle(P, csCandleBar); },
       [](TCandleSeries& S) { return S.CandleStyle() == csCandleBar; }},
      {"show open", [](TCandleEditor& P) { ToggleCheck(P.CBShowOpen); },
       [](TCandleSeries& S) { return !S.ShowOpenTick(); }},
      {"show close", [](TCandleEditor& P) { ToggleCheck(P.CBShowClose); },
       [](TCandleSeries& S) { return !S.ShowCloseTick(); }},
      {"draw 3D", [](TCandleEditor& P) { ToggleCheck(P.CBDraw3D); }, [](TCandleSeries& S) { return !S.Draw3D(); }},
      {"dark 3D", [](TCandleEditor& P) { ToggleCheck(P.CBDark3D); },
       [](TCandleSeries& S) { return !S.CandleDark3D(); }},
      {"remove gaps", [](TCandleEditor& P) { ToggleCheck(P.CBRemoveGaps); },
       [](TCandleSeries& S) { return S.RemoveGaps(); }},
      {"transparency", [](TCandleEditor& P) { P.TBTransp->SetPosition(45); },
       [](TCandleSeries& S) { return S.Transparency() == 45; }},
      {"colour style", [](TCandleEditor& P) { ChooseItem(P.CBColorStyle, 1); },
       [](TCandleSeries& S) { return S.ColorStyle() == cssRelativeToClose; }},
      {"automatic width", [](TCandleEditor& P) { ToggleCheck(P.CBAutoSize); },
       [](TCandleSeries& S) { return !S.AutoSize(); }},
      {"width", [](TCandleEditor& P) { TypeText(P.SEWidth, QStringLiteral("12")); },
       [](TCandleSeries& S) { return S.CandleWidth() == 12; }},
      {"width beyond range", [](TCandleEditor& P) { TypeText(P.SEWidth, QStringLiteral("250")); },
       [](TCandleSeries& S) { return S.CandleWidth() == 100; }},
      {"depth", [](TCandleEditor& P) { TypeText(P.SEDepth, QStringLiteral("9")); },
       [](TCandleSeries& S) { return S.CandleDepth() == 9; }},
      {"inflate margins", [](TCandleEditor& P) { ToggleCheck(P.CBInflate); },
       [](TCandleSeries& S) { return !S.Pointer()->InflateMargins(); }},
      {"border colour", [](TCandleEditor& P) { ChooseItem(P.CBBorderColor, 1); },
       [](TCandleSeries& S) { return S.BorderColor() == cbSameAsCandle; }},
      {"wick colour", [](TCandleEditor& P) { ChooseItem(P.CBHighLowColor, 1); },
       [](TCandleSeries& S) { return S.HighLowColor() == cbSameAsCandle; }},
  };
  for (const auto& Row : Rows) {
    Row.Input(*E);
    // The answer comes from the series and not from the control, so a control that merely displays
    // the new value does not pass.
    EXPECT_TRUE(Row.Holds(*Candle)) << Row.Name;
  }
}

TEST_F(FinancialPagesTest, CandleStyleEnablesItsControls)
{
  auto* E = OpenCandle();
  ASSERT_NE(E, nullptr);
  // Style and AutoSize are the input; Ticks, ThreeD and Width say which controls must then be
  // enabled.
  struct Case {
    TCandleStyle Style;
    bool AutoSize;
    bool Ticks, ThreeD, Width;
  };
  // Width needs both a style that has one and automatic width off: the stick has it disabled with
  // true and enabled with false, while the line has it disabled either way. The ticks belong to
  // the bar style alone, and the 3D boxes to the stick and open-close styles.
  const Case Cases[] = {
      {csCandleStick, true, false, true, false}, {csCandleStick, false, false, true, true},
      {csCandleBar, false, true, false, true},   {csOpenClose, false, false, true, true},
      {csLine, false, false, false, false},      {csLine, true, false, false, false},
  };
  for (const Case& C : Cases) {
    // ToggleCheck flips the box, so it may be used only when the state differs. A new series
    // starts with automatic width on, so the first case flips nothing, the second flips it off and
    // the last flips it on again.
    if (E->CBAutoSize->Checked() != C.AutoSize) {
      ToggleCheck(E->CBAutoSize);
    }
    // The style is chosen after the box is right, so the enabling seen below is the result of the
    // complete pair.
    ChooseStyle(*E, C.Style);
    // The suffix keeps the two stick cases and the two line cases apart in a failure message.
    const std::string Name = std::to_string(C.Style) + (C.AutoSize ? " auto" : " fixed");
    EXPECT_EQ(E->CBShowOpen->Enabled(), C.Ticks) << Name;
    EXPECT_EQ(E->CBShowClose->Enabled(), C.Ticks) << Name;
    EXPECT_EQ(E->CBDraw3D->Enabled(), C.ThreeD) << Name;
    EXPECT_EQ(E->CBDark3D->Enabled(), C.ThreeD) << Name;
    // The edit and its up-down must go together; otherwise one of them could still change a width
    // the style does not use.
    EXPECT_EQ(E->SEWidth->Enabled(), C.Width) << Name;
    EXPECT_EQ(E->UDWidth->Enabled(), C.Width) << Name;
  }
}

TEST_F(FinancialPagesTest, CandleSubEditorsAreMadeOnceOnTheirTabs)
{
  auto* E = OpenCandle();
  ASSERT_NE(E, nullptr);
  // The page has been opened but this tab has not, so its editor must not exist yet.
  EXPECT_EQ(E->BorderEditor, nullptr);
  E->PageControl1->ClickTab(E->TabBorder->TabIndex());
  ASSERT_NE(E->BorderEditor, nullptr);
  // Kept to compare after a visit to another tab: a second editor made on return would have a
  // different address.
  TPenDialog* First = E->BorderEditor;
  E->PageControl1->ClickTab(E->TabHighLow->TabIndex());
  ASSERT_NE(E->HighLowEditor, nullptr);
  E->PageControl1->ClickTab(E->TabBorder->TabIndex());
  EXPECT_EQ(E->BorderEditor, First);
  // The two tabs use the same kind of editor on different pens, so mixing them up would show here.
  EXPECT_EQ(E->BorderEditor->ThePen, Candle->GetPen());
  EXPECT_EQ(E->HighLowEditor->ThePen, Candle->HighLowPen());

  E->PageControl1->ClickTab(E->TabColors->TabIndex());
  // The gradient editors lie two tab levels deep. Arriving at the gradients tab makes the editor
  // for up, and the one for down waits until its own inner tab is clicked.
  E->PageColors->ClickTab(E->TabGradients->TabIndex());
  ASSERT_NE(E->UpGradientEditor, nullptr);
  EXPECT_EQ(E->DownGradientEditor, nullptr);
  E->PageGradients->ClickTab(E->TabDownGradient->TabIndex());
  EXPECT_NE(E->DownGradientEditor, nullptr);
}

// The border, wick and colour tabs hold their choice on a strip above
// what fills the rest of the tab (the pen editor, made on the tab's first
// visit, or the inner colour and gradient tabs): the choice stays in
// sight, where a user can still make it, and the rest has the room the
// page is given.
TEST_F(FinancialPagesTest, CandleTabsKeepTheirChoiceInSightAboveTheRest)
{
  auto* E = OpenCandle();
  ASSERT_NE(E, nullptr);
  struct TCase {
    const char* Name;
    TTabSheet* Tab;
    TComboFlat* Choice;
    // A function instead of a pointer, because the border and high-low editors are still null
    // while the table is built. It is called after the tab click that makes them.
    std::function<TWinControl*(TCandleEditor&)> Rest;
  };
  const TCase Cases[] = {
      {"border", E->TabBorder, E->CBBorderColor, [](TCandleEditor& P) { return P.BorderEditor; }},
      {"high-low", E->TabHighLow, E->CBHighLowColor, [](TCandleEditor& P) { return P.HighLowEditor; }},
      {"colours", E->TabColors, E->CBColorStyle, [](TCandleEditor& P) { return P.PageColors; }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    E->PageControl1->ClickTab(C.Tab->TabIndex());
    // Pending layout events have to run first, or the positions measured below could be those from
    // before the tab was shown.
    QApplication::processEvents();
    TWinControl* Rest = C.Rest(*E);
    ASSERT_NE(Rest, nullptr);
    ASSERT_TRUE(C.Choice->Showing());
    // Both rectangles are brought into the tab's coordinates. The two controls may have different
    // parents, so their own positions could not be compared.
    const QRect Choice(C.Choice->Handle()->mapTo(C.Tab->Handle(), QPoint(0, 0)), C.Choice->Handle()->size());
    const QRect Below(Rest->Handle()->mapTo(C.Tab->Handle(), QPoint(0, 0)), Rest->Handle()->size());
    EXPECT_FALSE(Choice.intersects(Below)) << "the rest covers the choice";
    // QRect's bottom is top plus height minus one, so a control that fills a 300 pixel tab to the
    // end gives 299. The allowance of 4 accepts that and a narrow border.
    EXPECT_GE(Below.bottom(), C.Tab->ClientHeight() - 4);
    EXPECT_GE(Below.width(), C.Tab->ClientWidth() - 4);
    // Height is checked as well as the bottom edge, so a short control stuck to the bottom fails.
    // With a 300 pixel tab and a choice ending at 24, the rest must be at least 264 high.
    EXPECT_GE(Below.height(), C.Tab->ClientHeight() - Choice.bottom() - 12);
  }
}

TEST_F(FinancialPagesTest, CandleColourButtonsEditTheSeriesColours)
{
  auto* E = OpenCandle();
  ASSERT_NE(E, nullptr);
  {
    // The prepared answer takes the place of a user in the colour dialog. Each one lives in its
    // own block, so it is gone before the next colour is prepared.
    TColorDialogAnswer Answer(clLime);
    // The tab opened here stays open, which is why the second button needs no click on a tab.
    E->PageControl1->ClickTab(E->TabColors->TabIndex());
    E->BUpClose->Click();
    // One click must ask for a colour exactly once.
    EXPECT_EQ(Answer.Calls, 1);
  }
  EXPECT_EQ(Candle->UpCloseColor(), clLime);
  {
    TColorDialogAnswer Answer(clNavy);
    E->BDownClose->Click();
  }
  EXPECT_EQ(Candle->DownCloseColor(), clNavy);
}

TEST_F(FinancialPagesTest, TheCandlePageLooksAsDesigned)
{
  // Made before the page opens and kept until the picture is taken, so it covers the whole life of
  // what is drawn.
  TGoldenLook Look;
  auto* E = OpenCandle();
  ASSERT_NE(E, nullptr);
  // Outstanding layout and paint work is finished before the grab.
  QApplication::processEvents();
  // A fixed pixel format without alpha keeps the comparison independent of the format the platform
  // grabs in.
  const QImage Shot = E->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GOLDEN(Shot, QStringLiteral("series_candle_page"), 24, 400);
}

// Embedded by any host, not only by the series page (which stretches every
// page it makes), these pages fill the panel they are put into instead of
// keeping their tabs at the size they were designed with.
TEST_F(FinancialPagesTest, CandleAndHighLowPagesFillThePanelTheyAreEmbeddedIn)
{
  auto* Range = AddKind<THighLowSeries>("Range");
  // The pages are created directly and not through the series page, so nothing but the embedding
  // itself can stretch them.
  const std::pair<TForm*, TChartSeries*> Pages[] = {{new TCandleEditor(Host->Form()), Candle},
                                                    {new THighLowEditor(Host->Form()), Range}};
  for (const auto& [E, S] : Pages) {
    SCOPED_TRACE(E->ClassName().toStdString());
    // Every page gets a host of its own, with a size that is not taken from the page.
    TEditorHost Own(600, 420);
    EmbedEditorPage(Own, E, S);
    QApplication::processEvents();
    // The size checks below go through Parent, so a page that was not embedded must stop the test
    // here.
    ASSERT_NE(E->Parent(), nullptr);
    // Within the panel's bevel.
    EXPECT_NEAR(E->Width(), E->Parent()->ClientWidth(), 4);
    EXPECT_NEAR(E->Height(), E->Parent()->ClientHeight(), 4);
    // The page is owned by the fixture's form but sits inside Own, so it is deleted while Own
    // still exists, at the end of this turn of the loop.
    delete E;
  }
}

TEST_F(FinancialPagesTest, PointFigureNumbersAndSymbolTabs)
{
  auto* S = AddKind<TPointFigureSeries>("Figures");
  auto* E = OpenPage<TPointFigureEditor>(S);
  ASSERT_NE(E, nullptr);
  // A new series has a box size of 1 and a reversal of 3, and the values typed below differ from
  // both.
  EXPECT_EQ(E->EBoxSize->Text(), QStringLiteral("1"));
  EXPECT_EQ(E->EReversal->Text(), QStringLiteral("3"));
  EXPECT_EQ(TabsNamed(ZuzMsg_Up), 1) << VisibleTabs().join(u',').toStdString();
  EXPECT_EQ(TabsNamed(ZuzMsg_Down), 1);
  ASSERT_NE(E->UpForm, nullptr);
  ASSERT_NE(E->DownForm, nullptr);
  // UpForm is held as a general form, so it is cast to reach its pointer. Comparing addresses
  // shows that the tab edits the series' own up symbol and not a copy.
  EXPECT_EQ(dynamic_cast<TSeriesPointerEditor*>(E->UpForm)->ThePointer, S->UpSymbol());

  TypeText(E->EBoxSize, QStringLiteral("2.5"));
  EXPECT_DOUBLE_EQ(S->BoxSize(), 2.5);
  // Text that is no number leaves the series as it was.
  TypeText(E->EBoxSize, QStringLiteral("x"));
  EXPECT_DOUBLE_EQ(S->BoxSize(), 2.5);
  TypeText(E->EReversal, QStringLiteral("4"));
  EXPECT_DOUBLE_EQ(S->ReversalAmount(), 4);
  // Empty text is treated like other text that is no number: the reversal stays at 4 and does not
  // fall to 0.
  TypeText(E->EReversal, QString());
  EXPECT_DOUBLE_EQ(S->ReversalAmount(), 4);

  // Another series' page takes the symbol tabs away with this page.
  Open(Candle);
  // E is not used from here on, because opening another series replaces its page. The tabs are
  // looked up by name instead.
  EXPECT_EQ(TabsNamed(ZuzMsg_Up), 0);
  Open(S);
  // Exactly one, so tabs neither stay away nor pile up when the series is opened again.
  EXPECT_EQ(TabsNamed(ZuzMsg_Up), 1);
}

TEST_F(FinancialPagesTest, KagiPageBuildsEachTabOnce)
{
  auto* S = AddKind<TKagiSeries>("Swings");
  auto* E = OpenPage<TKagiSeriesEditor>(S);
  ASSERT_NE(E, nullptr);
  // Three editors exist as soon as the page shows: buy, sell and the up swing. The down swing's
  // editor must wait for its tab.
  ASSERT_NE(E->BuyEditor, nullptr);
  ASSERT_NE(E->SellEditor, nullptr);
  ASSERT_NE(E->UpEditor, nullptr);
  EXPECT_EQ(E->UpEditor->ThePen, S->UpSwing());
  EXPECT_EQ(E->DownEditor, nullptr);
  TSeriesPointerEditor* Buy = E->BuyEditor;
  // Hiding and showing twice repeats whatever the page does on show, which is where a second set
  // of editors could be added.
  E->Hide();
  E->Show();
  E->Hide();
  E->Show();
  EXPECT_EQ(E->BuyEditor, Buy);
  // Counting the controls finds an extra editor left on the tab, which comparing the stored
  // pointer alone might not.
  EXPECT_EQ(E->TabBuy->ControlCount(), 1);
  EXPECT_EQ(E->TabSell->ControlCount(), 1);
  E->PageControl1->ClickTab(E->TabDown->TabIndex());
  ASSERT_NE(E->DownEditor, nullptr);
  EXPECT_EQ(E->DownEditor->ThePen, S->DownSwing());
}

TEST_F(FinancialPagesTest, RenkoControlsWriteTheSeries)
{
  auto* S = AddKind<TRenkoSeries>("Bricks");
  auto* E = OpenPage<TRenkoSeriesEditor>(S);
  ASSERT_NE(E, nullptr);
  // The rows build on each other: "-" is typed after 0.5 was stored, and the row passes because
  // 0.5 is still there. The value 0.5 is exact in binary, so comparing with == is sound.
  const TEditorRow<TRenkoSeriesEditor, TRenkoSeries> Rows[] = {
      {"draw 3D", [](TRenkoSeriesEditor& P) { ToggleCheck(P.CBDraw3D); }, [](TRenkoSeries& R) { return !R.Draw3D(); }},
      {"box size", [](TRenkoSeriesEditor& P) { TypeText(P.EBoxSize, QStringLiteral("0.5")); },
       [](TRenkoSeries& R) { return R.BoxSize() == 0.5; }},
      {"box size no number", [](TRenkoSeriesEditor& P) { TypeText(P.EBoxSize, QStringLiteral("-")); },
       [](TRenkoSeries& R) { return R.BoxSize() == 0.5; }},
      {"transparency", [](TRenkoSeriesEditor& P) { P.TBTransp->SetPosition(35); },
       [](TRenkoSeries& R) { return R.Transparency() == 35; }},
  };
  for (const auto& Row : Rows) {
    Row.Input(*E);
    EXPECT_TRUE(Row.Holds(*S)) << Row.Name;
  }
  // The label must follow the bar, which the last row left at 35.
  EXPECT_EQ(E->LTransp->Caption(), QStringLiteral("35"));
  E->PageControl1->ClickTab(E->TabBorder->TabIndex());
  ASSERT_NE(E->BorderEditor, nullptr);
  EXPECT_EQ(E->BorderEditor->ThePen, S->Pen());
  E->PageControl1->ClickTab(E->TabPattern->TabIndex());
  EXPECT_NE(E->PatternEditor, nullptr);
  {
    TColorDialogAnswer Answer(clYellow);
    // The pattern tab was opened last, so the options tab with the button is brought back before
    // the click.
    E->PageControl1->ClickTab(E->TabOptions->TabIndex());
    E->BUp->Click();
  }
  EXPECT_EQ(S->UpSwingColor(), clYellow);
}

TEST_F(FinancialPagesTest, EquiVolumeGapAndFillStyle)
{
  auto* S = AddKind<TEquiVolumeSeries>("Equi");
  auto* E = OpenPage<TEquiVolumeEditor>(S);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->Caption(), QStringLiteral("EquiVolumeEditor"));
  EXPECT_EQ(TabsNamed(ZuzMsg_EquiVolPoint), 1) << VisibleTabs().join(u',').toStdString();
  struct Case {
    const char* Typed;
    int32_t Gap;
  };
  // 1200 is the end of the range and is accepted as typed, 1500 is held to 1200, and 0 is a valid
  // gap and not treated as missing.
  const Case Cases[] = {{"40", 40}, {"1200", 1200}, {"1500", 1200}, {"0", 0}};
  for (const Case& C : Cases) {
    TypeText(E->EPGap, QString::fromLatin1(C.Typed));
    EXPECT_EQ(S->PointGap(), C.Gap) << C.Typed;
  }
  // From 1199 a step of 5 asks for 1204, and the up-down must stop at 1200. This checks the
  // control's own limit, apart from the typed text above.
  E->UDPGap->SetPosition(1199);
  E->UDPGap->SetPosition(E->UDPGap->Position() + 5);
  EXPECT_EQ(E->UDPGap->Position(), 1200);
  ChooseItem(E->CBColorStyle, 1);
  EXPECT_EQ(S->BoxFillStyle(), bfsOutline);
}

// The candle's transparency, width, depth, automatic width and margins, and
// the transparency and gap controls of the Renko, equi-volume and high-low
// pages write only while their page is showing: a page hidden behind
// another tab of the series editor leaves its series alone.
TEST_F(FinancialPagesTest, HiddenPagesWriteNothingThroughTheirShowingOnlyControls)
{
  // The starting values differ from those entered later (20 against 45, 6 against 12, 4 against
  // 9), so an unwanted write cannot go unnoticed.
  Candle->SetCandleStyle(csCandleStick);
  Candle->SetTransparency(20);
  Candle->SetCandleWidth(6);
  Candle->SetCandleDepth(4);
  auto* E = OpenCandle();
  ASSERT_NE(E, nullptr);
  // Both flags are read before the page is hidden, and the rows copy them, since a toggle can be
  // judged only against the earlier state.
  const bool AutoSize = Candle->AutoSize(), Inflate = Candle->Pointer()->InflateMargins();
  E->Hide();
  // Here Holds means that the series kept its old value, the reverse of the rows in
  // CandleControlsWriteTheSeries.
  const TEditorRow<TCandleEditor, TCandleSeries> CandleRows[] = {
      {"transparency", [](TCandleEditor& P) { P.TBTransp->SetPosition(45); },
       [](TCandleSeries& S) { return S.Transparency() == 20; }},
      {"automatic width", [](TCandleEditor& P) { ToggleCheck(P.CBAutoSize); },
       [AutoSize](TCandleSeries& S) { return S.AutoSize() == AutoSize; }},
      {"width", [](TCandleEditor& P) { TypeText(P.SEWidth, QStringLiteral("12")); },
       [](TCandleSeries& S) { return S.CandleWidth() == 6; }},
      {"depth", [](TCandleEditor& P) { TypeText(P.SEDepth, QStringLiteral("9")); },
       [](TCandleSeries& S) { return S.CandleDepth() == 4; }},
      {"inflate margins", [](TCandleEditor& P) { ToggleCheck(P.CBInflate); },
       [Inflate](TCandleSeries& S) { return S.Pointer()->InflateMargins() == Inflate; }},
  };
  for (const auto& Row : CandleRows) {
    Row.Input(*E);
    EXPECT_TRUE(Row.Holds(*Candle)) << Row.Name;
  }

  // Each page is opened in turn: the series page keeps one page at a time.
  auto* Renko = AddKind<TRenkoSeries>("HiddenBricks");
  // The three starting values 10, 30 and 15 come back as Before in the table below; change them
  // together.
  Renko->SetTransparency(10);
  auto* Equi = AddKind<TEquiVolumeSeries>("HiddenEqui");
  Equi->SetPointGap(30);
  auto* HighLow = AddKind<THighLowSeries>("HiddenRange");
  HighLow->SetTransparency(15);
  struct Case {
    const char* Name;
    // The function returns void because the fatal ASSERT macros need that. A failed ASSERT leaves
    // just this function: the loop still compares the value, but the failure is already recorded.
    std::function<void()> HideAndInput;
    std::function<int32_t()> Read;
    int32_t Before;
  };
  const Case Cases[] = {
      {"renko transparency",
       [this, Renko] {
         // The page is opened inside the row and not before the table, since opening the next
         // series would replace it.
         auto* P = OpenPage<TRenkoSeriesEditor>(Renko);
         ASSERT_NE(P, nullptr);
         P->Hide();
         P->TBTransp->SetPosition(70);
       },
       [Renko] { return Renko->Transparency(); }, 10},
      {"equi-volume gap",
       [this, Equi] {
         auto* P = OpenPage<TEquiVolumeEditor>(Equi);
         ASSERT_NE(P, nullptr);
         P->Hide();
         TypeText(P->EPGap, QStringLiteral("80"));
       },
       [Equi] { return Equi->PointGap(); }, 30},
      {"high-low transparency",
       [this, HighLow] {
         auto* P = OpenPage<THighLowEditor>(HighLow);
         ASSERT_NE(P, nullptr);
         P->Hide();
         P->TBTransp->SetPosition(55);
       },
       [HighLow] { return HighLow->Transparency(); }, 15},
  };
  for (const Case& C : Cases) {
    // The input has to come before Read, which asks the series afresh each time.
    C.HideAndInput();
    EXPECT_EQ(C.Read(), C.Before) << C.Name;
  }
}

TEST_F(FinancialPagesTest, HighLowPageWritesAndBuildsItsTabs)
{
  auto* S = AddKind<THighLowSeries>("Range");
  auto* E = OpenPage<THighLowEditor>(S);
  ASSERT_NE(E, nullptr);
  // The old value is remembered instead of assumed, so the test holds whichever way a new series
  // starts.
  const bool Each = S->ColorEachPoint();
  ToggleCheck(E->CBColorEach);
  EXPECT_NE(S->ColorEachPoint(), Each);
  E->TBTransp->SetPosition(60);
  EXPECT_EQ(S->Transparency(), 60);
  EXPECT_EQ(E->LTransp->Caption(), QStringLiteral("60"));

  // The high tab has inner tabs of its own. Its pen editor is made on arrival, and the brush
  // editor on a click on the inner pattern tab.
  E->PageControl1->ClickTab(E->TabHigh->TabIndex());
  ASSERT_NE(E->HighPenEditor, nullptr);
  EXPECT_EQ(E->HighPenEditor->ThePen, S->HighPen());
  E->PageHigh->ClickTab(E->TabHighPattern->TabIndex());
  EXPECT_NE(E->HighBrushEditor, nullptr);
  E->PageControl1->ClickTab(E->TabLow->TabIndex());
  ASSERT_NE(E->LowPenEditor, nullptr);
  EXPECT_EQ(E->LowPenEditor->ThePen, S->LowPen());
  // The low side's pattern tab was not visited, so its brush editor must still be null even though
  // the high side has one.
  EXPECT_EQ(E->LowBrushEditor, nullptr);
  E->PageControl1->ClickTab(E->TabLines->TabIndex());
  ASSERT_NE(E->LinesEditor, nullptr);
  // The lines tab edits the series' general pen, while the high and low tabs have HighPen and
  // LowPen.
  EXPECT_EQ(E->LinesEditor->ThePen, S->Pen());
}

TEST_F(FinancialPagesTest, HighLowLineInsertsItsSymbolTabsOnce)
{
  auto* S = AddKind<THighLowLineSeries>("Band");
  auto* E = OpenPage<THighLowLineEditor>(S);
  ASSERT_NE(E, nullptr);
  // Showing again repeats the insertion of the tabs, and the counts below must still be 1 and not
  // 2.
  E->Hide();
  E->Show();
  EXPECT_EQ(TabsNamed(ZuzMsg_ValuesHigh), 1) << VisibleTabs().join(u',').toStdString();
  EXPECT_EQ(TabsNamed(ZuzMsg_ValuesLow), 1);
  const bool Each = S->ColorEachPoint();
  ToggleCheck(E->CBColorEach);
  EXPECT_NE(S->ColorEachPoint(), Each);
}

// Kept by a host and shown with no series, the page leaves no "High" or
// "Low" tab on the series page editing the symbols of the series before;
// shown for it again, it inserts them once more.
TEST_F(FinancialPagesTest, HighLowLineShownWithNoSeriesLeavesNoSymbolTabs)
{
  auto* S = AddKind<THighLowLineSeries>("Band");
  auto* E = OpenPage<THighLowLineEditor>(S);
  ASSERT_NE(E, nullptr);
  // The same page object is shown with a null series, so the page itself must remove its tabs; no
  // other page takes its place to do it.
  ShowPageAgainFor(E, nullptr);
  EXPECT_EQ(TabsNamed(ZuzMsg_ValuesHigh), 0) << VisibleTabs().join(u',').toStdString();
  EXPECT_EQ(TabsNamed(ZuzMsg_ValuesLow), 0);
  // Having removed the tabs once must not stop the page from inserting them again, and again just
  // one of each.
  ShowPageAgainFor(E, S);
  EXPECT_EQ(TabsNamed(ZuzMsg_ValuesHigh), 1) << VisibleTabs().join(u',').toStdString();
  EXPECT_EQ(TabsNamed(ZuzMsg_ValuesLow), 1);
}

TEST_F(FinancialPagesTest, VolumePageEditsPenColourEachAndOrigin)
{
  auto* S = AddKind<TVolumeSeries>("Volume");
  // Set before opening, so the colour button starts enabled and the first toggle below switches to
  // a colour for each point.
  S->SetColorEachPoint(false);
  auto* E = OpenPage<TVolumeSeriesEditor>(S);
  ASSERT_NE(E, nullptr);
  // The volume page holds the pen itself, without a separate pen editor on a tab, and shows no
  // button panel.
  EXPECT_EQ(E->ThePen, S->Pen());
  EXPECT_FALSE(E->PanelButtons->Visible());
  EXPECT_TRUE(E->BColor->Enabled());
  EXPECT_FALSE(E->EOrigin->Enabled());

  ToggleCheck(E->CBColorEach);
  EXPECT_TRUE(S->ColorEachPoint());
  // A single pen colour has no use while each point has its own, so the button's state is the
  // opposite of the box.
  EXPECT_FALSE(E->BColor->Enabled());
  ToggleCheck(E->CBColorEach);
  EXPECT_TRUE(E->BColor->Enabled());

  // The origin edit is enabled by this box, so it is ticked before a number is typed.
  ToggleCheck(E->CBUseOrigin);
  EXPECT_TRUE(S->UseYOrigin());
  EXPECT_TRUE(E->EOrigin->Enabled());
  TypeText(E->EOrigin, QStringLiteral("12.5"));
  EXPECT_DOUBLE_EQ(S->YOrigin(), 12.5);
  TypeText(E->EOrigin, QStringLiteral("12.5e"));
  EXPECT_DOUBLE_EQ(S->YOrigin(), 12.5);

  {
    TColorDialogAnswer Answer(clFuchsia);
    E->BColor->Click();
  }
  // One choice of colour has to reach both the pen and the series.
  EXPECT_EQ(S->Pen()->Color(), clFuchsia);
  EXPECT_EQ(S->SeriesColor(), clFuchsia);

  // The two boxes write whether or not the page shows; the origin only
  // while it shows.
  E->Hide();
  // Read after hiding, so the toggles below are judged against the state the hidden page starts
  // from.
  const bool Each = S->ColorEachPoint(), UseOrigin = S->UseYOrigin();
  ToggleCheck(E->CBColorEach);
  EXPECT_NE(S->ColorEachPoint(), Each);
  ToggleCheck(E->CBUseOrigin);
  EXPECT_NE(S->UseYOrigin(), UseOrigin);
  TypeText(E->EOrigin, QStringLiteral("3"));
  EXPECT_DOUBLE_EQ(S->YOrigin(), 12.5);
}

} // namespace
