// Tree views: nodes added under parents are mirrored by the widget (also
// when added inside an update), a node found by caption, made visible by
// expanding its ancestors, selected by code or by the user with OnChange
// each time, and a cleared tree selects nothing.
#include "platform/Forms.h"
#include "platform/TreeView.h"

#include "QtTestApp.h"

#include <QStyle>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test starts from the same four nodes: Chart1 at the top, Title and Walls below it, and
// Font below Title. Changes keeps the node passed to each OnChange call, in order, so a test can
// count the calls as well as check their argument.
class TreeViewTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->Show();
    Tree = new TTreeView(Form.get());
    Tree->SetParent(Form.get());
    // Attached before the nodes are added, so a change fired while the tree is being built would
    // be recorded too. The selection test counts from an empty list and relies on building firing
    // none.
    Tree->OnChange = [this](TObject*, TTreeNode* N) { Changes.push_back(N); };
    Tree->BeginUpdate();
    Root = Tree->AddChild(nullptr, QStringLiteral("Chart1"));
    Title = Tree->AddChild(Root, QStringLiteral("Title"));
    Font = Tree->AddChild(Title, QStringLiteral("Font"));
    Walls = Tree->AddChild(Root, QStringLiteral("Walls"));
    Tree->EndUpdate();
  }
  QTreeWidget* Widget() const { return qobject_cast<QTreeWidget*>(Tree->Handle()); }

  std::unique_ptr<TForm> Form;
  TTreeView* Tree = nullptr;
  TTreeNode *Root = nullptr, *Title = nullptr, *Font = nullptr, *Walls = nullptr;
  std::vector<TTreeNode*> Changes;
};

TEST_F(TreeViewTest, NodesAreMirroredAndFound)
{
  EXPECT_EQ(Tree->NodeCount(), 4);
  EXPECT_EQ(Tree->TopCount(), 1);
  EXPECT_EQ(Root->Count(), 2);
  // Index counts among siblings from 0: Title is 0, Walls is 1.
  EXPECT_EQ(Walls->Index(), 1);
  EXPECT_EQ(Font->Parent(), Title);
  EXPECT_EQ(Tree->FindNode(QStringLiteral("Font")), Font);
  EXPECT_EQ(Tree->FindNode(QStringLiteral("Legend")), nullptr);
  ASSERT_NE(Widget(), nullptr);
  ASSERT_EQ(Widget()->topLevelItemCount(), 1);
  EXPECT_EQ(Widget()->topLevelItem(0)->child(0)->child(0)->text(0), QStringLiteral("Font"));
}

TEST_F(TreeViewTest, EachLevelLiesItsIndentRightOfItsParent)
{
  Tree->SetBounds(0, 0, 200, 150);
  // An item under a collapsed parent has no rectangle in the view, so the levels have to be open
  // before Step can measure them.
  Root->SetExpanded(true);
  Title->SetExpanded(true);
  QTreeWidget* W = Widget();
  ASSERT_NE(W, nullptr);
  // One level's indent in pixels: how far the left edge of Title lies from that of Chart1.
  const auto Step = [W] {
    QTreeWidgetItem* R = W->topLevelItem(0);
    return W->visualItemRect(R->child(0)).left() - W->visualItemRect(R).left();
  };
  // The style's step unless set.
  EXPECT_EQ(Tree->Indent(), 0);
  EXPECT_EQ(Step(), W->style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, W));
  for (int32_t Indent : {19, 32}) {
    Tree->SetIndent(Indent);
    EXPECT_EQ(Step(), Indent);
  }
  // Zero is no width of its own: it hands the step back to the style, even after 32 was set.
  Tree->SetIndent(0);
  EXPECT_EQ(Step(), W->style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, W));
}

