/*
 * Chooses the function a series is calculated with and the series that feed it. DoShow builds the
 * source picker once, fills the lists and runs CBSourcesChange, which probes the chosen kind to
 * decide which pages and source controls appear. A function kind picked in the combo is given to
 * the series right away, while the sources, and the step back to no function, wait for
 * BApplyClick. Events from the listened chart lead back to FillSeries, so that the lists follow
 * the series that come and go.
 */
#include "chart/editor/series/ZuzFuncEditor.h"

#include "chart/canvas/ZuzFilter.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/ChartListening.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/ZuzGallery.h"
#include "chart/editor/series/BaseFunctionEditor.h"
#include "chart/editor/series/SelectListForm.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/Timer.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <algorithm>
#include <memory>

namespace {
[[maybe_unused]] const TClassInfo& ZuzFuncEditorClass =
    PublishClass<TZuzFuncEditor>("TZuzFuncEditor", "TBaseSourceEditor");

// Every component Owner owns, and theirs, in order.
void ScanOwned(const TComponent* Owner, const std::function<void(TComponent*)>& Visit)
{
  for (int32_t I = 0; I < Owner->ComponentCount(); ++I) {
    TComponent* C = Owner->Components(I);
    // The visit comes before the descent: with A owning B, and C after A, the order is A, B, C.
    // Visit must not add or free components, as count and index are read live.
    Visit(C);
    ScanOwned(C, Visit);
  }
}

// The series takes its data from nothing (a data source of its own goes
// with the rest).
void ClearDataSources(TChartSeries* Series)
{
  // The source is asked for anew after each removal; a walk over DataSources() would have the list
  // change under it.
  while (TComponent* Source = Series->DataSource())
    Series->RemoveDataSource(Source);
}
} // namespace

void FillZuzFunctions(TComboFlat* Combo)
{
  TStringList* Items = Combo->Items();
  Items->BeginUpdate();
  // Ends the update on every way out, an exception included.
  const auto End = qScopeGuard([Items] { Items->EndUpdate(); });
  Items->Clear();
  // The null object marks the item for no function; FunctionClass() and DoShow recognise it by
  // that, not by its position.
  Items->AddObject(ZuzMsg_FunctionNone, nullptr);
  std::vector<const TClassInfo*> Listed;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    // Left out are types without a function and those that pair one with a series class. A
    // function class registered twice gives one item, under the caption met first.
    if (!T->FunctionClass || T->SeriesClass ||
        std::find(Listed.begin(), Listed.end(), T->FunctionClass) != Listed.end())
      continue;
    Listed.push_back(T->FunctionClass);
    // The item's object is the class; the list does not own it.
    Items->AddObject(T->Caption(), reinterpret_cast<TObject*>(const_cast<TClassInfo*>(T->FunctionClass)));
  }
}

void FillSeriesSources(TStringList* Items, TStringList* SingleItems, TChartSeries* ASeries, bool All)
{
  // Both lists are only appended to: the caller clears them, and an early return leaves them as
  // they came.
  if (!ASeries || !ASeries->Owner())
    return;
  // In the MDI program the candidates come only while the active child
  // window is a chart window: another child's components are no sources.
  for (int32_t I = 0; I < Screen->FormCount(); ++I) {
    const TCustomForm* Frame = Screen->Forms(I);
    if (Frame->FormStyle() != fsMDIForm)
      continue;
    const TCustomForm* Child = Frame->ActiveMDIChild();
    bool OwnsChart = false;
    // With no active child the loop does not run, OwnsChart stays false and no candidates are
    // listed.
    for (int32_t J = 0; Child && !OwnsChart && J < Child->ComponentCount(); ++J)
      OwnsChart = dynamic_cast<const TCustomChart*>(Child->Components(J)) != nullptr;
    if (!OwnsChart)
      return;
    // The first MDI frame found decides. A program without one passes through the loop and lists
    // its candidates as usual.
    break;
  }
  TCustomAxisPanel* Chart = ASeries->ParentChart();
  const auto& Sources = ASeries->DataSources();
  ScanOwned(ASeries->Owner(), [&](TComponent* C) {
    auto* S = dynamic_cast<TChartSeries*>(C);
    if (!S || S->IInternalUse)
      return;
    // The chart judges the candidate when the series is in one; a series outside any chart judges
    // it itself.
    if (Chart ? !Chart->IsValidDataSource(ASeries, S) : !ASeries->IsValidSourceOf(S))
      return;
    const String Name = SeriesTitleOrName(S, true);
    if (SingleItems)
      SingleItems->AddObject(Name, S);
    // Only this list leaves out the present sources. With candidates A and B and A already a
    // source, SingleItems gets A and B, while Items gets B alone, or both with All.
    if (Items && (All || std::find(Sources.begin(), Sources.end(), S) == Sources.end()))
      Items->AddObject(Name, S);
  });
}

