/*
 * Draws figures over a chart and lets the mouse create, select, move and reshape them. Each figure
 * keeps two end points in axis values; the tool turns them into pixels to draw and hit-test, and
 * turns pixels back when the mouse changes them. A press either starts a new figure (IDrawing) or
 * takes hold of the selected one (IHandle), moves update FromPoint and ToPoint in pixels, and the
 * release stores the result. Changes show through a repaint or, where the canvas supports it, by
 * XOR drawing that erases and redraws one figure. ISelected is a plain pointer to a figure that
 * the collection owns.
 */
#include "chart/tools/DrawLineTool.h"
#include "chart/canvas/MadePart.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzServices.h"
#include "platform/ControlTypeInfo.h"
#include "platform/Controls.h"
#include "platform/Filer.h"
#include "platform/Published.h"

#include <algorithm>

namespace {

// The names stand in the order of the TDrawLineStyle values, from dlLine (0) to dlEllipse (4).
const TEnumInfo DrawLineStyleInfo("TDrawLineStyle",
                                  {"dlLine", "dlHorizParallel", "dlVertParallel", "dlRectangle", "dlEllipse"});

using TDL = TDrawLine;
using TDLT = TDrawLineTool;

[[maybe_unused]] const TClassInfo& DrawLineClass =
    PublishClass<TDL>("TDrawLine", "TCollectionItem",
                      {
                          PropObj("Pen", &TDL::Pen, &TDL::SetPen).Stored(&TDL::IsPenStored),
                          PropEnum("Style", &TDL::Style, &TDL::SetStyle, DrawLineStyleInfo, dlLine),
                          PropFloat("X0", &TDL::X0, &TDL::SetX0),
                          PropFloat("Y0", &TDL::Y0, &TDL::SetY0),
                          PropFloat("X1", &TDL::X1, &TDL::SetX1),
                          PropFloat("Y1", &TDL::Y1, &TDL::SetY1),
                      });

[[maybe_unused]] const TClassInfo& DrawLinesClass = PublishClass<TDrawLines>("TDrawLines", "TOwnedCollection");

[[maybe_unused]] const TClassInfo& DrawLineToolClass =
    PublishClass<TDLT>("TDrawLineTool", "TZuzCustomToolSeries",
                       {
                           PropEnum("Button", &TDLT::Button, &TDLT::SetButton, MouseButtonInfo, mbLeft),
                           PropInt("ClickTolerance", &TDLT::ClickTolerance, &TDLT::SetClickTolerance, 0),
                           PropBool("EnableDraw", &TDLT::EnableDraw, &TDLT::SetEnableDraw, true),
                           PropBool("EnableSelect", &TDLT::EnableSelect, &TDLT::SetEnableSelect, true),
                           PropBool("FullRepaint", &TDLT::FullRepaint, &TDLT::SetFullRepaint, false),
                           PropObj("Lines", &TDLT::Lines, &TDLT::SetLines),
                           PropBool("SelectNewLines", &TDLT::SelectNewLines, &TDLT::SetSelectNewLines, true),
                           PropObj("Pen", &TDLT::Pen, &TDLT::SetPen),
                           PropObj("Series", &TDLT::Series, &TDLT::SetSeries),
                           PropEnum("Style", &TDLT::Style, &TDLT::SetStyle, DrawLineStyleInfo, dlLine),
                           PropEvent("OnDraggedLine", &TDLT::OnDraggedLine),
                           PropEvent("OnDragLine", &TDLT::OnDragLine),
                           PropEvent("OnNewLine", &TDLT::OnNewLine),
                           PropEvent("OnSelect", &TDLT::OnSelect),
                           PropEvent("OnSelecting", &TDLT::OnSelecting),
                       });

// The 3s are distances from the centre to the sides, so the handle lies evenly around the end
// point.
TRect DrawLineHandleRect(const TPoint& P) { return RectFromCenter(P, 3, 3); }

// Both edges count: sides at 10 and 20 take in the 11 pixels from 10 to 20. Left must not exceed
// Right, nor Top exceed Bottom, or nothing is ever hit.
bool DrawLineInRect(const TRect& R, int32_t X, int32_t Y)
{
  return R.Left <= X && X <= R.Right && R.Top <= Y && Y <= R.Bottom;
}

} // namespace

