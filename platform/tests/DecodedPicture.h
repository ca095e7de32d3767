#pragma once
// Picture file bytes as the picture layer reads them, for the decoder and
// metafile tests.
#include "platform/GDIPlusObjects.h"
#include "platform/PictureDecoder.h"
#include "rtl/Streams.h"

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

// The object layer's image of Bytes (loaded from a stream).
inline std::unique_ptr<TGPImage> ImageOfBytes(const QByteArray& Bytes)
{
  TMemoryStream S;
  S.WriteBuffer(Bytes.constData(), int32_t(Bytes.size()));
  S.SetPosition(0);
  return std::make_unique<TGPImage>(&S);
}

// Bytes are refused with a reason and no pixels, and the image of them
// reports an unknown format and has no size.
inline void ExpectRefusedPicture(const QByteArray& Bytes)
{
  QImage Image;
  QByteArray Format;
  String Error;
  EXPECT_FALSE(DecodePicture(Bytes, Image, Format, Error));
  EXPECT_TRUE(Image.isNull());
  EXPECT_FALSE(Error.isEmpty());
  const auto G = ImageOfBytes(Bytes);
  EXPECT_EQ(G->GetLastStatus(), UnknownImageFormat);
  EXPECT_EQ(G->GetWidth(), 0u);
}
