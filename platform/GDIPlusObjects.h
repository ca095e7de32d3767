#pragma once
// The object layer over the anti-aliased graphics (platform/GDIPlusGraphics.h):
// fonts, font families, string formats, paths, regions, matrices, images,
// bitmaps, image attributes and the brush kinds, as the grid's pictures and
// drop-down pickers use them. Nothing here raises: every operation returns
// a status, and each object keeps the first failure since its last
// GetLastStatus (SetStatus stores only failures). An object whose creation
// failed keeps its failing status and draws or measures nothing.
//
// GUI thread only.
#include "platform/GDIPlusGraphics.h"

#include <memory>
#include <vector>

class QByteArray;
class QFont;
class QImage;
class QPainterPath;
class TStream;

struct TGPPointF {
  float X = 0, Y = 0;
};
struct TGPPoint {
  int32_t X = 0, Y = 0;
};
struct TGPRectF {
  float X = 0, Y = 0, Width = 0, Height = 0;
};
struct TGPRect {
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
};

enum TGPFontStyle : int32_t {
  FontStyleRegular = 0,
  FontStyleBold = 1,
  FontStyleItalic = 2,
  FontStyleBoldItalic = 3,
  FontStyleUnderline = 4,
  FontStyleStrikeout = 8
};
enum TGPStringAlignment : uint8_t { StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar };
enum TGPStringTrimming : uint8_t {
  StringTrimmingNone,
  StringTrimmingCharacter,
  StringTrimmingWord,
  StringTrimmingEllipsisCharacter,
  StringTrimmingEllipsisWord,
  StringTrimmingEllipsisPath
};
enum TGPHotkeyPrefix : uint8_t { HotkeyPrefixNone, HotkeyPrefixShow, HotkeyPrefixHide };
enum TGPStringFormatFlags : int32_t {
  StringFormatFlagsDirectionRightToLeft = 0x0001,
  StringFormatFlagsDirectionVertical = 0x0002,
  StringFormatFlagsNoFitBlackBox = 0x0004,
  StringFormatFlagsDisplayFormatControl = 0x0020,
  StringFormatFlagsNoFontFallback = 0x0400,
  StringFormatFlagsMeasureTrailingSpaces = 0x0800,
  StringFormatFlagsNoWrap = 0x1000,
  StringFormatFlagsLineLimit = 0x2000,
  StringFormatFlagsNoClip = 0x4000
};
enum TGPWrapMode : uint8_t { WrapModeTile, WrapModeTileFlipX, WrapModeTileFlipY, WrapModeTileFlipXY, WrapModeClamp };
enum TGPColorAdjustType : uint8_t {
  ColorAdjustTypeDefault,
  ColorAdjustTypeBitmap,
  ColorAdjustTypeBrush,
  ColorAdjustTypePen,
  ColorAdjustTypeText,
  ColorAdjustTypeCount
};
enum TGPColorMatrixFlags : uint8_t { ColorMatrixFlagsDefault, ColorMatrixFlagsSkipGrays, ColorMatrixFlagsAltGray };
enum TGPColorChannelFlags : uint8_t {
  ColorChannelFlagsC,
  ColorChannelFlagsM,
  ColorChannelFlagsY,
  ColorChannelFlagsK,
  ColorChannelFlagsLast
};
enum TGPRotateFlipType : uint8_t {
  RotateNoneFlipNone,
  Rotate90FlipNone,
  Rotate180FlipNone,
  Rotate270FlipNone,
  RotateNoneFlipX,
  Rotate90FlipX,
  Rotate180FlipX,
  Rotate270FlipX
};
// The object layer's own list of picture formats.
enum TGPImageFormat : uint8_t {
  ifUndefined,
  ifMemoryBMP,
  ifBMP,
  ifEMF,
  ifWMF,
  ifJPEG,
  ifPNG,
  ifGIF,
  ifTIFF,
  ifEXIF,
  ifIcon
};

// Pixel formats as the library numbers them: bits 8-15 the depth, bit 16
// indexed, bit 18 alpha.
constexpr int32_t PixelFormat1bppIndexed = 0x30101;
constexpr int32_t PixelFormat8bppIndexed = 0x30803;
constexpr int32_t PixelFormat24bppRGB = 0x21808;
constexpr int32_t PixelFormat32bppRGB = 0x22009;
constexpr int32_t PixelFormat32bppARGB = 0x26200A;
constexpr int32_t PixelFormat32bppPARGB = 0xE200B;

