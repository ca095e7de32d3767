#pragma once
// The tower series' page: shape, dark 3D, origin, depth and width percent,
// transparency, stacking and null handling on "Options", the towers' pen
// and brush on "Border" and "Pattern". Its first show adds the colour page
// as the series editor's "Grid 3D" tab.
//
// Embedded with the series in Tag. Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"

class TCheckBox;
class TComboFlat;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TTabSheet;
class TTowerSeries;
class TTrackBar;
class TUpDown;

class TTowerSeriesEditor : public TInsertingSeriesPage {
public:
  explicit TTowerSeriesEditor(TComponent* AOwner);
  // Frees the inserted colour page.
  ~TTowerSeriesEditor() override;
  String ClassName() const override;

  TTowerSeries* Tower = nullptr;
  TForm* Grid3DForm = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TComboFlat* CBStyle;
  TCheckBox* CBDark3D;
  TGroupBox* GBOrigin;
  TCheckBox* CBOrigin;
  TEdit* EOrigin;
  TGroupBox* GBPercent;
  TEdit* Edit1;
  TUpDown* UDDepth;
  TEdit* Edit2;
  TUpDown* UDWidth;
  TTrackBar* TBTransp;
  TLabel* LTransp;
  TComboFlat* CBStacked;
  TCheckBox* CBIgnoreNulls;

protected:
  void DoShow() override;
  // The series freed under the page (by program code, with its chart):
  // the page lets go of it, and of the pages it built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Frees the pages built on the series' parts (built again for the series
  // edited when their tab is open or opens).
  void DropPartPages();
  // False while a show fills the controls: nothing is written back then.
  // The controls that write only while the page is on screen also ask
  // Showing(): a page hidden behind another tab leaves its series alone.
  bool FShowing = false;
};
