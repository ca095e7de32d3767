// Exchange with the office applications: spreadsheet workbooks in and
// out, the grid as a word-processor table, the result of a query on an
// Access file. The applications and the database reader are the
// platform's; the grid only makes the calls.
#include "grid/core/GridOfficeFormat.h"

#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/rurutil.h"
#include "platform/DatabaseConnection.h"
#include "platform/Forms.h"
#include "platform/SpreadsheetApplication.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QTime>
#include <QScopeGuard>

namespace gridoffice {

// The largest sheet a workbook format holds; a used range beyond it is
// not a sheet's.
constexpr int32_t MaxSheetCols = 16384;
constexpr int32_t MaxSheetRows = 1048576;

// Counts from 1, so 1 gives A and 26 gives Z. N has to lie within 1 to 26, as other values give
// characters that are not column letters.
String Letter(int32_t N) { return QString(QChar(u'A' + N - 1)); }

// A1 column letters: one letter up to 26, then two.
String ColumnLetters(int32_t N)
{
  if (N < 27)
    return Letter(N);
  // A multiple of 26 has remainder 0, which Letter cannot turn into a letter, so it ends in Z and
  // borrows one from the first letter: 52 / 26 is 2, less 1 gives A, hence AZ. Without this branch
  // 52 would start with B.
  if (N % 26 == 0)
    return Letter(N / 26 - 1) + u'Z';
  return Letter(N / 26) + Letter(N % 26);
}

// One or two column letters as a column number; -1 otherwise.
int32_t LettersToColumn(const String& L)
{
  // Only capital letters count: A is code 65 and gives 1, Z gives 26, anything else gives -1.
  const auto Value = [](QChar C) { return C >= u'A' && C <= u'Z' ? C.unicode() - 64 : -1; };
  if (L.size() == 1)
    return Value(L[0]);
  // Both letters must be valid before they are combined, else a -1 would slip into the sum. AB
  // gives 1 * 26 + 2 = 28. Text of any other length ends in -1, which LoadXLS takes as an address
  // it cannot use.
  if (L.size() == 2 && Value(L[0]) > 0 && Value(L[1]) > 0)
    return Value(L[0]) * 26 + Value(L[1]);
  return -1;
}

// The whole text has to be a number. "3" gives 3, while "B3" gives -1, because the letters are not
// split off here.
int32_t RowNumber(const String& S)
{
  int32_t V = 0;
  return TryStrToInt(S, V) ? V : -1;
}

// One-based sheet coordinates with both ends included. The defaults describe the single cell A1,
// and they stay in force when ParseUsedRange finds neither a colon nor a "$" in the address.
struct TUsedCells {
  int32_t FirstRow = 1;
  int32_t FirstCol = 1;
  int32_t LastRow = 1;
  int32_t LastCol = 1;
};

// One end of an address ("$B$3", "B$3", "B3"): its row after the last
// "$" (or the whole text), its column from the letters before that "$".
void ParseEnd(String Part, int32_t& Col, int32_t& Row, bool& HadDollar)
{
  // Dropping a leading "$" makes "$B$3" and "B$3" the same text, so the "$" found next is the one
  // between column and row. "B$3" then gives column 2 and row 3. Without a second "$" the column
  // is -1.
  if (Part.startsWith(u'$'))
    Part.remove(0, 1);
  const qsizetype P = Part.indexOf(u'$');
  HadDollar = P >= 0;
  Row = RowNumber(P >= 0 ? Part.mid(P + 1) : Part);
  Col = P >= 0 ? LettersToColumn(Part.left(P)) : -1;
}

// Turns the address of a used range into numbers without rejecting anything itself: a part it
// cannot read is left as -1 for the caller to check. "$B$3:$D$10" gives columns 2 to 4 and rows 3
// to 10.
TUsedCells ParseUsedRange(const String& Address)
{
  TUsedCells U;
  const qsizetype Colon = Address.indexOf(u':');
  if (Colon >= 0) {
    bool FirstDollar = false;
    bool LastDollar = false;
    const String First = Address.left(Colon);
    ParseEnd(First, U.FirstCol, U.FirstRow, FirstDollar);
    ParseEnd(Address.mid(Colon + 1), U.LastCol, U.LastRow, LastDollar);
    // An address such as "1:5" names rows alone, so ParseEnd could give no columns. The columns
    // are set to 1 to 256 here, and the rows stay 1 and 5.
    if (!First.contains(u'$')) {
      U.FirstCol = 1;
      U.LastCol = 256;
    }
  } else if (Address.contains(u'$')) {
    bool Dollar = false;
    ParseEnd(Address, U.FirstCol, U.FirstRow, Dollar);
    U.LastCol = U.FirstCol;
    U.LastRow = U.FirstRow;
  }
  return U;
}

// The application object of a read or write: failures to attach or start
// one are the grid's "server not found".
template <class App>
std::shared_ptr<App> MakeOfficeApplication(bool Attach, const std::function<std::shared_ptr<App>()>& Get,
                                           const std::function<std::shared_ptr<App>()>& Create, const char* Message)
{
  // An empty pointer and a thrown error end the same way: both fall through to the throw below, so
  // callers never get a null application and need not test for one.
  try {
    std::shared_ptr<App> A = Attach ? Get() : Create();
    if (A)
      return A;
  } catch (const std::exception& E) {
    qWarning().noquote() << Message << "-" << E.what();
  }
  throw ERurGridError(QString::fromLatin1(Message));
}

// A probe that fails counts as "not running". The savers then start an application of their own
// and also quit it when they are done.
bool OfficeRunning(const std::function<bool()>& Probe)
{
  try {
    return Probe();
  } catch (const std::exception& E) {
    qWarning().noquote() << "No office application answers:" << E.what();
    return false;
  }
}

// Ending and closing run in scope guards, also while an error passes on:
// their own failure is logged, never thrown.
template <class F>
void QuietOfficeCall(const char* What, F Call)
{
  // A scope guard calls this from its destructor, where an escaping exception would terminate the
  // program.
  try {
    Call();
  } catch (const std::exception& E) {
    qWarning().noquote() << What << "failed:" << E.what();
  }
}

// A cell's or a field's value as the grid's text: numbers, dates and
// yes/no values in the program's formats. A sheet breaks the lines of a
// cell with LF alone; the grid's cells break them with CR LF.
String ValueText(const QVariant& V)
{
  // Invalid and null values become empty text before the type is looked at, so no conversion below
  // has to deal with them.
  if (!V.isValid() || V.isNull())
    return String();
  switch (V.typeId()) {
  case QMetaType::Double:
    return FloatToStr(V.toDouble());
  case QMetaType::Bool:
    return V.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  case QMetaType::QDate: {
    const QDate D = V.toDate();
    // The date is rebuilt from its parts as the run-time library's own date value, since DateToStr
    // and its relatives apply the program's formats to that. The time cases below do the same.
    return DateToStr(EncodeDate(D.year(), D.month(), D.day()));
  }
  case QMetaType::QTime: {
    const QTime T = V.toTime();
    return TimeToStr(EncodeTime(T.hour(), T.minute(), T.second(), T.msec()));
  }
  case QMetaType::QDateTime: {
    const QDate D = V.toDateTime().date();
    const QTime T = V.toDateTime().time();
    return DateTimeToStr(EncodeDateTime(D.year(), D.month(), D.day(), T.hour(), T.minute(), T.second(), T.msec()));
  }
  default:
    break;
  }
  String Text = V.toString();
  if (Text.contains(u'\n')) {
    // Pairs already present are first reduced to LF. Replacing LF directly would turn an existing
    // CR LF into CR CR LF.
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text.replace(u'\n', QStringLiteral("\r\n"));
  }
  return Text;
}

} // namespace gridoffice

