#include "platform/DesktopFiles.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace DesktopFilesLocal {

// The helpers answer at once; a hung one must not freeze the program.
constexpr int HelperTimeoutMs = 30000;

String FindHelper(const char* Name) { return QStandardPaths::findExecutable(QString::fromLatin1(Name)); }

} // namespace DesktopFilesLocal

using namespace DesktopFilesLocal;

bool DesktopMailAvailable() { return !FindHelper("xdg-email").isEmpty(); }

int32_t DesktopMailFile(const String& FileName, const String& Subject)
{
  const String Program = FindHelper("xdg-email");
  if (Program.isEmpty())
    return -1;
  QProcess P;
  P.start(Program, {QStringLiteral("--subject"), Subject, QStringLiteral("--attach"), FileName});
  if (!P.waitForStarted(HelperTimeoutMs) || !P.waitForFinished(HelperTimeoutMs) ||
      P.exitStatus() != QProcess::NormalExit)
    return -1;
  return P.exitCode();
}

bool DesktopViewerRegistered(const String& Ext)
{
  const String Program = FindHelper("xdg-mime");
  if (Program.isEmpty() || Ext.isEmpty())
    return false;
  const QMimeType Type = QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + Ext, QMimeDatabase::MatchExtension);
  if (!Type.isValid() || Type.isDefault())
    return false;
  QProcess P;
  P.start(Program, {QStringLiteral("query"), QStringLiteral("default"), Type.name()});
  if (!P.waitForStarted(HelperTimeoutMs) || !P.waitForFinished(HelperTimeoutMs) ||
      P.exitStatus() != QProcess::NormalExit || P.exitCode() != 0)
    return false;
  return !QString::fromLocal8Bit(P.readAllStandardOutput()).trimmed().isEmpty();
}

bool DesktopOpenFile(const String& FileName)
{
  const String Program = FindHelper("xdg-open");
  return !Program.isEmpty() && QProcess::startDetached(Program, {FileName});
}

String DesktopPrivateFolder()
{
  // Made with mode 0700 under a random name, so no other user can create
  // or link a file there first; the destructor at exit removes it.
  static std::unique_ptr<QTemporaryDir> Folder;
  if (!Folder) {
    Folder = std::make_unique<QTemporaryDir>();
    if (!Folder->isValid()) {
      Folder.reset();
      return {};
    }
  }
  return Folder->path();
}
