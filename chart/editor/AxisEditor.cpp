#include "chart/editor/AxisEditor.h"

#include "chart/core/AxisLabels.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzUnits.h"
#include "chart/editor/AxisIncrement.h"
#include "chart/editor/ChartListening.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"
#include "rtl/DateTime.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <memory>

namespace AxisEditorLocal {

// The days of the date-time scale that have a calendar date here (1
// January 100 to 31 December 9999); values outside show only their time of
// day.
constexpr double FirstDateDay = -657435;
constexpr double LastDateDay = 2958466;

double EulerNumber() { return std::exp(1.0); }

// Text read as a number, or Current when it is none.
double TypedNumber(TEdit* Edit, double Current)
{
  double Value = 0;
  return TryStrToFloat(Edit->Text().trimmed(), Value) ? Value : Current;
}

} // namespace AxisEditorLocal

using namespace AxisEditorLocal;

void ZuzAddAxes(TCustomAxisPanel* Chart, TStringList* List, bool WithDepth, bool WithAll)
{
  List->Clear();
  if (WithAll)
    List->Add(ZuzMsg_All);
  List->Add(ZuzMsg_LeftAxis);
  List->Add(ZuzMsg_RightAxis);
  List->Add(ZuzMsg_TopAxis);
  List->Add(ZuzMsg_BottomAxis);
  if (WithDepth) {
    List->Add(ZuzMsg_DepthAxis);
    List->Add(ZuzMsg_DepthTopAxis);
  }
  if (!Chart)
    return;
  for (int32_t I = 6; I < Chart->Axes().Count(); ++I)
    List->Add(ZuzMsg_CustomAxesEditor + IntToStr(I - 6));
}

void ZuzAddAxes(TCustomAxisPanel* Chart, TStringList* List, bool WithDepth)
{
  ZuzAddAxes(Chart, List, WithDepth, false);
}

// ---------------------------------------------------------------------------
// TFormZuzAxis

TFormZuzAxis::TFormZuzAxis(TComponent* AOwner, TChartAxis* Axis) : TForm(AOwner)
{
  SetCaption(QStringLiteral("FormZuzAxis"));
  SetClientWidth(520);
  SetClientHeight(300);
  SetColor(clBtnFace);
  MakeLeftPanel();
  MainPanel = new TPanel(this);
  MainPanel->SetParent(this);
  MainPanel->SetAlign(alClient);
  MainPanel->SetBevelOuter(bvNone);
  PageAxis = new TPageControl(this);
  PageAxis->SetParent(MainPanel);
  PageAxis->SetAlign(alClient);
  TabScales = AddTabSheet(PageAxis, QStringLiteral("Scales"));
  TabTitle = AddTabSheet(PageAxis, QStringLiteral("Title"));
  TabLabels = AddTabSheet(PageAxis, QStringLiteral("Labels"));
  TabAxisBorder = AddTabSheet(PageAxis, QStringLiteral("Axis"));
  TabTicks = AddTabSheet(PageAxis, QStringLiteral("Ticks"));
  TabGrids = AddTabSheet(PageAxis, QStringLiteral("Grid"));
  TabPositions = AddTabSheet(PageAxis, QStringLiteral("Position"));
  TabItems = AddTabSheet(PageAxis, QStringLiteral("Items"));
  // The tab being left is not written by the filling of the next one.
  PageAxis->OnChanging = [this](TObject*, bool&) { CreatingForm = true; };
  PageAxis->OnChange = [this](TObject*) { PageAxisChange(); };
  MakeScalesTab();
  MakeTitleTab();
  MakeLabelsTab();
  MakeTicksTab();
  MakeGridTab();
  MakePositionTab();
  MakeItemsTab();
  PageAxis->SetActivePage(TabScales);
  PageScales->SetActivePage(TabOptions);
  // As the form is, no automatic limit and no logarithmic scale are
  // ticked and no axis is chosen: what depends on them is off until an
  // axis is shown.
  for (TControl* C :
       {static_cast<TControl*>(ELogBase), static_cast<TControl*>(LogE), static_cast<TControl*>(CBMinRound),
        static_cast<TControl*>(CBMaxRound), static_cast<TControl*>(CBOtherSide), static_cast<TControl*>(CBHorizAxis)})
    C->SetEnabled(false);
  CreatingForm = true;
  IChangingAuto = false;
  FItemsWatch = std::make_unique<TLeaveWatchOf<TAxisItem>>([this](TAxisItem* Item) { ItemsLeaving(Item); },
                                                           [this] { ItemsSettled(); });
  TheAxis = Axis;
  ListenToChartOf(Axis);
}

TFormZuzAxis::~TFormZuzAxis()
{
  MoveChartListener(this, this, FListedChart, nullptr);
  // A host may show the tabs in a panel of its own; they go with this form.
  // A host panel freed first took them along: then they are no longer ours.
  // Tabs still at home stay where they are: moving them would show their
  // pages again while this form goes.
  bool Ours = false;
  for (int32_t I = 0; I < ComponentCount() && !Ours; ++I)
    Ours = Components(I) == PageAxis;
  if (Ours && !ContainsControl(PageAxis))
    PageAxis->SetParent(this);
}

String TFormZuzAxis::ClassName() const { return QStringLiteral("TFormZuzAxis"); }