// ---------------------------------------------------------------- figure

TDrawLine::TDrawLine(TCollection* Collection) : TCollectionItem(Collection)
{
  // Stays nullptr without a collection or when its owner is not a TDrawLineTool; setters then just
  // store their values, with no repaint.
  if (Collection)
    IParent = dynamic_cast<TDrawLineTool*>(Collection->Owner());
}

TDrawLine::TDrawLine(TCollection* Collection, double X0, double Y0, double X1, double Y1) : TDrawLine(Collection)
{
  // Written straight to the fields rather than through the setters, so that both points are
  // complete before the handler runs and one repaint covers them.
  StartPos = TFloatPoint{static_cast<float>(X0), static_cast<float>(Y0)};
  EndPos = TFloatPoint{static_cast<float>(X1), static_cast<float>(Y1)};
  if (IParent) {
    // The sender is the figure here, but the tool when a figure was drawn with the mouse.
    if (IParent->OnNewLine)
      IParent->OnNewLine(this);
    IParent->Repaint();
  }
}

TDrawLine::~TDrawLine()
{
  // The tool holds the selection as a plain pointer, which would otherwise be left pointing at a
  // destroyed figure.
  if (IParent && IParent->ISelected == this)
    IParent->ISelected = nullptr;
}

String TDrawLine::ClassName() const { return QStringLiteral("TDrawLine"); }

void TDrawLine::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TDrawLine*>(Source);
  if (!S) {
    TCollectionItem::Assign(Source);
    return;
  }
  StartPos = S->StartPos;
  EndPos = S->EndPos;
  FStyle = S->FStyle;
  // PenIfAny rather than Pen(), which would give the source a pen of its own. A source without one
  // passes nullptr, and this figure then follows its tool's pen too.
  SetPen(S->PenIfAny());
}

void TDrawLine::DefineProperties(TFiler* Filer)
{
  TCollectionItem::DefineProperties(Filer);
  // Without the mark an own pen at a fresh pen's values would come back
  // as the tool's pen.
  DefineMadePartMark(Filer, QStringLiteral("OwnPen"), FOwnPen, [this] { Pen(); });
}

// Every call marks the pen as the figure's own, so even reading it detaches the figure from later
// changes to the tool's pen. Code that only wants to look must use PenIfAny.
TZuzPen* TDrawLine::Pen()
{
  if (!FPen)
    FPen = MakePen();
  FOwnPen = true;
  return FPen.get();
}

// The change handler captures this figure, which is sound because the figure owns the pen through
// FPen. Without a tool the pen keeps its default values.
std::unique_ptr<TZuzPen> TDrawLine::MakePen()
{
  auto P = std::make_unique<TZuzPen>([this](TObject*) {
    if (IParent)
      IParent->Repaint();
  });
  if (IParent)
    P->Assign(IParent->TZuzCustomToolSeries::Pen());
  return P;
}

void TDrawLine::SetPen(TZuzPen* Value)
{
  if (Value)
    Pen()->Assign(Value);
  else {
    AssignMadePart(FPen, nullptr, [this] { return MakePen(); });
    // From here PenIfAny gives nullptr, so RedrawLine takes the tool's pen although the FPen
    // object may still exist.
    FOwnPen = false;
    if (IParent)
      IParent->Repaint();
  }
}

void TDrawLine::SetStyle(TDrawLineStyle Value)
{
  if (FStyle == Value)
    return;
  FStyle = Value;
  if (IParent)
    IParent->Repaint();
}

void TDrawLine::SetCoordinate(float& Field, float Value)
{
  if (IParent)
    IParent->SetSingleProperty(Field, Value);
  else
    Field = Value;
}

