/*
 * Draws shapes, images and text with GDI+ semantics through a QPainter. Pens and brushes only hold
 * descriptions; SetPainterPen and RealizeBrush turn them into painter objects when something is
 * drawn. Begin fetches the canvas's shared painter and sends it just those of the hints, clip and
 * transform whose valid flag was cleared, so a setter must clear its flag. Straight strokes first
 * try to write pixels directly and go to the painter when that is refused. Fonts' measurements and
 * path gradient shadings are kept per thread. The later overloads take pointers, answer a missing
 * object with InvalidParameter and then call the drawing methods.
 */
#include "platform/GDIPlusGraphics.h"
#include "platform/DigitText.h"
#include "platform/ShapedText.h"
#include "platform/WideLineRaster.h"
#include "platform/Canvas.h"
#include "platform/GDIPlusObjects.h"
#include "platform/Graphics.h"
#include "platform/Colors.h"
#include "rtl/RtlMath.h"

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The colour has the layout of a QRgb, alpha in the top byte; fromRgba keeps that alpha, which the
// QColor constructor would replace with 255.
QColor ArgbToQColor(TGPColor C) { return QColor::fromRgba(C); }
uint8_t AlphaOf(TGPColor C) { return static_cast<uint8_t>(C >> 24); }

// --- hatch patterns --------------------------------------------------------------

// Ordered-dither thresholds: the percentage hatches light the cells whose
// threshold lies below their share of 64, which spreads the dots evenly.
constexpr uint8_t Bayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                 {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                                 {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                                 {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

using TPattern = std::array<uint8_t, 8>;

// Rounds the share to whole cells of the 8 by 8 tile: 50 percent lights 32 of 64, 5 percent lights
// 3, those with thresholds 0, 1 and 2.
TPattern Percent(int Percent)
{
  const int Lit = (Percent * 64 + 50) / 100;
  TPattern P{};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (Bayer[y][x] < Lit)
        P[y] |= static_cast<uint8_t>(0x80 >> x);
  return P;
}

// Diagonal stripes: Period pixels apart, Thick pixels wide; Down runs from
// the top left to the bottom right.
TPattern Diagonal(int Period, int Thick, bool Down)
{
  // Period must divide 8, or the stripes would not meet where one tile joins the next.
  TPattern P{};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // x - y can be as low as -7 and % would keep the sign; 16 is a multiple of the periods 4 and
      // 8 used here, so adding it does not move the stripes.
      const int K = Down ? (x - y + 16) % Period : (x + y) % Period;
      if (K < Thick)
        P[y] |= static_cast<uint8_t>(0x80 >> x);
    }
  return P;
}

// The index is the hatch style number. Each byte is one row from the top, with 0x80 as its
// leftmost pixel.
std::array<TPattern, GPHatchStyleCount> MakeHatches()
{
  std::array<TPattern, GPHatchStyleCount> H{};
  H[0] = {0xFF, 0, 0, 0, 0, 0, 0, 0};                      // horizontal
  H[1] = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}; // vertical
  H[2] = Diagonal(8, 1, true);                             // forward diagonal
  H[3] = Diagonal(8, 1, false);                            // backward diagonal
  H[4] = {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}; // cross
  // Joins the two diagonals, so H[2] and H[3] must be filled before this.
  for (int i = 0; i < 8; ++i)                              // diagonal cross
    H[5][i] = static_cast<uint8_t>(H[2][i] | H[3][i]);
  // Twelve shares for the styles 6 to 17, in this order.
  const int Percents[] = {5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90};
  for (int i = 0; i < 12; ++i)
    H[6 + i] = Percent(Percents[i]);
  H[18] = Diagonal(4, 1, true);                             // light downward diagonal
  H[19] = Diagonal(4, 1, false);                            // light upward diagonal
  H[20] = Diagonal(4, 2, true);                             // dark downward diagonal
  H[21] = Diagonal(4, 2, false);                            // dark upward diagonal
  H[22] = Diagonal(8, 3, true);                             // wide downward diagonal
  H[23] = Diagonal(8, 3, false);                            // wide upward diagonal
  H[24] = {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}; // light vertical
  H[25] = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0};                   // light horizontal
  H[26] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}; // narrow vertical
  H[27] = {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};             // narrow horizontal
  H[28] = {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}; // dark vertical
  H[29] = {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0};             // dark horizontal
  H[30] = {0x88, 0x44, 0x22, 0x11, 0, 0, 0, 0};             // dashed downward diagonal
  H[31] = {0x11, 0x22, 0x44, 0x88, 0, 0, 0, 0};             // dashed upward diagonal
  H[32] = {0xF0, 0, 0, 0, 0x0F, 0, 0, 0};                   // dashed horizontal
  H[33] = {0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08}; // dashed vertical
  H[34] = {0x80, 0x10, 0x02, 0x40, 0x04, 0x20, 0x01, 0x08}; // small confetti
  H[35] = {0xC0, 0xC6, 0x06, 0x30, 0x33, 0x03, 0x18, 0x18}; // large confetti
  H[36] = {0x81, 0x42, 0x24, 0x18, 0, 0, 0, 0};             // zig zag
  H[37] = {0, 0x30, 0x48, 0x84, 0x03, 0, 0, 0};             // wave
  H[38] = {0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81}; // diagonal brick
  H[39] = {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}; // horizontal brick
  H[40] = {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51}; // weave
  H[41] = {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0}; // plaid
  H[42] = {0, 0x20, 0x10, 0x20, 0, 0x04, 0x08, 0x04};       // divot
  H[43] = {0xAA, 0, 0x80, 0, 0x80, 0, 0x80, 0};             // dotted grid
  H[44] = {0x80, 0, 0x22, 0, 0x08, 0, 0x22, 0};             // dotted diamond
  H[45] = {0x03, 0x0C, 0x10, 0x20, 0x20, 0x10, 0x0C, 0x03}; // shingle
  H[46] = {0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99}; // trellis
  H[47] = {0x77, 0x89, 0x8F, 0x8F, 0x77, 0x98, 0xF8, 0xF8}; // sphere
  H[48] = {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}; // small grid
  H[49] = {0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33}; // small checker board
  H[50] = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}; // large checker board
  H[51] = {0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41, 0x80}; // outlined diamond
  H[52] = {0x08, 0x1C, 0x3E, 0x7F, 0x3E, 0x1C, 0x08, 0};    // solid diamond
  return H;
}

// Made at the first call and kept to the end of the program, so pointers into it that
// GPHatchPattern returns stay valid.
const std::array<TPattern, GPHatchStyleCount>& Hatches()
{
  static const std::array<TPattern, GPHatchStyleCount> H = MakeHatches();
  return H;
}

// --- angles ----------------------------------------------------------------------

double Wrap180(double A)
{
  // The result lies from -180 up to but not including 180: 190 becomes -170, and -190 becomes 170
  // after the correction for a negative remainder.
  A = std::fmod(A + 180.0, 360.0);
  if (A < 0)
    A += 360.0;
  return A - 180.0;
}

// The parametric angle (clockwise) of the point of the ellipse with half
// axes Rx, Ry that lies at Degrees from its centre, continuous in Degrees.
double ParamAngle(double Degrees, double Rx, double Ry)
{
  // On a circle both angles agree, and an ellipse without extent has no angle to convert.
  if (Rx <= 0 || Ry <= 0 || Rx == Ry)
    return Degrees;
  const double T = Degrees * std::numbers::pi / 180.0;
  // With Rx 2 and Ry 1, the point seen at 45 degrees from the centre has the parametric angle
  // 63.4.
  const double P = std::atan2(Rx * std::sin(T), Ry * std::cos(T)) * 180.0 / std::numbers::pi;
  // atan2 loses whole turns; adding the wrapped difference keeps them. 405 degrees on that ellipse
  // gives 423.4 and not 63.4, so a sweep across 360 does not collapse.
  return Degrees + Wrap180(P - Degrees);
}

// One NaN or infinity in a path would spoil its bounds and everything worked out from them.
bool FiniteRect(const QRectF& R)
{
  return std::isfinite(R.x()) && std::isfinite(R.y()) && std::isfinite(R.width()) && std::isfinite(R.height());
}

// Lengths count in pen widths: {3, 1} with a pen 2 wide draws 6 and skips 2. Styles not listed,
// solid among them, get the empty list.
const QList<qreal>& DashPattern(TGPDashStyle S)
{
  static const QList<qreal> Dash{3, 1}, Dot{1, 1}, DashDot{3, 1, 1, 1}, DashDotDot{3, 1, 1, 1, 1, 1}, None;
  switch (S) {
  case DashStyleDash:
    return Dash;
  case DashStyleDot:
    return Dot;
  case DashStyleDashDot:
    return DashDot;
  case DashStyleDashDotDot:
    return DashDotDot;
  default:
    return None;
  }
}

// Half the side of the square that stands for an unlimited clip, as a painter path needs finite
// corners.
constexpr double InfiniteExtent = 1.0e7;

} // namespace

const uint8_t* GPHatchPattern(int32_t Style)
{
  // TGPBrush::Hatch clamps its style first and so does not meet this null.
  if (Style < 0 || Style >= GPHatchStyleCount)
    return nullptr;
  return Hatches()[static_cast<size_t>(Style)].data();
}

String GPStatusText(int32_t Status)
{
  // The position in the list is the status code, so the order matters and the bound 20 below must
  // follow the list's length.
  static const char* const Names[] = {"Ok",
                                      "Generic Error",
                                      "Invalid Parameter",
                                      "Out Of Memory",
                                      "Object Busy",
                                      "Insufficient Buffer",
                                      "Not Implemented",
                                      "Win32 Error",
                                      "Wrong State",
                                      "Aborted",
                                      "File Not Found",
                                      "Value Overflow",
                                      "Access Denied",
                                      "Unknown Image Format",
                                      "Font Family Not Found",
                                      "Font Style Not Found",
                                      "Not TrueType Font",
                                      "Unsupported Gdiplus Version",
                                      "Gdiplus Not Initialized",
                                      "Property Not Found",
                                      "Property Not Supported"};
  const String Name =
      Status >= 0 && Status <= 20 ? QString::fromLatin1(Names[Status]) : QStringLiteral("Unknown Status");
  // Status 2 gives "GDI+ Error: 2 Invalid Parameter".
  return QStringLiteral("GDI+ Error: %1 %2").arg(Status).arg(Name);
}

// --- paths -------------------------------------------------------------------------

void GPAddArc(QPainterPath& Path, const QRectF& R, double StartAngle, double SweepAngle, bool Connect)
{
  // A rectangle or angle that is not finite leaves the path as it was.
  if (!FiniteRect(R) || !std::isfinite(StartAngle) || !std::isfinite(SweepAngle))
    return;
  const double Rx = std::abs(R.width()) / 2, Ry = std::abs(R.height()) / 2;
  // Start and end are converted one by one, as the same sweep covers different parametric spans at
  // different places of an ellipse.
  const double S = ParamAngle(StartAngle, Rx, Ry);
  const double E = ParamAngle(StartAngle + SweepAngle, Rx, Ry);
  const QRectF B = R.normalized();
  if (!Connect || Path.elementCount() == 0)
    Path.arcMoveTo(B, -S);
  // The painter counts angles anticlockwise and these count clockwise, hence the signs. When
  // connected, arcTo first draws a line from the current point to the arc's start.
  Path.arcTo(B, -S, -(E - S));
}

void GPAddPie(QPainterPath& Path, const QRectF& R, double StartAngle, double SweepAngle)
{
  if (!FiniteRect(R))
    return;
  // The centre becomes the current point, so the connected arc draws the first radius and closing
  // the subpath draws the second.
  Path.moveTo(R.normalized().center());
  GPAddArc(Path, R, StartAngle, SweepAngle, true);
  Path.closeSubpath();
}

void GPAddCurve(QPainterPath& Path, std::span<const QPointF> Points, float Tension, bool Closed, bool Connect)
{
  const size_t N = Points.size();
  if (N < 2)
    return;
  // A tangent becomes a Bezier handle at a third of its length. Tension 0 puts the handles on the
  // points, which gives straight lines.
  const double T = Tension / 3.0;
  // Neighbours beyond the ends: a closed curve wraps round, so -1 is the last point (the second %
  // mends the negative remainder), while an open one repeats its end point.
  auto At = [&](long i) -> const QPointF& {
    if (Closed)
      return Points[static_cast<size_t>((i % long(N) + long(N)) % long(N))];
    return Points[static_cast<size_t>(std::clamp<long>(i, 0, long(N) - 1))];
  };
  if (Closed || !Connect || Path.elementCount() == 0)
    Path.moveTo(Points[0]);
  else
    Path.lineTo(Points[0]);
  // N points make N - 1 pieces, and one more from the last back to the first when closed.
  const long Segments = Closed ? long(N) : long(N) - 1;
  for (long i = 0; i < Segments; ++i) {
    // For open points at x 0, 30 and 60 with tension 0.5, the first piece has its handles at 5 and
    // 20.
    const QPointF C1 = At(i) + T * (At(i + 1) - At(i - 1));
    const QPointF C2 = At(i + 1) - T * (At(i + 2) - At(i));
    Path.cubicTo(C1, C2, At(i + 1));
  }
  if (Closed)
    Path.closeSubpath();
}

// --- brushes ------------------------------------------------------------------------

struct TGPBrush::Impl {
  // One record serves every kind of brush; Kind tells which of the fields below have a meaning.
  TGPBrushKind Kind = gbkSolid;
  // The solid colour, the foreground of a hatch, or the single colour of a path gradient that has
  // no interpolation colours.
  TGPColor Color = 0xFF000000;
  TGPColor Back = 0;
  int32_t Hatch = 0;
  QImage Image; // hatch pattern or texture, premultiplied
  // In world coordinates, like the shapes, so a gradient moves and turns with them.
  QPointF LineStart, LineEnd;
  TGPColor Start = 0, End = 0;
  // The outline of a path gradient. An ellipse gradient stores its ellipse here too, as bounds and
  // filling work from this path.
  QPainterPath Boundary;
  // Lets RealizeBrush shade with one radial gradient in place of a triangle for each edge.
  bool IsEllipse = false;
  QRectF EllipseBox;
  QPointF Center;
  // Sorted by position, each within 0 to 1. Empty means that the plain colours apply.
  std::vector<std::pair<float, TGPColor>> Interp;

