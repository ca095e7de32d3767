#pragma once
// The pages derived from the polar page (PolarSeriesEditor.h):
//
// TPolarGridEditor: "&Centered" and "&Grid Style:" in place of "C&lose
//   Circle" and "Draw &Style:", and the colour page of the series' palette
//   on its own "Palette" tab (made at the first show, kept for later ones).
// TClockEditor: the radius pen, a custom time with its picker, Roman
//   numerals, the three hands (each hand's visibility, size, width, height
//   and arrow, its pen and brush, one set of controls switched between the
//   hands) and the centre's pointer; the increments, nulls, circle closing
//   and colour-each boxes of the polar page are hidden.
// TWindRoseEditor: mirrored angles and labels; no "ClockWise".
// TRoseSeriesEditor: how several roses stack.
// TPolarContourSeriesEditor: the contour page's level controls on a
//   "Levels" tab and the "Grid 3D" tab of the inner contour series.
//
// Embedded with the series in Tag. Main thread only.
#include "chart/editor/series/PolarSeriesEditor.h"

class TAxisLeaveWatch;
class TButtonPen;
class TChartAxis;
class TClockHand;
class TContourSeriesEditor;
class TDateTimePicker;
class TGrid3DSeriesEditor;

class TPolarGridEditor : public TPolarSeriesEditor {
public:
  explicit TPolarGridEditor(TComponent* AOwner);
  // Frees the palette page before the polar page's own clean-up.
  ~TPolarGridEditor() override;
  String ClassName() const override;

  TGrid3DSeriesEditor* I3DEditor = nullptr;
  TTabSheet* TabPalette;
  TCheckBox* CBCentered;
  TLabel* LGridStyle;
  TComboFlat* CBGridStyle;

protected:
  void FormShow() override;
  void DropPartPages() override;
};

class TClockEditor : public TPolarSeriesEditor {
public:
  explicit TClockEditor(TComponent* AOwner);
  ~TClockEditor() override;
  String ClassName() const override;

  // The hand chosen in the hand tabs: hours, minutes, else seconds.
  TClockHand* CurrentHand() const;
  // Loads the hand controls (and the open pen and brush editors) from the
  // current hand.
  void RefreshHand();

  TDateTimePicker* DateTimePicker1;
  TButtonPen* BRadius;
  TCheckBox* CBCustom;
  TCheckBox* CBRoman;
  TTabSheet* TabHands;
  TTabSheet* TabCenter;
  TPageControl* TabControl1;
  TPageControl* PageHands;
  TTabSheet* TabHandOptions;
  TTabSheet* TabHandBorder;
  TTabSheet* TabHandBrush;
  TCheckBox* CBHandVisible;
  TTrackBar* TBSize;
  TLabel* LabelSize;
  TTrackBar* TBWidth;
  TLabel* LabelWidth;
  TTrackBar* TBHeight;
  TLabel* LabelHeight;
  TTrackBar* TBArrow;
  TLabel* LabelArrow;

protected:
  void FormShow() override;
  void PageChange(TTabSheet* Tab) override;
  void DropPartPages() override;

private:
  void CustomClick();
  // The radius button on the grid pen of Axis (nullptr: on none); the
  // program may free the axis (a custom one) while the page lives.
  void LinkRadius(TChartAxis* Axis);
  void RadiusAxisLeaving();
  bool FHandFilling = false;
  TAxisLeaveWatch* FAxisWatch;
};

class TWindRoseEditor : public TPolarSeriesEditor {
public:
  explicit TWindRoseEditor(TComponent* AOwner);
  String ClassName() const override;

  TCheckBox* CBMirrorAngles;
  TCheckBox* CBMirror;

protected:
  void FormShow() override;
};

class TRoseSeriesEditor : public TPolarSeriesEditor {
public:
  explicit TRoseSeriesEditor(TComponent* AOwner);
  String ClassName() const override;
  TCustomPolarSeries* CreatePolar() override;

  TLabel* LStack;
  TComboFlat* CBStack;

protected:
  void FormShow() override;
};

class TPolarContourSeriesEditor : public TPolarSeriesEditor {
public:
  explicit TPolarContourSeriesEditor(TComponent* AOwner);
  // Frees the "Grid 3D" tab, then the contour page, then the polar page's
  // tabs.
  ~TPolarContourSeriesEditor() override;
  String ClassName() const override;

  TContourSeriesEditor* ContourForm = nullptr;
  TForm* Grid3DForm = nullptr;
  TTabSheet* TabLevels;

protected:
  void FormShow() override;
  void DropPartPages() override;
};
