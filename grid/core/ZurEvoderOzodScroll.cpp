// The scroll bars of the string grid: the proportional thumb, bars kept
// when nothing scrolls, the thumb-drag position hint with live scrolling,
// and the slim indicators of the metro scroll type.
#include "grid/core/HTMLHintWindow.h"
#include "grid/core/ScrollControl.h"
#include "grid/core/ZurEvoderOzod.h"
#include "grid/base/GridBehaviour.h"
#include "grid/core/GridAppearance.h"
#include "platform/KeyState.h"
#include "platform/Timer.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace {

// The grid along one direction in pixels: the fixed part F, all the
// scrolling rows (columns) T, and those before the view P, each row with
// its grid line, as the thumb sums them.
struct TScrollExtent {
  int32_t Fixed = 0;
  int32_t Total = 0;
};

template <typename SizeOf>
TScrollExtent ScrollExtentOf(int32_t Count, int32_t FixedCount, int32_t Line, SizeOf Size)
{
  // Both sums start with one line width. Five rows of 20 pixels, one of them fixed, with lines of
  // 1 give Fixed 1 + 21 = 22 and Total 1 + 4 * 21 = 85.
  TScrollExtent E{Line, Line};
  for (int32_t I = 0; I < FixedCount && I < Count; ++I)
    E.Fixed += Size(I) + Line;
  for (int32_t I = FixedCount; I < Count; ++I)
    E.Total += Size(I) + Line;
  return E;
}

constexpr int32_t ScrollHintMaxWidth = 100;
constexpr int32_t ScrollHintOffsetX = 10;
constexpr int32_t MetroScrollerWidth = 6;

} // namespace

int32_t TZurEvoderOzod::PageForShare(double Share, int32_t Range)
{
  // Page / (Range + Page) = Share.
  return std::max(1, static_cast<int32_t>(std::lround(Share * Range / (1.0 - Share))));
}

// The way back from PageForShare: it reads the share from the bar's present range and page, so a
// page of 30 over a range of 90 gives 0.25.
double TZurEvoderOzod::ScrollThumbShare(bool Vertical) const
{
  const TScrollBarInfo I = ScrollBarInfo(Vertical);
  return static_cast<double>(I.Page) / (I.Max - I.Min + I.Page);
}

// Sets the page so that the thumb shows which part of the scrolling rows fits below the fixed
// ones. The early returns that set no page leave the bar as it was.
void TZurEvoderOzod::UpdateVScroller()
{
  if ((ComponentState() & (csLoading | csDesigning)) || !FScrollProportional || FScrollType == ssMetro || FScrollLock)
    return;
  if (ScrollBars() != ssVertical && ScrollBars() != ssBoth)
    return;
  if (VisibleRowCount() + FixedRows() >= RowCount()) {
    SetScrollBarPage(true, 0);
    return;
  }
  int32_t W = 0, A = 0;
  ClientExtents(W, A);
  const TScrollExtent E =
      ScrollExtentOf(RowCount(), FixedRows(), GridLineWidth(), [this](int32_t R) { return RowHeights(R); });
  if (E.Total == 0)
    return;
  // The fixed rows do not scroll, so their pixels come off the client height first: a height of 64
  // with Fixed 22 and Total 85 gives 42 / 85, about 0.49.
  const float Share = static_cast<float>(A - E.Fixed) / static_cast<float>(E.Total);
  // A share of 0 or less means the fixed rows fill the client; one close to 1 would make
  // PageForShare divide by almost nothing.
  if (Share >= 0.9999f || Share <= 0.0f) {
    SetScrollBarPage(true, 0);
    return;
  }
  const TScrollBarInfo I = ScrollBarInfo(true);
  SetScrollBarPage(true, PageForShare(Share, I.Max - I.Min));
}

