/*
 * Edits the small charts held by a chart tool, and the scroll pager tool that has such a chart
 * tool among its parts. The small charts' page pairs a list with the tool's collection by index
 * alone, so every change to one has to reach the other; a watch on the collection, and refills
 * after a dialog, keep them in step. Choosing an entry goes through LBChartsClick, which builds a
 * fresh chart editor and fills the position controls. The pager's page builds its embedded pages
 * when their tabs first open and drops them when the pager goes or changes.
 */
#include "chart/editor/tools/SubChartPages.h"

#include "chart/canvas/ZuzGradient.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/tools/ColorLineBandEditors.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/form/ChartEditForm.h"
#include "chart/editor/form/ChartEditor.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SubChartTool.h"
#include "platform/Buttons.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/TreeView.h"
#include "platform/WaitWatch.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <tuple>

namespace {

[[maybe_unused]] const TClassInfo& SubChartEditorClass = PublishClass<TSubChartEditor>("TSubChartEditor", "TForm");
[[maybe_unused]] const TClassInfo& ScrollPagerEditorClass =
    PublishClass<TScrollPagerEditor>("TScrollPagerEditor", "TSeriesToolEditor");

// A flat speed button of the list's bars with its hint.
TSpeedButton* MakeSubChartButton(TWinControl* Parent, int32_t Left, const char* Hint, const String& Caption)
{
  auto* B = MakeControl<TSpeedButton>(Parent, Left, 2, 23, 22, Caption);
  B->SetFlat(true);
  B->SetHint(QString::fromLatin1(Hint));
  B->SetShowHint(true);
  return B;
}

} // namespace

// ---------------------------------------------------------------------------
// TSubChartEditor

