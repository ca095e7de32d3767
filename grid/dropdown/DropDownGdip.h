#pragma once
// The anti-aliased drawing of the calculator keypad and the analogue
// clock, in one place: colours are opaque unless an alpha (0..255) is
// given, coordinates are pixels of the canvas. Every routine draws nothing
// without a canvas or for a clNone colour. Main thread only.
#include "platform/GraphicsTypes.h"

#include <memory>
#include <span>

class TCanvas;
class TFont;
class TGraphic;
class TGPBrush;
class TGPGraphics;
class TGPGraphicsPath;
class TGPPen;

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

// A closed rectangular path.
std::unique_ptr<TGPGraphicsPath> CreateGDIPRectangle(float X, float Y, float W, float H);
// A closed path round the rectangle: four quarter arcs of diameter 2 x R
// in its corners joined by straight edges.
std::unique_ptr<TGPGraphicsPath> CreateRoundRectangle(float X, float Y, float W, float H, float R);
// That rounded path outlined with Pen or filled with Brush; nothing without
// a surface.
void DrawRoundRect(TGPGraphics* Graphics, const TGPPen* Pen, float X, float Y, float W, float H, float R);
void FillRoundRect(TGPGraphics* Graphics, const TGPBrush* Brush, float X, float Y, float W, float H, float R);

// Whether P lies in the ellipse inscribed in R, as a device region of that
// ellipse holds it.
bool PtInEllipse(const TPoint& P, const TRect& R);

// Draws Graphic (through its own file form) on Graphics, or on a surface
// made on Canvas when Graphics is nullptr. Not Transparent, or a PNG: at
// its own size at R's top-left. Transparent otherwise: the colour of its
// top-left pixel left clear, stretched over R when Stretch is set, else at
// its own size. Nothing for an empty graphic or one that does not decode.
void DrawGDIPImage(TGPGraphics* Graphics, TCanvas* Canvas, const TRect& R, bool Transparent, bool Stretch,
                   const TGraphic* Graphic);

enum TAntiAlias : uint8_t { aaNone, aaClearType, aaAntiAlias };
// Text laid out in R: aligned across by Align, at its top, hot-key
// prefixes shown, not trimmed; in Font's family (Arial when that is not
// installed), bold, italic and underline, its size in points; in Font's
// colour, or grey (0x808080) when not Enabled. Drawn only when DoDraw.
// With aaNone and a canvas the canvas's own text output measures and
// draws it. Graphics nullptr: a surface made on Canvas. Returns the text's
// bounding rectangle (empty without a surface or a font).
TRect DrawGDIPText(TCanvas* Canvas, TGPGraphics* Graphics, TAlignment Align, TAntiAlias Rendering, bool DoDraw,
                   bool Enabled, const TFont* Font, const String& Text, const TRect& R);

} // namespace DropDownGdip
