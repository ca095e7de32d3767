// Text and pictures of the anti-aliased canvas: the font and its rendering
// hint, the embedded display fonts, measuring, the text pipeline (alignment,
// rotation, background, shadow and emboss, outline, gradient or picture
// fill) and pictures at natural size or stretched, with the canvas alpha.
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/CanvasMath.h"
#include "platform/FontFamilies.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "platform/GDIPlusGraphics.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"

#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace {

// Measures text when the canvas has no device yet (screen metrics).
TGPGraphics& DeviceLessGraphics()
{
  // Created on first use and then shared by all canvases that measure without a device.
  static TGPGraphics G(nullptr);
  return G;
}

TGPTextRenderingHint HintOf(TGDIPlusFontQuality Q)
{
  switch (Q) {
  case gpfBest:
    return TextRenderingHintAntiAlias;
  case gpfClearType:
    return TextRenderingHintClearTypeGridFit;
  case gpfNormal:
    return TextRenderingHintSingleBitPerPixelGridFit;
  case gpfDefault:
    break;
  }
  return TextRenderingHintSystemDefault;
}

// A shadow to the left widens the text as much as one to the right, so an offset of -3 counts as
// 3. A missing or hidden shadow adds nothing.
int32_t ShadowWidth(TZuzShadow* S) { return S && S->Visible() ? std::abs(S->HorizSize()) : 0; }
int32_t ShadowHeight(TZuzShadow* S) { return S && S->Visible() ? std::abs(S->VertSize()) : 0; }

} // namespace

// --- fonts -----------------------------------------------------------------------------------

String TGDIPlusCanvas::GetPrivateFont(const String& Name)
{
  if (Name != QLatin1String("Elektra") && Name != QLatin1String("DS-Digital"))
    return String();
  // The chart canvas loads the two display fonts at start-up and maps their
  // names onto the families it loaded.
  const QStringList Families = QFont::substitutes(Name);
  // An empty result tells DoChangedFont to look for a family by other means.
  return Families.isEmpty() ? String() : Families.first();
}

void TGDIPlusCanvas::DoChangedFont()
{
  // The device font follows too: text the GDI canvas draws for this one (XOR
  // drawing, the fall-backs) uses it.
  TZuzCanvas3D::DoChangedFont();
  // Keeps the size positive, as setPointSizeF requires.
  float S = std::max(0.1f, FFont->SizeFloat());
  // In a metafile the size is converted by the ratio of the two resolutions: 12 points at 96
  // pixels per inch become 16 on a canvas font at 72. The test above also keeps the divisor from
  // being zero.
  if (FMetafiling && FCanvas && FCanvas->Font()->PixelsPerInch() > 0)
    S = FFont->PixelsPerInch() * S / FCanvas->Font()->PixelsPerInch();
  const TFontStyles Style = FFont->Style();
  const String& Name = FFont->Name();
  // S is compared after the metafile conversion, so entering or leaving a metafile rebuilds the
  // font when the converted size differs.
  if (!FGPFont || Name != IOldFont.Name || S != IOldFont.Size || Style != IOldFont.Style) {
    QFont F;
    String Family = GetPrivateFont(Name);
    if (Family.isEmpty()) {
      // Another spelling of a display font's name is a font that is not
      // installed: the default family stands in.
      if (Name.compare(QLatin1String("Elektra"), Qt::CaseInsensitive) == 0 ||
          Name.compare(QLatin1String("DS-Digital"), Qt::CaseInsensitive) == 0)
        Family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
      else
        Family = FontFamilyFor(Name);
    }
    F.setFamily(Family);
    F.setPointSizeF(S);
    F.setBold(Style & FontStyleBit(fsBold));
    F.setItalic(Style & FontStyleBit(fsItalic));
    F.setUnderline(Style & FontStyleBit(fsUnderline));
    F.setStrikeOut(Style & FontStyleBit(fsStrikeOut));
    // Without kerning a glyph's advance does not depend on its neighbour.
    F.setKerning(false);
    FGPFont = std::make_unique<QFont>(F);
    IOldFont = TZuzFontCache{Name, S, Style};
  }
  // The font is ready for measuring by now; the hint belongs to the graphics object and has to
  // wait for one.
  if (!FGraphics)
    return;
  TGPTextRenderingHint Hint = TextRenderingHintSystemDefault;
  // The font's own quality wins. Only fqDefault asks the canvas setting, and if that is the
  // default too the size decides: 24 points are smoothed, 12 points use ClearType.
  switch (FFont->Quality()) {
  case fqBest:
    Hint = TextRenderingHintAntiAlias;
    break;
  case fqNormal:
    Hint = TextRenderingHintSingleBitPerPixelGridFit;
    break;
  case fqClearType:
    Hint = TextRenderingHintClearTypeGridFit;
    break;
  case fqDefault:
    if (GetAntiText() == gpfDefault)
      Hint = S >= 20 ? TextRenderingHintAntiAlias : TextRenderingHintClearTypeGridFit;
    else
      Hint = HintOf(GetAntiText());
    break;
  }
  FGraphics->SetTextRenderingHint(Hint);
}