TSubChartEditor::TSubChartEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(460);
  SetClientHeight(320);
  SetColor(clBtnFace);
  SetAlign(alClient);
  // The list and the position sheet share the tools sheet of the chart
  // editor as it opens (and the scroll pager's tab inside it): a narrow
  // list, which the splitter widens, leaves the sheet room for its
  // check boxes under the position edits.
  PanelLeft = MakeEdgePanel(this, this, alLeft, 100);
  TPanel* TopBar = MakeEdgePanel(this, PanelLeft, alTop, 26);
  BAdd = MakeSubChartButton(TopBar, 2, "Add", QStringLiteral("+"));
  BDelete = MakeSubChartButton(TopBar, 27, "Delete", QStringLiteral("-"));
  BClone = MakeSubChartButton(TopBar, 52, "Clone", QStringLiteral("C"));
  BRename = MakeSubChartButton(TopBar, 77, "Rename", QStringLiteral("..."));
  // Nothing is listed yet; EnableButtons takes over once the page is shown.
  BDelete->SetEnabled(false);
  BRename->SetEnabled(false);
  TPanel* BottomBar = MakeEdgePanel(this, PanelLeft, alBottom, 26);
  BUp = MakeSubChartButton(BottomBar, 2, "", String());
  BDown = MakeSubChartButton(BottomBar, 27, "", String());
  ZuzLoadArrowBitmaps(BUp->Glyph(), BDown->Glyph());
  LBCharts = MakeControl<TListBox>(PanelLeft, 0, 26, 100, 268);
  LBCharts->SetAlign(alClient);
  LBCharts->SetBorderStyle(bsNone);
  // Placed at 100, the panel's right edge, and aligned to the same side, so that dragging it
  // changes the width of the list.
  auto* Splitter = MakeControl<TSplitter>(this, 100, 0, 3, 320);
  Splitter->SetAlign(alLeft);

  PageControl1 = MakeControl<TPageControl>(this, 103, 0, 357, 320);
  PageControl1->SetAlign(alClient);
  TabPosition = AddTabSheet(PageControl1, QStringLiteral("Position"));
  TabChart = AddTabSheet(PageControl1, QStringLiteral("Chart"));
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };

  // Makes one row of label, edit and up-down for a bound of the inner chart. Getter and setter
  // come as TControl member pointers, so four rows share the code; the controls are handed back
  // through the reference parameters, and the handler keeps its own copies of the pointers.
  const auto Bound = [this](int32_t Top, const char* Caption, int32_t Min, TLabel*& L, TEdit*& E, TUpDown*& U,
                            void (TControl::*Set)(int32_t), int32_t (TControl::*Get)() const) {
    L = MakeLabel(TabPosition, 8, Top + 4, QString::fromLatin1(Caption));
    std::tie(E, U) = MakeEditUpDown(TabPosition, 60, Top, 60, Min, 32767);
    L->SetFocusControl(E);
    TEdit* Edit = E;
    TUpDown* UpDown = U;
    E->OnChange = [this, Edit, UpDown, Set, Get](TObject*) {
      TChart* C = CurrentInner();
      if (!C || CreatingForm || !Showing())
        return;
      const int32_t V = TypedUpDownValue(Edit, UpDown);
      // Writing only a changed value spares the tool a repaint when the text changes but the
      // number does not.
      if ((C->*Get)() != V) {
        (C->*Set)(V);
        if (Tool)
          Tool->Repaint();
      }
    };
  };
  // Left and top may be negative, so a small chart can lie partly outside; width and height start
  // at 0.
  Bound(8, "&Left:", -32767, LLeft, Edit1, UDLeft, &TControl::SetLeft, &TControl::Left);
  UDLeft->SetThousands(false);
  Bound(36, "&Top:", -32767, LTop, Edit2, UDTop, &TControl::SetTop, &TControl::Top);
  Bound(64, "&Width:", 0, LWidth, Edit3, UDWidth, &TControl::SetWidth, &TControl::Width);
  Bound(92, "&Height:", 0, LHeight, Edit4, UDHeight, &TControl::SetHeight, &TControl::Height);
  CBTransp = MakeControl<TCheckBox>(TabPosition, 8, 122, 90, 17, QStringLiteral("Tr&ansparent"));
  // A visible gradient would still paint the background, so it is hidden along with the colour.
  // Unticking gives the plain button colour: the earlier colour and gradient do not come back.
  CBTransp->OnClick = [this](TObject*) {
    TChart* C = CurrentInner();
    if (!C || CreatingForm)
      return;
    if (CBTransp->Checked()) {
      C->SetColor(clNone);
      C->Gradient()->SetVisible(false);
    } else {
      C->SetColor(clBtnFace);
    }
  };
  CBAllowDrag = MakeControl<TCheckBox>(TabPosition, 8, 144, 90, 17, QStringLiteral("&Allow drag"));
  // Dragging and resizing are settings of the small chart's item, whereas colour, bounds and
  // visibility belong to the chart inside it.
  CBAllowDrag->OnClick = [this](TObject*) {
    if (TSubChart* S = CurrentChart(); S && !CreatingForm)
      S->SetAllowDrag(CBAllowDrag->Checked());
  };
  CBAllowResize = MakeControl<TCheckBox>(TabPosition, 100, 144, 96, 17, QStringLiteral("Allow &resize"));
  CBAllowResize->OnClick = [this](TObject*) {
    if (TSubChart* S = CurrentChart(); S && !CreatingForm)
      S->SetAllowResize(CBAllowResize->Checked());
  };
  CBVisible = MakeControl<TCheckBox>(TabPosition, 100, 122, 96, 17, QStringLiteral("&Visible"));
  // The inner chart may already have the ticked state, and then neither it nor the tool is
  // touched.
  CBVisible->OnClick = [this](TObject*) {
    TChart* C = CurrentInner();
    if (!Tool || !C || CreatingForm || C->Visible() == CBVisible->Checked())
      return;
    C->SetVisible(CBVisible->Checked());
    Tool->Repaint();
  };

  LBCharts->OnClick = [this](TObject*) { LBChartsClick(); };
  BAdd->OnClick = [this](TObject*) { BAddClick(); };
  BDelete->OnClick = [this](TObject*) { BDeleteClick(); };
  BClone->OnClick = [this](TObject*) { BCloneClick(); };
  BRename->OnClick = [this](TObject*) { BRenameClick(); };
  // Index 0 has no place above it and -1 means no choice; both do nothing.
  BUp->OnClick = [this](TObject*) {
    const int32_t I = LBCharts->ItemIndex();
    if (I > 0)
      SwapChart(I, I - 1);
  };
  // Needs a chosen entry with another below it: of three entries, 0 and 1 can move down.
  BDown->OnClick = [this](TObject*) {
    const int32_t I = LBCharts->ItemIndex();
    if (I >= 0 && I < LBCharts->Items()->Count() - 1)
      SwapChart(I, I + 1);
  };
  // The first callback hears an item about to leave, or null when the whole collection goes; the
  // second refills the list after a change. The cast holds because the watched collection contains
  // small charts.
  FChartsWatch = std::make_unique<TItemsLeaveWatch>(
      [this](TCollectionItem* Item) { SmallChartLeaving(static_cast<TSubChart*>(Item)); },
      [this] { RefillKeepingTheShownChart(); });
}