void SetValueListCombo(TChartSeries* ASeries, TComboFlat* Combo)
{
  const String Source = ASeries->MandatoryValueList->ValueSource();
  // A source name that is not among the items gives -1, which leaves nothing selected.
  Combo->SetItemIndex(Source.isEmpty() ? 0 : Combo->Items()->IndexOf(Source));
}

// ---------------------------------------------------------------------------

TZuzFuncEditor::TZuzFuncEditor(TComponent* AOwner) : TBaseSourceEditor(AOwner)
{
  LLabel->SetCaption(QStringLiteral("&Functions:"));
  LLabel->SetBounds(4, 10, 72, 13);
  CBSources->SetLeft(80);
  SpeedButton1 = MakeControl<TSpeedButton>(Pan, 264, 6, 23, 21, QStringLiteral("..."));
  SpeedButton1->SetFlat(true);
  SpeedButton1->OnClick = [this](TObject*) { SpeedButton1Click(); };
  BApply->OnClick = [this](TObject*) { BApplyClick(); };

  PageControl1 = MakeControl<TPageControl>(this, 0, 34, 360, 186);
  PageControl1->SetAlign(alClient);
  PageControl1->SetHotTrack(true);
  TabSource = AddTabSheet(PageControl1, QStringLiteral("Source Series"));
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  PanSingle = MakeEdgePanel(this, TabSource, alTop, 64);
  Label1 = MakeLabel(PanSingle, 8, 10, QStringLiteral("&Series:"));
  CBSingle = MakeControl<TComboFlat>(PanSingle, 64, 6, 160, 21);
  Label1->SetFocusControl(CBSingle);
  CBSingle->OnChange = [this](TObject*) { CBSingleChange(); };
  BNone = MakeControl<TButton>(PanSingle, 232, 4, 75, 25, QStringLiteral("&None"));
  BNone->SetEnabled(false);
  BNone->OnClick = [this](TObject*) { BNoneClick(); };
  LValues = MakeLabel(PanSingle, 8, 38, QStringLiteral("&Values:"));
  CBValues = MakeControl<TComboFlat>(PanSingle, 64, 34, 160, 21);
  LValues->SetFocusControl(CBValues);
  CBValues->SetEnabled(false);
  CBValues->OnChange = [this](TObject*) { CBValuesChange(); };

  // Both timers fire once: the handler switches its timer off, then reactivates the page. The
  // delay lets the handler that started the timer finish changing the pages first.
  Timer1 = new TTimer(this);
  Timer1->SetInterval(1);
  Timer1->SetEnabled(false);
  Timer1->OnTimer = [this](TObject*) {
    Timer1->SetEnabled(false);
    Reactivate(TabOptions);
  };
  Timer2 = new TTimer(this);
  Timer2->SetInterval(1);
  Timer2->SetEnabled(false);
  Timer2->OnTimer = [this](TObject*) {
    Timer2->SetEnabled(false);
    Reactivate(TabSource);
  };

  // The combo sorts its items, so an index says nothing about the order of registration; a kind is
  // looked up by the item's object instead.
  CBSources->SetSorted(true);
  FillZuzFunctions(CBSources);
}

TZuzFuncEditor::~TZuzFuncEditor()
{
  // Raised before anything is taken down: from here on ZuzEvent returns at once and touches no
  // control.
  IDestroying = true;
  MoveChartListener(this, this, IListenedChart, nullptr);
}

void TZuzFuncEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TBaseSourceEditor::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  ForgetFreedChart(IListenedChart, AComponent);
  // A listed source freed without a word from the edited series' chart (a
  // series of another chart of the same owner) leaves the lists.
  DropFreedEntry(CBSingle, AComponent);
  // The picker's own removal is announced here too; its lists are not searched then.
  if (ISources && AComponent != ISources)
    for (TListBox* List : {ISources->FromList, ISources->ToList})
      if (const int32_t At = List->Items()->IndexOfObject(AComponent); At >= 0)
        List->Items()->Delete(At);
}

String TZuzFuncEditor::ClassName() const { return QStringLiteral("TZuzFuncEditor"); }

const TClassInfo* TZuzFuncEditor::FunctionClass() const
{
  // Reverses the cast made when the items were filled. The pointer in the object slot is a class
  // record, so it must never be used as a TObject.
  return reinterpret_cast<const TClassInfo*>(CBSources->SelectedObject());
}

