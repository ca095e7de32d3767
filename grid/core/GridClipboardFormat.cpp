// Copy, cut and paste of cells through the clipboard: tab-separated text,
// the grid stream and the top-left cell's rich text.
#include "grid/core/GridClipboardFormat.h"

#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/ZogDragDrop.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/base/RurGridUndoRedo.h"
#include "grid/base/rurutil.h"
#include "grid/core/GridSettings.h"
#include "platform/Clipbrd.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"

#include <QByteArray>
#include <QScopeGuard>
#include <QStringList>

#include <algorithm>

namespace {
const char* const ClipRtfFormatName = "Rich Text Format";

// A field written with its line breaks as LF or character 11 comes back
// without its enclosing quotes and with CR LF line breaks.
String ClipUnquoteField(String Field)
{
  if (!Field.contains(QLatin1Char('\n')))
    return Field;
  if (Field.startsWith(QLatin1Char('"')))
    Field.remove(0, 1);
  if (Field.endsWith(QLatin1Char('"')))
    Field.chop(1);
  Field.replace(QChar(11), QStringLiteral("\r\n"));
  return Field;
}

// Lines end at CR, an LF after it skipped; a final line break starts no
// line of its own.
QStringList ClipSplitLines(const String& Text)
{
  QStringList Lines;
  qsizetype Pos = 0;
  while (Pos < Text.size()) {
    qsizetype End = Text.indexOf(QLatin1Char('\r'), Pos);
    const bool HasBreak = End >= 0;
    if (!HasBreak)
      End = Text.size();
    Lines << Text.mid(Pos, End - Pos);
    Pos = End + (HasBreak ? 1 : 0);
    if (HasBreak && Pos < Text.size() && Text[Pos] == QLatin1Char('\n'))
      ++Pos;
  }
  return Lines;
}
} // namespace

// ---------------------------------------------------------------- copy and cut

String TGridClipboardFormat::CopyFuncStr(const TGridRect& Rect, bool Disjunct)
{
  Grid.FClipTopLeft = TPoint{Rect.Left, Rect.Top};
  const bool Multi = Rect.Top != Rect.Bottom;
  TMouseActions* MA = Grid.FMouseActions.get();
  const auto RowIncluded = [&](int32_t R) {
    if (!(MA->DisjunctRowSelect() && Disjunct && !MA->DisjunctColSelect()))
      return true;
    return Grid.RowMarked(R);
  };
  const auto ColIncluded = [&](int32_t C) { return !(MA->DisjunctColSelect() && Disjunct) || Grid.ColSelect(C); };
  if (Multi)
    Grid.ExportNotification(esExportStart, -1);
  // A first pass adds up the lengths, so that the text is built in one
  // buffer of its size; it announces each row, as a new row when the
  // rectangle reaches from the fixed rows to the footers, else as a
  // selected one.
  const TGridExportState FirstPassRow =
      Rect.Top <= Grid.FixedRows() - 1 && Rect.Bottom >= Grid.RowCount() - Grid.FixedFooters() - 1 ? esExportNewRow
                                                                                                   : esExportSelRow;
  qsizetype Length = 0;
  for (int32_t R = Rect.Top; R <= Rect.Bottom; ++R) {
    if (!RowIncluded(R))
      continue;
    if (Multi) {
      Grid.ExportNotification(FirstPassRow, R);
      ++Length;
    }
    for (int32_t C = Rect.Left; C <= Rect.Right; ++C) {
      if (ColIncluded(C))
        Length += Grid.SaveCell(Grid.RealColIndex(C), R).size() + 1;
    }
  }
  String Result;
  Result.reserve(Length);
  for (int32_t R = Rect.Top; R <= Rect.Bottom; ++R) {
    if (!RowIncluded(R))
      continue;
    if (Multi)
      Grid.ExportNotification(esExportNewRow, R);
    for (int32_t C = Rect.Left; C <= Rect.Right; ++C) {
      if (!ColIncluded(C))
        continue;
      String Text = Grid.SaveCell(Grid.RealColIndex(C), R);
      if (Text.startsWith(QStringLiteral("|\\")))
        Text = DecodeWideStr(Text);
      if (Text.contains(QLatin1Char('\r'))) {
        Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        Text = QLatin1Char('"') + Text + QLatin1Char('"');
      }
      // Other programs take the text form: rich text goes as its plain
      // text even when the grid's files keep the code.
      if (!Grid.FNavigation->CopyHTMLTagsToClipboard() && Text.contains(QStringLiteral("</")))
        Text = HTMLStrip(Text);
      else if (Text.contains(QStringLiteral("{\\")))
        Text = TZurEvoderOzod::PlainRichText(Text);
      if (Grid.ExcelClipboardFormat() && Grid.FMultilinecells && Text.contains(QStringLiteral("\r\n"))) {
        Text.replace(QStringLiteral("\r\n"), QString(QChar(11)));
        Text = QLatin1Char('"') + Text + QLatin1Char('"');
      }
      Result += Text;
      if (C != Rect.Right)
        Result += QLatin1Char('\t');
    }
    if (Multi)
      Result += QStringLiteral("\r\n");
  }
  if (Multi)
    Grid.ExportNotification(esExportDone, -1);
  return Result;
}