TSubChartEditor::~TSubChartEditor() = default;

String TSubChartEditor::ClassName() const { return QStringLiteral("TSubChartEditor"); }

// The list index doubles as the index in the collection. Both bounds are tested because the list
// can be out of step for a while, and a caller must expect nullptr.
TSubChart* TSubChartEditor::CurrentChart() const
{
  const int32_t I = LBCharts->ItemIndex();
  if (!Tool || I < 0 || I >= Tool->Charts()->Count())
    return nullptr;
  return Tool->Charts()->Items(I);
}

TChart* TSubChartEditor::CurrentInner() const
{
  TSubChart* S = CurrentChart();
  return S ? S->Chart() : nullptr;
}

String TSubChartEditor::CurrentChartName() const
{
  TSubChart* S = CurrentChart();
  if (!S)
    return String();
  const String Name = S->Chart()->Name();
  // An unnamed chart goes by its place counted from 1, so index 2 reads "Chart3"; FillList uses
  // the same rule, which keeps questions and list alike.
  return Name.isEmpty() ? QStringLiteral("Chart") + IntToStr(LBCharts->ItemIndex() + 1) : Name;
}

void TSubChartEditor::DoShow()
{
  TForm::DoShow();
  SetReference(Tool, EditedObject<TSubChartTool>(this));
  // Follows the present tool's charts, or none, before the list is filled from them.
  FChartsWatch->Watch(Tool ? Tool->Charts() : nullptr);
  FillList();
  if (LBCharts->Items()->Count() > 0)
    LBCharts->SetItemIndex(0);
  // Runs for an empty list too, so that an editor left from an earlier tool goes and the buttons
  // switch off.
  LBChartsClick();
}

// Entries are added in the order of the collection, which CurrentChart relies on. The refill does
// not restore the selection; that is up to the caller.
void TSubChartEditor::FillList()
{
  LBCharts->Items()->Clear();
  if (!Tool)
    return;
  for (int32_t I = 0; I < Tool->Charts()->Count(); ++I) {
    const String Name = Tool->Charts()->Items(I)->Chart()->Name();
    LBCharts->Items()->Add(Name.isEmpty() ? QStringLiteral("Chart") + IntToStr(I + 1) : Name);
  }
}

