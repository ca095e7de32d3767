// The series page with its marks tab and the pointer page built but not
// yet shown, and the line, area, bar and stacking pages hidden again after
// their first show: a control writes then only where its page names no
// showing rule for it; while the page shows, every one of them writes.
#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/series/BarSeriesEditor.h"
#include "chart/editor/series/CircularGaugeEditor.h"
#include "chart/editor/series/CustomSeriesEditor.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/editor/EditorForms.h"
#include "platform/TrackBar.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/Forms.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The number goes in as decimal text that replaces the whole content of the box, so the page has
// to read it back from the text as it would a typed entry. A value equal to the one already there
// would be no change, which is why callers derive it from the step.
void Number(TEdit* E, int Value) { E->SetText(QString::number(Value)); }

// The sheet is brought forward by a click on its own tab, found through the page control that
// holds it, so the sheet must already sit in one. The index is read at the moment of the click.
void ShowTab(TTabSheet* Tab) { Tab->PageControl()->ClickTab(Tab->TabIndex()); }

// Runs every case against a page that Make builds and embeds but that has not been shown yet.
// Unstreamed may stay null; it is given when a control sets something the chart's stream leaves
// out, since such a write would otherwise go unnoticed.
void ExpectShowRules(const std::function<TForm*(TEditorChart&, TPanel*)>& Make,
                     std::initializer_list<TShowRuleCase> Cases,
                     const std::function<String(TEditorChart&)>& Unstreamed = nullptr)
{
  // Qt needs its application object before the first widget is built, so this stands ahead of the
  // loop.
  EnsureQtApplication();
  for (const TShowRuleCase& C : Cases) {
    // The trace lasts for one turn of the loop, so a failure in the shared helper is reported with
    // the page and control it belongs to, for example "series Depth Auto".
    SCOPED_TRACE(std::string(C.Page) + " " + C.Control);
    // Make is captured by reference, which holds because the argument lives until this function
    // returns; the lambda must not be kept beyond that. WritesWhileHidden false means the change
    // has to leave the chart alone until the page shows, and true means it has to reach the chart
    // before that as well.
    ExpectWritesBeforeAndAfterTheShow(
        [&Make](TEditorChart& Chart, TPanel* Parent) {
          // Make has already put the page into Parent when it returns, so only the alignment is
          // left to set here; embedding it again would be wrong for every maker in use.
          TForm* Page = Make(Chart, Parent);
          Page->SetAlign(alClient);
          return Page;
        },
        C.Change, C.WritesWhileHidden, Unstreamed);
  }
}

// The page with the line series chosen in its selector, as a host that
// edits one series builds it before it shows.
TForm* SeriesPageOnTheLine(TEditorChart& Chart, TPanel* Parent)
{
  // The series reaches this page through its selector alone: AddFormTo is given null as the edited
  // object. The order matters, as the line has to be in the list with its object before item 0 can
  // be chosen, and the choice is made once the page is embedded.
  auto* Page = new TFormZuzSeries(Parent);
  Page->CBSeries->AddObject(Chart.Line->Name(), Chart.Line);
  AddFormTo(Page, Parent, nullptr);
  ChooseItem(Page->CBSeries, 0);
  return Page;
}

// An item chosen in Box (the step's rest by three) on a page of class TPage.
template <class TPage>
std::function<void(TForm*, int)> Choose(TComboFlat* TPage::*Box)
{
  // Steps 1 to 4 choose items 1, 2, 0 and 1, so two steps in a row never choose the same item; the
  // box needs at least three entries. Box is a pointer to member captured by value, so the
  // returned function can be used long after this call and on any page of the class.
  return OnPage<TPage>([Box](TPage& Page, int Step) { ChooseItem(Page.*Box, Step % 3); });
}

