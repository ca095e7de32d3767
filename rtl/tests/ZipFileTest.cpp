// The ZIP writer: entries stored or deflated come back whole, with their
// CRCs, sizes, names and times where a reader looks for them (local
// headers, central directory, end record).
#include "rtl/ZipFile.h"

#include "rtl/Streams.h"

#include <zlib.h>

#include <gtest/gtest.h>

namespace {

// ZIP numbers are little-endian, so the loop goes from the last byte down: 50 4B 05 06 gives
// 0x06054B50. The cast to uint8_t keeps bytes above 0x7F from being sign-extended into the higher
// bits.
uint32_t ZipTestGet(const QByteArray& B, qsizetype At, int Bytes)
{
  uint32_t V = 0;
  for (int I = Bytes - 1; I >= 0; --I)
    V = (V << 8) | uint8_t(B[At + I]);
  return V;
}

// The negative window size selects raw deflate data without a zlib header, which is how ZIP
// entries are stored. Size must be the full unpacked length, as everything is inflated in one
// call. A failure returns a text that matches no entry's data.
QByteArray ZipTestInflate(const QByteArray& Packed, uint32_t Size)
{
  QByteArray Out(qsizetype(Size), '\0');
  z_stream Z{};
  inflateInit2(&Z, -MAX_WBITS);
  Z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Packed.constData()));
  Z.avail_in = uInt(Packed.size());
  Z.next_out = reinterpret_cast<Bytef*>(Out.data());
  Z.avail_out = uInt(Out.size());
  const int R = inflate(&Z, Z_FINISH);
  inflateEnd(&Z);
  return R == Z_STREAM_END ? Out : QByteArray("inflate failed");
}

} // namespace

TEST(ZipFileTest, EntriesComeBackWhole)
{
  const QByteArray Big = QByteArray("soundings ").repeated(500);
  const struct {
    const char* Name;
    QByteArray Data;
    TZipCompression Method;
  } Entries[] = {{"mimetype", "application/x-test", TZipCompression::zcStored},
                 {"data/big.txt", Big, TZipCompression::zcDeflate},
                 {"empty", QByteArray(), TZipCompression::zcDeflate}};
  const QDateTime Stamp(QDate(2024, 3, 5), QTime(14, 30, 27));
  TBytesStream S;
  const char Before[3] = {'x', 'y', 'z'};
  S.WriteBuffer(Before, 3); // an archive may start inside a stream
  TZipFile Zip;
  Zip.Open(S);
  for (const auto& E : Entries)
    Zip.Add(E.Data, QString::fromLatin1(E.Name), E.Method, Stamp);
  Zip.Close();
  EXPECT_FALSE(Zip.IsOpen());
  const QByteArray All(reinterpret_cast<const char*>(S.Memory()), qsizetype(S.Size()));
  // The archive's offsets count from its own start and not from the stream's, so the three leading
  // bytes are cut off before any offset is followed.
  const QByteArray B = All.mid(3);

  // The end record points at the central directory, which points at each
  // local header.
  const qsizetype End = B.size() - 22;
  ASSERT_EQ(ZipTestGet(B, End, 4), 0x06054B50u);
  ASSERT_EQ(ZipTestGet(B, End + 10, 2), 3u);
  qsizetype Dir = ZipTestGet(B, End + 16, 4);
  for (const auto& E : Entries) {
    SCOPED_TRACE(E.Name);
    ASSERT_EQ(ZipTestGet(B, Dir, 4), 0x02014B50u);
    const uint32_t Method = ZipTestGet(B, Dir + 10, 2);
    const uint32_t Crc = ZipTestGet(B, Dir + 16, 4);
    const uint32_t Packed = ZipTestGet(B, Dir + 20, 4);
    const uint32_t Size = ZipTestGet(B, Dir + 24, 4);
    const uint32_t NameLen = ZipTestGet(B, Dir + 28, 2);
    const qsizetype Local = ZipTestGet(B, Dir + 42, 4);
    EXPECT_EQ(B.mid(Dir + 46, NameLen), QByteArray(E.Name));
    EXPECT_EQ(Method, uint32_t(E.Method));
    EXPECT_EQ(Size, uint32_t(E.Data.size()));
    EXPECT_EQ(Crc, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(E.Data.constData()), uInt(E.Data.size()))));
    // DOS time and date: 14:30:26 (two-second steps), 2024-03-05.
    EXPECT_EQ(ZipTestGet(B, Dir + 12, 2), uint32_t(14 << 11 | 30 << 5 | 13));
    // The year counts from 1980, so 2024 is 44. In the time above, 27 seconds halve to 13, which
    // reads back as 26.
    EXPECT_EQ(ZipTestGet(B, Dir + 14, 2), uint32_t(44 << 9 | 3 << 5 | 5));
    ASSERT_EQ(ZipTestGet(B, Local, 4), 0x04034B50u);
    EXPECT_EQ(ZipTestGet(B, Local + 14, 4), Crc);
    // A local header has 30 fixed bytes, then the name and an extra field, whose lengths are at 26
    // and 28. They are read from the local header itself, as its extra field may differ from the
    // directory's.
    const qsizetype DataAt = Local + 30 + ZipTestGet(B, Local + 26, 2) + ZipTestGet(B, Local + 28, 2);
    const QByteArray Stored = B.mid(DataAt, Packed);
    EXPECT_EQ(E.Method == TZipCompression::zcStored ? Stored : ZipTestInflate(Stored, Size), E.Data);
    // Only the 5,000-byte entry is held to this: its repeated word must pack to under 500 bytes.
    if (E.Data.size() > 1000) {
      EXPECT_LT(Packed, Size / 10) << "deflated";
    }
    // Steps over the 46 fixed bytes and the name. This counts on directory entries without extra
    // field or comment; with either, the next signature check would fail.
    Dir += 46 + NameLen;
  }
  // The names stay available after Close, in the order they were added.
  EXPECT_EQ(Zip.FileNames(),
            (std::vector<String>{QStringLiteral("mimetype"), QStringLiteral("data/big.txt"), QStringLiteral("empty")}));
}

TEST(ZipFileTest, NothingIsAddedWithoutAnArchive)
{
  TZipFile Zip;
  EXPECT_THROW(Zip.Add("x", QStringLiteral("x"), TZipCompression::zcStored), EZipException);
  Zip.Close(); // nothing to close
}