void TGridClipboardFormat::CopyRTFFunc(int32_t ACol, int32_t ARow)
{
  const String Text = Grid.GetCellEx(Grid.RealColIndex(ACol), ARow);
  if (!Text.contains(QStringLiteral("{\\")))
    return;
  // 16-bit characters with their 16-bit NUL, as the paste reads them.
  QByteArray Data(reinterpret_cast<const char*>(Text.utf16()), static_cast<qsizetype>(Text.size() * 2));
  Data.append(2, '\0');
  AddClipboardFormatData(QString::fromLatin1(ClipRtfFormatName), Data);
}

void TGridClipboardFormat::CopyFunc(const TGridRect& Rect, bool Disjunct)
{
  SetClipboardAsText(CopyFuncStr(Rect, Disjunct));
  if (Grid.FNavigation->AllowRTFClipboard())
    CopyRTFFunc(Rect.Left, Rect.Top);
  if (Grid.FNavigation->AllowFmtClipboard())
    Grid.CopyBinFunc(TRect{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom});
}

void TGridClipboardFormat::CopyToClipBoardAsHTML()
{
  const String HTML = Grid.SaveToHTMLString(String());
  // The plain text is the document itself: the offsets header of the
  // HTML clipboard format belongs to that format alone.
  SetClipboardHTML(HTML, HTML);
}

void TGridClipboardFormat::CopyToClipBoard()
{
  CopyFunc(TGridRect{Grid.GetSaveStartCol(), Grid.GetSaveStartRow(), Grid.GetSaveEndCol(), Grid.GetSaveEndRow()},
           false);
  Grid.FClipLastOp = coCopy;
}

void TGridClipboardFormat::CopySelectionToClipboard()
{
  Grid.CorrectSelection();
  TMouseActions* MA = Grid.FMouseActions.get();
  if (MA->DisjunctRowSelect()) {
    if (Grid.FNavigation->AllowFmtClipboard())
      CopyFunc(Grid.Selection(), false);
    else
      CopyFunc(TGridRect{Grid.FixedCols(), Grid.GetSaveStartRow(), Grid.ColCount() - Grid.FFixedRightCols - 1,
                         Grid.GetSaveEndRow()},
               true);
  } else if (!MA->DisjunctColSelect() || Grid.FNavigation->AllowFmtClipboard())
    CopyFunc(Grid.Selection(), false);
  else
    CopyFunc(TGridRect{Grid.GetSaveStartCol(), Grid.GetSaveStartRow(), Grid.GetSaveEndCol(), Grid.GetSaveEndRow()},
             true);
  Grid.FClipLastOp = coCopy;
}

