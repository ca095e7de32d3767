// The polar family's and the Smith chart's pages on the series page over a
// real chart, driven as a user drives them.
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/series/ContourSeriesEditor.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/editor/series/PolarFamilyEditors.h"
#include "chart/editor/series/PolarSeriesEditor.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/editor/series/SmithSeriesEdit.h"
#include "chart/series/polargrid/PolarContourSeries.h"
#include "chart/series/polargrid/PolarGridSeries.h"
#include "chart/series/special/PolarSeries.h"
#include "chart/series/special/RoseSeries.h"
#include "chart/series/special/SmithSeries.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/series/surface/SeriesColorPalette.h"
#include "platform/ClassRegistry.h"
#include "platform/DateTimePicker.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/DateTime.h"

#include <QCoreApplication>

#include <functional>
#include <vector>

namespace {

// Checks that the polar, clock, rose, polar grid, polar contour and Smith pages read their series
// when shown and write it when their controls change. The tests add a series through the fixture,
// open its page, work the controls with helpers such as ToggleCheck, ChooseItem and TypeText, and
// compare the series' properties. Much of the rest concerns sub-editors and extra tabs, which must
// exist once, stay the same object and follow the series or hand now edited. ShowAgain repeats the
// show step on an open page, which is where a tab inserted twice would appear.
class PolarPagesTest : public SeriesPageTest {
protected:
  void ShowAgain(TForm* E)
  {
    // Hiding first matters: showing a form that is already visible need not run its show handling
    // again.
    E->Hide();
    E->Show();
  }
};

TEST_F(PolarPagesTest, OptionsAndLabelsWriteTheSeries)
{
  auto* P = AddFilledKind<TPolarSeries>("Bearings", 6);
  // Put off before the page opens, so that "Color Each Line" must come up disabled.
  P->SetColorEachPoint(false);
  auto* E = OpenPage<TPolarSeriesEditor>(P);
  ASSERT_NE(E, nullptr);
  EXPECT_FALSE(E->CBEachLine->Enabled());

  using Getter = bool (*)(TCustomPolarSeries*);
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  struct Case {
    const char* Name;
    TCheckBox* Box;
    Getter Get;
  };
  const Case Cases[] = {
      {"close", E->CBClose, [](TCustomPolarSeries* S) { return S->CloseCircle(); }},
      {"each point", E->CBColorEach, [](TCustomPolarSeries* S) { return S->ColorEachPoint(); }},
      {"each line", E->CBEachLine, [](TCustomPolarSeries* S) { return S->ColorEachLine(); }},
      {"pointer behind", E->CBPointerBehind, [](TCustomPolarSeries* S) { return S->PointerBehind(); }},
      {"labels visible", E->CBAngleLabels, [](TCustomPolarSeries* S) { return S->AngleLabels()->Visible(); }},
      {"rotated", E->CBLabelsRot, [](TCustomPolarSeries* S) { return S->AngleLabels()->Rotated(); }},
      {"clockwise", E->CBClockWise, [](TCustomPolarSeries* S) { return S->AngleLabels()->ClockWise(); }},
      {"inside", E->CBInside, [](TCustomPolarSeries* S) { return S->AngleLabels()->Inside(); }},
      {"anti-overlap", E->CBAntiOverlap, [](TCustomPolarSeries* S) { return S->AngleLabels()->AntiOverlap(); }},
  };
  // Each row compares the box with the series instead of a fixed value, so it holds for either
  // default. Two toggles cover both directions and leave the series as it was for the next row.
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(C.Box->Checked(), C.Get(P));
    ToggleCheck(C.Box);
    EXPECT_EQ(C.Get(P), C.Box->Checked());
    ToggleCheck(C.Box);
    EXPECT_EQ(C.Get(P), C.Box->Checked());
  }
  // "Color Each Line" follows "Color Each"; the label boxes follow "Visible".
  ToggleCheck(E->CBColorEach);
  EXPECT_EQ(E->CBEachLine->Enabled(), P->ColorEachPoint());
  // Unticks the box only if it is ticked, so that the checks below start from hidden labels
  // whatever the series' default is.
  if (E->CBAngleLabels->Checked())
    ToggleCheck(E->CBAngleLabels);
  EXPECT_FALSE(E->CBLabelsRot->Enabled());
  EXPECT_FALSE(E->CBClockWise->Enabled());
  ToggleCheck(E->CBAngleLabels);
  EXPECT_TRUE(E->CBLabelsRot->Enabled());

  ChooseItem(E->CBNulls, 1);
  EXPECT_EQ(P->TreatNulls(), tnSkip);
  // List positions stand for enum values here: item 2 must give dsCurve, so reordering the list
  // without its mapping breaks this line.
  ChooseItem(E->CBDrawStyle, 2);
  EXPECT_EQ(P->DrawStyle(), dsCurve);
  E->TBTransp->SetPosition(25);
  EXPECT_EQ(P->Transparency(), 25);
  EXPECT_EQ(E->LTransp->Caption(), QStringLiteral("25 %"));
  // A negative margin must get through the edit with its sign.
  TypeText(E->EMargin, QStringLiteral("-40"));
  EXPECT_EQ(P->AngleLabels()->Margin(), -40);

