// Downloads against an HTTP and an FTP server of our own on 127.0.0.1
// (content, an empty file, error answers, a stalled answer, cancel), the
// cache, the address test, and the series file source on a file and an
// address.
#include "chart/io/tests/ChartFileTestSupport.h"

#include "chart/canvas/TaggedText.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzServices.h"
#include "chart/core/ZuzStrings.h"
#include "chart/io/ZuzURL.h"
#include "platform/UrlDownload.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"
#include "rtl/tests/FileFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

// Serves Root on a port of its own and prints the port; "/stall" sends
// half an answer and then nothing, "/endless" an answer that never ends,
// "/fail" answers 500.
const char* const HttpServerScript = R"PY(
import http.server, os, sys, time
os.chdir(sys.argv[1])
class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        if self.path == "/stall":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"partial")
            self.wfile.flush()
            time.sleep(600)
            return
        if self.path == "/endless":
            self.send_response(200)
            self.end_headers()
            chunk = b"x" * 65536
            try:
                while True:
                    self.wfile.write(chunk)
            except OSError:
                pass
            return
        if self.path == "/fail":
            self.send_error(500)
            return
        if self.path == "/agent":
            body = self.headers.get("User-Agent", "").encode()
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

const char* const FtpServerScript = R"PY(
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.disable(logging.CRITICAL)
authorizer = DummyAuthorizer()
authorizer.add_anonymous(sys.argv[1])
FTPHandler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.address[1], flush=True)
server.serve_forever()
)PY";

// A server process; its port once it listens. A missing program fails the
// test that needs it with the reason.
class TTestServer {
public:
  TTestServer(const char* Script, const QString& Root)
  {
    P.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(Script), Root});
    if (!P.waitForStarted(20000)) {
      Error = QStringLiteral("python3 does not start: ") + P.errorString();
      return;
    }
    while (!P.canReadLine() && P.state() == QProcess::Running)
      if (!P.waitForReadyRead(20000))
        break;
    Port = P.readLine().trimmed().toInt();
    if (Port == 0)
      Error = QStringLiteral("the test server did not start (python3-pyftpdlib installed?): ") +
              QString::fromUtf8(P.readAllStandardError());
  }
  ~TTestServer()
  {
    P.kill();
    P.waitForFinished(10000);
  }
  QProcess P;
  int Port = 0;
  QString Error;
};

class ZuzURLTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    Root = std::make_unique<QTemporaryDir>();
    const auto Put = [](const char* Name, const QByteArray& Content) {
      QFile F(Root->filePath(QString::fromLatin1(Name)));
      ASSERT_TRUE(F.open(QIODevice::WriteOnly));
      F.write(Content);
    };
    Put("data.txt", "10 20 30");
    Put("empty.txt", QByteArray());
    // More than one read's worth.
    QByteArray Big(300000, 'x');
    for (int I = 0; I < Big.size(); I += 1000)
      Big[I] = char('a' + (I / 1000) % 26);
    Put("big.bin", Big);
    Http = std::make_unique<TTestServer>(HttpServerScript, Root->path());
    Ftp = std::make_unique<TTestServer>(FtpServerScript, Root->path());
  }
  static void TearDownTestSuite()
  {
    Http.reset();
    Ftp.reset();
    Root.reset();
  }
  void SetUp() override
  {
    PrepareChartFiles();
    ASSERT_EQ(Http->Error, QString());
    ASSERT_EQ(Ftp->Error, QString());
    Saved = UrlDownloadLimits;
    UrlDownloadLimits.StallSeconds = 1;
    DestroyCachedStreams();
  }
  void TearDown() override { UrlDownloadLimits = Saved; }

  static QString HttpURL(const char* Path)
  {
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(Http->Port).arg(QLatin1String(Path));
  }
  static QString FtpURL(const char* Path)
  {
    return QStringLiteral("ftp://127.0.0.1:%1/%2").arg(Ftp->Port).arg(QLatin1String(Path));
  }
  static QByteArray Content(TMemoryStream& S)
  {
    return QByteArray(reinterpret_cast<const char*>(S.Memory()), int(S.Size()));
  }
  static QByteArray FileContent(const char* Name)
  {
    QFile F(Root->filePath(QString::fromLatin1(Name)));
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
  }

  static inline std::unique_ptr<QTemporaryDir> Root;
  static inline std::unique_ptr<TTestServer> Http;
  static inline std::unique_ptr<TTestServer> Ftp;
  TUrlDownloadLimits Saved;
};

