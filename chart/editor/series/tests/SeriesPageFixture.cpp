/*
 * Gives the series page tests their chart, their embedded page and the steps a user takes on it,
 * along with checks that can run without the fixture. SetUp builds the chart, then the host, then
 * the page whose selector points at the chart's series; Open selects a series there, and the
 * page's format tab is then read through FormatEditorOf. The free helpers type into edits, compare
 * chart texts, change an object's published properties and collect the addresses of the parts a
 * page edits. Those addresses tell whether a page shown again for a second series has let go of
 * the first one's parts.
 */
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "platform/ClassRegistry.h"
#include "platform/StdCtrls.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "rtl/StringList.h"

#include "chart/io/ChartFile.h"
#include "platform/Collection.h"
#include "platform/Graphics.h"
#include "platform/TypInfo.h"
#include "rtl/Streams.h"
#include <QSet>
#include <QTest>

#include <cmath>

void SeriesPageTest::SetUp()
{
  RegisterZuzSeriesEditors();
  Chart = std::make_unique<TImageTChart>(420, 280);
  Chart->SetName(QStringLiteral("Chart1"));
  Chart->SetView3D(false);
  const double Values[] = {3, 7, 4, 9, 6, 8};
  const char* Labels[] = {"Oban", "Mull", "Iona", "Coll", "Tiree", "Eigg"};
  int32_t N = 0;
  // N goes up before the values are added, so each series gets its own offset: Series1 holds 4, 8,
  // 5, 10, 7, 9 and Series2 holds 5, 9, 6, 11, 8, 10. No two of the series carry the same values.
  const auto AddKind = [&](TChartSeries* S) {
    S->SetName(QStringLiteral("Series%1").arg(++N));
    Chart->AddSeries(S);
    for (int32_t I = 0; I < 6; ++I)
      S->Add(Values[I] + N, QString::fromLatin1(Labels[I]));
  };
  AddKind(new TLineSeries(Chart.get()));
  AddKind(new TFastLineSeries(Chart.get()));
  AddKind(new TPointSeries(Chart.get()));
  AddKind(new TBarSeries(Chart.get()));
  AddKind(new THorizBarSeries(Chart.get()));
  AddKind(new TAreaSeries(Chart.get()));
  AddKind(new TPieSeries(Chart.get()));
  Host = std::make_unique<TEditorHost>(520, 460);
  // Comes last because it reads the chart's series into the selector and embeds the page in the
  // host, so both must exist.
  NewPage();
}

// Page is a plain pointer to a form made with the host's form as its owner. A second call points
// it at a new page, so control pointers a test took from the earlier page don't belong to the new
// one.
void SeriesPageTest::NewPage()
{
  Page = new TFormZuzSeries(Host->Form());
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
    Page->CBSeries->AddObject(Chart->GetSeries(I)->Name(), Chart->GetSeries(I));
  AddFormTo(Page, Host->AddClientPage(), nullptr);
  Page->SetAlign(alClient);
}

void SeriesPageTest::TearDown()
{
  // The host goes first: its page's selector holds plain pointers to series of the chart.
  Host.reset();
  Chart.reset();
}

// Compares the exact class name, so a series of a derived class does not match. With several of a
// kind the first in chart order is returned, and nullptr when there is none.
TChartSeries* SeriesPageTest::Kind(const char* ClassName) const
{
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
    if (Chart->GetSeries(I)->ClassName() == QLatin1String(ClassName))
      return Chart->GetSeries(I);
  return nullptr;
}

void SeriesPageTest::Open(TChartSeries* S)
{
  // Only the edited series is drawn, so that its changes show.
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
    Chart->GetSeries(I)->SetActive(Chart->GetSeries(I) == S);
  // Looked up by object, not by name, so S must already be in the selector, through NewPage or
  // Offer.
  ChooseItem(Page->CBSeries, Page->CBSeries->Items()->IndexOfObject(S));
}

// Needed for a series added to the chart after NewPage, which lists only the series present when
// it runs.
void SeriesPageTest::Offer(TChartSeries* S) { Page->CBSeries->AddObject(S->Name(), S); }

void SeriesPageTest::OpenTab(TTabSheet* Tab)
{
  // A failed ASSERT leaves only OpenTab; the calling test goes on with the earlier tab still open.
  ASSERT_TRUE(Tab->TabVisible()) << Tab->Caption().toStdString();
  Tab->PageControl()->ClickTab(Tab->TabIndex());
}

