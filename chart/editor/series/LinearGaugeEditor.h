#pragma once
// The page of the gauges with a scale (minimum-maximum gauges, the linear
// gauge in full): the numeric page (NumericGaugeEditor.h) plus the axis
// title and the value colour palette on "Value", the linear gauge's value
// area, maximum indicator and hand; the scale, labels, title, line, ticks
// and minor ticks of the gauge's axis on "Axis"; and the coloured ranges
// on "Ranges", added and deleted there (the first two ranges stay). The
// circular page derives from it.
//
// Embedded with the gauge in Tag. Main thread only.
#include "chart/editor/series/NumericGaugeEditor.h"

#include <memory>

class TCheckBox;
class TCollectionItem;
class TControl;
class TAxisLeaveWatch;
class TItemsLeaveWatch;
class TWinControl;
class TCustomGaugeMinMax;
class TFormZuzAxis;
class TLabel;
class TListBox;
class TSeriesPointerEditor;
class TUpDown;

class TLinearGaugeEditor : public TNumericGaugeEditor {
public:
  explicit TLinearGaugeEditor(TComponent* AOwner);
  ~TLinearGaugeEditor() override;
  String ClassName() const override;

  TCustomGaugeMinMax* CustomGauge() const;
  // The gauge's axis, nullptr while the gauge is on no chart or is leaving
  // the one it names.
  TChartAxis* GaugeAxis() const;
  // Points the range controls at the range chosen in the list. KeptTab is
  // the pointer editor tab to open when no editor is there to ask (it went
  // with a deleted range).
  void RangeClick(int32_t KeptTab = 0);
  void AddRange();
  void DeleteRange();

  TSeriesPointerEditor* IRangeEditor = nullptr;
  TFormZuzAxis* IAxisEditor = nullptr;

  TTabSheet* TabArea;
  TTabSheet* TabMaxIndicator;
  TTabSheet* TabHand;
  TTabSheet* TabAxis;
  TTabSheet* TabRanges;
  TPanel* PanelGaugeValue;
  TLabel* LAxisTitle;
  TEdit* EAxisTitle;
  TCheckBox* CBUseColorPalette;
  TPageControl* PageAxis;
  TTabSheet* TabScale;
  TTabSheet* TabLabels;
  TTabSheet* TabTitle;
  TTabSheet* TabAxisLine;
  TTabSheet* TabTicks;
  TTabSheet* TabMinor;
  TEdit* EMax;
  TEdit* EMin;
  TEdit* EIncr;
  TEdit* EFormat;
  TCheckBox* CBLabels;
  TEdit* ETicks;
  TUpDown* UDTicks;
  TEdit* ETicksDist;
  TUpDown* UDTicksDist;
  TEdit* EMinor;
  TUpDown* UDMinorCount;
  TEdit* EMinLength;
  TUpDown* UDMinorSize;
  TListBox* LBRanges;
  TSpeedButton* SBAddRange;
  TSpeedButton* BDeleteRange;
  TPanel* PanelRange;
  TPanel* PanelRangeValues;
  TEdit* EStartRange;
  TUpDown* UDStartRange;
  TEdit* EEndRange;
  TUpDown* UDEndRange;
  TCheckBox* CBSpiralled;
  TEdit* ERangePos;
  TUpDown* UDRangePos;

protected:
  void FormShow() override;
  void PageChange(TTabSheet* Tab) override;
  void DropPartPages() override;
  std::vector<TPageControl*> PartPageControls() const override;
  bool CanWriteShowing() const { return Gauge && !CreatingForm && Showing(); }

  // The ranges and hands may be freed by the program while a pointer
  // editor edits one of them. The page listens to the collection of the
  // gauge it shows (a TItemsLeaveWatch) and, when Item leaves (nullptr:
  // every item, with the collection), the list loses its entry, and the
  // pointer editor goes when it showed the item, leaving the item's
  // controls disabled.
  static void LetGoOf(TCollectionItem* Item, TCollectionItem*& Shown, TSeriesPointerEditor*& Editor, TListBox* List,
                      TControl* DeleteButton, TWinControl* Panel);

private:
  // The watched axis is leaving: the labels font editor and the axis
  // line's pen page let go of it, and are built again on the axis the
  // gauge answers then.
  void AxisLeaving();
  TAxisLeaveWatch* FAxisWatch;
  std::unique_ptr<TItemsLeaveWatch> FRangesWatch;
  // The range IRangeEditor edits.
  TCollectionItem* FShownRange = nullptr;
};
