// Delimiter-separated text: export of the save range with the grid's
// quoting, line-break and empty-cell conventions, and import with
// delimiter detection and quoted multi-line records.
#include "grid/core/GridCSVFormat.h"

#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridSaveRange.h"

#include "grid/base/rurutil.h"
#include "grid/core/GridFileProgress.h"
#include "grid/core/GridFileRead.h"
#include "grid/core/GridSettings.h"
#include "rtl/EncodedText.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <algorithm>
#include <vector>

namespace gridcsv {

constexpr QChar Quote = u'"';
// In order of preference.
const QChar DelimiterCandidates[] = {u',', u';', u'#', u'\t', u'|', u'@', u'*', u'-', u'+', u'&'};
// The grid grows in steps of this many rows while reading.
constexpr int32_t RowStep = 1000;

QChar DetectDelimiter(const String& L1, const String& L2)
{
  QChar Found;
  int32_t Best = 0;
  for (const auto Count : {&NumDelim, &NumChar}) {
    for (const QChar D : DelimiterCandidates) {
      const int32_t N = Count(D, L1);
      if (N == Count(D, L2) && N > Best) {
        Found = D;
        Best = N;
      }
    }
    if (!Found.isNull())
      return Found;
  }
  for (const QChar D : DelimiterCandidates) {
    const int32_t A = NumChar(D, L1);
    const int32_t B = NumChar(D, L2);
    if (Best < A || Best < B) {
      Found = D;
      Best = std::max(A, B);
    }
  }
  return Found;
}

// Physical lines from First on joined into records while a record holds an
// odd number of quote characters. A quote left open up to the end joins
// nothing: its lines stay records of their own, so one stray quote cannot
// swallow the rest of the file.
std::vector<String> JoinQuotedLines(const TStringList& Lines, int32_t First, bool Join)
{
  const int32_t N = Lines.Count();
  std::vector<String> Records;
  Records.reserve(static_cast<size_t>(N));
  // Parity[k]: the quote count of lines 0..k-1 is odd. A record from line I
  // closes before the first line M > I with the same parity; found for all
  // lines at once so that many open quotes cost no rescans.
  std::vector<int32_t> CloseAt(static_cast<size_t>(N) + 1, -1);
  if (Join) {
    std::vector<uint8_t> Parity(static_cast<size_t>(N) + 1, 0);
    for (int32_t K = First; K < N; ++K)
      Parity[K + 1] = static_cast<uint8_t>(Parity[K] ^ (NumCharDel(Quote, Lines[K]) & 1));
    int32_t Seen[2] = {-1, -1};
    for (int32_t K = N; K >= First; --K) {
      CloseAt[K] = Seen[Parity[K]];
      Seen[Parity[K]] = K;
    }
  }
  int32_t I = First;
  while (I < N) {
    String Rec = Lines[I];
    int32_t Next = I + 1;
    if (Join && (NumCharDel(Quote, Rec) & 1) && CloseAt[I] > Next) {
      for (int32_t K = Next; K < CloseAt[I]; ++K) {
        Rec += QStringLiteral("\r\n");
        Rec += Lines[K];
      }
      Next = CloseAt[I];
    }
    Records.push_back(std::move(Rec));
    I = Next;
  }
  return Records;
}

void DecodeField(String& S, bool Java)
{
  if (Java)
    JavaToLineFeeds(S);
  else
    CSVToLineFeeds(S);
}

// Leading spaces from From on, while at least two characters are left:
// the position of the first one kept.
qsizetype SkipLeadingSpaces(const String& S, qsizetype From)
{
  while (S.size() - From >= 2 && S[From] == u' ')
    ++From;
  return From;
}

// The closing quote of a quoted field whose text starts at From: the last
// quote of the first run of odd length, or the last character when the
// text ends with a run of quotes; -1 when there is neither.
qsizetype ClosingQuote(const String& S, qsizetype From)
{
  const qsizetype N = S.size();
  qsizetype I = S.indexOf(Quote, From);
  while (I >= 0) {
    qsizetype End = I;
    while (End + 1 < N && S[End + 1] == Quote)
      ++End;
    if ((End - I) % 2 == 0 || End == N - 1)
      return End;
    I = S.indexOf(Quote, End + 1);
  }
  return -1;
}

// A field starting with a space is enclosed in quotes: this grid's reader
// drops the leading spaces of an unquoted field (always those of a line's
// last one), and would lose them on loading the file back.
bool SpaceLed(const String& S) { return !S.isEmpty() && S.front() == u' '; }

// The text of the export, encoded as it is built into blocks the next
// export takes again: a save touches no more fresh memory than its file's
// size, and none once the same file was saved before. A quoted field is
// built in a small scratch string first, through a pointer: appending each
// character to a string costs more than the copying itself.
class TCsvText {
public:
  explicit TCsvText(TTextEncoding Encoding) : FBytes(Encoding) {}
  QChar* Room(qsizetype Count)
  {
    if (FScratch.size() < Count)
      FScratch.resize(Count);
    return FScratch.data();
  }
  void Commit(QChar* End) { FBytes.Add(QStringView(FScratch.constData(), End - FScratch.constData())); }
  void Add(const String& S) { FBytes.Add(S); }
  void Add(QChar C) { FBytes.Add(C); }
  void WriteTo(TStream& Stream) { FBytes.WriteTo(Stream); }

private:
  TEncodedText FBytes;
  String FScratch;
};

// One field written with the default quoting (quotes doubled, no forced
// quotes, no Java codes, line breaks coded): the text as CSVFieldText makes
// it, built in one pass over the text. A text with a quote and no
// delimiter is enclosed with its CR LF pairs as LF; one with the
// delimiter, a line break before its last character or a leading space
// is enclosed with its CR LF pairs as character 11; any other goes as it
// is.
void AddPlainField(TCsvText& Out, const String& Text, QChar D, bool QuoteEmpty)
{
  const qsizetype N = Text.size();
  if (N == 0) {
    if (QuoteEmpty) {
      Out.Add(Quote);
      Out.Add(Quote);
    }
    return;
  }
  const QChar* P = Text.constData();
  bool HasQuote = false, HasD = false, Broken = false;
  for (qsizetype I = 0; I < N; ++I) {
    const char16_t U = P[I].unicode();
    if (U > u'"' && U != D.unicode())
      continue;
    if (U == u'"')
      HasQuote = true;
    else if (U == D.unicode())
      HasD = true;
    else if (U == u'\r' && I + 1 < N)
      Broken = true;
  }
  const bool Enclosed = HasQuote && !HasD;
  if (!Enclosed && !HasD && !Broken && !SpaceLed(Text)) {
    Out.Add(Text);
    return;
  }
  const QChar Break = Enclosed ? QChar(u'\n') : QChar(u'\x0b');
  QChar* W = Out.Room(2 * N + 2);
  *W++ = Quote;
  for (qsizetype I = 0; I < N; ++I) {
    const QChar Ch = P[I];
    if (Ch == u'\r' && I + 1 < N && P[I + 1] == u'\n') {
      *W++ = Break;
      ++I;
    } else {
      *W++ = Ch;
      if (Ch == Quote)
        *W++ = Quote;
    }
  }
  *W++ = Quote;
  Out.Commit(W);
}

} // namespace gridcsv

