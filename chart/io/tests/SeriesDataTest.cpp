// Series data exports: the forms' own layouts byte for byte where they
// are fixed (text lines, XML points, XLS records, JSON blocks, the ODS
// package), and a chart whose labels hold markup, quotes, the delimiter,
// a line break and a non-ASCII letter exported in every form and read back
// by the programs that read those forms (Python's csv, json, html5lib and
// XML parser, xmllint, LibreOffice Calc), which must find the same cells.
#include "chart/io/tests/ChartFileTestSupport.h"

#include "chart/core/tests/CoreTestSupport.h"
#include "platform/tests/ExternalTool.h"

#include "chart/core/ChartValueList.h"
#include "chart/io/SeriesData.h"
#include "chart/io/SeriesDataODS.h"
#include "chart/io/SeriesDataXLS.h"
#include "chart/series/LineSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/TypInfo.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Streams.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using TRows = std::vector<QStringList>;

// Debian's interpreter: the test command installs its modules (html5lib,
// Pillow), which another interpreter first on the path may lack.
QString SeriesDataPython() { return QStringLiteral("/usr/bin/python3"); }

// Runs an export into memory and returns its exact bytes, with mark and padding. The QByteArray
// takes its own copy, which it must, because the stream is gone on return.
QByteArray SeriesDataBytes(TZuzExportData& E)
{
  TBytesStream S;
  E.SaveToStream(S);
  return QByteArray(reinterpret_cast<const char*>(S.Memory()), qsizetype(S.Size()));
}

// A line series added to Chart.
TLineSeries* SeriesDataLine(TCustomChart& Chart)
{
  // The chart is passed as the owner, so the tests do not delete their series.
  auto* S = new TLineSeries(&Chart);
  Chart.AddSeries(S);
  return S;
}

// The chart of the read-back tests: two line series of unequal length, the
// first with the awkward labels, the second with a null point.
const char* const SeriesDataLabels[] = {"a<b & c", "say \"hi\"", "p;q", "line\nbreak", "caf\xc3\xa9"};

// Depth and Temp are plain pointers into Chart, valid as long as this object lives. The five
// labels go to Depth; Temp has no labels and only three points, so its last two rows are missing
// in the forms that lay series side by side.
struct TSeriesDataChart {
  TImageTChart Chart;
  TLineSeries* Depth;
  TLineSeries* Temp;
  TSeriesDataChart()
  {
    Chart.SetName(QStringLiteral("Survey"));
    Depth = SeriesDataLine(Chart);
    // The angle brackets make the title need escaping as well, in the markup forms.
    Depth->SetTitle(QStringLiteral("Depth <m>"));
    const double Values[] = {1.5, 1234.5, -2, 0.25, 7};
    for (int I = 0; I < 5; ++I)
      Depth->Add(Values[I], QString::fromUtf8(SeriesDataLabels[I]));
    Temp = SeriesDataLine(Chart);
    Temp->SetTitle(QStringLiteral("Temp"));
    Temp->Add(10);
    // The null point still holds the value 20. The text, HTML and JSON forms write that 20, while
    // XML, XLS and ODS leave the value out, which is why the expected rows further down differ.
    Temp->AddNull(20.0);
    Temp->Add(30);
  }
  static String Label(int I) { return QString::fromUtf8(SeriesDataLabels[I]); }
};

// Prints what the reader found as a JSON array of rows of strings.
const char* const SeriesDataReader = R"PY(
import sys, json, csv
kind, path = sys.argv[1], sys.argv[2]
rows = []
if kind == 'csv':
    with open(path, newline='', encoding=sys.argv[4]) as f:
        rows = [r for r in csv.reader(f, delimiter=sys.argv[3]) if r]
elif kind == 'html':
    import html5lib
    with open(path, 'rb') as f:
        doc = html5lib.parse(f.read(), namespaceHTMLElements=False)
    rows = [[''.join(c.itertext()) for c in tr] for tr in doc.iter('tr')]
elif kind == 'xml':
    import xml.etree.ElementTree as ET
    root = ET.parse(path).getroot()
    for s in ([root] if root.tag == 'series' else root.findall('series')):
        rows.append([s.get('title'), s.get('type'), s.get('color')])
        for p in s.iter('point'):
            rows.append([p.get('text', ''), p.get('Y', '-')])
elif kind == 'json':
    # Strictly: UTF-8, and no byte-order mark (json refuses one).
    with open(path, encoding='utf-8') as f:
        doc = json.load(f)
    for block in doc['chart']:
        s = block['series']
        rows.append([s.get('name', ''), s['color']])
        for p in s['point']:
            rows.append([p.get('name', ''), json.dumps(p['value'])])
print(json.dumps(rows))
)PY";

// Locale: the reader's LC_ALL, when given.
TRows SeriesDataRead(const QStringList& Args, const QString& Locale = QString())
{
  // After "-c" and the script, the arguments arrive in the script from sys.argv[1] on: the kind,
  // the path and, for csv, the delimiter and the encoding.
  const QStringList Command =
      QStringList{SeriesDataPython(), QStringLiteral("-c"), QString::fromUtf8(SeriesDataReader)} + Args;
  // Going through env sets the locale for the reader alone and leaves the environment of the test
  // process as it is.
  const QString Out = Locale.isEmpty()
                          ? RunTool(Command[0], Command.mid(1))
                          : RunTool(QStringLiteral("env"), QStringList{QStringLiteral("LC_ALL=") + Locale} + Command);
  TRows Rows;
  // Python's json.dumps writes non-ASCII letters as escapes by default, so this output does not
  // depend on the reader's locale. Output that is not a JSON array gives no rows, and the
  // comparison in the caller then fails.
  for (const QJsonValue& R : QJsonDocument::fromJson(Out.toUtf8()).array()) {
    QStringList Cells;
    for (const QJsonValue& C : R.toArray())
      Cells << C.toString();
    Rows.push_back(Cells);
  }
  return Rows;
}

// LibreOffice's CSV (UTF-8, comma, double quotes) of a spreadsheet.
TRows SeriesDataCsvRows(const QString& File)
{
  return SeriesDataRead({QStringLiteral("csv"), File, QStringLiteral(","), QStringLiteral("utf-8")});
}