void TGridClipboardFormat::CutToClipboard()
{
  const TGridRect R{Grid.GetSaveStartCol(), Grid.GetSaveStartRow(), Grid.GetSaveEndCol(), Grid.GetSaveEndRow()};
  CopyFunc(R, false);
  for (int32_t Row = R.Top; Row <= R.Bottom; ++Row)
    for (int32_t C = R.Left; C <= R.Right; ++C) {
      if (Grid.IsEditable(Grid.RealColIndex(C), Row) || Grid.FNavigation->AllowClipboardAlways())
        Grid.SetCellEx(Grid.RealColIndex(C), Row, String());
    }
  if (Grid.ShowModified()->Enabled())
    for (int32_t Row = R.Top; Row <= R.Bottom; ++Row)
      Grid.SetRowModified(Row, true);
  if (Grid.FNavigation->ClipboardCutAction() == caRemove && (Grid.Options() & RowSelectOption))
    Grid.RemoveRows(R.Top, R.Bottom - R.Top + 1);
  Grid.FClipLastOp = coCut;
}

void TGridClipboardFormat::CutSelectionToClipboard()
{
  const TGridRect S = Grid.Selection();
  CopySelectionToClipboard();
  TMouseActions* MA = Grid.FMouseActions.get();
  if (MA->DisjunctRowSelect()) {
    for (int32_t R = Grid.FixedRows(); R < Grid.RowCount(); ++R)
      if (Grid.RowMarked(R)) {
        Grid.ClearRows(R, 1);
        if (Grid.ShowModified()->Enabled())
          Grid.SetRowModified(R, true);
      }
  } else if (MA->DisjunctColSelect()) {
    for (int32_t C = Grid.FixedCols(); C < Grid.ColCount(); ++C)
      if (Grid.ColSelect(C))
        Grid.ClearCols(C, 1);
  } else {
    TRurGridUndoRedo* History = Grid.UndoRedo();
    if (History)
      History->StartSequence();
    for (int32_t R = S.Top; R <= S.Bottom; ++R) {
      for (int32_t C = S.Left; C <= S.Right; ++C) {
        const int32_t RC = Grid.RealColIndex(C);
        if (!Grid.IsEditable(RC, R) && !Grid.FNavigation->AllowClipboardAlways())
          continue;
        if (History)
          History->RegisterChange(RC, R, Grid.GetCellEx(RC, R), String());
        Grid.SetCellEx(RC, R, String());
        // The grid stream on the clipboard took the cell's look with it. A
        // cell left standing keeps its own: among them its read-only mark.
        if (Grid.FNavigation->AllowFmtClipboard())
          Grid.ClearPropRect(RC, R, RC, R);
      }
      if (Grid.ShowModified()->Enabled())
        Grid.SetRowModified(R, true);
    }
    if (History)
      History->StopSequence();
  }
  Grid.FClipLastOp = coCut;
  Grid.CellsChanged(TRect{S.Left, S.Top, S.Right, S.Bottom});
  if (Grid.FNavigation->ClipboardCutAction() == caRemove && (Grid.Options() & RowSelectOption)) {
    if (MA->DisjunctRowSelect()) {
      TIntList Rows(-1, -1);
      for (int32_t R = Grid.FixedRows(); R < Grid.RowCount(); ++R)
        if (Grid.RowMarked(R))
          Rows.Add(R);
      Grid.ClearRowSelect();
      Grid.RemoveRowList(&Rows);
    } else
      Grid.RemoveRows(S.Top, S.Bottom - S.Top + 1);
  }
  if (Grid.NumHiddenColumns() > 0)
    Grid.Invalidate();
}

// The row at which pasted lines make the grid grow: the row count, or the
// floating footer's row, which pasted text would overwrite and the
// footer's next calculation would wipe out. The grid grows above that row.
int32_t TGridClipboardFormat::ClipLastDataRow() const
{
  return Grid.FooterOnLastRow() ? Grid.RowCount() - 1 : Grid.RowCount();
}

