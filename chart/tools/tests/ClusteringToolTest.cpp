// The clustering tool on a chart: the points' colours, the statistics, the
// drawing of hulls, cubes, centres and centroids, and the chart stream.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/ClusteringTool.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/Exceptions.h"
#include "rtl/RtlMath.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A point series with a third value list, which makes the clustering 3D.
class TClusterZSeries : public TPointSeries {
public:
  explicit TClusterZSeries(TComponent* AOwner) : TPointSeries(AOwner)
  {
    // The Z column sits beside the X and Y lists that TPointSeries already has. AddXYZ fills it,
    // so it gets one value for each point added that way.
    FZ = new TChartValueList(this, QStringLiteral("Z"));
  }
  // Z is handed over with SetTempValue before AddXY adds the point, so it is already waiting when
  // the row is made. Swapping the two calls would leave each Z one point late.
  void AddXYZ(double X, double Y, double Z)
  {
    FZ->SetTempValue(Z);
    AddXY(X, Y);
  }

private:
  TChartValueList* FZ;
};

// Three groups of points, well apart.
const double ClusterXY[][3] = {{1, 10, 1},   {2, 12, 2},   {1.5, 14, 1}, {2.5, 11, 2}, {6, 50, 8},   {7, 55, 9},
                               {6.5, 48, 8}, {7.5, 52, 9}, {9, 20, 4},   {9.5, 24, 5}, {8.5, 22, 4}, {9.2, 18, 5}};

// Adds the twelve points of ClusterXY in order, so the groups are indices 0 to 3, 4 to 7 and 8 to
// 11. Tests that name a point by its index rely on this order.
template <class S>
S* AddClusterSeries(TCustomAxisPanel& C)
{
  auto* Series = new S(&C);
  C.AddSeries(Series);
  Series->Pointer()->SetStyle(psRectangle);
  for (const auto& P : ClusterXY) {
    // The choice has to be made at compile time: TPointSeries has no AddXYZ, so a plain if would
    // not compile for it. For that series the third number of each row is ignored.
    if constexpr (std::is_same_v<S, TClusterZSeries>)
      Series->AddXYZ(P[0], P[1], P[2]);
    else
      Series->AddXY(P[0], P[1]);
  }
  return Series;
}

// S may be nullptr for tests that need only the settings. Three clusters match the three groups in
// ClusterXY, where a new tool would ask for five. The method stays k-means, and nothing is
// clustered until a test calls Execute.
TClusteringTool* AddClusteringTool(TCustomAxisPanel& C, TChartSeries* S)
{
  auto* T = new TClusteringTool(&C);
  T->SetParentChart(&C);
  T->SetSeries(S);
  T->KMeans()->SetNumClusters(3);
  T->Hierarchical()->SetNumClusters(3);
  return T;
}

// A named series and clustering tool, set up by Set, written to a chart
// stream and read back into Back: the tool read back, or nullptr.
TClusteringTool* ClusteringToolReadBack(const std::function<void(TClusteringTool&)>& Set, TImageTChart& Back)
{
  // This source chart ends with the function, so the returned tool is the one in Back and can be
  // used only while Back lives.
  TImageTChart C;
  TPointSeries* S = AddClusterSeries<TPointSeries>(C);
  S->SetName(QStringLiteral("Soundings"));
  TClusteringTool* T = AddClusteringTool(C, S);
  T->SetName(QStringLiteral("Clusters1"));
  // Set runs after the helper's own settings and can override them, the cluster counts of 3
  // included.
  Set(*T);
  ToolsReadBack(C, Back);
  // Guards the access to item 0. A missing tool and one of another class both end as nullptr, so
  // callers need a single ASSERT_NE before they use the result.
  if (Back.Tools().Count() != 1)
    return nullptr;
  return dynamic_cast<TClusteringTool*>(Back.Tools().Items()[0]);
}

} // namespace

