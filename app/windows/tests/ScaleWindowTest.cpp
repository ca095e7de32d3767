// The scale window over the test host: opened as from the Display Type
// menu, its pressure items as pointers on the inverted 0..250 scale, moved
// by every sample.
#include "DisplayTestHost.h"

#include "app/core/tests/PortTestSupport.h"
#include "chart/editor/form/ChartActionEdit.h"
#include "app/windows/MDIScale.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzSelected.h"
#include "chart/series/MyPointSeries.h"
#include "platform/ActnList.h"
#include "platform/Menus.h"
#include "platform/tests/XSession.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Slots 0..3 fitted on COM1 (present): two pressures between two others.
const QByteArray FourSensors = "[Serial 0]\r\nFitted=1\r\nPort=1\r\nLabel=Cond\r\nUnits=mS/cm\r\n"
                               "[Serial 1]\r\nFitted=1\r\nPort=1\r\nLabel=P1\r\nUnits=dBar\r\n"
                               "[Serial 2]\r\nFitted=1\r\nPort=1\r\nLabel=Temp\r\nUnits=degC\r\n"
                               "[Serial 3]\r\nFitted=1\r\nPort=1\r\nLabel=P2\r\nUnits=dBar\r\n";

class ScaleWindowTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureApplication();
    InitializeChartCore();
    ASSERT_TRUE(FDir.isValid());
  }

  void TearDown() override { Host.reset(); }

  TMDIScale* StartWithFourSensors()
  {
    Host = std::make_unique<TDisplayTestHost>(FDir.path());
    Host->LoadSettings(FourSensors);
    Host->OpenFromMenu(TMdiChildKind::Scale);
    return dynamic_cast<TMDIScale*>(Host->MDIChildren(0));
  }

  TCoreData& Core() { return Host->Core(); }

  // The item's value as the core would have written it.
  void SetValue(int32_t Item, const char* Text)
  {
    Core().DataArray.at(static_cast<size_t>(2 * Item - 1)) = QString::fromLatin1(Text);
  }

  struct TPointer {
    double X, Y;
    String Name;
    bool operator==(const TPointer&) const = default;
  };
  static std::vector<TPointer> Pointers(const TMDIScale& W)
  {
    std::vector<TPointer> R;
    for (int32_t I = 0; I < W.Series1->Count(); ++I)
      R.push_back({W.Series1->XValue(I), W.Series1->YValue(I), W.Series1->XLabel(I)});
    return R;
  }

  std::unique_ptr<TDisplayTestHost> Host;

private:
  QTemporaryDir FDir;
};

} // namespace

TEST_F(ScaleWindowTest, OpensFromTheMenuAtItsDefaultPlaceOfferingOnlyPressures)
{
  TMDIScale* W = StartWithFourSensors();
  ASSERT_NE(W, nullptr);
  EXPECT_EQ(W->Name(), QStringLiteral("MDIScale"));
  EXPECT_EQ(W->Caption(), QStringLiteral("Scale Window"));
  EXPECT_EQ(W->BoundsRect(), (TRect{0, 0, 320, 240}));
  const bool Enabled[] = {false, true, false, true};
  for (int32_t N = 1; N <= 4; ++N) {
    SCOPED_TRACE(N);
    EXPECT_TRUE(W->Action(N)->Visible());
    EXPECT_EQ(W->Action(N)->Enabled(), Enabled[N - 1]);
  }
  // 2D: no 3D view and no walls.
  EXPECT_FALSE(W->Chart1->View3D());
  EXPECT_FALSE(W->Chart1->View3DWalls());
  TChartAxis* Left = W->Chart1->LeftAxis();
  EXPECT_TRUE(Left->Inverted());
  EXPECT_EQ(Left->Minimum(), 0);
  EXPECT_EQ(Left->Maximum(), 250);
  EXPECT_EQ(Left->Title()->Caption(), QStringLiteral("Depth, m"));
  // Printed inside margins of 15 % left and right and 21 % top and bottom.
  EXPECT_EQ(W->Chart1->PrintMarginsRect(1000, 2000), (TRect{150, 420, 850, 1580}));
  TMenuItem* Menu = W->PopupActionBar1->Items();
  ASSERT_EQ(Menu->Count(), 4);
  TMenuItem* Chart = Menu->Items(3);
  EXPECT_EQ(Chart->Caption(), QStringLiteral("Chart"));
  ASSERT_EQ(Chart->Count(), 3);
  EXPECT_EQ(Chart->Items(0)->Caption(), QStringLiteral("&Copy"));
  EXPECT_EQ(Chart->Items(1)->Caption(), QStringLiteral("&Save..."));
  EXPECT_EQ(Chart->Items(2)->Caption(), QStringLiteral("&Edit..."));
  EXPECT_EQ(W->ChartActionEdit1->Chart(), W->Chart1);
  EXPECT_EQ(W->ChartActionCopy1->Chart(), W->Chart1);
  EXPECT_EQ(W->ChartActionSave1->Chart(), W->Chart1);
  // Nothing chosen: nothing drawn, however many samples pass.
  SetValue(2, "10.0");
  ShowSample(*W);
  EXPECT_EQ(W->Series1->Count(), 0);
}

