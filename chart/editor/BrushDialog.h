#pragma once
// The brush dialog ("Pattern Editor") edits one chart brush: colour and
// transparency, the six hatch styles and twelve pattern bitmaps with their
// back colour, a gradient, one of eleven textures or a picture from a
// file. Every control writes the brush at once (its owner repaints through
// the brush's change); a copy taken when the dialog shows lets Cancel
// restore it. Modal (EditChartBrush) or embedded on another editor's
// "Pattern" tab (AddDialog). The galleries and the gradient editor are made
// on the first visit of their pages.
//
// Also here: the picture-file chooser, the load-or-clear picture toggle,
// the texture picker and the font dialog wrapper other editors use.
#include "chart/canvasctl/ZuzButton.h"
#include "platform/Forms.h"

#include <functional>
#include <memory>

class TCheckBox;
class TLabel;
class TPanel;
class TPageControl;
class TTabSheet;
class TTrackBar;
class TImage;
class TPicture;
class TBitmap;
class TGraphic;
class TFont;
class TZuzBrush;
class TZuzPicture;
class TChartGalleryPanel;
class TGalleryChart;
class TZuzGradientEditor;
class TWaitWatch;

using TColorEvent = std::function<void(TColor aColor)>;

class TBrushDialog : public TForm {
public:
  explicit TBrushDialog(TComponent* AOwner);
  ~TBrushDialog() override;
  String ClassName() const override;

  // Embedded on AParent (owned by AParent's owner), without OK and Cancel.
  static TBrushDialog* AddDialog(TZuzBrush* ABrush, TWinControl* AParent);
  // The texture picker: only the Texture page; on OK the chosen texture
  // into APicture. True on OK.
  static bool ImageGallery(TComponent* AOwner, TZuzPicture* APicture);
  // Texture Index (0..10; others the last one).
  static void GetInternalTexture(int32_t Index, TBitmap* ABitmap);

  void RefreshBrush(TZuzBrush* ABrush);
  // The page of the active tab: builds its gallery or gradient editor.
  void PageControl1Change();
  // The style is a hatch, or the picture is one of the pattern bitmaps.
  bool IsHatch();
  void RefreshHatchGallery();
  void Button1Click();
  void Button3Click();

  TZuzBrush* TheBrush = nullptr;
  std::unique_ptr<TZuzBrush> BackupBrush;
  TZuzGradientEditor* FGradientEditor = nullptr;
  TColorEvent LinkedColor;

  // ---- Controls ----
  TPageControl* PageControl1;
  TTabSheet* TabSolid;
  TTabSheet* TabHatch;
  TTabSheet* TabGradient;
  TTabSheet* TabTexture;
  TTabSheet* TabCustom;
  TButtonColor* BColor;
  TCheckBox* CBDefColor;
  TCheckBox* CBClear;
  TLabel* Label1;
  TTrackBar* TBTransp;
  TLabel* LTransp;
  TButtonColor* BColor2;
  TButtonColor* BBackColor;
  TCheckBox* CBTransp;
  TButton* Button4;
  TChartGalleryPanel* HatchGallery;
  TChartGalleryPanel* TextureGallery;
  TButton* Button1;
  TImage* Image1;
  TLabel* LImage;
  TPanel* PanelOk;
  TButton* Button2;
  TButton* Button3;

protected:
  void DoShow() override;

private:
  void RedrawShape();
  void PrepareDefColor();
  // The Default box, the transparency bar and its label from the colour.
  void ShowColourState();
  // The colour buttons are enabled unless the brush is clear.
  void EnableColourButtons();
  // The Hatch page's Transparent box from the back colour.
  void ShowBackTransparent();
  void SetLTransp();
  void CheckImageButton();
  void SetImage(const TGraphic* Source);
  void AddHatchCharts();
  void AddTextureCharts();
  void HatchGalleryChangeChart();
  void TextureGalleryChangeChart();
  TGalleryChart* MakePatternChart(TChartGalleryPanel* Gallery, const String& Caption);
  // The brush's owner may be freed while the dialog is up: the dialog then
  // lets go of the brush (as RefreshBrush(nullptr)).
  std::unique_ptr<TWaitWatch> FBrushWatch;
};

// Modal dialog on ABrush; true on OK (Cancel restores the brush).
bool EditChartBrush(TComponent* AOwner, TZuzBrush* ABrush);
// The open-picture dialog; the chosen file, or empty on Cancel.
String ZuzGetPictureFileName(TComponent* AOwner);
// APicture loaded from a file chosen in the open-picture dialog; false
// (the picture as it was) on Cancel, and when APicture was freed while the
// dialog waited.
bool ZuzLoadChosenPicture(TComponent* AOwner, TPicture* APicture);
// As above, into the picture PictureNow answers once the file is chosen:
// what owns the picture may go while the file dialog waits (nothing is
// loaded when PictureNow answers nullptr).
bool ZuzLoadChosenPicture(TComponent* AOwner, const std::function<TPicture*()>& PictureNow);
// A picture with a graphic is cleared; otherwise one is loaded from a
// chosen file.
void ZuzLoadClearImage(TComponent* AOwner, TPicture* APicture);
// The platform font dialog on a copy of AFont; copied back on OK (false,
// and nothing copied, when AFont was freed while the dialog waited).
bool EditZuzFont(TComponent* AOwner, TFont* AFont);
