#pragma once
// The anti-aliased drawing surface of the GDI+ canvas, in the manner of the
// platform 2D library it stands in for: a graphics object bound to a device
// canvas, with its own world transform, clip, smoothing, pixel offset,
// text rendering hint and interpolation, drawing with pens and brushes whose
// colours carry alpha (ARGB). It paints through the device canvas's painter
// and sets its own painter state again whenever the device or another layer
// drew in between.
//
// Geometry follows the 2D library: angles are degrees clockwise on the
// screen from the 3 o'clock direction and measured to the point on the
// ellipse (not parametric); a linear gradient tiles beyond its rectangle; a
// path gradient runs from its boundary (position 0) to its centre point
// (position 1) and paints nothing outside the boundary; hatches are 8 x 8
// patterns laid from the device origin.
#include "platform/GraphicsTypes.h"
#include "rtl/Types.h"

#include <memory>
#include <span>

class QBrush;
class QFont;
class QImage;
class QPainter;
class QPainterPath;
class QPen;
class QPointF;
class QRect;
class QRectF;
class QSizeF;
class QString;
class QTransform;
class TCanvas;
class TFont;
// The root of the object layer's classes: no fields and no operations; an
// object of the layer is an ordinary C++ object (the native library's
// allocator has nothing to give here).
class TGdiplusBase {};

class TGPFont;
class TGPStringFormat;
class TGPGraphicsPath;
class TGPRegion;
class TGPMatrix;
class TGPImage;
class TGPImageAttributes;
struct TGPRectF;
struct TGPPointF;
struct TGPPoint;

// 0xAARRGGBB.
using TGPColor = uint32_t;

// Status values of the 2D library, numbered as it numbers them.
enum TGPStatus : int32_t {
  Ok,
  GenericError,
  InvalidParameter,
  OutOfMemory,
  ObjectBusy,
  InsufficientBuffer,
  NotImplemented,
  Win32Error,
  WrongState,
  Aborted,
  FileNotFound,
  ValueOverflow,
  AccessDenied,
  UnknownImageFormat,
  FontFamilyNotFound,
  FontStyleNotFound,
  NotTrueTypeFont,
  UnsupportedGdiplusVersion,
  GdiplusNotInitialized,
  PropertyNotFound,
  PropertyNotSupported
};

enum TGPTextRenderingHint : uint8_t {
  TextRenderingHintSystemDefault,
  TextRenderingHintSingleBitPerPixelGridFit,
  TextRenderingHintSingleBitPerPixel,
  TextRenderingHintAntiAliasGridFit,
  TextRenderingHintAntiAlias,
  TextRenderingHintClearTypeGridFit
};

enum TGPDashStyle : uint8_t { DashStyleSolid, DashStyleDash, DashStyleDot, DashStyleDashDot, DashStyleDashDotDot };
enum TGPLineCap : uint8_t { LineCapFlat, LineCapSquare, LineCapRound };
enum TGPDashCap : uint8_t { DashCapFlat, DashCapRound, DashCapTriangle };
enum TGPLineJoin : uint8_t { LineJoinMiter, LineJoinBevel, LineJoinRound };
enum TGPLinearGradientMode : uint8_t {
  LinearGradientModeHorizontal,
  LinearGradientModeVertical,
  LinearGradientModeForwardDiagonal,
  LinearGradientModeBackwardDiagonal
};
enum TGPBrushKind : uint8_t { gbkSolid, gbkHatch, gbkTexture, gbkLinearGradient, gbkPathGradient };

