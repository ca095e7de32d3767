#pragma once
// The bubble cloud series' page: transparency, rotation, separation (in
// percent or pixels) and size ratio on "Options", the bubbles' pen and
// brush on "Border" and "Pattern". Its first show adds the colour page as
// the series editor's "Grid 3D" tab; later shows refresh it.
//
// Embedded with the series in Tag. Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"

class TBubbleCloudSeries;
class TComboFlat;
class TLabel;
class TPageControl;
class TTabSheet;
class TTrackBar;

class TBubbleCloudEditor : public TInsertingSeriesPage {
public:
  explicit TBubbleCloudEditor(TComponent* AOwner);
  // Frees the inserted colour page.
  ~TBubbleCloudEditor() override;
  String ClassName() const override;

  TBubbleCloudSeries* Series = nullptr;
  TForm* Grid3DForm = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TTrackBar* TBTransp;
  TLabel* LTransp;
  TTrackBar* TBRotation;
  TLabel* LRotation;
  TTrackBar* TBSeparation;
  TLabel* LSeparation;
  TComboFlat* CBUnits;
  TTrackBar* TBRatio;
  TLabel* LSizeRatio;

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
