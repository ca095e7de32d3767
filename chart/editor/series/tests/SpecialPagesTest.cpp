// The error, bar join, line point and box plot series pages on the series
// page over a real chart, driven as a user drives them.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/series/MyPointSeries.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/editor/series/SpecialSeriesEditors.h"
#include "chart/editor/series/VolumeSeriesEditor.h"
#include "chart/editor/series/ErrorPointSeriesEditor.h"
#include "chart/editor/series/GaugeSeriesEditors.h"
#include "chart/editor/series/ImageBarSeriesEditor.h"
#include "chart/editor/series/PipeFunnelEditors.h"
#include "chart/editor/series/HistogramPyramidEditors.h"
#include "chart/editor/series/CalendarSeriesEditor.h"
#include "chart/editor/series/TagCloudEditor.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/series/TernarySeriesEditor.h"
#include "chart/series/special/CalendarSeries.h"
#include "chart/series/special/TagCloudSeries.h"
#include "chart/series/special/TernarySeries.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/series/special/CandleSeries.h"
#include "chart/series/special/EquiVolumeSeries.h"
#include "chart/series/special/HighLowLineSeries.h"
#include "chart/series/special/HighLowSeries.h"
#include "chart/series/special/KagiSeries.h"
#include "chart/series/special/PointFigureSeries.h"
#include "chart/series/special/RenkoSeries.h"
#include "chart/series/special/VolumeSeries.h"
#include "platform/ClassRegistry.h"
#include <memory>
#include "chart/series/functions/HistogramSeries.h"
#include "chart/series/special/PyramidSeries.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/editor/BrushDialog.h"
#include "chart/series/special/FunnelSeries.h"
#include "chart/series/special/VolumePipeSeries.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/series/special/ImageBarSeries.h"
#include "platform/Dialogs.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"
#include <QImage>

#include <string>
#include <typeinfo>
#include <QTemporaryDir>
#include "chart/editor/series/BarSeriesEditor.h"
#include "chart/core/ZuzProCo.h"
#include "chart/gauges/ActivityGauge.h"
#include "chart/gauges/DonutSeries.h"
#include "chart/gauges/EqualizerSeries.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "chart/series/special/ErrorPointSeries.h"
#include "platform/ListBox.h"
#include "chart/series/special/BarJoinSeries.h"
#include "chart/series/special/BoxPlotSeries.h"
#include "chart/series/special/ErrorBarSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "rtl/StringList.h"

namespace {

// Adds nothing to its base fixture and only gives these tests their own suite name. The base
// supplies the series page and the helpers that add a series, open its page and list the visible
// tabs.
class SpecialPagesTest : public SeriesPageTest {};

// Picks an item as a click would: the index is set first, because the handler reads it from the
// group.
void ChooseRadio(TRadioGroup* G, int32_t Index)
{
  G->SetItemIndex(Index);
  G->OnClick(G);
}

TEST_F(SpecialPagesTest, ErrorPageWritesWidthUnitsAndStyle)
{
  auto* S = AddKind<TErrorSeries>("Errors");
  auto* E = OpenPage<TErrorSeriesEditor>(S);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->RGStyle->Items()->Count(), 6);
  // The group lists the styles in the order of the enum, so an item's index is the style's value:
  // item 2 is essLeftRight.
  EXPECT_EQ(E->RGStyle->ItemIndex(), S->ErrorStyle());
  // A plain error series draws no bars, so no bar tab may be inserted; the error bar test below
  // expects exactly one.
  EXPECT_EQ(TabsNamed(ZuzMsg_GalleryBar), 0);
  TypeText(E->SEBarwidth, QStringLiteral("40"));
  EXPECT_EQ(S->ErrorWidth(), 40);
  ChooseRadio(E->RGWidthUnit, 1);
  EXPECT_EQ(S->ErrorWidthUnits(), ewuPixels);
  ChooseRadio(E->RGStyle, 2);
  EXPECT_EQ(S->ErrorStyle(), essLeftRight);
  // Read before the toggle, so the check holds whichever value a new series starts with.
  const bool Each = S->ColorEachPoint();
  ToggleCheck(E->CBColorEach);
  EXPECT_NE(S->ColorEachPoint(), Each);
}

TEST_F(SpecialPagesTest, ErrorBarPageOffersTheVerticalStylesAfterTwoShows)
{
  auto* S = AddKind<TErrorBarSeries>("ErrorBars");
  auto* E = OpenPage<TErrorSeriesEditor>(S);
  ASSERT_NE(E, nullptr);
  // The page cuts the list down to the vertical styles when it shows. A second show must leave
  // those three as they are and not cut again.
  E->Hide();
  E->Show();
  ASSERT_EQ(E->RGStyle->Items()->Count(), 3);
  EXPECT_EQ(E->RGStyle->Items()->Strings(0), QStringLiteral("&Top"));
  // With the three horizontal styles gone the items start at essTop, so the index is the style
  // less essTop. Item 1 therefore stands for essBottom.
  EXPECT_EQ(E->RGStyle->ItemIndex(), S->ErrorStyle() - essTop);
  ChooseRadio(E->RGStyle, 1);
  EXPECT_EQ(S->ErrorStyle(), essBottom);
  EXPECT_EQ(TabsNamed(ZuzMsg_GalleryBar), 1) << VisibleTabs().join(u',').toStdString();
  ASSERT_NE(E->FBarForm, nullptr);
}

// A page kept by a program that puts another series in its Tag: the style
// group offers the styles of the series shown now, whichever kind it showed
// before, and each item sets the style it reads.
TEST(ErrorPageShownAgain, TheStyleGroupFollowsTheKindOfTheSeriesShown)
{
  // This is a plain TEST without the fixture, so the Qt application has to exist before the first
  // control is made.
  EnsureQtApplication();
  TImageTChart Chart(300, 200);
  TEditorHost Host(520, 360);
  // Declared last, the page is destroyed first, before the host form it was given as owner and
  // before the chart with its series.
  TErrorSeriesEditor Page(Host.Form());
  struct TShow {
    TCustomErrorSeries* Series;
    QStringList Items;
    int32_t Chosen;
    TErrorSeriesStyle Want;
  };
  // In enum order, so All.mid(3) is exactly the three vertical styles that error bars offer.
  const QStringList All = {"&Left", "&Right", "Left &and Right", "&Top", "&Bottom", "T&op and Bottom"};
  // The kinds run bars, errors, errors, bars, so the list has to grow, stay as it is and shrink
  // again. The chosen item is read against the list shown: item 1 of three and item 4 of six both
  // mean essBottom.
  const TShow Shows[] = {{new TErrorBarSeries(&Chart), All.mid(3), 1, essBottom},
                         {new TErrorSeries(&Chart), All, 0, essLeft},
                         {new TErrorSeries(&Chart), All, 4, essBottom},
                         {new TErrorBarSeries(&Chart), All.mid(3), 2, essTopBottom}};
  // The series all join the chart before the page opens, so the loop below changes nothing but the
  // series shown.
  for (const TShow& S : Shows) {
    Chart.AddSeries(S.Series);
    S.Series->FillSampleValues(5);
  }
  AddFormTo(&Page, Host.AddClientPage(), Shows[0].Series);
  // The page already shows the first series here, so the first round also covers being shown again
  // for the same one.
  for (const TShow& S : Shows) {
    SCOPED_TRACE(S.Series->ClassName().toStdString());
    ShowPageAgainFor(&Page, S.Series);
    // Reads the captions back one by one, so a wrong order or a repeated item fails as well as a
    // wrong count.
    QStringList Items;
    for (int32_t I = 0; I < Page.RGStyle->Items()->Count(); ++I)
      Items << Page.RGStyle->Items()->Strings(I);
    EXPECT_EQ(Items, S.Items);
    // The offset applies only to the short list: essTopBottom is item 5 of six but item 2 of
    // three.
    EXPECT_EQ(Page.RGStyle->ItemIndex(), S.Series->ErrorStyle() - (S.Items.size() == 3 ? essTop : 0));
    ChooseRadio(Page.RGStyle, S.Chosen);
    EXPECT_EQ(S.Series->ErrorStyle(), S.Want);
  }
}