void TDrawLine::SetX0(float Value) { SetCoordinate(StartPos.X, Value); }
void TDrawLine::SetY0(float Value) { SetCoordinate(StartPos.Y, Value); }
void TDrawLine::SetX1(float Value) { SetCoordinate(EndPos.X, Value); }
void TDrawLine::SetY1(float Value) { SetCoordinate(EndPos.Y, Value); }

// Handles are worked out from the axes at each call, so they follow zooming and scrolling. The
// figure must belong to a tool.
TRect TDrawLine::StartHandle() const { return DrawLineHandleRect(IParent->AxisPoint(StartPos)); }
TRect TDrawLine::EndHandle() const { return DrawLineHandleRect(IParent->AxisPoint(EndPos)); }

bool TDrawLine::Clicked(int32_t X, int32_t Y, TDrawLineHandle AHandle, int32_t PixelsTolerance) const
{
  // The tolerance plays no part for handles: their squares are the whole target.
  if (AHandle == chStart)
    return DrawLineInRect(StartHandle(), X, Y);
  if (AHandle == chEnd)
    return DrawLineInRect(EndHandle(), X, Y);
  const TPoint P0 = IParent->AxisPoint(StartPos), P1 = IParent->AxisPoint(EndPos);
  const TPoint P{X, Y};
  switch (FStyle) {
  case dlLine:
    return PointInLine(P, P0, P1, PixelsTolerance);
  // The two end points give both lines: ends at (10, 20) and (50, 80) mean one line at Y 20 and
  // one at Y 80, both from X 10 to 50. DrawLine draws the same pair.
  case dlHorizParallel:
    return PointInLine(P, P0.X, P0.Y, P1.X, P0.Y, PixelsTolerance) ||
           PointInLine(P, P0.X, P1.Y, P1.X, P1.Y, PixelsTolerance);
  case dlVertParallel:
    return PointInLine(P, P0.X, P0.Y, P0.X, P1.Y, PixelsTolerance) ||
           PointInLine(P, P1.X, P0.Y, P1.X, P1.Y, PixelsTolerance);
  // Rectangles and ellipses are hit anywhere inside, without tolerance; for an ellipse the corners
  // of its bounding box count as well. Ends at (50, 80) and (10, 20) give the box from (10, 20) to
  // (50, 80).
  default:
    // A figure may be drawn from any corner: test its normalised rectangle.
    return DrawLineInRect(TRect{std::min(P0.X, P1.X), std::min(P0.Y, P1.Y), std::max(P0.X, P1.X), std::max(P0.Y, P1.Y)},
                          X, Y);
  }
}

// ---------------------------------------------------------------- collection

TDrawLines::TDrawLines(TDrawLineTool* AOwner) : TOwnedCollection(AOwner, ClassInfoFor<TDrawLine>()) {}

String TDrawLines::ClassName() const { return QStringLiteral("TDrawLines"); }

// The cast relies on the constructor, which sets TDrawLine as the item class.
TDrawLine* TDrawLines::Items(int32_t Index) const { return static_cast<TDrawLine*>(TOwnedCollection::Items(Index)); }

// Copies the values into the figure already at Index; the item itself is not replaced.
void TDrawLines::Put(int32_t Index, TDrawLine* Value) { Items(Index)->Assign(Value); }

TDrawLine* TDrawLines::Last() const { return Count() == 0 ? nullptr : Items(Count() - 1); }

// Values are narrowed to single precision: 16777217 is stored as 16777216.
TDrawLine* TDrawLines::AddLine(double X0, double Y0, double X1, double Y1)
{
  auto* L = static_cast<TDrawLine*>(Add());
  L->SetX0(static_cast<float>(X0));
  L->SetY0(static_cast<float>(Y0));
  L->SetX1(static_cast<float>(X1));
  L->SetY1(static_cast<float>(Y1));
  return L;
}

// ---------------------------------------------------------------- tool