  // Angle is the increment expected after Text is typed. The rows run in order on one series: "30"
  // sets 30, "x" and the empty text keep that 30, and "22.5" then gives 22.5, so a fraction is
  // kept as well.
  struct IncCase {
    const char* Text;
    double Angle;
  };
  // Text that does not convert leaves the increment alone.
  for (const IncCase& C : {IncCase{"30", 30}, IncCase{"x", 30}, IncCase{"", 30}, IncCase{"22.5", 22.5}}) {
    SCOPED_TRACE(C.Text);
    TypeText(E->SEAngleInc, QString::fromLatin1(C.Text));
    EXPECT_EQ(P->AngleIncrement(), C.Angle);
  }
  TypeText(E->SERadiusInc, QStringLiteral("5"));
  EXPECT_EQ(P->RadiusIncrement(), 5);
}

TEST_F(PolarPagesTest, DefaultColourBox)
{
  auto* P = AddFilledKind<TRadarSeries>("Radar", 6);
  // A colour set explicitly counts as stored, so the default box opens unticked and can still be
  // ticked.
  P->SetSeriesColor(clRed);
  auto* E = OpenPage<TPolarSeriesEditor>(P);
  ASSERT_NE(E, nullptr);
  EXPECT_FALSE(E->CBDefColor->Checked());
  EXPECT_TRUE(E->CBDefColor->Enabled());
  // Ticking the box drops the stored colour and disables the box: the way back is to choose a
  // colour, as the next step does.
  ToggleCheck(E->CBDefColor);
  EXPECT_FALSE(P->IsColorStored());
  EXPECT_FALSE(E->CBDefColor->Enabled());

  {
    // The prepared answer must be alive while the button is clicked; the block ends it right
    // after, so that no later dialog takes it.
    TColorDialogAnswer Answer(clLime);
    E->BColor->Click();
  }
  EXPECT_EQ(P->SeriesColor(), clLime);
  EXPECT_FALSE(E->CBDefColor->Checked());
  EXPECT_TRUE(E->CBDefColor->Enabled());
}

TEST_F(PolarPagesTest, ExtraTabsInsertedOnceAndSubEditorsBuiltOnce)
{
  auto* P = AddFilledKind<TPolarBarSeries>("Bars", 6);
  auto* E = OpenPage<TPolarSeriesEditor>(P);
  ASSERT_NE(E, nullptr);
  // The tabs are counted before each repeated show, so the passes see the page as first opened,
  // shown twice and shown three times.
  for (int I = 0; I < 3; ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(VisibleTabs().count(ZuzMsg_GalleryCircled), 1) << VisibleTabs().join(u',').toStdString();
    EXPECT_EQ(VisibleTabs().count(ZuzMsg_GalleryPoint), 1);
    ShowAgain(E);
  }
  struct Case {
    TTabSheet* Tab;
    TPersistent* Edited;
  };
  // Each pen tab is opened, left for Options and opened again. A single child afterwards proves
  // that the second opening used the existing dialog, and ThePen tells that the line and the
  // circle have not been mixed up.
  for (const Case& C : {Case{E->TabPen, P->Pen()}, Case{E->TabBorder, P->CirclePen()}}) {
    E->PageControl1->ClickTab(C.Tab->TabIndex());
    E->PageControl1->ClickTab(E->TabOptions->TabIndex());
    E->PageControl1->ClickTab(C.Tab->TabIndex());
    ASSERT_EQ(C.Tab->ControlCount(), 1);
    auto* Pen = dynamic_cast<TPenDialog*>(C.Tab->Controls(0));
    ASSERT_NE(Pen, nullptr);
    EXPECT_EQ(Pen->ThePen, C.Edited);
  }
  // The brush tabs are opened once each; what counts here is that the pattern tab edits the
  // series' brush and the background tab the circle's.
  for (const Case& C : {Case{E->TabPattern, P->Brush()}, Case{E->TabBackground, P->CircleBrush()}}) {
    E->PageControl1->ClickTab(C.Tab->TabIndex());
    auto* Brush = dynamic_cast<TBrushDialog*>(C.Tab->Controls(0));
    ASSERT_NE(Brush, nullptr);
    EXPECT_EQ(Brush->TheBrush, C.Edited);
  }
}

