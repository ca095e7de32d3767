/*
 * Builds and runs the settings page of a Smith series. The constructor makes the controls and
 * gives each change handler a guard, CanWrite, which is false with no series or while the controls
 * are being loaded. DoShow takes the series from Tag, loads the controls from it under that guard,
 * inserts the circled-series tab when there is none, and then builds the page of the open sheet.
 * The point, border, background and circle sheets start empty and are filled when first opened, so
 * whatever drops their contents makes the next opening build them for the current series.
 */
#include "chart/editor/series/SmithSeriesEdit.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/series/PieSeriesEditor.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/series/special/SmithSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

namespace SmithSeriesEditLocal {

// The reference is never read; it exists so that the PublishClass call runs during static
// initialisation, before a page is asked for by its class name.
[[maybe_unused]] const TClassInfo& SmithSeriesEditClass = PublishClass<TSmithSeriesEdit>("TSmithSeriesEdit", "TForm");

} // namespace SmithSeriesEditLocal

TSmithSeriesEdit::TSmithSeriesEdit(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  // The address of the field is stored, not its value: CircledForm is still null here and is set
  // by DoShow. The defaulted destructor has no code for the tab, so its release rests on this
  // entry.
  FInsertedFields = {&CircledForm};
  SetClientWidth(340);
  SetClientHeight(220);
  SetAlign(alClient);
  SetColor(clBtnFace);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 340, 220);
  PageControl1->SetAlign(alClient);
  TabSmith = AddTabSheet(PageControl1, QStringLiteral("Smith"));
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabPoint = AddTabSheet(PageControl1, QStringLiteral("Point"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabBackground = AddTabSheet(PageControl1, QStringLiteral("Background"));
  TabCircle = AddTabSheet(PageControl1, QStringLiteral("Circle"));

  CBC = MakeControl<TCheckBox>(TabSmith, 8, 12, 90, 17, QStringLiteral("&C Labels"));
  BCPen = MakeControl<TButtonPen>(TabSmith, 104, 8, 88, 25, QStringLiteral("C &Pen..."));
  BCFont = MakeControl<TButton>(TabSmith, 198, 8, 75, 25, QStringLiteral("&Font..."));
  CBR = MakeControl<TCheckBox>(TabSmith, 8, 44, 90, 17, QStringLiteral("&R Labels"));
  BRPen = MakeControl<TButtonPen>(TabSmith, 104, 40, 88, 25, QStringLiteral("R P&en..."));
  BRFont = MakeControl<TButton>(TabSmith, 198, 40, 75, 25, QStringLiteral("Fo&nt..."));
  CBColorEach = MakeControl<TCheckBox>(TabSmith, 8, 76, 100, 17, QStringLiteral("C&olor Each"));
  CBEachLine = MakeControl<TCheckBox>(TabSmith, 120, 76, 120, 17, QStringLiteral("Color Each &Line"));
  TLabel* LImag = MakeLabel(TabSmith, 8, 108, QStringLiteral("&Imag. Symbol:"));
  EImag = MakeControl<TEdit>(TabSmith, 100, 104, 60, 21);
  LImag->SetFocusControl(EImag);

  TLabel* LTranspCaption = MakeLabel(TabOptions, 8, 14, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabOptions, 92, 8, 150, 28, 0, 100, 10);
  LTranspCaption->SetFocusControl(TBTransp);
  LTransp = MakeLabel(TabOptions, 248, 14, QStringLiteral("0"));
  TLabel* LNulls = MakeLabel(TabOptions, 8, 48, QStringLiteral("Treat &nulls:"));
  // The index of an item is cast straight to TTreatNullsStyle on writing and back on loading, so
  // the order of these captions must follow that enumeration. The same holds for the "Draw Style"
  // list and TCustomSeriesDrawStyle.
  CBNulls = MakeListControl<TComboFlat>(TabOptions, 92, 44, 90, 21, {"Dont Paint", "Skip", "Ignore"});
  LNulls->SetFocusControl(CBNulls);
  CBPointerBehind = MakeControl<TCheckBox>(TabOptions, 8, 76, 130, 17, QStringLiteral("Pointer &Behind"));
  TLabel* LDrawStyle = MakeLabel(TabOptions, 8, 104, QStringLiteral("Draw &Style:"));
  CBDrawStyle = MakeListControl<TComboFlat>(TabOptions, 92, 100, 90, 21, {"Segments", "All", "Curve"});
  LDrawStyle->SetFocusControl(CBDrawStyle);

  CBC->OnClick = [this](TObject*) {
    if (CanWrite())
      Smith->SetCLabels(CBC->Checked());
  };
  CBR->OnClick = [this](TObject*) {
    if (CanWrite())
      Smith->SetRLabels(CBR->Checked());
  };
  BCFont->OnClick = [this](TObject*) {
    if (Smith)
      EditZuzFontEx(this, Smith->CLabelsFont());
  };
  BRFont->OnClick = [this](TObject*) {
    if (Smith)
      EditZuzFontEx(this, Smith->RLabelsFont());
  };
  // The enabling stands outside the guard, so "Color Each Line" follows this box even while the
  // page is being loaded and nothing may be written.
  CBColorEach->OnClick = [this](TObject*) {
    CBEachLine->SetEnabled(CBColorEach->Checked());
    if (CanWrite())
      Smith->SetColorEachPoint(CBColorEach->Checked());
  };
  CBEachLine->OnClick = [this](TObject*) {
    if (CanWrite())
      Smith->SetColorEachLine(CBEachLine->Checked());
  };
  EImag->OnChange = [this](TObject*) {
    if (CanWrite())
      Smith->SetImagSymbol(EImag->Text());
  };
  // The number beside the bar is refreshed even when writing is barred. The bar runs from 0 to
  // 100, so the cast to uint8_t loses nothing: position 70 shows "70" and writes 70.
  TBTransp->OnChange = [this](TObject*) {
    LTransp->SetCaption(QString::number(TBTransp->Position()));
    if (CanWrite())
      Smith->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
  };
  // An index of -1 means that no item is chosen; casting it would give a style outside the
  // enumeration.
  CBNulls->OnChange = [this](TObject*) {
    if (CanWrite() && CBNulls->ItemIndex() >= 0)
      Smith->SetTreatNulls(static_cast<TTreatNullsStyle>(CBNulls->ItemIndex()));
  };
  CBPointerBehind->OnClick = [this](TObject*) {
    if (CanWrite())
      Smith->SetPointerBehind(CBPointerBehind->Checked());
  };
  CBDrawStyle->OnChange = [this](TObject*) {
    if (CanWrite() && Showing() && CBDrawStyle->ItemIndex() >= 0)
      Smith->SetDrawStyle(static_cast<TCustomSeriesDrawStyle>(CBDrawStyle->ItemIndex()));
  };
  // An empty sheet is the sign that its page is still to be built. "Smith" and "Options" hold
  // controls from the constructor on, so they leave at the ControlCount test, and a part page
  // built earlier is not built a second time.
  PageControl1->OnChange = [this](TObject*) {
    TTabSheet* Tab = PageControl1->ActivePage();
    if (!Smith || !Tab || Tab->ControlCount() > 0)
      return;
    if (Tab == TabPoint)
      TSeriesPointerEditor::InsertForm(Smith->Pointer(), Tab);
    else if (Tab == TabBorder)
      TPenDialog::InsertForm(Smith->Pen(), Tab);
    else if (Tab == TabBackground)
      TBrushDialog::AddDialog(Smith->CircleBrush(), Tab);
    else if (Tab == TabCircle)
      TPenDialog::InsertForm(Smith->CirclePen(), Tab);
  };
  PageControl1->SetActivePage(TabSmith);
}

TSmithSeriesEdit::~TSmithSeriesEdit() = default;

String TSmithSeriesEdit::ClassName() const { return QStringLiteral("TSmithSeriesEdit"); }

void TSmithSeriesEdit::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  // While this page is itself being destroyed its sheets go with it, so the part pages are freed
  // here only when the series goes first and the page lives on.
  if (ForgetFreedObject(this, Smith, AComponent, Operation) && !(ComponentState() & csDestroying))
    DropPartPages();
}

