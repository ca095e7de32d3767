// The bar series base: settings, and the layout of the bars of a chart
// (slots, widths, stacking origins, axis extents and margins, depth and
// drawing order).
#include "chart/series/BarSeries.h"
#include "chart/canvas/MadePart.h"
#include "chart/series/SeriesClass.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "platform/CanvasMath.h"
#include "platform/ClassRegistry.h"

#include <algorithm>
#include <cmath>

String TSelfStack::ClassName() const { return QStringLiteral("TSelfStack"); }

void TSelfStack::Assign(TPersistent* Source)
{
  // The fields are copied without a repaint, unlike a change through the setters.
  if (auto* S = dynamic_cast<TSelfStack*>(Source)) {
    FUsePosition = S->FUsePosition;
    FPosition = S->FPosition;
  } else
    TPersistent::Assign(Source);
}

void TSelfStack::SetPosition(double Value)
{
  if (FPosition != Value) {
    FPosition = Value;
    IParent->Repaint();
  }
}

void TSelfStack::SetUsePosition(bool Value)
{
  if (FUsePosition != Value) {
    FUsePosition = Value;
    IParent->Repaint();
  }
}

// ---------------------------------------------------------------------------

TCustomBarSeries::TCustomBarSeries(TComponent* AOwner) : TChartSeries(AOwner)
{
  Brush()->Gradient()->SetVisible(false);
  TSeriesMarks* M = Marks();
  M->DefaultVisible = true;
  M->SetVisible(true);
  M->SetOnTop(true);
  M->Callout()->DefaultLength = 20;
  M->Callout()->SetLength(20);
  const TNotifyEvent Changed = [this](TObject*) { Repaint(); };
  FEmboss = std::make_unique<TZuzEmboss>();
  FEmboss->IOnChange = Changed;
  // The current visibility and size are passed back in, so the call gives a new value only for the
  // middle argument. The shadow is set up the same way.
  FEmboss->InitValues(FEmboss->Visible(), 0x808080, FEmboss->Size());
  FShadow = std::make_unique<TZuzShadow>(Changed);
  FShadow->InitValues(FShadow->Visible(), 0x808080, FShadow->Size());
  FSelfStack = std::make_unique<TSelfStack>(this);
}

TCustomBarSeries::~TCustomBarSeries() = default;

String TCustomBarSeries::ClassName() const { return QStringLiteral("TCustomBarSeries"); }

String TCustomBarSeries::GetEditorClass() const { return QStringLiteral("TBarSeriesEditor"); }

void TCustomBarSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCustomBarSeries*>(Source)) {
    // The fields are written directly. SetMultiBar would also push the layout onto the chart's
    // other bar series through SetOtherBars.
    FBarStyle = S->FBarStyle;
    FMultiBar = S->FMultiBar;
    FOrigin = S->FOrigin;
    FSelfStack->Assign(S->FSelfStack.get());
    FStackGroup = S->FStackGroup;
    FUseOrigin = S->FUseOrigin;
  }
  TChartSeries::Assign(Source);
}

void TCustomBarSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TCustomBarSeries*>(Source)) {
    FBarWidthPercent = S->FBarWidthPercent;
    FBarRound = S->FBarRound;
    FBevelSize = S->FBevelSize;
    FConePercent = S->FConePercent;
    FCustomBarSize = S->FCustomBarSize;
    FDark3D = S->FDark3D;
    FDarkPen = S->FDarkPen;
    FDepthPercent = S->FDepthPercent;
    FEmboss->Assign(S->FEmboss.get());
    FGradientRelative = S->FGradientRelative;
    FMarksLocation = S->FMarksLocation;
    FMarksOnBar = S->FMarksOnBar;
    FOffsetPercent = S->FOffsetPercent;
    FRoundSize = S->FRoundSize;
    FShadow->Assign(S->FShadow.get());
    FSideMargins = S->FSideMargins;
    // Reads the field rather than calling TickLines(), which would create a pen in the source
    // merely because it was copied from.
    SetTickLines(S->FTickLines.get());
  }
  TChartSeries::AssignFormatting(Source);
}

void TCustomBarSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TChartSeries::SetParentChart(Value);
  // A series joining a chart adopts the layout and side margins of the bars already there instead
  // of imposing its own.
  SetOtherBars(false);
}

int32_t TCustomBarSeries::AddBar(double Value, const String& Label, TColor Color) { return Add(Value, Label, Color); }