// ---------------------------------------------------------------- export

void TGridCSVFormat::SaveToCSV(const String& FileName, bool Unicode) { OutputToCSV(FileName, false, Unicode); }

void TGridCSVFormat::AppendToCSV(const String& FileName, bool Unicode) { OutputToCSV(FileName, true, Unicode); }

void TGridCSVFormat::OutputToCSV(const String& FileName, bool Append, bool Unicode)
{
  using namespace gridcsv;
  const TGridSaveRange Range(Grid);
  const QChar D = Grid.Delimiter().isNull() ? QChar(u',') : Grid.Delimiter();
  TCsvText Out(Unicode ? Grid.Encoding() : TTextEncoding::Ansi);
  if (Append && FileExists(FileName)) {
    TStringList Old;
    LoadGridFileLines(Old, FileName, TTextEncoding::Ansi);
    Out.Add(Old.Text());
  }
  const bool Plain = Grid.QuoteQuoteCells() && !Grid.AlwaysQuotes() && !Grid.JavaCSV() && !Grid.Multilinecells() &&
                     D != Quote && D != u'\r' && D != u'\n';
  const int32_t C0 = Range.FirstCol, C1 = Range.LastCol;
  const int32_t R0 = Range.FirstRow, R1 = Range.LastRow;

  TGridFileProgress Progress(Grid);
  Grid.ExportNotification(esExportStart, R0);
  for (int32_t R = R0; R <= R1; ++R) {
    Grid.ExportNotification(esExportNextRow, R);
    for (int32_t C = C0; C <= C1; ++C) {
      if (C > C0)
        Out.Add(D);
      const String Text = Range.Text(C, R);
      if (Plain)
        AddPlainField(Out, Text, D, Grid.QuoteEmptyCells());
      else
        Out.Add(CSVFieldText(Text, D));
    }
    Out.Add(QChar(u'\r'));
    Out.Add(QChar(u'\n'));
    Progress.Report(R, Grid.RowCount() - 1);
  }
  Grid.ExportNotification(esExportDone, -1);
  // The file is made only once its whole text is known: an export that
  // fails on the way, or a write that fails, leaves it as it was.
  WriteFileReplacing(FileName, [&Out](TStream& S) { Out.WriteTo(S); });
}

