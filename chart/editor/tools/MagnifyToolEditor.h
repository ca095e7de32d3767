#pragma once
// The loupe's editor form (TMagnifyToolEditor): cursor, zoom, following
// the mouse, round shape, dragging, resizing and the wheel's zoom step on
// "Options"; the loupe's border pen on "Border" (made the first time it is
// opened); and the annotation page's "Position" and "Size" sheets, lent to
// this form's tabs from an annotation page that is filled but never shown.
// Every control writes the tool in Tag at once. Main thread only.
#include "platform/Forms.h"

class TAnnotationToolEdit;
class TCheckBox;
class TComboFlat;
class TEdit;
class TMagnifyTool;
class TPageControl;
class TSpeedButton;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TMagnifyToolEditor : public TForm {
public:
  explicit TMagnifyToolEditor(TComponent* AOwner);
  ~TMagnifyToolEditor() override;
  String ClassName() const override;

  void PageControl1Change();

  TMagnifyTool* Zoom = nullptr;
  TAnnotationToolEdit* IAnnEditor = nullptr;
  bool CreatingForm = true;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TComboFlat* CBCursor;
  TSpeedButton* SpeedButton2;
  TTrackBar* TBFactor;
  TCheckBox* CBFollow;
  TCheckBox* CBCircled;
  TCheckBox* CBAllowDrag;
  TCheckBox* CBAllowResize;
  TEdit* EWheel;
  TUpDown* UDWheel;

protected:
  void DoShow() override;
  // The loupe freed while the form lives is forgotten with the border page
  // built on its pen: the form's controls then write nothing.
  void Notification(TComponent* AComponent, TOperation Operation) override;
};
