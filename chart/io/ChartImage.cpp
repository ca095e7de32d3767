/*
 * Presents a chart as a picture, handing size, drawing and streaming on to the chart that FChart
 * points to. FOwnChart is filled only while the shown chart is one the picture made itself, and
 * FChart then points to the same object. Sizes, drawing and streaming go through Chart(), which
 * makes a missing chart even from a const method, so code that must leave an empty picture empty
 * tests FChart first.
 */
#include "chart/io/ChartImage.h"

#include "chart/core/CustomChart.h"
#include "chart/io/ChartFile.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Published.h"
#include "rtl/Streams.h"

#include <QImage>

namespace {
// A picture class, as the framework's bitmap is.
[[maybe_unused]] const TClassInfo& ChartImageClass = PublishClass<TChartImage>(
    "TChartImage", "TPersistent", {PropObj("Chart", &TChartImage::Chart, &TChartImage::SetChart)});
} // namespace

TChartImage::TChartImage() = default;

TChartImage::~TChartImage() = default;

String TChartImage::ClassName() const { return QStringLiteral("TChartImage"); }

void TChartImage::Assign(TPersistent* Source)
{
  if (!Source)
    return;
  if (auto* Other = dynamic_cast<TChartImage*>(Source)) {
    // Reads the source's field and not its Chart(), so an empty source is not given a chart by
    // being copied from.
    if (Other->FChart && Other != this)
      Chart()->Assign(Other->FChart);
    return;
  }
  TGraphic::Assign(Source);
}

TChart* TChartImage::Chart() const
{
  if (!FChart) {
    FOwnChart = std::make_unique<TChart>(nullptr);
    FOwnChart->SetBufferedDisplay(false);
    FChart = FOwnChart.get();
  }
  return FChart;
}

void TChartImage::SetChart(TChart* Value)
{
  // The comparison lets the picture's own chart be passed back in: without it the reset would free
  // the object that FChart is about to point to.
  if (FOwnChart && FOwnChart.get() != Value)
    FOwnChart.reset();
  FChart = Value;
  Changed();
}

void TChartImage::Clear()
{
  // Only a chart the picture made is its to free; a given one goes on
  // being shown.
  if (!FOwnChart)
    return;
  FOwnChart.reset();
  FChart = nullptr;
  FDrawn.reset();
}

bool TChartImage::Empty() const { return FChart == nullptr; }

int32_t TChartImage::Width() const { return Chart()->Width(); }

int32_t TChartImage::Height() const { return Chart()->Height(); }

void TChartImage::SetWidth(int32_t Value) { Chart()->SetWidth(Value); }

void TChartImage::SetHeight(int32_t Value) { Chart()->SetHeight(Value); }

const QImage* TChartImage::DrawnImage() const
{
  if (!FChart)
    return nullptr;
  TBitmap B(Width(), Height());
  Draw(*B.Canvas(), TRect{0, 0, B.Width(), B.Height()});
  // The picture owns the returned image, and the next call or Clear frees it, so callers must not
  // keep the pointer.
  FDrawn = std::make_unique<QImage>(B.ImageData()->convertToFormat(QImage::Format_ARGB32));
  return FDrawn.get();
}

std::unique_ptr<TGraphic> TChartImage::Clone() const
{
  auto Copy = std::make_unique<TChartImage>();
  if (FChart) {
    TBytesStream S;
    WriteData(S);
    // Writing leaves the position at the end of the stream, where ReadData would find nothing.
    S.SetPosition(0);
    Copy->ReadData(S);
    // Set after ReadData, so that this picture's size wins over whatever size the reading left.
    Copy->SetWidth(Width());
    Copy->SetHeight(Height());
  }
  return Copy;
}

void TChartImage::Draw(TCanvas& ACanvas, const TRect& Rect) const
{
  ACanvas.Brush()->SetColor(clWhite);
  ACanvas.Brush()->SetStyle(bsSolid);
  ACanvas.FillRect(Rect);
  Chart()->Draw(&ACanvas, Rect);
}

void TChartImage::SetTransparent(bool Value)
{
  Chart()->SetColor(clNone);
  TGraphic::SetTransparent(Value);
}

void TChartImage::LoadFromStream(TStream& Stream) { ReadData(Stream); }

void TChartImage::SaveToStream(TStream& Stream) const { WriteData(Stream); }

void TChartImage::ReadData(TStream& Stream)
{
  TChart* C = Chart();
  LoadChartFromStream(C, Stream);
  C->SetBufferedDisplay(false);
  Changed();
}

void TChartImage::WriteData(TStream& Stream) const { SaveChartToStream(Chart(), Stream, true, false); }

void TChartImage::SaveToFile(const String& FileName) const { SaveChartToFile(Chart(), FileName, true, false); }
