/*
 * Lets the user pick, add, edit, copy, delete and reorder the tools of a chart, through a gallery
 * dialog of tool classes and a page that lists a chart's tools beside the editor of the selected
 * one. Gallery rows hold class descriptors, and short-lived instances supply their texts and
 * icons. Rows of the page hold pointers to live tools, so the page asks to be told when a tool,
 * its editor or the chart is freed. Changes of selection go through LBToolsClick, which swaps the
 * embedded editor and updates the buttons. Waiting dialogs may let the program free things, so
 * pointers are checked again after them.
 */
#include "chart/editor/ToolsEditor.h"

#include "chart/core/CustomAxisPanel.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzServices.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/core/ZuzStrings.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "platform/Bitmap.h"
#include "platform/Buttons.h"
#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/WaitWatch.h"
#include "rtl/StringList.h"

#include <algorithm>

// The gallery copies this hook when it is constructed, so a value set later reaches only galleries
// made afterwards.
TToolsGalleryHook ZuzToolsGalleryHook;
// Null until InstallToolsEditorHooks runs. Pages that only need to open a tool's editor call it
// through this variable and test it first.
std::function<void(TComponent*, TZuzCustomTool*)> ZuzEditToolHook;

namespace ToolsEditorLocal {

// A throw-away instance of a tool class, to ask it what it is.
std::unique_ptr<TZuzCustomTool> ProbeTool(const TClassInfo* AClass)
{
  if (!AClass || !AClass->CanCreate())
    return nullptr;
  // Made with no owner, so the returned unique_ptr is the only thing that frees it. An object that
  // turns out not to be a tool is deleted here and null is returned.
  TComponent* Made = AClass->CreateComponent(nullptr);
  if (auto* T = dynamic_cast<TZuzCustomTool*>(Made))
    return std::unique_ptr<TZuzCustomTool>(T);
  delete Made;
  return nullptr;
}

String ToolClassDescription(const TClassInfo* AClass)
{
  // Makes a whole tool just to read its description. A class that cannot be made, or is not a
  // tool, gives an empty string.
  const std::unique_ptr<TZuzCustomTool> T = ProbeTool(AClass);
  return T ? T->Description() : String();
}

// The tool's editor form, made with AOwner; nullptr without one.
TForm* MakeToolEditor(TComponent* AOwner, const TZuzCustomTool* ATool)
{
  // A tool names its editor class as text, and the class is looked up at run time. An unknown
  // class, or one that cannot be created, means the tool has no editor, which callers must expect.
  const TClassInfo* C = ZuzGetClass(ATool->GetEditorClass());
  if (!C || !C->CanCreate())
    return nullptr;
  TComponent* Made = C->CreateComponent(AOwner);
  if (auto* F = dynamic_cast<TForm*>(Made))
    return F;
  delete Made;
  return nullptr;
}

} // namespace ToolsEditorLocal

using namespace ToolsEditorLocal;

void EditTool(TComponent* AOwner, TZuzCustomTool* ATool)
{
  if (!ATool)
    return;
  // Without an editor form the call ends quietly. The form has AOwner as its owner and is also
  // held by F, which is passed whole to the dialog call below.
  std::unique_ptr<TForm> F(MakeToolEditor(AOwner, ATool));
  if (!F)
    return;
  F->SetAlign(alNone);
  PositionToCenter(F.get());
  // The editor finds its subject through Tag. The cast to TObject* comes first so that the stored
  // address is that of the TObject part; reading it back must go through TObject* too, since the
  // address of another base can differ.
  F->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(ATool)));
  ZuzTranslateControl(F.get());
  ZuzShowOwnedDialog(F);
}

// Has to run before the edit buttons of the gallery and of the paging page can open anything.
void InstallToolsEditorHooks() { ZuzEditToolHook = EditTool; }

void FinalizeToolsEditorHooks() { ZuzEditToolHook = nullptr; }

// Draws one row for both tool lists: background, icon, then the row's text. Without a tool the
// icon is left out but the text keeps its place, so rows stay aligned: in a row starting at 0 the
// icon is at 2 and the text at 22.
void ZuzDrawTool(TCustomListBox* List, int32_t Index, const TRect& Rect, uint16_t State, const TZuzCustomTool* ATool)
{
  TCanvas* C = List->ItemCanvas();
  const bool Selected = (State & odSelected) != 0;
  const bool ListFocused = List->Focused();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(TChartListBox::GetBackColor(List, Selected, Selected && !ListFocused, (State & odFocused) != 0));
  C->FillRect(Rect);
  if (ATool) {
    TBitmap Icon;
    if (ZuzGetBitmapEditor(ATool, &Icon))
      C->Draw(Rect.Left + 2, Rect.Top + 1, &Icon);
  }
  C->Font()->Assign(List->Font());
  C->Font()->SetColor(TChartListBox::GetFontColor(List, Selected, ListFocused, clNone));
  // The text goes straight onto the row's fill: an opaque text background
  // would paint the canvas's white behind the highlight text colour.
  const int32_t OldMode = C->SetBkMode(TRANSPARENT);
  if (Index >= 0 && Index < List->Count())
    C->TextOut(Rect.Left + 22, Rect.Top + 2, List->Items()->Strings(Index));
  // Puts back the mode found on entry, because the canvas belongs to the list and is used for
  // other rows too.
  C->SetBkMode(OldMode);
}

