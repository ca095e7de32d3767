/*
 * Writes series data in two unrelated forms, a binary worksheet and JSON text. The worksheet path
 * calls Prepare, checks the size limits, collects all records in a TXLSRecords buffer and hands it
 * to the stream in a single write, so an exception while building leaves the stream untouched. The
 * JSON path builds one block per series and calls Prepare for each, so optional members can differ
 * between series, whereas the worksheet uses one set of IFormat flags for all its columns.
 */
#include "chart/io/SeriesDataXLS.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ZuzConst.h"
#include "platform/Published.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"

#include <cmath>
#include <cstring>

namespace {

// The cell records of the worksheet, appended to one buffer.
class TXLSRecords {
public:
  // Frames a record as identifier, payload length and payload, both numbers low byte first. The
  // length field has 16 bits; the longest payload made here is a label of 4 + 3 + 1 + 255 = 263
  // bytes.
  void Record(uint16_t Id, const QByteArray& Data)
  {
    Put16(Id);
    Put16(uint16_t(Data.size()));
    FBytes.append(Data);
  }
  // The payload is 15 bytes: 7 for the cell prefix and 8 for the double.
  void Number(uint16_t Row, uint16_t Col, double Value)
  {
    QByteArray D = Cell(Row, Col);
    char B[8];
    std::memcpy(B, &Value, 8); // IEEE double, little-endian on every platform we build for
    D.append(B, 8);
    Record(0x0003, D);
  }
  void Label(uint16_t Row, uint16_t Col, const String& Text)
  {
    QByteArray D = Cell(Row, Col);
    // Cut after the conversion, because the length in front of the text is a single byte and
    // counts bytes, not characters. A text of 300 bytes keeps its first 255.
    const AnsiString Bytes = ToAnsi(Text).left(255);
    D.append(char(uint8_t(Bytes.size())));
    D.append(Bytes);
    Record(0x0004, D);
  }
  void Blank(uint16_t Row, uint16_t Col) { Record(0x0001, Cell(Row, Col)); }
  const QByteArray& Bytes() const { return FBytes; }

  static QByteArray U16s(std::initializer_list<uint16_t> Values)
  {
    QByteArray D;
    for (const uint16_t V : Values)
      D.append(char(V & 0xFF)).append(char(V >> 8));
    return D;
  }

private:
  void Put16(uint16_t V) { FBytes.append(char(V & 0xFF)).append(char(V >> 8)); }
  // The prefix shared by all cell records: row, column and three zero attribute bytes. Row 1,
  // column 2 gives 01 00 02 00 00 00 00.
  static QByteArray Cell(uint16_t Row, uint16_t Col) { return U16s({Row, Col}) + QByteArray(3, '\0'); }
  QByteArray FBytes;
};

} // namespace

namespace {
[[maybe_unused]] const TClassInfo& SeriesDataXLSClass = PublishClass<TSeriesDataXLS>("TSeriesDataXLS", "TSeriesData");
[[maybe_unused]] const TClassInfo& SeriesDataJSONClass =
    PublishClass<TSeriesDataJSON>("TSeriesDataJSON", "TSeriesData");
} // namespace

TSeriesDataXLS::~TSeriesDataXLS() = default;
String TSeriesDataXLS::ClassName() const { return QStringLiteral("TSeriesDataXLS"); }

