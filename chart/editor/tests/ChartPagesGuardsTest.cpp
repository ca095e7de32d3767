// The chart editor's general, title, wall, paging, legend, axis and panel
// pages built but not yet shown, and its 3D and tools pages hidden again
// after their first show (they take what they edit when shown):
// a control writes then only where its page names no showing rule for it
// and its guard does not wait for the first show; once the page shows,
// every one of them writes.
#include "EditorTestSupport.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisLabels.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/GeneralEditor.h"
#include "chart/editor/LegendEditor.h"
#include "chart/editor/PanelEditor.h"
#include "chart/editor/TitleWallPageEditors.h"
#include "chart/editor/ToolsEditor.h"
#include "chart/editor/View3DEditor.h"
#include "chart/tools/CursorTool.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Turns the page name of a case row into a newly built page. General and paging take the whole
// chart, title takes the chart's title as well, and wall takes a single wall. A further page kind
// needs its own branch before the final return, and its rows must use exactly the same string.
TForm* MakePage(const std::string& Kind, TEditorChart& Chart, TPanel* Parent)
{
  // Names are matched as plain text, case included: "General" would miss this test and fall
  // through to the paging page.
  if (Kind == "general")
    return new TFormZuzGeneral(Parent, &Chart);
  // The title page gets both the object it edits and the chart that object belongs to, unlike the
  // wall page below, which gets the wall alone.
  if (Kind == "title")
    return new TFormZuzTitle(Parent, Chart.Title(), &Chart);
  // The left wall stands in for the page's subject, so the wall rows exercise one wall. The
  // static_cast is not checked at run time and relies on LeftWall() returning an object that
  // really is a TCustomChartWall.
  if (Kind == "wall")
    return new TFormZuzWall(Parent, static_cast<TCustomChartWall*>(Chart.LeftWall()));
  // "paging" has no test of its own: it lands here together with any name not matched above. The
  // change of a row with a misspelt page name would then be handed a TFormZuzPage.
  return new TFormZuzPage(Parent, &Chart);
}