// Starts its own application for the call and quits it on every way out, also when the workbook
// cannot be opened. The caller owns the returned list, which holds the names in workbook order.
std::unique_ptr<TStringList> TGridOfficeFormat::GetXLSSheets(const String& FileName)
{
  using namespace gridoffice;
  const std::shared_ptr<ISpreadsheetApplication> App = MakeOfficeApplication<ISpreadsheetApplication>(
      false, GetSpreadsheetApplication, CreateSpreadsheetApplication, "Excel OLE server not found");
  const auto End = qScopeGuard([&] { QuietOfficeCall("Quit", [&] { App->Quit(); }); });
  const std::shared_ptr<ISpreadsheetWorkbook> Book = App->OpenWorkbook(FileName);
  // Declared after the quitting guard and so run before it: the workbook is closed, with false
  // passed to Close, while its application still lives.
  const auto Close = qScopeGuard([&] { QuietOfficeCall("Close", [&] { Book->Close(false); }); });
  auto Names = std::make_unique<TStringList>();
  const int32_t Count = Book->WorksheetCount();
  for (int32_t I = 1; I <= Count; ++I)
    Names->Add(Book->Worksheet(I)->Name());
  return Names;
}

void TGridOfficeFormat::LoadFromXLS(const String& FileName) { LoadXLS(FileName, String()); }

