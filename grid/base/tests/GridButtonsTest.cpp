// The grid's button, check box, arrow and focus windows on screen.
#include "grid/base/GridAlphaMask.h"
#include "grid/base/GridWindows.h"
#include "grid/base/RurCheckBox.h"
#include "grid/base/RurGridButton.h"

#include "platform/ActnList.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Filer.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/Messages.h"
#include "platform/Region.h"
#include "platform/TypInfo.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"
#include "rtl/Streams.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Three rounds, each serving the library's own queue and then Qt's, so that work queued while
// other work is handled (a repaint after a click, say) is mostly done before a test looks at the
// result.
void Pump()
{
  for (int I = 0; I < 3; ++I) {
    ProcessPendingMessages();
    QApplication::processEvents();
  }
}

// The fixture gives each test its own shown white form. Controls are made with that form as owner
// and held by plain pointers, so the tests don't delete them. The helpers take coordinates in the
// form's client area.
class GridButtons : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Has to come first, since a form needs a widget and Qt allows no widget before the
    // application object exists.
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 420, 200);
    // The golden images and the white counts take in the ground around and under the controls, so
    // its colour is fixed here instead of being left to the desktop.
    Form->SetColor(clWhite);
    Form->Show();
    Pump();
  }
  // The size is fixed at 60 x 23, and the click positions in the tests rely on it: a button at
  // (10, 10) covers x 10 to 69 and y 10 to 32. Group 0, the default, means the button belongs to
  // no group.
  TRurGridButton* AddButton(int32_t Left, int32_t Top, int32_t Group = 0)
  {
    auto* B = new TRurGridButton(Form.get());
    B->SetParent(Form.get());
    B->SetBounds(Left, Top, 60, 23);
    B->SetGroupIndex(Group);
    return B;
  }
  // A click at form client point (X, Y), on the control found there.
  void ClickAt(int32_t X, int32_t Y)
  {
    QWidget* Client = Form->Handle();
    // Walks from the last control to the first, so that where two overlap the one added later,
    // which lies in front, gets the click.
    for (int32_t I = Form->ControlCount() - 1; I >= 0; --I) {
      TControl* C = Form->Controls(I);
      // Right and bottom edges are outside: a button at x 10 with width 60 is hit at 69 and not at
      // 70. Hidden controls are passed over.
      if (const TRect B = C->BoundsRect(); C->Visible() && X >= B.Left && X < B.Right && Y >= B.Top && Y < B.Bottom) {
        // The event goes straight to the control's own widget, so the point is made relative to
        // it: (90, 20) on a button at (80, 10) arrives as (10, 10).
        QTest::mouseClick(C->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(X - C->Left(), Y - C->Top()));
        Pump();
        return;
      }
    }
    QTest::mouseClick(Client, Qt::LeftButton, Qt::NoModifier, QPoint(X, Y));
    Pump();
  }
  // R is in client coordinates of the form. The queues are served first so that pending changes
  // are in the picture, and the result has no alpha, which leaves plain colours to compare.
  QImage Shot(const TRect& R)
  {
    Pump();
    return Form->Handle()
        ->grab(QRect(R.Left, R.Top, R.Width(), R.Height()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  std::unique_ptr<TForm> Form;
};

// The caller owns the bitmap. Tests read fixed points of it: (3, 3) is in the white square, (7, 7)
// in the dark one, and (0, 11), the bottom-left corner, is magenta ground.
TBitmap* MakeGlyph()
{
  // A 12 x 12 picture: magenta ground, a white square and a dark one.
  auto* B = new TBitmap(12, 12);
  B->Canvas()->Brush()->SetColor(clFuchsia);
  B->Canvas()->FillRect(TRect{0, 0, 12, 12});
  B->Canvas()->Brush()->SetColor(clWhite);
  B->Canvas()->FillRect(TRect{2, 2, 6, 6});
  // Colours are written blue, green, red from the high byte down, so this is red 32, green 64,
  // blue 128.
  B->Canvas()->Brush()->SetColor(0x00804020);
  // The right and bottom edges are not filled, so the dark square takes pixels 6 to 9 both ways
  // and only touches the white one at a corner.
  B->Canvas()->FillRect(TRect{6, 6, 10, 10});
  return B;
}

} // namespace

// Follows one group of three through clicks, then through SetDown, then with AllowAllUp switched
// on.
TEST_F(GridButtons, GroupedButtonsAreExclusive)
{
  TRurGridButton* A = AddButton(10, 10, 1);
  TRurGridButton* B = AddButton(80, 10, 1);
  TRurGridButton* C = AddButton(150, 10, 1);
  int Clicks = 0;
  // The counter hangs on the middle button alone, so the click on the first one must leave it at 0
  // and the total after both clicks is 1.
  B->OnClick = [&Clicks](TObject*) { ++Clicks; };
  ClickAt(20, 20);
  EXPECT_TRUE(A->Down());
  ClickAt(90, 20);
  EXPECT_TRUE(B->Down());
  EXPECT_FALSE(A->Down());
  EXPECT_FALSE(C->Down());
  EXPECT_EQ(Clicks, 1);
  // The only down button of a group without AllowAllUp stays down, by
  // click and by code.
  ClickAt(90, 20);
  EXPECT_TRUE(B->Down());
  // The request is turned down quietly: there is no error, and the button simply still reads as
  // down.
  B->SetDown(false);
  EXPECT_TRUE(B->Down());
  // AllowAllUp passes to the whole group.
  A->SetAllowAllUp(true);
  // Set on the first button and read on the third, which shows that the setting spread through the
  // group and not just to the button it was given to.
  EXPECT_TRUE(C->AllowAllUp());
  // The same call that had no effect above now lets the button up, because the group may be left
  // with none down.
  B->SetDown(false);
  EXPECT_FALSE(B->Down());
}

// Without a group, the style decides whether a button can stay down: the plain one refuses both
// the call and the click, the check one latches.
TEST_F(GridButtons, PlainAndCheckStyles)
{
  TRurGridButton* Plain = AddButton(10, 10);
  Plain->SetDown(true);
  EXPECT_FALSE(Plain->Down());
  ClickAt(20, 20);
  EXPECT_FALSE(Plain->Down());

  TRurGridButton* Check = AddButton(80, 10);
  // No group index is needed for latching; tasCheck alone makes each click flip the button.
  Check->SetStyle(tasCheck);
  int Clicks = 0;
  Check->OnClick = [&Clicks](TObject*) { ++Clicks; };
  ClickAt(90, 20);
  EXPECT_TRUE(Check->Down());
  ClickAt(90, 20);
  EXPECT_FALSE(Check->Down());
  // The click that lets the button up fires OnClick just as the one that latched it did.
  EXPECT_EQ(Clicks, 2);
}

// Both handlers write to one list, so the test sees which of them fired, in what order, and that
// neither click fired both.
TEST_F(GridButtons, DropDownPartFiresDropDownNotClick)
{
  TRurGridButton* B = AddButton(10, 10);
  B->SetDropDownButton(true);
  std::vector<std::string> Calls;
  B->OnClick = [&Calls](TObject*) { Calls.push_back("click"); };
  B->OnDropDown = [&Calls](TObject*) { Calls.push_back("drop"); };
  // The button spans x 10 to 69, so x 65 is near its right edge, where the drop-down part is. The
  // later click at x 20 is on the face.
  ClickAt(10 + 60 - 5, 20);
  EXPECT_EQ(Calls, std::vector<std::string>{"drop"});
  ClickAt(20, 20);
  EXPECT_EQ(Calls, (std::vector<std::string>{"drop", "click"}));
}

TEST_F(GridButtons, PresetsAndGeneratedPictures)
{
  TRurGridButton* B = AddButton(10, 10);
  B->SetLook(2);
  EXPECT_EQ(B->Color(), 0x00FDEADAu);
  EXPECT_EQ(B->ColorTo(), 0x00E4AE88u);
  EXPECT_EQ(B->BorderHotColor(), 0x00000000u);
  EXPECT_TRUE(B->Flat());
  // The presets drawn by the golden test run from 0 to 6, so 7 is past them, and the colour is
  // expected to read as it did after preset 2.
  B->SetLook(7);
  EXPECT_EQ(B->Color(), 0x00FDEADAu);
  B->SetLook(0);
  EXPECT_TRUE(B->Rounded());

  std::unique_ptr<TBitmap> G(MakeGlyph());
  // Giving the button its normal picture is also what fills the disabled and shade pictures read
  // below.
  B->SetGlyph(G.get());
  // An assertion that stops the test, since the pixel checks after it mean nothing on an empty
  // bitmap.
  ASSERT_FALSE(B->GlyphDisabled()->Empty());
  // White becomes the lightest grey, 223.
  EXPECT_EQ(B->GlyphDisabled()->Canvas()->Pixel(3, 3), 0x00DFDFDFu);
  // The shade: grey silhouette on the transparent colour.
  EXPECT_EQ(B->GlyphShade()->Canvas()->Pixel(3, 3), 0x00808080u);
  // The point is the bottom-left corner of the 12 x 12 glyph, magenta in the source, so the shade
  // must leave the ground alone and grey only the drawn parts.
  EXPECT_EQ(B->GlyphShade()->Canvas()->Pixel(0, 11), clFuchsia);
  // A disabled picture set before stays.
  TRurGridButton* Other = AddButton(80, 10);
  // Four pixels wide against the glyph's twelve, so the width alone tells whether the button's own
  // disabled picture was replaced by a generated one.
  TBitmap Own(4, 4);
  Own.Canvas()->Brush()->SetColor(clRed);
  Own.Canvas()->FillRect(TRect{0, 0, 4, 4});
  // The order matters here: the disabled picture must be in place before SetGlyph, which would
  // otherwise generate one.
  Other->SetGlyphDisabled(&Own);
  Other->SetGlyph(G.get());
  EXPECT_EQ(Other->GlyphDisabled()->Width(), 4);
}

TEST_F(GridButtons, GoldenPresets)
{
  std::unique_ptr<TBitmap> G(MakeGlyph());
  // One column for each preset, 58 apart. The last starts at 5 + 6 x 58 = 353 and ends at 407,
  // inside the 415 wide picture.
  for (int32_t P = 0; P <= 6; ++P) {
    TRurGridButton* B = AddButton(5 + P * 58, 10);
    // Narrows the button from the helper's 60 to 54; at 60 each would run 2 pixels into the next
    // column.
    B->SetBounds(5 + P * 58, 10, 54, 23);
    B->SetLook(P);
    B->SetCaption(QStringLiteral("P%1").arg(P));
    B->SetGlyph(G.get());
    TRurGridButton* D = AddButton(5 + P * 58, 40);
    D->SetBounds(5 + P * 58, 40, 54, 23);
    D->SetLook(P);
    // The style comes before SetDown, because a plain ungrouped button would refuse to go down.
    D->SetStyle(tasCheck);
    D->SetDown(true);
    D->SetCaption(QStringLiteral("C%1").arg(P));
    // Presets 1, 3 and 5 get the drop-down part, so the one picture shows latched buttons both
    // with and without it.
    D->SetDropDownButton(P % 2 == 1);
  }
  TRurGridButton* Off = AddButton(5, 70);
  Off->SetCaption(QStringLiteral("Off"));
  Off->SetGlyph(G.get());
  // Disabled after it was given a glyph, so that the picture covers the generated grey version.
  Off->SetEnabled(false);
  TRurGridButton* Plain = AddButton(70, 70);
  Plain->SetFlat(false);
  Plain->SetCaption(QStringLiteral("Raised"));
  TRurGridButton* Themed = AddButton(140, 70);
  Themed->SetFlat(false);
  Themed->SetAutoXPStyle(true);
  Themed->SetCaption(QStringLiteral("Themed"));
  // The lowest row starts at 70 and is 23 high, ending at 93, so a height of 100 holds all three
  // rows.
  EXPECT_GOLDEN(Shot(TRect{0, 0, 415, 100}), QStringLiteral("grid_button_presets"), 24, 60);
}

// Takes the box through the mouse, the keyboard and direct calls, with one click counter running
// across the first two.
TEST_F(GridButtons, CheckBoxToggles)
{
  auto* C = new TRurCheckBox(Form.get());
  C->SetParent(Form.get());
  C->SetBounds(10, 100, 120, 20);
  // A new box carries its class name as caption until it is given another.
  EXPECT_EQ(C->Caption().toStdString(), "TRurCheckBox");
  int Clicks = 0;
  C->OnClick = [&Clicks](TObject*) { ++Clicks; };
  ClickAt(15, 110);
  EXPECT_TRUE(C->Checked());
  EXPECT_EQ(Clicks, 1);

  // Space toggles on its release, once.
  C->SetFocus();
  Pump();
  // Press and release are sent apart, so the state between them can be seen: the box is shown
  // pressed while the tick from the earlier click still stands.
  QTest::keyPress(C->Handle(), Qt::Key_Space);
  Pump();
  EXPECT_TRUE(C->Checked());
  EXPECT_TRUE(C->Down());
  QTest::keyRelease(C->Handle(), Qt::Key_Space);
  Pump();
  EXPECT_FALSE(C->Checked());
  EXPECT_EQ(Clicks, 2);

  C->SetState(cbGrayed);
  // From the grey state a toggle goes to checked, not to unchecked.
  C->Toggle();
  EXPECT_EQ(C->State(), cbChecked);
  // ReadOnly holds against Toggle called from code too, so the state stays where the last toggle
  // left it.
  C->SetReadOnly(true);
  C->Toggle();
  EXPECT_EQ(C->State(), cbChecked);
}

TEST_F(GridButtons, GoldenCheckBoxStates)
{
  struct Case {
    TCheckBoxState State;
    bool Enabled;
    const char* Caption;
  };
  // Rows are 22 high and 24 apart: the four cases start at 5, 29, 53 and 77. The loop leaves Top
  // at 101 for the right-aligned box, and the picture is then 125 high.
  int32_t Top = 5;
  for (const Case& K : {Case{cbUnchecked, true, "Unchecked"}, Case{cbChecked, true, "Checked"},
                        Case{cbGrayed, true, "Grayed"}, Case{cbChecked, false, "Disabled"}}) {
    auto* C = new TRurCheckBox(Form.get());
    C->SetParent(Form.get());
    C->SetBounds(5, Top, 110, 22);
    C->SetCaption(QString::fromLatin1(K.Caption));
    C->SetState(K.State);
    C->SetEnabled(K.Enabled);
    Top += 24;
  }
  auto* R = new TRurCheckBox(Form.get());
  R->SetParent(Form.get());
  R->SetBounds(5, Top, 110, 22);
  R->SetCaption(QStringLiteral("Right"));
  R->SetAlignment(taRightJustify);
  R->SetChecked(true);
  EXPECT_GOLDEN(Shot(TRect{0, 0, 120, Top + 24}), QStringLiteral("grid_checkbox_states"), 24, 60);
}

// The arrow is a window of its own, cut to shape by a mask, so the test checks its outline points
// and then which pixels the mask lets through.
TEST_F(GridButtons, ArrowWindowShapes)
{
  auto* A = new TArrowWindow(Form.get(), arrDown);
  // The form became the parent in the constructor; there is no SetParent call here as there is for
  // the other controls.
  EXPECT_EQ(A->Parent(), Form.get());
  EXPECT_FALSE(A->Visible());
  EXPECT_EQ(A->Color(), 0x0000FF00u);
  // The fifth point of the outline is the tip of the downward arrow, at (5, 8). The mask is probed
  // on the same column, two rows above it.
  EXPECT_EQ(A->Arrow()[4].X, 5);
  EXPECT_EQ(A->Arrow()[4].Y, 8);
  A->Handle();
  const QRegion Mask = A->Handle()->mask();
  EXPECT_TRUE(Mask.contains(QPoint(5, 6)));  // the point
  EXPECT_FALSE(Mask.contains(QPoint(0, 0))); // beside the shaft
  // Top-level on screen even though it has the form as parent, so it isn't clipped to the form.
  EXPECT_TRUE(A->Handle()->isWindow());
}

// Builds the picture the way it is shown: a rounded mask and a coloured picture are merged into
// pixels with alpha, and a region then cuts out the middle.
TEST_F(GridButtons, FocusWindowShowsTheAlphaPicture)
{
  auto* W = new TGridFocusWindow(Form.get());
  W->SetParent(Form.get());
  EXPECT_EQ(W->Width(), 0);
  EXPECT_EQ(W->Color(), 0x000000FFu);
  TBitmap Mask;
  // The mask, the picture, the window's bounds and the region below all use 49 x 29; change one
  // and the others have to follow.
  DrawRoundRect(&Mask, 49, 29, 3, 5, 4);
  TBitmap Picture(49, 29);
  Picture.SetPixelFormat(pf24bit);
  Picture.Canvas()->Brush()->SetColor(0x00FDD397);
  Picture.Canvas()->FillRect(TRect{0, 0, 49, 29});
  TGridAlphaMask A;
  A.MergeMask(&Mask, &Picture, 0xFFFF);
  W->SetBounds(0, 0, 49, 29);
  W->SetAlphaPicture(A.Pixels(), 230);
  // The inner rectangle lies wholly inside the outer one, so XOR leaves just the frame: 4 pixels
  // at the left and top, 49 - 44 = 5 at the right and 29 - 24 = 5 at the bottom.
  W->SetRegion(
      TRegion::Combine(TRegion::FromRect(TRect{0, 0, 49, 29}), TRegion::FromRect(TRect{4, 4, 44, 24}), RGN_XOR));
  const QImage R = W->Rendered();
  EXPECT_EQ(qAlpha(R.pixel(20, 12)), 0);  // the cell stays clear
  // Column 3 is the last one of the left band, so this point sits right next to the cut-out that
  // starts at 4.
  EXPECT_GT(qAlpha(R.pixel(3, 12)), 100); // the frame shows
  EXPECT_TRUE(W->Handle()->isWindow());
  // Laid over white, the half-clear picture becomes an opaque one that can be compared as plain
  // colours.
  QImage OnWhite(R.size(), QImage::Format_RGB32);
  OnWhite.fill(Qt::white);
  {
    // The braces end the painter before the image is handed on for comparison.
    QPainter P(&OnWhite);
    P.drawImage(0, 0, R);
  }
  EXPECT_GOLDEN(OnWhite, QStringLiteral("grid_focus_window"), 16, 20);
}

// The layered-window calls: the library's layered window takes the part
// of the source asked for, at the place and size asked for, its alpha
// scaled by the constant alpha, the key colour left out; a top-level window
// takes an opacity. Anything else is refused.
TEST_F(GridButtons, LayeredWindowCallsActOnTheWindow)
{
  auto* W = new TGridFocusWindow(Form.get());
  W->SetParent(Form.get());
  // A 32-bit source: two opaque pixels, (100, 40, 20) and pure blue, in a
  // clear row.
  TBitmap Mask(4, 2), Picture(4, 2);
  Mask.SetPixelFormat(pf24bit);
  Picture.SetPixelFormat(pf24bit);
  // In the mask black stands for clear and white for opaque, so the pixels at (1, 0) and (2, 0)
  // alone come out visible.
  Mask.Canvas()->Brush()->SetColor(clBlack);
  Mask.Canvas()->FillRect(TRect{0, 0, 4, 2});
  Mask.Canvas()->SetPixel(1, 0, clWhite);
  Mask.Canvas()->SetPixel(2, 0, clWhite);
  Picture.Canvas()->SetPixel(1, 0, RGBColor(100, 40, 20));
  Picture.Canvas()->SetPixel(2, 0, clBlue);
  TGridAlphaMask B;
  B.MergeMask(&Mask, &Picture, clNone);
  // Size is taken from the source starting at From: columns 1 and 2, rows 0 and 1. Source pixel
  // (1, 0) therefore becomes window pixel (0, 0), and the blue one at (2, 0) becomes (1, 0).
  const TPoint Dest{5, 6}, Size{2, 2}, From{1, 0};
  EXPECT_TRUE(DynaLink_UpdateLayeredWindow(W, &Dest, &Size, &B, &From, clNone, 128, ULW_ALPHA));
  // The call also moves and sizes the window: 5 + 2 = 7 and 6 + 2 = 8 give the right and bottom
  // edges.
  EXPECT_EQ(W->BoundsRect(), (TRect{5, 6, 7, 8}));
  QImage R = W->Rendered();
  // Each premultiplied channel times 128 / 255, rounded: 100 x 128 / 255 =
  // 50.2, 40 gives 20.1, 20 gives 10.0, 255 gives 128.
  EXPECT_EQ(R.pixel(0, 0), qRgba(50, 20, 10, 128));
  // This is source pixel (1, 1), in the row the mask left black.
  EXPECT_EQ(qAlpha(R.pixel(0, 1)), 0);
  // The key colour (pure blue) is left out.
  EXPECT_TRUE(DynaLink_UpdateLayeredWindow(W, nullptr, &Size, &B, &From, clBlue, 255, ULW_ALPHA | ULW_COLORKEY));
  R = W->Rendered();
  // With a constant alpha of 255 the first pixel keeps its full alpha, and its colour is not the
  // key, so it stays.
  EXPECT_EQ(qAlpha(R.pixel(0, 0)), 255);
  EXPECT_EQ(qAlpha(R.pixel(1, 0)), 0);
  // Only the library's layered window takes a look this way.
  auto* Plain = new TPanel(Form.get());
  Plain->SetParent(Form.get());
  EXPECT_FALSE(DynaLink_UpdateLayeredWindow(Plain, &Dest, &Size, &B, &From, clNone, 255, ULW_ALPHA));

  EXPECT_TRUE(DynaLink_SetLayeredWindowAttributes(Form.get(), clNone, 128, LWA_ALPHA));
  // 128 / 255 is about 0.502; the margin allows for an opacity that is held in coarser steps.
  EXPECT_NEAR(Form->Handle()->windowOpacity(), 128 / 255.0, 0.01);
  // The panel is a child inside the form, not a top-level window, so it can't take an opacity.
  EXPECT_FALSE(DynaLink_SetLayeredWindowAttributes(Plain, clNone, 128, LWA_ALPHA));
  EXPECT_TRUE(DynaLink_SetLayeredWindowAttributes(Form.get(), clNone, 255, LWA_ALPHA));
  // The key colour of the form's ground: what shows is only what its
  // children paint in other colours.
  Plain->SetBounds(10, 10, 30, 20);
  Plain->SetColor(clLime);
  // The panel must have taken its place and colour before the next call works out which pixels
  // differ from the key.
  Pump();
  EXPECT_TRUE(DynaLink_SetLayeredWindowAttributes(Form.get(), Form->Color(), 255, LWA_COLORKEY));
  const QRegion Shown = Form->Handle()->mask();
  // The panel covers x 10 to 39 and y 10 to 29, so (20, 20) is lime and shows, while (60, 60) is
  // bare form ground and is cut away.
  EXPECT_TRUE(Shown.contains(QPoint(20, 20)));
  EXPECT_FALSE(Shown.contains(QPoint(60, 60)));
  Form->Handle()->clearMask();
}

// Each property is linked on its own: it follows the action while the two agree, and giving the
// button a different value ends the link for that property alone.
TEST_F(GridButtons, ActionLinkFollowsWhatIsLinked)
{
  TRurGridButton* B = AddButton(10, 10, 1);
  TAction A(nullptr);
  A.SetCaption(QStringLiteral("Run"));
  A.SetGroupIndex(1);
  B->SetAction(&A);
  EXPECT_EQ(B->Caption().toStdString(), "Run");
  A.SetCaption(QStringLiteral("Start"));
  EXPECT_EQ(B->Caption().toStdString(), "Start");
  // A caption of the button's own is no longer linked.
  B->SetCaption(QStringLiteral("Mine"));
  A.SetCaption(QStringLiteral("Go"));
  EXPECT_EQ(B->Caption().toStdString(), "Mine");
  // Checked reaches Down only with AllowAllUp in a group.
  A.SetChecked(true);
  EXPECT_FALSE(B->Down());
  // Back to unchecked first, so that the next SetChecked(true) is a real change and reaches the
  // button.
  A.SetChecked(false);
  B->SetAllowAllUp(true);
  A.SetChecked(true);
  EXPECT_TRUE(B->Down());
  // The caption's link was broken above, yet Enabled still follows.
  A.SetEnabled(false);
  EXPECT_FALSE(B->Enabled());
  // The action is a local and goes away when the test returns, while the button lives on with the
  // form, so the link is taken off here.
  B->SetAction(nullptr);
}

// Sets properties to values that differ from the usual ones, writes the control out, reads a new
// one back and compares. The button and the check box go through the same round, and the lists at
// the end check which names are published at all.
TEST_F(GridButtons, PublishedPropertiesSurviveAStream)
{
  std::unique_ptr<TBitmap> G(MakeGlyph());
  TRurGridButton B(nullptr);
  B.SetCaption(QStringLiteral("Find &next"));
  B.SetStyle(tasCheck);
  // Down is accepted because the check style was set just before it.
  B.SetDown(true);
  B.SetFlat(false);
  B.SetMargin(3);
  B.SetSpacing(-1);
  B.SetLayout(blGlyphTop);
  B.SetColorHot(clRed);
  B.SetBorderDownColor(clBlue);
  B.SetShaded(false);
  B.SetGlyph(G.get());
  B.SetBiDiMode(bdRightToLeft);
  B.SetAnchors(AnchorBit(akRight) | AnchorBit(akBottom));
  B.Constraints()->SetMaxWidth(90);
  TMemoryStream S;
  WriteComponentToStream(S, &B);
  // Writing leaves the position at the end of the stream; without going back to 0 there would be
  // nothing to read.
  S.SetPosition(0);
  // With no component passed in, the reader makes a new one of the class named in the stream. The
  // test owns it, and the cast below confirms its type.
  std::unique_ptr<TComponent> Read(ReadComponentFromStream(S, nullptr));
  auto* R = dynamic_cast<TRurGridButton*>(Read.get());
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->Caption().toStdString(), "Find &next");
  EXPECT_EQ(R->Style(), tasCheck);
  EXPECT_TRUE(R->Down());
  EXPECT_FALSE(R->Flat());
  EXPECT_EQ(R->Margin(), 3);
  EXPECT_EQ(R->Spacing(), -1);
  EXPECT_EQ(R->Layout(), blGlyphTop);
  EXPECT_EQ(R->ColorHot(), clRed);
  EXPECT_EQ(R->BorderDownColor(), clBlue);
  EXPECT_FALSE(R->Shaded());
  ASSERT_EQ(R->Glyph()->Width(), 12);
  // The point lies in the glyph's dark square, so the picture's content came through and not just
  // its size.
  EXPECT_EQ(R->Glyph()->Canvas()->Pixel(7, 7), 0x00804020u);
  EXPECT_EQ(R->BiDiMode(), bdRightToLeft);
  // Choosing a reading direction for the button stops it following its parent's, and that too must
  // hold after reading.
  EXPECT_FALSE(R->ParentBiDiMode());
  EXPECT_EQ(R->Anchors(), AnchorBit(akRight) | AnchorBit(akBottom));
  EXPECT_EQ(R->Constraints()->MaxWidth(), 90);

  TRurCheckBox C(nullptr);
  C.SetCaption(QStringLiteral("&Match case"));
  C.SetState(cbGrayed);
  C.SetAlignment(taRightJustify);
  C.SetButtonVertAlign(tlBottom);
  C.SetTransparent(true);
  C.SetEllipsis(true);
  C.SetReadOnly(true);
  C.SetReturnIsTab(true);
  C.SetDragKind(dkDock);
  C.SetDragCursor(crHandPoint);
  C.Constraints()->SetMinHeight(18);
  TMemoryStream T;
  WriteComponentToStream(T, &C);
  T.SetPosition(0);
  std::unique_ptr<TComponent> ReadBox(ReadComponentFromStream(T, nullptr));
  auto* RC = dynamic_cast<TRurCheckBox*>(ReadBox.get());
  ASSERT_NE(RC, nullptr);
  EXPECT_EQ(RC->Caption().toStdString(), "&Match case");
  EXPECT_EQ(RC->State(), cbGrayed);
  EXPECT_EQ(RC->Alignment(), taRightJustify);
  EXPECT_EQ(RC->ButtonVertAlign(), tlBottom);
  EXPECT_TRUE(RC->Transparent());
  EXPECT_TRUE(RC->Ellipsis());
  EXPECT_TRUE(RC->ReadOnly());
  EXPECT_TRUE(RC->ReturnIsTab());
  EXPECT_EQ(RC->DragKind(), dkDock);
  EXPECT_EQ(RC->DragCursor(), crHandPoint);
  EXPECT_EQ(RC->Constraints()->MinHeight(), 18);

  // What a form keeps of either control, its own and the inherited.
  const std::pair<TPersistent*, const char*> Lists[] = {
      {&B, "AllowAllUp AutoThemeAdapt AutoXPStyle BorderColor BorderDownColor BorderHotColor Color ColorTo ColorDown "
           "ColorDownTo ColorHot ColorHotTo ColorChecked ColorCheckedTo GroupIndex Down DropDownButton DropDownMenu "
           "Flat Glyph GlyphHot GlyphDown GlyphDisabled Layout Margin Rounded Shaded ShowCaption Spacing Style "
           "OnDropDown OnMouseEnter OnMouseLeave Action Caption Enabled Font ParentFont ParentShowHint PopupMenu "
           "ShowHint Visible OnClick OnDblClick OnMouseDown OnMouseMove OnMouseUp Anchors BiDiMode Constraints "
           "ParentBiDiMode"},
      {&C, "Alignment ButtonVertAlign Caption Checked Color Ellipsis ReadOnly ReturnIsTab State TabStop Transparent "
           "Action DragMode Enabled Font ParentFont ParentColor PopupMenu ShowHint Visible OnClick OnEnter OnExit "
           "OnKeyDown OnKeyPress OnKeyUp OnMouseDown OnMouseMove OnMouseUp Anchors Constraints DragCursor DragKind "
           "TabOrder OnDragDrop OnDragOver OnEndDrag OnStartDrag"},
  };
  // The names are split at single spaces, so each piece of a list but the last must end in a
  // space, or two names would run together where the pieces join.
  for (const auto& [Object, Names] : Lists)
    for (const String& Name : String::fromLatin1(Names).split(u' ')) {
      EXPECT_TRUE(IsPublishedProp(Object, Name)) << Object->ClassName().toStdString() << "." << Name.toStdString();
    }
}