// ---------------------------------------------------------------------------
// TZuzToolsGallery

TZuzToolsGallery::TZuzToolsGallery(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Chart Tools Gallery"));
  SetClientWidth(682);
  SetClientHeight(436);
  SetPosition(poScreenCenter);
  TPanel* Bottom = MakeEdgePanel(this, this, alBottom, 40);
  BOk = MakeControl<TButton>(Bottom, 10, 8, 75, 25, QStringLiteral("&Add"));
  BOk->SetDefault(true);
  BOk->SetModalResult(mrOk);
  // Add stays disabled until LBToolClick finds a class behind the selected row.
  BOk->SetEnabled(false);
  BCan = MakeCancelButton(Bottom, 95, 8);
  BCan->SetModalResult(mrCancel);
  LabelClass = MakeLabel(Bottom, 190, 14, String());
  TabControl1 = new TPageControl(this);
  TabControl1->SetParent(this);
  TabControl1->SetAlign(alLeft);
  TabControl1->SetWidth(201);
  // FilterTool depends on this order: page 0 takes series tools, page 1 axis tools, and the last
  // page the rest.
  TabSeries = AddTabSheet(TabControl1, ZuzMsg_Series);
  TabAxis = AddTabSheet(TabControl1, QStringLiteral("Axis"));
  TabOther = AddTabSheet(TabControl1, ZuzMsg_PieOther);
  TabControl1->OnChange = [this](TObject*) { TabChange(); };
  LBTool = new TListBox(this);
  // There is one list for all three tabs; TabChange moves it to the active sheet and fills it
  // again.
  LBTool->SetParent(TabSeries);
  LBTool->SetAlign(alClient);
  LBTool->SetStyle(TCustomListBox::lbOwnerDrawFixed);
  LBTool->SetItemHeight(18);
  // Sorting separates row numbers from positions in TypesToShow. That is why each row carries its
  // class, and why a row number must not be used as an index into TypesToShow.
  LBTool->SetSorted(true);
  LBTool->OnDrawItem = [this](TWinControl*, int32_t Index, const TRect& R, TOwnerDrawState State) {
    // A row holds a class: a throw-away instance stands for it.
    const std::unique_ptr<TZuzCustomTool> T = ProbeTool(ToolAtIndex(Index));
    ZuzDrawTool(LBTool, Index, R, State, T.get());
  };
  LBTool->OnClick = [this](TObject*) { LBToolClick(); };
  // A double click closes the dialog like the Add button, but only when a row with a class is
  // selected.
  LBTool->OnDblClick = [this](TObject*) {
    if (SelectedTool())
      SetModalResult(mrOk);
  };
  auto* Right = new TPanel(this);
  Right->SetParent(this);
  Right->SetAlign(alClient);
  Right->SetBevelOuter(bvNone);
  Right->SetCaption(String());
  TPanel* Tools = MakeEdgePanel(this, Right, alBottom, 30);
  CBView3D = MakeControl<TCheckBox>(Tools, 8, 6, 100, 19, QStringLiteral("&View 3D"));
  CBView3D->OnClick = [this](TObject*) {
    // The demo chart is taken to be the first axis panel found on PanelDemos; the loop passes over
    // the margin strips and other controls and stops there.
    for (int32_t I = 0; I < PanelDemos->ControlCount(); ++I) {
      if (auto* Chart = dynamic_cast<TCustomAxisPanel*>(PanelDemos->Controls(I))) {
        Chart->SetView3D(CBView3D->Checked());
        break;
      }
    }
  };
  BEditTool = MakeControl<TButton>(Tools, 120, 3, 75, 25, QStringLiteral("&Edit..."));
  BEditTool->SetVisible(false);
  BEditTool->OnClick = [this](TObject*) {
    for (int32_t I = 0; I < PanelDemos->ControlCount(); ++I) {
      if (auto* Chart = dynamic_cast<TCustomAxisPanel*>(PanelDemos->Controls(I))) {
        // Edits the first tool of the demo chart, and only when the chart has one and the edit
        // hook is set.
        if (Chart->Tools().Count() > 0 && ZuzEditToolHook)
          ZuzEditToolHook(this, Chart->Tools().Items(0));
        break;
      }
    }
  };
  MemoDesc = new TMemo(this);
  MemoDesc->SetParent(Right);
  MemoDesc->SetAlign(alBottom);
  MemoDesc->SetHeight(60);
  MemoDesc->SetReadOnly(true);
  MemoDesc->SetColor(clInfoBk);
  PanelDemos = new TPanel(this);
  PanelDemos->SetParent(Right);
  PanelDemos->SetAlign(alClient);
  PanelDemos->SetColor(clWhite);
  PanelDemos->SetCaption(String());
  Panel3 = MakeEdgePanel(this, PanelDemos, alTop, 12);
  Panel3->SetColor(clWhite);
  Panel4 = MakeEdgePanel(this, PanelDemos, alLeft, 12);
  Panel4->SetColor(clWhite);
  // Points at the shared list of tool types and does not copy it, so the list must outlive the
  // gallery.
  TypesToShow = &ZuzToolTypes();
  TheGalleryHook = ZuzToolsGalleryHook;
}