TEST(ChartPagesGuards, ControlsWriteWhileHiddenOnlyWhereNoShowingRuleIsNamed)
{
  // Qt needs its application object before any widget exists, so this comes ahead of the first
  // page being built.
  EnsureQtApplication();
  // Types a number as decimal text into the edit. Rows that use Number or Choose capture them by
  // reference, which holds because the table and the loop that runs it stay inside this function.
  const auto Number = [](TEdit* E, int Value) { E->SetText(QString::number(Value)); };
  // The remainder makes neighbouring steps pick different items: steps 1, 2, 3 and 4 give items 1,
  // 2, 0 and 1. The box therefore has to offer at least three items.
  const auto Choose = [](TComboBox* Box, int Step) { ChooseItem(Box, Step % 3); };
  // A row holds the page name, a label for failure messages, whether a change made while the page
  // is hidden must reach the chart, and the change itself. The step number lets repeated changes
  // carry new values, while check boxes ignore it because toggling always alters them. In this
  // table the rows expected to stay silent while hidden are exactly those that type a number;
  // check boxes, combo boxes and the radio group write at once.
  const TShowRuleCase Cases[] = {
      {"general", "Allow zoom", true,
       OnPage<TFormZuzGeneral>([](TFormZuzGeneral& P, int) { ToggleCheck(P.CBAllowZoom); })},
      {"general", "Animated", true,
       OnPage<TFormZuzGeneral>([](TFormZuzGeneral& P, int) { ToggleCheck(P.CBAnimatedZoom); })},
      {"general", "Steps", false,
       OnPage<TFormZuzGeneral>([&](TFormZuzGeneral& P, int Step) { Number(P.SEAniZoomSteps, 20 + Step); })},
      {"general", "Minimum pixels", false,
       OnPage<TFormZuzGeneral>([&](TFormZuzGeneral& P, int Step) { Number(P.EMinPix, 30 + Step); })},
      {"general", "Direction", true,
       OnPage<TFormZuzGeneral>([&](TFormZuzGeneral& P, int Step) { Choose(P.CBDir, Step); })},
      {"general", "Zoom mouse button", true,
       OnPage<TFormZuzGeneral>([&](TFormZuzGeneral& P, int Step) { Choose(P.CBZoomMouse, Step); })},
      {"general", "Zoom on Up Left drag", true,
       OnPage<TFormZuzGeneral>([](TFormZuzGeneral& P, int) { ToggleCheck(P.CBUpLeft); })},
      {"general", "Historical unzoom", true,
       OnPage<TFormZuzGeneral>([](TFormZuzGeneral& P, int) { ToggleCheck(P.CBHistory); })},
      {"general", "Allow Scroll", true, OnPage<TFormZuzGeneral>([](TFormZuzGeneral& P, int Step) {
         // Four choices are cycled here instead of three, so steps 1 to 4 select 1, 2, 3 and 0.
         P.RGPanning->SetItemIndex(Step % 4);
         // The click handler is called directly after the index is set, so the row does not depend
         // on the assignment itself raising the event.
         P.RGPanning->OnClick(P.RGPanning);
       })},
      {"general", "Scroll mouse button", true,
       OnPage<TFormZuzGeneral>([&](TFormZuzGeneral& P, int Step) { Choose(P.CBScrollMouse, Step); })},
      {"general", "Inside Bounds", true,
       OnPage<TFormZuzGeneral>([](TFormZuzGeneral& P, int) { ToggleCheck(P.CBInsideBounds); })},
      {"general", "Zoom Text", true,
       OnPage<TFormZuzGeneral>([&](TFormZuzGeneral& P, int Step) { Choose(P.CBZoomText, Step); })},
      {"general", "Text size", false,
       OnPage<TFormZuzGeneral>([&](TFormZuzGeneral& P, int Step) { Number(P.ETextSize, 110 + Step); })},
      {"general", "Hover", true, OnPage<TFormZuzGeneral>([](TFormZuzGeneral& P, int) { ToggleCheck(P.CBHover); })},
      {"title", "Adjust Frame", true, OnPage<TFormZuzTitle>([](TFormZuzTitle& P, int) { ToggleCheck(P.CBAdjust); })},
      {"title", "Custom", true, OnPage<TFormZuzTitle>([](TFormZuzTitle& P, int) { ToggleCheck(P.CBCustPos); })},
      {"title", "Vert. Margin", false,
       OnPage<TFormZuzTitle>([&](TFormZuzTitle& P, int Step) { Number(P.EMargin, 20 + Step); })},
      {"wall", "Visible Walls", true, OnPage<TFormZuzWall>([](TFormZuzWall& P, int) { ToggleCheck(P.CBView3dWalls); })},
      {"wall", "Size (all)", false,
       OnPage<TFormZuzWall>([&](TFormZuzWall& P, int Step) { Number(P.EAllSize, 20 + Step); })},
      {"wall", "Size", false,
       OnPage<TFormZuzWall>([&](TFormZuzWall& P, int Step) { Number(P.SEWallSize, 20 + Step); })},
      {"wall", "Dark 3D", true, OnPage<TFormZuzWall>([](TFormZuzWall& P, int) { ToggleCheck(P.CBDark3D); })},
      {"wall", "Visible", true, OnPage<TFormZuzWall>([](TFormZuzWall& P, int) { ToggleCheck(P.CBVisible); })},
      {"wall", "Auto Hide", true, OnPage<TFormZuzWall>([](TFormZuzWall& P, int) { ToggleCheck(P.CBAutoHide); })},
      {"wall", "Start", false, OnPage<TFormZuzWall>([&](TFormZuzWall& P, int Step) { Number(P.Edit2, 20 + Step); })},
      {"wall", "End", false, OnPage<TFormZuzWall>([&](TFormZuzWall& P, int Step) { Number(P.Edit3, 60 + Step); })},
      {"paging", "Points per Page", false,
       OnPage<TFormZuzPage>([&](TFormZuzPage& P, int Step) { Number(P.SEPointsPerPage, 2 + Step); })},
      {"paging", "Scale Last Page", true,
       OnPage<TFormZuzPage>([](TFormZuzPage& P, int) { ToggleCheck(P.CBScaleLast); })},
      {"paging", "Auto scale axis", true,
       OnPage<TFormZuzPage>([](TFormZuzPage& P, int) { ToggleCheck(P.CBAutoScale); })},
      {"paging", "Current page Legend", true,
       OnPage<TFormZuzPage>([](TFormZuzPage& P, int) { ToggleCheck(P.CBPageLegend); })},
  };
  // Rows are taken by reference, and the builder lambda below captures that reference too. It is
  // valid for one turn of the loop, so the builder must not be kept beyond the call it is passed
  // to.
  for (const TShowRuleCase& C : Cases) {
    // One shared expectation serves all the rows, so a failure would otherwise not say which
    // control broke. The trace adds text such as "wall Dark 3D" to the message.
    SCOPED_TRACE(std::string(C.Page) + " " + C.Control);
    // The helper is given a way to build the page, not a finished page, because the chart and the
    // parent panel come from the helper. The page kind is resolved when the builder runs, from the
    // row's own name.
    ExpectWritesBeforeAndAfterTheShow(
        [&C](TEditorChart& Chart, TPanel* Parent) {
          // The page must be of the type named in the row's OnPage, since the change reaches
          // directly into that class's controls.
          TForm* Page = MakePage(C.Page, Chart, Parent);
          // Set before the page is embedded, so that it fills the parent from the moment it is
          // placed there.
          Page->SetAlign(alClient);
          AddFormTo(Page, Parent);
          return Page;
        },
        C.Change, C.WritesWhileHidden);
  }
}

