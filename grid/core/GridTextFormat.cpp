// The grid's line-based text format: a size line, "cw" column-width lines
// and one "col,row,text" line per non-empty cell, as a file (string list,
// absolute coordinates) or as a stream of UTF-16LE lines (coordinates
// relative to the save start, several grids one after another).
#include "grid/core/GridTextFormat.h"

#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridSaveRange.h"

#include "grid/base/rurutil.h"
#include "grid/core/GridFileProgress.h"
#include "grid/core/GridFileRead.h"
#include "platform/Application.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <limits>

namespace gridtextfile {

// A size line is untrusted: beyond these the file is taken as corrupt
// rather than letting it allocate without limit.
constexpr int64_t MaxCols = 65536;
// Both limits are tested after the fixed-cell or save-start offset has been added, on 64-bit sums,
// so a huge count in the size line cannot wrap round and pass.
constexpr int64_t MaxRows = 16 * 1024 * 1024;
// Widths are kept in 16 bits.
constexpr int32_t MaxWidth = std::numeric_limits<int16_t>::max();

// A cell line begins with its column number, so the two letters are enough to tell the kinds of
// line apart.
bool IsWidthLine(const String& L) { return L.startsWith(QStringLiteral("cw")); }

void WriteStreamLine(TStream& Stream, const String& Line)
{
  // Two bytes for each UTF-16 unit plus four for the CR LF, low byte first whatever the machine's
  // byte order: "A" is written as 41 00.
  QByteArray Raw;
  Raw.reserve((Line.size() + 2) * 2);
  for (const QChar Ch : Line) {
    Raw.append(static_cast<char>(Ch.unicode() & 0xFF));
    Raw.append(static_cast<char>(Ch.unicode() >> 8));
  }
  // The length must be given: the literal holds NUL bytes, and an append that measured the string
  // would stop after the CR's first byte.
  Raw.append("\r\0\n\0", 4);
  Stream.WriteBuffer(Raw.constData(), static_cast<int32_t>(Raw.size()));
}

// 16-bit characters up to a CR or the end; the LF after the CR is consumed.
String ReadStreamLine(TStream& Stream)
{
  String Line;
  uint8_t B[2];
  // A short read ends the line too, so the last line of a stream needs no CR LF, and a single odd
  // byte at the end is dropped.
  while (Stream.Read(B, 2) == 2) {
    const char16_t Ch = static_cast<char16_t>(B[0] | (B[1] << 8));
    if (Ch == u'\r') {
      Stream.Read(B, 2);
      break;
    }
    Line.append(QChar(Ch));
  }
  return Line;
}

bool AtEnd(TStream& Stream) { return Stream.Position() >= Stream.Size(); }

} // namespace gridtextfile

// All lines are gathered in memory and written by the last statement, so an exception during the
// export leaves an existing file as it was.
void TGridTextFormat::SaveToFile(const String& FileName, bool Unicode)
{
  const TGridSaveRange Range(Grid);
  const int32_t Hidden = Range.Hidden;
  TStringList L;
  // The column count includes the hidden columns. When there are some, the "cw" lines below take
  // their widths from AllColWidths instead of ColWidths.
  L.Add(IntToStr(Grid.GetSaveColCount() + Hidden) + u',' + IntToStr(Grid.GetSaveRowCount()));
  const int32_t C0 = Range.FirstCol, C1 = Range.LastCol;
  for (int32_t C = C0; C <= C1; ++C)
    L.Add(QStringLiteral("cw ") + IntToStr(C) + u',' + IntToStr(Hidden > 0 ? Grid.AllColWidths(C) : Grid.ColWidths(C)));
  TGridFileProgress Progress(Grid);
  const int32_t R0 = Range.FirstRow;
  Grid.ExportNotification(esExportStart, R0);
  for (int32_t R = R0; R <= Range.LastRow; ++R) {
    Grid.ExportNotification(esExportNextRow, R);
    for (int32_t C = C0; C <= C1; ++C) {
      const String Text = Range.Text(C, R);
      // Empty cells get no line. LfToFile recodes the line breaks in the text, because the reader
      // takes each line of the file as one cell.
      if (!Text.isEmpty())
        L.Add(IntToStr(C) + u',' + IntToStr(R) + u',' + LfToFile(Text));
    }
    Progress.Report(R, Grid.GetSaveRowCount() - 1);
  }
  Grid.ExportNotification(esExportDone, -1);
  L.SaveToFile(FileName, Unicode ? TTextEncoding::UTF16 : TTextEncoding::Ansi);
}