QStringList SeriesPageTest::VisibleTabs() const
{
  QStringList Tabs;
  for (int32_t I = 0; I < Page->PageSeries->PageCount(); ++I)
    if (Page->PageSeries->Pages(I)->TabVisible())
      Tabs << Page->PageSeries->Pages(I)->Caption();
  return Tabs;
}

QImage SeriesPageTest::Render()
{
  Chart->Invalidate();
  Chart->Paint();
  // A deep copy, so an image kept from before a change is not altered by a later Render.
  return Chart->Image.copy();
}

// Looks only at the first control on the sheet: nullptr when the sheet is empty or that control is
// not a form.
TForm* FormatEditorOf(const TFormZuzSeries* Page)
{
  return Page->TheTabSheet->ControlCount() > 0 ? dynamic_cast<TForm*>(Page->TheTabSheet->Controls(0)) : nullptr;
}

void TypeText(TEdit* E, const QString& Text)
{
  E->SetText(QString());
  // The edit's change handling may put a text back (an up-down its
  // position), which leaves the caret at its start: the user types after it.
  E->SetSelStart(static_cast<int32_t>(E->Text().size()));
  // Sends one key at a time, so the edit's change handling runs on each partial text: typing "25"
  // passes through "2". Where a "0" was put back after clearing, the edit ends up as "025".
  QTest::keyClicks(E->Handle(), Text);
}

// S must already be in a chart, since the new axis is added to that chart's custom axes. The axis
// gets its direction and is handed to the series before the series is switched over to its custom
// axis.
TChartAxis* GiveCustomAxis(TChartSeries* S, bool Horiz)
{
  TChartAxis* A = S->ParentChart()->CustomAxes()->Add();
  A->SetHorizontal(Horiz);
  if (Horiz) {
    S->SetCustomHorizAxis(A);
    S->SetHorizAxis(aCustomHorizAxis);
  } else {
    S->SetCustomVertAxis(A);
    S->SetVertAxis(aCustomVertAxis);
  }
  return A;
}

// The cases run in order on whatever the edits hold, so a text that is no number expects the count
// left by the case before it. A mismatch does not stop the later cases.
void ExpectTypedCounts(std::initializer_list<TTypedCount> Cases)
{
  for (const TTypedCount& C : Cases) {
    SCOPED_TRACE(C.Name);
    TypeIntoEdit(C.Edit, QString::fromLatin1(C.Text));
    EXPECT_EQ(C.Want, C.Read());
  }
}

void ExpectEditFollowsItsText(TEdit* Edit, std::initializer_list<TFollowedText> Cases,
                              const std::function<double()>& Value)
{
  // In place before the first text is set, because the conversion error is raised during SetText
  // and reaches the test only through this handler.
  THandledExceptions Handled;
  for (const TFollowedText& C : Cases) {
    SCOPED_TRACE(C.Text);
    Edit->SetText(QString::fromLatin1(C.Text));
    if (C.Reported)
      EXPECT_TRUE(
          Handled.TookOne(typeid(EConvertError),
                          QStringLiteral("'%1' is not a valid floating point value").arg(QLatin1String(C.Text))));
    else
      EXPECT_TRUE(Handled.TookNone());
    // Compared exactly, without a tolerance, so a case's value must be the very double its text
    // converts to.
    EXPECT_EQ(Value(), C.Value);
  }
}

void ExpectEachKindFindsItsPage(const std::vector<std::unique_ptr<TChartSeries>>& Kinds)
{
  RegisterZuzSeriesEditors();
  for (const auto& S : Kinds) {
    SCOPED_TRACE(S->ClassName().toStdString());
    const TClassInfo* C = ZuzGetClass(S->GetEditorClass());
    // Stops at the first kind whose page is not registered; the kinds after it are not checked.
    ASSERT_NE(C, nullptr);
    // Made without an owner, so the unique_ptr alone frees it.
    std::unique_ptr<TComponent> Form(C->CreateComponent(nullptr));
    EXPECT_EQ(Form->ClassName(), S->GetEditorClass());
  }
}

QString ChartText(TCustomChart* Chart)
{
  TStringStream Text;
  SaveChartToStream(Chart, Text, true, true);
  return Text.DataString();
}

