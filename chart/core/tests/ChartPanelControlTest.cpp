// The chart panel as a control on a shown form: the window's paint goes
// through the panel's buffer, and Qt's mouse input reaches the listeners
// (or is stopped by CancelMouse); a rounded panel shows only its rounded
// shape, and drags over a chart reach its tools.
#include "CoreTestSupport.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/CustomChart.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzPanning.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QScopeGuard>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Exercises a panel and charts on a form that is really shown, because painting, window masks,
// drags and the cursor position depend on live widgets. The fixture builds a form with a counting
// panel, and its helpers send Qt events straight to the panel's widget. Results are read back in
// three ways: pixels of grabbed images, the number of drawings, and text logs kept by a listener
// or a tool. The chart tests build their own form instead and show it once the chart is filled.
// Positions computed by drawing, such as those of the axes, may be read only after the form has
// been shown or grabbed.
class TDrawCounter : public TCustomZuzPanel {
public:
  explicit TDrawCounter(TComponent* AOwner) : TCustomZuzPanel(AOwner) {}
  // Runs for a real drawing but not when the kept image is copied, so Draws tells the two apart.
  // The fill covers all of R, so a pixel of another colour inside the panel means that spot was
  // not drawn.
  void InternalDraw(const TRect& R) override
  {
    ++Draws;
    InternalCanvas()->Brush()->SetColor(clGreen);
    InternalCanvas()->FillRect(R);
  }
  int Draws = 0;
};

struct TLogListener : IZuzEventListener {
  void ZuzEvent(TZuzEvent* E) override
  {
    // Whatever is neither a press nor a release is logged as "move". Events of other classes leave
    // no entry, so tests can compare the whole log.
    if (auto* M = dynamic_cast<TZuzMouseEvent*>(E))
      Log.push_back(std::string(M->Event == meDown ? "down"
                                : M->Event == meUp ? "up"
                                                   : "move") +
                    " " + std::to_string(M->X) + "," + std::to_string(M->Y) + " shift " + std::to_string(M->Shift));
    else if (dynamic_cast<TMouseLeaveEvent*>(E))
      Log.push_back("leave");
  }
  std::vector<std::string> Log;
};

class ChartPanelControl : public ::testing::Test {
protected:
  // The listener is added last, after the form is exposed, so nothing that happens while the
  // window appears gets into the log. A failed assertion here keeps the test body from running.
  void SetUp() override
  {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(40, 40, 300, 200);
    // The form is passed as owner and the fixture never deletes the panel itself; Panel is just a
    // pointer to it.
    Panel = new TDrawCounter(Form.get());
    Panel->SetParent(Form.get());
    Panel->SetBounds(10, 10, 200, 120);
    // The aliased canvas keeps its image between paints on every platform.
    Panel->SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
    Panel->AddListener(&Listener);
  }

  // Pos is in the panel's own coordinates and the global position is derived from it. Button is
  // the one that changed and Buttons the state after the event, as Qt defines them: a left press
  // passes LeftButton for both, its release passes NoButton for Buttons. sendEvent delivers at
  // once, so results can be checked on return.
  void Mouse(QEvent::Type Type, QPoint Pos, Qt::MouseButton Button, Qt::MouseButtons Buttons,
             Qt::KeyboardModifiers Mods = {})
  {
    QWidget* W = Panel->Handle();
    QMouseEvent E(Type, QPointF(Pos), QPointF(W->mapToGlobal(Pos)), Button, Buttons, Mods);
    QApplication::sendEvent(W, &E);
  }

  std::unique_ptr<TForm> Form;
  TDrawCounter* Panel = nullptr;
  TLogListener Listener;
};

} // namespace

TEST_F(ChartPanelControl, TheWindowPaintsThroughTheBuffer)
{
  const int Before = Panel->Draws;
  ASSERT_GE(Before, 1); // shown: drawn once
  QImage Image = Panel->Handle()->grab().toImage();
  EXPECT_EQ(Panel->Draws, Before); // unchanged: the image is copied
  // This is the centre of the 200 x 120 panel.
  EXPECT_EQ(Image.pixelColor(100, 60), QColor(Qt::darkGreen));

  Panel->SetMarginLeft(20);
  Panel->SetMarginTop(20);
  // The repaint asked for by the two margin changes waits in the event queue. Running it here does
  // the single drawing, which the grab below then copies.
  QApplication::processEvents();
  Image = Panel->Handle()->grab().toImage();
  EXPECT_EQ(Panel->Draws, Before + 1); // two changes, one drawing

  Panel->SetAutoRepaint(false);
  // With automatic repainting off, a changed margin does not make the kept image stale, so even an
  // explicit grab copies the old one.
  Panel->SetMarginLeft(30);
  Image = Panel->Handle()->grab().toImage();
  EXPECT_EQ(Panel->Draws, Before + 1);
  Panel->SetAutoRepaint(true);
}

