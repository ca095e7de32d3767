/*
 * Writes a ZIP archive piece by piece into a caller's stream. Open remembers the stream and its
 * position, Add writes a local header and the data at once and keeps a TEntry, and Close builds
 * the central directory from those entries. Offsets are counted from FStart, so the archive need
 * not begin at the start of the stream.
 */
#include "rtl/ZipFile.h"

#include "rtl/Streams.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// Low byte first, as ZIP stores numbers: the signature 0x04034B50 goes out as 50 4B 03 04.
void ZipPut16(QByteArray& B, uint32_t V) { B.append(char(V & 0xFF)).append(char((V >> 8) & 0xFF)); }

void ZipPut32(QByteArray& B, uint32_t V)
{
  ZipPut16(B, V & 0xFFFF);
  ZipPut16(B, V >> 16);
}

// Raw deflate (no zlib header), as the ZIP format wants it.
QByteArray ZipDeflate(const QByteArray& Data)
{
  z_stream Z{};
  if (deflateInit2(&Z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw EZipException(QStringLiteral("ZIP: deflate could not start"));
  // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete; a
  // result other than Z_STREAM_END is a failure.
  QByteArray Out(qsizetype(deflateBound(&Z, uLong(Data.size()))), '\0');
  Z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data.constData()));
  Z.avail_in = uInt(Data.size());
  Z.next_out = reinterpret_cast<Bytef*>(Out.data());
  Z.avail_out = uInt(Out.size());
  const int R = deflate(&Z, Z_FINISH);
  const uLong Written = Z.total_out;
  deflateEnd(&Z);
  if (R != Z_STREAM_END)
    throw EZipException(QStringLiteral("ZIP: deflate failed"));
  Out.truncate(qsizetype(Written));
  return Out;
}

uint32_t ZipChecked32(int64_t V)
{
  // 0xFFFFFFFF itself is refused too, because ZIP reserves it to point to ZIP64 fields.
  if (V < 0 || V >= int64_t(std::numeric_limits<uint32_t>::max()))
    throw EZipException(QStringLiteral("ZIP: archive too large"));
  return uint32_t(V);
}

} // namespace

TZipFile::~TZipFile()
{
  // An exception leaving a destructor would end the program.
  try {
    Close();
  } catch (const std::exception& E) {
    std::fprintf(stderr, "zip: the archive could not be closed: %s\n", E.what());
  }
}

void TZipFile::Open(TStream& AStream)
{
  FStream = &AStream;
  FStart = AStream.Position();
  // Close keeps the entries, so FileNames still answers after it; they are dropped here.
  FEntries.clear();
}

void TZipFile::Add(const QByteArray& Data, const String& FileName, TZipCompression Compression,
                   const QDateTime& Modified)
{
  if (!FStream)
    throw EZipException(QStringLiteral("ZIP: no archive open"));
  TEntry E;
  E.Name = FileName.toUtf8();
  if (E.Name.size() > 0xFFFF)
    throw EZipException(QStringLiteral("ZIP: entry name too long"));
  E.Method = uint16_t(Compression);
  // DOS date and time; the format counts years from 1980.
  const QDate D = Modified.date();
  const QTime T = Modified.time();
  // Years before 1980 become 1980. As an example, 2024-03-15 gives 44, 3 and 15, packed as 0x586F;
  // 13:45:30 is packed as 0x6DAF, with 30 seconds stored as 15.
  const int Year = std::max(0, D.year() - 1980);
  E.Date = uint16_t((Year << 9) | (D.month() << 5) | D.day());
  E.Time = uint16_t((T.hour() << 11) | (T.minute() << 5) | (T.second() / 2));
  // Taken over the unpacked data, whichever method is used.
  E.Crc = uint32_t(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(Data.constData()), uInt(Data.size())));
  const QByteArray Packed = Compression == TZipCompression::zcDeflate ? ZipDeflate(Data) : Data;
  E.Size = ZipChecked32(Data.size());
  E.Packed = ZipChecked32(Packed.size());
  // Read before the header is written, since the directory must point to the header's first byte.
  E.Offset = ZipChecked32(FStream->Position() - FStart);
  QByteArray H;
  ZipPut32(H, 0x04034B50);
  PutEntryFields(H, E);
  ZipPut16(H, 0); // extra
  H.append(E.Name);
  FStream->WriteBuffer(H.constData(), int32_t(H.size()));
  if (!Packed.isEmpty())
    FStream->WriteBuffer(Packed.constData(), int32_t(Packed.size()));
  // Listed after both writes, so an entry whose writing threw does not get into the directory.
  FEntries.push_back(E);
}

void TZipFile::Close()
{
  if (!FStream)
    return;
  TStream* S = FStream;
  // Cleared before the work that can throw, so the destructor does not try a failed Close again.
  FStream = nullptr;
  const uint32_t DirStart = ZipChecked32(S->Position() - FStart);
  QByteArray Dir;
  for (const TEntry& E : FEntries) {
    ZipPut32(Dir, 0x02014B50);
    ZipPut16(Dir, 20); // made by: 2.0
    PutEntryFields(Dir, E);
    ZipPut16(Dir, 0); // extra
    ZipPut16(Dir, 0); // comment
    ZipPut16(Dir, 0); // disk
    ZipPut16(Dir, 0); // internal attributes
    ZipPut32(Dir, 0); // external attributes: none
    ZipPut32(Dir, E.Offset);
    Dir.append(E.Name);
  }
  // Checked before the stream is touched: the directory and end record are built in memory and
  // written last.
  if (FEntries.size() > 0xFFFF)
    throw EZipException(QStringLiteral("ZIP: too many entries"));
  QByteArray End;
  ZipPut32(End, 0x06054B50);
  ZipPut16(End, 0);
  ZipPut16(End, 0);
  ZipPut16(End, uint32_t(FEntries.size()));
  ZipPut16(End, uint32_t(FEntries.size()));
  ZipPut32(End, ZipChecked32(Dir.size()));
  ZipPut32(End, DirStart);
  ZipPut16(End, 0);
  S->WriteBuffer(Dir.constData(), int32_t(Dir.size()));
  S->WriteBuffer(End.constData(), int32_t(End.size()));
}

// What a local header and a central directory entry share, from the
// version needed to extract to the name's length.
void TZipFile::PutEntryFields(QByteArray& B, const TEntry& E)
{
  ZipPut16(B, 20);     // version needed: 2.0 (deflate)
  ZipPut16(B, 0x0800); // names in UTF-8
  ZipPut16(B, E.Method);
  ZipPut16(B, E.Time);
  ZipPut16(B, E.Date);
  ZipPut32(B, E.Crc);
  ZipPut32(B, E.Packed);
  ZipPut32(B, E.Size);
  ZipPut16(B, uint32_t(E.Name.size()));
}

std::vector<String> TZipFile::FileNames() const
{
  std::vector<String> R;
  for (const TEntry& E : FEntries)
    R.push_back(String::fromUtf8(E.Name));
  return R;
}