void TFormZuzAxis::MakeLeftPanel()
{
  PanelAxes = new TPanel(this);
  PanelAxes->SetParent(this);
  PanelAxes->SetAlign(alLeft);
  PanelAxes->SetWidth(150);
  PanelAxes->SetBevelOuter(bvNone);

  TPanel* Buttons = MakeEdgePanel(this, PanelAxes, alTop, 28);
  BAdd = MakeControl<TSpeedButton>(Buttons, 4, 3, 23, 22, QStringLiteral("+"));
  BAdd->SetFlat(true);
  BAdd->OnClick = [this](TObject*) { BAddClick(); };
  BDelete = MakeControl<TSpeedButton>(Buttons, 30, 3, 23, 22, QStringLiteral("-"));
  BDelete->SetFlat(true);
  BDelete->SetEnabled(false);
  BDelete->OnClick = [this](TObject*) { BDeleteClick(); };

  TPanel* Row = MakeEdgePanel(this, PanelAxes, alTop, 44);
  // Edge panels stack by their tops: below the buttons.
  Row->SetTop(Buttons->Top() + Buttons->Height() + Row->Height());
  // The caption names the list of axes below its row.
  TLabel* LAxesCaption = MakeLabel(Row, 4, 4, QStringLiteral("A&xes:"));
  CBShow = MakeControl<TCheckBox>(Row, 60, 2, 80, 19, QStringLiteral("Visible"));
  CBShow->OnClick = [this](TObject*) {
    if (TheAxis && !CreatingForm)
      TheAxis->ParentChart()->Axes().SetVisible(CBShow->Checked());
  };
  CBAxisBeh = MakeControl<TCheckBox>(Row, 60, 22, 80, 19, QStringLiteral("&Behind"));
  CBAxisBeh->OnClick = [this](TObject*) {
    if (TheAxis && !CreatingForm)
      TheAxis->ParentChart()->Axes().SetBehind(CBAxisBeh->Checked());
  };

  TPanel* SubButtons = MakeEdgePanel(this, PanelAxes, alBottom, 28);
  BAddSub = MakeControl<TSpeedButton>(SubButtons, 4, 3, 23, 22, QStringLiteral("+"));
  BAddSub->SetFlat(true);
  BAddSub->OnClick = [this](TObject*) { BAddSubClick(); };
  BDeleteSub = MakeControl<TSpeedButton>(SubButtons, 30, 3, 23, 22, QStringLiteral("-"));
  BDeleteSub->SetFlat(true);
  BDeleteSub->SetEnabled(false);
  BDeleteSub->OnClick = [this](TObject*) { BDeleteSubClick(); };

  LBSubAxis = new TListBox(this);
  LBSubAxis->SetParent(PanelAxes);
  LBSubAxis->SetAlign(alBottom);
  LBSubAxis->SetHeight(60);
  LBSubAxis->OnClick = [this](TObject*) { LBSubAxisClick(); };
  SplitterSub = new TSplitter(this);
  SplitterSub->SetParent(PanelAxes);
  SplitterSub->SetAlign(alBottom);
  SplitterSub->SetHeight(3);
  SplitterSub->SetTop(LBSubAxis->Top() - 4);

  LBAxes = new TListBox(this);
  LBAxes->SetParent(PanelAxes);
  LBAxes->SetAlign(alClient);
  LBAxes->OnClick = [this](TObject*) { LBAxesClick(); };
  LAxesCaption->SetFocusControl(LBAxes);

  SplitterAxes = new TSplitter(this);
  SplitterAxes->SetParent(this);
  SplitterAxes->SetAlign(alLeft);
  SplitterAxes->SetLeft(PanelAxes->Width());
}