// Two controls here, Depth and Legend Visible, are expected to hold back until the show; the
// others must write at once. When a control of the page gains or loses a showing rule, its flag in
// this table has to change with it.
TEST(SeriesPagesShowRules, SeriesPageControlsWriteWhileHiddenOnlyWhereNoShowingRuleIsNamed)
{
  const auto Make = SeriesPageOnTheLine;
  using P = TFormZuzSeries;
  // The Options page in front, so that a control that waits for its own
  // showing can show once the form does.
  const auto Options = [](P& Page) {
    // Options is clicked last, so that it is the sheet left in front when the change is made.
    ShowTab(Page.TabGeneral);
    ShowTab(Page.TabOptions);
  };
  // The Depth case captures Options by reference. That is sound because the list of cases is used
  // up within this one call, while Options lives to the end of the test.
  ExpectShowRules(Make,
                  {
                      {"series", "Depth (only while its up-down shows)", false, OnPage<P>([&](P& Page, int Step) {
                         // The tabs are clicked again at each step, also while the form is hidden.
                         // With the Options sheet left behind another, the control would not show
                         // even after the form does, and the write expected then would not come.
                         Options(Page);
                         // Steps 1 to 4 type 11 to 14, so each step asks for a value different
                         // from the last.
                         Number(Page.EDepth, 10 + Step);
                       })},
                      {"series", "Depth Auto", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBDepth); })},
                      {"series", "Values format", true, OnPage<P>([](P& Page, int Step) {
                         // Typed into the editable list: its change runs once the text
                         // is in.
                         Page.CBFormat->SetText(QStringLiteral("0.%1").arg(QString(Step, QLatin1Char('0'))));
                         // The handler is called by hand with the box as its sender, since setting
                         // the text is not relied on to run it. The run of zeros is as long as the
                         // step, so step 2 gives 0.00 and step 3 gives 0.000, and no two steps
                         // leave the same format.
                         Page.CBFormat->OnChange(Page.CBFormat);
                       })},
                      {"series", "Percents format", true, OnPage<P>([](P& Page, int Step) {
                         // Only the %1 is a place marker; the last percent sign has no digit after
                         // it, so arg leaves it as it is and step 2 gives "0.00 %". Unlike the
                         // values format, this box needs no call to its handler.
                         Page.EPercentFormat->SetText(QStringLiteral("0.%1 %").arg(QString(Step, QLatin1Char('0'))));
                       })},
                      {"series", "Horizontal Axis", true,
                       OnPage<P>([](P& Page, int Step) { ChooseItem(Page.CBHorizAxis, Step % 3); })},
                      {"series", "X DateTime", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBXDateTime); })},
                      {"series", "Vertical Axis", true,
                       OnPage<P>([](P& Page, int Step) { ChooseItem(Page.CBVertAxis, Step % 3); })},
                      {"series", "Y DateTime", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBYDateTime); })},
                      {"series", "Legend Visible (only while the form shows)", false,
                       OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBShowInLegend); })},
                      {"series", "Legend Text", true, OnPage<P>([](P& Page, int Step) {
                         Page.ELegendText->SetText(QStringLiteral("Depths %1").arg(Step));
                       })},
                  });
}

