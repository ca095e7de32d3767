// A series' side lists and styles: sparse labels and pictures, detail
// series aggregated into a master, the selection and hover indexes with
// their repaints, and the tests that decide what the stored data carries.
#include "CoreTestSupport.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/LabelsList.h"
#include "chart/core/SeriesDetail.h"
#include "chart/core/ZuzPictureList.h"
#include "chart/core/ZuzSelected.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

QStringList LabelsOf(const TLabelsList& L)
{
  QStringList R;
  for (int32_t I = 0; I < L.Count(); ++I)
    R << L.GetLabel(I);
  return R;
}

// The label of the point a picture stands at; "none" when it stands at
// no point.
QString PictureLabel(const TChartSeries& S, const TZuzPicture* P)
{
  const TZuzPictureList* L = S.PicturesIfAny();
  const int32_t I = L ? L->IndexOf(P) : -1;
  return I < 0 || I >= S.Count() ? QStringLiteral("none") : S.XLabel(I);
}

} // namespace

TEST(SeriesAuxiliary, LabelsAreSparse)
{
  TQuietSeries S(nullptr);
  TLabelsList& L = *S.Labels();
  L.SetLabel(5, QStringLiteral("x"));
  EXPECT_EQ(LabelsOf(L), (QStringList{{}, {}, {}, {}, {}, QStringLiteral("x")}));
  EXPECT_FALSE(L.IAnyEmpty);
  EXPECT_EQ(L.GetLabel(99), QString());

  // An empty label past the end changes nothing but is remembered.
  L.Clear();
  L.SetLabel(0, QStringLiteral("a"));
  L.SetLabel(1, QStringLiteral("b"));
  L.SetLabel(3, QString());
  EXPECT_EQ(L.Count(), 2);
  EXPECT_TRUE(L.IAnyEmpty);

  // Inserting past the end grows to the index; inserting inside moves up.
  L.InsertLabel(4, QStringLiteral("e"));
  EXPECT_EQ(LabelsOf(L), (QStringList{QStringLiteral("a"), QStringLiteral("b"), {}, {}, QStringLiteral("e")}));
  L.InsertLabel(1, QStringLiteral("ab"));
  EXPECT_EQ(L.GetLabel(2), QStringLiteral("b"));
  L.DeleteLabel(10);
  EXPECT_EQ(L.Count(), 6);
  EXPECT_EQ(L.IndexOfLabel(QStringLiteral("AB"), false), 1);
  EXPECT_EQ(L.IndexOfLabel(QStringLiteral("AB"), true), -1);
  // An empty text on an empty list inserts nothing.
  L.Clear();
  EXPECT_FALSE(L.IAnyEmpty);
  L.InsertLabel(0, QString());
  EXPECT_EQ(L.Count(), 0);
  EXPECT_TRUE(L.IAnyEmpty);
}

TEST(SeriesAuxiliary, DeletingPointsDeletesOnlyTheLabelsThatExist)
{
  TQuietSeries S(nullptr);
  for (int I = 0; I < 20; ++I)
    S.AddXY(I, I);
  EXPECT_EQ(S.Labels()->Count(), 0);
  for (int I = 0; I < 12; ++I)
    S.SetXLabel(I, QStringLiteral("L%1").arg(I));
  ASSERT_EQ(S.Labels()->Count(), 12);
  S.Delete(10, 5);
  EXPECT_EQ(S.Count(), 15);
  EXPECT_EQ(S.Labels()->Count(), 10);
  EXPECT_EQ(S.XLabel(9), QStringLiteral("L9"));
  EXPECT_EQ(S.XLabel(10), QString());
}

