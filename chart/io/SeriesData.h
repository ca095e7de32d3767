#pragma once
// Exporters of series data: the points of one series (Series set), or of
// every series of a chart (optionally only those of SeriesList), as
// delimited text, XML or an HTML table; SeriesDataXLS.h adds the XLS and
// JSON forms, SeriesDataODS.h the ODS form. The base decides
// which series take part, which columns exist (index, labels, colours, X
// values, the value lists) and how numbers are written. Texts that come
// from the chart (labels, titles, names) are quoted or escaped as each
// form needs, so that no label can shift a column or add markup.
//
// An exporter is made, set and used by one operation on one thread.
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzExportData.h"
#include "platform/GraphicsTypes.h"

#include <memory>
#include <vector>

class TChartSeries;
class TChartValueList;
class TCustomChart;
class TCustomSeriesList;

class TSeriesData : public TZuzExportData {
public:
  // AChart's series, or ASeries alone when given. Labels on, the other
  // options off.
  TSeriesData(TCustomChart* AChart, TChartSeries* ASeries = nullptr);
  ~TSeriesData() override;
  String ClassName() const override;

  TCustomChart* Chart() const { return FChart; }
  void SetChart(TCustomChart* Value) { FChart = Value; }
  TChartSeries* Series() const { return FSeries; }
  void SetSeries(TChartSeries* Value) { FSeries = Value; }
  // When not empty, only these series (or Series) are exported.
  TCustomSeriesList* SeriesList() const { return FSeriesList.get(); }

  bool IncludeColors() const { return FIncludeColors; }
  void SetIncludeColors(bool Value) { FIncludeColors = Value; }
  bool IncludeIndex() const { return FIncludeIndex; }
  void SetIncludeIndex(bool Value) { FIncludeIndex = Value; }
  bool IncludeHeader() const { return FIncludeHeader; }
  void SetIncludeHeader(bool Value) { FIncludeHeader = Value; }
  bool IncludeLabels() const { return FIncludeLabels; }
  void SetIncludeLabels(bool Value) { FIncludeLabels = Value; }
  // Numbers in each series' own value format instead of ValueFormat.
  bool UseSeriesFormat() const { return FUseSeriesFormat; }
  void SetUseSeriesFormat(bool Value) { FUseSeriesFormat = Value; }
  // A number pattern ("#,##0.###"); empty: the shortest general text.
  const String& ValueFormat() const { return FValueFormat; }
  void SetValueFormat(const String& Value) { FValueFormat = Value; }

  // True when SeriesList is empty, or ASeries is Series or in SeriesList.
  bool ValidSeries(const TChartSeries* ASeries) const;
  // IFormat from Series, or from the first valid series with points.
  virtual void GuessSeriesFormat();
  // IFormat from ASeries; nullptr: the chart's first valid series with
  // points. Without such a series IFormat keeps its value.
  virtual void GuessSeriesFormat(TChartSeries* ASeries);
  // Row Index of the text forms; empty here.
  virtual String PointToString(int32_t Index);
  // GuessSeriesFormat, then the label and colour flags from the options.
  void Prepare();
  void Prepare(TChartSeries* ASeries);

  int32_t TotalSeries() const;
  // The longest exported series' point count.
  int32_t MaxSeriesCount() const;
  int32_t TotalColumns() const;
  int32_t TotalRows() const;
  // Value in the series' format (UseSeriesFormat) or ValueFormat, with the
  // default number settings.
  String ValueToString(const TChartSeries* ASeries, double Value) const;

  // Prepare, then PointToString and CR LF for every row.
  String AsString() override;
  // AsString in FileEncoding after its byte-order mark (UTF-8 EF BB BF,
  // UTF-16 FF FE or FE FF); without one, in the 8-bit code page (no mark).
  void SaveToStream(TStream& AStream) override;

  // "#rrggbb", or "#aarrggbb" when the colour's top byte is not 0; the
  // colour is not resolved (clDefault is "#20000000").
  static String ColorToHex(TColor AColor);

