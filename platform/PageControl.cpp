/*
 * Keeps an ordered list of sheets in step with the one sheet that shows and with the tabs of a
 * QTabBar. A sheet joins or leaves through a change of its parent, which calls InsertPage or
 * RemovePage to update the list and the sheet's back pointer together. Page positions count all
 * sheets, tab positions only those with a visible tab, so code converts between them by walking
 * the list. A click runs from the bar through ClickTab, which asks and notifies; code calls
 * SetActivePage directly, which fires only the sheets' OnHide and OnShow.
 */
#include "platform/PageControl.h"
#include "platform/ScrollBox.h"

#include "platform/ConnectGuarded.h"
#include "platform/WaitWatch.h"

#include "rtl/Exceptions.h"

#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

// ---------------------------------------------------------------------------
// TTabSheet

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner)
{
  // The scroller is given the base class's client area: the sheet's own ClientRect asks the
  // scroller, so passing that would recurse.
  FScroll = std::make_unique<TChildScroll>(
      this, [this] { return TWinControl::ClientRect(); }, [this] { return ClientWidget(); });
  FScroll->SetEnabled(true);
  SetControlStyle(csAcceptsControls | csClickEvents | csSetCaption | csDoubleClicks | csParentBackground);
  SetAlign(alClient);
  SetVisible(false);
}

// FScroll is still null while the scroller itself is being constructed; the plain client area
// serves until then.
TRect TTabSheet::ClientRect() const { return FScroll ? FScroll->Client() : TWinControl::ClientRect(); }

TPoint TTabSheet::ScrollPosition() const { return FScroll->Position(); }

void TTabSheet::SetScrollPosition(const TPoint& Value) { FScroll->SetPosition(Value); }

TScrollBarsShown TTabSheet::ScrollBars() const { return FScroll->Shown(); }

void TTabSheet::ScrollInView(TControl* AControl) { FScroll->ScrollInView(AControl); }

void TTabSheet::Resize()
{
  FScroll->UpdateRange();
  FScroll->ApplyBars();
  TWinControl::Resize();
}

bool TTabSheet::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos)
{
  // The inherited handling goes first; the sheet scrolls only when that returns false.
  return TWinControl::DoMouseWheel(Shift, WheelDelta, MousePos) || FScroll->Wheel(WheelDelta);
}

void TTabSheet::ChildPlaced(TControl*)
{
  if (FScroll)
    FScroll->UpdateRange();
}

void TTabSheet::CreateWnd()
{
  TWinControl::CreateWnd();
  FScroll->ApplyBars();
}

TTabSheet::~TTabSheet()
{
  // Passing true keeps RemovePage from showing a sheet that is being destroyed. A page control
  // that dies first has already cleared FPageControl, so its list is not touched.
  if (FPageControl)
    FPageControl->RemovePage(this, true);
}

String TTabSheet::ClassName() const { return QStringLiteral("TTabSheet"); }

void TTabSheet::SetPageControl(TPageControl* Value) { SetParent(Value); }

void TTabSheet::SetParent(TWinControl* AParent)
{
  // Without this return, setting the same parent again would move the sheet to the end of the
  // pages.
  if (AParent == Parent())
    return;
  // The old list is left before the parent changes and the new one joined after it, so InsertPage
  // aligns a sheet that is already a child.
  if (FPageControl)
    FPageControl->RemovePage(this, false);
  TWinControl::SetParent(AParent);
  if (auto* PC = dynamic_cast<TPageControl*>(AParent))
    PC->InsertPage(this);
}

int32_t TTabSheet::PageIndex() const
{
  if (!FPageControl)
    return -1;
  const auto& P = FPageControl->FPages;
  return static_cast<int32_t>(std::find(P.begin(), P.end(), this) - P.begin());
}

void TTabSheet::SetPageIndex(int32_t Value)
{
  if (!FPageControl)
    return;
  auto& P = FPageControl->FPages;
  const auto It = std::find(P.begin(), P.end(), this);
  P.erase(It);
  // Value is the position in the finished list, so it is clamped after the erase. With A B C,
  // moving A to 2 leaves B C, clamps to 0..2 and gives B C A; 9 gives the same.
  const auto At = static_cast<size_t>(std::clamp<int32_t>(Value, 0, static_cast<int32_t>(P.size())));
  P.insert(P.begin() + static_cast<std::ptrdiff_t>(At), this);
  FPageControl->UpdateTabs();
}

int32_t TTabSheet::TabIndex() const
{
  if (!FPageControl || !FTabVisible)
    return -1;
  // Counts the visible tabs before this sheet: with A, hidden B and C, C has page index 2 but tab
  // index 1.
  int32_t N = 0;
  for (TTabSheet* S : FPageControl->FPages) {
    if (S == this)
      return N;
    if (S->FTabVisible)
      ++N;
  }
  return -1;
}

