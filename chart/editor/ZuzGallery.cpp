/*
 * Runs the dialog in which a user picks a series kind, a function or a ready-made chart, and turns
 * that pick into a new or changed series. The entry points at the end build a dialog, set its
 * fields, show it and read the answer through GetSeriesClass; an embedded function gallery instead
 * copies its preview into the chart when Apply is clicked. Tabs and lists are filled from the
 * registry of series types when first needed, so the fields that steer them must be set before the
 * dialog is shown. AlternateStyle says whether the tabs or the list of kinds are in charge.
 */
#include "ZuzGallery.h"

#include "chart/core/AxisPens.h"
#include "chart/editor/GallerySizeOwner.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ColorPalettes.h"
#include "chart/core/CustomChart.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditorForms.h"
#include "platform/FormLayout.h"
#include "chart/editor/PenDialog.h"
#include "chart/series/BarSeries.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/PointSeries.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

// The factory GenerateTemplates calls for the set of ready-made charts. Another one may be
// assigned to offer other templates, but it must hold a callable that answers an object: it is
// called and its result used without a test.
std::function<std::unique_ptr<TZuzTemplate>()> ZuzGalleryTemplateClass = [] {
  return std::make_unique<TZuzTemplate>();
};

namespace {

// Also serves as the mark that the search box still holds its prompt: the click and change
// handlers compare the font colour with it, so no other text in that box may use this colour.
constexpr TColor GallerySearchPromptColor = 0xC0C0C0;

// The distinct gallery pages of function kinds or of the others, in
// registration order; only of kinds that show miniatures when Shown.
std::vector<String> GalleryPagesOf(bool Functions, bool Shown = true)
{
  std::vector<String> Pages;
  const TZuzSeriesTypes& Types = ZuzSeriesTypes();
  for (int32_t I = 0; I < Types.Count(); ++I) {
    const TZuzSeriesType* T = Types.Items(I);
    // A type counts as a function kind when it has a FunctionClass. Types without a page name are
    // left out in either case, since they could not be put under a tab or in a page box.
    if ((Shown && T->NumGallerySeries <= 0) || (T->FunctionClass != nullptr) != Functions || !T->GalleryPage)
      continue;
    // A linear search instead of a set keeps the pages in the order in which their first kind was
    // registered.
    if (std::find(Pages.begin(), Pages.end(), *T->GalleryPage) == Pages.end())
      Pages.push_back(*T->GalleryPage);
  }
  return Pages;
}

TTabSheet* GalleryTab(TPageControl* Pages, const String& Caption)
{
  // The sheet gets the same owner as its page control, so it goes with that owner unless it is
  // deleted earlier, as ESearchChange does with the sheets of TabPages.
  auto* Sheet = new TTabSheet(Pages->Owner());
  Sheet->SetPageControl(Pages);
  Sheet->SetCaption(Caption);
  return Sheet;
}

} // namespace

// ---- The dialog ------------------------------------------------------------------