void TGridClipboardFormat::SetSelectionAsText(const String& Value)
{
  const TGridRect S = Grid.Selection();
  int32_t J = S.Left, I = S.Top, MaxCol = S.Left, MaxRow = S.Top;
  const QStringList Lines = ClipSplitLines(Value);
  for (qsizetype L = 0; L < Lines.size(); ++L) {
    const bool More = L + 1 < Lines.size();
    const QStringList Fields = Lines[L].split(QLatin1Char('\t'));
    for (qsizetype F = 0; F < Fields.size(); ++F) {
      if (F + 1 == Fields.size() && Fields[F].isEmpty() && !More)
        break;
      // The grid grows before the cell is written, so nothing lands one
      // past its last column or row.
      if (J >= Grid.ColCount())
        Grid.SetColCount(J + 1);
      String Field = ClipUnquoteField(Fields[F]);
      if (Field.startsWith(u"|\\"))
        Field = EncodeWideStr(DecodeWideStr(Field));
      Grid.SetGridCell(Grid.RealColIndex(J), I, Field);
      MaxCol = std::max(MaxCol, J);
      MaxRow = std::max(MaxRow, I);
      ++J;
    }
    J = S.Left;
    if (More) {
      ++I;
      if (I >= ClipLastDataRow())
        Grid.SetRowCount(Grid.RowCount() + 1);
    }
  }
  Grid.CellsChanged(TRect{Grid.RealColIndex(S.Left), S.Top, Grid.RealColIndex(MaxCol), MaxRow});
}

// ---------------------------------------------------------------- paste

TPoint TGridClipboardFormat::PasteSize(const String& Text)
{
  TPoint Size{0, 0};
  int32_t Fields = 1;
  for (qsizetype I = 0; I < Text.size(); ++I) {
    const QChar Ch = Text[I];
    if (Ch == QLatin1Char('\t'))
      ++Fields;
    else if (Ch == QLatin1Char('\r')) {
      Size.X = std::max(Size.X, Fields);
      Fields = 1;
      if (I + 1 < Text.size() && Text[I + 1] == QLatin1Char('\n'))
        ++I;
      if (I + 1 < Text.size())
        ++Size.Y;
    }
  }
  if (!Text.isEmpty() && !Text.endsWith(QLatin1Char('\r')) && !Text.endsWith(QStringLiteral("\r\n")))
    Size.X = std::max(Size.X, Fields);
  return Size;
}

int32_t TGridClipboardFormat::PasteText(int32_t ACol, int32_t ARow, const String& Text, int32_t& Cols, int32_t& Rows)
{
  Cols = 0;
  Rows = 0;
  if (ACol < 0 || ARow < 0)
    return 0;
  if (!(Grid.Options() & EditingOption) && !Grid.FNavigation->AllowClipboardAlways() &&
      !Grid.FMouseActions->RangeSelectAndEdit())
    return 0;
  const int32_t Hidden = Grid.SaveHiddenCells() ? Grid.FNumHidden : 0;
  const bool Insert = Grid.FNavigation->ClipboardPasteAction() == paInsert;
  TRurGridUndoRedo* History = Grid.UndoRedo();
  if (History)
    History->StartSequence();
  int32_t Count = 0, J = ACol, I = ARow, MaxCol = ACol, MaxRow = ARow;
  bool Stored = false;
  // A cell lies in the grid when its index is below the count: writing at
  // the count itself would reach one past the last column or row. So the
  // grid grows before a field beyond its last column, but not for an empty
  // last field of a line, which would only add an empty column.
  const auto PasteField = [&](String Field, bool LastOfLine) {
    Field = ClipUnquoteField(Field);
    if (J >= Grid.ColCount() + Hidden && Grid.FNavigation->AllowClipboardColGrow() && !(LastOfLine && Field.isEmpty()))
      Grid.SetColCount(J + 1 - Hidden);
    if (J >= Grid.ColCount() + Hidden || I >= Grid.RowCount())
      return false;
    const int32_t RC = Grid.SaveHiddenCells() ? J : Grid.RealColIndex(J);
    if (!Grid.IsEditable(RC, I) && !Grid.FNavigation->AllowClipboardAlways())
      return true;
    bool Allow = true;
    const bool Wide = Field.startsWith(u"|\\");
    if (Wide) {
      String Decoded = DecodeWideStr(Field);
      if (Grid.OnClipboardBeforePasteWideCell)
        Grid.OnClipboardBeforePasteWideCell(&Grid, J, I, Decoded, Allow);
      Field = EncodeWideStr(Decoded);
    } else {
      Grid.DoClipboardBeforePasteCell(&Grid, J, I, Field, Allow);
    }
    if (Allow) {
      Grid.PasteInCell(J, I, Field);
      if (!Wide)
        Grid.DoClipboardAfterPasteCell(&Grid, J, I, Field);
      else if (Grid.OnClipboardAfterPasteWideCell)
        Grid.OnClipboardAfterPasteWideCell(&Grid, J, I, DecodeWideStr(Field));
      Stored = true;
      MaxCol = std::max(MaxCol, J);
      MaxRow = std::max(MaxRow, I);
    }
    return true;
  };
  const QStringList Lines = ClipSplitLines(Text);
  for (qsizetype L = 0; L < Lines.size(); ++L) {
    const String& Line = Lines[L];
    const bool MoreText = L + 1 < Lines.size();
    ++Rows;
    Grid.ExportNotification(Grid.FPasteAll ? esExportNewRow : esExportSelRow, I);
    if (!Line.isEmpty() && Insert)
      Grid.InsertRows(I, 1);
    const QStringList Fields = Line.split(QLatin1Char('\t'));
    if (Fields.size() > 1)
      Cols = static_cast<int32_t>(Fields.size());
    for (qsizetype F = 0; F + 1 < Fields.size(); ++F) {
      PasteField(Fields[F], false);
      ++Count;
      ++J;
    }
    const String Last = Fields.last();
    if (!Last.isEmpty() || MoreText) {
      if (PasteField(Last, true))
        ++J;
      ++Count;
    }
    J = ACol;
    if (MoreText) {
      ++I;
      if (I >= ClipLastDataRow() && Grid.FNavigation->AllowClipboardRowGrow())
        Grid.SetRowCount(Grid.RowCount() + 1);
    }
  }
  Rows = std::max(0, Rows - 1);
  if (History)
    History->StopSequence();
  Grid.PasteNotify(Grid.ClipTopLeft(), TRect{ACol, ARow, MaxCol, MaxRow}, Grid.ClipLastOp());
  if (Stored)
    Grid.CellsChanged(TRect{Grid.RealColIndex(ACol), ARow, Grid.RealColIndex(MaxCol), MaxRow});
  return Count;
}

