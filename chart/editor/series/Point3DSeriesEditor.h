#pragma once
// The point 3D series' page: depth, colour or a colour per point,
// transparency, and the pens of the line through the points and of the
// base lines. Its first show adds the series' pointer page ("Point") and
// the colour page ("Grid 3D") as tabs of the series editor; later shows
// refresh the colour page for the series.
//
// Embedded with the series in Tag. Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"

class TButtonColor;
class TCheckBox;
class TEdit;
class TGroupBox;
class TPageControl;
class TPoint3DSeries;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TPoint3DSeriesEditor : public TInsertingSeriesPage {
public:
  explicit TPoint3DSeriesEditor(TComponent* AOwner);
  // Frees the inserted pointer and colour pages.
  ~TPoint3DSeriesEditor() override;
  String ClassName() const override;

  TPoint3DSeries* TheSeries = nullptr;
  TForm* PointerForm = nullptr;
  TForm* Grid3DForm = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabLine;
  TTabSheet* TabBaseLine;
  TEdit* SEPointDepth;
  TUpDown* UDPointDepth;
  TGroupBox* GPLine;
  TButtonColor* BColor;
  TCheckBox* CBColorEach;
  TTrackBar* TBTransp;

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
