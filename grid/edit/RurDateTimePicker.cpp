/*
 * Shows a date, a time or both by pairing the base picker with a child picker, the time part. The
 * base's DateTime is the central value, but while the time part exists it is the master of the
 * time of day: GetDateTimeEx copies its time into the base before reading. SetDateTimeInt writes
 * both and then lets CheckAndActivateFormat choose the normal or the null format. Changes of kind,
 * size, colour or enabled state run through UpdateTimePicker, which styles, places or deletes the
 * time part, and UpdateLabel does similar work for the caption label. FInternalChangedFlag carries
 * a pending null date from DoEnter to DoExit.
 */
#include "grid/edit/RurDateTimePicker.h"

#include "platform/ControlTypeInfo.h"
#include "platform/Graphics.h"
#include "platform/Published.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/VirtualKeys.h"
#include "rtl/DateTime.h"
#include "rtl/RtlMath.h"

#include <QFontMetrics>

#include <cmath>

namespace {

TDateTime DatePartOf(TDateTime V) { return std::trunc(V); }
TDateTime TimePartOf(TDateTime V) { return V - std::trunc(V); }

// The names stand in the order of the values of TRurDateTimeKind and have to follow it when it
// changes.
const TEnumInfo RurDateTimeKindInfo("TRurDateTimeKind", {"dkDate", "dkTime", "dkDateTime"});

using RDTP = TRurDateTimePicker;
// Date, DateTime, Time, Format and TabStop are published through the Ex methods, so access by name
// takes the time part into account too. The label defaults given here repeat the member
// initialisers of the class; the two must change together.
[[maybe_unused]] const TClassInfo& RurDateTimePickerClass = PublishClass<RDTP>(
    "TRurDateTimePicker", "TCustomDateTimePicker",
    {
        PropEnum("Kind", &RDTP::Kind, &RDTP::SetKind, RurDateTimeKindInfo),
        PropStr("TimeFormat", &RDTP::TimeFormat, &RDTP::SetTimeFormat),
        PropObj("LabelFont", &RDTP::LabelFont, &RDTP::SetLabelFont),
        PropEnum("LabelPosition", &RDTP::LabelPosition, &RDTP::SetLabelPosition, LabelPositionInfo, lpLeftTop),
        PropInt("LabelMargin", &RDTP::LabelMargin, &RDTP::SetLabelMargin, 4),
        PropBool("LabelTransparent", &RDTP::LabelTransparent, &RDTP::SetLabelTransparent, false),
        PropBool("FocusLabel", &RDTP::FocusLabel, &RDTP::SetFocusLabel, false),
        PropBool("LabelAlwaysEnabled", &RDTP::LabelAlwaysEnabled, &RDTP::SetLabelAlwaysEnabled, false),
        PropEvent("OnLabelClick", &RDTP::OnLabelClick),
        PropEvent("OnLabelDblClick", &RDTP::OnLabelDblClick),
        PropStr("NullDateFormat", &RDTP::NullDateFormat, &RDTP::SetNullDateFormat),
        PropDate("NullDateDate", &RDTP::NullDateDate, &RDTP::SetNullDateDate),
        PropDate("MaxTime", &RDTP::MaxTime, &RDTP::SetMaxTime),
        PropDate("MinTime", &RDTP::MinTime, &RDTP::SetMinTime),
        PropEvent("OnCheckClick", &RDTP::OnCheckClick),
        PropEnum("BorderStyle", &RDTP::BorderStyle, &RDTP::SetBorderStyle, BorderStyleInfo),
        PropBool("Ctl3D", &RDTP::Ctl3D, &RDTP::SetCtl3D),
        PropDate("Date", &RDTP::GetDateEx, &RDTP::SetDateEx),
        PropDate("DateTime", &RDTP::GetDateTimeEx, &RDTP::SetDateTimeEx),
        PropStr("Format", &RDTP::GetFormatEx, &RDTP::SetFormatEx),
        PropDate("Time", &RDTP::GetTimeEx, &RDTP::SetTimeEx),
        PropBool("TabStop", &RDTP::TabStop, &RDTP::SetTabStopEx, true),
        PropStr("LabelCaption", &RDTP::LabelCaption, &RDTP::SetLabelCaption),
        PropStr("Version", &RDTP::Version, &RDTP::SetVersion),
    });

// The hour, minute and second of V, without milliseconds.
TDateTime WholeSecondsOf(TDateTime V)
{
  uint16_t H = 0, M = 0, S = 0, MS = 0;
  DecodeTime(V, H, M, S, MS);
  return EncodeTime(H, M, S, 0);
}

constexpr int32_t TimePartButtonWidth = 21; // at 96 pixels per inch

} // namespace

