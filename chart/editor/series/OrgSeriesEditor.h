#pragma once
// The organisation chart series' page and the tree map series' page.
//
// TOrgSeriesEditor: spacing and line style ("Options"); the nodes in a
// tree that mirrors the series' superior links, "+" and "-" to add a node
// under the selected one and to delete the selected one, and the selected
// node's text, alignment, cursor, visibility, size and, once it has a
// format of its own, its margins and shape ("Nodes"); the default node
// format ("Format") and the connecting lines' pen ("Lines"). Any node
// change marks the series' data as entered by hand. While it edits a
// series with a chart, the page listens to that chart (and that chart
// only) so that its tree follows data changed elsewhere.
// TTreeMapSeriesEditor adds the tiling, the default text alignment and
// the colouring ("Options"), the selected node's value on the node bar,
// and the palette page ("Palette").
//
// Embedded with the series in Tag; changes go to the series at once.
// Main thread only.
#include "chart/core/ZuzEvent.h"
#include "platform/Forms.h"

#include <functional>
#include <memory>

class TButton;
class TCheckBox;
class TComboFlat;
class TCustomAxisPanel;
class TCustomOrgSeries;
class TEdit;
class TFormZuzShape;
class TGrid3DSeriesEditor;
class TLabel;
class TMarginsEditor;
class TMemo;
class TOrgItem;
class TOrgShape;
class TItemsLeaveWatch;
class TPageControl;
class TPanel;
class TPenDialog;
class TScrollBar;
class TSpeedButton;
class TTabSheet;
class TTreeNode;
class TTreeView;
class TUpDown;

class TOrgSeriesEditor : public TForm, public IZuzEventListener {
public:
  explicit TOrgSeriesEditor(TComponent* AOwner);
  // Leaves the chart's listeners.
  ~TOrgSeriesEditor() override;
  String ClassName() const override;

  // The point index of the selected tree node, -1 with none selected.
  int32_t CurrentIndex() const;
  // The series' node at CurrentIndex, nullptr with none.
  TOrgItem* CurrentItem() const;
  // Rebuilds the tree from the series, selecting the node of point
  // SelectIndex (none for -1).
  void AddListNodes(int32_t SelectIndex);
  // What a click on the tree does: fills the node controls.
  void RefreshNode();
  void ZuzEvent(TZuzEvent* Event) override;

  TCustomOrgSeries* Series = nullptr;
  bool IChanging = false;
  TFormZuzShape* NodeEditor = nullptr;
  TMarginsEditor* MarginsForm = nullptr;
  TFormZuzShape* IFormatEditor = nullptr;
  TPenDialog* LinesEditor = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabNodes;
  TTabSheet* TabFormat;
  TTabSheet* TabLines;
  TScrollBar* ScrollBar1;
  TScrollBar* ScrollBar2;
  TLabel* LLineStyle;
  TComboFlat* CBLineStyle;
  TPanel* PanelNodeBar;
  TSpeedButton* SBAdd;
  TSpeedButton* SBDelete;
  TTreeView* TreeNodes;
  TPageControl* PageNode;
  TTabSheet* TabText;
  TTabSheet* TabSize;
  TTabSheet* TabMargins;
  TMemo* Memo1;
  TButton* Button1;
  TComboFlat* ComboAlign;
  TComboFlat* CBCursor;
  TSpeedButton* SpeedButton3;
  TCheckBox* CBVisible;
  TCheckBox* CBDefaultFormat;
  TCheckBox* CBAutoSize;
  TEdit* ECustWidth;
  TUpDown* UDWidth;
  TEdit* ECustHeight;
  TUpDown* UDHeight;
  TCheckBox* CBClip;

protected:
  void DoShow() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Fills the node controls from the node of point Index.
  virtual void SetItemProperties(int32_t Index);
  virtual void SetupEditor();
  // Shown for another series than the one the part pages (the default
  // format's shape page, the lines' pen page, the node format's shape and
  // margins pages) were built on: they go, to be built again for this one;
  // the page forgets its fields naming them.
  virtual void DropPartPages();

private:
  void ListenTo(TCustomAxisPanel* AChart);
  // The node tabs edit no node format from now on: the node whose format
  // they were given is leaving.
  void LetGoOfNodeFormat();
  void AddChildNodes(TTreeNode* Parent, int32_t ParentIndex, int32_t Count);
  void ShowHideFormatTabs(bool Show);
  void DefaultFormatClicked();
  // Shows the visibility, size, clipping, alignment and cursor of F, the
  // selected node's format.
  void ShowNodeFormat(TOrgShape* F);
  void MainTabChanged();
  void AddClicked();
  void DeleteClicked();
  void SetManual();
  // Runs Wait, a dialog about the node Item, and answers that node,
  // selected again when the tree was rebuilt meanwhile; nullptr without a
  // node, when the dialog was not accepted, or when the node, its series or
  // this page went while it waited (then nothing of the page may be
  // touched).
  TOrgItem* AskAboutNode(TOrgItem* Item, const std::function<bool()>& Wait);
  // Runs Change on the selected node's own format (made when it has none)
  // after unchecking "Use default format", unless the page is filling.
  void ChangeNodeFormat(const std::function<void(TOrgItem*)>& Change);

  TCustomAxisPanel* FListenChart = nullptr;
  // Hears the edited series' nodes leave.
  std::unique_ptr<TItemsLeaveWatch> FNodesWatch;
  // The node whose format the format tabs were last given (held or
  // dropped since: either way it is freed with the node).
  TOrgItem* FFormatItem = nullptr;
  // The node a waiting dialog (the text editor, the cursor chooser) asks
  // about.
  TOrgItem* FAskedItem = nullptr;
  // The series the part pages were built on (compared, never read).
  const TCustomOrgSeries* FPartsFor = nullptr;
  // The part pages went and the open tab has none yet.
  bool FPartsDropped = false;
  // A node left since the tree was last built: the rows' point indices may
  // name other nodes now, so no row is current until the tree is rebuilt.
  bool FTreeStale = false;
};

class TTreeMapSeriesEditor : public TOrgSeriesEditor {
public:
  explicit TTreeMapSeriesEditor(TComponent* AOwner);
  // Frees the palette page first.
  ~TTreeMapSeriesEditor() override;
  String ClassName() const override;

  TGrid3DSeriesEditor* I3DEditor = nullptr;
  TTabSheet* TabTreeOptions;
  TTabSheet* TabPalette;
  TComboFlat* CBTilingStyle;
  TComboFlat* ComboFlat2;
  TCheckBox* CBoxColorEach;
  TComboFlat* CBColorStyle;
  TEdit* EValue;

protected:
  void SetItemProperties(int32_t Index) override;
  void SetupEditor() override;
  void DropPartPages() override;

private:
  bool FFillingMap = false;
};
