#pragma once
// Picture file bytes as the picture layer reads them, and enhanced
// metafiles made record by record, for the decoder and metafile tests.
#include "platform/GDIPlusObjects.h"
#include "platform/PictureDecoder.h"
#include "rtl/Streams.h"

#include <QByteArray>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

#include <initializer_list>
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

// An enhanced metafile of W x H pixels (96 per inch) holding Records,
// written by the published layout; the object table holds 4.
inline QByteArray HandMadeEmf(int W, int H, const QByteArray& Records)
{
  QByteArray Eof;
  for (uint32_t V : {14u, 20u, 0u, 16u, 20u})
    Eof.append(reinterpret_cast<const char*>(&V), 4);
  QByteArray Head(108, '\0');
  const auto Put = [&Head](int At, uint32_t V) { qToLittleEndian(V, Head.data() + At); };
  Put(0, 1);
  Put(4, 108);
  Put(16, uint32_t(W - 1));
  Put(20, uint32_t(H - 1));
  Put(32, uint32_t(W * 2540 / 96 - 1));
  Put(36, uint32_t(H * 2540 / 96 - 1));
  Put(40, 0x464D4520);
  Put(44, 0x10000);
  Put(48, uint32_t(108 + Records.size() + Eof.size()));
  uint32_t Count = 2;
  for (qsizetype At = 0; At + 8 <= Records.size(); ++Count) {
    const uint32_t Size = qFromLittleEndian<uint32_t>(Records.constData() + At + 4);
    if (Size < 8)
      break;
    At += Size;
  }
  Put(52, Count);
  qToLittleEndian<uint16_t>(4, Head.data() + 56);
  Put(72, 960);
  Put(76, 960);
  Put(80, 254);
  Put(84, 254);
  return Head + Records + Eof;
}

// One enhanced record of Type with 32-bit Values.
inline QByteArray EmfRecord(uint32_t Type, std::initializer_list<uint32_t> Values)
{
  QByteArray R;
  for (uint32_t V : {Type, uint32_t(8 + 4 * Values.size())})
    R.append(reinterpret_cast<const char*>(&V), 4);
  for (uint32_t V : Values)
    R.append(reinterpret_cast<const char*>(&V), 4);
  return R;
}
