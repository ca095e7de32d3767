#include "platform/Metafile.h"
#include "platform/MetafileReader.h"
#include "platform/MetafileRecords.h"

#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QByteArray>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// ---- The record writer -------------------------------------------------------------------
//
// One writer serves both forms: the enhanced form's records are 32-bit
// (sizes in bytes), the Windows form's 16-bit (sizes in words); both keep
// pens, brushes and fonts as numbered objects that are created, selected
// and deleted. Coordinates are device pixels of the recording, limited to
// the 16-bit range both forms' point records hold.

namespace {

using namespace MetaRecords;

// Repeated or reflected gradients are written band by band up to this many
// periods across the figure; beyond it the end colours pad.
constexpr int MaxGradientPeriods = 64;
constexpr int32_t TA_BASELINE_LEFT = 24; // TA_BASELINE | TA_LEFT | TA_NOUPDATECP

int16_t Clamp16(double V) { return static_cast<int16_t>(std::clamp(std::lround(V), -32767L, 32767L)); }

// The area a polygon encloses (its winding ignored).
double PolygonArea(const QPolygonF& P)
{
  double Twice = 0;
  for (qsizetype I = 0, J = P.size() - 1; I < P.size(); J = I++)
    Twice += P[J].x() * P[I].y() - P[I].x() * P[J].y();
  return std::abs(Twice) / 2;
}

uint32_t ColorRef(const QColor& C)
{
  return uint32_t(C.red()) | (uint32_t(C.green()) << 8) | (uint32_t(C.blue()) << 16);
}

// Bytes of one record, little-endian.
class MetaRecord {
public:
  void U8(uint8_t V) { B.append(char(V)); }
  void U16(uint16_t V)
  {
    char T[2];
    qToLittleEndian(V, T);
    B.append(T, 2);
  }
  void U32(uint32_t V)
  {
    char T[4];
    qToLittleEndian(V, T);
    B.append(T, 4);
  }
  void I16(int16_t V) { U16(static_cast<uint16_t>(V)); }
  void I32(int32_t V) { U32(static_cast<uint32_t>(V)); }
  void F32(float V)
  {
    uint32_t U;
    std::memcpy(&U, &V, 4);
    U32(U);
  }
  void Bytes(const QByteArray& V) { B.append(V); }
  void PadTo(int Multiple)
  {
    while (B.size() % Multiple)
      B.append('\0');
  }
  QByteArray B;
};

// A 32-bit bottom-up device-independent bitmap: its header and its pixels.
void AppendDib(MetaRecord& R, const QImage& Source)
{
  const QImage Img = Source.convertToFormat(QImage::Format_RGB32);
  R.U32(40);
  R.I32(Img.width());
  R.I32(Img.height());
  R.U16(1);
  R.U16(32);
  R.U32(0); // BI_RGB
  R.U32(uint32_t(Img.width() * Img.height() * 4));
  R.I32(3780); // 96 dpi in pixels per metre
  R.I32(3780);
  R.U32(0);
  R.U32(0);
  for (int Y = Img.height() - 1; Y >= 0; --Y) {
    const auto* Line = reinterpret_cast<const QRgb*>(Img.constScanLine(Y));
    for (int X = 0; X < Img.width(); ++X)
      R.U32(Line[X] & 0x00FFFFFFu); // blue, green, red, 0 in memory order
  }
}

class MetaWriter {
public:
  MetaWriter(bool Enhanced, int W, int H) : FEnhanced(Enhanced), FW(std::max(1, W)), FH(std::max(1, H)) {}

  void Start()
  {
    if (!FEnhanced) {
      // The logical space is the picture's pixels.
      Rec16(META_SETWINDOWORG, {0, 0});
      Rec16(META_SETWINDOWEXT, {int16_t(FH), int16_t(FW)});
    }
    Mode(EMR_SETBKMODE, META_SETBKMODE, MetaTransparent);
    Mode(EMR_SETTEXTALIGN, META_SETTEXTALIGN, TA_BASELINE_LEFT);
    // The state every clip change returns to: stock objects, no clip.
    Simple(EMR_SAVEDC, META_SAVEDC);
  }

  // ---- Objects ---------------------------------------------------------------------
  void SetPen(const QPen& Pen, double Scale)
  {
    uint32_t Style = PS_SOLID;
    switch (Pen.style()) {
    case Qt::NoPen:
      Style = PS_NULL;
      break;
    case Qt::DashLine:
    case Qt::CustomDashLine:
      Style = PS_DASH;
      break;
    case Qt::DotLine:
      Style = PS_DOT;
      break;
    case Qt::DashDotLine:
      Style = PS_DASHDOT;
      break;
    case Qt::DashDotDotLine:
      Style = PS_DASHDOTDOT;
      break;
    default:
      break;
    }
    const int Width = Pen.isCosmetic() ? std::max(1, Pen.width()) : std::max(1, int(std::lround(Pen.widthF() * Scale)));
    const uint32_t Color = ColorRef(Pen.color());
    const QByteArray Key =
        QByteArray::number(Style) + ',' + QByteArray::number(Width) + ',' + QByteArray::number(Color);
    if (Key == FPenKey)
      return;
    FPenKey = Key;
    MetaRecord R;
    int Slot = NewSlot();
    if (FEnhanced) {
      R.U32(uint32_t(Slot));
      R.U32(Style);
      R.I32(Width);
      R.I32(0);
      R.U32(Color);
      Emit(EMR_CREATEPEN, R);
    } else {
      R.U16(uint16_t(Style));
      R.I16(int16_t(Width));
      R.I16(0);
      R.U32(Color);
      Emit16(META_CREATEPENINDIRECT, R);
    }
    Replace(FPen, Slot);
  }

