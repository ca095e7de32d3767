#pragma once
// The framed border editor: a frame around a series area: visibility,
// width, circle or rectangle, the outer, middle and inner band brushes,
// shadow, emboss and its own pattern (hidden for a frame without one).
#include "platform/Forms.h"

class TCheckBox;
class TEdit;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TUpDown;
class TFramedBorder;

class TFramedBorderEditor : public TForm {
public:
  explicit TFramedBorderEditor(TComponent* AOwner);
  ~TFramedBorderEditor() override;
  String ClassName() const override;

  static TFramedBorderEditor* InsertDialog(TWinControl* AParent, TFramedBorder* AFrame);

  TFramedBorder* Frame = nullptr;

  TPageControl* PageControl2;
  TTabSheet* TabSheet8;
  TTabSheet* TabSheet4;
  TTabSheet* TabSheet5;
  TTabSheet* TabSheet6;
  TTabSheet* TabShadow;
  TTabSheet* TabEmboss;
  TTabSheet* TabPattern;
  TCheckBox* CBFrameVisible;
  TEdit* EWidth;
  TUpDown* UDWidth;
  TRadioGroup* RGStyle;

protected:
  void DoShow() override;

private:
  bool FBuilt = false;
  bool CreatingForm = false;
};
