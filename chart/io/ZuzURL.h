#pragma once
// The chart library's access to the network: downloading the resource
// behind an address into a stream, a per-run cache of downloaded resources,
// and the series data source whose input is a file name or an address.
//
// InitializeZuzURL (run by InitializeChartFiles) installs DownloadURL as
// the chart core's download hook (the exception report and the
// information box send through it) and CacheDownload as chart text's
// picture hook: a picture named by an address is fetched once per run,
// within the picture limit (MaxTaggedImageBytes), and one that cannot be
// had is a failed picture, not an exception.
//
// Downloads block the calling thread until they end (see
// platform/UrlDownload.h for the time-outs, which bound how long a paint
// showing an address's picture can wait); the cache may be used from any
// thread.
#include "chart/core/ZuzSeriesSource.h"
#include "chart/core/ZuzServices.h"

class TCustomChart;
class TMemoryStream;
class TStream;

// Fetches an http, https or ftp address into Stream with the user agent
// "Zuz", writing at Stream's position. Progress, when set, is told the
// stream's size before the transfer, before each piece is kept and once
// the whole resource has arrived, and may cancel each time. With ReloadOnly
// the request omits the no-cache directive. Returns 0 on success (Stream
// then positioned at 0; an empty resource adds nothing), -1 for a cancel
// (what arrived stays in Stream), the server's status for an HTTP error
// answer, else the download's error code (text: ZuzURLErrorMessage).
int32_t DownloadURL(const String& URL, TStream& Stream, bool ReloadOnly = false,
                    const TZuzProgress& Progress = TZuzProgress());

// The text of a code DownloadURL returned, without trailing blanks and
// full stops; the empty text for a code that means nothing.
String ZuzURLErrorMessage(int32_t Code);

// Name's content into Stream at its position, fetched once per run: a name
// starting with the lower-case "http" is downloaded, any other is read as
// a local file. Later calls with the same name in any letter case are
// served from the cache. Returns 0, or the download's code (a failure is
// not cached, the next call tries again). A local file that cannot be read,
// is no regular file or is larger than MaxMemoryStreamSize raises
// EFOpenError.
int32_t CacheDownload(const String& Name, TStream& Stream);
// Empties the cache.
void DestroyCachedStreams();

// A series data source whose input is FileName: a local file, or an
// address (ZuzIsURL, ZuzStrings.h) downloaded first. Kinds that read a format override
// LoadFromStream.
// The largest series data file LoadFromFile reads.
constexpr int64_t MaxSeriesSourceFileSize = int64_t(256) << 20;

class TZuzSeriesSourceFile : public TZuzSeriesSource {
public:
  explicit TZuzSeriesSourceFile(TComponent* AOwner);
  ~TZuzSeriesSourceFile() override;
  String ClassName() const override;

  TCustomChart* Chart() const { return FChart; }
  // Watched: a freed chart leaves nullptr.
  void SetChart(TCustomChart* Value);
  const String& FileName() const { return FFileName; }
  // A new name closes the source first.
  void SetFileName(const String& Value);

  // With a series and a file name: LoadFromURL or LoadFromFile.
  void Load() override;
  // Reads the whole file first, as ReadRegularFile (rtl/Files.h) does:
  // raises EFOpenError, without touching the series, when the file cannot
  // be opened, is no regular file (a FIFO, a device) or is larger than
  // MaxSeriesSourceFileSize.
  void LoadFromFile(const String& AFileName);
  // Raises ChartException "Error code: <n> downloading Series data from
  // URL: <address> <reason>" when the download fails.
  void LoadFromURL(const String& URL);
  // Reads the series from Stream; nothing here.
  virtual void LoadFromStream(TStream& AStream);

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TCustomChart* FChart = nullptr;
  String FFileName;
};

// The hooks above; Finalize takes them out and empties the cache. Both may
// run more than once.
void InitializeZuzURL();
void FinalizeZuzURL();
