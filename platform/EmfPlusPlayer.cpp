/*
 * Replays a stream of EMF+ records onto a QPainter. Play walks the stream and hands its records,
 * once a header has been met, to TPlayer::Record, which changes the graphics state S, fills one of
 * the object slots, or draws. Drawing records name their pens, brushes, paths, fonts and images by
 * slot, so an object has to be read before the record that uses it. Figures are built as paths in
 * world units; Fill and Stroke pass them through Ready, which asks the host for leave and sets up
 * the painter. State, slots and a half-collected object live on between calls of Play, so the
 * pieces of one picture must come in order. A record that can't be read sets Damaged, which ends
 * the playing for good.
 */
#include "platform/EmfPlusPlayer.h"

#include "platform/FontFamilies.h"
#include "platform/GDIPlusGraphics.h"
#include "platform/MetafileRecords.h"
#include "platform/PictureDecoder.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// Named, not anonymous: the library is built a batch of sources at a time.
namespace EmfPlusPlay {

using MetaRecords::MaxClipElements;
using MetaRecords::MaxSavedStates;
using MetaRecords::MaxTextCharacters;
using MetaRecords::TMetaRec;

// Record types.
enum : uint16_t {
  PlusHeader = 0x4001,
  PlusEndOfFile = 0x4002,
  PlusGetDC = 0x4004,
  PlusObject = 0x4008,
  PlusClear = 0x4009,
  PlusFillRects = 0x400A,
  PlusDrawRects = 0x400B,
  PlusFillPolygon = 0x400C,
  PlusDrawLines = 0x400D,
  PlusFillEllipse = 0x400E,
  PlusDrawEllipse = 0x400F,
  PlusFillPie = 0x4010,
  PlusDrawPie = 0x4011,
  PlusDrawArc = 0x4012,
  PlusFillRegion = 0x4013,
  PlusFillPath = 0x4014,
  PlusDrawPath = 0x4015,
  PlusFillClosedCurve = 0x4016,
  PlusDrawClosedCurve = 0x4017,
  PlusDrawCurve = 0x4018,
  PlusDrawBeziers = 0x4019,
  PlusDrawImage = 0x401A,
  PlusDrawImagePoints = 0x401B,
  PlusDrawString = 0x401C,
  PlusSetRenderingOrigin = 0x401D,
  PlusSetAntiAliasMode = 0x401E,
  PlusSetCompositingMode = 0x4023,
  PlusSave = 0x4025,
  PlusRestore = 0x4026,
  PlusBeginContainer = 0x4027,
  PlusBeginContainerNoParams = 0x4028,
  PlusEndContainer = 0x4029,
  PlusSetWorldTransform = 0x402A,
  PlusResetWorldTransform = 0x402B,
  PlusMultiplyWorldTransform = 0x402C,
  PlusTranslateWorldTransform = 0x402D,
  PlusScaleWorldTransform = 0x402E,
  PlusRotateWorldTransform = 0x402F,
  PlusSetPageTransform = 0x4030,
  PlusResetClip = 0x4031,
  PlusSetClipRect = 0x4032,
  PlusSetClipPath = 0x4033,
  PlusSetClipRegion = 0x4034,
  PlusOffsetClip = 0x4035,
  PlusDrawDriverString = 0x4036,
};

// Flags of the drawing records.
constexpr uint16_t FlagSolidColor = 0x8000; // the brush is a colour
constexpr uint16_t FlagCompressed = 0x4000; // 16-bit integer points and rectangles
// Shares its bit with FlagAppend, as FlagSolidColor does with FlagObjectContinues. Which one is
// meant depends on the record type, so each is to be tested only in the branch of its own records.
constexpr uint16_t FlagClosedOrWinding = 0x2000;
constexpr uint16_t FlagRelative = 0x0800;       // points relative to the one before
constexpr uint16_t FlagRunLengthTypes = 0x1000; // a path's point types in runs
constexpr uint16_t FlagAppend = 0x2000;         // a transform applied after the world's
constexpr uint16_t FlagObjectContinues = 0x8000;

// Object kinds.
enum : uint8_t { ObjBrush = 1, ObjPen = 2, ObjPath = 3, ObjRegion = 4, ObjImage = 5, ObjFont = 6, ObjFormat = 7 };

// Slot numbers run from 0 to 63, but the records carry them in a byte or a whole word, so each use
// has to check the range before indexing.
constexpr int ObjectSlots = 64;
// Bounds the recursion of RegionNode, which follows nesting found in the data; without it a deep
// enough nest would use up the stack.
constexpr int MaxRegionDepth = 64;

// The value is 0xAARRGGBB. QColor's constructor from a QRgb would drop the alpha, while fromRgba
// keeps it: 0x80FF0000 stays a half-transparent red.
QColor Argb(uint32_t V) { return QColor::fromRgba(V); }

// One NaN or infinite element is enough to refuse the matrix. Only the six affine elements are
// looked at, not the projective column.
bool Finite(const QTransform& T)
{
  const qreal E[] = {T.m11(), T.m12(), T.m21(), T.m22(), T.dx(), T.dy()};
  return std::all_of(std::begin(E), std::end(E), [](qreal V) { return std::isfinite(V); });
}

// Takes 24 bytes. The file's element order is that of QTransform's six-argument constructor, and
// both multiply row vectors, so nothing is transposed.
QTransform MatrixAt(TMetaRec& R, uint64_t At)
{
  return QTransform(R.F32(At), R.F32(At + 4), R.F32(At + 8), R.F32(At + 12), R.F32(At + 16), R.F32(At + 20));
}

// A brush's own transform, when it is a number that keeps the plane whole.
void Transformed(QBrush& B, const QTransform& T)
{
  // A transform that fails the test is dropped and the brush stays usable in its plain placing.
  if (Finite(T) && T.isInvertible())
    B.setTransform(T);
}

// What a QBrush can't hold alone: Qt's hatch patterns leave the gaps between their lines
// unpainted, so Fill paints the shape with Back first. Other brushes leave Back unset.
struct TPlusBrush {
  QBrush Brush;
  // A hatch is drawn over its back colour.
  std::optional<QColor> Back;
};

// The size is kept in the unit of the record. InWorld converts it when text is drawn, because the
// result depends on the transforms in force then.
struct TPlusFont {
  double EmSize = 12;
  int Unit = UnitPixel;
  int32_t Style = 0; // bold 1, italic 2, underline 4, strike-out 8
  String Family;
};

struct TPlusFormat {
  // Text looks at two bits: 0x1000 turns wrapping off and 0x4000 turns clipping to the layout
  // rectangle off.
  uint32_t Flags = 0;
  uint32_t Align = 0;     // near, centre, far
  uint32_t LineAlign = 0; // near, centre, far
};

// The content of one slot. Kind tells which member was filled, the rest keep their defaults, and 0
// marks a slot not yet written; check Kind before using a member.
struct TPlusObject {
  uint8_t Kind = 0;
  TPlusBrush Brush;
  QPen Pen;
  // The unit in which Pen's width is still expressed. PenOf turns it into world units for each
  // use.
  int PenUnit = UnitWorld;
  QPainterPath Path; // paths and regions, in world units
  QImage Image;
  TPlusFont Font;
  TPlusFormat Format;
};

// Exactly what Save copies and Restore brings back. Anything a container or a saved state has to
// undo belongs here; the object slots and the resolution stay outside and so survive a Restore.
struct TPlusState {
  QTransform World;
  int PageUnit = UnitDisplay;
  // Stays finite and above zero, since PlusSetPageTransform refuses other values;
  // PlusBeginContainer divides by it.
  double PageScale = 1;
  // Tells "no clip" from an empty clip path, which hides everything.
  bool Clipped = false;
  // Already mapped when it was set, so later changes of the world or page transform don't move it.
  QPainterPath Clip; // picture pixels
  bool Antialias = false;
  bool Copy = false;
  QPointF Origin;
};

// A growing object that comes in several records.
struct TPartObject {
  uint8_t Id = 0;
  uint8_t Kind = 0;
  // The size of the joined object, repeated at the head of the continued parts. A part naming a
  // different total discards the collection.
  uint32_t Total = 0;
  QByteArray Bytes;
};

// The player's state and records.
struct TPlayer {
  // The painter's transform is read once, here. It must be final before the player is made,
  // because SetUp builds each later transform on Base and not on what the painter holds then.
  explicit TPlayer(const TEmfPlusHost& H) : Host(H), Base(H.Painter->transform()) {}

  TEmfPlusHost Host;
  QTransform Base; // the painter's own transform, under the picture's
  bool Started = false;
  bool Video = true;
  double DpiX = 96, DpiY = 96;
  // True from a PlusGetDC record up to the next EMF+ record of another type; meanwhile the
  // enhanced records do the drawing.
  bool GdiSection = false;
  bool Ended = false;
  bool Damaged = false;
  TPlusState S;
  // Used as a stack, but searched by id from the top, so one Restore can drop several entries.
  std::vector<std::pair<uint32_t, TPlusState>> Saved;
  std::array<TPlusObject, ObjectSlots> Objects;
  std::optional<TPartObject> Part;
  // Picture pixels the objects hold.
  int64_t LivePixels = 0;

  // Widened before multiplying: 50000 by 50000 is 2.5 billion, more than a 32-bit int holds.
  static int64_t PixelsOf(const QImage& I) { return I.isNull() ? 0 : int64_t(I.width()) * I.height(); }
  // Texture brushes hold images too, in a brush object or inside a pen, and count towards the same
  // limit.
  static int64_t PixelsOf(const TPlusObject& O)
  {
    return PixelsOf(O.Image) + PixelsOf(O.Brush.Brush.textureImage()) + PixelsOf(O.Pen.brush().textureImage());
  }

  // ---- mapping -------------------------------------------------------------------------------

