/*
 * Runs a panel of glossy calculator keys and registers its classes for property streaming. A
 * static table fills an empty key collection, and the layout then places the keys by index, so the
 * order of the table and the layout belong together. Hit testing, painting and invalidation all
 * read the rectangles the layout wrote. The mouse sets a hot and a down index, which pick the
 * colours at the next paint, and a release on the pressed key raises the click event. Without a
 * drop-down attached, the panel also fills itself after loading, draws its own frame and repaints
 * on appearance changes.
 */
#include "grid/dropdown/CustomButtonPanel.h"

#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/DropDownGdip.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
#include "platform/Graphics.h"
#include "platform/ImgList.h"
#include "platform/Published.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

// Initialising this reference at program start is what registers the class; nothing else here
// reads it, hence maybe_unused. The last argument of an entry is the declared default, and a
// property equal to it is left out when written, so it has to match the value a new item starts
// with.
[[maybe_unused]] const TClassInfo& CalcButtonItemClass = PublishClass<TCalcButtonItem>(
    "TCalcButtonItem", "TCollectionItem",
    {
        PropStr("Caption", &TCalcButtonItem::Caption, &TCalcButtonItem::SetCaption),
        PropColor("CaptionColor", &TCalcButtonItem::CaptionColor, &TCalcButtonItem::SetCaptionColor, 0xFFFFFF),
        PropInt("ImageIndex", &TCalcButtonItem::ImageIndex, &TCalcButtonItem::SetImageIndex, -1),
        PropObj("Image", &TCalcButtonItem::Image, &TCalcButtonItem::SetImage),
        PropInt("Tag", &TCalcButtonItem::Tag, &TCalcButtonItem::SetTag, 0),
    });
[[maybe_unused]] const TClassInfo& CalcButtonItemsClass =
    PublishClass<TCalcButtonItems>("TCalcButtonItems", "TCollection");

// The key colours carry no declared default: the calculator overwrites
// them from its component style, so a colour equal to the plain default
// must still be written to come back.
using BA = TButtonAppearance;
[[maybe_unused]] const TClassInfo& ButtonAppearanceClass =
    PublishClass<BA>("TButtonAppearance", "TPersistent",
                     {
                         PropColor("BorderColor", &BA::BorderColor, &BA::SetBorderColor),
                         PropColor("BorderColorHot", &BA::BorderColorHot, &BA::SetBorderColorHot),
                         PropColor("BorderColorDown", &BA::BorderColorDown, &BA::SetBorderColorDown),
                         PropColor("BorderColorChecked", &BA::BorderColorChecked, &BA::SetBorderColorChecked, 0xFF0000),
                         PropColor("Color", &BA::Color, &BA::SetColor),
                         PropColor("ColorTo", &BA::ColorTo, &BA::SetColorTo),
                         PropColor("ColorHot", &BA::ColorHot, &BA::SetColorHot),
                         PropColor("ColorHotTo", &BA::ColorHotTo, &BA::SetColorHotTo),
                         PropColor("ColorDown", &BA::ColorDown, &BA::SetColorDown),
                         PropColor("ColorDownTo", &BA::ColorDownTo, &BA::SetColorDownTo),
                         PropColor("ColorChecked", &BA::ColorChecked, &BA::SetColorChecked),
                         PropColor("ColorCheckedTo", &BA::ColorCheckedTo, &BA::SetColorCheckedTo),
                         PropColor("ColorDisabled", &BA::ColorDisabled, &BA::SetColorDisabled),
                         PropColor("ColorDisabledTo", &BA::ColorDisabledTo, &BA::SetColorDisabledTo),
                         PropColor("GlowColorHot", &BA::GlowColorHot, &BA::SetGlowColorHot),
                         PropColor("GlowColorDown", &BA::GlowColorDown, &BA::SetGlowColorDown),
                         PropColor("ShineColor", &BA::ShineColor, &BA::SetShineColor, 0xFFFFFF),
                         PropObj("Font", &BA::Font, &BA::SetFont),
                         PropColor("TextColor", &BA::TextColor, &BA::SetTextColor, 0),
                         PropColor("SpecialTextColor", &BA::SpecialTextColor, &BA::SetSpecialTextColor, 0x000080),
                     });