// The same typing step as the lambda in the first test, at namespace scope for the tests that
// follow. Inside that first test the local lambda is used. Negative values come out with a leading
// minus and no group separators.
void Number(TEdit* E, int Value) { E->SetText(QString::number(Value)); }

// Steps 1 to 4 choose 1, 0, 1, 0: each pair of changes holds two values.
void Pick(TComboBox* Box, int Step) { ChooseItem(Box, (Step + 1) / 2 % 2); }

// Selects one of the first three buttons and then runs the click handler by hand, as setting the
// index is not relied on to do so. Neighbouring steps differ: 1, 2, 0, 1. The group must have a
// click handler assigned.
void PickRadio(TRadioGroup* Group, int Step)
{
  Group->SetItemIndex(Step % 3);
  Group->OnClick(Group);
}

// Goes through the page control's own tab click with the index the sheet reports, so it keeps
// working if tabs are reordered. The sheet must already belong to a page control, because the
// pointer is used without a test.
void ShowTab(TTabSheet* Tab) { Tab->PageControl()->ClickTab(Tab->TabIndex()); }

using TMakePage = std::function<TForm*(TEditorChart&, TPanel*)>;

using TUnstreamed = std::function<String(TEditorChart&)>;

// Runs the cases of a page that is handed its subject when it is built, so its controls can be
// changed before the first show. Unstreamed, when given, returns as text the state that the
// chart's stream leaves out; without it a control that edits such state would appear to write
// nothing. Cases lives as long as the call, which is enough because the rows are consumed before
// returning.
void ExpectBeforeTheShow(const TMakePage& Make, std::initializer_list<TShowRuleCase> Cases,
                         const TUnstreamed& Unstreamed = nullptr)
{
  // Done here so that the tests calling this function need no setup of their own; their builders
  // do not run until the loop below.
  EnsureQtApplication();
  for (const TShowRuleCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Page) + " " + C.Control);
    // Make is passed on for each row, so a row is not affected by changes an earlier one made to
    // its page.
    ExpectWritesBeforeAndAfterTheShow(Make, C.Change, C.WritesWhileHidden, Unstreamed);
  }
}

// The counterpart for pages that have nothing to edit until they are shown. The page is shown
// first and hidden afterwards, so here WritesWhileHidden speaks of the time after that first show.
// Using it for a page that waits for its first show would not test the wait, as the show has
// already happened.
void ExpectWhileHiddenAgain(const TMakePage& Make, std::initializer_list<TShowRuleCase> Cases,
                            const TUnstreamed& Unstreamed = nullptr)
{
  EnsureQtApplication();
  for (const TShowRuleCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Page) + " " + C.Control);
    ExpectWritesWhileShownThenHidden(Make, C.Change, C.WritesWhileHidden, Unstreamed);
  }
}

// The legend's custom items and column widths, which its chart's stream
// leaves out.
String LegendItemsAndWidths(TEditorChart& Chart)
{
  // Everything is read from the chart and not from the page, so the text changes when a write has
  // arrived, not merely when a control displays a new value.
  TChartLegend* L = Chart.Legend();
  TLegendItems& Items = L->Items();
  // Three flags lead the text, written as 0 or 1: custom items, custom item positions and
  // automatic column widths. These are what the two items boxes and the column widths box are
  // expected to alter.
  QStringList Parts{QString::number(Items.Custom()), QString::number(Items.CustomPosition()),
                    QString::number(L->ColumnWidthAuto)};
  // An item contributes seven parts, so adding or deleting one shows as a change of length even
  // when the other items stay alike. Five items give 3 + 5 * 7 = 38 parts before the widths.
  for (int32_t I = 0; I < Items.Count(); ++I) {
    TLegendItem* Item = Items.GetItem(I);
    // A new item property offered by the legend page has to be added here if the stream does not
    // carry it, or its case could not see the write.
    Parts << Item->Text() << Item->Text2() << Item->Text3() << QString::number(Item->Align())
          << QString::number(Item->Left()) << QString::number(Item->Top()) << QString::number(Item->HasFont());
  }
  // The widths come last because their number is independent of the number of items.
  for (int32_t W : L->ColumnWidths)
    Parts << QString::number(W);
  // The separator keeps neighbouring numbers apart: 1 and 20 give "1|20", while 12 and 0 give
  // "12|0". Joined directly, both would read "120".
  return Parts.join(QLatin1Char('|'));
}

