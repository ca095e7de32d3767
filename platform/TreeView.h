#pragma once
// A tree of captioned nodes, each carrying an object, with one selected
// node: the nodes live here, the widget mirrors them. Selecting a node, by
// the user or by code, fires OnChange with it. Main thread only.
#include "platform/Controls.h"

#include <functional>
#include <memory>
#include <vector>

class TTreeView;

class TTreeNode {
public:
  const String& Text() const { return FText; }
  void SetText(const String& Value);
  TObject* Data() const { return FData; }
  void SetData(TObject* Value) { FData = Value; }
  // nullptr for a top-level node.
  TTreeNode* Parent() const { return FParent; }
  int32_t Count() const { return static_cast<int32_t>(FChildren.size()); }
  // nullptr outside 0..Count() - 1.
  TTreeNode* Item(int32_t Index) const;
  // The position among its parent's children (or the top-level nodes).
  int32_t Index() const;
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool Value);
  // Expands every ancestor.
  void MakeVisible();
  TTreeView* TreeView() const { return FTree; }

private:
  friend class TTreeView;
  TTreeView* FTree = nullptr;
  TTreeNode* FParent = nullptr;
  String FText;
  TObject* FData = nullptr;
  bool FExpanded = false;
  std::vector<std::unique_ptr<TTreeNode>> FChildren;
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
// Whether the user may edit Node's caption in place (AllowEdit starts true).
using TTVEditingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowEdit)>;
// The caption the user typed, which the handler may change.
using TTVEditedEvent = std::function<void(TObject* Sender, TTreeNode* Node, String& S)>;

class TTreeView : public TWinControl {
public:
  explicit TTreeView(TComponent* AOwner);
  ~TTreeView() override;
  String ClassName() const override;

  // A new last child of Parent (a top-level node for nullptr).
  TTreeNode* AddChild(TTreeNode* Parent, const String& Text, TObject* Data = nullptr);
  // Every node goes; no node is selected then (OnChange does not fire).
  void Clear();
  // Node and its children go (nothing for nullptr); a selection inside it
  // is dropped without OnChange.
  void Delete(TTreeNode* Node);
  // Node's children go, Node stays.
  void DeleteChildren(TTreeNode* Node);
  int32_t TopCount() const { return static_cast<int32_t>(FRoots.size()); }
  TTreeNode* TopItem(int32_t Index) const;
  // Every node, depth first.
  int32_t NodeCount() const;
  // The first node, depth first, whose caption is Text; nullptr when none.
  TTreeNode* FindNode(const String& Text) const;
  // Structural changes between the two reach the widget once, at the end.
  void BeginUpdate();
  void EndUpdate();

  TTreeNode* Selected() const { return FSelected; }
  // Selects Node (nullptr: none) and fires OnChange when it changed.
  void SetSelected(TTreeNode* Node);

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value) { FHideSelection = Value; }
  // How far each level of nodes lies right of its parent's, in pixels;
  // 0 (the default) leaves the style's.
  int32_t Indent() const { return FIndent; }
  void SetIndent(int32_t Value);

  TTVChangedEvent OnChange;
  TTVEditingEvent OnEditing;
  TTVEditedEvent OnEdited;

  // Whether Node's caption may be edited in place: not ReadOnly, and
  // OnEditing allows it. Asked when the nodes reach the widget.
  bool CanEdit(TTreeNode* Node);
  // The user typed Text over Node's caption in place (as an edit in the
  // widget does): nothing when the node may not be edited; else OnEdited,
  // then the caption.
  void EditNodeText(TTreeNode* Node, const String& Text);
  // Whether a node's caption is being edited in place: from the opening of
  // the editor until the key that shuts it has been handled.
  bool IsEditing() const;

protected:
  // Return and Escape belong to the caption editor while it is open: they
  // end the edit, not the form.
  bool CMWantSpecialKey(uint16_t Key) override;
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void CreateWnd() override;

private:
  friend class TTreeNode;
  void Changed();
  void FillWidget();
  void ApplySelection();
  std::vector<std::unique_ptr<TTreeNode>> FRoots;
  TTreeNode* FSelected = nullptr;
  int32_t FUpdating = 0;
  bool FFilling = false;
  bool FReadOnly = false;
  bool FHotTrack = false;
  bool FHideSelection = true;
  int32_t FIndent = 0;
};
