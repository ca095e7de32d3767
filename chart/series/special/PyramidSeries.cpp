/*
 * Stacks the values of a series into one pyramid by turning running sums into section outlines.
 * CalcSector is the shared core: DrawValue paints the outline it returns, and Clicked tests the
 * pixel against the same outline, so a change there moves both painting and hit testing. Heights
 * come from the vertical axis and widths from one unit of the horizontal axis, where the series
 * index picks the slot. The direction of the vertical axis also decides the drawing and legend
 * order.
 */
#include "chart/series/special/PyramidSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"

#include <algorithm>
#include <array>

namespace {
using Pyr = TPyramidSeries;
// Built during static initialisation for the sake of registering the class; the reference itself
// is not read, hence maybe_unused. The defaults given here must agree with the constructor and
// with FSize.
[[maybe_unused]] const TClassInfo& PyramidSeriesClass =
    PublishClass<Pyr>("TPyramidSeries", "TChartSeries",
                      {
                          PropObj("Brush", &Pyr::Brush, &Pyr::SetBrush),
                          PropBool("ColorEachPoint", &Pyr::ColorEachPoint, &Pyr::SetColorEachPoint, true),
                          PropObj("Pen", &Pyr::Pen, &Pyr::SetPen),
                          PropInt("SizePercent", &Pyr::SizePercent, &Pyr::SetSize, 50),
                      });
} // namespace

TPyramidSeries::TPyramidSeries(TComponent* AOwner) : TChartSeries(AOwner)
{
  CalcVisiblePoints = false;
  SetColorEachPoint(true);
}

String TPyramidSeries::ClassName() const { return QStringLiteral("TPyramidSeries"); }

String TPyramidSeries::GetEditorClass() const { return QStringLiteral("TPyramidSeriesEditor"); }

void TPyramidSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TPyramidSeries*>(Source))
    FSize = S->FSize;
  TChartSeries::Assign(Source);
}

double TPyramidSeries::AcumUpTo(int32_t ValueIndex) const
{
  // An index of -1 gives 0, which CalcSector relies on for the base section. Null points are not
  // skipped, so whatever value they hold still takes up height and leaves a gap in the pyramid.
  double Result = 0;
  for (int32_t I = 0; I <= ValueIndex && I < Count(); ++I)
    Result += YValue(I);
  return Result;
}

void TPyramidSeries::CalcSector(int32_t ValueIndex, double& BottomInset, TRectF& R, double& TopHalfDepth,
                                double& TopHalfWidth) const
{
  const auto T = static_cast<float>(YValues()->Total());
  const auto D = static_cast<float>(EndZ - StartZ);
  const auto Below = static_cast<float>(AcumUpTo(ValueIndex - 1));
  // Pb and Pt are the percentages of the total still above the section's bottom and top, and the
  // size shrinks in step with them. With values 10, 30 and 60, section 1 has Pb 90 and Pt 60. A
  // slot of 200 pixels at 50 percent gives Half 50, so the bottom half width is 45 and the top one
  // 30. With a depth of 40 the bottom inset is 2 and the top half depth 12. A total of 0 takes
  // fixed percentages to avoid the division.
  const float Pb = T == 0 ? 100 : 100 - Below * 100 / T;
  const float Half = static_cast<float>(GetHorizAxis()->CalcSizeValue(1)) * static_cast<float>(FSize) * 0.005f;
  const float W = Pb * Half * 0.01f;
  const auto C = static_cast<float>(CalcXPos(ValueIndex));
  R.Left = C - W;
  R.Right = R.Left + 2 * W;
  BottomInset = 100 - Pb <= 0 ? 0 : (100 - Pb) * D * 0.005f;
  R.Bottom = static_cast<float>(CalcYPosValue(Below));
  const float Above = Below + static_cast<float>(YValue(ValueIndex));
  R.Top = static_cast<float>(CalcYPosValue(Above));
  const float Pt = T == 0 ? 0 : 100 - Above * 100 / T;
  TopHalfDepth = Pt >= 100 ? 0 : Pt * D * 0.005f;
  TopHalfWidth = Half * Pt * 0.01f;
}

void TPyramidSeries::CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin)
{
  TChartSeries::CalcHorizMargins(LeftMargin, RightMargin);
  // Replaces whatever margins the base call worked out.
  LeftMargin = 20;
  RightMargin = 20;
}

// -1 leaves the chart's depth count alone; once the chart has turned the
// orders round (its largest order less each series'), a lone pyramid
// stands in the one slot there is.
void TPyramidSeries::CalcZOrder() { IZOrder = -1; }

// The inner max keeps the upper bound at 0 or more, because std::clamp is undefined when its upper
// bound lies below the lower one.
void TPyramidSeries::CalcDepthPositions()
{
  // Beside series that take slots, turning the orders round puts -1 one
  // slot behind the chart's back wall (or in front of it, on an inverted
  // depth axis): the pyramid shares the nearest slot instead.
  if (FParent)
    IZOrder = std::clamp(IZOrder, 0, std::max(0, FParent->MaxZOrder()));
  TChartSeries::CalcDepthPositions();
}

