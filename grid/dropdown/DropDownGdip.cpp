// Drawn with Qt's anti-aliased painter; the grid's GDI+ wrapper is meant
// to take this over, and only this file then changes.
#include "grid/dropdown/DropDownGdip.h"

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/QtConvert.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace DropDownGdip {

namespace {

QColor GdipColour(TColor C, uint8_t Alpha)
{
  QColor Q = ToQColor(C);
  Q.setAlpha(Alpha);
  return Q;
}

// The canvas painter, anti-aliased, with its state restored on return.
struct TGdipPainter {
  QPainter* P = nullptr;
  explicit TGdipPainter(TCanvas* Canvas) : P(Canvas ? Canvas->Painter() : nullptr)
  {
    if (!P)
      return;
    P->save();
    P->setRenderHint(QPainter::Antialiasing, true);
    P->setRenderHint(QPainter::TextAntialiasing, true);
  }
  ~TGdipPainter()
  {
    if (P)
      P->restore();
  }
  TGdipPainter(const TGdipPainter&) = delete;
  TGdipPainter& operator=(const TGdipPainter&) = delete;
  explicit operator bool() const { return P != nullptr; }
};

QLinearGradient GdipGradient(const QRectF& R, TLinearMode Mode)
{
  switch (Mode) {
  case lmHorizontal:
    return QLinearGradient(R.topLeft(), R.topRight());
  case lmForwardDiagonal:
    return QLinearGradient(R.topLeft(), R.bottomRight());
  case lmBackwardDiagonal:
    return QLinearGradient(R.topRight(), R.bottomLeft());
  case lmVertical:
    break;
  }
  return QLinearGradient(R.topLeft(), R.bottomLeft());
}

QPainterPath GdipShapePath(const TShape& S)
{
  QPainterPath Path;
  const QRectF R(S.R.Left, S.R.Top, S.R.Width(), S.R.Height());
  if (S.Kind == skCircle)
    Path.addEllipse(QPointF(S.Centre.X, S.Centre.Y), S.Radius, S.Radius);
  else if (S.Kind == skRoundRect)
    Path.addRoundedRect(R, S.Corner, S.Corner);
  else
    Path.addRect(R);
  return Path;
}

QPointF Q(TPointF P) { return QPointF(P.X, P.Y); }

} // namespace

void FillLinear(TCanvas* Canvas, const TRect& R, TColor Color1, uint8_t Alpha1, TColor Color2, uint8_t Alpha2,
                TLinearMode Mode)
{
  TGdipPainter G(Canvas);
  if (!G || Color1 == clNone || Color2 == clNone || R.Width() <= 0 || R.Height() <= 0)
    return;
  const QRectF F(R.Left, R.Top, R.Width(), R.Height());
  QLinearGradient L = GdipGradient(F, Mode);
  L.setColorAt(0, GdipColour(Color1, Alpha1));
  L.setColorAt(1, GdipColour(Color2, Alpha2));
  G.P->fillRect(F, L);
}

void FillRect(TCanvas* Canvas, const TRect& R, TColor Color, uint8_t Alpha)
{
  TGdipPainter G(Canvas);
  if (!G || Color == clNone)
    return;
  G.P->fillRect(QRectF(R.Left, R.Top, R.Width(), R.Height()), GdipColour(Color, Alpha));
}

void FrameRect(TCanvas* Canvas, int32_t X, int32_t Y, int32_t W, int32_t H, TColor Color, uint8_t Alpha)
{
  TGdipPainter G(Canvas);
  if (!G || Color == clNone)
    return;
  G.P->setPen(QPen(GdipColour(Color, Alpha), 1));
  G.P->setBrush(Qt::NoBrush);
  G.P->drawRect(QRectF(X + 0.5, Y + 0.5, W, H));
}

void Line(TCanvas* Canvas, TPointF A, TPointF B, TColor Color, double Width, uint8_t Alpha)
{
  const TPointF Pts[] = {A, B};
  Polyline(Canvas, Pts, Color, Width, Alpha);
}

void Polyline(TCanvas* Canvas, std::span<const TPointF> Points, TColor Color, double Width, uint8_t Alpha)
{
  TGdipPainter G(Canvas);
  if (!G || Color == clNone || Points.size() < 2)
    return;
  G.P->setPen(QPen(GdipColour(Color, Alpha), Width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  QPolygonF Poly;
  for (const TPointF& P : Points)
    Poly << Q(P);
  G.P->drawPolyline(Poly);
}

void FillPolygon(TCanvas* Canvas, std::span<const TPointF> Points, TColor Color, uint8_t Alpha)
{
  TGdipPainter G(Canvas);
  if (!G || Color == clNone || Points.size() < 3)
    return;
  QPolygonF Poly;
  for (const TPointF& P : Points)
    Poly << Q(P);
  G.P->setPen(Qt::NoPen);
  G.P->setBrush(GdipColour(Color, Alpha));
  G.P->drawPolygon(Poly);
}

void FillShapeLinear(TCanvas* Canvas, const TShape& Shape, TColor Color1, TColor Color2, TLinearMode Mode)
{
  TGdipPainter G(Canvas);
  if (!G || Color1 == clNone || Color2 == clNone)
    return;
  const QRectF F(Shape.R.Left, Shape.R.Top, Shape.R.Width(), Shape.R.Height());
  QLinearGradient L = GdipGradient(F, Mode);
  L.setColorAt(0, GdipColour(Color1, 255));
  L.setColorAt(1, GdipColour(Color2, 255));
  G.P->fillPath(GdipShapePath(Shape), L);
}

void FillShapeRadial(TCanvas* Canvas, const TShape& Shape, TColor Centre, TColor Surround)
{
  TGdipPainter G(Canvas);
  if (!G || Centre == clNone || Surround == clNone)
    return;
  const QRectF F(Shape.R.Left, Shape.R.Top, Shape.R.Width(), Shape.R.Height());
  // The path's own edge is the surround: as far as the farthest corner for
  // the rectangles, the radius for the circle.
  const double Reach = Shape.Kind == skCircle ? Shape.Radius : std::hypot(F.width(), F.height()) / 2;
  QRadialGradient Rg(Q(Shape.Centre), Reach > 0 ? Reach : 1);
  Rg.setColorAt(0, GdipColour(Centre, 255));
  Rg.setColorAt(1, GdipColour(Surround, 255));
  G.P->fillPath(GdipShapePath(Shape), Rg);
}

void DrawShape(TCanvas* Canvas, const TShape& Shape, TColor Color, double Width, uint8_t Alpha)
{
  TGdipPainter G(Canvas);
  if (!G || Color == clNone || Width <= 0)
    return;
  G.P->setPen(QPen(GdipColour(Color, Alpha), Width));
  G.P->setBrush(Qt::NoBrush);
  G.P->drawPath(GdipShapePath(Shape));
}

void FillEllipse(TCanvas* Canvas, TPointF Centre, double Diameter, TColor Color)
{
  TGdipPainter G(Canvas);
  if (!G || Color == clNone || Diameter <= 0)
    return;
  G.P->setPen(Qt::NoPen);
  G.P->setBrush(GdipColour(Color, 255));
  G.P->drawEllipse(Q(Centre), Diameter / 2, Diameter / 2);
}

void DrawEllipse(TCanvas* Canvas, TPointF Centre, double Diameter, TColor Color, double Width)
{
  TGdipPainter G(Canvas);
  if (!G || Color == clNone || Diameter <= 0 || Width <= 0)
    return;
  G.P->setPen(QPen(GdipColour(Color, 255), Width));
  G.P->setBrush(Qt::NoBrush);
  G.P->drawEllipse(Q(Centre), Diameter / 2, Diameter / 2);
}

void DrawCentredText(TCanvas* Canvas, const TFont* Font, const String& Text, const TRect& R)
{
  TGdipPainter G(Canvas);
  if (!G || !Font)
    return;
  G.P->setFont(ToQFont(*Font));
  G.P->setPen(GdipColour(Font->Color(), 255));
  G.P->drawText(QRectF(R.Left, R.Top, R.Width(), R.Height()), Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic,
                Text);
}

} // namespace DropDownGdip
