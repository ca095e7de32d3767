/*
 * Fills the area between a stretch of one series and a level base, just before or just after that
 * series is drawn. SeriesEvent picks the moment and DrawRegion does the work: it limits the
 * stretch, asks IntersectionPoint for the line's value at both ends, and builds the outline in
 * IPolygon. The outline holds the N points of the series line first and four closing points after
 * them. The later steps rely on that layout, because Pen draws the first part and OriginPen the
 * second.
 */
#include "chart/tools/SeriesRegionTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzProCo.h"
#include "chart/series/CustomSeries.h"
#include "platform/Published.h"

#include <QtCore/qscopeguard.h>

#include <algorithm>

namespace {

using TSeriesRegionPub = TSeriesRegionTool;
// Color and Brush are both published although they share storage: Color is the brush's back
// colour. Its default of clWhite matches what the constructor sets.
[[maybe_unused]] const TClassInfo& SeriesRegionToolClass = PublishClass<TSeriesRegionPub>(
    "TSeriesRegionTool", "TZuzCustomToolSeries",
    {
        PropBool("AutoBounds", &TSeriesRegionPub::AutoBounds, &TSeriesRegionPub::SetAutoBounds, true),
        PropBool("DrawBehindSeries", &TSeriesRegionPub::DrawBehindSeries, &TSeriesRegionPub::SetDrawBehindSeries, true),
        PropObj("Gradient", &TSeriesRegionPub::Gradient, &TSeriesRegionPub::SetGradient),
        PropFloat("LowerBound", &TSeriesRegionPub::LowerBound, &TSeriesRegionPub::SetLowerBound),
        PropFloat("Origin", &TSeriesRegionPub::Origin, &TSeriesRegionPub::SetOrigin),
        PropObj("OriginPen", &TSeriesRegionPub::OriginPen, &TSeriesRegionPub::SetOriginPen),
        PropFloat("UpperBound", &TSeriesRegionPub::UpperBound, &TSeriesRegionPub::SetUpperBound),
        PropBool("UseOrigin", &TSeriesRegionPub::UseOrigin, &TSeriesRegionPub::SetUseOrigin, true),
        // The region's own settings are written first, the inherited ones after them.
        PropBool("Active", &TSeriesRegionPub::Active, &TSeriesRegionPub::SetActive, true).PlacedHere(),
        PropObj("Brush", &TSeriesRegionPub::Brush, &TSeriesRegionPub::SetBrush),
        PropColor("Color", &TSeriesRegionPub::Color, &TSeriesRegionPub::SetColor, clWhite),
        PropObj("Pen", &TSeriesRegionPub::Pen, &TSeriesRegionPub::SetPen),
        PropObj("Series", &TSeriesRegionPub::Series, &TSeriesRegionPub::SetSeries),
        PropInt("Transparency", &TSeriesRegionPub::Transparency, &TSeriesRegionPub::SetTransparency, 0),
    });

// The list that is not mandatory holds the positions, so this works whether the series keeps its
// values in X or in Y.
const TChartValueList* RegionPositions(const TChartSeries* S)
{
  return S->MandatoryValueList == S->YValues() ? S->XValues() : S->YValues();
}

} // namespace

TSeriesRegionTool::TSeriesRegionTool(TComponent* AOwner) : TZuzCustomToolSeries(AOwner)
{
  Brush()->SetBackColor(clWhite);
  // The pen reports its changes to this tool through a callback that captures this, so it must not
  // outlive the tool.
  FOriginPen = std::make_unique<TZuzHiddenPen>([this](TObject* S) { CanvasChanged(S); });
}

TSeriesRegionTool::~TSeriesRegionTool() { FOriginPen.reset(); }

String TSeriesRegionTool::ClassName() const { return QStringLiteral("TSeriesRegionTool"); }
String TSeriesRegionTool::Description() const { return ZuzMsg_SeriesRegion; }
String TSeriesRegionTool::LongDescription() const { return ZuzMsg_SeriesRegionDesc; }
String TSeriesRegionTool::GetEditorClass() const { return QStringLiteral("TSeriesRegionEditor"); }

TColor TSeriesRegionTool::Color() const { return Brush()->BackColor(); }
void TSeriesRegionTool::SetColor(TColor Value) { Brush()->SetBackColor(Value); }
TZuzGradient* TSeriesRegionTool::Gradient() const { return Brush()->Gradient(); }
void TSeriesRegionTool::SetGradient(TZuzGradient* Value) { Brush()->Gradient()->Assign(Value); }
// Copies the settings into the tool's own pen. The pointer is not kept, and the callback stays
// tied to this tool.
void TSeriesRegionTool::SetOriginPen(TZuzHiddenPen* Value) { FOriginPen->Assign(Value); }

void TSeriesRegionTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TSeriesRegionTool*>(Source)) {
    FAutoBounds = T->FAutoBounds;
    FDrawBehindSeries = T->FDrawBehindSeries;
    FLowerBound = T->FLowerBound;
    FOrigin = T->FOrigin;
    FOriginPen->Assign(T->FOriginPen.get());
    FUseOrigin = T->FUseOrigin;
    FTransparency = T->FTransparency;
    FUpperBound = T->FUpperBound;
  }
  TZuzCustomToolSeries::Assign(Source);
}

void TSeriesRegionTool::SetSeries(TChartSeries* Value)
{
  TZuzCustomToolSeries::SetSeries(Value);
  Repaint();
}

void TSeriesRegionTool::SeriesEvent(TChartToolEvent AEvent, TChartSeries* ASeries)
{
  TZuzCustomToolSeries::SeriesEvent(AEvent, ASeries);
  // One series is watched, so no flags are needed to tell whether the region is due. The Active
  // test is left to DrawRegion.
  if (ASeries != Series())
    return;
  if ((AEvent == cteBeforeDrawSeries && FDrawBehindSeries) || (AEvent == cteAfterDrawSeries && !FDrawBehindSeries))
    DrawRegion();
}

// Returns the first index whose position is at or beyond Value and puts the line's value there
// into Y. The scan expects ascending positions. Before the first point it gives index 0 and the
// first value; past the last it gives Count, which is no valid index, also with the first value.
int32_t TSeriesRegionTool::IntersectionPoint(double Value, double& Y) const
{
  const TChartSeries* S = Series();
  const TChartValueList* X = RegionPositions(S);
  const TChartValueList* V = S->MandatoryValueList;
  const int32_t Count = S->Count();
  int32_t I = 0;
  while (I < Count && X->Value[I] < Value)
    ++I;
  Y = Count > 0 ? V->Value[0] : 0;
  if (I < Count && Value == X->Value[I])
    Y = V->Value[I];
  else if (I > 0 && I < Count) {
    const double X0 = X->Value[I - 1], X1 = X->Value[I];
    // Linear interpolation: positions 2 and 4 with values 10 and 20 give 15 at position 3. The
    // divisor is not zero, because the scan passed X0 as smaller than Value and stopped at an X1
    // that is larger.
    Y = V->Value[I - 1] + (Value - X0) * (V->Value[I] - V->Value[I - 1]) / (X1 - X0);
  }
  return I;
}

