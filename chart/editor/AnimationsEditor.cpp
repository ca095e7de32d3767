/*
 * Lets the user add, play, tune, rename and delete a chart's animation tools and the single
 * animations inside each tool's player. Choosing a tool in LBAnims runs LBAnimsClick and then
 * RefreshAnimate, which fills LBItems from the player and goes on to LBItemsClick, which embeds
 * the editors for the chosen animation. The page hangs callbacks on players and animations it does
 * not own, so it takes them off before moving to others and when it closes. Lines are added
 * through AddLine, so that Notification can drop those whose object is freed elsewhere. A separate
 * gallery picks the kind of a new tool.
 */
#include "chart/editor/AnimationsEditor.h"

#include "chart/canvas/ZuzFilter.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/editor/AnimationEditors.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/io/AnimationTools.h"
#include "chart/io/ChartAnimations.h"
#include "chart/io/PropertyAnimations.h"
#include "chart/io/ZuzAnimate.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/Menus.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

// Read in the gallery's constructor, so a value set later reaches only the galleries made after
// it.
TToolsGalleryHook AnimationsGalleryHook;

namespace AnimationsEditorLocal {

// Nothing reads this reference; it exists so that its initialiser publishes the form under its
// class name when the program starts.
[[maybe_unused]] const TClassInfo& FormZuzAnimationsClass =
    PublishClass<TFormZuzAnimations>("TFormZuzAnimations", "TForm");

// The speed bar's upper end to begin with. RefreshAnimate doubles it when a player runs faster
// than the bar can show.
constexpr int32_t SpeedBarMax = 120;

// The class of an animation class name, nullptr when it is not registered.
const TClassInfo* AnimationClassAt(int32_t Index)
{
  TStringList* Names = ZuzAnimationClasses();
  if (!Names || Index < 0 || Index >= Names->Count())
    return nullptr;
  return GetClass(Names->Strings(Index));
}

// An animation class's Description, from a probe instance.
String AnimationDescription(const TClassInfo* C)
{
  if (!C || !C->CanCreate())
    return {};
  // The probe has no owner, so the unique_ptr alone frees it when the function returns. A class
  // that is not an animation gives an empty text.
  std::unique_ptr<TComponent> Probe(C->CreateComponent(nullptr));
  auto* A = dynamic_cast<TZuzAnimation*>(Probe.get());
  return A ? A->Description() : String();
}

} // namespace AnimationsEditorLocal

using namespace AnimationsEditorLocal;

// ---- TZuzAnimationsGallery ----------------------------------------------------------------------

TZuzAnimationsGallery::TZuzAnimationsGallery(TComponent* AOwner) : TZuzToolsGallery(AOwner)
{
  SetCaption(QStringLiteral("Chart Animations Gallery"));
  AddTabs = false;
  // The list is one flat run of animations, so the tabs inherited from the tools gallery are
  // hidden and AddTabs is off.
  for (int32_t I = 0; I < TabControl1->PageCount(); ++I)
    TabControl1->Pages(I)->SetTabVisible(false);
  TypesToShow = &ZuzAnimationTypes();
  TheGalleryHook = AnimationsGalleryHook;
  AllowEditButton = false;
  BEditTool->SetVisible(false);
}

TZuzAnimationsGallery::~TZuzAnimationsGallery() = default;

String TZuzAnimationsGallery::ClassName() const { return QStringLiteral("TZuzAnimationsGallery"); }

// Accepts every index, so nothing is held back by the filter here.
bool TZuzAnimationsGallery::FilterTool(int32_t) { return true; }

void TZuzAnimationsGallery::FillTools()
{
  TZuzToolsGallery::FillTools();
  TStringList* Names = ZuzAnimationClasses();
  // Every line carries the same tool class, whatever animation it describes. Only the line's text
  // tells the animations apart, and AddNewAnimation depends on that to find the class again.
  const TClassInfo* ToolClass = ClassInfoFor<TZuzAnimationTool>();
  for (int32_t I = 0; Names && I < Names->Count(); ++I)
    AddTool(AnimationDescription(AnimationClassAt(I)), ToolClass);
}