  // A texture brush (a picture, a hatch) is a pattern in the enhanced form,
  // laid from the device point its ToDevice transform puts the picture's
  // corner at; the Windows form, and a gradient that is not shaded by
  // GradientFill, fill with one colour: the picture's mean, the gradient's
  // first.
  void SetBrush(const QBrush& Brush, const QTransform& ToDevice = QTransform())
  {
    const bool None = Brush.style() == Qt::NoBrush;
    QColor C = Brush.color();
    if (const QGradient* G = Brush.gradient(); G && !G->stops().isEmpty())
      C = G->stops().front().second;
    if (Brush.style() == Qt::TexturePattern) {
      const QImage Img = Brush.textureImage();
      if (!Img.isNull()) {
        if (FEnhanced) {
          SetPatternBrush(Img, Brush.transform() * ToDevice);
          return;
        }
        C = Img.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
      }
    }
    const uint32_t Style = None ? BS_NULL : BS_SOLID;
    const uint32_t Color = ColorRef(C);
    const QByteArray Key = QByteArray::number(Style) + ',' + QByteArray::number(Color);
    if (Key == FBrushKey)
      return;
    FBrushKey = Key;
    MetaRecord R;
    int Slot = NewSlot();
    if (FEnhanced) {
      R.U32(uint32_t(Slot));
      R.U32(Style);
      R.U32(Color);
      R.U32(0);
      Emit(EMR_CREATEBRUSHINDIRECT, R);
    } else {
      R.U16(uint16_t(Style));
      R.U32(Color);
      R.U16(0);
      Emit16(META_CREATEBRUSHINDIRECT, R);
    }
    Replace(FBrush, Slot);
  }

  void SetPatternBrush(const QImage& Texture, const QTransform& ToDevice)
  {
    // The device has no brush transform: a turned or scaled texture is
    // turned or scaled into a picture of its own, laid from where its
    // corner lands.
    QTransform Shape(ToDevice.m11(), ToDevice.m12(), ToDevice.m21(), ToDevice.m22(), 0, 0);
    QImage Img = Shape.isIdentity() ? Texture : Texture.transformed(Shape, Qt::SmoothTransformation);
    const QRectF Placed = ToDevice.mapRect(QRectF(QPointF(0, 0), QSizeF(Texture.size())));
    if (Img.isNull())
      return;
    Img = Img.convertToFormat(QImage::Format_RGB32);
    const QPoint Origin(int(std::lround(Placed.left())), int(std::lround(Placed.top())));
    const QByteArray Key = "pattern," + QByteArray::number(Texture.cacheKey()) + ',' + QByteArray::number(Shape.m11()) +
                           ',' + QByteArray::number(Shape.m12()) + ',' + QByteArray::number(Shape.m21()) + ',' +
                           QByteArray::number(Shape.m22());
    SetBrushOrigin(Origin);
    if (Key == FBrushKey)
      return;
    FBrushKey = Key;
    MetaRecord R;
    const int Slot = NewSlot();
    const uint32_t Bits = uint32_t(Img.width() * Img.height() * 4);
    R.U32(uint32_t(Slot));
    R.U32(0);      // DIB_RGB_COLORS
    R.U32(8 + 24); // the bitmap header, after these fields
    R.U32(40);
    R.U32(8 + 24 + 40);
    R.U32(Bits);
    AppendDib(R, Img);
    Emit(EMR_CREATEDIBPATTERNBRUSHPT, R);
    Replace(FBrush, Slot);
  }

  // Areas (device polygons) shaded by a linear gradient whose points map to
  // the device through ToDevice: the enhanced form clips to the areas and
  // fills their box with Gouraud triangles, one pair per band between two
  // stops, exact for a linear gradient. False when this form or this
  // gradient has no such record (the caller fills with SetBrush's colour).
  bool GradientFill(const QList<QPolygonF>& Areas, const QGradient& G, const QTransform& ToDevice)
  {
    if (!FEnhanced || G.type() != QGradient::LinearGradient || G.coordinateMode() != QGradient::LogicalMode ||
        G.stops().isEmpty() || Areas.isEmpty())
      return false;
    const auto& L = static_cast<const QLinearGradient&>(G);
    const QPointF S = ToDevice.map(L.start()), F = ToDevice.map(L.finalStop());
    const QPointF D = F - S;
    const double Length = std::hypot(D.x(), D.y());
    if (!(Length > 1e-6))
      return false;
    QRectF Box;
    for (const QPolygonF& P : Areas)
      Box = Box.united(P.boundingRect());
    if (Box.isEmpty())
      return true;
    const QPointF U = D / Length, V(-U.y(), U.x());
    // The box's corners in gradient position (along) and across.
    double T0 = 1e300, T1 = -1e300, V0 = 1e300, V1 = -1e300;
    for (const QPointF& C : {Box.topLeft(), Box.topRight(), Box.bottomLeft(), Box.bottomRight()}) {
      const QPointF Q = C - S;
      const double T = (Q.x() * U.x() + Q.y() * U.y()) / Length, A = Q.x() * V.x() + Q.y() * V.y();
      T0 = std::min(T0, T);
      T1 = std::max(T1, T);
      V0 = std::min(V0, A);
      V1 = std::max(V1, A);
    }
    V0 -= 1;
    V1 += 1;
    std::vector<std::pair<double, QColor>> Bands = GradientBands(G, T0, T1);
    MetaRecord R;
    R.I32(int32_t(std::floor(Box.left())));
    R.I32(int32_t(std::floor(Box.top())));
    R.I32(int32_t(std::ceil(Box.right())));
    R.I32(int32_t(std::ceil(Box.bottom())));
    const size_t NBands = Bands.size() - 1;
    R.U32(uint32_t(NBands * 4));
    R.U32(uint32_t(NBands * 2));
    R.U32(GRADIENT_FILL_TRIANGLE);
    const auto Vertex = [&](double T, double Across, const QColor& C) {
      const QPointF P = S + U * (T * Length) + V * Across;
      R.I32(int32_t(std::lround(std::clamp(P.x(), -1e8, 1e8))));
      R.I32(int32_t(std::lround(std::clamp(P.y(), -1e8, 1e8))));
      R.U16(uint16_t(C.red() << 8));
      R.U16(uint16_t(C.green() << 8));
      R.U16(uint16_t(C.blue() << 8));
      R.U16(0);
    };
    for (size_t I = 0; I < NBands; ++I) {
      const auto& [TA, CA] = Bands[I];
      const auto& [TB, CB] = Bands[I + 1];
      Vertex(TA, V0, CA);
      Vertex(TA, V1, CA);
      Vertex(TB, V1, CB);
      Vertex(TB, V0, CB);
    }
    for (size_t I = 0; I < NBands; ++I) {
      const uint32_t B = uint32_t(I * 4);
      for (uint32_t K : {B, B + 1, B + 2, B, B + 2, B + 3})
        R.U32(K);
    }
    Simple(EMR_SAVEDC, 0);
    ClipPath(Areas, RGN_AND);
    Emit(EMR_GRADIENTFILL, R);
    MetaRecord Restore;
    Restore.I32(-1);
    Emit(EMR_RESTOREDC, Restore);
    return true;
  }