// Saves the size under the same key that DoShow loads it with.
TZuzToolsGallery::~TZuzToolsGallery() { TPenDialog::SaveSize(this, QStringLiteral("ToolsGallery")); }

String TZuzToolsGallery::ClassName() const { return QStringLiteral("TZuzToolsGallery"); }

void TZuzToolsGallery::AddTool(const String& Text, const TClassInfo* AClass)
{
  // The pointer stored here is a class descriptor dressed as a TObject*. It must not be used as an
  // object; ToolAtIndex casts it back to what it is.
  LBTool->Items()->AddObject(Text, reinterpret_cast<TObject*>(const_cast<TClassInfo*>(AClass)));
}

// Decides whether entry Index of TypesToShow belongs on the active tab. Without tabs everything is
// listed. With tabs a probe instance is tested by type, so an axis tool appears only on page 1,
// and a class that gives no probe is left out.
bool TZuzToolsGallery::FilterTool(int32_t Index)
{
  if (!AddTabs)
    return true;
  const std::unique_ptr<TZuzCustomTool> T = ProbeTool(TypesToShow->Items(Index));
  if (!T)
    return false;
  const bool IsSeries = dynamic_cast<TZuzCustomToolSeries*>(T.get()) != nullptr;
  const bool IsAxis = dynamic_cast<TZuzCustomToolAxis*>(T.get()) != nullptr;
  switch (TabControl1->ActivePageIndex()) {
  case 0:
    return IsSeries;
  case 1:
    return IsAxis;
  default:
    return !IsSeries && !IsAxis;
  }
}

void TZuzToolsGallery::FillTools()
{
  LBTool->Clear();
  for (int32_t I = 0; I < TypesToShow->Count(); ++I) {
    if (FilterTool(I))
      AddTool(ToolClassDescription(TypesToShow->Items(I)), TypesToShow->Items(I));
  }
  MemoDesc->Clear();
  // Refilling leaves no row chosen. Callers select one afterwards and run LBToolClick, which
  // enables the button again.
  BOk->SetEnabled(false);
}

const TClassInfo* TZuzToolsGallery::ToolAtIndex(int32_t Index) const
{
  // Also covers the -1 that a list gives when nothing is selected, so SelectedTool returns null in
  // that case.
  if (Index < 0 || Index >= LBTool->Count())
    return nullptr;
  return reinterpret_cast<const TClassInfo*>(LBTool->Items()->Objects(Index));
}

const TClassInfo* TZuzToolsGallery::SelectedTool() const { return ToolAtIndex(LBTool->ItemIndex()); }

// Brings the right side in line with the selected row: the old demo is removed, then description,
// class name and a new demo are set up. It is also called directly after a fill, so it has to cope
// with an empty list.
void TZuzToolsGallery::LBToolClick()
{
  const TClassInfo* C = SelectedTool();
  BOk->SetEnabled(C != nullptr);
  // The old demo object is released before the controls on PanelDemos are deleted, so it goes
  // while they still exist.
  IDemos.reset();
  // Runs backwards because a deleted control leaves the list and shifts those after it. With four
  // controls, deleting number 3 leaves 0 to 2 where they were. Panel3 and Panel4 are the margins
  // and stay.
  for (int32_t I = PanelDemos->ControlCount() - 1; I >= 0; --I) {
    TControl* Ctl = PanelDemos->Controls(I);
    if (Ctl != Panel3 && Ctl != Panel4)
      delete Ctl;
  }
  BEditTool->SetVisible(false);
  if (!C) {
    LabelClass->SetCaption(String());
    MemoDesc->Clear();
    CBView3D->SetVisible(false);
    return;
  }
  if (LabelClass->Visible())
    LabelClass->SetCaption(C->ClassName());
  const std::unique_ptr<TZuzCustomTool> T = ProbeTool(C);
  MemoDesc->SetText(T ? ZuzTranslateString(T->LongDescription()) : String());
  if (!TheGalleryHook)
    return;
  // The hook receives the gallery itself, and what it returns is kept until the next choice. The
  // loop further down then looks on PanelDemos for a chart to connect the buttons to.
  IDemos.reset(TheGalleryHook(this));
  ZuzTranslateControl(PanelDemos);
  // Shown again only beside a demo chart it can turn: the class chosen
  // before may have had one.
  CBView3D->SetVisible(false);
  for (int32_t I = 0; I < PanelDemos->ControlCount(); ++I) {
    if (auto* Chart = dynamic_cast<TCustomAxisPanel*>(PanelDemos->Controls(I))) {
      CBView3D->SetVisible(true);
      CBView3D->SetChecked(Chart->View3D());
      BEditTool->SetVisible(AllowEditButton);
      break;
    }
  }
}

