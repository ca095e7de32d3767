// The clock's looks in one step: the colour table of the component
// styles, and the clock's own presets.
#include "grid/dropdown/RurWatch.h"

#include "platform/Graphics.h"
#include "rtl/RtlMath.h"

#include <algorithm>

namespace {

// One component style's clock colours: AMPMBorderColor, AMPMColor,
// BackgroundColor, BackgroundColorTo, BorderColor, CenterPointBorderColor,
// the five mark and hand colours (CenterPointColor, HourColor,
// MinuteColor, HourPointer, MinutePointer), SecondPointer; the shadows and
// the hub fill where a style has its own.
struct TWatchStyleRow {
  TZURStyle Style;
  TColor AmpmBorder, Ampm, Back, BackTo, Border, HubBorder, Marks, Second;
  // Rows that end after Second take these three defaults: white shadows, a hub in the mark colour
  // and black fonts.
  TColor Shadow = 0xFFFFFF;
  TColor Hub = clNone; // clNone: the mark colour
  TColor Fonts = 0;
};

// Values are matched to the fields by position alone, so reordering the fields or inserting one in
// the middle shifts the colours of every row. For example, the ninth colour of tsOffice2010Silver,
// 0xC0C0C0, is its Shadow, and tsOffice2007Obsidian goes on to give Hub and Fonts as well.
const TWatchStyleRow WatchStyleRows[] = {
    {tsOffice2003Blue, 0x962D00, 0xD68759, 0xFFD2AF, 0xFFD2AF, 0xD68759, 0xD68759, 0xD68759, 0xFFFFFF},
    {tsOffice2003Silver, 0x962D00, 0xBDA4A5, 0xE6D8D8, 0xE6D8D8, 0xBDA4A5, 0xBDA4A5, 0xBDA4A5, 0xFFFFFF},
    {tsOffice2003Olive, 0x962D00, 0x82C0AF, 0xB9EAE1, 0xB9EAE1, 0x82C0AF, 0x82C0AF, 0x82C0AF, 0xFFFFFF},
    {tsOffice2003Classic, 0x962D00, 0x808080, 0xF2F2F2, 0xF2F2F2, 0x808080, 0x808080, 0x808080, 0x808080},
    {tsOffice2007Luna, 0xF0DED0, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0xF0DED0, 0xFFEFE3, 0x723708, 0x723708, 0xFFFFFF,
     0xFFEFE3},
    {tsOffice2007Obsidian, 0xF2F1F0, 0x5C534C, 0x5C534C, 0x5C534C, 0xF2F1F0, 0xFFEFE3, 0xF2F1F0, 0xF2F1F0, 0xFFFFFF,
     0xFFEFE3, 0xF2F1F0},
    {tsWindowsXP, 0, clBtnFace, clBtnFace, clBtnFace, 0, 0, 0, 0},
    {tsWhidbey, 0x7E9898, 0xF5F9FA, 0xF5F9FA, 0xF5F9FA, 0x7E9898, 0x7E9898, 0x7E9898, 0x7E9898},
    {tsOffice2007Silver, 0xE8E0DB, 0xF8F4F1, 0xF8F4F1, 0xF8F4F1, 0xE8E0DB, 0xE8E0DB, 0x74706F, 0x74706F},
    {tsWindowsVista, 0xFEDF9A, 0xFFFDF9, 0xFFFDF9, 0xFFFAF0, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A},
    {tsWindows7, 0xFBD6B8, 0xFDFBFA, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8},
    {tsTerminal, 0x808080, clBtnFace, clBtnFace, clBtnFace, 0x808080, 0x808080, 0x808080, 0x808080},
    {tsOffice2010Blue, 0xC7B29F, 0xF0DAC7, 0xFDF6EF, 0xFDF6EF, 0xC7B29F, 0xC7B29F, 0xC7B29F, 0xC7B29F},
    {tsOffice2010Silver, 0xD2CDC8, 0xEDE5E0, 0xFFFFFF, 0xFFFFFF, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xC0C0C0},
    {tsOffice2010Black, 0x6D6D6D, 0x919191, 0xBFBFBF, 0xBFBFBF, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D},
};

// Changes F in place. A null Name or a Size of zero or less leaves that attribute as it is, but
// Style and Color are written on every call, so a caller that wants to keep the colour has to pass
// the current one back.
void SetWatchFont(TFont* F, const char* Name, int32_t Size, TFontStyles Style, TColor Color)
{
  if (Name)
    F->SetName(QString::fromLatin1(Name));
  if (Size > 0)
    F->SetSize(Size);
  F->SetStyle(Style);
  F->SetColor(Color);
}

// Font styles are a bit set, so a plain 0 in the calls below means no style at all, not bold left
// unchanged.
constexpr TFontStyles Bold = 1 << fsBold;
constexpr int32_t KeepSize = 0;

} // namespace

