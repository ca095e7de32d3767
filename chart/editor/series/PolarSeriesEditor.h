#pragma once
// The page of the polar series and its relatives (radar, polar bar, the
// 2D polar series): circle closing, angle and radius increments, colour
// (with its "Default" box), colour per point and per line, pointer
// placement, nulls, drawing style and transparency on "Options"; the
// line's pen, the angle labels (options and format), the points' brush,
// the circle's background and border on tabs of their own. Its first show
// adds the "Circled" and "Point" tabs to the series editor, once.
//
// The polar grid, clock, wind rose, rose and polar contour pages derive
// from it (PolarFamilyEditors.h): they extend FormShow and PageChange and
// hide what does not apply to their series.
//
// Embedded with the series in Tag; every control writes the series at once
// and filling the controls writes nothing. Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"

class TButtonColor;
class TCheckBox;
class TComboFlat;
class TCustomPolarSeries;
class TEdit;
class TLabel;
class TPageControl;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TPolarSeriesEditor : public TInsertingSeriesPage {
public:
  explicit TPolarSeriesEditor(TComponent* AOwner);
  // Frees the inserted "Point" tab, then the "Circled" one.
  ~TPolarSeriesEditor() override;
  String ClassName() const override;

  // The edited series: the page's Tag.
  virtual TCustomPolarSeries* CreatePolar();
  // "R&otated" and "ClockWise" follow the angle labels' "&Visible".
  void EnableLabels();

  TCustomPolarSeries* Polar = nullptr;
  TForm* PointerForm = nullptr;
  TForm* FCircledForm = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabPen;
  TTabSheet* TabLabels;
  TTabSheet* TabPattern;
  TTabSheet* TabBackground;
  TTabSheet* TabBorder;
  // Options
  TCheckBox* CBClose;
  TEdit* SEAngleInc;
  TLabel* LRadiusInc;
  TEdit* SERadiusInc;
  TButtonColor* BColor;
  TCheckBox* CBDefColor;
  TCheckBox* CBColorEach;
  TCheckBox* CBEachLine;
  TCheckBox* CBPointerBehind;
  TLabel* LNulls;
  TComboFlat* CBNulls;
  TLabel* LDrawStyle;
  TComboFlat* CBDrawStyle;
  TTrackBar* TBTransp;
  TLabel* LTransp;
  // Labels
  TPageControl* PageLabels;
  TTabSheet* TabLabelsOptions;
  TTabSheet* TabLabelsFormat;
  TCheckBox* CBAngleLabels;
  TCheckBox* CBLabelsRot;
  TCheckBox* CBClockWise;
  TCheckBox* CBInside;
  TCheckBox* CBAntiOverlap;
  TEdit* EMargin;
  TUpDown* UDMargin;

protected:
  void DoShow() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Fills the controls from Polar and inserts the extra tabs.
  virtual void FormShow();
  // Fills a sub-editor tab on its first activation.
  virtual void PageChange(TTabSheet* Tab);
  // Frees the sub-editors of the tabs built on the parts of a series the
  // page no longer edits.
  virtual void DropPartPages();
  // Whether a control may write the series now: a series, not filling.
  bool CanWrite() const { return Polar && !CreatingForm; }
  // For the controls written only while the page is showing.
  bool CanWriteShowing() const { return CanWrite() && Showing(); }

  bool CreatingForm = false;

private:
  void CheckDefaultColor();
  // The series the part pages and inserted tabs were made for (compared,
  // never read): Polar forgets a series freed meanwhile.
  const TCustomPolarSeries* FPartsFor = nullptr;
};
