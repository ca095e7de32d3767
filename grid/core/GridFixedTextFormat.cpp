// Column-aligned plain text: the aligned ASCII export, and fixed-width
// export and import by column widths or field positions.
#include "grid/core/GridFixedTextFormat.h"

#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridSaveRange.h"

#include "grid/core/GridFileRead.h"

#include "grid/base/IntList.h"
#include "platform/Forms.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"

#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace gridfixedtext {

const QString CrLf = QStringLiteral("\r\n");

// The lines of a cell text split at CR, an LF after it dropped.
QStringList CellLines(const String& Text)
{
  QStringList Lines;
  qsizetype Start = 0;
  for (;;) {
    const qsizetype P = Text.indexOf(u'\r', Start);
    if (P < 0) {
      Lines.append(Text.mid(Start));
      return Lines;
    }
    Lines.append(Text.mid(Start, P - Start));
    Start = P + 1;
    if (Start < Text.size() && Text[Start] == u'\n')
      ++Start;
  }
}

// A fixed-width record is one line: the lines of a cell joined by a space.
String OneLine(const String& Text) { return CellLines(Text).join(u' '); }

String Aligned(String Text, TAlignment Align, int32_t Width)
{
  if (Align == taRightJustify) {
    if (Text.size() < Width)
      Text = String(Width - Text.size(), u' ') + Text;
  } else if (Align == taCenter) {
    while (Text.size() < Width)
      Text = u' ' + Text + u' ';
  }
  return Text;
}

} // namespace gridfixedtext

int32_t TGridFixedTextFormat::MaxCharsInCol(int32_t ACol)
{
  using namespace gridfixedtext;
  qsizetype Max = 0;
  for (int32_t R = 0; R < Grid.RowCount(); ++R) {
    const String Text = Grid.SaveCell(ACol, R);
    if (Grid.Multilinecells()) {
      for (const QString& L : CellLines(Text))
        Max = std::max(Max, L.size());
    } else {
      const qsizetype P = Text.indexOf(u'\r');
      Max = std::max(Max, P < 0 ? Text.size() : P);
    }
  }
  return static_cast<int32_t>(Max);
}

void TGridFixedTextFormat::SaveToASCII(const String& FileName, bool Unicode)
{
  SaveToASCIIInt(FileName, false, Unicode);
}

void TGridFixedTextFormat::AppendToASCII(const String& FileName, bool Unicode)
{
  SaveToASCIIInt(FileName, true, Unicode);
}

void TGridFixedTextFormat::SaveToASCIIInt(const String& FileName, bool Append, bool Unicode)
{
  using namespace gridfixedtext;
  const TCursor OldCursor = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  const auto RestoreCursor = qScopeGuard([&] { Screen->SetCursor(OldCursor); });

  TStringList Lines;
  if (Append && FileExists(FileName))
    LoadGridFileLines(Lines, FileName, TTextEncoding::Ansi);
  const int32_t Hidden = Grid.SaveHiddenCells() ? Grid.NumHiddenColumns() : 0;
  // From the save range's start, but on to the grid's last column and row:
  // the right fixed columns and the footers are written too.
  const int32_t ColOffset = Grid.GetSaveStartCol();
  const int32_t RowOffset = Grid.GetSaveStartRow();

  // Exported columns in order, with their real column, width and the
  // offset at which their text starts on a line.
  struct TAsciiCol {
    int32_t Display, Real, Width, Offset;
  };
  std::vector<TAsciiCol> Cols;
  int32_t Offset = 0;
  for (int32_t C = ColOffset; C < Grid.ColCount() + Hidden; ++C) {
    const int32_t Real = Grid.SaveHiddenCells() ? C : Grid.RealColIndex(C);
    const int32_t W = MaxCharsInCol(Real);
    Cols.push_back({C, Real, W, Offset});
    Offset += W + 1;
  }

  Grid.ExportNotification(esExportStart, RowOffset);
  for (int32_t R = RowOffset; R < Grid.RowCount(); ++R) {
    Grid.ExportNotification(esExportNextRow, R);
    String Line;
    QStringList More;
    for (const TAsciiCol& C : Cols) {
      String Text = Grid.SaveCell(C.Real, R);
      const TAlignment Align = Grid.GetCellAlignment(C.Display < Grid.ColCount() ? C.Display : C.Real, R).first;
      if (Text.contains(CrLf)) {
        const QStringList Parts = Text.split(CrLf);
        Text = Parts[0];
        if (Grid.Multilinecells()) {
          for (qsizetype K = 1; K < Parts.size(); ++K) {
            if (More.size() < K)
              More.append(String());
            String& Cont = More[K - 1];
            if (Cont.size() < C.Offset)
              Cont += String(C.Offset - Cont.size(), u' ');
            Cont += Aligned(Parts[K], Align, C.Width);
          }
        }
      }
      Text = Aligned(Text, Align, C.Width);
      if (C.Width - Text.size() >= 0)
        Text += String(C.Width - Text.size() + 1, u' ');
      Line += Text;
    }
    Lines.Add(Line);
    for (const QString& Cont : More)
      Lines.Add(Cont);
  }
  Grid.ExportNotification(esExportDone, -1);
  Lines.SaveToFile(FileName, Unicode ? Grid.Encoding() : TTextEncoding::Ansi);
}