// Row-vector colour transform, as the library applies it: [r g b a 1] times
// the matrix, channels 0..1.
struct TGPColorMatrix {
  float M[5][5] = {};
};
struct TGPColorMap {
  TGPColor OldColor = 0, NewColor = 0;
};
struct TGPColorPalette {
  uint32_t Flags = 0;
  std::vector<TGPColor> Entries;
};

// --- brush kinds ----------------------------------------------------------------------

class TGPSolidBrush : public TGPBrush {
public:
  explicit TGPSolidBrush(TGPColor Color);
  TGPSolidBrush(std::unique_ptr<TGPBrush> Native, TGPStatus Status) : TGPBrush(std::move(Native), Status) {}
  TGPStatus GetColor(TGPColor& Out) const;
  TGPStatus SetColor(TGPColor Value);
};

class TGPHatchBrush : public TGPBrush {
public:
  TGPHatchBrush(int32_t Style, TGPColor Fore, TGPColor Back = 0xFF000000);
  TGPHatchBrush(std::unique_ptr<TGPBrush> Native, TGPStatus Status) : TGPBrush(std::move(Native), Status) {}
  int32_t GetHatchStyle() const;
  TGPStatus GetForegroundColor(TGPColor& Out) const;
  TGPStatus GetBackgroundColor(TGPColor& Out) const;
};

class TGPTextureBrush : public TGPBrush {
public:
  // Tiles Image (a copy) from the world origin (nullptr: InvalidParameter).
  TGPTextureBrush(const TGPImage* Image, TGPWrapMode Mode = WrapModeTile);
  // Tiles the part Rect of Image.
  TGPTextureBrush(const TGPImage* Image, TGPWrapMode Mode, const TGPRectF& Rect);
  TGPTextureBrush(std::unique_ptr<TGPBrush> Native, TGPStatus Status) : TGPBrush(std::move(Native), Status) {}
  TGPStatus SetWrapMode(TGPWrapMode Value);
  TGPWrapMode GetWrapMode() const { return FWrap; }
  // A copy of the tiled image; the caller owns it.
  std::unique_ptr<TGPImage> GetImage() const;

private:
  TGPWrapMode FWrap = WrapModeTile;
};

class TGPLinearGradientBrush : public TGPBrush {
public:
  TGPLinearGradientBrush(const TGPPointF& P1, const TGPPointF& P2, TGPColor Color1, TGPColor Color2);
  TGPLinearGradientBrush(const TGPRectF& Rect, TGPColor Color1, TGPColor Color2, TGPLinearGradientMode Mode);
  TGPLinearGradientBrush(const TGPRectF& Rect, TGPColor Color1, TGPColor Color2, float Angle /* degrees */);
  TGPLinearGradientBrush(std::unique_ptr<TGPBrush> Native, TGPStatus Status) : TGPBrush(std::move(Native), Status) {}
  TGPStatus SetGammaCorrection(bool Value);
  bool GammaCorrection() const { return FGamma; }
  // Count <= 0: InvalidParameter, nothing changes.
  TGPStatus SetInterpolationColors(const TGPColor* Colors, const float* Positions, int32_t Count);

private:
  bool FGamma = false;
};

class TGPPathGradientBrush : public TGPBrush {
public:
  // Over the area the path encloses (nullptr or empty: InvalidParameter).
  explicit TGPPathGradientBrush(const TGPGraphicsPath* Path);
  TGPStatus SetCenterColor(TGPColor Value);
  TGPStatus GetCenterColor(TGPColor& Out) const;
  TGPStatus SetCenterPoint(const TGPPointF& Value);
  TGPStatus SetCenterPoint(const TGPPoint& Value);
  TGPStatus GetCenterPoint(TGPPointF& Out) const;
  int32_t GetPointCount() const;
  TGPStatus SetWrapMode(TGPWrapMode Value);
  TGPStatus SetGammaCorrection(bool Value);
  // No colours or Count <= 0: InvalidParameter.
  TGPStatus SetInterpolationColors(const TGPColor* Colors, const float* Positions, int32_t Count);
  // No colours: InvalidParameter; more surround colours than Count:
  // InsufficientBuffer; else Count becomes the number read.
  TGPStatus GetSurroundColors(TGPColor* Colors, int32_t& Count) const;
  // No colours, or Count above the path's point count: InvalidParameter;
  // else Count becomes the number set. The boundary takes the colours in
  // order, the last one repeated; the blend runs from their mean at the
  // boundary to the centre colour.
  TGPStatus SetSurroundColors(const TGPColor* Colors, int32_t& Count);

private:
  void Rebuild();
  int32_t FPointCount = 0;
  TGPColor FCenter = 0xFFFFFFFF;
  std::vector<TGPColor> FSurround;
};

