// Where the strips of the drop-down window put their buttons and draw their
// size grip, where the closed pickers draw their value, how large the rows
// of a list and the window are, in pixels.
#include "PickerHost.h"

#include "grid/base/DropDownAppearance.h"
#include "grid/dropdown/DropDownStrips.h"
#include "grid/dropdown/ItemSelector.h"
#include "grid/dropdown/RurColorPickerDropDown.h"
#include "grid/dropdown/RurControlDropDown.h"
#include "grid/dropdown/RurDetailDropDown.h"
#include "grid/dropdown/RurImagePickerDropDown.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ExtCtrls.h"
#include "platform/ImgList.h"
#include "platform/StdCtrls.h"

#include <QImage>

namespace {

struct TButtonSize {
  int32_t Width;
  int32_t Height;
};

} // namespace

// The button area lies 2 pixels inside the strip (3 above the header's
// bottom line, 14 from the footer's right edge beside its grip); buttons
// stand from its right edge leftwards or from its left edge rightwards
// without gaps, at the larger of the area's top and half of what the area's
// bottom leaves below them; the caption stops 2 pixels before the last one.
TEST(DropDownGeometry, StripButtonsStandInTheirArea)
{
  struct Case {
    const char* Name;
    bool Footer;
    TButtonAlignment Align;
    bool Sizeable;
    std::vector<TButtonSize> Buttons;
    TRect Area;                 // right and bottom counted back from the strip's width and height
    std::vector<int32_t> Lefts; // counted from the area's left or back from the strip's width
    int32_t Top;
  };
  const Case Cases[] = {
      {"header, right", false, baRight, true, {{30, 10}, {40, 10}}, {2, 2, 2, 3}, {-2 - 30, -2 - 30 - 40}, 4},
      {"header, left", false, baLeft, true, {{30, 17}, {40, 17}}, {2, 2, 2, 3}, {2, 2 + 30}, 2},
      {"footer with grip", true, baRight, true, {{30, 12}, {40, 12}}, {2, 2, 14, 2}, {-14 - 30, -14 - 30 - 40}, 4},
      {"footer without grip", true, baRight, false, {{25, 6}}, {2, 2, 2, 2}, {-2 - 25}, 7},
      {"footer, left", true, baLeft, true, {{25, 18}}, {2, 2, 14, 2}, {2}, 2},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    H.Edit->SetDropDownSizeable(C.Sizeable);
    TCollection* Items = nullptr;
    if (C.Footer) {
      H.Edit->DropDownFooter()->SetButtonAlignment(C.Align);
      Items = H.Edit->DropDownFooter()->Buttons();
    } else {
      H.Edit->DropDownHeader()->SetButtonAlignment(C.Align);
      Items = H.Edit->DropDownHeader()->Buttons();
    }
    for (const TButtonSize& B : C.Buttons) {
      auto* Item = static_cast<THeaderButton*>(Items->Add());
      Item->SetWidth(B.Width);
      Item->SetHeight(B.Height);
    }
    H.Edit->ShowDropDown();
    PumpDropDown();
    ASSERT_TRUE(H.Open());
    TDropDownForm* F = H.Edit->DropDownForm();
    TRurStrip* S = C.Footer ? static_cast<TRurStrip*>(F->Footer()) : static_cast<TRurStrip*>(F->Header());
    ASSERT_NE(S, nullptr);
    const int32_t W = S->ClientWidth(), Ht = S->ClientHeight();
    EXPECT_EQ(Ht, 22);
    const TRect Area{C.Area.Left, C.Area.Top, W - C.Area.Right, Ht - C.Area.Bottom};
    EXPECT_EQ(S->GetButtonsRect(), Area);
    ASSERT_EQ(S->ButtonCount(), static_cast<int32_t>(C.Buttons.size()));
    for (int32_t I = 0; I < S->ButtonCount(); ++I) {
      SCOPED_TRACE(I);
      const TControl* B = S->Buttons(I);
      const int32_t Left = C.Lefts[I] < 0 ? W + C.Lefts[I] : C.Lefts[I];
      EXPECT_EQ(B->BoundsRect(), (TRect{Left, C.Top, Left + C.Buttons[I].Width, C.Top + C.Buttons[I].Height}));
    }
    TRect Covered = Area;
    Covered.Right = S->Buttons(S->ButtonCount() - 1)->Left() - 2;
    EXPECT_EQ(S->GetButtonsCoveredRect(), Covered);
  }
}