void TZuzToolsGallery::TabChange()
{
  // The list moves to the active sheet, and FillTools then filters by that sheet. LBToolClick runs
  // even for an empty tab, so that the last description and demo do not remain.
  LBTool->SetParent(TabControl1->ActivePage());
  FillTools();
  if (LBTool->Count() > 0)
    LBTool->SetItemIndex(0);
  LBToolClick();
}

void TZuzToolsGallery::DoShow()
{
  MemoDesc->SetBevelKind(bkFlat);
  TabSeries->SetTabVisible(AddTabs);
  TabAxis->SetTabVisible(AddTabs);
  TabOther->SetTabVisible(AddTabs);
  // Without tabs the dialog is one plain area: the list's sheet stays on
  // show though no tab names it.
  if (!AddTabs)
    TabControl1->SetActivePage(TabSeries);
  // Filled only once the tabs are settled, because FilterTool reads AddTabs and the active page.
  FillTools();
  LabelClass->SetVisible((ComponentState() & csDesigning) != 0);
  LabelClass->SetCaption(String());
  const bool Demos = static_cast<bool>(TheGalleryHook);
  TWinControl* DemoSide = PanelDemos->Parent();
  // The parent test makes the move happen once: after the first show without demos the memo
  // already sits on the form.
  if (!Demos && MemoDesc->Parent() == DemoSide) {
    // The description still tells what the chosen tool does: it leaves the
    // demo side, which goes, for a strip under the list, above the buttons.
    MemoDesc->SetParent(this);
    MemoDesc->SetAlign(alBottom);
    // Its top is set so that it lines up above the button panel. In the 436-high layout that panel
    // starts at 396, so a memo 60 high goes to 336.
    MemoDesc->SetTop(BOk->Parent()->Top() - MemoDesc->Height());
  }
  DemoSide->SetVisible(Demos);
  CBView3D->SetVisible(Demos);
  if (!Demos) {
    // Without demo charts the list is the dialog.
    TabControl1->SetAlign(alClient);
    SetClientWidth(300);
  }
  // Loaded after the default width has been set, so a saved size wins over the 300 used without
  // demos.
  TPenDialog::LoadSize(this, QStringLiteral("ToolsGallery"));
  // Centred as it now is: narrower without demos, or as the settings say.
  PositionToCenter(this);
  ZuzTranslateControl(this);
  if (LBTool->Count() > 0)
    LBTool->SetItemIndex(0);
  LBToolClick();
  // The base comes last, so whatever it runs finds the gallery filled and a row already selected.
  TForm::DoShow();
}

// ---------------------------------------------------------------------------
// TFormZuzTools

