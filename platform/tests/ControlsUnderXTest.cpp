// The control base's tab order, drag and drop, docking and size limits as a
// user meets them on a real X display (XSession.h): Tab keys, a drag with the
// mouse button held, and a window resized through the window system.
#include "platform/Controls.h"
#include "platform/Cursors.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Memo.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/ScrollBar.h"
#include "platform/TrackBar.h"
#include "platform/TreeView.h"

#include "QtTestApp.h"
#include "XSession.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QStyleHints>
#include <QThread>
#include <QTreeWidget>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives real forms with synthetic clicks, keys, drags and window resizes, then checks what the
// controls did. Each test builds a form with the small helpers, hangs handlers on its controls
// that write to local counters or logs, shows the form, and hands a lambda of user steps to
// RunUserSteps. Inside the lambda the form must first be exposed; control coordinates then become
// screen points, input is sent, and a wait for the expected state comes before the next step.
// Several tables run on one form without resetting it, so the order of their rows matters.
template <class T>
T* PlaceOn(TWinControl* Parent, int32_t Left, int32_t Top, int32_t Width, int32_t Height)
{
  // Parent serves twice, as the constructor's argument and as the parent set on the next line. The
  // caller gets a plain pointer, and none of the tests deletes one.
  auto* C = new T(Parent);
  C->SetParent(Parent);
  C->SetBounds(Left, Top, Width, Height);
  return C;
}

// Makes a form with no owner, held by the caller's pointer and not shown yet, so a test can add
// controls and handlers before the user's steps begin. The caption doubles as the window title by
// which the resize test finds its window.
std::unique_ptr<TForm> NewForm(const char* Caption, int32_t Width, int32_t Height)
{
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QString::fromLatin1(Caption));
  Form->SetBounds(100, 100, Width, Height);
  return Form;
}

// True only once the window system has the window on display. A form may have no widget yet, and a
// widget has no window handle until its native window exists, so both are tested before isExposed
// is asked. Input sent earlier could miss the window.
bool Exposed(TCustomForm& Form)
{
  QWidget* W = Form.WidgetOrNull();
  return W && W->isVisible() && W->windowHandle() && W->windowHandle()->isExposed();
}

// Turns a point in a control's client area into the screen position the mouse is sent to. The
// answer holds only while the form and the control stay put, so the tests work it out just before
// using it.
QPoint ScreenPoint(const TControl* C, int32_t X, int32_t Y) { return ToQPoint(C->ClientToScreen(TPoint{X, Y})); }

// A panel at the top left that a drag docks, from a left press on it.
TPanel* DockablePanel(TWinControl* Parent)
{
  // The size matters to the docking tests: they press at 30,20, the middle of a 60 by 40 panel,
  // and one expects exactly this size after the drop.
  auto* P = PlaceOn<TPanel>(Parent, 10, 10, 60, 40);
  P->SetDragMode(dmAutomatic);
  P->SetDragKind(dkDock);
  return P;
}

class ControlsUnderX : public ::testing::Test {
protected:
  // Qt widgets cannot be made before the application object exists, so it is seen to ahead of each
  // test body.
  void SetUp() override { EnsureQtApplication(); }
};

} // namespace

TEST_F(ControlsUnderX, TabMovesTheFocusInTabOrderNotInTheOrderOfCreation)
{
  FATHOMIX_UNDER_X();
  auto Form = NewForm("Tab order", 300, 200);
  std::vector<TEdit*> Edits;
  for (int I = 0; I < 3; ++I)
    Edits.push_back(PlaceOn<TEdit>(Form.get(), 10, 10 + 40 * I, 150, 24));
  // Made first, second, third; ordered third, first, second.
  Edits[2]->SetTabOrder(0);
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Exposed(*Form); }, "the form on the screen"))
      return;
    // The click fixes the starting point at edit 2. From there each key moves on from where the
    // one before left the focus.
    User.Click(User.OnMain([&] { return ScreenPoint(Edits[2], 20, 12); }));
    User.WaitFor([&] { return Edits[2]->Focused(); }, "the third edit focused by the click");
    // Focused is an index in order of creation, while the keys walk the tab order 2, 0, 1. From
    // edit 2, Tab goes to 0, then 1, then round the end to 2; shift+Tab goes back round to 1 and
    // then to 0.
    const struct {
      const char* Key;
      int Focused;
    } Steps[] = {{"Tab", 0}, {"Tab", 1}, {"Tab", 2}, {"shift+Tab", 1}, {"shift+Tab", 0}};
    for (const auto& S : Steps) {
      User.Key(QString::fromLatin1(S.Key));
      EXPECT_TRUE(User.WaitFor([&] { return Edits[S.Focused]->Focused(); }, "the focus in tab order"))
          << S.Key << " to edit " << S.Focused;
    }
  });
}

