// What the tools draw with XOR between paints, as a user sees it on a real
// X display under a window manager (XSession.h), on the GDI and the GDI+
// canvas: a colour line dragged, the nearest point's marker, the cursor
// following the pointer, a figure drawn and then dragged whole, and the
// zoom rectangle while the button is held.
// The screen changes where the tool draws now and shows the chart again
// where it drew before, and a move does not draw the chart again, also
// after the chart was drawn away from the window.
#include "ToolsTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ZuzPanning.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/NearestTool.h"
#include "platform/tests/XSession.h"

#include <QGuiApplication>
#include <QImage>
#include <QScopeGuard>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Pixels of the chart that differ from the plain chart inside R, and how
// many pixels R holds.
struct TDifference {
  int Differ = 0;
  int Pixels = 0;
};

class ToolsXorUnderX : public TToolsUnderXTest, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override
  {
    if (!InXChild())
      return;
    F = std::make_unique<TToolFormChart>(GetParam());
    F->Chart->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++Ups; };
  }

  // The chart as the screen shows it now.
  QImage Shown(TXUser& User)
  {
    return User.OnMain([&] {
      const QPoint At = F->W()->mapToGlobal(QPoint(0, 0));
      return QGuiApplication::primaryScreen()
          ->grabWindow(0, At.x(), At.y(), F->W()->width(), F->W()->height())
          .toImage()
          .convertToFormat(QImage::Format_RGB32);
    });
  }

  // The chart on the screen once two looks a moment apart agree.
  QImage Settled(TXUser& User)
  {
    QImage Last = Shown(User);
    for (int I = 0; I < 50; ++I) {
      QThread::msleep(100);
      QImage Now = Shown(User);
      if (Now == Last)
        return Now;
      Last = std::move(Now);
    }
    ADD_FAILURE() << "the screen did not settle";
    return Last;
  }

  static TDifference Compare(const QImage& A, const QImage& B, const QRect& R)
  {
    TDifference D;
    const QRect In = R.intersected(A.rect()).intersected(B.rect());
    for (int Y = In.top(); Y <= In.bottom(); ++Y)
      for (int X = In.left(); X <= In.right(); ++X) {
        ++D.Pixels;
        D.Differ += A.pixel(X, Y) != B.pixel(X, Y);
      }
    return D;
  }

  // Waits until the screen shows something other than the plain chart on
  // at least 40 pixels of each of Drawn (a line's stretch, a marker's box)
  // and the plain chart in each of Plain; names the area that never did.
  bool Shows(TXUser& User, const std::vector<QRect>& Drawn, const std::vector<QRect>& Plain, const char* What)
  {
    QString Failed;
    const bool Ok = User.WaitFor(
        [&] {
          const QImage Now = Shown(User);
          for (const QRect& R : Drawn)
            if (const TDifference D = Compare(Now, FPlain, R); D.Differ < 40) {
              Failed = QStringLiteral("drawn (%1 of %2 pixels) in").arg(D.Differ).arg(D.Pixels);
              return false;
            }
          for (const QRect& R : Plain)
            if (const TDifference D = Compare(Now, FPlain, R); D.Differ > 0) {
              Failed = QStringLiteral("left %1 of %2 pixels in").arg(D.Differ).arg(D.Pixels);
              return false;
            }
          return true;
        },
        What, 6000);
    if (!Ok)
      ADD_FAILURE() << What << ": " << Failed.toStdString();
    return Ok;
  }

  void TakePlain(TXUser& User) { FPlain = Settled(User); }
  int Draws(TXUser& User)
  {
    return User.OnMain([&] { return F->Chart->Draws; });
  }
  TRect ChartRect(TXUser& User)
  {
    return User.OnMain([&] { return F->Chart->ChartRect; });
  }

  QImage FPlain;
};

// A column of the chart rectangle at X, Side pixels to each side, without
// Gap pixels at its ends.
QRect Column(const TRect& R, int X, int Side = 1, int Gap = 3)
{
  return QRect(QPoint(X - Side, R.Top + Gap), QPoint(X + Side, R.Bottom - Gap));
}

} // namespace

TEST_P(ToolsXorUnderX, AColourLineDraggedMovesOnTheScreenWithoutARedraw)
{
  FATHOMIX_UNDER_X();
  UserSteps([&](TXUser& User) {
    TakePlain(User);
    TColorLineTool* Line = User.OnMain([&] {
      auto* L = new TColorLineTool(F->Form.get());
      L->SetAxis(F->Chart->BottomAxis());
      L->SetValue(3);
      F->Paint();
      return L;
    });
    ASSERT_FALSE(User.OnMain([&] { return Line->DragRepaint(); }));
    const TRect R = ChartRect(User);
    const auto LineX = [&] { return User.OnMain([&] { return F->Chart->BottomAxis()->CalcPosValue(Line->Value()); }); };
    const int X0 = LineX();
    if (!Shows(User, {Column(R, X0)}, {}, "the line painted"))
      return;
    const int Y = (R.Top + R.Bottom) / 2;
    User.Press(Screen(User, QPoint(X0, Y)));
    // A step that fails lets go of the button: the next test starts free.
    const auto LetGo = qScopeGuard([&] { User.Release(); });
    User.Move(Screen(User, QPoint(X0 + 40, Y)));
    if (!User.WaitFor([&] { return LineX() == X0 + 40; }, "the line dragged 40 pixels"))
      return;
    if (!Shows(User, {Column(R, X0 + 40)}, {Column(R, X0)}, "the line moved on the screen"))
      return;
    const int Before = Draws(User);
    User.Move(Screen(User, QPoint(X0 + 120, Y)));
    if (!User.WaitFor([&] { return LineX() == X0 + 120; }, "the line dragged 80 pixels more"))
      return;
    Shows(User, {Column(R, X0 + 120)}, {Column(R, X0 + 40), Column(R, X0)}, "the line moved again");
    EXPECT_EQ(Draws(User), Before);
  });
}

