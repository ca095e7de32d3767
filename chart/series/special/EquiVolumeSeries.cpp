/*
 * Draws price bars whose widths share out the chart's width in proportion to their volume. While
 * active, the series takes over its horizontal axis: CustomizeAxis saves the axis settings, routes
 * positions through CalcXAccumulated and blanks the axis labels, which DrawAxisLabels replaces.
 * CalcUnitSize sums the volume and gaps of the visible range, and positions and widths both derive
 * from these sums. FCalcPassed marks them as valid, so it must be cleared whenever the range or
 * the data may have changed; the axis label calculation and DrawAllValues both do so.
 */
#include "chart/series/special/EquiVolumeSeries.h"
#include "chart/canvas/MadePart.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/DateTimeSteps.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/DateTime.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/Streams.h"

#include <algorithm>
#include <cmath>

namespace {
const TEnumInfo BoxFillStyleInfo("TBoxFillStyle", {"bfsFillToClose", "bfsOutline"});

using EquiVolume = TEquiVolumeSeries;
// The getter of VolumePointer makes the pointer on demand, so HasVolumePointer decides whether
// there is one to store.
[[maybe_unused]] const TClassInfo& EquiVolumeClass =
    PublishClass<EquiVolume>("TEquiVolumeSeries", "TCandleSeries",
                             {
                                 PropEnum("BoxFillStyle", &EquiVolume::BoxFillStyle, &EquiVolume::SetBoxFillStyle,
                                          BoxFillStyleInfo, bfsFillToClose),
                                 PropInt("PointGap", &EquiVolume::PointGap, &EquiVolume::SetPointGap),
                                 PropObj("VolumePointer", &EquiVolume::VolumePointer, &EquiVolume::SetVolumePointer)
                                     .Stored(&EquiVolume::HasVolumePointer),
                                 PropObj("VolumeValues", &EquiVolume::VolumeValues, &EquiVolume::SetVolumeValues),
                             });

// The sample periods: volume, open, high, low, close.
constexpr double EquiVolumeSamples[6][5] = {
    {215, 15.1, 15.5, 12.3, 12.9},   {171, 12.9, 13.1, 11.5, 11.7},   {121, 11.7, 12.6, 10.9, 11.9},
    {415, 12.2, 14.1, 11.95, 12.95}, {212, 12.95, 15.99, 12.8, 13.8}, {73, 14.1, 15.1, 12, 12},
};

constexpr TColor EquiVolumeUpColor = 0xFCC0C0;
} // namespace

TEquiVolumeSeries::TEquiVolumeSeries(TComponent* AOwner) : TCandleSeries(AOwner)
{
  SetUpCloseColor(EquiVolumeUpColor);
  SetDownCloseColor(clRed);
  FVolumeValues = new TChartValueList(this, ZuzMsg_EquiVolumeVolValues);
  // The marks' look is set with its defaults, so that a mark the user
  // gives the plain marks' arrow, frame, background or font size is
  // written and read back as such.
  TSeriesMarks* M = Marks();
  // Default and current value are set in pairs; with the current one alone, an untouched mark
  // would count as changed.
  M->DefaultVisible = true;
  M->SetVisible(true);
  M->Callout()->DefaultLength = -17;
  M->SetArrowLength(-17);
  // An arrow, a frame or an opaque mark the user sets is the value to store.
  M->Arrow()->DefaultVisible = false;
  M->Arrow()->SetVisible(false);
  M->Frame()->DefaultVisible = false;
  M->Frame()->SetVisible(false);
  M->InitTransparent(true);
  M->Font()->InitSize(7);
}

TEquiVolumeSeries::~TEquiVolumeSeries()
{
  // The hooks on the axis and chart capture this series, so they have to come off before it is
  // gone.
  if (FParent)
    CustomizeAxis(FParent, false);
}

String TEquiVolumeSeries::ClassName() const { return QStringLiteral("TEquiVolumeSeries"); }

String TEquiVolumeSeries::GetEditorClass() const { return QStringLiteral("TEquiVolumeEditor"); }

void TEquiVolumeSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TEquiVolumeSeries*>(Source)) {
    FBoxFillStyle = S->FBoxFillStyle;
    FPointGap = S->FPointGap;
    // Reads the field instead of calling VolumePointer(), so that copying does not make a pointer
    // in a source that has none.
    SetVolumePointer(S->FVolumePointer.get());
  }
  TCandleSeries::Assign(Source);
}