void TFormZuzAxis::MakeScalesTab()
{
  PageScales = new TPageControl(this);
  PageScales->SetParent(TabScales);
  PageScales->SetAlign(alClient);
  TabOptions = AddTabSheet(PageScales, QStringLiteral("Options"));
  TabMin = AddTabSheet(PageScales, QStringLiteral("Minimum"));
  TabMax = AddTabSheet(PageScales, QStringLiteral("Maximum"));
  TabIncrement = AddTabSheet(PageScales, QStringLiteral("Increment"));

  CBAutomatic = MakeControl<TCheckBox>(TabOptions, 8, 8, 140, 19, QStringLiteral("&Automatic"));
  CBAutomatic->OnClick = [this](TObject*) { CBAutomaticClick(); };
  CBVisible = MakeControl<TCheckBox>(TabOptions, 8, 32, 140, 19, QStringLiteral("&Visible"));
  CBVisible->OnClick = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->SetVisible(CBVisible->Checked());
  };
  CBInverted = MakeControl<TCheckBox>(TabOptions, 8, 56, 140, 19, QStringLiteral("&Inverted"));
  CBInverted->OnClick = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->SetInverted(CBInverted->Checked());
  };
  CBLogarithmic = MakeControl<TCheckBox>(TabOptions, 8, 80, 140, 19, QStringLiteral("&Logarithmic"));
  CBLogarithmic->OnClick = [this](TObject*) { CBLogarithmicClick(); };
  TLabel* LELogBaseCaption = MakeLabel(TabOptions, 24, 108, QStringLiteral("L&og Base:"));
  ELogBase = MakeControl<TEdit>(TabOptions, 90, 104, 60, 21);
  LELogBaseCaption->SetFocusControl(ELogBase);
  ELogBase->SetText(QStringLiteral("10"));
  ELogBase->OnChange = [this](TObject*) { ELogBaseChange(); };
  LogE = MakeControl<TCheckBox>(TabOptions, 160, 106, 40, 19, QStringLiteral("&e"));
  LogE->OnClick = [this](TObject*) { LogEClick(); };

  struct TLimitTab {
    TTabSheet* Tab;
    bool IsMax;
    TCheckBox** Auto;
    TEdit** Edit;
    TButton** Change;
    TEdit** OffsetEdit;
    TUpDown** Offset;
    TCheckBox** Round;
  };
  const TLimitTab Limits[] = {
      {TabMin, false, &CBAutoMin, &EAxisMin, &BAxisMin, &EMinOff, &UDMinOff, &CBMinRound},
      {TabMax, true, &CBAutoMax, &EAxisMax, &BAxisMax, &EMaxOff, &UDMaxOff, &CBMaxRound},
  };
  for (const TLimitTab& L : Limits) {
    TCheckBox* Auto = MakeControl<TCheckBox>(L.Tab, 8, 8, 100, 19, QStringLiteral("A&uto"));
    TEdit* Edit = MakeControl<TEdit>(L.Tab, 8, 34, 130, 21);
    Edit->SetEnabled(false);
    TButton* Change = MakeControl<TButton>(L.Tab, 146, 32, 80, 25, QStringLiteral("&Change..."));
    TLabel* OffsetCaption = MakeLabel(L.Tab, 8, 70, QStringLiteral("&Offset:"));
    const auto [OffsetEdit, Offset] = MakeEditUpDown(L.Tab, 60, 66, 60, -10000, 10000);
    OffsetCaption->SetFocusControl(OffsetEdit);
    OffsetEdit->SetText(QStringLiteral("0"));
    TCheckBox* Round = MakeControl<TCheckBox>(L.Tab, 8, 98, 100, 19, QStringLiteral("Round"));
    const bool IsMax = L.IsMax;
    Auto->OnClick = [this, Auto](TObject*) { AutoLimitClick(Auto); };
    Edit->OnChange = [this, IsMax](TObject*) { TypedLimit(IsMax); };
    Change->OnClick = [this, IsMax](TObject*) { EditAxisMaxMin(IsMax); };
    OffsetEdit->OnChange = [this, IsMax, E = OffsetEdit, U = Offset](TObject*) {
      if (!TheAxis || IsFilling())
        return;
      if (IsMax)
        TheAxis->SetMaximumOffset(TypedUpDownValue(E, U));
      else
        TheAxis->SetMinimumOffset(TypedUpDownValue(E, U));
    };
    Round->OnClick = [this, IsMax, Round](TObject*) {
      if (!TheAxis || IsFilling())
        return;
      if (IsMax)
        TheAxis->SetMaximumRound(Round->Checked());
      else
        TheAxis->SetMinimumRound(Round->Checked());
    };
    *L.Auto = Auto;
    *L.Edit = Edit;
    *L.Change = Change;
    *L.OffsetEdit = OffsetEdit;
    *L.Offset = Offset;
    *L.Round = Round;
  }

  MakeLabel(TabIncrement, 8, 12, QStringLiteral("Desired Increment:"));
  EIncrement = MakeControl<TEdit>(TabIncrement, 8, 30, 130, 21);
  EIncrement->OnChange = [this](TObject*) { EIncrementChange(); };
  BIncre = MakeControl<TButton>(TabIncrement, 146, 28, 80, 25, QStringLiteral("&Change..."));
  BIncre->OnClick = [this](TObject*) {
    if (!TheAxis)
      return;
    // Program code may free the page while the dialog waits (its host
    // closed), or its host let go of the axis: the answer then reaches the
    // axis, not this page.
    const TWaitWatch Lives(this);
    if (TAxisIncrement::ChangeIncrement(Owner(), TheAxis) && !Lives.Freed() && TheAxis)
      SetAxisScales();
  };
  CBAutoInc = MakeControl<TCheckBox>(TabIncrement, 8, 60, 140, 19, QStringLiteral("&Automatic"));
  CBAutoInc->OnClick = [this](TObject*) { CBAutoIncClick(); };
  CBShowAll = MakeControl<TCheckBox>(TabIncrement, 8, 84, 160, 19, QStringLiteral("Show &all labels"));
  CBShowAll->OnClick = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->SetLabelsSeparation(CBShowAll->Checked() ? 0 : 10);
  };
}