TEST_P(ToolsXorUnderX, TheNearestPointsMarkerShowsWhereThePointerIsWithoutARedraw)
{
  FATHOMIX_UNDER_X();
  TNearestTool* Nearest = nullptr;
  UserSteps([&](TXUser& User) {
    TakePlain(User);
    User.OnMain([&] {
      Nearest = new TNearestTool(F->Form.get());
      Nearest->SetParentChart(F->Chart);
      Nearest->SetSeries(F->Points);
      Nearest->SetFullRepaint(false);
    });
    // The marker (a circle of the tool's size) around the point; the line to
    // the pointer runs away from the other point's box.
    const auto Box = [&](int32_t Index) {
      const QPoint P = User.OnMain([&] { return F->PointPixel(Index); });
      return QRect(P - QPoint(24, 24), P + QPoint(24, 24));
    };
    User.Move(Screen(User, User.OnMain([&] { return F->PointPixel(3) + QPoint(6, 4); })));
    if (!User.WaitFor([&] { return User.OnMain([&] { return Nearest->Point; }) == 3; }, "point 3 nearest"))
      return;
    if (!Shows(User, {Box(3)}, {Box(7)}, "the marker on point 3"))
      return;
    const int Before = Draws(User);
    User.Move(Screen(User, User.OnMain([&] { return F->PointPixel(7) + QPoint(6, 4); })));
    if (!User.WaitFor([&] { return User.OnMain([&] { return Nearest->Point; }) == 7; }, "point 7 nearest"))
      return;
    Shows(User, {Box(7)}, {Box(3)}, "the marker moved to point 7");
    EXPECT_EQ(Draws(User), Before);
  });
}

TEST_P(ToolsXorUnderX, TheCursorFollowsThePointerOnTheScreenWithoutARedraw)
{
  FATHOMIX_UNDER_X();
  TCursorTool* Cursor = nullptr;
  UserSteps([&](TXUser& User) {
    TakePlain(User);
    User.OnMain([&] {
      Cursor = new TCursorTool(F->Form.get());
      Cursor->SetParentChart(F->Chart);
      Cursor->SetFollowMouse(true);
    });
    const TRect R = ChartRect(User);
    const QPoint A(R.Left + 120, R.Top + 120), B(R.Left + 300, R.Top + 220);
    const auto At = [&] { return User.OnMain([&] { return Cursor->ScreenPoint(); }); };
    // The vertical line's column and the horizontal line's row, each away
    // from where the other line crosses it.
    const auto Vertical = [&](QPoint P) { return QRect(QPoint(P.x() - 1, R.Top + 3), QPoint(P.x() + 1, P.y() - 8)); };
    const auto Horizontal = [&](QPoint P) {
      return QRect(QPoint(R.Left + 3, P.y() - 1), QPoint(P.x() - 8, P.y() + 1));
    };
    User.Move(Screen(User, A));
    if (!User.WaitFor([&] { return At() == TPoint(A.x(), A.y()); }, "the cursor at the pointer"))
      return;
    if (!Shows(User, {Vertical(A), Horizontal(A)}, {}, "the cursor's lines at the pointer"))
      return;
    // The chart drawn into a picture away from the window (an export)
    // leaves the window's picture, and the tool's drawing on it, as they
    // were.
    User.OnMain([&] { F->DrawnAway(); });
    const int Before = Draws(User);
    User.Move(Screen(User, B));
    if (!User.WaitFor([&] { return At() == TPoint(B.x(), B.y()); }, "the cursor at the pointer moved"))
      return;
    Shows(User, {Vertical(B), Horizontal(B)}, {Vertical(A), Horizontal(A)}, "the cursor's lines moved");
    EXPECT_EQ(Draws(User), Before);
  });
}