String TGridCSVFormat::CSVFieldText(String Text, QChar D) const
{
  using namespace gridcsv;
  if (Grid.QuoteQuoteCells())
    Text = CSVQuotes(Text);
  bool Enclosed = false;
  if (Grid.QuoteQuoteCells() && (Grid.AlwaysQuotes() || (Text.contains(Quote) && !Text.contains(D)))) {
    Text = Quote + Text + Quote;
    Enclosed = true;
  }
  if (Text.isEmpty()) {
    if (Grid.JavaCSV())
      Text = QStringLiteral("^");
    else if (Grid.QuoteEmptyCells())
      Text = QStringLiteral("\"\"");
  }
  if (Text.contains(D) || LinesInText(Text, true) > 1 || (!Grid.JavaCSV() && SpaceLed(Text))) {
    if (Grid.JavaCSV()) {
      LineFeedsToJava(Text);
    } else if (Grid.Multilinecells()) {
      // A text enclosed above already holds its line breaks inside one
      // pair of quotes; a second pair would end the field at its start.
      if (!Enclosed)
        Text = Quote + Text + Quote;
    } else if (Enclosed) {
      LineFeedsToCSVNQ(Text);
    } else {
      LineFeedsToCSV(Text);
    }
  }
  return Text;
}

// ---------------------------------------------------------------- import

void TGridCSVFormat::LoadFromCSV(const String& FileName, int32_t MaxRows, int32_t IgnoreRows)
{
  InputFromCSV(FileName, false, MaxRows, IgnoreRows);
}

void TGridCSVFormat::LoadFromCSV(const String& FileName, TTextEncoding FileEncoding, int32_t MaxRows,
                                 int32_t IgnoreRows)
{
  TStringList L;
  LoadGridFileLines(L, FileName, FileEncoding);
  // An empty file changes nothing, as with the other loaders by name.
  if (L.Count() == 0)
    return;
  TMemoryStream M;
  L.SaveToStream(M, FileEncoding);
  M.SetPosition(0);
  LoadFromCSVStream(M, MaxRows, IgnoreRows);
}

void TGridCSVFormat::InsertFromCSV(const String& FileName, int32_t MaxRows, int32_t IgnoreRows)
{
  InputFromCSV(FileName, true, MaxRows, IgnoreRows);
}

