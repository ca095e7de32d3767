#pragma once
// The legend page of the chart editor: one chart legend's visibility and
// styles, its place (docked on a side or at a custom position), symbols,
// title, custom items, frame and fill, dividing lines and custom column
// widths. Every control writes the legend at once and the chart repaints;
// filling the controls from the legend never writes back (CreatingForm and
// IFilling are set meanwhile). CreatingForm also holds from construction
// to the end of the first show: the edits with up-downs and the item
// handlers wait for it, the other controls write before it too. The
// symbol, title, shape and pen editors are made on the first visit of
// their tab and refreshed after.
//
// Hosts create the page with the legend (or set it with SetLegend before
// showing it) and embed it; it fills itself when shown. Main thread only.
#include "chart/editor/EditorPageKit.h"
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
  void ItemPositionChanged(const TEdit* Edited);
  TLegendItem* SelectedItem() const;
  // No legend, or the page is filling or not yet through its first show.
  bool Inert() const;
  // A legend, and the page is not filling its controls.
  bool Writes() const;

  // Set while the page fills its controls; CreatingForm is set with it and
  // restored after (or cleared, at the end of the first show).
  class TFill {
  public:
    explicit TFill(TFormZuzLegend& Page, TPageFilling::TEnd CreatingEnd = TPageFilling::RestoreAtEnd);

  private:
    TPageFilling FCreating;
    TPageFilling FFilling;
  };
  bool IFilling = false;

  TChartLegend* FLegend = nullptr;
  TLabel* FItemLabels[3] = {};
};
