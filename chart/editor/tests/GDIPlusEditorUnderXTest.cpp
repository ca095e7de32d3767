// The anti-aliased canvas page on a real display: each caption's
// accelerator key takes the user into the control it names, and the scale
// bar's keys step the canvas's scale by a line and by a page.
#include "EditorTestSupport.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/GDIPlusEditor.h"
#include "platform/ExtCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A chart drawing on a bare anti-aliased canvas, and the canvas's page
// shown in a host window.
struct TShownGDIPlusPage {
  TShownGDIPlusPage()
  {
    auto Made = std::make_unique<TGDIPlusCanvas>();
    Canvas = Made.get();
    Chart.SetInternalCanvas(std::move(Made));
    Host.Form()->SetBounds(100, 100, 360, 280);
    Page = new TGDIPlusEditor(Host.Form());
    Page->SetAlign(alClient);
    AddFormTo(Page, Host.AddClientPage(), Canvas);
  }
  bool OnScreen(TXUser& User)
  {
    return User.WaitFor([this] { return XFramed(Host.Form()->WidgetOrNull()) && Page->Showing(); },
                        "the page on the screen");
  }
  TEditorChart Chart;
  TGDIPlusCanvas* Canvas = nullptr;
  TEditorHost Host;
  TGDIPlusEditor* Page = nullptr;
};

TEST(GDIPlusEditorUnderX, ACaptionsAcceleratorLeadsIntoItsControl)
{
  FATHOMIX_UNDER_X();
  struct TRow {
    const char* Name;
    std::function<TWinControl*(TGDIPlusEditor*)> Control;
    const char* Keys;
  };
  const TRow Rows[] = {
      {"text quality", [](TGDIPlusEditor* P) -> TWinControl* { return P->CBTextQuality; }, "alt+t"},
      {"scale", [](TGDIPlusEditor* P) -> TWinControl* { return P->TBScale; }, "alt+s"},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    TShownGDIPlusPage Shown;
    TWinControl* Target = R.Control(Shown.Page);
    RunUserSteps([&](TXUser& User) {
      if (Shown.OnScreen(User)) {
        EXPECT_TRUE(User.KeysIntoControlOnPage(Shown.Page, Target, QString::fromLatin1(R.Keys)));
      }
    });
  }
}

// The scale bar moves ten per cent a line (Right) and two hundred a page
// (Page Down), to six hundred at most (End): the canvas draws at one plus
// the bar's hundredths, and the label shows the bar plus one hundred.
TEST(GDIPlusEditorUnderX, TheScaleBarsKeysStepTheScale)
{
  FATHOMIX_UNDER_X();
  TShownGDIPlusPage Shown;
  TGDIPlusEditor* Page = Shown.Page;
  RunUserSteps([&](TXUser& User) {
    if (!Shown.OnScreen(User) || !User.KeysIntoControlOnPage(Page, Page->TBScale, QStringLiteral("alt+s")))
      return;
    const struct {
      const char* Key;
      float Scale;
      const char* Label;
    } Steps[] = {{"Right", 1.1f, "110%"}, {"Next", 3.1f, "310%"}, {"End", 7.0f, "700%"}, {"Left", 6.9f, "690%"}};
    for (const auto& S : Steps) {
      SCOPED_TRACE(S.Key);
      User.Key(QString::fromLatin1(S.Key));
      EXPECT_TRUE(User.WaitFor([&] { return Page->LScale->Caption() == QLatin1String(S.Label); }, S.Label));
      User.OnMain([&] { EXPECT_FLOAT_EQ(S.Scale, Shown.Canvas->Scale()); });
    }
  });
}

} // namespace
