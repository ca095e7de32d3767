#pragma once
// A drop-down edit on a shown form of the offscreen screen, with the input
// helpers its tests share: keys go to whatever has the keyboard (the edit,
// or the drop-down window while it is open), and the event queue runs after
// each of them.
#include "grid/dropdown/DropDownButtons.h"
#include "grid/dropdown/DropDownForm.h"
#include "grid/dropdown/RurDropDown.h"

#include "platform/Forms.h"
#include "platform/Messages.h"
#include "platform/tests/QtTestApp.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

inline void PumpDropDown()
{
  for (int I = 0; I < 3; ++I) {
    ProcessPendingMessages();
    QApplication::processEvents();
  }
}

struct TDropDownHost {
  std::unique_ptr<TForm> Form;
  TRurDropDown* Edit = nullptr;

  // The form's client area at (X, Y) of the screen, the edit at (EX, EY)
  // in it.
  explicit TDropDownHost(int32_t X = 100, int32_t Y = 100, int32_t EX = 20, int32_t EY = 20)
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(X, Y, 400, 200);
    Edit = new TRurDropDown(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(EX, EY, 200, 21);
    Form->Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    Edit->SetFocus();
    PumpDropDown();
  }
  ~TDropDownHost()
  {
    // The test's own handlers may reach what the test has already freed.
    Edit->OnBeforeDropUp = nullptr;
    Edit->OnDropUp = nullptr;
    Edit->OnChange = nullptr;
    if (Edit->DroppedDown())
      Edit->HideDropDown(false);
  }

  QWidget* EditWidget() const { return Edit->WidgetOrNull(); }
  QWidget* Popup() const { return Edit->DropDownForm()->WidgetOrNull(); }
  bool Open() const { return Edit->DropDownForm()->Visible(); }

  // The widget the keyboard goes to now.
  static QWidget* KeyTarget()
  {
    if (QWidget* W = QApplication::focusWidget())
      return W;
    return QApplication::activeWindow();
  }
  static void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier)
  {
    QWidget* W = KeyTarget();
    ASSERT_NE(W, nullptr);
    QTest::keyClick(W, K, M);
    PumpDropDown();
  }
  static void Type(const QString& Text)
  {
    for (const QChar C : Text) {
      QWidget* W = KeyTarget();
      ASSERT_NE(W, nullptr);
      QTest::keyClick(W, C.toLatin1());
      PumpDropDown();
    }
  }
  // A left click at the centre of the drop-down button.
  void ClickButton() const
  {
    QWidget* B = Edit->Button()->Button()->Handle();
    QTest::mouseClick(B, Qt::LeftButton, Qt::NoModifier, B->rect().center());
    PumpDropDown();
  }
};
