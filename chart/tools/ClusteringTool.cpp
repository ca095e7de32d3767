/*
 * Groups the points of a series into clusters, colours the points by cluster and draws each
 * cluster's bounds, centre and centroid. TSeriesProvider copies the series' values into indexed
 * points, which the three clustering algorithms share; Execute runs the one chosen by Method and
 * colours the result. Drawing does not cluster: ChartEvent shows the clusters the current
 * algorithm holds. Clusters refer to points by index, so replacing the points has to clear the
 * results of all three algorithms.
 */
#include "chart/tools/ClusteringTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const TEnumInfo ClusteringMethodInfo("TClusteringMethod", {"cmKMeans", "cmHierarchical", "cmQT"});
const TEnumInfo DistanceMethodInfo("TDistanceMethod", {"dmEuclidean", "dmSquaredEuclidean", "dmManhattan",
                                                       "dmMinkowski", "dmSorensen", "dmChebyshev"});
const TEnumInfo ToolLinkageMethodInfo("TLinkageMethod", {"lmNone", "lmSingle", "lmComplete", "lmAverage", "lmWard"});

using TCT = TClusteringTool;

[[maybe_unused]] const TClassInfo& ClusteringToolClass =
    PublishClass<TCT>("TClusteringTool", "TZuzCustomToolSeries",
                      {
                          PropObj("Brush", &TCT::Brush, &TCT::SetBrush),
                          PropObj("Centers", &TCT::Centers, &TCT::SetCenters),
                          PropObj("Centroids", &TCT::Centroids, &TCT::SetCentroids),
                          PropBool("ColorEach", &TCT::ColorEach, &TCT::SetColorEach, true),
                          PropEnum("Distance", &TCT::Distance, &TCT::SetDistance, DistanceMethodInfo, dmEuclidean),
                          PropObj("Hierarchical", &TCT::Hierarchical),
                          PropObj("KMeans", &TCT::KMeans),
                          PropEnum("Linkage", &TCT::Linkage, &TCT::SetLinkage, ToolLinkageMethodInfo, lmNone),
                          PropEnum("Method", &TCT::Method, &TCT::SetMethod, ClusteringMethodInfo, cmKMeans),
                          PropFloat("MinkowskiLambda", &TCT::MinkowskiLambda, &TCT::SetMinkowskiLambda, 3),
                          PropObj("Pen", &TCT::Pen, &TCT::SetPen),
                          PropObj("QTClustering", &TCT::QTClustering),
                          PropObj("Series", &TCT::Series, &TCT::SetSeries),
                          PropBool("ShowBounds", &TCT::ShowBounds, &TCT::SetShowBounds, true),
                          PropInt("Transparency", &TCT::Transparency, &TCT::SetTransparency, 75),
                      });

std::unique_ptr<TSeriesPointer> MakeClusterPointer(TColor Color)
{
  // Made without a parent; SetSeries and ParentStored hand it the chart later.
  auto P = std::make_unique<TSeriesPointer>(nullptr);
  P->SetVisible(false);
  // A hidden pointer and pen and the pointer's own colour are their
  // defaults: a file holds what differs from them, so a shown pen or any
  // other colour (the pointer class's default one too) comes back.
  P->DefaultVisible = false;
  P->Pen()->SetVisible(false);
  P->Pen()->DefaultVisible = false;
  P->SetSize(4);
  P->SetStyle(psCircle);
  P->Brush()->InitColor(Color);
  return P;
}

// Calls Visit with the series index of every point under C, depth first in
// member order.
template <class F>
void ForEachClusterPoint(const TCluster* C, const F& Visit)
{
  // A node without data, or with a negative index, stands for no point of the series, but its
  // members are still visited: a node with index -1 over points 4 and 2 yields 4, then 2.
  if (C->Data && C->Data->Index >= 0)
    Visit(C->Data->Index);
  for (int32_t I = 0; I < C->Count(); ++I)
    ForEachClusterPoint(C->Get(I), Visit);
}

} // namespace

