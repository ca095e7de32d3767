#pragma once
// The item selector: a scroll box (TRurCustomItemSelector) holding a panel
// (TCustomItemSelector) that lays out cells of one common size, each with
// a picture (its own, an image-list image or a colour box) and a
// mini-HTML caption in one of four arrangements. One item is selected and
// one is hot (under the mouse); both are painted with the selection look.
// The selector searches captions by prefix and scrolls the selected or hot
// item into view. The detail, colour and image pickers fill it before each
// drop-down and read the choice back through OnItemSelect.
// Main thread only.
#include "grid/dropdown/CustomButtonPanel.h"
#include "grid/dropdown/RurDropDown.h"

#include "platform/Collection.h"
#include "platform/ScrollBox.h"

#include <functional>
#include <memory>

class TCustomImageList;
class TCustomItemSelector;
class TEnumInfo;
class TFont;
class TPicture;

enum TSelectorType : uint8_t { stImage, stColor };
// The published names of TItemLayout, shared by the pickers' lists.
extern const TEnumInfo ItemLayoutInfo;

// The cell contents drawn by the owner (the selection look is painted first).
using TSelectorDrawItemEvent = std::function<void(TObject* Sender, TCanvas* Canvas, TRect& R, int32_t Index)>;
using TItemSizeEvent = std::function<void(TObject* Sender, TPoint& ASize)>;

class TSelectorItem : public TCollectionItem {
public:
  explicit TSelectorItem(TCollection* ACollection);
  ~TSelectorItem() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TPicture* Image() const { return FImage.get(); }
  void SetImage(const TPicture* Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  // The cell in panel coordinates, written by the layout.
  TRect ItemRect() const { return FRect; }
  void SetItemRect(const TRect& R) { FRect = R; }

private:
  void ItemChanged();
  String FCaption;
  int32_t FImageIndex = -1;
  bool FEnabled = true;
  TColor FColor = clNone;
  std::unique_ptr<TPicture> FImage;
  TRect FRect{};
  String FHint;
};

class TSelectorItems : public TCollection {
public:
  explicit TSelectorItems(TPersistent* AOwner);
  ~TSelectorItems() override;
  String ClassName() const override;
  TSelectorItem* Add();
  TSelectorItem* Insert(int32_t Index);
  TSelectorItem* Items(int32_t Index) const;
  void SetItems(int32_t Index, TSelectorItem* Value);
  // Raises OnChange.
  void Change();
  TNotifyEvent OnChange;

protected:
  TPersistent* GetOwner() const override { return FMyOwner; }

private:
  TPersistent* FMyOwner;
};

// The colours of the selection look and the item font.
class TItemAppearance : public TPersistent {
public:
  explicit TItemAppearance(TPersistent* AOwner);
  ~TItemAppearance() override;
  String ClassName() const override;
  // The twelve look colours, the font, the source's colour style, then the
  // text and single-frame colours.
  void Assign(TPersistent* Source) override;
  // Loads a preset's twelve colours (scCustom: none) when it differs.
  void SetColorStyle(TSelectionColorStyle Value);
  TSelectionColorStyle ColorStyle() const { return FColorStyle; }

#define ITEM_LOOK_COLOUR(N)                                                                                            \
  TColor N() const { return F##N; }                                                                                    \
  void Set##N(TColor Value) { F##N = Value; }
  ITEM_LOOK_COLOUR(ColorHot)
  ITEM_LOOK_COLOUR(ColorHotTo)
  ITEM_LOOK_COLOUR(ColorMirrorHot)
  ITEM_LOOK_COLOUR(ColorMirrorHotTo)
  ITEM_LOOK_COLOUR(ColorSelected)
  ITEM_LOOK_COLOUR(ColorSelectedTo)
  ITEM_LOOK_COLOUR(ColorMirrorSelected)
  ITEM_LOOK_COLOUR(ColorMirrorSelectedTo)
  ITEM_LOOK_COLOUR(BorderColor)
  ITEM_LOOK_COLOUR(BorderColorTop)
  ITEM_LOOK_COLOUR(BorderColorBottom)
  ITEM_LOOK_COLOUR(EdgeColor)
  ITEM_LOOK_COLOUR(BorderColorHot)
  ITEM_LOOK_COLOUR(BorderColorSelected)
  ITEM_LOOK_COLOUR(ColorHotText)
  ITEM_LOOK_COLOUR(ColorSelectedText)
#undef ITEM_LOOK_COLOUR
  TFont* Font() const { return FFont.get(); }
  void SetFont(const TFont* Value);

  TNotifyEvent OnChange;

protected:
  TPersistent* GetOwner() const override { return FOwner; }

private:
  TPersistent* FOwner;
  TColor FColorHot = clNone, FColorHotTo = clNone, FColorMirrorHot = clNone, FColorMirrorHotTo = clNone;
  TColor FColorSelected = clNone, FColorSelectedTo = clNone, FColorMirrorSelected = clNone,
         FColorMirrorSelectedTo = clNone;
  TColor FBorderColor = clNone, FBorderColorTop = clNone, FBorderColorBottom = clNone, FEdgeColor = clNone;
  TColor FBorderColorHot = clNone, FBorderColorSelected = clNone;
  TColor FColorHotText = 0, FColorSelectedText = 0;
  TSelectionColorStyle FColorStyle = scCustom;
  std::unique_ptr<TFont> FFont;
};

class TRurCustomItemSelector : public TScrollBox {
public:
  explicit TRurCustomItemSelector(TComponent* AOwner);
  ~TRurCustomItemSelector() override;
  String ClassName() const override;