TEST_F(ChartPanelControl, TheWindowErasesTheBackgroundOnlyWhenTheSwitchIsSet)
{
  // A panel that paints nothing shows what the window did before its paint.
  class TBlankPanel : public TCustomZuzPanel {
  public:
    using TCustomZuzPanel::TCustomZuzPanel;

  protected:
    void Paint() override {}
  };
  auto* Blank = new TBlankPanel(Form.get());
  Blank->SetParent(Form.get());
  // Placed clear of the fixture's panel, which ends at x = 210, and still within the form's width
  // of 300.
  Blank->SetBounds(220, 10, 60, 60);
  // The window's picture is kept from one paint to the next, as a screen
  // keeps it: what the paint leaves alone stays as it was.
  QImage Screen(60, 60, QImage::Format_RGB32);
  // Black is neither of the colours tested, so the first red pixel must come from an erase.
  Screen.fill(Qt::black);
  // Sets the panel's colour, lets pending events run, paints onto the kept picture and samples its
  // centre.
  const auto Shown = [&](TColor Color) {
    Blank->SetColor(Color);
    QApplication::processEvents();
    // DrawChildren without DrawWindowBackground keeps Qt from filling the background itself.
    // Otherwise the picture would change colour whatever the switch says.
    Blank->Handle()->render(&Screen, QPoint(), QRegion(), QWidget::DrawChildren);
    return Screen.pixelColor(30, 30);
  };
  // The switch is global, so it is put back on every way out of the test and cannot affect later
  // ones.
  const auto Restore = qScopeGuard([] { ZuzEraseWindowBackground = false; });
  ZuzEraseWindowBackground = true;
  EXPECT_EQ(Shown(clRed), QColor(Qt::red));
  ZuzEraseWindowBackground = false;
  EXPECT_EQ(Shown(clBlue), QColor(Qt::red)); // left as it was
  ZuzEraseWindowBackground = true;
  // The colour was already blue in the step before, so the switch alone makes the difference here.
  EXPECT_EQ(Shown(clBlue), QColor(Qt::blue));
}

TEST_F(ChartPanelControl, AResizedPanelDrawsItsWholeNewArea)
{
  // Whatever the window showed before must not stay in the part the old,
  // smaller picture does not cover, nor the old picture itself.
  const struct {
    const char* How;
    std::function<void()> Resize;
    // An empty size stands for the form's own size, which a client-aligned panel must fill.
    QSize Size;
  } Cases[] = {
      {"by its bounds", [&] { Panel->SetBounds(10, 10, 260, 170); }, {260, 170}},
      {"by its parent's alignment",
       [&] {
         // Aligning and then resizing the form changes the panel's size without a direct call to
         // its SetBounds. Both happen before events are processed, and one drawing is still
         // expected for the pair.
         Panel->SetAlign(alClient);
         Form->SetBounds(40, 40, 320, 230);
       },
       {0, 0}},
  };
  for (const auto& C : Cases) {
    const int Before = Panel->Draws;
    C.Resize();
    QApplication::processEvents();
    const QImage Image = Panel->Handle()->grab().toImage();
    const QSize Want = C.Size.isEmpty() ? Form->Handle()->size() : C.Size;
    ASSERT_EQ(Image.size(), Want) << C.How;
    EXPECT_EQ(Panel->Draws, Before + 1) << C.How;
    // Two pixels in from the far corner: (258, 168) for 260 x 170, which lies outside the former
    // 200 x 120 picture.
    EXPECT_EQ(Image.pixelColor(Want.width() - 2, Want.height() - 2), QColor(Qt::darkGreen)) << C.How;
  }
}