// The object layer's enumerations, numbered as the library numbers them.
enum TGPSmoothingMode : int8_t {
  SmoothingModeInvalid = -1,
  SmoothingModeDefault,
  SmoothingModeHighSpeed,
  SmoothingModeHighQuality,
  SmoothingModeNone,
  SmoothingModeAntiAlias
};
enum TGPCompositingQuality : int8_t {
  CompositingQualityInvalid = -1,
  CompositingQualityDefault,
  CompositingQualityHighSpeed,
  CompositingQualityHighQuality,
  CompositingQualityGammaCorrected,
  CompositingQualityAssumeLinear
};
enum TGPMatrixOrder : uint8_t { MatrixOrderPrepend, MatrixOrderAppend };
enum TGPCombineMode : uint8_t {
  CombineModeReplace,
  CombineModeIntersect,
  CombineModeUnion,
  CombineModeXor,
  CombineModeExclude,
  CombineModeComplement
};
enum TGPFillMode : uint8_t { FillModeAlternate, FillModeWinding };
enum TGPUnit : uint8_t { UnitWorld, UnitDisplay, UnitPixel, UnitPoint, UnitInch, UnitDocument, UnitMillimeter };

// Number of hatch styles (HatchStyleHorizontal .. HatchStyleSolidDiamond).
constexpr int32_t GPHatchStyleCount = 53;
// The 8 x 8 pattern of a hatch style, one byte per row, bit 7 the leftmost
// pixel; nullptr outside 0 .. GPHatchStyleCount - 1.
const uint8_t* GPHatchPattern(int32_t Style);

class TGPBrush : public TGdiplusBase {
public:
  // Wraps a brush that was made elsewhere (a clone, a pen's brush) with the
  // status it comes with.
  TGPBrush(std::unique_ptr<TGPBrush> Native, TGPStatus Status);
  virtual ~TGPBrush();
  static std::unique_ptr<TGPBrush> Solid(TGPColor Color);
  static std::unique_ptr<TGPBrush> Hatch(int32_t Style, TGPColor Fore, TGPColor Back);
  // Tiles Image from the world origin; Alpha (0..255) scales its alpha.
  static std::unique_ptr<TGPBrush> Texture(const QImage& Image, uint8_t Alpha);
  // From the start colour at one side of the rectangle to the end colour at
  // the other, along the mode's direction (diagonals follow the rectangle's
  // shape).
  static std::unique_ptr<TGPBrush> Linear(const QRectF& Rect, TGPColor Start, TGPColor End, TGPLinearGradientMode Mode);
  // Along Angle degrees (clockwise); the start and end lines touch the
  // rectangle's corners.
  static std::unique_ptr<TGPBrush> Linear(const QRectF& Rect, TGPColor Start, TGPColor End, float Angle);
  // Over the area Boundary encloses; the centre point starts at the
  // centroid of the boundary.
  static std::unique_ptr<TGPBrush> PathGradient(const QPainterPath& Boundary);
  // Over the ellipse in Box, shaded exactly; the centre point starts at the
  // ellipse's centre.
  static std::unique_ptr<TGPBrush> EllipseGradient(const QRectF& Box);

  TGPBrushKind Kind() const;
  // Solid colour; the hatch's foreground and background.
  TGPColor Color() const;
  TGPColor BackColor() const;
  int32_t HatchStyle() const;
  // Linear gradients: the colours at the start and end of the gradient line
  // and the line itself.
  TGPColor StartColor() const;
  TGPColor EndColor() const;
  void GradientLine(QPointF& Start, QPointF& End) const;
  // Path gradients.
  QPointF CenterPoint() const;
  void SetCenterPoint(const QPointF& P);
  const QPainterPath& Boundary() const;
  // Colours at positions 0..1 along the gradient (for path gradients from
  // the boundary to the centre). Entries out of [0, 1] are limited to it and
  // the list is sorted by position; an empty list changes nothing.
  void SetInterpolationColors(std::span<const TGPColor> Colors, std::span<const float> Positions);
  // Count of interpolation entries and one of them (0 entries: none set).
  int32_t InterpolationCount() const;
  void InterpolationEntry(int32_t Index, TGPColor& Color, float& Position) const;
  // The colour the brush gives at a position of its gradient (0..1).
  TGPColor ColorAt(float Position) const;
  // The texture's image (for tests and for pen fills).
  const QImage* TextureImage() const;