void TCustomBarSeries::SetOtherBars(bool Propagate)
{
  if (!FParent)
    return;
  for (TChartSeries* S : FParent->SeriesList()) {
    auto* B = dynamic_cast<TCustomBarSeries*>(S);
    if (!B || !IsClassOrDescendant(S, this))
      continue;
    // Only the first matching series in the list counts. If that is this series, nothing is
    // adopted, even when other bars follow it.
    if (!Propagate) {
      if (B != this) {
        FMultiBar = B->FMultiBar;
        FSideMargins = B->FSideMargins;
      }
      return;
    }
    B->FMultiBar = FMultiBar;
    B->FSideMargins = FSideMargins;
    // Self-stacked points share one column, so their position says nothing about which are
    // visible; CalcFirstLastVisibleIndex takes them all.
    B->CalcVisiblePoints = FMultiBar != mbSelfStack;
  }
}

// ---- Settings ----------------------------------------------------------------

void TCustomBarSeries::SetAutoBarSize(bool Value) { SetBooleanProperty(FAutoBarSize, Value); }
void TCustomBarSeries::SetBarWidthPercent(int32_t Value) { SetIntegerProperty(FBarWidthPercent, Value); }
void TCustomBarSeries::SetBevelSize(int32_t Value) { SetIntegerProperty(FBevelSize, Value); }
void TCustomBarSeries::SetConePercent(int32_t Value) { SetIntegerProperty(FConePercent, Value); }
void TCustomBarSeries::SetCustomBarSize(int32_t Value) { SetIntegerProperty(FCustomBarSize, Value); }
void TCustomBarSeries::SetDark3D(bool Value) { SetBooleanProperty(FDark3D, Value); }
void TCustomBarSeries::SetDarkPen(int32_t Value) { SetIntegerProperty(FDarkPen, Value); }
void TCustomBarSeries::SetDepthPercent(int32_t Value) { SetIntegerProperty(FDepthPercent, Value); }
void TCustomBarSeries::SetGradientRelative(bool Value) { SetBooleanProperty(FGradientRelative, Value); }
void TCustomBarSeries::SetMarksOnBar(bool Value) { SetBooleanProperty(FMarksOnBar, Value); }
void TCustomBarSeries::SetOffsetPercent(int32_t Value) { SetIntegerProperty(FOffsetPercent, Value); }
void TCustomBarSeries::SetRoundSize(int32_t Value) { SetIntegerProperty(FRoundSize, Value); }
void TCustomBarSeries::SetSides(int32_t Value) { SetIntegerProperty(FSides, Value); }
void TCustomBarSeries::SetStackGroup(int32_t Value) { SetIntegerProperty(FStackGroup, Value); }
void TCustomBarSeries::SetUseYOrigin(bool Value) { SetBooleanProperty(FUseOrigin, Value); }
void TCustomBarSeries::SetYOrigin(double Value) { SetDoubleProperty(FOrigin, Value); }
// The values are copied into the series' own object, which is never replaced; shadow and emboss
// work the same way.
void TCustomBarSeries::SetSelfStack(TSelfStack* Value) { FSelfStack->Assign(Value); }
void TCustomBarSeries::SetShadow(TZuzShadow* Value) { FShadow->Assign(Value); }
void TCustomBarSeries::SetEmboss(TZuzEmboss* Value) { FEmboss->Assign(Value); }
TZuzGradient* TCustomBarSeries::Gradient() const { return Brush()->Gradient(); }
void TCustomBarSeries::SetGradient(TZuzGradient* Value) { Brush()->Gradient()->Assign(Value); }

void TCustomBarSeries::SetBarRound(TBarRound Value)
{
  if (FBarRound != Value) {
    FBarRound = Value;
    Repaint();
  }
}

void TCustomBarSeries::SetBarStyle(TBarStyle Value)
{
  if (FBarStyle == Value)
    return;
  FBarStyle = Value;
  // Only the plain rectangle turns the gradient off. A caller who wants a gradient with that style
  // has to switch it on after setting the style.
  if (Value == bsRectangle)
    Gradient()->SetVisible(false);
  Repaint();
}

void TCustomBarSeries::SetMarksLocation(TMarksLocation Value)
{
  if (FMarksLocation != Value) {
    FMarksLocation = Value;
    Repaint();
  }
}

void TCustomBarSeries::SetMultiBar(TMultiBar Value)
{
  if (FMultiBar == Value)
    return;
  FMultiBar = Value;
  // Each series works out its slot from its own FMultiBar, so bars that share a chart must agree
  // on it or they would be laid out by different rules.
  SetOtherBars(true);
  Repaint();
}

void TCustomBarSeries::SetSideMargins(bool Value)
{
  SetBooleanProperty(FSideMargins, Value);
  SetOtherBars(true);
}

TZuzHiddenPen* TCustomBarSeries::TickLines()
{
  // The pen is made on first request. Code that reads FTickLines directly must expect null.
  if (!FTickLines)
    FTickLines = MakeTickLines();
  return FTickLines.get();
}

std::unique_ptr<TZuzHiddenPen> TCustomBarSeries::MakeTickLines()
{
  auto P = std::make_unique<TZuzHiddenPen>([this](TObject*) { Repaint(); });
  P->InitEndStyle(esFlat);
  return P;
}

