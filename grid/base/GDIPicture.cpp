/*
 * Keeps an image's file bytes and turns them into pixels only on demand. Loading and assigning go
 * through SetBytes, which drops the cached decoded image and the size; GetImageSizes then decodes
 * the new bytes and measures them. Measuring and drawing both ask DrawnImage, which holds its
 * result until the bytes change. ReadData stops after SetBytes, so a picture read from a form has
 * no size at first.
 */
#include "grid/base/GDIPicture.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Filer.h"
#include "platform/GDIPlusGraphics.h"
#include "platform/GDIPlusObjects.h"
#include "platform/PictureDecoder.h"
#include "platform/Resources.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"

#include <QDebug>
#include <QImage>
#include <QRectF>

namespace {

[[maybe_unused]] const TClassInfo& GDIPPictureClass =
    PublishClass<TGDIPPicture>("TGDIPPicture", "TPersistent", {PropEvent("OnClear", &TGDIPPicture::OnClear)});

// The top byte is widened to unsigned before its shift, because a value from 128 up moved 24
// places does not fit a signed int.
uint32_t LE32(const uint8_t* P) { return P[0] | (P[1] << 8) | (P[2] << 16) | (static_cast<uint32_t>(P[3]) << 24); }
uint16_t LE16(const uint8_t* P) { return static_cast<uint16_t>(P[0] | (P[1] << 8)); }

// Reads from the current position, so a caller that has just written the stream must rewind it
// first; at the end it gives empty bytes.
QByteArray ReadAll(TStream& Stream)
{
  const int64_t Size = Stream.Size() - Stream.Position();
  QByteArray Bytes;
  if (Size <= 0)
    return Bytes;
  Bytes.resize(static_cast<qsizetype>(Size));
  Stream.ReadBuffer(Bytes.data(), static_cast<int32_t>(Size));
  return Bytes;
}

} // namespace

TPictureFormat FindPictureFormat(const uint8_t* B, int64_t Size)
{
  // The enhanced metafile test below reads bytes 40 to 43, so a shorter block would be read past
  // its end.
  if (!B || Size < 44)
    return pfNone;
  // TIFF names its byte order first: II is followed by 42 low byte first, MM by 42 high byte
  // first.
  if (B[0] == 0x49 && B[1] == 0x49)
    return B[2] == 0x2A && B[3] == 0x00 ? pfTiff : pfNone;
  if (B[0] == 0x42 && B[1] == 0x4D)
    return pfBMP;
  if (B[0] == 0x4D && B[1] == 0x4D)
    return B[2] == 0x00 && B[3] == 0x2A ? pfTiff : pfNone;
  if (B[0] == 0xFF && B[1] == 0xD8)
    return pfJPG;
  static const uint8_t Png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (std::equal(Png, Png + 8, B))
    return pfPNG;
  if (B[0] == 0xD7 && B[1] == 0xCD && B[2] == 0xC6 && B[3] == 0x9A)
    return pfMetaFile;
  // An enhanced metafile starts with a header record of type 1 and has its signature at offset 40;
  // the type alone would be too common a value.
  if (LE32(B) == 1 && B[40] == ' ' && B[41] == 'E' && B[42] == 'M' && B[43] == 'F')
    return pfMetaFile;
  if (B[0] == 'G' && B[1] == 'I' && B[2] == 'F')
    return pfGIF;
  // Only the word at offset 2 is looked at, so this test stays behind the longer signatures.
  if (LE16(B + 2) == 1)
    return pfICO;
  return pfNone;
}

TGDIPPicture::TGDIPPicture() = default;
TGDIPPicture::~TGDIPPicture() = default;

String TGDIPPicture::ClassName() const { return QStringLiteral("TGDIPPicture"); }

// Replaces the bytes and forgets what was derived from the old ones. It neither measures nor fires
// an event; callers do that where they want it.
void TGDIPPicture::SetBytes(const QByteArray& Bytes)
{
  FData = Bytes;
  FIsEmpty = Bytes.isEmpty();
  FDecoded.reset();
  FWidth = FHeight = 0;
}