  double UnitToDevice(int Unit, bool Vertical) const
  {
    // Gives device pixels per unit. At 96 dpi a point is 96 / 72 = 1.33 pixels, a document unit
    // 0.32 and a millimetre 3.78. Unit numbers outside the list count as pixels.
    const double Dpi = Vertical ? DpiY : DpiX;
    switch (Unit) {
    case UnitDisplay:
      return Video ? 1 : Dpi / 100;
    case 3: // point
      return Dpi / 72;
    case 4: // inch
      return Dpi;
    case 5: // document
      return Dpi / 300;
    case 6: // millimetre
      return Dpi / 25.4;
    default: // world, pixel
      return 1;
    }
  }
  // QTransform products apply from left to right, so ToPicture below takes a point through the
  // world transform, then this page scale, then the host's mapping. Changing the order would scale
  // translations wrongly.
  QTransform Page() const
  {
    return QTransform::fromScale(UnitToDevice(S.PageUnit, false) * S.PageScale,
                                 UnitToDevice(S.PageUnit, true) * S.PageScale);
  }
  // World units to picture pixels.
  QTransform ToPicture() const { return S.World * Page() * Host.DeviceToPicture; }
  // A length in Unit as world units (pens, fonts).
  double InWorld(double Length, int Unit) const
  {
    // World lengths are left alone, as the transform set for drawing scales them anyway.
    if (Unit == UnitWorld)
      return Length;
    const QTransform M = S.World * Page();
    // The root of the determinant is the mean scale of both axes. A 12 point length at 96 dpi is
    // 16 device pixels; under a world scale of 2 this returns 8, which the transform turns back
    // into 16.
    const double Scale = std::sqrt(std::abs(M.determinant()));
    // A collapsed or NaN scale fails the test and gives the length back unchanged, so there is no
    // division by zero.
    return Scale > 0 ? Length * UnitToDevice(Unit, false) / Scale : Length;
  }

  // ---- work ----------------------------------------------------------------------------------

  bool Spend(uint64_t Count) { return Host.Spend(int64_t(std::min<uint64_t>(Count, 1u << 31)) * 64); }

  // Prepares the painter for a figure of World (world units); false when
  // it is not to be drawn.
  bool Ready(const QPainterPath& World, double Margin = 0)
  {
    const QTransform M = ToPicture();
    // Margin is a pen's width in world units. A horizontal line has a box of no height; without
    // this growth the host would be asked about an empty area.
    const double Grow = Margin * std::sqrt(std::abs(M.determinant()));
    // The box of the control points encloses the curves and costs less than their exact bounds.
    const QRectF Box = M.mapRect(World.controlPointRect()).adjusted(-Grow, -Grow, Grow, Grow);
    // The matrix is tested first, so that a box made of NaN isn't handed to the host. On false the
    // painter hasn't been set up and the caller must not draw.
    if (!Finite(M) || !Host.Draws(Box, World.elementCount()))
      return false;
    SetUp(M);
    return true;
  }
  void SetUp(const QTransform& M)
  {
    QPainter* P = Host.Painter;
    // The clip is in picture pixels, so it has to be set while only Base is on the painter; under
    // the figure's transform it would be mapped a second time. A clip the painter came with is
    // replaced or switched off here, and only S.Clip and the host's outer clip count.
    P->setTransform(Base);
    if (S.Clipped || Host.OuterClip) {
      // When S.Clipped is false, the test above has shown that OuterClip is set, so it can be
      // dereferenced.
      QPainterPath C = S.Clipped ? S.Clip : *Host.OuterClip;
      if (S.Clipped && Host.OuterClip)
        C = C.intersected(*Host.OuterClip);
      P->setClipPath(C);
    } else {
      P->setClipping(false);
    }
    // Figure to picture first, then picture to painter.
    P->setTransform(M * Base);
    P->setRenderHint(QPainter::Antialiasing, S.Antialias);
    P->setCompositionMode(S.Copy ? QPainter::CompositionMode_Source : QPainter::CompositionMode_SourceOver);
    P->setBrushOrigin(S.Origin);
  }

  // ---- reading ------------------------------------------------------------------------------

  // Count points from At in the form Flags give; End receives where they
  // end. Empty (R.Bad) when the record does not hold them.
  QPolygonF Points(TMetaRec& R, uint64_t At, uint32_t Count, uint16_t Flags, uint64_t* End = nullptr)
  {
    QPolygonF P;
    // Even the shortest form takes two bytes a point, so a count above the record's size can't be
    // true and is refused before any work. A refusal by Spend also returns no points, but the next
    // line doesn't mark the record for it.
    if (Count > R.Size() || !Spend(Count)) {
      R.Bad = R.Bad || Count > R.Size();
      return P;
    }
    if (Flags & FlagRelative) {
      // Each coordinate in one byte (7 bits) or two (15 bits), from the
      // point before.
      const auto Next = [&R, &At]() -> int {
        // The top bit of the first byte tells the length and the next bit is the sign. 0x05 is 5
        // and 0x7F is 127 - 128 = -1; the pair 0x81 0x00 is 256, and 0xFF 0xFF is 32767 - 32768 =
        // -1.
        const uint8_t B = R.U8(At++);
        if (!(B & 0x80))
          return (B & 0x40) ? int(B) - 0x80 : int(B);
        const int V = ((B & 0x7F) << 8) | R.U8(At++);
        return (V & 0x4000) ? V - 0x8000 : V;
      };
      QPointF Last;
      for (uint32_t I = 0; I < Count && !R.Bad; ++I) {
        // X and Y are read in separate statements because each read moves At, and the order in
        // which function arguments are evaluated isn't fixed.
        const int X = Next();
        const int Y = Next();
        // The first point is relative to the origin, where Last starts.
        Last += QPointF(X, Y);
        P << Last;
      }
    } else {
      // Only looked at when the points aren't relative, so FlagRelative wins if both bits are set.
      const bool Short = Flags & FlagCompressed;
      if (!R.Fits(At, Count, Short ? 4 : 8))
        return P;
      P.reserve(qsizetype(Count));
      for (uint32_t I = 0; I < Count; ++I)
        P << (Short ? QPointF(R.I16(At + 4 * uint64_t(I)), R.I16(At + 4 * uint64_t(I) + 2))
                    : QPointF(R.F32(At + 8 * uint64_t(I)), R.F32(At + 8 * uint64_t(I) + 4)));
      At += uint64_t(Count) * (Short ? 4 : 8);
    }
    // The early returns above leave End untouched, so a caller has to give it a starting value.
    if (End)
      *End = At;
    // A list broken off in the middle is dropped whole, so no figure is built from part of its
    // points.
    return R.Bad ? QPolygonF() : P;
  }

  // Both forms hold x, y, width and height, not two corners: 8 bytes when Short, 16 otherwise.
  QRectF Rect(TMetaRec& R, uint64_t At, bool Short)
  {
    if (Short)
      return QRectF(R.I16(At), R.I16(At + 2), R.I16(At + 4), R.I16(At + 6));
    return QRectF(R.F32(At), R.F32(At + 4), R.F32(At + 8), R.F32(At + 12));
  }

  // An EmfPlusPath at At; Size receives its bytes.
  QPainterPath ReadPath(TMetaRec& R, uint64_t At, uint64_t* End = nullptr)
  {
    const uint32_t Count = R.U32(At + 4);
    const uint16_t Flags = R.U16(At + 8);
    uint64_t TypesAt = 0;
    // The point types follow the points, whose length depends on their form; a relative list shows
    // its end only by being read.
    const QPolygonF P = Points(R, At + 12, Count, Flags, &TypesAt);
    QPainterPath Path;
    if (R.Bad)
      return Path;
    std::vector<uint8_t> Types;
    Types.reserve(P.size());
    uint64_t Cursor = TypesAt;
    if (Flags & FlagRunLengthTypes) {
      // Runs: a count (with the Bézier bit) and the type repeated.
      while (Types.size() < size_t(P.size()) && !R.Bad) {
        // The low six bits are the count, so the bytes 0x05 0x01 stand for five line points.
        const uint8_t Run = R.U8(Cursor) & 0x3F;
        const uint8_t Type = R.U8(Cursor + 1);
        Cursor += 2;
        // A run of zero adds no types, so the loop would go on through the data without coming
        // nearer its end.
        if (Run == 0) {
          R.Bad = true;
          break;
        }
        // A last run longer than the points left is cut short, which keeps the types and points
        // equal in number.
        for (uint8_t K = 0; K < Run && Types.size() < size_t(P.size()); ++K)
          Types.push_back(Type);
      }
    } else {
      for (qsizetype I = 0; I < P.size() && !R.Bad; ++I)
        Types.push_back(R.U8(Cursor + uint64_t(I)));
      Cursor += uint64_t(P.size());
    }
    // The types are padded to a multiple of four: a cursor at 13 becomes 16, and one at 16 stays.
    if (End)
      *End = (Cursor + 3) / 4 * 4;
    if (R.Bad)
      return Path;
    for (qsizetype I = 0; I < P.size(); ++I) {
      // The low three bits are 0 for a start, 1 for a line and 3 for a Bézier point; 0x80 closes
      // the figure.
      const uint8_t Kind = Types[size_t(I)] & 0x07;
      // The first point starts a figure whatever its type says; otherwise QPainterPath would begin
      // with a line or curve from (0, 0).
      if (Kind == 0 || Path.elementCount() == 0) {
        Path.moveTo(P[I]);
      } else if (Kind == 3 && I + 2 < P.size()) {
        Path.cubicTo(P[I], P[I + 1], P[I + 2]);
        I += 2;
      } else {
        Path.lineTo(P[I]);
      }
      if (Types[size_t(std::min(I, P.size() - 1))] & 0x80)
        Path.closeSubpath();
    }
    return Path;
  }

