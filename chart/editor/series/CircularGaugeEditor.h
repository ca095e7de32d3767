#pragma once
// TCircularGaugeEditor: the linear page (LinearGaugeEditor.h) plus the
// circular gauge's rotation and total angle, circling and label placement,
// the clock gauge's numerals and second snapping, the hands (added and
// deleted on "Hands", hand 0 stays; hand 0's value is the gauge's value),
// the centre, face and end point, and the displayed angles on "Circular
// Frame".
// TKnobGaugeEditor: the circular page plus "Knob Options": axis inside,
// active centre and the highlight gradient.
//
// Embedded with the gauge in Tag. Main thread only.
#include "chart/editor/series/LinearGaugeEditor.h"

class TCircularGauge;

class TCircularGaugeEditor : public TLinearGaugeEditor {
public:
  explicit TCircularGaugeEditor(TComponent* AOwner);
  ~TCircularGaugeEditor() override;
  String ClassName() const override;

  TCircularGauge* CircularGauge() const;
  // Points the hand controls at the hand chosen in the list; KeptTab as
  // for the ranges.
  void HandClick(int32_t KeptTab = 0);
  void AddHand();
  void DeleteHand();

  TSeriesPointerEditor* IHandEditor = nullptr;

  TTabSheet* TabCenter;
  TTabSheet* TabFace;
  TTabSheet* TabEndPoint;
  TTabSheet* TabCircularFrame;
  TPanel* PanelAngles;
  TEdit* Edit4;
  TUpDown* UDRotAngle;
  TEdit* ETotalAngle;
  TUpDown* UDTotalAngle;
  TCheckBox* CBCircled;
  TCheckBox* CBRotateLabels;
  TCheckBox* CBLabelsInside;
  TPanel* PanelClock;
  TComboFlat* ComboClock;
  TCheckBox* CBSnap;
  TListBox* LBHands;
  TSpeedButton* BAddHand;
  TSpeedButton* BDeleteHand;
  TPanel* PanelHandArea;
  TPanel* PanelHand;
  TEdit* EHandValue;
  TEdit* EHandDistance;
  TUpDown* UDHandDistance;
  TEdit* EHandOffset;
  TUpDown* UDHandOffset;
  TComboFlat* CBHandStyle;
  TEdit* EDisplayRotationAngle;
  TUpDown* UDDisplayRotationAngle;
  TEdit* EDisplayTotalAngle;
  TUpDown* UDDisplayTotalAngle;

protected:
  void FormShow() override;
  void PageChange(TTabSheet* Tab) override;
  void GaugeValueChanged() override;
  void DropPartPages() override;

private:
  std::unique_ptr<TItemsLeaveWatch> FHandsWatch;
  // The hand IHandEditor edits.
  TCollectionItem* FShownHand = nullptr;
};

class TKnobGaugeEditor : public TCircularGaugeEditor {
public:
  explicit TKnobGaugeEditor(TComponent* AOwner);
  String ClassName() const override;

  TTabSheet* TabKnob;
  TPageControl* PageKnob;
  TTabSheet* TabGeneral;
  TTabSheet* TabHighlight;
  TCheckBox* CBAxisInside;
  TCheckBox* CBActiveCenter;

protected:
  void FormShow() override;
  void PageChange(TTabSheet* Tab) override;
  void DropPartPages() override;
  std::vector<TPageControl*> PartPageControls() const override;
};