// --- text ---------------------------------------------------------------------------------

// The font families that family names are looked up in: the installed
// fonts (the platform's font database, with the names mapped onto their
// families, FontFamilies.h), or a private collection that holds only the
// families of the font files and font data given to it. A private
// collection's fonts are loaded into the process and stay when it goes.
class TGPFontCollection : public TGdiplusBase {
public:
  // The installed fonts; Private: an empty collection of its own.
  explicit TGPFontCollection(bool Private = false);
  ~TGPFontCollection();
  bool IsPrivate() const { return FPrivate; }
  // Adds the families of a font file or of font data (TrueType, OpenType)
  // to a private collection: FileNotFound for a file that cannot be read,
  // is no regular file or is larger than MaxFontFileSize (one past any real
  // font: refused unread), UnknownImageFormat for data that holds no font;
  // on the installed collection InvalidParameter.
  TGPStatus AddFontFile(const String& FileName);
  static constexpr int64_t MaxFontFileSize = 64 * 1024 * 1024;
  TGPStatus AddMemoryFont(const void* Memory, int32_t Length);
  int32_t GetFamilyCount() const;
  // The family Name answers to (in any case) in this collection; empty when
  // none.
  String FamilyOf(const String& Name) const;
  TGPStatus SetStatus(TGPStatus S);
  TGPStatus GetLastStatus();

private:
  TGPStatus AddFontData(const QByteArray& Data);
  bool FPrivate;
  std::vector<String> FFamilies;
  TGPStatus lastResult = Ok;
};

class TGPFontFamily : public TGdiplusBase {
public:
  TGPFontFamily();
  // FontFamilyNotFound when no family of Collection (nullptr: the
  // installed fonts) answers to Name.
  explicit TGPFontFamily(const String& Name, const TGPFontCollection* Collection = nullptr);
  static const TGPFontFamily* GenericSansSerif();
  static const TGPFontFamily* GenericSerif();
  static const TGPFontFamily* GenericMonospace();
  // The family the text is drawn with.
  const String& FamilyName() const { return FName; }
  bool IsAvailable() const { return FStatus == Ok && !FName.isEmpty(); }
  TGPStatus SetStatus(TGPStatus S);
  TGPStatus GetLastStatus();

private:
  String FName;
  TGPStatus FStatus = Ok;
};

class TGPFont : public TGdiplusBase {
public:
  // EmSize in Unit (points, pixels, inches, millimetres; world, display and
  // document units as pixels); Style a set of TGPFontStyle bits.
  TGPFont(const TGPFontFamily* Family, float EmSize, int32_t Style = FontStyleRegular, TGPUnit Unit = UnitPoint);
  // On the family of that name in Collection (nullptr: the installed
  // fonts); when there is none, on the generic sans serif family, keeping
  // FontFamilyNotFound as the status.
  TGPFont(const String& FamilyName, float EmSize, int32_t Style = FontStyleRegular, TGPUnit Unit = UnitPoint,
          const TGPFontCollection* Collection = nullptr);
  ~TGPFont();
  const String& FamilyName() const { return FFamily; }
  float GetSize() const { return FSize; }
  int32_t GetStyle() const { return FStyle; }
  TGPUnit GetUnit() const { return FUnit; }
  bool IsAvailable() const { return !FFamily.isEmpty(); }
  // The painter's font, sized for a device of 96 dots per inch.
  const QFont& QtFont() const;
  TGPStatus SetStatus(TGPStatus S);
  TGPStatus GetLastStatus();

private:
  void Make(const TGPFontFamily* Family, float EmSize, int32_t Style, TGPUnit Unit);
  String FFamily;
  float FSize = 0;
  int32_t FStyle = 0;
  TGPUnit FUnit = UnitPoint;
  std::unique_ptr<QFont> FFont;
  TGPStatus lastResult = Ok;
};

