/*
 * Works out rectangles, polygon tests and centroids in plain integer and float functions that keep
 * no state, then defines point objects that report their own changes and can be streamed. A
 * point's setters end in DoChanged, which runs the point's handler and then repaints the visual
 * block that owns it. Stream reading of zero entries and SetBounds write the coordinates directly,
 * so neither causes a notification. A visual block owns one point for location and one for size,
 * and the size handler leads back to the block's virtual SizeChanged. The last functions size a
 * bitmap and set its resolution.
 */
#include "chart/canvas/Geometry.h"
#include "platform/Bitmap.h"
#include "platform/CanvasMath.h"

#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/Streams.h"

#include <cmath>

TRect ZuzRect(int32_t L, int32_t T, int32_t R, int32_t B) { return TRect{L, T, R, B}; }
TRect ZuzRectI(int32_t W, int32_t H) { return TRect{0, 0, W, H}; }

TRect OrientRectangle(int32_t L, int32_t T, int32_t R, int32_t B)
{
  return TRect{std::min(L, R), std::min(T, B), std::max(L, R), std::max(T, B)};
}

TRect OrientRectangle(const TRect& R) { return OrientRectangle(R.Left, R.Top, R.Right, R.Bottom); }

// Moves each edge outwards, so the width grows by twice DX and the height by twice DY. Negative
// amounts shrink the rectangle, and nothing stops the edges from crossing.
void InflateRectF(TRectF& R, float DX, float DY)
{
  R.Left -= DX;
  R.Top -= DY;
  R.Right += DX;
  R.Bottom += DY;
}

namespace {
// One scan for both point types; the accessors X and Y hide that their fields are spelled
// differently. Right and Bottom hold the largest coordinates themselves, so an integer caller that
// needs an exclusive edge adds it afterwards.
template <class TP, class TR, class GX, class GY>
TR BoundsOf(std::span<const TP> P, GX X, GY Y)
{
  TR R{};
  if (P.empty())
    return R;
  // Seeding from the first point rather than from zero keeps the origin out of the bounds. It also
  // makes the else-if tests below valid, because the minimum never exceeds the maximum.
  R.Left = R.Right = X(P[0]);
  R.Top = R.Bottom = Y(P[0]);
  for (size_t i = 1; i < P.size(); ++i) {
    const auto PX = X(P[i]), PY = Y(P[i]);
    if (PX < R.Left)
      R.Left = PX;
    else if (PX > R.Right)
      R.Right = PX;
    if (PY < R.Top)
      R.Top = PY;
    else if (PY > R.Bottom)
      R.Bottom = PY;
  }
  return R;
}
} // namespace

TRect PolygonBounds(std::span<const TPoint> P)
{
  if (P.empty())
    return TRect{};
  return RectFromPolygon(P, static_cast<int32_t>(P.size()));
}

TRectF PolygonBounds(std::span<const TPointFloat> P)
{
  return BoundsOf<TPointFloat, TRectF>(
      P, [](const TPointFloat& A) { return A.x; }, [](const TPointFloat& A) { return A.y; });
}

TRect RectFromPolygon(std::span<const TPoint> Points, int32_t NumPoints)
{
  // Clamps the count to the points present, and a negative count becomes 0 before the cast, which
  // would otherwise turn it into a huge size.
  const size_t N = std::min<size_t>(Points.size(), NumPoints < 0 ? 0 : static_cast<size_t>(NumPoints));
  if (N == 0)
    return TRect{};
  TRect R = BoundsOf<TPoint, TRect>(
      Points.first(N), [](const TPoint& A) { return A.X; }, [](const TPoint& A) { return A.Y; });
  // Makes the right and bottom edges exclusive: points (2,3) and (5,9) give (2,3,6,10), and a
  // single point gives a rectangle one pixel wide and high.
  R.Right += 1;
  R.Bottom += 1;
  return R;
}

TRect RectFromTriangle(const TTrianglePoints& Points) { return RectFromPolygon(Points, 3); }

// Converts to double before multiplying, since 50000 * 50000 already exceeds 32 bits.
float ZuzHypot(int32_t X, int32_t Y) { return static_cast<float>(std::sqrt(double(X) * X + double(Y) * Y)); }
float ZuzHypot(float X, float Y) { return std::sqrt(X * X + Y * Y); }

