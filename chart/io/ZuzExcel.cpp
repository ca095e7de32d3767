/*
 * Moves series data between a chart and spreadsheet workbooks through a spreadsheet application.
 * Loading opens the workbook, turns one cell range into the points of a series, then fills further
 * value lists and labels from ranges of their own. Exporting adds a workbook and writes an
 * optional header row and one row per point, with a running column counter shared by the series.
 * The source remembers whether the application was already running, since it may quit only one it
 * started. Start-up and shutdown add the source to the list of series sources and remove it again.
 */
#include "chart/io/ZuzExcel.h"

#include "chart/canvas/ZuzFilter.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomChart.h"
#include "chart/core/LabelsList.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Published.h"
#include "platform/SpreadsheetApplication.h"
#include "rtl/Numbers.h"
#include "rtl/ScopeGuard.h"

#include <QVariant>

#include <algorithm>

namespace {

using ZuzExcelSource = TZuzExcelSource;
[[maybe_unused]] const TClassInfo& ExcelSourceClass =
    PublishClass<ZuzExcelSource>("TZuzExcelSource", "TZuzSeriesSourceFile",
                                 {
                                     PropObj("Chart", &ZuzExcelSource::Chart, &ZuzExcelSource::SetChart),
                                     PropStr("FileName", &ZuzExcelSource::FileName, &ZuzExcelSource::SetFileName),
                                     PropStr("LabelsFrom", &ZuzExcelSource::LabelsFrom, &ZuzExcelSource::SetLabelsFrom),
                                     PropStr("LabelsTo", &ZuzExcelSource::LabelsTo, &ZuzExcelSource::SetLabelsTo),
                                     PropStr("RangeFrom", &ZuzExcelSource::RangeFrom, &ZuzExcelSource::SetRangeFrom),
                                     PropStr("RangeTo", &ZuzExcelSource::RangeTo, &ZuzExcelSource::SetRangeTo),
                                     PropStr("WorkSheet", &ZuzExcelSource::WorkSheet, &ZuzExcelSource::SetWorkSheet),
                                 });

// A cell as a number: empty is 0; a text must read as a number.
double ExcelCellNumber(const QVariant& Cell)
{
  if (!Cell.isValid())
    return 0;
  // Text that is not a number makes StrToFloat raise, which ends the load instead of plotting a
  // false value.
  if (Cell.typeId() == QMetaType::QString)
    return StrToFloat(Cell.toString().trimmed());
  return Cell.toDouble();
}

String ExcelCellText(const QVariant& Cell)
{
  if (!Cell.isValid())
    return String();
  if (Cell.typeId() == QMetaType::QString)
    return Cell.toString();
  return FloatToStr(Cell.toDouble());
}

std::unique_ptr<TSeriesData> MakeSeriesDataXLSObject(TCustomChart* AChart, TChartSeries* ASeries)
{
  return std::make_unique<TSeriesDataXLSObject>(AChart, ASeries);
}

// Makes repeated start-up or shutdown calls harmless.
bool ExcelUnitsInitialized = false;

} // namespace

// Null outside the span between InitializeZuzExcel and FinalizeZuzExcel.
TSeriesDataMaker ZuzExcelDataObject = nullptr;

bool IsExcelRunning() { return SpreadsheetApplicationRunning(); }

// Column counts from 1. Letters have no zero digit, hence the extra - 1 after each division: 26
// gives Z, and 27 starts with N 26, puts down A, goes on with N 0 and ends as AA.
String ConvertToLetter(int32_t Column)
{
  int32_t N = Column - 1;
  String Result;
  while (N > 25) {
    Result.prepend(QChar(u'A' + N % 26));
    N = N / 26 - 1;
  }
  Result.prepend(QChar(u'A' + N));
  return Result;
}

// Splits at the first colon, so A1:A10 gives A1 and A10. Without a colon both results are emptied,
// which Load takes as no range.
void GetRangeFromList(const String& ValueSource, String& From, String& To)
{
  const qsizetype Colon = ValueSource.indexOf(QLatin1Char(':'));
  if (Colon < 0) {
    From.clear();
    To.clear();
    return;
  }
  From = ValueSource.left(Colon);
  To = ValueSource.mid(Colon + 1);
}

// ---- TZuzExcelSource ----

TZuzExcelSource::TZuzExcelSource(TComponent* AOwner) : TZuzSeriesSourceFile(AOwner) {}

