/*
 * Keeps a tree of owned nodes and mirrors it in a QTreeWidget. Changes to the nodes end in
 * Changed, which rebuilds all items through FillWidget unless an update is open, and FillWidget
 * then restores the selection through ApplySelection. Each item carries its node's address under
 * Qt::UserRole, and the signal handlers set up in CreateWidget use it to carry the user's actions
 * back to the nodes. The widget's signals are blocked while code writes to it, so a rebuild is not
 * taken for the user's doing. Until the widget exists only the nodes change; CreateWnd fills it
 * afterwards.
 */
#include "platform/TreeView.h"
#include "platform/ConnectGuarded.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

namespace TreeViewLocal {

// The tree's widget, which tells whether a caption editor is open; the key
// that shuts one counts as the editor's while the tree handles it.
class TTreeWidget : public QTreeWidget {
public:
  using QTreeWidget::QTreeWidget;
  // EndingKey keeps the answer true after Qt has left its editing state, so that IsEditing still
  // claims the key that ended the edit.
  bool Editing() const { return state() == EditingState || EndingKey; }
  bool EndingKey = false;

protected:
  // A node's text is never cut short: the one column is as wide as the
  // widest open node, the tree scrolling sideways to it, and never
  // narrower than the tree, so that a chosen row is marked across it.
  void updateGeometries() override
  {
    // The base lays out the viewport first, since its width is read just below.
    QTreeWidget::updateGeometries();
    if (FFitting)
      return;
    // Resizing the section can bring Qt back into this method; the flag ends that inner call at
    // once.
    FFitting = true;
    // With a viewport of 200 and a widest node of 150 the column is 200 wide; with a widest node
    // of 320 it is 320 and the tree scrolls.
    const int Wanted = std::max(viewport()->width(), sizeHintForColumn(0));
    if (header()->sectionSize(0) != Wanted)
      header()->resizeSection(0, Wanted);
    FFitting = false;
  }

private:
  bool FFitting = false;
};

// Qt's delegate shuts the caption editor on Return, then lets the key climb
// on to the tree as if the tree had been given it, which would hand it to
// the form's default button. The key goes to the tree from here instead,
// with the edit still counted open, and stops there.
class TCaptionDelegate : public QStyledItemDelegate {
public:
  explicit TCaptionDelegate(TTreeWidget* Tree) : QStyledItemDelegate(Tree), FTree(Tree) {}

protected:
  bool eventFilter(QObject* Editor, QEvent* Event) override
  {
    // Events other than key presses give 0, which matches neither key and so goes to the base
    // filter.
    const int Key = Event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(Event)->key() : 0;
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
      return QStyledItemDelegate::eventFilter(Editor, Event);
    // True means that the base filter has consumed the key, so the tree is not given it.
    if (QStyledItemDelegate::eventFilter(Editor, Event))
      return true;
    // Handling the key may destroy the tree, and this delegate with it. The local QPointer turns
    // null then, and neither the tree nor FTree is touched afterwards.
    QPointer<TTreeWidget> Tree = FTree;
    Tree->EndingKey = true;
    QCoreApplication::sendEvent(Tree, Event);
    if (Tree)
      Tree->EndingKey = false;
    return true;
  }

private:
  TTreeWidget* FTree;
};

} // namespace TreeViewLocal

// ---------------------------------------------------------------------------
// TTreeNode

void TTreeNode::SetText(const String& Value)
{
  FText = Value;
  if (FTree)
    FTree->Changed();
}

TTreeNode* TTreeNode::Item(int32_t Index) const
{
  return Index >= 0 && Index < Count() ? FChildren[static_cast<size_t>(Index)].get() : nullptr;
}

int32_t TTreeNode::Index() const
{
  // The position is not stored but searched for by address, so the cost grows with the number of
  // siblings.
  if (FParent) {
    for (int32_t I = 0; I < FParent->Count(); ++I)
      if (FParent->Item(I) == this)
        return I;
    return -1;
  }
  // A node without a parent is looked up among the tree's roots; without a tree the loop ends at
  // once and the answer is -1.
  for (int32_t I = 0; FTree && I < FTree->TopCount(); ++I)
    if (FTree->TopItem(I) == this)
      return I;
  return -1;
}