// Shown again (by a host keeping the page) for another series, a polar or
// Smith page inside the series page makes its tabs there again for that
// series, in place of the earlier ones: the series page offers the same
// tabs, each once.
TEST_F(PolarPagesTest, ExtraTabsMadeAgainForAnotherSeriesStandOnce)
{
  struct TCase {
    const char* Name;
    std::function<TChartSeries*(const char*)> Add;
    // The page's inserted forms and what each must edit.
    std::function<std::vector<std::pair<TForm*, const void*>>(TForm*, TChartSeries*)> Made;
  };
  const TCase Cases[] = {
      {"polar", [this](const char* N) -> TChartSeries* { return AddFilledKind<TPolarBarSeries>(N, 6); },
       [](TForm* F, TChartSeries* S) {
         auto* E = static_cast<TPolarSeriesEditor*>(F);
         // Both addresses go through TObject before they lose their type. Untyped pointers compare
         // by address alone, and a base part may stand at another address than the whole object,
         // so a direct conversion could differ for the same object.
         return std::vector<std::pair<TForm*, const void*>>{
             {E->FCircledForm, static_cast<TObject*>(S)},
             {E->PointerForm, static_cast<TObject*>(static_cast<TPolarBarSeries*>(S)->Pointer())}};
       }},
      {"Smith", [this](const char* N) -> TChartSeries* { return AddFilledKind<TSmithSeries>(N, 6); },
       [](TForm* F, TChartSeries* S) {
         return std::vector<std::pair<TForm*, const void*>>{
             {static_cast<TSmithSeriesEdit*>(F)->CircledForm, static_cast<TObject*>(S)}};
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TChartSeries* First = C.Add("First");
    TChartSeries* Other = C.Add("Other");
    Open(First);
    TForm* E = FormatEditorOf(Page);
    ASSERT_NE(E, nullptr);
    // Taken while the page still edits the first series. Comparing whole lists later catches a
    // doubled tab, a lost one and a changed order alike.
    const QStringList Before = VisibleTabs();
    ShowPageAgainFor(E, Other);
    EXPECT_EQ(VisibleTabs(), Before);
    for (const auto& [Form, Want] : C.Made(E, Other)) {
      ASSERT_NE(Form, nullptr);
      // The tabs may look right and still edit the earlier series, so the object held by each
      // inserted form is checked as well.
      EXPECT_EQ(static_cast<const void*>(ObjectInTag(Form)), Want);
    }
    // Both rows call their series "First" and "Other", so this pair is freed before the next row
    // adds its own.
    delete First;
    delete Other;
  }
}

TEST_F(PolarPagesTest, PolarGridPalettePageMadeOnce)
{
  auto* G = AddFilledKind<TPolarGridSeries>("Cells", 6);
  auto* E = OpenPage<TPolarGridEditor>(G);
  ASSERT_NE(E, nullptr);
  TGrid3DSeriesEditor* Palette = E->I3DEditor;
  ASSERT_NE(Palette, nullptr);
  // The palette page edits the series held inside the grid's palette, not the polar grid series
  // itself.
  EXPECT_EQ(Palette->Grid3D, G->Palette()->Series.get());
  EXPECT_EQ(Palette->Parent(), E->TabPalette);
  ShowAgain(E);
  // The same pointer and a single child together show that a second show neither rebuilds the
  // palette page nor adds another beside it.
  EXPECT_EQ(E->I3DEditor, Palette);
  EXPECT_EQ(E->TabPalette->ControlCount(), 1);
  EXPECT_FALSE(E->CBClose->Visible());
  EXPECT_FALSE(E->CBDrawStyle->Visible());
  // "Centered" takes the row of the hidden "Close" box, so the layout has no gap there.
  EXPECT_EQ(E->CBCentered->Top(), E->CBClose->Top());

  const bool Centered = G->Centered();
  ToggleCheck(E->CBCentered);
  EXPECT_NE(G->Centered(), Centered);
  ChooseItem(E->CBGridStyle, 1);
  EXPECT_EQ(G->GridStyle(), gsCircled);
  ChooseItem(E->CBGridStyle, 0);
  EXPECT_EQ(G->GridStyle(), gsSquared);
}

// First shown with no series, the polar grid page makes its palette page
// with nothing to embed it for; shown then for a series, that page is
// embedded on "Palette" for the series' palette.
TEST_F(PolarPagesTest, PolarGridPalettePageWaitsForASeries)
{
  auto* G = AddFilledKind<TPolarGridSeries>("Cells", 6);
  // A line series is opened only to have a series page to insert into; the polar grid page itself
  // gets nullptr as its series.
  Open(Kind("TLineSeries"));
  auto* E = dynamic_cast<TPolarGridEditor*>(TFormZuzSeries::InsertSeriesForm(
      Page->PageSeries, FindClassInfo(QStringLiteral("TPolarGridEditor")), 1, QStringLiteral("Grid"), nullptr));
  ASSERT_NE(E, nullptr);
  auto* Sheet = static_cast<TTabSheet*>(E->Parent());
  // Opening the sheet shows the form, and it is this show that makes the palette page, still
  // without a parent.
  Page->PageSeries->ClickTab(Sheet->TabIndex());
  ASSERT_NE(E->I3DEditor, nullptr);
  EXPECT_EQ(E->I3DEditor->Parent(), nullptr);
  ShowPageAgainFor(E, G);
  ASSERT_NE(E->I3DEditor, nullptr);
  EXPECT_EQ(E->I3DEditor->Parent(), E->TabPalette);
  EXPECT_EQ(E->I3DEditor->Grid3D, G->Palette()->Series.get());
  // The form goes before the sheet it stands on, so it still has its parent while it is being
  // freed.
  delete E;
  delete Sheet;
}

TEST_F(PolarPagesTest, ClockHandsShareOnePenPage)
{
  auto* C = AddFilledKind<TClockSeries>("Clock", 6);
  // Colour and sizes differ between the two hands: 40 on the size bar means the hours and 90 the
  // seconds, so the bar alone tells which hand is shown.
  C->Seconds()->Pen()->SetColor(clRed);
  C->Hours()->SetSize(40);
  C->Seconds()->SetSize(90);
  auto* E = OpenPage<TClockEditor>(C);
  ASSERT_NE(E, nullptr);
  EXPECT_FALSE(E->CBColorEach->Visible());
  EXPECT_FALSE(E->SERadiusInc->Visible());
  EXPECT_EQ(E->TBSize->Position(), 40);
  EXPECT_EQ(E->LabelSize->Caption(), QStringLiteral("40 %"));

  E->PageControl1->ClickTab(E->TabHands->TabIndex());
  E->PageHands->ClickTab(E->TabHandBorder->TabIndex());
  TPenDialog* Pen = ScrollingPenPageOf(E->TabHandBorder);
  ASSERT_NE(Pen, nullptr);
  EXPECT_EQ(Pen->ThePen, C->Hours()->Pen());
  // The hand tabs run hours 0, minutes 1, seconds 2. Choosing another hand must point the existing
  // pen page at the new pen, which is why the child count, the dialog and its pen are all checked.
  E->TabControl1->ClickTab(2);
  EXPECT_EQ(E->TabHandBorder->ControlCount(), 1);
  EXPECT_EQ(ScrollingPenPageOf(E->TabHandBorder), Pen);
  EXPECT_EQ(Pen->ThePen, C->Seconds()->Pen());
  EXPECT_EQ(E->TBSize->Position(), 90);

  struct Case {
    TTrackBar* Bar;
    TLabel* Label;
    // A pointer to the getter lets one loop read all four percentages from whichever hand it is
    // applied to.
    int32_t (TClockHand::*Get)() const;
  };
  for (const Case& K :
       {Case{E->TBSize, E->LabelSize, &TClockHand::Size}, Case{E->TBWidth, E->LabelWidth, &TClockHand::Width},
        Case{E->TBHeight, E->LabelHeight, &TClockHand::Height}, Case{E->TBArrow, E->LabelArrow, &TClockHand::Arrow}}) {
    // The seconds are still chosen, so 33 must reach that hand alone; the hours' size of 40 is
    // checked after the loop.
    K.Bar->SetPosition(33);
    EXPECT_EQ((C->Seconds()->*K.Get)(), 33);
    EXPECT_EQ(K.Label->Caption(), QStringLiteral("33 %"));
  }
  EXPECT_EQ(C->Hours()->Size(), 40);
  ToggleCheck(E->CBHandVisible);
  EXPECT_EQ(C->Seconds()->Visible(), E->CBHandVisible->Checked());

  ToggleCheck(E->CBRoman);
  EXPECT_EQ(C->Style(), E->CBRoman->Checked() ? cssRoman : cssDecimal);
  E->PageControl1->ClickTab(E->TabCenter->TabIndex());
  EXPECT_EQ(E->TabCenter->ControlCount(), 1);
}

// Shown again for another clock with a hand's Border or Brush sheet open,
// the sheet shows a page on that clock's hand at once, not a blank sheet
// or one on the first clock's hand.
TEST_F(PolarPagesTest, ClockHandSheetOpenFollowsTheOtherClock)
{
  // One row for each sheet. The clocks are not freed between rows, so every row brings its own two
  // names.
  struct TSheet {
    const char* Name;
    const char* FirstClock;
    const char* OtherClock;
    // A member pointer, since the page is opened anew in each row and the sheet can be named only
    // relative to it.
    TTabSheet* TClockEditor::*Sheet;
    // The part the page on the open sheet edits; nullptr when the sheet
    // shows none.
    std::function<const void*(TTabSheet*)> Edited;
    std::function<const void*(TClockHand*)> Want;
  };
  // Takes null as well, so a sheet without a page and a sheet whose page is hidden both count as
  // showing nothing.
  const auto Shown = [](TControl* C) { return C && C->Showing(); };
  const TSheet Sheets[] = {
      {"border", "BorderFirst", "BorderOther", &TClockEditor::TabHandBorder,
       [Shown](TTabSheet* S) -> const void* {
         TPenDialog* P = ScrollingPenPageOf(S);
         return Shown(P) ? P->ThePen : nullptr;
       },
       [](TClockHand* H) -> const void* { return H->Pen(); }},
      {"brush", "BrushFirst", "BrushOther", &TClockEditor::TabHandBrush,
       [Shown](TTabSheet* S) -> const void* {
         auto* B = S->ControlCount() > 0 ? dynamic_cast<TBrushDialog*>(S->Controls(0)) : nullptr;
         return Shown(B) ? B->TheBrush : nullptr;
       },
       [](TClockHand* H) -> const void* { return H->Brush(); }},
  };
  for (const TSheet& K : Sheets) {
    SCOPED_TRACE(K.Name);
    auto* First = AddFilledKind<TClockSeries>(K.FirstClock, 6);
    auto* Other = AddFilledKind<TClockSeries>(K.OtherClock, 6);
    auto* E = OpenPage<TClockEditor>(First);
    ASSERT_NE(E, nullptr);
    OpenTab(E->TabHands);
    // The minutes are chosen instead of the first hand, so a page that fell back to the hours on
    // the new clock would be noticed.
    E->TabControl1->ClickTab(1);
    OpenTab(E->*K.Sheet);
    // Has to hold before the switch: otherwise the check after it would say nothing about
    // following the other clock.
    ASSERT_EQ(K.Edited(E->*K.Sheet), K.Want(First->Minutes()));
    ShowPageAgainFor(E, Other);
    EXPECT_EQ(K.Edited(E->*K.Sheet), K.Want(Other->Minutes()));
  }
}
// The increments, draw style, transparency and label margin write only
// while the page shows; the clock's hand bars write on every change.
TEST_F(PolarPagesTest, HiddenPageKeepsItsShowingOnlyControlsQuiet)
{
  auto* P = AddKind<TPolarSeries>("QuietPolar");
  // Every start value differs from what the rows enter below, for example 30 against 45 degrees
  // and a margin of 5 against -50, so a write from the hidden page could not go unnoticed.
  P->SetAngleIncrement(30);
  P->SetRadiusIncrement(2);
  P->SetDrawStyle(dsSegments);
  P->SetTransparency(10);
  P->AngleLabels()->SetMargin(5);
  auto* E = OpenPage<TPolarSeriesEditor>(P);
  ASSERT_NE(E, nullptr);
  // The page is opened first and hidden afterwards, so its controls are already filled from the
  // series when the input comes.
  E->Hide();
  // Input works a control on the page, and Holds tells whether the series still has its start
  // value.
  const TEditorRow<TPolarSeriesEditor, TPolarSeries> Rows[] = {
      {"angle increment", [](TPolarSeriesEditor& Q) { TypeText(Q.SEAngleInc, QStringLiteral("45")); },
       [](TPolarSeries& S) { return S.AngleIncrement() == 30; }},
      {"radius increment", [](TPolarSeriesEditor& Q) { TypeText(Q.SERadiusInc, QStringLiteral("7")); },
       [](TPolarSeries& S) { return S.RadiusIncrement() == 2; }},
      {"draw style", [](TPolarSeriesEditor& Q) { ChooseItem(Q.CBDrawStyle, 2); },
       [](TPolarSeries& S) { return S.DrawStyle() == dsSegments; }},
      {"transparency", [](TPolarSeriesEditor& Q) { Q.TBTransp->SetPosition(60); },
       [](TPolarSeries& S) { return S.Transparency() == 10; }},
      {"margin", [](TPolarSeriesEditor& Q) { TypeText(Q.EMargin, QStringLiteral("-50")); },
       [](TPolarSeries& S) { return S.AngleLabels()->Margin() == 5; }},
  };
  for (const auto& Row : Rows) {
    Row.Input(*E);
    EXPECT_TRUE(Row.Holds(*P)) << Row.Name;
  }

  auto* C = AddFilledKind<TClockSeries>("QuietClock", 6);
  auto* CE = OpenPage<TClockEditor>(C);
  ASSERT_NE(CE, nullptr);
  // The opposite rule for the clock: the page is hidden in the same way, yet the bar must write.
  // No hand was chosen, so the first one, the hours, receives the 27.
  CE->Hide();
  CE->TBWidth->SetPosition(27);
  EXPECT_EQ(C->Hours()->Width(), 27);
}

TEST_F(PolarPagesTest, ClockCustomTime)
{
  auto* C = AddFilledKind<TClockSeries>("Clock", 6);
  auto* E = OpenPage<TClockEditor>(C);
  ASSERT_NE(E, nullptr);
  EXPECT_FALSE(E->DateTimePicker1->Enabled());
  ToggleCheck(E->CBCustom);
  EXPECT_TRUE(C->CustomTime());
  EXPECT_TRUE(E->DateTimePicker1->Enabled());
  // As a day fraction, 12:30 is 12.5 / 24, about 0.5208.
  const TDateTime Noon = EncodeTime(12, 30, 0, 0);
  E->DateTimePicker1->SetTime(Noon);
  // Cutting off the whole days leaves the time of day, so the date the picker adds does not
  // matter. The tolerance of 1e-6 day is under a tenth of a second.
  EXPECT_NEAR(static_cast<double>(C->ClockTime()) - static_cast<double>(static_cast<int64_t>(C->ClockTime())),
              static_cast<double>(Noon), 1e-6);
  // Unticked: the picker shows the running time without turning the
  // custom time on again.
  ToggleCheck(E->CBCustom);
  EXPECT_FALSE(C->CustomTime());
  EXPECT_FALSE(E->DateTimePicker1->Enabled());
}

// The program frees the custom axis whose grid pen the clock's radius
// button edits: the button takes the grid pen of the axis the series falls
// back to (the bottom one), or none when the series went first.
TEST_F(PolarPagesTest, ClockRadiusButtonLetsGoOfAFreedCustomAxis)
{
  // The order of freeing decides what the button may hold: with the series alive it can ask for
  // the axis now in use, without it there is nothing to ask.
  struct TCase {
    const char* Name;
    bool SeriesFreedFirst;
  };
  for (const TCase& K : {TCase{"series lives", false}, TCase{"series freed first", true}}) {
    SCOPED_TRACE(K.Name);
    // Made with NewKind, and the page is built by hand on a client page, so this test itself
    // decides when series, axis and page are freed.
    auto* C = NewKind<TClockSeries>(K.SeriesFreedFirst ? "ClockGone" : "ClockKept");
    C->FillSampleValues(6);
    TChartAxis* A = GiveCustomAxis(C, true);
    auto* E = new TClockEditor(Host->Form());
    AddFormTo(E, Host->AddClientPage(), C);
    // The start condition: the button must really hold the custom axis' grid pen, or freeing that
    // axis would test nothing.
    ASSERT_EQ(static_cast<const void*>(E->BRadius->GetPen()), static_cast<const void*>(A->Grid()));
    if (K.SeriesFreedFirst)
      delete C;
    delete A;
    // The bottom axis is read only after the custom one is gone, when the series has already
    // fallen back to it.
    const void* Expected = K.SeriesFreedFirst ? nullptr : static_cast<const void*>(Chart->BottomAxis()->Grid());
    EXPECT_EQ(static_cast<const void*>(E->BRadius->GetPen()), Expected);
    // The button draws its pen's sample.
    E->BRadius->Repaint();
    QCoreApplication::processEvents();
    delete E;
  }
}

TEST_F(PolarPagesTest, WindRoseAndRose)
{
  auto* W = AddFilledKind<TWindRoseSeries>("Wind", 6);
  auto* E = OpenPage<TWindRoseEditor>(W);
  ASSERT_NE(E, nullptr);
  EXPECT_FALSE(E->CBClockWise->Visible());
  // Both flags are read before either box is touched, so each check needs only a change and not a
  // particular default.
  const bool Labels = W->MirrorLabels(), Angles = W->MirrorAngles();
  ToggleCheck(E->CBMirror);
  EXPECT_NE(W->MirrorLabels(), Labels);
  ToggleCheck(E->CBMirrorAngles);
  EXPECT_NE(W->MirrorAngles(), Angles);

  auto* R = AddFilledKind<TRoseSeries>("Rose", 6);
  // Set before the page opens, so the list's "Stacked" must have been read from the series.
  R->SetMultiRose(mrStacked);
  auto* RE = OpenPage<TRoseSeriesEditor>(R);
  ASSERT_NE(RE, nullptr);
  EXPECT_EQ(RE->CBStack->Text(), QStringLiteral("Stacked"));
  ChooseItem(RE->CBStack, 0);
  EXPECT_EQ(R->MultiRose(), TMultiRose::mrNone);
  // A second show reads the series again; "None" proves that the choice was stored and not just
  // displayed.
  ShowAgain(RE);
  EXPECT_EQ(RE->CBStack->Text(), QStringLiteral("None"));
}

TEST_F(PolarPagesTest, PolarContourLevelsTab)
{
  auto* P = AddFilledKind<TPolarContourSeries>("Isobaths", 6);
  auto* E = OpenPage<TPolarContourSeriesEditor>(P);
  ASSERT_NE(E, nullptr);
  ASSERT_NE(E->ContourForm, nullptr);
  EXPECT_EQ(E->ContourForm->Contour, P->Contour());
  // The contour page's level controls are moved onto the polar page's own tab. The number field
  // must therefore have the new parent, and the tab it came from must be empty.
  EXPECT_EQ(E->ContourForm->SENum->Parent(), E->TabLevels);
  EXPECT_EQ(E->ContourForm->TabLevels->ControlCount(), 0);
  // The grid tab is counted before and after a repeated show, since inserting it on every show
  // would leave two.
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_Grid3D), 1);
  ShowAgain(E);
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_Grid3D), 1);
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_GalleryCircled), 1);
  // The moved level controls still edit the inner contour series.
  const bool Auto = P->Contour()->AutomaticLevels();
  ToggleCheck(E->ContourForm->CBAutoLevels);
  EXPECT_NE(P->Contour()->AutomaticLevels(), Auto);
}

