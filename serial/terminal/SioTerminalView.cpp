// The terminal control's view: cell size from the font, the visible part of
// the buffer and its origin, the scroll bars with scroll-back viewing,
// painting through the emulator, the caret, mouse selection and copying.
#include "serial/terminal/SioTerminal.h"

#include "platform/Canvas.h"
#include "platform/Clipbrd.h"
#include "platform/ConnectGuarded.h"
#include "platform/DrawControls.h"
#include "platform/Graphics.h"
#include "platform/Messages.h"
#include "platform/Region.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "serial/terminal/TerminalMappings.h"
#include "serial/terminal/SioTerminalEmulator.h"

#include <QEvent>
#include <QImage>
#include <QScopeGuard>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace {

// The hint's width is the thickness only of an upright bar, so callers pass the vertical bar for
// both directions. Before the bars exist the answer is 0 and they take no room.
int32_t BarThickness(const QScrollBar* Bar) { return Bar ? Bar->sizeHint().width() : 0; }

// The sunken client edge of a bsSingle terminal, pixels.
constexpr int32_t ClientEdge = 2;

// The scroll bar message a slider action stands for.
int32_t ScrollCode(int Action)
{
  // Both bars go through this table under the vertical names; the left and right codes HScroll
  // tests share their values in the Windows scroll messages.
  switch (Action) {
  case QAbstractSlider::SliderSingleStepSub:
    return SB_LINEUP;
  case QAbstractSlider::SliderSingleStepAdd:
    return SB_LINEDOWN;
  case QAbstractSlider::SliderPageStepSub:
    return SB_PAGEUP;
  case QAbstractSlider::SliderPageStepAdd:
    return SB_PAGEDOWN;
  case QAbstractSlider::SliderMove:
    return SB_THUMBTRACK;
  default:
    // Any other action, such as a jump to either end, gives -1, which the handler in
    // CreateScrollBars drops.
    return -1;
  }
}

void ApplyInfo(QScrollBar* Bar, const TAdCustomTerminal::TScrollInfo& I)
{
  // Max is the last cell, while Qt's maximum is the last position, so a page less one is taken
  // off. With cells 0 to 79 and a page of 60 the bar runs from 0 to 20.
  Bar->setRange(I.Min, std::max(I.Min, I.Max - std::max(I.Page, 1) + 1));
  Bar->setPageStep(std::max(I.Page, 1));
  Bar->setValue(I.Pos);
}

} // namespace

// ------------------------------------------------------------ cells and extent

int32_t TAdCustomTerminal::GetTotalCharWidth() const { return std::max(FCharWidth + FCharHPadding, 1); }

// At least 1 whatever the padding or an unmeasured font gives, because the extent and mouse code
// divide by it.
int32_t TAdCustomTerminal::GetTotalCharHeight() const { return std::max(FCharHeight + FCharVPadding, 1); }

void TAdCustomTerminal::SetCharHPadding(int32_t Value)
{
  if (Value == FCharHPadding)
    return;
  FCharHPadding = Value;
  // The font's own cell size is unchanged here, so the flag is what makes tmGetFontInfo recompute
  // the extent.
  tmGetFontInfo(true);
}

void TAdCustomTerminal::SetCharVPadding(int32_t Value)
{
  if (Value == FCharVPadding)
    return;
  FCharVPadding = Value;
  tmGetFontInfo(true);
}

void TAdCustomTerminal::FontChanged()
{
  TSioBaseWinControl::FontChanged();
  tmGetFontInfo();
}

void TAdCustomTerminal::tmGetFontInfo(bool SpacingChanged)
{
  const int32_t OldW = FCharWidth;
  const int32_t OldH = FCharHeight;
  FCharWidth = 0;
  FCharHeight = 0;
  // A scratch image gives the canvas something to measure on, so this works before the window
  // exists.
  QImage Screen(1, 1, QImage::Format_RGB32);
  TCanvas C;
  C.BindImage(&Screen);
  C.Font()->Assign(Font());
  const TTextMetric M = C.TextMetrics();
  FCharHeight = M.Height + M.ExternalLeading;
  // As wide as the font's widest character: every character keeps to its cell.
  FCharWidth = M.MaxCharWidth;
  // A character-set mapping draws characters in the fonts it names: each
  // gets a copy of the control's font by that name, and the cell is made to
  // hold the largest of them too.
  FMappingFonts.clear();
  if (const TAdCharSetMapping* Mapping = FEmulator ? FEmulator->CharSetMapping() : nullptr) {
    TStringList Names;
    Mapping->GetFontNames(Names);
    for (int32_t I = 0; I < Names.Count(); ++I) {
      auto F = std::make_unique<TFont>();
      F->Assign(Font());
      // The default font name stands for the control's own font, so that copy keeps the name it
      // was assigned.
      if (!SameText(Names[I], QString::fromLatin1(DefaultFontName)))
        F->SetName(Names[I]);
      F->SetCharset(DEFAULT_CHARSET);
      C.Font()->Assign(F.get());
      const TTextMetric FM = C.TextMetrics();
      FCharHeight = std::max(FCharHeight, FM.Height + FM.ExternalLeading);
      FCharWidth = std::max(FCharWidth, FM.MaxCharWidth);
      FMappingFonts.push_back({Names[I], std::move(F)});
    }
  }
  C.Release();
  // An unchanged cell size needs neither a new extent nor a repaint. Without a window the sizes
  // are just stored.
  if (WindowExists() && (SpacingChanged || OldW != FCharWidth || OldH != FCharHeight)) {
    tmCalcExtent();
    Invalidate();
  }
}

