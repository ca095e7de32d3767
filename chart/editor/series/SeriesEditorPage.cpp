/*
 * Runs an editing page that is put on one series at a time and writes the user's changes into it.
 * CBSeriesChange is the way in: it takes the series from the combo, and ChangeSeriesForms then
 * replaces the editor made for the earlier series and fills the tab that is open; the other fixed
 * tabs are filled when visited. The data source tab has a chain of its own, from its combo through
 * CreateDataSourceForm to one panel or one embedded editor, and that editor can refuse a tab
 * change or a close. A series, its chart or the page itself may be freed while a dialog or
 * question waits, so the code after such a wait tests its wait watches before it touches a member.
 * Free notifications and chart events end in ForgetSeries, which drops what still refers to the
 * series that is going.
 */
#include "chart/editor/series/SeriesEditorPage.h"

#include "chart/canvas/ZuzFilter.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/EditColor.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomChart.h"
#include "chart/core/LabelsList.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/SeriesDetail.h"
#include "chart/core/SeriesLegend.h"
#include "chart/core/TextShape.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSelected.h"
#include "chart/core/ZuzSeriesSource.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/core/ZuzStrings.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/FormatEditor.h"
#include "chart/core/ZuzServices.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/SmallEditors.h"
#include "chart/editor/series/BaseSourceEditor.h"
#include "chart/editor/series/ZuzFuncEditor.h"
#include "platform/WaitWatch.h"
#include "platform/Bitmap.h"
#include "platform/Buttons.h"
#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
#include "platform/ComCtrls.h"
#include "platform/Cursors.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/GraphicControls.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <memory>

namespace {
// The call is made for its effect when the statics are initialised. Nothing here reads the
// reference, hence maybe_unused.
[[maybe_unused]] const TClassInfo& FormZuzSeriesClass = PublishClass<TFormZuzSeries>("TFormZuzSeries", "TForm");

// The four fixed items of the data-source combo, then the external kinds.
constexpr int32_t DataSourceManual = 0;
constexpr int32_t DataSourceRandom = 1;
constexpr int32_t DataSourceSeries = 2;
// These are positions in the combo, so they must match the order of the names given in
// BuildDataSource. The external kinds start right after, at 4, the plain number that AddZuzSources
// and SetTabDataSource use.
constexpr int32_t DataSourceFunction = 3;

// Lets a class info travel in a list item's object slot. The result is no real TObject: it may be
// compared or turned back by SeriesPageItemClass, but not dereferenced or cast dynamically.
TObject* SeriesPageClassItem(const TClassInfo* C) { return reinterpret_cast<TObject*>(const_cast<TClassInfo*>(C)); }

// Undoes the cast of SeriesPageClassItem. An index of -1 (nothing chosen) or past the end gives
// null, which SeriesPageSourceProbe accepts.
const TClassInfo* SeriesPageItemClass(const TComboFlat* Combo, int32_t Index)
{
  if (Index < 0 || Index >= Combo->Items()->Count())
    return nullptr;
  return reinterpret_cast<const TClassInfo*>(Combo->Items()->Objects(Index));
}

// A source kind's class answers are those of an instance: one is made for
// the question and freed.
std::unique_ptr<TZuzSeriesSource> SeriesPageSourceProbe(const TClassInfo* C)
{
  if (!C || !C->CanCreate())
    return nullptr;
  std::unique_ptr<TComponent> Made(C->CreateComponent(nullptr));
  if (auto* S = dynamic_cast<TZuzSeriesSource*>(Made.get())) {
    // Ownership passes to the narrower pointer only after the cast has succeeded. A component of
    // another kind is still held by Made and is freed on return.
    Made.release();
    return std::unique_ptr<TZuzSeriesSource>(S);
  }
  return nullptr;
}

// Gives null for a null class, for one that cannot be created and for one that is not a form; the
// callers take null as "no editor". A component that turns out not to be a form is deleted at
// once, or it would stay with AOwner unused.
TForm* SeriesPageMakeForm(const TClassInfo* C, TComponent* AOwner)
{
  if (!C || !C->CanCreate())
    return nullptr;
  TComponent* Made = C->CreateComponent(AOwner);
  if (auto* F = dynamic_cast<TForm*>(Made))
    return F;
  delete Made;
  return nullptr;
}
} // namespace

// ---------------------------------------------------------------------------
// Creation

TFormZuzSeries::TFormZuzSeries(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Series"));
  SetClientWidth(470);
  SetClientHeight(400);
  SetColor(clBtnFace);
  BuildTop();
  BuildGeneral();
  BuildMarks();
  BuildDataSource();
  // A one-shot timer, started when a source editor has been embedded. It switches itself off, then
  // takes the page control off the data source tab and back on, after the handler that embedded
  // the editor has returned.
  Timer1 = new TTimer(this);
  Timer1->SetEnabled(false);
  Timer1->SetInterval(1);
  Timer1->OnTimer = [this](TObject*) {
    Timer1->SetEnabled(false);
    PageSeries->SetActivePage(nullptr);
    PageSeries->SetActivePage(TabDataSource);
  };
  ChangingPage = false;
  // Stays set after the constructor: DoShow clears it, or the first CBSeriesChange if that comes
  // earlier.
  CreatingForm = true;
  PageSeries->SetActivePage(TheTabSheet);
  PageControlMarks->SetActivePage(TabMarksStyle);
  PageControl1->SetActivePage(TabOptions);
}

TFormZuzSeries::~TFormZuzSeries()
{
  // Makes Notification and ZuzEvent return at once, so the deletions below do not lead back into
  // ForgetSeries on a half-destroyed page.
  FDestroying = true;
  FChildrenWatch->Watch(nullptr);
  // No question here: the editor asked before it closed (its close query),
  // and a page program code frees has no user to answer, nor a page left
  // to keep a choice on.
  DestroySeriesForms(false);
  // The chart and the watched series may outlive this page. Both must drop it here, or they would
  // later notify a freed object.
  if (TheChart) {
    TheChart->RemoveListener(this);
    TheChart->RemoveFreeNotification(this);
  }
  if (FWatched)
    FWatched->RemoveFreeNotification(this);
  // The owned components go while this object is still whole. Left to the base destructor, they
  // would be freed after the members of this class, which their handlers reach through the
  // captured this.
  DestroyComponents();
}

String TFormZuzSeries::ClassName() const { return QStringLiteral("TFormZuzSeries"); }

void TFormZuzSeries::BuildTop()
{
  PanelTop = MakeEdgePanel(this, this, alTop, 25);
  CBSeries = MakeControl<TComboFlat>(PanelTop, 2, 2, 170, 21);
  CBSeries->SetDropDownCount(16);
  CBSeries->OnChange = [this](TObject*) { CBSeriesChange(); };
  ImageSeries = MakeControl<TImage>(PanelTop, 178, 0, 24, 24);
  LabelSeriesClass = MakeControl<TLabel>(PanelTop, 208, 6, 220, 13);
  PaintBox1 = MakeControl<TPaintBox>(PanelTop, 446, 0, 20, 25);
  PaintBox1->SetAlign(alRight);
  PaintBox1->SetCursor(crZuzHand);
  PaintBox1->OnPaint = [this](TObject*) { PaintBox1Paint(); };
  PaintBox1->OnClick = [this](TObject*) { PaintBox1Click(); };
  // Made with this form as owner (not the form's owner, as controls made
  // on a control of the form are): the pages a kind's editor inserts find
  // this form as the owner of the tab sheets.
  CBPersistent = new TCheckBox(this);
  CBPersistent->SetParent(this);
  CBPersistent->SetBounds(4, 26, 100, 17);
  CBPersistent->SetCaption(QStringLiteral("Persistent"));
  CBPersistent->SetAlign(alTop);
  CBPersistent->SetVisible(false);
  CBPersistent->OnClick = [this](TObject*) {
    if (!CanModifySeries())
      return;
    // Only the tssIsPersistent bit changes: or-ing sets it, masking with its complement clears it,
    // and the other style bits stay as they are.
    const TChartSeriesStyle Style = TheSeries->Style();
    TheSeries->SetStyle(CBPersistent->Checked() ? (Style | tssIsPersistent)
                                                : static_cast<TChartSeriesStyle>(Style & ~tssIsPersistent));
  };
  PageSeries = new TPageControl(this);
  PageSeries->SetParent(this);
  PageSeries->SetBounds(0, 25, 470, 375);
  PageSeries->SetAlign(alClient);
  PageSeries->SetHotTrack(true);
  PageSeries->SetDoubleBuffered(true);
  // OnChanging runs before the tab changes and can refuse it, which is how a source choice not yet
  // applied keeps the user on its tab. OnChange runs afterwards and fills the new tab.
  PageSeries->OnChanging = [this](TObject* Sender, bool& Allow) { PageSeriesChanging(Sender, Allow); };
  PageSeries->OnChange = [this](TObject*) { PageSeriesChange(); };
  // These four tabs are permanent. DestroyInsertedTabs tells them from the inserted ones by
  // pointer, so another fixed tab made here must join that test, or it is deleted at the next
  // change of series.
  TheTabSheet = AddTabSheet(PageSeries, QStringLiteral("Format"));
  TabGeneral = AddTabSheet(PageSeries, QStringLiteral("General"));
  TabMarks = AddTabSheet(PageSeries, QStringLiteral("Marks"));
  TabDataSource = AddTabSheet(PageSeries, QStringLiteral("Data Source"));
}