class TGPStringFormat : public TGdiplusBase {
public:
  explicit TGPStringFormat(int32_t FormatFlags = 0, uint16_t Language = 0);
  explicit TGPStringFormat(const TGPStringFormat* Format);
  TGPStatus SetFormatFlags(int32_t Value);
  int32_t GetFormatFlags() const { return FFlags; }
  TGPStatus SetAlignment(TGPStringAlignment Value);
  TGPStringAlignment GetAlignment() const { return FAlign; }
  TGPStatus SetLineAlignment(TGPStringAlignment Value);
  TGPStringAlignment GetLineAlignment() const { return FLineAlign; }
  TGPStatus SetTrimming(TGPStringTrimming Value);
  TGPStringTrimming GetTrimming() const { return FTrimming; }
  TGPStatus SetHotkeyPrefix(TGPHotkeyPrefix Value);
  TGPHotkeyPrefix GetHotkeyPrefix() const { return FHotkey; }
  TGPStatus SetStatus(TGPStatus S);
  TGPStatus GetLastStatus();

private:
  int32_t FFlags = 0;
  TGPStringAlignment FAlign = StringAlignmentNear;
  TGPStringAlignment FLineAlign = StringAlignmentNear;
  TGPStringTrimming FTrimming = StringTrimmingCharacter;
  TGPHotkeyPrefix FHotkey = HotkeyPrefixNone;
  TGPStatus lastError = Ok;
};

// --- geometry ---------------------------------------------------------------------------

class TGPGraphicsPath : public TGdiplusBase {
public:
  explicit TGPGraphicsPath(TGPFillMode Mode = FillModeAlternate);
  // A path of Count points with their types, as GetPathPoints and
  // GetPathTypes give them: 0 starts a figure, 1 a line to the point, 3 a
  // Bezier point (three per segment), bit 0x80 closes the figure at that
  // point (0x20, a marker, is ignored). Anything else: InvalidParameter and
  // an empty path.
  TGPGraphicsPath(const TGPPointF* Points, const uint8_t* Types, int32_t Count, TGPFillMode Mode = FillModeAlternate);
  ~TGPGraphicsPath();
  // Lines and arcs continue the open figure; rectangles, ellipses, pies,
  // polygons and text are closed figures of their own.
  TGPStatus AddLine(float X1, float Y1, float X2, float Y2);
  TGPStatus AddLines(const TGPPoint* Points, int32_t Count);
  TGPStatus AddRectangle(const TGPRectF& Rect);
  TGPStatus AddRectangle(const TGPRect& Rect);
  TGPStatus AddArc(float X, float Y, float Width, float Height, float StartAngle, float SweepAngle);
  TGPStatus AddEllipse(float X, float Y, float Width, float Height);
  TGPStatus AddPie(float X, float Y, float Width, float Height, float StartAngle, float SweepAngle);
  TGPStatus AddPolygon(const TGPPointF* Points, int32_t Count);
  TGPStatus AddPolygon(const TGPPoint* Points, int32_t Count);
  // A cardinal spline through the points (tension 0.5).
  TGPStatus AddCurve(const TGPPointF* Points, int32_t Count);
  TGPStatus AddCurve(const TGPPoint* Points, int32_t Count, float Tension = 0.5f);
  TGPStatus AddBezier(const TGPPointF& P1, const TGPPointF& P2, const TGPPointF& P3, const TGPPointF& P4);
  // The outlines of Text in Family at EmSize pixels, its default text box's
  // top left at Layout's.
  TGPStatus AddString(const String& Text, int32_t Length, const TGPFontFamily* Family, int32_t Style, float EmSize,
                      const TGPRectF& Layout, const TGPStringFormat* Format);
  TGPStatus CloseFigure();
  TGPStatus Reset();
  // The path's points as the library counts them: a closed figure does not
  // repeat its start point at its end (a rectangle has four).
  int32_t GetPointCount() const;
  // The first Count points and their types (see the constructor); Count
  // other than GetPointCount, or no buffer: InvalidParameter.
  TGPStatus GetPathPoints(TGPPointF* Points, int32_t Count) const;
  TGPStatus GetPathTypes(uint8_t* Types, int32_t Count) const;
  // Bounds in world coordinates, through Matrix when given, widened by
  // half of Pen's width when given.
  TGPStatus GetBounds(TGPRectF& Bounds, const TGPMatrix* Matrix = nullptr, const TGPPen* Pen = nullptr) const;
  TGPFillMode FillMode() const { return FMode; }
  // The path as the painter draws it (with its fill rule).
  QPainterPath PainterPath() const;
  TGPStatus SetStatus(TGPStatus S);
  TGPStatus GetLastStatus();

private:
  std::unique_ptr<QPainterPath> FPath;
  TGPFillMode FMode;
  // The points of the path with their types.
  void Flatten(std::vector<TGPPointF>* Points, std::vector<uint8_t>* Types) const;
  // Marks the figure just ended as closed.
  void EndClosedFigure();
  // A figure lines, arcs and curves continue.
  bool FOpen = false;
  // The indexes of the painter path's elements that end a closed figure.
  std::vector<int32_t> FClosedEnds;
  TGPStatus lastResult = Ok;
};

