#pragma once
// The colour grid series' page: smoothing, a picture loaded as the grid's
// values and transparency on "Format", how often grid lines are drawn and
// their pen on "Grid", the plane and its position on "Position" and the
// frame's pen on "Frame". Its first show adds the colour page as the
// series editor's "Grid 3D" tab.
//
// Embedded with the series in Tag (a show without one keeps the series it
// has). Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"

class TButton;
class TCheckBox;
class TColorGridSeries;
class TComboFlat;
class TEdit;
class TGroupBox;
class TPageControl;
class TPanel;
class TTabSheet;
class TUpDown;

class TColorGridEditor : public TInsertingSeriesPage {
public:
  explicit TColorGridEditor(TComponent* AOwner);
  // Frees the inserted colour page.
  ~TColorGridEditor() override;
  String ClassName() const override;

  TColorGridSeries* ColorGrid = nullptr;
  TForm* Grid3DForm = nullptr;
  // Until the end of the first show the grid-every edits write nothing.
  bool Creating = true;

  TPageControl* PageControl1;
  TTabSheet* TabFormat;
  TTabSheet* TabGrid;
  TTabSheet* TabPosition;
  TTabSheet* TabFrame;
  TCheckBox* CBSmooth;
  TButton* Button2;
  TEdit* Edit3;
  TUpDown* UDTransp;
  TPanel* PanelGrid;
  TGroupBox* GroupEvery;
  TEdit* Edit2;
  TUpDown* UDX;
  TEdit* Edit1;
  TUpDown* UDZ;
  TEdit* Edit4;
  TUpDown* UDPosition;
  TComboFlat* CBPlane;
  TCheckBox* CBCentered;

protected:
  void DoShow() override;
  // The series freed under the page (by program code, with its chart):
  // the page lets go of it, and of the pages it built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Frees the pages built on the series' parts (built again for the series
  // edited when their tab is open or opens).
  void DropPartPages();
  void LoadPicture();
  // False while a show fills the controls: nothing is written back then.
  // The controls that write only while the page is on screen also ask
  // Showing(): a page hidden behind another tab leaves its series alone.
  bool FShowing = false;
};
