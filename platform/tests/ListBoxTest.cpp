// List boxes: selection by code fires nothing, the user's clicks select
// (and with Ctrl add to a multi-selection) and fire OnClick; the check
// list box keeps a box per item and reports the user's toggles.
#include "platform/Forms.h"
#include "platform/ListBox.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include "QtTestApp.h"

#include <QApplication>
#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>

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
       {Row{false, {cbChecked, cbUnchecked, cbChecked}}, Row{true, {cbChecked, cbGrayed, cbUnchecked, cbChecked}}}) {
    L->SetAllowGrayed(R.AllowGrayed);
    L->SetState(0, cbUnchecked);
    for (TCheckBoxState Expected : R.Cycle) {
      L->ClickCheck(0);
      EXPECT_EQ(L->State(0), Expected) << "grayed allowed " << R.AllowGrayed;
    }
  }
  // The user's click on the widget follows the list's cycle too.
  L->SetAllowGrayed(true);
  L->SetState(2, cbChecked);
  W->item(2)->setCheckState(Qt::Unchecked);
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