TZuzGallery::TZuzGallery(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("VizUdozu Gallery"));
  SetPosition(poScreenCenter);
  SetClientWidth(560);
  SetClientHeight(420);
  P1 = MakeControl<TPanel>(this, 0, 380, 560, 40);
  P1->SetAlign(alBottom);
  P1->SetBevelOuter(bvNone);
  CB3D = MakeControl<TCheckBox>(P1, 8, 12, 50, 17, QStringLiteral("&3D"));
  CB3D->SetChecked(true);
  // Assigned after the box is checked: CB3DClick goes through gallery panels and a preview chart
  // that are created further down in this constructor.
  CB3D->OnClick = [this](TObject*) { CB3DClick(); };
  CBSmooth = MakeControl<TCheckBox>(P1, 62, 12, 70, 17, QStringLiteral("&Smooth"));
  CBSmooth->OnClick = [this](TObject*) { CBSmoothClick(); };
  ESearch = MakeControl<TEdit>(P1, 136, 9, 120, 21, QStringLiteral("type to search"));
  ESearch->SetText(QStringLiteral("type to search"));
  ESearch->Font()->SetColor(GallerySearchPromptColor);
  // The prompt is wiped at the first click only. The colour changes with it, so a later click
  // leaves what the user has typed alone.
  ESearch->OnClick = [this](TObject*) {
    if (ESearch->Font()->Color() == GallerySearchPromptColor) {
      ESearch->Font()->SetColor(clWindowText);
      ESearch->SetText(String());
    }
  };
  // Assigned after the prompt was put in the box, so that the prompt itself does not start a
  // search.
  ESearch->OnChange = [this](TObject*) { ESearchChange(); };
  CBPalette = MakeControl<TComboBox>(P1, 262, 9, 120, 21);
  CBPalette->SetStyle(csDropDownList);
  CBPalette->SetDropDownCount(25);
  ColorPalettes().AddTo(CBPalette->Items(), false);
  CBPalette->OnChange = [this](TObject*) { CBPaletteChange(); };
  PanelButtons = MakeControl<TPanel>(P1, 390, 0, 170, 40);
  PanelButtons->SetAlign(alRight);
  PanelButtons->SetBevelOuter(bvNone);
  BOK = MakeControl<TButton>(PanelButtons, 8, 8, 75, 25, QStringLiteral("OK"));
  BOK->SetModalResult(mrOk);
  BOK->SetDefault(true);
  BOK->OnClick = [this](TObject*) { BOKClick(); };
  BCancel = MakeControl<TButton>(PanelButtons, 88, 8, 75, 25, QStringLiteral("Cancel"));
  BCancel->SetModalResult(mrCancel);
  BCancel->SetCancel(true);

  TopPanel = MakeControl<TPanel>(this, 0, 0, 560, 30);
  TopPanel->SetAlign(alTop);
  TopPanel->SetBevelOuter(bvNone);
  TopPanel->SetVisible(false);
  CBPage = MakeControl<TComboBox>(TopPanel, 8, 4, 160, 21);
  CBPage->SetStyle(csDropDownList);
  CBPage->SetDropDownCount(25);
  CBPage->OnChange = [this](TObject*) {
    // Row 0 is the entry for all kinds and -1 is no row; both become an empty page name, which
    // CreateChartList takes as no filter.
    const String Page = CBPage->ItemIndex() <= 0 ? String() : CBPage->Items()->Strings(CBPage->ItemIndex());
    CreateChartList(Page);
  };
  SpeedButton1 = MakeControl<TSpeedButton>(TopPanel, 176, 4, 23, 22, QStringLiteral("..."));
  // The button stands on TopPanel, which is visible in the list style alone, so a click leads back
  // from the list to the tabs. The way in is OnShowSubGallery of the page gallery.
  SpeedButton1->OnClick = [this](TObject*) {
    SpeedButton1->SetDown(!SpeedButton1->Down());
    AlternateStyle = false;
    SwitchAlternate();
  };
  ChartListBox1 = MakeControl<TChartListBox>(this, 0, 30, 113, 350);
  ChartListBox1->SetAlign(alLeft);
  ChartListBox1->SetVisible(false);
  ChartListBox1->SetAllowAddSeries(false);
  ChartListBox1->SetAllowDeleteSeries(false);
  ChartListBox1->SetEnableChangeColor(false);
  ChartListBox1->SetEnableDragSeries(false);
  ChartListBox1->SetEnableChangeType(false);
  ChartListBox1->SetShowActiveCheck(false);
  ChartListBox1->SetShowSeriesColor(false);
  ChartListBox1->SetMultiSelect(false);
  ChartListBox1->SetSorted(true);
  ChartListBox1->OnRefresh = [this](TObject*) { ChartListBox1Click(); };
  Splitter1 = MakeControl<TSplitter>(this, 113, 30, 3, 350);
  Splitter1->SetAlign(alLeft);
  Splitter1->SetVisible(false);
  ChartSubGallery = MakeControl<TChartGalleryPanel>(this, 116, 30, 444, 350);
  ChartSubGallery->SetAlign(alClient);
  ChartSubGallery->SetVisible(false);
  ChartSubGallery->OnSelectedChart = [this](TObject*) { SetModalResult(mrOk); };

  TabTypes = MakeControl<TPageControl>(this, 0, 0, 560, 380);
  TabTypes->SetAlign(alClient);
  TabSeries = GalleryTab(TabTypes, QStringLiteral("Series"));
  TabFunctions = GalleryTab(TabTypes, QStringLiteral("Functions"));
  TabTemplates = GalleryTab(TabTypes, QStringLiteral("Templates"));
  TabTypes->OnChange = [this](TObject*) { TabTypesChange(); };
  TabPages = MakeControl<TPageControl>(TabSeries, 0, 0, 550, 24);
  TabPages->SetAlign(alTop);
  TabPages->OnChange = [this](TObject*) { TabPagesChange(); };
  ChartGalleryPanel1 = MakeControl<TChartGalleryPanel>(TabSeries, 0, 24, 550, 320);
  ChartGalleryPanel1->SetAlign(alClient);
  ChartGalleryPanel1->SetBevelOuter(bvNone);
  ChartGalleryPanel1->SetDisplaySub(true);
  ChartGalleryPanel1->VertScrollBar()->SetIncrement(30);
  ChartGalleryPanel1->OnSelectedChart = [this](TObject*) { SetModalResult(mrOk); };
  // Asking for a miniature's variants opens the list style, where SwitchAlternate selects the kind
  // of that miniature in the list and shows its variants beside it.
  ChartGalleryPanel1->OnShowSubGallery = [this](TObject*) {
    AlternateStyle = true;
    SwitchAlternate();
  };

  auto* FuncTop = MakeControl<TPanel>(TabFunctions, 0, 0, 550, 34);
  FuncTop->SetAlign(alTop);
  FuncTop->SetBevelOuter(bvNone);
  CBFuncPage = MakeControl<TComboBox>(FuncTop, 4, 6, 130, 21);
  CBFuncPage->SetStyle(csDropDownList);
  CBFuncPage->OnChange = [this](TObject*) { CBFuncPageChange(); };
  TLabel* LTBDataCaption = MakeLabel(FuncTop, 142, 10, QStringLiteral("&Samples:"));
  TBData = MakeControl<TTrackBar>(FuncTop, 196, 4, 150, 26);
  LTBDataCaption->SetFocusControl(TBData);
  TBData->SetRange(1, 200);
  TBData->SetPosition(50);
  TBData->SetLineSize(5);
  TBData->SetPageSize(20);
  TBData->OnChange = [this](TObject*) { TBDataChange(); };
  TLabel* LEPeriodCaption = MakeLabel(FuncTop, 354, 10, QStringLiteral("&Period:"));
  EPeriod = MakeControl<TEdit>(FuncTop, 400, 6, 40, 21);
  LEPeriodCaption->SetFocusControl(EPeriod);
  CBPeriod = MakeControl<TUpDown>(FuncTop, 440, 6, 17, 21);
  CBPeriod->SetMax(10000);
  CBPeriod->SetAssociate(EPeriod);
  CBPeriod->OnClick = [this](TObject*, TUDBtnType) {
    if (TZuzFunction* F = PreviewFunction())
      F->SetPeriod(CBPeriod->Position());
  };
  // A period typed in the box, as one set with the arrows.
  EPeriod->OnChange = [this](TObject*) {
    TZuzFunction* F = PreviewFunction();
    if (!F)
      return;
    // The number is taken from the arrows, which are tied to the box by SetAssociate, and not
    // parsed from the text here. Both ways of changing the period therefore end in the same value.
    F->SetPeriod(CBPeriod->Position());
  };
  LBFuncs = MakeControl<TListBox>(TabFunctions, 0, 34, 140, 300);
  LBFuncs->SetAlign(alLeft);
  LBFuncs->OnClick = [this](TObject*) { LBFuncsClick(); };
  LBFuncs->OnDblClick = [this](TObject*) { SetModalResult(mrOk); };
  ChartFunctions = MakeControl<TChart>(TabFunctions, 140, 34, 410, 300);
  ChartFunctions->SetAlign(alClient);

  Templates = MakeControl<TChartGalleryPanel>(TabTemplates, 0, 0, 550, 340);
  Templates->SetAlign(alClient);
  Templates->SetNumCols(2);
  Templates->OnSelectedChart = [this](TObject*) { SetModalResult(mrOk); };
  // Comes last, when the controls made above exist with their captions. Controls or texts added
  // later need a translation of their own, as the search prompt gets in DoShow.
  ZuzTranslateControl(this);
}

TZuzGallery::~TZuzGallery()
{
  // A size given by the caller belongs to that caller, so the remembered size is written only when
  // neither a width nor a height was given.
  if (ZuzReadBoolOption(QStringLiteral("RememberGallerySize"), true) && IGalleryWidth == 0 && IGalleryHeight == 0)
    TPenDialog::SaveSize(this, QStringLiteral("Gallery"));
}

String TZuzGallery::ClassName() const { return QStringLiteral("TZuzGallery"); }

void TZuzGallery::Notification(TComponent* AComponent, TOperation Operation)
{
  // The pointers are merely compared and cleared here: the component is on its way out and must
  // not be used. Clearing FPreviewFunction is what lets AddFunctionDemo delete it without freeing
  // a function twice.
  TForm::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPreviewFunction)
    FPreviewFunction = nullptr;
  // An embedded function gallery may outlive the chart it adds to.
  if (Operation == opRemove && AComponent == IFunctionChart)
    IFunctionChart = nullptr;
  ITargetChart.Forget(AComponent, Operation);
}

