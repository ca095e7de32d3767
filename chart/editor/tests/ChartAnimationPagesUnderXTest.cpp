// The transform page on a real display: the user opens its "Gallery" tab
// with a click, and a click on a playing sample takes that sample's
// transform into the edited animation, leaving what it moves alone.
#include "EditorTestSupport.h"

#include "chart/core/ChartTitle.h"
#include "chart/editor/ChartAnimationPages.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "chart/io/ChartAnimations.h"
#include "chart/io/ZuzAnimate.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <QTabBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Drives one transform page through simulated user input and checks the animation it edits. The
// animation gets a target and a duration before the page is attached, so that later changes to
// either would show. The steps then wait for the page, open its first tab, wait for the samples,
// and click three of them in turn. Each click is followed by a wait on the animation's own values.
TEST(ChartAnimationPagesUnderX, AClickOnAPlayingSampleTakesItsTransform)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  TTransformAnimation Edited(nullptr);
  Edited.SetChart(&Chart);
  Edited.SetTarget(cpLegend);
  Edited.SetDuration(900);
  TEditorHost Host;
  Host.Form()->SetBounds(80, 80, 520, 460);
  auto* Page = new TTransformEditor(Host.Form());
  Page->SetAlign(alClient);
  AddFormTo(Page, Host.AddClientPage(), &Edited);
  Host.Form()->Show();
  // Finds a sample by its exact title and gives its middle in screen coordinates, or a null point
  // when no title matches.
  const auto SampleCentre = [Page](const char* Title) {
    for (int32_t I = 0; I < Page->Gallery->ChartCount(); ++I) {
      TGalleryChart* C = Page->Gallery->Chart(I);
      if (C->Title()->Caption() == QLatin1String(Title))
        return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2}));
    }
    return QPoint();
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()) && Page->Showing(); },
                      "the page on the screen"))
      return;
    User.Click(User.OnMain([&] {
      auto* Bar = Page->PageControl1->WidgetOrNull()->findChild<QTabBar*>(QStringLiteral("tabs"));
      return Bar ? Bar->mapToGlobal(Bar->tabRect(0).center()) : QPoint();
    }));
    // Both conditions matter: the lookup by title needs the full set of 13 samples, and the clicks
    // are meant to land while they play.
    if (!User.WaitFor([&] { return Page->Gallery->ChartCount() == 13 && Page->IAnimate->Playing(); },
                      "the samples playing"))
      return;
    // The order counts, as each pick must also clear what the one before it set: Rotate leaves
    // RotateMax at 360, Zoom Out must bring it to 0, and From Top must return ZoomStyle from tzOut
    // to tzNone.
    const struct {
      const char* Sample;
      std::function<bool()> Taken;
    } Picks[] = {
        {"Rotate",
         [&] { return Edited.RotateMax() == 360 && Edited.TranslateStyle() == ttNone && Page->CBRotate->Checked(); }},
        {"Zoom Out",
         [&] {
           return Edited.ZoomStyle() == tzOut && Edited.MaxZoom() == 600 && Edited.RotateMax() == 0 &&
                  !Page->CBRotate->Checked();
         }},
        {"From Top", [&] { return Edited.TranslateStyle() == ttFromTop && Edited.ZoomStyle() == tzNone; }},
    };
    for (const auto& Pick : Picks) {
      SCOPED_TRACE(Pick.Sample);
      const QPoint At = User.OnMain([&] { return SampleCentre(Pick.Sample); });
      // Stops the steps on an unknown title, before a click at a null point.
      ASSERT_FALSE(At.isNull());
      User.Click(At);
      if (!User.WaitFor(Pick.Taken, Pick.Sample))
        return;
      User.OnMain([&] {
        EXPECT_EQ(cpLegend, Edited.Target());
        EXPECT_EQ(900, Edited.Duration());
      });
    }
  });
}

} // namespace