// Links an up-down to an edit and sends the arrow keys to the edit. The position and the edit's
// text are checked together after each key; the click events, and the absence of arrow keys in the
// edit's own OnKeyDown, are checked once the steps are over.
TEST_F(ControlsUnderX, TheArrowKeysInAnUpDownsEditStepItAsItsButtonsDo)
{
  FATHOMIX_UNDER_X();
  auto Form = NewForm("Up-down keys", 300, 120);
  auto* E = PlaceOn<TEdit>(Form.get(), 10, 10, 120, 24);
  auto* U = new TUpDown(Form.get());
  U->SetMax(1100);
  U->SetPosition(998);
  U->SetAssociate(E);
  std::vector<TUDBtnType> Clicks;
  U->OnClick = [&](TObject*, TUDBtnType B) { Clicks.push_back(B); };
  int ArrowsSeenByEdit = 0;
  E->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState) {
    if (Key == VK_UP || Key == VK_DOWN)
      ++ArrowsSeenByEdit;
  };
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    // The return leaves the lambda, not the test: the checks after RunUserSteps still run, and
    // would then find Clicks empty.
    if (!User.WaitFor([&] { return Exposed(*Form); }, "the form on the screen"))
      return;
    User.Click(User.OnMain([&] { return ScreenPoint(E, 20, 12); }));
    User.WaitFor([&] { return E->Focused(); }, "the edit focused by the click");
    // Starting from 998, the three Ups cross 1000, where the text gains a thousands separator:
    // 999, 1,000, 1,001. Ctrl+a changes neither the position nor the text; it selects the text, so
    // that what is typed next replaces it.
    const struct {
      const char* Key;
      int32_t Position;
      const char* Text;
    } Steps[] = {{"Up", 999, "999"},
                 {"Up", 1000, "1,000"},
                 {"Up", 1001, "1,001"},
                 {"Down", 1000, "1,000"},
                 {"ctrl+a", 1000, "1,000"}};
    for (const auto& S : Steps) {
      User.Key(QString::fromLatin1(S.Key));
      EXPECT_TRUE(User.WaitFor([&] { return U->Position() == S.Position && E->Text() == QLatin1String(S.Text); },
                               "the position and the edit's text after the key"))
          << S.Key << ": " << U->Position() << " " << E->Text().toStdString();
    }
    // Typed over, then stepped from the typed number; the top holds.
    User.Type(QStringLiteral("1099"));
    // Stepping must start from the typed 1099. From the last position, 1000, the two keys would
    // end at 1002. The first Up reaches the maximum of 1100 and the second leaves it there.
    User.Key(QStringLiteral("Up"));
    User.Key(QStringLiteral("Up"));
    EXPECT_TRUE(User.WaitFor([&] { return U->Position() == 1100 && E->Text() == QLatin1String("1,100"); },
                             "the typed number stepped up to the top"))
        << U->Position() << " " << E->Text().toStdString();
  });
  // One entry for each arrow key: three up, one down, two up after the typing. The last belongs to
  // the Up pressed at the maximum, which still raises OnClick although the position stays at 1100.
  const std::vector<TUDBtnType> Want{btNext, btNext, btNext, btPrev, btNext, btNext};
  EXPECT_EQ(Clicks, Want);
  EXPECT_EQ(ArrowsSeenByEdit, 0);
}

// A focused scroll bar of either kind: Left and Up a line back, Right and
// Down a line on, Prior and Next a page, Home the minimum and End the
// maximum, as the Windows scroll bar's keys go.
TEST_F(ControlsUnderX, TheKeysOfAFocusedScrollBarStepItAsWindowsDoes)
{
  FATHOMIX_UNDER_X();
  auto Form = NewForm("Scroll bar keys", 300, 200);
  auto* Across = PlaceOn<TScrollBar>(Form.get(), 10, 10, 200, 20);
  auto* Down = PlaceOn<TScrollBar>(Form.get(), 240, 10, 20, 150);
  Down->SetKind(sbVertical);
  for (TScrollBar* Bar : {Across, Down}) {
    // Position 20 in a range of 1 to 300. A page of 10 either way, to 10 or 30, stays clear of
    // both ends, and a minimum of 1 tells a Home that honours the range from one that goes to 0.
    Bar->SetParams(20, 1, 300);
    Bar->SetLargeChange(10);
    Bar->SetTabStop(true);
  }
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Exposed(*Form); }, "the form on the screen"))
      return;
    for (TScrollBar* Bar : {Across, Down}) {
      const char* Kind = Bar == Across ? "horizontal" : "vertical";
      User.OnMain([&] { Bar->SetFocus(); });
      if (!User.WaitFor([&] { return Bar->Focused(); }, "the bar focused"))
        return;
      // Both bars get all eight keys, so Left and Right must step the vertical bar too, and Up and
      // Down the horizontal one. A line is 1 and a page is 10, counted from 20.
      const struct {
        const char* Key;
        int32_t After;
      } Steps[] = {{"Right", 21}, {"Left", 19},  {"Down", 21}, {"Up", 19},
                   {"Next", 30},  {"Prior", 10}, {"End", 300}, {"Home", 1}};
      for (const auto& S : Steps) {
        // Going back to 20 makes the rows independent of each other. No row ends at 20, so any
        // other position shows that the key has been acted on, and the exact value is compared
        // after that.
        User.OnMain([&] { Bar->SetPosition(20); });
        User.Key(QString::fromLatin1(S.Key));
        User.WaitFor([&] { return Bar->Position() != 20; }, S.Key, 3000);
        User.OnMain([&] { EXPECT_EQ(S.After, Bar->Position()) << Kind << " bar, " << S.Key; });
      }
    }
  });
}