void TZuzFuncEditor::Reactivate(TTabSheet* Page)
{
  PageControl1->SetActivePage(nullptr);
  PageControl1->SetActivePage(Page);
}

void TZuzFuncEditor::DoShow()
{
  TBaseSourceEditor::DoShow();
  PageControl1->SetActivePage(TabSource);
  if (TheSeries && TheSeries->ParentChart())
    MoveChartListener(this, this, IListenedChart, TheSeries->ParentChart());
  // Built on the first show only; later shows reuse the picker and just refill it.
  if (!ISources) {
    ISources = new TSelectListForm(this);
    ISources->FromList->SetHeight(ISources->FromList->Height() - 5);
    ISources->ToList->SetHeight(ISources->ToList->Height() - 5);
    ISources->SetHeight(ISources->Height() - 8);
    ISources->SetAlign(alClient);
    ISources->OnChange = [this](TObject*) { CBSourcesChange(); };
    AddFormTo(ISources, TabSource, TheSeries);
    ZuzTranslateControl(ISources);
  }
  if (TheSeries) {
    FillSeries();
    const TZuzFunction* F = TheSeries->FunctionType();
    int32_t Index = -1;
    for (int32_t I = 0; I < CBSources->Items()->Count(); ++I) {
      const auto* Class = reinterpret_cast<const TClassInfo*>(CBSources->Items()->Objects(I));
      // With a function, the item of the same class name matches; without one, the item whose
      // object is null. A function that is not listed leaves Index at -1, so nothing is selected.
      if (F ? Class && Class->ClassName() == F->ClassName() : !Class)
        Index = I;
    }
    CBSources->SetItemIndex(Index);
    // Must follow the selection, since it reads the chosen class from the combo.
    CBSourcesChange();
    // Overrides the Apply state CBSourcesChange has just left. A series that already has a
    // function or a source has nothing pending; one with neither can be applied at once.
    BApply->SetEnabled(!F && !TheSeries->DataSource());
  }
  ISources->EnableButtons();
}

void TZuzFuncEditor::FillSeries()
{
  CBSingle->Items()->Clear();
  // Until the first show has made the picker there is nothing more to fill.
  if (!ISources)
    return;
  ISources->FromList->Clear();
  ISources->ToList->Clear();
  FillSeriesSources(ISources->FromList->Items(), CBSingle->Items(), TheSeries, false);
  WatchListedSeries(CBSingle);
  if (!TheSeries)
    return;
  // Keeps the order of the series' sources, which BApplyClick later writes back from this list.
  // Sources that are not series have no entry.
  for (TComponent* Source : TheSeries->DataSources())
    if (auto* S = dynamic_cast<TChartSeries*>(Source))
      ISources->ToList->Items()->AddObject(SeriesTitleOrName(S, true), S);
  if (!PanSingle->Visible())
    return;
  auto* Single = dynamic_cast<TChartSeries*>(TheSeries->DataSource());
  const int32_t Index = Single ? CBSingle->Items()->IndexOfObject(Single) : -1;
  if (Index != CBSingle->ItemIndex()) {
    // The selection restored here is the series' own and no new choice, so Filling stops
    // CBSingleChange from enabling Apply.
    const TPageFilling Refreshing(Filling);
    CBSingle->SetItemIndex(Index);
    CBSingleChange();
  }
  // Comes after CBSingleChange, which fills the names and selects the first; this puts the list
  // the series really reads in its place.
  if (Single)
    SetValueListCombo(TheSeries, CBValues);
}

void TZuzFuncEditor::TryCreateNewFunction()
{
  if (!TheSeries)
    return;
  const TClassInfo* Class = FunctionClass();
  TZuzFunction* F = TheSeries->FunctionType();
  if (Class) {
    // A function of the same class is kept together with its settings, so running this again, as
    // Apply does, loses nothing. Otherwise the old function is taken off before the new one is
    // made.
    if (!F || F->ClassName() != Class->ClassName()) {
      TheSeries->SetFunction(nullptr);
      CreateNewZuzFunction(TheSeries, Class);
      BApply->SetEnabled(false);
    }
  } else if (F)
    TheSeries->SetFunction(nullptr);
}

void TZuzFuncEditor::CreateEditorForm(const String& EditorClass)
{
  if (IOptions) {
    TForm* Old = IOptions;
    // The field is cleared before the delete, so that code run by the deletion finds no
    // half-destroyed form in it.
    IOptions = nullptr;
    delete Old;
  }
  const TClassInfo* Class = ZuzGetClass(EditorClass);
  // A name with no registered class leaves IOptions null and the page without a form.
  if (!Class)
    return;
  IOptions = static_cast<TForm*>(Class->CreateComponent(this));
  ZuzTranslateControl(IOptions);
  // The form is given the series' present function, which is why CBSourcesChange runs
  // TryCreateNewFunction before it comes here.
  AddFormTo(IOptions, TabOptions, TheSeries ? TheSeries->FunctionType() : nullptr);
}

