// Every page the chart editor finds by class name for a series, function,
// tool or animation, kept by its host after it edited a filled object (one
// with series, breaks, clusters, a picture to list) and then let go of it:
// shown again with no object, or the object freed under it. The user then
// sees and can do what the same page offers when it opens with no object:
// the same controls showing and enabled, the same list items, pictures and
// button captions, the same colour and pen symbols on buttons (linked to
// something to edit or not), the same texts to read (labels' counts, names
// and units, panels' captions, tree nodes, grid cells, memo lines), and the
// same values (edit texts, ticks, list and radio choices, bar and up-down
// positions): none of the object let go of. Shown again for a second object
// of its kind on another chart, it offers what it offers when opened for
// that object alone, and none of the first object's list items or values.
// Letting go writes nothing into the object let go of.
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/editor/tools/tests/EditorPageKinds.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/SubChartTool.h"
#include "chart/tools/GridTransposeTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/PieTool.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/ZuzCombo.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "platform/Bitmap.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/GraphicControls.h"
#include "platform/Grids.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/TreeView.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <QHash>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// How the page lets go of the first object it edited.
enum class TLetGo {
  // Hidden, its Tag set to 0 and shown again.
  ShownWithNone,
  // The object freed by program code while the page shows it.
  ObjectFreed,
  // Hidden, its Tag set to an object of the same kind on another chart
  // and shown again.
  ShownForAnother,
};

const char* LetGoName(TLetGo L)
{
  switch (L) {
  case TLetGo::ShownWithNone:
    return "ShownWithNone";
  case TLetGo::ObjectFreed:
    return "ObjectFreed";
  case TLetGo::ShownForAnother:
    return "ShownForAnother";
  }
  return "";
}

// Differences that are no fault of the kind looked for: a page (any page
// when null), the way it lets go (every way when AnyWay), a piece of the
// line of what it offers after that differs, and why.
struct TAllowedDifference {
  const char* Page;
  bool AnyWay;
  TLetGo Way;
  const char* Line;
  const char* Why;
};

// Fixed lists a page fills the first time it shows an object, the same
// for every object: kept, they name nothing of the object let go of, and
// choosing in them writes nowhere.
const TAllowedDifference FixedLists[] = {
    {nullptr, true, TLetGo::ShownWithNone, "[Default|None|Arrow|Cross|", "the mouse cursors"},
    {nullptr, true, TLetGo::ShownWithNone, "[AppStart|Arrow|Cross|", "the mouse cursors, by name"},
    {"TRotateToolEditor", true, TLetGo::ShownWithNone, "TImage#0: enabled a picture",
     "the preview of the cursor the cursor list shows"},
    {"TNearestToolEdit", true, TLetGo::ShownWithNone, "[Value|Percent|Label Only|", "the marks styles"},
    {"TPieSeriesEditor", true, TLetGo::ShownWithNone, "[Default|Fathomix|Excel|", "the colour palettes"},
    {"TOrgSeriesEditor", true, TLetGo::ShownWithNone, "[Squared|Diagonal]", "the line styles"},
    {"TVideoToolEditor", true, TLetGo::ShownWithNone, "[No Compression|", "the video compressions"},
    // The style gallery: one small chart per pointer style, built when its
    // sheet first opens on an object.
    {nullptr, true, TLetGo::ShownWithNone, "TGalleryChart#", "the pointer style gallery"},
};

// Pages that, shown with no object, keep editing the one they edited: the
// nested pages on its parts stay theirs.
const TAllowedDifference KeptObjects[] = {
    {"TColorGridEditor", false, TLetGo::ShownWithNone, "/TPenDialog#",
     "a nil Tag keeps the previous series: the pen pages of its grid lines and frame"},
    {"TColorGridEditor", false, TLetGo::ShownWithNone, "/TScrollBox#", "the box the grid lines' pen page scrolls in"},
};

bool Allowed(const String& Page, TLetGo Way, const QString& Line)
{
  const auto Matches = [&](const TAllowedDifference& M) {
    return (!M.Page || Page == QLatin1String(M.Page)) && (M.AnyWay || M.Way == Way) &&
           Line.contains(QLatin1String(M.Line));
  };
  return std::any_of(std::begin(FixedLists), std::end(FixedLists), Matches) ||
         std::any_of(std::begin(KeptObjects), std::end(KeptObjects), Matches);
}

// The first items of a list as one text, and how many there are.
QString ItemsText(const TStringList* Items)
{
  QStringList Shown;
  for (int32_t I = 0; I < std::min<int32_t>(Items->Count(), 12); ++I)
    Shown << Items->Strings(I);
  return QStringLiteral("%1 [%2]").arg(Items->Count()).arg(Shown.join(QLatin1Char('|')));
}

