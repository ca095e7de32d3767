/*
 * Builds three forms in code and keeps each in step with a live chart. User input goes from a
 * control's handler straight to the chart, title or wall, while the fill methods read the other
 * way and hold CreatingForm up so that most handlers ignore the changes a fill causes. The title
 * and wall forms point at the one part being edited, place the tabs of a shape editor beside their
 * own, and drop their pointers in Notification when the chart is freed. The paging form stores no
 * chart pointer and asks its navigator for the chart at each use. The pages are filled in DoShow,
 * after the constructor has set up the references.
 */
#include "chart/editor/TitleWallPageEditors.h"

#include "chart/core/ChartLegend.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzStrings.h"
#include "chart/editor/ChartPageNavigator.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/ToolsEditor.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <algorithm>

// ---------------------------------------------------------------------------
// TFormZuzTitle

TFormZuzTitle::TFormZuzTitle(TComponent* AOwner, TChartTitle* ATitle, TCustomChart* AChart) : TForm(AOwner)
{
  SetCaption(QStringLiteral("FormZuzTitle"));
  SetClientWidth(420);
  SetClientHeight(320);
  SetColor(clBtnFace);
  SetBorderStyle(bsNone);
  TPanel* Top = MakeEdgePanel(this, this, alTop, 32);
  // The order of these entries is shared: OnChange uses the index to pick from its Titles array,
  // and DoShow maps a title back to the same number. "SubFoot" is 2 in all three places, so
  // reordering one alone would edit the wrong title.
  CBTitles = MakeListControl<TComboBox>(Top, 8, 5, 120, 21, {"Title", "SubTitle", "SubFoot", "Foot"});
  CBTitles->SetStyle(csDropDownList);
  CBTitles->OnChange = [this](TObject*) {
    if (!TheChart || CBTitles->ItemIndex() < 0)
      return;
    TChartTitle* const Titles[] = {TheChart->Title(), TheChart->SubTitle(), TheChart->SubFoot(), TheChart->Foot()};
    // Only TheTitle changes here. The other handlers read it when they run, so they need no
    // rewiring when another title is chosen.
    TheTitle = Titles[CBTitles->ItemIndex()];
    SetTitleControls();
  };
  PageControlTitle = new TPageControl(this);
  PageControlTitle->SetParent(this);
  PageControlTitle->SetAlign(alClient);
  TabPosition = AddTabSheet(PageControlTitle, QStringLiteral("Position"));
  // The shape editor is made near the end of the constructor, so a tab change that comes before
  // that finds IZuzObject empty and is ignored.
  PageControlTitle->OnChange = [this](TObject*) {
    if (IZuzObject)
      IZuzObject->PageControl1Change(PageControlTitle);
  };
  CBAdjust = MakeControl<TCheckBox>(TabPosition, 8, 8, 140, 19, QStringLiteral("&Adjust Frame"));
  // These two boxes write also before the first show; filling them from
  // the title writes back only what the title holds.
  CBAdjust->OnClick = [this](TObject*) {
    if (TheTitle)
      TheTitle->SetAdjustFrame(CBAdjust->Checked());
  };
  std::tie(EMargin, UDMargin) =
      MakeLabelledEditUpDown(TabPosition, 8, 34, QStringLiteral("&Vert. Margin:"), 90, -500, 500);
  // SetTitleControls also moves UDMargin, which can arrive here as a text change. The Showing and
  // CreatingForm tests keep such a fill from being written to the title as if the user had typed
  // it.
  EMargin->OnChange = [this](TObject*) {
    if (TheTitle && Showing() && !CreatingForm)
      TheTitle->SetVertMargin(TypedUpDownValue(EMargin, UDMargin));
  };
  GroupBox1 = MakeControl<TGroupBox>(TabPosition, 8, 66, 220, 90);
  CBCustPos = MakeControl<TCheckBox>(GroupBox1, 8, 8, 100, 19, QStringLiteral("&Custom:"));
  CBCustPos->OnClick = [this](TObject*) {
    if (!TheTitle)
      return;
    // The title is written first because EnableCustomPosition reads CustomPosition() back from it
    // to decide which edits are open.
    TheTitle->SetCustomPosition(CBCustPos->Checked());
    EnableCustomPosition();
  };
  std::tie(ECustLeft, UDLeft) = MakeLabelledEditUpDown(GroupBox1, 8, 28, QStringLiteral("L&eft:"), 90, -1000, 1000, 5);
  std::tie(ECustTop, UDTop) = MakeLabelledEditUpDown(GroupBox1, 8, 56, QStringLiteral("T&op:"), 90, -1000, 1000, 5);
  // The form has no custom position: its place is offered once a title
  // shown has one.
  for (TControl* C : {static_cast<TControl*>(ECustLeft), static_cast<TControl*>(UDLeft),
                      static_cast<TControl*>(ECustTop), static_cast<TControl*>(UDTop)})
    C->SetEnabled(false);
  // The place is written only while the title has a custom position, and only when the number
  // differs from the one it holds, so filling the edit with the current left does not call
  // SetLeft.
  ECustLeft->OnChange = [this](TObject*) {
    const int32_t V = TypedUpDownValue(ECustLeft, UDLeft);
    if (!CreatingForm && TheTitle && TheTitle->CustomPosition() && V != TheTitle->GetLeft())
      TheTitle->SetLeft(V);
  };
  ECustTop->OnChange = [this](TObject*) {
    const int32_t V = TypedUpDownValue(ECustTop, UDTop);
    if (!CreatingForm && TheTitle && TheTitle->CustomPosition() && V != TheTitle->GetTop())
      TheTitle->SetTop(V);
  };
  PageControlTitle->SetActivePage(TabPosition);
  // TheChart is the reference that Notification later tests through ForgetFreedObject. TheTitle is
  // a plain pointer with no watch of its own and is dropped together with the chart.
  SetReference(TheChart, AChart);
  TheTitle = ATitle;
  ZuzTranslateControl(this);
  // Made without an owner, so the unique_ptr alone decides when the shape editor is freed. Its
  // tabs are then placed in PageControlTitle, next to the Position tab.
  IZuzObject.reset(new TTextShapeEditor(nullptr));
  IZuzObject->RefreshShape(ATitle);
  TFormZuzShape::InsertZuzForm(IZuzObject->PageControl1, PageControlTitle);
  // Position was the active tab during building; the page opens on the shape editor's text tab
  // instead.
  PageControlTitle->SetActivePage(IZuzObject->TabText);
}

