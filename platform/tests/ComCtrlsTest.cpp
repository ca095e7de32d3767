// The status bar: panels of fixed width along the bottom of the form, the
// last one taking the rest, long texts cut with an ellipsis.
#include "platform/ComCtrls.h"
#include "platform/Forms.h"

#include "GoldenImage.h"
#include "QtTestApp.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>
#include <QStatusBar>
#include <QTest>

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

// The area, in the bar's coordinates, that the bar and its panels were
// asked to paint while Counting is set.
class TPaintedRegion : public QObject {
public:
  explicit TPaintedRegion(QStatusBar* Bar) : FBar(Bar)
  {
    Bar->installEventFilter(this);
    for (QWidget* W : Bar->findChildren<QWidget*>())
      W->installEventFilter(this);
  }
  QRegion Painted;
  bool Counting = true;

protected:
  bool eventFilter(QObject* Object, QEvent* E) override
  {
    if (Counting && E->type() == QEvent::Paint) {
      auto* W = static_cast<QWidget*>(Object);
      Painted += static_cast<QPaintEvent*>(E)->region().translated(W == FBar ? QPoint() : W->mapTo(FBar, QPoint()));
    }
    return false;
  }

private:
  QStatusBar* FBar;
};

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

TEST(StatusBar, ANewTextIsShownInItsOwnPanelCutWhereTheFontSaysSo)
{
  TForm Form(nullptr);
  TStatusBar* Bar = StatusBarOn(Form);
  Bar->Panels()->Items(2)->SetAlignment(taRightJustify);
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));
  auto* Q = qobject_cast<QStatusBar*>(Bar->Handle());
  ASSERT_NE(Q, nullptr);
  const QList<QLabel*> Labels = Q->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(Labels.size(), 3);
  QWidget* Window = Form.Handle();
  const QRect OnWindow(Q->mapTo(Window, QPoint()), Q->size());
  // The window's first layout and paint are done before any text is set:
  // they are not a text's.
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  Window->repaint();
  TPaintedRegion Painted(Q);

  const String Long = QStringLiteral("Invalid Data Format: ") + QString(300, QLatin1Char('x'));
  const struct {
    int32_t Panel;
    String Text;
  } Cases[] = {
      {2, QStringLiteral("13/04/2023 12:34:56")},
      // The clock's next second: as wide as the text before it.
      {2, QStringLiteral("13/04/2023 12:34:57")},
      {0, QStringLiteral("Interrupted")},
      {0, Long},
      // Cut to what it showed already: only its tool tip changes.
      {0, Long + QStringLiteral("y")},
      {1, QStringLiteral("RealTime Data")},
      {1, String()},
      {2, Long},
      {0, QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW")},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Panel);
    SCOPED_TRACE(C.Text.toStdString());
    QLabel* L = Labels[C.Panel];
    const QRect Place = L->geometry();
    // The first panels are as wide as they are given; the last one as wide
    // as the bar leaves it.
    const int32_t Width = C.Panel < 2 ? Bar->Panels()->Items(C.Panel)->Width() : Place.width();
    const String Expected = QFontMetrics(L->font()).elidedText(C.Text, Qt::ElideRight, Width);
    const String ShownBefore = L->text();

    Painted.Painted = QRegion();
    Bar->Panels()->Items(C.Panel)->SetText(C.Text);
    // Paints come from the event loop whenever it gets to them: wait until
    // the screen shows what a fresh paint of the window shows (the fresh
    // paints made to compare are not counted).
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          Painted.Counting = false;
          const auto [Shown, Fresh] = ShownAndFresh(Window, OnWindow);
          Painted.Counting = true;
          return Shown == Fresh;
        },
        5000));

    EXPECT_EQ(L->text(), Expected);
    EXPECT_EQ(L->toolTip(), Expected == C.Text ? String() : C.Text);
    // A new text never moves or resizes a panel, and nothing outside its
    // own panel is painted again for it.
    EXPECT_EQ(L->geometry(), Place);
    const QRect Repainted = Painted.Painted.boundingRect();
    EXPECT_TRUE(Place.contains(Repainted) || Repainted.isEmpty())
        << "painted " << Repainted.x() << "," << Repainted.y() << " " << Repainted.width() << "x" << Repainted.height();
    if (Expected == ShownBefore) {
      EXPECT_TRUE(Painted.Painted.isEmpty())
          << Repainted.x() << "," << Repainted.y() << " " << Repainted.width() << "x" << Repainted.height();
    }
  }
}
