/*
 * Puts a box on the chart that the user drags by its inside and resizes by its edges and corners.
 * A left press fixes the mode, IEdge for a resize or IDrag for a move, and stores in P how far the
 * pointer is from the part being moved. Later moves subtract P, so the box follows without a jump,
 * and the release fires the closing event and clears the mode. With neither mode on, a move only
 * picks the cursor. Bitmap works apart from the mouse and cuts the box's area out of a picture of
 * the chart.
 */
#include "chart/tools/RectangleTool.h"

#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <QtCore/qscopeguard.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const TEnumInfo RectangleUnitsInfo("TZuzUnits", {"muPercent", "muPixels"});

// The defaults given here must agree with the constructor and the field initialisers: a chart file
// leaves out a value equal to its default, so a mismatch would change the tool when it is loaded.
[[maybe_unused]] const TClassInfo& RectangleToolClass = PublishClass<TRectangleTool>(
    "TRectangleTool", "TAnnotationTool",
    {
        PropBool("AutoSize", &TRectangleTool::AutoSize, &TRectangleTool::SetAutoSize, false),
        PropInt("Cursor", &TRectangleTool::Cursor, &TRectangleTool::SetCursor, crHandPoint),
        PropEnum("PositionUnits", &TRectangleTool::PositionUnits, &TRectangleTool::SetPositionUnits, RectangleUnitsInfo,
                 muPixels),
        PropBool("AllowDrag", &TRectangleTool::AllowDrag, &TRectangleTool::SetAllowDrag, true),
        PropBool("AllowResize", &TRectangleTool::AllowResize, &TRectangleTool::SetAllowResize, true),
        PropEvent("OnDragged", &TRectangleTool::OnDragged),
        PropEvent("OnDragging", &TRectangleTool::OnDragging),
        PropEvent("OnResized", &TRectangleTool::OnResized),
        PropEvent("OnResizing", &TRectangleTool::OnResizing),
    });

// The cursor of each edge code.
constexpr TCursor RectangleEdgeCursors[8] = {crSizeWE,   crSizeNS,   crSizeWE,   crSizeNS,
                                             crSizeNWSE, crSizeNESW, crSizeNESW, crSizeNWSE};

// Strictly less than 4, so 3 pixels either side count: 10 and 13 are near, 10 and 14 are not.
bool RectangleNear(int32_t A, int32_t B) { return std::abs(A - B) < 4; }

} // namespace

TRectangleTool::TRectangleTool(TComponent* AOwner) : TAnnotationTool(AOwner)
{
  IKeepCursor = true;
  SetAutoSize(false);
  TTextShape* S = Shape();
  S->SetCustomPosition(true);
  S->DefaultCustom = true;
  S->Emboss()->StartAtSize(0);
  S->Shadow()->StartAtSize(0);
  S->SetTransparency(75);
  // The box starts 50 by 50 pixels with its left-top corner at (10, 10).
  S->ShapeBounds = TRect{10, 10, 60, 60};
  SetPositionUnits(muPixels);
  SetCursor(crHandPoint);
}

String TRectangleTool::ClassName() const { return QStringLiteral("TRectangleTool"); }
String TRectangleTool::Description() const { return ZuzMsg_RectangleTool; }
String TRectangleTool::LongDescription() const { return ZuzMsg_RectangleToolDesc; }

// The two flags are taken only from another rectangle tool; any source still goes on to the
// annotation's Assign. Event handlers and a drag in progress are not copied here.
void TRectangleTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TRectangleTool*>(Source)) {
    FAllowDrag = T->FAllowDrag;
    FAllowResize = T->FAllowResize;
  }
  TAnnotationTool::Assign(Source);
}

// The test for the inside comes first, so a pixel just outside gives -1 however near the edge is.
// Sides are then tried in the order left, top, right, bottom, each looking for its corners, which
// is why the top branch need not ask about the left. In a box from (10, 10) to (60, 60), pixel
// (12, 58) is near left and bottom and gives 5, while (35, 11) gives 1.
int32_t TRectangleTool::ClickedEdge(int32_t X, int32_t Y)
{
  if (!Clicked(X, Y))
    return -1;
  const TRect R = GetBounds();
  if (RectangleNear(X, R.Left))
    return RectangleNear(Y, R.Top) ? 4 : (RectangleNear(Y, R.Bottom) ? 5 : 0);
  if (RectangleNear(Y, R.Top))
    return RectangleNear(X, R.Right) ? 6 : 1;
  if (RectangleNear(X, R.Right))
    return RectangleNear(Y, R.Bottom) ? 7 : 2;
  return RectangleNear(Y, R.Bottom) ? 3 : -1;
}

void TRectangleTool::PlaceCorner(int32_t L, int32_t T)
{
  TCustomAxisPanel* C = ParentChart();
  if (PositionUnits() == muPercent && C && C->Width() > 0 && C->Height() > 0) {
    // With percent units a pixel becomes its share of the chart's size: L = 100 in a chart 400
    // wide gives 25. The size tests above keep a chart without extent from dividing by zero.
    L = RoundInt32(L * 100.0 / C->Width());
    T = RoundInt32(T * 100.0 / C->Height());
  }
  Shape()->MoveTo(L, T);
}