// Defaulted here because unique_ptr needs the complete TTextShapeEditor to delete it, and the
// header only declares the name. As a member, IZuzObject is destroyed before the TForm base part.
TFormZuzTitle::~TFormZuzTitle() = default;

void TFormZuzTitle::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // Anything other than the removal of the watched chart ends here. Past this point the chart is
  // going and its titles with it, so TheTitle is cleared without being read and the shape editor
  // is told to let go as well.
  if (!ForgetFreedObject(this, TheChart, AComponent, Operation))
    return;
  TheTitle = nullptr;
  if (IZuzObject)
    IZuzObject->RefreshShape(nullptr);
}

String TFormZuzTitle::ClassName() const { return QStringLiteral("TFormZuzTitle"); }

// Needs IZuzObject, which the constructor has filled by the time a caller can ask.
TMemo* TFormZuzTitle::MemoText() const { return IZuzObject->MemoText; }

// Switches between the two ways of placing a title. With a custom position the left and top
// controls open and the margin closes; without one it is the reverse. TheTitle must not be null,
// which both callers check beforehand.
void TFormZuzTitle::EnableCustomPosition()
{
  // RestoreAtEnd puts the flag back to what it was instead of simply ending the fill. This method
  // can run inside the fill of DoShow or SetTitleControls, and lowering the flag here would open
  // the change handlers while the outer fill is still going on.
  const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
  const bool Custom = TheTitle->CustomPosition();
  for (TControl* C : {static_cast<TControl*>(ECustLeft), static_cast<TControl*>(ECustTop),
                      static_cast<TControl*>(UDLeft), static_cast<TControl*>(UDTop)})
    C->SetEnabled(Custom);
  if (Custom) {
    // The up-downs start from the place the title has now, so the user moves it from there and not
    // from a number left by another title.
    UDLeft->SetPosition(TheTitle->GetLeft());
    UDTop->SetPosition(TheTitle->GetTop());
  }
  EMargin->SetEnabled(!Custom);
  UDMargin->SetEnabled(!Custom);
}