  // Status convention of the object layer: SetStatus keeps a failure (a
  // later success does not clear it) and returns S; GetLastStatus returns
  // the kept status and resets it to Ok.
  TGPStatus SetStatus(TGPStatus S);
  TGPStatus GetLastStatus();
  // An independent copy, with this brush's last status.
  std::unique_ptr<TGPBrush> Clone() const;

protected:
  TGPBrush();
  // Takes over what a factory made (the object layer's brush kinds are
  // built through the factories above).
  void Adopt(std::unique_ptr<TGPBrush> Made);
  TGPStatus lastResult = Ok;

private:
  struct Impl;
  std::unique_ptr<Impl> D;
  friend class TGPGraphics;
};

class TGPPen : public TGdiplusBase {
public:
  explicit TGPPen(TGPColor Color, float Width = 1.0f);
  ~TGPPen();
  TGPColor Color() const { return FColor; }
  void SetColor(TGPColor Value);
  // 0 draws one pixel wide.
  float Width() const { return FWidth; }
  void SetWidth(float Value);
  TGPDashStyle DashStyle() const { return FDash; }
  TGPDashStyle GetDashStyle() const { return FDash; }
  void SetDashStyle(TGPDashStyle Value);
  void SetLineCap(TGPLineCap Start, TGPLineCap End, TGPDashCap Dash);
  TGPLineCap StartCap() const { return FStartCap; }
  TGPLineCap EndCap() const { return FEndCap; }
  // The cap at the end of each line; the start and dash caps stay.
  TGPStatus SetEndCap(TGPLineCap Value);
  TGPDashCap DashCap() const { return FDashCap; }
  TGPLineJoin LineJoin() const { return FJoin; }
  void SetLineJoin(TGPLineJoin Value);
  // A brush that strokes instead of the colour (not owned); nullptr for none.
  const TGPBrush* Brush() const { return FBrush; }
  void SetBrush(const TGPBrush* Value);

  // --- the object layer ----------------------------------------------------------
  // A pen stroking with a copy of Brush (nullptr: InvalidParameter, black).
  TGPPen(const TGPBrush* Brush, float Width);
  // Strokes with a copy of Value from now on.
  TGPStatus SetBrushCopy(const TGPBrush* Value);
  // A copy of the brush the pen strokes with (a solid brush of its colour
  // when none), in the wrapper class of its kind: TGPSolidBrush,
  // TGPHatchBrush, TGPTextureBrush, a plain TGPBrush for a path gradient,
  // TGPLinearGradientBrush. The caller owns it.
  std::unique_ptr<TGPBrush> GetBrush() const;
  // 0 solid colour, 1 hatch, 2 texture, 3 path gradient, 4 linear gradient.
  int32_t GetPenType() const;
  TGPStatus SetStatus(TGPStatus S);
  TGPStatus GetLastStatus();

private:
  friend class TGPGraphics;
  std::unique_ptr<TGPBrush> FOwnBrush;
  TGPStatus lastResult = Ok;
  TGPColor FColor;
  float FWidth;
  TGPDashStyle FDash = DashStyleSolid;
  TGPLineCap FStartCap = LineCapFlat, FEndCap = LineCapFlat;
  TGPDashCap FDashCap = DashCapFlat;
  TGPLineJoin FJoin = LineJoinMiter;
  const TGPBrush* FBrush = nullptr;
  // The painter's pen made from the settings, kept until they change.
  mutable std::unique_ptr<QPen> FQPen;
};

class TGPGraphics : public TGdiplusBase {
public:
  explicit TGPGraphics(TCanvas* DC);
  // A surface drawing into Image's pixels.
  explicit TGPGraphics(TGPImage& Image);
  // As above; nullptr gives a surface without a device, on which every
  // drawing call does nothing.
  static std::unique_ptr<TGPGraphics> FromImage(TGPImage* Image);
  ~TGPGraphics();
  TCanvas* DC() const { return FDC; }
  TGPStatus LastStatus() const { return FStatus; }