int32_t TGridClipboardFormat::PasteFunc(int32_t ACol, int32_t ARow, int32_t& Cols, int32_t& Rows)
{
  const String CellsFormat = QString::fromLatin1(zogdd::GridCellsMime);
  if (Grid.DoAllowFmtPaste() && ClipboardHasFormat(CellsFormat))
    return Grid.PasteBinFunc(ClipboardFormatData(CellsFormat), ACol, ARow, Cols, Rows);
  const String RtfFormat = QString::fromLatin1(ClipRtfFormatName);
  if (Grid.FNavigation->AllowRTFClipboard() && ClipboardHasFormat(RtfFormat)) {
    const QByteArray Data = ClipboardFormatData(RtfFormat);
    String Text = QString::fromUtf16(reinterpret_cast<const char16_t*>(Data.constData()), Data.size() / 2);
    const qsizetype Nul = Text.indexOf(QChar(0));
    if (Nul >= 0)
      Text.truncate(Nul);
    if (Grid.IsEditable(Grid.RealColIndex(ACol), ARow))
      Grid.PasteInCell(ACol, ARow, Text);
    Cols = 1;
    Rows = 1;
    return 0;
  }
  if (!ClipboardHasText())
    return 0;
  const String Text = ClipboardAsText();
  return Text.isEmpty() ? 0 : PasteText(ACol, ARow, Text, Cols, Rows);
}

void TGridClipboardFormat::PasteFromClipboard()
{
  Grid.ExportNotification(esExportStart, -1);
  Grid.FPasteAll = true;
  int32_t Cols = 0, Rows = 0;
  const int32_t C = Grid.GetSaveStartCol(), R = Grid.GetSaveStartRow();
  PasteFunc(C, R, Cols, Rows);
  Grid.ExportNotification(esExportDone, -1);
  Grid.DoClipboardPasteDone(TGridRect{C, R, C + Cols, R + Rows});
  Grid.CellsLoaded();
}