TEST_F(ScaleWindowTest, ChosenItemsArePointersAtTheirValuesAndEachSampleMovesThem)
{
  TMDIScale* W = StartWithFourSensors();
  ASSERT_NE(W, nullptr);
  // Chosen out of order: the pointers still stand by item, ascending.
  W->Action(4)->Execute();
  W->Action(2)->Execute();
  EXPECT_EQ(W->ItemMask(), 0b1010);
  EXPECT_EQ(W->Chart1->BottomAxis()->Maximum(), 2);

  SetValue(2, "50.0");
  SetValue(4, "200.0");
  ShowSample(*W);
  EXPECT_EQ(Pointers(*W), (std::vector<TPointer>{{0, 50, "P1, dBar"}, {1, 200, "P2, dBar"}}));

  // The scale grows downward: the deeper pointer lies lower on the screen,
  // and its red line runs across from the scale to it.
  const QImage Shot = W->Chart1->Handle()->grab().toImage();
  const int32_t Y50 = W->Series1->CalcYPos(0), Y200 = W->Series1->CalcYPos(1);
  EXPECT_LT(Y50, Y200);
  EXPECT_LT(W->Chart1->LeftAxis()->CalcPosValue(0), Y50);
  const int32_t AcrossX = (W->Chart1->LeftAxis()->PosAxis() + W->Series1->CalcXPos(0) - 10) / 2;
  EXPECT_EQ(QColor(Shot.pixel(AcrossX, Y50)), QColor(Qt::red));

  // The next sample moves them; nothing of the last one stays.
  // Each pointer is labelled with its reading.
  EXPECT_EQ(W->Series1->GetMarkText(0), QStringLiteral("50"));
  EXPECT_EQ(W->Series1->GetMarkText(1), QStringLiteral("200"));

  SetValue(2, "75.5");
  SetValue(4, "12");
  ShowSample(*W);
  EXPECT_EQ(Pointers(*W), (std::vector<TPointer>{{0, 75.5, "P1, dBar"}, {1, 12, "P2, dBar"}}));

  // A value that is no number ends the update after the pointers before it.
  SetValue(4, "--");
  EXPECT_ANY_THROW(ShowSample(*W));
  EXPECT_EQ(Pointers(*W), (std::vector<TPointer>{{0, 75.5, "P1, dBar"}}));

  // The last item switched off: no pointers, no places, no more updates.
  W->Action(2)->Execute();
  W->Action(4)->Execute();
  EXPECT_EQ(W->ItemMask(), 0);
  EXPECT_EQ(W->Series1->Count(), 0);
  EXPECT_EQ(W->Chart1->BottomAxis()->Maximum(), 0);
  SetValue(2, "1");
  ShowSample(*W);
  EXPECT_EQ(W->Series1->Count(), 0);
}

