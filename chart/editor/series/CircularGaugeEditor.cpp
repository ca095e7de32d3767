/*
 * Extends the linear gauge's editor for circular gauges, and that one again for knobs. FormShow
 * fills the controls from the gauge with CreatingForm raised, so that their handlers hold back;
 * later changes go straight to the gauge. The list of hands drives a nested pointer editor, which
 * HandClick frees and builds anew for the chosen hand; adding, deleting and showing all finish by
 * calling it. Pages on the gauge's other parts are built by PageChange when their empty tab is
 * visited and freed by DropPartPages. In these overrides the base class's version runs first.
 */
#include "chart/editor/series/CircularGaugeEditor.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzShape.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/series/ControlPosition.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/gauges/ClockGauge.h"
#include "chart/gauges/KnobGauge.h"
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

namespace CircularGaugeEditorLocal {

// The second name is the parent's and follows the C++ inheritance: the circular editor derives
// from the linear one, the knob editor from the circular one.
[[maybe_unused]] const TClassInfo& CircularGaugeEditorClass =
    PublishClass<TCircularGaugeEditor>("TCircularGaugeEditor", "TLinearGaugeEditor");
[[maybe_unused]] const TClassInfo& KnobGaugeEditorClass =
    PublishClass<TKnobGaugeEditor>("TKnobGaugeEditor", "TCircularGaugeEditor");

} // namespace CircularGaugeEditorLocal

// ---- TCircularGaugeEditor -----------------------------------------------------------------------

