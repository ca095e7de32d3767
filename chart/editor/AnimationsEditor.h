#pragma once
// The chart editor's Animations page: the chart's animation tools, a
// player bar (play, pause, stop, one frame, speed, loop, pace, auto-play)
// for the selected tool's player, the player's animations, and for the
// selected animation its common options editor and its own editor. New
// tools come from the animations gallery, new animations from a menu of
// every registered animation class. The same form edits one player (or a
// chart's first animation tool) as a modal dialog with OK and Cancel.
//
// The page hooks the objects it shows (the player's stop, the property
// animations' changes) and unhooks them when it shows others or closes.
// Main thread only.
#include "chart/editor/ToolsEditor.h"
#include "platform/Forms.h"

class TAnimationEditor;
class TButton;
class TChartAnimations;
class TCheckBox;
class TComboBox;
class TCustomAxisPanel;
class TLabel;
class TListBox;
class TPageControl;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TSplitter;
class TTabSheet;
class TTimer;
class TTrackBar;
class TZuzAnimate;
class TZuzAnimation;
class TZuzAnimationTool;
class TZuzCustomAnimation;

// The demo hook the animations gallery hands its base; empty.
extern TToolsGalleryHook AnimationsGalleryHook;

class TZuzAnimationsGallery : public TZuzToolsGallery {
public:
  explicit TZuzAnimationsGallery(TComponent* AOwner);
  ~TZuzAnimationsGallery() override;
  String ClassName() const override;

  bool FilterTool(int32_t Index) override;
  // The registered animation tools, then one line per animation class.
  void FillTools() override;
  // The chosen tool in Animations' chart, holding a new animation of the
  // chosen class when the line names one.
  TZuzAnimationTool* AddNewAnimation(TChartAnimations* Animations);
};

class TFormZuzAnimations : public TForm {
public:
  explicit TFormZuzAnimations(TComponent* AOwner);
  ~TFormZuzAnimations() override;
  String ClassName() const override;

  // A modal dialog for one player, or for a chart's first animation tool;
  // true when closed with OK.
  static bool Edit(TComponent* AOwner, TZuzAnimate* Animate);
  static bool Edit(TComponent* AOwner, TCustomAxisPanel* AChart);

  void FormShow();
  void RefreshAnimations(TChartAnimations* Value);
  void FillAnimations();
  void SelectIfAny();
  void Reload();
  void SelectAnimation(TZuzCustomAnimation* Value);
  TZuzAnimationTool* SelectedAnimation() const;
  TZuzAnimate* SelectedAnimate() const;
  TZuzAnimation* SelectedItem() const;
  void RefreshAnimate(TZuzAnimate* Animate);
  void CheckPlayButtons();

  void LBAnimsClick();
  void LBItemsClick();
  void BAddClick();
  void BDeleteClick();
  void BRenameClick();
  void SBAddItemClick();
  // Fills the pop-up menu of animation classes once.
  void FillPopup();
  // A new animation of the class at ClassIndex of ZuzAnimationClasses.
  void PopupSelected(int32_t ClassIndex);
  void BDeleteItemClick();
  void FormClose();

  TChartAnimations* Animations = nullptr;
  TZuzAnimate* IAnimate = nullptr;
  TZuzAnimationTool* IOldAnimation = nullptr;
  TAnimationEditor* IAnimEditor = nullptr;
  TForm* IClassEditor = nullptr;
  TNotifyEvent OnAdded;
  TNotifyEvent OnDeleted;

  TPanel* Panel1;
  TListBox* LBAnims;
  TButton* BAdd;
  TButton* BDelete;
  TButton* BRename;
  TSplitter* Splitter1;
  TPanel* PanelEditor;
  TPanel* Panel4;
  TSpeedButton* SBPlay;
  TSpeedButton* SBPause;
  TSpeedButton* SBStop;
  TSpeedButton* SBFrame;
  TTrackBar* TBFramesPerSecond;
  TLabel* LFramesPerSecond;
  TCheckBox* CBLoop;
  TComboBox* CBSpeed;
  TCheckBox* CBAutoPlay;
  TPanel* PanelItems;
  TSpeedButton* SBAddItem;
  TButton* BDeleteItem;
  TListBox* LBItems;
  TSplitter* Splitter2;
  TPageControl* PageControl2;
  TTabSheet* TabOptions;
  TTabSheet* TabAnimation;
  TPanel* PanelButtons;
  TButton* BOK;
  TButton* BCancel;
  TPopupMenu* PopupMenu1;
  TTimer* Timer1;

protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void MakeLeftPanel();
  void MakePlayerBar();
  void MakeItemsPanel();
  void ClearOnChangeEvent();
  void ClearOnStopEvent();
  void ShowAfterDelete(TListBox* List, int32_t Index);
  // A line of List for a tool or an animation, which the page hears go:
  // program code may free it while the page lists it.
  void AddLine(TListBox* List, const String& Text, TComponent* Object);
  TCustomAxisPanel* ToolChart() const;
  bool CreatingForm = false;
};