// No control of this tab is expected to wait for a show, so every flag is true. The page is built
// as for the series page, with the line chosen in the selector, and the marks edited are those of
// the line.
TEST(SeriesPagesShowRules, MarksTabControlsWriteWhileHidden)
{
  // The series page on the line series as above, its marks with one
  // child, so that the children list has an entry to choose.
  const auto Make = [](TEditorChart& Chart, TPanel* Parent) {
    // The child is added before the page is built, so that it already exists when the page first
    // reads the marks. The "child Visible" case depends on it.
    Chart.Line->Marks()->Children()->Add();
    return SeriesPageOnTheLine(Chart, Parent);
  };
  using P = TFormZuzSeries;
  // Layout is chosen by (Step + 1) / 2 % 2, which gives 1, 1, 0, 0 for steps 1 to 4 and so needs
  // only two entries, where the boxes driven by Choose need three.
  ExpectShowRules(
      Make,
      {
          {"marks", "Visible", true, Toggle<P>(&P::CBMarksVisible)},
          {"marks", "All Series Visible", true, Toggle<P>(&P::CBAllVisible)},
          {"marks", "Clipped", true, Toggle<P>(&P::CBMarkClip)},
          {"marks", "Draw every", true, TypeNumber<P>(&P::EMarksEvery, 2)},
          {"marks", "Multi line", true, Toggle<P>(&P::CBMultiLine)},
          {"marks", "Font Series Color", true, Toggle<P>(&P::CBFontSeriesColor)},
          {"marks", "Auto Position", true, Toggle<P>(&P::CBAutoPos)},
          {"marks", "On Top", true, Toggle<P>(&P::CBOnTop)},
          {"marks", "Angle", true, OnPage<P>([](P& Page, int Step) { Page.TBAngle->SetPosition(20 * Step); })},
          {"marks", "Soft Clip", true, Toggle<P>(&P::CBSoftClip)},
          {"marks", "Use Series Transparency", true, Toggle<P>(&P::CBSeriesTransp)},
          {"marks", "Transparent", true, Toggle<P>(&P::CBTransparent)},
          {"marks", "Style", true, Choose<P>(&P::RGMarkStyle)},
          {"marks", "Text Align", true, Choose<P>(&P::CBTextAlign)},
          {"marks", "child Visible", true, OnPage<P>([](P& Page, int) {
             // The sheets are opened and the child is clicked before the check box is toggled,
             // because the box speaks for the child chosen in the list. Toggled without that
             // choice, it would have no child to write to.
             ShowTab(Page.TabMarks);
             ShowTab(Page.TabMarksText);
             Page.LBChildren->ClickItem(1);
             ToggleCheck(Page.CBMarkChildVisible);
           })},
          {"marks", "Layout", true,
           OnPage<P>([](P& Page, int Step) { ChooseItem(Page.CBLayout, (Step + 1) / 2 % 2); })},
          {"marks", "+", true, OnPage<P>([](P& Page, int) { Page.BAdd->Click(); })},
          {"marks", "Arrow head", true, Choose<P>(&P::CBHead)},
          {"marks", "arrow head Size", true, TypeNumber<P>(&P::Edit1, 10)},
          {"marks", "arrow Length", true, TypeNumber<P>(&P::SEArrowLength, 10)},
          {"marks", "arrow Distance", true, TypeNumber<P>(&P::EArrowDist, 10)},
          {"marks", "tail Visible", true, Toggle<P>(&P::CBTailVisible)},
          {"marks", "tail Height", true, TypeNumber<P>(&P::ETailHeight, 10)},
          {"marks", "tail Width", true, TypeNumber<P>(&P::ETailWidth, 10)},
          {"marks", "tail Margin", true, TypeNumber<P>(&P::ETailMargin, 10)},
          {"marks", "tail Automatic", true, Toggle<P>(&P::CBAlign)},
          {"marks", "tail Edge", true, Choose<P>(&P::CBTailEdge)},
          {"marks", "tail Align", true, Choose<P>(&P::CBTailAlign)},
      },
      // What the line's marks hold that the chart's stream leaves out.
      [](TEditorChart& Chart) {
        // Without this text the Font Series Color, On Top and tail Edge cases would look as if
        // nothing had been written. The bars keep the three values apart, so a change in any one
        // of them changes the whole. A new case for a setting that is not streamed needs its value
        // added here.
        TSeriesMarks* Marks = Chart.Line->Marks();
        return QStringLiteral("%1|%2|%3").arg(Marks->FontSeriesColor()).arg(Marks->OnTop()).arg(Marks->Tail()->Edge());
      });
}

