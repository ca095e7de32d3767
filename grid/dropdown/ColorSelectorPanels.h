#pragma once
// The three colour panels the colour picker drops down besides its named
// list: the colour cube (a honeycomb of 127 hexagonal cells), the spectrum
// (a picture of every hue from which any pixel is picked) and the discrete
// selector (a palette of small boxes in columns, with framed shade strips).
// Each keeps its own selected colour and raises its selection event when the
// user picks one; the cube and spectrum also raise OnShouldHide when the
// mouse button is released. Colours are 0x00BBGGRR; clNone means none.
// Main thread only.
#include "grid/dropdown/RurDropDown.h"

#include "platform/Collection.h"
#include "platform/Controls.h"

#include <array>
#include <functional>
#include <memory>

class TBitmap;
class TImage;

class TRurCustomColorSelectorPanel : public TCustomControl {
public:
  explicit TRurCustomColorSelectorPanel(TComponent* AOwner);
  ~TRurCustomColorSelectorPanel() override;
  String ClassName() const override;

  TNotifyEvent OnShouldHide;
};

struct TColorCubeCell {
  TPoint CenterPos; // panel coordinates
  TColor Color = clNone;
};

class TRurColorCubePanel : public TRurCustomColorSelectorPanel {
public:
  static constexpr int32_t CellCount = 127;

  // Initialised: cells as in the standard honeycomb, 182 x 160.
  explicit TRurColorCubePanel(TComponent* AOwner);
  ~TRurColorCubePanel() override;
  String ClassName() const override;

  // Resets the cells and the hexagon size to the standard honeycomb.
  void Initialize();
  // Forgets the hot cell and sizes the panel.
  void SetItemsPosition();
  void SetPanelSize();

  TColor SelectedColor() const { return FSelectedColor; }
  // Stores the colour and selects the first cell of that colour (or none).
  void SetSelectedColor(TColor Value);
  // Stores the colour; Index 1 to 127 becomes the selected cell, any other
  // selects the first cell of that colour (or none).
  void SetSelectedIndexAndColor(TColor Value, int32_t Index);
  int32_t SelectedIndex() const { return FSelectedIndex; }
  int32_t HotIndex() const { return FHotIndex; }

  // Cells are numbered 1 to 127; other numbers read clNone and write nothing.
  TColor CubeCellColor(int32_t Index) const;
  void SetCubeCellColor(int32_t Index, TColor Value);
  TPoint CubeCellCenter(int32_t Index) const;
  // X: half-width of a hexagon and radius of its hit circle; Y: its
  // vertical unit.
  TPoint CubeSize() const { return FCubeSize; }

  bool ShowRGBHint() const { return FShowRGBHint; }
  // Also sets ShowHint.
  void SetShowRGBHint(bool Value);

  // The first cell whose centre lies within the hit radius, or -1.
  int32_t IndexOfCellAt(int32_t X, int32_t Y) const;

  TNotifyEvent OnSelect;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

private:
  bool PtInCell(int32_t X, int32_t Y, int32_t Index) const;
  void DrawAllColorCube(TCanvas* C);
  void DrawColorCube(TCanvas* C, int32_t Index);
  void InvalidateCell(int32_t Index);

  std::array<TColorCubeCell, CellCount> FCubeCells{};
  TPoint FCubeSize{6, 3};
  TColor FSelectedColor = clNone;
  int32_t FSelectedIndex = -1;
  int32_t FHotIndex = -1;
  bool FShowRGBHint = true;
};

class TRurColorSpectrumPanel : public TRurCustomColorSelectorPanel {
public:
  // The screen cursor number of the pointer shown over the picture.
  static constexpr TCursor crSpectrumPointer = 54;

  explicit TRurColorSpectrumPanel(TComponent* AOwner);
  ~TRurColorSpectrumPanel() override;
  String ClassName() const override;

  // 150 x 174, the picture centred at the top, the selected and hot sample
  // boxes below it; forgets the hot colour.
  void SetItemsPosition();
  void SetPanelSize();

  TColor SelectedColor() const { return FSelectedColor; }
  // Only stores.
  void SetSelectedColor(TColor Value) { FSelectedColor = Value; }
  TColor HotColor() const { return FHotColor; }
  TRect SelectedRect() const { return FSelectedRect; }
  TRect HotRect() const { return FHotRect; }
  TImage* SpectrumImage() const { return FSpectrumImage; }

  TNotifyEvent OnSelect;

protected:
  void Paint() override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

private:
  void ImageMouseMove(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void ImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void ImageMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  TColor PictureColorAt(int32_t X, int32_t Y) const;
  void DrawSampleBoxes(TCanvas* C);

  TImage* FSpectrumImage = nullptr; // a child component of the panel
  TColor FHotColor = clNone;
  TColor FSelectedColor = 0xFFFFFF;
  TRect FHotRect{};
  TRect FSelectedRect{};
};

// The 128 x 128 spectrum picture: hue once round the colour circle from
// left to right (red at both edges), white at the top, the full hue at
// mid-height and black at the bottom.
std::unique_ptr<TBitmap> CreateSpectrumBitmap();

enum TItemPos : uint8_t { ipStandAlone, ipTop, ipMiddle, ipBottom };

class TColorBoxItem : public TCollectionItem {
public:
  explicit TColorBoxItem(TCollection* ACollection);
  ~TColorBoxItem() override;
  String ClassName() const override;
  // Copies the colour and Enabled.
  void Assign(TPersistent* Source) override;

