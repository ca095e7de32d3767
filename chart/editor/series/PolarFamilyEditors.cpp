/*
 * Extends a common polar series page for five kinds of series, adding the controls and part pages
 * that each one needs. The base FormShow runs first; each override then casts Polar to its own
 * series type and fills its controls under a guard flag, so that the handlers write nothing back.
 * Pages built on a part of the series, such as a palette, a clock hand or an inner contour, are
 * dropped in DropPartPages and built again for the series shown next. The clock page also watches
 * the axis whose grid pen its radius button edits.
 */
#include "chart/editor/series/PolarFamilyEditors.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartListening.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/series/ContourSeriesEditor.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/series/polargrid/PolarContourSeries.h"
#include "chart/series/polargrid/PolarGridSeries.h"
#include "chart/series/special/RoseSeries.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/series/surface/SeriesColorPalette.h"
#include "platform/ClassRegistry.h"
#include "platform/DateTimePicker.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

namespace PolarFamilyEditorsLocal {

// These references are read nowhere here. They make PublishClass run during static initialisation,
// naming TPolarSeriesEditor as the parent class.
[[maybe_unused]] const TClassInfo& PolarGridEditorClass =
    PublishClass<TPolarGridEditor>("TPolarGridEditor", "TPolarSeriesEditor");
[[maybe_unused]] const TClassInfo& ClockEditorClass = PublishClass<TClockEditor>("TClockEditor", "TPolarSeriesEditor");
[[maybe_unused]] const TClassInfo& WindRoseEditorClass =
    PublishClass<TWindRoseEditor>("TWindRoseEditor", "TPolarSeriesEditor");
[[maybe_unused]] const TClassInfo& RoseSeriesEditorClass =
    PublishClass<TRoseSeriesEditor>("TRoseSeriesEditor", "TPolarSeriesEditor");
[[maybe_unused]] const TClassInfo& PolarContourSeriesEditorClass =
    PublishClass<TPolarContourSeriesEditor>("TPolarContourSeriesEditor", "TPolarSeriesEditor");

} // namespace PolarFamilyEditorsLocal

// ---- TPolarGridEditor ---------------------------------------------------------------------------

TPolarGridEditor::TPolarGridEditor(TComponent* AOwner) : TPolarSeriesEditor(AOwner)
{
  // Stays empty until FormShow has a grid series to build the palette page on.
  TabPalette = AddTabSheet(PageControl1, QStringLiteral("Palette"));
  CBCentered = MakeControl<TCheckBox>(TabOptions, 8, 8, 110, 17, QStringLiteral("&Centered"));
  LGridStyle = MakeLabel(TabOptions, 8, 124, QStringLiteral("&Grid Style:"));
  CBGridStyle = MakeListControl<TComboFlat>(TabOptions, 112, 120, 90, 21, {"Squared", "Circled"});
  LGridStyle->SetFocusControl(CBGridStyle);
  // The cast gives null both for no series and for a series of another type, so the one test on G
  // covers both.
  CBCentered->OnClick = [this](TObject*) {
    if (auto* G = dynamic_cast<TPolarGridSeries*>(Polar); G && !CreatingForm)
      G->SetCentered(CBCentered->Checked());
  };
  // The index is cast straight to the enum: the order of the combo's entries must stay that of
  // TPolarGridStyle. An index of -1, nothing chosen, is not written.
  CBGridStyle->OnChange = [this](TObject*) {
    if (auto* G = dynamic_cast<TPolarGridSeries*>(Polar); G && !CreatingForm && CBGridStyle->ItemIndex() >= 0)
      G->SetGridStyle(static_cast<TPolarGridStyle>(CBGridStyle->ItemIndex()));
  };
}

TPolarGridEditor::~TPolarGridEditor()
{
  // The form was made without an owner, so it is deleted here. This happens before the base
  // destructor runs, while the tab that holds it still exists.
  delete I3DEditor;
  I3DEditor = nullptr;
}