// Works in two steps: the outer hub border and both font colours go to black for any style, then
// the matching row sets the rest. Sizes, shape, marks and font names are not touched, so a look
// chosen earlier keeps its geometry under the new colours.
void ApplyWatchComponentStyle(TWatchAppearance* A, TZURStyle AStyle)
{
  A->SetCenterPointOuterBorderColor(0);
  A->HourFont()->SetColor(0);
  A->AMPMFont()->SetColor(0);
  const auto Row = std::find_if(std::begin(WatchStyleRows), std::end(WatchStyleRows),
                                [AStyle](const TWatchStyleRow& R) { return R.Style == AStyle; });
  // A style without a row keeps all its other colours; only the three resets above have taken
  // effect.
  if (Row == std::end(WatchStyleRows))
    return;
  A->SetAMPMBorderColor(Row->AmpmBorder);
  A->SetAMPMColor(Row->Ampm);
  A->SetBackgroundColor(Row->Back);
  A->SetBackgroundColorTo(Row->BackTo);
  A->SetBorderColor(Row->Border);
  A->SetCenterPointBorderColor(Row->HubBorder);
  // clNone serves as the marker for "no own hub colour", so a row cannot ask for a hub of clNone
  // itself. tsOffice2003Blue falls back to its marks, 0xD68759, while tsOffice2007Luna uses its
  // own 0xFFEFE3.
  A->SetCenterPointColor(Row->Hub == clNone ? Row->Marks : Row->Hub);
  A->SetHourColor(Row->Marks);
  A->SetMinuteColor(Row->Marks);
  A->SetHourPointer(Row->Marks);
  A->SetMinutePointer(Row->Marks);
  A->SetSecondPointer(Row->Second);
  // Only the hour and minute hands get the row's shadow; the second hand's shadow keeps its
  // earlier value.
  A->SetHourPointerShadow(Row->Shadow);
  A->SetMinutePointerShadow(Row->Shadow);
  A->HourFont()->SetColor(Row->Fonts);
  A->AMPMFont()->SetColor(Row->Fonts);
}

// Leaves FStyle alone, so Style() goes on reporting the last preset although the colours now come
// from the table.
void TRurWatch::SetComponentStyle(TZURStyle AStyle) { ApplyWatchComponentStyle(FAppearance.get(), AStyle); }