  // --- state ---------------------------------------------------------------------
  // High quality (anti-aliased) or high speed (aliased) shapes and lines.
  bool SmoothingHighQuality() const { return FSmooth; }
  void SetSmoothingHighQuality(bool Value);
  // Pixel centres on half coordinates (the anti-aliased convention) or on
  // whole ones.
  bool PixelOffsetHighQuality() const { return FOffsetHalf; }
  void SetPixelOffsetHighQuality(bool Value);
  TGPTextRenderingHint TextRenderingHint() const { return FTextHint; }
  TGPStatus SetTextRenderingHint(TGPTextRenderingHint Value);
  bool InterpolationHighQuality() const { return FInterpolationHigh; }
  void SetInterpolationHighQuality(bool Value);

  // --- world transform (every step is prepended, as the library does) -----------
  const QTransform& Transform() const;
  void SetTransform(const QTransform& Value);
  void ResetTransform();
  void MultiplyTransform(const QTransform& Value);
  void TranslateTransform(double DX, double DY);
  void RotateTransform(double Degrees);
  void ScaleTransform(double SX, double SY);

  // --- clip (shapes in world coordinates, kept in device coordinates) -----------
  void SetClip(const QRectF& Rect);
  void IntersectClip(const QRectF& Rect);
  void IntersectClip(const QPainterPath& Path);
  void ExcludeClip(const QPainterPath& Path);
  void ResetClip();
  bool IsClipInfinite() const { return !FHasClip; }
  // The part of the device inside the clip, in world coordinates.
  QRectF VisibleClipBounds() const;

  // --- drawing ---------------------------------------------------------------------
  TGPStatus Clear(TGPColor Color);
  void DrawLine(const TGPPen& Pen, const QPointF& A, const QPointF& B);
  void DrawLines(const TGPPen& Pen, std::span<const QPointF> Points);
  // The lines from Ends[2k] to Ends[2k + 1], each as DrawLine draws it,
  // the pen and the target made ready once.
  void DrawLinePairs(const TGPPen& Pen, std::span<const QPointF> Ends);
  // The segments between consecutive points as separate lines (no joins):
  // a solid anti-aliased pen on a plain image is drawn straight into it.
  void DrawSegments(const TGPPen& Pen, std::span<const QPointF> Points);
  void DrawRectangle(const TGPPen& Pen, const QRectF& R);
  void FillRectangle(const TGPBrush& Brush, const QRectF& R);
  void DrawEllipse(const TGPPen& Pen, const QRectF& R);
  void FillEllipse(const TGPBrush& Brush, const QRectF& R);
  void DrawPolygon(const TGPPen& Pen, std::span<const QPointF> Points);
  void FillPolygon(const TGPBrush& Brush, std::span<const QPointF> Points);
  void DrawPath(const TGPPen& Pen, const QPainterPath& Path);
  void FillPath(const TGPBrush& Brush, const QPainterPath& Path);
  void DrawArc(const TGPPen& Pen, const QRectF& R, double StartAngle, double SweepAngle);
  void DrawPie(const TGPPen& Pen, const QRectF& R, double StartAngle, double SweepAngle);
  void FillPie(const TGPBrush& Brush, const QRectF& R, double StartAngle, double SweepAngle);
  // Cardinal splines through the points.
  void DrawCurve(const TGPPen& Pen, std::span<const QPointF> Points, float Tension);
  void DrawClosedCurve(const TGPPen& Pen, std::span<const QPointF> Points, float Tension);
  void FillClosedCurve(const TGPBrush& Brush, std::span<const QPointF> Points, float Tension);
  // Source (whole image when empty) into Dest; Alpha scales the image's alpha.
  void DrawImage(const QImage& Image, const QRectF& Dest, uint8_t Alpha = 255);