TEST(SeriesAuxiliary, PicturesAreSparseAndOwned)
{
  TQuietSeries S(nullptr);
  TZuzPictureList& P = *S.Pictures();
  auto* A = new TZuzPicture();
  P.Put(3, A);
  EXPECT_EQ(P.Count(), 4);
  EXPECT_EQ(P.Get(3), A);
  EXPECT_EQ(P.Get(0), nullptr);
  EXPECT_EQ(P.Get(10), nullptr);
  EXPECT_EQ(P.IndexOf(A), 3);
  P.Insert(0, new TZuzPicture());
  EXPECT_EQ(P.IndexOf(A), 4);
  P.Delete(0);
  P.Delete(99);
  EXPECT_EQ(P.IndexOf(A), 3);
  P.Put(3, nullptr);
  EXPECT_EQ(P.Get(3), nullptr);
  EXPECT_EQ(P.IndexOf(A), -1);
  TZuzPictureList Empty(nullptr);
  Empty.Insert(0, nullptr);
  EXPECT_EQ(Empty.Count(), 0);
}

TEST(SeriesAuxiliary, PicturesFollowTheirPoints)
{
  TQuietSeries S(nullptr);
  const auto AddPoint = [&S](double X) { S.AddXY(X, X, QStringLiteral("L%1").arg(X)); };
  for (double X : {10.0, 20.0, 30.0, 40.0})
    AddPoint(X);
  auto* At20 = new TZuzPicture();
  auto* At40 = new TZuzPicture();
  S.Pictures()->Put(1, At20);
  S.Pictures()->Put(3, At40);
  const struct {
    const char* Name;
    std::function<void()> Do;
  } Steps[] = {
      {"a point added before them", [&] { AddPoint(5); }},
      {"a point added between them", [&] { AddPoint(25); }},
      {"the first point deleted", [&] { S.Delete(0); }},
      {"a run before them deleted", [&] { S.Delete(0, 1); }},
      {"sorted by label, descending", [&] { S.SortByLabels(loDescending); }},
  };
  for (const auto& K : Steps) {
    SCOPED_TRACE(K.Name);
    K.Do();
    EXPECT_EQ(PictureLabel(S, At20), QStringLiteral("L20"));
    EXPECT_EQ(PictureLabel(S, At40), QStringLiteral("L40"));
    EXPECT_LE(S.Pictures()->Count(), S.Count());
  }
  // A series that copies these points copies their pictures with them.
  TQuietSeries Copy(nullptr);
  Copy.XValues()->SetOrder(loNone);
  Copy.AddValues(&S);
  ASSERT_EQ(Copy.Count(), S.Count());
  for (int32_t I = 0; I < S.Count(); ++I) {
    const TZuzPicture* Own = S.Pictures()->Get(I);
    const TZuzPicture* Copied = Copy.PicturesIfAny() ? Copy.PicturesIfAny()->Get(I) : nullptr;
    EXPECT_EQ(Copied != nullptr, Own != nullptr) << I;
    EXPECT_TRUE(!Copied || Copied != Own) << I;
  }
  // Cleared points take their pictures with them; new points have none.
  S.Clear();
  EXPECT_EQ(S.Pictures()->Count(), 0);
  S.AddXY(1, 1);
  S.AddXY(2, 2);
  EXPECT_EQ(S.Pictures()->Get(0), nullptr);
  EXPECT_EQ(S.Pictures()->Get(1), nullptr);
}

TEST(SeriesAuxiliary, DetailSeriesAggregateIntoTheMaster)
{
  TQuietSeries Master(nullptr);
  TSeriesDetail D(&Master);
  TChartSeries* A = D.CreateNew(&Master);
  A->SetTitle(QStringLiteral("North"));
  for (double V : {3.0, 1.0, 2.0})
    A->Add(V);
  TChartSeries* B = D.CreateNew(&Master);
  B->SetTitle(QStringLiteral("South"));
  EXPECT_EQ(A->ParentSeries, &Master);
  struct Case {
    TDetailAggregate Aggregate;
    double North, South;
  };
  const Case Cases[] = {
      {daSum, 6, 0}, {daCount, 3, 0}, {daAverage, 2, 0}, {daMin, 1, 0}, {daMax, 3, 0},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(int(K.Aggregate));
    D.SetAggregate(K.Aggregate);
    D.ReCalculate();
    ASSERT_EQ(Master.Count(), 2);
    EXPECT_DOUBLE_EQ(Master.YValues()->GetValue(0), K.North);
    EXPECT_DOUBLE_EQ(Master.YValues()->GetValue(1), K.South);
    EXPECT_EQ(Master.XLabel(1), QStringLiteral("South"));
  }
  // After deleting a value the sum covers the rest only.
  D.SetAggregate(daSum);
  A->Delete(0);
  D.ReCalculate();
  EXPECT_DOUBLE_EQ(Master.YValues()->GetValue(0), 3);
  EXPECT_EQ(Master.Count(), 2);
}

