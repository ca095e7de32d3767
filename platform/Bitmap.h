#pragma once
// Pictures of the platform: the abstract graphic, the bitmap with its own
// device canvas, and the picture that holds any graphic. A bitmap keeps its
// pixels in an image buffer; new pixels are white.
#include "platform/GraphicsTypes.h"
#include "platform/Component.h"
#include "platform/Events.h"

#include <functional>
#include <memory>

#include <QtContainerFwd>

class QImage;
class TCanvas;
class TStream;

enum TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode : uint8_t { tmAuto, tmFixed };

// Bits per pixel of a pixel format: 1, 4, 8, 15, 16, 24, or 32 for
// pf32bit, pfDevice and pfCustom.
int32_t PixelFormatBits(TPixelFormat Format);

// The largest picture file LoadFromFile reads.
constexpr int64_t MaxGraphicFileSize = int64_t(256) << 20;

class TGraphic : public TPersistent {
public:
  TGraphic();
  ~TGraphic() override;
  String ClassName() const override;

  virtual bool Empty() const = 0;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  // The pixels as they are drawn (transparent parts with alpha 0); nullptr
  // when empty.
  virtual const QImage* DrawnImage() const = 0;
  virtual std::unique_ptr<TGraphic> Clone() const = 0;
  virtual bool IsMetafile() const { return false; }

  // Draws the picture stretched into Rect (TCanvas::StretchDraw comes
  // here): by default DrawnImage; a picture that can draw itself at any
  // size (a chart) draws itself.
  virtual void Draw(TCanvas& ACanvas, const TRect& Rect) const;

  // The picture's own file form. The base raises EInvalidGraphic for a
  // kind that has none; a file, which must be a regular file of at most
  // MaxGraphicFileSize bytes (ReadRegularFile), is read and handed to the
  // stream forms. A file is saved as WriteFileReplacing saves it: a failed
  // save raises EFCreateError and leaves the old file as it was.
  virtual void LoadFromStream(TStream& Stream);
  virtual void SaveToStream(TStream& Stream) const;
  virtual void LoadFromFile(const String& FileName);
  virtual void SaveToFile(const String& FileName) const;

  bool Transparent() const { return FTransparent; }
  virtual void SetTransparent(bool Value);

  TNotifyEvent OnChange;
  virtual void Changed();

private:
  bool FTransparent = false;
};

// The form a graphic has in component streams: a 32-bit byte count, then
// the graphic's own file form (none for an empty graphic). Reading raises
// EReadError "Stream read error" for a count beyond the stream; a count of
// 0 empties the graphic.
void WriteGraphicData(const TGraphic& Graphic, TStream& Stream);
void ReadGraphicData(TGraphic& Graphic, TStream& Stream);
// A new, empty metafile (the metafile classes' own, Metafile.h): the
// picture makes one by name when a stream or a file asks for it.
std::unique_ptr<TGraphic> NewMetafile();

class TBitmap : public TGraphic {
public:
  TBitmap();
  TBitmap(int32_t W, int32_t H);
  ~TBitmap() override;
  String ClassName() const override;
  // From another bitmap: a copy of its pixels and settings; nullptr empties.
  void Assign(TPersistent* Source) override;

  bool Empty() const override;
  int32_t Width() const override;
  int32_t Height() const override;
  const QImage* DrawnImage() const override;
  std::unique_ptr<TGraphic> Clone() const override;