// One calculator key: caption, name, tag and whether it is special.
struct TCalcKeyRow {
  // Empty for the first key, which therefore shows only its background.
  const char16_t* Caption;
  const char16_t* Name;
  // Digit keys carry their own digit, so the key "7" has tag 7; the other keys use numbers from 10
  // upward.
  int32_t Tag;
  // Selects the special text colour when the key is drawn.
  bool Special;
};

// In collection order; the layout below places them by index.
constexpr TCalcKeyRow CalcKeys[] = {
    {u"", u"BTN_ON", 30, false},      {u"Back", u"BTN_BACK", 31, true}, {u"CE", u"BTN_CE", 32, true},
    {u"C", u"BTN_C", 16, true},       {u"MC", u"BTN_MC", 33, true},     {u"MR", u"BTN_MR", 34, true},
    {u"MS", u"BTN_MS", 35, true},     {u"M+", u"BTN_M+", 36, true},     {u"0", u"BTN_0", 0, false},
    {u"1", u"BTN_1", 1, false},       {u"4", u"BTN_4", 4, false},       {u"7", u"BTN_7", 7, false},
    {u"8", u"BTN_8", 8, false},       {u"5", u"BTN_5", 5, false},       {u"2", u"BTN_2", 2, false},
    {u"+/-", u"BTN_+/-", 14, false},  {u".", u"BTN_.", 15, false},      {u"3", u"BTN_3", 3, false},
    {u"6", u"BTN_6", 6, false},       {u"9", u"BTN_9", 9, false},       {u"/", u"BTN_/", 13, true},
    {u"*", u"BTN_*", 12, true},       {u"-", u"BTN_-", 11, true},       {u"+", u"BTN_+", 10, true},
    {u"=", u"BTN_=", 17, true},       {u"1/x", u"BTN_1/x", 38, false},  {u"%", u"BTN_%", 18, false},
    {u"sqrt", u"BTN_sqrt", 37, true},
};

// The colour of the line inside a key's border.
constexpr TColor KeyInnerLineColor = 0xE7E0C7;
// Room round a key for its glow.
constexpr int32_t KeyGlowRoom = 8;

} // namespace

// ---------------------------------------------------------------------------
// TCalcButtonItem

TCalcButtonItem::TCalcButtonItem(TCollection* ACollection)
    : TCollectionItem(ACollection), FImage(std::make_unique<TPicture>())
{
}

TCalcButtonItem::~TCalcButtonItem() = default;

String TCalcButtonItem::ClassName() const { return QStringLiteral("TCalcButtonItem"); }

// Copies the picture's content into this item's own picture object. The rectangle is not copied,
// because it belongs to the layout of the panel that holds the item.
void TCalcButtonItem::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TCalcButtonItem*>(Source);
  if (!S) {
    TCollectionItem::Assign(Source);
    return;
  }
  SetCaption(S->FCaption);
  SetCaptionColor(S->FCaptionColor);
  FTag = S->FTag;
  FImageIndex = S->FImageIndex;
  FImage->Assign(S->FImage.get());
  FEnabled = S->FEnabled;
  FName = S->FName;
}

// Only stores the text; a new caption shows when the panel next paints.
void TCalcButtonItem::SetCaption(const String& Value)
{
  if (FCaption != Value)
    FCaption = Value;
}

void TCalcButtonItem::SetCaptionColor(TColor Value)
{
  if (FCaptionColor != Value)
    FCaptionColor = Value;
}

// The item keeps its own picture object and assigns Value into it, so the caller's pointer is not
// kept. The const_cast is there because Assign takes a non-const source.
void TCalcButtonItem::SetImage(const TPicture* Value) { FImage->Assign(const_cast<TPicture*>(Value)); }

// Takes a width and a height, not a right and bottom edge. It neither repaints nor checks the
// values.
void TCalcButtonItem::SetRect(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
}

// ---------------------------------------------------------------------------
// TCalcButtonItems