TEST_P(ToolsXorUnderX, AFigureIsDrawnAndDraggedWholeOnTheScreenWithoutARedraw)
{
  FATHOMIX_UNDER_X();
  TDrawLineTool* Tool = nullptr;
  UserSteps([&](TXUser& User) {
    TakePlain(User);
    // Two vertical lines from the start's row to the end's: each shows as a
    // column of its own.
    User.OnMain([&] {
      Tool = new TDrawLineTool(F->Form.get());
      Tool->SetParentChart(F->Chart);
      Tool->SetStyle(dlVertParallel);
    });
    const TRect R = ChartRect(User);
    const QPoint A(R.Left + 60, R.Top + 60), B(R.Left + 200, R.Top + 220), C(R.Left + 300, R.Top + 220);
    const auto Lines = [&](int X0, int X1) {
      return std::vector<QRect>{QRect(QPoint(X0 - 1, A.y() + 8), QPoint(X0 + 1, C.y() - 8)),
                                QRect(QPoint(X1 - 1, A.y() + 8), QPoint(X1 + 1, C.y() - 8))};
    };
    User.Press(Screen(User, A));
    auto LetGo = qScopeGuard([&] { User.Release(); });
    User.Move(Screen(User, (A + B) / 2));
    User.Move(Screen(User, B));
    if (!Shows(User, Lines(A.x(), B.x()), {}, "the figure drawn to B"))
      return;
    int Before = Draws(User);
    User.Move(Screen(User, C));
    if (!Shows(User, Lines(A.x(), C.x()), {Lines(A.x(), B.x())[1]}, "the figure drawn on to C"))
      return;
    EXPECT_EQ(Draws(User), Before);
    LetGo.dismiss();
    User.Release();
    if (!User.WaitFor([&] { return User.OnMain([&] { return Tool->Lines()->Count(); }) == 1; }, "the figure added"))
      return;

    // Pressed on its first line and moved, the whole figure follows: the
    // chart shows plain where it was.
    const QPoint Grab(A.x(), (A.y() + C.y()) / 2), By(40, 0);
    User.Press(Screen(User, Grab));
    auto LetGoAgain = qScopeGuard([&] { User.Release(); });
    User.Move(Screen(User, Grab + By / 2));
    User.Move(Screen(User, Grab + By));
    const std::vector<QRect> Moved = Lines(A.x() + By.x(), C.x() + By.x());
    if (!Shows(User, Moved, {QRect(QPoint(A.x() - 1, A.y() + 8), QPoint(A.x() + 1, C.y() - 8))},
               "the figure dragged whole"))
      return;
    Before = Draws(User);
    User.Move(Screen(User, Grab + By + QPoint(0, 1)));
    User.Move(Screen(User, Grab + By));
    Shows(User, Moved, {}, "the figure still where it was dragged");
    EXPECT_EQ(Draws(User), Before);
    LetGoAgain.dismiss();
    User.Release();
    User.WaitFor(
        [&] {
          return User.OnMain([&] {
            const TDrawLine* L = Tool->Lines()->Items(0);
            return Tool->AxisPoint(L->StartPos) == TPoint(A.x() + By.x(), A.y()) &&
                   Tool->AxisPoint(L->EndPos) == TPoint(C.x() + By.x(), C.y());
          });
        },
        "the figure's ends moved by the drag");
    User.OnMain([&] { EXPECT_EQ(F->Zooms, 0); });
  });
}

TEST_P(ToolsXorUnderX, TheZoomRectangleFollowsTheHeldButtonWithoutARedraw)
{
  FATHOMIX_UNDER_X();
  UserSteps([&](TXUser& User) {
    TakePlain(User);
    const TRect R = ChartRect(User);
    const QPoint A(R.Left + 40, R.Top + 40), B(R.Left + 300, R.Top + 240), C(R.Left + 200, R.Top + 160);
    const auto Corner = [&] { return User.OnMain([&] { return QPoint(F->Chart->Zoom()->X1, F->Chart->Zoom()->Y1); }); };
    // The top edge from A to Right, and the right edge at Right from A's row
    // down to Bottom, without the corners.
    const auto Top = [&](int Right) { return QRect(QPoint(A.x() + 8, A.y() - 1), QPoint(Right - 8, A.y() + 1)); };
    const auto RightEdge = [&](QPoint P) { return QRect(QPoint(P.x() - 1, A.y() + 8), QPoint(P.x() + 1, P.y() - 8)); };
    User.Press(Screen(User, A));
    auto LetGo = qScopeGuard([&] { User.Release(); });
    User.Move(Screen(User, (A + B) / 2));
    User.Move(Screen(User, B));
    if (!User.WaitFor([&] { return Corner() == B; }, "the zoom dragged to B"))
      return;
    if (!Shows(User, {Top(B.x()), RightEdge(B)}, {}, "the rectangle to B"))
      return;
    const int Before = Draws(User);
    User.Move(Screen(User, C));
    if (!User.WaitFor([&] { return Corner() == C; }, "the zoom dragged back to C"))
      return;
    Shows(User, {Top(C.x()), RightEdge(C)},
          {RightEdge(B), QRect(QPoint(C.x() + 8, A.y() - 1), QPoint(B.x() + 1, A.y() + 1))},
          "the rectangle shrunk to C");
    EXPECT_EQ(Draws(User), Before);
    LetGo.dismiss();
    User.Release();
    User.WaitFor([&] { return User.OnMain([&] { return F->Zooms; }) == 1; }, "the zoom done");
  });
}

INSTANTIATE_TEST_SUITE_P(Canvases, ToolsXorUnderX, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& I) { return I.param ? "GDIPlus" : "GDI"; });
