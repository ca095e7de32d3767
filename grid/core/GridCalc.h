#pragma once
// Calculations over a grid's cells: a column over a range of rows (sum,
// average, minimum, maximum, deviation, distinct count, count), a row over
// a range of columns, a rectangle of the cell store, and running numbers
// into a column or a row. The grid owns one of these for its life; it keeps
// the auto-numbering settings. The grid's members of the same names hand
// their calls to it; what each reads and how it fails is said there
// (ZurEvoderOzod.h). The grid's custom calculations stay the grid's, as
// they fire its events. Main thread only.
#include "grid/core/GridCalcTypes.h"
#include "platform/GridTypes.h"
#include "rtl/Types.h"

#include <functional>
#include <optional>

class TIntList;
enum TSortDirection : uint8_t;

// What the calculations need of their grid. Rows are display rows and
// columns store columns unless a name says otherwise.
class IGridCalcHost {
public:
  // First and last of a range of rows or columns; Last < First when empty.
  struct TSpan {
    int32_t First;
    int32_t Last;
  };

  // ---- The grid's extent
  // The normal rows (between the fixed rows and the fixed footers) and the
  // normal columns (between the fixed columns on either side).
  virtual TSpan NormalRowSpan() const = 0;
  virtual TSpan NormalColSpan() const = 0;
  // The last display row that holds data: a shown floating footer takes the
  // last row. A range that reaches past it counts in real rows.
  virtual int32_t LastDataRow() const = 0;

  // ---- Which rows and cells take part
  // Whether a real row is hidden; Lookup is a sorted list of the hidden
  // rows the caller owns, made on first use.
  virtual bool RealRowHidden(int32_t RealRow, TIntList*& Lookup) const = 0;
  // The display row of a real row (the one after it for a hidden row).
  virtual int32_t ShownRowOf(int32_t RealRow) const = 0;
  // A node header or summary row of a grouped grid, which holds no data.
  virtual bool IsGroupLayoutRow(int32_t ARow) = 0;
  // The cell is no part of another's merge.
  virtual bool IsOwnCell(int32_t ACol, int32_t ARow) const = 0;

  // ---- Cells
  // A cell's number (empty and "-" read 0); raises the grid's error when
  // the text is no number. RealRow: ARow is a real row.
  virtual double CellNumber(int32_t ACol, int32_t ARow, bool RealRow) = 0;
  // The same, nothing for a text that is no number.
  virtual std::optional<double> CellNumberIfAny(int32_t ACol, int32_t ARow, bool RealRow) = 0;
  virtual String CellTextOf(int32_t ACol, int32_t ARow) = 0;
  virtual void WriteCellInt(int32_t ACol, int32_t ARow, int32_t Value) = 0;

  // ---- Progress of the long walks, through the grid's virtual announcement
  virtual void AnnounceCalcProgress(TGridExportState State, int32_t ARow) = 0;

protected:
  ~IGridCalcHost() = default;
};

class TGridCalc {
public:
  explicit TGridCalc(IGridCalcHost& AHost);

  double ColumnSum(int32_t ACol, int32_t FromRow, int32_t ToRow);
  double ColumnAvg(int32_t ACol, int32_t FromRow, int32_t ToRow);
  double ColumnMin(int32_t ACol, int32_t FromRow, int32_t ToRow);
  double ColumnMax(int32_t ACol, int32_t FromRow, int32_t ToRow);
  double ColumnStdDev(int32_t ACol, int32_t FromRow, int32_t ToRow);
  double ColumnDistinct(int32_t ACol, int32_t FromRow, int32_t ToRow);
  double ColumnCount(int32_t ACol, int32_t FromRow, int32_t ToRow);
  double RowSum(int32_t ARow, int32_t fromCol, int32_t toCol);
  double RowAvg(int32_t ARow, int32_t fromCol, int32_t toCol);
  double RowMin(int32_t ARow, int32_t fromCol, int32_t toCol);
  double RowMax(int32_t ARow, int32_t fromCol, int32_t toCol);
  double RectCalc(TGridRect GR, TCalcType CalcType);
  void AutoNumberCol(int32_t ACol);
  void AutoNumberRow(int32_t ARow);

  int32_t AutoNumberStart() const { return FAutoNumberStart; }
  void SetAutoNumberStart(int32_t Value) { FAutoNumberStart = Value; }
  int32_t AutoNumberOffset() const { return FAutoNumberOffset; }
  void SetAutoNumberOffset(int32_t Value) { FAutoNumberOffset = Value; }
  TSortDirection AutoNumberDirection() const { return FAutoNumberDirection; }
  void SetAutoNumberDirection(TSortDirection Value) { FAutoNumberDirection = Value; }

private:
  // Hands Take the value of every used row of a column walk that reads as
  // a number, announcing the walk's progress.
  void ColumnWalk(int32_t ACol, int32_t FromRow, int32_t ToRow, const std::function<void(double)>& Take);
  // Whether a column range reaches past the last display row with data
  // and is therefore counted in real rows.
  bool RealRowRange(int32_t ToRow) const;
  void NormalRange(int32_t& FromRow, int32_t& ToRow) const;
  // The same for the base cells of a row.
  void RowWalk(int32_t ARow, int32_t FromCol, int32_t ToCol, const std::function<void(double)>& Take);
  // Running numbers into the cells of Span, counted as AutoNumberStart,
  // AutoNumberOffset and AutoNumberDirection say.
  void AutoNumber(IGridCalcHost::TSpan Span, const std::function<void(int32_t At, int32_t Value)>& Write);

  IGridCalcHost& H;
  int32_t FAutoNumberStart = 0;
  int32_t FAutoNumberOffset = 0;
  TSortDirection FAutoNumberDirection;
};
