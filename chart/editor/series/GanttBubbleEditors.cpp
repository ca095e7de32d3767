/*
 * Builds two editor pages that read their series from Tag. The Gantt page creates its controls
 * once in the constructor, and their handlers write straight into the series. DoShow then picks up
 * the series, copies its state into the controls and adds a pointer tab outside this page.
 * FShowing ties the two together: it is false until a series has first been loaded and again
 * during each reload, so filling the controls does not write back. The bubble page reuses the
 * pointer editor and only alters what is visible.
 */
#include "chart/editor/series/GanttBubbleEditors.h"

#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/series/GanttSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"

#include <QScopeGuard>

namespace GanttBubbleEditorsLocal {

// Initialising this reference is what runs the registration at program start; nothing reads it,
// hence maybe_unused.
[[maybe_unused]] const TClassInfo& GanttSeriesEditorClass =
    PublishClass<TGanttSeriesEditor>("TGanttSeriesEditor", "TForm");
[[maybe_unused]] const TClassInfo& BubbleSeriesEditorClass =
    PublishClass<TBubbleSeriesEditor>("TBubbleSeriesEditor", "TSeriesPointerEditor");

} // namespace GanttBubbleEditorsLocal

// ---- TGanttSeriesEditor -------------------------------------------------------------------------

TGanttSeriesEditor::TGanttSeriesEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  FInsertedFields = {&PointerForm};
  SetClientWidth(325);
  SetClientHeight(331);
  SetBorderStyle(bsSizeable);
  SetColor(clBtnFace);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 325, 331);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabCallout = AddTabSheet(PageControl1, QStringLiteral("Callout"));
  // The callout page is built only when its tab is opened with a series present. A visit without
  // one leaves CalloutForm null, so a later visit tries again.
  PageControl1->OnChange = [this](TObject*) {
    if (Gantt && PageControl1->ActivePage() == TabCallout && !CalloutForm)
      CalloutForm = TSeriesPointerEditor::InsertForm(Gantt->Callout(), TabCallout);
  };

  TLabel* LSEPointVertSizeCaption = MakeLabel(TabOptions, 8, 12, QStringLiteral("&Height:"));
  std::tie(SEPointVertSize, UDPointVertSize) = MakeEditUpDown(TabOptions, 100, 8, 50, 1, 1000);
  LSEPointVertSizeCaption->SetFocusControl(SEPointVertSize);
  SEPointVertSize->OnChange = [this](TObject*) {
    if (Gantt && FShowing)
      Gantt->Pointer()->SetVertSize(TypedUpDownValue(SEPointVertSize, UDPointVertSize));
  };
  GroupBox1 = MakeControl<TGroupBox>(TabOptions, 8, 40, 220, 52);
  BColor = MakeControl<TButtonColor>(GroupBox1, 8, 16, 90, 25, QStringLiteral("&Color..."));
  CBColorEach = MakeControl<TCheckBox>(GroupBox1, 108, 20, 100, 19, QStringLiteral("Color &Each"));
  BColor->OnClick = [this](TObject*) {
    if (!Gantt || !FShowing)
      return;
    // A colour chosen for the series means one colour for every task.
    Gantt->SetColorEachPoint(false);
    CBColorEach->SetChecked(false);
  };
  // The button's enabled state is set ahead of the FShowing test, so it follows the box even when
  // nothing may be written to the series.
  CBColorEach->OnClick = [this](TObject*) {
    BColor->SetEnabled(!CBColorEach->Checked());
    if (Gantt && FShowing)
      Gantt->SetColorEachPoint(CBColorEach->Checked());
  };
  TLabel* LTBTransparencyCaption = MakeLabel(TabOptions, 8, 104, QStringLiteral("&Transparency:"));
  TBTransparency = MakeTrackBar(TabOptions, 96, 98, 150, 28, 0, 100, 5);
  LTBTransparencyCaption->SetFocusControl(TBTransparency);
  // The track bar runs from 0 to 100, so the cast to uint8_t loses nothing: 100 fits well below
  // 255.
  TBTransparency->OnChange = [this](TObject*) {
    if (Gantt && FShowing)
      Gantt->SetTransparency(static_cast<uint8_t>(TBTransparency->Position()));
  };
  BConnLines = MakeControl<TButtonPen>(TabOptions, 8, 136, 140, 25, QStringLiteral("Co&nnecting Lines..."));
  PageControl1->SetActivePage(TabOptions);
}

TGanttSeriesEditor::~TGanttSeriesEditor() = default;

String TGanttSeriesEditor::ClassName() const { return QStringLiteral("TGanttSeriesEditor"); }

// Once the freed series is forgotten, Gantt is null and the handlers' checks turn later edits into
// no-ops.
void TGanttSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  ForgetFreedObject(this, Gantt, AComponent, Operation);
}

void TGanttSeriesEditor::DoShow()
{
  // A page shown with no series in Tag edits none: it writes nothing.
  SetReference(Gantt, EditedObject<TGanttSeries>(this));
  if (Gantt) {
    FShowing = false;
    {
      // The guard sets FShowing back to true even if a setter throws; otherwise the page would
      // stay open but ignore edits.
      const auto Done = qScopeGuard([this] { FShowing = true; });
      UDPointVertSize->SetPosition(Gantt->Pointer()->VertSize());
      CBColorEach->SetChecked(Gantt->ColorEachPoint());
      // Set directly, so the button's state does not depend on the check box's click handler
      // having run.
      BColor->SetEnabled(!Gantt->ColorEachPoint());
      TBTransparency->SetPosition(Gantt->Transparency());
      BConnLines->LinkPen(Gantt->ConnectingPen());
      BColor->LinkProperty(Gantt, QStringLiteral("SeriesColor"));
    }
    // Made once and kept for later shows. Without a parent, the page itself serves as the place to
    // insert into.
    if (!PointerForm) {
      PointerForm = ZuzInsertPointerForm(Parent() ? Parent() : static_cast<TControl*>(this), Gantt->Pointer(),
                                         ZuzMsg_GalleryGantt);
      if (PointerForm) {
        // Asks to be told when the form is freed elsewhere, so that PointerForm need not outlive
        // it unnoticed.
        PointerForm->FreeNotification(this);
        // PointerForm is held as a plain TForm, so the size controls are hidden only if it really
        // is a pointer editor. Bar height is edited on the Options tab.
        if (auto* P = dynamic_cast<TSeriesPointerEditor*>(PointerForm))
          P->HideSizeOptions();
      }
    }
  }
  TForm::DoShow();
}

// ---- TBubbleSeriesEditor ------------------------------------------------------------------------

TBubbleSeriesEditor::TBubbleSeriesEditor(TComponent* AOwner) : TSeriesPointerEditor(AOwner) {}

TBubbleSeriesEditor::~TBubbleSeriesEditor() = default;

String TBubbleSeriesEditor::ClassName() const { return QStringLiteral("TBubbleSeriesEditor"); }

void TBubbleSeriesEditor::DoShow()
{
  // The inherited show runs first, so that hiding the box has the last word on every show.
  TSeriesPointerEditor::DoShow();
  CBDrawPoint->SetVisible(false);
}
