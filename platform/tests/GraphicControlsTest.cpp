// The image places its picture at its size, centred, stretched or fitted;
// the bevel and the paint box paint; owner-drawn combo items are drawn by
// the handler.
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Forms.h"
#include "platform/GraphicControls.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "rtl/StringList.h"

#include "QtTestApp.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A 40x20 picture in a 100x100 control. Centred, the margins are (100-40)/2 = 30 and (100-20)/2 =
// 40. Fitted, the scale is the smaller of 100/40 and 100/20, so 2.5 gives 100x50, and centring
// that leaves 25 above and below.
TEST(GraphicControlsTest, ImagePlacesItsPicture)
{
  EnsureQtApplication();
  struct Row {
    const char* Name;
    bool Stretch, Center, Proportional;
    TRect Want;
  };
  const Row Rows[] = {
      {"own size", false, false, false, {0, 0, 40, 20}},
      {"centred", false, true, false, {30, 40, 70, 60}},
      {"stretched", true, false, false, {0, 0, 100, 100}},
      {"fitted", true, false, true, {0, 0, 100, 50}},
      {"fitted and centred", true, true, true, {0, 25, 100, 75}},
      {"proportional alone does not enlarge", false, false, true, {0, 0, 40, 20}},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    // A new control for each row, so no flag carries over from the row before.
    TImage Image(nullptr);
    Image.SetBounds(0, 0, 100, 100);
    TBitmap B(40, 20);
    Image.Picture()->SetGraphic(&B);
    Image.SetStretch(R.Stretch);
    Image.SetCenter(R.Center);
    Image.SetProportional(R.Proportional);
    const TRect D = Image.DestRect();
    EXPECT_EQ(D.Left, R.Want.Left);
    EXPECT_EQ(D.Top, R.Want.Top);
    EXPECT_EQ(D.Right, R.Want.Right);
    EXPECT_EQ(D.Bottom, R.Want.Bottom);
  }
}

TEST(GraphicControlsTest, ImageWithAutoSizeTakesThePicturesSize)
{
  EnsureQtApplication();
  TImage Image(nullptr);
  // Set before the picture arrives, so it is the arrival of the picture that has to resize the
  // control.
  Image.SetAutoSize(true);
  TBitmap B(33, 17);
  Image.Picture()->SetGraphic(&B);
  EXPECT_EQ(Image.Width(), 33);
  EXPECT_EQ(Image.Height(), 17);
}

TEST(GraphicControlsTest, OwnerDrawnComboItemsAreDrawnByTheHandler)
{
  EnsureQtApplication();
  TComboBox Box(nullptr);
  Box.SetStyle(csOwnerDrawFixed);
  Box.Items()->Add(QStringLiteral("Solid"));
  Box.Items()->Add(QStringLiteral("Dash"));
  // No item has index -1, so a handler that never ran shows up in the check of Drawn.
  int Drawn = -1;
  TOwnerDrawState Seen = 0;
  Box.OnDrawItem = [&](TWinControl*, int32_t Index, const TRect& R, TOwnerDrawState State) {
    Drawn = Index;
    Seen = State;
    // The handler gets no canvas argument; it fetches the one PaintItem provides while it draws
    // the item.
    TCanvas* C = Box.ItemCanvas();
    C->Brush()->SetColor(clRed);
    C->FillRect(R);
  };
  QImage Item(60, 16, QImage::Format_RGB32);
  Item.fill(Qt::white);
  Box.PaintItem(1, Item, odSelected);
  EXPECT_EQ(Drawn, 1);
  EXPECT_EQ(Seen, odSelected);
  // A pixel from the middle of the 60x16 item, in Qt's RGB order with alpha masked off.
  EXPECT_EQ(Item.pixel(30, 8) & 0xFFFFFF, 0xFF0000u);
  // The canvas is gone once PaintItem returns, so a handler must not keep the pointer.
  EXPECT_EQ(Box.ItemCanvas(), nullptr);
  // The list-only box takes its text from the items.
  Box.SetItemIndex(0);
  EXPECT_EQ(Box.Text(), QStringLiteral("Solid"));
}

} // namespace