TRurDateTimePicker::TRurDateTimePicker(TComponent* AOwner)
    : TCustomDateTimePicker(AOwner), FLabelFont(std::make_unique<TFont>())
{
  FBorderStyle = bsSingle;
  SetCtl3D(true);
  // Kept so that ResetToOriginalDateFormat has a format to return to after the null format was
  // shown.
  FOriginalFormat = Format();
  FLblFntHeight = FLabelFont->Height();
  // Hooked after the height was read, since LabelFontChange overwrites FLblFntHeight.
  FLabelFont->OnChange = [this](TObject*) { LabelFontChange(); };
}

TRurDateTimePicker::~TRurDateTimePicker()
{
  // The label is deleted here, while the time part is only forgotten: as an owned component it
  // goes with the base's destruction.
  delete FLabel;
  FLabel = nullptr;
  FTimePicker = nullptr;
}

String TRurDateTimePicker::ClassName() const { return QStringLiteral("TRurDateTimePicker"); }

String TRurDateTimePicker::Version() const { return QStringLiteral("1.3.2.2"); }

// ---------------------------------------------------------------- kind and time part

void TRurDateTimePicker::SetKind(TRurDateTimeKind Value)
{
  if (Value == FKind)
    return;
  FKind = Value;
  // The base knows no combined kind, so dkDateTime runs it as a date picker and leaves the time to
  // the time part.
  TDateTimePicker::SetKind(Value == dkTime ? dtkTime : dtkDate);
  if (Value == dkDateTime) {
    // The value is read before the time part exists. Afterwards GetDateTimeEx would return the new
    // part's own time in place of the old one. SetDateTimeInt then gives both parts the saved
    // value.
    const TDateTime V = GetDateTimeEx();
    CreateTimePicker();
    SetDateTimeInt(V);
  }
  // For dkDate and dkTime this call deletes a time part left from dkDateTime.
  UpdateTimePicker();
}

void TRurDateTimePicker::CreateTimePicker()
{
  // Callers may call this at any time: it does nothing if the part exists or the kind has none.
  if (FTimePicker || FKind != dkDateTime)
    return;
  auto* T = new TCustomDateTimePicker(this);
  T->SetIsTimePicker(true);
  T->SetBounds(0, 0, 90, 17);
  T->SetVisible(false);
  T->SetEnabled(Enabled());
  T->TDateTimePicker::SetKind(dtkTime);
  T->SetParent(this);
  T->SetTabStop(TabStop());
  // The handlers are attached after the kind, parent and bounds are set, so that setup does not
  // reach them.
  T->OnChange = [this](TObject*) { OnTimePickerChanged(); };
  T->OnClick = [this](TObject*) { TimePickerClicked(); };
  T->OnKeyPress = [this](TObject*, char16_t& Key) { TimePickerKeyPress(Key); };
  // Keys of the time part run through the picker's own KeyDown, which tells the two parts apart by
  // their focus.
  T->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) { KeyDown(Key, Shift); };
  T->OnExit = [this](TObject*) { TimePickerExit(); };
  T->SetAutoTabToNext(FAutoTabToNext);
  T->SetGridTabhandling(FGridTabhandling);
  // Stored last: until here GetDateTimeEx and UpdateTimePicker behave as if there were no time
  // part, even if a call above leads back to them.
  FTimePicker = T;
}