String TPolarGridEditor::ClassName() const { return QStringLiteral("TPolarGridEditor"); }

void TPolarGridEditor::DropPartPages()
{
  TPolarSeriesEditor::DropPartPages();
  // Made again, on the palette of the series shown now.
  delete I3DEditor;
  // Null is what makes the next FormShow build a new editor; a stale pointer here would be used as
  // if it were alive.
  I3DEditor = nullptr;
}

void TPolarGridEditor::FormShow()
{
  TPolarSeriesEditor::FormShow();
  // The new controls take over the rows of base controls that do not apply here. Reading the
  // positions from those controls keeps the layout in step with the base page.
  CBCentered->SetTop(CBClose->Top());
  CBClose->Hide();
  LGridStyle->SetTop(LDrawStyle->Top());
  CBGridStyle->SetTop(CBDrawStyle->Top());
  LDrawStyle->Hide();
  CBDrawStyle->Hide();
  auto* Grid = dynamic_cast<TPolarGridSeries*>(Polar);
  if (!I3DEditor)
    I3DEditor = new TGrid3DSeriesEditor(nullptr);
  // Made at a first show with no series, it waits for one: the "Palette"
  // tab would stand blank for the series shown next.
  if (Grid && !I3DEditor->Parent()) {
    // The palette keeps ownership of its inner series; get() only lends the pointer. Adding the
    // form gives it a parent, which is how later shows know it is already in place.
    AddFormTo(I3DEditor, TabPalette, Grid->Palette()->Series.get());
    ZuzTranslateControl(I3DEditor);
  }
  if (Grid) {
    const TPageFilling Filling(CreatingForm);
    CBCentered->SetChecked(Grid->Centered());
    CBGridStyle->SetItemIndex(static_cast<int32_t>(Grid->GridStyle()));
  }
}

// ---- TClockEditor -------------------------------------------------------------------------------

