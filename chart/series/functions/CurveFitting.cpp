/*
 * Fits polynomials, trend lines and a correlation coefficient to a source's points and adds the
 * results to the output series. The polynomial path starts in AddPoints, which clears the output,
 * solves for IAnswerVector and hands over to AddFittedPoints; the coefficients and IMinYValue stay
 * in the object, so GetCurveYValue can evaluate the last fit later. The trend path runs through
 * CalculatePeriod: CalculateValues fills the shared sums, and CalculateTrend or Coefficient turns
 * them into a result. Those sums describe the latest call only.
 */
#include "chart/series/functions/CurveFitting.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {
// Has to stand before the registration that uses it: objects at namespace scope in one source file
// are initialised in the order of their definitions.
const TEnumInfo TypeFittingInfo("TTypeFitting", {"cfPolynomial"});
using Fit = TCurveFittingFunction;
// The last argument of every property repeats the initial value of its field in the class; change
// the two together.
[[maybe_unused]] const TClassInfo& CurveFittingClass = PublishClass<Fit>(
    "TCurveFittingFunction", "TZuzFunction",
    {
        PropInt("Factor", &Fit::Factor, &Fit::SetFactor, 1),
        PropInt("FirstCalcPoint", &Fit::FirstCalcPoint, &Fit::SetFirstCalcPoint, -1),
        PropInt("FirstPoint", &Fit::FirstPoint, &Fit::SetFirstPoint, -1),
        PropInt("LastCalcPoint", &Fit::LastCalcPoint, &Fit::SetLastCalcPoint, -1),
        PropInt("LastPoint", &Fit::LastPoint, &Fit::SetLastPoint, -1),
        PropInt("PolyDegree", &Fit::PolyDegree, &Fit::SetPolyDegree, 5),
        PropEnum("TypeFitting", &Fit::TypeFitting, &Fit::SetTypeFitting, TypeFittingInfo, cfPolynomial),
    });
[[maybe_unused]] const TClassInfo& TrendClass = PublishClass<TTrendFunction>("TTrendFunction", "TZuzFunction");
[[maybe_unused]] const TClassInfo& ExpTrendClass = PublishClass<TExpTrendFunction>("TExpTrendFunction", "TZuzFunction");
[[maybe_unused]] const TClassInfo& CorrelationClass =
    PublishClass<TCorrelationFunction>("TCorrelationFunction", "TZuzFunction");

// A range given as First (-1: the first point) and Last (-1: the last
// point), cut to the source's points; Last < First when nothing is left.
void CutFittingRange(int32_t FirstSetting, int32_t LastSetting, int32_t Count, int32_t& First, int32_t& Last)
{
  // With 10 points, -1..-1 becomes 0..9, 3..20 becomes 3..9, and 12..-1 becomes 12..9, which is
  // empty. First never goes below 0, so a Last below -1 or a Count of 0 also ends up as an empty
  // range.
  First = std::max(FirstSetting, 0);
  Last = LastSetting == -1 ? Count - 1 : std::min(LastSetting, Count - 1);
}
} // namespace

// ---------------------------------------------------------------------------
// Curve fitting

TCustomFittingFunction::TCustomFittingFunction(TComponent* AOwner) : TZuzFunction(AOwner)
{
  // One fit covers the whole calculation range of one source, so there is no period to choose.
  InternalSetPeriod(1);
  CanUsePeriod = false;
  SingleSource = true;
}

String TCustomFittingFunction::ClassName() const { return QStringLiteral("TCustomFittingFunction"); }

void TCustomFittingFunction::Assign(TPersistent* Source)
{
  TZuzFunction::Assign(Source);
  // The fields are copied directly, past the setters, because S has already had its values
  // checked; this also avoids a recalculation per field. The fitted coefficients are not copied,
  // so AnswerVector needs a new fit first.
  if (auto* S = dynamic_cast<TCustomFittingFunction*>(Source)) {
    FFactor = S->FFactor;
    FFirstPoint = S->FFirstPoint;
    FFirstCalcPoint = S->FFirstCalcPoint;
    FLastPoint = S->FLastPoint;
    FLastCalcPoint = S->FLastCalcPoint;
    FPolyDegree = S->FPolyDegree;
    FTypeFitting = S->FTypeFitting;
  }
}