TEST_F(ChartPanelControl, BorderRoundShapesTheWindow)
{
  // What the form shows at a point of the panel (panel coordinates).
  const auto Shown = [&](int32_t X, int32_t Y) {
    // Grabs the form and not the panel, since what shows through a cut-off corner belongs to the
    // form. The panel's Left and Top shift the point into form coordinates.
    QApplication::processEvents();
    const QImage Image = Form->Handle()->grab().toImage();
    return Image.pixelColor(Panel->Left() + X, Panel->Top() + Y) == QColor(Qt::darkGreen);
  };
  struct Case {
    const char* What;
    std::function<void()> Change;
    int32_t W, H; // the panel's size afterwards
    bool CornerShown;
  };
  // The cases build on each other and their order matters: the last one is 260 x 170 because the
  // case before it resized the panel.
  const Case Cases[] = {
      {"square", [] {}, 200, 120, true},
      {"rounded", [&] { Panel->SetBorderRound(30); }, 200, 120, false},
      {"rounded and resized", [&] { Panel->SetBounds(10, 10, 260, 170); }, 260, 170, false},
      {"square again", [&] { Panel->SetBorderRound(0); }, 260, 170, true},
  };
  // An ellipse 30 pixels wide puts the arc's centre at (15, 15). Point (2, 2) is about 18.4 pixels
  // from it, beyond the radius of 15, so it is cut off. On the far sides W - 3 is likewise two
  // pixels in from the last column, W - 1.
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.What);
    K.Change();
    EXPECT_TRUE(Shown(K.W / 2, K.H / 2));
    // Every corner, 2 pixels in: outside a corner ellipse of 30 pixels.
    for (const auto& [X, Y] : {std::pair{2, 2}, {K.W - 3, 2}, {2, K.H - 3}, {K.W - 3, K.H - 3}})
      EXPECT_EQ(Shown(X, Y), K.CornerShown) << X << "," << Y;
    // The edges' middles are inside the rounded rectangle.
    EXPECT_TRUE(Shown(K.W / 2, 1));
    EXPECT_TRUE(Shown(1, K.H / 2));
    // An empty region is Qt's way of saying no mask is set. Going back to square corners must
    // remove the mask, not replace it with a full rectangle.
    EXPECT_EQ(Panel->Handle()->mask().isEmpty(), K.CornerShown);
  }
}