// The grip: six 2 by 2 white dots in a triangle whose corner stands 4 and 3
// pixels inside the grip rectangle's bottom right, each with a dot in the
// border colour one pixel up and to the left; the grip rectangle ends one
// border width before the strip's right edge and is 15 pixels wide.
TEST(DropDownGeometry, SizeGripDotsStandInTheFootersCorner)
{
  TDropDownHost H;
  TFooterAppearance* A = H.Edit->DropDownFooter();
  const TColor Back = 0x00FF00, Border = 0x0000FF;
  A->SetColor(Back);
  A->SetColorTo(clNone);
  A->SetBorderColor(Border);
  A->SetBorderWidth(1);
  H.Edit->ShowDropDown();
  PumpDropDown();
  ASSERT_TRUE(H.Open());
  TRurFooter* S = H.Edit->DropDownForm()->Footer();
  ASSERT_NE(S, nullptr);
  ASSERT_TRUE(S->HasSizeGrip());
  const QImage Shot = S->WidgetOrNull()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const auto At = [&](int32_t X, int32_t Y) {
    const QRgb P = Shot.pixel(X, Y);
    return static_cast<TColor>(qRed(P) | (qGreen(P) << 8) | (qBlue(P) << 16));
  };
  const int32_t X0 = S->ClientWidth() - 1 - 16, Y0 = S->ClientHeight();
  const struct {
    int32_t Dx, Dy;
  } Dots[] = {{5, -4}, {9, -4}, {13, -4}, {13, -8}, {13, -12}, {9, -8}};
  for (const auto& D : Dots) {
    SCOPED_TRACE(testing::Message() << D.Dx << "," << D.Dy);
    // The white dot's lower right pixels stay white; the border dot covers
    // the upper left.
    EXPECT_EQ(At(X0 + D.Dx + 1, Y0 + D.Dy + 1), clWhite);
    EXPECT_EQ(At(X0 + D.Dx, Y0 + D.Dy + 1), clWhite);
    EXPECT_EQ(At(X0 + D.Dx + 1, Y0 + D.Dy), clWhite);
    EXPECT_EQ(At(X0 + D.Dx - 1, Y0 + D.Dy - 1), Border);
    EXPECT_EQ(At(X0 + D.Dx, Y0 + D.Dy), Border);
    // Left of the border dot and below the white one the strip shows.
    EXPECT_EQ(At(X0 + D.Dx - 2, Y0 + D.Dy - 1), Back);
    EXPECT_EQ(At(X0 + D.Dx + 1, Y0 + D.Dy + 2), Back);
  }
}

// The closed pickers draw over the whole window: the colour picker's box 4
// pixels right of (1, 1), vertically centred on the control, 14 by 14 in
// its black frame; the image picker's image centred in the text rectangle.
TEST(DropDownGeometry, ClosedPickersDrawTheirValueInPlace)
{
  const auto At = [](const QImage& I, int32_t X, int32_t Y) {
    const QRgb P = I.pixel(X, Y);
    return static_cast<TColor>(qRed(P) | (qGreen(P) << 8) | (qBlue(P) << 16));
  };
  {
    SCOPED_TRACE("colour picker");
    TPickerHost<TRurColorPickerDropDown> H;
    const TColor Chosen = 0x00FF00;
    H.Edit->SetSelectedColor(Chosen);
    PumpDropDown();
    const QImage Shot = GrabWidget(H.EditWidget());
    // Box from (1 + 4, 1 + (21 - 14) div 2) = (5, 4) to (19, 18).
    for (int32_t Y = 4; Y < 18; ++Y) {
      SCOPED_TRACE(Y);
      EXPECT_EQ(At(Shot, 5, Y), clBlack);
      EXPECT_EQ(At(Shot, 18, Y), clBlack);
      EXPECT_NE(At(Shot, 4, Y), clBlack);
      EXPECT_NE(At(Shot, 19, Y), clBlack);
    }
    for (int32_t X = 6; X < 18; ++X) {
      SCOPED_TRACE(X);
      EXPECT_EQ(At(Shot, X, 4), clBlack);
      EXPECT_EQ(At(Shot, X, 17), clBlack);
      EXPECT_EQ(At(Shot, X, 5), Chosen);
      EXPECT_EQ(At(Shot, X, 16), Chosen);
      // Above the box the focused look's fill; below it, at 18, that
      // look's own black frame.
      EXPECT_NE(At(Shot, X, 3), clBlack);
    }
  }
  {
    SCOPED_TRACE("image picker");
    TImageList List(nullptr);
    const TColor Red = 0x0000FF;
    TBitmap B;
    B.SetSize(16, 16);
    B.Canvas()->Brush()->SetColor(Red);
    B.Canvas()->FillRect(TRect{0, 0, 16, 16});
    List.Add(&B);
    TPickerHost<TRurImagePickerDropDown> H;
    H.Edit->SetImages(&List);
    H.Edit->AddImagesFromImageList();
    H.Edit->SetItemIndex(0);
    PumpDropDown();
    const TRect R = H.Edit->GetEditRect();
    const int32_t L = R.Left + (R.Width() - 16) / 2, T = R.Top + (R.Height() - 16) / 2;
    const QImage Shot = GrabWidget(H.EditWidget());
    for (int32_t I = 0; I < 16; ++I) {
      SCOPED_TRACE(I);
      EXPECT_EQ(At(Shot, L, T + I), Red);
      EXPECT_EQ(At(Shot, L + 15, T + I), Red);
      EXPECT_NE(At(Shot, L - 1, T + I), Red);
      EXPECT_NE(At(Shot, L + 16, T + I), Red);
      EXPECT_EQ(At(Shot, L + I, T + 15), Red);
      EXPECT_NE(At(Shot, L + I, T + 16), Red);
    }
    H.Edit->SetImages(nullptr);
  }
}

