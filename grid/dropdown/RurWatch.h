#pragma once
// TRurWatch: an analogue clock face with hour, minute and optional second
// hands, hour numbers, tick marks and an AM/PM box. It shows a stored time
// that the user sets by clicking (outside the face: the minute; on the
// face: the hour; on the AM/PM box: the half of the day) or with keys
// (HandleKey), or, in automatic mode, the system time plus an offset.
// Hand changes animate (AnimationFactor divides the remaining distance per
// 1 ms timer step) and raise OnChange once, when they land on their
// target. The face is painted once into a cache; time changes repaint only
// the hands. Main thread only.
#include "grid/base/RurStyleIF.h"
#include "platform/Controls.h"
#include "rtl/DateTime.h"

#include <memory>

class TBitmap;
class TFont;
class TPicture;
class TTimer;

enum TWatchShape : uint8_t { wsCircle, wsRect, wsRoundRect };
enum TWatchGradient : uint8_t { wgRadial, wgVertical, wgDiagonalForward, wgDiagonalBackward };
enum THourMarkStyle : uint8_t { hmsLine, hmsQuartDblLine };
enum TTickMarks : uint8_t { tmAll, tmHours, tmQuartHours, tmNone };
enum TAMPMFrame : uint8_t { apRect, apRoundRect };
enum TPointerStyle : uint8_t { psLine, psShortLine, psPointer, psLineArrow };
enum TWatchBorderStyle : uint8_t { wbLine, wbDoubleLine, wbNone };
enum TWatchStyle : uint8_t {
  wsClassic,
  wsTower,
  wsFluorescent,
  wsEmerald,
  wsBlueStar,
  wsFuchsia,
  wsBlack,
  wsBlackWhite,
  wsGray,
  wsSuperNova,
  wsSports,
  wsSmooth,
  wsCustom
};

class TWatchSettings : public TPersistent {
public:
  TWatchSettings() = default;
  ~TWatchSettings() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  bool Auto() const { return FAuto; }
  void SetAuto(bool Value);
  // Minutes added to the system time in automatic mode.
  int32_t TimeOffset() const { return FTimeOffset; }
  void SetTimeOffset(int32_t Value);
  bool Second() const { return FSeconds; }
  void SetSecond(bool Value);

  TNotifyEvent OnChange;

private:
  bool FAuto = false;
  int32_t FTimeOffset = 0;
  bool FSeconds = true;
};

