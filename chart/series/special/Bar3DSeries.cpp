/*
 * Adds a second end to each bar by keeping an offset list beside the inherited X and Y lists.
 * AddBar stages the offset and then adds the point, and the overrides below feed the list back
 * into the bar series: PointOrigin gives where a bar starts, GetOriginValue shifts the inherited
 * origin, and the two range methods widen the value axis.
 */
#include "chart/series/special/Bar3DSeries.h"

#include "chart/core/ChartValueList.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

namespace {
using Bar3D = TBar3DSeries;
[[maybe_unused]] const TClassInfo& Bar3DClass = PublishClass<Bar3D>(
    "TBar3DSeries", "TBarSeries", {PropObj("OffsetValues", &Bar3D::OffsetValues, &Bar3D::SetOffsetValues)});
} // namespace

TBar3DSeries::TBar3DSeries(TComponent* AOwner)
    : TBarSeries(AOwner), FOffsetValues(new TChartValueList(this, ZuzMsg_ValuesOffset))
{
}

String TBar3DSeries::ClassName() const { return QStringLiteral("TBar3DSeries"); }

void TBar3DSeries::SetOffsetValues(TChartValueList* Value) { SetChartValueList(FOffsetValues, Value); }

int32_t TBar3DSeries::AddBar(double AX, double AY, double AOffset, const String& ALabel, TColor AColor)
{
  // The offset must be staged before AddXY adds the point; staged afterwards, it would go to the
  // next point instead.
  FOffsetValues->SetTempValue(AOffset);
  return AddXY(AX, AY, ALabel, AColor);
}

double TBar3DSeries::PointOrigin(int32_t ValueIndex, bool) const { return FOffsetValues->GetValue(ValueIndex); }

double TBar3DSeries::GetOriginValue(int32_t ValueIndex) const
{
  // An inherited origin of 10 with an offset of 3 gives 13.
  return TBarSeries::GetOriginValue(ValueIndex) + FOffsetValues->GetValue(ValueIndex);
}

double TBar3DSeries::MaxYValue() const
{
  double Result = TBarSeries::MaxYValue();
  // A bar with Y 5 and offset 8 hangs down from 8, so the axis must reach 8.
  if (MultiBar() == mbNone || MultiBar() == mbSide)
    Result = std::max(Result, FOffsetValues->MaxValue());
  return Result;
}

double TBar3DSeries::MinYValue() const
{
  double Result = TBarSeries::MinYValue();
  if (MultiBar() == mbNone || MultiBar() == mbSide)
    for (int32_t I = 0; I < Count(); ++I) {
      const double O = FOffsetValues->GetValue(I);
      if (O < 0)
        Result = std::min(Result, YValues()->GetValue(I) + O);
    }
  return Result;
}

int32_t TBar3DSeries::AddSampleValues(int32_t NumValues, bool)
{
  TSeriesRandomBounds R = RandomBounds(NumValues);
  const int32_t Range = RoundInt32(R.DifY);
  int32_t Last = -1;
  for (int32_t I = 0; I < NumValues; ++I) {
    const double Y = RandomValue(Range);
    // Adding 10 keeps Y at 10 or more, and the + 1 keeps a draw of 0 from dividing by zero. With
    // DifY 100, a draw of 3 gives offset 25.
    Last = AddBar(R.tmpX, std::fabs(Y) + 10, std::fabs(R.DifY / (RandomValue(5) + 1)));
    R.tmpX += R.StepX;
  }
  return Last;
}

void RegisterBar3DSeries()
{
  RegisterZuzSeries(ClassInfoFor<TBar3DSeries>(), &ZuzMsg_GalleryBar3D, &ZuzMsg_GallerySamples, 1);
}

void UnRegisterBar3DSeries() { UnRegisterZuzSeries({ClassInfoFor<TBar3DSeries>()}); }