TEST_F(PolarPagesTest, SmithPage)
{
  auto* S = AddFilledKind<TSmithSeries>("Impedance", 6);
  auto* E = OpenPage<TSmithSeriesEdit>(S);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_GalleryCircled), 1);
  ShowAgain(E);
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_GalleryCircled), 1);
  // The two circle pens are easy to swap, so each button is compared with the pen of its own
  // family.
  EXPECT_EQ(E->BCPen->GetPen(), S->CCirclePen());
  EXPECT_EQ(E->BRPen->GetPen(), S->RCirclePen());

  const bool C = S->CLabels(), R = S->RLabels();
  ToggleCheck(E->CBC);
  EXPECT_NE(S->CLabels(), C);
  ToggleCheck(E->CBR);
  EXPECT_NE(S->RLabels(), R);
  // Brings the box to unticked whatever the default, so that both states of the dependent "each
  // line" box can be checked in turn.
  if (E->CBColorEach->Checked())
    ToggleCheck(E->CBColorEach);
  EXPECT_FALSE(S->ColorEachPoint());
  EXPECT_FALSE(E->CBEachLine->Enabled());
  ToggleCheck(E->CBColorEach);
  EXPECT_TRUE(S->ColorEachPoint());
  EXPECT_TRUE(E->CBEachLine->Enabled());
  TypeText(E->EImag, QStringLiteral("j"));
  EXPECT_EQ(S->ImagSymbol(), QStringLiteral("j"));
  E->TBTransp->SetPosition(15);
  EXPECT_EQ(S->Transparency(), 15);
  // The caption here is the bare number, unlike the polar page, which adds a percent sign to the
  // same setting.
  EXPECT_EQ(E->LTransp->Caption(), QStringLiteral("15"));
  ChooseItem(E->CBNulls, 2);
  EXPECT_EQ(S->TreatNulls(), tnIgnore);
  // Item 1 is dsAll; together with item 2 as dsCurve on the polar page, this pins the order of the
  // draw styles.
  ChooseItem(E->CBDrawStyle, 1);
  EXPECT_EQ(S->DrawStyle(), dsAll);
  E->PageControl1->ClickTab(E->TabCircle->TabIndex());
  auto* Pen = dynamic_cast<TPenDialog*>(E->TabCircle->Controls(0));
  ASSERT_NE(Pen, nullptr);
  EXPECT_EQ(Pen->ThePen, S->CirclePen());
}