  // Escapement: the baseline's angle in tenths of a degree, anticlockwise
  // on the device.
  void SetFont(const QFont& Font, int PixelHeight, int Escapement)
  {
    const QByteArray Key = Font.family().toUtf8() + ',' + QByteArray::number(PixelHeight) + ',' +
                           QByteArray::number(Font.weight()) + (Font.italic() ? "i" : "") +
                           (Font.underline() ? "u" : "") + (Font.strikeOut() ? "s" : "") + '@' +
                           QByteArray::number(Escapement);
    if (Key == FFontKey)
      return;
    FFontKey = Key;
    // Qt's weights (100..900 in the same scale) are the device's.
    const int Weight = std::clamp(int(Font.weight()), 100, 900);
    MetaRecord R;
    int Slot = NewSlot();
    const String Face = Font.family().left(31);
    // The characters stand on the baseline: their orientation is its
    // escapement.
    if (FEnhanced) {
      R.U32(uint32_t(Slot));
      R.I32(-PixelHeight);
      R.I32(0);
      R.I32(Escapement);
      R.I32(Escapement);
      R.I32(Weight);
    } else {
      R.I16(int16_t(-PixelHeight));
      R.I16(0);
      R.I16(int16_t(Escapement));
      R.I16(int16_t(Escapement));
      R.I16(int16_t(Weight));
    }
    R.U8(Font.italic());
    R.U8(Font.underline());
    R.U8(Font.strikeOut());
    R.U8(FEnhanced ? 1 : 0); // DEFAULT_CHARSET; the Windows form's text is ANSI
    R.U8(0);
    R.U8(0);
    R.U8(4); // antialiased
    R.U8(0);
    for (int I = 0; I < 32; ++I) {
      const ushort Ch = I < Face.size() ? Face.at(I).unicode() : 0;
      if (FEnhanced)
        R.U16(Ch);
      else
        R.U8(Ch < 256 ? uint8_t(Ch) : uint8_t('?'));
    }
    if (FEnhanced)
      Emit(EMR_EXTCREATEFONTINDIRECTW, R);
    else
      Emit16(META_CREATEFONTINDIRECT, R);
    Replace(FFont, Slot);
  }

  void SetTextColor(const QColor& C)
  {
    const uint32_t V = ColorRef(C);
    if (V == FTextColor)
      return;
    FTextColor = V;
    MetaRecord R;
    R.U32(V);
    FEnhanced ? Emit(EMR_SETTEXTCOLOR, R) : Emit16(META_SETTEXTCOLOR, R);
  }

  void SetFillRule(Qt::FillRule Rule)
  {
    const int V = Rule == Qt::WindingFill ? 2 : 1;
    if (V != FFillRule) {
      FFillRule = V;
      Mode(EMR_SETPOLYFILLMODE, META_SETPOLYFILLMODE, V);
    }
  }

  // Back to no clip (the saved start state), then the clip in device
  // pixels when there is one; the objects in use are selected again. A
  // rectangle is a clip rectangle in both forms; any other shape is a clip
  // path in the enhanced form, and its bounding rectangle in the Windows
  // form, which has no clip path: there fills are cut to the shape as they
  // are written (ShapeClip).
  void SetClip(const QPainterPath* Clip)
  {
    QList<QPolygonF> Areas;
    QRect Box;
    bool IsRect = true;
    if (Clip) {
      const QPainterPath Outline = Clip->simplified();
      Areas = Outline.toFillPolygons();
      Box = Outline.boundingRect().toAlignedRect();
      IsRect = Areas.size() <= 1 &&
               (Areas.isEmpty() || std::abs(PolygonArea(Areas.front()) - double(Box.width()) * Box.height()) < 0.5);
    }
    if (!Clip && !FClipped)
      return;
    if (Clip && FClipped && Areas == FClipAreas && Box == FClipBox)
      return;
    MetaRecord Restore;
    if (FEnhanced) {
      Restore.I32(-1);
      Emit(EMR_RESTOREDC, Restore);
    } else {
      Restore.I16(-1);
      Emit16(META_RESTOREDC, Restore);
    }
    Simple(EMR_SAVEDC, META_SAVEDC);
    for (int Slot : {FPen, FBrush, FFont})
      if (Slot >= 0)
        Select(Slot);
    if (FBrushOrigin != QPoint(0, 0)) {
      const QPoint O = FBrushOrigin;
      FBrushOrigin = QPoint(0, 0);
      SetBrushOrigin(O);
    }
    if (FTextColor != 0xFFFFFFFFu) {
      const uint32_t C = FTextColor;
      FTextColor = 0xFFFFFFFFu;
      SetTextColor(QColor(int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF)));
    }
    const int Rule = FFillRule;
    FFillRule = 0;
    FClipped = Clip != nullptr;
    FClipAreas = Areas;
    FClipBox = Box;
    FShapeClip = QPainterPath();
    if (Clip && !IsRect && FEnhanced) {
      // The polygons of a simplified shape are its outlines and its holes:
      // alternate filling makes the area of either fill rule.
      SetFillRule(Qt::OddEvenFill);
      ClipPath(Areas, RGN_COPY);
    } else if (Clip) {
      if (!IsRect)
        FShapeClip = Clip->simplified();
      MetaRecord R;
      if (FEnhanced) {
        R.I32(Box.left());
        R.I32(Box.top());
        R.I32(Box.right() + 1);
        R.I32(Box.bottom() + 1);
        Emit(EMR_INTERSECTCLIPRECT, R);
      } else {
        R.I16(Clamp16(Box.bottom() + 1));
        R.I16(Clamp16(Box.right() + 1));
        R.I16(Clamp16(Box.top()));
        R.I16(Clamp16(Box.left()));
        Emit16(META_INTERSECTCLIPRECT, R);
      }
    }
    if (Rule)
      SetFillRule(Rule == 2 ? Qt::WindingFill : Qt::OddEvenFill);
  }

  // The enhanced form's clip combined (Mode) with the area of Areas.
  void ClipPath(const QList<QPolygonF>& Areas, TRegionMode Mode)
  {
    Simple(EMR_BEGINPATH, 0);
    for (const QPolygonF& P : Areas)
      Poly(P, true);
    Simple(EMR_ENDPATH, 0);
    MetaRecord R;
    R.U32(uint32_t(Mode));
    Emit(EMR_SELECTCLIPPATH, R);
  }

  // The clip shape fills are cut to in the Windows form (empty: none).
  const QPainterPath& ShapeClip() const { return FShapeClip; }

  bool Enhanced() const { return FEnhanced; }