void TGridFixedTextFormat::SaveToFixed(const String& FileName, TIntList* Positions)
{
  using namespace gridfixedtext;
  // The file is begun first, so that a place it cannot go is told before
  // the export starts; it takes the old one's place only once whole.
  TReplacingFile F;
  const auto Refuse = [&FileName] {
    throw ERurGridError(QStringLiteral("Cannot Create file ") + FileName + QStringLiteral(". ") +
                        SysErrorMessage(errno));
  };
  if (!F.Open(FileName))
    Refuse();
  const TGridSaveRange Range(Grid);
  const int32_t C0 = Range.FirstCol, C1 = Range.LastCol;
  // A width chosen here fits the column's longest record text, so nothing
  // the export sized itself is cut.
  for (int32_t C = C0 + Positions->Count(); C <= C1; ++C) {
    qsizetype Max = 0;
    for (int32_t R = Range.FirstRow; R <= Range.LastRow; ++R)
      Max = std::max(Max, OneLine(Range.Text(C, R)).size());
    Positions->Add(static_cast<int32_t>(Max) + 1);
  }
  TStringList Lines;
  Grid.ExportNotification(esExportStart, Range.FirstRow);
  for (int32_t R = Range.FirstRow; R <= Range.LastRow; ++R) {
    Grid.ExportNotification(esExportNextRow, R);
    String Line;
    for (int32_t C = C0; C <= C1; ++C) {
      const int32_t W = std::max(0, Positions->GetInteger(C - C0));
      String Text = OneLine(Range.Text(C, R));
      if (Text.size() > W)
        Text.truncate(W);
      else
        Text += String(W - Text.size(), u' ');
      Line += Text;
    }
    Lines.Add(Line);
  }
  Grid.ExportNotification(esExportDone, -1);
  TMemoryStream Text;
  Lines.SaveToStream(Text, TTextEncoding::Ansi);
  if (!F.Write(Text.Memory(), static_cast<size_t>(Text.Size())) || !F.Commit())
    Refuse();
}

void TGridFixedTextFormat::LoadFromFixed(const String& FileName, TIntList* Positions, bool DoTrim, int32_t MaxRows)
{
  TStringList Lines;
  try {
    LoadGridFileLines(Lines, FileName, TTextEncoding::Ansi);
  } catch (const EFOpenError& E) {
    throw ERurGridError(
        GridFileRefusal(FileName, QStringLiteral("File ") + FileName + QStringLiteral(" not found"), E));
  }
  const int32_t N = Positions->Count();
  std::vector<int32_t> P;
  for (int32_t K = 0; K < N; ++K)
    P.push_back(Positions->GetInteger(K));
  std::sort(P.begin(), P.end());
  for (int32_t K = 0; K < N; ++K)
    Positions->SetInteger(K, P[static_cast<size_t>(K)]);
  if (N < 2)
    return;
  const int32_t C0 = Grid.GetSaveStartCol();
  Grid.SetColCount(std::max(Grid.FixedCols() + N - 1, C0 + N - 1));
  int32_t Row = Grid.GetSaveStartRow();
  // Rows for every line read, made at once: each growth costs the height of
  // the grid, so a row at a time would cost the square of the lines.
  const int64_t ToRead = MaxRows == -1 ? Lines.Count() : std::min<int64_t>(Lines.Count(), std::max(1, MaxRows));
  if (ToRead > 0 && Row + ToRead > Grid.RowCount())
    Grid.SetRowCount(static_cast<int32_t>(Row + ToRead));
  Grid.BeginUpdate();
  {
    const auto End = qScopeGuard([this] { Grid.EndUpdate(); });
    for (int32_t I = 0; I < Lines.Count(); ++I) {
      if (Row >= Grid.RowCount())
        Grid.SetRowCount(Row + 1);
      const String& Line = Lines[I];
      for (int32_t K = 1; K < N; ++K) {
        // Positions before the first character start at it.
        const int32_t From = std::max(1, P[static_cast<size_t>(K - 1)]);
        const int32_t Len = std::max(0, P[static_cast<size_t>(K)] - From);
        String Field = Line.mid(From - 1, Len);
        if (DoTrim)
          Field = Field.trimmed();
        Grid.LoadCell(Grid.RealColIndex(C0 + K - 1), Row, Field);
      }
      if (MaxRows != -1 && I + 1 >= MaxRows)
        break;
      if (I + 1 < Lines.Count() && Row + 1 >= Grid.RowCount())
        Grid.SetRowCount(Row + 2);
      ++Row;
    }
  }
  Grid.CellsChanged(TRect{0, 0, Grid.ColCount(), Grid.RowCount()});
  Grid.CellsLoaded();
}
