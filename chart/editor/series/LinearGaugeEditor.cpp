/*
 * Builds and runs the settings page of a gauge with a minimum-maximum scale. The constructor makes
 * the sheets and wires the controls to write straight to the gauge; FormShow reads the gauge back
 * into them with CreatingForm raised, so that filling writes nothing. The pen, font and pointer
 * pages of the part tabs wait until PageChange meets their empty sheet. Two watches report an axis
 * or a range that leaves, and AxisLeaving and LetGoOf then delete the embedded editors standing on
 * it. Showing, adding and deleting ranges end in RangeClick, which ties the range controls to the
 * list's selection.
 */
#include "chart/editor/series/LinearGaugeEditor.h"

#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/ChartListening.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/series/ControlPosition.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/gauges/CustomGaugeMinMax.h"
#include "chart/gauges/LinearGauge.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <cmath>

namespace LinearGaugeEditorLocal {

// The reference exists for its initialiser: the class is registered while the program sets up its
// statics, and nothing here reads the name afterwards, hence maybe_unused.
[[maybe_unused]] const TClassInfo& LinearGaugeEditorClass =
    PublishClass<TLinearGaugeEditor>("TLinearGaugeEditor", "TNumericGaugeEditor");

} // namespace LinearGaugeEditorLocal

// PageOptions, PageControl1 and TabValue are inherited, so the base constructor must have made
// them before the sheets and the value panel can be placed on them. The handlers are wired last,
// once the controls they capture or read exist.
TLinearGaugeEditor::TLinearGaugeEditor(TComponent* AOwner) : TNumericGaugeEditor(AOwner)
{
  TabArea = AddTabSheet(PageOptions, QStringLiteral("Area"));
  TabMaxIndicator = AddTabSheet(PageOptions, QStringLiteral("Max. Indicator"));
  TabHand = AddTabSheet(PageOptions, QStringLiteral("Hand"));
  TabAxis = AddTabSheet(PageControl1, QStringLiteral("Axis"));
  TabRanges = AddTabSheet(PageControl1, QStringLiteral("Ranges"));

  PanelGaugeValue = MakeControl<TPanel>(TabValue, 0, 68, 380, 60);
  PanelGaugeValue->SetBevelOuter(bvNone);
  LAxisTitle = MakeLabel(PanelGaugeValue, 8, 8, QStringLiteral("Axis &Title:"));
  EAxisTitle = MakeControl<TEdit>(PanelGaugeValue, 80, 4, 140, 21);
  LAxisTitle->SetFocusControl(EAxisTitle);
  CBUseColorPalette = MakeControl<TCheckBox>(PanelGaugeValue, 8, 34, 140, 17, QStringLiteral("Use Color Palette"));

  PageAxis = MakeControl<TPageControl>(TabAxis, 0, 0, 390, 260);
  PageAxis->SetAlign(alClient);
  TabScale = AddTabSheet(PageAxis, QStringLiteral("Scale"));
  TabLabels = AddTabSheet(PageAxis, QStringLiteral("Labels"));
  TabTitle = AddTabSheet(PageAxis, QStringLiteral("Title"));
  TabAxisLine = AddTabSheet(PageAxis, QStringLiteral("Axis"));
  TabTicks = AddTabSheet(PageAxis, QStringLiteral("Ticks"));
  TabMinor = AddTabSheet(PageAxis, QStringLiteral("Minor"));
  TLabel* LMax = MakeLabel(TabScale, 8, 12, QStringLiteral("M&aximum:"));
  EMax = MakeControl<TEdit>(TabScale, 80, 8, 80, 21);
  LMax->SetFocusControl(EMax);
  TLabel* LMin = MakeLabel(TabScale, 8, 40, QStringLiteral("M&inimum:"));
  EMin = MakeControl<TEdit>(TabScale, 80, 36, 80, 21);
  LMin->SetFocusControl(EMin);
  TLabel* LIncr = MakeLabel(TabScale, 8, 68, QStringLiteral("&Increment:"));
  EIncr = MakeControl<TEdit>(TabScale, 80, 64, 80, 21);
  LIncr->SetFocusControl(EIncr);
  TPanel* LabelsTop = MakeEdgePanel(this, TabLabels, alTop, 34);
  TLabel* LFormat = MakeLabel(LabelsTop, 8, 10, QStringLiteral("&Format:"));
  EFormat = MakeControl<TEdit>(LabelsTop, 60, 6, 100, 21);
  LFormat->SetFocusControl(EFormat);
  CBLabels = MakeControl<TCheckBox>(LabelsTop, 176, 8, 80, 17, QStringLiteral("&Visible"));
  TPanel* TicksTop = MakeEdgePanel(this, TabTicks, alTop, 34);
  std::tie(ETicks, UDTicks) = MakeLabelledEditUpDown(TicksTop, 8, 6, QStringLiteral("&Count:"), 50, 0, 100);
  std::tie(ETicksDist, UDTicksDist) = MakeLabelledEditUpDown(TicksTop, 140, 6, QStringLiteral("&Length:"), 50, 0, 100);
  TPanel* MinorTop = MakeEdgePanel(this, TabMinor, alTop, 34);
  std::tie(EMinor, UDMinorCount) = MakeLabelledEditUpDown(MinorTop, 8, 6, QStringLiteral("&Count:"), 50, 0, 100);
  std::tie(EMinLength, UDMinorSize) = MakeLabelledEditUpDown(MinorTop, 140, 6, QStringLiteral("&Length:"), 50, 0, 100);

  TPanel* RangesLeft = MakeEdgePanel(this, TabRanges, alLeft, 70);
  TPanel* RangeButtons = MakeEdgePanel(this, RangesLeft, alTop, 28);
  SBAddRange = MakeControl<TSpeedButton>(RangeButtons, 4, 3, 23, 22, QStringLiteral("+"));
  SBAddRange->SetHint(QStringLiteral("Add Animation"));
  BDeleteRange = MakeControl<TSpeedButton>(RangeButtons, 30, 3, 23, 22, QStringLiteral("-"));
  BDeleteRange->SetHint(QStringLiteral("Delete"));
  LBRanges = MakeControl<TListBox>(RangesLeft, 0, 28, 70, 200);
  LBRanges->SetAlign(alClient);
  PanelRange = MakeControl<TPanel>(TabRanges, 70, 0, 320, 260);
  PanelRange->SetAlign(alClient);
  PanelRange->SetBevelOuter(bvNone);
  PanelRangeValues = MakeEdgePanel(this, PanelRange, alTop, 60);
  std::tie(EStartRange, UDStartRange) =
      MakeLabelledEditUpDown(PanelRangeValues, 8, 4, QStringLiteral("St&art value:"), 70, -32000, 32000);
  std::tie(EEndRange, UDEndRange) =
      MakeLabelledEditUpDown(PanelRangeValues, 8, 32, QStringLiteral("&End value:"), 70, -32000, 32000);
  // The start and end edits are read back with TryStrToFloat, which takes no thousands separator:
  // a position shown as "12,000" would not convert, and the range would keep its old value.
  UDStartRange->SetThousands(false);
  UDEndRange->SetThousands(false);
  CBSpiralled = MakeControl<TCheckBox>(PanelRangeValues, 160, 8, 90, 17, QStringLiteral("&Spiralled"));
  // Ticked before OnClick is wired below, so this starting state is written to no range;
  // RangeClick replaces it with the chosen range's own setting.
  CBSpiralled->SetChecked(true);
  std::tie(ERangePos, UDRangePos) =
      MakeLabelledEditUpDown(PanelRangeValues, 160, 32, QStringLiteral("&Position:"), 56, 0, 100);

  // The title belongs to the horizontal axis, not to the gauge itself, so typing has an effect
  // only on a linear gauge that has such an axis.
  EAxisTitle->OnChange = [this](TObject*) {
    auto* L = dynamic_cast<TLinearGauge*>(Gauge);
    if (L && CanWriteShowing() && L->GetHorizAxis())
      L->GetHorizAxis()->Title()->SetCaption(EAxisTitle->Text());
  };
  CBUseColorPalette->OnClick = [this](TObject*) {
    if (auto* L = dynamic_cast<TLinearGauge*>(Gauge); L && CanWriteShowing())
      L->SetUseValuePalette(CBUseColorPalette->Checked());
  };
  // The scale edits take only text that converts. A circular gauge lifts
  // its value to a new minimum above it: the value field shows that.
  const auto ScaleEdit = [this](TEdit* E, void (*Write)(TCustomGaugeMinMax*, double)) {
    // E and Write are captured by value because ScaleEdit is a local of the constructor and the
    // handler outlives it. The value is compared before and after the write: on a gauge that lifts
    // its value, 20 with a new minimum of 50 becomes 50, the two differ, and ShowValue brings the
    // value field up to date. Text such as "-" does not convert and leaves the scale alone.
    E->OnChange = [this, E, Write](TObject*) {
      double V = 0;
      if (!CustomGauge() || !CanWriteShowing() || !TryStrToFloat(E->Text(), V))
        return;
      const double Before = Gauge->Value();
      Write(CustomGauge(), V);
      if (Gauge->Value() != Before)
        ShowValue();
    };
  };
  ScaleEdit(EMax, [](TCustomGaugeMinMax* G, double V) { G->SetMaximum(V); });
  ScaleEdit(EMin, [](TCustomGaugeMinMax* G, double V) { G->SetMinimum(V); });

  // The increment is kept by the axis and not by the gauge, so with no axis the typed number goes
  // nowhere.
  ScaleEdit(EIncr, [](TCustomGaugeMinMax* G, double V) {
    if (TChartAxis* A = G->Axis())
      A->SetIncrement(V);
  });
  EFormat->OnChange = [this](TObject*) {
    if (CanWriteShowing())
      Gauge->SetValueFormat(EFormat->Text());
  };
  // Unlike the edits around it, this box does not need the page to be showing; CreatingForm alone
  // keeps FormShow's filling from being written back.
  CBLabels->OnClick = [this](TObject*) {
    if (CustomGauge() && !CreatingForm && CustomGauge()->Axis())
      CustomGauge()->Axis()->SetLabels(CBLabels->Checked());
  };
  ETicks->OnChange = [this](TObject*) {
    if (CustomGauge() && CanWriteShowing())
      CustomGauge()->Ticks()->SetVertSize(TypedUpDownValue(ETicks, UDTicks));
  };
  ETicksDist->OnChange = [this](TObject*) {
    if (CustomGauge() && CanWriteShowing())
      CustomGauge()->SetMinorDist(TypedUpDownValue(ETicksDist, UDTicksDist));
  };
  EMinor->OnChange = [this](TObject*) {
    if (CustomGauge() && CanWriteShowing() && CustomGauge()->Axis())
      CustomGauge()->Axis()->SetMinorTickCount(TypedUpDownValue(EMinor, UDMinorCount));
  };
  EMinLength->OnChange = [this](TObject*) {
    if (CustomGauge() && CanWriteShowing())
      CustomGauge()->MinorTicks()->SetVertSize(TypedUpDownValue(EMinLength, UDMinorSize));
  };

  LBRanges->OnClick = [this](TObject*) { RangeClick(); };
  SBAddRange->OnClick = [this](TObject*) { AddRange(); };
  BDeleteRange->OnClick = [this](TObject*) { DeleteRange(); };
  // The list position, not the number shown in it, is the index into Ranges. When range 2 of 0 to
  // 4 is deleted, the entry reading "3" moves to position 2 and still finds its range, which moved
  // likewise. The handlers below take a copy of this lambda, since the local ends with the
  // constructor.
  const auto SelectedRange = [this]() -> TGaugeRange* {
    TCustomGaugeMinMax* G = CustomGauge();
    const int32_t I = LBRanges->ItemIndex();
    return G && I >= 0 && I < G->Ranges()->Count() ? G->Ranges()->Get(I) : nullptr;
  };
  EStartRange->OnChange = [this, SelectedRange](TObject*) {
    double V = 0;
    if (TGaugeRange* R = SelectedRange(); R && CanWriteShowing() && TryStrToFloat(EStartRange->Text(), V))
      R->SetStartValue(V);
  };
  EEndRange->OnChange = [this, SelectedRange](TObject*) {
    double V = 0;
    if (TGaugeRange* R = SelectedRange(); R && CanWriteShowing() && TryStrToFloat(EEndRange->Text(), V))
      R->SetEndValue(V);
  };
  CBSpiralled->OnClick = [this, SelectedRange](TObject*) {
    if (TGaugeRange* R = SelectedRange(); R && CanWriteShowing())
      R->Format()->SetSpiralled(CBSpiralled->Checked());
  };
  ERangePos->OnChange = [this, SelectedRange](TObject*) {
    if (TGaugeRange* R = SelectedRange(); R && CanWriteShowing())
      R->Format()->SetPosition(TypedUpDownValue(ERangePos, UDRangePos));
  };
  PageAxis->OnChange = [this](TObject*) {
    if (TTabSheet* Tab = PageAxis->ActivePage())
      PageChange(Tab);
  };
  PageControl1->SetActivePage(TabOptions);
  // Both watches are made here with their callbacks but with nothing to watch yet; FormShow points
  // them at the axis and the ranges of the gauge being shown.
  FAxisWatch = new TAxisLeaveWatch(this, [this] { AxisLeaving(); });
  // FShownRange and IRangeEditor go to LetGoOf by reference, so that it clears the members
  // themselves and no later click meets a deleted editor.
  FRangesWatch = std::make_unique<TItemsLeaveWatch>([this](TCollectionItem* Item) {
    LetGoOf(Item, FShownRange, IRangeEditor, LBRanges, BDeleteRange, PanelRangeValues);
  });
}