TGDIPlusFontQuality TGDIPlusCanvas::GetAntiText() const
{
  switch (FontQuality) {
  case fqBest:
    return gpfBest;
  case fqClearType:
    return gpfClearType;
  case fqNormal:
    return gpfNormal;
  case fqDefault:
    break;
  }
  return gpfDefault;
}

void TGDIPlusCanvas::SetAntiText(TGDIPlusFontQuality Value)
{
  // An unchanged value must not cause a repaint.
  if (Value == GetAntiText())
    return;
  switch (Value) {
  case gpfBest:
    FontQuality = fqBest;
    break;
  case gpfDefault:
    FontQuality = fqDefault;
    break;
  case gpfClearType:
    FontQuality = fqClearType;
    break;
  case gpfNormal:
    FontQuality = fqNormal;
    break;
  }
  if (F3DOptions)
    F3DOptions->Repaint();
  if (FGraphics)
    DoSetAntiAliasText();
}

void TGDIPlusCanvas::DoSetAntiAliasText()
{
  // Applies the canvas setting alone; the next DoChangedFont weighs it against the font's quality
  // and size again.
  if (FGraphics)
    FGraphics->SetTextRenderingHint(HintOf(GetAntiText()));
}

// --- measuring -----------------------------------------------------------------------------------

TPointFloat TGDIPlusCanvas::TextSize(const String& St)
{
  // Measuring may come before any font change, so the font is built on demand.
  if (!FGPFont)
    DoChangedFont();
  // Reads FGraphics directly, not through GetGraphics, so that measuring does not bind a graphics
  // object to the buffer or the canvas.
  TGPGraphics* G = FGraphics ? FGraphics.get() : &DeviceLessGraphics();
  const QSizeF S = G->MeasureString(St, *FGPFont, false);
  TPointFloat R{float(S.width()), float(S.height())};
  // Shadow and emboss both add their offsets: text of 40 by 12 with a shadow of 3, 3 and an emboss
  // of 1, 1 measures 44 by 16.
  for (TZuzShadow* Sh : {FFont->ShadowIfAny(), static_cast<TZuzShadow*>(FFont->EmbossIfAny())}) {
    R.x += float(ShadowWidth(Sh));
    R.y += float(ShadowHeight(Sh));
  }
  return R;
}

// TextOut aligns with the typographic width, while TextWidth reports the other one, so the two can
// differ for the same text.
int32_t TGDIPlusCanvas::InternalTextWidth(const String& Text, bool Typographic)
{
  if (!FGPFont)
    DoChangedFont();
  TGPGraphics* G = FGraphics ? FGraphics.get() : &DeviceLessGraphics();
  const QSizeF S = G->MeasureString(Text, *FGPFont, Typographic);
  return static_cast<int32_t>(Round(S.width())) + ShadowWidth(FFont->ShadowIfAny()) + ShadowWidth(FFont->EmbossIfAny());
}

int32_t TGDIPlusCanvas::TextWidth(const String& St) { return InternalTextWidth(St, false); }

