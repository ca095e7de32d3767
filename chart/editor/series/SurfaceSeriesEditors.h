#pragma once
// The surface family's pages: the surface page (drawing mode, smooth
// palette, fast brush, hidden cells, transparency; pens and brushes of the
// cells and sides), the water fall page (plus the water lines' pen), the
// iso-surface page (plus the Y plane and the bands' pen) and the triangle
// surface page. Each adds the colour page as the series editor's
// "Grid 3D" tab at its first show; the surface pages refresh it at later
// shows. Pen and brush tabs are built on their first visit.
//
// Embedded with the series in Tag. Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"

class TCheckBox;
class TCustomTriSurfaceSeries;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TRadioGroup;
class TSurfaceSeries;
class TTabSheet;
class TTrackBar;
class TWinControl;

class TSurfaceSeriesEditor : public TInsertingSeriesPage {
public:
  explicit TSurfaceSeriesEditor(TComponent* AOwner);
  // Frees the inserted colour page.
  ~TSurfaceSeriesEditor() override;
  String ClassName() const override;

  TSurfaceSeries* Surface = nullptr;
  TForm* Grid3DForm = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TTabSheet* TabSides;
  TPageControl* PageSides;
  TTabSheet* TabSidesBorder;
  TTabSheet* TabSidesPattern;
  TRadioGroup* RadioGroup1;
  TCheckBox* CBSmooth;
  TCheckBox* CBFastBrush;
  TCheckBox* CBHideCells;
  TTrackBar* TBTransp;
  TLabel* LTransp;

protected:
  void DoShow() override;
  // The series freed under the page (by program code, with its chart):
  // the page lets go of it.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Builds the editor of a tab on its first visit; descendants add theirs.
  virtual void TabChange(TTabSheet* Tab);
  // Frees the pen and brush pages built on the edited series' parts;
  // descendants add theirs.
  virtual void DropPartPages();
  // True while the page fills its controls from the series: they write
  // nothing back then.
  bool FFilling = false;
};

class TWaterFallEditor : public TSurfaceSeriesEditor {
public:
  explicit TWaterFallEditor(TComponent* AOwner);
  String ClassName() const override;
  TTabSheet* TabLines;

protected:
  void TabChange(TTabSheet* Tab) override;
  void DropPartPages() override;
};

class TIsoSurfaceEditor : public TSurfaceSeriesEditor {
public:
  explicit TIsoSurfaceEditor(TComponent* AOwner);
  String ClassName() const override;
  TTabSheet* TabBands;
  TGroupBox* GroupY;
  TCheckBox* CBUseY;
  TEdit* EYPosition;
  bool IModifying = false;

protected:
  void DoShow() override;
  void TabChange(TTabSheet* Tab) override;
  void DropPartPages() override;
};

class TTriSurfaceSeriesEditor : public TInsertingSeriesPage {
public:
  explicit TTriSurfaceSeriesEditor(TComponent* AOwner);
  // Frees the inserted colour page.
  ~TTriSurfaceSeriesEditor() override;
  String ClassName() const override;

  TCustomTriSurfaceSeries* Surface = nullptr;
  TForm* Grid3DForm = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TTabSheet* TabOutline;
  TTrackBar* TBTransp;
  TLabel* LTransp;
  TCheckBox* CBFastBrush;
  TCheckBox* CBHide;

protected:
  void DoShow() override;
  // The series freed under the page (by program code, with its chart):
  // the page lets go of it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Builds the editor of a tab on its first visit.
  void TabChange(TTabSheet* Tab);
  // Frees the pen and brush pages built on the edited series' parts.
  void DropPartPages();
  // True while the page fills its controls from the series.
  bool FFilling = false;
};