// Copies the state of TheTitle into the controls and hands the same title to the shape editor, so
// both sets of tabs show one object. With no title the controls stay as they are.
void TFormZuzTitle::SetTitleControls()
{
  if (!TheTitle)
    return;
  {
    const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
    CBAdjust->SetChecked(TheTitle->AdjustFrame());
    CBCustPos->SetChecked(TheTitle->CustomPosition());
    UDLeft->SetPosition(TheTitle->GetLeft());
    UDTop->SetPosition(TheTitle->GetTop());
    UDMargin->SetPosition(TheTitle->VertMargin());
  }
  // Called after the block above has ended its own fill; it opens a new one for the position
  // controls it sets.
  EnableCustomPosition();
  IZuzObject->RefreshShape(TheTitle);
}

void TFormZuzTitle::DoShow()
{
  TForm::DoShow();
  const TPageFilling Filling(CreatingForm);
  if (TheTitle) {
    // A title of no chart (a tool's own, say) is listed as "Foot".
    int32_t Entry = 3;
    if (TheChart)
      Entry = TheTitle == TheChart->Title()      ? 0
              : TheTitle == TheChart->SubTitle() ? 1
              : TheTitle == TheChart->SubFoot()  ? 2
                                                 : 3;
    // The controls are filled by an outright call and not left to the combo's OnChange, so the
    // fill does not depend on whether setting the index raises that event.
    CBTitles->SetItemIndex(Entry);
    SetTitleControls();
  }
}

// ---------------------------------------------------------------------------
// TFormZuzWall

