// The analogue clock: its geometry, clicks and keys as hours and minutes,
// animations run by a manual clock to their one OnChange, automatic mode,
// the presets and the style colours, and the faces it draws.
#include "PickerHost.h"

#include "grid/base/GDIPicture.h"
#include "grid/dropdown/RurWatch.h"

#include "platform/Bitmap.h"
#include "platform/Graphics.h"
#include "platform/ManualClock.h"
#include "platform/VirtualKeys.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QBuffer>
#include <QPainter>

#include <cmath>
#include <map>
#include <string>

namespace {

// The using declarations give MouseUp public access and inherit the constructors, so a test can
// hand a button release straight to the clock at exact client coordinates without synthesising Qt
// mouse events.
struct TTestWatch : TRurWatch {
  using TRurWatch::MouseUp;
  using TRurWatch::TRurWatch;
};

// A new form and clock for one test or one table row, so no style, time or handler carries over.
// The form is held by the unique_ptr; Watch is a plain pointer to a clock built with that form as
// owner and parent, must not outlive the host, and is never deleted here.
struct TWatchHost {
  std::unique_ptr<TForm> Form;
  TTestWatch* Watch = nullptr;
  TWatchHost()
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(100, 100, 300, 260);
    Watch = new TTestWatch(Form.get());
    Watch->SetParent(Form.get());
    // White around the face is what the pixel tests compare with: a point outside the circle is
    // expected to read 0xFFFFFF.
    Watch->SetColor(0xFFFFFF);
    Form->Show();
    // The event queue is pumped after Show so that a test starts from a form already on screen;
    // the tests that grab the widget pump again after their own changes.
    PumpDropDown();
  }
};

// Splits the time the clock shows, not the stored one, so the same helper also serves automatic
// mode, where the shown time comes from the now function plus an offset. Seconds and milliseconds
// are dropped, and midnight gives hour 0.
void WatchHourMinute(const TRurWatch* W, int32_t& H, int32_t& M)
{
  uint16_t Hh = 0, Mm = 0, Ss = 0, Zz = 0;
  DecodeTime(W->GetDisplayTime(), Hh, Mm, Ss, Zz);
  H = Hh;
  M = Mm;
}

} // namespace

// Pins the numbers the click and pixel tests rely on. A 180-pixel clock has its face inset by 10
// on each side, so the rectangle is 160 wide, the radius 80 and the centre (90, 90).
TEST(RurWatch, Geometry)
{
  TWatchHost H;
  EXPECT_EQ(H.Watch->Width(), 180);
  EXPECT_EQ(H.Watch->GetWatchRect(), (TRect{10, 10, 170, 170}));
  EXPECT_EQ(H.Watch->GetCenterPoint(), (TPoint{90, 90}));
  EXPECT_EQ(H.Watch->GetRadius(), 80);
  // An explicit size is centred in the control: (180 - 100) / 2 = 40, hence 40 to 140 on both
  // axes.
  H.Watch->Appearance()->SetSize(100);
  EXPECT_EQ(H.Watch->GetWatchRect(), (TRect{40, 40, 140, 140}));
  // The out-of-range value is dropped rather than clamped: the resolution stays at the 1 it had
  // before, not 30.
  H.Watch->SetResolution(31);
  EXPECT_EQ(H.Watch->Resolution(), 1) << "a resolution above 30 is ignored";
  EXPECT_EQ(H.Watch->Version(), QStringLiteral("1.2.1.1"));
  H.Watch->SetShowAMPM(false);
  // With the box hidden its rectangle collapses to a single point at -1, outside the client area,
  // so no click in the control can land in it.
  EXPECT_EQ(H.Watch->GetAMPMRect(), (TRect{-1, -1, -1, -1}));
}

