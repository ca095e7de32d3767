// Radio buttons check one of a parent's at a time; speed buttons of a
// group stay down one at a time; the splitter resizes the control it lies
// against, not below its least size.
#include "platform/Bitmap.h"
#include "platform/Buttons.h"
#include "platform/QtConvert.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"

#include "QtTestApp.h"

#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ButtonsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Form->Show();
  }
  std::unique_ptr<TForm> Form;
};

TEST_F(ButtonsTest, OneRadioButtonOfAParentIsChecked)
{
  auto* Other = new TPanel(Form.get());
  Other->SetParent(Form.get());
  TRadioButton* R[3];
  for (auto*& B : R) {
    B = new TRadioButton(Form.get());
    B->SetParent(Form.get());
  }
  auto* Elsewhere = new TRadioButton(Form.get());
  Elsewhere->SetParent(Other);
  Elsewhere->SetChecked(true);
  int Clicks = 0;
  R[1]->OnClick = [&](TObject*) { ++Clicks; };
  R[0]->SetChecked(true);
  qobject_cast<QRadioButton*>(R[1]->Handle())->click();
  EXPECT_TRUE(R[1]->Checked());
  EXPECT_FALSE(R[0]->Checked());
  EXPECT_TRUE(Elsewhere->Checked());
  EXPECT_EQ(Clicks, 1);
  // Clicking the checked one leaves it checked.
  qobject_cast<QRadioButton*>(R[1]->Handle())->click();
  EXPECT_TRUE(R[1]->Checked());
}

TEST_F(ButtonsTest, SpeedButtonsOfAGroupStayDownOneAtATime)
{
  TSpeedButton* B[2];
  for (auto*& S : B) {
    S = new TSpeedButton(Form.get());
    S->SetParent(Form.get());
    S->SetGroupIndex(1);
  }
  int Clicks = 0;
  B[1]->OnClick = [&](TObject*) { ++Clicks; };
  B[0]->Click();
  EXPECT_TRUE(B[0]->Down());
  B[1]->Click();
  EXPECT_TRUE(B[1]->Down());
  EXPECT_FALSE(B[0]->Down());
  B[1]->Click();
  EXPECT_TRUE(B[1]->Down());
  EXPECT_EQ(Clicks, 2);
  B[1]->SetAllowAllUp(true);
  B[1]->Click();
  EXPECT_FALSE(B[1]->Down());
}