TFont* TAdCustomTerminal::MappingFont(const String& aName) const
{
  // The fonts stay owned by this list, and tmGetFontInfo empties it: a pointer returned here must
  // not be kept across a font or padding change.
  for (const TMappingFont& F : FMappingFonts)
    if (SameText(F.Name, aName))
      return F.Font.get();
  return nullptr;
}

int32_t TAdCustomTerminal::EdgeWidth() const { return FBorderStyle == bsSingle ? ClientEdge : 0; }

TRect TAdCustomTerminal::ClientRect() const
{
  // The edge comes off all four sides first, then each shown bar off its own side. The max calls
  // keep a very small control from giving an inverted rectangle.
  TRect R = TSioBaseWinControl::ClientRect();
  const int32_t E = EdgeWidth();
  R = TRect{R.Left + E, R.Top + E, std::max(R.Left + E, R.Right - E), std::max(R.Top + E, R.Bottom - E)};
  if (FBars.VShown)
    R.Right = std::max(R.Left, R.Right - BarThickness(FBars.V));
  if (FBars.HShown)
    R.Bottom = std::max(R.Top, R.Bottom - BarThickness(FBars.V));
  return R;
}

void TAdCustomTerminal::tmCalcExtent()
{
  // With nothing to show all counts are zero; the rectangles Paint uses are left as they were.
  if (!FEmulator || !Buffer()) {
    FClientCols = FClientRows = FClientFullCols = FClientFullRows = 0;
    return;
  }
  const int32_t W = GetTotalCharWidth();
  const int32_t H = GetTotalCharHeight();
  const int32_t CW = ClientWidth();
  const int32_t CH = ClientHeight();
  // Cells from the origin to the end of the screen: 80 columns seen from column 21 leave 60. An
  // origin in the scroll-back is zero or negative and raises the bound: 24 rows seen from row -10
  // give 35.
  const int32_t ColBound = Columns() - FOriginCol + 1;
  const int32_t RowBound = Rows() - FOriginRow + 1;
  // The plain counts round up to include a cell cut off at the edge, the full counts round down. A
  // client width of 100 with cells of 8 gives 13 columns, 12 of them full.
  FClientCols = std::min((CW + W - 1) / W, ColBound);
  FClientFullCols = std::min(CW / W, ColBound);
  FClientRows = std::min((CH + H - 1) / H, RowBound);
  FClientFullRows = std::min(CH / H, RowBound);
  if (WindowExists()) {
    // Each bar takes room from the other's direction. The cells fit, or do
    // not, beside the other bar only where that one stays for a reason of
    // its own: else two bars could hold each other up for good.
    const int32_t T = BarThickness(FBars.V);
    // The room of the bars now shown is added back, so the decision doesn't depend on which of
    // them happen to be up.
    const int32_t BareW = CW + (FBars.VShown ? T : 0);
    const int32_t BareH = CH + (FBars.HShown ? T : 0);
    const bool VForced = ScrollbackRows() > Rows() && FScrollback;
    // Take cells of 8 x 16, bars of 16 and an 80 x 24 screen. A bare area of 640 x 384 fits
    // exactly and needs no bar. At 640 x 380 only 23 rows fit, so the vertical bar stays; that
    // leaves 624 / 8 = 78 columns, and the horizontal bar is wanted too.
    const bool VStays = VForced || BareH / H < Rows();
    const bool HStays = (BareW - (VForced ? T : 0)) / W < Columns();
    const bool ColsFit = (BareW - (VStays ? T : 0)) / W >= Columns();
    const bool RowsFit = (BareH - (HStays ? T : 0)) / H >= Rows();
    // A changed wish is posted as a message, not carried out inside this calculation. The return
    // leaves the rectangles below at their old values until the extent is next computed.
    if (!ColsFit && !FUseHScrollBar && !FHideScrollbars) {
      FUseHScrollBar = true;
      PostMessage(TermHandle(), ApwTermForceSize, 0, 0);
      return;
    }
    // Only a bar that would be shown is given up: one kept hidden while the
    // cursor is in view stays wanted, ready for the cursor to leave the view.
    if (ColsFit && HScrollBarNeeded()) {
      FUseHScrollBar = false;
      PostMessage(TermHandle(), ApwTermForceSize, 0, 0);
      return;
    }
    if (!RowsFit && !FUseVScrollBar && !FHideScrollbars) {
      FUseVScrollBar = true;
      // With more rows than the screen the vertical bar may already be up for the scroll-back, so
      // the calculation goes on. If it isn't shown, SetupVScrollBar posts the message itself.
      if (ScrollbackRows() <= Rows()) {
        PostMessage(TermHandle(), ApwTermForceSize, 0, 0);
        return;
      }
    } else if (RowsFit && FUseVScrollBar) {
      FUseVScrollBar = false;
      PostMessage(TermHandle(), ApwTermForceSize, 0, 0);
      return;
    }
  }
  // In the widget's pixels: inside the edge.
  const int32_t E = EdgeWidth();
  // The three rectangles tile the client area: cells, the strip to their right, and the strip
  // below across the full width. Partly visible cells are cut at the client's edge, so 13 columns
  // of 8 in a width of 100 end at 100, not 104.
  FUsedRect = TRect{E, E, E + std::min(W * FClientCols, CW), E + std::min(H * FClientRows, CH)};
  FUnusedRightRect = TRect{FUsedRect.Right, E, E + CW, FUsedRect.Bottom};
  FUnusedBottomRect = TRect{E, FUsedRect.Bottom, E + CW, E + CH};
  if (HScrollBarNeeded())
    SetupHScrollBar();
  if (VScrollBarNeeded())
    SetupVScrollBar();
}