// A program frees the error bars its kept page shows: the style group
// offers every style again, as the page does opened without a series, and
// a style chosen then writes nowhere.
TEST(ErrorPageShownAgain, ErrorBarsFreedUnderThePageLeaveEveryStyleOffered)
{
  EnsureQtApplication();
  TImageTChart Chart(300, 200);
  TEditorHost Host(520, 360);
  TErrorSeriesEditor Page(Host.Form());
  auto* Bars = new TErrorBarSeries(&Chart);
  Chart.AddSeries(Bars);
  Bars->FillSampleValues(5);
  AddFormTo(&Page, Host.AddClientPage(), Bars);
  ASSERT_EQ(Page.RGStyle->Items()->Count(), 3);
  // The page is still showing. It has to hear that the series is going, clear its Tag and drop its
  // pointer before anything reads them.
  delete Bars;
  EXPECT_EQ(Page.Tag(), 0);
  EXPECT_EQ(Page.RGStyle->Items()->Count(), 6);
  // Runs the style handler while the page has no series, which it must survive without writing.
  ChooseRadio(Page.RGStyle, 0);
  EXPECT_EQ(Page.ErrorSeries, nullptr);
}

// A program frees the series its kept error point page shows (2D or 3D):
// the page edits nothing from then on, whatever program code then types
// into its width or picks in its border list.
TEST(ErrorPointPagesAlone, ASeriesFreedUnderThePageIsNoLongerWritten)
{
  EnsureQtApplication();
  struct TCase {
    // One row for each kind of page. The functions build the series and its page and read back the
    // page's own typed pointer, so one loop body serves both.
    const char* Name;
    std::function<TChartSeries*(TCustomChart*)> NewSeries;
    std::function<TErrorPointPageBase*(TComponent*)> NewPage;
    std::function<const TChartSeries*(TErrorPointPageBase*)> Edited;
  };
  const TCase Cases[] = {
      {"2D", [](TCustomChart* O) -> TChartSeries* { return new TErrorPointSeries(O); },
       [](TComponent* O) -> TErrorPointPageBase* { return new TErrorPointSeriesEditor(O); },
       [](TErrorPointPageBase* P) -> const TChartSeries* {
         // The shared base has no typed series pointer, so the cast goes to the page class that
         // this same row created.
         return static_cast<TErrorPointSeriesEditor*>(P)->ErrorPointSeries;
       }},
      {"3D", [](TCustomChart* O) -> TChartSeries* { return new TErrorPoint3DSeries(O); },
       [](TComponent* O) -> TErrorPointPageBase* { return new TErrorPoint3DSeriesEditor(O); },
       [](TErrorPointPageBase* P) -> const TChartSeries* {
         // The same cast for the 3D page; it holds only because Edited is called with the page
         // from its own row.
         return static_cast<TErrorPoint3DSeriesEditor*>(P)->ErrorPoint3DSeries;
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TImageTChart Chart(300, 200);
    TEditorHost Host(520, 360);
    TPanel* Parent = Host.AddClientPage();
    TErrorPointPageBase* Page = C.NewPage(Parent);
    TChartSeries* S = C.NewSeries(&Chart);
    Chart.AddSeries(S);
    AddFormTo(Page, Parent, S);
    // The pen editor comes only when this tab is first shown. Opening it makes sure that a nested
    // editor is holding one of the series' pens when the series goes.
    Page->PageControl1->ClickTab(Page->TabBorders->TabIndex());
    ASSERT_NE(Page->IPenEditor, nullptr);
    delete S;
    EXPECT_EQ(Page->Tag(), 0);
    EXPECT_EQ(C.Edited(Page), nullptr);
    // The pen editor must go as well, since the pen it edited belonged to the freed series.
    EXPECT_EQ(Page->IPenEditor, nullptr);
    // From here each handler runs with no series behind the page. The test passes if nothing is
    // written and nothing crashes.
    Page->SEBarwidth->SetText(QStringLiteral("7"));
    Page->LBBorders->SetItemIndex(2);
    Page->LBBorders->OnClick(Page->LBBorders);
    // Frees the page while its parent panel and the chart are still there, so its cleanup also
    // runs with no series.
    delete Page;
  }
}

// The error pen's colour is picked on the Border tab or with "Color..."
// beside "Color Each": either way an error series, whose whiskers are drawn
// in the series colour, takes it as its colour; error bars keep theirs.
TEST_F(SpecialPagesTest, ErrorPenColourFollowsIntoTheSeriesColourOfErrorSeriesOnly)
{
  // ErrorBar selects the kind of series; SeriesFollows says whether its colour must change along
  // with the pen.
  struct Case {
    bool ErrorBar;
    bool SeriesFollows;
  };
  // One way for the user to reach the colour dialog; both ways have to end in the same result.
  struct Door {
    const char* Name;
    std::function<void(TErrorSeriesEditor&)> Pick;
  };
  const Door Doors[] = {
      {"Border tab colour", [](TErrorSeriesEditor& E) { E.IPenEditor->BColor->Click(); }},
      {"Color... button", [](TErrorSeriesEditor& E) { E.BColor->Click(); }},
  };
  // Indexed by the way used and then by ErrorBar, so way 0 with error bars gives "EB1". The four
  // series share the fixture's chart, and each gets a name of its own.
  const char* Names[2][2] = {{"ES1", "EB1"}, {"ES2", "EB2"}};
  for (int32_t I = 0; I < 2; ++I)
    for (const Case C : {Case{false, true}, Case{true, false}}) {
      const Door& D = Doors[I];
      const char* Name = Names[I][C.ErrorBar];
      // The two branches make unrelated pointer types, so both are cast to the common base that
      // holds the error pen.
      TCustomErrorSeries* S = C.ErrorBar ? static_cast<TCustomErrorSeries*>(AddKind<TErrorBarSeries>(Name))
                                         : static_cast<TCustomErrorSeries*>(AddKind<TErrorSeries>(Name));
      // Starts from a colour other than the one picked, so an unchanged series can be told from
      // one that followed.
      S->SetSeriesColor(clBlue);
      auto* E = OpenPage<TErrorSeriesEditor>(S);
      ASSERT_NE(E, nullptr);
      // Opened for both ways, because the pen editor does not exist before its tab has been shown.
      E->PageControl1->ClickTab(E->TabBorder->TabIndex());
      ASSERT_NE(E->IPenEditor, nullptr);
      EXPECT_EQ(E->IPenEditor->ThePen, S->ErrorPen());
      {
        // Supplies olive to the colour dialog while it lives; the block ends that before the
        // results are checked.
        TColorDialogAnswer Answer(clOlive);
        D.Pick(*E);
      }
      EXPECT_EQ(S->ErrorPen()->Color(), clOlive) << D.Name;
      // Compares two truths: error series must have turned olive, while error bars must not have.
      EXPECT_EQ(S->SeriesColor() == clOlive, C.SeriesFollows) << D.Name << " " << C.ErrorBar;
    }
}

TEST_F(SpecialPagesTest, BarJoinAndLinePointPagesLinkTheirPens)
{
  auto* Join = AddKind<TBarJoinSeries>("Joined");
  auto* E = OpenPage<TBarJoinEditor>(Join);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->BJoin->Caption(), QStringLiteral("&Join..."));
  // The button has to hold the series' own pen, so that what the user edits there lands in the
  // series.
  EXPECT_EQ(E->BJoin->GetPen(), Join->JoinPen());
  auto* Lines = AddKind<TMyPointSeries>("Scale");
  auto* L = OpenPage<TLinePointEditor>(Lines);
  ASSERT_NE(L, nullptr);
  // The button is placed on the Format tab of the point page that this page builds on.
  EXPECT_EQ(L->BLines->Parent(), L->TabFormat);
  EXPECT_EQ(L->BLines->Caption(), QStringLiteral("&Lines..."));
  EXPECT_EQ(L->BLines->GetPen(), Lines->LinesPen());
}

// Kept by a host and shown again with no series, or for a plain series of
// the kind the page builds on, the "&Join..." and "&Lines..." buttons let
// go of the pen of the series shown before: a click then edits no pen of a
// series the page no longer shows. Shown for another series of their own
// kind, they edit that one's pen.
TEST_F(SpecialPagesTest, JoinAndLinesButtonsFollowTheSeriesShownAgain)
{
  // Each page is opened for the first series, then kept: a page opened for
  // another series in the editor replaces it.
  struct TShow {
    // One showing of the kept page: the series to put in it, or null for none, and the pen the
    // button must then hold.
    const char* Name;
    TChartSeries* Series;
    const TZuzPen* Want;
  };
  // Open returns the page's pen button, or null if the page did not open. FirstPen is the pen the
  // button must hold for the first series.
  struct TPageCase {
    std::function<TButtonPen*(TChartSeries*)> Open;
    TChartSeries* First;
    const TZuzPen* FirstPen;
    std::vector<TShow> Shows;
  };
  auto* Join = AddKind<TBarJoinSeries>("Joined");
  auto* OtherJoin = AddKind<TBarJoinSeries>("Joined2");
  auto* Lines = AddKind<TMyPointSeries>("Scale");
  auto* OtherLines = AddKind<TMyPointSeries>("Scale2");
  // Filled in by the Open functions, which capture it by reference. It hides the fixture's member
  // of the same name within this test, so here Page means the kept series editor.
  TCustomForm* Page = nullptr;
  // The plain bars and points are added while this table is built, so the chart holds all the
  // series before the first page opens.
  const TPageCase Pages[] = {
      {[this, &Page](TChartSeries* S) -> TButtonPen* {
         auto* E = OpenPage<TBarJoinEditor>(S);
         Page = E;
         // A page that failed to open gives null here, and the ASSERT in the loop then stops the
         // test before Page is used.
         return E ? E->BJoin : nullptr;
       },
       Join,
       Join->JoinPen(),
       {{"join page, no series", nullptr, nullptr},
        {"join page, plain bars", AddKind<TBarSeries>("Bars"), nullptr},
        {"join page, another join", OtherJoin, OtherJoin->JoinPen()}}},
      {[this, &Page](TChartSeries* S) -> TButtonPen* {
         auto* L = OpenPage<TLinePointEditor>(S);
         Page = L;
         return L ? L->BLines : nullptr;
       },
       Lines,
       Lines->LinesPen(),
       {{"lines page, no series", nullptr, nullptr},
        {"lines page, plain points", AddKind<TPointSeries>("Points"), nullptr},
        {"lines page, another line point", OtherLines, OtherLines->LinesPen()}}},
  };
  for (const TPageCase& P : Pages) {
    TButtonPen* Button = P.Open(P.First);
    ASSERT_NE(Button, nullptr);
    for (const TShow& K : P.Shows) {
      SCOPED_TRACE(K.Name);
      // Goes back to the first series before each showing. Without this the plain series would
      // follow a showing that had already cleared the pen, and a button that forgot to let go
      // would pass unseen.
      ShowPageAgainFor(Page, P.First);
      ASSERT_EQ(Button->GetPen(), P.FirstPen);
      ShowPageAgainFor(Page, K.Series);
      EXPECT_EQ(Button->GetPen(), K.Want);
    }
  }
}

TEST_F(SpecialPagesTest, BoxPlotNumbersFollowTheirEdits)
{
  auto* S = AddKind<TBoxSeries>("Box");
  // Set before the page opens, so the "2" expected below comes from the series and is no default
  // of the edit.
  S->SetPosition(2);
  auto* E = OpenPage<TBoxSeriesEditor>(S);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->EPos->Text(), QStringLiteral("2"));
  EXPECT_EQ(E->ELength->Text(), QStringLiteral("1.5"));
  // Each of the three point parts of a box plot gets a tab of its own on the series page.
  EXPECT_EQ(TabsNamed(ZuzMsg_Box), 1) << VisibleTabs().join(u',').toStdString();
  EXPECT_EQ(TabsNamed(ZuzMsg_ExtrOut), 1);
  EXPECT_EQ(TabsNamed(ZuzMsg_MildOut), 1);

  // An emptied edit writes nothing; text that is no number is reported
  // through the application's handler and the series keeps its value.
  struct Case {
    // Position and Length are what the series must hold after the step, both checked each time so
    // that an edit writing the wrong property is caught.
    TEdit* Edit;
    const char* Typed;
    double Position, Length;
    bool Reported;
  };
  // The steps build on each other. "3.5" is written, the empty text leaves 3.5, "3." reads as 3,
  // and "x" is reported and leaves 3. The length edit then goes the same way while the position
  // stays at 3.
  const Case Cases[] = {
      {E->EPos, "3.5", 3.5, 1.5, false}, {E->EPos, "", 3.5, 1.5, false}, {E->EPos, "3.", 3, 1.5, false},
      {E->EPos, "x", 3, 1.5, true},      {E->ELength, "2", 3, 2, false}, {E->ELength, "", 3, 2, false},
      {E->ELength, "-", 3, 2, true},
  };
  // Collects what reaches the application's exception handler. One instance spans the loop, so a
  // complaint left over from one step would show in the next.
  THandledExceptions Handled;
  for (const Case& C : Cases) {
    // Sets the whole text in one change, so each step gives one value or one complaint.
    C.Edit->SetText(QString::fromLatin1(C.Typed));
    if (C.Reported)
      EXPECT_TRUE(
          Handled.TookOne(typeid(EConvertError),
                          QStringLiteral("'%1' is not a valid floating point value").arg(QLatin1String(C.Typed))));
    else
      EXPECT_TRUE(Handled.TookNone()) << C.Typed;
    // Checked after the complaint too: a text that does not convert must not have reached the
    // series.
    EXPECT_DOUBLE_EQ(S->Position(), C.Position) << C.Typed;
    EXPECT_DOUBLE_EQ(S->WhiskerLength(), C.Length) << C.Typed;
  }

  E->PageControl1->ClickTab(E->TabMedian->TabIndex());
  ASSERT_NE(E->MedianEditor, nullptr);
  // Median and whisker have separate pens, so each tab has to be compared with its own one.
  EXPECT_EQ(E->MedianEditor->ThePen, S->MedianPen());
  E->PageControl1->ClickTab(E->TabWhisker->TabIndex());
  ASSERT_NE(E->WhiskerEditor, nullptr);
  EXPECT_EQ(E->WhiskerEditor->ThePen, S->WhiskerPen());
}