// ---------------------------------------------------------------------------
// TSeriesProvider

TSeriesProvider::TSeriesProvider() = default;

int32_t TSeriesProvider::SourceCount()
{
  if (!FSeries)
    return 0;
  // The copy is renewed when the number of points differs: 10 points held against a series of 12
  // causes a refill. Equal counts keep the copy.
  if (FSeries->Count() != static_cast<int32_t>(Source.size()))
    FillData();
  return static_cast<int32_t>(Source.size());
}

void TSeriesProvider::SetSeries(TChartSeries* Value)
{
  if (FSeries == Value)
    return;
  FSeries = Value;
  // FillData reads FSeries without a test, so a null series must not reach it. The old points may
  // stay, as SourceCount reports 0 without a series.
  if (FSeries)
    FillData();
}

void TSeriesProvider::FillData()
{
  // Goes first, while the old points are still there: the tool clears the clusters here, whose
  // indexes would otherwise refer to the new points.
  if (OnRefill)
    OnRefill();
  const int32_t N = FSeries->Count();
  const TChartValueLists& Lists = FSeries->ValuesList();
  // X and Y are the first two value lists, so a third one supplies Z. With two lists Z is 0 for
  // each point.
  const bool WithZ = Lists.Count() > 2;
  std::vector<TXYZData> Points(static_cast<size_t>(N));
  for (int32_t I = 0; I < N; ++I) {
    TXYZData& D = Points[static_cast<size_t>(I)];
    D.X = FSeries->XValues()->GetValue(I);
    D.Y = FSeries->YValues()->GetValue(I);
    D.Z = WithZ ? Lists[2]->GetValue(I) : 0.0;
    // The way back from a cluster's point to the series, used for colours and pixel positions.
    D.Index = I;
  }
  SetPoints(std::move(Points), WithZ);
}

// ---------------------------------------------------------------------------
// TClusteringTool

TClusteringTool::TClusteringTool(TComponent* AOwner)
    : TZuzCustomToolSeries(AOwner), FCenters(MakeClusterPointer(clRed)), FCentroids(MakeClusterPointer(clLime)),
      FProvider(std::make_unique<TSeriesProvider>()),
      FHierarchical(std::make_unique<THierarchicalClustering>(FProvider.get())),
      FKMeans(std::make_unique<TKMeansClustering>(FProvider.get())),
      FQTClustering(std::make_unique<TQTClustering>(FProvider.get()))
{
  // The algorithms above receive the provider's raw pointer, so FProvider has to be declared ahead
  // of them in the class. The 3 is also the published default of MinkowskiLambda and must agree
  // with it.
  FProvider->SetLambda(3);
  FProvider->OnRefill = [this] { ClearResults(); };
  // White is the fill a file leaves out, so that any other fill is kept.
  Brush()->InitColor(clWhite);
}

TClusteringTool::~TClusteringTool()
{
  // The algorithms hold the provider: they go first.
  FQTClustering.reset();
  FKMeans.reset();
  FHierarchical.reset();
  FProvider.reset();
}

String TClusteringTool::ClassName() const { return QStringLiteral("TClusteringTool"); }
String TClusteringTool::GetEditorClass() const { return QStringLiteral("TClusteringToolEditor"); }
String TClusteringTool::Description() const { return ZuzMsg_ClusteringTool; }
String TClusteringTool::LongDescription() const { return ZuzMsg_ClusteringDesc; }

void TClusteringTool::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TClusteringTool*>(Source)) {
    // These fields are set directly, past their setters, so no recolouring or repaint starts from
    // half-copied settings.
    FBoundings = S->FBoundings;
    FCenters->Assign(S->FCenters.get());
    FCentroids->Assign(S->FCentroids.get());
    FColorEach = S->FColorEach;
    FMethod = S->FMethod;
    FTransp = S->FTransp;
    FProvider->SetDistance(S->FProvider->Distance());
    FProvider->SetLambda(S->FProvider->Lambda());
    FHierarchical->Assign(S->FHierarchical.get());
    FKMeans->Assign(S->FKMeans.get());
    FQTClustering->Assign(S->FQTClustering.get());
  }
  TZuzCustomToolSeries::Assign(Source);
}