TCalcButtonItems::TCalcButtonItems(TPersistent* AOwner) : TCollection(ClassInfoFor<TCalcButtonItem>()), FMyOwner(AOwner)
{
}
TCalcButtonItems::~TCalcButtonItems() = default;
String TCalcButtonItems::ClassName() const { return QStringLiteral("TCalcButtonItems"); }
// The cast holds because the constructor gave the collection TCalcButtonItem as its item class, so
// the items it creates are of that type. The same goes for Insert and Items.
TCalcButtonItem* TCalcButtonItems::Add() { return static_cast<TCalcButtonItem*>(TCollection::Add()); }
TCalcButtonItem* TCalcButtonItems::Insert(int32_t Index)
{
  return static_cast<TCalcButtonItem*>(TCollection::Insert(Index));
}
TCalcButtonItem* TCalcButtonItems::Items(int32_t Index) const
{
  return static_cast<TCalcButtonItem*>(TCollection::Items(Index));
}
void TCalcButtonItems::SetItems(int32_t Index, TCalcButtonItem* Value) { TCollection::SetItems(Index, Value); }

// ---------------------------------------------------------------------------
// TButtonAppearance

TButtonAppearance::TButtonAppearance() : FFont(std::make_unique<TFont>())
{
  FColorChecked = RurDropDown::BrightnessColor(0xF5F0E1, -10, -10, 0);
  FColorCheckedTo = RurDropDown::BrightnessColor(0xF9D2B2, -10, -10, 0);
  FColorDisabled = RurDropDown::BrightnessColor(0xFFFFFF, -5, -5, -5);
  // Equal start and end colours make the disabled gradient a flat fill.
  FColorDisabledTo = FColorDisabled;
  FFont->SetSize(10);
  // Styles form a bit set indexed by the enum, so bold alone is the single bit 1 << fsBold.
  FFont->SetStyle(1 << fsBold);
}

TButtonAppearance::~TButtonAppearance() = default;

String TButtonAppearance::ClassName() const { return QStringLiteral("TButtonAppearance"); }

// Takes the field by reference so that colour setters can share one rule: an equal value returns
// early and raises no OnChange, which spares the panel a needless repaint.
void TButtonAppearance::SetColour(TColor& Field, TColor Value)
{
  if (Field == Value)
    return;
  Field = Value;
  FireNotify(OnChange, this);
}

void TButtonAppearance::SetFont(const TFont* Value) { FFont->Assign(const_cast<TFont*>(Value)); }

// Writes the fields directly instead of through SetColour, so that listeners get one OnChange
// after the whole set, font included, is in place, not one per colour with a half-copied
// appearance.
void TButtonAppearance::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TButtonAppearance*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  FColor = S->FColor;
  FColorTo = S->FColorTo;
  FColorHot = S->FColorHot;
  FColorHotTo = S->FColorHotTo;
  FColorDown = S->FColorDown;
  FColorDownTo = S->FColorDownTo;
  FColorChecked = S->FColorChecked;
  FColorCheckedTo = S->FColorCheckedTo;
  FColorDisabled = S->FColorDisabled;
  FColorDisabledTo = S->FColorDisabledTo;
  FBorderColor = S->FBorderColor;
  FBorderColorHot = S->FBorderColorHot;
  FBorderColorDown = S->FBorderColorDown;
  FBorderColorChecked = S->FBorderColorChecked;
  FGlowColorHot = S->FGlowColorHot;
  FGlowColorDown = S->FGlowColorDown;
  FShineColor = S->FShineColor;
  FTextColor = S->FTextColor;
  FSpecialTextColor = S->FSpecialTextColor;
  FFont->Assign(S->FFont.get());
  FireNotify(OnChange, this);
}

// ---------------------------------------------------------------------------
// Glossy key background