  // ---- Figures ---------------------------------------------------------------------
  void Poly(const QPolygonF& P, bool Closed)
  {
    if (P.size() < 2)
      return;
    MetaRecord R;
    if (FEnhanced) {
      Bounds(R, P.boundingRect());
      R.U32(uint32_t(P.size()));
      for (const QPointF& Q : P) {
        R.I16(Clamp16(Q.x()));
        R.I16(Clamp16(Q.y()));
      }
      Emit(Closed ? EMR_POLYGON16 : EMR_POLYLINE16, R);
    } else {
      R.I16(int16_t(std::min<qsizetype>(P.size(), 32767)));
      for (qsizetype I = 0; I < std::min<qsizetype>(P.size(), 32767); ++I) {
        R.I16(Clamp16(P[I].x()));
        R.I16(Clamp16(P[I].y()));
      }
      Emit16(Closed ? META_POLYGON : META_POLYLINE, R);
    }
  }

  void PolyPolygon(const QList<QPolygonF>& Polys)
  {
    if (Polys.isEmpty())
      return;
    if (Polys.size() == 1) {
      Poly(Polys.front(), true);
      return;
    }
    MetaRecord R;
    qsizetype Total = 0;
    QRectF Box;
    for (const QPolygonF& P : Polys) {
      Total += P.size();
      Box = Box.united(P.boundingRect());
    }
    if (FEnhanced) {
      Bounds(R, Box);
      R.U32(uint32_t(Polys.size()));
      R.U32(uint32_t(Total));
      for (const QPolygonF& P : Polys)
        R.U32(uint32_t(P.size()));
    } else {
      R.U16(uint16_t(Polys.size()));
      for (const QPolygonF& P : Polys)
        R.U16(uint16_t(P.size()));
    }
    for (const QPolygonF& P : Polys)
      for (const QPointF& Q : P) {
        R.I16(Clamp16(Q.x()));
        R.I16(Clamp16(Q.y()));
      }
    FEnhanced ? Emit(EMR_POLYPOLYGON16, R) : Emit16(META_POLYPOLYGON, R);
  }

  // A path of figures (closed ones as polygons, open ones as polylines),
  // filled and / or stroked as one: the enhanced form keeps it as a path;
  // the Windows form, which has none, fills the closed figures as one
  // polygon set and strokes every figure.
  void Path(const QList<QPolygonF>& Figures, const std::vector<bool>& Closed, bool Fill, bool Stroke)
  {
    if (Figures.isEmpty() || (!Fill && !Stroke))
      return;
    if (FEnhanced) {
      Simple(EMR_BEGINPATH, 0);
      QRectF Box;
      for (qsizetype I = 0; I < Figures.size(); ++I) {
        Poly(Figures[I], Closed[size_t(I)]);
        Box = Box.united(Figures[I].boundingRect());
      }
      Simple(EMR_ENDPATH, 0);
      MetaRecord R;
      Bounds(R, Box);
      Emit(Fill && Stroke ? EMR_STROKEANDFILLPATH : Fill ? EMR_FILLPATH : EMR_STROKEPATH, R);
      return;
    }
    if (Fill) {
      QList<QPolygonF> Areas;
      for (qsizetype I = 0; I < Figures.size(); ++I)
        if (Closed[size_t(I)] && Figures[I].size() > 2)
          Areas << Figures[I];
      PolyPolygon(Areas);
    }
    if (Stroke)
      for (const QPolygonF& F : Figures)
        Poly(F, false);
  }

  void Ellipse(const QRectF& Box)
  {
    MetaRecord R;
    if (FEnhanced) {
      R.I32(Clamp16(Box.left()));
      R.I32(Clamp16(Box.top()));
      R.I32(Clamp16(Box.right()));
      R.I32(Clamp16(Box.bottom()));
      Emit(EMR_ELLIPSE, R);
    } else {
      R.I16(Clamp16(Box.bottom()));
      R.I16(Clamp16(Box.right()));
      R.I16(Clamp16(Box.top()));
      R.I16(Clamp16(Box.left()));
      Emit16(META_ELLIPSE, R);
    }
  }

  void Text(const QPointF& At, const String& Text, const std::vector<int>& Dx)
  {
    const int N = int(std::min<qsizetype>(Text.size(), 8192));
    if (N == 0)
      return;
    MetaRecord R;
    const int X = Clamp16(At.x()), Y = Clamp16(At.y());
    if (FEnhanced) {
      int Sum = 0;
      for (int I = 0; I < N; ++I)
        Sum += Dx[size_t(I)];
      R.I32(X);
      R.I32(Y - 1000);
      R.I32(X + Sum);
      R.I32(Y + 1000);
      R.U32(1);    // GM_COMPATIBLE
      R.F32(1.0f); // exScale
      R.F32(1.0f); // eyScale
      R.I32(X);    // reference point
      R.I32(Y);
      R.U32(uint32_t(N));
      const uint32_t StringOffset = 8 + 16 + 12 + 40;
      const uint32_t StringBytes = uint32_t((N * 2 + 3) / 4 * 4);
      R.U32(StringOffset);
      R.U32(0); // options
      R.I32(0); // no clip rectangle
      R.I32(0);
      R.I32(-1);
      R.I32(-1);
      R.U32(StringOffset + StringBytes);
      for (int I = 0; I < N; ++I)
        R.U16(Text.at(I).unicode());
      R.PadTo(4);
      for (int I = 0; I < N; ++I)
        R.I32(Dx[size_t(I)]);
      Emit(EMR_EXTTEXTOUTW, R);
    } else {
      R.I16(int16_t(Y));
      R.I16(int16_t(X));
      R.I16(int16_t(N));
      R.U16(0);
      for (int I = 0; I < N; ++I) {
        const ushort Ch = Text.at(I).unicode();
        R.U8(Ch < 256 ? uint8_t(Ch) : uint8_t('?'));
      }
      R.PadTo(2);
      for (int I = 0; I < N; ++I)
        R.I16(int16_t(Dx[size_t(I)]));
      Emit16(META_EXTTEXTOUT, R);
    }
  }

