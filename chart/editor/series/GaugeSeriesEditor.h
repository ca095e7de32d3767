#pragma once
// The classic gauge series' page: value, minimum, maximum, rotation, total
// angle and repainting on "Options"; the hand's distance, style and pen on
// "Hand"; labels (shown, format, inside, increment, font), ticks and minor
// ticks, the end point and centre pointers, the axis line, and the face's
// shape, border and brush. The axis controls write only when the gauge
// has an axis. Its first show adds the "Circled" tab to the series editor.
//
// The minimum's up-down never goes above the current maximum and the
// maximum's never below the current minimum.
//
// The program may free the gauge's axis (a custom one) while the page
// lives: the page then lets go of its pens and font, and links what it
// shows of the axis to the one the gauge answers after.
//
// Embedded with the gauge in Tag. Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"

class TAxisLeaveWatch;
class TButtonPen;
class TChartAxis;
class TCheckBox;
class TComboFlat;
class TEdit;
class TGaugeSeries;
class TLabel;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TGaugeSeriesEditor : public TInsertingSeriesPage {
public:
  explicit TGaugeSeriesEditor(TComponent* AOwner);
  // Frees the inserted "Circled" tab.
  ~TGaugeSeriesEditor() override;
  String ClassName() const override;

  TGaugeSeries* Gauge = nullptr;
  TForm* tmpCircled = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabHand;
  TTabSheet* TabLabels;
  TTabSheet* TabTicks;
  TTabSheet* TabEndPoint;
  TTabSheet* TabCenter;
  TTabSheet* TabAxis;
  TTabSheet* TabBack;
  TPageControl* PageLabels;
  TTabSheet* TabLabelsFormat;
  TTabSheet* TabLabelsFont;
  TPageControl* PageBack;
  TTabSheet* TabBackFormat;
  TTabSheet* TabBackBorder;
  TTabSheet* TabBackBrush;
  TEdit* Edit8;
  TUpDown* UDValue;
  TEdit* Edit9;
  TUpDown* UDMin;
  TEdit* Edit10;
  TUpDown* UDMax;
  TTrackBar* TBRot;
  TLabel* LRot;
  TTrackBar* TBTotal;
  TLabel* LTotal;
  TCheckBox* CheckBox4;
  TEdit* Edit7;
  TUpDown* UDDist;
  TComboFlat* CBHandStyle;
  TCheckBox* CheckBox1;
  TEdit* Edit1;
  TCheckBox* CBInside;
  TEdit* Edit11;
  TUpDown* UDIncrement;
  TButtonPen* BTicks;
  TEdit* Edit4;
  TUpDown* UpDown3;
  TEdit* Edit3;
  TUpDown* UpDown2;
  TButtonPen* BMinor;
  TEdit* Edit2;
  TUpDown* UpDown1;
  TEdit* Edit5;
  TUpDown* UpDown4;
  TRadioGroup* RGShape;

protected:
  void DoShow() override;
  // The gauge freed under the page: the handlers find none, and the part
  // pages built on its hand, pointers and face go.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void PageChange(TTabSheet* Tab);
  // The pages built on the parts of the gauge edited so far go, to be
  // built again as their sheets open.
  void DropPartPages();
  // After the minimum (Lower) or the maximum changed: the other bound's
  // up-down may not pass it.
  void LimitOther(TUpDown* Other, bool Lower);
  bool CanWrite() const { return Gauge && !CreatingForm && Showing(); }
  // The axis edits: also only with an axis linked, and while it is still
  // the gauge's.
  bool CanModifyAxis() const;
  // The gauge's axis, nullptr while the gauge is on no chart or is leaving
  // the one it names.
  TChartAxis* GaugeAxis() const;
  // The tick pen buttons on A's pens (nullptr: unlinked), the axis edits
  // showing A's values, and the axis watched.
  void LinkAxis(TChartAxis* A);
  // The watched axis is leaving (freed, with its chart or not), or the
  // gauge left its chart: nothing stays on it, and the page links the
  // gauge's axis there is now.
  void AxisLeaving();
  bool CreatingForm = false;
  TAxisLeaveWatch* FAxisWatch;
  // The axis the page's controls are linked to.
  TChartAxis* FAxis = nullptr;
};