TEST_F(SpecialPagesTest, ErrorPointPagesShowTheChosenBorderPen)
{
  auto* S2 = AddKind<TErrorPointSeries>("Points2D");
  auto* E2 = OpenPage<TErrorPointSeriesEditor>(S2);
  ASSERT_NE(E2, nullptr);
  EXPECT_EQ(TabsNamed(ZuzMsg_GalleryPoint), 1) << VisibleTabs().join(u',').toStdString();
  TypeText(E2->SEBarwidth, QStringLiteral("30"));
  EXPECT_EQ(S2->Errors()->Size(), 30);
  ChooseRadio(E2->RGWidthUnit, 1);
  EXPECT_EQ(S2->Errors()->SizeUnits(), ewuPixels);
  E2->PageControl1->ClickTab(E2->TabBorders->TabIndex());
  ASSERT_NE(E2->IPenEditor, nullptr);
  TErrorsFormat* F2 = S2->Errors()->Format();
  // The 2D list runs left, top, right, bottom, and every item is tried so that no two pens can be
  // swapped unnoticed.
  const std::pair<int32_t, TZuzPen*> Rows2[] = {{0, F2->Left()}, {1, F2->Top()}, {2, F2->Right()}, {3, F2->Bottom()}};
  for (const auto& [Item, Pen] : Rows2) {
    E2->LBBorders->SetItemIndex(Item);
    // The handler is called directly after the index is set; it must link the pen editor that is
    // already open to the chosen side's pen.
    E2->LBBordersClick();
    EXPECT_EQ(E2->IPenEditor->ThePen, Pen) << Item;
  }

  auto* S3 = AddKind<TErrorPoint3DSeries>("Points3D");
  auto* E3 = OpenPage<TErrorPoint3DSeriesEditor>(S3);
  ASSERT_NE(E3, nullptr);
  // The 3D page adds front and back to the four sides, which makes six.
  EXPECT_EQ(E3->LBBorders->Items()->Count(), 6);
  E3->PageControl1->ClickTab(E3->TabBorders->TabIndex());
  ASSERT_NE(E3->IPenEditor, nullptr);
  TErrors3DFormat* F3 = S3->Errors()->Format();
  // Covers the two added items, 4 and 5, next to bottom at 3, and ends on item 0 to see the editor
  // move back up the list too.
  const std::pair<int32_t, TZuzPen*> Rows3[] = {{3, F3->Bottom()}, {4, F3->Front()}, {5, F3->Back()}, {0, F3->Left()}};
  for (const auto& [Item, Pen] : Rows3) {
    E3->LBBorders->SetItemIndex(Item);
    E3->LBBordersClick();
    EXPECT_EQ(E3->IPenEditor->ThePen, Pen) << Item;
  }
}

