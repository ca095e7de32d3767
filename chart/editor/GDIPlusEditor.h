#pragma once
// The page of the anti-aliased (GDI+) canvas: shape anti-aliasing, text
// quality, the zoom factor everything is drawn with, buffering, and the
// canvas's resolution. The chart editor's 3D page embeds it for a chart
// drawing with such a canvas (the canvas in Tag); ModalShow shows it as a
// dialog for the component that switches a chart to that canvas (the
// component in Tag). With a component every change goes through it, else
// straight into the canvas. Filling the controls writes nothing. Main
// thread only.
#include "platform/Forms.h"

class TCheckBox;
class TComboFlat;
class TCustomZuzPanel;
class TGDIPlusCanvas;
class TGroupBox;
class TLabel;
class TTrackBar;
class TZuzGDIPlus;

class TGDIPlusEditor : public TForm {
public:
  explicit TGDIPlusEditor(TComponent* AOwner);
  ~TGDIPlusEditor() override;
  String ClassName() const override;

  // The page as a dialog for AComponent; true when closed with OK (the page
  // has no buttons: a plain close answers false).
  static bool ModalShow(TComponent* AOwner, TZuzGDIPlus* AComponent);

  void CBActiveClick();
  void CBAntiAliasClick();
  void CBTextQualityChange();
  void TBScaleChange();
  void CBBufferedClick();
  // While a chart is being designed, a bare canvas gets a component of its
  // own that the page edits from then on; in a running program nothing.
  void ForceGDIPLUSComponent();

  bool ICreating = true;
  // Kept by free notification (SetReference).
  TZuzGDIPlus* GDIPlus = nullptr;
  TGDIPlusCanvas* GDIPlusCanvas = nullptr;

  TCheckBox* CBActive;
  TCheckBox* CBAntiAlias;
  TComboFlat* CBTextQuality;
  TTrackBar* TBScale;
  TLabel* LScale;
  TCheckBox* CBBuffered;
  TGroupBox* GroupDPI;
  TLabel* XDPI;
  TLabel* YDPI;

protected:
  void DoShow() override;
  // The component freed while the page shows: the page forgets it and the
  // canvas it made (its Tag held one of them), and its controls then write
  // nothing.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // "Buffered display" and the resolution labels from the canvas, disabled
  // without one.
  void ShowCanvas();
  // The chart the canvas draws: the component's, else the one that drew
  // through it, else the 3D page's.
  TCustomZuzPanel* CanvasPanel() const;
  // The canvas the page edits: with a component, the one its chart draws
  // on now (the component may have been switched off or lost its chart
  // while the page shows, and its canvas freed with that); else the bare
  // canvas.
  TGDIPlusCanvas* EditedCanvas() const;
  // While the page fills, and once it let go of what it edited (its Tag
  // cleared: the component freed, or the canvas the 3D page gave it
  // replaced and freed by its chart), its controls write nothing: the
  // fields may name what is freed.
  bool Inert() const { return ICreating || !Tag(); }
};