TBaseClustering* TClusteringTool::Algorithm() const
{
  switch (FMethod) {
  case cmHierarchical:
    return FHierarchical.get();
  case cmQT:
    return FQTClustering.get();
  // K-means is also the answer for a value outside the enum, so the result is never left unset.
  case cmKMeans:
    break;
  }
  return FKMeans.get();
}

TCluster* TClusteringTool::Execute()
{
  // The algorithm reads its points through the provider, so the series is handed over first. For
  // the same series this returns at once and the points stay.
  FProvider->SetSeries(Series());
  TCluster* Root = Algorithm()->Execute();
  if (FColorEach)
    Colorize(Root);
  return Root;
}

TCluster* TClusteringTool::Clusters() const { return Algorithm()->Clusters(); }

void TClusteringTool::Clear()
{
  // The clusters go before the points they refer to.
  ClearResults();
  FProvider->FreeSource();
}

void TClusteringTool::ClearResults()
{
  // All three are cleared, not just the current one, since they share the provider's points.
  for (TBaseClustering* A :
       {static_cast<TBaseClustering*>(FHierarchical.get()), static_cast<TBaseClustering*>(FKMeans.get()),
        static_cast<TBaseClustering*>(FQTClustering.get())})
    A->Clusters()->Clear();
}

void TClusteringTool::ResetColors()
{
  TChartSeries* S = Series();
  if (!S)
    return;
  // Every point goes back to clDefault, including one whose colour was set by other means.
  for (int32_t I = 0; I < S->Count(); ++I)
    S->SetValueColor(I, clDefault);
}

void TClusteringTool::Colorize(TCluster* Root)
{
  // Points that belong to no cluster now would otherwise keep the colour of an earlier run. This
  // happens even when there is nothing to colour.
  ResetColors();
  TChartSeries* S = Series();
  TCustomAxisPanel* Chart = ParentChart();
  if (!S || !Chart || !Root)
    return;
  // The colour follows the position among the root's direct members, and everything nested below
  // shares it: if member 1 holds points 3 and 7, both get default colour 1.
  for (int32_t I = 0; I < Root->Count(); ++I) {
    const TColor Color = Chart->GetDefaultColor(I);
    ForEachClusterPoint(Root->Get(I), [&](int32_t Index) {
      // The series may have fewer points than when the clusters were made.
      if (Index < S->Count())
        S->SetValueColor(Index, Color);
    });
  }
}

void TClusteringTool::GetClusterPoints(const TCluster* ACluster, TPointArray& Points) const
{
  Points.clear();
  TChartSeries* S = Series();
  if (!S)
    return;
  // Positions are in pixels at the current axis scale, so they hold for one drawing only. Indexes
  // past the end of the series are left out.
  ForEachClusterPoint(ACluster, [&](int32_t Index) {
    if (Index < S->Count())
      Points.push_back(TPoint{S->CalcXPos(Index), S->CalcYPos(Index)});
  });
}

TPointFloat TClusteringTool::GetHullCentroid(const TCluster* ACluster) const
{
  TPointArray P;
  GetClusterPoints(ACluster, P);
  // The centroid is that of the hull's area, not the mean of the points: with corners (0,0),
  // (10,0), (10,10) and (0,10) it is (5,5), however many points crowd one corner.
  TZuzCanvas3D::ConvexHull(P);
  return PolygonCentroid(P);
}

TPointFloat TClusteringTool::GetClusterCenter(const TCluster* ACluster) const
{
  TChartSeries* S = Series();
  if (!S)
    return TPointFloat{};
  // The centre is kept in axis values and converted here. ACluster must have Data.
  return TPointFloat{static_cast<float>(S->CalcXPosValue(ACluster->Data->X)),
                     static_cast<float>(S->CalcYPosValue(ACluster->Data->Y))};
}