  // Stops of a blend of Count positions at At, colours or factors between
  // two colours.
  void BlendStops(TMetaRec& R, uint64_t& At, QGradient& G, bool Colors, const QColor& From, const QColor& To)
  {
    // The layout is the count, then all positions, then all values. At is the caller's cursor and
    // moves past the whole block when it is read.
    const uint32_t Count = R.U32(At);
    At += 4;
    if (!R.Fits(At, Count, 8) || !Spend(Count))
      return;
    QGradientStops Stops;
    for (uint32_t I = 0; I < Count; ++I) {
      const double Pos = std::clamp(double(R.F32(At + 4 * uint64_t(I))), 0.0, 1.0);
      // With three stops the positions lie at At, At + 4 and At + 8, and the values start at At +
      // 12.
      const uint64_t ValueAt = At + 4 * uint64_t(Count) + 4 * uint64_t(I);
      QColor C;
      if (Colors) {
        C = Argb(R.U32(ValueAt));
      } else {
        // Factor 0 gives From and 1 gives To; 0.25 between black and white gives channels of 0.25.
        const double F = std::clamp(double(R.F32(ValueAt)), 0.0, 1.0);
        C = QColor::fromRgbF(float(From.redF() + (To.redF() - From.redF()) * F),
                             float(From.greenF() + (To.greenF() - From.greenF()) * F),
                             float(From.blueF() + (To.blueF() - From.blueF()) * F),
                             float(From.alphaF() + (To.alphaF() - From.alphaF()) * F));
      }
      Stops << QGradientStop(Pos, C);
    }
    At += 8 * uint64_t(Count);
    // A count of zero leaves the two colours that the caller set.
    if (!Stops.isEmpty())
      G.setStops(Stops);
  }

  // An EmfPlusBrush at At.
  TPlusBrush ReadBrush(TMetaRec& R, uint64_t At)
  {
    TPlusBrush B;
    const uint32_t Type = R.U32(At + 4);
    const uint64_t D = At + 8;
    // Indexed by the wrap mode 0 to 4: tile, three kinds of flipping, clamp. A QGradient repeats
    // along one direction only, so the three flips share ReflectSpread. Callers cap the index at
    // 4.
    static const QGradient::Spread Spreads[] = {QGradient::RepeatSpread, QGradient::ReflectSpread,
                                                QGradient::ReflectSpread, QGradient::ReflectSpread,
                                                QGradient::PadSpread};
    switch (Type) {
    case 0: // solid
      B.Brush = QBrush(Argb(R.U32(D)));
      break;
    case 1: { // hatch
      static const Qt::BrushStyle Hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                               Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
      const uint32_t Style = R.U32(D);
      // The first six styles have a Qt pattern of the same look; the others are approximated by an
      // even half-tone.
      B.Brush = QBrush(Argb(R.U32(D + 4)), Style < 6 ? Hatches[Style] : Qt::Dense4Pattern);
      B.Back = Argb(R.U32(D + 8));
      break;
    }
    case 2: { // texture
      const uint32_t Flags = R.U32(D);
      uint64_t ImageAt = D + 8;
      QTransform T;
      if (Flags & 0x02) {
        T = MatrixAt(R, ImageAt);
        ImageAt += 24;
      }
      // The image is the last thing in a brush, so it may reach to the end of the record, whether
      // the brush stands alone or ends a pen.
      const QImage I = ReadImage(R, ImageAt, R.Size());
      if (I.isNull()) {
        B.Brush = QBrush(Qt::NoBrush);
        break;
      }
      B.Brush = QBrush(I);
      Transformed(B.Brush, T);
      break;
    }
    case 3: { // path gradient
      const uint32_t Flags = R.U32(D);
      const uint32_t Wrap = R.U32(D + 4);
      const QColor Centre = Argb(R.U32(D + 8));
      const QPointF CentrePoint(R.F32(D + 12), R.F32(D + 16));
      const uint32_t Surround = R.U32(D + 20);
      // The number of surrounding colours decides where the boundary lies, so it is checked before
      // it is used as an offset.
      if (!R.Fits(D + 24, Surround, 4))
        break;
      // A radial gradient has one outer colour, so the first surrounding colour stands for all of
      // them.
      const QColor Edge = Surround ? Argb(R.U32(D + 24)) : Centre;
      uint64_t At2 = D + 24 + 4 * uint64_t(Surround);
      QRectF Bounds;
      if (Flags & 0x01) {
        const uint32_t PathSize = R.U32(At2);
        Bounds = ReadPath(R, At2 + 4).boundingRect();
        // Steps on by the size written in the record, not by what ReadPath used, so what follows
        // is found even after padding.
        At2 += 4 + uint64_t(PathSize);
      } else {
        const uint32_t Count = R.U32(At2);
        Bounds = Points(R, At2 + 4, Count, 0).boundingRect();
        At2 += 4 + 8 * uint64_t(Count);
      }
      QTransform T;
      if (Flags & 0x02) {
        T = MatrixAt(R, At2);
        At2 += 24;
      }
      // The colour runs from the centre to the boundary: an ellipse
      // through the boundary's box stands for the boundary.
      const double RX = std::max({CentrePoint.x() - Bounds.left(), Bounds.right() - CentrePoint.x(), 1e-3});
      // The larger distance from the centre to a side, so the ellipse reaches the farther one: a
      // box from 0 to 100 with its centre at 30 gives 70. The floor of 1e-3 keeps the scale below
      // invertible when the box is flat.
      const double RY = std::max({CentrePoint.y() - Bounds.top(), Bounds.bottom() - CentrePoint.y(), 1e-3});
      // Qt's radial gradient is a circle, so a unit circle at the origin is made here and Placed
      // stretches and moves it into the ellipse.
      QRadialGradient G(QPointF(0, 0), 1);
      G.setColorAt(0, Centre);
      G.setColorAt(1, Edge);
      if (Flags & 0x04)
        BlendStops(R, At2, G, true, Edge, Centre);
      else if (Flags & 0x08)
        BlendStops(R, At2, G, false, Edge, Centre);
      if (Flags & (0x04 | 0x08)) {
        // Blend positions run from the boundary (0) to the centre (1).
        QGradientStops Turned;
        // Prepending keeps the stops in rising order after the turn: 0, 0.3, 1 become 0, 0.7, 1.
        for (const QGradientStop& S0 : G.stops())
          Turned.prepend(QGradientStop(1 - S0.first, S0.second));
        G.setStops(Turned);
      }
      G.setSpread(Spreads[std::min<uint32_t>(Wrap, 4)]);
      B.Brush = QBrush(G);
      const QTransform Placed =
          QTransform::fromScale(RX, RY) * QTransform::fromTranslate(CentrePoint.x(), CentrePoint.y());
      // The brush's own transform comes after the placing. If it is unusable, Placed is still
      // applied alone; passing the product would make Transformed drop both and leave a circle of
      // radius 1 at the origin.
      Transformed(B.Brush, Finite(T) && T.isInvertible() ? Placed * T : Placed);
      break;
    }
    case 4: { // linear gradient
      const uint32_t Flags = R.U32(D);
      const uint32_t Wrap = R.U32(D + 4);
      const QRectF Box(R.F32(D + 8), R.F32(D + 12), R.F32(D + 16), R.F32(D + 20));
      const QColor From = Argb(R.U32(D + 24)), To = Argb(R.U32(D + 28));
      // The rectangle and the two colours end at D + 32, and the eight bytes after them are not
      // read.
      uint64_t At2 = D + 40;
      QTransform T;
      if (Flags & 0x02) {
        T = MatrixAt(R, At2);
        At2 += 24;
      }
      // Runs from the left edge to the right; any other direction comes from the brush's
      // transform.
      QLinearGradient G(Box.topLeft(), Box.topRight());
      G.setColorAt(0, From);
      G.setColorAt(1, To);
      // If both bits are set, the list of colours wins over the list of factors.
      if (Flags & 0x04)
        BlendStops(R, At2, G, true, From, To);
      else if (Flags & 0x08)
        BlendStops(R, At2, G, false, From, To);
      G.setSpread(Spreads[std::min<uint32_t>(Wrap, 4)]);
      B.Brush = QBrush(G);
      Transformed(B.Brush, T);
      break;
    }
    default:
      B.Brush = QBrush(Qt::NoBrush);
      break;
    }
    return B;
  }

  // An EmfPlusImage at At of Size bytes at most: its pixels, or null.
  QImage ReadImage(TMetaRec& R, uint64_t At, uint64_t Limit)
  {
    const uint32_t Type = R.U32(At + 4);
    // Limit is the end of the bytes the image may use, counted from the start of the record and
    // not from At.
    if (R.Bad || Limit > R.Size() || At + 8 > Limit)
      return QImage();
    if (Type == 1) { // bitmap
      const int32_t W = R.I32(At + 8), H = R.I32(At + 12), Stride = R.I32(At + 16);
      const uint32_t Format = R.U32(At + 20), Kind = R.U32(At + 24);
      const uint64_t DataAt = At + 28;
      if (R.Bad || DataAt > Limit)
        return QImage();
      if (Kind == 1) { // a picture file
        // The file's own length isn't stored here, so everything up to Limit is taken, with any
        // padding behind it.
        const QByteArray Bytes(reinterpret_cast<const char*>(R.Bytes(DataAt)), qsizetype(Limit - DataAt));
        QImage I;
        QByteArray Found;
        String Error;
        // A metafile wrapped as a bitmap is refused; nested metafiles go through the branch for
        // type 2, where the host plays them. The size charged is that of the decoded picture, not
        // the W and H of the record.
        if (IsMetafile(Bytes) || !DecodePicture(Bytes, I, Found, Error) || !Host.Spend(int64_t(I.width()) * I.height()))
          return QImage();
        return I;
      }
      return Pixels(R, DataAt, Limit, W, H, Stride, Format);
    }
    if (Type == 2) { // metafile
      const uint32_t Size = R.U32(At + 12);
      // Added in 64 bits, so a huge Size can't wrap round and pass the test.
      if (At + 16 + uint64_t(Size) > Limit) {
        R.Bad = true;
        return QImage();
      }
      const QByteArray Bytes(reinterpret_cast<const char*>(R.Bytes(At + 16)), qsizetype(Size));
      return Host.NestedMetafile ? Host.NestedMetafile(Bytes) : QImage();
    }
    return QImage();
  }