// A default and a cancel button share the form with the memo. Return must stay in the memo as a
// line break, while Escape must get past it to the cancel button.
TEST_F(ControlsUnderX, ReturnInAMemoBreaksTheLineAndEscapeStillCancels)
{
  FATHOMIX_UNDER_X();
  auto Form = NewForm("Memo keys", 300, 200);
  auto* M = PlaceOn<TMemo>(Form.get(), 10, 10, 200, 100);
  auto* Ok = PlaceOn<TButton>(Form.get(), 10, 130, 75, 25);
  Ok->SetDefault(true);
  auto* Cancel = PlaceOn<TButton>(Form.get(), 100, 130, 75, 25);
  Cancel->SetCancel(true);
  int OkClicks = 0, CancelClicks = 0;
  Ok->OnClick = [&](TObject*) { ++OkClicks; };
  Cancel->OnClick = [&](TObject*) { ++CancelClicks; };
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Exposed(*Form); }, "the form on the screen"))
      return;
    User.Click(User.OnMain([&] { return ScreenPoint(M, 20, 12); }));
    User.WaitFor([&] { return M->Focused(); }, "the memo focused by the click");
    User.Type(QStringLiteral("a"));
    User.Key(QStringLiteral("Return"));
    User.Type(QStringLiteral("b"));
    // The line count alone would not show where the b went, so the second line's text is checked
    // as well.
    EXPECT_TRUE(User.WaitFor([&] { return M->Lines()->Count() == 2 && M->Lines()->Strings(1) == QLatin1String("b"); },
                             "two lines typed"))
        << M->Text().toStdString();
    User.Key(QStringLiteral("Escape"));
    EXPECT_TRUE(User.WaitFor([&] { return CancelClicks == 1; }, "Escape pressing Cancel"));
  });
  // Escape was sent after Return, so once Cancel's click has been counted, a press of the default
  // button caused by the Return would have been counted too.
  EXPECT_EQ(OkClicks, 0);
}

