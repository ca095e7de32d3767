// Transposing a 3D grid series: X and Z swap for every point while Y and
// the palette stay, the grid's size turns with it, an inactive or
// series-less tool and a freed series leave everything alone, and the tool
// comes back from a component stream with its series.
#include "ToolsTestSupport.h"

#include "chart/core/ChartValueList.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/tools/GridTransposeTool.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Each test starts from a chart that already holds a named surface series and a transpose tool
// linked to it. The transposing tests add points, call the tool, then read the series back as X,
// Y, Z triples in index order, so a changed point order would fail too. The fixture deletes
// neither object itself; both are created with the chart as their constructor argument.
struct TTransposeGridChart {
  TTransposeGridChart()
  {
    S = new TSurfaceSeries(&C);
    S->SetName(QStringLiteral("Seabed"));
    C.AddSeries(S);
    T = new TGridTransposeTool(&C);
    T->SetParentChart(&C);
    T->SetSeries(S);
  }
  std::vector<std::array<double, 3>> Points() const
  {
    std::vector<std::array<double, 3>> Result;
    for (int32_t I = 0; I < S->Count(); ++I)
      Result.push_back({(*S->XValues())[I], (*S->YValues())[I], (*S->ZValues())[I]});
    return Result;
  }
  TImageTChart C;
  TSurfaceSeries* S = nullptr;
  TGridTransposeTool* T = nullptr;
};

// Entries are compared pairwise, so the same entries in another order count as different. Checking
// the sizes first keeps B[I] in range.
bool SamePalette(const TCustom3DPalette& A, const TCustom3DPalette& B)
{
  if (A.size() != B.size())
    return false;
  for (size_t I = 0; I < A.size(); ++I) {
    if (A[I].UpToValue != B[I].UpToValue || A[I].Color != B[I].Color)
      return false;
  }
  return true;
}

} // namespace

TEST(GridTransposeTool, SwapsXAndZOfEveryPointAndKeepsThePalette)
{
  TTransposeGridChart K;
  K.S->AddXYZ(1, 5, 3);
  K.S->AddXYZ(2, 7, 1);
  K.S->ClearPalette();
  K.S->AddPalette(4, clNavy);
  K.S->AddPalette(6, clOlive);
  K.S->AddPalette(9, clMaroon);
  // A copy by value, so it still holds the old entries if the tool alters the series' palette.
  const TCustom3DPalette Before = K.S->Palette();
  K.T->Transpose();
  using P = std::array<double, 3>;
  EXPECT_EQ(K.Points(), (std::vector<P>{{3, 5, 1}, {1, 7, 2}}));
  EXPECT_TRUE(SamePalette(K.S->Palette(), Before));
  // Transposing twice restores the start: (1, 5, 3) became (3, 5, 1) and turns back.
  K.T->Transpose();
  EXPECT_EQ(K.Points(), (std::vector<P>{{1, 5, 3}, {2, 7, 1}}));
}

TEST(GridTransposeTool, TheGridTurnsAQuarter)
{
  TTransposeGridChart K;
  // Two columns (X) of three rows (Z), each Y telling its place.
  for (int32_t X = 1; X <= 2; ++X)
    for (int32_t Z = 1; Z <= 3; ++Z)
      K.S->AddXYZ(X, 10 * X + Z, Z);
  K.T->Transpose();
  EXPECT_EQ(K.S->NumXValues(), 3);
  EXPECT_EQ(K.S->NumZValues(), 2);
  K.C.Draw();
  for (int32_t X = 1; X <= 2; ++X)
    for (int32_t Z = 1; Z <= 3; ++Z) {
      // The old Z is now the first argument: the point added at X 2, Z 3 with Y 23 is found at
      // GetValue(3, 2).
      EXPECT_EQ(K.S->GetValue(Z, X), 10 * X + Z) << X << ',' << Z;
    }
}

TEST(GridTransposeTool, NothingWhenInactiveWithoutSeriesOrAfterTheSeriesWasFreed)
{
  const struct {
    const char* Name;
    bool Active;
    bool WithSeries;
  } Cases[] = {{"inactive", false, true}, {"no series", true, false}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TTransposeGridChart K;
    K.S->AddXYZ(1, 5, 3);
    K.T->SetActive(C.Active);
    if (!C.WithSeries)
      K.T->SetSeries(nullptr);
    K.T->Transpose();
    EXPECT_EQ(K.Points(), (std::vector<std::array<double, 3>>{{1, 5, 3}}));
  }
  TTransposeGridChart K;
  // K.S dangles from here on, so Points() must not be called again.
  delete K.S;
  EXPECT_EQ(K.T->Series(), nullptr);
  K.T->Transpose();
  EXPECT_EQ(K.C.SeriesCount(), 0);
}

TEST(GridTransposeTool, ComesBackFromAStreamWithItsSeries)
{
  TTransposeGridChart From;
  // The tool transposes without being switched on first, so only a false value shows that the flag
  // was streamed.
  From.T->SetActive(false);
  TImageTChart To;
  ToolsReadBack(From.C, To);
  ASSERT_EQ(To.Tools().Count(), 1);
  auto* Back = dynamic_cast<TGridTransposeTool*>(To.Tools().Items(0));
  ASSERT_NE(Back, nullptr);
  EXPECT_FALSE(Back->Active());
  ASSERT_NE(Back->Series(), nullptr);
  EXPECT_EQ(Back->Series()->Name(), QStringLiteral("Seabed"));
  EXPECT_EQ(Back->Series()->ParentChart(), &To);
}