  // Colour at a position of the gradient, interpolating each channel.
  TGPColor ColorAt(float Pos) const
  {
    if (Interp.empty()) {
      if (Kind == gbkLinearGradient)
        return Mix(Start, End, Pos);
      return Color;
    }
    // A position before the first stop takes that stop's colour, and one past the last stop takes
    // the last.
    if (Pos <= Interp.front().first)
      return Interp.front().second;
    for (size_t i = 1; i < Interp.size(); ++i)
      if (Pos <= Interp[i].first) {
        // Position is now above the stop before and not above this one: between stops at 0.2 and
        // 0.6, 0.3 is a quarter of the way.
        const float A = Interp[i - 1].first, B = Interp[i].first;
        return Mix(Interp[i - 1].second, Interp[i].second, B > A ? (Pos - A) / (B - A) : 1.0f);
      }
    return Interp.back().second;
  }

  // Mixes the four bytes one by one, alpha like the colours, rounding to nearest: from 0 to 255 at
  // 0.5 gives 128.
  static TGPColor Mix(TGPColor A, TGPColor B, float F)
  {
    // Keeps each channel between its two ends, so that no byte can spill into the next one.
    F = std::clamp(F, 0.0f, 1.0f);
    TGPColor R = 0;
    for (int Shift = 0; Shift < 32; Shift += 8) {
      const float CA = float((A >> Shift) & 0xFF), CB = float((B >> Shift) & 0xFF);
      R |= TGPColor(std::lround(CA + (CB - CA) * F)) << Shift;
    }
    return R;
  }

  // Stops along the gradient, 0 at its start (for path gradients: at the
  // boundary); Reverse turns them for the painter's centre-outwards radius.
  QGradientStops Stops(bool Reverse) const
  {
    QGradientStops S;
    // Without interpolation colours two stops suffice; a path gradient then has the same colour at
    // both ends.
    if (Interp.empty()) {
      if (Kind == gbkLinearGradient) {
        S.append({0.0, ArgbToQColor(Start)});
        S.append({1.0, ArgbToQColor(End)});
      } else {
        S.append({0.0, ArgbToQColor(Color)});
        S.append({1.0, ArgbToQColor(Color)});
      }
    } else {
      for (const auto& E : Interp)
        S.append({double(E.first), ArgbToQColor(E.second)});
    }
    // Mirroring the positions turns their order round, so the list is reversed as well: stops at
    // 0, 0.3 and 1 end up at 0, 0.7 and 1.
    if (Reverse) {
      std::reverse(S.begin(), S.end());
      for (auto& E : S)
        E.first = 1.0 - E.first;
    }
    // The painter wants distinct positions: a later stop at the same place
    // is nudged just past it, which keeps a hard step a hard step.
    for (qsizetype i = 1; i < S.size(); ++i)
      if (S[i].first <= S[i - 1].first)
        S[i].first = std::min(1.0, S[i - 1].first + 1e-6);
    return S;
  }
};

TGPBrush::TGPBrush() : D(std::make_unique<Impl>()) {}
// Takes the contents out of Native; when that is null the new brush keeps its default, solid
// opaque black.
TGPBrush::TGPBrush(std::unique_ptr<TGPBrush> Native, TGPStatus Status) : TGPBrush()
{
  Adopt(std::move(Native));
  lastResult = Status;
}
// Defined here because the unique_ptr can only destroy Impl where that type is complete.
TGPBrush::~TGPBrush() = default;

std::unique_ptr<TGPBrush> TGPBrush::Solid(TGPColor Color)
{
  std::unique_ptr<TGPBrush> B(new TGPBrush);
  B->D->Kind = gbkSolid;
  B->D->Color = Color;
  return B;
}

std::unique_ptr<TGPBrush> TGPBrush::Hatch(int32_t Style, TGPColor Fore, TGPColor Back)
{
  std::unique_ptr<TGPBrush> B(new TGPBrush);
  B->D->Kind = gbkHatch;
  // The clamp guarantees that the lookup of the pattern below returns rows and not null.
  B->D->Hatch = std::clamp<int32_t>(Style, 0, GPHatchStyleCount - 1);
  B->D->Color = Fore;
  B->D->Back = Back;
  const uint8_t* Rows = GPHatchPattern(B->D->Hatch);
  QImage& I = B->D->Image;
  I = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
  // The image's format is premultiplied, so both colours must be converted before they are stored.
  const QRgb F = qPremultiply(Fore), K = qPremultiply(Back);
  for (int y = 0; y < 8; ++y) {
    auto* Line = reinterpret_cast<QRgb*>(I.scanLine(y));
    for (int x = 0; x < 8; ++x)
      Line[x] = (Rows[y] & (0x80 >> x)) ? F : K;
  }
  return B;
}

std::unique_ptr<TGPBrush> TGPBrush::Texture(const QImage& Image, uint8_t Alpha)
{
  std::unique_ptr<TGPBrush> B(new TGPBrush);
  B->D->Kind = gbkTexture;
  QImage I = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Fades once, when the brush is made, by painting the image at part opacity onto a clear copy. A
  // null image is left out, as a painter cannot open one.
  if (Alpha < 255 && !I.isNull()) {
    QImage Faded(I.size(), QImage::Format_ARGB32_Premultiplied);
    Faded.fill(Qt::transparent);
    QPainter P(&Faded);
    P.setOpacity(Alpha / 255.0);
    P.drawImage(0, 0, I);
    // The painter must let go of the copy before it is handed on.
    P.end();
    I = Faded;
  }
  // May be null; RealizeBrush then reports that there is nothing to paint.
  B->D->Image = I;
  return B;
}

namespace {
// The gradient line across R along Direction: the start and end lines,
// perpendicular to it, touch the two corners farthest apart along it.
void LineAcross(const QRectF& R, double DX, double DY, QPointF& S, QPointF& E)
{
  // The direction may have any length. One of zero length counts as pointing right, which avoids a
  // division by zero.
  const double L = std::hypot(DX, DY);
  if (L <= 0) {
    DX = 1;
    DY = 0;
  } else {
    DX /= L;
    DY /= L;
  }
  const QPointF C = R.center();
  // Half of the rectangle's extent along the direction: for 100 by 50, pointing right gives 50,
  // and 45 degrees gives about 53.
  const double Half = (std::abs(R.width() * DX) + std::abs(R.height() * DY)) / 2;
  S = C - QPointF(DX, DY) * Half;
  E = C + QPointF(DX, DY) * Half;
}
} // namespace

std::unique_ptr<TGPBrush> TGPBrush::Linear(const QRectF& Rect, TGPColor Start, TGPColor End, TGPLinearGradientMode Mode)
{
  std::unique_ptr<TGPBrush> B(new TGPBrush);
  B->D->Kind = gbkLinearGradient;
  B->D->Start = Start;
  B->D->End = End;
  const double W = Rect.width(), H = Rect.height();
  // The diagonal modes scale with the rectangle: the lines of one colour run
  // along the other diagonal.
  switch (Mode) {
  case LinearGradientModeHorizontal:
    LineAcross(Rect, 1, 0, B->D->LineStart, B->D->LineEnd);
    break;
  case LinearGradientModeVertical:
    LineAcross(Rect, 0, 1, B->D->LineStart, B->D->LineEnd);
    break;
  case LinearGradientModeForwardDiagonal:
    // Height and width are swapped on purpose: for 100 by 50 the direction (50, 100) is
    // perpendicular to (100, -50), the diagonal along which one colour runs.
    LineAcross(Rect, H, W, B->D->LineStart, B->D->LineEnd);
    break;
  case LinearGradientModeBackwardDiagonal:
    // The mirror image: the gradient starts towards the top right corner and ends towards the
    // bottom left.
    LineAcross(Rect, -H, W, B->D->LineStart, B->D->LineEnd);
    break;
  }
  return B;
}

std::unique_ptr<TGPBrush> TGPBrush::Linear(const QRectF& Rect, TGPColor Start, TGPColor End, float Angle)
{
  std::unique_ptr<TGPBrush> B(new TGPBrush);
  B->D->Kind = gbkLinearGradient;
  B->D->Start = Start;
  B->D->End = End;
  // Degrees turn clockwise, as y grows downwards. The angle is taken as it is and not fitted to
  // the rectangle's proportions, unlike the diagonal modes.
  const double A = double(Angle) * std::numbers::pi / 180.0;
  LineAcross(Rect, std::cos(A), std::sin(A), B->D->LineStart, B->D->LineEnd);
  return B;
}

namespace {
// The centre of area by the cross products of neighbouring points, summed over all subpaths.
QPointF CentroidOf(const QPainterPath& Path)
{
  double A = 0, CX = 0, CY = 0;
  for (const QPolygonF& P : Path.toSubpathPolygons()) {
    for (qsizetype i = 0; i < P.size(); ++i) {
      const QPointF& U = P[i];
      // The last point pairs with the first. Where a polygon repeats its first point at the end,
      // that pair has cross product 0 and adds nothing.
      const QPointF& V = P[(i + 1) % P.size()];
      const double Cross = U.x() * V.y() - V.x() * U.y();
      A += Cross;
      CX += (U.x() + V.x()) * Cross;
      CY += (U.y() + V.y()) * Cross;
    }
  }
  // A line, a point or an empty path has no area to divide by, so the middle of its bounds serves.
  if (std::abs(A) < 1e-9)
    return Path.boundingRect().center();
  // A is twice the signed area, which makes the divisor 3 A. For a square from 0 to 2, A is 8 and
  // CX 24, giving 1. The sign cancels, so either winding works.
  return QPointF(CX / (3 * A), CY / (3 * A));
}
} // namespace

std::unique_ptr<TGPBrush> TGPBrush::PathGradient(const QPainterPath& Boundary)
{
  std::unique_ptr<TGPBrush> B(new TGPBrush);
  B->D->Kind = gbkPathGradient;
  B->D->Color = 0xFFFFFFFF;
  B->D->Boundary = Boundary;
  // Only the starting value; SetCenterPoint may move the centre afterwards.
  B->D->Center = CentroidOf(Boundary);
  return B;
}

std::unique_ptr<TGPBrush> TGPBrush::EllipseGradient(const QRectF& Box)
{
  std::unique_ptr<TGPBrush> B(new TGPBrush);
  B->D->Kind = gbkPathGradient;
  B->D->Color = 0xFFFFFFFF;
  B->D->IsEllipse = true;
  B->D->EllipseBox = Box.normalized();
  // The path is needed beside the box: RealizeBrush takes its bounds and draws it.
  B->D->Boundary.addEllipse(B->D->EllipseBox);
  B->D->Center = B->D->EllipseBox.center();
  return B;
}

TGPBrushKind TGPBrush::Kind() const { return D->Kind; }
TGPColor TGPBrush::Color() const { return D->Color; }
TGPColor TGPBrush::BackColor() const { return D->Back; }
int32_t TGPBrush::HatchStyle() const { return D->Hatch; }
TGPColor TGPBrush::StartColor() const { return D->Start; }
TGPColor TGPBrush::EndColor() const { return D->End; }

void TGPBrush::GradientLine(QPointF& Start, QPointF& End) const
{
  Start = D->LineStart;
  End = D->LineEnd;
}

QPointF TGPBrush::CenterPoint() const { return D->Center; }
void TGPBrush::SetCenterPoint(const QPointF& P) { D->Center = P; }
const QPainterPath& TGPBrush::Boundary() const { return D->Boundary; }