  TColor Color() const { return FColor; }
  // A new colour raises the collection's change.
  void SetColor(TColor Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  TItemPos ColorBoxPos() const { return FColorBoxPos; }
  void SetColorBoxPos(TItemPos Value) { FColorBoxPos = Value; }
  // The box in panel coordinates, written by the layout.
  TRect BoxRect() const { return FRect; }
  void SetBoxRect(const TRect& R) { FRect = R; }

private:
  TColor FColor = clNone;
  bool FEnabled = true;
  TRect FRect{};
  TItemPos FColorBoxPos = ipStandAlone;
};

class TColorBoxItems : public TCollection {
public:
  explicit TColorBoxItems(TPersistent* AOwner);
  ~TColorBoxItems() override;
  String ClassName() const override;
  TColorBoxItem* Add();
  TColorBoxItem* Items(int32_t Index) const;
  void Change();
  TNotifyEvent OnChange;

protected:
  TPersistent* GetOwner() const override { return FMyOwner; }

private:
  TPersistent* FMyOwner;
};

// The frame colours of the palette's boxes.
class TColorBoxAppearance : public TPersistent {
public:
  TColorBoxAppearance();
  ~TColorBoxAppearance() override;
  String ClassName() const override;
  // Copies the five colours.
  void Assign(TPersistent* Source) override;

  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor Value) { FBorderColor = Value; }
  TColor OuterBorderColorHot() const { return FOuterBorderColorHot; }
  void SetOuterBorderColorHot(TColor Value) { FOuterBorderColorHot = Value; }
  TColor InnerBorderColorHot() const { return FInnerBorderColorHot; }
  void SetInnerBorderColorHot(TColor Value) { FInnerBorderColorHot = Value; }
  TColor OuterBorderColorSelected() const { return FOuterBorderColorSelected; }
  void SetOuterBorderColorSelected(TColor Value) { FOuterBorderColorSelected = Value; }
  TColor InnerBorderColorSelected() const { return FInnerBorderColorSelected; }
  void SetInnerBorderColorSelected(TColor Value) { FInnerBorderColorSelected = Value; }

  TNotifyEvent OnChange;

private:
  TColor FBorderColor = 0xC5C5C5;
  TColor FOuterBorderColorHot = 0x3694F2;
  TColor FInnerBorderColorHot = 0x94E2FF;
  TColor FOuterBorderColorSelected = 0x0000FF;
  TColor FInnerBorderColorSelected = 0x94E2FF;
};

class TCustomColorSelector : public TRurCustomColorSelectorPanel {
public:
  explicit TCustomColorSelector(TComponent* AOwner);
  ~TCustomColorSelector() override;
  String ClassName() const override;

  TColorBoxItems* Items() const { return FItems.get(); }
  void SetItems(TColorBoxItems* Value);
  // Clears the boxes and adds the 60 standard ones: white, black and eight
  // theme colours, then five shades of each theme colour as framed strips.
  void CreateDefaultColors();

  int32_t ItemIndex() const { return FItemIndex; }
  // A disabled box or an index beyond the boxes does nothing. A box index
  // takes the box's colour and raises OnItemSelect.
  void SetItemIndex(int32_t Value);
  int32_t ItemHot() const { return FItemHot; }
  void SetItemHot(int32_t Value);
  TColor SelectedColor() const { return FSelectedColor; }
  // Selects the first box of the colour, or clears the selection.
  void SetSelectedColor(TColor Value);

  // The next four re-lay the boxes out at once.
  int32_t Columns() const { return FColumns; }
  void SetColumns(int32_t Value);
  int32_t ColumnGap() const { return FColumnGap; }
  void SetColumnGap(int32_t Value);
  int32_t ColorBoxWidth() const { return FColorBoxWidth; }
  void SetColorBoxWidth(int32_t Value);
  int32_t ColorBoxHeight() const { return FColorBoxHeight; }
  void SetColorBoxHeight(int32_t Value);
  int32_t OffSetX() const { return FOffSetX; }
  int32_t OffSetY() const { return FOffSetY; }

  TColorBoxAppearance* ColorBoxAppearance() const { return FColorBoxAppearance.get(); }
  void SetColorBoxAppearance(TColorBoxAppearance* Value);
  TSelectionColorStyle ItemColorStyle() const { return FItemColorStyle; }
  // The three styles share one set of frame colours; scCustom keeps them.
  void SetItemColorStyle(TSelectionColorStyle Value);

  // Page and arrow keys (virtual keys 33 to 40) of an enabled panel.
  void HandleKey(uint16_t Key, bool EditorEnabled, bool DroppedDown);
  void SelectFirst();
  void SelectLast();
  void SelectNext();
  void SelectPrevious();
  void HotNext();
  void HotPrevious();
  int32_t ItemAtPos(int32_t X, int32_t Y) const;
  // (-1, -1, -1, -1) for an index outside the boxes.
  TRect GetItemRect(int32_t Index) const;

  virtual void DrawItem(int32_t Index, TCanvas* ACanvas);
  virtual TRect GetInnerRect() const;
  virtual TPoint GetItemSize() const;
  virtual void UpdateRectAndSize();
  virtual void InvalidateItem(int32_t Index);

  TNotifyEvent OnItemSelect;

protected:
  void Paint() override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseLeave() override;

private:
  bool BoxEnabled(int32_t Index) const;
  bool ValidIndex(int32_t Index) const { return Index >= 0 && Index < FItems->Count(); }

  std::unique_ptr<TColorBoxItems> FItems;
  int32_t FItemIndex = -1;
  int32_t FItemHot = -1;
  int32_t FOffSetX = 4, FOffSetY = 4;
  int32_t FColumns = 10;
  int32_t FColumnGap = 4;
  int32_t FColorBoxWidth = 12, FColorBoxHeight = 12;
  std::unique_ptr<TColorBoxAppearance> FColorBoxAppearance;
  TSelectionColorStyle FItemColorStyle = scOffice2007;
  TColor FSelectedColor = clNone;
};
