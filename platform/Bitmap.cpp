/*
 * Holds pictures in memory and moves them to and from files and property streams. A bitmap keeps
 * its pixels in one QImage that its canvas paints on, so replacing the image means releasing the
 * canvas, swapping and binding again. A picture owns one graphic of some kind and passes that
 * graphic's change notices on to its own listener. Files find their graphic kind through a table
 * of extensions and factories, while property streams carry a class name, a length and the
 * graphic's bytes.
 */
#include "platform/Bitmap.h"
#include "platform/GraphicExtension.h"
#include "platform/Canvas.h"

#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <iterator>
#include <typeinfo>
#include <vector>

TGraphic::TGraphic() = default;
TGraphic::~TGraphic() = default;

String TGraphic::ClassName() const { return QStringLiteral("TGraphic"); }

void TGraphic::SetTransparent(bool Value)
{
  if (FTransparent == Value)
    return;
  FTransparent = Value;
  Changed();
}

void TGraphic::Changed()
{
  if (OnChange)
    OnChange(this);
}

void TGraphic::Draw(TCanvas& ACanvas, const TRect& Rect) const { ACanvas.StretchDrawImage(Rect, DrawnImage()); }

void TGraphic::LoadFromStream(TStream&)
{
  throw EInvalidGraphic(QStringLiteral("A %1 cannot be read from a stream").arg(ClassName()));
}

void TGraphic::SaveToStream(TStream&) const
{
  throw EInvalidGraphic(QStringLiteral("A %1 cannot be written to a stream").arg(ClassName()));
}

// Files go through the virtual stream methods, so a kind that overrides only those can be loaded
// from and saved to files too.
void TGraphic::LoadFromFile(const String& FileName)
{
  TBytesStream S(ReadRegularFile(FileName, MaxGraphicFileSize));
  LoadFromStream(S);
}

void TGraphic::SaveToFile(const String& FileName) const
{
  WriteFileReplacing(FileName, [this](TStream& S) { SaveToStream(S); });
}

// ---------------------------------------------------------------------------

TBitmap::TBitmap() : FImage(std::make_unique<QImage>()), FCanvas(std::make_unique<TCanvas>())
{
  FCanvas->BindImage(FImage.get());
}

TBitmap::TBitmap(int32_t W, int32_t H) : TBitmap() { SetSize(W, H); }

// The body runs before any member is destroyed, so the canvas lets go of the image while it still
// exists.
TBitmap::~TBitmap() { FCanvas->Release(); }

String TBitmap::ClassName() const { return QStringLiteral("TBitmap"); }

void TBitmap::Assign(TPersistent* Source)
{
  if (!Source) {
    SetSize(0, 0);
    return;
  }
  if (auto* B = dynamic_cast<TBitmap*>(Source)) {
    if (B == this)
      return;
    SetImage(*B->FImage);
    FPixelFormat = B->FPixelFormat;
    FIgnorePalette = B->FIgnorePalette;
    FMonochrome = B->FMonochrome;
    FPelsPerMeterX = B->FPelsPerMeterX;
    FPelsPerMeterY = B->FPelsPerMeterY;
    FTransparentColor = B->FTransparentColor;
    FTransparentMode = B->FTransparentMode;
    SetTransparent(B->Transparent());
    return;
  }
  // Other kinds hand over only their drawn pixels; this bitmap's format and transparency settings
  // stay. A kind with nothing to draw leaves it empty.
  if (auto* G = dynamic_cast<TGraphic*>(Source)) {
    const QImage* Img = G->DrawnImage();
    SetImage(Img ? *Img : QImage());
    return;
  }
  TGraphic::Assign(Source);
}

bool TBitmap::Empty() const { return FImage->isNull() || FImage->width() == 0 || FImage->height() == 0; }
int32_t TBitmap::Width() const { return FImage->isNull() ? 0 : FImage->width(); }
int32_t TBitmap::Height() const { return FImage->isNull() ? 0 : FImage->height(); }

