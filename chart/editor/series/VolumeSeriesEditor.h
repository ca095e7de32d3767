#pragma once
// The volume series' page: the pen editor for the series' line pen (its
// OK and Cancel hidden) with a colour per point and the bars' origin on its
// "Format" tab. A colour chosen for the pen becomes the series' colour.
// Embedded with the series in Tag; every change goes to the series at
// once. Main thread only.
#include "chart/editor/PenDialog.h"

class TVolumeSeries;

class TVolumeSeriesEditor : public TPenDialog {
public:
  explicit TVolumeSeriesEditor(TComponent* AOwner);
  ~TVolumeSeriesEditor() override;
  String ClassName() const override;

  TVolumeSeries* TheSeries = nullptr;
  TCheckBox* CBColorEach;
  TCheckBox* CBUseOrigin;
  TEdit* EOrigin;

protected:
  void DoShow() override;
  // The series freed by the program: the page forgets it (and the pages
  // built on its parts), so that no control writes into it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // True while the show fills the boxes: their clicks then write nothing.
  bool CreatingForm = false;
};