class TGPRegion : public TGdiplusBase {
public:
  explicit TGPRegion(const TGPRectF& Rect);
  explicit TGPRegion(const TGPGraphicsPath* Path);
  ~TGPRegion();
  TGPStatus Exclude(const TGPGraphicsPath* Path);
  TGPStatus Union(const TGPRegion* Region);
  const QPainterPath& PainterPath() const { return *FArea; }
  TGPStatus SetStatus(TGPStatus S);
  TGPStatus GetLastStatus();

private:
  std::unique_ptr<QPainterPath> FArea;
  TGPStatus lastResult = Ok;
};

class TGPMatrix : public TGdiplusBase {
public:
  TGPMatrix();
  TGPMatrix(float M11, float M12, float M21, float M22, float DX, float DY);
  // Maps Rect onto the parallelogram of its top-left, top-right and
  // bottom-left corners at Points[0..2].
  TGPMatrix(const TGPRectF& Rect, const TGPPointF* Points);
  ~TGPMatrix();
  // nullptr when this matrix holds a failure.
  std::unique_ptr<TGPMatrix> Clone();
  TGPStatus GetElements(float* Elements /* 6 */) const;
  TGPStatus SetElements(float M11, float M12, float M21, float M22, float DX, float DY);
  TGPStatus Reset();
  float OffsetX() const;
  float OffsetY() const;
  TGPStatus Multiply(const TGPMatrix* Matrix, TGPMatrixOrder Order = MatrixOrderPrepend);
  TGPStatus Translate(float DX, float DY, TGPMatrixOrder Order = MatrixOrderPrepend);
  TGPStatus Scale(float SX, float SY, TGPMatrixOrder Order = MatrixOrderPrepend);
  TGPStatus Rotate(float Angle /* degrees */, TGPMatrixOrder Order = MatrixOrderPrepend);
  TGPStatus RotateAt(float Angle /* degrees */, const TGPPointF& Center, TGPMatrixOrder Order = MatrixOrderPrepend);
  TGPStatus Shear(float SX, float SY, TGPMatrixOrder Order = MatrixOrderPrepend);
  // A singular matrix: InvalidParameter, unchanged.
  TGPStatus Invert();
  TGPStatus TransformPoints(TGPPointF* Points, int32_t Count) const;
  TGPStatus TransformVectors(TGPPointF* Points, int32_t Count) const;
  bool IsInvertible() const;
  bool IsIdentity() const;
  const QTransform& Transform() const { return *FMatrix; }
  TGPStatus SetStatus(TGPStatus S);
  TGPStatus GetLastStatus();

private:
  void Apply(const QTransform& Step, TGPMatrixOrder Order);
  std::unique_ptr<QTransform> FMatrix;
  TGPStatus lastResult = Ok;
};

// --- pictures ---------------------------------------------------------------------------