// Return and Escape in a node's caption editor end the edit, taking the
// typed caption or keeping the old one, and go no further: a modal form
// would close on the user. With the editor shut the tree passes them on.
TEST_F(ControlsUnderX, ReturnAndEscapeInATreesNodeEditorEndTheEditOnly)
{
  FATHOMIX_UNDER_X();
  auto Form = NewForm("Tree keys", 300, 220);
  auto* Tree = PlaceOn<TTreeView>(Form.get(), 10, 10, 200, 120);
  TTreeNode* Node = Tree->AddChild(nullptr, QStringLiteral("Series1"));
  Tree->AddChild(nullptr, QStringLiteral("Other"));
  auto* Ok = PlaceOn<TButton>(Form.get(), 10, 150, 75, 25);
  Ok->SetDefault(true);
  auto* Cancel = PlaceOn<TButton>(Form.get(), 100, 150, 75, 25);
  Cancel->SetCancel(true);
  int OkClicks = 0, CancelClicks = 0;
  Ok->OnClick = [&](TObject*) { ++OkClicks; };
  Cancel->OnClick = [&](TObject*) { ++CancelClicks; };
  Form->Show();
  // The caption editor is a widget of the tree's own, holding the focus.
  const auto EditorOpen = [&] {
    // The tree itself can hold the focus with no editor open, so it is ruled out: the focused
    // widget must be a visible one inside the tree. focusWidget gives null when no widget of the
    // application has the focus.
    QWidget* W = Tree->Handle();
    QWidget* Focus = QApplication::focusWidget();
    return Focus && Focus != W && W->isAncestorOf(Focus) && Focus->isVisible();
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Exposed(*Form); }, "the form on the screen"))
      return;
    // An item's rectangle can reach beyond what the viewport shows, so it is cut to the viewport
    // before its centre is taken; otherwise the click might land outside the tree. Item 0 is
    // Series1, the first node added.
    User.Click(User.OnMain([&] {
      auto* W = qobject_cast<QTreeWidget*>(Tree->Handle());
      return W->viewport()->mapToGlobal(
          W->visualItemRect(W->topLevelItem(0)).intersected(W->viewport()->rect()).center());
    }));
    if (!User.WaitFor([&] { return Tree->Selected() == Node && Tree->Focused(); }, "the node chosen"))
      return;
    User.Key(QStringLiteral("F2"));
    if (!User.WaitFor(EditorOpen, "the node's editor open"))
      return;
    // Selecting everything first makes the typed text replace the old caption rather than join it,
    // so the result must be exactly Zed.
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("Zed"));
    User.Key(QStringLiteral("Return"));
    EXPECT_TRUE(User.WaitFor([&] { return Node->Text() == QLatin1String("Zed"); }, "the typed caption taken"));
    User.Key(QStringLiteral("F2"));
    if (!User.WaitFor(EditorOpen, "the node's editor open again"))
      return;
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("Q"));
    // The editor now holds Q, not yet taken into the node. Escape has to drop it, which leaves the
    // Zed from the first edit.
    User.Key(QStringLiteral("Escape"));
    EXPECT_TRUE(User.WaitFor([&] { return !EditorOpen(); }, "the editor shut by Escape"));
    // The counters are read here, before the tree gets the same two keys, while both must still be
    // 0. Afterwards each is expected to be 1.
    User.OnMain([&] {
      EXPECT_EQ(Node->Text(), QStringLiteral("Zed")) << "Escape keeps the caption";
      EXPECT_EQ(OkClicks, 0) << "Return in the editor pressed the default button";
      EXPECT_EQ(CancelClicks, 0) << "Escape in the editor pressed the cancel button";
    });
    // The tree itself, the editor shut: the form's buttons take the keys.
    User.Key(QStringLiteral("Return"));
    User.Key(QStringLiteral("Escape"));
    EXPECT_TRUE(User.WaitFor([&] { return OkClicks == 1 && CancelClicks == 1; }, "the buttons pressed"))
        << OkClicks << " " << CancelClicks;
  });
  EXPECT_EQ(Node->Text(), QStringLiteral("Zed"));
}

// One target both accepts and refuses, depending on where the pointer is. An accepted drop logs
// the drop and then the end of the drag on the target; a refused one logs the end alone, with
// something other than the target.
TEST_F(ControlsUnderX, ADropGoesToTheControlThatAcceptsItWhereItAcceptsIt)
{
  FATHOMIX_UNDER_X();
  auto Form = NewForm("Drop", 400, 220);
  auto* Source = PlaceOn<TPanel>(Form.get(), 10, 10, 100, 100);
  Source->SetDragMode(dmAutomatic);
  auto* Target = PlaceOn<TPanel>(Form.get(), 200, 10, 160, 100);
  // The target takes drops on its left half only.
  std::vector<std::string> Log;
  Target->OnDragOver = [&](TObject*, TObject* From, int32_t X, int32_t, TDragState, bool& Accept) {
    Accept = From == Source && X < 80;
  };
  Target->OnDragDrop = [&](TObject*, TObject* From, int32_t X, int32_t Y) {
    Log.push_back(std::string(From == Source ? "source" : "other") + " dropped at " + std::to_string(X) + "," +
                  std::to_string(Y));
  };
  Source->OnEndDrag = [&](TObject*, TObject* On, int32_t, int32_t) {
    Log.push_back(On == Target ? "ended on the target" : "ended on none");
  };
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Exposed(*Form); }, "the form on the screen"))
      return;
    // The target is 160 wide and accepts x below 80, so 30 falls in the accepting half and 130 in
    // the refusing one. The logged drop point must be in the target's own coordinates, 30,40.
    const struct {
      const char* Name;
      TPoint At; // in the target
      std::vector<std::string> Log;
    } Cases[] = {
        {"on the accepting half", {30, 40}, {"source dropped at 30,40", "ended on the target"}},
        {"on the refusing half", {130, 40}, {"ended on none"}},
    };
    for (const auto& C : Cases) {
      // Without the clearing, the "ended" line of the previous case would satisfy the wait below
      // at once.
      User.OnMain([&] { Log.clear(); });
      const QPoint From = User.OnMain([&] { return ScreenPoint(Source, 50, 50); });
      const QPoint To = User.OnMain([&] { return ScreenPoint(Target, C.At.X, C.At.Y); });
      // The first moves stay on the source: pressed at x 50 of 100, the pointer goes to 55 and
      // then 90. The drag is thus begun before the pointer leaves for the target.
      User.Drag(From, {From + QPoint(5, 0), From + QPoint(40, 0), To - QPoint(3, 0)}, To);
      // rfind with position 0 tests whether the line starts with "ended". That line is logged
      // last, so the whole log is there once it appears.
      User.WaitFor([&] { return !Log.empty() && Log.back().rfind("ended", 0) == 0; }, "the drag's end");
      EXPECT_EQ(User.OnMain([&] { return Log; }), C.Log) << C.Name;
    }
  });
}

