/*
 * Keeps one time of day in step between three places: the masked text of the edit, the clock in
 * the drop-down and an optional time field below the clock. FTime holds the value. Typing reaches
 * it through Change, while the arrow keys, the clock and closing the window reach it through
 * SetTime, which rewrites the text and, with the window open, the clock and the field. Two devices
 * stop a write from echoing back as a user's change: FInternalCall makes Change ignore text
 * written from here, and OnChange handlers are taken off around some writes. CreateDropDownForm
 * builds the controls, BeforeDropDown loads them at each opening, and the hide methods read the
 * clock back.
 */
#include "grid/dropdown/RurTimePickerDropDown.h"

#include "grid/dropdown/DropDownForm.h"

#include "platform/DateTimePicker.h"
#include "platform/ExtCtrls.h"
#include "platform/Published.h"
#include "platform/VirtualKeys.h"
#include "rtl/FormatSettings.h"

#include <QScopeGuard>

#include <algorithm>
#include <utility>
#include <cmath>

namespace {

// Pads to at least two digits and never cuts: 7 gives "07", 45 stays "45", 123 stays "123".
String TimePickerTwoDigits(int32_t V)
{
  String S = QString::number(V);
  if (S.size() == 1)
    S.prepend(u'0');
  return S.isEmpty() ? QStringLiteral("00") : S;
}

// DecodeTime fills 16-bit unsigned words; they are widened here so that callers can compare and
// step them as signed integers.
void TimePickerDecode(TDateTime T, int32_t& H, int32_t& M, int32_t& S, int32_t& Ms)
{
  uint16_t Hh = 0, Mm = 0, Ss = 0, Zz = 0;
  DecodeTime(T, Hh, Mm, Ss, Zz);
  H = Hh;
  M = Mm;
  S = Ss;
  Ms = Zz;
}

void TimePickerDecode(TDateTime T, int32_t& H, int32_t& M, int32_t& S)
{
  int32_t Ms = 0;
  TimePickerDecode(T, H, M, S, Ms);
}

// Empty, or one or two ASCII digits first.
bool TimePickerIsValidNum(const String& S)
{
  // Characters past the second are not looked at. Change relies on this check and then converts
  // only left(2) of each part, so the two limits belong together.
  if (S.isEmpty())
    return true;
  const auto Digit = [](QChar C) { return C >= u'0' && C <= u'9'; };
  return Digit(S[0]) && (S.size() < 2 || Digit(S[1]));
}

} // namespace

namespace RurTimePickerPublished {

using TP = TRurTimePickerDropDown;
// The registration runs as this constant is initialised, and nothing reads the name afterwards.
// The values given for ShowSeconds, ShowTimePicker, ShowWatchAMPM, ShowWatchNumbers, Animation and
// AnimationFactor equal the field initialisers in the class; change both together.
[[maybe_unused]] const TClassInfo& TimePickerDropDownClass =
    PublishClass<TP>("TRurTimePickerDropDown", "TRurCustomDropDown",
                     {
                         PropFloat("Time", &TP::Time, &TP::SetTime),
                         PropBool("ShowSeconds", &TP::ShowSeconds, &TP::SetShowSeconds, true),
                         PropBool("ShowTimePicker", &TP::ShowTimePicker, &TP::SetShowTimePicker, false),
                         PropObj("WatchAppearance", &TP::WatchAppearance, &TP::SetWatchAppearance),
                         PropObj("WatchSettings", &TP::WatchSettings, &TP::SetWatchSettings),
                         PropBool("ShowWatchAMPM", &TP::ShowWatchAMPM, &TP::SetShowWatchAMPM, true),
                         PropBool("ShowWatchNumbers", &TP::ShowWatchNumbers, &TP::SetShowWatchNumbers, true),
                         PropBool("Animation", &TP::Animation, &TP::SetAnimation, true),
                         PropInt("AnimationFactor", &TP::AnimationFactor, &TP::SetAnimationFactor, 10),
                         PropInt("Resolution", &TP::Resolution, &TP::SetResolutions).Stored(&TP::IsResolutionStored),
                         PropColor("DropDownColor", &TP::DropDownColor, &TP::SetDropDownColor, 0xFFFFFF),
                         PropBool("ReturnIsTab", &TP::ReturnIsTab, &TP::SetReturnIsTab, false),
                         PropEvent("OnTimeChange", &TP::OnTimeChange),
                     });

} // namespace RurTimePickerPublished