void TGDIPPicture::Assign(TPersistent* Source)
{
  // Set before the source is known, so the early returns below leave Empty true and DrawnImage
  // gives nothing. SetBytes sets it anew on the other paths.
  FIsEmpty = true;
  if (!Source) {
    SetBytes(QByteArray());
    Changed();
    if (OnClear)
      OnClear(this);
    return;
  }
  // A picture without a graphic passes nullptr on and so ends in the clearing branch, OnClear
  // included.
  if (auto* Pic = dynamic_cast<TPicture*>(Source)) {
    Assign(Pic->Graphic());
    return;
  }
  if (auto* Other = dynamic_cast<TGDIPPicture*>(Source))
    SetBytes(Other->FData);
  else if (auto* Bmp = dynamic_cast<TBitmap*>(Source)) {
    // An empty bitmap writes nothing, so the stream gives no bytes and the picture becomes empty.
    TMemoryStream S;
    if (!Bmp->Empty())
      Bmp->SaveToStream(S);
    S.SetPosition(0);
    SetBytes(ReadAll(S));
  } else if (auto* Graphic = dynamic_cast<TGraphic*>(Source)) {
    // Any other graphic as its file bytes (a metafile in the form it
    // writes); one that cannot be written out leaves the picture empty.
    TMemoryStream S;
    try {
      Graphic->SaveToStream(S);
    } catch (const Exception& E) {
      qWarning().noquote() << "Picture not taken from" << Graphic->ClassName() << ":" << E.Message();
      return;
    }
    S.SetPosition(0);
    SetBytes(ReadAll(S));
  } else {
    // Nothing this picture can take the bytes of.
    return;
  }
  Changed();
  GetImageSizes();
}

const QImage* TGDIPPicture::DrawnImage() const
{
  if (FIsEmpty)
    return nullptr;
  // Only a success is cached: bytes that cannot be decoded are tried again at each call. The
  // returned pointer lasts until SetBytes drops the image.
  if (!FDecoded) {
    QImage Image;
    QByteArray Format;
    String Why;
    if (!DecodePicture(FData, Image, Format, Why))
      return nullptr;
    FDecoded = std::make_unique<QImage>(Image.convertToFormat(QImage::Format_ARGB32));
  }
  return FDecoded.get();
}

// The size is copied after SetBytes, which would reset it to 0. The decoded image and the OnClear
// handler are not taken over, so the copy decodes for itself when first drawn.
std::unique_ptr<TGraphic> TGDIPPicture::Clone() const
{
  auto Copy = std::make_unique<TGDIPPicture>();
  Copy->SetBytes(FData);
  Copy->FWidth = FWidth;
  Copy->FHeight = FHeight;
  Copy->FAngle = FAngle;
  Copy->FTransparentBitmap = FTransparentBitmap;
  Copy->FFileName = FFileName;
  return Copy;
}

void TGDIPPicture::LoadFromFile(const String& FileName)
{
  // A failed read returns before the name is stored and before OnClear and Changed, so listeners
  // hear only of files that were read.
  try {
    SetBytes(ReadRegularFile(FileName, MaxGraphicFileSize));
  } catch (const std::exception& E) {
    qWarning().noquote() << "Picture" << FileName << "not loaded:" << E.what();
    SetBytes(QByteArray());
    return;
  }
  FFileName = FileName;
  if (OnClear)
    OnClear(this);
  GetImageSizes();
  Changed();
}

void TGDIPPicture::LoadFromStream(TStream& Stream)
{
  // The whole stream, wherever it stands: a stream just written and not
  // rewound still gives its picture.
  Stream.SetPosition(0);
  SetBytes(ReadAll(Stream));
  GetImageSizes();
  Changed();
}

void TGDIPPicture::LoadFromStream(TStream* Stream)
{
  if (Stream)
    LoadFromStream(*Stream);
}

void TGDIPPicture::SaveToStream(TStream& Stream) const
{
  if (!FData.isEmpty())
    Stream.WriteBuffer(FData.constData(), static_cast<int32_t>(FData.size()));
}

