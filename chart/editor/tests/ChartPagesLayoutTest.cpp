// The general and panel pages of the chart editor and the small editors
// other pages embed (text shape, legend symbol, framed border, visuals),
// each as a user sees it with every sheet opened in turn: no control lies
// over another, no caption or list item is cut short, and a group's
// controls stand inside its frame. The part editors they embed lay out
// their own controls and are left to their own tests.
#include "EditorTestSupport.h"

#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/FramedBorderEditor.h"
#include "chart/editor/GeneralEditor.h"
#include "chart/editor/PanelEditor.h"
#include "chart/editor/SymbolEditor.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/VisualsEditor.h"
#include "chart/io/ZuzPreviewPanel.h"
#include "chart/series/CircledSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/ExtCtrls.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using TFind = std::function<QStringList(TWinControl*, const QString&)>;

struct TPageMaker {
  const char* Name;
  std::function<TForm*(TEditorChart& Chart, TPanel* Parent)> Make;
};

const TPageMaker Pages[] = {
    {"general",
     [](TEditorChart& Chart, TPanel* Parent) {
       auto* P = new TFormZuzGeneral(Parent, &Chart);
       AddFormTo(P, Parent);
       return P;
     }},
    {"panel", [](TEditorChart& Chart, TPanel* Parent) { return TFormZuzPanel::InsertAt(Parent, Parent, &Chart); }},
    // The panel page edits panels other than charts too.
    {"panel of a print preview",
     [](TEditorChart& Chart, TPanel* Parent) {
       auto* Preview = new TZuzPreviewPanel(Parent);
       Preview->SetPanel(&Chart);
       return TFormZuzPanel::InsertAt(Parent, Parent, Preview);
     }},
    {"text shape",
     [](TEditorChart& Chart, TPanel* Parent) { return TTextShapeEditor::InsertForm(Chart.Title(), Parent); }},
    {"legend symbol",
     [](TEditorChart& Chart, TPanel* Parent) { return TSymbolEditor::InsertForm(Chart.Legend()->Symbol(), Parent); }},
    {"framed border",
     [](TEditorChart& Chart, TPanel* Parent) {
       auto* Pie = new TPieSeries(&Chart);
       Chart.AddSeries(Pie);
       Pie->Frame()->INoBrush = false;
       return TFramedBorderEditor::InsertDialog(Parent, Pie->Frame());
     }},
    {"visuals",
     [](TEditorChart& Chart, TPanel* Parent) {
       auto* E = new TVisualsEditor(Parent);
       E->SetTag(reinterpret_cast<intptr_t>(Chart.Line->Visuals()));
       AddFormTo(E, Parent);
       return E;
     }},
};

// What Find reports on every page above, each line headed by the page.
QStringList FoundOnEveryPage(const TFind& Find)
{
  QStringList Found;
  for (const TPageMaker& M : Pages) {
    auto Chart = std::make_unique<TEditorChart>();
    TEditorHost Host(480, 360);
    TForm* Page = M.Make(*Chart, Host.AddClientPage());
    Host.Form()->Show();
    QTest::qWait(5);
    for (const QString& Line : FoundOnEverySheet(Page, Find))
      Found << QString::fromLatin1(M.Name) + QStringLiteral(": ") + Line;
  }
  return Found;
}

TEST(ChartPagesLayout, NoControlCoversAnother)
{
  const QStringList Found = FoundOnEveryPage(ControlsCoveringOneAnother);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

TEST(ChartPagesLayout, CaptionsShowWhole)
{
  const QStringList Found = FoundOnEveryPage(CutShortCaptions);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// Whichever item of a list is chosen, the closed list shows it whole.
TEST(ChartPagesLayout, ListsShowEachItemWhole)
{
  const QStringList Found = FoundOnEveryPage(CutShortListItems);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

TEST(ChartPagesLayout, GroupsHoldTheirControlsInside)
{
  const QStringList Found = FoundOnEveryPage(ControlsOutOfTheirGroups);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

} // namespace
