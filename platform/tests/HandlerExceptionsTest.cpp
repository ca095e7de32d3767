// A handler that throws while a Qt signal or Qt's event handling runs it:
// the exception goes to the application's handler, never back through Qt's
// frames (which would leak and leave Qt's state half changed), and the
// control goes on delivering its events. Whoever changed the control from
// code gets on as after any handled error.
#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include "QtTestApp.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

namespace {

// Press (a left click, unless said otherwise) in the middle of W.
void ClickMiddle(QWidget* W) { QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, W->rect().center()); }

TEST(HandlerExceptions, GoToTheApplicationsHandlerAndTheControlGoesOn)
{
  EnsureQtApplication();
  THandledExceptions Handled;
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 400, 300);
  Form.Show();
  const auto Throw = [](TObject*) { throw EConvertError(QStringLiteral("refused")); };
  struct TCase {
    const char* What;
    // Makes the control on Form with a handler that runs Throw; returns
    // what sets it off once more.
    std::function<std::function<void()>(TForm& Form)> Make;
  };
  const TCase Cases[] = {
      {"edit text set from code",
       [&](TForm& F) -> std::function<void()> {
         auto* E = new TEdit(&F);
         E->SetParent(&F);
         E->Handle();
         E->OnChange = Throw;
         return [E] { E->SetText(E->Text() + QStringLiteral("x")); };
       }},
      {"edit text typed",
       [&](TForm& F) -> std::function<void()> {
         auto* E = new TEdit(&F);
         E->SetParent(&F);
         E->OnChange = Throw;
         return [E] { QTest::keyClick(E->Handle(), Qt::Key_A); };
       }},
      {"memo text typed",
       [&](TForm& F) -> std::function<void()> {
         auto* M = new TMemo(&F);
         M->SetParent(&F);
         M->OnChange = Throw;
         return [M] { QTest::keyClick(M->Handle(), Qt::Key_A); };
       }},
      {"button clicked",
       [&](TForm& F) -> std::function<void()> {
         auto* B = new TButton(&F);
         B->SetParent(&F);
         B->OnClick = Throw;
         return [B] { ClickMiddle(B->Handle()); };
       }},
      {"check box clicked",
       [&](TForm& F) -> std::function<void()> {
         auto* B = new TCheckBox(&F);
         B->SetParent(&F);
         B->OnClick = Throw;
         return [B] { ClickMiddle(B->Handle()); };
       }},
      {"radio button clicked",
       [&](TForm& F) -> std::function<void()> {
         auto* A = new TRadioButton(&F);
         A->SetParent(&F);
         auto* B = new TRadioButton(&F);
         B->SetParent(&F);
         B->SetTop(30);
         A->OnClick = Throw;
         B->OnClick = Throw;
         // Each click checks the other button, so that each one is news.
         return [A, B] { ClickMiddle(A->Checked() ? B->Handle() : A->Handle()); };
       }},
      {"combo box item chosen",
       [&](TForm& F) -> std::function<void()> {
         auto* C = new TComboBox(&F);
         C->SetParent(&F);
         C->SetStyle(csDropDownList);
         for (const char* Item : {"one", "two", "three"})
           C->Items()->Add(QString::fromLatin1(Item));
         C->SetItemIndex(0);
         C->OnClick = Throw;
         return [C] {
           auto* Box = qobject_cast<QComboBox*>(C->Handle());
           QTest::keyClick(Box, Box->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
         };
       }},
      {"list box item clicked",
       [&](TForm& F) -> std::function<void()> {
         auto* L = new TListBox(&F);
         L->SetParent(&F);
         for (const char* Item : {"one", "two"})
           L->Items()->Add(QString::fromLatin1(Item));
         L->OnClick = Throw;
         return [L] {
           auto* List = qobject_cast<QListWidget*>(L->Handle());
           const QRect R = List->visualItemRect(List->item(List->currentRow() == 0 ? 1 : 0));
           QTest::mouseClick(List->viewport(), Qt::LeftButton, Qt::NoModifier, R.center());
         };
       }},
      {"page control tab chosen",
       [&](TForm& F) -> std::function<void()> {
         auto* P = new TPageControl(&F);
         P->SetParent(&F);
         for (int I = 0; I < 2; ++I) {
           auto* Sheet = new TTabSheet(&F);
           Sheet->SetPageControl(P);
         }
         P->OnChange = Throw;
         return [P] {
           auto* Bar = P->Handle()->findChild<QTabBar*>(QStringLiteral("tabs"));
           Bar->setCurrentIndex(1 - Bar->currentIndex());
         };
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    const std::function<void()> Fire = C.Make(Form);
    EXPECT_TRUE(Handled.TookNone());
    for (int Time = 1; Time <= 2; ++Time) {
      EXPECT_NO_THROW(Fire()) << "time " << Time;
      EXPECT_TRUE(Handled.TookOne(typeid(EConvertError), QStringLiteral("refused"))) << "time " << Time;
    }
  }
}

} // namespace