  void SetWidth(int32_t Value);
  void SetHeight(int32_t Value);
  // Keeps the pixels that still fit; new ones are white.
  void SetSize(int32_t W, int32_t H);
  // The bitmap's own device canvas.
  TCanvas* Canvas();
  TPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat Value) { FPixelFormat = Value; }
  // Black and white: setting it makes every light pixel white and every
  // dark one black (by its grey level, at half), so that a chart on a
  // light background keeps its lines and text; the file form is then
  // 1 bit.
  bool Monochrome() const { return FMonochrome; }
  void SetMonochrome(bool Value);
  // The resolution the file form carries, in pixels per metre; 0 when none
  // (the default). A BMP read sets it from the file.
  int32_t PelsPerMeterX() const { return FPelsPerMeterX; }
  int32_t PelsPerMeterY() const { return FPelsPerMeterY; }
  void SetPelsPerMeter(int32_t X, int32_t Y);
  bool IgnorePalette() const { return FIgnorePalette; }
  void SetIgnorePalette(bool Value) { FIgnorePalette = Value; }
  // tmAuto: the colour of the bottom-left pixel.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor Value);
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode Value) { FTransparentMode = Value; }

  // The pixel buffer (32 bits per pixel, 0xffRRGGBB).
  QImage* ImageData();
  const QImage* ImageData() const;
  // Replaces the pixels by a copy of Image.
  void SetImage(const QImage& Image);

  // BMP file form in the bitmap's pixel format: 1 bit (also whenever
  // Monochrome), 4 bit (the 16 VGA colours), 8 bit (a 3-3-2 colour cube),
  // 15 bit (5-5-5), 16 bit (5-6-5 bit fields), 24 bit, and 32 bit for
  // pf32bit, pfDevice and pfCustom; each colour to its nearest palette
  // entry. Nothing for an empty bitmap.
  void SaveToStream(TStream& Stream) const override;
  // Any picture file form the platform reads; raises EInvalidGraphic when the
  // bytes are no picture. A BMP also gives its resolution and, by its bit
  // count, the pixel format (1 bit: monochrome too).
  void LoadFromStream(TStream& Stream) override;
  void LoadFromFile(const String& FileName) override;

  // Component streams carry a bitmap as the binary value "Data": a 32-bit
  // byte count, then the picture file (none for an empty bitmap).
  void DefineProperties(TFiler* Filer) override;
  void WriteData(TStream& Stream) const;
  // Raises EReadError "Stream read error" for a count beyond the stream.
  void ReadData(TStream& Stream);

private:
  std::unique_ptr<QImage> FImage;
  mutable std::unique_ptr<QImage> FDrawn;
  std::unique_ptr<TCanvas> FCanvas;
  TPixelFormat FPixelFormat = pfDevice;
  bool FIgnorePalette = false;
  bool FMonochrome = false;
  int32_t FPelsPerMeterX = 0;
  int32_t FPelsPerMeterY = 0;
  TColor FTransparentColor = clDefault;
  TTransparentMode FTransparentMode = tmAuto;
};

class TPicture : public TPersistent {
public:
  TPicture();
  ~TPicture() override;
  String ClassName() const override;
  // From another picture: a copy of its graphic; from a graphic: a copy of it;
  // nullptr empties the picture.
  void Assign(TPersistent* Source) override;

  TGraphic* Graphic() const { return FGraphic.get(); }

  // The picture kinds loaded by file name: a file whose extension (without
  // the dot, any case) is registered is read by a new graphic of that
  // kind; any other file as a bitmap. A second registration of an
  // extension replaces the first. Enhanced ("emf") and Windows ("wmf")
  // metafiles are registered from the start, read as metafiles.
  using TGraphicFactory = std::function<std::unique_ptr<TGraphic>()>;
  static void RegisterFileFormat(const String& AExtension, const String& ADescription, TGraphicFactory Factory);
  static void UnregisterFileFormat(const String& AExtension);
  // The description of a registered extension; empty when none.
  static String FileFormatDescription(const String& AExtension);
  // The registered extensions (lower case, without the dot), in the order
  // of their registration.
  static QStringList FileFormatExtensions();
  // Those of them whose kind is Graphic's own class, in the same order.
  static QStringList FileFormatExtensions(const TGraphic& Graphic);
  // Holds a copy of Value; nullptr empties the picture.
  void SetGraphic(const TGraphic* Value);
  // The graphic as a bitmap, made empty when the picture holds none.
  TBitmap* Bitmap();
  int32_t Width() const;
  int32_t Height() const;
  // By the registered kind of the file's extension, else as a bitmap;
  // the picture changes only when the file was read.
  void LoadFromFile(const String& FileName);
  // The graphic travels in component streams as the binary value "Data":
  // its class name (length byte, then the name) and the graphic's own data
  // (for a bitmap or a metafile: a 32-bit byte count, then the picture
  // file).
  void DefineProperties(TFiler* Filer) override;
  // Set by an owner that starts the picture with one of its own: an empty
  // picture is then written too (as an empty bitmap), or a picture the user
  // cleared would come back from the file as the owner's. Not copied by
  // Assign: it belongs to the owner, not to the picture's content.
  bool StoreEmpty = false;

  TNotifyEvent OnChange;
  virtual void Changed();

private:
  void ReadData(TStream& Stream);
  void WriteData(TStream& Stream) const;

  std::unique_ptr<TGraphic> FGraphic;
};