void TEquiVolumeSeries::SetBoxFillStyle(TBoxFillStyle Value)
{
  if (FBoxFillStyle != Value) {
    FBoxFillStyle = Value;
    Repaint();
  }
}

void TEquiVolumeSeries::SetVolumeValues(TChartValueList* Value) { SetChartValueList(FVolumeValues, Value); }

namespace {

// Getter and setter share this maker, so a pointer starts with the same look whichever of them
// needs it first.
std::unique_ptr<TSeriesPointer> MadeVolumePointer(TChartSeries* Series)
{
  auto P = std::make_unique<TSeriesPointer>(Series);
  // The default a stream compares with: a user's clDefault must be written.
  P->Brush()->InitColor(clYellow);
  P->SetHorizSize(6);
  P->SetVertSize(6);
  return P;
}

} // namespace

TSeriesPointer* TEquiVolumeSeries::VolumePointer()
{
  return FVolumePointer.Get([this] { return MadeVolumePointer(this); });
}

void TEquiVolumeSeries::SetVolumePointer(TSeriesPointer* Value)
{
  FVolumePointer.Set(Value, [this] { return MadeVolumePointer(this); });
  Repaint();
}

void TEquiVolumeSeries::DefineProperties(TFiler* Filer)
{
  // When the mark is read back, its callback makes the pointer through VolumePointer().
  TCandleSeries::DefineProperties(Filer);
  // A pointer the series holds draws: one at the plain pointer's values
  // writes no value, and without the mark would not come back.
  DefineMadePartMark(Filer, QStringLiteral("OwnVolumePointer"), HasVolumePointer(), [this] { VolumePointer(); });
}

int32_t TEquiVolumeSeries::Add(TDateTime ADate, double AVolume, double AOpen, double AHigh, double ALow, double AClose)
{
  // AddCandle has no parameter for the volume, so it is left in the list beforehand for the point
  // about to be added. The order matters: set afterwards, it would miss this bar.
  FVolumeValues->SetTempValue(AVolume);
  return AddCandle(ADate, AOpen, AHigh, ALow, AClose);
}

int32_t TEquiVolumeSeries::Add(double AVolume, double AOpen, double AHigh, double ALow, double AClose)
{
  // The point count serves as the X value: the first bar of an empty series is at 0, the next at
  // 1.
  return Add(Count(), AVolume, AOpen, AHigh, ALow, AClose);
}

int32_t TEquiVolumeSeries::AddAt(int32_t AIndex, double AVolume, double AOpen, double AHigh, double ALow, double AClose)
{
  // AIndex is the X value of the new bar; the bar is added the same way as by Add.
  return Add(static_cast<double>(AIndex), AVolume, AOpen, AHigh, ALow, AClose);
}

// ---------------------------------------------------------------------------
// The axis taken over

void TEquiVolumeSeries::SetActive(bool Value)
{
  // The base class goes first, so that Active() below already gives the new state.
  TCandleSeries::SetActive(Value);
  if (FParent)
    CustomizeAxis(FParent, Active());
}

void TEquiVolumeSeries::SetParentChart(TCustomAxisPanel* Value)
{
  // Setting the same chart again leaves the hooks and the saved axis settings as they are.
  if (Value == FParent) {
    TCandleSeries::SetParentChart(Value);
    return;
  }
  // The axis is given back while FParent is still the old chart, whose handlers have to be
  // cleared.
  if (FParent)
    CustomizeAxis(FParent, false);
  TCandleSeries::SetParentChart(Value);
  // FParent is now the new chart, or null when the series was taken out; an inactive series leaves
  // the axis alone.
  if (FParent)
    CustomizeAxis(FParent, Active());
}