// Returns void because a fatal gtest assertion needs that. A failure here leaves this helper only;
// the calling test goes on.
void SeriesDataSave(TZuzExportData& E, const QString& File)
{
  E.SaveToFile(File);
  ASSERT_TRUE(QFile::exists(File));
}

// The preparation runs again before each test of this fixture.
class SeriesData : public ::testing::Test {
protected:
  void SetUp() override { PrepareChartFiles(); }
};

} // namespace

TEST_F(SeriesData, ColoursInHexadecimal)
{
  // Hex is written with red first, while Json keeps the digits of the colour number in their own
  // order. For 0x00123456, red is the lowest byte 0x56, so the two forms are #563412 and #123456.
  // The top byte is written only when it is not zero, which makes eight digits instead of six.
  const struct {
    TColor Color;
    const char* Hex;
    const char* Json;
  } Cases[] = {
      {0x0000FF, "#ff0000", "#0000ff"},       // pure red
      {0x800000FF, "#80ff0000", "#800000ff"}, // red with a top byte
      {0x20000000, "#20000000", "#20000000"}, // clDefault, not resolved
      {0x1FFFFFFF, "#1fffffff", "#1fffffff"}, // clNone
      {0x00123456, "#563412", "#123456"},     // the byte orders differ
      {0, "#000000", "#000000"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(TSeriesData::ColorToHex(C.Color), QString::fromLatin1(C.Hex)) << C.Hex;
    EXPECT_EQ(JSONColor(C.Color), QString::fromLatin1(C.Json)) << C.Json;
  }
}

TEST_F(SeriesData, TextLinesFieldsAndQuotes)
{
  TImageTChart Chart;
  auto* A = SeriesDataLine(Chart);
  A->SetTitle(QStringLiteral("A"));
  A->Add(1, QStringLiteral("A"));
  A->Add(2, QStringLiteral("B"));
  {
    SCOPED_TRACE("the defaults: tab, no quotes, labels, no header");
    // Naming a series limits the export to it; with the chart alone, as further down, its series
    // stand side by side.
    TSeriesDataText T(&Chart, A);
    // Each row ends in a line break and the text adds one more at its end, hence the two at the
    // close of the expected strings here.
    EXPECT_EQ(T.AsString(), QStringLiteral("A\t1\r\nB\t2\r\n\r\n"));
  }
  {
    SCOPED_TRACE("quotes enclose the header, labels and date-times, not numbers or the index");
    TSeriesDataText T(&Chart, A);
    T.SetTextQuotes(QStringLiteral("\""));
    T.SetIncludeHeader(true);
    T.SetIncludeIndex(true);
    T.SetTextDelimiter(QLatin1Char(';'));
    EXPECT_EQ(T.AsString(), QStringLiteral("\"Index\";\"Text\";\"A\"\r\n0;\"A\";1\r\n1;\"B\";2\r\n\r\n"));
    // Date-times are written as text and therefore quoted. Their form depends on the format
    // settings, so the expected text comes from DateTimeToStr instead of being spelled out.
    A->YValues()->SetDateTime(true);
    EXPECT_EQ(T.AsString(), QStringLiteral("\"Index\";\"Text\";\"A\"\r\n0;\"A\";\"%1\"\r\n1;\"B\";\"%2\"\r\n\r\n")
                                .arg(DateTimeToStr(1), DateTimeToStr(2)));
    // The series is used again below, where its values are expected as plain numbers.
    A->YValues()->SetDateTime(false);
  }
  // Two series of 3 and 5 points: 5 rows; the short one's fields stay,
  // empty.
  auto* B = SeriesDataLine(Chart);
  B->SetTitle(QStringLiteral("B"));
  A->Add(3, QStringLiteral("C"));
  for (double V : {5, 6, 7, 8, 9})
    B->Add(V);
  TSeriesDataText All(&Chart);
  All.SetIncludeHeader(true);
  // In the fourth row both the label and the value of A are empty but keep their delimiters, so 8
  // still falls in the third column.
  EXPECT_EQ(All.AsString(), QStringLiteral("Text\tA\tB\r\nA\t1\t5\r\nB\t2\t6\r\nC\t3\t7\r\n\t\t8\r\n\t\t9\r\n\r\n"));
  {
    SCOPED_TRACE("labels of a later series make the label column of all series");
    TImageTChart C;
    auto* Plain = SeriesDataLine(C);
    Plain->Add(1);
    Plain->Add(2);
    auto* Named = SeriesDataLine(C);
    Named->Add(10, QStringLiteral("A"));
    Named->Add(20, QStringLiteral("B"));
    Named->Add(30, QStringLiteral("C"));
    TSeriesDataText T(&C);
    // The first series has two points and no labels, the second three with labels. Row 3 therefore
    // has a label, an empty field and 30; with labels switched off below, the empty field is what
    // keeps 30 in its column.
    EXPECT_EQ(T.AsString(), QStringLiteral("A\t1\t10\r\nB\t2\t20\r\nC\t\t30\r\n\r\n"));
    T.SetIncludeLabels(false);
    EXPECT_EQ(T.AsString(), QStringLiteral("1\t10\r\n2\t20\r\n\t30\r\n\r\n"));
  }
  // A field holding the delimiter, a quote or a line break is enclosed,
  // its quotes doubled; with TextQuotes set, in those quotes.
  const struct {
    // Empty means that a field is enclosed only when it has to be, and then in double quotes.
    // Otherwise labels are always enclosed in this character, and only this character is doubled
    // inside them.
    const char* Quotes;
    const char* Label;
    // The expected row without its line break and without the one that closes the text; the
    // comparison adds both.
    const char* Line;
  } Fields[] = {
      {"", "p\tq", "\"p\tq\"\t1"},
      {"", "say \"hi\"", "\"say \"\"hi\"\"\"\t1"},
      {"", "two\r\nlines", "\"two\r\nlines\"\t1"},
      {"", "plain", "plain\t1"},
      {"'", "it's", "'it''s'\t1"},
      {"'", "say \"hi\"", "'say \"hi\"'\t1"},
  };
  for (const auto& F : Fields) {
    SCOPED_TRACE(F.Label);
    TImageTChart C;
    auto* S = SeriesDataLine(C);
    S->Add(1, QString::fromLatin1(F.Label));
    TSeriesDataText T(&C, S);
    T.SetTextQuotes(QString::fromLatin1(F.Quotes));
    EXPECT_EQ(T.AsString(), QString::fromLatin1(F.Line) + QStringLiteral("\r\n\r\n"));
  }
}

TEST_F(SeriesData, ValueFormatsAndEncodings)
{
  TImageTChart Chart;
  auto* A = SeriesDataLine(Chart);
  auto* B = SeriesDataLine(Chart);
  A->Add(1.23456);
  B->Add(1.23456);
  A->SetValueFormat(QStringLiteral("0.0"));
  B->SetValueFormat(QStringLiteral("0.000"));
  const struct {
    // When set, each series' own format wins over the exporter's: "0.0" and "0.000" turn 1.23456
    // into 1.2 and 1.235 although ValueFormat is "0.00". With neither in force the number is
    // written in full.
    bool UseSeries;
    const char* Format;
    const char* Line;
  } Cases[] = {{false, "", "1.23456\t1.23456"}, {false, "0.00", "1.23\t1.23"}, {true, "0.00", "1.2\t1.235"}};
  for (const auto& C : Cases) {
    TSeriesDataText T(&Chart);
    T.SetUseSeriesFormat(C.UseSeries);
    T.SetValueFormat(QString::fromLatin1(C.Format));
    EXPECT_EQ(T.AsString(), QString::fromLatin1(C.Line) + QStringLiteral("\r\n\r\n")) << C.Format;
  }
  // The byte-order mark of the file encoding; none for the 8-bit page.
  A->SetXLabel(0, QStringLiteral("\u00e9"));
  const struct {
    std::optional<TFileEncoding> Encoding;
    // The lengths are given explicitly because the UTF-16 marks contain zero bytes, at which a
    // plain C string would end.
    QByteArray Start;
  } Marks[] = {{std::nullopt, QByteArray("\xe9\t1.2", 5)},
               {TFileEncoding::UTF8, QByteArray("\xef\xbb\xbf\xc3\xa9", 5)},
               {TFileEncoding::UTF16LE, QByteArray("\xff\xfe\xe9\x00", 4)},
               {TFileEncoding::UTF16BE, QByteArray("\xfe\xff\x00\xe9", 4)}};
  for (const auto& M : Marks) {
    TSeriesDataText T(&Chart, A);
    // The series format "0.0" gives the 1.2 that the start without a mark expects after the label
    // and the tab.
    T.SetUseSeriesFormat(true);
    T.FileEncoding = M.Encoding;
    EXPECT_TRUE(SeriesDataBytes(T).startsWith(M.Start)) << SeriesDataBytes(T).toHex().toStdString();
  }
  // The mark comes first whatever the text: an export without rows is the
  // mark alone.
  TImageTChart Empty;
  const struct {
    std::optional<TFileEncoding> Encoding;
    QByteArray Bytes;
  } EmptyMarks[] = {{std::nullopt, QByteArray()},
                    {TFileEncoding::UTF8, QByteArray("\xef\xbb\xbf", 3)},
                    {TFileEncoding::UTF16LE, QByteArray("\xff\xfe", 2)},
                    {TFileEncoding::UTF16BE, QByteArray("\xfe\xff", 2)}};
  for (const auto& M : EmptyMarks) {
    // The base class is used directly: it contributes no rows, so whatever is in the bytes comes
    // from the encoding alone. Not even a line break follows the mark.
    TSeriesData D(&Empty);
    D.FileEncoding = M.Encoding;
    EXPECT_EQ(SeriesDataBytes(D), M.Bytes);
  }
  // UTF-7 as Python's codec reads the file.
  A->SetXLabel(0, QStringLiteral("\u00e9\u65e5+1"));
  TSeriesDataText T(&Chart, A);
  T.SetUseSeriesFormat(true);
  T.FileEncoding = TFileEncoding::UTF7;
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("utf7.txt"));
  T.SaveToFile(File);
  // The script reads and writes raw bytes, so Python translates no line breaks and the output can
  // be compared with AsString character by character.
  const QString Read =
      RunTool(SeriesDataPython(), {QStringLiteral("-c"),
                                   QStringLiteral("import sys\n"
                                                  "text = open(sys.argv[1], 'rb').read().decode('utf-7')\n"
                                                  "sys.stdout.buffer.write(text.encode('utf-8'))"),
                                   File});
  EXPECT_EQ(Read, T.AsString());
  // The comparison above would also pass if the export lost the label in both places; this one
  // names the expected start.
  EXPECT_TRUE(Read.startsWith(QStringLiteral("\u00e9\u65e5+1\t")));
}