void TSeriesRegionTool::DrawRegion()
{
  TCustomAxisPanel* Chart = ParentChart();
  TChartSeries* S = Series();
  // Cleared before the tests, so an early return leaves no outline from an earlier drawing.
  IPolygon.clear();
  if (!Active() || !Chart || !S || S->Count() == 0)
    return;
  const TChartValueList* X = RegionPositions(S);
  // The smallest and largest positions are searched for among the first Count() values, not taken
  // from the two ends of the list.
  const auto [MinIt, MaxIt] = std::minmax_element(X->Value.begin(), X->Value.begin() + S->Count());
  const double XMin = *MinIt, XMax = *MaxIt;
  double Lo = XMin, Hi = XMax;
  auto* Custom = dynamic_cast<TCustomSeries*>(S);
  const bool Stairs = Custom && Custom->Stairs();
  // Own bounds can narrow the stretch but not widen it: positions 0 to 10 with bounds -5 and 7
  // give 0 to 7.
  if (!FAutoBounds) {
    Lo = std::max(Lo, FLowerBound);
    Hi = std::min(Hi, FUpperBound);
  }
  // Leaves when the bounds miss the series. A single point, or points at one position, also ends
  // here, since XMin is then not below Hi.
  if (!(XMin < Hi && XMax > Lo))
    return;
  double YLo = 0, YHi = 0;
  int32_t I0 = IntersectionPoint(Lo, YLo);
  int32_t I1 = IntersectionPoint(Hi, YHi);
  if (I1 < I0)
    std::swap(I0, I1);
  I1 = std::min(I1, S->Count() - 1);
  // The first point at or beyond the right-hand bound lies past it unless
  // it is on it: the line part stops before it, the interpolated end
  // closes. Swapped bounds (lower above upper) put the lower one there.
  if (I1 > I0 && X->Value[I1] > std::max(Lo, Hi))
    --I1;
  // Positions 0 to 4 in steps of 1 with bounds 0.5 and 3.5 give I0 = 1 and I1 = 4. Index 4 lies
  // past 3.5 and is dropped, so N is 3, for the points 1, 2 and 3.
  int32_t N = I1 - I0 + 1;
  if (N <= 0)
    return;
  // Stairs put a corner between each two neighbours: 3 points become 5 entries. N must count them,
  // because it later marks where the line part ends.
  if (Stairs)
    N = 2 * N - 1;
  for (int32_t K = 0; K < N; ++K) {
    if (!Stairs) {
      IPolygon.push_back(TPoint{S->CalcXPos(I0 + K), S->CalcYPos(I0 + K)});
      continue;
    }
    // Even K is a point itself, odd K the corner after it, with the next point's X and this
    // point's Y. For K = 3 that is the X of point I0 + 2 and the Y of point I0 + 1.
    const int32_t J = K / 2;
    if (K % 2 == 0)
      IPolygon.push_back(TPoint{S->CalcXPos(I0 + J), S->CalcYPos(I0 + J)});
    else
      IPolygon.push_back(TPoint{S->CalcXPos(I0 + J + 1), S->CalcYPos(I0 + J)});
  }
  TChartAxis* VAxis = S->GetVertAxis();
  // Pixels grow downwards, so the smaller one is higher up. With the axis end at 300, an origin at
  // 350 is held at 300, while one at 200 is used as it is.
  const int32_t B = FUseOrigin ? std::min(VAxis->IEndPos, S->CalcYPosValue(FOrigin)) : VAxis->IEndPos;
  const int32_t XHiPix = S->CalcXPosValue(Hi), XLoPix = S->CalcXPosValue(Lo);
  // The four closing points run from the line's end at Hi down to the base, along it, and up to
  // the line at Lo. The polygon itself joins the last of them to the first point.
  IPolygon.push_back(TPoint{XHiPix, S->CalcYPosValue(YHi)});
  IPolygon.push_back(TPoint{XHiPix, B});
  IPolygon.push_back(TPoint{XLoPix, B});
  IPolygon.push_back(TPoint{XLoPix, S->CalcYPosValue(YLo)});

  TCanvas3D* C = Chart->InternalCanvas();
  const bool In3D = Chart->View3D();
  const bool Clip = Chart->ClipPoints();
  if (Clip) {
    TRect R = Chart->ChartRect;
    if (S->UseAxis()) {
      const TChartAxis* H = S->GetHorizAxis();
      // An axis may run either way, so its start can be the larger pixel. Taking the minimum and
      // maximum keeps the rectangle's sides in order.
      R = TRect{std::min(H->IStartPos, H->IEndPos), std::min(VAxis->IStartPos, VAxis->IEndPos),
                std::max(H->IStartPos, H->IEndPos), std::max(VAxis->IStartPos, VAxis->IEndPos)};
    }
    R = TRect{R.Left + 1, R.Top + 2, R.Right - 1, R.Bottom - 2};
    C->ClipRectangle(In3D ? C->CalcRect3D(R, S->StartZ) : R);
  }
  std::unique_ptr<TZuzBlend> Blend;
  if (FTransparency > 0) {
    // The polygon's own bounds limit the blended area, which is why blending begins after the
    // outline is complete.
    TRect R = PolygonBounds(IPolygon);
    if (In3D)
      R = C->CalcRect3D(R, S->StartZ);
    Blend = C->BeginBlending(C->SupportsAlpha() ? TRect{} : R, static_cast<TZuzTransparency>(FTransparency));
  }
  // Ends the blend before the clipping, the reverse of how they began, on any way out of the
  // method.
  const auto Finish = qScopeGuard([&] {
    if (FTransparency > 0)
      C->EndBlending(std::move(Blend));
    if (Clip)
      C->UnClipRectangle();
  });
  C->AssignBrush(Brush(), Brush()->BackColor(), Brush()->Color());
  // The fill is painted without an outline, since the line and the closing sides get different
  // pens below.
  C->Pen()->SetStyle(psClear);
  if (In3D)
    C->PolygonWithZ(IPolygon, S->StartZ);
  else
    C->Polygon(IPolygon);
  // A view into IPolygon, not a copy: the vector must not grow while it is in use.
  const std::span<const TPoint> Line(IPolygon.data(), static_cast<size_t>(N));
  if (Pen()->Visible()) {
    C->AssignVisiblePenColor(Pen(), Pen()->Color());
    C->Brush()->SetStyle(bsClear);
    if (In3D)
      C->Polyline(Line, S->StartZ);
    else
      C->Polyline(Line);
  }
  if (FOriginPen->Visible()) {
    C->AssignVisiblePenColor(FOriginPen.get(), FOriginPen->Color());
    C->Brush()->SetStyle(bsClear);
    // Starts right after the line part and covers exactly the four closing points, so the origin
    // pen draws both sides as well as the base.
    const std::span<const TPoint> Closing(IPolygon.data() + N, 4);
    if (In3D)
      C->Polyline(Closing, S->StartZ);
    else
      C->Polyline(Closing);
  }
}
