// The surface nearest tool on a surface in a shown chart, driven by mouse
// moves as a user moves the mouse: the cell under the mouse, its row and
// its column recoloured in every cell order the view can give, nothing
// redone within one cell, the series' own colours back off the surface,
// non-surface series refused, and the tool through a component stream.
#include "ToolsTestSupport.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/series/PointSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/tools/SurfaceNearestTool.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

constexpr int32_t SurfaceSide = 4;

// A shown 3D chart with a 4 x 4 surface (X and Z 1..4, sloping Y) instead
// of the form chart's point series, and a surface nearest tool on it.
struct TSurfaceNearestChart {
  TSurfaceNearestChart()
  {
    delete F.Points;
    F.Points = nullptr;
    F.Chart->SetView3D(true);
    S = new TSurfaceSeries(F.Form.get());
    S->SetName(QStringLiteral("Seabed"));
    F.Chart->AddSeries(S);
    for (int32_t X = 1; X <= SurfaceSide; ++X)
      for (int32_t Z = 1; Z <= SurfaceSide; ++Z)
        S->AddXYZ(X, 2 * X + Z, Z);
    T = new TSurfaceNearestTool(F.Form.get());
    T->SetParentChart(F.Chart);
    T->SetSeries(S);
    T->OnSelectCell = [this](TObject*) { ++Selections; };
  }

  // The pixel in the middle of the cell between grid columns X, X + 1 and
  // rows Z, Z + 1, as the chart last drew it.
  QPoint CellMiddle(int32_t X, int32_t Z)
  {
    S->PrepareCalcPos();
    int32_t SumX = 0, SumY = 0;
    for (const auto& [GX, GZ] : {std::pair{X, Z}, {X + 1, Z}, {X + 1, Z + 1}, {X, Z + 1}}) {
      const int32_t I = S->GridIndexAt(GX, GZ);
      const TPoint P = F.Chart->InternalCanvas()->Calculate3DPosition(S->CalcPointPos(I), S->CalcZPos(I));
      SumX += P.X;
      SumY += P.Y;
    }
    return QPoint(SumX / 4, SumY / 4);
  }

  void Hover(QPoint P)
  {
    F.Move(P, Qt::NoButton);
    QApplication::processEvents();
  }

  TToolFormChart F;
  TSurfaceSeries* S = nullptr;
  TSurfaceNearestTool* T = nullptr;
  int Selections = 0;
};

} // namespace

TEST(SurfaceNearestTool, TheCellUnderTheMouseItsRowAndItsColumnTakeTheToolsColours)
{
  const struct {
    const char* Name;
    bool DepthInverted;
    bool BottomInverted;
  } Views[] = {
      {"front", false, false},
      {"depth axis inverted", true, false},
      {"bottom axis inverted", false, true},
  };
  for (const auto& V : Views) {
    SCOPED_TRACE(V.Name);
    TSurfaceNearestChart K;
    K.F.Chart->DepthAxis()->SetInverted(V.DepthInverted);
    K.F.Chart->BottomAxis()->SetInverted(V.BottomInverted);
    K.F.Paint();
    const struct {
      int32_t X, Z;
    } Cells[] = {{1, 1}, {2, 3}, {3, 2}};
    for (const auto& C : Cells) {
      SCOPED_TRACE(testing::Message() << "cell " << C.X << ',' << C.Z);
      K.Hover(K.CellMiddle(C.X, C.Z));
      ASSERT_NE(K.T->SelectedCell, -1);
      // The cell is marked at its corner of the lower column and the
      // higher row, the corner whose colour the surface paints it with.
      double Row = 0, Col = 0;
      K.T->GetRowCol(Row, Col);
      EXPECT_EQ(Row, C.X);
      EXPECT_EQ(Col + 1, C.Z + 1);
      for (int32_t I = 0; I < K.S->Count(); ++I) {
        const double X = (*K.S->XValues())[I], Z = (*K.S->ZValues())[I];
        const TColor Want = X == C.X && Z == C.Z + 1 ? clRed : X == C.X ? clBlue : Z == C.Z + 1 ? clGreen : clDefault;
        EXPECT_EQ(K.S->InternalColor(I), Want) << "X " << X << " Z " << Z;
      }
    }
    EXPECT_EQ(K.Selections, 3);
    EXPECT_TRUE(K.F.Chart->AutoRepaint());
  }
}