void TGridOfficeFormat::LoadFromXLSSheet(const String& FileName, const String& SheetName)
{
  LoadXLS(FileName, SheetName);
}

// An empty SheetName means the workbook's active sheet. The grid is resized only after the sheet
// is found and its range accepted, so errors up to that point leave the grid's size and texts as
// they were. An error during the later reading leaves it resized and partly filled.
void TGridOfficeFormat::LoadXLS(const String& FileName, const String& SheetName)
{
  using namespace gridoffice;
  const TCursor OldCursor = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  // Being the first guard, this one runs last, after the workbook is closed and the application
  // has quit. It also runs on errors and on the early return for a single cell, and it reads the
  // column and row counts at that moment, so it reports the new size.
  const auto Done = qScopeGuard([&] {
    Screen->SetCursor(OldCursor);
    Grid.CellsChanged(TRect{0, 0, Grid.ColCount(), Grid.RowCount()});
    Grid.CellsLoaded();
  });
  const std::shared_ptr<ISpreadsheetApplication> App = MakeOfficeApplication<ISpreadsheetApplication>(
      false, GetSpreadsheetApplication, CreateSpreadsheetApplication, "Excel OLE server not found");
  const auto End = qScopeGuard([&] { QuietOfficeCall("Quit", [&] { App->Quit(); }); });
  const std::shared_ptr<ISpreadsheetWorkbook> Book = App->OpenWorkbook(FileName);
  const auto Close = qScopeGuard([&] { QuietOfficeCall("Close", [&] { Book->Close(false); }); });

  std::shared_ptr<ISpreadsheetSheet> Sheet;
  if (SheetName.isEmpty()) {
    Sheet = Book->ActiveSheet();
  } else {
    const int32_t Count = Book->WorksheetCount();
    // Sheets are numbered from 1. The search ends at the first sheet whose name matches exactly,
    // letter case included.
    for (int32_t I = 1; I <= Count && !Sheet; ++I) {
      std::shared_ptr<ISpreadsheetSheet> S = Book->Worksheet(I);
      if (S->Name() == SheetName)
        Sheet = S;
    }
    if (!Sheet)
      throw ERurGridError(QStringLiteral("Excel worksheet ") + SheetName + QStringLiteral(" not found"));
  }

  const ISpreadsheetSheet::TUsedRange Used = Sheet->UsedRange();
  TUsedCells U = ParseUsedRange(Used.Address);
  // If any part of the address could not be read, the whole of it is dropped and the sheet's own
  // row and column counts are used, starting from A1.
  if (U.FirstRow < 0 || U.FirstCol < 0 || U.LastRow < 0 || U.LastCol < 0) {
    U.FirstRow = 1;
    U.FirstCol = 1;
    U.LastRow = Used.Rows;
    U.LastCol = Used.Columns;
  }
  // Both ends are included, hence the + 1: columns 2 to 4 are three columns. The 64-bit type keeps
  // the subtraction from overflowing on odd addresses, and a last cell before the first gives zero
  // or less, which is refused below.
  const int64_t Cols = int64_t(U.LastCol) - U.FirstCol + 1;
  const int64_t Rows = int64_t(U.LastRow) - U.FirstRow + 1;
  if (Cols <= 0 || Rows <= 0 || Cols > MaxSheetCols || Rows > MaxSheetRows)
    throw Exception(QStringLiteral("Incorrect Excel file"));
  const String ReadFrom = ColumnLetters(U.FirstCol) + IntToStr(U.FirstRow);
  const String ReadTo = ColumnLetters(U.LastCol) + IntToStr(U.LastRow);

  const int32_t OldFixedCols = Grid.FixedCols();
  const int32_t OldFixedRows = Grid.FixedRows();
  // When the fixed cells are part of what is saved, the sheet's first column lands in grid column
  // 0. Otherwise the data starts behind the fixed columns and the grid gets that many more: 5
  // sheet columns with 2 fixed ones make 7, filled from column 2. Rows work likewise.
  const int32_t ColOffset = Grid.SaveFixedCells() || Grid.SaveFixedCols() ? 0 : OldFixedCols;
  const int32_t RowOffset = Grid.SaveFixedCells() || Grid.SaveFixedRows() ? 0 : OldFixedRows;
  Grid.SetColCount(static_cast<int32_t>(Cols) + ColOffset);
  Grid.SetRowCount(static_cast<int32_t>(Rows) + RowOffset);
  // The former fixed counts are set again only where at least one normal column or row remains
  // beside them.
  if (OldFixedCols < Grid.ColCount())
    Grid.SetFixedCols(OldFixedCols);
  if (OldFixedRows < Grid.RowCount())
    Grid.SetFixedRows(OldFixedRows);

  // The value of a single cell is taken as it comes, not as a list of rows, so the loop below
  // could not read it.
  if (Cols == 1 && Rows == 1) {
    const QVariant V = Sheet->RangeValueWithErrors(ReadFrom, ReadFrom);
    if (!IsSpreadsheetErrorValue(V))
      Grid.LoadCell(Grid.RealColIndex(ColOffset), RowOffset, ValueText(V));
    return;
  }
  const QVariantList Values = Sheet->RangeValueWithErrors(ReadFrom, ReadTo).toList();
  for (int32_t R = 1; R <= Rows; ++R) {
    // The block must hold at least the rows and cells that the address promised. A value that is
    // no list becomes an empty one and is refused here at the first row.
    if (R > Values.size())
      throw Exception(QStringLiteral("Incorrect Excel file"));
    const QVariantList Row = Values[R - 1].toList();
    for (int32_t C = 1; C <= Cols; ++C) {
      if (C > Row.size())
        throw Exception(QStringLiteral("Incorrect Excel file"));
      const QVariant& V = Row[C - 1];
      // An error value is not loaded at all, so the grid cell keeps what it holds.
      if (IsSpreadsheetErrorValue(V))
        continue;
      Grid.LoadCell(Grid.RealColIndex(C + ColOffset - 1), R + RowOffset - 1, ValueText(V));
    }
  }
}

