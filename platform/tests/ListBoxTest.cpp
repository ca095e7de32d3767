// List boxes: selection by code fires nothing, the user's clicks select
// (and with Ctrl add to a multi-selection) and fire OnClick; the check
// list box keeps a box per item and reports the user's toggles.
#include "platform/Canvas.h"
#include "platform/Forms.h"
#include "platform/ListBox.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include "QtTestApp.h"

#include <QApplication>
#include <QListWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class ListBoxTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->Show();
  }
  template <class L>
  L* Make()
  {
    auto* Box = new L(Form.get());
    Box->SetParent(Form.get());
    for (const char* S : {"a", "b", "c", "d"})
      Box->Items()->Add(QString::fromLatin1(S));
    return Box;
  }
  std::unique_ptr<TForm> Form;
};

TEST_F(ListBoxTest, SelectionFromCodeIsQuietAndTheUsersClickIsNot)
{
  auto* L = Make<TListBox>();
  int Clicks = 0;
  L->OnClick = [&](TObject*) { ++Clicks; };
  L->SetItemIndex(2);
  EXPECT_TRUE(L->Selected(2));
  EXPECT_EQ(Clicks, 0);
  auto* W = qobject_cast<QListWidget*>(L->Handle());
  EXPECT_TRUE(W->item(2)->isSelected());
  W->setCurrentRow(1);
  EXPECT_EQ(L->ItemIndex(), 1);
  EXPECT_FALSE(L->Selected(2));
  EXPECT_GE(Clicks, 1);
  EXPECT_THROW(L->Selected(9), EListError);
}

// An owner-drawn row starts as the list's own background, as the window
// system erases it: whatever its handler leaves unpainted (the margins and
// gaps around drawn boxes) shows the list's colour, not what the memory
// of the row's picture held before.
TEST_F(ListBoxTest, WhatAnOwnerDrawnRowLeavesUnpaintedShowsTheListsColour)
{
  auto* L = Make<TListBox>();
  L->SetBounds(0, 0, 120, 100);
  L->SetColor(0x40C0A0);
  L->SetStyle(TListBox::lbOwnerDrawFixed);
  L->SetItemHeight(20);
  L->OnDrawItem = [L](TWinControl*, int32_t, const TRect& R, TOwnerDrawState) {
    TCanvas* C = L->ItemCanvas();
    C->Brush()->SetColor(clBlack);
    C->FillRect(TRect{R.Left + 4, R.Top + 4, R.Left + 14, R.Top + 14});
  };
  QApplication::processEvents();
  const QImage Shot = L->Handle()->grab().toImage();
  for (int32_t Row = 0; Row < 2; ++Row) {
    const TRect R = L->ItemRect(Row);
    SCOPED_TRACE(Row);
    EXPECT_EQ(Shot.pixel(R.Left + 8, R.Top + 8) & 0xFFFFFF, 0x000000u) << "the handler's box";
    for (const QPoint P :
         {QPoint(R.Left + 1, R.Top + 1), QPoint(R.Left + 60, R.Top + 10), QPoint(R.Left + 8, R.Top + 17)})
      EXPECT_EQ(Shot.pixel(P) & 0xFFFFFF, 0xA0C040u) << P.x() << "," << P.y();
  }
}

TEST_F(ListBoxTest, BorderStyleNoneDropsTheFrame)
{
  // Set before and after the list has its window: both show.
  auto* Early = new TListBox(Form.get());
  Early->SetBorderStyle(bsNone);
  Early->SetParent(Form.get());
  auto* L = Make<TListBox>();
  auto Frame = [](TListBox* Box) { return qobject_cast<QListWidget*>(Box->Handle())->frameWidth(); };
  EXPECT_EQ(Frame(Early), 0);
  EXPECT_GT(Frame(L), 0);
  L->SetBorderStyle(bsNone);
  EXPECT_EQ(Frame(L), 0);
  L->SetBorderStyle(bsSingle);
  EXPECT_GT(Frame(L), 0);
}

TEST_F(ListBoxTest, CtrlClicksBuildAMultiSelection)
{
  auto* L = Make<TListBox>();
  L->SetMultiSelect(true);
  L->ClickItem(1);
  L->ClickItem(3, ssCtrl);
  EXPECT_EQ(L->SelCount(), 2);
  EXPECT_TRUE(L->Selected(1));
  EXPECT_TRUE(L->Selected(3));
  L->ClickItem(1, ssCtrl);
  EXPECT_EQ(L->SelCount(), 1);
  L->ClickItem(0);
  EXPECT_EQ(L->SelCount(), 1);
  EXPECT_TRUE(L->Selected(0));
}

