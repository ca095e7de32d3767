// The canvas editor controls as a user works them, with real mouse moves,
// clicks and keys on a real X display under a window manager (XSession.h):
// the flat combo box turns native while the pointer is over it, and the
// colour button opens the platform's colour dialog, takes the colour typed
// into it and fires its click only when the dialog gave a new colour.
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"

#include "chart/canvas/ZuzFilters.h"
#include "platform/Forms.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

bool OnScreen(TCustomForm& Form)
{
  QWidget* W = Form.WidgetOrNull();
  return W && W->isVisible() && W->windowHandle() && W->windowHandle()->isExposed();
}

QPoint Middle(const TControl* C)
{
  return ToQPoint(C->ClientToScreen(TPoint{C->ClientWidth() / 2, C->ClientHeight() / 2}));
}

// The colour dialog on the screen, nullptr while there is none. Main thread.
QColorDialog* OpenColorDialog()
{
  for (QWidget* W : QApplication::topLevelWidgets())
    if (auto* D = qobject_cast<QColorDialog*>(W);
        D && D->isVisible() && D->windowHandle() && D->windowHandle()->isExposed())
      return D;
  return nullptr;
}

// The form is the active window again (after a modal dialog), so that a
// click reaches its controls. Main thread.
bool Active(TCustomForm& Form) { return Form.WidgetOrNull() && QApplication::activeWindow() == Form.WidgetOrNull(); }

// The dialog's field that takes a colour as "#rrggbb". Main thread.
QLineEdit* HtmlField(QColorDialog* D)
{
  for (QLineEdit* E : D->findChildren<QLineEdit*>())
    if (E->text().startsWith(QLatin1Char('#')))
      return E;
  return nullptr;
}

// A control of kind T on Form at (20, Top), Width x Height.
template <class T>
T* Place(TForm& Form, int32_t Top, int32_t Width, int32_t Height)
{
  auto* C = new T(&Form);
  C->SetParent(&Form);
  C->SetBounds(20, Top, Width, Height);
  return C;
}

void SetUpForm(TForm& Form, const char* Caption)
{
  Form.SetCaption(QString::fromLatin1(Caption));
  Form.SetBounds(60, 60, 320, 160);
}

} // namespace

TEST(CanvasControlsUnderX, FlatComboLooksNativeOnlyWhileThePointerIsOverIt)
{
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  SetUpForm(Form, "Flat combo");
  auto* Combo = Place<TComboFlat>(Form, 20, 150, 21);
  for (const char* Item : {"Pressure", "Temperature"})
    Combo->Add(QString::fromLatin1(Item));
  Combo->SetItemIndex(0);
  auto* Elsewhere = Place<TButton>(Form, 100, 90, 25);
  Form.Show();

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return OnScreen(Form); }, "the form on the screen"))
      return;
    User.Move(User.OnMain([&] { return Middle(Elsewhere); }));
    const QImage Flat = User.OnMain([&] { return Combo->Handle()->grab().toImage(); });
    EXPECT_FALSE(User.OnMain([&] { return Combo->Inside; }));
    User.Move(User.OnMain([&] { return Middle(Combo); }));
    if (!User.WaitFor([&] { return Combo->Inside; }, "the pointer over the combo box"))
      return;
    EXPECT_NE(User.OnMain([&] { return Combo->Handle()->grab().toImage(); }), Flat);
    User.Move(User.OnMain([&] { return Middle(Elsewhere); }));
    User.WaitFor([&] { return !Combo->Inside; }, "the pointer gone from the combo box");
    EXPECT_EQ(User.OnMain([&] { return Combo->Handle()->grab().toImage(); }), Flat);
  });
}

TEST(CanvasControlsUnderX, ColourButtonTakesOnlyAColourTheDialogChanged)
{
  FATHOMIX_UNDER_X();
  TRotateFilter Target; // any object with a published colour property
  Target.SetBackColor(clTeal);
  TForm Form(nullptr);
  SetUpForm(Form, "Colour button");
  auto* Button = Place<TButtonColor>(Form, 20, 75, 25);
  Button->SetCaption(QStringLiteral("Back"));
  Button->LinkProperty(&Target, QStringLiteral("BackColor"));
  int Clicks = 0;
  Button->OnClick = [&](TObject*) { ++Clicks; };
  Form.Show();

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return OnScreen(Form); }, "the form on the screen"))
      return;
    // Cancelled: nothing changes and no click is reported.
    User.Click(User.OnMain([&] { return Middle(Button); }));
    if (!User.WaitFor([&] { return OpenColorDialog() != nullptr; }, "the colour dialog open"))
      return;
    User.Key(QStringLiteral("Escape"));
    User.WaitFor([&] { return OpenColorDialog() == nullptr && Active(Form); }, "the colour dialog closed by Escape");
    EXPECT_EQ(User.OnMain([&] { return Clicks; }), 0);
    EXPECT_EQ(User.OnMain([&] { return Target.BackColor(); }), clTeal);

    // A colour typed into the dialog the button opens and taken with Return.
    auto TypeColour = [&](const char* Hex) {
      User.Click(User.OnMain([&] { return Middle(Button); }));
      if (!User.WaitFor([&] { return OpenColorDialog() != nullptr; }, "the colour dialog open"))
        return false;
      const QPoint Field = User.OnMain([&] {
        QLineEdit* E = HtmlField(OpenColorDialog());
        return E ? E->mapToGlobal(E->rect().center()) : QPoint();
      });
      EXPECT_FALSE(Field.isNull());
      if (Field.isNull())
        return false;
      User.Click(Field);
      User.Key(QStringLiteral("ctrl+a"));
      User.Type(QString::fromLatin1(Hex));
      User.Key(QStringLiteral("Return"));
      return User.WaitFor([&] { return OpenColorDialog() == nullptr && Active(Form); },
                          "the colour dialog closed by Return");
    };
    if (!TypeColour("#ff0000"))
      return;
    User.WaitFor([&] { return Clicks == 1; }, "the button's click after the new colour");
    EXPECT_EQ(User.OnMain([&] { return Target.BackColor(); }), clRed);
    EXPECT_EQ(User.OnMain([&] { return Button->SymbolColor(); }), clRed);

    // The same colour again is no change: no click.
    User.Click(User.OnMain([&] { return Middle(Button); }));
    if (!User.WaitFor([&] { return OpenColorDialog() != nullptr; }, "the colour dialog open a third time"))
      return;
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return OpenColorDialog() == nullptr; }, "the unchanged colour taken");
    EXPECT_EQ(User.OnMain([&] { return Clicks; }), 1);

    // The property changed behind the button's back (the button still shows
    // red): picking red again is a change for the property, and it takes it.
    User.OnMain([&] { Target.SetBackColor(clBlue); });
    if (!TypeColour("#ff0000"))
      return;
    User.WaitFor([&] { return Clicks == 2; }, "the button's click after the picked colour");
    EXPECT_EQ(User.OnMain([&] { return Target.BackColor(); }), clRed);
  });
}