TFormZuzWall::TFormZuzWall(TComponent* AOwner, TCustomChartWall* AWall) : TForm(AOwner)
{
  SetCaption(QStringLiteral("FormZuzWall"));
  SetClientWidth(420);
  SetClientHeight(320);
  SetColor(clBtnFace);
  SetAlign(alClient);
  TPanel* Top = MakeEdgePanel(this, this, alTop, 32);
  CBView3dWalls = MakeControl<TCheckBox>(Top, 8, 6, 120, 19, QStringLiteral("&Visible Walls"));
  CBView3dWalls->OnClick = [this](TObject*) {
    // This switch belongs to the chart and covers all walls, unlike the boxes on the Options tab,
    // which write only to TheWall.
    if (Chart() && !CreatingForm)
      Chart()->SetView3DWalls(CBView3dWalls->Checked());
  };
  std::tie(EAllSize, UDAllSize) = MakeLabelledEditUpDown(Top, 150, 5, QStringLiteral("Size:"), 90, 0, 100);
  EAllSize->OnChange = [this](TObject*) {
    if (!Chart() || !Showing() || SettingAllSize || CreatingForm)
      return;
    // An emptied or half-typed size keeps the walls as they are, and the
    // user's text stays: filling the controls again would write the old
    // size back into the edit under the user's typing.
    int32_t Typed = 0;
    if (!TryStrToIntThousands(EAllSize->Text(), Typed))
      return;
    // Sets the size through the chart's Walls object and then refills, so the chosen wall's own
    // size edit and its Dark 3D box follow. Typing 10 here also brings 10 into the "Size" edit of
    // the Options tab.
    Chart()->Walls()->SetSize(TypedUpDownValue(EAllSize, UDAllSize));
    SetWallControls();
  };
  TabSubWalls = new TPageControl(this);
  TabSubWalls->SetParent(this);
  TabSubWalls->SetAlign(alClient);
  TTabSheet* WallTabs[4];
  // These positions are shared with the Walls array in OnChange and the numbers in SelectWallTab:
  // 0 left, 1 right, 2 bottom, 3 back. A change of order has to be made in all three.
  const char* Names[] = {"Left", "Right", "Bottom", "Back"};
  for (int32_t I = 0; I < 4; ++I)
    WallTabs[I] = AddTabSheet(TabSubWalls, QString::fromLatin1(Names[I]));
  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(WallTabs[0]);
  PageControl1->SetAlign(alClient);
  TabSheet1 = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabSubWalls->OnChange = [this](TObject*) {
    TCustomChart* C = Chart();
    if (!C)
      return;
    // One set of pages serves every wall: it moves to the chosen tab.
    PageControl1->SetParent(TabSubWalls->ActivePage());
    TCustomChartWall* const Walls[] = {C->LeftWall(), C->RightWall(), C->BottomWall(), C->BackWall()};
    TheWall = Walls[TabSubWalls->ActivePageIndex()];
    SetWallControls();
  };
  std::tie(SEWallSize, UDWallSize) = MakeLabelledEditUpDown(TabSheet1, 8, 8, QStringLiteral("Siz&e:"), 90, 0, 100);
  SEWallSize->OnChange = [this](TObject*) {
    if (!TheWall || !Showing() || CreatingForm)
      return;
    TheWall->SetSize(TypedUpDownValue(SEWallSize, UDWallSize));
    // Dark 3D is offered only for a wall with thickness. The size is read back from the wall, so a
    // size of 0 disables the box and a size of 5 enables it.
    CBDark3D->SetEnabled(TheWall->Size() > 0);
  };
  CBDark3D = MakeControl<TCheckBox>(TabSheet1, 8, 38, 100, 19, QStringLiteral("&Dark 3D"));
  CBDark3D->OnClick = [this](TObject*) {
    if (TheWall && !CreatingForm)
      TheWall->SetDark3D(CBDark3D->Checked());
  };
  CBVisible = MakeControl<TCheckBox>(TabSheet1, 8, 60, 100, 19, QStringLiteral("V&isible"));
  CBVisible->OnClick = [this](TObject*) {
    if (TheWall && !CreatingForm)
      TheWall->SetVisible(CBVisible->Checked());
  };
  CBAutoHide = MakeControl<TCheckBox>(TabSheet1, 8, 82, 100, 19, QStringLiteral("&Auto Hide"));
  CBAutoHide->OnClick = [this](TObject*) {
    if (TheWall && !CreatingForm)
      TheWall->SetAutoHide(CBAutoHide->Checked());
  };
  auto* Position = MakeControl<TGroupBox>(TabSheet1, 180, 8, 170, 80, QStringLiteral("Position:"));
  std::tie(Edit2, UDStart) = MakeLabelledEditUpDown(Position, 8, 20, QStringLiteral("Start:"), 90, 0, 100);
  std::tie(Edit3, UDEnd) = MakeLabelledEditUpDown(Position, 8, 48, QStringLiteral("End:"), 90, 0, 100);
  Edit2->OnChange = [this](TObject*) {
    if (TheWall && Showing() && !CreatingForm)
      TheWall->SetStart(TypedUpDownValue(Edit2, UDStart));
  };
  Edit3->OnChange = [this](TObject*) {
    if (TheWall && Showing() && !CreatingForm)
      TheWall->SetEnd(TypedUpDownValue(Edit3, UDEnd));
  };
  BVisual = MakeControl<TButton>(TabSheet1, 8, 110, 80, 25, QStringLiteral("Visua&l..."));
  // No editor of 3D visual blocks exists here.
  BVisual->SetVisible(false);
  // The shape editor is made with no shape and adds its tabs to PageControl1. It gets its wall
  // later, from SetWallControls, and ShapeForm owns it.
  ShapeForm.reset(InsertZuzObjectForm(PageControl1, nullptr));
  ShapeForm->TabText->SetTabVisible(false);
  ShapeForm->TabChildren->SetTabVisible(false);
  PageControl1->OnChange = [this](TObject*) { ShapeForm->PC1Change(PageControl1); };
  // Makes the Options tab the one on show now that the shape editor's tabs have joined the same
  // page control.
  PageControl1->SetActivePage(TabSheet1);
  // TheWall has to be set before the next line, because Chart() finds the chart through the wall's
  // parent.
  TheWall = AWall;
  SetReference(FWatchedChart, Chart());
}

// Defaulted where TFormZuzShape is a complete type, as the unique_ptr needs to delete the shape
// editor.
TFormZuzWall::~TFormZuzWall() = default;

void TFormZuzWall::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // The test uses FWatchedChart and not Chart(), since Chart() would have to ask a wall that may
  // already be gone with its chart.
  if (!ForgetFreedObject(this, FWatchedChart, AComponent, Operation))
    return;
  TheWall = nullptr;
  if (ShapeForm)
    ShapeForm->RefreshControls(nullptr);
}

