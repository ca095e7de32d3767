// The tools a user moves, turns and scrolls with the pointer and the keys,
// worked with real input on a real X display under a window manager
// (XSession.h): a rectangle moved by its inside and resized by its edge,
// an axis scroll bar's arrow (clicked and held), thumb and thumb end, a
// rotating drag, an axis dragged along itself, the wheel over a loupe, a
// loupe following the pointer, a combo box opened and chosen from, the
// page buttons of the page number box, and the release key and the window
// manager's close of the full-screen tool.
#include "ToolsTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ChartAxis.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/FullScreenTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/RectangleTool.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/ZuzCombo.h"
#include "platform/Forms.h"
#include "platform/tests/XSession.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace {

// The shared tool chart on the display.
class ToolsBoxesUnderX : public TToolsUnderXTest {
protected:
  // An axis scroll bar on the bottom axis, which shows the first quarter
  // of its data (0..2.5 of 0..10).
  TAxisScrollBarTool* QuarterAxisBar()
  {
    auto* T = new TAxisScrollBarTool(F->Form.get());
    T->SetParentChart(F->Chart);
    F->Chart->BottomAxis()->SetMinMax(0, 2.5);
    return T;
  }
};

QPoint BoxesCentre(const TRect& R) { return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }

} // namespace

TEST_F(ToolsBoxesUnderX, ARectanglesInsideMovesItAndItsEdgeResizesIt)
{
  FATHOMIX_UNDER_X();
  auto* T = new TRectangleTool(F->Form.get());
  T->SetParentChart(F->Chart);
  T->SetLeft(100);
  T->SetTop(100);
  T->SetWidth(80);
  T->SetHeight(60);
  int Dragged = 0, Resized = 0;
  T->OnDragged = [&](TObject*) { ++Dragged; };
  T->OnResized = [&](TObject*) { ++Resized; };
  UserSteps([&](TXUser& User) {
    const TRect Before = User.OnMain([&] { return T->GetBounds(); });
    const QPoint Inside = BoxesCentre(Before);
    User.Move(Screen(User, Inside));
    User.WaitFor([&] { return F->Chart->Cursor() == crHandPoint; }, "the drag cursor inside the box");
    if (!Drag(User, Inside, Inside + QPoint(60, 30)))
      return;
    const TRect Moved = User.OnMain([&] { return T->GetBounds(); });
    User.OnMain([&] {
      EXPECT_EQ(Dragged, 1);
      EXPECT_EQ(Moved.Left, Before.Left + 60);
      EXPECT_EQ(Moved.Top, Before.Top + 30);
      EXPECT_EQ(Moved.Width(), Before.Width());
      EXPECT_EQ(Moved.Height(), Before.Height());
    });

    // The right edge, one pixel inside: the sizing cursor, then a drag
    // that moves only that side.
    const QPoint Edge(Moved.Right - 1, (Moved.Top + Moved.Bottom) / 2);
    User.Move(Screen(User, Edge));
    User.WaitFor([&] { return F->Chart->Cursor() == crSizeWE; }, "the sizing cursor on the right edge");
    if (!Drag(User, Edge, Edge + QPoint(40, 0)))
      return;
    User.OnMain([&] {
      const TRect R = T->GetBounds();
      EXPECT_EQ(Resized, 1);
      EXPECT_EQ(R.Left, Moved.Left);
      EXPECT_EQ(R.Top, Moved.Top);
      EXPECT_EQ(R.Right, Moved.Right + 40);
      EXPECT_EQ(R.Bottom, Moved.Bottom);
      // The box took both drags for itself: the chart did not zoom.
      EXPECT_EQ(F->Zooms, 0);
    });
  });
}