void TRurDateTimePicker::UpdateTimePicker()
{
  if (!FTimePicker)
    return;
  TCustomDateTimePicker* T = FTimePicker;
  T->SetColor(Color());
  // An unchecked box disables the time part, but only while the checkbox is shown.
  T->SetEnabled(Enabled() && (Checked() || !ShowCheckbox()));
  const bool Show = FKind == dkDateTime;
  T->SetVisible(Show);
  if (!Show) {
    // Cleared before the delete, so whatever the deletion sets off finds no time part.
    FTimePicker = nullptr;
    delete T;
    return;
  }
  T->SetFormat(FTimeFormat);
  T->Font()->Assign(Font());
  // GetDateTimeEx reads this same time part, so the time makes a round trip and comes back
  // unchanged. A new time must therefore be in the time part before this method runs.
  T->TDateTimePicker::SetDateTime(DatePartOf(Now()) + TimePartOf(GetDateTimeEx()));
  // No visual styles, a new enough platform: the third of the platform
  // cases places the part.
  const int32_t Ppi = FormPixelsPerInch(this);
  // At 120 pixels per inch this gives 120 * 21 / 96 = 26.25, so 26; an unknown resolution of 0
  // uses the plain 21.
  const int32_t BW = Ppi ? RoundInt32(Ppi * TimePartButtonWidth / 96.0) : TimePartButtonWidth;
  const int32_t W = QFontMetrics(ToQFont(*Font())).horizontalAdvance(T->DisplayText()) + BW + 10;
  // W covers the text, a button and 10 pixels of slack, and another BW stays free at the right
  // end. With a width of 200, a text of 50 and BW 21, W is 81 and the part spans 98 to 179.
  T->SetBounds(Width() - W - BW, 2, W, std::max(0, Height() - 4));
}

void TRurDateTimePicker::OnTimePickerChanged()
{
  // OnChange fires before the clamping and OnTimeChange after it. The handler may change the kind
  // and so delete the time part, which is why FTimePicker is tested afterwards.
  TimePickerChanged();
  if (FTimePicker && FMinTime != FMaxTime) {
    const TDateTime T = FTimePicker->Time();
    const TDateTime Clamped = ClampTime(T);
    if (Clamped != TimePartOf(T))
      FTimePicker->SetTime(Clamped);
  }
  FireNotify(OnTimeChange, this);
}

void TRurDateTimePicker::TimePickerChanged() { FireNotify(OnChange, this); }

void TRurDateTimePicker::TimePickerClicked() { FireNotify(OnClick, this); }

void TRurDateTimePicker::TimePickerKeyPress(char16_t&) {}

void TRurDateTimePicker::TimePickerExit() { Invalidate(); }

TDateTime TRurDateTimePicker::ClampTime(TDateTime V) const
{
  // Only times of day are compared, so a date inside the limits does no harm. With limits of 8:00
  // and 17:00, 18:30 becomes 17:00. Callers first check that the limits differ, since equal ones
  // would turn every time into that single time.
  const TDateTime T = TimePartOf(V);
  if (T < TimePartOf(FMinTime))
    return TimePartOf(FMinTime);
  if (T > TimePartOf(FMaxTime))
    return TimePartOf(FMaxTime);
  return T;
}

void TRurDateTimePicker::SetAutoTab(bool Value)
{
  TCustomDateTimePicker::SetAutoTab(Value);
  if (FTimePicker)
    FTimePicker->SetAutoTab(Value);
}

void TRurDateTimePicker::SetAutoTabToNext(bool Value)
{
  TCustomDateTimePicker::SetAutoTabToNext(Value);
  if (FTimePicker)
    FTimePicker->SetAutoTabToNext(Value);
}

void TRurDateTimePicker::SetTabStopEx(bool Value)
{
  SetTabStop(Value);
  if (FTimePicker)
    FTimePicker->SetTabStop(Value);
}