// Both charts carry the same series and differ only in the tool. Execute is never called, so there
// is no result to draw or to colour by, and the two images must match pixel for pixel.
TEST(ClusteringTool, ANewToolDrawsNothing)
{
  auto Plain = ToolGoldenEmptyChart(false, false);
  AddClusterSeries<TPointSeries>(*Plain);
  Plain->Draw();
  auto C = ToolGoldenEmptyChart(false, false);
  AddClusteringTool(*C, AddClusterSeries<TPointSeries>(*C));
  C->Draw();
  EXPECT_EQ(C->Image, Plain->Image);
}

TEST(ClusteringTool, PointsTakeTheirClustersColoursAndMethodsSwitchThem)
{
  auto C = ToolGoldenEmptyChart(false, false);
  TPointSeries* S = AddClusterSeries<TPointSeries>(*C);
  TClusteringTool* T = AddClusteringTool(*C, S);
  T->SetMethod(cmHierarchical);
  const TCluster* Root = T->Execute();
  ASSERT_EQ(Root->Count(), 3);
  int32_t Coloured = 0;
  for (int32_t I = 0; I < 3; ++I) {
    // Every point of the cluster's subtree, merged clusters included.
    std::function<void(const TCluster*)> Check = [&](const TCluster* Node) {
      // Only nodes with an index of 0 or more stand for a point of the series. A merged node is
      // passed over here, and its children are visited below.
      if (Node->Data->Index >= 0) {
        EXPECT_EQ(S->ValueColor(Node->Data->Index), C->GetDefaultColor(I)) << "point " << Node->Data->Index;
        ++Coloured;
      }
      for (int32_t K = 0; K < Node->Count(); ++K)
        Check(Node->Get(K));
    };
    Check(Root->Get(I));
  }
  // The walk alone would pass if points were absent from the tree; the total of 12 shows they were
  // reached.
  EXPECT_EQ(Coloured, S->Count());
  // No k-means result yet: every point back in the series colour.
  T->SetMethod(cmKMeans);
  for (int32_t I = 0; I < S->Count(); ++I)
    EXPECT_EQ(S->ValueColor(I), S->SeriesColor()) << "point " << I;
  // The hierarchical result outlives the switch to k-means, so going back colours the points again
  // without another Execute.
  T->SetMethod(cmHierarchical);
  EXPECT_EQ(S->ValueColor(0), C->GetDefaultColor(0));
  T->SetColorEach(false);
  EXPECT_EQ(S->ValueColor(0), S->SeriesColor());
}

TEST(ClusteringTool, TheRestOfQTIsColouredButNotDrawn)
{
  auto C = ToolGoldenEmptyChart(false, false);
  TPointSeries* S = AddClusterSeries<TPointSeries>(*C);
  TClusteringTool* T = AddClusteringTool(*C, S);
  T->SetMethod(cmQT);
  // No group can have a diameter below zero, so no cluster forms and all points land in the
  // undefined rest, the single child of the root.
  T->QTClustering()->SetMaxDiameter(-1);
  // With full opacity a hull would show as exact fuchsia pixels. At the usual transparency of 75
  // the colour would be blended, and a count of zero would prove nothing.
  T->SetTransparency(0);
  T->Brush()->SetColor(clFuchsia);
  C->Draw();
  const TCluster* Root = T->Execute();
  ASSERT_EQ(Root->Count(), 1);
  EXPECT_TRUE(TBaseClustering::IsUndefined(Root->Get(0)));
  // The rest is child 0 of the root, hence default colour 0. Point 5 stands in for the others.
  EXPECT_EQ(S->ValueColor(5), C->GetDefaultColor(0));
  C->Draw();
  EXPECT_EQ(CountColor(C->Image, clFuchsia), 0) << "no hull for the rest";
}

