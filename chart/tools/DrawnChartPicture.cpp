/*
 * Follows the chart to the canvas its drawing goes to and copies the chart's rectangle out of that
 * canvas's image.
 */
#include "chart/tools/DrawnChartPicture.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/core/CustomAxisPanel.h"
#include "platform/Canvas.h"

#include <QImage>
#include <QRect>

QImage DrawnChartPicture(TCustomAxisPanel* Chart)
{
  TCanvas3D* C = Chart ? Chart->InternalCanvas() : nullptr;
  const TCanvas* Target = C ? C->ReferenceCanvas() : nullptr;
  const QImage* Drawn = Target ? Target->Image() : nullptr;
  const TRect R = Chart ? Chart->ChartBounds() : TRect{};
  const QRect Area(R.Left, R.Top, R.Width(), R.Height());
  // A partial overlap gives a null image too, because QImage::copy would otherwise pad the part
  // outside.
  if (!Drawn || Area.isEmpty() || !Drawn->rect().contains(Area))
    return QImage();
  return Drawn->copy(Area);
}