TEST_F(ToolsBoxesUnderX, AnAxisScrollBarsArrowAndThumbScrollTheAxis)
{
  FATHOMIX_UNDER_X();
  auto* T = QuarterAxisBar();
  // One step per click, whatever time the release takes to arrive.
  T->SetAutoRepeat(false);
  UserSteps([&](TXUser& User) {
    User.OnMain([&] { EXPECT_EQ(T->Position(), 0); });
    const QPoint Inc = User.OnMain([&] { return BoxesCentre(T->IncRectangle()); });
    if (!Click(User, Inc))
      return;
    User.OnMain([&] {
      // One unit of the thousand the data range is cut into.
      EXPECT_EQ(T->Position(), 1);
      EXPECT_NEAR(F->Chart->BottomAxis()->Minimum(), 0.01, 1e-9);
      EXPECT_NEAR(F->Chart->BottomAxis()->Maximum(), 2.51, 1e-9);
    });

    // The thumb dragged 60 pixels right moves the axis by that share of the
    // scroll area (whole units only, each move rounded).
    const int32_t Length = User.OnMain([&] { return T->ScrollRectangle().Width(); });
    const QPoint Thumb = User.OnMain([&] { return BoxesCentre(T->ThumbRectangle()); });
    if (!Drag(User, Thumb, Thumb + QPoint(60, 0)))
      return;
    User.OnMain([&] {
      const double Expected = 0.01 + 60.0 * 10 / Length;
      EXPECT_NEAR(F->Chart->BottomAxis()->Minimum(), Expected, 0.021);
      EXPECT_NEAR(F->Chart->BottomAxis()->Maximum() - F->Chart->BottomAxis()->Minimum(), 2.5, 1e-9);
      EXPECT_EQ(F->Zooms, 0);
    });
  });
}

// The far end of the thumb of an axis scroll bar: the pointer over it
// shows the splitter, and dragging it right widens the axis by the share
// of the data range the pixels make (10 data units over the scroll area),
// the minimum staying put.
TEST_F(ToolsBoxesUnderX, AnAxisScrollBarsThumbEndZoomsTheAxis)
{
  FATHOMIX_UNDER_X();
  auto* T = QuarterAxisBar();
  UserSteps([&](TXUser& User) {
    const TRect Thumb = User.OnMain([&] { return T->ThumbRectangle(); });
    const QPoint FarEnd(Thumb.Right - 1, (Thumb.Top + Thumb.Bottom) / 2);
    User.Move(Screen(User, FarEnd));
    User.WaitFor([&] { return F->Chart->Cursor() == crHSplit; }, "the splitter over the thumb's far end");
    const int32_t Length = User.OnMain([&] { return T->ScrollRectangle().Width(); });
    if (!Drag(User, FarEnd, FarEnd + QPoint(60, 0)))
      return;
    User.OnMain([&] {
      EXPECT_DOUBLE_EQ(F->Chart->BottomAxis()->Minimum(), 0);
      // Pixels short of one unit (a hundredth) at the release are not counted.
      EXPECT_NEAR(F->Chart->BottomAxis()->Maximum(), 2.5 + 60.0 * 10 / Length, 0.011);
      EXPECT_EQ(F->Zooms, 0);
    });
  });
}

// The increment arrow held down: one step at the press, then the repeat
// keeps stepping until the button comes up, and nothing moves after that.
TEST_F(ToolsBoxesUnderX, AnAxisScrollBarsHeldArrowRepeatsUntilTheRelease)
{
  FATHOMIX_UNDER_X();
  auto* T = QuarterAxisBar();
  UserSteps([&](TXUser& User) {
    const QPoint Inc = User.OnMain([&] { return BoxesCentre(T->IncRectangle()); });
    User.Press(Screen(User, Inc));
    if (!User.WaitFor([&] { return T->Position() >= 4; }, "repeated steps while the arrow is held"))
      return;
    User.Release();
    User.WaitFor([&] { return T->FIn == spNone; }, "the release");
    const int32_t Released = User.OnMain([&] { return T->Position(); });
    QThread::msleep(400);
    User.OnMain([&] {
      EXPECT_EQ(T->Position(), Released);
      EXPECT_NEAR(F->Chart->BottomAxis()->Minimum(), Released * 0.01, 1e-9);
      EXPECT_EQ(F->Zooms, 0);
    });
  });
}