void RurDropDown::DrawButtonBackground(TCanvas* Canvas, const TRect& R, TColor Border, TColor Shine, TColor Glow,
                                       TColor Color, TColor ColorTo, TColor InnerLine)
{
  using namespace DropDownGdip;
  if (!Canvas)
    return;
  const int32_t L = R.Left, T = R.Top, Ri = R.Right, B = R.Bottom;
  // The key is painted as two halves that meet at M. For a key from 0 to 30 the middle is 15: the
  // lower half runs from Color to ColorTo, the upper is flat Color under a translucent shine.
  const int32_t M = T + (B - T) / 2;
  FillLinear(Canvas, TRect{L, M, L + (Ri - L - 1), B}, Color, 255, ColorTo, 255, lmVertical);
  const TRect Upper{L, T, L + (Ri - L - 1), M};
  FillRect(Canvas, Upper, Color);
  // The shine thins out downward, from alpha 160 at the top edge to 90 at the middle, and must
  // follow the flat fill because it blends with it.
  FillLinear(Canvas, Upper, Shine, 160, Shine, 90, lmVertical);
  Line(Canvas, {double(L), T + 1.5}, {double(Ri), T + 1.5}, 0xFFFFFF, 1);
  const TPointF Inner[] = {{L + 1.5, T + 2.0}, {L + 1.5, B - 1.5}, {Ri - 0.5, B - 1.5}, {Ri - 0.5, T + 1.0}};
  Polyline(Canvas, Inner, InnerLine, 1);
  // The border is drawn after the fills and inner lines so that they don't cover it. This call
  // takes a width and height, unlike the rectangles above.
  FrameRect(Canvas, L, T, Ri - L, B - T - 1, Border);
  // clNone means a key without glow; all that follows lies on or outside the border.
  if (Glow == clNone)
    return;
  FrameRect(Canvas, L, T, Ri - L, B - T - 1, Glow, 100);
  // Four strips fade from alpha 130 beside the key to 0 away from it, which is why the alpha pair
  // is swapped between opposite sides. They reach at most 8 pixels out; KeyGlowRoom has to cover
  // that distance, or remains of the glow would stay on screen after a key cools down.
  FillLinear(Canvas, TRect{L - 8, T, L, B}, Glow, 0, Glow, 130, lmHorizontal);
  FillLinear(Canvas, TRect{Ri - 1, T, Ri + 8, B}, Glow, 130, Glow, 0, lmHorizontal);
  FillLinear(Canvas, TRect{L, T - 8, Ri, T}, Glow, 0, Glow, 130, lmVertical);
  FillLinear(Canvas, TRect{L, B - 1, Ri, B + 7}, Glow, 130, Glow, 0, lmVertical);
  // The backward diagonal starts at the upper right, which touches the key
  // here and lies away from it at the top right corner.
  FillLinear(Canvas, TRect{L - 6, B - 1, L, B + 5}, Glow, 130, Glow, 0, lmBackwardDiagonal);
  FillLinear(Canvas, TRect{Ri, T - 6, Ri + 5, T}, Glow, 0, Glow, 130, lmBackwardDiagonal);
  // The forward diagonal starts at the upper left. That corner touches the key here, so the glow
  // starts strong; in the top left patch it is the far corner, so the glow starts at 0.
  FillLinear(Canvas, TRect{Ri, B, Ri + 5, B + 5}, Glow, 130, Glow, 0, lmForwardDiagonal);
  FillLinear(Canvas, TRect{L - 6, T - 6, L, T}, Glow, 0, Glow, 130, lmForwardDiagonal);
}

// ---------------------------------------------------------------------------
// TCustomButtonPanel

TCustomButtonPanel::TCustomButtonPanel(TComponent* AOwner)
    : TCustomControl(AOwner), FButtons(std::make_unique<TCalcButtonItems>(this)),
      FButtonAppearance(std::make_unique<TButtonAppearance>())
{
  SetDoubleBuffered(true);
  // Capturing this is sound because the panel owns the appearance object. With a drop-down
  // attached, a colour change does not repaint the panel from here.
  FButtonAppearance->OnChange = [this](TObject*) {
    if (!FRurDropDown)
      Invalidate();
  };
}

TCustomButtonPanel::~TCustomButtonPanel() = default;

String TCustomButtonPanel::ClassName() const { return QStringLiteral("TCustomButtonPanel"); }

void TCustomButtonPanel::SetButtons(TCalcButtonItems* Value) { FButtons->Assign(Value); }

void TCustomButtonPanel::SetButtonAppearance(TButtonAppearance* Value) { FButtonAppearance->Assign(Value); }

// Lays out the existing keys but creates none: switching an empty panel to plCalculator leaves it
// empty until Initialize runs.
void TCustomButtonPanel::SetButtonPanelType(TButtonPanelType Value)
{
  FButtonPanelType = Value;
  ArrangeButtons();
}

void TCustomButtonPanel::SetImages(TCustomImageList* Value)
{
  // The old list must stop notifying this panel before the pointer is replaced, and the new one
  // must start, so that Notification can clear FImages when the list is destroyed. Null detaches
  // the list.
  if (FImages)
    FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value)
    Value->FreeNotification(this);
  ArrangeButtons();
}

void TCustomButtonPanel::SetEdit(TWinControl* Value)
{
  if (FEdit)
    FEdit->RemoveFreeNotification(this);
  FEdit = Value;
  if (Value)
    Value->FreeNotification(this);
}