// Two buttons get the same change of theme, and only the one with AutoThemeAdapt may take new
// colours from it.
TEST_F(GridButtons, AutoThemeAdaptFollowsAChangeOfTheDesktopTheme)
{
  TRurGridButton* Adapting = AddButton(10, 10);
  TRurGridButton* Fixed = AddButton(80, 10);
  Adapting->SetAutoThemeAdapt(true);
  // Without a desktop colour scheme the adapted look is preset 1.
  EXPECT_EQ(Adapting->ColorHot(), 0x00EED2C1u);
  // Red replaces the adapted colour first; otherwise the check after the event would pass even if
  // the event did nothing.
  Adapting->SetColorHot(clRed);
  Fixed->SetColorHot(clRed);
  Pump();
  // What the window system tells a window when the desktop's theme changes.
  QEvent Changed(QEvent::ThemeChange);
  // Sent to the form's widget and not to the buttons, so the news has to travel from the form to
  // its children. sendEvent delivers before it returns, so an event on the stack will do.
  QCoreApplication::sendEvent(Form->Handle(), &Changed);
  Pump();
  EXPECT_EQ(Adapting->ColorHot(), 0x00EED2C1u);
  EXPECT_EQ(Fixed->ColorHot(), clRed);
}

TEST_F(GridButtons, TransparentCheckBoxShowsWhatItsParentPaints)
{
  // A parent painting two halves of its own, neither in its colour.
  auto* Under = new TCustomControl(Form.get());
  Under->SetParent(Form.get());
  Under->SetBounds(10, 10, 200, 40);
  // White is the parent's colour but is painted over completely, so white behind the box would
  // mean it filled itself with that colour instead of showing what was painted.
  Under->SetColor(clWhite);
  Under->OnPaint = [Under](TObject*) {
    TCanvas* C = Under->Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clRed);
    C->FillRect(TRect{0, 0, 100, 40});
    C->Brush()->SetColor(clBlue);
    C->FillRect(TRect{100, 0, 200, 40});
  };
  auto* Box = new TRurCheckBox(Under);
  Box->SetParent(Under);
  // In form coordinates the box starts at (10 + 20, 10 + 10). It spans 20 to 179 in the parent, so
  // the line between red and blue at 100 runs through it.
  Box->SetBounds(20, 10, 160, 20);
  Box->SetCaption(QStringLiteral("On"));
  Box->SetTransparent(true);
  // The local picture has the same name as the helper and hides it, hence the call through this.
  const QImage Shot = this->Shot(TRect{0, 0, 220, 60});
  // Right of the caption, over either half of the parent.
  EXPECT_EQ(PixelOf(Shot, 10 + 20 + 70, 10 + 10 + 17), clRed);
  // Form x 180 is 170 in the parent, in the blue half; x 100 above is 90 there, still in the red
  // one.
  EXPECT_EQ(PixelOf(Shot, 10 + 20 + 150, 10 + 10 + 17), clBlue);
  // The caption is written on that ground, not on a box of its own.
  EXPECT_EQ(CountColor(Shot, clWhite, TRect{10 + 20 + 17, 10 + 10 + 4, 10 + 20 + 40, 10 + 10 + 20}), 0);
}

