#pragma once
// TRurDetailDropDown: a drop-down edit whose window lists items of a
// caption, a picture and a line of mini-HTML notes, one per row. Typing
// completes the text to the first caption that begins with what was typed
// (the completed rest selected); choosing a row puts its caption into the
// edit; Return chooses the item the text names; the wheel steps through
// the items. Cancelling the window brings back the item chosen before it.
// Main thread only.
#include "grid/dropdown/ItemSelector.h"
#include "grid/dropdown/ItemStepping.h"
#include "grid/dropdown/RurDropDown.h"

#include "platform/Collection.h"

#include <functional>
#include <memory>

class TFont;
class TPicture;

enum TImageVAlign : uint8_t { taAlignTop, taAlignBottom, taVerticalCenter };

using TOnDrawSelectedItem = std::function<void(TObject* Sender, TCanvas* Canvas, TRect R)>;

class TDetailItem : public TCollectionItem {
public:
  explicit TDetailItem(TCollection* ACollection);
  ~TDetailItem() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t Value);
  bool Enabled() const { return FEnabled; }
  TPicture* Image() const { return FImage.get(); }
  void SetImage(const TPicture* Value);
  const String& Notes() const { return FNotes; }
  void SetNotes(const String& Value) { FNotes = Value; }
  TObject* ItemObject() const { return FItemObject; }
  void SetItemObject(TObject* Value) { FItemObject = Value; }
  int32_t Tag() const { return FTag; }
  void SetTag(int32_t Value) { FTag = Value; }

private:
  String FCaption;
  int32_t FImageIndex = -1;
  bool FEnabled = true;
  std::unique_ptr<TPicture> FImage;
  String FNotes;
  TObject* FItemObject = nullptr;
  int32_t FTag = 0;
};

class TDetailItems : public TCollection {
public:
  explicit TDetailItems(TPersistent* AOwner);
  ~TDetailItems() override;
  String ClassName() const override;
  TDetailItem* Add();
  TDetailItem* Insert(int32_t Index);
  TDetailItem* Items(int32_t Index) const;
  void SetItems(int32_t Index, TDetailItem* Value);
  // The first item whose caption is Text exactly; -1.
  int32_t IndexOf(const String& Text) const;
  void Change();
  TNotifyEvent OnChange;

protected:
  TPersistent* GetOwner() const override { return FMyOwner; }

private:
  TPersistent* FMyOwner;
};

class TRurDetailDropDown : public TRurCustomDropDown {
public:
  explicit TRurDetailDropDown(TComponent* AOwner);
  ~TRurDetailDropDown() override;
  String ClassName() const override;

  TDetailItems* Items() const { return FItems.get(); }
  void SetItems(TDetailItems* Value);
  int32_t ItemIndex() const { return FItemIndex; }
  // An item: its caption becomes the text, OnSelect follows; -1 empties
  // the text; the current index or one outside the items does nothing.
  void SetItemIndex(int32_t Value);
  TItemLayout Layout() const { return FLayout; }
  void SetLayout(TItemLayout Value) { FLayout = Value; }
  TItemAppearance* ItemAppearance() const { return FItemAppearance.get(); }
  void SetItemAppearance(TItemAppearance* Value);
  int32_t ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int32_t Value) { FItemHeight = Value; }
  TFont* CaptionFont() const { return FCaptionFont.get(); }
  void SetCaptionFont(const TFont* Value);
  TFont* NotesFont() const { return FNotesFont.get(); }
  void SetNotesFont(const TFont* Value);
  TImageVAlign ImageVAlign() const { return FImageVAlign; }
  void SetImageVAlign(TImageVAlign Value) { FImageVAlign = Value; }
  bool MatchCase() const { return FMatchCase; }
  void SetMatchCase(bool Value) { FMatchCase = Value; }
  TRurCustomItemSelector* ItemSelector() const { return FItemSelector; }

  void SelectFirst();
  void SelectLast();
  void SelectNext();
  void SelectPrevious();

  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void DoShowDropDown() override;
  void UpdateDropDownSize() override;
  void DoHideDropDown(bool Cancel) override;
  void OnDestroyDropDownForm() override;
  void OnDropDownSizing() override;
  void HandleMouseWheelDown() override;
  void HandleMouseWheelUp() override;
  void SetSelectionColorStyle(TSelectionColorStyle Value) override;
  void SetComponentStyle(TZURStyle AStyle) override;
  // The edit's change and key handling; public for the grid's editor.
  void Change() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;

  TNotifyEvent OnSelect;
  TOnDrawSelectedItem OnDrawSelectedImage;

protected:
  // Completion is on; a descendant that writes the text itself clears it.
  bool FWorkMode = true;

private:
  void DrawRow(TObject* Sender, TCanvas* Canvas, TRect& R, int32_t Index);
  void StepItem(TItemStep Step);
  void RowSize(TObject* Sender, TPoint& ASize);
  void ListItemSelect(TObject* Sender);
  void LayoutList();
  void WriteText(const String& Value);
  void WheelStep(int32_t Delta);

  std::unique_ptr<TDetailItems> FItems;
  int32_t FItemIndex = -1;
  int32_t FOldItemIndex = -1;
  TItemLayout FLayout = ilCaptionRight;
  std::unique_ptr<TItemAppearance> FItemAppearance;
  int32_t FItemHeight = 22;
  std::unique_ptr<TFont> FCaptionFont;
  std::unique_ptr<TFont> FNotesFont;
  TImageVAlign FImageVAlign = taVerticalCenter;
  bool FMatchCase = false;
  TRurCustomItemSelector* FItemSelector = nullptr; // a component of the edit
  bool FInternalCall = false;
  bool FWritingText = false;
  bool FItemChange = false;
  int32_t FItemIdx = 0;
  int32_t FItemSel = 0;
};