void TRurDateTimePicker::SetBorderStyle(TBorderStyle Value)
{
  TCustomDateTimePicker::SetBorderStyle(Value);
  UpdateTimePicker();
  UpdateLabel();
}

// ---------------------------------------------------------------- the value

TDateTime TRurDateTimePicker::GetDateTimeEx()
{
  // Reading the value also writes it: the base takes over the time part's time first, which is why
  // this method is not const.
  if (FTimePicker)
    TDateTimePicker::SetTime(FTimePicker->Time());
  return TDateTimePicker::DateTime();
}

TDateTime TRurDateTimePicker::GetTimeEx() const
{
  if (FKind == dkDateTime && FTimePicker)
    return FTimePicker->Time();
  return TDateTimePicker::Time();
}

void TRurDateTimePicker::SetDateEx(TDateTime Value)
{
  // The date of Value is joined with the present time in whole seconds: 45000.9 set while the time
  // is 6:00 gives 45000.25.
  const TDateTime T = WholeSecondsOf(GetDateTimeEx());
  SetDateTimeEx(DatePartOf(Value) + T);
}

void TRurDateTimePicker::SetTimeEx(TDateTime Value)
{
  if (DatePartOf(TDateTimePicker::DateTime()) == 0)
    return;
  TDateTimePicker::SetTime(Value);
  // The time part holds the time read back: it takes the new one first,
  // or placing it would copy its old time over the new.
  if (FTimePicker)
    FTimePicker->SetTime(Value);
  UpdateTimePicker();
}

void TRurDateTimePicker::SetDateTimeEx(TDateTime Value)
{
  SetDateTimeInt(Value);
  // A value set from outside must survive the loss of focus; with the flag still set, DoExit would
  // replace it with the null date.
  FInternalChangedFlag = false;
}

void TRurDateTimePicker::SetDateTimeInt(TDateTime Value)
{
  // Taken before the limits are applied, because a clamped V carries the limit's time. With
  // MaxDate 45000, a Value of 45010.5 is stored as 45000.5. A limit of 0 means no limit.
  const TDateTime T = WholeSecondsOf(Value);
  CreateTimePicker();
  TDateTime V = Value;
  if (MinDate() != 0 && V < MinDate())
    V = MinDate();
  if (MaxDate() != 0 && V > MaxDate())
    V = MaxDate();
  // The time of day always comes from the value asked for.
  if (DatePartOf(V) == 0 && FNullDateIsToday)
    TDateTimePicker::SetDateTime(DatePartOf(Now()) + T);
  else
    TDateTimePicker::SetDateTime(DatePartOf(V) + T);
  // The time part gets today as its date, which is not read back: GetDateTimeEx and GetTimeEx take
  // just its time.
  if (FTimePicker)
    FTimePicker->TDateTimePicker::SetDateTime(DatePartOf(Now()) + T);
  // Comes last because it compares the value now stored with the null date.
  CheckAndActivateFormat();
}

void TRurDateTimePicker::SetFormatEx(const String& Value)
{
  // The null format is applied but not remembered, or ResetToOriginalDateFormat could no longer
  // leave it.
  if (Value != FNullDateFormat)
    FOriginalFormat = Value;
  SetFormat(Value);
}

void TRurDateTimePicker::SetTimeFormat(const String& Value)
{
  if (FTimePicker)
    FTimePicker->SetFormat(Value);
  if (FKind == dkTime)
    SetFormat(Value);
  // Must be stored before UpdateTimePicker, which sets the time part's format from this field.
  FTimeFormat = Value;
  UpdateTimePicker();
}

