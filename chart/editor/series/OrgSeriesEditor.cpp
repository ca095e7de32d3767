#include "chart/editor/series/OrgSeriesEditor.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/SmallEditors.h"
#include "chart/editor/ChartListening.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/series/special/OrgSeries.h"
#include "chart/series/special/TreeMapSeries.h"
#include "chart/series/surface/SeriesColorPalette.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/TreeView.h"
#include "platform/WaitWatch.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace OrgSeriesEditorLocal {

[[maybe_unused]] const TClassInfo& OrgSeriesEditorClass = PublishClass<TOrgSeriesEditor>("TOrgSeriesEditor", "TForm");
[[maybe_unused]] const TClassInfo& TreeMapSeriesEditorClass =
    PublishClass<TTreeMapSeriesEditor>("TTreeMapSeriesEditor", "TOrgSeriesEditor");

// The node alignment combos list "Left", "Right", "Center".
int32_t OrgAlignIndex(TAlignment A) { return A == taLeftJustify ? 0 : A == taRightJustify ? 1 : 2; }
TAlignment OrgAlignOf(int32_t I) { return I == 0 ? taLeftJustify : I == 1 ? taRightJustify : taCenter; }

// A node's text in the tree: its label up to the first line break.
String OrgFirstLine(const String& Label)
{
  const qsizetype Break = Label.indexOf(QLatin1Char('\r'));
  return Break < 0 ? Label : Label.left(Break);
}

TTreeNode* OrgFindNode(TTreeNode* Node, intptr_t Index)
{
  if (reinterpret_cast<intptr_t>(Node->Data()) == Index)
    return Node;
  for (int32_t I = 0; I < Node->Count(); ++I)
    if (TTreeNode* Found = OrgFindNode(Node->Item(I), Index))
      return Found;
  return nullptr;
}

} // namespace OrgSeriesEditorLocal

using namespace OrgSeriesEditorLocal;

// ---- TOrgSeriesEditor ---------------------------------------------------------------------------