void TFormZuzSeries::BuildGeneral()
{
  PageControl1 = MakeControl<TPageControl>(TabGeneral, 0, 0, 460, 340);
  PageControl1->SetAlign(alClient);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabLegend = AddTabSheet(PageControl1, QStringLiteral("Legend"));
  TabHover = AddTabSheet(PageControl1, QStringLiteral("Hover"));

  // ---- Options ----
  TLabel* LCBCursorCaption = MakeLabel(TabOptions, 8, 10, QStringLiteral("&Cursor:"));
  CBCursor = MakeControl<TComboFlat>(TabOptions, 64, 6, 146, 21);
  LCBCursorCaption->SetFocusControl(CBCursor);
  CBCursor->SetSorted(true);
  CBCursor->OnChange = [this](TObject*) {
    if (CanModifySeries())
      TheSeries->SetCursor(ZuzSetCursor(TheSeries->Cursor(), CBCursor->CurrentItem()));
  };
  SpeedButton1 = MakeControl<TSpeedButton>(TabOptions, 214, 6, 23, 21, QStringLiteral("..."));
  SpeedButton1->OnClick = [this](TObject*) {
    if (!TheSeries)
      return;
    // While the chooser waits, program code may free the series, or the
    // chart editor this page with its chart; or the page shows another
    // series by then, which must not take the answer.
    TChartSeries* Asked = TheSeries;
    const TWaitWatch PageLives(this);
    const TWaitWatch SeriesLives(Asked);
    const TCursor Chosen = TMouseCursorEdit::Choose(this, Asked->Cursor());
    if (PageLives.Freed() || SeriesLives.Freed() || TheSeries != Asked)
      return;
    Asked->SetCursor(Chosen);
    TMouseCursorEdit::SetComboCursor(CBCursor, Asked->Cursor());
  };
  LDepth = MakeLabel(TabOptions, 8, 38, QStringLiteral("&Depth:"));
  std::tie(EDepth, UDDepth) = MakeEditUpDown(TabOptions, 64, 34, 50, 0, 1200);
  LDepth->SetFocusControl(EDepth);
  EDepth->OnChange = [this](TObject*) {
    // The up-down must be showing: text that reaches the edit while the tab is hidden is not
    // written to the series.
    if (!CanModifySeries() || !UDDepth->Showing())
      return;
    TheSeries->SetDepth(TypedUpDownValue(EDepth, UDDepth));
    // Unchecking "Auto" here must not write the up-down's older position.
    const TPageFilling Filling(ChangingPage);
    CBDepth->SetChecked(false);
  };
  CBDepth = MakeControl<TCheckBox>(TabOptions, 150, 36, 60, 17, QStringLiteral("Auto"));
  // A depth of -1 means automatic. Unchecking writes what the up-down holds, which is 0 if the
  // series was automatic when SetTabSeriesGeneral filled the tab.
  CBDepth->OnClick = [this](TObject*) {
    if (CanModifySeries())
      TheSeries->SetDepth(CBDepth->Checked() ? -1 : UDDepth->Position());
  };
  TLabel* LCBFormatCaption = MakeLabel(TabOptions, 8, 66, QStringLiteral("&Values:"));
  // Wide enough for the longest default format in full.
  CBFormat = MakeControl<TComboFlat>(TabOptions, 64, 62, 146, 21);
  LCBFormatCaption->SetFocusControl(CBFormat);
  CBFormat->SetStyle(csDropDown);
  // OnChange and OnSelect share this writer. Each handler keeps its own copy, and the lambda
  // captures only this, so nothing refers to the local once BuildGeneral has returned.
  const auto WriteValueFormat = [this] {
    if (CanModifySeries())
      TheSeries->SetValueFormat(LocalToStandardFormat(CBFormat->Text()));
  };
  CBFormat->OnChange = [WriteValueFormat](TObject*) { WriteValueFormat(); };
  CBFormat->OnSelect = [WriteValueFormat](TObject*) { WriteValueFormat(); };
  Button1 = MakeControl<TButton>(TabOptions, 214, 62, 23, 21, QStringLiteral("..."));
  Button1->OnClick = [this](TObject*) {
    if (!TheSeries)
      return;
    // As the cursor button: the answer goes to the series asked about.
    TChartSeries* Asked = TheSeries;
    const TWaitWatch PageLives(this);
    const TWaitWatch SeriesLives(Asked);
    const String Chosen = TFormatEditor::Change(this, CBFormat->Text(), true);
    if (PageLives.Freed() || SeriesLives.Freed() || TheSeries != Asked)
      return;
    CBFormat->SetText(Chosen);
    Asked->SetValueFormat(LocalToStandardFormat(CBFormat->Text()));
  };
  TLabel* LEPercentFormatCaption = MakeLabel(TabOptions, 8, 94, QStringLiteral("&Percents:"));
  EPercentFormat = MakeControl<TEdit>(TabOptions, 64, 90, 146, 21);
  LEPercentFormatCaption->SetFocusControl(EPercentFormat);
  EPercentFormat->OnChange = [this](TObject*) {
    if (CanModifySeries())
      TheSeries->SetPercentFormat(LocalToStandardFormat(EPercentFormat->Text()));
  };
  Button2 = MakeControl<TButton>(TabOptions, 214, 90, 23, 21, QStringLiteral("..."));
  Button2->OnClick = [this](TObject*) {
    if (!TheSeries)
      return;
    TChartSeries* Asked = TheSeries;
    const TWaitWatch PageLives(this);
    const TWaitWatch SeriesLives(Asked);
    const String Chosen = TFormatEditor::Change(this, EPercentFormat->Text(), false);
    if (PageLives.Freed() || SeriesLives.Freed() || TheSeries != Asked)
      return;
    EPercentFormat->SetText(Chosen);
    Asked->SetPercentFormat(LocalToStandardFormat(EPercentFormat->Text()));
  };

  GBHorizAxis = MakeControl<TGroupBox>(TabOptions, 240, 4, 210, 70, QStringLiteral("Horizontal Axis:"));
  CBHorizAxis = MakeListControl<TComboFlat>(GBHorizAxis, 8, 20, 114, 21, {"Top", "Bottom", "Top and Bottom"});
  CBHorizAxis->OnChange = [this](TObject*) {
    if (!TheSeries || CBHorizAxis->ItemIndex() < 0)
      return;
    // Items 0 to 2 are cast by position to THorizAxis, so their order must follow the enum. Later
    // items come from FillAxis and carry the axis as their object: index 3 is the first custom
    // axis that runs horizontally.
    if (CBHorizAxis->ItemIndex() > 2) {
      TheSeries->SetHorizAxis(aCustomHorizAxis);
      TheSeries->SetCustomHorizAxis(static_cast<TChartAxis*>(CBHorizAxis->SelectedObject()));
    } else {
      TheSeries->SetHorizAxis(static_cast<THorizAxis>(CBHorizAxis->ItemIndex()));
    }
  };
  // The axis choices a little narrower than designed, so that the box
  // beside them shows its whole caption in this font.
  CBXDateTime = MakeControl<TCheckBox>(GBHorizAxis, 126, 22, 80, 17, QStringLiteral("Dat&eTime"));
  CBXDateTime->OnClick = [this](TObject*) {
    if (CanModifySeries())
      TheSeries->XValues()->SetDateTime(CBXDateTime->Checked());
  };
  CBZDateTime = MakeControl<TCheckBox>(GBHorizAxis, 8, 46, 120, 17, QStringLiteral("&Z DateTime"));
  CBZDateTime->SetVisible(false);
  CBZDateTime->OnClick = [this](TObject*) {
    if (!CanModifySeries())
      return;
    // The list is looked up at each click and not kept, since it belongs to whichever series is
    // shown. If that series has no depth list, the box hides itself.
    if (TChartValueList* Z = FindZList())
      Z->SetDateTime(CBZDateTime->Checked());
    else
      CBZDateTime->SetVisible(false);
  };
  GBVertAxis = MakeControl<TGroupBox>(TabOptions, 240, 80, 210, 50, QStringLiteral("Vertical Axis:"));
  CBVertAxis = MakeListControl<TComboFlat>(GBVertAxis, 8, 20, 114, 21, {"Left", "Right", "Left and Right"});
  CBVertAxis->OnChange = [this](TObject*) {
    if (!TheSeries || CBVertAxis->ItemIndex() < 0)
      return;
    // The same scheme as the horizontal combo: index 1 is cast to the second TVertAxis value,
    // while 3 and above take the axis stored with the item.
    if (CBVertAxis->ItemIndex() > 2) {
      TheSeries->SetVertAxis(aCustomVertAxis);
      TheSeries->SetCustomVertAxis(static_cast<TChartAxis*>(CBVertAxis->SelectedObject()));
    } else {
      TheSeries->SetVertAxis(static_cast<TVertAxis>(CBVertAxis->ItemIndex()));
    }
  };
  CBYDateTime = MakeControl<TCheckBox>(GBVertAxis, 126, 22, 80, 17, QStringLiteral("D&ateTime"));
  CBYDateTime->OnClick = [this](TObject*) {
    if (CanModifySeries())
      TheSeries->YValues()->SetDateTime(CBYDateTime->Checked());
  };
  auto* GBSort = MakeControl<TGroupBox>(TabOptions, 8, 124, 220, 100, QStringLiteral("&Sort:"));
  CBSortBy = MakeListControl<TComboFlat>(GBSort, 8, 20, 100, 21, {"None", "Text"});
  CBSortBy->OnChange = [this](TObject*) { CBSortOrderChange(); };
  CBSortOrder = MakeListControl<TComboFlat>(GBSort, 112, 20, 100, 21, {"Ascending", "Descending"});
  CBSortOrder->SetItemIndex(0);
  CBSortOrder->OnChange = [this](TObject*) { CBSortOrderChange(); };
  CBCaseSensitive = MakeControl<TCheckBox>(GBSort, 8, 48, 120, 17, QStringLiteral("Case Sensitive"));
  CBCaseSensitive->OnClick = [this](TObject*) {
    if (!CanModifySeries())
      return;
    // The setting must be in place before the sort, which compares the labels by it. Only index 1
    // of the order combo sorts downwards; 0, and no choice at all, sort upwards.
    TheSeries->Labels()->SetCaseSensitive(CBCaseSensitive->Checked());
    TheSeries->SortByLabels(CBSortOrder->ItemIndex() == 1 ? loDescending : loAscending);
  };
  CBShowInEditor = MakeControl<TCheckBox>(TabOptions, 240, 140, 160, 17, QStringLiteral("Show in this editor"));
  CBShowInEditor->SetVisible(false);
  CBShowInEditor->OnClick = [this](TObject*) {
    if (CanModifySeries())
      TheSeries->SetShowInEditor(CBShowInEditor->Checked());
  };
  BVisual = MakeControl<TButton>(TabOptions, 240, 164, 80, 25, QStringLiteral("Visual..."));
  // A visual-block chooser is never installed in this program.
  BVisual->SetVisible(false);

  // ---- Legend ----
  auto* LegendTop = MakeEdgePanel(this, TabLegend, alTop, 56);
  CBShowInLegend = MakeControl<TCheckBox>(LegendTop, 8, 6, 100, 17, QStringLiteral("&Visible"));
  CBShowInLegend->OnClick = [this](TObject*) {
    if (CanModifySeries() && Showing())
      TheSeries->Legend()->SetVisible(CBShowInLegend->Checked());
  };
  TLabel* LELegendTextCaption = MakeLabel(LegendTop, 8, 32, QStringLiteral("&Text:"));
  ELegendText = MakeControl<TEdit>(LegendTop, 50, 28, 200, 21);
  LELegendTextCaption->SetFocusControl(ELegendText);
  ELegendText->OnChange = [this](TObject*) {
    if (CanModifySeries())
      TheSeries->Legend()->SetText(ELegendText->Text());
  };
}

