/*
 * Runs command-line programs and turns what they print or write into values a test can compare:
 * page facts, words with boxes, images, converted files and table rows. The other functions reach
 * their programs through RunTool, which blocks until the program ends and adds a test failure if
 * that goes wrong. They do not stop on such a failure but carry on with the empty output, so a
 * caller gets empty or default results and must check them before using them.
 */
#include "platform/tests/ExternalTool.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

QString RunTool(const QString& Program, const QStringList& Args, int TimeoutSeconds)
{
  QProcess P;
  // The arguments go to the program as a list, without a shell, so paths with spaces need no
  // quoting.
  P.start(Program, Args);
  if (!P.waitForStarted()) {
    ADD_FAILURE() << Program.toStdString() << " is not installed (poppler-utils, libreoffice-draw-nogui)";
    return {};
  }
  // A converter that never ends is a failure of its own, not a slow run.
  if (!P.waitForFinished(TimeoutSeconds * 1000)) {
    P.kill();
    // The killed process is waited for, so that P is not destroyed while it still runs.
    P.waitForFinished();
    ADD_FAILURE() << Program.toStdString() << " did not finish";
    return {};
  }
  // The exit code means something only after a normal exit, so a crash is tested for first.
  if (P.exitStatus() != QProcess::NormalExit || P.exitCode() != 0) {
    ADD_FAILURE() << Program.toStdString() << " failed: " << P.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(P.readAllStandardOutput());
}

TPdfInfo ReadPdfInfo(const QString& File)
{
  TPdfInfo I;
  const QString Out = RunTool(QStringLiteral("pdfinfo"), {File});
  for (const QString& Line : Out.split(u'\n')) {
    // The line is cut at its first colon only, so a title such as "Part 1: Wells" keeps its own
    // colon.
    const qsizetype Colon = Line.indexOf(u':');
    if (Colon < 0)
      continue;
    const QString Key = Line.left(Colon).trimmed(), Value = Line.mid(Colon + 1).trimmed();
    if (Key == QStringLiteral("Pages"))
      I.Pages = Value.toInt();
    else if (Key == QStringLiteral("Title"))
      I.Title = Value;
    else if (Key == QStringLiteral("Page size")) {
      // "612 x 792 pts (letter)" gives 612 and 792; without a match both sizes stay 0.
      const auto M = QRegularExpression(QStringLiteral("([0-9.]+) x ([0-9.]+) pts")).match(Value);
      if (M.hasMatch()) {
        I.WidthPts = M.captured(1).toDouble();
        I.HeightPts = M.captured(2).toDouble();
      }
    }
  }
  return I;
}

QString PdfText(const QString& File, int Page)
{
  const QString N = QString::number(Page);
  // First and last page are the same number, which picks one page; the closing "-" sends the text
  // to standard output.
  return RunTool(QStringLiteral("pdftotext"),
                 {QStringLiteral("-f"), N, QStringLiteral("-l"), N, File, QStringLiteral("-")});
}

std::vector<TPdfWord> PdfWords(const QString& File, int Page)
{
  const QString N = QString::number(Page);
  const QString Out = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), N,
                                                            QStringLiteral("-l"), N, File, QStringLiteral("-")});
  static const QRegularExpression Word(QStringLiteral(
      R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
  std::vector<TPdfWord> Words;
  for (auto It = Word.globalMatch(Out); It.hasNext();) {
    const QRegularExpressionMatch M = It.next();
    const QPointF TopLeft(M.captured(1).toDouble(), M.captured(2).toDouble());
    const QPointF BottomRight(M.captured(3).toDouble(), M.captured(4).toDouble());
    Words.push_back({M.captured(5), QRectF(TopLeft, BottomRight)});
  }
  return Words;
}

QImage PdfPageImage(const QString& File, int Page, int Dpi)
{
  QTemporaryDir Dir;
  const QString Base = Dir.filePath(QStringLiteral("page"));
  const QString N = QString::number(Page);
  // With -singlefile the output is named Base plus ".png", without a page number, which is the
  // name loaded below.
  RunTool(QStringLiteral("pdftoppm"),
          {QStringLiteral("-f"), N, QStringLiteral("-l"), N, QStringLiteral("-r"), QString::number(Dpi),
           QStringLiteral("-png"), QStringLiteral("-singlefile"), File, Base});
  // The image is loaded into memory before Dir goes out of scope and removes the file; if no file
  // was made, the image is null.
  return QImage(Base + QStringLiteral(".png"));
}

QStringList ConvertWithLibreOffice(const QStringList& Files, const QString& Format, const QString& Dir)
{
  // A profile of its own: no user's settings, and no clash with a
  // LibreOffice the user has open.
  QTemporaryDir Profile;
  // One start serves all of Files, so the 300 seconds are for the whole batch.
  RunTool(QStringLiteral("soffice"),
          QStringList{QStringLiteral("-env:UserInstallation=file://") + Profile.path(), QStringLiteral("--headless"),
                      QStringLiteral("--convert-to"), Format, QStringLiteral("--outdir"), Dir} +
              Files,
          300);
  QStringList Made;
  for (const QString& File : Files) {
    // Only the last suffix is replaced: "a.b.fodg" converted to "png" is looked for as "a.b.png".
    // Format is therefore both the conversion's target and the suffix.
    const QString Out = QDir(Dir).filePath(QFileInfo(File).completeBaseName() + u'.' + Format);
    if (!QFileInfo::exists(Out)) {
      ADD_FAILURE() << "LibreOffice made no " << Out.toStdString();
      // An empty entry holds the place of the missing file, so Made keeps the order and length of
      // Files.
      Made << QString();
    } else
      Made << Out;
  }
  return Made;
}

QString ConvertWithLibreOffice(const QString& File, const QString& Format, const QString& Dir)
{
  return ConvertWithLibreOffice(QStringList{File}, Format, Dir).constFirst();
}

std::vector<QStringList> MdbExportRows(const QString& File, const QString& Table, const QStringList& Options)
{
  std::vector<QStringList> Rows;
  const QString Csv = RunTool(QStringLiteral("mdb-export"), Options + QStringList{File, Table});
  for (const QString& Line : Csv.split(u'\n', Qt::SkipEmptyParts)) {
    QStringList Fields;
    QString F;
    bool Quoted = false;
    // A quote switches the state and is not kept itself, so 1,"a,b" gives the two fields 1 and
    // a,b.
    for (const QChar Ch : Line) {
      if (Ch == u'"')
        Quoted = !Quoted;
      else if (Ch == u',' && !Quoted) {
        Fields << F;
        F.clear();
      } else
        F += Ch;
    }
    // The last field has no comma after it and is added here.
    Fields << F;
    Rows.push_back(Fields);
  }
  return Rows;
}
