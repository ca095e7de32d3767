// What the drop-down edit looks like: colours after styles and tones, the
// selection looks, the label's places, and golden images of the closed
// edit and of an open window with header, footer and size grip.
#include "DropDownHost.h"

#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/DropDownStrips.h"
#include "grid/dropdown/ItemSelector.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

namespace {

QImage Grab(QWidget* W) { return W->grab().toImage().convertToFormat(QImage::Format_RGB32); }

void Arial(TRurDropDown* E)
{
  E->Font()->SetName(QStringLiteral("Arial"));
  E->Font()->SetSize(9);
}

} // namespace

TEST(DropDownLook, ClosedEditGoldens)
{
  struct Case {
    const char* Golden;
    std::function<void(TRurDropDown*)> Set;
    bool Focus;
  };
  const Case Cases[] = {
      {"edit_bordered",
       [](TRurDropDown* E) {
         E->SetText(QStringLiteral("12.50"));
         E->SetBorderColor(0x0000FF);
       },
       false},
      {"edit_flat",
       [](TRurDropDown* E) {
         E->SetText(QStringLiteral("flat"));
         E->SetFlat(true);
       },
       false},
      {"edit_focused_list",
       [](TRurDropDown* E) {
         E->SetEditorEnabled(false);
         E->SetText(QStringLiteral("Choice"));
       },
       true},
      {"edit_placeholder", [](TRurDropDown* E) { E->SetEmptyText(QStringLiteral("Type a depth")); }, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Golden);
    TDropDownHost H;
    Arial(H.Edit);
    C.Set(H.Edit);
    if (!C.Focus)
      H.Form->SetActiveControl(nullptr);
    H.EditWidget()->clearFocus();
    if (C.Focus)
      H.Edit->SetFocus();
    PumpDropDown();
    EXPECT_GOLDEN(Grab(H.EditWidget()), QString::fromLatin1(C.Golden), 24, 40);
  }
}

