#pragma once
// The print preview dialog ("VizUdozu Print Preview"): the preview control
// filling the form, a top bar choosing the printer (with its set-up
// dialog), printing and closing, and a left column with the orientation,
// the print detail, the margins in percent (two opposite ones always leave
// room between them), proportional margins, smoothing and the panel
// background. Every setting acts at once on the chart or on the program's
// printer; there is no OK or Cancel. The chart comes in Tag. The form's
// place and size are kept under "PrintPreview" in the editor settings.
//
// TFormPreviewPanelEditor ("ZuzPreview Editor") edits the preview control
// itself: its options, its panel look and its margin pen. Main thread only.
#include "platform/Forms.h"
#include "rtl/Types.h"

class TButton;
class TButtonColor;
class TCheckBox;
class TComboFlat;
class TCustomZuzPanel;
class TEdit;
class TFormZuzPanel;
class TGroupBox;
class TImage;
class TLabel;
class TPageControl;
class TPanel;
class TPenDialog;
class TPrinterSetupDialog;
class TRadioGroup;
class TTabSheet;
class TTrackBar;
class TUpDown;
class TZuzPreviewPanel;

// Each time the dialog is shown with a printer, the printer turns to
// landscape first; True.
extern bool ZuzPreviewLandscape;

class TChartPreview : public TForm {
public:
  explicit TChartPreview(TComponent* AOwner);
  ~TChartPreview() override;
  String ClassName() const override;

  void HideCloseButton();
  TZuzPreviewPanel* PreviewPanel() const { return ZuzPreviewPanel1; }
  // Proportional margins recomputed (with a printer), then shown.
  void ResetMargins();
  void CheckOrientation();
  // The common step of the four margin edits: OwnSide takes the up-down's
  // value unless it and Opposite would reach 100 %, in which case the
  // up-down goes back to OwnSide and false says that nothing else is to
  // change (not even Reset).
  bool ChangeMargin(TEdit* Edit, TUpDown* UpDown, int32_t& OwnSide, int32_t Opposite);

  bool ChangingMargins = true;
  bool ChangingProp = false;
  TRect OldMargins;
  // Made with the form, freed with it.
  TPrinterSetupDialog* PrinterSetupDialog1 = nullptr;

  TPanel* Panel1;
  TPanel* Panel3;
  TLabel* Label1;
  TComboFlat* CBPrinters;
  TButton* BSetupPrinter;
  TButton* BPrint;
  TPanel* PanelClose;
  TButton* BClose;
  TPanel* PanelLeft;
  TRadioGroup* Orientation;
  TGroupBox* ChangeDetailGroup;
  TTrackBar* Resolution;
  TPanel* MarginsExpand;
  TLabel* Label4;
  TImage* TriDown;
  TImage* TriUp;
  TCheckBox* ShowMargins;
  TButton* BReset;
  TGroupBox* GBMargins;
  TEdit* SETopMa;
  TUpDown* UDTopMa;
  TEdit* SELeftMa;
  TUpDown* UDLeftMa;
  TEdit* SEBotMa;
  TUpDown* UDBotMa;
  TEdit* SERightMa;
  TUpDown* UDRightMa;
  TCheckBox* CBProp;
  TCheckBox* CBBitmap;
  TCheckBox* CBPrintPanel;
  TButton* Button1;
  TZuzPreviewPanel* ZuzPreviewPanel1;

  // The margins section: full height or only its title row.
  void ToggleMargins();
  bool MarginsExpanded() const;

protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;

private:
  // While a refused margin's up-down is set back.
  bool RefusingMargin = false;
  void MakeTopBar();
  void MakeLeftColumn();
  void FillPrinters();
  void OrientationClick();
  void PreviewChangeMargins(bool DisableProportional, const TRect& NewMargins);
  void MarginEdited(int32_t Side);
  void CheckReset();
  TCustomZuzPanel* ThePanel() const;
};

class TFormPreviewPanelEditor : public TForm {
public:
  TFormPreviewPanelEditor(TComponent* AOwner, TZuzPreviewPanel* APanel);
  ~TFormPreviewPanelEditor() override;
  String ClassName() const override;

  TZuzPreviewPanel* Panel = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabSheet1;
  TTabSheet* TabPanel;
  TTabSheet* TabMargins;
  TCheckBox* CBAllowMove;
  TCheckBox* CBAllowResize;
  TCheckBox* CBShowImage;
  TCheckBox* CBDragImage;
  TCheckBox* CBAsBitmap;
  TRadioGroup* RGOrientation;
  TButtonColor* BPaperColor;
  TButton* Button1;
  TFormZuzPanel* PanelPage = nullptr;
  TPenDialog* MarginsPage = nullptr;

protected:
  void DoShow() override;

private:
  bool CreatingForm = false;
};