TZuzExcelSource::~TZuzExcelSource()
{
  // The base's destructor cannot reach this class's Close any more.
  if (FExcel && !FRunning) {
    // An exception must not leave a destructor, so a failed quit is only logged.
    try {
      FExcel->Quit();
    } catch (const std::exception& E) {
      qWarning("spreadsheet application not ended: %s", E.what());
    }
  }
}

String TZuzExcelSource::ClassName() const { return QStringLiteral("TZuzExcelSource"); }

String TZuzExcelSource::Description() const { return ZuzMsg_ExcelFile; }

String TZuzExcelSource::EditorClass() const { return QStringLiteral("TExcelSourceForm"); }

void TZuzExcelSource::SetLabelsFrom(const String& Value)
{
  // A real change closes the workbook, because what was loaded no longer matches the settings; the
  // same value leaves it open. The other setters follow this pattern.
  if (FLabelsFrom != Value) {
    FLabelsFrom = Value;
    Close();
  }
}

void TZuzExcelSource::SetLabelsTo(const String& Value)
{
  if (FLabelsTo != Value) {
    FLabelsTo = Value;
    Close();
  }
}

void TZuzExcelSource::SetRangeFrom(const String& Value)
{
  if (FRangeFrom != Value) {
    FRangeFrom = Value;
    Close();
  }
}

void TZuzExcelSource::SetRangeTo(const String& Value)
{
  if (FRangeTo != Value) {
    FRangeTo = Value;
    Close();
  }
}

void TZuzExcelSource::SetWorkSheet(const String& Value)
{
  if (FWorkSheet != Value) {
    FWorkSheet = Value;
    Close();
  }
}

void TZuzExcelSource::OpenWorkBook()
{
  // Asked first, since the answer picks the call below and later tells Close whether the
  // application may be ended.
  FRunning = IsExcelRunning();
  FExcel = FRunning ? GetSpreadsheetApplication() : CreateSpreadsheetApplication();
  WorkBook = FExcel->OpenWorkbook(FileName());
}

void TZuzExcelSource::Close()
{
  if (FExcel) {
    // The application moves to a local and the members are reset before Quit, so even if that
    // raises, the source no longer refers to a workbook or an application.
    const std::shared_ptr<ISpreadsheetApplication> Excel = std::move(FExcel);
    const bool Running = FRunning;
    WorkBook.reset();
    FRunning = false;
    if (!Running)
      Excel->Quit();
  }
  TZuzSeriesSourceFile::Close();
}

// Flattens a range to a single line of cells. If the first row has several cells only that row is
// read, so B2:D2 gives three; otherwise the first cell of each row is taken, so B2:B4 gives three
// as well. A value that is not a list returns false and leaves Cells alone.
bool TZuzExcelSource::RangeCells(ISpreadsheetSheet& Sheet, const String& From, const String& To,
                                 std::vector<QVariant>& Cells)
{
  const QVariant V = Sheet.RangeValue(From, To);
  if (V.typeId() != QMetaType::QVariantList)
    return false;
  const QVariantList Rows = V.toList();
  Cells.clear();
  if (Rows.isEmpty())
    return true;
  const QVariantList First = Rows.front().toList();
  if (First.size() > 1) {
    Cells.assign(First.begin(), First.end());
  } else {
    for (const QVariant& Row : Rows) {
      const QVariantList R = Row.toList();
      // An empty row still yields a cell, so the rows after it keep their point index.
      Cells.push_back(R.isEmpty() ? QVariant() : R.front());
    }
  }
  return true;
}