  void Picture(const QRectF& Dest, const QImage& Img)
  {
    if (Img.isNull())
      return;
    const int DX = Clamp16(Dest.left()), DY = Clamp16(Dest.top());
    const int DW = std::max(1, int(std::lround(Dest.width()))), DH = std::max(1, int(std::lround(Dest.height())));
    MetaRecord R;
    if (FEnhanced) {
      const uint32_t Header = 8 + 16 + 14 * 4;
      const uint32_t Bits = uint32_t(Img.width() * Img.height() * 4);
      R.I32(DX);
      R.I32(DY);
      R.I32(DX + DW - 1);
      R.I32(DY + DH - 1);
      R.I32(DX);
      R.I32(DY);
      R.I32(0);
      R.I32(0);
      R.I32(Img.width());
      R.I32(Img.height());
      R.U32(Header);
      R.U32(40);
      R.U32(Header + 40);
      R.U32(Bits);
      R.U32(0); // DIB_RGB_COLORS
      R.U32(SRCCOPY);
      R.I32(DW);
      R.I32(DH);
      AppendDib(R, Img);
      Emit(EMR_STRETCHDIBITS, R);
    } else {
      R.U32(SRCCOPY);
      R.U16(0);
      R.I16(int16_t(Img.height()));
      R.I16(int16_t(Img.width()));
      R.I16(0);
      R.I16(0);
      R.I16(int16_t(DH));
      R.I16(int16_t(DW));
      R.I16(int16_t(DY));
      R.I16(int16_t(DX));
      AppendDib(R, Img);
      Emit16(META_STRETCHDIB, R);
    }
  }

  // ---- The file ---------------------------------------------------------------------
  QByteArray Finish()
  {
    for (int* Slot : {&FPen, &FBrush, &FFont})
      if (*Slot >= 0) {
        Delete(*Slot);
        *Slot = -1;
      }
    return FEnhanced ? FinishEnhanced() : FinishWindows();
  }

private:
  void SetBrushOrigin(const QPoint& P)
  {
    if (P == FBrushOrigin)
      return;
    FBrushOrigin = P;
    MetaRecord R;
    R.I32(P.x());
    R.I32(P.y());
    Emit(EMR_SETBRUSHORGEX, R);
  }

  // The gradient's colours from position T0 to T1 as (position, colour)
  // edges: a band runs linearly from one edge to the next. Pad spreads keep
  // the end colours beyond 0 and 1; repeat and reflect spreads lay the
  // stops again in every period (mirrored in odd ones when reflecting).
  static std::vector<std::pair<double, QColor>> GradientBands(const QGradient& G, double T0, double T1)
  {
    QGradientStops Stops = G.stops();
    if (Stops.front().first > 0)
      Stops.prepend({0.0, Stops.front().second});
    if (Stops.back().first < 1)
      Stops.append({1.0, Stops.back().second});
    std::vector<std::pair<double, QColor>> E;
    const auto Add = [&](double T, const QColor& C) {
      if (T >= T0 && T <= T1)
        E.emplace_back(T, C);
    };
    const double First = std::floor(T0), Last = std::ceil(T1);
    const bool Periods = G.spread() != QGradient::PadSpread && Last - First <= MaxGradientPeriods;
    E.emplace_back(T0, QColor());
    if (Periods) {
      for (double P = First; P < Last; ++P) {
        const bool Mirror = G.spread() == QGradient::ReflectSpread && std::fmod(std::fabs(P), 2.0) == 1.0;
        for (qsizetype I = 0; I < Stops.size(); ++I) {
          const auto& St = Mirror ? Stops[Stops.size() - 1 - I] : Stops[I];
          Add(P + (Mirror ? 1 - St.first : St.first), St.second);
        }
      }
    } else
      for (const auto& St : Stops)
        Add(St.first, St.second);
    E.emplace_back(T1, QColor());
    // The two ends take the colour at their position.
    const auto ColourAt = [&](double T) {
      if (Periods) {
        double F = T - std::floor(T);
        if (G.spread() == QGradient::ReflectSpread && std::fmod(std::fabs(std::floor(T)), 2.0) == 1.0)
          F = 1 - F;
        T = F;
      }
      if (T <= Stops.front().first)
        return Stops.front().second;
      for (qsizetype I = 1; I < Stops.size(); ++I)
        if (T <= Stops[I].first) {
          const auto& [PA, CA] = Stops[I - 1];
          const auto& [PB, CB] = Stops[I];
          const double K = PB > PA ? (T - PA) / (PB - PA) : 1;
          return QColor::fromRgbF(float(CA.redF() + (CB.redF() - CA.redF()) * K),
                                  float(CA.greenF() + (CB.greenF() - CA.greenF()) * K),
                                  float(CA.blueF() + (CB.blueF() - CA.blueF()) * K));
        }
      return Stops.back().second;
    };
    E.front().second = ColourAt(T0);
    E.back().second = ColourAt(T1);
    return E;
  }

  void Mode(uint32_t EnhancedType, uint16_t WindowsType, int32_t Value)
  {
    MetaRecord R;
    if (FEnhanced) {
      R.I32(Value);
      Emit(EnhancedType, R);
    } else {
      R.I16(int16_t(Value));
      Emit16(WindowsType, R);
    }
  }

  void Simple(uint32_t EnhancedType, uint16_t WindowsType)
  {
    MetaRecord R;
    FEnhanced ? Emit(EnhancedType, R) : Emit16(WindowsType, R);
  }

  void Rec16(uint16_t Type, std::initializer_list<int16_t> Words)
  {
    MetaRecord R;
    for (int16_t W : Words)
      R.I16(W);
    Emit16(Type, R);
  }

  static void Bounds(MetaRecord& R, const QRectF& B)
  {
    R.I32(Clamp16(B.left()));
    R.I32(Clamp16(B.top()));
    R.I32(Clamp16(B.right()));
    R.I32(Clamp16(B.bottom()));
  }

  void Emit(uint32_t Type, MetaRecord& Body)
  {
    Body.PadTo(4);
    MetaRecord R;
    R.U32(Type);
    R.U32(uint32_t(8 + Body.B.size()));
    R.Bytes(Body.B);
    FRecords.append(R.B);
    ++FCount;
  }

  void Emit16(uint16_t Function, MetaRecord& Body)
  {
    Body.PadTo(2);
    MetaRecord R;
    const uint32_t Words = uint32_t(3 + Body.B.size() / 2);
    R.U32(Words);
    R.U16(Function);
    R.Bytes(Body.B);
    FRecords.append(R.B);
    FMaxRecord = std::max(FMaxRecord, Words);
    ++FCount;
  }

  // Object numbers: the Windows form takes the lowest free slot from 0 as
  // the reader does; the enhanced form numbers from 1 (0 is the file).
  int NewSlot()
  {
    const int First = FEnhanced ? 1 : 0;
    for (int I = First; I < int(FUsed.size()); ++I)
      if (!FUsed[size_t(I)]) {
        FUsed[size_t(I)] = true;
        return I;
      }
    FUsed.resize(std::max<size_t>(FUsed.size(), size_t(First)), false);
    FUsed.push_back(true);
    FHandles = std::max(FHandles, int(FUsed.size()));
    return int(FUsed.size()) - 1;
  }