void TSeriesDataXLS::SaveToStream(TStream& AStream)
{
  // Comes before the sizes are taken and the columns are chosen, since the IFormat flags it sets
  // decide which cells are written below.
  Prepare();
  const int32_t Rows = TotalRows();
  const int32_t Cols = TotalColumns();
  // Checked before the casts to 16 bits, which would wrap silently: 65536 would become 0.
  if (Rows > 0xFFFF || Cols > 0xFFFF)
    throw ChartException(QStringLiteral("Too large for the Excel format: %1 rows and %2 columns (at most 65535 each)")
                             .arg(Rows)
                             .arg(Cols));
  TXLSRecords X;
  X.Record(0x0809, TXLSRecords::U16s({0x0500, 0x0010, 0, 0}));
  // States the extent of the sheet ahead of the cells: first row and row count, then first column
  // and column count.
  X.Record(0x0200, TXLSRecords::U16s({0, uint16_t(Rows), 0, uint16_t(Cols), 0}));
  const std::vector<TChartSeries*> All = ExportedSeries();
  uint16_t Row = 0;
  if (IncludeHeader()) {
    uint16_t Col = 0;
    if (IncludeIndex())
      X.Label(Row, Col++, ZuzMsg_Index);
    // Col runs on across the series, so each one starts where the previous one ended. The data
    // rows must advance it by the same steps or values land under the wrong heading.
    for (const TChartSeries* S : All) {
      if (IFormat & ZuzFormatBit(tfLabel))
        X.Label(Row, Col++, ZuzMsg_Text);
      if (IFormat & ZuzFormatBit(tfColor))
        X.Label(Row, Col++, ZuzMsg_Colors);
      if (IFormat & ZuzFormatBit(tfNoMandatory))
        X.Label(Row, Col++, S->NotMandatoryValueList->Name());
      for (int32_t L = 1; L < S->ValuesList().Count(); ++L)
        X.Label(Row, Col++, S->ValuesList()[L]->Name());
    }
    ++Row;
  }
  const int32_t N = MaxSeriesCount();
  for (int32_t I = 0; I < N; ++I, ++Row) {
    uint16_t Col = 0;
    if (IncludeIndex())
      X.Number(Row, Col++, I);
    for (const TChartSeries* S : All) {
      // One cell for the mandatory list plus one for each further list; the non-mandatory list has
      // its own flag. Three lists give 2.
      const int32_t Further = S->ValuesList().Count() - 1;
      if (I < S->Count()) {
        if (IFormat & ZuzFormatBit(tfLabel))
          X.Label(Row, Col++, S->XLabel(I));
        if (IFormat & ZuzFormatBit(tfColor))
          X.Label(Row, Col++, ColorToHex(S->ValueColor(I)));
        if (IFormat & ZuzFormatBit(tfNoMandatory))
          X.Number(Row, Col++, CellNumber(S, S->NotMandatoryValueList->GetValue(I)));
        // Only the value cells of a null point are blank; its label, colour and non-mandatory
        // value are still written.
        if (S->IsNull(I)) {
          for (int32_t L = 0; L < Further; ++L)
            X.Blank(Row, Col++);
        } else {
          X.Number(Row, Col++, CellNumber(S, S->MandatoryValueList->GetValue(I)));
          for (const TChartValueList* L : FurtherValueLists(S))
            X.Number(Row, Col++, CellNumber(S, L->GetValue(I)));
        }
      } else {
        // Padding for a series shorter than the longest one: empty texts in the text columns,
        // blanks in the number columns, so that the following series keep their columns.
        if (IFormat & ZuzFormatBit(tfLabel))
          X.Label(Row, Col++, String());
        if (IFormat & ZuzFormatBit(tfColor))
          X.Label(Row, Col++, String());
        if (IFormat & ZuzFormatBit(tfNoMandatory))
          X.Blank(Row, Col++);
        for (int32_t L = 0; L < Further; ++L)
          X.Blank(Row, Col++);
      }
    }
  }
  // The closing record has no payload, just its identifier and a zero length: 0A 00 00 00.
  X.Record(0x000A, QByteArray());
  AStream.WriteBuffer(X.Bytes().constData(), int32_t(X.Bytes().size()));
}

// ---- JSON ----------------------------------------------------------------------------------

String JSONColor(TColor AColor) { return QStringLiteral("#%1").arg(uint32_t(AColor), 6, 16, QLatin1Char('0')); }

// Builds the literal character by character: quote, backslash and control characters are escaped,
// and everything else, non-ASCII letters included, passes through unchanged.
String JSONQuoted(const String& S)
{
  String R = QStringLiteral("\"");
  for (const QChar C : S) {
    switch (C.unicode()) {
    case '"':
      R += QLatin1String("\\\"");
      break;
    case '\\':
      R += QLatin1String("\\\\");
      break;
    case '\n':
      R += QLatin1String("\\n");
      break;
    case '\r':
      R += QLatin1String("\\r");
      break;
    case '\t':
      R += QLatin1String("\\t");
      break;
    default:
      if (C.unicode() < 0x20)
        R += QStringLiteral("\\u%1").arg(C.unicode(), 4, 16, QLatin1Char('0'));
      else
        R += C;
    }
  }
  return R + QLatin1Char('"');
}

