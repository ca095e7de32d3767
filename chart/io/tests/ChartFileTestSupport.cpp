/*
 * Builds ready-made charts for tests and turns a chart into text or an image that can be compared.
 * TChartHolder owns a chart, gives it the common look through Dress, then hands it to AddItemLines
 * or AddPointers according to the window kind. Leaving out the points keeps the same axes, series
 * and styling but no data. PrepareChartFiles does the registrations and the chart file setup,
 * while two small test classes are published during static initialisation.
 */
#include "chart/io/tests/ChartFileTestSupport.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/io/ChartFile.h"
#include "chart/series/BarSeries.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/MyPointSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Published.h"
#include "rtl/Streams.h"

#include <cmath>

namespace {

// Nothing reads this reference or the next; they exist so that their initialisers run
// PublishClass, which ties each class to its name and its parent's name.
[[maybe_unused]] const TClassInfo& FileTestAxisToolClass =
    PublishClass<TFileTestAxisTool>("TFileTestAxisTool", "TZuzCustomToolAxis");
[[maybe_unused]] const TClassInfo& FileTestAnimationClass =
    PublishClass<TFileTestAnimation>("TFileTestAnimation", "TZuzCustomAnimation");

constexpr int32_t HolderPoints = 40;
// 1 March 2024, 09:00, as the core stamps a point: days since 1899-12-30.
constexpr double FirstSample = 45352.375;

// What the logger's chart windows share: a flat chart on the anti-aliased
// canvas over a gradient, margins in pixels, a legend of check boxes.
void Dress(TChart* C, bool Legend)
{
  C->SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
  C->SetView3D(false);
  C->SetColor(4194304);
  TZuzGradient* G = C->Gradient();
  G->SetStartColor(15378841);
  G->SetEndColor(16777088);
  G->SetVisible(true);
  C->Title()->SetVisible(false);
  // AddItemLines relies on this unit: it sets a margin of 120 or 180 to match axis offsets that it
  // also gives in pixels.
  C->SetMarginUnits(muPixels);
  C->Legend()->SetVisible(Legend);
  C->Legend()->SetAlignment(laTop);
  C->Legend()->SetCheckBoxes(true);
  C->Legend()->SetFontSeriesColor(true);
  for (TChartAxis* Hidden : {C->RightAxis(), C->TopAxis()})
    Hidden->SetVisible(false);
}

// Lines of three items, each drawn against an axis of its own that stands
// out from the plot by Step pixels more than the one before, titled and
// coloured as its line; Across: the items' values run across (a depth
// profile), else up (a time series).
void AddItemLines(TComponent* Owner, TChart* C, bool Across, bool WithPoints)
{
  const char* const Titles[] = {"Sound Velocity, m/s", "Pressure, dBar", "Temperature, C"};
  const int32_t Step = Across ? 40 : 60;
  for (int32_t K = 0; K < 3; ++K) {
    auto* Line = new TFastLineSeries(Owner);
    Line->SetParentChart(C);
    Line->SetTitle(QString::fromLatin1(Titles[K]));
    Line->XValues()->SetDateTime(!Across);
    // Points stay in the order added. In a profile the X values swing back and forth, so sorting
    // by X would join the depths in the wrong sequence.
    Line->XValues()->SetOrder(loNone);
    Line->LinePen()->SetWidth(2);
    TChartAxis* Own = C->CustomAxes()->Add();
    Own->SetHorizontal(Across);
    Own->SetPositionUnits(muPixels);
    // The unit set just above makes this a pixel offset despite the method's name: 0, -40, -80
    // across, or 0, -60, -120 up.
    Own->SetPositionPercent(-Step * K);
    Own->Grid()->SetStyle(psClear);
    Own->Title()->SetCaption(Line->Title());
    Own->Title()->Font()->SetColor(Line->SeriesColor());
    Own->LabelsFont()->SetColor(Line->SeriesColor());
    Own->SetAxisValuesFormat(QStringLiteral("###0.00"));
    if (Across)
      Line->SetCustomHorizAxis(Own);
    else {
      Line->SetCustomVertAxis(Own);
      Own->SetInverted(K == 1);
    }
    for (int32_t I = 0; WithPoints && I < HolderPoints; ++I) {
      // The three lines stay in separate bands, 7 to 13, 17 to 23 and 27 to 33, and K also shifts
      // the phase. Depth runs from 0 to 97.5 in steps of 2.5; time advances one second per point.
      const double Value = 10 * (K + 1) + 3 * std::sin(I * 0.3 + K);
      if (Across)
        Line->AddXY(Value, 2.5 * I, String(), clDefault);
      else
        Line->AddXY(FirstSample + I / 86400.0, Value, String(), clDefault);
    }
  }
  // Three steps of margin hold all three axes: the outermost stands two steps out, which leaves
  // one more for its labels and title.
  if (Across)
    C->SetMarginBottom(Step * 3);
  else
    C->SetMarginLeft(Step * 3);
}

// Pointers at four pressures on an inverted depth scale, each labelled with
// its reading, a red line running across to each.
void AddPointers(TComponent* Owner, TChart* C, bool WithPoints)
{
  C->BottomAxis()->SetMinMax(0, 4);
  C->BottomAxis()->SetLabelStyle(talText);
  C->BottomAxis()->SetLabelsAngle(90);
  C->LeftAxis()->SetMinMax(0, 250);
  C->LeftAxis()->SetInverted(true);
  C->LeftAxis()->Title()->SetCaption(QStringLiteral("Depth, m"));
  auto* P = new TMyPointSeries(Owner);
  P->SetName(QStringLiteral("Series1"));
  P->SetColorEachPoint(true);
  TSeriesMarks* M = P->Marks();
  M->SetStyle(smsValue);
  M->SetVisible(true);
  M->SetTransparent(true);
  M->Callout()->SetLength(20);
  P->Pointer()->SetStyle(psLeftTriangle);
  P->Pointer()->SetHorizSize(8);
  P->Pointer()->SetVertSize(8);
  P->LinesPen()->SetColor(clRed);
  P->LinesPen()->SetWidth(2);
  C->AddSeries(P);
  const char* const Names[] = {"QYR 1, dBar", "QYR 2, dBar", "QYR 3, dBar", "Atmos, dBar"};
  // Readings are 35, 76.5, 118 and 159.5 at positions 0 to 3, so all fit within the fixed axis
  // ranges of 0 to 4 and 0 to 250.
  for (int32_t I = 0; WithPoints && I < 4; ++I)
    P->AddXY(I, 35 + 41.5 * I, QString::fromLatin1(Names[I]));
}

} // namespace