TEST_F(SeriesData, XMLPointsAndNullPoints)
{
  TImageTChart Chart;
  auto* A = SeriesDataLine(Chart);
  A->SetTitle(QStringLiteral("A & B"));
  A->SetColor(0x0000FF);
  A->Add(1, QStringLiteral("x<y"));
  A->AddNull(QStringLiteral("gap"));
  TSeriesDataXML X(&Chart, A);
  // With the header off the text begins at the series element, which the first check below relies
  // on.
  X.SetIncludeHeader(false);
  X.SetIncludeColors(true);
  const String Xml = X.AsString();
  EXPECT_TRUE(Xml.startsWith(QStringLiteral("<series title=\"A &amp; B\" type=\"Line\" color=\"#ff0000\">\r\n"
                                            "<points count=\"2\">\r\n")))
      << Xml.toStdString();
  // Without the index the attributes start after two spaces; a null point
  // keeps its label and colour (none) but has no value.
  EXPECT_TRUE(Xml.contains(QStringLiteral("<point  text=\"x&lt;y\" color=\"#ff0000\" Y=\"1\"/>\r\n")))
      << Xml.toStdString();
  EXPECT_TRUE(Xml.contains(QStringLiteral("<point  text=\"gap\" color=\"#1fffffff\"/>\r\n"))) << Xml.toStdString();
  EXPECT_TRUE(Xml.endsWith(QStringLiteral("</points>\r\n</series>\r\n\r\n")));
  // The index counts from 0, so the second point is number 1.
  X.SetIncludeIndex(true);
  EXPECT_TRUE(X.AsString().contains(QStringLiteral("<point index=\"1\" text=\"gap\"")));
  // The declaration names the encoding the bytes are in.
  X.SetIncludeHeader(true);
  // Without a set encoding the file is UTF-16 with the low byte first: two bytes of mark, then
  // "<?xml" in ten bytes, twelve together.
  EXPECT_TRUE(SeriesDataBytes(X).startsWith(QByteArray("\xff\xfe<\0?\0x\0m\0l\0", 12)));
  X.SetEncoding(QStringLiteral("UTF-8"));
  // In UTF-8 the declaration is the very first thing in the file, with no byte-order mark before
  // it.
  EXPECT_TRUE(SeriesDataBytes(X).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<series"));
  X.SetEncoding(QStringLiteral("no-such-encoding"));
  // Setting an unknown name is accepted; the error comes when the export is written.
  EXPECT_THROW(SeriesDataBytes(X), ChartException);
}

TEST_F(SeriesData, XLSRecordsByteForByte)
{
  TImageTChart Chart;
  auto* A = SeriesDataLine(Chart);
  A->Add(10, QStringLiteral("A"));
  A->Add(20, QStringLiteral("B"));
  TSeriesDataXLS X(&Chart, A);
  X.SetIncludeHeader(true);
  // Builds the expected number cell. After the four bytes of head come row, column and padding in
  // 7 bytes and the value in 8, which is the length 0x0f in the head. The value is copied in the
  // machine's own byte order.
  const auto Number = [](int Row, int Col, double V) {
    QByteArray R = QByteArray::fromHex("03000f00") + QByteArray(1, char(Row)) + QByteArray(1, 0) +
                   QByteArray(1, char(Col)) + QByteArray(4, 0);
    R.append(reinterpret_cast<const char*>(&V), 8);
    return R;
  };
  // The length counts 8 bytes before the text: two for the row, one for the column, four zeros and
  // the text's own length. It is written as a single byte, so this helper suits short texts only.
  const auto Label = [](int Row, int Col, const QByteArray& Text) {
    return QByteArray::fromHex("0400") + QByteArray(1, char(8 + Text.size())) + QByteArray(1, 0) +
           QByteArray(1, char(Row)) + QByteArray(1, 0) + QByteArray(1, char(Col)) + QByteArray(4, 0) +
           QByteArray(1, char(Text.size())) + Text;
  };
  // The cells follow row by row, the label before the value. The second record holds the sheet's
  // extent: 3 rows, being the header and two points, and 2 columns. The series has no title and
  // its value column is headed "Y".
  const QByteArray Expected = QByteArray::fromHex("090808000005100000000000") +
                              QByteArray::fromHex("00020a0000000300000002000000") + Label(0, 0, "Text") +
                              Label(0, 1, "Y") + Label(1, 0, "A") + Number(1, 1, 10) + Label(2, 0, "B") +
                              Number(2, 1, 20) + QByteArray::fromHex("0a000000");
  // Compared in hexadecimal so that a failure prints readable bytes.
  EXPECT_EQ(SeriesDataBytes(X).toHex().toStdString(), Expected.toHex().toStdString());
}

TEST_F(SeriesData, XLSCellsOfShortSeriesAndNullPoints)
{
  TImageTChart Chart;
  auto* A = SeriesDataLine(Chart);
  auto* B = SeriesDataLine(Chart);
  for (double V : {1, 2, 3})
    A->Add(V, QStringLiteral("a"));
  for (double V : {4, 5, 6, 7, 8})
    B->Add(V);
  // The first point of B becomes null, so the sheet has both kinds of gap: a null value in row 0
  // and missing points of A in rows 3 and 4.
  B->SetNull(0);
  TSeriesDataXLS X(&Chart);
  X.SetIncludeColors(true);
  const QByteArray Bytes = SeriesDataBytes(X);
  // Records after BOF and DIMENSIONS, by id, per row.
  std::vector<std::vector<int>> Rows(5);
  std::vector<int> Dims;
  // Walks the records by their heads: two bytes of id and two of length, low byte first, then that
  // many bytes of content. The loop ends when fewer than four bytes are left.
  for (int P = 0; P + 4 <= Bytes.size();) {
    const int Id = uint8_t(Bytes[P]) | uint8_t(Bytes[P + 1]) << 8;
    const int Len = uint8_t(Bytes[P + 2]) | uint8_t(Bytes[P + 3]) << 8;
    if (Id == 0x0200)
      for (int I = 0; I < 5; ++I)
        Dims.push_back(uint8_t(Bytes[P + 4 + 2 * I]) | uint8_t(Bytes[P + 5 + 2 * I]) << 8);
    // These three kinds of cell begin with their row, and with five rows its low byte is enough. A
    // row outside the five makes at() throw instead of writing past the vector.
    if (Id == 1 || Id == 3 || Id == 4)
      Rows.at(size_t(uint8_t(Bytes[P + 4]))).push_back(Id);
    P += 4 + Len;
  }
  // Five rows, as many as the longer series has points, and six columns: label, colour and value
  // for each of the two series.
  EXPECT_EQ(Dims, (std::vector<int>{0, 5, 0, 6, 0}));
  // Label, colour, value for each series; a null point is BLANK, a missing
  // one empty LABELs and a BLANK.
  EXPECT_EQ(Rows[0], (std::vector<int>{4, 4, 3, 4, 4, 1}));
  EXPECT_EQ(Rows[1], (std::vector<int>{4, 4, 3, 4, 4, 3}));
  EXPECT_EQ(Rows[4], (std::vector<int>{4, 4, 1, 4, 4, 3}));
}

TEST_F(SeriesData, XLSRefusesMoreRowsThanItsFieldsCount)
{
  TImageTChart Chart;
  auto* A = SeriesDataLine(Chart);
  // 65535 is the largest number a 16-bit field can hold. The header adds one row and makes it
  // 65536, which is one too many.
  std::vector<double> Y(65535, 1.0);
  A->AddArray(Y);
  TSeriesDataXLS X(&Chart, A);
  EXPECT_EQ(SeriesDataBytes(X).size() > 0, true) << "65535 rows still fit";
  X.SetIncludeHeader(true);
  // A fresh stream, so that a size of 0 after the exception shows the rows are counted before the
  // first byte goes out.
  TBytesStream S;
  EXPECT_THROW(X.SaveToStream(S), ChartException);
  EXPECT_EQ(S.Size(), 0) << "nothing is written";
}

TEST_F(SeriesData, NumbersOfFormattedValuesReadBackWithoutThousands)
{
  TImageTChart Chart;
  auto* A = SeriesDataLine(Chart);
  A->Add(1234.567);
  A->Add(std::numeric_limits<double>::quiet_NaN());
  TSeriesDataXLS X(&Chart, A);
  // The format would show 1,234.57. The cell is expected to hold the number 1234.57: the rounding
  // of the format stays, its thousands separator goes.
  X.SetValueFormat(QStringLiteral("#,##0.00"));
  // Without labels, the first number record found below is the first value.
  X.SetIncludeLabels(false);
  const QByteArray Bytes = SeriesDataBytes(X);
  double V = 0;
  const int At = int(Bytes.indexOf(QByteArray::fromHex("03000f00")));
  // Without a match the position is -1, and the copy below would read from the wrong place.
  ASSERT_GE(At, 0);
  // The value begins after 4 bytes of head and 7 of row, column and padding. It is copied out
  // because that position need not be aligned for a double.
  std::memcpy(&V, Bytes.constData() + At + 4 + 7, 8);
  EXPECT_DOUBLE_EQ(V, 1234.57);
  // JSON and the ODS values are "." whatever the settings say; not-numbers
  // are null (JSON) or empty cells.
  TFormatSettings Saved = FormatSettings;
  // The format settings are global, so they are restored on every way out of the test, an early
  // return included.
  const auto Restore = ScopeExit([&] { FormatSettings = Saved; });
  // The two separators swap roles, so a number written by the settings would have a comma where
  // JSON needs a point.
  FormatSettings.DecimalSeparator = QLatin1Char(',');
  FormatSettings.ThousandSeparator = QLatin1Char('.');
  TSeriesDataJSON J(&Chart, A);
  EXPECT_TRUE(J.AsString().contains(QStringLiteral("{ \"value\":1234.567 }"))) << J.AsString().toStdString();
  EXPECT_TRUE(J.AsString().contains(QStringLiteral("{ \"value\":null }")));
  TSeriesDataODS O(&Chart, A);
  O.SetValueFormat(QStringLiteral("#,##0.00"));
  const String Content = O.ContentXML();
  // The attribute is the value a program reads and keeps the point; the paragraph is the text a
  // person sees and follows the settings, again without thousands.
  EXPECT_TRUE(Content.contains(QStringLiteral("office:value=\"1234.57\"><text:p>1234,57</text:p>")))
      << Content.toStdString();
  // The row of the not-number is still written, with one empty text cell, so later rows would keep
  // their places.
  EXPECT_TRUE(Content.contains(
      QStringLiteral("<table:table-row><table:table-cell "
                     "office:value-type=\"string\"><text:p></text:p></table:table-cell></table:table-row>")));
}

TEST_F(SeriesData, JSONBlocksAndDates)
{
  TImageTChart Chart;
  auto* A = SeriesDataLine(Chart);
  auto* B = SeriesDataLine(Chart);
  A->SetTitle(QStringLiteral("A"));
  A->SetColor(0x0000FF);
  A->Add(1);
  A->Add(2);
  B->Add(3);
  TSeriesDataJSON One(&Chart, A);
  // The whole text is compared, so the indentation and the line breaks are fixed here too. Values
  // are separated by a comma at the end of the line, with none after the last.
  EXPECT_EQ(One.AsString(), QStringLiteral("{ \"chart\": [\r\n"
                                           "  {\r\n"
                                           "   \"series\": {\r\n"
                                           "   \"name\":\"A\",\r\n"
                                           "   \"color\":\"#0000ff\",\r\n"
                                           "   \"point\": [\r\n"
                                           "     { \"value\":1 },\r\n"
                                           "     { \"value\":2 }\r\n"
                                           "   ]\r\n"
                                           "   }\r\n"
                                           "  }\r\n"
                                           " ]\r\n"
                                           "}\r\n"));
  TSeriesDataJSON All(&Chart);
  const String Text = All.AsString();
  // The comma between two series stands at the start of the second block's line. Two series
  // therefore give one such place.
  EXPECT_EQ(Text.count(QStringLiteral("\r\n,  {\r\n")), 1) << "a comma between the blocks only";
  EXPECT_FALSE(Text.contains(QStringLiteral("}\r\n,\r\n")));
  // Dates: milliseconds since 1970 for JavaScript, the day number else.
  TImageTChart DateChart;
  auto* D = SeriesDataLine(DateChart);
  D->YValues()->SetDateTime(true);
  // Day 25569 is 1970-01-01, so this value lies one day later: 1 * 86400000 milliseconds in the
  // JavaScript form.
  D->Add(25570); // 1970-01-02 00:00
  TSeriesDataJSON J(&DateChart, D);
  EXPECT_TRUE(J.AsString().contains(QStringLiteral("{ \"value\":25570 }")));
  J.SetDateFormat(jdJavaScript);
  EXPECT_TRUE(J.AsString().contains(QStringLiteral("{ \"value\":86400000 }")));
}

TEST_F(SeriesData, JSONFilesAreUTF8WhateverTheEncodingAndLocale)
{
  TImageTChart Chart;
  auto* A = SeriesDataLine(Chart);
  A->SetTitle(QStringLiteral("Temp\u00e9rature \u00b0C"));
  A->Add(12.5, QStringLiteral("\u00c4quator"));
  A->Add(-3.25);
  // The first row is the title and colour, then one row per point. The second point has no label
  // and is written without a name, which the reader returns as an empty string.
  const TRows Expected = {
      {"Temp\u00e9rature \u00b0C", JSONColor(A->SeriesColor())}, {"\u00c4quator", "12.5"}, {"", "-3.25"}};
  // JSON is to be UTF-8 for each of these, including the unset encoding and those that could not
  // hold the letters used here.
  const std::optional<TFileEncoding> Encodings[] = {std::nullopt,        TFileEncoding::Ansi,    TFileEncoding::Ascii,
                                                    TFileEncoding::UTF8, TFileEncoding::UTF16LE, TFileEncoding::UTF7};
  // Copied into a string, because the pointer that setlocale returns may be overwritten by the
  // next call.
  const std::string SavedC = std::setlocale(LC_ALL, nullptr);
  const QLocale SavedQt;
  // Both the C locale and Qt's default apply to the whole process. The guard also restores them
  // when the assertion in the loop leaves the test early.
  const auto Restore = ScopeExit([&] {
    std::setlocale(LC_ALL, SavedC.c_str());
    QLocale::setDefault(SavedQt);
  });
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("chart.json"));
  // German writes the decimal sign as a comma, so 12.5 and -3.25 would break the JSON if the
  // locale reached the numbers.
  for (const char* Locale : {"en_GB.UTF-8", "de_DE.UTF-8"}) {
    SCOPED_TRACE(Locale);
    ASSERT_NE(std::setlocale(LC_ALL, Locale), nullptr)
        << "the locale is missing on this machine (scripts/common.sh builds it)";
    // The first five characters are the language and country, such as de_DE, without the encoding.
    QLocale::setDefault(QLocale(QString::fromLatin1(Locale).left(5)));
    for (const auto& E : Encodings) {
      SCOPED_TRACE(E ? int(*E) : -1);
      TSeriesDataJSON J(&Chart);
      J.FileEncoding = E;
      // The same file is written again in each round, so what is read next has to come from this
      // export.
      SeriesDataSave(J, File);
      const TRows Read = SeriesDataRead({QStringLiteral("json"), File}, QString::fromLatin1(Locale));
      EXPECT_EQ(Read, Expected);
    }
  }
}