TOrgSeriesEditor::TOrgSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(430);
  SetClientHeight(260);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 430, 260);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabNodes = AddTabSheet(PageControl1, QStringLiteral("Nodes"));
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  TabLines = AddTabSheet(PageControl1, QStringLiteral("Lines"));
  PageControl1->OnChange = [this](TObject*) { MainTabChanged(); };

  auto* Spacing = MakeControl<TGroupBox>(TabOptions, 8, 8, 220, 76, QStringLiteral("Spacing:"));
  TLabel* LHoriz = MakeLabel(Spacing, 8, 22, QStringLiteral("&Horiz:"));
  ScrollBar1 = MakeControl<TScrollBar>(Spacing, 50, 20, 160, 17);
  LHoriz->SetFocusControl(ScrollBar1);
  TLabel* LVert = MakeLabel(Spacing, 8, 48, QStringLiteral("&Vert:"));
  ScrollBar2 = MakeControl<TScrollBar>(Spacing, 50, 46, 160, 17);
  LVert->SetFocusControl(ScrollBar2);
  for (TScrollBar* Bar : {ScrollBar1, ScrollBar2}) {
    Bar->SetParams(0, 0, 100);
    Bar->OnChange = [this, Bar](TObject*) {
      if (!Series || IChanging)
        return;
      if (Bar == ScrollBar1)
        Series->Spacing()->SetHoriz(Bar->Position());
      else
        Series->Spacing()->SetVert(Bar->Position());
    };
  }
  LLineStyle = MakeLabel(TabOptions, 8, 98, QStringLiteral("&Line style:"));
  CBLineStyle = MakeControl<TComboFlat>(TabOptions, 80, 94, 110, 21);
  LLineStyle->SetFocusControl(CBLineStyle);
  CBLineStyle->OnChange = [this](TObject*) {
    if (auto* Org = dynamic_cast<TOrgSeries*>(Series); Org && !IChanging && CBLineStyle->ItemIndex() >= 0)
      Org->SetLineStyle(static_cast<TOrgLineStyle>(CBLineStyle->ItemIndex()));
  };

  PanelNodeBar = MakeEdgePanel(this, TabNodes, alTop, 28);
  SBAdd = MakeControl<TSpeedButton>(PanelNodeBar, 4, 3, 23, 22, QStringLiteral("+"));
  SBAdd->OnClick = [this](TObject*) { AddClicked(); };
  SBDelete = MakeControl<TSpeedButton>(PanelNodeBar, 30, 3, 23, 22, QStringLiteral("-"));
  SBDelete->SetEnabled(false);
  SBDelete->OnClick = [this](TObject*) { DeleteClicked(); };
  TreeNodes = MakeControl<TTreeView>(TabNodes, 0, 28, 140, 200);
  TreeNodes->SetAlign(alLeft);
  TreeNodes->SetReadOnly(true);
  TreeNodes->SetHotTrack(true);
  TreeNodes->SetHideSelection(false);
  TreeNodes->OnChange = [this](TObject*, TTreeNode*) { RefreshNode(); };
  PageNode = MakeControl<TPageControl>(TabNodes, 140, 28, 280, 200);
  PageNode->SetAlign(alClient);
  TabText = AddTabSheet(PageNode, QStringLiteral("Text"));
  TabSize = AddTabSheet(PageNode, QStringLiteral("Size"));
  TabMargins = AddTabSheet(PageNode, QStringLiteral("Margins"));
  TabMargins->SetTabVisible(false);
  PageNode->OnChange = [this](TObject*) {
    if (NodeEditor)
      NodeEditor->PC1Change(PageNode);
  };

  TLabel* LText = MakeLabel(TabText, 4, 4, QStringLiteral("&Text:"));
  Memo1 = MakeControl<TMemo>(TabText, 4, 20, 170, 56);
  LText->SetFocusControl(Memo1);
  Memo1->OnChange = [this](TObject*) {
    if (IChanging || !CurrentItem())
      return;
    // Lines are kept apart by carriage returns alone.
    CurrentItem()->SetText(Memo1->Text().remove(QLatin1Char('\n')));
    // The tree mirrors the nodes: the row shows the new first line now, not
    // at the next rebuild. Typing past the first line leaves the tree alone
    // (a caption change refills the whole tree).
    const String First = OrgFirstLine(Series->XLabel(CurrentIndex()));
    if (TreeNodes->Selected()->Text() != First)
      TreeNodes->Selected()->SetText(First);
    SetManual();
  };
  Button1 = MakeControl<TButton>(TabText, 180, 20, 75, 25, QStringLiteral("&Edit..."));
  Button1->OnClick = [this](TObject*) {
    TStringList Lines;
    Lines.Assign(*Memo1->Lines());
    TOrgItem* Asked = AskAboutNode(CurrentItem(), [this, &Lines] { return ZuzEditStrings(this, &Lines, false); });
    if (Asked && CurrentItem() == Asked)
      Memo1->SetLines(&Lines);
  };
  TLabel* LAlign = MakeLabel(TabText, 4, 86, QStringLiteral("Text &alignment:"));
  ComboAlign = MakeListControl<TComboFlat>(TabText, 100, 82, 90, 21, {"Left", "Right", "Center"});
  LAlign->SetFocusControl(ComboAlign);
  ComboAlign->OnChange = [this](TObject*) {
    if (ComboAlign->ItemIndex() < 0)
      return;
    ChangeNodeFormat([this](TOrgItem* Item) {
      Item->GetFormat()->SetTextAlignment(OrgAlignOf(ComboAlign->ItemIndex()));
      SetManual();
    });
  };
  TLabel* LCursor = MakeLabel(TabText, 4, 112, QStringLiteral("&Cursor:"));
  CBCursor = MakeControl<TComboFlat>(TabText, 100, 108, 120, 21);
  LCursor->SetFocusControl(CBCursor);
  CBCursor->SetSorted(true);
  CBCursor->OnChange = [this](TObject*) {
    ChangeNodeFormat([this](TOrgItem* Item) {
      TOrgShape* F = Item->GetFormat();
      F->SetCursor(ZuzSetCursor(F->Cursor(), CBCursor->CurrentItem()));
    });
  };
  SpeedButton3 = MakeControl<TSpeedButton>(TabText, 224, 107, 23, 22, QStringLiteral("..."));
  SpeedButton3->OnClick = [this](TObject*) {
    if (!Series)
      return;
    ChangeNodeFormat([this](TOrgItem* Item) {
      TCursor Chosen = crDefault;
      TOrgItem* Asked = AskAboutNode(Item, [this, Item, &Chosen] {
        Chosen = TMouseCursorEdit::Choose(this, Item->GetFormat()->Cursor(), Series);
        return true;
      });
      if (!Asked)
        return;
      Asked->GetFormat()->SetCursor(Chosen);
      if (CurrentItem() == Asked)
        TMouseCursorEdit::SetComboCursor(CBCursor, Chosen);
    });
  };
  CBVisible = MakeControl<TCheckBox>(TabText, 4, 134, 90, 19, QStringLiteral("&Visible"));
  CBVisible->OnClick = [this](TObject*) {
    ChangeNodeFormat([this](TOrgItem* Item) {
      Item->GetFormat()->SetVisible(CBVisible->Checked());
      SetManual();
    });
  };
  CBDefaultFormat = MakeControl<TCheckBox>(TabText, 100, 134, 150, 19, QStringLiteral("Use &default format"));
  CBDefaultFormat->SetChecked(true);
  CBDefaultFormat->OnClick = [this](TObject*) { DefaultFormatClicked(); };

  CBAutoSize = MakeControl<TCheckBox>(TabSize, 4, 8, 100, 19, QStringLiteral("&Automatic"));
  CBAutoSize->OnClick = [this](TObject*) {
    ChangeNodeFormat([this](TOrgItem* Item) { Item->GetFormat()->SetAutoSize(CBAutoSize->Checked()); });
  };
  std::tie(ECustWidth, UDWidth) = MakeLabelledEditUpDown(TabSize, 4, 34, QStringLiteral("&Width:"), 56, 0, 32000);
  std::tie(ECustHeight, UDHeight) = MakeLabelledEditUpDown(TabSize, 4, 62, QStringLiteral("&Height:"), 56, 0, 32000);
  UDWidth->SetThousands(false);
  for (TEdit* E : {ECustWidth, ECustHeight}) {
    E->OnChange = [this, E](TObject*) {
      TOrgItem* Item = CurrentItem();
      if (IChanging || !Item)
        return;
      if (E == ECustWidth)
        Item->SetWidth(TypedUpDownValue(ECustWidth, UDWidth));
      else
        Item->SetHeight(TypedUpDownValue(ECustHeight, UDHeight));
      // A size of its own is no automatic size.
      CBAutoSize->SetChecked(false);
    };
  }
  CBClip = MakeControl<TCheckBox>(TabSize, 4, 94, 100, 19, QStringLiteral("C&lip Text"));
  CBClip->OnClick = [this](TObject*) {
    ChangeNodeFormat([this](TOrgItem* Item) { Item->GetFormat()->SetClipText(CBClip->Checked()); });
  };

  PageControl1->SetActivePage(TabNodes);
  PageNode->SetActivePage(TabText);
  FNodesWatch = std::make_unique<TItemsLeaveWatch>(
      [this](TCollectionItem* Item) {
        // Nullptr: every node goes with the series.
        if (!Item || Item == FFormatItem)
          LetGoOfNodeFormat();
        if (!Item || Item == FAskedItem)
          FAskedItem = nullptr;
        // Program code deleting nodes sends no data-changed event, and the
        // rows behind the gone node now name the nodes that moved up: an
        // edit of the selected row would reach another node.
        FTreeStale = true;
      },
      [this] {
        // Rebuilt as a data change rebuilds it, now that the series has
        // renumbered its superiors; a rebuild of the page's own ("-") came
        // first and made this one unneeded.
        if (FTreeStale)
          AddListNodes(0);
      });
}

