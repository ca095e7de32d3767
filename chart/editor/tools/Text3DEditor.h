#pragma once
// The 3D text tool's editor form, a page control: the text, the font
// (the chart editor's font page), the position, the extra rotation, and
// the font's fill and outline (the brush and pen dialogs), for the tool in
// its Tag. The font, pattern and border pages are built on first show.
#include "platform/Forms.h"

class TButton;
class TEdit;
class TLabel;
class TMemo;
class TPageControl;
class TTabSheet;
class TText3DTool;
class TTrackBar;
class TUpDown;
class TZuzFontEditor;

class TText3DEditor : public TForm {
public:
  explicit TText3DEditor(TComponent* AOwner);
  ~TText3DEditor() override;
  String ClassName() const override;

  TText3DTool* Tool() const;

  TPageControl* PageControl1;
  TTabSheet* TabFormat;
  TTabSheet* TabFont;
  TTabSheet* TabPosition;
  TTabSheet* TabRotation;
  TTabSheet* TabPattern;
  TTabSheet* TabBorder;
  TMemo* MemoText;
  TButton* Button2;
  TEdit* ECustLeft;
  TUpDown* UDLeft;
  TEdit* ECustTop;
  TUpDown* UDTop;
  TEdit* Edit1;
  TUpDown* UDZ;
  TTrackBar* TBRotation;
  TTrackBar* TBElevation;
  TTrackBar* TBTilt;
  TLabel* LRotation;
  TLabel* LElevation;
  TLabel* LTilt;
  TZuzFontEditor* FontEditor = nullptr;

protected:
  void DoShow() override;

private:
  // The memo's lines as the tool's text: CR between lines.
  void TextChanged();

  // The tool the font, pattern and border pages were built for (compared
  // only, never read: it may be freed).
  const TText3DTool* FBuiltFor = nullptr;
  bool CreatingForm = false;
  bool FShown = false;
};
