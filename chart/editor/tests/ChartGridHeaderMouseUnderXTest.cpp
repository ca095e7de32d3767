// The chart grid's header on a real display: a press on a field name picks
// the whole column below it and a second press the current row's cell of
// it; a press left of the series blocks picks nothing; a double click on a
// series symbol recolours that series (the pointer read from the screen,
// as the grid reads it), and one on its title does not.
#include "EditorTestSupport.h"

#include "chart/canvasctl/EditColor.h"
#include "chart/editor/ChartGrid.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/Forms.h"
#include "platform/Grids.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"

#include <QScopeGuard>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QPoint GridCellPoint(const TCustomChartGrid* Grid, int32_t Col, int32_t Row, int32_t DX, int32_t DY)
{
  const TRect R = Grid->CellRect(Col, Row);
  return ToQPoint(Grid->ClientToScreen(TPoint{R.Left + DX, R.Top + DY}));
}

QPoint GridCellMiddle(const TCustomChartGrid* Grid, int32_t Col, int32_t Row)
{
  const TRect R = Grid->CellRect(Col, Row);
  return GridCellPoint(Grid, Col, Row, (R.Right - R.Left) / 2, (R.Bottom - R.Top) / 2);
}

TEST(ChartGridHeaderMouseUnderX, FieldNamesPickColumnsAndSymbolsRecolourTheirSeries)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Grid header"));
  Form->SetBounds(80, 80, 560, 320);
  auto* Grid = new TChartGrid(Form.get());
  Grid->SetParent(Form.get());
  Grid->SetBounds(10, 10, 540, 300);
  Grid->SetShowXValues(cgsYes);
  Grid->SetChart(&Chart);
  // index, labels, line X, line Y, bar X, bar Bar; rows 0 (series) and 1
  // (field names) fixed.
  ASSERT_EQ(Grid->ColCount(), 6);
  ASSERT_EQ(Grid->FixedRows(), 2);
  ASSERT_EQ(Grid->FixedCols(), 1);
  const int32_t FirstData = Grid->FirstRowNum();
  const int32_t LastRow = Grid->RowCount() - 1;
  std::vector<TColor> Asked;
  const auto OldDialog = ZuzColorDialog;
  const auto Restore = qScopeGuard([&] { ZuzColorDialog = OldDialog; });
  ZuzColorDialog = [&Asked](TComponent*, TColor& Colour, TColorDialogOptions, std::vector<TColor>&) {
    Asked.push_back(Colour);
    Colour = static_cast<TColor>(0x00336699);
    return true;
  };
  const TColor BarBefore = Chart.Bar->SeriesColor();
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->Handle()); }, "the grid on the screen"))
      return;
    User.Click(User.OnMain([&] { return GridCellMiddle(Grid, 3, FirstData + 2); }));
    if (!User.WaitFor([&] { return Grid->Col() == 3 && Grid->Row() == FirstData + 2; }, "the current cell"))
      return;
    struct TPress {
      const char* Name;
      int32_t Col, Row;
      TGridRect Picked;
    };
    const TGridRect Cell{3, FirstData + 2, 3, FirstData + 2};
    const TPress Presses[] = {
        {"a field name picks its column", 4, 1, TGridRect{4, FirstData, 4, LastRow}},
        // The grid's current cell is the far corner of a selection set.
        {"the same name again picks the current row's cell", 4, 1, TGridRect{4, LastRow, 4, LastRow}},
        {"another field name", 5, 1, TGridRect{5, FirstData, 5, LastRow}},
        {"a series title picks its column", 2, 0, TGridRect{2, FirstData, 2, LastRow}},
    };
    for (const TPress& P : Presses) {
      SCOPED_TRACE(P.Name);
      User.Click(User.OnMain([&] { return GridCellMiddle(Grid, P.Col, P.Row); }));
      User.WaitFor([&] { return Grid->Selection() == P.Picked; }, P.Name, 3000);
      User.OnMain([&] {
        const TGridRect S = Grid->Selection();
        EXPECT_EQ(S, P.Picked) << S.Left << "," << S.Top << "," << S.Right << "," << S.Bottom << " row " << Grid->Row();
      });
      // Double clicks would recolour, not pick: the next press waits.
      User.Move(User.OnMain([&] { return GridCellMiddle(Grid, 3, FirstData + 4); }));
      QThread::msleep(600);
    }
    // Not a series column: the labels column's name and the index column.
    User.OnMain([&] { Grid->SetSelection(Cell); });
    for (const int32_t Col : {0, 1}) {
      User.Click(User.OnMain([&] { return GridCellMiddle(Grid, Col, 1); }));
      QThread::msleep(300);
      User.OnMain([&] { EXPECT_EQ(Grid->Selection(), Cell) << "column " << Col; });
      QThread::msleep(600);
    }
    // The bar's symbol: the dialog opens on the bar's colour and its answer
    // becomes the bar's colour; the column is not picked by the press.
    User.DoubleClick(User.OnMain([&] { return GridCellPoint(Grid, 4, 0, 8, 8); }));
    if (!User.WaitFor([&] { return Asked.size() == 1; }, "the colour asked for the bar"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Asked[0], BarBefore);
      EXPECT_EQ(Chart.Bar->SeriesColor(), static_cast<TColor>(0x00336699));
      EXPECT_EQ(Grid->Selection(), Cell);
    });
    QThread::msleep(600);
    // The bar's title, away from its symbol: no colour is asked for.
    User.DoubleClick(User.OnMain([&] { return GridCellPoint(Grid, 4, 0, 40, 8); }));
    QThread::msleep(500);
    User.OnMain([&] { EXPECT_EQ(Asked.size(), 1u); });
  });
  Grid->SetChart(nullptr);
}

} // namespace