  void Select(int Slot)
  {
    MetaRecord R;
    if (FEnhanced) {
      R.U32(uint32_t(Slot));
      Emit(EMR_SELECTOBJECT, R);
    } else {
      R.U16(uint16_t(Slot));
      Emit16(META_SELECTOBJECT, R);
    }
  }

  void Delete(int Slot)
  {
    MetaRecord R;
    if (FEnhanced) {
      R.U32(uint32_t(Slot));
      Emit(EMR_DELETEOBJECT, R);
    } else {
      R.U16(uint16_t(Slot));
      Emit16(META_DELETEOBJECT, R);
    }
    FUsed[size_t(Slot)] = false;
  }

  // Selects the new object, then deletes the one it replaced (never delete
  // an object while it is selected).
  void Replace(int& Current, int Slot)
  {
    Select(Slot);
    if (Current >= 0)
      Delete(Current);
    Current = Slot;
  }

  QByteArray FinishEnhanced()
  {
    MetaRecord Eof;
    Eof.U32(0);
    Eof.U32(16);
    Eof.U32(20);
    Emit(EMR_EOF, Eof);
    constexpr uint32_t HeaderSize = 108;
    MetaRecord H;
    H.U32(EMR_HEADER);
    H.U32(HeaderSize);
    H.I32(0); // bounds, inclusive
    H.I32(0);
    H.I32(FW - 1);
    H.I32(FH - 1);
    H.I32(0); // frame in hundredths of a millimetre, inclusive
    H.I32(0);
    H.I32(int32_t(std::lround(FW * 2540.0 / MetaDpi)) - 1);
    H.I32(int32_t(std::lround(FH * 2540.0 / MetaDpi)) - 1);
    H.U32(0x464D4520); // " EMF"
    H.U32(0x00010000);
    H.U32(uint32_t(HeaderSize + FRecords.size()));
    H.U32(uint32_t(FCount + 1));
    H.U16(uint16_t(std::max(1, FHandles)));
    H.U16(0);
    H.U32(0); // no description
    H.U32(0);
    H.U32(0); // no palette
    // Reference device: 1000 pixels per 264.58 mm, 96 per inch.
    H.I32(1000);
    H.I32(1000);
    H.I32(265);
    H.I32(265);
    H.U32(0); // no pixel format
    H.U32(0);
    H.U32(0); // no OpenGL
    H.I32(264583);
    H.I32(264583);
    return H.B + FRecords;
  }

  QByteArray FinishWindows()
  {
    MetaRecord Eof;
    Emit16(0x0000, Eof);
    MetaRecord P;
    P.U32(0x9AC6CDD7);
    P.U16(0);
    P.I16(0);
    P.I16(0);
    P.I16(int16_t(FW));
    P.I16(int16_t(FH));
    P.U16(MetaDpi);
    P.U32(0);
    uint16_t Sum = 0;
    for (int I = 0; I < 20; I += 2)
      Sum ^= qFromLittleEndian<uint16_t>(P.B.constData() + I);
    P.U16(Sum);
    MetaRecord H;
    H.U16(1); // in a file
    H.U16(9);
    H.U16(0x0300);
    H.U32(uint32_t(9 + FRecords.size() / 2));
    H.U16(uint16_t(FHandles));
    H.U32(FMaxRecord);
    H.U16(0);
    return P.B + H.B + FRecords;
  }

  bool FEnhanced;
  int FW, FH;
  QByteArray FRecords;
  int FCount = 0;
  uint32_t FMaxRecord = 0;
  std::vector<bool> FUsed;
  int FHandles = 0;
  int FPen = -1, FBrush = -1, FFont = -1;
  QByteArray FPenKey, FBrushKey, FFontKey;
  QPoint FBrushOrigin;
  uint32_t FTextColor = 0xFFFFFFFFu;
  int FFillRule = 0;
  bool FClipped = false;
  QList<QPolygonF> FClipAreas;
  QRect FClipBox;
  QPainterPath FShapeClip;
};

// ---- The paint engine ----------------------------------------------------------------------

class MetaEngine : public QPaintEngine {
public:
  explicit MetaEngine(MetaWriter& W) : QPaintEngine(AllFeatures), FW(W) {}

  bool begin(QPaintDevice*) override
  {
    FW.Start();
    return true;
  }
  bool end() override { return true; }
  Type type() const override { return User; }

  void updateState(const QPaintEngineState& S) override
  {
    const QPaintEngine::DirtyFlags F = S.state();
    if (F & DirtyPen)
      FPen = S.pen();
    if (F & DirtyBrush)
      FBrush = S.brush();
    if (F & DirtyFont)
      FFont = S.font();
    if (F & DirtyTransform)
      FMatrix = S.transform();
    if (F & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) {
      // The painter keeps its clip fixed on the device, handing it out in
      // logical units: mapped back, it is the shape the records clip to.
      const QPainter* P = painter();
      if (P && P->hasClipping()) {
        const QPainterPath Device = P->combinedTransform().map(P->clipPath());
        FW.SetClip(&Device);
      } else {
        FW.SetClip(nullptr);
      }
    }
  }

  void drawPath(const QPainterPath& Path) override
  {
    const QPainterPath P = FMatrix.map(Path);
    bool Fill = FBrush.style() != Qt::NoBrush;
    const bool Stroke = FPen.style() != Qt::NoPen;
    QList<QPolygonF> Figures = P.toSubpathPolygons();
    std::vector<bool> Closed;
    for (QPolygonF& F : Figures) {
      const bool IsClosed = F.size() > 2 && F.isClosed();
      if (IsClosed)
        F.removeLast(); // the record closes it
      Closed.push_back(IsClosed || (Fill && !Stroke));
    }
    FW.SetFillRule(Path.fillRule());
    if (Fill && CutFill(P))
      Fill = false;
    if (Fill && FBrush.gradient()) {
      QList<QPolygonF> Areas;
      for (qsizetype I = 0; I < Figures.size(); ++I)
        if (Closed[size_t(I)] && Figures[I].size() > 2)
          Areas << Figures[I];
      if (FW.GradientFill(Areas, *FBrush.gradient(), FBrush.transform() * FMatrix))
        Fill = false;
    }
    FW.SetPen(Stroke ? FPen : QPen(Qt::NoPen), Scale());
    FW.SetBrush(Fill ? FBrush : QBrush(Qt::NoBrush), FMatrix);
    FW.Path(Figures, Closed, Fill, Stroke);
  }