// A release within the radius of 80 sets the hour from its angle and keeps the minute; one beyond
// it sets the minute and keeps the hour. The hour keeps its half of the day, and a release in the
// AM/PM box swaps the halves.
TEST(RurWatch, ClicksSetHoursAndMinutes)
{
  struct Case {
    const char* Name;
    int32_t StartHour, StartMinute, Resolution, X, Y;
    int32_t Hour, Minute;
  };
  // Angles run clockwise from 12. (90, 130) is straight down, so 6 in the morning and 18 in the
  // afternoon. (88, 40) is about 2 degrees short of a full turn and counts as 12, which is stored
  // as 0 in AM and 12 in PM. (72, 7) is 85 pixels from the centre at about 348 degrees, and 348 /
  // 6 = 58. With resolution 5 that becomes 60, shown as minute 0 with no carry into the hour.
  const Case Cases[] = {
      {"below the centre on the face, AM", 10, 20, 1, 90, 130, 6, 20},
      {"below the centre on the face, PM", 15, 20, 1, 90, 130, 18, 20},
      {"below the centre outside the face", 10, 20, 1, 90, 175, 10, 30},
      {"just left of 12 on the face, AM", 10, 20, 1, 88, 40, 0, 20},
      {"just left of 12 on the face, PM", 15, 20, 1, 88, 40, 12, 20},
      {"right of the centre", 10, 20, 1, 150, 90, 3, 20},
      {"up right on the face", 10, 20, 1, 130, 50, 1, 20},
      {"minute 58 outside the face", 10, 20, 1, 72, 7, 10, 58},
      {"minute 58 snapped to 5", 10, 20, 5, 72, 7, 10, 0},
      {"minute 9 snapped to 10", 10, 20, 5, 158, 40, 10, 10},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TWatchHost H;
    // Without animation the new time is in place when MouseUp returns; otherwise the hand would
    // still be travelling when the result is read.
    H.Watch->SetAnimation(false);
    H.Watch->SetResolution(C.Resolution);
    H.Watch->SetTime(EncodeTime(C.StartHour, C.StartMinute, 0, 0));
    H.Watch->MouseUp(mbLeft, 0, C.X, C.Y);
    int32_t Hh = 0, Mm = 0;
    WatchHourMinute(H.Watch, Hh, Mm);
    EXPECT_EQ(Hh, C.Hour);
    EXPECT_EQ(Mm, C.Minute);
  }
  TWatchHost H;
  H.Watch->SetAnimation(false);
  H.Watch->SetTime(EncodeTime(10, 20, 0, 0));
  int Changes = 0;
  // The handler is attached after SetTime so that the starting time is not counted, only the
  // change made by the click.
  H.Watch->OnChange = [&](TObject*) { ++Changes; };
  // The aim is taken from the clock's own rectangle, so the test does not depend on where the box
  // is laid out. The same rectangle is used for the second clock below, which has the same size.
  const TRect B = H.Watch->GetAMPMRect();
  H.Watch->MouseUp(mbLeft, 0, (B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2);
  int32_t Hh = 0, Mm = 0;
  WatchHourMinute(H.Watch, Hh, Mm);
  EXPECT_EQ(Hh, 22) << "the AM/PM box moves by half a day";
  EXPECT_FALSE(H.Watch->AM());
  EXPECT_EQ(Changes, 1);
  H.Watch->SetReadOnly(true);
  // On a clock that accepts input this point would turn 22 into 18, so an unchanged hour shows
  // that the click was refused.
  H.Watch->MouseUp(mbLeft, 0, 90, 130);
  WatchHourMinute(H.Watch, Hh, Mm);
  EXPECT_EQ(Hh, 22) << "read-only";

  // Animated, the box scrolls its text over before the half of the day
  // changes; the change itself is direct and raised once.
  TWatchHost A;
  A.Watch->SetTime(EncodeTime(22, 20, 0, 0));
  int AnimatedChanges = 0;
  A.Watch->OnChange = [&](TObject*) { ++AnimatedChanges; };
  A.Watch->MouseUp(mbLeft, 0, (B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2);
  WatchHourMinute(A.Watch, Hh, Mm);
  EXPECT_EQ(Hh, 10);
  EXPECT_TRUE(A.Watch->AM());
  // The clock runs with its animation on here, yet nothing waits or advances time: the hour, the
  // AM flag and the single event are all checked directly after MouseUp returns.
  EXPECT_FALSE(A.Watch->Animating());
  EXPECT_EQ(AnimatedChanges, 1);
}

// Keys are fed to HandleKey directly, so neither focus nor a key event is needed.
TEST(RurWatch, KeysChangeTheTime)
{
  struct Case {
    int32_t H, M;
    uint16_t Key;
    int32_t ToH, ToM;
  };
  // The two minute keys are not mirror images: right at 10:59 gives 10:00, keeping the hour, while
  // left at 10:00 borrows and gives 9:59, and at 0:00 gives 23:59. Page up and page down wrap the
  // hour between 23 and 0. End goes to the nearest full hour, with 30 rounding down and 45 up. The
  // letters choose a half of the day and do nothing if the time is already in it.
  const Case Cases[] = {
      {10, 30, VK_RIGHT, 10, 31}, {10, 59, VK_RIGHT, 10, 0},  {10, 30, VK_LEFT, 10, 29}, {10, 0, VK_LEFT, 9, 59},
      {0, 0, VK_LEFT, 23, 59},    {10, 30, VK_PRIOR, 11, 30}, {23, 30, VK_PRIOR, 0, 30}, {0, 30, VK_NEXT, 23, 30},
      {10, 30, VK_NEXT, 9, 30},   {10, 30, VK_HOME, 12, 30},  {10, 30, VK_END, 10, 0},   {10, 45, VK_END, 11, 0},
      {15, 30, 'A', 3, 30},       {3, 30, 'A', 3, 30},        {3, 30, 'P', 15, 30},      {15, 30, 'P', 15, 30},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.H << ":" << C.M << " key " << C.Key);
    TWatchHost H;
    H.Watch->SetAnimation(false);
    // A second other than 0 is needed here, since a key that rebuilt the time from hour and minute
    // alone would otherwise go unnoticed.
    H.Watch->SetTime(EncodeTime(C.H, C.M, 7, 0));
    H.Watch->HandleKey(C.Key);
    int32_t Hh = 0, Mm = 0;
    WatchHourMinute(H.Watch, Hh, Mm);
    EXPECT_EQ(Hh, C.ToH);
    EXPECT_EQ(Mm, C.ToM);
    uint16_t A = 0, B = 0, S = 0, Z = 0;
    // This reads the stored time, while WatchHourMinute above reads the shown one, so both are
    // covered after a key.
    DecodeTime(H.Watch->Time(), A, B, S, Z);
    EXPECT_EQ(S, 7) << "seconds stay";
  }
  TWatchHost H;
  // Unlike the keys, the setter does not wrap: a minute past 59 raises an exception.
  EXPECT_THROW(H.Watch->SetMinute(60), Exception);
}

// With animation on, SetHour and SetMinute only start the hand moving. The time is complete and
// OnChange is raised once when the hand lands, however many steps the factor makes of the journey.
TEST(RurWatch, AnimationsEndInOneChange)
{
  struct Case {
    const char* Name;
    int32_t H, M;
    bool Hour;
    int32_t Target, Factor;
    int32_t ToH, ToM;
  };
  // Minute 45 to 0 runs forward past 59 and takes the hour from 10 to 11, while 15 to 0 runs
  // backward and leaves the hour at 10. The rows with factor 0 and factor -4 show that unusual
  // factors still bring the hand to its target instead of running for ever.
  const Case Cases[] = {
      {"minute forward through 59", 10, 45, false, 0, 10, 11, 0},
      {"minute back to 0", 10, 15, false, 0, 10, 10, 0},
      {"minute up", 10, 15, false, 40, 10, 10, 40},
      {"hour down", 9, 5, true, 2, 10, 2, 5},
      {"hour up, factor 3", 1, 5, true, 20, 3, 20, 5},
      {"factor 0 goes in one step", 10, 15, false, 40, 0, 10, 40},
      {"negative factor", 1, 5, true, 7, -4, 7, 5},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The clock is declared before the host, so it is destroyed after it and is still there while
    // the watch is torn down. Its time moves only when the loop below advances it, which keeps the
    // test independent of real time.
    TManualClock Clock(1000);
    TWatchHost H;
    H.Watch->SetAnimationFactor(C.Factor);
    H.Watch->SetTime(EncodeTime(C.H, C.M, 0, 0));
    int Changes = 0;
    H.Watch->OnChange = [&](TObject*) { ++Changes; };
    if (C.Hour)
      H.Watch->SetHour(C.Target);
    else
      H.Watch->SetMinute(C.Target);
    EXPECT_TRUE(H.Watch->Animating());
    EXPECT_EQ(Changes, 0) << "nothing before the hand lands";
    int Steps = 0;
    // The limit of 200 turns a hand that never lands into a failed expectation below instead of an
    // endless loop.
    while (H.Watch->Animating() && Steps < 200) {
      Clock.Advance(1);
      ++Steps;
    }
    EXPECT_FALSE(H.Watch->Animating());
    // More than one advance shows that the hand did not jump to its target at the first tick.
    EXPECT_GT(Steps, 1);
    EXPECT_EQ(Changes, 1);
    int32_t Hh = 0, Mm = 0;
    WatchHourMinute(H.Watch, Hh, Mm);
    EXPECT_EQ(Hh, C.ToH);
    EXPECT_EQ(Mm, C.ToM);
  }
}

namespace {

// A date value holds whole days before the point and the time of day as the fraction, so the day
// number plus EncodeTime gives 14:25:40 on a fixed day.
TDateTime FixedWatchNow() { return 46000 + EncodeTime(14, 25, 40, 0); }

} // namespace

// In automatic mode the shown time is the current time moved by the offset in minutes: 14:25:40
// less 30 minutes is 13:55:40.
TEST(RurWatch, AutomaticModeFollowsTheClock)
{
  SetNowFunction(&FixedWatchNow);
  // The now function is shared by the whole process, so it must be put back however the test ends.
  // The guard is declared before the host and so runs after the host is gone.
  const auto Restore = qScopeGuard([] { SetNowFunction(nullptr); });
  TWatchHost H;
  H.Watch->Settings()->SetTimeOffset(-30);
  H.Watch->Settings()->SetAuto(true);
  int32_t Hh = 0, Mm = 0;
  WatchHourMinute(H.Watch, Hh, Mm);
  EXPECT_EQ(Hh, 13);
  EXPECT_EQ(Mm, 55);
  EXPECT_FALSE(H.Watch->AM());
  // Either input would show if it were accepted: the click would give hour 18 and page up would
  // give 14.
  H.Watch->MouseUp(mbLeft, 0, 90, 130);
  H.Watch->HandleKey(VK_PRIOR);
  WatchHourMinute(H.Watch, Hh, Mm);
  EXPECT_EQ(Hh, 13) << "mouse and keys are ignored";
}

// A style is a preset that resets the appearance and then applies its own values; a component
// style recolours what is already there. The steps share one clock on purpose, since several
// expectations depend on what the step before left behind.
TEST(RurWatch, PresetsAndComponentStyles)
{
  TWatchHost H;
  TWatchAppearance* A = H.Watch->Appearance();
  // A colour that no preset here uses serves as a marker: as long as it is still there, the
  // appearance has not been reset.
  A->SetBackgroundColor(0x123456);
  H.Watch->SetStyle(wsClassic);
  EXPECT_EQ(A->BackgroundColor(), 0x123456u) << "the current preset again does nothing";
  H.Watch->SetStyle(wsCustom);
  EXPECT_EQ(A->BackgroundColor(), 0x123456u) << "custom keeps the appearance";
  H.Watch->SetStyle(wsSuperNova);
  // Both lengths come from the side of the clock: 180 / 4.5 = 40 and 180 / 3 = 60.
  EXPECT_EQ(A->HourMarkLength(), 40);
  EXPECT_EQ(A->MinuteMarkLength(), 60);
  EXPECT_EQ(A->BackgroundColor(), 0xFFFFFFu) << "reset to the defaults first";
  EXPECT_FALSE(H.Watch->ShowNumbers());
  H.Watch->SetStyle(wsTower);
  EXPECT_EQ(A->Shape(), wsRect);
  EXPECT_EQ(A->TickMarks(), tmHours);
  EXPECT_EQ(A->HourFont()->Name(), QStringLiteral("Century"));

  // Three markers tell apart what the custom component style rewrites and what it leaves: the
  // border colour survives, the outer ring and the hour font turn black.
  A->SetBorderColor(0x111111);
  A->SetCenterPointOuterBorderColor(0x222222);
  A->HourFont()->SetColor(0x333333);
  H.Watch->SetComponentStyle(tsCustom);
  EXPECT_EQ(A->BorderColor(), 0x111111u) << "custom changes only the outer ring and the fonts";
  EXPECT_EQ(A->CenterPointOuterBorderColor(), 0u);
  EXPECT_EQ(A->HourFont()->Color(), 0u);
  H.Watch->SetComponentStyle(tsOffice2007Luna);
  EXPECT_EQ(A->BackgroundColor(), 0xFFEFE3u);
  EXPECT_EQ(A->CenterPointColor(), 0xFFEFE3u);
  EXPECT_EQ(A->HourPointer(), 0x723708u);
  EXPECT_EQ(A->SecondPointer(), 0x723708u);
  H.Watch->SetComponentStyle(tsOffice2010Silver);
  EXPECT_EQ(A->HourPointerShadow(), 0xC0C0C0u);
  H.Watch->SetComponentStyle(tsOffice2007Obsidian);
  EXPECT_EQ(A->AMPMFont()->Color(), 0xF2F1F0u);
}

// Lengths a preset takes from the clock's side are bytes: a large clock
// gets the largest length, not one wrapped round (1000 / 3 is 333, which
// wraps to 77).
TEST(RurWatch, PresetsOnALargeClockHoldTheirLengthsToAByte)
{
  TWatchHost H;
  // The side must be set before the preset, because the preset works out its lengths from the size
  // at the moment it is applied.
  H.Watch->SetBounds(0, 0, 1000, 1000);
  TWatchAppearance* A = H.Watch->Appearance();
  H.Watch->SetStyle(wsSuperNova);
  EXPECT_EQ(A->HourMarkLength(), 222); // 1000 / 4.5, in range
  EXPECT_EQ(A->MinuteMarkLength(), 255);
  H.Watch->SetStyle(wsSports);
  // 1000 / 3.6 is about 277, past the range of a byte, so the largest value is kept.
  EXPECT_EQ(A->CenterPointSize(), 255);
}

// What each preset sets besides the defaults it starts from, on the
// 180-pixel clock, value by value as the preset table lists them.
TEST(RurWatch, PresetValues)
{
  using TGet = uint32_t (*)(const TRurWatch&);
  // Maps a field name in the table to a getter. The lambdas capture nothing and so convert to
  // plain function pointers, and each returns uint32_t so that enums, colours, bytes and switches
  // can share one column of expected values.
  static const std::map<std::string, TGet> Fields = {
      {"Shape", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->Shape(); }},
      {"BackgroundColor", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->BackgroundColor(); }},
      {"BackgroundColorTo", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->BackgroundColorTo(); }},
      {"Gradient", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->BackgroundGradient(); }},
      {"BorderColor", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->BorderColor(); }},
      {"BorderWidth", [](const TRurWatch& W) -> uint32_t { return uint32_t(W.Appearance()->BorderWidth()); }},
      {"PointerStyle", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->PointerStyle(); }},
      {"HourPointer", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->HourPointer(); }},
      {"MinutePointer", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->MinutePointer(); }},
      {"SecondPointer", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->SecondPointer(); }},
      {"HourPointerSize", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->HourPointerSize(); }},
      {"MinutePointerSize", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->MinutePointerSize(); }},
      {"HourShadow", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->HourPointerShadow(); }},
      {"MinuteShadow", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->MinutePointerShadow(); }},
      {"HourColor", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->HourColor(); }},
      {"MinuteColor", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->MinuteColor(); }},
      {"HourMarkLength", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->HourMarkLength(); }},
      {"HourMarkWidth", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->HourMarkWidth(); }},
      {"MinuteMarkLength", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->MinuteMarkLength(); }},
      {"HourMarkStyle", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->HourMarkStyle(); }},
      {"TickMarks", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->TickMarks(); }},
      {"HubColor", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->CenterPointColor(); }},
      {"HubSize", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->CenterPointSize(); }},
      {"InnerRing", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->CenterPointBorderColor(); }},
      {"OuterRing", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->CenterPointOuterBorderColor(); }},
      {"AMPMColor", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->AMPMColor(); }},
      {"AMPMBorderColor", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->AMPMBorderColor(); }},
      {"AMPMFrame", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->AMPMFrame(); }},
      {"HourFontSize", [](const TRurWatch& W) -> uint32_t { return uint32_t(W.Appearance()->HourFont()->Size()); }},
      {"HourFontBold", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->HourFont()->Style(); }},
      {"HourFontColor", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->HourFont()->Color(); }},
      {"AMPMFontSize", [](const TRurWatch& W) -> uint32_t { return uint32_t(W.Appearance()->AMPMFont()->Size()); }},
      {"AMPMFontColor", [](const TRurWatch& W) -> uint32_t { return W.Appearance()->AMPMFont()->Color(); }},
      {"ShowNumbers", [](const TRurWatch& W) -> uint32_t { return W.ShowNumbers(); }},
      {"ShowAMPM", [](const TRurWatch& W) -> uint32_t { return W.ShowAMPM(); }},
      {"Animation", [](const TRurWatch& W) -> uint32_t { return W.Animation(); }},
      {"AnimationFactor", [](const TRurWatch& W) -> uint32_t { return uint32_t(W.AnimationFactor()); }},
  };
  // A font's style is a set of bits indexed by the style constants, so the expected value is the
  // bit and not the constant itself.
  constexpr uint32_t Bold = 1 << fsBold;
  // A row states one field of one preset, and the order of rows does not matter because the loop
  // below picks them by style. Colours are written with red in the lowest byte, so 0x0000FF is
  // red.
  const struct {
    TWatchStyle Style;
    const char* Field;
    uint32_t Want;
  } Rows[] = {
      {wsClassic, "HourPointer", 0},
      {wsClassic, "HourPointerSize", 5},
      {wsClassic, "HourShadow", clBtnShadow},
      {wsClassic, "HourMarkLength", 8},
      {wsClassic, "MinuteMarkLength", 4},
      {wsClassic, "HourFontSize", 10},
      {wsClassic, "HourFontBold", Bold},
      {wsClassic, "ShowNumbers", 1},
      {wsClassic, "ShowAMPM", 1},
      {wsClassic, "Animation", 1},
      {wsClassic, "AnimationFactor", 10},
      {wsTower, "Shape", wsRect},
      {wsTower, "BackgroundColor", 0xB1F0FE},
      {wsTower, "BackgroundColorTo", 0x5BCCE8},
      {wsTower, "Gradient", wgDiagonalForward},
      {wsTower, "BorderWidth", 1},
      {wsTower, "PointerStyle", psPointer},
      {wsTower, "HourPointerSize", 5},
      {wsTower, "SecondPointer", 0x002BD5},
      {wsTower, "TickMarks", tmHours},
      {wsTower, "ShowNumbers", 0},
      {wsTower, "HourFontBold", Bold},
      {wsTower, "HourFontColor", clWindowText},
      {wsTower, "HubColor", 0x002BD5},
      {wsTower, "HubSize", 6},
      {wsTower, "AMPMFrame", apRect},
      {wsFluorescent, "Shape", wsRoundRect},
      {wsFluorescent, "BackgroundColor", 0},
      {wsFluorescent, "BackgroundColorTo", 0},
      {wsFluorescent, "BorderColor", 0xFF3E3E},
      {wsFluorescent, "HourPointer", 0xFF3E3E},
      {wsFluorescent, "MinutePointer", 0xFF3E3E},
      {wsFluorescent, "HourPointerSize", 2},
      {wsFluorescent, "MinutePointerSize", 2},
      {wsFluorescent, "HourColor", 0xFF3E3E},
      {wsFluorescent, "MinuteColor", 0xFF3E3E},
      {wsFluorescent, "HourMarkLength", 10},
      {wsFluorescent, "HourMarkWidth", 2},
      {wsFluorescent, "HourMarkStyle", hmsQuartDblLine},
      {wsFluorescent, "TickMarks", tmHours},
      {wsFluorescent, "ShowNumbers", 0},
      {wsFluorescent, "ShowAMPM", 0},
      {wsFluorescent, "HourFontSize", 8},
      {wsFluorescent, "HourFontColor", clWindowText},
      {wsFluorescent, "HubColor", 0xFF3E3E},
      {wsFluorescent, "HubSize", 20},
      {wsFluorescent, "InnerRing", 0},
      {wsFluorescent, "OuterRing", 0},
      {wsFluorescent, "AMPMFontSize", 10},
      {wsFluorescent, "AMPMFontColor", clWindowText},
      {wsFluorescent, "AMPMFrame", apRoundRect},
      {wsEmerald, "Shape", wsRect},
      {wsEmerald, "BackgroundColor", 0x3AE800},
      {wsEmerald, "BackgroundColorTo", 0},
      {wsEmerald, "Gradient", wgDiagonalForward},
      {wsEmerald, "BorderColor", 0x3AE800},
      {wsEmerald, "PointerStyle", psPointer},
      {wsEmerald, "MinutePointer", 0x40FF00},
      {wsEmerald, "HourPointerSize", 5},
      {wsEmerald, "SecondPointer", 0x00FFFF},
      {wsEmerald, "HourColor", 0x3AE800},
      {wsEmerald, "HourFontColor", 0x3AE800},
      {wsEmerald, "HubColor", 0x38E100},
      {wsEmerald, "HubSize", 16},
      {wsEmerald, "InnerRing", 0x40FF00},
      {wsEmerald, "OuterRing", 0},
      {wsEmerald, "AMPMColor", clNone},
      {wsEmerald, "AMPMFontColor", 0xA00000},
      {wsEmerald, "AMPMFrame", apRoundRect},
      {wsBlueStar, "Shape", wsRoundRect},
      {wsBlueStar, "BackgroundColor", 0xFFD5D5},
      {wsBlueStar, "BackgroundColorTo", 0xA00000},
      {wsBlueStar, "Gradient", wgRadial},
      {wsBlueStar, "HourPointer", 0xA00000},
      {wsBlueStar, "ShowNumbers", 1},
      {wsBlueStar, "ShowAMPM", 1},
      {wsBlueStar, "HourFontColor", 0xFFD5D5},
      {wsBlueStar, "AMPMColor", clNone},
      {wsBlueStar, "AMPMBorderColor", clNone},
      {wsBlueStar, "AMPMFontSize", 10},
      {wsBlueStar, "AMPMFontColor", 0xA00000},
      {wsFuchsia, "Shape", wsRect},
      {wsFuchsia, "BorderColor", 0xFFD0FF},
      {wsFuchsia, "MinutePointerSize", 2},
      {wsFuchsia, "SecondPointer", 0xDD68DD},
      {wsFuchsia, "MinuteColor", 0xFFD0FF},
      {wsFuchsia, "TickMarks", tmQuartHours},
      {wsFuchsia, "ShowAMPM", 0},
      {wsFuchsia, "HubSize", 20},
      {wsFuchsia, "InnerRing", 0xDD68DD},
      {wsFuchsia, "OuterRing", 0},
      {wsBlack, "BackgroundColor", 0x202020},
      {wsBlack, "BackgroundColorTo", clNone},
      {wsBlack, "MinutePointer", 0xFFFFFF},
      {wsBlack, "HourColor", 0x585858},
      {wsBlack, "MinuteColor", 0x585858},
      {wsBlack, "MinuteMarkLength", 4},
      {wsBlack, "ShowNumbers", 1},
      {wsBlack, "ShowAMPM", 0},
      {wsBlack, "HourFontSize", 11},
      {wsBlack, "HourFontColor", 0xFFFFFF},
      {wsBlack, "HubColor", 0xFFFFFF},
      {wsBlack, "InnerRing", 0xFFFFFF},
      {wsBlack, "OuterRing", 0xFFFFFF},
      {wsBlackWhite, "BackgroundColor", 0xFFFFFF},
      {wsBlackWhite, "BorderWidth", 8},
      {wsBlackWhite, "PointerStyle", psPointer},
      {wsBlackWhite, "SecondPointer", 0x000080},
      {wsBlackWhite, "HourColor", 0x585858},
      {wsBlackWhite, "TickMarks", tmQuartHours},
      {wsBlackWhite, "HourFontSize", 14},
      {wsBlackWhite, "HourFontBold", Bold},
      {wsBlackWhite, "HubSize", 8},
      {wsBlackWhite, "OuterRing", 0},
      {wsGray, "BackgroundColor", 0xD1D1D1},
      {wsGray, "BackgroundColorTo", 0x6C6C6C},
      {wsGray, "Gradient", wgRadial},
      {wsGray, "BorderColor", 0x454545},
      {wsGray, "HourPointer", 0x4E4E4E},
      {wsGray, "HourPointerSize", 1},
      {wsGray, "MinutePointerSize", 1},
      {wsGray, "HourShadow", clNone},
      {wsGray, "MinuteShadow", clNone},
      {wsGray, "SecondPointer", 0x0000FF},
      {wsGray, "HourColor", 0},
      {wsGray, "ShowAMPM", 1},
      {wsGray, "HourFontSize", 8},
      {wsGray, "HourFontBold", 0},
      {wsGray, "InnerRing", 0x454545},
      {wsGray, "OuterRing", clNone},
      {wsGray, "AMPMFontSize", 10},
      {wsSuperNova, "BackgroundColorTo", 0xD1D3D3},
      {wsSuperNova, "BorderColor", clNone},
      {wsSuperNova, "HourShadow", clBtnShadow},
      {wsSuperNova, "MinuteColor", 0x808080},
      {wsSuperNova, "ShowNumbers", 0},
      {wsSuperNova, "ShowAMPM", 0},
      {wsSuperNova, "HubSize", 10},
      {wsSuperNova, "OuterRing", 0},
      {wsSports, "BackgroundColor", 0},
      {wsSports, "BorderWidth", 1},
      {wsSports, "HourPointer", 0x0000FF},
      {wsSports, "MinutePointer", 0x00FFFF},
      {wsSports, "MinutePointerSize", 2},
      {wsSports, "MinuteShadow", clNone},
      {wsSports, "SecondPointer", 0x188BFE},
      {wsSports, "HourColor", 0xABB0B1},
      {wsSports, "MinuteMarkLength", 1},
      {wsSports, "TickMarks", tmQuartHours},
      {wsSports, "ShowAMPM", 0},
      {wsSports, "HourFontSize", 9},
      {wsSports, "HourFontColor", 0x797979},
      {wsSports, "HubColor", 0x191919},
      {wsSports, "HubSize", 50}, // 180 / 3.6
      {wsSports, "InnerRing", 0xFF0000},
      {wsSports, "OuterRing", 0},
      {wsSmooth, "BackgroundColorTo", 0xABB0B1},
      {wsSmooth, "BorderColor", 0x585858},
      {wsSmooth, "HourPointer", 0x4A4A4A},
      {wsSmooth, "HourShadow", 0xB2B2B2},
      {wsSmooth, "MinuteShadow", 0xB2B2B2},
      {wsSmooth, "SecondPointer", 0x4A4A4A},
      {wsSmooth, "MinuteColor", 0x808080},
      {wsSmooth, "MinuteMarkLength", 1},
      {wsSmooth, "ShowNumbers", 1},
      {wsSmooth, "HubColor", 0xFFFFFF},
      {wsSmooth, "HubSize", 6},
      {wsSmooth, "InnerRing", 0},
      {wsSmooth, "OuterRing", 0x4A4A4A},
  };
  // This list drives the loop: rows above are checked only for a style that also appears here, so
  // a new preset needs an entry in both tables.
  const struct {
    TWatchStyle Style;
    const char* HourFont;
  } Names[] = {{wsClassic, "Comic Sans MS"},     {wsTower, "Century"},
               {wsFluorescent, "MS Sans Serif"}, {wsEmerald, "MS Sans Serif"},
               {wsBlueStar, "MS Sans Serif"},    {wsFuchsia, "MS Sans Serif"},
               {wsBlack, "Century Gothic"},      {wsBlackWhite, "Century Gothic"},
               {wsGray, "Comic Sans MS"},        {wsSuperNova, "Tahoma"},
               {wsSports, "Times New Roman"},    {wsSmooth, "Times New Roman"}};
  TWatchHost H;
  // Some expected values depend on the side, such as the sports hub of 180 / 3.6 = 50, so a
  // different default size should stop the test here rather than fail rows further down.
  ASSERT_EQ(H.Watch->Width(), 180);
  ASSERT_EQ(H.Watch->Height(), 180);
  // The switches start on and off: a preset sets those it names either
  // way and keeps the others.
  for (const bool Start : {false, true})
    for (const auto& N : Names) {
      SCOPED_TRACE(Start ? "switches on" : "switches off");
      // Setting the style already in force does nothing, and a new clock is already classic. Going
      // through custom makes the next SetStyle a real change, and custom itself leaves the
      // appearance alone.
      H.Watch->SetStyle(wsCustom);
      H.Watch->SetShowNumbers(Start);
      H.Watch->SetShowAMPM(Start);
      H.Watch->SetAnimation(Start);
      // 3 differs from the 10 that the classic preset sets, so it shows whether a preset has
      // written the factor.
      H.Watch->SetAnimationFactor(3);
      H.Watch->SetStyle(N.Style);
      EXPECT_EQ(H.Watch->Appearance()->HourFont()->Name(), QString::fromLatin1(N.HourFont)) << int(N.Style);
      for (const auto& R : Rows) {
        if (R.Style != N.Style)
          continue;
        const auto F = Fields.find(R.Field);
        // A field name missing from the map ends the test with that name in the message, before
        // the end iterator could be dereferenced.
        ASSERT_NE(F, Fields.end()) << R.Field;
        EXPECT_EQ(F->second(*H.Watch), R.Want) << "preset " << int(R.Style) << ", " << R.Field;
      }
      if (N.Style == wsTower) {
        EXPECT_EQ(H.Watch->ShowAMPM(), Start) << "the tower names no AM/PM switch";
      }
      if (N.Style != wsClassic) {
        EXPECT_EQ(H.Watch->Animation(), Start) << "only the classic preset sets the animation";
        EXPECT_EQ(H.Watch->AnimationFactor(), 3);
      }
    }
}