void TGridOfficeFormat::SaveToXLS(const String& FileName, bool CreateNewSheet)
{
  SaveXLS(FileName, String(), CreateNewSheet);
}

void TGridOfficeFormat::SaveToXLSSheet(const String& FileName, const String& SheetName)
{
  // The flag matters only for an empty SheetName, which then leads to a new workbook; with a name
  // given, SaveXLS does not look at it.
  SaveXLS(FileName, SheetName, true);
}

// With a sheet name, the file itself is opened and the named sheet is written, or added if it is
// not there. Without one, the grid goes into the active workbook or a new one. Failing to get an
// application throws, while failing to save is only logged.
void TGridOfficeFormat::SaveXLS(const String& FileName, const String& SheetName, bool CreateNewSheet)
{
  using namespace gridoffice;
  const TCursor OldCursor = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  const auto RestoreCursor = qScopeGuard([&] { Screen->SetCursor(OldCursor); });
  // Remembered for the whole call, because it decides both how the application is obtained and
  // whether it is quit: one that was already running belongs to the user and is left open.
  const bool Attached = OfficeRunning(SpreadsheetApplicationRunning);
  const std::shared_ptr<ISpreadsheetApplication> App = MakeOfficeApplication<ISpreadsheetApplication>(
      Attached, GetSpreadsheetApplication, CreateSpreadsheetApplication, "Excel OLE server not found");
  const auto End = qScopeGuard([&] {
    if (!Attached)
      QuietOfficeCall("Quit", [&] { App->Quit(); });
  });

  std::shared_ptr<ISpreadsheetWorkbook> Book;
  std::shared_ptr<ISpreadsheetSheet> Sheet;
  bool SaveInPlace = false;
  int32_t FirstRow = 1;
  if (!SheetName.isEmpty()) {
    if (FileExists(FileName)) {
      try {
        Book = App->OpenWorkbook(FileName);
        // Set only once the file has opened, so a workbook made as a replacement goes through
        // SaveAs and gets the file name.
        SaveInPlace = true;
      } catch (const std::exception& E) {
        qWarning().noquote() << "Workbook" << FileName << "not opened, a new one is made:" << E.what();
      }
    }
    if (!Book) {
      try {
        Book = App->AddWorkbook();
      } catch (const std::exception& E) {
        qWarning().noquote() << "No workbook could be made; the grid is not saved:" << E.what();
        return;
      }
    }
    const int32_t Count = Book->WorksheetCount();
    for (int32_t I = 1; I <= Count; ++I) {
      std::shared_ptr<ISpreadsheetSheet> S = Book->Worksheet(I);
      if (S->Name() == SheetName)
        Sheet = S;
    }
    if (!Sheet)
      Sheet = Book->AddWorksheet(SheetName);
  } else {
    if (!CreateNewSheet)
      Book = App->ActiveWorkbook();
    if (!Book) {
      Book = App->AddWorkbook();
      Sheet = Book->Worksheet(1);
    } else {
      Sheet = Book->ActiveSheet();
      // In a workbook that is already open, writing begins at the row of the active cell, though
      // always in column A.
      FirstRow = Sheet->ActiveCellRow();
    }
  }

  const int32_t C0 = Grid.GetSaveStartCol();
  const int32_t R0 = Grid.GetSaveStartRow();
  const int32_t NCols = Grid.ColCount() - C0;
  const int32_t NRows = Grid.RowCount() - R0;
  QVariantList Block;
  // Listeners get one start call with the first saved row, one call before each row is read, and a
  // closing call with -1.
  Grid.ExportNotification(esExportStart, R0);
  for (int32_t R = 0; R < NRows; ++R) {
    Grid.ExportNotification(esExportNextRow, R + R0);
    QVariantList Row;
    for (int32_t C = 0; C < NCols; ++C)
      Row << LineFeedsToXLS(Grid.SaveCell(Grid.RealColIndex(C + C0), R + R0));
    Block << QVariant(Row);
  }
  Grid.ExportNotification(esExportDone, -1);
  // An empty block has no valid range to write to, but the workbook is still saved. With FirstRow
  // 5, three rows and four columns the range is A5 to D7.
  if (NRows > 0 && NCols > 0)
    Sheet->SetRangeValue(QStringLiteral("A") + IntToStr(FirstRow),
                         ColumnLetters(NCols) + IntToStr(FirstRow + NRows - 1), Block);
  try {
    if (SaveInPlace)
      Book->Save();
    else
      Book->SaveAs(FileName);
  } catch (const std::exception& E) {
    qWarning().noquote() << "Workbook" << FileName << "not saved:" << E.what();
  }
}

