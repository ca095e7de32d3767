#include "chart/io/ZuzURL.h"

#include "chart/canvas/TaggedText.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzStrings.h"
#include "platform/Published.h"
#include "platform/UrlDownload.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Numbers.h"
#include "rtl/Streams.h"

#include <memory>
#include <mutex>
#include <vector>

namespace {

using ZuzSeriesSourceFile = TZuzSeriesSourceFile;
[[maybe_unused]] const TClassInfo& SeriesSourceFileClass =
    PublishClass<ZuzSeriesSourceFile>("TZuzSeriesSourceFile", "TZuzSeriesSource", {});

// One downloaded resource: the key is its name in upper case.
struct TCachedStream {
  String URL;
  TMemoryStream Stream;
};

struct TCachedStreams {
  std::mutex Lock;
  std::vector<std::unique_ptr<TCachedStream>> Items;
};

TCachedStreams& CachedStreams()
{
  static TCachedStreams Cache;
  return Cache;
}

// Fills an entry's stream with at most MaxSize bytes: a name starting with
// the lower-case "http" is downloaded, any other read as a local file
// (which raises EFOpenError when it cannot be read or is larger). 0, the
// download's code, or UrlDownloadCancelled for a resource larger than
// MaxSize, whose download stops as soon as it is (memory stays bounded
// whatever a server sends).
int32_t CacheFill(const String& Name, TMemoryStream& Stream, int64_t MaxSize)
{
  if (Name.startsWith(QLatin1String("http"))) {
    const int32_t Result =
        DownloadURL(Name, Stream, false, [MaxSize](int64_t Size, bool& Cancel) { Cancel = Size > MaxSize; });
    return Result == 0 && Stream.Size() > MaxSize ? UrlDownloadCancelled : Result;
  }
  const QByteArray Bytes = ReadRegularFile(Name, MaxSize);
  Stream.WriteBuffer(Bytes.constData(), static_cast<int32_t>(Bytes.size()));
  return 0;
}

// The cache's road: a hit is copied out under the lock; a miss is filled
// outside it (two misses of one name may both fill; lookups then find the
// first) and appended only on success. An entry larger than MaxSize is not
// handed out.
int32_t CachedInto(const String& Name, TStream& Stream, int64_t MaxSize)
{
  const String Key = Name.toUpper();
  TCachedStreams& Cache = CachedStreams();
  {
    const std::lock_guard<std::mutex> Hold(Cache.Lock);
    for (const auto& Entry : Cache.Items)
      if (Entry->URL.toUpper() == Key) {
        if (Entry->Stream.Size() > MaxSize)
          return UrlDownloadCancelled;
        Stream.WriteBuffer(Entry->Stream.Memory(), static_cast<int32_t>(Entry->Stream.Size()));
        return 0;
      }
  }
  auto Entry = std::make_unique<TCachedStream>();
  Entry->URL = Key;
  const int32_t Result = CacheFill(Name, Entry->Stream, MaxSize);
  if (Result != 0)
    return Result;
  Entry->Stream.SetPosition(0);
  Stream.WriteBuffer(Entry->Stream.Memory(), static_cast<int32_t>(Entry->Stream.Size()));
  const std::lock_guard<std::mutex> Hold(CachedStreams().Lock);
  Cache.Items.push_back(std::move(Entry));
  return 0;
}

// Chart text's pictures: the cached download within the picture limit. A
// picture that cannot be had is a failed picture (the text shows its
// placeholder), never an exception in the middle of a paint.
int32_t CachedPictureDownload(const String& Source, TMemoryStream& Stream)
{
  try {
    return CachedInto(Source, Stream, MaxTaggedImageBytes);
  } catch (const Exception&) {
    return 1;
  }
}

} // namespace

