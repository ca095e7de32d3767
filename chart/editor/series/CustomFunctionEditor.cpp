/*
 * Carries three numbers between text boxes and a function: the start X, the step and the point
 * count. SetFunction and ApplyFormChanges each look the function up again by cast, so both do
 * nothing for a function of another class. Typing only calls EnableApply; the function itself
 * changes in ApplyFormChanges.
 */
#include "chart/editor/series/CustomFunctionEditor.h"

#include "chart/series/BasicFunctions.h"
#include "platform/FormLayout.h"
#include "platform/Published.h"
#include "rtl/Numbers.h"

#include <QScopeGuard>

namespace {
[[maybe_unused]] const TClassInfo& CustomFunctionEditorClass =
    PublishClass<TCustomFunctionEditor>("TCustomFunctionEditor", "TBaseFunctionEditor");
} // namespace

TCustomFunctionEditor::TCustomFunctionEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  Label1 = MakeLabel(this, 8, 12, QStringLiteral("&Start X:"));
  EStart = MakeControl<TEdit>(this, 90, 8, 100, 21);
  EStart->SetText(QStringLiteral("0"));
  Label2 = MakeLabel(this, 8, 42, QStringLiteral("S&tep:"));
  EStep = MakeControl<TEdit>(this, 90, 38, 100, 21);
  EStep->SetText(QStringLiteral("1"));
  Label3 = MakeLabel(this, 8, 72, QStringLiteral("&Num. points:"));
  ENum = MakeControl<TEdit>(this, 90, 68, 100, 21);
  ENum->SetText(QStringLiteral("100"));
  Label1->SetFocusControl(EStart);
  Label2->SetFocusControl(EStep);
  Label3->SetFocusControl(ENum);
  // Attached after the default texts are set, so filling in 0, 1 and 100 above cannot reach
  // EnableApply.
  for (TEdit* E : {EStart, EStep, ENum})
    E->OnChange = [this](TObject*) { EnableApply(); };
}

TCustomFunctionEditor::~TCustomFunctionEditor() = default;

String TCustomFunctionEditor::ClassName() const { return QStringLiteral("TCustomFunctionEditor"); }

void TCustomFunctionEditor::SetFunction()
{
  auto* F = dynamic_cast<TCustomZuzFunction*>(IFunction);
  if (!F)
    return;
  EStart->SetText(FloatToStr(F->StartX()));
  EStep->SetText(FloatToStr(F->Period()));
  ENum->SetText(QString::number(F->NumPoints()));
}

void TCustomFunctionEditor::ApplyFormChanges()
{
  auto* F = dynamic_cast<TCustomZuzFunction*>(IFunction);
  if (!F)
    return;
  // Every text is read before the function changes.
  const double Start = StrToFloat(EStart->Text());
  const double Step = StrToFloat(EStep->Text());
  const int32_t Num = StrToInt(ENum->Text());
  F->BeginUpdate();
  // The guard ends the update on every way out, also when a setter throws, so the BeginUpdate
  // above always gets its EndUpdate.
  const auto End = qScopeGuard([F] { F->EndUpdate(); });
  F->SetStartX(Start);
  F->SetPeriod(Step);
  F->SetNumPoints(Num);
}
