#pragma once
// TRurImagePickerDropDown: a drop-down edit whose value is one image out of
// a list of image items. Closed, it shows the chosen image centred in its
// edit area; its window is an item selector showing the images in Columns
// columns, with optional captions. Items come from an image list, from the
// picture files of a folder, or are added one by one. Choosing closes the
// window; cancelling brings back the item chosen before it. Keys, the wheel
// and an incremental search by caption move the choice.
// Main thread only.
#include "grid/dropdown/ItemSelector.h"
#include "grid/dropdown/RurDetailDropDown.h"
#include "grid/dropdown/RurItemPickerDropDown.h"

#include "platform/Collection.h"

#include <memory>

class TPicture;

class TImageItem : public TCollectionItem {
public:
  explicit TImageItem(TCollection* ACollection);
  ~TImageItem() override;
  String ClassName() const override;
  // Caption and image index through their setters, the picture, Enabled
  // and Hint.
  void Assign(TPersistent* Source) override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  // An image of the picker's Images; the item's own picture wins.
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  TPicture* Image() const { return FImage.get(); }
  void SetImage(const TPicture* Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }

private:
  void ItemChanged();
  String FCaption;
  int32_t FImageIndex = -1;
  bool FEnabled = true;
  std::unique_ptr<TPicture> FImage;
  String FHint;
};

class TImageItems : public TCollection {
public:
  explicit TImageItems(TPersistent* AOwner);
  ~TImageItems() override;
  String ClassName() const override;
  TImageItem* Add();
  TImageItem* GetItem(int32_t Index) const;
  void Change();
  TNotifyEvent OnChange;

protected:
  TPersistent* GetOwner() const override { return FMyOwner; }

private:
  TPersistent* FMyOwner;
};

class TRurImagePickerDropDown : public TRurItemPickerDropDown {
public:
  explicit TRurImagePickerDropDown(TComponent* AOwner);
  ~TRurImagePickerDropDown() override;
  String ClassName() const override;

  TImageItems* Items() const { return FItems.get(); }
  void SetItems(TImageItems* Value);
  // Nothing for the current index or one at or beyond the items; else the
  // control repaints, raises OnChange and then OnSelect.
  void SetItemIndex(int32_t Value) override;
  // -1 without a choice, else the chosen item's image index.
  int32_t GetImageIndex() const;
  // Chooses the first item of that image index, or none.
  void SetImageIndex(int32_t Value);

  // One item per image of Images (none without), appended.
  void AddImagesFromImageList();
  // One item per file matching FolderMask (a directory and a file
  // pattern); SetCaption: the file name as caption. A file that does not
  // load as a picture gives an item without picture and caption.
  void AddImagesFromFolder(const String& FolderMask, bool SetCaption);

  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void UpdateDropDownSize() override;
  void DoHideDropDown(bool Cancel) override;
  void HandleMouseWheelDown() override;
  void HandleMouseWheelUp() override;

  TNotifyEvent OnSelect;
  TOnDrawSelectedItem OnDrawSelectedImage;
  // Draws a list cell's content (Sender: the picker).
  TSelectorDrawItemEvent OnDrawItem;

protected:
  void WMKeyDown(uint16_t& Key, TShiftState Shift) override;
  void Paint() override;
  int32_t ItemCount() const override;
  void FillSelector(TRurCustomItemSelector* L) override;

private:
  void WheelStep(bool Down);
  void PaintImage();

  std::unique_ptr<TImageItems> FItems;
};
