#pragma once
// The "Tools" page of the chart editor (TFormZuzTools): a chart's tools
// listed, added from the tools gallery, cloned, reordered, switched on and
// off and deleted, with the selected tool's own editor form beside the
// list; the tools gallery (TZuzToolsGallery), a modal choice among the
// registered tool classes by category, with live demo charts when the
// demo hook is installed; and EditTool, a tool's editor form as a modal
// dialog (published as ZuzEditToolHook). Main thread only.
#include "platform/Forms.h"

#include <functional>
#include <memory>
#include <vector>

class TButton;
class TCheckBox;
class TChartTools;
class TCustomAxisPanel;
class TClassInfo;
class TCustomListBox;
class TListBox;
class TMemo;
class TLabel;
class TPageControl;
class TPanel;
class TSpeedButton;
class TSplitter;
class TTabSheet;
class TZuzCustomTool;
class TZuzToolTypes;
class TZuzToolsGallery;

// Builds live demo charts of the gallery's selected class inside its demo
// panel; the object returned owns them (freed by the gallery).
using TToolsGalleryHook = std::function<TObject*(TZuzToolsGallery* Gallery)>;
extern TToolsGalleryHook ZuzToolsGalleryHook;
// Edits a tool modally (owner, tool); EditTool while this unit is started.
extern std::function<void(TComponent* AOwner, TZuzCustomTool* ATool)> ZuzEditToolHook;

// The tool's editor form (by its class name) as a modal dialog; nothing
// for a tool without one.
void EditTool(TComponent* AOwner, TZuzCustomTool* ATool);
// Sets ZuzEditToolHook to EditTool.
void InstallToolsEditorHooks();
// Clears ZuzEditToolHook: the editor library is shut down, and nothing may
// open a tool's editor through it afterwards.
void FinalizeToolsEditorHooks();

// Paints a row of a tool list: the row colours of the chart series list,
// ATool's editor icon (when its class has one) at (left + 2, top + 1), the
// row's text at (left + 22, top + 2).
void ZuzDrawTool(TCustomListBox* List, int32_t Index, const TRect& Rect, uint16_t State /* TOwnerDrawState */,
                 const TZuzCustomTool* ATool);

class TZuzToolsGallery : public TForm {
public:
  explicit TZuzToolsGallery(TComponent* AOwner);
  ~TZuzToolsGallery() override;
  String ClassName() const override;

  void AddTool(const String& Text, const TClassInfo* AClass);
  virtual bool FilterTool(int32_t Index);
  virtual void FillTools();
  const TClassInfo* SelectedTool() const;
  const TClassInfo* ToolAtIndex(int32_t Index) const;
  void LBToolClick();

  bool AddTabs = true;
  bool AllowEditButton = true;
  TToolsGalleryHook TheGalleryHook;
  TZuzToolTypes* TypesToShow = nullptr;
  std::unique_ptr<TObject> IDemos;

  TPageControl* TabControl1;
  TTabSheet* TabSeries;
  TTabSheet* TabAxis;
  TTabSheet* TabOther;
  TListBox* LBTool;
  TPanel* PanelDemos;
  TPanel* Panel3;
  TPanel* Panel4;
  TMemo* MemoDesc;
  TCheckBox* CBView3D;
  TButton* BEditTool;
  TLabel* LabelClass;
  TButton* BOk;
  TButton* BCan;

protected:
  void DoShow() override;

private:
  void TabChange();
};

class TFormZuzTools : public TForm {
public:
  explicit TFormZuzTools(TComponent* AOwner);
  ~TFormZuzTools() override;
  String ClassName() const override;

  // A new tool of AClass for ATools' chart, named from DefaultName.
  static TZuzCustomTool* AddNewTool(TChartTools* ATools, const TClassInfo* AClass, const String& DefaultName);
  virtual TZuzCustomTool* CloneTool(TZuzCustomTool* ATool);
  virtual TZuzCustomTool* GetNewTool();
  void Reload();
  void LBToolsClick();
  void FormShow();
  // The tool of the selected row (nullptr for none).
  TZuzCustomTool* CurrentTool() const;

  void BAddClick();
  void BDeleteClick();
  void BCloneClick();
  void SwapTool(bool Up);

  TChartTools* Tools = nullptr;
  TNotifyEvent OnAdded;
  TNotifyEvent OnDeleted;
  TForm* IEditor = nullptr;
  TZuzCustomTool* IEditorTool = nullptr;

  TPanel* PTop;
  TButton* BAdd;
  TButton* BDelete;
  TSpeedButton* BClone;
  TCheckBox* CBActive;
  TCheckBox* CBShowInEditor;
  TSpeedButton* BMoveUp;
  TSpeedButton* BMoveDown;
  TListBox* LBTools;
  TSplitter* Splitter1;
  TPanel* PanelToolEditor;
  TPanel* PBottom;

protected:
  void DoShow() override;
  // The edited tools' chart, or a listed tool, freed by someone else: its
  // rows go, and an editor shown for it is freed.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void FillTools();
  // The tools FillTools lists, in list order: every tool while the chart
  // is being designed, otherwise those shown in the editor.
  std::vector<TZuzCustomTool*> ListedTools() const;
  // A row for ATool, whose freeing takes the row away.
  void ListTool(TZuzCustomTool* ATool);
  void FillAndSet();
  void EnableButtons();
  void DeleteForm();
  // The chart of Tools, asked for its free notification.
  TCustomAxisPanel* FToolsChart = nullptr;
  bool Designing() const;
};