TEST(ClusteringTool, Statistics)
{
  struct TCase {
    const char* Name;
    std::vector<std::pair<double, double>> Points;
    double CoVariance, Correlation;
  };
  // CoVariance is the plain sum of products of deviations, not divided by the count. For the
  // rising line the means are 2.5 and 5, so it is 4.5 + 0.5 + 0.5 + 4.5 = 10, and the correlation
  // is 10 / sqrt(5 * 20) = 1. With one X value that quotient would be 0 / 0, and the expected
  // correlation is 1.
  const TCase Cases[] = {
      {"a rising line", {{1, 2}, {2, 4}, {3, 6}, {4, 8}}, 10, 1},
      {"one X value", {{5, 1}, {5, 2}, {5, 9}}, 0, 1},
      {"scattered", {{1, 3}, {2, 1}, {3, 4}, {4, 5}}, 4.5, 4.5 / std::sqrt(5.0 * 8.75)},
  };
  for (const TCase& K : Cases) {
    TImageTChart C;
    auto* S = new TPointSeries(&C);
    C.AddSeries(S);
    for (const auto& [X, Y] : K.Points)
      S->AddXY(X, Y);
    TClusteringTool* T = AddClusteringTool(C, S);
    // One cluster holds the whole case, so its statistics can be compared with figures worked out
    // over all the points.
    T->KMeans()->SetNumClusters(1);
    const TCluster* Root = T->Execute();
    ASSERT_EQ(Root->Count(), 1) << K.Name;
    const TClusterStats St = T->GetStats(Root->Get(0));
    EXPECT_NEAR(St.CoVariance, K.CoVariance, 1e-9) << K.Name;
    EXPECT_NEAR(St.Correlation, K.Correlation, 1e-9) << K.Name;
    // Measured from the centre in values: the mean of the points.
    double MX = 0, MY = 0, Want = 0;
    // The rising line gives 5 from X and 20 from Y, so the wanted sum of squares is 25.
    for (const auto& [X, Y] : K.Points) {
      MX += X / K.Points.size();
      MY += Y / K.Points.size();
    }
    for (const auto& [X, Y] : K.Points)
      Want += (X - MX) * (X - MX) + (Y - MY) * (Y - MY);
    EXPECT_NEAR(St.SumOfSquares, Want, 1e-3) << K.Name;
  }
  // A cluster without points gives zero for all three figures, its correlation included, unlike
  // the 1 expected for points that share one X.
  TCluster Empty;
  TXYZData Centre;
  Empty.Data = &Centre;
  TImageTChart C;
  const TClusterStats Z = AddClusteringTool(C, nullptr)->GetStats(&Empty);
  EXPECT_EQ(Z.CoVariance, 0);
  EXPECT_EQ(Z.Correlation, 0);
  EXPECT_EQ(Z.SumOfSquares, 0);
}

TEST(ClusteringTool, ALambdaOfZeroIsRefused)
{
  TImageTChart C;
  TClusteringTool* T = AddClusteringTool(C, nullptr);
  EXPECT_EQ(T->MinkowskiLambda(), 3);
  // Moving away from the initial 3 first lets the last check tell a kept value from one reset to
  // the default.
  T->SetMinkowskiLambda(2);
  EXPECT_THROW(
      {
        try {
          // EXPECT_THROW checks only the type, so the message is compared in an inner handler,
          // which must throw again for the outer macro to see the exception.
          T->SetMinkowskiLambda(0);
        } catch (const Exception& X) {
          EXPECT_EQ(X.Message(), QStringLiteral("Minkowski Lambda cannot be zero"));
          throw;
        }
      },
      Exception);
  EXPECT_EQ(T->MinkowskiLambda(), 2);
}