void TZuzExcelSource::Load()
{
  if (FileName().isEmpty())
    throw ChartException(ZuzMsg_ExcelEmptyFile);
  OpenWorkBook();
  const std::shared_ptr<ISpreadsheetSheet> Sheet = WorkBook->Worksheet(FWorkSheet);
  Sheet->Activate();
  TChartSeries* S = Series();
  if (!S)
    return;
  // Without a range of its own the source takes the one named by the main value list. The fields
  // are filled directly, because the setters would close the workbook just opened.
  if (FRangeFrom.isEmpty() && S->MandatoryValueList)
    GetRangeFromList(S->MandatoryValueList->ValueSource(), FRangeFrom, FRangeTo);
  std::vector<QVariant> Cells;
  if (!RangeCells(*Sheet, FRangeFrom, FRangeTo, Cells))
    return;
  // Cleared only after the range was read, so an unreadable range leaves the old points in place.
  S->Clear();
  for (const QVariant& C : Cells)
    S->Add(ExcelCellNumber(C), String(), clDefault);
  const int32_t Points = S->Count();
  for (int32_t L = 0; L < S->ValuesList().Count(); ++L) {
    TChartValueList* List = S->ValuesList()[L];
    // The main list was filled by Add above; the others overwrite the values of points that
    // already exist. A list without a usable range, or with fewer cells than points, keeps what
    // Add gave the rest.
    if (List == S->MandatoryValueList)
      continue;
    String From, To;
    GetRangeFromList(List->ValueSource(), From, To);
    if (From.isEmpty() || To.isEmpty() || !RangeCells(*Sheet, From, To, Cells))
      continue;
    // Cells beyond the loaded points have no place in the list.
    const int32_t N = std::min(Points, static_cast<int32_t>(Cells.size()));
    for (int32_t K = 0; K < N; ++K)
      List->SetValue(K, ExcelCellNumber(Cells[static_cast<size_t>(K)]));
  }
  if (!FLabelsFrom.isEmpty() && !FLabelsTo.isEmpty()) {
    const QVariant V = Sheet->RangeValue(FLabelsFrom, FLabelsTo);
    if (V.typeId() == QMetaType::QVariantList) {
      const QVariantList Rows = V.toList();
      for (qsizetype R = 0; R < Rows.size(); ++R) {
        const QVariantList Row = Rows[R].toList();
        // The row number within the range is the point index, and only the first cell of a row is
        // used.
        S->Labels()->SetLabel(static_cast<int32_t>(R), Row.isEmpty() ? String() : ExcelCellText(Row.front()));
      }
    }
  }
  S->Repaint();
}

// ---- TZuzExcelExport ----

TZuzExcelExport::~TZuzExcelExport() = default;
String TZuzExcelExport::ClassName() const { return QStringLiteral("TZuzExcelExport"); }

void TZuzExcelExport::OpenWorkBook()
{
  FRunning = IsExcelRunning();
  FExcel = FRunning ? GetSpreadsheetApplication() : CreateSpreadsheetApplication();
  WorkBook = FExcel->AddWorkbook();
}

// Row and Column count from 1: column 3 and row 5 address C5.
void TZuzExcelExport::WriteCell(int32_t Column, int32_t Row, const QVariant& Value)
{
  FWorkSheet->SetCellValue(ConvertToLetter(Column) + QString::number(Row), Value);
}

void TZuzExcelExport::WriteValue(TChartSeries* ASeries, double Value, int32_t& Column, int32_t Row)
{
  WriteCell(Column++, Row, CellNumber(ASeries, Value));
}

// The order of columns here, label, colour, other axis, main value, further lists, must stay the
// same as in WriteSeries, or the headings stand over the wrong data.
void TZuzExcelExport::WriteHeaderSeries(TChartSeries* ASeries, int32_t& Column, int32_t Row)
{
  if (IFormat & ZuzFormatBit(tfLabel))
    WriteCell(Column++, Row, ZuzMsg_Text);
  if (IFormat & ZuzFormatBit(tfColor))
    WriteCell(Column++, Row, ZuzMsg_Colors);
  if (IFormat & ZuzFormatBit(tfNoMandatory))
    WriteCell(Column++, Row, ASeries->NotMandatoryValueList->Name());
  WriteCell(Column++, Row, SeriesTitleOrName(ASeries));
  for (const TChartValueList* L : FurtherValueLists(ASeries))
    WriteCell(Column++, Row, L->Name());
}

// Writes one point and moves Column past all the fields of the series in each case, since the next
// series in the row starts where this one stops.
void TZuzExcelExport::WriteSeries(TChartSeries* ASeries, int32_t Index, int32_t& Column, int32_t Row)
{
  const int32_t Further = static_cast<int32_t>(FurtherValueLists(ASeries).size());
  // A series shorter than the longest one fills its place. With labels, no colours, no other axis
  // and one further list that is 1 + 0 + 0 + 1 + 1 = 3 cells.
  if (Index >= ASeries->Count()) {
    // As many empty cells as the header gave the series.
    const int32_t Fields = ((IFormat & ZuzFormatBit(tfLabel)) ? 1 : 0) + ((IFormat & ZuzFormatBit(tfColor)) ? 1 : 0) +
                           ((IFormat & ZuzFormatBit(tfNoMandatory)) ? 1 : 0) + 1 + Further;
    for (int32_t I = 0; I < Fields; ++I)
      WriteCell(Column++, Row, String());
    return;
  }
  if (IFormat & ZuzFormatBit(tfLabel))
    WriteCell(Column++, Row, ASeries->XLabel(Index));
  if (IFormat & ZuzFormatBit(tfColor))
    WriteCell(Column++, Row, ColorToHex(ASeries->ValueColor(Index)));
  if (IFormat & ZuzFormatBit(tfNoMandatory))
    WriteValue(ASeries, ASeries->NotMandatoryValueList->GetValue(Index), Column, Row);
  if (ASeries->IsNull(Index)) {
    // The value cells stay empty, but the next series keeps its columns.
    Column += 1 + Further;
    return;
  }
  WriteValue(ASeries, ASeries->MandatoryValueList->GetValue(Index), Column, Row);
  for (const TChartValueList* L : FurtherValueLists(ASeries))
    WriteValue(ASeries, L->GetValue(Index), Column, Row);
}

