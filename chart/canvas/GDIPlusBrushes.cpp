// Brushes of the anti-aliased canvas: plain, hatch and picture brushes,
// linear and path gradients with their colour stops, the gradient fill, the
// lighting highlight of pie slices and smooth shadows.
#include "platform/Bitmap.h"
#include "platform/CanvasMath.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "platform/GDIPlusGraphics.h"
#include "platform/GDIPlusObjects.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"

#include <QImage>
#include <QPainterPath>

#include <cmath>

namespace {

// HatchStyle wins from hs05Percent upwards; below that the pattern follows from Style, and a style
// without a case of its own becomes a diagonal cross.
int32_t GetHatchStyle(TZuzBrush* Brush)
{
  if (Brush->HatchStyle() >= hs05Percent)
    return Brush->HatchStyle();
  switch (Brush->Style()) {
  case bsHorizontal:
    return hsHorizontal;
  case bsVertical:
    return hsVertical;
  case bsFDiagonal:
    return hsForwardDiagonal;
  case bsBDiagonal:
    return hsBackwardDiagonal;
  case bsCross:
    return hsCross;
  default:
    return hsDiagonalCross;
  }
}

// Gives the axis of the gradient, not its sense: gdTopBottom and gdBottomTop are both vertical.
// The sense comes from the order of the colours, which InvertedGradient decides. The default takes
// in gdLeftRight and gdRightLeft.
TGPLinearGradientMode GetLinearGradientDirection(TGradientDirection D)
{
  switch (D) {
  case gdTopBottom:
  case gdBottomTop:
    return LinearGradientModeVertical;
  case gdFromTopLeft:
  case gdDiagonalDown:
    return LinearGradientModeForwardDiagonal;
  case gdFromBottomLeft:
  case gdDiagonalUp:
    return LinearGradientModeBackwardDiagonal;
  default:
    return LinearGradientModeHorizontal;
  }
}

QRectF ToQ(const TRectF& R) { return QRectF(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }

} // namespace

// --- plain brushes -------------------------------------------------------------------

std::unique_ptr<TGPBrush> TGDIPlusCanvas::CreateNewBrush(TZuzBrush* Brush, uint8_t Alpha)
{
  // A picture outranks the bitmap, and both outrank Style. The filtered image is tried first, then
  // the unfiltered one; when neither can be drawn, the tests below still find a brush.
  if (Brush->HasGraphic()) {
    const TGraphic* G = Brush->Image()->Filtered();
    const QImage* I = G ? G->DrawnImage() : nullptr;
    if (!I)
      I = Brush->Image()->Graphic()->DrawnImage();
    if (I)
      return CreateBrushImage(*I, Alpha);
  }
  if (TBitmap* B = Brush->Bitmap(); B && !B->Empty())
    return CreateBrushImage(*B->DrawnImage(), Alpha);
  if (Brush->Style() == bsSolid)
    return TGPBrush::Solid(GDIPColor(Brush->Color(), Alpha));
  // A clear brush lets everything through (a hatch would paint a pattern).
  if (Brush->Style() == bsClear)
    return TGPBrush::Solid(0);
  // Both hatch colours get the same alpha, so the gaps of the pattern fade together with its
  // lines.
  return TGPBrush::Hatch(GetHatchStyle(Brush), GDIPColor(Brush->Color(), Alpha), GDIPColor(Brush->BackColor(), Alpha));
}

std::unique_ptr<TGPBrush> TGDIPlusCanvas::CreateBrushImage(const QImage& Image, uint8_t Alpha)
{
  // Full opacity needs no adjusted copy of the image. Below it the alpha is worked into the pixels
  // first, and the texture is then made at 255 so that the fading is not applied twice.
  if (Alpha == 255)
    return TGPBrush::Texture(Image, 255);
  return TGPBrush::Texture(CreateImgAttributes(Alpha)->Adjusted(Image), 255);
}

std::unique_ptr<TGPImageAttributes> TGDIPlusCanvas::CreateImgAttributes(uint8_t Alpha)
{
  TGPColorMatrix M;
  // Ones on the diagonal leave the colours as they are; the fourth entry then scales alpha. An
  // Alpha of 128 gives 128 / 255, about 0.5.
  for (int I = 0; I < 5; ++I)
    M.M[I][I] = 1;
  M.M[3][3] = Alpha / 255.0f;
  auto A = std::make_unique<TGPImageAttributes>();
  A->SetColorMatrix(M, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap);
  return A;
}

// Transparency is handed on as an alpha here: 255 leaves the colours opaque and 0 makes them
// invisible.
std::unique_ptr<TGPBrush> TGDIPlusCanvas::GBrush() { return CreateNewBrush(FBrush.get(), Transparency); }
std::unique_ptr<TGPBrush> TGDIPlusCanvas::GBrush(TZuzBrush* Brush) { return CreateNewBrush(Brush, Transparency); }
std::unique_ptr<TGPBrush> TGDIPlusCanvas::GBrush(const TRect& Rect) { return GBrush(FBrush.get(), Rect); }

std::unique_ptr<TGPBrush> TGDIPlusCanvas::GBrush(TZuzBrush* Brush, const TRect& Rect)
{
  return GBrush(Brush, TRectF{float(Rect.Left), float(Rect.Top), float(Rect.Right), float(Rect.Bottom)});
}

std::unique_ptr<TGPBrush> TGDIPlusCanvas::GBrush(TZuzBrush* Brush, const TRectF& Rect)
{
  // Clear is tested before the gradient, so a clear brush paints nothing even when its gradient is
  // on.
  if (Brush->Style() == bsClear || !Brush->HasGradient())
    return CreateNewBrush(Brush, Transparency);
  TZuzGradient* G = Brush->Gradient();
  if (G->Colors()->Count() == 0)
    return CreateNewBrush(Brush, Transparency);
  TRectF T = G->CustomTargetRectangle();
  // The gradient's own target rectangle is passed over when both its sizes are 0; one with a
  // single zero size is still used.
  if (T.Width() == 0 && T.Height() == 0)
    T = Rect;
  if (G->Direction() == gdFromCenter || G->Direction() == gdRadial)
    return CreateCircular(G, G->Direction() == gdFromCenter, T);
  return CreateLinearGradient(G, ToQ(MakeRect(T)));
}

// Takes in one more pixel to the right and below: 0..100 becomes 0..101. A rectangle of no width
// therefore still gives a gradient one pixel wide.
TRectF TGDIPlusCanvas::MakeRect(const TRectF& R) { return TRectF{R.Left, R.Top, R.Right + 1, R.Bottom + 1}; }

std::unique_ptr<TGPBrush> TGDIPlusCanvas::CreateCircular(TCustomZuzGradient* Gradient, bool Rectangular,
                                                         const TRectF& T)
{
  std::unique_ptr<TGPBrush> B;
  if (Rectangular) {
    QPainterPath P;
    P.addRect(ToQ(MakeRect(T)));
    B = TGPBrush::PathGradient(P);
  } else {
    // The ellipse is made half as large again as the target so that it covers the target's
    // corners, which an ellipse inscribed in it would miss. A target of 0..100 grows by 25 on both
    // sides to -25..125, and the extra pixel makes it -26..126.
    const float QW = T.Width() / 4, QH = T.Height() / 4;
    const TRectF T2{T.Left - QW, T.Top - QH, T.Right + QW, T.Bottom + QH};
    B = TGPBrush::EllipseGradient(QRectF(T2.Left - 1, T2.Top - 1, T2.Right + 2 - T2.Left, T2.Bottom + 2 - T2.Top));
  }
  // The offsets are in pixels from the middle of the target, not of the enlarged ellipse: for
  // 0..100 and a RadialX of 10 the centre lies at 60.
  B->SetCenterPoint(
      QPointF((T.Left + T.Right) * 0.5 + Gradient->RadialX(), (T.Top + T.Bottom) * 0.5 + Gradient->RadialY()));
  SetGradientColors(Gradient, *B);
  return B;
}

std::unique_ptr<TGPBrush> TGDIPlusCanvas::GBrush(TZuzBrush* Brush, std::span<const TPoint> Points)
{
  TPointFloatArray F(Points.size());
  for (size_t i = 0; i < Points.size(); ++i)
    F[i] = TPointFloat{float(Points[i].X), float(Points[i].Y)};
  return GBrush(Brush, std::span<const TPointFloat>(F));
}

// Goes by the number of stops and does not ask whether the gradient is switched on or the brush is
// clear, as the rectangle form does; the caller has to have settled that.
std::unique_ptr<TGPBrush> TGDIPlusCanvas::GBrush(TZuzBrush* Brush, std::span<const TPointFloat> Points)
{
  TZuzGradient* G = Brush->Gradient();
  if (G->Colors()->Count() == 0)
    return CreateNewBrush(Brush, Transparency);
  // A filled IGradientPolygon replaces the points as the area the gradient is spread over.
  // DrawLighting uses this to lay one gradient over a whole ellipse while a single slice is
  // painted.
  const std::span<const TPointFloat> Outline =
      IGradientPolygon.empty() ? Points : std::span<const TPointFloat>(IGradientPolygon);
  if (Outline.empty())
    return CreateNewBrush(Brush, Transparency);
  QPainterPath P;
  P.setFillRule(Qt::OddEvenFill);
  P.moveTo(Outline[0].x, Outline[0].y);
  for (size_t i = 1; i < Outline.size(); ++i)
    P.lineTo(Outline[i].x, Outline[i].y);
  P.closeSubpath();
  // From here on the bounding box stands for the outline; its shape has no further effect on the
  // brush.
  QRectF B = P.boundingRect();
  const TGradientDirection D = G->Direction();
  if (D != gdRadial && D != gdFromCenter)
    return CreateLinearGradient(G, B);
  std::unique_ptr<TGPBrush> Result;
  if (D == gdRadial) {
    // A quarter of the size, rounded to whole pixels, is added on both sides: a box 100 wide
    // becomes 150 wide.
    const double A = double(Round(B.width() * 0.25)), C = double(Round(B.height() * 0.25));
    B.adjust(-A, -C, A, C);
    Result = TGPBrush::EllipseGradient(B);
  } else {
    QPainterPath R;
    R.addRect(B);
    Result = TGPBrush::PathGradient(R);
  }
  // Without offsets the brush keeps its own centre unrounded; with them the centre is first
  // rounded to whole pixels.
  if (G->RadialX() != 0 || G->RadialY() != 0) {
    const QPointF C = Result->CenterPoint();
    Result->SetCenterPoint(QPointF(double(Round(C.x()) + G->RadialX()), double(Round(C.y()) + G->RadialY())));
  }
  SetGradientColors(G, *Result);
  return Result;
}

// --- linear gradients and colour stops ------------------------------------------------------

bool TGDIPlusCanvas::InvertedGradient(TCustomZuzGradient* Gradient)
{
  // True lays the stops in list order from position 0. For the other directions, gdRadial and
  // gdFromCenter among them, the list is laid backwards, so the first stop lands at position 1,
  // the centre of a path gradient.
  switch (Gradient->Direction()) {
  case gdBottomTop:
  case gdRightLeft:
  case gdFromBottomLeft:
  case gdDiagonalDown:
    return true;
  default:
    return false;
  }
}

// Base angle in degrees, used when the gradient has an angle of its own, which
// CreateLinearGradient adds: gdTopBottom with 30 runs at 120.
int32_t TGDIPlusCanvas::GradientAngle(TGradientDirection Direction)
{
  switch (Direction) {
  case gdTopBottom:
    return 90;
  case gdBottomTop:
    return 270;
  case gdRightLeft:
    return 180;
  case gdFromTopLeft:
    return 45;
  case gdFromBottomLeft:
    return 135;
  case gdDiagonalUp:
    return 45;
  case gdDiagonalDown:
    return 135;
  default:
    return 0;
  }
}

TGPColor TGDIPlusCanvas::GradientToColor(TZuzGradientColor* Stop)
{
  return GDIPColor(Stop->Color(), ApplyTransparency(Stop->Transparency()));
}

void TGDIPlusCanvas::GetGradientStartEnd(TCustomZuzGradient* Gradient, TGPColor& StartColor, TGPColor& EndColor)
{
  TZuzGradientColors* C = Gradient->Colors();
  const int32_t N = C->Count();
  // Without stops both ends become fully transparent; Items(0) and Items(N - 1) below need at
  // least one.
  if (N == 0) {
    StartColor = EndColor = 0;
    return;
  }
  const TGPColor First = GradientToColor(C->Items(0)), Last = GradientToColor(C->Items(N - 1));
  if (InvertedGradient(Gradient)) {
    StartColor = First;
    EndColor = Last;
  } else {
    StartColor = Last;
    EndColor = First;
  }
}

// Writes the blend into IBlendColors and IBlendPositions, buffers of the canvas that the next call
// overwrites, and returns the number of entries used in Count.
void TGDIPlusCanvas::GetColorBlend(TCustomZuzGradient* Gradient, int32_t& Count)
{
  TZuzGradientColors* C = Gradient->Colors();
  const int32_t N = C->Count();
  Count = std::min(N, BlendCapacity);
  // More stops than the blend holds: an even selection of them, the first
  // and the last always among it.
  auto Source = [&](int32_t k) {
    if (N <= BlendCapacity)
      return k;
    // k = 0 gives stop 0 and k = BlendCapacity - 1 gives stop N - 1; the rest are spaced evenly
    // between them by index, not by offset.
    return static_cast<int32_t>(Round(double(k) * (N - 1) / (BlendCapacity - 1)));
  };
  const bool Inverted = InvertedGradient(Gradient);
  for (int32_t i = 0; i < Count; ++i) {
    // When not inverted, the list is read from its end and the offsets are mirrored, which keeps
    // the positions rising. Stops at 0, 0.3 and 1 become positions 0, 0.7 and 1, with the last
    // stop's colour first.
    TZuzGradientColor* Stop = C->Items(Inverted ? Source(i) : Source(Count - 1 - i));
    const double Offset = std::clamp(Stop->Offset(), 0.0, 1.0);
    IBlendPositions[static_cast<size_t>(i)] = static_cast<float>(Inverted ? Offset : 1.0 - Offset);
    IBlendColors[static_cast<size_t>(i)] = GradientToColor(Stop);
  }
}

void TGDIPlusCanvas::SetGradientColors(TCustomZuzGradient* Gradient, TGPBrush& Brush)
{
  int32_t Count = 0;
  GetColorBlend(Gradient, Count);
  const size_t N = static_cast<size_t>(Count);
  Brush.SetInterpolationColors(std::span<const TGPColor>(IBlendColors.data(), N),
                               std::span<const float>(IBlendPositions.data(), N));
}

std::unique_ptr<TGPBrush> TGDIPlusCanvas::CreateLinearGradient(TCustomZuzGradient* Gradient, const QRectF& Rect)
{
  // These two colours are the whole gradient for one or two stops, which then run from edge to
  // edge whatever their offsets. From three stops on, the blend set below replaces them.
  TGPColor Start = 0, End = 0;
  GetGradientStartEnd(Gradient, Start, End);
  std::unique_ptr<TGPBrush> B =
      Gradient->Angle() == 0
          ? TGPBrush::Linear(Rect, Start, End, GetLinearGradientDirection(Gradient->Direction()))
          : TGPBrush::Linear(Rect, Start, End, float(GradientAngle(Gradient->Direction()) + Gradient->Angle()));
  if (Gradient->Colors()->Count() > 2)
    SetGradientColors(Gradient, *B);
  return B;
}

// --- gradient fill ------------------------------------------------------------------------------------

void TGDIPlusCanvas::GradientFill(const TRect& Rect, TColor StartColor, TColor EndColor, TGradientDirection Direction,
                                  int32_t Balance, int32_t RadialX, int32_t RadialY)
{
  // Leaves before the brush is touched, so a call without graphics does not change its gradient.
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  // The fill is made through the canvas brush's gradient, which keeps these
  // settings afterwards: a later fill with the brush is a gradient fill too
  // until the caller changes the brush. An angle the brush carried from an
  // earlier gradient is taken off, or the fill would not run in the
  // direction asked for.
  TZuzGradient* Grad = FBrush->Gradient();
  Grad->SetVisible(true);
  Grad->SetStartColor(StartColor);
  Grad->SetMidColor(clNone);
  Grad->SetEndColor(EndColor);
  Grad->SetDirection(Direction);
  Grad->SetBalance(Balance);
  Grad->SetRadialX(RadialX);
  Grad->SetRadialY(RadialY);
  Grad->SetAngle(0);
  FGPBrush = GBrush(FBrush.get(), Rect);
  G->FillRectangle(*FGPBrush, QRectF(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top));
}

// --- lighting ------------------------------------------------------------------------------------------

void TGDIPlusCanvas::DrawLighting(TEdgeStyle Edge, int32_t Z, const TRect& R0, const TRect& R1, const TRect& RInner,
                                  int32_t StartAngle, int32_t EndAngle, const TPoint& Middle, bool IsDonut)
{
  if (!GetGraphics())
    return;
  TZuzGradient Saved;
  TZuzGradient* G = FBrush->Gradient();
  // The highlights are painted through the canvas's own brush, so its gradient is copied before
  // the first change and put back at the end, as is the pen style. An early return added in
  // between would have to restore both.
  Saved.Assign(G);
  const TPenStyle OldPen = FPen->Style();
  FPen->SetStyle(psClear);
  // A slice that passes 0 degrees ends a turn further; none spans more than
  // a turn.
  if (EndAngle < StartAngle)
    EndAngle += 360;
  // A slice from 350 to 20 has become 350 to 380 by now; one from 0 to 400 is cut to 0 to 360.
  EndAngle = std::min(EndAngle, StartAngle + 360);
  const float ZF = float(Z);

  // Swaps the stops for white ones that differ in transparency alone: 0 is solid white and 100
  // lets the slice's colour through unchanged.
  auto SetStops = [&](std::initializer_list<std::pair<double, TZuzTransparency>> Stops) {
    TZuzGradientColors* C = G->Colors();
    C->BeginUpdate();
    C->Clear();
    for (const auto& S : Stops)
      C->Add(S.first, clWhite, S.second);
    C->EndUpdate();
  };

  // Top highlight: computed over the whole ellipse, shown inside the slice.
  IGradientPolygon.resize(361);
  // One point per degree, with both 0 and 360, so that the outline meets itself.
  for (int32_t A = 0; A <= 360; ++A)
    IGradientPolygon[static_cast<size_t>(A)] = PointFromCircle(R0, A, ZF, false);
  G->SetVisible(true);
  SetStops({{0.0, 0}, {1.0, 100}});
  G->SetAngle(0);
  G->SetDirection(gdRadial);
  // Moves the bright centre from the middle of the ellipse to the top left corner of its box: for
  // an R0 of 200 by 100 the shift is -100 and -50.
  G->SetRadialX(-((R0.Right - R0.Left) / 2));
  G->SetRadialY(-((R0.Bottom - R0.Top) / 2));
  TPointFloatArray Poly;
  // A pie slice starts at its middle point. A donut slice has no such point and is closed by the
  // inner arc instead.
  if (!IsDonut)
    Poly.push_back(TPointFloat{float(Middle.X), float(Middle.Y)});
  for (int32_t A = StartAngle; A <= EndAngle; ++A)
    Poly.push_back(PointFromCircle(R0, A, ZF, false));
  // The inner arc runs backwards so that the outline does not cross itself. A donut slice from 0
  // to 90 has 91 points on each arc, 182 together.
  if (IsDonut)
    for (int32_t A = EndAngle; A >= StartAngle; --A)
      Poly.push_back(PointFromCircle(RInner, A, ZF, false));
  PolygonFloat(Poly);

  // Side highlight over the band from 295 to 335 degrees.
  const bool ReachesBand = (StartAngle <= 295 && EndAngle >= 335) || (StartAngle >= 295 && StartAngle <= 335) ||
                           (EndAngle >= 295 && EndAngle <= 335);
  // The slice may contain the band, start in it or end in it. With edNone there is no side
  // highlight.
  if (Edge != TEdgeStyle::edNone && ReachesBand) {
    // The gradient spans the full band although the slice may cover just a part of it, so
    // neighbouring slices show pieces of one continuous highlight.
    IGradientPolygon.clear();
    for (int32_t A = 295; A <= 335; ++A)
      IGradientPolygon.push_back(PointFromCircle(R1, A, ZF, false));
    for (int32_t A = 335; A >= 295; --A)
      IGradientPolygon.push_back(PointFromCircle(R0, A, ZF, false));
    if (Edge == TEdgeStyle::edFlat) {
      // Clear at both ends and brightest halfway, where the transparency is 20.
      SetStops({{0.0, 100}, {0.5, 20}, {1.0, 100}});
      G->SetDirection(gdTopBottom);
      // Added to the 90 of gdTopBottom this makes 180, so the highlight changes sideways along the
      // band.
      G->SetAngle(90);
    } else {
      SetStops({{0.0, 0}, {1.0, 100}});
      G->SetDirection(gdRadial);
      const TRectF B = PolygonBounds(std::span<const TPointFloat>(IGradientPolygon));
      // Shifts the bright centre an eighth of the band's width to the left, and likewise upwards:
      // a width of 80 gives -10.
      G->SetRadialX(-int32_t(Round((B.Right - B.Left) * 0.125)));
      G->SetRadialY(-int32_t(Round((B.Bottom - B.Top) * 0.125)));
    }
    // Cuts the painted part to the slice: 300 to 400 leaves 300 to 335.
    const int32_t From = std::max(StartAngle, 295), To = std::min(EndAngle, 335);
    Poly.clear();
    for (int32_t A = From; A <= To; ++A)
      Poly.push_back(PointFromCircle(R1, A, ZF, false));
    for (int32_t A = To; A >= From; --A)
      Poly.push_back(PointFromCircle(R0, A, ZF, false));
    PolygonFloat(Poly);
  }

  FPen->SetStyle(OldPen);
  G->Assign(&Saved);
  G->DoChanged();
  // Left filled, this outline would be used for the next polygon filled with a gradient, because
  // GBrush prefers it to the polygon's own points.
  IGradientPolygon.clear();
}

// --- smooth shadows ---------------------------------------------------------------------------------------

void TGDIPlusCanvas::DrawSmoothShadow(const QPainterPath& Path, TColor Color, float Position)
{
  DrawSmoothShadowWith(TGPBrush::PathGradient(Path), Path, Color, Position);
}

void TGDIPlusCanvas::DrawSmoothShadowWith(std::unique_ptr<TGPBrush> Brush, const QPainterPath& Path, TColor Color,
                                          float Position)
{
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  TGPColor Mid = GDIPColor(Color);
  // White with an alpha of 0, so the shadow fades out completely at its edge.
  TGPColor EdgeColor = 0x00FFFFFF;
  // A metafile gets the opaque colour at the edge and inside alike, which makes the shadow a flat
  // fill without fading.
  if (FMetafiling)
    EdgeColor = Mid = GDIPColor(Color, 255);
  const TGPColor Colors[3] = {EdgeColor, Mid, Mid};
  // Position 0 is the edge and 1 the centre. With a Position of 0.1 the shadow fades in over the
  // outer tenth and keeps its full colour from there inwards.
  const float Positions[3] = {0.0f, std::clamp(Position, 0.0f, 1.0f), 1.0f};
  Brush->SetInterpolationColors(Colors, Positions);
  G->FillPath(*Brush, Path);
}

void TGDIPlusCanvas::SmoothShadow(TZuzShadow* AShadow, const TRect& R, bool IsEllipse, int32_t RoundSize,
                                  std::span<const TPoint> P, int32_t DonutPercent, double StartAngle, double EndAngle)
{
  TGPGraphics* G = GetGraphics();
  if (!G || !AShadow)
    return;
  QPainterPath Path;
  Path.setFillRule(Qt::OddEvenFill);
  bool Ellipse = false;
  // The first shape that applies wins: points, then a round size, then a rectangle, then the
  // donut, ellipse and pie. IsEllipse therefore has no effect when points or a round size are
  // given.
  if (!P.empty()) {
    Path.moveTo(P[0].X, P[0].Y);
    for (size_t i = 1; i < P.size(); ++i)
      Path.lineTo(P[i].X, P[i].Y);
    Path.closeSubpath();
  } else if (RoundSize != 0) {
    RoundRectPath(Path, R, RoundSize, RoundSize);
  } else if (!IsEllipse) {
    // A plain rectangle gets slightly rounded corners as well.
    RoundRectPath(Path, R, 4, 4);
  } else if (DonutPercent > 0) {
    DonutPath(Path, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2, (R.Right - R.Left) / 2, (R.Bottom - R.Top) / 2,
              StartAngle, EndAngle, DonutPercent);
  } else if (EndAngle - StartAngle == 360) {
    // Taken when the angles differ by exactly 360; another difference goes through FixAngles,
    // which supplies the start and sweep of a pie.
    Path.addEllipse(QRectF(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top));
    Ellipse = true;
  } else {
    double Start = 0, Sweep = 0;
    FixAngles(StartAngle, EndAngle, Start, Sweep);
    GPAddPie(Path, QRectF(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top), Start, Sweep);
  }
  if (AShadow->Smooth()) {
    // System colours (the top bit set) shadow in black.
    const TColor C = (AShadow->Color() & 0x80000000u) ? 0 : AShadow->Color();
    // A SmoothBlur of 0 fades over the outer 0.1 of the way to the centre, one of 50 over 0.2; the
    // drawing call limits the result to 0..1.
    const float Position = float(AShadow->SmoothBlur() * 0.002 + 0.1);
    // A full ellipse gets a brush made for ellipses; the other shapes get one built from their
    // path.
    if (Ellipse)
      DrawSmoothShadowWith(TGPBrush::EllipseGradient(QRectF(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top)), Path,
                           C, Position);
    else
      DrawSmoothShadow(Path, C, Position);
    return;
  }
  const auto B = TGPBrush::Solid(GDIPColor(AShadow->Color(), ApplyTransparency(AShadow->Transparency())));
  G->FillPath(*B, Path);
}
