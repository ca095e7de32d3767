/*
 * Edits the arrows of a 3D vector series and writes each change straight to it. DoShow takes the
 * series from Tag, links the two buttons to the arrow pens and fills the controls; the handlers
 * made in the constructor carry later edits back. FShowing keeps the two directions apart: it is
 * down until a first show with a series and while a show fills the controls, so that filling them
 * is not taken for an edit.
 */
#include "chart/editor/series/VectorSeriesEditor.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/series/surface/Vector3DSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/FormLayout.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

#include <utility>

namespace VectorSeriesEditorLocal {

// Nothing reads this reference: it is there so that PublishClass runs during static
// initialisation.
[[maybe_unused]] const TClassInfo& VectorSeriesEditorClass =
    PublishClass<TVectorSeriesEditor>("TVectorSeriesEditor", "TForm");

} // namespace VectorSeriesEditorLocal

TVectorSeriesEditor::TVectorSeriesEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  // The field's address is handed over, not its value: the form is still null here and comes with
  // the first show.
  FInsertedFields = {&Grid3DForm};
  SetClientWidth(280);
  SetClientHeight(130);
  SetBorderStyle(bsSizeable);
  SetColor(clBtnFace);
  BStart = MakeControl<TButtonPen>(this, 8, 8, 90, 25, QStringLiteral("&Start..."));
  CBStart = MakeControl<TCheckBox>(this, 108, 12, 110, 17, QStringLiteral("Default color"));
  BEnd = MakeControl<TButtonPen>(this, 8, 40, 90, 25, QStringLiteral("&End..."));
  CBEnd = MakeControl<TCheckBox>(this, 108, 44, 110, 17, QStringLiteral("Default color"));
  std::tie(Edit1, UDWidth) = MakeLabelledEditUpDown(this, 8, 74, QStringLiteral("Arrow &Width:"), 80, 1, 1000);
  std::tie(Edit2, UDHeight) = MakeLabelledEditUpDown(this, 8, 102, QStringLiteral("Arrow &Height:"), 80, 1, 1000);
  // Set before the handlers below exist and while Vector is null, so the starting 4 reaches no
  // series.
  UDWidth->SetPosition(4);
  UDHeight->SetPosition(4);

  Edit1->OnChange = [this](TObject*) {
    if (Vector && FShowing && Showing())
      Vector->SetArrowWidth(TypedUpDownValue(Edit1, UDWidth));
  };
  Edit2->OnChange = [this](TObject*) {
    if (Vector && FShowing && Showing())
      Vector->SetArrowHeight(TypedUpDownValue(Edit2, UDHeight));
  };
  // A "Default color" box gives its arrow the series' colour; unticked,
  // the arrow turns black.
  const auto DefaultColor = [this](TCheckBox* Box, TButtonPen* Button, bool Start) {
    Box->OnClick = [this, Box, Button, Start](TObject*) {
      if (!Vector || !FShowing)
        return;
      // The cast gives both branches of the conditional the type TZuzPen*.
      TZuzPen* Pen = Start ? static_cast<TZuzPen*>(Vector->StartArrow()) : Vector->EndArrow();
      Pen->SetColor(Box->Checked() ? clDefault : clBlack);
      Button->Repaint();
    };
    // A colour given in the arrow's pen editor (OK) shows in the box; the
    // box's own handler stays quiet, which would make the arrow black.
    Button->OnClick = [this, Box, Button](TObject*) {
      if (!Vector || !Button->GetPen())
        return;
      // The former value is put back, not simply true, so a page that was quiet before stays
      // quiet.
      const bool Was = std::exchange(FShowing, false);
      Box->SetChecked(Button->GetPen()->Color() == clDefault);
      FShowing = Was;
    };
  };
  DefaultColor(CBStart, BStart, true);
  DefaultColor(CBEnd, BEnd, false);
}

TVectorSeriesEditor::~TVectorSeriesEditor() = default;

String TVectorSeriesEditor::ClassName() const { return QStringLiteral("TVectorSeriesEditor"); }

void TVectorSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  ForgetFreedObject(this, Vector, AComponent, Operation);
}

void TVectorSeriesEditor::DoShow()
{
  // A page shown with no series in Tag edits none: it writes nothing.
  TVector3DSeries* Was = Vector;
  SetReference(Vector, EditedObject<TVector3DSeries>(this));
  if (Vector) {
    // An earlier show has left the flag up. It must go down before the positions are set, or the
    // edits' handlers could write half-filled controls back into the series.
    FShowing = false;
    BStart->LinkPen(Vector->StartArrow());
    BEnd->LinkPen(Vector->EndArrow());
    UDHeight->SetPosition(Vector->ArrowHeight());
    UDWidth->SetPosition(Vector->ArrowWidth());
    CBStart->SetChecked(Vector->StartArrow()->Color() == clDefault);
    CBEnd->SetChecked(Vector->EndArrow()->Color() == clDefault);
    // Its colour page is shown again only for another series.
    ShowGrid3DTab(Grid3DForm, Vector, Was && Was != Vector);
    FShowing = true;
  }
  // Outside the block above, so that it also runs when the page has just lost its series.
  DropTabsShownWithNone(Was, Vector);
  TForm::DoShow();
}
