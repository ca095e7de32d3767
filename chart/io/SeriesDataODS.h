#pragma once
// Series data as an OpenDocument spreadsheet: a ZIP package ("mimetype"
// first and stored, as readers demand; then content.xml, meta.xml,
// settings.xml and META-INF/manifest.xml, deflated, the manifest naming
// every part) whose one table, named after the chart (an empty name for a
// chart without one), holds the header row and one row per point index.
// Texts are escaped; a text with line breaks is one paragraph per line.
#include "chart/io/SeriesData.h"

#include <QDateTime>

#include <functional>

class TSeriesDataODS : public TSeriesData {
public:
  using TSeriesData::TSeriesData;
  ~TSeriesDataODS() override;
  String ClassName() const override;

  // The package. A value that is not a finite number gives an empty cell;
  // numbers are "." in office:value and in the settings' form in the text
  // shown. A failure leaves the stream with an incomplete package.
  void SaveToStream(TStream& AStream) override;

  // The parts of the package, as SaveToStream writes them.
  String ContentXML();
  String MetaXML() const;
  static String SettingsXML();
  static String ManifestXML();

  // The time the package records (creation date and entry times); the
  // current time by default.
  std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
};
