/*
 * Sorts picture bytes by their leading signature into TIFF, metafile or Qt's readers, and reports
 * the outcome through Image, Format and Error.
 */
#include "platform/PictureDecoder.h"

#include "platform/FrameEncoder.h"
#include "platform/MetafileReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

bool DecodePicture(const QByteArray& Bytes, QImage& Image, QByteArray& Format, String& Error)
{
  Image = QImage();
  Format.clear();
  // TIFF and metafiles by their first bytes: Qt has no reader of its own
  // for either here.
  if (Bytes.startsWith(QByteArrayLiteral("II*\0")) || Bytes.startsWith(QByteArrayLiteral("MM\0*"))) {
    if (!DecodeTiffPage(Bytes, Image, Error))
      return false;
    Format = "tiff";
    return true;
  }
  if (IsMetafile(Bytes)) {
    TMetafileHeader Header;
    // The header is read first because it also tells which of the two metafile names to report.
    if (!ReadMetafileHeader(Bytes, Header, Error) || !RenderMetafile(Bytes, Image, Error))
      return false;
    Format = Header.Enhanced ? "emf" : "wmf";
    return true;
  }
  QBuffer Buffer;
  Buffer.setData(Bytes);
  Buffer.open(QIODevice::ReadOnly);
  QImageReader Reader(&Buffer);
  const QSize Size = Reader.size();
  // The size is checked before any pixels are read. The product is taken in 64 bits: 50000 x 50000
  // would overflow 32. 8192 x 8192 is exactly the limit and passes.
  if (Size.isValid() && int64_t(Size.width()) * Size.height() > MaxDecodedPixels) {
    Error = QStringLiteral("the picture of %1 x %2 pixels is too large").arg(Size.width()).arg(Size.height());
    return false;
  }
  // Asked before the read, so a failure can tell an unknown format (empty Kind) from a damaged
  // picture.
  const QByteArray Kind = Reader.format();
  QImage I = Reader.read();
  if (I.isNull()) {
    Error = Kind.isEmpty()
                ? QStringLiteral("no picture of a known format")
                : QStringLiteral("the %1 picture is damaged: %2").arg(QString::fromLatin1(Kind), Reader.errorString());
    return false;
  }
  Image = std::move(I);
  Format = Kind;
  return true;
}
