#pragma once
// Stand-ins for the desktop's helpers (xdg-email, xdg-mime, xdg-open):
// small scripts in a folder put first on PATH while the object lives. Each
// appends its arguments, one per line, to "<name>.log" in that folder;
// xdg-mime answers "viewer.desktop" to "query default" when a default
// program is wanted, nothing otherwise; xdg-email exits with MailExit.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TDesktopStandIns {
public:
  // Helpers: which of "xdg-email", "xdg-mime", "xdg-open" exist.
  explicit TDesktopStandIns(const QStringList& Helpers, bool HasViewer = true, int MailExit = 0);
  ~TDesktopStandIns();
  TDesktopStandIns(const TDesktopStandIns&) = delete;
  TDesktopStandIns& operator=(const TDesktopStandIns&) = delete;

  // The arguments a helper was called with on its last run (empty when
  // it never ran); waits up to Seconds for a helper started detached.
  QStringList LastArguments(const QString& Helper, int Seconds = 0) const;
  int Runs(const QString& Helper) const;

private:
  QTemporaryDir FDir;
  QByteArray FOldPath;
};