// Runs when the watch reports the axis leaving, and also when PageChange or FormShow finds that
// the gauge now answers another axis. The old pages go first, then the watch moves, then the open
// sheet is built again.
void TLinearGaugeEditor::AxisLeaving()
{
  // The title page lets go of the axis itself (it hears the chart too).
  FreeSheetPages({TabLabels, TabAxisLine}, TSheetReach::EmbeddedForms);
  // A gauge freed first (with its chart) is no longer in Tag: nothing is
  // asked of it.
  TCustomGaugeMinMax* G = CustomGauge();
  if (!G || ObjectInTag(this) != static_cast<TObject*>(Gauge))
    return;
  // The watch must move before PageChange runs. PageChange calls back here whenever the watched
  // axis differs from GaugeAxis(), so with the old axis still watched the two would call each
  // other without end.
  FAxisWatch->Watch(G->ParentChart(), GaugeAxis(), G);
  if (TTabSheet* Tab = PageAxis->ActivePage())
    PageChange(Tab);
}

// The watch is given this answer, and PageChange and FormShow compare it with the watched axis.
// All of them must use the same test for "no axis", or the comparison would keep failing and the
// pages be dropped at each visit.
TChartAxis* TLinearGaugeEditor::GaugeAxis() const
{
  TCustomGaugeMinMax* G = CustomGauge();
  return ListedOnItsChart(G) ? G->Axis() : nullptr;
}