// A row of the detail list is as wide as the window (or DropDownWidth)
// less a vertical scroll bar while one shows, twice the system border of
// one pixel and 4 more, and ItemHeight high.
TEST(DropDownGeometry, DetailRowsFillTheWindowsWidth)
{
  struct Case {
    const char* Name;
    int32_t Items;
    int32_t DropDownWidth;
    int32_t ItemHeight;
  };
  const Case Cases[] = {
      {"few rows", 3, 0, 22},
      {"own width", 3, 250, 22},
      {"taller rows", 2, 0, 30},
      {"more rows than the list shows", 12, 0, 22},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPickerHost<TRurDetailDropDown> H;
    for (int32_t I = 0; I < C.Items; ++I)
      H.Edit->Items()->Add()->SetCaption(QStringLiteral("Item %1").arg(I));
    H.Edit->SetDropDownWidth(C.DropDownWidth);
    H.Edit->SetItemHeight(C.ItemHeight);
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    TRurCustomItemSelector* L = H.Edit->ItemSelector();
    const bool Bar = L->VertScrollBar()->IsScrollBarVisible();
    EXPECT_EQ(Bar, C.Items * C.ItemHeight > L->ClientHeight());
    const int32_t Window = C.DropDownWidth > 0 ? C.DropDownWidth : H.Edit->DropDownForm()->Width();
    const int32_t Width = Window - (Bar ? TScrollBox::ScrollBarWidth() : 0) - 2 - 4;
    const TRect First = L->Panel()->GetItemRect(0);
    EXPECT_EQ(First.Width(), Width);
    EXPECT_EQ(First.Height(), C.ItemHeight);
    EXPECT_EQ(L->Panel()->GetItemRect(1).Top, First.Bottom);
  }
}

// The frames the edit draws over its window's outer pixels: a border colour
// as one pixel all round (the focus colour instead while focused); the flat
// look as two rings of the parent's colour, or, while the edit is active, a
// sunken edge (shadow left and top, highlight right and bottom) around one
// ring of the button face.
TEST(DropDownGeometry, EditFramesLieOnTheOuterPixels)
{
  const TColor Back = 0x00FFFF, Red = 0x0000FF, Blue = 0xFF0000;
  const TColor Shadow = ColorToRGB(clBtnShadow), Light = ColorToRGB(clBtnHighlight), Face = ColorToRGB(clBtnFace);
  struct Case {
    const char* Name;
    bool Flat;
    TColor Border, FocusBorder;
    bool Focused;
    TColor Left, Top, Right, Bottom, Inner; // Inner: at (1, 10), or clNone for no check
  };
  const Case Cases[] = {
      {"border colour", false, Red, clNone, false, Red, Red, Red, Red, clNone},
      {"focus colour while focused", false, Red, Blue, true, Blue, Blue, Blue, Blue, clNone},
      {"border colour while focused without a focus colour", false, Red, clNone, true, Red, Red, Red, Red, clNone},
      {"flat, inactive", true, clNone, clNone, false, Back, Back, Back, Back, Back},
      {"flat, active", true, clNone, clNone, true, Shadow, Shadow, Light, Light, Face},
  };
  const auto At = [](const QImage& I, int32_t X, int32_t Y) {
    const QRgb P = I.pixel(X, Y);
    return static_cast<TColor>(qRed(P) | (qGreen(P) << 8) | (qBlue(P) << 16));
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    H.Form->SetColor(Back);
    auto* Other = new TEdit(H.Form.get());
    Other->SetParent(H.Form.get());
    Other->SetBounds(20, 80, 200, 21);
    H.Edit->SetFlat(C.Flat);
    H.Edit->SetBorderColor(C.Border);
    H.Edit->SetFocusBorderColor(C.FocusBorder);
    if (C.Focused)
      H.Edit->SetFocus();
    else
      Other->SetFocus();
    PumpDropDown();
    const QImage Shot = GrabWidget(H.EditWidget());
    const int32_t W = H.Edit->Width(), Ht = H.Edit->Height();
    EXPECT_EQ(At(Shot, 0, Ht / 2), C.Left);
    EXPECT_EQ(At(Shot, W / 2, 0), C.Top);
    EXPECT_EQ(At(Shot, W - 1, Ht / 2), C.Right);
    EXPECT_EQ(At(Shot, W / 2, Ht - 1), C.Bottom);
    if (C.Inner != clNone) {
      EXPECT_EQ(At(Shot, 1, Ht / 2), C.Inner);
      EXPECT_EQ(At(Shot, W / 2, 1), C.Inner);
    } else {
      EXPECT_NE(At(Shot, 1, Ht / 2), C.Left) << "one pixel wide";
    }
  }
}

