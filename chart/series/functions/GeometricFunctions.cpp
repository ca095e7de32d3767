/*
 * Computes crossings, a convex outline and a box centre from source series and writes them as
 * points into the function's output series. The crossings and the centre work on the values
 * themselves, while the outline goes through screen pixels and back, so it depends on a chart with
 * a canvas and on axes that already have a scale. The hull's pixels are traced back to their
 * source points so that false corners can be dropped by the exact values. The gallery methods
 * build sample charts around the function, and there the order of attaching sources, function and
 * data matters.
 */
#include "chart/series/functions/GeometricFunctions.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/series/PointSeries.h"
#include "platform/Published.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {
[[maybe_unused]] const TClassInfo& CrossPointsClass =
    PublishClass<TCrossPointsFunction>("TCrossPointsFunction", "TZuzFunction");
[[maybe_unused]] const TClassInfo& PerimeterClass =
    PublishClass<TPerimeterFunction>("TPerimeterFunction", "TZuzFunction");
[[maybe_unused]] const TClassInfo& CentroidClass =
    PublishClass<TCentroidZuzFunction>("TCentroidZuzFunction", "TZuzFunction");

// An axis without a pixel size or with an empty range has not been scaled yet, and positions taken
// from it would be useless for a hull. A null axis is left alone.
void RecomputeAxisScale(TChartAxis* Axis)
{
  if (Axis && (Axis->IAxisSize == 0 || Axis->Minimum() == Axis->Maximum()))
    Axis->AdjustMaxMin();
}

// A value where the axis spaces values evenly: screen positions are these
// scaled and shifted (and then projected, which keeps lines straight).
double PerimeterAxisValue(const TChartAxis* Axis, double Value)
{
  // The logarithm of 0 is infinite and that of a negative value NaN; the finite test in
  // PerimeterDropStraightPoints catches both.
  return Axis && Axis->Logarithmic() ? std::log(Value) : Value;
}

// Drops from a closed hull (Points, by source point Source) each point
// whose source point lies on the line of its neighbours' as the axes place
// them before rounding to pixels: rounding moves points on a sloped edge
// off its line, some of them outward, and the hull then takes them for
// corners.
void PerimeterDropStraightPoints(TPointArray& Points, const std::vector<int32_t>& Source, TChartSeries* Series)
{
  const TChartAxis* HAxis = Series->GetHorizAxis();
  const TChartAxis* VAxis = Series->GetVertAxis();
  const auto Straight = [&](int32_t A, int32_t C, int32_t B) {
    const auto X = [&](int32_t I) { return PerimeterAxisValue(HAxis, Series->XValue(I)); };
    const auto Y = [&](int32_t I) { return PerimeterAxisValue(VAxis, Series->YValue(I)); };
    // The two products of the cross product of A-B and A-C, equal when C lies on the line A-B. For
    // A (0, 0), C (1, 1), B (2, 2) both are 2, so C goes; with C at (1, 1.5) they are 3 and 2, so
    // C stays a corner.
    const double Across = (X(B) - X(A)) * (Y(C) - Y(A)), Down = (Y(B) - Y(A)) * (X(C) - X(A));
    // A value a logarithmic axis cannot place says nothing of a line.
    if (!std::isfinite(Across) || !std::isfinite(Down))
      return false;
    // Values computed by the caller (a step of 0.1 times a slope) are off
    // their line by their own rounding.
    return std::abs(Across - Down) <= 1e-9 * (std::abs(Across) + std::abs(Down));
  };
  std::vector<size_t> Kept;
  // Translates hull positions to source point indices, since the test needs the unrounded values.
  const auto Middle = [&](size_t A, size_t C, size_t B) { return Straight(Source[A], Source[C], Source[B]); };
  for (size_t I = 0; I < Points.size(); ++I) {
    Kept.push_back(I);
    // Kept works as a stack: removing a middle point gives the newest point another neighbour, so
    // the test repeats until a real corner or only two points are left.
    while (Kept.size() >= 3 && Middle(Kept[Kept.size() - 3], Kept[Kept.size() - 2], Kept.back()))
      Kept.erase(Kept.end() - 2);
  }
  // Round the seam, where the last points meet the first.
  while (Kept.size() >= 3 && Middle(Kept[Kept.size() - 2], Kept.back(), Kept.front()))
    Kept.pop_back();
  // The first point has been an end in the tests so far and gets its turn as the middle here,
  // between the last point and the second.
  while (Kept.size() >= 3 && Middle(Kept.back(), Kept.front(), Kept[1]))
    Kept.erase(Kept.begin());
  TPointArray Corners;
  Corners.reserve(Kept.size());
  for (const size_t I : Kept)
    Corners.push_back(Points[I]);
  Points = std::move(Corners);
}
} // namespace

