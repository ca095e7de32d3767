/*
 * Fills the gallery from one ordered table and empties it again from the same table. Each row
 * names a published class, its caption and its page, or hands over to another unit's registration
 * routine so that those kinds land at that point of the order. Small templates build the rows, and
 * the row's type decides which registration call receives them. Because registering and
 * unregistering both walk this table, a row added to it is covered by both.
 */
#include "chart/series/functions/AnalysisKinds.h"

#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/functions/BandFunctions.h"
#include "chart/series/functions/CompressFunction.h"
#include "chart/series/functions/CountCumulative.h"
#include "chart/series/functions/CurveFitting.h"
#include "chart/series/functions/DownSampling.h"
#include "chart/series/functions/GeometricFunctions.h"
#include "chart/series/functions/HistogramFunction.h"
#include "chart/series/functions/HistogramSeries.h"
#include "chart/series/functions/MovingFunctions.h"
#include "chart/series/functions/OscillatorFunctions.h"
#include "chart/series/functions/StatisticalFunctions.h"
#include "chart/series/functions/TrendFunctions.h"
#include "chart/series/functions/VolumeFunctions.h"
#include "chart/series/functions/WilliamsFunctions.h"
#include "chart/series/special/CandleSeries.h"
#include "platform/Published.h"

namespace {
// The SAR's caption is no library message.
const String SARCaption = QStringLiteral("SAR");

// The type tells which fields of a row are filled and which registration call it goes to, so it
// has to be tested before Class or RegisterOthers is called.
enum TAnalysisKindType : uint8_t { akFunction, akBasicFunction, akSeries, akOtherKinds };

// One gallery entry, or (akOtherKinds) the registration of kinds another
// library owns, placed where their unit stands.
struct TAnalysisKind {
  TAnalysisKindType Type;
  // A function to call rather than the class info itself, so building the table looks up no class;
  // the lookup happens when a row is registered or unregistered. Null in akOtherKinds rows.
  const TClassInfo* (*Class)();
  // Held by address, not copied: the string has to outlive the table, which lasts until the
  // program ends. The message globals and SARCaption do, a temporary would not.
  const String* Caption;
  // Null for akBasicFunction rows, whose registration call takes no page, and for akOtherKinds
  // rows.
  const String* Page;
  // Set in akOtherKinds rows and null in the rest.
  void (*RegisterOthers)();
  // Handed on for akFunction rows. The row of TCumulative asks for 2, the other function rows
  // leave it at 1.
  int32_t GallerySeries = 1;
};

// Gives every class a plain function of the same signature, so that rows for unrelated classes can
// store its address in one field type.
template <class C>
const TClassInfo* KindClass()
{
  return ClassInfoFor<C>();
}

// The row is filled by position, so the values here and in the helpers below must follow the field
// order of TAnalysisKind. A field inserted in the middle of the struct shifts all of them.
template <class C>
TAnalysisKind Function(const String* Caption, const String* Page, int32_t GallerySeries = 1)
{
  return {akFunction, &KindClass<C>, Caption, Page, nullptr, GallerySeries};
}

// On the standard page with two preview series.
template <class C>
TAnalysisKind BasicFunction(const String* Caption)
{
  return {akBasicFunction, &KindClass<C>, Caption, nullptr, nullptr, 2};
}

// GallerySeries is left out and takes its default of 1, the same number the registration of a
// series passes.
template <class C>
TAnalysisKind Series(const String* Caption, const String* Page)
{
  return {akSeries, &KindClass<C>, Caption, Page, nullptr};
}

// Register is called without a null test when the table is walked, so it must be a real function.
TAnalysisKind Others(void (*Register)()) { return {akOtherKinds, nullptr, nullptr, nullptr, Register}; }

// In gallery order. A new kind of this library goes in as a row where its
// unit places it.
const std::vector<TAnalysisKind>& AnalysisKinds()
{
  // Built once, on the first call, and shared from then on. The rows hold addresses of strings and
  // functions and read no text while being built, so the table does not depend on the message
  // strings having been initialised before it.
  static const std::vector<TAnalysisKind> Kinds = {
      // On-balance volume, SAR, then the point and figure series.
      Function<TOBVFunction>(&ZuzMsg_FunctionOBV, &ZuzMsg_GalleryFinancial),
      Function<TSARFunction>(&SARCaption, &ZuzMsg_GalleryFinancial),
      Others(&RegisterOHLCSeriesKinds),
      // Candle, volume and Darvas, then their unit's functions.
      Others(&RegisterCandleSeriesKinds),
      Function<TADXFunction>(&ZuzMsg_FunctionADX, &ZuzMsg_GalleryFinancial),
      Function<TATRFunction>(&ZuzMsg_FunctionATR, &ZuzMsg_GalleryFinancial),
      Function<TRSIFunction>(&ZuzMsg_FunctionRSI, &ZuzMsg_GalleryFinancial),
      Function<TCompressFunction>(&ZuzMsg_FunctionCompress, &ZuzMsg_GalleryFinancial),
      // The statistical unit.
      Function<TMovingAverageFunction>(&ZuzMsg_FunctionMovingAverage, &ZuzMsg_GalleryMath),
      Function<TExpMovAveFunction>(&ZuzMsg_FunctionExpMovAve, &ZuzMsg_GalleryMath),
      Function<TExpAverageFunction>(&ZuzMsg_FunctionExpAverage, &ZuzMsg_GalleryMath),
      Function<TSmoothedMovAvgFunction>(&ZuzMsg_FunctionSMMA, &ZuzMsg_GalleryMath),
      Function<TMomentumFunction>(&ZuzMsg_FunctionMomentum, &ZuzMsg_GalleryMath),
      Function<TMomentumDivFunction>(&ZuzMsg_FunctionMomentumDiv, &ZuzMsg_GalleryMath),
      Function<TStdDeviationFunction>(&ZuzMsg_FunctionStdDeviation, &ZuzMsg_GalleryStats),
      Function<TRMSFunction>(&ZuzMsg_FunctionRMS, &ZuzMsg_GalleryStats),
      Function<TSkewnessFunction>(&ZuzMsg_FunctionSkewness, &ZuzMsg_GalleryStats),
      Function<TKurtosisFunction>(&ZuzMsg_FunctionKurtosis, &ZuzMsg_GalleryStats),
      Function<TMACDFunction>(&ZuzMsg_FunctionMACD, &ZuzMsg_GalleryFinancial),
      Function<TMoneyFlowFunction>(&ZuzMsg_FunctionMoneyFlow, &ZuzMsg_GalleryFinancial),
      Function<TRVIFunction>(&ZuzMsg_FunctionRVI, &ZuzMsg_GalleryFinancial),
      Function<TAOFunction>(&ZuzMsg_FunctionAO, &ZuzMsg_GalleryFinancial),
      Function<TACFunction>(&ZuzMsg_FunctionAC, &ZuzMsg_GalleryFinancial),
      Function<TAlligatorFunction>(&ZuzMsg_FunctionAlligator, &ZuzMsg_GalleryFinancial),
      Function<TGatorFunction>(&ZuzMsg_FunctionGator, &ZuzMsg_GalleryFinancial),
      Function<TStochasticFunction>(&ZuzMsg_FunctionStochastic, &ZuzMsg_GalleryFinancial),
      Function<TBollingerFunction>(&ZuzMsg_FunctionBollinger, &ZuzMsg_GalleryFinancial),
      Function<TCrossPointsFunction>(&ZuzMsg_FunctionCross, &ZuzMsg_GalleryExtended),
      Function<TPerformanceFunction>(&ZuzMsg_FunctionPerf, &ZuzMsg_GalleryStats),
      Function<TVarianceFunction>(&ZuzMsg_FunctionVariance, &ZuzMsg_GalleryStats),
      Function<TPerimeterFunction>(&ZuzMsg_FunctionPerimeter, &ZuzMsg_GalleryExtended),
      Function<TPercentChangeFunction>(&ZuzMsg_FunctionPercentage, &ZuzMsg_GalleryStats),
      Function<TSlopeFunction>(&ZuzMsg_FunctionSlope, &ZuzMsg_GalleryStats),
      Series<THistogramSeries>(&ZuzMsg_GalleryHistogram, &ZuzMsg_GalleryStats),
      Series<THorizHistogramSeries>(&ZuzMsg_GalleryHorizHistogram, &ZuzMsg_GalleryStats),
      Function<TCLVFunction>(&ZuzMsg_FunctionCLV, &ZuzMsg_GalleryFinancial),
      Function<TPVOFunction>(&ZuzMsg_FunctionPVO, &ZuzMsg_GalleryFinancial),
      Function<TCCIFunction>(&ZuzMsg_FunctionCCI, &ZuzMsg_GalleryFinancial),
      Function<TCentroidZuzFunction>(&ZuzMsg_FunctionCentroid, &ZuzMsg_GalleryStats),
      // The curve fitting unit: the fitting, then its trend and correlation
      // functions.
      Function<TCurveFittingFunction>(&ZuzMsg_FunctionCurveFitting, &ZuzMsg_GalleryExtended),
      Function<TTrendFunction>(&ZuzMsg_FunctionTrend, &ZuzMsg_GalleryExtended),
      Function<TExpTrendFunction>(&ZuzMsg_FunctionExpTrend, &ZuzMsg_GalleryExtended),
      Function<TCorrelationFunction>(&ZuzMsg_FunctionCorrelation, &ZuzMsg_GalleryExtended),
      // Units of one function each.
      BasicFunction<TCountZuzFunction>(&ZuzMsg_FunctionCount),
      Function<TCumulative>(&ZuzMsg_FunctionCumulative, &ZuzMsg_GalleryExtended, 2),
      Function<TDownSamplingFunction>(&ZuzMsg_FunctionDownSampling, &ZuzMsg_GalleryExtended),
      Function<THistogramFunction>(&ZuzMsg_HistogramFunction, &ZuzMsg_GalleryExtended),
  };
  return Kinds;
}
} // namespace

