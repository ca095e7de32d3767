/*
 * Edits a 3D point series taken from the form's Tag, and adds the pages for its pointer and its
 * grid colours next to its own. FShowing gates the writing: it is false from construction until
 * the first show has filled the controls, and again during each later filling. The two pen tabs
 * are filled by the page control's change handler, which DoShow also calls directly. When the
 * series is replaced or freed, those pen pages go, while the pointer page is kept and aimed at the
 * new series.
 */
#include "chart/editor/series/Point3DSeriesEditor.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/series/ControlPosition.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/series/surface/Point3DSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

#include <cmath>

namespace Point3DSeriesEditorLocal {

[[maybe_unused]] const TClassInfo& Point3DSeriesEditorClass =
    PublishClass<TPoint3DSeriesEditor>("TPoint3DSeriesEditor", "TForm");

} // namespace Point3DSeriesEditorLocal

TPoint3DSeriesEditor::TPoint3DSeriesEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  // The base class gets the addresses of the two fields, not their values: both are still null
  // here and are set during the first show.
  FInsertedFields = {&PointerForm, &Grid3DForm};
  SetClientWidth(300);
  SetClientHeight(180);
  SetAlign(alClient);
  SetColor(clBtnFace);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 300, 180);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabLine = AddTabSheet(PageControl1, QStringLiteral("Line"));
  TabBaseLine = AddTabSheet(PageControl1, QStringLiteral("Base Line"));

  MakeLabel(TabOptions, 8, 12, QStringLiteral("Depth:"));
  std::tie(SEPointDepth, UDPointDepth) = MakeEditUpDown(TabOptions, 60, 8, 40, 0, 100);
  GPLine = MakeControl<TGroupBox>(TabOptions, 8, 40, 220, 52);
  BColor = MakeControl<TButtonColor>(GPLine, 8, 16, 90, 25, QStringLiteral("&Color..."));
  CBColorEach = MakeControl<TCheckBox>(GPLine, 108, 20, 100, 17, QStringLiteral("Color &Each"));
  TLabel* LTransp = MakeLabel(TabOptions, 8, 106, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabOptions, 90, 100, 150, 28, 0, 100, 10);
  LTransp->SetFocusControl(TBTransp);

  // The depth is a fraction the whole-number edit cannot show: it is
  // written only when the user changes it, never by loading the page.
  SEPointDepth->OnChange = [this](TObject*) {
    if (TheSeries && FShowing && Showing())
      TheSeries->SetDepthSize(TypedUpDownValue(SEPointDepth, UDPointDepth));
  };
  // The colour button is switched before the check on FShowing, so it follows the box during a
  // filling too; only the write to the series is held back.
  CBColorEach->OnClick = [this](TObject*) {
    BColor->SetEnabled(!CBColorEach->Checked());
    if (TheSeries && FShowing)
      TheSeries->SetColorEachPoint(CBColorEach->Checked());
  };
  TBTransp->OnChange = [this](TObject*) {
    if (TheSeries && FShowing)
      TheSeries->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
  };
  // Each pen page is made once per series. With no series the tab stays empty until DoShow runs
  // this again.
  PageControl1->OnChange = [this](TObject*) {
    TTabSheet* Tab = PageControl1->ActivePage();
    if (!TheSeries)
      return;
    if (Tab == TabLine)
      InsertPenPageOnce(Tab, TheSeries->LinePen());
    else if (Tab == TabBaseLine)
      InsertPenPageOnce(Tab, TheSeries->BaseLine());
  };
  PageControl1->SetActivePage(TabOptions);
}

TPoint3DSeriesEditor::~TPoint3DSeriesEditor() = default;

String TPoint3DSeriesEditor::ClassName() const { return QStringLiteral("TPoint3DSeriesEditor"); }

void TPoint3DSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  // During the form's own destruction the sheets are left alone, as they are being torn down with
  // it.
  if (ForgetFreedObject(this, TheSeries, AComponent, Operation) && !(ComponentState() & csDestroying))
    DropPartPages();
}

void TPoint3DSeriesEditor::DropPartPages() { FreeSheetPages({TabLine, TabBaseLine}, TSheetReach::EmbeddedForms); }

void TPoint3DSeriesEditor::DoShow()
{
  // A page shown with no series in Tag edits none: it writes nothing.
  TPoint3DSeries* Was = TheSeries;
  SetReference(TheSeries, EditedObject<TPoint3DSeries>(this));
  // Shown for another series: the pages built on the earlier one's parts
  // go; the tab shown is built again for this one below.
  if (Was && Was != TheSeries)
    DropPartPages();
  if (TheSeries) {
    // Must come before the first control is set. A depth of 2.5 would otherwise be written back as
    // the whole number the up-down shows.
    FShowing = false;
    UDPointDepth->SetPosition(ControlPosition(TheSeries->DepthSize()));
    CBColorEach->SetChecked(TheSeries->ColorEachPoint());
    TBTransp->SetPosition(TheSeries->Transparency());
    BColor->LinkProperty(TheSeries, QStringLiteral("SeriesColor"));
    // Repeats what the click handler does, because a box that already had the right state may
    // raise no click.
    BColor->SetEnabled(!TheSeries->ColorEachPoint());
    // Tag holds the address as a TObject pointer turned into an integer. The comparison and SetTag
    // below need the same conversion, since a pointer to a derived class can have a different
    // address.
    auto* const Pointer = static_cast<TObject*>(TheSeries->Pointer());
    if (!PointerForm) {
      // The pointer page goes beside this page when it has a parent; a page standing alone takes
      // it in itself.
      PointerForm = ZuzInsertPointerForm(Parent() ? Parent() : static_cast<TControl*>(this), TheSeries->Pointer(),
                                         ZuzMsg_GalleryPoint);
      if (PointerForm)
        PointerForm->FreeNotification(this);
    } else if (auto* Shown = dynamic_cast<TSeriesPointerEditor*>(PointerForm);
               Shown && Shown->Tag() != reinterpret_cast<intptr_t>(Pointer)) {
      // Shown for another series: the "Point" tab edits its pointer.
      Shown->SetTag(reinterpret_cast<intptr_t>(Pointer));
      Shown->FormShow();
    }
    ShowGrid3DTab(Grid3DForm, TheSeries, true);
    // Called by hand because the open tab has not changed, yet its pen page may just have been
    // dropped with the former series.
    PageControl1->OnChange(PageControl1);
    FShowing = true;
  }
  DropTabsShownWithNone(Was, TheSeries);
  TForm::DoShow();
}
