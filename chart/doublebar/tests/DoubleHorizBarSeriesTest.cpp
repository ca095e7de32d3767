// The double horizontal bar: the split margin while active, the left half
// in its inner chart left of the category labels, inverted axes on both
// halves, deleting and clearing both halves, the gallery samples and
// entry, the chart file round trip that finds the left half again (and
// files whose sub-chart holds no left half), and the picture on both
// canvases.
#include "chart/doublebar/DoubleHorizBarSeries.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/io/ChartFile.h"
#include "chart/series/LineSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "chart/tools/SubChartTool.h"
#include "platform/ClassRegistry.h"
#include "rtl/RtlMath.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Three age groups, women on the left and men on the right; the legend
// hidden, so that the right half keeps room for its bars and marks.
TDoubleHorizBarSeries* AddPyramid(TCustomChart& C)
{
  C.Legend()->SetVisible(false);
  auto* S = Add<TDoubleHorizBarSeries>(C);
  S->Add(30, 20, QStringLiteral("0-19"));
  S->Add(25, 35, QStringLiteral("20-59"));
  S->Add(15, 10, QStringLiteral("60+"));
  return S;
}

std::vector<String> LabelsOf(const TChartSeries* S)
{
  std::vector<String> Result;
  for (int32_t I = 0; I < S->Count(); ++I)
    Result.push_back(S->XLabel(I));
  return Result;
}

std::vector<double> BarValues(const TChartSeries* S)
{
  std::vector<double> Result;
  for (int32_t I = 0; I < S->Count(); ++I)
    Result.push_back(S->MandatoryValueList->GetValue(I));
  return Result;
}

int32_t SubChartTools(const TCustomAxisPanel& C)
{
  int32_t N = 0;
  for (TZuzCustomTool* T : C.Tools().Items())
    N += dynamic_cast<TSubChartTool*>(T) ? 1 : 0;
  return N;
}

// The chart read back from the chart file of A.
std::unique_ptr<TImageTChart> ReloadChart(TImageTChart& A)
{
  RegisterDoubleHorizBarSeries();
  TMemoryStream Stream;
  SaveChartToStream(&A, Stream);
  Stream.SetPosition(0);
  auto B = std::make_unique<TImageTChart>();
  LoadChartFromStream(B.get(), Stream);
  return B;
}

TDoubleHorizBarSeries* DoubleBarOf(const TCustomAxisPanel& C, int32_t Index = 0)
{
  return dynamic_cast<TDoubleHorizBarSeries*>(C.GetSeries(Index));
}

} // namespace

TEST(DoubleHorizBar, ANewSeriesSplitsThePercentMarginAndFillsTheLeftOfTheLabels)
{
  TImageTChart C(400, 250);
  ASSERT_EQ(C.MarginUnits(), muPercent);
  auto* S = AddPyramid(C);
  EXPECT_EQ(C.MarginLeft(), 50);
  C.Draw();
  TSubChart* Sub = S->SubChartTool()->Charts()->Items(0);
  EXPECT_EQ(Sub->Left(), 0);
  EXPECT_EQ(Sub->Top(), 0);
  EXPECT_EQ(Sub->Height(), C.Height());
  // The right half starts at half the chart's width; the left one ends
  // where the centred category labels begin (their size is measured
  // before the layout, within a pixel of the drawn one).
  EXPECT_NEAR(Sub->Width(), 200 - C.LeftAxis()->SizeLabels(), 1);
  EXPECT_GT(C.ChartRect.Left, 200);
  TChart* Inner = S->LeftChart();
  EXPECT_TRUE(Inner->CustomChartRect());
  EXPECT_EQ(C.LeftAxis()->LabelsAlign(), alCenter);
  // The left half's longest bar reaches its axis at the split.
  THorizBarSeries* L = S->LeftSeries();
  EXPECT_EQ(L->GetVertAxis(), Inner->RightAxis());
  EXPECT_LE(L->CalcXPos(0), L->GetOriginPos(0));
  EXPECT_GE(S->CalcXPos(1), S->GetOriginPos(1));
  EXPECT_FALSE(S->SubChartTool()->ShowInEditor());
}

