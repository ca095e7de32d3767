#pragma once
// The legend page of the chart editor: one chart legend's visibility and
// styles, its place (docked on a side or at a custom position), symbols,
// title, custom items, frame and fill, dividing lines and custom column
// widths. Every control writes the legend at once and the chart repaints;
// filling the controls from the legend never writes back (CreatingForm is
// set meanwhile). The symbol, title, shape and pen editors are made on the
// first visit of their tab and refreshed after.
//
// Hosts create the page with the legend (or set it with SetLegend before
// showing it) and embed it; it fills itself when shown. Main thread only.
#include "platform/Forms.h"

class TButton;
class TChartLegend;
class TCustomZuzPanel;
class TCheckBox;
class TComboBox;
class TEdit;
class TFormZuzShape;
class TGroupBox;
class TLabel;
class TLegendItem;
class TListBox;
class TPageControl;
class TPanel;
class TPenDialog;
class TRadioGroup;
class TSpeedButton;
class TSymbolEditor;
class TTabSheet;
class TTextShapeEditor;
class TTrackBar;
class TUpDown;

class TFormZuzLegend : public TForm {
public:
  explicit TFormZuzLegend(TComponent* AOwner);
  TFormZuzLegend(TComponent* AOwner, TChartLegend* ALegend);
  ~TFormZuzLegend() override;
  String ClassName() const override;

  // The legend edited from the next showing on; nothing is refreshed.
  void SetLegend(TChartLegend* ALegend);
  TChartLegend* Legend() const { return FLegend; }

  // The column count of the legend's layout bounds the column selector;
  // the width controls are offered by the text style.
  void EnableColumnWidths();
  // The widths of the selected column.
  void SetColumnWidths();

  bool CreatingForm = false;
  TFormZuzShape* IZuzObject = nullptr;
  TTextShapeEditor* ITitleObject = nullptr;
  TPenDialog* ILinesObject = nullptr;
  TSymbolEditor* ISymbolEditor = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabSheet1;
  TTabSheet* TabSheet3;
  TTabSheet* TabSymbol;
  TTabSheet* TabTitle;
  TTabSheet* TabItems;
  TTabSheet* TabFormat;
  TTabSheet* TabLines;
  TTabSheet* TabColumns;

  // Style.
  TCheckBox* CBShow;
  TCheckBox* CBInverted;
  TComboBox* CBLegendStyle;
  TComboBox* CBLegStyle;
  TEdit* EVertSpacing;
  TUpDown* UDVertSpacing;
  TCheckBox* CBFontColor;
  TComboBox* CBCheckBoxes;
  TTrackBar* TBTransp;
  TLabel* LTransp;
  TCheckBox* CBBehind;

  // Position.
  TRadioGroup* RGPosition;
  TCheckBox* CBResizeChart;
  TEdit* SETopPos;
  TUpDown* UDTopPos;
  TEdit* SEMargin;
  TUpDown* UDMargin;
  TComboBox* CBJustify;
  TGroupBox* GroupBox1;
  TCheckBox* CBCustPos;
  TEdit* ECustLeft;
  TUpDown* UDLeft;
  TEdit* ECustTop;
  TUpDown* UDTop;
  TCheckBox* CBPosPercent;

  // Symbols.
  TTrackBar* TBTextGap;
  TPanel* PanelSymbol;

  // Items.
  TSpeedButton* SBAddItem;
  TSpeedButton* SBDeleteItem;
  TCheckBox* CBCustom;
  TCheckBox* CBCustPosition;
  TListBox* LBItems;
  TPanel* PanelItem;
  TEdit* EItemText;
  TEdit* EItemText2;
  TEdit* EItemText3;
  TComboBox* CBItemAlign;
  TEdit* EItemX;
  TUpDown* UDItemLeft;
  TEdit* EItemY;
  TUpDown* UDItemTop;
  TButton* Button2;
  TCheckBox* CBDefItemFont;

  // Columns.
  TGroupBox* GBColumnWidths;
  TCheckBox* CBCusWid;
  TEdit* EColumn;
  TUpDown* UDColumn;
  TEdit* EItem0;
  TUpDown* UDItem0;
  TEdit* EItem1;
  TUpDown* UDItem1;
  TEdit* EItem2;
  TUpDown* UDItem2;

protected:
  void DoShow() override;
  // The legend's chart freed under the page (shown outside the chart
  // editor): the page lets go of the legend and of the pages built on it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // The chart of the legend, heard while it lives.
  TCustomZuzPanel* FWatchedChart = nullptr;
  void MakeStyleTab();
  void MakePositionTab();
  void MakeItemsTab();
  void MakeColumnsTab();
  void PageControl1Change();
  void EnableCustomPosition();
  void SetLeftTop();
  void SetItems();
  void EnableItems();
  void LBItemsClick();
  void SBAddItemClick();
  void SBDeleteItemClick();
  void Button2Click();
  void ItemPositionChanged();
  TLegendItem* SelectedItem() const;
  bool Inert() const;

  TChartLegend* FLegend = nullptr;
  TLabel* FItemLabels[3] = {};
};