// Finds the small chart a question was about once the user has answered. The caller must have
// checked that the page still exists. A non-null result is also the selected entry, so the caller
// may use the list's index for it.
TSubChart* TSubChartEditor::ItemAfterWait(const TWaitWatch& Inner, const TChart* InnerChart)
{
  if (!Tool)
    return nullptr;
  TSubChart* Found = nullptr;
  int32_t At = -1;
  // The address is compared only while the watch says the inner chart lives, since a new chart
  // could have been given a freed one's address.
  for (int32_t I = 0; !Inner.Freed() && !Found && I < Tool->Charts()->Count(); ++I)
    if (Tool->Charts()->Items(I)->ChartIfAny() == InnerChart) {
      Found = Tool->Charts()->Items(I);
      At = I;
    }
  // The common case: nothing has moved, so the list and the open editor are left alone.
  const int32_t Listed = LBCharts->ItemIndex();
  if (Found && At == Listed && LBCharts->Items()->Count() == Tool->Charts()->Count())
    return Found;
  // The program changed the small charts while the user was asked: the
  // list shows the tool's charts again, on the one asked about while it is
  // there, and the answer reaches no other.
  FillList();
  const int32_t Count = LBCharts->Items()->Count();
  // If the chart is gone, the selection stays at its old place or moves to the last entry: place 3
  // with three charts left becomes 2. The nullptr returned then stops the caller.
  LBCharts->SetItemIndex(Found ? At : std::min(Listed, Count - 1));
  LBChartsClick();
  return Found;
}

void TSubChartEditor::SmallChartLeaving(TSubChart* Item)
{
  if (!Item) {
    // The collection is going as a whole, so the editor is freed before the chart it works on.
    delete ChartEditor;
    ChartEditor = nullptr;
    LBCharts->Items()->Clear();
    EnableButtons();
    return;
  }
  // Left standing, the entry would shift every later index onto the small
  // chart after the one the user chose.
  const int32_t At = Item->Index();
  const int32_t Shown = LBCharts->ItemIndex();
  if (At < 0 || At >= LBCharts->Items()->Count())
    return;
  // The embedded editor works on the chart that is leaving and must go before it.
  if (At == Shown) {
    delete ChartEditor;
    ChartEditor = nullptr;
  }
  LBCharts->Items()->Delete(At);
  const int32_t Count = LBCharts->Items()->Count();
  // With 3 chosen, the loss of 1 makes it 2, the same chart as before. If 3 is itself the last of
  // four and goes, min(3, 2) picks the new last; an emptied list gives -1.
  LBCharts->SetItemIndex(At < Shown ? Shown - 1 : std::min(Shown, Count - 1));
  // Only the buttons are refreshed. LBChartsClick would look the chart up by index in a collection
  // that still holds the one leaving; the watch's second callback builds the editor later.
  EnableButtons();
}

void TSubChartEditor::RefillKeepingTheShownChart()
{
  if (!Tool)
    return;
  // Taken as a pointer before the refill and turned back into an index afterwards, because the
  // chart may have moved within the collection.
  TSubChart* const Shown = CurrentChart();
  FillList();
  LBCharts->SetItemIndex(Shown ? Shown->Index() : -1);
  LBChartsClick();
}

void TSubChartEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove || !Tool || AComponent != Tool)
    return;
  // Dropped before anything else, since the methods below take a null Tool to mean that there are
  // no charts.
  Tool = nullptr;
  // While the page itself is being destroyed its controls may be gone already, so they are left
  // untouched.
  if (ComponentState() & csDestroying)
    return;
  // Its small charts went with it: no entry, editor or control may name them.
  delete ChartEditor;
  ChartEditor = nullptr;
  LBCharts->Items()->Clear();
  EnableButtons();
}

