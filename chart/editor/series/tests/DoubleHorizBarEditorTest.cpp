// The double horizontal bar page on the series page over a real chart:
// split, inversion, axis titles and the horizontal axis of both halves,
// the bar pages of each half and the inner chart's editor.
#include "chart/editor/series/tests/SeriesPageFixture.h"
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomChart.h"
#include "chart/doublebar/DoubleHorizBarSeries.h"
#include "chart/editor/series/BarSeriesEditor.h"
#include "chart/editor/series/DoubleHorizBarEditor.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

#include <QScopeGuard>

namespace {

class DoubleHorizBarEditorTest : public SeriesPageTest {
protected:
  void SetUp() override
  {
    SeriesPageTest::SetUp();
    S = AddKind<TDoubleHorizBarSeries>("Double");
    E = OpenPage<TDoubleHorizBarEditor>(S);
    ASSERT_NE(E, nullptr);
    ASSERT_NE(S->LeftSeries(), nullptr);
    S->GetHorizAxis()->Title()->SetCaption(QStringLiteral("Right side"));
    S->LeftSeries()->GetHorizAxis()->Title()->SetCaption(QStringLiteral("Left side"));
    E->Hide();
    E->Show();
  }
  TDoubleHorizBarSeries* S = nullptr;
  TDoubleHorizBarEditor* E = nullptr;
};

TEST_F(DoubleHorizBarEditorTest, OptionsShowAndWriteBothHalves)
{
  EXPECT_EQ(E->ELeft->Text(), QStringLiteral("Left side"));
  EXPECT_EQ(E->ERight->Text(), QStringLiteral("Right side"));
  EXPECT_EQ(E->CBHorizAxis->ItemIndex(), 1);
  EXPECT_EQ(E->TBSplit->Position(), S->SplitSize());
  const TEditorRow<TDoubleHorizBarEditor, TDoubleHorizBarSeries> Rows[] = {
      {"split", [](TDoubleHorizBarEditor& P) { P.TBSplit->SetPosition(30); },
       [](TDoubleHorizBarSeries& B) { return B.SplitSize() == 30; }},
      {"inverted horizontally", [](TDoubleHorizBarEditor& P) { P.CBHoriz->SetChecked(!P.CBHoriz->Checked()); },
       [](TDoubleHorizBarSeries& B) { return B.GetInvHoriz(); }},
      {"inverted vertically", [](TDoubleHorizBarEditor& P) { P.CBVert->SetChecked(!P.CBVert->Checked()); },
       [](TDoubleHorizBarSeries& B) { return B.GetInvVert(); }},
      {"left title", [](TDoubleHorizBarEditor& P) { TypeText(P.ELeft, QStringLiteral("Ebb")); },
       [](TDoubleHorizBarSeries& B) { return B.LeftSeries()->GetHorizAxis()->Title()->Caption() == "Ebb"; }},
      {"right title", [](TDoubleHorizBarEditor& P) { TypeText(P.ERight, QStringLiteral("Flood")); },
       [](TDoubleHorizBarSeries& B) { return B.GetHorizAxis()->Title()->Caption() == "Flood"; }},
  };
  ASSERT_FALSE(S->GetInvHoriz());
  ASSERT_FALSE(S->GetInvVert());
  for (const auto& Row : Rows) {
    Row.Input(*E);
    EXPECT_TRUE(Row.Holds(*S)) << Row.Name;
  }
  EXPECT_EQ(E->LSplit->Caption(), QStringLiteral("30 %"));
}

TEST_F(DoubleHorizBarEditorTest, HorizontalAxisMovesBothHalvesAndTheirTitles)
{
  TypeText(E->ELeft, QStringLiteral("Ebb"));
  TypeText(E->ERight, QStringLiteral("Flood"));
  struct Case {
    int32_t Item;
    THorizAxis Axis;
  };
  for (const Case& C : {Case{0, aTopAxis}, Case{2, aBothHorizAxis}, Case{1, aBottomAxis}}) {
    ChooseItem(E->CBHorizAxis, C.Item);
    EXPECT_EQ(S->HorizAxis(), C.Axis) << C.Item;
    EXPECT_EQ(S->LeftSeries()->HorizAxis(), C.Axis) << C.Item;
    // The left half mirrors the right one, and the titles moved along.
    EXPECT_NE(S->LeftSeries()->GetHorizAxis()->Inverted(), S->GetHorizAxis()->Inverted()) << C.Item;
    EXPECT_EQ(S->LeftSeries()->GetHorizAxis()->Title()->Caption(), QStringLiteral("Ebb")) << C.Item;
    EXPECT_EQ(S->GetHorizAxis()->Title()->Caption(), QStringLiteral("Flood")) << C.Item;
  }
  // "Top and Bottom" also turns the inner chart's top axis.
  ChooseItem(E->CBHorizAxis, 2);
  EXPECT_EQ(S->LeftChart()->TopAxis()->Inverted(), !S->GetHorizAxis()->Inverted());
  E->Hide();
  E->Show();
  EXPECT_EQ(E->CBHorizAxis->ItemIndex(), 2);
}

TEST_F(DoubleHorizBarEditorTest, HalvesGetBarPagesAndTheInnerChartItsEditor)
{
  const std::pair<TTabSheet*, TChartSeries*> Halves[] = {{E->TabLeft, S->LeftSeries()}, {E->TabRight, S}};
  for (const auto& [Tab, Half] : Halves) {
    E->PageControl1->ClickTab(Tab->TabIndex());
    ASSERT_EQ(Tab->ControlCount(), 1) << Tab->Caption().toStdString();
    auto* Page = dynamic_cast<TBarSeriesEditor*>(Tab->Controls(0));
    ASSERT_NE(Page, nullptr);
    EXPECT_EQ(reinterpret_cast<TObject*>(Page->Tag()), static_cast<TObject*>(Half));
  }

  // The inner chart's editor comes from the library above, once.
  TEmbedChartEditorHook& Hook = ZuzEmbedChartEditorHook();
  const TEmbedChartEditorHook Old = Hook;
  const auto Restore = qScopeGuard([&] { Hook = Old; });
  int32_t Calls = 0;
  TCustomChart* Edited = nullptr;
  Hook = [&](TWinControl* Parent, TCustomChart* Chart) -> TWinControl* {
    ++Calls;
    Edited = Chart;
    auto* Panel = new TPanel(Parent);
    Panel->SetParent(Parent);
    return Panel;
  };
  for (int I = 0; I < 2; ++I) {
    E->PageControl1->ClickTab(E->TabLeftChart->TabIndex());
    E->PageControl1->ClickTab(E->TabOptions->TabIndex());
  }
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Edited, static_cast<TCustomChart*>(S->LeftChart()));
  EXPECT_EQ(E->TabLeftChart->ControlCount(), 1);
}