// Defaulted here and not in the header, where TItemsLeaveWatch is merely declared: the unique_ptr
// needs the complete type to delete it.
TLinearGaugeEditor::~TLinearGaugeEditor() = default;

// Item->Index() is used as the list position, so this has to be called while the item still stands
// in its collection and while the list has one entry per item in the same order.
void TLinearGaugeEditor::LetGoOf(TCollectionItem* Item, TCollectionItem*& Shown, TSeriesPointerEditor*& Editor,
                                 TListBox* List, TControl* DeleteButton, TWinControl* Panel)
{
  if (!Item)
    List->Items()->Clear();
  else if (const int32_t I = Item->Index(); I >= 0 && I < List->Count())
    List->Items()->Delete(I);
  // Another item's leaving costs the list its entry and nothing more. What follows is for the item
  // being edited, or for the whole collection going.
  if (Item && Item != Shown)
    return;
  delete Editor;
  Editor = nullptr;
  Shown = nullptr;
  List->SetItemIndex(-1);
  DeleteButton->SetEnabled(false);
  Panel->SetEnabled(false);
}

String TLinearGaugeEditor::ClassName() const { return QStringLiteral("TLinearGaugeEditor"); }

// The answer is nullptr both with no gauge and with a gauge that has no minimum-maximum scale, so
// callers need one test for the two cases.
TCustomGaugeMinMax* TLinearGaugeEditor::CustomGauge() const { return dynamic_cast<TCustomGaugeMinMax*>(Gauge); }

