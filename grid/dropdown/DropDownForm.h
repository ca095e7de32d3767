#pragma once
// The drop-down window: a borderless top-level window that stays on top,
// owned by its edit, showing the picker's control between an optional
// header and footer. It closes when the user turns to another window
// (TPopupWatch stands in for the loss of activation); keys typed in it are
// handed to the edit as its own keys. Main thread only.
#include "platform/Forms.h"

#include <cstdint>
#include <memory>

class TPopupWatch;
class TRurCustomDropDown;
class TRurFooter;
class TRurHeader;
class QWidget;

// The window's surface: paints the background (gradient or colour) and the
// border, and lays the header, the hosted control and the footer out
// inside the border. Every child of the window lives on it.
class TDropDownBody : public TCustomControl {
public:
  explicit TDropDownBody(TComponent* AOwner);
  ~TDropDownBody() override;
  String ClassName() const override;

protected:
  void AdjustClientRect(TRect& Rect) override;
  void Paint() override;

private:
  TRurCustomDropDown* Edit() const;
};

class TDropDownForm : public TForm {
public:
  explicit TDropDownForm(TComponent* AOwner);
  ~TDropDownForm() override;
  String ClassName() const override;

  TRurCustomDropDown* RurDropDown() const { return FRurDropDown; }
  void SetRurDropDown(TRurCustomDropDown* Value) { FRurDropDown = Value; }
  TRurHeader* Header() const { return FHeader; }
  TRurFooter* Footer() const { return FFooter; }
  // Where the header, footer and hosted control are put.
  TDropDownBody* Body() const { return FBody; }
  // Creates, re-binds and shows or hides the header and footer after the
  // edit's appearances.
  void InitializeAndUpdate();
  virtual void UpdateSize() {}
  // The user turned away from the window while it was shown: it closes
  // unless the window turned to is one of its own.
  void Deactivated(QWidget* Turned);
  // The size grip: the window's bottom-right corner follows the mouse.
  void SizeBy(int32_t NewWidth, int32_t NewHeight);

  bool FShadow = true;
  bool FCancelOnDeActivate = true;
  bool FIsDeactivating = false;
  uint32_t FDeActivate = 0;
  bool FBlockActivate = false;
  TNotifyEvent FOnSizing;

protected:
  void DoShow() override;
  void DoHide() override;
  uint32_t WMGetDlgCode() override;

private:
  TRurCustomDropDown* FRurDropDown = nullptr;
  TDropDownBody* FBody = nullptr; // child components
  TRurHeader* FHeader = nullptr;
  TRurFooter* FFooter = nullptr;
  std::unique_ptr<TPopupWatch> FWatch;
};
