#pragma once
// The template block of a series' per-point visual blocks: choose one
// (through ZuzVisualBlockChooser) or clear it, and edit it with the
// installed block editor (ZuzVisualEditorClass). Neither hook is installed
// in this program, so only clearing is offered here.
#include "platform/Forms.h"

#include <functional>
#include <memory>

class TButton;
class TCustomAxisPanel;
class TVisualBlock;
class TVisualEditor;
class TVisualsList;
class TWaitWatch;

extern std::function<TVisualEditor*(TComponent* AOwner)> ZuzVisualEditorClass;

// Whether a series page offers its "Visual" tab for a series in AChart:
// only while a visual-block chooser is installed and the chart answers a
// 3D form class of its own.
bool ZuzShowsVisualTab(const TCustomAxisPanel* AChart);

class TVisualsEditor : public TForm {
public:
  explicit TVisualsEditor(TComponent* AOwner);
  ~TVisualsEditor() override;
  String ClassName() const override;

  // Shown modally with AVisuals; true only for an OK result (there is no OK
  // button: closing answers false).
  static bool ModalShow(TComponent* AOwner, TVisualsList* AVisuals);
  void EnableClear();
  // Edits AVisuals from now on (its Tag names it too), and lets go of it
  // when its series is freed.
  void EditVisuals(TVisualsList* AVisuals);
  void ChooseClick();
  void ClearClick();

  TVisualsList* Visuals = nullptr;
  TVisualEditor* IEditor = nullptr;
  TNotifyEvent OnChangedVisual;

  TButton* Button3;
  TButton* BClearVisual;

protected:
  void DoShow() override;

private:
  // The series whose list is edited: the list goes with it, and the
  // editor then lets go of the list.
  std::unique_ptr<TWaitWatch> FSeriesWatch;
};