// Compares the lines as sets: Before "a\nb" and After "a\nc" give "-b; +c". A line that only moved
// or is repeated gives nothing, so an empty result does not prove the texts equal. Trimming comes
// after the comparison, so a line whose indentation alone changed is listed with both signs.
std::string Written(const QString& Before, const QString& After)
{
  const QStringList Old = Before.split(u'\n'), New = After.split(u'\n');
  const QSet<QString> Had(Old.begin(), Old.end()), Has(New.begin(), New.end());
  QStringList Lines;
  for (const QString& Line : Old)
    if (!Has.contains(Line))
      Lines << QStringLiteral("-") + Line.trimmed();
  for (const QString& Line : New)
    if (!Had.contains(Line))
      Lines << QStringLiteral("+") + Line.trimmed();
  return Lines.join(u"; ").toStdString();
}

void Unsettle(TPersistent* Object, TUnsettle Way, int Depth)
{
  const double Third = 1.0 / 3.0;
  for (const TPropInfo* P : GetPropList(Object)) {
    // Inside the loop, so that a refused value skips just that one property and the walk goes on.
    try {
      switch (P->Kind) {
      case tkFloat: {
        if (!P->IsWritable())
          break;
        const double Was = GetFloatProp(Object, P);
        // For a value of 2.75, Fractions gives 2.333..., High 400.333... and Low -5.333...; only
        // Fractions depends on the earlier value.
        const double Value = Way == TUnsettle::Fractions ? std::floor(Was) + Third
                             : Way == TUnsettle::High    ? 400 + Third
                                                         : -5 - Third;
        SetFloatProp(Object, P, Value);
        break;
      }
      case tkInteger:
      case tkInt64:
        // Colours and cursors hold any value their controls show.
        if (!P->IsWritable() || P->Idents || P->Wraps32)
          break;
        SetOrdProp(Object, P, Way == TUnsettle::Fractions ? 7 : Way == TUnsettle::High ? 400 : -5);
        break;
      case tkEnumeration: {
        if (!P->IsWritable() || !P->EnumType)
          break;
        const int32_t Count = P->EnumType->Count();
        // With five members Fractions picks index 4, High 0 and Low 2. With two members Low and
        // Fractions both pick 1.
        SetOrdProp(Object, P, Way == TUnsettle::Fractions ? Count - 1 : Way == TUnsettle::High ? 0 : Count / 2);
        break;
      }
      // Flipped whatever Way is, so a second call on the same object turns a Boolean back.
      case tkBoolean:
        if (P->IsWritable())
          SetOrdProp(Object, P, GetOrdProp(Object, P) ? 0 : 1);
        break;
      case tkClass: {
        TPersistent* Part = GetObjectProp(Object, P);
        // The walk reaches parts up to three levels below the object first passed in; the limit
        // also ends it where parts refer back to each other. Collections are left alone.
        if (!Part || Depth >= 3 || dynamic_cast<TCollection*>(Part))
          break;
        // A component that is not a subcomponent is merely referred to, and changing it would
        // alter an object outside the one being unsettled.
        if (dynamic_cast<TComponent*>(Part) && !P->SubComponent)
          break;
        // Pens are edited by the shared pen page, not by these pages.
        if (dynamic_cast<TPen*>(Part))
          break;
        Unsettle(Part, Way, Depth + 1);
        break;
      }
      default:
        break;
      }
    } catch (const std::exception&) {
      // A value the object refuses: program code could not set it either.
    }
  }
}

