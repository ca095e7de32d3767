// The tools a user works with the pointer, worked with real mouse actions
// on a real X display under a window manager (XSession.h): a Gantt bar's
// edge and the whole bar follow a drag, a pie slice and a surface cell
// follow the hovering pointer, a drawn marks tip shows over a point on a
// move or on a press, a double click on an annotation's box fires its
// click and double-click events, and the light follows the pointer.
#include "ToolsTestSupport.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/GanttTool.h"
#include "chart/tools/LightTool.h"
#include "chart/tools/MarksTipTool.h"
#include "chart/tools/PieTool.h"
#include "chart/tools/SurfaceNearestTool.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"

#include <QDir>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// The screen point of the chart's client pixel P.
QPoint ToolsScreen(TXUser& User, TToolFormChart& F, QPoint P)
{
  return User.OnMain([&] { return ToQPoint(F.Chart->ClientToScreen(TPoint{P.x(), P.y()})); });
}

bool ToolsFormOnScreen(TXUser& User, TToolFormChart& F)
{
  return User.WaitFor([&] { return XFramed(F.Form->Handle()); }, "the window on the screen");
}

} // namespace

TEST(ToolsPointerUnderX, AGanttBarsEdgeAndTheWholeBarFollowADrag)
{
  FATHOMIX_UNDER_X();
  TToolFormChart F;
  F.Form->SetCaption(QStringLiteral("Gantt drag"));
  F.Points->SetActive(false);
  auto* G = new TGanttSeries(F.Form.get());
  F.Chart->AddSeries(G);
  G->AddGantt(2, 6, 1);
  F.Chart->BottomAxis()->SetMinMax(0, 10);
  F.Chart->LeftAxis()->SetMinMax(0, 2);
  auto* T = new TGanttTool(F.Chart);
  T->SetParentChart(F.Chart);
  T->SetSeries(G);
  int Drags = 0, Resizes = 0;
  TGanttToolBarPart Resized = pbAll;
  T->OnDragBar = [&](TGanttTool*, int32_t) { ++Drags; };
  T->OnResizeBar = [&](TGanttTool*, int32_t, TGanttToolBarPart Part) {
    ++Resizes;
    Resized = Part;
  };
  F.Paint();

  RunUserSteps([&](TXUser& User) {
    if (!ToolsFormOnScreen(User, F))
      return;
    const auto Pixel = [&](double V) { return User.OnMain([&] { return F.Chart->BottomAxis()->CalcPosValue(V); }); };
    const auto Value = [&](int32_t X) { return User.OnMain([&] { return F.Chart->BottomAxis()->CalcPosPoint(X); }); };
    const int32_t Row = User.OnMain([&] { return G->CalcYPos(0); });

    // 3 pixels left of the start edge, outside the bar: hovering shows the
    // resize cursor (inside the bar the drag cursor would win) and a press
    // takes the edge.
    const QPoint Edge(Pixel(2) - 3, Row);
    User.Move(ToolsScreen(User, F, Edge));
    User.WaitFor([&] { return F.Chart->Cursor() == crSizeWE; }, "the resize cursor");
    const QPoint EdgeTo = Edge + QPoint(90, 0);
    User.Drag(ToolsScreen(User, F, Edge), {ToolsScreen(User, F, Edge + QPoint(40, 0))}, ToolsScreen(User, F, EdgeTo));
    if (!User.WaitFor([&] { return Resizes > 0 && T->Bar() == -1; }, "the edge dragged"))
      return;
    const double Start = 2 + Value(EdgeTo.x()) - Value(Edge.x());
    User.OnMain([&] {
      EXPECT_EQ(Resized, pbStart);
      EXPECT_EQ(Drags, 0);
      EXPECT_NEAR(G->StartValues()->Value[0], Start, 1e-9);
      EXPECT_EQ(G->EndValues()->Value[0], 6);
    });

    // Inside the bar, well away from its edges: the whole bar moves and
    // keeps its length.
    const QPoint Middle(Pixel((Start + 6) / 2), Row);
    const QPoint MiddleTo = Middle - QPoint(120, 0);
    User.Move(ToolsScreen(User, F, Middle));
    User.WaitFor([&] { return F.Chart->Cursor() == crHandPoint; }, "the drag cursor");
    User.Drag(ToolsScreen(User, F, Middle), {ToolsScreen(User, F, Middle - QPoint(60, 0))},
              ToolsScreen(User, F, MiddleTo));
    if (!User.WaitFor([&] { return Drags > 0 && T->Bar() == -1; }, "the bar dragged"))
      return;
    const double Moved = Value(MiddleTo.x()) - Value(Middle.x());
    User.OnMain([&] {
      EXPECT_NEAR(G->StartValues()->Value[0], Start + Moved, 1e-9);
      EXPECT_NEAR(G->EndValues()->Value[0], 6 + Moved, 1e-9);
      EXPECT_NEAR(G->EndValues()->Value[0] - G->StartValues()->Value[0], 6 - Start, 1e-9);
    });
  });
}