int32_t TGDIPlusCanvas::TextHeight(const String& St)
{
  if (!FGPFont)
    DoChangedFont();
  TGPGraphics* G = FGraphics ? FGraphics.get() : &DeviceLessGraphics();
  // Adding a half before rounding takes a fractional height up, 12.2 to 13, so the text is not cut
  // off.
  return static_cast<int32_t>(Round(G->MeasureStringHeight(St, *FGPFont) + 0.5)) + ShadowHeight(FFont->ShadowIfAny()) +
         ShadowHeight(FFont->EmbossIfAny());
}

TRect TGDIPlusCanvas::CalcTextRect(const TPointFloat& Origin, const String& Text)
{
  // The far corner is rounded after the size is added, not the size by itself, so the rectangle
  // follows a fractional origin. Shadow and emboss are included through TextSize.
  const TPointFloat S = TextSize(Text);
  return TRect{PixelRound(Origin.x), PixelRound(Origin.y), PixelRound(double(Origin.x) + S.x),
               PixelRound(double(Origin.y) + S.y)};
}

// --- drawing text -----------------------------------------------------------------------------------

std::unique_ptr<TGPBrush> TGDIPlusCanvas::TextBrush(TColor Color, const TPointFloat& P, const String& Text)
{
  // Changes the canvas brush itself. A visible gradient is then spread over the text's measured
  // rectangle, which is why the origin and the text are needed here.
  FBrush->SetColor(Color);
  if (IsGradientVisible())
    return GBrush(CalcTextRect(P, Text));
  return GBrush();
}

void TGDIPlusCanvas::InternalTextOut(const TPointFloat& P, TColor Color, const String& Text)
{
  // The brush is kept in the member so that GPBrush reports the last fill. FGPFont must exist by
  // now; TextOut checks it before coming here.
  FGPBrush = TextBrush(Color, P, Text);
  if (FGraphics)
    FGraphics->DrawString(Text, *FGPFont, QPointF(P.x, P.y), *FGPBrush);
}