// The legend picture and hover editors are made at the first visit of their tab and then kept from
// series to series; ChangeSeriesForms and SetTabSeriesGeneral point them at the new series' parts.
// A null pointer is the sign that one has to be made, so calling this twice on the same tab does
// no harm.
void TFormZuzSeries::PageControl1Change()
{
  TTabSheet* P = PageControl1->ActivePage();
  if (!TheSeries)
    return;
  if (P == TabLegend && !ILegend) {
    ILegend = TBackImageEditor::InsertForm(TabLegend, TheSeries->Legend()->Picture());
    ILegend->HideBounds = true;
    ILegend->TabBounds->SetTabVisible(false);
  } else if (P == TabHover && !IHover) {
    IHover = TFormZuzShape::CreateForm(this, TheSeries->Selected()->Hover(), TabHover);
  }
}

void TFormZuzSeries::DiscardGeneralEditors()
{
  // Deleting null does nothing, so it does not matter whether the tabs were ever visited. Both
  // pointers must be reset, because PageControl1Change makes an editor only where it finds null.
  delete ILegend;
  ILegend = nullptr;
  delete IHover;
  IHover = nullptr;
}

void TFormZuzSeries::BuildDataSource()
{
  PanTop = MakeEdgePanel(this, TabDataSource, alTop, 30);
  CBDataSourcestyle = MakeListControl<TComboFlat>(PanTop, 4, 4, 150, 21, {"Manual", "Random", "Series", "Function"});
  CBDataSourcestyle->SetDropDownCount(12);
  // The function item carries its class like the external kinds do. AddZuzSources finds it by that
  // object and does not list the class a second time.
  CBDataSourcestyle->Items()->SetObjects(DataSourceFunction, SeriesPageClassItem(ClassInfoFor<TZuzFuncEditor>()));
  CBDataSourcestyle->OnChange = [this](TObject*) { CBDataSourcestyleChange(); };
  NewDataButton = MakeControl<TButton>(PanTop, 160, 3, 60, 24, QStringLiteral("&New..."));
  EditDataButton = MakeControl<TButton>(PanTop, 224, 3, 60, 24, QStringLiteral("&Edit..."));
  DeleteDataButton = MakeControl<TButton>(PanTop, 288, 3, 60, 24, QStringLiteral("&Delete"));
  ShowControls(false, {NewDataButton, EditDataButton, DeleteDataButton});
  CBAggregate = MakeListControl<TComboFlat>(PanTop, 360, 4, 90, 21, {"Sum", "Count", "Average", "Min", "Max"});
  CBAggregate->SetVisible(false);
  PanTop->OnResize = [this](TObject*) {
    if (CBAggregate->Visible())
      KeepAggregateRight();
  };
  CBAggregate->OnChange = [this](TObject*) {
    if (!TheSeries || CBAggregate->ItemIndex() < 0)
      return;
    // The position is cast to TDetailAggregate, so the names given to the combo must stay in the
    // enum's order.
    TheSeries->Detail()->SetAggregate(static_cast<TDetailAggregate>(CBAggregate->ItemIndex()));
    LabelDetail->SetCaption(CBAggregate->CurrentItem());
    RefreshDetailTotal();
  };

  Panel2 = MakeControl<TPanel>(TabDataSource, 0, 30, 460, 300);
  Panel2->SetAlign(alClient);
  Panel2->SetBevelOuter(bvNone);
  ChartGridNavigator1 = MakeControl<TChartGridNavigator>(Panel2, 0, 0, 200, 25);
  ChartGridNavigator1->SetAlign(alBottom);
  ChartGrid1 = MakeControl<TChartGrid>(Panel2, 0, 0, 460, 200);
  ChartGrid1->SetAlign(alClient);
  ChartGrid1->SetShowColors(true);
  ChartGridNavigator1->SetGrid(ChartGrid1);
  ChartGrid1->OnSetEditText = [this](TObject*, int32_t, int32_t, const String&) {
    if (TheSeries)
      TheSeries->RefreshSeries();
  };
  ChartGrid1->OnClick = [this](TObject*) {
    if (TheSeries && TheSeries->DetailIfAny()) {
      // Row 2 of the grid is the first point: row 5 gives index 3, while rows 0 and 1 give a
      // negative index and leave the detail grid as it was.
      const int32_t Index = ChartGrid1->Row() - 2;
      if (Index >= 0 && Index < TheSeries->Detail()->Count())
        DetailGrid->SetSeries(TheSeries->Detail()->Items(Index));
    }
    RefreshDetailTotal();
  };
  PanelDetail = MakeControl<TPanel>(Panel2, 0, 0, 200, 200);
  PanelDetail->SetAlign(alRight);
  PanelDetail->SetVisible(false);
  auto* DetailTop = MakeEdgePanel(this, PanelDetail, alTop, 22);
  LabelDetail = MakeLabel(DetailTop, 4, 4, String());
  LabelDetailTotal = MakeLabel(DetailTop, 100, 4, String());
  DetailGrid = MakeControl<TChartGrid>(PanelDetail, 0, 22, 200, 170);
  DetailGrid->SetAlign(alClient);
  DetailGrid->OnSetEditText = [this](TObject*, int32_t, int32_t, const String&) { RefreshDetailTotal(); };
  DetailGrid->OnClick = [this](TObject*) { RefreshDetailTotal(); };

  PanelRandomSource = MakeControl<TPanel>(TabDataSource, 0, 30, 460, 120);
  PanelRandomSource->SetAlign(alClient);
  PanelRandomSource->SetBevelOuter(bvNone);
  PanelRandomSource->SetVisible(false);
  TLabel* LESamplesCaption = MakeLabel(PanelRandomSource, 8, 14, QStringLiteral("&Number of sample values:"));
  ESamples = MakeControl<TEdit>(PanelRandomSource, 160, 10, 60, 21);
  LESamplesCaption->SetFocusControl(ESamples);
  ESamples->OnChange = [this](TObject*) {
    // FFillingSamples is set while code fills these controls, so that only the user's typing is
    // stored. Text that is not a number counts as 0, which CheckCBSamples treats as the default.
    if (!TheSeries || FFillingSamples)
      return;
    TheSeries->INumSampleValues = StrToIntDef(ESamples->Text(), 0);
    CheckCBSamples();
    BApplyRandom->SetEnabled(true);
  };
  CBSamplesDefault = MakeControl<TCheckBox>(PanelRandomSource, 230, 12, 80, 17, QStringLiteral("&Default"));
  CBSamplesDefault->OnClick = [this](TObject*) {
    if (!TheSeries || FFillingSamples || !CBSamplesDefault->Checked())
      return;
    ESamples->SetText(String::number(TheSeries->NumSampleValues()));
    CBSamplesDefault->SetEnabled(false);
  };
  BApplyRandom = MakeControl<TButton>(PanelRandomSource, 8, 44, 75, 25, QStringLiteral("&Apply"));
  BApplyRandom->SetEnabled(false);
  BApplyRandom->OnClick = [this](TObject*) {
    if (!TheSeries)
      return;
    // The source is detached before the samples are filled in, so the series no longer takes its
    // points from there.
    TheSeries->SetDataSource(nullptr);
    TheSeries->FillSampleValues(TheSeries->INumSampleValues);
  };
  Button3 = MakeControl<TButton>(PanelRandomSource, 90, 44, 75, 25, QStringLiteral("&Clear"));
  Button3->OnClick = [this](TObject*) {
    if (!TheSeries)
      return;
    TheSeries->Clear();
    // The change handler is called by hand after the index is set. It marks the data as manual,
    // drops a source or function still attached, and replaces this panel with the grid.
    CBDataSourcestyle->SetItemIndex(DataSourceManual);
    CBDataSourcestyleChange();
  };

  PanelSeriesSource = MakeControl<TPanel>(TabDataSource, 0, 30, 460, 120);
  PanelSeriesSource->SetAlign(alClient);
  PanelSeriesSource->SetBevelOuter(bvNone);
  PanelSeriesSource->SetVisible(false);
  TLabel* LCBSeriesSourceCaption = MakeLabel(PanelSeriesSource, 8, 14, QStringLiteral("&Series:"));
  CBSeriesSource = MakeControl<TComboFlat>(PanelSeriesSource, 60, 10, 180, 21);
  LCBSeriesSourceCaption->SetFocusControl(CBSeriesSource);
  CBSeriesSource->OnChange = [this](TObject*) { BApplySource->SetEnabled(true); };
  BApplySource = MakeControl<TButton>(PanelSeriesSource, 250, 8, 75, 25, QStringLiteral("&Apply"));
  BApplySource->SetEnabled(false);
  BApplySource->OnClick = [this](TObject*) {
    if (!TheSeries)
      return;
    TheSeries->SetDataSource(static_cast<TChartSeries*>(CBSeriesSource->SelectedObject()));
    BApplySource->SetEnabled(false);
    BClearSource->SetEnabled(CBSeriesSource->ItemIndex() >= 0);
  };
  BClearSource = MakeControl<TButton>(PanelSeriesSource, 330, 8, 75, 25, QStringLiteral("&Clear"));
  BClearSource->SetEnabled(false);
  BClearSource->OnClick = [this](TObject*) {
    // Goes through the Apply handler, so that the source is written in one place. With index -1
    // that handler also leaves the Clear button disabled.
    CBSeriesSource->SetItemIndex(-1);
    BApplySource->Click();
  };
}