void TZurEvoderOzod::UpdateHScroller()
{
  if ((ComponentState() & (csLoading | csDesigning)) || !FScrollProportional || FScrollType == ssMetro || FScrollLock)
    return;
  // The bar may come or go with the columns: the search footer stands on it.
  UpdateSearchPanel();
  if (ScrollBars() != ssHorizontal && ScrollBars() != ssBoth)
    return;
  if (VisibleColCount() + FixedCols() >= ColCount()) {
    SetScrollBarPage(false, 0);
    return;
  }
  int32_t A = 0, H = 0;
  ClientExtents(A, H);
  const TScrollExtent E =
      ScrollExtentOf(ColCount(), FixedCols(), GridLineWidth(), [this](int32_t C) { return ColWidths(C); });
  if (E.Total == 0 || E.Fixed + E.Total - A < 0)
    return;
  const float Share = static_cast<float>(A - E.Fixed) / static_cast<float>(E.Total);
  if (Share >= 0.99999f || Share <= 0.0f) {
    SetScrollBarPage(false, 0);
    return;
  }
  const TScrollBarInfo I = ScrollBarInfo(false);
  const int32_t Page = PageForShare(Share, I.Max - I.Min);
  // The page grows steeply as the share nears 1: over a range of 100 a share of 0.98 gives 4900,
  // and a page that large is not set.
  if (Page >= 4000)
    return;
  SetScrollBarPage(false, Page);
}

// Turning it off sets page 0 on both bars here, since the two update methods return early from
// then on and would leave the last page standing.
void TZurEvoderOzod::SetScrollProportional(bool Value)
{
  FScrollProportional = Value;
  if (Value) {
    UpdateVScroller();
    UpdateHScroller();
  } else {
    SetScrollBarPage(true, 0);
    SetScrollBarPage(false, 0);
  }
}

void TZurEvoderOzod::SetScrollBarAlways(TScrollBarAlways Value)
{
  FScrollBarAlways = Value;
  UpdateScrollBars(true);
}

// The bars of ScrollBarAlways stay, disabled, when their direction has
// nothing to scroll; the proportional thumb follows the cells.
void TZurEvoderOzod::UpdateScrollBars(bool)
{
  // The parameter has no name and no effect: callers passing true or false get the same update.
  SetScrollBarsKept(FScrollBarAlways == saVert || FScrollBarAlways == saBoth,
                    FScrollBarAlways == saHorz || FScrollBarAlways == saBoth);
  if (FScrollProportional && FScrollType != ssMetro) {
    UpdateVScroller();
    UpdateHScroller();
  }
  if (FVScroller)
    FVScroller->Invalidate();
  if (FHScroller)
    FHScroller->Invalidate();
}

void TZurEvoderOzod::SetScrollSynch(bool Value)
{
  FScrollSynch = Value;
  SetThumbTracking(Value);
}

void TZurEvoderOzod::SetScrollHints(TScrollHintType Value)
{
  FScrollHints = Value;
  // Made once, on the first value other than shNone, and kept when hints are turned off again. A
  // grid in the designer has none, so users of the window test for it.
  if (Value != shNone && !FScrollHintWnd && !(ComponentState() & csDesigning)) {
    FScrollHintWnd = new THTMLHintWindow(this);
    FScrollHintWnd->SetParent(this);
  }
}

// The flat and Encarta styles draw the bars flat in ScrollColor and
// ScrollWidth; the metro style replaces them with the slim indicators.
void TZurEvoderOzod::SetScrollType(TScrollType Value)
{
  if (Value != FScrollType) {
    // Stored first, because UpdateScrollBars and FlatUpdate below read the field and not Value.
    FScrollType = Value;
    if (Value == ssMetro) {
      CreateMetroScrollers();
      SetScrollBars(ssNone);
    } else if (FVScroller || FHScroller) {
      DestroyMetroScrollers();
      SetScrollBars(ssBoth);
    }
    if (Value == ssMetro) {
      SetScrollBarPage(true, 0);
      SetScrollBarPage(false, 0);
    } else {
      UpdateScrollBars(false);
    }
  }
  FlatUpdate();
}

void TZurEvoderOzod::SetScrollColor(TColor Value)
{
  FScrollColor = Value;
  FlatUpdate();
}

void TZurEvoderOzod::SetScrollWidth(int32_t Value)
{
  FScrollWidth = Value;
  FlatUpdate();
}

