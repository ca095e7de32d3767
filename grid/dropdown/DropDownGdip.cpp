// Drawn through the grid's GDI+ object layer, anti-aliased.
#include "grid/dropdown/DropDownGdip.h"

#include "grid/base/RurGDIP.h"

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Region.h"
#include "rtl/Streams.h"

#include <cmath>
#include <memory>
#include <vector>

namespace DropDownGdip {

namespace {

TGPColor GdipColour(TColor C, uint8_t Alpha)
{
  // ColorToRGB turns a system colour into plain channels first; red is in the low byte, blue in
  // the third. So 0x0000FF gives red 255, green 0, blue 0, the reverse of the order MakeColor
  // takes them in from a hex reading.
  const TColor Rgb = ColorToRGB(C);
  return MakeColor(Alpha, static_cast<uint8_t>(Rgb & 0xFF), static_cast<uint8_t>((Rgb >> 8) & 0xFF),
                   static_cast<uint8_t>((Rgb >> 16) & 0xFF));
}

// An anti-aliased surface on the canvas; nothing without one.
std::unique_ptr<TGPGraphics> GdipSurface(TCanvas* Canvas)
{
  // Callers must test the result. The surface belongs to the one drawing call that asked for it
  // and goes when that call returns, so its modes do not carry over to the next.
  if (!Canvas)
    return nullptr;
  auto G = std::make_unique<TGPGraphics>(Canvas);
  G->SetSmoothingMode(SmoothingModeAntiAlias);
  G->SetTextRenderingHint(TextRenderingHintAntiAlias);
  return G;
}

// Edges become origin and size: left 10, top 20, right 110, bottom 60 give 10, 20, 100, 40.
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
  // Vertical leaves the switch and shares the last return with values outside the enumeration.
  case lmVertical:
    break;
  }
  return LinearGradientModeVertical;
}

// The face outline as a closed path: the circle, the rectangle, or the
// rounded rectangle.
std::unique_ptr<TGPGraphicsPath> GdipShapePath(const TShape& S)
{
  // R and Corner shape the two rectangles, while the circle uses Centre and Radius alone: centre
  // (50, 50) with radius 40 gives an ellipse box at (10, 10), 80 wide and high.
  const float X = float(S.R.Left), Y = float(S.R.Top), W = float(S.R.Width()), H = float(S.R.Height());
  if (S.Kind == skRoundRect)
    return CreateRoundRectangle(X, Y, W, H, float(S.Corner));
  if (S.Kind == skRect)
    return CreateGDIPRectangle(X, Y, W, H);
  auto P = std::make_unique<TGPGraphicsPath>();
  const float R = float(S.Radius);
  P->AddEllipse(float(S.Centre.X) - R, float(S.Centre.Y) - R, 2 * R, 2 * R);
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
  // A linear gradient needs a rectangle with some area, so an empty or reversed one is turned away
  // before the brush is built.
  if (Color1 == clNone || Color2 == clNone || R.Width() <= 0 || R.Height() <= 0)
    return;
  auto G = GdipSurface(Canvas);
  if (!G)
    return;
  // The brush spans the same rectangle that is filled, so the colours run through exactly once
  // from one side to the other.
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
  // The lines are centred on X and X + W: with X = 10 and W = 20 the right one lies at 30. The
  // same goes for Y and H.
  G->DrawRectangle(&P, float(X), float(Y), float(W), float(H));
}

void Line(TCanvas* Canvas, TPointF A, TPointF B, TColor Color, double Width, uint8_t Alpha)
{
  // Passed on as a path of two points, so the checks for colour and canvas are those of Polyline.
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
  // Neighbouring points are joined by separate lines: four points give three lines, with no pen
  // join at the corners and no line back to the first point.
  for (size_t I = 1; I < Pts.size(); ++I)
    G->DrawLine(&P, Pts[I - 1].X, Pts[I - 1].Y, Pts[I].X, Pts[I].Y);
}