void TGridTextFormat::LoadFromFile(const String& FileName)
{
  using namespace gridtextfile;
  TStringList L;
  LoadGridFileLines(L, FileName, TTextEncoding::Ansi);
  const auto Corrupt = [&] {
    return ERurGridError(QStringLiteral("File contains no data or corrupt file ") + FileName);
  };
  if (L.Count() == 0)
    throw Corrupt();
  // The size line counts only what was saved, so fixed columns or rows left out of the file are
  // added back: "3,10" with one fixed column and one fixed row, neither saved, gives a grid of 4
  // by 11. Cell lines hold absolute coordinates and get no such offset.
  const int32_t ColOffset = Grid.SaveFixedCells() || Grid.SaveFixedCols() ? 0 : Grid.FixedCols();
  const int32_t RowOffset = Grid.SaveFixedCells() || Grid.SaveFixedRows() ? 0 : Grid.FixedRows();
  const String Size = L[0];
  // An empty size line keeps the grid's present size, which the test after this block still
  // requires to be above zero.
  if (!Size.isEmpty()) {
    const qsizetype P = Size.indexOf(u',');
    const int64_t Cols = int64_t(MStrToInt(P < 0 ? Size : Size.left(P))) + ColOffset;
    const int64_t Rows = int64_t(MStrToInt(P < 0 ? String() : Size.mid(P + 1))) + RowOffset;
    if (Cols <= 0 || Rows <= 0 || Cols > MaxCols || Rows > MaxRows)
      throw Corrupt();
    Grid.SetColCount(static_cast<int32_t>(Cols));
    Grid.SetRowCount(static_cast<int32_t>(Rows));
  }
  if (Grid.ColCount() <= 0 || Grid.RowCount() <= 0)
    throw Corrupt();

  TGridFileProgress Progress(Grid);
  Grid.BeginUpdate();
  {
    // The guard pairs BeginUpdate with EndUpdate even when a line throws. Its block closes before
    // CellsChanged and CellsLoaded, so both run after the update has ended.
    const auto End = qScopeGuard([this] { Grid.EndUpdate(); });
    for (int32_t I = 1; I < L.Count(); ++I) {
      const String& Line = L[I];
      if (IsWidthLine(Line)) {
        // The search starts behind "cw ": in "cw 2,64" the comma is at 4, giving column 2 and
        // width 64.
        const qsizetype P = Line.indexOf(u',', 3);
        if (P < 0)
          continue;
        const int32_t C = MStrToInt(Line.mid(3, P - 3).trimmed());
        const int32_t W = MStrToInt(Line.mid(P + 1, 255));
        if (C >= 0 && C < Grid.ColCount() && W >= 0 && W <= MaxWidth)
          Grid.SetColWidths(C, W);
        continue;
      }
      // Only the first two commas separate fields, so the text may hold more: "2,5,a,b" puts "a,b"
      // in column 2, row 5. Lines with fewer than two commas are skipped.
      const qsizetype P1 = Line.indexOf(u',');
      const qsizetype P2 = P1 < 0 ? -1 : Line.indexOf(u',', P1 + 1);
      if (P2 < 0)
        continue;
      const int32_t C = MStrToInt(Line.left(P1));
      const int32_t R = MStrToInt(Line.mid(P1 + 1, P2 - P1 - 1));
      if (C >= 0 && C < Grid.ColCount() && R >= 0 && R < Grid.RowCount())
        Grid.LoadCell(Grid.RealColIndex(C), R, FileToLf(Line.mid(P2 + 1), Grid.Multilinecells()));
      Progress.Report(R, Grid.RowCount() - 1);
      // Event handlers can run here in the middle of the load. The bounds above are therefore read
      // from the grid again for each line, not remembered from the size line.
      if (Application)
        Application->ProcessMessages();
    }
  }
  Grid.CellsChanged(TRect{0, 0, Grid.ColCount(), Grid.RowCount()});
  Grid.CellsLoaded();
}