TEST_F(SpecialPagesTest, EqualizerNumbersFollowTheirEdits)
{
  auto* S = AddKind<TEqualizerSeries>("Levels");
  auto* E = OpenPage<TEqualizerSeriesEditor>(S);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->edDegradeInt->Text(), QString::number(S->GetDegradeInterval()));
  EXPECT_EQ(TabsNamed(ZuzMsg_GalleryBar), 1) << VisibleTabs().join(u',').toStdString();
  EXPECT_EQ(TabsNamed(ZuzMsg_GalleryPoint), 1);
  // The bar page was told to leave its stack editor out; the tab counts below check that this also
  // holds on screen.
  EXPECT_FALSE(dynamic_cast<TBarSeriesEditor*>(E->FBarForm)->FIncludeStackEditor);
  // The bar page is there without its stack tab, also once visited.
  EXPECT_EQ(TabsNamed(ZuzMsg_Stack), 0) << VisibleTabs().join(u',').toStdString();
  // Goes to the bar tab by its caption, because showing the bar page for the first time is when a
  // stack tab could still turn up.
  for (int32_t I = 0; I < Page->PageSeries->PageCount(); ++I)
    if (Page->PageSeries->Pages(I)->Caption() == ZuzMsg_GalleryBar)
      Page->PageSeries->ClickTab(Page->PageSeries->Pages(I)->TabIndex());
  EXPECT_EQ(TabsNamed(ZuzMsg_Stack), 0) << VisibleTabs().join(u',').toStdString();

  THandledExceptions Handled;
  E->edDegradeInt->SetText(QStringLiteral("25"));
  EXPECT_EQ(S->GetDegradeInterval(), 25);
  // The up-down has to follow the text, or its next click would step from an old number.
  EXPECT_EQ(E->UDDegradeInt->Position(), 25);
  // Text that is no whole number is reported; the interval stays.
  E->edDegradeInt->SetText(QStringLiteral("2x"));
  EXPECT_TRUE(Handled.TookOne(typeid(EConvertError), QStringLiteral("'2x' is not a valid integer value")));
  EXPECT_EQ(S->GetDegradeInterval(), 25);
  // Puts a valid number back, so that the click starts from a matching text and position.
  E->edDegradeInt->SetText(QStringLiteral("25"));
  // One step is 5, so 25 becomes 30 in the series and in the edit.
  E->UDDegradeInt->ClickButton(btNext);
  EXPECT_EQ(S->GetDegradeInterval(), 30);
  EXPECT_EQ(E->edDegradeInt->Text(), QStringLiteral("30"));
  // Beyond the up-down's range the interval comes back to its end, which
  // the up-down shows grouped and the edit reads back without a complaint.
  E->edDegradeInt->SetText(QStringLiteral("9000"));
  // 9000 lies beyond the upper end of 5000, so the series gets 5000. The edit then shows "5,000",
  // and its own handler has to accept that comma.
  EXPECT_EQ(S->GetDegradeInterval(), 5000);
  EXPECT_EQ(E->edDegradeInt->Text(), QStringLiteral("5,000"));
  // A grouped number typed directly is read the same way: "1,250" gives 1250.
  E->edDegradeInt->SetText(QStringLiteral("1,250"));
  EXPECT_EQ(S->GetDegradeInterval(), 1250);

  E->EdDownStep->SetText(QStringLiteral("0.5"));
  EXPECT_DOUBLE_EQ(S->DownStep(), 0.5);
  // A point alone is no number; the step stays at the 0.5 written just before.
  E->EdDownStep->SetText(QStringLiteral("."));
  EXPECT_TRUE(Handled.TookOne(typeid(EConvertError), QStringLiteral("'.' is not a valid floating point value")));
  EXPECT_DOUBLE_EQ(S->DownStep(), 0.5);
  // Shows that nothing else was reported on the way, above all not the grouped "5,000".
  EXPECT_TRUE(Handled.TookNone());
  ToggleCheck(E->cbxDegradeHigh);
  EXPECT_TRUE(S->GetDegradeHigh());
}

TEST_F(SpecialPagesTest, DonutAndActivityGaugePagesInsertThePiePage)
{
  auto* D = AddKind<TDonutSeries>("Ring");
  auto* E = OpenPage<TDonutSeriesEditor>(D);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(TabsNamed(ZuzMsg_GalleryDonut), 1) << VisibleTabs().join(u',').toStdString();
  EXPECT_EQ(E->EDonut->Text(), QString::number(D->DonutPercent()));
  TypeText(E->EDonut, QStringLiteral("70"));
  // Typed into the edit, the number goes straight to the hole's percent.
  EXPECT_EQ(D->DonutPercent(), 70);
  // The hole wraps round past 100.
  E->UDDonut->SetPosition(100);
  // At 100 a step up goes on at the low end, so the percent becomes 0 and does not stop at 100.
  E->UDDonut->ClickButton(btNext);
  EXPECT_EQ(D->DonutPercent(), 0);

  auto* G = AddKind<TActivityGauge>("Activity");
  auto* A = OpenPage<TActivityGaugeSeriesEditor>(G);
  ASSERT_NE(A, nullptr);
  EXPECT_EQ(TabsNamed(ZuzMsg_GalleryActivityGauge), 1) << VisibleTabs().join(u',').toStdString();
  // The gauge gets its inserted page under its own caption, and the donut's caption may not appear
  // with it.
  EXPECT_EQ(TabsNamed(ZuzMsg_GalleryDonut), 0);
  {
    // Gives teal as the dialog's answer for this one click.
    TColorDialogAnswer Answer(clTeal);
    A->BBackColor->Click();
  }
  EXPECT_EQ(G->BackColor(), clTeal);
}

TEST_F(SpecialPagesTest, ImageBarBrowseLoadsAndClearsThePicture)
{
  // The directory and the picture in it are removed when the test ends.
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("texture.png"));
  QImage Texture(8, 8, QImage::Format_RGB32);
  Texture.fill(Qt::darkGreen);
  ASSERT_TRUE(Texture.save(File));
  // Stands in for the user in the file dialog by choosing this file, and counts how often it was
  // asked.
  const TFileAnswer Answer(File);

  auto* S = AddKind<TImageBarSeries>("Pictures");
  // A new image bar series comes with a picture: the button clears it.
  ASSERT_NE(S->Image()->Graphic(), nullptr);
  // Takes the picture away before the page opens, so the page has to start in its browsing state.
  S->Image()->SetGraphic(nullptr);
  auto* E = OpenPage<TImageBarSeriesEditor>(S);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(TabsNamed(ZuzMsg_GalleryBar), 1) << VisibleTabs().join(u',').toStdString();
  auto* Bar = dynamic_cast<TBarSeriesEditor*>(E->FBarForm);
  ASSERT_NE(Bar, nullptr);
  // The pictures take the place of a bar style, so the bar page hides that choice and its label
  // here.
  EXPECT_FALSE(Bar->CBBarStyle->Visible());
  EXPECT_FALSE(Bar->LStyle->Visible());
  EXPECT_EQ(E->BBrowse->Caption(), ZuzMsg_BrowseImage);
  // Tiling needs a picture, so the box is enabled only while there is one.
  EXPECT_FALSE(E->CBTiled->Enabled());

  // With no picture, the click asks for a file once, loads it and turns the button into the
  // clearing one.
  E->BBrowse->Click();
  EXPECT_EQ(Answer.Calls, 1);
  ASSERT_NE(S->Image()->Graphic(), nullptr);
  EXPECT_EQ(E->BBrowse->Caption(), ZuzMsg_ClearImage);
  EXPECT_TRUE(E->CBTiled->Enabled());
  ToggleCheck(E->CBTiled);
  EXPECT_TRUE(S->ImageTiled());
  ToggleCheck(E->CBTransp);
  EXPECT_TRUE(S->ImageTransparent());

  // The same button now clears. The call count staying at 1 proves that no dialog was opened for
  // it.
  E->BBrowse->Click();
  EXPECT_EQ(Answer.Calls, 1);
  EXPECT_EQ(S->Image()->Graphic(), nullptr);
  EXPECT_EQ(E->BBrowse->Caption(), ZuzMsg_BrowseImage);
  EXPECT_FALSE(E->CBTiled->Enabled());
}