TDrawLineTool::TDrawLineTool(TComponent* AOwner)
    : TZuzCustomToolSeries(AOwner), FLines(std::make_unique<TDrawLines>(this))
{
}

TDrawLineTool::~TDrawLineTool()
{
  // The destructors of the figures read ISelected through their parent, so the figures are freed
  // here, while the tool still exists in full.
  ISelected = nullptr;
  FLines.reset();
}

String TDrawLineTool::ClassName() const { return QStringLiteral("TDrawLineTool"); }
String TDrawLineTool::Description() const { return ZuzMsg_DrawLineTool; }
String TDrawLineTool::LongDescription() const { return ZuzMsg_DrawLineDesc; }
String TDrawLineTool::GetEditorClass() const { return QStringLiteral("TDrawLineEdit"); }

void TDrawLineTool::Assign(TPersistent* Source)
{
  // The selection and any drag in progress are not copied; they belong to the tool that has them.
  if (auto* S = dynamic_cast<TDrawLineTool*>(Source)) {
    FButton = S->FButton;
    FClickTolerance = S->FClickTolerance;
    FEnableDraw = S->FEnableDraw;
    FEnableSelect = S->FEnableSelect;
    FFullRepaint = S->FFullRepaint;
    FLines->Assign(S->FLines.get());
    FSelectNewLines = S->FSelectNewLines;
    FStyle = S->FStyle;
  }
  TZuzCustomToolSeries::Assign(Source);
}

void TDrawLineTool::SetEnableSelect(bool Value)
{
  if (FEnableSelect == Value)
    return;
  FEnableSelect = Value;
  // Without this a figure would keep its handles although selecting is off.
  if (!Value && ISelected) {
    ISelected = nullptr;
    Repaint();
  }
}

// Asks no OnSelecting and tells no OnSelect. Value must be nullptr or one of this tool's own
// figures, since a figure clears only the selection of its own parent when it is destroyed.
void TDrawLineTool::SetSelected(TDrawLine* Value)
{
  ISelected = Value;
  Repaint();
}

// Takes axis values and gives pixels; ScreenPoint goes the other way, from pixels to axis values.
TPoint TDrawLineTool::AxisPoint(const TFloatPoint& P) const
{
  return TPoint{GetHorizAxis()->CalcPosValue(P.X), GetVertAxis()->CalcPosValue(P.Y)};
}

TFloatPoint TDrawLineTool::ScreenPoint(const TPoint& P) const
{
  return TFloatPoint{static_cast<float>(GetHorizAxis()->CalcPosPoint(P.X)),
                     static_cast<float>(GetVertAxis()->CalcPosPoint(P.Y))};
}

TDrawLine* TDrawLineTool::InternalClicked(int32_t X, int32_t Y, TDrawLineHandle AHandle, int32_t PixelsTolerance)
{
  // Depth 0 is the Z at which DrawLine puts the figures in a 3D chart.
  if (ParentChart())
    ParentChart()->InternalCanvas()->Calculate2DPosition(X, Y, 0);
  if (ISelected && ISelected->Clicked(X, Y, AHandle, PixelsTolerance))
    return ISelected;
  // Where figures overlap, the lowest index wins unless the selected one is hit.
  for (int32_t I = 0; I < FLines->Count(); ++I)
    if (FLines->Items(I)->Clicked(X, Y, AHandle, PixelsTolerance))
      return FLines->Items(I);
  return nullptr;
}

TDrawLine* TDrawLineTool::Clicked(int32_t X, int32_t Y, int32_t Tolerance)
{
  // Each pass goes through all the figures, so a hit on the body of a later figure beats a hit on
  // the handle of an earlier one.
  for (TDrawLineHandle H : {chNone, chStart, chEnd})
    if (TDrawLine* L = InternalClicked(X, Y, H, Tolerance))
      return L;
  return nullptr;
}

