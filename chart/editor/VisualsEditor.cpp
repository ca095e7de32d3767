#include "chart/editor/VisualsEditor.h"

#include "chart/canvasctl/VisualEditor.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "chart/core/VisualsList.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "platform/FormLayout.h"
#include "platform/ExtCtrls.h"
#include "platform/Published.h"
#include "platform/WaitWatch.h"

namespace {

[[maybe_unused]] const TClassInfo& VisualsEditorClass = PublishClass<TVisualsEditor>("TVisualsEditor", "TForm");

} // namespace

std::function<TVisualEditor*(TComponent*)> ZuzVisualEditorClass;

// ---------------------------------------------------------------------------
// TVisualsEditor

TVisualsEditor::TVisualsEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(331);
  SetClientHeight(240);
  SetColor(clBtnFace);
  auto* Top = MakeEdgePanel(this, this, alTop, 34);
  Button3 = MakeControl<TButton>(Top, 8, 5, 80, 25, QStringLiteral("&Choose..."));
  Button3->OnClick = [this](TObject*) { ChooseClick(); };
  BClearVisual = MakeControl<TButton>(Top, 94, 5, 80, 25, QStringLiteral("C&lear"));
  BClearVisual->OnClick = [this](TObject*) { ClearClick(); };
}

TVisualsEditor::~TVisualsEditor() = default;

String TVisualsEditor::ClassName() const { return QStringLiteral("TVisualsEditor"); }

bool ZuzShowsVisualTab(const TCustomAxisPanel* AChart)
{
  const auto* Chart = dynamic_cast<const TCustomChart*>(AChart);
  return ZuzVisualBlockChooser && Chart && Chart->Form3DClass();
}

bool TVisualsEditor::ModalShow(TComponent* AOwner, TVisualsList* AVisuals)
{
  std::unique_ptr<TVisualsEditor> E(new TVisualsEditor(AOwner));
  E->SetTag(reinterpret_cast<intptr_t>(AVisuals));
  return ZuzShowOwnedDialog(E) == mrOk;
}

void TVisualsEditor::DoShow()
{
  EditVisuals(EditedObject<TVisualsList>(this));
  TForm::DoShow();
}

void TVisualsEditor::EditVisuals(TVisualsList* AVisuals)
{
  SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(AVisuals)));
  Visuals = AVisuals;
  WatchEditedObject(FSeriesWatch, Visuals ? Visuals->Series() : nullptr, [this] {
    Visuals = nullptr;
    BClearVisual->SetEnabled(false);
  });
  EnableClear();
}

void TVisualsEditor::EnableClear()
{
  TVisualBlock* Template = Visuals ? Visuals->Template() : nullptr;
  BClearVisual->SetEnabled(Template);
  if (!Template) {
    // No template (another list, or one without): nothing left to edit.
    delete IEditor;
    IEditor = nullptr;
    return;
  }
  if (IEditor) {
    IEditor->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(Template)));
    IEditor->RefreshBlock(Template);
  } else if (ZuzVisualEditorClass) {
    IEditor = ZuzVisualEditorClass(this);
    if (IEditor) {
      IEditor->SetAlign(alClient);
      AddFormTo(IEditor, this, Template);
      IEditor->RefreshBlock(Template);
      // A changed template makes the per-point blocks stale.
      IEditor->OnDirty = [this](TVisualEditor*) {
        if (Visuals)
          Visuals->Clear();
      };
    }
  }
}

void TVisualsEditor::ChooseClick()
{
  if (!ZuzVisualBlockChooser || !Visuals)
    return;
  // The chooser waits for the user: program code may free this editor,
  // the series with its list or the old template meanwhile, or point the
  // editor at another list. The choice is for the list asked about only.
  TVisualsList* Asked = Visuals;
  const TWaitWatch Lives(this);
  TVisualBlock* B = ZuzVisualBlockChooser(this, Asked->Series(), Asked->Template());
  if (Lives.Freed() || Visuals != Asked || !B)
    return;
  // The template replaced now is the one freed: one freed meanwhile is gone
  // from the list already (and its address may be the new block's).
  TVisualBlock* Old = Visuals->Template();
  Visuals->SetTemplate(B);
  // The chooser may hand back the block it was given: that one stays.
  if (Old != B)
    delete Old;
  FireNotify(OnChangedVisual, this);
  EnableClear();
}

void TVisualsEditor::ClearClick()
{
  if (!Visuals)
    return;
  Visuals->SetTemplate(nullptr);
  FireNotify(OnChangedVisual, this);
  BClearVisual->SetEnabled(false);
  delete IEditor;
  IEditor = nullptr;
}
