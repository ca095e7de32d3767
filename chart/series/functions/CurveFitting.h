#pragma once
// Curve fitting: a least-squares polynomial through the points of one
// source, drawn as a curve in the output series.
//
// The fit runs over the calculation range FirstCalcPoint..LastCalcPoint
// (-1: from the first / to the last point); the curve is drawn at the
// source X of the display range FirstPoint..LastPoint, with Factor points
// per source interval (Factor - 1 evenly spaced between two source X).
// Both ranges are cut to the source's points. X is fitted relative to the
// smallest source X and Y relative to the smallest fitted value, which
// keeps the normal equations well inside extended precision for X far
// from 0 (a date, say).
//
// PolyDegree is the number of coefficients (1..20, default 5). Fewer
// source points than that, or an empty calculation range, leave the output
// empty; a singular fit (fewer distinct X than coefficients) raises
// Exception "Cannot process fitting" from the calculation with the output
// already cleared. Main thread only.
#include "chart/core/ZuzFunction.h"
#include "chart/series/functions/ZuzPoly.h"

enum TTypeFitting : uint8_t { cfPolynomial };

class TCustomFittingFunction : public TZuzFunction {
public:
  explicit TCustomFittingFunction(TComponent* AOwner);
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  int32_t Factor() const { return FFactor; }
  // Values below 1 become 1.
  void SetFactor(int32_t Value);
  int32_t FirstCalcPoint() const { return FFirstCalcPoint; }
  void SetFirstCalcPoint(int32_t Value) { SetIntegerProperty(FFirstCalcPoint, Value); }
  int32_t FirstPoint() const { return FFirstPoint; }
  void SetFirstPoint(int32_t Value) { SetIntegerProperty(FFirstPoint, Value); }
  int32_t LastCalcPoint() const { return FLastCalcPoint; }
  void SetLastCalcPoint(int32_t Value) { SetIntegerProperty(FLastCalcPoint, Value); }
  int32_t LastPoint() const { return FLastPoint; }
  void SetLastPoint(int32_t Value) { SetIntegerProperty(FLastPoint, Value); }
  int32_t PolyDegree() const { return FPolyDegree; }
  // Raises Exception ZuzMsg_PolyDegreeRange outside 1..20 (the degree is
  // unchanged); an equal value does nothing.
  void SetPolyDegree(int32_t Value);
  TTypeFitting TypeFitting() const { return FTypeFitting; }
  void SetTypeFitting(TTypeFitting Value) { ChangeSetting(FTypeFitting, Value); }

  // Coefficient Index (1..PolyDegree) of the last fit; raises Exception
  // ZuzMsg_AnswerVectorIndex for any other index.
  double AnswerVector(int32_t Index) const;
  // The last fit at X (no recalculation: meaningful after a fit of the
  // same source).
  double GetCurveYValue(TChartSeries* Source, double X) const;

  void AddPoints(TChartSeries* Source) override;
  // Draws the fitted curve over the display range.
  virtual void AddFittedPoints(TChartSeries* Source);

protected:
  void SetIntegerProperty(int32_t& Field, int32_t Value) { ChangeSetting(Field, Value); }

private:
  int32_t FFactor = 1;
  int32_t FFirstPoint = -1;
  int32_t FFirstCalcPoint = -1;
  int32_t FLastPoint = -1;
  int32_t FLastCalcPoint = -1;
  int32_t FPolyDegree = 5;
  TTypeFitting FTypeFitting = cfPolynomial;
  TDegreeVector IAnswerVector{};
  double IMinYValue = 0;
};

class TCurveFittingFunction : public TCustomFittingFunction {
public:
  using TCustomFittingFunction::TCustomFittingFunction;
  String ClassName() const override;
  String GetEditorClass() const override;
};

// Trend lines and the correlation coefficient of a source's X and Y, over
// the whole source (Period 0) or per period:
//   trend              y = m x + b by least squares, drawn from the first
//                      to the last X of the range (or, for unordered X,
//                      from the smallest to the largest X of the source);
//                      m = 1, b = 0 when all X are equal
//   exponential trend  y = m e^(b x), fitted to ln y; a Y of 0 or below
//                      counts as ln y = 0; drawn as the segment between
//                      its end points
//   correlation        Pearson's r of the range; 1 for fewer than two
//                      points or no spread in X or Y
// Null points take part. Main thread only.
enum TTrendStyle : uint8_t { tsNormal, tsLogarithmic, tsExponential };

class TCustomTrendFunction : public TZuzFunction {
public:
  explicit TCustomTrendFunction(TComponent* AOwner);
  String ClassName() const override;

  // The sums of First..Last (First -1: the whole source); false for fewer
  // than two points.
  bool CalculateValues(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex);
  // The trend of First..Last; false for fewer than two points.
  bool CalculateTrend(double& m, double& b, TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex);
  double Coefficient(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex);

  void CalculatePeriod(TChartSeries* Source, double tmpX, int32_t FirstIndex, int32_t LastIndex) override;
  void CalculateAllPoints(TChartSeries* Source, TChartValueList* NotMandatorySource) override;
  double Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex) override;
  double CalculateMany(const std::vector<TChartSeries*>& SourceSeries, int32_t ValueIndex) override;

protected:
  TTrendStyle IStyle = tsNormal;
  int32_t ICount = 0;
  double SumX = 0, SumXY = 0, SumY = 0, SumX2 = 0, SumY2 = 0;

private:
  // Adds the point (x, f(x)) in the output's orientation.
  void AddTrendPoint(double X, double Y);
};

class TTrendFunction : public TCustomTrendFunction {
public:
  using TCustomTrendFunction::TCustomTrendFunction;
  String ClassName() const override;
};

class TExpTrendFunction : public TCustomTrendFunction {
public:
  explicit TExpTrendFunction(TComponent* AOwner);
  String ClassName() const override;
};

class TCorrelationFunction : public TCustomTrendFunction {
public:
  using TCustomTrendFunction::TCustomTrendFunction;
  String ClassName() const override;
  // One point of the coefficient, or, for an output without single
  // points, a level line across the source's X range.
  void CalculatePeriod(TChartSeries* Source, double tmpX, int32_t FirstIndex, int32_t LastIndex) override;
  double Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex) override;
  double CalculateMany(const std::vector<TChartSeries*>& SourceSeries, int32_t ValueIndex) override;
  // The output on the right axis, fixed at -1..1.
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
};