TRurTimePickerDropDown::TRurTimePickerDropDown(TComponent* AOwner)
    : TRurCustomDropDown(AOwner), FWatchAppearance(std::make_unique<TWatchAppearance>()),
      FWatchSettings(std::make_unique<TWatchSettings>())
{
  // While the base constructor runs, virtual calls do not reach this class, so the panel and the
  // clock are built by this call. It also has to come before the header and footer are hidden
  // below.
  CreateDropDownForm();
  SetComponentStyle(FZURStyle);
  FShowTimePicker = false;
  SetEditorEnabled(false);
  SetDropDownEnabled(true);
  FShowSeconds = true;
  InitEditMask();
  const QChar Sep = FormatSettings.TimeSeparator;
  // FTime starts at 0, and SetTime(0) would return at once as unchanged, so the midnight text is
  // written directly.
  WriteInternal(QStringLiteral("00") + Sep + QStringLiteral("00") + Sep + QStringLiteral("00"));
  FDropDownHeader->SetVisible(false);
  FDropDownFooter->SetVisible(false);
}

TRurTimePickerDropDown::~TRurTimePickerDropDown()
{
  // The clock and the time field are components of the edit and outlive this body. Their handlers
  // capture this, so they are unhooked before the derived part is gone.
  if (FRurWatch)
    FRurWatch->OnChange = nullptr;
  if (FDateTimePicker)
    FDateTimePicker->OnChange = nullptr;
}

String TRurTimePickerDropDown::ClassName() const { return QStringLiteral("TRurTimePickerDropDown"); }

void TRurTimePickerDropDown::WriteInternal(const String& S, TMaskFollows Mask)
{
  // The earlier value is restored, not plain false, because these calls nest: with Yes, SetText
  // goes on to SetMaskInternal, and the flag must still be set when the text itself is written
  // after that. The guard restores it on an exception too.
  const bool Was = std::exchange(FInternalCall, true);
  const auto Done = qScopeGuard([this, Was] { FInternalCall = Was; });
  if (Mask == TMaskFollows::Yes)
    SetText(S);
  else
    TRurCustomDropDown::SetText(S);
}

void TRurTimePickerDropDown::SetMaskInternal(const String& Mask)
{
  const bool Was = std::exchange(FInternalCall, true);
  const auto Done = qScopeGuard([this, Was] { FInternalCall = Was; });
  SetEditMask(Mask);
}

void TRurTimePickerDropDown::InitEditMask()
{
  // With ":" as separator this builds "!90:00:00;1; ". 9 is an optional digit and 0 a required
  // one, the 1 keeps the separators in the text, and the final space stands for a place not filled
  // in. Change and KeyDown depend on those separators to find the fields.
  const QChar Sep = FormatSettings.TimeSeparator;
  String Mask = QStringLiteral("!90") + Sep + QStringLiteral("00");
  if (FShowSeconds)
    Mask += Sep + QStringLiteral("00");
  SetMaskInternal(Mask + QStringLiteral(";1; "));
}

void TRurTimePickerDropDown::SetText(const String& Value)
{
  // With a mask in place an emptied edit would still show its separators, so the mask goes first.
  if (Value.isEmpty())
    SetMaskInternal(String());
  else
    InitEditMask();
  TRurCustomDropDown::SetText(Value);
}

String TRurTimePickerDropDown::GetText() const
{
  const String T = TRurCustomDropDown::GetText();
  if (EditMask().isEmpty())
    return T;
  // A mask with nothing typed reads as "  :  :  "; callers get an empty text for it instead of
  // something that looks like a time.
  const bool Digits = std::any_of(T.begin(), T.end(), [](QChar C) { return C.isDigit(); });
  return Digits ? T : String();
}

String TRurTimePickerDropDown::GetFormattedTimeString(int32_t H, int32_t M, int32_t S) const
{
  const QChar Sep = FormatSettings.TimeSeparator;
  String R = TimePickerTwoDigits(H) + Sep + TimePickerTwoDigits(M);
  if (FShowSeconds)
    R += Sep + TimePickerTwoDigits(S);
  return R;
}

