#pragma once
// The axis page of the chart editor: on the left the chart's axes (the six
// standard axes, then the custom axes "Custom 0", "Custom 1", ...) and the
// sub-axes of the selected axis, with buttons that add and free custom
// axes and sub-axes; on the right the tabs that edit the selected axis,
// TheAxis: its scales (automatic or typed limits, offsets, rounding,
// logarithmic scale and base, increment), its title, its labels and
// their format, the pen of the axis line, its ticks, its grid, its
// position (percent position, start, end and depth position, units, side,
// orientation) and its custom label items. The pen and shape editors of
// the tabs are made on the first visit of their page and then pointed at
// whichever axis is edited.
//
// Every control writes the axis at once and the chart repaints itself;
// filling the controls from the axis never writes back (CreatingForm and
// IChangingAuto are set meanwhile). The axis' own refusals (a minimum above
// the maximum, a negative increment, a bad logarithmic base) are raised as
// its AxisException out of the control's handler to the application's
// error handler; the control keeps what the user entered.
//
// Hosts create the page with the axis to edit, embed it (AddFormTo) and
// call PageAxisChange; after pointing TheAxis at another axis they call
// PageAxisChange again. Main thread only.
#include "chart/core/ZuzEvent.h"
#include "platform/Forms.h"

#include <memory>

class TAxisItem;
class TButton;
class TChartAxis;
class TCheckBox;
class TComboBox;
class TCustomAxisPanel;
class TEdit;
class TLabel;
class TListBox;
class TMarginsEditor;
class TMemo;
class TPenDialog;
class TRadioGroup;
class TFormZuzShape;
class TPageControl;
template <class TItem>
class TLeaveWatchOf;
class TPanel;
class TSpeedButton;
class TSplitter;
class TStringList;
class TTabSheet;
class TUpDown;

// Fills List with the names of Chart's axes: "(all)" first when WithAll;
// the four side axes; the two depth axes when WithDepth; then "Custom n"
// for every further entry n of the chart's axis list (from 0). Texts only.
void ZuzAddAxes(TCustomAxisPanel* Chart, TStringList* List, bool WithDepth, bool WithAll);
void ZuzAddAxes(TCustomAxisPanel* Chart, TStringList* List, bool WithDepth);

class TFormZuzAxis : public TForm, public IZuzEventListener {
public:
  TFormZuzAxis(TComponent* AOwner, TChartAxis* Axis);
  ~TFormZuzAxis() override;
  String ClassName() const override;

  // Refreshes the active tab from TheAxis (nothing while it is nullptr)
  // and clears CreatingForm.
  void PageAxisChange();

  // The axis list's entry of TheAxis: 0..5 the standard axes, else its
  // place in the chart's axis list (-1, no selection, for a sub-axis).
  void SetAxisIndex();
  // The axis of the selected entry of the axis list (nullptr for none).
  TChartAxis* SelectedMainAxis() const;

  // Refills the sub-axis list from TheAxis.
  void AddSubAxes();

  // Show TheAxis on one tab.
  void SetAxisScales();
  void SetAxisTitle();
  void SetAxisLabels();
  void SetAxisTicks();
  void SetAxisGrids();
  void SetAxisPositions();
  void SetAxisItems();

  // The axis being edited; not owned.
  TChartAxis* TheAxis = nullptr;
  // Called with the edited axis after the Horizontal flag of a custom axis
  // changed.
  TNotifyEvent NotifyCustom;
  // Told after a custom axis or a sub-axis was added or freed here, so
  // that hosts listing the chart's axes list them anew.
  TNotifyEvent OnAxesChanged;
  // From creation until the first show, and while an axis is shown: the
  // guarded handlers then write nothing.
  bool CreatingForm = true;
  bool IChangingAuto = false;
  bool IChangingItems = false;

  // Embedded editors, made on first use.
  TFormZuzShape* ILabelsFormat = nullptr;
  TFormZuzShape* IBack = nullptr;
  TFormZuzShape* ITitleEditor = nullptr;
  TFormZuzShape* IItemsFormat = nullptr;
  TMarginsEditor* ILabelsMargins = nullptr;
  TPenDialog* IAxisEditor = nullptr;
  TPenDialog* IOuterEditor = nullptr;
  TPenDialog* IInnerEditor = nullptr;
  TPenDialog* IMinorEditor = nullptr;
  TPenDialog* IGridEditor = nullptr;
  TPenDialog* IMinorGridEditor = nullptr;