  TSelectorItems* Items() const { return FItems.get(); }
  void SetItems(TSelectorItems* Value);
  TSelectorType SelectorType() const { return FSelectorType; }
  void SetSelectorType(TSelectorType Value);
  TItemLayout ItemLayout() const { return FItemLayout; }
  // Used from the next layout or paint on.
  void SetItemLayout(TItemLayout Value) { FItemLayout = Value; }
  int32_t Columns() const { return FColumns; }
  // Values below 1 are ignored.
  void SetColumns(int32_t Value);
  int32_t ColorBoxWidth() const { return FColorBoxWidth; }
  void SetColorBoxWidth(int32_t Value);
  int32_t ColorBoxHeight() const { return FColorBoxHeight; }
  void SetColorBoxHeight(int32_t Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TItemAppearance* ItemAppearance() const { return FItemAppearance.get(); }
  void SetItemAppearance(TItemAppearance* Value);
  TCustomItemSelector* Panel() const { return FItemSelectorPanel; }

  int32_t GetItemIndex() const;
  // Selects (a disabled item: nothing) and scrolls it into view.
  void SetItemIndex(int32_t Value);
  int32_t GetItemHot() const;
  void SelectFirst();
  void SelectLast();
  void SelectNext();
  void SelectPrevious();
  void HotNext();
  void HotPrevious();
  // Selects the next item whose caption (tags stripped, trimmed, upper
  // case) begins with Text, which callers pass in upper case.
  bool LookupItem(const String& Text);
  void ScrollItemInView(int32_t Index);
  int32_t GetVisibleItemCount() const;
  TPoint GetItemPanelSize() const;
  // Lays the cells out again.
  void UpdateSelectorPanel();
  void CreateSelectorPanel();

  TNotifyEvent OnItemSelect;
  TSelectorDrawItemEvent OnDrawItem;
  TItemSizeEvent OnItemSize;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  uint32_t WMGetDlgCode() override { return 5; }

private:
  void OnPanelItemSelect(TObject* Sender);

  std::unique_ptr<TSelectorItems> FItems;
  TSelectorType FSelectorType = stImage;
  TItemLayout FItemLayout = ilCaptionRight;
  int32_t FColumns = 1;
  int32_t FColorBoxWidth = 14, FColorBoxHeight = 14;
  TCustomImageList* FImages = nullptr;
  TCustomItemSelector* FItemSelectorPanel = nullptr; // a component of the box
  std::unique_ptr<TItemAppearance> FItemAppearance;
};

class TCustomItemSelector : public TCustomControl {
public:
  // Raises "Invalid parent" unless AOwner is a TRurCustomItemSelector.
  explicit TCustomItemSelector(TComponent* AOwner);
  ~TCustomItemSelector() override;
  String ClassName() const override;

  int32_t ItemIndex() const { return FItemIndex; }
  // A disabled item or an index outside the items changes nothing; the
  // same index again redraws it and raises OnItemSelect again.
  void SetItemIndex(int32_t Value);
  int32_t ItemHot() const { return FItemHot; }
  void SetItemHot(int32_t Value);
  int32_t ItemAtPos(int32_t X, int32_t Y) const;
  // (-1, -1, -1, -1) for an index outside the items.
  TRect GetItemRect(int32_t Index) const;
  void SelectFirst();
  void SelectLast();
  void SelectNext();
  void SelectPrevious();
  void HotNext();
  void HotPrevious();
  bool LookupItem(const String& Text);
  void DrawItems(TCanvas* ACanvas);

  virtual void DrawItem(int32_t Index, TCanvas* ACanvas);
  virtual TRect GetInnerRect() const;
  virtual TPoint GetItemSize();
  virtual void InvalidateItem(int32_t Index);
  virtual void UpdateRectAndSize();

  TNotifyEvent OnItemSelect;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseLeave() override;

private:
  TSelectorItems* GetItems() const;
  bool ItemEnabled(int32_t Index) const;
  TPoint PictureSize(const TSelectorItem* Item) const;

  TRurCustomItemSelector* FRurItemSelector = nullptr;
  int32_t FItemIndex = -1;
  int32_t FItemHot = -1;
  int32_t FOffSetX = 2, FOffSetY = 2;
  int32_t FItemOffSetX = 4, FItemOffSetY = 4;
  int32_t FCaptionGap = 4;
};

namespace RurDropDown {
// The colours of a component style for an item appearance; nothing for
// nullptr.
void SetAppearanceStyle(TItemAppearance* Appearance, TZURStyle Style);
} // namespace RurDropDown
