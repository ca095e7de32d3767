// The mouse wheel, Ctrl+wheel zoom and middle-button panning.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/DropList.h"
#include "platform/Forms.h"
#include "platform/ManualClock.h"
#include "platform/StdCtrls.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QThread>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// 30 rows of 20 below one fixed row, 8 of them in view; 6 columns of 60.
struct TWheelGrid {
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
  TWheelGrid()
  {
    EnsureQtApplication();
    QApplication::setWheelScrollLines(3);
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(20, 20, 500, 300);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBorderStyle(bsNone);
    G->SetScrollBars(ssNone);
    G->SetBounds(0, 0, 250, 9 * 21 + 1);
    G->SetColCount(6);
    G->SetDefaultColWidth(60);
    G->SetRowCount(30);
    G->SetDefaultRowHeight(20);
    Form->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
  }
  QWidget* View() const { return dynamic_cast<QAbstractScrollArea*>(G->Handle())->viewport(); }
  // Notches > 0 turn the wheel away from the user (up), < 0 towards (down).
  void Wheel(int Notches, Qt::KeyboardModifiers Mods = Qt::NoModifier, QPoint Global = QPoint(-1, -1))
  {
    const QPoint Local(20, 30);
    if (Global.x() < 0)
      Global = View()->mapToGlobal(Local);
    QWheelEvent E(QPointF(Local), QPointF(Global), QPoint(), QPoint(0, 120 * Notches), Qt::NoButton, Mods,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(View(), &E);
  }
};

} // namespace

TEST(Wheel, StepsOfTheCursorAndTheView)
{
  struct Case {
    const char* Name;
    TWheelAction Action;
    int32_t Increment;
    int32_t FixedFooters;
    std::vector<int32_t> Suppressed;
    // Rows that refuse the cursor.
    std::vector<int32_t> Refused;
    bool Handled;
    int32_t StartRow, StartTop;
    int Notches;
    int32_t Row, Top;
  };
  for (const Case& C : {
           Case{"three rows down", waMoveSelection, 0, 0, {}, {}, false, 1, 1, -1, 4, 1},
           Case{"past suppressed rows", waMoveSelection, 0, 0, {4, 5}, {}, false, 1, 1, -1, 6, 1},
           Case{"one row each", waMoveSelection, 1, 0, {}, {}, false, 1, 1, -1, 2, 1},
           Case{"up", waMoveSelection, 0, 0, {}, {}, false, 5, 1, 1, 2, 1},
           Case{"up stops at the fixed rows", waMoveSelection, 0, 0, {}, {}, false, 2, 1, 1, 1, 1},
           Case{"never into the footers", waMoveSelection, 0, 2, {}, {}, false, 25, 22, -1, 27, 22},
           Case{"a handler takes it", waMoveSelection, 0, 0, {}, {}, true, 1, 1, -1, 1, 1},
           Case{"scroll down", waScroll, 0, 0, {}, {}, false, 1, 1, -1, 1, 4},
           Case{"scroll up by what is left", waScroll, 0, 0, {}, {}, false, 5, 2, 1, 5, 1},
           Case{"scroll up by the step", waScroll, 0, 0, {}, {}, false, 10, 10, 1, 10, 7},
           Case{"scroll to the end", waScroll, 0, 0, {}, {}, false, 25, 21, -1, 25, 22},
           // The cursor stops on the first row past the refusing one, then
           // goes half way back to the row it was meant for (refused again)
           // and the view moves one row the wheel's way.
           Case{"past a row that refuses the cursor", waMoveSelection, 0, 0, {}, {4}, false, 1, 1, -1, 5, 2},
           Case{"past two rows that refuse it", waMoveSelection, 0, 0, {}, {4, 5}, false, 1, 1, -1, 6, 2},
           Case{"up past a refusing row", waMoveSelection, 0, 0, {}, {5}, false, 8, 2, 1, 4, 1},
       }) {
    SCOPED_TRACE(C.Name);
    TWheelGrid W;
    TZurEvoderOzod* G = W.G;
    ASSERT_EQ(G->VisibleRowCount(), 8);
    G->MouseActions()->SetWheelAction(C.Action);
    G->MouseActions()->SetWheelIncrement(C.Increment);
    G->SetFixedFooters(C.FixedFooters);
    for (int32_t R : C.Suppressed)
      G->SuppressRow(R);
    std::vector<bool> Fired;
    const auto Veto = [&](bool Down) {
      return [&, Down](TObject*, TShiftState, const TPoint&, bool& Handled) {
        Fired.push_back(Down);
        Handled = C.Handled;
      };
    };
    G->OnSelectCell = [&](TObject*, int32_t, int32_t ARow, bool& CanSelect) {
      CanSelect = std::find(C.Refused.begin(), C.Refused.end(), ARow) == C.Refused.end();
    };
    G->OnMouseWheelDown = Veto(true);
    G->OnMouseWheelUp = Veto(false);
    G->SetRow(C.StartRow);
    G->SetTopRow(C.StartTop);
    W.Wheel(C.Notches);
    EXPECT_EQ(G->Row(), C.Row);
    EXPECT_EQ(G->TopRow(), C.Top);
    EXPECT_EQ(Fired, std::vector<bool>{C.Notches < 0});
  }
}

