/*
 * Adds a check box for null values to the function options: SetFunction reads it from the function
 * and ApplyFormChanges writes it back, in both cases after the inherited part has run.
 */
#include "chart/editor/series/AverageFuncEditor.h"

#include "chart/core/ZuzFunction.h"
#include "platform/FormLayout.h"
#include "platform/Published.h"

namespace {
[[maybe_unused]] const TClassInfo& AverageFuncEditorClass =
    PublishClass<TAverageFuncEditor>("TAverageFuncEditor", "TZuzFunctionEditor");
} // namespace

TAverageFuncEditor::TAverageFuncEditor(TComponent* AOwner) : TZuzFunctionEditor(AOwner)
{
  CBNulls = MakeControl<TCheckBox>(this, 8, 100, 180, 17, QStringLiteral("&Include Null values"));
  // A click does not touch the function; the new state waits for ApplyFormChanges.
  CBNulls->OnClick = [this](TObject*) { EnableApply(); };
}

TAverageFuncEditor::~TAverageFuncEditor() = default;

String TAverageFuncEditor::ClassName() const { return QStringLiteral("TAverageFuncEditor"); }

void TAverageFuncEditor::SetFunction()
{
  TZuzFunctionEditor::SetFunction();
  if (IFunction)
    CBNulls->SetChecked(IFunction->IncludeNulls());
}

void TAverageFuncEditor::ApplyFormChanges()
{
  TZuzFunctionEditor::ApplyFormChanges();
  if (IFunction)
    IFunction->SetIncludeNulls(CBNulls->Checked());
}