void TGridOfficeFormat::SaveToDOC(const String& FileName, bool CreateNewDocument)
{
  SaveToDOCInt(FileName, String(), CreateNewDocument, false);
}

void TGridOfficeFormat::AppendToDoc(const String& FileName, const String& Bookmark)
{
  SaveToDOCInt(FileName, Bookmark, false, true);
}

// Appending opens the existing file; otherwise the active document is used unless a new one is
// asked for or none is open. The table takes the whole grid, fixed cells included, and errors in
// opening or saving reach the caller.
void TGridOfficeFormat::SaveToDOCInt(const String& FileName, const String& Bookmark, bool CreateNewDocument,
                                     bool Append)
{
  using namespace gridoffice;
  const TCursor OldCursor = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  const auto RestoreCursor = qScopeGuard([&] { Screen->SetCursor(OldCursor); });
  const bool Attached = OfficeRunning(WordProcessorRunning);
  const std::shared_ptr<IWordProcessorApplication> App = MakeOfficeApplication<IWordProcessorApplication>(
      Attached, GetWordProcessorApplication, CreateWordProcessorApplication, "Word OLE server not found");
  const auto End = qScopeGuard([&] {
    if (!Attached)
      QuietOfficeCall("Quit", [&] { App->Quit(); });
  });

  std::shared_ptr<IWordDocument> Doc;
  if (Append)
    Doc = App->OpenDocument(FileName);
  else if (!CreateNewDocument && App->DocumentCount() != 0)
    Doc = App->ActiveDocument();
  if (!Doc)
    Doc = App->AddDocument();
  Doc->TypeText(Grid.Text(), true);

  IWordDocument::TTablePlace Place = IWordDocument::tpStart;
  // A bookmark that the document does not have is no error: the table then goes to the end.
  if (Append)
    Place = Doc->BookmarkExists(Bookmark) ? IWordDocument::tpBookmark : IWordDocument::tpEnd;
  std::vector<std::vector<String>> Cells(static_cast<size_t>(Grid.RowCount()));
  std::vector<std::vector<int32_t>> Alignments(static_cast<size_t>(Grid.RowCount()));
  Grid.ExportNotification(esExportStart, 0);
  for (int32_t R = 1; R <= Grid.RowCount(); ++R) {
    Grid.ExportNotification(esExportNextRow, R);
    auto& Row = Cells[static_cast<size_t>(R - 1)];
    auto& Align = Alignments[static_cast<size_t>(R - 1)];
    for (int32_t C = 1; C <= Grid.ColCount(); ++C) {
      Row.push_back(Grid.SaveCell(Grid.RealColIndex(C - 1), R - 1));
      const TAlignment A = Grid.GetCellAlignment(C - 1, R - 1).first;
      // The table's alignment codes are 2 for right, 1 for centred and 0 for everything else.
      Align.push_back(A == taRightJustify ? 2 : A == taCenter ? 1 : 0);
    }
  }
  Grid.ExportNotification(esExportDone, -1);
  Doc->AddTable(Place, Bookmark, Cells, Alignments);
  Doc->SaveAs(FileName);
}