  // Uncompressed pixels, rows from the top, in one of GDI+'s formats.
  QImage Pixels(TMetaRec& R, uint64_t At, uint64_t Limit, int32_t W, int32_t H, int32_t Stride, uint32_t Format)
  {
    // The ranges of W and H come first, which keeps the products below within 64 bits. A stride of
    // zero or less is not read.
    if (W <= 0 || H <= 0 || W > 32767 || H > 32767 || int64_t(W) * H > MaxDecodedPixels || Stride <= 0)
      return QImage();
    // The format number carries the bits per pixel in its second byte: 0x0026200A gives 0x20,
    // which is 32.
    const int Bits = int((Format >> 8) & 0xFF);
    std::vector<QRgb> Palette;
    if (Format & 0x00010000) { // indexed: a palette first
      // The palette opens with a word of flags, which is passed over, then the number of colours.
      const uint32_t Count = R.U32(At + 4);
      if (Count > 256 || !R.Fits(At + 8, Count, 4))
        return QImage();
      for (uint32_t I = 0; I < Count; ++I)
        Palette.push_back(R.U32(At + 8 + 4 * uint64_t(I)));
      At += 8 + 4 * uint64_t(Count);
    }
    // A row must hold W pixels: ten pixels of 4 bits are 40 bits and need a stride of at least 5.
    // Together with the check against Limit this keeps the reads in the loop within the data.
    if (Bits == 0 || uint64_t(Stride) * 8 < uint64_t(W) * uint64_t(Bits) ||
        At + uint64_t(Stride) * uint64_t(H) > Limit || !Host.Spend(int64_t(W) * H)) {
      // Only data that is too short marks the record as bad. A refused budget or a narrow stride
      // just gives no image.
      R.Bad = R.Bad || At + uint64_t(Stride) * uint64_t(H) > Limit;
      return QImage();
    }
    QImage I(W, H, QImage::Format_ARGB32);
    if (I.isNull())
      return I;
    const bool Alpha = Format & 0x00040000, Premultiplied = Format & 0x00080000;
    for (int Y = 0; Y < H; ++Y) {
      const uchar* Row = R.Bytes(At + uint64_t(Y) * uint64_t(Stride));
      auto* Out = reinterpret_cast<QRgb*>(I.scanLine(Y));
      for (int X = 0; X < W; ++X) {
        QRgb C = 0;
        switch (Bits) {
        case 1:
        case 4:
        case 8: {
          const uint32_t Bit = uint32_t(X) * uint32_t(Bits);
          // Pixels fill a byte from its high bits down. With 4 bits and X = 3, Bit is 12, so byte
          // 1 is shifted by 8 - 4 - 4 = 0 and gives its low half.
          const uint32_t Index = (Row[Bit / 8] >> (8 - Bits - Bit % 8)) & ((1u << Bits) - 1);
          // An index past the palette becomes opaque black.
          C = Index < Palette.size() ? Palette[Index] : 0xFF000000u;
          break;
        }
        case 16: {
          const uint32_t V = qFromLittleEndian<uint16_t>(Row + 2 * X);
          // The low byte of the format tells 5-6-5 from 5-5-5. Multiplying by 255 / 31 or 255 / 63
          // stretches the full value of a channel to 255.
          C = (Format & 0xFF) == 0x06
                  ? qRgb(int((V >> 11) & 0x1F) * 255 / 31, int((V >> 5) & 0x3F) * 255 / 63, int(V & 0x1F) * 255 / 31)
                  : qRgb(int((V >> 10) & 0x1F) * 255 / 31, int((V >> 5) & 0x1F) * 255 / 31, int(V & 0x1F) * 255 / 31);
          break;
        }
        case 24:
          // The bytes lie in the order blue, green, red; qRgb adds full opacity.
          C = qRgb(Row[3 * X + 2], Row[3 * X + 1], Row[3 * X]);
          break;
        case 32: {
          const uint32_t V = qFromLittleEndian<uint32_t>(Row + 4 * X);
          // Without alpha the top byte means nothing and is forced to opaque. Premultiplied
          // colours are divided out, because Format_ARGB32 expects plain ones.
          C = Alpha ? (Premultiplied ? qUnpremultiply(V) : V) : (V | 0xFF000000u);
          break;
        }
        default:
          return QImage();
        }
        Out[X] = C;
      }
    }
    return I;
  }

  // ---- objects -------------------------------------------------------------------------------

  void Object(TMetaRec& R, uint16_t Flags)
  {
    // The low byte is the slot and the next seven bits are the kind; the top bit says that more
    // parts follow.
    const uint8_t Id = Flags & 0xFF, Kind = (Flags >> 8) & 0x7F;
    if (Id >= ObjectSlots)
      return;
    if (Flags & FlagObjectContinues) {
      // The object's bytes come in parts, each after its whole size.
      const uint32_t Total = R.U32(0);
      if (R.Bad)
        return;
      // Only one object is collected at a time, so a part for another slot or kind throws an
      // unfinished one away.
      if (!Part || Part->Id != Id || Part->Kind != Kind)
        Part = TPartObject{Id, Kind, Total, QByteArray()};
      // Parts that overrun the total are dropped with all that came before: with a total of 100,
      // two parts of 60 make 120. The slot keeps its former object.
      if (Total != Part->Total || uint64_t(Part->Bytes.size()) + R.Size() - 4 > Total) {
        Part.reset();
        return;
      }
      Part->Bytes.append(reinterpret_cast<const char*>(R.Bytes(4)), qsizetype(R.Size() - 4));
      if (uint64_t(Part->Bytes.size()) < Total)
        return;
    }
    QByteArray Whole;
    // Reached when the total is complete, or by a record without the continuing flag for the same
    // slot and kind. Such a last part has no size word in front, so its bytes are taken from 0. A
    // record for another slot leaves the collection waiting.
    if (Part && Part->Id == Id && Part->Kind == Kind) {
      if (!(Flags & FlagObjectContinues))
        Part->Bytes.append(reinterpret_cast<const char*>(R.Bytes(0)), qsizetype(R.Size()));
      Whole = Part->Bytes;
      Part.reset();
    }
    const bool Joined = !Whole.isNull();
    TMetaRec Own(reinterpret_cast<const uchar*>(Whole.constData()), uint32_t(Whole.size()));
    // The readers below go through O, so they work the same on a joined object and on one held in
    // a single record.
    TMetaRec& O = Joined ? Own : R;
    // Built apart and moved into the slot only at the end, so a damaged record leaves the former
    // object in place.
    TPlusObject Made;
    Made.Kind = Kind;
    switch (Kind) {
    case ObjBrush:
      Made.Brush = ReadBrush(O, 0);
      break;
    case ObjPen: {
      // The fields from offset 20 on are present only if their flag is set, in the order of the
      // flags. Each has to be stepped over even when unused, or the brush at the end is misread.
      // Flags of 0x22 put the start cap at 20, the dash style at 24 and the brush at 28.
      const uint32_t PenFlags = O.U32(8);
      Made.PenUnit = int(O.U32(12));
      const double Width = O.F32(16);
      uint64_t At = 20;
      // A width that is zero, negative or no number becomes 0, which Qt draws as a line one pixel
      // wide at any scale.
      QPen P(Qt::black, std::isfinite(Width) && Width > 0 ? Width : 0);
      P.setCapStyle(Qt::FlatCap);
      P.setJoinStyle(Qt::MiterJoin);
      const auto Cap = [](int32_t V) { return V == 1 ? Qt::SquareCap : V == 2 ? Qt::RoundCap : Qt::FlatCap; };
      if (PenFlags & 0x01)
        At += 24; // the pen's own transform is not kept
      if (PenFlags & 0x02) {
        P.setCapStyle(Cap(O.I32(At)));
        At += 4;
      }
      if (PenFlags & 0x04)
        At += 4; // the end cap follows the start's
      if (PenFlags & 0x08) {
        const uint32_t Join = O.U32(At);
        P.setJoinStyle(Join == 1 ? Qt::BevelJoin : Join == 2 ? Qt::RoundJoin : Qt::MiterJoin);
        At += 4;
      }
      if (PenFlags & 0x10) {
        const float Miter = O.F32(At);
        if (std::isfinite(Miter) && Miter > 0)
          P.setMiterLimit(std::min(double(Miter), 100.0));
        At += 4;
      }
      if (PenFlags & 0x20) {
        static const Qt::PenStyle Styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                              Qt::DashDotDotLine};
        const int32_t Style = O.I32(At);
        // A number outside the table leaves the line solid, unless the dash list further down sets
        // a pattern.
        if (Style >= 0 && Style < 5)
          P.setStyle(Styles[Style]);
        At += 4;
      }
      if (PenFlags & 0x40)
        At += 4;
      if (PenFlags & 0x80) {
        const float Offset = O.F32(At);
        if (std::isfinite(Offset))
          P.setDashOffset(Offset);
        At += 4;
      }
      if (PenFlags & 0x100) {
        const uint32_t Count = O.U32(At);
        // Dash lengths count in pen widths in GDI+ as in Qt, so they need no conversion. A list
        // outside 2 to 64 entries isn't used, but its bytes are still passed.
        if (O.Fits(At + 4, Count, 4) && Spend(Count) && Count >= 2 && Count <= 64) {
          QList<qreal> Dashes;
          for (uint32_t I = 0; I < Count; ++I) {
            const float V = O.F32(At + 4 + 4 * uint64_t(I));
            Dashes << (std::isfinite(V) && V > 0 ? std::min(double(V), 1e4) : 1e-3);
          }
          P.setDashPattern(Dashes);
        }
        At += 4 + 4 * uint64_t(Count);
      }
      if (PenFlags & 0x200)
        At += 4;
      // This field counts values of four bytes, while the two after it, the custom caps, give
      // their size in bytes.
      if (PenFlags & 0x400)
        At += 4 + 4 * uint64_t(O.U32(At));
      if (PenFlags & 0x800)
        At += 4 + uint64_t(O.U32(At));
      if (PenFlags & 0x1000)
        At += 4 + uint64_t(O.U32(At));
      const TPlusBrush B = ReadBrush(O, At);
      P.setBrush(B.Brush);
      Made.Pen = P;
      break;
    }
    case ObjPath:
      Made.Path = ReadPath(O, 0);
      break;
    case ObjRegion: {
      // The tree starts at offset 8. RegionNode counts the nodes it really meets in Nodes and
      // doesn't rely on a number from the record.
      uint64_t At = 8;
      int Nodes = 0;
      Made.Path = RegionNode(O, At, 0, Nodes);
      break;
    }
    case ObjImage:
      Made.Image = ReadImage(O, 0, O.Size());
      break;
    case ObjFont: {
      const float Em = O.F32(4);
      Made.Font.EmSize = std::isfinite(Em) && Em > 0 ? std::min(double(Em), 1e6) : 12;
      Made.Font.Unit = int(O.U32(8));
      Made.Font.Style = O.I32(12);
      const uint32_t Length = O.U32(20);
      // The whole name must fit in the record, although at most 64 characters of it are kept.
      if (O.Fits(24, Length, 2))
        for (uint32_t I = 0; I < std::min<uint32_t>(Length, 64); ++I)
          Made.Font.Family += QChar(O.U16(24 + 2 * uint64_t(I)));
      break;
    }
    case ObjFormat:
      Made.Format.Flags = O.U32(4);
      Made.Format.Align = O.U32(12);
      Made.Format.LineAlign = O.U32(16);
      break;
    default:
      break;
    }
    // Play looks at R only, so damage found in a joined object has to be carried over.
    if (O.Bad) {
      R.Bad = true;
      return;
    }
    // Has to come before the move, while the slot still holds the object whose pixels are given
    // back.
    LivePixels += PixelsOf(Made) - PixelsOf(Objects[Id]);
    Objects[Id] = std::move(Made);
    if (LivePixels > MaxDecodedPixels)
      Host.Fail(QStringLiteral("the metafile keeps more pictures than a picture may hold"));
  }

