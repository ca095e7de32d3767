/*
 * Turns the bytes of an enhanced or a Windows metafile into painter calls. A play runs in a fixed
 * order: the header is read for the form and the picture's size, the whole chain of records is
 * walked to check its sizes, and then the records are handed one by one to the player of their
 * form. Both forms feed the same drawing methods, which map logical coordinates through the
 * current device state and count their work against one budget. The first failure is kept as the
 * reason and ends the play. The free functions at the end wrap a player for callers that want a
 * test, a size, a play or a finished image.
 */
#include "platform/MetafileReader.h"

#include "platform/EmfPlusPlayer.h"
#include "platform/FontFamilies.h"
#include "platform/GraphicsTypes.h"
#include "platform/MetafileRecords.h"
#include "platform/PictureDecoder.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

// ---- Reading the records ----------------------------------------------------------------------
//
// Every number is read through the record it belongs to: a read outside the
// record marks it damaged, and a count is checked against the room its
// items need before anything is sized by it.

namespace {

using namespace MetaRecords;

// The Windows form's header: 9 words, after the placeable header when there
// is one.
constexpr uint32_t WmfHeaderBytes = 18;
constexpr uint32_t PlaceableBytes = 22;
// Object numbers one play may use.
constexpr uint32_t MaxObjects = 65536;

// The lowest byte is red, so 0x00FF8000 gives red 0, green 128, blue 255. The top byte is dropped.
QColor MetaColor(uint32_t Ref) { return QColor(int(Ref & 0xFF), int((Ref >> 8) & 0xFF), int((Ref >> 16) & 0xFF)); }

// A device-independent picture: its header and colour table (InfoBytes at
// InfoAt) and its pixels (BitsBytes at BitsAt) inside the record. Null when
// the record does not hold them or claims more pixels than it holds
// (Rec.Bad), or for a kind not read here (compressed pixels, the old core
// header).
struct TDibShape {
  // What DibShape has checked and DibPixels then relies on. Height is positive here; the sign it
  // had in the file lives on in TopDown.
  int32_t Width = 0, Height = 0;
  bool TopDown = false;
  uint16_t Bits = 0;
  uint32_t Compression = 0;
  uint64_t TableAt = 0;
  uint32_t Colours = 0;
  uint32_t Masks[3] = {};
  // Bytes from one stored row to the next, padding included.
  uint64_t RowBytes = 0;
};

// Works out the layout without touching the pixels, so that Dib() can count the picture's cost
// before memory is taken for it. Offsets are from the start of the record, and 64 bits wide so
// that sums of 32-bit fields do not wrap.
std::optional<TDibShape> DibShape(TMetaRec& R, uint64_t InfoAt, uint64_t InfoBytes, uint64_t BitsAt, uint64_t BitsBytes)
{
  if (!R.Fits(InfoAt, InfoBytes, 1) || !R.Fits(BitsAt, BitsBytes, 1) || InfoBytes < 40)
    return std::nullopt;
  TDibShape S;
  const uint32_t HeaderSize = R.U32(InfoAt);
  if (HeaderSize < 40 || HeaderSize > InfoBytes)
    return std::nullopt;
  S.Width = R.I32(InfoAt + 4);
  const int32_t H = R.I32(InfoAt + 8);
  S.Bits = R.U16(InfoAt + 14);
  S.Compression = R.U32(InfoAt + 16);
  const uint32_t Used = R.U32(InfoAt + 32);
  // INT32_MIN is tested before std::abs sees the height, as its absolute value does not fit an
  // int32_t. The product is taken in 64 bits: two sides of 32767 come near the 32-bit limit.
  if (S.Width <= 0 || H == 0 || H == INT32_MIN || S.Width > 32767 || std::abs(H) > 32767 ||
      int64_t(S.Width) * std::abs(H) > MaxDecodedPixels)
    return std::nullopt;
  // A negative height means the rows are stored from the top down; otherwise the bottom row comes
  // first.
  S.TopDown = H < 0;
  S.Height = std::abs(H);
  // Compression 3 stands for channel masks given in the file, taken here for 16 and 32 bits a
  // pixel only.
  const bool Fields = S.Compression == 3;
  if (S.Compression != 0 && !(Fields && (S.Bits == 16 || S.Bits == 32)))
    return std::nullopt;
  if (S.Bits != 1 && S.Bits != 4 && S.Bits != 8 && S.Bits != 16 && S.Bits != 24 && S.Bits != 32)
    return std::nullopt;
  uint64_t At = InfoAt + HeaderSize;
  if (Fields) {
    // The three masks follow a 40-byte header; larger headers hold them.
    const uint64_t MasksAt = HeaderSize == 40 ? At : InfoAt + 40;
    // The end of the masks must lie in the record and in the header block too, or they would be
    // read from whatever follows.
    if (!R.Holds(MasksAt + 12, 0) || MasksAt + 12 > InfoAt + InfoBytes)
      return std::nullopt;
    for (int K = 0; K < 3; ++K)
      S.Masks[K] = R.U32(MasksAt + 4 * uint64_t(K));
    // Masks after a 40-byte header push the colour table 12 bytes on. In a larger header they are
    // part of HeaderSize already.
    if (HeaderSize == 40)
      At += 12;
  } else if (S.Bits == 16) {
    // Without masks 16-bit pixels hold five bits a channel, with the top bit unused.
    S.Masks[0] = 0x7C00;
    S.Masks[1] = 0x03E0;
    S.Masks[2] = 0x001F;
  } else if (S.Bits == 32) {
    S.Masks[0] = 0xFF0000;
    S.Masks[1] = 0xFF00;
    S.Masks[2] = 0xFF;
  }
  if (S.Bits <= 8) {
    // A count of 0 means a full table: 4 bits give 16 colours. A larger count is cut to what an
    // index can reach, so 300 colours at 8 bits become 256.
    S.Colours = std::min<uint32_t>(Used ? Used : 1u << S.Bits, 1u << S.Bits);
    if (At + uint64_t(S.Colours) * 4 > InfoAt + InfoBytes)
      return std::nullopt;
  }
  S.TableAt = At;
  // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
  // units, 16 bytes.
  S.RowBytes = (uint64_t(S.Width) * S.Bits + 31) / 32 * 4;
  // More pixels than the record holds: damaged, whatever its kind.
  if (S.RowBytes * uint64_t(S.Height) > BitsBytes) {
    // This bound is what lets DibPixels step through the rows by pointer, and it keeps a short
    // record from asking for a huge image.
    R.Bad = true;
    return std::nullopt;
  }
  return S;
}

// The pixels of a picture DibShape accepted, opaque.
QImage DibPixels(TMetaRec& R, const TDibShape& S, uint64_t BitsAt)
{
  // A null image, when no memory could be had, goes back as it is; callers test for it.
  QImage I(S.Width, S.Height, QImage::Format_ARGB32);
  if (I.isNull())
    return I;
  // Table entries lie as blue, green, red and a spare byte, so their low 24 bits already match
  // QRgb. The spare byte is replaced by full opacity.
  std::vector<QRgb> Table(S.Colours);
  for (uint32_t K = 0; K < S.Colours; ++K)
    Table[K] = 0xFF000000u | (R.U32(S.TableAt + 4 * uint64_t(K)) & 0xFFFFFFu);
  // Each mask's lowest bit and largest value: a channel scaled to 0..255.
  int Shift[3] = {};
  uint32_t Max[3] = {};
  // An empty mask is skipped, since the search for its lowest bit would not end. Mask 0x7C00 gives
  // Shift 10 and Max 31, so a channel value of 16 becomes 16 * 255 / 31 = 131.
  for (int K = 0; K < 3; ++K)
    if (S.Masks[K]) {
      while (!((S.Masks[K] >> Shift[K]) & 1))
        ++Shift[K];
      Max[K] = S.Masks[K] >> Shift[K];
    }
  const auto Channel = [&](uint32_t V, int K) {
    return Max[K] ? int(((V & S.Masks[K]) >> Shift[K]) * 255 / Max[K]) : 0;
  };
  for (int Y = 0; Y < S.Height; ++Y) {
    // Row Y of the image is stored row Height - 1 - Y in a bottom-up picture, so the first image
    // row is read from the end of the pixels.
    const uchar* Row = R.Bytes(BitsAt + uint64_t(S.TopDown ? Y : S.Height - 1 - Y) * S.RowBytes);
    auto* Out = reinterpret_cast<QRgb*>(I.scanLine(Y));
    for (int X = 0; X < S.Width; ++X) {
      QRgb C = 0xFF000000u;
      switch (S.Bits) {
      case 1:
      case 4:
      case 8: {
        const uint32_t Bit = uint32_t(X) * S.Bits;
        // The leftmost pixel sits in the highest bits. With 4 bits a pixel, X = 2 starts at bit 8
        // and shifts byte 1 by 4; X = 3 starts at bit 12 and shifts it by 0.
        const uint32_t Index = (Row[Bit / 8] >> (8 - S.Bits - Bit % 8)) & ((1u << S.Bits) - 1);
        // A file may give fewer colours than its indexes can name; those beyond the table come out
        // black.
        C = Index < Table.size() ? Table[Index] : 0xFF000000u;
        break;
      }
      case 16: {
        const uint32_t V = qFromLittleEndian<uint16_t>(Row + 2 * X);
        C = qRgb(Channel(V, 0), Channel(V, 1), Channel(V, 2));
        break;
      }
      case 24:
        // The three bytes are stored blue first.
        C = qRgb(Row[3 * X + 2], Row[3 * X + 1], Row[3 * X]);
        break;
      // Only 32 bits a pixel is left here, as DibShape lets no other depth through.
      default: {
        const uint32_t V = qFromLittleEndian<uint32_t>(Row + 4 * X);
        C = qRgb(Channel(V, 0), Channel(V, 1), Channel(V, 2));
        break;
      }
      }
      Out[X] = C;
    }
  }
  return I;
}

// ---- The device state ---------------------------------------------------------------------------

struct TMetaPen {
  // The style word as the record gave it. Pen() looks at the low four bits alone; the kind of an
  // extended pen is judged when its object is made.
  uint32_t Style = PS_SOLID;
  // Kept in logical units and scaled when drawn, so a pen follows a mapping set after it was made.
  double Width = 0; // logical units; 0: one pixel
  QColor Color = Qt::black;
};

// Brush() asks in a fixed order: a null style wins, then a pattern, then a hatch, then the plain
// colour. A pattern brush therefore works with Style left at solid.
struct TMetaBrush {
  uint32_t Style = BS_SOLID;
  QColor Color = Qt::white;
  uint32_t Hatch = 0;
  QImage Pattern; // a pattern brush when not null
};

struct TMetaFont {
  double Height = 0; // logical units; negative: the characters' height
  // In tenths of a degree, so 900 stands the text upright.
  int32_t Escapement = 0;
  // Text() takes a weight of 0 as 400.
  int32_t Weight = 400;
  bool Italic = false, Underline = false, StrikeOut = false;
  // When empty, Text() asks for Arial.
  String Face;
};

// One slot of the object table. Kind says which of the three members counts. None marks a free
// slot, while Other holds a number for an object that is not drawn with.
struct TMetaObject {
  enum TKind : uint8_t { None, Pen, Brush, Font, Other } Kind = None;
  TMetaPen P;
  TMetaBrush B;
  TMetaFont F;
};

// Everything that a saved state covers, copied whole by SaveState and RestoreState. The object
// table and the path being built are kept in the player instead, so restoring a state does not
// touch them.
struct TMetaDC {
  TMetaPen Pen;
  TMetaBrush Brush;
  TMetaFont Font;
  QColor TextColor = Qt::black;
  QColor BkColor = Qt::white;
  int32_t BkMode = MetaOpaque;
  uint32_t TextAlign = 0;
  Qt::FillRule Fill = Qt::OddEvenFill;
  // Mode 1 is a pixel per unit. Map() looks at the mode for the enhanced form only.
  int32_t MapMode = 1;
  QPointF WinOrg, WinExt{1, 1}, VpOrg, VpExt{1, 1};
  bool WinExtSet = false;
  QTransform World;
  QPointF Position;    // logical
  QPointF BrushOrigin; // device
  bool Clipped = false;
  // Already mapped when stored, so a later change of window or world does not move the clip. It
  // counts only while Clipped is set.
  QPainterPath Clip; // picture pixels
};

// ---- The player ---------------------------------------------------------------------------------

// Metafiles held as pictures inside a metafile, one inside another, that
// are drawn.
constexpr int MaxNestedMetafiles = 2;

// Plays one metafile once. Header() must have succeeded before anything is mapped or counted, as
// it sets the origin, the scale and the picture's rectangle; Play() calls it itself. Drawing
// methods that leave a figure out do so silently, while Fail() ends the play.
class TMetaPlayer {
public:
  // The bytes are held by reference and must outlive the player. Painter may be null while only
  // Header() is called; NestedPicture puts one in before it plays.
  TMetaPlayer(const QByteArray& Bytes, QPainter* Painter, int Depth = 0)
      : FBytes(Bytes), FPainter(Painter), FDepth(Depth)
  {
  }

