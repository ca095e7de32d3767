// The GDI canvas's gradient fill: bands, rings, corner sweeps and diagonal
// lines of solid colour between two colours, and the gradient object's
// middle colour, angle and grey mode around them.
#include "platform/Canvas.h"
#include "platform/CanvasMath.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"

#include <cmath>

// Paints two-colour gradients as bands of solid colour. The overload taking a gradient object
// settles angle, grey mode and middle colour, then hands plain two-colour fills to the other
// overload, which puts the colours in order and picks a painter. The band painters share a
// TGradientBands: they set its divisor N, call BeginStyle, then choose a colour with
// CalcBrushColor before filling. The diagonal painter takes colours from CalcColor and draws pen
// lines instead. The device brush selection and the canvas pen are put back afterwards.
int32_t CenterGradientStep = 1;

TColor ApplyDark(TColor Color, uint8_t HowMuch)
{
  // Compares before subtracting because the channel is unsigned: 30 lowered by 64 would wrap to a
  // huge value instead of stopping at 0.
  auto D = [HowMuch](uint32_t C) { return C > HowMuch ? C - HowMuch : 0u; };
  return RGBColor(D(GetRValue(Color)), D(GetGValue(Color)), D(GetBValue(Color)));
}

TColor ApplyBright(TColor Color, uint8_t HowMuch)
{
  auto B = [HowMuch](uint32_t C) { return C + HowMuch >= 256 ? 255u : C + HowMuch; };
  return RGBColor(B(GetRValue(Color)), B(GetGValue(Color)), B(GetBValue(Color)));
}

TColor RGBA(int32_t R, int32_t G, int32_t B, int32_t A)
{
  return TColor(R) | (TColor(G) << 8) | (TColor(B) << 16) | (TColor(A) << 24);
}

namespace {

// One fill's working state: the start channels, the differences, the
// divisor and the device brush.
struct TGradientBands {
  TZuzCanvas3D* Canvas;
  TCanvas* DC;
  int32_t R0, G0, B0, DR, DG, DB;
  int32_t Balance;
  // Divisor of the colour steps. A painter sets it before asking for a colour, and it must be at
  // least 1 by then, as the linear branch of CalcColor divides by it.
  int32_t N = 1;
  // Last colour selected. It is 64 bits wide so that -1 can mean none yet without matching an RGB
  // colour.
  int64_t Last = -1;
  bool Fast = false;

  TGradientBands(TZuzCanvas3D* C, TColor Start, TColor End, int32_t ABalance)
      : Canvas(C), DC(C->ReferenceCanvas()), Balance(ABalance)
  {
    R0 = GetRValue(Start);
    G0 = GetGValue(Start);
    B0 = GetBValue(Start);
    DR = GetRValue(End) - R0;
    DG = GetGValue(End) - G0;
    DB = GetBValue(End) - B0;
  }

  void BeginStyle()
  {
    Last = -1;
    Fast = DC && ZuzSetDCBrushColor;
    if (Fast)
      DC->SelectDCBrush(true);
  }

  TColor CalcColor(int32_t Index) const
  {
    // Linear case, in 64-bit products so that a long fill cannot overflow. From red 200 to 100
    // with N = 255, index 51 gives 200 + 51 * -100 / 255 = 180.
    if (Balance == 50)
      return RGBColor(R0 + int64_t(Index) * DR / N, G0 + int64_t(Index) * DG / N, B0 + int64_t(Index) * DB / N);
    const double X = ZuzSigmoid(Index, Balance, N);
    return RGBColor(PixelRound(DR * X) + R0, PixelRound(DG * X) + G0, PixelRound(DB * X) + B0);
  }

  void CalcBrushColor(int32_t Index)
  {
    const TColor C = CalcColor(Index);
    // Neighbouring steps often round to the same colour, so the brush is left alone then.
    if (C == Last)
      return;
    Last = C;
    if (Fast)
      ZuzSetDCBrushColor(DC, C);
    else {
      DC->SetDCBrushColor(C);
      DC->SelectDCBrush(true);
    }
  }