// ---------------------------------------------------------------------------
// Registration helpers

TForm* TFormZuzSeries::InsertSeriesForm(TControl* AParent, const TClassInfo* EditorClass, int32_t Position,
                                        const String& EditorTabName, TObject* AnObject)
{
  // The parent's owner tells whether the caller stands on one of this page's tabs. If it does, the
  // editor gets a tab of its own at Position. If not, the editor is returned without being placed,
  // with the tab name as its caption and AnObject in its tag, and the caller has to show it.
  auto* Page = AParent ? dynamic_cast<TFormZuzSeries*>(AParent->Owner()) : nullptr;
  if (Page) {
    auto* Tab = new TTabSheet(Page);
    Tab->SetPageControl(Page->PageSeries);
    Tab->SetPageIndex(Position);
    Tab->SetCaption(EditorTabName);
    TForm* Editor = SeriesPageMakeForm(EditorClass, Page);
    if (Editor)
      Page->AddToTab(Editor, Tab, AnObject);
    return Editor;
  }
  TForm* Editor = SeriesPageMakeForm(EditorClass, AParent);
  if (Editor) {
    Editor->SetCaption(EditorTabName);
    Editor->SetTag(reinterpret_cast<intptr_t>(AnObject));
  }
  return Editor;
}

void TFormZuzSeries::AddToTab(TForm* Editor, TTabSheet* Tab, TObject* AnObject)
{
  Editor->SetAlign(alClient);
  ZuzTranslateControl(Editor);
  AddFormTo(Editor, Tab, AnObject);
}

const TClassInfo* SeriesEditorForm(const TChartSeries* ASeries)
{
  // The series names its editor class as text, and the name is looked up among the known classes.
  // No series, or an empty name, gives null; CreateTheSeriesForm then hides the Format tab.
  if (!ASeries)
    return nullptr;
  const String Name = ASeries->GetEditorClass();
  return Name.isEmpty() ? nullptr : ZuzGetClass(Name);
}

TFormZuzSeries* CreateSeriesDialog(TComponent* AOwner, TChartSeries* ASeries)
{
  auto* Form = ZuzCreateForm<TFormZuzSeries>(AOwner);
  ZuzTranslateControl(Form);
  Form->SetBorderStyle(bsSizeable);
  Form->SetBorderIcons(BorderIconBit(biSystemMenu));
  Form->SetScaled(false);
  Form->SetCaption(Format(ZuzMsg_Editing, {ASeries->Name()}));
  Form->SetTag(reinterpret_cast<intptr_t>(ASeries));
  Form->PanelTop->SetVisible(false);
  // The flag, the series and the combo item must be set before CBSeriesChange, which builds the
  // pages from them. The item is needed although the combo is hidden, because that method takes
  // the series from the selected item's object and not from TheSeries.
  Form->ShowTabDataSource = false;
  Form->TheSeries = ASeries;
  Form->CBSeries->AddObject(ASeries->Name(), ASeries);
  Form->CBSeries->SetItemIndex(0);
  Form->CBSeriesChange();
  return Form;
}

void EditSeriesDialog(TComponent* AOwner, TChartSeries* ASeries)
{
  std::unique_ptr<TFormZuzSeries> Form(CreateSeriesDialog(AOwner, ASeries));
  // Its owner (a tool page) may go while it waits, and free it then.
  ZuzShowOwnedDialog(Form);
}

// ---------------------------------------------------------------------------
// Choosing a series and building its pages

void TFormZuzSeries::DoShow()
{
  CreatingForm = false;
  ShowShowInEditor();
  TForm::DoShow();
}

void TFormZuzSeries::ShowShowInEditor()
{
  if (!TheSeries)
    return;
  // The box is offered only for a series in design state, but it takes over the series' setting in
  // either case.
  CBShowInEditor->SetVisible((TheSeries->ComponentState() & csDesigning) != 0);
  CBShowInEditor->SetChecked(TheSeries->ShowInEditor());
}

void TFormZuzSeries::SetCBSeries()
{
  if (!TheSeries) {
    PageSeries->SetVisible(false);
    return;
  }
  // For a caller that has set TheSeries directly: the combo is brought in line, then the same path
  // runs as after a user's choice. A series missing from the combo gives index -1, and
  // CBSeriesChange then hides the pages.
  CBSeries->SetItemIndex(CBSeries->Items()->IndexOfObject(TheSeries));
  CBSeriesChange();
}