TEST_F(ZuzURLTest, DownloadsContentOverHttpAndFtp)
{
  struct TCase {
    QString URL;
    QByteArray Expected;
  };
  const TCase Cases[] = {
      {HttpURL("data.txt"), "10 20 30"},
      {FtpURL("data.txt"), "10 20 30"},
      {HttpURL("big.bin"), FileContent("big.bin")},
      {FtpURL("big.bin"), FileContent("big.bin")},
      {HttpURL("empty.txt"), QByteArray()},
      {FtpURL("empty.txt"), QByteArray()},
      {HttpURL("agent"), "Zuz"},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.URL.toStdString());
    TMemoryStream S;
    ASSERT_EQ(DownloadURL(K.URL, S), 0);
    EXPECT_EQ(S.Position(), 0);
    EXPECT_EQ(Content(S), K.Expected);
  }
}

TEST_F(ZuzURLTest, FailuresReturnTheirCodeAndText)
{
  struct TCase {
    QString URL;
    int32_t Code; // 0: any non-zero code
    const char* Text;
  };
  const TCase Cases[] = {
      {HttpURL("missing.txt"), 404, "HTTP status 404"},
      {HttpURL("fail"), 500, "HTTP status 500"},
      {FtpURL("missing.txt"), 0, ""},
      // A stalled answer ends after the (shortened) stall time-out.
      {HttpURL("stall"), 0, ""},
      // Nobody listens on the port that was handed out and given back.
      {QStringLiteral("http://127.0.0.1:1/x"), 0, ""},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.URL.toStdString());
    TMemoryStream S;
    const int32_t Code = DownloadURL(K.URL, S);
    EXPECT_NE(Code, 0);
    EXPECT_NE(Code, -1);
    if (K.Code != 0) {
      EXPECT_EQ(Code, K.Code);
      EXPECT_EQ(ZuzURLErrorMessage(Code), QString::fromLatin1(K.Text));
      // The error page is no content.
      EXPECT_EQ(S.Size(), 0);
    } else {
      EXPECT_FALSE(ZuzURLErrorMessage(Code).isEmpty());
      EXPECT_FALSE(ZuzURLErrorMessage(Code).endsWith(u'.'));
    }
  }
  EXPECT_EQ(ZuzURLErrorMessage(99999), QString());
  EXPECT_EQ(ZuzURLErrorMessage(0), QString());
}

TEST_F(ZuzURLTest, TheProgressCallbackSeesTheSizeAndCancels)
{
  // Before the first read: nothing fetched, the stream as it was.
  {
    TMemoryStream S;
    S.WriteBuffer("keep", 4);
    int Calls = 0;
    EXPECT_EQ(DownloadURL(HttpURL("big.bin"), S, false, [&](int64_t, bool& Cancel) { Cancel = ++Calls == 1; }), -1);
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(Content(S), QByteArray("keep"));
  }
  // After the first piece: that piece stays.
  {
    TMemoryStream S;
    std::vector<int64_t> Sizes;
    EXPECT_EQ(DownloadURL(HttpURL("big.bin"), S, false,
                          [&](int64_t Size, bool& Cancel) {
                            Sizes.push_back(Size);
                            Cancel = Size > 0;
                          }),
              -1);
    ASSERT_GE(Sizes.size(), 3u);
    EXPECT_EQ(Sizes.front(), 0);
    EXPECT_GT(S.Size(), 0);
    EXPECT_LT(S.Size(), FileContent("big.bin").size());
    EXPECT_EQ(Content(S), FileContent("big.bin").left(int(S.Size())));
  }
  // A callback that raises, inside the transfer: its exception comes out.
  {
    TMemoryStream S;
    int Calls = 0;
    EXPECT_THROW(DownloadURL(HttpURL("big.bin"), S, false,
                             [&](int64_t, bool&) {
                               if (++Calls == 2)
                                 throw EAbort(QStringLiteral("stop"));
                             }),
                 EAbort);
  }
  // Not cancelled: told a growing size to the end.
  TMemoryStream S;
  int64_t Last = -1;
  bool Growing = true;
  EXPECT_EQ(DownloadURL(FtpURL("big.bin"), S, true,
                        [&](int64_t Size, bool&) {
                          Growing = Growing && Size >= Last;
                          Last = Size;
                        }),
            0);
  EXPECT_TRUE(Growing);
  EXPECT_EQ(Last, FileContent("big.bin").size()) << "told the whole size at the end";
  EXPECT_EQ(Content(S), FileContent("big.bin"));
  // Cancelled once the whole resource is there: -1, and what arrived stays.
  for (const QString& URL : {HttpURL("big.bin"), FtpURL("big.bin")}) {
    SCOPED_TRACE(URL.toStdString());
    TMemoryStream Whole;
    const int64_t Size = FileContent("big.bin").size();
    EXPECT_EQ(DownloadURL(URL, Whole, false, [&](int64_t Told, bool& Cancel) { Cancel = Told >= Size; }), -1);
    EXPECT_EQ(Content(Whole), FileContent("big.bin"));
  }
}