// The pointer editor is made anew at each call instead of being pointed at another range. The tab
// open on the old one is read before it is deleted, so that stepping through the ranges stays on
// the same tab.
void TLinearGaugeEditor::RangeClick(int32_t KeptTab)
{
  int32_t OldTab = KeptTab;
  if (IRangeEditor) {
    OldTab = IRangeEditor->PageControl1->ActivePageIndex();
    delete IRangeEditor;
    IRangeEditor = nullptr;
  }
  TCustomGaugeMinMax* G = CustomGauge();
  const int32_t I = LBRanges->ItemIndex();
  if (G && I >= 0 && I < G->Ranges()->Count()) {
    TGaugeRange* R = G->Ranges()->Get(I);
    IRangeEditor = TSeriesPointerEditor::InsertForm(R->Format(), PanelRange);
    FShownRange = R;
    {
      // The handlers of these controls write to the selected range. With CreatingForm not raised,
      // showing a range that starts at 12.5 would write the up-down's whole number back over it.
      const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
      UDStartRange->SetPosition(ControlPosition(R->StartValue()));
      UDEndRange->SetPosition(ControlPosition(R->EndValue()));
      CBSpiralled->SetChecked(R->Format()->Spiralled());
      UDRangePos->SetPosition(R->Format()->Position());
    }
    // Tab 0 is what a new editor is left on, so it needs no step, and an index past the last tab
    // is dropped. PageControl1Change is called so that the editor acts on the tab as if the user
    // had chosen it.
    if (OldTab > 0 && OldTab < IRangeEditor->PageControl1->PageCount()) {
      IRangeEditor->PageControl1->SetActivePageIndex(OldTab);
      IRangeEditor->PageControl1Change();
    }
  }
  // The first two ranges belong to every gauge's design.
  BDeleteRange->SetEnabled(LBRanges->ItemIndex() >= 2);
  // No editor was made if nothing is chosen, so the value controls go off together with it.
  PanelRangeValues->SetEnabled(IRangeEditor != nullptr);
}

