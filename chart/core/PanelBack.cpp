/*
 * Saves a painted 32-bit image together with the pen and brush in force after it, and copies it
 * back when the same picture is wanted again. Begin comes first and sets the image and look that
 * the later calls are checked against. Restore is tried next; when it refuses, the back has to be
 * painted and can then be handed to Keep.
 */
#include "chart/core/PanelBack.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas.h"
#include "chart/canvas/ZuzPen.h"
#include "platform/GraphicsTypes.h"

#include <cstring>

TPanelBack::TPanelBack() = default;

TPanelBack::~TPanelBack() = default;

void TPanelBack::Begin(QImage* Image, uint64_t Look)
{
  FImage = Image;
  FLook = Look;
  FPutBack = false;
  if (FKeptLook != Look)
    Clear();
}

bool TPanelBack::Holds(const TRect& Rect) const { return Fits(FImage, Rect); }

void TPanelBack::Clear()
{
  // The pen and brush objects stay for reuse; a null picture is enough to make Fits refuse.
  FKept = QImage();
  FKeptLook = 0;
}

bool TPanelBack::Fits(const QImage* Target, const TRect& Rect) const
{
  // Look 0 never matches. The size and format tests also protect the raw copy in Restore, which
  // relies on both images having rows of equal length.
  return Target && Target == FImage && !FKept.isNull() && FKeptLook == FLook && FLook != 0 &&
         Target->size() == FKept.size() && Target->format() == FKept.format() && Rect.Left == FLeft &&
         Rect.Top == FTop && Rect.Right == FRight && Rect.Bottom == FBottom;
}

bool TPanelBack::Restore(QImage* Target, const TRect& Rect, TZuzCanvas& Canvas)
{
  // Written in place, under the painter drawing on it: an image shared
  // with another would be copied away from the painter first.
  if (!Fits(Target, Rect) || !Target->isDetached())
    return false;
  // Both objects exist here, because Keep makes them before it sets the look that Fits asks for.
  Canvas.Pen()->Assign(FPen.get());
  Canvas.Brush()->Assign(FBrush.get());
  // Row by row: the two images may be laid out with different strides.
  const size_t Row = static_cast<size_t>(FKept.width()) * 4;
  uchar* To = Target->bits();
  const qsizetype ToStride = Target->bytesPerLine();
  for (int Y = 0; Y < FKept.height(); ++Y)
    std::memcpy(To + Y * ToStride, FKept.constScanLine(Y), Row);
  FPutBack = true;
  return true;
}

void TPanelBack::Keep(const QImage* Target, const TRect& Rect, const TZuzCanvas& Canvas)
{
  // Rows are copied as width times 4 bytes, 1200 for 300 pixels, so other depths are not kept.
  if (!Target || Target != FImage || FLook == 0 || Target->isNull() || Target->depth() != 32)
    return;
  // A shared buffer is replaced rather than written, as bits() would first copy old pixels that
  // are about to be overwritten.
  if (FKept.size() != Target->size() || FKept.format() != Target->format() || !FKept.isDetached())
    FKept = QImage(Target->size(), Target->format());
  if (FKept.isNull())
    return; // no room for it: the back is painted each time
  const size_t Row = static_cast<size_t>(Target->width()) * 4;
  uchar* To = FKept.bits();
  const qsizetype ToStride = FKept.bytesPerLine();
  for (int Y = 0; Y < Target->height(); ++Y)
    std::memcpy(To + Y * ToStride, Target->constScanLine(Y), Row);
  if (!FPen)
    FPen = std::make_unique<TZuzPen>();
  if (!FBrush)
    FBrush = std::make_unique<TZuzBrush>();
  FPen->Assign(Canvas.Pen());
  FBrush->Assign(Canvas.Brush());
  FKeptLook = FLook;
  FLeft = Rect.Left;
  FTop = Rect.Top;
  FRight = Rect.Right;
  FBottom = Rect.Bottom;
}
