#pragma once
// The image bar series' page: the picture drawn in the bars (loaded,
// cleared, filtered or taken from the texture gallery), tiled or
// stretched, transparent or not; the bar page (without its style choice)
// on a tab of its own. Embedded with the series in Tag; every change goes
// to the series at once. Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"

class TButton;
class TCheckBox;
class TGroupBox;
class TImage;
class TImageBarSeries;
class TTimer;

class TImageBarSeriesEditor : public TInsertingSeriesPage {
public:
  explicit TImageBarSeriesEditor(TComponent* AOwner);
  ~TImageBarSeriesEditor() override;
  String ClassName() const override;

  // "&Tiled" only with a picture; the browse button clears one that is
  // there; the preview shows the picture.
  void EnableImageControls();

  TImageBarSeries* ImageBarSeries = nullptr;
  TForm* FBarForm = nullptr;
  TGroupBox* GroupBox1;
  TImage* Image1;
  TButton* BBrowse;
  TCheckBox* CBTiled;
  TCheckBox* CBTransp;
  TButton* Button1;
  TButton* Button2;
  TTimer* Timer1;

protected:
  void DoShow() override;
  // A freed series is forgotten.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool CreatingForm = false;
  // The timer has taken the user to the bar tab and back once.
  bool FBarTabVisited = false;
};
