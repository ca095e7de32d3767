#pragma once
// TRurGridButton: the flat, colour-gradient speed button of the grid's
// search footer. Buttons of one parent with the same GroupIndex above 0 are
// mutually exclusive; a tasCheck button latches on every click; a drop-down
// part at the right end fires OnDropDown and shows DropDownMenu. The
// button draws its own faces (16-step vertical gradients), glyph, shade
// and caption; a disabled glyph is generated from Glyph when none is set.
// Main thread only.
#include "platform/Buttons.h"
#include "platform/Colors.h"
#include "platform/Controls.h"

#include <memory>

class TBasicAction;
class TBitmap;
class TPopupMenu;
class QImage;

#include "grid/base/RurTypes.h"

class TRurGridButton;

// What of a linked action reaches a grid button. Enabled, visible and hint
// always follow; the caption only while the button's equals the action's,
// Checked (as Down) only while the button has a group index, allows all up
// and its Down equals the action's Checked, the group index only while the
// two are equal. The action tells its clients of a change before it takes
// the new value, so "equal" is judged against what the link saw last.
class TRurGridButtonActionLink {
public:
  explicit TRurGridButtonActionLink(TRurGridButton* Client) : FClient(Client) {}
  bool IsCaptionLinked() const;
  bool IsCheckedLinked() const;
  bool IsGroupIndexLinked() const;
  // Pass a linked change on to the button.
  void SetCaption(const String& Value);
  void SetChecked(bool Value);
  void SetGroupIndex(int32_t Value);
  // The action's values as the link saw them last; Action null until the
  // first change has been taken.
  void Seen(TBasicAction* Action, const String& Caption, bool Checked, int32_t GroupIndex);
  TBasicAction* Action() const { return FAction; }
  void Forget() { FAction = nullptr; }

private:
  TRurGridButton* FClient;
  TBasicAction* FAction = nullptr;
  String FCaption;
  bool FChecked = false;
  int32_t FGroupIndex = 0;
};

class TRurGridButton : public TGraphicControl {
public:
  // 22 x 23, flat, the system button face.
  explicit TRurGridButton(TComponent* AOwner);
  ~TRurGridButton() override;
  String ClassName() const override;

  void Click() override;
  // Colour presets 0..6; any other value changes nothing.
  void SetLook(int32_t Preset);
  // The preset of the desktop's colour scheme.
  void ThemeAdapt();
  // The grey silhouette of the glyph drawn under it while hovered.
  void GenerateShade();
  // Re-evaluates whether the mouse is over the button (flat, enabled ones).
  void UpdateTracking();

  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);
  bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
  void SetAutoThemeAdapt(bool Value);
  bool AutoXPStyle() const { return FAutoXPStyle; }
  void SetAutoXPStyle(bool Value) { FAutoXPStyle = Value; }