void TFormZuzAxis::MakePositionTab()
{
  struct TPlace {
    const char* Caption;
    int32_t Min, Max;
    TEdit** Edit;
    TUpDown** UpDown;
  };
  const TPlace Places[] = {
      {"&Position %:", -1000, 1000, &EPos, &UDPos},
      {"St&art %:", 0, 100, &EStart, &UDStart},
      {"&End %:", 0, 100, &EEnd, &UDEnd},
      {"&Z %:", 0, 100, &Edit1, &UDZ},
  };
  int32_t Y = 10;
  for (const TPlace& P : Places) {
    TLabel* Caption = MakeLabel(TabPositions, 8, Y + 4, QString::fromLatin1(P.Caption));
    const auto [Edit, UpDown] = MakeEditUpDown(TabPositions, 90, Y, 50, P.Min, P.Max);
    Caption->SetFocusControl(Edit);
    *P.Edit = Edit;
    *P.UpDown = UpDown;
    Y += 28;
  }
  EPos->OnChange = [this](TObject*) {
    if (TheAxis && !CreatingForm)
      TheAxis->SetPositionPercent(TypedUpDownValue(EPos, UDPos));
  };
  EStart->OnChange = [this](TObject*) { EStartChange(); };
  EEnd->OnChange = [this](TObject*) { EEndChange(); };
  Edit1->OnChange = [this](TObject*) {
    if (TheAxis && !CreatingForm)
      TheAxis->SetZPosition(TypedUpDownValue(Edit1, UDZ));
  };
  TLabel* LCBPosUnitsCaption = MakeLabel(TabPositions, 8, Y + 4, QStringLiteral("&Units:"));
  CBPosUnits = MakeListControl<TComboBox>(TabPositions, 90, Y, 90, 21, {"Percent", "Pixels"});
  LCBPosUnitsCaption->SetFocusControl(CBPosUnits);
  CBPosUnits->SetStyle(csDropDownList);
  CBPosUnits->OnChange = [this](TObject*) {
    if (TheAxis && !CreatingForm && CBPosUnits->ItemIndex() >= 0)
      TheAxis->SetPositionUnits(static_cast<TZuzUnits>(CBPosUnits->ItemIndex()));
  };
  Y += 32;
  CBOtherSide = MakeControl<TCheckBox>(TabPositions, 8, Y, 120, 19, QStringLiteral("&Other side"));
  CBOtherSide->OnClick = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->SetOtherSide(CBOtherSide->Checked());
  };
  CBHorizAxis = MakeControl<TCheckBox>(TabPositions, 8, Y + 24, 120, 19, QStringLiteral("&Horizontal"));
  CBHorizAxis->OnClick = [this](TObject*) {
    // Only a custom axis may turn; a sub-axis follows its master.
    if (!TheAxis || IsFilling() || TheAxis->ParentChart()->Axes().IndexOf(TheAxis) < 6)
      return;
    TheAxis->SetHorizontal(CBHorizAxis->Checked());
    if (NotifyCustom)
      NotifyCustom(TheAxis);
  };
}

bool TFormZuzAxis::IsFilling() const { return CreatingForm || IChangingAuto; }

bool TFormZuzAxis::IsCustomEntry() const { return LBAxes->ItemIndex() > 5; }

void TFormZuzAxis::DoShow()
{
  TForm::DoShow();
  if (!TheAxis)
    return;
  const TPageFilling Filling(CreatingForm);
  ListAxes();
  PageAxis->SetActivePage(TabScales);
  PageLabels->SetActivePage(TabLabStyle);
  PageTitle->SetActivePage(TabTitleStyle);
  PageAxisChange();
}

void TFormZuzAxis::ListAxes()
{
  TCustomAxisPanel* Chart = TheAxis->ParentChart();
  ZuzAddAxes(Chart, LBAxes->Items(), true);
  SetAxisIndex();
  AddSubAxes();
  CBShow->SetChecked(Chart->Axes().Visible());
  CBAxisBeh->SetChecked(Chart->Axes().Behind());
}

void TFormZuzAxis::SetAxisIndex() { LBAxes->SetItemIndex(AxisEntry(TheAxis)); }

int32_t TFormZuzAxis::AxisEntry(const TChartAxis* Axis) const
{
  if (!Axis)
    return -1;
  TCustomAxisPanel* Chart = Axis->ParentChart();
  const TChartAxis* const Standard[] = {Chart->LeftAxis(),   Chart->RightAxis(), Chart->TopAxis(),
                                        Chart->BottomAxis(), Chart->DepthAxis(), Chart->DepthTopAxis()};
  for (int32_t I = 0; I < 6; ++I) {
    if (Standard[I] == Axis)
      return I;
  }
  return Chart->Axes().IndexOf(Axis);
}

TChartAxis* TFormZuzAxis::SelectedMainAxis() const
{
  return TheAxis ? SelectedMainAxis(TheAxis->ParentChart()) : nullptr;
}

TChartAxis* TFormZuzAxis::SelectedMainAxis(TCustomAxisPanel* Chart) const
{
  const int32_t Index = LBAxes->ItemIndex();
  switch (Index) {
  case 0:
    return Chart->LeftAxis();
  case 1:
    return Chart->RightAxis();
  case 2:
    return Chart->TopAxis();
  case 3:
    return Chart->BottomAxis();
  case 4:
    return Chart->DepthAxis();
  case 5:
    return Chart->DepthTopAxis();
  default:
    break;
  }
  return Index > 5 && Index < Chart->Axes().Count() ? Chart->Axes().Get(Index) : nullptr;
}

void TFormZuzAxis::AddSubAxes()
{
  ListSubAxes(TheAxis, nullptr);
  BDeleteSub->SetEnabled(false);
}

int32_t TFormZuzAxis::ListSubAxes(const TChartAxis* Master, const TChartAxis* Gone)
{
  LBSubAxis->Clear();
  TChartCustomAxes* Subs = Master ? Master->SubAxesIfAny() : nullptr;
  if (!Subs)
    return -1;
  int32_t GoneAt = -1;
  for (int32_t I = 0; I < Subs->Count(); ++I) {
    if (Subs->Get(I) == Gone) {
      GoneAt = I;
      continue;
    }
    LBSubAxis->Items()->AddObject(IntToStr(LBSubAxis->Count()), Subs->Get(I));
  }
  return GoneAt;
}

