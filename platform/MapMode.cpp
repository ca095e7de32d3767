/*
 * Keeps a canvas's mapping mode in its QPainter alone: the mode is worked out from the view
 * transform flag and the window whenever it is asked for. The mode setters switch the transform on
 * or off, while the origin and extent setters each change one half of a rectangle and act only
 * while it is on. Without a painter the setters change nothing.
 */
#include "platform/MapMode.h"

#include "platform/Canvas.h"

#include "platform/Graphics.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

// 0.1 mm per unit as the ratio of two extents: 254 tenths of a millimetre
// to the device's dots per inch, both times this factor so that the
// integer rectangles keep the ratio exact.
constexpr int32_t MetricExtentFactor = 100;
// At 96 dpi these 25400 units are laid onto 9600 pixels, so 254 units (25.4 mm) cover 96 pixels.
constexpr int32_t MetricWindowExtent = 254 * MetricExtentFactor;

bool IsMetricWindow(const QPainter* Q)
{
  // The exact window is the only mark of the metric mode. Moving the viewport keeps the mode;
  // another window origin or extent makes GetMapMode answer MM_ANISOTROPIC.
  return Q->viewTransformEnabled() && Q->window() == QRect(0, 0, MetricWindowExtent, MetricWindowExtent);
}

} // namespace

int32_t GetMapMode(TCanvas* Canvas)
{
  QPainter* Q = Canvas->Painter();
  if (!Q || !Q->viewTransformEnabled())
    return MM_TEXT;
  return IsMetricWindow(Q) ? MM_LOMETRIC : MM_ANISOTROPIC;
}

int32_t CanvasDpiX(TCanvas* Canvas)
{
  const QPainter* Q = Canvas->Painter();
  return Q && Q->device() && Q->device()->logicalDpiX() > 0 ? Q->device()->logicalDpiX() : ScreenPixelsPerInch;
}

int32_t CanvasDpiY(TCanvas* Canvas)
{
  const QPainter* Q = Canvas->Painter();
  return Q && Q->device() && Q->device()->logicalDpiY() > 0 ? Q->device()->logicalDpiY() : ScreenPixelsPerInch;
}

int32_t SetMetricMapMode(TCanvas* Canvas, int32_t OrgX, int32_t OrgY)
{
  const int32_t Old = GetMapMode(Canvas);
  QPainter* Q = Canvas->Painter();
  if (!Q)
    return Old;
  Q->setWindow(QRect(0, 0, MetricWindowExtent, MetricWindowExtent));
  Q->setViewport(QRect(OrgX, OrgY, CanvasDpiX(Canvas) * MetricExtentFactor, CanvasDpiY(Canvas) * MetricExtentFactor));
  Q->setViewTransformEnabled(true);
  return Old;
}

int32_t SetMapMode(TCanvas* Canvas, int32_t Mode)
{
  QPainter* Q = Canvas->Painter();
  if (!Q)
    return MM_TEXT;
  const int32_t Old = GetMapMode(Canvas);
  if (Mode == MM_LOMETRIC) {
    SetMetricMapMode(Canvas);
  } else if (Mode == MM_ANISOTROPIC) {
    // A mapping already in force is kept as the starting point. From MM_TEXT, setWindow also
    // switches the transform on.
    if (Old == MM_TEXT) {
      const QRect Device(0, 0, Canvas->DeviceWidth(), Canvas->DeviceHeight());
      Q->setWindow(Device);
      Q->setViewport(Device);
    }
  } else {
    Q->setViewTransformEnabled(false);
  }
  return Old;
}

// Only in the anisotropic mode, as the device ignores extents otherwise.
void SetWindowOrgEx(TCanvas* Canvas, int32_t X, int32_t Y)
{
  // The flag is tested first because setWindow itself enables the transform and would take the
  // canvas out of MM_TEXT.
  if (QPainter* Q = Canvas->Painter(); Q && Q->viewTransformEnabled())
    Q->setWindow(QRect(QPoint(X, Y), Q->window().size()));
}

void SetWindowExtEx(TCanvas* Canvas, int32_t W, int32_t H)
{
  if (QPainter* Q = Canvas->Painter(); Q && Q->viewTransformEnabled())
    Q->setWindow(QRect(Q->window().topLeft(), QSize(W, H)));
}

void SetViewportOrgEx(TCanvas* Canvas, int32_t X, int32_t Y)
{
  if (QPainter* Q = Canvas->Painter(); Q && Q->viewTransformEnabled())
    Q->setViewport(QRect(QPoint(X, Y), Q->viewport().size()));
}

void SetViewportExtEx(TCanvas* Canvas, int32_t W, int32_t H)
{
  if (QPainter* Q = Canvas->Painter(); Q && Q->viewTransformEnabled())
    Q->setViewport(QRect(Q->viewport().topLeft(), QSize(W, H)));
}

void SetCanvasMirrored(TCanvas* Canvas, bool On)
{
  QPainter* Q = Canvas->Painter();
  if (!Q)
    return;
  if (!On) {
    Q->setViewTransformEnabled(false);
    return;
  }
  const int32_t W = Canvas->DeviceWidth(), H = Canvas->DeviceHeight();
  Q->setWindow(QRect(0, 0, W, H));
  // The negative width turns the axis: with W = 800, logical x 10 lands on pixel 790.
  // CanvasMirrored recognises the layout by this sign.
  Q->setViewport(QRect(W, 0, -W, H));
  Q->setViewTransformEnabled(true);
}

bool CanvasMirrored(TCanvas* Canvas)
{
  QPainter* Q = Canvas->Painter();
  return Q && Q->viewTransformEnabled() && Q->viewport().width() < 0;
}