int32_t DownloadURL(const String& URL, TStream& Stream, bool ReloadOnly, const TZuzProgress& Progress)
{
  // Asked before every piece is kept: a true Cancel stops the download.
  const auto Stop = [&] {
    if (!Progress)
      return false;
    bool Cancel = false;
    Progress(Stream.Size(), Cancel);
    return Cancel;
  };
  if (Stop())
    return UrlDownloadCancelled;
  Stream.SetPosition(0);
  const int32_t Result = UrlDownload(URL, QStringLiteral("Zuz"), !ReloadOnly, [&](const char* Data, int64_t Size) {
    if (Stop())
      return false;
    Stream.WriteBuffer(Data, static_cast<int32_t>(Size));
    return true;
  });
  if (Result != 0)
    return Result;
  // The read that finds the end is asked about as well: the callback is
  // told the whole size and may still cancel (what arrived stays).
  if (Stop())
    return UrlDownloadCancelled;
  Stream.SetPosition(0);
  return 0;
}

String ZuzURLErrorMessage(int32_t Code)
{
  String Text = UrlDownloadErrorText(Code);
  while (!Text.isEmpty() && (Text.back().unicode() <= 32 || Text.back() == QLatin1Char('.')))
    Text.chop(1);
  return Text;
}

int32_t CacheDownload(const String& Name, TStream& Stream) { return CachedInto(Name, Stream, MaxMemoryStreamSize); }

void DestroyCachedStreams()
{
  TCachedStreams& Cache = CachedStreams();
  const std::lock_guard<std::mutex> Hold(Cache.Lock);
  Cache.Items.clear();
}

// ---- TZuzSeriesSourceFile ----

TZuzSeriesSourceFile::TZuzSeriesSourceFile(TComponent* AOwner) : TZuzSeriesSource(AOwner) {}

TZuzSeriesSourceFile::~TZuzSeriesSourceFile() { SetChart(nullptr); }

String TZuzSeriesSourceFile::ClassName() const { return QStringLiteral("TZuzSeriesSourceFile"); }

void TZuzSeriesSourceFile::SetChart(TCustomChart* Value) { SetReference(FChart, Value); }

void TZuzSeriesSourceFile::SetFileName(const String& Value)
{
  if (FFileName == Value)
    return;
  Close();
  FFileName = Value;
}

void TZuzSeriesSourceFile::Notification(TComponent* AComponent, TOperation Operation)
{
  TZuzSeriesSource::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FChart)
    SetChart(nullptr);
}

void TZuzSeriesSourceFile::Load()
{
  if (!Series() || FFileName.isEmpty())
    return;
  if (ZuzIsURL(FFileName))
    LoadFromURL(FFileName);
  else
    LoadFromFile(FFileName);
}

void TZuzSeriesSourceFile::LoadFromFile(const String& AFileName)
{
  TBytesStream F(ReadRegularFile(AFileName, MaxSeriesSourceFileSize));
  LoadFromStream(F);
}

void TZuzSeriesSourceFile::LoadFromURL(const String& URL)
{
  TMemoryStream Stream;
  const int32_t Code = DownloadURL(URL, Stream, false);
  if (Code != 0)
    throw ChartException(
        Format(ZuzMsg_CannotLoadSeriesDataFromURL, {Code, URL + QLatin1Char(' ') + ZuzURLErrorMessage(Code)}));
  Stream.SetPosition(0);
  LoadFromStream(Stream);
}

void TZuzSeriesSourceFile::LoadFromStream(TStream&) {}

// ---- start-up and shutdown ----

void InitializeZuzURL()
{
  ZuzDownloadHook = [](const String& URL, TStream* Stream, bool ReloadOnly, const TZuzProgress& Progress) {
    return Stream ? DownloadURL(URL, *Stream, ReloadOnly, Progress) : UrlDownloadCancelled;
  };
  GraphicDownload = CachedPictureDownload;
}

void FinalizeZuzURL()
{
  ZuzDownloadHook = nullptr;
  DestroyCachedStreams();
}