void TFormZuzSeries::CBSeriesChange()
{
  // Leaving the earlier series may ask about a data source choice not
  // applied; program code may free this page while the question waits.
  const TWaitWatch PageLives(this);
  CreatingForm = true;
  // Lowers the flag on the early returns too, but not when the page has been freed, as the flag
  // went with it.
  const auto Filled = qScopeGuard([this, &PageLives] {
    if (!PageLives.Freed())
      CreatingForm = false;
  });
  // The title is remembered and not the tab, since inserted tabs are deleted and made anew for the
  // next series. A tab with the same title there is opened again.
  const String Caption = PageSeries->ActivePage() ? PageSeries->ActivePage()->Caption() : String();
  auto* Chosen = static_cast<TChartSeries*>(CBSeries->SelectedObject());
  if (!Chosen) {
    ImageSeries->SetVisible(false);
    LabelSeriesClass->SetCaption(String());
    PageSeries->SetVisible(false);
    return;
  }
  TheSeries = Chosen;
  WatchSeries(TheSeries);
  if (TheListBox) {
    // The host's list allows several rows: the earlier choice must not stay
    // selected beside the new one.
    TheListBox->ClearSelection();
    TheListBox->SetSelectedSeries(TheSeries);
  }
  // Choosing the same series again keeps its pages. They are built nonetheless if the Format tab
  // is empty, as before the first build or for a kind without an editor.
  if (TheSeries != LastSeries || TheTabSheet->ControlCount() == 0) {
    TChartSeries* Building = TheSeries;
    ChangeSeriesForms(Caption);
    if (PageLives.Freed())
      return;
    // A series freed while the question waited was forgotten meanwhile
    // (the page then shows no series, or the one chosen since).
    if (TheSeries == Building)
      LastSeries = TheSeries;
  } else {
    // Its pages stay, but its title may have changed since they were
    // built (the series list's "Title...").
    ShowSeriesKind();
  }
}

void TFormZuzSeries::WatchSeries(TChartSeries* ASeries)
{
  // Only one series is watched at a time. The early return keeps the same series from being
  // registered twice. Unlike the chart's removal event, this notification also reaches the page
  // for a series that is in no chart.
  if (FWatched == ASeries)
    return;
  if (FWatched)
    FWatched->RemoveFreeNotification(this);
  FWatched = ASeries;
  if (FWatched)
    FWatched->FreeNotification(this);
}

void TFormZuzSeries::ChangeSeriesForms(const String& TabCaption)
{
  // The arrow's editors hold the earlier series' callout; they must be gone
  // before the page shows them again.
  if (FArrowSeries != TheSeries)
    DiscardArrowEditors();
  if (TheSeries != LastSeries) {
    // Nor may the editors kept across series stay on the earlier one's
    // parts until their tab is filled again: a tab's editors show before
    // it is filled, and program code may free that series meanwhile (the
    // page then hears of a series it no longer shows).
    if (ILegend)
      ILegend->RefreshControls(TheSeries->Legend()->Picture());
    if (IHover)
      IHover->RefreshControls(TheSeries->Selected()->Hover());
    TSeriesMarks* M = TheSeries->Marks();
    PointMarksEditorsAt(M);
    // With the first row or no row of the children list chosen, this editor stands on the marks
    // themselves and is moved to the new ones. On a later row it is left alone here.
    if (auto* Shape = dynamic_cast<TFormZuzShape*>(IMarksObject); Shape && LBChildren->ItemIndex() <= 0)
      Shape->RefreshControls(M);
    if (FChildrenSeries && FChildrenSeries != TheSeries)
      ResetMarksChildren();
  }
  TCustomAxisPanel* NewChart = TheSeries->ParentChart();
  if (NewChart != TheChart) {
    // A page pointed at a series of another chart leaves the earlier
    // chart's listeners, so that no chart calls a freed page.
    if (TheChart) {
      TheChart->RemoveListener(this);
      TheChart->RemoveFreeNotification(this);
    }
    TheChart = NewChart;
    // If the chart goes first, Notification sets TheChart to null, so that neither this method nor
    // the destructor calls it afterwards.
    if (TheChart)
      TheChart->FreeNotification(this);
  }
  if (TheChart)
    TheChart->AddListener(this);
  AddZuzSources();
  ShowSeriesKind();
  ImageSeries->SetVisible(true);
  PageSeries->SetVisible(true);
  TabGeneral->SetTabVisible(ShowTabGeneral);
  TabMarks->SetTabVisible(ShowTabMarks);
  // Either style bit is enough to hide the tab, and so is ShowTabDataSource, which
  // CreateSeriesDialog turns off.
  TabDataSource->SetTabVisible(ShowTabDataSource && (TheSeries->Style() & (tssIsTemplate | tssHideDataSource)) == 0);
  String Reopen = TabCaption;
  // An empty title, or that of a data source tab that has just been hidden, falls back to the
  // Format tab.
  if (Reopen.isEmpty() || (Reopen == TabDataSource->Caption() && !TabDataSource->TabVisible()))
    Reopen = TheTabSheet->Caption();
  const bool UsesAxes = TheSeries->UseAxis();
  GBHorizAxis->SetVisible(UsesAxes);
  GBVertAxis->SetVisible(UsesAxes);
  CBPersistent->SetVisible(IsDssGraph && (TheSeries->Style() & tssIsTemplate) == 0);
  if (CBPersistent->Visible())
    CBPersistent->SetChecked((TheSeries->Style() & tssIsPersistent) != 0);
  // The data source page may ask about a choice not applied: program code
  // may free this page or the series while the question waits (the page
  // then let go of it and shows what it was put on since).
  TChartSeries* Building = TheSeries;
  const TWaitWatch PageLives(this);
  DestroySeriesForms();
  if (PageLives.Freed() || TheSeries != Building)
    return;
  CreateTheSeriesForm();
  if (PageLives.Freed() || TheSeries != Building)
    return;
  TTabSheet* Target = nullptr;
  // The search has to wait until CreateTheSeriesForm has run, since the tabs a kind's editor
  // inserts exist only from then on. Without a match the Format tab is taken, and if that is
  // hidden because the kind has no editor, the General tab.
  for (int32_t I = 0; I < PageSeries->PageCount() && !Target; ++I)
    if (PageSeries->Pages(I)->Caption() == Reopen)
      Target = PageSeries->Pages(I);
  if (!Target)
    Target = TheTabSheet;
  if (!Target->TabVisible())
    Target = TabGeneral;
  PageSeries->SetActivePage(Target);
  // With no item selected, SelectDataSourceItem sees a difference and rebuilds the panel. Without
  // this, going from one manual series to another would leave the grid on the earlier one.
  CBDataSourcestyle->SetItemIndex(-1);
  PageSeriesChange();
  PaintBox1->Invalidate();
}

void TFormZuzSeries::ShowSeriesKind()
{
  TBitmap* Icon = ImageSeries->Picture()->Bitmap();
  Icon->SetSize(24, 24);
  // The same bitmap serves one series after another, so the earlier icon is painted over before
  // the new one is drawn.
  Icon->Canvas()->Brush()->SetColor(clBtnFace);
  Icon->Canvas()->FillRect(TRect{0, 0, 24, 24});
  ZuzDrawBitmapEditor(Icon->Canvas(), TheSeries, 0, 0);
  ImageSeries->Invalidate();
  PaintBox1->SetVisible(TheSeries->IUseSeriesColor);
  String KindName = GetGallerySeriesName(TheSeries);
  // A label reads a single ampersand as the mark of a shortcut key, so the first one is doubled:
  // "A & B" is passed on as "A && B" and shows as "A & B".
  const int32_t Amp = KindName.indexOf(QLatin1Char('&'));
  if (Amp >= 0)
    KindName.insert(Amp, QLatin1Char('&'));
  LabelSeriesClass->SetCaption(KindName + QStringLiteral(": ") + SeriesTitleOrName(TheSeries, true));
}

void TFormZuzSeries::CreateTheSeriesForm()
{
  TForm* Editor = SeriesPageMakeForm(SeriesEditorForm(TheSeries), this);
  if (Editor) {
    TheTabSheet->SetTabVisible(true);
    AddToTab(Editor, TheTabSheet, TheSeries);
  } else {
    // Destroying the forms can put the data source question to the user, and the page may be freed
    // while it waits. The tab is touched only if the page is still there.
    const TWaitWatch PageLives(this);
    DestroySeriesForms();
    if (!PageLives.Freed())
      TheTabSheet->SetTabVisible(false);
  }
}