  // A region's node at At (then past it), in world units.
  QPainterPath RegionNode(TMetaRec& R, uint64_t& At, int Depth, int& Nodes)
  {
    QPainterPath P;
    // Depth follows one branch, while Nodes is shared by the whole tree, so a wide tree is bounded
    // as well as a deep one.
    if (Depth > MaxRegionDepth || ++Nodes > MaxClipElements || !Spend(1)) {
      R.Bad = R.Bad || Depth > MaxRegionDepth;
      return P;
    }
    const uint32_t Type = R.U32(At);
    At += 4;
    switch (Type) {
    case 0x10000000: // rectangle
      P.addRect(Rect(R, At, false));
      At += 16;
      break;
    case 0x10000001: { // path
      const uint32_t Size = R.U32(At);
      P = ReadPath(R, At + 4);
      // Goes by the written size, as the next node starts there whatever ReadPath used.
      At += 4 + uint64_t(Size);
      break;
    }
    case 0x10000002: // empty
      break;
    case 0x10000003: // infinite
      // A path can't be endless, so a square reaching a million units each way from the origin
      // stands in.
      P.addRect(QRectF(-1e6, -1e6, 2e6, 2e6));
      break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: {
      // Both calls move At, so the left operand has to be read in a statement of its own before
      // the right one.
      const QPainterPath Left = RegionNode(R, At, Depth + 1, Nodes);
      const QPainterPath Right = RegionNode(R, At, Depth + 1, Nodes);
      if (R.Bad || !Combinable(Left, Right))
        break;
      // The types are intersection, union, exclusive or, left without right, and right without
      // left. The last two differ only in which operand is kept.
      P = Type == 1   ? Left.intersected(Right)
          : Type == 2 ? Left.united(Right)
          : Type == 3 ? Left.united(Right).subtracted(Left.intersected(Right))
          : Type == 4 ? Left.subtracted(Right)
                      : Right.subtracted(Left);
      break;
    }
    default:
      // The length of an unknown node isn't known, so nothing after it could be found.
      R.Bad = true;
      break;
    }
    return P;
  }

  // Combining shapes costs with the product of their edges.
  bool Combinable(const QPainterPath& A, const QPainterPath& B)
  {
    // Charged before the work is done: shapes of 160 and 100 elements cost 16000 / 16 + 260 =
    // 1260. A refusal only returns false, while too many elements also make the host fail.
    if (!Host.Spend(int64_t(A.elementCount()) * B.elementCount() / 16 + A.elementCount() + B.elementCount()))
      return false;
    if (A.elementCount() + B.elementCount() > MaxClipElements) {
      Host.Fail(QStringLiteral("the metafile's clip is too complex"));
      return false;
    }
    return true;
  }

  // ---- drawing -------------------------------------------------------------------------------

  // The brush of a record: a colour (FlagSolidColor) or a brush object.
  std::optional<TPlusBrush> BrushOf(uint16_t Flags, uint32_t Value) const
  {
    // Value is the colour itself or a slot number, depending on the flag. Fill takes an empty
    // result to mean that nothing is painted.
    if (Flags & FlagSolidColor)
      return TPlusBrush{QBrush(Argb(Value)), std::nullopt};
    if (Value >= ObjectSlots || Objects[Value].Kind != ObjBrush)
      return std::nullopt;
    return Objects[Value].Brush;
  }
  std::optional<QPen> PenOf(uint32_t Id) const
  {
    if (Id >= ObjectSlots || Objects[Id].Kind != ObjPen)
      return std::nullopt;
    QPen P = Objects[Id].Pen;
    // Done on a copy at each use, since the same pen needs another world width after the transform
    // changes.
    P.setWidthF(InWorld(P.widthF(), Objects[Id].PenUnit));
    return P;
  }

  void Fill(const QPainterPath& World, const std::optional<TPlusBrush>& B)
  {
    if (!B || !Ready(World))
      return;
    QPainter* P = Host.Painter;
    P->setPen(Qt::NoPen);
    if (B->Back) {
      P->setBrush(*B->Back);
      P->drawPath(World);
    }
    P->setBrush(B->Brush);
    P->drawPath(World);
  }

  void Stroke(const QPainterPath& World, const std::optional<QPen>& Pen)
  {
    if (!Pen || !Ready(World, Pen->widthF()))
      return;
    QPainter* P = Host.Painter;
    P->setPen(*Pen);
    P->setBrush(Qt::NoBrush);
    P->drawPath(World);
  }

  // A cardinal spline through Points (closed or not) as Béziers.
  static QPainterPath Curve(const QPolygonF& Points, double Tension, bool Closed)
  {
    QPainterPath P;
    const qsizetype N = Points.size();
    // One point makes no segment, so the path stays empty.
    if (N < 2)
      return P;
    // A third of the tension turns the spline's tangents into Bézier handles. At 0.5 the factor is
    // 1/6: for the open points 0, 6, 12 on a line, the first segment gets its handles at 0 + 6/6 =
    // 1 and 6 - 12/6 = 4.
    const double T = std::isfinite(Tension) ? std::clamp(Tension, 0.0, 10.0) / 3 : 0.5 / 3;
    const auto At = [&](qsizetype I) {
      // Neighbours wrap round in a closed curve. The second modulo is for I = -1, which C++ leaves
      // negative: with three points it becomes 2. An open curve repeats its end points instead.
      if (Closed)
        return Points[((I % N) + N) % N];
      return Points[std::clamp<qsizetype>(I, 0, N - 1)];
    };
    P.moveTo(Points[0]);
    const qsizetype Segments = Closed ? N : N - 1;
    for (qsizetype I = 0; I < Segments; ++I) {
      const QPointF P0 = At(I - 1), P1 = At(I), P2 = At(I + 1), P3 = At(I + 2);
      P.cubicTo(P1 + (P2 - P0) * T, P2 - (P3 - P1) * T, P2);
    }
    if (Closed)
      P.closeSubpath();
    return P;
  }

  static QPainterPath Ellipse(const QRectF& Box)
  {
    QPainterPath P;
    P.addEllipse(Box);
    return P;
  }

  static QPainterPath Pie(const QRectF& Box, double Start, double Sweep, bool Closed)
  {
    QPainterPath P;
    if (!std::isfinite(Start) || !std::isfinite(Sweep))
      return P;
    // Angles run clockwise on the device from the x axis.
    if (Closed)
      P.moveTo(Box.center());
    else
      P.arcMoveTo(Box, -Start);
    // Qt counts angles anticlockwise, hence both minus signs: start 0 and sweep 90 go from the
    // right of the box to its bottom. For a pie, arcTo itself adds the line from the centre to the
    // start of the arc; for an open arc, arcMoveTo prevents such a line.
    P.arcTo(Box, -Start, -std::clamp(Sweep, -360.0, 360.0));
    if (Closed)
      P.closeSubpath();
    return P;
  }