// Asks the button for its layout instead of looking at pixels, and checks on which side of the
// caption the glyph lands for each layout and reading direction.
TEST_F(GridButtons, ReadRightToLeftTheGlyphAndTheCaptionChangeSides)
{
  const QLocale Was;
  QLocale::setDefault(QLocale(QLocale::Hebrew, QLocale::Israel));
  // The default locale belongs to the whole process, so the guard puts it back however the test
  // ends, and later tests don't run under Hebrew.
  const auto Back = qScopeGuard([&] { QLocale::setDefault(Was); });
  std::unique_ptr<TBitmap> G(MakeGlyph());
  TRurGridButton* B = AddButton(10, 10);
  B->SetBounds(10, 10, 120, 23);
  B->SetGlyph(G.get());
  B->SetCaption(QStringLiteral("Find"));
  // In the right-to-left modes listed, including the reading-only and no-align ones, a left glyph
  // goes to the right of the caption and a right glyph to its left.
  const struct {
    TButtonLayout Layout;
    TBiDiMode Mode;
    bool GlyphLeftOfCaption;
  } Cases[] = {
      {blGlyphLeft, bdLeftToRight, true},
      {blGlyphLeft, bdRightToLeft, false},
      {blGlyphRight, bdLeftToRight, false},
      {blGlyphRight, bdRightToLeft, true},
      {blGlyphLeft, bdRightToLeftReadingOnly, false},
      {blGlyphRight, bdRightToLeftNoAlign, true},
  };
  for (const auto& C : Cases) {
    B->SetLayout(C.Layout);
    B->SetBiDiMode(C.Mode);
    TPoint GlyphPos{0, 0};
    TRect Text{0, 0, 0, 0};
    B->CalcButtonLayout(B->ClientRect(), GlyphPos, Text);
    // The two conditions can't hold together, and if glyph and caption overlap neither does, so an
    // overlap fails the case whichever side was expected.
    const bool Left = GlyphPos.X + G->Width() <= Text.Left;
    const bool Right = GlyphPos.X >= Text.Right;
    EXPECT_TRUE(C.GlyphLeftOfCaption ? Left : Right) << "layout " << C.Layout << ", mode " << C.Mode << ": glyph at "
                                                     << GlyphPos.X << ", text " << Text.Left << ".." << Text.Right;
  }
  // Top and bottom stay where they are.
  B->SetLayout(blGlyphTop);
  B->SetBiDiMode(bdRightToLeft);
  TPoint GlyphPos{0, 0};
  TRect Text{0, 0, 0, 0};
  // Made taller so that the 12 pixel glyph and the caption under it both have room; it must happen
  // before ClientRect is read.
  B->SetBounds(10, 10, 120, 60);
  B->CalcButtonLayout(B->ClientRect(), GlyphPos, Text);
  EXPECT_LE(GlyphPos.Y + G->Height(), Text.Top);
}

