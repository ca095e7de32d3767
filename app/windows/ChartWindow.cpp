#include "app/windows/ChartWindow.h"

#include "app/windows/ChartPicture.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzEvent.h"
#include "chart/series/FastLineSeries.h"
#include "platform/Colors.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"

#include <QObject>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// How far each further item axis stands out from the one before, pixels.
constexpr int32_t VerticalAxisStep = 60;
constexpr int32_t HorizontalAxisStep = 40;

// Lengths and pressures grow downward, as depth does: a title naming its
// unit after ", " with "m" or "dBar" at the unit's start (so "m/s" and
// "mS/cm" too, as the operator's screens have always shown them).
bool GrowsDownward(const String& Title)
{
  return Title.contains(QLatin1String(", m")) || Title.contains(QLatin1String(", dBar"));
}

} // namespace

// Tells the window once its lines' colours have changed. A theme passes
// a line through other colours on its way (its series formatting, then the
// palette's colour again, unannounced): the window looks at the colours
// once the change is over.
class TChartWindow::TLineColours final : public IZuzEventListener {
public:
  explicit TLineColours(TChartWindow& Window) : FWindow(Window) {}
  void ZuzEvent(TZuzEvent* Event) override
  {
    const auto* E = dynamic_cast<TZuzSeriesEvent*>(Event);
    if (!E || E->Event != seChangeColor || std::exchange(FPending, true))
      return;
    // Queued on an object of this listener's: a window freed meanwhile
    // takes the call with it.
    QMetaObject::invokeMethod(
        &FContext,
        [this] {
          FPending = false;
          FWindow.LineColoursChanged();
        },
        Qt::QueuedConnection);
  }

private:
  TChartWindow& FWindow;
  QObject FContext;
  bool FPending = false;
};

TChartWindow::TChartWindow(IDisplayHost& Host, TMdiChildKind Kind, const char* FormName, const char* Caption,
                           TItemChoice Choice)
    : TDisplayWindow(Host, Kind, FormName, Choice)
{
  SetCaption(QString::fromLatin1(Caption));
  FPictureChart = new TPictureChart(this);
  Chart1 = FPictureChart;
  Chart1->SetName(QStringLiteral("Chart1"));
  Chart1->SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
  Chart1->SetView3D(false);
  Chart1->SetView3DWalls(false);
  Chart1->SetColor(4194304);
  Chart1->Gradient()->SetStartColor(15378841);
  Chart1->Gradient()->SetEndColor(16777088);
  Chart1->Gradient()->SetVisible(true);
  Chart1->Title()->SetVisible(false);
  Chart1->SetMarginUnits(muPixels);
  Chart1->SetScrollMouseButton(mbMiddle);
  TChartLegend* Legend = Chart1->Legend();
  Legend->SetAlignment(laTop);
  Legend->SetLegendStyle(lsSeries);
  Legend->SetTextStyle(ltsPlain);
  Legend->SetFontSeriesColor(true);
  Legend->SetCheckBoxes(true);
  Chart1->RightAxis()->SetVisible(false);
  Chart1->TopAxis()->SetVisible(false);
  Chart1->PrintMargins = TRect{15, 22, 15, 22};
  Chart1->OnClickAxis = [this](TCustomChart*, TChartAxis* Axis, TMouseButton, TShiftState, int32_t, int32_t) {
    Chart1ClickAxis(Axis);
  };
  NoDatesWhileEmpty(Chart1);
  for (TChartAxis* A : {Chart1->LeftAxis(), Chart1->BottomAxis(), Chart1->RightAxis(), Chart1->TopAxis()})
    KeepLabelsWhole(A);
  SetContent(Chart1);
  FLineColours = std::make_unique<TLineColours>(*this);
  Chart1->AddListener(FLineColours.get());

  AddChartItem(Chart1, ChartActionEdit1, ChartActionCopy1, ChartActionSave1);
}

// The lines and axes the chart draws go with the window's components,
// perhaps before the chart: no drawing may outlive this.
TChartWindow::~TChartWindow()
{
  FPictureChart->WaitDrawn();
  Chart1->RemoveListener(FLineColours.get());
}