TEST_F(ZuzURLTest, TheCacheKeepsEachResourceOnceIgnoringCase)
{
  QFile::copy(Root->filePath(QStringLiteral("data.txt")), Root->filePath(QStringLiteral("cached.txt")));
  TMemoryStream First;
  ASSERT_EQ(CacheDownload(HttpURL("cached.txt"), First), 0);
  EXPECT_EQ(Content(First), QByteArray("10 20 30"));
  // Gone from the server: the cache answers, whatever the letter case.
  QFile::remove(Root->filePath(QStringLiteral("cached.txt")));
  for (const QString& Again : {HttpURL("cached.txt"), HttpURL("CACHED.TXT"), HttpURL("cached.txt").toUpper()}) {
    TMemoryStream S;
    S.WriteBuffer(">", 1);
    EXPECT_EQ(CacheDownload(Again, S), 0) << Again.toStdString();
    EXPECT_EQ(Content(S), QByteArray(">10 20 30"));
  }
  // A failure is not kept: once the file is there, the next call gets it.
  TMemoryStream Missing;
  EXPECT_EQ(CacheDownload(HttpURL("late.txt"), Missing), 404);
  QFile::copy(Root->filePath(QStringLiteral("data.txt")), Root->filePath(QStringLiteral("late.txt")));
  TMemoryStream Late;
  EXPECT_EQ(CacheDownload(HttpURL("late.txt"), Late), 0);
  EXPECT_EQ(Content(Late), QByteArray("10 20 30"));
  // A name without the lower-case "http" is a local file.
  TMemoryStream Local;
  EXPECT_EQ(CacheDownload(Root->filePath(QStringLiteral("data.txt")), Local), 0);
  EXPECT_EQ(Content(Local), QByteArray("10 20 30"));
  TMemoryStream Upper;
  EXPECT_THROW(CacheDownload(QStringLiteral("HTTP://127.0.0.1:%1/data.txt").arg(Http->Port), Upper), EFOpenError);
}

// Chart text's pictures come through the cache: from the server once, from
// a local file, and never as an exception or past the picture limit.
TEST_F(ZuzURLTest, ChartTextPicturesComeThroughTheCacheWithinThePictureLimit)
{
  ASSERT_NE(GraphicDownload, nullptr);
  QImage Dot(13, 9, QImage::Format_RGB32);
  Dot.fill(Qt::blue);
  const QString Served = Root->filePath(QStringLiteral("dot.bmp"));
  ASSERT_TRUE(Dot.save(Served));
  const QString Local = Root->filePath(QStringLiteral("local.bmp"));
  ASSERT_TRUE(QFile::copy(Served, Local));
  const QString Huge = Root->filePath(QStringLiteral("huge.png"));
  MakeSparseFile(Huge, MaxTaggedImageBytes + 1);
  TRecordingCanvas C;
  // The picture's own size is the text's extent.
  for (const QString& Source : {HttpURL("dot.bmp"), Local}) {
    SCOPED_TRACE(Source.toStdString());
    EXPECT_EQ(HtmlTextExtent(&C, QStringLiteral("<img src=%1>").arg(Source)), (TPoint{13, 9}));
  }
  // Gone from the server: the cache still has it, whatever the letter case
  // of the rest of the address.
  QFile::remove(Served);
  EXPECT_EQ(HtmlTextExtent(&C, QStringLiteral("<img src=%1>").arg(HttpURL("DOT.BMP"))), (TPoint{13, 9}));

  const struct {
    const char* What;
    QString Source;
  } Failed[] = {
      {"an address the server does not have", HttpURL("missing.png")},
      {"an answer past the picture limit", HttpURL("huge.png")},
      {"an answer that never ends", HttpURL("endless")},
      {"an address whose scheme is upper case: a local name that is not there",
       QStringLiteral("HTTP://127.0.0.1:%1/local.png").arg(Http->Port)},
      {"a local file that is not there", Root->filePath(QStringLiteral("none.png"))},
      {"a local file past the picture limit", Huge},
      {"a folder", Root->path()},
  };
  for (const auto& K : Failed) {
    SCOPED_TRACE(K.What);
    TMemoryStream S;
    int32_t Result = 0;
    EXPECT_NO_THROW(Result = GraphicDownload(K.Source, S));
    EXPECT_NE(Result, 0);
    EXPECT_EQ(S.Size(), 0);
  }
  // The chart core's download hook is the download, with its code.
  ASSERT_TRUE(ZuzDownloadHook);
  TMemoryStream S;
  EXPECT_EQ(ZuzDownloadHook(HttpURL("missing.txt"), &S, false, TZuzProgress()), 404);
  EXPECT_EQ(ZuzDownloadHook(HttpURL("data.txt"), &S, false, TZuzProgress()), 0);
  EXPECT_EQ(Content(S), QByteArray("10 20 30"));
}

