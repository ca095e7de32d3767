// The time picker drop-down: the text it shows, the fields the arrow keys
// step across their wraps, the clock it opens, and what closing keeps.
#include "PickerHost.h"

#include "grid/dropdown/RurTimePickerDropDown.h"

#include "platform/DateTimePicker.h"
#include "platform/ExtCtrls.h"
#include "platform/ManualClock.h"
#include "platform/StdCtrls.h"
#include "platform/VirtualKeys.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"

#include <cmath>
#include <vector>

namespace {

TDateTime T(int32_t H, int32_t M, int32_t S) { return EncodeTime(H, M, S, 0); }

void PickerHourMinute(TDateTime V, int32_t& H, int32_t& M)
{
  uint16_t Hh = 0, Mm = 0, Ss = 0, Zz = 0;
  DecodeTime(V, Hh, Mm, Ss, Zz);
  H = Hh;
  M = Mm;
}

} // namespace

TEST(TimePickerDropDown, NewControlAndFormats)
{
  TPickerHost<TRurTimePickerDropDown> H;
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("00:00:00"));
  EXPECT_EQ(H.Edit->Time(), 0);
  H.Edit->SetTime(T(10, 30, 15));
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("10:30:15"));
  H.Edit->SetShowSeconds(false);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("10:30"));
  EXPECT_EQ(H.Edit->Time(), T(10, 30, 15));
  H.Edit->SetResolutions(45);
  EXPECT_EQ(H.Edit->Resolution(), 0) << "above 30 is ignored";
  H.Edit->SetResolutions(15);
  EXPECT_EQ(H.Edit->Resolution(), 15);
}

// The edit mask: two digits a field (the hour's first optional), the
// separators kept, a space for an empty place; a text installs it, an
// empty text takes it away.
TEST(TimePickerDropDown, TheEditMaskFollowsTheFieldsAndTheText)
{
  TPickerHost<TRurTimePickerDropDown> H;
  EXPECT_EQ(H.Edit->EditMask().toStdString(), "!90:00:00;1; ");
  H.Edit->SetTime(T(10, 30, 15));
  H.Edit->SetShowSeconds(false);
  EXPECT_EQ(H.Edit->EditMask().toStdString(), "!90:00;1; ");
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("10:30"));
  H.Edit->SetText(String());
  EXPECT_EQ(H.Edit->EditMask().toStdString(), "");
  EXPECT_EQ(H.Edit->GetText().toStdString(), "");
  H.Edit->SetText(QStringLiteral("07:15"));
  EXPECT_EQ(H.Edit->EditMask().toStdString(), "!90:00;1; ");
  H.Edit->SetShowSeconds(true);
  EXPECT_EQ(H.Edit->EditMask().toStdString(), "!90:00:00;1; ");
}

// A time chosen in the time field after the text was emptied comes with
// its mask, as a text the control is given does.
TEST(TimePickerDropDown, ATimeChosenInTheFieldInstallsTheMask)
{
  TManualClock Clock(5000);
  TPickerHost<TRurTimePickerDropDown> H;
  H.Edit->SetShowTimePicker(true);
  H.Edit->SetText(String());
  ASSERT_EQ(H.Edit->EditMask().toStdString(), "");
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  H.Edit->TimeField()->SetTime(T(14, 5, 0));
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("14:05:00"));
  EXPECT_EQ(H.Edit->EditMask().toStdString(), "!90:00:00;1; ");
}