TEST(DoubleHorizBar, DeactivatingGivesTheMarginBackAndANewSplitSetsIt)
{
  TImageTChart C;
  auto* S = AddPyramid(C);
  S->SetSplit(40);
  EXPECT_EQ(C.MarginLeft(), 40);
  S->SetActive(false);
  EXPECT_EQ(C.MarginLeft(), 3);
  EXPECT_FALSE(S->SubChartTool()->Active());
  // Setting the split puts it into the host's margin, the same split
  // again too.
  S->SetSplit(30);
  EXPECT_EQ(C.MarginLeft(), 30);
  C.SetMarginLeft(3);
  S->SetSplit(30);
  EXPECT_EQ(C.MarginLeft(), 30);
  S->SetActive(true);
  EXPECT_EQ(C.MarginLeft(), 30);
  EXPECT_TRUE(S->SubChartTool()->Active());
  S->SetActive(false);
  EXPECT_EQ(C.MarginLeft(), 3);
}

TEST(DoubleHorizBar, InvertedAxesTurnBothHalves)
{
  for (const bool Inverted : {false, true}) {
    SCOPED_TRACE(Inverted);
    TImageTChart C;
    auto* S = AddPyramid(C);
    S->SetInvHoriz(Inverted);
    S->SetInvVert(Inverted);
    C.Draw();
    THorizBarSeries* L = S->LeftSeries();
    EXPECT_EQ(S->GetInvHoriz(), Inverted);
    EXPECT_EQ(S->GetInvVert(), Inverted);
    // Drawing copies the axes over and keeps the left half mirrored.
    EXPECT_EQ(L->GetHorizAxis()->Inverted(), !Inverted);
    EXPECT_EQ(L->GetVertAxis()->Inverted(), Inverted);
    EXPECT_EQ(S->CalcXPos(1) > S->GetOriginPos(1), !Inverted);
    EXPECT_EQ(L->CalcXPos(1) < L->GetOriginPos(1), !Inverted);
    // The first category at the bottom, or at the top when inverted, on
    // the same row in both halves.
    EXPECT_EQ(S->CalcYPos(0) > S->CalcYPos(2), !Inverted);
    for (int32_t I = 0; I < 3; ++I)
      EXPECT_NEAR(L->CalcYPos(I), S->CalcYPos(I), 1) << I;
  }
}

TEST(DoubleHorizBar, DeleteAndClearActOnBothHalves)
{
  TImageTChart C;
  auto* S = AddPyramid(C);
  S->Add(5, 4, QStringLiteral("80+"));
  THorizBarSeries* L = S->LeftSeries();
  S->Delete(2);
  const std::vector<String> Left3{QStringLiteral("0-19"), QStringLiteral("20-59"), QStringLiteral("80+")};
  EXPECT_EQ(LabelsOf(S), Left3);
  EXPECT_EQ(LabelsOf(L), Left3);
  EXPECT_EQ(BarValues(S), (std::vector<double>{20, 35, 4}));
  EXPECT_EQ(BarValues(L), (std::vector<double>{30, 25, 5}));
  // A point added to the right half alone has no left partner to delete.
  S->THorizBarSeries::Add(7, QStringLiteral("right only"));
  EXPECT_NO_THROW(S->Delete(3));
  EXPECT_EQ(L->Count(), 3);
  S->SetColorEachPoint(true);
  EXPECT_TRUE(L->ColorEachPoint());
  S->Clear();
  EXPECT_EQ(S->Count(), 0);
  EXPECT_EQ(L->Count(), 0);
}

TEST(DoubleHorizBar, SampleValuesGiveTheLeftHalfAShareOfEachRightBar)
{
  TImageTChart C;
  auto* S = Add<TDoubleHorizBarSeries>(C);
  SetRandSeed(7);
  S->FillSampleValues(3);
  S->FillSampleValues(8);
  THorizBarSeries* L = S->LeftSeries();
  ASSERT_EQ(S->Count(), 8);
  ASSERT_EQ(L->Count(), 8);
  EXPECT_EQ(LabelsOf(L), LabelsOf(S));
  bool Shorter = false;
  for (int32_t I = 0; I < 8; ++I) {
    const double R = S->MandatoryValueList->GetValue(I), V = L->MandatoryValueList->GetValue(I);
    EXPECT_GE(V, 0) << I;
    EXPECT_LE(V, R) << I;
    Shorter = Shorter || V < R;
    EXPECT_EQ(L->InternalColor(I), clDefault);
  }
  EXPECT_TRUE(Shorter);
}

