#pragma once
// The print preview control: one or more chart panels as they will lie on
// a printer page. A sheet of paper scaled into the control (80 % of its
// limiting side, centred, with a drop shadow), each chart's picture at its
// print margins, and four dotted margin lines. Dragging a margin line, a
// corner or the picture writes new print margins, in whole percent of the
// page, into the first previewed panel. Print prints every listed panel on
// one page of the current printer.
//
// The previewed panels are not owned; only the first one is watched for
// its destruction (a caller that lists others removes them before freeing
// them). Main thread only.
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomZuzPanelExtended.h"

#include <functional>
#include <memory>
#include <vector>

class TBitmap;
class TZuzShadow;

enum TZuzPreviewPanelOrientation : uint8_t { ppoDefault, ppoPortrait, ppoLandscape };
enum ZuzPreviewZones : uint8_t {
  zuzPrev_None,
  zuzPrev_Left,
  zuzPrev_Top,
  zuzPrev_Right,
  zuzPrev_Bottom,
  zuzPrev_Image,
  zuzPrev_LeftTop,
  zuzPrev_RightTop,
  zuzPrev_LeftBottom,
  zuzPrev_RightBottom
};

using TOnChangeMarginsEvent = std::function<void(TObject* Sender, bool DisableProportional, const TRect& NewMargins)>;
using TOnGetPaperRect = std::function<void(TObject* Sender, TRect& PaperRect)>;
using TZuzPanelsList = std::vector<TCustomZuzPanel*>;

// The margin lines' pen: dotted, small dots, flat ends by default.
class TPreviewChartPen : public TZuzPen {
public:
  explicit TPreviewChartPen(TNotifyEvent OnChangeEvent = {});
  String ClassName() const override;
};

class TZuzPreviewPanel : public TCustomZuzPanelExtended {
public:
  // 432 x 312 pixels.
  explicit TZuzPreviewPanel(TComponent* AOwner);
  ~TZuzPreviewPanel() override;
  String ClassName() const override;

  // Prints every listed panel on one page (nothing when the list is
  // empty); a failure aborts the job and propagates. The hourglass shows
  // meanwhile.
  void Print();

  // The first listed panel, or nullptr.
  TCustomZuzPanel* Panel() const { return FPanels.empty() ? nullptr : FPanels.front(); }
  // Removes the first entry and appends Value (watched for destruction);
  // nothing when Value is the first already or this control. A panel whose
  // canvas rotates fully turns AsBitmap on.
  void SetPanel(TCustomZuzPanel* Value);
  TZuzPanelsList& Panels() { return FPanels; }

  bool AllowResize() const { return FAllowResize; }
  void SetAllowResize(bool Value) { FAllowResize = Value; }
  bool AllowMove() const { return FAllowMove; }
  void SetAllowMove(bool Value) { FAllowMove = Value; }
  // The picture (and the printout) made from a bitmap instead of a
  // metafile.
  bool AsBitmap() const { return FAsBitmap; }
  void SetAsBitmap(bool Value) { SetBooleanProperty(FAsBitmap, Value); }
  // Repaint the whole control on each drag step (else only the lines).
  bool DragImage() const { return FDragImage; }
  void SetDragImage(bool Value) { FDragImage = Value; }
  TPreviewChartPen* Margins() const { return FMargins.get(); }
  void SetMargins(TZuzPen* Value);
  TZuzPreviewPanelOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TZuzPreviewPanelOrientation Value);
  TColor PaperColor() const { return FPaperColor; }
  void SetPaperColor(TColor Value) { SetColorProperty(FPaperColor, Value); }
  TZuzShadow* PaperShadow() const { return FPaperShadow.get(); }
  void SetPaperShadow(TZuzShadow* Value);
  TColor ShadowColor() const;
  void SetShadowColor(TColor Value);
  int32_t ShadowSize() const;
  void SetShadowSize(int32_t Value);
  bool ShowImage() const { return FShowImage; }
  void SetShowImage(bool Value) { SetBooleanProperty(FShowImage, Value); }
  bool SmoothBitmap() const { return FSmoothBitmap; }
  void SetSmoothBitmap(bool Value) { SetBooleanProperty(FSmoothBitmap, Value); }
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }

  TOnChangeMarginsEvent OnChangeMargins;
  TOnGetPaperRect OnGetPaperRect;

  // The printers the program knows; 0 without any.
  static int32_t PrinterCount();
  // Turns the printer as Orientation asks (nothing for ppoDefault or
  // without a printer).
  void CheckPrinterOrientation();
  // The paper in control pixels for the printer's page (the screen's
  // without a printer).
  void CalcPaperRectangles();
  // A panel's picture rectangle on the paper (15 % margins for nullptr).
  TRect CalcImagePrintMargins(TCustomZuzPanel* APanel);
  void DrawPaper();
  void DrawMargins(const TRect& R);
  void DrawPanelImage(TCustomZuzPanel* APanel);
  void InternalDraw(const TRect& UserRect) override;
  // A new picture of APanel at its drawing size under PrintResolution, on
  // PaperColor.
  std::unique_ptr<TBitmap> GetPrintingBitmap(TCustomZuzPanel* APanel);
  // That picture stretched into R of ACanvas (the printer's).
  void SendAsBitmap(TCustomZuzPanel* APanel, TCanvas* ACanvas, const TRect& R);
  // That picture into R of the control (resampled smoothly when its size
  // differs and SmoothBitmap).
  void SendAsBitmap(TCustomZuzPanel* APanel, const TRect& R);
  ZuzPreviewZones WhereIsCursor(int32_t X, int32_t Y) const;

  // Where the drag stands (public for the dialog that embeds this control).
  ZuzPreviewZones IDragged = zuzPrev_None;
  int32_t OldX = 0, OldY = 0;
  TRect OldRect;
  TRect ImageRect;
  TRect PaperRect;

  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // A panel whose canvas rotates fully cannot be drawn as a metafile: the
  // picture becomes a bitmap when such a panel comes first.
  void FirstPanelChanged();
  // The drawing size of a panel: its rectangle reduced by PrintResolution
  // (the panel's CalcMetaBounds).
  static void PanelDrawingSize(TCustomZuzPanel* APanel, int32_t& WinWidth, int32_t& WinHeight);

  bool FAllowResize = true;
  bool FAllowMove = true;
  bool FAsBitmap = false;
  TZuzPanelsList FPanels;
  bool FDragImage = false;
  std::unique_ptr<TPreviewChartPen> FMargins;
  TZuzPreviewPanelOrientation FOrientation = ppoDefault;
  TColor FPaperColor = 0xFFFFFF;
  std::unique_ptr<TZuzShadow> FPaperShadow;
  bool FShowImage = true;
  bool FSmoothBitmap = true;
  String FTitle;
};
