#pragma once
// The list box: a list of texts (with objects) of which one, or with
// MultiSelect any number, are selected; and the check list box, whose items
// carry a check box each.
//
// Events: OnClick when the user selects an item (a click or the arrow
// keys); OnDblClick; TCheckListBox::OnClickCheck when the user toggles an
// item's box. Setting ItemIndex, Selected or Checked from code fires
// nothing.
#include "platform/Controls.h"

#include <memory>
#include <vector>

class TStringList;

class TCustomListBox : public TWinControl {
public:
  // 121 x 97.
  explicit TCustomListBox(TComponent* AOwner);
  ~TCustomListBox() override;
  String ClassName() const override;

  // Changing the items shows at once; selections of items that go are
  // dropped.
  TStringList* Items() const { return FItems.get(); }
  int32_t Count() const;
  // The focused item (the selected one without MultiSelect); -1 for none.
  int32_t ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int32_t Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  // Raises EListError outside the items.
  bool Selected(int32_t Index) const;
  void SetSelected(int32_t Index, bool Value);
  int32_t SelCount() const;
  void ClearSelection();
  void Clear();
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);

  // The user clicked item Index (as a click on it does); with Shift or
  // Ctrl held in a multi-select list the selection grows.
  void ClickItem(int32_t Index, TShiftState Shift = 0);

protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void CreateWnd() override;
  virtual void ItemsChanged();
  void FillWidget();
  void ApplySelection();
  std::vector<bool> FSelected;
  bool FFilling = false;

private:
  std::unique_ptr<TStringList> FItems;
  int32_t FItemIndex = -1;
  bool FMultiSelect = false;
  bool FSorted = false;
};

class TListBox : public TCustomListBox {
public:
  explicit TListBox(TComponent* AOwner);
  ~TListBox() override;
  String ClassName() const override;
};

class TCheckListBox : public TCustomListBox {
public:
  explicit TCheckListBox(TComponent* AOwner);
  ~TCheckListBox() override;
  String ClassName() const override;

  // Raises EListError outside the items.
  bool Checked(int32_t Index) const;
  void SetChecked(int32_t Index, bool Value);
  // The user toggled item Index's box.
  void ClickCheck(int32_t Index);

  TNotifyEvent OnClickCheck;

protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void ItemsChanged() override;

private:
  std::vector<bool> FChecked;
};
