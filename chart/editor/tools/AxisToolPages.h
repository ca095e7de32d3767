#pragma once
// The pages of the tools that act on one axis beyond the colour line and
// band: the axis arrow (length, position, scroll step, head), the grid
// band (two bands' transparency and pattern), the axis breaks (a list of
// breaks with their start, end and enabled state, gap, pattern and
// border) and the axis scroll (inverted, limit). Each derives from the axis tool page,
// shows the tool's axis, and writes every change back at once; filling
// writes nothing. Main thread only.
#include "chart/editor/tools/ToolEditorBases.h"

#include <memory>

class TAxisArrowTool;
class TAxisBreak;
class TAxisBreaksTool;
class TAxisScrollTool;
class TButton;
class TCheckBox;
class TCheckListBox;
class TCollectionItem;
class TEdit;
class TGridBandTool;
class TGroupBox;
class TItemsLeaveWatch;
class TPageControl;
class TSpeedButton;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TAxisArrowToolEditor : public TAxisToolEditor {
public:
  explicit TAxisArrowToolEditor(TComponent* AOwner);
  ~TAxisArrowToolEditor() override;
  String ClassName() const override;

  void PageControl1Change();

  TAxisArrowTool* AxisArrowTool = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TEdit* ELength;
  TUpDown* UDLength;
  TComboFlat* CBPos;
  TEdit* Edit1;
  TUpDown* UDScroll;
  TCheckBox* CBInv;
  TEdit* ESize;
  TUpDown* UDSize;
  TEdit* EWidth;
  TUpDown* UDWidth;

protected:
  void DoShow() override;
  void ToolFreed() override;
};

class TGridBandToolEdit : public TAxisToolEditor {
public:
  explicit TGridBandToolEdit(TComponent* AOwner);
  ~TGridBandToolEdit() override;
  String ClassName() const override;

  // Loads both track bars and their labels from the bands (nothing
  // without a tool).
  void TabControl1Change();
  // Builds the active band's pattern page the first time it shows.
  void PageControl1Change();

  TGridBandTool* GridBand = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabBand1;
  TTabSheet* TabBand2;
  TTrackBar* TBTransp1;
  TLabel* LTransp1;
  TTrackBar* TBTransp2;
  TLabel* LTransp2;

protected:
  void DoShow() override;
  void ToolFreed() override;

private:
  bool CreatingForm = false;
};

class TAxisBreaksEditor : public TAxisToolEditor {
public:
  explicit TAxisBreaksEditor(TComponent* AOwner);
  ~TAxisBreaksEditor() override;
  String ClassName() const override;

  void FillBreaks();
  void LBreaksClick();
  void LBreaksClickCheck();
  void SpeedButton1Click();
  void SBDeleteClick();
  // The selected break, nullptr without a selection.
  TAxisBreak* SelectedBreak() const;

  TButton* BBrush;
  TGroupBox* GroupBreaks;
  TCheckListBox* LBreaks;
  TSpeedButton* SpeedButton1;
  TSpeedButton* SBDelete;
  TTrackBar* TrackBar1;
  TLabel* LStart;
  TEdit* EStart;
  TLabel* LEnd;
  TEdit* EEnd;

protected:
  void DoShow() override;
  // Shown again with no tool, or the tool freed: no break is listed, and
  // the start, end and "-" are disabled, as when the page opens with none.
  void ToolFreed() override;

private:
  TAxisBreaksTool* BreaksTool() const;
  bool DateTimeAxis() const;
  String ValueText(double Value) const;
  // Whether Edit holds other text than the page shows for Value.
  bool Typed(const TEdit* Edit, double Value) const;
  void EStartChange();
  void EEndChange();
  // A date text is taken when the user is done with it: the strict date
  // conversion refuses the half-typed text of every keystroke.
  void AcceptStart();
  void AcceptEnd();
  // A break the program takes away leaves its row (and the edits, when it
  // is the one shown); once the program is done the list is built again.
  void BreakLeaving(TCollectionItem* Item);
  void RefillKeepingTheShownBreak();
  bool CreatingForm = false;
  std::unique_ptr<TItemsLeaveWatch> FBreaksWatch;
};

class TAxisScrollEditor : public TAxisToolEditor {
public:
  explicit TAxisScrollEditor(TComponent* AOwner);
  ~TAxisScrollEditor() override;
  String ClassName() const override;

  TCheckBox* CBInverted;
  TComboFlat* CBLimit;

protected:
  void DoShow() override;

private:
  TAxisScrollTool* ScrollTool() const;
  bool CreatingForm = false;
};