void TCustomBarSeries::SetTickLines(TZuzHiddenPen* Value)
{
  AssignMadePart(FTickLines, Value, [this] { return MakeTickLines(); });
}

bool TCustomBarSeries::AutoMarkPosition() { return Marks()->Automatic()->Move(); }
void TCustomBarSeries::SetAutoMarkPosition(bool Value) { Marks()->Automatic()->SetMove(Value); }

// ---- Layout --------------------------------------------------------------------

TCanvas3D* TCustomBarSeries::Canvas() const { return FParent->InternalCanvas(); }

bool TCustomBarSeries::Is3D() const { return FParent && FParent->View3D(); }

// The axis along which the bars stand side by side: the horizontal one for upright bars, the
// vertical one for lying bars.
TChartAxis* TCustomBarSeries::NotMandatoryAxis() const { return YMandatory ? GetHorizAxis() : GetVertAxis(); }

bool TCustomBarSeries::InSameGroup(const TChartSeries* S) const
{
  if (!S->Active() || !Active() || !SameClass(S))
    return false;
  // Series on two different standard axes still share slots, so their bars do not cover each
  // other. As soon as a custom axis is involved, both must use the very same axis.
  if (YMandatory)
    return (VertAxis() != aCustomVertAxis && S->VertAxis() != aCustomVertAxis) || GetVertAxis() == S->GetVertAxis();
  return (HorizAxis() != aCustomHorizAxis && S->HorizAxis() != aCustomHorizAxis) || GetHorizAxis() == S->GetHorizAxis();
}

void TCustomBarSeries::DoBeforeDrawChart()
{
  TChartSeries::DoBeforeDrawChart();
  // Zero means the width is not known yet; DoBeforeDrawValues then computes it if the margin
  // calculation has not.
  IBarSize = 0;
  IOrderPos = 1;
  IPreviousCount = 0;
  INumBars = 0;
  // -1 marks that no series has been counted, which differs from a counted series with 0 points.
  IMaxBarPoints = -1;
  if (!FParent)
    return;
  std::vector<int32_t> Groups;
  // True from this series on, so that only the series listed before it move its slot and its point
  // offset. For the second of three side-by-side series the loop ends with INumBars = 3, IOrderPos
  // = 2 and IPreviousCount equal to the first one's count.
  bool Found = false;
  for (TChartSeries* S : FParent->SeriesList()) {
    if (!InSameGroup(S))
      continue;
    Found = Found || S == this;
    const int32_t N = S->Count();
    // Compared with the running count, which may already hold an earlier
    // series' side margin: a longer series by one point after a shorter
    // one does not widen it.
    if (IMaxBarPoints == -1 || IMaxBarPoints < N)
      IMaxBarPoints = N + (FSideMargins && N > 0 ? 1 : 0);
    switch (FMultiBar) {
    case mbNone:
      INumBars = 1;
      break;
    case mbSide:
    case mbSideAll:
    case mbSelfStack:
      ++INumBars;
      if (!Found)
        ++IOrderPos;
      break;
    case mbStacked:
    case mbStacked100: {
      // The cast relies on the SameClass test inside InSameGroup.
      const int32_t G = static_cast<TCustomBarSeries*>(S)->FStackGroup;
      // A whole stack group takes one slot: series with groups 0, 0 and 1 need two.
      if (std::find(Groups.begin(), Groups.end(), G) == Groups.end()) {
        Groups.push_back(G);
        ++INumBars;
        if (!Found)
          ++IOrderPos;
      }
      break;
    }
    }
    if (!Found)
      IPreviousCount += N;
  }
  if (IsStacked()) {
    // The slot counted in the loop is wrong when this series joins a group seen earlier. For
    // groups 0, 1 and 0 the third series would have reached slot 3, but its group was the first
    // found, so it belongs in slot 1.
    const auto It = std::find(Groups.begin(), Groups.end(), FStackGroup);
    if (It != Groups.end())
      IOrderPos = static_cast<int32_t>(It - Groups.begin()) + 1;
  }
  // Happens when no series qualified, such as when this one is inactive. CalcBarWidth divides by
  // INumBars.
  if (INumBars == 0)
    INumBars = 1;
  const int32_t P = FParent->GetPointsPerPage();
  // With paging, the page size replaces the largest point count. Self-stacked series take one
  // column each, so without paging their number is the count.
  if (FMultiBar == mbSelfStack)
    IMaxBarPoints = P != 0 ? P : INumBars;
  else if (P > 0)
    IMaxBarPoints = P;
  // The page size has just overwritten the margin added in the loop, so it is added again: 10
  // points per page count as 11.
  if (P > 0 && FSideMargins && IMaxBarPoints > 0)
    ++IMaxBarPoints;
}

