#pragma once
// The header and footer strips of a drop-down window: each paints its own
// copy of the edit's appearance (gradient or colour, border, image,
// mini-HTML caption) and shows push buttons built from the edit's button
// collection; the footer also has the size grip with which the user
// resizes the window. The window creates them at the first drop-down with
// a visible appearance and re-binds them at every drop-down. Main thread.
#include "grid/base/DropDownAppearance.h"
#include "platform/Controls.h"

#include <functional>
#include <memory>
#include <vector>

class TCanvas;
class TCustomImageList;
class TRurButton;
class TRurCustomDropDown;

// Replaces all painting of a strip: Sender is the strip.
using TDrawBackGroundEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, const TRect& ARect)>;
// May change a strip's caption before it is painted.
using TGetTextEvent = std::function<void(TObject* Sender, String& Text)>;

// A list of control references with checked access.
class TDbgList {
public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  void Add(TControl* Item) { FItems.push_back(Item); }
  void Clear() { FItems.clear(); }
  // Raise EListError "Index out of bounds in list read access" (write
  // access) for an index at or beyond Count, and the plain list's "List
  // index out of bounds (N)" for a negative one.
  TControl* Items(int32_t Index) const;
  void SetItems(int32_t Index, TControl* Item);
  void AssignList(const TDbgList& ListA) { FItems = ListA.FItems; }

private:
  std::vector<TControl*> FItems;
};

class TRurStrip : public TCustomControl {
public:
  ~TRurStrip() override;

  TStripAppearance* Appearance() const { return FAppearance.get(); }
  TCustomImageList* Images() const { return FImages; }
  TRurCustomDropDown* RurDropDown() const { return FRurDropDown; }
  // Binds the strip to the edit: its image list and a copy of its header
  // or footer appearance (nullptr: unbound, no images).
  void SetRurDropDown(TRurCustomDropDown* D);
  // Builds the buttons (with an edit).
  void Initialize();
  int32_t ButtonCount() const { return FButtonList.Count(); }
  TRurButton* Buttons(int32_t Index) const;
  TRect GetButtonsRect() const;
  int32_t GetMaxButtonHeight() const;
  // (-1, -1, -1, -1) without buttons; else the button area ending 2 pixels
  // before the last button.
  TRect GetButtonsCoveredRect() const;

  virtual void CreateButtons();
  virtual void DestroyButtons();
  virtual void ArrangeButtons();
  virtual void UpdateButtons();

  TDrawBackGroundEvent FOnDrawBackGround;
  TGetTextEvent FOnGetText;

protected:
  TRurStrip(TComponent* AOwner, std::unique_ptr<TStripAppearance> AAppearance);
  void Paint() override;
  void Resize() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void AppearanceChanged(TObject* Sender);
  // The edit's own appearance of this strip and its click event.
  virtual TStripAppearance* EditAppearance() const = 0;
  virtual void OnButtonClick(TObject* Sender) = 0;
  virtual bool IsFooter() const = 0;
  // The collection the buttons are built from: the edit's, not the copy.
  TCollection* GetButtons() const;
  virtual void PaintBorder(const TRect& R);
  virtual void PaintExtra(const TRect&) {}

  std::unique_ptr<TStripAppearance> FAppearance;
  TCustomImageList* FImages = nullptr;
  TRurCustomDropDown* FRurDropDown = nullptr;
  TDbgList FButtonList;
};

class TRurHeader : public TRurStrip {
public:
  explicit TRurHeader(TComponent* AOwner);
  ~TRurHeader() override;
  String ClassName() const override;
  THeaderAppearance* HeaderAppearance() const;

protected:
  TStripAppearance* EditAppearance() const override;
  void OnButtonClick(TObject* Sender) override;
  bool IsFooter() const override { return false; }
};

class TRurFooter : public TRurStrip {
public:
  explicit TRurFooter(TComponent* AOwner);
  ~TRurFooter() override;
  String ClassName() const override;
  TFooterAppearance* FooterAppearance() const;
  // The appearance's SizeGrip, with an edit whose window is sizeable.
  bool HasSizeGrip() const;
  void DrawSizeGrip(const TRect& R);

protected:
  TStripAppearance* EditAppearance() const override;
  void OnButtonClick(TObject* Sender) override;
  bool IsFooter() const override { return true; }
  void PaintExtra(const TRect& R) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseEnter() override;
  void MouseLeave() override;

private:
  bool InGrip(int32_t X, int32_t Y) const;
  TCursor FOldCursor = crDefault;
  bool FSizing = false;
  TPoint FSizeStart{};
  TPoint FSizeFrom{};
};