TCircularGaugeEditor::TCircularGaugeEditor(TComponent* AOwner) : TLinearGaugeEditor(AOwner)
{
  // The tab itself comes from the base editor; only its caption changes, as a circular gauge can
  // hold several hands.
  TabHand->SetCaption(QStringLiteral("Hands"));
  // This tab and the next two must stay empty here: PageChange takes a tab without controls as one
  // not built yet, and a control placed on it now would keep its page from being made.
  TabCenter = AddTabSheet(PageOptions, QStringLiteral("Center"));
  TabFace = AddTabSheet(PageOptions, QStringLiteral("Face"));
  TabEndPoint = AddTabSheet(PageOptions, QStringLiteral("End Point"));
  TabCircularFrame = AddTabSheet(PageControl1, QStringLiteral("Circular Frame"));

  // The angles sit with the axis title and colour palette: a clock gauge
  // shows its own panel instead.
  PanelAngles = MakeControl<TPanel>(PanelGaugeValue, 230, 0, 150, 60);
  PanelAngles->SetBevelOuter(bvNone);
  std::tie(Edit4, UDRotAngle) = MakeLabelledEditUpDown(PanelAngles, 4, 4, QStringLiteral("Rotation:"), 76, 0, 360);
  UDRotAngle->SetThousands(false);
  std::tie(ETotalAngle, UDTotalAngle) =
      MakeLabelledEditUpDown(PanelAngles, 4, 32, QStringLiteral("&Total Angle:"), 76, 0, 360);
  // With limits of 0 and 360, a step up from 360 goes on at 0 and a step down from 0 at 360, as
  // suits an angle.
  UDRotAngle->SetWrap(true);
  UDTotalAngle->SetWrap(true);
  // On the tab, not on the value panel: a clock hides that panel and still
  // has these three.
  const int32_t BoxesTop = PanelGaugeValue->Top() + 60;
  // The boxes start 60 below the value panel's top, just clear of PanelAngles, which is 60 high
  // and sits at the top of that panel.
  CBCircled = MakeControl<TCheckBox>(TabValue, 8, BoxesTop, 80, 17, QStringLiteral("Circled"));
  CBRotateLabels = MakeControl<TCheckBox>(TabValue, 96, BoxesTop, 110, 17, QStringLiteral("&Rotate Labels"));
  CBLabelsInside = MakeControl<TCheckBox>(TabValue, 96, BoxesTop + 22, 110, 17, QStringLiteral("Labels &Inside"));
  // In the value panel's place, which a clock hides: lower down, the
  // editor at its opening size would leave it out of sight.
  PanelClock = MakeControl<TPanel>(TabValue, 0, PanelGaugeValue->Top(), 380, 34);
  PanelClock->SetBevelOuter(bvNone);
  TLabel* LClockStyle = MakeLabel(PanelClock, 8, 10, QStringLiteral("&Style:"));
  // The index is cast to TClockGaugeStyle and FormShow sets it from the style, so the two captions
  // must keep the enumeration's order.
  ComboClock = MakeListControl<TComboFlat>(PanelClock, 56, 6, 90, 21, {"Decimal", "Roman"});
  LClockStyle->SetFocusControl(ComboClock);
  CBSnap = MakeControl<TCheckBox>(PanelClock, 160, 8, 130, 17, QStringLiteral("Snap to Seconds"));

  TPanel* HandsLeft = MakeEdgePanel(this, TabHand, alLeft, 70);
  TPanel* HandButtons = MakeEdgePanel(this, HandsLeft, alTop, 28);
  BAddHand = MakeControl<TSpeedButton>(HandButtons, 4, 3, 23, 22, QStringLiteral("+"));
  BAddHand->SetHint(QStringLiteral("Add Animation"));
  BDeleteHand = MakeControl<TSpeedButton>(HandButtons, 30, 3, 23, 22, QStringLiteral("-"));
  BDeleteHand->SetHint(QStringLiteral("Delete"));
  LBHands = MakeControl<TListBox>(HandsLeft, 0, 28, 70, 200);
  LBHands->SetAlign(alClient);
  // Takes the rest of the tab beside the list. PanelHand holds the top 60 of it, and HandClick
  // embeds the pointer editor of the chosen hand in the same area.
  PanelHandArea = MakeControl<TPanel>(TabHand, 70, 0, 310, 230);
  PanelHandArea->SetAlign(alClient);
  PanelHandArea->SetBevelOuter(bvNone);
  PanelHand = MakeEdgePanel(this, PanelHandArea, alTop, 60);
  TLabel* LHandValue = MakeLabel(PanelHand, 8, 8, QStringLiteral("&Value:"));
  EHandValue = MakeControl<TEdit>(PanelHand, 60, 4, 70, 21);
  LHandValue->SetFocusControl(EHandValue);
  CBHandStyle = MakeListControl<TComboFlat>(PanelHand, 140, 4, 80, 21, {"Hand", "Needle", "Arrow"});
  std::tie(EHandDistance, UDHandDistance) =
      MakeLabelledEditUpDown(PanelHand, 8, 32, QStringLiteral("&Distance:"), 60, -32000, 32000);
  std::tie(EHandOffset, UDHandOffset) =
      MakeLabelledEditUpDown(PanelHand, 140, 32, QStringLiteral("&Offset:"), 48, -32000, 32000);

  // Both display angles accept negative values, down to -360, unlike the rotation and total angle
  // above, which start at 0.
  std::tie(EDisplayRotationAngle, UDDisplayRotationAngle) =
      MakeLabelledEditUpDown(TabCircularFrame, 8, 8, QStringLiteral("Display &rotation angle:"), 140, -360, 360);
  std::tie(EDisplayTotalAngle, UDDisplayTotalAngle) =
      MakeLabelledEditUpDown(TabCircularFrame, 8, 36, QStringLiteral("Display &total angle:"), 140, -360, 360);

  Edit4->OnChange = [this](TObject*) {
    if (TCircularGauge* G = CircularGauge(); G && CanWriteShowing())
      G->SetRotAngle(TypedUpDownValue(Edit4, UDRotAngle));
  };
  ETotalAngle->OnChange = [this](TObject*) {
    if (TCircularGauge* G = CircularGauge(); G && CanWriteShowing())
      G->SetTotalAngle(TypedUpDownValue(ETotalAngle, UDTotalAngle));
  };
  const auto Box = [this](TCheckBox* B, void (TCircularGauge::*Set)(bool)) {
    // B and Set are captured by value, as the handler outlives this call of Box. The gauge is
    // looked up at each click, so the handler follows the page to another gauge.
    B->OnClick = [this, B, Set](TObject*) {
      if (TCircularGauge* G = CircularGauge(); G && !CreatingForm)
        (G->*Set)(B->Checked());
    };
  };
  Box(CBCircled, &TCircularGauge::SetCircled);
  Box(CBRotateLabels, &TCircularGauge::SetRotateLabels);
  Box(CBLabelsInside, &TCircularGauge::SetLabelsInside);
  ComboClock->OnChange = [this](TObject*) {
    // For a gauge that is no clock the cast gives null and the combo writes nothing.
    if (auto* C = dynamic_cast<TClockGauge*>(Gauge); C && !CreatingForm && ComboClock->ItemIndex() >= 0)
      C->SetStyle(static_cast<TClockGaugeStyle>(ComboClock->ItemIndex()));
  };
  CBSnap->OnClick = [this](TObject*) {
    if (auto* C = dynamic_cast<TClockGauge*>(Gauge); C && !CreatingForm)
      C->SetSnap(CBSnap->Checked());
  };

  LBHands->OnClick = [this](TObject*) { HandClick(); };
  BAddHand->OnClick = [this](TObject*) { AddHand(); };
  BDeleteHand->OnClick = [this](TObject*) { DeleteHand(); };
  // Turns the list's selection into a hand by position, so the list must keep the order of the
  // collection. The result is null with no circular gauge, with nothing chosen or with an index
  // past the last hand, and the handlers below that use it test for that.
  const auto SelectedHand = [this]() -> TGaugeHandItem* {
    TCircularGauge* G = CircularGauge();
    const int32_t I = LBHands->ItemIndex();
    return G && I >= 0 && I < G->Hands()->Count() ? G->Hands()->Get(I) : nullptr;
  };
  EHandValue->OnChange = [this, SelectedHand](TObject*) {
    double V = 0;
    TGaugeHandItem* H = SelectedHand();
    // The text is parsed last; a half-typed number ends here and the hand keeps its value.
    if (!H || !CanWriteShowing() || !TryStrToFloat(EHandValue->Text(), V))
      return;
    H->SetValue(V);
    // Hand 0 stands for the gauge's own value, so an edit of it goes to the gauge and to the value
    // field on the other tab as well. The filling flag keeps that field's handler from writing the
    // value a second time.
    if (LBHands->ItemIndex() == 0) {
      Gauge->SetValue(V);
      const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
      EValue->SetText(FloatToStr(V));
    }
  };
  EHandDistance->OnChange = [this, SelectedHand](TObject*) {
    if (TGaugeHandItem* H = SelectedHand(); H && CanWriteShowing())
      H->Format()->SetDistance(TypedUpDownValue(EHandDistance, UDHandDistance));
  };
  EHandOffset->OnChange = [this, SelectedHand](TObject*) {
    if (TGaugeHandItem* H = SelectedHand(); H && CanWriteShowing())
      H->Format()->SetOffset(TypedUpDownValue(EHandOffset, UDHandOffset));
  };
  CBHandStyle->OnChange = [this, SelectedHand](TObject*) {
    // The combo's items are matched by this table and not by a cast: "Needle", index 1, is
    // psTriangle. HandClick makes the reverse choice and shows any style other than the first two
    // as "Arrow".
    static const TSeriesPointerStyle Styles[] = {psRectangle, psTriangle, psArrow};
    const int32_t I = CBHandStyle->ItemIndex();
    if (TGaugeHandItem* H = SelectedHand(); H && CanWriteShowing() && I >= 0 && I < 3)
      H->Format()->SetStyle(Styles[I]);
  };
  EDisplayRotationAngle->OnChange = [this](TObject*) {
    if (TCircularGauge* G = CircularGauge(); G && CanWriteShowing())
      G->SetDisplayRotationAngle(TypedUpDownValue(EDisplayRotationAngle, UDDisplayRotationAngle));
  };
  EDisplayTotalAngle->OnChange = [this](TObject*) {
    if (TCircularGauge* G = CircularGauge(); G && CanWriteShowing())
      G->SetDisplayTotalAngle(TypedUpDownValue(EDisplayTotalAngle, UDDisplayTotalAngle));
  };
  PageOptions->SetActivePage(TabValue);
  // A hand can leave the collection through program code as well as through DeleteHand. The watch
  // lets the list and the nested editor let go of it in both cases; FormShow tells it which
  // collection to follow.
  FHandsWatch = std::make_unique<TItemsLeaveWatch>(
      [this](TCollectionItem* Item) { LetGoOf(Item, FShownHand, IHandEditor, LBHands, BDeleteHand, PanelHand); });
}

