// The modal brush dialog on a real display: the user picks a hatch with a
// click and the next with Right; Escape gives the brush back as it was,
// Return keeps the choice.
#include "EditorTestSupport.h"
#include "OpenerHost.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "platform/Forms.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// Drives the dialog through real pointer and key input, while widgets and the brush are read
// through OnMain. Both rounds share one brush and one opener button: each opens the dialog, moves
// the brush from horizontal to vertical hatch, closes it with its own key, then checks the style
// and the answer.
TEST(BrushDialogUnderX, EscapeUndoesTheGallerysKeysAndReturnKeepsThem)
{
  FATHOMIX_UNDER_X();
  TZuzBrush Brush;
  Brush.SetColor(0x102030);
  TOpenerHost Owner(QStringLiteral("Brush host"), QStringLiteral("Brush..."));
  // -1 stands for a dialog that has not returned yet; the click handler turns the answer into 0 or
  // 1.
  int Result = -1;
  TShownModalDialog Modal;
  const auto Shown = [&] { return static_cast<TBrushDialog*>(Modal.Shown()); };
  Owner.Button->OnClick = [&](TObject*) { Result = EditChartBrush(&Owner, &Brush) ? 1 : 0; };
  Owner.Show();
  RunUserSteps([&](TXUser& User) {
    const QPoint At = Owner.ButtonOnScreen(User);
    if (At.isNull())
      return;
    struct TCase {
      const char* Key;
      TBrushStyle Style;
      int Result;
    };
    // Escape has to come first: it should leave the shared brush solid for the next round, whereas
    // Return leaves it bsVertical.
    for (const TCase& C : {TCase{"Escape", bsSolid, 0}, TCase{"Return", bsVertical, 1}}) {
      SCOPED_TRACE(C.Key);
      // Without this the second round would still hold the first round's 0, and the wait for
      // closing would end at once.
      Result = -1;
      User.Click(At);
      if (!User.WaitFor([&] { return Shown() && Shown()->Showing() && XPlaced(Shown()->WidgetOrNull()); },
                        "the dialog shown"))
        return;
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      User.OnMain([&] { Shown()->PageControl1->ClickTab(Shown()->TabHatch->TabIndex()); });
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      const QPoint First = User.OnMain([&] {
        TGalleryChart* G = Shown()->HatchGallery->Chart(0);
        return ToQPoint(G->ClientToScreen(TPoint{G->Width() / 2, G->Height() / 2}));
      });
      User.Click(First);
      // The click must have taken effect before Right is sent, as the key steps on from the chosen
      // chart: 0 is horizontal, 1 vertical.
      if (!User.WaitFor([&] { return User.OnMain([&] { return Brush.Style() == bsHorizontal; }); },
                        "the first hatch chosen by a click"))
        return;
      User.Key(QStringLiteral("Right"));
      if (!User.WaitFor([&] { return User.OnMain([&] { return Brush.Style() == bsVertical; }); },
                        "Right chooses the next hatch"))
        return;
      User.Key(QString::fromLatin1(C.Key));
      if (!User.WaitFor([&] { return Result != -1; }, "the dialog closed"))
        return;
      User.OnMain([&] {
        EXPECT_EQ(Brush.Style(), C.Style);
        EXPECT_EQ(Result, C.Result);
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
    }
  });
}