TEST_F(GridButtons, CaptionsAreWrittenOnTheFace)
{
  // A face without white anywhere: a caption drawn on a box of its own
  // would show white around its letters.
  TRurGridButton* B = AddButton(10, 10);
  B->SetBounds(10, 10, 120, 23);
  B->SetLook(2);
  B->SetCaption(QStringLiteral("Wide caption"));
  TRurGridButton* Raised = AddButton(10, 40);
  Raised->SetBounds(10, 40, 120, 23);
  Raised->SetFlat(false);
  Raised->SetColor(clYellow);
  Raised->SetCaption(QStringLiteral("Raised caption"));
  const QImage Shot = this->Shot(TRect{0, 0, 140, 70});
  // Two pixels in from each edge of the button, which leaves out the border and the form's own
  // white ground.
  EXPECT_EQ(CountColor(Shot, clWhite, TRect{12, 12, 128, 31}), 0);
  // Four pixels in this time, to stay clear of the raised edge as well.
  EXPECT_EQ(CountColor(Shot, clWhite, TRect{14, 44, 126, 59}), 0);
}

// Real key presses go through the window system, so the accelerators are looked up as they are for
// a user. Two buttons are there to stay silent: one disabled, one whose caption has no
// accelerator.
TEST(GridButtonsUnderX, CaptionAcceleratorsClickAndToggle)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Accelerators"));
  Form->SetBounds(200, 200, 360, 120);
  auto* Next = new TRurGridButton(Form.get());
  Next->SetParent(Form.get());
  Next->SetBounds(10, 10, 90, 23);
  Next->SetCaption(QStringLiteral("Find &next"));
  auto* Back = new TRurGridButton(Form.get());
  Back->SetParent(Form.get());
  Back->SetBounds(110, 10, 90, 23);
  Back->SetCaption(QStringLiteral("Find &back"));
  Back->SetEnabled(false);
  auto* Plain = new TRurGridButton(Form.get());
  Plain->SetParent(Form.get());
  Plain->SetBounds(210, 10, 90, 23);
  // A doubled ampersand stands for the character itself, so P is not an accelerator here and Alt+P
  // must do nothing.
  Plain->SetCaption(QStringLiteral("&&Plain"));
  auto* Match = new TRurCheckBox(Form.get());
  Match->SetParent(Form.get());
  Match->SetBounds(10, 50, 120, 20);
  Match->SetCaption(QStringLiteral("&Match case"));
  Match->SetTabStop(true);
  int NextClicks = 0, BackClicks = 0, PlainClicks = 0;
  Next->OnClick = [&](TObject*) { ++NextClicks; };
  Back->OnClick = [&](TObject*) { ++BackClicks; };
  Plain->OnClick = [&](TObject*) { ++PlainClicks; };
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    // No key is sent before the window is framed on screen. If that fails the steps stop, and the
    // expectations after them report it.
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    User.Key(QStringLiteral("alt+n"));
    User.WaitFor([&] { return NextClicks == 1; }, "Find next clicked");
    // Nothing should come of this key or the next, so there is nothing to wait for. The keys after
    // them are waited for, and by then these two have been handled.
    User.Key(QStringLiteral("alt+b"));
    User.Key(QStringLiteral("alt+p"));
    User.Key(QStringLiteral("alt+m"));
    User.WaitFor([&] { return Match->Checked(); }, "Match case ticked");
    // Focus is on the check box by now, so this shows that the accelerator works from another
    // control.
    User.Key(QStringLiteral("alt+n"));
    User.WaitFor([&] { return NextClicks == 2; }, "Find next clicked again");
  });
  EXPECT_EQ(NextClicks, 2);
  EXPECT_EQ(BackClicks, 0);
  EXPECT_EQ(PlainClicks, 0);
  EXPECT_TRUE(Match->Checked());
  EXPECT_TRUE(Match->Focused());
}

