#pragma once
// Two popups of the grid: THeaderDragButton, the picture of a column header
// that follows the mouse while a column is dragged (with the drag settings'
// ShowCells off), and TNoActiveForm, a popup that never takes the focus
// (the window of the hover buttons). Both are frameless top-level windows
// with screen bounds. Main thread only.
#include "platform/Controls.h"
#include "platform/Forms.h"

class QImage;
class TZurEvoderOzod;

class THeaderDragButton : public TCustomControl {
public:
  // AOwner is the grid whose fixed cell (0, 0) is the button's ground.
  explicit THeaderDragButton(TComponent* AOwner);
  ~THeaderDragButton() override;
  String ClassName() const override;
  const String& DragCaption() const { return FCaption; }
  void SetDragCaption(const String& Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value) { FFlat = Value; }
  // The button's picture at its size.
  QImage Rendered();

protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void Paint() override;

private:
  void PaintTo(TCanvas* C);
  TZurEvoderOzod* FGrid;
  String FCaption;
  bool FFlat = false;
};

class TNoActiveForm : public TForm {
public:
  explicit TNoActiveForm(TComponent* AOwner);
  ~TNoActiveForm() override;
  String ClassName() const override;
  // False: the window is disabled and bordered as well.
  bool WindowEnabled() const { return FEnabled; }
  void SetWindowEnabled(bool Value);
  // 255 opaque, 0 invisible (the window's opacity).
  uint8_t AlphaBlendValue() const { return FAlphaBlendValue; }
  void SetAlphaBlendValue(uint8_t Value);

protected:
  void CreateWnd() override;

private:
  void ApplyPopupStyle();
  bool FEnabled = true;
  uint8_t FAlphaBlendValue = 255;
};