void TLinearGaugeEditor::AddRange()
{
  TCustomGaugeMinMax* G = CustomGauge();
  if (!G)
    return;
  // TColor keeps red in its lowest byte and green in the next, so 0x0000FFFF is yellow.
  G->Ranges()->Add(0, 0, static_cast<TColor>(0x0000FFFF));
  // Counted after the range was added, so the entry reads as its index: with two ranges before,
  // Count() is now 3 and the entry is "2".
  LBRanges->Items()->Add(IntToStr(G->Ranges()->Count() - 1));
  LBRanges->SetItemIndex(LBRanges->Count() - 1);
  RangeClick();
}

// This method does not test for the first two ranges itself; they stay because RangeClick disables
// the button while one of them is chosen.
void TLinearGaugeEditor::DeleteRange()
{
  TCustomGaugeMinMax* G = CustomGauge();
  const int32_t I = LBRanges->ItemIndex();
  if (!G || I < 0 || I >= G->Ranges()->Count())
    return;
  // The pointer editor edits the range's format: gone before the range,
  // the tab the user had open on it kept for the range chosen next.
  const int32_t KeptTab = IRangeEditor ? IRangeEditor->PageControl1->ActivePageIndex() : 0;
  delete IRangeEditor;
  IRangeEditor = nullptr;
  // The list loses the range's entry as the range leaves; the items left
  // keep the numbers they were listed with.
  G->Ranges()->Delete(I);
  // The selection stays at the same position, now held by the next range, unless the last one
  // went. Of five ranges, deleting position 1 leaves 1 chosen; deleting position 4 leaves four
  // entries, so 3 is chosen.
  LBRanges->SetItemIndex(I < LBRanges->Count() ? I : I - 1);
  RangeClick(KeptTab);
}