void TEquiVolumeSeries::CustomizeAxis(TCustomAxisPanel* AChart, bool On)
{
  if (!AChart)
    return;
  if (!On) {
    TChartAxis* A = ICustomized;
    // Giving back twice does nothing, so deactivating, leaving the chart and destruction may
    // follow one another.
    if (!A)
      return;
    ICustomized = nullptr;
    AChart->OnGetAxisLabel = nullptr;
    AChart->Axes().CalcPosLabels = nullptr;
    OnGetMarkText = nullptr;
    A->SetPositionHook({});
    A->OnCalcMaxLabel = nullptr;
    A->SetLabelsGridIgnoresLabelSize(false);
    A->SetIncrement(OldIncrement);
    A->SetLabelsAngle(OldLabelsAngle);
    A->LabelsFont()->SetSize(OldLabelsSize);
    return;
  }
  // The series may have changed chart or axis since, so its axes are looked up afresh before one
  // is taken.
  RecalcGetAxis();
  TChartAxis* A = GetHorizAxis();
  // Leaving an axis that is already taken alone also protects the saved values: a second pass
  // would save the series' own angle, font size and increment as the user's.
  if (!A || ICustomized == A)
    return;
  // The series has moved to another axis, so the earlier one gets its settings back before the Old
  // fields are overwritten.
  if (ICustomized)
    CustomizeAxis(AChart, false);
  ICustomized = A;
  OldLabelsAngle = A->LabelsAngle();
  OldLabelsSize = A->LabelsFont()->Size();
  OldIncrement = A->Increment();
  // Read from a chart file, the series joins a chart whose axis the file
  // has just given back as the user left it: only the hooks, which are
  // never stored, go on.
  if (!(ComponentState() & (csReading | csLoading))) {
    A->SetLabelsGridIgnoresLabelSize(true);
    A->SetLabelsAngle(90);
    A->LabelsFont()->SetSize(6);
    A->SetIncrement(1.0);
  }
  A->SetPositionHook([this](double Value) { return CalcXAccumulated(Value); });
  // Clearing FCalcPassed makes CalcUnitSize sum again for the new range; otherwise it would return
  // at once with the old sums.
  A->OnCalcMaxLabel = [this](TChartAxis* Sender, int32_t, double& LabelValue, bool&) {
    FCalcPassed = false;
    CalcUnitSize(Sender->IMinimum, Sender->IMaximum);
    LabelValue = 0;
  };
  // The chart's own labels of horizontal axes give way to the series'.
  AChart->OnGetAxisLabel = [this](TChartAxis* Sender, TChartSeries*, int32_t, String& LabelText) {
    // Vertical axes keep their text, and the label becomes a space, not an empty string.
    if (Sender->Horizontal() && Active())
      LabelText = QStringLiteral(" ");
  };
  // The axis makes room for the series' own date labels, which it draws
  // turned across the axis.
  AChart->Axes().CalcPosLabels = [this](TChartAxis* Axis, int32_t Value) { return AxisCalcPosLabels(Axis, Value); };
  // Through the sender, not this series: a series changed into another kind
  // hands its handler on and is freed.
  OnGetMarkText = [](TChartSeries* Sender, int32_t ValueIndex, String& MarkText) {
    if (auto* E = dynamic_cast<TEquiVolumeSeries*>(Sender))
      E->VolumeMarkText(ValueIndex, MarkText);
  };
}

int32_t TEquiVolumeSeries::AxisCalcPosLabels(TChartAxis* Axis, int32_t Value)
{
  // Other axes, numeric X values and an empty series keep the size they came with. The negated
  // comparison also turns away a range that is not a number.
  if (Axis != ICustomized || !(Axis->IMaximum - Axis->IMinimum > 0) || !XValues()->DateTime() || Count() == 0)
    return Value;
  TCanvas3D* C = Canvas();
  C->AssignFont(Axis->LabelsFont());
  // The first point's label stands for the rest. Its width is returned because the text is turned,
  // so its length runs away from the axis.
  return C->TextWidth(XLabelText(Axis, 0));
}

void TEquiVolumeSeries::VolumeMarkText(int32_t ValueIndex, String& MarkText)
{
  // Shows the volume as a multiple of the mean: with volumes 100, 200 and 300 the mean is 200 and
  // the last mark reads 1.5. A mean of zero gives an empty mark instead of a division by zero.
  const double Mean = Count() > 0 ? FVolumeValues->TotalABS() / Count() : 0;
  MarkText = Mean == 0 ? String() : FormatFloat(QStringLiteral("0.0"), FVolumeValues->GetValue(ValueIndex) / Mean);
}

double TEquiVolumeSeries::Position(int32_t ValueIndex) const
{
  // Gives the bar's place in the units of the axis range, so it can be compared with IMinimum and
  // IMaximum.
  return RemoveGaps() ? ValueIndex : XValues()->GetValue(ValueIndex);
}

