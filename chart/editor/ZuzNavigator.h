#pragma once
// The navigator bar: a row of nine flat buttons (First, Prior, Next, Last,
// Insert, Delete, Edit, Post, Cancel) with glyphs, hints, keyboard focus
// and auto-repeat. It knows nothing of what it navigates: a descendant
// acts in BtnClick and enables the buttons in EnableButtons. Only First to
// Last are shown unless a user makes the others visible through Buttons.
//
// A held button acts on the press, again after 400 ms and then every
// 100 ms until released (its repeat timer runs on TTimer, so a test's
// manual clock drives it). Main thread only.
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/ZuzEvent.h"
#include "platform/Buttons.h"

#include <QImage>

#include <array>
#include <functional>
#include <memory>

class TStringList;
class TTimer;

enum TZuzNavigateBtn : uint8_t { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel };
constexpr int32_t ZuzNavButtonCount = 9;

using TNotifyButtonClickedEvent = std::function<void(TZuzNavigateBtn Index)>;

class TCustomZuzNavigator;
class TClassInfo;

class TZuzNavButton : public TSpeedButton {
public:
  explicit TZuzNavButton(TComponent* AOwner);
  ~TZuzNavButton() override;
  String ClassName() const override;
  TZuzNavigateBtn Index() const { return FIndex; }
  TTimer* RepeatTimer() const { return FRepeatTimer; }

  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

protected:
  void Paint() override;

private:
  friend class TCustomZuzNavigator;
  void RepeatTick(TObject* Sender);
  TZuzNavigateBtn FIndex = nbFirst;
  TTimer* FRepeatTimer = nullptr; // owned by the button
};

class TCustomZuzNavigator : public TCustomPanelNoCaption, public IZuzEventListener {
public:
  // 241 x 25 asked for, no bevels, four buttons shown.
  explicit TCustomZuzNavigator(TComponent* AOwner);
  ~TCustomZuzNavigator() override;
  String ClassName() const override;

  // Per-button hint overrides, one line per button; empty lines keep the
  // default hint.
  TStringList* Hints() const { return FHints.get(); }
  TCustomZuzPanel* Panel() const { return FPanel; }
  virtual void SetPanel(TCustomZuzPanel* Value);
  virtual void EnableButtons() {}
  virtual int32_t PageCount() { return 1; }
  virtual void Print() {}
  void ZuzEvent(TZuzEvent* Event) override { DoZuzEvent(Event); }

  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  // The buttons are laid out again: a single border takes 4 pixels of
  // their height.
  void SetBorderStyle(TBorderStyle Value);
  void SetEnabled(bool Value) override;
  void Loaded() override;
  // Re-lays the buttons out after some were shown or hidden.
  void Relayout();

  TNotifyButtonClickedEvent OnButtonClicked;
  std::array<TZuzNavButton*, ZuzNavButtonCount> Buttons{};
  int32_t ButtonWidth = 0;
  TPoint MinBtnSize{20, 18};
  TZuzNavigateBtn FocusedButton = nbFirst;

  // The action of a button (a click reaches here), then EnableButtons and
  // OnButtonClicked.
  virtual void BtnClick(TZuzNavigateBtn Index);
  // Space clicks the focused button; Left and Right move the focus mark.
  void KeyDown(uint16_t& Key, TShiftState Shift) override;

protected:
  virtual void InitButtons();
  virtual void DoZuzEvent(TZuzEvent*) {}
  void InitHints();
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void DoEnter() override;
  void DoExit() override;
  uint32_t WMGetDlgCode() override;
  void Resize() override;

private:
  friend class TZuzNavButton;
  void SetSize(int32_t& W, int32_t& H);
  // The layout for the present size; the bar takes the size it gives.
  void CheckSize();
  void BtnMouseDown(TZuzNavButton* Button);
  std::unique_ptr<TStringList> FHints;
  std::unique_ptr<TStringList> FDefHints;
  TCustomZuzPanel* FPanel = nullptr;
  bool FSizing = false;
};

// A navigator class, as a chart page navigator's kind is named (the class
// info of a TCustomZuzNavigator descendant).
using TZuzPageNavigatorClass = const TClassInfo*;

// The glyph of a navigator button ("ZuzNav_First" ... "ZuzNav_Cancel"):
// the normal and the disabled look side by side, 13 pixels high.
QImage ZuzNavGlyph(TZuzNavigateBtn Index);