// Makes two objects: the tool, which joins the list, and one first animation of the chosen kind,
// which joins the tool's player. Returns nullptr when nothing is selected, there is no list, or
// the tool could not be made. The tool is still returned when no animation class matches the text,
// and its player then gets no animation here.
TZuzAnimationTool* TZuzAnimationsGallery::AddNewAnimation(TChartAnimations* Animations)
{
  const TClassInfo* ToolClass = SelectedTool();
  if (!ToolClass || !Animations)
    return nullptr;
  auto* Tool = dynamic_cast<TZuzAnimationTool*>(
      TFormZuzTools::AddNewTool(Animations, ToolClass, QStringLiteral("ChartAnimation")));
  if (!Tool)
    return nullptr;
  const String Text = LBTool->Items()->Strings(LBTool->ItemIndex());
  TStringList* Names = ZuzAnimationClasses();
  for (int32_t I = 0; Names && I < Names->Count(); ++I) {
    // Goes back from the line's text to the class by building each description again, as FillTools
    // did. Where two classes share a description, the first one registered is taken.
    const TClassInfo* C = AnimationClassAt(I);
    if (!C || AnimationDescription(C) != Text)
      continue;
    auto* A = dynamic_cast<TZuzAnimation*>(C->CreateComponent(Animations->Owner()));
    if (A) {
      // Chart animations hold their chart through SetChart; other kinds get it as their tag
      // object. LBItemsClick and PopupSelected make the same distinction.
      if (auto* CA = dynamic_cast<TCustomAnimationChart*>(A))
        CA->SetChart(Animations->Owner());
      else
        A->FTagObject = Animations->Owner();
      // Puts the new animation into the player of the tool just made.
      A->SetAnimate(Tool->Animate());
    }
    break;
  }
  return Tool;
}

// ---- TFormZuzAnimations -------------------------------------------------------------------------

TFormZuzAnimations::TFormZuzAnimations(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Animations"));
  SetClientWidth(560);
  SetClientHeight(380);
  SetColor(clBtnFace);
  PanelButtons = MakeEdgePanel(this, this, alBottom, 36);
  // Stays hidden while the form is embedded as a page; the two Edit functions show it when the
  // form runs as a dialog.
  PanelButtons->SetVisible(false);
  BOK = MakeOkButton(PanelButtons, 396, 6);
  BCancel = MakeCancelButton(PanelButtons, 476, 6);
  BCancel->SetModalResult(mrCancel);
  MakeLeftPanel();
  Splitter1 = new TSplitter(this);
  Splitter1->SetParent(this);
  // Placed one pixel past the left panel's edge, so Panel1 has to exist by now.
  Splitter1->SetLeft(Panel1->Width() + 1);
  PanelEditor = MakeEdgePanel(this, this, alClient, 0);
  MakePlayerBar();
  MakeItemsPanel();
  PopupMenu1 = new TPopupMenu(this);
  Timer1 = new TTimer(this);
  Timer1->SetEnabled(false);
  // A one-shot timer, started by RefreshAnimate. It turns itself off first, then, if the Options
  // tab is showing, switches to the Animation tab and back once control has returned to the
  // message loop.
  Timer1->SetInterval(1);
  Timer1->OnTimer = [this](TObject*) {
    Timer1->SetEnabled(false);
    if (TabOptions->TabVisible()) {
      PageControl2->SetActivePage(TabAnimation);
      PageControl2->SetActivePage(TabOptions);
    }
  };
}

// The players and animations may outlive the page, and their callbacks capture this. They are
// taken off here, while the list boxes that FormClose walks still exist.
TFormZuzAnimations::~TFormZuzAnimations() { FormClose(); }

String TFormZuzAnimations::ClassName() const { return QStringLiteral("TFormZuzAnimations"); }

void TFormZuzAnimations::MakeLeftPanel()
{
  // Made before the splitter and the editor panel, because the constructor reads this panel's
  // width to place the splitter.
  Panel1 = MakeEdgePanel(this, this, alLeft, 150);
  TPanel* Bottom = MakeEdgePanel(this, Panel1, alBottom, 32);
  LBAnims = MakeControl<TListBox>(Panel1, 0, 0, 150, 200);
  LBAnims->SetAlign(alClient);
  LBAnims->OnClick = [this](TObject*) { LBAnimsClick(); };
  BAdd = MakeControl<TButton>(Bottom, 4, 4, 50, 24, QStringLiteral("+"));
  BAdd->SetHint(QStringLiteral("Add Animation Group"));
  BAdd->OnClick = [this](TObject*) { BAddClick(); };
  BDelete = MakeControl<TButton>(Bottom, 58, 4, 50, 24, QStringLiteral("-"));
  BDelete->SetHint(QStringLiteral("Delete"));
  BDelete->SetEnabled(false);
  BDelete->OnClick = [this](TObject*) { BDeleteClick(); };
  BRename = MakeControl<TButton>(Bottom, 112, 4, 34, 24, QStringLiteral("..."));
  BRename->SetEnabled(false);
  BRename->OnClick = [this](TObject*) { BRenameClick(); };
}