void TAdCustomTerminal::Resize()
{
  TSioBaseWinControl::Resize();
  PlaceScrollBars();
  tmCalcExtent();
  const int32_t W = GetTotalCharWidth();
  const int32_t H = GetTotalCharHeight();
  // A view scrolled right can come to show blank space beyond the last column when the control
  // grows; the origin then moves back to fill it. With 80 columns of 8, origin 41 and a new width
  // of 400, 40 columns cover only 320, so the origin becomes 80 - 50 + 1 = 31.
  if (FOriginCol > 1 && FClientCols * W < ClientWidth())
    SetClientOriginCol(Columns() - ClientWidth() / W + 1);
  if (FOriginRow >= 2 && FClientRows * H < ClientHeight())
    SetClientOriginRow(Rows() - ClientHeight() / H + 1);
}

// ------------------------------------------------------------ scroll bars

bool TAdCustomTerminal::HScrollBarNeeded() const
{
  // With FHideScrollbars on, a wanted bar is shown only while CursorMovedScrollbars has found the
  // cursor outside the full cells.
  return FUseHScrollBar && (!FHideScrollbars || FHideScrollbarHActive);
}

bool TAdCustomTerminal::VScrollBarNeeded() const
{
  // Scroll-back viewing is a second reason for this bar, and FHideScrollbars doesn't suppress it.
  return (FUseVScrollBar && (!FHideScrollbars || FHideScrollBarVActive)) || (ScrollbackRows() > Rows() && FScrollback);
}

bool TAdCustomTerminal::HasHScrollBar() const { return FBars.HShown; }

bool TAdCustomTerminal::HasVScrollBar() const { return FBars.VShown; }

TAdCustomTerminal::TScrollInfo TAdCustomTerminal::HScrollInfo() const { return FBars.HInfo; }

TAdCustomTerminal::TScrollInfo TAdCustomTerminal::VScrollInfo() const { return FBars.VInfo; }

void TAdCustomTerminal::CreateScrollBars()
{
  QWidget* W = Handle();
  // The bars are made once, as children of the control's widget, which owns them. A later call
  // only applies their state again.
  if (!FBars.H) {
    FBars.H = new QScrollBar(Qt::Horizontal, W);
    FBars.V = new QScrollBar(Qt::Vertical, W);
    for (QScrollBar* Bar : {FBars.H, FBars.V}) {
      Bar->hide();
      // A click on a bar must not take the keyboard focus, which would also drop the caret.
      Bar->setFocusPolicy(Qt::NoFocus);
      const bool Horizontal = Bar == FBars.H;
      ConnectGuarded(Bar, &QAbstractSlider::actionTriggered, Bar, [this, Bar, Horizontal](int Action) {
        const int32_t Code = ScrollCode(Action);
        // Setting is raised while ApplyInfo changes a bar, so our own updates are not taken for
        // the user's scrolling.
        if (Code < 0 || FBars.Setting)
          return;
        // Qt emits this signal with the slider position already moved but the value not yet
        // changed, so this is the position asked for. Only the thumb codes use it.
        const int32_t Pos = Bar->sliderPosition();
        // The bar shows our position, not the one Qt moved to.
        Bar->setSliderPosition(Horizontal ? FBars.HInfo.Pos : FBars.VInfo.Pos);
        if (Horizontal)
          HScroll(Code, Pos);
        else
          VScroll(Code, Pos);
      });
    }
  }
  ApplyScrollBars();
}

void TAdCustomTerminal::PlaceScrollBars()
{
  if (!FBars.H)
    return;
  const int32_t T = BarThickness(FBars.V);
  const int32_t E = EdgeWidth();
  const int32_t W = Width() - 2 * E;
  const int32_t H = Height() - 2 * E;
  // Each bar is shortened by the other's thickness when both are shown, so they don't overlap in
  // the corner.
  FBars.V->setGeometry(E + W - T, E, T, H - (FBars.HShown ? T : 0));
  FBars.H->setGeometry(E, E + H - T, W - (FBars.VShown ? T : 0), T);
}

void TAdCustomTerminal::ApplyScrollBars()
{
  const bool H = HScrollBarNeeded();
  const bool V = VScrollBarNeeded();
  const bool Changed = H != FBars.HShown || V != FBars.VShown;
  // The shown flags must be set before tmCalcExtent runs below, because ClientRect subtracts the
  // bars by these flags and not by the widgets' visibility.
  FBars.HShown = H;
  FBars.VShown = V;
  if (FBars.H) {
    PlaceScrollBars();
    FBars.H->setVisible(H);
    FBars.V->setVisible(V);
  }
  if (Changed) {
    tmCalcExtent();
    Invalidate();
  }
  if (H)
    SetupHScrollBar();
  if (V)
    SetupVScrollBar();
}

void TAdCustomTerminal::SetupHScrollBar()
{
  // Bar positions count from 0 and origins from 1. With 80 columns, 60 of them in full view from
  // column 11, this is the range 0 to 79, page 60, position 10.
  FBars.HInfo = TScrollInfo{0, Columns() - 1, FClientFullCols, FOriginCol - 1};
  // The bar is wanted but has no room yet. Its values are kept, and the posted message leaves the
  // layout for later instead of changing it in the middle of an extent calculation.
  if (!FBars.HShown) {
    PostMessage(TermHandle(), ApwTermForceSize, 0, 0);
    return;
  }
  FBars.Setting = true;
  ApplyInfo(FBars.H, FBars.HInfo);
  FBars.Setting = false;
}