void TFormZuzAxis::PageAxisChange()
{
  if (!TheAxis) {
    // The host let go of the axis: the pen and shape editors made for it
    // would go on writing into it.
    if (FEditorsAxis)
      PointEditorsAt(nullptr);
    return;
  }
  ListenToChartOf(TheAxis);
  // Showing an axis never writes it: the rounded up-down positions would.
  const TPageFilling Filling(CreatingForm);
  // Every editor made so far, not only the active tab's, follows the axis
  // shown.
  if (FEditorsAxis != TheAxis)
    PointEditorsAt(TheAxis);
  TTabSheet* Active = PageAxis->ActivePage();
  if (Active == TabLabels)
    SetAxisLabels();
  else if (Active == TabScales)
    SetAxisScales();
  else if (Active == TabTitle)
    SetAxisTitle();
  else if (Active == TabTicks)
    SetAxisTicks();
  else if (Active == TabGrids)
    SetAxisGrids();
  else if (Active == TabPositions)
    SetAxisPositions();
  else if (Active == TabItems)
    SetAxisItems();
  else if (Active == TabAxisBorder)
    ShowAxisPen();
  BDelete->SetEnabled(IsCustomEntry());
  CBVisible->SetChecked(TheAxis->Visible());
  CBLabelAlign->SetChecked(TheAxis->LabelsAlign() == alDefault);
  CBLabelAlign->SetEnabled(!TheAxis->Horizontal() && !TheAxis->IsDepthAxis());
  CBImages->SetChecked(TheAxis->Texts()->UseImages());
}

// ---- Axis lists -------------------------------------------------------------

void TFormZuzAxis::LBAxesClick()
{
  TChartAxis* Axis = SelectedMainAxis();
  if (!Axis)
    return;
  TheAxis = Axis;
  AddSubAxes();
  const TPageFilling Filling(CreatingForm);
  PageAxisChange();
}

void TFormZuzAxis::LBSubAxisClick()
{
  const int32_t Index = LBSubAxis->ItemIndex();
  BDeleteSub->SetEnabled(Index >= 0);
  if (Index < 0) {
    LBAxesClick();
    return;
  }
  TheAxis = static_cast<TChartAxis*>(LBSubAxis->Items()->Objects(Index));
  const TPageFilling Filling(CreatingForm);
  PageAxisChange();
}

void TFormZuzAxis::BAddClick()
{
  if (!TheAxis)
    return;
  TCustomAxisPanel* Chart = TheAxis->ParentChart();
  TheAxis = TChartAxis::Create(Chart);
  ZuzAddAxes(Chart, LBAxes->Items(), true);
  SetAxisIndex();
  PageAxisChange();
  AxesChanged();
}

void TFormZuzAxis::BDeleteClick()
{
  // The custom axis chosen in the list goes, also while one of its
  // sub-axes is being edited: freeing TheAxis then would drop the sub-axis
  // and the custom axis' row together.
  const int32_t Index = LBAxes->ItemIndex();
  if (Index <= 5)
    return;
  TChartAxis* Custom = SelectedMainAxis();
  if (!Custom)
    return;
  TCustomAxisPanel* Chart = Custom->ParentChart();
  LBAxes->SetItemIndex(Index - 1);
  TChartAxis* const Next = SelectedMainAxis(Chart);
  PointEditorsAt(Next);
  TheAxis = nullptr;
  {
    IFreeingAxis = true;
    const auto Done = qScopeGuard([this] { IFreeingAxis = false; });
    delete Custom;
  }
  LBAxes->Items()->Delete(Index);
  LBAxes->SetItemIndex(Index - 1);
  TheAxis = Next;
  LBAxesClick();
  AxesChanged();
}

void TFormZuzAxis::BAddSubClick()
{
  TChartAxis* Master = SelectedMainAxis();
  if (!Master)
    return;
  const int32_t Count = Master->SubAxes()->Count();
  TheAxis = Master->SubAxes()->Add();
  LBSubAxis->Items()->AddObject(IntToStr(Count), TheAxis);
  LBSubAxis->SetItemIndex(LBSubAxis->Count() - 1);
  LBSubAxisClick();
  AxesChanged();
}

void TFormZuzAxis::BDeleteSubClick()
{
  const int32_t Index = LBSubAxis->ItemIndex();
  if (Index < 0)
    return;
  auto* Sub = static_cast<TChartAxis*>(LBSubAxis->Items()->Objects(Index));
  TCustomAxisPanel* Chart = Sub->ParentChart();
  PointEditorsAt(Index > 0 ? static_cast<TChartAxis*>(LBSubAxis->Items()->Objects(Index - 1))
                           : SelectedMainAxis(Chart));
  TheAxis = nullptr;
  {
    IFreeingAxis = true;
    const auto Done = qScopeGuard([this] { IFreeingAxis = false; });
    delete Sub;
  }
  LBSubAxis->Items()->Delete(Index);
  LBSubAxis->SetItemIndex(Index - 1);
  TheAxis = SelectedMainAxis(Chart);
  LBSubAxisClick();
  AxesChanged();
}

void TFormZuzAxis::ListenToChartOf(TChartAxis* Axis)
{
  if (!Axis || !Axis->ParentChart())
    return;
  TCustomAxisPanel* const Before = FListedChart;
  MoveChartListener(this, this, FListedChart, Axis->ParentChart());
  if (!Before || Before == FListedChart)
    return;
  // A host pointed the page at an axis of another chart: rows of the chart
  // left would hand a click its axes, which it frees without a word here.
  const TPageFilling Filling(CreatingForm);
  ListAxes();
}

