#pragma once
// TRurColorPickerDropDown: a drop-down edit whose value is a colour. Closed,
// it shows a box of the selected colour and the colour's text (a list
// colour's caption, or the value in the notation ColorValueText names). Its
// window shows one of four panels, chosen by ColorSelectionStyle: the named
// colours in an item selector, the discrete palette, the colour cube or the
// spectrum. Choosing closes the window; cancelling brings back the colour
// chosen before it. Keys, the wheel and an incremental search by caption
// (cleared half a second after the last key) move the choice.
// Main thread only.
#include "grid/dropdown/ColorSelectorPanels.h"
#include "grid/dropdown/ItemSelector.h"
#include "grid/dropdown/RurDetailDropDown.h"
#include "grid/dropdown/RurItemPickerDropDown.h"

#include "platform/Collection.h"

#include <memory>

enum TColorSelectionStyle : uint8_t { csList, csDiscrete, csColorCube, csSpectrum };
enum TColorValueText : uint8_t { cvtNone, cvtHex, cvtWebName, cvtRGB, cvtHTML };

class TColorItem : public TCollectionItem {
public:
  explicit TColorItem(TCollection* ACollection);
  ~TColorItem() override;
  String ClassName() const override;
  // Caption and colour through their setters, then Enabled and Hint.
  void Assign(TPersistent* Source) override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  TRect ItemRect() const { return FRect; }
  void SetItemRect(const TRect& R) { FRect = R; }

private:
  void ItemChanged();
  String FCaption;
  TColor FColor = clNone;
  bool FEnabled = true;
  TRect FRect{};
  String FHint;
};

class TColorItems : public TCollection {
public:
  explicit TColorItems(TPersistent* AOwner);
  ~TColorItems() override;
  String ClassName() const override;
  TColorItem* Add();
  TColorItem* Items(int32_t Index) const;
  void Change();
  TNotifyEvent OnChange;

protected:
  TPersistent* GetOwner() const override { return FMyOwner; }

private:
  TPersistent* FMyOwner;
};

class TRurColorPickerDropDown : public TRurItemPickerDropDown {
public:
  explicit TRurColorPickerDropDown(TComponent* AOwner);
  ~TRurColorPickerDropDown() override;
  String ClassName() const override;

  TColorItems* Colors() const { return FColors.get(); }
  void SetColors(TColorItems* Value);
  // Clears Colors and adds the 16 standard named colours; the list panel
  // sees them from the next EndUpdate or drop-down on.
  void AddDefaultColors();
  void BeginUpdate();
  // The outermost call copies Colors to the list panel.
  void EndUpdate();

  // Ignored at or beyond the number of colours. A colour index takes that
  // colour; any accepted value repaints and raises OnSelect.
  void SetItemIndex(int32_t Value) override;
  TColor SelectedColor() const { return FSelectedColor; }
  // Stores the colour as RGB and makes the first list colour of that value
  // the ItemIndex (none: ItemIndex stays).
  void SetSelectedColor(TColor Value);
  String SelectedColorText() { return GetSelectedColorText(); }

  TColorSelectionStyle ColorSelectionStyle() const { return FColorSelectionStyle; }
  void SetColorSelectionStyle(TColorSelectionStyle Value);
  TColorValueText ColorValueText() const { return FColorValueText; }
  void SetColorValueText(TColorValueText Value);
  bool ShowText() const { return FShowText; }
  void SetShowText(bool Value);
  int32_t ColorBoxWidth() const { return FColorBoxWidth; }
  void SetColorBoxWidth(int32_t Value);
  int32_t ColorBoxHeight() const { return FColorBoxHeight; }
  void SetColorBoxHeight(int32_t Value);
  TColor ColorBoxBorderColor() const { return FColorBoxBorderColor; }
  void SetColorBoxBorderColor(TColor Value);

  TCustomColorSelector* ColorPanel() const { return FColorSelector; }
  TRurColorCubePanel* CubePanel() const { return FColorCubePanel; }
  TRurColorSpectrumPanel* SpectrumPanel() const { return FSpectrumPanel; }

  virtual void CreateItemListPanel();
  virtual void CreateColorCubePanel();
  virtual void CreateSpectrumPanel();
  virtual void CreateColorSelectorPanel();
  // The caption of the chosen list colour while it is the selected colour,
  // otherwise the colour in the ColorValueText notation.
  virtual String GetSelectedColorText();

  void Loaded() override;
  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void UpdateDropDownSize() override;
  void DoHideDropDown(bool Cancel) override;
  void OnDestroyDropDownForm() override;
  void HandleMouseWheelDown() override;
  void HandleMouseWheelUp() override;

  TNotifyEvent OnSelect;
  TOnDrawSelectedItem OnDrawSelectedColor;
  // Draws a list cell's content instead of the colour box and caption
  // (Sender: the picker).
  TSelectorDrawItemEvent OnDrawColor;

protected:
  void WMKeyDown(uint16_t& Key, TShiftState Shift) override;
  void Paint() override;
  void CreateWnd() override;
  int32_t ItemCount() const override;
  void FillSelector(TRurCustomItemSelector* L) override;

private:
  void CopyColorsToList();
  // The panel of Style, set up as before a drop-down.
  void SetUpPanel(TColorSelectionStyle Style);
  void HideOtherPanels(TControl* Shown);
  void DiscreteItemSelect(TObject* Sender);
  void PanelSelect(TColor Color);
  void WheelStep(bool Down);
  void SyncPaletteSelection();
  void PaintContent();

  std::unique_ptr<TColorItems> FColors;
  TColor FSelectedColor = clNone;
  TColorSelectionStyle FColorSelectionStyle = csList;
  TColorValueText FColorValueText = cvtNone;
  bool FShowText = true;
  int32_t FColorBoxWidth = 14, FColorBoxHeight = 14;
  TColor FColorBoxBorderColor = 0;
  // The other three panels (beside the selector) are components of the
  // picker living in its window.
  TCustomColorSelector* FColorSelector = nullptr;
  TRurColorCubePanel* FColorCubePanel = nullptr;
  TRurColorSpectrumPanel* FSpectrumPanel = nullptr;
  TColor FOldSelectedColor = clNone;
  int32_t FUpdateCount = 0;
  bool FDesignTime = false;
  bool FDestroying = false;
};