// In this table typed values and the item alignment wait for the first show; check boxes, the
// other combo boxes, track bars, the position group and the add and delete buttons do not. The
// expectation belongs to the single control, not to its kind, as the two sorts of combo box show.
TEST(ChartPagesGuards, LegendControlsWriteWhileHiddenUnlessTheyWaitForTheFirstShow)
{
  // A legend at a custom place with custom column widths and five custom
  // items, the first with a font of its own: every control has something
  // to write.
  const auto Make = [](TEditorChart& Chart, TPanel* Parent) -> TForm* {
    // The legend is prepared before the page is constructed, so that the page meets this state
    // from the start and the preparation is not mistaken for a write by a control.
    TChartLegend* L = Chart.Legend();
    L->SetCustomPosition(true);
    L->ColumnWidthAuto = false;
    L->Items().SetCustom(true);
    // The texts run from "Buoy 0" to "Buoy 4". Being distinct, they reveal which item was changed
    // or removed, for instance when the list starts with "Buoy 1" after a deletion.
    for (int I = 0; I < 5; ++I)
      L->Items().GetItem(I)->SetText(QStringLiteral("Buoy %1").arg(I));
    // This page takes the legend itself and not the chart. It is the chart's own legend, so its
    // writes can be read back through Chart.Legend().
    auto* Page = new TFormZuzLegend(Parent, L);
    Page->SetAlign(alClient);
    AddFormTo(Page, Parent);
    return Page;
  };
  using P = TFormZuzLegend;
  // The items tab is opened inside the change and not in Make, so the visit takes place in the
  // same phase as the change, hidden or shown. Rows hold this lambda by reference, which is valid
  // until the call below ends.
  const auto Item = [](P& Page) { ShowTab(Page.TabItems); };
  ExpectBeforeTheShow(
      Make,
      {
          {"legend", "Visible", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBShow); })},
          {"legend", "Inverted", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBInverted); })},
          {"legend", "Legend Style", true,
           OnPage<P>([](P& Page, int Step) { ChooseItem(Page.CBLegendStyle, Step % 3); })},
          {"legend", "Text Style", true, OnPage<P>([](P& Page, int Step) { ChooseItem(Page.CBLegStyle, Step % 3); })},
          {"legend", "Vert. Spacing (not while creating)", false,
           OnPage<P>([](P& Page, int Step) { Number(Page.EVertSpacing, 10 + Step); })},
          {"legend", "Font Series Color", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBFontColor); })},
          {"legend", "Check boxes", true,
           OnPage<P>([](P& Page, int Step) { ChooseItem(Page.CBCheckBoxes, Step % 3); })},
          {"legend", "Transparency", true, OnPage<P>([](P& Page, int Step) { Page.TBTransp->SetPosition(10 * Step); })},
          {"legend", "Draw Behind", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBBehind); })},
          {"legend", "Position", true, OnPage<P>([](P& Page, int Step) { PickRadio(Page.RGPosition, Step); })},
          {"legend", "Resize Chart", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBResizeChart); })},
          {"legend", "Position Offset % (not while creating)", false,
           OnPage<P>([](P& Page, int Step) { Number(Page.SETopPos, 10 + Step); })},
          {"legend", "Margin (not while creating)", false,
           OnPage<P>([](P& Page, int Step) { Number(Page.SEMargin, 10 + Step); })},
          {"legend", "Horiz. Justify", true,
           OnPage<P>([](P& Page, int Step) { ChooseItem(Page.CBJustify, Step % 3); })},
          {"legend", "Custom", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBCustPos); })},
          {"legend", "Left (not while creating)", false,
           OnPage<P>([](P& Page, int Step) { Number(Page.ECustLeft, 20 + Step); })},
          {"legend", "Top (not while creating)", false,
           OnPage<P>([](P& Page, int Step) { Number(Page.ECustTop, 20 + Step); })},
          {"legend", "Percent", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBPosPercent); })},
          {"legend", "Text Spacing", true,
           OnPage<P>([](P& Page, int Step) { Page.TBTextGap->SetPosition(10 * Step); })},
          {"legend", "items Custom", true, OnPage<P>([&](P& Page, int) {
             Item(Page);
             ToggleCheck(Page.CBCustom);
           })},
          {"legend", "items Custom Position", true, OnPage<P>([&](P& Page, int) {
             Item(Page);
             ToggleCheck(Page.CBCustPosition);
           })},
          {"legend", "+", true, OnPage<P>([&](P& Page, int) {
             // The step is not needed: a further click makes the list one longer, and the item
             // count alone changes the comparison text.
             Item(Page);
             Page.SBAddItem->Click();
           })},
          {"legend", "-", true, OnPage<P>([&](P& Page, int) {
             // The five items made in Make leave something to delete on repeated clicks. With a
             // single item, a second click would have nothing left to show.
             Item(Page);
             Page.SBDeleteItem->Click();
           })},
          // The item tab visited before the first show leaves the item
          // handlers waiting for it.
          {"legend", "item Text (not while creating)", false, OnPage<P>([&](P& Page, int Step) {
             // The new text starts with "Wreck", so it cannot equal one of the "Buoy" texts
             // already there and pass for an unchanged value.
             Item(Page);
             Page.EItemText->SetText(QStringLiteral("Wreck %1").arg(Step));
           })},
          {"legend", "item Text 2 (not while creating)", false, OnPage<P>([&](P& Page, int Step) {
             Item(Page);
             Page.EItemText2->SetText(QStringLiteral("Wreck %1").arg(Step));
           })},
          {"legend", "item Text 3 (not while creating)", false, OnPage<P>([&](P& Page, int Step) {
             Item(Page);
             Page.EItemText3->SetText(QStringLiteral("Wreck %1").arg(Step));
           })},
          {"legend", "item Align (not while creating)", false, OnPage<P>([&](P& Page, int Step) {
             // The tab comes first here as well, since the alignment box edits an item and not the
             // legend as a whole.
             Item(Page);
             ChooseItem(Page.CBItemAlign, Step % 3);
           })},
          {"legend", "item Left (not while creating)", false, OnPage<P>([&](P& Page, int Step) {
             Item(Page);
             Number(Page.EItemX, 20 + Step);
           })},
          {"legend", "item Top (not while creating)", false, OnPage<P>([&](P& Page, int Step) {
             Item(Page);
             Number(Page.EItemY, 20 + Step);
           })},
          {"legend", "column widths Custom", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBCusWid); })},
          {"legend", "Item 0 (not while creating)", false,
           OnPage<P>([](P& Page, int Step) { Number(Page.EItem0, 20 + Step); })},
      },
      LegendItemsAndWidths);
}