  // Left panel.
  TPanel* PanelAxes;
  TSpeedButton* BAdd;
  TSpeedButton* BDelete;
  TCheckBox* CBShow;
  TCheckBox* CBAxisBeh;
  TListBox* LBAxes;
  TSplitter* SplitterSub;
  TListBox* LBSubAxis;
  TSpeedButton* BAddSub;
  TSpeedButton* BDeleteSub;
  TSplitter* SplitterAxes;
  TPanel* MainPanel;
  TPageControl* PageAxis;
  TTabSheet* TabScales;
  TTabSheet* TabTitle;
  TTabSheet* TabLabels;
  TTabSheet* TabAxisBorder;
  TTabSheet* TabTicks;
  TTabSheet* TabGrids;
  TTabSheet* TabPositions;
  TTabSheet* TabItems;

  // Scales tab.
  TPageControl* PageScales;
  TTabSheet* TabOptions;
  TTabSheet* TabMin;
  TTabSheet* TabMax;
  TTabSheet* TabIncrement;
  TCheckBox* CBAutomatic;
  TCheckBox* CBVisible;
  TCheckBox* CBInverted;
  TCheckBox* CBLogarithmic;
  TEdit* ELogBase;
  TCheckBox* LogE;
  TCheckBox* CBAutoMin;
  TCheckBox* CBAutoMax;
  TEdit* EAxisMin;
  TEdit* EAxisMax;
  TButton* BAxisMin;
  TButton* BAxisMax;
  TEdit* EMinOff;
  TEdit* EMaxOff;
  TUpDown* UDMinOff;
  TUpDown* UDMaxOff;
  TCheckBox* CBMinRound;
  TCheckBox* CBMaxRound;
  TEdit* EIncrement;
  TButton* BIncre;
  TCheckBox* CBAutoInc;
  TCheckBox* CBShowAll;

  // Title tab.
  TPageControl* PageTitle;
  TTabSheet* TabTitleStyle;
  TTabSheet* TabTitleFormat;
  TEdit* ETitle;
  TEdit* SETitleAngle;
  TUpDown* UDTitleAngle;
  TEdit* SETitleSize;
  TUpDown* UDTitleSize;
  TCheckBox* CBTitleVisible;
  TRadioGroup* RGTitlePos;
  TComboBox* CBTitleFormat;
  TPageControl* PageTitleFormat;

  // Labels tab.
  TPageControl* PageLabels;
  TTabSheet* TabLabStyle;
  TTabSheet* TabLabFormat;
  TTabSheet* TabLabelsFormat;
  TTabSheet* TabMargins;
  TTabSheet* TabBack;
  TCheckBox* CBLabels;
  TCheckBox* CBMultiline;
  TCheckBox* CBOnAxis;
  TCheckBox* CBRoundFirst;
  TEdit* SELabelsSize;
  TUpDown* UDLabelsSize;
  TEdit* SELabelsAngle;
  TUpDown* UDLabelsAngle;
  TEdit* SESepar;
  TUpDown* UDSepar;
  TComboBox* CBLabelStyle;
  TCheckBox* CBAlternate;
  TCheckBox* CBLabelsBehind;
  TEdit* EMargin;
  TUpDown* UDMargin;
  TLabel* LabelAxisFormat;
  TComboBox* CBFormat;
  TButton* Button1;
  TCheckBox* CBExpo;
  TCheckBox* CBLabelAlign;
  TComboBox* CBLabelsPos;
  TCheckBox* CBImages;

  // Ticks tab.
  TPageControl* PageTicks;
  TTabSheet* TabOuter;
  TTabSheet* TabInner;
  TTabSheet* TabMinor;
  TEdit* SEAxisTickLength;
  TUpDown* UDAxisTickLength;
  TCheckBox* CBTickOnLabels;
  TEdit* Edit4;
  TUpDown* UDInnerTicksLength;
  TEdit* SEAxisMinorTickLen;
  TUpDown* UDAxisMinorTickLen;
  TEdit* Edit3;
  TUpDown* UDMinorC;

  // Grid tab.
  TPageControl* PageGrid;
  TTabSheet* TabGridBorder;
  TTabSheet* TabGridMinor;
  TEdit* Edit2;
  TUpDown* UDGridZ;
  TCheckBox* CBGridCentered;
  TEdit* EMarksEvery;
  TUpDown* UDEvery;
  TCheckBox* CBGridAlways;
  TEdit* SEMinorCount;
  TUpDown* UDMinorCount;

  // Items tab.
  TListBox* ListItems;
  TSpeedButton* SBAddItem;
  TSpeedButton* SBDeleteItem;
  TCheckBox* CBItemsAuto;
  TPanel* PanelItems;
  TEdit* EItemValue;
  TMemo* AxisItemText;
  TLabel* LInvalidValue;