void TCustomBarSeries::DoBeforeDrawValues()
{
  TChartSeries::DoBeforeDrawValues();
  // InternalApplyBarMargin may already have set the width while the axes were laid out; that width
  // is kept so that bars and margins agree.
  if (IBarSize == 0)
    CalcBarWidth();
}

void TCustomBarSeries::CalcBarWidth()
{
  // A custom size is used as given, without the rounding to an even number below.
  if (FCustomBarSize != 0) {
    IBarSize = FCustomBarSize;
    return;
  }
  if (IMaxBarPoints < 1) {
    IBarSize = 0;
    return;
  }
  const TChartAxis* Axis = NotMandatoryAxis();
  const int32_t S = Axis ? Axis->IAxisSize : 0;
  double A = S;
  // The point count cancels out in the next step, so the width follows the axis scale alone. For
  // 400 pixels and an axis from 0 to 8, one unit counts as 400 / (2 + 8) = 40 pixels, and 70
  // percent of that is 28.
  if (FAutoBarSize && Axis)
    A = double(IMaxBarPoints * S) / (2 + Axis->Maximum() - Axis->Minimum());
  // With 400 pixels, 5 points and 70 percent, B is 0.7 * 400 / 5 = 56. Two side-by-side series get
  // 28 each, while a self-stacked column is not divided and gets 0.8 * 56 = 44.8, rounded to 45
  // and then made 46.
  const double B = FBarWidthPercent * 0.01 * A / IMaxBarPoints;
  IBarSize = FMultiBar == mbSelfStack ? PixelRound(0.8 * B) : PixelRound(B / INumBars);
  // An even width lets IBarSize / 2 split the bar exactly around its centre.
  if (IBarSize % 2 == 1)
    ++IBarSize;
}

int32_t TCustomBarSeries::ApplyBarOffset(int32_t Position) const
{
  if (FOffsetPercent != 0)
    Position += PixelRound(FOffsetPercent * IBarSize * 0.01);
  return Position;
}

double TCustomBarSeries::SelfStackColumn() const
{
  return FSelfStack->UsePosition() ? FSelfStack->Position() : SeriesIndex();
}

int32_t TCustomBarSeries::CalcCategoryPos(int32_t ValueIndex) const
{
  // Returns the bar's starting edge, not its centre. The slot values from DoBeforeDrawChart and
  // the width from CalcBarWidth must be set by then.
  const TChartAxis* Axis = NotMandatoryAxis();
  int32_t X;
  switch (FMultiBar) {
  case mbSideAll:
    // The series follow one another along the axis: after an earlier series of 5 points, point 2
    // of this one stands at position 7.
    X = Axis->CalcPosValue(IPreviousCount + ValueIndex) - IBarSize / 2;
    break;
  case mbSelfStack:
    X = Axis->CalcPosValue(SelfStackColumn()) - IBarSize / 2;
    break;
  default:
    X = Axis->CalcPosValue(NotMandatoryValueList->GetValue(ValueIndex));
    // Otherwise the whole row of slots is centred on the point. Three bars 20 wide start at -30,
    // -10 and +10 pixels from it, two at -20 and 0.
    if (FMultiBar == mbNone)
      X -= IBarSize / 2;
    else
      X += PixelRound((IOrderPos - INumBars * 0.5 - 1) * IBarSize);
    break;
  }
  return ApplyBarOffset(X);
}

double TCustomBarSeries::PointOrigin(int32_t ValueIndex, bool SumAll) const
{
  // Without SumAll this is where the bar starts: the sum of the earlier group members with the
  // same sign, so that negative bars stack downwards on their own. With SumAll it is the group's
  // total of absolute values. For 3, -2 and 4 the third bar starts at 3 and the total is 9.
  if (IsStacked()) {
    if (!FParent)
      return 0;
    const double V = MandatoryValueList->GetValue(ValueIndex);
    double Result = 0;
    for (const TChartSeries* S : FParent->SeriesList()) {
      if (!SumAll && S == this)
        break;
      const auto* B = dynamic_cast<const TCustomBarSeries*>(S);
      // A series too short to have this point adds nothing to the stack.
      if (!B || !S->Active() || !SameClass(S) || S->Count() <= ValueIndex || B->FStackGroup != FStackGroup)
        continue;
      const double G = S->GetOriginValue(ValueIndex);
      if (SumAll)
        Result += std::fabs(G);
      else if ((V < 0 && G < 0) || (V >= 0 && G > 0))
        Result += G;
    }
    return Result;
  }
  if (FMultiBar == mbSelfStack) {
    const TChartValues& Values = MandatoryValueList->Value;
    // Points stack separately on each side of the origin. With origin 0 and values 5, -2, 3 the
    // third bar starts at 5, not at 3.
    const bool Up = Values[ValueIndex] >= FOrigin;
    double Result = 0;
    // The sum is formed anew on each call, so a loop over all points takes time that grows with
    // the square of their number.
    for (int32_t I = 0; I < ValueIndex; ++I)
      if ((Values[I] >= FOrigin) == Up)
        Result += Values[I];
    return Result;
  }
  return FOrigin;
}

