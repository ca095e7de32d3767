#include "app/windows/MDIScale.h"

#include "app/core/CoreData.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzSelected.h"
#include "chart/series/MyPointSeries.h"
#include "platform/Colors.h"
#include "rtl/Numbers.h"

#include <memory>

namespace {

constexpr double ScaleDepth = 250;

void YellowAxis(TChartAxis* Axis)
{
  Axis->Axis()->SetColor(clYellow);
  Axis->LabelsFont()->SetColor(clYellow);
}

} // namespace

TMDIScale::TMDIScale(IDisplayHost& Host) : TDisplayWindow(Host, TMdiChildKind::Scale, "MDIScale", TItemChoice::Many)
{
  // The chart library starts once per program; the first chart made needs it.
  InitializeChartCore();
  SetCaption(QStringLiteral("Scale Window"));

  Chart1 = new TChart(this);
  Chart1->SetName(QStringLiteral("Chart1"));
  Chart1->SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
  Chart1->SetColor(static_cast<TColor>(4194304));
  Chart1->Gradient()->SetStartColor(static_cast<TColor>(15378841));
  Chart1->Gradient()->SetEndColor(static_cast<TColor>(16777088));
  Chart1->Gradient()->SetVisible(true);
  Chart1->SetView3D(false);
  Chart1->SetView3DWalls(false);
  Chart1->Legend()->SetVisible(false);
  Chart1->Title()->SetVisible(false);
  Chart1->SetMarginUnits(muPixels);
  Chart1->SetMarginBottom(15);
  Chart1->SetMarginLeft(10);
  Chart1->SetMarginRight(3);
  Chart1->SetMarginTop(4);
  // The right button is the pop-up menu's: the menu takes its release, so a
  // drag it started would follow the pointer over the chart ever after.
  Chart1->SetScrollMouseButton(mbMiddle);
  Chart1->PrintMargins = TRect{15, 21, 15, 21};
  Chart1->OnClickAxis = [this](TCustomChart*, TChartAxis* Axis, TMouseButton, TShiftState, int32_t, int32_t) {
    Chart1ClickAxis(Axis);
  };

  TChartAxis* Bottom = Chart1->BottomAxis();
  Bottom->SetMinMax(0, 8);
  Bottom->SetLabelStyle(talText);
  Bottom->SetLabelsAngle(90);
  Bottom->SetMinimumOffset(25);
  Bottom->Title()->SetVisible(false);
  YellowAxis(Bottom);

  TChartAxis* Left = Chart1->LeftAxis();
  Left->SetMinMax(0, ScaleDepth);
  Left->SetInverted(true);
  Left->SetMinimumOffset(25);
  Left->SetMaximumOffset(25);
  Left->Title()->SetCaption(QStringLiteral("Depth, m"));
  Left->Title()->Font()->SetColor(clYellow);
  YellowAxis(Left);
  KeepLabelsWhole(Left);

  auto* Pointers = new TMyPointSeries(this);
  Series1 = Pointers;
  Series1->SetName(QStringLiteral("Series1"));
  Pointers->SetColorEachPoint(true);
  // The name stands under the plot already; the mark gives the reading.
  Pointers->Marks()->SetStyle(smsValue);
  Pointers->Marks()->SetVisible(true);
  Pointers->Marks()->SetTransparent(true);
  Pointers->Marks()->Callout()->SetLength(20);
  Pointers->Pointer()->SetVisible(true);
  Pointers->Pointer()->SetStyle(psLeftTriangle);
  Pointers->Pointer()->SetHorizSize(8);
  Pointers->Pointer()->SetVertSize(8);
  Pointers->Pointer()->SetDraw3D(false);
  Pointers->Pointer()->SetInflateMargins(true);
  Pointers->LinesPen()->SetColor(clRed);
  Pointers->LinesPen()->SetWidth(2);
  Pointers->SetClickableLine(false);
  // The pointer's selection object shows the point under the mouse in its
  // hover pen.
  Pointers->Pointer()->Selected()->Hover()->SetVisible(true);
  Chart1->AddSeries(Series1);
  Series1->FreeNotification(this);
  NoDatesWhileEmpty(Chart1);

  SetContent(Chart1);

  AddChartItem(Chart1, ChartActionEdit1, ChartActionCopy1, ChartActionSave1);
}

TMDIScale::~TMDIScale() = default;

String TMDIScale::ClassName() const { return QStringLiteral("TMDIScale"); }

bool TMDIScale::ItemSelectable(const String& SensorName) const { return SensorName.contains(QLatin1String("dBar")); }

void TMDIScale::Notification(TComponent* AComponent, TOperation Operation)
{
  TDisplayWindow::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == Series1)
    Series1 = nullptr;
}

void TMDIScale::SeriesReplaced(TChartSeries* OldSeries, TChartSeries* NewSeries)
{
  if (Series1 != OldSeries)
    return;
  Series1 = NewSeries;
  NewSeries->FreeNotification(this);
}

void TMDIScale::ContentSetup()
{
  if (Series1)
    Series1->Clear();
  // One place on the bottom axis per shown item.
  Chart1->BottomAxis()->SetMaximum(static_cast<double>(ShownItems().size()));
}

void TMDIScale::ApplySamples()
{
  // The chart editor may have deleted the series.
  if (DataUpdateFlag != 1 || !Series1)
    return;
  Series1->Clear();
  const std::vector<String>& Data = Core().DataArray;
  for (const int32_t N : ShownItems()) {
    const auto Index = static_cast<size_t>(2 * N - 1);
    // An entry missing from a table a settings load shortened is no number
    // either.
    const double Value = StrToFloat(Index < Data.size() ? Data[Index] : String());
    Series1->AddXY(Series1->Count(), Value, ItemName(N));
  }
}