TEST(DoubleHorizBar, TheGalleryPreviewFormatsTheLeftHalfAlike)
{
  TImageTChart C;
  auto* S = Add<TDoubleHorizBarSeries>(C);
  S->PrepareForGallery();
  THorizBarSeries* L = S->LeftSeries();
  EXPECT_EQ(L->Count(), S->Count());
  EXPECT_GT(L->Count(), 0);
  EXPECT_EQ(L->BarWidthPercent(), 85);
  EXPECT_EQ(L->DarkPen(), 130);
  EXPECT_EQ(L->GetVertAxis(), S->LeftChart()->RightAxis());
  EXPECT_TRUE(L->GetHorizAxis()->Inverted());
  EXPECT_FALSE(C.Title()->AdjustFrame());
  // The gallery's 3D switch reaches the host, whose view turns
  // orthogonal.
  for (const bool In3D : {true, false}) {
    C.SetView3D(!In3D);
    C.View3DOptions()->SetOrthogonal(false);
    S->GalleryChanged3D(In3D);
    EXPECT_EQ(C.View3D(), In3D);
    EXPECT_TRUE(C.View3DOptions()->Orthogonal());
  }
}

TEST(DoubleHorizBar, TheGalleryOffersItOnceOnTheStandardPage)
{
  RegisterDoubleHorizBarSeries();
  RegisterDoubleHorizBarSeries();
  int32_t Entries = 0;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    if (T->SeriesClass != ClassInfoFor<TDoubleHorizBarSeries>())
      continue;
    ++Entries;
    EXPECT_EQ(*T->Description, QStringLiteral("Double Horiz. Bar"));
    EXPECT_EQ(T->GalleryPage, &ZuzMsg_GalleryStandard);
    EXPECT_EQ(T->NumGallerySeries, 1);
  }
  EXPECT_EQ(Entries, 1);
  EXPECT_EQ(TDoubleHorizBarSeries(nullptr).GetEditorClass(), QStringLiteral("TDoubleHorizBarEditor"));
}

TEST(DoubleHorizBar, AChartFileReloadsBothHalvesWithTheSavedSubChart)
{
  TImageTChart A;
  auto* S = AddPyramid(A);
  S->SetSplit(40);
  S->SetInvHoriz(true);
  A.Draw();
  auto B = ReloadChart(A);
  ASSERT_EQ(B->SeriesCount(), 1);
  auto* R = DoubleBarOf(*B);
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->SplitSize(), 40);
  EXPECT_EQ(B->MarginLeft(), 40);
  EXPECT_TRUE(R->GetInvHoriz());
  // The left half is the one kept in the file, not a new one.
  EXPECT_EQ(SubChartTools(*B), 1);
  ASSERT_NE(R->SubChartTool(), nullptr);
  EXPECT_GE(B->Tools().IndexOf(R->SubChartTool()), 0);
  EXPECT_FALSE(R->SubChartTool()->ShowInEditor());
  THorizBarSeries* L = R->LeftSeries();
  EXPECT_EQ(L->ParentChart(), R->LeftChart());
  EXPECT_EQ(BarValues(R), (std::vector<double>{20, 35, 10}));
  EXPECT_EQ(BarValues(L), (std::vector<double>{30, 25, 15}));
  EXPECT_EQ(LabelsOf(L), LabelsOf(R));
  EXPECT_FALSE(L->GetHorizAxis()->Inverted());
  B->Draw();
  EXPECT_GT(L->CalcXPos(0), L->GetOriginPos(0));
  // The adopted half keeps its categories out of the left labels.
  String Text = QStringLiteral("0-19");
  ASSERT_TRUE(R->LeftChart()->OnGetAxisLabel);
  R->LeftChart()->OnGetAxisLabel(L->GetVertAxis(), L, 0, Text);
  EXPECT_EQ(Text, QStringLiteral(" "));
}