  void drawPolygon(const QPointF* Points, int Count, PolygonDrawMode Mode) override
  {
    QPolygonF Poly;
    Poly.reserve(Count);
    for (int I = 0; I < Count; ++I)
      Poly << FMatrix.map(Points[I]);
    if (Mode == PolylineMode) {
      FW.SetPen(FPen, Scale());
      FW.Poly(Poly, false);
      return;
    }
    FW.SetFillRule(Mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    QPainterPath Area;
    Area.addPolygon(Poly);
    Area.setFillRule(Mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    const bool Cut = FBrush.style() != Qt::NoBrush && CutFill(Area);
    FW.SetPen(FPen, Scale());
    const bool Shaded =
        !Cut && FBrush.gradient() && FW.GradientFill({Poly}, *FBrush.gradient(), FBrush.transform() * FMatrix);
    FW.SetBrush(Shaded || Cut ? QBrush(Qt::NoBrush) : FBrush, FMatrix);
    FW.Poly(Poly, true);
  }

  void drawPolygon(const QPoint* Points, int Count, PolygonDrawMode Mode) override
  {
    std::vector<QPointF> F(Points, Points + Count);
    drawPolygon(F.data(), Count, Mode);
  }

  void drawLines(const QLineF* Lines, int Count) override
  {
    FW.SetPen(FPen, Scale());
    for (int I = 0; I < Count; ++I)
      FW.Poly(QPolygonF({FMatrix.map(Lines[I].p1()), FMatrix.map(Lines[I].p2())}), false);
  }

  void drawLines(const QLine* Lines, int Count) override
  {
    for (int I = 0; I < Count; ++I) {
      const QLineF L(Lines[I]);
      drawLines(&L, 1);
    }
  }

  void drawRects(const QRectF* Rects, int Count) override
  {
    for (int I = 0; I < Count; ++I) {
      const QRectF& R = Rects[I];
      const QPointF Corners[4] = {R.topLeft(), R.topRight(), R.bottomRight(), R.bottomLeft()};
      drawPolygon(Corners, 4, OddEvenMode);
    }
  }

  void drawRects(const QRect* Rects, int Count) override
  {
    for (int I = 0; I < Count; ++I) {
      const QRectF R(Rects[I]);
      drawRects(&R, 1);
    }
  }

  void drawEllipse(const QRectF& R) override
  {
    if (FMatrix.type() > QTransform::TxScale || (FBrush.gradient() && FW.Enhanced()) || !FW.ShapeClip().isEmpty()) {
      QPainterPath P;
      P.addEllipse(R);
      drawPath(P);
      return;
    }
    FW.SetPen(FPen, Scale());
    FW.SetBrush(FBrush, FMatrix);
    FW.Ellipse(FMatrix.mapRect(R));
  }

  void drawEllipse(const QRect& R) override { drawEllipse(QRectF(R)); }

  void drawTextItem(const QPointF& At, const QTextItem& Item) override
  {
    const String Text = Item.text();
    if (Text.isEmpty())
      return;
    const QFont Font = Item.font();
    const double S = Scale();
    const double Pixels = Font.pixelSize() > 0 ? Font.pixelSize() : Font.pointSizeF() * MetaDpi / 72.0;
    // A turned painter turns the text: its baseline runs along the mapped
    // x direction (Qt turns clockwise on the screen, the device's
    // escapement anticlockwise).
    const double Angle = std::atan2(FMatrix.m12(), FMatrix.m11()) * 180.0 / M_PI;
    int Escapement = int(std::lround(-Angle * 10.0)) % 3600;
    if (Escapement < 0)
      Escapement += 3600;
    FW.SetFont(Font, std::max(1, int(std::lround(Pixels * S))), Escapement);
    FW.SetTextColor(FPen.color());
    const QFontMetricsF M(Font);
    std::vector<int> Dx;
    Dx.reserve(size_t(Text.size()));
    double Run = 0;
    int Placed = 0;
    for (QChar C : Text) {
      Run += M.horizontalAdvance(C) * S;
      const int Next = int(std::lround(Run));
      Dx.push_back(Next - Placed);
      Placed = Next;
    }
    FW.Text(FMatrix.map(At), Text, Dx);
  }

  void drawPixmap(const QRectF& R, const QPixmap& Pm, const QRectF& Sr) override
  {
    drawImage(R, Pm.toImage(), Sr, Qt::AutoColor);
  }

  void drawImage(const QRectF& R, const QImage& Img, const QRectF& Sr, Qt::ImageConversionFlags) override
  {
    FW.Picture(FMatrix.mapRect(R), Img.copy(Sr.toAlignedRect()));
  }

private:
  // Under a clip shape the Windows form cannot hold, fills the part of Area
  // (device pixels) inside it as a polygon set of its own, without a pen;
  // true when it did (the caller then only strokes).
  bool CutFill(const QPainterPath& Area)
  {
    if (FW.ShapeClip().isEmpty())
      return false;
    const QList<QPolygonF> Inside = Area.intersected(FW.ShapeClip()).toFillPolygons();
    FW.SetFillRule(Qt::OddEvenFill);
    FW.SetPen(QPen(Qt::NoPen), 1);
    FW.SetBrush(FBrush, FMatrix);
    FW.PolyPolygon(Inside);
    return true;
  }

  // How much longer a logical unit is on the device (for pen widths and
  // font heights).
  double Scale() const { return std::sqrt(std::abs(FMatrix.determinant())); }

  MetaWriter& FW;
  QPen FPen;
  QBrush FBrush;
  QFont FFont;
  QTransform FMatrix;
};

class MetaDevice : public QPaintDevice {
public:
  MetaDevice(bool Enhanced, int W, int H) : FWriter(Enhanced, W, H), FEngine(FWriter), FW(W), FH(H) {}
  ~MetaDevice() override = default;
  QPaintEngine* paintEngine() const override { return const_cast<MetaEngine*>(&FEngine); }
  QByteArray Finish() { return FWriter.Finish(); }

protected:
  int metric(PaintDeviceMetric M) const override
  {
    switch (M) {
    case PdmWidth:
      return FW;
    case PdmHeight:
      return FH;
    case PdmWidthMM:
      return FW * 254 / (MetaDpi * 10);
    case PdmHeightMM:
      return FH * 254 / (MetaDpi * 10);
    case PdmNumColors:
      return 0x7FFFFFFF;
    case PdmDepth:
      return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return MetaDpi;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return int(QPaintDevice::devicePixelRatioFScale());
    default:
      return 0;
    }
  }

private:
  MetaWriter FWriter;
  MetaEngine FEngine;
  int FW, FH;
};

QByteArray WriteMetafile(bool Enhanced, const QPicture& Picture, int32_t W, int32_t H)
{
  MetaDevice Device(Enhanced, std::max(1, W), std::max(1, H));
  {
    QPainter P(&Device);
    QPicture Replay(Picture); // play() is not const; the copy shares the data
    Replay.play(&P);
  }
  return Device.Finish();
}

} // namespace

QByteArray MetafileToEmf(const QPicture& Picture, int32_t W, int32_t H) { return WriteMetafile(true, Picture, W, H); }
QByteArray MetafileToWmf(const QPicture& Picture, int32_t W, int32_t H) { return WriteMetafile(false, Picture, W, H); }

// ---- TMetafile ------------------------------------------------------------------------------

TMetafile::TMetafile() : FPicture(std::make_unique<QPicture>()) {}
TMetafile::~TMetafile() = default;
String TMetafile::ClassName() const { return QStringLiteral("TMetafile"); }

void TMetafile::Assign(TPersistent* Source)
{
  if (!Source) {
    *FPicture = QPicture();
    FRead.clear();
    FWidth = FHeight = 0;
    FRecorded = false;
    FDrawn.reset();
    Changed();
    return;
  }
  if (auto* M = dynamic_cast<TMetafile*>(Source)) {
    if (M == this)
      return;
    *FPicture = *M->FPicture;
    FRead = M->FRead;
    FReadEnhanced = M->FReadEnhanced;
    FWidth = M->FWidth;
    FHeight = M->FHeight;
    FEnhanced = M->FEnhanced;
    FRecorded = M->FRecorded;
    FDrawn.reset();
    Changed();
    return;
  }
  TGraphic::Assign(Source);
}

bool TMetafile::Empty() const { return !FRecorded; }

const QImage* TMetafile::DrawnImage() const
{
  if (Empty())
    return nullptr;
  if (!FDrawn) {
    FDrawn = std::make_unique<QImage>(FWidth, FHeight, QImage::Format_ARGB32_Premultiplied);
    FDrawn->fill(Qt::transparent);
    QPainter P(FDrawn.get());
    String Error;
    // The file was played whole when it was read.
    if (FRead.isEmpty() || !PlayMetafile(FRead, P, Error))
      FPicture->play(&P);
  }
  return FDrawn.get();
}

std::unique_ptr<TGraphic> TMetafile::Clone() const
{
  auto M = std::make_unique<TMetafile>();
  M->Assign(const_cast<TMetafile*>(this));
  return M;
}

void TMetafile::SetSize(int32_t W, int32_t H)
{
  FWidth = std::max(1, W);
  FHeight = std::max(1, H);
  FDrawn.reset();
}

void TMetafile::SetPicture(const QPicture& Value)
{
  *FPicture = Value;
  FRead.clear();
  FRecorded = true;
  FDrawn.reset();
  Changed();
}

QByteArray TMetafile::Bytes() const
{
  if (!FRead.isEmpty() && FEnhanced == FReadEnhanced)
    return FRead;
  return FEnhanced ? MetafileToEmf(*FPicture, FWidth, FHeight) : MetafileToWmf(*FPicture, FWidth, FHeight);
}

void TMetafile::LoadFromStream(TStream& Stream)
{
  const int64_t Count = Stream.Size() - Stream.Position();
  if (Count <= 0 || Count > MaxGraphicFileSize)
    throw EInvalidGraphic(QStringLiteral("Metafile is not valid: %1")
                              .arg(Count <= 0 ? QStringLiteral("there are no bytes")
                                              : QStringLiteral("it is larger than a picture file may be")));
  QByteArray Bytes(qsizetype(Count), '\0');
  Stream.ReadBuffer(Bytes.data(), int32_t(Count));
  TMetafileHeader Header;
  String Error;
  if (!::IsMetafile(Bytes))
    Error = QStringLiteral("the bytes are no metafile");
  QPicture Played;
  if (Error.isEmpty() && ReadMetafileHeader(Bytes, Header, Error)) {
    // Played once here, so that a damaged file is refused before anything
    // changes, and so that the other form can be written from it.
    Played.setBoundingRect(QRect(0, 0, Header.Width, Header.Height));
    QPainter P(&Played);
    PlayMetafile(Bytes, P, Error);
  }
  if (!Error.isEmpty())
    throw EInvalidGraphic(QStringLiteral("Metafile is not valid: %1").arg(Error));
  Played.setBoundingRect(QRect(0, 0, Header.Width, Header.Height));
  *FPicture = Played;
  FRead = Bytes;
  FReadEnhanced = Header.Enhanced;
  FEnhanced = Header.Enhanced;
  FWidth = Header.Width;
  FHeight = Header.Height;
  FRecorded = true;
  FDrawn.reset();
  Changed();
}

std::unique_ptr<TGraphic> NewMetafile() { return std::make_unique<TMetafile>(); }

void TMetafile::WriteData(TStream& Stream) const { WriteGraphicData(*this, Stream); }
void TMetafile::ReadData(TStream& Stream) { ReadGraphicData(*this, Stream); }

void TMetafile::SaveToStream(TStream& Stream) const
{
  const QByteArray B = Bytes();
  Stream.WriteBuffer(B.constData(), int32_t(B.size()));
}

// ---- TMetafileCanvas -------------------------------------------------------------------------

struct TMetafileCanvas::Impl {
  TMetafile* Target = nullptr;
  QPicture Picture;
  QPainter Painter;
};

TMetafileCanvas::TMetafileCanvas(TMetafile* Metafile) : M(std::make_unique<Impl>())
{
  M->Target = Metafile;
  if (Metafile->Width() < 1 || Metafile->Height() < 1)
    Metafile->SetSize(1, 1);
  M->Picture.setBoundingRect(QRect(0, 0, Metafile->Width(), Metafile->Height()));
  M->Painter.begin(&M->Picture);
  AttachPainter(&M->Painter, Metafile->Width(), Metafile->Height());
}

TMetafileCanvas::~TMetafileCanvas()
{
  Release();
  M->Painter.end();
  M->Picture.setBoundingRect(QRect(0, 0, M->Target->Width(), M->Target->Height()));
  M->Target->SetPicture(M->Picture);
}

String TMetafileCanvas::ClassName() const { return QStringLiteral("TMetafileCanvas"); }