TEST(ClusteringTool, HullsCentresAndCentroidsOnBothCanvases)
{
  for (const bool GDIPlus : {false, true})
    for (const bool View3D : {false, true}) {
      const QString Name = QStringLiteral("clustering_%1_%2")
                               .arg(View3D ? QStringLiteral("3d") : QStringLiteral("2d"),
                                    GDIPlus ? QStringLiteral("gdiplus") : QStringLiteral("gdi"));
      SCOPED_TRACE(Name.toStdString());
      auto C = ToolGoldenEmptyChart(GDIPlus, View3D);
      // The two branches give unrelated pointer types; casting one to the common base lets the
      // conditional operator convert the other.
      TChartSeries* S = View3D ? static_cast<TChartSeries*>(AddClusterSeries<TClusterZSeries>(*C))
                               : AddClusterSeries<TPointSeries>(*C);
      TClusteringTool* T = AddClusteringTool(*C, S);
      T->SetMethod(cmHierarchical);
      T->Centers()->SetVisible(true);
      T->Centroids()->SetVisible(true);
      T->SetTransparency(50);
      // Drawing alone does not cluster, so without this call the image would hold only the points.
      T->Execute();
      C->Draw();
      EXPECT_GOLDEN(C->Image, Name, 8, 12);
    }
}

TEST(ClusteringTool, StoredWithTheChart)
{
  // The values set below differ from those of a new tool, so a setting lost on the way would read
  // back as its default and fail.
  TImageTChart Back;
  TClusteringTool* B = ClusteringToolReadBack(
      [](TClusteringTool& T) {
        T.SetMethod(cmQT);
        T.SetDistance(dmManhattan);
        T.SetLinkage(lmWard);
        T.SetMinkowskiLambda(2.5f);
        T.SetTransparency(30);
        T.SetShowBounds(false);
        T.SetColorEach(false);
        T.KMeans()->SetMaxIterations(7);
        T.QTClustering()->SetMaxDiameter(4.5);
        T.QTClustering()->SetMinCount(2);
        T.Hierarchical()->SetNumClusters(4);
        T.Centers()->SetVisible(true);
        T.Centers()->SetSize(6);
      },
      Back);
  ASSERT_NE(B, nullptr);
  // The reference must lead to the series read into Back, since the source chart and its series
  // are gone by now.
  EXPECT_EQ(B->Series(), Back.GetSeries(0));
  EXPECT_EQ(B->Method(), cmQT);
  EXPECT_EQ(B->Distance(), dmManhattan);
  EXPECT_EQ(B->Linkage(), lmWard);
  // Linkage is set once on the tool, yet each of the three algorithms must report it after
  // reading.
  EXPECT_EQ(B->Hierarchical()->Linkage(), lmWard);
  EXPECT_FLOAT_EQ(B->MinkowskiLambda(), 2.5f);
  EXPECT_EQ(B->Transparency(), 30);
  EXPECT_FALSE(B->ShowBounds());
  EXPECT_FALSE(B->ColorEach());
  EXPECT_EQ(B->KMeans()->MaxIterations(), 7);
  // Comes from the helper, not from the default of 5.
  EXPECT_EQ(B->KMeans()->NumClusters(), 3);
  EXPECT_DOUBLE_EQ(B->QTClustering()->MaxDiameter(), 4.5);
  EXPECT_EQ(B->QTClustering()->MinCount(), 2);
  EXPECT_EQ(B->Hierarchical()->NumClusters(), 4);
  EXPECT_EQ(B->KMeans()->Linkage(), lmWard);
  EXPECT_EQ(B->QTClustering()->Linkage(), lmWard);
  EXPECT_TRUE(B->Centers()->Visible());
  EXPECT_EQ(B->Centers()->Size(), 6);
  EXPECT_FALSE(B->Centroids()->Visible());
  EXPECT_EQ(B->Centroids()->Brush()->Color(), clLime);
}

