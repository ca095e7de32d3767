// The chart grid's row keys typed on a real display: Down on the last row
// ends an open edit with its value and appends a point, Up drops that
// trailing null point again, Insert appends one to every series and
// Ctrl+Delete deletes the current row's point from every series; Right and
// Left on the last column add and drop a series where the grid may.
#include "EditorTestSupport.h"

#include "chart/editor/ChartGrid.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/Forms.h"
#include "platform/Grids.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(ChartGridRowKeysUnderX, RowsComeAndGoByTheKeys)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Grid rows"));
  Form->SetBounds(80, 80, 440, 340);
  auto* Grid = new TChartGrid(Form.get());
  Grid->SetParent(Form.get());
  Grid->SetBounds(10, 10, 420, 300);
  Grid->SetChart(&Chart);
  // index, labels, line Y, bar Bar; six points each.
  ASSERT_EQ(Grid->ColCount(), 4);
  ASSERT_EQ(Chart.Line->Count(), 6);
  ASSERT_EQ(Chart.Bar->Count(), 6);
  const int32_t LineY = 2;
  const int32_t LastRow = Grid->RowCount() - 1;
  Form->Show();
  struct TStep {
    const char* What;
    const char* Keys;
    // Points of the line and the bar afterwards, and the data rows.
    int32_t Line, Bar, Rows;
    std::function<bool()> Also;
  };
  const TStep Steps[] = {
      {"Down on the last row, editing", "Down", 7, 6, 7,
       [&] { return Chart.Line->YValue(5) == 42 && Chart.Line->IsNull(6) && Grid->Row() == Grid->RowCount() - 1; }},
      {"Up on the trailing null point", "Up", 6, 6, 6, [&] { return Chart.Line->YValue(5) == 42; }},
      {"Insert", "Insert", 7, 7, 7,
       [&] { return Chart.Line->IsNull(6) && Chart.Bar->IsNull(6) && Grid->Row() == Grid->RowCount() - 1; }},
      {"Ctrl+Delete on the inserted row", "ctrl+Delete", 6, 6, 6, [&] { return !Chart.Line->IsNull(5); }},
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->Handle()); }, "the grid on the screen"))
      return;
    User.Click(User.OnMain([&] {
      const TRect R = Grid->CellRect(LineY, LastRow);
      return ToQPoint(Grid->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    }));
    if (!User.WaitFor([&] { return Grid->Focused() && Grid->Col() == LineY && Grid->Row() == LastRow; }, "the cell"))
      return;
    User.Key(QStringLiteral("F2"));
    if (!User.WaitFor([&] { return Grid->InplaceEditor() && Grid->InplaceEditor()->Visible(); }, "the editor open"))
      return;
    User.OnMain([&] { Grid->InplaceEditor()->SelectAll(); });
    User.Type(QStringLiteral("42"));
    for (const TStep& S : Steps) {
      SCOPED_TRACE(S.What);
      User.Key(QString::fromLatin1(S.Keys));
      if (!User.WaitFor(
              [&] {
                return Chart.Line->Count() == S.Line && Chart.Bar->Count() == S.Bar &&
                       Grid->RowCount() == Grid->FirstRowNum() + S.Rows && S.Also();
              },
              S.What))
        return;
    }
  });
  Grid->SetChart(nullptr);
}

// A grid that may add series, typed on a real display: Right on the last
// column adds a series of the last series' kind and moves into its column;
// Left there, while that series has no points, frees it again.
TEST(ChartGridRowKeysUnderX, RightAndLeftOnTheLastColumnAddAndDropASeries)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Grid series"));
  Form->SetBounds(80, 80, 440, 340);
  auto* Grid = new TChartGrid(Form.get());
  Grid->SetParent(Form.get());
  Grid->SetBounds(10, 10, 420, 300);
  Grid->SetAllowInsertSeries(true);
  Grid->SetChart(&Chart);
  // index, labels, line Y, bar Bar.
  ASSERT_EQ(Grid->ColCount(), 4);
  ASSERT_EQ(Chart.SeriesCount(), 2);
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->Handle()); }, "the grid on the screen"))
      return;
    User.Click(User.OnMain([&] {
      const TRect R = Grid->CellRect(3, Grid->FirstRowNum());
      return ToQPoint(Grid->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    }));
    if (!User.WaitFor([&] { return Grid->Focused() && Grid->Col() == 3; }, "the bar's column"))
      return;
    User.Key(QStringLiteral("Right"));
    if (!User.WaitFor([&] { return Chart.SeriesCount() == 3 && Grid->ColCount() == 5 && Grid->Col() == 4; },
                      "a third series and its column"))
      return;
    User.OnMain([&] {
      TChartSeries* Added = Chart.GetSeries(2);
      EXPECT_EQ(Added->ClassName(), Chart.Bar->ClassName());
      EXPECT_EQ(Added->Count(), 0);
      EXPECT_FALSE(Added->Name().isEmpty());
    });
    User.Key(QStringLiteral("Left"));
    User.WaitFor([&] { return Chart.SeriesCount() == 2 && Grid->ColCount() == 4; }, "the empty series gone");
    // The bar's column is the last again, and the bar has points: Left
    // only moves the cursor.
    User.OnMain([&] { Grid->SetCol(3); });
    User.Key(QStringLiteral("Left"));
    User.WaitFor([&] { return Grid->Col() == 2; }, "the cursor on the line's column");
    EXPECT_EQ(User.OnMain([&] { return Chart.SeriesCount(); }), 2);
  });
  Grid->SetChart(nullptr);
}
