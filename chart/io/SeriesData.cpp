/*
 * Turns the points of one chart series, or of several, into delimited text, an HTML table or XML.
 * SaveToStream encodes what AsString builds; AsString first calls Prepare, which settles in
 * IFormat whether labels, colours and the not mandatory values are written. Text and HTML share
 * the base row loop and supply PointToString, one row across the exported series, while XML writes
 * series after series. Header, row and column-count code read IFormat, so Prepare has to run
 * before them, and again after an option or the series changes.
 */
#include "chart/io/SeriesData.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/core/ZuzStrings.h"
#include "platform/Published.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"

#include <QStringEncoder>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

[[maybe_unused]] const TClassInfo& SeriesDataClass = PublishClass<TSeriesData>(
    "TSeriesData", "TZuzExportData",
    {
        PropBool("IncludeColors", &TSeriesData::IncludeColors, &TSeriesData::SetIncludeColors, false),
        PropBool("IncludeHeader", &TSeriesData::IncludeHeader, &TSeriesData::SetIncludeHeader, false),
        PropBool("IncludeIndex", &TSeriesData::IncludeIndex, &TSeriesData::SetIncludeIndex, false),
        PropBool("IncludeLabels", &TSeriesData::IncludeLabels, &TSeriesData::SetIncludeLabels, true),
        PropBool("UseSeriesFormat", &TSeriesData::UseSeriesFormat, &TSeriesData::SetUseSeriesFormat, false),
        PropStr("ValueFormat", &TSeriesData::ValueFormat, &TSeriesData::SetValueFormat),
    });
[[maybe_unused]] const TClassInfo& SeriesDataTextClass = PublishClass<TSeriesDataText>(
    "TSeriesDataText", "TSeriesData",
    {
        PropInt("TextDelimiter", &TSeriesDataText::TextDelimiterCode, &TSeriesDataText::SetTextDelimiterCode, 9),
        PropStr("TextQuotes", &TSeriesDataText::TextQuotes, &TSeriesDataText::SetTextQuotes),
    });
// IncludeHeader is published a second time because its default differs here: the constructor
// switches it on, and the default given here has to agree with that.
[[maybe_unused]] const TClassInfo& SeriesDataXMLClass = PublishClass<TSeriesDataXML>(
    "TSeriesDataXML", "TSeriesData",
    {
        PropStr("Encoding", &TSeriesDataXML::Encoding, &TSeriesDataXML::SetEncoding)
            .Stored(&TSeriesDataXML::IsEncodingStored),
        PropBool("IncludeHeader", &TSeriesDataXML::IncludeHeader, &TSeriesDataXML::SetIncludeHeader, true),
    });
[[maybe_unused]] const TClassInfo& SeriesDataHTMLClass =
    PublishClass<TSeriesDataHTML>("TSeriesDataHTML", "TSeriesData");

} // namespace

// ---- TSeriesData ---------------------------------------------------------------------------

TSeriesData::TSeriesData(TCustomChart* AChart, TChartSeries* ASeries)
    : FChart(AChart), FSeries(ASeries), FSeriesList(std::make_unique<TCustomSeriesList>())
{
}

TSeriesData::~TSeriesData() = default;
String TSeriesData::ClassName() const { return QStringLiteral("TSeriesData"); }

// An empty list means no filter, so every series passes. With a filled list, FSeries still passes
// even when it is not in the list.
bool TSeriesData::ValidSeries(const TChartSeries* ASeries) const
{
  return FSeriesList->Empty() || ASeries == FSeries || FSeriesList->IndexOf(ASeries) >= 0;
}

void TSeriesData::GuessSeriesFormat() { GuessSeriesFormat(FSeries); }

void TSeriesData::GuessSeriesFormat(TChartSeries* ASeries)
{
  // Without a given series the first accepted one that has points decides, since an empty series
  // tells little about its contents. If none is found, IFormat keeps the value it had.
  if (!ASeries && FChart)
    for (int32_t I = 0; I < FChart->SeriesCount(); ++I) {
      TChartSeries* S = FChart->GetSeries(I);
      if (ValidSeries(S) && S->Count() > 0) {
        ASeries = S;
        break;
      }
    }
  // The mask keeps just the three flags that stand for optional columns; whatever else the guess
  // reports is dropped.
  if (ASeries)
    IFormat =
        SeriesGuessContents(ASeries) & (ZuzFormatBit(tfNoMandatory) | ZuzFormatBit(tfColor) | ZuzFormatBit(tfLabel));
}