// Settles tabs and buttons from the list alone, so it can run while the tool's charts are
// changing. The sheets need an entry in the list, the buttons a chosen one: with three entries and
// none chosen, the tabs show but Delete, Rename, Clone, Up and Down are off.
void TSubChartEditor::EnableButtons()
{
  const int32_t Count = LBCharts->Items()->Count();
  const int32_t I = LBCharts->ItemIndex();
  const bool Any = Count > 0;
  PageControl1->SetEnabled(Any);
  TabPosition->SetTabVisible(Any);
  TabChart->SetTabVisible(Any);
  // Hiding both tabs left no sheet open: charts listed again would show
  // their tabs over an empty area until the user chose one.
  if (Any && !PageControl1->ActivePage())
    PageControl1->SetActivePage(TabPosition);
  for (TControl* C : std::initializer_list<TControl*>{UDLeft, UDTop, UDWidth, UDHeight, LLeft, LTop, LWidth, LHeight})
    C->SetEnabled(Any);
  BUp->SetEnabled(I > 0);
  // Of three entries, index 0 can only move down, 1 both ways and 2 only up.
  BDown->SetEnabled(I >= 0 && I < Count - 1);
  BDelete->SetEnabled(I >= 0);
  BRename->SetEnabled(BDelete->Enabled());
  BClone->SetEnabled(BDelete->Enabled());
}

// Makes the page show the chosen entry. The buttons are settled and the old editor freed before
// the test for a chart, so that an empty choice leaves no editor on a chart no longer shown.
void TSubChartEditor::LBChartsClick()
{
  EnableButtons();
  delete ChartEditor;
  ChartEditor = nullptr;
  TSubChart* S = CurrentChart();
  if (!S)
    return;
  TChart* C = S->Chart();
  // Owned by the page but also deleted by hand whenever the choice changes, so ChartEditor must be
  // set to null after each delete.
  ChartEditor = new TChartEditorPanel(this);
  // The page's own list stands in for the editor's tree.
  if (ChartEditor->Editor())
    ChartEditor->Editor()->Tree->SetVisible(false);
  ChartEditor->SetAlign(alClient);
  ChartEditor->SetParent(TabChart);
  ChartEditor->SetChart(C);
  {
    // Moving the up-downs changes their edits, whose handlers would write to the chart with some
    // bounds still those of the previous one.
    const TPageFilling Filling(CreatingForm);
    UDLeft->SetPosition(C->Left());
    UDTop->SetPosition(C->Top());
    UDWidth->SetPosition(C->Width());
    UDHeight->SetPosition(C->Height());
    CBTransp->SetChecked(C->Color() == clNone);
    CBAllowDrag->SetChecked(S->AllowDrag());
    CBAllowResize->SetChecked(S->AllowResize());
    CBVisible->SetChecked(C->Visible());
  }
  if (Showing())
    PageControl1Change();
}

// The new chart must already be the last in the collection and the list one entry short of it, so
// that the entry added here gets the chart's index.
void TSubChartEditor::ListNew(const String& Name)
{
  LBCharts->Items()->Add(Name);
  LBCharts->SetItemIndex(LBCharts->Items()->Count() - 1);
  LBChartsClick();
}

void TSubChartEditor::BAddClick()
{
  if (!Tool)
    return;
  // Offers the next number as a name: with two charts, "Chart3". The user may change it.
  String Name = QStringLiteral("Chart") + IntToStr(Tool->Charts()->Count() + 1);
  // The name was asked for this tool: shown meanwhile for another one, the
  // page adds to neither.
  TSubChartTool* const Asked = Tool;
  // The dialog lets other code run, which may free this page. Page.Freed() is therefore tested
  // before Tool, a member that cannot be read once the page is gone.
  const TWaitWatch Page(this);
  if (!InputQuery(ZuzMsg_NewChart, ZuzMsg_ChartName, Name) || Page.Freed() || Tool != Asked)
    return;
  // Charts may have come or gone during the question; the list is matched to them before the new
  // one is added, as ListNew needs.
  if (LBCharts->Items()->Count() != Tool->Charts()->Count())
    FillList();
  auto* Item = static_cast<TSubChart*>(Tool->Charts()->Add());
  // A name the platform refuses takes the new item away again: an item
  // the list does not show would shift every later selection onto the
  // wrong small chart.
  try {
    Item->Chart()->SetName(Name);
  } catch (...) {
    delete Item;
    // Passed on so that the refusal is still reported; ListNew is skipped.
    throw;
  }
  ListNew(Name);
}

