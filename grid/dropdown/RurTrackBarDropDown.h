#pragma once
// TRurTrackBarDropDown: an integer edit whose drop-down holds a horizontal
// track bar. The edit shows the position; while the text cannot be typed
// (EditorEnabled false, the default) the Up and Down arrows step it by
// Frequency and dragging over the edit moves it by one per PageSize
// pixels. Every path ends in SetPosition or the track bar's own change,
// and only the track bar's change rewrites the text and raises
// OnTrackChange, so a position that does not move raises nothing.
// Main thread only.
#include "grid/dropdown/RurDropDown.h"

class TTrackBar;

class TRurTrackBarDropDown : public TRurCustomDropDown {
public:
  explicit TRurTrackBarDropDown(TComponent* AOwner);
  ~TRurTrackBarDropDown() override;
  String ClassName() const override;

  int32_t Min() const { return FMin; }
  // A minimum above the maximum (or a maximum below the minimum) is
  // refused and the old value stays.
  void SetMin(int32_t Value);
  int32_t Max() const { return FMax; }
  void SetMax(int32_t Value);
  int32_t Position() const { return FPosition; }
  // Clamped into Min..Max by the track bar.
  void SetPosition(int32_t Value);
  int32_t Frequency() const { return FFrequency; }
  void SetFrequency(int32_t Value);
  int32_t PageSize() const { return FPageSize; }
  void SetPageSize(int32_t Value);
  TTrackBar* TrackBar() const { return FTrackBar; }

  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void DoHideDropDown(bool Cancel) override;
  void OnDestroyDropDownForm() override;
  int32_t GetMinValue() const override { return FMin; }

  TNotifyEvent OnTrackChange;

protected:
  // Typed text moves the position, an empty text to Min. Text that is no
  // integer raises EConvertError to the caller and leaves the position
  // alone; the numeric edit type keeps such text out of ordinary typing.
  void Change() override;
  // Up and Down step by Frequency; a step taken (or refused by the bounds)
  // is not handed on to the track bar of the open window.
  void WMKeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  // Left, Right, Home and End in the open window move the track bar as its
  // own keys once the edit has heard them.
  void OnDropDownControlKeyDown(uint16_t& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

private:
  void OnTrackBarChange(TObject* Sender);

  TTrackBar* FTrackBar = nullptr; // a component of the edit
  int32_t FMin = 0;
  int32_t FMax = 10;
  int32_t FPosition = 0;
  int32_t FFrequency = 1;
  int32_t FPageSize = 2;
  bool FMouseDraging = false;
  int32_t FMouseX = 0;
  int32_t FPositionBeforeDrop = 0;
  // OnKeyDown swallowed the last key the edit heard.
  bool FKeyRefused = false;
};