TPictureFormat TGDIPPicture::GetPictureFormat() const
{
  return FindPictureFormat(reinterpret_cast<const uint8_t*>(FData.constData()), FData.size());
}

// On failure the size stays as it was, which is 0 right after SetBytes.
bool TGDIPPicture::GetImageSizes()
{
  const QImage* Image = DrawnImage();
  if (!Image)
    return false;
  FWidth = Image->width();
  FHeight = Image->height();
  return true;
}

void TGDIPPicture::DefineProperties(TFiler* Filer)
{
  TGraphic::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      QStringLiteral("Data"), [this](TStream& S) { ReadData(S); }, [this](TStream& S) { WriteData(S); }, !FIsEmpty);
}

void TGDIPPicture::ReadData(TStream& Stream) { SetBytes(ReadAll(Stream)); }

void TGDIPPicture::Draw(TCanvas& ACanvas, const TRect& Rect) const
{
  const QImage* Image = DrawnImage();
  if (!Image)
    return;
  // The temporary bitmap is rebuilt from the file bytes at each such draw. This path returns
  // before the measuring and the rotation, so Angle has no effect on it.
  if (GetPictureFormat() == pfBMP && FTransparentBitmap) {
    TBitmap B;
    TMemoryStream S;
    SaveToStream(S);
    S.SetPosition(0);
    B.LoadFromStream(S);
    B.SetTransparent(true);
    ACanvas.StretchDraw(Rect, &B);
    return;
  }
  FWidth = Image->width();
  FHeight = Image->height();
  TGPGraphics G(&ACanvas);
  if (FAngle != 0) {
    // About the centre of the picture's own size at the top left, not the
    // centre of the rectangle.
    TGPMatrix M;
    // A 100 by 40 picture in a rectangle at (10, 20) turns about (60, 40), however far the
    // rectangle stretches it.
    M.RotateAt(float(FAngle), TGPPointF{float(Rect.Left + FWidth / 2.0), float(Rect.Top + FHeight / 2.0)});
    G.MultiplyTransform(&M, MatrixOrderPrepend);
  }
  G.DrawImage(*Image, QRectF(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top));
  G.ResetTransform();
}

void TGDIPPicture::DrawImage(TGPGraphics* Graphics, int32_t X, int32_t Y) const
{
  // The size comes from the decoded image, so this works before the picture was measured. Angle is
  // not applied here.
  const QImage* Image = DrawnImage();
  if (Graphics && Image)
    Graphics->DrawImage(*Image, QRectF(X, Y, Image->width(), Image->height()));
}

void TGDIPPicture::DrawImageRect(TGPGraphics* Graphics, int32_t X, int32_t Y, int32_t W, int32_t H) const
{
  const QImage* Image = DrawnImage();
  if (Graphics && Image)
    Graphics->DrawImage(*Image, QRectF(X, Y, W, H));
}

void TGDIPPicture::LoadFromResourceName(const String& Name)
{
  const auto Data = FindResourceData(RT_RCDATA, Name);
  if (!Data)
    return;
  SetBytes(*Data);
  GetImageSizes();
  Changed();
}

void TGDIPPicture::LoadFromResourceID(int32_t ResID)
{
  // Number 101 is looked up as "#101". The exception leaves before SetBytes, so the picture held
  // so far survives.
  const auto Data = FindResourceData(RT_RCDATA, QStringLiteral("#%1").arg(ResID));
  if (!Data)
    throw EResNotFound(QStringLiteral("Resource %1 not found").arg(ResID));
  SetBytes(*Data);
  GetImageSizes();
  Changed();
}

void TGDIPPicture::LoadFromURL(const String& URL)
{
  const String U = URL.toUpper();
  if (U.startsWith(QStringLiteral("RES://")))
    LoadFromResourceName(URL.mid(6));
  else if (U.startsWith(QStringLiteral("FILE://")))
    LoadFromFile(URL.mid(7));
}