  // Position tab.
  TEdit* EPos;
  TUpDown* UDPos;
  TEdit* EStart;
  TUpDown* UDStart;
  TEdit* EEnd;
  TUpDown* UDEnd;
  TEdit* Edit1;
  TUpDown* UDZ;
  TComboBox* CBPosUnits;
  TCheckBox* CBOtherSide;
  TCheckBox* CBHorizAxis;

protected:
  void DoShow() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // An axis freed by program code while it is listed or edited here.
  void ZuzEvent(TZuzEvent* Event) override;

private:
  void AxesChanged();
  // The entry of Axis in the axis list (-1 for a sub-axis or none).
  int32_t AxisEntry(const TChartAxis* Axis) const;
  // Listens to the chart of Axis; the lists are filled anew for another
  // chart.
  void ListenToChartOf(TChartAxis* Axis);
  // Fills the axis list for TheAxis' chart, chooses its row, lists its
  // sub-axes and shows the chart-wide boxes.
  void ListAxes();
  void SubAxisLeaving(const TChartAxis* Gone);
  void UnlistedSubAxisLeaving(const TChartAxis* Gone);
  // Lists Master's sub-axes but Gone (one being freed), numbered in their
  // order; answers the place Gone held (-1 when not among them).
  int32_t ListSubAxes(const TChartAxis* Master, const TChartAxis* Gone);
  void MainAxisLeaving(const TChartAxis* Gone);

  // The chart whose axes are listed: the page hears from it when program
  // code frees one of them.
  TCustomAxisPanel* FListedChart = nullptr;
  // The custom axis going while one of its sub-axes was edited: the
  // sub-axis leaves first, and the custom axis' own leaving then picks the
  // axis to show.
  TChartAxis* FListedMain = nullptr;
  // Set while this page frees an axis itself: its own handlers then set
  // the lists and editors.
  bool IFreeingAxis = false;
  // Set while program code frees an axis of the listed chart: the chart
  // is not drawn then, as the axis going still sits among its master's
  // sub-axes or the chart's custom axes.
  bool IAxisLeaving = false;
  TChartAxis* SelectedMainAxis(TCustomAxisPanel* Chart) const;
  void MakeLeftPanel();
  void MakeScalesTab();
  void MakeTitleTab();
  void MakeLabelsTab();
  void MakeTicksTab();
  void MakeGridTab();
  void MakePositionTab();
  void MakeItemsTab();
  void PageTitleChange();
  void PageLabelsChange();
  void PageTicksChange();
  void ShowAxisPen();
  // Every embedded editor made so far edits Axis' object from now on (the
  // item format editor goes): the axis they edited is about to be freed,
  // and an editor showing again would read it.
  void PointEditorsAt(TChartAxis* Axis);
  // The axis the embedded editors edit: the program may free any axis but
  // the one shown without telling the page first, so none may stay on
  // another.
  TChartAxis* FEditorsAxis = nullptr;
  // The items of that axis: program code may free them (a clear, a drawing
  // of automatic labels), and the item format editor with them.
  std::unique_ptr<TLeaveWatchOf<TAxisItem>> FItemsWatch;
  void ItemsLeaving(const TAxisItem* Item);
  // Lists the items the program left on the axis.
  void ItemsSettled();
  void EnableItemsPanel(bool Auto);
  // Set while this page takes items away itself: its own handler then
  // lists what stays.
  bool IOwnItemsChange = false;
  bool FItemsLeftByProgram = false;
  void ApplyLabelsFormat(const String& Text);
  void AddAxisItem(int32_t Index);
  void AddAxisItems();
  void ListItemsClick();
  void CBItemsAutoClick();
  void SBAddItemClick();
  void SBDeleteItemClick();
  void LBAxesClick();
  void LBSubAxisClick();
  void BAddClick();
  void BDeleteClick();
  void BAddSubClick();
  void BDeleteSubClick();
  void CBAutomaticClick();
  void AutoLimitClick(TCheckBox* Box);
  void TypedLimit(bool IsMax);
  void EditAxisMaxMin(bool IsMax);
  void CBLogarithmicClick();
  void EnableLogBaseControls();
  void ELogBaseChange();
  void LogEClick();
  void EIncrementChange();
  void CBAutoIncClick();
  void EStartChange();
  void EEndChange();
  void SetScaleEdit(TEdit* Edit, double Value);
  bool IsCustomEntry() const;
  bool IsFilling() const;
  // The panels below the controls of the ticks and grid pages that hold
  // their pen editors.
  TPanel* FOuterPen = nullptr;
  TPanel* FInnerPen = nullptr;
  TPanel* FMinorPen = nullptr;
  TPanel* FGridPen = nullptr;
  TPanel* FGridMinorPen = nullptr;
};
