#pragma once
// Fetching the resource behind an "http://", "https://" or "ftp://" address
// (libcurl). The transfer runs on the caller's thread and blocks it until
// the resource has arrived, failed, stalled or been cancelled; both a
// connection that does not come and an answer that stops flowing end it
// after the time-outs below, so no caller waits for ever on a silent
// server. Redirects are followed; other schemes (file://, ...) are refused.
//
// Any thread; each call uses its own connection.
#include "rtl/Types.h"

#include <cstdint>
#include <functional>

// Seconds to connect, and seconds an answer may stay without a byte before
// the download counts as failed. Tests shorten them.
struct TUrlDownloadLimits {
  int32_t ConnectSeconds = 20;
  int32_t StallSeconds = 30;
};
extern TUrlDownloadLimits UrlDownloadLimits;

// The largest piece OnChunk is handed at once (128 KiB).
constexpr int32_t UrlDownloadPieceBytes = 0x20000;

// The result of a cancelled download.
constexpr int32_t UrlDownloadCancelled = -1;

// Gets each piece of the resource as it arrives; false cancels. An
// exception it raises ends the transfer and leaves UrlDownload.
using TUrlDownloadChunk = std::function<bool(const char* Data, int64_t Size)>;

// Downloads URL with the user agent Agent, handing the content to OnChunk;
// with NoCache, caches on the way are asked for a fresh copy. Returns 0 on
// success (an empty resource hands nothing), UrlDownloadCancelled when
// OnChunk said so, the server's status for an HTTP error answer (400 and
// above; its body is not handed over), else the transfer's error code
// (UrlDownloadErrorText says what it means).
int32_t UrlDownload(const String& URL, const String& Agent, bool NoCache, const TUrlDownloadChunk& OnChunk);

// The text of a code UrlDownload returned: the transfer library's own text,
// "HTTP status N" for a status, the empty text for a code that is neither.
String UrlDownloadErrorText(int32_t Code);