TCircularGaugeEditor::~TCircularGaugeEditor() = default;

String TCircularGaugeEditor::ClassName() const { return QStringLiteral("TCircularGaugeEditor"); }

// Null for no gauge and also for a gauge of another class, so callers must test the result before
// use.
TCircularGauge* TCircularGaugeEditor::CircularGauge() const { return dynamic_cast<TCircularGauge*>(Gauge); }

// Shows the hand chosen in the list, or none. KeptTab is the tab to reopen when the caller has
// already freed the nested editor, as DeleteHand does; if an editor is still there, its own active
// tab is used, read before the delete.
void TCircularGaugeEditor::HandClick(int32_t KeptTab)
{
  int32_t OldTab = KeptTab;
  if (IHandEditor) {
    OldTab = IHandEditor->PageControl1->ActivePageIndex();
    delete IHandEditor;
    IHandEditor = nullptr;
  }
  TCircularGauge* G = CircularGauge();
  const int32_t I = LBHands->ItemIndex();
  if (G && I >= 0 && I < G->Hands()->Count()) {
    TGaugeHandItem* H = G->Hands()->Get(I);
    // The nested editor works on the hand's own Format, so it must be gone before the hand is.
    IHandEditor = TSeriesPointerEditor::InsertForm(H->Format(), PanelHandArea);
    FShownHand = H;
    {
      // Showing a hand must not write to it. The text is rounded to four decimals, so 3.14159
      // shows as 3.1416, and that figure would otherwise replace the hand's exact value.
      const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
      EHandValue->SetText(FormatFloat(QStringLiteral("0.####"), H->Value()));
      UDHandDistance->SetPosition(H->Format()->Distance());
      UDHandOffset->SetPosition(H->Format()->Offset());
      const TSeriesPointerStyle S = H->Format()->Style();
      CBHandStyle->SetItemIndex(S == psRectangle ? 0 : S == psTriangle ? 1 : 2);
    }
    // The style is the combo's.
    IHandEditor->TabStyle->SetTabVisible(false);
    // Moving from hand to hand keeps the same tab open, provided the new editor has it and shows
    // it. PageControl1Change is called directly so that the tab's contents are made along with the
    // switch.
    if (OldTab > 0 && OldTab < IHandEditor->PageControl1->PageCount() &&
        IHandEditor->PageControl1->Pages(OldTab)->TabVisible()) {
      IHandEditor->PageControl1->SetActivePageIndex(OldTab);
      IHandEditor->PageControl1Change();
    }
  }
  // Hand 0 is the gauge's own value.
  BDeleteHand->SetEnabled(LBHands->ItemIndex() >= 1);
  // With no hand chosen there is no nested editor, and the value, style, distance and offset
  // fields are disabled together.
  PanelHand->SetEnabled(IHandEditor != nullptr);
}

