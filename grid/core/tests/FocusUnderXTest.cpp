// The grid's focus comings and goings driven by a user on a real X display
// (XSession.h): the keyboard moving the focus away from the grid and from
// its editor, and the focus coming back from the editor.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/GridWindows.h"
#include "grid/core/GridAppearance.h"
#include "grid/core/HeaderDragButton.h"
#include "grid/edit/RurInplaceEdit.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include "grid/core/tests/GridTestSupport.h"

#include <QAbstractScrollArea>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A form with a grid (five columns, six rows, one fixed of each, editing
// on) and an edit box after it in the tab order.
struct TFocusForm {
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
  TEdit* Other = nullptr;

  explicit TFocusForm(const char* Caption)
  {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetCaption(QString::fromLatin1(Caption));
    Form->SetBounds(150, 150, 520, 320);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(10, 10, 480, 220);
    G->SetColCount(5);
    G->SetRowCount(6);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    for (int32_t R = 1; R < 6; ++R)
      for (int32_t C = 1; C < 5; ++C)
        G->SetCells(C, R, QString::number(C * 10 + R));
    Other = new TEdit(Form.get());
    Other->SetParent(Form.get());
    Other->SetBounds(10, 250, 200, 24);
    Form->Show();
  }
  // Screen point in the middle of a cell.
  QPoint CellPoint(int32_t C, int32_t R) const
  {
    const TRect Rect = G->CellRect(C, R);
    QWidget* View = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();
    return View->mapToGlobal(QPoint((Rect.Left + Rect.Right) / 2, (Rect.Top + Rect.Bottom) / 2));
  }
  bool EditorShown() const
  {
    TRurInplaceEdit* E = G->GetInplaceEditor();
    return E && E->Visible();
  }
};

} // namespace

TEST(FocusUnderX, LeavingTheGridPutsItsHelpersAway)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TFocusForm F("Leaving the grid");
  THoverButtons* H = F.G->HoverButtons();
  H->SetEnabled(true);
  H->SetColumn(2);
  H->Buttons()->Add()->SetCaption(QStringLiteral("Mark"));
  F.G->FocusHelper()->SetEnabled(true);
  // Whether the focus frame was up while the application heard the edit end.
  std::vector<bool> FrameAtDone;
  F.G->OnEditingDone = [&](TObject*) {
    TGridFocusWindow* W = F.G->FocusWindow();
    FrameAtDone.push_back(W && W->Visible());
  };

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    // The buttons come beside the row under the pointer of the focused
    // grid, and go when the keyboard takes the focus elsewhere, the
    // pointer staying where it is.
    User.OnMain([&] { F.G->SetFocus(); });
    if (!User.WaitFor([&] { return F.G->Focused(); }, "the grid focused"))
      return;
    User.Move(User.OnMain([&] { return F.CellPoint(3, 3); }));
    const auto ButtonsShown = [&] {
      TNoActiveForm* B = F.G->HoverButtonForm();
      return B && B->Visible();
    };
    if (!User.WaitFor(ButtonsShown, "the hover buttons beside the row"))
      return;
    User.Key(QStringLiteral("Tab"));
    User.WaitFor([&] { return F.Other->Focused(); }, "the edit box focused");
    User.WaitFor([&] { return !ButtonsShown(); }, "the hover buttons gone");

    // An edit ended by the keyboard leaving the editor: the frame around
    // the cell is away while the application hears of it.
    User.OnMain([&] {
      F.G->SetFocus();
      F.G->FocusCell(2, 4);
      F.G->ShowInplaceEdit();
    });
    if (!User.WaitFor([&] { return F.EditorShown(); }, "the editor open"))
      return;
    User.Type(QStringLiteral("7"));
    User.OnMain([&] {
      TGridFocusWindow* W = F.G->FocusWindow();
      EXPECT_TRUE(W && W->Visible()); // up while the edit runs
    });
    User.Key(QStringLiteral("Tab"));
    User.WaitFor([&] { return !FrameAtDone.empty(); }, "the end of the edit heard");
  });
  ASSERT_FALSE(FrameAtDone.empty());
  for (const bool Shown : FrameAtDone)
    EXPECT_FALSE(Shown);
}