// Resets the appearance, then lets one case write what differs from the defaults. A value equal to
// the current style returns before the reset, so asking for the same preset again does not undo
// changes made to the appearance since. wsCustom is only recorded.
void TRurWatch::SetStyle(TWatchStyle Value)
{
  if (Value == FStyle)
    return;
  FStyle = Value;
  if (Value == wsCustom)
    return;
  TWatchAppearance* A = FAppearance.get();
  // The reset must come before the switch: the cases do not set every property, and whatever they
  // omit would otherwise carry over from the previous preset. The show flags and the animation
  // fields belong to the clock, not to the appearance, and so are not part of it.
  A->InitializeDefault();
  TFont* HF = A->HourFont();
  TFont* AF = A->AMPMFont();
  // Taken from the control's size at the moment of the call; only the presets with lengths
  // relative to the clock use it.
  const int32_t Side = std::min(Width(), Height());
  // Lengths and sizes from the clock's side are bytes: a big clock gets the
  // largest, not a length wrapped round to a small one.
  const auto SideByte = [](int32_t Value) { return static_cast<uint8_t>(std::clamp(Value, 0, 255)); };
  // Sets both main hands at once. A size of 0 keeps the one left by the reset, so 5 and 0 widen
  // the hour hand and leave the minute hand alone. The second hand is not covered; presets that
  // want another colour for it set that themselves.
  const auto Hands = [A](TColor Hour, TColor Minute, int32_t HourSize, int32_t MinuteSize, TColor Shadow) {
    A->SetHourPointer(Hour);
    A->SetMinutePointer(Minute);
    if (HourSize > 0)
      A->SetHourPointerSize(static_cast<uint8_t>(HourSize));
    if (MinuteSize > 0)
      A->SetMinutePointerSize(static_cast<uint8_t>(MinuteSize));
    A->SetHourPointerShadow(Shadow);
    A->SetMinutePointerShadow(Shadow);
  };
  switch (Value) {
  case wsClassic:
    Hands(0, 0, 5, 0, clBtnShadow);
    A->SetHourMarkLength(8);
    A->SetMinuteMarkLength(4);
    // The show flags are written straight to the fields here and in the other cases, which relies
    // on the InvalidateFace after the switch.
    FShowNumbers = true;
    FShowAMPM = true;
    SetWatchFont(HF, "Comic Sans MS", 10, Bold, 0);
    // No other preset writes the animation fields, so switching to one of them keeps the animation
    // as it was.
    FAnimation = true;
    FAnimationFactor = 10;
    break;
  case wsTower:
    A->SetShape(wsRect);
    A->SetBackgroundColor(0xB1F0FE);
    A->SetBackgroundColorTo(0x5BCCE8);
    A->SetBackgroundGradient(wgDiagonalForward);
    A->SetBorderWidth(1);
    A->SetPointerStyle(psPointer);
    Hands(0, 0, 5, 0, clBtnShadow);
    A->SetSecondPointer(0x002BD5);
    A->SetTickMarks(tmHours);
    FShowNumbers = false;
    // The number font is prepared although the numbers are off, so that it is in place if they are
    // switched on later.
    SetWatchFont(HF, "Century", KeepSize, Bold, clWindowText);
    A->SetCenterPointColor(0x002BD5);
    A->SetCenterPointSize(6);
    A->SetAMPMFrame(apRect);
    break;
  case wsFluorescent:
    A->SetShape(wsRoundRect);
    A->SetBackgroundColor(0);
    // Equal end colours give a plain black face whatever the gradient direction.
    A->SetBackgroundColorTo(0);
    A->SetBorderColor(0xFF3E3E);
    Hands(0xFF3E3E, 0xFF3E3E, 2, 2, clBtnShadow);
    A->SetHourColor(0xFF3E3E);
    A->SetMinuteColor(0xFF3E3E);
    A->SetHourMarkLength(10);
    A->SetHourMarkWidth(2);
    A->SetHourMarkStyle(hmsQuartDblLine);
    A->SetTickMarks(tmHours);
    FShowNumbers = false;
    FShowAMPM = false;
    SetWatchFont(HF, "MS Sans Serif", 8, 0, clWindowText);
    A->SetCenterPointColor(0xFF3E3E);
    A->SetCenterPointSize(20);
    A->SetCenterPointBorderColor(0);
    A->SetCenterPointOuterBorderColor(0);
    SetWatchFont(AF, "MS Sans Serif", 10, 0, clWindowText);
    A->SetAMPMFrame(apRoundRect);
    break;
  case wsEmerald:
    A->SetShape(wsRect);
    A->SetBackgroundColor(0x3AE800);
    A->SetBackgroundColorTo(0);
    A->SetBackgroundGradient(wgDiagonalForward);
    A->SetBorderColor(0x3AE800);
    A->SetPointerStyle(psPointer);
    Hands(0x40FF00, 0x40FF00, 5, 0, clBtnShadow);
    A->SetSecondPointer(0x00FFFF);
    // Reads back the 0x3AE800 set above, as the number font does below, so the background colour
    // has to be set first.
    A->SetHourColor(A->BackgroundColor());
    A->SetHourMarkStyle(hmsQuartDblLine);
    A->SetTickMarks(tmHours);
    FShowNumbers = false;
    FShowAMPM = false;
    SetWatchFont(HF, "MS Sans Serif", KeepSize, 0, A->BackgroundColor());
    A->SetCenterPointColor(0x38E100);
    A->SetCenterPointSize(16);
    A->SetCenterPointBorderColor(0x40FF00);
    A->SetCenterPointOuterBorderColor(0);
    A->SetAMPMColor(clNone);
    SetWatchFont(AF, "MS Sans Serif", KeepSize, 0, 0xA00000);
    A->SetAMPMFrame(apRoundRect);
    break;
  case wsBlueStar:
    A->SetShape(wsRoundRect);
    A->SetBackgroundColor(0xFFD5D5);
    A->SetBackgroundColorTo(0xA00000);
    A->SetBackgroundGradient(wgRadial);
    A->SetBorderColor(0xFFD5D5);
    A->SetPointerStyle(psPointer);
    Hands(0xA00000, 0xA00000, 5, 0, clBtnShadow);
    FShowNumbers = true;
    FShowAMPM = true;
    // The numbers take the first gradient colour, 0xFFD5D5, while the hands share the second,
    // 0xA00000.
    SetWatchFont(HF, "MS Sans Serif", 8, 0, A->BackgroundColor());
    // Without a fill the box does not scroll its text when SetAM changes the half of the day, even
    // with Animation on.
    A->SetAMPMColor(clNone);
    A->SetAMPMBorderColor(clNone);
    SetWatchFont(AF, "MS Sans Serif", 10, 0, 0xA00000);
    A->SetAMPMFrame(apRoundRect);
    break;
  case wsFuchsia:
    A->SetShape(wsRect);
    A->SetBackgroundColor(0);
    A->SetBackgroundColorTo(0);
    A->SetBorderColor(0xFFD0FF);
    Hands(0xFFD0FF, 0xFFD0FF, 2, 2, clBtnShadow);
    A->SetSecondPointer(0xDD68DD);
    A->SetHourColor(0xFFD0FF);
    A->SetMinuteColor(0xFFD0FF);
    A->SetHourMarkLength(10);
    A->SetHourMarkWidth(2);
    A->SetHourMarkStyle(hmsQuartDblLine);
    A->SetTickMarks(tmQuartHours);
    FShowNumbers = false;
    FShowAMPM = false;
    SetWatchFont(HF, "MS Sans Serif", 8, 0, clWindowText);
    // The hub's fill is not set here and stays at the default black; only its size and borders
    // differ.
    A->SetCenterPointSize(20);
    A->SetCenterPointBorderColor(0xDD68DD);
    A->SetCenterPointOuterBorderColor(0);
    SetWatchFont(AF, "MS Sans Serif", 10, 0, clWindowText);
    A->SetAMPMFrame(apRoundRect);
    break;
  case wsBlack:
    // BackgroundColorTo stays clNone from the reset, so the face is this one flat colour.
    A->SetBackgroundColor(0x202020);
    A->SetBorderColor(0);
    Hands(0xFFFFFF, 0xFFFFFF, 5, 0, clBtnShadow);
    A->SetHourColor(0x585858);
    A->SetMinuteColor(0x585858);
    A->SetMinuteMarkLength(4);
    FShowNumbers = true;
    FShowAMPM = false;
    SetWatchFont(HF, "Century Gothic", 11, 0, 0xFFFFFF);
    A->SetCenterPointColor(0xFFFFFF);
    A->SetCenterPointBorderColor(0xFFFFFF);
    A->SetCenterPointOuterBorderColor(0xFFFFFF);
    break;
  case wsBlackWhite:
    A->SetBackgroundColor(0xFFFFFF);
    A->SetBorderColor(0);
    A->SetBorderWidth(8);
    A->SetPointerStyle(psPointer);
    Hands(0, 0, 5, 0, clBtnShadow);
    A->SetSecondPointer(0x000080);
    A->SetHourColor(0x585858);
    A->SetMinuteMarkLength(4);
    A->SetTickMarks(tmQuartHours);
    FShowNumbers = true;
    FShowAMPM = false;
    SetWatchFont(HF, "Century Gothic", 14, Bold, 0);
    A->SetCenterPointColor(0);
    A->SetCenterPointSize(8);
    A->SetCenterPointBorderColor(0);
    A->SetCenterPointOuterBorderColor(0);
    break;
  case wsGray:
    A->SetBackgroundColor(0xD1D1D1);
    A->SetBackgroundColorTo(0x6C6C6C);
    A->SetBackgroundGradient(wgRadial);
    A->SetBorderColor(0x454545);
    Hands(0x4E4E4E, 0x4E4E4E, 1, 1, clNone);
    A->SetSecondPointer(0x0000FF);
    A->SetHourColor(0);
    A->SetMinuteColor(0x808080);
    FShowNumbers = true;
    FShowAMPM = true;
    // Passes the font's own colour back, because SetWatchFont writes a colour on every call; the
    // AM/PM font below does the same.
    SetWatchFont(HF, "Comic Sans MS", 8, 0, HF->Color());
    A->SetCenterPointColor(0);
    A->SetCenterPointBorderColor(0x454545);
    A->SetCenterPointOuterBorderColor(clNone);
    SetWatchFont(AF, "MS Sans Serif", 10, 0, AF->Color());
    break;
  case wsSuperNova:
    A->SetBackgroundColorTo(0xD1D3D3);
    A->SetBorderColor(clNone);
    Hands(0, 0, 0, 0, clBtnShadow);
    A->SetMinuteColor(0x808080);
    // On a clock 180 pixels wide and high the marks become 180 / 4.5 = 40 and 180 / 3 = 60. At
    // 1200 the hour mark would be 267, which SideByte holds at 255; a bare cast to a byte would
    // give 11.
    A->SetHourMarkLength(SideByte(RoundInt32(Side / 4.5)));
    A->SetMinuteMarkLength(SideByte(Side / 3));
    FShowNumbers = false;
    FShowAMPM = false;
    A->SetCenterPointSize(10);
    A->SetCenterPointOuterBorderColor(0);
    break;
  case wsSports:
    A->SetBackgroundColor(0);
    A->SetBorderColor(0);
    A->SetBorderWidth(1);
    Hands(0x0000FF, 0x00FFFF, 2, 2, clNone);
    A->SetSecondPointer(0x188BFE);
    A->SetHourColor(0xABB0B1);
    A->SetMinuteColor(0x808080);
    A->SetMinuteMarkLength(1);
    A->SetTickMarks(tmQuartHours);
    FShowNumbers = true;
    FShowAMPM = false;
    SetWatchFont(HF, "Times New Roman", 9, 0, 0x797979);
    A->SetCenterPointColor(0x191919);
    // The hub grows with the clock: 50 at a side of 180, and 255 at 1000, where the quotient of
    // 278 is clamped.
    A->SetCenterPointSize(SideByte(RoundInt32(Side / 3.6)));
    A->SetCenterPointBorderColor(0xFF0000);
    A->SetCenterPointOuterBorderColor(0);
    break;
  case wsSmooth:
    A->SetBackgroundColor(0xFFFFFF);
    A->SetBackgroundColorTo(0xABB0B1);
    A->SetBorderColor(0x585858);
    A->SetBorderWidth(1);
    Hands(0x4A4A4A, 0x4A4A4A, 2, 2, 0xB2B2B2);
    A->SetSecondPointer(0x4A4A4A);
    A->SetHourColor(0xABB0B1);
    A->SetMinuteColor(0x808080);
    A->SetMinuteMarkLength(1);
    A->SetTickMarks(tmQuartHours);
    FShowNumbers = true;
    FShowAMPM = false;
    SetWatchFont(HF, "Times New Roman", 9, 0, 0x797979);
    A->SetCenterPointColor(0xFFFFFF);
    A->SetCenterPointSize(6);
    A->SetCenterPointBorderColor(0);
    A->SetCenterPointOuterBorderColor(0x4A4A4A);
    break;
  // Never reached, since wsCustom returned before the reset; it keeps the switch complete over the
  // enumeration.
  case wsCustom:
    break;
  }
  // One call after the switch covers the flags written directly to the fields, which raise no
  // change event of their own.
  InvalidateFace();
}
