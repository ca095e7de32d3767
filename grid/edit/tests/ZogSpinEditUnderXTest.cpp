// The spin edit's text with a user's real mouse on a real X display
// (XSession.h): with EditorEnabled off, the middle button's paste of the X
// selection changes nothing and the context menu offers no paste, cut or
// delete, only copy and select all; with it on, the middle button pastes.
#include "grid/edit/ZogSpinEdit.h"

#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"
#include "rtl/Strings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TSpinForm {
  std::unique_ptr<TForm> Form;
  TZogSpinEdit* Spin = nullptr;

  TSpinForm()
  {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetCaption(QStringLiteral("Spin text"));
    Form->SetBounds(150, 150, 300, 120);
    Form->Show();
    Spin = new TZogSpinEdit(Form.get());
    Spin->SetParent(Form.get());
    Spin->SetBounds(20, 20, 140, 24);
    Spin->SetMaxValue(1000);
    Spin->SetValue(5);
  }
  // A point in the text part, away from the buttons.
  QPoint TextPoint() const { return Spin->Handle()->mapToGlobal(QPoint(10, Spin->Height() / 2)); }
};

} // namespace

TEST(SpinEditUnderX, TheMouseChangesTheTextOnlyWhileTheEditorIsEnabled)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TSpinForm F;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    User.OnMain([&] {
      QGuiApplication::clipboard()->setText(QStringLiteral("77"), QClipboard::Selection);
      QGuiApplication::clipboard()->setText(QStringLiteral("88"), QClipboard::Clipboard);
      F.Spin->SetEditorEnabled(false);
    });
    if (!User.WaitFor([] { return QGuiApplication::clipboard()->text(QClipboard::Selection) == QLatin1String("77"); },
                      "the X selection taken"))
      return;
    const QPoint P = User.OnMain([&] { return F.TextPoint(); });

    User.Click(P, 2);
    User.Move(P + QPoint(1, 1));
    EXPECT_EQ(User.OnMain([&] { return F.Spin->Text().toStdString(); }), "5");

    User.Click(P, 3);
    if (!User.WaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                      "the context menu"))
      return;
    User.OnMain([&] {
      auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QStringList Items;
      for (QAction* A : Menu->actions())
        if (!A->isSeparator())
          Items << WithoutAccelerator(A->text()).section(QLatin1Char('\t'), 0, 0);
      EXPECT_EQ(Items.join(QLatin1Char('|')).toStdString(), "Copy|Select All");
    });
    User.Key(QStringLiteral("Escape"));
    User.WaitFor([] { return QApplication::activePopupWidget() == nullptr; }, "the menu closed");
    EXPECT_EQ(User.OnMain([&] { return F.Spin->Text().toStdString(); }), "5");

    // With the editor enabled the same click pastes the selection.
    User.OnMain([&] { F.Spin->SetEditorEnabled(true); });
    User.Click(P, 2);
    User.WaitFor([&] { return F.Spin->Text().contains(QLatin1String("77")); }, "the selection pasted");
    EXPECT_TRUE(User.OnMain([&] { return F.Spin->Text().contains(QLatin1String("77")); }));
  });
}