// Gives the bitmap's own image, or with transparency on a copy in which the pixels of the key
// colour are fully clear. That copy is rebuilt on every such call, so a pointer from an earlier
// call must not be kept.
const QImage* TBitmap::DrawnImage() const
{
  if (Empty())
    return nullptr;
  if (!Transparent())
    return FImage.get();
  const TColor T = ColorToRGB(TransparentColor());
  // qRgb sets the alpha byte to 0xFF, so the loop forces the same byte on each pixel before
  // comparing. Magenta, for one, is matched as 0xFFFF00FF.
  const QRgb Key = qRgb(GetRValue(T), GetGValue(T), GetBValue(T));
  FDrawn = std::make_unique<QImage>(FImage->convertToFormat(QImage::Format_ARGB32));
  for (int y = 0; y < FDrawn->height(); ++y) {
    auto* Line = reinterpret_cast<QRgb*>(FDrawn->scanLine(y));
    for (int x = 0; x < FDrawn->width(); ++x)
      if ((Line[x] | 0xFF000000u) == Key)
        Line[x] = 0;
  }
  return FDrawn.get();
}

std::unique_ptr<TGraphic> TBitmap::Clone() const
{
  auto B = std::make_unique<TBitmap>();
  // Assign wants a non-const source, but its bitmap branch only reads from it. OnChange is not
  // carried over, so the clone starts without a listener.
  B->Assign(const_cast<TBitmap*>(this));
  return B;
}

void TBitmap::SetWidth(int32_t Value) { SetSize(Value, Height()); }
void TBitmap::SetHeight(int32_t Value) { SetSize(Width(), Value); }

// Keeps the old pixels at the top left and fills new area with white: growing 4x4 to 6x6 leaves
// the 4x4 corner as it was, and shrinking crops. Negative sizes count as 0, and a 0 on either side
// makes the image null.
void TBitmap::SetSize(int32_t W, int32_t H)
{
  W = std::max(0, W);
  H = std::max(0, H);
  if (W == Width() && H == Height() && !FImage->isNull())
    return;
  FCanvas->Release();
  QImage New;
  if (W > 0 && H > 0) {
    New = QImage(W, H, QImage::Format_RGB32);
    if (New.isNull())
      throw EOutOfMemory(QStringLiteral("Out of memory"));
    New.fill(0xFFFFFFFFu);
    if (!FImage->isNull()) {
      // The painter lives only in this block, so it has finished with New before the image is
      // handed over.
      QPainter P(&New);
      P.setCompositionMode(QPainter::CompositionMode_Source);
      P.drawImage(0, 0, *FImage);
    }
  }
  *FImage = New;
  FCanvas->BindImage(FImage.get());
  Changed();
}

TCanvas* TBitmap::Canvas() { return FCanvas.get(); }

// Without a fixed colour the bottom left pixel decides. It is read afresh on each call, so
// painting over that pixel changes the key colour.
TColor TBitmap::TransparentColor() const
{
  if (FTransparentMode == tmFixed && FTransparentColor != clDefault)
    return FTransparentColor;
  if (Empty())
    return clDefault;
  const QRgb C = FImage->pixel(0, FImage->height() - 1);
  return RGBColor(qRed(C), qGreen(C), qBlue(C));
}

void TBitmap::SetTransparentColor(TColor Value)
{
  FTransparentColor = Value;
  FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
  Changed();
}

QImage* TBitmap::ImageData() { return FImage.get(); }
const QImage* TBitmap::ImageData() const { return FImage.get(); }

// Stores every image as 32 bits per pixel, whatever its source, because the loops here read scan
// lines as arrays of QRgb. FPixelFormat only says how the bitmap is to be saved.
void TBitmap::SetImage(const QImage& Image)
{
  FCanvas->Release();
  // A deep copy: a painter may later write into these pixels directly.
  *FImage = Image.isNull() ? QImage() : Image.convertToFormat(QImage::Format_RGB32).copy();
  FCanvas->BindImage(FImage.get());
  Changed();
}

// Switching on rewrites the pixels to black or white at a grey level of 128, and switching off
// does not bring the colours back. Pure red has grey 87 and turns black; yellow has 215 and turns
// white.
void TBitmap::SetMonochrome(bool Value)
{
  if (FMonochrome == Value)
    return;
  FMonochrome = Value;
  if (Value && !Empty()) {
    for (int y = 0; y < FImage->height(); ++y) {
      auto* Line = reinterpret_cast<QRgb*>(FImage->scanLine(y));
      for (int x = 0; x < FImage->width(); ++x)
        Line[x] = qGray(Line[x]) >= 128 ? 0xFFFFFFFFu : 0xFF000000u;
    }
  }
  Changed();
}