// Shown again for another double bar series (by a host keeping one page
// per kind), the "Left", "Right" and "Left Chart" tabs edit that series'
// halves and inner chart, not the first one's: a bar page of the first
// series is hidden when the page lets go of it, and would leave the tab
// blank.
TEST_F(DoubleHorizBarEditorTest, ShownForAnotherSeriesTheHalvesAndInnerChartAreThatOnes)
{
  TEmbedChartEditorHook& Hook = ZuzEmbedChartEditorHook();
  const TEmbedChartEditorHook Old = Hook;
  const auto Restore = qScopeGuard([&] { Hook = Old; });
  std::vector<TCustomChart*> Edited;
  Hook = [&](TWinControl* Parent, TCustomChart* Chart) -> TWinControl* {
    Edited.push_back(Chart);
    auto* Panel = new TPanel(Parent);
    Panel->SetParent(Parent);
    return Panel;
  };
  auto* Other = AddKind<TDoubleHorizBarSeries>("Other");
  ASSERT_NE(Other->LeftSeries(), nullptr);
  for (TTabSheet* Tab : {E->TabLeft, E->TabRight, E->TabLeftChart})
    E->PageControl1->ClickTab(Tab->TabIndex());
  ShowPageAgainFor(E, Other);
  // What the shown page on Tab edits; null without one.
  const auto EditedOn = [](TTabSheet* Tab) -> TObject* {
    for (int32_t I = 0; I < Tab->ControlCount(); ++I)
      if (auto* Page = dynamic_cast<TBarSeriesEditor*>(Tab->Controls(I)); Page && Page->Visible())
        return reinterpret_cast<TObject*>(Page->Tag());
    return nullptr;
  };
  const std::pair<TTabSheet*, TChartSeries*> Halves[] = {{E->TabLeft, Other->LeftSeries()}, {E->TabRight, Other}};
  for (const auto& [Tab, Half] : Halves) {
    E->PageControl1->ClickTab(E->TabOptions->TabIndex());
    E->PageControl1->ClickTab(Tab->TabIndex());
    EXPECT_EQ(EditedOn(Tab), static_cast<TObject*>(Half)) << Tab->Caption().toStdString();
  }
  E->PageControl1->ClickTab(E->TabLeftChart->TabIndex());
  ASSERT_EQ(Edited.size(), 2U);
  EXPECT_EQ(Edited.back(), static_cast<TCustomChart*>(Other->LeftChart()));
  EXPECT_EQ(E->TabLeftChart->ControlCount(), 1);
}

} // namespace