TEST(TimePickerDropDown, ArrowsStepTheFieldUnderTheCaret)
{
  struct Case {
    TDateTime Start;
    bool Seconds;
    int32_t Caret;
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    const char* Shown;
    bool Emptied; // the text emptied after the time was set
  };
  // Carets where the mask lets one stand: never just before a separator.
  const Case Cases[] = {
      {T(9, 30, 15), true, 1, Qt::Key_Up, Qt::NoModifier, "08:30:15", false},
      {T(9, 30, 15), true, 1, Qt::Key_Down, Qt::NoModifier, "10:30:15", false},
      {T(0, 30, 15), true, 0, Qt::Key_Up, Qt::NoModifier, "23:30:15", false},
      {T(23, 30, 15), true, 0, Qt::Key_Down, Qt::NoModifier, "00:30:15", false},
      {T(9, 30, 15), true, 3, Qt::Key_Up, Qt::NoModifier, "09:29:15", false},
      {T(9, 0, 15), true, 4, Qt::Key_Up, Qt::NoModifier, "09:59:15", false},
      {T(9, 59, 15), true, 4, Qt::Key_Down, Qt::NoModifier, "09:00:15", false},
      {T(9, 30, 15), true, 6, Qt::Key_Up, Qt::NoModifier, "09:30:14", false},
      {T(9, 30, 0), true, 8, Qt::Key_Up, Qt::NoModifier, "09:30:59", false},
      {T(9, 30, 59), true, 7, Qt::Key_Down, Qt::NoModifier, "09:30:00", false},
      {T(9, 30, 15), false, 5, Qt::Key_Up, Qt::NoModifier, "09:29", false},
      {T(9, 30, 15), true, 1, Qt::Key_Up, Qt::ControlModifier, "09:30:15", false},
      {T(9, 30, 15), true, 1, Qt::Key_Up, Qt::AltModifier, "09:30:15", false},
      // No separator in an empty text: both separator places count as 0,
      // so the caret stands after the second one.
      {T(9, 30, 15), true, 0, Qt::Key_Up, Qt::NoModifier, "09:30:14", true},
      {T(9, 30, 15), true, 0, Qt::Key_Down, Qt::NoModifier, "09:30:16", true},
      {T(9, 30, 15), false, 0, Qt::Key_Up, Qt::NoModifier, "09:29", true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Shown << " caret " << C.Caret);
    TPickerHost<TRurTimePickerDropDown> H;
    H.Edit->SetShowSeconds(C.Seconds);
    H.Edit->SetTime(C.Start);
    if (C.Emptied) {
      H.Edit->SetText(String());
      ASSERT_EQ(H.Edit->GetText(), String());
    }
    int Changes = 0;
    H.Edit->OnTimeChange = [&](TObject*) { ++Changes; };
    H.Edit->SetSelection(C.Caret, C.Caret);
    H.Key(C.Key, C.Mods);
    EXPECT_EQ(H.Edit->GetText(), QString::fromLatin1(C.Shown));
    EXPECT_EQ(Changes, C.Mods == Qt::NoModifier ? 1 : 0);
    EXPECT_EQ(H.Edit->SelStart(), C.Caret) << "the caret stays";
  }
}

// A typed time past the day is refused by the time encoding, a text that
// is no time by the time conversion where it is read as a time (leaving the
// edit, opening the clock); the last valid time stands throughout.
TEST(TimePickerDropDown, TextsThatAreNoTimeRaiseWhereTheyAreRead)
{
  THandledExceptions Handled;
  const String Encoding = QStringLiteral("Invalid argument to time encode");
  TPickerHost<TRurTimePickerDropDown> H;
  H.Edit->SetEditorEnabled(true);
  H.Edit->SetText(QStringLiteral("07:45:10"));
  EXPECT_EQ(H.Edit->Time(), T(7, 45, 10));
  EXPECT_TRUE(Handled.TookNone());
  H.Edit->SetText(QStringLiteral("25:61:99"));
  EXPECT_TRUE(Handled.TookOne(typeid(EConvertError), Encoding)) << "raised by the change notification";
  EXPECT_EQ(H.Edit->Time(), T(7, 45, 10));
  EXPECT_THROW(H.Edit->Change(), EConvertError);
  H.Edit->SetText(QStringLiteral("8:00:00"));
  EXPECT_EQ(H.Edit->Time(), T(8, 0, 0));
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("08:00:00")) << "a whole hour is written in full";

  // Typing 2 over the 0 of 09 passes through 29 on the way to 23.
  H.Edit->SetTime(T(9, 30, 15));
  H.Edit->SetSelection(0, 0);
  H.Type(QStringLiteral("2"));
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("29:30:15"));
  EXPECT_TRUE(Handled.TookOne(typeid(EConvertError), Encoding));
  EXPECT_EQ(H.Edit->Time(), T(9, 30, 15));
  H.Type(QStringLiteral("3"));
  EXPECT_EQ(H.Edit->Time(), T(23, 30, 15));
  EXPECT_TRUE(Handled.TookNone());

  H.Edit->SetText(QStringLiteral("99:99:99"));
  EXPECT_TRUE(Handled.TookOne(typeid(EConvertError), Encoding));
  int Exits = 0;
  H.Edit->OnExit = [&](TObject*) { ++Exits; };
  try {
    H.Edit->DoExit();
    ADD_FAILURE() << "leaving with a text that is no time";
  } catch (const EConvertError& E) {
    EXPECT_EQ(ExceptionMessage(E), QStringLiteral("'99:99:99' is not a valid time"));
  }
  EXPECT_EQ(Exits, 0) << "the conversion comes first";
  EXPECT_EQ(H.Edit->Time(), T(23, 30, 15));
  H.Key(Qt::Key_F4);
  EXPECT_TRUE(Handled.TookOne(typeid(EConvertError), QStringLiteral("'99:99:99' is not a valid time")));
  EXPECT_FALSE(H.Open());
  EXPECT_THROW(H.Edit->BeforeDropDown(), EConvertError);
  EXPECT_EQ(H.Edit->Time(), T(23, 30, 15));

  H.Edit->SetText(String());
  H.Edit->DoExit();
  EXPECT_EQ(H.Edit->Time(), 0) << "an empty text is midnight";
  EXPECT_EQ(Exits, 1);
}