void TGridCSVFormat::LoadFromCSVStream(TStream& Stream, int32_t MaxRows, int32_t IgnoreRows)
{
  InputFromCSVStream(Stream, false, MaxRows, IgnoreRows);
}

void TGridCSVFormat::InputFromCSV(const String& FileName, bool Insert, int32_t MaxRows, int32_t IgnoreRows)
{
  const QByteArray Bytes = ReadGridFile(FileName);
  if (Bytes.isEmpty())
    return;
  // Lines straight from the file's bytes: a stream over them would copy
  // them twice more.
  TStringList Lines;
  Lines.LoadFromBytes(Bytes, TTextEncoding::Ansi);
  InputFromCSVLines(Lines, Insert, MaxRows, IgnoreRows);
}

void TGridCSVFormat::InputFromCSVStream(TStream& Stream, bool Insert, int32_t MaxRows, int32_t IgnoreRows)
{
  TStringList Lines;
  Lines.LoadFromStream(Stream);
  InputFromCSVLines(Lines, Insert, MaxRows, IgnoreRows);
}

void TGridCSVFormat::InputFromCSVLines(TStringList& Lines, bool Insert, int32_t MaxRows, int32_t IgnoreRows)
{
  const int32_t Skip = IgnoreRows > 0 && IgnoreRows < Lines.Count() ? IgnoreRows : 0;
  if (Lines.Count() - Skip == 0)
    throw Exception(QStringLiteral("File is empty"));

  // The batch ends before the grid tells that its cells changed: the
  // event's handlers find the grid out of its update, as after the other
  // loaders.
  {
    Grid.BeginUpdate();
    const auto End = qScopeGuard([this] { Grid.EndUpdate(); });
    ReadCSVRecords(Lines, Insert, MaxRows, Skip);
  }
  Grid.CellsChanged(TRect{0, 0, Grid.ColCount(), Grid.RowCount()});
  Grid.CellsLoaded();
}