TEST_F(SeriesData, ODSPackageEntriesAndRows)
{
  TImageTChart Chart;
  Chart.SetName(QStringLiteral("Chart1"));
  auto* A = SeriesDataLine(Chart);
  A->Add(1.5);
  A->Add(2);
  TSeriesDataODS O(&Chart);
  O.SetIncludeHeader(true);
  O.SetIncludeIndex(true);
  O.SetIncludeLabels(false);
  const String Content = O.ContentXML();
  const auto Text = [](const char* S) {
    return QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>%1</text:p></table:table-cell>")
        .arg(QString::fromLatin1(S));
  };
  // The placeholder occurs twice and one argument fills both, so the stored value and the shown
  // text must be the same.
  const auto Num = [](const char* S) {
    return QStringLiteral("<table:table-cell office:value-type=\"float\" office:value=\"%1\"><text:p>%1</text:p>"
                          "</table:table-cell>")
        .arg(QString::fromLatin1(S));
  };
  const auto Row = [](const String& Cells) {
    return QStringLiteral("<table:table-row>") + Cells + QStringLiteral("</table:table-row>");
  };
  // The table is compared as one unbroken piece, so an additional cell or row anywhere between its
  // start and its end makes the check fail.
  EXPECT_TRUE(Content.contains(QStringLiteral("<table:table table:name=\"Chart1\"><table:table-column "
                                              "table:number-columns-repeated=\"16384\"/>") +
                               Row(Text("Index") + Text("Y")) + Row(Num("0") + Num("1.5")) + Row(Num("1") + Num("2")) +
                               QStringLiteral("</table:table>")))
      << Content.toStdString();
  // The creation date is the clock time as it stands, not turned into
  // universal time, marked Z.
  O.Now = [] { return QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0), QTimeZone(3600)); };
  const String Meta = O.MetaXML();
  EXPECT_TRUE(Meta.contains(QStringLiteral("<meta:creation-date>2024-03-05T12:00:00Z</meta:creation-date>"
                                           "<dc:date>2024-03-05T12:00:00Z</dc:date>")))
      << Meta.toStdString();

  // The package as a ZIP reader sees it: "mimetype" first and stored, at
  // the very start of the file with no extra field, so that its name and
  // text stand plain at offsets 30 and 38 (what readers recognise the kind
  // of package by); then the four other parts in their order, deflated;
  // the manifest naming the package and its parts with no more than their
  // paths and media types.
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("chart.ods"));
  SeriesDataSave(O, File);
  // The script prints one fact per line, in the order of the expected text. Bytes 38 to 84 are the
  // 46 characters of the media type, and the namespace is cut from the manifest's attribute names
  // before they are printed.
  const QString Out =
      RunTool(SeriesDataPython(),
              {QStringLiteral("-c"),
               QStringLiteral("import sys, zipfile, xml.etree.ElementTree as ET\n"
                              "z = zipfile.ZipFile(sys.argv[1])\n"
                              "assert z.testzip() is None\n"
                              "stored = {zipfile.ZIP_STORED: 'stored', zipfile.ZIP_DEFLATED: 'deflated'}\n"
                              "for i in z.infolist(): print(i.filename, stored.get(i.compress_type, i.compress_type))\n"
                              "first = z.infolist()[0]\n"
                              "print(first.header_offset, len(first.extra))\n"
                              "raw = open(sys.argv[1], 'rb').read()\n"
                              "print(raw[:4] == b'PK\\x03\\x04', raw[30:38].decode(), raw[38:84].decode())\n"
                              "print(z.read('mimetype').decode())\n"
                              "m = ET.fromstring(z.read('META-INF/manifest.xml'))\n"
                              "print(sorted(m.attrib.items()))\n"
                              "for e in m: print(sorted((k.split('}')[1], v) for k, v in e.attrib.items()))\n"
                              "t = ET.fromstring(z.read('content.xml')).iter("
                              "'{urn:oasis:names:tc:opendocument:xmlns:table:1.0}table')\n"
                              "print(repr(next(t).get('{urn:oasis:names:tc:opendocument:xmlns:table:1.0}name')))\n"),
               File});
  // "0 0" is the offset of the first entry and the length of its extra field. "[]" says that the
  // manifest's root element has no attributes apart from its namespace declarations, which this
  // parser does not list.
  EXPECT_EQ(Out.trimmed(), QStringLiteral("mimetype stored\ncontent.xml deflated\nmeta.xml deflated\n"
                                          "settings.xml deflated\nMETA-INF/manifest.xml deflated\n"
                                          "0 0\n"
                                          "True mimetype application/vnd.oasis.opendocument.spreadsheet\n"
                                          "application/vnd.oasis.opendocument.spreadsheet\n"
                                          "[]\n"
                                          "[('full-path', '/'), ('media-type', "
                                          "'application/vnd.oasis.opendocument.spreadsheet')]\n"
                                          "[('full-path', 'content.xml'), ('media-type', 'text/xml')]\n"
                                          "[('full-path', 'meta.xml'), ('media-type', 'text/xml')]\n"
                                          "[('full-path', 'settings.xml'), ('media-type', 'text/xml')]\n"
                                          "'Chart1'"));
  // And as the file-type guesser sees it: a spreadsheet, not just a ZIP
  // archive.
  EXPECT_EQ(RunTool(QStringLiteral("file"), {QStringLiteral("--brief"), QStringLiteral("--mime-type"), File}).trimmed(),
            QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"));

  // An unnamed chart gives its empty name to the table.
  Chart.SetName(String());
  // The exporter made before the renaming is used again, so the name is read from the chart on
  // each call.
  EXPECT_TRUE(O.ContentXML().contains(QStringLiteral("<table:table table:name=\"\">")));
}