// Holds a drag over the accepting half of the target and then over the refusing half, and compares
// the cursor at each. Three drag cursors are tried, one of them registered by the test under its
// own number.
TEST_F(ControlsUnderX, TheDragShowsItsDragCursorOverAControlThatTakesItAndNoDropElsewhere)
{
  FATHOMIX_UNDER_X();
  auto Form = NewForm("Drag cursor", 400, 220);
  auto* Source = PlaceOn<TPanel>(Form.get(), 10, 10, 100, 100);
  Source->SetDragMode(dmAutomatic);
  auto* Target = PlaceOn<TPanel>(Form.get(), 200, 10, 160, 100);
  Target->OnDragOver = [&](TObject*, TObject*, int32_t X, int32_t, TDragState, bool& Accept) { Accept = X < 80; };
  // A cursor of the program's own: a picture.
  QPixmap Picture(16, 16);
  Picture.fill(Qt::red);
  constexpr TCursor Own = 7;
  SetScreenCursor(Own, QCursor(Picture, 0, 0));
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Exposed(*Form); }, "the form on the screen"))
      return;
    const struct {
      TCursor DragCursor;
      Qt::CursorShape Over, Beside;
    } Cases[] = {
        {crDrag, Qt::DragMoveCursor, Qt::ForbiddenCursor},
        {crMultiDrag, Qt::DragCopyCursor, Qt::ForbiddenCursor},
        {Own, Qt::BitmapCursor, Qt::ForbiddenCursor},
    };
    // The drag's cursor is read as the application's override cursor. Without one the arrow stands
    // in, which matches no row, so the waits cannot mistake a missing drag cursor for a right one.
    const auto Shape = [&] {
      const QCursor* C = QGuiApplication::overrideCursor();
      return C ? C->shape() : Qt::ArrowCursor;
    };
    for (const auto& C : Cases) {
      User.OnMain([&] { Source->SetDragCursor(C.DragCursor); });
      const QPoint From = User.OnMain([&] { return ScreenPoint(Source, 50, 50); });
      // Press, moves and release are separate calls here, so the cursor can be looked at while the
      // button is still held.
      User.Press(From);
      User.Move(From + QPoint(5, 0));
      User.Move(From + QPoint(40, 0));
      User.Move(User.OnMain([&] { return ScreenPoint(Target, 30, 40); }));
      User.Move(User.OnMain([&] { return ScreenPoint(Target, 32, 40); }));
      EXPECT_TRUE(User.WaitFor([&] { return Shape() == C.Over; }, "the drag cursor over the target"))
          << C.DragCursor << " shows " << Shape();
      // Qt gives any cursor made from a pixmap the shape BitmapCursor, so the shape alone would
      // not show which picture it is. A pixel of the red square settles that.
      if (C.Over == Qt::BitmapCursor) {
        EXPECT_EQ(User.OnMain([&] { return QGuiApplication::overrideCursor()->pixmap().toImage().pixel(3, 3); }),
                  QColor(Qt::red).rgb());
      }
      User.Move(User.OnMain([&] { return ScreenPoint(Target, 130, 40); }));
      User.Move(User.OnMain([&] { return ScreenPoint(Target, 132, 40); }));
      EXPECT_TRUE(User.WaitFor([&] { return Shape() == C.Beside; }, "no drop beside the target")) << C.DragCursor;
      User.Release();
      // Both signs of the end are awaited, the source no longer dragging and the override cursor
      // gone, so the next row cannot read a cursor left by this one.
      User.WaitFor([&] { return !Source->Dragging() && !QGuiApplication::overrideCursor(); }, "the drag's end");
      // The window system lets go of the drag's grab after the release; and
      // the next press at the same place must come after the double-click
      // time, or it is the second click of a double click, which starts no
      // drag.
      QThread::msleep(300 + QGuiApplication::styleHints()->mouseDoubleClickInterval());
    }
  });
  // The cursor was registered under a number and not with the form, so it is taken out again
  // explicitly.
  RemoveScreenCursor(Own);
}