void TGridClipboardFormat::PasteSelectionFromClipboard()
{
  Grid.ExportNotification(esExportStart, -1);
  Grid.FPasteAll = false;
  Grid.CorrectSelection();
  const TGridRect S = Grid.Selection();
  const int32_t Left = (Grid.Options() & RowSelectOption) ? Grid.FixedCols() : S.Left;
  int32_t Cols = 0, Rows = 0;
  const bool FromStream = Grid.DoAllowFmtPaste() && ClipboardHasFormat(QString::fromLatin1(zogdd::GridCellsMime));
  const int32_t N = PasteFunc(Left, S.Top, Cols, Rows);
  if (!Grid.FNavigation->AllowSmartClipboard()) {
    Grid.DoClipboardPasteDone(TGridRect{S.Left, S.Top, S.Left + Cols, S.Top + Rows});
    Grid.CellsLoaded();
    return;
  }
  const int32_t Cells = (S.Right - S.Left + 1) * (S.Bottom - S.Top + 1);
  if (N >= Cells)
    return;
  if (PasteSmart(S, N)) {
    // A series ends the paste with the cells it changed; the rows
    // announced since the start are closed first.
    Grid.ExportNotification(esExportDone, -1);
    Grid.CellsChanged(TRect{S.Left, S.Top, S.Right, S.Bottom});
    return;
  }
  // A row (or column) pasted into a wider block repeats down (or across)
  // it, each row (column) current in turn as a paste at it would have it.
  // A text paste counts its lines less one and its fields only with tabs;
  // the grid's own cells count their rows and columns.
  const int32_t BlockRows = FromStream ? Rows : Rows + 1;
  const int32_t BlockCols = FromStream ? Cols : std::max(Cols, 1);
  if (S.Top < S.Bottom && S.Left < S.Right && (BlockRows == 1 || BlockCols == 1)) {
    const auto Restore = qScopeGuard([&] { Grid.SetSelection(S); });
    int32_t MoreCols = 0, MoreRows = 0;
    if (BlockRows == 1) {
      for (int32_t R = S.Top + 1; R <= S.Bottom; ++R) {
        Grid.SetRow(R);
        PasteFunc(Left, R, MoreCols, MoreRows);
      }
    } else {
      for (int32_t C = S.Left + 1; C <= S.Right; ++C) {
        Grid.SetCol(C);
        PasteFunc(C, S.Top, MoreCols, MoreRows);
      }
    }
  }
  Grid.ExportNotification(esExportDone, -1);
  Grid.CellsChanged(TRect{S.Left, S.Top, S.Right, S.Bottom});
  Grid.DoClipboardPasteDone(S);
  Grid.CellsLoaded();
}