// The pointer page is tried on the pointer of the line series, with no series page around it.
// Size, Width, Height, Depth and Units have to wait for the show; the rest write while hidden.
TEST(SeriesPagesShowRules, PointerPageControlsWriteWhileHiddenOnlyWhereNoShowingRuleIsNamed)
{
  // InsertForm both creates the page and embeds it in Parent, so there is no AddFormTo here as
  // there is in the other makers.
  const auto Make = [](TEditorChart& Chart, TPanel* Parent) -> TForm* {
    return TSeriesPointerEditor::InsertForm(Chart.Line->Pointer(), Parent);
  };
  using P = TSeriesPointerEditor;
  // Style takes the step itself as its index, so steps 1 to 4 need a list of at least five
  // entries. Units alternates between two entries, choosing 1, 1, 0, 0. The sizes run from 21 to
  // 24.
  ExpectShowRules(
      Make,
      {
          {"pointer", "Visible", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBDrawPoint); })},
          {"pointer", "3D", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CB3dPoint); })},
          {"pointer", "Dark 3D", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBPoDark); })},
          {"pointer", "Transparency", true,
           OnPage<P>([](P& Page, int Step) { Page.TBTransp->SetPosition(10 * Step); })},
          {"pointer", "Style", true, OnPage<P>([](P& Page, int Step) { ChooseItem(Page.CBStyle, Step); })},
          {"pointer", "Size (only while shown)", false,
           OnPage<P>([](P& Page, int Step) { Number(Page.ESize, 20 + Step); })},
          {"pointer", "Width (only while shown)", false,
           OnPage<P>([](P& Page, int Step) { Number(Page.SEPointHorizSize, 20 + Step); })},
          {"pointer", "Height (only while shown)", false,
           OnPage<P>([](P& Page, int Step) { Number(Page.SEPointVertSize, 20 + Step); })},
          {"pointer", "Depth (only while shown)", false,
           OnPage<P>([](P& Page, int Step) { Number(Page.SEPointDepth, 20 + Step); })},
          {"pointer", "Units (only while shown)", false,
           OnPage<P>([](P& Page, int Step) { ChooseItem(Page.CBPointUnits, (Step + 1) / 2 % 2); })},
          {"pointer", "Inflate Margins", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBInflate); })},
          {"pointer", "Full Gradient", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBFullGradient); })},
          {"pointer", "Dark Pen", true, OnPage<P>([](P& Page, int Step) { Page.TBDarkPen->SetPosition(30 * Step); })},
      });
}

// The line and area pages take their series at their first show, so
// before it nothing can write: the rule shows once the page has been shown
// and is hidden again (another tab chosen).
template <class TPage>
std::function<TForm*(TEditorChart&, TPanel*)> ShownFor(const std::function<TChartSeries*(TEditorChart&)>& Series)
{
  // Series is copied into the returned function, because callers pass a lambda that becomes a
  // temporary std::function and a captured reference to it could dangle. The series is fetched or
  // created only when the maker runs, so the chart it belongs to is the one the page is tried on.
  return [Series](TEditorChart& Chart, TPanel* Parent) -> TForm* {
    auto* Page = new TPage(Parent);
    AddFormTo(Page, Parent, Series(Chart));
    Page->SetAlign(alClient);
    return Page;
  };
}

