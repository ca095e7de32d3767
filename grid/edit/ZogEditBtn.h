#pragma once
// The edit with a button inside its edge, and the variant that shows a unit
// of measure beside the number with a pop-up list of other units.
//
// TZogEditBtn       a single-line edit; its button (TZogEditButton, a small
//                   window holding one TRurSpeedButton) sits inside the
//                   right or left edge. A click on the button or F4 (without
//                   Ctrl or Alt) fires OnClickBtn. With EditorEnabled off
//                   nothing can be typed, pasted or cut; the button works.
// TZogUnitEditBtn   the unit (UnitID) is drawn left of a right-hand button
//                   in UnitSpace pixels; the button opens a menu of Units,
//                   and choosing another unit fires OnUnitChanged.
//                   SetTextAndUnit splits "12mm" into the number text and
//                   the listed unit it ends with.
// TZogSpeedButton   a speed button drawing an image-list image and a picture
//                   centred over its face (the grid's hover buttons).
//
// Colours hold clNone (0x1FFFFFFF) for "not set": the platform look is then
// drawn. Main thread only.
#include "platform/Buttons.h"
#include "platform/MaskEdit.h"

#include <memory>

class TBitmap;
class TCustomImageList;
class TPicture;
class TPopupMenu;
class TStringList;
class TZogEditButton;

enum TButtonAlign : uint8_t { btnRight, btnLeft };

using TUnitChangeEvent = std::function<void(TObject* Sender, const String& NewUnit)>;

// The face of the embedded button: colour, themed, flat or 3D look, hot
// while the mouse is over it.
class TRurSpeedButton : public TSpeedButton {
public:
  explicit TRurSpeedButton(TComponent* AOwner);
  ~TRurSpeedButton() override;
  String ClassName() const override;

  bool IsWinXP() const { return FIsWinXP; }
  void SetIsWinXP(bool Value);
  bool Hot() const { return FHot; }
  // The inner button's own click does nothing: the embedded button takes
  // the click from the release.
  void Click() override {}

protected:
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

private:
  TZogEditButton* Container() const;
  bool FIsWinXP = false;
  bool FHot = false;
};

// The window inside the edit's edge holding the face; forwards the face's
// click and then focuses FocusControl (or itself).
class TZogEditButton : public TWinControl {
public:
  explicit TZogEditButton(TComponent* AOwner);
  ~TZogEditButton() override;
  String ClassName() const override;

  // The face follows the window's size.
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  TRurSpeedButton* Button() const { return FButton; }
  // Not owned; cleared when that control goes.
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  TBitmap* Glyph() const;
  void SetGlyph(const TBitmap* Value);
  String ButtonCaption() const;
  void SetButtonCaption(const String& Value);
  int32_t NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int32_t Value) { FNumGlyphs = Value; }

  // The face reads ButtonColor, ButtonColorHot and ButtonColorDown; the
  // others are kept with the control.
  TColor ButtonColorDown() const { return FButtonColorDown; }
  void SetButtonColorDown(TColor Value) { FButtonColorDown = Value; }
  TColor ButtonBorderColor() const { return FButtonBorderColor; }
  void SetButtonBorderColor(TColor Value) { FButtonBorderColor = Value; }
  TColor ButtonTextColor() const { return FButtonTextColor; }
  void SetButtonTextColor(TColor Value) { FButtonTextColor = Value; }
  TColor ButtonTextColorHot() const { return FButtonTextColorHot; }
  void SetButtonTextColorHot(TColor Value) { FButtonTextColorHot = Value; }
  TColor ButtonColor() const { return FButtonColor; }
  void SetButtonColor(TColor Value) { FButtonColor = Value; }
  TColor ButtonColorHot() const { return FButtonColorHot; }
  void SetButtonColorHot(TColor Value) { FButtonColorHot = Value; }
  TColor ButtonTextColorDown() const { return FButtonTextColorDown; }
  void SetButtonTextColorDown(TColor Value) { FButtonTextColorDown = Value; }

  TNotifyEvent OnClick;

protected:
  friend class TRurSpeedButton;
  // A left release on the face.
  void FaceReleased();
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Resize() override;