String TFormZuzWall::ClassName() const { return QStringLiteral("TFormZuzWall"); }

// Gives null without a wall, or when the wall's parent is not a TCustomChart. A non-null result
// therefore also proves that TheWall is set, and SetWallControls relies on that.
TCustomChart* TFormZuzWall::Chart() const
{
  return TheWall ? dynamic_cast<TCustomChart*>(TheWall->ParentChart()) : nullptr;
}

void TFormZuzWall::SelectWallTab()
{
  TCustomChart* C = Chart();
  if (!C)
    return;
  // A wall that is neither left, right nor bottom falls through to 3, the back wall. The null test
  // keeps an absent right wall from matching an absent TheWall.
  const int32_t Tab = TheWall == C->LeftWall()                                    ? 0
                      : C->Walls()->RightIfAny() == TheWall && TheWall != nullptr ? 1
                      : TheWall == C->BottomWall()                                ? 2
                                                                                  : 3;
  TabSubWalls->SetActivePageIndex(Tab);
  // The shared pages are moved here explicitly as well, so they land on the chosen tab even if
  // setting the index raises no OnChange.
  PageControl1->SetParent(TabSubWalls->ActivePage());
}

// Loads everything shown for TheWall, from the chart-wide box to the shape editor's tabs. It runs
// after each change of wall and after a common size has been typed.
void TFormZuzWall::SetWallControls()
{
  TCustomChart* C = Chart();
  if (!C)
    return;
  const TPageFilling Filling(CreatingForm);
  CBView3dWalls->SetChecked(C->View3DWalls());
  UDWallSize->SetPosition(TheWall->Size());
  CBDark3D->SetChecked(TheWall->Dark3D());
  CBDark3D->SetEnabled(TheWall->Size() > 0);
  CBVisible->SetChecked(TheWall->Visible());
  CBAutoHide->SetChecked(TheWall->AutoHide());
  UDStart->SetPosition(TheWall->StartPosition());
  UDEnd->SetPosition(TheWall->EndPosition());
  // The walls may differ in size, so the common edit shows that of the chosen wall. SettingAllSize
  // tells its handler that this change is a fill; otherwise showing one wall could write its size
  // to all the walls.
  SettingAllSize = true;
  UDAllSize->SetPosition(TheWall->Size());
  SettingAllSize = false;
  CBAutoHide->SetVisible(TheWall != C->BottomWall());
  ShapeForm->RefreshControls(TheWall);
  // Shadow and Emboss are offered for the back wall only, and Emboss simply follows Shadow. Both
  // are set again on each fill because one set of tabs serves all four walls.
  const bool Back = TheWall == C->BackWall();
  ShapeForm->TabShadow->SetTabVisible(Back);
  ShapeForm->TabEmboss->SetTabVisible(ShapeForm->TabShadow->TabVisible());
  // Comes last, when the shape editor already holds the new wall and the set of visible tabs is
  // settled.
  ShapeForm->PC1Change(PageControl1);
}

// The order matters: the wall first, then the watch on its chart, then the tab that matches the
// wall, and the controls at the end.
void TFormZuzWall::RefreshControls(TCustomChartWall* AWall)
{
  TheWall = AWall;
  SetReference(FWatchedChart, Chart());
  SelectWallTab();
  SetWallControls();
}

void TFormZuzWall::DoShow()
{
  TForm::DoShow();
  // The constructor only stores the wall; the tab is chosen and the controls are filled here, at
  // each show.
  if (TheWall)
    RefreshControls(TheWall);
}

// ---------------------------------------------------------------------------
// TFormZuzPage

