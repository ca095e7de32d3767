#pragma once
// Series data as a workbook of the older spreadsheet format (one
// worksheet, BIFF records: BOF, DIMENSIONS, the cells, EOF), and as JSON.
#include "chart/io/SeriesData.h"

// Rows and columns are 16-bit fields in the format: an export with more
// than 65535 rows or columns is refused (ChartException) before a byte is
// written.
class TSeriesDataXLS : public TSeriesData {
public:
  using TSeriesData::TSeriesData;
  ~TSeriesDataXLS() override;
  String ClassName() const override;

  // The header row (with IncludeHeader) as LABEL cells, then one row per
  // point index: NUMBER cells for values (read back from their format
  // when one applies), LABEL cells for labels and colours in the 8-bit
  // code page (cut to 255 bytes), BLANK cells where a series has no point
  // or a null one.
  void SaveToStream(TStream& AStream) override;
};

enum TJSONDateTimeFormat : uint8_t { jdTimeStamp, jdJavaScript };

// JSON: {"chart": [ one block per series with its name, colour and
// points ]}. Texts are escaped, numbers use "." whatever the settings, and
// a value that is not a finite number is null.
class TSeriesDataJSON : public TSeriesData {
public:
  using TSeriesData::TSeriesData;
  ~TSeriesDataJSON() override;
  String ClassName() const override;

  // Date-time values: the stored day number (jdTimeStamp) or milliseconds
  // since 1970-01-01 00:00 (jdJavaScript), without time-zone conversion.
  TJSONDateTimeFormat DateFormat() const { return FDateFormat; }
  void SetDateFormat(TJSONDateTimeFormat Value) { FDateFormat = Value; }

  String AsString() override;
  // AsString in UTF-8 without a byte-order mark, whatever FileEncoding
  // says: JSON has no other encoding, and strict readers refuse a mark.
  void SaveToStream(TStream& AStream) override;

private:
  String SeriesBlock(TChartSeries* ASeries);
  String JSONValue(const TChartValueList* AList, int32_t Index) const;
  TJSONDateTimeFormat FDateFormat = jdTimeStamp;
};

// "#" and the colour's 32-bit value in lower-case hexadecimal, at least six
// digits: blue, green, red for an opaque colour (its own byte order).
String JSONColor(TColor AColor);
// S as a JSON string literal, quotes included.
String JSONQuoted(const String& S);
