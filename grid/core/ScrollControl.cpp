/*
 * Draws a scroll thumb from the grid's current position and turns presses and drags into a new top
 * row or left column. Painting and mouse handling each read a fresh snapshot of the grid through
 * AxisOf, so the same formulas serve both directions and no copy of the position can go stale. A
 * press either pages or records a drag anchor, moves are measured from that anchor, and the
 * release ends the drag.
 */
#include "grid/core/ScrollControl.h"

#include "grid/core/ZurEvoderOzod.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "rtl/RtlMath.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The grid along one direction: rows for vertical, columns for horizontal.
struct TAxis {
  int32_t First;    // top row / left column
  int32_t Count;    // row / column count
  int32_t Fixed;    // fixed rows / columns
  int32_t Visible;  // visible rows / columns
  int32_t FixedLen; // pixels of the fixed rows / columns
  int32_t TailLen;  // pixels of the fixed footers / right columns
  int32_t FirstLen; // pixels of row / column 0
};

TAxis AxisOf(TZurEvoderOzod* G, TScrollDirection D)
{
  TAxis A{};
  if (D == sdVertical) {
    A = {G->TopRow(), G->RowCount(), G->FixedRows(), G->VisibleRowCount(), 0, 0, G->RowHeights(0)};
    for (int32_t I = 0; I < A.Fixed; ++I)
      A.FixedLen += G->RowHeights(I);
    for (int32_t I = A.Count - G->FixedFooters(); I < A.Count; ++I)
      A.TailLen += G->RowHeights(I);
  } else {
    A = {G->LeftCol(), G->ColCount(), G->FixedCols(), G->VisibleColCount(), 0, 0, G->ColWidths(0)};
    for (int32_t I = 0; I < A.Fixed; ++I)
      A.FixedLen += G->ColWidths(I);
  }
  return A;
}

void SetFirst(TZurEvoderOzod* G, TScrollDirection D, int32_t Value)
{
  if (D == sdVertical)
    G->SetTopRow(Value);
  else
    G->SetLeftCol(Value);
}

} // namespace

TScrollControl::TScrollControl(TComponent* AOwner) : TCustomControl(AOwner)
{
  // Only the thumb is painted: no ground first.
  SetControlStyle(ControlStyle() | csOpaque);
  SetDoubleBuffered(true);
}

void TScrollControl::CreateWnd()
{
  TCustomControl::CreateWnd();
  // The indicator lies over the cells: they show round its thumb.
  if (QWidget* W = WidgetOrNull()) {
    // The base class has to run first to create the widget. Qt takes WA_OpaquePaintEvent as a
    // promise to paint every pixel; left on, the area round the thumb could show stale content.
    W->setAttribute(Qt::WA_OpaquePaintEvent, false);
    W->setAutoFillBackground(false);
  }
}

TScrollControl::~TScrollControl() = default;

String TScrollControl::ClassName() const { return QStringLiteral("TScrollControl"); }

TZurEvoderOzod* TScrollControl::Grid() const { return dynamic_cast<TZurEvoderOzod*>(Parent()); }

void TScrollControl::SetThumbColor(TColor Value)
{
  if (Value == FColor)
    return;
  FColor = Value;
  Invalidate();
}

void TScrollControl::SetScrollWidth(int32_t Value)
{
  FScrollWidth = Value;
  Invalidate();
}

void TScrollControl::SetDirection(TScrollDirection Value)
{
  FDirection = Value;
  Invalidate();
}

bool TScrollControl::Thumb(int32_t& Pos, int32_t& Size) const
{
  TZurEvoderOzod* G = Grid();
  if (!G)
    return false;
  const TAxis A = AxisOf(G, FDirection);
  // Nothing to scroll when the rows beyond the fixed ones all fit: 10 rows with 1 fixed and 9
  // visible gives 9 >= 9 and no thumb.
  if (A.Visible >= A.Count - A.Fixed)
    return false;
  const int32_t Extent = FDirection == sdVertical ? Height() : Width();
  const int32_t Track = Extent - A.FixedLen - A.TailLen;
  // With 101 rows, 1 fixed (20 pixels), no footers, 20 visible, top row 51 and a height of 400,
  // Track is 380, F is 50 / 100 and S is 20 / 101, so the thumb starts at 210 and is 75 long. The
  // std::max calls keep the divisors above zero.
  const double F = static_cast<double>(A.First - A.Fixed) / std::max(1, A.Count - A.Fixed);
  const double S = static_cast<double>(A.Visible) / std::max(1, A.Count);
  Pos = A.FixedLen + RoundInt32(Track * F);
  // In a long grid the 20 pixel minimum can push the thumb past the end, so Pos is then pulled
  // back.
  Size = std::max(20, RoundInt32(Track * S));
  if (Pos + Size > Extent)
    Pos = Extent - Size;
  return true;
}

void TScrollControl::Paint()
{
  TCanvas* C = Canvas();
  int32_t P = 0, S = 0;
  if (!Thumb(P, S))
    return;
  C->Pen()->SetColor(FColor);
  C->Brush()->SetColor(FColor);
  if (FDirection == sdVertical)
    C->Rectangle(0, P, FScrollWidth, P + S);
  else
    C->Rectangle(P, 0, P + S, FScrollWidth);
}

void TScrollControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomControl::MouseDown(Button, Shift, X, Y);
  TZurEvoderOzod* G = Grid();
  int32_t P = 0, S = 0;
  if (!G || !Thumb(P, S))
    return;
  const TAxis A = AxisOf(G, FDirection);
  const int32_t At = FDirection == sdVertical ? Y : X;
  if (At < P) {
    // Pages back by one view but not into the fixed rows: first 5, visible 20 and fixed 1 gives
    // -15, raised to 1.
    SetFirst(G, FDirection, std::max(A.Fixed, A.First - A.Visible));
  } else if (At >= P + S) {
    SetFirst(G, FDirection, std::min(A.First + A.Visible, A.Count - A.Visible));
  } else {
    FDownOnScroller = true;
    FDownPos = At;
    FDownRow = A.First;
  }
  Invalidate();
}

void TScrollControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomControl::MouseMove(Shift, X, Y);
  TZurEvoderOzod* G = Grid();
  if (!FDownOnScroller || !G)
    return;
  const TAxis A = AxisOf(G, FDirection);
  const int32_t Extent = FDirection == sdVertical ? Height() : Width();
  // A control no longer than the header row has no track to drag along.
  const int32_t Track = Extent - A.FirstLen;
  if (Track <= 0)
    return;
  const int32_t At = FDirection == sdVertical ? Y : X;
  // Measured from the press and not from the previous move, so rounding does not add up: with a
  // track of 400 pixels and 100 rows, 40 pixels is 10 rows from FDownRow.
  const int32_t Moved = RoundInt32(static_cast<double>(At - FDownPos) / Track * A.Count);
  SetFirst(G, FDirection, std::max(A.Fixed, std::min(FDownRow + Moved, A.Count - A.Visible)));
  Invalidate();
}

void TScrollControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomControl::MouseUp(Button, Shift, X, Y);
  FDownOnScroller = false;
}