void TFormZuzAxis::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove || !FListedChart || AComponent != FListedChart)
    return;
  // The chart takes every axis with it, without a word for each.
  ForgetFreedChart(FListedChart, AComponent);
  PointEditorsAt(nullptr);
  TheAxis = nullptr;
  FListedMain = nullptr;
  LBSubAxis->Clear();
  LBAxes->Clear();
}

void TFormZuzAxis::ZuzEvent(TZuzEvent* Event)
{
  const auto* E = dynamic_cast<const TZuzAxisLeavingEvent*>(Event);
  if (!E || IFreeingAxis || !FListedChart || (ComponentState() & csDestroying))
    return;
  const TPageFilling Leaving(IAxisLeaving);
  for (int32_t I = 0; I < LBSubAxis->Count(); ++I) {
    if (LBSubAxis->Items()->Objects(I) == E->Axis) {
      SubAxisLeaving(E->Axis);
      return;
    }
  }
  // A sub-axis edited without a row of its own: the page opened on it, the
  // chart editor's tree chose it, a host pointed the page at it.
  if (E->Axis == TheAxis && E->Axis->MasterAxis()) {
    UnlistedSubAxisLeaving(E->Axis);
    return;
  }
  MainAxisLeaving(E->Axis);
}

void TFormZuzAxis::UnlistedSubAxisLeaving(const TChartAxis* Gone)
{
  TChartAxis* const Master = Gone->MasterAxis();
  TChartAxis* Main = Master;
  while (Main->MasterAxis())
    Main = Main->MasterAxis();
  if (LBAxes->Count() > 0)
    LBAxes->SetItemIndex(AxisEntry(Main));
  if (!Master->SubAxesIfAny()) {
    // Its master is being freed too and, from its row, picks the axis to
    // show.
    SubAxisLeaving(Gone);
    return;
  }
  // Its master's row is shown, as in the chart editor's tree, with the
  // sub-axes left beside it.
  PointEditorsAt(Master);
  TheAxis = Master;
  ListSubAxes(Main, Gone);
  LBSubAxis->SetItemIndex(LBSubAxis->Items()->IndexOfObject(Master));
  BDeleteSub->SetEnabled(LBSubAxis->ItemIndex() >= 0);
  const TPageFilling Filling(CreatingForm);
  PageAxisChange();
}

void TFormZuzAxis::SubAxisLeaving(const TChartAxis* Gone)
{
  TChartAxis* const Master = Gone->MasterAxis();
  // A custom axis frees its sub-axes while its own parts are already gone:
  // nothing may show it now; its own leaving follows and picks the axis
  // to show.
  if (!Master || !Master->SubAxesIfAny()) {
    LBSubAxis->Clear();
    BDeleteSub->SetEnabled(false);
    if (TheAxis == Gone) {
      PointEditorsAt(nullptr);
      TheAxis = nullptr;
      FListedMain = Master;
    }
    return;
  }
  // As the page's own "-": the sub-axis before the one gone, else its
  // master, is shown; the rest keep their place and are numbered anew.
  TChartAxis* Kept = TheAxis == Gone ? nullptr : TheAxis;
  const int32_t GoneAt = ListSubAxes(Master, Gone);
  if (!Kept) {
    const int32_t Before = GoneAt - 1;
    Kept = Before >= 0 ? static_cast<TChartAxis*>(LBSubAxis->Items()->Objects(Before)) : Master;
    PointEditorsAt(Kept);
    TheAxis = Kept;
    LBSubAxis->SetItemIndex(Before);
    BDeleteSub->SetEnabled(Before >= 0);
    const TPageFilling Filling(CreatingForm);
    PageAxisChange();
    return;
  }
  LBSubAxis->SetItemIndex(LBSubAxis->Items()->IndexOfObject(Kept));
  BDeleteSub->SetEnabled(LBSubAxis->ItemIndex() >= 0);
}

void TFormZuzAxis::MainAxisLeaving(const TChartAxis* Gone)
{
  TCustomAxisPanel* const Chart = FListedChart;
  // The axis chosen in the list: the one edited, or the master of the
  // sub-axis edited (none when that sub-axis went with its master).
  TChartAxis* const Shown = !TheAxis ? FListedMain : TheAxis->MasterAxis() ? TheAxis->MasterAxis() : TheAxis;
  if (Gone == FListedMain)
    FListedMain = nullptr;
  if (Gone != Shown) {
    // The custom axes after the one gone move up a place: the list names
    // them anew and keeps the shown axis chosen.
    if (LBAxes->Count() > 0 && Shown) {
      const TPageFilling Filling(CreatingForm);
      ZuzAddAxes(Chart, LBAxes->Items(), true);
      LBAxes->SetItemIndex(AxisEntry(Shown));
    }
    return;
  }
  // The shown axis goes: as the page's own "-", the entry before it is
  // shown.
  const int32_t Index = LBAxes->ItemIndex();
  PointEditorsAt(nullptr);
  TheAxis = nullptr;
  FListedMain = nullptr;
  LBSubAxis->Clear();
  BDeleteSub->SetEnabled(false);
  if (LBAxes->Count() == 0)
    return;
  {
    const TPageFilling Filling(CreatingForm);
    ZuzAddAxes(Chart, LBAxes->Items(), true);
  }
  LBAxes->SetItemIndex(std::clamp(Index - 1, 0, LBAxes->Count() - 1));
  TChartAxis* const Next = SelectedMainAxis(Chart);
  PointEditorsAt(Next);
  TheAxis = Next;
  LBAxesClick();
}