TEST_F(TreeViewTest, SelectingByCodeOrByTheUserFiresOnChange)
{
  Font->MakeVisible();
  EXPECT_TRUE(Root->Expanded());
  EXPECT_TRUE(Title->Expanded());
  Tree->SetSelected(Font);
  EXPECT_EQ(Tree->Selected(), Font);
  ASSERT_EQ(Changes.size(), 1u);
  // Selecting the node that is already selected is no change, so the count stays at 1.
  Tree->SetSelected(Font);
  EXPECT_EQ(Changes.size(), 1u);
  EXPECT_EQ(Widget()->currentItem()->text(0), QStringLiteral("Font"));
  // Goes through the widget, as a click would. The tree has to lead the item back to its node:
  // child 1 of the top item is Walls.
  Widget()->setCurrentItem(Widget()->topLevelItem(0)->child(1));
  EXPECT_EQ(Tree->Selected(), Walls);
  ASSERT_EQ(Changes.size(), 2u);
  EXPECT_EQ(Changes.back(), Walls);
  Tree->Clear();
  EXPECT_EQ(Tree->Selected(), nullptr);
  EXPECT_EQ(Tree->NodeCount(), 0);
  EXPECT_EQ(Widget()->topLevelItemCount(), 0);
}

TEST_F(TreeViewTest, DeletedNodesLeaveTreeWidgetAndSelection)
{
  Tree->SetSelected(Font);
  // Drops the entry made by selecting Font, so that the list being empty below proves the deletion
  // itself fired nothing.
  Changes.clear();
  Tree->DeleteChildren(Title);
  EXPECT_EQ(Title->Count(), 0);
  EXPECT_EQ(Tree->Selected(), nullptr) << "the selected node went";
  EXPECT_TRUE(Changes.empty());
  Tree->SetSelected(Walls);
  // Title and Walls leave the tree here, so the fixture's pointers to them must not be used in the
  // rest of this test.
  Tree->DeleteChildren(Root); // the selected node is a child
  EXPECT_EQ(Tree->Selected(), nullptr);
  EXPECT_EQ(Tree->NodeCount(), 1);
  TTreeNode* Back = Tree->AddChild(Root, QStringLiteral("Back"));
  Tree->AddChild(Back, QStringLiteral("Gradient"));
  Tree->SetSelected(Root);
  // Back takes its child Gradient along: three nodes become one.
  Tree->Delete(Back);
  EXPECT_EQ(Tree->Selected(), Root) << "a selection outside stays";
  EXPECT_EQ(Tree->NodeCount(), 1);
  EXPECT_EQ(Widget()->topLevelItem(0)->childCount(), 0);
  // Null is accepted and changes nothing.
  Tree->Delete(nullptr);
  Tree->Delete(Root);
  EXPECT_EQ(Tree->TopCount(), 0);
  EXPECT_EQ(Widget()->topLevelItemCount(), 0);
}

TEST_F(TreeViewTest, OnlyAllowedNodesAreEditedInPlace)
{
  // Allows the direct children of Chart1, which are Title and Walls. Font is refused because its
  // parent is Title.
  Tree->OnEditing = [this](TObject*, TTreeNode* N, bool& Allow) { Allow = N->Parent() == Root; };
  // S comes by reference, and what the handler leaves in it becomes the node's text: " Sides " is
  // stored as "Sides".
  Tree->OnEdited = [](TObject*, TTreeNode*, String& S) { S = S.trimmed(); };
  Tree->EditNodeText(Walls, QStringLiteral(" Sides "));
  EXPECT_EQ(Walls->Text(), QStringLiteral("Sides"));
  Tree->EditNodeText(Font, QStringLiteral("Typeface"));
  EXPECT_EQ(Font->Text(), QStringLiteral("Font"));
  // The widget's own edit goes the same way; read-only refuses every node.
  QTreeWidgetItem* TitleItem = Widget()->topLevelItem(0)->child(0);
  EXPECT_TRUE(TitleItem->flags() & Qt::ItemIsEditable);
  EXPECT_FALSE(TitleItem->child(0)->flags() & Qt::ItemIsEditable);
  TitleItem->setText(0, QStringLiteral("Heading"));
  EXPECT_EQ(Title->Text(), QStringLiteral("Heading"));
  // The handler would still allow Walls, so the unchanged text shows that read-only wins over it.
  Tree->SetReadOnly(true);
  Tree->EditNodeText(Walls, QStringLiteral("Back"));
  EXPECT_EQ(Walls->Text(), QStringLiteral("Sides"));
}

} // namespace
