#pragma once
// The shadow editor ("Shadow editor") edits a drop shadow or an emboss
// effect: visibility, colour and its lightness, transparency, offsets and
// direction, smoothing, blur and clipping; only embedded (InsertForm).
// The font editor ("ZuzFont Editor") edits a chart font: name, size,
// style, colour and transparency, spacing, quality and depth, and on
// further pages its shadow, emboss, gradient, picture and outline through
// their own editors. Embedded (InsertZuzFontEditor, then RefreshControls)
// or modal (EditZuzFontEx, whose Cancel restores the font).
#include "platform/Forms.h"

#include <cstdint>
#include <memory>

class TButton;
class TButtonColor;
class TCheckBox;
class TComboFlat;
class TComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TPanel;
class TPageControl;
class TTabSheet;
class TTrackBar;
class TUpDown;
class TZuzShadow;
class TZuzFont;
class TZuzGradientEditor;
class TBackImageEditor;
class TPenDialog;
class TWaitWatch;

class TZuzShadowEditor : public TForm {
public:
  explicit TZuzShadowEditor(TComponent* AOwner);
  ~TZuzShadowEditor() override;
  String ClassName() const override;

  static TZuzShadowEditor* InsertForm(TZuzShadow* AShadow, TWinControl* AParent);
  void RefreshControls(TZuzShadow* AShadow);
  // Widens the size track bar for offsets beyond it, then shows HorizSize.
  void SetTrackBarSize();
  bool CanChange() const { return !CreatingForm && Shadow; }
  // The size edits and their up-downs, enabled while Visible is checked.
  void EnableSizeEdits();

  TZuzShadow* Shadow = nullptr;
  bool IChanging = false;
  bool CreatingForm = true;
  uint16_t H = 0, L = 0, S = 0;

  TPageControl* PageControl1;
  TTabSheet* TabFormat;
  TTabSheet* TabOptions;
  TCheckBox* CBVisible;
  TButtonColor* BShadowColor;
  TTrackBar* TBColor;
  TTrackBar* TBTransp;
  TEdit* Edit1;
  TUpDown* UDShadowSize;
  TEdit* EVertSize;
  TUpDown* UDShaVert;
  TTrackBar* TBSize;
  TCheckBox* CBSmooth;
  TTrackBar* TBBlur;
  TLabel* LBlur;
  TCheckBox* CBClip;
  TComboFlat* CBDirection;
  // Hidden: the editor lives only inside other pages.
  TPanel* PanelButtons;
  TButton* ButtonOK;

protected:
  void DoShow() override;

private:
  // The shadow's owner may be freed while the editor is up: the editor
  // then lets go of it (as RefreshControls(nullptr)).
  std::unique_ptr<TWaitWatch> FShadowWatch;
};

class TZuzFontEditor : public TForm {
public:
  explicit TZuzFontEditor(TComponent* AOwner);
  ~TZuzFontEditor() override;
  String ClassName() const override;

  void RefreshControls(TZuzFont* AFont);
  void RefreshBasicProps();
  // Builds the sub-editor of the page just shown (each once).
  void PageControl1Change();
  void Button2Click();

  TZuzFont* TheFont = nullptr;
  std::unique_ptr<TZuzFont> Backup;
  // Every sub-page made so far edits the part of TheFont it shows (none
  // without a font).
  void PointSubEditors();
  TZuzShadowEditor* FShadowEditor = nullptr;
  TZuzShadowEditor* FEmbossEditor = nullptr;
  TZuzGradientEditor* FGradientEditor = nullptr;
  TBackImageEditor* FPicEditor = nullptr;
  TPenDialog* FOutlineEditor = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabFont;
  TTabSheet* TabOptions;
  TTabSheet* TabShadow;
  TTabSheet* TabEmboss;
  TTabSheet* TabGradient;
  TTabSheet* TabPicture;
  TTabSheet* TabOutline;
  TComboFlat* CBName;
  TTrackBar* TBSize;
  TLabel* LSize;
  TCheckBox* CBBold;
  TCheckBox* CBItalic;
  TCheckBox* CBUnder;
  TCheckBox* CBStrike;
  TButtonColor* BColor;
  TTrackBar* TBTransp;
  TButton* Button3;
  TEdit* EInter;
  TUpDown* UDInter;
  TComboFlat* CBQuality;
  TEdit* EDepth;
  TUpDown* UDDepth;
  TPanel* PanelButtons;
  TButton* Button1;
  TButton* Button2;

protected:
  void DoShow() override;

private:
  void WriteTransparency();
  bool CreatingForm = false;
  // The font's owner may be freed while the editor is up: the editor then
  // lets go of it (as RefreshControls(nullptr)).
  std::unique_ptr<TWaitWatch> FFontWatch;
};

// A font editor without owner embedded in AParent (freed with it); the
// caller then calls RefreshControls with the font.
TZuzFontEditor* InsertZuzFontEditor(TWinControl* AParent);
// Modal editor on AFont; true on OK (Cancel restores the font).
bool EditZuzFontEx(TComponent* AOwner, TZuzFont* AFont);
