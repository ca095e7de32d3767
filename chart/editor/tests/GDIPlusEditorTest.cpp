// The anti-aliased canvas page: each control's write into the canvas or,
// when there is one, the component that made it; the scale bar and its
// percentage; what a page for a bare canvas or a component without canvas
// shows; buffering that changes nothing repaints nothing; and the 3D
// page embedding this page for a chart drawing with such a canvas.
#include "EditorTestSupport.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ZuzGDIPlus.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/GDIPlusEditor.h"
#include "chart/editor/View3DEditor.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/GoldenImage.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

class TGDIPlusCountedChart : public TEditorChart {
public:
  void Invalidate() override
  {
    ++Repaints;
    TEditorChart::Invalidate();
  }
  int Repaints = 0;
};

class GDIPlusEditorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TGDIPlusCountedChart>();
    Host = std::make_unique<TEditorHost>(320, 220);
  }
  void TearDown() override
  {
    Host.reset();
    Chart.reset();
  }
  // The chart switched to the anti-aliased canvas by a component.
  TZuzGDIPlus* Switch()
  {
    auto* C = new TZuzGDIPlus(Chart.get());
    C->SetZuzPanel(Chart.get());
    C->SetActive(true);
    return C;
  }
  // The chart given the anti-aliased canvas directly.
  TGDIPlusCanvas* BareCanvas()
  {
    auto Made = std::make_unique<TGDIPlusCanvas>();
    TGDIPlusCanvas* C = Made.get();
    Chart->SetInternalCanvas(std::move(Made));
    return C;
  }
  // The chart's 3D page on its render sheet, where it embeds this page for
  // a chart drawing with the anti-aliased canvas; the embedded page.
  TGDIPlusEditor* EmbeddedIn3DPage(TCustomZuzPanel* APanel)
  {
    TPanel* Parent = Host->AddClientPage();
    auto* Page3D = new TFormZuz3D(Parent);
    AddFormTo(Page3D, Parent, APanel);
    Page3D->PageControl1->ClickTab(Page3D->TabRender->TabIndex());
    for (int32_t I = 0; I < Page3D->PanelRender->ControlCount(); ++I)
      if (auto* E = dynamic_cast<TGDIPlusEditor*>(Page3D->PanelRender->Controls(I)))
        return E;
    return nullptr;
  }
  TGDIPlusEditor* Open(TObject* Edited)
  {
    auto* Page = new TGDIPlusEditor(Host->Form());
    AddFormTo(Page, Host->AddClientPage(), Edited);
    return Page;
  }
  std::unique_ptr<TGDIPlusCountedChart> Chart;
  std::unique_ptr<TEditorHost> Host;
};

