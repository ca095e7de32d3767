// Parts an object makes on first read (an axis title, a font's shadow, a
// brush's gradient, a series pointer's picture…), while an editor page
// holds them: an Assign from an object that never made the part, or the
// part's setter given nil, keeps the part where it is, with the state a
// first read gives it, and the chart streams as if the part had never
// been made.
#include "MadePartCases.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ZuzShape.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/surface/ContourLevels.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/canvas/MadePart.h"
#include "chart/canvas/ZuzCorners.h"
#include "chart/core/BackImage.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzPanning.h"
#include "chart/core/ZuzSelected.h"

#include <gtest/gtest.h>

namespace {

// Called afresh for the untouched, the changed and the source chart of a run, so it must reach
// through the chart it is given and keep nothing between calls. It serves as Holder for the font's
// shadow, emboss and outline rows.
TZuzFont* TitleFont(TEditorChart& C) { return C.Title()->Font(); }
// For the brush gradient row this brush is the holder, while the gradient colours and sub-gradient
// rows go one step further and take its Gradient() as holder. RunMadePartCases calls Holder on the
// untouched chart before it takes the baseline text, so making that gradient is part of the
// baseline and does not count as a difference.
TZuzBrush* TitleBrush(TEditorChart& C) { return C.Title()->Brush(); }

// A Setup runs once on each chart of a case, so each chart gets a series of its own and nothing is
// shared between the changed chart and the one compared with it. The rows find the series again
// through LastSeries.
void AddLine(TEditorChart& C) { C.AddSeries(new TLineSeries(&C)); }
// The frame is reached through TCircledSeries, so the pie frame row needs a pie here: As is a
// dynamic_cast and would give null for a series of another class.
void AddPie(TEditorChart& C) { C.AddSeries(new TPieSeries(&C)); }
// The contour row's Holder is Levels()->Items(0), so a level must be in the list before Holder
// first runs. All three charts get the same level, 5 in blue, which leaves the pen as the only
// thing the case makes different.
void AddContourLevel(TEditorChart& C)
{
  auto* S = new TContourSeries(&C);
  C.AddSeries(S);
  // Automatic levels are switched off before the level is added, so that the row works on a level
  // set by hand.
  S->SetAutomaticLevels(false);
  S->Levels()->AddLevel(5, clBlue);
}
// Builds the tool and one line in it, since the drawn line pen row's holder is the line and not
// the tool. The four numbers are the same in each chart and the row changes only the pen, so they
// cancel out when the streams are compared.
void AddDrawLine(TEditorChart& C)
{
  auto* T = new TDrawLineTool(&C);
  // FirstDrawLineTool looks in the chart's Tools(), so the tool has to belong to the chart before
  // the row's Holder is called.
  T->SetParentChart(&C);
  T->Lines()->AddLine(1, 80, 4, 20);
}
// Needs at least one series: with a count of 0 the index would be -1. Rows that use it therefore
// name a Setup that adds a series; after AddLine on a chart with no series the count is 1 and
// index 0 is the new line.
TChartSeries* LastSeries(TEditorChart& C) { return C.GetSeries(C.SeriesCount() - 1); }
// Gives null when the chart has no such tool, and the drawn line pen row uses the result at once,
// so that row must keep AddDrawLine as its Setup.
TDrawLineTool* FirstDrawLineTool(TEditorChart& C)
{
  // The list holds tools of the base type, so the cast both picks out the right kind and skips the
  // others. With several of them the first in list order wins.
  for (TZuzCustomTool* T : C.Tools().Items())
    if (auto* D = dynamic_cast<TDrawLineTool*>(T))
      return D;
  return nullptr;
}

// Serves Shadow() and Emboss() alike, which works because both results cast to TZuzShadow. A
// Change runs twice in a case, before and after the reset, so it sets a fixed value instead of
// adding to the old one; 7 must differ from the size a first read gives, or the case stops at its
// first check.
void ShadowFar(TPersistent* P) { As<TZuzShadow>(P)->SetHorizSize(7); }
// Shared by the rows whose part is a TZuzCustomShape: titles, feet, legends, marks symbols and
// selection looks. A part of another class would make the cast null, so such a row needs its own
// Change.
void ShapeRed(TPersistent* P) { As<TZuzCustomShape>(P)->SetColor(clRed); }
// Makes the chart its own holder. In the Assign run of these rows the whole source chart is
// assigned, so the check that no line was added or lost covers everything the chart streams, not
// just the one part.
TPersistent* ChartItself(TEditorChart& C) { return &C; }

// Each row gives name, Setup, Holder, Part, Change and SetNil in that order and is run twice. In
// the brush gradient row, the gradient is read, its angle set to 33, and then the brush is
// assigned from one without a gradient or given nil; the text must match the untouched chart's,
// and setting 33 again through the old pointer must show. A new row needs a Change whose value
// reaches the chart's text: otherwise the ASSERT in RunMadePartCases leaves that function and the
// rows after it do not run.
const TMadePartCase MadePartCases[] = {
    {"axis title", nullptr, [](TEditorChart& C) -> TPersistent* { return C.BottomAxis(); },
     [](TPersistent* H) -> TPersistent* { return As<TChartAxis>(H)->Title(); },
     [](TPersistent* P) { As<TChartAxisTitle>(P)->SetCaption(QStringLiteral("Easting")); },
     [](TPersistent* H) { As<TChartAxis>(H)->SetTitle(nullptr); }},
    {"vertical axis title", nullptr, [](TEditorChart& C) -> TPersistent* { return C.RightAxis(); },
     [](TPersistent* H) -> TPersistent* { return As<TChartAxis>(H)->Title(); },
     [](TPersistent* P) { As<TChartAxisTitle>(P)->SetAngle(0); },
     [](TPersistent* H) { As<TChartAxis>(H)->SetTitle(nullptr); }},
    {"axis back shape", nullptr, [](TEditorChart& C) -> TPersistent* { return C.LeftAxis(); },
     [](TPersistent* H) -> TPersistent* { return As<TChartAxis>(H)->Shape(); },
     [](TPersistent* P) { As<TAxisBackShape>(P)->SetVisible(true); },
     [](TPersistent* H) { As<TChartAxis>(H)->SetShape(nullptr); }},
    {"font shadow", nullptr, [](TEditorChart& C) -> TPersistent* { return TitleFont(C); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzFont>(H)->Shadow(); }, ShadowFar,
     [](TPersistent* H) { As<TZuzFont>(H)->SetShadow(nullptr); }},
    {"font emboss", nullptr, [](TEditorChart& C) -> TPersistent* { return TitleFont(C); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzFont>(H)->Emboss(); }, ShadowFar,
     [](TPersistent* H) { As<TZuzFont>(H)->SetEmboss(nullptr); }},
    {"font outline", nullptr, [](TEditorChart& C) -> TPersistent* { return TitleFont(C); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzFont>(H)->OutLine(); },
     [](TPersistent* P) { As<TZuzPen>(P)->SetWidth(5); }, [](TPersistent* H) { As<TZuzFont>(H)->SetOutLine(nullptr); }},
    {"brush gradient", nullptr, [](TEditorChart& C) -> TPersistent* { return TitleBrush(C); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzBrush>(H)->Gradient(); },
     [](TPersistent* P) { As<TZuzGradient>(P)->SetAngle(33); },
     [](TPersistent* H) { As<TZuzBrush>(H)->SetGradient(nullptr); }},
    {"gradient colours", nullptr, [](TEditorChart& C) -> TPersistent* { return TitleBrush(C)->Gradient(); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzGradient>(H)->Colors(); },
     [](TPersistent* P) { As<TZuzGradientColors>(P)->Add(0.25, clRed, 0); },
     [](TPersistent* H) { As<TZuzGradient>(H)->SetColors(nullptr); }},
    {"sub-gradient", nullptr, [](TEditorChart& C) -> TPersistent* { return TitleBrush(C)->Gradient(); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzGradient>(H)->SubGradient(); },
     [](TPersistent* P) { As<TCustomZuzGradient>(P)->SetAngle(45); },
     [](TPersistent* H) { As<TZuzGradient>(H)->SetSubGradient(nullptr); }},
    {"pen fill", nullptr, [](TEditorChart& C) -> TPersistent* { return C.LeftAxis()->Axis(); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzPen>(H)->Fill(); },
     [](TPersistent* P) { As<TZuzBrush>(P)->SetColor(clRed); },
     [](TPersistent* H) { As<TZuzPen>(H)->SetFill(nullptr); }},
    {"pointer shadow", AddLine,
     [](TEditorChart& C) -> TPersistent* { return As<TCustomSeries>(LastSeries(C))->Pointer(); },
     [](TPersistent* H) -> TPersistent* { return As<TSeriesPointer>(H)->Shadow(); }, ShadowFar,
     [](TPersistent* H) { As<TSeriesPointer>(H)->SetShadow(nullptr); }},
    {"pointer emboss", AddLine,
     [](TEditorChart& C) -> TPersistent* { return As<TCustomSeries>(LastSeries(C))->Pointer(); },
     [](TPersistent* H) -> TPersistent* { return As<TSeriesPointer>(H)->Emboss(); }, ShadowFar,
     [](TPersistent* H) { As<TSeriesPointer>(H)->SetEmboss(nullptr); }},
    {"pie frame", AddPie, [](TEditorChart& C) -> TPersistent* { return LastSeries(C); },
     [](TPersistent* H) -> TPersistent* { return As<TCircledSeries>(H)->Frame(); },
     [](TPersistent* P) { As<TFramedBorder>(P)->SetVisible(true); },
     [](TPersistent* H) { As<TCircledSeries>(H)->SetFrame(nullptr); }},
    // A level or a line without a pen of its own draws with its series' or
    // tool's pen: the kept pen is not its own until read again.
    {"contour level pen", AddContourLevel,
     [](TEditorChart& C) -> TPersistent* { return As<TContourSeries>(LastSeries(C))->Levels()->Items(0); },
     [](TPersistent* H) -> TPersistent* { return As<TContourLevel>(H)->Pen(); },
     [](TPersistent* P) { As<TZuzPen>(P)->SetWidth(3); },
     [](TPersistent* H) { As<TContourLevel>(H)->SetPen(nullptr); }},
    {"drawn line pen", AddDrawLine,
     [](TEditorChart& C) -> TPersistent* { return FirstDrawLineTool(C)->Lines()->Items(0); },
     [](TPersistent* H) -> TPersistent* { return As<TDrawLine>(H)->Pen(); },
     [](TPersistent* P) { As<TZuzPen>(P)->SetWidth(3); }, [](TPersistent* H) { As<TDrawLine>(H)->SetPen(nullptr); }},
    // A box's own parts, on the chart's title.
    {"shape corners", nullptr, [](TEditorChart& C) -> TPersistent* { return C.Title(); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzCustomShape>(H)->Corners(); },
     [](TPersistent* P) { As<TZuzCorners>(P)->LeftTop()->SetStyle(cosBevel); },
     [](TPersistent* H) { As<TZuzCustomShape>(H)->SetCorners(nullptr); }},
    {"shape emboss", nullptr, [](TEditorChart& C) -> TPersistent* { return C.Title(); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzCustomShape>(H)->Emboss(); }, ShadowFar,
     [](TPersistent* H) { As<TZuzCustomShape>(H)->SetEmboss(nullptr); }},
    {"shape picture", nullptr, [](TEditorChart& C) -> TPersistent* { return C.Title(); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzCustomShape>(H)->Picture(); },
     [](TPersistent* P) { As<TBackImage>(P)->SetMode(pbmTile); },
     [](TPersistent* H) { As<TZuzCustomShape>(H)->SetPicture(nullptr); }},
    {"shape shadow", nullptr, [](TEditorChart& C) -> TPersistent* { return C.Title(); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzCustomShape>(H)->Shadow(); }, ShadowFar,
     [](TPersistent* H) { As<TZuzCustomShape>(H)->SetShadow(nullptr); }},
    {"shape callout", nullptr, [](TEditorChart& C) -> TPersistent* { return C.Title(); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzCustomShape>(H)->ShapeCallout(); },
     [](TPersistent* P) { As<TShapeCallout>(P)->SetPosition(40); },
     [](TPersistent* H) { As<TZuzCustomShape>(H)->SetShapeCallout(nullptr); }},
    {"legend title", nullptr, [](TEditorChart& C) -> TPersistent* { return C.Legend(); },
     [](TPersistent* H) -> TPersistent* { return As<TCustomChartLegend>(H)->Title(); }, ShapeRed,
     [](TPersistent* H) { As<TCustomChartLegend>(H)->SetTitle(nullptr); }},
    {"legend selected", nullptr, [](TEditorChart& C) -> TPersistent* { return C.Legend(); },
     [](TPersistent* H) -> TPersistent* { return As<TCustomChartLegend>(H)->Selected(); }, ShapeRed,
     [](TPersistent* H) { As<TCustomChartLegend>(H)->SetSelected(nullptr); }},
    {"marks callout", AddLine, [](TEditorChart& C) -> TPersistent* { return LastSeries(C)->Marks(); },
     [](TPersistent* H) -> TPersistent* { return As<TSeriesMarks>(H)->Callout(); },
     [](TPersistent* P) { As<TMarksCallout>(P)->SetLength(31); },
     [](TPersistent* H) { As<TSeriesMarks>(H)->SetCallout(nullptr); }},
    {"marks symbol", AddLine, [](TEditorChart& C) -> TPersistent* { return LastSeries(C)->Marks(); },
     [](TPersistent* H) -> TPersistent* { return As<TSeriesMarks>(H)->Symbol(); }, ShapeRed,
     [](TPersistent* H) { As<TSeriesMarks>(H)->SetSymbol(nullptr); }},
    {"marks tail", AddLine, [](TEditorChart& C) -> TPersistent* { return LastSeries(C)->Marks(); },
     [](TPersistent* H) -> TPersistent* { return As<TSeriesMarks>(H)->Tail(); },
     [](TPersistent* P) { As<TMarksTail>(P)->SetWidth(13); },
     [](TPersistent* H) { As<TSeriesMarks>(H)->SetTail(nullptr); }},
    {"chart title", nullptr, ChartItself, [](TPersistent* H) -> TPersistent* { return As<TCustomChart>(H)->Title(); },
     ShapeRed, [](TPersistent* H) { As<TCustomChart>(H)->SetTitle(nullptr); }},
    {"chart sub-title", nullptr, ChartItself,
     [](TPersistent* H) -> TPersistent* { return As<TCustomChart>(H)->SubTitle(); }, ShapeRed,
     [](TPersistent* H) { As<TCustomChart>(H)->SetSubTitle(nullptr); }},
    {"chart foot", nullptr, ChartItself, [](TPersistent* H) -> TPersistent* { return As<TCustomChart>(H)->Foot(); },
     ShapeRed, [](TPersistent* H) { As<TCustomChart>(H)->SetFoot(nullptr); }},
    {"chart sub-foot", nullptr, ChartItself,
     [](TPersistent* H) -> TPersistent* { return As<TCustomChart>(H)->SubFoot(); }, ShapeRed,
     [](TPersistent* H) { As<TCustomChart>(H)->SetSubFoot(nullptr); }},
    {"chart back image", nullptr, ChartItself,
     [](TPersistent* H) -> TPersistent* { return As<TCustomChart>(H)->BackImage(); },
     [](TPersistent* P) { As<TBackImage>(P)->SetMode(pbmTile); },
     [](TPersistent* H) { As<TCustomChart>(H)->SetBackImage(nullptr); }},
    {"chart gradient", nullptr, ChartItself,
     [](TPersistent* H) -> TPersistent* { return As<TCustomChart>(H)->Gradient(); },
     [](TPersistent* P) { As<TZuzGradient>(P)->SetAngle(33); },
     [](TPersistent* H) { As<TCustomChart>(H)->SetGradient(nullptr); }},
    {"zoom brush", nullptr, [](TEditorChart& C) -> TPersistent* { return C.Zoom(); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzZoom>(H)->Brush(); },
     [](TPersistent* P) { As<TZuzBrush>(P)->SetColor(clRed); },
     [](TPersistent* H) { As<TZuzZoom>(H)->SetBrush(nullptr); }},
    {"zoom pen", nullptr, [](TEditorChart& C) -> TPersistent* { return C.Zoom(); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzZoom>(H)->Pen(); },
     [](TPersistent* P) { As<TZuzPen>(P)->SetWidth(5); }, [](TPersistent* H) { As<TZuzZoom>(H)->SetPen(nullptr); }},
    {"series legend", AddLine, [](TEditorChart& C) -> TPersistent* { return LastSeries(C); },
     [](TPersistent* H) -> TPersistent* { return As<TCustomChartSeries>(H)->Legend(); }, ShapeRed,
     [](TPersistent* H) { As<TCustomChartSeries>(H)->SetLegend(nullptr); }},
    {"series selected", AddLine, [](TEditorChart& C) -> TPersistent* { return LastSeries(C); },
     [](TPersistent* H) -> TPersistent* { return As<TChartSeries>(H)->Selected(); }, ShapeRed,
     [](TPersistent* H) { As<TChartSeries>(H)->SetSelected(nullptr); }},
};

// Each case both ways: an Assign from a holder that never made the part,
// and the setter given nil.
TEST(MadeParts, KeptWithAFirstReadsStateWhenTheSourceHasNone) { RunMadePartCases(MadePartCases); }

// Parts whose holder has no Assign that reaches them, or that the chart
// does not stream, and parts whose holder uses another one while it has
// none of its own (an axis item without its own format draws with the
// items' format): the setter given nil keeps the part, with a first
// read's state, and the holder acts as one that never had it until the
// part is read again.
struct TKeptPartCase {
  // Goes into the failure trace. The rows share one TEST, so this is what tells them apart in the
  // output.
  const char* Name;
  // Run on both charts before a part is read; null where a chart as constructed already has the
  // holder.
  std::function<void(TEditorChart&)> Setup;
  // Reads (and so makes) the part.
  std::function<TPersistent*(TEditorChart&)> Part;
  // Moves the part away from its first state.
  std::function<void(TPersistent* Part)> Change;
  // Takes the chart, not the holder as in TMadePartCase, because these rows have no separate
  // Holder step: each function finds its own way from the chart, and must reach the same holder
  // each time.
  std::function<void(TEditorChart&)> SetNil;
  // Checks that the holder acts as without a part of its own; may be empty.
  std::function<void(TEditorChart&)> ExpectNoneOfItsOwn;
};

TAxisItems* LeftItems(TEditorChart& C) { return C.LeftAxis()->Items(); }
// Both charts get an equal item, so the format read from the untouched chart is a fair measure for
// the changed one. The row reaches it as Get(0).
void AddLeftItem(TEditorChart& C) { LeftItems(C)->Add(QStringLiteral("shoal"), 12.5); }
// The legend item row has no Setup, so it relies on GetItem(0) giving an item on a chart as
// constructed, and the same item on each call; otherwise the later check for the same font pointer
// would fail.
TLegendItem* FirstLegendItem(TEditorChart& C) { return C.Legend()->Items().GetItem(0); }
// Has the precondition of LastSeries: the row must add a series first.
TSeriesMarks* LastMarks(TEditorChart& C) { return LastSeries(C)->Marks(); }

// The shadow and marks callout also stand in the first table, which compares the chart's text;
// here the holder is asked directly whether it has a part of its own. Rows with null in the last
// place have no such question and check only the kept pointer and its values.
const TKeptPartCase KeptPartCases[] = {
    {"axis item format", AddLeftItem, [](TEditorChart& C) -> TPersistent* { return LeftItems(C)->Get(0)->Format(); },
     [](TPersistent* P) { As<TAxisLabelsFormat>(P)->SetTransparent(false); },
     [](TEditorChart& C) { LeftItems(C)->Get(0)->SetFormat(nullptr); },
     [](TEditorChart& C) {
       TAxisItem* Item = LeftItems(C)->Get(0);
       // Asked through FormatIfAny because Format() would make the format the item's own again and
       // spoil the checks that follow.
       EXPECT_EQ(Item->FormatIfAny(), nullptr);
       EXPECT_FALSE(Item->IsFormatStored());
       // Compares pointers, not values: the item must draw with the list's own format object, so a
       // later change to the list's format reaches it too.
       EXPECT_EQ(Item->ActiveFormat(), LeftItems(C)->Format());
     }},
    {"axis items selection look", nullptr, [](TEditorChart& C) -> TPersistent* { return LeftItems(C)->Selected(); },
     [](TPersistent* P) { As<TZuzSelected>(P)->SetVisible(true); },
     [](TEditorChart& C) { LeftItems(C)->SetSelected(nullptr); }, nullptr},
    {"legend item font", nullptr, [](TEditorChart& C) -> TPersistent* { return FirstLegendItem(C)->Font(); },
     [](TPersistent* P) { As<TZuzFont>(P)->SetSize(21); },
     [](TEditorChart& C) { FirstLegendItem(C)->SetFont(nullptr); },
     [](TEditorChart& C) { EXPECT_FALSE(FirstLegendItem(C)->HasFont()); }},
    {"panel default font", nullptr, [](TEditorChart& C) -> TPersistent* { return C.GetDefaultFont(); },
     [](TPersistent* P) { As<TZuzFont>(P)->SetSize(21); }, [](TEditorChart& C) { C.SetDefaultFont(nullptr); }, nullptr},
    // A box without a shadow casts none, though a first read's shadow shows.
    {"box shadow", nullptr, [](TEditorChart& C) -> TPersistent* { return C.Title()->Shadow(); }, ShadowFar,
     [](TEditorChart& C) { C.Title()->SetShadow(nullptr); },
     [](TEditorChart& C) {
       // Uses ShadowIfAny since reading Shadow() would give the title a shadow again, the very
       // state this check must find absent.
       EXPECT_EQ(C.Title()->ShadowIfAny(), nullptr);
       // The shadow's size was set to 7 before the nil, so this also shows that the earlier change
       // no longer counts as something to store.
       EXPECT_FALSE(C.Title()->IsShadowStored());
     }},
    // Marks without a callout sit on their point and draw no arrow.
    {"marks callout", AddLine, [](TEditorChart& C) -> TPersistent* { return LastMarks(C)->Callout(); },
     [](TPersistent* P) { As<TMarksCallout>(P)->SetLength(31); },
     [](TEditorChart& C) { LastMarks(C)->SetCallout(nullptr); },
     [](TEditorChart& C) {
       EXPECT_FALSE(LastMarks(C)->HasCallout());
       // HasCallout and CalloutIfAny must agree, as either may be used to decide whether there is
       // a callout.
       EXPECT_EQ(LastMarks(C)->CalloutIfAny(), nullptr);
     }},
};

// Compares the part's own streamed state with that of a part in an untouched chart, not the text
// of whole charts, so it also covers parts the chart does not stream. The order matters: read,
// change, give nil, question the holder, and only then read again.
TEST(MadeParts, KeptBySetterNilAndNotTheHoldersOwnUntilReadAgain)
{
  for (const TKeptPartCase& Case : KeptPartCases) {
    SCOPED_TRACE(Case.Name);
    // Its part is read but never changed or given nil, so it supplies a first read's values for
    // each comparison. Both charts are new for each row, so no state passes from one row to the
    // next.
    TEditorChart Never;
    TEditorChart Chart;
    for (TEditorChart* C : {&Never, &Chart})
      if (Case.Setup)
        Case.Setup(*C);
    // Held as a plain pointer across the setter call and used afterwards, as an editor page would
    // do; this is valid only while the setter resets the part instead of deleting it.
    TPersistent* Shown = Case.Part(Chart);
    Case.Change(Shown);
    // Without this, a Change that sets the value a first read already gives would let the
    // comparison after the reset pass with nothing proved. Being an ASSERT, it ends the test here
    // and the remaining rows are not run.
    ASSERT_FALSE(SameStreamedState(Shown, Case.Part(Never))) << "the change must show in the part's values";

    Case.SetNil(Chart);
    // Must come before Part is called on this chart again, since that call makes the part the
    // holder's own and the checks for none would then fail.
    if (Case.ExpectNoneOfItsOwn)
      Case.ExpectNoneOfItsOwn(Chart);
    // The kept pointer holds a first read's values and can still be written.
    EXPECT_TRUE(SameStreamedState(Shown, Case.Part(Never)));
    // Reading again must hand back the kept object, not a second one, or a page would go on
    // writing to a part the holder no longer uses.
    EXPECT_EQ(Case.Part(Chart), Shown);
    Case.Change(Shown);
    // Takes the legend item font as an example: size 21 after the first change, a first read's
    // size after nil, and 21 again here, so the two fonts must differ once more.
    EXPECT_FALSE(SameStreamedState(Shown, Case.Part(Never)));
  }
}

} // namespace