// The holder has no owner, so whoever creates it must destroy it. The chart and its series are
// created with the holder as their owner.
TChartHolder::TChartHolder(TWindowChart Kind, bool WithPoints) : TComponent(nullptr)
{
  SetName(QStringLiteral("Window1"));
  Chart = new TChart(this);
  Chart->SetName(QStringLiteral("Chart1"));
  Chart->SetBounds(0, 0, 600, 400);
  switch (Kind) {
  case TWindowChart::Graph:
    Dress(Chart, true);
    Chart->BottomAxis()->SetDateTimeFormat(QStringLiteral("dd/mm/yy hh:mm:ss"));
    Chart->BottomAxis()->Title()->SetCaption(QStringLiteral("DATE / TIME"));
    // Each line brings its own vertical axis, so the standard one would be spare; the profile
    // hides the bottom axis for the same reason.
    Chart->LeftAxis()->SetVisible(false);
    AddItemLines(this, Chart, false, WithPoints);
    break;
  case TWindowChart::Scale:
    Dress(Chart, false);
    AddPointers(this, Chart, WithPoints);
    break;
  case TWindowChart::Profile:
    Dress(Chart, true);
    Chart->BottomAxis()->SetVisible(false);
    Chart->LeftAxis()->SetInverted(true);
    Chart->LeftAxis()->Title()->SetCaption(QStringLiteral("Depth, m"));
    AddItemLines(this, Chart, true, WithPoints);
    break;
  }
}

void PrepareChartFiles()
{
  RegisterZuzStandardSeries();
  RegisterZuzBarSeries();
  RegisterZuzPieSeries();
  RegisterZuzBasicFunctions();
  InitializeChartFiles();
}

String TextOf(TCustomChart* Chart)
{
  TBytesStream S;
  SaveChartToStream(Chart, S, true, true);
  // Latin-1 maps each byte to exactly one character, so texts differ wherever the saved bytes
  // differ.
  return QString::fromLatin1(S.Bytes());
}

// Draws into a W by H rectangle whatever bounds the chart has, and returns the image by value
// because the bitmap is local.
QImage PictureOf(TCustomChart* Chart, int32_t W, int32_t H)
{
  TBitmap B(W, H);
  Chart->Draw(B.Canvas(), TRect{0, 0, W, H});
  return *B.ImageData();
}

// Must match the name passed to PublishClass above, as must the one below.
String TFileTestAxisTool::ClassName() const { return QStringLiteral("TFileTestAxisTool"); }

String TFileTestAnimation::ClassName() const { return QStringLiteral("TFileTestAnimation"); }