void TGPBrush::SetInterpolationColors(std::span<const TGPColor> Colors, std::span<const float> Positions)
{
  // Surplus colours or positions are ignored. With no pair at all the earlier colours stay.
  const size_t N = std::min(Colors.size(), Positions.size());
  if (N == 0)
    return;
  D->Interp.clear();
  for (size_t i = 0; i < N; ++i) {
    float P = Positions[i];
    // NaN would break the ordering the sort relies on.
    if (!std::isfinite(P))
      P = 0;
    D->Interp.emplace_back(std::clamp(P, 0.0f, 1.0f), Colors[i]);
  }
  // Stable, so two colours at one position keep the order given, and a hard step keeps its
  // direction.
  std::stable_sort(D->Interp.begin(), D->Interp.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
}

int32_t TGPBrush::InterpolationCount() const { return static_cast<int32_t>(D->Interp.size()); }

// An index out of range leaves both results untouched, so a caller should set them beforehand.
void TGPBrush::InterpolationEntry(int32_t Index, TGPColor& Color, float& Position) const
{
  if (Index < 0 || Index >= InterpolationCount())
    return;
  Color = D->Interp[static_cast<size_t>(Index)].second;
  Position = D->Interp[static_cast<size_t>(Index)].first;
}

TGPColor TGPBrush::ColorAt(float Position) const { return D->ColorAt(Position); }

// A hatch keeps its pattern in the same field, so the kind decides whether there is a texture to
// return.
const QImage* TGPBrush::TextureImage() const { return D->Kind == gbkTexture ? &D->Image : nullptr; }

// --- pens -----------------------------------------------------------------------------

TGPPen::TGPPen(TGPColor Color, float Width) : FColor(Color), FWidth(Width) {}
TGPPen::~TGPPen() = default;

// FQPen is the painter's pen that SetPainterPen built from these fields. Whatever changes a field
// has to drop it, or the old look would go on being drawn.
void TGPPen::SetColor(TGPColor Value)
{
  if (FColor != Value) {
    FColor = Value;
    FQPen.reset();
  }
}

void TGPPen::SetWidth(float Value)
{
  // NaN, infinity and negative widths become 0.
  if (!std::isfinite(Value) || Value < 0)
    Value = 0;
  if (FWidth != Value) {
    FWidth = Value;
    FQPen.reset();
  }
}

void TGPPen::SetDashStyle(TGPDashStyle Value)
{
  FDash = Value;
  FQPen.reset();
}

void TGPPen::SetLineCap(TGPLineCap Start, TGPLineCap End, TGPDashCap Dash)
{
  FStartCap = Start;
  FEndCap = End;
  FDashCap = Dash;
  FQPen.reset();
}

void TGPPen::SetLineJoin(TGPLineJoin Value)
{
  FJoin = Value;
  FQPen.reset();
}

// Keeps the pointer and makes no copy: the brush must live as long as this pen draws with it.
// SetBrushCopy is the way to have the pen own one.
void TGPPen::SetBrush(const TGPBrush* Value)
{
  FBrush = Value;
  FQPen.reset();
}

// --- the graphics object -------------------------------------------------------------------

struct TGPGraphics::Impl {
  // Maps the caller's coordinates to the device.
  QTransform World;
  // The clip in device coordinates: a rectangle while it is one.
  bool ClipIsRect = true;
  // Counts while ClipIsRect, ClipPath otherwise; neither has a meaning while FHasClip is false.
  QRectF ClipRect;
  QPainterPath ClipPath;
  // What the painter holds.
  bool HintsValid = false;
  // False means that the painter's state is out of date and ApplyState must send it again.
  bool TransformValid = false;
  bool ClipValid = false;
  // Metrics of the fonts measured lately, the last one first, each with
  // the widths of the lines it measured: a chart measures the same labels
  // in the same few fonts on every paint, and shaping a text costs far more
  // than looking its width up. Shared by the graphics of a thread, as a
  // chart makes new graphics for every paint.
  struct TFontWidths {
    QFont Font;
    int DpiX = 0, DpiY = 0; // of the device measured on; 0 without one
    std::unique_ptr<QFontMetricsF> Metrics;
    double Ascent = 0, LineSpacing = 0; // of Metrics, which looks them up at every call
    // Text to width, for lines that TDigitText does not take.
    QHash<QString, double> Advances;
    std::unique_ptr<TDigitText> Digits;  // made when first needed
    std::unique_ptr<TShapedText> Shaped; // the other texts drawn on an image; made when first needed

    // The device matters only at the first call. Later calls come with the same resolution, as
    // that is part of the entry's key.
    TDigitText& DigitsOn(const QImage* Dev)
    {
      if (!Digits)
        Digits = std::make_unique<TDigitText>(Font, Dev && !Dev->isNull() ? Dev : nullptr);
      return *Digits;
    }

    // Only for the device measured on: its resolution is part of the layout.
    TShapedText& ShapedOn(const QImage& Dev)
    {
      if (!Shaped)
        Shaped = std::make_unique<TShapedText>(Font, &Dev);
      return *Shaped;
    }

    // Lines TDigitText takes are measured by it and stored nowhere here; other lines are shaped
    // once and then looked up by their text.
    double Advance(QStringView Line, const QImage* Dev)
    {
      TDigitText& D = DigitsOn(Dev);
      if (D.Takes(Line))
        return D.Width(Line);
      const QString L = Line.toString();
      auto It = Advances.constFind(L);
      if (It == Advances.constEnd()) {
        // Empties the whole table when it is full, which bounds the memory without keeping track
        // of age.
        if (Advances.size() >= MaxAdvances)
          Advances.clear();
        It = Advances.insert(L, Metrics->horizontalAdvance(L));
      }
      return *It;
    }
  };
  using TFontWidthsList = std::vector<std::shared_ptr<TFontWidths>>;
  // One list per thread, so no lock is needed and an entry must not be passed to another thread.
  static TFontWidthsList& SharedFonts()
  {
    thread_local TFontWidthsList Fonts;
    return Fonts;
  }
  // Sixteen fonts per thread, each with at most 4096 stored widths.
  static constexpr size_t MaxFonts = 16;
  static constexpr qsizetype MaxAdvances = 4096;
  // Keeps the entry alive even if another graphics of the thread pushes it out of the list.
  std::shared_ptr<TFontWidths> Current; // kept while this graphics uses it
  const QFontMetricsF* Metrics = nullptr;

  // The list is ordered by last use. The reference returned stays valid until the next call on
  // this graphics, which may replace Current.
  TFontWidths& FontWidths(const QFont& Font, const QImage* Dev)
  {
    const bool OnDevice = Dev && !Dev->isNull();
    // Without an image both are 0, so such measurements are kept apart from those made on an
    // image.
    const int DpiX = OnDevice ? Dev->logicalDpiX() : 0, DpiY = OnDevice ? Dev->logicalDpiY() : 0;
    TFontWidthsList& Fonts = SharedFonts();
    const auto Found = std::find_if(Fonts.begin(), Fonts.end(), [&](const std::shared_ptr<TFontWidths>& W) {
      return W->DpiX == DpiX && W->DpiY == DpiY && W->Font == Font;
    });
    if (Found != Fonts.end()) {
      // Moves the hit to the front and shifts those before it back by one: using C in A B C gives
      // C A B.
      std::rotate(Fonts.begin(), Found, Found + 1);
    } else {
      // The last entry is the one unused for longest.
      if (Fonts.size() >= MaxFonts)
        Fonts.pop_back();
      auto W = std::make_shared<TFontWidths>();
      W->Font = Font;
      W->DpiX = DpiX;
      W->DpiY = DpiY;
      // Measured at the image's own resolution, as the widths of a font sized in points depend on
      // it.
      W->Metrics = OnDevice ? std::make_unique<QFontMetricsF>(Font, Dev) : std::make_unique<QFontMetricsF>(Font);
      // Copied once, so drawing and measuring need not ask the metrics for every line.
      W->Ascent = W->Metrics->ascent();
      W->LineSpacing = W->Metrics->lineSpacing();
      Fonts.insert(Fonts.begin(), std::move(W));
    }
    Current = Fonts.front();
    Metrics = Current->Metrics.get();
    return *Current;
  }

  // The painter's aliased drawing already puts whole coordinates on pixel
  // centres, as the library does without the half-pixel offset, and its
  // anti-aliased drawing puts them on pixel corners, as the library does
  // with it: the offset mode needs no transform of its own.
  QTransform Effective(bool) const { return World; }

  QPainterPath ClipAsPath() const
  {
    if (!ClipIsRect)
      return ClipPath;
    QPainterPath P;
    P.addRect(ClipRect);
    return P;
  }
};

// The canvas is borrowed and may be null. Begin then returns null and the drawing calls do
// nothing.
TGPGraphics::TGPGraphics(TCanvas* DC) : D(std::make_unique<Impl>()), FDC(DC) {}
TGPGraphics::~TGPGraphics() = default;

int32_t TGPGraphics::DeviceWidth() const { return FDC ? FDC->DeviceWidth() : 0; }
int32_t TGPGraphics::DeviceHeight() const { return FDC ? FDC->DeviceHeight() : 0; }

// Without an image to ask, 96 dots per inch stand in.
double TGPGraphics::DpiX() const
{
  if (FDC && FDC->Image() && !FDC->Image()->isNull())
    return FDC->Image()->logicalDpiX();
  return 96.0;
}

double TGPGraphics::DpiY() const
{
  if (FDC && FDC->Image() && !FDC->Image()->isNull())
    return FDC->Image()->logicalDpiY();
  return 96.0;
}

// Setters only record the wish and clear a flag; the painter learns of it at the next Begin.
void TGPGraphics::SetSmoothingHighQuality(bool Value)
{
  if (FSmooth != Value) {
    FSmooth = Value;
    D->HintsValid = false;
  }
}

void TGPGraphics::SetPixelOffsetHighQuality(bool Value)
{
  if (FOffsetHalf != Value) {
    FOffsetHalf = Value;
    D->TransformValid = false;
  }
}

TGPStatus TGPGraphics::SetTextRenderingHint(TGPTextRenderingHint Value)
{
  if (FTextHint != Value) {
    FTextHint = Value;
    D->HintsValid = false;
  }
  return Ok;
}

void TGPGraphics::SetInterpolationHighQuality(bool Value)
{
  if (FInterpolationHigh != Value) {
    FInterpolationHigh = Value;
    D->HintsValid = false;
  }
}

const QTransform& TGPGraphics::Transform() const { return D->World; }

// The clip is not touched: it was mapped to device coordinates when it was set and stays where it
// is.
void TGPGraphics::SetTransform(const QTransform& Value)
{
  D->World = Value;
  D->TransformValid = false;
}

void TGPGraphics::ResetTransform() { SetTransform(QTransform()); }
// The new step goes on the left and is applied to coordinates first, before what is there already.
void TGPGraphics::MultiplyTransform(const QTransform& Value) { SetTransform(Value * D->World); }
void TGPGraphics::TranslateTransform(double DX, double DY)
{
  // After a scale by 2, moving by 10 therefore shifts the drawing by 20 device pixels.
  SetTransform(QTransform::fromTranslate(DX, DY) * D->World);
}

void TGPGraphics::RotateTransform(double Degrees)
{
  QTransform R;
  R.rotate(Degrees);
  SetTransform(R * D->World);
}

void TGPGraphics::ScaleTransform(double SX, double SY) { SetTransform(QTransform::fromScale(SX, SY) * D->World); }

// --- clip ---------------------------------------------------------------------------------

void TGPGraphics::SetClip(const QRectF& Rect)
{
  // With the flag down, IntersectClip takes the rectangle as the whole clip and not as a cut of
  // the old one.
  FHasClip = false;
  IntersectClip(Rect);
}

void TGPGraphics::IntersectClip(const QRectF& Rect)
{
  // Moves and scales keep a rectangle a rectangle, which clips faster than a path and lets the
  // direct pixel routes work.
  if (D->World.type() <= QTransform::TxScale) {
    const QRectF R = D->World.mapRect(Rect.normalized());
    if (!FHasClip) {
      D->ClipIsRect = true;
      D->ClipRect = R;
    } else if (D->ClipIsRect) {
      D->ClipRect = D->ClipRect.intersected(R);
    } else {
      // The clip is already a path, so the rectangle has to be cut with it as one.
      QPainterPath P;
      P.addRect(R);
      D->ClipPath = D->ClipPath.intersected(P);
    }
    FHasClip = true;
    D->ClipValid = false;
    return;
  }
  // Turned or sheared, the rectangle is no longer upright on the device and goes on as a path.
  QPainterPath P;
  P.addRect(Rect.normalized());
  IntersectClip(P);
}

void TGPGraphics::IntersectClip(const QPainterPath& Path)
{
  const QPainterPath P = D->World.map(Path);
  // The first clip is the path itself; a later one is cut with the clip so far, converted to a
  // path if it was a rectangle.
  D->ClipPath = FHasClip ? D->ClipAsPath().intersected(P) : P;
  D->ClipIsRect = false;
  FHasClip = true;
  D->ClipValid = false;
}

void TGPGraphics::ExcludeClip(const QPainterPath& Path)
{
  // There must be something to cut the path out of: the present clip, or a square large enough to
  // pass for no limit.
  QPainterPath Base;
  if (FHasClip)
    Base = D->ClipAsPath();
  else
    Base.addRect(QRectF(-InfiniteExtent, -InfiniteExtent, 2 * InfiniteExtent, 2 * InfiniteExtent));
  D->ClipPath = Base.subtracted(D->World.map(Path));
  D->ClipIsRect = false;
  FHasClip = true;
  D->ClipValid = false;
}

// The old rectangle and path stay behind unused; the next IntersectClip replaces them.
void TGPGraphics::ResetClip()
{
  FHasClip = false;
  D->ClipValid = false;
}

// Given in world coordinates. Under a turn the result is the upright box around the visible area
// and so may be larger than it.
QRectF TGPGraphics::VisibleClipBounds() const
{
  QRectF R(0, 0, DeviceWidth(), DeviceHeight());
  if (FHasClip)
    R = R.intersected(D->ClipIsRect ? D->ClipRect : D->ClipPath.boundingRect());
  bool Invertible = false;
  const QTransform Back = D->World.inverted(&Invertible);
  // A world that cannot be inverted, such as a scale by 0, leaves the device rectangle as the
  // answer.
  return Invertible ? Back.mapRect(R) : R;
}

// --- painter state ------------------------------------------------------------------------

QPainter* TGPGraphics::Begin()
{
  // Callers must test for null, which stands for no canvas or no painter.
  if (!FDC)
    return nullptr;
  bool Fresh = false;
  QPainter* Q = FDC->SharedPainter(this, Fresh);
  if (!Q)
    return nullptr;
  if (Fresh) {
    // A fresh painter holds none of this object's state, so everything is sent again.
    D->HintsValid = D->TransformValid = D->ClipValid = false;
    // Composition, opacity and brush origin are set only for a fresh painter. Code that changes
    // them must put them back, as DrawImage does with the opacity.
    Q->setCompositionMode(QPainter::CompositionMode_SourceOver);
    Q->setOpacity(1.0);
    Q->setBrushOrigin(0, 0);
  }
  ApplyState(Q);
  return Q;
}

// The clip goes before the transform: setting it leaves the painter on the identity, and the last
// step then sends the world again.
void TGPGraphics::ApplyState(QPainter* Q)
{
  if (!D->HintsValid) {
    D->HintsValid = true;
    Q->setRenderHint(QPainter::Antialiasing, FSmooth);
    // Only the two single-bit hints switch the smoothing of text off.
    Q->setRenderHint(QPainter::TextAntialiasing, FTextHint != TextRenderingHintSingleBitPerPixelGridFit &&
                                                     FTextHint != TextRenderingHintSingleBitPerPixel);
    Q->setRenderHint(QPainter::SmoothPixmapTransform, FInterpolationHigh);
  }
  if (!D->ClipValid) {
    D->ClipValid = true;
    // Not resetTransform: that would drop the device's window and viewport.
    Q->setWorldTransform(QTransform());
    // The clip is held in device coordinates and was set under the identity, so the world must
    // follow even if it had not changed.
    D->TransformValid = false;
    if (FHasClip) {
      if (D->ClipIsRect)
        Q->setClipRect(D->ClipRect);
      else
        Q->setClipPath(D->ClipPath);
    } else if (Q->hasClipping()) {
      // A clip left from earlier is widened to the whole device.
      Q->setClipRect(QRectF(0, 0, DeviceWidth(), DeviceHeight()));
    }
  }
  if (!D->TransformValid) {
    D->TransformValid = true;
    Q->setTransform(D->Effective(FOffsetHalf));
  }
}

namespace {

// A path gradient's shading, kept for the next brush of the same shape
// and colours over the same pixels: a chart's legend and frames cast the
// same smooth shadow at every paint, and shading it anew costs an image
// and a gradient fill for each of its edges. Everything the shading is
// drawn from is in the key, compared exactly, so a kept shading is the
// image the same brush would shade now. Per thread, as the fonts are.
struct TPathShade {
  // The fields down to Area make up the key, each an input of the shading.
  QPainterPath Boundary;
  QPointF Center;
  bool IsEllipse = false;
  QRectF EllipseBox;
  QGradientStops Stops;
  QTransform Transform;
  // The device pixels the shading covers, in whole pixels.
  QRect Area;
  // The result; Matches does not compare it, so a key can be made with an empty image.
  QImage Shading;

  static bool SamePath(const QPainterPath& A, const QPainterPath& B)
  {
    // Cheap tests that settle most differing paths before the walk over the elements. The fill
    // rule counts because it decides what is inside.
    if (A.elementCount() != B.elementCount() || A.fillRule() != B.fillRule())
      return false;
    for (int i = 0; i < A.elementCount(); ++i) {
      const QPainterPath::Element X = A.elementAt(i), Y = B.elementAt(i);
      if (X.type != Y.type || X.x != Y.x || X.y != Y.y)
        return false;
    }
    return true;
  }
  // The point and rectangle operators of the framework compare within a
  // tolerance: a centre moved by a hair would find the old shading.
  static bool SamePoint(const QPointF& A, const QPointF& B) { return A.x() == B.x() && A.y() == B.y(); }
  static bool SameRect(const QRectF& A, const QRectF& B)
  {
    return SamePoint(A.topLeft(), B.topLeft()) && A.width() == B.width() && A.height() == B.height();
  }
  static bool SameTransform(const QTransform& A, const QTransform& B)
  {
    return A.m11() == B.m11() && A.m12() == B.m12() && A.m13() == B.m13() && A.m21() == B.m21() && A.m22() == B.m22() &&
           A.m23() == B.m23() && A.m31() == B.m31() && A.m32() == B.m32() && A.m33() == B.m33();
  }
  bool Matches(const TPathShade& K) const
  {
    // Numbers first and the path last, so a mismatch is usually found before its elements are
    // walked.
    return Area == K.Area && SamePoint(Center, K.Center) && IsEllipse == K.IsEllipse &&
           SameRect(EllipseBox, K.EllipseBox) && Stops == K.Stops && SameTransform(Transform, K.Transform) &&
           SamePath(Boundary, K.Boundary);
  }
};

// Bounds the memory per thread, since a shading can be as large as the device.
constexpr size_t MaxPathShades = 8;

std::vector<TPathShade>& PathShades()
{
  thread_local std::vector<TPathShade> Shades;
  return Shades;
}

} // namespace

// False means that nothing would show, and Out is then left alone. DeviceBounds is read only for
// path gradients, so calls for other kinds may pass an empty rectangle.
bool TGPGraphics::RealizeBrush(const TGPBrush& Brush, const QRectF& DeviceBounds, QBrush& Out)
{
  const TGPBrush::Impl& B = *Brush.D;
  switch (B.Kind) {
  case gbkSolid:
    if (AlphaOf(B.Color) == 0)
      return false;
    Out = QBrush(ArgbToQColor(B.Color));
    return true;
  case gbkHatch: {
    // A hatch is invisible only when both of its colours are.
    if (AlphaOf(B.Color) == 0 && AlphaOf(B.Back) == 0)
      return false;
    Out = QBrush(B.Image);
    // Hatches stay on the device's pixel grid whatever the world transform.
    const QTransform E = D->Effective(FOffsetHalf);
    // The painter maps a brush through the world as well; the inverse cancels that, so one tile
    // stays 8 device pixels wide at any scale.
    if (!E.isIdentity())
      Out.setTransform(E.inverted());
    return true;
  }
  case gbkTexture:
    if (B.Image.isNull())
      return false;
    Out = QBrush(B.Image);
    return true;
  case gbkLinearGradient: {
    // The end points are in world coordinates and need no transform of their own, as the painter
    // maps them with the shape.
    QLinearGradient G(B.LineStart, B.LineEnd);
    G.setStops(B.Stops(false));
    // Beyond its line the gradient starts over from the first colour.
    G.setSpread(QGradient::RepeatSpread);
    Out = QBrush(G);
    return true;
  }
  case gbkPathGradient:
    break;
  }

  // A path gradient is shaded into an image over the part of the device it
  // can reach, which is then laid under the shape.
  const QTransform E = D->Effective(FOffsetHalf);
  // Each cut saves pixels to shade: the brush's own outline, the shape to be filled, the device
  // and the clip.
  QRectF Reach = E.mapRect(B.Boundary.boundingRect()).intersected(DeviceBounds);
  Reach = Reach.intersected(QRectF(0, 0, DeviceWidth(), DeviceHeight()));
  if (FHasClip)
    Reach = Reach.intersected(D->ClipIsRect ? D->ClipRect : D->ClipPath.boundingRect());
  // Rounded outwards, so pixels that are only partly covered get a colour too.
  const QRect Area = Reach.toAlignedRect();
  if (Area.isEmpty())
    return false;
  // Reversed, because the gradients below start at the centre while the brush counts from the
  // boundary.
  const QGradientStops Stops = B.Stops(true);
  TPathShade Key{B.Boundary, B.Center, B.IsEllipse, B.EllipseBox, Stops, E, Area, QImage()};
  std::vector<TPathShade>& Shades = PathShades();
  const auto Found = std::find_if(Shades.begin(), Shades.end(), [&](const TPathShade& K) { return K.Matches(Key); });
  if (Found != Shades.end()) {
    Out = QBrush(Found->Shading);
    // Lays the image's corner on the area's corner and cancels the world: with the area at (40,
    // 30), device pixel (45, 30) shows image pixel (5, 0).
    Out.setTransform(QTransform::fromTranslate(Area.x(), Area.y()) * E.inverted());
    // Comes after the image was taken from Found, as the rotation moves another entry into that
    // place.
    std::rotate(Shades.begin(), Found, Found + 1);
    return true;
  }
  QImage Img(Area.size(), QImage::Format_ARGB32_Premultiplied);
  // Pixels outside the brush's outline stay clear, so the shape shows nothing there.
  Img.fill(Qt::transparent);
  QPainter P(&Img);
  P.setRenderHint(QPainter::Antialiasing, false);
  // Neighbouring triangles share edges. Writing without blending or smoothing keeps translucent
  // colours from adding up there and leaves no seams.
  P.setCompositionMode(QPainter::CompositionMode_Source);
  P.setPen(Qt::NoPen);
  // From here on device coordinates can be used, and the area's corner falls on pixel (0, 0).
  P.translate(-Area.topLeft());
  // An ellipse without width or height cannot be scaled to a unit circle and takes the other
  // branch.
  if (B.IsEllipse && B.EllipseBox.width() > 0 && B.EllipseBox.height() > 0) {
    // In the unit circle of the ellipse the shading is a radial gradient
    // from the centre point out to the rim.
    const QRectF& Box = B.EllipseBox;
    const double Rx = Box.width() / 2, Ry = Box.height() / 2;
    // The centre point measured in radii: in a box 100 wide whose middle is at 50, a centre at 75
    // gives 0.5.
    const QPointF Focal((B.Center.x() - Box.center().x()) / Rx, (B.Center.y() - Box.center().y()) / Ry);
    QRadialGradient G(QPointF(0, 0), 1.0, Focal);
    G.setStops(Stops);
    QBrush Shade(G);
    // Applied from left to right: the unit circle grows to the ellipse's radii, moves to its
    // middle, then follows the world to the device.
    Shade.setTransform(QTransform::fromScale(Rx, Ry) * QTransform::fromTranslate(Box.center().x(), Box.center().y()) *
                       E);
    P.setBrush(Shade);
    P.drawPath(E.map(B.Boundary));
  } else {
    // Each edge of the boundary with the centre point makes a triangle in
    // which the position runs linearly from the edge to the centre.
    const QPointF C = E.map(B.Center);
    for (const QPolygonF& Poly : E.map(B.Boundary).toSubpathPolygons()) {
      for (qsizetype i = 0; i < Poly.size(); ++i) {
        const QPointF& A = Poly[i];
        const QPointF& Z = Poly[(i + 1) % Poly.size()];
        const QPointF AB = Z - A;
        const double L2 = AB.x() * AB.x() + AB.y() * AB.y();
        // A repeated point, such as the closing one, makes no edge and would lead to a division by
        // zero.
        if (L2 <= 0)
          continue;
        // The foot of the perpendicular from the centre on the line through the edge. S may fall
        // outside 0 to 1, which does no harm: only the direction and distance count.
        const double S = ((C.x() - A.x()) * AB.x() + (C.y() - A.y()) * AB.y()) / L2;
        const QPointF F = A + S * AB;
        // The centre lies on the edge's line, so the triangle has no area and the gradient no
        // length.
        if (std::hypot(F.x() - C.x(), F.y() - C.y()) < 1e-9)
          continue;
        // The colour is constant along lines parallel to the edge, so the whole edge has the
        // boundary's colour and the corner at the centre has the centre's.
        QLinearGradient G(C, F);
        G.setStops(Stops);
        P.setBrush(G);
        const QPointF Tri[3] = {C, A, Z};
        P.drawPolygon(Tri, 3);
      }
    }
  }
  // Ended before the image is shared with the brush and the kept entry.
  P.end();
  Out = QBrush(Img);
  Out.setTransform(QTransform::fromTranslate(Area.x(), Area.y()) * E.inverted());
  Key.Shading = std::move(Img);
  // The front holds the latest used, so the last one goes.
  if (Shades.size() >= MaxPathShades)
    Shades.pop_back();
  Shades.insert(Shades.begin(), std::move(Key));
  return true;
}

void TGPGraphics::SetPainterPen(QPainter* Q, const TGPPen& Pen)
{
  // Built at the first use after a change and then kept in the pen, also across several graphics.
  if (!Pen.FQPen) {
    QPen P;
    QBrush Fill;
    // Path gradients do not come this way, as StrokeShape fills their outline. A brush that shows
    // nothing falls back to the pen's colour.
    if (Pen.FBrush && Pen.FBrush->Kind() != gbkPathGradient &&
        RealizeBrush(*Pen.FBrush, QRectF(0, 0, DeviceWidth(), DeviceHeight()), Fill))
      P.setBrush(Fill);
    else
      P.setColor(ArgbToQColor(Pen.FColor));
    // In world units. Width 0 is the painter's cosmetic pen, one pixel at any scale.
    P.setWidthF(Pen.FWidth);
    P.setMiterLimit(10);
    const bool Dashed = Pen.FDash != DashStyleSolid;
    if (Dashed)
      P.setDashPattern(DashPattern(Pen.FDash));
    // A QPen has one cap for both ends, and the end cap decides it. Caps other than round and
    // square become flat.
    auto Cap = [](TGPLineCap C) {
      return C == LineCapRound ? Qt::RoundCap : C == LineCapSquare ? Qt::SquareCap : Qt::FlatCap;
    };
    // Caps that lengthen every dash would close the gaps of dashed pens.
    P.setCapStyle(Dashed ? (Pen.FDashCap == DashCapRound && Pen.FWidth > 1 ? Qt::RoundCap : Qt::FlatCap)
                         : Cap(Pen.FEndCap));
    // This kind of miter turns into a bevel where the corner would pass the miter limit set above.
    P.setJoinStyle(Pen.FJoin == LineJoinRound   ? Qt::RoundJoin
                   : Pen.FJoin == LineJoinBevel ? Qt::BevelJoin
                                                : Qt::SvgMiterJoin);
    Pen.FQPen = std::make_unique<QPen>(P);
  }
  Q->setPen(*Pen.FQPen);
}

namespace {
// Only a solid colour with alpha 0 counts as invisible; other brushes are left to RealizeBrush.
bool PenShows(const TGPPen& Pen)
{
  return Pen.Brush() ? Pen.Brush()->Kind() != gbkSolid || AlphaOf(Pen.Brush()->Color()) != 0
                     : AlphaOf(Pen.Color()) != 0;
}
bool PathGradientPen(const TGPPen& Pen) { return Pen.Brush() && Pen.Brush()->Kind() == gbkPathGradient; }
} // namespace

void TGPGraphics::StrokeShape(const TGPPen& Pen, const QPainterPath& Path)
{
  if (!PenShows(Pen))
    return;
  if (PathGradientPen(Pen)) {
    // The stroke's own area filled with the brush.
    QPainterPathStroker S;
    // At least one unit wide, so that a hairline pen still has an area to fill.
    S.setWidth(std::max(1.0f, Pen.Width()));
    S.setCapStyle(Pen.EndCap() == LineCapRound    ? Qt::RoundCap
                  : Pen.EndCap() == LineCapSquare ? Qt::SquareCap
                                                  : Qt::FlatCap);
    S.setJoinStyle(Pen.LineJoin() == LineJoinRound   ? Qt::RoundJoin
                   : Pen.LineJoin() == LineJoinBevel ? Qt::BevelJoin
                                                     : Qt::SvgMiterJoin);
    if (Pen.DashStyle() != DashStyleSolid)
      S.setDashPattern(DashPattern(Pen.DashStyle()));
    // The pen's outline becomes an ordinary shape, shaded like any other fill.
    FillShape(*Pen.Brush(), S.createStroke(Path));
    return;
  }
  if (QPainter* Q = BeginStroke(Pen))
    Q->drawPath(Path);
}

// Null means that there is nothing to do: the pen is invisible or there is no painter. Otherwise
// the painter is ready to stroke.
QPainter* TGPGraphics::BeginStroke(const TGPPen& Pen)
{
  if (!PenShows(Pen))
    return nullptr;
  QPainter* Q = Begin();
  if (!Q)
    return nullptr;
  SetPainterPen(Q, Pen);
  // The painter is shared, and the brush of an earlier fill would otherwise fill this outline as
  // well.
  Q->setBrush(Qt::NoBrush);
  return Q;
}

void TGPGraphics::FillShape(const TGPBrush& Brush, const QPainterPath& Path)
{
  QPainter* Q = Begin();
  if (!Q)
    return;
  QBrush B;
  // The shape's bounds on the device limit how much of a path gradient gets shaded.
  if (!RealizeBrush(Brush, D->Effective(FOffsetHalf).mapRect(Path.boundingRect()), B))
    return;
  // A pen left from an earlier stroke would draw an outline round the fill.
  Q->setPen(Qt::NoPen);
  Q->setBrush(B);
  Q->drawPath(Path);
}

// --- drawing ----------------------------------------------------------------------------------

TGPStatus TGPGraphics::Clear(TGPColor Color)
{
  QPainter* Q = Begin();
  if (!Q)
    return Ok;
  // The restore below returns the painter to the state that the valid flags describe, so none of
  // them has to be cleared.
  Q->save();
  Q->resetTransform();
  // Replaces the pixels, alpha included, where blending a transparent colour would change nothing.
  Q->setCompositionMode(QPainter::CompositionMode_Source);
  Q->fillRect(QRect(0, 0, DeviceWidth(), DeviceHeight()), ArgbToQColor(Color));
  Q->restore();
  return Ok;
}

void TGPGraphics::DrawLine(const TGPPen& Pen, const QPointF& A, const QPointF& B)
{
  if (PathGradientPen(Pen)) {
    QPainterPath P(A);
    P.lineTo(B);
    StrokeShape(Pen, P);
    return;
  }
  // A false from the raster route leaves the line to the painter; true means that it has been
  // drawn already.
  if (QPainter* Q = BeginStroke(Pen); Q && !RasterAxisLine(Q, A, B))
    Q->drawLine(QLineF(A, B));
}

void TGPGraphics::DrawLines(const TGPPen& Pen, std::span<const QPointF> Points)
{
  if (Points.size() < 2)
    return;
  if (PathGradientPen(Pen)) {
    QPainterPath P(Points[0]);
    for (size_t i = 1; i < Points.size(); ++i)
      P.lineTo(Points[i]);
    StrokeShape(Pen, P);
    return;
  }
  // One polyline, so the corners get the pen's joins; DrawSegments is the variant without them.
  if (QPainter* Q = BeginStroke(Pen); Q && !RasterOutline(Q, Points, false))
    Q->drawPolyline(Points.data(), static_cast<int>(Points.size()));
}

// N points make N - 1 separate lines, each with its own ends, and no joins where they meet.
void TGPGraphics::DrawSegments(const TGPPen& Pen, std::span<const QPointF> Points)
{
  if (Points.size() < 2)
    return;
  if (PathGradientPen(Pen)) {
    QPainterPath P;
    for (size_t i = 1; i < Points.size(); ++i) {
      // Moving to the start of each segment breaks the path there, which prevents joins.
      P.moveTo(Points[i - 1]);
      P.lineTo(Points[i]);
    }
    StrokeShape(Pen, P);
    return;
  }
  QPainter* Q = BeginStroke(Pen);
  if (!Q || RasterSegments(Q, Points))
    return;
  // Reached when the raster route refused; separate lines keep the painter from joining them.
  std::vector<QLineF> Lines;
  Lines.reserve(Points.size() - 1);
  for (size_t i = 1; i < Points.size(); ++i)
    Lines.emplace_back(Points[i - 1], Points[i]);
  Q->drawLines(Lines.data(), static_cast<int>(Lines.size()));
}

namespace {
// The image a painter strokes into when drawing straight into it can give
// the painter's pixels: a plain solid pen, smoothing on, plain source-over
// painting on an image that no one else shares; nullptr otherwise.
QImage* StrokeImage(QPainter* Q)
{
  const QPen& P = Q->pen();
  // Dashes, textures and cosmetic pens are left to the painter, as are unsmoothed, translucent or
  // specially composed strokes.
  if (P.style() != Qt::SolidLine || P.brush().style() != Qt::SolidPattern || P.isCosmetic() || P.widthF() <= 0 ||
      !(Q->renderHints() & QPainter::Antialiasing) || Q->compositionMode() != QPainter::CompositionMode_SourceOver ||
      Q->opacity() != 1.0)
    return nullptr;
  QPaintDevice* Dev = Q->device();
  if (!Dev || Dev->devType() != QInternal::Image)
    return nullptr;
  auto* Img = static_cast<QImage*>(Dev);
  // A shared image would copy its pixels at the first write, away from those the painter holds.
  return Img->isDetached() ? Img : nullptr;
}
} // namespace

// Returns the image to write to, with the map to device pixels and the clip as whole pixels, or
// null when the painter must draw.
QImage* TGPGraphics::StraightTarget(QPainter* Q, QTransform& T, QRect& Clip)
{
  QImage* Img = StrokeImage(Q);
  if (!Img)
    return nullptr;
  // Includes the painter's window and viewport beside the world.
  T = Q->combinedTransform();
  if (T.type() > QTransform::TxTranslate)
    return nullptr;
  // Stays the whole image when this graphics has no clip: ApplyState has then widened the
  // painter's own to the device.
  Clip = Img->rect();
  if (Q->hasClipping() && FHasClip) {
    // ClipValid says that the painter really holds this rectangle; a path cannot be expressed as a
    // QRect.
    if (!D->ClipIsRect || !D->ClipValid)
      return nullptr;
    const QRectF& R = D->ClipRect;
    // Only a clip on pixel borders survives the round trip: an edge at 10.5 would need partly
    // covered pixels.
    const QRect Whole = R.toRect();
    if (QRectF(Whole) != R)
      return nullptr;
    Clip = Whole;
  }
  return Img;
}

namespace {
// One line of RasterAxisLine on a target StraightTarget gave.
bool RasterAxisLineOn(QImage& Img, const QTransform& T, const QRect& Clip, const QPen& P, const QPointF& A,
                      const QPointF& B)
{
  // A thin line may have longer ends, passed on as a flag; the wide route takes flat ends only.
  if (P.widthF() == 1)
    return RasterThinAxisLine(Img, T.map(A), T.map(B), P.capStyle() != Qt::FlatCap, P.color().rgba(), Clip);
  return P.capStyle() == Qt::FlatCap && RasterWideAxisLine(Img, T.map(A), T.map(B), P.widthF(), P.color().rgba(), Clip);
}
} // namespace

bool TGPGraphics::RasterAxisLine(QPainter* Q, const QPointF& A, const QPointF& B)
{
  // Along a pixel row or column on a transform that only moves, within a
  // clip that is the device or a rectangle of whole pixels (as this
  // graphics sets it): ticks and grid lines (a pen one pixel wide), axis
  // lines and legend symbols (two pixels wide, flat ends).
  QTransform T;
  QRect Clip;
  QImage* Img = StraightTarget(Q, T, Clip);
  return Img && RasterAxisLineOn(*Img, T, Clip, Q->pen(), A, B);
}

void TGPGraphics::DrawLinePairs(const TGPPen& Pen, std::span<const QPointF> Ends)
{
  // Drops an odd point at the end: 5 points give 2 lines.
  const size_t N = Ends.size() / 2 * 2;
  if (N == 0)
    return;
  if (PathGradientPen(Pen)) {
    for (size_t i = 0; i < N; i += 2)
      DrawLine(Pen, Ends[i], Ends[i + 1]);
    return;
  }
  QPainter* Q = BeginStroke(Pen);
  if (!Q)
    return;
  QTransform T;
  QRect Clip;
  // Looked up once for all lines, since pen, transform and clip do not change in between.
  QImage* Img = StraightTarget(Q, T, Clip);
  const QPen& P = Q->pen();
  // Decided line by line, so one slanted line goes to the painter while the others are still
  // written directly.
  for (size_t i = 0; i < N; i += 2)
    if (!Img || !RasterAxisLineOn(*Img, T, Clip, P, Ends[i], Ends[i + 1]))
      Q->drawLine(QLineF(Ends[i], Ends[i + 1]));
}

bool TGPGraphics::RasterOutline(QPainter* Q, std::span<const QPointF> Points, bool Rectangle)
{
  // Frames, bevels and walls: one pixel wide, along pixel rows and
  // columns, the painter's stroker otherwise walking every row of a frame
  // the window's height.
  if (Points.size() > 16)
    return false;
  // A short outline the painter strokes faster than the copy of its
  // corners is made.
  double Length = 0;
  // Adds horizontal and vertical distances, which is the exact length for outlines along rows and
  // columns.
  for (size_t i = 1; i < Points.size(); ++i)
    Length += std::fabs(Points[i].x() - Points[i - 1].x()) + std::fabs(Points[i].y() - Points[i - 1].y());
  // Two opposite corners give half the perimeter of a rectangle, hence the doubling: 40 by 20
  // makes 120 and is left to the painter.
  if (Length * (Rectangle ? 2 : 1) < 128)
    return false;
  QTransform T;
  QRect Clip;
  QImage* Img = StraightTarget(Q, T, Clip);
  if (!Img)
    return false;
  // A fixed array avoids an allocation; its size must match the limit on points at the top.
  std::array<QPointF, 16> Device;
  for (size_t i = 0; i < Points.size(); ++i)
    Device[i] = T.map(Points[i]);
  return RasterThinOutline(*Img, std::span<const QPointF>(Device.data(), Points.size()), Rectangle, Q->pen(), Clip);
}

bool TGPGraphics::RasterSegments(QPainter* Q, std::span<const QPointF> Points)
{
  // Only what the painter would draw the same way: a plain solid pen with
  // flat ends, smoothing on, plain source-over painting on an image that
  // no one else shares, a transform that only moves and scales evenly, and
  // a clip that is one rectangle.
  QImage* Img = StrokeImage(Q);
  if (!Img || Q->pen().capStyle() != Qt::FlatCap)
    return false;
  const QPen& P = Q->pen();
  const QTransform T = Q->combinedTransform();
  // With one positive factor for both directions the pen's width scales to a single number. A
  // mirrored or uneven scale is refused.
  if (T.type() > QTransform::TxScale || T.m11() <= 0 || T.m11() != T.m22())
    return false;
  QRect Clip = Img->rect();
  if (Q->hasClipping()) {
    // The region is in the painter's logical coordinates and may consist of several rectangles,
    // even where a path was set.
    const QRegion R = Q->clipRegion();
    if (R.rectCount() != 1)
      return false;
    // Mapped to device pixels, rounded outwards and kept inside the image.
    Clip = T.mapRect(QRectF(R.boundingRect())).toAlignedRect().intersected(Clip);
  }
  // Tested before the points are copied: a pen 1.5 wide at scale 2 covers 3 pixels and goes on.
  if (P.widthF() * T.m11() <= 1)
    return false;
  std::vector<QPointF> Device(Points.size());
  for (size_t i = 0; i < Points.size(); ++i)
    Device[i] = T.map(Points[i]);
  // Lines up to a pixel wide the painter draws fast and in its own way.
  const double Width = P.widthF() * T.m11();
  if (Width <= 1)
    return false;
  return RasterWideSegments(*Img, Device, Width, P.color().rgba(), Clip);
}

void TGPGraphics::DrawRectangle(const TGPPen& Pen, const QRectF& R)
{
  if (PathGradientPen(Pen)) {
    QPainterPath P;
    P.addRect(R);
    StrokeShape(Pen, P);
    return;
  }
  // RasterOutline takes a rectangle as two opposite corners, which is what its last argument says.
  const QPointF Corners[2] = {R.topLeft(), R.bottomRight()};
  if (QPainter* Q = BeginStroke(Pen); Q && !RasterOutline(Q, Corners, true))
    Q->drawRect(R);
}

void TGPGraphics::FillRectangle(const TGPBrush& Brush, const QRectF& R)
{
  // A path gradient needs the shape's bounds on the device, so it goes through FillShape.
  if (Brush.Kind() == gbkPathGradient) {
    QPainterPath P;
    P.addRect(R);
    FillShape(Brush, P);
    return;
  }
  QPainter* Q = Begin();
  if (!Q)
    return;
  QBrush B;
  // fillRect ignores the painter's pen, so none needs to be cleared here.
  if (RealizeBrush(Brush, QRectF(), B))
    Q->fillRect(R, B);
}

void TGPGraphics::DrawEllipse(const TGPPen& Pen, const QRectF& R)
{
  QPainterPath P;
  P.addEllipse(R);
  // The path serves only this case; otherwise the painter draws the ellipse from its rectangle.
  if (PathGradientPen(Pen)) {
    StrokeShape(Pen, P);
    return;
  }
  if (QPainter* Q = BeginStroke(Pen))
    Q->drawEllipse(R);
}

void TGPGraphics::FillEllipse(const TGPBrush& Brush, const QRectF& R)
{
  QPainterPath P;
  P.addEllipse(R);
  FillShape(Brush, P);
}

void TGPGraphics::DrawPolygon(const TGPPen& Pen, std::span<const QPointF> Points)
{
  if (Points.size() < 2)
    return;
  QPainterPath P(Points[0]);
  for (size_t i = 1; i < Points.size(); ++i)
    P.lineTo(Points[i]);
  // Adds the last side and gives the first corner a join instead of two loose ends.
  P.closeSubpath();
  StrokeShape(Pen, P);
}

void TGPGraphics::FillPolygon(const TGPBrush& Brush, std::span<const QPointF> Points)
{
  // Fewer than three points enclose no area.
  if (Points.size() < 3)
    return;
  QPainterPath P(Points[0]);
  // Where the outline crosses itself, parts enclosed twice stay empty.
  P.setFillRule(Qt::OddEvenFill);
  for (size_t i = 1; i < Points.size(); ++i)
    P.lineTo(Points[i]);
  P.closeSubpath();
  FillShape(Brush, P);
}

void TGPGraphics::DrawPath(const TGPPen& Pen, const QPainterPath& Path) { StrokeShape(Pen, Path); }
void TGPGraphics::FillPath(const TGPBrush& Brush, const QPainterPath& Path) { FillShape(Brush, Path); }

void TGPGraphics::DrawArc(const TGPPen& Pen, const QRectF& R, double StartAngle, double SweepAngle)
{
  QPainterPath P;
  // Not connected, so the path holds the arc alone and begins at its start. Angles are in degrees,
  // clockwise.
  GPAddArc(P, R, StartAngle, SweepAngle, false);
  StrokeShape(Pen, P);
}

void TGPGraphics::DrawPie(const TGPPen& Pen, const QRectF& R, double StartAngle, double SweepAngle)
{
  QPainterPath P;
  // With both radii, so the outline runs from the centre along the arc and back.
  GPAddPie(P, R, StartAngle, SweepAngle);
  StrokeShape(Pen, P);
}

void TGPGraphics::FillPie(const TGPBrush& Brush, const QRectF& R, double StartAngle, double SweepAngle)
{
  QPainterPath P;
  GPAddPie(P, R, StartAngle, SweepAngle);
  FillShape(Brush, P);
}

void TGPGraphics::DrawCurve(const TGPPen& Pen, std::span<const QPointF> Points, float Tension)
{
  QPainterPath P;
  GPAddCurve(P, Points, Tension, false, false);
  StrokeShape(Pen, P);
}

void TGPGraphics::DrawClosedCurve(const TGPPen& Pen, std::span<const QPointF> Points, float Tension)
{
  QPainterPath P;
  GPAddCurve(P, Points, Tension, true, false);
  StrokeShape(Pen, P);
}

void TGPGraphics::FillClosedCurve(const TGPBrush& Brush, std::span<const QPointF> Points, float Tension)
{
  QPainterPath P;
  P.setFillRule(Qt::OddEvenFill);
  // Sets the curve's handles from Tension and wraps round the ends, so the first point gets no
  // kink.
  GPAddCurve(P, Points, Tension, true, false);
  FillShape(Brush, P);
}

void TGPGraphics::DrawImage(const QImage& Image, const QRectF& Dest, uint8_t Alpha)
{
  if (Image.isNull() || Alpha == 0)
    return;
  QPainter* Q = Begin();
  if (!Q)
    return;
  // Put back to 1 after drawing, as Begin sets the opacity only on a fresh painter.
  if (Alpha < 255)
    Q->setOpacity(Alpha / 255.0);
  Q->drawImage(Dest, Image);
  if (Alpha < 255)
    Q->setOpacity(1.0);
}

// --- text ---------------------------------------------------------------------------------------

namespace {
// Each line of a text, without the carriage return before its line feed.
template <class F>
void ForEachLine(QStringView Text, F&& Do)
{
  // There is at least one line: an empty text gives one empty line, and a line feed at the end
  // adds an empty one. "a", CR, LF, "b" gives "a" and "b".
  for (qsizetype Start = 0;;) {
    const qsizetype End = Text.indexOf(u'\n', Start);
    QStringView L = Text.mid(Start, End < 0 ? -1 : End - Start);
    if (L.endsWith(u'\r'))
      L.chop(1);
    Do(L);
    // Checked after the call, so the text behind the last line feed is delivered too.
    if (End < 0)
      return;
    Start = End + 1;
  }
}

// A font sized in points answers -1 for its pixel size: 12 points at 96 dots per inch are 16
// pixels.
double EmPixels(const QFont& Font, double Dpi)
{
  if (Font.pixelSize() > 0)
    return Font.pixelSize();
  return Font.pointSizeF() * Dpi / 72.0;
}
} // namespace

QSizeF TGPGraphics::MeasureString(const QString& Text, const QFont& Font, bool Typographic) const
{
  const QImage* Dev = FDC ? FDC->Image() : nullptr;
  Impl::TFontWidths& F = D->FontWidths(Font, Dev);
  // An empty text has no width, not even margins, but is one line high.
  if (Text.isEmpty())
    return QSizeF(0, F.LineSpacing);
  double W = 0;
  int Lines = 0;
  ForEachLine(Text, [&](QStringView L) {
    ++Lines;
    // The box is as wide as the widest line.
    W = std::max(W, F.Advance(L, Dev));
  });
  // Two margins of a sixth of an em, the same that DrawString leaves before the text: for an em of
  // 16 pixels, 5.33 together.
  if (!Typographic)
    W += EmPixels(Font, DpiY()) / 3.0;
  // The stretch acts across only; the height stays.
  return QSizeF(W * TextStretch(), F.LineSpacing * Lines);
}

double TGPGraphics::TextStretch() const { return FDC ? FDC->TextStretch() : 1; }

QTransform TGPGraphics::TextShapeKept(const QPointF& Origin) const
{
  const double Stretch = TextStretch();
  if (Stretch == 1)
    return QTransform();
  // Undo the world's turn and scale, stretch across the device, and turn
  // and scale again: the world's own turn stays, the mapping's unevenness
  // goes.
  const QTransform& W = D->World;
  // The world without its shift, since only turn and scale may affect the shape of the letters.
  const QTransform Turn(W.m11(), W.m12(), W.m21(), W.m22(), 0, 0);
  bool Invertible = false;
  const QTransform Back = Turn.inverted(&Invertible);
  // A flattened world has no inverse; the text is then drawn without correction.
  if (!Invertible)
    return QTransform();
  // Applied from left to right: the origin moves to zero, the world turns and scales, the stretch
  // acts across the device, the world is undone and the origin goes back. The origin itself
  // therefore does not move.
  return QTransform::fromTranslate(-Origin.x(), -Origin.y()) * Turn * QTransform::fromScale(Stretch, 1) * Back *
         QTransform::fromTranslate(Origin.x(), Origin.y());
}

// Counts lines without measuring any, so no text is shaped. An empty text counts as one line.
double TGPGraphics::MeasureStringHeight(const QString& Text, const QFont& Font) const
{
  const QImage* Dev = FDC ? FDC->Image() : nullptr;
  const double LineSpacing = D->FontWidths(Font, Dev).LineSpacing;
  int Lines = 0;
  ForEachLine(Text, [&](QStringView) { ++Lines; });
  return LineSpacing * Lines;
}

// Adds the letters' outlines at the places DrawString would use, but measured without a device, at
// 96 dots per inch.
void TGPGraphics::AddString(QPainterPath& Path, const QString& Text, const QFont& Font, const QPointF& Origin)
{
  const QFontMetricsF M(Font);
  const double Margin = EmPixels(Font, 96.0) / 6.0;
  int Line = 0;
  ForEachLine(Text, [&](QStringView L) {
    // Text is placed by its baseline, so the ascent is added to the top. Line goes up by one with
    // each call.
    Path.addText(Origin + QPointF(Margin, M.ascent() + Line++ * M.lineSpacing()), Font, L.toString());
  });
}

void TGPGraphics::DrawString(const QString& Text, const QFont& Font, const QPointF& Origin, const TGPBrush& Brush)
{
  if (Text.isEmpty())
    return;
  // A path gradient cannot be used as a pen, so the letters are filled as shapes.
  if (Brush.Kind() == gbkPathGradient) {
    QPainterPath P;
    AddString(P, Text, Font, Origin);
    FillShape(Brush, P);
    return;
  }
  QPainter* Q = Begin();
  if (!Q)
    return;
  QBrush B;
  if (!RealizeBrush(Brush, QRectF(), B))
    return;
  const QImage* Dev = FDC ? FDC->Image() : nullptr;
  Impl::TFontWidths& F = D->FontWidths(Font, Dev);
  const double Margin = EmPixels(Font, DpiY()) / 6.0;
  // The painter draws text with its pen, so the realized brush is put into one.
  Q->setPen(QPen(B, 0));
  const QTransform Kept = TextShapeKept(Origin);
  const bool Stretched = !Kept.isIdentity();
  // Saved only when changed; the restore at the end brings back the world that TransformValid
  // vouches for.
  if (Stretched) {
    Q->save();
    Q->setWorldTransform(Kept, true);
  }
  // Labels in a plain colour, not turned nor stretched: laid out without
  // the engine, which alone needs the font on the painter.
  TDigitText* Digits =
      B.style() == Qt::SolidPattern && Q->transform().type() <= QTransform::TxTranslate ? &F.DigitsOn(Dev) : nullptr;
  // The font goes to the painter at most once, and only when a line needs the painter's own text
  // drawing.
  bool FontSet = false;
  int Line = 0;
  ForEachLine(Text, [&](QStringView L) {
    // Origin is the top left corner of the text's box: the letters start a margin to the right,
    // with the baseline one ascent below.
    const QPointF At = Origin + QPointF(Margin, F.Ascent + Line++ * F.LineSpacing);
    if (Digits && Digits->Takes(L)) {
      Digits->Draw(*Q, At, L);
      return;
    }
    // Other texts as the engine laid them out the first time, on the image
    // the font was measured on.
    if (Digits && Dev && !Dev->isNull() && Q->device() == Dev && Q->layoutDirection() != Qt::RightToLeft &&
        TShapedText::Takes(L)) {
      F.ShapedOn(*Dev).Draw(*Q, At, L);
      return;
    }
    if (!FontSet) {
      // The layout above measured the font on the screen. A device of
      // another resolution (a printer page, whose logical units are the
      // chart's screen pixels) would turn its points into its own dots.
      const int DeviceDpi = !Dev && Q->device() ? Q->device()->logicalDpiY() : 0;
      // A font of 12 points measured at 96 becomes 1.92 points on a page of 600 dots per inch,
      // which is again 16 units high.
      if (DeviceDpi > 0 && DeviceDpi != int(DpiY()) && Font.pointSizeF() > 0) {
        QFont OnDevice(Font);
        OnDevice.setPointSizeF(Font.pointSizeF() * DpiY() / DeviceDpi);
        Q->setFont(OnDevice);
      } else {
        Q->setFont(Font);
      }
      FontSet = true;
    }
    Q->drawText(At, L.toString());
  });
  if (Stretched)
    Q->restore();
}

// === the object layer ==========================================================================

TGPStatus TGPBrush::SetStatus(TGPStatus S)
{
  // Only failures are recorded, so a later success does not hide an earlier error.
  if (S != Ok)
    lastResult = S;
  return S;
}

TGPStatus TGPBrush::GetLastStatus()
{
  // Reading clears the status: a second call returns Ok unless something failed in between.
  const TGPStatus S = lastResult;
  lastResult = Ok;
  return S;
}

// Copies every field, so later changes to either brush do not reach the other. The copy is a plain
// TGPBrush, whatever the class of this one, and takes the status along.
std::unique_ptr<TGPBrush> TGPBrush::Clone() const
{
  std::unique_ptr<TGPBrush> B(new TGPBrush);
  *B->D = *D;
  B->lastResult = lastResult;
  return B;
}

// Moves the contents only, not the status. Null leaves this brush as it was.
void TGPBrush::Adopt(std::unique_ptr<TGPBrush> Made)
{
  if (Made)
    D = std::move(Made->D);
}

// A null brush leaves a pen in opaque black whose status is InvalidParameter.
TGPPen::TGPPen(const TGPBrush* Brush, float Width) : FColor(0xFF000000), FWidth(Width)
{
  lastResult = SetBrushCopy(Brush);
}

TGPStatus TGPPen::SetBrushCopy(const TGPBrush* Value)
{
  if (!Value)
    return SetStatus(InvalidParameter);
  // SetBrush stores a bare pointer, so the copy has to be owned here. It is made before the old
  // one goes, so passing the pen's own brush works.
  FOwnBrush = Value->Clone();
  SetBrush(FOwnBrush.get());
  return Ok;
}

std::unique_ptr<TGPBrush> TGPPen::GetBrush() const
{
  // A pen without a brush is described by a solid brush in its colour.
  std::unique_ptr<TGPBrush> Native = FBrush ? FBrush->Clone() : TGPBrush::Solid(FColor);
  // Takes the status off the copy, so it can be handed to the wrapper made below.
  const TGPStatus S = Native->GetLastStatus();
  // The number decides the wrapper's class and must stay in step with GetPenType.
  switch (GetPenType()) {
  case 0:
    return std::make_unique<TGPSolidBrush>(std::move(Native), S);
  case 1:
    return std::make_unique<TGPHatchBrush>(std::move(Native), S);
  case 2:
    return std::make_unique<TGPTextureBrush>(std::move(Native), S);
  case 3:
    return std::make_unique<TGPBrush>(std::move(Native), S);
  case 4:
    return std::make_unique<TGPLinearGradientBrush>(std::move(Native), S);
  }
  return nullptr;
}

TGPStatus TGPPen::SetEndCap(TGPLineCap Value)
{
  // Passes the other two caps back unchanged, as SetLineCap sets all three.
  SetLineCap(FStartCap, Value, FDashCap);
  return Ok;
}

int32_t TGPPen::GetPenType() const
{
  // A pen that has only a colour counts as solid.
  if (!FBrush)
    return 0;
  switch (FBrush->Kind()) {
  case gbkSolid:
    return 0;
  case gbkHatch:
    return 1;
  case gbkTexture:
    return 2;
  case gbkPathGradient:
    return 3;
  case gbkLinearGradient:
    return 4;
  }
  return -1;
}

TGPStatus TGPPen::SetStatus(TGPStatus S)
{
  if (S != Ok)
    lastResult = S;
  return S;
}

TGPStatus TGPPen::GetLastStatus()
{
  const TGPStatus S = lastResult;
  lastResult = Ok;
  return S;
}

// Draws straight into the image's pixels through a canvas of its own, so the image must outlive
// this object. A null image leaves no canvas, and drawing does nothing.
TGPGraphics::TGPGraphics(TGPImage& Image) : D(std::make_unique<Impl>()), FDC(nullptr)
{
  if (Image.Pixels().isNull())
    return;
  QImage& Pixels = Image.Pixels();
  // Other formats are converted in place, which changes the caller's image. A painter cannot draw
  // on indexed pixels, for one.
  if (Pixels.format() != QImage::Format_ARGB32_Premultiplied && Pixels.format() != QImage::Format_ARGB32 &&
      Pixels.format() != QImage::Format_RGB32)
    Pixels.convertTo(QImage::Format_ARGB32_Premultiplied);
  FOwnCanvas = std::make_unique<TCanvas>();
  FOwnCanvas->BindImage(&Pixels);
  FDC = FOwnCanvas.get();
}

std::unique_ptr<TGPGraphics> TGPGraphics::FromImage(TGPImage* Image)
{
  // A null image still gives an object, one without a canvas, so the caller need not test the
  // result.
  return Image ? std::make_unique<TGPGraphics>(*Image) : std::make_unique<TGPGraphics>(static_cast<TCanvas*>(nullptr));
}

TGPStatus TGPGraphics::SetStatus(TGPStatus S)
{
  if (S != Ok)
    FStatus = S;
  return S;
}

TGPStatus TGPGraphics::GetLastStatus()
{
  const TGPStatus S = FStatus;
  FStatus = Ok;
  return S;
}

TGPStatus TGPGraphics::Flush()
{
  // Only a canvas made by this object is released; one that was passed in belongs to the caller.
  if (FOwnCanvas)
    FOwnCanvas->Release();
  return Ok;
}

TCanvas* TGPGraphics::GetHDC()
{
  // Comes first, so that the caller does not get the canvas while this object still holds it.
  Flush();
  return FDC;
}

TGPStatus TGPGraphics::ReleaseHDC(TCanvas* DC)
{
  // Accepts only the canvas GetHDC returned.
  if (!DC || DC != FDC)
    return SetStatus(InvalidParameter);
  return Ok;
}

TGPStatus TGPGraphics::SetSmoothingMode(TGPSmoothingMode Mode)
{
  if (Mode == SmoothingModeInvalid)
    return SetStatus(InvalidParameter);
  // The modes reduce to on and off. GetSmoothingMode therefore answers AntiAlias even after
  // HighQuality was set.
  SetSmoothingHighQuality(Mode == SmoothingModeHighQuality || Mode == SmoothingModeAntiAlias);
  return Ok;
}

TGPSmoothingMode TGPGraphics::GetSmoothingMode() const { return FSmooth ? SmoothingModeAntiAlias : SmoothingModeNone; }

TGPStatus TGPGraphics::SetCompositingQuality(TGPCompositingQuality Value)
{
  if (Value == CompositingQualityInvalid)
    return SetStatus(InvalidParameter);
  FCompositing = Value;
  return Ok;
}

namespace {
// The library's matrices multiply row vectors, as the painter's do: a step
// prepended is applied before what is there.
QTransform GPOrdered(const QTransform& Step, const QTransform& Current, TGPMatrixOrder Order)
{
  // With a scale by 2 in place, a move by 10 shifts the drawing by 20 when prepended and by 10
  // when appended.
  return Order == MatrixOrderPrepend ? Step * Current : Current * Step;
}
QRectF GPRect(const TGPRectF& R) { return QRectF(R.X, R.Y, R.Width, R.Height); }
} // namespace

namespace {
// The object layer's calls on a pen, brush, path or matrix that may be
// missing: InvalidParameter, kept, and nothing drawn.
template <class T, class F>
TGPStatus GPWith(TGPGraphics& G, const T* Object, F&& Do)
{
  if (!Object)
    return G.SetStatus(InvalidParameter);
  Do(*Object);
  return Ok;
}
} // namespace

TGPStatus TGPGraphics::SetTransform(const TGPMatrix* Matrix)
{
  if (!Matrix)
    return SetStatus(InvalidParameter);
  SetTransform(Matrix->Transform());
  return Ok;
}

TGPStatus TGPGraphics::MultiplyTransform(const TGPMatrix* Matrix, TGPMatrixOrder Order)
{
  if (!Matrix)
    return SetStatus(InvalidParameter);
  SetTransform(GPOrdered(Matrix->Transform(), D->World, Order));
  return Ok;
}

TGPStatus TGPGraphics::TranslateTransform(float DX, float DY, TGPMatrixOrder Order)
{
  SetTransform(GPOrdered(QTransform::fromTranslate(DX, DY), D->World, Order));
  return Ok;
}

TGPStatus TGPGraphics::RotateTransform(float Angle, TGPMatrixOrder Order)
{
  QTransform R;
  R.rotate(Angle);
  SetTransform(GPOrdered(R, D->World, Order));
  return Ok;
}

TGPStatus TGPGraphics::ScaleTransform(float SX, float SY, TGPMatrixOrder Order)
{
  SetTransform(GPOrdered(QTransform::fromScale(SX, SY), D->World, Order));
  return Ok;
}

namespace {
// Combines the graphics' clip with Area (world coordinates) by Mode.
void GPCombineClip(TGPGraphics& G, const QPainterPath& Area, TGPCombineMode Mode)
{
  switch (Mode) {
  case CombineModeReplace:
    // Without the reset the new area would only be cut with the old clip.
    G.ResetClip();
    G.IntersectClip(Area);
    break;
  case CombineModeIntersect:
    G.IntersectClip(Area);
    break;
  case CombineModeExclude:
    G.ExcludeClip(Area);
    break;
  case CombineModeUnion:
  case CombineModeXor:
  case CombineModeComplement: {
    // Worked out in world coordinates on the clip's visible bounds.
    QPainterPath Current;
    // Read before the clip is reset below. It is a rectangle, so a clip of another shape enters
    // the sum by its bounds.
    Current.addRect(G.VisibleClipBounds());
    // Xor is what lies in exactly one of the two; complement is the part of the new area outside
    // the current clip.
    QPainterPath Result = Mode == CombineModeUnion ? Current.united(Area)
                          : Mode == CombineModeXor ? Current.united(Area).subtracted(Current.intersected(Area))
                                                   : Area.subtracted(Current);
    G.ResetClip();
    if (Mode != CombineModeUnion || G.IsClipInfinite())
      G.IntersectClip(Result);
    break;
  }
  }
}
} // namespace

TGPStatus TGPGraphics::SetClip(const TGPRegion* Region, TGPCombineMode Mode)
{
  if (!Region)
    return SetStatus(InvalidParameter);
  // Region and path share one routine, as both come down to a painter path in world coordinates.
  GPCombineClip(*this, Region->PainterPath(), Mode);
  return Ok;
}

TGPStatus TGPGraphics::SetClip(const TGPGraphicsPath* Path, TGPCombineMode Mode)
{
  if (!Path)
    return SetStatus(InvalidParameter);
  GPCombineClip(*this, Path->PainterPath(), Mode);
  return Ok;
}

TGPStatus TGPGraphics::ExcludeClip(const TGPRectF& Rect)
{
  QPainterPath P;
  P.addRect(GPRect(Rect));
  ExcludeClip(P);
  return Ok;
}

TGPStatus TGPGraphics::ExcludeClip(const TGPRegion* Region)
{
  if (!Region)
    return SetStatus(InvalidParameter);
  ExcludeClip(Region->PainterPath());
  return Ok;
}

TGPStatus TGPGraphics::DrawLine(const TGPPen* Pen, float X1, float Y1, float X2, float Y2)
{
  return GPWith(*this, Pen, [&](const auto& O) { DrawLine(O, QPointF(X1, Y1), QPointF(X2, Y2)); });
}

TGPStatus TGPGraphics::DrawRectangle(const TGPPen* Pen, float X, float Y, float Width, float Height)
{
  return GPWith(*this, Pen, [&](const auto& O) { DrawRectangle(O, QRectF(X, Y, Width, Height)); });
}

TGPStatus TGPGraphics::DrawRectangle(const TGPPen* Pen, const TGPRectF& Rect)
{
  return DrawRectangle(Pen, Rect.X, Rect.Y, Rect.Width, Rect.Height);
}

TGPStatus TGPGraphics::DrawEllipse(const TGPPen* Pen, float X, float Y, float Width, float Height)
{
  return GPWith(*this, Pen, [&](const auto& O) { DrawEllipse(O, QRectF(X, Y, Width, Height)); });
}

TGPStatus TGPGraphics::DrawEllipse(const TGPPen* Pen, const TGPRectF& Rect)
{
  return DrawEllipse(Pen, Rect.X, Rect.Y, Rect.Width, Rect.Height);
}

TGPStatus TGPGraphics::DrawArc(const TGPPen* Pen, float X, float Y, float Width, float Height, float StartAngle,
                               float SweepAngle)
{
  return GPWith(*this, Pen, [&](const auto& O) { DrawArc(O, QRectF(X, Y, Width, Height), StartAngle, SweepAngle); });
}

TGPStatus TGPGraphics::DrawBezier(const TGPPen* Pen, const TGPPointF& P1, const TGPPointF& P2, const TGPPointF& P3,
                                  const TGPPointF& P4)
{
  const TGPPointF Points[] = {P1, P2, P3, P4};
  return DrawBeziers(Pen, Points, 4);
}

TGPStatus TGPGraphics::DrawBeziers(const TGPPen* Pen, const TGPPointF* Points, int32_t Count)
{
  // The first point starts the chain and each curve adds three, so valid counts are 4, 7, 10 and
  // so on.
  if (!Pen || !Points || Count < 4 || (Count - 1) % 3 != 0)
    return SetStatus(InvalidParameter);
  QPainterPath P(QPointF(Points[0].X, Points[0].Y));
  // With 7 points i is 1 and then 4; the second curve starts where the first ended, at point 3.
  for (int32_t i = 1; i + 2 < Count; i += 3)
    P.cubicTo(QPointF(Points[i].X, Points[i].Y), QPointF(Points[i + 1].X, Points[i + 1].Y),
              QPointF(Points[i + 2].X, Points[i + 2].Y));
  DrawPath(*Pen, P);
  return Ok;
}

TGPStatus TGPGraphics::DrawPath(const TGPPen* Pen, const TGPGraphicsPath* Path)
{
  if (!Pen || !Path)
    return SetStatus(InvalidParameter);
  DrawPath(*Pen, Path->PainterPath());
  return Ok;
}

TGPStatus TGPGraphics::FillRectangle(const TGPBrush* Brush, float X, float Y, float Width, float Height)
{
  return GPWith(*this, Brush, [&](const auto& O) { FillRectangle(O, QRectF(X, Y, Width, Height)); });
}

TGPStatus TGPGraphics::FillRectangle(const TGPBrush* Brush, const TGPRectF& Rect)
{
  return FillRectangle(Brush, Rect.X, Rect.Y, Rect.Width, Rect.Height);
}

TGPStatus TGPGraphics::FillEllipse(const TGPBrush* Brush, float X, float Y, float Width, float Height)
{
  return GPWith(*this, Brush, [&](const auto& O) { FillEllipse(O, QRectF(X, Y, Width, Height)); });
}

TGPStatus TGPGraphics::FillEllipse(const TGPBrush* Brush, const TGPRectF& Rect)
{
  return FillEllipse(Brush, Rect.X, Rect.Y, Rect.Width, Rect.Height);
}

TGPStatus TGPGraphics::FillPolygon(const TGPBrush* Brush, const TGPPointF* Points, int32_t Count, TGPFillMode Mode)
{
  if (!Brush || !Points || Count < 3)
    return SetStatus(InvalidParameter);
  QPolygonF Poly;
  for (int32_t i = 0; i < Count; ++i)
    Poly << QPointF(Points[i].X, Points[i].Y);
  QPainterPath P;
  P.addPolygon(Poly);
  P.closeSubpath();
  // Winding also fills parts the outline encloses several times in the same direction; otherwise
  // these alternate between filled and empty.
  P.setFillRule(Mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
  FillPath(*Brush, P);
  return Ok;
}

TGPStatus TGPGraphics::FillPolygon(const TGPBrush* Brush, const TGPPoint* Points, int32_t Count, TGPFillMode Mode)
{
  if (!Points || Count < 3)
    return SetStatus(InvalidParameter);
  // A missing brush is not tested here, as the call below does that.
  std::vector<TGPPointF> F(static_cast<size_t>(Count));
  for (int32_t i = 0; i < Count; ++i)
    F[i] = TGPPointF{float(Points[i].X), float(Points[i].Y)};
  return FillPolygon(Brush, F.data(), Count, Mode);
}

TGPStatus TGPGraphics::FillPath(const TGPBrush* Brush, const TGPGraphicsPath* Path)
{
  if (!Brush || !Path)
    return SetStatus(InvalidParameter);
  FillPath(*Brush, Path->PainterPath());
  return Ok;
}

TGPStatus TGPGraphics::DrawImage(const TGPImage* Image, int32_t X, int32_t Y)
{
  if (!Image)
    return SetStatus(InvalidParameter);
  const QImage& I = Image->Pixels();
  // One world unit for each pixel of the image, so the size drawn still follows the world's scale.
  DrawImage(I, QRectF(X, Y, I.width(), I.height()));
  return Ok;
}

TGPStatus TGPGraphics::DrawImage(const TGPImage* Image, float X, float Y, float Width, float Height)
{
  if (!Image)
    return SetStatus(InvalidParameter);
  DrawImage(Image->Pixels(), QRectF(X, Y, Width, Height));
  return Ok;
}

TGPStatus TGPGraphics::DrawImageRect(const TGPImage* Image, const TGPRectF& Rect)
{
  // Rounded to whole numbers, halves away from zero: 2.5 becomes 3. Position and size are rounded
  // separately.
  return DrawImageRect(Image, int32_t(std::lround(Rect.X)), int32_t(std::lround(Rect.Y)),
                       int32_t(std::lround(Rect.Width)), int32_t(std::lround(Rect.Height)));
}

TGPStatus TGPGraphics::DrawImageRect(const TGPImage* Image, int32_t X, int32_t Y, int32_t Width, int32_t Height)
{
  return DrawImage(Image, float(X), float(Y), float(Width), float(Height));
}

TGPStatus TGPGraphics::DrawImage(const TGPImage* Image, const TGPRectF& Dest, float SrcX, float SrcY, float SrcWidth,
                                 float SrcHeight, TGPUnit SrcUnit, const TGPImageAttributes* Attributes)
{
  // The unit is used as an index into the table below, so anything past its last entry must be
  // turned away here.
  if (!Image || SrcUnit == UnitWorld || SrcUnit > UnitMillimeter)
    return SetStatus(InvalidParameter);
  const QImage& I = Image->Pixels();
  if (I.isNull())
    return Ok;
  // The source rectangle in the image's pixels, through its resolution
  // (a display unit is a pixel, as on a screen).
  static constexpr double PerInch[] = {1, 1, 1, 72, 1, 300, 25.4};
  double SX = 1, SY = 1;
  if (SrcUnit != UnitPixel && SrcUnit != UnitDisplay) {
    // Images store dots per metre: 3780 is about 96 per inch. An image that gives none counts as
    // 96.
    const double DpiX = I.dotsPerMeterX() > 0 ? I.dotsPerMeterX() * 0.0254 : 96;
    const double DpiY = I.dotsPerMeterY() > 0 ? I.dotsPerMeterY() * 0.0254 : 96;
    // Pixels per unit: at 144 dots per inch, a unit with 72 to the inch gives 2.
    SX = DpiX / PerInch[SrcUnit];
    SY = DpiY / PerInch[SrcUnit];
  }
  // Rounded outwards to whole pixels and cut to the image.
  const QRect Src = QRectF(SrcX * SX, SrcY * SY, SrcWidth * SX, SrcHeight * SY).toAlignedRect().intersected(I.rect());
  // Nothing to draw is not an error.
  if (Src.isEmpty())
    return Ok;
  QImage Part = I.copy(Src);
  // Works on the copied part, so the image itself keeps its colours.
  if (Attributes)
    Part = Attributes->Adjusted(Part);
  DrawImage(Part, GPRect(Dest));
  return Ok;
}

// --- text in a layout rectangle --------------------------------------------------------------

namespace {
// One line after wrapping. Start lets DrawString tell in which line the marked character ended up.
struct GPTextLine {
  QString Text;
  qsizetype Start = 0; // index of its first character in the laid-out text
  double Width = 0;    // typographic
};

// The text without hotkey marks ("&&" stays one "&"); Marked receives the
// index of the character that follows a single "&" (-1: none).
QString GPStripHotkeys(const QString& Text, TGPHotkeyPrefix Prefix, qsizetype& Marked)
{
  Marked = -1;
  if (Prefix == HotkeyPrefixNone)
    return Text;
  QString Out;
  Out.reserve(Text.size());
  for (qsizetype i = 0; i < Text.size(); ++i) {
    // An "&" at the very end has nothing to mark and stays in the text.
    if (Text[i] == u'&' && i + 1 < Text.size()) {
      ++i;
      // Only the first mark counts, as an index into the result: "A&&B &C" becomes "A&B C" with
      // Marked 4.
      if (Text[i] != u'&' && Marked < 0)
        Marked = Out.size();
    }
    Out += Text[i];
  }
  return Out;
}

// Lines at line feeds, wrapped at blanks (else inside a word that is wider
// than the line) when MaxWidth > 0.
std::vector<GPTextLine> GPWrapLines(const QString& Text, const QFontMetricsF& M, double MaxWidth)
{
  // Splits at line feeds first, then breaks each paragraph until its rest fits.
  std::vector<GPTextLine> Lines;
  qsizetype Start = 0;
  for (;;) {
    const qsizetype End = Text.indexOf(u'\n', Start);
    QString Para = Text.mid(Start, End < 0 ? -1 : End - Start);
    qsizetype ParaStart = Start;
    if (Para.endsWith(u'\r'))
      Para.chop(1);
    // A single character stays even if it is too wide; without that test the loop would not end.
    while (MaxWidth > 0 && M.horizontalAdvance(Para) > MaxWidth && Para.size() > 1) {
      qsizetype Cut = Para.size();
      // Shortens from the end to the longest head that fits, but keeps at least one character so
      // that each round makes progress.
      while (Cut > 1 && M.horizontalAdvance(Para.left(Cut)) > MaxWidth)
        --Cut;
      // Looks one character past the cut: when just "one" of "one two" fits, the blank after it is
      // still found and the word stays whole.
      const qsizetype Blank = Para.left(Cut + 1).lastIndexOf(u' ');
      // A blank at index 0 does not count, as breaking there would make an empty line.
      const qsizetype Break = Blank > 0 ? Blank : Cut;
      const QString Head = Para.left(Break);
      Lines.push_back({Head, ParaStart, M.horizontalAdvance(Head)});
      // The blank at the break belongs to neither line, but ParaStart steps over it so that the
      // indexes still fit the text.
      const qsizetype Skip = Blank > 0 ? Break + 1 : Break;
      Para = Para.mid(Skip);
      ParaStart += Skip;
    }
    // The rest of the paragraph; an empty one still makes a line and takes up height.
    Lines.push_back({Para, ParaStart, M.horizontalAdvance(Para)});
    if (End < 0)
      break;
    Start = End + 1;
  }
  return Lines;
}

double GPAlignOffset(TGPStringAlignment A, double Space, double Extent)
{
  // Negative when the text is larger than its space: centred text then sticks out equally on both
  // sides.
  return A == StringAlignmentCenter ? (Space - Extent) / 2 : A == StringAlignmentFar ? Space - Extent : 0;
}
} // namespace

TGPStatus TGPGraphics::MeasureString(const String& Text, int32_t Length, const TGPFont* Font, const TGPRectF& Layout,
                                     const TGPStringFormat* Format, TGPRectF& BoundingBox, int32_t* CodepointsFitted,
                                     int32_t* LinesFilled)
{
  if (!Font)
    return SetStatus(InvalidParameter);
  // A negative length stands for the whole text.
  const QString All = Length < 0 ? Text : Text.left(Length);
  qsizetype Marked;
  const QString T = GPStripHotkeys(All, Format ? Format->GetHotkeyPrefix() : HotkeyPrefixNone, Marked);
  const QFont& F = Font->QtFont();
  // Measured on the image when there is one, so the widths fit its resolution.
  const QFontMetricsF M(F, FDC && FDC->Image() ? static_cast<QPaintDevice*>(FDC->Image()) : nullptr);
  const double Margin = EmPixels(F, DpiY()) / 6.0;
  const bool Wrap = !(Format && (Format->GetFormatFlags() & StringFormatFlagsNoWrap));
  // The margins at both ends are taken off the room for the text. Zero tells GPWrapLines not to
  // wrap.
  const double MaxWidth = Wrap && Layout.Width > 0 ? Layout.Width - 2 * Margin : 0;
  const std::vector<GPTextLine> Lines = GPWrapLines(T, M, MaxWidth);
  double W = 0;
  for (const GPTextLine& L : Lines)
    W = std::max(W, L.Width);
  // The lines' widths are typographic, so the two margins are added once, to the widest. An empty
  // text gives an empty box.
  W = T.isEmpty() ? 0 : W + 2 * Margin;
  const double H = T.isEmpty() ? 0 : M.lineSpacing() * double(Lines.size());
  const TGPStringAlignment A = Format ? Format->GetAlignment() : StringAlignmentNear;
  const TGPStringAlignment LA = Format ? Format->GetLineAlignment() : StringAlignmentNear;
  // A layout without width is just a point: the box starts there and nothing is aligned.
  BoundingBox.X = float(Layout.X + (Layout.Width > 0 ? GPAlignOffset(A, Layout.Width, W) : 0));
  BoundingBox.Y = float(Layout.Y + (Layout.Height > 0 ? GPAlignOffset(LA, Layout.Height, H) : 0));
  BoundingBox.Width = float(W);
  BoundingBox.Height = float(H);
  // Counts the text after the hotkey marks were removed.
  if (CodepointsFitted)
    *CodepointsFitted = int32_t(T.size());
  if (LinesFilled)
    *LinesFilled = int32_t(Lines.size());
  return Ok;
}

TGPStatus TGPGraphics::MeasureString(const String& Text, int32_t Length, const TGPFont* Font, const TGPPointF& Origin,
                                     const TGPStringFormat* Format, TGPRectF& BoundingBox)
{
  // A layout of size zero switches wrapping and alignment off.
  return MeasureString(Text, Length, Font, TGPRectF{Origin.X, Origin.Y, 0, 0}, Format, BoundingBox);
}

TGPStatus TGPGraphics::MeasureString(const String& Text, int32_t Length, const TGPFont* Font, const TGPRectF& Layout,
                                     TGPRectF& BoundingBox)
{
  return MeasureString(Text, Length, Font, Layout, nullptr, BoundingBox);
}

TGPStatus TGPGraphics::DrawString(const String& Text, int32_t Length, const TGPFont* Font, const TGPRectF& Layout,
                                  const TGPStringFormat* Format, const TGPBrush* Brush)
{
  if (!Font || !Brush)
    return SetStatus(InvalidParameter);
  // The object layer hands the library a zero-filled copy of the whole text
  // with its full length: the length given is set aside.
  (void)Length;
  const QString& All = Text;
  if (All.isEmpty())
    return Ok;
  qsizetype Marked;
  const QString T = GPStripHotkeys(All, Format ? Format->GetHotkeyPrefix() : HotkeyPrefixNone, Marked);
  const QFont& F = Font->QtFont();
  const QFontMetricsF M(F, FDC && FDC->Image() ? static_cast<QPaintDevice*>(FDC->Image()) : nullptr);
  const double Margin = EmPixels(F, DpiY()) / 6.0;
  const int32_t Flags = Format ? Format->GetFormatFlags() : 0;
  // The same width as in MeasureString, so the lines break where they were measured.
  const double MaxWidth = !(Flags & StringFormatFlagsNoWrap) && Layout.Width > 0 ? Layout.Width - 2 * Margin : 0;
  const std::vector<GPTextLine> Lines = GPWrapLines(T, M, MaxWidth);
  const double H = M.lineSpacing() * double(Lines.size());
  const TGPStringAlignment A = Format ? Format->GetAlignment() : StringAlignmentNear;
  const TGPStringAlignment LA = Format ? Format->GetLineAlignment() : StringAlignmentNear;
  // There must be a real rectangle to clip to; a text placed at a point is not clipped.
  const bool Clip = !(Flags & StringFormatFlagsNoClip) && Layout.Width > 0 && Layout.Height > 0;
  // The clip this call adds goes again when it returns.
  const bool HadClip = FHasClip;
  const bool SavedIsRect = D->ClipIsRect;
  const QRectF SavedRect = D->ClipRect;
  const QPainterPath SavedPath = D->ClipPath;
  if (Clip)
    IntersectClip(GPRect(Layout));
  // The lines are aligned as one block, so this is the top of the first.
  double Y = Layout.Y + (Layout.Height > 0 ? GPAlignOffset(LA, Layout.Height, H) : 0);
  for (const GPTextLine& L : Lines) {
    // Each line is aligned by itself. Both margins count in its width, because the call below adds
    // the left one to X on its own.
    const double X = Layout.X + (Layout.Width > 0 ? GPAlignOffset(A, Layout.Width, L.Width + 2 * Margin) : 0);
    DrawString(L.Text, F, QPointF(X, Y), *Brush);
    // Fails for every line when nothing is marked, as -1 lies before any Start.
    if (Marked >= L.Start && Marked < L.Start + L.Text.size()) {
      const qsizetype At = Marked - L.Start;
      // The margin and the text before the character lead to where its underline starts.
      const double UX = X + Margin + M.horizontalAdvance(L.Text.left(At));
      const double UW = M.horizontalAdvance(L.Text.mid(At, 1));
      const double UY = Y + M.ascent() + M.underlinePos();
      // At least one unit thick, so the underline does not vanish with small fonts.
      FillRectangle(*Brush, QRectF(UX, UY, UW, std::max(1.0, M.lineWidth())));
    }
    Y += M.lineSpacing();
  }
  if (Clip) {
    FHasClip = HadClip;
    D->ClipIsRect = SavedIsRect;
    D->ClipRect = SavedRect;
    D->ClipPath = SavedPath;
    // The painter still holds the temporary clip and must be given the restored one.
    D->ClipValid = false;
  }
  return Ok;
}

TGPStatus TGPGraphics::DrawString(const String& Text, int32_t Length, const TGPFont* Font, const TGPPointF& Origin,
                                  const TGPBrush* Brush)
{
  return DrawString(Text, Length, Font, TGPRectF{Origin.X, Origin.Y, 0, 0}, nullptr, Brush);
}

TGPStatus TGPGraphics::DrawString(const String& Text, int32_t Length, const TGPFont* Font, const TGPPointF& Origin,
                                  const TGPStringFormat* Format, const TGPBrush* Brush)
{
  return DrawString(Text, Length, Font, TGPRectF{Origin.X, Origin.Y, 0, 0}, Format, Brush);
}

// --- text helpers on framework fonts -----------------------------------------------------------

std::unique_ptr<TGPFont> TGPGraphics::MakeFont(const TFont& Font)
{
  TGPFontFamily Family(Font.Name());
  const TGPStatus S = Family.GetLastStatus();
  const TGPFontFamily Fallback(QStringLiteral("Arial"));
  // Arial replaces a family that cannot be found. Any other status keeps the family asked for.
  const TGPFontFamily* Use = S == FontFamilyNotFound || S == FontStyleNotFound ? &Fallback : &Family;
  // The two style sets use different bits, so they are translated one by one.
  int32_t Style = 0;
  if (Font.Style() & FontStyleBit(fsBold))
    Style |= FontStyleBold;
  if (Font.Style() & FontStyleBit(fsItalic))
    Style |= FontStyleItalic;
  if (Font.Style() & FontStyleBit(fsUnderline))
    Style |= FontStyleUnderline;
  if (Font.Style() & FontStyleBit(fsStrikeOut))
    Style |= FontStyleStrikeout;
  return std::make_unique<TGPFont>(Use, float(Font.Size()), Style, UnitPoint);
}

int32_t TGPGraphics::TextWidth(const String& Text, const TFont& Font)
{
  const std::unique_ptr<TGPFont> F = MakeFont(Font);
  TGPRectF Box;
  // A large layout, so that only a line wider than 10000 would wrap. The width includes the
  // margins at both ends.
  MeasureString(Text, -1, F.get(), TGPRectF{0, 0, 10000, 10000}, Box);
  return RoundInt32(Box.Width);
}

int32_t TGPGraphics::TextHeight(const String& Text, const TFont& Font)
{
  const std::unique_ptr<TGPFont> F = MakeFont(Font);
  TGPRectF Box;
  // Takes the same large layout as TextWidth: the height is the number of lines times the line
  // spacing.
  MeasureString(Text, -1, F.get(), TGPRectF{0, 0, 10000, 10000}, Box);
  return RoundInt32(Box.Height);
}

int32_t TGPGraphics::DrawText(const String& Text, int32_t Length, TColor Background, uint32_t Flags, const TFont& Font,
                              TRect& Rect)
{
  // With this bit set the text is measured into Rect and not drawn.
  constexpr uint32_t CalcRect = 1024;
  const std::unique_ptr<TGPFont> F = MakeFont(Font);
  // Rect is changed only when its size is asked for or a background has to be filled; otherwise
  // the caller's rectangle stays.
  if ((Flags & CalcRect) || Background != clNone) {
    // The measured box carries the library's end margins; what is taken off
    // again grows with the font.
    const double Trim = Font.Size() >= 9 ? 2 + RoundInt32((Font.Size() - 8) / 1.5) : 2;
    // Only this copy is altered for measuring; the text drawn below keeps its blank.
    String Measured = Length < 0 ? Text : Text.left(Length);
    // A trailing blank has no extent of its own; a letter in its place
    // makes it count.
    if (Measured.size() > 1 && Measured.back() == u' ')
      Measured.back() = u'i';
    TGPRectF Box;
    // The layout is 1000 wider than the rectangle, which puts off wrapping.
    MeasureString(Measured, -1, F.get(),
                  TGPRectF{float(Rect.Left), float(Rect.Top), float(Rect.Right - Rect.Left + 1000),
                           float(Rect.Bottom - Rect.Top)},
                  Box);
    // At size 14, 2 + 6 / 1.5 = 6 is taken off the width. The right edge follows the text, not the
    // rectangle passed in.
    Rect.Right = Rect.Left + RoundInt32(Box.Width - Trim);
    Rect.Bottom = Rect.Top + RoundInt32(Box.Height);
    // Filled before the text is drawn, so that the letters end up on top.
    if (Background != clNone) {
      const std::unique_ptr<TGPBrush> Back = TGPBrush::Solid(ColorToARGB(Background));
      FillRectangle(*Back, QRectF(Rect.Left + 1, Rect.Top, Box.Width - Trim + 1, Box.Height));
    }
  }
  if (!(Flags & CalcRect)) {
    const TGPSolidBrush Ink(ColorToARGB(Font.Color()));
    DrawString(Text, Length, F.get(), TGPPointF{float(Rect.Left), float(Rect.Top)}, &Ink);
  }
  // The height after any measuring above; without it, that of the rectangle as passed in.
  return Rect.Bottom - Rect.Top;
}