void TZuzExcelExport::SaveChart(ZuzFormatFlag Flags)
{
  int32_t Row = 1;
  int32_t Column = 1;
  // Set before any writing, since header and rows both take their optional columns from it.
  IFormat = Flags;
  Prepare();
  // Set up before the workbook is opened, so the references are released however the export ends.
  // WorkBook is still null if opening failed, and a failing close is logged because the guard may
  // be running while another exception is on its way.
  const auto Release = ScopeExit([this] {
    if (WorkBook) {
      try {
        WorkBook->Close(true);
      } catch (const std::exception& E) {
        qWarning("spreadsheet workbook not closed: %s", E.what());
      }
    }
    FWorkSheet.reset();
    WorkBook.reset();
    FExcel.reset();
  });
  OpenWorkBook();
  FWorkSheet = WorkBook->Worksheet(1);
  FWorkSheet->Activate();
  FWorkSheet->Select();
  const std::vector<TChartSeries*> All = ExportedSeries();
  if (IncludeHeader()) {
    if (IncludeIndex())
      WriteCell(Column++, Row, ZuzMsg_Index);
    for (TChartSeries* S : All)
      WriteHeaderSeries(S, Column, Row);
  } else {
    // The loop below raises Row before writing, so the data starts in row 1 without a header and
    // in row 2 with one.
    Row = 0;
  }
  // The longest series sets the number of rows; WriteSeries pads the shorter ones.
  const int32_t Points = MaxSeriesCount();
  for (int32_t I = 0; I < Points; ++I) {
    ++Row;
    Column = 1;
    if (IncludeIndex())
      WriteCell(Column++, Row, static_cast<double>(I));
    for (TChartSeries* S : All)
      WriteSeries(S, I, Column, Row);
  }
  WorkBook->SaveAs(FFileName);
}

// ---- TSeriesDataXLSObject ----

TSeriesDataXLSObject::~TSeriesDataXLSObject() = default;
String TSeriesDataXLSObject::ClassName() const { return QStringLiteral("TSeriesDataXLSObject"); }

// Hands its own switches over to a temporary exporter, which does the writing and is gone on
// return.
void TSeriesDataXLSObject::SaveToFile(const String& FileName)
{
  TZuzExcelExport Export(Chart(), Series());
  Export.SetIncludeIndex(IncludeIndex());
  Export.SetIncludeHeader(IncludeHeader());
  Export.SetIncludeColors(IncludeColors());
  Export.SetIncludeLabels(IncludeLabels());
  Export.SetFileName(FileName);
  Export.SaveChart(IFormat);
}

// ---- start-up and shutdown ----

void InitializeZuzExcel()
{
  if (ExcelUnitsInitialized)
    return;
  ExcelUnitsInitialized = true;
  ZuzExcelDataObject = MakeSeriesDataXLSObject;
  ZuzActivateGroup();
  const TClassInfo* C = ClassInfoFor<TZuzExcelSource>();
  // Both the class registry and the source list are checked first, so the class is entered once
  // even if start-up runs again after a shutdown.
  if (!GetClass(C->ClassName()))
    RegisterClass(C);
  auto& Sources = ZuzSources();
  if (std::find(Sources.begin(), Sources.end(), C) == Sources.end())
    Sources.push_back(C);
}

void FinalizeZuzExcel()
{
  // Undoes the maker and the entry in the source list; the class registration stays, which is why
  // start-up tests for it.
  if (!ExcelUnitsInitialized)
    return;
  ExcelUnitsInitialized = false;
  ZuzExcelDataObject = nullptr;
  const TClassInfo* C = ClassInfoFor<TZuzExcelSource>();
  auto& Sources = ZuzSources();
  Sources.erase(std::remove(Sources.begin(), Sources.end(), C), Sources.end());
}