TEST(FocusUnderX, FocusBackFromTheEditorDoesNotReopenIt)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TFocusForm F("Focus back from the editor");
  F.G->Navigation()->SetAlwaysEdit(true);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    User.DoubleClick(User.OnMain([&] { return F.CellPoint(2, 2); }));
    if (!User.WaitFor([&] { return F.EditorShown(); }, "the editor open on the cell"))
      return;
    // Escape closes the editor and the focus goes back to the grid.
    User.Key(QStringLiteral("Escape"));
    User.WaitFor([&] { return F.G->Focused(); }, "the grid focused");
    // A round trip through the server lets anything the focus change
    // posted run first.
    User.Move(User.OnMain([&] { return F.CellPoint(3, 4); }));
    User.OnMain([&] { EXPECT_FALSE(F.EditorShown()); });
  });
}

TEST(FocusUnderX, ClickingAwayFromTheEditorEndsTheEditInTheGrid)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TFocusForm F("Clicking away from the editor");
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    User.DoubleClick(User.OnMain([&] { return F.CellPoint(3, 2); }));
    if (!User.WaitFor([&] { return F.EditorShown(); }, "the editor open on the cell"))
      return;
    User.Type(QStringLiteral("9"));
    User.Click(User.OnMain(
        [&] { return F.Other->Handle()->mapToGlobal(QPoint(F.Other->Width() / 2, F.Other->Height() / 2)); }));
    User.WaitFor([&] { return !F.EditorShown(); }, "the editor closed");
    // The typed text is the cell's, and the keyboard stays with the grid.
    User.OnMain([&] {
      EXPECT_EQ(S(F.G->Cells(3, 2)), "9"); // the whole text was selected
      EXPECT_TRUE(F.G->Focused());
      EXPECT_FALSE(F.Other->Focused());
    });
  });
}

// The focus frame is a window of its own on top of the screen: when the
// user drags the form elsewhere, the frame follows its cell.
TEST(FocusUnderX, TheFocusFrameFollowsAMovedForm)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TFocusForm F("The frame follows the form");
  F.G->FocusHelper()->SetEnabled(true);
  // Where the frame belongs: 4 pixels above and left of the cell.
  const auto FrameOrigin = [&] {
    const TRect R = F.G->CellRect(F.G->Col(), F.G->Row());
    const TPoint P = F.G->ClientToScreen(TPoint{R.Left - 4, R.Top - 4});
    return QPoint(P.X, P.Y);
  };
  const auto FrameAt = [&] {
    TGridFocusWindow* W = F.G->FocusWindow();
    return W && W->Visible() ? W->WidgetOrNull()->geometry().topLeft() : QPoint(-9999, -9999);
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    User.DoubleClick(User.OnMain([&] { return F.CellPoint(2, 3); }));
    if (!User.WaitFor([&] { return F.EditorShown(); }, "the editor open on the cell"))
      return;
    if (!User.WaitFor([&] { return FrameAt() == FrameOrigin(); }, "the frame around the cell"))
      return;
    const QPoint Before = User.OnMain(FrameAt);
    const QStringList Windows = User.FindWindows(QStringLiteral("The frame follows the form"));
    ASSERT_FALSE(Windows.isEmpty());
    RunXTool(QStringLiteral("xdotool"),
             {QStringLiteral("windowmove"), Windows.first(), QStringLiteral("40"), QStringLiteral("60")});
    if (!User.WaitFor([&] { return FrameOrigin() != Before; }, "the form moved"))
      return;
    User.WaitFor([&] { return FrameAt() == FrameOrigin(); }, "the frame around the cell at its new place");
  });
}
