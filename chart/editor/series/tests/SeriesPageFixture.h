#pragma once
// What the series page tests share: a chart holding one series of each
// standard kind (line, fast line, point, bar, horizontal bar, area, pie),
// and the series page embedded in a shown form with every series in its
// selector, driven as a user drives it.
#include "chart/editor/tests/EditorTestSupport.h"

#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TChartSeries;
class TChartAxis;
class TCustomChart;
class TPersistent;
class TFormZuzSeries;
class TForm;
class TPageControl;
class TTabSheet;
class TWinControl;
class TEdit;

class SeriesPageTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // A new series page embedded in the host, every series of the chart in
  // its selector (SetUp makes the first).
  void NewPage();
  // The series of the chart whose class is ClassName.
  TChartSeries* Kind(const char* ClassName) const;
  // Selects S in the page's selector, as the user does; only S is drawn.
  void Open(TChartSeries* S);
  // The user clicks the tab of Tab.
  void OpenTab(TTabSheet* Tab);
  // The captions of the page's visible tabs, in order.
  QStringList VisibleTabs() const;
  // The form embedded on the "Format" tab (nullptr without one).
  template <class E>
  E* FormatEditor() const;
  // The chart drawn now.
  QImage Render();
  // A series of kind T with sample values, offered in the selector.
  template <class T>
  T* AddKind(const char* Name);
  // A series of kind T without values, offered in the selector.
  template <class T>
  T* AddEmptyKind(const char* Name);
  // A series of kind T holding Count of its kind's own sample values (as
  // FillSampleValues makes them), offered in the selector.
  template <class T>
  T* AddFilledKind(const char* Name, int32_t Count);
  // The page of S, opened as the user opens it.
  template <class E>
  E* OpenPage(TChartSeries* S)
  {
    Open(S);
    return FormatEditor<E>();
  }
  // How many of the series page's visible tabs are captioned Caption.
  int32_t TabsNamed(const QString& Caption) const { return static_cast<int32_t>(VisibleTabs().count(Caption)); }
  // Offers S in the page's selector.
  void Offer(TChartSeries* S);
  // What Find reports on a line series' page as the user opens each sheet,
  // then on each panel of the data source (manual, random, series).
  QStringList FoundOnTheOwnTabs(const std::function<QStringList(TWinControl*, const QString&)>& Find);
  // A series of kind T named Name in the chart, not yet offered.
  template <class T>
  T* NewKind(const char* Name);

  std::unique_ptr<TImageTChart> Chart;
  std::unique_ptr<TEditorHost> Host;
  TFormZuzSeries* Page = nullptr;
};

// The user typing Text into an edit (its text replaced).
void TypeText(TEdit* E, const QString& Text);

// A custom axis of the series' chart, in place of its horizontal (Horiz)
// or vertical axis.
TChartAxis* GiveCustomAxis(TChartSeries* S, bool Horiz);

// A number edit that follows its text at each change: each case's text is
// set into the edit; a text that is no number is reported through the
// application's handler as a conversion error, and Value() then reads the
// case's value either way.
struct TFollowedText {
  const char* Text;
  double Value;
  bool Reported;
};
void ExpectEditFollowsItsText(TEdit* Edit, std::initializer_list<TFollowedText> Cases,
                              const std::function<double()>& Value);

// A count typed into an edit with an up-down: Read() answers Want after
// Text was typed (the range's bound past either end, the earlier count for
// a text that is no number).
struct TTypedCount {
  const char* Name;
  TEdit* Edit;
  const char* Text;
  std::function<int32_t()> Read;
  int32_t Want;
};
void ExpectTypedCounts(std::initializer_list<TTypedCount> Cases);

TForm* FormatEditorOf(const TFormZuzSeries* Page);

// Every series of Kinds names an editor page that the registered series
// editors make, of the class it names.
void ExpectEachKindFindsItsPage(const std::vector<std::unique_ptr<TChartSeries>>& Kinds);
// The same for one series of each of the kinds TKinds.
template <class... TKinds>
void ExpectEachKindFindsItsPage()
{
  std::vector<std::unique_ptr<TChartSeries>> Kinds;
  (Kinds.emplace_back(new TKinds(nullptr)), ...);
  ExpectEachKindFindsItsPage(Kinds);
}

template <class T>
T* SeriesPageTest::NewKind(const char* Name)
{
  auto* S = new T(Chart.get());
  S->SetName(QString::fromLatin1(Name));
  Chart->AddSeries(S);
  return S;
}