void FillPolygon(TCanvas* Canvas, std::span<const TPointF> Points, TColor Color, uint8_t Alpha)
{
  // Fewer than three points enclose no area. The last point need not repeat the first, as the fill
  // closes the outline itself.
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
  // The colours are spread over Shape.R for a circle too, although its outline comes from Centre
  // and Radius. A caller must therefore set R for all three kinds.
  const TGPLinearGradientBrush B(GdipRect(Shape.R), GdipColour(Color1, 255), GdipColour(Color2, 255), GdipMode(Mode));
  if (Shape.Kind == skRoundRect) {
    const TGPRectF F = GdipRect(Shape.R);
    FillRoundRect(G.get(), &B, F.X, F.Y, F.Width, F.Height, float(Shape.Corner));
    return;
  }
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
  // One path serves both the brush and the fill, so the outer colour falls exactly on the shape's
  // edge. The inner colour sits at Shape.Centre, which must be set for the rectangles as well; the
  // single surround colour holds for the whole outline.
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
  // A width of 0 draws nothing here, unlike in DrawEllipse. The pen is centred on the outline, so
  // a width of 4 reaches 2 pixels beyond the shape.
  if (Color == clNone || Width <= 0)
    return;
  auto G = GdipSurface(Canvas);
  if (!G)
    return;
  const TGPPen P(GdipColour(Color, Alpha), float(Width));
  if (Shape.Kind == skRoundRect) {
    const TGPRectF F = GdipRect(Shape.R);
    DrawRoundRect(G.get(), &P, F.X, F.Y, F.Width, F.Height, float(Shape.Corner));
    return;
  }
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
  // The ellipse is given by its box: centre (50, 50) and diameter 20 start it at (40, 40).
  G->FillEllipse(&B, float(Centre.X - Diameter / 2), float(Centre.Y - Diameter / 2), float(Diameter), float(Diameter));
}

void DrawEllipse(TCanvas* Canvas, TPointF Centre, double Diameter, TColor Color, double Width)
{
  // A width of 0 still draws: the pen is then one pixel wide.
  if (Color == clNone || Diameter <= 0 || Width < 0)
    return;
  auto G = GdipSurface(Canvas);
  if (!G)
    return;
  const TGPPen P(GdipColour(Color, 255), float(Width));
  G->DrawEllipse(&P, float(Centre.X - Diameter / 2), float(Centre.Y - Diameter / 2), float(Diameter), float(Diameter));
}

std::unique_ptr<TGPGraphicsPath> CreateGDIPRectangle(float X, float Y, float W, float H)
{
  auto P = std::make_unique<TGPGraphicsPath>();
  P->AddRectangle(TGPRectF{X, Y, W, H});
  P->CloseFigure();
  return P;
}

std::unique_ptr<TGPGraphicsPath> CreateRoundRectangle(float X, float Y, float W, float H, float R)
{
  auto P = std::make_unique<TGPGraphicsPath>();
  // Angles run clockwise from the right, so 180 with a sweep of 90 is the top-left corner. The
  // arcs must follow one another round the shape, because the path links the end of one to the
  // start of the next; another order would cross the edges. With X = 0, W = 100 and R = 10 the
  // right-hand arc boxes start at 80. R is not limited here: the caller keeps 2 x R within both
  // sides.
  const float D = 2 * R;
  P->AddArc(X, Y, D, D, 180, 90);
  P->AddArc(X + W - D, Y, D, D, 270, 90);
  P->AddArc(X + W - D, Y + H - D, D, D, 0, 90);
  P->AddArc(X, Y + H - D, D, D, 90, 90);
  P->CloseFigure();
  return P;
}

void DrawRoundRect(TGPGraphics* Graphics, const TGPPen* Pen, float X, float Y, float W, float H, float R)
{
  // The surface is the caller's and is just used; the pen is passed on unchecked.
  if (!Graphics)
    return;
  const auto Path = CreateRoundRectangle(X, Y, W, H, R);
  Graphics->DrawPath(Pen, Path.get());
}

void FillRoundRect(TGPGraphics* Graphics, const TGPBrush* Brush, float X, float Y, float W, float H, float R)
{
  if (!Graphics)
    return;
  const auto Path = CreateRoundRectangle(X, Y, W, H, R);
  Graphics->FillPath(Brush, Path.get());
}

bool PtInEllipse(const TPoint& P, const TRect& R) { return TRegion::FromEllipse(R).Contains(P.X, P.Y); }

void DrawGDIPImage(TGPGraphics* Graphics, TCanvas* Canvas, const TRect& R, bool Transparent, bool Stretch,
                   const TGraphic* Graphic)
{
  if (!Graphic || Graphic->Empty())
    return;
  // Holds a surface just when the caller gave none, and frees it on return; a surface passed in
  // stays the caller's.
  std::unique_ptr<TGPGraphics> Own;
  if (!Graphics) {
    Own = GdipSurface(Canvas);
    Graphics = Own.get();
  }
  if (!Graphics)
    return;
  // Declared before the image, so the stream outlives the bitmap read from it. Saving leaves the
  // position at the end, hence the step back to 0 before decoding.
  TMemoryStream Bytes;
  Graphic->SaveToStream(Bytes);
  Bytes.SetPosition(0);
  TGPBitmap Image(&Bytes);
  if (Image.GetLastStatus() != Ok || Image.GetWidth() == 0 || Image.GetHeight() == 0)
    return;
  const float W = float(Image.GetWidth()), H = float(Image.GetHeight());
  // A PNG carries its own transparency, so it needs no key colour. Stretch has no effect on this
  // way out.
  if (!Transparent || Image.GetFormat() == ifPNG) {
    Graphics->DrawImage(&Image, float(R.Left), float(R.Top), W, H);
    return;
  }
  // The size check above guarantees that pixel (0, 0) exists. The key range starts and ends at the
  // same colour, so exact matches turn clear while close shades stay.
  TGPColor Key = 0;
  Image.GetPixel(0, 0, Key);
  TGPImageAttributes Attributes;
  Attributes.SetColorKey(Key, Key);
  const TGPRectF Dest = Stretch ? GdipRect(R) : TGPRectF{float(R.Left), float(R.Top), W, H};
  Graphics->DrawImage(&Image, Dest, 0, 0, W, H, UnitPixel, &Attributes);
}