// The base has no row layout of its own; the text and HTML classes supply one, and XML does not go
// through this method.
String TSeriesData::PointToString(int32_t) { return {}; }

void TSeriesData::Prepare() { Prepare(FSeries); }

// The two options act differently. Labels can only be taken away: IncludeLabels leaves the guess
// alone when on and clears the flag when off. Colours follow IncludeColors whatever was guessed,
// so a series guessed as label without colour ends as label plus colour when the option is on.
void TSeriesData::Prepare(TChartSeries* ASeries)
{
  GuessSeriesFormat(ASeries);
  if (!FIncludeLabels)
    IFormat &= ~ZuzFormatBit(tfLabel);
  if (FIncludeColors)
    IFormat |= ZuzFormatBit(tfColor);
  else
    IFormat &= ~ZuzFormatBit(tfColor);
}

// A single FSeries takes precedence over the chart and the list. Otherwise the result follows the
// chart's order, not the list's, and header and rows both rely on that same order to line up. With
// neither series nor chart it is empty.
std::vector<TChartSeries*> TSeriesData::ExportedSeries() const
{
  if (FSeries)
    return {FSeries};
  std::vector<TChartSeries*> R;
  if (FChart)
    for (int32_t I = 0; I < FChart->SeriesCount(); ++I)
      if (ValidSeries(FChart->GetSeries(I)))
        R.push_back(FChart->GetSeries(I));
  return R;
}

std::vector<TChartValueList*> TSeriesData::FurtherValueLists(const TChartSeries* ASeries)
{
  std::vector<TChartValueList*> R;
  const TChartValueLists& L = ASeries->ValuesList();
  // Starts at 2 because the callers write the first two lists themselves, through
  // NotMandatoryValueList and MandatoryValueList. A series with three lists therefore yields one
  // entry here, and one with two lists yields none.
  for (int32_t I = 2; I < L.Count(); ++I)
    R.push_back(L[I]);
  return R;
}

// Gives the size of ExportedSeries, but builds that vector only when the list really filters the
// chart.
int32_t TSeriesData::TotalSeries() const
{
  if (FSeries)
    return 1;
  if (!FChart)
    return 0;
  if (FSeriesList->Empty())
    return FChart->SeriesCount();
  return int32_t(ExportedSeries().size());
}

// The longest exported series sets the number of rows: series of 3 and 5 points give 5 rows, and
// the row code leaves the shorter one's cells empty in the last two.
int32_t TSeriesData::MaxSeriesCount() const
{
  if (FSeries)
    return FSeries->Count();
  int32_t R = 0;
  for (const TChartSeries* S : ExportedSeries())
    R = std::max(R, S->Count());
  return R;
}

// Each flag in IFormat counts once per series. The value lists count less one, because the not
// mandatory list is already covered by its flag. Example: index on, labels only, two series of two
// lists each gives 1 + 2 + 1 + 1 = 5.
int32_t TSeriesData::TotalColumns() const
{
  int32_t R = FIncludeIndex ? 1 : 0;
  const int32_t N = TotalSeries();
  for (const ZuzFormatFlag F : {ZuzFormatBit(tfLabel), ZuzFormatBit(tfColor), ZuzFormatBit(tfNoMandatory)})
    if (IFormat & F)
      R += N;
  for (const TChartSeries* S : ExportedSeries())
    R += S->ValuesList().Count() - 1;
  return R;
}

int32_t TSeriesData::TotalRows() const { return MaxSeriesCount() + (FIncludeHeader ? 1 : 0); }

String TSeriesData::ValueToString(const TChartSeries* ASeries, double Value) const
{
  // With UseSeriesFormat the series' own format replaces ValueFormat entirely: if it is empty, the
  // value goes to FloatToStr and ValueFormat is not tried. Without a series ValueFormat applies.
  const String& F = FUseSeriesFormat && ASeries ? ASeries->ValueFormat() : FValueFormat;
  return F.isEmpty() ? FloatToStr(Value) : FormatFloat(F, Value);
}