void TAdCustomTerminal::SetupVScrollBar()
{
  // Scroll-back rows lie at negative positions and 0 is the screen's first row. A screen of 24
  // rows with 200 in all runs from -176 to 23.
  const int32_t Min = FUseVScrollBar && !FScrollback ? 0 : Rows() - ScrollbackRows();
  FBars.VInfo = TScrollInfo{Min, Rows() - 1, FClientFullRows, FOriginRow - 1};
  if (!FBars.VShown) {
    PostMessage(TermHandle(), ApwTermForceSize, 0, 0);
    return;
  }
  FBars.Setting = true;
  ApplyInfo(FBars.V, FBars.VInfo);
  FBars.Setting = false;
}

void TAdCustomTerminal::RemoveHScrollBar()
{
  // Applies the current needs instead of hiding outright, so a bar that is still needed stays.
  if (FBars.HShown)
    ApplyScrollBars();
}

void TAdCustomTerminal::RemoveVScrollBar()
{
  if (FBars.VShown)
    ApplyScrollBars();
}

void TAdCustomTerminal::UpdateVScrollBar()
{
  if (VScrollBarNeeded())
    SetupVScrollBar();
  else
    RemoveVScrollBar();
}

void TAdCustomTerminal::UpdateHScrollBar()
{
  if (HScrollBarNeeded())
    SetupHScrollBar();
  else
    RemoveHScrollBar();
}

void TAdCustomTerminal::SetHideScrollbars(bool Value)
{
  if (Value == FHideScrollbars)
    return;
  // The bars follow the flag through the update calls, which look at both reasons for each bar
  // again.
  FHideScrollbars = Value;
  UpdateVScrollBar();
  UpdateHScrollBar();
}

void TAdCustomTerminal::SetScrollback(bool Value)
{
  if (Value == FScrollback)
    return;
  FScrollback = Value;
  UpdateVScrollBar();
  // Without scroll-back viewing the view leaves the scroll-back.
  SetClientOriginRow(FOriginRow);
  // A bar that came only with the viewing goes with it, and so does one
  // the other bar brought.
  if (!Value && WindowExists())
    tmCalcExtent();
}

void TAdCustomTerminal::SetAutoScrollback(bool Value)
{
  if (Value == FAutoScrollback)
    return;
  FAutoScrollback = Value;
  UpdateVScrollBar();
}

void TAdCustomTerminal::CursorMovedScrollbars(int32_t Row, int32_t Col)
{
  const bool NeedV = Row > FClientFullRows;
  const bool NeedH = Col > FClientFullCols;
  // Nothing changes while the cursor stays on the same side of both limits, so ordinary cursor
  // movement costs no bar updates.
  if (NeedV == FHideScrollBarVActive && NeedH == FHideScrollbarHActive)
    return;
  FHideScrollBarVActive = NeedV;
  FHideScrollbarHActive = NeedH;
  UpdateVScrollBar();
  UpdateHScrollBar();
}

int32_t TAdCustomTerminal::VertScrollPos() const { return FOriginRow - 1; }

void TAdCustomTerminal::HScroll(int32_t Code, int32_t Pos)
{
  int32_t New = FOriginCol;
  switch (Code) {
  case SB_LINELEFT:
    --New;
    break;
  case SB_LINERIGHT:
    ++New;
    break;
  case SB_PAGELEFT:
    New -= FClientFullCols;
    break;
  case SB_PAGERIGHT:
    New += FClientFullCols;
    break;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK:
    // The thumb position counts from 0, the origin from 1.
    New = Pos + 1;
    break;
  default:
    return;
  }
  // The last origin is the one that puts the final column at the right of the view: 80 columns
  // with 60 in full view stop at 21.
  New = std::clamp(New, 1, std::max(1, Columns() - FClientFullCols + 1));
  if (New != FOriginCol)
    SetClientOriginCol(New);
}

void TAdCustomTerminal::VScroll(int32_t Code, int32_t Pos)
{
  // Unknown codes leave before the automatic switch below, so they can't turn scroll-back viewing
  // on or off.
  if (Code != SB_LINEUP && Code != SB_LINEDOWN && Code != SB_PAGEUP && Code != SB_PAGEDOWN &&
      Code != SB_THUMBPOSITION && Code != SB_THUMBTRACK)
    return;
  // Going a line up from the screen's first row turns the viewing on, and the first scroll made
  // with the origin back below row 1 turns it off.
  if (FUseVScrollBar && FAutoScrollback) {
    if (Code == SB_LINEUP && FOriginRow == 1 && !FScrollback)
      SetScrollback(true);
    else if (FScrollback && FOriginRow > 1)
      SetScrollback(false);
  }
  // Read only now, because SetScrollback may have moved the origin.
  int32_t New = FOriginRow;
  switch (Code) {
  case SB_LINEUP:
    --New;
    break;
  case SB_LINEDOWN:
    ++New;
    break;
  case SB_PAGEUP:
    New -= FClientFullRows;
    break;
  case SB_PAGEDOWN:
    New += FClientFullRows;
    break;
  default:
    New = Pos + 1;
  }
  // No limit is applied here: SetClientOriginRow clamps the row, and it also knows how far the
  // scroll-back reaches.
  if (New != FOriginRow)
    SetClientOriginRow(New);
}

