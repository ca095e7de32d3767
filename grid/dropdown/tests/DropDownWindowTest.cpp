// The drop-down window: opened and closed by the button, keys and clicks
// elsewhere, the order of its events, where it opens on a screen of known
// size, and the size the user leaves it at.
#include "DropDownHost.h"

#include "grid/dropdown/DropDownStrips.h"

#include "platform/ManualClock.h"
#include "platform/PopupWatch.h"

#include <QGuiApplication>
#include <QScreen>

#include <string>
#include <vector>

namespace {

TRect WorkArea()
{
  TRect A;
  EXPECT_TRUE(WorkAreaAt(TPoint{0, 0}, A));
  return A;
}

} // namespace

TEST(DropDownWindow, OpensByButtonAndToggles)
{
  TManualClock Clock(10000);
  TDropDownHost H;
  H.Edit->SetText(QStringLiteral("abc"));
  H.ClickButton();
  ASSERT_TRUE(H.Open());
  EXPECT_TRUE(H.Edit->DroppedDown());
  // A click on the button while open closes the window (a press outside
  // it) and does not open it again.
  H.ClickButton();
  EXPECT_FALSE(H.Open());
  EXPECT_FALSE(H.Edit->DroppedDown());
  Clock.MoveOn(100);
  H.ClickButton();
  EXPECT_FALSE(H.Open()) << "within 250 ms of the close";
  Clock.MoveOn(200);
  H.ClickButton();
  EXPECT_TRUE(H.Open());
}
