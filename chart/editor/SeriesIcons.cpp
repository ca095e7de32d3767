/*
 * Draws a small picture standing for a chart series and gives it out in two forms. The series'
 * class picks the shapes to draw, and a calculated series gets a mark on top; the result is an
 * image with real transparency. The bitmap form starts from that same image and flattens it onto a
 * key colour. Nothing is kept between calls.
 */
#include "SeriesIcons.h"

#include "chart/core/ChartSeries.h"
#include "chart/editor/EditorResources.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CircledSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace {

enum TSeriesIconKind { sikLine, sikBar, sikHorizBar, sikArea, sikPoint, sikCircle, sikGeneric };

// The first matching cast wins, so where one class derives from another the more derived one has
// to be tested first. A null series fails all the casts and ends as sikGeneric.
TSeriesIconKind SeriesIconKindOf(const TChartSeries* S)
{
  if (dynamic_cast<const TAreaSeries*>(S))
    return sikArea;
  if (auto* B = dynamic_cast<const TCustomBarSeries*>(S))
    return B->YMandatory ? sikBar : sikHorizBar;
  if (dynamic_cast<const TPointSeries*>(S))
    return sikPoint;
  if (dynamic_cast<const TCustomSeries*>(S))
    return sikLine;
  if (dynamic_cast<const TCircledSeries*>(S))
    return sikCircle;
  return sikGeneric;
}

} // namespace

QImage ZuzSeriesIcon(const TChartSeries* Series)
{
  QImage Image(24, 24, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so it is cleared before anything is drawn.
  Image.fill(Qt::transparent);
  QPainter P(&Image);
  const QColor Ink(40, 40, 40), Fill(64, 128, 200), Second(220, 120, 40);
  P.setPen(QPen(Ink, 1));
  P.setBrush(Fill);
  switch (SeriesIconKindOf(Series)) {
  case sikLine:
    P.setPen(QPen(Fill, 2));
    P.drawPolyline(QPolygon({QPoint(4, 18), QPoint(9, 10), QPoint(14, 14), QPoint(20, 5)}));
    break;
  case sikBar:
  case sikHorizBar: {
    // Three bars of lengths 8, 14 and 11, standing or lying.
    const bool Standing = SeriesIconKindOf(Series) == sikBar;
    const int Lengths[3] = {8, 14, 11};
    for (int I = 0; I < 3; ++I) {
      P.setBrush(I == 1 ? Second : Fill);
      const int Across = 4 + 6 * I;
      if (Standing)
        P.drawRect(Across, 20 - Lengths[I], 4, Lengths[I]);
      else
        P.drawRect(4, Across, Lengths[I], 4);
    }
    break;
  }
  case sikArea:
    P.drawPolygon(
        QPolygon({QPoint(4, 20), QPoint(4, 14), QPoint(10, 8), QPoint(15, 12), QPoint(20, 5), QPoint(20, 20)}));
    break;
  case sikPoint:
    for (const QPoint& C : {QPoint(6, 16), QPoint(11, 9), QPoint(17, 13)})
      P.drawRect(C.x() - 2, C.y() - 2, 4, 4);
    break;
  case sikCircle:
    P.drawEllipse(4, 4, 16, 16);
    P.setBrush(Second);
    // Qt counts pie angles in sixteenths of a degree, so the slice covers 100 degrees.
    P.drawPie(4, 4, 16, 16, 0, 100 * 16);
    break;
  case sikGeneric:
    P.drawLine(4, 4, 4, 20);
    P.drawLine(4, 20, 20, 20);
    P.drawEllipse(8, 8, 8, 8);
    break;
  }
  // The null test is needed here because a null series still gets the generic picture.
  if (Series && Series->FunctionType()) {
    // A calculated series: an f mark in the corner.
    P.setPen(QPen(QColor(160, 0, 0), 1));
    P.drawText(QRect(14, 0, 10, 10), Qt::AlignCenter, QStringLiteral("f"));
  }
  return Image;
}

bool ZuzSeriesIconBitmap(const TPersistent* Element, TBitmap* ABitmap)
{
  const auto* Series = dynamic_cast<const TChartSeries*>(Element);
  if (!Series)
    return false;
  // Bitmaps are drawn keyed, not blended: the empty pixels take a key
  // colour the canvas leaves out.
  constexpr TColor IconKey = 0xFF00FF;
  QImage Keyed(24, 24, QImage::Format_RGB32);
  Keyed.fill(QColor(255, 0, 255));
  QPainter P(&Keyed);
  P.drawImage(0, 0, ZuzSeriesIcon(Series));
  // The painter has to let go of the image before it is handed on.
  P.end();
  ABitmap->SetImage(Keyed);
  ABitmap->SetTransparentColor(IconKey);
  ABitmap->SetTransparent(true);
  return true;
}