void TChartWindow::Refresh()
{
  FPictureChart->HoldPaints();
  {
    const auto Release = qScopeGuard([this] { FPictureChart->ReleasePaints(); });
    ApplySamples();
  }
  FPictureChart->DrawLater();
}

bool TChartWindow::RefreshDeferred() const { return FPictureChart->Drawing(); }

void TChartWindow::WaitForPictures() { FPictureChart->WaitDrawn(); }

double TChartWindow::PointValue(const String& Text)
{
  double Value = 0;
  return TryStrToFloat(Text, Value) && std::isfinite(Value) ? Value : 0;
}

double TChartWindow::PointTime(TDateTime Date, TDateTime Time)
{
  uint16_t H = 0, M = 0, S = 0, Ms = 0;
  DecodeTime(Time, H, M, S, Ms);
  return DateOf(Date) + EncodeTime(H, M, S, 0);
}

void TChartWindow::MakeItemLines(TItemAxes Axes, bool XDateTime)
{
  FLines.clear();
  FAxisColours.clear();
  Chart1->FreeAllSeries();
  Chart1->CustomAxes()->Clear();
  const std::vector<int32_t> Items = ShownItems();
  for (const int32_t N : Items) {
    auto* S = new TFastLineSeries(this);
    FLines.push_back(S);
    S->FreeNotification(this);
    S->SetParentChart(Chart1);
    S->SetTitle(ItemName(N));
    S->SetActive(true);
    S->XValues()->SetDateTime(XDateTime);
    S->XValues()->SetOrder(loNone);
    S->LinePen()->SetWidth(2);
    Chart1->CustomAxes()->Add();
  }
  const bool Vertical = Axes == TItemAxes::Vertical;
  const int32_t Step = Vertical ? VerticalAxisStep : HorizontalAxisStep;
  const int32_t Count = Chart1->SeriesCount();
  // Made room for the item axes; with none the margin stays as it was.
  if (Count > 0 && Vertical)
    Chart1->SetMarginLeft(Step * Count);
  else if (Count > 0)
    Chart1->SetMarginBottom(Step * Count);
  for (int32_t K = 0; K < Count; ++K) {
    TChartSeries* S = Chart1->GetSeries(K);
    TChartAxis* A = Chart1->CustomAxes()->Get(K);
    const TColor Color = S->SeriesColor();
    A->SetHorizontal(!Vertical);
    A->SetPositionUnits(muPixels);
    A->SetPositionPercent(-Step * K);
    if (!Vertical)
      A->SetEndPosition(98);
    A->Grid()->SetStyle(psClear);
    A->LabelsFont()->SetSize(8);
    A->Title()->Font()->SetSize(8);
    A->Title()->SetAngle(Vertical ? 90 : 0);
    A->Title()->Font()->SetColor(Color);
    A->LabelsFont()->SetColor(Color);
    A->Axis()->SetColor(Color);
    FAxisColours.push_back(Color);
    KeepLabelsWhole(A);
    A->SetRoundFirstLabel(false);
    A->SetIncrement(0.1);
    A->SetAxisValuesFormat(QStringLiteral("###0.00"));
    if (Vertical)
      S->SetCustomVertAxis(A);
    else
      S->SetCustomHorizAxis(A);
    A->Title()->SetCaption(S->Title());
    if (Vertical)
      A->SetInverted(GrowsDownward(S->Title()));
  }
  Chart1->Repaint();
}

void TChartWindow::SetChartMargins(int32_t Top, int32_t Right, int32_t Bottom, int32_t Left)
{
  Chart1->SetMarginTop(Top);
  Chart1->SetMarginRight(Right);
  Chart1->SetMarginBottom(Bottom);
  Chart1->SetMarginLeft(Left);
}