// ------------------------------------------------------------ the view's origin

void TAdCustomTerminal::SetClientOriginCol(int32_t Value)
{
  Value = std::clamp(Value, 1, std::max(1, Columns() - FClientFullCols + 1));
  if (Value == FOriginCol)
    return;
  FOriginCol = Value;
  Invalidate();
  // The extent's bounds count from the origin, so they are stale after every move; the bar and the
  // caret are then placed from the new values.
  tmCalcExtent();
  if (HScrollBarNeeded())
    SetupHScrollBar();
  PlaceCaret();
}

void TAdCustomTerminal::SetClientOriginRow(int32_t Value)
{
  // Scroll-back rows only while scroll-back viewing is on: without it no
  // bar could bring the view back to the screen.
  const int32_t Lowest = !FScrollback ? 1 : Rows() - ScrollbackRows() + 1;
  // With 24 rows, 200 in all and 20 in full view, the origin runs from -175 to 5. Taking the
  // smaller of the two as the lower bound keeps the clamp's bounds in order when there are fewer
  // rows in all than on the screen.
  const int32_t Highest = std::max(1, Rows() - FClientFullRows + 1);
  Value = std::clamp(Value, std::min(Lowest, Highest), Highest);
  if (Value == FOriginRow)
    return;
  FOriginRow = Value;
  Invalidate();
  tmCalcExtent();
  if (VScrollBarNeeded())
    SetupVScrollBar();
  PlaceCaret();
}

// Without a buffer the three sizes read as 0, which callers meet as an empty screen.
int32_t TAdCustomTerminal::Columns() const { return Buffer() ? Buffer()->ColCount() : 0; }

int32_t TAdCustomTerminal::Rows() const { return Buffer() ? Buffer()->RowCount() : 0; }

int32_t TAdCustomTerminal::ScrollbackRows() const { return Buffer() ? Buffer()->SVRowCount() : 0; }

void TAdCustomTerminal::SetColumns(int32_t Value)
{
  if (Value <= 0 || !Buffer())
    return;
  Buffer()->tbSetColCount(Value);
  // The old origin may lie beyond a narrower screen, so the view returns to the first cell before
  // the extent is computed from it.
  FOriginCol = 1;
  FOriginRow = 1;
  tmCalcExtent();
  Invalidate();
}

void TAdCustomTerminal::SetRows(int32_t Value)
{
  if (Value <= 0 || !Buffer())
    return;
  Buffer()->tbSetRowCount(Value);
  tmCalcExtent();
  Invalidate();
}

void TAdCustomTerminal::SetScrollbackRows(int32_t Value)
{
  if (Value <= 0 || !Buffer())
    return;
  Buffer()->tbSetSVRowCount(Value);
}

void TAdCustomTerminal::tmFollowCursor()
{
  if (!Emulator() || !Buffer())
    return;
  int32_t Row, Col;
  CursorCell(Row, Col);
  // The view moves just far enough to show the cursor. With 60 full columns from column 1, a
  // cursor in column 70 brings the origin to 11. A view without one full cell is left alone on
  // that side, since no origin could show the cursor in full.
  if (Col < FOriginCol)
    SetClientOriginCol(Col);
  else if (FClientFullCols > 0 && Col >= FOriginCol + FClientFullCols)
    SetClientOriginCol(Col - FClientFullCols + 1);
  if (Row < FOriginRow)
    SetClientOriginRow(Row);
  else if (FClientFullRows > 0 && Row >= FOriginRow + FClientFullRows)
    SetClientOriginRow(Row - FClientFullRows + 1);
}

void TAdCustomTerminal::SetFollowCursor(bool Value)
{
  FFollowCursor = Value;
  // Switching this on brings the cursor into view at once, without waiting for it to move.
  if (Value)
    tmFollowCursor();
}

// ------------------------------------------------------------ painting

void TAdCustomTerminal::InvalidateCells(int32_t aRow, int32_t aFirstCol, int32_t aLastCol)
{
  const int32_t W = GetTotalCharWidth();
  const int32_t H = GetTotalCharHeight();
  const int32_t E = EdgeWidth();
  // Cell positions become widget pixels, the last column included. With an edge of 2, cells 8 wide
  // and origin 1, columns 3 to 5 span 18 to 42.
  const TRect R{E + (aFirstCol - FOriginCol) * W, E + (aRow - FOriginRow) * H, E + (aLastCol - FOriginCol + 1) * W,
                E + (aRow - FOriginRow + 1) * H};
  if (!FHavePendingPaint) {
    FPendingPaint = R;
    FHavePendingPaint = true;
    return;
  }
  // Only one bounding rectangle is kept, so two distant changes also repaint what lies between
  // them.
  FPendingPaint = TRect{std::min(FPendingPaint.Left, R.Left), std::min(FPendingPaint.Top, R.Top),
                        std::max(FPendingPaint.Right, R.Right), std::max(FPendingPaint.Bottom, R.Bottom)};
}