void TFormZuzSeries::DestroySeriesForms(bool Ask)
{
  // A deleted control leaves its parent, so the next one moves to index 0 and the loop ends at a
  // count of zero. Counting upwards would skip every second control.
  while (TheTabSheet->ControlCount() > 0)
    delete TheTabSheet->Controls(0);
  DestroyInsertedTabs();
  DestroyDataSourceForm(Ask);
}

void TFormZuzSeries::DestroyInsertedTabs()
{
  int32_t I = 0;
  while (I < PageSeries->PageCount()) {
    TTabSheet* Page = PageSeries->Pages(I);
    if (Page == TheTabSheet || Page == TabGeneral || Page == TabMarks || Page == TabDataSource) {
      ++I;
      continue;
    }
    while (Page->ControlCount() > 0)
      delete Page->Controls(0);
    if (I > 0 && (PageSeries->ComponentState() & csDestroying) == 0 && (Page->ComponentState() & csDestroying) == 0)
      delete Page;
    else
      ++I;
  }
}

void TFormZuzSeries::ForgetSeries(TChartSeries* ASeries)
{
  // Runs backwards, because Delete moves the later items down by one.
  for (int32_t I = CBSeries->Items()->Count() - 1; I >= 0; --I)
    if (CBSeries->Items()->Objects(I) == ASeries)
      CBSeries->Items()->Delete(I);
  if (FWatched == ASeries) {
    FWatched->RemoveFreeNotification(this);
    FWatched = nullptr;
  }
  // A series that was merely on offer in the combo needs nothing more. The rest is for the one
  // whose pages stand here.
  if (TheSeries != ASeries && LastSeries != ASeries)
    return;
  // The series is being freed, maybe by program code: no question to the
  // user (the data source's changes have no series left to go into), and
  // no form stays on it.
  DestroySeriesForms(false);
  TheSeries = nullptr;
  // Must be cleared as well. A new series could be created at the freed one's address, and
  // CBSeriesChange would then take it for the same series and not build its pages.
  LastSeries = nullptr;
  // No marks editor may keep the freed series' marks: the children list
  // and its format editor go, the kept editors point at nothing.
  ResetMarksChildren();
  DiscardArrowEditors();
  PointMarksEditorsAt(nullptr);
  FGallerySeries = nullptr;
  // The legend-picture, hover and marks-symbol editors (and the pen, brush
  // and other editors they hold) edit parts of the freed series: they are
  // made again for the next series when their page is visited.
  DiscardGeneralEditors();
  // Notes that a symbol editor existed, and keeps an earlier note if there is none now. This has
  // to be read before the pointer is reset.
  FRemakeMarksSymbol = FRemakeMarksSymbol || IMarksSymbol;
  delete IMarksSymbol;
  IMarksSymbol = nullptr;
  CBSeries->SetItemIndex(-1);
  // With no item selected, this finds no series and hides the icon, the kind's label and the
  // pages.
  CBSeriesChange();
}

void TFormZuzSeries::ForgetSourceCandidate(const TObject* ASeries)
{
  // The "Series" panel must not offer (nor apply) a series that is going.
  TStringList* Items = CBSeriesSource->Items();
  for (int32_t I = Items->Count() - 1; I >= 0; --I)
    if (Items->Objects(I) == ASeries) {
      // The selection is dropped before the item goes, so that it cannot end up on the neighbour
      // that moves into its place.
      if (CBSeriesSource->ItemIndex() == I)
        CBSeriesSource->SetItemIndex(-1);
      Items->Delete(I);
    }
}

void TFormZuzSeries::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove || FDestroying)
    return;
  if (AComponent == TheChart)
    TheChart = nullptr;
  if (auto* S = dynamic_cast<TChartSeries*>(AComponent))
    if (S == TheSeries || S == FWatched || S == LastSeries)
      ForgetSeries(S);
}

void TFormZuzSeries::ZuzEvent(TZuzEvent* Event)
{
  if (FDestroying || (ComponentState() & csDestroying))
    return;
  // A colour change only repaints the sample. The removal of the series shown drops its pages, and
  // the removal of another takes it off the "Series" panel and out of the selector.
  if (auto* E = dynamic_cast<TZuzSeriesEvent*>(Event)) {
    if (E->Event == seChangeColor)
      PaintBox1->Invalidate();
    else if (E->Event == seRemove && E->Series && E->Series == TheSeries)
      ForgetSeries(TheSeries);
    else if (E->Event == seRemove && E->Series) {
      // Nor may the selector keep offering a series the page does not show.
      ForgetSourceCandidate(E->Series);
      if (auto* Going = dynamic_cast<TChartSeries*>(E->Series))
        ForgetSeries(Going);
    }
  }
  // A custom axis freed by the program must not stay on offer: the series
  // would take a freed axis when it is chosen.
  if (dynamic_cast<TZuzAxisLeavingEvent*>(Event))
    FillAxes();
  // The host hears of the event last, when the page has already let go of what is leaving.
  if (OnZuzEvent)
    OnZuzEvent(this, Event);
}

// ---------------------------------------------------------------------------
// Tabs

bool TFormZuzSeries::CheckCanClose()
{
  // Only an embedded source editor can object. The manual, random and series panels leave
  // DataSourceStyle null, so they never hold up a tab change or a close.
  if (!DataSourceStyle)
    return true;
  bool CanClose = true;
  DataSourceStyle->FormCloseQuery(CanClose);
  return CanClose;
}

void TFormZuzSeries::PageSeriesChanging(TObject* Sender, bool& AllowChange)
{
  // The data source page's question waits for the user; program code may
  // free this page meanwhile: no tab of it changes then.
  const TWaitWatch PageLives(this);
  AllowChange = CheckCanClose();
  if (PageLives.Freed()) {
    AllowChange = false;
    return;
  }
  // An allowed change raises ChangingPage, and PageSeriesChange lowers it once the new tab is
  // filled; a refused one leaves it down. If the form's owner is passed as the sender, the flag is
  // not touched.
  if (Sender != Owner())
    ChangingPage = AllowChange;
}

void TFormZuzSeries::PageSeriesChange()
{
  // Refreshing "Data Source" may replace a source editor that asks first.
  const TWaitWatch PageLives(this);
  // Filling the controls can set off their change handlers. The flag is up meanwhile, so that
  // values being shown are not taken for the user's edits.
  ChangingPage = true;
  const auto Changed = qScopeGuard([this, &PageLives] {
    if (!PageLives.Freed())
      ChangingPage = false;
  });
  // The Format tab and the inserted tabs have no branch: their editors received their object when
  // AddToTab embedded them.
  TTabSheet* P = PageSeries->ActivePage();
  if (P == TabGeneral)
    SetTabSeriesGeneral();
  else if (P == TabMarks)
    SetTabSeriesMarks();
  else if (P == TabDataSource)
    SetTabDataSource();
}

bool TFormZuzSeries::FormCloseQuery() { return CheckCanClose(); }

// ---------------------------------------------------------------------------
// General

void TFormZuzSeries::SetTabSeriesGeneral()
{
  if (!TheSeries)
    return;
  CBShowInLegend->SetChecked(TheSeries->Legend()->Visible());
  ELegendText->SetText(TheSeries->Legend()->Text());
  CBDepth->SetChecked(TheSeries->Depth() == -1);
  UDDepth->SetPosition(TheSeries->Depth() == -1 ? 0 : TheSeries->Depth());
  CBFormat->Items()->Clear();
  TFormatEditor::AddDefaultFormats(CBFormat->Items());
  // The series keeps its format in the standard notation and the page shows the local one; the
  // handlers convert back when they write. A format that is not among the defaults is added to the
  // list, so that it can be selected too.
  const String Format = StandardToLocalFormat(TheSeries->ValueFormat());
  if (CBFormat->Items()->IndexOf(Format) < 0)
    CBFormat->Items()->Add(Format);
  CBFormat->SetItemIndex(CBFormat->Items()->IndexOf(Format));
  CBFormat->SetText(Format);
  EPercentFormat->SetText(StandardToLocalFormat(TheSeries->PercentFormat()));
  FillAxes();
  CBXDateTime->SetChecked(TheSeries->XValues()->DateTime());
  CBYDateTime->SetChecked(TheSeries->YValues()->DateTime());
  TChartValueList* Z = FindZList();
  CBZDateTime->SetVisible(Z != nullptr);
  if (Z)
    CBZDateTime->SetChecked(Z->DateTime());
  AddSortByItems();
  CBCaseSensitive->SetChecked(TheSeries->Labels()->CaseSensitive());
  // Letter case matters only when sorting by text. AddSortByItems selects "None" or a value list,
  // so the box starts disabled, and CBSortOrderChange enables it when "Text" is chosen.
  CBCaseSensitive->SetEnabled(false);
  // With two value lists the depth controls are shown; with three or more they are hidden.
  ShowControls(TheSeries->ValuesList().Count() < 3, {LDepth, EDepth, UDDepth, CBDepth});
  if (ILegend)
    ILegend->RefreshControls(TheSeries->Legend()->Picture());
  if (IHover)
    IHover->RefreshControls(TheSeries->Selected()->Hover());
  // One of them went with an earlier series while its page stayed open.
  PageControl1Change();
  ZuzFillCursors(CBCursor, TheSeries->Cursor());
  // The page is shown once and then pointed at one series after another:
  // the box must not keep the setting of the series shown first.
  ShowShowInEditor();
  BVisual->SetVisible(false);
}

