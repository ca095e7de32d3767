#pragma once
// The 3D vector series' page: the start and end arrow pens (each with its
// "Default color" box) and the arrow heads' width and height. Its first
// show adds the colour page as the series editor's "Grid 3D" tab.
//
// Embedded with the series in Tag. Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"

class TButtonPen;
class TCheckBox;
class TEdit;
class TUpDown;
class TVector3DSeries;

class TVectorSeriesEditor : public TInsertingSeriesPage {
public:
  explicit TVectorSeriesEditor(TComponent* AOwner);
  // Frees the inserted colour page.
  ~TVectorSeriesEditor() override;
  String ClassName() const override;

  TVector3DSeries* Vector = nullptr;
  TForm* Grid3DForm = nullptr;

  TButtonPen* BStart;
  TButtonPen* BEnd;
  TCheckBox* CBStart;
  TCheckBox* CBEnd;
  TEdit* Edit1;
  TUpDown* UDWidth;
  TEdit* Edit2;
  TUpDown* UDHeight;

protected:
  void DoShow() override;
  // The series freed under the page (by program code, with its chart):
  // the page lets go of it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // False while a show fills the controls: nothing is written back then.
  // The controls that write only while the page is on screen also ask
  // Showing(): a page hidden behind another tab leaves its series alone.
  bool FShowing = false;
};