void TAdCustomTerminal::PaintCells(const std::function<void()>& Draw)
{
  // Draw is expected to report changed cells through InvalidateCells; they gather in FPendingPaint
  // and are painted together below.
  Draw();
  PlaceCaret();
  if (!FHavePendingPaint)
    return;
  // Cleared before the repaint, which runs Paint at once: cells reported from there start a new
  // rectangle instead of being lost.
  FHavePendingPaint = false;
  // Cells outside the view were collected unclipped, so the rectangle is cut to the cell area here
  // and may come out empty.
  const TRect R{std::max(FPendingPaint.Left, FUsedRect.Left), std::max(FPendingPaint.Top, FUsedRect.Top),
                std::min(FPendingPaint.Right, FUsedRect.Right), std::min(FPendingPaint.Bottom, FUsedRect.Bottom)};
  QWidget* W = WidgetOrNull();
  if (!R.IsEmpty() && W && W->isVisible())
    W->repaint(R.Left, R.Top, R.Width(), R.Height());
}

void TAdCustomTerminal::Paint()
{
  FInPaint = true;
  // The guard resets the flag even if painting throws.
  const auto Done = qScopeGuard([this] { FInPaint = false; });
  TCanvas* C = Canvas();
  const TRect Clip = C->ClipBox();
  const auto Part = [&Clip](const TRect& R) {
    return TRect{std::max(R.Left, Clip.Left), std::max(R.Top, Clip.Top), std::min(R.Right, Clip.Right),
                 std::min(R.Bottom, Clip.Bottom)};
  };
  if (const int32_t E = EdgeWidth(); E > 0) {
    const TRect Inner{E, E, Width() - E, Height() - E};
    // The edge is drawn only if the clip reaches outside the inner area; painting a few cells
    // leaves it untouched.
    if (Clip.Left < Inner.Left || Clip.Top < Inner.Top || Clip.Right > Inner.Right || Clip.Bottom > Inner.Bottom)
      DrawEdge(C, TRect{0, 0, Width(), Height()}, EDGE_SUNKEN, BF_RECT);
  }
  C->Brush()->SetColor(Color());
  C->Brush()->SetStyle(bsSolid);
  for (const TRect& Strip : {FUnusedRightRect, FUnusedBottomRect})
    if (const TRect P = Part(Strip); !P.IsEmpty())
      C->FillRect(P);
  const TRect Cells = Part(FUsedRect);
  if (!Cells.IsEmpty() && FEmulator) {
    // The emulator paints under a clip cut to the cells, so it can't draw over the edge or the
    // strips. Restoring the canvas lifts that clip again.
    const int32_t Saved = C->SaveDC();
    const TRegion R = TRegion::FromRect(Cells);
    C->ExtSelectClipRgn(&R, RGN_AND);
    FEmulator->Paint();
    C->RestoreDC(Saved);
  }
  // Last, because the caret inverts the pixels that are already there.
  DrawCaret();
}

// ------------------------------------------------------------ the caret

void TAdCustomTerminal::CursorCell(int32_t& Row, int32_t& Col) const
{
  // The caller must have checked that there is a buffer.
  const TSioTerminalBuffer* B = Buffer();
  Row = B->Row();
  Col = B->Col();
  // Relative positions count from the buffer's origin: with the origin at row 5, a cursor at row 3
  // is in screen row 7.
  if (!B->UseAbsAddress()) {
    Col += B->OriginCol() - 1;
    Row += B->OriginRow() - 1;
  }
}

void TAdCustomTerminal::SetCursorType(TAdCursorType Value)
{
  if (Value == FCursorType)
    return;
  // The old caret goes while FCursorType still describes it, since CaretRect takes the area to
  // repaint from the type.
  DropCaret();
  FCursorType = Value;
  if (HasFocus())
    MakeCaret();
}

void TAdCustomTerminal::DoEnter()
{
  TSioBaseWinControl::DoEnter();
  MakeCaret();
}

void TAdCustomTerminal::DoExit()
{
  DropCaret();
  TSioBaseWinControl::DoExit();
}

void TAdCustomTerminal::MakeCaret()
{
  // FCreatedCaret says that the control wants a caret, FShowingCaret that one is in view.
  // PlaceCaret derives the second from the first, so a caret scrolled out of view comes back by
  // itself.
  FCreatedCaret = FCursorType != TAdCursorType::ctNone;
  PlaceCaret();
}

void TAdCustomTerminal::DropCaret()
{
  if (FShowingCaret)
    InvalidateCaret();
  FCreatedCaret = false;
  FShowingCaret = false;
}

TRect TAdCustomTerminal::CaretRect() const
{
  // In the widget's pixels: the caret's place is the client area's.
  const int32_t W = GetTotalCharWidth();
  const int32_t H = GetTotalCharHeight();
  const int32_t X = FCaretPos.X + EdgeWidth();
  const int32_t Y = FCaretPos.Y + EdgeWidth();
  // FCaretPos already holds the underline's offset to the bottom of the cell, so just the height
  // differs here.
  return FCursorType == TAdCursorType::ctUnderline ? TRect{X, Y, X + W, Y + 2} : TRect{X, Y, X + W, Y + H};
}

void TAdCustomTerminal::InvalidateCaret()
{
  if (QWidget* W = WidgetOrNull()) {
    const TRect R = CaretRect();
    W->update(QRect(R.Left, R.Top, R.Width(), R.Height()));
  }
}