void TGridOfficeFormat::LoadFromMDBTable(const String& FileName, const String& Table)
{
  LoadFromMDBSQL(FileName, QStringLiteral("SELECT * FROM ") + Table);
}

// The fixed columns and rows stay, and fields and records fill the grid behind them: with one of
// each, the first record's first field goes to column 1, row 1.
void TGridOfficeFormat::LoadFromMDBSQL(const String& FileName, const String& SQL)
{
  using namespace gridoffice;
  TDatabaseConnection Connection;
  Connection.Open(QStringLiteral("Driver={Microsoft Access Driver (*.mdb)};DBQ=") + FileName);
  TDatabaseRecordSet RecordSet;
  RecordSet.SetActiveConnection(&Connection);
  RecordSet.Open(SQL);
  // The record set is closed before the connection it reads through.
  const auto Close = qScopeGuard([&] {
    RecordSet.Close();
    Connection.Close();
  });

  const int32_t N = RecordSet.FieldCount();
  const int32_t FixedCols = Grid.FixedCols();
  const int32_t FixedRows = Grid.FixedRows();
  Grid.SetColCount(N + FixedCols);
  // Field names go into the last fixed row, directly above the data; without fixed rows they are
  // not shown.
  if (FixedRows > 0)
    for (int32_t I = 0; I < N; ++I)
      Grid.SetCells(FixedCols + I, FixedRows - 1, RecordSet.FieldName(I));
  // Sizing once up front spares growing the grid for each record. The sum is capped so that the
  // cast to 32 bits cannot overflow, and a count of zero or less leaves the rows alone.
  if (RecordSet.RecordCount() > 0)
    Grid.SetRowCount(static_cast<int32_t>(std::min<int64_t>(FixedRows + RecordSet.RecordCount(), INT32_MAX)));

  // The record count is exact here, so the grid grows only for a record
  // that has no row yet, never by a spare row after the last.
  for (int32_t Row = FixedRows; !RecordSet.Eof(); RecordSet.MoveNext(), ++Row) {
    if (Row >= Grid.RowCount())
      Grid.SetRowCount(Row + 1);
    // A field with no stored size is loaded as empty text without its value being read, which also
    // replaces any older text in that cell.
    for (int32_t I = 0; I < N; ++I)
      Grid.LoadCell(Grid.RealColIndex(FixedCols + I), Row,
                    RecordSet.FieldActualSize(I) > 0 ? ValueText(RecordSet.FieldValue(I)) : String());
  }
}