void TBitmap::SetPelsPerMeter(int32_t X, int32_t Y)
{
  FPelsPerMeterX = std::max(0, X);
  FPelsPerMeterY = std::max(0, Y);
  // 0 stands for no resolution given, and then the image keeps the one it has.
  if (FPelsPerMeterX > 0)
    FImage->setDotsPerMeterX(FPelsPerMeterX);
  if (FPelsPerMeterY > 0)
    FImage->setDotsPerMeterY(FPelsPerMeterY);
}

namespace {

void BmpPut16(QByteArray& B, uint32_t V) { B.append(char(V & 0xFF)).append(char((V >> 8) & 0xFF)); }

void BmpPut32(QByteArray& B, uint32_t V)
{
  BmpPut16(B, V & 0xFFFF);
  BmpPut16(B, V >> 16);
}

// Little-endian, starting from the highest byte: 28 00 00 00 in hex gives 40. The caller has to
// make sure that four bytes exist at Offset.
uint32_t BmpGet32(const QByteArray& B, int Offset)
{
  uint32_t V = 0;
  for (int I = 3; I >= 0; --I)
    V = (V << 8) | uint8_t(B[Offset + I]);
  return V;
}

// The 16 colours of the VGA palette, as the 4-bit form has them.
const QRgb BmpVgaPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Empty for 16 bits and more, which also makes the colour count in the header 0. The 8-bit form is
// a cube with three bits of red, three of green and two of blue: index 0xE0 has red level 7 and is
// pure red.
std::vector<QRgb> BmpPalette(int Bits)
{
  std::vector<QRgb> P;
  if (Bits == 1)
    P = {0x000000, 0xFFFFFF};
  else if (Bits == 4)
    P.assign(std::begin(BmpVgaPalette), std::end(BmpVgaPalette));
  else if (Bits == 8)
    for (int I = 0; I < 256; ++I)
      P.push_back(qRgb(((I >> 5) & 7) * 255 / 7, ((I >> 2) & 7) * 255 / 7, (I & 3) * 255 / 3));
  return P;
}

// Picks the smallest squared distance; on a tie the lower index wins. The largest possible sum is
// 3 * 255 * 255 = 195075, well within an int.
uint8_t BmpNearest(const std::vector<QRgb>& Palette, QRgb C)
{
  int Best = 0;
  int BestDist = INT32_MAX;
  for (size_t I = 0; I < Palette.size(); ++I) {
    const int DR = qRed(C) - qRed(Palette[I]);
    const int DG = qGreen(C) - qGreen(Palette[I]);
    const int DB = qBlue(C) - qBlue(Palette[I]);
    const int D = DR * DR + DG * DG + DB * DB;
    if (D < BestDist) {
      BestDist = D;
      Best = int(I);
    }
  }
  return uint8_t(Best);
}

uint8_t BmpIndex(int Bits, const std::vector<QRgb>& Palette, QRgb C)
{
  // Computes the index directly instead of searching 256 entries for each pixel, so it has to
  // match the order in BmpPalette. Red 128 gives (896 + 127) / 255 = level 4, which the palette
  // shows as 145.
  if (Bits == 8) // the cube's nearest level per channel
    return uint8_t(((qRed(C) * 7 + 127) / 255) << 5 | ((qGreen(C) * 7 + 127) / 255) << 2 |
                   ((qBlue(C) * 3 + 127) / 255));
  return BmpNearest(Palette, C);
}

} // namespace

int32_t PixelFormatBits(TPixelFormat Format)
{
  switch (Format) {
  case pf1bit:
    return 1;
  case pf4bit:
    return 4;
  case pf8bit:
    return 8;
  case pf15bit:
    return 15;
  case pf16bit:
    return 16;
  case pf24bit:
    return 24;
  default:
    return 32;
  }
}