bool TGridClipboardFormat::PasteSmart(const TGridRect& S, int32_t N)
{
  const bool Always = Grid.FNavigation->AllowClipboardAlways();
  const auto Writable = [&](int32_t C, int32_t R) { return Always || Grid.IsEditable(Grid.RealColIndex(C), R); };
  // Each cell but the selection's first asks the paste events; a filled
  // cell is told to PasteNotify on its own, a repeated block as a whole.
  const auto Put = [&](int32_t C, int32_t R, String Value, bool Notify) {
    const bool First = C == S.Left && R == S.Top;
    bool Allow = true;
    if (!First)
      Grid.DoClipboardBeforePasteCell(&Grid, C, R, Value, Allow);
    if (!Allow)
      return;
    Grid.PasteInCell(C, R, Value);
    if (Notify)
      Grid.PasteNotify(Grid.ClipTopLeft(), TRect{C, R, C, R}, coCopy);
    if (!First)
      Grid.DoClipboardAfterPasteCell(&Grid, C, R, Value);
  };
  Grid.PasteStart();
  if (N == 1) {
    const int32_t RC = Grid.RealColIndex(S.Left);
    String Value = Grid.GetCellEx(RC, S.Top);
    bool Checked = false;
    if (Grid.HasCheckBox(RC, S.Top) && Grid.GetCheckBoxState(RC, S.Top, Checked))
      Value = Checked ? Grid.GetCheckTrue(RC, S.Top) : Grid.GetCheckFalse(RC, S.Top);
    for (int32_t R = S.Top; R <= S.Bottom; ++R)
      for (int32_t C = S.Left; C <= S.Right; ++C)
        if (Writable(C, R))
          Put(C, R, Value, true);
  }
  Grid.PasteDone();
  const bool OneCol = S.Left == S.Right, OneRow = S.Top == S.Bottom;
  if (N <= 1 || !(OneCol || OneRow))
    return false;
  const String V1 = Grid.GetCellEx(Grid.RealColIndex(S.Left), S.Top);
  const String V2 = OneCol ? Grid.GetCellEx(Grid.RealColIndex(S.Left), S.Top + 1)
                           : Grid.GetCellEx(Grid.RealColIndex(S.Left + 1), S.Top);
  const int32_t Length = OneCol ? S.Bottom - S.Top + 1 : S.Right - S.Left + 1;
  const auto CellAt = [&](int32_t K) { return OneCol ? TPoint{S.Left, S.Top + K} : TPoint{S.Left + K, S.Top}; };
  const QChar TimeSep = FormatSettings.TimeSeparator;
  const auto DateLike = [&](const String& V) { return IsDateStr(V) || V.contains(TimeSep); };
  if (DateLike(V1) && DateLike(V2)) {
    PasteDateSeries(V1, V2, Length, CellAt, Writable);
    return true;
  }
  const QChar Dec = FormatSettings.DecimalSeparator;
  double F1 = 0, F2 = 0;
  int32_t I1 = 0, I2 = 0;
  if (V1.contains(Dec) || V2.contains(Dec)) {
    // A decimal series it is; one that does not convert ends before it
    // begins.
    if (!TryStrToFloat(V1, F1) || !TryStrToFloat(V2, F2))
      return true;
    double Value = F1;
    for (int32_t K = 0; K < Length; ++K) {
      const TPoint P = CellAt(K);
      if (Writable(P.X, P.Y))
        Grid.SetCellEx(Grid.RealColIndex(P.X), P.Y, Format(Grid.FloatFormat(), {Value}));
      Value += F2 - F1;
    }
    return true;
  }
  if (TryStrToInt(V1, I1) && TryStrToInt(V2, I2)) {
    int64_t Value = I1;
    for (int32_t K = 0; K < Length; ++K) {
      const TPoint P = CellAt(K);
      if (Writable(P.X, P.Y))
        Grid.SetCellEx(Grid.RealColIndex(P.X), P.Y, IntToStr(Value));
      Value += int64_t(I2) - I1;
    }
    return true;
  }
  // Otherwise the pasted block (its N cells) repeats over the rest of the
  // selection.
  for (int32_t K = N; K < Length; ++K) {
    const TPoint P = CellAt(K), From = CellAt(K - N);
    if (Writable(P.X, P.Y))
      Put(P.X, P.Y, Grid.GetCellEx(Grid.RealColIndex(From.X), From.Y), false);
  }
  if (N < Length) {
    const TPoint From = CellAt(N), To = CellAt(Length - 1);
    Grid.PasteNotify(TPoint{S.Left, S.Top}, TRect{From.X, From.Y, To.X, To.Y}, coCopy);
  }
  return false;
}

void TGridClipboardFormat::PasteDateSeries(const String& V1, const String& V2, int32_t Length,
                                           const std::function<TPoint(int32_t)>& CellAt,
                                           const std::function<bool(int32_t, int32_t)>& Writable)
{
  // A text that does not convert, or a day the next month lacks, ends the
  // series where it is: the cells filled so far keep their dates.
  try {
    const TDateTime T1 = StrToDateTime(V1), T2 = StrToDateTime(V2);
    uint16_t Y1 = 0, M1 = 0, D1 = 0, Y2 = 0, M2 = 0, D2 = 0;
    DecodeDate(T1, Y1, M1, D1);
    DecodeDate(T2, Y2, M2, D2);
    const bool AsDate = V1.contains(FormatSettings.DateSeparator);
    TDateTime Value = T1;
    for (int32_t K = 0; K < Length; ++K) {
      const TPoint P = CellAt(K);
      if (Writable(P.X, P.Y))
        Grid.SetCellEx(Grid.RealColIndex(P.X), P.Y, AsDate ? DateToStr(Value) : TimeToStr(Value));
      Value = GetNextDate(Value, int32_t(Y2) - Y1, int32_t(M2) - M1, int32_t(D2) - D1, T2 - T1);
    }
  } catch (const EConvertError&) {
  }
}
