/*
 * Edits a bar series made of two halves: the series itself is the right one, and LeftSeries, with
 * its own LeftChart, is the left one. DoShow takes the series from the form, drops pages made for
 * a former series, has TabChanged build the page of the open sheet, and loads the controls with
 * CreatingForm set. After that, each control writes to the series or its axes at once. The left
 * chart's editor comes from a hook that has to be filled elsewhere; while it is empty, that sheet
 * stays blank.
 */
#include "chart/editor/series/DoubleHorizBarEditor.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomChart.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/doublebar/DoubleHorizBarSeries.h"
#include "chart/editor/series/BarSeriesEditor.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

namespace DoubleHorizBarEditorLocal {

[[maybe_unused]] const TClassInfo& DoubleHorizBarEditorClass =
    PublishClass<TDoubleHorizBarEditor>("TDoubleHorizBarEditor", "TForm");

// Passes a null series on as a null axis, so callers can hand over LeftSeries() unchecked and test
// only the result.
TChartAxis* DoubleBarAxisOf(TChartSeries* S) { return S ? S->GetHorizAxis() : nullptr; }

} // namespace DoubleHorizBarEditorLocal

using DoubleHorizBarEditorLocal::DoubleBarAxisOf;

TEmbedChartEditorHook& ZuzEmbedChartEditorHook()
{
  // A local static is constructed on the first call, so code in another source file can fill the
  // hook during static initialization whatever the order. The returned reference is what it
  // assigns to.
  static TEmbedChartEditorHook Hook;
  return Hook;
}

TDoubleHorizBarEditor::TDoubleHorizBarEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(420);
  SetClientHeight(260);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 420, 260);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabLeft = AddTabSheet(PageControl1, QStringLiteral("Left"));
  TabRight = AddTabSheet(PageControl1, QStringLiteral("Right"));
  TabLeftChart = AddTabSheet(PageControl1, QStringLiteral("Left Chart"));
  PageControl1->OnChange = [this](TObject*) { TabChanged(); };

  TLabel* LSplitCaption = MakeLabel(TabOptions, 8, 14, QStringLiteral("&Split:"));
  TBSplit = MakeTrackBar(TabOptions, 60, 8, 160, 28, 0, 100, 10);
  LSplitCaption->SetFocusControl(TBSplit);
  LSplit = MakeLabel(TabOptions, 226, 14, QStringLiteral("0 %"));
  TBSplit->OnChange = [this](TObject*) {
    // Updated ahead of the test below, so the label follows the bar during loading too; position
    // 35 reads "35 %".
    LSplit->SetCaption(QString::number(TBSplit->Position()) + QStringLiteral(" %"));
    if (Bar && !CreatingForm)
      Bar->SetSplit(TBSplit->Position());
  };
  auto* Inverted = MakeControl<TGroupBox>(TabOptions, 8, 44, 130, 72, QStringLiteral("Inverted:"));
  CBHoriz = MakeControl<TCheckBox>(Inverted, 8, 22, 110, 19, QStringLiteral("&Horizontal"));
  CBHoriz->OnClick = [this](TObject*) {
    if (Bar && !CreatingForm)
      Bar->SetInvHoriz(CBHoriz->Checked());
  };
  CBVert = MakeControl<TCheckBox>(Inverted, 8, 45, 110, 19, QStringLiteral("&Vertical"));
  CBVert->OnClick = [this](TObject*) {
    if (Bar && !CreatingForm)
      Bar->SetInvVert(CBVert->Checked());
  };
  auto* Titles = MakeControl<TGroupBox>(TabOptions, 146, 44, 220, 72, QStringLiteral("Axis Title:"));
  TLabel* LLeft = MakeLabel(Titles, 8, 26, QStringLiteral("&Left:"));
  ELeft = MakeControl<TEdit>(Titles, 56, 22, 150, 21);
  LLeft->SetFocusControl(ELeft);
  ELeft->OnChange = [this](TObject*) { ApplyLeftTitle(); };
  TLabel* LRight = MakeLabel(Titles, 8, 50, QStringLiteral("&Right:"));
  ERight = MakeControl<TEdit>(Titles, 56, 46, 150, 21);
  LRight->SetFocusControl(ERight);
  ERight->OnChange = [this](TObject*) { ApplyRightTitle(); };
  TLabel* LAxis = MakeLabel(TabOptions, 8, 126, QStringLiteral("Horiz. &Axis:"));
  // The order is that of THorizAxis, since HorizAxisChanged casts the index: 0 is top, 1 is
  // bottom, 2 is both.
  CBHorizAxis = MakeListControl<TComboFlat>(TabOptions, 90, 122, 120, 21, {"Top", "Bottom", "Top and Bottom"});
  LAxis->SetFocusControl(CBHorizAxis);
  CBHorizAxis->SetItemIndex(1);
  CBHorizAxis->OnChange = [this](TObject*) { HorizAxisChanged(); };
  PageControl1->SetActivePage(TabOptions);
}

TDoubleHorizBarEditor::~TDoubleHorizBarEditor() = default;

String TDoubleHorizBarEditor::ClassName() const { return QStringLiteral("TDoubleHorizBarEditor"); }

void TDoubleHorizBarEditor::ApplyLeftTitle()
{
  if (!Bar || CreatingForm)
    return;
  // The axis is looked up on each call, because a new choice of horizontal axis can change which
  // one the half uses.
  if (TChartAxis* Axis = DoubleBarAxisOf(Bar->LeftSeries()))
    Axis->Title()->SetCaption(ELeft->Text());
}