// Registers strictly from the first row to the last, since the order of these calls is what places
// the kinds in the gallery.
void RegisterZuzAnalysisKinds()
{
  for (const TAnalysisKind& K : AnalysisKinds()) {
    // Every enumerator has its case and there is no default, so a compiler that checks switches
    // can point out a type added without one.
    switch (K.Type) {
    case akFunction:
      RegisterZuzFunction(K.Class(), K.Caption, K.Page, K.GallerySeries);
      break;
    case akBasicFunction:
      RegisterZuzBasicFunction(K.Class(), K.Caption);
      break;
    case akSeries:
      RegisterZuzSeries(K.Class(), K.Caption, K.Page, 1);
      break;
    case akOtherKinds:
      // Called in the middle of the walk on purpose: the candle kinds, for example, have to come
      // after the point and figure series and before ADX. Moving these calls out of the loop would
      // change the gallery order.
      K.RegisterOthers();
      break;
    }
  }
}

// Rows of type akOtherKinds match neither branch, so the kinds that other units registered stay in
// the gallery after this call.
void UnRegisterZuzAnalysisKinds()
{
  for (const TAnalysisKind& K : AnalysisKinds()) {
    // Standard functions and paged functions are taken out through the same call, although they
    // were registered through two different ones; series have their own.
    if (K.Type == akFunction || K.Type == akBasicFunction)
      UnRegisterZuzFunctions({K.Class()});
    else if (K.Type == akSeries)
      UnRegisterZuzSeries({K.Class()});
  }
}