void TRurTimePickerDropDown::SetTime(TDateTime Value)
{
  // This check also ends the round when the clock, set further down, reports its change and
  // OnRurWatchChange calls back with the same time.
  if (Value == FTime)
    return;
  // SetTextDirect below does not pass through this class's SetText, so a mask removed by an empty
  // text has to be brought back here.
  if (EditorEnabled() && Value != 0 && EditMask().isEmpty())
    InitEditMask();
  FTime = Value;
  int32_t H, M, S;
  TimePickerDecode(Value, H, M, S);
  {
    // If Change parsed this text back, it would rebuild FTime from hours, minutes and seconds
    // alone and lose the day and the milliseconds.
    FInternalCall = true;
    const auto Done = qScopeGuard([this] { FInternalCall = false; });
    SetTextDirect(GetFormattedTimeString(H, M, S));
  }
  if (FDroppedDown && FRurWatch) {
    FRurWatch->SetTime(Value);
    if (FShowTimePicker && FDateTimePicker)
      FDateTimePicker->SetTime(Value);
  }
}

void TRurTimePickerDropDown::SetHour(int32_t Value)
{
  int32_t H, M, S, Ms;
  TimePickerDecode(FTime, H, M, S, Ms);
  if (Value < 0 || Value > 23 || Value == H)
    return;
  // Only the hour changes; the day, minutes, seconds and milliseconds stay. With FTime 2.25 (06:00
  // on day 2), hour 18 gives 2 + 0.75 = 2.75.
  SetTime(std::floor(FTime) + EncodeTime(Value, M, S, Ms));
  FireNotify(OnTimeChange, this);
}

void TRurTimePickerDropDown::SetMinute(int32_t Value)
{
  int32_t H, M, S, Ms;
  TimePickerDecode(FTime, H, M, S, Ms);
  if (Value < 0 || Value > 59 || Value == M)
    return;
  SetTime(std::floor(FTime) + EncodeTime(H, Value, S, Ms));
  FireNotify(OnTimeChange, this);
}

void TRurTimePickerDropDown::SetSecond(int32_t Value)
{
  int32_t H, M, S, Ms;
  TimePickerDecode(FTime, H, M, S, Ms);
  if (Value < 0 || Value > 59 || Value == S)
    return;
  SetTime(std::floor(FTime) + EncodeTime(H, M, Value, Ms));
  FireNotify(OnTimeChange, this);
}

void TRurTimePickerDropDown::SetShowSeconds(bool Value)
{
  if (FShowSeconds == Value)
    return;
  FShowSeconds = Value;
  // The old text has a different number of fields from the new mask, so mask and text are both
  // emptied before the new mask is set.
  SetMaskInternal(String());
  WriteInternal(String());
  InitEditMask();
  // The time must differ for SetTime to write the text in the new form.
  const TDateTime Old = FTime;
  FTime = Old + 1;
  SetTime(Old);
}

void TRurTimePickerDropDown::SetResolutions(int32_t Value)
{
  if (Value <= 30)
    FResolution = Value;
}

void TRurTimePickerDropDown::SetWatchAppearance(TWatchAppearance* Value) { FWatchAppearance->Assign(Value); }

void TRurTimePickerDropDown::SetWatchSettings(TWatchSettings* Value) { FWatchSettings->Assign(Value); }

void TRurTimePickerDropDown::SetComponentStyle(TZURStyle AStyle)
{
  TRurCustomDropDown::SetComponentStyle(AStyle);
  if (FWatchAppearance)
    ApplyWatchComponentStyle(FWatchAppearance.get(), AStyle);
}

TDateTime TRurTimePickerDropDown::TextTime() const
{
  const String S = GetText().trimmed();
  return S.isEmpty() ? 0 : StrToTime(S);
}

// ---------------------------------------------------------------------------
// The window

void TRurTimePickerDropDown::CreateDropDownForm()
{
  TRurCustomDropDown::CreateDropDownForm();
  // A panel that exists is kept. OnDestroyDropDownForm clears FPanelCtrl, and that is what lets a
  // later call build a new set.
  if (FPanelCtrl || !FWatchAppearance)
    return;
  FPanelCtrl = new TPanel(this);
  FPanelCtrl->SetParent(FDropDownForm->Body());
  FPanelCtrl->SetCtl3D(false);
  FPanelCtrl->SetBevelInner(bvNone);
  FPanelCtrl->SetBorderWidth(0);
  FPanelCtrl->SetBounds(0, 0, FPanelCtrl->Width(), 180);
  FRurWatch = new TRurWatch(this);
  FRurWatch->SetParent(FPanelCtrl);
  FRurWatch->SetAlign(alClient);
  SetControl(FPanelCtrl);
}

