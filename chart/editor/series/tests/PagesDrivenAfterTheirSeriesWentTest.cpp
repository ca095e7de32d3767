// Program code may keep a series page and go on setting its controls (a
// check box, a list, an edit, a bar) after the series it was embedded for
// was freed: the page is disabled then, which stops a user but not the
// program. Every handler must find no series then; one that still reaches
// the freed series writes into freed memory, which the memory checker
// (the sanitized build, valgrind) reports here.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvasctl/ZuzButton.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The page's own controls, not those of the part pages embedded in it
// (those were hidden and disabled with the parts they edit).
void OwnControls(TWinControl* Parent, std::vector<TControl*>& Controls)
{
  for (int32_t I = 0; I < Parent->ControlCount(); ++I) {
    TControl* C = Parent->Controls(I);
    if (dynamic_cast<TCustomForm*>(C))
      continue;
    Controls.push_back(C);
    if (auto* W = dynamic_cast<TWinControl*>(C))
      OwnControls(W, Controls);
  }
}

// What program code may do to C: a new value of its kind; false for a
// control it does not drive.
bool Drive(TControl* C)
{
  if (auto* Box = dynamic_cast<TCheckBox*>(C))
    ToggleCheck(Box);
  else if (auto* List = dynamic_cast<TComboBox*>(C)) {
    if (List->Items()->Count() > 0)
      ChooseItem(List, List->Items()->Count() - 1);
  } else if (auto* Group = dynamic_cast<TCustomRadioGroup*>(C)) {
    if (Group->Items()->Count() > 0) {
      Group->SetItemIndex(Group->ItemIndex() == 0 ? Group->Items()->Count() - 1 : 0);
      if (Group->OnClick)
        Group->OnClick(Group);
    }
  } else if (auto* Bar = dynamic_cast<TTrackBar*>(C))
    Bar->SetPosition(Bar->Min() + (Bar->Max() - Bar->Min()) / 3);
  else if (auto* Arrows = dynamic_cast<TUpDown*>(C))
    Arrows->SetPosition(Arrows->Min() + 1);
  else if (auto* Edit = dynamic_cast<TEdit*>(C))
    Edit->SetText(QStringLiteral("7"));
  else if (auto* Button = dynamic_cast<TButton*>(C))
    Button->Click();
  else if (auto* Speed = dynamic_cast<TSpeedButton*>(C))
    Speed->Click();
  else
    return false;
  return true;
}

// The page of the test's kind embedded in Host for a new series of Chart,
// every tab of it opened: every part page made on the series' parts.
TCustomForm* OpenedKindsPage(const char* Kind, TEditorChart& Chart, TEditorHost& Host, TChartSeries** Series)
{
  EnsureQtApplication();
  RegisterZuzSeriesEditors();
  TCustomForm* P = EmbedKindsPage(Kind, Chart, Host.AddClientPage(), Series);
  if (P)
    ClickEveryTab(P, [](const String&) {});
  CatchUpAsTheEventLoopWould();
  return P;
}

} // namespace

class KindsPageDrivenAfterItsSeriesWentTest : public ::testing::TestWithParam<const char*> {};

TEST_P(KindsPageDrivenAfterItsSeriesWentTest, WritesNothingIntoTheFreedSeries)
{
  // Dialogs a button opens are answered at once: colours, files, modal
  // part editors.
  TColorDialogAnswer Colour(clLime);
  TFileAnswer Files;
  const auto OldModal = ZuzShowModalDialog;
  ZuzShowModalDialog = [](TForm*) { return mrCancel; };
  const struct TPutBack {
    decltype(ZuzShowModalDialog) Old;
    ~TPutBack() { ZuzShowModalDialog = Old; }
  } PutBack{OldModal};

  auto Chart = std::make_unique<TEditorChart>();
  TEditorHost Host(640, 480);
  TChartSeries* S = nullptr;
  TCustomForm* P = OpenedKindsPage(GetParam(), *Chart, Host, &S);
  ASSERT_NE(P, nullptr);
  delete S;
  EXPECT_EQ(P->Tag(), 0);

  std::vector<TControl*> Controls;
  OwnControls(P, Controls);
  int32_t Driven = 0;
  for (TControl* C : Controls) {
    try {
      Driven += Drive(C) ? 1 : 0;
    } catch (const std::exception&) {
      // A value refused (text that is no number): program code is told so.
    }
    CatchUpAsTheEventLoopWould();
  }
  EXPECT_GT(Driven, 0);
  // A later show finds no series either and writes nothing.
  P->Hide();
  P->Show();
  CatchUpAsTheEventLoopWould();
  EXPECT_EQ(P->Tag(), 0);
  delete P;
}

// The page kept after its series was freed, shown for another series of
// the kind: every tab opened builds its part pages on the new series'
// parts, as a page opened for that series does; none stays on the freed
// series' parts, and no sheet stays blank.
TEST_P(KindsPageDrivenAfterItsSeriesWentTest, ShownAfterwardsForAnotherEditsThatOnesParts)
{
  TColorDialogAnswer Colour(clLime);
  auto Chart = std::make_unique<TEditorChart>();
  TEditorHost Host(640, 480);
  TChartSeries* First = nullptr;
  TCustomForm* P = OpenedKindsPage(GetParam(), *Chart, Host, &First);
  ASSERT_NE(P, nullptr);
  delete First;
  CatchUpAsTheEventLoopWould();

  TEditorHost OtherHost(640, 480);
  TChartSeries* Second = nullptr;
  TCustomForm* Fresh = OpenedKindsPage(GetParam(), *Chart, OtherHost, &Second);
  ASSERT_NE(Fresh, nullptr);

  ShowPageAgainFor(P, Second);
  P->SetEnabled(true);
  CatchUpAsTheEventLoopWould();
  ClickEveryTab(P, [](const String&) {});
  CatchUpAsTheEventLoopWould();
  EXPECT_EQ(PartsEditedIn(P), PartsEditedIn(Fresh));
  delete P;
  delete Fresh;
}

INSTANTIATE_TEST_SUITE_P(ExtendedKinds, KindsPageDrivenAfterItsSeriesWentTest,
                         ::testing::Values("TMapSeries", "TGaugeSeries", "TErrorSeries", "TErrorBarSeries",
                                           "TImageBarSeries", "TEqualizerSeries", "TDonutSeries", "TActivityGauge",
                                           "TErrorPointSeries", "TErrorPoint3DSeries", "TBoxSeries", "THorizBoxSeries",
                                           "THistogramSeries", "TPyramidSeries", "TFunnelSeries", "TVolumePipeSeries",
                                           "TTagCloudSeries", "TTernarySeries", "TCalendarSeries",
                                           "TDoubleHorizBarSeries"),
                         [](const ::testing::TestParamInfo<const char*>& Info) { return std::string(Info.param + 1); });