void TAdCustomTerminal::PlaceCaret()
{
  const bool Show = FCreatedCaret && !Designing() && HasFocus() && Buffer();
  TPoint P;
  bool Inside = false;
  if (Show) {
    int32_t Row, Col;
    CursorCell(Row, Col);
    const int32_t W = GetTotalCharWidth();
    const int32_t H = GetTotalCharHeight();
    P.X = W * (Col - FOriginCol);
    P.Y = H * (Row - FOriginRow) + (FCursorType == TAdCursorType::ctUnderline ? H - 2 : 0);
    Inside = P.X >= 0 && P.Y >= 0 && P.X < ClientWidth() && P.Y < ClientHeight();
  }
  // Nothing to do if the caret stays hidden or stays where it is, which spares needless repaints.
  if (Inside == FShowingCaret && (!Inside || P == FCaretPos))
    return;
  // The old area is invalidated before FCaretPos is overwritten, otherwise the inverted cell would
  // stay on the screen.
  if (FShowingCaret)
    InvalidateCaret();
  FShowingCaret = Inside;
  FCaretPos = P;
  if (FShowingCaret)
    InvalidateCaret();
}

bool TAdCustomTerminal::CaretShown(TPoint& Position) const
{
  Position = FCaretPos;
  return FShowingCaret;
}

void TAdCustomTerminal::DrawCaret()
{
  if (!FShowingCaret)
    return;
  TCanvas* C = Canvas();
  const TRect R = CaretRect();
  // The cell under the caret shows inverted.
  const TPenMode Old = C->Pen()->Mode();
  // Inverting the same pixels twice would undo the caret, so this relies on Paint having drawn the
  // cells afresh first.
  C->Pen()->SetMode(pmNot);
  C->Brush()->SetStyle(bsSolid);
  C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
  C->Pen()->SetMode(Old);
}

// ------------------------------------------------------------ mouse selection

TPoint TAdCustomTerminal::CellUnderMouse(int32_t X, int32_t Y) const
{
  const int32_t W = GetTotalCharWidth();
  const int32_t H = GetTotalCharHeight();
  // A mouse beyond the cells in view finds the edge cell: the selection
  // follows the view as the heartbeat scrolls it, never ahead into rows or
  // columns not shown.
  X = std::clamp(X - EdgeWidth(), 0, std::max(0, W * FClientCols - 1));
  Y = std::clamp(Y - EdgeWidth(), 0, std::max(0, H * FClientRows - 1));
  // Pixels count from 0 and cells from 1: with cells 8 wide and origin 1, pixel 20 lies in column
  // 3.
  TPoint P{X / W + FOriginCol, Y / H + FOriginRow};
  P.X = std::clamp(P.X, 1, std::max(1, Columns()));
  // Scroll-back rows can be selected too, so the lower bound may be zero or negative.
  P.Y = std::clamp(P.Y, Rows() - ScrollbackRows() + 1, std::max(1, Rows()));
  return P;
}

void TAdCustomTerminal::MarkSelection(const TRect& Sel, bool On)
{
  // The selection runs in reading order with both ends included. From row 3, column 10 to row 5,
  // column 5 of 80 columns it marks 10 to 80, then all of row 4, then 1 to 5. The marks are kept
  // as character attributes in the buffer.
  for (int32_t Row = Sel.Top; Row <= Sel.Bottom; ++Row) {
    const int32_t First = Row == Sel.Top ? Sel.Left : 1;
    const int32_t Last = Row == Sel.Bottom ? Sel.Right : Columns();
    for (int32_t Col = First; Col <= Last; ++Col) {
      const TSioTerminalCharAttrs A = Attributes(Row, Col);
      SetAttributes(Row, Col, On ? A | AttrBit(tcaSelected) : A & ~AttrBit(tcaSelected));
    }
  }
}

void TAdCustomTerminal::RepaintRows(int32_t First, int32_t Last)
{
  QWidget* W = WidgetOrNull();
  if (!W)
    return;
  const int32_t H = GetTotalCharHeight();
  // Rows outside the view are cut off; if none is left, Bottom doesn't exceed Top and nothing is
  // repainted.
  const int32_t Top = std::max(First - FOriginRow, 0) * H;
  const int32_t Bottom = std::min(Last - FOriginRow + 1, FClientRows) * H;
  if (Bottom > Top)
    W->update(QRect(EdgeWidth(), EdgeWidth() + Top, ClientWidth(), Bottom - Top));
}

void TAdCustomTerminal::SelectTo(const TPoint& Cell)
{
  const TPoint A = FLButtonAnchor;
  // A drag may go backwards, so the ends are put in reading order. The rectangle then holds two
  // cell positions, and its Right can be smaller than its Left.
  const bool Before = Cell.Y < A.Y || (Cell.Y == A.Y && Cell.X < A.X);
  const TRect New = Before ? TRect{Cell.X, Cell.Y, A.X, A.Y} : TRect{A.X, A.Y, Cell.X, Cell.Y};
  if (FHaveSelection && New == FLButtonRect)
    return;
  const TRect Old = FLButtonRect;
  const bool Had = FHaveSelection;
  // The old marks come off before the new ones go on: the two ranges normally overlap, and the
  // other order would erase part of the new selection.
  if (Had)
    MarkSelection(Old, false);
  MarkSelection(New, true);
  FLButtonRect = New;
  FHaveSelection = true;
  // The rows of both selections are repainted, so cells that were given up lose their highlight as
  // well.
  RepaintRows(Had ? std::min(Old.Top, New.Top) : New.Top, Had ? std::max(Old.Bottom, New.Bottom) : New.Bottom);
}

void TAdCustomTerminal::HideSelection()
{
  if (!FHaveSelection)
    return;
  const int32_t Oldest = Rows() - ScrollbackRows() + 1;
  // Rows that scrolled out of the buffer are gone with their marks.
  TRect Sel = FLButtonRect;
  if (Sel.Top < Oldest) {
    Sel.Top = Oldest;
    Sel.Left = 1;
  }
  // If every selected row has scrolled out there is no mark left to remove, and Top is now below
  // Bottom.
  if (Sel.Top <= Sel.Bottom)
    MarkSelection(Sel, false);
  FHaveSelection = false;
  RepaintRows(Sel.Top, Sel.Bottom);
}