#define FX_BUTTON_COLOR(Name, Init)                                                                                    \
  TColor Name() const { return F##Name; }                                                                              \
  void Set##Name(TColor Value)                                                                                         \
  {                                                                                                                    \
    F##Name = Value;                                                                                                   \
    Invalidate();                                                                                                      \
  }
  FX_BUTTON_COLOR(BorderColor, clNone)
  FX_BUTTON_COLOR(BorderDownColor, clNone)
  FX_BUTTON_COLOR(BorderHotColor, clNone)
  FX_BUTTON_COLOR(ColorTo, clNone)
  FX_BUTTON_COLOR(ColorDown, 0x00D8D3D2)
  FX_BUTTON_COLOR(ColorDownTo, clNone)
  FX_BUTTON_COLOR(ColorHot, 0x00CAC7C7)
  FX_BUTTON_COLOR(ColorHotTo, clNone)
  FX_BUTTON_COLOR(ColorChecked, 0x00808080)
  FX_BUTTON_COLOR(ColorCheckedTo, clNone)
#undef FX_BUTTON_COLOR
  int32_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int32_t Value);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  bool DropDownButton() const { return FDropDownButton; }
  void SetDropDownButton(bool Value);
  // Not owned; forgotten when it is freed.
  TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(TPopupMenu* Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  // Pictures per state (owned copies); the bottom-left pixel's colour is
  // transparent. Setting Glyph fills an empty GlyphDisabled with grey levels
  // 96 + (r + g + b) / 3 / 2.
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(const TBitmap* Value);
  TBitmap* GlyphHot() const { return FGlyphHot.get(); }
  void SetGlyphHot(const TBitmap* Value);
  TBitmap* GlyphDown() const { return FGlyphDown.get(); }
  void SetGlyphDown(const TBitmap* Value);
  TBitmap* GlyphDisabled() const { return FGlyphDisabled.get(); }
  void SetGlyphDisabled(const TBitmap* Value);
  TBitmap* GlyphShade() const { return FGlyphShade.get(); }
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  int32_t Margin() const { return FMargin; }
  void SetMargin(int32_t Value);
  bool Rounded() const { return FRounded; }
  void SetRounded(bool Value);
  bool Shaded() const { return FShaded; }
  void SetShaded(bool Value);
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value);
  int32_t Spacing() const { return FSpacing; }
  void SetSpacing(int32_t Value);
  TRurGridButtonStyle Style() const { return FStyle; }
  void SetStyle(TRurGridButtonStyle Value);
  TButtonState State() const { return FState; }
  bool MouseInControl() const { return FMouseInControl; }

  TNotifyEvent OnDropDown;

  // Where the glyph and the caption go in R (client coordinates).
  void CalcButtonLayout(const TRect& R, TPoint& GlyphPos, TRect& TextBounds);

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void DblClick() override;
  void WMLButtonDblClk(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void EnabledChanged() override;
  void TextChanged() override;
  void FontChanged() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;
  void CreateWnd() override;
  // The action link: enabled, visible and hint follow the action; the
  // caption while it equals the action's, Down while the button has a group
  // index, allows all up and equals the action's Checked, and the group
  // index while they are equal.
  void ActionChange(TBasicAction* Sender) override;

private:
  // Tells the other buttons of the group that this one went down (or that
  // AllowAllUp changed): they come up and take its AllowAllUp.
  void UpdateExclusive();
  // The caption's accelerator clicks an enabled, visible button whose
  // parent shows.
  void BindAccelerator();
  void ButtonPressed(TRurGridButton* Sender);
  bool Inside(int32_t X, int32_t Y) const;
  void DrawFace(TColor From, TColor To, TColor Pen, TRect R);
  void DrawGlyphAt(const TBitmap* B, int32_t X, int32_t Y);

  std::unique_ptr<TBitmap> FGlyph;
  std::unique_ptr<TBitmap> FGlyphHot;
  std::unique_ptr<TBitmap> FGlyphDown;
  std::unique_ptr<TBitmap> FGlyphDisabled;
  std::unique_ptr<TBitmap> FGlyphShade;
  TPopupMenu* FDropDownMenu = nullptr;
  TRurGridButtonActionLink FActionLink{this};
  TButtonState FState = bsUp;
  TButtonLayout FLayout = blGlyphLeft;
  TRurGridButtonStyle FStyle = tasButton;
  TColor FBorderColor = clNone;
  TColor FBorderDownColor = clNone;
  TColor FBorderHotColor = clNone;
  TColor FColorTo = clNone;
  TColor FColorDown = 0x00D8D3D2;
  TColor FColorDownTo = clNone;
  TColor FColorHot = 0x00CAC7C7;
  TColor FColorHotTo = clNone;
  TColor FColorChecked = 0x00808080;
  TColor FColorCheckedTo = clNone;
  int32_t FGroupIndex = 0;
  int32_t FMargin = -1;
  int32_t FSpacing = 4;
  bool FAllowAllUp = false;
  bool FAutoThemeAdapt = false;
  bool FAutoXPStyle = false;
  bool FDown = false;
  bool FDropDownButton = false;
  bool FFlat = true;
  bool FRounded = false;
  bool FShaded = true;
  bool FShowCaption = true;
  bool FMouseInControl = false;
  bool FDragging = false;
};