TFormZuzPage::TFormZuzPage(TComponent* AOwner, TCustomChart* AChart) : TForm(AOwner)
{
  SetCaption(QStringLiteral("FormZuzPage"));
  SetClientWidth(360);
  SetClientHeight(240);
  SetColor(clBtnFace);
  std::tie(SEPointsPerPage, UDPointsPerPage) =
      MakeLabelledEditUpDown(this, 8, 10, QStringLiteral("P&oints per Page:"), 90, 0, 32000);
  // Edit and up-down move by the same 20, so they stay side by side while the label gains room.
  UDPointsPerPage->SetLeft(UDPointsPerPage->Left() + 20);
  SEPointsPerPage->SetLeft(SEPointsPerPage->Left() + 20);
  SEPointsPerPage->OnChange = [this](TObject*) {
    if (!Chart() || !Showing() || CreatingForm)
      return;
    const String Text = SEPointsPerPage->Text().trimmed();
    // Empty text is taken as 0, which means no paging. The box and the page label are brought up
    // to date afterwards, since a new page size changes the number of pages.
    Chart()->SetPointsPerPage(Text.isEmpty() ? 0 : TypedUpDownValue(SEPointsPerPage, UDPointsPerPage));
    SetNoPages();
    SetPageLabel();
  };
  CBNoPages = MakeControl<TCheckBox>(this, 200, 12, 120, 19, QStringLiteral("&No pages"));
  // Works one way only: ticking sets 0 points per page. There is no step for unticking, because
  // SetNoPages disables the box once it is ticked and the user leaves that state by entering a
  // number.
  CBNoPages->OnClick = [this](TObject*) {
    if (CreatingForm || !CBNoPages->Checked())
      return;
    // The up-down's text change writes the 0.
    UDPointsPerPage->SetPosition(0);
    // The text is set as well, so the edit reads 0 whatever position the up-down had before.
    SEPointsPerPage->SetText(QStringLiteral("0"));
  };
  CBScaleLast = MakeControl<TCheckBox>(this, 8, 40, 160, 19, QStringLiteral("&Scale Last Page"));
  CBScaleLast->OnClick = [this](TObject*) {
    if (Chart() && !CreatingForm)
      Chart()->Pages()->SetScaleLastPage(CBScaleLast->Checked());
  };
  CBAutoScale = MakeControl<TCheckBox>(this, 8, 62, 160, 19, QStringLiteral("&Auto scale axis"));
  CBAutoScale->OnClick = [this](TObject*) {
    if (Chart() && !CreatingForm)
      Chart()->Pages()->SetAutoScale(CBAutoScale->Checked());
  };
  CBPageLegend = MakeControl<TCheckBox>(this, 8, 84, 160, 19, QStringLiteral("&Current page Legend"));
  CBPageLegend->OnClick = [this](TObject*) {
    if (Chart() && !CreatingForm)
      Chart()->Legend()->SetCurrentPage(CBPageLegend->Checked());
  };
  CBPageNum = MakeControl<TCheckBox>(this, 8, 106, 160, 19, QStringLiteral("Show &Page Number"));
  CBPageNum->OnClick = [this](TObject*) {
    if (!Chart() || CreatingForm)
      return;
    // Clearing the box makes the tool inactive but leaves it on the chart, so its settings are
    // still there when the box is ticked again. SetEditTool follows because the tool may have just
    // been made.
    if (TZuzCustomTool* T = PageNumTool(true))
      T->SetActive(CBPageNum->Checked());
    SetEditTool();
  };
  BEditTool = MakeControl<TButton>(this, 180, 104, 75, 25, QStringLiteral("&Edit..."));
  BEditTool->OnClick = [this](TObject*) {
    TZuzCustomTool* T = PageNumTool(false);
    // The hook is null until InstallToolsEditorHooks has run; until then the button does nothing.
    if (T && ZuzEditToolHook)
      ZuzEditToolHook(this, T);
  };
  ChartPageNavigator1 = new TChartPageNavigator(this);
  ChartPageNavigator1->SetParent(this);
  ChartPageNavigator1->SetBounds(8, 140, 200, 25);
  ChartPageNavigator1->OnButtonClicked = [this](TZuzNavigateBtn) { SetPageLabel(); };
  // Centred under the navigator whatever the page count's width: the
  // label keeps the navigator's span instead of shrinking to its text.
  LabelPages = MakeControl<TLabel>(this, 8, 176, 200, 13, String());
  LabelPages->SetAutoSize(false);
  LabelPages->SetBounds(ChartPageNavigator1->Left(), 176, ChartPageNavigator1->Width(), 13);
  LabelPages->SetAlignment(taCenter);
  // The navigator holds the form's only reference to the chart, and Chart() reads it from there.
  ChartPageNavigator1->SetChart(AChart);
  SetActiveControl(SEPointsPerPage);
}

TFormZuzPage::~TFormZuzPage() = default;

String TFormZuzPage::ClassName() const { return QStringLiteral("TFormZuzPage"); }