void TCustomFittingFunction::SetFactor(int32_t Value) { SetIntegerProperty(FFactor, std::max(Value, 1)); }

void TCustomFittingFunction::SetPolyDegree(int32_t Value)
{
  if (Value == FPolyDegree)
    return;
  // Checked before the field is written, so a rejected degree leaves the old one and its fit in
  // place.
  if (Value < 1 || Value > MaxPolyCoefficients)
    throw Exception(ZuzMsg_PolyDegreeRange);
  FPolyDegree = Value;
  ReCalculate();
}

double TCustomFittingFunction::AnswerVector(int32_t Index) const
{
  // Index is 1-based for the caller and 0-based in the vector. The limit is the current degree,
  // not the capacity of the vector.
  if (Index < 1 || Index > FPolyDegree)
    throw Exception(Format(ZuzMsg_AnswerVectorIndex, {FPolyDegree}));
  return static_cast<double>(IAnswerVector[static_cast<size_t>(Index - 1)]);
}

double TCustomFittingFunction::GetCurveYValue(TChartSeries* Source, double X) const
{
  // The fit worked on X less the smallest X and Y less IMinYValue, so the same offsets are applied
  // here. The X offset is read from Source at the time of the call.
  const long double XMin = Source->NotMandatoryValueList->MinValue();
  return static_cast<double>(CalcFitting(FPolyDegree, IAnswerVector, X - XMin) + IMinYValue);
}

void TCustomFittingFunction::AddPoints(TChartSeries* Source)
{
  if (!Source || !ParentSeries())
    return;
  // Clearing comes before the checks below, so an early return leaves an empty output rather than
  // the curve of an earlier fit.
  ParentSeries()->Clear();
  const int32_t Count = Source->Count();
  if (Count < FPolyDegree)
    return;
  const TChartValueList* YList = ValueList(Source);
  TChartValueList* XList = Source->NotMandatoryValueList;
  // The offsets come from the whole source, not from the calculation range, because
  // AddFittedPoints and GetCurveYValue derive theirs the same way. A different origin here would
  // shift the drawn curve.
  const double XMin = XList->MinValue();
  IMinYValue = ValueList(Source)->MinValue();
  int32_t First, Last;
  CutFittingRange(FFirstCalcPoint, FLastCalcPoint, Count, First, Last);
  if (Last < First)
    return;
  const auto N = static_cast<size_t>(Last - First + 1);
  TFitPoints X(N), Y(N);
  for (size_t I = 0; I < N; ++I) {
    const auto S = static_cast<size_t>(First) + I;
    // Widened before the subtraction, so the difference is formed in long double and not rounded
    // to double first.
    X[I] = static_cast<long double>(XList->Value[S]) - XMin;
    Y[I] = static_cast<long double>(YList->Value[S]) - IMinYValue;
  }
  PolyFitting(static_cast<int32_t>(N), FPolyDegree, X, Y, IAnswerVector);
  AddFittedPoints(Source);
}

void TCustomFittingFunction::AddFittedPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  if (!Out)
    return;
  // Set again because this method is public and can run without AddPoints; it still relies on the
  // coefficients of an earlier fit.
  IMinYValue = ValueList(Source)->MinValue();
  TChartValueList* XList = Source->NotMandatoryValueList;
  const long double XMin = XList->MinValue();
  int32_t First, Last;
  // The display range is cut like the calculation range: an index beyond
  // the source would read past its values.
  CutFittingRange(FFirstPoint, FLastPoint, Source->Count(), First, Last);
  if (Last < First)
    return;
  // Keeps the division below away from 0.
  FFactor = std::max(FFactor, 1);
  const long double Step = 1.0L / FFactor;
  // An output whose values lie along X gets the pair swapped, so the fitted value still lands on
  // its value axis.
  const bool Vertical = Out->YMandatory;
  const auto Output = [&](double X) {
    const double Y = static_cast<double>(CalcFitting(FPolyDegree, IAnswerVector, X - XMin) + IMinYValue);
    if (Vertical)
      Out->AddXY(X, Y);
    else
      Out->AddXY(Y, X);
  };
  // Each interval emits its left end and the points inside it, never its right end, which opens
  // the next interval. With Factor 4, X0 = 10 and X1 = 12 it gives 10, 10.5, 11 and 11.5.
  for (int32_t I = First; I < Last; ++I) {
    const double X0 = XList->Value[static_cast<size_t>(I)];
    const double X1 = XList->Value[static_cast<size_t>(I + 1)];
    Output(X0);
    for (int32_t J = 1; J < FFactor; ++J)
      Output(static_cast<double>(X0 + J * (static_cast<long double>(X1) - X0) * Step));
  }
  // Closes the curve, as the loop stops short of the last point. The total is (Last - First) *
  // Factor + 1, so 5 source points with Factor 4 give 17.
  Output(XList->Value[static_cast<size_t>(Last)]);
}

