/*
 * Draws a magnifying glass over a finished chart: it copies the pixels under the tool's box,
 * enlarges the copy and paints it back into the same box with an optional border. Mouse moves can
 * recentre the box and the wheel changes FPercent, which takes effect when DrawLoupe next runs.
 * DrawLoupe runs on cteAfterDraw, so that the picture it copies is complete.
 */
#include "chart/tools/MagnifyTool.h"

#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Published.h"

#include <QtCore/qscopeguard.h>

#include <algorithm>
#include <cstdlib>

namespace {

using TMT = TMagnifyTool;

[[maybe_unused]] const TClassInfo& MagnifyToolClass =
    PublishClass<TMT>("TMagnifyTool", "TRectangleTool",
                      {
                          PropBool("Circled", &TMT::Circled, &TMT::SetCircled, false),
                          PropBool("FollowMouse", &TMT::FollowMouse, &TMT::SetFollowMouse, false),
                          // The loupe's border, edited on the editor's border page.
                          PropObj("Pen", &TMT::Pen, &TMT::SetPen),
                          PropFloat("Percent", &TMT::Percent, &TMT::SetPercent, 50),
                          PropBool("Smooth", &TMT::Smooth, &TMT::SetSmooth, false),
                          PropInt("WheelZoom", &TMT::WheelZoom, &TMT::SetWheelZoom, 5),
                      });

// The range that wheel steps stay within; the lower bound keeps the wheel from reaching zero.
constexpr double MagnifyMinPercent = 0.001;
constexpr double MagnifyMaxPercent = 100;

} // namespace

TMagnifyTool::TMagnifyTool(TComponent* AOwner) : TRectangleTool(AOwner)
{
  Shape()->SetTransparency(0);
  // The box must not be filled, or it would hide the chart beneath. The default changes along with
  // the style, so a clear brush counts as the unchanged state.
  Shape()->Brush()->SetStyle(bsClear);
  Shape()->Brush()->DefaultStyle = bsClear;
}

String TMagnifyTool::ClassName() const { return QStringLiteral("TMagnifyTool"); }
String TMagnifyTool::Description() const { return ZuzMsg_MagnifyTool; }
String TMagnifyTool::LongDescription() const { return ZuzMsg_MagnifyToolDesc; }
String TMagnifyTool::GetEditorClass() const { return QStringLiteral("TMagnifyToolEditor"); }

void TMagnifyTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TMagnifyTool*>(Source)) {
    FCircled = T->FCircled;
    FFollowMouse = T->FFollowMouse;
    FPercent = T->FPercent;
    FSmooth = T->FSmooth;
    FWheelZoom = T->FWheelZoom;
  }
  TRectangleTool::Assign(Source);
}

void TMagnifyTool::SetParentChart(TCustomAxisPanel* Value)
{
  TRectangleTool::SetParentChart(Value);
  if (ParentChart())
    Repaint();
}

void TMagnifyTool::DrawLoupe()
{
  TCustomAxisPanel* Chart = ParentChart();
  TCanvas3D* C = Chart->InternalCanvas();
  const TRect R = GetBounds();
  std::unique_ptr<TBitmap> B;
  auto* Buffered = dynamic_cast<TZuzCanvas3D*>(C);
  // The picture being drawn: the off-screen buffer, or the target itself
  // when the canvas draws straight into it (the buffer is stale then).
  TCanvas* Source = Buffered && Buffered->Bitmap() ? C->ReferenceCanvas() : nullptr;
  if (Source) {
    // The copy has exactly the size of the box, so it is taken one to one and the zoom works on it
    // in place, away from the chart's pixels.
    B = std::make_unique<TBitmap>(R.Width(), R.Height());
    B->Canvas()->CopyRect(TRect{0, 0, R.Width(), R.Height()}, Source, R);
  } else {
    B = Bitmap(true);
  }
  TZoomFilter Zoom;
  Zoom.SetSmooth(FSmooth);
  Zoom.SetPercent(FPercent);
  Zoom.Apply(B.get());
  if (FCircled)
    C->ClipEllipse(R);
  {
    // Only the enlarged picture is clipped: the border drawn after it
    // lies on the ellipse's edge, which the clip would cut.
    const auto UnClip = qScopeGuard([&] {
      if (FCircled)
        C->UnClipRectangle();
    });
    // Blending begins before the picture is drawn and ends inside this block, so it is finished
    // before the guard lifts the clip. With transparency 0 it is skipped.
    std::unique_ptr<TZuzBlend> Blend;
    if (Shape()->Transparency() != 0)
      Blend = C->BeginBlending(R, Shape()->Transparency());
    C->Draw(R.Left, R.Top, B.get());
    if (Blend)
      C->EndBlending(std::move(Blend));
  }
  if (Pen()->Visible()) {
    C->AssignVisiblePen(Pen());
    // Without a clear brush the border shape would be filled and cover the enlarged picture.
    C->Brush()->SetStyle(bsClear);
    if (FCircled)
      C->Ellipse(R);
    else
      C->Rectangle(R);
  }
}

void TMagnifyTool::ChartEvent(TChartToolEvent AEvent)
{
  // The base class never gets cteAfterDraw, not even when the loupe is inactive or the canvas is
  // writing a metafile.
  if (AEvent != cteAfterDraw) {
    TRectangleTool::ChartEvent(AEvent);
    return;
  }
  TCustomAxisPanel* Chart = ParentChart();
  if (Active() && Chart && !Chart->InternalCanvas()->Metafiling())
    DrawLoupe();
}

void TMagnifyTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                   int32_t Y)
{
  if (Active() && FFollowMouse && AEvent == cmeMove) {
    // Centres the box on the pointer: with a width of 100, a move to X 300 sets Left to 250. The
    // base class does not see these moves.
    Shape()->SetCustomPosition(true);
    SetLeft(X - Width() / 2);
    SetTop(Y - Height() / 2);
    Repaint();
    return;
  }
  TRectangleTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
}

void TMagnifyTool::WheelMouseEvent(TWheelMouseEvent AEvent, int32_t WheelDelta, int32_t X, int32_t Y)
{
  TRectangleTool::WheelMouseEvent(AEvent, WheelDelta, X, Y);
  TCustomAxisPanel* Chart = ParentChart();
  // A WheelZoom of 0 switches off the focus change below as well as the zooming.
  if (FWheelZoom == 0 || !Chart)
    return;
  const TRect& B = Shape()->ShapeBounds;
  if (X < B.Left || X > B.Right || Y < B.Top || Y > B.Bottom)
    return;
  // Happens for any wheel event over the box, its edges included, and not just for wmeMove.
  if (Chart->CanFocus() && !Chart->Focused())
    Chart->SetFocus();
  if (AEvent != wmeMove)
    return;
  // The sign of WheelZoom is ignored; direction comes from WheelDelta alone, where 0 counts as
  // down. With a step of 5, 50 goes to 55 or 45, 98 stops at 100 and 3 stops at 0.001.
  const double Step = std::abs(FWheelZoom);
  if (WheelDelta < 1)
    SetPercent(std::max(MagnifyMinPercent, FPercent - Step));
  else
    SetPercent(std::min(MagnifyMaxPercent, FPercent + Step));
}