TEST_F(ToolsBoxesUnderX, ADragTurnsTheChartByTheShareOfItsWidth)
{
  FATHOMIX_UNDER_X();
  auto* T = new TRotateTool(F->Form.get());
  T->SetParentChart(F->Chart);
  int Steps = 0;
  T->OnRotate = [&](TObject*) { ++Steps; };
  UserSteps([&](TXUser& User) {
    const double Rotation = User.OnMain([&] { return F->Chart->View3DOptions()->RotationFloat(); });
    const double Elevation = User.OnMain([&] { return F->Chart->View3DOptions()->ElevationFloat(); });
    const int32_t Width = User.OnMain([&] { return F->Chart->Width(); });
    const QPoint From = User.OnMain([&] { return F->RectCentre(); });
    if (!Drag(User, From, From + QPoint(100, 0)))
      return;
    User.OnMain([&] {
      // 90 degrees for the whole width at the normal speed; a turn past a
      // full circle starts again from 0.
      const double Expected = std::fmod(Rotation + 100.0 * 90 / Width, 360.0);
      EXPECT_GE(Steps, 1);
      EXPECT_TRUE(F->Chart->View3D());
      EXPECT_FALSE(F->Chart->View3DOptions()->Orthogonal());
      EXPECT_NEAR(F->Chart->View3DOptions()->RotationFloat(), Expected, 1e-6);
      EXPECT_NEAR(F->Chart->View3DOptions()->ElevationFloat(), Elevation, 1e-6);
      EXPECT_EQ(F->Zooms, 0);
    });
  });
}

TEST_F(ToolsBoxesUnderX, AnAxisDraggedAlongItselfScrolls)
{
  FATHOMIX_UNDER_X();
  auto* T = new TAxisScrollTool(F->Form.get());
  T->SetParentChart(F->Chart);
  F->Chart->BottomAxis()->SetMinMax(0, 100);
  UserSteps([&](TXUser& User) {
    const QPoint On = User.OnMain([&] {
      const TChartAxis* A = F->Chart->BottomAxis();
      return QPoint((A->IStartPos + A->IEndPos) / 2, A->PosAxis() + 4);
    });
    const int32_t Size = User.OnMain([&] { return F->Chart->BottomAxis()->IAxisSize; });
    if (!Drag(User, On, On - QPoint(40, 0)))
      return;
    User.OnMain([&] {
      // Dragged left by 40 pixels: the axis shows what lay 40 pixels right.
      const double Offset = 40.0 * 100 / Size;
      EXPECT_NEAR(F->Chart->BottomAxis()->Minimum(), Offset, 1e-9);
      EXPECT_NEAR(F->Chart->BottomAxis()->Maximum(), 100 + Offset, 1e-9);
      EXPECT_GE(F->Scrolls, 1);
      EXPECT_EQ(F->Zooms, 0);
    });
  });
}

TEST_F(ToolsBoxesUnderX, TheWheelOverTheLoupeZoomsItUpToAHundred)
{
  FATHOMIX_UNDER_X();
  auto* T = new TMagnifyTool(F->Form.get());
  T->SetParentChart(F->Chart);
  T->SetLeft(150);
  T->SetTop(100);
  T->SetPercent(93);
  UserSteps([&](TXUser& User) {
    const QPoint In = User.OnMain([&] { return BoxesCentre(T->GetBounds()); });
    User.Move(Screen(User, In));
    // Wheel up (button 4) twice: 98, then 100 at the most.
    User.Click(Screen(User, In), 4);
    if (!User.WaitFor([&] { return T->Percent() == 98; }, "the loupe zoomed by a notch"))
      return;
    User.Click(Screen(User, In), 4);
    User.WaitFor([&] { return T->Percent() == 100; }, "the loupe zoomed to its largest");
    // Outside the box the wheel leaves the loupe alone (the chart may
    // scroll): a notch down there, then one inside to know both arrived.
    const QPoint Out = User.OnMain([&] { return QPoint(T->GetBounds().Right + 40, T->GetBounds().Bottom + 40); });
    User.Move(Screen(User, Out));
    User.Click(Screen(User, Out), 5);
    User.Move(Screen(User, In));
    User.Click(Screen(User, In), 5);
    User.WaitFor([&] { return T->Percent() == 95; }, "one notch down counted, inside the box only");
  });
}

