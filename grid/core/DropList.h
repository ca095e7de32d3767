#pragma once
// The filter drop-down lists of the grid: TDropList (one choice) and
// TDropCheckList (a check box per value). A mouse press anywhere outside
// the list closes it through the grid's filter-close handling, except, for
// TDropList, on the 20 pixels above it where the filter button lies.
// Main thread only.
#include "platform/ListBox.h"

#include <functional>
#include <memory>

class TZurEvoderOzod;

using TDropListSelectEvent = std::function<void(TObject* Sender, int32_t ItemIndex)>;

// What both lists do when the user turns elsewhere.
class TDropListCancel;

class TDropList : public TListBox {
public:
  // Grid: the grid whose filter list this is (nullptr: none). Made hidden.
  TDropList(TComponent* AOwner, TZurEvoderOzod* Grid);
  ~TDropList() override;
  String ClassName() const override;
  // The user clicked elsewhere, at screen point P: outside the list (and
  // the filter button above it) the grid closes its filter, forgets the
  // filter column, and the list hides.
  void CancelMode(const TPoint& P);

  TDropListSelectEvent OnSelect;
  TNotifyEvent OnClose;

protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void VisibleChanged() override;
  bool CMWantSpecialKey(uint16_t Key) override;

private:
  TZurEvoderOzod* FGrid;
  std::unique_ptr<TDropListCancel> FCancel;
};

class TDropCheckList : public TCheckListBox {
public:
  TDropCheckList(TComponent* AOwner, TZurEvoderOzod* Grid);
  ~TDropCheckList() override;
  String ClassName() const override;
  void CancelMode(const TPoint& P);

  TDropListSelectEvent OnSelect;
  TNotifyEvent OnClose;

protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void VisibleChanged() override;
  bool CMWantSpecialKey(uint16_t Key) override;

private:
  TZurEvoderOzod* FGrid;
  std::unique_ptr<TDropListCancel> FCancel;
};