void TZuzFuncEditor::CBSourcesChange()
{
  TBaseSourceEditor::CBSourcesChange();
  const TClassInfo* Class = FunctionClass();
  TabOptions->SetTabVisible(Class != nullptr);
  if (Class) {
    TryCreateNewFunction();
    // A throwaway instance tells the kind's needs and its options form.
    std::unique_ptr<TZuzFunction> Probe(static_cast<TZuzFunction*>(Class->CreateComponent(nullptr)));
    // Needing no source outranks taking a single one: a kind with both flags set gets no
    // single-source panel.
    const bool Single = !Probe->NoSourceRequired && Probe->SingleSource;
    PanSingle->SetVisible(Single);
    if (Single) {
      LValues->SetVisible(!Probe->HideSourceList);
      CBValues->SetVisible(!Probe->HideSourceList);
    }
    const String EditorClass = Probe->GetEditorClass();
    if (!EditorClass.isEmpty())
      CreateEditorForm(EditorClass);
    else
      TabOptions->SetTabVisible(false);
    // The options page is shown here even when the kind has no form of its own, and it becomes
    // active before the source page is hidden, so the active page is never the hidden one.
    if (Probe->NoSourceRequired) {
      TabOptions->SetTabVisible(true);
      PageControl1->SetActivePage(TabOptions);
      TabSource->SetTabVisible(false);
    } else
      TabSource->SetTabVisible(true);
    // The new form is laid out by reactivating its page, but only when the series has a source or
    // needs none; otherwise the user still has a source to choose.
    if (TheSeries && (TheSeries->DataSource() || Probe->NoSourceRequired) && IOptions)
      Timer1->SetEnabled(true);
    BApply->SetEnabled(true);
  } else {
    TabSource->SetTabVisible(true);
    PanSingle->SetVisible(false);
  }
  if (ISources) {
    // The picker and the single-source panel share the page, so exactly one of them is shown. With
    // no function chosen the panel is hidden and the picker appears.
    ISources->SetVisible(!PanSingle->Visible());
    if (ISources->Visible())
      Timer2->SetEnabled(true);
  }
}

void TZuzFuncEditor::CBSingleChange()
{
  if (!Filling)
    BApply->SetEnabled(true);
  // The names belong to the series chosen before, so they go even when nothing is chosen now.
  CBValues->Items()->Clear();
  const bool Chosen = CBSingle->ItemIndex() != -1;
  CBValues->SetEnabled(Chosen);
  BNone->SetEnabled(Chosen);
  if (!Chosen)
    return;
  if (auto* S = dynamic_cast<TChartSeries*>(CBSingle->SelectedObject())) {
    // Starts at 1: a series with lists 0, 1 and 2 offers the names of 1 and 2.
    for (int32_t I = 1; I < S->ValuesList().Count(); ++I)
      CBValues->Items()->Add(S->ValuesList()[I]->Name());
    CBValues->SetItemIndex(0);
  }
}

void TZuzFuncEditor::CBValuesChange() { BApply->SetEnabled(true); }

void TZuzFuncEditor::BNoneClick()
{
  CBSingle->SetItemIndex(-1);
  // Removing the choice is itself a pending change: the handler empties the value names, disables
  // this button and enables Apply, which then takes the sources off the series.
  CBSingleChange();
}

