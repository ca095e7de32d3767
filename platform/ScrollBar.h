#pragma once
// The stand-alone scroll bar: a Position within Min..Max the user moves
// with the arrows, the thumb or clicks beside it (by SmallChange and
// LargeChange). OnChange after every change of Position, by the user or by
// code, as the framework's scroll bar has it.
#include "platform/Controls.h"

#include <algorithm>

class QScrollBar;

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };

class TScrollBar : public TWinControl {
public:
  // Horizontal, 121 x 17, 0..100.
  explicit TScrollBar(TComponent* AOwner);
  ~TScrollBar() override;
  String ClassName() const override;

  TScrollBarKind Kind() const { return FKind; }
  void SetKind(TScrollBarKind Value);
  int32_t Min() const { return FMin; }
  int32_t Max() const { return FMax; }
  // Position is kept inside the new range (OnChange when it moves).
  void SetParams(int32_t APosition, int32_t AMin, int32_t AMax);
  void SetMin(int32_t Value) { SetParams(FPosition, Value, std::max(Value, FMax)); }
  void SetMax(int32_t Value) { SetParams(FPosition, std::min(Value, FMin), Value); }
  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t Value) { SetParams(Value, FMin, FMax); }
  int32_t SmallChange() const { return FSmallChange; }
  void SetSmallChange(int32_t Value);
  int32_t LargeChange() const { return FLargeChange; }
  void SetLargeChange(int32_t Value);
  // The thumb's share of the track, as the visible part of what scrolls; 0
  // (the default) sizes the thumb by LargeChange. A click beside the thumb
  // moves by LargeChange either way.
  int32_t PageSize() const { return FPageSize; }
  void SetPageSize(int32_t Value);

  TNotifyEvent OnChange;

protected:
  virtual void Change();
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void WMKeyDown(uint16_t& Key, TShiftState Shift) override;

private:
  void ApplyBar();
  void ApplyBar(QScrollBar* B);
  TScrollBarKind FKind = sbHorizontal;
  int32_t FMin = 0;
  int32_t FMax = 100;
  int32_t FPosition = 0;
  int32_t FSmallChange = 1;
  int32_t FLargeChange = 1;
  int32_t FPageSize = 0;
  bool FApplying = false;
};