TEST(SeriesAuxiliary, TheMasterFollowsItsDetailSeries)
{
  TQuietSeries Master(nullptr);
  TSeriesDetail* D = Master.Detail();
  TChartSeries* A = D->CreateNew(&Master);
  TChartSeries* B = D->CreateNew(&Master);
  A->AddArray({1, 2, 3});
  B->AddArray({7});
  D->ReCalculate();
  ASSERT_EQ(Master.Count(), 2);
  const struct {
    const char* Name;
    std::function<void()> Do;
    double A, B;
  } Steps[] = {
      {"a value added", [&] { A->Add(4); }, 10, 7},
      {"a value deleted", [&] { A->Delete(0); }, 9, 7},
      {"the other detail cleared", [&] { B->Clear(); }, 9, 0},
      {"the aggregate changed", [&] { D->SetAggregate(daMax); }, 4, 0},
      {"a value added under the new aggregate", [&] { B->Add(5); }, 4, 5},
      // A detail that follows no change leaves its point alone.
      {"a value added to a detail that follows nothing",
       [&] {
         A->SetRecalcOptions(0);
         A->Add(50);
       },
       4, 5},
  };
  for (const auto& K : Steps) {
    SCOPED_TRACE(K.Name);
    K.Do();
    ASSERT_EQ(Master.Count(), 2);
    EXPECT_DOUBLE_EQ(Master.YValue(0), K.A);
    EXPECT_DOUBLE_EQ(Master.YValue(1), K.B);
  }
  // A detail series of a list other than its master's leaves the master
  // alone, even beyond the master's points.
  TSeriesDetail Other(&Master);
  Other.CreateNew(&Master)->Add(3);
  EXPECT_DOUBLE_EQ(Master.YValue(0), 4);
}

TEST(SeriesAuxiliary, DetailSeriesLiveAndDieWithTheirPoints)
{
  // The master owns its detail series as components, so its component
  // count tells how many of them are alive.
  auto* Master = new TQuietSeries(nullptr);
  TSeriesDetail* D = Master->Detail();
  std::vector<TChartSeries*> Details;
  for (double V : {1.0, 2.0, 3.0}) {
    Details.push_back(D->CreateNew(Master));
    Details.back()->Add(V);
  }
  D->ReCalculate();
  ASSERT_EQ(Master->ComponentCount(), 3);

  // A freed detail series leaves the list: the master frees the others
  // once (a freed series left in the list was freed again).
  delete Details[0];
  ASSERT_EQ(D->Count(), 2);
  EXPECT_EQ(D->Items(0), Details[1]);

  // Deleting a point frees its detail series; the later ones move up and
  // still feed their own points.
  Master->Delete(0);
  ASSERT_EQ(D->Count(), 1);
  EXPECT_EQ(D->Items(0), Details[2]);
  EXPECT_EQ(Master->ComponentCount(), 1);
  Details[2]->Add(10);
  ASSERT_EQ(Master->Count(), 2);
  EXPECT_DOUBLE_EQ(Master->YValue(0), 13);

  // Clearing the master frees the detail list with its series.
  Master->Clear();
  EXPECT_EQ(Master->DetailIfAny(), nullptr);
  EXPECT_EQ(Master->ComponentCount(), 0);
  Master->Detail()->CreateNew(Master);
  delete Master;
}