void TDrawLineTool::DeleteSelected()
{
  if (!ISelected)
    return;
  // A drag may be running on this figure; its state is cleared first so that the next move finds
  // nothing to change.
  IDrawing = false;
  IHandle = chNone;
  TDrawLine* L = ISelected;
  ISelected = nullptr;
  delete L;
  Repaint();
}

// When true, changes are shown by repainting the chart; when false, by drawing the figure in XOR
// mode over the picture.
bool TDrawLineTool::ShouldForceRepaint() { return FFullRepaint || !ParentChart()->InternalCanvas()->SupportsXORMode(); }

// Takes pixels and uses the pen and brush already set on the canvas; RedrawLine prepares them.
void TDrawLineTool::DrawLine(const TPoint& P0, const TPoint& P1, TDrawLineStyle AStyle)
{
  TCanvas3D* C = ParentChart()->InternalCanvas();
  if (ParentChart()->View3D()) {
    switch (AStyle) {
    case dlLine:
      C->MoveTo3D(P0.X, P0.Y, 0);
      C->LineTo3D(P1.X, P1.Y, 0);
      break;
    case dlHorizParallel:
      C->HorizLine3D(P0.X, P1.X, P0.Y, 0);
      C->HorizLine3D(P0.X, P1.X, P1.Y, 0);
      break;
    case dlVertParallel:
      C->VertLine3D(P0.X, P0.Y, P1.Y, 0);
      C->VertLine3D(P1.X, P0.Y, P1.Y, 0);
      break;
    case dlRectangle:
      C->RectangleWithZ(TRect{P0.X, P0.Y, P1.X, P1.Y}, 0);
      break;
    case dlEllipse:
      C->EllipseWithZ(TRect{P0.X, P0.Y, P1.X, P1.Y}, 0);
      break;
    }
    return;
  }
  switch (AStyle) {
  case dlLine:
    C->Line(P0.X, P0.Y, P1.X, P1.Y);
    break;
  case dlHorizParallel:
    C->DoHorizLine(P0.X, P1.X, P0.Y);
    C->DoHorizLine(P0.X, P1.X, P1.Y);
    break;
  case dlVertParallel:
    C->DoVertLine(P0.X, P0.Y, P1.Y);
    C->DoVertLine(P1.X, P0.Y, P1.Y);
    break;
  case dlRectangle:
    C->Rectangle(P0.X, P0.Y, P1.X, P1.Y);
    break;
  case dlEllipse:
    C->Ellipse(P0.X, P0.Y, P1.X, P1.Y);
    break;
  }
}

void TDrawLineTool::RedrawLine(TDrawLine* Line)
{
  TCanvas3D* C = ParentChart()->InternalCanvas();
  // PenIfAny keeps drawing from giving the figure a pen of its own.
  TZuzPen* APen = Line && Line->PenIfAny() ? Line->PenIfAny() : Pen();
  // A clear brush leaves rectangles and ellipses hollow, so the chart shows through.
  C->Brush()->SetStyle(bsClear);
  C->SetBackMode(cbmTransparent);
  const bool Xor = !ShouldForceRepaint();
  if (Xor)
    ZuzPrepareXorPen(ParentChart(), APen);
  else
    C->AssignVisiblePenColor(APen, APen->Color());
  // A figure is converted from its axis values each time; the one being drawn has none yet and
  // uses the pixel points directly.
  if (Line)
    DrawLine(AxisPoint(Line->StartPos), AxisPoint(Line->EndPos), Line->Style());
  else
    DrawLine(FromPoint, ToPoint, FStyle);
  // Anything drawn later with the canvas pen would otherwise be combined by XOR as well.
  if (Xor)
    C->Pen()->SetMode(pmCopy);
}

void TDrawLineTool::ClipDrawingRegion()
{
  TCustomAxisPanel* Chart = ParentChart();
  TRect R = Chart->ChartRect;
  // With a series, figures are limited to the span of its two axes, which can be smaller than the
  // whole chart rectangle.
  if (Series()) {
    const TChartAxis* H = Series()->GetHorizAxis();
    const TChartAxis* V = Series()->GetVertAxis();
    R = TRect{H->IStartPos, V->IStartPos, H->IEndPos, V->IEndPos};
  }
  if (Chart->CanClip())
    Chart->InternalCanvas()->ClipCube(R, 0, Chart->Width3D());
}

