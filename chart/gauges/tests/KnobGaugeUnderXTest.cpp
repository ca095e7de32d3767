// The knob turned by a user with real presses and drags on a real X
// display under a window manager (XSession.h): a drag that starts on the
// centre knob and goes clockwise around it raises the value by a percent
// of the range per move, one that goes anticlockwise lowers it, and a drag
// that starts beside the knob turns nothing.
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomChart.h"
#include "chart/gauges/KnobGauge.h"
#include "platform/Forms.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

TEST(KnobGaugeUnderX, TurnedByDraggingAroundItsCentre)
{
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Form.SetCaption(QStringLiteral("Knob"));
  Form.SetBounds(60, 60, 420, 420);
  auto* Chart = new TChart(&Form);
  Chart->SetParent(&Form);
  Chart->SetBounds(0, 0, 400, 400);
  Chart->SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  Chart->Legend()->SetVisible(false);
  auto* Knob = new TKnobGauge(&Form);
  Knob->SetParentChart(Chart);
  Knob->SetValue(50);
  Knob->SetActiveCenter(true);
  int Ups = 0;
  Chart->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++Ups; };
  const TCursor Before = Screen->Cursor();
  Form.Show();

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form.Handle()) && Knob->InnerEllipse().Width() > 40; },
                      "the knob on the screen", 20000))
      return;
    const QPoint C = User.OnMain([&] { return ToQPoint(Chart->ClientToScreen(Knob->CenterPoint())); });
    const int R = User.OnMain([&] { return Knob->InnerEllipse().Width() / 2; });
    const auto DragAndWait = [&](QPoint From, QPoint Via, QPoint To) {
      const int Done = User.OnMain([&] { return Ups; });
      User.Drag(C + From, {C + Via}, C + To);
      return User.WaitFor([&] { return Ups > Done; }, "the drag's release");
    };

    // Up and right of the centre, going right and down: clockwise.
    if (!DragAndWait(QPoint(R / 3, -R / 3), QPoint(R / 2, -R / 4), QPoint(2 * R / 3, -R / 8)))
      return;
    const double Raised = User.OnMain([&] { return Knob->Value(); });
    // One percent of 0..100 per move the knob heard, two moves at most.
    EXPECT_GE(Raised, 51);
    EXPECT_LE(Raised, 52);
    EXPECT_DOUBLE_EQ(Raised, std::round(Raised));
    User.OnMain([&] {
      EXPECT_FALSE(Knob->Grabbed());
      EXPECT_EQ(Screen->Cursor(), Before) << "the cursor comes back on release";
    });

    // The same way back, going left and up: anticlockwise.
    if (!DragAndWait(QPoint(2 * R / 3, -R / 8), QPoint(R / 2, -R / 4), QPoint(R / 3, -R / 3)))
      return;
    const double Lowered = User.OnMain([&] { return Knob->Value(); });
    EXPECT_LT(Lowered, Raised);
    EXPECT_GE(Lowered, Raised - 2);

    // Beside the knob, outside its centre: nothing is grabbed.
    const QPoint Beside(R + 20, -R - 20);
    if (!DragAndWait(Beside, Beside + QPoint(10, 5), Beside + QPoint(20, 10)))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Knob->Value(), Lowered);
      EXPECT_EQ(Screen->Cursor(), Before);
    });
  });
}