template <class T>
T* SeriesPageTest::AddKind(const char* Name)
{
  T* S = NewKind<T>(Name);
  S->AddSampleValues(8);
  Offer(S);
  return S;
}

template <class T>
T* SeriesPageTest::AddEmptyKind(const char* Name)
{
  T* S = NewKind<T>(Name);
  Offer(S);
  return S;
}

template <class T>
T* SeriesPageTest::AddFilledKind(const char* Name, int32_t Count)
{
  T* S = NewKind<T>(Name);
  S->FillSampleValues(Count);
  Offer(S);
  return S;
}

template <class E>
E* SeriesPageTest::FormatEditor() const
{
  return dynamic_cast<E*>(FormatEditorOf(Page));
}

// The pens, brushes, gradients and pointers the part pages anywhere inside
// W edit.
std::set<const void*> PartsEditedIn(TWinControl* W);

// A page kept by a host that shows one page for the series of a kind,
// shown again for another series: two filled series of a kind (NewSeries)
// on a chart, a page (NewPage) embedded in a shown host for the first;
// Before(Page, First) runs, the page is shown for the other, and
// After(Page, Other) runs. Twice: the first series freed before the page
// is shown again, then after it.
void ExpectShownAgainForAnotherSeries(const std::function<TChartSeries*(TCustomChart*)>& NewSeries,
                                      const std::function<TForm*(TComponent*)>& NewPage,
                                      const std::function<void(TForm* Page, TChartSeries* First)>& Before,
                                      const std::function<void(TForm* Page, TChartSeries* Other)>& After);

// A series kind and its page, for ExpectTheOpenSheetFollowsTheOtherSeries:
// how to make each, and the page's own tabs.
struct TShownAgainKind {
  const char* Name;
  std::function<TChartSeries*(TCustomChart*)> NewSeries;
  std::function<TForm*(TComponent*)> NewPage;
  std::function<TPageControl*(TForm*)> Tabs;
};

template <class S, class P>
TShownAgainKind ShownAgainKindOf(const char* Name)
{
  return {Name, [](TCustomChart* C) -> TChartSeries* { return new S(C); },
          [](TComponent* O) -> TForm* { return new P(O); }, [](TForm* F) { return static_cast<P*>(F)->PageControl1; }};
}

// Whichever of the page's tabs is open when it is shown again for another
// series (ExpectShownAgainForAnotherSeries), that sheet edits the other
// series' parts at once: none of the first series', and it stands blank
// only where it did for the first.
void ExpectTheOpenSheetFollowsTheOtherSeries(const TShownAgainKind& K);

// Comparing an object before and after a page looked at it.
// The chart as text, every series' points included.
QString ChartText(TCustomChart* Chart);
// The lines one text has and the other lacks ("-" Before's, "+" After's),
// for a failure message.
std::string Written(const QString& Before, const QString& After);
// How program code unsettles an edited object between two showings of its
// page.
enum class TUnsettle {
  Fractions, // fractions with no short decimal text, whole numbers 7; last
             // enumeration member
  High,      // numbers past the top of the pages' percent, angle, gap and
             // size ranges; first member
  Low,       // numbers below their bottom; a middle member
};
// Sets every published number, Boolean and enumeration of Object and of
// the objects it owns (not the components it refers to, not its pens,
// which the shared pen page edits) the way Way says; a setter that refuses
// a value leaves it as it was.
void Unsettle(TPersistent* Object, TUnsettle Way, int Depth = 0);

// The series kinds whose pages the editor pages of the additional, gauge,
// financial, 3D and map series are, by class name: the 3D grid, contour
// and surface family; point 3D, colour grid, tower, vector, bubble cloud;
// the polar family, clock, Smith; the gauges; the financial kinds; the
// organisation chart, tree map and map; error, image bar, bar join, line
// point, equalizer, donut, activity gauge, error point, box plot;
// histogram, pyramid, funnel, volume pipe, tag cloud, ternary, calendar
// and double bar.
extern const std::vector<const char*> PagedSeriesKinds;

// A series of the kind named Kind in Chart, filled with six sample values,
// and its page (the one its GetEditorClass names) embedded in Parent as a
// program embeds it, the series in its Tag. A failed expectation and
// nullptr when the kind or its page is not registered.
TCustomForm* EmbedKindsPage(const char* Kind, TEditorChart& Chart, TPanel* Parent, TChartSeries** Series = nullptr);

// The part the shown part page on Sheet edits: a series pointer's, or one of
// those PartEditedOnSheet knows; null without one.
const void* PartEditedOn(const TWinControl* Sheet);
