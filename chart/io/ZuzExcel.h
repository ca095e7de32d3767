#pragma once
// The spreadsheet application as a source and a destination of series
// data, through the platform's automation bridge (SpreadsheetApplication.h):
//
//   TZuzExcelSource       takes a series' values (and further value lists
//                         and labels) from ranges of a workbook's sheet;
//   TZuzExcelExport       writes the points of one series or a chart into
//                         a new workbook saved under FileName;
//   TSeriesDataXLSObject  the export dialog's exporter of that kind.
//
// Nothing here reads or writes the workbook format: the application does.
// Automation failures (no application installed, a file that does not
// open, an unknown sheet, an invalid cell reference) raise
// ESpreadsheetError and leave the source inactive. Main thread only; each
// call blocks until the application answers.
#include "chart/io/SeriesData.h"
#include "chart/io/ZuzURL.h"

#include <memory>

class ISpreadsheetApplication;
class ISpreadsheetSheet;
class ISpreadsheetWorkbook;
class QVariant;

// Whether a spreadsheet application answers now.
bool IsExcelRunning();

// Spreadsheet column letters of a column counted from 1: 1 A, 26 Z, 27 AA,
// 702 ZZ, 703 AAA.
String ConvertToLetter(int32_t Column);

// A value list's ValueSource "A1:A10" as its two corners; both empty when
// the text is empty or has no colon.
void GetRangeFromList(const String& ValueSource, String& From, String& To);

// Published (default): Active (False), FileName, LabelsFrom, LabelsTo,
// RangeFrom, RangeTo, Series, WorkSheet (empty).
class TZuzExcelSource : public TZuzSeriesSourceFile {
public:
  explicit TZuzExcelSource(TComponent* AOwner);
  ~TZuzExcelSource() override;
  String ClassName() const override;

  // A changed value closes the source.
  const String& LabelsFrom() const { return FLabelsFrom; }
  void SetLabelsFrom(const String& Value);
  const String& LabelsTo() const { return FLabelsTo; }
  void SetLabelsTo(const String& Value);
  const String& RangeFrom() const { return FRangeFrom; }
  void SetRangeFrom(const String& Value);
  const String& RangeTo() const { return FRangeTo; }
  void SetRangeTo(const String& Value);
  const String& WorkSheet() const { return FWorkSheet; }
  void SetWorkSheet(const String& Value);

  String Description() const override;
  // "TExcelSourceForm", the series editor's page of this kind.
  String EditorClass() const override;
  // Ends the application when the source started it, then as the base.
  void Close() override;
  // Raises ChartException "Excel file empty" without FileName.
  // The series takes the values range (one row: across; else the first
  // column: down); an empty RangeFrom takes both corners from the
  // mandatory list's ValueSource. A single cell loads nothing and leaves
  // the series as it was. Further value lists with a range in their
  // ValueSource take its cells for their first points (cells beyond the
  // points are ignored); the labels range's first column labels points
  // 0, 1, ...
  void Load() override;

  // The application, open workbook and whether the application was
  // running before; set while the source is open.
  std::shared_ptr<ISpreadsheetApplication> FExcel;
  std::shared_ptr<ISpreadsheetWorkbook> WorkBook;
  bool FRunning = false;

  // The running application, or a new one; then the workbook of FileName.
  void OpenWorkBook();

private:
  // Range[From, To]'s cells in reading order (across for one row, else down
  // the first column); false when the range is a single cell.
  static bool RangeCells(ISpreadsheetSheet& Sheet, const String& From, const String& To, std::vector<QVariant>& Cells);
  String FLabelsFrom;
  String FLabelsTo;
  String FRangeFrom;
  String FRangeTo;
  String FWorkSheet;
};

class TZuzExcelExport : public TSeriesData {
public:
  using TSeriesData::TSeriesData;
  ~TZuzExcelExport() override;
  String ClassName() const override;

  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }

  // Writes the header row (with IncludeHeader) and one row per point index
  // into the first sheet of a new workbook, saves it as FileName and
  // closes it, also on failure. Flags are ZuzFormat... bits, settled by
  // Prepare.
  void SaveChart(ZuzFormatFlag Flags);

  // The running application, or a new one; then a new workbook.
  void OpenWorkBook();
  // (Column, Row), both from 1, takes Value.
  void WriteCell(int32_t Column, int32_t Row, const QVariant& Value);

private:
  void WriteHeaderSeries(TChartSeries* ASeries, int32_t& Column, int32_t Row);
  void WriteSeries(TChartSeries* ASeries, int32_t Index, int32_t& Column, int32_t Row);
  void WriteValue(TChartSeries* ASeries, double Value, int32_t& Column, int32_t Row);

  std::shared_ptr<ISpreadsheetApplication> FExcel;
  std::shared_ptr<ISpreadsheetWorkbook> WorkBook;
  std::shared_ptr<ISpreadsheetSheet> FWorkSheet;
  String FFileName;
  bool FRunning = false;
};

// The export dialog's spreadsheet exporter for newer versions: a
// TZuzExcelExport with the same chart, series and include options.
class TSeriesDataXLSObject : public TSeriesData {
public:
  using TSeriesData::TSeriesData;
  ~TSeriesDataXLSObject() override;
  String ClassName() const override;
  void SaveToFile(const String& FileName) override;
};

// The kind of exporter the export dialog makes for newer spreadsheet
// versions; nullptr while the spreadsheet units are not initialised.
using TSeriesDataMaker = std::unique_ptr<TSeriesData> (*)(TCustomChart* AChart, TChartSeries* ASeries);
extern TSeriesDataMaker ZuzExcelDataObject;

// Sets ZuzExcelDataObject and lists TZuzExcelSource among the series
// source kinds; Finalize undoes both. Both may run more than once.
void InitializeZuzExcel();
void FinalizeZuzExcel();