void TDoubleHorizBarEditor::ApplyRightTitle()
{
  if (!Bar || CreatingForm)
    return;
  if (TChartAxis* Axis = DoubleBarAxisOf(Bar))
    Axis->Title()->SetCaption(ERight->Text());
}

void TDoubleHorizBarEditor::HorizAxisChanged()
{
  if (!Bar || CreatingForm || CBHorizAxis->ItemIndex() < 0)
    return;
  const auto Choice = static_cast<THorizAxis>(CBHorizAxis->ItemIndex());
  // The right half changes first, because Mirrored below is read from the axis it uses after the
  // change.
  Bar->SetHorizAxis(Choice);
  THorizBarSeries* Left = Bar->LeftSeries();
  if (Left) {
    Left->SetHorizAxis(Choice);
    // The left half mirrors the right one.
    const bool Mirrored = !(DoubleBarAxisOf(Bar) && DoubleBarAxisOf(Bar)->Inverted());
    // If the right axis is not inverted, Mirrored is true and the left one gets inverted, so the
    // bars grow away from each other; if it is inverted, the left one runs normally. A right half
    // without an axis counts as not inverted.
    if (TChartAxis* Axis = DoubleBarAxisOf(Left))
      Axis->SetInverted(Mirrored);
    // GetHorizAxis gives a single axis, so with both in use the top axis of the left chart is set
    // on its own.
    if (Choice == aBothHorizAxis && Bar->LeftChart())
      Bar->LeftChart()->TopAxis()->SetInverted(Mirrored);
  }
  // The titles follow onto the axes now in use.
  ApplyLeftTitle();
  ApplyRightTitle();
}

void TDoubleHorizBarEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // ForgetFreedObject is tested first, so Bar is let go in either case. The pages are freed only
  // if the editor itself is not being destroyed, as its sheets are then going anyway.
  if (ForgetFreedObject(this, Bar, AComponent, Operation) && !(ComponentState() & csDestroying)) {
    FreeSheetPages({TabLeft, TabRight, TabLeftChart}, TSheetReach::EveryControl);
    LeftEditor = RightEditor = nullptr;
    LeftChartEditor = nullptr;
  }
}

void TDoubleHorizBarEditor::DoShow()
{
  // Kept because SetReference overwrites Bar, and the check below needs both the former and the
  // new series.
  TDoubleHorizBarSeries* Was = Bar;
  SetReference(Bar, EditedObject<TDoubleHorizBarSeries>(this));
  // The halves' bar pages and the inner chart's editor were made for the
  // series edited before: they go, to be made for this one.
  if (DropFormerPartPages(Was, Bar, {TabLeft, TabRight, TabLeftChart}, TSheetReach::EveryControl)) {
    // TabChanged takes a null pointer as a page still to be made, so these have to be cleared
    // before it is called below.
    LeftEditor = RightEditor = nullptr;
    LeftChartEditor = nullptr;
  }
  // The sheet left open shows this series' part (built again if its page
  // went with the series edited before, or freed with it).
  TabChanged();
  if (Bar) {
    const TPageFilling Filling(CreatingForm);
    TBSplit->SetPosition(Bar->SplitSize());
    // Written directly, since the track bar's handler need not run when the position stays the
    // same.
    LSplit->SetCaption(QString::number(Bar->SplitSize()) + QStringLiteral(" %"));
    CBVert->SetChecked(Bar->GetInvVert());
    CBHoriz->SetChecked(Bar->GetInvHoriz());
    if (TChartAxis* Axis = DoubleBarAxisOf(Bar->LeftSeries()))
      ELeft->SetText(Axis->Title()->Caption());
    if (TChartAxis* Axis = DoubleBarAxisOf(Bar))
      ERight->SetText(Axis->Title()->Caption());
    const THorizAxis Axis = Bar->HorizAxis();
    // Any value other than top or bottom is shown as index 2, "Top and Bottom".
    CBHorizAxis->SetItemIndex(Axis == aTopAxis ? 0 : Axis == aBottomAxis ? 1 : 2);
  }
  TForm::DoShow();
}

// Makes the page of the open sheet once and remembers it by its pointer. DoShow calls it as well,
// because showing the form again sends no page change for a sheet that is already open.
void TDoubleHorizBarEditor::TabChanged()
{
  TTabSheet* Tab = PageControl1->ActivePage();
  if (!Bar || !Tab)
    return;
  const auto MakeBarPage = [](TTabSheet* Sheet, TChartSeries* Series) {
    // Made without owner: the sheet, its parent, frees it.
    auto* Page = new TBarSeriesEditor(nullptr);
    Page->SetAlign(alClient);
    AddFormTo(Page, Sheet, Series);
    ZuzTranslateControl(Page);
    return Page;
  };
  // LeftSeries can be null and is tested; the right half is Bar itself, already checked above.
  if (Tab == TabLeft && !LeftEditor && Bar->LeftSeries())
    LeftEditor = MakeBarPage(TabLeft, Bar->LeftSeries());
  else if (Tab == TabRight && !RightEditor)
    RightEditor = MakeBarPage(TabRight, Bar);
  else if (Tab == TabLeftChart && !LeftChartEditor && ZuzEmbedChartEditorHook() && Bar->LeftChart())
    LeftChartEditor = ZuzEmbedChartEditorHook()(TabLeftChart, Bar->LeftChart());
}