void TZurEvoderOzod::FlatUpdate()
{
  const TScrollBarLook Look = FScrollType == ssFlat ? sblFlat : FScrollType == ssEncarta ? sblEncarta : sblStandard;
  SetScrollBarLook(Look, FScrollColor, FScrollWidth);
}

void TZurEvoderOzod::CreateMetroScrollers()
{
  // The two indicators are made and deleted together, so the vertical one answers for both.
  if (FVScroller)
    return;
  const auto Make = [this](TScrollDirection D) {
    auto* S = new TScrollControl(this);
    S->SetDirection(D);
    S->SetScrollWidth(MetroScrollerWidth);
    S->SetDoubleBuffered(true);
    S->SetVisible(true);
    if (D == sdVertical) {
      S->SetWidth(MetroScrollerWidth);
      S->SetAlign(alRight);
    } else {
      S->SetHeight(MetroScrollerWidth);
      S->SetAlign(alBottom);
    }
    S->SetParent(this);
    return S;
  };
  FVScroller = Make(sdVertical);
  FHScroller = Make(sdHorizontal);
}

void TZurEvoderOzod::DestroyMetroScrollers()
{
  delete FVScroller;
  FVScroller = nullptr;
  delete FHScroller;
  FHScroller = nullptr;
}

// Needs FScrollHintWnd, which the caller has checked. OnScrollHint runs before the text is
// measured. With the cursor at 200, 300 and a text of 60 by 18, the window spans 210 to 270 across
// and 300 to 318 down.
void TZurEvoderOzod::ShowScrollHint(const String& Text, int32_t Pos)
{
  String Hint = Text;
  if (OnScrollHint)
    OnScrollHint(this, Pos, Hint);
  const TRect T = FScrollHintWnd->CalcHintRect(ScrollHintMaxWidth, Hint);
  const TPoint P = MouseCursorPos();
  FScrollHintWnd->SetColor(FHintColor);
  FScrollHintWnd->ActivateHint(
      TRect{P.X + ScrollHintOffsetX, P.Y, P.X + ScrollHintOffsetX + T.Width(), P.Y + T.Height()}, Hint);
  FScrollHintShow = true;
}

void TZurEvoderOzod::HideScrollHint()
{
  if (FScrollHintWnd)
    FScrollHintWnd->ReleaseHandle();
  FScrollHintShow = false;
}

// The bars count rows and columns: the thumb's position is the top row
// (left column) it stands for.
void TZurEvoderOzod::ScrollThumbTracked(bool Vertical, int32_t Pos)
{
  const bool Hints = FScrollHints == shBoth || FScrollHints == (Vertical ? shVertical : shHorizontal);
  if (Hints && FScrollHintWnd)
    ShowScrollHint((Vertical ? QStringLiteral("Row : ") : QStringLiteral("Col : ")) + String::number(Pos), Pos);
  if (FNavigation->AlwaysEdit() && EditorMode())
    HideInplaceEdit();
  if (!FScrollSynch)
    return;
  if (Vertical)
    SetTopRow(Pos);
  else
    SetLeftCol(Pos);
}

void TZurEvoderOzod::ScrollThumbReleased(bool) { HideScrollHint(); }

void TZurEvoderOzod::ScrollBarScrolling(bool Vertical, int32_t Value)
{
  if (FNavigation->AlwaysEdit() && EditorMode())
    HideInplaceEdit();
  // With no fixed columns the editor closes as soon as the left column reaches the current one:
  // scrolling to column 3 closes an editor in column 3 or before it.
  if (!Vertical && FixedCols() == 0 && Value >= Col() && EditorMode())
    HideInplaceEdit();
  HideEditorOverCheckBox();
}

// ---------------------------------------------------------------- drag scrolling

void TZurEvoderOzod::FreeDragTimer()
{
  if (FDragTmr)
    FDragTmr->SetEnabled(false);
  FDragTmr.reset();
}

