/*
 * Edits how a function splits its source points into periods: the alignment, the way of counting
 * and the size. SetFunction loads the controls from IFunction, later edits only enable Apply, and
 * ApplyFormChanges writes everything back together. The three ways of counting are stored in two
 * properties: psRange stands for a range, and otherwise a period of 0 means all points and any
 * other a number of points.
 */
#include "chart/editor/series/ZuzFunctionEditor.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/DateTimeSteps.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzFunction.h"
#include "chart/editor/AxisIncrement.h"
#include "chart/editor/EditorForms.h"
#include "platform/FormLayout.h"
#include "platform/Published.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
[[maybe_unused]] const TClassInfo& ZuzFunctionEditorClass =
    PublishClass<TZuzFunctionEditor>("TZuzFunctionEditor", "TBaseFunctionEditor");

// The values are the positions of the items in CBStyle and are compared with ItemIndex(), so both
// must keep the same order.
enum TPeriodChoice : int32_t { pcAllPoints, pcNumPoints, pcRange };

// The first source series' X values are date-times.
bool SourceIsDateTime(const TZuzFunction* F)
{
  // Any missing link, be it the function, its series or a source that is a series, gives False.
  const TChartSeries* S = F ? F->ParentSeries() : nullptr;
  const auto* Source = S ? dynamic_cast<const TChartSeries*>(S->DataSource()) : nullptr;
  return Source && Source->XValues()->DateTime();
}
} // namespace

TZuzFunctionEditor::TZuzFunctionEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  Label1 = MakeLabel(this, 8, 12, QStringLiteral("&Alignment:"));
  // ApplyFormChanges casts the item's index to TFunctionPeriodAlign, so the items must follow the
  // order of that enum.
  CBAlign = MakeListControl<TComboFlat>(this, 110, 8, 120, 21, {"First", "Center", "Last"});
  Label1->SetFocusControl(CBAlign);
  CBAlign->OnChange = [this](TObject*) { EnableApply(); };
  Label2 = MakeLabel(this, 8, 42, QStringLiteral("&Calculate using:"));
  CBStyle =
      MakeListControl<TComboFlat>(this, 110, 38, 160, 21, {"All points", "Every number of points", "Every range"});
  Label2->SetFocusControl(CBStyle);
  CBStyle->OnChange = [this](TObject*) { CBStyleChange(); };
  Label3 = MakeLabel(this, 8, 72, QStringLiteral("&Number of points:"));
  ENum = MakeControl<TEdit>(this, 110, 68, 80, 21);
  ENum->SetText(QStringLiteral("0"));
  ENum->SetEnabled(false);
  Label3->SetFocusControl(ENum);
  ENum->OnChange = [this](TObject*) { EnableApply(); };
  BChange = MakeControl<TButton>(this, 196, 66, 75, 25, QStringLiteral("&Change..."));
  BChange->SetEnabled(false);
  BChange->OnClick = [this](TObject*) { BChangeClick(); };
}

TZuzFunctionEditor::~TZuzFunctionEditor() = default;

String TZuzFunctionEditor::ClassName() const { return QStringLiteral("TZuzFunctionEditor"); }

void TZuzFunctionEditor::EnableStyleControls()
{
  ENum->SetEnabled(CBStyle->ItemIndex() != pcAllPoints);
  BChange->SetEnabled(CBStyle->ItemIndex() == pcRange);
}

void TZuzFunctionEditor::SetFunction()
{
  if (!IFunction)
    return;
  const bool Moving = dynamic_cast<TZuzMovingFunction*>(IFunction) != nullptr;
  // A moving function is never shown as a range: with psRange and a period of 5 it shows "Every
  // number of points". A period that rounds to 0, such as 0.2, counts as all points.
  if (IFunction->PeriodStyle() == psRange && !Moving)
    CBStyle->SetItemIndex(pcRange);
  else
    CBStyle->SetItemIndex(RoundFloat(IFunction->Period()) != 0 ? pcNumPoints : pcAllPoints);
  CBAlign->SetItemIndex(IFunction->PeriodAlign());
  EnableStyleControls();
  CBStyleChange();
}

void TZuzFunctionEditor::CBStyleChange()
{
  EnableStyleControls();
  const double Period = IFunction ? IFunction->Period() : 0;
  switch (CBStyle->ItemIndex()) {
  case pcNumPoints:
    // Whole and never negative: a period of -3 shows as 0. A range, below, keeps its fraction.
    ENum->SetText(FloatToStr(RoundFloat(std::max(Period, 0.0))));
    break;
  case pcRange:
    ENum->SetText(FloatToStr(Period));
    break;
  default:
    // The empty text is read back as 0 by ApplyFormChanges, which is how all points is stored.
    ENum->SetText(String());
    break;
  }
  // SetFunction comes through here as well, when the page may not be able to take the focus yet.
  if (ENum->Enabled() && ENum->CanFocus())
    ENum->SetFocus();
  EnableApply();
}

void TZuzFunctionEditor::BChangeClick()
{
  std::unique_ptr<TAxisIncrement> Dialog = std::make_unique<TAxisIncrement>(this);
  Dialog->SetCaption(ZuzMsg_PeriodRange);
  Dialog->IsDateTime = SourceIsDateTime(IFunction);
  Dialog->IsExact = true;
  Dialog->Increment = IFunction ? IFunction->Period() : 0;
  // Derived from the increment, so it must follow the line that sets it.
  Dialog->IStep = FindDateTimeStep(Dialog->Increment);
  PositionToCenter(Dialog.get());
  ZuzTranslateControl(Dialog.get());
  // The page (and the dialog it owns) may be freed while the dialog waits.
  if (ZuzShowOwnedDialog(Dialog) == mrOk)
    ENum->SetText(FloatToStr(Dialog->Increment));
}

void TZuzFunctionEditor::ApplyFormChanges()
{
  // The close query holds the function's update open around this and the
  // writes of derived pages: an update of its own would end early and
  // recalculate once more.
  if (!IFunction)
    return;
  // With nothing selected the index is -1, which is no alignment; the function keeps its own.
  if (CBAlign->ItemIndex() >= 0)
    IFunction->SetPeriodAlign(static_cast<TFunctionPeriodAlign>(CBAlign->ItemIndex()));
  // All points is written as psNumPoints with a period of 0. Text that does not read as a number
  // also gives 0.
  IFunction->SetPeriodStyle(CBStyle->ItemIndex() == pcRange ? psRange : psNumPoints);
  IFunction->SetPeriod(StrToFloatDef(ENum->Text(), 0));
}