void TGridCSVFormat::ReadCSVRecords(TStringList& Lines, bool Insert, int32_t MaxRows, int32_t Skip)
{
  using namespace gridcsv;
  const int32_t StartCol = Grid.GetSaveStartCol();
  std::vector<String> Records = JoinQuotedLines(Lines, Skip, Grid.CSVMultilineCellImport());
  Lines.Clear();

  const bool Footer = Grid.FloatingFooter() && Grid.FloatingFooter()->Visible();
  int32_t Row;
  std::vector<String> FooterTexts;
  if (Insert) {
    Row = Grid.RowCount();
    if (Footer && Row > 0) {
      --Row;
      for (int32_t C = 0; C < Grid.ColCount(); ++C) {
        FooterTexts.push_back(Grid.GetGridCell(Grid.RealColIndex(C), Row));
        Grid.SetGridCell(Grid.RealColIndex(C), Row, String());
      }
    }
  } else {
    Row = Grid.GetSaveStartRow();
  }

  QChar Sep = Grid.Delimiter();
  if (Sep.isNull())
    Sep = DetectDelimiter(Records[0], Records.size() > 1 ? Records[1] : String());

  const size_t First = Grid.LoadFirstRow() ? 0 : 1;
  TGridFileProgress Progress(Grid);
  const int64_t DataLines = static_cast<int64_t>(Records.size()) - static_cast<int64_t>(First);
  if (Progress.Active()) {
    Grid.SetRowCount(Insert ? Grid.RowCount() + static_cast<int32_t>(Records.size())
                            : Row + static_cast<int32_t>(Records.size()) + Grid.FixedFooters());
  } else {
    // Room for every record at once: each growth costs the height of the
    // grid, so growing by a fixed step would cost the square of the rows.
    const int64_t ToRead = MaxRows > 0 ? std::min<int64_t>(MaxRows, DataLines) : DataLines;
    if (int64_t(Row) + ToRead + Grid.FixedFooters() > Grid.RowCount())
      Grid.SetRowCount(static_cast<int32_t>(int64_t(Row) + ToRead + Grid.FixedFooters()));
  }

  const int32_t Hidden = Grid.SaveHiddenCells() ? Grid.NumHiddenColumns() : 0;
  // A record's fields are collected first and the grid widened once for
  // them: widening costs the width of the grid, and once per field that
  // would make a long record cost the square of its length.
  std::vector<String> Fields;
  const auto AddField = [&](String Field) {
    DecodeField(Field, Grid.JavaCSV());
    Fields.push_back(std::move(Field));
  };

  int32_t Read = 0;
  for (size_t I = First; I < Records.size() && (MaxRows <= 0 || Read < MaxRows); ++I) {
    if (Row >= Grid.RowCount() - Grid.FixedFooters())
      Grid.SetRowCount(Row + RowStep);
    const String Line = std::move(Records[I]);
    const qsizetype N = Line.size();
    // The rest of the record starts at Pos; fields are cut by position, as
    // removing each from the front would cost the rest of the line per field.
    qsizetype Pos = 0;
    bool Consumed = false;
    qsizetype P = Sep.isNull() ? -1 : Line.indexOf(Sep);
    while (P >= 0) {
      if (Grid.CSVTrimSpaces()) {
        Pos = SkipLeadingSpaces(Line, Pos);
        P = Line.indexOf(Sep, Pos);
        if (P < 0)
          break;
      }
      String Field;
      if (Line[Pos] == Quote) {
        ++Pos;
        const qsizetype Close = ClosingQuote(Line, Pos);
        if (Close < 0) {
          // No closing quote: the rest of the record is the field, rather
          // than losing its text.
          AddField(DoubleToSingleChar(Quote, Line.mid(Pos)));
          Consumed = true;
          break;
        }
        Field = DoubleToSingleChar(Quote, Line.mid(Pos, Close - Pos));
        Pos = Close + 1;
        P = Line.indexOf(Sep, Pos);
      } else {
        Field = Line.mid(Pos, P - Pos);
      }
      AddField(Field);
      if (P < 0)
        break;
      Pos = P + 1;
      P = Line.indexOf(Sep, Pos);
    }
    if (!Consumed && Pos < N) {
      // The last field loses its leading spaces whatever CSVTrimSpaces
      // says; a field that must keep them is quoted, as the export does.
      Pos = SkipLeadingSpaces(Line, Pos);
      String Last = Line.mid(Pos);
      if (Last.startsWith(Quote)) {
        Last.remove(0, 1);
        if (Last.endsWith(Quote))
          Last.chop(1);
        Last = DoubleToSingleChar(Quote, Last);
      }
      AddField(Last);
    }
    const int32_t Used = StartCol + static_cast<int32_t>(Fields.size());
    if (!Fields.empty() && Grid.ColCount() + Hidden < Used)
      Grid.SetColCount(Used - Hidden);
    for (size_t K = 0; K < Fields.size(); ++K)
      Grid.LoadCell(StartCol + static_cast<int32_t>(K), Row, Fields[K]);
    Fields.clear();
    ++Row;
    ++Read;
    if (DataLines >= 1)
      Progress.Report(Read, DataLines);
  }

  // The footer texts set aside need a row of their own below the new ones:
  // put back into the last record's row they would overwrite it.
  Grid.SetRowCount(Row + std::max(Grid.FixedFooters(), FooterTexts.empty() ? 0 : 1));
  Grid.FMaxRowCount = Grid.RowCount();
  if (!FooterTexts.empty()) {
    const int32_t Last = Grid.RowCount() - 1;
    for (int32_t C = 0; C < Grid.ColCount() && C < static_cast<int32_t>(FooterTexts.size()); ++C)
      Grid.SetGridCell(Grid.RealColIndex(C), Last, FooterTexts[static_cast<size_t>(C)]);
  }
}