// Clears the pointer to an image list or edit that is being destroyed. Without this, a later paint
// or a later SetImages or SetEdit would use a dead object.
void TCustomButtonPanel::Notification(TComponent* AComponent, TOperation Operation)
{
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  if (AComponent == FImages)
    FImages = nullptr;
  if (AComponent == FEdit)
    FEdit = nullptr;
}

void TCustomButtonPanel::Loaded()
{
  TCustomControl::Loaded();
  // Runs after the stored properties are read, so keys that came with them are kept: Initialize
  // adds the standard ones only to an empty collection.
  if (!FRurDropDown)
    Initialize();
}

TRect TCustomButtonPanel::GetInnerRect() const
{
  const TRect C = ClientRect();
  return TRect{C.Left + FOffSetX, C.Top + FOffSetY, C.Right - FOffSetX, C.Bottom - FOffSetY};
}

// An index outside the collection gives (-1, -1, -1, -1), the same mark DrawButton treats as a key
// without a place.
TRect TCustomButtonPanel::GetButtonRect(int32_t Index) const
{
  if (Index < 0 || Index >= FButtons->Count())
    return TRect{-1, -1, -1, -1};
  return FButtons->Items(Index)->Rect();
}

int32_t TCustomButtonPanel::ButtonAtPos(int32_t X, int32_t Y) const
{
  for (int32_t I = 0; I < FButtons->Count(); ++I) {
    const TRect R = FButtons->Items(I)->Rect();
    // Right and bottom edges are exclusive. Neighbouring keys still share one pixel line, because
    // the layout steps by one less than the key size; there the lower index wins.
    if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom)
      return I;
  }
  return -1;
}

// Accepts any number, including the -1 of ButtonAtPos, so callers can pass a hit test result
// straight in.
bool TCustomButtonPanel::KeyEnabled(int32_t Index) const
{
  return Index >= 0 && Index < FButtons->Count() && FButtons->Items(Index)->Enabled();
}

// An item's own picture takes precedence over the image list, the same order DrawButton follows.
// (0, 0) means no image, and drawing relies on that zero width.
TPoint TCustomButtonPanel::KeyImageSize(const TCalcButtonItem* Item) const
{
  if (Item->Image()->Graphic() && !Item->Image()->Graphic()->Empty())
    return TPoint{Item->Image()->Width(), Item->Image()->Height()};
  if (FImages && Item->ImageIndex() >= 0)
    return TPoint{FImages->Width(), FImages->Height()};
  return TPoint{0, 0};
}

// Takes the largest image and the largest caption separately, even when they belong to different
// keys, so the result can exceed what any one key needs.
TPoint TCustomButtonPanel::GetMaxButtonSize()
{
  TPoint Img{0, 0}, Cap{0, 0};
  Canvas()->Font()->Assign(Font());
  for (int32_t I = 0; I < FButtons->Count(); ++I) {
    const TCalcButtonItem* Item = FButtons->Items(I);
    const TPoint S = KeyImageSize(Item);
    Img.X = std::max(Img.X, S.X);
    Img.Y = std::max(Img.Y, S.Y);
    const TPoint T = RurDropDown::GetTextSize(Canvas(), Item->Caption());
    Cap.X = std::max(Cap.X, T.X);
    Cap.Y = std::max(Cap.Y, T.Y);
  }
  // The gap counts only when there is both an image and a caption to separate. Side by side,
  // widths add up: with an offset of 3, a 16-pixel image, a gap of 2 and a 30-pixel caption the
  // width is 6 + 16 + 2 + 30 = 54. Stacked layouts add the heights instead.
  const int32_t Gap = Img.X > 0 && Cap.X > 0 ? FCaptionGap : 0;
  if (FButtonLayout == ilCaptionLeft || FButtonLayout == ilCaptionRight)
    return TPoint{2 * FButtonOffSetX + Img.X + Gap + Cap.X, std::max(Img.Y, Cap.Y) + 2 * FButtonOffSetY};
  const int32_t GapV = Img.Y > 0 && Cap.Y > 0 ? FCaptionGap : 0;
  return TPoint{std::max(Img.X, Cap.X) + 2 * FButtonOffSetX, 2 * FButtonOffSetY + Img.Y + GapV + Cap.Y};
}

void TCustomButtonPanel::ClearButtons() { FButtons->Clear(); }

