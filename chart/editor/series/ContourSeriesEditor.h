#pragma once
// The contour series' page: drawing options, the contour levels one by
// one (value, colour, pen, text, segments), the marks along the lines,
// the contour plane's height and the series' pens. Its first show adds the
// colour page as the series editor's "Grid 3D" tab, once.
//
// Embedded with the series in Tag. Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"

#include <memory>

class TButtonColor;
class TButtonPen;
class TCheckBox;
class TContourLevel;
class TContourSeries;
class TEdit;
class TGroupBox;
class TItemsLeaveWatch;
class TLabel;
class TPageControl;
class TPanel;
class TPenDialog;
class TScrollBar;
class TSeriesPointerEditor;
class TSpeedButton;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TContourSeriesEditor : public TInsertingSeriesPage {
public:
  explicit TContourSeriesEditor(TComponent* AOwner);
  // Frees the inserted colour page.
  ~TContourSeriesEditor() override;
  String ClassName() const override;

  // The level at the index up-down's position; nullptr past the levels.
  TContourLevel* Level() const;
  // Loads the level controls from Level() (writing nothing back).
  void SetLevel();
  // The level's colour as drawn: clDefault means the chart's colour for
  // its index (white without a chart).
  TColor VisualColor(TContourLevel* ALevel) const;
  // The user's click on the level's colour swatch.
  void LevelColorClick();
  // What a show does: takes the series from Tag and fills the controls
  // (also for a page whose controls live on another form).
  void FormShow();

  TContourSeries* Contour = nullptr;
  bool CreatingForm = true;
  TForm* Grid3DForm = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabLevels;
  TTabSheet* TabMarks;
  TTabSheet* TabPointer;
  TTabSheet* TabPosition;
  TTabSheet* TabBorder;
  TTabSheet* TabFrame;
  TTabSheet* TabCellsBorder;
  // Options
  TCheckBox* CBColorEach;
  TCheckBox* CBSmooth;
  TCheckBox* CBInterpolate;
  TCheckBox* CBFill;
  TTrackBar* TBTransp;
  // Levels
  TEdit* SENum;
  TUpDown* UDNum;
  TSpeedButton* SBAdd;
  TCheckBox* CBAutoLevels;
  TGroupBox* GroupLevel;
  TEdit* ELevel;
  TUpDown* UDLevel;
  TScrollBar* SBLevel;
  TPanel* SHColor;
  TCheckBox* CBEmpty;
  TEdit* EValue;
  TEdit* EText;
  TButtonPen* BLevelPen;
  TCheckBox* cbDefaultPen;
  TLabel* LSegmentCount;
  // Marks
  TCheckBox* CBMarks;
  TCheckBox* CBMarksSegments;
  TCheckBox* CBMarksColor;
  TButtonColor* BMarksColor;
  TEdit* Edit1;
  TUpDown* UDDensity;
  TEdit* Edit2;
  TUpDown* UDMargin;
  TCheckBox* CBOverlap;
  // Position
  TEdit* SEYPos;
  TCheckBox* CBYPosLevel;
  TCheckBox* CBBottom;

protected:
  void DoShow() override;
  // A freed series is forgotten with the pages on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Frees the pointer and pen pages (built again for the series edited).
  void DropPartPages();
  // The series freed, or the page shown again with none: nothing on the
  // page reaches it or its parts from then on.
  void LetGoOfSeries();
  // "Automatic" and the controls it gates show the series' state again.
  void ReloadAutomatic();
  void DoCreateAutoLevels();
  void CheckBottom();
  void SetLevelRange();
  void EnableAutoControls();
  // The level pen button on L's own pen (nullptr: unlinked).
  void LinkLevelPen(TContourLevel* L);

  TSeriesPointerEditor* FPointerForm = nullptr;
  // The level whose pen the level pen button shows.
  TContourLevel* FPenLevel = nullptr;
  // The level whose colour the colour dialog is asking for while it waits.
  TContourLevel* FAskedLevel = nullptr;
  // Hears the edited series' levels leave.
  std::unique_ptr<TItemsLeaveWatch> FLevelsWatch;
  TPenDialog* FBorderForm = nullptr;
  TPenDialog* FFrameForm = nullptr;
  TPenDialog* FCellsForm = nullptr;
};