TRect RectFromCenter(int32_t XCenter, int32_t YCenter, int32_t XRadius, int32_t YRadius)
{
  if (YRadius == 0)
    YRadius = XRadius;
  return TRect{XCenter - XRadius, YCenter - YRadius, XCenter + XRadius, YCenter + YRadius};
}

TPointArray RoundPoints(std::span<const TPointFloat> P)
{
  TPointArray R(P.size());
  for (size_t i = 0; i < P.size(); ++i)
    R[i] = TPoint{PixelRound(P[i].x), PixelRound(P[i].y)};
  return R;
}

// Tests the sign of the cross product of the edges leaving P2. With Y growing downwards, (0,0),
// (10,0), (10,10) gives -10 * 10 - 0 * 0 = -100, so a clockwise turn on the screen is true. Points
// on one line give 0 and therefore false. The 64-bit operands keep the differences and products
// from overflowing at ordinary coordinates.
bool ZuzCull(const TPoint& P1, const TPoint& P2, const TPoint& P3)
{
  return (int64_t(P1.X) - P2.X) * (int64_t(P3.Y) - P2.Y) - (int64_t(P3.X) - P2.X) * (int64_t(P1.Y) - P2.Y) < 0;
}

// The first three corners decide for the whole face; the fourth is not looked at.
bool ZuzCull(const TFourPoints& P) { return ZuzCull(P[0], P[1], P[2]); }

bool ZuzCull(const TPointFloat& P1, const TPointFloat& P2, const TPointFloat& P3)
{
  return (P1.x - P2.x) * (P3.y - P2.y) - (P3.x - P2.x) * (P1.y - P2.y) < 0;
}

bool PointInPolygon(const TPoint& P, std::span<const TPoint> Q)
{
  const size_t N = Q.size();
  if (N == 0)
    return false;
  bool Inside = false;
  // Starting j at the last vertex makes the first edge the closing one, so the polygon need not
  // repeat its first point.
  size_t j = N - 1;
  for (size_t i = 0; i < N; ++i) {
    // Each edge includes its upper end and excludes its lower one, so a vertex level with P is not
    // counted twice where two edges pass through it. Horizontal edges fail both halves, which also
    // keeps the divisor below from being 0.
    if (((Q[i].Y <= P.Y) && (P.Y < Q[j].Y)) || ((Q[j].Y <= P.Y) && (P.Y < Q[i].Y))) {
      // The product in 32 bits, the division in floating point.
      const int32_t Product = static_cast<int32_t>(static_cast<int64_t>(Q[j].X - Q[i].X) * (P.Y - Q[i].Y));
      // Finds X where the edge meets P's row and toggles when P is at or left of it. For the edge
      // (0,0) to (10,10) and P (3,5), the crossing is 10 * 5 / 10 + 0 = 5, so P toggles.
      if (P.X <= double(Product) / double(Q[j].Y - Q[i].Y) + Q[i].X)
        Inside = !Inside;
    }
    j = i;
  }
  return Inside;
}

// Stops at the first point outside. An empty P1 gives true, while an empty P2 gives false for a P1
// that has points.
bool PolygonInPolygon(std::span<const TPoint> P1, std::span<const TPoint> P2)
{
  for (const TPoint& P : P1)
    if (!PointInPolygon(P, P2))
      return false;
  return true;
}