TClockEditor::TClockEditor(TComponent* AOwner) : TPolarSeriesEditor(AOwner)
{
  // Hidden rather than removed, so base class code that sets them still finds them.
  for (TControl* C : std::initializer_list<TControl*>{LRadiusInc, SERadiusInc, LNulls, CBNulls, CBClose, CBColorEach})
    C->Hide();
  BRadius = MakeControl<TButtonPen>(TabOptions, 8, 60, 94, 25, QStringLiteral("R&adius..."));
  CBCustom = MakeControl<TCheckBox>(TabOptions, 8, 92, 110, 17, QStringLiteral("&Custom Time:"));
  DateTimePicker1 = new TDateTimePicker(this);
  DateTimePicker1->SetParent(CBCustom->Parent());
  DateTimePicker1->SetKind(dtkTime);
  // Placed from the box's own bounds: with the box at top 92 and 17 high, the picker starts at 92
  // + 17 + 10 = 119.
  DateTimePicker1->SetBounds(CBCustom->Left(), CBCustom->Top() + CBCustom->Height() + 10, 100, 21);
  // Stays off until CustomClick finds that the series uses a custom time.
  DateTimePicker1->SetEnabled(false);
  // The picker takes the draw style's row: that moves to the right column.
  LDrawStyle->SetBounds(190, 100, 64, 13);
  CBDrawStyle->SetBounds(256, 96, 90, 21);
  CBRoman = MakeControl<TCheckBox>(TabLabelsOptions, 140, 8, 100, 17, QStringLiteral("&Roman"));

  TabHands = AddTabSheet(PageControl1, QStringLiteral("Hands"));
  TabCenter = AddTabSheet(PageControl1, QStringLiteral("Center"));
  // The hand tabs hold no page of their own: one set of controls below
  // them edits whichever hand is chosen.
  TabControl1 = MakeControl<TPageControl>(TabHands, 0, 0, 350, 24);
  TabControl1->SetAlign(alTop);
  // The order is relied on by CurrentHand, which reads index 0 as hours, 1 as minutes and anything
  // else as seconds.
  for (const char* Hand : {"Hours", "Minutes", "Seconds"})
    AddTabSheet(TabControl1, QString::fromLatin1(Hand));
  TabControl1->SetActivePageIndex(0);
  PageHands = MakeControl<TPageControl>(TabHands, 0, 24, 350, 190);
  PageHands->SetAlign(alClient);
  TabHandOptions = AddTabSheet(PageHands, QStringLiteral("Options"));
  TabHandBorder = AddTabSheet(PageHands, QStringLiteral("Border"));
  TabHandBrush = AddTabSheet(PageHands, QStringLiteral("Brush"));
  PageHands->SetActivePage(TabHandOptions);
  CBHandVisible = MakeControl<TCheckBox>(TabHandOptions, 8, 8, 100, 17, QStringLiteral("&Visible"));
  int32_t Top = 30;
  // Builds one caption, bar and percent label, and moves Top down by 32 for the next call, so the
  // four bars start at 30, 62, 94 and 126. Set is the hand's setter for that row. Row captures Top
  // by reference and may only be used inside this constructor.
  const auto Row = [this, &Top](const char* Caption, TLabel*& Value, void (TClockHand::*Set)(int32_t)) {
    TLabel* CaptionLabel = MakeLabel(TabHandOptions, 8, Top + 6, QString::fromLatin1(Caption));
    TTrackBar* Bar = MakeTrackBar(TabHandOptions, 64, Top, 150, 28, 0, 100, 10);
    CaptionLabel->SetFocusControl(Bar);
    Value = MakeLabel(TabHandOptions, 220, Top + 6, QStringLiteral("0 %"));
    TLabel* Label = Value;
    // The handler outlives the constructor, so it captures copies of the bar, label and setter and
    // neither of the references Value and Top. It asks for the current hand on each change, which
    // lets one bar serve all three hands.
    Bar->OnChange = [this, Bar, Label, Set](TObject*) {
      Label->SetCaption(QString::number(Bar->Position()) + QStringLiteral(" %"));
      if (TClockHand* H = CurrentHand(); H && !FHandFilling)
        (H->*Set)(Bar->Position());
    };
    Top += 32;
    return Bar;
  };
  TBSize = Row("&Size:", LabelSize, &TClockHand::SetSize);
  TBWidth = Row("&Width:", LabelWidth, &TClockHand::SetWidth);
  TBHeight = Row("&Height:", LabelHeight, &TClockHand::SetHeight);
  TBArrow = Row("&Arrow:", LabelArrow, &TClockHand::SetArrow);

  CBHandVisible->OnClick = [this](TObject*) {
    if (TClockHand* H = CurrentHand(); H && !FHandFilling)
      H->SetVisible(CBHandVisible->Checked());
  };
  TabControl1->OnChange = [this](TObject*) { RefreshHand(); };
  PageHands->OnChange = [this](TObject*) {
    if (TTabSheet* Tab = PageHands->ActivePage())
      PageChange(Tab);
  };
  // The guard sits here and not in CustomClick, because FormShow calls that method directly and
  // needs it to run.
  CBCustom->OnClick = [this](TObject*) {
    if (!CreatingForm)
      CustomClick();
  };
  CBRoman->OnClick = [this](TObject*) {
    if (auto* C = dynamic_cast<TClockSeries*>(Polar); C && !CreatingForm)
      C->SetStyle(CBRoman->Checked() ? cssRoman : cssDecimal);
  };
  // Only the user's change: setting the picker from the series must not
  // turn the custom time on again.
  DateTimePicker1->OnChange = [this](TObject*) {
    if (auto* C = dynamic_cast<TClockSeries*>(Polar); C && !CreatingForm)
      C->SetTime(DateTimePicker1->Time());
  };
  // The radius button edits the grid pen of an axis that can go away before the page does. The
  // watch calls back then, so that the button lets go of the pen.
  FAxisWatch = new TAxisLeaveWatch(this, [this] { RadiusAxisLeaving(); });
}

