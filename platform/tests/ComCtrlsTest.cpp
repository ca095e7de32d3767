// The status bar: panels of fixed width along the bottom of the form, the
// last one taking the rest, long texts cut with an ellipsis.
#include "platform/ComCtrls.h"
#include "platform/Forms.h"

#include "QtTestApp.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace {

// A status bar of panels 200, 100 and 50 pixels wide on Form, 500 x 200.
TStatusBar* StatusBarOn(TForm& Form)
{
  EnsureQtApplication();
  Form.SetBounds(0, 0, 500, 200);
  auto* Bar = new TStatusBar(&Form);
  Bar->SetParent(&Form);
  for (int32_t W : {200, 100, 50})
    Bar->Panels()->Add()->SetWidth(W);
  return Bar;
}

} // namespace

TEST(StatusBar, PanelsKeepTheirWidthsAndCutLongTexts)
{
  TForm Form(nullptr);
  TStatusBar* Bar = StatusBarOn(Form);
  Bar->Panels()->Items(2)->SetAlignment(taRightJustify);
  Form.Show();
  // Along the bottom of the form.
  EXPECT_EQ(Bar->BoundsRect(), (TRect{0, 181, 500, 200}));
  auto* Q = qobject_cast<QStatusBar*>(Bar->Handle());
  ASSERT_NE(Q, nullptr);
  QApplication::processEvents();
  const QList<QLabel*> Labels = Q->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(Labels.size(), 3);
  const String Long = QStringLiteral("Invalid Data Format: ") + QString(300, QLatin1Char('x'));
  const struct {
    int32_t Panel;
    String Text;
    bool Cut;
  } Cases[] = {{0, Long, true}, {1, QStringLiteral("short"), false}, {2, QStringLiteral("12:00:00"), false}};
  for (const auto& C : Cases) {
    Bar->Panels()->Items(C.Panel)->SetText(C.Text);
    QApplication::processEvents();
    QLabel* L = Labels[C.Panel];
    EXPECT_EQ(Bar->Panels()->Items(C.Panel)->Text(), C.Text);
    EXPECT_EQ(Labels[0]->width(), 200);
    EXPECT_EQ(Labels[1]->width(), 100);
    EXPECT_GE(Labels[2]->width(), 50);
    EXPECT_LE(Labels[2]->geometry().right(), Q->width());
    if (C.Cut) {
      EXPECT_TRUE(L->text().endsWith(QChar(0x2026)));
      EXPECT_TRUE(C.Text.startsWith(L->text().chopped(1)));
      EXPECT_EQ(L->toolTip(), C.Text);
    } else {
      EXPECT_EQ(L->text(), C.Text);
      EXPECT_TRUE(L->toolTip().isEmpty());
    }
  }
  EXPECT_TRUE(Labels[2]->alignment() & Qt::AlignRight);
  // One text over the whole bar.
  Bar->SetSimplePanel(true);
  Bar->SetSimpleText(QStringLiteral("Loading"));
  const QList<QLabel*> Simple = Q->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(Simple.size(), 1);
  EXPECT_EQ(Simple[0]->text(), QStringLiteral("Loading"));
}

TEST(StatusBar, PanelsLieSideBySideAlsoAfterTheFormIsResized)
{
  TForm Form(nullptr);
  TStatusBar* Bar = StatusBarOn(Form);
  Form.Show();
  auto* Q = qobject_cast<QStatusBar*>(Bar->Handle());
  ASSERT_NE(Q, nullptr);
  for (const int32_t Width : {500, 800, 420}) {
    Form.SetBounds(0, 0, Width, 200);
    QApplication::processEvents();
    const QList<QLabel*> Labels = Q->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(Labels.size(), 3);
    // Each panel starts where the one before it ends (a gap of a few pixels
    // between them at most) and the last one reaches the bar's right edge.
    for (int I = 1; I < 3; ++I) {
      const QRect Before = Labels[I - 1]->geometry();
      const QRect Panel = Labels[I]->geometry();
      EXPECT_GE(Panel.left(), Before.right()) << Width << " panel " << I;
      EXPECT_LE(Panel.left(), Before.right() + 8) << Width << " panel " << I;
    }
    EXPECT_LE(Labels[0]->x(), 8) << Width;
    EXPECT_EQ(Labels[0]->width(), 200) << Width;
    EXPECT_EQ(Labels[1]->width(), 100) << Width;
    EXPECT_GE(Labels[2]->geometry().right(), Q->width() - 8) << Width;
    EXPECT_LE(Labels[2]->geometry().right(), Q->width()) << Width;
  }
}
