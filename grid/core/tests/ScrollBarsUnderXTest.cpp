// The grid's scroll bars and its editor as a user works them on a real X
// display (XSession.h): a cell's own scroll bar stepped by its arrows and
// beside its thumb, the editors a scroll by the bars closes, and the text
// the editor opens with on F2, and the slim indicators of the metro scroll
// type paged and dragged.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/ScrollControl.h"
#include "grid/edit/RurInplaceEdit.h"
#include "platform/Forms.h"
#include "platform/ScrollBar.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include "grid/core/tests/GridTestSupport.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

struct TBarsForm {
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;

  TBarsForm(const char* Caption, int32_t Cols, int32_t Rows)
  {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetCaption(QString::fromLatin1(Caption));
    Form->SetBounds(150, 150, 520, 340);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(10, 10, 480, 300);
    G->SetColCount(Cols);
    G->SetRowCount(Rows);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    for (int32_t R = 1; R < Rows; ++R)
      for (int32_t C = 1; C < Cols; ++C)
        G->SetCells(C, R, QStringLiteral("%1 %2").arg(C).arg(R));
    Form->Show();
  }
  QAbstractScrollArea* Area() const { return qobject_cast<QAbstractScrollArea*>(G->Handle()); }
  QPoint CellPoint(int32_t C, int32_t R) const
  {
    const TRect Rect = G->CellRect(C, R);
    return Area()->viewport()->mapToGlobal(QPoint((Rect.Left + Rect.Right) / 2, (Rect.Top + Rect.Bottom) / 2));
  }
  // A point of a widget, from its own bottom right when X or Y is negative.
  static QPoint At(QWidget* W, int X, int Y)
  {
    return W->mapToGlobal(QPoint(X < 0 ? W->width() + X : X, Y < 0 ? W->height() + Y : Y));
  }
  bool EditorShown() const
  {
    TRurInplaceEdit* E = G->GetInplaceEditor();
    return E && E->Visible();
  }
};

} // namespace

// A cell's own bar moves by 10 for an arrow and by 100 for a click beside
// its thumb, whatever page the cell shows.
TEST(ScrollBarsUnderX, ACellsOwnBarStepsByTenAndByAHundred)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TBarsForm F("A cell's own bar", 4, 3);
  F.G->SetColWidths(2, 140);
  F.G->SetRowHeights(1, 200);
  F.G->AddScrollBar(2, 1, false);
  F.G->SetScrollProp(2, 1, TScrollProp{10, 300});
  std::vector<int32_t> Scrolled;
  F.G->OnScrollCell = [&](TObject*, int32_t, int32_t, int32_t Pos, int32_t, int32_t) { Scrolled.push_back(Pos); };

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    User.Move(User.OnMain([&] { return F.CellPoint(2, 1); }));
    const auto BarShown = [&] {
      TScrollBar* B = F.G->CellScrollBar();
      return B && B->Visible() && B->HandleAllocated() && B->Handle()->isVisible();
    };
    if (!User.WaitFor(BarShown, "the cell's bar over it"))
      return;
    // The arrow at the bottom of the bar.
    User.Click(User.OnMain([&] { return TBarsForm::At(F.G->CellScrollBar()->Handle(), 8, -6); }));
    User.WaitFor([&] { return F.G->GetScrollPosition(2, 1) == 10; }, "a line step of 10");
    // The track just above that arrow, below the thumb.
    User.Click(User.OnMain([&] { return TBarsForm::At(F.G->CellScrollBar()->Handle(), 8, -30); }));
    User.WaitFor([&] { return F.G->GetScrollPosition(2, 1) == 110; }, "a page step of 100");
    User.OnMain([&] { EXPECT_EQ(F.G->CellScrollBar()->Position(), 110); });
  });
  EXPECT_EQ(Scrolled, (std::vector<int32_t>{10, 110}));
}