TOrgSeriesEditor::~TOrgSeriesEditor() { ListenTo(nullptr); }

String TOrgSeriesEditor::ClassName() const { return QStringLiteral("TOrgSeriesEditor"); }

void TOrgSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation == opRemove)
    ForgetFreedChart(FListenChart, AComponent);
  // The series freed by the program while the page lives: a data change of
  // another series of the chart must not rebuild the tree from it, the
  // pages built on its parts go with it, and its nodes leave the tree, as
  // when the page opens with no series.
  if (ForgetFreedObject(this, Series, AComponent, Operation) && !(ComponentState() & csDestroying)) {
    DropPartPages();
    FPartsDropped = true;
    SetupEditor();
  }
}

void TOrgSeriesEditor::ListenTo(TCustomAxisPanel* AChart)
{
  // Only the chart of the edited series: its data changes rebuild the tree.
  MoveChartListener(this, this, FListenChart, AChart);
}

void TOrgSeriesEditor::LetGoOfNodeFormat()
{
  // Called while the node (or the whole series) is being freed: nothing
  // here reads the series.
  FFormatItem = nullptr;
  if (NodeEditor)
    NodeEditor->RefreshControls(nullptr);
  if (MarginsForm) {
    MarginsForm->SetTag(0);
    MarginsForm->RefreshControls(nullptr);
  }
  ShowHideFormatTabs(false);
}