void TLinearGaugeEditor::DropPartPages()
{
  TNumericGaugeEditor::DropPartPages();
  // Only the embedded forms go. The panels at the top of the Labels, Ticks and Minor sheets stay,
  // which is why PageChange looks for fewer than two controls there and not for none.
  FreeSheetPages({TabArea, TabMaxIndicator, TabHand, TabLabels, TabAxisLine, TabTicks, TabMinor},
                 TSheetReach::EmbeddedForms);
  // Its title sheet, lent to the "Title" tab, goes with it.
  delete IAxisEditor;
  // Cleared so that FormShow sees no axis editor and makes one for the axis it then finds.
  IAxisEditor = nullptr;
}

// The axis sheets hang on PageAxis, nested in the "Axis" tab, so it is added to the page controls
// the base knows of.
std::vector<TPageControl*> TLinearGaugeEditor::PartPageControls() const
{
  std::vector<TPageControl*> Pages = TNumericGaugeEditor::PartPageControls();
  Pages.push_back(PageAxis);
  return Pages;
}

// Serves the inherited page controls and PageAxis alike. A sheet gets its page when it is first
// opened and the control counts keep a second one from being added, so a sheet emptied by
// DropPartPages or AxisLeaving is filled again at its next visit.
void TLinearGaugeEditor::PageChange(TTabSheet* Tab)
{
  TNumericGaugeEditor::PageChange(Tab);
  TCustomGaugeMinMax* G = CustomGauge();
  if (!G)
    return;
  if (auto* L = dynamic_cast<TLinearGauge*>(G); L && Tab->ControlCount() == 0) {
    if (Tab == TabArea)
      TFormZuzShape::CreateForm(this, L->ValueArea(), Tab);
    else if (Tab == TabMaxIndicator)
      TSeriesPointerEditor::InsertForm(L->MaxValueIndicator(), Tab);
    else if (Tab == TabHand)
      TSeriesPointerEditor::InsertForm(L->Hand(), Tab);
  }
  // The gauge may have changed chart since the axis pages were built.
  TChartAxis* A = GaugeAxis();
  // AxisLeaving comes back into this method for the open sheet of PageAxis once the watch has
  // moved, so this call has nothing left to do.
  if (FAxisWatch->Axis() != A) {
    AxisLeaving();
    return;
  }
  // The panel with the format edit is already one control on this sheet; fewer than two means that
  // the font editor is not there yet.
  if (Tab == TabLabels && Tab->ControlCount() < 2 && A)
    InsertZuzFontEditor(Tab)->RefreshControls(A->LabelsFont());
  else if (Tab == TabAxisLine && A)
    InsertPenPageOnce(Tab, A->Axis());
  else if (Tab == TabTicks && Tab->ControlCount() < 2)
    TSeriesPointerEditor::InsertForm(G->Ticks(), Tab);
  else if (Tab == TabMinor && Tab->ControlCount() <= 1)
    TSeriesPointerEditor::InsertForm(G->MinorTicks(), Tab);
}

