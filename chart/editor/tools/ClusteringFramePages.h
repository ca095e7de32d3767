#pragma once
// The clustering tool's page (TClusteringToolEditor: method, distance,
// linkage and their parameters, recalculation, a report per cluster, and
// the look of bounds, centres and centroids) and the frame tool's page
// (TFrameToolEditor: frame size and style, passe-partout, a colour shift
// kept as a colour filter of the frame picture, and the picture's
// filters). Every change is written at once; the strict number edits when
// the user is done with them. Main thread only.
#include "chart/editor/tools/ToolEditorBases.h"

class TButton;
class TCheckBox;
class TClusteringTool;
class TColorFilter;
class TEdit;
class TFiltersEditor;
class TFrameTool;
class TGroupBox;
class TListBox;
class TMemo;
class TPageControl;
class TScrollBar;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TClusteringToolEditor : public TSeriesToolEditor {
public:
  explicit TClusteringToolEditor(TComponent* AOwner);
  ~TClusteringToolEditor() override;
  String ClassName() const override;

  void FillClusters();
  // The five report lines of the selected cluster (nothing without one).
  void LBClustersClick();

  // The base page's tool as the clustering tool it is.
  TClusteringTool* Tool = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabView;
  TTabSheet* TabCalculate;
  TTabSheet* TabClusters;
  TTabSheet* TabFormat;
  TPageControl* PageFormat;
  TTabSheet* TabCentroids;
  TTabSheet* TabCenter;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TButton* Button4;
  TCheckBox* CBColorEach;
  TCheckBox* CBBounds;
  TTrackBar* TBTransp;
  TComboFlat* CBMethod;
  TComboFlat* CBDistance;
  TComboFlat* CBLinkage;
  TEdit* ECount;
  TLabel* LLambda;
  TEdit* ELambda;
  TEdit* EQTMin;
  TEdit* EQTMax;
  TLabel* LDepth;
  TEdit* EDepth;
  TUpDown* UDDepth;
  TListBox* LBClusters;
  TMemo* Memo1;

protected:
  void DoShow() override;
  // A freed tool is forgotten with its clusters and the pages built on its
  // pointers, pen and brush.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void ApplyMethodRules();
  void ApplyDistanceRule();
  void PageFormatChange();
  void AcceptCount();
  void AcceptLambda();
  void AcceptQTMin();
  void AcceptQTMax();
  bool CreatingForm = false;
};

class TFrameToolEditor : public TForm {
public:
  explicit TFrameToolEditor(TComponent* AOwner);
  ~TFrameToolEditor() override;
  String ClassName() const override;

  // The first colour filter of the frame picture, nullptr when it has none.
  TColorFilter* ColorFilter() const;
  void CheckColorFilter();
  // What the embedded filters editor calls after every change: the frame
  // is drawn again and the "Color" tab shows the colour filter as it is.
  void ChangedFilters(TObject* Sender);

  TFrameTool* Tool = nullptr;
  TFiltersEditor* IFilters = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabFormat;
  TTabSheet* TabPaspartou;
  TTabSheet* TabColor;
  TTabSheet* TabFilters;
  TPageControl* PagePaspartou;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TScrollBar* SBSize;
  TLabel* LSize;
  TComboFlat* CBStyle;
  TButton* BBrowse;
  TCheckBox* CBResize;
  TScrollBar* SBPasSize;
  TLabel* LPasSize;
  TCheckBox* CBChangeColor;
  TGroupBox* GroupColors;
  TScrollBar* SBRed;
  TLabel* LRed;
  TScrollBar* SBGreen;
  TLabel* LGreen;
  TScrollBar* SBBlue;
  TLabel* LBlue;

protected:
  void DoShow() override;
  // A freed tool is forgotten with the pages built on its pen, brush and
  // picture.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void PageControl1Change();
  // The filters editor shown on the frame picture as it now is: a style
  // change or a browsed file replaces the picture's image, and the editor
  // would go on previewing the freed one.
  void FollowFramePicture();
  void PagePaspartouChange();
  bool CreatingForm = false;
};
