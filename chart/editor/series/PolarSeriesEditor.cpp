/*
 * Builds a settings page for a polar series, copies the series' values into its controls and
 * writes each change straight back. The constructor creates controls and handlers while Polar is
 * still null; FormShow then fetches the series, fills the controls with CreatingForm set, and
 * inserts the circled and pointer tabs. Handlers ask CanWrite or CanWriteShowing first, so filling
 * does not write back. The pen, brush and label format editors are built by PageChange when their
 * sheet is first active, and DropPartPages removes them once the series changes or is freed.
 */
#include "chart/editor/series/PolarSeriesEditor.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/series/PieSeriesEditor.h"
#include "chart/series/special/PolarSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"

namespace PolarSeriesEditorLocal {

// Nothing here reads this reference; it exists so that its initialiser registers the class by name
// during static initialisation.
[[maybe_unused]] const TClassInfo& PolarSeriesEditorClass =
    PublishClass<TPolarSeriesEditor>("TPolarSeriesEditor", "TForm");

} // namespace PolarSeriesEditorLocal

TPolarSeriesEditor::TPolarSeriesEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  SetClientWidth(360);
  SetClientHeight(250);
  SetAlign(alClient);
  SetColor(clBtnFace);
  // Addresses of the fields, not their values, because both forms are still null here and are only
  // created in FormShow.
  FInsertedFields = {&FCircledForm, &PointerForm};
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 360, 250);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabPen = AddTabSheet(PageControl1, QStringLiteral("Pen"));
  TabLabels = AddTabSheet(PageControl1, QStringLiteral("Labels"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  TabBackground = AddTabSheet(PageControl1, QStringLiteral("Background"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));

  // ---- Options ----
  CBClose = MakeControl<TCheckBox>(TabOptions, 8, 8, 110, 17, QStringLiteral("C&lose Circle"));
  CBClose->SetChecked(true);
  TLabel* LAngleInc = MakeLabel(TabOptions, 8, 36, QStringLiteral("Angle &Increment:"));
  SEAngleInc = MakeControl<TEdit>(TabOptions, 112, 32, 60, 21);
  LAngleInc->SetFocusControl(SEAngleInc);
  LRadiusInc = MakeLabel(TabOptions, 8, 64, QStringLiteral("&Radius Increment:"));
  SERadiusInc = MakeControl<TEdit>(TabOptions, 112, 60, 60, 21);
  LRadiusInc->SetFocusControl(SERadiusInc);
  BColor = MakeControl<TButtonColor>(TabOptions, 190, 4, 86, 25, QStringLiteral("Color..."));
  CBDefColor = MakeControl<TCheckBox>(TabOptions, 276, 8, 76, 17, QStringLiteral("&Default"));
  CBColorEach = MakeControl<TCheckBox>(TabOptions, 190, 34, 120, 17, QStringLiteral("Color &Each"));
  CBEachLine = MakeControl<TCheckBox>(TabOptions, 190, 54, 130, 17, QStringLiteral("Color Each &Line"));
  CBPointerBehind = MakeControl<TCheckBox>(TabOptions, 190, 74, 130, 17, QStringLiteral("Pointer &Behind"));
  LNulls = MakeLabel(TabOptions, 8, 96, QStringLiteral("Treat &nulls:"));
  // The items stand in the order of TTreatNullsStyle: the handler casts ItemIndex to the enum and
  // FormShow casts it back, so reordering the list would write the wrong style.
  CBNulls = MakeListControl<TComboFlat>(TabOptions, 112, 92, 90, 21, {"Dont Paint", "Skip", "Ignore"});
  LNulls->SetFocusControl(CBNulls);
  LDrawStyle = MakeLabel(TabOptions, 8, 124, QStringLiteral("Draw &Style:"));
  // Same rule as for the nulls list, here with TCustomSeriesDrawStyle: index and enum value must
  // agree.
  CBDrawStyle = MakeListControl<TComboFlat>(TabOptions, 112, 120, 90, 21, {"Segments", "All", "Curve"});
  LDrawStyle->SetFocusControl(CBDrawStyle);
  TLabel* LTranspCaption = MakeLabel(TabOptions, 8, 160, QStringLiteral("&Transparency:"));
  // The range 0 to 100 also keeps the handler's cast to uint8_t free of overflow.
  TBTransp = MakeTrackBar(TabOptions, 92, 154, 150, 28, 0, 100, 10);
  LTranspCaption->SetFocusControl(TBTransp);
  TBTransp->SetPageSize(5);
  LTransp = MakeLabel(TabOptions, 248, 160, QStringLiteral("0 %"));

  // ---- Labels ----
  PageLabels = MakeControl<TPageControl>(TabLabels, 0, 0, 350, 220);
  PageLabels->SetAlign(alClient);
  TabLabelsOptions = AddTabSheet(PageLabels, QStringLiteral("Options"));
  TabLabelsFormat = AddTabSheet(PageLabels, QStringLiteral("Format"));
  CBAngleLabels = MakeControl<TCheckBox>(TabLabelsOptions, 8, 8, 100, 17, QStringLiteral("&Visible"));
  CBLabelsRot = MakeControl<TCheckBox>(TabLabelsOptions, 8, 30, 100, 17, QStringLiteral("R&otated"));
  CBClockWise = MakeControl<TCheckBox>(TabLabelsOptions, 8, 52, 100, 17, QStringLiteral("ClockWise"));
  CBInside = MakeControl<TCheckBox>(TabLabelsOptions, 8, 74, 100, 17, QStringLiteral("I&nside"));
  CBAntiOverlap = MakeControl<TCheckBox>(TabLabelsOptions, 8, 96, 110, 17, QStringLiteral("&Anti-overlap"));
  std::tie(EMargin, UDMargin) =
      MakeLabelledEditUpDown(TabLabelsOptions, 8, 120, QStringLiteral("&Margin %:"), 64, -200, 200);
  PageLabels->SetActivePage(TabLabelsOptions);

  CBClose->OnClick = [this](TObject*) {
    if (CanWrite())
      Polar->SetCloseCircle(CBClose->Checked());
  };
  // Half-typed or foreign text leaves the increment as it is.
  SEAngleInc->OnChange = [this](TObject*) {
    if (CanWriteShowing())
      Polar->SetAngleIncrement(StrToFloatDef(SEAngleInc->Text(), Polar->AngleIncrement()));
  };
  SERadiusInc->OnChange = [this](TObject*) {
    if (CanWriteShowing())
      Polar->SetRadiusIncrement(StrToFloatDef(SERadiusInc->Text(), Polar->RadiusIncrement()));
  };
  // The colour itself is tied to the button by LinkProperty in FormShow; the click only has to
  // bring the "Default" box in line with it.
  BColor->OnClick = [this](TObject*) { CheckDefaultColor(); };
  // The box works in one direction: ticking it drops the series' own colour and disables the box,
  // and CheckDefaultColor enables it again once a colour of its own is stored. Unticking writes
  // nothing.
  CBDefColor->OnClick = [this](TObject*) {
    if (!CanWrite() || !CBDefColor->Checked())
      return;
    Polar->SetDefaultColor();
    BColor->Repaint();
    CBDefColor->SetEnabled(false);
  };
  CBColorEach->OnClick = [this](TObject*) {
    if (!CanWrite())
      return;
    Polar->SetColorEachPoint(CBColorEach->Checked());
    // Read back from the series rather than from the box, so the dependent box follows what the
    // series really holds.
    CBEachLine->SetEnabled(Polar->ColorEachPoint());
  };
  CBEachLine->OnClick = [this](TObject*) {
    if (CanWrite())
      Polar->SetColorEachLine(CBEachLine->Checked());
  };
  CBPointerBehind->OnClick = [this](TObject*) {
    if (CanWrite())
      Polar->SetPointerBehind(CBPointerBehind->Checked());
  };
  CBNulls->OnChange = [this](TObject*) {
    // ItemIndex is -1 when no item is selected, which must not be cast to the enum.
    if (CanWrite() && CBNulls->ItemIndex() >= 0)
      Polar->SetTreatNulls(static_cast<TTreatNullsStyle>(CBNulls->ItemIndex()));
  };
  CBDrawStyle->OnChange = [this](TObject*) {
    if (CanWriteShowing() && CBDrawStyle->ItemIndex() >= 0)
      Polar->SetDrawStyle(static_cast<TCustomSeriesDrawStyle>(CBDrawStyle->ItemIndex()));
  };
  TBTransp->OnChange = [this](TObject*) {
    if (CanWriteShowing())
      Polar->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
    // Outside the write guard, so the caption is refreshed even when nothing may be written. It
    // shows the series' value, not the slider's: a stored 35 reads "35 %".
    if (Polar)
      LTransp->SetCaption(QString::number(Polar->Transparency()) + QStringLiteral(" %"));
  };
  CBAngleLabels->OnClick = [this](TObject*) {
    if (CanWrite())
      Polar->AngleLabels()->SetVisible(CBAngleLabels->Checked());
    // Runs without a series too, since it depends on the boxes alone.
    EnableLabels();
  };
  // Wires one check box to one bool setter of the angle labels. Box and Set are captured by copy
  // because the handler outlives this constructor's locals.
  const auto LabelsBox = [this](TCheckBox* Box, void (TPolarLabels::*Set)(bool)) {
    Box->OnClick = [this, Box, Set](TObject*) {
      if (CanWrite())
        (Polar->AngleLabels()->*Set)(Box->Checked());
    };
  };
  LabelsBox(CBLabelsRot, &TPolarLabels::SetRotated);
  LabelsBox(CBClockWise, &TPolarLabels::SetClockWise);
  LabelsBox(CBInside, &TPolarLabels::SetInside);
  LabelsBox(CBAntiOverlap, &TPolarLabels::SetAntiOverlap);
  EMargin->OnChange = [this](TObject*) {
    if (CanWriteShowing())
      Polar->AngleLabels()->SetMargin(TypedUpDownValue(EMargin, UDMargin));
  };
  PageControl1->OnChange = [this](TObject*) {
    if (TTabSheet* Tab = PageControl1->ActivePage())
      PageChange(Tab);
  };
  PageLabels->OnChange = [this](TObject*) {
    if (TTabSheet* Tab = PageLabels->ActivePage())
      PageChange(Tab);
  };
  // Polar is null at this point, so even if this reaches PageChange, no sub-editor is built.
  PageControl1->SetActivePage(TabOptions);
}

TPolarSeriesEditor::~TPolarSeriesEditor() = default;

String TPolarSeriesEditor::ClassName() const { return QStringLiteral("TPolarSeriesEditor"); }

TCustomPolarSeries* TPolarSeriesEditor::CreatePolar() { return EditedObject<TCustomPolarSeries>(this); }

void TPolarSeriesEditor::EnableLabels()
{
  CBLabelsRot->SetEnabled(CBAngleLabels->Checked());
  CBClockWise->SetEnabled(CBAngleLabels->Checked());
}

// The colour counts as default when the series stores none. The box is then ticked and disabled;
// with a stored colour it is unticked and enabled, ready to reset it.
void TPolarSeriesEditor::CheckDefaultColor()
{
  if (!Polar)
    return;
  const bool Default = !Polar->IsColorStored();
  {
    // Ticking the box can run its OnClick, which would call SetDefaultColor; the flag makes that
    // handler return early.
    const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
    CBDefColor->SetChecked(Default);
  }
  CBDefColor->SetEnabled(!Default);
}

void TPolarSeriesEditor::PageChange(TTabSheet* Tab)
{
  // A sheet that holds controls is taken as built, so coming back to a tab keeps its editor. This
  // is why DropPartPages has to empty the sheets: a leftover form would stay bound to the earlier
  // series.
  if (!Polar || Tab->ControlCount() > 0)
    return;
  if (Tab == TabPen)
    TPenDialog::InsertForm(Polar->Pen(), Tab);
  else if (Tab == TabPattern)
    TBrushDialog::AddDialog(Polar->Brush(), Tab);
  else if (Tab == TabBackground)
    TBrushDialog::AddDialog(Polar->CircleBrush(), Tab);
  else if (Tab == TabBorder)
    TPenDialog::InsertForm(Polar->CirclePen(), Tab);
  else if (Tab == TabLabelsFormat)
    TFormZuzShape::CreateForm(this, Polar->AngleLabels(), Tab);
}

void TPolarSeriesEditor::DoShow()
{
  // Runs first, so that Polar and the controls are set before the base class handles the show.
  FormShow();
  TForm::DoShow();
}

// Dropping the pages here also covers a new series allocated at the freed one's address: FPartsFor
// would equal Polar in FormShow and the stale pages would not be dropped there. While the page
// itself is being destroyed the drop is skipped, as its sheets may be going too.
void TPolarSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  // The series freed (while a colour dialog of the page waits, say): the
  // handlers find none, and the pages built on its parts (the sheets the
  // polar contour page was lent among them) go with it.
  if (ForgetFreedObject(this, Polar, AComponent, Operation) && !(ComponentState() & csDestroying))
    DropPartPages();
}

