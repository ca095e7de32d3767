// The pie page and the circled page: on the series page (the circled
// page on its own "Circled" tab) and alone in a form, each control written
// as a user writes it with the pie and the chart's next picture checked,
// and the enabling rules between the controls.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ChartLegend.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/LegendEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/series/PieSeries.h"
#include "chart/editor/series/PieSeriesEditor.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/series/CircledSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <functional>
#include <typeinfo>

namespace {

// A pie of three slices in Chart.
TPieSeries* AddSamplePie(TEditorChart& Chart)
{
  auto* Pie = new TPieSeries(&Chart);
  Chart.AddSeries(Pie);
  for (double V : {3.0, 5.0, 8.0})
    Pie->Add(V);
  return Pie;
}

// The pie page embedded for Pie in a page of Host, outside any series page.
TPieSeriesEditor* EmbedPiePage(TEditorHost& Host, TPieSeries* Pie)
{
  TPanel* Parent = Host.AddClientPage();
  auto* E = new TPieSeriesEditor(Parent);
  E->SetAlign(alClient);
  AddFormTo(E, Parent, Pie);
  return E;
}

class PieSeriesPages : public SeriesPageTest {
protected:
  void SetUp() override
  {
    SeriesPageTest::SetUp();
    Pie = static_cast<TPieSeries*>(Kind("TPieSeries"));
    Open(Pie);
  }
  TPieSeriesEditor* PiePage() const { return FormatEditor<TPieSeriesEditor>(); }
  TCircledSeriesEditor* CircledPage() const
  {
    for (int32_t I = 0; I < Page->PageSeries->PageCount(); ++I) {
      TTabSheet* Tab = Page->PageSeries->Pages(I);
      if (Tab->Caption() == QStringLiteral("Circled") && Tab->ControlCount() > 0)
        return dynamic_cast<TCircledSeriesEditor*>(Tab->Controls(0));
    }
    return nullptr;
  }
  TPieSeries* Pie = nullptr;
};

TEST_F(PieSeriesPages, PieHasItsPageAndACircledTab)
{
  ASSERT_NE(PiePage(), nullptr);
  EXPECT_EQ(PiePage()->Pie, Pie);
  ASSERT_NE(CircledPage(), nullptr);
  EXPECT_TRUE(VisibleTabs().contains(QStringLiteral("Circled")));
  // Opening the pie again adds no second circled tab.
  Open(Kind("TLineSeries"));
  Open(Pie);
  EXPECT_EQ(VisibleTabs().count(QStringLiteral("Circled")), 1);
}

TEST_F(PieSeriesPages, PieInputsWriteThePie)
{
  struct Row {
    const char* Name;
    std::function<void(TPieSeriesEditor&)> Input;
    std::function<bool(TPieSeries&)> Holds;
    bool Paints;
  };
  const Row Rows[] = {
      {"explode biggest", [](TPieSeriesEditor& E) { E.SEExpBig->SetText(QStringLiteral("30")); },
       [](TPieSeries& P) { return P.ExplodeBiggest() == 30; }, true},
      {"total angle", [](TPieSeriesEditor& E) { E.Edit1->SetText(QStringLiteral("180")); },
       [](TPieSeries& P) { return P.AngleSize() == 180; }, true},
      {"patterns", [](TPieSeriesEditor& E) { ToggleCheck(E.CBPatterns); },
       [](TPieSeries& P) { return P.UsePatterns(); }, true},
      {"edge none", [](TPieSeriesEditor& E) { ChooseItem(E.CBEdgeStyle, 0); },
       [](TPieSeries& P) { return P.EdgeStyle() == TEdgeStyle::edNone; }, false},
      {"edge flat", [](TPieSeriesEditor& E) { ChooseItem(E.CBEdgeStyle, 1); },
       [](TPieSeries& P) { return P.EdgeStyle() == TEdgeStyle::edFlat; }, false},
      {"edge curved", [](TPieSeriesEditor& E) { ChooseItem(E.CBEdgeStyle, 2); },
       [](TPieSeries& P) { return P.EdgeStyle() == TEdgeStyle::edCurved; }, false},
      {"concentric", [](TPieSeriesEditor& E) { ChooseItem(E.CBMultiple, 2); },
       [](TPieSeries& P) { return P.MultiPie() == mpConcentric; }, false},
      {"transparency", [](TPieSeriesEditor& E) { E.TBTransp->SetPosition(50); },
       [](TPieSeries& P) { return P.Transparency() == 50; }, true},
      {"bevel", [](TPieSeriesEditor& E) { E.TBBevel->SetPosition(40); },
       [](TPieSeries& P) { return P.BevelPercent() == 40; }, true},
      {"one colour", [](TPieSeriesEditor& E) { ToggleCheck(E.CBColorEach); },
       [](TPieSeries& P) { return !P.ColorEachPoint(); }, true},
      {"marks inside", [](TPieSeriesEditor& E) { ToggleCheck(E.CBMarksInside); },
       [](TPieSeries& P) { return P.PieMarks()->InsideSlice(); }, true},
      {"leg size", [](TPieSeriesEditor& E) { E.TBLegSize->SetPosition(30); },
       [](TPieSeries& P) { return P.PieMarks()->LegSize() == 30; }, false},
      {"gradient bright", [](TPieSeriesEditor& E) { E.TBBright->SetPosition(100); },
       [](TPieSeries& P) { return P.GradientBright() == 100; }, false},
      {"other below value",
       [](TPieSeriesEditor& E) {
         ChooseItem(E.CBOther, 2);
         E.EOtherValue->SetText(QStringLiteral("12.5"));
       },
       [](TPieSeries& P) { return P.OtherSlice()->Style() == poBelowValue && P.OtherSlice()->Value() == 12.5; }, true},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TearDown();
    SetUp();
    TPieSeriesEditor* E = PiePage();
    ASSERT_NE(E, nullptr);
    const QImage Before = Render();
    R.Input(*E);
    EXPECT_TRUE(R.Holds(*Pie));
    if (R.Paints) {
      EXPECT_NE(Render(), Before);
    }
  }
}

TEST_F(PieSeriesPages, OtherSliceEdits)
{
  TPieSeriesEditor* E = PiePage();
  ChooseItem(E->CBOther, 0);
  EXPECT_FALSE(E->EOtherValue->Enabled());
  EXPECT_FALSE(E->EOtherLabel->Enabled());
  ChooseItem(E->CBOther, 1);
  EXPECT_EQ(Pie->OtherSlice()->Style(), poBelowPercent);
  EXPECT_TRUE(E->EOtherValue->Enabled());
  EXPECT_TRUE(E->EOtherLabel->Enabled());

  E->EOtherValue->SetText(QStringLiteral("2.5"));
  EXPECT_EQ(Pie->OtherSlice()->Value(), 2.5);
  E->EOtherValue->SetText(QString());
  EXPECT_EQ(Pie->OtherSlice()->Value(), 2.5);
  {
    // The conversion error goes to the application's handler: the change
    // comes from the edit's window.
    THandledExceptions Handled;
    E->EOtherValue->SetText(QStringLiteral("abc"));
    EXPECT_TRUE(Handled.TookOne(typeid(EConvertError), QStringLiteral("'abc' is not a valid floating point value")));
  }
  EXPECT_EQ(Pie->OtherSlice()->Value(), 2.5);
  E->EOtherLabel->SetText(QStringLiteral("Rest"));
  EXPECT_EQ(Pie->OtherSlice()->Text(), QStringLiteral("Rest"));

  // The other slice's own legend page, made once.
  OpenTab(E->TabGroup);
  E->PageControl3->ClickTab(E->TabOtherLegend->TabIndex());
  ASSERT_NE(E->ILegendEditor, nullptr);
  EXPECT_EQ(E->ILegendEditor->Legend(), Pie->OtherSlice()->Legend());
}

// The other slice's value is shown and read with the process' decimal
// separator, whatever it is.
TEST_F(PieSeriesPages, OtherSliceValueFollowsTheDecimalSeparator)
{
  const QChar Was = FormatSettings.DecimalSeparator;
  const auto Restore = qScopeGuard([Was] { FormatSettings.DecimalSeparator = Was; });
  FormatSettings.DecimalSeparator = QLatin1Char(',');
  Pie->OtherSlice()->SetValue(7.25);
  Open(Kind("TLineSeries"));
  Open(Pie);
  TPieSeriesEditor* E = PiePage();
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->EOtherValue->Text(), QStringLiteral("7,25"));
  ChooseItem(E->CBOther, 2);
  E->EOtherValue->SetText(QStringLiteral("12,5"));
  EXPECT_EQ(Pie->OtherSlice()->Value(), 12.5);
}