void TRurDateTimePicker::Change()
{
  TCustomDateTimePicker::Change();
  // A change counts as the user's own, so DoExit keeps the value and does not bring the null date
  // back.
  FInternalChangedFlag = false;
  if (FKind == dkTime && FMinTime != FMaxTime && !FClamping) {
    const TDateTime Clamped = ClampTime(TDateTimePicker::DateTime());
    if (Clamped != TimePartOf(TDateTimePicker::DateTime())) {
      // Storing the clamped time may call Change again; the flag keeps that call from clamping a
      // second time. The clamped value has a date part of 0. For dkDateTime the limits are applied
      // in OnTimePickerChanged.
      FClamping = true;
      TDateTimePicker::SetDateTime(Clamped);
      FClamping = false;
    }
  }
}

// ---------------------------------------------------------------- null date

void TRurDateTimePicker::SetNullDateFormat(const String& Value)
{
  FNullDateFormat = Value;
  CheckAndActivateFormat();
}

void TRurDateTimePicker::SetNullDateDate(TDateTime Value)
{
  FNullDateDate = Value;
  CheckAndActivateFormat();
}

void TRurDateTimePicker::CheckAndActivateFormat()
{
  // The whole value must match, time included: with a null date of 0, a value of 0.5 is shown in
  // the normal format. An empty null format switches the feature off.
  if (TDateTimePicker::DateTime() != FNullDateDate || FNullDateFormat.isEmpty())
    ResetToOriginalDateFormat();
  else
    SetFormat(FNullDateFormat);
}

void TRurDateTimePicker::ResetToOriginalDateFormat() { SetFormat(FOriginalFormat); }

void TRurDateTimePicker::DoEnter()
{
  FInternalChangedFlag = false;
  if (TDateTimePicker::DateTime() == FNullDateDate && !FNullDateFormat.isEmpty()) {
    // Today is stored at midnight. The flag is set after the call because Change, which the call
    // may set off, clears it.
    SetDateTimeInt(DatePartOf(Now()));
    FInternalChangedFlag = true;
  }
  ResetToOriginalDateFormat();
  TCustomDateTimePicker::DoEnter();
  if (FFocusLabel)
    UpdateLabel();
}

void TRurDateTimePicker::DoExit()
{
  // The flag is still set if neither Change nor SetDateTimeEx ran since DoEnter, so today's date
  // was only a proposal.
  if (FInternalChangedFlag) {
    FInternalChangedFlag = false;
    SetDateTimeInt(FNullDateDate);
  }
  CheckAndActivateFormat();
  TCustomDateTimePicker::DoExit();
  if (FFocusLabel)
    UpdateLabel();
}

void TRurDateTimePicker::KeyDown(uint16_t& Key, TShiftState Shift)
{
  // Both parts arrive here, the time part through its OnKeyDown. The shift state must match
  // exactly, so Ctrl+Tab goes to the base. Clearing Key stops the Tab from moving the focus a
  // second time.
  if (FGridTabhandling && Key == VK_TAB && FTimePicker) {
    const bool InTimePart = FTimePicker->Focused();
    if (Shift == 0 && !InTimePart && FTimePicker->CanFocus()) {
      Key = 0;
      FTimePicker->SetFocus();
      return;
    }
    if (Shift == ssShift && InTimePart && CanFocus()) {
      Key = 0;
      SetFocus();
      return;
    }
  }
  TCustomDateTimePicker::KeyDown(Key, Shift);
}

void TRurDateTimePicker::KeyUp(uint16_t& Key, TShiftState Shift)
{
  TCustomDateTimePicker::KeyUp(Key, Shift);
  // Ctrl+Delete writes 0, which shows the null format as long as NullDateDate has its initial
  // value of 0.
  if (Key == VK_DELETE && (Shift & ssCtrl) && !FNullDateFormat.isEmpty())
    SetDateTimeEx(0);
}

// ---------------------------------------------------------------- typed input and auto-tab

void TRurDateTimePicker::UserString(const String& S, TDateTime& Value, bool& Valid)
{
  TDateTime V = Value;
  bool Allow = TryStrToDateTime(S, V);
  // The handler runs even when the conversion worked and can change both the value and the
  // verdict. V starts as the current value, and Value is written only on acceptance.
  if (OnUserInput)
    OnUserInput(this, S, V, Allow);
  // A string that does not convert is refused unless the handler took it.
  Valid = Allow;
  if (Allow)
    Value = V;
  FIgnoreTimePickerCheck = false;
}

