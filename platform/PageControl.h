#pragma once
// The page control: a row of tabs over a stack of tab sheets, one sheet
// showing at a time. A tab sheet is a plain container control whose parent
// is its page control; setting its PageControl (or its Parent) to another
// page control moves the sheet, with its children, to the end of that
// control's pages, which is how an editor lends its pages to another
// editor's tabs.
//
// Events:
//   OnChanging  before the user's click on a tab moves to its sheet; a
//               handler that sets AllowChange to false keeps the page.
//   OnChange    after the user's click has moved to another sheet.
//   Setting ActivePage or ActivePageIndex from code fires neither, as the
//   framework's page control does not.
//
// Sheets whose TabVisible is off have no tab and cannot be made active by
// the user; code may still make them active. Hiding the tab of the active
// sheet makes the sheet of the next visible tab active (else of the one
// before it, else none), without OnChanging or OnChange.
//
// A sheet whose unaligned children reach beyond it scrolls them into reach
// (ScrollBox.h, TChildScroll): a page laid out for more room than a small
// window leaves keeps every control within the user's reach.
#include "platform/Controls.h"

#include <functional>
#include <memory>
#include <vector>

class TChildScroll;
struct TScrollBarsShown;

class TPageControl;

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TTabSheet : public TWinControl {
public:
  // Client aligned inside its page control, hidden until it is active.
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;
  String ClassName() const override;

  TPageControl* PageControl() const { return FPageControl; }
  // Moves the sheet to the end of Value's pages (nullptr: out of any).
  void SetPageControl(TPageControl* Value);
  void SetParent(TWinControl* AParent) override;
  // Position among its page control's sheets; -1 without one.
  int32_t PageIndex() const;
  // Moves the sheet to position Value among its page control's sheets
  // (clamped to them); nothing without a page control.
  void SetPageIndex(int32_t Value);
  // Position among the visible tabs; -1 when the tab is hidden.
  int32_t TabIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);
  // The tab drawn in the highlight colour (its text), as a marker of the
  // sheet in use; nothing else changes.
  bool Highlighted() const { return FHighlighted; }
  void SetHighlighted(bool Value);

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

  // The client area less the scroll bars that show.
  TRect ClientRect() const override;
  // How far the children are scrolled, pixels right and down.
  TPoint ScrollPosition() const;
  void SetScrollPosition(const TPoint& Value);
  // Which bars show now.
  TScrollBarsShown ScrollBars() const;
  // Scrolls so that AControl, anywhere on the sheet, lies in sight.
  void ScrollInView(TControl* AControl);

protected:
  void TextChanged() override;
  void Resize() override;
  bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos) override;
  void ChildPlaced(TControl* AControl) override;
  void CreateWnd() override;

private:
  friend class TPageControl;
  std::unique_ptr<TChildScroll> FScroll;
  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
  bool FHighlighted = false;
};

class TPageControl : public TWinControl {
public:
  // 289 x 193, no sheets.
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;
  String ClassName() const override;

  int32_t PageCount() const { return static_cast<int32_t>(FPages.size()); }
  // Raises EListError outside 0..PageCount()-1.
  TTabSheet* Pages(int32_t Index) const;
  TTabSheet* ActivePage() const { return FActivePage; }
  // A sheet of another control (or nullptr) selects none.
  void SetActivePage(TTabSheet* Value);
  int32_t ActivePageIndex() const;
  // -1 or an index outside the pages selects none.
  void SetActivePageIndex(int32_t Value);
  // The sheet of the next (or previous) visible tab after Current, wrapping
  // round; nullptr when there is none.
  TTabSheet* FindNextPage(TTabSheet* Current, bool GoForward) const;
  void SelectNextPage(bool GoForward);
  // Visible tabs and the sheet of a visible tab.
  int32_t TabCount() const;
  TTabSheet* TabSheetOfTab(int32_t TabIndex) const;
  // Height of the row of tabs, pixels.
  int32_t TabHeight() const;
  // Lets the mouse light up a tab (look only).
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value) { FHotTrack = Value; }

  // The user chose the tab TabIndex (as a click on it does): OnChanging,
  // then, when allowed and another sheet, the move and OnChange.
  void ClickTab(int32_t TabIndex);

  TTabChangingEvent OnChanging;
  TNotifyEvent OnChange;

protected:
  virtual bool CanChange();
  virtual void Change();
  void AdjustClientRect(TRect& Rect) override;
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void CreateWnd() override;
  void Resize() override;

private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page, bool Destroying);
  // The active sheet's tab, OldTab among the visible tabs, was hidden.
  void ActiveTabHidden(int32_t OldTab);
  void ShowActive();
  void UpdateTabs();

  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
  bool FHotTrack = false;
  bool FUpdatingTabs = false;
};