private:
  TRurSpeedButton* FButton = nullptr;
  TWinControl* FFocusControl = nullptr;
  int32_t FNumGlyphs = 1;
  bool FFlat = false;
  TColor FButtonColorDown = clNone;
  TColor FButtonBorderColor = clNone;
  TColor FButtonTextColor = clNone;
  TColor FButtonTextColorHot = clNone;
  TColor FButtonColor = clNone;
  TColor FButtonColorHot = clNone;
  TColor FButtonTextColorDown = clNone;
};

class TZogEditBtn : public TCustomMaskEdit {
public:
  explicit TZogEditBtn(TComponent* AOwner);
  ~TZogEditBtn() override;
  String ClassName() const override;

  // Fires OnClickBtn with Sender: the embedded button after a click, the
  // edit after F4.
  virtual void BtnClick(TObject* Sender);
  // Lays the text out beside the button (and the unit space): called on
  // creation, resizing and UnitSpace changes.
  void SetEditRect();
  // The least height for the font: its height plus a quarter of the
  // smaller of its and the system font's heights.
  int32_t GetMinHeight() const;

  TZogEditButton* Button() const { return FButton; }
  bool RightAlign() const { return FRightAlign; }
  void SetRightAlign(bool Value);
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
  // 0 until written.
  int32_t ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(int32_t Value);
  bool IsWinXP() const { return FIsWinXP; }
  void SetIsWinXP(bool Value);
  TButtonAlign ButtonAlign() const { return FButtonAlign; }
  void SetButtonAlign(TButtonAlign Value);
  TBitmap* Glyph() const;
  void SetGlyph(const TBitmap* Value);
  String ButtonCaption() const;
  void SetButtonCaption(const String& Value);

  TNotifyEvent OnClickBtn;

protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void WMChar(char16_t& Key, TShiftState Shift) override;
  void WMPaste() override;
  void WMCut() override;
  void DoEnter() override;
  void Resize() override;
  void CreateWnd() override;
  // Places the button by ButtonAlign and the border.
  void PlaceButton();

  int32_t FUnitSize = 0;

private:
  void ApplyAlignment();

  bool FRightAlign = false;
  TZogEditButton* FButton = nullptr;
  bool FEditorEnabled = true;
  int32_t FButtonWidth = 0;
  bool FIsWinXP = false;
  TButtonAlign FButtonAlign = btnRight;
};

class TZogUnitEditBtn : public TZogEditBtn {
public:
  explicit TZogUnitEditBtn(TComponent* AOwner);
  ~TZogUnitEditBtn() override;
  String ClassName() const override;

  // OnClickBtn, then the menu of Units below the button.
  void BtnClick(TObject* Sender) override;
  // The choice of menu item Id (1 for the first unit): another unit than
  // the one shown fires OnUnitChanged.
  void UnitChosen(int32_t Id);
  // Splits Value into number text and the first listed unit that stands
  // first at its very end; without one nothing changes.
  void SetTextAndUnit(const String& Value);
  String GetTextAndUnit() const;

  const String& UnitID() const { return FUnitID; }
  void SetUnitID(const String& Value);
  TStringList* Units() const { return FUnits.get(); }
  // Copies the list; nullptr is ignored.
  void SetUnits(const TStringList* Value);
  int32_t UnitSpace() const { return FUnitSize; }
  void SetUnitSpace(int32_t Value);
  // The menu while it is open (and after); nullptr before the first click.
  TPopupMenu* UnitMenu() const { return FUnitMenu; }

  TUnitChangeEvent OnUnitChanged;

protected:
  void Paint() override;

private:
  String FUnitID;
  std::unique_ptr<TStringList> FUnits;
  TPopupMenu* FUnitMenu = nullptr; // owned as a component
};

class TZogSpeedButton : public TSpeedButton {
public:
  explicit TZogSpeedButton(TComponent* AOwner);
  ~TZogSpeedButton() override;
  String ClassName() const override;

  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* Value);
  // Not owned.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value) { FImages = Value; }
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t Value);

protected:
  void Paint() override;

private:
  std::unique_ptr<TPicture> FPicture;
  TCustomImageList* FImages = nullptr;
  int32_t FImageIndex = 0;
};