TFormZuzTools::TFormZuzTools(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("FormZuzTools"));
  SetClientWidth(440);
  SetClientHeight(300);
  SetColor(clBtnFace);
  PTop = MakeEdgePanel(this, this, alTop, 41);
  BAdd = MakeControl<TButton>(PTop, 8, 8, 75, 25, QStringLiteral("&Add..."));
  BAdd->SetHint(QStringLiteral("Add"));
  BAdd->OnClick = [this](TObject*) { BAddClick(); };
  BDelete = MakeControl<TButton>(PTop, 90, 8, 75, 25, QStringLiteral("&Delete"));
  BDelete->SetHint(QStringLiteral("Remove"));
  BDelete->SetEnabled(false);
  BDelete->OnClick = [this](TObject*) { BDeleteClick(); };
  BClone = MakeControl<TSpeedButton>(PTop, 172, 9, 23, 22);
  ZuzLoadBitmap(BClone->Glyph(), QStringLiteral("ZuzClone"));
  BClone->SetHint(QStringLiteral("Clone"));
  BClone->SetEnabled(false);
  BClone->OnClick = [this](TObject*) { BCloneClick(); };
  CBActive = MakeControl<TCheckBox>(PTop, 210, 3, 90, 19, QStringLiteral("A&ctive"));
  // No fill flag is needed here: LBToolsClick sets this box from the state of the tool it has
  // selected, so an event raised by that writes back the value the tool already has.
  CBActive->OnClick = [this](TObject*) {
    if (TZuzCustomTool* T = CurrentTool())
      T->SetActive(CBActive->Checked());
  };
  CBShowInEditor = MakeControl<TCheckBox>(PTop, 210, 21, 150, 19, QStringLiteral("Show in this editor"));
  CBShowInEditor->SetVisible(false);
  CBShowInEditor->OnClick = [this](TObject*) {
    if (TZuzCustomTool* T = CurrentTool())
      T->SetShowInEditor(CBShowInEditor->Checked());
  };
  // The arrows keep to the right edge however wide the editor is made.
  TPanel* PRight = MakeEdgePanel(this, PTop, alRight, 60);
  BMoveUp = MakeControl<TSpeedButton>(PRight, 6, 9, 23, 22);
  BMoveUp->SetFlat(true);
  BMoveUp->OnClick = [this](TObject*) { SwapTool(true); };
  BMoveDown = MakeControl<TSpeedButton>(PRight, 32, 9, 23, 22);
  BMoveDown->SetFlat(true);
  BMoveDown->OnClick = [this](TObject*) { SwapTool(false); };
  ZuzLoadArrowBitmaps(BMoveUp->Glyph(), BMoveDown->Glyph());

  // The strip shows the selected tool's name and class and renames it on a click. FormShow makes
  // it visible only at design time.
  PBottom = MakeEdgePanel(this, this, alBottom, 24);
  PBottom->SetVisible(false);
  PBottom->SetCursor(crHandPoint);
  PBottom->OnClick = [this](TObject*) {
    TZuzCustomTool* T = CurrentTool();
    if (!T)
      return;
    String Name = T->Name();
    // The program may free the tool, or this page, while the box waits:
    // the name then goes nowhere.
    const TWaitWatch Page(this);
    const TWaitWatch Asked(T);
    // The order of these tests matters. LBTools is a member of the page, so it may be read only
    // after Page has shown that the page still exists, and the tool may be touched only after it
    // is known to be alive and listed.
    if (InputQueryExecute(ZuzMsg_ChangeToolName, ZuzMsg_NewToolName, Name) && !Page.Freed() && !Asked.Freed() &&
        LBTools->HoldsObject(T)) {
      T->SetName(Name);
      PBottom->SetCaption(T->Name() + QStringLiteral(" (") + T->ClassName() + QLatin1Char(')'));
    }
  };
  LBTools = new TListBox(this);
  LBTools->SetParent(this);
  LBTools->SetAlign(alLeft);
  LBTools->SetWidth(100);
  LBTools->SetStyle(TCustomListBox::lbOwnerDrawFixed);
  LBTools->SetItemHeight(18);
  // Rows hold live tools, so they are drawn directly without a probe. An index outside the list
  // passes a null tool, which ZuzDrawTool accepts.
  LBTools->OnDrawItem = [this](TWinControl*, int32_t Index, const TRect& R, TOwnerDrawState State) {
    const bool Row = Index >= 0 && Index < LBTools->Count();
    ZuzDrawTool(LBTools, Index, R, State,
                Row ? static_cast<TZuzCustomTool*>(LBTools->Items()->Objects(Index)) : nullptr);
  };
  LBTools->OnClick = [this](TObject*) { LBToolsClick(); };
  Splitter1 = new TSplitter(this);
  Splitter1->SetParent(this);
  Splitter1->SetAlign(alLeft);
  // Both controls are aligned left, where order follows position; starting at the list's width
  // puts the splitter to the right of the list.
  Splitter1->SetLeft(LBTools->Width());
  PanelToolEditor = new TPanel(this);
  PanelToolEditor->SetParent(this);
  PanelToolEditor->SetAlign(alClient);
  PanelToolEditor->SetBevelOuter(bvLowered);
  PanelToolEditor->SetCaption(String());
}

// An editor still on show was made with this form as its owner, so it is freed along with the
// form.
TFormZuzTools::~TFormZuzTools() = default;

String TFormZuzTools::ClassName() const { return QStringLiteral("TFormZuzTools"); }