void TTreeNode::SetExpanded(bool Value)
{
  FExpanded = Value;
  if (FTree)
    FTree->Changed();
}

void TTreeNode::MakeVisible()
{
  // The walk starts at the parent, so the node's own expansion stays as it was. The flags are set
  // directly to rebuild the widget once, not once for each ancestor.
  for (TTreeNode* P = FParent; P; P = P->FParent)
    P->FExpanded = true;
  if (FTree)
    FTree->Changed();
}

// ---------------------------------------------------------------------------
// TTreeView

TTreeView::TTreeView(TComponent* AOwner) : TWinControl(AOwner)
{
  SetControlStyle(csClickEvents | csDoubleClicks);
  SetColor(clWindow);
  SetTabStop(true);
  SetBounds(0, 0, 121, 97);
}

TTreeView::~TTreeView() = default;

String TTreeView::ClassName() const { return QStringLiteral("TTreeView"); }

TTreeNode* TTreeView::AddChild(TTreeNode* Parent, const String& Text, TObject* Data)
{
  auto Node = std::make_unique<TTreeNode>();
  Node->FTree = this;
  Node->FParent = Parent;
  Node->FText = Text;
  Node->FData = Data;
  // The address is taken before the move empties Node. The tree keeps ownership, so the caller's
  // pointer is good until the node is deleted or cleared.
  TTreeNode* Result = Node.get();
  (Parent ? Parent->FChildren : FRoots).push_back(std::move(Node));
  Changed();
  return Result;
}

void TTreeView::Clear()
{
  // The selection goes before the nodes do, since Changed leads to ApplySelection, which reads it.
  FSelected = nullptr;
  FRoots.clear();
  Changed();
}

namespace TreeViewLocal {

// A node counts as within itself, which Delete relies on and DeleteChildren has to rule out.
bool NodeWithin(const TTreeNode* Node, const TTreeNode* Ancestor)
{
  for (const TTreeNode* P = Node; P; P = P->Parent())
    if (P == Ancestor)
      return true;
  return false;
}

} // namespace TreeViewLocal

void TTreeView::Delete(TTreeNode* Node)
{
  if (!Node)
    return;
  // This has to come before the erase, because the test climbs the parent links of nodes that are
  // about to be freed.
  if (FSelected && TreeViewLocal::NodeWithin(FSelected, Node))
    FSelected = nullptr;
  auto& Siblings = Node->FParent ? Node->FParent->FChildren : FRoots;
  // Erasing the owning pointer frees the whole subtree, as each node owns its children.
  std::erase_if(Siblings, [Node](const std::unique_ptr<TTreeNode>& N) { return N.get() == Node; });
  Changed();
}

void TTreeView::DeleteChildren(TTreeNode* Node)
{
  if (!Node)
    return;
  // Node itself survives, so a selection on it is kept.
  if (FSelected && FSelected != Node && TreeViewLocal::NodeWithin(FSelected, Node))
    FSelected = nullptr;
  Node->FChildren.clear();
  Changed();
}

TTreeNode* TTreeView::TopItem(int32_t Index) const
{
  return Index >= 0 && Index < TopCount() ? FRoots[static_cast<size_t>(Index)].get() : nullptr;
}

namespace TreeViewLocal {

// Parents come before their children: a root A with children B and C, followed by a root D, gives
// A, B, C, D. When Visit returns false, the false is passed up through the recursion and the whole
// walk ends.
void VisitNodes(const std::vector<std::unique_ptr<TTreeNode>>& Nodes, const std::function<bool(TTreeNode*)>& Visit)
{
  std::function<bool(TTreeNode*)> Walk = [&](TTreeNode* N) {
    if (!Visit(N))
      return false;
    for (int32_t I = 0; I < N->Count(); ++I)
      if (!Walk(N->Item(I)))
        return false;
    return true;
  };
  for (const auto& N : Nodes)
    if (!Walk(N.get()))
      return;
}

} // namespace TreeViewLocal

