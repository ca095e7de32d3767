#pragma once
// Actions: one command that menu items, buttons and code share. An action
// holds the caption, enabled, checked, visible, hint and shortcut of the
// command; the items and controls linked to it (their Action property)
// follow every change, and their clicks execute it.
//
// Execute: Update first (OnUpdate may disable the action); a disabled
// action does nothing. AutoCheck toggles Checked. The action list's
// OnExecute runs next and may take the action (Handled); otherwise the
// action's OnExecute. An action whose Checked is set with a GroupIndex above
// 0 clears Checked of the other actions of its list in that group.
//
// An action without an OnExecute (and not taken by its list) looks for a
// target: the components its owner owns, depth-first in creation order;
// the first for which HandlesTarget answers true gets ExecuteTarget.
//
// ImageIndex picks a picture of the action list's Images; the menu items
// that follow the action show it. HelpContext is kept for the help topic of
// the command. OnHint is asked each time the hint of a control linked to the
// action is about to show: it may change the text or keep the hint hidden.
//
// Not made: the platform's idle-time update of every action (menus update
// the actions of their items before they open; code calls UpdateActions),
// categories' editor, secondary shortcuts.
#include "platform/Component.h"
#include "platform/VirtualKeys.h"

#include <functional>
#include <vector>

class TActionList;
class TCustomImageList;

// HintStr: the text about to show, to change; CanShow: false keeps the
// hint hidden.
using THintEvent = std::function<void(String& HintStr, bool& CanShow)>;

class TBasicAction : public TComponent {
public:
  explicit TBasicAction(TComponent* AOwner);
  ~TBasicAction() override;
  String ClassName() const override;

  // Runs OnExecute; true when there is one.
  virtual bool Execute();
  // Runs OnUpdate; true when there is one.
  virtual bool Update();

  // Whether the action acts on Target; false here.
  virtual bool HandlesTarget(TObject* Target);
  // Acts on Target; nothing here.
  virtual void ExecuteTarget(TObject* Target);
  // The first component, among those the owner owns (depth-first), that
  // the action handles; nullptr when none.
  TComponent* FindTarget();

  TNotifyEvent OnExecute;
  TNotifyEvent OnUpdate;

  // The linked items and controls: Proc runs after every change of the
  // action's properties. A client registers once (again replaces).
  using TChangeProc = std::function<void(TBasicAction* Sender)>;
  void RegisterChanges(const void* Client, TChangeProc Proc);
  void UnRegisterChanges(const void* Client);

protected:
  // Tells every client.
  void Change();

private:
  std::vector<std::pair<const void*, TChangeProc>> FClients;
};

class TContainedAction : public TBasicAction {
public:
  explicit TContainedAction(TComponent* AOwner);
  ~TContainedAction() override;
  String ClassName() const override;

  TActionList* ActionList() const { return FActionList; }
  void SetActionList(TActionList* Value);
  int32_t Index() const;

  const String& Category() const { return FCategory; }
  void SetCategory(const String& Value) { FCategory = Value; }
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value);
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool Value) { FAutoCheck = Value; }
  int32_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int32_t Value);
  // The help topic of the command; 0 none.
  int32_t HelpContext() const { return FHelpContext; }
  void SetHelpContext(int32_t Value);
  // The picture of the action list's Images; -1 none.
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t Value);

  bool Execute() override;
  bool Update() override;
  // Runs OnHint on HintStr; false when the hint must not show (true
  // without a handler).
  virtual bool DoHint(String& HintStr);

  THintEvent OnHint;

private:
  friend class TActionList;
  TActionList* FActionList = nullptr;
  String FCategory;
  String FCaption;
  String FHint;
  TShortCut FShortCut = 0;
  int32_t FGroupIndex = 0;
  int32_t FHelpContext = 0;
  int32_t FImageIndex = -1;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  bool FAutoCheck = false;
};

class TCustomAction : public TContainedAction {
public:
  explicit TCustomAction(TComponent* AOwner);
  ~TCustomAction() override;
  String ClassName() const override;
};

class TAction : public TCustomAction {
public:
  explicit TAction(TComponent* AOwner);
  ~TAction() override;
  String ClassName() const override;
};

using TActionEvent = std::function<void(TBasicAction* Action, bool& Handled)>;

class TActionList : public TComponent {
public:
  explicit TActionList(TComponent* AOwner);
  // The actions stay (their owner frees them); they leave the list.
  ~TActionList() override;
  String ClassName() const override;

  int32_t ActionCount() const { return static_cast<int32_t>(FActions.size()); }
  // Raises EListError for an index outside 0..ActionCount()-1.
  TContainedAction* Actions(int32_t Index) const;

  // OnExecute's answer for Action (false without handler).
  bool ExecuteAction(TBasicAction* Action);
  // OnUpdate's answer for Action (false without handler).
  bool UpdateAction(TBasicAction* Action);
  // Updates every action of the list.
  void UpdateActions();

  // The pictures the actions' ImageIndex picks from; not owned, forgotten
  // when freed. A change tells every action's items and controls.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);

  TActionEvent OnExecute;
  TActionEvent OnUpdate;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TContainedAction;
  void ImagesChanged();
  std::vector<TContainedAction*> FActions;
  TCustomImageList* FImages = nullptr;
};
