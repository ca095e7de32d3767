#pragma once
// The text shape editor edits a box that carries text (a title, an
// annotation): visibility, alignment, plain or HTML text, the text itself,
// its alignment, rotation, clipping and mouse cursor, the margins, and on
// its Format page all the box's formatting through the shape editor's
// tabs. It is the editor text shapes name ("TTextShapeEditor").
#include "platform/Forms.h"

#include <memory>

class TButton;
class TCheckBox;
class TComboFlat;
class TMemo;
class TPageControl;
class TRadioGroup;
class TSpeedButton;
class TTabSheet;
class TTrackBar;
class TCustomTextShape;
class TFormZuzShape;
class TMarginsEditor;
class TWaitWatch;

class TTextShapeEditor : public TForm {
public:
  explicit TTextShapeEditor(TComponent* AOwner);
  ~TTextShapeEditor() override;
  String ClassName() const override;

  static TTextShapeEditor* InsertForm(TCustomTextShape* AShape, TWinControl* AParent);
  void RefreshShape(TCustomTextShape* AShape);
  void PageControl1Change(TPageControl* Sender);

  TCustomTextShape* Shape = nullptr;
  bool AssigningText = false;
  bool CreatingForm = true;
  TFormZuzShape* ShapeForm = nullptr;
  TMarginsEditor* MarginsForm = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabText;
  TTabSheet* TabMargins;
  TTabSheet* TabFormat;
  TPageControl* PageFormat;
  TCheckBox* CBVisible;
  TComboFlat* CBAlign;
  TRadioGroup* RGFormat;
  TMemo* MemoText;
  TComboFlat* CBTextAlign;
  TComboFlat* CBCursor;
  TSpeedButton* SpeedButton1;
  TCheckBox* CBClip;
  TButton* Button1;
  TTrackBar* TBAngle;

protected:
  void DoShow() override;

private:
  // The shape edited goes with its owner (the chart, a tool): the editor
  // then lets go of it, so that no later edit or answer writes into it.
  void WatchShape();
  std::unique_ptr<TWaitWatch> FShapeWatch;
};

// The editor forms elements find by class name, registered at start-up.
void RegisterZuzEditorForms();