void TCircularGaugeEditor::AddHand()
{
  TCircularGauge* G = CircularGauge();
  if (!G)
    return;
  G->Hands()->Add(0);
  // Entries are named by position, counted from 0: when the new hand is the third, its entry reads
  // "2".
  LBHands->Items()->Add(IntToStr(G->Hands()->Count() - 1));
  LBHands->SetItemIndex(LBHands->Count() - 1);
  HandClick();
}

void TCircularGaugeEditor::DeleteHand()
{
  TCircularGauge* G = CircularGauge();
  const int32_t I = LBHands->ItemIndex();
  if (!G || I < 0 || I >= G->Hands()->Count())
    return;
  // The nested editor is built on the hand's Format, so it goes before the hand does. Its tab is
  // noted first, because HandClick will then find no editor to ask.
  const int32_t KeptTab = IHandEditor ? IHandEditor->PageControl1->ActivePageIndex() : 0;
  delete IHandEditor;
  IHandEditor = nullptr;
  // The list loses the hand's entry as the hand leaves.
  G->Hands()->Delete(I);
  // The hand after the deleted one moves into its place and is chosen. Of three hands, deleting 1
  // leaves 1 chosen, the former 2; deleting 2 finds no entry there and chooses 1.
  LBHands->SetItemIndex(I < LBHands->Count() ? I : I - 1);
  HandClick(KeptTab);
}

