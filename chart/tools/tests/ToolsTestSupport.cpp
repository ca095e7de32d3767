/*
 * Builds the charts the tool tests work on and the ways to drive them. A form chart is shown,
 * painted once and then fed mouse events sent straight to its widget, while image charts are built
 * without any form. The X display fixture wraps the same form chart but moves a real pointer, so
 * it converts chart pixels to screen points and waits for the chart's mouse-up handler before a
 * step counts as done. Components can also be copied through a memory stream.
 */
#include "ToolsTestSupport.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/io/ChartFile.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/ZuzTools.h"
#include "platform/Canvas.h"
#include "platform/Filer.h"
#include "platform/tests/XSession.h"
#include "rtl/Streams.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class TToolsEnvironment : public ::testing::Environment {
public:
  void SetUp() override { RegisterZuzToolsUnits(); }
  void TearDown() override { FinalizeZuzToolsUnits(); }
};
// Runs during static initialisation, so the classes are registered before the first test's SetUp.
// Google Test owns the environment and deletes it.
const auto* ToolsRegistered = ::testing::AddGlobalTestEnvironment(new TToolsEnvironment);

void FillToolSeries(TPointSeries* S)
{
  for (int I = 0; I <= 10; ++I)
    S->AddXY(I, I * 10);
}

} // namespace

TToolFormChart::TToolFormChart(bool GDIPlus)
{
  // The form owns the chart and the series, so Chart and Points are plain pointers that are valid
  // only as long as Form.
  Form = std::make_unique<TForm>(nullptr);
  Form->SetBounds(40, 40, 520, 380);
  Chart = new TToolsCountedChart(Form.get());
  Chart->SetParent(Form.get());
  Chart->SetBounds(0, 0, 500, 360);
  if (GDIPlus)
    Chart->SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
  else
    Chart->SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  Chart->SetView3D(false);
  Chart->Legend()->SetVisible(false);
  Points = new TPointSeries(Form.get());
  Chart->AddSeries(Points);
  FillToolSeries(Points);
  // Both handlers capture this, so the object must stay at its address while the chart lives.
  Chart->OnZoom = [this](TObject*) { ++Zooms; };
  Chart->OnScroll = [this](TObject*) { ++Scrolls; };
  Form->Show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
  Paint();
}

TToolFormChart::~TToolFormChart() = default;

QImage TToolFormChart::DrawnAway()
{
  const int32_t Wd = Chart->Width(), H = Chart->Height();
  QImage Into(Wd, H, QImage::Format_RGB32);
  TCanvas Canvas;
  Canvas.BindImage(&Into);
  Chart->NonBufferDraw(&Canvas, TRect{0, 0, Wd, H});
  // The canvas is bound to Into and is destroyed only after the return value is made, so it has to
  // let go of the picture first.
  Canvas.Release();
  return Into;
}

QWidget* TToolFormChart::W() const { return Chart->Handle(); }

void TToolFormChart::Paint()
{
  W()->repaint();
  QApplication::processEvents();
}

void TToolFormChart::Press(QPoint P, Qt::MouseButton Button) { QTest::mousePress(W(), Button, Qt::NoModifier, P); }

void TToolFormChart::Move(QPoint P, Qt::MouseButtons Buttons)
{
  // Built by hand to carry the held buttons; the event's own button is NoButton because a move
  // presses nothing. sendEvent returns only after the widget has handled it.
  QMouseEvent E(QEvent::MouseMove, QPointF(P), QPointF(W()->mapToGlobal(P)), Qt::NoButton, Buttons, Qt::NoModifier);
  QApplication::sendEvent(W(), &E);
}

void TToolFormChart::Release(QPoint P, Qt::MouseButton Button) { QTest::mouseRelease(W(), Button, Qt::NoModifier, P); }

void TToolFormChart::Drag(QPoint From, QPoint To, Qt::MouseButton Button)
{
  Press(From, Button);
  Move((From + To) / 2, Button);
  Move(To, Button);
  Release(To, Button);
}

QPoint TToolFormChart::PointPixel(int32_t Index) const
{
  return QPoint(Points->CalcXPos(Index), Points->CalcYPos(Index));
}

QPoint TToolFormChart::RectCentre() const
{
  const TRect& R = Chart->ChartRect;
  return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
}

std::unique_ptr<TImageTChart> ToolGoldenEmptyChart(bool GDIPlus, bool View3D)
{
  auto C = std::make_unique<TImageTChart>(ToolGoldenWidth, ToolGoldenHeight);
  if (GDIPlus)
    C->SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
  else
    C->SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  C->SetView3D(View3D);
  C->Legend()->SetVisible(false);
  C->Title()->SetVisible(false);
  return C;
}

// The chart owns the series: the pointer stored in Series dies with the returned chart.
std::unique_ptr<TImageTChart> ToolGoldenChart(bool GDIPlus, bool View3D, TPointSeries** Series)
{
  auto C = ToolGoldenEmptyChart(GDIPlus, View3D);
  auto* S = new TPointSeries(C.get());
  C->AddSeries(S);
  FillToolSeries(S);
  if (Series)
    *Series = S;
  return C;
}

void ToolsReadBack(TComponent& From, TComponent& To)
{
  TMemoryStream Stream;
  WriteComponentToStream(Stream, &From);
  // Writing leaves the position at the end of the data; without the rewind the read would start
  // there.
  Stream.SetPosition(0);
  ReadComponentFromStream(Stream, &To);
}

void ToolsReadBackBy(int Way, TCustomChart& From, TCustomChart& To)
{
  if (Way == 0) {
    ToolsReadBack(From, To);
    return;
  }
  TMemoryStream Stream;
  // Way 2 writes text, any other nonzero way binary. The load below is not told which it gets.
  SaveChartToStream(&From, Stream, false, Way == 2);
  Stream.SetPosition(0);
  LoadChartFromStream(&To, Stream);
}

void TToolsUnderXTest::SetUp()
{
  // Outside the child process F stays null, so nothing may use it there.
  if (!InXChild())
    return;
  F = std::make_unique<TToolFormChart>();
  F->Chart->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++Ups; };
}

QPoint TToolsUnderXTest::Screen(TXUser& User, QPoint P)
{
  return User.OnMain([&] { return F->W()->mapToGlobal(P); });
}

void TToolsUnderXTest::UserSteps(const std::function<void(TXUser&)>& Steps)
{
  F->Paint();
  RunUserSteps([&](TXUser& User) {
    // If the wait fails, Steps is not run at all.
    if (User.WaitFor([&] { return XFramed(F->Form->Handle()) && F->Chart->ChartRect.Width() > 100; },
                     "the chart on the screen", 20000))
      Steps(User);
  });
}

bool TToolsUnderXTest::Drag(TXUser& User, QPoint From, QPoint To, int Button)
{
  // Read before the drag starts: taken later, the count could already include this release and the
  // wait would never end. With Ups at 2, the wait ends at 3.
  const int Before = User.OnMain([&] { return Ups; });
  User.Drag(Screen(User, From), {Screen(User, (From + To) / 2)}, Screen(User, To), Button);
  return User.WaitFor([&] { return Ups > Before; }, "the drag's release");
}

bool TToolsUnderXTest::Click(TXUser& User, QPoint At, int Button)
{
  const int Before = User.OnMain([&] { return Ups; });
  User.Click(Screen(User, At), Button);
  return User.WaitFor([&] { return Ups > Before; }, "the click's release");
}