// These cases go through the helper that shows the page first and hides it afterwards. Draw Style,
// Height 3D and Click Tolerance must stop writing once the page is hidden again.
TEST(SeriesPagesShowRules, LinePageControlsWriteWhileHiddenOnlyWhereNoShowingRuleIsNamed)
{
  // The loop below does not go through ExpectShowRules, so the Qt application has to be ensured
  // here.
  EnsureQtApplication();
  using P = TCustomSeriesEditor;
  // Steps 1 to 4 choose 1, 1, 2, 2: each pair holds two values.
  const auto Pick = [](TComboBox* Box, int Step) { ChooseItem(Box, (Step + 1) / 2 % 3); };
  // The flags belong to this page alone and can't be carried over to a control of the same name
  // elsewhere: Transparency writes while hidden here, but on the area page it does not.
  const TShowRuleCase Cases[] = {
      {"line", "Color Each", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBColorEach); })},
      {"line", "Color Each line", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBEachLine); })},
      {"line", "Dark 3D", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBDark3D); })},
      {"line", "Pointer Behind", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBPointerBehind); })},
      {"line", "Draw Style (only while shown)", false,
       OnPage<P>([&](P& Page, int Step) { Pick(Page.CBDrawStyle, Step); })},
      {"line", "Transparency", true, OnPage<P>([](P& Page, int Step) { Page.TBTransp->SetPosition(10 * Step); })},
      {"line", "Stack", true, OnPage<P>([&](P& Page, int Step) { Pick(Page.CBStack, Step); })},
      {"line", "Height 3D (only while shown)", false,
       OnPage<P>([](P& Page, int Step) { Number(Page.EHeight, 20 + Step); })},
      {"line", "Treat nulls", true, OnPage<P>([&](P& Page, int Step) { Pick(Page.CBNulls, Step); })},
      {"line", "Click Tolerance (only while shown)", false,
       OnPage<P>([](P& Page, int Step) { Number(Page.ETolerance, 20 + Step); })},
      {"line", "Inverted", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBInvStairs); })},
  };
  for (const TShowRuleCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Page) + " " + C.Control);
    // The line is one the chart already has, so the maker only hands it over and creates nothing
    // but the page.
    ExpectWritesWhileShownThenHidden(
        ShownFor<TCustomSeriesEditor>([](TEditorChart& Chart) -> TChartSeries* { return Chart.Line; }), C.Change,
        C.WritesWhileHidden);
  }
}

// Draw Style, Transparency, Origin and Stack Group hold back while the page is hidden. Use Origin,
// the check box beside Origin, does not, so the two need separate flags.
TEST(SeriesPagesShowRules, AreaPageControlsWriteWhileHiddenOnlyWhereNoShowingRuleIsNamed)
{
  EnsureQtApplication();
  using P = TAreaSeriesEditor;
  // Steps 1 to 4 choose items 1, 1, 2 and 2, as on the line page; item 0 is never chosen.
  const auto Pick = [](TComboBox* Box, int Step) { ChooseItem(Box, (Step + 1) / 2 % 3); };
  const TShowRuleCase Cases[] = {
      {"area", "Color Each", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBColorEach); })},
      {"area", "Inverted", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBInvStairs); })},
      {"area", "Dark 3D", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBDark3D); })},
      {"area", "Treat Nulls", true, OnPage<P>([&](P& Page, int Step) { Pick(Page.CBNulls, Step); })},
      {"area", "Draw Style (only while shown)", false,
       OnPage<P>([&](P& Page, int Step) { Pick(Page.CBDrawStyle, Step); })},
      {"area", "Transparency (only while shown)", false,
       OnPage<P>([](P& Page, int Step) { Page.TBTransp->SetPosition(10 * Step); })},
      {"area", "Use Origin", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBUseOrigin); })},
      {"area", "Origin (only while shown)", false,
       OnPage<P>([](P& Page, int Step) { Number(Page.EOrigin, 20 + Step); })},
      {"area", "Stack Group (only while shown)", false,
       OnPage<P>([](P& Page, int Step) { Number(Page.EGroup, 20 + Step); })},
  };
  for (const TShowRuleCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Page) + " " + C.Control);
    // Unlike the line and bar, the area series is created by the maker itself on each call. It is
    // named and added to the chart before it is returned, so the page is given a series that is
    // already part of the chart.
    ExpectWritesWhileShownThenHidden(ShownFor<TAreaSeriesEditor>([](TEditorChart& Chart) -> TChartSeries* {
                                       auto* Area = new TAreaSeries(&Chart);
                                       Area->SetName(QStringLiteral("Area1"));
                                       Chart.AddSeries(Area);
                                       return Area;
                                     }),
                                     C.Change, C.WritesWhileHidden);
  }
}

