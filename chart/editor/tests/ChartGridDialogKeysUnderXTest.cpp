// The chart grid inside a dialog with a default and a cancel button, on a
// real display: Escape in the cell editor cancels the edit, Return ends it
// with the typed value; neither reaches the dialog's buttons.
#include "EditorTestSupport.h"

#include "chart/editor/ChartGrid.h"
#include "chart/series/LineSeries.h"
#include "platform/Forms.h"
#include "platform/Grids.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

// Edits one line value twice through the same cell: the first edit is dropped with Escape, the
// second kept with Return. Click counters on the two buttons show whether a key got past the cell
// editor. Each step waits for the state the next one needs, and a wait that fails ends the user's
// steps early.
TEST(ChartGridDialogKeysUnderX, EscapeAndReturnStayInTheCellEditor)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Grid dialog"));
  Form->SetBounds(80, 80, 440, 340);
  auto* Grid = new TChartGrid(Form.get());
  Grid->SetParent(Form.get());
  Grid->SetBounds(10, 10, 420, 260);
  int Oks = 0, Cancels = 0;
  auto* Ok = new TButton(Form.get());
  Ok->SetParent(Form.get());
  Ok->SetBounds(250, 290, 80, 25);
  Ok->SetCaption(QStringLiteral("OK"));
  Ok->SetDefault(true);
  Ok->OnClick = [&](TObject*) { ++Oks; };
  auto* Cancel = new TButton(Form.get());
  Cancel->SetParent(Form.get());
  Cancel->SetBounds(340, 290, 80, 25);
  Cancel->SetCaption(QStringLiteral("Cancel"));
  Cancel->SetCancel(true);
  Cancel->OnClick = [&](TObject*) { ++Cancels; };
  Grid->SetChart(&Chart);
  // index, labels, line Y, bar Bar; point 1 of the line.
  const int32_t Col = 2, Row = Grid->FirstRowNum() + 1;
  // Read before any typing, so the check after Escape compares with the chart's own value,
  // whatever that is.
  const double Before = Chart.Line->YValue(1);
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->Handle()); }, "the grid on the screen"))
      return;
    User.Click(User.OnMain([&] {
      const TRect R = Grid->CellRect(Col, Row);
      // The middle of the cell, turned from grid to screen coordinates for the pointer.
      return ToQPoint(Grid->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    }));
    if (!User.WaitFor([&] { return Grid->Focused() && Grid->Col() == Col && Grid->Row() == Row; }, "the cell"))
      return;
    User.Key(QStringLiteral("F2"));
    if (!User.WaitFor([&] { return Grid->InplaceEditor() && Grid->InplaceEditor()->Visible(); }, "the editor open"))
      return;
    // With the old text selected, typing replaces it; otherwise 55 would be added to the digits
    // already there.
    User.OnMain([&] { Grid->InplaceEditor()->SelectAll(); });
    User.Type(QStringLiteral("55"));
    User.Key(QStringLiteral("Escape"));
    if (!User.WaitFor([&] { return !Grid->EditorMode(); }, "the edit cancelled"))
      return;
    // A button click caused by the key could come late; checking at once might find the counter
    // still at 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    User.OnMain([&] {
      EXPECT_EQ(Chart.Line->YValue(1), Before);
      EXPECT_EQ(Cancels, 0);
      EXPECT_TRUE(Form->Visible());
    });
    User.Key(QStringLiteral("F2"));
    if (!User.WaitFor([&] { return Grid->InplaceEditor() && Grid->InplaceEditor()->Visible(); }, "the editor again"))
      return;
    // 66 differs from the dropped 55, so the wait below can't be met by the first edit's text.
    User.OnMain([&] { Grid->InplaceEditor()->SelectAll(); });
    User.Type(QStringLiteral("66"));
    User.Key(QStringLiteral("Return"));
    if (!User.WaitFor([&] { return Chart.Line->YValue(1) == 66; }, "the value written"))
      return;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    User.OnMain([&] { EXPECT_EQ(Oks, 0); });
  });
  // Early returns leave only the lambda, so the grid lets go of the chart here however the steps
  // ended, while both still exist.
  Grid->SetChart(nullptr);
}
