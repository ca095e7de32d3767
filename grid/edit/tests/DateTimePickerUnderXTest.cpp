// The combined date and time picker clicked by a user on a real X display
// (XSession.h): a click in either part is a click on the picker.
#include "grid/edit/RurDateTimePicker.h"

#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

TEST(DateTimePickerUnderX, ClickInEitherPartIsAClickOnThePicker)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Picker clicks"));
  Form->SetBounds(150, 150, 420, 160);
  auto* P = new TRurDateTimePicker(Form.get());
  P->SetParent(Form.get());
  P->SetBounds(40, 40, 320, 24);
  int Clicks = 0;
  TObject* Sender = nullptr;
  P->OnClick = [&](TObject* S) {
    ++Clicks;
    Sender = S;
  };
  Form->Show();
  ASSERT_NE(P->TimePicker(), nullptr);
  // Screen points in the middle of the date part (left of the time part)
  // and of the time part.
  const auto PartPoint = [&](bool TimePart) {
    QWidget* W = TimePart ? P->TimePicker()->Handle() : P->Handle();
    const QPoint Mid = TimePart ? QPoint(W->width() / 2, W->height() / 2) : QPoint(12, W->height() / 2);
    return W->mapToGlobal(Mid);
  };

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    User.Click(User.OnMain([&] { return PartPoint(false); }));
    if (!User.WaitFor([&] { return Clicks == 1; }, "the click in the date part heard"))
      return;
    User.Click(User.OnMain([&] { return PartPoint(true); }));
    User.WaitFor([&] { return Clicks == 2; }, "the click in the time part heard");
  });
  EXPECT_EQ(Clicks, 2);
  EXPECT_EQ(Sender, P);
}
