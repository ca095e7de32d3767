#pragma once
// Writing a ZIP archive into a stream (the framework's ZIP writer): each
// entry is stored or deflated whole from memory, with its CRC and sizes in
// its local header (no data descriptors), and Close writes the central
// directory. Names go in as given, in UTF-8. No ZIP64: an archive or an
// entry of 4 GiB or more raises EZipException. One thread at a time.
#include "rtl/Exceptions.h"
#include "rtl/Types.h"

#include <QDateTime>

#include <vector>

class TStream;

class EZipException : public Exception {
public:
  using Exception::Exception;
};

enum class TZipCompression : uint16_t { zcStored = 0, zcDeflate = 8 };

class TZipFile {
public:
  TZipFile() = default;
  TZipFile(const TZipFile&) = delete;
  TZipFile& operator=(const TZipFile&) = delete;
  // Closes the archive when still open; an error while closing is lost
  // then (call Close to see it).
  ~TZipFile();

  // Starts an archive at the stream's position; the stream must outlive
  // Close.
  void Open(TStream& AStream);
  // Appends one entry stamped with Modified (local time, two-second
  // steps, as the format keeps it). Raises EZipException when no archive
  // is open.
  void Add(const QByteArray& Data, const String& FileName, TZipCompression Compression,
           const QDateTime& Modified = QDateTime::currentDateTime());
  // Writes the central directory; the archive is complete. Nothing when
  // none is open.
  void Close();
  bool IsOpen() const { return FStream != nullptr; }

  // The entry names written so far, in order.
  std::vector<String> FileNames() const;

private:
  struct TEntry {
    QByteArray Name;
    uint16_t Method = 0;
    uint16_t Time = 0;
    uint16_t Date = 0;
    uint32_t Crc = 0;
    uint32_t Packed = 0;
    uint32_t Size = 0;
    uint32_t Offset = 0;
  };
  static void PutEntryFields(QByteArray& B, const TEntry& E);
  TStream* FStream = nullptr;
  int64_t FStart = 0;
  std::vector<TEntry> FEntries;
};