void TGridTextFormat::SaveToStream(TStream& Stream)
{
  using namespace gridtextfile;
  WriteStreamLine(Stream, IntToStr(Grid.GetSaveColCount()) + u',' + IntToStr(Grid.GetSaveRowCount()));
  // Widths are written for every column of the grid under its absolute index, even outside the
  // save range; only the cell lines below are relative to the save start.
  for (int32_t I = 0; I < Grid.ColCount(); ++I)
    WriteStreamLine(Stream, QStringLiteral("cw ") + IntToStr(I) + u',' + IntToStr(Grid.ColWidths(I)));
  const int32_t C0 = Grid.GetSaveStartCol();
  const int32_t R0 = Grid.GetSaveStartRow();
  Grid.ExportNotification(esExportStart, R0);
  for (int32_t R = R0; R <= Grid.GetSaveEndRow(); ++R) {
    Grid.ExportNotification(esExportNextRow, R);
    for (int32_t C = C0; C <= Grid.GetSaveEndCol(); ++C) {
      const String Text = Grid.SaveCell(Grid.RealColIndex(C), R);
      // With the save start at column 1, row 1, the cell at column 3, row 4 is written as
      // "2,3,text".
      if (!Text.isEmpty())
        WriteStreamLine(Stream, IntToStr(C - C0) + u',' + IntToStr(R - R0) + u',' + LfToFile(Text));
    }
  }
  Grid.ExportNotification(esExportDone, -1);
}

void TGridTextFormat::LoadFromStream(TStream& Stream)
{
  using namespace gridtextfile;
  const int32_t C0 = Grid.GetSaveStartCol();
  const int32_t R0 = Grid.GetSaveStartRow();
  if (!AtEnd(Stream)) {
    const String Size = ReadStreamLine(Stream);
    if (!Size.isEmpty()) {
      const qsizetype P = Size.indexOf(u',');
      const int64_t Cols = int64_t(StrToInt(P < 0 ? Size : Size.left(P))) + C0;
      const int64_t Rows = int64_t(StrToInt(P < 0 ? String() : Size.mid(P + 1))) + R0;
      // A count of zero is accepted here, while LoadFromFile refuses it.
      if (Cols < 0 || Rows < 0 || Cols > MaxCols || Rows > MaxRows)
        throw EReadError(QStringLiteral("Stream read error"));
      Grid.SetColCount(static_cast<int32_t>(Cols));
      Grid.SetRowCount(static_cast<int32_t>(Rows));
    }
  }
  // Set up only after the size line: a bad size throws before it and notifies nothing, while a bad
  // number further on still reports the cells loaded up to then.
  const auto Loaded = qScopeGuard([this] {
    Grid.CellsChanged(TRect{0, 0, Grid.ColCount(), Grid.RowCount()});
    Grid.CellsLoaded();
  });
  while (!AtEnd(Stream)) {
    // Remembered before the line is read, so that a line belonging to the next grid can be given
    // back.
    const int64_t Mark = Stream.Position();
    const String Line = ReadStreamLine(Stream);
    if (IsWidthLine(Line)) {
      const String Rest = Line.mid(3);
      const qsizetype P = Rest.indexOf(u',');
      const int32_t C = StrToInt(P < 0 ? Rest : Rest.left(P));
      const int32_t W = StrToInt(P < 0 ? String() : Rest.mid(P + 1));
      // The widths of another grid's columns may outnumber this one's.
      if (C >= 0 && C < Grid.ColCount() && W >= 0 && W <= MaxWidth)
        Grid.SetColWidths(C, W);
      continue;
    }
    // A size line such as "5,10" has a single comma, which leaves P2 at -1 and ends this grid's
    // data.
    const qsizetype P1 = Line.indexOf(u',');
    const qsizetype P2 = P1 < 0 ? -1 : Line.indexOf(u',', P1 + 1);
    if (P2 < 0) {
      // The next grid's size line: leave it for the next reader.
      Stream.SetPosition(Mark);
      break;
    }
    // Reverses the shift made by SaveToStream, using this grid's own save start: "2,3,text" with a
    // start of 1,1 goes to column 3, row 4. The sum is 64-bit so that it cannot overflow before
    // the range test, and cells outside the grid are dropped.
    const int64_t C = int64_t(StrToInt(Line.left(P1))) + C0;
    const int64_t R = int64_t(StrToInt(Line.mid(P1 + 1, P2 - P1 - 1))) + R0;
    if (C >= 0 && C < Grid.ColCount() && R >= 0 && R < Grid.RowCount())
      Grid.LoadCell(Grid.RealColIndex(static_cast<int32_t>(C)), static_cast<int32_t>(R),
                    FileToLf(Line.mid(P2 + 1), Grid.Multilinecells()));
  }
}
