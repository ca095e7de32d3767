/*
 * Measures the chart's repaints from inside them: ChartEvent runs after each paint, counts the
 * frame and takes the time. Once more than Interval has passed, CalcText turns the figures into
 * the text and a value, the value joins the line series of a private inner chart, and
 * RebuildPicture renders that chart into IBitmap. The picture is then drawn into the box at every
 * paint, whether it is new or not. Nothing runs between paints, so a chart at rest keeps its last
 * figures.
 */
#include "chart/tools/RepaintMonitor.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzCPU.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzServices.h"
#include "chart/series/FastLineSeries.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Published.h"

#include <cmath>

namespace {

// The names stand in the order of the enum's values and must change along with it.
const TEnumInfo RepaintMonitorModeInfo("TRepaintMonitorMode", {"rmFrames", "rmMsec", "rmMemory", "rmTotalMemory"});

using TRM = TRepaintMonitor;

[[maybe_unused]] const TClassInfo& RepaintMonitorClass =
    PublishClass<TRM>("TRepaintMonitor", "TRectangleTool",
                      {
                          PropInt("Interval", &TRM::Interval, &TRM::SetInterval, 1000),
                          PropEnum("Mode", &TRM::Mode, &TRM::SetMode, RepaintMonitorModeInfo, rmFrames),
                          PropBool("ShowChart", &TRM::ShowChart, &TRM::SetShowChart, true),
                      });

// The history keeps this many points before it drops its oldest.
constexpr int32_t RepaintHistoryPoints = 100;

} // namespace

TRepaintMonitor::TRepaintMonitor(TComponent* AOwner) : TRectangleTool(AOwner)
{
  TTextShape* S = Shape();
  // The hidden shadow and white text it starts with are what a chart file
  // leaves out.
  S->Shadow()->SetVisible(false);
  S->Shadow()->DefaultVisible = false;
  S->SetColor(0x808080);
  S->Font()->InitColor(clWhite);
  S->SetTransparency(20);
  IMemory = TZuzCPU::TotalMemoryAllocated();
  // All three clocks start from one reading, so the first repaint time and the first interval
  // count from the tool's creation.
  FMonitorTime = ZuzTickCount();
  ILastMsec = FMonitorTime;
  ILastSecond = FMonitorTime;
  // The inner chart is created hidden, so this call is what makes ShowChart true by default, as
  // published.
  SetShowChart(true);
}

// Defined here because the header only declares TChart and TBitmap, and unique_ptr needs the full
// types to delete them.
TRepaintMonitor::~TRepaintMonitor() = default;

String TRepaintMonitor::ClassName() const { return QStringLiteral("TRepaintMonitor"); }
String TRepaintMonitor::Description() const { return ZuzMsg_RepaintMonitor; }
String TRepaintMonitor::LongDescription() const { return ZuzMsg_RepaintMonitorDesc; }
String TRepaintMonitor::GetEditorClass() const { return QStringLiteral("TRepaintMonitorEditor"); }

String TRepaintMonitor::GetText() { return Shape()->Visible() ? FMonitorText : String(); }

// Everything but the line is switched off, which leaves the small picture to the history alone.
// The chart starts hidden, so ShowChart stays false until SetShowChart(true).
TChart* TRepaintMonitor::GetChart()
{
  if (!FChart) {
    FChart = std::make_unique<TChart>(nullptr);
    FChart->SetVisible(false);
    FChart->Legend()->SetVisible(false);
    FChart->SetView3D(false);
    FChart->Walls()->SetVisible(false);
    FChart->SetAxisVisible(false);
    FChart->Title()->SetVisible(false);
    FChart->SetBevelOuter(bvNone);
    auto* S = new TFastLineSeries(FChart.get());
    FChart->AddSeries(S);
  }
  return FChart.get();
}

bool TRepaintMonitor::ShowChart() const { return FChart && FChart->Visible(); }

void TRepaintMonitor::SetShowChart(bool Value)
{
  GetChart()->SetVisible(Value);
  if (Value) {
    // Also when the auto-sized box still measures 70 x 50: setting an equal
    // size would leave AutoSize on.
    SetAutoSize(false);
    SetWidth(70);
    SetHeight(50);
  } else {
    SetAutoSize(true);
    // Without a picture ChartEvent draws no history. The points stay in the series, so showing it
    // again goes on from them.
    IBitmap.reset();
  }
}

