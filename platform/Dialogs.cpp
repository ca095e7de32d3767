/*
 * Shows the message, input, file, folder and print-range dialogs with Qt. Each dialog has a
 * Default function and a std::function variable that starts out pointing at it; assigning another
 * callable replaces the dialog for code that calls through the variable, as ShowMessage and
 * InputQuery do. The variables must not be left empty, since calling an empty std::function
 * throws. File filters arrive as name and pattern pairs split by "|", and QtFilter and
 * FilterSuffixes walk them alike, so that a position in one result matches the same position in
 * the other.
 */
#include "platform/Dialogs.h"
#include "platform/Bitmap.h"
#include "platform/Controls.h"

#include <algorithm>

#include <QDir>
#include <QFileDialog>
#include <QUrl>
#include <QPrintDialog>
#include <QPrinter>
#include <QImageReader>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>

namespace {

// "Name|*.a;*.b|Other|*.c" as Qt's "Name (*.a *.b);;Other (*.c)".
QString QtFilter(const String& Filter)
{
  const QStringList Parts = Filter.split(QLatin1Char('|'));
  QStringList Out;
  // A last name without patterns is dropped, and an empty filter gives an empty string.
  for (qsizetype I = 0; I + 1 < Parts.size(); I += 2) {
    QString Patterns = Parts[I + 1];
    Patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // A description that shows its patterns already ("Charts (*.zuz)")
    // is not given them twice.
    const QString Shown = QStringLiteral(" (%1)").arg(Patterns);
    // "Text|*.txt;*.log" gives "Text (*.txt *.log)", while "Charts (*.zuz)|*.zuz" keeps its name
    // as it is.
    Out << (Parts[I].endsWith(Shown) ? Parts[I] : Parts[I] + Shown);
  }
  return Out.join(QStringLiteral(";;"));
}

// The window a dialog belonging to Owner opens over: that of the nearest
// windowed control at or above Owner; none for another component.
QWidget* OwnerWindow(TComponent* Owner)
{
  // A null Owner passes through both casts as null and gives no window.
  auto* Control = dynamic_cast<TControl*>(Owner);
  auto* Windowed = dynamic_cast<TWinControl*>(Control);
  if (Control && !Windowed)
    Windowed = Control->Parent();
  return Windowed && Windowed->WidgetOrNull() ? Windowed->WidgetOrNull()->window() : nullptr;
}

} // namespace

// Gives one suffix per filter entry, in order. The first pattern decides: "*.jpg;*.jpeg" gives
// "jpg", while "*.*" names no single extension and gives DefaultExt, which also keeps the
// positions aligned.
QStringList FilterSuffixes(const String& Filter, const String& DefaultExt)
{
  const QStringList Parts = Filter.split(QLatin1Char('|'));
  QStringList Out;
  for (qsizetype I = 0; I + 1 < Parts.size(); I += 2) {
    const QString First = Parts[I + 1].section(QLatin1Char(';'), 0, 0).trimmed();
    const QString Ext = First.startsWith(QLatin1String("*.")) ? First.mid(2) : QString();
    const bool Single = !Ext.isEmpty() && !Ext.contains(QLatin1Char('*')) && !Ext.contains(QLatin1Char('?'));
    Out << (Single ? Ext : DefaultExt);
  }
  return Out;
}

bool DefaultYesNoDialog(const String& Message, int32_t X, int32_t Y)
{
  QMessageBox Box(QMessageBox::Question, QString(), Message, QMessageBox::Yes | QMessageBox::No);
  // An X of -1 leaves the placement to Qt; Y is not looked at then.
  if (X != -1)
    Box.move(X, Y);
  // Closing the box without an answer counts as No.
  return Box.exec() == QMessageBox::Yes;
}

std::function<bool(const String&, int32_t, int32_t)> YesNoDialogExecute = DefaultYesNoDialog;