void TEquiVolumeSeries::CalcUnitSize(double AMin, double AMax)
{
  if (FCalcPassed)
    return;
  FTotalVolume = 0;
  FTotalGap = 0;
  // FCalcPassed stays false here, so the next request for a position tries again.
  if (Count() == 0 || AMin == -1)
    return;
  int32_t Counted = 0;
  for (int32_t I = 0; I < Count(); ++I) {
    const double X = Position(I);
    // Stopping at the first bar beyond the range relies on positions in ascending order.
    if (X > AMax)
      break;
    if (X >= AMin) {
      FTotalVolume += FVolumeValues->GetValue(I);
      ++Counted;
    }
  }
  FTotalGap = Counted * FPointGap;
  FCalcPassed = true;
}

int32_t TEquiVolumeSeries::CalcXAccumulated(double Value)
{
  TChartAxis* A = GetHorizAxis();
  if (!FCalcPassed)
    CalcUnitSize(A->IMinimum, A->IMaximum);
  // Without volume there is nothing to share out, and the axis places the value itself.
  if (FTotalVolume <= 0)
    return A->OwnCalcPosValue(Value);
  const TRect& R = FParent->ChartRect;
  // Pixels per unit of volume, after the gaps are taken off. Example: 506 pixels, an axis from 0
  // to 2, volumes 100, 300, 100 and a PointGap of 2 give (506 - 6) / 500 = 1.
  const double PPV = (R.Right - R.Left - FTotalGap) / FTotalVolume;
  FPublicValuePerPixel = PPV;
  int32_t Start = 0;
  while (Start < Count() && Position(Start) < A->IMinimum)
    ++Start;
  if (Start >= Count())
    Start = std::max(FirstDisplayedIndex(), 0);
  const int32_t Prev = Start - 1;
  // Left of the first bar in range the answer is pixel 0; DrawValue skips such bars before asking
  // for a position.
  if (Position(Start) > Value)
    return 0;
  double Sum = 0;
  // Stops at the first bar at or after Value, so a value between two bars gets the centre of the
  // later one.
  while (Start < Count() && Position(Start) < Value) {
    Sum += FVolumeValues->GetValue(Start) * PPV;
    ++Start;
  }
  // Start - Prev - 1 is the number of bars passed, each with one gap. In the example above, bar 1
  // has 100 pixels before it, half its own 300, one passed gap and its own: 100 + 150 + 2 + 2 =
  // 254 from the left edge.
  FCumulativeGap = (Start - Prev - 1) * FPointGap;
  if (Start < Count())
    Sum += FVolumeValues->GetValue(Start) * PPV * 0.5 + FCumulativeGap + FPointGap;
  return R.Left + static_cast<int32_t>(RoundFloat(Sum));
}

double TEquiVolumeSeries::GetCandleWidth(int32_t ValueIndex) const
{
  // A range without volume has no width to share out.
  if (!(FTotalVolume > 0) || !FParent)
    return 0;
  const TRect& R = FParent->ChartRect;
  // The same share as in CalcXAccumulated, left unrounded; the callers that need whole pixels
  // round it.
  return FVolumeValues->GetValue(ValueIndex) * (R.Right - R.Left - FTotalGap) / FTotalVolume;
}

int32_t TEquiVolumeSeries::CalcYPos(int32_t ValueIndex) const
{
  return CalcYPosValue(LowValues()->GetValue(ValueIndex));
}

TRect TEquiVolumeSeries::BoxRect(int32_t ValueIndex) const
{
  const int32_t W = static_cast<int32_t>(RoundFloat(GetCandleWidth(ValueIndex)));
  // An odd width puts its extra pixel on the right: width 5 around X 100 spans 98 to 104, with the
  // added 1. On an inverted axis Top can lie below Bottom, so callers that test the rectangle
  // order the two first.
  const int32_t Half = W / 2, Rest = W - Half;
  const int32_t X = CalcXPos(ValueIndex);
  return TRect{X - Half, CalcYPosValue(HighValues()->GetValue(ValueIndex)), X + Rest + 1,
               CalcYPosValue(LowValues()->GetValue(ValueIndex))};
}

