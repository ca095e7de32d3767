#pragma once
// A picture whose content is a chart in the native chart file format, so
// that a chart file can stand wherever a picture is expected: a picture
// loaded by file name reads a ".zuz" file into one (registered by
// InitializeChartFiles), and drawing it draws the chart at the size asked
// for.
//
// The picture has no chart until one is needed: reading Chart (or the
// size) creates one that the picture owns and frees; a chart given with
// SetChart stays its owner's and must outlive the picture or be replaced
// first. Main thread only.
#include "platform/Bitmap.h"

#include <memory>

class TChart;
class QImage;

class TChartImage : public TGraphic {
public:
  TChartImage();
  ~TChartImage() override;
  String ClassName() const override;
  // From another chart image whose chart exists: that chart's settings
  // (not its series); nullptr: nothing; other sources: the base rule.
  void Assign(TPersistent* Source) override;

  // The chart shown; created (unbuffered, no owner) on first use.
  TChart* Chart() const;
  // Shows Chart, which the picture does not own; a chart the picture made
  // is freed.
  void SetChart(TChart* Value);
  // Frees the chart the picture made, after which the picture is empty; a
  // chart given with SetChart is neither freed nor forgotten.
  void Clear();

  // Empty while there is no chart.
  bool Empty() const override;
  // The chart's size (the chart is created when missing).
  int32_t Width() const override;
  int32_t Height() const override;
  void SetWidth(int32_t Value);
  void SetHeight(int32_t Value);
  // The chart drawn at its own size on white.
  const QImage* DrawnImage() const override;
  // A picture with a chart of its own holding everything this one's holds,
  // points included.
  std::unique_ptr<TGraphic> Clone() const override;
  // Rect filled white, then the chart drawn into it.
  void Draw(TCanvas& ACanvas, const TRect& Rect) const override;
  // The chart's colour becomes clNone (no back fill), whatever Value is.
  void SetTransparent(bool Value) override;

  // The chart file (binary, with every series' points). Reading replaces
  // the chart's content; a file that fails to read leaves it as it was.
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) const override;
  void ReadData(TStream& Stream);
  void WriteData(TStream& Stream) const;
  // SaveChartToFile: ".zuz" is added to a name without extension.
  void SaveToFile(const String& FileName) const override;

private:
  mutable std::unique_ptr<TChart> FOwnChart;
  mutable TChart* FChart = nullptr;
  mutable std::unique_ptr<QImage> FDrawn;
};