void TZuzFuncEditor::BApplyClick()
{
  // The series stays in one update from the options page's writes to the
  // new sources, so that it is recalculated once, at the end.
  if (TheSeries)
    TheSeries->BeginUpdate();
  // True while the guard below still owes the EndUpdate. A path that ends the update itself lowers
  // it first, so one BeginUpdate is never ended twice.
  bool Open = TheSeries != nullptr;
  const auto End = qScopeGuard([this, &Open] {
    if (Open)
      TheSeries->EndUpdate();
  });
  // Runs the options page's close query, which writes its controls into
  // the function.
  if (IOptions && IOptions->OnCloseQuery) {
    try {
      bool CanClose = true;
      IOptions->OnCloseQuery(IOptions, CanClose);
    } catch (const Exception& E) {
      // Text that does not read: the page's writes stop there, the
      // choice waits with Apply enabled. What was written before it
      // stays written, so the series is recalculated with it.
      auto* Page = dynamic_cast<TBaseFunctionEditor*>(IOptions);
      // The update is ended before the message appears, so the series is not held in it while the
      // box waits. The recalculation is asked for only when the page edits the series' present
      // function and has changed it.
      if (TheSeries) {
        Open = false;
        TheSeries->EndUpdate();
        if (Page && Page->IFunction && Page->IFunction == TheSeries->FunctionType() &&
            Page->IFunction->ChangedInUpdate())
          TheSeries->CheckDataSource();
      }
      ShowMessage(E.Message());
      return;
    }
  }
  if (!TheSeries)
    return;
  try {
    if (PanSingle->Visible()) {
      auto* Single = dynamic_cast<TChartSeries*>(CBSingle->SelectedObject());
      ClearDataSources(TheSeries);
      if (Single)
        TheSeries->SetDataSource(Single);
      // With no value list selected the name is written empty, which SetValueListCombo reads back
      // as the first item.
      TheSeries->MandatoryValueList->SetValueSource(CBValues->ItemIndex() >= 0 ? CBValues->CurrentItem() : String());
    } else if (ISources && ISources->ToList->Count() > 0) {
      TStringList* Chosen = ISources->ToList->Items();
      // A list that would make the series feed itself is refused whole,
      // before anything changes.
      if (TCustomAxisPanel* Chart = TheSeries->ParentChart())
        for (int32_t I = 0; I < Chosen->Count(); ++I)
          Chart->CheckOtherSeries(TheSeries, static_cast<TChartSeries*>(Chosen->Objects(I)));
      // The old sources all go before the chosen ones are added one by one, so the series ends up
      // with the picker's order.
      ClearDataSources(TheSeries);
      for (int32_t I = 0; I < Chosen->Count(); ++I)
        TheSeries->InternalAddDataSource(static_cast<TChartSeries*>(Chosen->Objects(I)));
    } else
      ClearDataSources(TheSeries);
    // For a chosen kind this usually finds the function already in place; when no function is
    // chosen, it is here that the old one is removed.
    TryCreateNewFunction();
  } catch (const ChartException& E) {
    // The sources stay as they were; the choice waits, Apply enabled.
    ShowMessage(E.Message());
    return;
  }
  // Lowered before the call, so that the guard does not end the update again should EndUpdate
  // throw.
  Open = false;
  TheSeries->EndUpdate();
  TheSeries->CheckDataSource();
  // A null IOptions, or a form of another class, gives a null Page and is passed over.
  if (auto* Page = dynamic_cast<TBaseFunctionEditor*>(IOptions))
    Page->FunctionApplied();
  BApply->SetEnabled(false);
}

void TZuzFuncEditor::SpeedButton1Click()
{
  const TClassInfo* Class = GetChartGalleryFunction(this);
  if (!Class)
    return;
  // Found by the class pointer, the key each item carries.
  CBSources->SetItemIndex(
      CBSources->Items()->IndexOfObject(reinterpret_cast<TObject*>(const_cast<TClassInfo*>(Class))));
  CBSourcesChange();
}

void TZuzFuncEditor::ZuzEvent(TZuzEvent* Event)
{
  if (IDestroying)
    return;
  auto* E = dynamic_cast<TZuzSeriesEvent*>(Event);
  if (!E || (E->Event != seAdd && E->Event != seRemove && E->Event != seSwap))
    return;
  // News of the edited series itself leaves the lists alone and only withdraws Apply; news of
  // another series changes the candidates.
  if (E->Series && E->Series == TheSeries)
    BApply->SetEnabled(false);
  else
    FillSeries();
}

void TZuzFuncEditor::Translate() { ZuzTranslateControl(this, {CBSingle}); }

bool TZuzFuncEditor::EditFunction(TComponent* AOwner, TZuzFunction* AFunction)
{
  if (!AFunction)
    return false;
  const TClassInfo* Class = ZuzGetClass(AFunction->GetEditorClass());
  if (!Class)
    return false;
  std::unique_ptr<TForm> Form(static_cast<TForm*>(Class->CreateComponent(AOwner)));
  Form->SetAlign(alNone);
  // The form finds its function in Tag, so this is set before it is shown.
  Form->SetTag(reinterpret_cast<intptr_t>(AFunction));
  ZuzTranslateControl(Form.get());
  // Shown on its own, the form needs its OK and Cancel; embedded in the page, it relies on Apply.
  if (auto* F = dynamic_cast<TBaseFunctionEditor*>(Form.get()))
    F->PanelButtons->SetVisible(true);
  // The owner may be freed while the form waits, and the form with it.
  return ZuzShowOwnedDialog(Form) == mrOk;
}
