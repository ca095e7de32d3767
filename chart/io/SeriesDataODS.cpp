/*
 * Builds a spreadsheet package from chart data in two stages: the four XML parts are composed as
 * strings and converted to UTF-8, then a ZIP writer puts them into the stream behind a plain type
 * entry. ContentXML does the main work: it calls Prepare, which settles the IFormat column flags,
 * then emits an optional header row and one row per point index, with the small cell helpers
 * producing the markup. Header and data rows test the same flags in the same order, and the
 * columns line up only while both do. Series of different lengths are padded with empty cells. The
 * Now callback supplies both the recorded dates and the entry times.
 */
#include "chart/io/SeriesDataODS.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzConst.h"
#include "platform/Published.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/Strings.h"
#include "rtl/ZipFile.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// The declared encoding has to agree with the toUtf8 calls in SaveToStream, which turn the parts
// into bytes.
const char* const OdsDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
// Used twice, as the text of the "mimetype" entry and as the media type of "/" in the manifest;
// sharing one constant keeps the two equal.
const char* const OdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

// Splits first and escapes each line afterwards, so the paragraph tags stay markup while the
// text's own special characters do not.
String OdsTextCell(const String& S)
{
  // Character data collapses its line breaks: each line is a paragraph.
  String Paragraphs;
  // The pair comes first in the pattern so that CR LF counts as one break: "a\r\nb" gives two
  // paragraphs, not three with an empty one between. An empty text still yields one empty line,
  // hence one empty paragraph.
  const QStringList Lines = S.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  for (const String& L : Lines)
    Paragraphs += QStringLiteral("<text:p>") + XmlEscaped(L) + QStringLiteral("</text:p>");
  return QStringLiteral("<table:table-cell office:value-type=\"string\">") + Paragraphs +
         QStringLiteral("</table:table-cell>");
}

// A string cell with an empty paragraph. It still takes up its column, so the cells after it in
// the row keep their places.
String OdsEmptyCell() { return OdsTextCell(String()); }

// Writes the number twice: office:value is the machine-readable form, the paragraph is what is
// shown. With a decimal comma in the settings, 1.5 becomes office:value "1.5" and the text "1,5".
String OdsNumberCell(double V)
{
  // Infinity and NaN have no numeric form in the value attribute, so they fall back to the empty
  // cell and keep the column count intact.
  if (!std::isfinite(V))
    return OdsEmptyCell();
  // A copy, so that changing the separator does not touch the global settings, which the shown
  // text still needs.
  TFormatSettings Dot = FormatSettings;
  Dot.DecimalSeparator = QLatin1Char('.');
  return QStringLiteral("<table:table-cell office:value-type=\"float\" office:value=\"%1\"><text:p>%2</text:p>"
                        "</table:table-cell>")
      .arg(FloatToStr(V, Dot), XmlEscaped(FloatToStr(V)));
}

String OdsRow(const String& Cells)
{
  return QStringLiteral("<table:table-row>") + Cells + QStringLiteral("</table:table-row>");
}

} // namespace

namespace {
// The reference exists for its initializer, which runs PublishClass during static initialization;
// nothing reads it afterwards, hence maybe_unused.
[[maybe_unused]] const TClassInfo& SeriesDataODSClass = PublishClass<TSeriesDataODS>("TSeriesDataODS", "TSeriesData");
} // namespace

TSeriesDataODS::~TSeriesDataODS() = default;
String TSeriesDataODS::ClassName() const { return QStringLiteral("TSeriesDataODS"); }

