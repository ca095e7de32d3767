#pragma once
// The gauges' pages form the gauges' own hierarchy; this is its root, what
// every gauge has: the value (typed, or stepped by "+" and "-"), the
// colour palette (the fixed "LCD" and "LED" ones, then the registered
// palettes), and for the numeric gauge its digital font and its markers
// ("Markers": the chart tool list working on the gauge's marker list); the
// frame on "Frame" and the face on "Back". The linear, circular and knob
// pages (LinearGaugeEditor.h, CircularGaugeEditor.h) derive from it, run
// its show first and hide what does not apply to the gauge they are given.
//
// Embedded with the gauge in Tag; every control writes the gauge at once.
// Main thread only.
#include "chart/editor/ToolsEditor.h"
#include "platform/Forms.h"

#include <vector>

class TComboFlat;
class TCustomGauge;
class TEdit;
class TPageControl;
class TPanel;
class TRadioGroup;
class TSpeedButton;
class TTabSheet;

// The marker list of a numeric gauge inside its page: "Add..." adds a
// marker reading "Marker" (no tool gallery), the clone button a copy of
// the chosen marker on the same gauge.
class TMarkersEditor : public TFormZuzTools {
public:
  explicit TMarkersEditor(TComponent* AOwner);
  String ClassName() const override;
  TZuzCustomTool* GetNewTool() override;
  TZuzCustomTool* CloneTool(TZuzCustomTool* ATool) override;
};

class TNumericGaugeEditor : public TForm {
public:
  explicit TNumericGaugeEditor(TComponent* AOwner);
  ~TNumericGaugeEditor() override;
  String ClassName() const override;

  // Passes the palette of the combo's entry Index to the gauge: 0 "LCD",
  // 1 "LED", from 2 on registered palette Index - 2.
  void ChoosePalette(int32_t Index);

  TCustomGauge* Gauge = nullptr;
  TMarkersEditor* Tools = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabMarkers;
  TTabSheet* TabFrame;
  TTabSheet* TabBack;
  TPageControl* PageOptions;
  TTabSheet* TabValue;
  TPanel* PanelValue;
  TEdit* EValue;
  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton2;
  TComboFlat* CBPalette;
  TPanel* PanelFont;
  TRadioGroup* RGFont;

protected:
  void DoShow() override;
  // The series freed by the program: the page forgets it (and the pages
  // built on its parts), so that no control writes into it.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Fills the controls from Gauge (taken from Tag first).
  virtual void FormShow();
  // Builds a sub-editor tab on its first activation.
  virtual void PageChange(TTabSheet* Tab);
  // After the value was typed or stepped: what else shows it follows.
  virtual void GaugeValueChanged() {}
  // The gauge's value changed by something else the user did (a step, a
  // new minimum): the value field shows it, and what else shows it.
  void ShowValue();
  // Filling the controls: the handlers write nothing.
  bool CreatingForm = false;
  // Shown for another gauge than the one the part pages (the sub-editors
  // built in tabs on the gauge's parts) were built on, or for none: they
  // go, to be built again for the gauge shown as their tabs open; the page
  // forgets its fields naming them.
  virtual void DropPartPages();
  // The page controls whose open tab is built again after DropPartPages.
  virtual std::vector<TPageControl*> PartPageControls() const;

private:
  void StepValue(double Delta);
  // The gauge the part pages were built on (compared, never read).
  const TCustomGauge* FPartsFor = nullptr;
  // The part pages went and no gauge was shown since to build them again.
  bool FPartsDropped = false;
};

// The fixed gauge palettes offered first by the palette combo (24
// colours each).
const std::vector<TColor>& LCDGaugePalette();
const std::vector<TColor>& LEDGaugePalette();
