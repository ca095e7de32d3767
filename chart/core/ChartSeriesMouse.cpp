// A series and the mouse: which point is under it, the hovered point and
// its formatting, the cursor, mouse enter and leave, and the click events.
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/MadePart.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartSeries.h"
#include "rtl/RtlMath.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/SeriesHost.h"
#include "chart/core/ZuzSelected.h"

// Finds what the mouse is over and keeps the hover and enter/leave state. CheckMouse clears
// IClickedPart, tests the points and then the marks, raises the enter or leave event and stores
// the index found in Selected(). HoverOverMark and HoverOverSegment later read that index together
// with IClickedPart, so the two must be set by the same test to agree. ShouldHoverMark and
// PrepareHoverPen use this state when drawing.
int32_t TChartSeries::Clicked(const TPoint& P)
{
  const int32_t I = Clicked(P.X, P.Y);
  if (I != -1)
    IClickedPart = scpSegment;
  return I;
}

int32_t TChartSeries::Clicked(const TPointFloat& P) { return Clicked(TPoint{RoundInt32(P.x), RoundInt32(P.y)}); }

// Hits nothing by default; an override supplies the test, and ClickedPointerPart records the hit
// as a pointer.
bool TChartSeries::ClickedPointer(int32_t, int32_t, int32_t, const TPoint&) { return false; }

bool TChartSeries::ClickedPointerPart(int32_t ValueIndex, int32_t X, int32_t Y, const TPoint& P)
{
  const bool Hit = ClickedPointer(ValueIndex, X, Y, P);
  if (Hit)
    IClickedPart = scpPointer;
  return Hit;
}

bool TChartSeries::IsPainted(int32_t ValueIndex) const { return !IsNull(ValueIndex) || TreatNulls() == tnIgnore; }

TZuzSelected* TChartSeries::Selected()
{
  if (!FSelected)
    FSelected = std::make_unique<TZuzSelected>(this);
  return FSelected.get();
}

bool TChartSeries::IsSelectedStored() const
{
  // One only read (by an editor page, say) or given a new one's state
  // streams as none, as it did before it was made.
  if (!FSelected)
    return false;
  const auto Fresh = std::make_unique<TZuzSelected>(const_cast<TChartSeries*>(this));
  return !SameStreamedState(FSelected.get(), Fresh.get());
}

void TChartSeries::SetSelected(TZuzSelected* Value)
{
  AssignMadePart(FSelected, Value, [this] { return std::make_unique<TZuzSelected>(this); });
}

void TChartSeries::SetHoverElement(THoverElements Value)
{
  if (FHoverElement != Value) {
    FHoverElement = Value;
    Repaint();
  }
}

bool TChartSeries::HoverEnabled() const
{
  const bool ChartShows = !FParent || Host()->Hover()->Visible();
  // True only when FSelected exists, which lets the hover methods below use it without a check of
  // their own.
  return ChartShows && FSelected && FSelected->Hover()->Visible();
}

int32_t TChartSeries::HoverOverMark() const
{
  return HoverEnabled() && IClickedPart == scpMark ? FSelected->HoverIndex() : -1;
}

int32_t TChartSeries::HoverOverSegment() const
{
  return HoverEnabled() && IClickedPart == scpSegment ? FSelected->HoverIndex() : -1;
}

bool TChartSeries::ShouldHoverMark(int32_t ValueIndex) const
{
  const int32_t Mark = HoverOverMark();
  if (Mark != -1 && Mark == ValueIndex && (FHoverElement & heCurrent))
    return true;
  const int32_t Segment = HoverOverSegment();
  if (Segment == -1 || !(FHoverElement & heJoin))
    return false;
  // A hovered segment lights the marks at its ends: for segment 4, hePrevious gives mark 4 and
  // heNext gives mark 5, both only with heJoin set.
  return ((FHoverElement & hePrevious) && Segment == ValueIndex) ||
         ((FHoverElement & heNext) && ValueIndex == Segment + 1);
}

bool TChartSeries::PrepareHoverPen(int32_t ValueIndex)
{
  if (ValueIndex == -1 || !HoverEnabled() || FSelected->HoverIndex() != ValueIndex)
    return false;
  TZuzPen* P = FSelected->Hover()->Pen();
  Panel()->InternalCanvas()->AssignVisiblePenColor(P, P->Color());
  return true;
}

bool TChartSeries::RaiseClicked() const { return OnClick || OnDblClick; }

void TChartSeries::MouseDown(int32_t ValueIndex, bool, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  // A double click without an OnDblClick handler is dropped; it does not fall through to OnClick.
  if (Shift & ssDouble) {
    if (OnDblClick)
      OnDblClick(this, ValueIndex, Button, Shift, X, Y);
  } else if (OnClick)
    OnClick(this, ValueIndex, Button, Shift, X, Y);
}

bool TChartSeries::CheckMouse(int32_t X, int32_t Y)
{
  // Cleared first, so a part hit by an earlier move does not outlive a miss.
  IClickedPart = scpNone;
  const bool Interested = Cursor() != 0 || OnMouseEnter || OnMouseLeave;
  if (!Interested && !HoverEnabled())
    return false;
  // The kind's own test: it names the part it hit (a pointer, a segment),
  // which decides how the hovered point is drawn.
  int32_t I = Clicked(X, Y);
  bool Result = false;
  if (I == -1) {
    I = MarksClicked(X, Y);
    // Leaving needs a miss on both points and marks, so moving from a point onto a mark raises no
    // leave event.
    if (I == -1 && IsMouseInside) {
      IsMouseInside = false;
      if (OnMouseLeave)
        OnMouseLeave(this);
    }
  } else {
    if (Cursor() != 0 && IsPainted(I) && FParent)
      Panel()->SetCursor(static_cast<TCursor>(Cursor()));
    if (!IsMouseInside) {
      IsMouseInside = true;
      if (OnMouseEnter)
        OnMouseEnter(this);
    }
    Result = Interested;
  }
  // Stored on a miss too, where -1 ends the hover. Hovering alone still returns false, since
  // Result follows only the cursor and the enter and leave handlers.
  Selected()->SetHoverIndex(I);
  return Result;
}