TEST_F(SpecialPagesTest, ImageBarTimerBuildsTheBarTabOnceAndComesBack)
{
  auto* S = AddKind<TImageBarSeries>("Tiles");
  auto* E = OpenPage<TImageBarSeriesEditor>(S);
  ASSERT_NE(E, nullptr);
  auto* Bar = dynamic_cast<TBarSeriesEditor*>(E->FBarForm);
  ASSERT_NE(Bar, nullptr);
  // The sheet that holds this page; the test needs it to see which tab is in front after the timer
  // has run.
  auto* Own = dynamic_cast<TTabSheet*>(E->Parent());
  ASSERT_NE(Own, nullptr);
  int32_t BarShows = 0;
  // Counts how often the bar page shows. The handler refers to a local variable, so it has to be
  // taken off before the test returns.
  Bar->OnShow = [&BarShows](TObject*) { ++BarShows; };
  ASSERT_TRUE(E->Timer1->Enabled());
  EXPECT_EQ(E->Timer1->Interval(), 1u);
  // Calls the handler directly instead of waiting for the timer, so the result does not depend on
  // timing.
  E->Timer1->OnTimer(E->Timer1);
  EXPECT_EQ(BarShows, 1);
  // The trip to the bar tab must end where it began, with this page in front again.
  EXPECT_EQ(Own->PageControl()->ActivePage(), Own);
  // Back on this page, and on any later show of it, the timer stays off:
  // the trip to the bar tab is made once.
  EXPECT_FALSE(E->Timer1->Enabled());
  E->Hide();
  E->Show();
  EXPECT_FALSE(E->Timer1->Enabled());
  // The bar page lives on until the fixture is torn down, and a later show would otherwise write
  // to a counter that is gone.
  Bar->OnShow = nullptr;
}

TEST_F(SpecialPagesTest, VolumePipePageShowsAndWritesTheSeries)
{
  auto* S = AddKind<TVolumePipeSeries>("Pipe");
  // A clear brush and a horizontal gradient are set before the page opens, so both controls must
  // load something that they can show.
  S->Brush()->SetStyle(bsClear);
  S->GetGradient()->SetDirection(gdLeftRight);
  auto* E = OpenPage<TVolumePipeSeriesEditor>(S);
  ASSERT_NE(E, nullptr);
  // The box shows the series' brush, and both horizontal directions show
  // as "Left Right".
  EXPECT_TRUE(E->CheckBox1->Checked());
  EXPECT_EQ(E->CBDirection->ItemIndex(), 1);
  EXPECT_EQ(E->Edit2->Text(), QString::number(S->ConePercent()));

  // Unchecking the box has to bring back a solid brush, the counterpart of the clear one it stood
  // for.
  ToggleCheck(E->CheckBox1);
  EXPECT_EQ(S->Brush()->Style(), bsSolid);
  ChooseItem(E->CBDirection, 0);
  EXPECT_EQ(S->GetGradient()->Direction(), gdTopBottom);
  // Picking "Left Right" writes gdRightLeft, although the series came with gdLeftRight. Both show
  // as item 1, so reading a direction and choosing it again need not give the same value.
  ChooseItem(E->CBDirection, 1);
  EXPECT_EQ(S->GetGradient()->Direction(), gdRightLeft);
  const bool Visible = S->GetGradient()->Visible();
  ToggleCheck(E->CheckGradient);
  EXPECT_NE(S->GetGradient()->Visible(), Visible);
  E->TBTransp->SetPosition(20);
  EXPECT_EQ(S->Transparency(), 20);
  // The label beside the track bar follows its position as a plain number.
  EXPECT_EQ(E->LTransp->Caption(), QStringLiteral("20"));

  // The cone percent follows its edit and the up-down; text that is no
  // whole number is reported and the percent stays.
  E->Edit2->SetText(QStringLiteral("45"));
  EXPECT_EQ(S->ConePercent(), 45);
  // The up-down steps by 5 from the typed 45, which shows that it took over the text.
  E->UpDown1->ClickButton(btNext);
  EXPECT_EQ(S->ConePercent(), 50);
  {
    THandledExceptions Handled;
    // "4-" starts with a digit but is no whole number; it is reported, and the 50 from the step
    // before stays.
    E->Edit2->SetText(QStringLiteral("4-"));
    EXPECT_TRUE(Handled.TookOne(typeid(EConvertError), QStringLiteral("'4-' is not a valid integer value")));
  }
  EXPECT_EQ(S->ConePercent(), 50);

  // Each pen tab is paired with the pen it must edit: the series' border and its inner lines.
  const std::pair<TTabSheet*, TPen*> PenTabs[] = {{E->TabBorder, S->Pen()}, {E->TabLines, S->LinesPen()}};
  for (const auto& [Tab, Pen] : PenTabs) {
    E->PageControl1->ClickTab(Tab->TabIndex());
    // Exactly one control means that showing the tab put one pen editor there, with nothing beside
    // it.
    ASSERT_EQ(Tab->ControlCount(), 1);
    auto* Editor = dynamic_cast<TPenDialog*>(Tab->Controls(0));
    ASSERT_NE(Editor, nullptr);
    EXPECT_EQ(Editor->ThePen, Pen);
  }
  E->PageControl1->ClickTab(E->TabPattern->TabIndex());
  EXPECT_NE(E->PatternEditor, nullptr);
}

TEST_F(SpecialPagesTest, FunnelPageLinksItsPensAndColours)
{
  auto* S = AddKind<TFunnelSeries>("Funnel");
  S->SetDifferenceLimit(12);
  auto* E = OpenPage<TFunnelSeriesEditor>(S);
  ASSERT_NE(E, nullptr);
  // The two buttons hold different pens of the same series, so a swap between them would show
  // here.
  EXPECT_EQ(E->ButtonPen1->GetPen(), S->LinesPen());
  EXPECT_EQ(E->ButtonPen2->GetPen(), S->Pen());
  EXPECT_EQ(E->Edit1->Text(), QStringLiteral("12"));
  struct Case {
    const char* Typed;
    double Limit;
  };
  // The limit is kept from 1 to 50: 20 is taken as it is, 80 comes back as 50 and 0 becomes 1.
  for (const Case& C : {Case{"20", 20}, Case{"80", 50}, Case{"0", 1}}) {
    TypeText(E->Edit1, QString::fromLatin1(C.Typed));
    EXPECT_DOUBLE_EQ(S->DifferenceLimit(), C.Limit) << C.Typed;
  }
  // Pairs each button with the getter it must change, given as a pointer to a member function so
  // that one loop serves all three colours.
  const std::pair<TButtonColor*, TColor (TFunnelSeries::*)() const> Colours[] = {
      {E->AboveColor, &TFunnelSeries::AboveColor},
      {E->WithinColor, &TFunnelSeries::WithinColor},
      {E->BelowColor, &TFunnelSeries::BelowColor}};
  for (const auto& [Button, Get] : Colours) {
    {
      // A new answer for each click; the block ends it before the colour is read.
      TColorDialogAnswer Answer(clMaroon);
      Button->Click();
    }
    EXPECT_EQ((S->*Get)(), clMaroon) << Button->Caption().toStdString();
  }
}

TEST_F(SpecialPagesTest, HistogramPageWritesColourTransparencyAndOrigin)
{
  auto* S = AddKind<THistogramSeries>("Histogram");
  // With one colour for all the points the area colour button is enabled, which gives the toggle
  // below something to turn off.
  S->SetColorEachPoint(false);
  // The edit shows whole numbers, so 7.6 loads as "8". The edit itself stays disabled until the
  // origin is used.
  S->SetYOrigin(7.6);
  auto* E = OpenPage<THistogramSeriesEditor>(S);
  ASSERT_NE(E, nullptr);
  // The page must have left its loading state once it is open; the writes tested below come after
  // that.
  EXPECT_FALSE(E->CreatingForm);
  EXPECT_EQ(E->EOrigin->Text(), QStringLiteral("8"));
  EXPECT_FALSE(E->EOrigin->Enabled());
  EXPECT_TRUE(E->BAreaColor->Enabled());

  ToggleCheck(E->CBColorEach);
  EXPECT_TRUE(S->ColorEachPoint());
  EXPECT_FALSE(E->BAreaColor->Enabled());
  TypeText(E->Edit1, QStringLiteral("35"));
  EXPECT_EQ(S->Transparency(), 35);
  // Turning the origin on has to enable the edit and its up-down together.
  ToggleCheck(E->CBUseOrigin);
  EXPECT_TRUE(S->UseYOrigin());
  EXPECT_TRUE(E->EOrigin->Enabled());
  EXPECT_TRUE(E->UDOrigin->Enabled());
  // The origin may be negative, and typing passes through a lone "-" first, which must not spoil
  // the result.
  TypeText(E->EOrigin, QStringLiteral("-40"));
  EXPECT_DOUBLE_EQ(S->YOrigin(), -40);
  E->PageControl1->ClickTab(E->TabLines->TabIndex());
  ASSERT_NE(E->LinesEditor, nullptr);
  EXPECT_EQ(E->LinesEditor->ThePen, S->LinesPen());
}