// Drags one panel first onto an ordinary drop target and then onto a dock site. Only the second
// may change its parent.
TEST_F(ControlsUnderX, ADockingDragPutsTheControlIntoTheDockSiteItIsDroppedOn)
{
  FATHOMIX_UNDER_X();
  auto Form = NewForm("Dock", 400, 220);
  TPanel* Dragged = DockablePanel(Form.get());
  auto* Plain = PlaceOn<TPanel>(Form.get(), 10, 120, 160, 80);
  auto* Site = PlaceOn<TPanel>(Form.get(), 200, 10, 180, 180);
  Site->SetDockSite(true);
  // A plain drop target: a docking drag is none of its business.
  int PlainDrops = 0;
  Plain->OnDragOver = [](TObject*, TObject*, int32_t, int32_t, TDragState, bool& Accept) { Accept = true; };
  Plain->OnDragDrop = [&](TObject*, TObject*, int32_t, int32_t) { ++PlainDrops; };
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Exposed(*Form); }, "the form on the screen"))
      return;
    // The press point is worked out anew for each drag, because a docked panel has moved. The
    // second move goes 30 pixels each way from the middle, to 60,50, which is past the edge of the
    // 60 by 40 panel.
    const auto DragTo = [&](TControl* On, int32_t X, int32_t Y) {
      const QPoint From = User.OnMain([&] { return ScreenPoint(Dragged, 30, 20); });
      const QPoint To = User.OnMain([&] { return ScreenPoint(On, X, Y); });
      User.Drag(From, {From + QPoint(5, 5), From + QPoint(30, 30), To - QPoint(2, 0)}, To);
      User.WaitFor([&] { return !Dragged->Dragging(); }, "the drag's end");
    };
    // Plain accepts whatever drag comes over it but is no dock site, so the panel keeps the form
    // as its parent and OnDragDrop is not raised.
    DragTo(Plain, 50, 40);
    EXPECT_EQ(User.OnMain([&] { return Dragged->Parent(); }), Form.get()) << "no dock site";
    EXPECT_EQ(User.OnMain([&] { return PlainDrops; }), 0);
    DragTo(Site, 70, 90);
    EXPECT_EQ(User.OnMain([&] { return Dragged->Parent(); }), Site);
    // The panel's top left lands on the drop point and its size is kept: 70 + 60 gives 130, and 90
    // + 40 gives 130.
    EXPECT_EQ(User.OnMain([&] { return Dragged->BoundsRect(); }), (TRect{70, 90, 130, 130}));
  });
}