TEST_F(ChartPanelControl, MouseInputReachesTheListeners)
{
  Mouse(QEvent::MouseButtonPress, {30, 40}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  // A move changes no button, hence NoButton, while the held left button still shows up in the
  // shift state.
  Mouse(QEvent::MouseMove, {31, 41}, Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, {32, 42}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(Listener.Log, (std::vector<std::string>{"down 30,40 shift " + std::to_string(ssShift | ssLeft),
                                                    "move 31,41 shift " + std::to_string(ssLeft), "up 32,42 shift 0"}));
  // A press gives the chart the keyboard.
  EXPECT_TRUE(Panel->Focused());

  // An application handler that sets CancelMouse keeps the press from the
  // listeners (the chart does not zoom or scroll).
  Listener.Log.clear();
  // The handler runs before the listeners are told, so it can still stop the press. The release
  // that follows is logged, which shows the cancelling does not carry over to it.
  Panel->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { Panel->SetCancelMouse(true); };
  Mouse(QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton);
  Mouse(QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(Listener.Log, (std::vector<std::string>{"up 5,5 shift 0"}));
}

TEST_F(ChartPanelControl, LeavingTheChartStopsPanningInsideIt)
{
  Panel->Panning()->SetInsideBounds(true);
  // Panning is started directly, without a press, so the log holds nothing but the leave.
  Panel->Panning()->Activate(3, 3);
  // A cursor other than the default is needed to see that leaving resets it.
  Panel->SetCursor(crHandPoint);
  QEvent Leave(QEvent::Leave);
  QApplication::sendEvent(Panel->Handle(), &Leave);
  EXPECT_EQ(Listener.Log, (std::vector<std::string>{"leave"}));
  EXPECT_FALSE(Panel->Panning()->Active());
  EXPECT_EQ(Panel->Cursor(), crDefault);
}

TEST_F(ChartPanelControl, ACancelledDoubleClickEndsSilently)
{
  int DoubleClicks = 0;
  Panel->OnDblClick = [&](TObject*) {
    ++DoubleClicks;
    Panel->SetCancelMouse(true);
  };
  // This is the order in which Qt reports a double click: press, release, double click, release.
  // The last release arrives after the handler has cancelled the mouse and must not raise the
  // event again.
  Mouse(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
  Mouse(QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(DoubleClicks, 1);
}

namespace {

// A chart of class T, 400 x 250, on Form.
template <class T>
T* ChartOnForm(TForm& Form)
{
  // The form stays hidden, so callers can add series and tools before the first drawing.
  Form.SetBounds(40, 40, 420, 300);
  auto* Chart = new T(&Form);
  Chart->SetParent(&Form);
  Chart->SetBounds(0, 0, 400, 250);
  return Chart;
}

} // namespace

TEST(ChartPanelControlChart, AShownChartDrawsItsAxesAndSeries)
{
  TForm Form(nullptr);
  auto* Chart = ChartOnForm<TCustomAxisPanel>(Form);
  Chart->SetView3D(false);
  auto* S = Chart->AddSeries(new TChartSeries(Chart));
  for (int I = 0; I < 10; ++I)
    S->AddXY(I, I * I);
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));
  const QImage Image = Chart->Handle()->grab().toImage();
  // The axis line is dark on the grey panel (anti-aliased at its edges).
  const TChartAxis* Left = Chart->LeftAxis();
  // Samples one pixel left of the axis position, halfway along the axis and so away from its ends.
  const int32_t X = Left->PosAxis() - 1, Y = (Left->IStartPos + Left->IEndPos) / 2;
  EXPECT_LT(Image.pixelColor(X, Y).lightness(), 0x60) << X << "," << Y;
  // Twenty pixels to the right lies past the line. The gap between the two limits, 0x60 and 0xA0,
  // leaves room for blended edge pixels.
  EXPECT_GT(Image.pixelColor(X + 20, Y).lightness(), 0xA0);
  EXPECT_GT(Chart->BottomAxis()->Items()->Count(), 1);
}

namespace {

// Writes down the drags it hears; takes a drop left of TakesLeftOf.
class TDragLogTool : public TZuzCustomTool {
public:
  using TZuzCustomTool::TZuzCustomTool;
  // Accept is set to true but never back to false, so a yes given earlier by the chart survives a
  // tool that does not want the drop.
  void ChartDragDropEvent(TChartDragDropEvent AEvent, TObject* Source, int32_t X, int32_t Y, TDragState State,
                          bool& Accept, TObject*&) override
  {
    // Both tables are indexed by the enumerators' values, so their order must follow the enums.
    static const char* Events[] = {"over", "drop", "start", "end"};
    static const char* States[] = {"enter", "leave", "move"};
    Log << QStringLiteral("%1 %2 %3,%4%5")
               .arg(QLatin1String(Events[AEvent]), QLatin1String(States[State]))
               .arg(X)
               .arg(Y)
               .arg(Source ? QStringLiteral(" from a control") : QString());
    if (AEvent == cdeOver && X < TakesLeftOf)
      Accept = true;
  }
  // The test's chart handlers write here too, which puts chart and tool calls in one sequence.
  QStringList Log;
  int32_t TakesLeftOf = 0;
};

} // namespace

TEST(ChartPanelControlChart, DragsOverTheWindowReachTheTools)
{
  TForm Form(nullptr);
  auto* Chart = ChartOnForm<TCustomChart>(Form);
  auto* Tool = new TDragLogTool(&Form);
  Tool->SetParentChart(Chart);
  Tool->TakesLeftOf = 200;
  auto* Off = new TDragLogTool(&Form);
  Off->SetParentChart(Chart);
  Off->SetActive(false);
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));
  QWidget* W = Chart->Handle();
  // Qt hands drag events only to widgets that accept drops.
  ASSERT_TRUE(W->acceptDrops());
  QMimeData Data;
  Data.setText(QStringLiteral("12.5"));
  const Qt::DropActions Copy = Qt::CopyAction;

  struct Case {
    const char* What;
    QPoint At;
    bool Drop;
    // The expected answer to the move event; a case that ends in a drop also expects the drop to
    // be accepted.
    bool Taken;
    QStringList Heard;
  };
  const Case Cases[] = {
      {"over a point the tool takes, then dropped",
       {120, 80},
       true,
       true,
       {"over enter 120,80", "over move 120,80", "drop move 120,80"}},
      {"over a point the tool refuses, then left",
       {300, 80},
       false,
       false,
       {"over enter 300,80", "over move 300,80", "over leave 300,80"}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.What);
    // The same tool serves both cases, so the entries of the previous one must go.
    Tool->Log.clear();
    QDragEnterEvent Enter(K.At, Copy, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(W, &Enter);
    QDragMoveEvent Move(K.At, Copy, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(W, &Move);
    EXPECT_EQ(Move.isAccepted(), K.Taken);
    if (K.Drop) {
      QDropEvent Drop(QPointF(K.At), Copy, &Data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(W, &Drop);
      EXPECT_TRUE(Drop.isAccepted());
    } else {
      // A leave event carries no position, yet the log expects "over leave 300,80": the tool is
      // given the last point of the drag.
      QDragLeaveEvent Leave;
      QApplication::sendEvent(W, &Leave);
    }
    EXPECT_EQ(Tool->Log, K.Heard);
  }
  // This log is never cleared, so the check covers both cases above.
  EXPECT_TRUE(Off->Log.isEmpty()) << "an inactive tool hears nothing";

  // The chart's own drag events come first; a drop it takes reaches its
  // OnDragDrop and then the tools.
  Chart->OnDragOver = [&](TObject*, TObject*, int32_t X, int32_t Y, TDragState, bool& Accept) {
    Tool->Log << QStringLiteral("chart over %1,%2").arg(X).arg(Y);
    Accept = X >= 250;
  };
  Chart->OnDragDrop = [&](TObject*, TObject*, int32_t X, int32_t Y) {
    Tool->Log << QStringLiteral("chart drop %1,%2").arg(X).arg(Y);
  };
  Tool->Log.clear();
  // At x = 300 the tool, which takes points left of 200, stays out, while the chart's handler
  // takes everything from 250 on.
  const QPoint At(300, 80);
  QDragEnterEvent Enter(At, Copy, &Data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W, &Enter);
  QDragMoveEvent Move(At, Copy, &Data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W, &Move);
  EXPECT_TRUE(Move.isAccepted()) << "taken by the chart where the tool refuses";
  QDropEvent Drop(QPointF(At), Copy, &Data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W, &Drop);
  EXPECT_EQ(Tool->Log, (QStringList{"chart over 300,80", "over enter 300,80", "chart over 300,80", "over move 300,80",
                                    "chart drop 300,80", "drop move 300,80"}));
}

namespace {

// Answers every hit test with point 7, remembering where it was asked.
class TAskedSeries : public TChartSeries {
public:
  using TChartSeries::TChartSeries;
  // A fixed answer that no real hit test is consulted for lets the test recognise where an index
  // came from.
  int32_t Clicked(int32_t X, int32_t Y) override
  {
    Asked = TPoint{X, Y};
    return 7;
  }
  TPoint Asked{-1, -1};
};

} // namespace

TEST(ChartPanelControlChart, TheMousePositionReadsAsValuesAndAsAPoint)
{
  TForm Form(nullptr);
  auto* Chart = ChartOnForm<TCustomAxisPanel>(Form);
  Chart->SetView3D(false);
  auto* S = new TAskedSeries(Chart);
  Chart->AddSeries(S);
  for (int I = 0; I < 10; ++I)
    S->AddXY(I, I * I);
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));
  (void)Chart->Handle()->grab(); // scales the axes
  // Value 4 on the bottom axis and 16 on the left one are the series' own point 4, since y is the
  // square of x.
  const int32_t Px = Chart->BottomAxis()->CalcXPosValue(4);
  const int32_t Py = Chart->LeftAxis()->CalcYPosValue(16);
  // GetCursorValues is given no position, so the real pointer has to be moved.
  QCursor::setPos(Chart->Handle()->mapToGlobal(QPoint(Px, Py)));
  // Stops here if the platform did not move the pointer, as the checks below would then mean
  // nothing.
  ASSERT_EQ(Chart->Handle()->mapFromGlobal(QCursor::pos()), QPoint(Px, Py));
  double X = 0, Y = 0;
  S->GetCursorValues(X, Y);
  // Within the value one pixel spans.
  const auto Pixel = [](const TChartAxis* A) { return (A->IMaximum - A->IMinimum) / A->IAxisSize + 1e-9; };
  // A pixel stands for a small range of values: an axis from 0 to 9 over 300 pixels gives a
  // tolerance of 0.03.
  EXPECT_NEAR(X, 4, Pixel(Chart->BottomAxis()));
  EXPECT_NEAR(Y, 16, Pixel(Chart->LeftAxis()));
  // The pointer is over point 4, so 7 can only be the overridden hit test's answer passed on.
  EXPECT_EQ(S->GetCursorValueIndex(), 7);
  // The hit test must be asked in the chart's coordinates, not the screen's.
  EXPECT_EQ(S->Asked.X, Px);
  EXPECT_EQ(S->Asked.Y, Py);
}