// Program code may free the other slice's legend while its page shows it:
// clearing it, or assigning a slice that has none. The legend page must not
// go on writing the freed legend; visited again it edits the pie's legend.
TEST_F(PieSeriesPages, TheOtherSliceLegendPageLetsGoOfAFreedLegend)
{
  struct Row {
    const char* Name;
    std::function<void(TPieSeries&)> Free;
  };
  const Row Rows[] = {
      {"cleared", [](TPieSeries& P) { P.OtherSlice()->SetLegend(nullptr); }},
      {"slice without legend assigned",
       [](TPieSeries& P) {
         TPieSeries Plain(nullptr);
         P.SetOtherSlice(Plain.OtherSlice());
       }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TearDown();
    SetUp();
    TPieSeriesEditor* E = PiePage();
    ASSERT_NE(E, nullptr);
    OpenTab(E->TabGroup);
    E->PageControl3->ClickTab(E->TabOtherLegend->TabIndex());
    ASSERT_NE(E->ILegendEditor, nullptr);
    // The sub-pages built on the legend's parts exist too.
    E->ILegendEditor->PageControl1->ClickTab(E->ILegendEditor->TabFormat->TabIndex());
    E->ILegendEditor->PageControl1->ClickTab(E->ILegendEditor->TabLines->TabIndex());
    ASSERT_NE(E->ILegendEditor->ILinesObject, nullptr);

    R.Free(*Pie);
    ASSERT_EQ(Pie->OtherSlice()->LegendIfAny(), nullptr);
    // No page is left on the freed legend.
    EXPECT_EQ(E->ILegendEditor, nullptr);
    for (int32_t I = 0; I < E->TabOtherLegend->ControlCount(); ++I)
      EXPECT_EQ(dynamic_cast<TFormZuzLegend*>(E->TabOtherLegend->Controls(I)), nullptr);

    // Visited again, the page edits the legend the pie has now.
    E->PageControl3->ClickTab(E->TabOtherGeneral->TabIndex());
    E->PageControl3->ClickTab(E->TabOtherLegend->TabIndex());
    ASSERT_NE(E->ILegendEditor, nullptr);
    TChartLegend* Now = Pie->OtherSlice()->LegendIfAny();
    ASSERT_NE(Now, nullptr);
    EXPECT_EQ(E->ILegendEditor->Legend(), Now);
    // The other slice's legend starts hidden; "&Visible" shows it.
    ASSERT_FALSE(Now->Visible());
    ToggleCheck(E->ILegendEditor->CBShow);
    EXPECT_TRUE(Now->Visible());
  }
}

// A pie page outside the series page outlives the pie it edits: it lets go
// of the pie and of the pages built on its parts, and writes nothing.
TEST(PieSeriesAlone, APieFreedUnderItsPageIsLetGo)
{
  TEditorChart Chart;
  TPieSeries* Pie = AddSamplePie(Chart);
  TEditorHost Host(480, 360);
  TPieSeriesEditor* E = EmbedPiePage(Host, Pie);
  E->PageControl1->ClickTab(E->TabGroup->TabIndex());
  E->PageControl3->ClickTab(E->TabOtherLegend->TabIndex());
  E->PageControl1->ClickTab(E->TabFrame->TabIndex());
  E->PageControl1->ClickTab(E->TabGradient->TabIndex());
  E->PageControl1->ClickTab(E->TabBorder->TabIndex());
  E->PageControl2->ClickTab(E->TabPen->TabIndex());
  ASSERT_NE(E->ILegendEditor, nullptr);

  delete Pie;
  EXPECT_EQ(E->Pie, nullptr);
  EXPECT_EQ(E->ILegendEditor, nullptr);
  EXPECT_EQ(E->IBorderEditor, nullptr);
  EXPECT_EQ(E->IFrameEditor, nullptr);
  EXPECT_EQ(E->IGradientEditor, nullptr);
  EXPECT_EQ(E->tmpCircled, nullptr);
  for (TTabSheet* Sheet : {E->TabOtherLegend, E->TabPen, E->TabFrame, E->TabGradient})
    for (int32_t I = 0; I < Sheet->ControlCount(); ++I)
      EXPECT_EQ(dynamic_cast<TCustomForm*>(Sheet->Controls(I)), nullptr) << Sheet->Caption().toStdString();
  // The gradient's bright track bar stays, and still shows its moves.
  E->TBBright->SetPosition(50);
  EXPECT_EQ(E->LBright->Caption(), QStringLiteral("50"));
  // The controls write nothing now, and the page can be shown and freed.
  E->PageControl1->ClickTab(E->TabOptions->TabIndex());
  E->SEExpBig->SetText(QStringLiteral("30"));
  ToggleCheck(E->CBPatterns);
  E->Hide();
  E->Show();
  delete E;
}

// A page the user cannot see writes through every control but those that
// edit only while shown; filling the controls writes nothing either way.
// Each row is also run shown, so that its input is known to reach the pie.
TEST(PieSeriesAlone, HiddenPagesWriteExceptThroughTheShownOnlyControls)
{
  struct Row {
    const char* Name;
    bool ShownOnly;
    std::function<void(TPieSeriesEditor&)> Input;
    std::function<double(TPieSeriesEditor&)> Read;
    std::function<void(TPieSeriesEditor&)> Prepare = nullptr;
  };
  const auto Circled = [](TPieSeriesEditor& E) { return static_cast<TCircledSeries*>(E.Pie); };
  const Row Rows[] = {
      {"explode biggest", true, [](TPieSeriesEditor& E) { E.SEExpBig->SetText(QStringLiteral("30")); },
       [](TPieSeriesEditor& E) { return E.Pie->ExplodeBiggest(); }},
      {"total angle", true, [](TPieSeriesEditor& E) { E.Edit1->SetText(QStringLiteral("180")); },
       [](TPieSeriesEditor& E) { return E.Pie->AngleSize(); }},
      {"dark 3D", true, [](TPieSeriesEditor& E) { ToggleCheck(E.CBDark3d); },
       [](TPieSeriesEditor& E) { return E.Pie->Dark3D(); }},
      {"patterns", false, [](TPieSeriesEditor& E) { ToggleCheck(E.CBPatterns); },
       [](TPieSeriesEditor& E) { return E.Pie->UsePatterns(); }},
      {"multiple pies", false, [](TPieSeriesEditor& E) { ChooseItem(E.CBMultiple, 2); },
       [](TPieSeriesEditor& E) { return E.Pie->MultiPie(); }},
      {"edge style", false, [](TPieSeriesEditor& E) { ChooseItem(E.CBEdgeStyle, 2); },
       [](TPieSeriesEditor& E) { return static_cast<int>(E.Pie->EdgeStyle()); }},
      {"transparency", true, [](TPieSeriesEditor& E) { E.TBTransp->SetPosition(50); },
       [](TPieSeriesEditor& E) { return E.Pie->Transparency(); }},
      {"bevel percent", true, [](TPieSeriesEditor& E) { E.TBBevel->SetPosition(50); },
       [](TPieSeriesEditor& E) { return E.Pie->BevelPercent(); }},
      {"bevel bright", false, [](TPieSeriesEditor& E) { E.TBBevelBright->SetPosition(100); },
       [](TPieSeriesEditor& E) { return E.Pie->Bevel()->Bright(); }},
      {"bevel border", false, [](TPieSeriesEditor& E) { ToggleCheck(E.CBBevelBorder); },
       [](TPieSeriesEditor& E) { return E.Pie->Bevel()->UseBorder(); }},
      {"dark border", true, [](TPieSeriesEditor& E) { E.TBDark->SetPosition(200); },
       [](TPieSeriesEditor& E) { return E.Pie->DarkPen(); }},
      {"other style", false, [](TPieSeriesEditor& E) { ChooseItem(E.CBOther, 1); },
       [](TPieSeriesEditor& E) { return E.Pie->OtherSlice()->Style(); }},
      {"other value", false, [](TPieSeriesEditor& E) { E.EOtherValue->SetText(QStringLiteral("7")); },
       [](TPieSeriesEditor& E) { return E.Pie->OtherSlice()->Value(); }},
      {"other label", false, [](TPieSeriesEditor& E) { E.EOtherLabel->SetText(QStringLiteral("Rest")); },
       [](TPieSeriesEditor& E) { return E.Pie->OtherSlice()->Text() == QStringLiteral("Rest"); }},
      {"colour each", false, [](TPieSeriesEditor& E) { ToggleCheck(E.CBColorEach); },
       [](TPieSeriesEditor& E) { return E.Pie->ColorEachPoint(); }},
      {"palette", false, [](TPieSeriesEditor& E) { ChooseItem(E.CBPalette, 3); },
       [](TPieSeriesEditor& E) { return static_cast<TCustomChart*>(E.Pie->ParentChart())->ColorPaletteIndex(); }},
      {"auto mark position", false, [](TPieSeriesEditor& E) { ToggleCheck(E.CBMarksAutoPosition); },
       [](TPieSeriesEditor& E) { return E.Pie->AutoMarkPosition(); }},
      {"vertical centre", false, [](TPieSeriesEditor& E) { ToggleCheck(E.CBVertCenter); },
       [](TPieSeriesEditor& E) { return E.Pie->PieMarks()->VertCenter(); }},
      {"inside slice", false, [](TPieSeriesEditor& E) { ToggleCheck(E.CBMarksInside); },
       [](TPieSeriesEditor& E) { return E.Pie->PieMarks()->InsideSlice(); }},
      {"rotated", false, [](TPieSeriesEditor& E) { ToggleCheck(E.CBRotated); },
       [](TPieSeriesEditor& E) { return E.Pie->PieMarks()->Rotated(); }},
      {"rotate style", false, [](TPieSeriesEditor& E) { ChooseItem(E.CBRotateStyle, 1); },
       [](TPieSeriesEditor& E) { return static_cast<int>(E.Pie->PieMarks()->RotateStyle()); }},
      {"leg size", false, [](TPieSeriesEditor& E) { E.TBLegSize->SetPosition(30); },
       [](TPieSeriesEditor& E) { return E.Pie->PieMarks()->LegSize(); }},
      {"empty slices", false, [](TPieSeriesEditor& E) { ToggleCheck(E.CBMarksEmpty); },
       [](TPieSeriesEditor& E) { return E.Pie->PieMarks()->EmptySlice(); }},
      {"gradient bright", false, [](TPieSeriesEditor& E) { E.TBBright->SetPosition(100); },
       [](TPieSeriesEditor& E) { return E.Pie->GradientBright(); }},
      {"circled", false, [](TPieSeriesEditor& E) { ToggleCheck(E.tmpCircled->CBCircled); },
       [Circled](TPieSeriesEditor& E) { return Circled(E)->Circled(); }},
      {"3 dimensions", false, [](TPieSeriesEditor& E) { ToggleCheck(E.tmpCircled->CB3D); },
       [](TPieSeriesEditor& E) { return E.Pie->ParentChart()->View3D(); }},
      {"rotation", true, [](TPieSeriesEditor& E) { E.tmpCircled->TBRotation->SetPosition(90); },
       [Circled](TPieSeriesEditor& E) { return Circled(E)->RotationAngle(); }},
      {"horizontal radius", true, [](TPieSeriesEditor& E) { E.tmpCircled->Edit2->SetText(QStringLiteral("80")); },
       [Circled](TPieSeriesEditor& E) { return Circled(E)->CustomXRadius(); }},
      {"vertical radius", true, [](TPieSeriesEditor& E) { E.tmpCircled->Edit3->SetText(QStringLiteral("60")); },
       [Circled](TPieSeriesEditor& E) { return Circled(E)->CustomYRadius(); }},
      // Checking "Auto" resets its up-down; the radius follows only where
      // the radius edit writes.
      {"horizontal auto", false, [](TPieSeriesEditor& E) { E.tmpCircled->CBAutoXR->SetChecked(true); },
       [](TPieSeriesEditor& E) { return E.tmpCircled->UDX->Position(); },
       [](TPieSeriesEditor& E) {
         E.tmpCircled->UDX->SetPosition(80);
         E.tmpCircled->CBAutoXR->SetChecked(false);
       }},
      {"vertical auto", false, [](TPieSeriesEditor& E) { E.tmpCircled->CBAutoYR->SetChecked(true); },
       [](TPieSeriesEditor& E) { return E.tmpCircled->UDY->Position(); },
       [](TPieSeriesEditor& E) {
         E.tmpCircled->UDY->SetPosition(60);
         E.tmpCircled->CBAutoYR->SetChecked(false);
       }},
      {"same for all series", true, [](TPieSeriesEditor& E) { ToggleCheck(E.tmpCircled->CBUniqueRadius); },
       [Circled](TPieSeriesEditor& E) { return Circled(E)->UniqueCustomRadius(); }},
  };
  for (const Row& R : Rows) {
    for (const bool Shown : {true, false}) {
      SCOPED_TRACE(std::string(R.Name) + (Shown ? " shown" : " hidden"));
      TEditorChart Chart;
      Chart.SetView3D(true);
      TPieSeries* Pie = AddSamplePie(Chart);
      TEditorHost Host(480, 360);
      TPieSeriesEditor* E = EmbedPiePage(Host, Pie);
      ASSERT_NE(E->tmpCircled, nullptr);
      // The circled page learns its series when first shown.
      E->PageControl1->ClickTab(E->TabCircled->TabIndex());
      ASSERT_EQ(E->tmpCircled->Circled, Pie);
      if (!Shown)
        E->Hide();
      if (R.Prepare)
        R.Prepare(*E);
      const double Before = R.Read(*E);
      R.Input(*E);
      EXPECT_EQ(R.Read(*E) != Before, Shown || !R.ShownOnly);
      delete E;
    }
  }
}

// Shown again for another pie, the page's legend, pen, frame, gradient and
// circled pages edit that pie, not the one before.
TEST(PieSeriesAlone, AnotherPieReachesThePagesAlreadyMade)
{
  TEditorChart Chart;
  TPieSeries* Pies[2] = {AddSamplePie(Chart), AddSamplePie(Chart)};
  TEditorHost Host(480, 360);
  TPieSeriesEditor* E = EmbedPiePage(Host, Pies[0]);
  auto OpenParts = [E] {
    E->PageControl1->ClickTab(E->TabGroup->TabIndex());
    E->PageControl3->ClickTab(E->TabOtherGeneral->TabIndex());
    E->PageControl3->ClickTab(E->TabOtherLegend->TabIndex());
    E->PageControl1->ClickTab(E->TabBorder->TabIndex());
    E->PageControl2->ClickTab(E->TabBevel->TabIndex());
    E->PageControl2->ClickTab(E->TabPen->TabIndex());
  };
  OpenParts();
  ASSERT_NE(E->ILegendEditor, nullptr);
  ASSERT_NE(E->IBorderEditor, nullptr);

  E->Hide();
  E->SetTag(reinterpret_cast<intptr_t>(Pies[1]));
  E->Show();
  EXPECT_EQ(E->Pie, Pies[1]);
  OpenParts();
  ASSERT_NE(E->ILegendEditor, nullptr);
  EXPECT_EQ(E->ILegendEditor->Legend(), Pies[1]->OtherSlice()->LegendIfAny());
  ASSERT_NE(E->IBorderEditor, nullptr);
  EXPECT_EQ(E->IBorderEditor->ThePen, Pies[1]->PiePen());
  ASSERT_NE(E->tmpCircled, nullptr);
  E->PageControl1->ClickTab(E->TabCircled->TabIndex());
  EXPECT_EQ(E->tmpCircled->Circled, Pies[1]);
  EXPECT_EQ(E->PageControl1->PageCount(), 8);
  // The first pie's legend freed now is no longer the page's concern.
  Pies[0]->OtherSlice()->SetLegend(nullptr);
  EXPECT_NE(E->ILegendEditor, nullptr);
  delete E;
}

// A sheet whose page went (with another pie, or a legend freed by program
// code) stays the active one inside its tab: the user coming back to the
// tab sees that sheet, made anew for what the pie has now, not empty.
TEST(PieSeriesAlone, ASheetWhosePageWentIsMadeAgainWhenItsTabIsShown)
{
  struct TWay {
    const char* Name;
    std::function<void(TPieSeriesEditor&, TPieSeries* Other)> Drop;
  };
  const TWay Ways[] = {
      {"shown for another pie",
       [](TPieSeriesEditor& E, TPieSeries* Other) {
         E.Hide();
         E.SetTag(reinterpret_cast<intptr_t>(Other));
         E.Show();
       }},
      {"legend freed by program code",
       [](TPieSeriesEditor& E, TPieSeries*) { E.Pie->OtherSlice()->SetLegend(nullptr); }},
  };
  for (const TWay& W : Ways) {
    SCOPED_TRACE(W.Name);
    TEditorChart Chart;
    TPieSeries* Pies[2] = {AddSamplePie(Chart), AddSamplePie(Chart)};
    TEditorHost Host(480, 360);
    TPieSeriesEditor* E = EmbedPiePage(Host, Pies[0]);
    E->PageControl1->ClickTab(E->TabBorder->TabIndex());
    E->PageControl2->ClickTab(E->TabPen->TabIndex());
    E->PageControl1->ClickTab(E->TabGroup->TabIndex());
    E->PageControl3->ClickTab(E->TabOtherLegend->TabIndex());
    ASSERT_NE(E->ILegendEditor, nullptr);
    E->PageControl1->ClickTab(E->TabOptions->TabIndex());
    W.Drop(*E, Pies[1]);
    ASSERT_EQ(E->ILegendEditor, nullptr);

    E->PageControl1->ClickTab(E->TabGroup->TabIndex());
    ASSERT_EQ(E->PageControl3->ActivePage(), E->TabOtherLegend);
    ASSERT_NE(E->ILegendEditor, nullptr);
    EXPECT_EQ(E->ILegendEditor->Legend(), E->Pie->OtherSlice()->LegendIfAny());
    EXPECT_EQ(E->TabOtherLegend->ControlCount(), 1);
    E->PageControl1->ClickTab(E->TabBorder->TabIndex());
    ASSERT_EQ(E->PageControl2->ActivePage(), E->TabPen);
    ASSERT_NE(E->IBorderEditor, nullptr);
    EXPECT_EQ(E->IBorderEditor->ThePen, E->Pie->PiePen());
    EXPECT_EQ(E->TabPen->ControlCount(), 1);
    delete E;
  }
}

TEST_F(PieSeriesPages, EnablingRules)
{
  TPieSeriesEditor* E = PiePage();
  // The fixture's chart is 2D.
  EXPECT_FALSE(E->CBDark3d->Enabled());
  Chart->SetView3D(true);
  Open(Kind("TLineSeries"));
  Open(Pie);
  E = PiePage();
  EXPECT_TRUE(E->CBDark3d->Enabled());

  ToggleCheck(E->CBRotated);
  EXPECT_TRUE(E->CBRotateStyle->Enabled());
  ToggleCheck(E->CBRotated);
  EXPECT_FALSE(E->CBRotateStyle->Enabled());

  ASSERT_TRUE(Pie->ColorEachPoint());
  EXPECT_TRUE(E->CBPalette->Enabled());
  ChooseItem(E->CBPalette, 0);
  EXPECT_EQ(static_cast<TCustomChart*>(Chart.get())->ColorPaletteIndex(), -1);
  ChooseItem(E->CBPalette, 3);
  EXPECT_EQ(static_cast<TCustomChart*>(Chart.get())->ColorPaletteIndex(), 2);
}

TEST_F(PieSeriesPages, CircledPage)
{
  TCircledSeriesEditor* C = CircledPage();
  ASSERT_NE(C, nullptr);
  ASSERT_NE(dynamic_cast<TTabSheet*>(C->Parent()), nullptr);
  OpenTab(static_cast<TTabSheet*>(C->Parent()));
  EXPECT_EQ(C->Circled, Pie);
  EXPECT_TRUE(C->CBAutoXR->Checked());

  C->Edit2->SetText(QStringLiteral("80"));
  EXPECT_EQ(Pie->CustomXRadius(), 80);
  EXPECT_FALSE(C->CBAutoXR->Checked());
  ToggleCheck(C->CBAutoXR);
  EXPECT_EQ(Pie->CustomXRadius(), 0);
  EXPECT_EQ(C->Edit2->Text(), QStringLiteral("0"));
  C->Edit3->SetText(QStringLiteral("60"));
  C->Edit3->SetText(QStringLiteral("0"));
  EXPECT_TRUE(C->CBAutoYR->Checked());

  const QImage Before = Render();
  C->TBRotation->SetPosition(90);
  EXPECT_EQ(Pie->RotationAngle(), 90);
  EXPECT_NE(Render(), Before);

  ASSERT_FALSE(Chart->View3D());
  ToggleCheck(C->CB3D);
  EXPECT_TRUE(Chart->View3D());

  // Shown again, the page keeps its one shadow editor.
  TZuzShadowEditor* Shadow = C->IShadowEditor;
  ASSERT_NE(Shadow, nullptr);
  const int32_t Children = C->TabShadow->ControlCount();
  Open(Kind("TLineSeries"));
  Open(Pie);
  C = CircledPage();
  ASSERT_NE(C, nullptr);
  C->Hide();
  C->Show();
  EXPECT_EQ(C->TabShadow->ControlCount(), Children);
}

// The palette list is offered at show time whenever the pie has a chart
// to take a palette; afterwards "Color Each slice" switches it, and the
// colour button the other way.
TEST_F(PieSeriesPages, ThePaletteIsOfferedWithAChartThenFollowsColourEach)
{
  for (const bool Each : {false, true}) {
    SCOPED_TRACE(Each ? "colour each" : "one colour");
    Pie->SetColorEachPoint(Each);
    Open(Kind("TLineSeries"));
    Open(Pie);
    TPieSeriesEditor* E = PiePage();
    EXPECT_TRUE(E->CBPalette->Enabled());
    EXPECT_EQ(E->BColor->Enabled(), !Each);
    ToggleCheck(E->CBColorEach);
    EXPECT_EQ(E->CBPalette->Enabled(), !Each);
    EXPECT_EQ(E->BColor->Enabled(), Each);
  }
}

TEST(PieSeriesAlone, WithoutAChartThePaletteIsNotOffered)
{
  TPieSeries Pie(nullptr);
  Pie.SetColorEachPoint(true);
  TEditorHost Host(480, 360);
  TPanel* Parent = Host.AddClientPage();
  auto* E = new TPieSeriesEditor(Parent);
  E->SetAlign(alClient);
  AddFormTo(E, Parent, &Pie);
  EXPECT_FALSE(E->CBPalette->Enabled());
  delete E;
}

// The transparency track bar shows its value followed by a "%" label.
TEST_F(PieSeriesPages, TransparencyIsShownInPercent)
{
  TPieSeriesEditor* E = PiePage();
  E->TBTransp->SetPosition(40);
  EXPECT_EQ(E->LTransp->Caption(), QStringLiteral("40"));
  bool Percent = false;
  for (int32_t I = 0; I < E->TabOptions->ControlCount(); ++I)
    if (auto* L = dynamic_cast<TLabel*>(E->TabOptions->Controls(I)))
      Percent = Percent || (L->Caption() == QStringLiteral("%") && L->Left() > E->LTransp->Left());
  EXPECT_TRUE(Percent);
}

// The bevel's label shows the pie's bevel percent, which the track bar
// writes only while the page shows: a move on a hidden page leaves the
// label on the percent the pie keeps.
TEST(PieSeriesAlone, TheBevelLabelShowsThePiesPercent)
{
  struct TCase {
    bool Shown;
    const char* Label;
  };
  for (const TCase C : {TCase{true, "40"}, TCase{false, "25"}}) {
    SCOPED_TRACE(C.Shown ? "shown" : "hidden");
    TEditorChart Chart;
    TPieSeries* Pie = AddSamplePie(Chart);
    Pie->SetBevelPercent(25);
    TEditorHost Host(480, 360);
    TPieSeriesEditor* E = EmbedPiePage(Host, Pie);
    E->PageControl1->ClickTab(E->TabBorder->TabIndex());
    ASSERT_EQ(E->LBevelPerc->Caption(), QStringLiteral("25"));
    if (!C.Shown)
      E->Hide();
    E->TBBevel->SetPosition(40);
    EXPECT_EQ(E->LBevelPerc->Caption(), QString::fromLatin1(C.Label));
    delete E;
  }
}

TEST(PieSeriesAlone, OutsideTheSeriesPageTheCircledPageHasItsOwnTab)
{
  TEditorChart Chart;
  TPieSeries* Pie = AddSamplePie(Chart);
  TEditorHost Host(480, 360);
  TPieSeriesEditor* E = EmbedPiePage(Host, Pie);
  ASSERT_NE(E->TabCircled, nullptr);
  ASSERT_NE(E->tmpCircled, nullptr);
  EXPECT_EQ(E->TabCircled->Caption(), QStringLiteral("Circled"));
  EXPECT_EQ(E->tmpCircled->Parent(), E->TabCircled);
  E->PageControl1->ClickTab(E->TabCircled->TabIndex());
  const bool Was = Pie->Circled();
  ToggleCheck(E->tmpCircled->CBCircled);
  EXPECT_NE(Pie->Circled(), Was);
  E->Hide();
  E->Show();
  EXPECT_EQ(E->PageControl1->PageCount(), 8);
  delete E;
}

// The circled page shown again with no series in its Tag writes into none:
// its shadow and emboss pages let go of the series before. Shown for
// another series afterwards, they edit that one.
TEST(PieSeriesAlone, TheCircledPageShownForNoSeriesLeavesTheFirstAlone)
{
  TEditorChart Chart;
  TPieSeries* Pies[2] = {AddSamplePie(Chart), AddSamplePie(Chart)};
  TEditorHost Host(480, 360);
  TPieSeriesEditor* E = EmbedPiePage(Host, Pies[0]);
  E->PageControl1->ClickTab(E->TabCircled->TabIndex());
  TCircledSeriesEditor* C = E->tmpCircled;
  ASSERT_NE(C, nullptr);
  ASSERT_NE(C->IShadowEditor, nullptr);
  ASSERT_NE(C->IEmbossEditor, nullptr);
  const bool ShadowShown = Pies[0]->Shadow()->Visible();

  ShowPageAgainFor(C, nullptr);
  EXPECT_EQ(C->IShadowEditor->Shadow, nullptr);
  EXPECT_EQ(C->IEmbossEditor->Shadow, nullptr);
  C->PageControl1->ClickTab(C->TabShadow->TabIndex());
  ToggleCheck(C->IShadowEditor->CBVisible);
  EXPECT_EQ(Pies[0]->Shadow()->Visible(), ShadowShown);

  ShowPageAgainFor(C, Pies[1]);
  EXPECT_EQ(C->IShadowEditor->Shadow, Pies[1]->Shadow());
  EXPECT_EQ(C->IEmbossEditor->Shadow, Pies[1]->Emboss());
  delete E;
}

// The ranges and steps of the pie page's and the circled page's numbers and
// bars, and the starting values the forms give them.
TEST(PieSeriesAlone, NumbersAndBarsTakeTheirRangesAndSteps)
{
  TEditorChart Chart;
  TPieSeries* Pie = AddSamplePie(Chart);
  TEditorHost Host(480, 360);
  TPieSeriesEditor* E = EmbedPiePage(Host, Pie);
  ASSERT_NE(E->tmpCircled, nullptr);
  TCircledSeriesEditor* C = E->tmpCircled;
  ExpectControlRanges({
      {"explode biggest", E->UDExpBig, 0, 100, 5},
      {"total angle", E->UDAngleSize, 1, 360, 5},
      {"transparency", E->TBTransp, 0, 100, 5},
      {"bevel percentage", E->TBBevel, 0, 100, 5},
      {"bevel bright", E->TBBevelBright, -255, 255, 32},
      {"dark border", E->TBDark, 0, 255, 10},
      {"leg size", E->TBLegSize, 0, 100, 5},
      {"gradient bright", E->TBBright, -255, 255, 32},
      {"rotation", C->TBRotation, 0, 360, 10},
      {"horizontal radius", C->UDX, 0, 2000, 5},
      {"vertical radius", C->UDY, 0, 2000, 5},
  });
  EXPECT_EQ(E->TBBevelBright->LineSize(), 5);
  EXPECT_EQ(E->TBBright->LineSize(), 5);
  EXPECT_EQ(C->TBRotation->PageSize(), 5);
  delete E;

  // As the forms are made, before any pie is shown.
  TPieSeriesEditor Fresh(nullptr);
  EXPECT_EQ(Fresh.UDAngleSize->Position(), 360);
  EXPECT_EQ(Fresh.EOtherLabel->Text(), QStringLiteral("Other"));
  EXPECT_TRUE(Fresh.CBMarksAutoPosition->Checked());
}

// Outside the series page the circled page's "&3 Dimensions" and the pie's
// "&Dark 3D" share one page control: coming back to Options after the
// chart was switched there, "&Dark 3D" is enabled exactly when the chart
// is 3D now.
TEST(PieSeriesAlone, DarkThreeDFollowsTheChartSwitchedOnTheCircledTab)
{
  for (const bool From3D : {false, true}) {
    SCOPED_TRACE(From3D ? "3D to 2D" : "2D to 3D");
    TEditorChart Chart;
    Chart.SetView3D(From3D);
    TPieSeries* Pie = AddSamplePie(Chart);
    TEditorHost Host(480, 360);
    TPieSeriesEditor* E = EmbedPiePage(Host, Pie);
    ASSERT_EQ(E->CBDark3d->Enabled(), From3D);
    E->PageControl1->ClickTab(E->TabCircled->TabIndex());
    ToggleCheck(E->tmpCircled->CB3D);
    ASSERT_EQ(Chart.View3D(), !From3D);
    E->PageControl1->ClickTab(E->TabOptions->TabIndex());
    EXPECT_EQ(E->CBDark3d->Enabled(), !From3D);
    delete E;
  }
}

// The circled page, which the pie page's own layout search leaves out as a
// page of its own, on every sheet as a user opens it: no control lies over
// another, no caption or list item is cut short.
TEST(PieSeriesAlone, TheCircledPageShowsEveryControlWhole)
{
  TEditorChart Chart;
  TPieSeries* Pie = AddSamplePie(Chart);
  TEditorHost Host(480, 360);
  TPieSeriesEditor* E = EmbedPiePage(Host, Pie);
  E->PageControl1->ClickTab(E->TabCircled->TabIndex());
  ASSERT_NE(E->tmpCircled, nullptr);
  QStringList Found;
  for (const auto& Find : {ControlsCoveringOneAnother, CutShortCaptions, CutShortListItems, ControlsOutOfTheirGroups})
    Found += FoundOnEverySheet(E->tmpCircled, Find);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
  delete E;
}

} // namespace