TEST(SurfaceNearestTool, StayingInACellDoesNothingAndLeavingTheSurfaceGivesTheOwnColoursBack)
{
  TSurfaceNearestChart K;
  K.S->SetValueColor(0, clYellow);
  K.T->SetCellColor(0x3366CC);
  K.F.Paint();
  K.Hover(K.CellMiddle(2, 2));
  ASSERT_EQ(K.Selections, 1);
  const int32_t Corner = K.S->GridIndexAt(2, 3);
  EXPECT_EQ(K.S->ValueColor(Corner), TColor(0x3366CC));
  const int Draws = K.F.Chart->Draws;
  K.Hover(K.CellMiddle(2, 2) + QPoint(1, 1));
  EXPECT_EQ(K.Selections, 1);
  EXPECT_EQ(K.F.Chart->Draws, Draws);

  K.Hover(QPoint(3, 3));
  EXPECT_EQ(K.T->SelectedCell, -1);
  EXPECT_EQ(K.Selections, 2);
  EXPECT_GT(K.F.Chart->Draws, Draws);
  for (int32_t I = 0; I < K.S->Count(); ++I)
    EXPECT_EQ(K.S->InternalColor(I), clDefault) << I;
  double Row = 0, Col = 0;
  K.T->GetRowCol(Row, Col);
  EXPECT_EQ(Row, -1);
  EXPECT_EQ(Col, -1);
}

// A chart the program keeps from repainting (AutoRepaint off) repaints
// on its own again once the mouse picked a cell or left the surface, and
// the handler of the selection finds it so.
TEST(SurfaceNearestTool, AMoveThatChangesTheCellLeavesTheChartRepaintingOnItsOwn)
{
  TSurfaceNearestChart K;
  K.F.Paint();
  bool RepaintingAtSelection = false;
  K.T->OnSelectCell = [&](TObject*) { RepaintingAtSelection = K.F.Chart->AutoRepaint(); };
  const struct {
    const char* Name;
    QPoint At;
  } Moves[] = {{"onto a cell", K.CellMiddle(2, 2)}, {"off the surface", QPoint(3, 3)}};
  for (const auto& M : Moves) {
    SCOPED_TRACE(M.Name);
    K.F.Chart->SetAutoRepaint(false);
    RepaintingAtSelection = false;
    K.Hover(M.At);
    EXPECT_TRUE(RepaintingAtSelection);
    EXPECT_TRUE(K.F.Chart->AutoRepaint());
  }
}

TEST(SurfaceNearestTool, OnlyASurfaceSeriesIsTakenAndAnInactiveOrSeriesLessToolDoesNothing)
{
  TSurfaceNearestChart K;
  auto* Points = new TPointSeries(K.F.Form.get());
  K.F.Chart->AddSeries(Points);
  Points->AddXY(1, 1);
  K.T->SetSeries(Points);
  EXPECT_EQ(K.T->Series(), nullptr);
  K.F.Paint();
  K.Hover(K.CellMiddle(1, 1));
  EXPECT_EQ(K.Selections, 0);

  K.T->SetSeries(K.S);
  EXPECT_EQ(K.T->Series(), K.S);
  K.T->SetActive(false);
  K.Hover(K.CellMiddle(2, 1));
  EXPECT_EQ(K.Selections, 0);
  K.T->SetActive(true);
  K.Hover(K.CellMiddle(2, 1));
  EXPECT_EQ(K.Selections, 1);

  // A cell chosen before the points went is not read any more.
  K.S->Clear();
  double Row = 0, Col = 0;
  K.T->GetRowCol(Row, Col);
  EXPECT_EQ(Row, -1);
  EXPECT_EQ(Col, -1);
}