TEST(ToolsPointerUnderX, APieSliceFollowsTheHoveringPointer)
{
  FATHOMIX_UNDER_X();
  TToolFormChart F;
  F.Form->SetCaption(QStringLiteral("Pie slices"));
  F.Points->SetActive(false);
  auto* P = new TPieSeries(F.Form.get());
  F.Chart->AddSeries(P);
  // Two halves: the right one first (the pie starts at 3 o'clock and
  // turns counter-clockwise), so the upper half is slice 0.
  P->Add(50, QStringLiteral("a"), clRed);
  P->Add(50, QStringLiteral("b"), clGreen);
  auto* T = new TPieTool(F.Chart);
  T->SetParentChart(F.Chart);
  T->Pen()->SetColor(clYellow);
  F.Paint();

  RunUserSteps([&](TXUser& User) {
    if (!ToolsFormOnScreen(User, F))
      return;
    const TRect R = User.OnMain([&] { return F.Chart->ChartRect; });
    const QPoint Centre((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    const QPoint Upper = Centre - QPoint(0, 40), Lower = Centre + QPoint(0, 40);
    const QPoint Off(R.Left + 3, R.Top + 3);
    ASSERT_EQ(User.OnMain([&] { return P->CalcClickedPie(Upper.x(), Upper.y(), false); }), 0);
    ASSERT_EQ(User.OnMain([&] { return P->CalcClickedPie(Off.x(), Off.y(), false); }), -1);

    // The yellow outline pixels the screen shows above and below the pie's
    // middle line (the pen's band along the line counts for neither).
    const QString Shot = QDir::tempPath() + QStringLiteral("/pie-outline-under-x.png");
    const QPoint ScreenCentre = ToolsScreen(User, F, Centre);
    const auto Outlined = [&] {
      User.Screenshot(Shot);
      const QImage I(Shot);
      std::pair<int, int> N;
      for (int Y = std::max(0, ScreenCentre.y() - 150); Y < std::min(I.height(), ScreenCentre.y() + 150); ++Y)
        for (int X = std::max(0, ScreenCentre.x() - 150); X < std::min(I.width(), ScreenCentre.x() + 150); ++X)
          if (I.pixel(X, Y) == qRgb(255, 255, 0) && std::abs(Y - ScreenCentre.y()) > 4)
            ++(Y < ScreenCentre.y() ? N.first : N.second);
      return N;
    };
    User.Move(ToolsScreen(User, F, Upper));
    User.WaitFor([&] { return T->CurrentSeries() == P && T->CurrentSlice() == 0; }, "the upper slice focused");
    User.WaitFor([&] { return Outlined().first > 100; }, "the upper slice outlined on the screen");
    EXPECT_EQ(Outlined().second, 0);
    User.Move(ToolsScreen(User, F, Lower));
    User.WaitFor([&] { return T->CurrentSlice() == 1; }, "the lower slice focused");
    User.WaitFor([&] { return Outlined().second > 100; }, "the lower slice outlined on the screen");
    EXPECT_EQ(Outlined().first, 0);
    User.Move(ToolsScreen(User, F, Off));
    User.WaitFor([&] { return T->CurrentSlice() == -1 && !T->CurrentSeries(); }, "no slice focused");
  });
}

// A tip drawn on the chart (no system hints), in lime: the pointer over a
// point shows it below the pointer, off the points it goes; with the
// press action a move over the point shows nothing and a press shows it.
TEST(ToolsPointerUnderX, AMarksTipShowsOverAPointOnAMoveOrAPress)
{
  FATHOMIX_UNDER_X();
  TToolFormChart F;
  F.Form->SetCaption(QStringLiteral("Marks tips"));
  auto* T = new TMarksTipTool(F.Chart);
  T->SetParentChart(F.Chart);
  T->SetSystemHints(false);
  T->SetHideDelay(0);
  T->Format()->SetColor(clLime);
  int Moves = 0;
  F.Chart->OnMouseMove = [&](TObject*, TShiftState, int32_t, int32_t) { ++Moves; };
  F.Paint();

  RunUserSteps([&](TXUser& User) {
    if (!ToolsFormOnScreen(User, F))
      return;
    const QPoint Point = User.OnMain([&] { return F.PointPixel(4); });
    const QPoint Off = User.OnMain([&] { return QPoint(F.Chart->ChartRect.Left + 5, F.Chart->ChartRect.Top + 5); });
    ASSERT_EQ(User.OnMain([&] { return F.Points->Clicked(Off.x(), Off.y()); }), -1);
    // The lime pixels the screen shows in the chart's window: their count
    // and the topmost row.
    const QString Shot = QDir::tempPath() + QStringLiteral("/marks-tip-under-x.png");
    const QPoint Origin = ToolsScreen(User, F, QPoint(0, 0));
    const auto Lime = [&] {
      User.Screenshot(Shot);
      const QImage I(Shot);
      std::pair<int, int> N{0, I.height()};
      for (int Y = Origin.y(); Y < std::min(I.height(), Origin.y() + 360); ++Y)
        for (int X = Origin.x(); X < std::min(I.width(), Origin.x() + 500); ++X)
          if (I.pixel(X, Y) == qRgb(0, 255, 0)) {
            ++N.first;
            N.second = std::min(N.second, Y);
          }
      return N;
    };
    ASSERT_EQ(Lime().first, 0);

    User.Move(ToolsScreen(User, F, Point));
    if (!User.WaitFor([&] { return Lime().first > 50; }, "the tip on the screen"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(T->Format()->Text(), QStringLiteral("40"));
      EXPECT_TRUE(F.Chart->Hint().isEmpty());
    });
    // Below the pointer, not over it.
    EXPECT_GT(Lime().second, ToolsScreen(User, F, Point).y());
    User.Move(ToolsScreen(User, F, Off));
    User.WaitFor([&] { return Lime().first == 0; }, "the tip gone off the points");

    User.OnMain([&] { T->SetMouseAction(mtmClick); });
    const int Before = User.OnMain([&] { return Moves; });
    User.Move(ToolsScreen(User, F, Point));
    if (!User.WaitFor([&] { return Moves > Before; }, "the move over the point seen"))
      return;
    User.OnMain([&] { F.Paint(); });
    EXPECT_EQ(Lime().first, 0);
    User.Click(ToolsScreen(User, F, Point));
    User.WaitFor([&] { return Lime().first > 50; }, "the tip shown by the press");
  });
}

TEST(ToolsPointerUnderX, ASurfaceCellItsRowAndItsColumnFollowTheHoveringPointer)
{
  FATHOMIX_UNDER_X();
  TToolFormChart F;
  F.Form->SetCaption(QStringLiteral("Surface cells"));
  F.Points->SetActive(false);
  F.Chart->SetView3D(true);
  // X and Z 1..3: four cells.
  auto* S = new TSurfaceSeries(F.Form.get());
  F.Chart->AddSeries(S);
  for (int32_t X = 1; X <= 3; ++X)
    for (int32_t Z = 1; Z <= 3; ++Z)
      S->AddXYZ(X, X + Z, Z);
  auto* T = new TSurfaceNearestTool(F.Form.get());
  T->SetParentChart(F.Chart);
  T->SetSeries(S);
  F.Paint();

  RunUserSteps([&](TXUser& User) {
    if (!ToolsFormOnScreen(User, F))
      return;
    // The middle of the cell between columns 1, 2 and rows 2, 3.
    const QPoint Middle = User.OnMain([&] {
      S->PrepareCalcPos();
      QPoint Sum;
      for (const auto& [GX, GZ] : {std::pair{1, 2}, {2, 2}, {2, 3}, {1, 3}}) {
        const int32_t I = S->GridIndexAt(GX, GZ);
        const TPoint P = F.Chart->InternalCanvas()->Calculate3DPosition(S->CalcPointPos(I), S->CalcZPos(I));
        Sum += QPoint(P.X, P.Y);
      }
      return Sum / 4;
    });
    User.Move(ToolsScreen(User, F, Middle));
    if (!User.WaitFor([&] { return T->SelectedCell != -1; }, "a cell selected"))
      return;
    // The cell's corner at the lower column and the higher row, its row
    // (X 1) and its column (Z 3).
    User.OnMain([&] {
      for (int32_t I = 0; I < S->Count(); ++I) {
        const double X = (*S->XValues())[I], Z = (*S->ZValues())[I];
        const TColor Want = X == 1 && Z == 3 ? clRed : X == 1 ? clBlue : Z == 3 ? clGreen : clDefault;
        EXPECT_EQ(S->InternalColor(I), Want) << "X " << X << " Z " << Z;
      }
    });
    User.Move(ToolsScreen(User, F, QPoint(3, 3)));
    User.WaitFor([&] { return T->SelectedCell == -1; }, "no cell selected");
    User.OnMain([&] {
      for (int32_t I = 0; I < S->Count(); ++I)
        EXPECT_EQ(S->InternalColor(I), clDefault);
    });
  });
}

TEST(ToolsPointerUnderX, ADoubleClickOnAnAnnotationFiresItsClickThenItsDoubleClick)
{
  FATHOMIX_UNDER_X();
  TToolFormChart F;
  F.Form->SetCaption(QStringLiteral("Annotation clicks"));
  auto* A = new TAnnotationTool(F.Form.get());
  A->SetParentChart(F.Chart);
  A->SetText(QStringLiteral("Station 4"));
  A->SetPosition(ppCenter);
  QStringList Log;
  A->OnClick = [&](TAnnotationTool*, TMouseButton, TShiftState, int32_t, int32_t) { Log << "click"; };
  A->OnDblClick = [&](TAnnotationTool*, TMouseButton, TShiftState, int32_t, int32_t) { Log << "double"; };
  F.Paint();

  RunUserSteps([&](TXUser& User) {
    if (!ToolsFormOnScreen(User, F))
      return;
    const TRect R = User.OnMain([&] { return A->GetBounds(); });
    const QPoint Inside((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    User.DoubleClick(ToolsScreen(User, F, Inside));
    // The first press is a click of its own; the second is the click and
    // the double click.
    User.WaitFor([&] { return Log.contains(QStringLiteral("double")); }, "the double click");
    EXPECT_EQ(User.OnMain([&] { return Log; }), QStringList({"click", "click", "double"}));
    User.OnMain([&] { Log.clear(); });
    const QPoint Outside(R.Right + 40, R.Bottom + 40);
    User.DoubleClick(ToolsScreen(User, F, Outside));
    User.Click(ToolsScreen(User, F, Inside));
    User.WaitFor([&] { return !Log.isEmpty(); }, "the single click");
    EXPECT_EQ(User.OnMain([&] { return Log; }), QStringList({"click"})) << "the double click outside counted";
  });
}

// The light follows the hovering pointer on the window: the screen is
// brightest under the pointer and darker far from it, near either corner,
// and the light point stays where the pointer last was once following
// stops.
TEST(ToolsPointerUnderX, TheLightFollowsTheHoveringPointer)
{
  FATHOMIX_UNDER_X();
  TToolFormChart F;
  F.Form->SetCaption(QStringLiteral("Light"));
  auto* T = new TLightTool(F.Chart);
  T->SetParentChart(F.Chart);
  T->SetFollowMouse(true);
  T->SetFactor(30);
  int Moves = 0;
  F.Chart->OnMouseMove = [&](TObject*, TShiftState, int32_t, int32_t) { ++Moves; };
  F.Paint();

  RunUserSteps([&](TXUser& User) {
    if (!ToolsFormOnScreen(User, F))
      return;
    const QString Shot = QDir::tempPath() + QStringLiteral("/light-under-x.png");
    const QPoint Origin = ToolsScreen(User, F, QPoint(0, 0));
    const QSize Size = User.OnMain([&] { return QSize(F.Chart->Width(), F.Chart->Height()); });
    const QPoint Near(12, 12), Far(Size.width() - 12, Size.height() - 12);
    // The grey level the screen shows at a chart pixel.
    const auto Level = [&](QPoint P) {
      User.Screenshot(Shot);
      return qGray(QImage(Shot).pixel(Origin + P));
    };
    User.Move(ToolsScreen(User, F, Near));
    if (!User.WaitFor([&] { return User.OnMain([&] { return T->Left() == Near.x() && T->Top() == Near.y(); }); },
                      "the light point under the pointer"))
      return;
    User.WaitFor([&] { return Level(Near) > Level(Far) + 60; }, "the light near the top left corner");
    User.Move(ToolsScreen(User, F, Far));
    User.WaitFor([&] { return Level(Far) > Level(Near) + 60; }, "the light near the bottom right corner");
    const int Before = User.OnMain([&] {
      T->SetFollowMouse(false);
      return Moves;
    });
    User.Move(ToolsScreen(User, F, Near));
    if (!User.WaitFor([&] { return User.OnMain([&] { return Moves > Before; }); }, "the move seen"))
      return;
    User.OnMain([&] { F.Paint(); });
    EXPECT_GT(Level(Far), Level(Near) + 60);
    User.OnMain([&] { EXPECT_EQ(T->Left(), Far.x()); });
  });
}