// A docking drag asks the dock site under it and the site the control
// leaves, and tells both ends: the site's GetSiteInfo once as the drag comes
// on, DockOver as it moves (enter first), DockDrop once the control is in;
// the old site's UnDock before it goes; the control's StartDock and
// EndDock instead of StartDrag and EndDrag.
TEST_F(ControlsUnderX, ADockingDragAsksTheSitesAndTellsBothEnds)
{
  FATHOMIX_UNDER_X();
  auto Form = NewForm("Dock events", 460, 220);
  TPanel* Dragged = DockablePanel(Form.get());
  auto* SiteA = PlaceOn<TPanel>(Form.get(), 90, 10, 170, 190);
  auto* SiteB = PlaceOn<TPanel>(Form.get(), 280, 10, 170, 190);
  SiteA->SetName(QStringLiteral("A"));
  SiteB->SetName(QStringLiteral("B"));
  QStringList Log;
  // The handlers capture these two flags by reference, so each step can change the sites' answers
  // without new handlers being set.
  bool BTakes = true, ALetsGo = true;
  // The cast is unchecked, so what is passed must be a TComponent or null. Null reads as "none" in
  // the log.
  const auto NameOf = [](TObject* O) { return O ? static_cast<TComponent*>(O)->Name() : QStringLiteral("none"); };
  // The two plain drag events are logged only to be caught: no expected log holds their lines, so
  // either one would fail the comparison.
  Dragged->OnStartDrag = [&](TObject*, TObject*&) { Log << QStringLiteral("start drag"); };
  Dragged->OnEndDrag = [&](TObject*, TObject*, int32_t, int32_t) { Log << QStringLiteral("end drag"); };
  Dragged->OnStartDock = [&](TObject* Sender, TObject*&) {
    Log << QStringLiteral("start dock%1").arg(Sender == Dragged ? QString() : QStringLiteral(" of another"));
  };
  Dragged->OnEndDock = [&](TObject*, TObject* Target, int32_t X, int32_t Y) {
    Log << QStringLiteral("end dock on %1 %2,%3").arg(NameOf(Target)).arg(X).arg(Y);
  };
  for (TWinControl* Site : {static_cast<TWinControl*>(SiteA), static_cast<TWinControl*>(SiteB)}) {
    Site->SetDockSite(true);
    // Site is captured by value because the loop variable is gone by the time the handler runs.
    // The other locals outlast the user's steps and are taken by reference.
    Site->OnGetSiteInfo = [&, Site](TObject*, TControl* Client, TRect& Influence, const TPoint& MousePos,
                                    bool& CanDock) {
      const TPoint O = Site->ClientOrigin();
      Log << QStringLiteral("%1 info%2%3")
                 .arg(Site->Name())
                 .arg(Client == Dragged ? QString() : QStringLiteral(" for another"))
                 .arg(Influence == TRect{O.X, O.Y, O.X + 170, O.Y + 190} && MousePos.X >= O.X
                          ? QString()
                          : QStringLiteral(" elsewhere"));
      // A takes the panel whatever the flags say; B takes it only while BTakes is set.
      CanDock = Site != SiteB || BTakes;
    };
    Site->OnDockOver = [&, Site](TObject*, TControl*, int32_t, int32_t, TDragState State, bool& Accept) {
      // The state's value is the index, so the words must stay in the order of the enumeration:
      // enter, leave, move.
      static const char* States[] = {"enter", "leave", "move"};
      Log << QStringLiteral("%1 over %2%3")
                 .arg(Site->Name(), QLatin1String(States[State]))
                 .arg(Accept || State == dsDragLeave ? QString() : QStringLiteral(" refused"));
    };
    Site->OnDockDrop = [&, Site](TObject*, TControl* Source, int32_t X, int32_t Y) {
      // The suffix records whether the panel already has the site as its parent when the event
      // comes. The expected lines end in "in", so docking must be done before OnDockDrop is
      // raised.
      Log << QStringLiteral("%1 drop %2,%3%4")
                 .arg(Site->Name())
                 .arg(X)
                 .arg(Y)
                 .arg(Source->Parent() == Site ? QStringLiteral(" in") : QStringLiteral(" not in"));
    };
    Site->OnUnDock = [&, Site](TObject*, TControl*, TWinControl* NewTarget, bool& Allow) {
      Log << QStringLiteral("%1 undock to %2").arg(Site->Name(), NewTarget->Name());
      Allow = ALetsGo;
    };
  }
  Form->Show();
  // What each step's log holds once the moves over a site are left out.
  const struct {
    // The steps build on each other: the first puts the panel into A, the next two must leave it
    // there, and the last takes it to B. From the second step on the drag starts inside A, which
    // is why A is entered and left before B is asked. When B declines, A is not asked to undock;
    // when A declines, nothing is dropped.
    const char* What;
    bool BTakes, ALetsGo;
    TWinControl* To;
    TPoint At;
    QStringList Heard;
    TWinControl* EndsIn;
  } Steps[] = {
      {"into A",
       true,
       true,
       SiteA,
       {40, 60},
       {"start dock", "A info", "A over enter", "A drop 40,60 in", "end dock on A 40,60"},
       SiteA},
      {"B does not take it",
       false,
       true,
       SiteB,
       {50, 80},
       {"start dock", "A info", "A over enter", "A over leave", "B info", "end dock on none 0,0"},
       SiteA},
      {"A keeps it",
       true,
       false,
       SiteB,
       {50, 80},
       {"start dock", "A info", "A over enter", "A over leave", "B info", "B over enter", "A undock to B",
        "end dock on none 0,0"},
       SiteA},
      {"from A into B",
       true,
       true,
       SiteB,
       {50, 80},
       {"start dock", "A info", "A over enter", "A over leave", "B info", "B over enter", "A undock to B",
        "B drop 50,80 in", "end dock on B 50,80"},
       SiteB},
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Exposed(*Form); }, "the form on the screen"))
      return;
    for (const auto& S : Steps) {
      SCOPED_TRACE(S.What);
      User.OnMain([&] {
        // Log and flags are set together on the main side before the drag starts, so no event of
        // this step meets the previous step's answers.
        Log.clear();
        BTakes = S.BTakes;
        ALetsGo = S.ALetsGo;
      });
      const QPoint From = User.OnMain([&] { return ScreenPoint(Dragged, 30, 20); });
      const QPoint To = User.OnMain([&] { return ScreenPoint(S.To, S.At.X, S.At.Y); });
      User.Drag(From, {From + QPoint(5, 5), From + QPoint(30, 30), To - QPoint(2, 0)}, To);
      User.WaitFor([&] { return Log.size() > 1 && Log.last().startsWith(QStringLiteral("end")); }, "the drag's end");
      QStringList Heard = User.OnMain([&] { return Log; });
      // How many moves are reported depends on how the pointer travels, so those lines cannot be
      // compared exactly.
      Heard.removeIf([](const QString& L) { return L.contains(QStringLiteral(" over move")); });
      // The window system enters a site again as the pointer goes from the
      // control docked in it onto the site itself: a line heard again is
      // left out.
      Heard.removeDuplicates();
      // removeDuplicates keeps the first of equal lines, so what is compared is the order in which
      // each line was first heard. A failure prints the log as it was before filtering.
      EXPECT_EQ(Heard, S.Heard) << User.OnMain([&] { return Log; }).join(QStringLiteral(", ")).toStdString();
      EXPECT_EQ(User.OnMain([&] { return Dragged->Parent(); }), S.EndsIn);
    }
  });
}

