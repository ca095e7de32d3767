/*
 * Carries values between a function and the controls of the page that edits it. FormShow takes the
 * function, has the derived page fill its controls and turns the host's Apply off; a change in a
 * control made by the Add helpers turns it on again, and FormCloseQuery writes the controls back.
 * IFunction ties these steps together and can be null during each of them, since a page may open
 * without a function or lose it while shown.
 */
#include "chart/editor/series/BaseFunctionEditor.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/ZuzFunction.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/series/ZuzFuncEditor.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

namespace {
// Kept only for its initializer, which registers the class during static initialization; nothing
// reads the constant.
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
  // Enter in a field leaves the function as it was: Cancel is the default.
  Button1->SetDefault(false);
  Button2 = MakeCancelButton(PanelButtons, 210, 6);
  Button2->SetDefault(true);
  Button2->SetModalResult(mrCancel);
  OnShow = [this](TObject*) { FormShow(); };
  OnCloseQuery = [this](TObject*, bool& CanClose) { FormCloseQuery(CanClose); };
}

TBaseFunctionEditor::~TBaseFunctionEditor() = default;

String TBaseFunctionEditor::ClassName() const { return QStringLiteral("TBaseFunctionEditor"); }

// The host is recognised by ownership alone, so a page must be created with the data-source page
// as its Owner, not merely its Parent, to be treated as hosted.
TZuzFuncEditor* TBaseFunctionEditor::Host() const { return dynamic_cast<TZuzFuncEditor*>(Owner()); }

TChartSeries* TBaseFunctionEditor::Series() const
{
  // A hosted page can still get nullptr here, when the host has no series.
  return Host() ? static_cast<TChartSeries*>(Host()->TheSeries) : nullptr;
}

void TBaseFunctionEditor::FormShow()
{
  SetReference(IFunction, EditedObject<TZuzFunction>(this));
  // Nothing is dropped on the first show or when the same function is shown again. Going from a
  // function to none does drop the pages. IFunction is already the new value when DropPartPages
  // runs.
  if (FFilledFrom && FFilledFrom != IFunction)
    DropPartPages();
  FFilledFrom = IFunction;
  const TPageFilling Filling(CreatingForm);
  SetFunction();
  // Must come after SetFunction: filling a control can fire its change handler, and EnableApply
  // does not look at CreatingForm.
  if (TZuzFuncEditor* H = Host())
    H->BApply->SetEnabled(false);
}

void TBaseFunctionEditor::FormCloseQuery(bool& CanClose)
{
  CanClose = true;
  // Shown on its own and cancelled (the Cancel button, Enter, Escape): the
  // fields are dropped, the function stays as it was.
  if (ModalResult() == mrCancel)
    return;
  TZuzFuncEditor* H = Host();
  // A page with neither a function nor a host able to make one gets past here with IFunction null,
  // and closes without writing anything.
  if (!IFunction && H && H->TheSeries && H->FunctionClass())
    SetReference(IFunction, CreateNewZuzFunction(H->TheSeries, H->FunctionClass()));
  if (IFunction) {
    IFunction->BeginUpdate();
    // Ends the update even if ApplyFormChanges throws, keeping the Begin and End calls paired.
    const auto End = qScopeGuard([this] { IFunction->EndUpdate(); });
    ApplyFormChanges();
  }
  // A new function is attached only after its fields are written, so the series first receives it
  // with the page's settings. A series that already has a function keeps it.
  if (IFunction && H && H->TheSeries && !H->TheSeries->FunctionType())
    H->TheSeries->SetFunction(IFunction);
  CanClose = true;
}

void TBaseFunctionEditor::EnableApply()
{
  if (TZuzFuncEditor* H = Host())
    H->BApply->SetEnabled(true);
}

void TBaseFunctionEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  DropFreedEntries(this, AComponent);
  // The function freed (with its series, or replaced by another kind): the
  // controls write nothing from then on.
  if (AComponent == IFunction) {
    IFunction = nullptr;
    // While the page itself is being destroyed its controls may be gone already, so the derived
    // page is not asked to refill them.
    if (!(ComponentState() & csDestroying)) {
      const TPageFilling Filling(CreatingForm);
      FunctionFreed();
    }
  }
}

void TBaseFunctionEditor::FillSeries(TStringList* Items) const
{
  // With no function, parent series or chart, Items is left as it was, not cleared.
  TChartSeries* Parent = IFunction ? IFunction->ParentSeries() : nullptr;
  if (Parent && Parent->ParentChart())
    FillSeriesItems(Items, &Parent->ParentChart()->SeriesList());
}

std::pair<TEdit*, TUpDown*> TBaseFunctionEditor::AddNumberField(TWinControl* Parent, int32_t ALeft, int32_t ATop,
                                                                const String& Caption, int32_t AMin, int32_t AMax,
                                                                int32_t Initial)
{
  TLabel* L = MakeLabel(Parent, ALeft, ATop + 4, Caption);
  auto [E, U] = MakeEditUpDown(Parent, ALeft + 100, ATop, 50, AMin, AMax);
  // Set before OnChange is assigned, so the initial value does not enable Apply.
  U->SetPosition(Initial);
  L->SetFocusControl(E);
  E->OnChange = [this](TObject*) { EnableApply(); };
  return {E, U};
}

TEdit* TBaseFunctionEditor::AddTextField(TWinControl* Parent, int32_t ALeft, int32_t ATop, const String& Caption)
{
  TLabel* L = MakeLabel(Parent, ALeft, ATop + 4, Caption);
  auto* E = MakeControl<TEdit>(Parent, ALeft + 100, ATop, 60, 21);
  L->SetFocusControl(E);
  E->OnChange = [this](TObject*) { EnableApply(); };
  return E;
}

TCheckBox* TBaseFunctionEditor::AddCheck(TWinControl* Parent, int32_t ALeft, int32_t ATop, const String& Caption)
{
  auto* C = MakeControl<TCheckBox>(Parent, ALeft, ATop, 160, 17, Caption);
  C->OnClick = [this](TObject*) { EnableApply(); };
  return C;
}

TComboFlat* TBaseFunctionEditor::AddCombo(TWinControl* Parent, int32_t ALeft, int32_t ATop, const String& Caption,
                                          std::initializer_list<const char*> Items)
{
  TLabel* L = MakeLabel(Parent, ALeft, ATop + 4, Caption);
  auto* C = MakeListControl<TComboFlat>(Parent, ALeft + 100, ATop, 140, 21, Items);
  C->SetStyle(csDropDownList);
  // An empty list stays without a selection. As above, the choice precedes the handler.
  if (C->Items()->Count() > 0)
    C->SetItemIndex(0);
  L->SetFocusControl(C);
  C->OnChange = [this](TObject*) { EnableApply(); };
  return C;
}