// Composes the table row by row in Rows and wraps it in the fixed document markup at the end. Not
// const, because Prepare changes IFormat.
String TSeriesDataODS::ContentXML()
{
  // Has to come before any IFormat test below, since those flags decide the label, colour and
  // non-mandatory columns of header and data rows alike.
  Prepare();
  // Every series of the chart, as the header row names them.
  std::vector<TChartSeries*> All;
  // A set Series takes precedence over the chart. With neither, the list stays empty and no data
  // rows follow.
  if (Series())
    All.push_back(Series());
  else if (Chart())
    for (int32_t I = 0; I < Chart()->SeriesCount(); ++I)
      All.push_back(Chart()->GetSeries(I));
  String Rows;
  if (IncludeHeader()) {
    String Cells;
    if (IncludeIndex())
      Cells += OdsTextCell(ZuzMsg_Index);
    // The optional columns repeat for every series, because the flags are shared: once the label
    // flag is set, each series gets its own label column.
    for (const TChartSeries* S : All) {
      if (IFormat & ZuzFormatBit(tfLabel))
        Cells += OdsTextCell(ZuzMsg_Text);
      if (IFormat & ZuzFormatBit(tfColor))
        Cells += OdsTextCell(ZuzMsg_Colors);
      if (IFormat & ZuzFormatBit(tfNoMandatory))
        Cells += OdsTextCell(S->NotMandatoryValueList->Name());
      // Starts at 1, so the list at index 0 gets no name here. A series with three lists gets two
      // names, matching the two value cells that each data row writes for it.
      for (int32_t L = 1; L < S->ValuesList().Count(); ++L)
        Cells += OdsTextCell(S->ValuesList()[L]->Name());
    }
    Rows += OdsRow(Cells);
  }
  // The longest series sets the number of rows: with series of 3 and 5 points there are 5 rows,
  // and the shorter series is padded in rows 3 and 4.
  int32_t N = 0;
  for (const TChartSeries* S : All)
    N = std::max(N, S->Count());
  for (int32_t I = 0; I < N; ++I) {
    String Cells;
    // The index column counts from 0, like the point index itself.
    if (IncludeIndex())
      Cells += OdsNumberCell(I);
    for (const TChartSeries* S : All) {
      // Counts the mandatory list together with the further ones, leaving out only the
      // non-mandatory list. With three lists it is 2: one mandatory cell and one further cell.
      const int32_t Further = S->ValuesList().Count() - 1;
      if (I < S->Count()) {
        if (IFormat & ZuzFormatBit(tfLabel))
          Cells += OdsTextCell(S->XLabel(I));
        // The colour goes out as the signed decimal text of its 32-bit value, in a string cell:
        // $20000000 is written as "536870912".
        if (IFormat & ZuzFormatBit(tfColor))
          Cells += OdsTextCell(QString::number(int32_t(S->ValueColor(I))));
        if (IFormat & ZuzFormatBit(tfNoMandatory))
          Cells += OdsNumberCell(CellNumber(S, S->NotMandatoryValueList->GetValue(I)));
        // A null point keeps its label, colour and non-mandatory value; only its value cells are
        // empty, as many as the other branch would write.
        if (S->IsNull(I)) {
          for (int32_t L = 0; L < Further; ++L)
            Cells += OdsEmptyCell();
        } else {
          Cells += OdsNumberCell(CellNumber(S, S->MandatoryValueList->GetValue(I)));
          for (const TChartValueList* L : FurtherValueLists(S))
            Cells += OdsNumberCell(CellNumber(S, L->GetValue(I)));
        }
      } else {
        // Past the end of this series, one empty cell stands in for each optional column that is
        // switched on. Without them the cells of the next series would slide to the left.
        for (const ZuzFormatFlag F : {ZuzFormatBit(tfLabel), ZuzFormatBit(tfColor), ZuzFormatBit(tfNoMandatory)})
          if (IFormat & F)
            Cells += OdsEmptyCell();
        for (int32_t L = 0; L < Further; ++L)
          Cells += OdsEmptyCell();
      }
    }
    Rows += OdsRow(Cells);
  }
  // The table takes the chart's name even when a single Series is exported; without a chart the
  // name is empty.
  const String Name = Chart() ? Chart()->Name() : String();
  // The arg call binds to the middle literal alone, before Rows is appended. Text in the cells
  // that happens to contain "%1" is therefore left as it is; moving arg to the joined string would
  // replace it.
  return QString::fromLatin1(OdsDeclaration) +
         QStringLiteral(
             "<office:document-content"
             " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
             " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
             " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
             " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
             " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
             " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
             " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
             " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
             " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
             " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
             " xmlns:of=\"urn:oasis:names:tc:opendocument:xmlns:of:1.2\" office:version=\"1.2\">"
             "<office:font-face-decls><style:font-face style:name=\"Calibri\" svg:font-family=\"Calibri\"/>"
             "</office:font-face-decls>"
             "<office:automatic-styles>"
             "<style:style style:name=\"ce1\" style:family=\"table-cell\" style:parent-style-name=\"Default\""
             " style:data-style-name=\"N0\"/>"
             "<style:style style:name=\"co1\" style:family=\"table-column\"><style:table-column-properties"
             " fo:break-before=\"auto\" style:column-width=\"1.69333333333333cm\"/></style:style>"
             "<style:style style:name=\"ro1\" style:family=\"table-row\"><style:table-row-properties"
             " style:row-height=\"15pt\" style:use-optimal-row-height=\"true\" fo:break-before=\"auto\"/>"
             "</style:style>"
             "<style:style style:name=\"ta1\" style:family=\"table\" style:master-page-name=\"mp1\">"
             "<style:table-properties table:display=\"true\" style:writing-mode=\"lr-tb\"/></style:style>"
             "</office:automatic-styles>"
             "<office:body><office:spreadsheet>"
             "<table:calculation-settings table:case-sensitive=\"false\""
             " table:search-criteria-must-apply-to-whole-cell=\"true\" table:use-wildcards=\"true\""
             " table:use-regular-expressions=\"false\" table:automatic-find-labels=\"false\"/>"
             "<table:table table:name=\"%1\"><table:table-column table:number-columns-repeated=\"16384\"/>")
             .arg(XmlEscaped(Name)) +
         Rows + QStringLiteral("</table:table></office:spreadsheet></office:body></office:document-content>");
}