bool TEquiVolumeSeries::IsPointInChartRect(int32_t ValueIndex) const
{
  if (!FParent || GetCandleWidth(ValueIndex) <= 0)
    return false;
  const TRect B = BoxRect(ValueIndex);
  const TRect& R = FParent->ChartRect;
  // Tests the whole box, so a wide bar whose centre lies outside still counts while an edge
  // reaches in.
  return B.Left <= R.Right && B.Right >= R.Left && std::min(B.Top, B.Bottom) <= R.Bottom &&
         std::max(B.Top, B.Bottom) >= R.Top;
}

// ---------------------------------------------------------------------------
// Drawing

void TEquiVolumeSeries::DrawAllValues()
{
  // The volumes may have changed since the layout, so the sums are made again before any bar asks
  // for its position or width.
  FCalcPassed = false;
  if (const TChartAxis* A = GetHorizAxis())
    CalcUnitSize(A->IMinimum, A->IMaximum);
  TCandleSeries::DrawAllValues();
  DrawAxisLabels();
}

void TEquiVolumeSeries::DoDrawPointer(bool Up, int32_t X, int32_t Y)
{
  TSeriesPointer* P = VolumePointer();
  P->PrepareCanvas(Canvas(), P->Color());
  // The shape is passed in and does not come from the pointer's own style.
  P->Draw(X, Y, P->Color(), Up ? psTriangle : psDownTriangle);
}

void TEquiVolumeSeries::DrawValue(int32_t ValueIndex)
{
  if (IsNull(ValueIndex) || Position(ValueIndex) < GetHorizAxis()->IMinimum)
    return;
  if (OnGetPointerStyle)
    OnGetPointerStyle(this, ValueIndex);
  const int32_t W = static_cast<int32_t>(RoundFloat(GetCandleWidth(ValueIndex)));
  // A bar whose share rounds to zero pixels is not drawn.
  if (W <= 0)
    return;
  TCanvas3D* C = Canvas();
  const TRect Box = BoxRect(ValueIndex);
  const int32_t X = CalcXPos(ValueIndex);
  const int32_t yHigh = Box.Top, yLow = Box.Bottom;
  const int32_t yClose = CalcYPosValue(CloseValues()->GetValue(ValueIndex));
  C->AssignBrush(Brush());
  C->AssignVisiblePen(CandlePen());
  const auto Rect = [&](int32_t Top, int32_t Bottom) {
    const TRect R{Box.Left, Top, Box.Right, Bottom};
    if (Is3D())
      C->RectangleWithZ(R, MiddleZ);
    else
      C->Rectangle(R);
  };
  // Compares closes only, whatever ColorStyle says; the first bar is never down.
  const bool Down = ValueIndex > 0 && CloseValues()->GetValue(ValueIndex - 1) > CloseValues()->GetValue(ValueIndex);
  if (FBoxFillStyle == bfsOutline) {
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetColor(Down ? DownCloseColor() : clBlack);
    Rect(yHigh, yLow);
    return;
  }
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clWhite);
  // The whole box is painted white first and part of it is then covered. With high 20, low 10 and
  // close 13, a down bar is coloured from 20 to 13, any other from 13 to 10.
  Rect(yHigh, yLow);
  // Without a previous bar there is no direction, so the first box stays white.
  if (ValueIndex == 0)
    return;
  // Asks the field, since the getter would make a pointer just by looking. The volume has to be
  // strictly greater than that of the bar before.
  const bool Rising = FVolumePointer && FVolumePointer->Visible() &&
                      FVolumeValues->GetValue(ValueIndex - 1) < FVolumeValues->GetValue(ValueIndex);
  if (Down) {
    C->Brush()->SetColor(DownCloseColor());
    Rect(yHigh, yClose);
    // With a VertSize of 6 the arrow is 8 pixels above the low, towards the end left white; for a
    // rising bar it is 3 + 4 = 7 pixels below the high.
    if (Rising)
      DoDrawPointer(false, X, yLow - FVolumePointer->VertSize() - 2);
  } else {
    C->Brush()->SetColor(UpCloseColor());
    Rect(yClose, yLow);
    if (Rising)
      DoDrawPointer(true, X, yHigh + FVolumePointer->VertSize() / 2 + 4);
  }
}

String TEquiVolumeSeries::XLabelText(const TChartAxis* Axis, int32_t ValueIndex) const
{
  const double X = XValues()->GetValue(ValueIndex);
  if (!XValues()->DateTime())
    return FloatToStr(X);
  String Result;
  // The span of the axis picks the date format, so zooming can change the labels.
  DateTimeToString(Result, DateTimeDefaultFormat(Axis->IMaximum - Axis->IMinimum), X);
  return Result;
}