// The captions of a tree's first nodes, depth first, and how many there are.
QString NodesText(const TTreeView* Tree)
{
  QStringList Shown;
  const std::function<void(const TTreeNode*)> Walk = [&](const TTreeNode* Node) {
    if (Shown.size() >= 12)
      return;
    Shown << Node->Text();
    for (int32_t I = 0; I < Node->Count(); ++I)
      Walk(Node->Item(I));
  };
  for (int32_t I = 0; I < Tree->TopCount(); ++I)
    Walk(Tree->TopItem(I));
  return QStringLiteral("%1 [%2]").arg(Tree->NodeCount()).arg(Shown.join(QLatin1Char('|')));
}

// The texts of a grid's first cells, row by row (its fixed ones, which
// name the columns, among them); empty for a grid that shows no texts of
// its own.
QString CellsText(TCustomGrid* Grid)
{
  std::function<String(int32_t, int32_t)> Cell;
  if (auto* Strings = dynamic_cast<TStringGrid*>(Grid))
    Cell = [Strings](int32_t Col, int32_t Row) { return Strings->Cells(Col, Row); };
  else if (auto* Chart = dynamic_cast<TCustomChartGrid*>(Grid))
    Cell = [Chart](int32_t Col, int32_t Row) { return Chart->CellText(Col, Row); };
  else
    return QString();
  QStringList Rows;
  for (int32_t Row = 0; Row < std::min<int32_t>(Grid->RowCount(), 8); ++Row) {
    QStringList Cols;
    for (int32_t Col = 0; Col < std::min<int32_t>(Grid->ColCount(), 8); ++Col)
      Cols << Cell(Col, Row);
    Rows << Cols.join(QLatin1Char('|'));
  }
  return QStringLiteral(" texts [%1]").arg(Rows.join(QLatin1Char('/')));
}

// The value a control shows: an edit's or a memo's text, a box's tick, the
// choice of a combo, a list (with its rows' ticks) or a radio group, a
// bar's or an up-down's position; empty for other controls.
QString ValueShown(TControl* C)
{
  if (auto* Edit = dynamic_cast<TCustomEdit*>(C))
    return QStringLiteral(" text '%1'").arg(Edit->Text());
  if (auto* Box = dynamic_cast<TCustomCheckBox*>(C))
    return QStringLiteral(" state %1").arg(static_cast<int>(Box->State()));
  if (auto* Radio = dynamic_cast<TRadioButton*>(C))
    return QStringLiteral(" checked %1").arg(Radio->Checked());
  if (auto* Box = dynamic_cast<TCustomComboBox*>(C))
    return QStringLiteral(" choice %1 text '%2'").arg(Box->ItemIndex()).arg(Box->Text());
  if (auto* List = dynamic_cast<TCustomListBox*>(C)) {
    QString Ticks;
    if (auto* Boxes = dynamic_cast<TCheckListBox*>(C))
      for (int32_t I = 0; I < std::min<int32_t>(Boxes->Count(), 12); ++I)
        Ticks += Boxes->Checked(I) ? QLatin1Char('x') : QLatin1Char('-');
    return QStringLiteral(" choice %1 ticks '%2'").arg(List->ItemIndex()).arg(Ticks);
  }
  if (auto* Memo = dynamic_cast<TMemo*>(C))
    return QStringLiteral(" lines ") + ItemsText(Memo->Lines());
  if (auto* Group = dynamic_cast<TCustomRadioGroup*>(C))
    return QStringLiteral(" choice %1").arg(Group->ItemIndex());
  if (auto* Bar = dynamic_cast<TTrackBar*>(C))
    return QStringLiteral(" position %1").arg(Bar->Position());
  if (auto* UpDown = dynamic_cast<TUpDown*>(C))
    return QStringLiteral(" position %1").arg(UpDown->Position());
  if (auto* Bar = dynamic_cast<TScrollBar*>(C))
    return QStringLiteral(" position %1").arg(Bar->Position());
  return QString();
}

