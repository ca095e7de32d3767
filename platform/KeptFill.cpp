#include "platform/KeptFill.h"

#include <QBrush>
#include <QGradient>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct TKeptFill {
  QBrush Brush;
  QRectF Rect;
  QTransform Transform;
  QPointF BrushOrigin;
  QPainter::RenderHints Hints;
  QImage::Format Format = QImage::Format_Invalid;
  QRect Area; // the device pixels filled
  QImage Pixels;

  bool Matches(const TKeptFill& K) const
  {
    return Rect == K.Rect && Area == K.Area && Format == K.Format && Hints == K.Hints && BrushOrigin == K.BrushOrigin &&
           Transform == K.Transform && Brush == K.Brush;
  }
};

// The charts of one thread share a back or two (their windows of one size
// and colours); a window of another size makes its own.
constexpr size_t MaxKeptFills = 2;

std::vector<TKeptFill>& KeptFills()
{
  thread_local std::vector<TKeptFill> Fills;
  return Fills;
}

bool OpaqueGradient(const QBrush& B)
{
  const Qt::BrushStyle S = B.style();
  if (S != Qt::LinearGradientPattern && S != Qt::RadialGradientPattern && S != Qt::ConicalGradientPattern)
    return false;
  const QGradient* G = B.gradient();
  if (!G)
    return false;
  const QGradientStops Stops = G->stops();
  return !Stops.isEmpty() &&
         std::all_of(Stops.begin(), Stops.end(), [](const QGradientStop& Stop) { return Stop.second.alpha() == 255; });
}

// The image Q paints on when the fill can be kept, with the pixels it
// fills; nullptr otherwise.
QImage* KeepableImage(QPainter& Q, const QRectF& R, const QBrush& B, const std::optional<QRect>& Clip, QRect& Area)
{
  if (!Clip || !OpaqueGradient(B) || Q.compositionMode() != QPainter::CompositionMode_SourceOver || Q.opacity() != 1.0)
    return nullptr;
  QPaintDevice* Dev = Q.device();
  if (!Dev || Dev->devType() != QInternal::Image)
    return nullptr;
  auto* Img = static_cast<QImage*>(Dev);
  if (!Img->isDetached() ||
      (Img->format() != QImage::Format_RGB32 && Img->format() != QImage::Format_ARGB32_Premultiplied))
    return nullptr;
  const QTransform T = Q.combinedTransform();
  if (T.type() > QTransform::TxTranslate)
    return nullptr;
  // Whole pixels only: a pixel the rectangle covers in part blends the
  // gradient with what lies under it.
  const QRectF Device = T.mapRect(R.normalized());
  const QRect Whole = Device.toRect();
  if (QRectF(Whole) != Device)
    return nullptr;
  Area = Whole.intersected(*Clip).intersected(Img->rect());
  return Area.isEmpty() ? nullptr : Img;
}

} // namespace

void FillRectKept(QPainter& Q, const QRectF& R, const QBrush& B, const std::optional<QRect>& Clip)
{
  QRect Area;
  QImage* Img = KeepableImage(Q, R, B, Clip, Area);
  if (!Img) {
    Q.fillRect(R, B);
    return;
  }
  TKeptFill Key{B, R, Q.combinedTransform(), Q.brushOrigin(), Q.renderHints(), Img->format(), Area, QImage()};
  std::vector<TKeptFill>& Fills = KeptFills();
  const auto Found = std::find_if(Fills.begin(), Fills.end(), [&](const TKeptFill& K) { return K.Matches(Key); });
  if (Found != Fills.end()) {
    // The raster engine paints straight into the image's bits: the
    // copied rows are where the painter would have put the same pixels.
    const QImage& From = Found->Pixels;
    uchar* Bits = Img->bits();
    const qsizetype Stride = Img->bytesPerLine();
    const size_t Bytes = static_cast<size_t>(Area.width()) * 4;
    for (int Y = 0; Y < Area.height(); ++Y)
      std::memcpy(Bits + (Area.top() + Y) * Stride + Area.left() * 4, From.constScanLine(Y), Bytes);
    std::rotate(Fills.begin(), Found, Found + 1);
    return;
  }
  Q.fillRect(R, B);
  Key.Pixels = Img->copy(Area);
  if (Key.Pixels.isNull())
    return;
  if (Fills.size() >= MaxKeptFills)
    Fills.pop_back();
  Fills.insert(Fills.begin(), std::move(Key));
}
