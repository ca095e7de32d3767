/*
 * Replaces the single mark of a candle by four, each drawn through the inherited DrawMark with a
 * text and place of its own. The position passed in serves as a template: its size and left edge
 * set the distances, while the heights come from the point's open, close, high and low values. The
 * constructor turns the marks on and sets the callout length to 0.
 */
#include "chart/series/special/BigCandleSeries.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/Numbers.h"

namespace {
using BigCandle = TBigCandleSeries;
[[maybe_unused]] const TClassInfo& BigCandleClass =
    PublishClass<BigCandle>("TBigCandleSeries", "TCandleSeries",
                            {
                                PropInt("HorizGap", &BigCandle::HorizGap, &BigCandle::SetHorizGap),
                                PropInt("VertGap", &BigCandle::VertGap, &BigCandle::SetVertGap),
                            });
} // namespace

TBigCandleSeries::TBigCandleSeries(TComponent* AOwner) : TCandleSeries(AOwner)
{
  // The defaults are changed together with the values, so that a new series agrees with its own
  // defaults.
  Marks()->DefaultVisible = true;
  Marks()->SetVisible(true);
  Marks()->Callout()->DefaultLength = 0;
  Marks()->Callout()->SetLength(0);
}

String TBigCandleSeries::ClassName() const { return QStringLiteral("TBigCandleSeries"); }

void TBigCandleSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TBigCandleSeries*>(Source)) {
    FHorizGap = S->FHorizGap;
    FVertGap = S->FVertGap;
  }
  TCandleSeries::Assign(Source);
}

void TBigCandleSeries::DrawMark(int32_t ValueIndex, const String&, TSeriesMarkPosition& Position)
{
  const int32_t W = Position.Width, H = Position.Height, X0 = Position.LeftTop.X;
  // With a mark of 40 by 16 and the initial gaps, DX is 40 and DY is 22.
  const int32_t DX = W / 2 + FHorizGap, DY = H + FVertGap;
  const auto Mark = [&](TChartValueList* List, int32_t Left, int32_t Top) {
    // Only the mark moves: its arrow stays at the candle, where the marks
    // layer put it.
    TSeriesMarkPosition P = Position;
    P.LeftTop = TPoint{Left, Top};
    // The qualified call reaches the inherited drawing; an unqualified one would come back to this
    // override and recurse.
    TCandleSeries::DrawMark(ValueIndex, FormatFloat(ValueFormat(), List->GetValue(ValueIndex)), P);
  };
  Mark(OpenValues(), X0 - DX, CalcYPosValue(OpenValues()->GetValue(ValueIndex)) - H / 2);
  Mark(CloseValues(), X0 + DX, CalcYPosValue(CloseValues()->GetValue(ValueIndex)) - H / 2);
  // Top is the mark's upper edge. With H 16 and VertGap 6 the high mark starts 22 pixels above its
  // value and ends 6 above it; the low mark starts at 22 - 16 = 6 below.
  Mark(HighValues(), X0 + DX, CalcYPosValue(HighValues()->GetValue(ValueIndex)) - DY);
  Mark(LowValues(), X0 + DX, CalcYPosValue(LowValues()->GetValue(ValueIndex)) + DY - H);
}

void RegisterBigCandleSeries()
{
  RegisterZuzSeries(ClassInfoFor<TBigCandleSeries>(), &ZuzMsg_GalleryBigCandle, &ZuzMsg_GallerySamples, 1);
}

void UnRegisterBigCandleSeries() { UnRegisterZuzSeries({ClassInfoFor<TBigCandleSeries>()}); }