TEST_F(SpecialPagesTest, PyramidPageWritesSizeColourAndDefault)
{
  auto* S = AddKind<TPyramidSeries>("Pyramid");
  // A colour of its own, so the page opens with the Default box unchecked and enabled.
  S->SetSeriesColor(clGreen);
  auto* E = OpenPage<TPyramidSeriesEditor>(S);
  ASSERT_NE(E, nullptr);
  EXPECT_TRUE(E->CBDefColor->Enabled());
  EXPECT_FALSE(E->CBDefColor->Checked());
  TypeText(E->Edit1, QStringLiteral("75"));
  EXPECT_EQ(S->SizePercent(), 75);
  E->TBTransp->SetPosition(15);
  EXPECT_EQ(S->Transparency(), 15);
  const bool Each = S->ColorEachPoint();
  ToggleCheck(E->CBColorEach);
  EXPECT_NE(S->ColorEachPoint(), Each);
  // One colour makes sense only while the points share it, so the button is always the opposite of
  // the box.
  EXPECT_EQ(E->BColor->Enabled(), !S->ColorEachPoint());
  // Checking the box gives up the green and disables the box, as there is nothing left to reset.
  ToggleCheck(E->CBDefColor);
  EXPECT_FALSE(E->CBDefColor->Enabled());
  EXPECT_NE(S->SeriesColor(), clGreen);
}

TEST_F(SpecialPagesTest, TrackBarsWriteOnlyWhileThePageShows)
{
  auto* S = AddKind<TVolumePipeSeries>("HiddenPipe");
  auto* E = OpenPage<TVolumePipeSeriesEditor>(S);
  ASSERT_NE(E, nullptr);
  // The first move shows that the track bar does write while the page is visible; without it the
  // check after hiding would prove little.
  E->TBTransp->SetPosition(30);
  EXPECT_EQ(S->Transparency(), 30);
  E->Hide();
  // A hidden page ignores the move, so the series stays at 30 and not 60.
  E->TBTransp->SetPosition(60);
  EXPECT_EQ(S->Transparency(), 30);
}

TEST_F(SpecialPagesTest, FunnelPageOpensWithoutRoundingTheLimit)
{
  auto* S = AddKind<TFunnelSeries>("FineFunnel");
  // The edit shows whole numbers, so a limit with a fraction is what would be lost if loading the
  // page wrote the edit back.
  S->SetDifferenceLimit(12.25);
  auto* E = OpenPage<TFunnelSeriesEditor>(S);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->Edit1->Text(), QStringLiteral("12"));
  EXPECT_DOUBLE_EQ(S->DifferenceLimit(), 12.25);
  // Shown again, still as it was; the user's own change is written.
  E->Hide();
  // The second show loads the edit again and must be just as harmless to the 12.25.
  E->Show();
  EXPECT_DOUBLE_EQ(S->DifferenceLimit(), 12.25);
  // Only now does the value come from the user, so it replaces the fraction.
  TypeText(E->Edit1, QStringLiteral("14"));
  EXPECT_DOUBLE_EQ(S->DifferenceLimit(), 14);
}

TEST_F(SpecialPagesTest, PyramidOnItsDefaultColourShowsDefaultCheckedUntilAColourIsPicked)
{
  auto* S = AddKind<TPyramidSeries>("PlainPyramid");
  // The rest depends on the colour being the default, so the test stops here if a new pyramid
  // brings a stored one.
  ASSERT_FALSE(S->IsColorStored());
  auto* E = OpenPage<TPyramidSeriesEditor>(S);
  ASSERT_NE(E, nullptr);
  EXPECT_TRUE(E->CBDefColor->Checked());
  EXPECT_FALSE(E->CBDefColor->Enabled());
  {
    TColorDialogAnswer Answer(clNavy);
    // Picking a colour must also uncheck and enable the Default box, although the user never
    // touched it.
    E->BColor->Click();
  }
  EXPECT_EQ(S->SeriesColor(), clNavy);
  EXPECT_FALSE(E->CBDefColor->Checked());
  EXPECT_TRUE(E->CBDefColor->Enabled());
  // Back to the default: checked and disabled again.
  ToggleCheck(E->CBDefColor);
  // Resetting has to drop the stored colour, not just write the default one as if it had been
  // picked.
  EXPECT_FALSE(S->IsColorStored());
  EXPECT_TRUE(E->CBDefColor->Checked());
  EXPECT_FALSE(E->CBDefColor->Enabled());
}

TEST_F(SpecialPagesTest, EachSeriesNamesARegisteredPage)
{
  // The page is found only by the name the series answers: a misspelt
  // registration leaves the series without a page and without an error.
  const std::function<TChartSeries*(TComponent*)> Kinds[] = {
      [](TComponent* O) { return new TCandleSeries(O); },      [](TComponent* O) { return new TVolumeSeries(O); },
      [](TComponent* O) { return new TPointFigureSeries(O); }, [](TComponent* O) { return new TKagiSeries(O); },
      [](TComponent* O) { return new TRenkoSeries(O); },       [](TComponent* O) { return new TEquiVolumeSeries(O); },
      [](TComponent* O) { return new THighLowSeries(O); },     [](TComponent* O) { return new THighLowLineSeries(O); },
      [](TComponent* O) { return new TErrorSeries(O); },       [](TComponent* O) { return new TErrorBarSeries(O); },
      [](TComponent* O) { return new TImageBarSeries(O); },    [](TComponent* O) { return new TBarJoinSeries(O); },
      [](TComponent* O) { return new TMyPointSeries(O); },     [](TComponent* O) { return new TEqualizerSeries(O); },
      [](TComponent* O) { return new TDonutSeries(O); },       [](TComponent* O) { return new TActivityGauge(O); },
      [](TComponent* O) { return new TErrorPointSeries(O); },  [](TComponent* O) { return new TErrorPoint3DSeries(O); },
      [](TComponent* O) { return new TBoxSeries(O); },         [](TComponent* O) { return new THorizBoxSeries(O); },
      [](TComponent* O) { return new THistogramSeries(O); },   [](TComponent* O) { return new TPyramidSeries(O); },
      [](TComponent* O) { return new TFunnelSeries(O); },      [](TComponent* O) { return new TVolumePipeSeries(O); },
  };
  for (const auto& Make : Kinds) {
    // Made without an owner, so the unique pointer is what frees it.
    std::unique_ptr<TChartSeries> S(Make(nullptr));
    // GetEditorClass answers only a name; the registry turns it into a class, or into null if no
    // page has that name.
    const TClassInfo* Page = ZuzGetClass(S->GetEditorClass());
    ASSERT_NE(Page, nullptr) << S->ClassName().toStdString();
    // The class found must carry the very name that was asked for.
    EXPECT_EQ(Page->ClassName(), S->GetEditorClass()) << S->ClassName().toStdString();
  }
}