// Clearing has to come first, since Initialize adds keys only when there are none.
void TCustomButtonPanel::ReInitialize()
{
  ClearButtons();
  Initialize();
}

void TCustomButtonPanel::Initialize()
{
  // A collection that already has keys is left as it is and only laid out.
  if (FButtons->Count() == 0 && FButtonPanelType == plCalculator) {
    for (const TCalcKeyRow& K : CalcKeys) {
      TCalcButtonItem* Item = FButtons->Add();
      Item->SetCaption(QString::fromUtf16(K.Caption));
      Item->SetName(QString::fromUtf16(K.Name));
      Item->SetTag(K.Tag);
      Item->SetSpecial(K.Special);
      if (K.Special)
        Item->SetCaptionColor(0x80);
    }
  }
  ArrangeButtons();
}

void TCustomButtonPanel::ArrangeButtons()
{
  // The layout addresses keys by fixed index up to 27, so a shorter collection would be read past
  // its end. Keys beyond the standard 28 get no rectangle here.
  if (FButtons->Count() < static_cast<int32_t>(std::size(CalcKeys)) || FButtonPanelType != plCalculator)
    return;
  const TRect In = GetInnerRect();
  constexpr int32_t G = 4;
  // Six columns with two gaps of 4, and five rows with one gap below the first. An inner area of
  // 200 x 154 gives W = 192 / 6 = 32 and H = 150 / 5 = 30.
  const int32_t W = (In.Right - In.Left - 8) / 6, H = (In.Bottom - In.Top - 4) / 5;
  const auto Key = [this](int32_t Index) { return FButtons->Items(Index); };
  Key(0)->SetRect(In.Left, In.Top, W, H);
  // Memory column, downward from the first row.
  int32_t X = In.Left, Y = In.Top + H + G;
  // Stepping by H - 1 lets adjoining keys overlap by one pixel, so their borders merge into a
  // single line. With H = 30 and the area starting at 0, the rows begin at 34, 63, 92 and 121.
  for (int32_t I = 4; I <= 7; ++I, Y += H - 1)
    Key(I)->SetRect(X, Y, W, H);
  // Top of the last row, reached by the same three steps as the memory column: 0 + 30 + 4 + 3 * 29
  // = 121. Both must use the same step or the rows would not line up.
  const int32_t Bottom = In.Top + H + G + 3 * (H - 1);
  // Columns that fill upward from the bottom row, and those that fill
  // downward from the first.
  const auto Up = [&](int32_t From, int32_t To, int32_t AX) {
    int32_t AY = Bottom;
    for (int32_t I = From; I <= To; ++I, AY -= H - 1)
      Key(I)->SetRect(AX, AY, W, H);
  };
  const auto Down = [&](int32_t From, int32_t To, int32_t AX) {
    int32_t AY = In.Top + H + G;
    for (int32_t I = From; I <= To; ++I, AY += H - 1)
      Key(I)->SetRect(AX, AY, W, H);
  };
  X = In.Left + W + G;
  // The fill direction follows the table order: 8 to 11 are 0, 1, 4, 7 and go upward, while 12 to
  // 15 are 8, 5, 2, +/- and go downward. Reordering the table moves keys on screen.
  Up(8, 11, X);
  X += W - 1;
  Down(12, 15, X);
  X += W - 1;
  Up(16, 19, X);
  X += W + G;
  Down(20, 23, X);
  X += W - 1;
  Up(24, 27, X);
  // Right edge of the last column, to which the top row is fitted. With W = 32 the columns start
  // at 0, 36, 67, 98, 134 and 165, so E is 197; the overlaps leave the last 3 of the 200 pixels
  // unused.
  const int32_t E = X + W;
  const TRect First = Key(0)->Rect();
  const int32_t X0 = First.Right + G, Y0 = First.Top;
  // The three wide keys share what is left of the first row: (197 - 36 - 8) / 3 = 51, placing them
  // at 36, 91 and 146.
  const int32_t W3 = (E - X0 - 2 * G) / 3;
  Key(1)->SetRect(X0, Y0, W3, H);
  Key(2)->SetRect(X0 + W3 + G, Y0, W3, H);
  const int32_t CX = X0 + 2 * (W3 + G);
  // The third key takes the remaining width instead of W3, so that pixels lost in the division
  // don't leave its edge short of the column below.
  Key(3)->SetRect(CX, Y0, E - CX, H);
}