TRect DrawGDIPText(TCanvas* Canvas, TGPGraphics* Graphics, TAlignment Align, TAntiAlias Rendering, bool DoDraw,
                   bool Enabled, const TFont* Font, const String& Text, const TRect& R)
{
  if (!Font)
    return TRect{};
  constexpr TColor Grey = 0x808080;
  // This way is taken even when Graphics was passed in. The canvas keeps the assigned font
  // afterwards, whereas its brush style is put back.
  if (Rendering == aaNone && Canvas) {
    Canvas->Font()->Assign(const_cast<TFont*>(Font));
    if (!Enabled)
      Canvas->Font()->SetColor(Grey);
    const TPoint Size = Canvas->TextExtent(Text);
    // Text wider than R is not cut: in a rectangle from 0 to 100, centred text 40 wide starts at
    // 30, and text 120 wide starts at -10.
    const int32_t X = Align == taCenter         ? R.Left + (R.Width() - Size.X) / 2
                      : Align == taRightJustify ? R.Right - Size.X
                                                : R.Left;
    if (DoDraw) {
      const TBrushStyle WasBrush = Canvas->Brush()->Style();
      // A clear brush keeps the text output from painting a box behind the letters.
      Canvas->Brush()->SetStyle(bsClear);
      Canvas->TextOut(X, R.Top, Text);
      Canvas->Brush()->SetStyle(WasBrush);
    }
    return TRect{X, R.Top, X + Size.X, R.Top + Size.Y};
  }
  std::unique_ptr<TGPGraphics> Own;
  if (!Graphics) {
    Own = GdipSurface(Canvas);
    Graphics = Own.get();
  }
  if (!Graphics)
    return TRect{};
  // The hint stays set on a surface the caller passed in. aaNone without a canvas also gets here
  // and takes the single-bit hint.
  Graphics->SetTextRenderingHint(Rendering == aaClearType   ? TextRenderingHintClearTypeGridFit
                                 : Rendering == aaAntiAlias ? TextRenderingHintAntiAlias
                                                            : TextRenderingHintSingleBitPerPixelGridFit);
  TGPFontFamily Family(Font->Name());
  const TGPFontFamily Arial(QStringLiteral("Arial"));
  int32_t Style = FontStyleRegular;
  if (Font->Style() & FontStyleBit(fsBold))
    Style |= FontStyleBold;
  if (Font->Style() & FontStyleBit(fsItalic))
    Style |= FontStyleItalic;
  if (Font->Style() & FontStyleBit(fsUnderline))
    Style |= FontStyleUnderline;
  const TGPFont GFont(Family.IsAvailable() ? &Family : &Arial, float(Font->Size()), Style, UnitPoint);
  TGPStringFormat Format;
  Format.SetAlignment(Align == taCenter         ? StringAlignmentCenter
                      : Align == taRightJustify ? StringAlignmentFar
                                                : StringAlignmentNear);
  Format.SetLineAlignment(StringAlignmentNear);
  Format.SetHotkeyPrefix(HotkeyPrefixShow);
  Format.SetTrimming(StringTrimmingNone);
  TGPRectF Box{};
  // Measured with the same font, format and rectangle as the drawing below, so the box returned
  // fits the text drawn. The length -1 means the whole string.
  Graphics->MeasureString(Text, -1, &GFont, GdipRect(R), &Format, Box);
  if (DoDraw) {
    const TGPSolidBrush Brush(GdipColour(Enabled ? Font->Color() : Grey, 255));
    Graphics->DrawString(Text, -1, &GFont, GdipRect(R), &Format, &Brush);
  }
  // Rounded outwards so that no part of a pixel is lost: a box from 10.3 to 30.7 gives 10 to 31.
  return TRect{int32_t(std::floor(Box.X)), int32_t(std::floor(Box.Y)), int32_t(std::ceil(Box.X + Box.Width)),
               int32_t(std::ceil(Box.Y + Box.Height))};
}

} // namespace DropDownGdip