// A press that is dragged off the button and released there clicks
// nothing; a check button still changes its latch on that release.
TEST(GridButtonsUnderX, ReleaseOffTheButtonClicksNothing)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Released off"));
  Form->SetBounds(200, 200, 300, 120);
  auto* Plain = new TRurGridButton(Form.get());
  Plain->SetParent(Form.get());
  Plain->SetBounds(10, 10, 80, 23);
  auto* Check = new TRurGridButton(Form.get());
  Check->SetParent(Form.get());
  Check->SetBounds(10, 60, 80, 23);
  Check->SetStyle(tasCheck);
  int PlainClicks = 0, CheckClicks = 0;
  Plain->OnClick = [&](TObject*) { ++PlainClicks; };
  Check->OnClick = [&](TObject*) { ++CheckClicks; };
  Form->Show();
  // Screen coordinates, as the pointer is moved on the screen and not within the form. The steps
  // call this through OnMain.
  const auto Centre = [](TControl* C) {
    const TPoint P = C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2});
    return QPoint(P.X, P.Y);
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    for (TRurGridButton* B : {Plain, Check}) {
      const QPoint In = User.OnMain([&] { return Centre(B); });
      // The centre is at x 50 on the form, so this point is at 200: past both buttons, which end
      // at 90, and still on the 300 wide form.
      const QPoint Off = In + QPoint(150, 0);
      User.Move(In);
      RunXTool(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QStringLiteral("1")});
      // The press must have arrived before the pointer moves, or the drag would not start on the
      // button.
      User.WaitFor([&] { return B->State() == bsDown; }, "the button pressed");
      User.Move(Off);
      // A plain button comes up as soon as the pointer leaves it. The check button may go on
      // reading as down, so its wait passes at once.
      User.WaitFor([&] { return B->State() != bsDown || B->Style() == tasCheck; }, "the button let go");
      RunXTool(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
    }
    User.WaitFor([&] { return Check->Down(); }, "the check button latched");
  });
  EXPECT_EQ(PlainClicks, 0);
  EXPECT_FALSE(Plain->Down());
  EXPECT_EQ(CheckClicks, 0);
  EXPECT_TRUE(Check->Down());
}

