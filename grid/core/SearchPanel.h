#pragma once
// The grid's search footer: TSearchPanel with its edit (TRetEdit, which
// reports Return and Ctrl+Return), the find-next, find-previous, highlight
// and close buttons, the match-case box and the result label. The grid
// creates it hidden (height 0) and binds its events to its search handlers.
// Main thread only.
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

class TLabel;
class TRurCheckBox;
class TRurGridButton;
class TZurEvoderOzod;

class TRetEdit : public TEdit {
public:
  explicit TRetEdit(TComponent* AOwner);
  ~TRetEdit() override;
  String ClassName() const override;

  TNotifyEvent OnReturn;
  TNotifyEvent OnCtrlReturn;

protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  // Return belongs to the edit, not to the form's default button.
  bool CMWantSpecialKey(uint16_t Key) override;
};

class TSearchPanel : public TPanel {
public:
  // AOwner is the grid the panel searches (nullptr: none).
  explicit TSearchPanel(TComponent* AOwner);
  ~TSearchPanel() override;
  String ClassName() const override;

  TRetEdit* Edit() const { return FEdit; }
  TRurGridButton* ForwardButton() const { return FForwardButton; }
  TRurGridButton* BackwardButton() const { return FBackwardButton; }
  TRurGridButton* ExitButton() const { return FExitButton; }
  TRurGridButton* HiliteButton() const { return FHiliteButton; }
  TRurCheckBox* MatchCase() const { return FMatchCase; }
  TLabel* ResultLabel() const { return FResultLabel; }

  // The gradient end at the bottom; clNone fills with Color.
  TColor ColorTo() const { return FColorTo; }
  void SetColorTo(TColor Value);
  // Captions and hints; applied at the next layout.
  String FindNextCaption;
  String FindPrevCaption;
  String HighLightCaption;
  String MatchCaseCaption;
  String HintFindNext;
  String HintFindPrev;
  String HintClose;
  String HintHighlight;
  // Places the children (the window's creation does it first); under a
  // grid laid out right to left every left position is mirrored.
  void LayoutControls();

  TNotifyEvent OnForwardClick;
  TNotifyEvent OnBackwardClick;
  TNotifyEvent OnEditChange;
  TNotifyEvent OnExitClick;
  TNotifyEvent OnHighLightClick;
  TNotifyEvent OnMatchCaseClick;

protected:
  void CreateWnd() override;
  void Paint() override;

private:
  void EditChanged();
  TZurEvoderOzod* FGrid = nullptr;
  TRetEdit* FEdit = nullptr;
  TRurGridButton* FForwardButton = nullptr;
  TRurGridButton* FBackwardButton = nullptr;
  TRurGridButton* FExitButton = nullptr;
  TRurGridButton* FHiliteButton = nullptr;
  TRurCheckBox* FMatchCase = nullptr;
  TLabel* FResultLabel = nullptr;
  TColor FColorTo = clNone;
};