int32_t TOrgSeriesEditor::CurrentIndex() const
{
  TTreeNode* Node = FTreeStale ? nullptr : TreeNodes->Selected();
  return Node ? static_cast<int32_t>(reinterpret_cast<intptr_t>(Node->Data())) : -1;
}

TOrgItem* TOrgSeriesEditor::CurrentItem() const
{
  const int32_t Index = CurrentIndex();
  return Series && Index >= 0 && Index < std::min(Series->Count(), Series->Items()->Count()) ? Series->Item(Index)
                                                                                             : nullptr;
}

TOrgItem* TOrgSeriesEditor::AskAboutNode(TOrgItem* Item, const std::function<bool()>& Wait)
{
  // Program code may delete nodes, or free the series (and with it this
  // page, in the series editor), while the dialog waits: the answer goes to
  // the node it was asked for, shown again when the tree was rebuilt
  // meanwhile, and to none once that node is gone.
  const TWaitWatch PageLives(this);
  FAskedItem = Item;
  const bool Answered = Wait();
  if (PageLives.Freed())
    return nullptr;
  TOrgItem* Asked = std::exchange(FAskedItem, nullptr);
  if (!Answered || !Asked)
    return nullptr;
  if (CurrentItem() != Asked)
    AddListNodes(Asked->Index());
  return Asked;
}

void TOrgSeriesEditor::SetManual()
{
  if (Series)
    Series->ManualData = true;
}

void TOrgSeriesEditor::ChangeNodeFormat(const std::function<void(TOrgItem*)>& Change)
{
  TOrgItem* Item = CurrentItem();
  if (IChanging || !Item)
    return;
  CBDefaultFormat->SetChecked(false);
  Change(Item);
}

void TOrgSeriesEditor::DoShow()
{
  SetReference(Series, EditedObject<TCustomOrgSeries>(this));
  // A host keeping the page may show it for another series, or for none:
  // the part pages of the one before were hidden (and the sheets lent to
  // the node tabs disabled) as it let go of it, and would stand on its
  // parts. They go; the open tab gets its own at the next show with a
  // series (the same one again, after a show with none, too).
  if (FPartsFor && Series != FPartsFor) {
    DropPartPages();
    FPartsDropped = true;
  }
  FPartsFor = Series;
  FNodesWatch->Watch(Series ? Series->Items() : nullptr);
  SetupEditor();
  if (Series && std::exchange(FPartsDropped, false))
    MainTabChanged();
  TForm::DoShow();
}

void TOrgSeriesEditor::DropPartPages()
{
  // The shape page's sheets lent to the node tabs go with it.
  delete NodeEditor;
  NodeEditor = nullptr;
  delete MarginsForm;
  MarginsForm = nullptr;
  FFormatItem = nullptr;
  ShowHideFormatTabs(false);
  delete IFormatEditor;
  IFormatEditor = nullptr;
  FreeSheetPages({TabLines}, TSheetReach::EmbeddedForms);
  LinesEditor = nullptr;
}

void TOrgSeriesEditor::SetupEditor()
{
  if (!Series) {
    ListenTo(nullptr);
    // Shown again with no series: no node of the one before is listed,
    // and "-" has none to delete, as when the page opens with none.
    {
      const TPageFilling Filling(IChanging);
      TreeNodes->Clear();
    }
    SBDelete->SetEnabled(false);
    return;
  }
  {
    const TPageFilling Filling(IChanging);
    ScrollBar1->SetPosition(Series->Spacing()->Horizontal());
    ScrollBar2->SetPosition(Series->Spacing()->Vertical());
    if (auto* Org = dynamic_cast<TOrgSeries*>(Series)) {
      if (CBLineStyle->Items()->Count() == 0)
        AppendItems(CBLineStyle->Items(), {"Squared", "Diagonal"});
      CBLineStyle->SetItemIndex(Org->LineStyle());
    }
  }
  AddListNodes(0);
  ListenTo(Series->ParentChart());
}