class TWatchAppearance : public TPersistent {
public:
  TWatchAppearance();
  ~TWatchAppearance() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  // Every property back to its default.
  void InitializeDefault();

#define WATCH_PROPERTY(T, N)                                                                                           \
  T N() const { return F##N; }                                                                                         \
  void Set##N(T Value)                                                                                                 \
  {                                                                                                                    \
    if (F##N != Value) {                                                                                               \
      F##N = Value;                                                                                                    \
      Changed();                                                                                                       \
    }                                                                                                                  \
  }
  // Face size in pixels; 0 or less: fit the control.
  WATCH_PROPERTY(int32_t, Size)
  WATCH_PROPERTY(TWatchShape, Shape)
  WATCH_PROPERTY(TColor, BackgroundColor)
  // clNone: BackgroundColor.
  WATCH_PROPERTY(TColor, BackgroundColorTo)
  WATCH_PROPERTY(TWatchGradient, BackgroundGradient)
  WATCH_PROPERTY(TColor, BorderColor)
  WATCH_PROPERTY(int32_t, BorderWidth)
  WATCH_PROPERTY(TWatchBorderStyle, BorderStyle)
  WATCH_PROPERTY(TColor, HourColor)
  WATCH_PROPERTY(uint8_t, HourMarkLength)
  WATCH_PROPERTY(uint8_t, HourMarkWidth)
  WATCH_PROPERTY(THourMarkStyle, HourMarkStyle)
  WATCH_PROPERTY(TColor, MinuteColor)
  WATCH_PROPERTY(uint8_t, MinuteMarkLength)
  WATCH_PROPERTY(uint8_t, MinuteMarkWidth)
  WATCH_PROPERTY(TTickMarks, TickMarks)
  WATCH_PROPERTY(TColor, AMPMColor)
  WATCH_PROPERTY(TColor, AMPMBorderColor)
  WATCH_PROPERTY(TAMPMFrame, AMPMFrame)
  WATCH_PROPERTY(TPointerStyle, PointerStyle)
  WATCH_PROPERTY(TColor, HourPointer)
  WATCH_PROPERTY(TColor, MinutePointer)
  WATCH_PROPERTY(TColor, SecondPointer)
  WATCH_PROPERTY(TColor, HourPointerShadow)
  WATCH_PROPERTY(TColor, MinutePointerShadow)
  WATCH_PROPERTY(TColor, SecondPointerShadow)
  WATCH_PROPERTY(uint8_t, HourPointerSize)
  WATCH_PROPERTY(uint8_t, MinutePointerSize)
  WATCH_PROPERTY(uint8_t, SecondPointerSize)
  WATCH_PROPERTY(uint8_t, CenterPointSize)
  WATCH_PROPERTY(TColor, CenterPointColor)
  WATCH_PROPERTY(TColor, CenterPointBorderColor)
  WATCH_PROPERTY(TColor, CenterPointOuterBorderColor)
  WATCH_PROPERTY(int32_t, Rounding)
#undef WATCH_PROPERTY
  TFont* HourFont() const { return FHourFont.get(); }
  void SetHourFont(const TFont* Value);
  TFont* AMPMFont() const { return FAMPMFont.get(); }
  void SetAMPMFont(const TFont* Value);
  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(const TPicture* Value);

  TNotifyEvent OnChange;

private:
  void Changed();
  int32_t FSize = 0;
  TWatchShape FShape = wsCircle;
  TColor FBackgroundColor = 0xFFFFFF, FBackgroundColorTo = clNone;
  TWatchGradient FBackgroundGradient = wgVertical;
  TColor FBorderColor = 0;
  int32_t FBorderWidth = 4;
  TWatchBorderStyle FBorderStyle = wbLine;
  TColor FHourColor = 0;
  uint8_t FHourMarkLength = 0, FHourMarkWidth = 1;
  THourMarkStyle FHourMarkStyle = hmsLine;
  TColor FMinuteColor = 0x808080;
  uint8_t FMinuteMarkLength = 0, FMinuteMarkWidth = 1;
  TTickMarks FTickMarks = tmAll;
  TColor FAMPMColor = 0xFFFFFF, FAMPMBorderColor = 0;
  TAMPMFrame FAMPMFrame = apRect;
  TPointerStyle FPointerStyle = psLine;
  TColor FHourPointer = 0, FMinutePointer = 0, FSecondPointer = 0x0000FF;
  TColor FHourPointerShadow = clBtnShadow, FMinutePointerShadow = clBtnShadow, FSecondPointerShadow = clBtnShadow;
  uint8_t FHourPointerSize = 4, FMinutePointerSize = 3, FSecondPointerSize = 1;
  uint8_t FCenterPointSize = 4;
  TColor FCenterPointColor = 0, FCenterPointBorderColor = clNone, FCenterPointOuterBorderColor = clNone;
  int32_t FRounding = 0;
  std::unique_ptr<TFont> FHourFont;
  std::unique_ptr<TFont> FAMPMFont;
  std::unique_ptr<TPicture> FPicture;
};

class TRurWatch : public TCustomControl {
public:
  // 180 x 180, manual mode at 00:00.
  explicit TRurWatch(TComponent* AOwner);
  ~TRurWatch() override;
  String ClassName() const override;