TEST_F(ScaleWindowTest, TheWheelMovesTheScaleWithOrWithoutPointers)
{
  TMDIScale* W = StartWithFourSensors();
  ASSERT_NE(W, nullptr);
  TChartAxis* Left = W->Chart1->LeftAxis();
  const auto Turn = [&](int Notches) {
    QWidget* Target = W->Chart1->Handle();
    const QPoint At(Target->width() / 2, Target->height() / 2);
    for (int I = 0; I < Notches; ++I) {
      QWheelEvent E(QPointF(At), QPointF(Target->mapToGlobal(At)), QPoint(), QPoint(0, -120), Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
      QApplication::sendEvent(Target, &E);
    }
  };
  // Nothing chosen: the wheel scrolls the empty scale as any chart's, its
  // span kept.
  Turn(1);
  EXPECT_NE(Left->Minimum(), 0);
  EXPECT_EQ(Left->Maximum() - Left->Minimum(), 250);
  // The axis click's dialog puts it back; a pointer on it, the wheel
  // scrolls it the same.
  Left->SetMinMax(0, 250);
  W->Action(2)->Execute();
  SetValue(2, "50.0");
  ShowSample(*W);
  ASSERT_EQ(W->Series1->Count(), 1);
  Turn(1);
  EXPECT_NE(Left->Minimum(), 0);
  EXPECT_EQ(Left->Maximum() - Left->Minimum(), 250);
}

namespace {

// Counts the mouse buttons released over a widget.
class TReleaseCounter : public QObject {
public:
  int Count = 0;

protected:
  bool eventFilter(QObject*, QEvent* E) override
  {
    if (E->type() == QEvent::MouseButtonRelease)
      ++Count;
    return false;
  }
};

} // namespace

// The scale moves only when the operator asks (the axis click and its
// dialog, a middle-button drag, the wheel). The right button opens the
// pop-up menu, which takes the button's release: the press must not have
// started a drag that the pointer then carries on over the chart.
TEST_F(ScaleWindowTest, ThePopUpMenuPlainClicksAndMovesLeaveTheScaleAlone)
{
  FATHOMIX_UNDER_X();
  TMDIScale* W = StartWithFourSensors();
  ASSERT_NE(W, nullptr);
  W->Action(2)->Execute();
  SetValue(2, "50.0");
  ShowSample(*W);
  QWidget* Chart = W->Chart1->Handle();
  TReleaseCounter Releases;
  Chart->installEventFilter(&Releases);
  const auto Removed = qScopeGuard([&] { Chart->removeEventFilter(&Releases); });
  TChartAxis* Left = W->Chart1->LeftAxis();
  TChartAxis* Bottom = W->Chart1->BottomAxis();
  const auto Unmoved = [&] {
    EXPECT_FALSE(Left->Automatic());
    EXPECT_EQ(Left->Minimum(), 0);
    EXPECT_EQ(Left->Maximum(), 250);
    EXPECT_FALSE(Bottom->Automatic());
    EXPECT_EQ(Bottom->Minimum(), 0);
    EXPECT_EQ(Bottom->Maximum(), 1);
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Chart); }, "the scale window on the screen", 20000))
      return;
    // The plot's place is known once the chart has been drawn on the screen.
    const TRect Plot = User.OnMain([&] {
      Chart->repaint();
      return W->Chart1->ChartRect;
    });
    ASSERT_GT(Plot.Width(), 60);
    ASSERT_GT(Plot.Height(), 40);
    // Away from the pointer, which stands at the plot's left.
    const QPoint Inside(Plot.Left + Plot.Width() * 3 / 4, Plot.Top + Plot.Height() / 2);
    const QPoint Elsewhere(Plot.Left + Plot.Width() / 2, Plot.Top + Plot.Height() / 4);
    const auto OnScreen = [&](QPoint P) { return User.OnMain([&] { return Chart->mapToGlobal(P); }); };
    struct TStep {
      const char* What;
      std::function<void()> Do;
    };
    const TStep Steps[] = {
        {"the pop-up menu opened and dismissed",
         [&] {
           User.Click(OnScreen(Inside), 3);
           User.WaitFor([] { return QApplication::activePopupWidget() != nullptr; }, "the pop-up menu");
           User.Key(QStringLiteral("Escape"));
           User.WaitFor([] { return QApplication::activePopupWidget() == nullptr; }, "the menu gone");
         }},
        {"the pointer moved over the plot",
         [&] {
           User.Move(OnScreen(Elsewhere));
           User.Move(OnScreen(Inside));
           User.Move(OnScreen(Elsewhere));
         }},
        {"a plain left click",
         [&] {
           const int Before = User.OnMain([&] { return Releases.Count; });
           User.Click(OnScreen(Inside), 1);
           User.WaitFor([&] { return Releases.Count > Before; }, "the click's release");
         }},
        {"the next sample",
         [&] {
           User.OnMain([&] {
             SetValue(2, "60.0");
             ShowSample(*W);
           });
         }},
    };
    for (const TStep& S : Steps) {
      SCOPED_TRACE(S.What);
      S.Do();
      User.OnMain([&] {
        Application->ProcessMessages();
        Unmoved();
      });
    }
  });
}

