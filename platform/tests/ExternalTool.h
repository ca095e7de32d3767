#pragma once
// Other programs that read what we write: the PDF tools of poppler and
// LibreOffice's Draw; and MDB Tools' reader of Access files. A program that is missing, fails or hangs fails the
// calling test with what it printed.
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

// Runs Program with Args; its standard output, or a null string after
// adding a test failure.
QString RunTool(const QString& Program, const QStringList& Args, int TimeoutSeconds = 120);

struct TPdfInfo {
  int Pages = 0;
  QString Title;
  double WidthPts = 0; // of the first page
  double HeightPts = 0;
};
TPdfInfo ReadPdfInfo(const QString& File);
// The text of one page (from 1).
QString PdfText(const QString& File, int Page);
// The words of one page (from 1) with their boxes in points, as poppler
// places them, in reading order.
struct TPdfWord {
  QString Text;
  QRectF Box;
};
std::vector<TPdfWord> PdfWords(const QString& File, int Page);
// One page rendered at Dpi.
QImage PdfPageImage(const QString& File, int Page, int Dpi);
// LibreOffice's conversion of File into Format ("svg") in Dir; the new
// file's path, or an empty string after adding a test failure.
QString ConvertWithLibreOffice(const QString& File, const QString& Format, const QString& Dir);
// The same for several files, in one start of LibreOffice (most of a
// conversion's time): the new files' paths in the order of Files, an empty
// string (and a test failure) for each it did not make.
QStringList ConvertWithLibreOffice(const QStringList& Files, const QString& Format, const QString& Dir);
// The rows of an Access file's table as MDB Tools' mdb-export writes them
// (header first), Options before the file name ("-T", a date format); the
// CSV fields split at commas outside quotes.
std::vector<QStringList> MdbExportRows(const QString& File, const QString& Table, const QStringList& Options);