void TChartWindow::LineColoursChanged()
{
  WaitForPictures();
  for (size_t K = 0; K < FLines.size() && K < FAxisColours.size(); ++K) {
    const TChartSeries* Line = FLines[K];
    TColor& Given = FAxisColours[K];
    TChartAxis* A = Line ? (Line->CustomVertAxis() ? Line->CustomVertAxis() : Line->CustomHorizAxis()) : nullptr;
    if (!A || Line->SeriesColor() == Given || A->Title()->Font()->Color() != Given ||
        A->LabelsFont()->Color() != Given || A->Axis()->Color() != Given)
      continue;
    Given = Line->SeriesColor();
    A->Title()->Font()->SetColor(Given);
    A->LabelsFont()->SetColor(Given);
    A->Axis()->SetColor(Given);
  }
}

TChartSeries* TChartWindow::Line(int32_t K) const
{
  return K >= 0 && static_cast<size_t>(K) < FLines.size() ? FLines[static_cast<size_t>(K)] : nullptr;
}

void TChartWindow::Notification(TComponent* AComponent, TOperation Operation)
{
  TDisplayWindow::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  // A line the chart editor deleted gets no more samples, and its kept
  // points go with it.
  for (TChartSeries*& L : FLines)
    if (L == AComponent)
      L = nullptr;
  std::erase_if(FPending, [AComponent](const TPendingLine& P) { return P.Line == AComponent; });
}

void TChartWindow::SeriesReplaced(TChartSeries* OldSeries, TChartSeries* NewSeries)
{
  for (TChartSeries*& L : FLines)
    if (L == OldSeries) {
      L = NewSeries;
      NewSeries->FreeNotification(this);
    }
  for (TPendingLine& P : FPending)
    if (P.Line == OldSeries)
      P.Line = NewSeries;
}

void TChartWindow::AddPoint(TChartSeries& Line, double X, double Y, int32_t Limit)
{
  if (Limit >= 0 && Line.Count() > Limit)
    Line.Delete(0);
  Line.AddXY(X, Y, String(), clDefault);
}

void TChartWindow::RecordPoint(TChartSeries& Line, double X, double Y, int32_t Limit)
{
  auto It = std::find_if(FPending.begin(), FPending.end(), [&Line](const TPendingLine& P) { return P.Line == &Line; });
  if (It == FPending.end()) {
    FPending.push_back(TPendingLine{&Line, {}});
    It = FPending.end() - 1;
  }
  It->Points.emplace_back(X, Y);
  // AddPoint never lets a line hold more than Limit + 1 points (or than it
  // holds, when it held more): older points would go again at once.
  if (Limit >= 0) {
    const size_t Keep = static_cast<size_t>(std::max(Limit + 1, Line.Count()));
    while (It->Points.size() > Keep)
      It->Points.pop_front();
  }
}

void TChartWindow::ApplyPoints(int32_t Limit)
{
  if (FPending.empty())
    return;
  const TLongTimeScope Scope;
  std::vector<TPendingLine> Lines;
  Lines.swap(FPending);
  for (TPendingLine& P : Lines) {
    TChartSeries& S = *P.Line;
    // How many of the oldest points AddPoint would have dropped on the way.
    int32_t Count = S.Count(), Dropped = 0;
    for (size_t I = 0; I < P.Points.size(); ++I) {
      if (Limit >= 0 && Count > Limit) {
        --Count;
        ++Dropped;
      }
      ++Count;
    }
    S.BeginUpdate();
    const int32_t Old = std::min(Dropped, S.Count());
    if (Old > 0)
      S.Delete(0, Old);
    // Points beyond the line's old ones that were dropped again are never
    // added: they were recorded only because the line was short.
    size_t First = static_cast<size_t>(Dropped - Old);
    for (size_t I = First; I < P.Points.size(); ++I)
      S.AddXY(P.Points[I].first, P.Points[I].second, String(), clDefault);
    S.EndUpdate();
  }
}

TChartWindow::TLongTimeScope::~TLongTimeScope()
{
  const QLatin1String After("HH:mm:ss");
  if (FormatSettings.LongTimeFormat == After)
    return;
  TPictureChart::WaitAll();
  FormatSettings.LongTimeFormat = After;
}