// Rounds a number the way its text would show it, by formatting it and reading the text back: with
// the format "0.0", 2.34 becomes 2.3. Without a format, or for an infinity or NaN, the value is
// returned untouched.
double TSeriesData::CellNumber(const TChartSeries* ASeries, double Value) const
{
  const String& F = FUseSeriesFormat && ASeries ? ASeries->ValueFormat() : FValueFormat;
  if (F.isEmpty() || !std::isfinite(Value))
    return Value;
  // Thousand separators are removed only if they differ from the decimal separator; with equal
  // ones the removal would also delete the decimal point and change the number.
  String Text = ValueToString(ASeries, Value);
  // A pattern such as "#,##0.###" groups thousands; the reader takes none.
  if (FormatSettings.ThousandSeparator != FormatSettings.DecimalSeparator)
    Text.remove(FormatSettings.ThousandSeparator);
  return StrToFloat(Text);
}

// Each row ends with a line break, the last one included. Prepare runs here even when a derived
// AsString has already called it for its header; the second run starts from the same options and
// reaches the same flags.
String TSeriesData::AsString()
{
  Prepare();
  String R;
  const int32_t N = MaxSeriesCount();
  for (int32_t I = 0; I < N; ++I)
    R += PointToString(I) + QStringLiteral("\r\n");
  return R;
}

QByteArray TSeriesData::EncodedText(const String& Text) const
{
  // Ansi is the fallback when no FileEncoding has been set.
  return EncodeFileText(Text, FileEncoding.value_or(TFileEncoding::Ansi));
}

void TSeriesData::SaveToStream(TStream& AStream)
{
  const QByteArray Bytes = EncodedText(AsString());
  if (!Bytes.isEmpty())
    AStream.WriteBuffer(Bytes.constData(), int32_t(Bytes.size()));
}

// The lowest byte of the colour is red, so the bytes are written in reverse: 0x0080FF gives
// "#ff8000". A non-zero top byte is put in front, which makes eight digits: 0x800000FF gives
// "#80ff0000".
String TSeriesData::ColorToHex(TColor AColor)
{
  const auto Hex2 = [](uint32_t V) { return QStringLiteral("%1").arg(V & 0xFF, 2, 16, QLatin1Char('0')); };
  String R = QStringLiteral("#");
  if (AColor >> 24)
    R += Hex2(AColor >> 24);
  return R + Hex2(AColor) + Hex2(AColor >> 8) + Hex2(AColor >> 16);
}

// ---- TSeriesDataText -----------------------------------------------------------------------

TSeriesDataText::TSeriesDataText(TCustomChart* AChart, TChartSeries* ASeries) : TSeriesData(AChart, ASeries) {}
TSeriesDataText::~TSeriesDataText() = default;
String TSeriesDataText::ClassName() const { return QStringLiteral("TSeriesDataText"); }

// Every series' labels share the one label column, so any series with
// labels gives it, not only the first series with points.
void TSeriesDataText::GuessSeriesFormat(TChartSeries* ASeries)
{
  // The base guess looks at one series, so it has to come first; the loop below can only add the
  // label flag to its result. With a single Series the base guess stands.
  TSeriesData::GuessSeriesFormat(ASeries);
  if (!Series() && IncludeLabels() && !(IFormat & ZuzFormatBit(tfLabel)))
    for (const TChartSeries* S : ExportedSeries())
      if (S->HasLabels()) {
        IFormat |= ZuzFormatBit(tfLabel);
        break;
      }
}

// Quoted asks for quotes, but takes effect only when TextQuotes is set. A field holding the
// delimiter, the quote text or a line break is enclosed regardless, with a plain double quote if
// TextQuotes is empty, as it would otherwise split the row. Quotes inside are doubled: 5" pipe
// becomes "5"" pipe".
String TSeriesDataText::Field(const String& S, bool Quoted) const
{
  const String Enclosing = FTextQuotes.isEmpty() ? QStringLiteral("\"") : FTextQuotes;
  const bool Needs = (Quoted && !FTextQuotes.isEmpty()) || S.contains(FTextDelimiter) || S.contains(Enclosing) ||
                     S.contains(QLatin1Char('\r')) || S.contains(QLatin1Char('\n'));
  if (!Needs)
    return S;
  String Inner = S;
  Inner.replace(Enclosing, Enclosing + Enclosing);
  return Enclosing + Inner + Enclosing;
}