void TRurDateTimePicker::CheckChanged()
{
  // CheckSet has already set the time part when the ignore flag is on. The flag holds for one call
  // and is cleared below.
  if (FTimePicker && !FIgnoreTimePickerCheck)
    FTimePicker->SetEnabled(Enabled() && Checked());
  FIgnoreTimePickerCheck = false;
  // Comparing with the last known state makes OnCheckClick fire for a real change and not for a
  // repeated notification.
  if (Checked() != FOldCheck) {
    FOldCheck = Checked();
    DoCheckClicked();
  }
}

void TRurDateTimePicker::CheckSet()
{
  if (!ShowCheckbox() || !FTimePicker)
    return;
  FTimePicker->SetEnabled(Enabled() && Checked());
  FIgnoreTimePickerCheck = FTimePicker->Enabled();
}

void TRurDateTimePicker::DoCheckClicked() { FireNotify(OnCheckClick, this); }

void TRurDateTimePicker::KeyPress(char16_t& Key)
{
  // The date from before the digit is saved here, so ShiftFocus can tell which field the digit
  // changed. After the base call it would be too late.
  if (Key >= u'0' && Key <= u'9' && FAutoTab)
    DecodeDate(GetDateTimeEx(), Fy, FmDate, Fd);
  TCustomDateTimePicker::KeyPress(Key);
}

void TRurDateTimePicker::ShiftFocus()
{
  if (FKind == dkTime) {
    TCustomDateTimePicker::ShiftFocus();
    return;
  }
  uint16_t Y = 0, M = 0, D = 0;
  DecodeDate(GetDateTimeEx(), Y, M, D);
  const bool DayChanged = D != Fd, MonthChanged = M != FmDate, YearChanged = Y != Fy;
  auto FocusTimePart = [this] {
    FDigitField = -1;
    if (FTimePicker && FTimePicker->CanFocus())
      FTimePicker->SetFocus();
  };
  if (!Format().isEmpty()) {
    // The last letter of the format names its last field. With "dd.MM.yyyy" a changed year moves
    // on to the time part, while a changed day or month goes to the next field. Lower case lets
    // "M" and "m" match alike.
    const QChar C = Format().back().toLower();
    if ((DayChanged && C == u'd') || (MonthChanged && C == u'm') || (YearChanged && C == u'y'))
      FocusTimePart();
    else if (DayChanged || MonthChanged || YearChanged)
      PostNextField();
    return;
  }
  // Without a format the year is taken as the last field: after it dkDate moves to the next
  // control and dkDateTime to the time part.
  if (DayChanged || MonthChanged) {
    PostNextField();
  } else if (YearChanged) {
    if (FKind == dkDate) {
      FDigitField = -1;
      TabToNext();
    } else {
      FocusTimePart();
    }
  }
}

// ---------------------------------------------------------------- the label

String TRurDateTimePicker::LabelCaption() const { return FLabel ? FLabel->Caption() : String(); }

void TRurDateTimePicker::CreateLabel()
{
  // The picker owns the label, but the label sits in the picker's parent, beside the control. If
  // there is no parent yet, UpdateLabel does nothing until SetParent supplies one.
  FLabel = new TLabel(this);
  FLabel->SetParent(Parent());
  FLabel->SetFocusControl(this);
  FLabel->SetFont(FLabelFont.get());
  FLabel->SetParentFont(ParentFont());
  FLabel->OnClick = [this](TObject*) { FireNotify(OnLabelClick, this); };
  FLabel->OnDblClick = [this](TObject*) { FireNotify(OnLabelDblClick, this); };
}

void TRurDateTimePicker::SetLabelCaption(const String& Value)
{
  // The label is made when a caption is first written; the other label setters merely store their
  // values until then.
  if (!FLabel)
    CreateLabel();
  FLabel->SetCaption(Value);
  UpdateLabel();
}