// SetHour, SetMinute and SetSecond replace one component: the others, the
// milliseconds and the day stay.
TEST(TimePickerDropDown, OneComponentChangesTheOthersStay)
{
  const TDateTime Start = 2 + EncodeTime(9, 30, 15, 250);
  const struct {
    const char* Name;
    void (TRurTimePickerDropDown::*Set)(int32_t);
    int32_t Value;
    TDateTime Expected;
  } Cases[] = {
      {"hour", &TRurTimePickerDropDown::SetHour, 10, 2 + EncodeTime(10, 30, 15, 250)},
      {"minute", &TRurTimePickerDropDown::SetMinute, 59, 2 + EncodeTime(9, 59, 15, 250)},
      {"second", &TRurTimePickerDropDown::SetSecond, 0, 2 + EncodeTime(9, 30, 0, 250)},
      {"hour out of range", &TRurTimePickerDropDown::SetHour, 24, Start},
      {"second out of range", &TRurTimePickerDropDown::SetSecond, -1, Start},
      {"first hour", &TRurTimePickerDropDown::SetHour, 0, 2 + EncodeTime(0, 30, 15, 250)},
      {"last hour", &TRurTimePickerDropDown::SetHour, 23, 2 + EncodeTime(23, 30, 15, 250)},
      {"negative hour", &TRurTimePickerDropDown::SetHour, -1, Start},
      {"first minute", &TRurTimePickerDropDown::SetMinute, 0, 2 + EncodeTime(9, 0, 15, 250)},
      {"minute past the hour", &TRurTimePickerDropDown::SetMinute, 60, Start},
      {"last second", &TRurTimePickerDropDown::SetSecond, 59, 2 + EncodeTime(9, 30, 59, 250)},
      {"second past the minute", &TRurTimePickerDropDown::SetSecond, 60, Start},
      {"the same hour", &TRurTimePickerDropDown::SetHour, 9, Start},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPickerHost<TRurTimePickerDropDown> H;
    H.Edit->SetTime(Start);
    int Changes = 0;
    H.Edit->OnTimeChange = [&](TObject*) { ++Changes; };
    (H.Edit->*C.Set)(C.Value);
    EXPECT_NEAR(H.Edit->Time(), C.Expected, 1e-10);
    EXPECT_EQ(Changes, C.Expected == Start ? 0 : 1);
  }
}