  void Fill(int32_t L, int32_t T, int32_t R, int32_t B) { DC->PatBlt(TRect{L, T, R, B}); }
};

// Index 0 lies at the right or bottom edge and the bands advance towards the left or top, so the
// start colour ends up at the right or bottom.
void RectGradient(TGradientBands& G, const TRect& R, bool AlongX)
{
  const int32_t Size = AlongX ? R.Right - R.Left : R.Bottom - R.Top;
  const int32_t Steps = std::min(Size, 256);
  G.N = Steps - 1;
  G.BeginStyle();
  // A size of one pixel or less leaves N below 1, which CalcColor could not divide by, so nothing
  // is painted.
  if (G.N < 1)
    return;
  int32_t C = 0;
  for (int32_t i = 0; i < Steps; ++i) {
    G.CalcBrushColor(i);
    // Band edges come from the running total, not a fixed band width, so rounding leaves no gaps.
    // A size of 600 in 256 steps gives edges 2, 4, 7 and ends exactly at 600.
    const int32_t D = static_cast<int32_t>(int64_t(Size) * (i + 1) / Steps);
    if (AlongX)
      G.Fill(R.Right - D, R.Top, R.Right - C, R.Bottom);
    else
      G.Fill(R.Left, R.Bottom - D, R.Right, R.Bottom - C);
    C = D;
  }
}

// Grows a painted block out of the left corner, adding one column and one row per round. When one
// side is used up, the other goes on alone.
void FromCorner(TGradientBands& G, const TRect& R, bool FromTop)
{
  const int32_t W = R.Right - R.Left, H = R.Bottom - R.Top;
  const int32_t F = FromTop ? R.Top : R.Bottom;
  int32_t Y = F;
  G.N = std::max(W + H, 1);
  G.BeginStyle();
  int32_t J = 0, I = 0;
  bool Done = false;
  do {
    G.CalcBrushColor(I + J);
    if (!Done) {
      // In the first round this column lies left of the rectangle, but Y still equals F, so its
      // height is zero.
      const int32_t X = R.Left + I - 1;
      G.Fill(X, std::min(Y, F), X + 1, std::max(Y, F));
    }
    if (J < H) {
      ++J;
      if (FromTop)
        G.Fill(R.Left, Y, R.Left + I, Y + 1);
      else
        G.Fill(R.Left, Y - 1, R.Left + I, Y);
      if (FromTop) {
        if (Y < R.Bottom)
          ++Y;
      } else if (Y > R.Top) {
        --Y;
      }
    }
    if (I < W)
      ++I;
    else
      Done = true;
    // One more round paints the last column when the rows ran out first.
  } while (J < H || !Done);
}

void FromCenter(TGradientBands& G, const TRect& R)
{
  const int32_t W = R.Right - R.Left, H = R.Bottom - R.Top;
  // A step below 1 would keep the loop from advancing.
  const int32_t HalfW = W / 2, HalfH = H / 2, S = std::max(1, CenterGradientStep);
  G.N = std::max(HalfW + HalfH, 1);
  G.BeginStyle();
  if (W <= 0 || H <= 0)
    return;
  int32_t CY = 0, CX = 0;
  // Paints frames from the outer edge inwards. The shorter side stops at its half while the other
  // goes on: in 100 by 40, CY rests at 20 while CX runs on to 50.
  do {
    G.CalcBrushColor(CY + CX);
    const int32_t ColH = H - 2 * CY, RowW = W - 2 * CX;
    G.Fill(R.Left + CX, R.Top + CY, R.Left + CX + S, R.Top + CY + ColH);
    G.Fill(R.Right - CX - 1, R.Top + CY, R.Right - CX - 1 + S, R.Top + CY + ColH);
    G.Fill(R.Left + CX, R.Top + CY, R.Left + CX + RowW, R.Top + CY + S);
    G.Fill(R.Left + CX, R.Bottom - CY - S, R.Left + CX + RowW, R.Bottom - CY);
    if (CY < HalfH)
      CY += S;
    if (CX < HalfW)
      CX += S;
  } while (CY < HalfH || CX < HalfW);
}

void DiagonalGradient(TGradientBands& G, TRect R, bool Up)
{
  TPoint P, Q;
  if (Up) {
    P = Q = TPoint{R.Left, R.Bottom};
  } else {
    R.Top -= 1;
    R.Bottom -= 1;
    P = Q = TPoint{R.Left, R.Top};
  }
  const int64_t W = R.Right - R.Left, H = R.Bottom - R.Top;
  // Above 67,108,864 pixels, for example anything larger than 8192 by 8192, nothing is drawn.
  if (W * H > 0x4000000)
    return;
  const int32_t Total = static_cast<int32_t>(std::max(W, H) + std::min(W, H));
  G.N = std::clamp(Total - 1, 1, 255);
  TZuzPen* Pen = G.Canvas->Pen();
  // The pen belongs to the canvas, so its settings are kept here and restored after the lines.
  TZuzPen Saved;
  Saved.Assign(Pen);
  Pen->SetWidth(1);
  Pen->SetStyle(psSolid);
  Pen->SetMode(pmCopy);
  // P and Q leave the same corner along different edges, one pixel per round, and the line between
  // them sweeps to the opposite corner in W + H rounds.
  for (int32_t K = 0; K < Total; ++K) {
    Pen->SetColor(G.CalcColor(static_cast<int32_t>(int64_t(G.N) * K / Total)));
    G.Canvas->Line(P, Q);
    if (Up) {
      if (Q.X < R.Right)
        ++Q.X;
      else if (Q.Y > R.Top)
        --Q.Y;
      if (P.Y > R.Top)
        --P.Y;
      else if (P.X < R.Right)
        ++P.X;
    } else {
      if (Q.X < R.Right)
        ++Q.X;
      else if (Q.Y < R.Bottom)
        ++Q.Y;
      if (P.Y < R.Bottom)
        ++P.Y;
      else if (P.X < R.Right)
        ++P.X;
    }
  }
  Pen->Assign(&Saved);
}

TColor TryGrayColor(TColor C)
{
  const uint32_t G = (uint32_t(GetRValue(C)) + GetGValue(C) + GetBValue(C)) / 3;
  return RGBColor(G, G, G);
}

} // namespace

