/*
 * Wraps a QRegion behind TRegion so that the rest of the program works with TRect and TPoint. The
 * builders first put a rectangle's edges in order, then hand Qt a shape by left, top, width and
 * height; BoundingRect turns the result back into exclusive right and bottom edges. Combine makes
 * a new region and leaves both operands as they were.
 */
#include "platform/Region.h"

#include <QPainterPath>
#include <QPolygon>
#include <QRegion>

// Each constructor allocates D and assignment never replaces it, so the other methods use it
// without a null check.
TRegion::TRegion() : D(std::make_unique<QRegion>()) {}
TRegion::~TRegion() = default;
TRegion::TRegion(const TRegion& Other) : D(std::make_unique<QRegion>(*Other.D)) {}
TRegion::TRegion(const QRegion& R) : D(std::make_unique<QRegion>(R)) {}

TRegion& TRegion::operator=(const TRegion& Other)
{
  *D = *Other.D;
  return *this;
}

// Accepts edges in either order: Left 10 and Right 2 give left 2, width 8. Width and height are
// passed because QRect's own right() is one less than the exclusive edge.
static QRect NormalizedQRect(const TRect& R)
{
  const int32_t L = std::min(R.Left, R.Right), T = std::min(R.Top, R.Bottom);
  const int32_t Rt = std::max(R.Left, R.Right), B = std::max(R.Top, R.Bottom);
  return QRect(L, T, Rt - L, B - T);
}

TRegion TRegion::FromRect(const TRect& R) { return TRegion(QRegion(NormalizedQRect(R))); }

TRegion TRegion::FromEllipse(const TRect& R)
{
  const QRect Q = NormalizedQRect(R);
  // An empty rectangle holds no pixels, so no ellipse is tried.
  if (Q.isEmpty())
    return TRegion();
  return TRegion(QRegion(Q, QRegion::Ellipse));
}

TRegion TRegion::FromRoundRect(const TRect& R, int32_t CornerW, int32_t CornerH)
{
  const QRect Q = NormalizedQRect(R);
  if (Q.isEmpty())
    return TRegion();
  QPainterPath P;
  // The corner sizes are whole ellipse diameters and Qt wants radii, so CornerW 10 becomes 5.0; a
  // negative size counts as its positive.
  P.addRoundedRect(QRectF(Q), std::abs(CornerW) / 2.0, std::abs(CornerH) / 2.0);
  return TRegion(QRegion(P.toFillPolygon().toPolygon(), Qt::OddEvenFill));
}

TRegion TRegion::FromPolygon(std::span<const TPoint> Points)
{
  // Fewer than three points enclose no area.
  if (Points.size() < 3)
    return TRegion();
  QPolygon Poly(static_cast<int>(Points.size()));
  for (size_t i = 0; i < Points.size(); ++i)
    Poly[static_cast<int>(i)] = QPoint(Points[i].X, Points[i].Y);
  return TRegion(QRegion(Poly, Qt::OddEvenFill));
}

bool TRegion::IsEmpty() const { return D->isEmpty(); }
bool TRegion::Contains(int32_t X, int32_t Y) const { return D->contains(QPoint(X, Y)); }

TRect TRegion::BoundingRect() const
{
  const QRect B = D->boundingRect();
  if (B.isEmpty())
    return TRect{};
  // Adding the width restores the exclusive edge: pixels 0 to 9 give Right 10, where B.right()
  // would give 9.
  return TRect{B.left(), B.top(), B.left() + B.width(), B.top() + B.height()};
}

TRegion TRegion::Combine(const TRegion& A, const TRegion& B, TRegionMode Mode)
{
  switch (Mode) {
  case RGN_AND:
    return TRegion(A.D->intersected(*B.D));
  case RGN_OR:
    return TRegion(A.D->united(*B.D));
  case RGN_XOR:
    return TRegion(A.D->xored(*B.D));
  case RGN_DIFF:
    return TRegion(A.D->subtracted(*B.D));
  case RGN_COPY:
    return A;
  }
  // A mode outside those listed gives a copy of A, as RGN_COPY does.
  return A;
}

bool TRegion::operator==(const TRegion& Other) const { return *D == *Other.D; }

// The reference lives no longer than this TRegion, and assigning to the region changes what it
// shows.
const QRegion& TRegion::AsQRegion() const { return *D; }