// The columns here must keep the order and conditions of PointToString, or headings stand above
// the wrong values.
String TSeriesDataText::HeaderLine() const
{
  QStringList F;
  if (IncludeIndex())
    F << Field(ZuzMsg_Index, true);
  if (IFormat & ZuzFormatBit(tfLabel))
    F << Field(ZuzMsg_Text, true);
  if (IFormat & ZuzFormatBit(tfColor))
    F << Field(ZuzMsg_Colors, true);
  for (const TChartSeries* S : ExportedSeries()) {
    if (IFormat & ZuzFormatBit(tfNoMandatory))
      F << Field(S->NotMandatoryValueList->Name(), true);
    // A series with two lists has one value column, headed by the series title. With more lists
    // the title could not tell the columns apart, so each is headed by its list's name.
    if (S->ValuesList().Count() == 2)
      F << Field(SeriesTitleOrName(S), true);
    else {
      F << Field(S->MandatoryValueList->Name(), true);
      for (const TChartValueList* L : FurtherValueLists(S))
        F << Field(L->Name(), true);
    }
  }
  return F.join(FTextDelimiter);
}

String TSeriesDataText::PointToString(int32_t Index)
{
  QStringList F;
  if (IncludeIndex())
    F << QString::number(Index);
  const std::vector<TChartSeries*> All = ExportedSeries();
  if (!All.empty()) {
    if (IFormat & ZuzFormatBit(tfLabel)) {
      // All series share this column, so the first non-empty label at this index wins. If the
      // first series has no label for point 4 but the second has "May", the cell reads "May"; with
      // none at all it stays empty, without quotes.
      String Label;
      for (const TChartSeries* S : All)
        if (Index < S->Count() && !(Label = S->XLabel(Index)).isEmpty())
          break;
      F << (Label.isEmpty() ? String() : Field(Label, true));
    }
    if (IFormat & ZuzFormatBit(tfColor)) {
      // The single colour column takes its colours from the first exported series; rows past its
      // end get clDefault.
      const TChartSeries* First = All.front();
      F << Field(ColorToHex(Index < First->Count() ? First->ValueColor(Index) : clDefault), false);
    }
  }
  const auto Value = [&](const TChartSeries* S, const TChartValueList* L) -> String {
    // A series that has run out of points still contributes an empty cell, which keeps the columns
    // of the series after it in place.
    if (Index >= S->Count())
      return {};
    if (L->DateTime())
      return Field(DateTimeToStr(L->GetValue(Index)), true);
    // Numbers pass through Field too, because a formatted number can contain the delimiter: 1,5 in
    // a comma-delimited text has to be enclosed to stay one field.
    return Field(ValueToString(S, L->GetValue(Index)), false);
  };
  for (const TChartSeries* S : All) {
    if (IFormat & ZuzFormatBit(tfNoMandatory))
      F << Value(S, S->NotMandatoryValueList);
    F << Value(S, S->MandatoryValueList);
    for (const TChartValueList* L : FurtherValueLists(S))
      F << Value(S, L);
  }
  return F.join(FTextDelimiter);
}

String TSeriesDataText::AsString()
{
  // HeaderLine reads IFormat, so the flags must be settled before it and cannot wait for the base
  // AsString.
  Prepare();
  String R;
  if (IncludeHeader())
    R = HeaderLine() + QStringLiteral("\r\n");
  // The last row already ends with a line break, so this one leaves an empty line at the end of
  // the text.
  return R + TSeriesData::AsString() + QStringLiteral("\r\n");
}

// ---- TSeriesDataXML ------------------------------------------------------------------------

TSeriesDataXML::TSeriesDataXML(TCustomChart* AChart, TChartSeries* ASeries)
    : TSeriesData(AChart, ASeries), FEncoding(ZuzDefaultXMLEncoding())
{
  SetIncludeHeader(true);
}

TSeriesDataXML::~TSeriesDataXML() = default;

bool TSeriesDataXML::IsEncodingStored() const { return !FEncoding.isEmpty() && FEncoding != ZuzDefaultXMLEncoding(); }
String TSeriesDataXML::ClassName() const { return QStringLiteral("TSeriesDataXML"); }