TClockEditor::~TClockEditor() = default;

String TClockEditor::ClassName() const { return QStringLiteral("TClockEditor"); }

// Null without a clock series. Otherwise one of the three hands is chosen, as the default case
// also takes an index of -1.
TClockHand* TClockEditor::CurrentHand() const
{
  auto* C = dynamic_cast<TClockSeries*>(Polar);
  if (!C)
    return nullptr;
  switch (TabControl1->ActivePageIndex()) {
  case 0:
    return C->Hours();
  case 1:
    return C->Minutes();
  default:
    return C->Seconds();
  }
}

// Aims the existing pages and controls at the hand now chosen, instead of building them again. A
// pen or brush page not made yet is skipped: PageChange asks for the current hand when it makes
// one.
void TClockEditor::RefreshHand()
{
  TClockHand* H = CurrentHand();
  if (!H)
    return;
  if (TPenDialog* P = ScrollingPenPageOf(TabHandBorder))
    P->RefreshPen(H->Pen());
  if (TabHandBrush->ControlCount() > 0)
    if (auto* B = dynamic_cast<TBrushDialog*>(TabHandBrush->Controls(0)))
      B->RefreshBrush(H->Brush());
  // Uses its own flag, FHandFilling, because the hand is refreshed on each change of hand tab and
  // not only while the whole page is filled.
  const TPageFilling Filling(FHandFilling);
  CBHandVisible->SetChecked(H->Visible());
  // Each bar's handler refreshes its label; the hand is not written back.
  for (auto [Bar, Value] : {std::pair{TBArrow, H->Arrow()}, std::pair{TBSize, H->Size()},
                            std::pair{TBWidth, H->Width()}, std::pair{TBHeight, H->Height()}}) {
    Bar->SetPosition(Value);
    // Called by hand because a bar already at the new value may raise no change. If two hands
    // share a size of 50, the label still has to read "50 %".
    Bar->OnChange(Bar);
  }
}

void TClockEditor::CustomClick()
{
  auto* C = dynamic_cast<TClockSeries*>(Polar);
  if (!C)
    return;
  // The series is set first and read back after, so the picker's state and time are those the
  // clock has under the new setting.
  C->SetCustomTime(CBCustom->Checked());
  DateTimePicker1->SetEnabled(C->CustomTime());
  const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
  DateTimePicker1->SetTime(C->ClockTime());
}

// Fills a sheet on its first opening; one that already holds controls is left as it is. The base
// class goes first and looks after its own sheets. CurrentHand cannot be null below, since it
// makes the same cast of Polar that has just succeeded.
void TClockEditor::PageChange(TTabSheet* Tab)
{
  TPolarSeriesEditor::PageChange(Tab);
  auto* C = dynamic_cast<TClockSeries*>(Polar);
  if (!C || Tab->ControlCount() > 0)
    return;
  if (Tab == TabCenter)
    TSeriesPointerEditor::InsertForm(C->Center(), Tab);
  else if (Tab == TabHandBorder)
    // Under two rows of tabs the sheet is shorter than the pen page.
    InsertScrollingPenPage(Tab, CurrentHand()->Pen());
  else if (Tab == TabHandBrush)
    TBrushDialog::AddDialog(CurrentHand()->Brush(), Tab);
}

void TClockEditor::DropPartPages()
{
  TPolarSeriesEditor::DropPartPages();
  // Switching hands refreshes the hand's pen and brush pages; another
  // series (or none) gets pages of its own, built as their sheet opens.
  FreeSheetPages({TabCenter, TabHandBorder, TabHandBrush}, TSheetReach::EmbeddedForms);
}

