#include "platform/MapMode.h"

#include "platform/Canvas.h"

#include <QPainter>

int32_t GetMapMode(TCanvas* Canvas)
{
  QPainter* Q = Canvas->Painter();
  return Q && Q->viewTransformEnabled() ? MM_ANISOTROPIC : MM_TEXT;
}

int32_t SetMapMode(TCanvas* Canvas, int32_t Mode)
{
  QPainter* Q = Canvas->Painter();
  if (!Q)
    return MM_TEXT;
  const int32_t Old = Q->viewTransformEnabled() ? MM_ANISOTROPIC : MM_TEXT;
  if (Mode == MM_ANISOTROPIC) {
    if (Old != MM_ANISOTROPIC) {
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