void TEquiVolumeSeries::DrawAxisLabels()
{
  TChartAxis* A = GetHorizAxis();
  if (!A || Count() == 0 || !A->Labels())
    return;
  TCanvas3D* C = Canvas();
  // The labels lie outside the chart rectangle, so its clipping is lifted and replaced below by a
  // strip from the axis to the bottom of the chart.
  C->UnClipRectangle();
  C->Brush()->SetStyle(bsClear);
  C->SetBackMode(cbmTransparent);
  C->AssignFont(A->LabelsFont());
  int32_t H = C->TextHeight(QStringLiteral("W"));
  int32_t W = C->TextWidth(XLabelText(A, 0)) + (XValues()->DateTime() ? 0 : 2);
  // Any angle but 0 counts as turned; after the swap W is the room a label takes along the axis.
  if (A->LabelsAngle() != 0)
    std::swap(W, H);
  const TChartAxis* V = GetVertAxis();
  const TRect& R = FParent->ChartRect;
  C->ClipRectangle(TRect{V->PosAxis() - 5, A->PosAxis(), R.Right + 5, FParent->ChartBounds().Bottom});
  int32_t Last = 0;
  for (int32_t I = 0; I < Count(); ++I) {
    const int32_t PX = CalcXPos(I);
    // Skips labels that would run into the last one. With W 10, a label at 50 sets Last to 54; one
    // at 58 would start at 53 and is left out, one at 60 is drawn. Bars left of the range, at
    // pixel 0, fail this test too.
    if (Last < PX - W * 0.5 && PX < FParent->ChartWidth() + R.Left) {
      A->DrawAxisLabel(PX, A->PosLabels(), A->LabelsAngle(), XLabelText(A, I));
      Last = PX - 1 + W / 2;
    }
  }
  C->UnClipRectangle();
}

// ---------------------------------------------------------------------------
// Clicks and samples

int32_t TEquiVolumeSeries::Clicked(int32_t X, int32_t Y)
{
  // Brings the mouse position back to the plane the boxes are drawn in.
  if (FParent && Is3D())
    Canvas()->Calculate2DPosition(X, Y, MiddleZ);
  for (int32_t I = std::max(FFirstVisibleIndex, 0); I <= FLastVisibleIndex && I < Count(); ++I) {
    if (IsNull(I) || GetCandleWidth(I) <= 0)
      continue;
    TRect B = BoxRect(I);
    if (B.Top > B.Bottom)
      std::swap(B.Top, B.Bottom);
    // Edges count as inside, so where two boxes touch, the earlier bar is returned.
    if (X >= B.Left && X <= B.Right && Y >= B.Top && Y <= B.Bottom)
      return I;
  }
  return -1;
}

int32_t TEquiVolumeSeries::AddSampleValues(int32_t NumValues, bool)
{
  // The time is taken once, so the bars are exactly a day apart: three values fall 3, 2 and 1 days
  // before now.
  const TDateTime Moment = Now();
  int32_t Last = -1;
  for (int32_t P = 0; P < NumValues; ++P) {
    // The first six bars take the rows in order, later ones a row picked at random.
    const double* Row = EquiVolumeSamples[P < 6 ? P : 5 - RandomValue(5)];
    Last = Add(Moment - (NumValues - P), Row[0], Row[1], Row[2], Row[3], Row[4]);
  }
  return Last;
}

void TEquiVolumeSeries::GalleryChanged3D(bool Is3D)
{
  TCandleSeries::GalleryChanged3D(Is3D);
  if (!FParent)
    return;
  // Comes after the base class, which sets both colours from the chart's defaults; here only the
  // down colour follows the chart.
  SetDownCloseColor(FParent->GetDefaultColor(0));
  SetUpCloseColor(EquiVolumeUpColor);
}

void RegisterEquiVolumeSeries()
{
  RegisterZuzSeries(ClassInfoFor<TEquiVolumeSeries>(), &ZuzMsg_EquiVolumeSeries, &ZuzMsg_GalleryFinancial, 1);
}

void UnRegisterEquiVolumeSeries() { UnRegisterZuzSeries({ClassInfoFor<TEquiVolumeSeries>()}); }