// Builds the whole file in memory and writes it in one go. An empty bitmap writes no bytes at all,
// which WriteGraphicData turns into a length of 0.
void TBitmap::SaveToStream(TStream& Stream) const
{
  if (Empty())
    return;
  // Kind keeps 15 and 16 apart because their channels are laid out differently, though both take
  // 16 bits in the file. Monochrome overrides the pixel format.
  const int Kind = FMonochrome ? 1 : PixelFormatBits(FPixelFormat);
  const int Bits = Kind == 15 ? 16 : Kind;
  const int W = FImage->width();
  const int H = FImage->height();
  const std::vector<QRgb> Palette = BmpPalette(Bits);
  const bool Fields = Kind == 16;
  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 15 bytes and take (120 +
  // 31) / 32 * 4 = 16.
  const int64_t Stride = ((int64_t(W) * Bits + 31) / 32) * 4;
  const int64_t ImageSize = Stride * H;
  // File header, info header, the three masks where needed, and four bytes per palette entry: 62
  // bytes for 1 bit, 1078 for 8 bits, 66 for 16 bits.
  const uint32_t HeaderSize = 14 + 40 + (Fields ? 12 : 0) + uint32_t(Palette.size()) * 4;
  // The sum is made in 64 bits, so it cannot wrap before the test; the limit keeps the total
  // within the int32_t passed to WriteBuffer.
  if (HeaderSize + ImageSize > 0x7FFFFFFF)
    throw EInvalidGraphic(QStringLiteral("Bitmap too large for the BMP form"));
  QByteArray B;
  B.reserve(qsizetype(HeaderSize + ImageSize));
  B.append("BM", 2);
  BmpPut32(B, uint32_t(HeaderSize + ImageSize));
  BmpPut32(B, 0);
  BmpPut32(B, HeaderSize);
  BmpPut32(B, 40);
  BmpPut32(B, uint32_t(W));
  BmpPut32(B, uint32_t(H)); // positive: rows bottom-up
  BmpPut16(B, 1);
  BmpPut16(B, uint32_t(Bits));
  BmpPut32(B, Fields ? 3 : 0); // BI_BITFIELDS or BI_RGB
  BmpPut32(B, uint32_t(ImageSize));
  BmpPut32(B, uint32_t(FPelsPerMeterX));
  BmpPut32(B, uint32_t(FPelsPerMeterY));
  BmpPut32(B, uint32_t(Palette.size()));
  BmpPut32(B, 0);
  // Plain 16-bit pixels are read as 5-5-5, so the 5-6-5 form has to state its masks for red, green
  // and blue.
  if (Fields) {
    BmpPut32(B, 0xF800);
    BmpPut32(B, 0x07E0);
    BmpPut32(B, 0x001F);
  }
  for (const QRgb C : Palette)
    BmpPut32(B, C & 0xFFFFFFu);
  QByteArray Row(qsizetype(Stride), '\0');
  for (int y = H - 1; y >= 0; --y) {
    // The 1-bit and 4-bit cases OR into the bytes, so what the last row left has to go; this also
    // keeps the padding zero.
    Row.fill('\0');
    auto* Out = reinterpret_cast<uint8_t*>(Row.data());
    const auto* In = reinterpret_cast<const QRgb*>(FImage->constScanLine(y));
    for (int x = 0; x < W; ++x) {
      const QRgb C = In[x];
      switch (Kind) {
      case 1:
        // The leftmost pixel takes the highest bit: x = 10 lands in byte 1, bit 5.
        Out[x / 8] |= uint8_t(BmpIndex(1, Palette, C) << (7 - x % 8));
        break;
      case 4:
        Out[x / 2] |= uint8_t(BmpIndex(4, Palette, C) << (x % 2 == 0 ? 4 : 0));
        break;
      case 8:
        Out[x] = BmpIndex(8, Palette, C);
        break;
      case 15: {
        const uint16_t V = uint16_t((qRed(C) >> 3) << 10 | (qGreen(C) >> 3) << 5 | (qBlue(C) >> 3));
        Out[x * 2] = uint8_t(V & 0xFF);
        Out[x * 2 + 1] = uint8_t(V >> 8);
        break;
      }
      case 16: {
        // Green gets the sixth bit here, which moves red up by one: full red is 0xF800, against
        // 0x7C00 in the 15-bit form.
        const uint16_t V = uint16_t((qRed(C) >> 3) << 11 | (qGreen(C) >> 2) << 5 | (qBlue(C) >> 3));
        Out[x * 2] = uint8_t(V & 0xFF);
        Out[x * 2 + 1] = uint8_t(V >> 8);
        break;
      }
      case 24:
        Out[x * 3] = uint8_t(qBlue(C));
        Out[x * 3 + 1] = uint8_t(qGreen(C));
        Out[x * 3 + 2] = uint8_t(qRed(C));
        break;
      default:
        Out[x * 4] = uint8_t(qBlue(C));
        Out[x * 4 + 1] = uint8_t(qGreen(C));
        Out[x * 4 + 2] = uint8_t(qRed(C));
        Out[x * 4 + 3] = 0;
        break;
      }
    }
    B.append(Row);
  }
  Stream.WriteBuffer(B.constData(), static_cast<int32_t>(B.size()));
}

// Takes everything from the current position to the end of the stream, so the image has to be the
// last thing in it. The form is found from the content and need not be BMP.
void TBitmap::LoadFromStream(TStream& Stream)
{
  const int64_t Count = Stream.Size() - Stream.Position();
  if (Count <= 0 || Count > 0x7FFFFFFF)
    throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
  QByteArray Bytes(static_cast<qsizetype>(Count), '\0');
  Stream.ReadBuffer(Bytes.data(), static_cast<int32_t>(Count));
  QImage Img;
  if (!Img.loadFromData(Bytes))
    throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
  SetImage(Img);
  // Only a BMP with an info header of at least 40 bytes has these fields at these offsets; for
  // other forms the format and resolution stay as they were. The 54 bytes cover both headers and
  // so each offset read up to the compression field and the resolutions.
  if (Bytes.size() >= 54 && Bytes.startsWith("BM") && BmpGet32(Bytes, 14) >= 40) {
    FPelsPerMeterX = int32_t(BmpGet32(Bytes, 38) & 0x7FFFFFFF);
    FPelsPerMeterY = int32_t(BmpGet32(Bytes, 42) & 0x7FFFFFFF);
    const int Bits = uint8_t(Bytes[28]) | uint8_t(Bytes[29]) << 8;
    const uint32_t Compression = BmpGet32(Bytes, 30);
    FMonochrome = Bits == 1;
    switch (Bits) {
    case 1:
      FPixelFormat = pf1bit;
      break;
    case 4:
      FPixelFormat = pf4bit;
      break;
    case 8:
      FPixelFormat = pf8bit;
      break;
    case 16: // 5-5-5 unless its bit fields say 5-6-5
      // The masks follow the 54 header bytes, red first, so 58 bytes are needed to read that one.
      // 0xF800 starts red at bit 11, as 5-6-5 does; in 5-5-5 it starts at bit 10.
      FPixelFormat = Compression == 3 && Bytes.size() >= 58 && BmpGet32(Bytes, 54) == 0xF800 ? pf16bit : pf15bit;
      break;
    case 24:
      FPixelFormat = pf24bit;
      break;
    case 32:
      FPixelFormat = pf32bit;
      break;
    default:
      break;
    }
  }
}

void TBitmap::LoadFromFile(const String& FileName)
{
  const QByteArray Bytes = ReadRegularFile(FileName, MaxGraphicFileSize);
  // The extension names the form first, as for a file opened by name; the
  // content decides when it does not fit.
  QImage Img;
  // ExtractFileExt keeps the dot, so mid(1) turns ".bmp" into "bmp" for Qt.
  if (!Img.loadFromData(Bytes, ExtractFileExt(FileName).mid(1).toLatin1().constData()) && !Img.loadFromData(Bytes))
    throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
  SetImage(Img);
}

// ---------------------------------------------------------------------------

namespace {
// Initialising these references at start-up is what publishes the classes; nothing here reads them
// afterwards.
[[maybe_unused]] const TClassInfo& PictureClass = PublishClass<TPicture>("TPicture", "TPersistent");
[[maybe_unused]] const TClassInfo& BitmapClass = PublishClass<TBitmap>("TBitmap", "TPersistent");
} // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

String TPicture::ClassName() const { return QStringLiteral("TPicture"); }

void TPicture::Assign(TPersistent* Source)
{
  if (!Source) {
    SetGraphic(nullptr);
    return;
  }
  if (auto* P = dynamic_cast<TPicture*>(Source)) {
    if (P != this)
      SetGraphic(P->Graphic());
    return;
  }
  if (auto* G = dynamic_cast<TGraphic*>(Source)) {
    SetGraphic(G);
    return;
  }
  TPersistent::Assign(Source);
}

void TPicture::SetGraphic(const TGraphic* Value)
{
  if (!Value && !FGraphic)
    return;
  // The picture owns a clone, so the caller keeps its graphic and later changes to it do not show
  // here. The clone is made before the old graphic is freed, so passing the picture's own graphic
  // works too.
  FGraphic = Value ? Value->Clone() : nullptr;
  if (FGraphic)
    FGraphic->OnChange = [this](TObject*) { Changed(); };
  Changed();
}

// Turns any other graphic into a bitmap for good, so pointers to the old graphic become invalid.
// The listener is attached after the conversion, which therefore reports no change. The picture
// owns the result.
TBitmap* TPicture::Bitmap()
{
  auto* B = dynamic_cast<TBitmap*>(FGraphic.get());
  if (!B) {
    auto New = std::make_unique<TBitmap>();
    if (FGraphic)
      New->Assign(FGraphic.get());
    B = New.get();
    FGraphic = std::move(New);
    FGraphic->OnChange = [this](TObject*) { Changed(); };
  }
  return B;
}

int32_t TPicture::Width() const { return FGraphic ? FGraphic->Width() : 0; }
int32_t TPicture::Height() const { return FGraphic ? FGraphic->Height() : 0; }

namespace {

struct TFileFormat {
  String Extension; // lower case, without the dot
  String Description;
  TPicture::TGraphicFactory Factory;
};

// Filled by the picture kinds' units at start-up, on the main thread; the
// platform's own metafiles are there from the start.
std::vector<TFileFormat>& FileFormats()
{
  // Built on first use, so a unit may register from its own static initialiser whatever the order
  // of start-up.
  static std::vector<TFileFormat> Formats{{QStringLiteral("emf"), QStringLiteral("Enhanced Metafiles"), NewMetafile},
                                          {QStringLiteral("wmf"), QStringLiteral("Metafiles"), NewMetafile}};
  return Formats;
}

// Registration and lookup share this form, so ".PNG" and "png" both mean "png".
String FormatKey(const String& Extension)
{
  return (Extension.startsWith(QLatin1Char('.')) ? Extension.mid(1) : Extension).toLower();
}

// The result points into the table and holds only until a format is registered or removed.
const TFileFormat* FindFileFormat(const String& Extension)
{
  const String Key = FormatKey(Extension);
  for (const TFileFormat& F : FileFormats())
    if (F.Extension == Key)
      return &F;
  return nullptr;
}

} // namespace

void TPicture::RegisterFileFormat(const String& AExtension, const String& ADescription, TGraphicFactory Factory)
{
  // Dropping the old entry first keeps one per extension, so the last registration wins.
  UnregisterFileFormat(AExtension);
  FileFormats().push_back({FormatKey(AExtension), ADescription, std::move(Factory)});
}

void TPicture::UnregisterFileFormat(const String& AExtension)
{
  const String Key = FormatKey(AExtension);
  std::erase_if(FileFormats(), [&Key](const TFileFormat& F) { return F.Extension == Key; });
}

String TPicture::FileFormatDescription(const String& AExtension)
{
  const TFileFormat* F = FindFileFormat(AExtension);
  return F ? F->Description : String();
}

QStringList TPicture::FileFormatExtensions()
{
  QStringList Extensions;
  for (const TFileFormat& F : FileFormats())
    Extensions << F.Extension;
  return Extensions;
}

QStringList TPicture::FileFormatExtensions(const TGraphic& Graphic)
{
  // A kind is known by the graphic its factory makes.
  QStringList Extensions;
  for (const TFileFormat& F : FileFormats()) {
    const std::unique_ptr<TGraphic> Made = F.Factory();
    if (!Made)
      continue;
    const TGraphic& Kind = *Made;
    // The exact type has to match; a class derived from the registered one does not count.
    if (typeid(Kind) == typeid(Graphic))
      Extensions << F.Extension;
  }
  return Extensions;
}

void TPicture::LoadFromFile(const String& FileName)
{
  const TFileFormat* Format = FindFileFormat(ExtractFileExt(FileName));
  // An unknown or absent extension falls back to a bitmap, which looks at the content.
  std::unique_ptr<TGraphic> G = Format ? Format->Factory() : std::make_unique<TBitmap>();
  // Loading comes before the swap, so a file that cannot be read leaves the current graphic in
  // place.
  G->LoadFromFile(FileName);
  FGraphic = std::move(G);
  FGraphic->OnChange = [this](TObject*) { Changed(); };
  Changed();
}

void TPicture::DefineProperties(TFiler* Filer)
{
  TPersistent::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      QStringLiteral("Data"), [this](TStream& S) { ReadData(S); }, [this](TStream& S) { WriteData(S); },
      FGraphic != nullptr || StoreEmpty);
}