// Each tab that holds a shared editor builds it, on its first opening, for
// the part the tab names, and keeps that one editor when opened again: the
// angle labels' shape, the clock hand's brush (refreshed, not rebuilt, for
// another hand), the clock's centre, and the Smith chart's point, line and
// circle background.
TEST_F(PolarPagesTest, EachSubEditorTabEditsItsPart)
{
  auto* P = AddFilledKind<TPolarSeries>("Bearings", 6);
  auto* C = AddFilledKind<TClockSeries>("Clock", 6);
  auto* S = AddFilledKind<TSmithSeries>("Impedance", 6);
  struct Case {
    const char* Name;
    TChartSeries* Series;
    // The tabs opened in turn, the last one holding the editor.
    std::function<std::vector<TTabSheet*>(TForm*)> Tabs;
    // Kept untyped because the rows edit different classes: a shape, brushes, a pointer and a pen.
    const void* Part;
  };
  const Case Cases[] = {
      {"angle labels", P,
       [](TForm* E) {
         auto* Q = static_cast<TPolarSeriesEditor*>(E);
         return std::vector<TTabSheet*>{Q->TabLabels, Q->TabLabelsFormat};
       },
       P->AngleLabels()},
      {"hand brush", C,
       [](TForm* E) {
         auto* Q = static_cast<TClockEditor*>(E);
         return std::vector<TTabSheet*>{Q->TabHands, Q->TabHandBrush};
       },
       C->Hours()->Brush()},
      {"centre", C, [](TForm* E) { return std::vector<TTabSheet*>{static_cast<TClockEditor*>(E)->TabCenter}; },
       C->Center()},
      {"Smith point", S, [](TForm* E) { return std::vector<TTabSheet*>{static_cast<TSmithSeriesEdit*>(E)->TabPoint}; },
       S->Pointer()},
      {"Smith line", S, [](TForm* E) { return std::vector<TTabSheet*>{static_cast<TSmithSeriesEdit*>(E)->TabBorder}; },
       S->Pen()},
      {"Smith background", S,
       [](TForm* E) { return std::vector<TTabSheet*>{static_cast<TSmithSeriesEdit*>(E)->TabBackground}; },
       S->CircleBrush()},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    // Clock and Smith chart appear in several rows, so the page is opened again for each row and
    // its form looked up afresh.
    Open(K.Series);
    TForm* E = FormatEditorOf(Page);
    ASSERT_NE(E, nullptr);
    const std::vector<TTabSheet*> Tabs = K.Tabs(E);
    // Outer tabs come first: the clock's brush sheet lies on an inner page control that can be
    // reached only after "Hands" is open.
    for (TTabSheet* Tab : Tabs)
      OpenTab(Tab);
    TTabSheet* Last = Tabs.back();
    EXPECT_EQ(Last->ControlCount(), 1);
    EXPECT_EQ(PartEditedOn(Last), K.Part);
    // The count above is only expected, not asserted, so the child is fetched only if there is
    // exactly one; otherwise null stands in and Controls is not called out of range.
    TControl* Editor = Last->ControlCount() == 1 ? Last->Controls(0) : nullptr;
    // Going to the first sheet of the same page control leaves the tab, so the next call is a real
    // second opening.
    OpenTab(static_cast<TTabSheet*>(Last->PageControl()->Pages(0)));
    OpenTab(Last);
    EXPECT_EQ(Last->ControlCount(), 1);
    EXPECT_EQ(Last->ControlCount() == 1 ? Last->Controls(0) : nullptr, Editor);
  }

  // Another hand chosen: the hand's brush editor shows that hand's brush.
  auto* CE = OpenPage<TClockEditor>(C);
  ASSERT_NE(CE, nullptr);
  OpenTab(CE->TabHands);
  OpenTab(CE->TabHandBrush);
  // The brush sheet stays open while the hand changes from hours to minutes, so the editor must be
  // refreshed by the hand tab itself.
  CE->TabControl1->ClickTab(1);
  EXPECT_EQ(PartEditedOn(CE->TabHandBrush), C->Minutes()->Brush());
}