TCustomChart* TFormZuzPage::Chart() const { return dynamic_cast<TCustomChart*>(ChartPageNavigator1->Chart()); }

// Looks for the first tool on the chart whose registered class is, or derives from,
// ZuzPageNumToolClass. It returns null without a chart, when that class is not set, or when
// nothing is found and Create is false.
TZuzCustomTool* TFormZuzPage::PageNumTool(bool Create)
{
  TCustomChart* C = Chart();
  if (!C || !ZuzPageNumToolClass)
    return nullptr;
  for (TZuzCustomTool* T : C->Tools().Items()) {
    const TClassInfo* K = FindClassInfo(T->ClassName());
    if (K && K->InheritsFrom(ZuzPageNumToolClass))
      return T;
  }
  if (!Create || !ZuzPageNumToolClass->CanCreate())
    return nullptr;
  // The new tool belongs to whatever owns the chart, or to the chart itself when it has no owner.
  // The same owner is then used to choose a unique name.
  TComponent* Owner = C->Owner() ? C->Owner() : C;
  TComponent* Made = ZuzPageNumToolClass->CreateComponent(Owner);
  auto* Tool = dynamic_cast<TZuzCustomTool*>(Made);
  if (!Tool) {
    delete Made;
    return nullptr;
  }
  Tool->SetName(ZuzGetUniqueName(Owner, QStringLiteral("ChartTool")));
  Tool->SetParentChart(C);
  return Tool;
}

void TFormZuzPage::SetNoPages()
{
  {
    const TPageFilling Filling(CreatingForm);
    // An emptied edit has written 0 while its up-down keeps the last number:
    // the box follows what the chart holds.
    TCustomChart* C = Chart();
    const int32_t Points = C ? C->GetPointsPerPage() : TypedUpDownValue(SEPointsPerPage, UDPointsPerPage);
    CBNoPages->SetChecked(Points == 0);
  }
  // Done after the fill block. A ticked box is disabled, an unticked one can be used: 0 points
  // gives ticked and disabled, 12 points gives unticked and enabled.
  CBNoPages->SetEnabled(!CBNoPages->Checked());
}

// Shows the current page and the page count, for instance 2 and 5, through the translated format.
// Without a chart the old caption stays.
void TFormZuzPage::SetPageLabel()
{
  TCustomChart* C = Chart();
  if (C)
    LabelPages->SetCaption(Format(ZuzMsg_PageOfPages, {C->Pages()->Current(), C->Pages()->Count()}));
}

void TFormZuzPage::SetEditTool()
{
  BEditTool->SetVisible(CBPageNum->Visible());
  // Enabled follows the existence of the tool and not its activity, so an inactive page number can
  // still be edited.
  BEditTool->SetEnabled(BEditTool->Visible() && PageNumTool(false) != nullptr);
}

void TFormZuzPage::DoShow()
{
  TForm::DoShow();
  TCustomChart* C = Chart();
  const TPageFilling Filling(CreatingForm);
  if (C) {
    UDPointsPerPage->SetPosition(C->GetPointsPerPage());
    SEPointsPerPage->SetText(IntToStr(C->GetPointsPerPage()));
    CBScaleLast->SetChecked(C->GetScaleLastPage());
    CBPageLegend->SetChecked(C->Legend()->CurrentPage());
    CBAutoScale->SetChecked(C->Pages()->AutoScale());
    // SetNoPages runs a fill of its own on the same flag, so the flag is put down for it and
    // raised again for the rest of this fill.
    CreatingForm = false;
    SetNoPages();
    CreatingForm = true;
    SetPageLabel();
  }
  // Without a registered page-number tool class the box is both disabled and hidden, and
  // SetEditTool then hides the edit button with it.
  const bool Offered = ZuzPageNumToolClass != nullptr;
  CBPageNum->SetEnabled(Offered);
  CBPageNum->SetVisible(Offered);
  TZuzCustomTool* T = Offered ? PageNumTool(false) : nullptr;
  // The fill flag is still up here. Otherwise clearing a box left ticked by an earlier show could
  // reach PageNumTool(true) and add a tool merely because the page was shown.
  CBPageNum->SetChecked(T && T->Active());
  SetEditTool();
  ChartPageNavigator1->EnableButtons();
}