  bool Header(TMetafileHeader& Out);
  bool Play();
  const String& Error() const { return FError; }

private:
  // --- structure ---
  bool Fail(const String& Why)
  {
    // The first reason is the one reported; later failures follow from it. The result is false so
    // that a caller can fail and return in one statement.
    if (FError.isEmpty())
      FError = Why;
    return false;
  }
  bool CheckRecords();
  void PlayEnhanced(TMetaRec& R, uint32_t Type);
  void PlayWindows(TMetaRec& R, uint16_t Function);

  // --- work ---
  // Counts Extra plus the pixels of the picture Box covers; false (and the
  // play stops) beyond the limit.
  bool Spend(const QRectF& Box, int64_t Extra = 0)
  {
    // Only the part inside the picture costs pixels. An empty box still costs: grown to 2 x 2
    // around the origin it keeps 1 x 1 inside, and with the 1 added a call with Extra 0 counts 2.
    // So records that draw nothing also use up the budget.
    const QRectF Seen = Box.normalized().adjusted(-1, -1, 1, 1).intersected(FPictureRect);
    FWork += int64_t(Seen.width() * Seen.height()) + Extra + 1;
    if (FWork > MaxMetafileWork)
      return Fail(QStringLiteral("the metafile draws more than a picture may"));
    return true;
  }

  // Coordinates the painter is given: finite and within a range where its
  // fixed-point rasteriser is exact. Figures beyond it (a damaged
  // transform) are left out.
  static bool Sane(const QRectF& Box)
  {
    // 4194304 pixels either way. Infinite and NaN edges fail the tests as well.
    constexpr double Limit = 1 << 22;
    return std::isfinite(Box.left()) && std::isfinite(Box.right()) && std::isfinite(Box.top()) &&
           std::isfinite(Box.bottom()) && Box.left() > -Limit && Box.right() < Limit && Box.top() > -Limit &&
           Box.bottom() < Limit;
  }

  // Points (or characters) read from a record are counted before they are
  // made: what a play holds of them stays within a few hundred megabytes.
  bool SpendPoints(uint64_t Count) { return Spend(QRectF(), int64_t(std::min<uint64_t>(Count, 1u << 31)) * 64); }

  // --- mapping ---
  QTransform Map() const;
  // From logical units to picture pixels.
  QPointF At(double X, double Y) const { return Map().map(QPointF(X, Y)); }
  double Scale() const
  {
    // The root of the determinant is a mean scale for things that have one size, such as pen
    // widths and text: 2 across and 8 down give 4. Shifts and turns do not affect it.
    const QTransform M = Map();
    return std::sqrt(std::abs(M.m11() * M.m22() - M.m12() * M.m21()));
  }
  QPainterPath RectPath(double L, double T, double R, double B) const
  {
    // The four corners are mapped one by one, so under a turned world the result is a turned
    // rectangle and not the upright box around it.
    QPainterPath P;
    P.addPolygon(QPolygonF({At(L, T), At(R, T), At(R, B), At(L, B)}));
    P.closeSubpath();
    return P;
  }

  // --- objects ---
  void Store(uint32_t Index, TMetaObject Object);
  void StoreNext(TMetaObject Object);
  void Select(uint32_t Index);
  void Delete(uint32_t Index);
  // What an object adds to FLivePatterns. Brushes without a pattern count 0, as a null image is 0
  // wide.
  int64_t PatternPixels(const TMetaObject& O) const
  {
    return O.Kind == TMetaObject::Brush ? int64_t(O.B.Pattern.width()) * O.B.Pattern.height() : 0;
  }

  // --- drawing ---
  void Ready(bool Stroke, bool Fill);
  QPen Pen() const;
  QBrush Brush() const;
  void DrawShape(const QPainterPath& Device, bool Fill, bool Stroke);
  void Polyline(const QPolygonF& Logical, bool FromPosition);
  void Polygon(const QPolygonF& Logical);
  void PolyPolygon(const std::vector<QPolygonF>& Logical, bool Closed);
  void Beziers(const QPolygonF& Logical, bool FromPosition);
  void MoveTo(double X, double Y);
  void LineTo(double X, double Y);
  void Box(double L, double T, double R, double B, int Kind, double CornerW = 0, double CornerH = 0);
  void ClipRect(double L, double T, double R, double B, bool Exclude);
  void ClipWithPath(uint32_t Mode);
  bool ClipCost(const QPainterPath& A, const QPainterPath& B);
  void PathDraw(bool Fill, bool Stroke);
  void Text(double X, double Y, const String& Text, const std::vector<double>& Dx, uint32_t Options,
            const QRectF* Rect);
  void Picture(TMetaRec& R, double X, double Y, double W, double H, double SX, double SY, double SW, double SH,
               uint64_t InfoAt, uint64_t InfoBytes, uint64_t BitsAt, uint64_t BitsBytes, uint32_t Rop);
  // BottomUp (when given) tells whether the source's rows count from the
  // bottom, as a picture record's source rectangle then does.
  QImage Dib(TMetaRec& R, uint64_t InfoAt, uint64_t InfoBytes, uint64_t BitsAt, uint64_t BitsBytes,
             bool* BottomUp = nullptr);
  void GradientTriangle(const QPointF (&P)[3], const QColor (&C)[3]);
  void SaveState();
  void RestoreState(int32_t Which);
  // The EMF+ records of a comment record, when it holds them.
  void PlusRecords(TMetaRec& R);
  TEmfPlusHost PlusHost();
  // A metafile held as a picture: drawn at its own size, its work counted
  // with this play's.
  QImage NestedPicture(const QByteArray& Bytes);