  // Draws in a space where one unit is one picture pixel, so that the font can be asked for at its
  // true size; QFont takes whole pixels only. An em of 0.1 world units at scale 200 becomes a 20
  // pixel font, and positions are multiplied by 200 to match. With Positions the characters are
  // placed singly, otherwise they are laid out in Layout.
  void Text(const String& Chars, const TPlusFont& F, const std::optional<TPlusBrush>& B, const QRectF& Layout,
            const TPlusFormat* Format, const std::vector<QPointF>* Positions, const QTransform& GlyphMatrix)
  {
    if (!B || Chars.isEmpty())
      return;
    const QTransform M = GlyphMatrix * ToPicture();
    const double Scale = std::sqrt(std::abs(M.determinant()));
    const double EmWorld = InWorld(F.EmSize, F.Unit);
    const double Pixels = EmWorld * Scale;
    // Written as !(Scale > 0) so that NaN is caught too. Text under half a pixel or over 4096
    // pixels is not drawn.
    if (!Finite(M) || !(Scale > 0) || !std::isfinite(Pixels) || Pixels < 0.5 || Pixels > 4096)
      return;
    QFont Font(FontFamilyFor(F.Family.isEmpty() ? QStringLiteral("Arial") : F.Family));
    Font.setPixelSize(std::max(1, int(std::lround(Pixels))));
    Font.setBold(F.Style & 1);
    Font.setItalic(F.Style & 2);
    Font.setUnderline(F.Style & 4);
    Font.setStrikeOut(F.Style & 8);
    const QFontMetricsF Metrics(Font);
    // Drawn in pixels of the font: world units times the scale.
    QRectF Box;
    if (Positions) {
      // Each position is on the baseline, so the box leaves room on all sides for overhangs: 10
      // pixel text at (100, 100) gets the box from (90, 80) to (120, 120).
      for (const QPointF& At : *Positions)
        Box |= QRectF(At * Scale - QPointF(Pixels, 2 * Pixels), QSizeF(3 * Pixels, 4 * Pixels));
    } else {
      const QRectF L(Layout.topLeft() * Scale, Layout.size() * Scale);
      // Without a layout area only the origin is known, so the extent is estimated from the width
      // of the text.
      Box = L.isEmpty() ? QRectF(L.topLeft() - QPointF(Pixels, Pixels),
                                 QSizeF(Metrics.horizontalAdvance(Chars) + 2 * Pixels, 3 * Pixels))
                        : L;
    }
    // Takes the scale out again, leaving the rotation, skew and position of M.
    const QTransform ToPixels = QTransform::fromScale(1 / Scale, 1 / Scale) * M;
    // A glyph is charged by its square of pixels, but not for more than the picture's area.
    const int64_t PerChar =
        std::min(int64_t(Pixels * Pixels), int64_t(Host.PictureRect.width() * Host.PictureRect.height()));
    if (!Host.Draws(ToPixels.mapRect(Box), int64_t(Chars.size()) * PerChar))
      return;
    SetUp(ToPixels);
    QPainter* P = Host.Painter;
    P->setFont(Font);
    P->setPen(QPen(B->Brush, 0));
    if (Positions) {
      for (qsizetype I = 0; I < Chars.size() && size_t(I) < Positions->size(); ++I)
        P->drawText((*Positions)[size_t(I)] * Scale, String(Chars.at(I)));
      return;
    }
    // GDI+ keeps a sixth of the font's size clear at either end of a line.
    const double Pad = Pixels / 6;
    // The sides move in at both ends: 12 pixel text loses 2 pixels left and right.
    const QRectF L = QRectF(Layout.topLeft() * Scale, Layout.size() * Scale).adjusted(Pad, 0, -Pad, 0);
    int Flags = 0;
    const uint32_t Align = Format ? Format->Align : 0, Line = Format ? Format->LineAlign : 0;
    Flags |= Align == 1 ? Qt::AlignHCenter : Align == 2 ? Qt::AlignRight : Qt::AlignLeft;
    Flags |= Line == 1 ? Qt::AlignVCenter : Line == 2 ? Qt::AlignBottom : Qt::AlignTop;
    const bool NoWrap = Format && (Format->Flags & 0x1000);
    if (L.width() > 0 && L.height() > 0) {
      if (!NoWrap)
        Flags |= Qt::TextWordWrap;
      // Intersects, because replacing would lose the clip that SetUp has just put in place.
      if (!(Format && (Format->Flags & 0x4000)))
        P->setClipRect(L, Qt::IntersectClip);
      P->drawText(L, Flags, Chars);
    } else {
      P->drawText(QRectF(L.topLeft(), QSizeF(1e5, 1e5)), Flags & ~(Qt::AlignHCenter | Qt::AlignRight), Chars);
    }
  }

  void DrawImage(const QImage& I, const QRectF& Source, const QPolygonF& Corners)
  {
    // A source rectangle read as NaN or infinity names no part of the image.
    if (I.isNull() || Corners.size() != 3 || !std::isfinite(Source.x()) || !std::isfinite(Source.y()) ||
        !std::isfinite(Source.width()) || !std::isfinite(Source.height()))
      return;
    // Normalizing turns a negative width or height round, and the intersection keeps the copy from
    // being padded with pixels the image doesn't have.
    const QRectF Src = Source.normalized().intersected(QRectF(I.rect()));
    if (Src.isEmpty())
      return;
    // The source's corners onto the three points given: upper left, upper
    // right, lower left.
    const QTransform Place(Corners[1].x() - Corners[0].x(), Corners[1].y() - Corners[0].y(),
                           Corners[2].x() - Corners[0].x(), Corners[2].y() - Corners[0].y(), Corners[0].x(),
                           Corners[0].y());
    // Place takes (0, 0), (1, 0) and (0, 1) to the three corners, so the mapped unit square is the
    // parallelogram the image will cover, and that outline is what Ready tests.
    QPainterPath Unit;
    Unit.addRect(QRectF(0, 0, 1, 1));
    const QPainterPath World = Place.map(Unit);
    if (!Finite(Place) || !Host.Spend(int64_t(Src.width() * Src.height())) || !Ready(World))
      return;
    // Rounded outwards to whole pixels. Because the part is copied out, smooth scaling can't blend
    // in pixels from beside it.
    const QImage Part = I.copy(Src.toAlignedRect());
    QPainter* P = Host.Painter;
    // Read from the left: image pixels to the unit square, to the world, to the picture, to the
    // painter. It replaces the transform from Ready, while the clip set there stays as it was.
    P->setTransform(QTransform::fromScale(1.0 / Part.width(), 1.0 / Part.height()) * Place * ToPicture() * Base);
    P->setRenderHint(QPainter::SmoothPixmapTransform, true);
    P->drawImage(QPointF(0, 0), Part);
  }

  // ---- clips ---------------------------------------------------------------------------------

  void Clip(const QPainterPath& World, uint32_t Mode)
  {
    const QTransform M = ToPicture();
    if (!Finite(M))
      return;
    QPainterPath Shape = M.map(World);
    QPainterPath Whole;
    // Stands for "no clip" when modes combine, one pixel larger than the picture all round.
    Whole.addRect(Host.PictureRect.adjusted(-1, -1, 1, 1));
    const QPainterPath Now = S.Clipped ? S.Clip : Whole;
    if (!Combinable(Now, Shape))
      return;
    switch (Mode) {
    case 0:
      S.Clip = Shape.simplified();
      break;
    case 1:
      S.Clip = Now.intersected(Shape);
      break;
    case 2:
      S.Clip = Now.united(Shape);
      break;
    case 3:
      S.Clip = Now.united(Shape).subtracted(Now.intersected(Shape));
      break;
    case 4:
      S.Clip = Now.subtracted(Shape);
      break;
    case 5:
      S.Clip = Shape.subtracted(Now);
      break;
    default:
      // An unknown mode leaves the clip as it was, without setting Clipped.
      return;
    }
    // Set even when the result is empty; drawing is then hidden until the clip is reset or
    // replaced.
    S.Clipped = true;
  }

  // ---- states --------------------------------------------------------------------------------

  void Save(uint32_t Id)
  {
    if (Saved.size() >= MaxSavedStates) {
      Host.Fail(QStringLiteral("the metafile saves more states than a picture may"));
      return;
    }
    Saved.emplace_back(Id, S);
  }
  void Restore(uint32_t Id)
  {
    // The latest state with this id wins, and it goes together with all saved after it: with 1, 2
    // and 3 saved, restoring 1 empties the stack. An unknown id changes nothing.
    for (size_t I = Saved.size(); I-- > 0;)
      if (Saved[I].first == Id) {
        S = Saved[I].second;
        Saved.resize(I);
        return;
      }
  }

  void Transform(TMetaRec& R, uint16_t Type, uint16_t Flags)
  {
    QTransform T;
    switch (Type) {
    case PlusSetWorldTransform:
    case PlusMultiplyWorldTransform:
      T = MatrixAt(R, 0);
      break;
    case PlusTranslateWorldTransform:
      T = QTransform::fromTranslate(R.F32(0), R.F32(4));
      break;
    case PlusScaleWorldTransform:
      T = QTransform::fromScale(R.F32(0), R.F32(4));
      break;
    case PlusRotateWorldTransform: {
      const float Angle = R.F32(0);
      if (!std::isfinite(Angle))
        return;
      T.rotate(Angle);
      break;
    }
    default:
      break;
    }
    // A transform that is no number, or that flattens the picture, is
    // passed over.
    if (!Finite(T) || !T.isInvertible())
      return;
    // Without FlagAppend the new transform acts before the world's. Under a world scale of 2, a
    // translation by 10 takes x = 1 to (1 + 10) * 2 = 22; appended, it gives 1 * 2 + 10 = 12.
    if (Type == PlusSetWorldTransform)
      S.World = T;
    else
      S.World = (Flags & FlagAppend) ? S.World * T : T * S.World;
  }

  // ---- the records ---------------------------------------------------------------------------