int32_t TCustomBarSeries::CalcValueEndPos(int32_t ValueIndex) const
{
  const double V = MandatoryValueList->GetValue(ValueIndex);
  switch (FMultiBar) {
  case mbStacked:
  case mbSelfStack:
    return CalcPosValue(PointOrigin(ValueIndex, false) + V);
  case mbStacked100: {
    // The total is 0 when every bar of the stack is 0; the early result avoids dividing by it. For
    // a stack of 1 and 3 the second bar ends at (1 + 3) * 100 / 4 = 100, and InternalGetOriginPos
    // starts it at 25.
    const double T = PointOrigin(ValueIndex, true);
    return T == 0 ? 0 : CalcPosValue((PointOrigin(ValueIndex, false) + V) * 100 / T);
  }
  default:
    return CalcPosValue(V);
  }
}

int32_t TCustomBarSeries::InternalGetOriginPos(int32_t ValueIndex, int32_t Default) const
{
  const double O = PointOrigin(ValueIndex, false);
  switch (FMultiBar) {
  case mbStacked:
  case mbSelfStack:
    return CalcPosValue(O);
  case mbStacked100: {
    const double T = PointOrigin(ValueIndex, true);
    return T == 0 ? 0 : CalcPosValue(O * 100 / T);
  }
  default:
    // Without an origin the bar begins at the edge the caller passes in.
    return FUseOrigin ? CalcPosValue(O) : Default;
  }
}

double TCustomBarSeries::MaxMandatoryValue(double M) const
{
  double Result = M;
  // The percentage axis ends at 100, or at 0 when the series' own values add up to less than 0.
  // The origin plays no part in this layout.
  if (FMultiBar == mbStacked100)
    return MandatoryValueList->Total() < 0 ? 0 : 100;
  // A stack can reach beyond any single value: self-stacked 5, -2 and 3 reach up to 8, although
  // the largest value is 5.
  if (FMultiBar == mbStacked || FMultiBar == mbSelfStack)
    for (int32_t I = 0; I < Count(); ++I)
      Result = std::max(Result, PointOrigin(I, false) + MandatoryValueList->GetValue(I));
  // Bars are drawn from the origin, so the axis has to include it even when all values lie below
  // it.
  if (FUseOrigin && Result < FOrigin)
    Result = FOrigin;
  return Result;
}

double TCustomBarSeries::MinMandatoryValue(double M) const
{
  double Result = M;
  if (FMultiBar == mbStacked100) {
    // Starting from 0 keeps the lower end at 0 unless a negative bar goes below it. With -1 and 3
    // in one stack the total is 4, so the first bar reaches -25.
    Result = 0;
    for (int32_t I = 0; I < Count(); ++I) {
      const double T = PointOrigin(I, true);
      if (T != 0)
        Result = std::min(Result, (PointOrigin(I, false) + MandatoryValueList->GetValue(I)) * 100 / T);
    }
    return Result;
  }
  if (FMultiBar == mbStacked || FMultiBar == mbSelfStack)
    for (int32_t I = 0; I < Count(); ++I)
      Result = std::min(Result, PointOrigin(I, false) + MandatoryValueList->GetValue(I));
  if (FUseOrigin && Result > FOrigin)
    Result = FOrigin;
  return Result;
}

int32_t TCustomBarSeries::BarMargin() const
{
  int32_t B = IBarSize;
  // Slots lie side by side at one position, so the outermost point needs room for all of them: two
  // bars 20 wide ask for 40 pixels with side margins and 20 without. In the two excepted layouts a
  // single bar stands at each position.
  if (FMultiBar != mbSideAll && FMultiBar != mbSelfStack)
    B *= INumBars;
  return FSideMargins ? B : B / 2;
}

void TCustomBarSeries::InternalApplyBarMargin(int32_t& MarginA, int32_t& MarginB)
{
  // The width must be known before the margin can be derived from it, and axis layout comes before
  // DoBeforeDrawValues.
  CalcBarWidth();
  const int32_t M = BarMargin();
  MarginA += M;
  MarginB += M;
}

int32_t TCustomBarSeries::InternalCalcMarkLength(int32_t) { return 0; }

int32_t TCustomBarSeries::CalcMarkLength(int32_t ValueIndex)
{
  if (Count() == 0 || !Marks()->Visible() || !FParent)
    return 0;
  TSeriesMarks* M = Marks();
  Canvas()->AssignFont(M->Font());
  int32_t Result = InternalCalcMarkLength(ValueIndex) + M->Callout()->Length();
  if (M->Pen()->Visible())
    Result += 2 * M->Pen()->Width();
  return Result;
}