// Uses the shoelace sums for three or more points; one point is its own centroid and two give
// their midpoint, as neither encloses an area to divide by.
TPointFloat PolygonCentroid(std::span<const TPoint> P)
{
  const size_t N = P.size();
  if (N == 0)
    return TPointFloat{};
  if (N == 1)
    return TPointFloat{float(P[0].X), float(P[0].Y)};
  if (N == 2)
    return TPointFloat{float((P[0].X + P[1].X) * 0.5), float((P[0].Y + P[1].Y) * 0.5)};
  int64_t A = 0;
  double CX = 0, CY = 0;
  for (size_t i = 0; i < N; ++i) {
    const size_t k = (i + 1) % N;
    // Cross product of one edge, positive or negative by winding. Its sum A is twice the signed
    // area, and the same sign enters CX and CY, so it cancels and either winding gives the same
    // centroid.
    const int64_t E = int64_t(P[i].X) * P[k].Y - int64_t(P[k].X) * P[i].Y;
    A += E;
    CX += double(E) * (P[i].X + P[k].X);
    CY += double(E) * (P[i].Y + P[k].Y);
  }
  // Points that enclose no net area, such as three on a line, return (0,0) instead of dividing by
  // zero.
  if (A == 0)
    return TPointFloat{};
  // The divisor is six times the signed area. For the square (0,0), (2,0), (2,2), (0,2), A is 8
  // and CX and CY are both 24, so F is 1/24 and the centroid is (1,1).
  const double F = 1.0 / (A * 0.5 * 6);
  return TPointFloat{float(CX * F), float(CY * F)};
}

// --- persistent points -------------------------------------------------------------

namespace {
// These references exist for their initialisers, which publish the classes during static
// initialisation. They run from top to bottom, so a point class comes after the TPointBlock it
// names as its parent.
[[maybe_unused]] const TClassInfo& PointBlockClass = PublishClass<TPointBlock>("TPointBlock", "TPersistent");
[[maybe_unused]] const TClassInfo& PointXYClass = PublishClass<TPointXYFloat>(
    "TPointXYFloat", "TPointBlock",
    {
        PropFloat("X", &TPointXYFloat::X, &TPointXYFloat::SetX).Stored(&TPointXYFloat::IsXStored),
        PropFloat("Y", &TPointXYFloat::Y, &TPointXYFloat::SetY).Stored(&TPointXYFloat::IsYStored),
    });
[[maybe_unused]] const TClassInfo& PointXYZClass = PublishClass<TPointXYZFloat>(
    "TPointXYZFloat", "TPointBlock",
    {
        PropFloat("X", &TPointXYZFloat::X, &TPointXYZFloat::SetX).Stored(&TPointXYZFloat::IsXStored),
        PropFloat("Y", &TPointXYZFloat::Y, &TPointXYZFloat::SetY).Stored(&TPointXYZFloat::IsYStored),
        PropFloat("Z", &TPointXYZFloat::Z, &TPointXYZFloat::SetZ).Stored(&TPointXYZFloat::IsZStored),
        PropFloat("Value", &TPointXYZFloat::Value, &TPointXYZFloat::SetValue).Stored(false),
    });
[[maybe_unused]] const TClassInfo& VisualBlockClass =
    PublishClass<TVisualBlock>("TVisualBlock", "TComponent",
                               {
                                   PropObj("Location", &TVisualBlock::Location, &TVisualBlock::SetLocation),
                                   PropObj("Size", &TVisualBlock::Size, &TVisualBlock::SetSize),
                               });

} // namespace

// The reader captures Read by value, so the callback remains valid after this call returns. The
// writer has no value to fetch: the entry's presence carries the information, and HasData decides
// whether it is there.
void DefineZero(TFiler* Filer, const char* Name, bool HasData, const std::function<void(bool)>& Read)
{
  Filer->DefineProperty(
      QString::fromLatin1(Name), [Read](TReader& R) { Read(R.ReadBoolean()); },
      [](TWriter& W) { W.WriteBoolean(true); }, HasData);
}

// Only stores the owner, without owning it or calling it. That matters because TVisualBlock
// creates its points while it is itself under construction, when its pure virtual Repaint can't be
// called yet.
TPointBlock::TPointBlock(TVisualBlock* AOwner, TNotifyEvent ChangedEvent)
    : FOnChanged(std::move(ChangedEvent)), IOwner(AOwner)
{
}

String TPointBlock::ClassName() const { return QStringLiteral("TPointBlock"); }

// The handler runs first, so whatever it adjusts is in place before the repaint. Both the handler
// and the owner are optional.
void TPointBlock::DoChanged()
{
  if (FOnChanged)
    FOnChanged(this);
  if (IOwner)
    IOwner->Repaint();
}

TPointXYFloat::TPointXYFloat(TVisualBlock* AOwner, float AValue, TNotifyEvent ChangedEvent)
    : TPointBlock(AOwner, std::move(ChangedEvent)), IDefault(AValue), Point{AValue, AValue}
{
}