// Leaving the edit checks any text, typed or put in, and writes the current
// time in the run-time's time format for one that is no time.
TEST(TimePickerDropDown, LeavingReplacesATextThatIsNoTime)
{
  THandledExceptions Handled;
  TPickerHost<TRurTimePickerDropDown> H;
  H.Edit->SetEditorEnabled(true);
  H.Edit->SetTime(T(6, 10, 20));
  H.Edit->SetTextDirect(QStringLiteral("99:99:99"));
  H.Edit->SetModified(false);
  const TFormatSettings Was = FormatSettings;
  FormatSettings.LongTimeFormat = QStringLiteral("hh:nn");
  const TDateTime Before = Time();
  H.Edit->ValidateEdit();
  const TDateTime After = Time();
  FormatSettings = Was;
  const TDateTime Minute = 1.0 / (24 * 60);
  EXPECT_GE(H.Edit->Time(), std::floor(Before / Minute) * Minute - 1e-9);
  EXPECT_LE(H.Edit->Time(), After + 1e-9);
  uint16_t Hh2 = 0, Mm2 = 0, Ss = 0, Zz = 0;
  DecodeTime(H.Edit->Time(), Hh2, Mm2, Ss, Zz);
  EXPECT_EQ(Ss, 0) << "the format without seconds leaves them blank: " << H.Edit->GetText().toStdString();
  H.Edit->SetText(QStringLiteral("10:20:30"));
  H.Edit->ValidateEdit();
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("10:20:30")) << "a time stays";
  EXPECT_EQ(H.Edit->Time(), T(10, 20, 30));
  EXPECT_TRUE(Handled.TookOne(typeid(EConvertError), QStringLiteral("Invalid argument to time encode")));
}

// The clock's panel: flat, no border width, no inner bevel; its outer bevel
// stays the panel's own raised one.
TEST(TimePickerDropDown, TheClockSitsOnAPanelWithItsOuterBevel)
{
  TPickerHost<TRurTimePickerDropDown> H;
  auto* P = dynamic_cast<TPanel*>(H.Edit->Watch()->Parent());
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->BevelOuter(), bvRaised);
  EXPECT_EQ(P->BevelInner(), bvNone);
  EXPECT_EQ(P->BorderWidth(), 0);
  EXPECT_FALSE(P->Ctl3D());
  EXPECT_EQ(H.Edit->Watch()->Align(), alClient);
}

TEST(TimePickerDropDown, ClockSetsTheTimeAndClosingKeepsIt)
{
  TManualClock Clock(5000);
  TPickerHost<TRurTimePickerDropDown> H;
  H.Edit->SetText(QStringLiteral("09:30:00"));
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  TRurWatch* W = H.Edit->Watch();
  EXPECT_EQ(W->Time(), T(9, 30, 0)) << "the clock takes the edit's time";
  H.Key(Qt::Key_PageUp);
  for (int I = 0; I < 50 && W->Animating(); ++I)
    Clock.Advance(1);
  int32_t Hh = 0, Mm = 0;
  PickerHourMinute(W->Time(), Hh, Mm);
  EXPECT_EQ(Hh, 10) << "Page Up goes to the clock";
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("10:30:00")) << "the edit follows the clock";
  EXPECT_TRUE(H.Open());
  H.Key(Qt::Key_Return);
  EXPECT_FALSE(H.Open());
  EXPECT_EQ(H.Edit->Time(), T(10, 30, 0));

  H.Edit->SetText(QStringLiteral("06:15:00"));
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  W->HandleKey('P');
  for (int I = 0; I < 50 && W->Animating(); ++I)
    Clock.Advance(1);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("18:15:00"));
  H.Key(Qt::Key_Escape);
  EXPECT_FALSE(H.Open());
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("06:15:00")) << "cancel restores the last SetText";
  EXPECT_EQ(H.Edit->Time(), T(6, 15, 0));
  EXPECT_EQ(W->Time(), T(6, 15, 0)) << "and resets the clock";
}

// In the open window Page Up, Page Down, Up and Down are the clock's: they
// reach the edit only with Alt held; other keys reach both.
TEST(TimePickerDropDown, WindowKeysReachTheEditOnlyWithAlt)
{
  const struct {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    bool ReachesEdit;
    int32_t Hour, Minute; // the clock after the key
  } Cases[] = {
      {"Page Up", Qt::Key_PageUp, Qt::NoModifier, false, 10, 30},
      {"Alt+Page Up", Qt::Key_PageUp, Qt::AltModifier, true, 10, 30},
      {"Page Down", Qt::Key_PageDown, Qt::NoModifier, false, 8, 30},
      {"Left", Qt::Key_Left, Qt::NoModifier, true, 9, 29},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TManualClock Clock(5000);
    TPickerHost<TRurTimePickerDropDown> H;
    H.Edit->SetAnimation(false);
    H.Edit->SetText(QStringLiteral("09:30:00"));
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    int Reached = 0;
    H.Edit->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++Reached; };
    H.Key(C.Key, C.Mods);
    EXPECT_EQ(Reached > 0, C.ReachesEdit);
    int32_t Hh = 0, Mm = 0;
    PickerHourMinute(H.Edit->Watch()->Time(), Hh, Mm);
    EXPECT_EQ(Hh, C.Hour);
    EXPECT_EQ(Mm, C.Minute);
  }
}