void TFormZuzTools::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  // The editor can go by itself or through DeleteForm. The pointer is only compared here, never
  // followed, and the tool it belonged to is forgotten with it.
  if (AComponent == IEditor) {
    IEditor = nullptr;
    IEditorTool = nullptr;
    return;
  }
  // While the page itself is being destroyed its list and buttons may already be gone, so they are
  // not touched.
  if (ComponentState() & csDestroying)
    return;
  // A tool, or the chart with all its tools, freed by someone else while
  // the page lists them: nothing of what is gone is asked, and no row,
  // editor or button may reach it afterwards.
  // Compared with the chart kept at showing: the tools list is part of the
  // chart, already freed when the chart's notification comes.
  if (Tools && static_cast<TComponent*>(FToolsChart) == AComponent) {
    // Cleared before the calls below, because ListedTools returns an empty list without Tools and
    // FillTools then asks no freed tool for anything.
    Tools = nullptr;
    FToolsChart = nullptr;
    DeleteForm();
    LBTools->Clear();
    FillTools();
    EnableButtons();
    return;
  }
  // Searches by address only, which is all that may be done with a component on its way out.
  // Components without a row are of no interest.
  const int32_t Row = LBTools->Items()->IndexOfObject(AComponent);
  if (Row < 0)
    return;
  // The editor goes before the row, so it does not outlive the tool it edits.
  if (static_cast<TObject*>(IEditorTool) == static_cast<TObject*>(AComponent))
    DeleteForm();
  LBTools->Items()->Delete(Row);
  CBActive->SetEnabled(LBTools->Count() > 0);
  EnableButtons();
}

void TFormZuzTools::ListTool(TZuzCustomTool* ATool)
{
  LBTools->Items()->AddObject(ATool->Description(), ATool);
  // This request is what brings the tool's removal to Notification, where its row is deleted. A
  // row added without it could keep a pointer to a freed tool.
  ATool->FreeNotification(this);
}

bool TFormZuzTools::Designing() const
{
  // Goes by the state of the chart that owns the tools, not that of this page. Without a tools
  // list the answer is false.
  return Tools && Tools->Owner() && (Tools->Owner()->ComponentState() & csDesigning) != 0;
}

// Makes a tool of AClass, attaches it to the chart that owns ATools and gives it a unique name. It
// returns null, with nothing added, when the list, the class or the chart is absent, or when the
// object made is not a tool.
TZuzCustomTool* TFormZuzTools::AddNewTool(TChartTools* ATools, const TClassInfo* AClass, const String& DefaultName)
{
  // No list (its chart freed): nowhere to add to.
  TCustomAxisPanel* Chart = ATools ? ATools->Owner() : nullptr;
  if (!AClass || !AClass->CanCreate() || !Chart)
    return nullptr;
  // A chart whose tools it owns itself keeps owning them; otherwise they
  // belong where the chart's other parts are designed.
  TComponent* Owner = Chart->GetDesignOwner() ? Chart->GetDesignOwner() : Chart;
  // One tool owned by the chart is enough to make the chart the owner of the new one, even if it
  // has a design owner.
  for (TZuzCustomTool* T : ATools->Items())
    if (T->Owner() == Chart)
      Owner = Chart;
  TComponent* Made = AClass->CreateComponent(Owner);
  auto* Tool = dynamic_cast<TZuzCustomTool*>(Made);
  if (!Tool) {
    delete Made;
    return nullptr;
  }
  Tool->SetParentChart(Chart);
  Tool->SetName(ZuzGetUniqueName(Owner, DefaultName));
  return Tool;
}

// The copy gets the same owner and the same chart as the original. ATool must not be null; a null
// result means that no copy was made.
TZuzCustomTool* TFormZuzTools::CloneTool(TZuzCustomTool* ATool)
{
  TZuzCustomTool* Copy = CloneChartTool(ATool, ATool->Owner());
  if (Copy)
    Copy->SetParentChart(ATool->ParentChart());
  return Copy;
}

TZuzCustomTool* TFormZuzTools::GetNewTool()
{
  // The tools' chart freed: nothing to choose a tool for.
  if (!Tools)
    return nullptr;
  std::unique_ptr<TZuzToolsGallery> G(new TZuzToolsGallery(Owner()));
  PositionToCenter(G.get());
  // The gallery belongs to the page's owner: the page itself may go while
  // it waits, and with it the list the tool would join.
  const TWaitWatch Page(this);
  if (ZuzShowOwnedDialog(G) != mrOk || Page.Freed())
    return nullptr;
  // Tools is read again after the wait. If the chart was freed meanwhile, Notification has cleared
  // it and AddNewTool returns null, as it also does when no class was selected.
  return AddNewTool(Tools, G->SelectedTool(), QStringLiteral("ChartTool"));
}

TZuzCustomTool* TFormZuzTools::CurrentTool() const
{
  const int32_t Row = LBTools->ItemIndex();
  if (Row < 0 || Row >= LBTools->Count())
    return nullptr;
  return static_cast<TZuzCustomTool*>(LBTools->Items()->Objects(Row));
}

// Gives the tools that deserve a row, in the order of the chart's list. At design time that is all
// of them, otherwise only those with ShowInEditor set. FillTools and Reload both use it, so they
// agree on what belongs in the list.
std::vector<TZuzCustomTool*> TFormZuzTools::ListedTools() const
{
  std::vector<TZuzCustomTool*> Listed;
  if (!Tools)
    return Listed;
  const bool Design = Designing();
  for (TZuzCustomTool* T : Tools->Items())
    if (Design || T->ShowInEditor())
      Listed.push_back(T);
  return Listed;
}