String TPointXYFloat::ClassName() const { return QStringLiteral("TPointXYFloat"); }

// Copies the coordinates alone; the default, handler and owner stay those of this object. It
// notifies even when the coordinates were already equal.
void TPointXYFloat::Assign(TPersistent* Source)
{
  if (auto* P = dynamic_cast<TPointXYFloat*>(Source)) {
    Point = P->Point;
    DoChanged();
    return;
  }
  TPointBlock::Assign(Source);
}

void TPointXYFloat::SetX(float Value)
{
  if (Point.x == Value)
    return;
  Point.x = Value;
  DoChanged();
}

void TPointXYFloat::SetY(float Value)
{
  if (Point.y == Value)
    return;
  Point.y = Value;
  DoChanged();
}

// Sets the field without DoChanged, so reading the entry triggers no repaint. False leaves the
// coordinate as it was.
void TPointXYFloat::ReadXZero(bool Value)
{
  if (Value)
    Point.x = 0;
}

void TPointXYFloat::ReadYZero(bool Value)
{
  if (Value)
    Point.y = 0;
}

// With a default of 5 and X at 0, IsXStored is false and WritesXZero true, so only "XZero" is
// written. A new object starts at 5, and reading that entry brings it to 0.
void TPointXYFloat::DefineProperties(TFiler* Filer)
{
  TPointBlock::DefineProperties(Filer);
  DefineZero(Filer, "XZero", WritesXZero(), [this](bool V) { ReadXZero(V); });
  DefineZero(Filer, "YZero", WritesYZero(), [this](bool V) { ReadYZero(V); });
}

// The default is narrowed to float just like the coordinates, so an untouched coordinate compares
// equal to IDefault even for a value such as 0.1.
TPointXYZFloat::TPointXYZFloat(TVisualBlock* AOwner, double AValue, TNotifyEvent ChangedEvent)
    : TPointBlock(AOwner, std::move(ChangedEvent)),
      IDefault(static_cast<float>(AValue)), Point{static_cast<float>(AValue), static_cast<float>(AValue),
                                                  static_cast<float>(AValue)}
{
}

String TPointXYZFloat::ClassName() const { return QStringLiteral("TPointXYZFloat"); }

void TPointXYZFloat::Assign(TPersistent* Source)
{
  if (auto* P = dynamic_cast<TPointXYZFloat*>(Source)) {
    Point = P->Point;
    DoChanged();
    return;
  }
  TPointBlock::Assign(Source);
}

void TPointXYZFloat::SetX(float Value)
{
  if (Point.X == Value)
    return;
  Point.X = Value;
  DoChanged();
}

void TPointXYZFloat::SetY(float Value)
{
  if (Point.Y == Value)
    return;
  Point.Y = Value;
  DoChanged();
}

void TPointXYZFloat::SetZ(float Value)
{
  if (Point.Z == Value)
    return;
  Point.Z = Value;
  DoChanged();
}

// Fills all three coordinates before a single notification; going through the separate setters
// could notify three times with half-updated points.
void TPointXYZFloat::SetValue(float Value)
{
  Point = TPoint3DFloat{Value, Value, Value};
  DoChanged();
}

void TPointXYZFloat::SetPoint(float X, float Y, float Z)
{
  Point = TPoint3DFloat{X, Y, Z};
  DoChanged();
}

void TPointXYZFloat::SetPoint(const TPoint3DFloat& Value)
{
  Point = Value;
  DoChanged();
}

TPoint3D TPointXYZFloat::AsRound() const
{
  return TPoint3D{PixelRound(Point.X), PixelRound(Point.Y), PixelRound(Point.Z)};
}

void TPointXYZFloat::ReadZZero(bool Value)
{
  if (Value)
    Point.Z = 0;
}

void TPointXYZFloat::DefineProperties(TFiler* Filer)
{
  TPointBlock::DefineProperties(Filer);
  DefineZero(Filer, "ZZero", WritesZZero(), [this](bool V) { ReadZZero(V); });
}

// --- visual blocks -----------------------------------------------------------------------