// Fills the page in a fixed order: the boxes under the guard, then CustomClick, which reads the
// custom time box, then the hand controls and the open hand sheet, and last the link to the axis.
void TClockEditor::FormShow()
{
  TPolarSeriesEditor::FormShow();
  auto* C = dynamic_cast<TClockSeries*>(Polar);
  if (!C)
    return;
  {
    // The inner block ends the guard before CustomClick runs. Since the box was just set from the
    // series, that call writes back the value the clock already has and brings the picker in line.
    const TPageFilling Filling(CreatingForm);
    CBRoman->SetChecked(C->Style() == cssRoman);
    CBCustom->SetChecked(C->CustomTime());
  }
  CustomClick();
  RefreshHand();
  // The hand sheet open stands blank otherwise once its page went with the
  // series shown before.
  if (PageControl1->ActivePage() == TabHands)
    if (TTabSheet* Open = PageHands->ActivePage())
      PageChange(Open);
  LinkRadius(C->GetHorizAxis());
}

// Links the button and the watch together, so the axis being watched is the one whose pen is being
// edited. A null axis clears both.
void TClockEditor::LinkRadius(TChartAxis* Axis)
{
  BRadius->LinkPen(Axis ? Axis->Grid() : nullptr);
  FAxisWatch->Watch(Axis ? Axis->ParentChart() : nullptr, Axis);
}

void TClockEditor::RadiusAxisLeaving()
{
  // Comes before the early return below, so the button drops the pen of the leaving axis even when
  // there is no series left to ask for another.
  BRadius->LinkPen(nullptr);
  // A series freed first (with its chart) is no longer in Tag: nothing is
  // asked of it.
  if (!Polar || ObjectInTag(this) != static_cast<TObject*>(Polar))
    return;
  // Asks the series again, so the button and the watch move on to the axis it gives now, or to
  // none.
  LinkRadius(Polar->GetHorizAxis());
}

// ---- TWindRoseEditor ----------------------------------------------------------------------------

TWindRoseEditor::TWindRoseEditor(TComponent* AOwner) : TPolarSeriesEditor(AOwner)
{
  CBClockWise->Hide();
  // Right of the nulls combo, clear of its drop-down arrow.
  CBMirrorAngles = MakeControl<TCheckBox>(TabOptions, 210, 94, 130, 17, QStringLiteral("&Mirror Angles"));
  CBMirror = MakeControl<TCheckBox>(TabLabelsOptions, 140, 8, 100, 17, QStringLiteral("Mirr&ored"));
  // Mirrors the angles only; the labels have a setting of their own, written by the box on the
  // labels tab.
  CBMirrorAngles->OnClick = [this](TObject*) {
    if (auto* W = dynamic_cast<TWindRoseSeries*>(Polar); W && !CreatingForm)
      W->SetMirrorAngles(CBMirrorAngles->Checked());
  };
  CBMirror->OnClick = [this](TObject*) {
    if (auto* W = dynamic_cast<TWindRoseSeries*>(Polar); W && !CreatingForm)
      W->SetMirrorLabels(CBMirror->Checked());
  };
}

String TWindRoseEditor::ClassName() const { return QStringLiteral("TWindRoseEditor"); }

void TWindRoseEditor::FormShow()
{
  TPolarSeriesEditor::FormShow();
  if (auto* W = dynamic_cast<TWindRoseSeries*>(Polar)) {
    // Loading the two boxes would otherwise count as clicks and write to the series.
    const TPageFilling Filling(CreatingForm);
    CBMirrorAngles->SetChecked(W->MirrorAngles());
    CBMirror->SetChecked(W->MirrorLabels());
  }
}

// ---- TRoseSeriesEditor --------------------------------------------------------------------------