void TRurDateTimePicker::SetLabelFont(const TFont* Value)
{
  if (!ParentFont())
    FLabelFont->Assign(const_cast<TFont*>(Value));
  UpdateLabel();
}

void TRurDateTimePicker::LabelFontChange()
{
  UpdateLabel();
  if ((ComponentState() & csDesigning) && !(ComponentState() & csLoading))
    SetParentFont(false);
  // FLblFntHeight holds the unscaled height, so changes made while scaling are left out. Otherwise
  // scaling would add up: at a factor of 1.25, -12 would become -15 and, at the next window
  // creation, -19.
  if (!FLblUpdate)
    FLblFntHeight = FLabelFont->Height();
}

void TRurDateTimePicker::SetLabelPosition(TLabelPosition Value)
{
  FLabelPosition = Value;
  UpdateLabel();
}

void TRurDateTimePicker::SetLabelMargin(int32_t Value)
{
  FLabelMargin = Value;
  UpdateLabel();
}

void TRurDateTimePicker::SetLabelTransparent(bool Value)
{
  FLabelTransparent = Value;
  UpdateLabel();
}

void TRurDateTimePicker::SetLabelAlwaysEnabled(bool Value)
{
  FLabelAlwaysEnabled = Value;
  if (FLabel)
    FLabel->SetEnabled(Value || Enabled());
}

void TRurDateTimePicker::UpdateLabel()
{
  if (!FLabel || !FLabel->Parent())
    return;
  FLabel->SetTransparent(FLabelTransparent);
  FLabel->SetFont(FParentFnt ? Font() : FLabelFont.get());
  if (FFocusLabel) {
    TFontStyles S = FLabel->Font()->Style();
    // Just the bold bit follows the focus; the label's other styles stay.
    S = FHasFocus ? (S | FontStyleBit(fsBold)) : (S & ~FontStyleBit(fsBold));
    FLabel->Font()->SetStyle(S);
  }
  UpdateLabelPos();
  FLabel->Invalidate();
}

void TRurDateTimePicker::UpdateLabelPos()
{
  if (!FLabel)
    return;
  const String Shown = FLabel->ShownText();
  const int32_t TW = QFontMetrics(ToQFont(*FLabel->Font())).horizontalAdvance(Shown);
  const int32_t A = FBorderStyle == bsSingle ? 2 : 0;
  const int32_t LW = FLabel->Width(), LH = FLabel->Height();
  const TPoint P = LabelPlace(FLabelPosition, BoundsRect(), LW, LH, TW, FLabelMargin, A);
  FLabel->SetBounds(P.X, P.Y, LW, LH);
  FLabel->SetVisible(Visible());
}

// ---------------------------------------------------------------- the control

void TRurDateTimePicker::SetParent(TWinControl* AParent)
{
  // The base comes first, so the label is placed against the picker in its new parent.
  TCustomDateTimePicker::SetParent(AParent);
  if (FLabel) {
    FLabel->SetParent(AParent);
    UpdateLabel();
  }
}

void TRurDateTimePicker::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
  // An aligned picker gives its label room beside it within the space
  // the alignment hands out, so the label stays visible.
  if (FLabel) {
    const TAlign Al = Align();
    const bool AcrossAligned = Al == alTop || Al == alBottom || Al == alClient;
    // For a label 60 wide with a margin of 4, an alTop picker given left 0 and width 300 ends up
    // at left 64, width 236 with the label on the left. With the label on the right it keeps left
    // 0 and gets width 236.
    const int32_t Room = FLabel->Width() + FLabelMargin;
    switch (FLabelPosition) {
    case lpLeftTop:
    case lpLeftCenter:
    case lpLeftBottom:
      if (AcrossAligned) {
        ALeft += Room;
        AWidth -= Room;
      }
      break;
    case lpTopLeft:
    case lpTopCenter:
    case lpTopRight:
      if (AcrossAligned || Al == alLeft || Al == alRight)
        ATop += FLabel->Height();
      break;
    case lpRightTop:
    case lpRightCenter:
    case lpRighBottom:
      if (AcrossAligned)
        AWidth -= Room;
      break;
    default:
      break;
    }
  }
  TCustomDateTimePicker::SetBounds(ALeft, ATop, AWidth, AHeight);
  // Needs the new Width and Height, so it has to follow the base call.
  UpdateTimePicker();
  if (FLabel && FLabel->Parent())
    UpdateLabel();
}