// Applies the fields set by the entry points. SwitchAlternate runs before TabTypesChange, so in
// the list style it may find no series page yet and falls back on the standard one. TabTypesChange
// is called explicitly to fill whichever tab is in front.
void TZuzGallery::DoShow()
{
  TForm::DoShow();
  // With a series to change, a template makes no sense as an answer: it stands for a whole chart
  // and not for a kind of series.
  if (IOldSeries)
    TabTemplates->SetTabVisible(false);
  ChartGalleryPanel1->SetNumCols(ZuzReadIntegerOption(QStringLiteral("GalleryColumns"), 4));
  SwitchAlternate();
  CBSmooth->SetChecked(ChartGalleryPanel1->Smooth());
  if (TabSeries->TabVisible())
    TabTypes->SetActivePage(TabSeries);
  if (IHideFunctions) {
    TabFunctions->SetTabVisible(false);
    TabTemplates->SetTabVisible(false);
  }
  TabTypesChange();
  // Both sizes must be positive to count, and each is raised to at least 100: a request for 60 by
  // 400 opens 100 wide and 400 high. Otherwise the size remembered by an earlier dialog is used,
  // if that option is on.
  if (IGalleryWidth > 0 && IGalleryHeight > 0) {
    SetWidth(std::max(IGalleryWidth, 100));
    SetHeight(std::max(IGalleryHeight, 100));
  } else if (ZuzReadBoolOption(QStringLiteral("RememberGallerySize"), true)) {
    TPenDialog::LoadSize(this, QStringLiteral("Gallery"));
  }
  // The prompt in the search box is a text of the dialog's own, which the
  // form's translation passes over as the box's data.
  FPuttingPrompt = true;
  ZuzTranslateControl(ESearch);
  FPuttingPrompt = false;
}

void TZuzGallery::HideFunctions()
{
  // Called before the dialog is shown, this records the wish in IHideFunctions, and DoShow then
  // hides the functions and templates tabs. On a dialog already showing, the functions tab goes at
  // once.
  if (Showing())
    TabFunctions->SetTabVisible(false);
  ChartGalleryPanel1->FunctionsVisible = false;
  IHideFunctions = true;
}

void TZuzGallery::HideButtons() { P1->SetVisible(false); }

void TZuzGallery::AddTabPages()
{
  std::vector<String> Pages = GalleryPagesOf(false);
  // The standard page is exchanged with the first one, not moved in front of the others: A, B,
  // Standard becomes Standard, B, A. If it is missing or already first, the order stays.
  const auto Standard = std::find(Pages.begin(), Pages.end(), ZuzMsg_GalleryStandard);
  if (Standard != Pages.end() && Standard != Pages.begin())
    std::iter_swap(Pages.begin(), Standard);
  for (const String& P : Pages)
    GalleryTab(TabPages, P);
  // The first page is built by a direct call. With no page at all the gallery panel is left as it
  // is.
  if (TabPages->PageCount() > 0) {
    TabPages->SetActivePageIndex(0);
    TabPagesChange();
  }
}

void TZuzGallery::TabTypesChange()
{
  // InFunctions is what GetSeriesClass and the search go by later, so it has to be renewed at each
  // change of tab. OnlyFunctions forces it, whatever tab is in front.
  InFunctions = OnlyFunctions || TabTypes->ActivePage() == TabFunctions;
  CBSmooth->SetVisible(!InFunctions);
  // Only the first visit of the functions stops here: a function picker
  // (InFunctions whatever its page) still fills its "Templates" page.
  if (InFunctions && LBFuncs->Count() == 0) {
    // Filling the list already selects and previews its first row. The average, when it is among
    // the rows, then takes over as the function shown first.
    FillFunctionPages();
    const int32_t Average = LBFuncs->Items()->IndexOf(ZuzMsg_FunctionAverage);
    if (Average >= 0) {
      LBFuncs->SetItemIndex(Average);
      LBFuncsClick();
    }
    // Functions are first shown flat. This runs once per filled list, so a user who turns 3D on
    // again keeps it when coming back to the tab.
    CB3D->SetChecked(false);
    return;
  }
  // The page count doubles as the sign that the tabs were filled. A search empties them, and this
  // test then builds them anew when the search is given up.
  if (TabTypes->ActivePage() == TabSeries && TabPages->PageCount() == 0)
    AddTabPages();
  if (TabTypes->ActivePage() == TabTemplates && Templates->ChartCount() == 0)
    GenerateTemplates();
}

void TZuzGallery::TabPagesChange()
{
  // Both settings come before CreateGalleryPage, so that the miniatures are made under them. The
  // palette follows afterwards, since it is applied to charts that already exist.
  ChartGalleryPanel1->FunctionsVisible = OnlyFunctions || TabTypes->ActivePage() == TabFunctions;
  ChartGalleryPanel1->SetView3D(CB3D->Checked());
  if (!TabPages->ActivePage())
    ChartGalleryPanel1->FreeAllCharts();
  else
    ChartGalleryPanel1->CreateGalleryPage(TabPages->ActivePage()->Caption());
  CBPaletteChange();
}

void TZuzGallery::CBPaletteChange()
{
  // With no row selected the charts keep their own colours. The methods that make new miniatures
  // for a page, a search or a list entry call this afterwards, because a new chart knows nothing
  // of the palette chosen earlier.
  if (CBPalette->ItemIndex() < 0)
    return;
  const int32_t Palette = CBPalette->ItemIndex();
  const bool Is3D = CB3D->Checked();
  // A palette may carry a kind's 3D look with it: each miniature is put
  // back to the dialog's 3D choice through its first series.
  for (TChartGalleryPanel* G : {ChartGalleryPanel1, ChartSubGallery, Templates})
    for (TGalleryChart* C : G->Charts()) {
      C->SetColorPaletteIndex(Palette);
      if (C->SeriesCount() > 0)
        C->GetSeries(0)->GalleryChanged3D(Is3D);
    }
  ChartFunctions->SetColorPaletteIndex(Palette);
  for (int32_t I = 0; I < ChartFunctions->SeriesCount(); ++I)
    ChartFunctions->GetSeries(I)->GalleryChanged3D(Is3D);
}

void TZuzGallery::CB3DClick()
{
  // The templates and the function preview follow the box too, even while their tabs are hidden,
  // so a tab shows the right look when it comes to the front.
  for (TChartGalleryPanel* G : {ChartGalleryPanel1, ChartSubGallery, Templates})
    G->SetView3D(CB3D->Checked());
  ChartFunctions->SetView3D(CB3D->Checked());
}