TClusterStats TClusteringTool::GetStats(const TCluster* ACluster) const
{
  TClusterStats R;
  // A cluster without members gives the default statistics, and Data is not read.
  if (ACluster->Count() == 0)
    return R;
  double SX = 0, SY = 0, SXY = 0, SXX = 0, SYY = 0;
  int32_t N = 0;
  // The points are measured from the cluster's centre in values, as they
  // are themselves: a centre in pixels would mix two units.
  const TXYZData Centre = *ACluster->Data;
  double Squares = 0;
  ForEachClusterPoint(ACluster, [&](int32_t Index) {
    const TXYZData& P = *FProvider->GetData(Index);
    SX += P.X;
    SY += P.Y;
    SXY += P.X * P.Y;
    SXX += P.X * P.X;
    SYY += P.Y * P.Y;
    const double D = FProvider->Measure(P, Centre);
    Squares += D * D;
    ++N;
  });
  if (N == 0)
    return R;
  // The sum of the products of the deviations, not divided by N. Points (1,2), (2,4), (3,6) have
  // SX 6, SY 12 and SXY 28, which gives 28 - 72 / 3 = 4.
  R.CoVariance = SXY - SX * SY / N;
  // The product of both sums of squared deviations. For the same points it is (14 - 12) * (56 -
  // 48) = 16, and the correlation is 4 / 4 = 1.
  const double V = (SXX - SX * SX / N) * (SYY - SY * SY / N);
  // V is 0 for a single point or when all X or all Y are equal, and rounding can push it below 0.
  // Those cases count as 1, which avoids a division by zero or the root of a negative number.
  R.Correlation = V <= 0 ? 1.0 : R.CoVariance / std::sqrt(V);
  R.SumOfSquares = Squares;
  return R;
}

void TClusteringTool::SetColorEach(bool Value)
{
  if (FColorEach == Value)
    return;
  FColorEach = Value;
  // Uses the clusters already held; switching the colours does not cluster again.
  if (FColorEach)
    Colorize(Clusters());
  else
    ResetColors();
}

TDistanceMethod TClusteringTool::Distance() const { return FProvider->Distance(); }
void TClusteringTool::SetDistance(TDistanceMethod Value) { FProvider->SetDistance(Value); }

TLinkageMethod TClusteringTool::Linkage() const { return FKMeans->Linkage(); }

void TClusteringTool::SetLinkage(TLinkageMethod Value)
{
  // Each algorithm has its own linkage. All are set together so that changing Method keeps the
  // setting and Linkage, which asks only FKMeans, speaks for all three.
  FHierarchical->SetLinkage(Value);
  FKMeans->SetLinkage(Value);
  FQTClustering->SetLinkage(Value);
}

void TClusteringTool::SetMethod(TClusteringMethod Value)
{
  if (FMethod == Value)
    return;
  FMethod = Value;
  // The new algorithm is not run; its stored clusters give the colours. If it holds none, the
  // points are just reset.
  if (FColorEach)
    Colorize(Clusters());
  // Without bounds, centres or centroids the tool draws nothing that depends on the method.
  if (FBoundings || FCenters->Visible() || FCentroids->Visible())
    Repaint();
}

float TClusteringTool::MinkowskiLambda() const { return FProvider->Lambda(); }
void TClusteringTool::SetMinkowskiLambda(float Value) { FProvider->SetLambda(Value); }

void TClusteringTool::SetCenters(TSeriesPointer* Value)
{
  FCenters->Assign(Value);
  Repaint();
}

void TClusteringTool::SetCentroids(TSeriesPointer* Value)
{
  FCentroids->Assign(Value);
  Repaint();
}

void TClusteringTool::SetShowBounds(bool Value) { SetBooleanProperty(FBoundings, Value); }