void TRurDateTimePicker::EnabledChanged()
{
  TCustomDateTimePicker::EnabledChanged();
  if (FLabel)
    FLabel->SetEnabled(FLabelAlwaysEnabled || Enabled());
  UpdateTimePicker();
}

void TRurDateTimePicker::VisibleChanged()
{
  TCustomDateTimePicker::VisibleChanged();
  if (FLabel)
    FLabel->SetVisible(Visible());
}

void TRurDateTimePicker::CreateWnd()
{
  TCustomDateTimePicker::CreateWnd();
  // Records the state the window starts with, so that CheckChanged does not take it for a click.
  FOldCheck = Checked();
  CreateTimePicker();
  UpdateTimePicker();
  if (!ParentFont() && FLabel && !(ComponentState() & csDesigning)) {
    // Marks the height change as scaling; LabelFontChange then leaves the design height alone, and
    // a window made again scales from the same base.
    FLblUpdate = true;
    FLabelFont->SetHeight(static_cast<int32_t>(std::lround(CalculateDPIScale(this) * FLblFntHeight)));
    FLblUpdate = false;
  }
  UpdateLabel();
}

void TRurDateTimePicker::Loaded()
{
  TCustomDateTimePicker::Loaded();
  // The format just loaded replaces the one noted in the constructor.
  FOriginalFormat = Format();
  if (!(ComponentState() & csDesigning)) {
    CreateTimePicker();
    UpdateTimePicker();
    if (!Checked()) {
      SetChecked(false);
      if (FTimePicker)
        FTimePicker->SetEnabled(false);
    }
  }
  if (FLabel && !FLabelAlwaysEnabled)
    FLabel->SetEnabled(Enabled());
  FLblFntHeight = FLabelFont->Height();
  if (FLabel && FLabel->ParentFont())
    FLabel->SetFont(Font());
  // Set before UpdateLabel, which uses it to choose between the picker's font and the label's own.
  FParentFnt = ParentFont();
  UpdateLabel();
}

void TRurDateTimePicker::FontChanged()
{
  TCustomDateTimePicker::FontChanged();
  // A font taken from the parent reaches the label too; so does one set
  // while the form is read or designed.
  if (!FLabel)
    return;
  const bool FromParent = ParentFont() || (ComponentState() & (csLoading | csDesigning));
  if (FromParent && FLabel->ParentFont())
    FLabel->SetFont(Font());
  if (FParentFnt)
    UpdateLabel();
}

void TRurDateTimePicker::ColorChanged()
{
  TCustomDateTimePicker::ColorChanged();
  UpdateTimePicker();
}

void TRurDateTimePicker::ChangeScale(int32_t M, int32_t D, bool IsDpiChange)
{
  TCustomDateTimePicker::ChangeScale(M, D, IsDpiChange);
  // During loading the label font keeps its stored size.
  if (ComponentState() & csLoading)
    return;
  // The label takes the size of the picker's font, which the base has dealt with by now, without
  // this counting as a new design height.
  FLblUpdate = true;
  FLabelFont->SetSize(Font()->Size());
  FLblUpdate = false;
}

void TRurDateTimePicker::Paint()
{
  if (FFirstRun) {
    // Cleared before the time part is placed, so a repaint set off by that does not place it
    // again.
    FFirstRun = false;
    UpdateTimePicker();
  }
  TCustomDateTimePicker::Paint();
}