// Neither page is expected to hold anything back: every flag in both tables is true, so a showing
// rule added to one of these controls makes its case fail.
TEST(SeriesPagesShowRules, BarAndStackingPageControlsWriteWhileHidden)
{
  EnsureQtApplication();
  // Both pages edit this same kind of series, so one function serves the two loops.
  const auto Bar = [](TEditorChart& Chart) -> TChartSeries* { return Chart.Bar; };
  using P = TBarSeriesEditor;
  // Step is the distance between positions and S the step of the run: with base 0 and distance 10,
  // step 3 moves the bar to 30. Inside, Bar is the track bar's member pointer and hides the
  // function of that name above. All three are captured by value, as the returned function
  // outlives the call.
  const auto Track = [](TTrackBar* P::*Bar, int Base, int Step) {
    return OnPage<P>([Bar, Base, Step](P& Page, int S) { (Page.*Bar)->SetPosition(Base + Step * S); });
  };
  const TShowRuleCase BarCases[] = {
      {"bar", "Color Each", true, Toggle<P>(&P::CBColorEach)},
      {"bar", "Transparency", true, Track(&P::TBTransp, 0, 10)},
      {"bar", "Cylinder sides", true, Track(&P::TBSides, 0, 10)},
      {"bar", "Dark", true, Toggle<P>(&P::CBDarkBar)},
      {"bar", "Cone", true, Track(&P::TBCone, 0, 10)},
      {"bar", "Relative Gradient", true, Toggle<P>(&P::CBRelative)},
      {"bar", "Style", true, Choose<P>(&P::CBBarStyle)},
      {"bar", "% Bar Width", true, TypeNumber<P>(&P::SEBarwidth, 50)},
      {"bar", "% Bar Offset", true, TypeNumber<P>(&P::SEBarOffset, 10)},
      {"bar", "% Bar Depth", true, TypeNumber<P>(&P::Edit1, 50)},
      {"bar", "Bar Side Margins", true, Toggle<P>(&P::CBBarSideMargins)},
      {"bar", "Auto Mark Position", true, Toggle<P>(&P::CBMarksAutoPosition)},
      {"bar", "Marks on Bar", true, Toggle<P>(&P::cbMarksOnBar)},
      {"bar", "Location", true, Choose<P>(&P::cbLocation)},
      {"bar", "Bevel size", true, TypeNumber<P>(&P::EBevel, 10)},
      {"bar", "Dark Border", true, TypeNumber<P>(&P::Edit2, 10)},
      {"bar", "Round", true, Toggle<P>(&P::CBRound)},
      {"bar", "round Size", true, TypeNumber<P>(&P::ERoundSize, 10)},
      {"bar", "round Style", true, Choose<P>(&P::cbBarRound)},
  };
  for (const TShowRuleCase& C : BarCases) {
    SCOPED_TRACE(std::string(C.Page) + " " + C.Control);
    ExpectWritesWhileShownThenHidden(ShownFor<TBarSeriesEditor>(Bar), C.Change, C.WritesWhileHidden);
  }
  using S = TStackBarSeriesEditor;
  // Origin and Position are typed as 10, 20, 30 and 40, Stack Group as 11 to 14, so every step
  // brings a new value.
  const TShowRuleCase StackCases[] = {
      {"stacking", "multiple bar", true, OnPage<S>([](S& Page, int Step) { ChooseItem(Page.CBMultiBar, Step % 3); })},
      {"stacking", "Use Origin", true, OnPage<S>([](S& Page, int) { ToggleCheck(Page.CBYOrigin); })},
      {"stacking", "origin", true, OnPage<S>([](S& Page, int Step) { Number(Page.EYOrigin, 10 * Step); })},
      {"stacking", "Stack Group", true, OnPage<S>([](S& Page, int Step) { Number(Page.EGroup, 10 + Step); })},
      {"stacking", "Use Position", true, OnPage<S>([](S& Page, int) { ToggleCheck(Page.CBSelfStackPos); })},
      {"stacking", "Position", true, OnPage<S>([](S& Page, int Step) { Number(Page.ESelfStackPos, 10 * Step); })},
  };
  for (const TShowRuleCase& C : StackCases) {
    SCOPED_TRACE(std::string(C.Page) + " " + C.Control);
    ExpectWritesWhileShownThenHidden(ShownFor<TStackBarSeriesEditor>(Bar), C.Change, C.WritesWhileHidden);
  }
}

