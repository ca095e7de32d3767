// A grid that sizes with its form, on a real X display (XSession.h): the
// user drags the form's bottom right corner and the grid keeps its distance
// to every side of the form; without the switch it keeps its size.
#include "grid/core/ZurEvoderOzod.h"

#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(SizeWithFormUnderX, DraggingTheFormsCornerSizesTheGridWithIt)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Form.SetCaption(QStringLiteral("Size with form"));
  Form.SetBounds(150, 150, 420, 300);
  auto* Sized = new TZurEvoderOzod(&Form);
  Sized->SetParent(&Form);
  Sized->SetBounds(10, 10, 200, 150);
  Sized->SetSizeWithForm(true);
  auto* Kept = new TZurEvoderOzod(&Form);
  Kept->SetParent(&Form);
  Kept->SetBounds(220, 10, 150, 100);
  Form.Show();

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form.Handle()); }, "the form on the screen", 20000))
      return;
    const QSize Before = User.OnMain([&] { return QSize(Form.ClientWidth(), Form.ClientHeight()); });
    const QRect Frame = User.OnMain([&] { return Form.Handle()->frameGeometry(); });
    // Just inside the frame's bottom right corner, where the window manager
    // offers to size the window.
    const QPoint Corner = Frame.bottomRight() - QPoint(2, 2);
    User.Drag(Corner, {Corner + QPoint(40, 30)}, Corner + QPoint(80, 60));
    if (!User.WaitFor([&] { return Form.ClientWidth() > Before.width() && Form.ClientHeight() > Before.height(); },
                      "the form grown by the drag"))
      return;
    User.WaitFor([&] { return XFramed(Form.Handle()); }, "the form standing still");
    User.OnMain([&] {
      const int32_t DX = Form.ClientWidth() - Before.width();
      const int32_t DY = Form.ClientHeight() - Before.height();
      EXPECT_EQ(Sized->BoundsRect(), (TRect{10, 10, 210 + DX, 160 + DY}));
      EXPECT_EQ(Kept->BoundsRect(), (TRect{220, 10, 370, 110}));
    });
  });
}
