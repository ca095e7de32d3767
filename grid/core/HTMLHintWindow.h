#pragma once
// The grid's own hint window: a borderless tool-tip window in the hint
// colour that sizes itself to its text and stays on the monitor it opens
// on. The grid shows its scroll-position hint in it. Main thread only.
#include "platform/Controls.h"

class TCustomImageList;
class TPictureContainer;

// The font name of the grid whose hint was prepared last: a hint of wide
// text shows in it, as the grid's cells do.
extern String HintFontName;

class THTMLHintWindow : public TCustomControl {
public:
  explicit THTMLHintWindow(TComponent* AOwner);
  ~THTMLHintWindow() override;
  String ClassName() const override;

  // The text's size, without margins, laid out MaxWidth pixels wide (0: the
  // measuring width of 1008).
  TRect CalcHintRect(int32_t MaxWidth, const String& AHint);
  // Shows AHint with its top left corner at Rect's (screen coordinates),
  // sized to the text plus 16 pixels across and 4 down, and moved back
  // inside the monitor when it would pass its right or bottom edge.
  void ActivateHint(const TRect& Rect, const String& AHint);
  // As ActivateHint; when AData is a grid, its image list and picture
  // container give the pictures of the hint's image tags.
  void ActivateHintData(const TRect& Rect, const String& AHint, TObject* AData);
  TCustomImageList* Images() const { return FImages; }
  TPictureContainer* PictureContainer() const { return FPictureContainer; }
  void ReleaseHandle();
  const String& HintText() const { return FText; }
  int32_t TextWidth() const { return FTextWidth; }
  int32_t TextHeight() const { return FTextHeight; }

protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void Paint() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Wide text shows decoded, on one line in HintFontName; any other hint,
  // plain or markup, goes through the mini-HTML renderer (links in blue,
  // pictures from the images and picture container), so that a long one
  // wraps within the measuring width.
  static bool IsWide(const String& AHint);
  void UseWideFont(TCanvas* C);
  String FText;
  String FWideCaption;
  TCustomImageList* FImages = nullptr;
  TPictureContainer* FPictureContainer = nullptr;
  int32_t FTextWidth = 0;
  int32_t FTextHeight = 0;
};