TEST(Wheel, OffOrOutsideTheGrid)
{
  {
    // With the wheel switched off the framework's handling only tells.
    TWheelGrid W;
    W.G->SetEnableWheel(false);
    int32_t Told = 0;
    W.G->OnMouseWheelDown = [&](TObject*, TShiftState, const TPoint&, bool&) { ++Told; };
    W.G->SetRow(3);
    W.Wheel(-1);
    EXPECT_EQ(W.G->Row(), 3);
    EXPECT_EQ(Told, 1);
  }
  {
    TWheelGrid W;
    W.G->MouseActions()->SetWheelActive(waMouseOver);
    W.G->SetRow(3);
    W.Wheel(-1, Qt::NoModifier, W.View()->mapToGlobal(QPoint(400, 30)));
    EXPECT_EQ(W.G->Row(), 3);
    W.Wheel(-1);
    EXPECT_EQ(W.G->Row(), 6);
  }
  {
    // Over the search panel the pointer is outside the client area.
    TWheelGrid W;
    W.G->MouseActions()->SetWheelActive(waMouseOver);
    W.G->SearchFooter()->SetVisible(true);
    QApplication::processEvents();
    W.G->SetRow(3);
    W.Wheel(-1, Qt::NoModifier, W.View()->mapToGlobal(QPoint(20, W.G->Height() - 10)));
    EXPECT_EQ(W.G->Row(), 3);
    W.Wheel(-1);
    EXPECT_EQ(W.G->Row(), 6);
  }
}

// A grid that does not hold the focus offers the step to its parent first;
// the focused grid takes it itself.
TEST(Wheel, AGridWithoutTheFocusAsksItsParentFirst)
{
  TWheelGrid W;
  int Offered = 0;
  W.Form->OnMouseWheel = [&Offered](TObject*, TShiftState, int32_t, const TPoint&, bool& Handled) {
    ++Offered;
    Handled = true;
  };
  auto* Other = new TEdit(W.Form.get());
  Other->SetParent(W.Form.get());
  Other->SetBounds(300, 10, 100, 24);
  ASSERT_TRUE(QTest::qWaitForWindowActive(W.Form->Handle()));
  Other->SetFocus();
  QApplication::processEvents();
  ASSERT_FALSE(W.G->Focused());
  W.G->SetRow(1);
  W.Wheel(-1);
  EXPECT_EQ(Offered, 1);
  EXPECT_EQ(W.G->Row(), 1);

  W.G->SetFocus();
  QApplication::processEvents();
  ASSERT_TRUE(W.G->Focused());
  W.Wheel(-1);
  EXPECT_EQ(Offered, 1);
  EXPECT_EQ(W.G->Row(), 4);
}