// Encoder parameters of the library's encoders, by the published names
// of their kinds and values; of the kinds only the save flag is read.
enum TGPEncoderParameterKind : uint8_t {
  EncoderCompression,
  EncoderColorDepth,
  EncoderScanMethod,
  EncoderVersion,
  EncoderRenderMethod,
  EncoderQuality,
  EncoderTransformation,
  EncoderLuminanceTable,
  EncoderChrominanceTable,
  EncoderSaveFlag
};
enum TGPEncoderValue : uint32_t {
  EncoderValueColorTypeCMYK,
  EncoderValueColorTypeYCCK,
  EncoderValueCompressionLZW,
  EncoderValueCompressionCCITT3,
  EncoderValueCompressionCCITT4,
  EncoderValueCompressionRle,
  EncoderValueCompressionNone,
  EncoderValueScanMethodInterlaced,
  EncoderValueScanMethodNonInterlaced,
  EncoderValueVersionGif87,
  EncoderValueVersionGif89,
  EncoderValueRenderProgressive,
  EncoderValueRenderNonProgressive,
  EncoderValueTransformRotate90,
  EncoderValueTransformRotate180,
  EncoderValueTransformRotate270,
  EncoderValueTransformFlipHorizontal,
  EncoderValueTransformFlipVertical,
  EncoderValueMultiFrame,
  EncoderValueLastFrame,
  EncoderValueFlush,
  EncoderValueFrameDimensionTime,
  EncoderValueFrameDimensionResolution,
  EncoderValueFrameDimensionPage
};
struct TGPEncoderParameter {
  TGPEncoderParameterKind Guid = EncoderSaveFlag;
  uint32_t Value = 0;
};
struct TGPEncoderParameters {
  std::vector<TGPEncoderParameter> Parameter;
};

class TGPImage : public TGdiplusBase {
public:
  // Decoded as PictureDecoder.h reads pictures: a TIFF file's first page,
  // a metafile drawn at its own size. Undecodable, damaged or missing
  // data: UnknownImageFormat / FileNotFound, an image of no size whose
  // format is ifUndefined. A file that is no regular file or is larger
  // than MaxGraphicFileSize (Bitmap.h) is FileNotFound, refused unread.
  explicit TGPImage(const String& FileName, bool UseEmbeddedColorManagement = false);
  explicit TGPImage(TStream* Stream, bool UseEmbeddedColorManagement = false);
  virtual ~TGPImage();
  uint32_t GetWidth() const;
  uint32_t GetHeight() const;
  int32_t GetPixelFormat() const;
  int32_t GetPixelDepth() const { return (GetPixelFormat() >> 8) & 0xFF; }
  bool HasAlphaChannel() const { return (GetPixelFormat() & (1 << 18)) != 0; }
  bool HasPalette() const { return (GetPixelFormat() & (1 << 16)) != 0; }
  TGPImageFormat GetFormat() const { return FFormat; }
  // A copy scaled to Width x Height (0: the image's own size).
  std::unique_ptr<TGPImage> GetThumbnailImage(uint32_t Width, uint32_t Height);
  TGPStatus RotateFlip(TGPRotateFlipType Type);
  // Encodes in Format (BMP, JPEG, PNG, GIF, TIFF); other formats:
  // InvalidParameter. With the save flag EncoderValueMultiFrame among
  // Params, a GIF or TIFF file is begun instead, with this image as its
  // first frame: SaveAdd adds the next frames and the file is written when
  // SaveAdd is told to flush, or when this image is freed. Until then a
  // stream must stay, and nothing is written to it.
  TGPStatus Save(const String& FileName, TGPImageFormat Format, const TGPEncoderParameters* Params = nullptr);
  TGPStatus Save(TStream* Stream, TGPImageFormat Format, const TGPEncoderParameters* Params = nullptr);
  // Adds Image as the next frame (a page of a TIFF file, an animation
  // frame of a GIF) of the file Save began; with EncoderValueLastFrame or
  // EncoderValueFlush among Params the file is then written. nullptr:
  // InvalidParameter; no file begun: WrongState.
  TGPStatus SaveAdd(const TGPImage* Image, const TGPEncoderParameters* Params = nullptr);
  // EncoderValueFlush among Params writes the file Save began (no file
  // begun: WrongState); other parameters: InvalidParameter.
  TGPStatus SaveAdd(const TGPEncoderParameters* Params);
  // The decoded pixels (a null image when loading failed).
  const QImage& Pixels() const { return *FImage; }
  QImage& Pixels() { return *FImage; }
  TGPStatus SetStatus(TGPStatus S);
  TGPStatus GetLastStatus();

protected:
  TGPImage();
  void LoadBytes(const QByteArray& Bytes);
  // Saves into the stream, or else into the file.
  TGPStatus SaveTo(const String& FileName, TStream* Stream, TGPImageFormat Format, const TGPEncoderParameters* Params);
  // Writes the file of several frames begun by Save, and ends it.
  TGPStatus FlushFrames();
  struct TFrameFile;
  std::unique_ptr<TFrameFile> FFrames;
  std::unique_ptr<QImage> FImage;
  TGPImageFormat FFormat = ifUndefined;
  int32_t FPixelFormat = 0;
  TGPStatus lastResult = Ok;
};

