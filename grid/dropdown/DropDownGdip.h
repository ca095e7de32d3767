#pragma once
// The anti-aliased drawing of the calculator keypad and the analogue
// clock, in one place: colours are opaque unless an alpha (0..255) is
// given, coordinates are pixels of the canvas. Every routine draws nothing
// without a canvas or for a clNone colour. Main thread only.
#include "platform/GraphicsTypes.h"

#include <span>

class TCanvas;
class TFont;

namespace DropDownGdip {

struct TPointF {
  double X = 0;
  double Y = 0;
};

enum TLinearMode : uint8_t { lmVertical, lmHorizontal, lmForwardDiagonal, lmBackwardDiagonal };

// R filled with a linear gradient from Color1 (at the start) to Color2.
void FillLinear(TCanvas* Canvas, const TRect& R, TColor Color1, uint8_t Alpha1, TColor Color2, uint8_t Alpha2,
                TLinearMode Mode);
void FillRect(TCanvas* Canvas, const TRect& R, TColor Color, uint8_t Alpha = 255);
// A one-pixel outline of the rectangle X, Y, W wide and H high.
void FrameRect(TCanvas* Canvas, int32_t X, int32_t Y, int32_t W, int32_t H, TColor Color, uint8_t Alpha = 255);
void Line(TCanvas* Canvas, TPointF A, TPointF B, TColor Color, double Width, uint8_t Alpha = 255);
void Polyline(TCanvas* Canvas, std::span<const TPointF> Points, TColor Color, double Width, uint8_t Alpha = 255);
void FillPolygon(TCanvas* Canvas, std::span<const TPointF> Points, TColor Color, uint8_t Alpha = 255);

// The face shapes of the clock: a circle of radius Radius around Centre,
// the rectangle, or the rectangle with rounded corners of radius Corner.
enum TShapeKind : uint8_t { skCircle, skRect, skRoundRect };
struct TShape {
  TShapeKind Kind = skCircle;
  TRect R{};
  TPointF Centre{};
  double Radius = 0;
  double Corner = 0;
};
void FillShapeLinear(TCanvas* Canvas, const TShape& Shape, TColor Color1, TColor Color2, TLinearMode Mode);
// Color at the centre point of the shape fading to Surround at its edge.
void FillShapeRadial(TCanvas* Canvas, const TShape& Shape, TColor Centre, TColor Surround);
void DrawShape(TCanvas* Canvas, const TShape& Shape, TColor Color, double Width, uint8_t Alpha = 255);
void FillEllipse(TCanvas* Canvas, TPointF Centre, double Diameter, TColor Color);
void DrawEllipse(TCanvas* Canvas, TPointF Centre, double Diameter, TColor Color, double Width);
// Text anti-aliased with its top at R.Top, centred across R.
void DrawCentredText(TCanvas* Canvas, const TFont* Font, const String& Text, const TRect& R);

} // namespace DropDownGdip