// The grey placeholder shows only on an empty value, and while the edit
// has the focus only when asked for; measured against the same edit
// without one.
TEST(DropDownLook, PlaceholderFollowsTheFocus)
{
  struct Case {
    const char* Name;
    bool Focus, ShownFocused;
    const char* Value;
    bool Shown;
  };
  const Case Cases[] = {
      {"not focused", false, false, "", true},
      {"focused", true, false, "", false},
      {"focused, asked for", true, true, "", true},
      {"a value", false, true, "12", false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    auto* Other = new TEdit(H.Form.get());
    Other->SetParent(H.Form.get());
    Other->SetBounds(20, 80, 100, 21);
    H.Edit->SetText(QString::fromLatin1(C.Value));
    H.Edit->SetEmptyTextFocused(C.ShownFocused);
    if (C.Focus)
      H.Edit->SetFocus();
    else
      Other->SetFocus();
    H.Edit->SetSelStart(0);
    PumpDropDown();
    const QImage Without = Grab(H.EditWidget());
    H.Edit->SetEmptyText(QStringLiteral("Type a depth"));
    PumpDropDown();
    const QImage With = Grab(H.EditWidget());
    int32_t Changed = 0;
    for (int32_t Y = 0; Y < With.height(); ++Y)
      for (int32_t X = 0; X < With.width(); ++X)
        Changed += PixelOf(With, X, Y) != PixelOf(Without, X, Y);
    if (C.Shown)
      EXPECT_GT(Changed, 20);
    else
      EXPECT_EQ(Changed, 0);
  }
}

// In a form designer the edit keeps its ordinary look: neither the focused
// highlight of an edit that cannot be typed into nor a border colour of its
// own is drawn, though both are drawn at run time.
TEST(DropDownLook, DesigningKeepsTheOrdinaryLook)
{
  const auto Count = [](const QImage& I, TColor C) {
    int32_t N = 0;
    for (int32_t Y = 0; Y < I.height(); ++Y)
      for (int32_t X = 0; X < I.width(); ++X)
        N += PixelOf(I, X, Y) == C;
    return N;
  };
  {
    SCOPED_TRACE("focused highlight");
    TDropDownHost H;
    H.Edit->SetEditorEnabled(false);
    H.Edit->SetText(QStringLiteral("Ab"));
    H.Edit->SetFocus();
    PumpDropDown();
    ASSERT_TRUE(H.Edit->Focused());
    const TColor Hi = ColorToRGB(clHighlight);
    EXPECT_GT(Count(Grab(H.EditWidget()), Hi), 50);
    H.Edit->IncludeState(csDesigning);
    H.Edit->Invalidate();
    PumpDropDown();
    EXPECT_LT(Count(Grab(H.EditWidget()), Hi), 5);
    H.Edit->ExcludeState(csDesigning);
  }
  {
    SCOPED_TRACE("border colour");
    TDropDownHost H;
    auto* Other = new TEdit(H.Form.get());
    Other->SetParent(H.Form.get());
    Other->SetBounds(20, 80, 100, 21);
    Other->SetFocus();
    PumpDropDown();
    const QImage Plain = Grab(H.EditWidget());
    H.Edit->SetBorderColor(0x0000FF);
    PumpDropDown();
    EXPECT_EQ(PixelOf(Grab(H.EditWidget()), 0, 10), TColor(0x0000FF));
    H.Edit->IncludeState(csDesigning);
    H.Edit->Invalidate();
    PumpDropDown();
    EXPECT_EQ(PixelOf(Grab(H.EditWidget()), 0, 10), PixelOf(Plain, 0, 10));
    H.Edit->ExcludeState(csDesigning);
  }
}

TEST(DropDownLook, OpenWindowGolden)
{
  TDropDownHost H;
  Arial(H.Edit);
  H.Edit->DropDownHeader()->SetCaption(QStringLiteral("<b>Sound</b> velocity"));
  H.Edit->DropDownFooter()->SetCaption(QStringLiteral("m/s"));
  H.Edit->DropDownFooter()->Buttons()->Add()->SetCaption(QStringLiteral("OK"));
  H.Edit->SetDropDownHeight(120);
  H.Edit->ShowDropDown();
  PumpDropDown();
  ASSERT_TRUE(H.Open());
  EXPECT_GOLDEN(Grab(H.Popup()), QStringLiteral("open_window"), 24, 60);
}

TEST(DropDownLook, DefaultStyleColours)
{
  TDropDownHost H;
  TRurDropDown* E = H.Edit;
  EXPECT_EQ(E->GetComponentStyle(), tsOffice2007Luna);
  EXPECT_EQ(E->DropDownColor(), TColor(0xF3E5DA));
  EXPECT_EQ(E->DropDownColorTo(), TColor(0xF0DED0));
  EXPECT_EQ(E->DropDownBorderColor(), clNone);
  for (TStripAppearance* A :
       {static_cast<TStripAppearance*>(E->DropDownHeader()), static_cast<TStripAppearance*>(E->DropDownFooter())}) {
    EXPECT_EQ(A->Color(), TColor(0xFFEFE3));
    EXPECT_EQ(A->ColorTo(), TColor(0xFFD2AF));
    EXPECT_EQ(A->Font()->Color(), TColor(0x723708));
  }
  EXPECT_EQ(E->ButtonAppearance()->ColorTo(), TColor(0xFFDDC4));
  EXPECT_EQ(E->SelectionColorStyle(), scOffice2007);
  EXPECT_EQ(E->SelectionColor(), TColor(0xD7FFFD));
  // A freshly made appearance, as the grid makes one, has its own defaults.
  THeaderAppearance Fresh(nullptr);
  EXPECT_EQ(Fresh.Color(), TColor(0xC0C0C0));
  EXPECT_EQ(Fresh.ColorTo(), TColor(0xFFFFFF));
  EXPECT_EQ(Fresh.BorderColor(), TColor(0));
  EXPECT_EQ(Fresh.Height(), 22);
  EXPECT_EQ(Fresh.Font()->Name(), QStringLiteral("Tahoma"));
}

TEST(DropDownLook, StylesAndTones)
{
  struct Case {
    TZURStyle Style;
    TColor DropDownColor, BorderColor, HeaderColor, FooterColor, ButtonColor, ButtonHot;
  };
  const Case Cases[] = {
      // Office 2003 Blue leaves the window border as it was (none, after the
      // default style).
      {tsOffice2003Blue, 0xFFFFFF, clNone, 0xFCE1CB, 0xFCE1CB, 0xFCE1CB, 0xEBFDFF},
      {tsWindowsVista, 0xFFFFFF, 0x979797, 0xFFFDF9, 0xFFFAF0, 0xFFFDF9, 0xFFFAF0},
      {tsWindows10, 0xFFFFFF, 0xE4E3E2, 0xF7F6F5, 0xF7F6F5, 0xF7F6F5, 0xF7EFE8},
      {tsOffice2016Black, 0x363636, 0x444444, 0x444444, 0x444444, 0x363636, 0x6A6A6A},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(int(C.Style));
    TDropDownHost H;
    H.Edit->SetComponentStyle(C.Style);
    EXPECT_EQ(H.Edit->DropDownColor(), C.DropDownColor);
    EXPECT_EQ(H.Edit->DropDownBorderColor(), C.BorderColor);
    EXPECT_EQ(H.Edit->DropDownHeader()->Color(), C.HeaderColor);
    EXPECT_EQ(H.Edit->DropDownFooter()->Color(), C.FooterColor);
    EXPECT_EQ(H.Edit->ButtonAppearance()->Color(), C.ButtonColor);
    EXPECT_EQ(H.Edit->ButtonAppearance()->ColorHot(), C.ButtonHot);
  }
  TDropDownHost H;
  H.Edit->SetComponentStyle(tsOffice2016Black);
  EXPECT_EQ(H.Edit->Font()->Color(), TColor(0xA6A6A6));
  // The custom style only records itself.
  H.Edit->SetComponentStyle(tsCustom);
  EXPECT_EQ(H.Edit->GetComponentStyle(), tsCustom);
  EXPECT_EQ(H.Edit->DropDownColor(), TColor(0x363636));
  // Tones colour the drop-down button and the edit's border.
  TColorTones Tones;
  Tones.Background = {0x112233, 0x445566, 0};
  Tones.Hover.BrushColor = 0x778899;
  Tones.Selected.BrushColor = 0xAABBCC;
  Tones.Hover.TextColor = Tones.Selected.TextColor = 0x0F0F0F;
  H.Edit->Button()->FButtonTextColor = 0x010203;
  H.Edit->Button()->FButtonTextColorHot = 0x040506;
  H.Edit->SetColorTones(Tones);
  EXPECT_EQ(H.Edit->Button()->FButtonColor, TColor(0x112233));
  EXPECT_EQ(H.Edit->Button()->FButtonColorHot, TColor(0x778899));
  EXPECT_EQ(H.Edit->Button()->FButtonColorDown, TColor(0xAABBCC));
  EXPECT_EQ(H.Edit->Button()->FButtonBorderColor, TColor(0x445566));
  EXPECT_EQ(H.Edit->Button()->FButtonTextColor, TColor(0x010203)) << "the arrow keeps its colours";
  EXPECT_EQ(H.Edit->Button()->FButtonTextColorHot, TColor(0x040506));
  EXPECT_EQ(H.Edit->Button()->FButtonTextColorDown, clNone);
  EXPECT_EQ(H.Edit->BorderColor(), TColor(0x445566));
  PumpDropDown();
  const QImage Image = Grab(H.EditWidget());
  EXPECT_EQ(PixelOf(Image, 0, 0), TColor(0x445566)) << "the border in the tone's colour";
  const int32_t BX = H.Edit->Button()->Left() + H.Edit->Button()->Width() - 3;
  EXPECT_EQ(PixelOf(Image, BX, 4), TColor(0x112233)) << "the button in the tone's colour";
  // Selection looks.
  H.Edit->SetSelectionColorStyle(scWindows7);
  EXPECT_EQ(H.Edit->SelectionColor(), TColor(0xFCEBDC));
  H.Edit->SetSelectionColor(0x123456);
  EXPECT_EQ(H.Edit->SelectionColorStyle(), scCustom);
}

// Window, header and footer colours of the styles, row by row as the
// style table gives them. Each case starts from Windows Vista, whose
// window border (0x979797) shows which styles leave the border alone.
TEST(DropDownLook, StyleTableRows)
{
  constexpr TColor W = 0xFFFFFF;
  struct TCase {
    TZURStyle Style;
    TColor Color, ColorTo, Border;
    TColor Header[4], Footer[4]; // colour, to, font colour, border
  };
  const TCase Cases[] = {
      {tsOffice2003Blue, W, clNone, 0x979797, {0xFCE1CB, 0xE0A57D, 0, 0}, {0xFCE1CB, 0xE0A57D, 0, 0x962D00}},
      {tsOffice2003Silver, W, clNone, 0x979797, {0xECE2E1, 0xB39698, 0, 0x947C7C}, {0xECE2E1, 0xB39698, 0, 0x947C7C}},
      {tsOffice2003Classic,
       0xF2F2F2,
       0xF2F2F2,
       clNone,
       {0x808080, 0x808080, W, 0x808080},
       {0x808080, 0x808080, W, 0x808080}},
      {tsWindowsXP, W, clNone, 0x979797, {W, clBtnFace, 0, 0x808080}, {W, clBtnFace, 0, 0x808080}},
      {tsWhidbey, 0xF5F9FA, 0xF5F9FA, clNone, {0xEBEEEF, 0x7E9898, W, 0x962D00}, {0xEBEEEF, 0x7E9898, W, 0x962D00}},
      {tsOffice2007Silver,
       0xF8F4F1,
       0xF0E8E3,
       clNone,
       {0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F},
       {0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F}},
      {tsWindowsVista, W, W, 0x979797, {0xFFFDF9, 0xFFFAF0, 0, 0xFCF2DA}, {0xFFFAF0, 0xFFFDF9, 0, 0xFCF2DA}},
      {tsTerminal, W, W, 0x808080, {clBtnFace, clBtnFace, 0, clNone}, {clBtnFace, clBtnFace, 0, clNone}},
      {tsOffice2010Black,
       W,
       0xF1EFED,
       0xEDEDEC,
       {0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D},
       {0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D}},
      {tsOffice2013LightGray, W, clNone, 0xD4D4D4, {0xF6F6F6, clNone, 0, 0xC6C6C6}, {0xF6F6F6, clNone, 0, 0xC6C6C6}},
      {tsOffice2016Gray,
       0xB2B2B2,
       clNone,
       0x444444,
       {0x444444, clNone, 0xF0F0F0, 0x444444},
       {0x444444, clNone, 0xF0F0F0, 0x444444}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(int(C.Style));
    TDropDownHost H;
    H.Edit->SetComponentStyle(tsWindowsVista);
    H.Edit->SetComponentStyle(C.Style);
    EXPECT_EQ(H.Edit->DropDownColor(), C.Color);
    EXPECT_EQ(H.Edit->DropDownColorTo(), C.ColorTo);
    EXPECT_EQ(H.Edit->DropDownBorderColor(), C.Border);
    const TStripAppearance* Strips[] = {H.Edit->DropDownHeader(), H.Edit->DropDownFooter()};
    const TColor* Want[] = {C.Header, C.Footer};
    for (int I = 0; I < 2; ++I) {
      SCOPED_TRACE(I == 0 ? "header" : "footer");
      EXPECT_EQ(Strips[I]->Color(), Want[I][0]);
      EXPECT_EQ(Strips[I]->ColorTo(), Want[I][1]);
      EXPECT_EQ(Strips[I]->Font()->Color(), Want[I][2]);
      EXPECT_EQ(Strips[I]->BorderColor(), Want[I][3]);
    }
  }
}

// Header and footer button colours of the styles: the Office scheme (which
// keeps the disabled border), Windows 8 (whose disabled border is the new
// face colour), Office 2013 Light Gray and Office 2016 Black.
TEST(DropDownLook, ButtonStyleRows)
{
  struct TCase {
    TZURStyle Style;
    TColor Normal[3], Hot[3], Down[3], Checked[3], Disabled[3]; // colour, to, border
  };
  const TCase Cases[] = {
      {tsOffice2003Olive,
       {0xCFF0EA, 0x8CC0B1, clNone},
       {0xEBFDFF, 0xACECFF, 0x99CEDB},
       {0xAAD9FF, 0x6EBBFF, 0x42AEFE},
       {0x76AFF1, 0x4190F3, 0x45667B},
       {0xF2F2F2, 0xB6B6B6, 0x123456}},
      {tsWindows8,
       {0xF7F6F5, clNone, 0xE4E3E2},
       {0xF7EFE8, clNone, 0xF9CEA4},
       {0xF7E0C9, clNone, 0xE4A262},
       {0xDAA026, clNone, 0xDAA026},
       {0xF7F7F7, clNone, 0xF7F6F5}},
      {tsOffice2013LightGray,
       {0xF6F6F6, clNone, 0xC6C6C6},
       {0xFCF0E4, clNone, 0xEAB47E},
       {0xFCE2C8, clNone, 0xE59D56},
       {0xFF9933, clNone, 0xFF9933},
       {0xEEEEEE, clNone, 0xACACAC}},
      {tsOffice2016Black,
       {0x363636, 0x363636, 0x444444},
       {0x6A6A6A, 0x6A6A6A, 0x6A6A6A},
       {0x444444, 0x444444, 0x444444},
       {0x575757, 0x575757, 0x575757},
       {0x363636, clNone, 0x444444}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(int(C.Style));
    TDropDownHost H;
    TRurButtonAppearance* A = H.Edit->ButtonAppearance();
    A->SetBorderColorDisabled(0x123456);
    H.Edit->SetComponentStyle(C.Style);
    const TColor Got[5][3] = {{A->Color(), A->ColorTo(), A->BorderColor()},
                              {A->ColorHot(), A->ColorHotTo(), A->BorderColorHot()},
                              {A->ColorDown(), A->ColorDownTo(), A->BorderColorDown()},
                              {A->ColorChecked(), A->ColorCheckedTo(), A->BorderColorChecked()},
                              {A->ColorDisabled(), A->ColorDisabledTo(), A->BorderColorDisabled()}};
    const TColor* Want[5] = {C.Normal, C.Hot, C.Down, C.Checked, C.Disabled};
    for (int R = 0; R < 5; ++R)
      for (int K = 0; K < 3; ++K)
        EXPECT_EQ(Got[R][K], Want[R][K]) << "row " << R << " value " << K;
  }
}

// The custom selection style fills with the selection colour alone.
TEST(DropDownLook, CustomSelectionFillsFlat)
{
  TDropDownHost H;
  H.Edit->SetSelectionColor(0x3366CC);
  QImage Image(20, 10, QImage::Format_RGB32);
  Image.fill(Qt::black);
  TCanvas C;
  C.BindImage(&Image);
  H.Edit->DrawSelectionBackground(&C, TRect{2, 2, 18, 8}, clWhite, gpFull);
  C.Release();
  C.BindImage(nullptr);
  EXPECT_EQ(CountColor(Image, 0x3366CC), 16 * 6);
}

// The least height: a quarter of the smaller of the screen font's and the
// edit font's text heights, over the edit font's height; below it the edit
// grows to it, above it the edit keeps its height.
TEST(DropDownLook, LeastHeightFollowsBothFonts)
{
  TDropDownHost H;
  const int32_t S = QFontMetrics(QApplication::font()).height();
  for (const int32_t Size : {6, 9, 20, 30}) {
    SCOPED_TRACE(Size);
    H.Edit->Font()->SetSize(Size);
    const int32_t E = QFontMetrics(ToQFont(*H.Edit->Font())).height();
    const int32_t Least = std::min(S, E) / 4 + E;
    EXPECT_EQ(H.Edit->GetMinHeight(), Least);
    H.Edit->SetHeight(Least + 1);
    EXPECT_EQ(H.Edit->Height(), Least + 1);
    H.Edit->SetHeight(Least - 5);
    EXPECT_EQ(H.Edit->Height(), Least);
  }
}

TEST(DropDownLook, BorderColoursFollowTheFocus)
{
  TDropDownHost H;
  auto* Other = new TEdit(H.Form.get());
  Other->SetParent(H.Form.get());
  Other->SetBounds(20, 80, 100, 21);
  H.Edit->SetBorderColor(0x0000FF);
  H.Edit->SetFocusBorderColor(0xFF0000);
  PumpDropDown();
  EXPECT_EQ(PixelOf(Grab(H.EditWidget()), 0, 5), TColor(0xFF0000)) << "focused";
  Other->SetFocus();
  PumpDropDown();
  EXPECT_EQ(PixelOf(Grab(H.EditWidget()), 0, 5), TColor(0x0000FF)) << "not focused";
  H.Edit->SetBorderColor(clNone);
  PumpDropDown();
  EXPECT_NE(PixelOf(Grab(H.EditWidget()), 0, 5), TColor(0x0000FF)) << "no frame of its own";
  EXPECT_NE(PixelOf(Grab(H.EditWidget()), 0, 5), TColor(0xFF0000)) << "the focus colour alone shows only with focus";
}

// A non-editable edit with the focus draws its highlight on the whole
// window, frame included: a black rectangle from (2, 2) to (width - button
// width - 1, height - 2), right and bottom edges exclusive, filled with the
// selection colour up to the button.
TEST(DropDownLook, FocusedListRectangleStandsInTheWindow)
{
  TDropDownHost H;
  H.Edit->SetEditorEnabled(false);
  H.Edit->SetText(QStringLiteral("Ab"));
  H.Edit->SetFocus();
  PumpDropDown();
  ASSERT_TRUE(H.Edit->Focused());
  const QImage I = Grab(H.EditWidget());
  const int32_t W = H.Edit->Width(), Ht = H.Edit->Height(), Right = W - H.Edit->DropDownButtonWidth() - 1;
  ASSERT_EQ(I.width(), W);
  ASSERT_EQ(I.height(), Ht);
  const TColor Black = 0;
  for (int32_t Y = 2; Y <= Ht - 3; ++Y) {
    EXPECT_EQ(PixelOf(I, 2, Y), Black) << "left edge, y " << Y;
    EXPECT_NE(PixelOf(I, 1, Y), Black) << "outside the left edge, y " << Y;
  }
  // The button covers the rectangle's last column.
  for (int32_t X = 2; X < Right - 1; ++X) {
    EXPECT_EQ(PixelOf(I, X, 2), Black) << "top edge, x " << X;
    EXPECT_EQ(PixelOf(I, X, Ht - 3), Black) << "bottom edge, x " << X;
    EXPECT_NE(PixelOf(I, X, 1), Black) << "above the top edge, x " << X;
    EXPECT_NE(PixelOf(I, X, Ht - 2), Black) << "below the bottom edge, x " << X;
  }
  EXPECT_EQ(PixelOf(I, 3, 3), ColorToRGB(clHighlight)) << "the fill starts inside the pen";
  EXPECT_EQ(PixelOf(I, Right - 2, Ht / 2), ColorToRGB(clHighlight)) << "the fill reaches the button";
}

// Without the disabled border a disabled edit keeps the frame it has when
// enabled; with it (no themes here) the flat look of a control that is not
// active: two frames in the parent's colour.
TEST(DropDownLook, DisabledBorderOnlyWhenAskedFor)
{
  TDropDownHost H;
  auto* Other = new TEdit(H.Form.get());
  Other->SetParent(H.Form.get());
  Other->SetBounds(20, 80, 200, 21);
  Other->SetFocus();
  PumpDropDown();
  const QImage Enabled = Grab(H.EditWidget());
  H.Edit->SetEnabled(false);
  PumpDropDown();
  const QImage On = Grab(H.EditWidget());
  const TColor Back = ColorToRGB(H.Form->Color());
  for (const auto& [X, Y] : {std::pair{0, 10}, std::pair{1, 10}, std::pair{100, 0}, std::pair{100, 1}})
    EXPECT_EQ(PixelOf(On, X, Y), Back) << "disabled border at " << X << ", " << Y;
  H.Edit->SetDisabledBorder(false);
  PumpDropDown();
  const QImage Off = Grab(H.EditWidget());
  for (const auto& [X, Y] : {std::pair{0, 10}, std::pair{1, 10}, std::pair{100, 0}, std::pair{100, 1},
                             std::pair{100, 20}, std::pair{199, 10}}) {
    EXPECT_EQ(PixelOf(Off, X, Y), PixelOf(Enabled, X, Y)) << "frame at " << X << ", " << Y;
  }
}

// The label takes the edit's enabled state when the edit is loaded (unless
// it is always enabled); switching the edit later leaves the label alone.
TEST(DropDownLook, LabelFollowsTheEnabledStateOnlyWhenLoaded)
{
  for (const bool Always : {false, true}) {
    SCOPED_TRACE(Always ? "always enabled" : "follows");
    TDropDownHost H;
    H.Edit->SetLabelCaption(QStringLiteral("Depth"));
    H.Edit->SetLabelAlwaysEnabled(Always);
    TCustomLabel* L = H.Edit->EditLabel();
    ASSERT_NE(L, nullptr);
    H.Edit->SetEnabled(false);
    PumpDropDown();
    EXPECT_TRUE(L->Enabled()) << "run time";
    H.Edit->Loaded();
    EXPECT_EQ(L->Enabled(), Always) << "loaded disabled";
    H.Edit->SetEnabled(true);
    PumpDropDown();
    EXPECT_EQ(L->Enabled(), Always) << "run time again";
    EXPECT_TRUE(H.Edit->Button()->Enabled()) << "the button follows";
  }
}

// Clearing the border colour recomputes the frame through a change of
// size, one pixel wider and back; changing it to another colour does not.
TEST(DropDownLook, ClearedBorderColourRecomputesTheFrame)
{
  TDropDownHost H;
  H.Edit->SetBorderColor(0x0000FF);
  std::vector<int32_t> Widths;
  H.Edit->OnResize = [&](TObject*) { Widths.push_back(H.Edit->Width()); };
  H.Edit->SetBorderColor(0x00FF00);
  EXPECT_TRUE(Widths.empty());
  H.Edit->SetBorderColor(clNone);
  EXPECT_EQ(Widths, (std::vector<int32_t>{201, 200}));
  EXPECT_EQ(H.Edit->Width(), 200);
  H.Edit->OnResize = nullptr;
}

// The drop-down button is told of the mouse and the focus only where the
// edit draws borders: a plain edit leaves it alone.
TEST(DropDownLook, ButtonHearsOfTheFocusOnlyWithBorders)
{
  struct TCase {
    const char* Name;
    TColor Border;
    bool Flat;
    bool Told;
  };
  const TCase Cases[] = {
      {"plain", clNone, false, false},
      {"border colour", 0x0000FF, false, true},
      {"flat", clNone, true, true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    auto* Other = new TEdit(H.Form.get());
    Other->SetParent(H.Form.get());
    Other->SetBounds(20, 80, 100, 21);
    H.Edit->SetBorderColor(C.Border);
    H.Edit->SetFlat(C.Flat);
    Other->SetFocus();
    PumpDropDown();
    H.Edit->SetFocus();
    PumpDropDown();
    ASSERT_TRUE(H.Edit->Focused());
    EXPECT_EQ(H.Edit->Button()->Button()->Focused(), C.Told);
  }
}

// A label font chosen in the designer makes the label's font its own;
// while loading, or at run time, the edit's ParentFont stays.
TEST(DropDownLook, LabelFontChosenInTheDesignerEndsParentFont)
{
  struct TCase {
    const char* Name;
    TComponentState State;
    bool ParentFontAfter;
  };
  const TCase Cases[] = {
      {"designing", csDesigning, false},
      {"loading in the designer", csDesigning | csLoading, true},
      {"running", 0, true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    H.Edit->SetLabelCaption(QStringLiteral("Depth"));
    H.Edit->SetParentFont(true);
    H.Edit->IncludeState(C.State);
    H.Edit->LabelFont()->SetSize(14);
    EXPECT_EQ(H.Edit->ParentFont(), C.ParentFontAfter);
    H.Edit->ExcludeState(C.State);
  }
}

TEST(DropDownLook, LabelPositions)
{
  TDropDownHost H;
  TRurDropDown* E = H.Edit;
  E->SetBounds(150, 80, 120, 21);
  E->SetLabelCaption(QStringLiteral("Depth"));
  TCustomLabel* L = E->EditLabel();
  ASSERT_NE(L, nullptr);
  E->SetLabelMargin(4);
  const int32_t LW = L->Width(), LH = L->Height();
  // Left of the edit the label is placed by its caption's measured width.
  TCanvas Measure;
  QImage Scratch(4, 4, QImage::Format_RGB32);
  Measure.BindImage(&Scratch);
  Measure.Font()->Assign(L->Font());
  const int32_t TW = RurDropDown::GetTextSize(&Measure, L->Caption()).X;
  Measure.Release();
  Measure.BindImage(nullptr);
  const int32_t X = 150, Y = 80, W = 120, Ht = 21, M = 4;
  struct Case {
    TLabelPosition Position;
    int32_t Left, Top;
  };
  const Case Cases[] = {
      {lpLeftTop, X - TW - M, Y},
      {lpLeftCenter, X - TW - M, Y + (Ht - LH) / 2},
      {lpLeftBottom, X - TW - M, Y + Ht - LH},
      {lpTopLeft, X, Y - LH - M},
      {lpBottomLeft, X, Y + Ht + M},
      {lpLeftTopLeft, X - M, Y},
      {lpLeftCenterLeft, X - M, Y + (Ht - LH) / 2},
      {lpLeftBottomLeft, X - M, Y + Ht - LH},
      {lpTopCenter, X + (W - LW) / 2, Y - LH - M},
      {lpBottomCenter, X + (W - LW) / 2, Y + Ht + M},
      {lpRightTop, X + W + M, Y},
      {lpRightCenter, X + W + M, Y + (Ht - LH) / 2},
      {lpRighBottom, X + W + M, Y + Ht - LH},
      {lpTopRight, X + W - LW, Y - LH - M},
      {lpBottomRight, X + W - LW, Y + Ht + M},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(int(C.Position));
    E->SetLabelPosition(C.Position);
    EXPECT_EQ(L->Left(), C.Left);
    EXPECT_EQ(L->Top(), C.Top);
  }
  // The label follows the edit.
  E->SetLabelPosition(lpTopLeft);
  E->SetLeft(170);
  EXPECT_EQ(L->Left(), 170);
}

TEST(DropDownLook, LabelGolden)
{
  TDropDownHost H;
  Arial(H.Edit);
  H.Edit->LabelFont()->SetName(QStringLiteral("Arial"));
  H.Edit->SetBounds(110, 20, 160, 21);
  H.Edit->SetText(QStringLiteral("1482.5"));
  H.Edit->SetLabelPosition(lpLeftCenter);
  H.Edit->SetLabelCaption(QStringLiteral("Velocity"));
  H.Form->SetActiveControl(nullptr);
  H.EditWidget()->clearFocus();
  PumpDropDown();
  const QImage Form = Grab(H.Form->Handle());
  EXPECT_GOLDEN(Form.copy(40, 10, 240, 41), QStringLiteral("edit_label"), 24, 40);
}

TEST(DropDownDraw, GradientBands)
{
  EnsureQtApplication();
  const auto Paint = [](int32_t W, int32_t H, TColor From, TColor To, int32_t Steps, bool Horizontal) {
    QImage Image(W, H, QImage::Format_RGB32);
    Image.fill(Qt::magenta);
    TCanvas C;
    C.BindImage(&Image);
    RurDropDown::DrawGradient(&C, From, To, Steps, TRect{0, 0, W, H}, Horizontal);
    C.Release();
    C.BindImage(nullptr);
    return Image;
  };
  // 80 pixels, 80 steps: band i starts at round(i * 79 / 80) with colour
  // round(i * 255 / 80) and is two pixels wide; nothing is left unpainted.
  const QImage H80 = Paint(80, 4, clBlack, clWhite, 80, true);
  EXPECT_EQ(PixelOf(H80, 0, 2), TColor(0));
  EXPECT_EQ(PixelOf(H80, 1, 2), RGBColor(3, 3, 3));
  // Bands 40 and 41 both start at 40 (39.5 rounds to even): the later wins.
  EXPECT_EQ(PixelOf(H80, 40, 2), RGBColor(131, 131, 131));
  EXPECT_EQ(PixelOf(H80, 78, 2), RGBColor(252, 252, 252));
  EXPECT_EQ(PixelOf(H80, 79, 2), RGBColor(252, 252, 252));
  EXPECT_EQ(CountColor(H80, 0xFF00FF), 0);
  const QImage V = Paint(4, 80, clBlack, clWhite, 80, false);
  EXPECT_EQ(PixelOf(V, 2, 40), RGBColor(131, 131, 131));
  EXPECT_EQ(CountColor(V, 0xFF00FF), 0);
  // No steps: one band in the first colour; a negative count: no band.
  const QImage One = Paint(30, 4, 0x0000FF, clWhite, 0, true);
  EXPECT_EQ(CountColor(One, 0x0000FF), 30 * 4);
  const QImage None = Paint(30, 4, 0x0000FF, clWhite, -3, true);
  EXPECT_EQ(CountColor(None, 0xFF00FF), 30 * 4);
  // Each band sets pen and brush to its colour: a caller drawing on after
  // the gradient does so in the last band's colour.
  {
    QImage Image(10, 2, QImage::Format_RGB32);
    TCanvas C;
    C.BindImage(&Image);
    C.Pen()->SetColor(0x00FF00);
    RurDropDown::DrawGradient(&C, clBlack, 0x0000FF, 2, TRect{0, 0, 10, 2}, true);
    EXPECT_EQ(C.Pen()->Color(), RGBColor(128, 0, 0)) << "round(1 * 255 / 2), ties to even";
    EXPECT_EQ(C.Brush()->Color(), RGBColor(128, 0, 0));
    C.Release();
    C.BindImage(nullptr);
  }
  // Wider than 16 bits with more steps than 16 bits count: drawn to the end.
  const QImage Wide = Paint(70000, 1, clBlack, clWhite, 70000, true);
  EXPECT_EQ(PixelOf(Wide, 69998, 0), RGBColor(255, 255, 255));
  EXPECT_EQ(CountColor(Wide, 0xFF00FF), 0);
}

// The flat push-button face: a raised edge whose right and bottom outer
// ring lies beyond the button, and a flat shadow-coloured ring while
// pressed, likewise one pixel wider than the button.
TEST(DropDownLook, FlatPushButtonFace)
{
  TDropDownHost H;
  TRurDropDownSpeedButton* B = H.Edit->Button()->Button();
  B->SetButtonStyle(bsButton);
  B->SetFlat(true);
  PumpDropDown();
  const int32_t W = B->Width(), Mid = B->Height() / 2;
  const QImage Up = Grab(B->Handle());
  EXPECT_EQ(PixelOf(Up, 0, Mid), ColorToRGB(cl3DLight)) << "outer ring, left";
  EXPECT_EQ(PixelOf(Up, 1, Mid), ColorToRGB(clBtnHighlight)) << "inner ring, left";
  EXPECT_EQ(PixelOf(Up, W - 1, Mid), ColorToRGB(clBtnShadow)) << "inner ring, right";
  EXPECT_EQ(PixelOf(Up, W - 2, Mid), ColorToRGB(clBtnFace));
  QTest::mousePress(B->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(W / 2, Mid));
  PumpDropDown();
  const QImage Down = Grab(B->Handle());
  // Released off the button: the press opens no window.
  QTest::mouseRelease(B->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(-3, -3));
  EXPECT_EQ(PixelOf(Down, 0, Mid), ColorToRGB(clBtnShadow)) << "flat ring, left";
  EXPECT_EQ(PixelOf(Down, W - 1, Mid), ColorToRGB(clBtnFace)) << "the flat ring's right side lies beyond";
}

// The label's scale is taken from the monitor the edit's form is on: 1 on
// a 96-pixels-per-inch screen, the growth of a 9-point font (about half as
// high again) on a 144-pixels-per-inch one.
TEST(TwoScreens, LabelScaleFollowsTheFormsMonitor)
{
  QScreen* Normal = nullptr;
  QScreen* Fine = nullptr;
  if (!FindTwoScreens(Normal, Fine))
    GTEST_SKIP() << "needs the two-screen platform of the grid_dropdown_two_screens test";
  ASSERT_EQ(Fine->logicalDotsPerInchX(), 144);
  TDropDownHost H;
  QWindow* Window = H.Form->Handle()->windowHandle();
  ASSERT_NE(Window, nullptr);
  Window->setScreen(Normal);
  QCoreApplication::processEvents();
  EXPECT_FLOAT_EQ(RurDropDown::CalculateDPIScale(H.Edit), 1.0f);
  Window->setScreen(Fine);
  QCoreApplication::processEvents();
  EXPECT_NEAR(RurDropDown::CalculateDPIScale(H.Edit), 1.5, 0.2);
  // A form that is not scaled takes the primary screen's resolution
  // wherever it is.
  const double Primary = QGuiApplication::primaryScreen() == Fine ? 1.5 : 1.0;
  H.Form->SetScaled(false);
  for (QScreen* S : {Normal, Fine}) {
    Window->setScreen(S);
    QCoreApplication::processEvents();
    EXPECT_NEAR(RurDropDown::CalculateDPIScale(H.Edit), Primary, 0.2) << S->name().toStdString();
  }
  // Without a form the primary screen's resolution counts.
  EXPECT_NEAR(RurDropDown::CalculateDPIScale(nullptr), QGuiApplication::primaryScreen() == Fine ? 1.5 : 1.0, 0.2);
}

// A glyph goes onto the canvas at R's corner, its top-left pixel's colour
// replaced by the background, and is cut off at R's edges.
TEST(DropDownDraw, GlyphIsKeptInsideItsRectangle)
{
  EnsureQtApplication();
  TBitmap Glyph(10, 10);
  Glyph.Canvas()->Brush()->SetColor(clWhite);
  Glyph.Canvas()->FillRect(TRect{0, 0, 10, 10});
  Glyph.Canvas()->Brush()->SetColor(clRed);
  Glyph.Canvas()->FillRect(TRect{2, 2, 10, 10});
  Glyph.Canvas()->Release();
  QImage Image(30, 30, QImage::Format_RGB32);
  Image.fill(Qt::magenta);
  TCanvas C;
  C.BindImage(&Image);
  RurDropDown::DrawBitmapTransp(&C, &Glyph, clBtnFace, TRect{5, 5, 11, 12});
  C.Release();
  C.BindImage(nullptr);
  EXPECT_EQ(PixelOf(Image, 5, 5), ColorToRGB(clBtnFace)) << "the transparent corner shows the background";
  EXPECT_EQ(PixelOf(Image, 10, 11), TColor(clRed));
  // 6 by 7 of the glyph's 10 by 10 pixels are drawn; the rest stays.
  EXPECT_EQ(CountColor(Image, 0xFF00FF), 30 * 30 - 6 * 7);
}

TEST(DropDownDraw, ColourArithmeticAndText)
{
  EnsureQtApplication();
  using namespace RurDropDown;
  EXPECT_EQ(BlendColor(clBtnFace, clWhite, 100), clBtnFace);
  EXPECT_EQ(BlendColor(clBtnFace, 0x123456, 0), TColor(0x123456));
  EXPECT_EQ(BlendColor(0x000000, 0xFFFFFF, 50), RGBColor(128, 128, 128));
  EXPECT_EQ(BlendColor(0x0000FF, 0xFFFFFF, 20), RGBColor(255, 204, 204));
  EXPECT_EQ(BrightnessColor(0xF5F0E1, -10, -10, 0), TColor(0xF5D8CA));
  EXPECT_EQ(BrightnessColor(0x000000, 20, 0, -5), RGBColor(20, 0, 0));
  QImage Image(10, 10, QImage::Format_RGB32);
  TCanvas C;
  C.BindImage(&Image);
  C.Font()->SetName(QStringLiteral("Arial"));
  const String Text = QStringLiteral("Sound velocity");
  const int32_t Full = GetTextSize(&C, Text).X;
  EXPECT_GT(Full, 0);
  EXPECT_EQ(GetTextSize(&C, String()).X, 0);
  EXPECT_EQ(GetTextOfSize(&C, Text, Full + 1, true), Text);
  EXPECT_EQ(GetTextOfSize(&C, Text, 0, true), Text);
  const String Cut = GetTextOfSize(&C, Text, Full / 2, true);
  EXPECT_TRUE(Cut.endsWith(QStringLiteral("...")));
  EXPECT_LT(GetTextSize(&C, Cut).X, Full / 2);
  EXPECT_FLOAT_EQ(CalculateDPIScale(nullptr), 1.0f);
  C.Release();
  C.BindImage(nullptr);
}

TEST(DropDownLook, CaptionsAreMiniHTML)
{
  EnsureQtApplication();
  TBitmap B(200, 40);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(clWhite);
  C->FillRect(TRect{0, 0, 200, 40});
  const TRect R{0, 0, 200, 40};
  EXPECT_EQ(RurDropDown::DrawHTMLEX(C, String(), R, nullptr, true, 0), (TPoint{0, 0}));
  const TPoint Plain = RurDropDown::DrawHTMLEX(C, QStringLiteral("Sound velocity"), R, nullptr, false, 0);
  const TPoint Tagged = RurDropDown::DrawHTMLEX(C, QStringLiteral("<b>Sound</b> velocity"), R, nullptr, false, 0);
  EXPECT_GT(Tagged.X, Plain.X) << "the bold word is measured bold";
  EXPECT_EQ(Tagged.Y, Plain.Y);
  C->Release();
  EXPECT_EQ(CountColor(*B.ImageData(), clWhite), 200 * 40) << "measuring paints nothing";
  const TPoint Drawn =
      RurDropDown::DrawHTMLEX(C, QStringLiteral("<font color=\"#FF0000\">Red</font>"), R, nullptr, true, 0);
  C->Release();
  EXPECT_GT(Drawn.X, 0);
  int32_t Reddish = 0;
  const QImage& Img = *B.ImageData();
  for (int Y = 0; Y < Img.height(); ++Y)
    for (int X = 0; X < Img.width(); ++X) {
      const QColor P = Img.pixelColor(X, Y);
      Reddish += P.red() > 150 && P.green() < 100 && P.blue() < 100;
    }
  EXPECT_GT(Reddish, 5) << "the tags' colour is drawn, not the tags";
}

// A picker hands its item list's appearance to the edit to be recoloured
// with the edit's style.
TEST(DropDownLook, EditRecoloursAnItemAppearance)
{
  TDropDownHost H;
  const struct {
    TZURStyle Style;
    TColor Hot, HotTo, Selected, SelectedBorder, Font;
  } Cases[] = {
      {tsWindowsVista, 0xFFFDF9, 0xFFFAF0, 0xFEF9F0, clNone, 0},
      {tsWindows8, 0xF7EFE8, 0xF7EFE8, 0xF7E0C9, 0xE4A262, 0},
      {tsOffice2016Black, 0x6A6A6A, 0x6A6A6A, 0x444444, 0x444444, 0xFFFFFF},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(int(C.Style));
    TItemAppearance A(nullptr);
    A.SetColorHotText(0x123456);
    H.Edit->SetAppearanceStyle(&A, C.Style);
    EXPECT_EQ(A.ColorHot(), C.Hot);
    EXPECT_EQ(A.ColorHotTo(), C.HotTo);
    EXPECT_EQ(A.ColorSelected(), C.Selected);
    if (C.SelectedBorder != clNone) {
      EXPECT_EQ(A.BorderColorSelected(), C.SelectedBorder);
    }
    EXPECT_EQ(A.ColorHotText(), TColor(0));
    EXPECT_EQ(A.Font()->Color(), C.Font);
  }
  H.Edit->SetAppearanceStyle(nullptr, tsWindows10);
}

// The styles whose item colours are not spelled out take them from their
// own palette: the Office 2007 and Windows 7 styles their families'
// selection looks, the others the look of their header and footer
// buttons, hot items as hot buttons, selected items as pressed ones. The
// Office 2003 and Whidbey styles share one button scheme, Office 2013
// another; the rest must at least follow their own buttons, and so differ
// from each other.
TEST(DropDownLook, ItemsOfTheOtherStylesFollowTheirButtons)
{
  TDropDownHost H;
  const struct {
    TZURStyle Style;
    TColor Hot, Selected, Border, Edge;
  } Families[] = {
      {tsOffice2007Luna, 0xD7FFFD, 0xA6FFFB, 0x8DD7D3, 0xC3D9DF},
      {tsOffice2007Obsidian, 0xD7FFFD, 0xA6FFFB, 0x8DD7D3, 0xC3D9DF},
      {tsOffice2007Silver, 0xD7FFFD, 0xA6FFFB, 0x8DD7D3, 0xC3D9DF},
      {tsWindows7, 0xFCEBDC, 0xF9D8B9, 0xCEA27D, 0xE0C5AE},
  };
  for (const auto& F : Families) {
    SCOPED_TRACE(int(F.Style));
    TItemAppearance A(nullptr);
    A.SetColorStyle(scWindowsVista);
    H.Edit->SetAppearanceStyle(&A, F.Style);
    EXPECT_EQ(A.ColorHot(), F.Hot);
    EXPECT_EQ(A.ColorSelected(), F.Selected);
    EXPECT_EQ(A.BorderColor(), F.Border);
    EXPECT_EQ(A.EdgeColor(), F.Edge);
  }
  struct TCase {
    TZURStyle Style;
    TColor Hot, HotTo, HotBorder, Selected, SelectedTo, SelectedBorder;
  };
  const TCase Given[] = {
      {tsOffice2003Blue, 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF, 0x6EBBFF, 0x42AEFE},
      {tsOffice2003Olive, 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF, 0x6EBBFF, 0x42AEFE},
      {tsWhidbey, 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF, 0x6EBBFF, 0x42AEFE},
      {tsOffice2013White, 0xFCF0E4, clNone, 0xEAB47E, 0xFCE2C8, clNone, 0xE59D56},
      {tsOffice2013Gray, 0xFCF0E4, clNone, 0xEAB47E, 0xFCE2C8, clNone, 0xE59D56},
  };
  const auto Check = [](const TItemAppearance& A, const TCase& C) {
    EXPECT_EQ(A.ColorHot(), C.Hot);
    EXPECT_EQ(A.ColorHotTo(), C.HotTo);
    EXPECT_EQ(A.BorderColorHot(), C.HotBorder);
    EXPECT_EQ(A.ColorSelected(), C.Selected);
    EXPECT_EQ(A.ColorSelectedTo(), C.SelectedTo);
    EXPECT_EQ(A.BorderColorSelected(), C.SelectedBorder);
    for (const TColor Mirror : {A.ColorMirrorHot(), A.ColorMirrorHotTo(), A.ColorMirrorSelected(),
                                A.ColorMirrorSelectedTo(), A.BorderColorTop(), A.BorderColorBottom(), A.EdgeColor()})
      EXPECT_EQ(Mirror, clNone) << "no colour of another look is left behind";
    EXPECT_EQ(A.ColorHotText(), TColor(0));
    EXPECT_EQ(A.ColorSelectedText(), TColor(0));
    EXPECT_EQ(A.Font()->Color(), TColor(0));
  };
  for (const TCase& C : Given) {
    SCOPED_TRACE(int(C.Style));
    TItemAppearance A(nullptr);
    H.Edit->SetAppearanceStyle(&A, C.Style);
    Check(A, C);
  }
  const TZURStyle Open[] = {tsOffice2003Classic, tsWindowsXP,       tsTerminal,        tsOffice2010Blue,
                            tsOffice2010Silver,  tsOffice2010Black, tsOffice2016White, tsOffice2016Gray};
  std::set<TColor> HotColours;
  for (const TZURStyle S : Open) {
    SCOPED_TRACE(int(S));
    H.Edit->SetComponentStyle(S);
    const TRurButtonAppearance* B = H.Edit->ButtonAppearance();
    TItemAppearance A(nullptr);
    H.Edit->SetAppearanceStyle(&A, S);
    Check(A, {S, B->ColorHot(), B->ColorHotTo(), B->BorderColorHot(), B->ColorDown(), B->ColorDownTo(),
              B->BorderColorDown()});
    HotColours.insert(A.ColorHot());
  }
  EXPECT_GE(HotColours.size(), 5u) << "the styles keep looks of their own";
}

// Where the button and the text stand for each look of the edge: the
// button keeps d pixels clear of the bottom and right (4 with a border or
// a bevel, 3 flat) while the edit is drawn sunken with an edge; else it
// stands one pixel from the top, 2 pixels further left without Ctl3D. The
// text starts one pixel in with an edge, at (2, 3) without, and the edit
// window's text one pixel further right without Ctl3D. Places are in the
// edit's window, whose frame is 2 pixels sunken, 1 flat (no Ctl3D), 0
// without a border, with the bevel inside it (a flat bevel's two cuts of
// one pixel take 2 pixels on each side, as a sunken border does).
TEST(DropDownLook, ButtonAndTextFollowTheEdge)
{
  struct Case {
    const char* Name;
    bool Border;
    bool FormCtl3D; // the edit takes it from its form
    TBevelKind Bevel;
    bool Flat;
    TRect Button; // left, top, right, bottom in the window
    TRect Text;   // GetEditRect
    int32_t TextLeft;
  };
  const Case Cases[] = {
      {"sunken border", true, true, bkNone, false, {181, 2, 198, 19}, {1, 1, 176, 18}, 1},
      {"flat border", true, false, bkNone, false, {182, 2, 199, 21}, {1, 1, 178, 20}, 2},
      {"no border", false, true, bkNone, false, {183, 1, 200, 20}, {2, 3, 180, 22}, 2},
      {"no border, flat", false, false, bkNone, false, {181, 1, 198, 20}, {2, 3, 180, 22}, 3},
      {"bevel without border", false, true, bkFlat, false, {181, 2, 198, 19}, {1, 1, 176, 18}, 1},
      {"flat look with border", true, true, bkNone, true, {182, 4, 199, 22}, {1, 1, 176, 18}, 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    H.Edit->SetBorderStyle(C.Border ? bsSingle : bsNone);
    H.Edit->SetBevelKind(C.Bevel);
    H.Edit->SetFlat(C.Flat);
    H.Form->SetCtl3D(C.FormCtl3D);
    H.Edit->SetBounds(20, 20, 200, 21);
    PumpDropDown();
    EXPECT_EQ(H.Edit->Ctl3D(), C.FormCtl3D);
    const TDropDownEditButton* B = H.Edit->Button();
    EXPECT_EQ(B->BoundsRect(), C.Button);
    EXPECT_EQ(H.Edit->GetEditRect(), C.Text);
    EXPECT_EQ(H.Edit->FormattingRect().Left, C.TextLeft);
  }
}

// A glyph on the drop-down button is drawn with its own transparency: its
// bottom-left pixel's colour shows the button's face, every other colour
// (the top-left pixel's too) shows as it is.
TEST(DropDownLook, ArrowGlyphTakesItsBottomLeftColourAsTransparent)
{
  TDropDownHost H;
  TBitmap G;
  G.SetSize(6, 4);
  G.Canvas()->Brush()->SetColor(0x0000FF);
  G.Canvas()->FillRect(TRect{0, 0, 6, 4});
  G.Canvas()->SetPixel(0, 3, 0x00FF00);
  H.Edit->SetDropDownButtonGlyph(&G);
  PumpDropDown();
  const QImage I = Grab(H.Edit->Button()->Button()->Handle());
  const int32_t X0 = (I.width() - 6) / 2, Y0 = (I.height() - 4) / 2;
  EXPECT_EQ(PixelOf(I, 0, 0), TColor(0x808080));
  EXPECT_EQ(PixelOf(I, 1, 1), ColorToRGB(clBtnFace));
  EXPECT_EQ(PixelOf(I, X0, Y0 + 3), ColorToRGB(clBtnFace));
  EXPECT_EQ(PixelOf(I, X0, Y0), TColor(0x0000FF));
  EXPECT_EQ(PixelOf(I, X0 + 5, Y0 + 3), TColor(0x0000FF));
}

// The classic arrow is black, on a disabled edit too.
TEST(DropDownLook, ClassicArrowIsBlack)
{
  for (const bool Enabled : {true, false}) {
    SCOPED_TRACE(Enabled ? "enabled" : "disabled");
    TDropDownHost H;
    H.Edit->SetEnabled(Enabled);
    PumpDropDown();
    QWidget* B = H.Edit->Button()->Button()->Handle();
    // Inside the triangle (5, 7), (11, 7), (8, 10).
    EXPECT_EQ(PixelOf(Grab(B), 8, 8), TColor(0x000000));
    EXPECT_EQ(PixelOf(Grab(B), 6, 7), TColor(0x000000));
  }
}

// A flat edit shows its parent's colour as frame while the pointer is
// elsewhere, and the thin sunken edge while the pointer is over it, through
// the X server's own enter and leave.
TEST(DropDownLookUnderX, FlatEdgeFollowsThePointer)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Flat edge"));
  Form->SetBounds(200, 200, 360, 200);
  const TColor Back = 0x00FFFF;
  Form->SetColor(Back);
  auto* Other = new TEdit(Form.get());
  Other->SetParent(Form.get());
  Other->SetBounds(20, 120, 100, 21);
  auto* Edit = new TRurDropDown(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetBounds(20, 20, 200, 21);
  Edit->SetFlat(true);
  Form->Show();
  const auto LeftEdge = [&] {
    const QImage I = Grab(Edit->WidgetOrNull());
    return PixelOf(I, 0, I.height() / 2);
  };
  const auto ScreenPoint = [](TControl* C) {
    const TPoint P = C->ClientToScreen(TPoint{50, 10});
    return QPoint(P.X, P.Y);
  };
  TColor Away = clNone, Over = clNone, AwayAgain = clNone;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    User.OnMain([&] { Other->SetFocus(); });
    if (!User.WaitFor([&] { return Other->Focused(); }, "the other edit focused"))
      return;
    const QPoint In = User.OnMain([&] { return ScreenPoint(Edit); });
    const QPoint Out = User.OnMain([&] { return ScreenPoint(Other); });
    User.Move(Out);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Away = User.OnMain(LeftEdge);
    User.Move(In);
    User.WaitFor([&] { return LeftEdge() != Away; }, "the edge under the pointer");
    Over = User.OnMain(LeftEdge);
    User.Move(Out);
    User.WaitFor([&] { return LeftEdge() == Away; }, "the edge gone with the pointer");
    AwayAgain = User.OnMain(LeftEdge);
  });
  EXPECT_EQ(Away, Back);
  EXPECT_EQ(Over, ColorToRGB(clBtnShadow));
  EXPECT_EQ(AwayAgain, Back);
}