void TOrgSeriesEditor::AddChildNodes(TTreeNode* Parent, int32_t ParentIndex, int32_t Count)
{
  for (int32_t I = 0; I < Count; ++I)
    if (I != ParentIndex && Series->SuperiorOf(I) == ParentIndex) {
      TTreeNode* Node = TreeNodes->AddChild(Parent, OrgFirstLine(Series->XLabel(I)),
                                            reinterpret_cast<TObject*>(static_cast<intptr_t>(I)));
      AddChildNodes(Node, I, Count);
    }
}

void TOrgSeriesEditor::AddListNodes(int32_t SelectIndex)
{
  if (!Series)
    return;
  FTreeStale = false;
  const int32_t Count = std::min(Series->Count(), Series->Items()->Count());
  {
    const TPageFilling Filling(IChanging);
    TreeNodes->BeginUpdate();
    const auto EndUpdate = qScopeGuard([this] { TreeNodes->EndUpdate(); });
    TreeNodes->Clear();
    // Only points reachable from a root are listed: a superior that is no
    // point (or a loop of superiors) keeps the point out of the tree.
    AddChildNodes(nullptr, -1, Count);
  }
  const bool HasNodes = TreeNodes->NodeCount() > 0;
  TreeNodes->SetEnabled(HasNodes);
  PageNode->SetEnabled(HasNodes);
  if (Series->Count() == 0)
    PageNode->SetVisible(false);
  else if (SelectIndex != -1 && HasNodes) {
    TreeNodes->TopItem(0)->SetExpanded(true);
    TTreeNode* Found = nullptr;
    for (int32_t I = 0; I < TreeNodes->TopCount() && !Found; ++I)
      Found = OrgFindNode(TreeNodes->TopItem(I), SelectIndex);
    if (Found) {
      {
        const TPageFilling Filling(IChanging);
        TreeNodes->SetSelected(Found);
      }
      RefreshNode();
    }
  }
  // With no node chosen there is no node format to show: the format tabs
  // would still edit the format of a node rebuilt away (or deleted).
  if (!TreeNodes->Selected() && NodeEditor)
    ShowHideFormatTabs(false);
  SBDelete->SetEnabled(Series->Count() > 0);
}

void TOrgSeriesEditor::RefreshNode()
{
  if (IChanging)
    return;
  const int32_t Index = CurrentIndex();
  if (Index < 0 || !CurrentItem())
    return;
  {
    const TPageFilling Filling(IChanging);
    SetItemProperties(Index);
  }
  SBAdd->SetEnabled(true);
  SBDelete->SetEnabled(true);
  PageNode->SetVisible(true);
}

void TOrgSeriesEditor::SetItemProperties(int32_t Index)
{
  TOrgItem* Item = Series->Item(Index);
  CBDefaultFormat->SetChecked(!Item->HasFormat());
  DefaultFormatClicked();
  Memo1->SetText(Item->Text());
  UDWidth->SetPosition(Item->Width());
  UDHeight->SetPosition(Item->Height());
  ShowNodeFormat(Item->ActiveFormat());
}

void TOrgSeriesEditor::ShowNodeFormat(TOrgShape* F)
{
  CBVisible->SetChecked(F->Visible());
  CBAutoSize->SetChecked(F->AutoSize());
  CBClip->SetChecked(F->ClipText());
  ComboAlign->SetItemIndex(OrgAlignIndex(F->TextAlignment()));
  ZuzFillCursors(CBCursor, F->Cursor());
}

void TOrgSeriesEditor::DefaultFormatClicked()
{
  TOrgItem* Item = CurrentItem();
  if (!Item)
    return;
  if (!IChanging)
    SetManual();
  if (CBDefaultFormat->Checked()) {
    Item->RemoveFormat();
    ShowHideFormatTabs(false);
    if (!IChanging) {
      // The node is drawn with the default now: its settings are shown.
      const TPageFilling Filling(IChanging);
      ShowNodeFormat(Item->ActiveFormat());
    }
  } else {
    ShowHideFormatTabs(true);
    FFormatItem = Item;
    TOrgShape* F = Item->GetFormat();
    NodeEditor->RefreshControls(F);
    // The margins page reads its margins again from its Tag whenever it is
    // shown: the Tag follows, or it would still name the margins of a
    // format given up since.
    MarginsForm->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(F->Margins())));
    MarginsForm->RefreshControls(F->Margins());
  }
}