  ZuzFormatFlag IFormat = 0;

protected:
  // Series alone, or every valid series of the chart in chart order.
  std::vector<TChartSeries*> ExportedSeries() const;
  // The value lists after the mandatory and non-mandatory ones.
  static std::vector<TChartValueList*> FurtherValueLists(const TChartSeries* ASeries);
  // The number a spreadsheet cell holds: Value, or with a value format the
  // formatted text read back (without its thousands separators), so that
  // the cell shows the rounded number.
  double CellNumber(const TChartSeries* ASeries, double Value) const;
  // Text in FileEncoding with its byte-order mark, as SaveToStream writes.
  QByteArray EncodedText(const String& Text) const;

private:
  TCustomChart* FChart = nullptr;
  TChartSeries* FSeries = nullptr;
  std::unique_ptr<TCustomSeriesList> FSeriesList;
  bool FIncludeColors = false;
  bool FIncludeIndex = false;
  bool FIncludeHeader = false;
  bool FIncludeLabels = true;
  bool FUseSeriesFormat = false;
  String FValueFormat;
};

// Delimited text: one line per point index, fields joined by TextDelimiter;
// the header line, labels and date-times enclosed in TextQuotes. A field
// that holds the delimiter, the enclosing quote or a line break is
// enclosed (in TextQuotes, or '"' when none), its quotes doubled. The text
// ends with an empty line.
class TSeriesDataText : public TSeriesData {
public:
  TSeriesDataText(TCustomChart* AChart, TChartSeries* ASeries = nullptr);
  ~TSeriesDataText() override;
  String ClassName() const override;

  QChar TextDelimiter() const { return FTextDelimiter; }
  void SetTextDelimiter(QChar Value) { FTextDelimiter = Value; }
  const String& TextQuotes() const { return FTextQuotes; }
  void SetTextQuotes(const String& Value) { FTextQuotes = Value; }
  // TextDelimiter as its character code, the form it is published in.
  char16_t TextDelimiterCode() const { return FTextDelimiter.unicode(); }
  void SetTextDelimiterCode(char16_t Value) { FTextDelimiter = QChar(Value); }

  String AsString() override;
  // The base's, then, for all series with labels on, the label column
  // when any exported series has labels.
  void GuessSeriesFormat(TChartSeries* ASeries) override;
  using TSeriesData::GuessSeriesFormat;
  String PointToString(int32_t Index) override;

private:
  String HeaderLine() const;
  // S as one field; Quoted: S is a text the options enclose in quotes.
  String Field(const String& S, bool Quoted) const;

  QChar FTextDelimiter = QChar(9);
  String FTextQuotes;
};

// XML: a "series" element per series with its "points"; the declaration
// names Encoding, and SaveToStream writes the bytes in that encoding.
class TSeriesDataXML : public TSeriesData {
public:
  TSeriesDataXML(TCustomChart* AChart, TChartSeries* ASeries = nullptr);
  ~TSeriesDataXML() override;
  String ClassName() const override;

  // The library's default XML encoding at creation ("UTF-16").
  const String& Encoding() const { return FEncoding; }
  void SetEncoding(const String& Value) { FEncoding = Value; }
  // Encoding is stored when set and not the library's default.
  bool IsEncodingStored() const;

  String AsString() override;
  // The text in Encoding (UTF-16 little-endian after FF FE; UTF-8, with
  // its mark only when FileEncoding is UTF-8; any other encoding the
  // platform knows by name); an empty Encoding: as the base. Raises
  // ChartException for an encoding the platform does not know.
  void SaveToStream(TStream& AStream) override;

private:
  String SeriesElement(TChartSeries* ASeries) const;
  String FEncoding;
};

// An HTML table with one row per point index.
class TSeriesDataHTML : public TSeriesData {
public:
  using TSeriesData::TSeriesData;
  ~TSeriesDataHTML() override;
  String ClassName() const override;

  String AsString() override;
  String PointToString(int32_t Index) override;

  // Labels only for the chart's first series.
  bool FirstSeriesLabels = false;

private:
  bool HasLabelColumn(const TChartSeries* ASeries) const;
};