  const QByteArray& FBytes;
  QPainter* FPainter;
  int FDepth = 0;
  std::unique_ptr<TEmfPlusPlayer> FPlus;
  String FError;
  bool FEnhanced = true;
  // 0 for the enhanced form, whose header is a record itself. For the Windows form it is the first
  // byte after the headers: 18, or 40 with the placeable one.
  uint32_t FFirstRecord = 0;
  QRectF FPictureRect;
  // Enhanced: the frame's top left on the reference device; Windows: the
  // bounding box in logical units and pixels per logical unit.
  QPointF FOrigin;
  double FUnitsToPixels = 1;
  // Used by the mapping modes that count in millimetres, inches or points. Header() puts in the
  // reference device's own value when the file gives a usable one.
  double FPixelsPerMM = MetaDpi / 25.4;
  QSizeF FBoxSize;
  // Grows through the whole play and is handed to a nested picture's play and back, so nesting
  // does not win a fresh budget.
  int64_t FWork = 0;
  TMetaDC FDC;
  std::vector<TMetaDC> FSaved;
  std::vector<TMetaObject> FObjects;
  // The size of the Windows form's object table; StoreNext looks for a free slot below it.
  uint32_t FWindowsObjects = 0;
  // Pixels held by the pattern brushes now in FObjects. It stays right because Store() is the one
  // place that changes a slot.
  int64_t FLivePatterns = 0;
  bool FInPath = false;
  QPainterPath FPath; // picture pixels
  // The clip the painter had before the play. Ready() sets the clip anew for each figure and would
  // otherwise lose it.
  std::optional<QPainterPath> FOuterClip;
  bool FEnded = false;
};

// Settles the form, the size in pixels and the values that Map() needs. The signature at byte 40
// together with the header record's type means the enhanced form; anything else must pass as a
// Windows metafile. It draws nothing and needs no painter.
bool TMetaPlayer::Header(TMetafileHeader& Out)
{
  const auto* B = reinterpret_cast<const uchar*>(FBytes.constData());
  // Sizes are held in 32 bits, so longer input is read up to 0x7FFFFFFF bytes.
  TMetaRec R(B, uint32_t(std::min<qsizetype>(FBytes.size(), 0x7FFFFFFF)));
  if (R.Holds(0, 44) && R.U32(0) == EMR_HEADER && R.U32(40) == 0x464D4520) {
    FEnhanced = true;
    // 88 bytes reach just past the last field used below, the device height in millimetres at 84.
    const uint32_t Size = R.U32(4);
    if (Size < 88 || Size % 4 || Size > R.Size())
      return Fail(QStringLiteral("the metafile's header is damaged"));
    const int32_t BL = R.I32(8), BT = R.I32(12), BR = R.I32(16), BB = R.I32(20);
    const int32_t FL = R.I32(24), FT = R.I32(28), FR = R.I32(32), FB = R.I32(36);
    const int32_t DevX = R.I32(72), DevY = R.I32(76), MmX = R.I32(80), MmY = R.I32(84);
    double W = 0, H = 0;
    // With a frame of 2540 hundredths of a millimetre and a device of 1920 pixels on 508 mm, PX is
    // 3.7795 and W is 25.4 * 3.7795 = 96 pixels.
    if (FR > FL && FB > FT && DevX > 0 && DevY > 0 && MmX > 0 && MmY > 0) {
      // The frame in hundredths of a millimetre on the reference device.
      const double PX = double(DevX) / MmX, PY = double(DevY) / MmY;
      FPixelsPerMM = PX;
      W = std::round((double(FR) - FL) / 100.0 * PX);
      H = std::round((double(FB) - FT) / 100.0 * PY);
      FOrigin = QPointF(std::round(FL / 100.0 * PX), std::round(FT / 100.0 * PY));
    } else {
      // The bounds include their last pixel, hence the 1 added: 0 to 99 is 100 pixels wide.
      W = double(BR) - BL + 1;
      H = double(BB) - BT + 1;
      FOrigin = QPointF(BL, BT);
    }
    // A frame narrower than half a pixel rounds to 0 and ends here.
    if (!(W >= 1 && H >= 1))
      return Fail(QStringLiteral("the metafile gives its picture no size"));
    if (W > 32767 || H > 32767 || W * H > double(MaxDecodedPixels))
      return Fail(
          QStringLiteral("the metafile's picture of %1 x %2 pixels is too large").arg(qint64(W)).arg(qint64(H)));
    Out = TMetafileHeader{true, int32_t(W), int32_t(H)};
    FFirstRecord = 0;
    // The header's count is a starting size; Store() grows the table when a record names a higher
    // number.
    FObjects.resize(std::max<uint32_t>(R.U16(56), 1));
  } else {
    FEnhanced = false;
    uint32_t At = 0;
    double W = 0, H = 0;
    bool Placeable = R.Holds(0, 4) && R.U32(0) == PlaceableKey;
    if (Placeable) {
      if (!R.Holds(0, PlaceableBytes + WmfHeaderBytes))
        return Fail(QStringLiteral("the metafile's header is damaged"));
      const int16_t L = R.I16(6), T = R.I16(8), Rt = R.I16(10), Bt = R.I16(12);
      const uint16_t Inch = R.U16(14);
      // The box must run left to right and top to bottom, and Inch is divided by next.
      if (Rt <= L || Bt <= T || Inch == 0)
        return Fail(QStringLiteral("the metafile gives its picture no size"));
      // Inch is the number of logical units to an inch. A box 2880 units wide at 1440 to the inch
      // comes out at 2 * MetaDpi pixels.
      FUnitsToPixels = double(MetaDpi) / Inch;
      FOrigin = QPointF(L, T);
      FBoxSize = QSizeF(double(Rt) - L, double(Bt) - T);
      W = std::round(FBoxSize.width() * FUnitsToPixels);
      H = std::round(FBoxSize.height() * FUnitsToPixels);
      At = PlaceableBytes;
    }
    const uint16_t Kind = R.U16(At), Words = R.U16(At + 2), Version = R.U16(At + 4);
    // Bad is tested as well, because input too short for these words may still have given numbers.
    if (R.Bad || (Kind != 1 && Kind != 2) || Words != 9 || (Version != 0x0300 && Version != 0x0100))
      return Fail(QStringLiteral("no metafile, or its header is damaged"));
    FFirstRecord = At + WmfHeaderBytes;
    FWindowsObjects = R.U16(At + 10);
    FObjects.resize(FWindowsObjects);
    if (!Placeable) {
      // No size of its own: the window the records set up is the picture,
      // a pixel per unit.
      std::optional<QPointF> Org, Ext;
      // The first origin and the first extent found are taken. A size below 3 words stops the
      // search: a size of 0 would keep it at the same record for good. The 10 bytes asked for
      // cover the size, the function and both parameters.
      for (uint64_t P = FFirstRecord; P + 10 <= R.Size();) {
        const uint32_t RecWords = R.U32(P);
        const uint16_t Function = R.U16(P + 4);
        if (RecWords < 3 || Function == META_EOF)
          break;
        // Parameters are stored last one first, so y lies before x.
        if (Function == META_SETWINDOWORG && !Org)
          Org = QPointF(R.I16(P + 8), R.I16(P + 6));
        if (Function == META_SETWINDOWEXT && !Ext)
          Ext = QPointF(R.I16(P + 8), R.I16(P + 6));
        P += uint64_t(RecWords) * 2;
      }
      if (!Ext || Ext->x() == 0 || Ext->y() == 0)
        return Fail(QStringLiteral("the metafile gives its picture no size"));
      FOrigin = Org.value_or(QPointF());
      FBoxSize = QSizeF(std::abs(Ext->x()), std::abs(Ext->y()));
      // A negative extent runs from the origin towards smaller numbers. Origin 100 with extent
      // -100 covers 0 to 100, so the box's left edge becomes 0.
      if (Ext->x() < 0)
        FOrigin.rx() -= FBoxSize.width();
      if (Ext->y() < 0)
        FOrigin.ry() -= FBoxSize.height();
      W = FBoxSize.width();
      H = FBoxSize.height();
    }
    if (!(W >= 1 && H >= 1))
      return Fail(QStringLiteral("the metafile gives its picture no size"));
    if (W > 32767 || H > 32767 || W * H > double(MaxDecodedPixels))
      return Fail(
          QStringLiteral("the metafile's picture of %1 x %2 pixels is too large").arg(qint64(W)).arg(qint64(H)));
    Out = TMetafileHeader{false, int32_t(W), int32_t(H)};
  }
  // Set last, when the size has passed its limits. Spend() and the clips work against this
  // rectangle.
  FPictureRect = QRectF(0, 0, Out.Width, Out.Height);
  return true;
}

// Walks all records up to the end record before anything is drawn, so a file cut short draws
// nothing at all. Play() steps from record to record without checking sizes again and depends on
// this walk. Bytes after the end record are not looked at.
bool TMetaPlayer::CheckRecords()
{
  const auto* B = reinterpret_cast<const uchar*>(FBytes.constData());
  TMetaRec R(B, uint32_t(std::min<qsizetype>(FBytes.size(), 0x7FFFFFFF)));
  uint64_t At = FFirstRecord;
  while (true) {
    if (FEnhanced) {
      if (!R.Holds(At, 8))
        return Fail(QStringLiteral("the metafile ends before its end record"));
      const uint32_t Type = R.U32(At), Size = R.U32(At + 4);
      // A size of at least 8 also makes sure that the walk moves on.
      if (Size < 8 || Size % 4 || !R.Holds(At, Size))
        return Fail(QStringLiteral("a record of the metafile is damaged"));
      if (At == 0 && Type != EMR_HEADER)
        return Fail(QStringLiteral("no metafile, or its header is damaged"));
      // The data of a comment starts at 12 and its signature takes the first 4 bytes, so 16 bytes
      // are needed to have one. The EMF+ records inside are checked now, like the outer ones.
      if (Type == EMR_COMMENT && Size >= 16) {
        const uint32_t DataSize = R.U32(At + 8);
        if (DataSize > Size - 12)
          return Fail(QStringLiteral("a record of the metafile is damaged"));
        if (DataSize >= 4 && R.U32(At + 12) == EmfPlusSignature && !CheckEmfPlusRecords(R.Bytes(At + 16), DataSize - 4))
          return Fail(QStringLiteral("a record of the metafile is damaged"));
      }
      At += Size;
      if (Type == EMR_EOF)
        return true;
    } else {
      if (!R.Holds(At, 6))
        return Fail(QStringLiteral("the metafile ends before its end record"));
      // The Windows form counts sizes in 16-bit words; the smallest record, size and function, has
      // 3 of them, 6 bytes.
      const uint64_t Size = uint64_t(R.U32(At)) * 2;
      if (Size < 6 || !R.Holds(At, Size))
        return Fail(QStringLiteral("a record of the metafile is damaged"));
      const uint16_t Function = R.U16(At + 4);
      At += Size;
      if (Function == META_EOF)
        return true;
    }
  }
}

// True when the play reached the end record without a failure. After a failure in the middle, what
// was drawn up to then stays on the painter.
bool TMetaPlayer::Play()
{
  TMetafileHeader H;
  if (!Header(H) || !CheckRecords())
    return false;
  FPainter->save();
  if (FPainter->hasClipping())
    FOuterClip = FPainter->clipPath();
  FPainter->setRenderHint(QPainter::Antialiasing, false);
  FPainter->setRenderHint(QPainter::SmoothPixmapTransform, true);
  if (!FEnhanced) {
    // Until the records set a window of their own, the window is the picture's box, which makes
    // Map() put the box's corner at 0, 0.
    FDC.WinOrg = FOrigin;
    FDC.WinExt = QPointF(FBoxSize.width(), FBoxSize.height());
  } else {
    // Made only now because PlusHost() copies the picture's rectangle, the origin and the outer
    // clip, which are known from here on.
    FPlus = std::make_unique<TEmfPlusPlayer>(PlusHost());
  }
  const auto* B = reinterpret_cast<const uchar*>(FBytes.constData());
  uint64_t At = FFirstRecord;
  while (!FEnded && FError.isEmpty()) {
    // Read straight from the bytes: CheckRecords() has shown that the record and its size field
    // are there.
    const uint32_t Size = FEnhanced ? qFromLittleEndian<uint32_t>(B + At + 4) : qFromLittleEndian<uint32_t>(B + At) * 2;
    // A reader for this record alone. Offsets below count from its start, and a read past its end
    // marks it damaged instead of reaching the next one.
    TMetaRec R(B + At, Size);
    if (!Spend(QRectF(), Size / 64))
      break;
    if (FEnhanced)
      PlayEnhanced(R, R.U32(0));
    else
      PlayWindows(R, R.U16(4));
    // Damage found while drawing is turned into a failure after the record; the loop then ends at
    // its test.
    if (R.Bad || (FPlus && FPlus->Damaged()))
      Fail(QStringLiteral("a record of the metafile is damaged"));
    At += Size;
  }
  // Reached after a failure too, as the loop is left by break or by its test and not by a return.
  FPainter->restore();
  return FError.isEmpty();
}

// ---- mapping and objects -------------------------------------------------------------------------

QTransform TMetaPlayer::Map() const
{
  // Takes logical units to picture pixels with the state as it is now. It is worked out at each
  // call, so no record that changes the state has to refresh anything.
  const TMetaDC& D = FDC;
  QTransform Page;
  // A box of 1000 units at 0.1 pixel a unit is 100 pixels wide; a window of 500 units laid on it
  // gives SX = 1000 * 0.1 / 500 = 0.2. A negative extent gives a negative scale, and so a mirrored
  // picture.
  if (!FEnhanced) {
    // The window the records set is laid on the picture's box.
    const double SX = D.WinExt.x() ? FBoxSize.width() * FUnitsToPixels / D.WinExt.x() : FUnitsToPixels;
    const double SY = D.WinExt.y() ? FBoxSize.height() * FUnitsToPixels / D.WinExt.y() : FUnitsToPixels;
    Page = QTransform(SX, 0, 0, SY, -D.WinOrg.x() * SX, -D.WinOrg.y() * SY);
    return Page;
  }
  double SX = 1, SY = 1;
  switch (D.MapMode) {
  case 7: // isotropic
  case 8: // anisotropic
    if (D.WinExt.x() && D.WinExt.y()) {
      SX = D.VpExt.x() / D.WinExt.x();
      SY = D.VpExt.y() / D.WinExt.y();
      // The isotropic mode uses the smaller scale both ways but keeps each direction: 2 and -0.5
      // become 0.5 and -0.5.
      if (D.MapMode == 7) {
        const double S = std::min(std::abs(SX), std::abs(SY));
        SX = std::copysign(S, SX);
        SY = std::copysign(S, SY);
      }
    }
    break;
  case 2:   // tenths of a millimetre, y up
  case 3:   // hundredths of a millimetre
  case 4:   // hundredths of an inch
  case 5:   // thousandths of an inch
  case 6: { // twentieths of a point
    // Millimetres per logical unit, for modes 2 to 6 in order. At 4 pixels a millimetre, a unit of
    // mode 2 is 0.1 * 4 = 0.4 pixels.
    static const double MM[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
    SX = MM[D.MapMode - 2] * FPixelsPerMM;
    SY = -SX;
    break;
  }
  default:
    break;
  }
  // The window's origin lands on the viewport's origin. Taking FOrigin away then moves the frame's
  // corner on the device to 0, 0 of the picture.
  Page = QTransform(SX, 0, 0, SY, D.VpOrg.x() - D.WinOrg.x() * SX - FOrigin.x(),
                    D.VpOrg.y() - D.WinOrg.y() * SY - FOrigin.y());
  // In Qt the left factor is applied first: the world transform, then the page.
  return D.World * Page;
}

// Puts an object into its slot in place of what was there; an empty object frees it. Numbers from
// MaxObjects on are passed over without an error.
void TMetaPlayer::Store(uint32_t Index, TMetaObject Object)
{
  if (Index >= MaxObjects)
    return;
  if (Index >= FObjects.size())
    FObjects.resize(Index + 1);
  // The pattern being replaced gives its pixels back, so a file may make and replace many brushes
  // as long as few are held at a time.
  FLivePatterns += PatternPixels(Object) - PatternPixels(FObjects[Index]);
  if (FLivePatterns > MaxDecodedPixels) {
    Fail(QStringLiteral("the metafile keeps more pattern pictures than a picture may hold"));
    return;
  }
  FObjects[Index] = std::move(Object);
}

// When no slot is free the object is dropped and the play goes on.
void TMetaPlayer::StoreNext(TMetaObject Object)
{
  // The Windows form numbers objects by the lowest free slot of its table;
  // the search is counted, as a table of many kept objects makes it long.
  for (uint32_t I = 0; I < FWindowsObjects && I < FObjects.size(); ++I)
    if (FObjects[I].Kind == TMetaObject::None) {
      if (!Spend(QRectF(), I))
        return;
      // Stored as None it would leave the slot free, and the next object would take a number the
      // file gives to another.
      if (Object.Kind == TMetaObject::None)
        Object.Kind = TMetaObject::Other;
      Store(I, std::move(Object));
      return;
    }
}

// Copies the object into the device state. A brush that is deleted or replaced while selected
// therefore goes on being used until another is selected. Numbers not in the table, and free
// slots, change nothing.
void TMetaPlayer::Select(uint32_t Index)
{
  // The top bit marks a stock object. The Windows form passes 16-bit numbers and so does not get
  // here.
  if (Index & 0x80000000u) {
    // Stock objects.
    switch (Index & 0x7FFFFFFF) {
    case 0: // white, light grey, grey, dark grey and black brushes
    case 1:
    case 2:
    case 3:
    case 4: {
      static const int Grey[] = {255, 192, 128, 64, 0};
      const int G = Grey[Index & 0x7FFFFFFF];
      FDC.Brush = TMetaBrush{BS_SOLID, QColor(G, G, G), 0, QImage()};
      break;
    }
    case 5:
      FDC.Brush = TMetaBrush{BS_NULL, Qt::white, 0, QImage()};
      break;
    case 6:
      FDC.Pen = TMetaPen{PS_SOLID, 0, Qt::white};
      break;
    case 7:
      FDC.Pen = TMetaPen{PS_SOLID, 0, Qt::black};
      break;
    case 8:
      FDC.Pen = TMetaPen{PS_NULL, 0, Qt::black};
      break;
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 16:
    case 17:
      // The stock fonts share one default, which Text() draws as Arial at 12 pixels.
      FDC.Font = TMetaFont();
      break;
    default:
      break;
    }
    return;
  }
  if (Index >= FObjects.size())
    return;
  const TMetaObject& O = FObjects[Index];
  if (O.Kind == TMetaObject::Pen)
    FDC.Pen = O.P;
  else if (O.Kind == TMetaObject::Brush)
    FDC.Brush = O.B;
  else if (O.Kind == TMetaObject::Font)
    FDC.Font = O.F;
}

// Goes through Store() so that a pattern's pixels are given back.
void TMetaPlayer::Delete(uint32_t Index)
{
  if (Index < FObjects.size())
    Store(Index, TMetaObject());
}

// The limit keeps a file from filling memory with copies of the state, each of which may hold a
// clip path and a pattern.
void TMetaPlayer::SaveState()
{
  if (FSaved.size() >= MaxSavedStates) {
    Fail(QStringLiteral("the metafile saves more states than a picture may"));
    return;
  }
  FSaved.push_back(FDC);
}

void TMetaPlayer::RestoreState(int32_t Which)
{
  // Negative: that many back; positive: that saved state (from 1).
  const int64_t Index = Which < 0 ? int64_t(FSaved.size()) + Which : int64_t(Which) - 1;
  // With 3 states saved, -1 gives index 2, the latest, and 1 gives index 0. Which = 0 gives -1
  // and, like any number out of range, changes nothing.
  if (Index < 0 || Index >= int64_t(FSaved.size()))
    return;
  FDC = FSaved[size_t(Index)];
  // The restored state and those saved after it are gone, so going back to the first of three
  // leaves none.
  FSaved.resize(size_t(Index));
}

// ---- drawing ----------------------------------------------------------------------------------

QPen TMetaPlayer::Pen() const
{
  const uint32_t Style = FDC.Pen.Style & 0xF;
  if (Style == PS_NULL)
    return QPen(Qt::NoPen);
  // A pen wider than this covers the picture anyway; the cap keeps a huge scale from giving the
  // painter an enormous stroke.
  const double Width = std::min(FDC.Pen.Width * Scale(), 2.0 * (FPictureRect.width() + FPictureRect.height()));
  // Below 1.5 pixels the width is 0, which Qt draws as one pixel whatever the transform.
  QPen P(FDC.Pen.Color, Width >= 1.5 ? Width : 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  static const Qt::PenStyle Styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
  // Other styles stay solid; the null pen has returned above.
  if (Style < 5)
    P.setStyle(Styles[Style]);
  return P;
}

QBrush TMetaPlayer::Brush() const
{
  const TMetaBrush& B = FDC.Brush;
  if (B.Style == BS_NULL)
    return QBrush(Qt::NoBrush);
  if (!B.Pattern.isNull())
    return QBrush(B.Pattern);
  if (B.Style == BS_HATCHED) {
    // In the order of the hatch numbers 0 to 5. A higher number fills with the plain colour.
    static const Qt::BrushStyle Hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                             Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return QBrush(B.Color, B.Hatch < 6 ? Hatches[B.Hatch] : Qt::SolidPattern);
  }
  return QBrush(B.Color);
}

void TMetaPlayer::Ready(bool Stroke, bool Fill)
{
  // Called before every figure that is painted, since selects, restores and clip records change
  // FDC without telling the painter. Text and pictures pass false twice and use it for the clip.
  FPainter->setPen(Stroke ? Pen() : QPen(Qt::NoPen));
  FPainter->setBrush(Fill ? Brush() : QBrush(Qt::NoBrush));
  FPainter->setBrushOrigin(FDC.BrushOrigin - FOrigin);
  // The file's clip can only narrow the one the painter came with. With neither, clipping is
  // turned off, which also undoes the rectangle Text() may have set.
  if (FDC.Clipped || FOuterClip) {
    QPainterPath C = FDC.Clipped ? FDC.Clip : *FOuterClip;
    if (FDC.Clipped && FOuterClip)
      C = C.intersected(*FOuterClip);
    FPainter->setClipPath(C);
  } else {
    FPainter->setClipping(false);
  }
}

// Where most figures end up, already mapped to picture pixels. Whether it is filled or stroked is
// the caller's choice; which pen and brush is the device state's.
void TMetaPlayer::DrawShape(const QPainterPath& Device, bool Fill, bool Stroke)
{
  // Between begin and end of a path a figure is collected, not painted; PathDraw() or
  // ClipWithPath() uses it later.
  if (FInPath) {
    FPath.addPath(Device);
    return;
  }
  // The pen reaches over the outline, so the box counted is widened by the pen's width on each
  // side.
  const double Margin = FDC.Pen.Width * Scale();
  const QRectF Box = Device.controlPointRect().adjusted(-Margin, -Margin, Margin, Margin);
  if (!Spend(Box, Device.elementCount()) || !Sane(Box))
    return;
  Ready(Stroke, Fill);
  FPainter->drawPath(Device);
}

void TMetaPlayer::MoveTo(double X, double Y)
{
  // The position is kept in logical units, so a line drawn after a change of mapping starts at the
  // same logical point, newly mapped.
  FDC.Position = QPointF(X, Y);
  if (FInPath)
    FPath.moveTo(At(X, Y));
}

// A line drawn from the current position: inside a path it goes on with
// the figure there, as the polyline-to records do; a figure cut at each
// line would be filled piece by piece, leaving its middle empty.
void TMetaPlayer::LineTo(double X, double Y) { Polyline(QPolygonF({QPointF(X, Y)}), true); }

void TMetaPlayer::Polyline(const QPolygonF& Logical, bool FromPosition)
{
  QPolygonF Points = Logical;
  if (FromPosition)
    Points.prepend(FDC.Position);
  if (Points.isEmpty())
    return;
  QPainterPath P;
  const QTransform M = Map();
  const QPointF First = M.map(Points.front());
  // Works on a copy of the open path. When the line starts where that path stopped no new figure
  // is begun, so a run of line records makes one outline that can be filled; otherwise a separate
  // figure starts.
  if (FInPath)
    P = FPath;
  if (!(FInPath && FromPosition && !P.isEmpty() && P.currentPosition() == First))
    P.moveTo(First);
  for (qsizetype I = 1; I < Points.size(); ++I)
    P.lineTo(M.map(Points[I]));
  FDC.Position = Points.back();
  if (FInPath) {
    FPath = P;
    return;
  }
  DrawShape(P, false, true);
}

void TMetaPlayer::Polygon(const QPolygonF& Logical) { PolyPolygon({Logical}, true); }

void TMetaPlayer::PolyPolygon(const std::vector<QPolygonF>& Logical, bool Closed)
{
  const QTransform M = Map();
  QPainterPath P;
  // All figures go into one path, because the fill rule has to see them together: with the
  // odd-even rule a square inside a square becomes a hole.
  P.setFillRule(FDC.Fill);
  for (const QPolygonF& L : Logical) {
    if (L.isEmpty())
      continue;
    P.moveTo(M.map(L.front()));
    for (qsizetype I = 1; I < L.size(); ++I)
      P.lineTo(M.map(L[I]));
    if (Closed)
      P.closeSubpath();
  }
  DrawShape(P, Closed, true);
}

void TMetaPlayer::Beziers(const QPolygonF& Logical, bool FromPosition)
{
  QPolygonF Points = Logical;
  if (FromPosition)
    Points.prepend(FDC.Position);
  // A curve needs its start and three more points. A record with fewer draws nothing, which is
  // also what happens with points that did not fit their record.
  if (Points.size() < 4)
    return;
  const QTransform M = Map();
  QPainterPath P = FInPath ? FPath : QPainterPath();
  if (!(FInPath && FromPosition && !P.isEmpty() && P.currentPosition() == M.map(Points.front())))
    P.moveTo(M.map(Points.front()));
  // Each step takes two control points and an end point, and that end starts the next curve. 7
  // points give 2 curves; 6 points give 1, the last two being left over.
  for (qsizetype I = 1; I + 2 < Points.size(); I += 3)
    P.cubicTo(M.map(Points[I]), M.map(Points[I + 1]), M.map(Points[I + 2]));
  FDC.Position = Points.back();
  if (FInPath) {
    FPath = P;
    return;
  }
  DrawShape(P, false, true);
}

void TMetaPlayer::Box(double L, double T, double R, double B, int Kind, double CornerW, double CornerH)
{
  // Kind 0 is a rectangle, 1 an ellipse, and 2 a rectangle with corners of CornerW x CornerH, full
  // widths that are halved into radii.
  QPainterPath P;
  if (Kind == 0) {
    P = RectPath(L, T, R, B);
  } else {
    // Ellipses and rounded corners are laid out in logical units and mapped
    // whole, so that a turned world turns them.
    QPainterPath Logical;
    const QRectF Rect = QRectF(QPointF(L, T), QPointF(R, B)).normalized();
    if (Kind == 1)
      Logical.addEllipse(Rect);
    else
      Logical.addRoundedRect(Rect, std::abs(CornerW) / 2, std::abs(CornerH) / 2);
    P = Map().map(Logical);
  }
  P.setFillRule(FDC.Fill);
  DrawShape(P, true, true);
}

void TMetaPlayer::ClipRect(double L, double T, double R, double B, bool Exclude)
{
  const QPainterPath Rect = RectPath(L, T, R, B);
  QPainterPath Whole;
  // With no clip yet, the picture's rectangle and a pixel around it stands in, so that an
  // exclusion has something to be cut from.
  Whole.addRect(FPictureRect.adjusted(-1, -1, 1, 1));
  const QPainterPath Base = FDC.Clipped ? FDC.Clip : Whole;
  // Counted before the shapes are combined, as the combining is the costly step.
  if (!ClipCost(Base, Rect))
    return;
  FDC.Clip = Exclude ? Base.subtracted(Rect) : Base.intersected(Rect);
  FDC.Clipped = true;
}

bool TMetaPlayer::ClipCost(const QPainterPath& A, const QPainterPath& B)
{
  // Combining shapes costs with the product of their edges.
  if (!Spend(QRectF(), int64_t(A.elementCount()) * B.elementCount() / 16 + A.elementCount() + B.elementCount()))
    return false;
  // The budget alone would let one clip grow very complex; every later figure would then pay for
  // it in Ready().
  if (A.elementCount() + B.elementCount() > MaxClipElements)
    return Fail(QStringLiteral("the metafile's clip is too complex"));
  return true;
}

void TMetaPlayer::ClipWithPath(uint32_t Mode)
{
  // The path is used up whatever the mode turns out to be, and gathering ends, so a later path
  // record starts afresh.
  QPainterPath Path = FPath;
  Path.setFillRule(FDC.Fill);
  FPath = QPainterPath();
  FInPath = false;
  QPainterPath Whole;
  Whole.addRect(FPictureRect.adjusted(-1, -1, 1, 1));
  const QPainterPath Base = FDC.Clipped ? FDC.Clip : Whole;
  if (!ClipCost(Base, Path))
    return;
  switch (Mode) {
  case RGN_AND:
    FDC.Clip = Base.intersected(Path);
    break;
  case RGN_OR:
    FDC.Clip = Base.united(Path);
    break;
  case RGN_XOR:
    // Everything in either shape except what is in both.
    FDC.Clip = Base.united(Path).subtracted(Base.intersected(Path));
    break;
  case RGN_DIFF:
    FDC.Clip = Base.subtracted(Path);
    break;
  case RGN_COPY:
    // The path replaces the file's earlier clip. The painter's own clip is kept apart and still
    // applies in Ready().
    FDC.Clip = Path.simplified();
    break;
  default:
    return;
  }
  FDC.Clipped = true;
}

void TMetaPlayer::PathDraw(bool Fill, bool Stroke)
{
  // Cleared first: while it is set DrawShape() would add the figure to the path again instead of
  // painting it.
  FInPath = false;
  QPainterPath P = FPath;
  FPath = QPainterPath();
  P.setFillRule(FDC.Fill);
  DrawShape(P, Fill, Stroke);
}

void TMetaPlayer::Text(double X, double Y, const String& Chars, const std::vector<double>& Dx, uint32_t Options,
                       const QRectF* Rect)
{
  if (FInPath)
    return;
  const QTransform M = Map();
  const double S = Scale();
  // Either sign of the height is taken by its size. The limits keep a font usable under a
  // transform that shrinks it to nothing or blows it up.
  const double Height = std::clamp(std::abs(FDC.Font.Height) * S, 1.0, 4096.0);
  QFont Font(FontFamilyFor(FDC.Font.Face.isEmpty() ? QStringLiteral("Arial") : FDC.Font.Face));
  Font.setPixelSize(FDC.Font.Height ? int(std::lround(Height)) : 12);
  Font.setWeight(QFont::Weight(std::clamp(FDC.Font.Weight ? FDC.Font.Weight : 400, 100, 900)));
  Font.setItalic(FDC.Font.Italic);
  Font.setUnderline(FDC.Font.Underline);
  Font.setStrikeOut(FDC.Font.StrikeOut);
  const QFontMetricsF Metrics(Font);
  // Where each character stands along the baseline, in pixels.
  std::vector<double> Along;
  double Width = 0;
  // Spacing from the record is used when there is a value for every character: {10, 8} at scale 2
  // puts them at 0 and 20 and makes the text 36 wide. Otherwise the font's own advances count.
  if (Dx.size() >= size_t(Chars.size())) {
    for (qsizetype I = 0; I < Chars.size(); ++I) {
      Along.push_back(Width);
      Width += Dx[size_t(I)] * S;
    }
  } else {
    Width = Metrics.horizontalAdvance(Chars);
  }
  const QPointF Origin = M.map(QPointF(X, Y));
  const QRectF Covered(Origin.x() - Width - Height, Origin.y() - 2 * Height, 2 * (Width + Height), 4 * Height);
  QRectF Back;
  if (Rect)
    Back = M.mapRect(*Rect);
  // Large characters are filled as outlines: each may cover the picture.
  const int64_t PerChar = std::min(int64_t(Height * Height), int64_t(FPictureRect.width() * FPictureRect.height()));
  // The background rectangle is counted with the text, so a short text on a large opaque box pays
  // for the box.
  if (!Spend(Covered.united(Back), Chars.size() * PerChar) || !Sane(Covered.united(Back)))
    return;
  // The order matters: the state's clip first, then the background under that clip, then the
  // narrower clip for the characters. The next Ready() takes the narrowing back.
  Ready(false, false);
  if (Rect && (Options & ETO_OPAQUE))
    FPainter->fillRect(Back, FDC.BkColor);
  if (Rect && (Options & ETO_CLIPPED))
    FPainter->setClipRect(Back, FPainter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  double DX = 0, DY = 0;
  // The bits for centre include the bit for right, so centre is compared whole and tested first; a
  // plain test of the right bit would take centred text for right-aligned.
  if ((FDC.TextAlign & TA_CENTER) == TA_CENTER)
    DX = -Width / 2;
  else if (FDC.TextAlign & TA_RIGHT)
    DX = -Width;
  // Baseline and bottom share a bit in the same way. With neither, Y is the top of the text and
  // the baseline lies an ascent below it.
  if ((FDC.TextAlign & TA_BASELINE) == TA_BASELINE)
    DY = 0;
  else if (FDC.TextAlign & TA_BOTTOM)
    DY = -Metrics.descent();
  else
    DY = Metrics.ascent();
  FPainter->save();
  // The origin is moved before the turn, so that DX and DY shift the text along and across its
  // turned baseline. Qt turns clockwise for positive angles, hence the minus: 900 becomes -90
  // degrees.
  FPainter->translate(Origin);
  // The escapement turns the baseline anticlockwise on the device.
  FPainter->rotate(-FDC.Font.Escapement / 10.0);
  FPainter->setFont(Font);
  FPainter->setPen(FDC.TextColor);
  if (!Along.empty())
    for (qsizetype I = 0; I < Chars.size(); ++I)
      FPainter->drawText(QPointF(DX + Along[size_t(I)], DY), String(Chars.at(I)));
  else
    FPainter->drawText(QPointF(DX, DY), Chars);
  FPainter->restore();
}

QImage TMetaPlayer::Dib(TMetaRec& R, uint64_t InfoAt, uint64_t InfoBytes, uint64_t BitsAt, uint64_t BitsBytes,
                        bool* BottomUp)
{
  // The shape is checked and its pixels are counted before DibPixels takes any memory. Every
  // refusal gives a null image, and callers go on without the picture.
  const std::optional<TDibShape> S = DibShape(R, InfoAt, InfoBytes, BitsAt, BitsBytes);
  if (!S || !Spend(QRectF(), int64_t(S->Width) * S->Height))
    return QImage();
  if (BottomUp)
    *BottomUp = !S->TopDown;
  return DibPixels(R, *S, BitsAt);
}

void TMetaPlayer::Picture(TMetaRec& R, double X, double Y, double W, double H, double SX, double SY, double SW,
                          double SH, uint64_t InfoAt, uint64_t InfoBytes, uint64_t BitsAt, uint64_t BitsBytes,
                          uint32_t Rop)
{
  if (FInPath)
    return;
  // Raster operations that do not copy the source (a plain fill, nothing)
  // are left out; every other one copies.
  if (Rop == 0x00AA0029 || Rop == 0x00000042 || Rop == 0x00FF0062)
    return;
  bool BottomUp = false;
  const QImage I = Dib(R, InfoAt, InfoBytes, BitsAt, BitsBytes, &BottomUp);
  if (I.isNull())
    return;
  // The source rectangle counts from the bottom row, while the decoded image has its top row
  // first. In a picture 100 high, SY 0 with SH 20 becomes 100 - 0 - 20 = 80, the lowest twenty
  // rows.
  if (BottomUp)
    SY = I.height() - SY - SH;
  const QPolygonF Corners = Map().map(QPolygonF(QRectF(X, Y, W, H)));
  // The picture is drawn upright into the box around its mapped corners, also when the world is
  // turned.
  const QRectF Dest = Corners.boundingRect();
  if (!Spend(Dest) || !Sane(Dest))
    return;
  // The part asked for is cut to what the picture has; nothing in common draws nothing.
  QRectF Source = QRectF(SX, SY, SW, SH).normalized().intersected(QRectF(I.rect()));
  if (Source.isEmpty())
    return;
  // The box of the corners no longer shows a negative width or height, so the mirroring those ask
  // for is done on the pixels.
  QImage Part = I.copy(Source.toAlignedRect()).mirrored(W < 0, H < 0);
  Ready(false, false);
  FPainter->drawImage(Dest, Part);
}

// Blends three corner colours over a triangle given in picture pixels. It is worked out in an
// image the size of the visible part and drawn through the clip like any picture.
void TMetaPlayer::GradientTriangle(const QPointF (&P)[3], const QColor (&C)[3])
{
  const QRectF Whole = QPolygonF({P[0], P[1], P[2]}).boundingRect();
  const QRectF Box = Whole.intersected(FPictureRect);
  if (Box.isEmpty() || !Spend(Box) || !Sane(Whole))
    return;
  const QRect Pixels = Box.toAlignedRect();
  // Twice the triangle's area, with a sign. It is divided by below, so corners on one line end
  // here.
  const double Det = (P[1].y() - P[2].y()) * (P[0].x() - P[2].x()) + (P[2].x() - P[1].x()) * (P[0].y() - P[2].y());
  if (std::abs(Det) < 1e-9)
    return;
  QImage I(Pixels.size(), QImage::Format_ARGB32);
  if (I.isNull())
    return;
  I.fill(Qt::transparent);
  // The barycentric weights of the first two corners are affine in x and
  // y: stepped along each row.
  const double AX = (P[1].y() - P[2].y()) / Det, BX = (P[2].y() - P[0].y()) / Det;
  const double Ch[3][3] = {{double(C[0].red()), double(C[0].green()), double(C[0].blue())},
                           {double(C[1].red()), double(C[1].green()), double(C[1].blue())},
                           {double(C[2].red()), double(C[2].green()), double(C[2].blue())}};
  for (int Y = 0; Y < I.height(); ++Y) {
    auto* Row = reinterpret_cast<QRgb*>(I.scanLine(Y));
    // Weights are taken at pixel centres, hence the half.
    const double PY = Pixels.top() + Y + 0.5, PX0 = Pixels.left() + 0.5;
    double A = ((P[1].y() - P[2].y()) * (PX0 - P[2].x()) + (P[2].x() - P[1].x()) * (PY - P[2].y())) / Det;
    double B = ((P[2].y() - P[0].y()) * (PX0 - P[2].x()) + (P[0].x() - P[2].x()) * (PY - P[2].y())) / Det;
    for (int X = 0; X < I.width(); ++X, A += AX, B += BX) {
      const double G = 1 - A - B;
      // A negative weight means the point is outside. The small tolerance keeps points that lie on
      // an edge, so two triangles sharing one leave no gap between them.
      if (A < -1e-9 || B < -1e-9 || G < -1e-9)
        continue;
      int V[3];
      for (int K = 0; K < 3; ++K)
        V[K] = std::clamp(int(A * Ch[0][K] + B * Ch[1][K] + G * Ch[2][K] + 0.5), 0, 255);
      Row[X] = qRgb(V[0], V[1], V[2]);
    }
  }
  Ready(false, false);
  FPainter->drawImage(Pixels.topLeft(), I);
}

// ---- EMF+ records ------------------------------------------------------------------------------

TEmfPlusHost TMetaPlayer::PlusHost()
{
  // The EMF+ player works through these calls and so shares this play's budget, limits and error.
  // They capture this, which holds as the player owns FPlus.
  TEmfPlusHost H;
  H.Painter = FPainter;
  H.PictureRect = FPictureRect;
  // EMF+ drawing arrives in device pixels and is moved by the frame's corner, as Map() does for
  // the other records.
  H.DeviceToPicture = QTransform::fromTranslate(-FOrigin.x(), -FOrigin.y());
  H.OuterClip = FOuterClip;
  H.Draws = [this](const QRectF& Box, int64_t Extra) { return Spend(Box, Extra) && Sane(Box); };
  H.Spend = [this](int64_t Work) { return Spend(QRectF(), Work); };
  H.Fail = [this](const String& Why) { Fail(Why); };
  H.NestedMetafile = [this](const QByteArray& Bytes) { return NestedPicture(Bytes); };
  return H;
}

void TMetaPlayer::PlusRecords(TMetaRec& R)
{
  // The size counts the signature as well: the records begin at 16 and take DataSize - 4 bytes.
  // Comments of other kinds are passed over.
  const uint32_t DataSize = R.U32(8);
  if (R.Bad || DataSize < 4 || !R.Holds(12, DataSize) || R.U32(12) != EmfPlusSignature)
    return;
  FPlus->Play(R.Bytes(16), DataSize - 4);
}

QImage TMetaPlayer::NestedPicture(const QByteArray& Bytes)
{
  TMetafileHeader H;
  // The file itself has depth 0, so pictures at depths 1 and 2 are drawn and one further in gives
  // a null image.
  if (FDepth >= MaxNestedMetafiles || !IsMetafile(Bytes))
    return QImage();
  TMetaPlayer Inner(Bytes, nullptr, FDepth + 1);
  // The inner header is read without a painter, to learn the size and count its pixels before the
  // image is made.
  if (!Inner.Header(H) || !Spend(QRectF(), int64_t(H.Width) * H.Height))
    return QImage();
  QImage I(H.Width, H.Height, QImage::Format_ARGB32_Premultiplied);
  if (I.isNull())
    return I;
  I.fill(Qt::transparent);
  QPainter P(&I);
  Inner.FPainter = &P;
  // The inner picture's drawing counts against what this play may draw.
  Inner.FWork = FWork;
  const bool Good = Inner.Play();
  // Taken back whether or not the inner play succeeded, so failed pictures are paid for too.
  FWork = Inner.FWork;
  // Running out of budget inside ends the outer play as well. An inner picture that is merely
  // damaged gives a null image, and the outer play goes on.
  if (FWork > MaxMetafileWork)
    Fail(QStringLiteral("the metafile draws more than a picture may"));
  return Good ? I : QImage();
}

// ---- the enhanced form --------------------------------------------------------------------------

void TMetaPlayer::PlayEnhanced(TMetaRec& R, uint32_t Type)
{
  // Comments come before the test below, since the EMF+ records they carry decide whether the
  // enhanced records are drawn. The end record passes that test in any case, or the play would run
  // past it.
  if (Type == EMR_COMMENT) {
    PlusRecords(R);
    return;
  }
  // A file drawn from its EMF+ records draws its enhanced ones only where
  // those hand the drawing over.
  if (FPlus && !FPlus->DrawsEnhancedRecords() && Type != EMR_EOF)
    return;
  // The points of a poly record: 16-bit or 32-bit pairs at At.
  const auto Points = [&](uint64_t At, uint32_t Count, bool Short) {
    QPolygonF P;
    // Too many points for the record or for the budget give an empty polygon, for which the
    // drawing methods do nothing.
    if (!R.Fits(At, Count, Short ? 4 : 8) || !SpendPoints(Count))
      return P;
    P.reserve(qsizetype(Count));
    for (uint32_t I = 0; I < Count; ++I)
      P << (Short ? QPointF(R.I16(At + 4 * uint64_t(I)), R.I16(At + 4 * uint64_t(I) + 2))
                  : QPointF(R.I32(At + 8 * uint64_t(I)), R.I32(At + 8 * uint64_t(I) + 4)));
    return P;
  };
  switch (Type) {
  case EMR_EOF:
    FEnded = true;
    break;
  case EMR_POLYBEZIER:
  case EMR_POLYBEZIER16:
  case EMR_POLYBEZIERTO:
  case EMR_POLYBEZIERTO16: {
    const bool Short = Type == EMR_POLYBEZIER16 || Type == EMR_POLYBEZIERTO16;
    Beziers(Points(28, R.U32(24), Short), Type == EMR_POLYBEZIERTO || Type == EMR_POLYBEZIERTO16);
    break;
  }
  case EMR_POLYGON:
  case EMR_POLYGON16:
    Polygon(Points(28, R.U32(24), Type == EMR_POLYGON16));
    break;
  case EMR_POLYLINE:
  case EMR_POLYLINE16:
  case EMR_POLYLINETO:
  case EMR_POLYLINETO16: {
    const bool Short = Type == EMR_POLYLINE16 || Type == EMR_POLYLINETO16;
    Polyline(Points(28, R.U32(24), Short), Type == EMR_POLYLINETO || Type == EMR_POLYLINETO16);
    break;
  }
  case EMR_POLYPOLYLINE:
  case EMR_POLYPOLYGON:
  case EMR_POLYPOLYLINE16:
  case EMR_POLYPOLYGON16: {
    const bool Short = Type == EMR_POLYPOLYLINE16 || Type == EMR_POLYPOLYGON16;
    // N counts of 4 bytes each start at 32, and the points of all figures follow in one run.
    const uint32_t N = R.U32(24), Total = R.U32(28);
    if (!R.Fits(32, N, 4))
      break;
    uint64_t At = 32 + uint64_t(N) * 4, Sum = 0;
    std::vector<QPolygonF> Polys;
    for (uint32_t I = 0; I < N && !R.Bad; ++I) {
      const uint32_t Count = R.U32(32 + 4 * uint64_t(I));
      Sum += Count;
      // The counts together may not pass the total the record gives. With a total of 10, counts of
      // 6 and 5 reach 11, and the record is damaged.
      if (Sum > Total) {
        R.Bad = true;
        break;
      }
      Polys.push_back(Points(At, Count, Short));
      At += uint64_t(Count) * (Short ? 4 : 8);
    }
    // Nothing is drawn from a record found damaged, not even its first figures.
    if (R.Bad)
      break;
    if (Type == EMR_POLYPOLYGON || Type == EMR_POLYPOLYGON16)
      PolyPolygon(Polys, true);
    else
      for (const QPolygonF& P : Polys)
        Polyline(P, false);
    break;
  }
  case EMR_SETWINDOWEXTEX:
    FDC.WinExt = QPointF(R.I32(8), R.I32(12));
    break;
  case EMR_SETWINDOWORGEX:
    FDC.WinOrg = QPointF(R.I32(8), R.I32(12));
    break;
  case EMR_SETVIEWPORTEXTEX:
    FDC.VpExt = QPointF(R.I32(8), R.I32(12));
    break;
  case EMR_SETVIEWPORTORGEX:
    FDC.VpOrg = QPointF(R.I32(8), R.I32(12));
    break;
  case EMR_SETBRUSHORGEX:
    FDC.BrushOrigin = QPointF(R.I32(8), R.I32(12));
    break;
  case EMR_SETMAPMODE:
    FDC.MapMode = R.I32(8);
    break;
  case EMR_SETBKMODE:
    FDC.BkMode = R.I32(8);
    break;
  case EMR_SETPOLYFILLMODE:
    // 2 is the winding rule; other values are taken as odd-even.
    FDC.Fill = R.U32(8) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
    break;
  case EMR_SETTEXTALIGN:
    FDC.TextAlign = R.U32(8);
    break;
  case EMR_SETTEXTCOLOR:
    FDC.TextColor = MetaColor(R.U32(8));
    break;
  case EMR_SETBKCOLOR:
    FDC.BkColor = MetaColor(R.U32(8));
    break;
  case EMR_MOVETOEX:
    MoveTo(R.I32(8), R.I32(12));
    break;
  case EMR_LINETO:
    LineTo(R.I32(8), R.I32(12));
    break;
  case EMR_EXCLUDECLIPRECT:
  case EMR_INTERSECTCLIPRECT:
    ClipRect(R.I32(8), R.I32(12), R.I32(16), R.I32(20), Type == EMR_EXCLUDECLIPRECT);
    break;
  case EMR_SAVEDC:
    SaveState();
    break;
  case EMR_RESTOREDC:
    RestoreState(R.I32(8));
    break;
  case EMR_SETWORLDTRANSFORM:
  case EMR_MODIFYWORLDTRANSFORM: {
    const QTransform T(R.F32(8), R.F32(12), R.F32(16), R.F32(20), R.F32(24), R.F32(28));
    // A set record has no mode of its own and is treated as mode 4. The transform is not checked
    // for mode 1, which does not use it.
    const uint32_t Mode = Type == EMR_SETWORLDTRANSFORM ? 4 : R.U32(32);
    const qreal E[] = {T.m11(), T.m12(), T.m21(), T.m22(), T.dx(), T.dy()};
    // A transform that is no number, or that flattens the picture, is
    // passed over.
    if (Mode != 1 &&
        (!std::all_of(std::begin(E), std::end(E), [](qreal V) { return std::isfinite(V); }) || !T.isInvertible()))
      break;
    // Mode 1 resets the world; 2 puts the new transform before the present one and 3 after it; 4
    // replaces it. The order of the factors matters: a shift put before a doubling is doubled, one
    // put after it is not.
    if (Mode == 1)
      FDC.World = QTransform();
    else if (Mode == 2)
      FDC.World = T * FDC.World;
    else if (Mode == 3)
      FDC.World = FDC.World * T;
    else if (Mode == 4)
      FDC.World = T;
    break;
  }
  case EMR_SELECTOBJECT:
    Select(R.U32(8));
    break;
  case EMR_DELETEOBJECT:
    Delete(R.U32(8));
    break;
  case EMR_CREATEPEN: {
    TMetaObject O;
    O.Kind = TMetaObject::Pen;
    // The width is given as a point whose x counts; the colour follows it, at 24.
    O.P = TMetaPen{R.U32(12), std::abs(double(R.I32(16))), MetaColor(R.U32(24))};
    Store(R.U32(8), O);
    break;
  }
  case EMR_EXTCREATEPEN: {
    TMetaObject O;
    O.Kind = TMetaObject::Pen;
    O.P = TMetaPen{R.U32(28), double(R.U32(32) & 0x7FFFFFFF), MetaColor(R.U32(40))};
    // A geometric pen is as wide as it says; a cosmetic one a pixel.
    if (!(O.P.Style & 0x00010000))
      O.P.Width = 0;
    // A pen whose ink is a null brush draws nothing, whatever its line style.
    if (R.U32(36) == BS_NULL)
      O.P.Style = PS_NULL;
    Store(R.U32(8), O);
    break;
  }
  case EMR_CREATEBRUSHINDIRECT: {
    TMetaObject O;
    O.Kind = TMetaObject::Brush;
    O.B = TMetaBrush{R.U32(12), MetaColor(R.U32(16)), R.U32(20), QImage()};
    Store(R.U32(8), O);
    break;
  }
  case EMR_CREATEDIBPATTERNBRUSHPT: {
    TMetaObject O;
    O.Kind = TMetaObject::Brush;
    O.B.Pattern = Dib(R, R.U32(16), R.U32(20), R.U32(24), R.U32(28));
    // A pattern that cannot be read still makes a brush, a solid black one, so its number stays
    // valid.
    if (O.B.Pattern.isNull())
      O.B.Color = Qt::black;
    Store(R.U32(8), O);
    break;
  }
  case EMR_EXTCREATEFONTINDIRECTW: {
    TMetaObject O;
    O.Kind = TMetaObject::Font;
    O.F.Height = R.I32(12);
    O.F.Escapement = R.I32(20);
    O.F.Weight = R.I32(28);
    O.F.Italic = R.U8(32);
    O.F.Underline = R.U8(33);
    O.F.StrikeOut = R.U8(34);
    // The face name ends at a zero or after 32 characters. Asking Holds() first lets a shorter
    // record end the name without being marked damaged.
    for (uint64_t I = 0; I < 32 && R.Holds(40 + 2 * I, 2); ++I) {
      const ushort C = R.U16(40 + 2 * I);
      if (!C)
        break;
      O.F.Face += QChar(C);
    }
    Store(R.U32(8), O);
    break;
  }
  case EMR_ELLIPSE:
  case EMR_RECTANGLE:
    Box(R.I32(8), R.I32(12), R.I32(16), R.I32(20), Type == EMR_ELLIPSE ? 1 : 0);
    break;
  case EMR_ROUNDRECT:
    Box(R.I32(8), R.I32(12), R.I32(16), R.I32(20), 2, R.I32(24), R.I32(28));
    break;
  case EMR_BEGINPATH:
    FInPath = true;
    FPath = QPainterPath();
    // A path starts at the current position, so a line record right after the begin has a point to
    // go on from.
    FPath.moveTo(Map().map(FDC.Position));
    break;
  case EMR_ENDPATH:
    // The path is kept: the fill, stroke or clip record that uses it comes after the end record.
    FInPath = false;
    break;
  case EMR_CLOSEFIGURE:
    if (FInPath)
      FPath.closeSubpath();
    break;
  case EMR_ABORTPATH:
    FInPath = false;
    FPath = QPainterPath();
    break;
  case EMR_FILLPATH:
  case EMR_STROKEANDFILLPATH:
  case EMR_STROKEPATH:
    PathDraw(Type != EMR_STROKEPATH, Type != EMR_FILLPATH);
    break;
  case EMR_SELECTCLIPPATH:
    ClipWithPath(R.U32(8));
    break;
  case EMR_STRETCHDIBITS:
    // The target's corner lies at 24 and its size apart from it, at 72. The source rectangle
    // starts at 32, then come offset and size of the header at 48 and of the pixels at 56.
    Picture(R, R.I32(24), R.I32(28), R.I32(72), R.I32(76), R.I32(32), R.I32(36), R.I32(40), R.I32(44), R.U32(48),
            R.U32(52), R.U32(56), R.U32(60), R.U32(68));
    break;
  case EMR_EXTTEXTOUTW: {
    const uint32_t Count = R.U32(44), StringAt = R.U32(48), Options = R.U32(52), DxAt = R.U32(72);
    // The full count must fit the record even though only the first MaxTextCharacters are drawn.
    if (!R.Fits(StringAt, Count, 2) || !SpendPoints(Count))
      break;
    const uint32_t N = std::min(Count, MaxTextCharacters);
    String Chars;
    Chars.reserve(qsizetype(N));
    for (uint32_t I = 0; I < N; ++I)
      Chars += QChar(R.U16(StringAt + 2 * uint64_t(I)));
    std::vector<double> Dx;
    // Spacing that is absent or does not fit is left out, and Text() then uses the font's
    // advances.
    if (DxAt && R.Holds(DxAt, uint64_t(N) * 4))
      for (uint32_t I = 0; I < N; ++I)
        Dx.push_back(R.I32(DxAt + 4 * uint64_t(I)));
    const QRectF Rect(QPointF(R.I32(56), R.I32(60)), QPointF(R.I32(64), R.I32(68)));
    // An empty rectangle is passed as none, so no background or clip is made from it.
    Text(R.I32(36), R.I32(40), Chars, Dx, Options, Rect.isEmpty() ? nullptr : &Rect);
    break;
  }
  case EMR_GRADIENTFILL: {
    const uint32_t NV = R.U32(24), NT = R.U32(28), Mode = R.U32(32);
    if (!R.Fits(36, NV, 16))
      break;
    // Corners take 16 bytes each; the lists of corner numbers follow them, 3 to a triangle and 2
    // to a rectangle.
    const uint64_t IndexAt = 36 + uint64_t(NV) * 16;
    const uint32_t PerItem = Mode == GRADIENT_FILL_TRIANGLE ? 3 : 2;
    if (!R.Fits(IndexAt, NT, 4 * PerItem))
      break;
    const auto Vertex = [&](uint32_t I, QPointF& P, QColor& C) {
      // A number beyond the corners makes the caller skip that one item; the others are still
      // drawn.
      if (I >= NV)
        return false;
      const uint64_t At = 36 + uint64_t(I) * 16;
      P = Map().map(QPointF(R.I32(At), R.I32(At + 4)));
      // Channels are 16 bits wide and the high byte is used: 0xFF00 gives 255.
      C = QColor(R.U16(At + 8) >> 8, R.U16(At + 10) >> 8, R.U16(At + 12) >> 8);
      return true;
    };
    for (uint32_t K = 0; K < NT && FError.isEmpty(); ++K) {
      QPointF P[3];
      QColor C[3];
      bool Good = true;
      for (uint32_t J = 0; J < PerItem; ++J)
        Good = Good && Vertex(R.U32(IndexAt + (uint64_t(K) * PerItem + J) * 4), P[J], C[J]);
      if (!Good)
        continue;
      if (Mode == GRADIENT_FILL_TRIANGLE) {
        GradientTriangle(P, C);
      } else if (Mode == GRADIENT_FILL_RECT_H || Mode == GRADIENT_FILL_RECT_V) {
        const QRectF Rect = QRectF(P[0], P[1]).normalized();
        if (!Spend(Rect))
          break;
        if (!Sane(Rect))
          continue;
        // The gradient's line is laid flat or upright from the first corner, so the colour changes
        // in one direction only. It uses the corners as given, not the normalized box, which keeps
        // the first colour at the first corner.
        QLinearGradient G(P[0],
                          Mode == GRADIENT_FILL_RECT_H ? QPointF(P[1].x(), P[0].y()) : QPointF(P[0].x(), P[1].y()));
        G.setColorAt(0, C[0]);
        G.setColorAt(1, C[1]);
        Ready(false, false);
        FPainter->fillRect(Rect, G);
      }
    }
    break;
  }
  default:
    break;
  }
}

// ---- the Windows form ---------------------------------------------------------------------------

void TMetaPlayer::PlayWindows(TMetaRec& R, uint16_t Function)
{
  const auto Points = [&](uint64_t At, uint32_t Count) {
    QPolygonF P;
    // Points are pairs of 16-bit numbers, x first, unlike the reversed single parameters of this
    // form.
    if (!R.Fits(At, Count, 4) || !SpendPoints(Count))
      return P;
    P.reserve(qsizetype(Count));
    for (uint32_t I = 0; I < Count; ++I)
      P << QPointF(R.I16(At + 4 * uint64_t(I)), R.I16(At + 4 * uint64_t(I) + 2));
    return P;
  };
  // The DIB of a picture record from At to the record's end: its header
  // and colour table, then its pixels.
  const auto DibInfo = [&R](uint64_t At, uint16_t Usage, uint64_t& InfoBytes) {
    // The Windows records give no offset for the pixels, so it is worked out from the header: 40
    // bytes with 4 bits a pixel and no count of colours is 40 + 16 * 4 = 104 bytes. Usage 1 means
    // a table of 2-byte entries, and masks after a 40-byte header add 12.
    const uint32_t HeaderSize = R.U32(At);
    const uint16_t Bits = R.U16(At + 14);
    const uint32_t Compression = R.U32(At + 16), Used = R.U32(At + 32);
    uint64_t Colours = Bits <= 8 ? (Used ? Used : 1u << std::min<uint16_t>(Bits, 8)) : 0;
    Colours = std::min<uint64_t>(Colours, 256);
    InfoBytes = uint64_t(HeaderSize) + Colours * (Usage == 1 ? 2 : 4) + (Compression == 3 && HeaderSize == 40 ? 12 : 0);
    return At + InfoBytes;
  };
  switch (Function) {
  case META_EOF:
    FEnded = true;
    break;
  case META_SAVEDC:
    SaveState();
    break;
  case META_RESTOREDC:
    RestoreState(R.I16(6));
    break;
  case META_SETBKMODE:
    FDC.BkMode = R.I16(6);
    break;
  case META_SETMAPMODE:
    FDC.MapMode = R.I16(6);
    break;
  case META_SETPOLYFILLMODE:
    FDC.Fill = R.U16(6) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
    break;
  case META_SETTEXTALIGN:
    FDC.TextAlign = R.U16(6);
    break;
  case META_SETBKCOLOR:
    FDC.BkColor = MetaColor(R.U32(6));
    break;
  case META_SETTEXTCOLOR:
    FDC.TextColor = MetaColor(R.U32(6));
    break;
  case META_SETWINDOWORG:
    // Parameters of this form lie in reverse, last one first: y at 6 and x at 8. The same holds
    // for the extents, positions, rectangles and text origins below.
    FDC.WinOrg = QPointF(R.I16(8), R.I16(6));
    break;
  case META_SETWINDOWEXT:
    FDC.WinExt = QPointF(R.I16(8), R.I16(6));
    break;
  case META_MOVETO:
    MoveTo(R.I16(8), R.I16(6));
    break;
  case META_LINETO:
    LineTo(R.I16(8), R.I16(6));
    break;
  case META_SELECTOBJECT:
    Select(R.U16(6));
    break;
  case META_DELETEOBJECT:
    Delete(R.U16(6));
    break;
  case META_CREATEPENINDIRECT: {
    TMetaObject O;
    O.Kind = TMetaObject::Pen;
    O.P = TMetaPen{R.U16(6), double(std::abs(R.I16(8))), MetaColor(R.U32(12))};
    StoreNext(O);
    break;
  }
  case META_CREATEBRUSHINDIRECT: {
    TMetaObject O;
    O.Kind = TMetaObject::Brush;
    O.B = TMetaBrush{R.U16(6), MetaColor(R.U32(8)), R.U16(12), QImage()};
    StoreNext(O);
    break;
  }
  case META_DIBCREATEPATTERNBRUSH: {
    TMetaObject O;
    O.Kind = TMetaObject::Brush;
    uint64_t InfoBytes = 0;
    const uint64_t BitsAt = DibInfo(10, R.U16(8), InfoBytes);
    // When the header runs past the record there is no pattern and the brush stays plain. It is
    // stored all the same, as later records count on its number being taken.
    if (BitsAt <= R.Size())
      O.B.Pattern = Dib(R, 10, InfoBytes, BitsAt, R.Size() - BitsAt);
    StoreNext(O);
    break;
  }
  case META_CREATEFONTINDIRECT: {
    TMetaObject O;
    O.Kind = TMetaObject::Font;
    O.F.Height = R.I16(6);
    O.F.Escapement = R.I16(10);
    O.F.Weight = R.I16(14);
    O.F.Italic = R.U8(16);
    O.F.Underline = R.U8(17);
    O.F.StrikeOut = R.U8(18);
    // The face is one byte a character here, read as Latin-1, up to a zero, 32 characters or the
    // record's end.
    for (uint64_t I = 0; I < 32 && R.Holds(24 + I, 1); ++I) {
      const uint8_t C = R.U8(24 + I);
      if (!C)
        break;
      O.F.Face += QChar::fromLatin1(char(C));
    }
    StoreNext(O);
    break;
  }
  case META_CREATEPALETTE:
  case META_CREATEPATTERNBRUSH:
  case META_CREATEREGION:
    // Not drawn with here, but each takes its number.
    StoreNext(TMetaObject{TMetaObject::Other, {}, {}, {}});
    break;
  case META_POLYGON:
    Polygon(Points(8, uint16_t(R.I16(6))));
    break;
  case META_POLYLINE:
    Polyline(Points(8, uint16_t(R.I16(6))), false);
    break;
  case META_POLYPOLYGON: {
    const uint16_t N = R.U16(6);
    if (!R.Fits(8, N, 2))
      break;
    uint64_t At = 8 + uint64_t(N) * 2;
    std::vector<QPolygonF> Polys;
    for (uint16_t I = 0; I < N && !R.Bad; ++I) {
      const uint16_t Count = R.U16(8 + 2 * uint64_t(I));
      Polys.push_back(Points(At, Count));
      At += uint64_t(Count) * 4;
    }
    // The points must all lie in the record, or none of its figures is drawn.
    if (!R.Bad)
      PolyPolygon(Polys, true);
    break;
  }
  case META_RECTANGLE:
  case META_ELLIPSE:
    // Bottom, right, top and left are stored in that order from 6, so Box() gets them from the
    // back.
    Box(R.I16(12), R.I16(10), R.I16(8), R.I16(6), Function == META_ELLIPSE ? 1 : 0);
    break;
  case META_ROUNDRECT:
    Box(R.I16(16), R.I16(14), R.I16(12), R.I16(10), 2, R.I16(8), R.I16(6));
    break;
  case META_INTERSECTCLIPRECT:
  case META_EXCLUDECLIPRECT:
    ClipRect(R.I16(12), R.I16(10), R.I16(8), R.I16(6), Function == META_EXCLUDECLIPRECT);
    break;
  case META_TEXTOUT: {
    const uint16_t N = uint16_t(R.I16(6));
    if (!R.Fits(8, N, 1) || !SpendPoints(N))
      break;
    // The text is padded to an even length and the position comes after it: 5 characters take 6
    // bytes, so y is at 14 and x at 16.
    const uint64_t After = 8 + (uint64_t(N) + 1) / 2 * 2;
    const String Chars = QString::fromLatin1(reinterpret_cast<const char*>(R.Bytes(8)), N);
    Text(R.I16(After + 2), R.I16(After), Chars, {}, 0, nullptr);
    break;
  }
  case META_EXTTEXTOUT: {
    const uint16_t N = uint16_t(R.I16(10)), Options = R.U16(12);
    uint64_t At = 14;
    QRectF Rect;
    // The rectangle is in the record only when an option uses it, and then the text starts at 22
    // instead of 14.
    const bool HasRect = Options & (ETO_OPAQUE | ETO_CLIPPED);
    if (HasRect) {
      Rect = QRectF(QPointF(R.I16(14), R.I16(16)), QPointF(R.I16(18), R.I16(20)));
      At += 8;
    }
    if (!R.Fits(At, N, 1) || !SpendPoints(N))
      break;
    const String Chars = QString::fromLatin1(reinterpret_cast<const char*>(R.Bytes(At)), N);
    At += (uint64_t(N) + 1) / 2 * 2;
    std::vector<double> Dx;
    // The spacing after the padded text is optional; without it the font's advances are used.
    if (R.Holds(At, uint64_t(N) * 2))
      for (uint16_t I = 0; I < N; ++I)
        Dx.push_back(R.I16(At + 2 * uint64_t(I)));
    Text(R.I16(8), R.I16(6), Chars, Dx, Options, HasRect ? &Rect : nullptr);
    break;
  }
  case META_STRETCHDIB:
  case META_DIBSTRETCHBLT: {
    const bool Stretch = Function == META_STRETCHDIB;
    // One of the two records has a word for the colour usage at 10, which moves its eight 16-bit
    // parameters to 12. The picture follows them, at 28 or 26.
    const uint64_t P = Stretch ? 12 : 10;
    const uint64_t DibAt = P + 16;
    if (!R.Holds(DibAt, 40))
      break; // no picture: a plain raster operation
    uint64_t InfoBytes = 0;
    const uint64_t BitsAt = DibInfo(DibAt, Stretch ? R.U16(10) : 0, InfoBytes);
    if (BitsAt > R.Size()) {
      // Also keeps the pixel count passed on below, Size - BitsAt, from wrapping around.
      R.Bad = true;
      break;
    }
    Picture(R, R.I16(P + 14), R.I16(P + 12), R.I16(P + 10), R.I16(P + 8), R.I16(P + 6), R.I16(P + 4), R.I16(P + 2),
            R.I16(P), DibAt, InfoBytes, BitsAt, R.Size() - BitsAt, R.U32(6));
    break;
  }
  default:
    break;
  }
}

} // namespace

// A quick test of the first bytes only. True does not mean the file can be played, which
// ReadMetafileHeader and PlayMetafile find out. Each length is tested before the bytes are read,
// so empty input gives false.
bool IsMetafile(const QByteArray& Bytes)
{
  const auto* B = reinterpret_cast<const uchar*>(Bytes.constData());
  if (Bytes.size() >= 44 && qFromLittleEndian<uint32_t>(B) == EMR_HEADER &&
      qFromLittleEndian<uint32_t>(B + 40) == 0x464D4520)
    return true;
  if (Bytes.size() >= 4 && qFromLittleEndian<uint32_t>(B) == PlaceableKey)
    return true;
  // A plain Windows metafile: kind 1 or 2, a header of 9 words, version 1
  // or 3.
  return Bytes.size() >= 18 && (qFromLittleEndian<uint16_t>(B) == 1 || qFromLittleEndian<uint16_t>(B) == 2) &&
         qFromLittleEndian<uint16_t>(B + 2) == 9 &&
         (qFromLittleEndian<uint16_t>(B + 4) == 0x0300 || qFromLittleEndian<uint16_t>(B + 4) == 0x0100);
}

// Gives the form and the size without drawing. The records after the header are not checked, so a
// play can still fail. Error is set on failure only.
bool ReadMetafileHeader(const QByteArray& Bytes, TMetafileHeader& Header, String& Error)
{
  TMetaPlayer P(Bytes, nullptr);
  if (P.Header(Header))
    return true;
  Error = P.Error();
  return false;
}

// Draws in picture pixels from 0, 0 through whatever transform the painter has. The painter's
// state is put back after the play, but on failure part of the picture may already be drawn.
bool PlayMetafile(const QByteArray& Bytes, QPainter& Painter, String& Error)
{
  TMetaPlayer P(Bytes, &Painter);
  if (P.Play())
    return true;
  Error = P.Error();
  return false;
}

bool RenderMetafile(const QByteArray& Bytes, QImage& Image, String& Error)
{
  // Emptied first, so that a failure leaves a null image and not the one from before.
  Image = QImage();
  TMetafileHeader H;
  if (!ReadMetafileHeader(Bytes, H, Error))
    return false;
  // Premultiplied while it is painted on, the form Qt's painter works with best, and converted at
  // the end.
  QImage I(H.Width, H.Height, QImage::Format_ARGB32_Premultiplied);
  if (I.isNull()) {
    Error = QStringLiteral("no memory for the metafile's picture");
    return false;
  }
  // A new QImage holds undefined pixels. Cleared, the parts the metafile does not draw on stay
  // transparent.
  I.fill(Qt::transparent);
  {
    // The block ends the painter before the image is converted and handed out.
    QPainter P(&I);
    if (!PlayMetafile(Bytes, P, Error))
      return false;
  }
  // Set only after a full play, so a partly drawn picture does not reach the caller.
  Image = I.convertToFormat(QImage::Format_ARGB32);
  return true;
}