// The linear and circular gauge pages, shown and then hidden behind
// another tab: the value, the labels' visibility and the circular boxes
// write on every change; the scale, labels' format, ticks, ranges, angles
// and hands only while the page shows.
TEST(SeriesPagesShowRules, GaugePageControlsWriteWhileHiddenOnlyWhereNoShowingRuleIsNamed)
{
  EnsureQtApplication();
  using L = TLinearGaugeEditor;
  using C = TCircularGaugeEditor;
  const auto Pick = [](TComboBox* Box, int Step) { ChooseItem(Box, (Step + 1) / 2 % 3); };
  // Only Value and Labels Visible write while hidden. The numbers keep each pair in order: Maximum
  // gets 201 to 204 against 1 to 4 for Minimum, and Range End 51 to 54 against 11 to 14 for Range
  // Start.
  const TShowRuleCase LinearCases[] = {
      {"linear", "Value", true, OnPage<L>([](L& Page, int Step) { Number(Page.EValue, 20 + Step); })},
      {"linear", "Axis Title (only while shown)", false,
       OnPage<L>([](L& Page, int Step) { Page.EAxisTitle->SetText(QStringLiteral("T%1").arg(Step)); })},
      {"linear", "Use Color Palette (only while shown)", false,
       OnPage<L>([](L& Page, int) { ToggleCheck(Page.CBUseColorPalette); })},
      {"linear", "Maximum (only while shown)", false,
       OnPage<L>([](L& Page, int Step) { Number(Page.EMax, 200 + Step); })},
      {"linear", "Minimum (only while shown)", false, OnPage<L>([](L& Page, int Step) { Number(Page.EMin, Step); })},
      {"linear", "Increment (only while shown)", false,
       OnPage<L>([](L& Page, int Step) { Number(Page.EIncr, 10 + Step); })},
      {"linear", "Format (only while shown)", false,
       OnPage<L>([](L& Page, int Step) { Page.EFormat->SetText(QStringLiteral("0.%1").arg(QString(Step, u'0'))); })},
      {"linear", "Labels Visible", true, OnPage<L>([](L& Page, int) { ToggleCheck(Page.CBLabels); })},
      {"linear", "Ticks Count (only while shown)", false,
       OnPage<L>([](L& Page, int Step) { Number(Page.ETicks, 10 + Step); })},
      {"linear", "Ticks Length (only while shown)", false,
       OnPage<L>([](L& Page, int Step) { Number(Page.ETicksDist, 10 + Step); })},
      {"linear", "Minor Count (only while shown)", false,
       OnPage<L>([](L& Page, int Step) { Number(Page.EMinor, 10 + Step); })},
      {"linear", "Minor Length (only while shown)", false,
       OnPage<L>([](L& Page, int Step) { Number(Page.EMinLength, 10 + Step); })},
      {"linear", "Range Start (only while shown)", false,
       OnPage<L>([](L& Page, int Step) { Number(Page.EStartRange, 10 + Step); })},
      {"linear", "Range End (only while shown)", false,
       OnPage<L>([](L& Page, int Step) { Number(Page.EEndRange, 50 + Step); })},
      {"linear", "Spiralled (only while shown)", false, OnPage<L>([](L& Page, int) { ToggleCheck(Page.CBSpiralled); })},
      {"linear", "Range Position (only while shown)", false,
       OnPage<L>([](L& Page, int Step) { Number(Page.ERangePos, 10 + Step); })},
  };
  // The three check boxes, Circled, Rotate Labels and Labels Inside, write at any time; the angles
  // and everything about the hand wait for the page to show.
  const TShowRuleCase CircularCases[] = {
      {"circular", "Rotation (only while shown)", false,
       OnPage<C>([](C& Page, int Step) { Number(Page.Edit4, 10 + Step); })},
      {"circular", "Total Angle (only while shown)", false,
       OnPage<C>([](C& Page, int Step) { Number(Page.ETotalAngle, 200 + Step); })},
      {"circular", "Circled", true, OnPage<C>([](C& Page, int) { ToggleCheck(Page.CBCircled); })},
      {"circular", "Rotate Labels", true, OnPage<C>([](C& Page, int) { ToggleCheck(Page.CBRotateLabels); })},
      {"circular", "Labels Inside", true, OnPage<C>([](C& Page, int) { ToggleCheck(Page.CBLabelsInside); })},
      {"circular", "Hand Value (only while shown)", false,
       OnPage<C>([](C& Page, int Step) { Number(Page.EHandValue, 20 + Step); })},
      {"circular", "Hand Distance (only while shown)", false,
       OnPage<C>([](C& Page, int Step) { Number(Page.EHandDistance, 10 + Step); })},
      {"circular", "Hand Offset (only while shown)", false,
       OnPage<C>([](C& Page, int Step) { Number(Page.EHandOffset, 10 + Step); })},
      {"circular", "Hand Style (only while shown)", false,
       OnPage<C>([&](C& Page, int Step) { Pick(Page.CBHandStyle, Step); })},
      {"circular", "Display Rotation (only while shown)", false,
       OnPage<C>([](C& Page, int Step) { Number(Page.EDisplayRotationAngle, 10 + Step); })},
      {"circular", "Display Total (only while shown)", false,
       OnPage<C>([](C& Page, int Step) { Number(Page.EDisplayTotalAngle, 200 + Step); })},
  };
  // Turns a plain function that creates a gauge into the form ShownFor takes. The parameter is
  // auto*, so it accepts a function pointer but not a lambda object, and the gauge keeps its own
  // class until it is returned as a series.
  const auto GaugeOf = [](auto* Gauge) {
    return [Gauge](TEditorChart& Chart) -> TChartSeries* {
      // A new gauge is made on each call and joins the chart before the page receives it.
      auto* G = Gauge(&Chart);
      Chart.AddSeries(G);
      return G;
    };
  };
  // The loop variable is spelled out as Case because C names the circular page's class in this
  // test.
  for (const TShowRuleCase& Case : LinearCases) {
    SCOPED_TRACE(std::string(Case.Page) + " " + Case.Control);
    // The plus sign turns the lambda into a function pointer; without it the auto* parameter of
    // GaugeOf could not be deduced and the call would not compile.
    ExpectWritesWhileShownThenHidden(ShownFor<L>(GaugeOf(+[](TEditorChart* Chart) { return new TLinearGauge(Chart); })),
                                     Case.Change, Case.WritesWhileHidden);
  }
  for (const TShowRuleCase& Case : CircularCases) {
    SCOPED_TRACE(std::string(Case.Page) + " " + Case.Control);
    // The same path as for the linear gauge, with the circular page and gauge; the page class and
    // the gauge class have to be changed together.
    ExpectWritesWhileShownThenHidden(
        ShownFor<C>(GaugeOf(+[](TEditorChart* Chart) { return new TCircularGauge(Chart); })), Case.Change,
        Case.WritesWhileHidden);
  }
}

} // namespace
