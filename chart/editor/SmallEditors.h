#pragma once
// Small editors other pages embed: the margins of a text box
// (TMarginsEditor), a chart picture or panel back image (TBackImageEditor:
// load or clear, transparency, quality, style and custom bounds, filters,
// built-in textures) and the modal plain-text editor (TStringsEditor,
// "Text Editor", with ZuzEditStrings).
#include "platform/Forms.h"

class TButton;
class TCheckBox;
class TComboFlat;
class TEdit;
class TGroupBox;
class TImage;
class TLabel;
class TMemo;
class TPanel;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TTrackBar;
class TUpDown;
class TStringList;
class TMargins;
class TZuzPicture;
class TBackImage;
class TFiltersEditor;
class TBrushDialog;

class TMarginsEditor : public TForm {
public:
  explicit TMarginsEditor(TComponent* AOwner);
  ~TMarginsEditor() override;
  String ClassName() const override;

  void RefreshControls(TMargins* AMargins);

  TMargins* Margins = nullptr;
  TRadioGroup* RGUnits;
  TTrackBar* TBLeft;
  TTrackBar* TBTop;
  TTrackBar* TBRight;
  TTrackBar* TBBottom;
  TLabel* LLeft;
  TLabel* LTop;
  TLabel* LRight;
  TLabel* LBottom;

protected:
  void DoShow() override;

private:
  // Set while the controls are filled: the bars then write nothing.
  bool CreatingForm = false;
};

class TBackImageEditor : public TForm {
public:
  explicit TBackImageEditor(TComponent* AOwner);
  ~TBackImageEditor() override;
  String ClassName() const override;

  static TBackImageEditor* InsertForm(TWinControl* AParent, TZuzPicture* APicture);
  void RefreshControls(TZuzPicture* APicture);
  void BBrowseClick();
  // The page just shown: builds the filters editor or the texture gallery.
  void PageControl1Change();

  TZuzPicture* Image = nullptr;
  // The "Bounds" tab stays hidden even for a back image (a host that
  // places the picture itself, as a series' legend entry does).
  bool HideBounds = false;
  TFiltersEditor* IFilters = nullptr;
  TBrushDialog* ITextures = nullptr;

  // OK and Cancel for a host that shows the editor as a dialog of its own;
  // hidden while it lives inside another page.
  TPanel* PanelButtons;
  TButton* BOk;
  TButton* BCancel;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabFilters;
  TTabSheet* TabGallery;
  TTabSheet* TabBounds;
  TButton* BBrowse;
  TImage* Image1;
  TLabel* LabelFileSize;
  TLabel* LabelExt;
  TLabel* LabelSize;
  TCheckBox* CBTransp;
  TLabel* LQuality;
  TComboFlat* CBQuality;
  TRadioGroup* RGBitmap;
  TGroupBox* GBPosition;
  TUpDown* UDLeft;
  TUpDown* UDTop;
  TUpDown* UDRight;
  TUpDown* UDBottom;
  TEdit* ELeft;
  TEdit* ETop;
  TEdit* ERight;
  TEdit* EBottom;

protected:
  void DoShow() override;

private:
  TBackImage* Back() const;
  void EnableImageControls();
  void SetBrowseCaption();
  void ImageChanged();
  bool CreatingForm = false;
};

class TStringsEditor : public TForm {
public:
  explicit TStringsEditor(TComponent* AOwner);
  ~TStringsEditor() override;
  String ClassName() const override;

  void CopyClick();
  void LoadClick();
  void SaveClick();

  TMemo* Memo1;
  TButton* Button1;
  TButton* Button2;
  TButton* Button3;
  TButton* Button4;
  TButton* Button5;

protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
};

// The text editor on a copy of AStrings; on OK (and not read-only) the
// lines go back. True on OK.
bool ZuzEditStrings(TComponent* AOwner, TStringList* AStrings, bool ReadOnly);
bool ZuzEditStrings(TComponent* AOwner, String& AText, bool ReadOnly);