// The tool given another surface (as the editor does) holds no cell of
// the first one: the same cell of the second surface, under the mouse,
// is selected and recoloured there; a surface freed leaves no cell held.
TEST(SurfaceNearestTool, AnotherSurfaceStartsWithoutASelectedCell)
{
  TSurfaceNearestChart K;
  auto* Twin = new TSurfaceSeries(K.F.Form.get());
  K.F.Chart->AddSeries(Twin);
  for (int32_t X = 1; X <= SurfaceSide; ++X)
    for (int32_t Z = 1; Z <= SurfaceSide; ++Z)
      Twin->AddXYZ(X, 2 * X + Z, Z);
  K.F.Paint();
  const QPoint Middle = K.CellMiddle(2, 2);
  K.Hover(Middle);
  const int32_t Held = K.T->SelectedCell;
  ASSERT_NE(Held, -1);
  ASSERT_EQ(K.S->InternalColor(K.S->GridIndexAt(2, 3)), clRed);

  K.T->SetSeries(Twin);
  EXPECT_EQ(K.T->SelectedCell, -1);
  K.Hover(Middle + QPoint(1, 0));
  EXPECT_EQ(K.Selections, 2);
  // The twin holds its points in the same order.
  EXPECT_EQ(K.T->SelectedCell, Held);
  EXPECT_EQ(Twin->InternalColor(Twin->GridIndexAt(2, 3)), clRed);
  EXPECT_EQ(Twin->InternalColor(Twin->GridIndexAt(2, 1)), clBlue);

  // Nor does the tool hold a cell of a surface freed under it.
  delete Twin;
  EXPECT_EQ(K.T->Series(), nullptr);
  EXPECT_EQ(K.T->SelectedCell, -1);
}

TEST(SurfaceNearestTool, ComesBackFromAStreamWithItsColoursAndSeries)
{
  TImageTChart From;
  auto* S = new TSurfaceSeries(&From);
  S->SetName(QStringLiteral("Seabed"));
  From.AddSeries(S);
  S->AddXYZ(1, 1, 1);
  auto* T = new TSurfaceNearestTool(&From);
  T->SetParentChart(&From);
  T->SetSeries(S);
  T->SetCellColor(clYellow);
  T->SetRowColor(clNone);
  T->SetColumnColor(0x102030);
  TImageTChart To;
  ToolsReadBack(From, To);
  ASSERT_EQ(To.Tools().Count(), 1);
  auto* Back = dynamic_cast<TSurfaceNearestTool*>(To.Tools().Items(0));
  ASSERT_NE(Back, nullptr);
  EXPECT_EQ(Back->CellColor(), clYellow);
  EXPECT_EQ(Back->RowColor(), clNone);
  EXPECT_EQ(Back->ColumnColor(), TColor(0x102030));
  ASSERT_NE(Back->Series(), nullptr);
  EXPECT_EQ(Back->Series()->Name(), QStringLiteral("Seabed"));
  EXPECT_EQ(Back->Series()->ParentChart(), &To);
  EXPECT_EQ(Back->SelectedCell, -1);

  // A new tool keeps its defaults through the stream.
  TImageTChart Plain;
  (new TSurfaceNearestTool(&Plain))->SetParentChart(&Plain);
  TImageTChart To2;
  ToolsReadBack(Plain, To2);
  ASSERT_EQ(To2.Tools().Count(), 1);
  auto* Fresh = dynamic_cast<TSurfaceNearestTool*>(To2.Tools().Items(0));
  ASSERT_NE(Fresh, nullptr);
  EXPECT_EQ(Fresh->CellColor(), clRed);
  EXPECT_EQ(Fresh->RowColor(), clBlue);
  EXPECT_EQ(Fresh->ColumnColor(), clGreen);
  EXPECT_EQ(Fresh->Series(), nullptr);
}