TEST_F(ToolsBoxesUnderX, AComboOpensOnAClickAndTakesTheClickedItem)
{
  FATHOMIX_UNDER_X();
  auto* T = new TZuzCombo(F->Form.get());
  T->SetParentChart(F->Chart);
  for (const char* Item : {"Depth", "Speed", "Heading"})
    T->Items()->Add(QString::fromLatin1(Item));
  int Changes = 0;
  T->OnChange = [&](TObject*) { ++Changes; };
  UserSteps([&](TXUser& User) {
    const TRect Closed = User.OnMain([&] { return T->GetBounds(); });
    if (!Click(User, BoxesCentre(Closed)))
      return;
    if (!User.WaitFor([&] { return T->Expanded(); }, "the list open"))
      return;
    // The rows hang below the closed box, one item height each: the third.
    const TRect Open = User.OnMain([&] { return T->GetBounds(); });
    const int32_t Row = Closed.Height();
    const QPoint Third(Open.Left + 10, Closed.Top + Row + 2 * Row + Row / 2);
    if (!Click(User, Third))
      return;
    User.OnMain([&] {
      EXPECT_FALSE(T->Expanded());
      EXPECT_EQ(T->ItemIndex(), 2);
      EXPECT_EQ(Changes, 1);
      EXPECT_EQ(F->Zooms, 0);
    });
  });
}

// The keys of an open list as the user presses them: Page Down stops at
// the last of eight items, Home, Down, End and Up move from there, Up at
// the first item stays, and Escape closes the list.
TEST_F(ToolsBoxesUnderX, TheKeysOfAnOpenComboMoveItsSelection)
{
  FATHOMIX_UNDER_X();
  auto* T = new TZuzCombo(F->Form.get());
  T->SetParentChart(F->Chart);
  for (int I = 0; I < 8; ++I)
    T->Items()->Add(QStringLiteral("Line %1").arg(I));
  T->SetItemIndex(5);
  UserSteps([&](TXUser& User) {
    const TRect Closed = User.OnMain([&] { return T->GetBounds(); });
    if (!Click(User, BoxesCentre(Closed)))
      return;
    if (!User.WaitFor([&] { return T->Expanded(); }, "the list open"))
      return;
    const struct {
      const char* Key;
      int32_t Then;
    } Steps[] = {{"Next", 7}, {"Home", 0}, {"Up", 0}, {"Down", 1}, {"End", 7}, {"Up", 6}, {"Prior", 0}};
    for (const auto& S : Steps) {
      User.Key(QString::fromLatin1(S.Key));
      if (!User.WaitFor([&] { return T->ItemIndex() == S.Then; }, S.Key))
        return;
      User.OnMain([&] { EXPECT_TRUE(T->Expanded()) << S.Key; });
    }
    User.Key(QStringLiteral("Escape"));
    User.WaitFor([&] { return !T->Expanded(); }, "the list closed by Escape");
    User.OnMain([&] { EXPECT_EQ(T->ItemIndex(), 0); });
  });
}