// Each case dirties the font first, so that a font back at its default can be told from one that
// was never touched.
TEST(RurWatch, PresetsTouchTheAmPmFontOnlyWhereTheyNameIt)
{
  // A preset leaves every setting it does not name at its default; the
  // default AM/PM font is Tahoma, a preset that names the font makes it
  // "MS Sans Serif" regular.
  const struct {
    TWatchStyle Style;
    const char* Name;
  } Cases[] = {{wsClassic, "Tahoma"},        {wsTower, "Tahoma"},           {wsFluorescent, "MS Sans Serif"},
               {wsEmerald, "MS Sans Serif"}, {wsBlueStar, "MS Sans Serif"}, {wsFuchsia, "MS Sans Serif"},
               {wsBlack, "Tahoma"},          {wsBlackWhite, "Tahoma"},      {wsGray, "MS Sans Serif"},
               {wsSuperNova, "Tahoma"},      {wsSports, "Tahoma"},          {wsSmooth, "Tahoma"}};
  for (const auto& C : Cases) {
    TWatchHost H;
    // The pointer is taken before the preset and read after it, so the test also relies on presets
    // changing this font object in place rather than replacing it.
    TFont* F = H.Watch->Appearance()->AMPMFont();
    // Neither this name nor bold is expected from any preset, so whatever is read afterwards was
    // put there by the reset or by the preset itself.
    F->SetName(QStringLiteral("Courier"));
    F->SetStyle(1 << fsBold);
    H.Watch->SetStyle(wsCustom);
    H.Watch->SetStyle(C.Style);
    EXPECT_EQ(F->Name(), QString::fromLatin1(C.Name)) << int(C.Style);
    EXPECT_EQ(F->Style(), 0) << int(C.Style);
  }
}