void TCustomBarSeries::ValueAxisMargins(int32_t MarkLength, bool Inverted, double MinValue, double MaxValue,
                                        int32_t& NearMargin, int32_t& FarMargin)
{
  // Marks drawn on the bars need no room beyond them, but a thick pen still does: a width of 4
  // asks for 2 + 2 pixels, and one more is added below.
  int32_t L = FMarksOnBar ? 0 : MarkLength;
  if (Pen()->Visible())
    L = std::max(L, PixelRound(Pen()->Width() * 0.5) + 2);
  if (L <= 0)
    return;
  ++L;
  // Near is the axis' minimum end (bottom, left), Far its maximum end.
  if (FUseOrigin && MinValue < FOrigin)
    (Inverted ? FarMargin : NearMargin) += L;
  // Without an origin only the maximum end gets room, as no bar then points towards the minimum.
  // With values on both sides of an origin both ends do.
  if (!FUseOrigin || MaxValue > FOrigin)
    (Inverted ? NearMargin : FarMargin) += L;
}

// ---- Depth and order -------------------------------------------------------------

void TCustomBarSeries::CalcZOrder()
{
  // Bars laid out together take the depth of the first active series of their kind. This reads
  // that series' stored order, so the earlier series must have theirs computed first.
  if (FMultiBar != mbNone && FParent)
    for (TChartSeries* S : FParent->SeriesList()) {
      if (S == this)
        break;
      if (S->Active() && SameClass(S)) {
        IZOrder = S->ZOrderValue();
        return;
      }
    }
  TChartSeries::CalcZOrder();
}

void TCustomBarSeries::CalcDepthPositions()
{
  TChartSeries::CalcDepthPositions();
  if (FDepthPercent != 0) {
    // The factor 0.005 takes half of the unused percentage from each side, which keeps the bar
    // centred in its depth. At 50 percent of a depth of 40, each side loses 10 and 20 remain. A
    // setting of 0 leaves the full depth.
    const int32_t D = PixelRound((100 - FDepthPercent) * (EndZ - StartZ) * 0.005);
    StartZ += D;
    EndZ -= D;
  }
}

bool TCustomBarSeries::MoreSameZOrder() const
{
  // CalcZOrder gives these layouts one common depth, yet they report no others at it.
  if (FMultiBar == mbSideAll || FMultiBar == mbSelfStack)
    return false;
  return TChartSeries::MoreSameZOrder();
}

bool TCustomBarSeries::IsPointInChartRect(int32_t ValueIndex) const
{
  TRect Both;
  // A bar below its origin has its value end after its origin end.
  const TRect R = OrientRectangle(const_cast<TCustomBarSeries*>(this)->CalcBarBounds(ValueIndex));
  // Needs a parent chart; CalcFirstLastVisibleIndex makes sure of one before it asks.
  return ZuzRectIntersects(Both, R, FParent->ChartRect);
}

void TCustomBarSeries::CalcFirstLastVisibleIndex()
{
  // Each bar starts where earlier points end, so the entire column counts as visible. An empty
  // series gets -1 for both indexes.
  if (FMultiBar == mbSelfStack) {
    FFirstVisibleIndex = Count() > 0 ? 0 : -1;
    FLastVisibleIndex = Count() - 1;
    return;
  }
  if (FParent && FParent->GetPointsPerPage() == 1) {
    // Pages count from 1, so page 3 shows index 2. A page past the end of this series shows none
    // of its bars.
    FFirstVisibleIndex = FParent->GetPage() - 1;
    if (FFirstVisibleIndex >= Count())
      FFirstVisibleIndex = -1;
    FLastVisibleIndex = FFirstVisibleIndex;
    return;
  }
  TChartSeries::CalcFirstLastVisibleIndex();
  if (!FParent || FParent->GetPointsPerPage() != 0 || FFirstVisibleIndex < 0)
    return;
  // Bars only partly inside the chart area are drawn too, and so are the
  // points that share the X value of the outermost one drawn.
  const TChartValues& X = NotMandatoryValueList->Value;
  // The range grows one neighbour at a time and stops at the first bar fully outside, so bars
  // further out are not tested.
  while (FLastVisibleIndex < Count() - 1 && IsPointInChartRect(FLastVisibleIndex + 1))
    ++FLastVisibleIndex;
  while (FLastVisibleIndex < Count() - 1 && X[FLastVisibleIndex + 1] == X[FLastVisibleIndex])
    ++FLastVisibleIndex;
  while (FFirstVisibleIndex > 0 && IsPointInChartRect(FFirstVisibleIndex - 1))
    --FFirstVisibleIndex;
  while (FFirstVisibleIndex > 0 && X[FFirstVisibleIndex - 1] == X[FFirstVisibleIndex])
    --FFirstVisibleIndex;
}