TEST_F(SeriesData, AwkwardLabelsSurviveEveryForm)
{
  TSeriesDataChart C;
  QTemporaryDir Dir;
  const auto Path = [&](const char* Name) { return Dir.filePath(QString::fromLatin1(Name)); };
  // Shared by most of the exporters below. The two XML exports do without it: their header is on
  // by default, and their encoding is chosen through SetEncoding.
  const auto Setup = [](TSeriesData& E) {
    E.SetIncludeHeader(true);
    E.FileEncoding = TFileEncoding::UTF8;
  };
  TSeriesDataText Text(&C.Chart);
  Setup(Text);
  Text.SetTextDelimiter(QLatin1Char(';'));
  SeriesDataSave(Text, Path("chart.csv"));
  // No encoding is set, so this file is in the 8-bit page and is read back as cp1252. It also
  // keeps the default tab, so the label "p;q" needs no quotes here.
  TSeriesDataText AnsiText(&C.Chart);
  AnsiText.SetIncludeHeader(true);
  SeriesDataSave(AnsiText, Path("ansi.txt"));
  TSeriesDataHTML Html(&C.Chart);
  Setup(Html);
  SeriesDataSave(Html, Path("chart.html"));
  TSeriesDataXML Xml(&C.Chart);
  SeriesDataSave(Xml, Path("chart.xml"));
  TSeriesDataXML Xml8(&C.Chart);
  Xml8.SetEncoding(QStringLiteral("UTF-8"));
  SeriesDataSave(Xml8, Path("chart8.xml"));
  TSeriesDataJSON Json(&C.Chart);
  Setup(Json);
  SeriesDataSave(Json, Path("chart.json"));
  TSeriesDataXLS Xls(&C.Chart);
  Setup(Xls);
  // The two spreadsheets have different base names because the converter names its output after
  // the input: chartxls.csv and chartods.csv would otherwise be one file.
  SeriesDataSave(Xls, Path("chartxls.xls"));
  TSeriesDataODS Ods(&C.Chart);
  Setup(Ods);
  SeriesDataSave(Ods, Path("chartods.ods"));

  const auto L = [](int I) { return TSeriesDataChart::Label(I); };
  {
    SCOPED_TRACE("delimited text");
    // All series share one label column. The null point of Temp appears with its stored 20, and
    // its two missing points are empty fields.
    const TRows Expected = {{"Text", "Depth <m>", "Temp"},
                            {L(0), "1.5", "10"},
                            {L(1), "1234.5", "20"},
                            {L(2), "-2", "30"},
                            {L(3), "0.25", ""},
                            {L(4), "7", ""}};
    // The codec utf-8-sig removes the byte-order mark; with plain utf-8 it would stick to the
    // first cell, "Text".
    EXPECT_EQ(
        SeriesDataRead({QStringLiteral("csv"), Path("chart.csv"), QStringLiteral(";"), QStringLiteral("utf-8-sig")}),
        Expected);
    TRows Tabbed = Expected;
    EXPECT_EQ(SeriesDataRead({QStringLiteral("csv"), Path("ansi.txt"), QStringLiteral("\t"), QStringLiteral("cp1252")}),
              Tabbed);
  }
  {
    SCOPED_TRACE("HTML");
    // Unlike the delimited text, the table repeats the label column for each series, so Temp
    // brings an empty one of its own.
    const TRows Expected = {{"Text", "Depth <m>", "Text", "Temp"},
                            {L(0), "1.5", "", "10"},
                            {L(1), "1234.5", "", "20"},
                            {L(2), "-2", "", "30"},
                            {L(3), "0.25", "", ""},
                            {L(4), "7", "", ""}};
    EXPECT_EQ(SeriesDataRead({QStringLiteral("html"), Path("chart.html")}), Expected);
  }
  {
    SCOPED_TRACE("XML, UTF-16 and UTF-8");
    // Checks that both files are well-formed before their content is compared.
    RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), Path("chart.xml"), Path("chart8.xml")});
    const String Red = TSeriesData::ColorToHex(C.Depth->SeriesColor());
    const String Other = TSeriesData::ColorToHex(C.Temp->SeriesColor());
    // A dash is what the reader puts for a point without a Y attribute, so it marks the null point
    // here.
    const TRows Expected = {
        {"Depth <m>", "Line", Red}, {L(0), "1.5"}, {L(1), "1234.5"}, {L(2), "-2"}, {L(3), "0.25"}, {L(4), "7"},
        {"Temp", "Line", Other},    {"", "10"},    {"", "-"},        {"", "30"}};
    EXPECT_EQ(SeriesDataRead({QStringLiteral("xml"), Path("chart.xml")}), Expected);
    EXPECT_EQ(SeriesDataRead({QStringLiteral("xml"), Path("chart8.xml")}), Expected);
  }
  {
    SCOPED_TRACE("JSON");
    // A point's value is dumped as JSON again by the reader, so a null would show as "null"; the
    // null point of Temp gives its stored 20 instead.
    const TRows Expected = {{"Depth <m>", JSONColor(C.Depth->SeriesColor())},
                            {L(0), "1.5"},
                            {L(1), "1234.5"},
                            {L(2), "-2"},
                            {L(3), "0.25"},
                            {L(4), "7"},
                            {"Temp", JSONColor(C.Temp->SeriesColor())},
                            {"", "10"},
                            {"", "20"},
                            {"", "30"}};
    EXPECT_EQ(SeriesDataRead({QStringLiteral("json"), Path("chart.json")}), Expected);
  }
  {
    SCOPED_TRACE("XLS and ODS through LibreOffice Calc");
    QTemporaryDir Out;
    // LibreOffice gets a profile folder of its own, so the run neither uses nor changes the
    // settings of the user running the tests.
    QTemporaryDir Profile;
    // In the filter options, 44 and 34 are the character codes of the comma and the double quote,
    // and 76 selects UTF-8. They must match what SeriesDataCsvRows reads.
    RunTool(QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=file://") + Profile.path(), QStringLiteral("--headless"),
             QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"),
             QStringLiteral("--outdir"), Out.path(), Path("chartxls.xls"), Path("chartods.ods")},
            300);
    // Both sheets head the value columns with "Y" and not with the series' titles, and the null
    // point is an empty cell, just like the two missing points at the end.
    const TRows Expected = {{"Text", "Y", "Text", "Y"}, {L(0), "1.5", "", "10"}, {L(1), "1234.5", "", ""},
                            {L(2), "-2", "", "30"},     {L(3), "0.25", "", ""},  {L(4), "7", "", ""}};
    EXPECT_EQ(SeriesDataCsvRows(QDir(Out.path()).filePath(QStringLiteral("chartxls.csv"))), Expected);
    EXPECT_EQ(SeriesDataCsvRows(QDir(Out.path()).filePath(QStringLiteral("chartods.csv"))), Expected);
    // The ODS parts are well-formed XML.
    const QString Unpacked = QDir(Out.path()).filePath(QStringLiteral("parts"));
    // Unpacked into plain files because xmllint is given file names; one call then checks the four
    // parts together.
    RunTool(SeriesDataPython(),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])"),
             Path("chartods.ods"), Unpacked});
    QStringList Parts;
    for (const char* P : {"content.xml", "meta.xml", "settings.xml", "META-INF/manifest.xml"})
      Parts << QDir(Unpacked).filePath(QString::fromLatin1(P));
    RunTool(QStringLiteral("xmllint"), QStringList{QStringLiteral("--noout")} + Parts);
  }
}