void TClusteringTool::SetTransparency(TZuzTransparency Value)
{
  if (FTransp == Value)
    return;
  FTransp = Value;
  Repaint();
}

void TClusteringTool::SetSeries(TChartSeries* Value)
{
  // Compared before the inherited call, after which Series() would already give the new value.
  const bool Changed = Value != Series();
  TZuzCustomToolSeries::SetSeries(Value);
  // Must come before the provider gets the new series below, as that fills in the new points and
  // Clear would drop them.
  if (Changed)
    Clear();
  FCenters->SetParent(ParentChart());
  FCentroids->SetParent(ParentChart());
  FProvider->SetSeries(Value);
}

void TClusteringTool::ParentStored()
{
  FCenters->SetParent(ParentChart());
  FCentroids->SetParent(ParentChart());
}

void TClusteringTool::Notification(TComponent* AComponent, TOperation Operation)
{
  // Asked before the inherited handling of the removal, which may already drop the tool's
  // reference to the series.
  const bool SeriesLeaves = Operation == opRemove && AComponent && AComponent == Series();
  TZuzCustomToolSeries::Notification(AComponent, Operation);
  if (SeriesLeaves) {
    Clear();
    // The provider keeps a plain pointer to the series, which would dangle after the removal.
    FProvider->SetSeries(nullptr);
  }
}

void TClusteringTool::ChartEvent(TChartToolEvent AEvent)
{
  // After the chart is drawn, so that the clusters lie over the series.
  if (AEvent == cteAfterDraw && ParentChart() && Series()) {
    TCluster* Root = Clusters();
    const bool In3D = FProvider->SeriesZ();
    for (int32_t I = 0; I < Root->Count(); ++I) {
      const TCluster* C = Root->Get(I);
      // The undefined group gets no shape or marks, though Colorize treats it like any other
      // member of the root.
      if (TBaseClustering::IsUndefined(C))
        continue;
      if (In3D)
        DrawCluster3D(C);
      else
        DrawCluster2D(C);
    }
  }
  TZuzCustomToolSeries::ChartEvent(AEvent);
}

void TClusteringTool::DrawCluster2D(const TCluster* C)
{
  TCanvas3D* Canvas = ParentChart()->InternalCanvas();
  if (FCenters->Visible()) {
    const TPointFloat P = GetClusterCenter(C);
    FCenters->PrepareCanvas(Canvas, FCenters->Brush()->Color());
    FCenters->Draw(RoundInt32(P.x), RoundInt32(P.y));
  }
  // The hull is worked out only if something below needs it.
  if (!FCentroids->Visible() && !FBoundings)
    return;
  // One hull serves both the centroid and the bounds, which is why GetHullCentroid is not called
  // here.
  TPointArray Hull;
  GetClusterPoints(C, Hull);
  TZuzCanvas3D::ConvexHull(Hull);
  if (FCentroids->Visible() && !Hull.empty()) {
    const TPointFloat P = PolygonCentroid(Hull);
    FCentroids->PrepareCanvas(Canvas, FCentroids->Brush()->Color());
    FCentroids->Draw(RoundInt32(P.x), RoundInt32(P.y));
  }
  if (!FBoundings || Hull.empty())
    return;
  Canvas->AssignVisiblePenColor(Pen(), Pen()->Color());
  Canvas->AssignBrush(Brush(), Brush()->Color(), Brush()->BackColor());
  TRect Area{};
  // Only a canvas without alpha support gets an area; otherwise it stays empty. All four corners
  // are projected, as a rotated view can turn any of them into the outermost one.
  if (!Canvas->SupportsAlpha()) {
    const TRect B = PolygonBounds(Hull);
    const TPoint Corners[4] = {
        Canvas->Calculate3DPosition(B.Left, B.Top, 0), Canvas->Calculate3DPosition(B.Right, B.Top, 0),
        Canvas->Calculate3DPosition(B.Right, B.Bottom, 0), Canvas->Calculate3DPosition(B.Left, B.Bottom, 0)};
    Area = PolygonBounds(Corners);
  }
  // Blend has to live until the polygon is drawn; the end of the function closes it.
  TZuzBlendScope Blend(Canvas, Area, FTransp);
  Canvas->PolygonWithZ(Hull, 0);
}