void TPicture::WriteData(TStream& Stream) const
{
  // No graphic (an owner that stores emptiness): an empty bitmap.
  const TBitmap Blank;
  const TGraphic& G = FGraphic ? *FGraphic : static_cast<const TGraphic&>(Blank);
  const QByteArray Name = G.ClassName().toUtf8();
  // The name goes out as one length byte and its characters: 7 and "TBitmap" for a bitmap.
  const uint8_t Length = static_cast<uint8_t>(Name.size());
  Stream.WriteBuffer(&Length, 1);
  Stream.WriteBuffer(Name.constData(), Length);
  if (G.IsMetafile() || dynamic_cast<const TBitmap*>(&G) != nullptr)
    WriteGraphicData(G, Stream);
  else
    TBitmap().WriteData(Stream);
}

// The bytes come from a file: every length is checked against what is there.
void TPicture::ReadData(TStream& Stream)
{
  uint8_t Length = 0;
  Stream.ReadBuffer(&Length, 1);
  QByteArray Name(Length, '\0');
  if (Length > 0)
    Stream.ReadBuffer(Name.data(), Length);
  const String Class = QString::fromUtf8(Name);
  // Read into a local first, so a throw on bad data leaves the current graphic untouched.
  std::unique_ptr<TGraphic> G;
  if (Class.compare(QStringLiteral("TBitmap"), Qt::CaseInsensitive) == 0) {
    auto B = std::make_unique<TBitmap>();
    B->ReadData(Stream);
    G = std::move(B);
  } else if (Class.compare(QStringLiteral("TMetafile"), Qt::CaseInsensitive) == 0) {
    G = NewMetafile();
    ReadGraphicData(*G, Stream);
  } else {
    throw EInvalidGraphic(QStringLiteral("Unknown picture class %1").arg(Class));
  }
  FGraphic = std::move(G);
  FGraphic->OnChange = [this](TObject*) { Changed(); };
  Changed();
}