// The left axis labels' margin, position and images, which the chart's
// stream leaves out.
String LabelsLeftOut(TEditorChart& Chart)
{
  // Read from the left axis alone, so this text suits the cases built on that axis; the custom
  // axis cases further down do without it.
  TAxisLabels* Labels = Chart.LeftAxis()->Texts();
  // Successive arg calls fill the lowest marker still open, so the order of the calls is the order
  // of the fields. The values are numbers and flags, which cannot bring in a new % marker.
  return QStringLiteral("%1|%2|%3").arg(Labels->MarginToAxis()).arg(Labels->Position()).arg(Labels->UseImages());
}

// The axis page as its hosts build it: embedded, then its active tab
// refreshed for the axis.
TMakePage AxisPage(const std::function<TChartAxis*(TEditorChart&)>& Axis)
{
  // The axis is given as a function because it belongs to a chart that does not exist until the
  // builder runs. Axis is captured by value, so the returned builder stays usable after AxisPage
  // has ended.
  return [Axis](TEditorChart& Chart, TPanel* Parent) -> TForm* {
    // The callback runs once for each page built and may prepare the chart as well as choose the
    // axis. It finishes before the page's constructor starts, so the page meets the prepared axis.
    auto* Page = new TFormZuzAxis(Parent, Axis(Chart));
    Page->SetAlign(alClient);
    AddFormTo(Page, Parent);
    Page->PageAxisChange();
    return Page;
  };
}

