#pragma once
// The list box: a list of texts (with objects) of which one, or with
// MultiSelect any number, are selected; and the check list box, whose items
// carry a check box each.
//
// Events: OnClick when the user selects an item (a click or the arrow
// keys); OnDblClick; TCheckListBox::OnClickCheck when the user toggles an
// item's box. Setting ItemIndex, Selected or Checked from code fires
// nothing.
//
// Owner drawing (lbOwnerDrawFixed): every row is ItemHeight high and drawn
// by DrawItem (OnDrawItem) on ItemCanvas, in a rectangle of the row's own
// size (top-left 0, 0). Mouse positions and ItemRect are in the client
// area of the rows.
//
// Dragging items within the list: BeginDrag in a mouse press (not
// Immediate: the drag starts once the mouse moved the platform's drag
// distance with the button held; the list's own selection does not follow
// the mouse meanwhile); on release the list box under the mouse (this one
// or another) is asked by DragOver whether the point takes the drop, and
// DragDrop receives it. This item drag is the list's own and stands in for
// the control's drag (TControl::BeginDrag) of other controls.
#include "platform/Controls.h"
#include "platform/StdCtrls.h"

#include <memory>
#include <vector>

class QImage;
class TCanvas;
class TStringList;

class TCustomListBox : public TWinControl {
public:
  // 121 x 97.
  explicit TCustomListBox(TComponent* AOwner);
  ~TCustomListBox() override;
  String ClassName() const override;

  // Changing the items shows at once; selections of items that go are
  // dropped, and when one item is deleted or inserted the other items keep
  // their selection (and the focused item stays the focused one).
  TStringList* Items() const { return FItems.get(); }
  int32_t Count() const;
  // The focused item (the selected one without MultiSelect); -1 for none.
  // Without MultiSelect the user's clicks and keys never unselect it (Ctrl
  // on it, a click past the rows); setting -1 does.
  // With MultiSelect it is the caret: setting it moves the focus and
  // selects nothing, so a row the user left unselected stays so.
  int32_t ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int32_t Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  // Raises EListError outside the items. Selecting an item makes it the
  // focused one too.
  bool Selected(int32_t Index) const;
  void SetSelected(int32_t Index, bool Value);
  // Makes Index the focused item and selects it (in a multi-select list
  // the other items keep their selection): the entry the list acts on from
  // now on. An index outside the items leaves none focused.
  void SelectItem(int32_t Index);
  int32_t SelCount() const;
  // The entry a multi-select list acts on: the focused entry while it is
  // selected, else the first selected one; -1 with nothing selected.
  int32_t SelectedIndex() const;
  // A row holds AObject. A command that keeps a row's object across a
  // modal dialog asks it afterwards, before it acts: a list that drops the
  // row of an object freed elsewhere (it hears the freeing) holds no
  // object freed while the dialog waited.
  bool HoldsObject(const TObject* AObject) const;
  void ClearSelection();
  void Clear();
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  // bsSingle (the default) draws the list's sunken frame; bsNone leaves a
  // flat list without it.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);

  // The user clicked item Index (as a click on it does); with Shift or
  // Ctrl held in a multi-select list the selection grows.
  void ClickItem(int32_t Index, TShiftState Shift = 0);

  enum TListBoxStyle : uint8_t { lbStandard, lbOwnerDrawFixed };
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle Value);
  // Row height of an owner-drawn list (at least 1).
  int32_t ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int32_t Value);
  // The row's rectangle in client coordinates (rows from TopIndex on);
  // empty outside the items.
  TRect ItemRect(int32_t Index) const;
  // The row under Pos; past the last row Count() (or -1 with Existing).
  int32_t ItemAtPos(const TPoint& Pos, bool Existing) const;
  int32_t TopIndex() const;
  // The canvas an owner-drawn row is drawn on; only during DrawItem.
  TCanvas* ItemCanvas() const { return FItemCanvas; }
  // Paints row Index as the list would (for tests and previews).
  void PaintItem(int32_t Index, QImage& Image, TOwnerDrawState State);

  void BeginDrag(bool Immediate);
  bool Dragging() const { return FDragging; }
  // Ends a drag, dropping at the mouse when Drop and DragOver accepts.
  void EndDrag(bool Drop);
  // Ends a drag by dropping at ScreenPos: on the list box under it (this
  // one or another, whose DragOver is asked with this list as Source);
  // nothing when no drag is on.
  void DropAt(const TPoint& ScreenPos);

  TDrawItemEvent OnDrawItem;

protected:
  // Owner draw: fires OnDrawItem; without one, fills and writes the text.
  virtual void DrawItem(int32_t Index, const TRect& Rect, TOwnerDrawState State);
  // Whether a drag of Source may drop at (X, Y); false by default.
  virtual bool DragOver(TObject* Source, int32_t X, int32_t Y);
  using TWinControl::DragOver;
  void DragDrop(TObject* Source, int32_t X, int32_t Y) override;
  // Remembers where a drag would start.
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // A press that moved the selection has made its click already (the list
  // clicks when its selection changes); one on the row already current
  // clicks at its release; one past the rows never clicks.
  void WMLButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Mouse positions belong to the rows' area.
  QWidget* ClientWidget() override;
  bool DragPending() const { return FDragPending || FDragging; }

  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void CreateWnd() override;
  virtual void ItemsChanged();
  void FillWidget();
  void ApplySelection();
  std::vector<bool> FSelected;
  bool FFilling = false;
  // Whether an item carries state of its own (a selection, a check) that
  // has to stay with it when another item comes or goes.
  virtual bool ItemsHoldState() const;
  // The one item at At was deleted (else inserted): the per-item state
  // moves with the others.
  virtual void FollowItem(int32_t At, bool Deleted);

private:
  struct TItemCopy {
    String Text;
    TObject* Object = nullptr;
  };
  void RememberItems();
  void FollowItems();
  // The items before the change under way, kept only while a selection
  // or a focused item has to follow them.
  std::vector<TItemCopy> FBefore;
  bool FHaveBefore = false;
  friend class TListBoxWidget;
  std::unique_ptr<TStringList> FItems;
  int32_t FItemIndex = -1;
  bool FMultiSelect = false;
  bool FSorted = false;
  TBorderStyle FBorderStyle = bsSingle;
  TListBoxStyle FStyle = lbStandard;
  int32_t FItemHeight = 13;
  TCanvas* FItemCanvas = nullptr;
  bool FDragPending = false;
  bool FDragging = false;
  bool FPressSelected = false; // the button held moved the selection
  TPoint FDragStart;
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

  // Raises EListError outside the items. Checked is State == cbChecked;
  // SetChecked sets cbChecked or cbUnchecked.
  bool Checked(int32_t Index) const;
  void SetChecked(int32_t Index, bool Value);
  TCheckBoxState State(int32_t Index) const;
  void SetState(int32_t Index, TCheckBoxState Value);
  // Whether the user's clicks pass through cbGrayed (unchecked, grayed,
  // checked, unchecked ..., as a check box with AllowGrayed toggles); from
  // code any state may be set regardless.
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  // The user clicked item Index's box: it takes the next state.
  void ClickCheck(int32_t Index);

  TNotifyEvent OnClickCheck;

protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void ItemsChanged() override;
  bool ItemsHoldState() const override;
  void FollowItem(int32_t At, bool Deleted) override;
  void WMLButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

private:
  TCheckBoxState NextState(TCheckBoxState Current) const;
  std::vector<TCheckBoxState> FStates;
  bool FAllowGrayed = false;
};