TEST(SeriesAuxiliary, WhatTheStoredDataMustCarry)
{
  struct Case {
    const char* Name;
    std::vector<double> X;
    bool Expected;
  };
  const Case Cases[] = {
      {"0, 1, 2", {0, 1, 2}, false},
      {"0, 1, 3", {0, 1, 3}, true},
      {"1, 2, 3", {1, 2, 3}, true},
      {"0, 2, 2", {0, 2, 2}, true},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TQuietSeries S(nullptr);
    S.XValues()->SetOrder(loNone);
    for (double X : K.X)
      S.AddXY(X, 1);
    EXPECT_EQ(HasNoMandatoryValues(&S), K.Expected);
  }
  TQuietSeries S(nullptr);
  S.SetSeriesColor(clRed);
  S.AddXY(0, 1, QString(), clRed);
  S.AddXY(1, 1);
  EXPECT_FALSE(HasColors(&S));
  EXPECT_FALSE(HasLabels(&S));
  S.AddXY(2, 1, QStringLiteral("x"), clBlue);
  EXPECT_TRUE(HasColors(&S));
  EXPECT_TRUE(HasLabels(&S));
}

TEST(SeriesAuxiliary, SelectionIndexesRepaintOnlyWhenShown)
{
  TImageChart C;
  int Repaints = 0;
  C.OnInvalidate = [&] { ++Repaints; };
  TZuzSelected Sel(&C);
  EXPECT_EQ(Sel.ItemIndex(), -1);
  EXPECT_EQ(Sel.HoverIndex(), -1);
  EXPECT_FALSE(Sel.Visible());
  EXPECT_EQ(Sel.Hover()->Font()->Color(), TColor(0x0000FF));
  EXPECT_EQ(Sel.Hover()->Pen()->Width(), 3);
  struct Step {
    const char* Name;
    std::function<void()> Do;
    int Repaints;
  };
  const Step Steps[] = {
      {"item, selection hidden", [&] { Sel.SetItemIndex(2); }, 0},
      {"hover, hover shown", [&] { Sel.SetHoverIndex(4); }, 1},
      {"the same hover index", [&] { Sel.SetHoverIndex(4); }, 1},
      {"item, selection shown",
       [&] {
         Sel.SetVisible(true);
         Repaints = 1;
         Sel.SetItemIndex(3);
       },
       2},
      {"hover, hover hidden",
       [&] {
         Sel.Hover()->SetVisible(false);
         Repaints = 2;
         Sel.SetHoverIndex(5);
       },
       2},
  };
  Sel.Hover()->SetVisible(true);
  Repaints = 0;
  for (const Step& K : Steps) {
    SCOPED_TRACE(K.Name);
    K.Do();
    EXPECT_EQ(Repaints, K.Repaints);
  }
  EXPECT_EQ(Sel.ItemIndex(), 3);
  EXPECT_EQ(Sel.HoverIndex(), 5);
}

// Without case, a label is looked up with both texts in upper case (the
// expected results are Python's str.upper comparisons).
TEST(SeriesAuxiliary, LabelsAreFoundInUpperCase)
{
  struct Case {
    const char* Label;
    const char* Wanted;
    bool CaseSensitive;
    int32_t Expected;
  };
  const Case Cases[] = {
      {"Cast", "CAST", false, 1},     {"Cast", "CAST", true, -1},
      {"Kılıç", "KILIÇ", false, 1},   {"Kılıç", "KILIÇ", true, -1},
      {"Straße", "STRAßE", false, 1}, {"Straße", "STRASSE", false, -1}, // upper case letter by letter: ß stays ß
      {"Cast", "Cast", true, 1},      {"Cast", "Cost", false, -1},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(std::string(K.Label) + " / " + K.Wanted + (K.CaseSensitive ? ", with case" : ", without case"));
    TQuietSeries S(nullptr);
    TLabelsList& L = *S.Labels();
    L.SetLabel(0, QStringLiteral("first"));
    L.SetLabel(1, QString::fromUtf8(K.Label));
    EXPECT_EQ(L.IndexOfLabel(QString::fromUtf8(K.Wanted), K.CaseSensitive), K.Expected);
  }
}