void TFormZuzAnimations::MakePlayerBar()
{
  Panel4 = MakeEdgePanel(this, PanelEditor, alTop, 60);
  const auto Button = [this](int32_t Left, const char* Caption, const char* Hint) {
    auto* B = MakeControl<TSpeedButton>(Panel4, Left, 4, 28, 24, QString::fromLatin1(Caption));
    B->SetHint(QString::fromLatin1(Hint));
    return B;
  };
  SBPlay = Button(4, ">", "Play");
  SBPause = Button(34, "||", "Pause");
  // A group of its own makes this button stay down when pressed, and AllowAllUp lets it come up
  // again although no other button shares the group. CheckPlayButtons sets it down while the
  // player is paused.
  SBPause->SetGroupIndex(1);
  SBPause->SetAllowAllUp(true);
  SBPause->SetEnabled(false);
  SBStop = Button(64, "[]", "Stop");
  SBStop->SetEnabled(false);
  SBFrame = Button(94, ">>", "Next Frame");
  SBFrame->SetEnabled(false);
  SBPlay->OnClick = [this](TObject*) {
    // A selected tool is played through the tool itself. Without one, as when the form edits a
    // bare player, the player is started directly.
    if (TZuzAnimationTool* T = SelectedAnimation())
      T->Play();
    else if (IAnimate)
      IAnimate->Play(false, true);
    CheckPlayButtons();
  };
  SBPause->OnClick = [this](TObject*) {
    if (TZuzAnimate* A = SelectedAnimate()) {
      if (A->Paused())
        A->Continue();
      else
        A->Pause();
    }
    CheckPlayButtons();
  };
  SBStop->OnClick = [this](TObject*) {
    if (TZuzAnimationTool* T = SelectedAnimation())
      T->Stop();
    else if (IAnimate)
      IAnimate->Stop();
    CheckPlayButtons();
  };
  SBFrame->OnClick = [this](TObject*) {
    if (TZuzAnimate* A = SelectedAnimate())
      A->NextFrame();
    CheckPlayButtons();
  };
  TBFramesPerSecond = MakeTrackBar(Panel4, 128, 2, 150, 28, 1, SpeedBarMax, 10);
  TBFramesPerSecond->SetLineSize(5);
  TBFramesPerSecond->SetPageSize(10);
  TBFramesPerSecond->SetPosition(60);
  TBFramesPerSecond->SetHint(QStringLiteral("Speed"));
  LFramesPerSecond = MakeControl<TLabel>(Panel4, 282, 8, 50, 13, QStringLiteral("60 fps"));
  TBFramesPerSecond->OnChange = [this](TObject*) {
    // The bar also changes when RefreshAnimate sets its position; the CreatingForm test keeps that
    // from being written back to the player as if the user had moved it.
    TZuzAnimate* A = SelectedAnimate();
    if (!A || CreatingForm)
      return;
    A->SetSpeed(TBFramesPerSecond->Position());
    // Shows the speed read back from the player, not the bar's position.
    LFramesPerSecond->SetCaption(IntToStr(A->Speed()));
  };
  CBLoop = MakeControl<TCheckBox>(Panel4, 4, 34, 60, 19, QStringLiteral("&Loop"));
  CBLoop->OnClick = [this](TObject*) {
    if (TZuzAnimate* A = SelectedAnimate(); A && !CreatingForm)
      A->SetLoop(CBLoop->Checked());
  };
  CBSpeed =
      MakeListControl<TComboBox>(Panel4, 70, 32, 60, 21, {"0.1x", "0.2x", "0.5x", "1x", "1.5x", "2x", "5x", "10x"});
  CBSpeed->SetStyle(csDropDownList);
  // Index 3 is "1x", the normal speed.
  CBSpeed->SetItemIndex(3);
  CBSpeed->OnChange = [this](TObject*) {
    TZuzAnimate* A = SelectedAnimate();
    if (!A || CreatingForm || CBSpeed->ItemIndex() < 0)
      return;
    const String Text = CBSpeed->Items()->Strings(CBSpeed->ItemIndex());
    // Read in the user's settings, as the items are shown.
    A->SetSpeedFactor(StrToFloat(Text.left(Text.size() - 1)));
  };
  CBAutoPlay = MakeControl<TCheckBox>(Panel4, 140, 34, 90, 19, QStringLiteral("AutoPlay"));
  // AutoPlay belongs to the tool and not to its player, so the box stays disabled until
  // LBAnimsClick finds a tool selected.
  CBAutoPlay->SetEnabled(false);
  CBAutoPlay->OnClick = [this](TObject*) {
    if (TZuzAnimationTool* T = SelectedAnimation(); T && !CreatingForm)
      T->SetAutoPlay(CBAutoPlay->Checked());
  };
}