TEST(DoubleHorizBar, TwoDoubleBarsInAChartFileEachFindTheirOwnHalf)
{
  TImageTChart A;
  AddPyramid(A);
  auto* Second = Add<TDoubleHorizBarSeries>(A);
  Second->Add(1, 2, QStringLiteral("only"));
  auto B = ReloadChart(A);
  ASSERT_EQ(B->SeriesCount(), 2);
  EXPECT_EQ(SubChartTools(*B), 2);
  EXPECT_NE(DoubleBarOf(*B, 0)->SubChartTool(), DoubleBarOf(*B, 1)->SubChartTool());
  EXPECT_EQ(BarValues(DoubleBarOf(*B, 0)->LeftSeries()), (std::vector<double>{30, 25, 15}));
  EXPECT_EQ(BarValues(DoubleBarOf(*B, 1)->LeftSeries()), (std::vector<double>{1}));
}

TEST(DoubleHorizBar, AFileWhoseSubChartHoldsNoLeftHalfGetsANewOne)
{
  const struct {
    const char* Name;
    std::function<void(TSubChartTool*)> Fill;
    int32_t InnerSeries;
  } Cases[] = {
      {"no inner chart", [](TSubChartTool*) {}, -1},
      {"an empty inner chart", [](TSubChartTool* T) { T->Charts()->AddChart(QStringLiteral("Empty")); }, 0},
      {"another kind",
       [](TSubChartTool* T) {
         TChart* Inner = T->Charts()->AddChart(QStringLiteral("Lines"));
         auto* Line = new TLineSeries(Inner);
         Inner->AddSeries(Line);
         Line->AddXY(1, 2);
       },
       1},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart A;
    auto* S = Add<TDoubleHorizBarSeries>(A);
    // Only the right half: the file keeps no left half of this series.
    S->THorizBarSeries::Add(5, QStringLiteral("a"));
    auto* Foreign = new TSubChartTool(&A);
    Foreign->SetParentChart(&A);
    K.Fill(Foreign);
    std::unique_ptr<TImageTChart> B;
    ASSERT_NO_THROW(B = ReloadChart(A));
    auto* R = DoubleBarOf(*B);
    ASSERT_NE(R, nullptr);
    ASSERT_NE(R->SubChartTool(), nullptr);
    EXPECT_EQ(SubChartTools(*B), 2);
    auto* Kept = dynamic_cast<TSubChartTool*>(B->Tools().Items(0));
    ASSERT_NE(Kept, nullptr);
    EXPECT_NE(R->SubChartTool(), Kept);
    if (K.InnerSeries >= 0) {
      ASSERT_EQ(Kept->Charts()->Count(), 1);
      EXPECT_EQ(Kept->Charts()->Items(0)->Chart()->SeriesCount(), K.InnerSeries);
    }
    THorizBarSeries* L = R->LeftSeries();
    EXPECT_EQ(L->ParentChart(), R->LeftChart());
    EXPECT_EQ(L->Count(), 0);
    EXPECT_NO_THROW(B->Draw());
  }
}

TEST(DoubleHorizBar, TheLeftHalfGoesWithTheSeries)
{
  TImageTChart C;
  auto* S = AddPyramid(C);
  // The left series freed with its inner chart's doing: a new half.
  delete S->LeftSeries();
  THorizBarSeries* L = S->LeftSeries();
  EXPECT_EQ(L->ParentChart(), S->LeftChart());
  EXPECT_EQ(SubChartTools(C), 1);
  delete S;
  EXPECT_EQ(SubChartTools(C), 0);
  EXPECT_EQ(C.MarginLeft(), 3);
  // A chart freed with its double bar frees the half once.
  auto D = std::make_unique<TImageTChart>();
  AddPyramid(*D)->LeftSeries();
  D.reset();
}

TEST(DoubleHorizBar, Picture)
{
  for (const bool In3D : {false, true})
    CheckChartGoldens({In3D ? "doublebar_3d" : "doublebar_2d", In3D, 400, 250, [](TImageTChart& C) { AddPyramid(C); }});
}