TEST(ClusteringTool, NewToolSettings)
{
  TImageTChart C;
  // Made without the helper, which would already have changed the cluster counts.
  auto* T = new TClusteringTool(&C);
  EXPECT_TRUE(T->ColorEach());
  EXPECT_EQ(T->Distance(), dmEuclidean);
  EXPECT_EQ(T->Linkage(), lmNone);
  EXPECT_EQ(T->Method(), cmKMeans);
  EXPECT_EQ(T->MinkowskiLambda(), 3);
  EXPECT_TRUE(T->ShowBounds());
  EXPECT_EQ(T->Transparency(), 75);
  EXPECT_EQ(T->Brush()->Color(), clWhite);
  EXPECT_EQ(T->Hierarchical()->NumClusters(), 5);
  EXPECT_EQ(T->KMeans()->NumClusters(), 5);
  EXPECT_EQ(T->KMeans()->MaxIterations(), 1000);
  EXPECT_EQ(T->QTClustering()->MinCount(), 1);
  EXPECT_EQ(T->QTClustering()->MaxDiameter(), 1.0);
  EXPECT_EQ(T->KMeans()->Threads, 1);
  const std::pair<TSeriesPointer*, TColor> Pointers[] = {{T->Centers(), clRed}, {T->Centroids(), clLime}};
  for (const auto& [P, Color] : Pointers) {
    EXPECT_FALSE(P->Visible());
    EXPECT_FALSE(P->Pen()->Visible());
    EXPECT_EQ(P->Size(), 4);
    EXPECT_EQ(P->Style(), psCircle);
    EXPECT_EQ(P->Brush()->Color(), Color);
  }
  EXPECT_EQ(T->GetEditorClass(), QStringLiteral("TClusteringToolEditor"));
  EXPECT_EQ(T->Description(), QStringLiteral("Clustering"));
  EXPECT_EQ(T->LongDescription(), QStringLiteral("Perform \"clustering\" on your data."));
}

TEST(ClusteringTool, FreedSeriesIsForgotten)
{
  TImageTChart C;
  TPointSeries* S = AddClusterSeries<TPointSeries>(C);
  TClusteringTool* T = AddClusteringTool(C, S);
  T->SetMethod(cmHierarchical);
  ASSERT_EQ(T->Execute()->Count(), 3);
  // The tool and its provider each refer to the series, and both must let go of it. Clearing only
  // the tool would leave the algorithms reading freed memory through the provider.
  delete S;
  EXPECT_EQ(T->Series(), nullptr);
  EXPECT_EQ(T->Provider()->Series(), nullptr) << "the provider kept the freed series";
  EXPECT_EQ(T->Clusters()->Count(), 0) << "a series change clears the result";
  // The algorithms run on the provider alone: nothing is left to read.
  EXPECT_EQ(T->KMeans()->Execute()->Count(), 0);
  // Nothing is compared here; the paint just has to get through a tool that has lost its series.
  C.Draw();
}

TEST(ClusteringTool, PointersDrawOnTheToolsChart)
{
  // The series given before the chart, and the tool moved to another chart
  // whose series it then clusters: the centres are drawn wherever the tool
  // is.
  auto First = ToolGoldenEmptyChart(false, false);
  auto Second = ToolGoldenEmptyChart(false, false);
  TPointSeries* S1 = AddClusterSeries<TPointSeries>(*First);
  TPointSeries* S2 = AddClusterSeries<TPointSeries>(*Second);
  // The helper is avoided because it sets the chart before the series, and this test needs the
  // opposite order.
  auto* T = new TClusteringTool(First.get());
  T->SetSeries(S1);
  T->SetParentChart(First.get());
  // Without hulls and cluster colours, the centres, red by default, are the only source of red
  // pixels.
  T->SetShowBounds(false);
  T->SetColorEach(false);
  T->Centers()->SetVisible(true);
  T->Centers()->SetSize(6);
  T->SetMethod(cmHierarchical);
  T->Hierarchical()->SetNumClusters(3);
  T->Execute();
  First->Draw();
  EXPECT_GT(CountColor(First->Image, clRed), 0) << "series set before the chart";
  T->SetParentChart(Second.get());
  T->SetSeries(S2);
  T->Execute();
  // The first chart is painted again so that its image shows the state after the move, not the
  // centres drawn earlier.
  First->Draw();
  Second->Draw();
  EXPECT_GT(CountColor(Second->Image, clRed), 0) << "tool moved to another chart";
  EXPECT_EQ(CountColor(First->Image, clRed), 0) << "nothing left on the first chart";
}