// Rebuilds the rows and loses the selection, so callers choose a row afterwards. The buttons are
// set here by whether there are rows at all; EnableButtons later refines that by the selected row.
void TFormZuzTools::FillTools()
{
  PBottom->SetCaption(String());
  LBTools->Clear();
  for (TZuzCustomTool* T : ListedTools())
    ListTool(T);
  CBActive->SetEnabled(LBTools->Count() > 0);
  if (CBShowInEditor->Visible())
    CBShowInEditor->SetEnabled(CBActive->Enabled());
  BDelete->SetEnabled(CBActive->Enabled());
  BClone->SetEnabled(CBActive->Enabled());
}

void TFormZuzTools::FillAndSet()
{
  FillTools();
  if (LBTools->Count() > 0)
    LBTools->SetItemIndex(0);
  LBToolsClick();
}

void TFormZuzTools::Reload()
{
  // Measured against the tools the list shows: a tool hidden from the
  // editor has no row, and is no sign that tools came or went (a refill
  // would drop the user's choice and its editor each time the tab shows).
  if (Tools) {
    std::vector<TZuzCustomTool*> Rows;
    for (int32_t I = 0; I < LBTools->Count(); ++I)
      Rows.push_back(static_cast<TZuzCustomTool*>(LBTools->Items()->Objects(I)));
    // Compares order as well as content: rows A, B against tools B, A also lead to a refill.
    if (Rows != ListedTools())
      FillAndSet();
  }
  // The editor shown for the selected tool stays as it is (and so does one
  // that refuses to close).
  if (LBTools->ItemIndex() >= 0)
    LBToolsClick();
}

void TFormZuzTools::DeleteForm()
{
  // Deleting the editor calls Notification, which clears both pointers already. They are cleared
  // again here so that the result is the same when there was no editor.
  delete IEditor;
  IEditor = nullptr;
  IEditorTool = nullptr;
}

// Brings the right side in line with the selected row: it closes the former editor, makes one for
// the new tool and updates the boxes and buttons. Code that sets ItemIndex by hand calls it too.
void TFormZuzTools::LBToolsClick()
{
  TZuzCustomTool* T = CurrentTool();
  if (!T) {
    EnableButtons();
    return;
  }
  // The tool is already on show, so its editor is left alone along with whatever the user has open
  // in it.
  if (IEditor && T == IEditorTool)
    return;
  if (IEditor && !IEditor->CloseQuery()) {
    // The shown editor keeps its tool.
    const int32_t Back = LBTools->Items()->IndexOfObject(IEditorTool);
    LBTools->SetItemIndex(Back);
    T = IEditorTool;
  }
  CBActive->SetChecked(T->Active());
  DeleteForm();
  // A tool without an editor simply leaves the panel empty. Otherwise the form is owned by this
  // page, and the free notification clears IEditor if something else deletes it.
  if (TForm* F = MakeToolEditor(this, T)) {
    ZuzTranslateControl(F);
    F->SetAlign(alClient);
    AddFormTo(F, PanelToolEditor, T);
    F->FreeNotification(this);
    IEditor = F;
  }
  // Set even when no editor was made. The early return above asks for IEditor too, so such a tool
  // goes through the whole method again when it is clicked.
  IEditorTool = T;
  const bool Design = Designing();
  CBShowInEditor->SetVisible(Design);
  if (Design) {
    CBShowInEditor->SetChecked(T->ShowInEditor());
    // Moves the Active box up to make room for the second box, which stands at 21.
    CBActive->SetTop(3);
  }
  EnableButtons();
}

// Sets the buttons by the selected row. With three rows, row 0 can only move down, row 2 only up
// and row 1 both ways; with no selection, at -1, all four are disabled.
void TFormZuzTools::EnableButtons()
{
  const int32_t Row = LBTools->ItemIndex();
  BMoveUp->SetEnabled(Row > 0);
  BMoveDown->SetEnabled(Row >= 0 && Row < LBTools->Count() - 1);
  BDelete->SetEnabled(Row >= 0);
  BClone->SetEnabled(BDelete->Enabled());
  if (PBottom->Visible()) {
    TZuzCustomTool* T = CurrentTool();
    PBottom->SetCaption(T ? T->Name() + QStringLiteral(" (") + T->ClassName() + QLatin1Char(')') : String());
  }
}