// A grid of the application's kind may refuse a wheel step after the
// cursor moved: the step then counts as not taken, and the form around the
// grid is offered it. The grid's own answer allows every step.
TEST(Wheel, ARefusedStepGoesOnToTheParent)
{
  struct TRefusingGrid : TZurEvoderOzod {
    using TZurEvoderOzod::TZurEvoderOzod;
    void DirectWheelChange(int32_t Delta, bool& Allow) override
    {
      Deltas.push_back(Delta);
      Allow = !Refuse;
    }
    bool Refuse = false;
    std::vector<int32_t> Deltas;
  };
  for (const bool Refuse : {false, true}) {
    SCOPED_TRACE(Refuse ? "refused" : "allowed");
    EnsureQtApplication();
    QApplication::setWheelScrollLines(3);
    auto Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(20, 20, 500, 300);
    int Offered = 0;
    Form->OnMouseWheel = [&Offered](TObject*, TShiftState, int32_t, const TPoint&, bool& Handled) {
      ++Offered;
      Handled = true;
    };
    auto* G = new TRefusingGrid(Form.get());
    G->Refuse = Refuse;
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 250, 200);
    G->SetRowCount(30);
    G->SetDefaultRowHeight(20);
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    G->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(G->Focused());
    G->SetRow(2);
    QWidget* View = dynamic_cast<QAbstractScrollArea*>(G->Handle())->viewport();
    QWheelEvent E(QPointF(20, 30), QPointF(View->mapToGlobal(QPoint(20, 30))), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View, &E);
    // The step is made either way; only the answer differs.
    EXPECT_EQ(G->Row(), 5);
    EXPECT_EQ(G->Deltas, std::vector<int32_t>{3});
    EXPECT_EQ(Offered, Refuse ? 1 : 0);
  }
}

TEST(Wheel, AnOpenFilterListKeepsTheWheelFromTheGrid)
{
  // The framework's wheel handling (EnableWheel off) with a filter list
  // open: the handler is not told, nothing moves; closed again, it is.
  for (const bool CheckList : {false, true}) {
    TWheelGrid W;
    W.G->SetEnableWheel(false);
    W.G->SetFilterDropDownCheck(CheckList);
    for (int32_t R = 1; R < W.G->RowCount(); ++R)
      W.G->SetCells(1, R, QString::number(R % 3));
    int32_t Told = 0;
    W.G->OnMouseWheelDown = [&](TObject*, TShiftState, const TPoint&, bool&) { ++Told; };
    W.G->SetRow(3);
    W.G->ShowFilterDropDown(1);
    TWinControl* List = CheckList ? static_cast<TWinControl*>(W.G->DropCheckList()) : W.G->DropList();
    ASSERT_TRUE(List->Visible());
    W.Wheel(-1);
    EXPECT_EQ(Told, 0) << (CheckList ? "check list" : "list");
    EXPECT_EQ(W.G->Row(), 3);
    List->Hide();
    W.Wheel(-1);
    EXPECT_EQ(Told, 1);
  }
}

// The framework's wheel handlers as a grid of the application's kind calls
// them: set to scroll (or with the wheel off) they only tell; otherwise
// the row moves one step with DirectEdit held off for it (and on again
// afterwards), the view's columns kept with row selection and
// KeepHorizScroll, and the focus back on the grid when an editor was up.
TEST(Wheel, TheFrameworkHandlersMoveOneRowOrOnlyTell)
{
  struct TCalling : TZurEvoderOzod {
    using TZurEvoderOzod::DoMouseWheelDown;
    using TZurEvoderOzod::DoMouseWheelUp;
    using TZurEvoderOzod::TZurEvoderOzod;
  };
  struct TCase {
    const char* Name;
    TWheelAction Action;
    bool Enable, Handled, Down, RowSelect, Editing;
    bool Answer;
    int32_t Row;
  };
  for (const TCase& C : {
           TCase{"scroll, no handler", waScroll, true, false, true, false, false, false, 3},
           TCase{"scroll, handled", waScroll, true, true, true, false, false, true, 3},
           TCase{"wheel off", waMoveSelection, false, false, false, false, false, false, 3},
           TCase{"down a row", waMoveSelection, true, false, true, false, false, true, 4},
           TCase{"up a row", waMoveSelection, true, false, false, false, false, true, 2},
           TCase{"a handler keeps the row", waMoveSelection, true, true, true, false, false, true, 3},
           TCase{"row selection keeps the columns", waMoveSelection, true, false, true, true, false, true, 4},
           TCase{"from an open editor", waMoveSelection, true, false, true, false, true, true, 4},
       }) {
    SCOPED_TRACE(C.Name);
    EnsureQtApplication();
    auto Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(20, 20, 300, 200);
    auto* G = new TCalling(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 200, 150);
    G->SetColCount(12);
    G->SetRowCount(10);
    G->SetDefaultColWidth(40);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    G->MouseActions()->SetWheelAction(C.Action);
    G->MouseActions()->SetDirectEdit(true);
    G->SetEnableWheel(C.Enable);
    G->Navigation()->SetKeepHorizScroll(true);
    if (C.RowSelect)
      G->SetOptions(G->Options() | GridOptionBit(goRowSelect));
    int Told = 0;
    G->OnMouseWheelDown = G->OnMouseWheelUp = [&](TObject*, TShiftState, const TPoint&, bool& Handled) {
      ++Told;
      Handled = C.Handled;
    };
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    G->SetFocus();
    G->FocusCell(2, 3);
    G->SetLeftCol(5);
    if (C.Editing) {
      G->ShowInplaceEdit();
      QApplication::processEvents();
      ASSERT_TRUE(G->EditorMode());
    }
    const bool Answer = C.Down ? G->DoMouseWheelDown(0, TPoint{0, 0}) : G->DoMouseWheelUp(0, TPoint{0, 0});
    QApplication::processEvents();
    EXPECT_EQ(Answer, C.Answer);
    EXPECT_EQ(G->Row(), C.Row);
    EXPECT_EQ(Told, 1);
    EXPECT_TRUE(G->MouseActions()->DirectEdit());
    if (C.RowSelect) {
      EXPECT_EQ(G->LeftCol(), 5);
    }
    if (C.Editing) {
      EXPECT_TRUE(G->Focused());
    }
  }
}