// What a user does with the mouse and the keys on the search footer's
// controls, through the window system: a click on a check box ticks it
// once and clicks once, Space ticks it on its release, Return with
// ReturnIsTab goes on to the next control; grouped buttons take turns
// being down, a check button latches, the drop-down part only drops down;
// the pointer over a flat button makes it hot unless the button drags
// itself automatically.
TEST(GridButtonsUnderX, ClicksKeysAndHoverOnTheFooterControls)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Footer controls"));
  Form->SetBounds(200, 200, 420, 200);
  const auto Add = [&](int32_t Left, int32_t Top, int32_t Group) {
    auto* B = new TRurGridButton(Form.get());
    B->SetParent(Form.get());
    B->SetBounds(Left, Top, 80, 23);
    B->SetGroupIndex(Group);
    return B;
  };
  TRurGridButton* First = Add(10, 10, 1);
  TRurGridButton* Second = Add(100, 10, 1);
  TRurGridButton* Latch = Add(190, 10, 0);
  Latch->SetStyle(tasCheck);
  TRurGridButton* Drop = Add(280, 10, 0);
  Drop->SetDropDownButton(true);
  TRurGridButton* Dragged = Add(280, 50, 0);
  Dragged->SetDragMode(dmAutomatic);
  auto* Match = new TRurCheckBox(Form.get());
  Match->SetParent(Form.get());
  Match->SetBounds(10, 100, 120, 20);
  Match->SetCaption(QStringLiteral("Match case"));
  Match->SetTabStop(true);
  Match->SetReturnIsTab(true);
  auto* Light = new TRurCheckBox(Form.get());
  Light->SetParent(Form.get());
  Light->SetBounds(10, 140, 120, 20);
  Light->SetCaption(QStringLiteral("Highlight"));
  Light->SetTabStop(true);
  // As the footer makes its options: no tab stop.
  auto* Untabbed = new TRurCheckBox(Form.get());
  Untabbed->SetParent(Form.get());
  Untabbed->SetBounds(200, 140, 120, 20);
  std::vector<std::string> Calls;
  // Makes a handler that adds a fixed word to the shared list, so the order of events is kept
  // across controls. It holds just the pointer to the text, which is fine for string literals.
  const auto Log = [&Calls](const char* What) { return [&Calls, What](TObject*) { Calls.push_back(What); }; };
  First->OnClick = Log("first");
  Second->OnClick = Log("second");
  Latch->OnClick = Log("latch");
  Drop->OnClick = Log("drop click");
  Drop->OnDropDown = Log("drop down");
  Drop->OnDblClick = Log("drop double");
  Second->OnDblClick = Log("second double");
  Match->OnClick = Log("match");
  bool EnteredDragged = false;
  Dragged->OnMouseEnter = [&EnteredDragged](TObject*) { EnteredDragged = true; };
  Form->Show();
  const auto At = [](TControl* C, int32_t X, int32_t Y) {
    const TPoint P = C->ClientToScreen(TPoint{X, Y});
    return QPoint(P.X, P.Y);
  };
  // Both start at the opposite of what is expected, so steps that stop early can't pass.
  bool HotFirst = false, HotDragged = true;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    const QPoint OnMatch = User.OnMain([&] { return At(Match, 5, 10); });
    User.Click(OnMatch);
    User.WaitFor([&] { return Match->Checked(); }, "Match case ticked by a click");
    User.Click(OnMatch);
    User.WaitFor([&] { return !Match->Checked(); }, "Match case cleared by a second click");
    // The clicks have put the focus on the box, so Space goes there. It is the third entry of
    // "match" in the list.
    User.Key(QStringLiteral("space"));
    User.WaitFor([&] { return Match->Checked(); }, "Match case ticked by Space");
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return Light->Focused(); }, "Return went on to Highlight");
    // This box has no OnClick handler, so its click adds nothing to the count awaited below.
    User.Click(User.OnMain([&] { return At(Untabbed, 5, 10); }));
    User.WaitFor([&] { return Untabbed->Checked(); }, "the box without a tab stop ticked by a click");

    User.Click(User.OnMain([&] { return At(First, 40, 11); }));
    User.WaitFor([&] { return First->Down(); }, "the first button down");
    User.Click(User.OnMain([&] { return At(Second, 40, 11); }));
    User.WaitFor([&] { return Second->Down() && !First->Down(); }, "the second button down, the first up");
    User.Click(User.OnMain([&] { return At(Latch, 40, 11); }));
    User.WaitFor([&] { return Latch->Down(); }, "the check button latched");
    // 75 is 5 pixels short of the button's width of 80 and falls on the drop-down part; 20 in the
    // next step is on the face.
    User.Click(User.OnMain([&] { return At(Drop, 75, 11); }));
    User.Click(User.OnMain([&] { return At(Drop, 20, 11); }));
    // Eight so far: three from Match, one each from First, Second and Latch, then the drop-down
    // and the click on Drop.
    User.WaitFor([&] { return Calls.size() >= 8; }, "every click heard");
    // Only a button that is down hears a double click; each release on a
    // button clicks it.
    User.DoubleClick(User.OnMain([&] { return At(Drop, 20, 11); }));
    User.DoubleClick(User.OnMain([&] { return At(Second, 40, 11); }));
    // The double click on Drop adds two clicks, the one on Second adds click, double and click: 8
    // + 2 + 3 = 13.
    User.WaitFor([&] { return Calls.size() >= 13; }, "the double clicks heard");

    User.Move(User.OnMain([&] { return At(First, 40, 11); }));
    User.WaitFor([&] { return First->MouseInControl(); }, "the pointer over the first button");
    HotFirst = User.OnMain([&] { return First->MouseInControl(); });
    User.Move(User.OnMain([&] { return At(Dragged, 40, 11); }));
    // Waiting for OnMouseEnter proves the pointer has arrived; without it, not being hot could
    // just mean that the move was still under way.
    User.WaitFor([&] { return !First->MouseInControl() && EnteredDragged; }, "the pointer onto the dragged button");
    HotDragged = User.OnMain([&] { return Dragged->MouseInControl(); });
  });
  EXPECT_TRUE(Match->Checked());
  EXPECT_TRUE(Untabbed->Checked());
  EXPECT_FALSE(First->Down());
  EXPECT_TRUE(Second->Down());
  EXPECT_TRUE(Latch->Down());
  EXPECT_EQ(Calls,
            (std::vector<std::string>{"match", "match", "match", "first", "second", "latch", "drop down", "drop click",
                                      "drop click", "drop click", "second", "second double", "second"}));
  EXPECT_TRUE(HotFirst);
  EXPECT_FALSE(HotDragged) << "a button that drags itself automatically is never hot";
}