void TLinearGaugeEditor::FormShow()
{
  // The base goes first, and what follows works on whatever gauge Gauge then holds.
  TNumericGaugeEditor::FormShow();
  TCustomGaugeMinMax* G = CustomGauge();
  if (!G) {
    // Shown again with no gauge: no range of the one before is listed, as
    // when the page opens with none.
    FRangesWatch->Watch(nullptr);
    LBRanges->Items()->Clear();
    // With the list empty nothing is chosen, so this deletes the range editor and turns off
    // "Delete" and the value controls.
    RangeClick();
    return;
  }
  // Shown again after the gauge changed chart: what stays of the axis
  // watched before goes first.
  if (FAxisWatch->Axis() && FAxisWatch->Axis() != GaugeAxis())
    AxisLeaving();
  else
    FAxisWatch->Watch(G->ParentChart(), GaugeAxis(), G);
  FRangesWatch->Watch(G->Ranges());
  {
    // Raised for this block alone. RangeClick, called after it, raises the flag again for the
    // range controls.
    const TPageFilling Filling(CreatingForm);
    EMax->SetText(FloatToStr(G->Maximum()));
    EMin->SetText(FloatToStr(G->Minimum()));
    EFormat->SetText(G->ValueFormat());
    if (TChartAxis* A = G->Axis()) {
      EIncr->SetText(FloatToStr(A->Increment()));
      CBLabels->SetChecked(A->Labels());
      // A whole axis editor is made for the sake of its title sheet. The sheet is opened first, so
      // that the editor prepares it, and is then moved onto TabTitle. Later shows keep it;
      // DropPartPages is what removes it.
      if (!IAxisEditor) {
        IAxisEditor = new TFormZuzAxis(this, A);
        IAxisEditor->PageAxis->SetActivePage(IAxisEditor->TabTitle);
        IAxisEditor->PageAxisChange();
        IAxisEditor->PageTitle->SetParent(TabTitle);
        IAxisEditor->PageTitle->SetAlign(alClient);
        ZuzTranslateControl(IAxisEditor);
      }
      UDMinorCount->SetPosition(A->MinorTickCount());
    }
    UDMinorSize->SetPosition(G->MinorTicks()->VertSize());
    UDTicks->SetPosition(G->Ticks()->VertSize());
    UDTicksDist->SetPosition(G->MinorTickDistance());
    // The numbers start again from 0 here, so gaps left in the list by deleted ranges are gone at
    // the next show.
    LBRanges->Items()->Clear();
    for (int32_t I = 0; I < G->Ranges()->Count(); ++I)
      LBRanges->Items()->Add(IntToStr(I));
    auto* L = dynamic_cast<TLinearGauge*>(G);
    // False for a gauge of another class and also for a linear gauge without a horizontal axis.
    // The palette box further down asks for the class alone.
    const bool Titled = L && L->GetHorizAxis();
    if (Titled)
      EAxisTitle->SetText(L->GetHorizAxis()->Title()->Caption());
    // Both ways: the page may have been shown for a gauge of another class.
    TabArea->SetTabVisible(Titled);
    TabMaxIndicator->SetTabVisible(Titled);
    // Without a linear gauge's horizontal axis the title would be typed
    // into nothing: hidden, as every control that does not apply.
    LAxisTitle->SetVisible(Titled);
    EAxisTitle->SetVisible(Titled);
    CBUseColorPalette->SetVisible(L != nullptr);
    if (L)
      CBUseColorPalette->SetChecked(L->UseValueColorPalette());
  }
  // With no range to choose the click still runs: nothing is chosen, so
  // "Delete" and the range's controls start disabled.
  if (LBRanges->Count() > 0)
    LBRanges->SetItemIndex(0);
  RangeClick();
}