TEST(RurWatch, FacesOfEveryPreset)
{
  // Every preset's face side by side at 10:10, four to a row.
  constexpr int32_t Side = 180;
  const TWatchStyle Presets[] = {wsClassic, wsTower,      wsFluorescent, wsEmerald,   wsBlueStar, wsFuchsia,
                                 wsBlack,   wsBlackWhite, wsGray,        wsSuperNova, wsSports,   wsSmooth};
  // Four columns by three rows, 720 by 540 pixels, exactly filled by the twelve presets. A longer
  // list would need more rows, or the extra faces would be drawn outside the image.
  QImage Sheet(4 * Side, 3 * Side, QImage::Format_RGB32);
  Sheet.fill(Qt::white);
  QPainter P(&Sheet);
  int32_t I = 0;
  for (const TWatchStyle S : Presets) {
    TWatchHost H;
    H.Watch->SetStyle(wsCustom);
    H.Watch->SetStyle(S);
    // Animation is switched off after the preset because the classic preset turns it on. In the
    // other order its hands could still be moving when the face is grabbed.
    H.Watch->SetAnimation(false);
    H.Watch->SetTime(EncodeTime(10, 10, 0, 0));
    PumpDropDown();
    const QImage Face = GrabWidget(H.Watch->WidgetOrNull());
    // The index gives the column by remainder and the row by division: the gray preset is number
    // 8, so it goes to column 0 of row 2, at (0, 360).
    P.drawImage((I % 4) * Side, (I / 4) * Side, Face);
    ++I;
  }
  // The painter has to be finished before the sheet it paints on is compared.
  P.end();
  EXPECT_GOLDEN(Sheet, QStringLiteral("watch_presets"), 40, 2500);
}