void TFormZuzAnimations::MakeItemsPanel()
{
  PanelItems = MakeEdgePanel(this, PanelEditor, alLeft, 150);
  TPanel* Top = MakeEdgePanel(this, PanelItems, alTop, 30);
  SBAddItem = MakeControl<TSpeedButton>(Top, 4, 3, 28, 24, QStringLiteral("+"));
  SBAddItem->SetHint(QStringLiteral("Add Animation"));
  SBAddItem->OnClick = [this](TObject*) { SBAddItemClick(); };
  BDeleteItem = MakeControl<TButton>(Top, 36, 3, 50, 24, QStringLiteral("-"));
  BDeleteItem->SetHint(QStringLiteral("Delete"));
  BDeleteItem->SetEnabled(false);
  BDeleteItem->OnClick = [this](TObject*) { BDeleteItemClick(); };
  LBItems = MakeControl<TListBox>(PanelItems, 0, 30, 150, 200);
  LBItems->SetAlign(alClient);
  LBItems->OnClick = [this](TObject*) { LBItemsClick(); };
  Splitter2 = new TSplitter(this);
  Splitter2->SetParent(PanelEditor);
  Splitter2->SetLeft(PanelItems->Width() + 1);
  PageControl2 = new TPageControl(this);
  PageControl2->SetParent(PanelEditor);
  PageControl2->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl2, QStringLiteral("Options"));
  TabAnimation = AddTabSheet(PageControl2, QStringLiteral("Animation"));
}

// Edits one player without a list of tools, so the left panel is hidden. With no tool selected,
// SelectedAnimate falls back to IAnimate, which RefreshAnimate sets here. True only when the
// dialog closes with OK.
bool TFormZuzAnimations::Edit(TComponent* AOwner, TZuzAnimate* Animate)
{
  std::unique_ptr<TFormZuzAnimations> F(new TFormZuzAnimations(AOwner));
  F->Panel1->SetVisible(false);
  F->Splitter1->SetVisible(false);
  F->PanelButtons->SetVisible(true);
  F->RefreshAnimate(Animate);
  return ZuzShowOwnedDialog(F) == mrOk;
}

bool TFormZuzAnimations::Edit(TComponent* AOwner, TCustomAxisPanel* AChart)
{
  std::unique_ptr<TFormZuzAnimations> F(new TFormZuzAnimations(AOwner));
  F->Panel1->SetVisible(false);
  F->Splitter1->SetVisible(false);
  F->PanelButtons->SetVisible(true);
  // Set before the dialog shows, so that FormShow keeps this list instead of looking for an edited
  // object. AChart must not be null.
  F->Animations = &AChart->Animations();
  return ZuzShowOwnedDialog(F) == mrOk;
}

void TFormZuzAnimations::DoShow()
{
  TForm::DoShow();
  FormShow();
}

void TFormZuzAnimations::DoClose(TCloseAction& Action)
{
  FormClose();
  TForm::DoClose(Action);
}

void TFormZuzAnimations::FormShow()
{
  // A list given beforehand wins. Otherwise the edited object may be the animation list itself or
  // the chart that has it; with neither, RefreshAnimations returns without touching the page.
  if (!Animations) {
    TObject* T = EditedObject(this);
    if (auto* L = dynamic_cast<TChartAnimations*>(T))
      Animations = L;
    else if (auto* C = dynamic_cast<TCustomAxisPanel*>(T))
      Animations = &C->Animations();
  }
  RefreshAnimations(Animations);
  ZuzTranslateControl(this);
}

void TFormZuzAnimations::RefreshAnimations(TChartAnimations* Value)
{
  if (!Value)
    return;
  Animations = Value;
  FillAnimations();
  SelectIfAny();
}

void TFormZuzAnimations::FillAnimations()
{
  LBAnims->Clear();
  if (!Animations)
    return;
  // Items that are not TZuzCustomAnimation get no line, so a line's index need not equal the
  // item's index in the list. Look objects up by pointer.
  for (int32_t I = 0; I < Animations->Count(); ++I)
    if (auto* A = dynamic_cast<TZuzCustomAnimation*>(Animations->Items(I)))
      AddLine(LBAnims, A->Title(), A);
}

void TFormZuzAnimations::SelectIfAny()
{
  if (LBAnims->Count() == 0) {
    // With no tool there is nothing to play or edit, so the whole right side goes away.
    PanelEditor->SetVisible(false);
    return;
  }
  LBAnims->SetItemIndex(0);
  LBAnimsClick();
}

void TFormZuzAnimations::Reload()
{
  if (Animations && Animations->Owner() && LBAnims->Count() != Animations->Count()) {
    FillAnimations();
    SelectIfAny();
  }
  if (LBAnims->ItemIndex() >= 0) {
    // LBAnimsClick returns early when the tool is the one already shown; forgetting it forces a
    // full refill from its present settings.
    IOldAnimation = nullptr;
    LBAnimsClick();
  }
}