TRoseSeriesEditor::TRoseSeriesEditor(TComponent* AOwner) : TPolarSeriesEditor(AOwner)
{
  LStack = MakeLabel(TabOptions, 8, 188, QStringLiteral("&Stacking:"));
  CBStack = MakeListControl<TComboFlat>(TabOptions, 112, 184, 90, 21, {"None", "Stacked"});
  LStack->SetFocusControl(CBStack);
  CBNulls->SetItemIndex(-1);
  // The index becomes a TMultiRose value directly, so the entries must keep the order of that
  // enum. Nothing is written for -1.
  CBStack->OnChange = [this](TObject*) {
    if (auto* R = dynamic_cast<TRoseSeries*>(Polar); R && !CreatingForm && CBStack->ItemIndex() >= 0)
      R->SetMultiRose(static_cast<TMultiRose>(CBStack->ItemIndex()));
  };
}

String TRoseSeriesEditor::ClassName() const { return QStringLiteral("TRoseSeriesEditor"); }

// Takes the object in Tag as a TCustomPolarSeries, the widest type this page works with. FormShow
// and the stacking handler do the narrower cast to TRoseSeries themselves and skip other series.
TCustomPolarSeries* TRoseSeriesEditor::CreatePolar() { return EditedObject<TCustomPolarSeries>(this); }

void TRoseSeriesEditor::FormShow()
{
  TPolarSeriesEditor::FormShow();
  if (auto* R = dynamic_cast<TRoseSeries*>(Polar)) {
    const TPageFilling Filling(CreatingForm);
    CBStack->SetItemIndex(static_cast<int32_t>(R->MultiRose()));
  }
}

// ---- TPolarContourSeriesEditor ------------------------------------------------------------------

TPolarContourSeriesEditor::TPolarContourSeriesEditor(TComponent* AOwner) : TPolarSeriesEditor(AOwner)
{
  SetCaption(QStringLiteral("Polar Contour"));
  TabLevels = AddTabSheet(PageControl1, QStringLiteral("Levels"));
  // Appended, not assigned, so that fields the base class has listed stay in the list.
  FInsertedFields.push_back(&Grid3DForm);
}

TPolarContourSeriesEditor::~TPolarContourSeriesEditor()
{
  // The grid tab and the contour form are freed here, before the base destructor takes down the
  // page control. The contour form has no owner, so nothing else deletes it.
  FreeInsertedTab(Grid3DForm);
  delete ContourForm;
  ContourForm = nullptr;
}

String TPolarContourSeriesEditor::ClassName() const { return QStringLiteral("TPolarContourSeriesEditor"); }

void TPolarContourSeriesEditor::DropPartPages()
{
  TPolarSeriesEditor::DropPartPages();
  // The level controls it lent the "Levels" tab go with it; made again on
  // the contour of the series shown now (its 3D grid tab with the tabs
  // the page inserted).
  delete ContourForm;
  // FormShow builds the level controls only while this is null, so clearing it is what lets the
  // next series have its own.
  ContourForm = nullptr;
}

// Builds the level controls once per series: a later show returns early while ContourForm exists.
// The loop takes Controls(0) each time because SetParent removes the control from the source tab.
// With three controls, a rising index would move the first and third and leave the second behind.
void TPolarContourSeriesEditor::FormShow()
{
  TPolarSeriesEditor::FormShow();
  auto* P = dynamic_cast<TPolarContourSeries*>(Polar);
  if (!P || ContourForm)
    return;
  ContourForm = new TContourSeriesEditor(nullptr);
  // Has to be set before the form's FormShow below, as the editor pages find their series in Tag.
  // The object is the inner contour, not the polar series itself.
  ContourForm->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(P->Contour())));
  // The level controls work on the contour page's own fields wherever
  // they are placed.
  while (ContourForm->TabLevels->ControlCount() > 0)
    ContourForm->TabLevels->Controls(0)->SetParent(TabLevels);
  ZuzTranslateControl(ContourForm);
  ContourForm->FormShow();
  ShowGrid3DTab(Grid3DForm, P->Contour(), false);
}