// The chart comes back from full screen on the release key, and when the
// window manager closes the full-screen window (its close key): with its
// former bounds, one reset each time, and no full-screen window left.
TEST_F(ToolsBoxesUnderX, TheReleaseKeyOrAClosedWindowBringsTheChartBackFromFullScreen)
{
  FATHOMIX_UNDER_X();
  auto* T = new TFullScreenTool(F->Form.get());
  T->SetParentChart(F->Chart);
  int Resets = 0;
  T->OnReset = [&](TObject*) { ++Resets; };
  const struct {
    const char* Name;
    const char* Keys;
  } Ways[] = {{"the release key", "Escape"}, {"the window manager's close", "alt+F4"}};
  UserSteps([&](TXUser& User) {
    const TRect Bounds = User.OnMain([&] { return F->Chart->BoundsRect(); });
    const auto FullForm = [&] { return dynamic_cast<TCustomForm*>(F->Chart->Parent()); };
    // A closed window that is not freed stays among these, hidden.
    const auto Windows = [&] { return User.OnMain([] { return QApplication::topLevelWidgets().size(); }); };
    for (const auto& Way : Ways) {
      SCOPED_TRACE(Way.Name);
      const int ResetsBefore = User.OnMain([&] { return Resets; });
      const auto WindowsBefore = Windows();
      User.OnMain([&] { T->SetActive(true); });
      if (!User.WaitFor(
              [&] {
                TCustomForm* Full = FullForm();
                // A window without border gets no frame: shown and exposed.
                return Full && Full != F->Form.get() && Full->Handle()->isVisible() && Full->Handle()->windowHandle() &&
                       Full->Handle()->windowHandle()->isExposed();
              },
              "the full-screen window on the screen"))
        return;
      // A click on the chart makes its window the one that takes the keys;
      // one made while the window is still being placed may be lost, so it
      // is made again until the chart has seen it.
      const QPoint Centre = User.OnMain([&] { return F->RectCentre(); });
      bool Seen = false;
      for (int Try = 0; Try < 10 && !Seen; ++Try) {
        const int Before = User.OnMain([&] { return Ups; });
        User.Click(Screen(User, Centre));
        for (int Poll = 0; Poll < 20 && !Seen; ++Poll) {
          QThread::msleep(50);
          Seen = User.OnMain([&] { return Ups > Before; });
        }
      }
      ASSERT_TRUE(Seen) << "no click reached the full-screen chart";
      User.Key(QString::fromLatin1(Way.Keys));
      if (!User.WaitFor([&] { return Resets > ResetsBefore; }, "the chart put back"))
        return;
      User.WaitFor([&] { return Windows() == WindowsBefore; }, "no full-screen window left");
      User.OnMain([&] {
        EXPECT_FALSE(T->Active());
        EXPECT_EQ(Resets, ResetsBefore + 1);
        EXPECT_EQ(F->Chart->Parent(), F->Form.get());
        EXPECT_EQ(F->Chart->BoundsRect(), Bounds);
      });
    }
  });
}

TEST_F(ToolsBoxesUnderX, ThePageButtonsTurnThePagesAndStopAtTheEnds)
{
  FATHOMIX_UNDER_X();
  // Eleven points, four a page: three pages.
  F->Chart->Pages()->SetPointsPerPage(4);
  auto* T = new TPageNumTool(F->Form.get());
  T->SetParentChart(F->Chart);
  UserSteps([&](TXUser& User) {
    const auto Centre = [&](bool NextButton) {
      return User.OnMain([&] {
        TPoint Previous[3], Next[3];
        T->ButtonPoints(Previous, Next);
        const TPoint* P = NextButton ? Next : Previous;
        return QPoint((P[0].X + P[1].X + P[2].X) / 3, (P[0].Y + P[1].Y + P[2].Y) / 3);
      });
    };
    const auto Page = [&] { return F->Chart->Pages()->Current(); };
    User.OnMain([&] { EXPECT_EQ(Page(), 1); });
    const struct {
      bool NextButton;
      int32_t Then;
    } Presses[] = {{true, 2}, {true, 3}, {true, 3}, {false, 2}};
    for (const auto& P : Presses) {
      if (!Click(User, Centre(P.NextButton)))
        return;
      User.OnMain([&] { EXPECT_EQ(Page(), P.Then) << (P.NextButton ? "next" : "previous"); });
    }
    User.OnMain([&] { EXPECT_EQ(F->Zooms, 0); });
  });
}