void TFormZuzAnimations::SelectAnimation(TZuzCustomAnimation* Value)
{
  // An object that is not in the list gives index -1, which clears the selection and hides the
  // editor panel.
  LBAnims->SetItemIndex(LBAnims->Items()->IndexOfObject(Value));
  LBAnimsClick();
}

TZuzAnimationTool* TFormZuzAnimations::SelectedAnimation() const
{
  const int32_t I = LBAnims->ItemIndex();
  if (I < 0 || I >= LBAnims->Count())
    return nullptr;
  // The list accepts any TZuzCustomAnimation, but only a TZuzAnimationTool has a player to edit;
  // any other line counts as no selection.
  return dynamic_cast<TZuzAnimationTool*>(LBAnims->Items()->Objects(I));
}

TZuzAnimate* TFormZuzAnimations::SelectedAnimate() const
{
  // The selected tool's player comes first. IAnimate answers for the dialog that was opened on a
  // bare player.
  if (TZuzAnimationTool* T = SelectedAnimation())
    return T->Animate();
  return IAnimate;
}

TZuzAnimation* TFormZuzAnimations::SelectedItem() const
{
  const int32_t I = LBItems->ItemIndex();
  if (I < 0 || I >= LBItems->Count())
    return nullptr;
  return dynamic_cast<TZuzAnimation*>(LBItems->Items()->Objects(I));
}

TCustomAxisPanel* TFormZuzAnimations::ToolChart() const
{
  TZuzAnimationTool* T = SelectedAnimation();
  // Null when no tool is selected, so callers must cope without a chart.
  return T ? T->ParentChart() : nullptr;
}

void TFormZuzAnimations::ClearOnChangeEvent()
{
  // Walks the lines of LBItems, so it must run before that list is cleared or filled for another
  // player; afterwards the old animations can no longer be reached from here.
  for (int32_t I = 0; I < LBItems->Count(); ++I)
    if (auto* P = dynamic_cast<TPropertyAnimation*>(LBItems->Items()->Objects(I)))
      P->OnChange = nullptr;
}

void TFormZuzAnimations::ClearOnStopEvent()
{
  // Works on the player in IAnimate, so call it before IAnimate is given another value.
  if (IAnimate) {
    IAnimate->IOnStop = nullptr;
    IAnimate->RemoveFreeNotification(this);
  }
}

void TFormZuzAnimations::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove || !AComponent)
    return;
  // The component is already being destroyed here, so it is only compared by address and never
  // called.
  if (AComponent == IAnimate) {
    IAnimate = nullptr;
    LBItems->Clear();
  }
  // A tool or an animation freed by program code leaves its list, whose
  // line would name freed memory; an animation on show takes its editors
  // with it.
  if (const int32_t I = LBItems->Items()->IndexOfObject(AComponent); I >= 0) {
    // Tested before the line is deleted, since the deletion can move or clear the selection.
    if (I == LBItems->ItemIndex()) {
      delete IClassEditor;
      IClassEditor = nullptr;
      if (IAnimEditor)
        IAnimEditor->RefreshAnimation(nullptr);
    }
    LBItems->Items()->Delete(I);
  }
  if (const int32_t I = LBAnims->Items()->IndexOfObject(AComponent); I >= 0) {
    LBAnims->Items()->Delete(I);
    // Otherwise a new tool placed at the same address would pass for the one already shown, and
    // LBAnimsClick would skip filling the page for it.
    if (AComponent == IOldAnimation)
      IOldAnimation = nullptr;
  }
}

void TFormZuzAnimations::AddLine(TListBox* List, const String& Text, TComponent* Object)
{
  List->Items()->AddObject(Text, Object);
  // Without this request Notification would not hear of the object's end, and the line would keep
  // a dangling pointer.
  Object->FreeNotification(this);
}

void TFormZuzAnimations::LBAnimsClick()
{
  ClearOnChangeEvent();
  TZuzAnimationTool* Tool = SelectedAnimation();
  PanelEditor->SetVisible(Tool != nullptr);
  PanelEditor->SetEnabled(Tool != nullptr);
  // A click on the tool already shown keeps its animation selection and editors as they are.
  // Callers that need a refill, such as Reload and BDeleteClick, set IOldAnimation to nullptr
  // first.
  if (Tool == IOldAnimation)
    return;
  {
    // The controls' own handlers test CreatingForm, so ticking the boxes below does not write to
    // the tool.
    const TPageFilling Filling(CreatingForm);
    if (Tool) {
      RefreshAnimate(Tool->Animate());
      CBAutoPlay->SetEnabled(true);
      CBAutoPlay->SetChecked(Tool->AutoPlay());
    } else {
      CBAutoPlay->SetEnabled(false);
    }
  }
  BDelete->SetEnabled(Tool != nullptr);
  BRename->SetEnabled(Tool != nullptr);
  IOldAnimation = Tool;
}