namespace {

// How many pixels of Box in After are clearly redder than in Before while
// no more green or blue: where the half-red hover pen lies over the drawing.
int ReddenedPixels(const QImage& Before, const QImage& After, const QRect& Box)
{
  int N = 0;
  for (int Y = Box.top(); Y <= Box.bottom(); ++Y)
    for (int X = Box.left(); X <= Box.right(); ++X) {
      const QColor B(Before.pixel(X, Y)), A(After.pixel(X, Y));
      if (A.red() - B.red() >= 40 && A.green() <= B.green() && A.blue() <= B.blue())
        ++N;
    }
  return N;
}

} // namespace

// The operator's mouse over a pressure's pointer draws that pointer in the
// hover pen; the mouse moved off it, the pointer is drawn plain again.
TEST_F(ScaleWindowTest, ThePointerUnderTheMouseIsHighlighted)
{
  FATHOMIX_UNDER_X();
  TMDIScale* W = StartWithFourSensors();
  ASSERT_NE(W, nullptr);
  W->Action(2)->Execute();
  W->Action(4)->Execute();
  SetValue(2, "100.0");
  SetValue(4, "150.0");
  ShowSample(*W);
  QWidget* Chart = W->Chart1->Handle();
  TZuzSelected* PointerHover = dynamic_cast<TMyPointSeries&>(*W->Series1).Pointer()->SelectedIfAny();
  ASSERT_NE(PointerHover, nullptr);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Chart); }, "the scale window on the screen", 20000))
      return;
    const auto Shot = [&] {
      return User.OnMain([&] {
        Chart->repaint();
        return Chart->grab().toImage();
      });
    };
    const QImage Plain = Shot();
    const QPoint Point = User.OnMain([&] { return QPoint(W->Series1->CalcXPos(0), W->Series1->CalcYPos(0)); });
    const QPoint Other = User.OnMain([&] { return QPoint(W->Series1->CalcXPos(1), W->Series1->CalcYPos(1)); });
    const QRect Box(Point - QPoint(12, 12), QSize(25, 25));
    const QRect OtherBox(Other - QPoint(12, 12), QSize(25, 25));
    const QPoint Away = User.OnMain([&] {
      const TRect R = W->Chart1->ChartRect;
      return QPoint(R.Right - 5, R.Top + 5);
    });
    const auto OnScreen = [&](QPoint P) { return User.OnMain([&] { return Chart->mapToGlobal(P); }); };

    User.Move(OnScreen(Away));
    User.Move(OnScreen(Point));
    User.WaitFor([&] { return PointerHover->HoverIndex() == 0; }, "the first pointer hovered");
    const QImage Hovered = Shot();
    EXPECT_GE(ReddenedPixels(Plain, Hovered, Box), 20);
    EXPECT_EQ(ReddenedPixels(Plain, Hovered, OtherBox), 0);

    User.Move(OnScreen(Away));
    User.WaitFor([&] { return PointerHover->HoverIndex() == -1; }, "no pointer hovered");
    const QImage Left = Shot();
    EXPECT_EQ(ReddenedPixels(Plain, Left, Box), 0);
  });
}