void TZuzGallery::CBSmoothClick()
{
  ChartGalleryPanel1->SetSmooth(CBSmooth->Checked());
  // Keeps the choice beyond this dialog, whether it is closed with OK or cancelled.
  TChartGalleryPanel::SaveSmooth(CBSmooth->Checked());
}

void TZuzGallery::ESearchChange()
{
  if (FPuttingPrompt)
    return;
  // Typed over the prompt (selected as Tab enters the box): the text is
  // the user's now, which a later click must not wipe as it wipes the
  // prompt.
  if (ESearch->Font()->Color() == GallerySearchPromptColor)
    ESearch->Font()->SetColor(clWindowText);
  // Both the typed text and the descriptions are compared in upper case, and blanks around the
  // text do not count. A text of blanks alone is therefore an empty search.
  const String Text = AnsiUpperCase(Trim(ESearch->Text()));
  if (Text.isEmpty()) {
    // An emptied box leaves the search: TabTypesChange finds TabPages without sheets and builds
    // the normal pages again. The focus is put back in the box, as the user may go on typing.
    if (TabSeries->Caption() == ZuzMsg_Search) {
      TabTypes->SetActivePage(TabSeries);
      TabTypesChange();
      if (ESearch->CanFocus())
        ESearch->SetFocus();
    }
    return;
  }
  if (TabSeries->Caption() != ZuzMsg_Search) {
    // Deleting a sheet takes it out of the page control, so the next one moves up to index 0 and
    // the loop ends when none is left.
    while (TabPages->PageCount() > 0)
      delete TabPages->Pages(0);
    TabSeries->SetCaption(ZuzMsg_Search);
  }
  ChartGalleryPanel1->FreeAllCharts();
  // Limits the results to what the grid has room for: 3 rows of 4 columns stop the search at 12
  // miniatures, and a panel reporting 0 rows still gets one row of 4. Matches beyond that are not
  // shown.
  const int32_t Most = std::max(1, ChartGalleryPanel1->NumRows()) * ChartGalleryPanel1->NumCols();
  const TZuzSeriesTypes& Types = ZuzSeriesTypes();
  for (int32_t I = 0; I < Types.Count() && ChartGalleryPanel1->ChartCount() < Most; ++I) {
    const TZuzSeriesType* T = Types.Items(I);
    // The same tests as for the pages, with InFunctions choosing between function kinds and the
    // others. A type without a description cannot be matched and is skipped.
    if (T->NumGallerySeries <= 0 || (T->FunctionClass != nullptr) != InFunctions || !T->Description)
      continue;
    if (AnsiUpperCase(*T->Description).contains(Text))
      ChartGalleryPanel1->CreateChart(T)->SetColor(ChartGalleryPanel1->Color());
  }
  ChartGalleryPanel1->ResizeCharts();
  // The first result is selected (the charts are new: nothing is), without
  // taking from the box the keys still being typed.
  const bool Typing = ESearch->Focused();
  for (TGalleryChart* C : ChartGalleryPanel1->Charts())
    C->CanSetFocus = !Typing;
  ChartGalleryPanel1->ShowSelectedChart();
  // The charts go back to the panel's own setting once the selection is made, so that they can be
  // reached by keyboard and mouse as usual.
  for (TGalleryChart* C : ChartGalleryPanel1->Charts())
    C->CanSetFocus = ChartGalleryPanel1->CanSetFocus;
  CBPaletteChange();
}

// ---- List style --------------------------------------------------------------------

void TZuzGallery::SwitchAlternate()
{
  for (TControl* C : std::initializer_list<TControl*>{TopPanel, ChartListBox1, Splitter1})
    C->SetVisible(AlternateStyle);
  TabTypes->SetVisible(!AlternateStyle);
  ESearch->SetVisible(!AlternateStyle);
  if (!AlternateStyle) {
    // Back in the tabs, the variants are hidden but kept, together with IChart and the list, for
    // the next switch.
    ChartSubGallery->SetVisible(false);
    return;
  }
  if (!IChart) {
    // This chart is never displayed: it holds one series for each listed kind, since the list box
    // shows the series of a chart. It has no owner and belongs to the dialog through IChart.
    IChart = std::make_unique<TChart>(nullptr);
    ChartListBox1->SetChart(IChart.get());
    CBPage->Items()->Clear();
    // The list shows kinds without miniatures as well.
    std::vector<String> Pages = GalleryPagesOf(false, false);
    std::stable_sort(Pages.begin(), Pages.end(),
                     [](const String& A, const String& B) { return AnsiCompareText(A, B) < 0; });
    CBPage->Items()->Add(ZuzMsg_All);
    for (const String& P : Pages)
      CBPage->Items()->Add(P);
  }
  // No active sheet happens when the dialog opens straight in the list style, as the tabs are
  // filled later. A page name not found in the box gives -1, which is raised to 0, the entry for
  // all kinds.
  const String Page = TabPages->ActivePage() ? TabPages->ActivePage()->Caption() : ZuzMsg_GalleryStandard;
  CBPage->SetItemIndex(std::max(0, CBPage->Items()->IndexOf(Page)));
  CreateChartList(CBPage->ItemIndex() <= 0 ? String() : CBPage->Items()->Strings(CBPage->ItemIndex()));
  if (TGalleryChart* C = ChartGalleryPanel1->SelectedChart(); C && C->SeriesCount() > 0) {
    // Kinds are matched by class name, because the list holds series objects of its own. When no
    // entry matches, the selection made by CreateChartList stays.
    const String Wanted = C->GetSeries(0)->ClassName();
    for (int32_t I = 0; I < ChartListBox1->Count(); ++I)
      if (ChartListBox1->Series(I)->ClassName() == Wanted)
        ChartListBox1->SetSelectedSeries(ChartListBox1->Series(I));
    ChartListBox1Click();
  }
  ChartSubGallery->SetVisible(true);
  ChartSubGallery->ResizeCharts();
}

void TZuzGallery::CreateChartList(const String& Page)
{
  // The name is saved before FreeAllSeries, which destroys the selected series. After the refill
  // the entry of the same class is selected again, if the new page has it.
  const String Kept = ChartListBox1->SelectedSeries() ? ChartListBox1->SelectedSeries()->ClassName() : String();
  IChart->FreeAllSeries();
  const TZuzSeriesTypes& Types = ZuzSeriesTypes();
  for (int32_t I = 0; I < Types.Count(); ++I) {
    const TZuzSeriesType* T = Types.Items(I);
    // Index 0 stands for the kind as a whole; the types with a higher one are further variants and
    // would list the same class again. Functions have no place in this list.
    if (T->FunctionClass || !T->SeriesClass || T->SubIndex != 0)
      continue;
    if (!Page.isEmpty() && (!T->GalleryPage || *T->GalleryPage != Page))
      continue;
    auto* S = dynamic_cast<TChartSeries*>(T->SeriesClass->CreateComponent(IChart.get()));
    if (!S)
      continue;
    // The title is taken from the entry registered for the bare class when there is one, and
    // otherwise from the type at hand. The list shows this title.
    const TZuzSeriesType* Plain = Types.Find(T->SeriesClass);
    S->SetTitle(Plain ? Plain->Caption() : T->Caption());
    IChart->AddSeries(S);
  }
  for (int32_t I = 0; I < ChartListBox1->Count(); ++I)
    if (ChartListBox1->Series(I)->ClassName() == Kept)
      ChartListBox1->SetSelectedSeries(ChartListBox1->Series(I));
  ChartListBox1Click();
}