void TCustomButtonPanel::SetButtonHot(int32_t Index)
{
  // Any negative index clears the hot key. A disabled or missing key is refused and leaves the
  // current one hot, so a caller who wants it cleared has to pass -1.
  if (Index == FButtonHot || (Index >= 0 && !KeyEnabled(Index)))
    return;
  // Both the key that loses the state and the one that gains it are invalidated; otherwise the old
  // one would keep its glow.
  if (FButtonHot >= 0) {
    const int32_t Old = FButtonHot;
    FButtonHot = -1;
    InvalidateButton(Old);
  }
  FButtonHot = Index;
  if (Index >= 0)
    InvalidateButton(Index);
}

// Follows the same rules as SetButtonHot, but for the pressed key; the two states are independent
// and one key can have both.
void TCustomButtonPanel::SetButtonDown(int32_t Index)
{
  if (Index == FButtonDown || (Index >= 0 && !KeyEnabled(Index)))
    return;
  if (FButtonDown >= 0) {
    const int32_t Old = FButtonDown;
    FButtonDown = -1;
    InvalidateButton(Old);
  }
  FButtonDown = Index;
  if (Index >= 0)
    InvalidateButton(Index);
}

void TCustomButtonPanel::InvalidateButton(int32_t Index)
{
  if (Index < 0 || Index >= FButtons->Count())
    return;
  // The painting is double-buffered: the new look shows with the next
  // paint of this area, glow included.
  const TRect R = FButtons->Items(Index)->Rect();
  InvalidateRect(TRect{R.Left - KeyGlowRoom, R.Top - KeyGlowRoom, R.Right + KeyGlowRoom, R.Bottom + KeyGlowRoom});
}

// The handler receives the key's index in the collection, not its Tag.
void TCustomButtonPanel::ButtonClick(int32_t Index)
{
  if (OnButtonClick)
    OnButtonClick(this, Index);
}

void TCustomButtonPanel::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomControl::MouseDown(Button, Shift, X, Y);
  const int32_t I = ButtonAtPos(X, Y);
  if (KeyEnabled(I))
    SetButtonDown(I);
}

void TCustomButtonPanel::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomControl::MouseMove(Shift, X, Y);
  const int32_t I = ButtonAtPos(X, Y);
  // A gap or a disabled key is turned into -1 here, because SetButtonHot would ignore a disabled
  // index and leave the previous key lit.
  SetButtonHot(KeyEnabled(I) ? I : -1);
}

void TCustomButtonPanel::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (FButtonDown < 0)
    return;
  const int32_t Was = FButtonDown;
  // The pressed state is cleared before the click is raised, so a handler already finds the key
  // released. Releasing over another key or a gap only cancels the press.
  SetButtonDown(-1);
  if (ButtonAtPos(X, Y) == Was)
    ButtonClick(Was);
}

void TCustomButtonPanel::MouseLeave()
{
  TCustomControl::MouseLeave();
  // Only the hot key is cleared. A press stays pending until the button is released, and MouseUp
  // decides whether it counts.
  SetButtonHot(-1);
}

void TCustomButtonPanel::Resize()
{
  TCustomControl::Resize();
  ArrangeButtons();
}

void TCustomButtonPanel::Paint()
{
  TCanvas* C = Canvas();
  C->Brush()->SetColor(Color());
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(ClientRect());
  if (!FRurDropDown) {
    const TRect Cl = ClientRect();
    C->Pen()->SetColor(clBlack);
    // The clear brush keeps Rectangle from filling over the background just painted; only the
    // outline is wanted.
    C->Brush()->SetStyle(bsClear);
    C->Rectangle(Cl.Left, Cl.Top, Cl.Right, Cl.Bottom);
  }
  for (int32_t I = 0; I < FButtons->Count(); ++I)
    if (I != FButtonHot)
      DrawButton(I, C);
  // The hot key's glow lies over its neighbours.
  if (FButtonHot >= 0)
    DrawButton(FButtonHot, C);
}