void TCircularGaugeEditor::GaugeValueChanged()
{
  // Hand 0 is drawn at the gauge's value; it holds it from now, not from
  // the next drawing, and its field shows it when it is the one chosen.
  TCircularGauge* G = CircularGauge();
  // The collection may be empty, and then there is no hand 0 to update.
  if (!G || G->Hands()->Count() == 0)
    return;
  // Done whichever hand is chosen; only the field below depends on the selection.
  G->Hands()->Get(0)->SetValue(G->Value());
  if (LBHands->ItemIndex() == 0 && IHandEditor) {
    // Without this the new text would go through the field's own handler and set the hand and the
    // gauge again from the rounded figure.
    const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
    EHandValue->SetText(FormatFloat(QStringLiteral("0.####"), G->Value()));
  }
}

void TCircularGaugeEditor::DropPartPages()
{
  TLinearGaugeEditor::DropPartPages();
  // These pages are built on parts of the gauge and must not outlive it. Once the sheets are
  // empty, PageChange builds them again for the next gauge.
  FreeSheetPages({TabCenter, TabFace, TabEndPoint}, TSheetReach::EmbeddedForms);
}

void TCircularGaugeEditor::PageChange(TTabSheet* Tab)
{
  TLinearGaugeEditor::PageChange(Tab);
  TCircularGauge* G = CircularGauge();
  // Tested after the base class has had its turn: a tab that has controls, whether from the
  // constructor, the base or an earlier visit, is not built twice.
  if (!G || Tab->ControlCount() > 0)
    return;
  if (Tab == TabCenter)
    TSeriesPointerEditor::InsertForm(G->CenterCap(), Tab);
  else if (Tab == TabEndPoint)
    TSeriesPointerEditor::InsertForm(G->EndPoint(), Tab);
  else if (Tab == TabFace)
    TBrushDialog::AddDialog(G->Face()->Brush(), Tab);
}

void TCircularGaugeEditor::FormShow()
{
  TLinearGaugeEditor::FormShow();
  TCircularGauge* G = CircularGauge();
  if (!G) {
    // Shown again with no gauge: no hand of the one before is listed, as
    // when the page opens with none.
    FHandsWatch->Watch(nullptr);
    LBHands->Items()->Clear();
    // With the list empty this frees the nested editor and disables "Delete" and the hand's
    // fields.
    HandClick();
    return;
  }
  FHandsWatch->Watch(G->Hands());
  {
    // Covers this block only and ends before HandClick below, which raises the flag for itself.
    const TPageFilling Filling(CreatingForm);
    UDTotalAngle->SetPosition(ControlPosition(G->TotalAngle()));
    UDRotAngle->SetPosition(ControlPosition(G->RotationAngle()));
    CBLabelsInside->SetChecked(G->LabelsInside());
    CBRotateLabels->SetChecked(G->RotateLabels());
    CBCircled->SetChecked(G->Circled());
    UDDisplayRotationAngle->SetPosition(G->GetDisplayRotationAngle());
    UDDisplayTotalAngle->SetPosition(G->GetDisplayTotalAngle());
    // Rebuilt from the collection so that entry and hand share one index, which SelectedHand,
    // HandClick and DeleteHand rely on.
    LBHands->Items()->Clear();
    for (int32_t I = 0; I < G->Hands()->Count(); ++I)
      LBHands->Items()->Add(IntToStr(I));
    // Both ways: the page may have been shown for a gauge of another class.
    auto* C = dynamic_cast<TClockGauge*>(G);
    if (C) {
      ComboClock->SetItemIndex(static_cast<int32_t>(C->Style()));
      CBSnap->SetChecked(C->SnapToSeconds());
    }
    // The two panels share one place on the tab, so one is shown exactly when the other is hidden.
    PanelGaugeValue->SetVisible(!C);
    PanelClock->SetVisible(C != nullptr);
  }
  // With no hand to choose the click still runs: nothing is chosen, so
  // "Delete" and the hand's controls start disabled.
  if (LBHands->Count() > 0)
    LBHands->SetItemIndex(0);
  HandClick();
}