void TFormZuzSeries::SetAxisChoice(TComboFlat* Combo, bool Horizontal)
{
  // The reverse of the two axis combos' change handlers, and TheSeries must not be null here. A
  // kind of 0 to 2 is the item's position; any other is looked up by its axis object. A custom
  // axis that is not in the list leaves the combo without a selection.
  const int32_t Kind =
      Horizontal ? static_cast<int32_t>(TheSeries->HorizAxis()) : static_cast<int32_t>(TheSeries->VertAxis());
  if (Kind < 3) {
    Combo->SetItemIndex(Kind);
    return;
  }
  TChartAxis* Custom = Horizontal ? TheSeries->CustomHorizAxis() : TheSeries->CustomVertAxis();
  Combo->SetItemIndex(Combo->Items()->IndexOfObject(Custom));
}

TChartValueList* TFormZuzSeries::FindZList() const
{
  TCustomAxisPanel* Chart = TheSeries ? TheSeries->ParentChart() : nullptr;
  if (!Chart)
    return nullptr;
  // Every series answers the depth axes; a series without depth values
  // answers with its X or Y list, which the "Z" box must not edit.
  const auto DepthList = [this](const TChartAxis* Axis) -> TChartValueList* {
    TChartValueList* L = TheSeries->ValueListOfAxis(Axis);
    return L == TheSeries->XValues() || L == TheSeries->YValues() ? nullptr : L;
  };
  // The top depth axis is asked only if the first one has no list of its own. Null from both means
  // there are no depth values, and the "Z" box is then hidden.
  if (TChartValueList* L = DepthList(Chart->DepthAxis()))
    return L;
  return DepthList(Chart->DepthTopAxis());
}

void TFormZuzSeries::FillAxes()
{
  FillAxis(CBHorizAxis, true);
  FillAxis(CBVertAxis, false);
  // The entries after the fixed three are new: the series' own axis is
  // chosen again among them.
  if (TheSeries) {
    SetAxisChoice(CBHorizAxis, true);
    SetAxisChoice(CBVertAxis, false);
  }
}

void TFormZuzSeries::FillAxis(TComboFlat* Combo, bool Horizontal)
{
  TStringList* Items = Combo->Items();
  // The items beyond the three fixed ones go before the chart is tested, so no old axis pointer
  // stays on offer even when there is no series or chart.
  while (Items->Count() > 3)
    Items->Delete(Items->Count() - 1);
  TCustomAxisPanel* Chart = TheSeries ? TheSeries->ParentChart() : nullptr;
  if (!Chart)
    return;
  const TChartAxes& Axes = Chart->Axes();
  // Entries from 6 on are offered as custom axes, numbered from 0 across both directions. If axes
  // 6 and 8 are horizontal and 7 is vertical, the horizontal list ends in numbers 0 and 2 and the
  // vertical one in 1.
  for (int32_t I = 6; I < Axes.Count(); ++I) {
    TChartAxis* A = Axes.Get(I);
    if (A->Horizontal() == Horizontal)
      Items->AddObject(ZuzMsg_CustomAxesEditor + QStringLiteral(" ") + String::number(I - 6), A);
  }
}

void TFormZuzSeries::AddSortByItems()
{
  TStringList* Items = CBSortBy->Items();
  // "None" and "Text" stay, and the value lists follow from index 2 in the series' own order, each
  // with the list as its object. Lists without a name are not offered.
  while (Items->Count() > 2)
    Items->Delete(Items->Count() - 1);
  CBSortBy->SetItemIndex(0);
  for (int32_t I = 0; I < TheSeries->ValuesList().Count(); ++I) {
    TChartValueList* L = TheSeries->ValuesList()[I];
    if (L->Name().isEmpty())
      continue;
    Items->AddObject(L->Name(), L);
    // An ordered list becomes the selection: if X is unordered and Y ascending, X lands at index
    // 2, Y at 3, and the combos show 3 and "Ascending". With several ordered lists the last one
    // wins.
    if (L->Order() != loNone) {
      CBSortBy->SetItemIndex(Items->Count() - 1);
      CBSortOrder->SetItemIndex(L->Order() == loAscending ? 0 : 1);
    }
  }
  CBSortOrder->SetEnabled(CBSortBy->ItemIndex() != 0);
}

void TFormZuzSeries::CBSortOrderChange()
{
  if (!CanModifySeries())
    return;
  const int32_t By = CBSortBy->ItemIndex();
  TObject* Chosen = CBSortBy->SelectedObject();
  const bool Down = CBSortOrder->ItemIndex() == 1;
  for (int32_t I = 0; I < TheSeries->ValuesList().Count(); ++I) {
    TChartValueList* L = TheSeries->ValuesList()[I];
    // Every list but the chosen one loses its order, so at most one orders the points. For "None"
    // (0) and "Text" (1) that applies to all of them.
    L->SetOrder(By > 1 && L == Chosen ? (Down ? loDescending : loAscending) : loNone);
  }
  CBSortOrder->SetEnabled(By != 0);
  CBCaseSensitive->SetEnabled(By == 1);
  // A text sort is carried out on the labels right here. For a value list the order set above is
  // only a setting, and CheckOrder is called to apply it.
  if (By == 1)
    TheSeries->SortByLabels(Down ? loDescending : loAscending);
  else if (By > 1)
    TheSeries->CheckOrder();
}

void TFormZuzSeries::PaintBox1Paint()
{
  if (!TheSeries)
    return;
  TCanvas* C = PaintBox1->Canvas();
  // Leaves 4 pixels free at the top and bottom: in a box 25 high the sample runs from 4 to 21.
  const TRect R{0, 4, PaintBox1->Width(), PaintBox1->Height() - 4};
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(PaintBox1->Color());
  C->FillRect(R);
  PaintSeriesLegend(TheSeries, C, R);
}

void TFormZuzSeries::PaintBox1Click()
{
  if (!TheSeries)
    return;
  TColor Color = TheSeries->SeriesColor();
  // The program may free the series while the dialog waits (the page then
  // lets go of it, or shows another one).
  TChartSeries* Asked = TheSeries;
  const TWaitWatch PageLives(this);
  const TWaitWatch Lives(Asked);
  // The order of the tests matters. TheSeries is a member of the page, so it may be read only
  // after PageLives has shown that the page still exists; && stops before it otherwise.
  if (EditColorDialog(this, Color, cdFullOpen) && !PageLives.Freed() && !Lives.Freed() && TheSeries == Asked) {
    TheSeries->SetSeriesColor(Color);
    PaintBox1->Invalidate();
  }
}

// ---------------------------------------------------------------------------
// Data Source

void TFormZuzSeries::AddZuzSources()
{
  TStringList* Items = CBDataSourcestyle->Items();
  // The external kinds are listed anew for each series, because a kind may be available in one
  // chart and not in another. The class kept with an item is what SeriesPageItemClass later reads
  // to make the probe and the editor.
  while (Items->Count() > 4)
    Items->Delete(Items->Count() - 1);
  TCustomAxisPanel* Chart = TheSeries ? TheSeries->ParentChart() : nullptr;
  for (const TClassInfo* C : ZuzSources()) {
    if (Items->IndexOfObject(SeriesPageClassItem(C)) >= 0)
      continue;
    const auto Probe = SeriesPageSourceProbe(C);
    if (Probe && Probe->Available(Chart))
      Items->AddObject(Probe->Description(), SeriesPageClassItem(C));
  }
}

void TFormZuzSeries::SetTabDataSource()
{
  if (!TheSeries)
    return;
  int32_t Index = DataSourceManual;
  TComponent* Source = TheSeries->DataSource();
  // Tested before the source: a series with a function may have another series as its source as
  // well, and would otherwise be shown under "Series".
  if (TheSeries->FunctionType()) {
    Index = DataSourceFunction;
  } else if (!Source) {
    // A series with no source counts as random only if it has points and they are not marked as
    // manual. An empty one is shown as manual whatever the mark says.
    Index = TheSeries->Count() > 0 && !TheSeries->ManualData ? DataSourceRandom : DataSourceManual;
  } else if (dynamic_cast<TChartSeries*>(Source)) {
    Index = DataSourceSeries;
  } else {
    // Each external kind is asked through a probe whether it feeds this series, and the first that
    // says yes is taken. If none does, the index stays at manual.
    for (int32_t I = 4; I < CBDataSourcestyle->Items()->Count(); ++I) {
      const auto Probe = SeriesPageSourceProbe(SeriesPageItemClass(CBDataSourcestyle, I));
      if (Probe && Probe->HasSeries(TheSeries)) {
        Index = I;
        break;
      }
    }
  }
  SelectDataSourceItem(Index);
}