void TZuzGallery::ChartListBox1Click()
{
  TChartSeries* S = ChartListBox1->SelectedSeries();
  const TClassInfo* Class = S ? FindClassInfo(S->ClassName()) : nullptr;
  // OldClass stops a rebuild when the same kind is reported again, which happens often as filling
  // and selecting both end here. The variant the user picked would otherwise be lost.
  if (Class && Class != OldClass) {
    // The first variant that can be chosen is selected: none when the kind
    // cannot take the series whose kind is being changed.
    ChartSubGallery->CreateGallery(Class);
    CBPaletteChange();
    ChartSubGallery->SetView3D(CB3D->Checked());
    OldClass = Class;
    // The variants' charts took the focus as they were selected: the
    // arrow keys go back to the list of kinds.
    if (ChartListBox1->CanFocus())
      ChartListBox1->SetFocus();
  }
}

// ---- Functions page ----------------------------------------------------------------

void TZuzGallery::FillFunctionPages()
{
  CBFuncPage->Items()->Clear();
  CBFuncPage->Items()->Add(ZuzMsg_All);
  for (const String& P : GalleryPagesOf(true))
    CBFuncPage->Items()->Add(P);
  CBFuncPage->SetItemIndex(0);
  CBFuncPageChange();
}

void TZuzGallery::CBFuncPageChange()
{
  const String Page = CBFuncPage->ItemIndex() <= 0 ? String() : CBFuncPage->Items()->Strings(CBFuncPage->ItemIndex());
  std::vector<std::pair<String, int32_t>> Rows;
  const TZuzSeriesTypes& Types = ZuzSeriesTypes();
  for (int32_t I = 0; I < Types.Count(); ++I) {
    const TZuzSeriesType* T = Types.Items(I);
    if (!T->FunctionClass || T->NumGallerySeries <= 0)
      continue;
    // An empty page name lets all function kinds through; a named page drops those registered
    // without one.
    if (!Page.isEmpty() && (!T->GalleryPage || *T->GalleryPage != Page))
      continue;
    Rows.emplace_back(T->Caption(), I);
  }
  // Sorted as the library's sorted lists are: by letter whatever the case.
  std::stable_sort(Rows.begin(), Rows.end(),
                   [](const auto& A, const auto& B) { return AnsiCompareText(A.first, B.first) < 0; });
  // FFuncTypes runs parallel to the rows: entry N is the registry index of row N. The two must be
  // cleared and filled together, and the list box must not reorder its rows by itself.
  LBFuncs->Items()->Clear();
  FFuncTypes.clear();
  for (const auto& [Caption, Index] : Rows) {
    LBFuncs->Items()->Add(Caption);
    FFuncTypes.push_back(Index);
  }
  if (LBFuncs->Count() > 0) {
    LBFuncs->SetItemIndex(0);
    LBFuncsClick();
  }
}

TZuzFunction* TZuzGallery::PreviewFunction() const { return FPreviewFunction; }

void TZuzGallery::LBFuncsClick()
{
  const int32_t Row = LBFuncs->ItemIndex();
  // Guards the lookup in FFuncTypes when no row is selected.
  if (Row < 0 || Row >= static_cast<int32_t>(FFuncTypes.size()))
    return;
  TStringList Title;
  Title.Add(LBFuncs->Items()->Strings(Row));
  ChartFunctions->Title()->SetText(&Title);
  AddFunctionDemo(FFuncTypes[static_cast<size_t>(Row)]);
  // AddFunctionDemo may leave no function, so the test is needed. The arrows then start from the
  // period the function has by itself, made a whole number.
  if (FPreviewFunction)
    CBPeriod->SetPosition(static_cast<int32_t>(RoundFloat(FPreviewFunction->Period())));
}

namespace {

void GallerySampleData(TZuzFunction* Function, TChartSeries* Series, int32_t Count)
{
  if (dynamic_cast<TMultiplyZuzFunction*>(Function)) {
    // Products of positive and negative values need a walk around zero.
    Series->BeginUpdate();
    Series->Clear();
    // X starts between 0 and 999 and each step adds between -25 and 24. The values stored are a
    // thousandth of that: X = 400 gives 0.4, and a draw of 10 moves X to 385, so 0.385 follows.
    double X = QRandomGenerator::global()->bounded(1000);
    for (int32_t I = 0; I < Count; ++I) {
      Series->Add(X * 0.001);
      X += QRandomGenerator::global()->bounded(50) - 25;
    }
    Series->EndUpdate();
  } else {
    Series->FillSampleValues(Count);
  }
}

} // namespace