// What a user sees of one control and what they can do with it: whether it
// is enabled (it and what holds it), its list items, its picture, its
// caption when it is a button, a box or a tab, and the value it shows.
QString ControlState(TControl* C, TWinControl* Page)
{
  bool Enabled = true;
  for (TControl* P = C; P && Enabled; P = P->Parent()) {
    Enabled = P->Enabled();
    if (P == Page)
      break;
  }
  QString S = Enabled ? QStringLiteral("enabled") : QStringLiteral("disabled");
  if (dynamic_cast<TButton*>(C) || dynamic_cast<TSpeedButton*>(C) || dynamic_cast<TCustomCheckBox*>(C) ||
      dynamic_cast<TRadioButton*>(C) || dynamic_cast<TCustomGroupBox*>(C) || dynamic_cast<TTabSheet*>(C))
    S += QStringLiteral(" '%1'").arg(C->Caption());
  if (auto* Box = dynamic_cast<TCustomComboBox*>(C))
    S += QStringLiteral(" items ") + ItemsText(Box->Items());
  if (auto* List = dynamic_cast<TCustomListBox*>(C))
    S += QStringLiteral(" items ") + ItemsText(List->Items());
  if (auto* Group = dynamic_cast<TCustomRadioGroup*>(C))
    S += QStringLiteral(" items ") + ItemsText(Group->Items());
  // Texts a user reads: a label's (a count, a name, a unit), a panel's.
  if (auto* Label = dynamic_cast<TCustomLabel*>(C))
    S += QStringLiteral(" reads '%1'").arg(Label->ShownText());
  if (dynamic_cast<TCustomPanel*>(C) && !C->Caption().isEmpty())
    S += QStringLiteral(" reads '%1'").arg(C->Caption());
  if (auto* Tree = dynamic_cast<TTreeView*>(C))
    S += QStringLiteral(" nodes ") + NodesText(Tree);
  if (auto* Grid = dynamic_cast<TCustomGrid*>(C))
    S += QStringLiteral(" cells %1x%2").arg(Grid->ColCount()).arg(Grid->RowCount()) + CellsText(Grid);
  if (auto* Image = dynamic_cast<TImage*>(C)) {
    const TGraphic* G = Image->Picture()->Graphic();
    S += (G && !G->Empty()) ? QStringLiteral(" a picture") : QStringLiteral(" no picture");
  }
  // A colour or pen button: the symbol it paints, and whether a click
  // edits anything (its dialog opens on what it is linked to).
  if (auto* Button = dynamic_cast<TZuzButton*>(C)) {
    S += Button->Instance ? QStringLiteral(" linked") : QStringLiteral(" unlinked");
    if (auto* Color = dynamic_cast<TButtonColor*>(C))
      S += QStringLiteral(" colour %1").arg(static_cast<qint64>(Color->SymbolColor()), 0, 16);
    if (auto* PenButton = dynamic_cast<TButtonPen*>(C); PenButton && PenButton->GetPen()) {
      const TZuzPen* Pen = PenButton->GetPen();
      S += QStringLiteral(" pen %1 %2 %3 %4")
               .arg(static_cast<qint64>(Pen->Color()), 0, 16)
               .arg(Pen->Width())
               .arg(static_cast<int>(Pen->Style()))
               .arg(Pen->Visible());
    }
  }
  if (auto* Chart = dynamic_cast<TCustomAxisPanel*>(C))
    S += QStringLiteral(" series %1").arg(Chart->SeriesCount());
  return S + ValueShown(C);
}

// One line for each control of Root a user sees (showing), headed by its
// path of names (a class and place among its siblings for those without).
QStringList ShowingControls(TWinControl* Page, TWinControl* Root, const QString& Path)
{
  QStringList Lines;
  for (int32_t I = 0; I < Root->ControlCount(); ++I) {
    TControl* C = Root->Controls(I);
    if (!C->Showing())
      continue;
    const QString Here =
        Path + QLatin1Char('/') +
        (C->Name().isEmpty() ? QStringLiteral("%1#%2").arg(C->ClassName()).arg(I) : QString(C->Name()));
    Lines << Here + QStringLiteral(": ") + ControlState(C, Page);
    if (auto* W = dynamic_cast<TWinControl*>(C))
      Lines << ShowingControls(Page, W, Here);
  }
  return Lines;
}

// What the user sees of Page as it shows, then on every sheet they open in
// turn; one line each, sorted. A page disabled as a whole (one that let go
// of an object freed where it could not hear it) has no tab a user can
// open: it is seen as it shows.
QStringList WhatTheUserSees(TCustomForm* Page)
{
  QTest::qWait(30);
  QStringList Lines =
      Page->Enabled()
          ? FoundOnEverySheet(Page,
                              [Page](TWinControl*, const QString&) { return ShowingControls(Page, Page, QString()); })
          : ShowingControls(Page, Page, QString());
  Lines.sort();
  return Lines;
}