// Draws one offset copy of the text. Sign, 1 for the shadow and -1 for the emboss, affects only
// the rectangle that is blurred.
void TGDIPlusCanvas::TryDrawShadow(TZuzShadow* S, int32_t Sign, const TPointFloat& Origin, const String& Text)
{
  if (!S || !S->Visible() || (S->HorizSize() == 0 && S->VertSize() == 0))
    return;
  // The copy is painted in the plain shadow colour. TextOut assigns the font's brush to the canvas
  // brush afterwards, which brings back a gradient meant for the text.
  if (TZuzGradient* G = FBrush->GradientIfAny())
    G->SetVisible(false);
  InternalTextOut(TPointFloat{Origin.x + S->HorizSize(), Origin.y + S->VertSize()}, S->Color(), Text);
  // The blur works on the buffer's pixels, so without a buffer the shadow stays sharp. It runs
  // before the text is drawn and therefore leaves the letters crisp.
  if (S->Smooth() && S->SmoothBlur() != 0 && FBitmap) {
    TRect R = CalcTextRect(Origin, Text);
    const int32_t DX = (2 * S->HorizSize() + 3) * Sign, DY = (2 * S->VertSize() + 3) * Sign;
    R = TRect{R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
    TBlurFilter Blur;
    Blur.SetSteps(S->SmoothBlur());
    Blur.Apply(FBitmap.get(), R);
  }
}

void TGDIPlusCanvas::DrawOutline(const TPointFloat& Origin, const String& Text)
{
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  QFont F(*FGPFont);
  // A path needs its size in pixels: 12 points at 96 dots per inch give 96 * 12 / 72 = 16.
  F.setPixelSize(std::max(1, PixelRound(G->DpiY() * FGPFont->pointSizeF() / 72.0)));
  QPainterPath P;
  TGPGraphics::AddString(P, Text, F, QPointF(Origin.x, Origin.y));
  P = G->TextShapeKept(QPointF(Origin.x, Origin.y)).map(P);
  TZuzHiddenPen* Outline = FFont->OutLine();
  AssignVisiblePenColor(Outline, Outline->Color());
  const QRectF B = P.boundingRect();
  // HasPenF builds FGPPen over the outline's box, so a pen gradient spans the text. The pen may be
  // used only when it returns true.
  if (HasPenF(TRectF{float(B.x()), float(B.y()), float(B.width()), float(B.height())}))
    G->DrawPath(*FGPPen, P);
  // Filling after the outline covers the inner half of the stroke, so the pen thickens the letters
  // outwards without eating into them.
  FGPBrush = TextBrush(FFont->Color(), Origin, Text);
  G->FillPath(*FGPBrush, P);
}

void TGDIPlusCanvas::TextOut(int32_t X, int32_t Y, const String& Text) { TextOut(float(X), float(Y), Text); }

void TGDIPlusCanvas::TextOut(float X, float Y, const String& Text)
{
  // Without a graphics object or a font nothing is drawn; unlike the measuring methods, this one
  // does not build the font.
  TGPGraphics* G = GetGraphics();
  if (!G || !FGPFont)
    return;
  // The alignment is compared as a whole value, and those not listed here leave the origin as
  // given. With X = 100 and a width of 40, right-aligned text starts at 60 and centred text at 80.
  if (FTextAlign == TA_RIGHT) {
    X -= float(InternalTextWidth(Text, true));
  } else if (FTextAlign == TA_CENTER) {
    X -= float(InternalTextWidth(Text, true)) / 2;
  } else if (FTextAlign == TA_CENTER + TA_BOTTOM) {
    // Here Y is the bottom edge of the text, so the full height moves it up.
    const TPointFloat S = TextSize(Text);
    X -= S.x / 2;
    Y -= S.y;
  }
  const TPointFloat Origin{X, Y};

  // Rotation about the caller's centre, the text's middle (centred text) or
  // its origin, on top of the world transform in force, which comes back
  // afterwards.
  const bool Rotated = ITextRotation != 0 && ITextRotation != 360;
  const QTransform SavedWorld = G->Transform();
  if (Rotated) {
    QPointF C(X, Y);
    if (IUseTextCenter)
      C = QPointF(ITextCenter.X + 1, ITextCenter.Y);
    else if (FTextAlign == TA_CENTER)
      C = QPointF(X + TextWidth(Text) / 2.0, Y);
    QTransform R;
    R.translate(C.x(), C.y());
    R.rotate(ITextRotation);
    R.translate(-C.x(), -C.y());
    // Qt applies the left factor first: the text turns about C in its own coordinates, and the
    // world transform then acts on the result.
    G->SetTransform(R * SavedWorld);
  }

  const TCanvasBackMode SavedBack = FBackMode;
  // The background goes down first and with the canvas brush as the caller left it, since the
  // font's brush is assigned only further down. It turns together with rotated text.
  if (FBackMode != cbmTransparent)
    FillRect(CalcTextRect(Origin, Text));
  TryDrawShadow(FFont->ShadowIfAny(), 1, Origin, Text);
  TryDrawShadow(FFont->EmbossIfAny(), -1, Origin, Text);
  // Has to follow the shadows, which recolour the canvas brush and hide its gradient.
  FBrush->Assign(FFont->Brush());
  TZuzHiddenPen* Outline = FFont->OutLineIfAny();
  if (Outline && Outline->Visible())
    DrawOutline(Origin, Text);
  else
    InternalTextOut(Origin, FFont->Color(), Text);
  // A gradient or picture meant for the letters must not fill the next shape. The rest of the
  // caller's brush is not restored: the font's brush settings and the text colour remain.
  if (TZuzGradient* Grad = FBrush->GradientIfAny())
    Grad->SetVisible(false);
  if (FBrush->HasImage())
    FBrush->SetImage(nullptr);
  FBackMode = SavedBack;
  if (Rotated)
    G->SetTransform(SavedWorld);
}

void TGDIPlusCanvas::RotateLabel(int32_t x, int32_t y, const String& St, double RotDegree, bool AllowHTML)
{
  if (AllowHTML) {
    // The pieces of tagged text are laid out along one line: the whole label
    // turns about its origin (or the caller's centre), not each piece about
    // its own.
    TGPGraphics* G = GetGraphics();
    if (!G)
      return;
    const QTransform Saved = G->Transform();
    const QPointF C = IUseTextCenter ? QPointF(ITextCenter.X + 1, ITextCenter.Y) : QPointF(x, y);
    QTransform R;
    R.translate(C.x(), C.y());
    // Labels turn counter-clockwise but QTransform turns clockwise on a downward Y axis, so 90
    // degrees become 270.
    R.rotate(360 - RotDegree);
    R.translate(-C.x(), -C.y());
    G->SetTransform(R * Saved);
    // The destructor puts the transform back on every way out, an exception included.
    // ITextRotation stays 0 on this path, so TextOut adds no turn of its own.
    struct TRestore {
      TGPGraphics* G;
      QTransform T;
      ~TRestore() { G->SetTransform(T); }
    } Restore{G, Saved};
    TZuzCanvas::TextOut(x, y, St, true);
    return;
  }
  // An angle of 0 gives 360 here, which TextOut treats as unrotated.
  ITextRotation = 360 - RotDegree;
  struct TReset {
    double& R;
    ~TReset() { R = 0; }
  } Reset{ITextRotation};
  TextOut(x, y, St);
}

void TGDIPlusCanvas::TextOut3D(int32_t x, int32_t y, int32_t z, const String& Text, bool AllowHTML)
{
  // Only the position is projected; the text itself is drawn at its normal size whatever the
  // depth.
  const TPoint P = Calculate3DPosition(x, y, z);
  if (AllowHTML)
    TZuzCanvas::TextOut(P.X, P.Y, Text, true);
  else
    TextOut(P.X, P.Y, Text);
}

// --- pictures -------------------------------------------------------------------------------------------

void TGDIPlusCanvas::DrawBlendImage(const QImage& Image, const TRect& DestRect)
{
  // The canvas alpha fades the picture as it does a fill. The rectangle's width and height are
  // taken as they are, so StretchDraw orients it first.
  if (TGPGraphics* G = GetGraphics())
    G->DrawImage(Image,
                 QRectF(DestRect.Left, DestRect.Top, DestRect.Right - DestRect.Left, DestRect.Bottom - DestRect.Top),
                 Transparency);
}

void TGDIPlusCanvas::Draw(int32_t X, int32_t Y, const TGraphic* Graphic)
{
  if (!Graphic || Graphic->Empty())
    return;
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  const TRect R{X, Y, X + Graphic->Width(), Y + Graphic->Height()};
  // Owns the composed pixels until the drawing is done, because Img may point into it.
  std::unique_ptr<TBitmap> Composed;
  const QImage* Img = Graphic->DrawnImage();
  if (!Img) {
    // A kind of picture without pixels of its own: composed over the buffer
    // by the GDI canvas first.
    Composed = TranspBitmap(Graphic, R);
    Img = Composed->ImageData();
  }
  DrawBlendImage(*Img, R);
}

void TGDIPlusCanvas::StretchDraw(const TRect& ARect, const TGraphic* Graphic)
{
  if (!Graphic || Graphic->Empty())
    return;
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  std::unique_ptr<TBitmap> Composed;
  const QImage* Img = Graphic->DrawnImage();
  if (!Img) {
    Composed = TranspBitmap(Graphic, ARect);
    Img = Composed->ImageData();
  }
  // A reversed rectangle means a mirrored picture: with Left 50 and Right 10 the image is flipped
  // sideways and drawn from 10 to 50.
  const bool MirrorX = ARect.Right < ARect.Left, MirrorY = ARect.Bottom < ARect.Top;
  // Flipping copies the pixels, so an upright picture is used directly.
  const QImage Oriented = MirrorX || MirrorY ? Img->mirrored(MirrorX, MirrorY) : QImage();
  // Set on each call, because the mode stays on the graphics object from one picture to the next.
  G->SetInterpolationHighQuality(FStretchQuality == sqHigh);
  DrawBlendImage(MirrorX || MirrorY ? Oriented : *Img, OrientRectangle(ARect));
}

void TGDIPlusCanvas::ResizeBitmap(const TBitmap* Source, TBitmap* Dest)
{
  // A missing or empty bitmap on either side leaves Dest as it was; an empty Dest has no size to
  // scale to.
  if (!Source || !Dest || Source->Empty() || Dest->Empty())
    return;
  // Dest supplies only the target size and its old pixels are replaced. The proportions of Source
  // are not kept.
  Dest->SetImage(
      Source->ImageData()->scaled(Dest->Width(), Dest->Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
