#pragma once
// The 3D page of the chart editor: 3D on or off, depth, orthogonal
// projection and its angle, zoom, rotation, elevation, offsets,
// perspective, text zoom and point clipping ("Options"); a gallery of nine
// preset views ("Views"); the drawing canvas, chosen among the registered
// canvas kinds, with that canvas' own editor ("Render"). Every control
// writes the panel at once and the panel repaints itself; filling the
// controls writes nothing (Changing is set meanwhile).
//
// The host puts the panel (chart) into Tag before showing the page, and
// calls CheckControls whenever it shows the page again. The page listens to
// its panel: when the panel's canvas is replaced, by the page or anywhere
// else, the canvas editor on "Render" is made anew for the new canvas.
// Main thread only.
#include "chart/core/ZuzEvent.h"
#include "platform/Forms.h"

#include <vector>

class TChartGalleryPanel;
class TCheckBox;
class TComboBox;
class TCustomZuzPanel;
class TEdit;
class TLabel;
class TListBox;
class TPageControl;
class TPanel;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TFormZuz3D : public TForm, public IZuzEventListener {
public:
  explicit TFormZuz3D(TComponent* AOwner);
  ~TFormZuz3D() override;
  String ClassName() const override;

  // The enabling rules of the Options tab.
  void CheckControls();
  // Fills the Options tab from the panel.
  void RefreshOptions();

  TCustomZuzPanel* ThePanel = nullptr;
  bool Changing = false;
  bool AllowRotation = true;
  bool CreatingViews = false;
  bool ResetTab3D = true;

  TPageControl* PageControl1;
  TTabSheet* Tab3D;
  TTabSheet* TabViews;
  TTabSheet* TabRender;

  TCheckBox* CBView3d;
  TTrackBar* TB3D;
  // The depth percent as a number beside its track bar.
  TLabel* L3DPercent;
  TCheckBox* CBOrthogonal;
  TEdit* EOrthoAngle;
  TUpDown* UDOrthoAngle;
  TTrackBar* SBZoom;
  TLabel* LZoom;
  TTrackBar* SBRotation;
  TLabel* LRotation;
  TLabel* LabelRotation;
  TTrackBar* SBElevation;
  TLabel* LElevation;
  TLabel* LabelElevation;
  TTrackBar* SBHOffset;
  TLabel* LHOffset;
  TTrackBar* SBVOffset;
  TLabel* LVOffset;
  TTrackBar* SBPerspec;
  TLabel* LPerspec;
  TComboBox* CBZoomText;
  TEdit* ETextSize;
  TUpDown* UDTextSize;
  TCheckBox* CBClipPoints;

  TChartGalleryPanel* Views;

  TListBox* LBRender;
  TPanel* PanelRender;
  TPanel* PanelGDI;
  TCheckBox* CBBuffered;
  TComboBox* CBTextQuality;

protected:
  void DoShow() override;
  // The chart freed under the page (shown outside the chart editor): the
  // page lets go of it and of the pages built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // A new canvas of the panel (TZuzCanvasEvent).
  void ZuzEvent(TZuzEvent* Event) override;

private:
  // ThePanel, and the page among its listeners.
  void SetThePanel(TCustomZuzPanel* Value);
  void MakeOptionsTab();
  void MakeRenderTab();
  void PageControl1Change();
  void CreateViewsGallery();
  void Select3DPanel();
  void SetGallery3DPanel();
  void AddRenderClasses();
  void LBRenderClick();
  void ShowCanvasEditor();
  void WidenOffset(TTrackBar* Bar, int32_t Offset);
  bool Inert() const { return !ThePanel || Changing; }

  // Set while the Render list gives the panel the canvas chosen; the list
  // then makes the canvas editor itself.
  bool FChoosingCanvas = false;
  // The registered canvas kind of each entry of LBRender.
  std::vector<int32_t> FRenderIndexes;
};