void TDrawLineTool::DrawHandles()
{
  TCanvas3D* C = ParentChart()->InternalCanvas();
  C->Brush()->SetStyle(bsSolid);
  // Handles are black, or light grey on a black chart, where black would not show.
  C->Brush()->SetColor(ParentChart()->Color() == clBlack ? TColor(0xC0C0C0) : clBlack);
  C->Pen()->SetStyle(psClear);
  C->RectangleWithZ(ISelected->StartHandle(), 0);
  C->RectangleWithZ(ISelected->EndHandle(), 0);
}

void TDrawLineTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomToolSeries::ChartEvent(AEvent);
  if (AEvent != cteAfterDraw || !ParentChart())
    return;
  TCanvas3D* C = ParentChart()->InternalCanvas();
  C->SetBackMode(cbmTransparent);
  ClipDrawingRegion();
  // In XOR mode the figures are drawn by XOR here too, which is what lets a later RedrawLine at
  // the same place take one off again.
  for (int32_t I = 0; I < FLines->Count(); ++I)
    RedrawLine(FLines->Items(I));
  // Handles are left out while a figure is held: a press sets IHandle and the release sets it back
  // to chNone.
  if (ISelected && IHandle == chNone)
    DrawHandles();
  // The new figure is not in FLines until the release, so it is drawn separately. The press that
  // began it cleared ISelected, so this normally passes nullptr.
  if (IDrawing)
    RedrawLine(ISelected);
  C->UnClipRectangle();
}

// Prepares a drag without changing ISelected: it caches both ends in pixels and the mouse position
// from which the movement is measured.
void TDrawLineTool::SetSelection(TDrawLine* Line, int32_t X, int32_t Y)
{
  FromPoint = AxisPoint(Line->StartPos);
  ToPoint = AxisPoint(Line->EndPos);
  IPoint = TPoint{X, Y};
}

void TDrawLineTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                    int32_t Y)
{
  TZuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart)
    return;
  switch (AEvent) {
  case cmeDown: {
    if (Button != FButton)
      return;
    // Movement counts from this press: a click on a figure after drawing
    // one is no drag that ended.
    IMoved = false;
    // With selecting off, a press on a figure counts as a press on empty space and may start a new
    // one.
    TDrawLine* Line = FEnableSelect ? Clicked(X, Y) : nullptr;
    if (Line) {
      if (Line != ISelected) {
        bool AllowSelect = true;
        if (OnSelecting)
          OnSelecting(this, Line, AllowSelect);
        // A refused figure starts no drag: the previous selection must not
        // take the refused figure's pixels.
        if (!AllowSelect) {
          Chart->SetCancelMouse(true);
          return;
        }
        SetSelection(Line, X, Y);
        // The first press on a figure takes hold of the whole of it, even on an end point;
        // reshaping needs a figure that was already selected.
        IHandle = chSeries;
        ISelected = Line;
        if (OnSelect)
          OnSelect(this);
      } else {
        SetSelection(Line, X, Y);
        IHandle = chSeries;
        // The start handle is tried first, so it wins where the two handles overlap, as on a very
        // short figure.
        if (InternalClicked(X, Y, chStart, FClickTolerance) == Line)
          IHandle = chStart;
        else if (InternalClicked(X, Y, chEnd, FClickTolerance) == Line)
          IHandle = chEnd;
      }
      Repaint();
    } else {
      if (ISelected) {
        ISelected = nullptr;
        Repaint();
      }
      // Leaves before the mouse is cancelled, so the tool does not claim a press it has no use
      // for.
      if (!FEnableDraw)
        return;
      IDrawing = true;
      FromPoint = ToPoint = TPoint{X, Y};
      // In XOR mode the first move begins by drawing the figure again to erase it, so it has to be
      // on the picture already.
      if (ShouldForceRepaint())
        Repaint();
      else
        RedrawLine(nullptr);
    }
    Chart->SetCancelMouse(true);
    break;
  }
  case cmeMove:
    if (IDrawing || IHandle != chNone) {
      // Read once, so that the XOR drawing which erases the old position and the one which shows
      // the new position stay a pair. The first must come before the points change.
      const bool Xor = !ShouldForceRepaint();
      if (Xor)
        RedrawLine(ISelected);
      else
        Repaint();
      if (IDrawing)
        ToPoint = TPoint{X, Y};
      else if (IHandle == chStart)
        FromPoint = TPoint{X, Y};
      else if (IHandle == chEnd)
        ToPoint = TPoint{X, Y};
      else {
        // With IPoint at (100, 100) and the mouse at (103, 98), both ends move by (3, -2); IPoint
        // then follows, so the next move adds only its own step. The ends are carried on in
        // pixels, so single-precision rounding does not build up during the drag.
        const int32_t Dx = X - IPoint.X, Dy = Y - IPoint.Y;
        FromPoint = TPoint{FromPoint.X + Dx, FromPoint.Y + Dy};
        ToPoint = TPoint{ToPoint.X + Dx, ToPoint.Y + Dy};
        IPoint = TPoint{X, Y};
      }
      // RedrawLine reads the ends from the figure, so they must be stored before it is drawn at
      // the new place.
      if (ISelected) {
        ISelected->StartPos = ScreenPoint(FromPoint);
        ISelected->EndPos = ScreenPoint(ToPoint);
      }
      if (Xor)
        RedrawLine(ISelected);
      Chart->SetCancelMouse(true);
      IMoved = true;
      if (OnDragLine)
        OnDragLine(this);
    } else if (FEnableSelect) {
      bool Set = false;
      // The handles of the selected figure are tested before any body, so the cross wins over the
      // hand where they meet.
      if (ISelected && (InternalClicked(X, Y, chStart, FClickTolerance) == ISelected ||
                        InternalClicked(X, Y, chEnd, FClickTolerance) == ISelected)) {
        Chart->SetCursor(crCross);
        Set = true;
      } else if (Clicked(X, Y)) {
        Chart->SetCursor(crHandPoint);
        Set = true;
      }
      Chart->SetCancelMouse(Set);
    }
    break;
  case cmeUp:
    if (Button != FButton)
      return;
    if (IHandle != chNone && ISelected) {
      // An end handle rewrites just its own end; chSeries, a move of the whole figure, rewrites
      // both.
      if (IHandle == chStart || IHandle == chSeries)
        ISelected->StartPos = ScreenPoint(FromPoint);
      if (IHandle == chEnd || IHandle == chSeries)
        ISelected->EndPos = ScreenPoint(ToPoint);
      IHandle = chNone;
      Repaint();
      // A press and release without a move only selects, so OnDraggedLine is not called for it.
      if (IMoved) {
        IMoved = false;
        if (OnDraggedLine)
          OnDraggedLine(this);
      }
    } else if (IDrawing) {
      // A click without movement leaves both points equal and adds no figure.
      if (FromPoint != ToPoint) {
        const TFloatPoint S = ScreenPoint(FromPoint), E = ScreenPoint(ToPoint);
        auto* L = static_cast<TDrawLine*>(FLines->Add());
        L->StartPos = S;
        L->EndPos = E;
        L->SetStyle(FStyle);
        if (FSelectNewLines) {
          ISelected = L;
          // Sets the cached points and mouse position to the new figure, as a press on it would.
          SetSelection(L, X, Y);
        }
        Repaint();
        if (OnNewLine)
          OnNewLine(this);
      }
      IDrawing = false;
    }
    // Also covers a held figure that was destroyed before the release: ISelected is then nullptr
    // and the first branch did not run.
    IHandle = chNone;
    break;
  }
}