  void Record(TMetaRec& R, uint16_t Type, uint16_t Flags)
  {
    const bool Short = Flags & FlagCompressed;
    switch (Type) {
    case PlusHeader:
      Started = true;
      Video = R.U32(4) & 1;
      // A resolution of zero or from 100000 up is passed over and the former value stays.
      if (R.U32(8) > 0 && R.U32(8) < 100000)
        DpiX = R.U32(8);
      if (R.U32(12) > 0 && R.U32(12) < 100000)
        DpiY = R.U32(12);
      break;
    case PlusEndOfFile:
      Ended = true;
      break;
    case PlusGetDC:
      GdiSection = true;
      break;
    case PlusObject:
      Object(R, Flags);
      break;
    case PlusClear: {
      QPainterPath All;
      All.addRect(Host.PictureRect);
      if (!Host.Draws(Host.PictureRect, 0))
        break;
      // The rectangle is in picture pixels already, so no world transform goes in; the current
      // clip still applies.
      SetUp(QTransform());
      // Comes after SetUp, which sets a mode of its own. In source mode a transparent colour
      // erases instead of leaving what was there.
      Host.Painter->setCompositionMode(QPainter::CompositionMode_Source);
      Host.Painter->fillPath(All, Argb(R.U32(0)));
      break;
    }
    case PlusFillRects:
    case PlusDrawRects: {
      const bool FillIt = Type == PlusFillRects;
      // Filling records start with the brush word, so their count and rectangles lie four bytes
      // later than those of drawing records, which name the pen in the flags.
      const uint64_t At = FillIt ? 8 : 4;
      const uint32_t Count = R.U32(At - 4);
      if (!R.Fits(At, Count, Short ? 8 : 16) || !Spend(Count))
        break;
      QPainterPath P;
      for (uint32_t I = 0; I < Count; ++I)
        P.addRect(Rect(R, At + uint64_t(I) * (Short ? 8 : 16), Short));
      if (FillIt)
        Fill(P, BrushOf(Flags, R.U32(0)));
      else
        Stroke(P, PenOf(Flags & 0xFF));
      break;
    }
    case PlusFillPolygon: {
      // The local variable hides the method of the same name even within its own initializer, so
      // this-> is needed.
      const QPolygonF Points = this->Points(R, 8, R.U32(4), Flags);
      QPainterPath P;
      P.addPolygon(Points);
      P.closeSubpath();
      Fill(P, BrushOf(Flags, R.U32(0)));
      break;
    }
    case PlusDrawLines: {
      const QPolygonF Points = this->Points(R, 4, R.U32(0), Flags);
      QPainterPath P;
      P.addPolygon(Points);
      if (Flags & FlagClosedOrWinding)
        P.closeSubpath();
      Stroke(P, PenOf(Flags & 0xFF));
      break;
    }
    case PlusFillEllipse:
      Fill(Ellipse(Rect(R, 4, Short)), BrushOf(Flags, R.U32(0)));
      break;
    case PlusDrawEllipse:
      Stroke(Ellipse(Rect(R, 0, Short)), PenOf(Flags & 0xFF));
      break;
    case PlusFillPie:
      Fill(Pie(Rect(R, 12, Short), R.F32(4), R.F32(8), true), BrushOf(Flags, R.U32(0)));
      break;
    case PlusDrawPie:
    case PlusDrawArc:
      // The angles and the box lie four bytes earlier than in PlusFillPie, as there is no brush
      // word. An arc is the same shape left open and without its centre.
      Stroke(Pie(Rect(R, 8, Short), R.F32(0), R.F32(4), Type == PlusDrawPie), PenOf(Flags & 0xFF));
      break;
    case PlusFillRegion:
    case PlusFillPath: {
      const uint8_t Id = Flags & 0xFF;
      const uint8_t Kind = Type == PlusFillPath ? ObjPath : ObjRegion;
      if (Id < ObjectSlots && Objects[Id].Kind == Kind)
        Fill(Objects[Id].Path, BrushOf(Flags, R.U32(0)));
      break;
    }
    case PlusDrawPath: {
      const uint8_t Id = Flags & 0xFF;
      // Here the flags hold the path, so the pen's slot comes from the data.
      if (Id < ObjectSlots && Objects[Id].Kind == ObjPath)
        Stroke(Objects[Id].Path, PenOf(R.U32(0)));
      break;
    }
    case PlusFillClosedCurve: {
      QPainterPath P = Curve(Points(R, 12, R.U32(8), Flags), R.F32(4), true);
      P.setFillRule((Flags & FlagClosedOrWinding) ? Qt::WindingFill : Qt::OddEvenFill);
      Fill(P, BrushOf(Flags, R.U32(0)));
      break;
    }
    case PlusDrawClosedCurve:
      Stroke(Curve(Points(R, 8, R.U32(4), Flags), R.F32(0), true), PenOf(Flags & 0xFF));
      break;
    case PlusDrawCurve: {
      const uint32_t Offset = R.U32(4), Segments = R.U32(8);
      const QPolygonF All = Points(R, 16, R.U32(12), Flags);
      // Also turns away an empty list, so All[Offset] exists.
      if (Offset < uint32_t(All.size())) {
        // The spline is made through all points even if a part is drawn, because the handles
        // depend on the neighbours outside that part.
        const QPainterPath Whole = Curve(All, R.F32(0), false);
        // The segments drawn: from Offset, Segments of them.
        QPainterPath P;
        P.moveTo(All[Offset]);
        // Element 0 is the start and segment s takes elements 3s + 1 to 3s + 3, of which only the
        // first is marked as a curve. For Offset 1 and one segment, I = 4 gives (4 - 1) / 3 = 1,
        // and elements 4, 5 and 6 are copied.
        for (int I = 0; I < Whole.elementCount(); ++I)
          if (Whole.elementAt(I).isCurveTo() && (I - 1) / 3 >= int(Offset) &&
              (I - 1) / 3 < int(Offset) + int(std::min<uint32_t>(Segments, uint32_t(All.size()))) &&
              I + 2 < Whole.elementCount())
            P.cubicTo(Whole.elementAt(I), Whole.elementAt(I + 1), Whole.elementAt(I + 2));
        Stroke(P, PenOf(Flags & 0xFF));
      }
      break;
    }
    case PlusDrawBeziers: {
      const QPolygonF Points = this->Points(R, 4, R.U32(0), Flags);
      if (Points.size() < 4)
        break;
      QPainterPath P;
      P.moveTo(Points[0]);
      // One start and then three points a curve; points left over are ignored, so eight points
      // draw two curves.
      for (qsizetype I = 1; I + 2 < Points.size(); I += 3)
        P.cubicTo(Points[I], Points[I + 1], Points[I + 2]);
      Stroke(P, PenOf(Flags & 0xFF));
      break;
    }
    case PlusDrawImage:
    case PlusDrawImagePoints: {
      const uint8_t Id = Flags & 0xFF;
      if (Id >= ObjectSlots || Objects[Id].Kind != ObjImage)
        break;
      const QRectF Source(R.F32(8), R.F32(12), R.F32(16), R.F32(20));
      QPolygonF Corners;
      if (Type == PlusDrawImage) {
        const QRectF Dest = Rect(R, 24, Short);
        // A rectangle is given as the same three corners as the other record carries, so DrawImage
        // needs one form only.
        Corners << Dest.topLeft() << Dest.topRight() << Dest.bottomLeft();
      } else {
        Corners = Points(R, 28, std::min<uint32_t>(R.U32(24), 3), Flags);
      }
      if (!R.Bad)
        DrawImage(Objects[Id].Image, Source, Corners);
      break;
    }
    case PlusDrawString: {
      const uint8_t Id = Flags & 0xFF;
      const uint32_t FormatId = R.U32(4), Length = R.U32(8);
      if (Id >= ObjectSlots || Objects[Id].Kind != ObjFont || !R.Fits(28, Length, 2) || !Spend(Length))
        break;
      String Chars;
      for (uint32_t I = 0; I < std::min(Length, MaxTextCharacters); ++I)
        Chars += QChar(R.U16(28 + 2 * uint64_t(I)));
      const TPlusFormat* Format =
          FormatId < ObjectSlots && Objects[FormatId].Kind == ObjFormat ? &Objects[FormatId].Format : nullptr;
      Text(Chars, Objects[Id].Font, BrushOf(Flags, R.U32(0)), Rect(R, 12, false), Format, nullptr, QTransform());
      break;
    }
    case PlusDrawDriverString: {
      const uint8_t Id = Flags & 0xFF;
      const uint32_t Options = R.U32(4), HasMatrix = R.U32(8), Count = R.U32(12);
      // Ten bytes each: two for the character or glyph number and eight for its position.
      if (Id >= ObjectSlots || Objects[Id].Kind != ObjFont || !R.Fits(16, Count, 10) || !Spend(Count))
        break;
      const uint32_t N = std::min(Count, MaxTextCharacters);
      // Counts with Count and not N: cutting the text short doesn't move the positions in the
      // record.
      const uint64_t PositionsAt = 16 + 2 * uint64_t(Count);
      QTransform Glyphs;
      if (HasMatrix)
        Glyphs = MatrixAt(R, PositionsAt + 8 * uint64_t(Count));
      if (!Finite(Glyphs) || !Glyphs.isInvertible())
        Glyphs = QTransform();
      const TPlusFont& F = Objects[Id].Font;
      std::vector<QPointF> At;
      for (uint32_t I = 0; I < N; ++I)
        At.emplace_back(R.F32(PositionsAt + 8 * uint64_t(I)), R.F32(PositionsAt + 8 * uint64_t(I) + 4));
      if (Options & 0x01) {
        // Characters: placed one by one, or from the first along their
        // advances.
        String Chars;
        for (uint32_t I = 0; I < N; ++I)
          Chars += QChar(R.U16(16 + 2 * uint64_t(I)));
        if (Options & 0x04) {
          QFont Font(FontFamilyFor(F.Family));
          // Advances are measured at 100 pixels and scaled down, which keeps them fine at small
          // sizes: 50 at 100 pixels is 6 world units for an em of 12.
          Font.setPixelSize(100);
          const QFontMetricsF Metrics(Font);
          const double Em = InWorld(F.EmSize, F.Unit) / 100;
          // The first position stays as given, and the later ones are overwritten, each from the
          // one before it.
          for (uint32_t I = 1; I < N; ++I)
            At[I] = At[I - 1] + QPointF(Metrics.horizontalAdvance(Chars.at(qsizetype(I) - 1)) * Em, 0);
        }
        Text(Chars, F, BrushOf(Flags, R.U32(0)), QRectF(), nullptr, &At, Glyphs);
      } else {
        Glyphs16(R, F, BrushOf(Flags, R.U32(0)), N, At, Glyphs, Options & 0x04);
      }
      break;
    }
    case PlusSetRenderingOrigin:
      S.Origin = QPointF(R.I32(0), R.I32(4));
      break;
    case PlusSetAntiAliasMode:
      S.Antialias = Flags & 0x01;
      break;
    case PlusSetCompositingMode:
      S.Copy = (Flags & 0xFF) == 1;
      break;
    case PlusSave:
    case PlusBeginContainerNoParams:
      Save(R.U32(0));
      break;
    case PlusRestore:
    case PlusEndContainer:
      Restore(R.U32(0));
      break;
    case PlusBeginContainer: {
      const QRectF Dest = Rect(R, 0, false), Source = Rect(R, 16, false);
      // Saved before the rectangles are judged, so the closing record finds its id even if the
      // source is empty.
      Save(R.U32(32));
      if (Source.width() == 0 || Source.height() == 0)
        break;
      const double Unit = UnitToDevice(Flags & 0xFF, false) / (UnitToDevice(S.PageUnit, false) * S.PageScale);
      const QTransform T =
          QTransform::fromTranslate(-Source.x(), -Source.y()) *
          QTransform::fromScale(Dest.width() * Unit / Source.width(), Dest.height() * Unit / Source.height()) *
          QTransform::fromTranslate(Dest.x() * Unit, Dest.y() * Unit);
      // Put before the world, so coordinates inside the container go through T first. With Unit 1,
      // a source of 0 to 100 and a destination starting at 10 with width 200, x = 50 becomes 50 *
      // 2 + 10 = 110.
      if (Finite(T) && T.isInvertible())
        S.World = T * S.World;
      break;
    }
    case PlusSetWorldTransform:
    case PlusMultiplyWorldTransform:
    case PlusTranslateWorldTransform:
    case PlusScaleWorldTransform:
    case PlusRotateWorldTransform:
      Transform(R, Type, Flags);
      break;
    case PlusResetWorldTransform:
      S.World = QTransform();
      break;
    case PlusSetPageTransform: {
      const float Scale = R.F32(0);
      // A refused scale leaves the unit unchanged too, so the two stay a pair.
      if (std::isfinite(Scale) && Scale > 0 && Scale < 1e6) {
        S.PageUnit = Flags & 0xFF;
        S.PageScale = Scale;
      }
      break;
    }
    case PlusResetClip:
      S.Clipped = false;
      S.Clip = QPainterPath();
      break;
    case PlusSetClipRect: {
      QPainterPath P;
      P.addRect(Rect(R, 0, false));
      Clip(P, (Flags >> 8) & 0x0F);
      break;
    }
    case PlusSetClipPath:
    case PlusSetClipRegion: {
      const uint8_t Id = Flags & 0xFF;
      const uint8_t Kind = Type == PlusSetClipPath ? ObjPath : ObjRegion;
      if (Id < ObjectSlots && Objects[Id].Kind == Kind)
        Clip(Objects[Id].Path, (Flags >> 8) & 0x0F);
      break;
    }
    case PlusOffsetClip:
      if (S.Clipped) {
        const QTransform M = ToPicture();
        // Subtracting the mapped origin cancels the translation and leaves the offset as a vector:
        // 5 units at scale 2 move the clip by 10 pixels.
        const QPointF By = M.map(QPointF(R.F32(0), R.F32(4))) - M.map(QPointF(0, 0));
        if (std::isfinite(By.x()) && std::isfinite(By.y()))
          S.Clip.translate(By);
      }
      break;
    // Unknown types are passed over without counting as damage.
    default:
      break;
    }
  }