class TGPBitmap : public TGPImage {
public:
  explicit TGPBitmap(TStream* Stream, bool UseEmbeddedColorManagement = false);
  static std::unique_ptr<TGPBitmap> FromStream(TStream* Stream, bool UseEmbeddedColorManagement = false);
  // A memory bitmap of transparent black pixels.
  TGPBitmap(int32_t Width, int32_t Height, int32_t Format = PixelFormat32bppARGB);
  explicit TGPBitmap(const QImage& Image);
  // The pixels on Background (ARGB), opaque.
  TGPStatus GetHBITMAP(TGPColor Background, QImage& Out) const;
  // Outside the bitmap: InvalidParameter.
  TGPStatus GetPixel(int32_t X, int32_t Y, TGPColor& Color) const;
  TGPStatus SetPixel(int32_t X, int32_t Y, TGPColor Color);
};

class TGPImageAttributes : public TGdiplusBase {
public:
  TGPImageAttributes();
  std::unique_ptr<TGPImageAttributes> Clone() const;
  TGPStatus SetToIdentity(TGPColorAdjustType Type = ColorAdjustTypeDefault);
  TGPStatus Reset(TGPColorAdjustType Type = ColorAdjustTypeDefault);
  // Flags: the matrix changes every pixel (Default) or all but the grays,
  // whose red, green and blue are equal (SkipGrays); AltGray needs the
  // gray matrix of SetColorMatrices (here: InvalidParameter).
  TGPStatus SetColorMatrix(const TGPColorMatrix& Matrix, TGPColorMatrixFlags Flags = ColorMatrixFlagsDefault,
                           TGPColorAdjustType Type = ColorAdjustTypeDefault);
  TGPStatus ClearColorMatrix(TGPColorAdjustType Type = ColorAdjustTypeDefault);
  // As SetColorMatrix; with AltGray the grays take Gray instead (nullptr
  // with AltGray: InvalidParameter).
  TGPStatus SetColorMatrices(const TGPColorMatrix& Color, const TGPColorMatrix* Gray,
                             TGPColorMatrixFlags Flags = ColorMatrixFlagsDefault,
                             TGPColorAdjustType Type = ColorAdjustTypeDefault);
  TGPStatus ClearColorMatrices(TGPColorAdjustType Type = ColorAdjustTypeDefault);
  // Channels above Threshold (0..1) become full, the others none.
  TGPStatus SetThreshold(float Threshold, TGPColorAdjustType Type = ColorAdjustTypeDefault);
  TGPStatus ClearThreshold(TGPColorAdjustType Type = ColorAdjustTypeDefault);
  // Gamma > 0, else InvalidParameter.
  TGPStatus SetGamma(float Gamma, TGPColorAdjustType Type = ColorAdjustTypeDefault);
  TGPStatus ClearGamma(TGPColorAdjustType Type = ColorAdjustTypeDefault);
  TGPStatus SetNoOp(TGPColorAdjustType Type = ColorAdjustTypeDefault);
  TGPStatus ClearNoOp(TGPColorAdjustType Type = ColorAdjustTypeDefault);
  // Pixels whose red, green and blue each lie between Low's and High's are
  // drawn transparent.
  TGPStatus SetColorKey(TGPColor Low, TGPColor High, TGPColorAdjustType Type = ColorAdjustTypeDefault);
  TGPStatus ClearColorKey(TGPColorAdjustType Type = ColorAdjustTypeDefault);
  // Each pixel becomes a gray showing one ink of its CMYK separation, the
  // more ink the darker (gray = 255 - ink); alpha stays. The separation:
  // C, M, Y = 255 - red, green, blue; K = the least of them, taken out of
  // each (ColorChannelFlagsLast: InvalidParameter).
  TGPStatus SetOutputChannel(TGPColorChannelFlags Channel, TGPColorAdjustType Type = ColorAdjustTypeDefault);
  TGPStatus ClearOutputChannel(TGPColorAdjustType Type = ColorAdjustTypeDefault);
  // The colour profile of that separation. There is no colour management
  // here: the profile is not read and changes nothing; Ok (an empty name:
  // InvalidParameter).
  TGPStatus SetOutputChannelColorProfile(const String& ProfileName, TGPColorAdjustType Type = ColorAdjustTypeDefault);
  TGPStatus ClearOutputChannelColorProfile(TGPColorAdjustType Type = ColorAdjustTypeDefault);
  TGPStatus SetRemapTable(const TGPColorMap* Map, int32_t Count, TGPColorAdjustType Type = ColorAdjustTypeDefault);
  TGPStatus ClearRemapTable(TGPColorAdjustType Type = ColorAdjustTypeDefault);
  TGPStatus SetBrushRemapTable(const TGPColorMap* Map, int32_t Count);
  TGPStatus ClearBrushRemapTable();
  TGPStatus SetWrapMode(TGPWrapMode Mode, TGPColor Color = 0xFF000000, bool Clamp = false);
  // The palette's colours with the adjustments of Type applied (no
  // entries, or ColorAdjustTypeCount: InvalidParameter).
  TGPStatus GetAdjustedPalette(TGPColorPalette& Palette, TGPColorAdjustType Type) const;
  // Image with the adjustments for bitmaps applied.
  QImage Adjusted(const QImage& Image) const;
  TGPStatus SetStatus(TGPStatus S);
  TGPStatus GetLastStatus();