// The face is stripped to a flat fill and the hands, so that single pixels can be predicted from
// the geometry.
TEST(RurWatch, FaceDrawingFollowsTheAppearance)
{
  TWatchHost H;
  H.Watch->SetAnimation(false);
  H.Watch->SetTime(EncodeTime(3, 0, 0, 0));
  TWatchAppearance* A = H.Watch->Appearance();
  A->SetBackgroundColor(0x00FF00);
  // With no second colour there is no gradient, and the fill reads as exactly the first colour.
  A->SetBackgroundColorTo(clNone);
  A->SetTickMarks(tmNone);
  H.Watch->SetShowNumbers(false);
  H.Watch->SetShowAMPM(false);
  PumpDropDown();
  QImage Image = GrabWidget(H.Watch->WidgetOrNull());
  // (60, 120) is about 42 pixels from the centre: on the face, below and left of it, away from the
  // hands at 12 and 3.
  EXPECT_EQ(PixelOf(Image, 60, 120), TColor(0x00FF00)) << "face filled";
  EXPECT_EQ(PixelOf(Image, 3, 3), TColor(0xFFFFFF)) << "outside the circle";
  // 30 pixels to the right of the centre, on the line of the hour hand at 3:00.
  EXPECT_EQ(PixelOf(Image, 120, 90), TColor(0)) << "the hour hand at 3";
  A->SetShape(wsRect);
  PumpDropDown();
  Image = GrabWidget(H.Watch->WidgetOrNull());
  EXPECT_EQ(PixelOf(Image, 6, 6), TColor(0x00FF00)) << "a square face fills the corners";
}