  TWatchAppearance* Appearance() const { return FAppearance.get(); }
  void SetAppearance(TWatchAppearance* Value);
  TWatchSettings* Settings() const { return FSettings.get(); }
  void SetSettings(TWatchSettings* Value);
  TDateTime Time() const { return FTime; }
  // A changed time repaints the hands; no OnChange.
  void SetTime(TDateTime Value);
  // The time shown: in automatic mode now plus the offset.
  TDateTime GetDisplayTime() const;
  bool Animation() const { return FAnimation; }
  void SetAnimation(bool Value) { FAnimation = Value; }
  int32_t AnimationFactor() const { return FAnimationFactor; }
  void SetAnimationFactor(int32_t Value) { FAnimationFactor = Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  // Minute snapping of clicks; values above 30 are ignored.
  int32_t Resolution() const { return FResolution; }
  void SetResolution(int32_t Value);
  // Coarser steps than half an hour are not kept in a form file.
  bool IsResolutionStored() const { return FResolution <= 30; }
  bool ShowAMPM() const { return FShowAMPM; }
  void SetShowAMPM(bool Value);
  bool ShowNumbers() const { return FShowNumbers; }
  void SetShowNumbers(bool Value);
  bool AM() const { return FAM; }
  // With Animation, a shown AM/PM box with a fill scrolls the new text in,
  // one pixel per 10 ms (the GUI thread waits meanwhile).
  void SetAM(bool Value);
  TWatchStyle Style() const { return FStyle; }
  // A preset look; wsCustom keeps the appearance.
  void SetStyle(TWatchStyle Value);
  // The clock colours of a component style.
  void SetComponentStyle(TZURStyle AStyle);
  String Version() const;
  void SetVersion(const String&) {}

  // Hour 0..23 and minute (60 and above raise "Invalid time") of the
  // shown time, animated unless Animation is off.
  void SetHour(int32_t Value);
  void SetMinute(int32_t Value);
  // Keys A, P, Page Up/Down, Home, End, Left, Right; nothing in automatic
  // mode.
  void HandleKey(uint16_t Key);

  TRect GetWatchRect() const;
  TPoint GetCenterPoint() const;
  int32_t GetRadius() const;
  int32_t GetWatchBorderWidth() const;
  // (-1, -1, -1, -1) without the AM/PM box.
  TRect GetAMPMRect();
  int32_t XYToMinute(int32_t X, int32_t Y) const;
  int32_t XYToHour(int32_t X, int32_t Y) const;
  bool Animating() const;

  TNotifyEvent OnChange;

protected:
  void Paint() override;
  void Resize() override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  uint32_t WMGetDlgCode() override;

private:
  friend void ApplyWatchComponentStyle(TWatchAppearance* A, TZURStyle AStyle);
  void SetTimeDirect(TDateTime Value);
  void RepaintTime();
  void InvalidateFace();
  void UpdateCache();
  void DrawBackground(TCanvas* C);
  void DrawTickMarks(TCanvas* C);
  void DrawNumbers(TCanvas* C);
  void DrawAMPM(TCanvas* C);
  void DrawHands(TCanvas* C);
  void DrawAMPMScroll(TCanvas* C);
  // "AM" or "PM" in the AM/PM font, anti-aliased, centred across R at its
  // top.
  void DrawAMPMText(TCanvas* C, const String& Text, const TRect& R) const;
  void AnimationTick(TObject* Sender);
  void WatchTick(TObject* Sender);
  void OnSettingsChanged(TObject* Sender);
  bool Quiet() const;

  std::unique_ptr<TWatchAppearance> FAppearance;
  std::unique_ptr<TWatchSettings> FSettings;
  std::unique_ptr<TBitmap> FBKGCache;
  bool FCacheValid = false;
  // The paint pending was asked for by a time change alone: the face in
  // the cache still stands and only the hands are drawn again.
  bool FHandsOnly = false;
  TTimer* FWatchTimer = nullptr;     // a component of the clock
  TTimer* FAnimationTimer = nullptr; // a component of the clock
  TDateTime FTime = 0;
  bool FAM = true;
  bool FAnimation = true;
  int32_t FAnimationFactor = 10;
  uint8_t FCurrentHourTo = 0;
  uint8_t FCurrentMinuteTo = 0;
  uint8_t FMinuteFrom = 0;
  bool FHourAnimating = false;
  bool FInternalCall = false;
  bool FInternalSet = false;
  bool FReadOnly = false;
  int32_t FResolution = 1;
  bool FShowAMPM = true;
  bool FShowNumbers = true;
  TWatchStyle FStyle = wsClassic;
  // The AM/PM strip's window while it scrolls: pixels from the top of the
  // strip; -1 when it does not.
  int32_t FAMPMScroll = -1;
};

// The clock colour table of the component styles, shared by the clock and
// the time picker's appearance.
void ApplyWatchComponentStyle(TWatchAppearance* A, TZURStyle AStyle);