void TOrgSeriesEditor::ShowHideFormatTabs(bool Show)
{
  TOrgItem* Item = Show ? CurrentItem() : nullptr;
  if (!NodeEditor && Item) {
    // The format tabs are first built while the user types a size (or
    // clicks a box) on the tab in front; moving the shape editor's sheets in
    // brings the first node tab forward, which would take the rest of the
    // typing away from that edit. The tab and its focused control stay.
    TTabSheet* Front = PageNode->ActivePage();
    TWinControl* Typing = Screen->ActiveControl();
    if (Typing && !(Front && Front->ContainsControl(Typing)))
      Typing = nullptr;
    auto* Edit = dynamic_cast<TCustomEdit*>(Typing);
    const int32_t Caret = Edit ? Edit->SelStart() : 0;
    const int32_t Selected = Edit ? Edit->SelLength() : 0;
    NodeEditor = InsertZuzObjectForm(PageNode, Item->GetFormat());
    MarginsForm = new TMarginsEditor(this);
    MarginsForm->SetAlign(alClient);
    AddFormTo(MarginsForm, TabMargins, Item->GetFormat()->Margins());
    if (Front) {
      PageNode->SetActivePage(Front);
      if (Typing && Typing->CanFocus()) {
        // Focus coming back selects the whole text: the caret is put back
        // where the typing left it.
        Typing->SetFocus();
        if (Edit) {
          Edit->SetSelStart(Caret);
          Edit->SetSelLength(Selected);
        }
      }
    }
  }
  // "Text" and "Size" always stay; the rest belongs to a node's own format.
  TTabSheet* Front = PageNode->ActivePage();
  for (int32_t I = 2; I < PageNode->PageCount(); ++I)
    PageNode->Pages(I)->SetTabVisible(Show);
  // The tab in front stays there while it is shown; a hidden one gives way
  // to the node's text, not to whichever tab the hiding passed it on to.
  if (!Front || !Front->TabVisible())
    PageNode->SetActivePage(TabText);
}

void TOrgSeriesEditor::MainTabChanged()
{
  if (!Series)
    return;
  TTabSheet* Page = PageControl1->ActivePage();
  if (Series->Count() != TreeNodes->NodeCount())
    AddListNodes(0);
  else if (Page == TabNodes)
    // The default format may have changed on another tab ("Format", the
    // tree map's "Options"): a node drawn with it shows it.
    RefreshNode();
  if (Page == TabFormat && !IFormatEditor)
    IFormatEditor = TFormZuzShape::CreateForm(this, Series->Format(), TabFormat);
  else if (Page == TabLines)
    LinesEditor = InsertPenPageOnce(TabLines, Series->Pen());
}

void TOrgSeriesEditor::AddClicked()
{
  if (!Series)
    return;
  const int32_t Superior = TreeNodes->Selected() ? CurrentIndex() : -1;
  const int32_t NewIndex = Series->Add(QStringLiteral("#") + QString::number(Series->Count()), Superior);
  SetManual();
  AddListNodes(NewIndex);
}

void TOrgSeriesEditor::DeleteClicked()
{
  const int32_t Index = CurrentIndex();
  if (!Series || Index < 0)
    return;
  Series->Delete(Index);
  SetManual();
  AddListNodes(Index - 1);
}

void TOrgSeriesEditor::ZuzEvent(TZuzEvent* Event)
{
  auto* E = dynamic_cast<TZuzSeriesEvent*>(Event);
  if (E && E->Event == seDataChanged && Series)
    AddListNodes(0);
}

// ---- TTreeMapSeriesEditor -----------------------------------------------------------------------