// A page kept by a host that shows one page for the series of a kind, shown
// again for another series after each part tab was opened: each tab then
// edits that series' pen or brush, the one left open at once, instead of
// standing blank over the first series' pages (hidden when the page let go
// of that series), whether the series shown first is freed before or after.
TEST(SpecialPagesShownAgain, ForAnotherSeriesEveryPartTabEditsThatOne)
{
  // A tab (opened through the tabs holding it, outermost first) and the
  // part of the series its page edits.
  struct TPartTab {
    // Each step is a page control and the sheet to open in it. Most parts need one step; a tab
    // inside a tab needs two.
    std::vector<std::pair<TPageControl*, TTabSheet*>> Path;
    // Kept as a bare address because the parts are pens, brushes, fonts, pointers and more; the
    // test asks only whether it is the same object.
    const void* Part;
  };
  struct TCase {
    const char* Name;
    std::function<TChartSeries*(TCustomChart*)> NewSeries;
    std::function<TForm*(TComponent*)> NewPage;
    // Called once for each series shown, so the same description yields the parts expected for the
    // first series and then for the other. The order matters: the last entry is the tab left open.
    std::function<std::vector<TPartTab>(TForm*, TChartSeries*)> Tabs;
  };
  const TCase Cases[] = {
      {"histogram", [](TCustomChart* O) -> TChartSeries* { return new THistogramSeries(O); },
       [](TComponent* O) -> TForm* { return new THistogramSeriesEditor(O); },
       [](TForm* F, TChartSeries* S) {
         // Each Tabs function gets the page that its own row created, which is what makes this
         // cast hold.
         auto* P = static_cast<THistogramSeriesEditor*>(F);
         return std::vector<TPartTab>{{{{P->PageControl1, P->TabBorder}}, S->Pen()},
                                      {{{P->PageControl1, P->TabLines}}, static_cast<THistogramSeries*>(S)->LinesPen()},
                                      {{{P->PageControl1, P->TabPattern}}, S->Brush()}};
       }},
      {"pyramid", [](TCustomChart* O) -> TChartSeries* { return new TPyramidSeries(O); },
       [](TComponent* O) -> TForm* { return new TPyramidSeriesEditor(O); },
       [](TForm* F, TChartSeries* S) {
         auto* P = static_cast<TPyramidSeriesEditor*>(F);
         return std::vector<TPartTab>{{{{P->PageControl1, P->TabBorder}}, S->Pen()},
                                      {{{P->PageControl1, P->TabPattern}}, S->Brush()}};
       }},
      {"volume pipe", [](TCustomChart* O) -> TChartSeries* { return new TVolumePipeSeries(O); },
       [](TComponent* O) -> TForm* { return new TVolumePipeSeriesEditor(O); },
       [](TForm* F, TChartSeries* S) {
         auto* P = static_cast<TVolumePipeSeriesEditor*>(F);
         return std::vector<TPartTab>{
             {{{P->PageControl1, P->TabBorder}}, S->Pen()},
             {{{P->PageControl1, P->TabLines}}, static_cast<TVolumePipeSeries*>(S)->LinesPen()},
             {{{P->PageControl1, P->TabPattern}}, S->Brush()}};
       }},
      {"tag cloud", [](TCustomChart* O) -> TChartSeries* { return new TTagCloudSeries(O); },
       [](TComponent* O) -> TForm* { return new TTagCloudEditor(O); },
       [](TForm* F, TChartSeries* S) {
         auto* P = static_cast<TTagCloudEditor*>(F);
         // The font belongs to the tag cloud itself, while pen and brush come through the series
         // base.
         return std::vector<TPartTab>{{{{P->PageControl1, P->TabFont}}, static_cast<TTagCloudSeries*>(S)->Font()},
                                      {{{P->PageControl1, P->TabBorder}}, S->Pen()},
                                      {{{P->PageControl1, P->TabPattern}}, S->Brush()}};
       }},
      {"ternary", [](TCustomChart* O) -> TChartSeries* { return new TTernarySeries(O); },
       [](TComponent* O) -> TForm* { return new TTernarySeriesEditor(O); },
       [](TForm* F, TChartSeries* S) {
         auto* P = static_cast<TTernarySeriesEditor*>(F);
         auto* T = static_cast<TTernarySeries*>(S);
         // The vertex part sits two levels down: the Vertex tab first and then its Format tab,
         // each in its own page control. The pointer and its pen are separate parts with separate
         // tabs.
         return std::vector<TPartTab>{
             {{{P->PageControl1, P->TabPointer}}, T->Pointer()},
             {{{P->PageControl1, P->TabVertex}, {P->PageVertex, P->TabVertexFormat}}, T->VertexTitle()},
             {{{P->PageControl1, P->TabBorder}}, T->Pointer()->Pen()}};
       }},
      {"calendar", [](TCustomChart* O) -> TChartSeries* { return new TCalendarSeries(O); },
       [](TComponent* O) -> TForm* { return new TCalendarSeriesEditor(O); },
       [](TForm* F, TChartSeries* S) {
         auto* P = static_cast<TCalendarSeriesEditor*>(F);
         // The calendar's cell tabs are left to a test of their own further down; here only its
         // lines are checked.
         return std::vector<TPartTab>{{{{P->PageControl1, P->TabLines}}, S->Pen()}};
       }},
      {"error point", [](TCustomChart* O) -> TChartSeries* { return new TErrorPointSeries(O); },
       [](TComponent* O) -> TForm* { return new TErrorPointSeriesEditor(O); },
       [](TForm* F, TChartSeries* S) {
         auto* P = static_cast<TErrorPointSeriesEditor*>(F);
         // Several borders share this one tab, and the left one is expected because it is the
         // first in the list.
         return std::vector<TPartTab>{
             {{{P->PageControl1, P->TabBorders}}, static_cast<TErrorPointSeries*>(S)->Errors()->Format()->Left()}};
       }},
      {"error", [](TCustomChart* O) -> TChartSeries* { return new TErrorSeries(O); },
       [](TComponent* O) -> TForm* { return new TErrorSeriesEditor(O); },
       [](TForm* F, TChartSeries* S) {
         auto* P = static_cast<TErrorSeriesEditor*>(F);
         return std::vector<TPartTab>{{{{P->PageControl1, P->TabBorder}}, static_cast<TErrorSeries*>(S)->ErrorPen()}};
       }},
      // Pages that are a shared part page themselves: the sheets of their
      // own nested pages.
      {"volume", [](TCustomChart* O) -> TChartSeries* { return new TVolumeSeries(O); },
       [](TComponent* O) -> TForm* { return new TVolumeSeriesEditor(O); },
       [](TForm* F, TChartSeries* S) {
         auto* P = static_cast<TVolumeSeriesEditor*>(F);
         // The gradient is reached through the fill of the series' pen, so three objects have to
         // follow the new series.
         return std::vector<TPartTab>{{{{P->PageControl1, P->TabGradient}}, S->Pen()->Fill()->Gradient()}};
       }},
      {"line point", [](TCustomChart* O) -> TChartSeries* { return new TMyPointSeries(O); },
       [](TComponent* O) -> TForm* { return new TLinePointEditor(O); },
       [](TForm* F, TChartSeries* S) {
         auto* P = static_cast<TLinePointEditor*>(F);
         // This page builds on the point page, so its pattern and border belong to the pointer and
         // not to the series.
         TSeriesPointer* Pointer = static_cast<TMyPointSeries*>(S)->Pointer();
         return std::vector<TPartTab>{{{{P->PageControl1, P->TabPattern}}, Pointer->Brush()},
                                      {{{P->PageControl1, P->TabBorder}}, Pointer->Pen()}};
       }},
  };
  // Another tab of each page control on the way, then the tab itself.
  const auto Open = [](const TPartTab& T) {
    for (const auto& [Pages, Sheet] : T.Path) {
      // Leaves the sheet first, so the next click is a real change of tab even if the sheet was in
      // front. Sheet 0 is left for tab 1 and any other for tab 0, so each page control needs at
      // least two tabs.
      Pages->ClickTab(Sheet->TabIndex() == 0 ? 1 : 0);
      Pages->ClickTab(Sheet->TabIndex());
    }
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The helper makes the page and both series; the first function runs while the first series is
    // shown, the second after the switch to the other.
    ExpectShownAgainForAnotherSeries(
        C.NewSeries, C.NewPage,
        [&](TForm* Page, TChartSeries* First) {
          for (const TPartTab& T : C.Tabs(Page, First)) {
            Open(T);
            // An ASSERT in a lambda ends only that lambda, so the second function may still run
            // after a failure here.
            ASSERT_EQ(PartEditedOnSheet(T.Path.back().second), T.Part);
          }
        },
        [&](TForm* Page, TChartSeries* Other) {
          const std::vector<TPartTab> Again = C.Tabs(Page, Other);
          // Checked before any click: the first pass ended on this tab, so its page must have been
          // linked again by the showing itself.
          EXPECT_EQ(PartEditedOnSheet(Again.back().Path.back().second), Again.back().Part) << "the tab left open";
          // Then each tab is opened again, since those behind the front one may be filled only
          // when they show.
          for (const TPartTab& T : Again) {
            Open(T);
            EXPECT_EQ(PartEditedOnSheet(T.Path.back().second), T.Part) << T.Path.back().second->Caption().toStdString();
          }
        });
  }
}

} // namespace
namespace {

// The calendar's cell tabs hold the sheets their shape editors lend them:
// shown again for another series, each editor edits that series' cell and
// its sheets stay usable (the page let go of the first series by
// disabling what it lent).
TEST(SpecialPagesShownAgain, TheCalendarsCellTabsEditTheOtherSeriesCells)
{
  ExpectShownAgainForAnotherSeries([](TCustomChart* O) -> TChartSeries* { return new TCalendarSeries(O); },
                                   [](TComponent* O) -> TForm* { return new TCalendarSeriesEditor(O); },
                                   [](TForm* F, TChartSeries*) {
                                     auto* P = static_cast<TCalendarSeriesEditor*>(F);
                                     // Only the Days tab is opened for the first series, yet the
                                     // check below expects the editors of all six cell kinds.
                                     P->PageControl1->ClickTab(P->TabDays->TabIndex());
                                   },
                                   [](TForm* F, TChartSeries* Other) {
                                     auto* P = static_cast<TCalendarSeriesEditor*>(F);
                                     auto* C = static_cast<TCalendarSeries*>(Other);
                                     // Each shape editor with the page control that holds its lent
                                     // sheets. The order must match Shapes below, since the two
                                     // arrays are read with the same index.
                                     const std::pair<TFormZuzShape*, TPageControl*> Cells[] = {
                                         {P->IDays, P->PCDays},         {P->IWeekDays, P->PCWeekDays},
                                         {P->IToday, P->PCToday},       {P->ISunday, P->PCSunday},
                                         {P->ITrailing, P->PCTrailing}, {P->IMonths, P->PCMonths}};
                                     // Taken from the other series, so an editor still holding a
                                     // shape of the first one fails the comparison.
                                     const TZuzCustomShape* Shapes[] = {C->Days(),   C->WeekDays(), C->Today(),
                                                                        C->Sunday(), C->Trailing(), C->Months()};
                                     for (size_t I = 0; I < 6; ++I) {
                                       ASSERT_NE(Cells[I].first, nullptr);
                                       EXPECT_EQ(Cells[I].first->TheShape, Shapes[I]);
                                       // Looks at each sheet and not just the front one, because a
                                       // single sheet left disabled would stay unusable.
                                       for (int32_t K = 0; K < Cells[I].second->PageCount(); ++K)
                                         EXPECT_TRUE(Cells[I].second->Pages(K)->Enabled()) << I << " " << K;
                                     }
                                   });
}

} // namespace
namespace {

// A page on the series page, shown again by a program for another series
// of its kind (the series in its Tag): the tabs it inserted into the series
// page for the first series make way for tabs on the other one's parts; the
// series page offers the same tabs in the same order.
TEST_F(SpecialPagesTest, InsertedTabsFollowTheSeriesShownAgain)
{
  // A tab that the page adds to the series page, with a function that picks the object it must
  // edit from a given series.
  struct TInserted {
    String Caption;
    std::function<const TObject*(TChartSeries*)> Edited;
  };
  struct TCase {
    const char* Name;
    // Captures the fixture, so both series of a case go into its chart under the names given.
    std::function<TChartSeries*(const char*)> Add;
    std::vector<TInserted> Tabs;
  };
  // For tabs whose page edits the whole series and not one of its parts.
  const auto Itself = [](TChartSeries* S) -> const TObject* { return S; };
  // The point and figure, high-low and equi-volume tabs edit pointers of the series; the bar,
  // donut and gauge tabs edit the series as a whole. The equalizer has one of each.
  const TCase Cases[] = {
      {"point and figure",
       [this](const char* N) -> TChartSeries* { return AddKind<TPointFigureSeries>(N); },
       {{ZuzMsg_Up, [](TChartSeries* S) -> const TObject* { return static_cast<TPointFigureSeries*>(S)->UpSymbol(); }},
        {ZuzMsg_Down,
         [](TChartSeries* S) -> const TObject* { return static_cast<TPointFigureSeries*>(S)->DownSymbol(); }}}},
      {"high-low line",
       [this](const char* N) -> TChartSeries* { return AddKind<THighLowLineSeries>(N); },
       {{ZuzMsg_ValuesHigh,
         [](TChartSeries* S) -> const TObject* { return static_cast<THighLowLineSeries*>(S)->HighPointer(); }},
        {ZuzMsg_ValuesLow,
         [](TChartSeries* S) -> const TObject* { return static_cast<THighLowLineSeries*>(S)->LowPointer(); }}}},
      {"equi-volume",
       [this](const char* N) -> TChartSeries* { return AddKind<TEquiVolumeSeries>(N); },
       {{ZuzMsg_EquiVolPoint,
         [](TChartSeries* S) -> const TObject* { return static_cast<TEquiVolumeSeries*>(S)->VolumePointer(); }}}},
      {"error bar",
       [this](const char* N) -> TChartSeries* { return AddKind<TErrorBarSeries>(N); },
       {{ZuzMsg_GalleryBar, Itself}}},
      {"image bar",
       [this](const char* N) -> TChartSeries* { return AddKind<TImageBarSeries>(N); },
       {{ZuzMsg_GalleryBar, Itself}}},
      {"equalizer",
       [this](const char* N) -> TChartSeries* { return AddKind<TEqualizerSeries>(N); },
       {{ZuzMsg_GalleryBar, Itself},
        {ZuzMsg_GalleryPoint,
         [](TChartSeries* S) -> const TObject* {
           // The point tab of the equalizer edits the pointer of its high marker, which lies two
           // steps away from the series.
           return static_cast<TEqualizerSeries*>(S)->HighMarker()->Pointer();
         }}}},
      {"donut",
       [this](const char* N) -> TChartSeries* { return AddKind<TDonutSeries>(N); },
       {{ZuzMsg_GalleryDonut, Itself}}},
      {"activity gauge",
       [this](const char* N) -> TChartSeries* { return AddKind<TActivityGauge>(N); },
       {{ZuzMsg_GalleryActivityGauge, Itself}}},
      {"error point",
       [this](const char* N) -> TChartSeries* { return AddKind<TErrorPointSeries>(N); },
       {{ZuzMsg_GalleryPoint,
         [](TChartSeries* S) -> const TObject* { return static_cast<TErrorPointSeries*>(S)->Pointer(); }}}},
      {"box plot",
       [this](const char* N) -> TChartSeries* { return AddKind<TBoxSeries>(N); },
       {{ZuzMsg_Box, [](TChartSeries* S) -> const TObject* { return static_cast<TBoxSeries*>(S)->Pointer(); }},
        {ZuzMsg_ExtrOut, [](TChartSeries* S) -> const TObject* { return static_cast<TBoxSeries*>(S)->ExtrOut(); }},
        {ZuzMsg_MildOut, [](TChartSeries* S) -> const TObject* { return static_cast<TBoxSeries*>(S)->MildOut(); }}}},
  };
  // What the page on the series page's tab captioned Caption edits.
  const auto EditedOn = [this](const String& Caption) -> const TObject* {
    for (int32_t I = 0; I < Page->PageSeries->PageCount(); ++I) {
      TTabSheet* Sheet = Page->PageSeries->Pages(I);
      // Hidden and empty sheets are passed over, so a tab that is out of use cannot answer for the
      // one the user sees.
      if (Sheet->TabVisible() && Sheet->Caption() == Caption && Sheet->ControlCount() > 0)
        return ObjectInTag(Sheet->Controls(0));
    }
    // Null stands for no such tab, which then differs from the expected part and fails the check.
    return nullptr;
  };
  int32_t Made = 0;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    ++Made;
    // The number keeps the names apart in the one chart that all the cases share: "First1" and
    // "Other1", then "First2" and "Other2". The text lives only until the call returns.
    TChartSeries* First = C.Add(("First" + std::to_string(Made)).c_str());
    // Added before the page opens, so that nothing but the switch itself can change the tabs.
    TChartSeries* Other = C.Add(("Other" + std::to_string(Made)).c_str());
    Open(First);
    // The series' own page inside the series page. It is the one that inserted the tabs, so it is
    // the one to be shown again.
    TForm* Shown = FormatEditorOf(Page);
    ASSERT_NE(Shown, nullptr);
    for (const TInserted& T : C.Tabs)
      ASSERT_EQ(EditedOn(T.Caption), T.Edited(First)) << T.Caption.toStdString();
    // Captions in their order on screen; comparing the lists catches a tab that came back in
    // another place.
    const QStringList Before = VisibleTabs();
    ShowPageAgainFor(Shown, Other);
    EXPECT_EQ(VisibleTabs(), Before);
    for (const TInserted& T : C.Tabs) {
      // A count of 2 would mean that the first series' tab was left beside the new one, and 0 that
      // none was put back.
      EXPECT_EQ(TabsNamed(T.Caption), 1) << VisibleTabs().join(u',').toStdString();
      // The caption is the same for both series, so only the edited object tells whether the tab
      // really changed over.
      EXPECT_EQ(EditedOn(T.Caption), T.Edited(Other)) << T.Caption.toStdString();
    }
  }
}

} // namespace
