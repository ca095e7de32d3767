// A chart dragged by the user onto another chart, with real mouse presses
// and moves on a real X display under a window manager (XSession.h): the
// tools of the dragged chart hear the drag begin and end, those of the
// chart under it hear it pass and drop.
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzCustomTool.h"

#include "platform/Forms.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"

#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Writes down the drags it hears; takes a drop left of TakesLeftOf.
class TDragHearingTool : public TZuzCustomTool {
public:
  using TZuzCustomTool::TZuzCustomTool;
  // Accept is only ever raised here, so a refusal leaves whatever value the caller passed in. The
  // drop itself is logged but decides nothing; the answer is given while the drag passes over.
  void ChartDragDropEvent(TChartDragDropEvent AEvent, TObject* Source, int32_t X, int32_t Y, TDragState, bool& Accept,
                          TObject*&) override
  {
    // Indexed by the event's numeric value, so the order of these words must follow the order of
    // TChartDragDropEvent.
    static const char* Events[] = {"over", "drop", "start", "end"};
    // The suffix depends on the tool's own chart: a drag from the left chart reads "start 100,100
    // from this chart" in that chart's tool, but plain "drop 50,120" in the other's.
    Log << QStringLiteral("%1 %2,%3%4")
               .arg(QLatin1String(Events[AEvent]))
               .arg(X)
               .arg(Y)
               .arg(Source == Own ? QStringLiteral(" from this chart") : QString());
    if (AEvent == cdeOver && X < TakesLeftOf)
      Accept = true;
  }
  QStringList Log;
  TObject* Own = nullptr;
  // With the default 0, no point at X of 0 or more is taken, so the dragged chart's tool refuses
  // the drag over its own chart.
  int32_t TakesLeftOf = 0;
};

TCustomChart* ChartAt(TForm& Form, int32_t Left)
{
  auto* Chart = new TCustomChart(&Form);
  Chart->SetParent(&Form);
  Chart->SetBounds(Left, 0, 200, 200);
  return Chart;
}

TDragHearingTool* HearingTool(TForm& Form, TCustomChart* Chart)
{
  auto* Tool = new TDragHearingTool(&Form);
  Tool->Own = Chart;
  Tool->SetParentChart(Chart);
  return Tool;
}

QPoint OnScreenAt(const TControl* C, int32_t X, int32_t Y) { return ToQPoint(C->ClientToScreen(TPoint{X, Y})); }

} // namespace

TEST(ChartDragUnderX, AChartDraggedOntoAnotherTellsTheToolsOfBoth)
{
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Form.SetCaption(QStringLiteral("Chart drag"));
  Form.SetBounds(80, 80, 440, 220);
  TCustomChart* From = ChartAt(Form, 0);
  TCustomChart* To = ChartAt(Form, 220);
  From->SetDragMode(dmAutomatic);
  TDragHearingTool* FromTool = HearingTool(Form, From);
  TDragHearingTool* ToTool = HearingTool(Form, To);
  ToTool->TakesLeftOf = 100;
  QString Ended;
  // Target is null when nothing took the drop, which gives "none 0,0". The text is never empty, so
  // a non-empty Ended also tells the waiting steps that the drag is over.
  From->OnEndDrag = [&](TObject*, TObject* Target, int32_t X, int32_t Y) {
    Ended = QStringLiteral("%1 %2,%3")
                .arg(Target == To ? "the other chart"
                     : Target     ? "another"
                                  : "none")
                .arg(X)
                .arg(Y);
  };
  int MouseDowns = 0;
  From->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++MouseDowns; };
  Form.Show();

  struct Case {
    const char* What;
    TPoint DropAt; // in the other chart
    QStringList FromHears;
    // Only the last entry is compared, since the number of "over" entries before it is not fixed.
    QStringList ToHearsLast;
    QString Ended;
  };
  // The limit is 100: a drop at X 50 is taken and ends in "drop", while one at X 150 is refused,
  // so the last thing heard stays "over".
  const Case Cases[] = {
      {"dropped where the other chart's tool takes it",
       {50, 120},
       {"start 100,100 from this chart", "end 50,120 from this chart"},
       {"drop 50,120"},
       "the other chart 50,120"},
      {"dropped where nothing takes it",
       {150, 120},
       {"start 100,100 from this chart", "end 0,0 from this chart"},
       {"over 150,120"},
       "none 0,0"},
  };

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor(
            [&] {
              QWidget* W = Form.WidgetOrNull();
              return W && W->isVisible() && W->windowHandle() && W->windowHandle()->isExposed();
            },
            "the form on the screen"))
      return;
    for (const Case& K : Cases) {
      SCOPED_TRACE(K.What);
      // Ended must be emptied before each drag, or the wait below would be met at once by the
      // previous case's result.
      User.OnMain([&] {
        FromTool->Log.clear();
        ToTool->Log.clear();
        Ended.clear();
      });
      const QPoint Press = User.OnMain([&] { return OnScreenAt(From, 100, 100); });
      const QPoint Drop = User.OnMain([&] { return OnScreenAt(To, K.DropAt.X, K.DropAt.Y); });
      // The first two moves stay inside the dragged chart, at 110,100 and 160,110; the last two
      // are already over the other one, 20 and 5 pixels left of the drop point.
      User.Drag(Press, {Press + QPoint(10, 0), Press + QPoint(60, 10), Drop - QPoint(20, 0), Drop - QPoint(5, 0)},
                Drop);
      if (!User.WaitFor([&] { return !Ended.isEmpty(); }, "the drag over"))
        return;
      User.OnMain([&] {
        // It hears the drag pass over itself too, between the two.
        QStringList StartEnd = FromTool->Log;
        // Works on a copy, so the full log still shows below that "start" came first and "end"
        // last.
        StartEnd.removeIf([](const QString& L) { return L.startsWith(QStringLiteral("over ")); });
        EXPECT_EQ(StartEnd, K.FromHears) << FromTool->Log.join(", ").toStdString();
        EXPECT_EQ(FromTool->Log.first(), K.FromHears.first());
        EXPECT_EQ(FromTool->Log.last(), K.FromHears.last());
        EXPECT_EQ(Ended, K.Ended);
        // A failure leaves only this lambda, before first() and last() would touch an empty list;
        // the next case still runs.
        ASSERT_FALSE(ToTool->Log.isEmpty());
        EXPECT_TRUE(ToTool->Log.first().startsWith(QStringLiteral("over "))) << ToTool->Log.join(", ").toStdString();
        EXPECT_EQ(ToTool->Log.last(), K.ToHearsLast.last()) << ToTool->Log.join(", ").toStdString();
        EXPECT_FALSE(From->Dragging());
      });
    }
    // The count is not reset between cases, so it covers both drags.
    EXPECT_EQ(User.OnMain([&] { return MouseDowns; }), 0) << "a press that drags the chart is no mouse-down";
  });
}