// The question may outlast the chart it names, so the item is found again through its inner chart
// before anything is deleted. If it is gone, the page is only brought up to date.
void TSubChartEditor::BDeleteClick()
{
  TSubChart* S = CurrentChart();
  if (!S)
    return;
  const TWaitWatch Page(this);
  TChart* const InnerChart = S->Chart();
  const TWaitWatch Inner(InnerChart);
  if (!ZuzYesNoDelete(CurrentChartName(), this) || Page.Freed())
    return;
  S = ItemAfterWait(Inner, InnerChart);
  if (!S)
    return;
  // Read before the delete, because the watch may move the selection while the item leaves.
  const int32_t I = LBCharts->ItemIndex();
  // The editor works on the inner chart about to go.
  delete ChartEditor;
  ChartEditor = nullptr;
  delete S;
  // The list heard it go and took its entry away already.
  if (LBCharts->Items()->Count() > Tool->Charts()->Count())
    LBCharts->Items()->Delete(I);
  const int32_t Count = LBCharts->Items()->Count();
  // The selection stays at the same place, now held by the next chart. Deleting index 2 of three
  // picks 1; deleting the only chart gives -1, and LBChartsClick then shows none.
  LBCharts->SetItemIndex(I < Count ? I : Count - 1);
  LBChartsClick();
}

void TSubChartEditor::BCloneClick()
{
  TSubChart* S = CurrentChart();
  if (!S)
    return;
  // Built from the name on show, so a copy of an unnamed second chart starts with "Chart2_".
  const String Name = CurrentChartName() + QStringLiteral("_") + ZuzCommanMsg_Copy;
  TSubChart* Copy = Tool->Charts()->Clone(S->Chart());
  // The copy is shifted by 20 both ways so that it does not cover its source exactly.
  Copy->SetLeft(S->Left() + 20);
  Copy->SetTop(S->Top() + 20);
  try {
    Copy->Chart()->SetName(Name);
  } catch (...) {
    // As with adding, an item whose name is refused must not stay in the collection without an
    // entry in the list.
    delete Copy;
    throw;
  }
  ListNew(Name);
}

void TSubChartEditor::BRenameClick()
{
  TSubChart* S = CurrentChart();
  if (!S)
    return;
  String Name = CurrentChartName();
  const TWaitWatch Page(this);
  TChart* const InnerChart = S->Chart();
  const TWaitWatch Inner(InnerChart);
  if (!InputQuery(ZuzMsg_RenameChart, ZuzMsg_NewName, Name) || Page.Freed())
    return;
  S = ItemAfterWait(Inner, InnerChart);
  if (!S)
    return;
  // The chart takes the name first: if it throws, the list keeps the old text. The list's index is
  // right for S because ItemAfterWait selected it.
  S->Chart()->SetName(Name);
  LBCharts->Items()->SetStrings(LBCharts->ItemIndex(), Name);
}

// Both indices must exist in the list and in the collection. A is the chosen entry, and the
// selection follows it to B, so the open editor still shows the right chart and is not rebuilt.
void TSubChartEditor::SwapChart(int32_t A, int32_t B)
{
  if (!Tool)
    return;
  TSubChart* ItemA = Tool->Charts()->Items(A);
  TSubChart* ItemB = Tool->Charts()->Items(B);
  LBCharts->Items()->Exchange(A, B);
  // Moving one item shifts those between the two places: the second is
  // moved back into the first's place afterwards.
  ItemA->SetIndex(B);
  // Take P, Q, R and swap 0 with 2: the first move gives Q, R, P, the second brings R to 0 for R,
  // Q, P. For neighbours the first move already does it.
  ItemB->SetIndex(A);
  LBCharts->SetItemIndex(B);
  EnableButtons();
}