// Unlike the other pages, no control listed here waits: typed numbers write while hidden just as
// check boxes do. A row that has to be turned to false means that a control has gained a guard.
TEST(ChartPagesGuards, AxisControlsWriteWhileHidden)
{
  // The left axis with one custom label item, so that the Items tab
  // selects it.
  const TMakePage Make = AxisPage([](TEditorChart& Chart) {
    // Label "Datum" at value 5 differs from what the item rows type later, 10 + Step and "Datum
    // 1", "Datum 2" and so on, so their first change is already a real one.
    Chart.LeftAxis()->Items()->Add(QStringLiteral("Datum"), 5);
    return Chart.LeftAxis();
  });
  using P = TFormZuzAxis;
  // Wraps a change so that the Items tab is opened before it. Change is captured by value because
  // the wrapped function is kept in the table after this lambda's parameter is gone.
  const auto OnItems = [](const std::function<void(P&, int)>& Change) {
    return OnPage<P>([Change](P& Page, int Step) {
      // The order matters: the item fields need a selected item, and visiting the tab provides it.
      ShowTab(Page.TabItems);
      Change(Page, Step);
    });
  };
  ExpectBeforeTheShow(
      Make,
      {
          {"axis", "all axes Visible", true, Toggle<P>(&P::CBShow)},
          {"axis", "all axes Behind", true, Toggle<P>(&P::CBAxisBeh)},
          {"axis", "+ (custom axis)", true, OnPage<P>([](P& Page, int) { Page.BAdd->Click(); })},
          {"axis", "Automatic", true, Toggle<P>(&P::CBAutomatic)},
          {"axis", "Visible", true, Toggle<P>(&P::CBVisible)},
          {"axis", "Inverted", true, Toggle<P>(&P::CBInverted)},
          {"axis", "Logarithmic", true, Toggle<P>(&P::CBLogarithmic)},
          {"axis", "Log Base", true, TypeNumber<P>(&P::ELogBase, 2)},
          {"axis", "minimum Auto", true, Toggle<P>(&P::CBAutoMin)},
          {"axis", "maximum Auto", true, Toggle<P>(&P::CBAutoMax)},
          {"axis", "Minimum", true, TypeNumber<P>(&P::EAxisMin, -1000)},
          {"axis", "Maximum", true, TypeNumber<P>(&P::EAxisMax, 1000)},
          {"axis", "minimum Offset", true, TypeNumber<P>(&P::EMinOff, 3)},
          {"axis", "maximum Offset", true, TypeNumber<P>(&P::EMaxOff, 3)},
          {"axis", "minimum Round", true, Toggle<P>(&P::CBMinRound)},
          {"axis", "maximum Round", true, Toggle<P>(&P::CBMaxRound)},
          {"axis", "Desired Increment", true, TypeNumber<P>(&P::EIncrement, 1)},
          {"axis", "Show all labels", true, Toggle<P>(&P::CBShowAll)},
          {"axis", "Position %", true, TypeNumber<P>(&P::EPos, 10)},
          {"axis", "Start %", true, TypeNumber<P>(&P::EStart, 10)},
          {"axis", "End %", true, TypeNumber<P>(&P::EEnd, 80)},
          {"axis", "Z %", true, TypeNumber<P>(&P::Edit1, 10)},
          {"axis", "Units", true, OnPage<P>([](P& Page, int Step) { Pick(Page.CBPosUnits, Step); })},
          {"axis", "Title", true,
           OnPage<P>([](P& Page, int Step) { Page.ETitle->SetText(QStringLiteral("Depth %1").arg(Step)); })},
          {"axis", "title Angle", true, TypeNumber<P>(&P::SETitleAngle, 10)},
          {"axis", "title Size", true, TypeNumber<P>(&P::SETitleSize, 10)},
          {"axis", "title Visible", true, Toggle<P>(&P::CBTitleVisible)},
          {"axis", "title Position", true, OnPage<P>([](P& Page, int Step) { PickRadio(Page.RGTitlePos, Step); })},
          {"axis", "title Format", true, OnPage<P>([](P& Page, int Step) { Pick(Page.CBTitleFormat, Step); })},
          {"axis", "labels Visible", true, Toggle<P>(&P::CBLabels)},
          {"axis", "Multi-line", true, Toggle<P>(&P::CBMultiline)},
          {"axis", "Label on Axis", true, Toggle<P>(&P::CBOnAxis)},
          {"axis", "Round First", true, Toggle<P>(&P::CBRoundFirst)},
          {"axis", "labels Size", true, TypeNumber<P>(&P::SELabelsSize, 10)},
          {"axis", "labels Angle", true, TypeNumber<P>(&P::SELabelsAngle, 10)},
          {"axis", "Min. Separation %", true, TypeNumber<P>(&P::SESepar, 10)},
          {"axis", "labels Style", true, OnPage<P>([](P& Page, int Step) { ChooseItem(Page.CBLabelStyle, Step % 3); })},
          {"axis", "Alternate", true, Toggle<P>(&P::CBAlternate)},
          {"axis", "Behind Grid", true, Toggle<P>(&P::CBLabelsBehind)},
          {"axis", "Margin to axis %", true, TypeNumber<P>(&P::EMargin, 10)},
          {"axis", "Labels Format", true, OnPage<P>([](P& Page, int Step) {
             // QString(Step, '0') repeats the zero Step times, so step 1 gives "0.0" and step 2
             // gives "0.00". The formats differ in length and so never repeat from one step to the
             // next.
             Page.CBFormat->SetText(QStringLiteral("0.%1").arg(QString(Step, QLatin1Char('0'))));
             // The box takes free text here instead of a listed item, so the change handler is run
             // by hand once the text is in place.
             Page.CBFormat->OnChange(Page.CBFormat);
           })},
          {"axis", "Exponential", true, Toggle<P>(&P::CBExpo)},
          {"axis", "Default Alignment", true, Toggle<P>(&P::CBLabelAlign)},
          {"axis", "labels Position", true,
           OnPage<P>([](P& Page, int Step) { ChooseItem(Page.CBLabelsPos, Step % 3); })},
          {"axis", "Use Images", true, Toggle<P>(&P::CBImages)},
          {"axis", "outer tick Length", true, TypeNumber<P>(&P::SEAxisTickLength, 10)},
          {"axis", "At Labels Only", true, Toggle<P>(&P::CBTickOnLabels)},
          {"axis", "inner tick Length", true, TypeNumber<P>(&P::Edit4, 10)},
          {"axis", "minor tick Length", true, TypeNumber<P>(&P::SEAxisMinorTickLen, 10)},
          {"axis", "minor tick Count", true, TypeNumber<P>(&P::Edit3, 10)},
          {"axis", "grid Z", true, TypeNumber<P>(&P::Edit2, 10)},
          {"axis", "grid Centered", true, Toggle<P>(&P::CBGridCentered)},
          {"axis", "grid Draw every", true, TypeNumber<P>(&P::EMarksEvery, 2)},
          {"axis", "grid Draw Always", true, Toggle<P>(&P::CBGridAlways)},
          {"axis", "minor grid Count", true, TypeNumber<P>(&P::SEMinorCount, 10)},
          {"axis", "items Automatic", true, OnItems([](P& Page, int) { ToggleCheck(Page.CBItemsAuto); })},
          {"axis", "items +", true, OnItems([](P& Page, int) { Page.SBAddItem->Click(); })},
          {"axis", "item Value", true, OnItems([](P& Page, int Step) { Number(Page.EItemValue, 10 + Step); })},
          {"axis", "item Text", true,
           OnItems([](P& Page, int Step) { Page.AxisItemText->SetText(QStringLiteral("Datum %1").arg(Step)); })},
      },
      LabelsLeftOut);
  // Only a custom axis turns, and only its side is stored.
  ExpectBeforeTheShow(AxisPage([](TEditorChart& Chart) { return Chart.CustomAxes()->Add(); }),
                      {
                          {"axis", "Other side (custom axis)", true, Toggle<P>(&P::CBOtherSide)},
                          {"axis", "Horizontal (custom axis)", true, Toggle<P>(&P::CBHorizAxis)},
                      });
}