bool TCustomBarSeries::DrawValuesForward() const
{
  if (FMultiBar == mbSelfStack) {
    const TChartAxis* A = MandatoryAxis();
    // The points of a self-stack follow each other along the value axis, so that axis decides the
    // direction, not the one the base goes by.
    return !(A && A->Inverted());
  }
  return TChartSeries::DrawValuesForward();
}

bool TCustomBarSeries::DrawSeriesAscending() const
{
  bool Result = TChartSeries::DrawSeriesAscending();
  // Each condition flips the order once, so two of them cancel: an inverted axis seen at a
  // rotation of 45 degrees leaves the base's order. Rotations of exactly 0, 90, 180 and 270 do not
  // flip it.
  if ((FMultiBar == mbSideAll || FMultiBar == mbSelfStack) && FParent) {
    if (const TChartAxis* A = NotMandatoryAxis(); A && A->Inverted())
      Result = !Result;
    if (FParent->DepthAxis()->Inverted())
      Result = !Result;
    const int32_t R = FParent->View3DOptions()->Rotation();
    if ((R > 0 && R < 90) || (R > 180 && R < 270))
      Result = !Result;
  }
  return Result;
}

std::vector<int32_t> TCustomBarSeries::SortDrawSeries(int32_t SeriesIndex, int32_t SeriesCount, int32_t ValueIndex)
{
  if (!IsStacked() || !FParent)
    return {};
  // Within a stack group, bars at or above the origin are drawn after the
  // group's earlier bars and bars below it before them, so that in 3D the
  // bars nearer the origin never cover the ones stacked on them.
  std::vector<int32_t> Order;
  const auto BarOf = [&](int32_t I) { return dynamic_cast<TCustomBarSeries*>(FParent->GetSeries(I)); };
  for (int32_t I = SeriesIndex; I < SeriesCount; ++I) {
    TChartSeries* S = FParent->GetSeries(I);
    if (!S->Active() || S->Count() <= ValueIndex)
      continue;
    auto* B = BarOf(I);
    // Series that are not bars keep their place in the list order.
    if (!B) {
      Order.push_back(I);
      continue;
    }
    const auto SameGroup = [&](int32_t K) {
      const auto* O = BarOf(K);
      return O && O->FStackGroup == B->FStackGroup;
    };
    // base() of the reverse search is the position just after the group's last member. With values
    // 3, -2 and 4 in one group, series 0 comes first, series 1 goes in front of it and series 2
    // behind it, giving 1, 0, 2.
    if (B->MandatoryValueList->GetValue(ValueIndex) >= FOrigin) {
      auto It = std::find_if(Order.rbegin(), Order.rend(), SameGroup);
      Order.insert(It == Order.rend() ? Order.end() : It.base(), I);
    } else {
      // When the group has no member yet, the search returns the end and the series is simply
      // appended.
      auto It = std::find_if(Order.begin(), Order.end(), SameGroup);
      Order.insert(It, I);
    }
  }
  return Order;
}

std::vector<int32_t> TCustomBarSeries::DoSortSelfStacked(int32_t First, int32_t Last, bool OwnOnly) const
{
  // Several series can have values on different sides of the origin at one index. That index then
  // goes into both lists and appears twice in the result.
  std::vector<int32_t> Below, AtOrAbove;
  for (int32_t I = First; I <= Last; ++I) {
    bool IsBelow = false, IsAbove = false;
    const auto Take = [&](const TChartSeries* S) {
      if (I < S->Count())
        (S->MandatoryValueList->GetValue(I) < FOrigin ? IsBelow : IsAbove) = true;
    };
    if (OwnOnly || !FParent)
      Take(this);
    else
      for (const TChartSeries* S : FParent->SeriesList())
        if (S->Active() && S->ZOrderValue() == ZOrderValue())
          Take(S);
    if (IsBelow)
      Below.push_back(I);
    if (IsAbove)
      AtOrAbove.push_back(I);
  }
  std::vector<int32_t> Order;
  // On either side of the origin the drawing order depends on the axis direction. Values 5, -2, 3
  // and -1 give Below = 1, 3 and AtOrAbove = 0, 2, so the order is 3, 1, 0, 2, or 2, 0, 1, 3 when
  // the axis is inverted.
  const TChartAxis* A = NotMandatoryAxis();
  if (A && A->Inverted()) {
    Order.assign(AtOrAbove.rbegin(), AtOrAbove.rend());
    Order.insert(Order.end(), Below.begin(), Below.end());
  } else {
    Order.assign(Below.rbegin(), Below.rend());
    Order.insert(Order.end(), AtOrAbove.begin(), AtOrAbove.end());
  }
  return Order;
}

