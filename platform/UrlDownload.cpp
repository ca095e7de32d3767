#include "platform/UrlDownload.h"

#include <curl/curl.h>

#include <exception>
#include <memory>
#include <mutex>

TUrlDownloadLimits UrlDownloadLimits;

namespace {

// libcurl's global set-up is not thread-safe: once, on first use.
void InitUrlLibrary()
{
  static std::once_flag Once;
  std::call_once(Once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TUrlTransfer {
  const TUrlDownloadChunk* OnChunk = nullptr;
  bool Cancelled = false;
  // An exception of OnChunk cannot cross the library's C frames: it waits
  // here until the transfer has unwound.
  std::exception_ptr Failure;
};

size_t UrlWriteChunk(char* Data, size_t Size, size_t Count, void* User)
{
  auto* T = static_cast<TUrlTransfer*>(User);
  const size_t Bytes = Size * Count;
  bool Go = true;
  try {
    Go = !*T->OnChunk || (*T->OnChunk)(Data, static_cast<int64_t>(Bytes));
  } catch (...) {
    T->Failure = std::current_exception();
    Go = false;
  }
  if (!Go) {
    T->Cancelled = !T->Failure;
    // Anything but Bytes aborts the transfer.
    return Bytes == 0 ? 1 : 0;
  }
  return Bytes;
}

// The first HTTP status above the errors' start; smaller codes are the
// library's own.
constexpr int32_t FirstHttpError = 400;

} // namespace

int32_t UrlDownload(const String& URL, const String& Agent, bool NoCache, const TUrlDownloadChunk& OnChunk)
{
  InitUrlLibrary();
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> Curl(curl_easy_init(), curl_easy_cleanup);
  if (!Curl)
    return CURLE_FAILED_INIT;
  const QByteArray Address = URL.trimmed().toUtf8();
  const QByteArray UserAgent = Agent.toUtf8();
  TUrlTransfer Transfer;
  Transfer.OnChunk = &OnChunk;
  CURL* C = Curl.get();
  curl_easy_setopt(C, CURLOPT_URL, Address.constData());
  curl_easy_setopt(C, CURLOPT_USERAGENT, UserAgent.constData());
  curl_easy_setopt(C, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
  curl_easy_setopt(C, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp");
  curl_easy_setopt(C, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(C, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(C, CURLOPT_NOSIGNAL, 1L);
  // An error answer fails the transfer instead of arriving as content.
  curl_easy_setopt(C, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(C, CURLOPT_CONNECTTIMEOUT, static_cast<long>(UrlDownloadLimits.ConnectSeconds));
  // A stall: under one byte a second for StallSeconds.
  curl_easy_setopt(C, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(C, CURLOPT_LOW_SPEED_TIME, static_cast<long>(UrlDownloadLimits.StallSeconds));
  curl_easy_setopt(C, CURLOPT_FTP_RESPONSE_TIMEOUT, static_cast<long>(UrlDownloadLimits.StallSeconds));
  curl_easy_setopt(C, CURLOPT_WRITEFUNCTION, UrlWriteChunk);
  curl_easy_setopt(C, CURLOPT_WRITEDATA, &Transfer);
  curl_easy_setopt(C, CURLOPT_BUFFERSIZE, static_cast<long>(UrlDownloadPieceBytes));
  const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> Headers(
      NoCache ? curl_slist_append(curl_slist_append(nullptr, "Cache-Control: no-cache"), "Pragma: no-cache") : nullptr,
      curl_slist_free_all);
  if (Headers)
    curl_easy_setopt(C, CURLOPT_HTTPHEADER, Headers.get());
  const CURLcode Code = curl_easy_perform(C);
  if (Transfer.Failure)
    std::rethrow_exception(Transfer.Failure);
  if (Transfer.Cancelled)
    return UrlDownloadCancelled;
  if (Code == CURLE_HTTP_RETURNED_ERROR) {
    long Status = 0;
    curl_easy_getinfo(C, CURLINFO_RESPONSE_CODE, &Status);
    if (Status >= FirstHttpError)
      return static_cast<int32_t>(Status);
  }
  return static_cast<int32_t>(Code);
}

String UrlDownloadErrorText(int32_t Code)
{
  if (Code >= FirstHttpError && Code <= 599)
    return QStringLiteral("HTTP status %1").arg(Code);
  if (Code <= 0 || Code >= CURL_LAST)
    return String();
  return QString::fromUtf8(curl_easy_strerror(static_cast<CURLcode>(Code)));
}