// In this table combo boxes and the check box write while hidden, whereas typed numbers and the
// rounding track bar do not. The legend's track bars do write then, so a new row's flag has to
// come from the control's own rule and not from its kind.
TEST(ChartPagesGuards, PanelControlsWriteWhileHiddenOnlyWhereNoShowingRuleIsNamed)
{
  const auto Make = [](TEditorChart& Chart, TPanel* Parent) -> TForm* {
    // InsertAt both builds and places the page, with the same panel passed twice, so the alignment
    // and AddFormTo steps of the other builders have no place here.
    return TFormZuzPanel::InsertAt(Parent, Parent, &Chart);
  };
  using P = TFormZuzPanel;
  ExpectBeforeTheShow(
      Make,
      {
          {"panel", "Round (only while showing)", false,
           OnPage<P>([](P& Page, int Step) { Page.TBRound->SetPosition(10 * Step); })},
          {"panel", "Separation (only while showing)", false, TypeNumber<P>(&P::SEPanelBor, 4)},
          {"panel", "Width (only while showing)", false, TypeNumber<P>(&P::SEPanelWi, 4)},
          {"panel", "Bevel inner", true, OnPage<P>([](P& Page, int Step) { ChooseItem(Page.CBInner, Step % 3); })},
          {"panel", "Bevel outer", true, OnPage<P>([](P& Page, int Step) { ChooseItem(Page.CBOuter, Step % 3); })},
          {"panel", "top margin (only while showing)", false, TypeNumber<P>(&P::SETopMa, 10)},
          {"panel", "left margin (only while showing)", false, TypeNumber<P>(&P::SELeftMa, 10)},
          {"panel", "bottom margin (only while showing)", false, TypeNumber<P>(&P::SEBotMa, 10)},
          {"panel", "right margin (only while showing)", false, TypeNumber<P>(&P::SERightMa, 10)},
          {"panel", "margin Units", true, OnPage<P>([](P& Page, int Step) { Pick(Page.CBMarUnits, Step); })},
          {"panel", "Back Image Inside", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBImageInside); })},
      });
}