void TSmithSeriesEdit::DropPartPages()
{
  // Leaves the four sheets without controls, which is what the ControlCount test in the OnChange
  // handler needs to build them again.
  FreeSheetPages({TabPoint, TabBorder, TabBackground, TabCircle}, TSheetReach::EmbeddedForms);
}

void TSmithSeriesEdit::DoShow()
{
  // The earlier series is kept because SetReference overwrites Smith. On a first show, or after
  // the earlier series was freed, Was is null and there are no part pages to drop.
  TSmithSeries* Was = Smith;
  SetReference(Smith, EditedObject<TSmithSeries>(this));
  // Shown for another series: the pages built on the earlier one's parts
  // go; the tab shown is built again for this one below.
  if (Was && Was != Smith)
    DropPartPages();
  // Must come before the CircledForm test below, so that a tab let go here can be inserted for the
  // new series during the same show.
  DropTabsOfAnotherSeries(Smith);
  if (Smith) {
    {
      // Setting a control may fire its change handler; CreatingForm makes CanWrite false for this
      // block, so loaded values are not written back. The inner braces end the filling before any
      // page is built.
      const TPageFilling Filling(CreatingForm);
      CBC->SetChecked(Smith->CLabels());
      CBR->SetChecked(Smith->RLabels());
      BCPen->LinkPen(Smith->CCirclePen());
      BRPen->LinkPen(Smith->RCirclePen());
      CBColorEach->SetChecked(Smith->ColorEachPoint());
      CBEachLine->SetChecked(Smith->ColorEachLine());
      CBEachLine->SetEnabled(Smith->ColorEachPoint());
      EImag->SetText(Smith->ImagSymbol());
      TBTransp->SetPosition(Smith->Transparency());
      LTransp->SetCaption(QString::number(Smith->Transparency()));
      CBPointerBehind->SetChecked(Smith->PointerBehind());
      CBNulls->SetItemIndex(static_cast<int32_t>(Smith->TreatNulls()));
      CBDrawStyle->SetItemIndex(static_cast<int32_t>(Smith->DrawStyle()));
    }
    // CreateForm may return null; the field then stays null and the next show tries again.
    // FreeNotification lets this page hear when the form is freed by someone else, so that the
    // pointer need not outlive it.
    if (!CircledForm) {
      CircledForm = TCircledSeriesEditor::CreateForm(this, Smith);
      if (CircledForm)
        CircledForm->FreeNotification(this);
    }
    // Called by hand because showing the page does not change the active sheet. If "Border" was
    // left open and its page was dropped above, this builds it again for the current series.
    PageControl1->OnChange(PageControl1);
  }
  TForm::DoShow();
}