// ---------------------------------------------------------------------------
// Cross points

TCrossPointsFunction::TCrossPointsFunction(TComponent* AOwner) : TZuzFunction(AOwner) { CanUsePeriod = false; }

String TCrossPointsFunction::ClassName() const { return QStringLiteral("TCrossPointsFunction"); }

String TCrossPointsFunction::GetEditorClass() const { return String(); }

void TCrossPointsFunction::AddPoints(TChartSeries* Source)
{
  (void)Source;
  TChartSeries* Out = ParentSeries();
  const std::vector<TChartSeries*> Sources = SourceSeries();
  if (!Out || Sources.size() < 2)
    return;
  Out->Clear();
  const TChartValueList* X1 = Sources[0]->NotMandatoryValueList;
  const TChartValueList* Y1 = ValueList(Sources[0]);
  const TChartValueList* X2 = Sources[1]->NotMandatoryValueList;
  const TChartValueList* Y2 = ValueList(Sources[1]);
  const int32_t Last1 = X1->Count() - 1, Last2 = X2->Count() - 1;
  // A line needs two points to have a segment.
  if (Last1 < 1 || Last2 < 1)
    return;
  const auto At = [](const TChartValueList* L, int32_t I) { return L->Value[static_cast<size_t>(I)]; };
  int32_t I = 0, J = 0;
  while (I < Last1 && J < Last2) {
    double X = 0, Y = 0;
    if (CrossingLines(At(X1, I), At(Y1, I), At(X1, I + 1), At(Y1, I + 1), At(X2, J), At(Y2, J), At(X2, J + 1),
                      At(Y2, J + 1), X, Y))
      Out->AddXY(X, Y);
    // The segment that ends first gives way, as it cannot meet the other line's later segments.
    // With X lists 0, 2, 4 and 0, 1, 4 the pairs (I, J) compared are (0, 0), (0, 1) and (1, 1), so
    // the work grows with the sum of the counts and not with their product.
    if (At(X2, J + 1) >= At(X1, I + 1))
      ++I;
    else
      ++J;
  }
}

void TCrossPointsFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  if (Chart->SeriesCount() == 0)
    return;
  TChartSeries* First = Chart->GetSeries(0);
  First->SetTitle(ZuzMsg_Data + QStringLiteral(" 1"));
  TChartSeries* Second = Chart->SeriesCount() > 1 ? Chart->GetSeries(1) : nullptr;
  if (!Second) {
    Second = CreateNewSeries(Chart->Owner(), Chart, ClassInfoOf(First));
    Second->SetTitle(ZuzMsg_Data + QStringLiteral(" 2"));
    Second->FillSampleValues(First->Count());
  }
  auto* Crossings = static_cast<TPointSeries*>(CreateNewSeries(Chart->Owner(), Chart, ClassInfoFor<TPointSeries>()));
  // Sources and function go in as one update, and CheckDataSource asks for the points once both
  // sources are attached.
  Crossings->BeginUpdate();
  Crossings->InternalAddDataSource(First);
  // The retry loop below counts on this link: it refills Second and reads the Count of Crossings
  // without recalculating anything itself.
  Crossings->InternalAddDataSource(Second);
  Crossings->Pointer()->SetStyle(psCircle);
  Crossings->SetFunction(this);
  Crossings->EndUpdate();
  Crossings->CheckDataSource();
  // Two random series need not cross; a few fresh tries usually find a
  // crossing to show.
  for (int32_t Try = 0; Try < 11 && Crossings->Count() == 0; ++Try)
    Second->FillSampleValues(First->Count());
}

// ---------------------------------------------------------------------------
// Perimeter

TPerimeterFunction::TPerimeterFunction(TComponent* AOwner) : TZuzFunction(AOwner)
{
  CanUsePeriod = false;
  SingleSource = true;
}

String TPerimeterFunction::ClassName() const { return QStringLiteral("TPerimeterFunction"); }

void TPerimeterFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  if (!Out)
    return;
  Out->Clear();
  TCustomAxisPanel* Chart = Source ? Source->ParentChart() : nullptr;
  // The output is already cleared, so without a chart or canvas it stays empty.
  if (!Source || Source->Count() == 0 || !Chart || !Chart->InternalCanvas())
    return;
  // Has to precede CalcXPos and CalcYPos below, which place the points by these scales.
  RecomputeAxisScale(Source->GetHorizAxis());
  RecomputeAxisScale(Source->GetVertAxis());
  TCanvas3D* Canvas = Chart->InternalCanvas();
  TPointArray Points;
  Points.reserve(static_cast<size_t>(Source->Count()));
  // The first source point on each pixel, to tell the hull's corners.
  std::unordered_map<uint64_t, int32_t> PointOf;
  // X fills the upper 32 bits and Y the lower ones. The step through uint32_t keeps the sign of a
  // negative Y out of X's half: X 1 and Y -1 give 0x00000001FFFFFFFF.
  const auto Key = [](const TPoint& P) { return (uint64_t(uint32_t(P.X)) << 32) | uint32_t(P.Y); };
  for (int32_t I = 0; I < Source->Count(); ++I) {
    Points.push_back(Canvas->Calculate3DPosition(Source->CalcXPos(I), Source->CalcYPos(I), Source->MiddleZ));
    // Keeps the first index when several points share a pixel. The lookup with at() below throws
    // for an unknown pixel, so ConvexHull must return points taken from its input.
    PointOf.try_emplace(Key(Points.back()), I);
  }
  // When this reports failure, the points are written as ConvexHull left them and no corner is
  // dropped.
  if (TZuzCanvas3D::ConvexHull(Points)) {
    std::vector<int32_t> Sources;
    Sources.reserve(Points.size());
    for (const TPoint& P : Points)
      Sources.push_back(PointOf.at(Key(P)));
    PerimeterDropStraightPoints(Points, Sources, Source);
  }
  // The corners must stay in the order of the outline; sorted by X, the polygon would turn into a
  // zigzag.
  Out->XValues()->SetOrder(loNone);
  // The values are read back from whole pixels, so a corner matches its source point only to about
  // a pixel.
  for (const TPoint& P : Points)
    Out->AddXY(Out->XScreenToValue(P.X), Out->YScreenToValue(P.Y));
  // Repeats the first corner to close the polygon; an empty output has none to repeat.
  if (Out->Count() > 0)
    Out->AddXY(Out->XValue(0), Out->YValue(0));
}

// ---------------------------------------------------------------------------
// Centroid

String TCentroidZuzFunction::ClassName() const { return QStringLiteral("TCentroidZuzFunction"); }

const TClassInfo* TCentroidZuzFunction::GallerySource() const { return ClassInfoFor<TPointSeries>(); }

void TCentroidZuzFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  if (!Out)
    return;
  Out->Clear();
  if (!Source || Source->Count() == 0)
    return;
  TChartValueList* X = Source->XValues();
  TChartValueList* Y = Source->YValues();
  // X values 0, 1 and 10 give 5, where their mean would be about 3.67.
  const auto Cx = static_cast<float>((X->MinValue() + X->MaxValue()) * 0.5);
  const auto Cy = static_cast<float>((Y->MinValue() + Y->MaxValue()) * 0.5);
  if (Out->YMandatory)
    Out->AddXY(Cx, Cy);
  else
    Out->AddXY(Cy, Cx);
}

void TCentroidZuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzFunction::PrepareForGallery(Chart);
  TChartSeries* Out = ParentSeries();
  if (!Out)
    return;
  const int32_t Index = Chart->IndexOfSeries(Out);
  // The data is the series just before the output. When the output comes first, Data is the output
  // itself and the method stops before refilling it.
  TChartSeries* Data = Chart->GetSeries(Index > 0 ? Index - 1 : 0);
  // Changing the kind frees the old series and its function: this one
  // waits on a series of its own meanwhile.
  TPointSeries Holder(nullptr);
  SetParentSeries(&Holder);
  ChangeSeriesType(Out, ClassInfoFor<TPointSeries>());
  // Has to happen before Holder goes out of scope, because a series frees the function it holds.
  Out->SetFunction(this);
  if (auto* Dot = dynamic_cast<TPointSeries*>(Out)) {
    Dot->Pointer()->SetStyle(psCircle);
    Dot->Pointer()->SetSize(8);
  }
  if (Data == Out)
    return;
  Data->BeginUpdate();
  Data->Clear();
  for (int32_t I = 0; I < 100; ++I)
    Data->AddXY(RandomValue(1000), RandomValue(1000));
  Data->EndUpdate();
  // The margin of 100 keeps the outermost dots clear of the chart's edge.
  Data->GetHorizAxis()->SetMinMax(Data->MinXValue() - 100, Data->MaxXValue() + 100);
  Data->GetVertAxis()->SetMinMax(Data->MinYValue() - 100, Data->MaxYValue() + 100);
  if (auto* Dots = dynamic_cast<TPointSeries*>(Data)) {
    Dots->Pointer()->SetSize(3);
    Dots->Pointer()->SetStyle(psCircle);
    Dots->Pointer()->Pen()->SetVisible(false);
  }
  // Attached last, when the random points are complete.
  Out->SetDataSource(Data);
}