int32_t TTreeView::NodeCount() const
{
  int32_t N = 0;
  TreeViewLocal::VisitNodes(FRoots, [&N](TTreeNode*) {
    ++N;
    return true;
  });
  return N;
}

TTreeNode* TTreeView::FindNode(const String& Text) const
{
  TTreeNode* Found = nullptr;
  TreeViewLocal::VisitNodes(FRoots, [&](TTreeNode* N) {
    if (N->Text() == Text)
      Found = N;
    // Returning false at the first match stops the walk, so a later node of the same caption
    // cannot replace it.
    return Found == nullptr;
  });
  return Found;
}

void TTreeView::BeginUpdate() { ++FUpdating; }

void TTreeView::EndUpdate()
{
  // Updates nest: after two BeginUpdate calls only the second EndUpdate refills the widget. A
  // surplus EndUpdate is ignored, so the counter never falls below zero.
  if (FUpdating > 0 && --FUpdating == 0)
    Changed();
}

void TTreeView::SetSelected(TTreeNode* Node)
{
  if (Node == FSelected)
    return;
  // ApplySelection reads FSelected, so it is set first. The handler comes last and finds node and
  // widget already in step.
  FSelected = Node;
  ApplySelection();
  if (OnChange)
    OnChange(this, Node);
}

void TTreeView::SetHotTrack(bool Value)
{
  FHotTrack = Value;
  if (auto* T = qobject_cast<QTreeWidget*>(WidgetOrNull()))
    T->setMouseTracking(Value);
}

void TTreeView::SetIndent(int32_t Value)
{
  // A negative value becomes 0, which hands the indentation back to the style.
  FIndent = std::max(Value, 0);
  if (auto* T = qobject_cast<QTreeWidget*>(WidgetOrNull())) {
    if (FIndent > 0)
      T->setIndentation(FIndent);
    else
      T->resetIndentation();
  }
}

void TTreeView::Changed()
{
  if (FUpdating == 0)
    FillWidget();
}

void TTreeView::FillWidget()
{
  auto* T = qobject_cast<QTreeWidget*>(WidgetOrNull());
  if (!T)
    return;
  // The blocker silences the tree's own signals, including the expansion ones, whose handlers do
  // not test FFilling.
  FFilling = true;
  const QSignalBlocker Block(T);
  T->clear();
  std::function<void(TTreeNode*, QTreeWidgetItem*)> Add = [&](TTreeNode* N, QTreeWidgetItem* ParentItem) {
    auto* Item = ParentItem ? new QTreeWidgetItem(ParentItem) : new QTreeWidgetItem(T);
    Item->setText(0, N->Text());
    Item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(N)));
    if (CanEdit(N))
      Item->setFlags(Item->flags() | Qt::ItemIsEditable);
    for (int32_t I = 0; I < N->Count(); ++I)
      Add(N->Item(I), Item);
    Item->setExpanded(N->Expanded());
  };
  for (const auto& N : FRoots)
    Add(N.get(), nullptr);
  FFilling = false;
  // Clearing the items took the current one away, so the selection is put back once the new items
  // exist.
  ApplySelection();
}

void TTreeView::ApplySelection()
{
  auto* T = qobject_cast<QTreeWidget*>(WidgetOrNull());
  if (!T)
    return;
  // Without the blocker, setCurrentItem would raise currentItemChanged for a choice made by code.
  const QSignalBlocker Block(T);
  T->clearSelection();
  if (!FSelected)
    return;
  for (QTreeWidgetItemIterator It(T); *It; ++It) {
    if ((*It)->data(0, Qt::UserRole).value<void*>() == FSelected) {
      T->setCurrentItem(*It);
      (*It)->setSelected(true);
      T->scrollToItem(*It);
      return;
    }
  }
}

bool TTreeView::CanEdit(TTreeNode* Node)
{
  // The handler is not asked for a null node or a read-only tree, so it can refuse an edit but not
  // overrule ReadOnly.
  bool Allow = !FReadOnly && Node;
  if (Allow && OnEditing)
    OnEditing(this, Node, Allow);
  return Allow;
}