void TFormZuzAnimations::RefreshAnimate(TZuzAnimate* Animate)
{
  // Lets go of the old player while IAnimate still points to it.
  ClearOnStopEvent();
  IAnimate = Animate;
  if (!IAnimate)
    return;
  IAnimate->FreeNotification(this);
  // A player may stop by itself at its end, with no button pressed; this brings the buttons up to
  // date then.
  IAnimate->IOnStop = [this](TObject*) { CheckPlayButtons(); };
  ClearOnChangeEvent();
  LBItems->Clear();
  TAnimations& L = IAnimate->Animations();
  // Lines are added in the player's own order, which is what lets BDeleteItemClick use a line
  // number as an index into the player.
  for (int32_t I = 0; I < L.Count(); ++I)
    AddLine(LBItems, L.Get(I)->EditorName(), L.Get(I));
  if (LBItems->Count() > 0)
    LBItems->SetItemIndex(0);
  // Called even when the list is empty, so that an editor left from the previous player's
  // animation is removed and the item buttons are disabled.
  LBItemsClick();
  Timer1->SetEnabled(true);
  CheckPlayButtons();
  // Often runs inside the filling begun by LBAnimsClick, which still has the AutoPlay box to set
  // after this returns; hence the flag is restored, not just cleared.
  const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
  // The range grows before the position is set, or the bar would cut the speed short. For a speed
  // of 300 the upper end goes 120, 240, 480, and the tick spacing becomes 480 / 12 = 40. The range
  // is not narrowed again for a slower player.
  while (TBFramesPerSecond->Max() < IAnimate->Speed())
    TBFramesPerSecond->SetMax(TBFramesPerSecond->Max() * 2);
  if (TBFramesPerSecond->Max() > SpeedBarMax)
    TBFramesPerSecond->SetFrequency(TBFramesPerSecond->Max() / 12);
  TBFramesPerSecond->SetPosition(IAnimate->Speed());
  LFramesPerSecond->SetCaption(IntToStr(IAnimate->Speed()));
  CBLoop->SetChecked(IAnimate->Loop());
  // Builds the item's text from the factor: 2 gives "2x", index 5. A factor that is not among the
  // items gives -1 and leaves the box with no selection.
  CBSpeed->SetItemIndex(CBSpeed->Items()->IndexOf(FloatToStr(IAnimate->SpeedFactor()) + QLatin1Char('x')));
}

void TFormZuzAnimations::CheckPlayButtons()
{
  TZuzAnimate* A = SelectedAnimate();
  const bool Playing = A && A->Playing();
  const bool Paused = A && A->Paused();
  // Play stays enabled while paused, Stop works in both states, and stepping by one frame is
  // offered only while paused.
  SBPlay->SetEnabled(A && !Playing);
  // A paused player goes on through the play button.
  SBPause->SetEnabled(Playing);
  SBPause->SetDown(Paused);
  SBStop->SetEnabled(Playing || Paused);
  SBFrame->SetEnabled(Paused);
}

void TFormZuzAnimations::LBItemsClick()
{
  ClearOnChangeEvent();
  TZuzAnimation* A = SelectedItem();
  PageControl2->SetEnabled(A != nullptr);
  if (IClassEditor) {
    // The class editor depends on the animation's EditorClass, so it is thrown away and built anew
    // at each selection. IAnimEditor suits every animation and is made once, then only refreshed.
    delete IClassEditor;
    IClassEditor = nullptr;
  }
  if (A) {
    if (TCustomAxisPanel* Chart = ToolChart()) {
      if (auto* CA = dynamic_cast<TCustomAnimationChart*>(A)) {
        // Fills in the chart only where the animation has none yet, so one already tied to a chart
        // keeps it.
        if (!CA->Chart())
          CA->SetChart(Chart);
      } else if (!A->FTagObject) {
        A->FTagObject = Chart;
      }
    }
    if (!IAnimEditor) {
      IAnimEditor = new TAnimationEditor(this);
      IAnimEditor->SetAlign(alClient);
      ZuzTranslateControl(IAnimEditor, {IAnimEditor->Gallery});
      AddFormTo(IAnimEditor, TabAnimation, A);
    }
    IAnimEditor->RefreshAnimation(A);
    const TClassInfo* C = ZuzGetClass(A->EditorClass());
    // TAnimationEditor already sits on the Animation tab. An animation that names it as its editor
    // has nothing more to show, so the Options tab is hidden.
    if (C && C != ClassInfoFor<TAnimationEditor>() && C->CanCreate()) {
      IClassEditor = dynamic_cast<TForm*>(C->CreateComponent(this));
      if (IClassEditor) {
        IClassEditor->SetAlign(alClient);
        ZuzTranslateControl(IClassEditor);
        AddFormTo(IClassEditor, TabOptions, A);
      }
    }
    if (auto* P = dynamic_cast<TPropertyAnimation*>(A)) {
      // A property animation's line text can change as its property is edited, so the selected
      // line is written again at each change. The line is looked up when the event fires, not when
      // it is hooked.
      P->OnChange = [this](TObject*) {
        const int32_t I = LBItems->ItemIndex();
        if (TZuzAnimation* Item = SelectedItem())
          LBItems->Items()->SetStrings(I, Item->EditorName());
      };
    }
  }
  TabOptions->SetTabVisible(IClassEditor != nullptr);
  PageControl2->SetActivePage(IClassEditor ? TabOptions : TabAnimation);
  BDeleteItem->SetEnabled(A != nullptr);
}