void TRurTimePickerDropDown::BeforeDropDown()
{
  TRurCustomDropDown::BeforeDropDown();
  if (!FDropDownForm || !FPanelCtrl)
    return;
  FPanelCtrl->SetBounds(FPanelCtrl->Left(), FPanelCtrl->Top(), 170, 170);
  // One pixel wider and back again: the width ends as it was, but the window goes through two real
  // changes of size, which setting equal bounds would not give.
  FDropDownForm->SetBounds(FDropDownForm->Left(), FDropDownForm->Top(), FDropDownForm->Width() + 1,
                           FDropDownForm->Height());
  FDropDownForm->SetBounds(FDropDownForm->Left(), FDropDownForm->Top(), FDropDownForm->Width() - 1,
                           FDropDownForm->Height());
  FDropDownForm->FCancelOnDeActivate = false;
  FPanelCtrl->SetColor(FDropDownColor);
  FRurWatch->SetAppearance(FWatchAppearance.get());
  FRurWatch->SetSettings(FWatchSettings.get());
  // The setters of these options only store the value, so a change made while the window is open
  // reaches the clock at the next opening.
  FRurWatch->SetShowAMPM(FShowWatchAMPM);
  FRurWatch->SetShowNumbers(FShowWatchNumbers);
  FRurWatch->SetAnimation(FAnimation);
  FRurWatch->SetAnimationFactor(FAnimationFactor);
  FRurWatch->SetResolution(FResolution);
  // Read first: a text that is no time raises with the clock still bound.
  const TDateTime At = TextTime();
  // Loading the clock is no choice by the user, so its handler is off meanwhile and
  // OnRurWatchChange does not run.
  FRurWatch->OnChange = nullptr;
  FRurWatch->SetTime(At);
  FRurWatch->OnChange = [this](TObject* S) { OnRurWatchChange(S); };
  if (FShowTimePicker) {
    // Created at the first opening that wants it, then kept and merely hidden when the option is
    // off.
    if (!FDateTimePicker) {
      FDateTimePicker = new TDateTimePicker(this);
      FDateTimePicker->SetParent(FPanelCtrl);
      FDateTimePicker->SetKind(dtkTime);
    }
    FDateTimePicker->SetAlign(alBottom);
    FDateTimePicker->SetVisible(true);
    FDateTimePicker->OnChange = nullptr;
    FDateTimePicker->SetTime(FRurWatch->Time());
    FDateTimePicker->BringToFront();
    FDateTimePicker->OnChange = [this](TObject* S) { OnDateTimePickerChange(S); };
    // The field may hold the focus inside the window, so its keys are sent through the same
    // handlers as those of the drop-down control.
    FDateTimePicker->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) {
      OnDropDownControlKeyDown(Key, Shift);
    };
    FDateTimePicker->OnKeyUp = [this](TObject*, uint16_t& Key, TShiftState Shift) {
      OnDropDownControlKeyUp(Key, Shift);
    };
    FDateTimePicker->OnKeyPress = [this](TObject*, char16_t& Key) { OnDropDownControlKeyPress(Key); };
    FDateTimePicker->SetFormat(FShowSeconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    // The panel grows by the field's height so that the clock keeps its 170 pixels: a field 21
    // high gives a panel of 191.
    FPanelCtrl->SetBounds(FPanelCtrl->Left(), FPanelCtrl->Top(), FPanelCtrl->Width(), FDateTimePicker->Height() + 170);
  } else if (FDateTimePicker) {
    FDateTimePicker->SetVisible(false);
  }
}

void TRurTimePickerDropDown::DoHideDropDown(bool Cancel)
{
  // Read before the base call, which may hide the window.
  const bool WasOpen = FDropDownForm && FDropDownForm->Visible();
  TRurCustomDropDown::DoHideDropDown(Cancel);
  if (!WasOpen || !FRurWatch)
    return;
  // FTime is read after the base has handled the cancel, so the clock takes over whatever time
  // that left.
  if (Cancel)
    FRurWatch->SetTime(FTime);
  else
    SetTime(FRurWatch->Time());
}