void TZuzCanvas3D::GradientFill(const TRect& Rect, TColor StartColor, TColor EndColor, TGradientDirection Direction,
                                int32_t Balance, int32_t RadialX, int32_t RadialY)
{
  if (!FCanvas)
    return;
  const TRect R = OrientRectangle(Rect);
  if (Direction == gdRadial) {
    TZuzGradient Temp;
    Temp.SetDirection(gdRadial);
    Temp.SetStartColor(StartColor);
    Temp.SetEndColor(EndColor);
    Temp.SetBalance(Balance);
    Temp.SetRadialX(RadialX);
    Temp.SetRadialY(RadialY);
    Temp.DrawRadial(this, R);
    return;
  }
  // The painters put their first colour at the bottom, right, outer frame or corner. The swap
  // makes the opposite directions, the centre and the corner fills reuse them with the colours
  // exchanged.
  if (Direction != gdTopBottom && Direction != gdLeftRight && Direction != gdDiagonalUp && Direction != gdDiagonalDown)
    std::swap(StartColor, EndColor);
  TGradientBands G(this, ColorToRGB(StartColor), ColorToRGB(EndColor), Balance);
  const bool WasDC = FCanvas->DCBrushSelected();
  switch (Direction) {
  case gdTopBottom:
  case gdBottomTop:
    RectGradient(G, R, false);
    break;
  case gdLeftRight:
  case gdRightLeft:
    RectGradient(G, R, true);
    break;
  case gdFromCenter:
    FromCenter(G, R);
    break;
  case gdFromTopLeft:
    FromCorner(G, R, true);
    break;
  case gdFromBottomLeft:
    FromCorner(G, R, false);
    break;
  case gdDiagonalUp:
    DiagonalGradient(G, R, true);
    break;
  case gdDiagonalDown:
    DiagonalGradient(G, R, false);
    break;
  case gdRadial:
    break;
  }
  FCanvas->SelectDCBrush(WasDC);
}

void TZuzCanvas3D::GradientFill(TCustomZuzGradient* Gradient, const TRect& Rect)
{
  if (Gradient->Angle() != 0) {
    Gradient->DrawRotated(this, Rect);
    return;
  }
  const TColor Mid0 = Gradient->MidColor();
  // Tested before the grey conversion, which would turn clNone into an ordinary grey.
  const bool HasMid = Mid0 != clNone;
  TColor Mid = Mid0, Start = Gradient->StartColor(), End = Gradient->EndColor();
  if (FMonochrome) {
    Mid = TryGrayColor(Mid);
    Start = TryGrayColor(Start);
    End = TryGrayColor(End);
  }
  const TGradientDirection D = Gradient->Direction();
  if (D == gdRadial) {
    GradientFill(Rect, Start, End, gdRadial, Gradient->Balance(), Gradient->RadialX(), Gradient->RadialY());
    return;
  }
  // The middle colour splits the four straight directions into two linear halves meeting at a
  // shared edge. Centre and corner fills ignore it but still lose their balance to 50; diagonals
  // ignore it and keep their balance.
  if (HasMid && D != gdDiagonalUp && D != gdDiagonalDown) {
    const int32_t MidY = (Rect.Top + Rect.Bottom) / 2, MidX = (Rect.Left + Rect.Right) / 2;
    const TRect Top{Rect.Left, Rect.Top, Rect.Right, MidY}, Bottom{Rect.Left, MidY, Rect.Right, Rect.Bottom};
    const TRect Left{Rect.Left, Rect.Top, MidX, Rect.Bottom}, Right{MidX, Rect.Top, Rect.Right, Rect.Bottom};
    switch (D) {
    case gdTopBottom:
      // The first colour lands at the bottom of a half, so the top half runs from Mid up to End
      // and the bottom half from Start up to Mid.
      GradientFill(Top, Mid, End, D, 50, 0, 0);
      GradientFill(Bottom, Start, Mid, D, 50, 0, 0);
      return;
    case gdBottomTop:
      GradientFill(Top, Start, Mid, D, 50, 0, 0);
      GradientFill(Bottom, Mid, End, D, 50, 0, 0);
      return;
    case gdLeftRight:
      GradientFill(Left, Mid, End, D, 50, 0, 0);
      GradientFill(Right, Start, Mid, D, 50, 0, 0);
      return;
    case gdRightLeft:
      GradientFill(Left, Start, Mid, D, 50, 0, 0);
      GradientFill(Right, Mid, End, D, 50, 0, 0);
      return;
    default:
      GradientFill(Rect, Start, End, D, 50, 0, 0);
      return;
    }
  }
  GradientFill(Rect, Start, End, D, Gradient->Balance(), 0, 0);
}
