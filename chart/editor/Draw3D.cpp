/*
 * Runs one paint pass of a panel whose content comes from outside: InternalDraw prepares the
 * canvas, then hands over to DoCustomPaint, which a descendant may override or leave to fire
 * OnPaint.
 */
#include "chart/editor/Draw3D.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/core/ZuzPanning.h"
#include "platform/Published.h"

#include <QtGlobal>

namespace {

[[maybe_unused]] const TClassInfo& Draw3DClass =
    PublishClass<TDraw3D>("TDraw3D", "TCustomZuzPanelExtended", {PropEvent("OnPaint", &TDraw3D::OnPaint)});

} // namespace

TDraw3D::TDraw3D(TComponent* AOwner) : TCustomZuzPanelExtended(AOwner) {}

TDraw3D::~TDraw3D() = default;

String TDraw3D::ClassName() const { return QStringLiteral("TDraw3D"); }

void TDraw3D::InternalDraw(const TRect& UserRect)
{
  const bool OldAuto = AutoRepaint();
  SetAutoRepaint(false);
  TCanvas3D* C = InternalCanvas();
  const bool FullRotation = C->SupportsFullRotation();
  // The background is painted once, on either side of the projection: before it on a canvas
  // without full rotation, after it on one with full rotation, where ChartRect is first set back
  // to the whole UserRect.
  if (!FullRotation)
    PanelPaint(UserRect);
  ReCalcWidthHeight();
  SetWidth3D(100);
  C->Projection(100, ChartBounds(), ChartRect);
  if (FullRotation) {
    ChartRect = UserRect;
    PanelPaint(UserRect);
  }
  if (!IDontResetCanvas)
    C->ResetState();
  DoCustomPaint(UserRect);
  if (Zoom()->Active())
    DrawZoomRectangle();
  if (!IDontResetCanvas)
    C->ResetState();
  FireNotify(OnAfterDraw, this);
  SetAutoRepaint(OldAuto);
}

void TDraw3D::DoCustomPaint(const TRect& ARect)
{
  if (OnPaint)
    OnPaint(this, ARect);
}