// Objects filled as a user fills them, for the pages to list: a tool on
// the chart's line (and bottom axis), an axis breaks tool with two breaks,
// an image tool with a picture, a sub-chart tool with a chart. Series come
// with sample values, functions with their source.
void Fill(TObject* Edited, TEditorChart& Chart)
{
  if (auto* T = dynamic_cast<TZuzCustomToolSeries*>(Edited); T && !T->Series())
    T->SetSeries(Chart.Line);
  if (auto* T = dynamic_cast<TZuzCustomToolAxis*>(Edited); T && !T->Axis())
    T->SetAxis(Chart.BottomAxis());
  if (auto* T = dynamic_cast<TAxisBreaksTool*>(Edited)) {
    T->Breaks()->Add(1, 2);
    T->Breaks()->Add(3, 4);
  }
  if (auto* T = dynamic_cast<TChartImageTool*>(Edited)) {
    TBitmap Picture(4, 4);
    T->Picture()->Assign(&Picture);
  }
  if (auto* T = dynamic_cast<TSubChartTool*>(Edited))
    T->Charts()->AddChart(QStringLiteral("Inner"));
  // Lists of the chart's series of one kind, and a combo's own items.
  if (auto* T = dynamic_cast<TPieTool*>(Edited)) {
    auto* Pie = new TPieSeries(&Chart);
    Chart.AddSeries(Pie);
    T->SetSeries(Pie);
  }
  if (auto* T = dynamic_cast<TGridTransposeTool*>(Edited)) {
    auto* Grid = new TSurfaceSeries(&Chart);
    Chart.AddSeries(Grid);
    T->SetSeries(Grid);
  }
  if (auto* T = dynamic_cast<TZuzCombo*>(Edited))
    T->Items()->Add(QStringLiteral("Depth"));
  // Values shown on scroll bars, off their designed positions.
  if (auto* T = dynamic_cast<TRotateTool*>(Edited))
    T->SetInertia(40);
  // The frame's sizes on scroll bars too, and a picture of its own
  // ("Custom") that it may browse for.
  if (auto* T = dynamic_cast<TFrameTool*>(Edited)) {
    T->SetSize(24);
    T->SetPaspartou(12);
    T->SetStyle(0);
  }
}

// The page of class PageClass embedded in a new panel of Host on Edited
// (none when null), as the editor embeds it.
TCustomForm* Embed(const TClassInfo* PageClass, TEditorHost& Host, TObject* Edited)
{
  TPanel* Parent = Host.AddClientPage();
  auto* Page = dynamic_cast<TCustomForm*>(PageClass->CreateComponent(Parent));
  if (Page)
    AddFormTo(Page, Parent, Edited);
  return Page;
}

// The path a state line is about.
QString PathOf(const QString& Line) { return Line.left(Line.indexOf(QStringLiteral(": "))); }

// The lines of Found that offer the user more than Expected, or other
// things: a control showing that did not, a control enabled that was not,
// other list items, pictures, captions or values; each headed "+ ", after the
// line of Expected for the same control ("- ") when there is one. A
// control that is only disabled now, or no longer shows, offers less,
// which is not the fault looked for (the page of an object freed where
// it cannot hear it is disabled as a whole, by design). The differences
// allowed are left out.
QStringList MoreOrOther(const String& PageName, TLetGo Way, const QStringList& Expected, const QStringList& Found)
{
  QHash<QString, QString> Before;
  for (const QString& L : Expected)
    Before.insert(PathOf(L), L);
  QStringList Out;
  for (const QString& L : Found) {
    const QString Was = Before.value(PathOf(L));
    if (Was == L)
      continue;
    const qsizetype Enabled = Was.indexOf(QStringLiteral(": enabled"));
    if (Enabled >= 0 && QString(Was).replace(Enabled, 9, QStringLiteral(": disabled")) == L)
      continue;
    if (Allowed(PageName, Way, L))
      continue;
    if (!Was.isEmpty())
      Out << QStringLiteral("- ") + Was;
    Out << QStringLiteral("+ ") + L;
  }
  return Out;
}

class PagesLettingGoOfTheirObject : public testing::TestWithParam<std::tuple<TFamily, TLetGo>> {};