  // Glyph numbers of the font, placed one by one or from the first.
  void Glyphs16(TMetaRec& R, const TPlusFont& F, const std::optional<TPlusBrush>& B, uint32_t N,
                std::vector<QPointF> At, const QTransform& GlyphMatrix, bool FromFirst)
  {
    // Works like Text, in pixels of the font, but glyph numbers can't go through drawText, so a
    // raw font and a glyph run are used.
    if (!B || N == 0)
      return;
    const QTransform M = GlyphMatrix * ToPicture();
    const double Scale = std::sqrt(std::abs(M.determinant()));
    const double Pixels = InWorld(F.EmSize, F.Unit) * Scale;
    if (!Finite(M) || !(Scale > 0) || !std::isfinite(Pixels) || Pixels < 0.5 || Pixels > 4096)
      return;
    QFont Font(FontFamilyFor(F.Family.isEmpty() ? QStringLiteral("Arial") : F.Family));
    Font.setPixelSize(std::max(1, int(std::lround(Pixels))));
    Font.setBold(F.Style & 1);
    Font.setItalic(F.Style & 2);
    const QRawFont Raw = QRawFont::fromFont(Font);
    if (!Raw.isValid())
      return;
    QList<quint32> Indexes;
    for (uint32_t I = 0; I < N; ++I)
      Indexes << R.U16(16 + 2 * uint64_t(I));
    QList<QPointF> Places;
    if (FromFirst) {
      // These advances are in the font's pixels already, so only the starting position is
      // multiplied by Scale.
      const QList<QPointF> Advances = Raw.advancesForGlyphIndexes(Indexes);
      QPointF Pen = At.empty() ? QPointF() : At[0] * Scale;
      for (qsizetype I = 0; I < Indexes.size(); ++I) {
        Places << Pen;
        Pen += I < Advances.size() ? Advances[I] : QPointF();
      }
    } else {
      for (uint32_t I = 0; I < N && I < At.size(); ++I)
        Places << At[I] * Scale;
    }
    QRectF Box;
    for (const QPointF& P : Places)
      Box |= QRectF(P - QPointF(Pixels, 2 * Pixels), QSizeF(3 * Pixels, 4 * Pixels));
    const QTransform ToPixels = QTransform::fromScale(1 / Scale, 1 / Scale) * M;
    const int64_t PerChar =
        std::min(int64_t(Pixels * Pixels), int64_t(Host.PictureRect.width() * Host.PictureRect.height()));
    if (!Host.Draws(ToPixels.mapRect(Box), int64_t(N) * PerChar))
      return;
    SetUp(ToPixels);
    QGlyphRun Run;
    Run.setRawFont(Raw);
    Run.setGlyphIndexes(Indexes);
    Run.setPositions(Places);
    Host.Painter->setPen(QPen(B->Brush, 0));
    Host.Painter->drawGlyphRun(QPointF(), Run);
  }
};

} // namespace EmfPlusPlay

// Gives the player in the namespace the nested name that the class holds by pointer.
struct TEmfPlusPlayer::Impl : EmfPlusPlay::TPlayer {
  using TPlayer::TPlayer;
};

// Checks the record headers without playing anything. It wants the records to fill Size exactly
// and each size to be a multiple of four, which Play doesn't ask. Empty input passes.
bool CheckEmfPlusRecords(const uchar* Data, uint32_t Size)
{
  uint64_t At = 0;
  while (At < Size) {
    if (At + 12 > Size)
      return false;
    const uint32_t RecSize = qFromLittleEndian<uint32_t>(Data + At + 4);
    const uint32_t DataSize = qFromLittleEndian<uint32_t>(Data + At + 8);
    // The lower bound comes first: it makes sure the loop moves on and keeps RecSize - 12 from
    // wrapping. A record of 28 bytes may hold up to 16 bytes of data.
    if (RecSize < 12 || RecSize % 4 || At + RecSize > Size || DataSize > RecSize - 12)
      return false;
    At += RecSize;
  }
  return true;
}

TEmfPlusPlayer::TEmfPlusPlayer(const TEmfPlusHost& Host) : D(std::make_unique<Impl>(Host)) {}
// Defined here, where Impl is complete, as the unique_ptr has to delete it.
TEmfPlusPlayer::~TEmfPlusPlayer() = default;

bool TEmfPlusPlayer::Started() const { return D->Started; }
// Before an EMF+ header the enhanced records are the picture; after it they count only in a
// section opened by PlusGetDC.
bool TEmfPlusPlayer::DrawsEnhancedRecords() const { return !D->Started || D->GdiSection; }
bool TEmfPlusPlayer::Damaged() const { return D->Damaged; }

// Data must hold whole records: one can't run on into the next call, and fewer than 12 bytes at
// the end are ignored.
void TEmfPlusPlayer::Play(const uchar* Data, uint32_t Size)
{
  uint64_t At = 0;
  while (At + 12 <= Size && !D->Damaged) {
    const uint16_t Type = qFromLittleEndian<uint16_t>(Data + At);
    const uint16_t Flags = qFromLittleEndian<uint16_t>(Data + At + 2);
    const uint32_t RecSize = qFromLittleEndian<uint32_t>(Data + At + 4);
    const uint32_t DataSize = qFromLittleEndian<uint32_t>(Data + At + 8);
    if (RecSize < 12 || At + RecSize > Size || DataSize > RecSize - 12) {
      D->Damaged = true;
      return;
    }
    // Any EMF+ record hands the drawing back from the enhanced records.
    if (Type != EmfPlusPlay::PlusGetDC)
      D->GdiSection = false;
    if (Type == EmfPlusPlay::PlusHeader || (D->Started && !D->Ended)) {
      MetaRecords::TMetaRec R(Data + At + 12, DataSize);
      // Puts the painter back after each record, so nothing set on it lasts into the next one;
      // what has to last belongs in S.
      D->Host.Painter->save();
      D->Record(R, Type, Flags);
      D->Host.Painter->restore();
      if (R.Bad)
        D->Damaged = true;
    }
    // Moves by the record's size and not its data's, which passes over any padding.
    At += RecSize;
  }
}