void TTabSheet::SetTabVisible(bool Value)
{
  if (FTabVisible == Value)
    return;
  // Read before the flag changes, because TabIndex gives -1 for a hidden tab.
  const int32_t OldTab = TabIndex();
  FTabVisible = Value;
  if (!FPageControl)
    return;
  if (!Value && FPageControl->FActivePage == this)
    FPageControl->ActiveTabHidden(OldTab);
  FPageControl->UpdateTabs();
}

void TTabSheet::SetHighlighted(bool Value)
{
  if (FHighlighted == Value)
    return;
  FHighlighted = Value;
  // A hidden sheet only stores the flag; UpdateTabs applies the colour when its tab returns.
  if (FPageControl && FTabVisible)
    FPageControl->UpdateTabs();
}

void TTabSheet::TextChanged()
{
  TWinControl::TextChanged();
  if (FPageControl)
    FPageControl->UpdateTabs();
}

// ---------------------------------------------------------------------------
// TPageControl

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner)
{
  SetControlStyle(csClickEvents | csDoubleClicks | csParentBackground);
  SetTabStop(true);
  SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl()
{
  // The sheets are freed with the other children; they must not call back
  // into a page list that is going.
  for (TTabSheet* S : FPages)
    S->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
}

String TPageControl::ClassName() const { return QStringLiteral("TPageControl"); }

TTabSheet* TPageControl::Pages(int32_t Index) const
{
  if (Index < 0 || Index >= PageCount())
    RaiseListIndexError(Index);
  return FPages[static_cast<size_t>(Index)];
}

int32_t TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int32_t Value)
{
  SetActivePage(Value >= 0 && Value < PageCount() ? FPages[static_cast<size_t>(Value)] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet* Value)
{
  if (Value && Value->FPageControl != this)
    Value = nullptr;
  if (Value == FActivePage)
    return;
  // State and visibility change before the events, so OnHide and OnShow handlers both find
  // ActivePage at its new value.
  TTabSheet* Old = FActivePage;
  FActivePage = Value;
  ShowActive();
  if (Old)
    FireNotify(Old->OnHide, Old);
  if (Value)
    FireNotify(Value->OnShow, Value);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* Current, bool GoForward) const
{
  const int32_t N = PageCount();
  if (N == 0)
    return nullptr;
  int32_t Start = Current ? Current->PageIndex() : -1;
  // Without a starting page the walk begins one step outside: forward from N - 1 to reach 0 first,
  // backward from 0 to reach N - 1.
  if (Start < 0)
    Start = GoForward ? N - 1 : 0;
  int32_t I = Start;
  // N steps come back round to Start, so Current itself is returned when it has the only visible
  // tab.
  for (int32_t Step = 0; Step < N; ++Step) {
    I = GoForward ? (I + 1) % N : (I + N - 1) % N;
    if (FPages[static_cast<size_t>(I)]->FTabVisible)
      return FPages[static_cast<size_t>(I)];
  }
  return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward)
{
  // Goes through ClickTab, so OnChanging can refuse the move and OnChange follows it, as for a
  // click.
  if (TTabSheet* Next = FindNextPage(FActivePage, GoForward); Next && Next != FActivePage)
    ClickTab(Next->TabIndex());
}

int32_t TPageControl::TabCount() const
{
  return static_cast<int32_t>(std::count_if(FPages.begin(), FPages.end(), [](TTabSheet* S) { return S->FTabVisible; }));
}

TTabSheet* TPageControl::TabSheetOfTab(int32_t TabIndex) const
{
  int32_t N = 0;
  // N advances only on visible sheets, since the test of FTabVisible comes first.
  for (TTabSheet* S : FPages)
    if (S->FTabVisible && N++ == TabIndex)
      return S;
  return nullptr;
}

int32_t TPageControl::TabHeight() const
{
  // The platform's tab row: the font's height and the frame of a tab.
  return 24;
}

void TPageControl::ClickTab(int32_t TabIndex)
{
  TTabSheet* Sheet = TabSheetOfTab(TabIndex);
  if (!Sheet || Sheet == FActivePage) {
    // The bar may already have selected the clicked tab; the rebuild puts its selection back on
    // the active sheet.
    UpdateTabs();
    return;
  }
  // The changing handler may ask the user; program code may free this
  // control (with its page) while the question waits.
  const TWaitWatch Self(this);
  // Watched apart from the control, as the handler may free or move just this sheet. Freed() must
  // be tested before the sheet's PageControl is read.
  const TWaitWatch SheetLives(Sheet);
  const bool Allowed = CanChange();
  if (Self.Freed())
    return;
  if (!Allowed || SheetLives.Freed() || Sheet->PageControl() != this) {
    UpdateTabs();
    return;
  }
  SetActivePage(Sheet);
  Change();
}

void TPageControl::ActiveTabHidden(int32_t OldTab)
{
  // The tab row keeps a tab selected while it has one: the tab that now
  // stands where the hidden one stood, else the last. The change comes from
  // code, so it runs no OnChanging or OnChange, as setting ActivePage does.
  const int32_t Count = TabCount();
  // The hidden tab no longer counts here. Hiding B of A B C gives min(1, 1), which is C; hiding C
  // gives min(2, 1), which is B.
  SetActivePage(Count == 0 ? nullptr : TabSheetOfTab(std::min(OldTab, Count - 1)));
}

bool TPageControl::CanChange()
{
  bool Allow = true;
  if (OnChanging)
    OnChanging(this, Allow);
  return Allow;
}

void TPageControl::Change() { FireNotify(OnChange, this); }

void TPageControl::AdjustClientRect(TRect& Rect)
{
  Rect.Top += TabHeight();
  // The frame round the sheets.
  Rect.Left += 2;
  Rect.Right -= 2;
  Rect.Bottom -= 2;
  // A control too small for the tab row gets an empty area, not a negative one: height 20 gives
  // top 24 and bottom 18, raised to 24.
  if (Rect.Bottom < Rect.Top)
    Rect.Bottom = Rect.Top;
  if (Rect.Right < Rect.Left)
    Rect.Right = Rect.Left;
}

QWidget* TPageControl::CreateWidget(QWidget* ParentWidget)
{
  auto* W = new QWidget(ParentWidget);
  auto* Bar = new QTabBar(W);
  // Resize and UpdateTabs find the bar by this name; no pointer to it is kept.
  Bar->setObjectName(QStringLiteral("tabs"));
  Bar->setDrawBase(true);
  Bar->setExpanding(false);
  ConnectGuarded(Bar, &QTabBar::currentChanged, Bar, [this](int Index) {
    if (!FUpdatingTabs)
      ClickTab(Index);
  });
  return W;
}

void TPageControl::CreateWnd()
{
  TWinControl::CreateWnd();
  // Sheets added before the widget existed left no tabs, so the row is filled now.
  UpdateTabs();
  Resize();
}

void TPageControl::Resize()
{
  if (QWidget* W = WidgetOrNull())
    if (auto* Bar = W->findChild<QTabBar*>(QStringLiteral("tabs")))
      Bar->setGeometry(0, 0, Width(), TabHeight());
  TWinControl::Resize();
}

void TPageControl::InsertPage(TTabSheet* Page)
{
  Page->FPageControl = this;
  FPages.push_back(Page);
  Page->SetBounds(0, 0, Width(), Height());
  Realign();
  UpdateTabs();
  // The first sheet becomes active even when its tab is hidden; a later one is hidden by
  // ShowActive.
  if (!FActivePage)
    SetActivePage(Page);
  else
    ShowActive();
}

void TPageControl::RemovePage(TTabSheet* Page, bool Destroying)
{
  auto It = std::find(FPages.begin(), FPages.end(), Page);
  if (It == FPages.end())
    return;
  const bool WasActive = Page == FActivePage;
  FPages.erase(It);
  Page->FPageControl = nullptr;
  if (WasActive) {
    // FActivePage is set directly, so OnHide and OnShow do not fire. The first visible tab takes
    // over, not the neighbour: removing active C from A B C selects A.
    FActivePage = nullptr;
    Page->SetVisible(false);
    TTabSheet* Next = nullptr;
    for (TTabSheet* S : FPages)
      if (S->FTabVisible) {
        Next = S;
        break;
      }
    FActivePage = Next;
  }
  if (!Destroying)
    Page->SetVisible(true);
  ShowActive();
  UpdateTabs();
}

void TPageControl::ShowActive()
{
  for (TTabSheet* S : FPages)
    S->SetVisible(S == FActivePage);
  UpdateTabs();
}

void TPageControl::UpdateTabs()
{
  QWidget* W = WidgetOrNull();
  if (!W)
    return;
  auto* Bar = W->findChild<QTabBar*>(QStringLiteral("tabs"));
  if (!Bar)
    return;
  // Rebuilding makes the bar change its current tab; the flag and the blocker keep that from being
  // taken for a click.
  FUpdatingTabs = true;
  const QSignalBlocker Quiet(Bar);
  while (Bar->count() > 0)
    Bar->removeTab(0);
  // Adding in list order without the hidden sheets makes the bar's indexes equal TabIndex(), which
  // ClickTab relies on.
  for (TTabSheet* S : FPages)
    if (S->FTabVisible) {
      const int Tab = Bar->addTab(S->Caption());
      if (S->FHighlighted)
        Bar->setTabTextColor(Tab, Bar->palette().color(QPalette::Highlight));
    }
  Bar->setCurrentIndex(FActivePage ? FActivePage->TabIndex() : -1);
  FUpdatingTabs = false;
}