// In a multi-select list the item index is the caret: moving it selects
// nothing, and a row the user left unselected stays unselected.
TEST_F(ListBoxTest, AMultiSelectListsItemIndexMovesTheCaretOnly)
{
  auto* L = Make<TListBox>();
  L->SetMultiSelect(true);
  L->SetSelected(0, true);
  L->SetSelected(2, true);
  L->SetItemIndex(1);
  EXPECT_EQ(L->ItemIndex(), 1);
  EXPECT_FALSE(L->Selected(1));
  EXPECT_EQ(L->SelCount(), 2);
  auto* W = qobject_cast<QListWidget*>(L->Handle());
  EXPECT_EQ(W->currentRow(), 1);
  EXPECT_FALSE(W->item(1)->isSelected());
  EXPECT_TRUE(W->item(2)->isSelected());
  // A plain click still selects the clicked row alone.
  L->ClickItem(3);
  EXPECT_EQ(L->SelCount(), 1);
  EXPECT_TRUE(L->Selected(3));
  // Without MultiSelect the item index is the selection.
  auto* Single = Make<TListBox>();
  Single->SetItemIndex(1);
  EXPECT_TRUE(Single->Selected(1));
  EXPECT_EQ(Single->SelCount(), 1);
}

// Rows a..d. One item deleted or inserted: the others keep their selection
// and the focused item stays focused, wherever they now stand.
TEST_F(ListBoxTest, SelectionsStayWithTheirItemsWhenOneComesOrGoes)
{
  struct Case {
    const char* Name;
    bool Multi;
    std::vector<int32_t> Selected; // before
    int32_t Current;               // before
    std::function<void(TStringList*)> Change;
    std::vector<bool> After;
    int32_t CurrentAfter;
  };
  const auto Delete = [](int32_t I) { return [I](TStringList* S) { S->Delete(I); }; };
  const std::vector<Case> Cases = {
      {"delete between two selected", true, {0, 2}, 3, Delete(1), {true, true, false}, 2},
      {"delete the selected from the bottom up",
       true,
       {1, 3},
       0,
       [](TStringList* S) {
         S->Delete(3);
         S->Delete(1);
       },
       {false, false},
       0},
      {"delete above the current row", false, {2}, 2, Delete(0), {false, true, false}, 1},
      {"delete below the current row", false, {1}, 1, Delete(3), {false, true, false}, 1},
      {"insert above",
       true,
       {1, 3},
       3,
       [](TStringList* S) { S->Insert(0, QStringLiteral("new")); },
       {false, false, true, false, true},
       4},
      {"insert above the current row",
       false,
       {2},
       2,
       [](TStringList* S) { S->Insert(1, QStringLiteral("b2")); },
       {false, false, false, true, false},
       3},
  };
  for (const Case& C : Cases) {
    auto* L = Make<TListBox>();
    L->SetMultiSelect(C.Multi);
    for (int32_t I : C.Selected)
      L->SetSelected(I, true);
    L->SetItemIndex(C.Current);
    C.Change(L->Items());
    ASSERT_EQ(L->Count(), static_cast<int32_t>(C.After.size())) << C.Name;
    for (int32_t I = 0; I < L->Count(); ++I)
      EXPECT_EQ(L->Selected(I), C.After[static_cast<size_t>(I)]) << C.Name << " row " << I;
    EXPECT_EQ(L->ItemIndex(), C.CurrentAfter) << C.Name;
    auto* W = qobject_cast<QListWidget*>(L->Handle());
    for (int32_t I = 0; I < L->Count(); ++I)
      EXPECT_EQ(W->item(I)->isSelected(), C.After[static_cast<size_t>(I)]) << C.Name << " shown row " << I;
    delete L;
  }
}

TEST_F(ListBoxTest, CheckListBoxKeepsItsBoxesAndReportsTheUsersToggle)
{
  auto* L = Make<TCheckListBox>();
  int Toggles = 0;
  L->OnClickCheck = [&](TObject*) { ++Toggles; };
  L->SetChecked(2, true);
  EXPECT_EQ(Toggles, 0);
  auto* W = qobject_cast<QListWidget*>(L->Handle());
  EXPECT_EQ(W->item(2)->checkState(), Qt::Checked);
  W->item(0)->setCheckState(Qt::Checked);
  EXPECT_TRUE(L->Checked(0));
  EXPECT_EQ(Toggles, 1);
  L->ClickCheck(2);
  EXPECT_FALSE(L->Checked(2));
  EXPECT_EQ(Toggles, 2);
}

