// The series, expand and transform animation pages: each control's write
// into the animation, what filling shows (and that it writes nothing), the
// transform page's target combos and its gallery of samples, played with
// a clock the test moves, paused on other sheets, and freed safely while
// it plays.
#include "EditorTestSupport.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ZuzStrings.h"
#include "chart/core/ChartTitle.h"
#include "chart/editor/ChartAnimationPages.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "chart/io/AnimationTimer.h"
#include "chart/io/ChartAnimations.h"
#include "chart/io/ZuzAnimate.h"
#include "chart/io/tests/AnimationTestSupport.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/PageControl.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QStringList ComboTexts(const TComboBox* Box)
{
  QStringList L;
  for (int32_t I = 0; I < Box->Items()->Count(); ++I)
    L << Box->Items()->Strings(I);
  return L;
}

class ChartAnimationPagesTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureAnimationUnits();
    Chart = std::make_unique<TEditorChart>();
    Host = std::make_unique<TEditorHost>(380, 300);
  }
  void TearDown() override
  {
    Host.reset();
    Chart.reset();
  }
  template <class TPage>
  TPage* Open(TObject* Animation)
  {
    auto* Page = new TPage(Host->Form());
    AddFormTo(Page, Host->AddClientPage(), Animation);
    return Page;
  }
  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TEditorHost> Host;
};