void TTreeView::EditNodeText(TTreeNode* Node, const String& Text)
{
  if (!CanEdit(Node))
    return;
  String S = Text;
  if (OnEdited)
    OnEdited(this, Node, S);
  Node->SetText(S);
}

bool TTreeView::IsEditing() const
{
  // TTreeWidget declares no Q_OBJECT, so qobject_cast could not tell it from a plain QTreeWidget.
  auto* T = dynamic_cast<TreeViewLocal::TTreeWidget*>(WidgetOrNull());
  return T && T->Editing();
}

bool TTreeView::CMWantSpecialKey(uint16_t Key)
{
  return ((Key == VK_RETURN || Key == VK_ESCAPE) && IsEditing()) || TWinControl::CMWantSpecialKey(Key);
}

QWidget* TTreeView::CreateWidget(QWidget* ParentWidget)
{
  auto* T = new TreeViewLocal::TTreeWidget(ParentWidget);
  // A view does not take ownership of its delegate; the delegate is freed as a child of the tree.
  T->setItemDelegate(new TreeViewLocal::TCaptionDelegate(T));
  T->setHeaderHidden(true);
  T->setColumnCount(1);
  T->setTextElideMode(Qt::ElideNone);
  // A stretched last section would override the width that updateGeometries sets.
  T->header()->setStretchLastSection(false);
  T->setMouseTracking(FHotTrack);
  if (FIndent > 0)
    T->setIndentation(FIndent);
  ConnectGuarded(T, &QTreeWidget::currentItemChanged, T, [this](QTreeWidgetItem* Current, QTreeWidgetItem*) {
    if (FFilling)
      return;
    auto* Node = Current ? static_cast<TTreeNode*>(Current->data(0, Qt::UserRole).value<void*>()) : nullptr;
    // When the selection is already this node there is no change to report.
    if (Node == FSelected)
      return;
    FSelected = Node;
    if (OnChange)
      OnChange(this, Node);
  });
  ConnectGuarded(T, &QTreeWidget::itemChanged, T, [this](QTreeWidgetItem* I, int) {
    if (FFilling)
      return;
    auto* Node = static_cast<TTreeNode*>(I->data(0, Qt::UserRole).value<void*>());
    // The signal also comes for changes other than the text, which end here.
    if (!Node || I->text(0) == Node->Text())
      return;
    // The item stays (the tree is not refilled under its own signal): only
    // its text follows the node.
    String S = I->text(0);
    // The permission is asked again when the edit is committed. If "A" is retyped as "B" and the
    // handler makes it "C", node and item both end as "C"; if the edit is refused, the item
    // returns to "A".
    if (CanEdit(Node)) {
      if (OnEdited)
        OnEdited(this, Node, S);
      Node->FText = S;
    }
    // Writing the text would otherwise raise itemChanged again from within its own handler.
    const QSignalBlocker Quiet(I->treeWidget());
    I->setText(0, Node->Text());
  });
  // The field is written directly, because SetExpanded would rebuild the items while the tree is
  // still signalling about one of them.
  QObject::connect(T, &QTreeWidget::itemExpanded, T, [](QTreeWidgetItem* I) {
    static_cast<TTreeNode*>(I->data(0, Qt::UserRole).value<void*>())->FExpanded = true;
  });
  QObject::connect(T, &QTreeWidget::itemCollapsed, T, [](QTreeWidgetItem* I) {
    static_cast<TTreeNode*>(I->data(0, Qt::UserRole).value<void*>())->FExpanded = false;
  });
  return T;
}

void TTreeView::CreateWnd()
{
  TWinControl::CreateWnd();
  // The nodes' area takes the mouse: its presses and releases reach the
  // tree's handlers, and a right click opens the tree's popup menu.
  if (auto* T = qobject_cast<QTreeWidget*>(WidgetOrNull()))
    WatchWidget(T->viewport());
  // Nodes added before the widget existed reach it here.
  FillWidget();
}