// Both dates use the same "%1" marker, which one arg call fills in both places, so creation and
// modification date are equal.
String TSeriesDataODS::MetaXML() const
{
  // The clock time as it stands, with the "Z" other readers of these files
  // expect after it.
  const String Date = Now().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + QLatin1Char('Z');
  return QString::fromLatin1(OdsDeclaration) +
         QStringLiteral("<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                        " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
                        " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
                        " xmlns:xlink=\"http://www.w3.org/1999/xlink\" office:version=\"1.2\"><office:meta>"
                        "<meta:generator>Fathomix chart library</meta:generator>"
                        "<meta:initial-creator>Fathomix</meta:initial-creator><dc:creator>Fathomix</dc:creator>"
                        "<meta:creation-date>%1</meta:creation-date><dc:date>%1</dc:date>"
                        "</office:meta></office:document-meta>")
             .arg(Date);
}

// Only the root element with its namespaces, closed at once; it holds nothing from the exporter,
// so it can be static.
String TSeriesDataODS::SettingsXML()
{
  return QString::fromLatin1(OdsDeclaration) +
         QStringLiteral("<office:document-settings"
                        " xmlns:anim=\"urn:oasis:names:tc:opendocument:xmlns:animation:1.0\""
                        " xmlns:chart=\"urn:oasis:names:tc:opendocument:xmlns:chart:1.0\""
                        " xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\""
                        " xmlns:db=\"urn:oasis:names:tc:opendocument:xmlns:database:1.0\""
                        " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
                        " xmlns:dr3d=\"urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0\""
                        " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
                        " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
                        " xmlns:form=\"urn:oasis:names:tc:opendocument:xmlns:form:1.0\""
                        " xmlns:grddl=\"http://www.w3.org/2003/g/data-view#\""
                        " xmlns:math=\"http://www.w3.org/1998/Math/MathML\""
                        " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
                        " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
                        " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                        " xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\""
                        " xmlns:script=\"urn:oasis:names:tc:opendocument:xmlns:script:1.0\""
                        " xmlns:smil=\"urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0\""
                        " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
                        " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
                        " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
                        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
                        " xmlns:xforms=\"http://www.w3.org/2002/xforms\""
                        " xmlns:xhtml=\"http://www.w3.org/1999/xhtml\""
                        " xmlns:xlink=\"http://www.w3.org/1999/xlink\" office:version=\"1.2\"/>");
}

// The settings part is listed although it is empty: LibreOffice refuses a
// package whose deflated parts the manifest does not all name.
String TSeriesDataODS::ManifestXML()
{
  // The entries must match the names given to Zip.Add in SaveToStream; a part added, renamed or
  // dropped there needs the same change here.
  return QString::fromLatin1(OdsDeclaration) +
         QStringLiteral("<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
                        "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"%1\"/>"
                        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
                        "<manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>"
                        "<manifest:file-entry manifest:full-path=\"settings.xml\" manifest:media-type=\"text/xml\"/>"
                        "</manifest:manifest>")
             .arg(QString::fromLatin1(OdsMimeType));
}

// Takes its bytes from the XML builders rather than from AsString, and always in UTF-8, so
// FileEncoding plays no part here.
void TSeriesDataODS::SaveToStream(TStream& AStream)
{
  // Every part is made before the first byte goes out.
  const QByteArray Content = ContentXML().toUtf8();
  const QByteArray Meta = MetaXML().toUtf8();
  const QByteArray Settings = SettingsXML().toUtf8();
  const QByteArray Manifest = ManifestXML().toUtf8();
  // Read once, so that all five entries carry the same time. MetaXML calls Now separately, so its
  // date can differ slightly with a running clock.
  const QDateTime Stamp = Now();
  TZipFile Zip;
  Zip.Open(AStream);
  // Readers know an OpenDocument package by its first bytes: the "mimetype"
  // entry first, stored, so that its name and text stand plain at the
  // start of the file.
  Zip.Add(QByteArray(OdsMimeType), QStringLiteral("mimetype"), TZipCompression::zcStored, Stamp);
  Zip.Add(Content, QStringLiteral("content.xml"), TZipCompression::zcDeflate, Stamp);
  Zip.Add(Meta, QStringLiteral("meta.xml"), TZipCompression::zcDeflate, Stamp);
  Zip.Add(Settings, QStringLiteral("settings.xml"), TZipCompression::zcDeflate, Stamp);
  // A forward slash: LibreOffice does not find a manifest named with a
  // backslash and takes the package for broken.
  Zip.Add(Manifest, QStringLiteral("META-INF/manifest.xml"), TZipCompression::zcDeflate, Stamp);
  // Closing writes the ZIP directory at the end of the package, without which readers cannot find
  // the entries.
  Zip.Close();
}