TEST(ClusteringTool, NewPointsLeaveNoResultOnTheOldCopy)
{
  // Another method's run fetches the points again when the series has
  // more: the results made on the old copy cannot stay, their leaves were
  // in it.
  auto C = ToolGoldenEmptyChart(false, false);
  TPointSeries* S = AddClusterSeries<TPointSeries>(*C);
  TClusteringTool* T = AddClusteringTool(*C, S);
  T->SetMethod(cmHierarchical);
  ASSERT_EQ(T->Execute()->Count(), 3);
  for (int32_t I = 0; I < 200; ++I)
    S->AddXY(100 + I, 5);
  T->SetMethod(cmQT);
  // The algorithms share one provider, so this QT run, finding 212 points instead of 12, also
  // invalidates the hierarchical result.
  T->Execute();
  EXPECT_EQ(T->Hierarchical()->Clusters()->Count(), 0);
  T->SetMethod(cmHierarchical);
  for (int32_t I = 0; I < S->Count(); ++I)
    EXPECT_EQ(S->ValueColor(I), S->SeriesColor()) << "point " << I;
  T->Centers()->SetVisible(true);
  // Draws visible centres while the current method has no result; it only has to complete.
  C->Draw();
}

TEST(ClusteringTool, PointsAreFetchedAgainOnlyWhenTheirCountChanges)
{
  // Point 0 moved far from its group: at the same count the old copy is
  // clustered, one point more fetches every value again.
  TImageTChart C;
  TPointSeries* S = AddClusterSeries<TPointSeries>(C);
  TClusteringTool* T = AddClusteringTool(C, S);
  T->SetMethod(cmHierarchical);
  T->Execute();
  S->YValues()->SetValue(0, 1000);
  // Gives the position under the root of the cluster whose subtree holds the point, or -1 if none
  // does. Comparing two positions tells whether two points share a cluster.
  const auto GroupOf = [&](const TCluster* Root, int32_t Index) {
    for (int32_t I = 0; I < Root->Count(); ++I) {
      bool Found = false;
      std::function<void(const TCluster*)> Walk = [&](const TCluster* N) {
        Found = Found || N->Data->Index == Index;
        for (int32_t K = 0; K < N->Count(); ++K)
          Walk(N->Get(K));
      };
      Walk(Root->Get(I));
      if (Found)
        return I;
    }
    return -1;
  };
  const TCluster* Root = T->Execute();
  ASSERT_EQ(Root->Count(), 3);
  EXPECT_EQ(GroupOf(Root, 0), GroupOf(Root, 1)) << "same count: the old values";
  // The count goes from 12 to 13, so the changed Y is read at last: point 0 is now at (1, 1000),
  // far from point 1 at (2, 12).
  S->AddXY(1000, 1000);
  Root = T->Execute();
  ASSERT_EQ(Root->Count(), 3);
  EXPECT_NE(GroupOf(Root, 0), GroupOf(Root, 1)) << "one point more: the new values";
}
// The tool starts its brush, its pointers' pens and colours away from the
// classes' own defaults: values set back to those class defaults, and the
// other values next to a default, must come back from a chart file.
TEST(ClusteringTool, ValuesNextToTheDefaultsSurviveTheChartFile)
{
  TImageTChart Back;
  TClusteringTool* B = ClusteringToolReadBack(
      [](TClusteringTool& T) {
        T.SetTransparency(0);
        T.Brush()->SetColor(clDefault);
        T.Pen()->SetVisible(false);
        T.Centers()->Pen()->SetVisible(true);
        T.Centers()->Brush()->SetColor(clDefault);
        T.Centroids()->SetStyle(psRectangle);
        T.Centroids()->Brush()->SetColor(clGray);
        // The helper has set 3, so this puts the count back to the tool's own default.
        T.KMeans()->SetNumClusters(5);
      },
      Back);
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(B->Transparency(), 0);
  EXPECT_EQ(B->Brush()->Color(), clDefault);
  EXPECT_FALSE(B->Pen()->Visible());
  EXPECT_TRUE(B->Centers()->Pen()->Visible());
  EXPECT_EQ(B->Centers()->Brush()->Color(), clDefault);
  EXPECT_EQ(B->Centroids()->Style(), psRectangle);
  EXPECT_EQ(B->Centroids()->Brush()->Color(), clGray);
  EXPECT_EQ(B->KMeans()->NumClusters(), 5);
  // The untouched defaults read back as the tool starts them.
  EXPECT_FALSE(B->Centroids()->Pen()->Visible());
  EXPECT_EQ(B->Centers()->Size(), 4);
  EXPECT_EQ(B->Centers()->Style(), psCircle);
}

