/*
 * Turns a list of images into one TIFF or GIF with several frames, held in a byte array, and reads
 * the first page of a TIFF back into an image. EncodeFrames checks the frames, hands them to one
 * of two encoders and empties the output when that encoder fails. The TIFF half gives libtiff
 * callbacks over a TTiffBuffer, so the library can read, write and seek in memory as in a file.
 * Decoding uses the same buffer but offers its bytes as a mapping. The GIF half only appends, as
 * that stream is written from front to back.
 */
#include "platform/FrameEncoder.h"
#include "platform/PictureDecoder.h"

#include <QByteArray>
#include <QImage>

#include <gif_lib.h>
#include <tiffio.h>

#include <algorithm>
#include <cstring>

namespace {

// ---------------------------------------------------------------- TIFF

// The bytes libtiff writes, as a file it may also seek in and read back.
struct TTiffBuffer {
  // Borrowed: the array has to outlive the TIFF handle that was opened on this buffer.
  QByteArray* Data;
  // May lie past the end after a seek: TiffRead then returns 0 and TiffWrite grows the array.
  toff_t Pos = 0;
};

// Gives fewer bytes than asked for at the end: with 10 bytes and Pos 8, a request for 4 copies 2
// and leaves Pos at 10.
tmsize_t TiffRead(thandle_t H, void* Buf, tmsize_t Size)
{
  auto* B = static_cast<TTiffBuffer*>(H);
  const toff_t Len = toff_t(B->Data->size());
  // Tested before the subtraction below, since toff_t is unsigned and Len - Pos would wrap round
  // to a huge length.
  if (B->Pos >= Len || Size <= 0)
    return 0;
  const tmsize_t N = tmsize_t(std::min<toff_t>(toff_t(Size), Len - B->Pos));
  std::memcpy(Buf, B->Data->constData() + B->Pos, size_t(N));
  B->Pos += toff_t(N);
  return N;
}

// Overwrites in place and grows the array only for what runs past its end: with 8 bytes, Pos 6 and
// Size 4, End is 10 and bytes 6 to 9 are written.
tmsize_t TiffWrite(thandle_t H, void* Buf, tmsize_t Size)
{
  auto* B = static_cast<TTiffBuffer*>(H);
  if (Size <= 0)
    return 0;
  const toff_t End = B->Pos + toff_t(Size);
  // A QByteArray holds at most 2^31 - 1 bytes.
  if (End > toff_t(0x7FFFFFFF))
    return -1;
  // Grows but does not shrink: libtiff seeks back to patch offsets near the start, and the bytes
  // behind them must stay.
  if (End > toff_t(B->Data->size()))
    B->Data->resize(qsizetype(End));
  std::memcpy(B->Data->data() + B->Pos, Buf, size_t(Size));
  B->Pos = End;
  return Size;
}

// A step backwards arrives as a large unsigned number, and the wrapping addition still lands
// right: from 10, an offset of -4 gives 6.
toff_t TiffSeek(thandle_t H, toff_t Off, int Whence)
{
  auto* B = static_cast<TTiffBuffer*>(H);
  const toff_t Base = Whence == SEEK_CUR ? B->Pos : Whence == SEEK_END ? toff_t(B->Data->size()) : 0;
  B->Pos = Base + Off;
  return B->Pos;
}

// Nothing to close, as the array belongs to whoever opened the handle.
int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t H) { return toff_t(static_cast<TTiffBuffer*>(H)->Data->size()); }
// Zero says that there is no mapping, so libtiff uses the read and seek callbacks while writing.
int TiffMap(thandle_t, void**, toff_t*) { return 0; }
void TiffUnmap(thandle_t, void*, toff_t) {}
// A picture being read is in memory already: libtiff reads it as a mapped
// file. Its unmapped path refuses valid files (uncompressed tiles, whose
// byte counts it checks against the wrong size), and it never writes to a
// mapping it reads.
int TiffMapRead(thandle_t H, void** Base, toff_t* Size)
{
  // constData does not detach, so the mapping points at the very bytes the array shares with its
  // source.
  const auto* B = static_cast<TTiffBuffer*>(H);
  *Base = const_cast<char*>(B->Data->constData());
  *Size = toff_t(B->Data->size());
  return 1;
}

// Reads rows as QRgb, so the image must already have 32-bit pixels; it stops at the first pixel
// that is not opaque.
bool Opaque(const QImage& I)
{
  for (int y = 0; y < I.height(); ++y) {
    const auto* Row = reinterpret_cast<const QRgb*>(I.constScanLine(y));
    for (int x = 0; x < I.width(); ++x)
      if (qAlpha(Row[x]) != 255)
        return false;
  }
  return true;
}