void WriteGraphicData(const TGraphic& Graphic, TStream& Stream)
{
  // The length goes before the data, so the data is collected first to learn its size. An empty
  // graphic comes out as four zero bytes.
  TMemoryStream Data;
  if (!Graphic.Empty())
    Graphic.SaveToStream(Data);
  const int32_t Size = static_cast<int32_t>(Data.Size());
  Stream.WriteBuffer(&Size, 4);
  if (Size > 0)
    Stream.WriteBuffer(Data.Memory(), Size);
}

// The bytes come from a file: the length is checked against what is there.
void ReadGraphicData(TGraphic& Graphic, TStream& Stream)
{
  int32_t Size = 0;
  Stream.ReadBuffer(&Size, 4);
  // Tested before anything is copied: a length of 100 with 60 bytes left throws.
  if (Size < 0 || Size > Stream.Size() - Stream.Position())
    throw EReadError(QStringLiteral("Stream read error"));
  if (Size == 0) {
    Graphic.Assign(nullptr);
    return;
  }
  // A loader may read to the end of its stream, as TBitmap's does, and would swallow whatever
  // follows in the outer one. The copy holds just this graphic's bytes and is rewound because
  // loading starts at the current position.
  TMemoryStream Data;
  Data.CopyFrom(Stream, Size);
  Data.SetPosition(0);
  Graphic.LoadFromStream(Data);
}

void TBitmap::WriteData(TStream& Stream) const { WriteGraphicData(*this, Stream); }
void TBitmap::ReadData(TStream& Stream) { ReadGraphicData(*this, Stream); }

void TBitmap::DefineProperties(TFiler* Filer)
{
  TGraphic::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      QStringLiteral("Data"), [this](TStream& S) { ReadData(S); }, [this](TStream& S) { WriteData(S); }, !Empty());
}

void TPicture::Changed()
{
  if (OnChange)
    OnChange(this);
}

String GraphicDefaultExtension(const TGraphic& Graphic)
{
  // Metafiles are registered under two extensions, and this test settles on "emf" for both. Kinds
  // other than these and bitmaps get the first extension in the table whose factory makes their
  // type, or an empty string if there is none.
  if (Graphic.IsMetafile())
    return QStringLiteral("emf");
  if (dynamic_cast<const TBitmap*>(&Graphic))
    return QStringLiteral("bmp");
  const QStringList Own = TPicture::FileFormatExtensions(Graphic);
  return Own.isEmpty() ? String() : Own.first();
}