void TCustomButtonPanel::DrawButton(int32_t Index, TCanvas* ACanvas)
{
  if (Index < 0 || Index >= FButtons->Count() || !ACanvas)
    return;
  const TCalcButtonItem* Item = FButtons->Items(Index);
  const TRect R = Item->Rect();
  if (R == TRect{-1, -1, -1, -1})
    return;
  const TButtonAppearance* A = FButtonAppearance.get();
  TColor Border = A->BorderColor(), From = A->Color(), To = A->ColorTo(), Glow = clNone;
  if (Index == FButtonHot) {
    Border = A->BorderColorHot();
    From = A->ColorHot();
    To = A->ColorHotTo();
    Glow = A->GlowColorHot();
  }
  // Tested after the hot state so that it wins: a key pressed under the pointer is both, and shows
  // the down colours and glow.
  if (Index == FButtonDown) {
    Border = A->BorderColorDown();
    From = A->ColorDown();
    To = A->ColorDownTo();
    Glow = A->GlowColorDown();
  }
  RurDropDown::DrawButtonBackground(ACanvas, R, Border, A->ShineColor(), Glow, From, To, KeyInnerLineColor);

  TRect Content{R.Left + FButtonOffSetX, R.Top + FButtonOffSetY, R.Right - FButtonOffSetX, R.Bottom - FButtonOffSetY};
  const TPoint Img = KeyImageSize(Item);
  ACanvas->Font()->Assign(A->Font());
  // The colour has to be set after the font is assigned, since the assignment replaces it.
  ACanvas->Font()->SetColor(Item->Special() ? A->SpecialTextColor() : A->TextColor());
  ACanvas->Brush()->SetStyle(bsClear);
  // Transparent text lets the gradient show through behind the letters. The guard restores the
  // previous mode on leaving, so the canvas goes back as it came.
  const int32_t WasMode = ACanvas->SetBkMode(TRANSPARENT);
  const auto Restore = qScopeGuard([ACanvas, WasMode] { ACanvas->SetBkMode(WasMode); });
  const String& Cap = Item->Caption();
  const TPoint CapSize = RurDropDown::GetTextSize(ACanvas, Cap);
  const bool HasImage = Img.X > 0;
  // Centres the caption vertically in T: with a top of 4, a height of 22 and text 16 high it
  // starts at 4 + 3 = 7. Horizontally it is centred only without an image; beside one it starts at
  // the left, where the image offsets expect it.
  const auto DrawCaption = [&](TRect T) {
    if (Cap.isEmpty())
      return;
    const int32_t Y = T.Top + (T.Height() - CapSize.Y) / 2;
    const int32_t X = HasImage ? T.Left : T.Left + (T.Width() - CapSize.X) / 2;
    ACanvas->TextOut(X, Y, Cap);
  };
  const auto DrawImage = [&](int32_t X, int32_t Y) {
    if (!HasImage)
      return;
    if (Item->Image()->Graphic() && !Item->Image()->Graphic()->Empty())
      ACanvas->Draw(X, Y, Item->Image()->Graphic());
    else if (FImages)
      FImages->Draw(ACanvas, X, Y, Item->ImageIndex(), Item->Enabled());
  };
  // Top position that centres the image in the content area; it goes unused in the stacked layouts
  // when there is a caption.
  const int32_t VCentre = Content.Top + (Content.Height() - Img.Y) / 2;
  switch (FButtonLayout) {
  case ilCaptionLeft:
    DrawCaption(TRect{Content.Left, Content.Top, Content.Right - Img.X, Content.Bottom});
    // Placed by the measured caption width, which works because a caption with an image starts at
    // Content.Left.
    DrawImage(Content.Left + CapSize.X + FCaptionGap, VCentre);
    break;
  case ilCaptionRight:
    DrawImage(Content.Left, VCentre);
    DrawCaption(TRect{Content.Left + Img.X + FCaptionGap, Content.Top, Content.Right, Content.Bottom});
    break;
  case ilCaptionTop:
    DrawCaption(TRect{Content.Left, Content.Top, Content.Right, Content.Bottom - Img.Y});
    // With no caption the image is centred vertically; otherwise it goes one gap below the height
    // of a text line.
    DrawImage(Content.Left, Cap.isEmpty() ? VCentre : Content.Top + CapSize.Y + FCaptionGap);
    break;
  case ilCaptionBottom:
    DrawImage(Content.Left, Cap.isEmpty() ? VCentre : Content.Top);
    DrawCaption(TRect{Content.Left, Content.Top + Img.Y + FCaptionGap, Content.Right, Content.Bottom});
    break;
  }
}
