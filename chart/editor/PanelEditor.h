#pragma once
// The panel page of the chart editor ("Panel Editor"): the panel around a
// chart (the chart itself or another extended panel): back colour and
// image filters, the border pen and round corners, the bevels, margins,
// the back gradient, shadow, emboss and back image. Every control writes
// the panel at once and the panel repaints itself; filling the controls
// never writes back. The gradient, shadow, emboss, image and border
// editors are made on the first visit of their tab. Main thread only.
#include "platform/Forms.h"

class TBackImageEditor;
class TButton;
class TButtonColor;
class TCheckBox;
class TComboBox;
class TCustomZuzPanelExtended;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TPenDialog;
class TTabSheet;
class TTrackBar;
class TUpDown;
class TZuzGradientEditor;
class TZuzShadowEditor;

class TFormZuzPanel : public TForm {
public:
  TFormZuzPanel(TComponent* AOwner, TCustomZuzPanelExtended* APanel);
  ~TFormZuzPanel() override;
  String ClassName() const override;

  // The page for APanel, client-aligned and embedded in AParent.
  static TFormZuzPanel* InsertAt(TComponent* AOwner, TWinControl* AParent, TCustomZuzPanelExtended* APanel);
  // Points the page at APanel and fills the controls.
  void RefreshPanel(TCustomZuzPanelExtended* APanel);

  TCustomZuzPanelExtended* ThePanel = nullptr;
  bool Changing = false;
  TZuzGradientEditor* FGradientEditor = nullptr;
  TZuzShadowEditor* FShadowEditor = nullptr;
  TZuzShadowEditor* FEmbossEditor = nullptr;
  TBackImageEditor* FImageEditor = nullptr;
  TPenDialog* IBorderEditor = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabBack;
  TTabSheet* TabBorders;
  TPageControl* PageControl2;
  TTabSheet* TabBorder;
  TTabSheet* TabSheet2;
  TTabSheet* TabMargins;
  TTabSheet* TabGradient;
  TTabSheet* TabShadow;
  TTabSheet* TabEmboss;
  TTabSheet* TabImage;

  TButtonColor* BPanelColor;
  TCheckBox* CBColorDef;
  TButton* Button1;
  TPanel* PanelRound;
  TTrackBar* TBRound;
  TLabel* LRound;
  TEdit* SEPanelBor;
  TUpDown* UDPanelBor;
  TEdit* SEPanelWi;
  TUpDown* UDPanelWi;
  TComboBox* CBInner;
  TComboBox* CBOuter;
  TGroupBox* GBMargins;
  TEdit* SETopMa;
  TUpDown* UDTopMa;
  TEdit* SELeftMa;
  TUpDown* UDLeftMa;
  TEdit* SEBotMa;
  TUpDown* UDBotMa;
  TEdit* SERightMa;
  TUpDown* UDRightMa;
  TComboBox* CBMarUnits;
  TPanel* PanelBackImage;
  TCheckBox* CBImageInside;

protected:
  void DoShow() override;
  // The chart freed under the page (shown outside the chart editor): the
  // page lets go of it and of the pages built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void MakeColorTab();
  void MakeBordersTab();
  void MakeMarginsTab();
  void PageControl1Change();
  void CheckColorDef();
  // The colour button and every editor made so far edit the parts of
  // ThePanel (none without a panel).
  void PointEditorsAtPanel();
  void SetMarginRanges();
  void ChangeMargin(int32_t Side);
  // The image editor below the "Inside" box, over the rest of its sheet.
  void PlaceImageEditor();
};
