#pragma once
// What the chart core tests share: the GUI application (offscreen), a
// private config folder so that no user's chart editor options leak in, the
// chart library started once, and a chart that draws into an image.
#include "chart/core/CustomAxisPanel.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartSeries.h"
#include "chart/canvas/Geometry.h"
#include "chart/core/CustomChart.h"
#include "platform/Canvas.h"

#include <QImage>
#include <QStringList>

#include <any>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// An axis panel sized W x H whose device is an image; Paint() draws it.
class TImageChart : public TCustomAxisPanel {
public:
  TImageChart(int32_t W = 400, int32_t H = 250);
  ~TImageChart() override;
  using TCustomAxisPanel::Paint;
  // Told of every invalidation that takes effect (AutoRepaint on).
  void Invalidate() override;
  std::function<void()> OnInvalidate;
  QImage Image;

protected:
  // The 3D depth sizes, as the chart component's walls compute them.
  void CalcWallsRect() override { CalcSize3DWalls(); }
};

// A complete chart sized W x H whose device is an image.
class TImageTChart : public TChart {
public:
  TImageTChart(int32_t W = 400, int32_t H = 250);
  ~TImageTChart() override;
  using TChart::Paint;
  QImage Image;
};

// A series with nothing of its own.
class TQuietSeries : public TChartSeries {
public:
  using TChartSeries::TChartSeries;
};

// A series that uses no axes (as a pie does).
class TNoAxisSeries : public TChartSeries {
public:
  using TChartSeries::TChartSeries;
  bool UseAxis() const override { return false; }
};

// A series' x and y values in order.
std::vector<double> Xs(const TChartSeries& S);
std::vector<double> Ys(const TChartSeries& S);

// A series whose points are hit within 3 pixels of their pixel; Tests
// counts the hit tests.
class TDotSeries : public TChartSeries {
public:
  using TChartSeries::TChartSeries;
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TChartSeries::Clicked;
  int Tests = 0;
};

// A recording canvas that also logs "Begin <entity>" and "End".
class TEntityLogCanvas : public TRecordingCanvas {
public:
  TVisualBlock* BeginEntity(const String& Entity, TVisualBlock*, TZuzTransform*) override;
  void EndEntity() override;
  // The calls inside the first entity named Name.
  QStringList Inside(const QString& Name) const;
  // Every entity opened, with the visual block it was opened with.
  std::vector<std::pair<String, TVisualBlock*>> Entities;
};

// A visual block that logs where it was placed and how it was drawn:
// "Draw L(x,y,z) S(x,y,z) #colour T<transparency>", "Path x,y #colour",
// "ClearPath". Published, so a series can clone it from a template.
class TRecordingBlock : public TVisualBlock {
public:
  explicit TRecordingBlock(TComponent* AOwner);
  ~TRecordingBlock() override;
  String ClassName() const override;
  void DrawBlock(TPen* APen, TBrush* ABrush, TZuzTransparency ATransparency, TColor AColor) override;
  void AddPathPoint(float X, float Y, TColor AColor) override;
  void ClearPath() override;
  void Repaint() override {}
  QWidget* Editor(QWidget*, bool) override { return nullptr; }
  QStringList Log;
  TPen* DrawnPen = nullptr;
  TBrush* DrawnBrush = nullptr;
  // Set to true when the block is freed.
  bool* Freed = nullptr;
};

// The same, of a class that cannot be made by name.
class TUnlistedBlock : public TRecordingBlock {
public:
  using TRecordingBlock::TRecordingBlock;
};

// The points of a series as (X, Y) pairs.
using TPoints = std::vector<std::pair<double, double>>;
TPoints PointsOf(const TChartSeries* S);

// A chart file in text form: the chart written, and Body (property lines)
// read into Chart. With OnFindMethod, event handler names are resolved.
QString ChartText(TCustomChart& Chart);
// From written as a chart file and read into To.
void CopyChartThroughFile(TCustomChart& From, TCustomChart& To);
// From written as a chart file in text form and read back from that text
// into To.
void CopyChartThroughText(TCustomChart& From, TCustomChart& To);
// A chart file in binary form turned into its text form and back, as a
// file saved as text and opened again reaches the reader.
QByteArray ChartBytesThroughText(const QByteArray& Binary);
// What a chart wrote in binary form, turned into the text form of a chart
// file and read back from it into B.
void ReadThroughText(const QByteArray& Binary, TComponent* B);
void ReadChartText(TCustomChart& Chart, const QString& Body,
                   const std::function<void(const String& MethodName, std::any& Handler)>& OnFindMethod = {});

// Chart file bodies (the lines between "object TChart" and its "end")
// whose series, of the registered kind Kind, take their data from each
// other, each closing the loop in another way. Loaded is the way the
// reader finds it: in the series' Loaded (a list of sources that names a
// series fed from this one), or in the reference that a "DataSource" line
// makes (the setter's own check).
struct TFeedingEachOther {
  const char* Name;
  QString Body;
  bool InLoaded;
};
std::vector<TFeedingEachOther> SeriesFeedingEachOther(const QString& Kind);

// Hears of the freeing of every component it watches (free notification)
// and keeps which ones went, in the order they went.
class TFreedWatch : public TComponent {
public:
  TFreedWatch() : TComponent(nullptr) {}
  void Watch(TComponent* C) { C->FreeNotification(this); }
  bool Gone(const TComponent* C) const;
  int GoneCount() const { return static_cast<int>(FGone.size()); }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  std::vector<const TComponent*> FGone;
};

// The folder that stands for the user's config folder during the tests.
String TestConfigFolder();

// Readable test output for texts and lists of them.
inline void PrintTo(const QString& S, std::ostream* Os) { *Os << '"' << S.toStdString() << '"'; }
inline void PrintTo(const QStringList& L, std::ostream* Os)
{
  *Os << '{';
  for (const QString& S : L)
    *Os << ' ' << '"' << S.toStdString() << '"';
  *Os << " }";
}