void TFormZuzAnimations::BAddClick()
{
  // The gallery belongs to the page's owner, which program code may free
  // while it waits, the gallery with it; it may free this page alone, or
  // the chart whose list the tool would join.
  std::unique_ptr<TZuzAnimationsGallery> G(new TZuzAnimationsGallery(Owner()));
  PositionToCenter(G.get());
  const TWaitWatch Page(this);
  const TWaitWatch Asked(Animations);
  // Freed pages are ruled out before any member is read, so the order of these tests matters. The
  // last one drops the answer when the page was switched to another list during the wait.
  if (ZuzShowOwnedDialog(G) != mrOk || Page.Freed() || Asked.Freed() || Animations != Asked.Watched())
    return;
  TZuzAnimationTool* Tool = G->AddNewAnimation(Animations);
  if (!Tool)
    return;
  AddLine(LBAnims, Tool->Title(), Tool);
  // SelectIfAny hides the panel while the list is empty, as it is before the first tool is added.
  PanelEditor->SetVisible(true);
  SelectAnimation(Tool);
}

void TFormZuzAnimations::ShowAfterDelete(TListBox* List, int32_t Index)
{
  // Selects the line that moved into the gap, or the new last one: deleting index 4 of five lines
  // leaves four, and min(4, 3) selects 3. An empty list is left alone.
  if (List->Count() > 0)
    List->SetItemIndex(std::min(Index, List->Count() - 1));
}

void TFormZuzAnimations::BDeleteClick()
{
  TZuzAnimationTool* Tool = SelectedAnimation();
  if (!Tool)
    return;
  // Program code may free the tool, or this page, while the question
  // waits: the answer then goes nowhere.
  const TWaitWatch Page(this);
  const TWaitWatch Asked(Tool);
  if (!ZuzYesNoDelete(LBAnims->Items()->Strings(LBAnims->ItemIndex()), this) || Page.Freed() || Asked.Freed())
    return;
  // Looked up again, since lines may have moved while the question waited.
  const int32_t I = LBAnims->Items()->IndexOfObject(Tool);
  if (I < 0)
    return;
  // Both calls need the lists and IAnimate as they were, so they come before the clearing below.
  // The editors go too, as they show an animation of the tool about to be deleted.
  ClearOnChangeEvent();
  ClearOnStopEvent();
  if (IAnimEditor)
    IAnimEditor->RefreshAnimation(nullptr);
  delete IClassEditor;
  IClassEditor = nullptr;
  LBItems->Clear();
  IAnimate = nullptr;
  // Makes LBAnimsClick below fill the page for the next tool instead of taking it as already
  // shown.
  IOldAnimation = nullptr;
  // The line first: the page hears the tool go, and would take its line.
  LBAnims->Items()->Delete(I);
  delete Tool;
  ShowAfterDelete(LBAnims, I);
  LBAnimsClick();
  // Needed when the last tool is gone: LBAnimsClick then finds no tool, equal to the cleared
  // IOldAnimation, and returns before it reaches these buttons.
  BDelete->SetEnabled(LBAnims->ItemIndex() >= 0);
  BRename->SetEnabled(LBAnims->ItemIndex() >= 0);
}

void TFormZuzAnimations::BRenameClick()
{
  TZuzAnimationTool* Tool = SelectedAnimation();
  if (!Tool)
    return;
  // The box asks for the component's name, while the list shows the title, so the line is read
  // again from Title afterwards. An empty answer changes nothing.
  String Name = Tool->Name();
  // As for Delete: the tool or the page may go while the input box waits.
  const TWaitWatch Page(this);
  const TWaitWatch Asked(Tool);
  if (!InputQuery(ZuzMsg_ChangeAnimationName, ZuzMsg_NewAnimationName, Name) || Name.isEmpty() || Page.Freed() ||
      Asked.Freed())
    return;
  Tool->SetName(Name);
  if (const int32_t I = LBAnims->Items()->IndexOfObject(Tool); I >= 0)
    LBAnims->Items()->SetStrings(I, Tool->Title());
}