TEST_F(GDIPlusEditorTest, ControlsWriteTheCanvasOrItsComponent)
{
  struct Row {
    const char* Name;
    std::function<void(TGDIPlusEditor&)> Input;
    std::function<bool(const TGDIPlusCanvas&)> Canvas;
    std::function<bool(const TZuzGDIPlus&)> Component;
  };
  const Row Rows[] = {
      {"anti alias off", [](auto& P) { ToggleCheck(P.CBAntiAlias); }, [](auto& C) { return !C.AntiAlias(); },
       [](auto& G) { return !G.Antialias(); }},
      {"clear type", [](auto& P) { ChooseItem(P.CBTextQuality, 2); },
       [](auto& C) { return C.AntiAliasText() == gpfClearType; },
       [](auto& G) { return G.AntiAliasText() == gpfClearType; }},
      {"scale 150%",
       [](auto& P) {
         P.TBScale->SetPosition(50);
         EXPECT_EQ(QStringLiteral("150%"), P.LScale->Caption());
       },
       [](auto& C) { return C.Scale() == 1.5f; }, [](auto& G) { return G.Scale() == 1.5f; }},
      {"scale bar at 0",
       [](auto& P) {
         P.TBScale->SetPosition(300);
         P.TBScale->SetPosition(0);
         EXPECT_EQ(QStringLiteral("100%"), P.LScale->Caption());
       },
       [](auto& C) { return C.Scale() == 1.0f; }, [](auto& G) { return G.Scale() == 1.0f; }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    {
      SCOPED_TRACE("bare canvas");
      TGDIPlusCanvas* C = BareCanvas();
      TGDIPlusEditor* Page = Open(C);
      R.Input(*Page);
      EXPECT_TRUE(R.Canvas(*C));
      delete Page;
    }
    {
      SCOPED_TRACE("component");
      TZuzGDIPlus* G = Switch();
      TGDIPlusEditor* Page = Open(G->Canvas());
      EXPECT_EQ(G, Page->GDIPlus);
      R.Input(*Page);
      EXPECT_TRUE(R.Component(*G));
      // The component passes its settings on to its canvas.
      EXPECT_TRUE(R.Canvas(*G->Canvas()));
      delete Page;
      delete G;
    }
  }
}

TEST_F(GDIPlusEditorTest, PageShowsWhatItEdits)
{
  TGDIPlusCanvas* C = BareCanvas();
  C->SetScale(1.5f);
  C->SetAntiText(gpfNormal);
  TGDIPlusEditor* Page = Open(C);
  EXPECT_EQ(50, Page->TBScale->Position());
  EXPECT_EQ(QStringLiteral("150%"), Page->LScale->Caption());
  EXPECT_EQ(3, Page->CBTextQuality->ItemIndex());
  EXPECT_FALSE(Page->CBActive->Visible());
  EXPECT_TRUE(Page->CBBuffered->Enabled());
  EXPECT_TRUE(Page->XDPI->Enabled());
  EXPECT_FALSE(Page->XDPI->Caption().isEmpty());
  EXPECT_FALSE(Page->YDPI->Caption().isEmpty());
  // Filling wrote nothing back.
  EXPECT_EQ(1.5f, C->Scale());
  delete Page;

  // A component that has no canvas yet: nothing to buffer or measure.
  TZuzGDIPlus Idle(nullptr);
  Idle.SetScale(2.0f);
  TGDIPlusEditor* ForComponent = Open(&Idle);
  EXPECT_TRUE(ForComponent->CBActive->Visible());
  EXPECT_FALSE(ForComponent->CBActive->Checked());
  EXPECT_EQ(100, ForComponent->TBScale->Position());
  EXPECT_EQ(QStringLiteral("200%"), ForComponent->LScale->Caption());
  EXPECT_FALSE(ForComponent->XDPI->Enabled());
  EXPECT_FALSE(ForComponent->YDPI->Enabled());
  EXPECT_FALSE(ForComponent->CBBuffered->Enabled());
  delete ForComponent;
}

// The dialog for a component that has switched its chart to the canvas:
// like ticking its "Active" box, that opens the canvas to the page, whose
// buffering the user can then turn and whose resolution it shows. A
// component linked to a chart but switched off has no canvas to offer.
TEST_F(GDIPlusEditorTest, AnActiveComponentsPageOffersItsCanvas)
{
  for (const bool Active : {true, false}) {
    SCOPED_TRACE(Active ? "active" : "switched off");
    auto G = std::make_unique<TZuzGDIPlus>(nullptr);
    G->SetZuzPanel(Chart.get());
    G->SetActive(Active);
    if (Active) {
      ASSERT_NE(nullptr, G->Canvas());
      G->Canvas()->SetUseBuffer(true);
    }
    TGDIPlusEditor* Page = Open(G.get());
    EXPECT_EQ(Active, Page->CBActive->Checked());
    EXPECT_EQ(Active, Page->CBBuffered->Enabled());
    EXPECT_EQ(Active, Page->XDPI->Enabled());
    EXPECT_EQ(Active, Page->YDPI->Enabled());
    if (Active) {
      EXPECT_EQ(G->Canvas(), Page->GDIPlusCanvas);
      EXPECT_TRUE(Page->CBBuffered->Checked());
      bool Whole = false;
      EXPECT_GT(Page->XDPI->Caption().toInt(&Whole), 0) << Page->XDPI->Caption().toStdString();
      EXPECT_TRUE(Whole);
      EXPECT_GT(Page->YDPI->Caption().toInt(&Whole), 0) << Page->YDPI->Caption().toStdString();
      EXPECT_TRUE(Whole);
      Chart->Repaints = 0;
      ToggleCheck(Page->CBBuffered);
      EXPECT_FALSE(G->Canvas()->UseBuffer());
      EXPECT_GT(Chart->Repaints, 0);
    }
    delete Page;
    G.reset();
  }
}

// The chart of an active component freed while its dialog shows takes the
// canvas with it: turning buffering then touches nothing (run under
// valgrind: the page read the freed canvas).
TEST_F(GDIPlusEditorTest, TheComponentsChartFreedWhileThePageShowsLeavesBufferingInert)
{
  TZuzGDIPlus G(nullptr);
  G.SetZuzPanel(Chart.get());
  G.SetActive(true);
  TGDIPlusEditor* Page = Open(&G);
  ASSERT_TRUE(Page->CBBuffered->Enabled());
  const bool Before = Page->CBBuffered->Checked();
  Chart.reset();
  EXPECT_EQ(nullptr, G.Canvas());
  ToggleCheck(Page->CBBuffered);
  EXPECT_NE(Before, Page->CBBuffered->Checked());
  delete Page;
}

// Shown again for another object, the page shows that one as a page opened
// for it would: "&Active" for a component only, whatever the page showed
// before, and nothing of a component shown before when the page now edits a
// bare canvas or nothing.
TEST_F(GDIPlusEditorTest, ShownAgainThePageShowsWhatItNowEdits)
{
  TZuzGDIPlus Idle(nullptr);
  Idle.SetScale(2.0f);
  TGDIPlusCanvas* Bare = BareCanvas();
  Bare->SetScale(1.25f);
  Bare->SetUseBuffer(true);
  TGDIPlusEditor* Page = Open(&Idle);
  ASSERT_TRUE(Page->CBActive->Visible());
  const struct {
    const char* Name;
    TObject* Edited;
    bool ActiveShown;
    TZuzGDIPlus* Component;
    std::optional<int32_t> Scale;
  } Steps[] = {
      {"a bare canvas", Bare, false, nullptr, 25},      {"nothing after the canvas", nullptr, false, nullptr, 0},
      {"the component", &Idle, true, &Idle, 100},       {"nothing", nullptr, false, nullptr, 0},
      {"the component again", &Idle, true, &Idle, 100},
  };
  for (const auto& S : Steps) {
    SCOPED_TRACE(S.Name);
    ShowPageAgainFor(Page, S.Edited);
    EXPECT_EQ(S.ActiveShown, Page->CBActive->Visible());
    EXPECT_EQ(S.Component, Page->GDIPlus);
    // Only a canvas edited now has a resolution to show.
    EXPECT_EQ(S.Edited == Bare, !Page->XDPI->Caption().isEmpty());
    EXPECT_EQ(S.Edited == Bare, !Page->YDPI->Caption().isEmpty());
    if (S.Scale) {
      EXPECT_EQ(*S.Scale, Page->TBScale->Position());
      EXPECT_EQ(QString::number(*S.Scale + 100) + QLatin1Char('%'), Page->LScale->Caption());
    }
    // With nothing, what the page designed: none of the values of what it
    // edited before.
    if (!S.Edited) {
      EXPECT_FALSE(Page->CBAntiAlias->Checked());
      EXPECT_EQ(-1, Page->CBTextQuality->ItemIndex());
      EXPECT_FALSE(Page->CBBuffered->Checked());
    }
  }
}

// Each caption's accelerator key leads into the control it names.
TEST_F(GDIPlusEditorTest, EveryCaptionsAcceleratorLeadsIntoAControl)
{
  TZuzGDIPlus* G = Switch();
  TGDIPlusEditor* Page = Open(G->Canvas());
  const QStringList Found = AcceleratorsLeadingNowhere(Page, QStringLiteral("GDI+ page"));
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
  delete Page;
}

// Shown for a component, the page switches on the control it is put in
// (a dialog's panel the caller disabled); for a bare canvas it leaves it.
// The page for a component and for a bare canvas as a user sees it: no
// control over another or out of its group, no caption or list item cut
// short.
TEST_F(GDIPlusEditorTest, ThePageShowsItsControlsWhole)
{
  TZuzGDIPlus* Component = Switch();
  for (TObject* Edited : {static_cast<TObject*>(Component), static_cast<TObject*>(Component->Canvas())}) {
    TGDIPlusEditor* Page = Open(Edited);
    for (const auto& Find :
         {ControlsCoveringOneAnother, CutShortCaptions, CutShortListItems, ControlsOutOfTheirGroups}) {
      const QStringList Found = Find(Page, QString());
      EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
    }
    delete Page;
  }
}

TEST_F(GDIPlusEditorTest, TheScaleBarsRangeAndSteps)
{
  TGDIPlusEditor* Page = Open(nullptr);
  ExpectControlRanges({{"scale", Page->TBScale, 0, 600, 50}});
  EXPECT_EQ(10, Page->TBScale->LineSize());
  EXPECT_EQ(200, Page->TBScale->PageSize());
  EXPECT_EQ(QStringLiteral("100%"), Page->LScale->Caption());
  delete Page;
}

TEST_F(GDIPlusEditorTest, AComponentsPageEnablesItsParent)
{
  TZuzGDIPlus Idle(nullptr);
  const struct {
    const char* Name;
    std::function<TObject*()> Edited;
    bool ParentEnabled;
  } Cases[] = {{"component", [&Idle]() -> TObject* { return &Idle; }, true},
               {"bare canvas", [this]() -> TObject* { return BareCanvas(); }, false}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TPanel* Parent = Host->AddClientPage();
    Parent->SetEnabled(false);
    auto* Page = new TGDIPlusEditor(Host->Form());
    AddFormTo(Page, Parent, Case.Edited());
    EXPECT_EQ(Case.ParentEnabled, Parent->Enabled());
    delete Page;
  }
}

// The bar stands at (Scale - 1) x 100 to the nearest whole number, by the
// run-time's rounding: a half goes to the even neighbour. The scales are
// exact in binary, so each case lands on the half itself.
TEST_F(GDIPlusEditorTest, TheScaleBarRoundsHalvesToEven)
{
  const struct {
    float Scale;
    int32_t Position;
    const char* Label;
  } Cases[] = {
      {1.125f, 12, "112%"}, // 12.5
      {1.375f, 38, "138%"}, // 37.5
      {1.625f, 62, "162%"}, // 62.5
      {1.25f, 25, "125%"},
  };
  for (const auto& Case : Cases) {
    TGDIPlusCanvas* C = BareCanvas();
    C->SetScale(Case.Scale);
    TGDIPlusEditor* Page = Open(C);
    EXPECT_EQ(Case.Position, Page->TBScale->Position()) << Case.Scale;
    EXPECT_EQ(QString::fromLatin1(Case.Label), Page->LScale->Caption()) << Case.Scale;
    delete Page;
  }
}

TEST_F(GDIPlusEditorTest, ActiveSwitchesTheChartsCanvas)
{
  TZuzGDIPlus G(nullptr);
  G.SetZuzPanel(Chart.get());
  TGDIPlusEditor* Page = Open(&G);
  const auto CanvasControlsOn = [Page](bool On) {
    EXPECT_EQ(On, Page->CBBuffered->Enabled());
    EXPECT_EQ(On, Page->XDPI->Enabled());
    EXPECT_EQ(On, Page->YDPI->Enabled());
  };
  CanvasControlsOn(false);
  ToggleCheck(Page->CBActive);
  EXPECT_TRUE(G.Active());
  ASSERT_NE(nullptr, G.Canvas());
  EXPECT_EQ(G.Canvas(), Page->GDIPlusCanvas);
  // The canvas just made shows its buffering and resolution, and buffering
  // can be turned.
  CanvasControlsOn(true);
  EXPECT_EQ(G.Canvas()->UseBuffer(), Page->CBBuffered->Checked());
  EXPECT_GT(Page->XDPI->Caption().toInt(), 0) << Page->XDPI->Caption().toStdString();
  EXPECT_GT(Page->YDPI->Caption().toInt(), 0) << Page->YDPI->Caption().toStdString();
  const bool Buffered = G.Canvas()->UseBuffer();
  ToggleCheck(Page->CBBuffered);
  EXPECT_NE(Buffered, G.Canvas()->UseBuffer());
  ToggleCheck(Page->CBActive);
  EXPECT_FALSE(G.Active());
  EXPECT_EQ(nullptr, Page->GDIPlusCanvas);
  CanvasControlsOn(false);
  delete Page;
  G.SetZuzPanel(nullptr);
}

TEST_F(GDIPlusEditorTest, AComponentFreedWhileThePageShowsIsForgotten)
{
  // The page shown for the component itself and, as the 3D page shows it,
  // for the canvas the component made; then the component goes and the
  // user works every control of the page.
  for (const bool ForCanvas : {false, true}) {
    SCOPED_TRACE(ForCanvas ? "for its canvas" : "for the component");
    TZuzGDIPlus* G = Switch();
    TGDIPlusEditor* Page = ForCanvas ? Open(G->Canvas()) : Open(G);
    ASSERT_EQ(G, Page->GDIPlus);
    delete G;
    EXPECT_EQ(nullptr, Page->GDIPlus);
    EXPECT_EQ(nullptr, Page->GDIPlusCanvas) << "the component's canvas went with it";
    ToggleCheck(Page->CBActive);
    ToggleCheck(Page->CBAntiAlias);
    ChooseItem(Page->CBTextQuality, 2);
    Page->TBScale->SetPosition(50);
    EXPECT_EQ(QStringLiteral("150%"), Page->LScale->Caption());
    ToggleCheck(Page->CBBuffered);
    EXPECT_EQ(nullptr, dynamic_cast<TGDIPlusCanvas*>(Chart->InternalCanvas())) << "nothing made a new one";
    delete Page;
  }
}

TEST_F(GDIPlusEditorTest, BufferingRepaintsOnlyWhenItChanges)
{
  TZuzGDIPlus* G = Switch();
  TGDIPlusCanvas* C = G->Canvas();
  C->SetUseBuffer(true);
  TGDIPlusEditor* Page = Open(C);
  EXPECT_TRUE(Page->CBBuffered->Checked());
  Chart->Repaints = 0;
  // The box set as the canvas already is: no change, no repaint.
  Page->CBBuffered->SetChecked(true);
  Page->CBBufferedClick();
  EXPECT_EQ(0, Chart->Repaints);
  ToggleCheck(Page->CBBuffered);
  EXPECT_FALSE(C->UseBuffer());
  EXPECT_GT(Chart->Repaints, 0);
  delete Page;
}

// A canvas set on the chart directly, its page opened by itself rather
// than by the chart's 3D page: turning buffering over still repaints the
// chart the canvas draws.
TEST_F(GDIPlusEditorTest, BufferingABareCanvasRepaintsTheChartItDraws)
{
  TGDIPlusCanvas* C = BareCanvas();
  Chart->SetBounds(0, 0, 200, 150);
  Chart->Draw();
  TGDIPlusEditor* Page = Open(C);
  Chart->Repaints = 0;
  ToggleCheck(Page->CBBuffered);
  EXPECT_EQ(Page->CBBuffered->Checked(), C->UseBuffer());
  EXPECT_GT(Chart->Repaints, 0);
  delete Page;
}

TEST_F(GDIPlusEditorTest, RunningProgramMakesNoComponentForABareCanvas)
{
  TGDIPlusCanvas* C = BareCanvas();
  const int32_t Owned = Chart->ComponentCount();
  TGDIPlusEditor* Page = Open(C);
  ToggleCheck(Page->CBAntiAlias);
  EXPECT_FALSE(C->AntiAlias());
  EXPECT_EQ(nullptr, Page->GDIPlus);
  EXPECT_EQ(C, Page->GDIPlusCanvas);
  EXPECT_EQ(Owned, Chart->ComponentCount());
  delete Page;
}

TEST_F(GDIPlusEditorTest, The3DPageEmbedsItForAGDIPlusChart)
{
  TGDIPlusCanvas* C = BareCanvas();
  C->SetScale(1.5f);
  TGDIPlusEditor* Embedded = EmbeddedIn3DPage(Chart.get());
  ASSERT_NE(nullptr, Embedded);
  EXPECT_EQ(C, Embedded->GDIPlusCanvas);
  EXPECT_EQ(50, Embedded->TBScale->Position());
  // Buffering through the embedded page repaints the 3D page's chart.
  Chart->Repaints = 0;
  ToggleCheck(Embedded->CBBuffered);
  EXPECT_GT(Chart->Repaints, 0);
}

TEST_F(GDIPlusEditorTest, WhileDesigningABareCanvasGetsAComponent)
{
  // A chart on a form being designed, drawing on a bare canvas: the first
  // change makes a component on the chart's form that the page edits from
  // then on, named after the ones already there.
  TComponent DesignedForm(nullptr);
  (new TComponent(&DesignedForm))->SetName(QStringLiteral("ZuzGDIPlus1"));
  auto* Designed = new TEditorChart();
  Designed->IncludeState(csDesigning);
  DesignedForm.InsertComponent(Designed);
  auto Made = std::make_unique<TGDIPlusCanvas>();
  TGDIPlusCanvas* C = Made.get();
  Designed->SetInternalCanvas(std::move(Made));
  TGDIPlusEditor* Embedded = EmbeddedIn3DPage(Designed);
  ASSERT_NE(nullptr, Embedded);
  ASSERT_EQ(C, Embedded->GDIPlusCanvas);
  Embedded->TBScale->SetPosition(100);
  TZuzGDIPlus* G = Embedded->GDIPlus;
  ASSERT_NE(nullptr, G);
  EXPECT_EQ(&DesignedForm, G->Owner());
  EXPECT_EQ(QStringLiteral("ZuzGDIPlus2"), G->Name());
  EXPECT_EQ(Designed, G->ZuzPanel());
  EXPECT_TRUE(G->Active());
  EXPECT_EQ(2.0f, G->Scale());
  EXPECT_EQ(G->Canvas(), Embedded->GDIPlusCanvas);
  delete Embedded->Owner();
  delete G;
  delete Designed;
}

TEST_F(GDIPlusEditorTest, ModalShowAnswersFalseOnAPlainClose)
{
  TZuzGDIPlus G(nullptr);
  TGDIPlusEditor* Shown = nullptr;
  ZuzShowModalDialog = [&](TForm* D) {
    Shown = dynamic_cast<TGDIPlusEditor*>(D);
    if (Shown) {
      D->Show();
      EXPECT_EQ(&G, Shown->GDIPlus);
      EXPECT_EQ(bsDialog, D->BorderStyle());
    }
    return mrCancel;
  };
  const auto Restore = [] { ZuzShowModalDialog = [](TForm* D) { return D->ShowModal(); }; };
  EXPECT_FALSE(TGDIPlusEditor::ModalShow(Host->Form(), &G));
  EXPECT_NE(nullptr, Shown);
  ZuzShowModalDialog = [](TForm*) { return mrOk; };
  EXPECT_TRUE(TGDIPlusEditor::ModalShow(Host->Form(), &G));
  Restore();
}

// Its owner freed by program code while the dialog waits frees the dialog
// too: the answer is no, and nothing is freed twice.
TEST_F(GDIPlusEditorTest, ModalShowAnswersFalseWhenItsOwnerGoesMeanwhile)
{
  TZuzGDIPlus G(nullptr);
  auto Owner = std::make_unique<TForm>(nullptr);
  EXPECT_EQ(
      DialogsShownWhile([&] { EXPECT_FALSE(TGDIPlusEditor::ModalShow(Owner.get(), &G)); }, [&Owner] { Owner.reset(); }),
      1);
  EXPECT_FALSE(Owner);
}

TEST_F(GDIPlusEditorTest, ThePageAsAUserSeesIt)
{
  TGoldenLook Look;
  TZuzGDIPlus* G = Switch();
  G->SetScale(1.5f);
  Open(G->Canvas());
  const QImage Shot = Host->Form()->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GOLDEN(Shot, QStringLiteral("gdiplus_page"), 24, 150);
}

} // namespace