// Brings the sheet just opened up to date. The editor panel is shown when it is the Chart sheet's
// first control.
void TSubChartEditor::PageControl1Change()
{
  TTabSheet* Active = PageControl1->ActivePage();
  if (Active == TabChart) {
    if (ChartEditor && TabChart->ControlCount() > 0 && TabChart->Controls(0) == ChartEditor) {
      ChartEditor->SetVisible(true);
      if (ChartEditor->Editor())
        ChartEditor->Editor()->SetVisible(true);
    }
  } else if (Active == TabPosition) {
    if (TChart* C = CurrentInner()) {
      const TPageFilling Filling(CreatingForm);
      // The embedded editor can change the chart's colour, so the tick is read again when the user
      // comes back to this sheet.
      CBTransp->SetChecked(C->Color() == clNone);
    }
  }
}

// ---------------------------------------------------------------------------
// TScrollPagerEditor

TScrollPagerEditor::TScrollPagerEditor(TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
  SetClientWidth(460);
  SetClientHeight(340);
  PageControl1 = MakeControl<TPageControl>(this, 0, 33, 460, 307);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabSubChart = AddTabSheet(PageControl1, QStringLiteral("Sub Chart"));
  TabColorBand = AddTabSheet(PageControl1, QStringLiteral("Color Band"));
  TabPointers = AddTabSheet(PageControl1, QStringLiteral("Pointers"));
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  PagePointers = MakeControl<TPageControl>(TabPointers, 0, 0, 450, 270);
  PagePointers->SetAlign(alClient);
  TabStart = AddTabSheet(PagePointers, QStringLiteral("Start"));
  TabEnd = AddTabSheet(PagePointers, QStringLiteral("End"));
  PagePointers->OnChange = [this](TObject*) { PagePointersChange(); };

  TLabel* LEdit1Caption = MakeLabel(TabOptions, 8, 12, QStringLiteral("&Division Ratio:"));
  // The ratio is a fraction, which the up-down's whole positions cannot
  // hold: its arrows take the typed text, they do not step it.
  Edit1 = MakeControl<TEdit>(TabOptions, 100, 8, 60, 21);
  LEdit1Caption->SetFocusControl(Edit1);
  Edit1->SetText(QStringLiteral("1"));
  udDivision = MakeControl<TUpDown>(TabOptions, 160, 8, 17, 21);
  udDivision->SetMin(1);
  udDivision->SetPosition(1);
  udDivision->OnClick = [this](TObject*, TUDBtnType) {
    if (!Tool)
      return;
    Tool->SetDivisionRatio(StrToFloatDef(Edit1->Text(), 3));
    // The edit shows what the pager took: 3 in place of a text that is no
    // number.
    Edit1->SetText(FloatToStr(Tool->DivisionRatio()));
  };
  BHighlight = MakeControl<TButtonColor>(TabOptions, 8, 40, 110, 25, QStringLiteral("&Highlight..."));
  CBNoLimitDrag = MakeControl<TCheckBox>(TabOptions, 8, 76, 140, 17, QStringLiteral("No &Limit Drag"));
  CBNoLimitDrag->OnClick = [this](TObject*) {
    if (Tool && !CreatingForm)
      Tool->SetNoLimitDrag(CBNoLimitDrag->Checked());
  };
  TLabel* LCBAlignCaption = MakeLabel(TabOptions, 8, 106, QStringLiteral("&Align:"));
  // The entries follow the values of TScrollPagerAlign, as the index is cast to it and set from
  // it.
  CBAlign = MakeListControl<TComboFlat>(TabOptions, 100, 102, 90, 21, {"After", "Before", "Custom"});
  LCBAlignCaption->SetFocusControl(CBAlign);
  CBAlign->OnChange = [this](TObject*) {
    if (Tool && !CreatingForm && CBAlign->ItemIndex() >= 0)
      Tool->SetAlign(static_cast<TScrollPagerAlign>(CBAlign->ItemIndex()));
  };
  PageControl1->SetActivePage(TabOptions);
}

TScrollPagerEditor::~TScrollPagerEditor() = default;

void TScrollPagerEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  // Decided before the base hears of the removal, so that its handling cannot alter the answer.
  const bool PagerGone = Operation == opRemove && Tool && AComponent == Tool;
  TSeriesToolEditor::Notification(AComponent, Operation);
  if (!PagerGone)
    return;
  Tool = nullptr;
  if (ComponentState() & csDestroying)
    return;
  // The button must not keep a link to a property of the freed pager.
  BHighlight->LinkProperty(nullptr, String());
  // The embedded pages edit parts the pager took with it.
  DropPartPages();
}

void TScrollPagerEditor::DropPartPages()
{
  // The pointers are set to null because PageControl1Change builds a page only where it finds
  // none.
  delete SubChart;
  SubChart = nullptr;
  delete ColorBand;
  ColorBand = nullptr;
  // No pointers are kept to the pointer forms; the sheets' children are the only record. Deleting
  // a control takes it off its sheet, so the loop ends with the sheet empty and ready to be filled
  // again.
  for (TTabSheet* Sheet : {TabStart, TabEnd})
    while (Sheet->ControlCount() > 0)
      delete Sheet->Controls(0);
}

String TScrollPagerEditor::ClassName() const { return QStringLiteral("TScrollPagerEditor"); }

void TScrollPagerEditor::DoShow()
{
  // Remembered so that the same pager shown again keeps its embedded pages; a null value on the
  // first show means there are none to drop.
  TScrollPagerTool* Was = Tool;
  TSeriesToolEditor::DoShow();
  Tool = dynamic_cast<TScrollPagerTool*>(TSeriesToolEditor::Tool);
  // Shown for another pager: the pages embedded for the earlier one's parts
  // are built again, for this one, when their tabs open.
  if (Was && Tool != Was)
    DropPartPages();
  if (!Tool)
    return;
  // Lasts to the end of the method, so setting the list and the box does not write to the pager.
  const TPageFilling Filling(CreatingForm);
  Edit1->SetText(FloatToStr(Tool->DivisionRatio()));
  BHighlight->LinkProperty(Tool, QStringLiteral("PointerHighlightColor"));
  CBAlign->SetItemIndex(Tool->Align());
  CBNoLimitDrag->SetChecked(Tool->NoLimitDrag());
  // The tab may already be open on a page that was just dropped, and no tab change would come to
  // build it again.
  PageControl1Change();
}

// Builds the page for the open tab on its first visit and leaves it alone afterwards. Without a
// pager nothing is built, as the embedded pages edit its parts.
void TScrollPagerEditor::PageControl1Change()
{
  if (!Tool)
    return;
  TTabSheet* Active = PageControl1->ActivePage();
  if (Active == TabSubChart && !SubChart) {
    SubChart = new TSubChartEditor(this);
    SubChart->SetAlign(alClient);
    ZuzTranslateControl(SubChart);
    AddFormTo(SubChart, TabSubChart, Tool->SubChartTool());
  } else if (Active == TabColorBand && !ColorBand) {
    ColorBand = new TColorBandToolEditor(this);
    ColorBand->SetAlign(alClient);
    ZuzTranslateControl(ColorBand);
    AddFormTo(ColorBand, TabColorBand, Tool->ColorBandTool());
  } else if (Active == TabPointers) {
    // Opening the outer tab changes nothing in the inner page control, so its open sheet is filled
    // from here.
    PagePointersChange();
  }
}

// An empty sheet means that its form is still to be made, so a second visit does not add another
// one. DropPartPages relies on this when it empties the sheets.
void TScrollPagerEditor::PagePointersChange()
{
  if (!Tool)
    return;
  TTabSheet* Active = PagePointers->ActivePage();
  if (Active == TabStart && TabStart->ControlCount() == 0)
    TSeriesPointerEditor::InsertForm(Tool->StartLinePointer(), TabStart);
  else if (Active == TabEnd && TabEnd->ControlCount() == 0)
    TSeriesPointerEditor::InsertForm(Tool->EndLinePointer(), TabEnd);
}