void TFormZuzAnimations::FillPopup()
{
  // The menu is built at the first click and kept for the life of the page.
  if (PopupMenu1->Items()->Count() > 0)
    return;
  TStringList* Names = ZuzAnimationClasses();
  TCustomAxisPanel* Chart = Animations ? Animations->Owner() : nullptr;
  for (int32_t I = 0; Names && I < Names->Count(); ++I) {
    const TClassInfo* C = AnimationClassAt(I);
    if (!C || !C->CanCreate())
      continue;
    std::unique_ptr<TComponent> Probe(C->CreateComponent(nullptr));
    auto* A = dynamic_cast<TZuzAnimation*>(Probe.get());
    // A probe of each class is asked whether it suits this chart; without a list no class is
    // refused on that ground. The probe is freed at the end of each round.
    if (!A || (Animations && !A->IsValidOwner(Chart)))
      continue;
    auto* Item = new TMenuItem(PopupMenu1);
    Item->SetCaption(A->Description());
    Item->SetTag(I);
    // The item keeps the class's position in ZuzAnimationClasses, and PopupSelected turns it into
    // a class again at the click.
    Item->OnClick = [this, I](TObject*) { PopupSelected(I); };
    PopupMenu1->Items()->Add(Item);
  }
}

void TFormZuzAnimations::SBAddItemClick()
{
  FillPopup();
  // Opens the menu at the button's lower right corner, in screen coordinates.
  const TPoint P = SBAddItem->ClientToScreen(TPoint{SBAddItem->Width(), SBAddItem->Height()});
  PopupMenu1->Popup(P.X, P.Y);
}

void TFormZuzAnimations::PopupSelected(int32_t ClassIndex)
{
  const TClassInfo* C = AnimationClassAt(ClassIndex);
  TZuzAnimate* Player = SelectedAnimate();
  if (!C || !Player)
    return;
  TCustomAxisPanel* Chart = ToolChart();
  // The new animation needs an owner to free it: the tool's chart if there is one, else the
  // player's owner, and this page as the last resort.
  TComponent* Owner =
      Chart ? static_cast<TComponent*>(Chart) : (Player->Owner() ? Player->Owner() : static_cast<TComponent*>(this));
  auto* A = dynamic_cast<TZuzAnimation*>(C->CreateComponent(Owner));
  if (!A)
    return;
  A->SetAnimate(Player);
  if (Chart) {
    if (auto* CA = dynamic_cast<TCustomAnimationChart*>(A))
      CA->SetChart(Chart);
    else
      A->FTagObject = Chart;
  }
  ClearOnChangeEvent();
  AddLine(LBItems, A->EditorName(), A);
  // The new line is the last one, so selecting it opens the editors of the animation just made.
  LBItems->SetItemIndex(LBItems->Count() - 1);
  LBItemsClick();
}

void TFormZuzAnimations::BDeleteItemClick()
{
  const int32_t Line = LBItems->ItemIndex();
  TZuzAnimate* Player = SelectedAnimate();
  if (Line < 0 || !Player)
    return;
  // The animation asked about, which program code may free while the
  // question waits, with its player or this page: the answer then goes
  // nowhere, and never to another animation that took its place.
  TZuzAnimation* Item = Line < Player->Animations().Count() ? Player->Animations().Get(Line) : nullptr;
  const TWaitWatch Page(this);
  const TWaitWatch AskedPlayer(Player);
  const TWaitWatch Asked(Item);
  if (!ZuzYesNoDelete(LBItems->Items()->Strings(Line), this) || Page.Freed() || AskedPlayer.Freed() ||
      (Item && Asked.Freed()))
    return;
  const int32_t I = Item ? LBItems->Items()->IndexOfObject(Item) : Line;
  if (I < 0 || I >= LBItems->Count())
    return;
  ClearOnChangeEvent();
  delete IClassEditor;
  IClassEditor = nullptr;
  if (IAnimEditor)
    IAnimEditor->RefreshAnimation(nullptr);
  // The line goes before the object, so Notification no longer finds it when the animation is
  // deleted, and the index passed to ShowAfterDelete still fits.
  LBItems->Items()->Delete(I);
  delete Item;
  ShowAfterDelete(LBItems, I);
  LBItemsClick();
}

void TFormZuzAnimations::FormClose()
{
  // Reached from both DoClose and the destructor, so a page destroyed without being closed also
  // takes its callbacks off.
  ClearOnStopEvent();
  ClearOnChangeEvent();
}