// Writes one series with its points, using the flags of the latest Prepare. The points count
// includes null points, since each of them still gets an element.
String TSeriesDataXML::SeriesElement(TChartSeries* ASeries) const
{
  const String CRLF = QStringLiteral("\r\n");
  String R = QStringLiteral("<series title=\"%1\" type=\"%2\" color=\"%3\">")
                 .arg(XmlEscaped(SeriesTitleOrName(ASeries)), XmlEscaped(GetGallerySeriesName(ASeries)),
                      ColorToHex(ASeries->SeriesColor())) +
             CRLF;
  R += QStringLiteral("<points count=\"%1\">").arg(ASeries->Count()) + CRLF;
  // Brings its own leading space, so attributes can be appended one after another. The index
  // attribute goes without one, as it is placed first, right after the space in "<point ".
  const auto Attribute = [](const String& Name, const String& Value) {
    return QLatin1Char(' ') + Name + QStringLiteral("=\"") + XmlEscaped(Value) + QLatin1Char('"');
  };
  for (int32_t I = 0; I < ASeries->Count(); ++I) {
    String A;
    if (IncludeIndex())
      A = QStringLiteral("index=\"%1\"").arg(I);
    if (IFormat & ZuzFormatBit(tfLabel))
      A += Attribute(QStringLiteral("text"), ASeries->XLabel(I));
    if (IFormat & ZuzFormatBit(tfColor))
      A += Attribute(QStringLiteral("color"), ColorToHex(ASeries->ValueColor(I)));
    if (IFormat & ZuzFormatBit(tfNoMandatory))
      A += Attribute(ASeries->NotMandatoryValueList->Name(),
                     ValueToString(ASeries, ASeries->NotMandatoryValueList->GetValue(I)));
    // A null point keeps its index, text, colour and not mandatory value but has no mandatory or
    // further values, which lets a reader tell it from a point whose value is 0.
    if (!ASeries->IsNull(I)) {
      A += Attribute(ASeries->MandatoryValueList->Name(),
                     ValueToString(ASeries, ASeries->MandatoryValueList->GetValue(I)));
      for (const TChartValueList* L : FurtherValueLists(ASeries))
        A += Attribute(L->Name(), ValueToString(ASeries, L->GetValue(I)));
    }
    R += QStringLiteral("<point ") + A + QStringLiteral("/>") + CRLF;
  }
  return R + QStringLiteral("</points>") + CRLF + QStringLiteral("</series>") + CRLF + CRLF;
}

String TSeriesDataXML::AsString()
{
  Prepare();
  String R;
  if (IncludeHeader())
    R = ZuzXMLHeader(FEncoding) + QStringLiteral("\r\n");
  // A single series is written as the root element itself, without the chart element around it.
  if (Series())
    return R + SeriesElement(Series());
  R += QStringLiteral("<chart>\r\n");
  for (TChartSeries* S : ExportedSeries()) {
    // Repeats Prepare for each series so that its own contents choose its attributes: a series
    // with labels gets text attributes while the next one, without labels, gets none.
    Prepare(S);
    R += SeriesElement(S);
  }
  return R + QStringLiteral("</chart>");
}

// AsString names FEncoding in the XML header, so the bytes are chosen by that name and not by
// FileEncoding; a mismatch would make a reader decode the document wrongly. An empty name leaves
// the choice to the base class.
void TSeriesDataXML::SaveToStream(TStream& AStream)
{
  if (FEncoding.isEmpty()) {
    TSeriesData::SaveToStream(AStream);
    return;
  }
  // Trimmed and in upper case for the comparisons, so " utf-8" is recognised as well.
  const String Name = FEncoding.trimmed().toUpper();
  const String Text = AsString();
  QByteArray Bytes;
  if (Name == QLatin1String("UTF-16") || Name == QLatin1String("UTF-16LE")) {
    // The byte-order mark tells a reader the byte order of "UTF-16".
    Bytes = EncodeFileText(Text, TFileEncoding::UTF16LE);
  } else if (Name == QLatin1String("UTF-16BE")) {
    Bytes = EncodeFileText(Text, TFileEncoding::UTF16BE);
  } else if (Name == QLatin1String("UTF-8")) {
    // toUtf8 adds no byte-order mark. EncodeFileText is used only when FileEncoding explicitly
    // asks for UTF-8; an unset FileEncoding compares unequal and takes the plain form.
    Bytes = FileEncoding == TFileEncoding::UTF8 ? EncodeFileText(Text, TFileEncoding::UTF8) : Text.toUtf8();
  } else if (Name == QLatin1String("WINDOWS-1252")) {
    Bytes = ToAnsi(Text);
  } else {
    // Other names are left to Qt's encoder. A name it does not know raises the exception before
    // anything reaches the stream.
    QStringEncoder Encoder(FEncoding.trimmed().toUtf8().constData());
    if (!Encoder.isValid())
      throw ChartException(QStringLiteral("Unknown XML encoding: %1").arg(FEncoding));
    Bytes = Encoder.encode(Text);
  }
  if (!Bytes.isEmpty())
    AStream.WriteBuffer(Bytes.constData(), int32_t(Bytes.size()));
}