// Class names rather than types, in the form EmbedKindsPage takes: a misspelt one compiles and
// shows up only when the lookup fails.
const std::vector<const char*> PagedSeriesKinds = {
    // 3D grid, contour and surface family (the 3D grid page is the
    // "Grid 3D" tab each of them inserts)
    "TContourSeries", "TSurfaceSeries", "TWaterFallSeries", "TIsoSurfaceSeries", "TTriSurfaceSeries",
    // point 3D, colour grid, tower, vector, bubble cloud
    "TPoint3DSeries", "TColorGridSeries", "TTowerSeries", "TVector3DSeries", "TBubbleCloudSeries",
    // polar family, clock, Smith
    "TPolarSeries", "TRadarSeries", "TPolarBarSeries", "TPolarGridSeries", "TClockSeries", "TWindRoseSeries",
    "TRoseSeries", "TPolarContourSeries", "TSmithSeries",
    // gauges
    "TNumericGauge", "TLinearGauge", "TCircularGauge", "TClockGauge", "TKnobGauge", "TGaugeSeries",
    // financial
    "TCandleSeries", "TDarvasSeries", "TBigCandleSeries", "TVolumeSeries", "TPointFigureSeries", "TKagiSeries",
    "TRenkoSeries", "TEquiVolumeSeries", "THighLowSeries", "THighLowLineSeries",
    // organisation chart, tree map, map
    "TOrgSeries", "TTreeMapSeries", "TMapSeries",
    // error, image bar, bar join, line point, equalizer, donut, activity
    // gauge, error point, box plot
    "TErrorSeries", "TErrorBarSeries", "TImageBarSeries", "TBarJoinSeries", "TMyPointSeries", "TEqualizerSeries",
    "TDonutSeries", "TActivityGauge", "TErrorPointSeries", "TErrorPoint3DSeries", "TBoxSeries", "THorizBoxSeries",
    // histogram, pyramid, funnel, volume pipe, tag cloud, ternary,
    // calendar, double bar
    "THistogramSeries", "THorizHistogramSeries", "TPyramidSeries", "TFunnelSeries", "TVolumePipeSeries",
    "TTagCloudSeries", "TTernarySeries", "TCalendarSeries", "TDoubleHorizBarSeries"};

TCustomForm* EmbedKindsPage(const char* Kind, TEditorChart& Chart, TPanel* Parent, TChartSeries** Series)
{
  RegisterZuzSeriesEditors();
  const TClassInfo* Class = GetClass(QString::fromLatin1(Kind));
  auto* S = Class ? dynamic_cast<TChartSeries*>(Class->CreateComponent(&Chart)) : nullptr;
  EXPECT_NE(S, nullptr) << Kind;
  if (!S)
    return nullptr;
  Chart.AddSeries(S);
  S->FillSampleValues(6);
  // Set before the page is looked up, so the caller has the series even if its page turns out to
  // be missing. When the kind itself is not found, *Series is left untouched.
  if (Series)
    *Series = S;
  const TClassInfo* PageClass = ZuzGetClass(S->GetEditorClass());
  EXPECT_NE(PageClass, nullptr) << S->GetEditorClass().toStdString();
  if (!PageClass)
    return nullptr;
  // The cast is unchecked: the class registered under the editor's name must be a form.
  auto* P = static_cast<TCustomForm*>(PageClass->CreateComponent(Parent));
  P->SetAlign(alClient);
  AddFormTo(P, Parent, S);
  return P;
}

namespace {
// Walks the controls below W, not W itself. Parts are kept by address in a set, so one edited in
// two places counts once, and an editor without a part adds nothing.
void CollectPartsEditedIn(TWinControl* W, std::set<const void*>& Parts)
{
  for (int32_t I = 0; I < W->ControlCount(); ++I) {
    TControl* C = W->Controls(I);
    if (auto* P = dynamic_cast<TPenDialog*>(C); P && P->ThePen)
      Parts.insert(P->ThePen);
    else if (auto* B = dynamic_cast<TBrushDialog*>(C); B && B->TheBrush)
      Parts.insert(B->TheBrush);
    else if (auto* G = dynamic_cast<TZuzGradientEditor*>(C); G && G->TheGradient)
      Parts.insert(G->TheGradient);
    else if (auto* Ptr = dynamic_cast<TSeriesPointerEditor*>(C); Ptr && Ptr->ThePointer)
      Parts.insert(Ptr->ThePointer);
    // Part editors are searched as well, since one may hold others, such as a pen page inside a
    // pointer's editor.
    if (auto* Inner = dynamic_cast<TWinControl*>(C))
      CollectPartsEditedIn(Inner, Parts);
  }
}
} // namespace

std::set<const void*> PartsEditedIn(TWinControl* W)
{
  std::set<const void*> Parts;
  CollectPartsEditedIn(W, Parts);
  return Parts;
}