std::vector<int32_t> TCustomBarSeries::SortDrawPoints(int32_t First, int32_t Last)
{
  if (FMultiBar != mbSelfStack)
    return {};
  return DoSortSelfStacked(First, Last, false);
}

// ---- Gallery ------------------------------------------------------------------------

void TCustomBarSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TChartSeries::CreateSubGallery(AddSubChart);
  // The order of these entries matters, because SetSubGallery picks the variant by position, from
  // 1 for the colours to 9 for all bars side by side. A new entry here needs its case there.
  AddSubChart(ZuzMsg_Colors);
  AddSubChart(ZuzMsg_Pyramid);
  AddSubChart(ZuzMsg_Ellipse);
  AddSubChart(ZuzMsg_InvPyramid);
  // Leaving the three stack entries out moves the two side layouts from 8 and 9 to 5 and 6;
  // SetSubGallery makes up for that by adding 3.
  if (SubGalleryStack()) {
    AddSubChart(ZuzMsg_Stack);
    AddSubChart(ZuzMsg_Stack100);
    AddSubChart(ZuzMsg_SelfStack);
  }
  AddSubChart(ZuzMsg_Sides);
  AddSubChart(ZuzMsg_SideAll);
}

void TCustomBarSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  auto* S = dynamic_cast<TCustomBarSeries*>(ASeries);
  if (!S)
    return;
  switch (Index) {
  case 0:
    return;
  case 1:
    S->SetColorEachPoint(true);
    return;
  case 2:
    S->SetBarStyle(bsPyramid);
    return;
  case 3:
    S->SetBarStyle(bsEllipse);
    return;
  case 4:
    S->SetBarStyle(bsInvPyramid);
    return;
  default:
    break;
  }
  TCustomAxisPanel* C = S->ParentChart();
  if (C && C->SeriesCount() == 1) {
    // A layout of several series is shown with a second series.
    const auto Prepare = [](TCustomBarSeries* B) {
      B->FillSampleValues(2);
      B->SetColorEachPoint(false);
      B->Marks()->SetVisible(false);
    };
    Prepare(S);
    auto* Other = static_cast<TCustomBarSeries*>(CreateNewSeries(S->Owner(), C, ClassInfoOf(S)));
    {
      Other->SetTitle(String());
      Prepare(Other);
      Other->Gradient()->SetVisible(true);
      Other->SetBarWidthPercent(S->BarWidthPercent());
      // This call relies on the chart now counting two series, so it does not create a third.
      // Index is passed on before the shift below, since the call applies that shift itself.
      SetSubGallery(Other, Index);
    }
  }
  if (!SubGalleryStack())
    Index += 3;
  switch (Index) {
  case 5:
    S->SetMultiBar(mbStacked);
    break;
  case 6:
    S->SetMultiBar(mbStacked100);
    break;
  case 7:
    S->SetMultiBar(mbSelfStack);
    break;
  case 8:
    S->SetMultiBar(mbSide);
    break;
  case 9:
    S->SetMultiBar(mbSideAll);
    break;
  default:
    TChartSeries::SetSubGallery(ASeries, Index);
    break;
  }
}

void TCustomBarSeries::PrepareForGallery()
{
  TChartSeries::PrepareForGallery();
  SetBarWidthPercent(85);
  SetBarStyle(bsRectGradient);
  Gradient()->SetVisible(true);
  // Unless the layout is already mbNone, this also resets the matching bar series in the chart.
  SetMultiBar(mbNone);
  SetDarkPen(130);
}

int32_t TCustomBarSeries::NumSampleValues() const
{
  // Taking the count of another bar series that has points lets the samples line up with its bars.
  if (FParent && FParent->SeriesCount() > 1)
    for (TChartSeries* S : FParent->SeriesList())
      if (S != this && dynamic_cast<TCustomBarSeries*>(S) && S->Count() > 0)
        return S->Count();
  return 6;
}

int32_t TCustomBarSeries::AddSampleValues(int32_t NumValues, bool OnlyMandatory)
{
  // Becomes true when another series of this kind has positions other than 0, 1, 2 and so on.
  // Positions 0, 2, 4 are noticed at index 1. Only then does the caller's OnlyMandatory count;
  // otherwise true is passed on.
  bool Spread = false;
  if (FParent)
    for (TChartSeries* S : FParent->SeriesList()) {
      if (S == this || !SameClass(S))
        continue;
      const TChartValueList* X = YMandatory ? S->XValues() : S->YValues();
      for (int32_t I = 0; I < S->Count() && !Spread; ++I)
        Spread = X->GetValue(I) != I;
      if (Spread)
        break;
    }
  // A single run either way: the samples stay as many as asked for.
  return TChartSeries::AddSampleValues(NumValues, Spread ? OnlyMandatory : true);
}