// ---- TSeriesDataHTML -----------------------------------------------------------------------

TSeriesDataHTML::~TSeriesDataHTML() = default;
String TSeriesDataHTML::ClassName() const { return QStringLiteral("TSeriesDataHTML"); }

// Header and rows both ask here, so a label heading and its cells appear or vanish together.
// FirstSeriesLabels limits labels to the chart's series 0, which need not be the first exported
// one.
bool TSeriesDataHTML::HasLabelColumn(const TChartSeries* ASeries) const
{
  if (!(IFormat & ZuzFormatBit(tfLabel)))
    return false;
  return !FirstSeriesLabels || (Chart() && Chart()->SeriesCount() > 0 && Chart()->GetSeries(0) == ASeries);
}

// The header row is built after Prepare and in the same column order as PointToString. Unlike the
// delimited text, colours, and labels unless FirstSeriesLabels is set, get a column for each
// series.
String TSeriesDataHTML::AsString()
{
  Prepare();
  String R = QStringLiteral("<table border=\"1\">\r\n");
  if (IncludeHeader()) {
    const auto Th = [](const String& S) {
      return QStringLiteral("<th>") + S.toHtmlEscaped() + QStringLiteral("</th>");
    };
    String Row;
    if (IncludeIndex())
      Row += Th(ZuzMsg_Index);
    for (const TChartSeries* S : ExportedSeries()) {
      if (HasLabelColumn(S))
        Row += Th(ZuzMsg_Text);
      if (IFormat & ZuzFormatBit(tfColor))
        Row += Th(ZuzMsg_Colors);
      if (IFormat & ZuzFormatBit(tfNoMandatory))
        Row += Th(S->NotMandatoryValueList->Name());
      if (S->ValuesList().Count() == 2)
        Row += Th(SeriesTitleOrName(S));
      else {
        Row += Th(S->MandatoryValueList->Name());
        for (const TChartValueList* L : FurtherValueLists(S))
          Row += Th(L->Name());
      }
    }
    R += QStringLiteral("<tr>") + Row + QStringLiteral("</tr>\r\n");
  }
  return R + TSeriesData::AsString() + QStringLiteral("</table>");
}

String TSeriesDataHTML::PointToString(int32_t Index)
{
  const auto Td = [](const String& S) { return QStringLiteral("<td>") + S.toHtmlEscaped() + QStringLiteral("</td>"); };
  String Row;
  if (IncludeIndex())
    Row += Td(QString::number(Index));
  for (const TChartSeries* S : ExportedSeries()) {
    // Past the end of a shorter series its cells are still written, but empty. Leaving them out
    // would shift the next series' values to the left, under the wrong headings.
    const bool Has = Index < S->Count();
    if (HasLabelColumn(S))
      Row += Td(Has ? S->XLabel(Index) : String());
    if (IFormat & ZuzFormatBit(tfColor))
      Row += Td(Has ? ColorToHex(S->ValueColor(Index)) : String());
    if (IFormat & ZuzFormatBit(tfNoMandatory))
      Row += Td(Has ? ValueToString(S, S->NotMandatoryValueList->GetValue(Index)) : String());
    Row += Td(Has ? ValueToString(S, S->MandatoryValueList->GetValue(Index)) : String());
    for (const TChartValueList* L : FurtherValueLists(S))
      Row += Td(Has ? ValueToString(S, L->GetValue(Index)) : String());
  }
  return QStringLiteral("<tr>") + Row + QStringLiteral("</tr>");
}