void TFormZuzAxis::AxesChanged()
{
  if (OnAxesChanged)
    OnAxesChanged(this);
}

// ---- Scales tab -------------------------------------------------------------

void TFormZuzAxis::SetScaleEdit(TEdit* Edit, double Value)
{
  if (!TheAxis->IsDateTime())
    Edit->SetText(FloatToStr(Value));
  else if (Value > FirstDateDay && Value < LastDateDay)
    Edit->SetText(DateTimeToStr(Value));
  else
    Edit->SetText(TimeToStr(Value));
}

void TFormZuzAxis::SetAxisScales()
{
  TChartAxis* A = TheAxis;
  const bool DateTime = A->IsDateTime();
  {
    // The shown text may round the increment (1/3 shows 15 digits): read
    // back it would change the axis that is only being shown.
    const TPageFilling Filling(IChangingAuto, TPageFilling::RestoreAtEnd);
    EIncrement->SetText(GetIncrementText(this, A->Increment(), DateTime, A->ExactDateTime(), A->AxisValuesFormat()));
  }
  EIncrement->SetEnabled(!DateTime);
  CBAutoInc->SetChecked(A->Increment() == 0);
  CBAutoInc->SetEnabled(!CBAutoInc->Checked());
  {
    const TPageFilling Filling(IChangingAuto);
    SetScaleEdit(EAxisMin, A->Minimum());
    SetScaleEdit(EAxisMax, A->Maximum());
    EAxisMin->SetEnabled(!DateTime);
    EAxisMax->SetEnabled(!DateTime);
    CBAutomatic->SetChecked(A->Automatic());
    CBAutoMax->SetChecked(A->AutomaticMaximum());
    CBAutoMin->SetChecked(A->AutomaticMinimum());
    UDMaxOff->SetPosition(A->MaximumOffset());
    UDMinOff->SetPosition(A->MinimumOffset());
    CBMaxRound->SetChecked(A->MaximumRound());
    CBMinRound->SetChecked(A->MinimumRound());
    CBMaxRound->SetEnabled(A->AutomaticMaximum());
    CBMinRound->SetEnabled(A->AutomaticMinimum());
    CBLogarithmic->SetChecked(A->Logarithmic());
    CBLogarithmic->SetEnabled(!A->IsDepthAxis());
    LogE->SetChecked(A->LogarithmicBase() == EulerNumber());
    CBInverted->SetChecked(A->Inverted());
    CBVisible->SetChecked(A->Visible());
    CBShowAll->SetChecked(A->LabelsSeparation() == 0);
  }
  // The base edit is guarded by CreatingForm alone; showing the base must
  // not write it back.
  {
    const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
    ELogBase->SetText(FloatToStr(A->LogarithmicBase()));
  }
  EnableLogBaseControls();
}

void TFormZuzAxis::CBAutomaticClick()
{
  if (!TheAxis || IChangingAuto)
    return;
  TheAxis->SetAutomatic(CBAutomatic->Checked());
  if (TheAxis->Automatic()) {
    TheAxis->AdjustMaxMin();
  } else {
    TheAxis->SetAutomaticMaximum(false);
    TheAxis->SetAutomaticMinimum(false);
  }
  SetAxisScales();
}

void TFormZuzAxis::AutoLimitClick(TCheckBox* Box)
{
  if (!TheAxis || IChangingAuto)
    return;
  if (Box == CBAutoMin) {
    TheAxis->SetAutomaticMinimum(Box->Checked());
    CBMinRound->SetEnabled(Box->Checked());
  } else {
    TheAxis->SetAutomaticMaximum(Box->Checked());
    CBMaxRound->SetEnabled(Box->Checked());
  }
  TheAxis->AdjustMaxMin();
  SetAxisScales();
}

void TFormZuzAxis::TypedLimit(bool IsMax)
{
  if (!TheAxis || IChangingAuto)
    return;
  const double Current = IsMax ? TheAxis->Maximum() : TheAxis->Minimum();
  const double Value = TypedNumber(IsMax ? EAxisMax : EAxisMin, Current);
  if (Value == Current && !std::isnan(Current))
    return;
  const TPageFilling Filling(IChangingAuto);
  // A limit of its own takes the whole axis off automatic, also when the
  // axis then refuses the value: the Options page's box shows so.
  const auto ShowAutomatic = qScopeGuard([this] { CBAutomatic->SetChecked(TheAxis->Automatic()); });
  if (IsMax) {
    CBAutoMax->SetChecked(false);
    CBMaxRound->SetEnabled(false);
    TheAxis->SetAutomaticMaximum(false);
    TheAxis->SetMaximum(Value);
  } else {
    CBAutoMin->SetChecked(false);
    CBMinRound->SetEnabled(false);
    TheAxis->SetAutomaticMinimum(false);
    TheAxis->SetMinimum(Value);
  }
}

