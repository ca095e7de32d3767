// Drawn through the grid's GDI+ object layer, anti-aliased.
#include "grid/dropdown/DropDownGdip.h"

#include "grid/base/RurGDIP.h"

#include "platform/Canvas.h"
#include "platform/Graphics.h"

#include <cmath>
#include <memory>
#include <vector>

namespace DropDownGdip {

namespace {

TGPColor GdipColour(TColor C, uint8_t Alpha)
{
  const TColor Rgb = ColorToRGB(C);
  return MakeColor(Alpha, static_cast<uint8_t>(Rgb & 0xFF), static_cast<uint8_t>((Rgb >> 8) & 0xFF),
                   static_cast<uint8_t>((Rgb >> 16) & 0xFF));
}

// An anti-aliased surface on the canvas; nothing without one.
std::unique_ptr<TGPGraphics> GdipSurface(TCanvas* Canvas)
{
  if (!Canvas)
    return nullptr;
  auto G = std::make_unique<TGPGraphics>(Canvas);
  G->SetSmoothingMode(SmoothingModeAntiAlias);
  G->SetTextRenderingHint(TextRenderingHintAntiAlias);
  return G;
}

TGPRectF GdipRect(const TRect& R) { return TGPRectF{float(R.Left), float(R.Top), float(R.Width()), float(R.Height())}; }

TGPLinearGradientMode GdipMode(TLinearMode Mode)
{
  switch (Mode) {
  case lmHorizontal:
    return LinearGradientModeHorizontal;
  case lmForwardDiagonal:
    return LinearGradientModeForwardDiagonal;
  case lmBackwardDiagonal:
    return LinearGradientModeBackwardDiagonal;
  case lmVertical:
    break;
  }
  return LinearGradientModeVertical;
}

// The face outline as a closed path: the circle, the rectangle, or the
// rectangle of four quarter arcs of diameter 2 x Corner joined by edges.
std::unique_ptr<TGPGraphicsPath> GdipShapePath(const TShape& S)
{
  auto P = std::make_unique<TGPGraphicsPath>();
  const float X = float(S.R.Left), Y = float(S.R.Top), W = float(S.R.Width()), H = float(S.R.Height());
  if (S.Kind == skCircle) {
    const float R = float(S.Radius);
    P->AddEllipse(float(S.Centre.X) - R, float(S.Centre.Y) - R, 2 * R, 2 * R);
  } else if (S.Kind == skRoundRect) {
    const float D = float(2 * S.Corner);
    P->AddArc(X, Y, D, D, 180, 90);
    P->AddArc(X + W - D, Y, D, D, 270, 90);
    P->AddArc(X + W - D, Y + H - D, D, D, 0, 90);
    P->AddArc(X, Y + H - D, D, D, 90, 90);
    P->CloseFigure();
  } else {
    P->AddRectangle(TGPRectF{X, Y, W, H});
  }
  return P;
}

std::vector<TGPPointF> GdipPoints(std::span<const TPointF> Points)
{
  std::vector<TGPPointF> R;
  R.reserve(Points.size());
  for (const TPointF& P : Points)
    R.push_back(TGPPointF{float(P.X), float(P.Y)});
  return R;
}

} // namespace

void FillLinear(TCanvas* Canvas, const TRect& R, TColor Color1, uint8_t Alpha1, TColor Color2, uint8_t Alpha2,
                TLinearMode Mode)
{
  if (Color1 == clNone || Color2 == clNone || R.Width() <= 0 || R.Height() <= 0)
    return;
  auto G = GdipSurface(Canvas);
  if (!G)
    return;
  const TGPLinearGradientBrush B(GdipRect(R), GdipColour(Color1, Alpha1), GdipColour(Color2, Alpha2), GdipMode(Mode));
  G->FillRectangle(&B, GdipRect(R));
}

void FillRect(TCanvas* Canvas, const TRect& R, TColor Color, uint8_t Alpha)
{
  if (Color == clNone)
    return;
  auto G = GdipSurface(Canvas);
  if (!G)
    return;
  const TGPSolidBrush B(GdipColour(Color, Alpha));
  G->FillRectangle(&B, GdipRect(R));
}

void FrameRect(TCanvas* Canvas, int32_t X, int32_t Y, int32_t W, int32_t H, TColor Color, uint8_t Alpha)
{
  if (Color == clNone)
    return;
  auto G = GdipSurface(Canvas);
  if (!G)
    return;
  const TGPPen P(GdipColour(Color, Alpha), 1);
  G->DrawRectangle(&P, float(X), float(Y), float(W), float(H));
}

void Line(TCanvas* Canvas, TPointF A, TPointF B, TColor Color, double Width, uint8_t Alpha)
{
  const TPointF Pts[] = {A, B};
  Polyline(Canvas, Pts, Color, Width, Alpha);
}

void Polyline(TCanvas* Canvas, std::span<const TPointF> Points, TColor Color, double Width, uint8_t Alpha)
{
  if (Color == clNone || Points.size() < 2)
    return;
  auto G = GdipSurface(Canvas);
  if (!G)
    return;
  const TGPPen P(GdipColour(Color, Alpha), float(Width));
  const std::vector<TGPPointF> Pts = GdipPoints(Points);
  for (size_t I = 1; I < Pts.size(); ++I)
    G->DrawLine(&P, Pts[I - 1].X, Pts[I - 1].Y, Pts[I].X, Pts[I].Y);
}

void FillPolygon(TCanvas* Canvas, std::span<const TPointF> Points, TColor Color, uint8_t Alpha)
{
  if (Color == clNone || Points.size() < 3)
    return;
  auto G = GdipSurface(Canvas);
  if (!G)
    return;
  const TGPSolidBrush B(GdipColour(Color, Alpha));
  const std::vector<TGPPointF> Pts = GdipPoints(Points);
  G->FillPolygon(&B, Pts.data(), static_cast<int32_t>(Pts.size()));
}

void FillShapeLinear(TCanvas* Canvas, const TShape& Shape, TColor Color1, TColor Color2, TLinearMode Mode)
{
  if (Color1 == clNone || Color2 == clNone)
    return;
  auto G = GdipSurface(Canvas);
  if (!G)
    return;
  const TGPLinearGradientBrush B(GdipRect(Shape.R), GdipColour(Color1, 255), GdipColour(Color2, 255), GdipMode(Mode));
  const auto Path = GdipShapePath(Shape);
  G->FillPath(&B, Path.get());
}

void FillShapeRadial(TCanvas* Canvas, const TShape& Shape, TColor Centre, TColor Surround)
{
  if (Centre == clNone || Surround == clNone)
    return;
  auto G = GdipSurface(Canvas);
  if (!G)
    return;
  const auto Path = GdipShapePath(Shape);
  TGPPathGradientBrush B(Path.get());
  B.SetCenterColor(GdipColour(Centre, 255));
  B.SetCenterPoint(TGPPointF{float(Shape.Centre.X), float(Shape.Centre.Y)});
  const TGPColor Around[] = {GdipColour(Surround, 255)};
  int32_t Count = 1;
  B.SetSurroundColors(Around, Count);
  G->FillPath(&B, Path.get());
}

void DrawShape(TCanvas* Canvas, const TShape& Shape, TColor Color, double Width, uint8_t Alpha)
{
  if (Color == clNone || Width <= 0)
    return;
  auto G = GdipSurface(Canvas);
  if (!G)
    return;
  const TGPPen P(GdipColour(Color, Alpha), float(Width));
  const auto Path = GdipShapePath(Shape);
  G->DrawPath(&P, Path.get());
}

void FillEllipse(TCanvas* Canvas, TPointF Centre, double Diameter, TColor Color)
{
  if (Color == clNone || Diameter <= 0)
    return;
  auto G = GdipSurface(Canvas);
  if (!G)
    return;
  const TGPSolidBrush B(GdipColour(Color, 255));
  G->FillEllipse(&B, float(Centre.X - Diameter / 2), float(Centre.Y - Diameter / 2), float(Diameter), float(Diameter));
}

void DrawEllipse(TCanvas* Canvas, TPointF Centre, double Diameter, TColor Color, double Width)
{
  if (Color == clNone || Diameter <= 0 || Width <= 0)
    return;
  auto G = GdipSurface(Canvas);
  if (!G)
    return;
  const TGPPen P(GdipColour(Color, 255), float(Width));
  G->DrawEllipse(&P, float(Centre.X - Diameter / 2), float(Centre.Y - Diameter / 2), float(Diameter), float(Diameter));
}

void DrawCentredText(TCanvas* Canvas, const TFont* Font, const String& Text, const TRect& R)
{
  if (!Font)
    return;
  auto G = GdipSurface(Canvas);
  if (!G)
    return;
  const std::unique_ptr<TGPFont> F = G->MakeFont(*Font);
  TGPStringFormat Format;
  Format.SetAlignment(StringAlignmentCenter);
  Format.SetLineAlignment(StringAlignmentNear);
  Format.SetHotkeyPrefix(HotkeyPrefixShow);
  Format.SetTrimming(StringTrimmingNone);
  const TGPSolidBrush B(GdipColour(Font->Color(), 255));
  G->DrawString(Text, -1, F.get(), GdipRect(R), &Format, &B);
}

} // namespace DropDownGdip