// Turns the drag point into scroll directions, worked out anew on each call, and keeps the timer
// that acts on them. A point outside the margins, a leave or inactive options free the timer.
void TZurEvoderOzod::DragOver(TObject* Source, int32_t X, int32_t Y, TDragState State, bool& Accept)
{
  // OnDragOver decides the drop, last and in every case: it finds the
  // edge scrolling already set for this point.
  const auto Inherited = qScopeGuard([&] { TBaseGrid::DragOver(Source, X, Y, State, Accept); });
  const TDragScrollOptions* O = FDragScrollOptions.get();
  if (!O->Active()) {
    FreeDragTimer();
    return;
  }
  const TDragScrollDirection Previous = FDragScrollDirection;
  FDragScrollDirection = 0;
  if (State == dsDragLeave) {
    FreeDragTimer();
    return;
  }
  const TDragScrollMargins* M = O->Margins();
  // Up wins over down, and left over right, where margins overlap. One of each pair can combine,
  // so a point in the top left corner scrolls both ways.
  if (Y < M->TopMargin())
    FDragScrollDirection |= DragScrollBit(dsdUp);
  else if (Y > Height() - M->BottomMargin())
    FDragScrollDirection |= DragScrollBit(dsdDown);
  if (X < M->LeftMargin())
    FDragScrollDirection |= DragScrollBit(dsdLeft);
  else if (X > Width() - M->RightMargin())
    FDragScrollDirection |= DragScrollBit(dsdRight);
  if (FDragScrollDirection == 0) {
    FreeDragTimer();
    return;
  }
  const uint32_t Initial = static_cast<uint32_t>(std::max(1, O->Delays()->InitialDelay()));
  if (!FDragTmr) {
    FDragTmr = std::make_unique<TTimer>(nullptr);
    FDragTmr->OnTimer = [this](TObject*) { DragTimerProc(); };
    FDragTmr->SetInterval(Initial);
    FDragTmr->SetEnabled(true);
  } else if (Previous != 0) {
    // A further move inside a margin puts the interval back to the initial delay, which
    // DragTimerProc may have replaced with the repeat delay.
    FDragTmr->SetInterval(Initial);
  }
}

void TZurEvoderOzod::DragTimerProc()
{
  const TDragScrollOptions* O = FDragScrollOptions.get();
  // Stopped, not freed: the timer is inside its own tick. The next drag
  // over the grid frees it.
  if (!O->Active()) {
    FDragTmr->SetEnabled(false);
    return;
  }
  // The first tick came after the initial delay; from here on the repeat delay counts, held to at
  // least 1.
  FDragTmr->SetInterval(static_cast<uint32_t>(std::max(1, O->Delays()->RepeatDelay())));
  TDragScrollDirection D = FDragScrollDirection;
  if (OnDragScroll) {
    bool CanScroll = true;
    OnDragScroll(this, TopRow(), LeftCol(), D, CanScroll);
    if (!CanScroll)
      return;
  }
  if ((D & DragScrollBit(dsdUp)) && TopRow() > FixedRows())
    SetTopRow(TopRow() - 1);
  // Stops once the last row is in view: top row 6 with 4 visible rows of 10 gives 10 < 10, and
  // nothing moves.
  if ((D & DragScrollBit(dsdDown)) && TopRow() + VisibleRowCount() < RowCount())
    SetTopRow(TopRow() + 1);
  if ((D & DragScrollBit(dsdLeft)) && LeftCol() > FixedCols())
    SetLeftCol(LeftCol() - 1);
  if ((D & DragScrollBit(dsdRight)) && LeftCol() + VisibleColCount() < ColCount())
    SetLeftCol(LeftCol() + 1);
}

uint32_t TZurEvoderOzod::WMGetDlgCode()
{
  uint32_t Code = TBaseGrid::WMGetDlgCode();
  if (FNavigation->AutoGotoWhenSorted() || !(Options() & GridOptionBit(goEditing)))
    Code |= DLGC_WANTCHARS;
  // With goTabs on, holding Ctrl gives up the grid's claim on Tab, so that Ctrl+Tab is left to the
  // dialog's own navigation.
  if ((Options() & GridOptionBit(goTabs)) && (HeldShiftState() & ssCtrl))
    Code &= ~DLGC_WANTTAB;
  return Code;
}