void ExpectShownAgainForAnotherSeries(const std::function<TChartSeries*(TCustomChart*)>& NewSeries,
                                      const std::function<TForm*(TComponent*)>& NewPage,
                                      const std::function<void(TForm* Page, TChartSeries* First)>& Before,
                                      const std::function<void(TForm* Page, TChartSeries* Other)>& After)
{
  EnsureQtApplication();
  // The first pass keeps the first series alive until the page has moved to the other; the second
  // frees it beforehand. Each pass builds its own chart, host and page.
  for (const bool FreedBefore : {false, true}) {
    SCOPED_TRACE(FreedBefore ? "the first series freed, then the page shown again"
                             : "the page shown again, then the first series freed");
    TImageTChart Chart(300, 200);
    TChartSeries* First = NewSeries(&Chart);
    TChartSeries* Other = NewSeries(&Chart);
    for (TChartSeries* S : {First, Other}) {
      Chart.AddSeries(S);
      S->FillSampleValues(5);
    }
    TEditorHost Host(520, 360);
    // Declared after the chart and the host, so it is destroyed before both.
    std::unique_ptr<TForm> Page(NewPage(Host.Form()));
    AddFormTo(Page.get(), Host.AddClientPage(), First);
    Before(Page.get(), First);
    // The page was last shown for First, so the switch to Other must work without reading the
    // freed series.
    if (FreedBefore)
      delete First;
    ShowPageAgainFor(Page.get(), Other);
    if (!FreedBefore)
      delete First;
    After(Page.get(), Other);
  }
}

// Looks only at controls directly on the sheet. A visible pointer editor settles the answer, even
// when its pointer is null; hidden ones are passed over.
const void* PartEditedOn(const TWinControl* Sheet)
{
  for (int32_t I = 0; I < Sheet->ControlCount(); ++I)
    if (auto* P = dynamic_cast<TSeriesPointerEditor*>(Sheet->Controls(I)); P && P->Visible())
      return P->ThePointer;
  return PartEditedOnSheet(Sheet);
}

void ExpectTheOpenSheetFollowsTheOtherSeries(const TShownAgainKind& K)
{
  SCOPED_TRACE(K.Name);
  const auto PartsOnTheOpenSheet = [](TPageControl* Pages) {
    TTabSheet* Sheet = Pages->ActivePage();
    return Sheet ? PartsEditedIn(Sheet) : std::set<const void*>();
  };
  // How many tabs the page has, from a page made for the count only.
  int32_t TabCount = 0;
  // The helper makes two passes, so the count is simply stored twice. A page with five tabs then
  // takes five further calls, ten passes in all.
  ExpectShownAgainForAnotherSeries(
      K.NewSeries, K.NewPage, [&](TForm* Page, TChartSeries*) { TabCount = K.Tabs(Page)->PageCount(); },
      [](TForm*, TChartSeries*) {});
  for (int32_t Tab = 0; Tab < TabCount; ++Tab) {
    // Carries the first series' parts from one callback to the other; each pass fills it anew.
    std::set<const void*> Before;
    ExpectShownAgainForAnotherSeries(
        K.NewSeries, K.NewPage,
        [&](TForm* Page, TChartSeries* First) {
          K.Tabs(Page)->ClickTab(Tab);
          Before = PartsOnTheOpenSheet(K.Tabs(Page));
          // The other series' parts made now, while the first series
          // lives: a part made lazily once it is freed could take the
          // address of one of the first series' parts.
          TCustomAxisPanel* Chart = First->ParentChart();
          // The chart holds exactly two series here, so the one that is not First is at index 1 or
          // 0.
          TChartSeries* Other = Chart->GetSeries(Chart->GetSeries(0) == First ? 1 : 0);
          std::unique_ptr<TForm> Made(K.NewPage(Page->Owner()));
          AddFormTo(Made.get(), Page->Parent(), Other);
          // Opens the same tab for the other series, so the parts that sheet needs are made now.
          // The extra page is gone when this callback ends.
          K.Tabs(Made.get())->ClickTab(Tab);
        },
        [&](TForm* Page, TChartSeries*) {
          SCOPED_TRACE(K.Tabs(Page)->ActivePage()->Caption().toStdString());
          const std::set<const void*> After = PartsOnTheOpenSheet(K.Tabs(Page));
          // Equal counts let a sheet that edits no parts pass, 0 against 0, while one that had
          // three parts and now has none fails.
          EXPECT_EQ(After.size(), Before.size()) << "the open sheet stands blank";
          // The addresses in Before are only compared, never followed, since the first series has
          // been freed by now in both passes.
          for (const void* Part : After)
            EXPECT_EQ(Before.count(Part), 0u) << "a part of the first series is still edited";
        });
  }
}