TModalResult DefaultYesNoCancelDialog(const String& Message)
{
  QMessageBox Box(QMessageBox::Question, QString(), Message, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  // Escape and the window's close button answer Cancel, so dismissing the box is never taken for a
  // No.
  Box.setEscapeButton(QMessageBox::Cancel);
  switch (Box.exec()) {
  case QMessageBox::Yes:
    return mrYes;
  case QMessageBox::No:
    return mrNo;
  default:
    return mrCancel;
  }
}

std::function<TModalResult(const String&)> YesNoCancelDialogExecute = DefaultYesNoCancelDialog;

void DefaultShowMessage(const String& Message)
{
  QMessageBox Box(QMessageBox::NoIcon, QString(), Message, QMessageBox::Ok);
  Box.exec();
}

std::function<void(const String&)> ShowMessageExecute = DefaultShowMessage;

void ShowMessage(const String& Message) { ShowMessageExecute(Message); }

void DefaultShowErrorMessage(const String& Caption, const String& Message)
{
  QMessageBox Box(QMessageBox::Critical, Caption, Message, QMessageBox::Ok);
  Box.setWindowModality(Qt::ApplicationModal);
  Box.exec();
}

std::function<void(const String&, const String&)> ShowErrorMessageExecute = DefaultShowErrorMessage;

bool DefaultInputQuery(const String& Caption, const String& Prompt, String& Value)
{
  bool Ok = false;
  const QString Typed = QInputDialog::getText(nullptr, Caption, Prompt, QLineEdit::Normal, Value, &Ok);
  // Value is the text offered first and also the result; a cancelled dialog leaves it as it was.
  // An empty text confirmed with OK is accepted.
  if (Ok)
    Value = Typed;
  return Ok;
}

std::function<bool(const String&, const String&, String&)> InputQueryExecute = DefaultInputQuery;

bool InputQuery(const String& Caption, const String& Prompt, String& Value)
{
  return InputQueryExecute(Caption, Prompt, Value);
}

String DefaultFileDialog(const TFileDialogRequest& Request)
{
  QFileDialog D(OwnerWindow(Request.Owner), Request.Title, Request.InitialDir, QtFilter(Request.Filter));
  D.setAcceptMode(Request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving may name a file that does not exist yet; opening needs one that does.
  D.setFileMode(Request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Qt adds this suffix to a typed name that has none.
  if (!Request.DefaultExt.isEmpty())
    D.setDefaultSuffix(Request.DefaultExt);
  if (!Request.FileName.isEmpty())
    D.selectFile(Request.FileName);
  if (Request.Save && !Request.OverwritePrompt)
    D.setOption(QFileDialog::DontConfirmOverwrite);
  // An empty string tells the caller that the dialog was cancelled.
  if (D.exec() != QDialog::Accepted || D.selectedFiles().isEmpty())
    return String();
  return D.selectedFiles().constFirst();
}

std::function<String(const TFileDialogRequest&)> FileDialogExecute = DefaultFileDialog;

TFileDialogAnswer DefaultFilterFileDialog(const TFileDialogRequest& Request)
{
  const QString Filter = QtFilter(Request.Filter);
  // Split from the very string given to Qt, so the entries equal what filterSelected and
  // selectedNameFilter report and can be looked up by text.
  const QStringList Entries = Filter.split(QStringLiteral(";;"));
  QFileDialog D(OwnerWindow(Request.Owner), Request.Title, Request.InitialDir, Filter);
  D.setOption(QFileDialog::DontUseNativeDialog);
  D.setAcceptMode(Request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  D.setFileMode(Request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!Request.DefaultExt.isEmpty()) {
    D.setDefaultSuffix(Request.DefaultExt);
    // The file written is of the type chosen: its extension, not the
    // first entry's, completes the name.
    const QStringList Suffixes = FilterSuffixes(Request.Filter, Request.DefaultExt);
    QObject::connect(&D, &QFileDialog::filterSelected, &D, [&D, Entries, Suffixes](const QString& Chosen) {
      // With "Text|*.txt|Data|*.csv", choosing "Data (*.csv)" finds position 1 and makes the
      // suffix "csv".
      const qsizetype I = Entries.indexOf(Chosen);
      if (I >= 0 && I < Suffixes.size())
        D.setDefaultSuffix(Suffixes[I]);
    });
  }
  // FilterIndex counts from 1; 0 or a number past the last entry leaves Qt's own choice.
  if (Request.FilterIndex >= 1 && Request.FilterIndex <= Entries.size()) {
    D.selectNameFilter(Entries[Request.FilterIndex - 1]);
    // filterSelected reports the user's choices, so the suffix of an entry preselected by code is
    // set here.
    if (!Request.DefaultExt.isEmpty())
      D.setDefaultSuffix(FilterSuffixes(Request.Filter, Request.DefaultExt).value(Request.FilterIndex - 1));
  }
  if (!Request.FileName.isEmpty())
    D.selectFile(Request.FileName);
  if (Request.Save && !Request.OverwritePrompt)
    D.setOption(QFileDialog::DontConfirmOverwrite);
  if (D.exec() != QDialog::Accepted || D.selectedFiles().isEmpty())
    return {};
  // The position is turned back into a count from 1; a filter that is not among the entries (-1)
  // comes out as 0.
  return {D.selectedFiles().constFirst(), static_cast<int32_t>(Entries.indexOf(D.selectedNameFilter())) + 1};
}

std::function<TFileDialogAnswer(const TFileDialogRequest&)> FilterFileDialogExecute = DefaultFilterFileDialog;

// Builds a filter in the "|" form that QtFilter reads, led by an entry joining all patterns: "All
// pictures|*.bmp;*.png|BMP|*.bmp|PNG|*.png".
String GraphicFilter()
{
  QStringList All;
  QStringList Each;
  for (const QByteArray& F : QImageReader::supportedImageFormats()) {
    const QString P = QStringLiteral("*.") + QString::fromLatin1(F);
    All << P;
    Each << QString::fromLatin1(F).toUpper() << P;
  }
  // The kinds a picture reads by their own graphic (metafiles, charts).
  for (const String& Extension : TPicture::FileFormatExtensions()) {
    const QString P = QStringLiteral("*.") + Extension;
    // An extension Qt reads as well is already listed and would appear twice.
    if (All.contains(P))
      continue;
    All << P;
    Each << QStringLiteral("%1 (%2)").arg(TPicture::FileFormatDescription(Extension), P) << P;
  }
  return (QStringList{QStringLiteral("All pictures"), All.join(QLatin1Char(';'))} + Each).join(QLatin1Char('|'));
}

String GraphicFilter(const TGraphic& Graphic)
{
  // Bitmaps, including classes derived from TBitmap, get one fixed entry; other graphics list the
  // extensions TPicture gives for them, and none gives an empty filter.
  if (dynamic_cast<const TBitmap*>(&Graphic))
    return QStringLiteral("Bitmaps (*.bmp)|*.bmp");
  QStringList Entries;
  for (const String& Extension : TPicture::FileFormatExtensions(Graphic)) {
    const QString P = QStringLiteral("*.") + Extension;
    Entries << QStringLiteral("%1 (%2)").arg(TPicture::FileFormatDescription(Extension), P) << P;
  }
  return Entries.join(QLatin1Char('|'));
}

namespace {

// Whether Path is Root or lies below it.
bool FolderWithin(const QString& Path, const QString& Root)
{
  // Both paths are made absolute and cleaned of "." and ".." first, as the test below compares
  // plain text.
  const QString P = QDir::cleanPath(QDir(Path).absolutePath());
  const QString R = QDir::cleanPath(QDir(Root).absolutePath());
  // The slash stops "/database" from counting as below "/data". The root "/" ends in one already,
  // and a second would match nothing.
  return P == R || P.startsWith(R.endsWith(QLatin1Char('/')) ? R : R + QLatin1Char('/'));
}

// A folder browser whose tree starts at Root: the user cannot go above it.
class TRootedFolderDialog : public QFileDialog {
public:
  TRootedFolderDialog(const QString& Caption, const QString& Root, const QString& Start)
      : QFileDialog(nullptr, Caption, Start)
  {
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly);
    // The root is the only shortcut in the sidebar, so none there leads outside it.
    setSidebarUrls({QUrl::fromLocalFile(Root)});
    // Entering a folder outside the root sends the browser back. The root counts as within itself,
    // so the jump back cannot set this off again.
    connect(this, &QFileDialog::directoryEntered, this, [this, Root](const QString& Entered) {
      if (!FolderWithin(Entered, Root))
        setDirectory(Root);
    });
  }
};

} // namespace

bool DefaultFolderDialog(const String& Caption, const String& Root, String& Folder)
{
  QString Chosen;
  // Without a root the user may choose any folder, starting from the one passed in.
  if (Root.isEmpty()) {
    Chosen = QFileDialog::getExistingDirectory(nullptr, Caption, Folder);
  } else {
    // A folder typed outside the root is no answer: the browser asks again,
    // at the root.
    QString Start = !Folder.isEmpty() && FolderWithin(Folder, Root) ? Folder : Root;
    // Each round opens a new dialog. The loop ends with a folder within the root or with a cancel,
    // which leaves Folder untouched.
    for (;;) {
      TRootedFolderDialog D(Caption, Root, Start);
      if (D.exec() != QDialog::Accepted || D.selectedFiles().isEmpty())
        return false;
      Chosen = D.selectedFiles().constFirst();
      if (FolderWithin(Chosen, Root))
        break;
      Start = Root;
    }
  }
  // getExistingDirectory reports a cancel as an empty string.
  if (Chosen.isEmpty())
    return false;
  Folder = Chosen;
  return true;
}

std::function<bool(const String&, const String&, String&)> FolderDialogExecute = DefaultFolderDialog;

bool DefaultPrintRangeDialog(TComponent* Owner, int32_t Min, int32_t Max, int32_t& From, int32_t& To)
{
  // Only carries the dialog's settings: nothing is printed here, and the page range is all the
  // caller gets.
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setOutputFormat(QPrinter::PdfFormat);
  QPrintDialog Dialog(&Printer, OwnerWindow(Owner));
  Dialog.setMinMax(Min, Max);
  Dialog.setFromTo(From, To);
  Dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  // A cancel leaves From and To as they were passed in.
  if (Dialog.exec() != QDialog::Accepted)
    return false;
  if (Dialog.printRange() == QAbstractPrintDialog::PageRange) {
    // From is clamped first because it is the lower bound for To: with pages 1 to 10, a range of 8
    // to 3 becomes 8 to 8. Min must not exceed Max, or std::clamp is undefined.
    From = std::clamp(Dialog.fromPage(), Min, Max);
    To = std::clamp(Dialog.toPage(), From, Max);
  } else {
    // Any choice other than a page range means the whole document, whatever From and To held
    // before.
    From = Min;
    To = Max;
  }
  return true;
}

std::function<bool(TComponent*, int32_t, int32_t, int32_t&, int32_t&)> PrintRangeDialogExecute =
    DefaultPrintRangeDialog;