TEST(TimePickerDropDown, TimeFieldAndClockFollowEachOther)
{
  TManualClock Clock(5000);
  TPickerHost<TRurTimePickerDropDown> H;
  H.Edit->SetShowTimePicker(true);
  H.Edit->SetText(QStringLiteral("11:20:00"));
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  TDateTimePicker* F = H.Edit->TimeField();
  ASSERT_NE(F, nullptr);
  EXPECT_NEAR(F->Time(), T(11, 20, 0), 1e-9);
  F->SetTime(T(14, 5, 0));
  EXPECT_NEAR(H.Edit->Watch()->Time(), T(14, 5, 0), 1e-9);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("14:05:00"));
  int Changes = 0;
  H.Edit->OnTimeChange = [&](TObject*) { ++Changes; };
  H.Edit->Watch()->HandleKey('A');
  for (int I = 0; I < 50 && H.Edit->Watch()->Animating(); ++I)
    Clock.Advance(1);
  EXPECT_NEAR(F->Time(), T(2, 5, 0), 1e-9) << "the field follows the clock";
  EXPECT_EQ(Changes, 1);
  H.Key(Qt::Key_Return);
  EXPECT_NEAR(H.Edit->Time(), T(2, 5, 0), 1e-9);
}

// What a user types: the mask takes digits only, field by field; leaving
// the edit keeps a typed time, and replaces one that is no time of day by
// the current time.
TEST(TimePickerDropDown, TypedTimesAreMaskedAndCheckedOnLeaving)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Time picker"));
  Form->SetBounds(300, 300, 360, 120);
  auto* Picker = new TRurTimePickerDropDown(Form.get());
  Picker->SetParent(Form.get());
  Picker->SetBounds(20, 20, 160, 21);
  Picker->SetEditorEnabled(true);
  auto* Other = new TEdit(Form.get());
  Other->SetParent(Form.get());
  Other->SetBounds(200, 20, 120, 21);
  Form->Show();
  struct TSeen {
    String Text;
    TDateTime Time = 0;
  };
  TSeen Typed, Short, Wrong;
  TDateTime Before = 0, After = 0;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    const auto Enter = [&](const char* Keys) {
      User.OnMain([&] { Picker->SetFocus(); });
      User.WaitFor([&] { return Picker->Focused(); }, "the picker focused");
      User.Key(QStringLiteral("Home"));
      User.Type(QString::fromLatin1(Keys));
      // Leaving by Tab, as a user does: the server hands it over after the
      // typed keys, where a focus change made in the program could overtake
      // keys not yet read from the server.
      User.Key(QStringLiteral("Tab"));
      User.WaitFor([&] { return Other->Focused(); }, "the other edit focused");
      return User.OnMain([&] { return TSeen{Picker->GetText(), Picker->Time()}; });
    };
    Typed = Enter("07x45y10");
    User.OnMain([&] { Picker->SetShowSeconds(false); });
    Short = Enter("1230");
    Before = User.OnMain([] { return Time(); });
    Wrong = Enter("99");
    After = User.OnMain([] { return Time(); });
  });
  EXPECT_EQ(Typed.Text.toStdString(), "07:45:10");
  EXPECT_EQ(Typed.Time, T(7, 45, 10));
  EXPECT_EQ(Short.Text.toStdString(), "12:30");
  EXPECT_EQ(Short.Time, T(12, 30, 0)) << "a text without seconds has none";
  // The current time, to the minute the mask keeps.
  TDateTime Shown = 0;
  ASSERT_TRUE(TryStrToTime(Wrong.Text, Shown)) << Wrong.Text.toStdString();
  const TDateTime Minute = 1.0 / (24 * 60);
  EXPECT_GE(Shown, std::floor(Before / Minute) * Minute - 1e-9) << Wrong.Text.toStdString();
  EXPECT_LE(Shown, After + 1e-9) << Wrong.Text.toStdString();
  EXPECT_NEAR(Wrong.Time, Shown, 1e-9);
}