void TFormZuzSeries::SelectDataSourceItem(int32_t Index)
{
  // The same choice keeps the panel or editor that is there, along with what the user has entered
  // in it.
  if (CBDataSourcestyle->ItemIndex() == Index)
    return;
  CBDataSourcestyle->SetItemIndex(Index);
  CreateDataSourceForm();
}

void TFormZuzSeries::CheckOldSource()
{
  // A source owned by the series is untied and freed, since it serves this series alone. A source
  // with another owner is only detached below and lives on.
  if (auto* Old = dynamic_cast<TZuzSeriesSource*>(TheSeries->DataSource()); Old && Old->Owner() == TheSeries) {
    Old->SetSeries(nullptr);
    delete Old;
  }
  TheSeries->SetDataSource(nullptr);
  TheSeries->SetFunction(nullptr);
}

void TFormZuzSeries::CBDataSourcestyleChange()
{
  if (DataSourceStyle)
    DataSourceStyle->BApply->SetEnabled(false);
  if (TheSeries) {
    const int32_t Index = CBDataSourcestyle->ItemIndex();
    // Manual and random take effect at once and drop the earlier source and function. Choosing
    // "Series" only brings up its panel; the series changes when Apply is pressed there.
    if (Index == DataSourceManual) {
      TheSeries->ManualData = true;
      CheckOldSource();
    } else if (Index == DataSourceRandom) {
      CheckOldSource();
    }
  }
  CreateDataSourceForm();
}

void TFormZuzSeries::DestroyDataSourceForm(bool Ask)
{
  if (!DataSourceStyle)
    return;
  TBaseSourceEditor* Asked = DataSourceStyle;
  bool CanClose = true;
  if (Ask) {
    // While the question waits, program code may free this page (with the
    // editor), or the series (the page then frees the editor), or put the
    // page on another series: the editor asked about is gone or replaced,
    // and is neither freed again nor kept.
    const TWaitWatch PageLives(this);
    const TWaitWatch EditorLives(Asked);
    Asked->FormCloseQuery(CanClose);
    if (PageLives.Freed() || EditorLives.Freed() || DataSourceStyle != Asked)
      return;
  }
  // A refusal leaves the editor in place. CreateDataSourceForm recognises this by DataSourceStyle
  // still being set, and stops.
  if (!CanClose)
    return;
  delete DataSourceStyle;
  DataSourceStyle = nullptr;
}

void TFormZuzSeries::CheckCBSamples()
{
  if (!TheSeries)
    return;
  // The value 0 means that no number was chosen. If the series itself proposes 25, then 0 and 25
  // check the box and disable it, as there is nothing to go back to, while 40 unchecks and enables
  // it.
  const bool Default = TheSeries->INumSampleValues == 0 || TheSeries->INumSampleValues == TheSeries->NumSampleValues();
  {
    const TPageFilling Filling(FFillingSamples, TPageFilling::RestoreAtEnd);
    CBSamplesDefault->SetChecked(Default);
  }
  CBSamplesDefault->SetEnabled(!Default);
}

// Keeps the box 6 pixels from the right edge: in a strip 460 wide, a box 90 wide is placed at 364.
void TFormZuzSeries::KeepAggregateRight() { CBAggregate->SetLeft(PanTop->Width() - CBAggregate->Width() - 6); }

void TFormZuzSeries::RefreshDetailTotal()
{
  String Text;
  // Uses the same row rule as the grid's click handler. A heading row or a row past the last point
  // leaves the label empty, and so does a page without a series.
  const int32_t Index = ChartGrid1->Row() - 2;
  if (TheSeries && Index >= 0 && Index < TheSeries->Count())
    Text = FormatFloat(TheSeries->ValueFormat(), TheSeries->MandatoryValueList->GetValue(Index));
  LabelDetailTotal->SetCaption(Text);
}

void TFormZuzSeries::CreateDataSourceForm()
{
  const TWaitWatch PageLives(this);
  DestroyDataSourceForm();
  // An editor still present here was kept by the user, or put there while the question waited. It
  // stays, and nothing around it is hidden.
  if (PageLives.Freed() || DataSourceStyle)
    return;
  // Everything that any choice can show is hidden first, so the branches below only have to show
  // their own part. Panel2 is not in the list, as it is the parent of the grids and of the
  // embedded editor.
  ShowControls(false, {NewDataButton, EditDataButton, DeleteDataButton, ChartGrid1, ChartGridNavigator1,
                       PanelRandomSource, PanelSeriesSource, PanelDetail, CBAggregate});
  if (!TheSeries)
    return;
  const int32_t Index = CBDataSourcestyle->ItemIndex();
  TForm* Editor = nullptr;
  if (Index == DataSourceManual) {
    ChartGrid1->SetSeries(TheSeries);
    ShowControls(true, {ChartGrid1, ChartGridNavigator1});
    TSeriesDetail* Details = TheSeries->DetailIfAny();
    const bool HasDetails = Details && Details->Count() > 0;
    ShowControls(HasDetails, {PanelDetail, CBAggregate});
    // The strip was resized while the box was hidden: from its designed
    // place it would stand out of the strip, which does not scroll.
    if (HasDetails)
      KeepAggregateRight();
    // With details the values are edited in the detail grid, so the main grid only shows the
    // points and selects the one whose details appear.
    ChartGrid1->SetReadOnly(HasDetails);
    if (HasDetails) {
      CBAggregate->SetItemIndex(Details->Aggregate());
      LabelDetail->SetCaption(CBAggregate->CurrentItem());
      DetailGrid->SetAllowInsertSeries(false);
      // Runs the click handler by hand, so that the detail grid and the total match the row on
      // which the main grid already stands.
      ChartGrid1->OnClick(ChartGrid1);
    }
  } else if (Index == DataSourceRandom) {
    PanelRandomSource->SetVisible(true);
    CheckCBSamples();
    {
      // Without the flag, showing the proposed number would run the edit's handler, which stores
      // it as the user's own choice.
      const TPageFilling Filling(FFillingSamples);
      ESamples->SetText(String::number(TheSeries->INumSampleValues != 0 ? TheSeries->INumSampleValues
                                                                        : TheSeries->NumSampleValues()));
    }
    BApplyRandom->SetEnabled(false);
    // This panel and Panel2 both fill the same tab and Panel2 stays visible, so this one has to be
    // raised above it.
    PanelRandomSource->BringToFront();
  } else if (Index == DataSourceSeries) {
    PanelSeriesSource->SetVisible(true);
    CBSeriesSource->Items()->Clear();
    FillSeriesSources(CBSeriesSource->Items(), nullptr, TheSeries, true);
    // A source that is not in the list leaves no selection, and Clear is then disabled. Apply
    // waits until the user picks another series.
    CBSeriesSource->SetItemIndex(CBSeriesSource->Items()->IndexOfObject(TheSeries->DataSource()));
    BClearSource->SetEnabled(CBSeriesSource->ItemIndex() >= 0);
    BApplySource->SetEnabled(false);
    PanelSeriesSource->BringToFront();
  } else if (Index == DataSourceFunction) {
    Editor = new TZuzFuncEditor(this);
  } else if (Index > DataSourceFunction) {
    const auto Probe = SeriesPageSourceProbe(SeriesPageItemClass(CBDataSourcestyle, Index));
    if (Probe) {
      // Even for a kind that can make new sources, a button without a click handler stays hidden.
      if (Probe->HasNew())
        for (TButton* B : {NewDataButton, EditDataButton, DeleteDataButton})
          B->SetVisible(static_cast<bool>(B->OnClick));
      const String Name = Probe->EditorClass();
      Editor = Name.isEmpty() ? nullptr : SeriesPageMakeForm(ZuzGetClass(Name), this);
    }
  }
  if (!Editor)
    return;
  // The page needs the editor's close query and its Apply button, so only a form derived from
  // TBaseSourceEditor is kept. Another form is freed, and DataSourceStyle stays null.
  DataSourceStyle = dynamic_cast<TBaseSourceEditor*>(Editor);
  if (!DataSourceStyle) {
    delete Editor;
    return;
  }
  Editor->SetAlign(alClient);
  // The grid, the navigator and the detail panel in Panel2 were hidden above, so the editor has
  // the whole area to itself.
  AddFormTo(Editor, Panel2, TheSeries);
  DataSourceStyle->Translate();
  Timer1->SetEnabled(true);
}