void TAdCustomTerminal::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TSioBaseWinControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft)
    return;
  if (CanFocus())
    SetFocus();
  // Set even when mouse selection is off: MouseMove and MouseUp test FMouseSelect for themselves.
  FLButtonDown = true;
  if (!FMouseSelect)
    return;
  HideSelection();
  FLButtonAnchor = CellUnderMouse(X, Y);
  // The press alone selects the cell under the mouse, so a click without a drag also leaves a
  // selection of one character.
  SelectTo(FLButtonAnchor);
}

void TAdCustomTerminal::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TSioBaseWinControl::MouseMove(Shift, X, Y);
  // Kept for AutoScrollSelection, which falls back on it when there is no widget to ask.
  FLastMouse = TPoint{X, Y};
  if (!FLButtonDown || !FMouseSelect)
    return;
  SelectTo(CellUnderMouse(X, Y));
}

void TAdCustomTerminal::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TSioBaseWinControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !FLButtonDown)
    return;
  // The selection stays marked after the copy; the next press of the left button removes it.
  if (FMouseSelect && FAutoCopy && FHaveSelection)
    CopyToClipboard();
  FLButtonDown = false;
}

void TAdCustomTerminal::AutoScrollSelection()
{
  // A mouse held still outside the control sends no moves, so the pointer's present place is asked
  // for.
  const TPoint P = WidgetOrNull() ? ScreenToClient(MouseCursorPos()) : FLastMouse;
  // Outside the client area, which lies inside the edge.
  const int32_t X = P.X - EdgeWidth();
  const int32_t Y = P.Y - EdgeWidth();
  if (X < 0 && FUseHScrollBar)
    HScroll(SB_LINELEFT, 0);
  else if (X >= ClientWidth() && FUseHScrollBar)
    HScroll(SB_LINERIGHT, 0);
  if (Y < 0)
    VScroll(SB_LINEUP, 0);
  else if (Y >= ClientHeight())
    VScroll(SB_LINEDOWN, 0);
  // After the scroll the same mouse place stands for a newly shown edge cell, so this move extends
  // the selection by what came into view.
  MouseMove(ssLeft, P.X, P.Y);
}

void TAdCustomTerminal::CancelMouse()
{
  // Hiding works on the marks in the buffer and doesn't depend on the button, so this also serves
  // when no drag is going on.
  HideSelection();
  FLButtonDown = false;
  SetMouseCapture(false);
}

// What cancels a mouse mode here: the window losing the activation (a
// dialogue coming up, another window clicked) or the control being
// disabled while the button is held. The drag would otherwise go on without
// the button's release ever reaching the control, the heartbeat scrolling
// the view and growing the selection for good.
bool TAdCustomTerminal::WidgetEvent(QObject* Watched, QEvent* Event)
{
  if (Event->type() == QEvent::WindowDeactivate && Watched == WidgetOrNull() && FLButtonDown)
    CancelMouse();
  // The event is passed on in any case; cancelling the drag doesn't consume it.
  return TSioBaseWinControl::WidgetEvent(Watched, Event);
}

void TAdCustomTerminal::EnabledChanged()
{
  TSioBaseWinControl::EnabledChanged();
  if (!Enabled() && FLButtonDown)
    CancelMouse();
}

void TAdCustomTerminal::SetMouseSelect(bool Value)
{
  if (Value == FMouseSelect)
    return;
  FMouseSelect = Value;
  // Switching mouse selection off also removes an existing selection, not just a drag under way.
  if (!Value)
    CancelMouse();
}

// ------------------------------------------------------------ copying

AnsiString TAdCustomTerminal::SelectedText() const
{
  AnsiString Text;
  if (!FHaveSelection)
    return Text;
  const TRect& Sel = FLButtonRect;
  for (int32_t Row = Sel.Top; Row <= Sel.Bottom; ++Row) {
    // Each row is cut to its selected columns, counted from 1 while mid counts from 0: columns 5
    // to 10 become mid(4, 6).
    const AnsiString L = Line(Row);
    const int32_t First = Row == Sel.Top ? Sel.Left : 1;
    const int32_t Last = Row == Sel.Bottom ? Sel.Right : Columns();
    if (!L.isEmpty())
      Text += L.mid(First - 1, Last - First + 1);
    // Every row ends in a line break, the last one included, so even a single selected word is
    // copied with one.
    Text += "\r\n";
  }
  return Text;
}

void TAdCustomTerminal::CopyToClipboard()
{
  // Without a selection the clipboard keeps what it has.
  if (FHaveSelection)
    SetClipboardAsText(FromAnsi(SelectedText()));
}

// ------------------------------------------------------------ design time

void TAdCustomTerminal::tmDrawDefaultText()
{
  for (int32_t I = 0; I < ScrollbackRows(); ++I)
    WriteString(AnsiString("\r\n"));
  for (int32_t I = 1; I <= Rows(); ++I)
    WriteString(QStringLiteral("Design mode; line %1%2")
                    .arg(I, 2, 10, QLatin1Char('0'))
                    .arg(I < Rows() ? QStringLiteral("\r\n") : QStringLiteral("\r")));
  Invalidate();
}