// Before each drawing the inner chart takes the host's 3D view and walls
// (less its side walls) and the left series this series' axis and mark
// settings, the axes keeping where they stand; the inner chart follows the
// host's colour palette from the start and when the series moves.
TEST(DoubleHorizBar, TheLeftHalfLooksLikeTheRightOne)
{
  TImageTChart C;
  C.SetColorPaletteIndex(5);
  auto* S = AddPyramid(C);
  TChart* Inner = S->LeftChart();
  THorizBarSeries* L = S->LeftSeries();
  EXPECT_EQ(Inner->ColorPaletteIndex(), 5);

  C.SetView3D(true);
  C.SetChart3DPercent(33);
  C.View3DOptions()->SetElevation(321);
  C.Walls()->Back()->SetColor(0x123456);
  C.Walls()->Left()->SetVisible(true);
  C.Walls()->Right()->SetVisible(true);
  S->Marks()->SetVisible(false);
  S->GetVertAxis()->Grid()->SetVisible(false);
  S->GetHorizAxis()->SetLabelsAngle(90);
  const bool InnerRightSide = L->GetVertAxis()->OtherSide();
  C.Draw();
  EXPECT_TRUE(Inner->View3D());
  EXPECT_EQ(Inner->Chart3DPercent(), 33);
  EXPECT_EQ(Inner->View3DOptions()->Elevation(), 321);
  EXPECT_EQ(Inner->Walls()->Back()->Color(), TColor(0x123456));
  EXPECT_FALSE(Inner->Walls()->Left()->Visible());
  EXPECT_FALSE(Inner->Walls()->Right()->Visible());
  EXPECT_FALSE(L->Marks()->Visible());
  EXPECT_FALSE(L->GetVertAxis()->Grid()->Visible());
  EXPECT_EQ(L->GetHorizAxis()->LabelsAngle(), 90);
  EXPECT_EQ(L->GetVertAxis()->OtherSide(), InnerRightSide) << "the left half's axis stays at the split";
  EXPECT_EQ(L->GetVertAxis(), Inner->RightAxis());
  EXPECT_TRUE(L->GetHorizAxis()->Inverted()) << "still mirrored";

  TImageTChart Other;
  Other.SetColorPaletteIndex(7);
  S->SetParentChart(&Other);
  EXPECT_EQ(Inner->ColorPaletteIndex(), 7);
  EXPECT_EQ(S->GetVertAxis()->LabelsAlign(), alCenter);
  EXPECT_EQ(C.MarginLeft(), 3) << "the chart left behind gets its margin back";
  EXPECT_EQ(Other.MarginLeft(), 50);
}

// What the user set on a double bar comes back from a chart file, the
// values the defaults would not give too.
TEST(DoubleHorizBar, SettingsComeBackFromAChartFile)
{
  const struct {
    const char* Name;
    std::function<void(TDoubleHorizBarSeries*)> Set;
    std::function<void(TDoubleHorizBarSeries*, TCustomAxisPanel&)> Check;
  } Cases[] = {
      {"inverted vertically", [](TDoubleHorizBarSeries* S) { S->SetInvVert(true); },
       [](TDoubleHorizBarSeries* S, TCustomAxisPanel&) {
         EXPECT_TRUE(S->GetInvVert());
         EXPECT_TRUE(S->LeftSeries()->GetVertAxis()->Inverted());
       }},
      {"inverted horizontally", [](TDoubleHorizBarSeries* S) { S->SetInvHoriz(true); },
       [](TDoubleHorizBarSeries* S, TCustomAxisPanel&) {
         EXPECT_TRUE(S->GetInvHoriz());
         EXPECT_FALSE(S->LeftSeries()->GetHorizAxis()->Inverted()) << "the left half mirrors the right one";
       }},
      {"no split", [](TDoubleHorizBarSeries* S) { S->SetSplit(0); },
       [](TDoubleHorizBarSeries* S, TCustomAxisPanel& C) {
         EXPECT_EQ(S->SplitSize(), 0);
         EXPECT_EQ(C.MarginLeft(), 0);
       }},
      {"inactive", [](TDoubleHorizBarSeries* S) { S->SetActive(false); },
       [](TDoubleHorizBarSeries* S, TCustomAxisPanel& C) {
         EXPECT_FALSE(S->Active());
         EXPECT_EQ(C.MarginLeft(), 3);
         ASSERT_NE(S->SubChartTool(), nullptr);
         EXPECT_FALSE(S->SubChartTool()->Active());
       }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart A;
    auto* S = AddPyramid(A);
    K.Set(S);
    auto B = ReloadChart(A);
    auto* R = DoubleBarOf(*B);
    ASSERT_NE(R, nullptr);
    K.Check(R, *B);
  }
}