TTreeMapSeriesEditor::TTreeMapSeriesEditor(TComponent* AOwner) : TOrgSeriesEditor(AOwner)
{
  TabOptions->SetCaption(QStringLiteral("Spacing"));
  LLineStyle->SetVisible(false);
  CBLineStyle->SetVisible(false);
  TabTreeOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabPalette = AddTabSheet(PageControl1, QStringLiteral("Palette"));

  TLabel* LTiling = MakeLabel(TabTreeOptions, 8, 12, QStringLiteral("&Tiling style:"));
  CBTilingStyle = MakeListControl<TComboFlat>(TabTreeOptions, 100, 8, 110, 21, {"Slice & Dice", "Strip"});
  LTiling->SetFocusControl(CBTilingStyle);
  CBTilingStyle->OnChange = [this](TObject*) {
    if (auto* Map = dynamic_cast<TTreeMapSeries*>(Series); Map && !FFillingMap && CBTilingStyle->ItemIndex() >= 0)
      Map->SetMapStyle(static_cast<TTreeMapTiling>(CBTilingStyle->ItemIndex()));
  };
  TLabel* LMapAlign = MakeLabel(TabTreeOptions, 8, 40, QStringLiteral("Text &alignment:"));
  ComboFlat2 = MakeListControl<TComboFlat>(TabTreeOptions, 100, 36, 110, 21, {"Left", "Right", "Center"});
  LMapAlign->SetFocusControl(ComboFlat2);
  ComboFlat2->OnChange = [this](TObject*) {
    if (Series && !FFillingMap && ComboFlat2->ItemIndex() >= 0)
      Series->Format()->SetTextAlignment(OrgAlignOf(ComboFlat2->ItemIndex()));
  };
  CBoxColorEach = MakeControl<TCheckBox>(TabTreeOptions, 8, 66, 140, 19, QStringLiteral("&Color each point"));
  CBoxColorEach->OnClick = [this](TObject*) {
    if (Series && !FFillingMap)
      Series->SetColorEachPoint(CBoxColorEach->Checked());
  };
  TLabel* LColorStyle = MakeLabel(TabTreeOptions, 8, 96, QStringLiteral("Color &Style:"));
  CBColorStyle = MakeListControl<TComboFlat>(TabTreeOptions, 100, 92, 110, 21, {"By Level", "By Value"});
  LColorStyle->SetFocusControl(CBColorStyle);
  CBColorStyle->OnChange = [this](TObject*) {
    if (auto* Map = dynamic_cast<TTreeMapSeries*>(Series); Map && !FFillingMap && CBColorStyle->ItemIndex() >= 0)
      Map->SetColorStyle(static_cast<TTreeMapColorStyle>(CBColorStyle->ItemIndex()));
  };

  MakeControl<TLabel>(PanelNodeBar, 64, 7, 40, 13, QStringLiteral("Value:"));
  EValue = MakeControl<TEdit>(PanelNodeBar, 104, 3, 90, 21);
  EValue->OnChange = [this](TObject*) {
    auto* Map = dynamic_cast<TTreeMapSeries*>(Series);
    const int32_t Index = CurrentIndex();
    double Value = 0;
    // Half-typed or foreign text keeps the node's value.
    if (!Map || IChanging || Index < 0 || Index >= Map->Count() || !TryStrToFloat(EValue->Text(), Value))
      return;
    Map->MandatoryValueList->SetValue(Index, Value);
    Map->Repaint();
  };
}

TTreeMapSeriesEditor::~TTreeMapSeriesEditor() { delete I3DEditor; }

void TTreeMapSeriesEditor::DropPartPages()
{
  TOrgSeriesEditor::DropPartPages();
  // Made again, on the palette of the series shown now.
  delete I3DEditor;
  I3DEditor = nullptr;
}

String TTreeMapSeriesEditor::ClassName() const { return QStringLiteral("TTreeMapSeriesEditor"); }

void TTreeMapSeriesEditor::SetupEditor()
{
  TOrgSeriesEditor::SetupEditor();
  auto* Map = dynamic_cast<TTreeMapSeries*>(Series);
  if (!Map)
    return;
  {
    const TPageFilling Filling(FFillingMap);
    CBTilingStyle->SetItemIndex(Map->MapStyle());
    CBoxColorEach->SetChecked(Map->ColorEachPoint());
    CBColorStyle->SetItemIndex(Map->ColorStyle());
    ComboFlat2->SetItemIndex(OrgAlignIndex(Map->Format()->TextAlignment()));
  }
  if (!I3DEditor) {
    I3DEditor = new TGrid3DSeriesEditor(nullptr);
    I3DEditor->SetAlign(alClient);
    ZuzTranslateControl(I3DEditor);
    AddFormTo(I3DEditor, TabPalette, Map->Palette()->Series.get());
  }
}

void TTreeMapSeriesEditor::SetItemProperties(int32_t Index)
{
  TOrgSeriesEditor::SetItemProperties(Index);
  EValue->SetText(FormatFloat(Series->ValueFormat(), Series->MandatoryValueList->GetValue(Index)));
}
