#pragma once
// The double horizontal bar series' page: the split between the two
// halves, which axes are inverted, the two axis titles and the horizontal
// axis ("Options"); the bar pages of the left and right halves ("Left",
// "Right"); the inner chart of the left half in a chart editor ("Left
// Chart").
//
// Embedded with the series in Tag; changes go to the series at once.
// Main thread only.
#include "platform/Forms.h"

#include <functional>

class TBarSeriesEditor;
class TCheckBox;
class TComboFlat;
class TCustomChart;
class TDoubleHorizBarSeries;
class TEdit;
class TLabel;
class TPageControl;
class TTabSheet;
class TTrackBar;

// The chart editor the "Left Chart" tab embeds: a control made in Parent
// that edits Chart, showing only the chart's main settings and no
// navigation tree. The editor window's library, which sits above the
// series pages, installs it when it starts; until then the tab stays empty.
using TEmbedChartEditorHook = std::function<TWinControl*(TWinControl* Parent, TCustomChart* Chart)>;
TEmbedChartEditorHook& ZuzEmbedChartEditorHook();

class TDoubleHorizBarEditor : public TForm {
public:
  explicit TDoubleHorizBarEditor(TComponent* AOwner);
  ~TDoubleHorizBarEditor() override;
  String ClassName() const override;

  TDoubleHorizBarSeries* Bar = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabLeft;
  TTabSheet* TabRight;
  TTabSheet* TabLeftChart;
  TTrackBar* TBSplit;
  TLabel* LSplit;
  TCheckBox* CBHoriz;
  TCheckBox* CBVert;
  TEdit* ELeft;
  TEdit* ERight;
  TComboFlat* CBHorizAxis;
  TBarSeriesEditor* LeftEditor = nullptr;
  TBarSeriesEditor* RightEditor = nullptr;
  // The embedded chart editor, once the "Left Chart" tab was opened.
  TWinControl* LeftChartEditor = nullptr;

protected:
  void DoShow() override;
  // The series freed under the page: the handlers find none, and the
  // halves' bar pages and the inner chart's editor go.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void TabChanged();
  void HorizAxisChanged();
  void ApplyLeftTitle();
  void ApplyRightTitle();
  bool CreatingForm = false;
};