// Asks the window system for sizes inside and outside the form's limits and checks the form, its
// window and a panel anchored to both sides after each request.
TEST_F(ControlsUnderX, AFormResizedThroughTheWindowSystemKeepsWithinItsLimitsAndWhatOnCanResizeAllows)
{
  FATHOMIX_UNDER_X();
  auto Form = NewForm("Limited", 300, 200);
  Form->Constraints()->SetMaxWidth(400);
  Form->Constraints()->SetMinHeight(150);
  // Taller than 260 is refused outright.
  int Refusals = 0;
  // The handler only allows or refuses and leaves the proposed size alone. Refusals are counted
  // because a refused request leaves no change of size to wait for.
  Form->OnCanResize = [&Refusals](TObject*, int32_t&, int32_t& H, bool& Resize) {
    Resize = H <= 260;
    Refusals += Resize ? 0 : 1;
  };
  // Anchored left and right, the panel is 100 wide in a form of 300 and should follow the form's
  // width pixel for pixel, up to its own maximum of 170.
  auto* Anchored = PlaceOn<TPanel>(Form.get(), 10, 10, 100, 50);
  Anchored->SetAnchors(AnchorBit(akLeft) | AnchorBit(akTop) | AnchorBit(akRight));
  Anchored->Constraints()->SetMaxWidth(170);
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Exposed(*Form); }, "the form on the screen"))
      return;
    // The pattern is anchored at both ends, so only a window titled exactly Limited matches. The
    // assertion leaves the lambda if there is none, before Ids.first() is used.
    const QStringList Ids = User.FindWindows(QStringLiteral("^Limited$"));
    ASSERT_FALSE(Ids.isEmpty());
    // Asked for 600 by 250, the form stops at its maximum width and becomes 400 by 250; asked for
    // 380 by 100, it becomes 380 by 150. The refused 390 by 300 must leave that 380 by 150
    // standing.
    const struct {
      int W, H;
      int GotW, GotH;
      int PanelW;
    } Cases[] = {
        {350, 240, 350, 240, 150}, {600, 250, 400, 250, 200},
        {380, 100, 380, 150, 180}, {390, 300, 380, 150, 180}, // refused: the size stays as it was
        {300, 200, 300, 200, 100},
    };
    for (const auto& C : Cases) {
      // Read before the request goes out, so a refusal that comes quickly is still seen as an
      // increase.
      const int RefusedBefore = User.OnMain([&] { return Refusals; });
      RunXTool(QStringLiteral("xdotool"),
               {QStringLiteral("windowsize"), Ids.first(), QString::number(C.W), QString::number(C.H)});
      // A refused size leaves the form as it was, so the wait would pass at
      // once; the form's putting back of its size must reach the window
      // system before the next request, or it would undo that one.
      if (C.H > 260) {
        EXPECT_TRUE(User.WaitFor([&] { return Refusals > RefusedBefore; }, "the size refused"));
      }
      const QString Geometry = QStringLiteral("%1x%2").arg(C.GotW).arg(C.GotH);
      EXPECT_TRUE(User.WaitFor(
          [&] {
            // The form's own numbers and the window's geometry as xdotool reports it must both
            // agree, since the form could hold the right size before the window has taken it.
            return Form->Width() == C.GotW && Form->Height() == C.GotH &&
                   RunXTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), Ids.first()})
                       .contains(Geometry);
          },
          "the form's size within its limits, on the screen too"))
          << C.W << "x" << C.H << " gave " << User.OnMain([&] { return Form->Width(); }) << "x"
          << User.OnMain([&] { return Form->Height(); });
      // PanelW is the width without the panel's maximum: at a form width of 400 it is 200, cut to
      // 170. The last row shows that the cut must not build up: going from 380 back to 300 has to
      // give 100, not 170 less 80.
      EXPECT_EQ(User.OnMain([&] { return Anchored->Width(); }), std::min(C.PanelW, 170)) << C.W << "x" << C.H;
    }
  });
}