TEST(ChartPagesGuards, View3DControlsWriteWhileHiddenOnlyWhereNoShowingRuleIsNamed)
{
  // The page takes its chart from its tag when shown. The chart draws with
  // the GDI canvas, whose own settings the Render tab offers.
  const auto Make = [](TEditorChart& Chart, TPanel* Parent) -> TForm* {
    // Installed before the page is made, so the first show already finds this canvas. The chart
    // receives it through a unique_ptr and owns it from then on; a new one is made for each build.
    Chart.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
    // Built without a chart, so there is nothing to edit yet. This is why the cases run through
    // ExpectWhileHiddenAgain and not through ExpectBeforeTheShow.
    auto* Page = new TFormZuz3D(Parent);
    // The third argument hands over the chart as the page's tag. Without it the first show would
    // have no chart to take.
    AddFormTo(Page, Parent, &Chart);
    return Page;
  };
  using P = TFormZuz3D;
  // Moves a track bar to Base + Step * S, where Step is the stride and S the number of the change:
  // for Rotation, 300 and 5 give 305, then 310. The three parameters are captured by value because
  // the returned function outlives them. Base and stride must keep the positions inside the bar's
  // range, or neighbouring changes could end at the same limit.
  const auto Track = [](TTrackBar* P::*Bar, int Base, int Step) {
    return OnPage<P>([Bar, Base, Step](P& Page, int S) { (Page.*Bar)->SetPosition(Base + Step * S); });
  };
  // Depth, orthogonal angle and text size are the rows that stay silent while hidden. Depth is a
  // track bar like Zoom and Rotation, which do write then.
  ExpectWhileHiddenAgain(
      Make,
      {
          {"3D", "3 Dimensions", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBView3d); })},
          {"3D", "depth percent (only while showing)", false, Track(&P::TB3D, 20, 5)},
          {"3D", "Orthogonal", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBOrthogonal); })},
          {"3D", "orthogonal Angle (only while showing)", false,
           OnPage<P>([](P& Page, int Step) { Number(Page.EOrthoAngle, 50 + Step); })},
          {"3D", "Zoom", true, Track(&P::SBZoom, 100, 10)},
          {"3D", "Rotation", true, Track(&P::SBRotation, 300, 5)},
          {"3D", "Elevation", true, Track(&P::SBElevation, 300, 5)},
          {"3D", "Horiz. Offset", true, Track(&P::SBHOffset, 0, 20)},
          {"3D", "Vert. Offset", true, Track(&P::SBVOffset, 0, 20)},
          {"3D", "Perspective", true, Track(&P::SBPerspec, 0, 10)},
          {"3D", "Zoom Text", true, OnPage<P>([](P& Page, int Step) { ChooseItem(Page.CBZoomText, Step % 3); })},
          {"3D", "text size (only while showing)", false,
           OnPage<P>([](P& Page, int Step) { Number(Page.ETextSize, 110 + Step); })},
          {"3D", "Clip Points", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBClipPoints); })},
          {"3D", "Buffered display", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBBuffered); })},
          {"3D", "Text Quality", true, OnPage<P>([](P& Page, int Step) { ChooseItem(Page.CBTextQuality, Step % 3); })},
      },
      // The GDI canvas's settings, which the chart's stream leaves out.
      [](TEditorChart& Chart) {
        // The cast yields null when the chart draws with another kind of canvas. The result is
        // then a constant empty text, in which neither the buffering nor the text quality case
        // could show a write, so the canvas set in Make is needed.
        auto* Gdi = dynamic_cast<TZuzCanvas3D*>(Chart.InternalCanvas());
        return Gdi ? QStringLiteral("%1|%2").arg(Gdi->GetUseBuffer()).arg(Gdi->FontQuality) : String();
      });
}

TEST(ChartPagesGuards, ToolsPageActiveBoxWritesWhileHidden)
{
  // The page takes the chart's tool list from its tag when shown.
  const auto Make = [](TEditorChart& Chart, TPanel* Parent) -> TForm* {
    // The page needs a tool to work on, since its boxes edit a tool and not the chart. A chart
    // without tools would leave them nothing to write.
    auto* Tool = new TCursorTool(&Chart);
    Tool->SetName(QStringLiteral("Cursor1"));
    // Ties the tool to this chart, whose list the page is given below. The second set of cases
    // also reads the front of that list, which must not be empty.
    Tool->SetParentChart(&Chart);
    auto* Page = new TFormZuzTools(Parent);
    Page->SetAlign(alClient);
    // What is handed over is the tool list and not the chart, unlike on the 3D page. The list is
    // passed by address and belongs to the chart, so the chart has to outlive the page's use of
    // it.
    AddFormTo(Page, Parent, &Chart.Tools());
    return Page;
  };
  using P = TFormZuzTools;
  // No extra state text is passed, so this case relies on the helper's ordinary comparison to
  // notice the tool's active flag.
  ExpectWhileHiddenAgain(Make,
                         {{"tools", "Active", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBActive); })}});
  // The box that keeps a tool out of the run-time editor is offered only
  // while the chart is being designed.
  ExpectWhileHiddenAgain(
      [Make](TEditorChart& Chart, TPanel* Parent) {
        // The state is set before Make runs, so the page is built and shown for a chart already in
        // design. Make is captured by copy and reused unchanged, leaving the design state as the
        // one difference from the case above. The written flag is read from the first tool in the
        // list.
        Chart.IncludeState(csDesigning);
        return Make(Chart, Parent);
      },
      {{"tools", "Show in this editor", true, OnPage<P>([](P& Page, int) { ToggleCheck(Page.CBShowInEditor); })}},
      [](TEditorChart& Chart) { return QString::number(Chart.Tools().Items().front()->ShowInEditor()); });
}

} // namespace