// A copy of a tool (the editor's duplicate) carries every setting, the
// algorithms' and the pointers' included.
TEST(ClusteringTool, AssignCopiesEverySetting)
{
  TImageTChart C;
  TClusteringTool* A = AddClusteringTool(C, nullptr);
  A->SetShowBounds(false);
  A->Centers()->SetVisible(true);
  A->Centers()->Pen()->SetVisible(true);
  A->Centroids()->SetSize(7);
  A->Centroids()->Brush()->SetColor(clNavy);
  A->SetColorEach(false);
  A->SetMethod(cmHierarchical);
  A->SetTransparency(10);
  // The source's values differ from a new tool's, so any that Assign skipped would show up in B as
  // a default.
  A->SetDistance(dmChebyshev);
  A->SetMinkowskiLambda(1.5f);
  A->SetLinkage(lmAverage);
  // Different counts, 9 here and 8 for k-means, would also reveal the two being mixed up.
  A->Hierarchical()->SetNumClusters(9);
  A->KMeans()->SetNumClusters(8);
  A->KMeans()->SetMaxIterations(12);
  A->QTClustering()->SetMinCount(3);
  A->QTClustering()->SetMaxDiameter(2.25);
  A->Brush()->SetColor(clYellow);
  auto* B = new TClusteringTool(&C);
  B->Assign(A);
  EXPECT_FALSE(B->ShowBounds());
  EXPECT_TRUE(B->Centers()->Visible());
  EXPECT_TRUE(B->Centers()->Pen()->Visible());
  EXPECT_EQ(B->Centroids()->Size(), 7);
  EXPECT_EQ(B->Centroids()->Brush()->Color(), clNavy);
  EXPECT_FALSE(B->ColorEach());
  EXPECT_EQ(B->Method(), cmHierarchical);
  EXPECT_EQ(B->Transparency(), 10);
  EXPECT_EQ(B->Distance(), dmChebyshev);
  EXPECT_FLOAT_EQ(B->MinkowskiLambda(), 1.5f);
  // Checked on each algorithm, because a copy that updated only the tool's own linkage would leave
  // them with the old one.
  for (const TBaseClustering* Algorithm :
       {static_cast<TBaseClustering*>(B->Hierarchical()), static_cast<TBaseClustering*>(B->KMeans()),
        static_cast<TBaseClustering*>(B->QTClustering())})
    EXPECT_EQ(Algorithm->Linkage(), lmAverage);
  EXPECT_EQ(B->Hierarchical()->NumClusters(), 9);
  EXPECT_EQ(B->KMeans()->NumClusters(), 8);
  EXPECT_EQ(B->KMeans()->MaxIterations(), 12);
  EXPECT_EQ(B->QTClustering()->MinCount(), 3);
  EXPECT_DOUBLE_EQ(B->QTClustering()->MaxDiameter(), 2.25);
  EXPECT_EQ(B->Brush()->Color(), clYellow);
}