// Frames and milliseconds return early with their own unit; the two memory modes share the KB text
// at the end. The shift by 10 divides by 1024 and rounds down: 3,145,728 bytes give 3072, and
// 1,500 bytes below the base give -2.
int64_t TRepaintMonitor::CalcText()
{
  int64_t V = 0;
  switch (FMode) {
  case rmFrames:
    V = ILastMonitor;
    FMonitorText = QString::number(V) + QStringLiteral("fps ") + QString::number(FTotalFrames);
    return V;
  case rmMsec:
    V = IMsec;
    FMonitorText = QString::number(V) + QStringLiteral("ms");
    return V;
  case rmMemory:
    // Signed: less memory may be in use now than when the monitor was
    // made.
    V = (static_cast<int64_t>(TZuzCPU::TotalMemoryAllocated()) - static_cast<int64_t>(IMemory)) >> 10;
    break;
  case rmTotalMemory:
    V = static_cast<int64_t>(TZuzCPU::TotalMemoryAllocated()) >> 10;
    break;
  }
  FMonitorText = QString::number(V) + QStringLiteral("KB");
  return V;
}

void TRepaintMonitor::SetMode(TRepaintMonitorMode Value)
{
  if (FMode == Value)
    return;
  FMode = Value;
  CalcText();
  // The old points are in the former mode's unit and would not fit the new scale.
  if (FChart && FChart->SeriesCount() > 0)
    FChart->GetSeries(0)->Clear();
  Repaint();
}

// Needs the inner chart. ChartEvent calls it only after testing FChart or when a picture exists,
// which implies one.
void TRepaintMonitor::RebuildPicture(const TRect& Inner)
{
  IBitmap.reset();
  FChart->SetColor(Shape()->Color());
  // A box smaller than its margins and text makes Inner zero or negative, so each side is held to
  // at least 1 pixel.
  const TRect R{0, 0, std::max(1, Inner.Width()), std::max(1, Inner.Height())};
  FChart->SetBounds(0, 0, R.Width(), R.Height());
  IBitmap = FChart->ZuzCreateBitmap(Shape()->Color(), R, pfDevice, 0);
}

void TRepaintMonitor::ChartEvent(TChartToolEvent AEvent)
{
  TRectangleTool::ChartEvent(AEvent);
  TCustomAxisPanel* Chart = ParentChart();
  if (AEvent != cteAfterDraw || !Chart)
    return;
  ++FTotalFrames;
  ++FMonitor;
  const double T = ZuzTickCount();
  // Runs from the end of the previous paint to the end of this one, idle time included.
  IMsec = static_cast<int32_t>(std::lround(T - ILastMsec));
  ILastMsec = T;
  // The frame that closes the period has already been counted in it.
  if (T - ILastSecond > 1000) {
    ILastMonitor = FMonitor;
    FMonitor = 0;
    ILastSecond = T;
  }
  TCanvas3D* C = Chart->InternalCanvas();
  int32_t Th = 0;
  if (Shape()->Visible()) {
    // The font has to be set before measuring the row the text takes up. A hidden shape shows no
    // text, and Th stays 0.
    C->AssignFont(Shape()->Font());
    Th = C->TextHeight(QStringLiteral("W"));
  }
  const TRect Box = GetBounds();
  // Leaves 4 pixels on each side and the text row on top: a box of 70 x 50 with text 13 high
  // leaves 62 x 29.
  const TRect Inner{0, 0, Box.Width() - 8, Box.Height() - Th - 8};
  if (T - FMonitorTime > FInterval) {
    FMonitorTime = T;
    const int64_t V = CalcText();
    // A zero value updates the text but adds no point.
    if (FChart && FChart->Visible() && FChart->SeriesCount() > 0 && V != 0) {
      TChartSeries* S = FChart->GetSeries(0);
      // The series settles at 101 points. Deleting the oldest leaves X running from 1 to 100;
      // renumbering makes it 0 to 99, so the new point gets 100 and X stays equal to the index.
      if (S->Count() > RepaintHistoryPoints) {
        S->Delete(0);
        for (int32_t I = 0; I < S->Count(); ++I)
          S->XValues()->SetValue(I, I);
      }
      S->AddXY(S->Count(), static_cast<double>(V));
      RebuildPicture(Inner);
    }
  } else if (IBitmap && (IBitmap->Width() != Inner.Width() || IBitmap->Height() != Inner.Height())) {
    // Between two intervals a resized box gets its history rendered at the new size, without a new
    // point.
    RebuildPicture(Inner);
  }
  if (IBitmap)
    C->Draw(Box.Left + 4, Box.Top + Th + 4, IBitmap.get());
}