TEST(Wheel, CtrlWheelZoomsWithinTwentyPixels)
{
  TWheelGrid W;
  TZurEvoderOzod* G = W.G;
  G->SetColWidths(2, 0);
  int32_t Zooms = 0;
  G->OnIntelliZoom = [&](TObject*) { ++Zooms; };
  struct Step {
    int Notches;
    int32_t Factor;
    int32_t Width;
  };
  // Three pixels a notch; a notch past 20 either way changes nothing.
  for (const Step& S : {Step{1, 3, 63}, Step{5, 18, 78}, Step{1, 18, 78}, Step{-1, 15, 75}, Step{-11, -18, 42},
                        Step{-1, -18, 42}, Step{6, 0, 60}}) {
    SCOPED_TRACE(S.Factor);
    for (int I = 0; I < std::abs(S.Notches); ++I)
      W.Wheel(S.Notches > 0 ? 1 : -1, Qt::ControlModifier);
    EXPECT_EQ(G->ZoomFactor(), S.Factor);
    EXPECT_EQ(G->ColWidths(1), S.Width);
    EXPECT_EQ(G->RowHeights(3), S.Width - 40);
    EXPECT_EQ(G->ColWidths(2), 0);
  }
  EXPECT_EQ(Zooms, 1 + 5 + 1 + 1 + 11 + 1 + 6);
  // Zoom off: the wheel moves the cursor.
  G->SetIntelliZoom(false);
  G->SetRow(1);
  W.Wheel(-1, Qt::ControlModifier);
  EXPECT_EQ(G->Row(), 4);
}

