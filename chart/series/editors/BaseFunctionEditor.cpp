/*
 * Carries a function's settings into an options page on show and back out on the close query.
 * FormShow takes the function pointer from Tag and calls SetFunction; FormCloseQuery makes a
 * function if the host can give a class for it, calls ApplyFormChanges and attaches the function
 * to a series that has none. The host is the TZuzFuncEditor that owns the form, so a page with
 * another owner skips the making and the attaching.
 */
#include "chart/series/editors/BaseFunctionEditor.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/ZuzFunction.h"
#include "chart/editor/EditorForms.h"
#include "chart/series/editors/ZuzFuncEditor.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Published.h"

#include <QScopeGuard>

namespace {
[[maybe_unused]] const TClassInfo& BaseFunctionEditorClass =
    PublishClass<TBaseFunctionEditor>("TBaseFunctionEditor", "TForm");
} // namespace

TBaseFunctionEditor::TBaseFunctionEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(300);
  SetClientHeight(160);
  SetAlign(alClient);
  PanelButtons = MakeEdgePanel(this, this, alBottom, 36);
  PanelButtons->SetVisible(false);
  Button1 = MakeOkButton(PanelButtons, 128, 6);
  Button1->SetModalResult(mrOk);
  Button2 = MakeCancelButton(PanelButtons, 210, 6);
  Button2->SetModalResult(mrCancel);
  OnShow = [this](TObject*) { FormShow(); };
  OnCloseQuery = [this](TObject*, bool& CanClose) { FormCloseQuery(CanClose); };
}

TBaseFunctionEditor::~TBaseFunctionEditor() = default;

String TBaseFunctionEditor::ClassName() const { return QStringLiteral("TBaseFunctionEditor"); }

TZuzFuncEditor* TBaseFunctionEditor::Host() const { return dynamic_cast<TZuzFuncEditor*>(Owner()); }

TChartSeries* TBaseFunctionEditor::Series() const { return Host() ? Host()->TheSeries : nullptr; }

void TBaseFunctionEditor::FormShow()
{
  IFunction = reinterpret_cast<TZuzFunction*>(Tag());
  // The flag is up while SetFunction runs, and the guard lowers it even on an exception; a derived
  // page can thus tell filling from a user's change.
  CreatingForm = true;
  const auto Done = qScopeGuard([this] { CreatingForm = false; });
  SetFunction();
  // Comes after SetFunction, so an EnableApply set off by the filling does not leave Apply
  // enabled.
  if (TZuzFuncEditor* H = Host())
    H->BApply->SetEnabled(false);
}

void TBaseFunctionEditor::FormCloseQuery(bool& CanClose)
{
  TZuzFuncEditor* H = Host();
  if (!IFunction && H && H->TheSeries && H->FunctionClass())
    IFunction = CreateNewZuzFunction(H->TheSeries, H->FunctionClass());
  if (IFunction) {
    // The guard ends the update at the close of this block, even on an exception, and so before
    // the function is attached below.
    IFunction->BeginUpdate();
    const auto End = qScopeGuard([this] { IFunction->EndUpdate(); });
    ApplyFormChanges();
  }
  if (IFunction && H && H->TheSeries && !H->TheSeries->FunctionType())
    H->TheSeries->SetFunction(IFunction);
  CanClose = true;
}

void TBaseFunctionEditor::EnableApply()
{
  if (TZuzFuncEditor* H = Host())
    H->BApply->SetEnabled(true);
}

void TBaseFunctionEditor::FillSeries(TStringList* Items) const
{
  TChartSeries* Parent = IFunction ? IFunction->ParentSeries() : nullptr;
  if (Parent && Parent->ParentChart())
    FillSeriesItems(Items, &Parent->ParentChart()->SeriesList());
}