// The window's border: a pen of the border width centred half that width
// inside the left and top edges, so the border covers the first pixels of
// the window; the background starts one border width in.
TEST(DropDownGeometry, WindowBorderCoversItsWidth)
{
  const TColor Fill = 0x00FF00, Line = 0x0000FF;
  for (const int32_t Width : {1, 3, 4}) {
    SCOPED_TRACE(Width);
    TDropDownHost H;
    H.Edit->DropDownHeader()->SetVisible(false);
    H.Edit->DropDownFooter()->SetVisible(false);
    H.Edit->SetDropDownColor(Fill);
    H.Edit->SetDropDownColorTo(clNone);
    H.Edit->SetDropDownBorderColor(Line);
    H.Edit->SetDropDownBorderWidth(Width);
    H.Edit->ShowDropDown();
    PumpDropDown();
    ASSERT_TRUE(H.Open());
    const QImage Shot = GrabWidget(H.Popup());
    const auto At = [&](int32_t X, int32_t Y) {
      const QRgb P = Shot.pixel(X, Y);
      return static_cast<TColor>(qRed(P) | (qGreen(P) << 8) | (qBlue(P) << 16));
    };
    const int32_t MidX = Shot.width() / 2, MidY = Shot.height() / 2;
    for (int32_t I = 0; I < Width; ++I) {
      EXPECT_EQ(At(I, MidY), Line) << "left " << I;
      EXPECT_EQ(At(MidX, I), Line) << "top " << I;
    }
    EXPECT_EQ(At(Width, MidY), Fill);
    EXPECT_EQ(At(MidX, Width), Fill);
  }
}

// The window's size: DropDownWidth, or the hosted control's width; and
// DropDownHeight, or twice the border width with the visible header and
// footer and the hosted control's height; never below 80 by 50.
TEST(DropDownGeometry, WindowTakesItsControlsSizeWithItsStrips)
{
  struct Case {
    const char* Name;
    bool Header, Footer;
    int32_t Border, DropWidth, DropHeight;
    int32_t ControlWidth, ControlHeight;
    int32_t Width, Height;
  };
  const Case Cases[] = {
      {"both strips", true, true, 1, 0, 0, 150, 60, 150, 2 + 22 + 22 + 60},
      {"footer only", false, true, 1, 0, 0, 150, 60, 150, 2 + 22 + 60},
      {"no strips", false, false, 1, 0, 0, 150, 60, 150, 2 + 60},
      {"wide border", false, false, 3, 0, 0, 150, 60, 150, 6 + 60},
      {"own size", true, true, 1, 120, 140, 150, 60, 120, 140},
      {"small control", false, false, 1, 0, 0, 40, 10, 80, 50},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPickerHost<TRurControlDropDown> H;
    auto* Panel = new TPanel(H.Form.get());
    Panel->SetParent(H.Form.get());
    Panel->SetBounds(0, 100, C.ControlWidth, C.ControlHeight);
    H.Edit->SetControl(Panel);
    H.Edit->DropDownHeader()->SetVisible(C.Header);
    H.Edit->DropDownFooter()->SetVisible(C.Footer);
    H.Edit->SetDropDownBorderWidth(C.Border);
    H.Edit->SetDropDownWidth(C.DropWidth);
    H.Edit->SetDropDownHeight(C.DropHeight);
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    EXPECT_EQ(H.Edit->DropDownForm()->Width(), C.Width);
    EXPECT_EQ(H.Edit->DropDownForm()->Height(), C.Height);
    H.Key(Qt::Key_Escape);
  }
}