void TClusteringTool::DrawCluster3D(const TCluster* C)
{
  TCustomAxisPanel* Chart = ParentChart();
  TCanvas3D* Canvas = Chart->InternalCanvas();
  TChartSeries* S = Series();
  TChartAxis* Depth = Chart->DepthAxis();
  // Without a depth axis everything lies at depth 0.
  const auto ZPos = [&](double Z) { return Depth ? Depth->CalcPosValue(Z) : 0; };
  if (FCenters->Visible()) {
    FCenters->Z = ZPos(C->Data->Z);
    FCenters->PrepareCanvas(Canvas, FCenters->Brush()->Color());
    FCenters->Draw(S->CalcXPosValue(C->Data->X), S->CalcYPosValue(C->Data->Y));
  }
  if (!FBoundings && !FCentroids->Visible())
    return;
  // Each minimum starts at the largest double and each maximum at the lowest, so the first point
  // replaces both. lowest() is needed because min() is the smallest positive double and would be
  // wrong for negative values.
  double X0 = std::numeric_limits<double>::max(), X1 = std::numeric_limits<double>::lowest();
  double Y0 = X0, Y1 = X1, Z0 = X0, Z1 = X1;
  bool Any = false;
  ForEachClusterPoint(C, [&](int32_t Index) {
    const TXYZData& P = *FProvider->GetData(Index);
    X0 = std::min(X0, P.X);
    X1 = std::max(X1, P.X);
    Y0 = std::min(Y0, P.Y);
    Y1 = std::max(Y1, P.Y);
    Z0 = std::min(Z0, P.Z);
    Z1 = std::max(Z1, P.Z);
    Any = true;
  });
  // Without a point the limits still hold their starting extremes, which have no usable position.
  if (!Any)
    return;
  const int32_t x0 = S->CalcXPosValue(X0), x1 = S->CalcXPosValue(X1);
  // The largest Y gives the top edge: for values 10 to 50, yt is the position of 50 and yb that of
  // 10.
  const int32_t yb = S->CalcYPosValue(Y0), yt = S->CalcYPosValue(Y1);
  const int32_t z0 = ZPos(Z0), z1 = ZPos(Z1);
  if (FBoundings) {
    Canvas->AssignVisiblePenColor(Pen(), Pen()->Color());
    Canvas->AssignBrush(Brush(), Brush()->Color(), Brush()->BackColor());
    TRect Area{};
    if (!Canvas->SupportsAlpha()) {
      // Every corner of the cube: the left face alone would leave the rest
      // of the cube outside the blended area, drawn opaque.
      TPoint Corners[8];
      // Counts the corners as the loops fill them: two values on each of three axes, so N ends at
      // 8, the size of the array.
      int32_t N = 0;
      for (const int32_t X : {x0, x1})
        for (const int32_t Y : {yt, yb})
          for (const int32_t Z : {z0, z1})
            Corners[N++] = Canvas->Calculate3DPosition(X, Y, Z);
      Area = RectFromPolygon(Corners, N);
    }
    // The inner block ends the blend right after the cube, so the centroid below is drawn outside
    // it.
    TZuzBlendScope Blend(Canvas, Area, FTransp);
    Canvas->Cube(x0, x1, yt, yb, z0, z1, true, 0);
  }
  if (FCentroids->Visible()) {
    // In 3D the centroid is the middle of the bounding box in pixels, not that of a hull: x0 20
    // and x1 60 put it at 40.
    FCentroids->Z = (z0 + z1) / 2;
    FCentroids->PrepareCanvas(Canvas, FCentroids->Brush()->Color());
    FCentroids->Draw((x0 + x1) / 2, (yt + yb) / 2);
  }
}