TEST_F(ListBoxTest, ChecksStayWithTheirItemsWhenOneComesOrGoes)
{
  struct Case {
    const char* Name;
    std::function<void(TStringList*)> Change;
    std::vector<TCheckBoxState> After;
  };
  // Before each change: four items, the second checked, the fourth grayed.
  const std::vector<Case> Cases = {
      {"delete above a check", [](TStringList* S) { S->Delete(0); }, {cbChecked, cbUnchecked, cbGrayed}},
      {"delete the checked item", [](TStringList* S) { S->Delete(1); }, {cbUnchecked, cbUnchecked, cbGrayed}},
      {"delete the last", [](TStringList* S) { S->Delete(3); }, {cbUnchecked, cbChecked, cbUnchecked}},
      {"insert at the top",
       [](TStringList* S) { S->Insert(0, QStringLiteral("new")); },
       {cbUnchecked, cbUnchecked, cbChecked, cbUnchecked, cbGrayed}},
      {"insert between",
       [](TStringList* S) { S->Insert(2, QStringLiteral("new")); },
       {cbUnchecked, cbChecked, cbUnchecked, cbUnchecked, cbGrayed}},
  };
  for (const Case& C : Cases) {
    auto* L = Make<TCheckListBox>();
    L->SetState(1, cbChecked);
    L->SetState(3, cbGrayed);
    C.Change(L->Items());
    ASSERT_EQ(L->Count(), static_cast<int32_t>(C.After.size())) << C.Name;
    auto* W = qobject_cast<QListWidget*>(L->Handle());
    for (int32_t I = 0; I < L->Count(); ++I) {
      EXPECT_EQ(L->State(I), C.After[static_cast<size_t>(I)]) << C.Name << " row " << I;
      EXPECT_EQ(W->item(I)->checkState(), C.After[static_cast<size_t>(I)] == cbChecked  ? Qt::Checked
                                          : C.After[static_cast<size_t>(I)] == cbGrayed ? Qt::PartiallyChecked
                                                                                        : Qt::Unchecked)
          << C.Name << " shown row " << I;
    }
    delete L;
  }
}

TEST_F(ListBoxTest, CheckListBoxClicksPassThroughGrayedOnlyWhenAllowed)
{
  auto* L = Make<TCheckListBox>();
  auto* W = qobject_cast<QListWidget*>(L->Handle());
  L->SetState(1, cbGrayed);
  EXPECT_EQ(W->item(1)->checkState(), Qt::PartiallyChecked);
  EXPECT_FALSE(L->Checked(1));
  struct Row {
    bool AllowGrayed;
    std::vector<TCheckBoxState> Cycle;
  };
  for (const Row& R :
       {Row{false, {cbChecked, cbUnchecked, cbChecked}}, Row{true, {cbGrayed, cbChecked, cbUnchecked, cbGrayed}}}) {
    L->SetAllowGrayed(R.AllowGrayed);
    L->SetState(0, cbUnchecked);
    for (TCheckBoxState Expected : R.Cycle) {
      L->ClickCheck(0);
      EXPECT_EQ(L->State(0), Expected) << "grayed allowed " << R.AllowGrayed;
    }
  }
  // A box grayed from code is checked by the next click, grayed allowed
  // or not.
  for (bool Allowed : {false, true}) {
    L->SetAllowGrayed(Allowed);
    L->SetState(1, cbGrayed);
    L->ClickCheck(1);
    EXPECT_EQ(L->State(1), cbChecked) << "grayed allowed " << Allowed;
  }
  // The user's click on the widget follows the list's cycle too.
  L->SetAllowGrayed(true);
  L->SetState(2, cbUnchecked);
  W->item(2)->setCheckState(Qt::Checked);
  EXPECT_EQ(L->State(2), cbGrayed);
  EXPECT_EQ(W->item(2)->checkState(), Qt::PartiallyChecked);
}

// A list that takes drops from any list, noting where.
class TDropTargetList : public TListBox {
public:
  using TListBox::TListBox;
  TObject* DroppedFrom = nullptr;
  int32_t DroppedRow = -2;

protected:
  bool DragOver(TObject* Source, int32_t X, int32_t Y) override
  {
    return Source != this && ItemAtPos(TPoint{X, Y}, true) >= 0;
  }
  void DragDrop(TObject* Source, int32_t X, int32_t Y) override
  {
    DroppedFrom = Source;
    DroppedRow = ItemAtPos(TPoint{X, Y}, true);
  }
};

TEST_F(ListBoxTest, DragEndsOnTheListBoxUnderTheDrop)
{
  auto* From = Make<TListBox>();
  auto* To = new TDropTargetList(Form.get());
  To->SetParent(Form.get());
  To->SetBounds(200, 0, 120, 97);
  for (const char* T : {"Near", "Far", "Deep"})
    To->Items()->Add(QString::fromLatin1(T));
  QApplication::processEvents();
  const TRect R = To->ItemRect(1);
  From->BeginDrag(true);
  From->DropAt(To->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
  EXPECT_EQ(To->DroppedFrom, From);
  EXPECT_EQ(To->DroppedRow, 1);
  EXPECT_FALSE(From->Dragging());
  // Below the rows the target refuses; without a drag nothing happens.
  To->DroppedFrom = nullptr;
  From->BeginDrag(true);
  From->DropAt(To->ClientToScreen(TPoint{5, 90}));
  EXPECT_EQ(To->DroppedFrom, nullptr);
  From->DropAt(To->ClientToScreen(TPoint{R.Left + 2, R.Top + 2}));
  EXPECT_EQ(To->DroppedFrom, nullptr);
}

} // namespace