// ---- TKnobGaugeEditor ---------------------------------------------------------------------------

TKnobGaugeEditor::TKnobGaugeEditor(TComponent* AOwner) : TCircularGaugeEditor(AOwner)
{
  // A tab of the outer page control, with a page control of its own inside for the two groups of
  // knob options.
  TabKnob = AddTabSheet(PageControl1, QStringLiteral("Knob Options"));
  PageKnob = MakeControl<TPageControl>(TabKnob, 0, 0, 390, 260);
  PageKnob->SetAlign(alClient);
  TabGeneral = AddTabSheet(PageKnob, QStringLiteral("General"));
  // Left empty, like the tabs of the circular editor: PageChange puts the gradient editor here on
  // the first visit.
  TabHighlight = AddTabSheet(PageKnob, QStringLiteral("Highlight"));
  CBAxisInside = MakeControl<TCheckBox>(TabGeneral, 8, 8, 110, 17, QStringLiteral("Axis &Inside"));
  CBActiveCenter = MakeControl<TCheckBox>(TabGeneral, 8, 32, 110, 17, QStringLiteral("&Active Center"));
  PageKnob->SetActivePage(TabGeneral);
  CBAxisInside->OnClick = [this](TObject*) {
    if (auto* K = dynamic_cast<TKnobGauge*>(Gauge); K && !CreatingForm)
      K->SetAxisInside(CBAxisInside->Checked());
  };
  CBActiveCenter->OnClick = [this](TObject*) {
    if (auto* K = dynamic_cast<TKnobGauge*>(Gauge); K && !CreatingForm)
      K->SetActiveCenter(CBActiveCenter->Checked());
  };
  // PageKnob's tab changes go to the same PageChange as the other tabs; that call is what builds
  // the "Highlight" page.
  PageKnob->OnChange = [this](TObject*) {
    if (TTabSheet* Tab = PageKnob->ActivePage())
      PageChange(Tab);
  };
}

String TKnobGaugeEditor::ClassName() const { return QStringLiteral("TKnobGaugeEditor"); }

void TKnobGaugeEditor::DropPartPages()
{
  TCircularGaugeEditor::DropPartPages();
  // The gradient page is built on the knob's highlight and must go with the gauge; the emptied tab
  // can then be filled for another knob.
  FreeSheetPages({TabHighlight}, TSheetReach::EmbeddedForms);
}

// The knob's inner page control is added to the base's list, so a caller that walks the result
// reaches "General" and "Highlight" too.
std::vector<TPageControl*> TKnobGaugeEditor::PartPageControls() const
{
  std::vector<TPageControl*> Pages = TCircularGaugeEditor::PartPageControls();
  Pages.push_back(PageKnob);
  return Pages;
}

void TKnobGaugeEditor::PageChange(TTabSheet* Tab)
{
  TCircularGaugeEditor::PageChange(Tab);
  // For a gauge that is no knob the cast gives null and the tab stays empty, ready for a later
  // visit.
  if (auto* K = dynamic_cast<TKnobGauge*>(Gauge); K && Tab == TabHighlight && Tab->ControlCount() == 0)
    TZuzGradientEditor::InsertForm(K->HighLight(), Tab);
}

void TKnobGaugeEditor::FormShow()
{
  TCircularGaugeEditor::FormShow();
  if (auto* K = dynamic_cast<TKnobGauge*>(Gauge)) {
    // The circular editor has already filled this box; a knob simply does not offer it.
    CBCircled->Hide();
    // The two check boxes are set from the knob, and their click handlers must not write the same
    // values back.
    const TPageFilling Filling(CreatingForm);
    CBAxisInside->SetChecked(K->AxisInside());
    CBActiveCenter->SetChecked(K->ActiveCenter());
  }
  // Outside the test, so each showing opens on the first tab, with a knob or without.
  PageControl1->SetActivePageIndex(0);
}