  // --- text --------------------------------------------------------------------------
  // Default format: the text box has a margin of a sixth of the em size at
  // both ends; typographic: none. Lines end with LF (a CR before it is
  // dropped); each line is one line spacing high. Under a mapping of the
  // device that scales across and down differently, the text keeps its
  // glyphs' proportions: it is measured TextStretch() times as wide, and
  // drawn through TextShapeKept (TCanvas::TextStretch).
  void DrawString(const QString& Text, const QFont& Font, const QPointF& Origin, const TGPBrush& Brush);
  QSizeF MeasureString(const QString& Text, const QFont& Font, bool Typographic) const;
  // The height MeasureString gives, without measuring the lines' widths.
  double MeasureStringHeight(const QString& Text, const QFont& Font) const;
  // Adds the glyph outlines of Text at Origin (top-left of the default text
  // box) to Path.
  static void AddString(QPainterPath& Path, const QString& Text, const QFont& Font, const QPointF& Origin);
  // How much wider than the font lays them out texts are drawn on the
  // device (1 without a device).
  double TextStretch() const;
  // What maps glyphs laid out from Origin in world coordinates so that the
  // device shows them in their own proportions, turned as the world
  // transform turns them: identity unless TextStretch() differs from 1.
  QTransform TextShapeKept(const QPointF& Origin) const;
  // Horizontal and vertical resolution of the device (pixels per inch).
  double DpiX() const;
  double DpiY() const;

  // Device pixel size of the surface (0 x 0 without a device).
  int32_t DeviceWidth() const;
  int32_t DeviceHeight() const;

  // --- the object layer --------------------------------------------------------------
  // The grid's pictures and drop-down pickers draw through these. Each call
  // returns its status and keeps a failure (SetStatus); a nullptr pen,
  // brush, font, image or path gives InvalidParameter and draws nothing, a
  // nullptr string format or image attributes the defaults.
  TGPStatus SetStatus(TGPStatus S);
  TGPStatus GetLastStatus();
  TGPStatus Flush();
  // The device to draw on with the canvas's own calls between GetHDC and
  // ReleaseHDC (what is drawn so far is flushed to it first); nullptr
  // without a device. ReleaseHDC of any other device: InvalidParameter.
  TCanvas* GetHDC();
  TGPStatus ReleaseHDC(TCanvas* DC);
  TGPStatus SetSmoothingMode(TGPSmoothingMode Mode);
  TGPSmoothingMode GetSmoothingMode() const;
  TGPTextRenderingHint GetTextRenderingHint() const { return FTextHint; }
  TGPStatus SetCompositingQuality(TGPCompositingQuality Value);
  TGPCompositingQuality GetCompositingQuality() const { return FCompositing; }
  TGPStatus SetTransform(const TGPMatrix* Matrix);
  TGPStatus MultiplyTransform(const TGPMatrix* Matrix, TGPMatrixOrder Order);
  TGPStatus TranslateTransform(float DX, float DY, TGPMatrixOrder Order);
  TGPStatus RotateTransform(float Angle /* degrees */, TGPMatrixOrder Order);
  TGPStatus ScaleTransform(float SX, float SY, TGPMatrixOrder Order);
  TGPStatus SetClip(const TGPRegion* Region, TGPCombineMode Mode);
  TGPStatus SetClip(const TGPGraphicsPath* Path, TGPCombineMode Mode);
  TGPStatus ExcludeClip(const TGPRectF& Rect);
  TGPStatus ExcludeClip(const TGPRegion* Region);

