/*
 * Puts shell scripts in place of desktop helpers by pointing PATH at a directory that holds
 * nothing else. Each script appends its arguments to a log named after it, and the queries read
 * those logs back. PATH is process-wide, so the old value is kept from construction until
 * destruction.
 */
#include "DesktopStandIns.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace {

void WriteScript(const QString& Path, const QByteArray& Body)
{
  QFile F(Path);
  if (!F.open(QIODevice::WriteOnly))
    return;
  F.write("#!/bin/sh\n" + Body);
  F.close();
  // Without the execute bit a PATH lookup would not run the script.
  F.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

TDesktopStandIns::TDesktopStandIns(const QStringList& Helpers, bool HasViewer, int MailExit) : FOldPath(qgetenv("PATH"))
{
  const QByteArray Dir = FDir.path().toLocal8Bit();
  for (const QString& H : Helpers) {
    // Each run writes its arguments, then a line "--" closing the run;
    // only shell built-ins, so that nothing else needs to be on PATH.
    const QByteArray Log = "\"" + Dir + "/" + H.toLocal8Bit() + ".log\"";
    QByteArray Body = "for a in \"$@\"; do printf '%s\\n' \"$a\" >> " + Log +
                      "; done\n"
                      "printf -- '--\\n' >> " +
                      Log + "\n";
    if (H == QLatin1String("xdg-mime") && HasViewer)
      Body += "[ \"$1\" = query ] && [ \"$2\" = default ] && echo viewer.desktop\n";
    // The exit comes last, so the run is logged whatever status it returns.
    if (H == QLatin1String("xdg-email"))
      Body += "exit " + QByteArray::number(MailExit) + "\n";
    WriteScript(FDir.filePath(H), Body);
  }
  // Only the stand-ins: a helper the machine has is never found behind them.
  qputenv("PATH", Dir);
}

TDesktopStandIns::~TDesktopStandIns() { qputenv("PATH", FOldPath); }

// Polls until a closed run is logged; the deadline is tested after reading, so zero seconds still
// reads once.
QStringList TDesktopStandIns::LastArguments(const QString& Helper, int Seconds) const
{
  const QDeadlineTimer Deadline(Seconds * 1000);
  QFile F(FDir.filePath(Helper + QStringLiteral(".log")));
  for (;;) {
    if (F.open(QIODevice::ReadOnly)) {
      const QStringList Lines = QString::fromLocal8Bit(F.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      F.close();
      const int End = Lines.lastIndexOf(QStringLiteral("--"));
      if (End >= 0) {
        // For lines a, --, b, c, -- End is 4 and Start 2, giving b, c; with a single run the
        // search yields -1 and Start is 0.
        const int Start = Lines.lastIndexOf(QStringLiteral("--"), End - 1) + 1;
        return Lines.mid(Start, End - Start);
      }
    }
    if (Deadline.hasExpired())
      return {};
    QThread::msleep(20);
  }
}

int TDesktopStandIns::Runs(const QString& Helper) const
{
  QFile F(FDir.filePath(Helper + QStringLiteral(".log")));
  // No log yet means the helper has not run.
  if (!F.open(QIODevice::ReadOnly))
    return 0;
  return int(F.readAll().count("--\n"));
}