// With its pen shown the tool draws the chart box as a wire-frame cube
// while the button is held, on the screen itself: the pen's colour shows
// along the cube's edges during the drag and is gone once the chart paints
// again after the release.
TEST_F(ToolsBoxesUnderX, TheCubeFollowsTheDragOnTheScreen)
{
  FATHOMIX_UNDER_X();
  auto* T = new TRotateTool(F->Form.get());
  T->SetParentChart(F->Chart);
  // A plain pen of a colour the chart has nowhere else, to find on the screen.
  T->Pen()->SetVisible(true);
  T->Pen()->SetMode(pmCopy);
  T->Pen()->SetColor(clLime);
  UserSteps([&](TXUser& User) {
    const QString Shot = QDir::tempPath() + QStringLiteral("/rotate-cube-under-x.png");
    const QPoint Corner = Screen(User, QPoint(0, 0));
    const QSize Size = User.OnMain([&] { return QSize(F->Chart->Width(), F->Chart->Height()); });
    const auto LimePixels = [&] {
      User.Screenshot(Shot);
      const QImage I(Shot);
      int N = 0;
      for (int Y = std::max(0, Corner.y()); Y < std::min(I.height(), Corner.y() + Size.height()); ++Y)
        for (int X = std::max(0, Corner.x()); X < std::min(I.width(), Corner.x() + Size.width()); ++X)
          if (I.pixel(X, Y) == qRgb(0, 255, 0))
            ++N;
      return N;
    };
    ASSERT_EQ(LimePixels(), 0);
    const QPoint From = User.OnMain([&] { return F->RectCentre(); });
    User.Press(Screen(User, From));
    User.Move(Screen(User, From + QPoint(20, 0)));
    User.Move(Screen(User, From + QPoint(40, 10)));
    User.WaitFor([&] { return User.OnMain([&] { return T->Dragging() && !F->Chart->AutoRepaint(); }); },
                 "the drag under way with repaints held");
    // The cube's edges run along the chart box: hundreds of pixels.
    User.WaitFor([&] { return LimePixels() > 200; }, "the cube on the screen during the drag");
    User.Release();
    User.WaitFor([&] { return User.OnMain([&] { return !T->Dragging() && F->Chart->AutoRepaint(); }); },
                 "the release handled");
    User.WaitFor([&] { return LimePixels() == 0; }, "the cube gone after the release");
  });
}

// A loupe that follows the mouse stands centred on the pointer, its
// border drawn there on the screen; a press and a drag move it with the
// pointer as well, neither dragging the box away from it nor zooming the
// chart.
TEST_F(ToolsBoxesUnderX, ALoupeFollowingTheMouseStandsUnderThePointer)
{
  FATHOMIX_UNDER_X();
  auto* T = new TMagnifyTool(F->Form.get());
  T->SetParentChart(F->Chart);
  T->SetWidth(60);
  T->SetHeight(40);
  T->SetFollowMouse(true);
  // A border of a colour the chart has nowhere else, to find on the screen.
  T->Pen()->SetColor(clLime);
  UserSteps([&](TXUser& User) {
    const QString Shot = QDir::tempPath() + QStringLiteral("/loupe-follows-under-x.png");
    // Lime within 2 pixels of the middle of the left and of the top side of
    // a 60 x 40 box centred on chart pixel P.
    const auto BorderAround = [&](QPoint P) {
      User.Screenshot(Shot);
      const QImage I(Shot);
      const auto LimeNear = [&](QPoint Q) {
        const QPoint S = Screen(User, Q);
        for (int Y = S.y() - 2; Y <= S.y() + 2; ++Y)
          for (int X = S.x() - 2; X <= S.x() + 2; ++X)
            if (I.valid(X, Y) && I.pixel(X, Y) == qRgb(0, 255, 0))
              return true;
        return false;
      };
      return LimeNear(P + QPoint(-30, 0)) && LimeNear(P + QPoint(0, -20));
    };
    const auto CentredOn = [&](QPoint P) {
      return User.OnMain([&] {
        const TRect B = T->GetBounds();
        return B.Left == P.x() - 30 && B.Top == P.y() - 20;
      });
    };
    const QPoint First = User.OnMain([&] { return F->RectCentre(); });
    User.Move(Screen(User, First));
    if (!User.WaitFor([&] { return CentredOn(First); }, "the loupe centred on the pointer"))
      return;
    if (!User.WaitFor([&] { return BorderAround(First); }, "the loupe's border around the pointer on the screen"))
      return;
    const QPoint To = First + QPoint(50, 30);
    if (!Drag(User, First, To))
      return;
    User.WaitFor([&] { return CentredOn(To); }, "the loupe centred where the drag ended");
    User.WaitFor([&] { return BorderAround(To); }, "the border drawn there on the screen");
    User.OnMain([&] { EXPECT_EQ(F->Zooms, 0); });
  });
}