  TGPStatus DrawLine(const TGPPen* Pen, float X1, float Y1, float X2, float Y2);
  TGPStatus DrawRectangle(const TGPPen* Pen, float X, float Y, float Width, float Height);
  TGPStatus DrawRectangle(const TGPPen* Pen, const TGPRectF& Rect);
  TGPStatus DrawEllipse(const TGPPen* Pen, float X, float Y, float Width, float Height);
  TGPStatus DrawEllipse(const TGPPen* Pen, const TGPRectF& Rect);
  TGPStatus DrawArc(const TGPPen* Pen, float X, float Y, float Width, float Height, float StartAngle, float SweepAngle);
  TGPStatus DrawBezier(const TGPPen* Pen, const TGPPointF& P1, const TGPPointF& P2, const TGPPointF& P3,
                       const TGPPointF& P4);
  // 3n + 1 points: a start point and three per segment.
  TGPStatus DrawBeziers(const TGPPen* Pen, const TGPPointF* Points, int32_t Count);
  TGPStatus DrawPath(const TGPPen* Pen, const TGPGraphicsPath* Path);
  TGPStatus FillRectangle(const TGPBrush* Brush, float X, float Y, float Width, float Height);
  TGPStatus FillRectangle(const TGPBrush* Brush, const TGPRectF& Rect);
  TGPStatus FillEllipse(const TGPBrush* Brush, float X, float Y, float Width, float Height);
  TGPStatus FillEllipse(const TGPBrush* Brush, const TGPRectF& Rect);
  TGPStatus FillPolygon(const TGPBrush* Brush, const TGPPointF* Points, int32_t Count,
                        TGPFillMode Mode = FillModeAlternate);
  TGPStatus FillPolygon(const TGPBrush* Brush, const TGPPoint* Points, int32_t Count,
                        TGPFillMode Mode = FillModeAlternate);
  TGPStatus FillPath(const TGPBrush* Brush, const TGPGraphicsPath* Path);

  // At the image's own size with its top-left corner at X, Y.
  TGPStatus DrawImage(const TGPImage* Image, int32_t X, int32_t Y);
  TGPStatus DrawImage(const TGPImage* Image, float X, float Y, float Width, float Height);
  // Each side of the rectangle rounded to whole pixels first.
  TGPStatus DrawImageRect(const TGPImage* Image, const TGPRectF& Rect);
  TGPStatus DrawImageRect(const TGPImage* Image, int32_t X, int32_t Y, int32_t Width, int32_t Height);
  // The source rectangle into Dest, through Attributes. SrcUnit is the
  // unit of the source rectangle: pixels (display units too), or points,
  // inches, documents (1/300 inch) and millimetres at the image's
  // resolution; world units: InvalidParameter.
  TGPStatus DrawImage(const TGPImage* Image, const TGPRectF& Dest, float SrcX, float SrcY, float SrcWidth,
                      float SrcHeight, TGPUnit SrcUnit, const TGPImageAttributes* Attributes);

  // Text laid out in a rectangle: wrapped at blanks to its width (a width
  // of 0: not wrapped), aligned by Format, clipped to it unless Format says
  // not to. The whole text is drawn, whatever Length says.
  TGPStatus DrawString(const String& Text, int32_t Length, const TGPFont* Font, const TGPRectF& Layout,
                       const TGPStringFormat* Format, const TGPBrush* Brush);
  TGPStatus DrawString(const String& Text, int32_t Length, const TGPFont* Font, const TGPPointF& Origin,
                       const TGPBrush* Brush);
  TGPStatus DrawString(const String& Text, int32_t Length, const TGPFont* Font, const TGPPointF& Origin,
                       const TGPStringFormat* Format, const TGPBrush* Brush);
  // The bounding box of the text as DrawString lays it out in Layout;
  // CodepointsFitted and LinesFilled (when given) receive what fitted.
  TGPStatus MeasureString(const String& Text, int32_t Length, const TGPFont* Font, const TGPRectF& Layout,
                          const TGPStringFormat* Format, TGPRectF& BoundingBox, int32_t* CodepointsFitted = nullptr,
                          int32_t* LinesFilled = nullptr);
  TGPStatus MeasureString(const String& Text, int32_t Length, const TGPFont* Font, const TGPPointF& Origin,
                          const TGPStringFormat* Format, TGPRectF& BoundingBox);
  TGPStatus MeasureString(const String& Text, int32_t Length, const TGPFont* Font, const TGPRectF& Layout,
                          TGPRectF& BoundingBox);