// Inside the series editor with no series in its Tag, each page writes
// nothing and adds no tab of its own ("Circled", "Point", "Grid 3D"); the
// polar grid page still makes its palette page, with nothing to embed it
// for.
TEST_F(PolarPagesTest, APageShownWithNoSeriesInsertsNoTabs)
{
  auto* Line = Kind("TLineSeries");
  Open(Line);
  // The chart's whole text serves as the reference: any property written by any of the pages would
  // change it, not just those a single check might name.
  const QString Before = ChartText(Chart.get());
  const QStringList Tabs = VisibleTabs();
  for (const char* Class : {"TPolarSeriesEditor", "TPolarGridEditor", "TClockEditor", "TWindRoseEditor",
                            "TRoseSeriesEditor", "TPolarContourSeriesEditor", "TSmithSeriesEdit"}) {
    SCOPED_TRACE(Class);
    TForm* E = TFormZuzSeries::InsertSeriesForm(Page->PageSeries, FindClassInfo(QString::fromLatin1(Class)), 1,
                                                QStringLiteral("Empty"), nullptr);
    ASSERT_NE(E, nullptr);
    auto* Sheet = static_cast<TTabSheet*>(E->Parent());
    Page->PageSeries->ClickTab(Sheet->TabIndex());
    ShowAgain(E);
    // Exactly one tab more than before: the inserted sheet itself. A page that added its own tabs
    // without a series would raise the count.
    EXPECT_EQ(VisibleTabs().size(), Tabs.size() + 1) << VisibleTabs().join(u',').toStdString();
    if (auto* G = dynamic_cast<TPolarGridEditor*>(E)) {
      ASSERT_NE(G->I3DEditor, nullptr);
      EXPECT_EQ(G->I3DEditor->Parent(), nullptr);
    }
    // Pages of the polar class also get input, through a box, an edit and a track bar. With no
    // series behind them these handlers must cope with null and leave the line series alone.
    if (auto* P = dynamic_cast<TPolarSeriesEditor*>(E)) {
      ToggleCheck(P->CBClose);
      TypeText(P->SEAngleInc, QStringLiteral("15"));
      P->TBTransp->SetPosition(40);
    }
    delete E;
    delete Sheet;
    // Compared inside the loop, after the form and its sheet are gone, so a difference is reported
    // for the class that caused it and covers the clean-up too.
    EXPECT_EQ(ChartText(Chart.get()), QString(Before));
  }
}

// Needs no fixture page, only the classes. A series kind is covered once it stands in this list,
// so a new member of the family has to be added here.
TEST(PolarFamilyPages, EveryKindFindsItsPage)
{
  ExpectEachKindFindsItsPage<TPolarSeries, TRadarSeries, TPolarBarSeries, TPolarGridSeries, TClockSeries,
                             TWindRoseSeries, TRoseSeries, TPolarContourSeries, TSmithSeries>();
}

} // namespace