void TRurTimePickerDropDown::OnHideDropDown()
{
  TRurCustomDropDown::OnHideDropDown();
  if (FRurWatch)
    SetTime(FRurWatch->Time());
}

// The panel, the clock and the time field go with the window.
void TRurTimePickerDropDown::OnDestroyDropDownForm()
{
  TRurCustomDropDown::OnDestroyDropDownForm();
  // The other methods test these pointers before use, so they must not be left pointing at
  // destroyed controls.
  FPanelCtrl = nullptr;
  FRurWatch = nullptr;
  FDateTimePicker = nullptr;
}

void TRurTimePickerDropDown::OnRurWatchChange(TObject*)
{
  if (FDateTimePicker && FDateTimePicker->Visible() && FDateTimePicker->Time() != FRurWatch->Time()) {
    // Without unhooking, the field would report this write to OnDateTimePickerChange, which would
    // set the clock again.
    FDateTimePicker->OnChange = nullptr;
    FDateTimePicker->SetTime(FRurWatch->Time());
    FDateTimePicker->OnChange = [this](TObject* S) { OnDateTimePickerChange(S); };
    FireNotify(OnTimeChange, this);
  }
  SetTime(FRurWatch->Time());
}

void TRurTimePickerDropDown::OnDateTimePickerChange(TObject*)
{
  // While the clock's Auto setting is on, a change in the field is ignored.
  if (!FDateTimePicker || !FRurWatch || FRurWatch->Settings()->Auto())
    return;
  // Should the clock report this change, OnRurWatchChange finds both times equal and leaves the
  // field alone.
  FRurWatch->SetTime(FDateTimePicker->Time());
  int32_t H, M, S;
  TimePickerDecode(FDateTimePicker->Time(), H, M, S);
  const String T = GetFormattedTimeString(H, M, S);
  // Through the control's own text setter: a time chosen after the text was
  // emptied brings its mask back.
  if (T != GetText())
    WriteInternal(T, TMaskFollows::Yes);
}

// Up, Down, Page Up and Page Down belong to the clock unless Alt is held.
bool TRurTimePickerDropDown::WindowKeyPassed(uint16_t Key, TShiftState Shift) const
{
  const bool ClockKey = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
  return !ClockKey || (Shift & ssAlt);
}

void TRurTimePickerDropDown::OnDropDownFormKeyDown(uint16_t& Key, TShiftState Shift)
{
  // The base takes Key by reference and may clear it, so the clock is given the copy. Visibility
  // is tested after the base call because that call may have closed the window.
  const uint16_t Pressed = Key;
  if (WindowKeyPassed(Key, Shift))
    TRurCustomDropDown::OnDropDownFormKeyDown(Key, Shift);
  if (FRurWatch && FDropDownForm && FDropDownForm->Visible())
    FRurWatch->HandleKey(Pressed);
}

void TRurTimePickerDropDown::OnDropDownFormKeyUp(uint16_t& Key, TShiftState Shift)
{
  if (WindowKeyPassed(Key, Shift))
    TRurCustomDropDown::OnDropDownFormKeyUp(Key, Shift);
}

void TRurTimePickerDropDown::OnDropDownControlKeyDown(uint16_t& Key, TShiftState Shift)
{
  const uint16_t Pressed = Key;
  if (WindowKeyPassed(Key, Shift))
    TRurCustomDropDown::OnDropDownControlKeyDown(Key, Shift);
  if (FRurWatch && FDropDownForm && FDropDownForm->Visible())
    FRurWatch->HandleKey(Pressed);
}

void TRurTimePickerDropDown::OnDropDownControlKeyUp(uint16_t& Key, TShiftState Shift)
{
  if (WindowKeyPassed(Key, Shift))
    TRurCustomDropDown::OnDropDownControlKeyUp(Key, Shift);
}

// ---------------------------------------------------------------------------
// The edit