  // --- text helpers on framework fonts -------------------------------------------------
  // The font of Font's family (when not installed: "Arial"), its size in
  // points and its bold, italic, underline and strike-out bits; the caller
  // owns it.
  std::unique_ptr<TGPFont> MakeFont(const TFont& Font);
  // The rounded (halves to even) width / height of Text in Font.
  int32_t TextWidth(const String& Text, const TFont& Font);
  int32_t TextHeight(const String& Text, const TFont& Font);
  // The anti-aliased counterpart of the device's text call on a rectangle of
  // left, top, right, bottom: with Flags holding 1024 (calculate) only the
  // rectangle's right and bottom are set to the text's extent; otherwise
  // the text is drawn at the rectangle's top left in Font's colour, over
  // Background unless that is clNone. Returns the rectangle's height.
  int32_t DrawText(const String& Text, int32_t Length, TColor Background, uint32_t Flags, const TFont& Font,
                   TRect& Rect);

private:
  QPainter* Begin();
  bool RealizeBrush(const TGPBrush& Brush, const QRectF& DeviceBounds, QBrush& Out);
  void StrokeShape(const TGPPen& Pen, const QPainterPath& Path);
  // The painter ready to outline with Pen; nullptr when the pen shows
  // nothing or there is no device.
  QPainter* BeginStroke(const TGPPen& Pen);
  void FillShape(const TGPBrush& Brush, const QPainterPath& Path);
  void SetPainterPen(QPainter* Q, const TGPPen& Pen);
  // Strokes drawn straight into the painter's image where that gives the
  // painter's own pixels; false, drawing nothing, otherwise.
  bool RasterSegments(QPainter* Q, std::span<const QPointF> Points);
  bool RasterAxisLine(QPainter* Q, const QPointF& A, const QPointF& B);
  bool RasterOutline(QPainter* Q, std::span<const QPointF> Points, bool Rectangle);
  // The painter's image, its transform that only moves and its clip (the
  // image, or a rectangle of whole pixels) for drawing straight into it;
  // nullptr where that would not give the painter's pixels.
  QImage* StraightTarget(QPainter* Q, QTransform& T, QRect& Clip);
  void ApplyState(QPainter* Q);

  struct Impl;
  std::unique_ptr<Impl> D;
  TCanvas* FDC;
  TGPStatus FStatus = Ok;
  bool FSmooth = false;
  bool FOffsetHalf = false;
  bool FInterpolationHigh = true;
  TGPTextRenderingHint FTextHint = TextRenderingHintSystemDefault;
  TGPCompositingQuality FCompositing = CompositingQualityDefault;
  bool FHasClip = false;
  // The device of a surface made on an image.
  std::unique_ptr<TCanvas> FOwnCanvas;
};

// Geometry helpers shared by the canvas and its paths.
// The arc of the ellipse in R from StartAngle sweeping SweepAngle (library
// angles), appended to Path: joined to the current figure by a line when
// Connect, else as a new figure.
void GPAddArc(QPainterPath& Path, const QRectF& R, double StartAngle, double SweepAngle, bool Connect);
// A closed pie of the ellipse in R.
void GPAddPie(QPainterPath& Path, const QRectF& R, double StartAngle, double SweepAngle);
// A cardinal spline through Points with Tension (0 straight lines, 0.5 the
// usual curve), appended to Path as Bezier segments.
// An open curve is joined to the current figure when Connect; a closed one
// is always a figure of its own.
void GPAddCurve(QPainterPath& Path, std::span<const QPointF> Points, float Tension, bool Closed, bool Connect);
// "GDI+ Error: <status> <name>"; names exist for statuses 0..20.
String GPStatusText(int32_t Status);