  struct TAdjust {
    bool NoOp = false;
    bool HasMatrix = false;
    TGPColorMatrix Matrix;
    TGPColorMatrixFlags MatrixFlags = ColorMatrixFlagsDefault;
    TGPColorMatrix GrayMatrix;
    bool HasChannel = false;
    TGPColorChannelFlags Channel = ColorChannelFlagsC;
    bool HasThreshold = false;
    float Threshold = 0;
    bool HasGamma = false;
    float Gamma = 1;
    bool HasKey = false;
    TGPColor KeyLow = 0, KeyHigh = 0;
    std::vector<TGPColorMap> Remap;
  };

private:
  TAdjust& Of(TGPColorAdjustType Type);
  // A category's own adjustments when it has any, else the default ones.
  const TAdjust& InForce(TGPColorAdjustType Type) const;
  static TGPColor AdjustColor(TGPColor P, const TAdjust& A);
  TAdjust FAdjust[ColorAdjustTypeCount];
  TGPWrapMode FWrap = WrapModeClamp;
  TGPStatus lastResult = Ok;
};

// --- value helpers --------------------------------------------------------------------

// The framework colour (system colours resolved to their current RGB) as an
// opaque ARGB value.
TGPColor ColorToARGB(TColor Color);
constexpr TGPColor MakeColor(uint8_t A, uint8_t R, uint8_t G, uint8_t B)
{
  return TGPColor(A) << 24 | TGPColor(R) << 16 | TGPColor(G) << 8 | TGPColor(B);
}
constexpr TGPColor MakeColor(uint8_t R, uint8_t G, uint8_t B) { return MakeColor(255, R, G, B); }
constexpr uint8_t GetAlpha(TGPColor C) { return uint8_t(C >> 24); }
constexpr uint8_t GetRed(TGPColor C) { return uint8_t(C >> 16); }
constexpr uint8_t GetGreen(TGPColor C) { return uint8_t(C >> 8); }
constexpr uint8_t GetBlue(TGPColor C) { return uint8_t(C); }
constexpr TGPPoint MakePoint(int32_t X, int32_t Y) { return TGPPoint{X, Y}; }
constexpr TGPRectF MakeRect(float X, float Y, float Width, float Height) { return TGPRectF{X, Y, Width, Height}; }
