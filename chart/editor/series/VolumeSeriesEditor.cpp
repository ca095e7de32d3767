#include "chart/editor/series/VolumeSeriesEditor.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/series/special/VolumeSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "rtl/Numbers.h"

namespace VolumeSeriesEditorLocal {

[[maybe_unused]] const TClassInfo& VolumeSeriesEditorClass =
    PublishClass<TVolumeSeriesEditor>("TVolumeSeriesEditor", "TPenDialog");

} // namespace VolumeSeriesEditorLocal

TVolumeSeriesEditor::TVolumeSeriesEditor(TComponent* AOwner) : TPenDialog(AOwner)
{
  PanelButtons->SetVisible(false);
  // The series page leaves the "Style" sheet a little lower than the pen
  // dialog's own: the style gallery is kept inside it.
  Styles->SetHeight(190);
  CBColorEach = MakeControl<TCheckBox>(TabFormat, 8, 180, 120, 19, QStringLiteral("Color &Each"));
  CBColorEach->OnClick = [this](TObject*) {
    if (TheSeries && !CreatingForm)
      TheSeries->SetColorEachPoint(CBColorEach->Checked());
    if (TheSeries)
      BColor->SetEnabled(!TheSeries->ColorEachPoint());
  };
  CBUseOrigin = MakeControl<TCheckBox>(TabFormat, 8, 206, 100, 19, QStringLiteral("&Use Origin"));
  EOrigin = MakeControl<TEdit>(TabFormat, 110, 204, 80, 21, QStringLiteral("0"));
  EOrigin->SetEnabled(false);
  CBUseOrigin->OnClick = [this](TObject*) {
    if (TheSeries && !CreatingForm)
      TheSeries->SetUseYOrigin(CBUseOrigin->Checked());
    if (TheSeries)
      EOrigin->SetEnabled(TheSeries->UseYOrigin());
  };
  EOrigin->OnChange = [this](TObject*) {
    if (TheSeries && !CreatingForm && Showing())
      TheSeries->SetYOrigin(StrToFloatDef(EOrigin->Text(), TheSeries->YOrigin()));
  };
  // The bars are drawn in the pen's colour, so a colour chosen for the pen
  // is the series' colour too.
  BColor->OnClick = [this](TObject*) {
    BColorClick();
    if (TheSeries && ThePen)
      TheSeries->SetSeriesColor(ThePen->Color());
  };
}

TVolumeSeriesEditor::~TVolumeSeriesEditor() = default;

String TVolumeSeriesEditor::ClassName() const { return QStringLiteral("TVolumeSeriesEditor"); }

void TVolumeSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TPenDialog::Notification(AComponent, Operation);
  // The pen edited is the series' own: it goes with it.
  if (ForgetFreedObject(this, TheSeries, AComponent, Operation))
    ThePen = nullptr;
}

void TVolumeSeriesEditor::DoShow()
{
  SetReference(TheSeries, EditedObject<TVolumeSeries>(this));
  // The pen is the series' own: without the series (freed under the page)
  // there is none to show.
  ThePen = TheSeries ? TheSeries->Pen() : nullptr;
  TPenDialog::DoShow();
  if (TheSeries) {
    const TPageFilling Filling(CreatingForm);
    BColor->SetEnabled(!TheSeries->ColorEachPoint());
    CBColorEach->SetChecked(TheSeries->ColorEachPoint());
    CBUseOrigin->SetChecked(TheSeries->UseYOrigin());
    EOrigin->SetText(FloatToStr(TheSeries->YOrigin()));
    EOrigin->SetEnabled(TheSeries->UseYOrigin());
  }
}