TEST(ZuzIsURL, AddressesAnywhereInTheNameInAnyCase)
{
  struct TCase {
    const char* Name;
    bool URL;
  };
  const TCase Cases[] = {
      {"http://example.org/a.txt", true},
      {"  http://example.org/a.txt", true},
      {"HTTPS://example.org/a.txt", true},
      {"https://example.org/a.txt", true},
      {"ftp://example.org/a.txt", true},
      {"/data/mirror/http://x", true},
      {"/data/a.txt", false},
      {"http:/a.txt", false},
      {"", false},
      {"ftp.example.org/a.txt", false},
  };
  for (const TCase& K : Cases)
    EXPECT_EQ(ZuzIsURL(QString::fromLatin1(K.Name)), K.URL) << K.Name;
}

// A source that reads one number per line into its series.
class TLineSource : public TZuzSeriesSourceFile {
public:
  using TZuzSeriesSourceFile::TZuzSeriesSourceFile;
  void LoadFromStream(TStream& AStream) override
  {
    TMemoryStream M;
    M.LoadFromStream(AStream);
    const QByteArray B(reinterpret_cast<const char*>(M.Memory()), int(M.Size()));
    Series()->Clear();
    for (const QByteArray& V : B.split(' '))
      Series()->Add(V.toDouble());
  }
};

TEST_F(ZuzURLTest, TheFileSourceLoadsFromAFileOrAnAddress)
{
  TChartHolder H(TWindowChart::Scale, false);
  TChartSeries* Series = H.Chart->GetSeries(0);
  for (const QString& Name : {Root->filePath(QStringLiteral("data.txt")), HttpURL("data.txt"), FtpURL("data.txt")}) {
    SCOPED_TRACE(Name.toStdString());
    Series->Clear();
    TLineSource Source(nullptr);
    Source.SetSeries(Series);
    Source.SetFileName(Name);
    Source.Open();
    ASSERT_EQ(Series->Count(), 3);
    EXPECT_EQ(Series->MandatoryValueList->GetValue(2), 30);
  }
  TLineSource Source(nullptr);
  Source.SetSeries(Series);
  Source.SetFileName(HttpURL("missing.txt"));
  try {
    Source.Load();
    ADD_FAILURE() << "no exception";
  } catch (const ChartException& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Error code: 404 downloading Series data from URL: %1 HTTP status 404")
                               .arg(HttpURL("missing.txt")));
  }
  Source.SetFileName(Root->filePath(QStringLiteral("none.txt")));
  EXPECT_THROW(Source.Load(), EFOpenError);
  // The chart is watched.
  {
    TChart Gone(nullptr);
    Source.SetChart(&Gone);
  }
  EXPECT_EQ(Source.Chart(), nullptr);
}

// A name that is no regular file, or a file past the bound, is refused at
// once (a FIFO would wait for a writer, a device might never end) and the
// series keeps its points; the cached read of a local name refuses them too.
TEST(ZuzSeriesSourceFile, OnlyARegularFileOfBoundedSizeIsRead)
{
  PrepareChartFiles();
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const QString Fifo = Dir.filePath(QStringLiteral("fifo.txt"));
  const TFifo Pipe(Fifo);
  ASSERT_TRUE(Pipe.Made);
  const QString Huge = Dir.filePath(QStringLiteral("huge.txt"));
  MakeSparseFile(Huge, MaxSeriesSourceFileSize + 1);
  TChartHolder H(TWindowChart::Scale, false);
  TChartSeries* Series = H.Chart->GetSeries(0);
  Series->Clear();
  Series->Add(7);
  TLineSource Source(nullptr);
  Source.SetSeries(Series);
  for (const QString& Name : {Fifo, QStringLiteral("/dev/zero"), Huge}) {
    SCOPED_TRACE(Name.toStdString());
    const auto Start = std::chrono::steady_clock::now();
    Source.SetFileName(Name);
    try {
      Source.Load();
      ADD_FAILURE() << "loaded";
    } catch (const EFOpenError& E) {
      EXPECT_TRUE(E.Message().contains(Name)) << E.Message().toStdString();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(5));
    ASSERT_EQ(Series->Count(), 1);
    EXPECT_EQ(Series->MandatoryValueList->GetValue(0), 7);
    if (Name != Huge) {
      TMemoryStream Cached;
      EXPECT_THROW(CacheDownload(Name, Cached), EFOpenError);
      EXPECT_EQ(Cached.Size(), 0);
    }
  }
  EXPECT_FALSE(Pipe.BlockedAReader());
}

} // namespace