TEST(Wheel, PanningByTicks)
{
  TManualClock Clock;
  TWheelGrid W;
  TZurEvoderOzod* G = W.G;
  G->SetRow(10);
  G->SetTopRow(8);
  G->SetCol(2);
  QTest::mousePress(W.View(), Qt::MiddleButton, {}, QPoint(100, 80));
  ASSERT_TRUE(G->Panning());
  EXPECT_EQ(G->PanAnchor().X, 100);
  EXPECT_EQ(G->PanCursor(), 8000);

  struct Step {
    const char* Name;
    TIntelliPan Pan;
    TWheelAction Action;
    QPoint At;
    int32_t Cursor;
    int32_t Row, Top, Col;
  };
  for (const Step& S : {
           Step{"dead zone", ipVertical, waMoveSelection, {104, 85}, 8000, 10, 8, 2},
           Step{"down", ipVertical, waMoveSelection, {140, 120}, 8001, 11, 8, 2},
           Step{"up-left, vertical only", ipVertical, waMoveSelection, {20, 20}, 8004, 10, 8, 2},
           Step{"up-left", ipBoth, waMoveSelection, {20, 20}, 8006, 9, 8, 1},
           Step{"right", ipHorizontal, waMoveSelection, {190, 20}, 8003, 9, 8, 2},
           Step{"scrolls the view", ipVertical, waScroll, {100, 150}, 8001, 9, 9, 2},
       }) {
    SCOPED_TRACE(S.Name);
    G->SetIntelliPan(S.Pan);
    G->MouseActions()->SetWheelAction(S.Action);
    QCursor::setPos(W.View()->mapToGlobal(S.At));
    ASSERT_EQ(QCursor::pos(), W.View()->mapToGlobal(S.At));
    // One tick: one step.
    Clock.Advance(10);
    EXPECT_EQ(G->PanCursor(), S.Cursor);
    EXPECT_EQ(G->Row(), S.Row);
    EXPECT_EQ(G->TopRow(), S.Top);
    EXPECT_EQ(G->Col(), S.Col);
  }
  // Any key ends it.
  QTest::keyClick(W.View(), Qt::Key_Shift);
  EXPECT_FALSE(G->Panning());
  EXPECT_EQ(G->PanCursor(), 0);
  const int32_t Row = G->Row();
  Clock.Advance(50);
  EXPECT_EQ(G->Row(), Row);
  // A press ends it too; none starts with ipNone.
  QTest::mousePress(W.View(), Qt::MiddleButton, {}, QPoint(100, 80));
  ASSERT_TRUE(G->Panning());
  QTest::mousePress(W.View(), Qt::LeftButton, {}, QPoint(100, 80));
  EXPECT_FALSE(G->Panning());
  QTest::mouseRelease(W.View(), Qt::LeftButton, {}, QPoint(100, 80));
  G->SetIntelliPan(ipNone);
  QTest::mousePress(W.View(), Qt::MiddleButton, {}, QPoint(100, 80));
  EXPECT_FALSE(G->Panning());
}

// The user's own wheel and middle button on a real display: a notch moves
// the cursor by the wheel's step, Ctrl+wheel zooms, a middle click starts
// panning towards the pointer and a key ends it.
TEST(WheelUnderX, NotchesZoomAndPanningByTheUsersMouse)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TWheelGrid W;
  TZurEvoderOzod* G = W.G;
  G->SetRow(2);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(W.Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    User.OnMain([&] { G->SetFocus(); });
    User.WaitFor([&] { return G->Focused(); }, "the grid focused");
    const QPoint P = User.OnMain([&] { return W.View()->mapToGlobal(QPoint(100, 60)); });
    User.Move(P);
    // X buttons 5 and 4 are a notch towards and away from the user.
    User.Click(P, 5);
    User.WaitFor([&] { return G->Row() == 5; }, "three rows down");
    User.Click(P, 4);
    User.WaitFor([&] { return G->Row() == 2; }, "three rows up");
    User.ClickHolding(P, QStringLiteral("ctrl"), 4);
    User.WaitFor([&] { return G->ZoomFactor() == 3; }, "zoomed by three pixels");
    EXPECT_EQ(User.OnMain([&] { return G->ColWidths(1); }), 63);
    EXPECT_EQ(User.OnMain([&] { return G->Row(); }), 2);

    User.Click(P, 2);
    User.WaitFor([&] { return G->Panning(); }, "panning started");
    // Within five pixels of the press nothing moves.
    User.Move(P + QPoint(3, 4));
    User.WaitFor([&] { return G->PanCursor() == 8000; }, "the neutral cursor");
    EXPECT_EQ(User.OnMain([&] { return G->Row(); }), 2);
    User.Move(P + QPoint(0, 60));
    User.WaitFor([&] { return G->Row() >= 6; }, "the cursor panned down");
    EXPECT_EQ(User.OnMain([&] { return G->PanCursor(); }), 8001);
    User.Key(QStringLiteral("shift"));
    User.WaitFor([&] { return !G->Panning(); }, "a key ended panning");
    const int32_t Row = User.OnMain([&] { return G->Row(); });
    QThread::msleep(100);
    EXPECT_EQ(User.OnMain([&] { return G->Row(); }), Row);
  });
}