// What a scroll by the grid's bars does to an open editor: an always-shown
// editor closes, and without fixed columns so does the editor of a column
// the view moves onto; otherwise the editor stays with its cell.
TEST(ScrollBarsUnderX, AScrollByTheBarsClosesTheEditorsItShould)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  struct TCase {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Set;
    int32_t Col, Row;
    bool Vertical; // which bar's forward arrow is clicked
    bool Open;     // the editor afterwards
  };
  const TCase Cases[] = {
      {"a text editor scrolls with its cell", nullptr, 2, 3, true, true},
      {"an always-shown editor closes", [](TZurEvoderOzod& G) { G.Navigation()->SetAlwaysEdit(true); }, 2, 3, true,
       false},
      {"sideways with fixed columns it stays", nullptr, 2, 3, false, true},
      {"without fixed columns the view moving onto its column closes it", [](TZurEvoderOzod& G) { G.SetFixedCols(0); },
       1, 3, false, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TBarsForm F(C.Name, 12, 40);
    if (C.Set)
      C.Set(*F.G);
    RunUserSteps([&](TXUser& User) {
      if (!User.WaitFor([&] { return XFramed(F.Form->WidgetOrNull()); }, "the form on the screen"))
        return;
      User.OnMain([&] {
        F.G->SetFocus();
        F.G->FocusCell(C.Col, C.Row);
        F.G->ShowInplaceEdit();
      });
      if (!User.WaitFor([&] { return F.EditorShown(); }, "the editor open"))
        return;
      const int32_t Before = User.OnMain([&] { return C.Vertical ? F.G->TopRow() : F.G->LeftCol(); });
      // The forward arrow sits at the bar's far end.
      User.Click(User.OnMain([&] {
        QScrollBar* B = C.Vertical ? F.Area()->verticalScrollBar() : F.Area()->horizontalScrollBar();
        return C.Vertical ? TBarsForm::At(B, B->width() / 2, -5) : TBarsForm::At(B, -5, B->height() / 2);
      }));
      User.WaitFor([&] { return (C.Vertical ? F.G->TopRow() : F.G->LeftCol()) == Before + 1; }, "the view moved");
      User.WaitFor([&] { return F.EditorShown() == C.Open; }, "the editor as it should be");
      User.OnMain([&] { EXPECT_EQ(F.G->EditorMode(), C.Open); });
    });
  }
}

// F2 opens the editor on the words of a mini-HTML cell; with EditWithTags
// on the markup too.
TEST(ScrollBarsUnderX, F2OpensTheEditorOnTheWordsOfAMarkedUpCell)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  for (const bool WithTags : {false, true}) {
    SCOPED_TRACE(WithTags);
    TBarsForm F("F2 on a marked-up cell", 5, 5);
    F.G->SetEditWithTags(WithTags);
    F.G->SetCells(2, 2, QStringLiteral("<b>bold</b> text"));
    RunUserSteps([&](TXUser& User) {
      if (!User.WaitFor([&] { return XFramed(F.Form->WidgetOrNull()); }, "the form on the screen"))
        return;
      User.Click(User.OnMain([&] { return F.CellPoint(2, 2); }));
      User.WaitFor([&] { return F.G->Col() == 2 && F.G->Row() == 2 && F.G->Focused(); }, "the cell current");
      User.Key(QStringLiteral("F2"));
      if (!User.WaitFor([&] { return F.EditorShown(); }, "the editor open"))
        return;
      User.OnMain([&] { EXPECT_EQ(S(F.G->GetInplaceEditor()->Text()), WithTags ? "<b>bold</b> text" : "bold text"); });
    });
  }
}

// The slim indicators of the metro scroll type, worked by the mouse: a
// click below the thumb pages down by the visible rows, one above it pages
// back up, and the thumb dragged down a tenth of the track moves the view
// down about a tenth of the rows.
TEST(ScrollBarsUnderX, TheMetroIndicatorPagesAndDragsTheView)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TBarsForm F("The metro indicator", 4, 100);
  F.G->SetDefaultRowHeight(20);
  F.G->SetScrollType(ssMetro);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    TScrollControl* S = User.OnMain([&] { return F.G->VertScroller(); });
    ASSERT_NE(S, nullptr);
    if (!User.WaitFor([&] { return S->HandleAllocated() && S->Handle()->isVisible(); }, "the indicator shown"))
      return;
    const int32_t Visible = User.OnMain([&] { return F.G->VisibleRowCount(); });
    ASSERT_EQ(User.OnMain([&] { return F.G->TopRow(); }), 1);
    // The thumb of a 100-row grid at its top leaves the track below it free.
    User.Click(User.OnMain([&] { return TBarsForm::At(S->Handle(), 2, -4); }));
    User.WaitFor([&] { return F.G->TopRow() == 1 + Visible; }, "a page down by the visible rows");
    const auto ThumbPoint = [&](int32_t Offset) {
      return User.OnMain([&] {
        int32_t P = 0, Len = 0;
        S->Thumb(P, Len);
        return TBarsForm::At(S->Handle(), 2, Offset < 0 ? P + Offset : P + Len / 2 + Offset);
      });
    };
    User.Click(ThumbPoint(-3));
    User.WaitFor([&] { return F.G->TopRow() == 1; }, "a page back up to the first row");
    // Dragged by a tenth of the track below the header row.
    const int32_t Tenth = User.OnMain([&] { return (S->Height() - F.G->RowHeights(0)) / 10; });
    const QPoint From = ThumbPoint(0);
    User.Drag(From, {From + QPoint(0, Tenth / 2)}, From + QPoint(0, Tenth));
    User.WaitFor([&] { return F.G->TopRow() >= 10 && F.G->TopRow() <= 12; }, "the view a tenth of the rows down");
    // The view follows the thumb before the release reaches the bar; on a
    // busy machine the release comes a little later.
    User.WaitFor([&] { return !S->Dragging(); }, "the drag ended by the release");
  });
}