void TFormZuzAxis::EditAxisMaxMin(bool IsMax)
{
  if (!TheAxis)
    return;
  std::unique_ptr<TAxisMaxMin> Dialog(new TAxisMaxMin(this));
  auto* Chart = dynamic_cast<TCustomChart*>(TheAxis->ParentChart());
  Dialog->SetCaption((IsMax ? ZuzMsg_Maximum : ZuzMsg_Minimum) + QLatin1Char(' ') +
                     (Chart ? Chart->AxisTitleOrName(TheAxis) : String()));
  Dialog->IsDateTime = TheAxis->IsDateTime();
  Dialog->MaxMin = IsMax ? TheAxis->Maximum() : TheAxis->Minimum();
  ZuzTranslateControl(Dialog.get());
  // Program code may free the axis, or its chart, while the dialog waits:
  // the page then shows another axis, which must not take the answer. It
  // may free the page too, and the dialog with it.
  const TAxisHold Held(TheAxis);
  if (ZuzShowOwnedDialog(Dialog) != mrOk || !Held.Get() || Held.Get() != TheAxis)
    return;
  if (IsMax)
    TheAxis->SetMaximum(Dialog->MaxMin);
  else
    TheAxis->SetMinimum(Dialog->MaxMin);
  // The box's own click turns the automatic limit off and recalculates.
  (IsMax ? CBAutoMax : CBAutoMin)->SetChecked(false);
  SetAxisScales();
}

void TFormZuzAxis::CBLogarithmicClick()
{
  if (!TheAxis || IsFilling())
    return;
  const auto Last = qScopeGuard([this] { EnableLogBaseControls(); });
  try {
    TheAxis->SetLogarithmic(CBLogarithmic->Checked());
  } catch (const AxisException&) {
    TheAxis->SetLogarithmic(false);
    {
      const TPageFilling Filling(IChangingAuto);
      CBLogarithmic->SetChecked(false);
    }
    throw;
  }
}

void TFormZuzAxis::EnableLogBaseControls()
{
  ELogBase->SetEnabled(CBLogarithmic->Checked() && CBLogarithmic->Enabled());
  LogE->SetEnabled(ELogBase->Enabled());
}

void TFormZuzAxis::ELogBaseChange()
{
  if (!TheAxis || CreatingForm)
    return;
  const double Value = TypedNumber(ELogBase, TheAxis->LogarithmicBase());
  if (Value == 1 || Value == 0)
    return;
  TheAxis->SetLogarithmicBase(Value);
  const bool IsE = TheAxis->LogarithmicBase() == EulerNumber();
  {
    const TPageFilling Filling(IChangingAuto);
    LogE->SetChecked(IsE);
  }
  LogE->SetEnabled(!IsE && ELogBase->Enabled());
}

void TFormZuzAxis::LogEClick()
{
  // A click on the box checked while the base already is e (as the page
  // shows it) unchecks it first: e is written all the same.
  if (!TheAxis || IsFilling())
    return;
  ELogBase->SetText(FloatToStr(EulerNumber()));
  // The text holds 15 digits, one short of e itself.
  TheAxis->SetLogarithmicBase(EulerNumber());
  {
    const TPageFilling Filling(IChangingAuto);
    LogE->SetChecked(true);
  }
  LogE->SetEnabled(false);
}

void TFormZuzAxis::EIncrementChange()
{
  if (!TheAxis || IChangingAuto)
    return;
  TheAxis->SetIncrement(TypedNumber(EIncrement, TheAxis->Increment()));
  const bool Auto = TheAxis->Increment() == 0;
  {
    const TPageFilling Filling(IChangingAuto);
    CBAutoInc->SetChecked(Auto);
  }
  CBAutoInc->SetEnabled(!Auto);
}

void TFormZuzAxis::CBAutoIncClick()
{
  if (!TheAxis || IsFilling())
    return;
  if (CBAutoInc->Checked() && TheAxis->Increment() != 0) {
    TheAxis->SetIncrement(0);
    SetAxisScales();
  }
}

// ---- Position tab -----------------------------------------------------------

void TFormZuzAxis::SetAxisPositions()
{
  TChartAxis* A = TheAxis;
  UDPos->SetPosition(RoundInt32(A->PositionPercent()));
  UDStart->SetPosition(RoundInt32(A->StartPosition()));
  UDEnd->SetPosition(RoundInt32(A->EndPosition()));
  UDZ->SetPosition(RoundInt32(A->ZPosition()));
  CBPosUnits->SetItemIndex(A->PositionUnits());
  {
    const TPageFilling Filling(IChangingAuto);
    CBOtherSide->SetChecked(A->OtherSide());
    CBHorizAxis->SetChecked(A->Horizontal());
  }
  CBOtherSide->SetEnabled(IsCustomEntry());
  CBHorizAxis->SetEnabled(IsCustomEntry());
  UDZ->SetEnabled(!A->IsDepthAxis());
  Edit1->SetEnabled(!A->IsDepthAxis());
}

void TFormZuzAxis::EStartChange()
{
  if (!TheAxis || CreatingForm)
    return;
  const int32_t Value = TypedUpDownValue(EStart, UDStart);
  if (Value >= TheAxis->EndPosition()) {
    {
      const TPageFilling Filling(CreatingForm);
      UDStart->SetPosition(RoundInt32(TheAxis->StartPosition()));
    }
    return;
  }
  TheAxis->SetStartPosition(Value);
}

void TFormZuzAxis::EEndChange()
{
  if (!TheAxis || CreatingForm)
    return;
  const int32_t Value = TypedUpDownValue(EEnd, UDEnd);
  if (Value <= TheAxis->StartPosition()) {
    {
      const TPageFilling Filling(CreatingForm);
      UDEnd->SetPosition(RoundInt32(TheAxis->EndPosition()));
    }
    return;
  }
  TheAxis->SetEndPosition(Value);
}