TEST_F(ChartAnimationPagesTest, SeriesAnimationControlsWriteTheAnimation)
{
  using Row = TEditorRow<TSeriesAnimationEditor, TSeriesAnimation>;
  const Row Rows[] = {
      {"series", [](auto& P) { ChooseItem(P.CBSeries, 1); },
       [this](auto& A) { return A.Series() == static_cast<TChartSeries*>(Chart->Line); }},
      {"series back to (all)",
       [](auto& P) {
         ChooseItem(P.CBSeries, 2);
         ChooseItem(P.CBSeries, 0);
       },
       [](auto& A) { return A.Series() == nullptr; }},
      {"start at minimum off", [](auto& P) { ToggleCheck(P.CBStartMin); }, [](auto& A) { return !A.StartAtMin(); }},
      {"start value", [](auto& P) { P.EStart->SetText(QStringLiteral("12.5")); },
       [](auto& A) { return A.StartValue() == 12.5; }},
      {"start value not a number keeps it", [](auto& P) { P.EStart->SetText(QStringLiteral("-")); },
       [](auto& A) { return A.StartValue() == 3; }},
      {"draw every", [](auto& P) { P.Edit1->SetText(QStringLiteral("7")); },
       [](auto& A) { return A.DrawEvery() == 7; }},
      {"draw every beyond its range", [](auto& P) { P.Edit1->SetText(QStringLiteral("500")); },
       [](auto& A) { return A.DrawEvery() == 100; }},
      {"one way", [](auto& P) { ChooseItem(P.CBLoop, 1); }, [](auto& A) { return A.AnimationLoop() == salOneWay; }},
      {"circular", [](auto& P) { ChooseItem(P.CBLoop, 2); }, [](auto& A) { return A.AnimationLoop() == salCircular; }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    auto A = std::make_unique<TSeriesAnimation>(nullptr);
    A->SetChart(Chart.get());
    A->SetStartValue(3);
    A->SetDrawEvery(2);
    auto* Page = Open<TSeriesAnimationEditor>(A.get());
    EXPECT_EQ(3, A->StartValue());
    EXPECT_EQ(2, A->DrawEvery());
    R.Input(*Page);
    EXPECT_TRUE(R.Holds(*A));
    delete Page;
  }
}

TEST_F(ChartAnimationPagesTest, SeriesAnimationPageShowsTheAnimation)
{
  TSeriesAnimation A(nullptr);
  A.SetSeries(Chart->Bar);
  A.SetStartAtMin(false);
  A.SetStartValue(-4.25);
  A.SetDrawEvery(5);
  A.SetAnimationLoop(salCircular);
  auto* Page = Open<TSeriesAnimationEditor>(&A);
  // Without a chart of its own, the series' chart lists the series.
  EXPECT_EQ(3, Page->CBSeries->Items()->Count());
  EXPECT_EQ(QStringLiteral("(all)"), Page->CBSeries->Items()->Strings(0));
  EXPECT_EQ(Chart->Bar, Page->CBSeries->Items()->Objects(Page->CBSeries->ItemIndex()));
  EXPECT_FALSE(Page->CBStartMin->Checked());
  EXPECT_TRUE(Page->EStart->Enabled());
  EXPECT_EQ(QStringLiteral("-4.25"), Page->EStart->Text());
  EXPECT_EQ(5, Page->UDEvery->Position());
  EXPECT_EQ(2, Page->CBLoop->ItemIndex());
  ToggleCheck(Page->CBStartMin);
  EXPECT_FALSE(Page->EStart->Enabled());
  EXPECT_TRUE(A.StartAtMin());
  delete Page;

  TSeriesAnimation Lone(nullptr);
  auto* Empty = Open<TSeriesAnimationEditor>(&Lone);
  EXPECT_EQ(QStringList{QStringLiteral("(all)")}, ComboTexts(Empty->CBSeries));
  EXPECT_EQ(0, Empty->CBSeries->ItemIndex());
  delete Empty;
}

// A page the editor keeps hidden (another animation's options showing):
// the draw-every edit writes only while its page shows; the other controls
// of the page write either way.
TEST_F(ChartAnimationPagesTest, HiddenSeriesAnimationPageWritesAllButDrawEvery)
{
  using Row = TEditorRow<TSeriesAnimationEditor, TSeriesAnimation>;
  const Row Rows[] = {
      {"draw every", [](auto& P) { P.Edit1->SetText(QStringLiteral("9")); },
       [](auto& A) { return A.DrawEvery() == 2; }},
      {"start value", [](auto& P) { P.EStart->SetText(QStringLiteral("7")); },
       [](auto& A) { return A.StartValue() == 7; }},
      {"start at minimum off", [](auto& P) { ToggleCheck(P.CBStartMin); }, [](auto& A) { return !A.StartAtMin(); }},
      {"one way", [](auto& P) { ChooseItem(P.CBLoop, 1); }, [](auto& A) { return A.AnimationLoop() == salOneWay; }},
      {"series", [](auto& P) { ChooseItem(P.CBSeries, 1); },
       [this](auto& A) { return A.Series() == static_cast<TChartSeries*>(Chart->Line); }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TSeriesAnimation A(nullptr);
    A.SetChart(Chart.get());
    A.SetDrawEvery(2);
    auto* Page = Open<TSeriesAnimationEditor>(&A);
    ASSERT_TRUE(Page->Showing());
    Page->Hide();
    ASSERT_FALSE(Page->Showing());
    R.Input(*Page);
    EXPECT_TRUE(R.Holds(A));
    delete Page;
  }
}

// The start value is shown and read in the user's number format.
TEST_F(ChartAnimationPagesTest, StartValueUsesTheLocalNumberFormat)
{
  const TFormatSettings Saved = FormatSettings;
  const auto Restore = qScopeGuard([&] { FormatSettings = Saved; });
  FormatSettings.DecimalSeparator = QLatin1Char(',');
  TSeriesAnimation A(nullptr);
  A.SetChart(Chart.get());
  A.SetStartValue(1.5);
  auto* Page = Open<TSeriesAnimationEditor>(&A);
  EXPECT_EQ(QStringLiteral("1,5"), Page->EStart->Text());
  EXPECT_EQ(1.5, A.StartValue());
  Page->EStart->SetText(QStringLiteral("2,25"));
  EXPECT_EQ(2.25, A.StartValue());
  delete Page;
}

TEST_F(ChartAnimationPagesTest, ExpandAnimationControlsWriteTheAnimation)
{
  using Row = TEditorRow<TExpandAnimationEdit, TCustomExpandAnimation>;
  const Row Rows[] = {
      {"target legend", [](auto& P) { ChooseItem(P.CBTarget, 1); }, [](auto& A) { return A.Target() == cpLegend; }},
      {"target axis title", [](auto& P) { ChooseItem(P.CBTarget, 11); },
       [](auto& A) { return A.Target() == cpAxisTitle; }},
      {"click", [](auto& P) { ChooseItem(P.CBTrigger, 0); }, [](auto& A) { return A.Trigger() == atMouseClick; }},
      {"size by", [](auto& P) { P.ESizeBy->SetText(QStringLiteral("25")); }, [](auto& A) { return A.SizeBy() == 25; }},
      {"size by below its range", [](auto& P) { P.ESizeBy->SetText(QStringLiteral("0")); },
       [](auto& A) { return A.SizeBy() == 1; }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TCustomExpandAnimation A(nullptr);
    auto* Page = Open<TExpandAnimationEdit>(&A);
    EXPECT_EQ(QStringLiteral("Series Pointer"), Page->CBTarget->CurrentItem());
    EXPECT_EQ(QStringLiteral("Mouse Over"), Page->CBTrigger->CurrentItem());
    EXPECT_EQ(10, Page->UDSizeBy->Position());
    EXPECT_EQ(10, A.SizeBy());
    R.Input(*Page);
    EXPECT_TRUE(R.Holds(A));
    delete Page;
  }
}

TEST_F(ChartAnimationPagesTest, FreedSeriesAndAnimationsLeaveThePages)
{
  auto* SeriesAnim = new TSeriesAnimation(nullptr);
  SeriesAnim->SetChart(Chart.get());
  SeriesAnim->SetSeries(Chart->Line);
  auto* SeriesPage = Open<TSeriesAnimationEditor>(SeriesAnim);
  auto* Transform = new TTransformAnimation(nullptr);
  Transform->SetChart(Chart.get());
  Transform->SetTarget(cpSeries);
  Transform->SetSeries(Chart->Bar);
  auto* TransformPage = Open<TTransformEditor>(Transform);
  auto* Expand = new TCustomExpandAnimation(nullptr);
  auto* ExpandPage = Open<TExpandAnimationEdit>(Expand);
  ASSERT_EQ(3, SeriesPage->CBSeries->Items()->Count());
  ASSERT_EQ(3, TransformPage->CBSeries->Items()->Count());

  // A series deleted from the chart is no longer offered; the page that
  // showed it shows "(all)", the other keeps its own series.
  const TObject* Freed = Chart->Line;
  delete Chart->Line;
  Chart->Line = nullptr;
  for (TComboFlat* Box : {SeriesPage->CBSeries, TransformPage->CBSeries}) {
    EXPECT_EQ(2, Box->Items()->Count());
    EXPECT_EQ(-1, Box->Items()->IndexOfObject(Freed));
  }
  EXPECT_EQ(QStringLiteral("(all)"), SeriesPage->CBSeries->CurrentItem());
  EXPECT_EQ(static_cast<TObject*>(Chart->Bar), TransformPage->CBSeries->SelectedObject());

  // A freed animation is forgotten: every control is left to use and
  // writes nothing.
  delete SeriesAnim;
  delete Transform;
  delete Expand;
  EXPECT_EQ(nullptr, SeriesPage->Animation);
  EXPECT_EQ(nullptr, TransformPage->Animation);
  EXPECT_EQ(nullptr, ExpandPage->Animation);
  ChooseItem(SeriesPage->CBSeries, 1);
  ToggleCheck(SeriesPage->CBStartMin);
  SeriesPage->EStart->SetText(QStringLiteral("4"));
  SeriesPage->Edit1->SetText(QStringLiteral("4"));
  ChooseItem(SeriesPage->CBLoop, 2);
  ChooseItem(ExpandPage->CBTarget, 2);
  ChooseItem(ExpandPage->CBTrigger, 0);
  ExpandPage->ESizeBy->SetText(QStringLiteral("4"));
  ChooseItem(TransformPage->CBTranslate, 2);
  ChooseItem(TransformPage->CBZoom, 2);
  ToggleCheck(TransformPage->CBRotate);
  ChooseItem(TransformPage->CBTarget, 7);
  ChooseItem(TransformPage->CBSeries, 0);
  ChooseItem(TransformPage->CBAxes, 1);
  delete SeriesPage;
  delete TransformPage;
  delete ExpandPage;
}

// Each page as a user goes through it: no control over another or out of
// its group, no caption or list item cut short, no caption's accelerator
// leading nowhere, whichever sheet shows.
TEST_F(ChartAnimationPagesTest, EachPageShowsItsControlsWhole)
{
  TSeriesAnimation SeriesAnim(nullptr);
  SeriesAnim.SetChart(Chart.get());
  SeriesAnim.SetSeries(Chart->Line);
  TTransformAnimation Transform(nullptr);
  Transform.SetChart(Chart.get());
  Transform.SetTarget(cpSeries);
  TCustomExpandAnimation Expand(nullptr);
  std::unique_ptr<TForm> Pages[] = {std::unique_ptr<TForm>(Open<TSeriesAnimationEditor>(&SeriesAnim)),
                                    std::unique_ptr<TForm>(Open<TExpandAnimationEdit>(&Expand)),
                                    std::unique_ptr<TForm>(Open<TTransformEditor>(&Transform))};
  for (auto& Page : Pages)
    for (const auto& Find : {ControlsCoveringOneAnother, CutShortCaptions, CutShortListItems, ControlsOutOfTheirGroups,
                             AcceleratorsLeadingNowhere}) {
      const QStringList Found = FoundOnEverySheet(Page.get(), Find);
      EXPECT_TRUE(Found.isEmpty()) << Page->ClassName().toStdString() << '\n'
                                   << Found.join(QLatin1Char('\n')).toStdString();
    }
}

// Each page shown again by the editor for a second animation of its kind,
// in another state than the first: it shows the second's settings, its
// controls enabled and shown as they are for it, and what the user then
// changes reaches the second only.
TEST_F(ChartAnimationPagesTest, ShownAgainForAnotherAnimationItShowsAndEditsThatOne)
{
  {
    TSeriesAnimation First(nullptr);
    First.SetChart(Chart.get());
    First.SetSeries(Chart->Bar);
    First.SetStartAtMin(true);
    First.SetAnimationLoop(salCircular);
    TSeriesAnimation Second(nullptr);
    Second.SetStartAtMin(false);
    Second.SetStartValue(7);
    Second.SetAnimationLoop(salOneWay);
    auto* Page = Open<TSeriesAnimationEditor>(&First);
    ASSERT_FALSE(Page->EStart->Enabled());
    ShowPageAgainFor(Page, &Second);
    EXPECT_FALSE(Page->CBStartMin->Checked());
    EXPECT_TRUE(Page->EStart->Enabled());
    EXPECT_EQ(QStringLiteral("7"), Page->EStart->Text());
    EXPECT_EQ(1, Page->CBLoop->ItemIndex());
    EXPECT_EQ(QStringList{QStringLiteral("(all)")}, ComboTexts(Page->CBSeries));
    Page->EStart->SetText(QStringLiteral("9"));
    ChooseItem(Page->CBLoop, 0);
    EXPECT_EQ(9, Second.StartValue());
    EXPECT_EQ(salNo, Second.AnimationLoop());
    EXPECT_EQ(salCircular, First.AnimationLoop());
    EXPECT_EQ(Chart->Bar, First.Series());
    delete Page;
  }
  {
    TCustomExpandAnimation First(nullptr);
    First.SetTarget(cpLegend);
    First.SetTrigger(atMouseOver);
    TCustomExpandAnimation Second(nullptr);
    Second.SetTarget(cpSeriesPointer);
    Second.SetTrigger(atMouseClick);
    Second.SetSizeBy(40);
    auto* Page = Open<TExpandAnimationEdit>(&First);
    ShowPageAgainFor(Page, &Second);
    EXPECT_EQ(QStringLiteral("Series Pointer"), Page->CBTarget->CurrentItem());
    EXPECT_EQ(QStringLiteral("Mouse Click"), Page->CBTrigger->CurrentItem());
    EXPECT_EQ(40, Page->UDSizeBy->Position());
    ChooseItem(Page->CBTrigger, 1);
    EXPECT_EQ(atMouseOver, Second.Trigger());
    EXPECT_EQ(cpLegend, First.Target());
    delete Page;
  }
  {
    Chart->CustomAxes()->Add();
    TTransformAnimation First(nullptr);
    First.SetChart(Chart.get());
    First.SetTarget(cpSeries);
    First.SetSeries(Chart->Line);
    First.SetZoomStyle(tzOut);
    TTransformAnimation Second(nullptr);
    Second.SetTarget(cpAxisTitle);
    Second.SetZoomStyle(tzNone);
    Second.SetClip(false);
    auto* Page = Open<TTransformEditor>(&First);
    ASSERT_TRUE(Page->SBMaxZoom->Visible());
    ASSERT_TRUE(Page->CBSeries->Enabled());
    ShowPageAgainFor(Page, &Second);
    EXPECT_FALSE(Page->SBMaxZoom->Visible());
    EXPECT_FALSE(Page->CBClip->Checked());
    EXPECT_EQ(QStringLiteral("Axis Title"), Page->CBTarget->CurrentItem());
    EXPECT_FALSE(Page->CBSeries->Enabled());
    EXPECT_TRUE(Page->CBAxes->Enabled());
    EXPECT_EQ(QStringList{QStringLiteral("(all)")}, ComboTexts(Page->CBSeries));
    EXPECT_EQ(QStringList{QStringLiteral("(all)")}, ComboTexts(Page->CBAxes));
    ChooseItem(Page->CBZoom, 1);
    EXPECT_EQ(tzIn, Second.ZoomStyle());
    EXPECT_EQ(tzOut, First.ZoomStyle());
    EXPECT_EQ(Chart->Line, First.Series());
    delete Page;
  }
}

// Let go of their animation (shown again with none, or the animation freed
// under them), the series animation and transform pages offer what they
// were designed to offer without one: the start value edit enabled with
// "Start at Min. value" unticked, and both target combos enabled with no
// target chosen, not the enabling that the animation let go of called for.
TEST_F(ChartAnimationPagesTest, LetGoOfTheirAnimationThePagesEnableAsDesigned)
{
  auto* FreshTransform = Open<TTransformEditor>(nullptr);
  ASSERT_TRUE(FreshTransform->CBSeries->Enabled());
  ASSERT_TRUE(FreshTransform->CBAxes->Enabled());
  const bool ShownWithNone[] = {true, false};
  for (const bool WithNone : ShownWithNone) {
    SCOPED_TRACE(WithNone ? "shown again with none" : "the animation freed");
    const auto LetGo = [WithNone](TForm* Page, auto& Animation) {
      if (WithNone)
        ShowPageAgainFor(Page, nullptr);
      else
        Animation.reset();
    };
    auto Series = std::make_unique<TSeriesAnimation>(nullptr);
    Series->SetChart(Chart.get());
    Series->SetStartAtMin(true);
    auto* SeriesPage = Open<TSeriesAnimationEditor>(Series.get());
    ASSERT_FALSE(SeriesPage->EStart->Enabled());
    LetGo(SeriesPage, Series);
    EXPECT_EQ(nullptr, SeriesPage->Animation);
    EXPECT_FALSE(SeriesPage->CBStartMin->Checked());
    EXPECT_TRUE(SeriesPage->EStart->Enabled());

    auto Transform = std::make_unique<TTransformAnimation>(nullptr);
    Transform->SetChart(Chart.get());
    Transform->SetTarget(cpTitle);
    auto* TransformPage = Open<TTransformEditor>(Transform.get());
    ASSERT_FALSE(TransformPage->CBSeries->Enabled());
    ASSERT_FALSE(TransformPage->CBAxes->Enabled());
    LetGo(TransformPage, Transform);
    EXPECT_EQ(nullptr, TransformPage->Animation);
    EXPECT_TRUE(TransformPage->CBSeries->Enabled());
    EXPECT_TRUE(TransformPage->CBAxes->Enabled());
    EXPECT_EQ(FreshTransform->CBTarget->ItemIndex(), TransformPage->CBTarget->ItemIndex());
    delete SeriesPage;
    delete TransformPage;
  }
}

TEST_F(ChartAnimationPagesTest, RangesAndSteps)
{
  auto* Series = Open<TSeriesAnimationEditor>(nullptr);
  auto* Expand = Open<TExpandAnimationEdit>(nullptr);
  ExpectControlRanges({
      {"draw every", Series->UDEvery, 0, 100, 1},
      {"size by", Expand->UDSizeBy, 1, 100, 1},
  });
}

class TransformPageTest : public ChartAnimationPagesTest {
protected:
  void SetUp() override
  {
    ChartAnimationPagesTest::SetUp();
    Transform = std::make_unique<TTransformAnimation>(nullptr);
    Transform->SetChart(Chart.get());
  }
  void TearDown() override
  {
    ChartAnimationPagesTest::TearDown();
    Transform.reset();
  }
  std::unique_ptr<TTransformAnimation> Transform;
};

TEST_F(TransformPageTest, OptionsAndTargetWriteTheAnimation)
{
  using Row = TEditorRow<TTransformEditor, TTransformAnimation>;
  const Row Rows[] = {
      {"from top right", [](auto& P) { ChooseItem(P.CBTranslate, 5); },
       [](auto& A) { return A.TranslateStyle() == ttFromTopRight; }},
      {"no translate", [](auto& P) { ChooseItem(P.CBTranslate, 8); },
       [](auto& A) { return A.TranslateStyle() == ttNone; }},
      {"zoom in", [](auto& P) { ChooseItem(P.CBZoom, 1); }, [](auto& A) { return A.ZoomStyle() == tzIn; }},
      {"max zoom", [](auto& P) { P.SBMaxZoom->SetPosition(750); }, [](auto& A) { return A.MaxZoom() == 750; }},
      {"rotate", [](auto& P) { ToggleCheck(P.CBRotate); },
       [](auto& A) { return A.RotateMin() == 0 && A.RotateMax() == 360; }},
      {"rotate off again",
       [](auto& P) {
         ToggleCheck(P.CBRotate);
         ToggleCheck(P.CBRotate);
       },
       [](auto& A) { return A.RotateMax() == 0; }},
      {"scale both", [](auto& P) { ChooseItem(P.CBScale, 3); },
       [](auto& A) { return A.Scale() == TTransformScale::tsBoth; }},
      {"bounds", [](auto& P) { ToggleCheck(P.CBUseBounds); }, [](auto& A) { return !A.UseBounds(); }},
      {"clip", [](auto& P) { ToggleCheck(P.CBClip); }, [](auto& A) { return !A.Clip(); }},
      {"fade out", [](auto& P) { ChooseItem(P.CBFade, 2); }, [](auto& A) { return A.Fade() == tfOut; }},
      {"target footer", [](auto& P) { ChooseItem(P.CBTarget, 4); }, [](auto& A) { return A.Target() == cpFoot; }},
      {"target axis title", [](auto& P) { ChooseItem(P.CBTarget, 8); },
       [](auto& A) { return A.Target() == cpAxisTitle; }},
      {"series", [](auto& P) { ChooseItem(P.CBSeries, 2); },
       [this](auto& A) { return A.Series() == static_cast<TChartSeries*>(Chart->Bar); }},
      {"bottom axis", [](auto& P) { ChooseItem(P.CBAxes, 4); },
       [this](auto& A) { return A.Axis() == Chart->BottomAxis(); }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TTransformAnimation A(nullptr);
    A.SetChart(Chart.get());
    auto* Page = Open<TTransformEditor>(&A);
    EXPECT_EQ(Page->TabOptions, Page->PageControl1->ActivePage());
    R.Input(*Page);
    EXPECT_TRUE(R.Holds(A));
    delete Page;
  }
}

TEST_F(TransformPageTest, FillingShowsTheAnimationAndWritesNothing)
{
  Transform->SetTranslateStyle(ttFromBottomLeft);
  Transform->SetZoomStyle(tzOut);
  Transform->SetMaxZoom(450);
  Transform->SetRotateMax(180);
  Transform->SetClip(false);
  Transform->SetTarget(cpSubFoot);
  Transform->SetAxis(Chart->RightAxis());
  auto* Page = Open<TTransformEditor>(Transform.get());
  EXPECT_EQ(QStringLiteral("From Bottom Left"), Page->CBTranslate->CurrentItem());
  EXPECT_TRUE(Page->SBMaxZoom->Visible());
  EXPECT_EQ(450, Page->SBMaxZoom->Position());
  EXPECT_TRUE(Page->CBRotate->Checked());
  EXPECT_FALSE(Page->CBClip->Checked());
  EXPECT_EQ(QStringLiteral("SubFooter"), Page->CBTarget->CurrentItem());
  EXPECT_EQ(QStringLiteral("Right Axis"), Page->CBAxes->CurrentItem());
  EXPECT_EQ((QStringList{"(all)", "Left Axis", "Right Axis", "Top Axis", "Bottom Axis"}),
            ComboTexts(Page->CBAxes).mid(0, 5));
  // Filling ran every handler: none wrote (the rotation range stays half).
  EXPECT_EQ(180, Transform->RotateMax());
  EXPECT_EQ(450, Transform->MaxZoom());
  ChooseItem(Page->CBZoom, 0);
  EXPECT_FALSE(Page->SBMaxZoom->Visible());
  ChooseItem(Page->CBZoom, 2);
  EXPECT_TRUE(Page->SBMaxZoom->Visible());
  delete Page;
}

TEST_F(TransformPageTest, TargetEnablesItsCombo)
{
  struct Row {
    int32_t Entry;
    bool Series, Axes;
  };
  const Row Rows[] = {{0, false, false}, {1, true, false}, {2, true, false},
                      {3, false, false}, {7, false, true}, {8, false, true}};
  auto* Page = Open<TTransformEditor>(Transform.get());
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Entry);
    ChooseItem(Page->CBTarget, R.Entry);
    EXPECT_EQ(R.Series, Page->CBSeries->Enabled());
    EXPECT_EQ(R.Axes, Page->CBAxes->Enabled());
  }
  delete Page;

  TTransformAnimation Lone(nullptr);
  auto* Empty = Open<TTransformEditor>(&Lone);
  EXPECT_EQ(QStringList{QStringLiteral("(all)")}, ComboTexts(Empty->CBSeries));
  EXPECT_EQ(QStringList{QStringLiteral("(all)")}, ComboTexts(Empty->CBAxes));
  delete Empty;
}

// Custom axes are freed by the program while the axis list offers them:
// a freed one is no longer offered (choosing it would hand the animation a
// freed axis), and when it was the one shown, "(all)" shows.
TEST_F(TransformPageTest, AFreedCustomAxisLeavesTheAxisList)
{
  TChartAxis* First = Chart->CustomAxes()->Add();
  TChartAxis* Second = Chart->CustomAxes()->Add();
  Transform->SetTarget(cpAxis);
  Transform->SetAxis(Second);
  auto* Page = Open<TTransformEditor>(Transform.get());
  ASSERT_EQ(9, Page->CBAxes->Items()->Count());
  ASSERT_EQ(static_cast<TObject*>(Second), Page->CBAxes->SelectedObject());
  const TObject* GoneFirst = First;
  delete First;
  EXPECT_EQ(8, Page->CBAxes->Items()->Count());
  EXPECT_EQ(-1, Page->CBAxes->Items()->IndexOfObject(GoneFirst));
  EXPECT_EQ(static_cast<TObject*>(Second), Page->CBAxes->SelectedObject());
  const TObject* GoneSecond = Second;
  delete Second;
  EXPECT_EQ(7, Page->CBAxes->Items()->Count());
  EXPECT_EQ(-1, Page->CBAxes->Items()->IndexOfObject(GoneSecond));
  EXPECT_EQ(QStringLiteral("(all)"), Page->CBAxes->CurrentItem());
  // Every entry left leads to a live axis.
  ChooseItem(Page->CBAxes, 6);
  EXPECT_EQ(Chart->DepthAxis(), Transform->Axis());
  delete Page;
  // A page freed before its chart leaves nothing behind on the chart.
  Chart->CustomAxes()->Add();
  delete Chart->CustomAxes()->Get(0);
}

// A chart's own axes go with it without telling of leaving one by one: the
// listed chart freed (the animation outliving it, or moved to another chart
// first) takes every axis entry with it, and "(all)" is left to choose.
TEST_F(TransformPageTest, AxesOfAFreedChartLeaveTheAxisList)
{
  struct TCase {
    const char* Name;
    bool MovedFirst;
  };
  const TCase Cases[] = {{"the animation's chart freed", false},
                         {"moved to another chart, the listed one freed", true}};
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto Listed = std::make_unique<TEditorChart>();
    TEditorChart Other;
    TTransformAnimation A(nullptr);
    A.SetChart(Listed.get());
    A.SetTarget(cpAxis);
    A.SetAxis(Listed->LeftAxis());
    auto* Page = Open<TTransformEditor>(&A);
    ASSERT_EQ(7, Page->CBAxes->Items()->Count());
    if (K.MovedFirst)
      A.SetChart(&Other);
    Listed.reset();
    EXPECT_EQ(QStringList{QStringLiteral("(all)")}, ComboTexts(Page->CBAxes));
    for (int32_t I = 0; I < Page->CBAxes->Items()->Count(); ++I)
      ChooseItem(Page->CBAxes, I);
    EXPECT_EQ(nullptr, A.Axis());
    delete Page;
  }
}

TEST_F(TransformPageTest, AxisComboListsEveryAxisWithCustomOnesTranslated)
{
  const auto Old = ZuzTranslateStringHook;
  ZuzTranslateStringHook = [](const String& S) {
    return S == QStringLiteral("Custom axis") ? QStringLiteral("Eigene Achse") : S;
  };
  Chart->CustomAxes()->Add();
  TChartAxis* Second = Chart->CustomAxes()->Add();
  Transform->SetAxis(Second);
  auto* Page = Open<TTransformEditor>(Transform.get());
  ZuzTranslateStringHook = Old;
  EXPECT_EQ((QStringList{"(all)", "Left Axis", "Right Axis", "Top Axis", "Bottom Axis", "Depth Top", "Depth Right",
                         "Eigene Achse 0", "Eigene Achse 1"}),
            ComboTexts(Page->CBAxes));
  EXPECT_EQ(QStringLiteral("Eigene Achse 1"), Page->CBAxes->CurrentItem());
  delete Page;
}

TEST_F(TransformPageTest, GalleryPlaysSamplesAndPickingOneCopiesItsTransform)
{
  TAnimationClock Clock;
  Transform->SetTarget(cpTitle);
  Transform->SetDuration(1234);
  auto* Page = Open<TTransformEditor>(Transform.get());
  EXPECT_EQ(0, Page->Gallery->ChartCount());
  Page->PageControl1->SetActivePage(Page->TabGallery);
  Page->PageControl1Change();
  const QStringList Titles = {"From Left",      "From Right",       "From Top",          "From Bottom", "From Top Left",
                              "From Top Right", "From Bottom Left", "From Bottom Right", "Zoom In",     "Zoom Out",
                              "Rotate",         "Scale Horiz.",     "Scale Vert."};
  ASSERT_EQ(Titles.size(), Page->Gallery->ChartCount());
  ASSERT_EQ(Titles.size(), Page->IAnimate->Animations().Count());
  for (int32_t I = 0; I < Titles.size(); ++I) {
    SCOPED_TRACE(I);
    TGalleryChart* C = Page->Gallery->Chart(I);
    EXPECT_EQ(Titles[I], C->Title()->Caption());
    // Every sample plays the first one's data.
    EXPECT_EQ(Page->Gallery->Chart(0)->GetSeries(0)->Count(), C->GetSeries(0)->Count());
    EXPECT_EQ(Page->Gallery->Chart(0)->GetSeries(0)->YValues()->GetValue(1), C->GetSeries(0)->YValues()->GetValue(1));
    auto* A = dynamic_cast<TTransformAnimation*>(Page->IAnimate->Animations()[I]);
    ASSERT_NE(nullptr, A);
    EXPECT_EQ(C->GetSeries(0), A->Series());
    EXPECT_EQ(300, A->StartTime());
  }
  EXPECT_TRUE(Page->IAnimate->Playing());
  Clock.Run(400, 50);

  // Another sheet pauses the samples; coming back goes on.
  Page->PageControl1->SetActivePage(Page->TabOptions);
  Page->PageControl1Change();
  EXPECT_TRUE(Page->IAnimate->Paused());
  Page->PageControl1->SetActivePage(Page->TabGallery);
  Page->PageControl1Change();
  EXPECT_TRUE(Page->IAnimate->Playing());
  EXPECT_EQ(Titles.size(), Page->Gallery->ChartCount());

  Page->Gallery->SelectChart(Page->Gallery->Chart(Titles.indexOf("Rotate")));
  EXPECT_TRUE(Page->CBRotate->Checked());
  EXPECT_EQ(360, Transform->RotateMax());
  EXPECT_EQ(ttNone, Transform->TranslateStyle());
  EXPECT_EQ(cpTitle, Transform->Target());
  EXPECT_EQ(1234, Transform->Duration());
  Page->Gallery->SelectChart(Page->Gallery->Chart(Titles.indexOf("Zoom Out")));
  EXPECT_EQ(tzOut, Transform->ZoomStyle());
  EXPECT_EQ(600, Transform->MaxZoom());
  EXPECT_TRUE(Page->SBMaxZoom->Visible());
  EXPECT_EQ(0, Transform->RotateMax());

  // Closing the page while the samples play: the player stops before its
  // charts go, and later passes of the timer find nothing of it.
  Clock.Step(50);
  delete Page;
  Clock.Run(300, 50);
  EXPECT_EQ(ttNone, Transform->TranslateStyle());
}

// The five samples after the eight directions: each plays in place
// (translate "None") with its own zoom, rotation, scale and timing; every
// sample chart is a flat line chart without axis labels, its title also
// its hint, in a flat gallery.
TEST_F(TransformPageTest, TheSamplesAfterTheDirectionsZoomRotateAndScale)
{
  TAnimationClock Clock;
  auto* Page = Open<TTransformEditor>(Transform.get());
  Page->PageControl1->ClickTab(Page->TabGallery->TabIndex());
  ASSERT_EQ(13, Page->Gallery->ChartCount());
  EXPECT_FALSE(Page->Gallery->View3D());
  struct TRow {
    const char* Title;
    TTransformZoom Zoom;
    int32_t MaxZoom; // -1: as the animation has it by default
    int32_t RotateMax;
    TTransformScale Scale;
    TAnimationTiming Timing;
  };
  const TRow Rows[] = {
      {"Zoom In", tzIn, -1, 0, TTransformScale::tsNone, atLinear},
      {"Zoom Out", tzOut, 600, 0, TTransformScale::tsNone, atLinear},
      {"Rotate", tzNone, -1, 360, TTransformScale::tsNone, atLinear},
      {"Scale Horiz.", tzNone, -1, 0, TTransformScale::tsHorizontal, atSquare},
      {"Scale Vert.", tzNone, -1, 0, TTransformScale::tsVertical, atSquare},
  };
  const TTransformAnimation Default(nullptr);
  for (int32_t I = 0; I < 5; ++I) {
    const TRow& R = Rows[I];
    SCOPED_TRACE(R.Title);
    TGalleryChart* C = Page->Gallery->Chart(8 + I);
    EXPECT_EQ(QString::fromLatin1(R.Title), C->Title()->Caption());
    auto* A = dynamic_cast<TTransformAnimation*>(Page->IAnimate->Animations()[8 + I]);
    ASSERT_NE(nullptr, A);
    EXPECT_EQ(ttNone, A->TranslateStyle());
    EXPECT_EQ(cpSeries, A->Target());
    EXPECT_EQ(R.Zoom, A->ZoomStyle());
    EXPECT_EQ(R.MaxZoom < 0 ? Default.MaxZoom() : R.MaxZoom, A->MaxZoom());
    EXPECT_EQ(R.RotateMax, A->RotateMax());
    EXPECT_EQ(R.Scale, A->Scale());
    EXPECT_EQ(R.Timing, A->Timing());
  }
  for (int32_t I = 0; I < Page->Gallery->ChartCount(); ++I) {
    SCOPED_TRACE(I);
    TGalleryChart* C = Page->Gallery->Chart(I);
    EXPECT_FALSE(C->View3D());
    EXPECT_TRUE(C->ClipPoints());
    EXPECT_FALSE(C->LeftAxis()->Labels());
    EXPECT_FALSE(C->BottomAxis()->Labels());
    ASSERT_EQ(1, C->SeriesCount());
    EXPECT_EQ(QStringLiteral("TLineSeries"), C->GetSeries(0)->ClassName());
    EXPECT_EQ(C->Title()->Caption(), C->Hint());
    EXPECT_TRUE(C->ShowHint());
  }
  delete Page;
}

// The sheets as the user finds them, and a gallery built and played by
// clicking its tab, which plays its own samples only: every transform
// setting of the edited animation is as it was.
TEST_F(TransformPageTest, TheGalleryTabPlaysWithoutTouchingTheEditedAnimation)
{
  TAnimationClock Clock;
  Transform->SetTranslateStyle(ttFromTop);
  Transform->SetFade(tfIn);
  Transform->SetZoomStyle(tzNone);
  Transform->SetRotateMax(0);
  Transform->SetMaxZoom(250);
  Transform->SetScale(TTransformScale::tsVertical);
  auto* Page = Open<TTransformEditor>(Transform.get());
  ASSERT_EQ(3, Page->PageControl1->PageCount());
  EXPECT_EQ(Page->TabGallery, Page->PageControl1->Pages(0));
  EXPECT_EQ(Page->TabOptions, Page->PageControl1->Pages(1));
  EXPECT_EQ(Page->TabTarget, Page->PageControl1->Pages(2));
  EXPECT_EQ(Page->TabOptions, Page->PageControl1->ActivePage());
  // The max-zoom bar: hidden unless zooming out, 100 to 1000.
  EXPECT_FALSE(Page->SBMaxZoom->Visible());
  EXPECT_EQ(100, Page->SBMaxZoom->Min());
  EXPECT_EQ(1000, Page->SBMaxZoom->Max());

  Page->PageControl1->ClickTab(Page->TabGallery->TabIndex());
  EXPECT_EQ(13, Page->Gallery->ChartCount());
  ASSERT_NE(nullptr, Page->IAnimate);
  EXPECT_EQ(20, Page->IAnimate->Speed());
  EXPECT_TRUE(Page->IAnimate->Loop());
  EXPECT_TRUE(Page->IAnimate->Playing());
  Clock.Run(2000, 50);
  EXPECT_EQ(ttFromTop, Transform->TranslateStyle());
  EXPECT_EQ(tfIn, Transform->Fade());
  EXPECT_EQ(tzNone, Transform->ZoomStyle());
  EXPECT_EQ(250, Transform->MaxZoom());
  EXPECT_EQ(0, Transform->RotateMax());
  EXPECT_EQ(TTransformScale::tsVertical, Transform->Scale());
  Page->PageControl1->ClickTab(Page->TabTarget->TabIndex());
  EXPECT_TRUE(Page->IAnimate->Paused());
  delete Page;
}

// The controls as designed, before any animation is shown: the translate
// list drops down all its rows at once, the max-zoom bar waits at 300, the
// gallery is white and scrolls only up and down.
TEST_F(TransformPageTest, TheControlsAsDesignedBeforeAnAnimationIsShown)
{
  auto* Page = Open<TTransformEditor>(nullptr);
  EXPECT_EQ(nullptr, Page->Animation);
  EXPECT_EQ(12, Page->CBTranslate->DropDownCount());
  EXPECT_EQ(300, Page->SBMaxZoom->Position());
  EXPECT_FALSE(Page->SBMaxZoom->Visible());
  EXPECT_TRUE(Page->CBUseBounds->Checked());
  EXPECT_TRUE(Page->CBClip->Checked());
  EXPECT_EQ(clWhite, Page->Gallery->Color());
  EXPECT_FALSE(Page->Gallery->HorzScrollBar()->Visible());
  EXPECT_TRUE(Page->Gallery->VertScrollBar()->Visible());
  EXPECT_EQ(alClient, Page->Gallery->Align());
  delete Page;
}

// A page that showed a zoom-out transform and then lets go of it (shown
// again with none, or the animation freed under it) offers the max-zoom
// bar no more: it is hidden as on a page opened with none, and a bar left
// showing would write nowhere.
TEST_F(TransformPageTest, LetGoOfAZoomOutTransformItHidesTheMaxZoomBar)
{
  struct TWay {
    const char* Name;
    std::function<void(TTransformEditor*, std::unique_ptr<TTransformAnimation>&)> LetGo;
  };
  const TWay Ways[] = {
      {"shown again with none",
       [](TTransformEditor* Page, std::unique_ptr<TTransformAnimation>&) { ShowPageAgainFor(Page, nullptr); }},
      {"the animation freed", [](TTransformEditor*, std::unique_ptr<TTransformAnimation>& A) { A.reset(); }},
  };
  for (const TWay& Way : Ways) {
    SCOPED_TRACE(Way.Name);
    auto A = std::make_unique<TTransformAnimation>(nullptr);
    A->SetChart(Chart.get());
    A->SetZoomStyle(tzOut);
    auto* Page = Open<TTransformEditor>(A.get());
    ASSERT_TRUE(Page->SBMaxZoom->Visible());
    Way.LetGo(Page, A);
    EXPECT_EQ(nullptr, Page->Animation);
    EXPECT_FALSE(Page->SBMaxZoom->Visible());
    // Choosing "Out" on the page with none shows the bar all the same.
    ChooseItem(Page->CBZoom, 2);
    EXPECT_TRUE(Page->SBMaxZoom->Visible());
    delete Page;
  }
}

} // namespace

TEST_F(TransformPageTest, APlayingPageGoesWithTheFormItIsEmbeddedIn)
{
  // The editor owns the page it embeds: every control of the page is the
  // page's own, so that they are all still there while the page stops its
  // player, and the form that goes frees the page whole.
  TAnimationClock Clock;
  auto* Page = Open<TTransformEditor>(Transform.get());
  EXPECT_EQ(static_cast<TComponent*>(Page), Page->PageControl1->Owner());
  EXPECT_EQ(static_cast<TComponent*>(Page), Page->TabGallery->Owner());
  EXPECT_EQ(static_cast<TComponent*>(Page), Page->CBSeries->Owner());
  Page->PageControl1->SetActivePage(Page->TabGallery);
  Page->PageControl1Change();
  ASSERT_TRUE(Page->IAnimate->Playing());
  const int32_t Style = Transform->TranslateStyle();
  Clock.Step(50);
  Host.reset();
  // Later passes of the timer find nothing of the page's player.
  Clock.Run(300, 50);
  EXPECT_EQ(Style, Transform->TranslateStyle());
}