// A series without a vertical axis counts as upright.
bool TPyramidSeries::VertInverted() const { return GetVertAxis() && GetVertAxis()->Inverted(); }
bool TPyramidSeries::DrawSeriesAscending() const { return VertInverted(); }
bool TPyramidSeries::DrawValuesForward() const { return !VertInverted(); }
bool TPyramidSeries::InvertedLegend() const { return !VertInverted(); }
// The slot is one axis unit wide and centred on the series index, so series 2 spans 1.5 to 2.5 and
// a SizePercent of 100 fills it.
double TPyramidSeries::MaxXValue() const { return SeriesIndex() + 0.5; }
double TPyramidSeries::MinXValue() const { return SeriesIndex() - 0.5; }
double TPyramidSeries::MaxYValue() const { return YValues()->TotalABS(); }
int32_t TPyramidSeries::CalcXPos(int32_t) const { return CalcXPosValue(SeriesIndex()); }

void TPyramidSeries::DrawAllValues()
{
  TCanvas3D* C = FParent ? FParent->InternalCanvas() : nullptr;
  if (!C || Transparency() == 0 || !C->SupportsAlpha()) {
    TChartSeries::DrawAllValues();
    return;
  }
  // One blending pass spans the whole series, so sections are not blended one by one. The blend
  // object is handed back to the canvas to finish.
  std::unique_ptr<TZuzBlend> Blend = C->BeginBlending(TRect{}, Transparency());
  TChartSeries::DrawAllValues();
  C->EndBlending(std::move(Blend));
}

void TPyramidSeries::DrawValue(int32_t ValueIndex)
{
  // Values that total 0 leave no height to share out.
  if (IsNull(ValueIndex) || YValues()->Total() == 0)
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  C->AssignBrush(Brush(), GetValueColor(ValueIndex), Brush()->BackColor());
  if (!PrepareHoverPen(ValueIndex))
    C->AssignVisiblePen(Pen());
  double Inset = 0, TopDepth = 0, TopWidth = 0;
  TRectF R;
  CalcSector(ValueIndex, Inset, R, TopDepth, TopWidth);
  const bool In3D = FParent->View3D();
  // A top is covered when the next section is null and leaves it exposed; otherwise that section
  // stands on it. The index test comes first so that IsNull is not asked about a point past the
  // end.
  const bool TopCover = In3D && ValueIndex < Count() - 1 && IsNull(ValueIndex + 1);
  // The bottom shows through a transparent 3D section, under the base, and above a null gap.
  // Testing for index 0 first keeps IsNull from being called with -1.
  const bool BottomCover = (In3D && Transparency() > 0) || ValueIndex == 0 || IsNull(ValueIndex - 1);
  C->PyramidTrunc(R, StartZ + Inset, EndZ - Inset, TopWidth, TopDepth, TopCover, BottomCover);
}

void TPyramidSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  // Puts the mark at the section's top edge, the running sum including this value.
  Position.LeftTop.Y = CalcYPosValue(AcumUpTo(ValueIndex));
  TChartSeries::DrawMark(ValueIndex, Text, Position);
}

void TPyramidSeries::DrawLegendShape(int32_t, const TRect& Rect)
{
  const std::array<TPoint, 3> P = {TPoint{Rect.Left, Rect.Bottom}, TPoint{(Rect.Left + Rect.Right) / 2, Rect.Top},
                                   TPoint{Rect.Right, Rect.Bottom}};
  FParent->InternalCanvas()->Polygon(P);
}

int32_t TPyramidSeries::Clicked(int32_t X, int32_t Y)
{
  if (!FParent || YValues()->Total() == 0)
    return -1;
  for (int32_t I = 0; I < Count(); ++I) {
    if (IsNull(I))
      continue;
    double Inset = 0, TopDepth = 0, TopWidth = 0;
    TRectF R;
    CalcSector(I, Inset, R, TopDepth, TopWidth);
    // The rectangle has the bottom's width, so the corners beside the slanted sides count as hits.
    // Min and max are needed because an inverted axis swaps top and bottom. On an edge shared by
    // two sections the lower index wins.
    if (X >= R.Left && X <= R.Right && Y >= std::min(R.Top, R.Bottom) && Y <= std::max(R.Top, R.Bottom))
      return I;
  }
  return -1;
}

void RegisterPyramidSeries()
{
  RegisterZuzSeries(ClassInfoFor<TPyramidSeries>(), &ZuzMsg_GalleryPyramid, &ZuzMsg_GalleryExtended, 2);
}

void UnRegisterPyramidSeries() { UnRegisterZuzSeries({ClassInfoFor<TPyramidSeries>()}); }