void TFormZuzTools::FormShow()
{
  // A caller may have set Tools directly; otherwise it comes from the object passed in Tag.
  if (!Tools && Tag())
    Tools = EditedObject<TChartTools>(this);
  // The chart is remembered apart from Tools, so that Notification can recognise it without asking
  // a list that may be gone.
  FToolsChart = Tools ? Tools->Owner() : nullptr;
  if (FToolsChart)
    FToolsChart->FreeNotification(this);
  const bool Design = Designing();
  if (Design) {
    CBShowInEditor->SetVisible(true);
    // Disabled for now; FillTools, called through FillAndSet below, enables it if there are any
    // rows.
    CBShowInEditor->SetEnabled(false);
  } else {
    // With only one box on show it is centred against the Add button: 8 + (25 - 19) / 2 gives 11.
    CBActive->SetTop(BAdd->Top() + (BAdd->Height() - CBActive->Height()) / 2);
  }
  PBottom->SetVisible(Design);
  FillAndSet();
  ZuzTranslateControl(this);
}

void TFormZuzTools::DoShow()
{
  TForm::DoShow();
  FormShow();
}

void TFormZuzTools::BAddClick()
{
  TZuzCustomTool* T = GetNewTool();
  // Null can also mean that the page was freed while the gallery waited, so nothing of the page
  // may be used on this path.
  if (!T)
    return;
  if (OnAdded)
    OnAdded(T);
  FillTools();
  // Selects the last row, where a tool added at the end of the chart's list appears.
  LBTools->SetItemIndex(LBTools->Count() - 1);
  if (LBTools->CanFocus())
    LBTools->SetFocus();
  LBToolsClick();
}

void TFormZuzTools::BDeleteClick()
{
  TZuzCustomTool* T = CurrentTool();
  if (!T)
    return;
  // Freed by the program while the question waited, the tool (its row went
  // with it) or this page: there is nothing left to delete from.
  const TWaitWatch Page(this);
  const TWaitWatch Asked(T);
  if (!ZuzYesNoDelete(T->Description(), this) || Page.Freed() || Asked.Freed() || !LBTools->HoldsObject(T))
    return;
  // Noted before the deletion, because deleting the tool removes its row through Notification. The
  // editor is closed first so that it is not left with a freed tool.
  const int32_t Row = LBTools->Items()->IndexOfObject(T);
  if (OnDeleted)
    OnDeleted(T);
  DeleteForm();
  delete T;
  FillTools();
  // Chooses the next selection from the rows left. Of four tools, deleting row 3 selects 2 and
  // deleting row 2 selects 1, while deleting row 0 or 1 selects the last row, 2. Deleting the only
  // tool gives -1, and then just the buttons are updated.
  const int32_t Next = Row > 1 ? Row - 1 : LBTools->Count() - 1;
  LBTools->SetItemIndex(Next);
  BDelete->SetEnabled(Next >= 0);
  BClone->SetEnabled(Next >= 0);
  if (Next >= 0)
    LBToolsClick();
  else
    EnableButtons();
}

void TFormZuzTools::BCloneClick()
{
  TZuzCustomTool* T = CurrentTool();
  if (!T)
    return;
  TZuzCustomTool* Copy = CloneTool(T);
  if (!Copy)
    return;
  // Adds a single row and does not refill the list, then selects that row so the copy's editor
  // opens.
  ListTool(Copy);
  LBTools->SetItemIndex(LBTools->Count() - 1);
  LBToolsClick();
}

// Swaps the selected tool with its neighbour in three places: the rows, the chart's list and,
// where possible, the owner's component order. At either end of the list nothing happens.
void TFormZuzTools::SwapTool(bool Up)
{
  const int32_t Row = LBTools->ItemIndex();
  const int32_t Other = Up ? Row - 1 : Row + 1;
  if (!Tools || Row < 0 || Other < 0 || Other >= LBTools->Count())
    return;
  auto* A = static_cast<TZuzCustomTool*>(LBTools->Items()->Objects(Row));
  auto* B = static_cast<TZuzCustomTool*>(LBTools->Items()->Objects(Other));
  LBTools->Items()->Exchange(Row, Other);
  // Positions are looked up by pointer because hidden tools have no row. With A, a hidden H and B,
  // the rows are 0 and 1 but the list positions 0 and 2, so the swap gives B, H, A.
  Tools->Exchange(Tools->IndexOf(A), Tools->IndexOf(B));
  // The stored order follows the component order.
  const int32_t IA = A->ComponentIndex();
  const int32_t IB = B->ComponentIndex();
  if (A->Owner() == B->Owner() && IA >= 0 && IB >= 0) {
    // Setting a component index moves the component and shifts the others. From x, A, y, B, moving
    // A to 3 gives x, y, B, A, and moving B to 1 then gives x, B, y, A. Both indices must
    // therefore be read before the first move.
    A->SetComponentIndex(IB);
    B->SetComponentIndex(IA);
  }
  // The selection follows the moved tool. It is still the same tool, so its editor stays and only
  // the buttons need updating.
  LBTools->SetItemIndex(Other);
  if (Tools->Owner())
    Tools->Owner()->Invalidate();
  EnableButtons();
}