// Fills the current directory of the file. The tags come before the rows, because libtiff fixes
// its strip layout from them when the first row is written.
bool WriteTiffPage(TIFF* T, const QImage& Frame, int Page, int Pages)
{
  // Not premultiplied, to match the unassociated alpha declared below.
  const QImage I = Frame.convertToFormat(QImage::Format_ARGB32);
  const bool Alpha = !Opaque(I);
  const uint16_t Samples = Alpha ? 4 : 3;
  TIFFSetField(T, TIFFTAG_SUBFILETYPE, Pages > 1 ? FILETYPE_PAGE : 0);
  TIFFSetField(T, TIFFTAG_IMAGEWIDTH, uint32_t(I.width()));
  TIFFSetField(T, TIFFTAG_IMAGELENGTH, uint32_t(I.height()));
  TIFFSetField(T, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
  TIFFSetField(T, TIFFTAG_SAMPLESPERPIXEL, Samples);
  if (Alpha) {
    // Without this tag a reader could not tell that the fourth sample is alpha, nor that the
    // colours are not multiplied by it.
    const uint16_t Extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(T, TIFFTAG_EXTRASAMPLES, uint16_t(1), Extra);
  }
  TIFFSetField(T, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(T, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(T, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  // The default is worked out from the row size, so width, depth, samples and planar layout must
  // be set by now.
  TIFFSetField(T, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(T, 0));
  TIFFSetField(T, TIFFTAG_XRESOLUTION, 96.0);
  TIFFSetField(T, TIFFTAG_YRESOLUTION, 96.0);
  TIFFSetField(T, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  if (Pages > 1)
    TIFFSetField(T, TIFFTAG_PAGENUMBER, uint16_t(Page), uint16_t(Pages));
  // One row, used again for each y: 100 pixels take 300 bytes, or 400 with alpha.
  std::vector<uint8_t> Line(size_t(I.width()) * Samples);
  for (int y = 0; y < I.height(); ++y) {
    const auto* Row = reinterpret_cast<const QRgb*>(I.constScanLine(y));
    uint8_t* Out = Line.data();
    for (int x = 0; x < I.width(); ++x) {
      *Out++ = uint8_t(qRed(Row[x]));
      *Out++ = uint8_t(qGreen(Row[x]));
      *Out++ = uint8_t(qBlue(Row[x]));
      if (Alpha)
        *Out++ = uint8_t(qAlpha(Row[x]));
    }
    if (TIFFWriteScanline(T, Line.data(), uint32_t(y), 0) < 0)
      return false;
  }
  // Finishes this page's directory and starts an empty one, so the next page sets all its tags
  // anew.
  return TIFFWriteDirectory(T) != 0;
}

// The library reports through process-wide handlers; what failed is told
// by each call's result instead.
void SilenceTiff()
{
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
}

bool EncodeTiff(const std::vector<QImage>& Frames, QByteArray& Out)
{
  SilenceTiff();
  TTiffBuffer Buffer{&Out};
  TIFF* T =
      TIFFClientOpen("frames", "w", &Buffer, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap, TiffUnmap);
  if (!T)
    return false;
  bool Good = true;
  const int Pages = int(Frames.size());
  // Stops at the first page that fails; the handle is still closed below.
  for (int i = 0; i < Pages && Good; ++i)
    Good = WriteTiffPage(T, Frames[size_t(i)], i, Pages);
  TIFFClose(T);
  return Good;
}

// ---------------------------------------------------------------- GIF

int GifWrite(GifFileType* G, const GifByteType* Bytes, int Size)
{
  // giflib takes a count other than Size for a failed write.
  static_cast<QByteArray*>(G->UserData)->append(reinterpret_cast<const char*>(Bytes), Size);
  return Size;
}

// The frame as colour indexes with its table; Transparent receives the
// index of the transparent colour (-1: none).
QImage IndexedFrame(const QImage& Frame, int& Transparent)
{
  // Alpha is cut at half: a pixel with 127 becomes transparent, one with 128 is drawn as opaque.
  const QImage Argb = Frame.convertToFormat(QImage::Format_ARGB32);
  bool Clear = false;
  for (int y = 0; y < Argb.height() && !Clear; ++y) {
    const auto* Row = reinterpret_cast<const QRgb*>(Argb.constScanLine(y));
    for (int x = 0; x < Argb.width() && !Clear; ++x)
      Clear = qAlpha(Row[x]) < 128;
  }
  // The step through RGB32 drops the alpha, so the colour table is chosen from opaque colours
  // alone.
  QImage Indexed = Argb.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8);
  Transparent = -1;
  if (!Clear)
    return Indexed;
  QList<QRgb> Table = Indexed.colorTable();
  if (Table.size() >= 256) {
    // Exactly 256 colours and transparency besides: the colour cube
    // leaves room.
    Table.clear();
    // Six levels per channel, 0 to 255 in steps of 51, make 216 colours, so the transparent entry
    // gets index 216.
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b)
          Table.append(qRgb(r * 51, g * 51, b * 51));
    Indexed = Argb.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8, Table);
  }
  // The size before the append is the index of the new entry, which must fit in one byte.
  Transparent = int(Table.size());
  Table.append(qRgba(0, 0, 0, 0));
  Indexed.setColorTable(Table);
  // The alpha is taken from the unreduced pixels, as the indexed image has lost it.
  for (int y = 0; y < Argb.height(); ++y) {
    const auto* Row = reinterpret_cast<const QRgb*>(Argb.constScanLine(y));
    uchar* Index = Indexed.scanLine(y);
    for (int x = 0; x < Argb.width(); ++x)
      if (qAlpha(Row[x]) < 128)
        Index[x] = uchar(Transparent);
  }
  return Indexed;
}

bool WriteGifFrame(GifFileType* G, const QImage& Frame, bool Animated)
{
  int Transparent = -1;
  const QImage I = IndexedFrame(Frame, Transparent);
  // The control block applies to the image that follows it, so it has to be written before the
  // image descriptor.
  if (Transparent >= 0 || Animated) {
    GraphicsControlBlock Block{};
    // Clearing the frame's area before the next one keeps old pixels from showing through a
    // transparent or smaller frame.
    Block.DisposalMode = Animated ? DISPOSE_BACKGROUND : DISPOSAL_UNSPECIFIED;
    Block.UserInputFlag = false;
    Block.DelayTime = 0;
    Block.TransparentColor = Transparent >= 0 ? Transparent : NO_TRANSPARENT_COLOR;
    GifByteType Ext[4];
    const size_t Len = EGifGCBToExtension(&Block, Ext);
    if (EGifPutExtension(G, GRAPHICS_EXT_FUNC_CODE, int(Len), Ext) != GIF_OK)
      return false;
  }
  const QList<QRgb> Table = I.colorTable();
  // A GIF colour table has a power of two entries: 37 colours take a table of 64, the rest filled
  // with black.
  int Size = 2;
  while (Size < Table.size())
    Size *= 2;
  std::vector<GifColorType> Colors(size_t(Size), GifColorType{0, 0, 0});
  for (qsizetype i = 0; i < Table.size(); ++i)
    Colors[size_t(i)] =
        GifColorType{GifByteType(qRed(Table[i])), GifByteType(qGreen(Table[i])), GifByteType(qBlue(Table[i]))};
  ColorMapObject* Map = GifMakeMapObject(Size, Colors.data());
  if (!Map)
    return false;
  bool Good = EGifPutImageDesc(G, 0, 0, I.width(), I.height(), false, Map) == GIF_OK;
  for (int y = 0; y < I.height() && Good; ++y)
    Good = EGifPutLine(G, const_cast<GifPixelType*>(I.constScanLine(y)), I.width()) == GIF_OK;
  // The file keeps its own copy of the map, so this one is freed whether or not the rows
  // succeeded.
  GifFreeMapObject(Map);
  return Good;
}

bool EncodeGif(const std::vector<QImage>& Frames, QByteArray& Out)
{
  int Width = 0, Height = 0;
  for (const QImage& F : Frames) {
    Width = std::max(Width, F.width());
    Height = std::max(Height, F.height());
  }
  // The format counts pixels in 16 bits.
  if (Width > 0xFFFF || Height > 0xFFFF)
    return false;
  int Error = 0;
  GifFileType* G = EGifOpen(&Out, GifWrite, &Error);
  if (!G)
    return false;
  // Selects the version that has control blocks; it must precede the screen descriptor, which
  // writes the file header.
  EGifSetGifVersion(G, true);
  bool Good = EGifPutScreenDesc(G, Width, Height, 8, 0, nullptr) == GIF_OK;
  for (const QImage& F : Frames)
    Good = Good && WriteGifFrame(G, F, Frames.size() > 1);
  // The close comes first in the expression so that it runs, and frees the handle, even after a
  // failed frame.
  Good = EGifCloseFile(G, &Error) == GIF_OK && Good;
  return Good;
}

} // namespace

bool EncodeFrames(TFrameFormat Format, const std::vector<QImage>& Frames, QByteArray& Out)
{
  Out.clear();
  if (Frames.empty())
    return false;
  for (const QImage& F : Frames)
    if (F.isNull())
      return false;
  const bool Good = Format == ffTIFF ? EncodeTiff(Frames, Out) : EncodeGif(Frames, Out);
  // Removes the partial file a failed encoder leaves behind.
  if (!Good)
    Out.clear();
  return Good;
}

namespace {

// libtiff's RGBA reader multiplies an unassociated alpha into the colour of
// every layout but one: 8-bit grey with its alpha in the same plane comes
// out as stored.
bool GreyWithUnmultipliedAlpha(TIFF* T)
{
  uint16_t Photometric = 0, Planar = PLANARCONFIG_CONTIG, Bits = 0, ExtraCount = 0;
  uint16_t* Extra = nullptr;
  // This tag has no default, so a page without it counts as not grey.
  if (!TIFFGetField(T, TIFFTAG_PHOTOMETRIC, &Photometric))
    return false;
  TIFFGetFieldDefaulted(T, TIFFTAG_PLANARCONFIG, &Planar);
  TIFFGetFieldDefaulted(T, TIFFTAG_BITSPERSAMPLE, &Bits);
  TIFFGetFieldDefaulted(T, TIFFTAG_EXTRASAMPLES, &ExtraCount, &Extra);
  return (Photometric == PHOTOMETRIC_MINISBLACK || Photometric == PHOTOMETRIC_MINISWHITE) &&
         Planar == PLANARCONFIG_CONTIG && Bits == 8 && ExtraCount >= 1 && Extra && Extra[0] == EXTRASAMPLE_UNASSALPHA;
}

} // namespace

bool DecodeTiffPage(const QByteArray& Bytes, QImage& Out, String& Error)
{
  Out = QImage();
  SilenceTiff();
  // Read only: the buffer is never written to.
  QByteArray Data = Bytes;
  TTiffBuffer Buffer{&Data};
  // No single allocation of the library beyond what a picture may take.
  TIFFOpenOptions* Options = TIFFOpenOptionsAlloc();
  // Set before opening, because opening already reads the first directory; four bytes for each
  // pixel allowed.
  TIFFOpenOptionsSetMaxSingleMemAlloc(Options, tmsize_t(MaxDecodedPixels * 4));
  TIFF* T = TIFFClientOpenExt("picture", "r", &Buffer, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMapRead,
                              TiffUnmap, Options);
  TIFFOpenOptionsFree(Options);
  if (!T) {
    Error = QStringLiteral("no TIFF picture, or its header is damaged");
    return false;
  }
  uint32_t W = 0, H = 0;
  TIFFGetField(T, TIFFTAG_IMAGEWIDTH, &W);
  TIFFGetField(T, TIFFTAG_IMAGELENGTH, &H);
  bool Good = false;
  if (W == 0 || H == 0)
    Error = QStringLiteral("the TIFF page has no size");
  else if (W > 32767 || H > 32767 || int64_t(W) * H > MaxDecodedPixels)
    Error = QStringLiteral("the TIFF page of %1 x %2 pixels is too large").arg(W).arg(H);
  else {
    // Bytes red, green, blue, alpha in memory, alpha already multiplied in.
    QImage I(int(W), int(H), QImage::Format_RGBA8888_Premultiplied);
    // Pixels of 32 bits leave no padding between rows, so libtiff can fill the image as one block.
    if (I.isNull())
      Error = QStringLiteral("no memory for the TIFF page");
    else if (!TIFFReadRGBAImageOriented(T, W, H, reinterpret_cast<uint32_t*>(I.bits()), ORIENTATION_TOPLEFT, 1))
      Error = QStringLiteral("the TIFF page is damaged or of a kind that cannot be read");
    else {
      // Only the label changes, not the bytes, so the conversion below does not divide these
      // colours by an alpha that was not multiplied in.
      if (GreyWithUnmultipliedAlpha(T))
        I.reinterpretAsFormat(QImage::Format_RGBA8888);
      Out = I.convertToFormat(QImage::Format_ARGB32);
      Good = true;
    }
  }
  TIFFClose(T);
  return Good;
}