// Returns whether it set a cursor, which the caller passes on as the chart's cancel-mouse flag.
// The chart is used unchecked, so call it only when there is one, as ChartMouseEvent does.
bool TRectangleTool::SetCursorFor(int32_t X, int32_t Y)
{
  TCustomAxisPanel* C = ParentChart();
  const int32_t Edge = ClickedEdge(X, Y);
  if (Edge != -1) {
    if (!FAllowResize)
      return false;
    C->SetCursor(RectangleEdgeCursors[Edge]);
    return true;
  }
  if (Clicked(X, Y) && Cursor() != crDefault) {
    C->SetCursor(Cursor());
    return true;
  }
  return false;
}

void TRectangleTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                     int32_t Y)
{
  TAnnotationTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  if (!Active())
    return;
  TCustomAxisPanel* C = ParentChart();
  switch (AEvent) {
  case cmeDown: {
    if (Button != mbLeft)
      return;
    // With resizing off, a press on an edge counts as one on the inside and can start a drag.
    IEdge = FAllowResize ? ClickedEdge(X, Y) : -1;
    const TRect R = GetBounds();
    if (IEdge != -1) {
      // The offset is taken from the side that will move. With the right edge at 60 and a press at
      // 58, P.X is -2; a move to 80 then puts the edge at 82, still 2 pixels from the pointer.
      P.X = X - ((IEdge == 2 || IEdge == 6 || IEdge == 7) ? R.Right : R.Left);
      P.Y = Y - ((IEdge == 3 || IEdge == 5 || IEdge == 7) ? R.Bottom : R.Top);
      if (C)
        C->SetCancelMouse(true);
    } else if (FAllowDrag && Clicked(X, Y)) {
      P = TPoint{X - R.Left, Y - R.Top};
      IDrag = true;
      if (C)
        C->SetCancelMouse(true);
    }
    break;
  }
  case cmeMove:
    if (IDrag) {
      Shape()->SetCustomPosition(true);
      PlaceCorner(X - P.X, Y - P.Y);
      if (OnDragging)
        OnDragging(this);
    } else if (IEdge != -1) {
      SetAutoSize(false);
      TRect R = GetBounds();
      // Each side stops 3 pixels short of the opposite one, which stays put, so the box can
      // neither vanish nor turn inside out: with Right at 60, Left goes no further than 57.
      const auto MoveLeft = [&] { R.Left = std::min(R.Right - 3, X - P.X); };
      const auto MoveTop = [&] { R.Top = std::min(R.Bottom - 3, Y - P.Y); };
      const auto MoveRight = [&] { R.Right = std::max(R.Left + 3, X - P.X); };
      const auto MoveBottom = [&] { R.Bottom = std::max(R.Top + 3, Y - P.Y); };
      switch (IEdge) {
      case 0:
        MoveLeft();
        break;
      case 1:
        MoveTop();
        break;
      case 2:
        MoveRight();
        break;
      case 3:
        MoveBottom();
        break;
      case 4:
        MoveLeft();
        MoveTop();
        break;
      case 5:
        MoveLeft();
        MoveBottom();
        break;
      case 6:
        MoveRight();
        MoveTop();
        break;
      // Only edge 7, right-bottom, gets here.
      default:
        MoveRight();
        MoveBottom();
        break;
      }
      if (PositionUnits() == muPixels)
        Shape()->ShapeBounds = R;
      else
        PlaceCorner(R.Left, R.Top);
      Repaint();
      if (OnResizing)
        OnResizing(this);
    } else if (C) {
      // False is passed as well, which clears the flag once the pointer has left the box.
      C->SetCancelMouse(SetCursorFor(X, Y));
    }
    break;
  // The mode is cleared after the handler has run, so Dragging or GetResizing still answers true
  // inside OnDragged or OnResized.
  case cmeUp:
    if (IDrag) {
      if (OnDragged)
        OnDragged(this);
      IDrag = false;
    }
    if (IEdge != -1) {
      if (OnResized)
        OnResized(this);
      IEdge = -1;
    }
    break;
  }
}

std::unique_ptr<TBitmap> TRectangleTool::Bitmap(bool ChartOnly)
{
  const TRect R = GetBounds();
  // Without a chart the caller gets this picture as it is, at the box's size, and not nullptr.
  auto Result = std::make_unique<TBitmap>(R.Width(), R.Height());
  TCustomAxisPanel* C = ParentChart();
  if (!C)
    return Result;
  // From the window's side only a buffered canvas gives a picture; others
  // leave it blank.
  if (!ChartOnly && !dynamic_cast<TZuzCanvas3D*>(C->InternalCanvas()))
    return Result;
  // ChartOnly: the chart without the box, drawn with the tool off (on again
  // also when drawing fails). Otherwise what the window shows, the box
  // included: the buffer's picture when the last paint went through it,
  // else the chart drawn afresh, as a paint drawn straight onto the
  // window's pixels leaves the buffer empty or older.
  const bool WasActive = Active();
  if (ChartOnly) {
    SetActive(false);
    // Switching the tool off marks the buffer stale only when the chart
    // repaints by itself; a buffer still holding the box is no source.
    C->InternalCanvas()->Invalidate();
  }
  const auto Restore = qScopeGuard([&] {
    if (ChartOnly)
      SetActive(WasActive);
  });
  // The whole chart is rendered even for a small box. R is in chart pixels, so copying from R puts
  // the box's left-top corner at (0, 0) of the result.
  const std::unique_ptr<TBitmap> Whole = C->ZuzCreateBitmap(C->Color(), C->ChartBounds(), pfDevice, 0);
  Result->Canvas()->CopyRect(TRect{0, 0, R.Width(), R.Height()}, Whole->Canvas(), R);
  return Result;
}