// A form file keeps the clock's preset, the appearance changed after it,
// the settings, the time and the clock's options.
TEST(RurWatch, SettingsTravelWithTheForm)
{
  TWatchHost H;
  // Names are needed for the round trip: ReadBack looks the clock up by its name in the form it
  // has read.
  H.Form->SetName(QStringLiteral("Survey"));
  H.Watch->SetName(QStringLiteral("Clock"));
  // The preset comes first because it resets the appearance; the changes below would be lost if it
  // were applied after them.
  H.Watch->SetStyle(wsTower);
  // This is the delicate case: a writer that skips values equal to the plain default would leave 4
  // out, and applying the preset on reading would then bring back 1.
  H.Watch->Appearance()->SetBorderWidth(4); // the plain default, not the preset's 1
  H.Watch->Appearance()->SetTickMarks(tmQuartHours);
  H.Watch->Appearance()->HourFont()->SetSize(15);
  H.Watch->Settings()->SetTimeOffset(90);
  H.Watch->Settings()->SetSecond(false);
  H.Watch->SetAnimation(false);
  H.Watch->SetAnimationFactor(4);
  H.Watch->SetReadOnly(true);
  H.Watch->SetShowAMPM(false);
  H.Watch->SetResolution(15);
  // A time is a fraction of a day, and 0.25 * 24 = 6 hours.
  H.Watch->SetTime(0.25); // 06:00
  ExpectPublishedEvent(H.Watch, "OnChange");

  TForm Other(nullptr);
  auto* Read = ReadBack<TRurWatch>(H.Form.get(), Other, QStringLiteral("Clock"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->Style(), wsTower);
  EXPECT_EQ(Read->Appearance()->Shape(), wsRect) << "the preset's own face";
  EXPECT_EQ(Read->Appearance()->BorderWidth(), 4);
  EXPECT_EQ(Read->Appearance()->TickMarks(), tmQuartHours);
  EXPECT_EQ(Read->Appearance()->HourFont()->Size(), 15);
  EXPECT_EQ(Read->Settings()->TimeOffset(), 90);
  EXPECT_FALSE(Read->Settings()->Second());
  EXPECT_FALSE(Read->Animation());
  EXPECT_EQ(Read->AnimationFactor(), 4);
  EXPECT_TRUE(Read->ReadOnly());
  EXPECT_FALSE(Read->ShowAMPM());
  EXPECT_EQ(Read->Resolution(), 15);
  EXPECT_DOUBLE_EQ(Read->Time(), 0.25);
}

// A preset read from the form switches the numbers and the AM/PM box off
// again: switched back on after the preset, they must come back on.
TEST(RurWatch, SwitchesTurnedBackOnAfterAPresetTravelWithTheForm)
{
  TWatchHost H;
  H.Form->SetName(QStringLiteral("Survey"));
  H.Watch->SetName(QStringLiteral("Clock"));
  H.Watch->SetStyle(wsSuperNova);
  // These checks make sure that the preset has really switched both off; otherwise the two values
  // read back at the end would prove nothing.
  ASSERT_FALSE(H.Watch->ShowNumbers());
  ASSERT_FALSE(H.Watch->ShowAMPM());
  H.Watch->SetShowNumbers(true);
  H.Watch->SetShowAMPM(true);
  TForm Other(nullptr);
  auto* Read = ReadBack<TRurWatch>(H.Form.get(), Other, QStringLiteral("Clock"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->Style(), wsSuperNova);
  EXPECT_TRUE(Read->ShowNumbers());
  EXPECT_TRUE(Read->ShowAMPM());
}

namespace {

// A pixel of Colour laid over Back at Alpha out of 255, channel by channel.
TColor BlendOver(TColor Colour, TColor Back, int Alpha)
{
  const auto Mix = [&](int Shift) {
    const int C = (Colour >> Shift) & 0xFF, B = (Back >> Shift) & 0xFF;
    return static_cast<TColor>((C * Alpha + B * (255 - Alpha) + 127) / 255) << Shift;
  };
  return Mix(0) | Mix(8) | Mix(16);
}

// Compares the three low bytes one by one, with the tolerance itself still allowed. The bytes are
// turned into int before the subtraction, since an unsigned difference would wrap when B is the
// larger. The top byte is ignored.
bool NearColour(TColor A, TColor B, int Tolerance)
{
  for (const int Shift : {0, 8, 16})
    if (std::abs(int((A >> Shift) & 0xFF) - int((B >> Shift) & 0xFF)) > Tolerance)
      return false;
  return true;
}

} // namespace

// A hand's shadow is the shadow colour's three low bytes as red, green and
// blue at alpha 80: a system colour's number is not looked up.
TEST(RurWatch, HandShadowsTakeTheColoursLowBytes)
{
  // Expected is the blend with the green face. The grey, for example, gives 0x38E738: 178 * 80 /
  // 255 is about 56 in the outer bytes, and the green that shows through lifts the middle one to
  // 231. With clNone no shadow is drawn and the plain face colour remains.
  const struct {
    const char* Name;
    TColor Shadow;
    TColor Expected; // over the green face
  } Cases[] = {
      {"the button-shadow system colour", clBtnShadow, BlendOver(0x000010, 0x00FF00, 80)},
      {"a plain grey", 0xB2B2B2, BlendOver(0xB2B2B2, 0x00FF00, 80)},
      {"none", clNone, 0x00FF00},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TWatchHost H;
    H.Watch->SetAnimation(false);
    H.Watch->SetTime(EncodeTime(3, 0, 0, 0));
    TWatchAppearance* A = H.Watch->Appearance();
    A->SetBackgroundColor(0x00FF00);
    A->SetTickMarks(tmNone);
    A->SetHourPointerShadow(C.Shadow);
    H.Watch->SetShowNumbers(false);
    H.Watch->SetShowAMPM(false);
    PumpDropDown();
    const QImage Image = GrabWidget(H.Watch->WidgetOrNull());
    // The hour hand at 3 runs along y = 90, 4 pixels wide; its shadow lies
    // 3 pixels lower, so y = 94 is shadow alone.
    const TColor Seen = PixelOf(Image, 110, 94);
    // A difference of 3 per channel allows for the painter rounding its blend differently from
    // BlendOver.
    EXPECT_TRUE(NearColour(Seen, C.Expected, 3)) << std::hex << Seen << " expected " << C.Expected;
  }
}

namespace {

// The now function is a plain function pointer and cannot carry captured state, so the time a test
// wants lives in this variable. Assigning it moves the time for every clock in automatic mode at
// once.
TDateTime WatchNow = 0;
TDateTime MovableWatchNow() { return WatchNow; }

} // namespace

// In automatic mode the AM/PM box turns with the clock: the shown time
// passing noon repaints the face with "PM", as a clock started after noon
// shows it.
TEST(RurWatch, AutomaticModeTurnsTheAmPmBoxAtNoon)
{
  SetNowFunction(&MovableWatchNow);
  const auto Restore = qScopeGuard([] { SetNowFunction(nullptr); });
  // Repaints the clock, lets the paint happen and cuts out just the AM/PM box, so that the hands
  // and the rest of the face elsewhere do not affect the comparison.
  const auto Box = [](TWatchHost& H) {
    H.Watch->Repaint();
    PumpDropDown();
    const QImage Image = GrabWidget(H.Watch->WidgetOrNull());
    const TRect B = H.Watch->GetAMPMRect();
    return Image.copy(B.Left, B.Top, B.Width(), B.Height());
  };
  WatchNow = 46000 + EncodeTime(12, 1, 0, 0);
  TWatchHost Afternoon;
  Afternoon.Watch->Settings()->SetAuto(true);
  // The reference has to be taken before the time is moved back to 11:59: both clocks read the
  // same variable, and this one would turn to AM at its next paint.
  const QImage Pm = Box(Afternoon);

  WatchNow = 46000 + EncodeTime(11, 59, 0, 0);
  TWatchHost Morning;
  Morning.Watch->Settings()->SetAuto(true);
  const QImage Am = Box(Morning);
  // If the two boxes were equal, the final comparison would succeed even for a box that never
  // turned, so the test stops here.
  ASSERT_NE(Am, Pm) << "the two texts look alike";
  WatchNow = 46000 + EncodeTime(12, 1, 0, 0);
  Morning.Watch->Repaint();
  EXPECT_FALSE(Morning.Watch->AM());
  // Both images are taken at 12:01, so any hand crossing the box lies in the same place and the
  // pixels can be compared exactly.
  EXPECT_EQ(Box(Morning), Pm) << "the box still reads AM after noon";
}

// A picture other than a PNG is stretched over the face with the colour of
// its top-left pixel left clear.
TEST(RurWatch, StretchedPictureLeavesItsCornerColourClear)
{
  TWatchHost H;
  H.Watch->SetAnimation(false);
  H.Watch->SetTime(EncodeTime(3, 0, 0, 0));
  H.Watch->SetShowNumbers(false);
  H.Watch->SetShowAMPM(false);
  TWatchAppearance* A = H.Watch->Appearance();
  A->SetTickMarks(tmNone);
  TBitmap Picture;
  Picture.SetSize(20, 20);
  // In this byte order 0xFF0000 is blue, so the left half, including the top-left pixel, is blue
  // and the right half red.
  Picture.Canvas()->Brush()->SetColor(0xFF0000);
  Picture.Canvas()->FillRect(TRect{0, 0, 10, 20});
  Picture.Canvas()->Brush()->SetColor(0x0000FF);
  Picture.Canvas()->FillRect(TRect{10, 0, 20, 20});
  TPicture P;
  P.Assign(&Picture);
  A->SetPicture(&P);
  PumpDropDown();
  const QImage Image = GrabWidget(H.Watch->WidgetOrNull());
  // Both sample points are about 67 pixels from the centre, inside the circle, one on each side of
  // the middle line at x = 90. The blue half drops out and leaves the white face behind it.
  EXPECT_EQ(PixelOf(Image, 45, 40), TColor(0xFFFFFF)) << "the corner's blue is clear";
  EXPECT_EQ(PixelOf(Image, 135, 40), TColor(0x0000FF)) << "the red half stretched over the right";
}

// A PNG picture is drawn at its own size at the client area's top-left:
// not stretched, and its top-left colour stays.
TEST(RurWatch, PngPictureKeepsItsOwnSize)
{
  TWatchHost H;
  H.Watch->SetAnimation(false);
  H.Watch->SetTime(EncodeTime(3, 0, 0, 0));
  H.Watch->SetShowNumbers(false);
  H.Watch->SetShowAMPM(false);
  TWatchAppearance* A = H.Watch->Appearance();
  A->SetTickMarks(tmNone);
  // The border and the hub are removed so that only the picture and the plain background remain to
  // be sampled.
  A->SetBorderWidth(0);
  A->SetCenterPointSize(0);
  // The picture is built in memory as two halves of 10 columns each, so that the test needs no
  // image file.
  QImage I(20, 20, QImage::Format_RGB32);
  for (int Y = 0; Y < 20; ++Y)
    for (int X = 0; X < 20; ++X)
      I.setPixel(X, Y, X < 10 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  I.save(&Buffer, "PNG");
  TMemoryStream S;
  S.Write(Bytes.constData(), int32_t(Bytes.size()));
  // Writing leaves the stream at its end; without going back to the start the picture would find
  // nothing to load.
  S.SetPosition(0);
  TGDIPPicture Png;
  Png.LoadFromStream(S);
  TPicture P;
  P.Assign(&Png);
  A->SetPicture(&P);
  PumpDropDown();
  const QImage Image = GrabWidget(H.Watch->WidgetOrNull());
  // qRgb red becomes 0x0000FF here, because a colour value keeps red in its lowest byte. This half
  // also has the colour of the top-left pixel, which a stretched picture would have left clear.
  EXPECT_EQ(PixelOf(Image, 3, 10), TColor(0x0000FF)) << "its red half at the top-left";
  EXPECT_EQ(PixelOf(Image, 15, 10), TColor(0xFF0000)) << "its blue half beside it";
  // At x = 135 a picture stretched over the control would show its blue half; at its own width of
  // 20 it ends long before.
  EXPECT_EQ(PixelOf(Image, 135, 10), TColor(0xFFFFFF)) << "not stretched over the control";
}

// Besides its own settings the clock offers the usual control settings and
// the mouse, drag and dock events to a form file.
TEST(RurWatch, PublishesTheUsualControlSettingsAndEvents)
{
  TWatchHost H;
  for (const char* Name : {"OnDragDrop", "OnDragOver", "OnStartDock", "OnEndDock", "OnStartDrag", "OnEndDrag",
                           "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnMouseEnter", "OnMouseLeave"}) {
    SCOPED_TRACE(Name);
    // The helper's fatal check returns only from the helper itself, so one missing event does not
    // keep the remaining names from being tested.
    ExpectPublishedEvent(H.Watch, Name);
  }
  for (const char* Name : {"Anchors", "Constraints", "DragCursor", "DragKind", "PopupMenu", "TabOrder", "TabStop"}) {
    SCOPED_TRACE(Name);
    // Only the presence of these settings is checked, not their kind as for the events.
    EXPECT_NE(GetPropInfo(H.Watch, QString::fromLatin1(Name)), nullptr);
  }
}

// The face is painted afresh on every paint: an appearance taken over by
// Assign changes colours without telling (only three of its settings
// raise OnChange), and the next paint must still show them. The time
// picker hands its appearance over this way at every drop-down.
TEST(RurWatch, AnAssignedLookShowsAtTheNextPaint)
{
  TWatchHost H;
  // A first paint with the old look is essential: if the clock kept a finished face, it would have
  // one by now, and the paint after the assignment would show the stale colour.
  H.Watch->Repaint();
  PumpDropDown();
  TWatchAppearance Look;
  // Starting from a copy of the clock's own appearance leaves the background colour as the single
  // difference.
  Look.Assign(H.Watch->Appearance());
  Look.SetBackgroundColor(0x0000FF); // red in the colour value's byte order
  H.Watch->SetAppearance(&Look);
  H.Watch->Repaint();
  PumpDropDown();
  const QImage Face = H.Watch->WidgetOrNull()->grab().toImage();
  // Down and left of the hub, well inside the marks, away from the hands
  // (both point to 12 at midnight) and from the numbers: face only.
  const QColor Pixel = Face.pixelColor(65, 115);
  // Limits rather than an exact value leave room for small differences in painting while still
  // demanding a clearly red pixel.
  EXPECT_GT(Pixel.red(), 200) << Pixel.name().toStdString();
  EXPECT_LT(Pixel.green(), 60) << Pixel.name().toStdString();
  EXPECT_LT(Pixel.blue(), 60) << Pixel.name().toStdString();
}

// Each hub ring whose colour is set shows, however small the hub: a pen
// whose width rounds to 0 still draws one pixel wide.
TEST(RurWatch, HubRingsShowOnASmallHub)
{
  struct Case {
    uint8_t Size;
    bool Inner; // the inner ring coloured, else the outer
  };
  // Hubs of 2 and 4 pixels are the small cases; the hub of 10 shows that the same measurement also
  // holds for a ring of ordinary size.
  const Case Cases[] = {{4, true}, {2, true}, {2, false}, {10, true}, {10, false}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << "hub " << int(C.Size) << (C.Inner ? " inner" : " outer"));
    TWatchHost H;
    TWatchAppearance* A = H.Watch->Appearance();
    A->SetCenterPointSize(C.Size);
    // A black hub leaves the coloured ring as the one thing near the centre that is expected to be
    // red.
    A->SetCenterPointColor(0x000000);
    // Red in the colour value's byte order; the other ring stays clNone.
    if (C.Inner)
      A->SetCenterPointBorderColor(0x0000FF);
    else
      A->SetCenterPointOuterBorderColor(0x0000FF);
    H.Watch->SetTime(EncodeTime(3, 0, 0, 0));
    H.Watch->Repaint();
    PumpDropDown();
    const QImage Face = H.Watch->WidgetOrNull()->grab().toImage();
    const TPoint Hub = H.Watch->GetCenterPoint();
    // Counts the reddish pixels in the 25 by 25 square around the hub. Near holds those within
    // half the hub size plus 2 of the centre, which is 3 pixels for a hub of 2 and 7 for a hub of
    // 10; Far holds the rest.
    int Near = 0, Far = 0;
    for (int Y = Hub.Y - 12; Y <= Hub.Y + 12; ++Y)
      for (int X = Hub.X - 12; X <= Hub.X + 12; ++X) {
        const QColor P = Face.pixelColor(X, Y);
        // The loose limits also accept ring pixels that are partly mixed with the colour beside
        // them. The conditional yields one of the two counters itself, so the increment goes to
        // the one chosen.
        if (P.red() > 150 && P.green() < 100 && P.blue() < 100)
          ++(std::hypot(X - Hub.X, Y - Hub.Y) <= C.Size / 2.0 + 2 ? Near : Far);
      }
    EXPECT_GT(Near, 0);
    // No red further out means that the ring hugs its hub and that the pixels counted as near do
    // not come from some other red part of the clock.
    EXPECT_EQ(Far, 0);
  }
}