// Each page class of the family (the first kind of each class stands for
// the rest): what it offers opened with no object (or opened for the
// second object alone), against what it offers once it edited a filled
// object, every sheet opened, and let go of it.
TEST_P(PagesLettingGoOfTheirObject, OfferWhatTheyOfferOpenedWithout)
{
  const auto& [Family, Way] = GetParam();
  int32_t Pages = 0;
  std::set<const TClassInfo*> Seen;
  for (const TKind& Kind : Family.Kinds()) {
    SCOPED_TRACE(Kind.Name.toStdString());
    auto FirstChart = std::make_unique<TEditorChart>();
    // The first chart holds a series more than the second: a list of the
    // first chart's series left on the page shows.
    auto* Extra = new TLineSeries(FirstChart.get());
    Extra->SetName(QStringLiteral("FirstChartsOwn"));
    FirstChart->AddSeries(Extra);
    Extra->FillSampleValues(4);
    TObject* First = Kind.Make(FirstChart.get());
    ASSERT_NE(nullptr, First);
    const TClassInfo* PageClass = ZuzGetClass(EditorClassOf(First));
    if (!PageClass || !Seen.insert(PageClass).second)
      continue;
    const String PageName = PageClass->ClassName();
    SCOPED_TRACE(PageName.toStdString());
    ++Pages;
    Fill(First, *FirstChart);

    // The second object, and its twin made alike (the same sample values)
    // on a chart of its own for the page opened for it alone: opening every
    // sheet may make parts of the object that change what the page shows
    // for it (a map's pointer).
    std::unique_ptr<TEditorChart> SecondChart;
    std::unique_ptr<TEditorChart> TwinChart;
    TObject* Second = nullptr;
    TObject* Twin = nullptr;
    if (Way == TLetGo::ShownForAnother) {
      const auto MakeAlike = [&Kind](std::unique_ptr<TEditorChart>& Chart) {
        SetRandSeed(163);
        ZuzSeedSampleValues(163);
        Chart = std::make_unique<TEditorChart>();
        TObject* Made = Kind.Make(Chart.get());
        if (Made)
          Fill(Made, *Chart);
        // Drawn once, as a chart a user edits has been: axes (those of a
        // tool's inner chart too) work their ranges out as they draw.
        Chart->Render();
        return Made;
      };
      Second = MakeAlike(SecondChart);
      Twin = MakeAlike(TwinChart);
      ASSERT_NE(nullptr, Second);
      ASSERT_NE(nullptr, Twin);
    }
    QStringList Expected;
    {
      TEditorHost Host(520, 440);
      std::unique_ptr<TCustomForm> Fresh(Embed(PageClass, Host, Twin));
      ASSERT_NE(nullptr, Fresh);
      // Gone over as the page below is: the nested pages some sheets build
      // on a timer's first tick are there.
      QTest::qWait(30);
      ClickEveryTab(Fresh.get(), [](const String&) { QTest::qWait(2); });
      Expected = WhatTheUserSees(Fresh.get());
    }

    TEditorHost Host(520, 440);
    std::unique_ptr<TCustomForm> Page(Embed(PageClass, Host, First));
    ASSERT_NE(nullptr, Page);
    QTest::qWait(30);
    ClickEveryTab(Page.get(), [](const String&) { QTest::qWait(2); });
    // What the first chart stores, the object let go of with it, before
    // the page lets go; nothing to compare when the object is freed.
    const String Kept = Way == TLetGo::ObjectFreed ? String() : StreamText(FirstChart->Stream());
    switch (Way) {
    case TLetGo::ShownWithNone:
      ShowPageAgainFor(Page.get(), nullptr);
      break;
    case TLetGo::ObjectFreed:
      delete First;
      break;
    case TLetGo::ShownForAnother:
      ShowPageAgainFor(Page.get(), Second);
      break;
    }
    const QStringList Found = WhatTheUserSees(Page.get());
    const QStringList Differ = MoreOrOther(PageName, Way, Expected, Found);
    EXPECT_TRUE(Differ.isEmpty()) << "what the page offers let go of its object (+) against opened without it (-):\n"
                                  << Differ.join(QLatin1Char('\n')).toStdString();
    if (Way != TLetGo::ObjectFreed) {
      EXPECT_EQ(String(), ChangedLines(Kept, StreamText(FirstChart->Stream())))
          << "the object let go of, changed by the page letting go of it";
    }
    Page.reset();
  }
  EXPECT_GT(Pages, 0);
  RecordProperty("PageClasses", Pages);
}

INSTANTIATE_TEST_SUITE_P(Every, PagesLettingGoOfTheirObject,
                         testing::Combine(testing::ValuesIn(PageFamilies),
                                          testing::Values(TLetGo::ShownWithNone, TLetGo::ObjectFreed,
                                                          TLetGo::ShownForAnother)),
                         [](const auto& Info) {
                           return std::string(std::get<0>(Info.param).Name) + "_" + LetGoName(std::get<1>(Info.param));
                         });

} // namespace