String TCurveFittingFunction::ClassName() const { return QStringLiteral("TCurveFittingFunction"); }

String TCurveFittingFunction::GetEditorClass() const { return QStringLiteral("TCurveFittingEditor"); }

// ---------------------------------------------------------------------------
// Trend and correlation

TCustomTrendFunction::TCustomTrendFunction(TComponent* AOwner) : TZuzFunction(AOwner) {}

String TCustomTrendFunction::ClassName() const { return QStringLiteral("TCustomTrendFunction"); }

bool TCustomTrendFunction::CalculateValues(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex)
{
  if (FirstIndex == -1) {
    FirstIndex = 0;
    LastIndex = Source->Count() - 1;
  }
  FirstIndex = std::max(FirstIndex, 0);
  LastIndex = std::min(LastIndex, Source->Count() - 1);
  // Set even when the method fails; the sums are left as they were in that case, so callers must
  // test the result.
  ICount = LastIndex - FirstIndex + 1;
  if (ICount <= 1)
    return false;
  TChartValueList* XList = Source->NotMandatoryValueList;
  TChartValueList* YList = ValueList(Source);
  // The totals kept by the lists can stand in for SumX and SumY only if the range is the entire
  // source and Y is used as it is; the other styles need the sum of ln y.
  const bool UseTotals = IStyle == tsNormal && Source->Count() == ICount;
  SumX = UseTotals ? XList->Total() : 0;
  SumY = UseTotals ? YList->Total() : 0;
  SumXY = SumX2 = SumY2 = 0;
  for (int32_t I = FirstIndex; I <= LastIndex; ++I) {
    const double X = XList->Value[static_cast<size_t>(I)];
    double Y = YList->Value[static_cast<size_t>(I)];
    // ln 0 would poison every sum with -inf; a zero counts like a
    // negative value.
    if (IStyle != tsNormal)
      Y = Y <= 0 ? 0 : std::log(Y);
    SumXY += X * Y;
    SumX2 += X * X;
    SumY2 += Y * Y;
    if (!UseTotals) {
      SumX += X;
      SumY += Y;
    }
  }
  return true;
}

bool TCustomTrendFunction::CalculateTrend(double& m, double& b, TChartSeries* Source, int32_t FirstIndex,
                                          int32_t LastIndex)
{
  if (!CalculateValues(Source, FirstIndex, LastIndex))
    return false;
  const double N = ICount;
  if (IStyle == tsNormal) {
    // The points (0, 1), (1, 3), (2, 5) give N = 3, SumX = 3, SumY = 9, SumXY = 13 and SumX2 = 5,
    // so D = 6, m = (39 - 27) / 6 = 2 and b = (45 - 39) / 6 = 1.
    const double D = N * SumX2 - SumX * SumX;
    if (D != 0) {
      m = (N * SumXY - SumX * SumY) / D;
      b = (SumY * SumX2 - SumX * SumXY) / D;
    } else {
      m = 1;
      b = 0;
    }
  } else {
    // From here SumX and SumY hold means instead of sums, so Coefficient cannot reuse them without
    // another CalculateValues.
    SumX /= N;
    SumY /= N;
    const double D = SumX2 - N * SumX * SumX;
    // Here b is the slope of ln y over x and m is e to the power of the intercept, the reverse of
    // the straight line, where m is the slope. With all X equal the slope falls back to 1.
    b = D != 0 ? (SumXY - N * SumX * SumY) / D : 1;
    m = std::exp(SumY - b * SumX);
  }
  return true;
}