void TPolarSeriesEditor::FormShow()
{
  SetReference(Polar, CreatePolar());
  // Shown for another series (the one before maybe freed since): the pages
  // built on the earlier one's parts go; the tab shown is built again for
  // this one below.
  if (FPartsFor && FPartsFor != Polar)
    DropPartPages();
  // Has to come before the null tests further down, which insert the circled and pointer tabs only
  // where their field is null.
  DropTabsOfAnotherSeries(Polar);
  FPartsFor = Polar;
  if (!Polar)
    return;
  {
    // Setting text or positions can run the OnChange handlers; without the flag an increment would
    // be parsed back from its displayed text and written to the series.
    const TPageFilling Filling(CreatingForm);
    CBClose->SetChecked(Polar->CloseCircle());
    SEAngleInc->SetText(FloatToStr(Polar->AngleIncrement()));
    SERadiusInc->SetText(FloatToStr(Polar->RadiusIncrement()));
    TPolarLabels* Labels = Polar->AngleLabels();
    UDMargin->SetPosition(Labels->Margin());
    CBClockWise->SetChecked(Labels->ClockWise());
    CBAngleLabels->SetChecked(Labels->Visible());
    CBLabelsRot->SetChecked(Labels->Rotated());
    CBInside->SetChecked(Labels->Inside());
    CBAntiOverlap->SetChecked(Labels->AntiOverlap());
    TBTransp->SetPosition(Polar->Transparency());
    LTransp->SetCaption(QString::number(Polar->Transparency()) + QStringLiteral(" %"));
    CBColorEach->SetChecked(Polar->ColorEachPoint());
    CBEachLine->SetChecked(Polar->ColorEachLine());
    CBEachLine->SetEnabled(Polar->ColorEachPoint());
    CBPointerBehind->SetChecked(Polar->PointerBehind());
    CBNulls->SetItemIndex(static_cast<int32_t>(Polar->TreatNulls()));
    CBDrawStyle->SetItemIndex(static_cast<int32_t>(Polar->DrawStyle()));
    // The property is found by its name, so this string must match the one the series publishes.
    BColor->LinkProperty(Polar, QStringLiteral("SeriesColor"));
  }
  CheckDefaultColor();
  // Called explicitly because a box set to the state it already has runs no OnClick: with hidden
  // labels "&Visible" may stay unticked throughout, and the dependent boxes would remain enabled.
  EnableLabels();
  if (!FCircledForm) {
    FCircledForm = TCircledSeriesEditor::CreateForm(this, Polar);
    // Asks for a notification when the form is freed, as it can go before this page does.
    if (FCircledForm)
      FCircledForm->FreeNotification(this);
  }
  if (!PointerForm)
    PointerForm = InsertPointerTab(Polar->Pointer(), ZuzMsg_GalleryPoint);
  // The sheets already in front get no OnChange, so their editors are built here. Both page
  // controls are visited, since the format sheet can be the active one inside "Labels".
  for (TPageControl* Pages : {PageControl1, PageLabels})
    if (TTabSheet* Tab = Pages->ActivePage())
      PageChange(Tab);
}

// The list has to name each sheet that PageChange fills. "Options" and the label options are left
// out because their controls belong to the page and are simply refilled.
void TPolarSeriesEditor::DropPartPages()
{
  FreeSheetPages({TabPen, TabPattern, TabBackground, TabBorder, TabLabelsFormat}, TSheetReach::EmbeddedForms);
}