void TZuzGallery::AddFunctionDemo(int32_t TypeIndex)
{
  const TZuzSeriesType* T = ZuzSeriesTypes().Items(TypeIndex);
  // The preview series may take their function with them (Notification
  // then forgets it).
  ChartFunctions->FreeAllSeries();
  // Follows the freeing of the series. If the function went with its series, the pointer is null
  // by now and the delete does nothing; otherwise the old function is freed here.
  delete FPreviewFunction;
  FPreviewFunction = dynamic_cast<TZuzFunction*>(T->FunctionClass->CreateComponent(this));
  // The chart stays empty in this case, and GetSeriesClass then answers false for the functions
  // page.
  if (!FPreviewFunction)
    return;
  // A function that reads only some kinds (price bars) names the kind to
  // preview it on.
  TChartSeries* Source = nullptr;
  if (const TClassInfo* Kind = FPreviewFunction->GallerySource())
    Source = dynamic_cast<TChartSeries*>(Kind->CreateComponent(this));
  // Also reached when the kind named by the function turns out not to be a chart series. A fast
  // line then serves as the source.
  if (!Source) {
    auto* Line = new TFastLineSeries(this);
    Line->SetDrawStyle(flAll);
    Source = Line;
  }
  Source->SetTitle(ZuzMsg_Data);
  ChartFunctions->AddSeries(Source);
  GallerySampleData(FPreviewFunction, Source, TBData->Position());
  // The same chart serves one function after another, so legend, axes and titles are put into a
  // known state here. PrepareForGallery, further down, gets the chart afterwards and can arrange
  // it to suit the function.
  ChartFunctions->Legend()->SetVisible(true);
  ChartFunctions->Axes().SetAutomatic(true);
  ChartFunctions->LeftAxis()->SetEndPosition(100);
  ChartFunctions->RightAxis()->SetStartPosition(0);
  ChartFunctions->RightAxis()->SetAxisValuesFormat(ZuzMsg_DefValueFormat);
  for (TChartAxis* A : {ChartFunctions->LeftAxis(), ChartFunctions->RightAxis(), ChartFunctions->BottomAxis()})
    A->Title()->SetCaption(String());
  ChartFunctions->LeftAxis()->Title()->SetAngle(90);
  auto* Result = new TFastLineSeries(this);
  Result->SetDrawStyle(flAll);
  Result->LinePen()->SetWidth(2);
  ChartFunctions->AddSeries(Result);
  FPreviewFunction->PrepareForGallery(ChartFunctions);
  // A function that PrepareForGallery has attached to a series keeps that place. One still without
  // a parent is attached here, so that Result shows what it calculates from Source.
  if (!FPreviewFunction->ParentSeries()) {
    auto* Further = new TFastLineSeries(this);
    Further->SetDrawStyle(flAll);
    Further->LinePen()->SetWidth(2);
    ChartFunctions->AddSeries(Further);
    Result->SetDataSource(Source);
    Result->SetFunction(FPreviewFunction);
  }
  // Asked again on purpose: the parent may have been set by PrepareForGallery or just above. The
  // series with the function carries the function's name in the legend, and its vertical axis
  // shows no grid.
  if (TChartSeries* S = FPreviewFunction->ParentSeries()) {
    S->SetTitle(T->Caption());
    S->RecalcGetAxis();
    if (TChartAxis* Axis = S->GetVertAxis())
      Axis->Grid()->SetVisible(false);
  }
  // The box and its arrows are switched together, as both set the period of the function shown.
  EPeriod->SetEnabled(FPreviewFunction->CanUsePeriod);
  CBPeriod->SetEnabled(FPreviewFunction->CanUsePeriod);
  for (int32_t I = 0; I < ChartFunctions->SeriesCount(); ++I)
    ChartFunctions->GetSeries(I)->SetColorEachPoint(false);
  ChartFunctions->SetView3D(CB3D->Checked());
}

void TZuzGallery::TBDataChange()
{
  if (!FPreviewFunction)
    return;
  // y = f(x) has no source to refill: the samples are its own points.
  if (auto* Custom = dynamic_cast<TCustomZuzFunction*>(FPreviewFunction)) {
    // The slider's position, 1 to 200, becomes the number of points calculated, and the method
    // ends without touching any series.
    Custom->SetNumPoints(TBData->Position());
    return;
  }
  for (int32_t I = 0; I + 1 < ChartFunctions->SeriesCount(); ++I)
    GallerySampleData(FPreviewFunction, ChartFunctions->GetSeries(I), TBData->Position());
}

// ---- Choosing ----------------------------------------------------------------------

bool TZuzGallery::GetSeriesClass(const TClassInfo*& AClass, const TClassInfo*& AFunctionClass, int32_t& ASubIndex)
{
  // The answers are cleared before anything else, so a caller that ignores the result still reads
  // null classes. GetChartGalleryFunction relies on this.
  AClass = nullptr;
  AFunctionClass = nullptr;
  ASubIndex = -1;
  // AlternateStyle is tested first because the hidden tabs keep their active page in the list
  // style, and that page must not decide the answer.
  if (!AlternateStyle && TabTypes->ActivePage() == TabTemplates) {
    // A template is loaded into the chart right here. The false that follows tells the caller that
    // there is no series left to create, not that nothing happened.
    if (ITargetChart && Templates->SelectedChart())
      LoadTemplateChart(ITargetChart, Templates->SelectedChart());
    return false;
  }
  if (!AlternateStyle && InFunctions) {
    if (ChartFunctions->SeriesCount() == 0 || !FPreviewFunction)
      return false;
    // The last series of the preview gives the kind, so a function that PrepareForGallery shows
    // with a kind of its own can be created with that kind.
    AClass = FindClassInfo(ChartFunctions->GetSeries(ChartFunctions->SeriesCount() - 1)->ClassName());
    AFunctionClass = FindClassInfo(FPreviewFunction->ClassName());
    ASubIndex = 0;
    return true;
  }
  if (AlternateStyle) {
    TChartSeries* S = ChartListBox1->SelectedSeries();
    // A kind the series cannot be changed to is no answer here either.
    if (!S || (ChartSubGallery->CheckSeries && ChartSubGallery->SelectedSeries &&
               !S->IsValidSourceOf(ChartSubGallery->SelectedSeries)))
      return false;
    AClass = FindClassInfo(S->ClassName());
    // Without a selected variant the index is -1, which the callers read as leaving the new series
    // in its plain form.
    ASubIndex = ChartSubGallery->SelectedChart() ? ChartSubGallery->IndexOfChart(ChartSubGallery->SelectedChart()) : -1;
    return true;
  }
  return ChartGalleryPanel1->GetSeriesClass(AClass, AFunctionClass, ASubIndex);
}

void TZuzGallery::BOKClick()
{
  // In a modal dialog this field is null and the button's modal result does the work; the copying
  // below is for an embedded gallery with a chart to add to.
  if (!IFunctionChart)
    return;
  std::vector<TChartSeries*> Previewed;
  std::vector<TChartSeries*> Copies;
  for (int32_t I = 0; I < ChartFunctions->SeriesCount(); ++I)
    if (TChartSeries* S = ChartFunctions->GetSeries(I); S->Active()) {
      // Both lists grow together, so the copy of a previewed series stands at the same index.
      // ReadFromClonedSources is given the pair to match sources with their copies.
      Previewed.push_back(S);
      Copies.push_back(CloneChartSeries(S, IFunctionChart->Owner(), IFunctionChart));
    }
  // The calculated copy reads the copied samples, not the preview's own,
  // which go with the dialog.
  ReadFromClonedSources(Previewed, Copies);
  if (FSelectedFunction)
    FSelectedFunction(this);
}

TZuzGallery* TZuzGallery::AddFunctionGallery(TComponent* AOwner, TCustomChart* AChart, TNotifyEvent Selected)
{
  auto* G = new TZuzGallery(AOwner);
  G->BCancel->SetVisible(false);
  G->BOK->SetCaption(ZuzMsg_Apply);
  // Without a modal result the button leaves the gallery open, and Apply can be clicked again to
  // add another function.
  G->BOK->SetModalResult(mrNone);
  G->IFunctionChart = AChart;
  if (AChart)
    AChart->FreeNotification(G);
  G->FSelectedFunction = std::move(Selected);
  G->TabSeries->SetTabVisible(false);
  G->TabTemplates->SetTabVisible(false);
  // The functions are filled by the direct call below, so the gallery returned already has a list
  // and a preview. AOwner owns it; the caller only places it.
  G->TabTypes->SetActivePage(G->TabFunctions);
  G->TabTypesChange();
  return G;
}