// The drop-down part opens the button's menu at the button's bottom-left
// corner. A press on a check box that is dragged off it and let go there
// leaves it as it was, shown pressed only while the pointer is on it; the
// pointer over a box makes it hot and leaving makes it plain again.
TEST(GridButtonsUnderX, DropDownMenuAndACheckBoxLetGoOffIt)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Menu and box"));
  Form->SetBounds(200, 200, 360, 160);
  auto* Drop = new TRurGridButton(Form.get());
  Drop->SetParent(Form.get());
  Drop->SetBounds(10, 10, 90, 23);
  Drop->SetDropDownButton(true);
  TPopupMenu Menu(nullptr);
  auto* Item = new TMenuItem(&Menu);
  Item->SetCaption(QStringLiteral("Whole words"));
  Menu.Items()->Add(Item);
  Drop->SetDropDownMenu(&Menu);
  auto* Box = new TRurCheckBox(Form.get());
  Box->SetParent(Form.get());
  Box->SetBounds(10, 80, 120, 20);
  Box->SetCaption(QStringLiteral("Match case"));
  int BoxClicks = 0;
  Box->OnClick = [&BoxClicks](TObject*) { ++BoxClicks; };
  Form->Show();
  const auto At = [](TControl* C, int32_t X, int32_t Y) {
    const TPoint P = C->ClientToScreen(TPoint{X, Y});
    return QPoint(P.X, P.Y);
  };
  // Each flag starts at the wrong value, so it has to be set by the steps for the test to pass.
  bool PressedOn = false, PressedOff = true, HotOn = false, HotOff = true;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    User.Click(User.OnMain([&] { return At(Drop, 84, 11); }));
    // The menu has no window until it is first opened, so the handle is checked before it is asked
    // whether it shows.
    if (!User.WaitFor([&] { return Menu.Handle() != nullptr && Menu.Handle()->isVisible(); }, "the menu open"))
      return;
    User.OnMain(
        [&] { EXPECT_EQ(Menu.Handle()->pos(), At(Drop, 0, Drop->Height())) << "under the button, at its left edge"; });
    // The open menu would take the pointer for itself, so it is closed before the check box is
    // tried.
    User.Key(QStringLiteral("Escape"));
    User.WaitFor([&] { return !Menu.Handle() || !Menu.Handle()->isVisible(); }, "the menu closed");

    const QPoint On = User.OnMain([&] { return At(Box, 5, 10); });
    User.Move(On);
    User.WaitFor([&] { return Box->Hot(); }, "the box hot under the pointer");
    HotOn = User.OnMain([&] { return Box->Hot(); });
    User.Press(On);
    User.WaitFor([&] { return Box->Down(); }, "the box pressed");
    PressedOn = User.OnMain([&] { return Box->Down(); });
    // From x 15 on the form to 215, well past the box's right edge at 130 and still on the 360
    // wide form.
    User.Move(On + QPoint(200, 0));
    User.WaitFor([&] { return !Box->Down(); }, "the box let go of while the pointer is off it");
    PressedOff = User.OnMain([&] { return Box->Down(); });
    User.Release();
    // Checked after the release, once the drag is over and the box no longer follows the pointer.
    User.WaitFor([&] { return !Box->Hot(); }, "the box plain after the pointer left");
    HotOff = User.OnMain([&] { return Box->Hot(); });
  });
  EXPECT_TRUE(HotOn);
  EXPECT_FALSE(HotOff);
  EXPECT_TRUE(PressedOn);
  EXPECT_FALSE(PressedOff);
  // No tick and no click: letting go off the box drops the whole press.
  EXPECT_FALSE(Box->Checked());
  EXPECT_EQ(BoxClicks, 0);
}