// A form file keeps the time, the fields shown, the clock's looks and
// options handed to the clock at each drop-down.
TEST(TimePickerDropDown, SettingsTravelWithTheForm)
{
  TPickerHost<TRurTimePickerDropDown> H;
  H.Form->SetName(QStringLiteral("Survey"));
  H.Edit->SetName(QStringLiteral("Picker"));
  H.Edit->SetShowSeconds(false);
  H.Edit->SetTime(EncodeTime(10, 30, 0, 0));
  H.Edit->SetShowTimePicker(true);
  H.Edit->WatchAppearance()->SetBackgroundColor(0x00102030);
  H.Edit->WatchSettings()->SetTimeOffset(-60);
  H.Edit->SetShowWatchNumbers(false);
  H.Edit->SetAnimationFactor(3);
  H.Edit->SetResolutions(5);
  H.Edit->SetDropDownColor(0x00F0E0D0);
  H.Edit->SetReturnIsTab(true);
  ExpectPublishedEvent(H.Edit, "OnTimeChange");

  TForm Other(nullptr);
  auto* Read = ReadBack<TRurTimePickerDropDown>(H.Form.get(), Other);
  ASSERT_NE(Read, nullptr);
  EXPECT_FALSE(Read->ShowSeconds());
  EXPECT_NEAR(Read->Time(), EncodeTime(10, 30, 0, 0), 1e-9);
  EXPECT_EQ(Read->GetText(), QStringLiteral("10:30"));
  EXPECT_TRUE(Read->ShowTimePicker());
  EXPECT_EQ(Read->WatchAppearance()->BackgroundColor(), TColor(0x00102030));
  EXPECT_EQ(Read->WatchSettings()->TimeOffset(), -60);
  EXPECT_FALSE(Read->ShowWatchNumbers());
  EXPECT_EQ(Read->AnimationFactor(), 3);
  EXPECT_EQ(Read->Resolution(), 5);
  EXPECT_EQ(Read->DropDownColor(), TColor(0x00F0E0D0));
  EXPECT_TRUE(Read->ReturnIsTab());
}

// The picker's clock takes the colours of the component style: a new
// picker the default style's, and every style set later its own row; the
// custom style and those after the last listed one touch only the outer
// hub ring and the two fonts.
TEST(TimePickerDropDown, TheClocksLookFollowsTheComponentStyle)
{
  struct TCase {
    const char* Name;
    std::vector<TZURStyle> Styles; // applied in order to a new picker
    TColor Back, Pointer, Second, Shadow, Fonts;
  };
  const TCase Cases[] = {
      {"a new picker", {}, 0xFFEFE3, 0x723708, 0x723708, 0xFFFFFF, 0},
      {"silver with its own shadows", {tsOffice2010Silver}, 0xFFFFFF, 0xD2CDC8, 0xD2CDC8, 0xC0C0C0, 0},
      {"obsidian with light fonts", {tsOffice2007Obsidian}, 0x5C534C, 0xF2F1F0, 0xF2F1F0, 0xFFFFFF, 0xF2F1F0},
      {"custom after obsidian", {tsOffice2007Obsidian, tsCustom}, 0x5C534C, 0xF2F1F0, 0xF2F1F0, 0xFFFFFF, 0},
      {"a later style after obsidian", {tsOffice2007Obsidian, tsWindows8}, 0x5C534C, 0xF2F1F0, 0xF2F1F0, 0xFFFFFF, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPickerHost<TRurTimePickerDropDown> H;
    TWatchAppearance* A = H.Edit->WatchAppearance();
    // A new picker's ring is the default style's; a ring set since then
    // goes back to black with every style.
    if (!C.Styles.empty())
      A->SetCenterPointOuterBorderColor(0x123456);
    for (const TZURStyle S : C.Styles)
      H.Edit->SetComponentStyle(S);
    EXPECT_EQ(A->BackgroundColor(), C.Back);
    EXPECT_EQ(A->HourPointer(), C.Pointer);
    EXPECT_EQ(A->SecondPointer(), C.Second);
    EXPECT_EQ(A->HourPointerShadow(), C.Shadow);
    EXPECT_EQ(A->MinutePointerShadow(), C.Shadow);
    EXPECT_EQ(A->HourFont()->Color(), C.Fonts);
    EXPECT_EQ(A->AMPMFont()->Color(), C.Fonts);
    EXPECT_EQ(A->CenterPointOuterBorderColor(), TColor(0));
  }
}