// The options a form designer lists for each exporter, with the declared
// defaults: the XML exporter writes its header unless told otherwise, and
// stores its encoding only when it is not the library's default.
TEST_F(SeriesData, ThePublishedOptionsAndTheirDefaults)
{
  struct TOption {
    const char* Name;
    // When false, the property is expected to declare no default, and the number in the next field
    // is not compared.
    bool HasDefault;
    int64_t Default;
  };
  // The options that all six exporters share. Labels are the only one of the five switches that is
  // on by default.
  const TOption Base[] = {{"IncludeColors", true, 0}, {"IncludeHeader", true, 0},   {"IncludeIndex", true, 0},
                          {"IncludeLabels", true, 1}, {"UseSeriesFormat", true, 0}, {"ValueFormat", false, 0}};
  const struct {
    const char* Class;
    // Options the class adds, or shared ones it declares again with another default, such as the
    // header of the XML exporter. The delimiter's default is its character code, 9 for the tab.
    std::vector<TOption> Own;
  } Classes[] = {
      {"TSeriesDataText", {{"TextDelimiter", true, 9}, {"TextQuotes", false, 0}}},
      {"TSeriesDataXML", {{"Encoding", false, 0}, {"IncludeHeader", true, 1}}},
      {"TSeriesDataHTML", {}},
      {"TSeriesDataXLS", {}},
      {"TSeriesDataJSON", {}},
      {"TSeriesDataODS", {}},
  };
  for (const auto& C : Classes) {
    SCOPED_TRACE(C.Class);
    const TClassInfo* Info = FindClassInfo(QString::fromLatin1(C.Class));
    ASSERT_NE(Info, nullptr);
    std::vector<TOption> Wanted(std::begin(Base), std::end(Base));
    for (const TOption& O : C.Own) {
      // An option of the same name replaces the shared entry instead of joining it, so the wanted
      // number of properties stays right for a redeclared one.
      const auto Same = std::find_if(Wanted.begin(), Wanted.end(),
                                     [&O](const TOption& W) { return std::strcmp(W.Name, O.Name) == 0; });
      if (Same != Wanted.end())
        *Same = O;
      else
        Wanted.push_back(O);
    }
    // The count catches a published property that is not listed here; the loop below catches a
    // listed one that is missing.
    EXPECT_EQ(Info->AllProps().size(), Wanted.size());
    for (const TOption& O : Wanted) {
      const TPropInfo* P = Info->FindProp(QString::fromLatin1(O.Name));
      ASSERT_NE(P, nullptr) << O.Name;
      EXPECT_EQ(P->HasDefault, O.HasDefault) << O.Name;
      if (O.HasDefault) {
        EXPECT_EQ(P->OrdDefault, O.Default) << O.Name;
      }
    }
  }
  TImageTChart Chart;
  TSeriesDataXML Xml(&Chart);
  const TPropInfo* Encoding = ClassInfoOf(&Xml)->FindProp(QStringLiteral("Encoding"));
  ASSERT_NE(Encoding, nullptr);
  EXPECT_EQ(GetStrProp(&Xml, Encoding), QStringLiteral("UTF-16"));
  // The encoding has no declared default, so whether it is stored is decided by its present value:
  // UTF-16 is not stored, UTF-8 is, and an empty name is again not stored.
  EXPECT_FALSE(IsStoredProp(&Xml, Encoding));
  Xml.SetEncoding(QStringLiteral("UTF-8"));
  EXPECT_TRUE(IsStoredProp(&Xml, Encoding));
  Xml.SetEncoding(String());
  EXPECT_FALSE(IsStoredProp(&Xml, Encoding));
  TSeriesDataText Text(&Chart);
  // As text, the delimiter is given by its character code and not by the character itself: 59 is
  // the semicolon.
  SetPropText(&Text, QStringLiteral("TextDelimiter"), QStringLiteral("59"));
  EXPECT_EQ(Text.TextDelimiter(), QLatin1Char(';'));
}
