#pragma once
// The track bar (a slider with tick marks) and the up-down (two arrow
// buttons stepping a number, usually shown in an edit beside it).
//
// TTrackBar: OnChange after every change of Position, by the user (drag,
//   arrow keys, page clicks) or by code, as the framework's track bar has
//   it; forms that fill themselves guard their handlers with a flag.
// TUpDown: a click on an arrow steps Position by Increment within Min..Max
//   (wrapping round when Wrap), writes it into the Associate's text and
//   fires OnClick; setting Position from code writes the Associate's text
//   too, whose own OnChange then runs. Every change of the Associate's
//   text (an edit) is read as it happens, so a number typed into the edit
//   is the position at once and where a step starts. The text groups the digits with the run-time's thousand
//   separator ("1,000", "-1,500") unless Thousands is off; reading it back
//   takes the separator out, typed or not.
#include "platform/Controls.h"

#include <functional>

class QSlider;

enum TTrackBarOrientation : uint8_t { trHorizontal, trVertical };
enum TTickMark : uint8_t { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle : uint8_t { tsNone, tsAuto, tsManual };

class TTrackBar : public TWinControl {
public:
  // 150 x 45, 0..10, a tick every 1.
  explicit TTrackBar(TComponent* AOwner);
  ~TTrackBar() override;
  String ClassName() const override;

  int32_t Min() const { return FMin; }
  // Position is kept inside the new range (OnChange when it moves).
  void SetMin(int32_t Value);
  int32_t Max() const { return FMax; }
  void SetMax(int32_t Value);
  void SetRange(int32_t AMin, int32_t AMax);
  int32_t Position() const { return FPosition; }
  // Clamped to Min..Max; OnChange when it changes.
  void SetPosition(int32_t Value);
  // Distance between ticks, in positions.
  int32_t Frequency() const { return FFrequency; }
  void SetFrequency(int32_t Value);
  // Step of the arrow keys and of a click beside the thumb.
  int32_t LineSize() const { return FLineSize; }
  void SetLineSize(int32_t Value);
  int32_t PageSize() const { return FPageSize; }
  void SetPageSize(int32_t Value);
  TTrackBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TTrackBarOrientation Value);
  TTickStyle TickStyle() const { return FTickStyle; }
  void SetTickStyle(TTickStyle Value);
  TTickMark TickMarks() const { return FTickMarks; }
  void SetTickMarks(TTickMark Value);

  TNotifyEvent OnChange;

protected:
  virtual void Changed();
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  // The arrows move a line: Down and Right towards Max, Up and Left towards
  // Min, as the framework's track bar has it (the native slider raises its
  // value on Up).
  void WMKeyDown(uint16_t& Key, TShiftState Shift) override;

private:
  void ApplySlider();
  void ApplySlider(QSlider* S);
  QSlider* Slider() const;

  int32_t FMin = 0;
  int32_t FMax = 10;
  int32_t FPosition = 0;
  int32_t FFrequency = 1;
  int32_t FLineSize = 1;
  int32_t FPageSize = 2;
  TTrackBarOrientation FOrientation = trHorizontal;
  TTickStyle FTickStyle = tsAuto;
  TTickMark FTickMarks = tmBottomRight;
  bool FApplying = false;
};

enum TUDBtnType : uint8_t { btNext, btPrev };
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;

class TUpDown : public TWinControl {
public:
  // 17 x 21, 0..100, step 1, no wrap.
  explicit TUpDown(TComponent* AOwner);
  ~TUpDown() override;
  String ClassName() const override;

  int32_t Min() const { return FMin; }
  void SetMin(int32_t Value);
  int32_t Max() const { return FMax; }
  void SetMax(int32_t Value);
  // The number typed into the Associate, held to Min..Max, as soon as it is
  // typed (the edit's text is the position); while the text is no number
  // (emptied, a lone "-"), the last number it held or the last position
  // set, whichever came later.
  // The edit's change hook keeps it current (AssociateChanged): nothing
  // reads the text again here.
  int32_t Position() const { return FPosition; }
  // Text read as this up-down reads its Associate: a whole number, thousand
  // separators allowed, held to Min..Max; the last position set when Text
  // is no whole number.
  int32_t PositionOfText(const String& Text) const;
  // Clamped to Min..Max; writes the Associate's text.
  void SetPosition(int32_t Value);
  int32_t Increment() const { return FIncrement; }
  void SetIncrement(int32_t Value) { FIncrement = Value; }
  bool Wrap() const { return FWrap; }
  void SetWrap(bool Value) { FWrap = Value; }
  // Digit grouping in the Associate's text (on by default); switching it
  // rewrites the text.
  bool Thousands() const { return FThousands; }
  void SetThousands(bool Value);
  // The control whose text shows Position (an edit); not owned, cleared
  // when it is freed. The up-down moves to its right edge.
  TWinControl* Associate() const { return FAssociate; }
  void SetAssociate(TWinControl* Value);

  // The user pressed an arrow (as a click on it does).
  void ClickButton(TUDBtnType Button);

  TUDClickEvent OnClick;

protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  String PositionText() const;
  void WriteAssociate();
  void AssociateChanged();

  TWinControl* FAssociate = nullptr;
  int32_t FMin = 0;
  int32_t FMax = 100;
  int32_t FPosition = 0;
  int32_t FIncrement = 1;
  bool FWrap = false;
  bool FThousands = true;
};