// A glyph of three 5 x 5 images side by side (red, green, blue), each with
// a white bottom-left pixel: a button shows the image of its state, without
// the colour of that image's bottom-left pixel.
TEST_F(ButtonsTest, SpeedButtonShowsTheGlyphImageOfItsState)
{
  TBitmap Glyph(15, 5);
  const QRgb Inks[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
  for (int I = 0; I < 3; ++I) {
    for (int Y = 0; Y < 5; ++Y)
      for (int X = 0; X < 5; ++X)
        Glyph.ImageData()->setPixel(I * 5 + X, Y, Inks[I]);
    Glyph.ImageData()->setPixel(I * 5, 4, qRgb(255, 255, 255));
  }
  auto* B = new TSpeedButton(Form.get());
  B->SetParent(Form.get());
  B->SetBounds(10, 10, 25, 25);
  B->SetGlyph(&Glyph);
  EXPECT_EQ(B->NumGlyphs(), 1);
  // The glyph lies centred: (25 - width) / 2 across, (25 - 5) / 2 = 10 down.
  auto Shown = [&](int GlyphWidth) {
    const QImage I = B->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int X0 = (25 - GlyphWidth) / 2;
    return std::pair<QRgb, QRgb>{I.pixel(X0 + 2, 12) & 0xFFFFFF, I.pixel(X0, 14) & 0xFFFFFF};
  };
  // One image: the whole strip, its first pixel column's bottom left out.
  EXPECT_EQ(Shown(15).first, Inks[0] & 0xFFFFFF);
  EXPECT_NE(Shown(15).second, 0xFFFFFFu);
  B->SetNumGlyphs(3);
  struct TCase {
    const char* What;
    bool Enabled;
    QRgb Ink;
  };
  for (const TCase& C : {TCase{"up", true, Inks[0]}, TCase{"disabled", false, Inks[1]}}) {
    SCOPED_TRACE(C.What);
    B->SetEnabled(C.Enabled);
    const auto [Inside, Corner] = Shown(5);
    EXPECT_EQ(Inside, C.Ink & 0xFFFFFF);
    EXPECT_NE(Corner, 0xFFFFFFu);
    EXPECT_NE(Corner, C.Ink & 0xFFFFFF);
  }
  // A state past the last image shows the first; but a disabled button
  // whose glyph has no disabled image greys the first, so it no longer
  // looks as if it would act: the glyph's shape in the shadow colour, over
  // the highlight colour one pixel down and right (below its last row).
  B->SetNumGlyphs(1);
  B->SetEnabled(true);
  EXPECT_EQ(Shown(15).first, Inks[0] & 0xFFFFFF);
  B->SetEnabled(false);
  EXPECT_EQ(Shown(15).first, ToQColor(clBtnShadow).rgb() & 0xFFFFFF);
  const QImage Greyed = B->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(Greyed.pixel((25 - 15) / 2 + 3, 15) & 0xFFFFFF, ToQColor(clBtnHighlight).rgb() & 0xFFFFFF);
  B->SetNumGlyphs(0);
  EXPECT_EQ(B->NumGlyphs(), 1);
}

// A 5 x 5 red glyph beside the caption "Ab" on a 60 x 40 button: it lies 4
// pixels in from the side its layout names, or above or below the caption,
// centred across.
TEST_F(ButtonsTest, SpeedButtonPutsItsGlyphWhereItsLayoutSays)
{
  TBitmap Glyph(5, 5);
  Glyph.ImageData()->fill(qRgb(255, 0, 0));
  Glyph.ImageData()->setPixel(0, 4, qRgb(255, 255, 255)); // the colour left out
  auto* B = new TSpeedButton(Form.get());
  B->SetParent(Form.get());
  B->SetBounds(10, 10, 60, 40);
  B->SetCaption(QStringLiteral("Ab"));
  B->SetGlyph(&Glyph);
  EXPECT_EQ(B->Layout(), blGlyphLeft);
  // The bounding box of the red pixels.
  const auto RedBox = [&] {
    const QImage I = B->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect Box;
    for (int Y = 0; Y < I.height(); ++Y)
      for (int X = 0; X < I.width(); ++X)
        if ((I.pixel(X, Y) & 0xFFFFFF) == 0xFF0000)
          Box |= QRect(X, Y, 1, 1);
    return Box;
  };
  struct Row {
    TButtonLayout Layout;
    int Left;
    int Top; // -1: centred down, (40 - 5) / 2; 0: above the middle; 1: below it
  };
  for (const Row& R : {Row{blGlyphLeft, 4, -1}, Row{blGlyphRight, 60 - 4 - 5, -1}, Row{blGlyphTop, (60 - 5) / 2, 0},
                       Row{blGlyphBottom, (60 - 5) / 2, 1}}) {
    SCOPED_TRACE(R.Layout);
    B->SetLayout(R.Layout);
    const QRect Box = RedBox();
    EXPECT_EQ(Box.left(), R.Left);
    EXPECT_EQ(Box.width(), 5);
    if (R.Top < 0)
      EXPECT_EQ(Box.top(), (40 - 5) / 2);
    else if (R.Top == 0)
      EXPECT_LT(Box.bottom(), 20);
    else
      EXPECT_GT(Box.top(), 20);
  }
  // Without a caption the glyph is centred whatever the layout.
  B->SetCaption(String());
  B->SetLayout(blGlyphRight);
  EXPECT_EQ(RedBox().left(), (60 - 5) / 2);
}

TEST_F(ButtonsTest, BitmapButtonShowsItsGlyphWithoutTheBackground)
{
  // A red square on white: the bottom-left pixel is white, so white goes.
  TBitmap Glyph(8, 8);
  Glyph.ImageData()->fill(qRgb(255, 255, 255));
  for (int Y = 2; Y < 6; ++Y)
    for (int X = 2; X < 6; ++X)
      Glyph.ImageData()->setPixel(X, Y, qRgb(255, 0, 0));
  auto* B = new TBitBtn(Form.get());
  B->SetParent(Form.get());
  EXPECT_EQ(75, B->Width());
  B->SetCaption(QStringLiteral("&Play"));
  B->SetGlyph(&Glyph);
  Glyph.ImageData()->setPixel(3, 3, qRgb(0, 0, 255));
  auto Icon = [&] {
    const QIcon I = qobject_cast<QPushButton*>(B->Handle())->icon();
    return I.isNull() ? QImage() : I.pixmap(8, 8).toImage().convertToFormat(QImage::Format_ARGB32);
  };
  QImage Shown = Icon();
  ASSERT_EQ(QSize(8, 8), Shown.size());
  EXPECT_EQ(qRgba(255, 0, 0, 255), Shown.pixel(3, 3)) << "the button keeps its own copy";
  EXPECT_EQ(0, qAlpha(Shown.pixel(0, 7)));
  EXPECT_EQ(0, qAlpha(Shown.pixel(7, 0)));
  B->SetGlyph(&Glyph);
  EXPECT_EQ(qRgba(0, 0, 255, 255), Icon().pixel(3, 3));
  TBitmap None;
  B->SetGlyph(&None);
  EXPECT_TRUE(Icon().isNull());
  // A glyph given before the button has its window shows once it has one.
  auto* Later = new TBitBtn(Form.get());
  Later->SetGlyph(&Glyph);
  EXPECT_FALSE(Later->HandleAllocated());
  Later->SetParent(Form.get());
  const QIcon I = qobject_cast<QPushButton*>(Later->Handle())->icon();
  ASSERT_FALSE(I.isNull());
  EXPECT_EQ(qRgba(0, 0, 255, 255), I.pixmap(8, 8).toImage().convertToFormat(QImage::Format_ARGB32).pixel(3, 3));
}

TEST_F(ButtonsTest, SplitterResizesTheControlAgainstItNotBelowItsLeastSize)
{
  auto* Left = new TPanel(Form.get());
  Left->SetParent(Form.get());
  Left->SetAlign(alLeft);
  Left->SetWidth(100);
  auto* Split = new TSplitter(Form.get());
  Split->SetParent(Form.get());
  Split->SetLeft(100);
  auto* Rest = new TPanel(Form.get());
  Rest->SetParent(Form.get());
  Rest->SetAlign(alClient);
  ASSERT_EQ(Split->ResizeControl(), Left);
  int Moves = 0;
  Split->OnMoved = [&](TObject*) { ++Moves; };
  Split->MoveBy(40);
  EXPECT_EQ(Left->Width(), 140);
  EXPECT_EQ(Split->Left(), 140);
  Split->MoveBy(-500);
  EXPECT_EQ(Left->Width(), Split->MinSize());
  EXPECT_EQ(Moves, 2);
}

} // namespace