TSeriesDataJSON::~TSeriesDataJSON() = default;
String TSeriesDataJSON::ClassName() const { return QStringLiteral("TSeriesDataJSON"); }

String TSeriesDataJSON::JSONValue(const TChartValueList* AList, int32_t Index) const
{
  const double V = AList->GetValue(Index);
  // JSON has no notation for infinity or NaN. Testing here also keeps them away from the integer
  // conversion below.
  if (!std::isfinite(V))
    return QStringLiteral("null");
  if (AList->DateTime() && FDateFormat == jdJavaScript)
    // Halves go to the even millisecond.
    return QString::number(int64_t(RoundFloat((V - 25569.0) * 86400000.0)));
  // A changed copy, so the global settings keep their separator; a decimal comma would break the
  // JSON syntax.
  TFormatSettings Dot = FormatSettings;
  Dot.DecimalSeparator = QLatin1Char('.');
  return FloatToStr(V, Dot);
}

String TSeriesDataJSON::SeriesBlock(TChartSeries* ASeries)
{
  const String CRLF = QStringLiteral("\r\n");
  const String P = QStringLiteral("  ");
  // Resets IFormat for this series, so the optional members of its points do not depend on the
  // series written before it.
  Prepare(ASeries);
  String R = P + QStringLiteral("{") + CRLF + P + QStringLiteral(" \"series\": {") + CRLF;
  // A series with neither title nor name gets no "name" member. The comma after it is always
  // valid, because "color" follows in every case.
  const String Title = SeriesTitleOrName(ASeries);
  if (!Title.isEmpty())
    R += P + QStringLiteral(" \"name\":") + JSONQuoted(Title) + QStringLiteral(",") + CRLF;
  R += P + QStringLiteral(" \"color\":\"") + JSONColor(ASeries->SeriesColor()) + QStringLiteral("\",") + CRLF;
  R += P + QStringLiteral(" \"point\": [") + CRLF;
  for (int32_t I = 0; I < ASeries->Count(); ++I) {
    String O = QStringLiteral("{ \"value\":") + JSONValue(ASeries->MandatoryValueList, I);
    if (IFormat & ZuzFormatBit(tfNoMandatory))
      O += QStringLiteral(", \"x\":") + JSONValue(ASeries->NotMandatoryValueList, I);
    if (IFormat & ZuzFormatBit(tfColor))
      O += QStringLiteral(", \"color\":\"") + JSONColor(ASeries->ValueColor(I)) + QLatin1Char('"');
    if (IFormat & ZuzFormatBit(tfLabel))
      O += QStringLiteral(", \"name\":") + JSONQuoted(ASeries->XLabel(I));
    O += QStringLiteral(" }");
    // The comma follows every point but the last, as JSON allows no trailing one. A series without
    // points leaves an empty array.
    R += P + QStringLiteral("   ") + O + (I + 1 < ASeries->Count() ? QStringLiteral(",") : String()) + CRLF;
  }
  return R + P + QStringLiteral(" ]") + CRLF + P + QStringLiteral(" }") + CRLF + P + QStringLiteral("}");
}

void TSeriesDataJSON::SaveToStream(TStream& AStream)
{
  const QByteArray Bytes = AsString().toUtf8();
  AStream.WriteBuffer(Bytes.constData(), int32_t(Bytes.size()));
}

String TSeriesDataJSON::AsString()
{
  const String CRLF = QStringLiteral("\r\n");
  String R = QStringLiteral("{ \"chart\": [") + CRLF;
  if (Series())
    R += SeriesBlock(Series()) + CRLF;
  else {
    bool First = true;
    // Here the comma goes in front of every block but the first, so the number of series need not
    // be known. With no series to export the array is empty and the text is still valid JSON.
    for (TChartSeries* S : ExportedSeries()) {
      R += (First ? String() : QStringLiteral(",")) + SeriesBlock(S) + CRLF;
      First = false;
    }
  }
  return R + QStringLiteral(" ]") + CRLF + QStringLiteral("}") + CRLF;
}