double TCustomTrendFunction::Coefficient(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex)
{
  if (!CalculateValues(Source, FirstIndex, LastIndex))
    return 1;
  const double N = ICount;
  // The product of the two spreads about the mean. It is 0 when X or Y is constant, and the test
  // below then avoids dividing by it.
  const double D = std::sqrt((SumX2 - SumX * SumX / N) * (SumY2 - SumY * SumY / N));
  return D != 0 ? (SumXY - SumX * SumY / N) / D : 1;
}

void TCustomTrendFunction::AddTrendPoint(double X, double Y)
{
  if (ParentSeries()->YMandatory)
    ParentSeries()->AddXY(X, Y);
  else
    ParentSeries()->AddXY(Y, X);
}

void TCustomTrendFunction::CalculatePeriod(TChartSeries* Source, double, int32_t FirstIndex, int32_t LastIndex)
{
  double m = 0, b = 0;
  if (!CalculateTrend(m, b, Source, FirstIndex, LastIndex))
    return;
  TChartValueList* XList = Source->NotMandatoryValueList;
  double X0, X1;
  // Ordered X, rising or falling, has its extremes at the ends of the range, so two lookups are
  // enough.
  if (XList->Order() != loNone) {
    X0 = XList->Value[static_cast<size_t>(std::max(FirstIndex, 0))];
    X1 = XList->Value[static_cast<size_t>(std::min(LastIndex, Source->Count() - 1))];
  } else {
    X0 = XList->MinValue();
    X1 = XList->MaxValue();
  }
  const auto Curve = [&](double X) { return IStyle == tsNormal ? m * X + b : m * std::exp(b * X); };
  AddTrendPoint(X0, Curve(X0));
  AddTrendPoint(X1, Curve(X1));
}

void TCustomTrendFunction::CalculateAllPoints(TChartSeries* Source, TChartValueList*)
{
  // Passes real indices and not -1, because CalculatePeriod also looks up the X values at both
  // ends. An empty source gives 0..-1, hence ICount 0 and no points. The call is virtual, so the
  // correlation class gets its own version.
  CalculatePeriod(Source, 0, 0, Source->Count() - 1);
}

// The trend adds its points itself in CalculatePeriod, so there is no single value to return.
double TCustomTrendFunction::Calculate(TChartSeries*, int32_t, int32_t) { return 0; }

double TCustomTrendFunction::CalculateMany(const std::vector<TChartSeries*>&, int32_t) { return 0; }

String TTrendFunction::ClassName() const { return QStringLiteral("TTrendFunction"); }

TExpTrendFunction::TExpTrendFunction(TComponent* AOwner) : TCustomTrendFunction(AOwner) { IStyle = tsExponential; }

String TExpTrendFunction::ClassName() const { return QStringLiteral("TExpTrendFunction"); }

String TCorrelationFunction::ClassName() const { return QStringLiteral("TCorrelationFunction"); }

void TCorrelationFunction::CalculatePeriod(TChartSeries* Source, double, int32_t FirstIndex, int32_t LastIndex)
{
  const double C = Calculate(Source, FirstIndex, LastIndex);
  TChartSeries* Out = ParentSeries();
  // A level line needs two points to be visible; an output that accepts one point gets just the
  // coefficient.
  if (Out->AllowSinglePoint) {
    Out->Add(C);
    return;
  }
  TChartValueList* XList = Source->NotMandatoryValueList;
  const double X0 = XList->MinValue(), X1 = XList->MaxValue();
  if (Out->YMandatory) {
    Out->AddXY(X0, C);
    Out->AddXY(X1, C);
  } else {
    Out->AddXY(C, X0);
    Out->AddXY(C, X1);
  }
}

double TCorrelationFunction::Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex)
{
  return Coefficient(Source, FirstIndex, LastIndex);
}

double TCorrelationFunction::CalculateMany(const std::vector<TChartSeries*>&, int32_t) { return 0; }

void TCorrelationFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzFunction::PrepareForGallery(Chart);
  if (!ParentSeries())
    return;
  ParentSeries()->SetVertAxis(aRightAxis);
  Chart->RightAxis()->SetMinMax(-1, 1);
}