void TZuzGallery::LoadTemplateChart(TCustomChart* Target, TCustomChart* Template)
{
  // The target's own behaviour and 3D settings are written into the template first. The cloning at
  // the end then brings the template's series without changing how the user had set up zooming,
  // panning, clipping, legend and view.
  Template->SetAllowZoom(Target->AllowZoom());
  Template->SetAllowPanning(Target->AllowPanning());
  Template->SetChart3DPercent(Target->Chart3DPercent());
  Template->SetClipPoints(Target->ClipPoints());
  Template->Legend()->SetVisible(Target->Legend()->Visible());
  Template->SetView3D(Target->View3D());
  Template->View3DOptions()->Assign(Target->View3DOptions());
  const String Caption = Template->Title()->Caption();
  Template->Title()->Assign(Target->Title());
  Target->Title()->SetCaption(Caption);
  CloneChart(Target, Template, Target->Owner(), false);
}

// ---- Templates ---------------------------------------------------------------------

TGalleryChart* TZuzTemplate::NewTemplate(const String& Title)
{
  // Owner and Templates must be set before this is called, as GenerateTemplates does. The chart
  // belongs to Owner and not to this object, which is gone as soon as the templates are made.
  auto* C = new TGalleryChart(Owner);
  C->Title()->SetCaption(Title);
  Templates->Charts().push_back(C);
  Templates->FinishAdd(C, false);
  C->SetParent(Templates);
  return C;
}

TChartSeries* TZuzTemplate::AddTemplateSeries(TGalleryChart* Chart, TChartSeries* S, int32_t Values)
{
  // The series joins its chart before it is filled. A count of 0 adds it without samples, for a
  // series that gets its values in another way.
  Chart->AddSeries(S);
  if (Values > 0)
    S->FillSampleValues(Values);
  return S;
}

void TZuzTemplate::Add()
{
  TGalleryChart* Stacked = NewTemplate(ZuzMsg_TemplateStackedBars);
  auto* First = static_cast<TBarSeries*>(AddTemplateSeries(Stacked, new TBarSeries(Owner), 4));
  AddTemplateSeries(Stacked, new TBarSeries(Owner), 4);
  AddTemplateSeries(Stacked, new TBarSeries(Owner), 4);
  // Set when all three bar series are in the chart, and through the first of them alone.
  First->SetMultiBar(mbStacked);

  TGalleryChart* LinePoint = NewTemplate(ZuzMsg_TemplateLineandPoint);
  AddTemplateSeries(LinePoint, new TLineSeries(Owner), 14);
  AddTemplateSeries(LinePoint, new TPointSeries(Owner), 14);

  TGalleryChart* Donuts = NewTemplate(ZuzMsg_TemplateConcentricDonuts);
  for (int I = 0; I < 3; ++I) {
    auto* Pie = static_cast<TPieSeries*>(AddTemplateSeries(Donuts, new TPieSeries(Owner), 4));
    Pie->Marks()->SetVisible(false);
    Pie->SetMultiPie(mpConcentric);
  }

  TGalleryChart* Pareto = NewTemplate(ZuzMsg_FunctionPareto);
  auto* Bars = new TBarSeries(Owner);
  Bars->XValues()->SetOrder(loNone);
  // The orders are set before the 8 samples are added: the bars run from the highest to the
  // lowest, and the horizontal values are left unsorted so as not to compete with that.
  Bars->YValues()->SetOrder(loDescending);
  AddTemplateSeries(Pareto, Bars, 8);
  auto* Line = new TLineSeries(Owner);
  Line->Pointer()->SetVisible(true);
  // Added directly, without samples, because its values are calculated from the bars. It is drawn
  // against the right axis with a percent format, apart from the scale of the bars.
  Pareto->AddSeries(Line);
  Line->SetVertAxis(aRightAxis);
  Line->SetDataSource(Bars);
  Line->SetFunction(new TParetoZuzFunction(Owner));
  Pareto->RightAxis()->SetAxisValuesFormat(ZuzMsg_DefPercentFormat);
}

void TZuzGallery::GenerateTemplates()
{
  // The object is needed only while the charts are made and is freed at the end of this method.
  // TabTypesChange calls this when the panel has no charts, so reopening the tab does not add them
  // twice.
  std::unique_ptr<TZuzTemplate> T = ZuzGalleryTemplateClass();
  T->Owner = this;
  T->Templates = Templates;
  T->Add();
  Templates->ResizeCharts();
}

// ---- Entry points ------------------------------------------------------------------

bool GetChartGalleryClass(TComponent* AOwner, TChartSeries* AOldSeries, bool ShowFuncs, const TClassInfo*& AClass,
                          bool& Show3D, const TClassInfo*& AFunctionClass, bool CheckValidSeries, int32_t& SubIndex,
                          int32_t& PaletteIndex, int32_t Width, int32_t Height, TCustomAxisPanel* AChart)
{
  // The fields set from here to the showing of the dialog are read by DoShow and by the panels as
  // they fill, so a new setting belongs in this stretch.
  std::unique_ptr<TZuzGallery> G(new TZuzGallery(AOwner));
  G->AlternateStyle = TChartGalleryPanel::DefaultMode() != 0;
  G->IGalleryWidth = Width;
  G->IGalleryHeight = Height;
  PositionToCenter(G.get());
  G->CB3D->SetChecked(Show3D);
  G->IOldSeries = AOldSeries;
  G->ChartGalleryPanel1->SelectedSeries = AOldSeries;
  if (!ShowFuncs)
    G->HideFunctions();
  // A target for templates is kept only when a series is to be added. For a change of kind it
  // stays empty, and DoShow hides the templates too.
  if (!AOldSeries)
    G->ITargetChart = dynamic_cast<TCustomChart*>(AChart);
  G->ChartGalleryPanel1->CheckSeries = CheckValidSeries;
  // The list style's variants are checked as the pages are.
  G->ChartSubGallery->SelectedSeries = AOldSeries;
  G->ChartSubGallery->CheckSeries = CheckValidSeries;
  // The box lists every palette, the library's own first: its rows are the
  // palette indexes. A chart with no listed palette (the default or its
  // own colours) selects no row.
  G->CBPalette->SetItemIndex(PaletteIndex < G->CBPalette->Items()->Count() ? std::max(PaletteIndex, -1) : -1);
  // A cancelled dialog returns before any of the caller's variables is written.
  if (ZuzShowOwnedDialog(G) != mrOk)
    return false;
  // With no row selected the caller's index stands, so a chart with colours of its own does not
  // lose them by a visit to the gallery.
  if (G->CBPalette->ItemIndex() >= 0)
    PaletteIndex = G->CBPalette->ItemIndex();
  if (!G->GetSeriesClass(AClass, AFunctionClass, SubIndex))
    return false;
  // A kind whose miniature keeps itself flat gives the chart its flat look;
  // one that keeps itself 3D does not make 3D a chart the user wants flat.
  const TGalleryChart* C = G->ChartGalleryPanel1->SelectedChart();
  Show3D = G->CB3D->Checked() && (!C || C->View3D());
  return true;
}