void TRurTimePickerDropDown::KeyDown(uint16_t& Key, TShiftState Shift)
{
  TRurCustomDropDown::KeyDown(Key, Shift);
  // A key that the base has already set to 0 is neither Up nor Down and stops here as well.
  if ((Shift & (ssAlt | ssCtrl)) || (Key != VK_UP && Key != VK_DOWN))
    return;
  const String T = GetText();
  const QChar Sep = FormatSettings.TimeSeparator;
  // SelStart counts from the start of the prefix, while the separators are looked up in the text
  // without it.
  const int32_t P = SelStart() - static_cast<int32_t>(Prefix().size());
  // S1 is where the minutes start, and S2 the length of the minutes with their separator. In
  // "12:34:56" both are 3: caret 0 to 2 is the hour, 3 to 5 the minutes, and from 6 on the
  // seconds.
  const int32_t S1 = static_cast<int32_t>(T.indexOf(Sep)) + 1;
  const int32_t S2 = S1 > 0 ? static_cast<int32_t>(T.mid(S1).indexOf(Sep)) + 1 : 0;
  int32_t H, M, S;
  TimePickerDecode(FTime, H, M, S);
  const bool Up = Key == VK_UP;
  // Up lowers the value and Down raises it. Wrapping does not carry: minutes going from 59 to 0
  // leave the hour as it is.
  const auto Stepped = [Up](int32_t V, int32_t Last) { return Up ? (V == 0 ? Last : V - 1) : (V == Last ? 0 : V + 1); };
  const int32_t Caret = SelStart();
  if (P < S1)
    SetHour(Stepped(H, 23));
  else if (P - S1 >= S2 && FShowSeconds)
    SetSecond(Stepped(S, 59));
  else
    SetMinute(Stepped(M, 59));
  // The setter rewrites the text, so the caret is put back to let the next key press step the same
  // field.
  SetSelection(Caret, Caret);
  Key = 0;
}

bool TRurTimePickerDropDown::IsValidText(const String& S) const
{
  // Change cuts the text at the separators without checking that they were found; this exact count
  // is what guarantees it.
  return S.count(FormatSettings.TimeSeparator) == (FShowSeconds ? 2 : 1);
}

void TRurTimePickerDropDown::Change()
{
  TRurCustomDropDown::Change();
  const String Text = GetText();
  if (Text.isEmpty() || FInternalCall || !IsValidText(Text))
    return;
  String T = Text;
  // Places not filled in count as zeros where they stand: " 9:3 :  " becomes "09:30:00", so a lone
  // 3 in the tens place means 30 minutes.
  T.replace(u' ', u'0');
  const QChar Sep = FormatSettings.TimeSeparator;
  const qsizetype S1 = T.indexOf(Sep);
  const String HourPart = T.left(S1).trimmed();
  if (!TimePickerIsValidNum(HourPart))
    return;
  const String Rest = T.mid(S1 + 1);
  const qsizetype S2 = Rest.indexOf(Sep);
  const String MinutePart = (FShowSeconds ? Rest.left(S2) : Rest).trimmed();
  if (!TimePickerIsValidNum(MinutePart))
    return;
  String SecondPart;
  if (FShowSeconds) {
    SecondPart = Rest.mid(S2 + 1).trimmed();
    if (!TimePickerIsValidNum(SecondPart))
      return;
  }
  const int32_t H = HourPart.isEmpty() ? 0 : HourPart.left(2).toInt();
  const int32_t M = MinutePart.isEmpty() ? 0 : MinutePart.left(2).toInt();
  const int32_t S = SecondPart.isEmpty() ? 0 : SecondPart.left(2).toInt();
  // The fields admit 99:99:99: a time past the day is refused with the
  // encoding error, the last valid time kept.
  FTime = EncodeTime(H, M, S, 0);
  const String Formatted = GetFormattedTimeString(H, M, S);
  // The padded form is written back only while minutes and seconds are zero: " 9:  :  " turns into
  // "09:00:00", but " 9:3 :  " stays as typed so that the minutes can be finished.
  if (Formatted != Text && M == 0 && S == 0)
    WriteInternal(Formatted);
}

void TRurTimePickerDropDown::ValidateEdit() { Validate(); }

void TRurTimePickerDropDown::Validate()
{
  TDateTime T = 0;
  // T is only a target for the test; a text that reads as a time is left untouched.
  if (TryStrToTime(GetText().trimmed(), T))
    return;
  // The :: is needed, since plain Time() would be the member that returns FTime, not the current
  // time.
  SetText(TimeToStr(::Time()));
}

void TRurTimePickerDropDown::DoExit()
{
  SetTime(TextTime());
  TRurCustomDropDown::DoExit();
  FInternalCall = false;
  Change();
  FInternalCall = true;
}