TVisualBlock::TVisualBlock(TComponent* AOwner)
    : TComponent(AOwner), FLocation(std::make_unique<TPointXYZFloat>(this, 0.0)),
      FSize(std::make_unique<TPointXYZFloat>(this, 100.0, [this](TObject* S) { SizeChanged(S); }))
{
}

TVisualBlock::~TVisualBlock() = default;

String TVisualBlock::ClassName() const { return QStringLiteral("TVisualBlock"); }

// Each nested Assign notifies this block in turn, so the size handler and repaints run before
// IsCloneable is copied.
void TVisualBlock::Assign(TPersistent* Source)
{
  if (auto* B = dynamic_cast<TVisualBlock*>(Source)) {
    FLocation->Assign(B->FLocation.get());
    FSize->Assign(B->FSize.get());
    IsCloneable = B->IsCloneable;
    return;
  }
  TComponent::Assign(Source);
}

// Empty defaults, so a concrete block overrides these only if it uses path points or reacts to
// size changes.
void TVisualBlock::AddPathPoint(float, float, TColor) {}
void TVisualBlock::ClearPath() {}
void TVisualBlock::SizeChanged(TObject*) {}

// Copies into the block's own point, so pointers obtained from Location() remain valid and Value
// stays with the caller.
void TVisualBlock::SetLocation(TPointXYZFloat* Value)
{
  FLocation->Assign(Value);
  Repaint();
}

void TVisualBlock::SetSize(TPointXYZFloat* Value)
{
  FSize->Assign(Value);
  Repaint();
}

// Writes the fields directly, so placing a block before drawing starts neither SizeChanged nor
// Repaint. The element's depth becomes the block's Y and the rectangle's height its Z extent:
// (10,20,50,80) with depths 0 and 30 gives a size of (40,30,60), centred at X 30 and Y 15.
void TVisualBlock::SetBounds(const TRect& R, float Z0, float Z1, int32_t)
{
  FLocation->Point.X = static_cast<float>((R.Left + R.Right) * 0.5);
  FLocation->Point.Y = static_cast<float>((Z0 + Z1) * 0.5);
  FSize->Point.X = static_cast<float>(std::abs(R.Right - R.Left));
  FSize->Point.Y = std::fabs(Z0 - Z1);
  FSize->Point.Z = static_cast<float>(std::abs(R.Bottom - R.Top));
  FLocation->Point.Z = static_cast<float>((R.Bottom - R.Top) - (R.Top + R.Bottom) * 0.5);
}

// --- bitmaps ------------------------------------------------------------------------------

void ZuzSetBitmapSize(TBitmap* Bitmap, int32_t Width, int32_t Height)
{
  if (Bitmap->Width() != Width || Bitmap->Height() != Height)
    Bitmap->SetSize(Width, Height);
}

bool ZuzSetBitmapDPI(TStream& Stream, int32_t DPI)
{
  // Converts dots per inch to pixels per metre: 96 gives 3780, or 0x0EC4, stored low byte first as
  // C4 0E.
  const int32_t V = PixelRound(DPI * 39.370079);
  const uint16_t Low = static_cast<uint16_t>(V & 0xFFFF);
  const unsigned char Bytes[2] = {static_cast<unsigned char>(Low & 0xFF), static_cast<unsigned char>(Low >> 8)};
  // Positions count from the start of the stream, so the BMP header must begin there. The second
  // seek skips the untouched upper half of the first field. If the second write fails, the first
  // resolution has already been changed.
  Stream.SetPosition(38);
  if (Stream.Write(Bytes, 2) != 2)
    return false;
  Stream.SetPosition(42);
  return Stream.Write(Bytes, 2) == 2;
}

void ZuzSetBitmapDPI(TBitmap* Bitmap, int32_t DPI)
{
  // What the stream form does to the BMP header: the low halves of the two
  // resolution fields take the 16-bit value, their upper halves stay.
  const int32_t V = PixelRound(DPI * 39.370079) & 0xFFFF;
  Bitmap->SetPelsPerMeter((Bitmap->PelsPerMeterX() & ~0xFFFF) | V, (Bitmap->PelsPerMeterY() & ~0xFFFF) | V);
}