TChartSeries* CreateNewSeriesGallery(TComponent* AOwner, TChartSeries* AOldSeries, TCustomAxisPanel* AChart,
                                     bool AllowFunctions, bool CheckValidSeries, int32_t& SubIndex, int32_t Width,
                                     int32_t Height)
{
  bool Show3D = AChart->View3D();
  auto* Chart = dynamic_cast<TCustomChart*>(AChart);
  int32_t Palette = Chart ? Chart->ColorPaletteIndex() : 0;
  // A remembered size replaces the one passed in, but only as a pair. With 0 by 0 passed and 700
  // by 500 remembered, the dialog opens at 700 by 500 and, having been given a size, does not
  // store one when it closes.
  if (const auto* Keeper = dynamic_cast<const TGallerySizeOwner*>(AOwner);
      Keeper && Keeper->RememberedGalleryWidth() > 0 && Keeper->RememberedGalleryHeight() > 0) {
    Width = Keeper->RememberedGalleryWidth();
    Height = Keeper->RememberedGalleryHeight();
  }
  const TClassInfo* Class = nullptr;
  const TClassInfo* FunctionClass = nullptr;
  SubIndex = -1;
  // The watches have to exist before the gallery is shown, since program code may free the chart
  // or the series while the user is choosing.
  const TWaitWatch ChartLives(AChart);
  const TWaitWatch OldLives(AOldSeries);
  if (!GetChartGalleryClass(AOwner, AOldSeries, AllowFunctions, Class, Show3D, FunctionClass, CheckValidSeries,
                            SubIndex, Palette, Width, Height, AChart))
    return nullptr;
  // Freed while the gallery waited: no chart to add to; an old series gone
  // leaves an addition to the chart alone, and a change nothing to change.
  if (ChartLives.Freed())
    return nullptr;
  if (AOldSeries && OldLives.Freed()) {
    // AllowFunctions tells the two uses apart: it is true when a series is added and false when
    // the kind of a series is changed.
    if (!AllowFunctions)
      return nullptr;
    AOldSeries = nullptr;
  }
  // Reached after a valid choice alone. The look and the palette are applied before the test for
  // an unchanged kind, so choosing the same kind again can still change these two.
  AChart->SetView3D(Show3D);
  if (Chart)
    Chart->SetColorPaletteIndex(Palette);
  // The same kind with no variant chosen means there is nothing to replace. With a variant, a new
  // series is made even of the same class.
  if (AOldSeries && !AllowFunctions && AOldSeries->ClassName() == Class->ClassName() && SubIndex == -1)
    return nullptr;
  // A replacement gets the owner of the series it follows, and an addition gets the owner the
  // chart names for its parts.
  TComponent* Owner = AOldSeries ? AOldSeries->Owner() : AChart->GetDesignOwner();
  TChartSeries* S = CreateNewSeries(Owner, AChart, Class, FunctionClass);
  if (S && SubIndex != -1)
    S->SetSubGallery(S, SubIndex);
  return S;
}

void ChangeSeriesTypeGallery(TComponent* AOwner, TChartSeries*& ASeries)
{
  int32_t SubIndex = -1;
  // ASeries must be a series that stands in a chart: its parent chart is used at once by the call
  // below.
  const TWaitWatch OldLives(ASeries);
  TChartSeries* New = CreateNewSeriesGallery(AOwner, ASeries, ASeries->ParentChart(), false, true, SubIndex);
  // Freed by the program while the gallery waited: nothing took its place.
  if (OldLives.Freed())
    ASeries = nullptr;
  // Also covers the series freed meanwhile: a change then answers null, so AssignSeries is not
  // reached with ASeries cleared.
  if (!New)
    return;
  AssignSeries(ASeries, New);
  ASeries = New;
  // The variant was set when New was created and is set again here, so that it has the last word
  // over what AssignSeries did to New.
  if (SubIndex != -1)
    ASeries->SetSubGallery(ASeries, SubIndex);
}

TChartSeries* ZuzAddGallery(TComponent* AOwner, TCustomChart* AChart, TChartSeries* ACurrent)
{
  if (!AChart)
    return nullptr;
  int32_t SubIndex = -1;
  // Functions are allowed and the series need not fit the current one, as this adds to the chart
  // and does not replace anything.
  return CreateNewSeriesGallery(AOwner, ACurrent, AChart, true, false, SubIndex);
}

const TClassInfo* ZuzChangeGallery(TComponent* AOwner, TChartSeries*& ASeries)
{
  ChangeSeriesTypeGallery(AOwner, ASeries);
  // A cancelled gallery leaves ASeries alone, so the answer is then its present class. Null means
  // that the series was freed while the gallery waited.
  return ASeries ? FindClassInfo(ASeries->ClassName()) : nullptr;
}

const TClassInfo* GetChartGalleryFunction(TComponent* AOwner)
{
  std::unique_ptr<TZuzGallery> G(new TZuzGallery(AOwner));
  PositionToCenter(G.get());
  G->TabSeries->SetTabVisible(false);
  G->OnlyFunctions = true;
  if (ZuzShowOwnedDialog(G) != mrOk)
    return nullptr;
  const TClassInfo* Class = nullptr;
  const TClassInfo* FunctionClass = nullptr;
  int32_t SubIndex = 0;
  // The result is not needed: when there is no choice, or a template page was in front, the
  // function class has been cleared to null, and that is the answer.
  G->GetSeriesClass(Class, FunctionClass, SubIndex);
  return FunctionClass;
}

void InstallGalleryHooks()
{
  // The hooks let other code open these galleries without depending on this dialog.
  // RemoveGalleryHooks empties both again, so the two functions must name the same hooks.
  ZuzAddGalleryHook = ZuzAddGallery;
  ZuzChangeGalleryHook = ZuzChangeGallery;
}

void RemoveGalleryHooks()
{
  ZuzAddGalleryHook = nullptr;
  ZuzChangeGalleryHook = nullptr;
}
