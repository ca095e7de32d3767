#pragma once
// The gradient editor ("Gradient Editor") edits one gradient: visibility,
// direction, start, middle and end colours, the colour stops (dragged,
// added by a click on the strip, deleted), balance, angle, radial centre
// and the sub-gradient, with a gallery of 18 preset gradients and one of
// the 10 directions in the current colours. Every control writes the
// gradient at once; a copy taken when a gradient is attached lets Cancel
// restore it. Embedded with InsertForm (no OK and Cancel) or modal through
// CreateGradientEditor and the gradient button.
#include "chart/canvasctl/ZuzButton.h"
#include "platform/Forms.h"

#include <functional>
#include <memory>

class TCheckBox;
class TComboFlat;
class TEdit;
class TLabel;
class TPanel;
class TPageControl;
class TTabSheet;
class TTrackBar;
class TUpDown;
class TScrollBar;
class TCustomZuzGradient;
class TChartGalleryPanel;
class TDraw3D;
class TButtonGradient;
class TWaitWatch;

class TZuzGradientEditor : public TForm {
public:
  // A standalone editor (with OK and Cancel).
  explicit TZuzGradientEditor(TComponent* AOwner);
  // The embedded editor: AGradient attached (also as Tag), no OK and
  // Cancel, shorter by their height.
  TZuzGradientEditor(TComponent* AOwner, TCustomZuzGradient* AGradient, bool StartOnly);
  ~TZuzGradientEditor() override;
  String ClassName() const override;

  static TZuzGradientEditor* InsertForm(TCustomZuzGradient* AGradient, TWinControl* AParent);
  // Preset Index (0..17) into AGradient: stops reset, then start, middle and
  // end colours, direction and balance; other indexes change nothing.
  static void DefaultGradient(TCustomZuzGradient* AGradient, int32_t Index);
  static constexpr int32_t PresetCount = 18;

  virtual void RefreshControls();
  virtual void SetPreview();
  virtual void RefreshGradient(TCustomZuzGradient* AGradient);
  // Builds the gallery of the page just shown.
  void PageControl1Change();
  void BCancelClick();

  // ---- The colour stops on the strip ----
  // The marker rectangle of stop Index in Draw3D1's coordinates.
  TRect ColorHandler(int32_t Index);
  // The first stop whose marker holds (X, Y); -1 for none.
  int32_t PointInColor(int32_t X, int32_t Y);
  // Shows the controls of stop Index (-1: none selected).
  void CheckButtonColor(int32_t Index);
  void CheckVisible();
  void CheckDirection();
  // The colour controls are usable while the gradient is shown, or always
  // when only a start colour is edited.
  bool ColoursOn() const;
  // The start colour is chosen only while the colours are usable and the
  // start does not follow the end.
  void EnableStart();

  TCustomZuzGradient* TheGradient = nullptr;
  std::unique_ptr<TCustomZuzGradient> Backup;
  int32_t IDragging = -1;
  bool IModified = false;
  bool IOnlyStart = false;
  bool SettingProps = false;
  TNotifyEvent OnChangedGradient;

  // ---- Controls ----
  TPanel* Panel2;
  TCheckBox* CBVisible;
  TLabel* LDirection;
  TComboFlat* CBDirection;
  TPageControl* PageControl1;
  TTabSheet* TabGallery;
  TTabSheet* TabColors;
  TTabSheet* TabSheet2;
  TTabSheet* TabDirections;
  TTabSheet* TabSheet5;
  TChartGalleryPanel* Gallery;
  TChartGalleryPanel* Directions;
  TButtonColor* BStart;
  TButtonColor* BMid;
  TButtonColor* BEnd;
  TButton* BSwap;
  TCheckBox* CBMid;
  TCheckBox* CBSameAsEnd;
  TDraw3D* Draw3D1;
  TDraw3D* Colors;
  TButtonColor* BColor;
  TLabel* LTransp;
  TTrackBar* TrackTransp;
  TLabel* LColorTransp;
  TButton* BDeleteColor;
  TTrackBar* TBBalance;
  TLabel* LabelBalance;
  TLabel* Label2;
  TLabel* Label3;
  TTrackBar* TrackBar1;
  TTrackBar* TrackBar2;
  TLabel* LRadialX;
  TLabel* LRadialY;
  TEdit* EAngle;
  TUpDown* UDAngle;
  TTrackBar* TBAngle;
  TCheckBox* CBSubVisible;
  TButtonGradient* BSubEdit;
  TScrollBar* SBTransp;
  TPanel* PanelButtons;
  TButton* BOk;
  TButton* BCancel;

protected:
  void DoShow() override;

private:
  void CreateControls();
  void SetModified();
  void SetDirectionGradients();
  void SelectDirection();
  void CheckFull();
  void AddGallery();
  void AddDirectionGallery();
  void PlaceMarkers();
  void StripMouseUp(int32_t X);
  int32_t SelectedStop() const;
  // The gradient's owner may be freed while the editor is up: the editor
  // then lets go of it (as RefreshGradient(nullptr)).
  std::unique_ptr<TWaitWatch> FGradientWatch;
};

// A modal editor for AGradient (ZuzCreateForm): the Visible box hidden
// when HideVisible. Shown and freed by the caller.
TZuzGradientEditor* CreateGradientEditor(TComponent* AOwner, TCustomZuzGradient* AGradient, bool StartOnly,
                                         bool HideVisible);

class TButtonGradient : public TZuzButton {
public:
  explicit TButtonGradient(TComponent* AOwner = nullptr);
  ~TButtonGradient() override;
  String ClassName() const override;

  void LinkGradient(TCustomZuzGradient* AGradient);
  TCustomZuzGradient* GetGradient() const;
  // The gradient in the symbol rectangle, framed.
  void DrawSymbol(TZuzCanvas* ACanvas) override;
  // With a gradient: the editor modally; OnClick after OK, unless the
  // gradient was freed meanwhile; the editor is freed in every case.
  void Click() override;
  // The editor of the linked gradient, made on the first call (owned by
  // the form the button sits on, else by the button) and kept until it is
  // freed, by Click or by anyone else.
  TZuzGradientEditor* GetEditor();

  bool OnlyStart = false;
  // nullptr once the editor is gone, whoever freed it.
  TZuzGradientEditor* FEditor = nullptr;

protected:
  // The button hears its editor go (EditorDestroy) through a free
  // notification, whoever owns the editor. Forms here have no destroy
  // event whose earlier handler the button would have to keep and call:
  // the editor's own clean-up is its destructor, and other parties hear of
  // it through their own free notification, which this leaves alone.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Forgets the editor being freed.
  void EditorDestroy();
};
