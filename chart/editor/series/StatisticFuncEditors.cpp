/*
 * Builds the option pages for averaging, smoothing, statistical, subset, curve-fitting and
 * down-sampling functions, and moves values between their controls and the function in IFunction.
 * A constructor creates the controls, SetFunction copies the function's settings into them, and
 * ApplyFormChanges writes them back. Both directions find the concrete function by dynamic_cast,
 * so with no function, or one of another kind, a page leaves the settings of its own kind
 * untouched. Several lists are cast straight between item index and enum value, which makes the
 * order of the items in the constructors part of the logic.
 */
#include "chart/editor/series/StatisticFuncEditors.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/series/BSpline.h"
#include "chart/series/BasicFunctions.h"
#include "chart/editor/series/ControlPosition.h"
#include "chart/series/functions/CurveFitting.h"
#include "chart/series/functions/DownSampling.h"
#include "chart/series/functions/MovingFunctions.h"
#include "chart/series/functions/StatisticalFunctions.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <cmath>

namespace {
// These references exist for their initialisers: each PublishClass call runs during static
// initialisation and registers a page class under its own name and its parent's. Nothing reads the
// references afterwards, hence the attribute.
[[maybe_unused]] const TClassInfo& MovAveFuncEditorClass =
    PublishClass<TMovAveFuncEditor>("TMovAveFuncEditor", "TBaseFunctionEditor");
[[maybe_unused]] const TClassInfo& SmoothFuncEditorClass =
    PublishClass<TSmoothFuncEditor>("TSmoothFuncEditor", "TBaseFunctionEditor");
[[maybe_unused]] const TClassInfo& RMSFuncEditorClass =
    PublishClass<TRMSFuncEditor>("TRMSFuncEditor", "TZuzFunctionEditor");
[[maybe_unused]] const TClassInfo& ExpAveFuncEditorClass =
    PublishClass<TExpAveFuncEditor>("TExpAveFuncEditor", "TBaseFunctionEditor");
[[maybe_unused]] const TClassInfo& SubsetFuncEditorClass =
    PublishClass<TSubsetFuncEditor>("TSubsetFuncEditor", "TBaseFunctionEditor");
[[maybe_unused]] const TClassInfo& CurveFittingEditorClass =
    PublishClass<TCurveFittingEditor>("TCurveFittingEditor", "TBaseFunctionEditor");
[[maybe_unused]] const TClassInfo& DownSamplingEditorClass =
    PublishClass<TDownSamplingEditor>("TDownSamplingEditor", "TBaseFunctionEditor");

// The values are item indexes of CBWeight, so they must keep the order in which the
// TMovAveFuncEditor constructor lists the captions: 0 Normal, 1 Weighted, 2 Weighted by Index.
enum TMovAveWeighting : int32_t { mwNormal, mwWeighted, mwWeightedIndex };

// The "Complete" flag of the statistical kinds that have one, through the
// getter and setter of the kind F is; false (and nothing written) for the
// others.
template <class TKind>
bool ReadCompleteOf(TZuzFunction* F, bool& Complete)
{
  // A null F also casts to null, so the caller gets false without a check of its own.
  auto* K = dynamic_cast<TKind*>(F);
  if (K)
    Complete = K->Complete();
  return K != nullptr;
}

// Tries the kinds one after another and stops at the first that matches. When none does, Complete
// keeps the caller's value, so the caller has to initialise it.
bool ReadComplete(TZuzFunction* F, bool& Complete)
{
  return ReadCompleteOf<TRMSFunction>(F, Complete) || ReadCompleteOf<TStdDeviationFunction>(F, Complete) ||
         ReadCompleteOf<TSkewnessFunction>(F, Complete);
}
} // namespace

// ---------------------------------------------------------------------------
// Moving average

TMovAveFuncEditor::TMovAveFuncEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  // The helper returns the edit and its up-down as a pair. Both are kept because SetFunction sets
  // the up-down, while ApplyFormChanges hands both to TypedUpDownValue.
  std::tie(EPeriod, UDPeriod) = AddNumberField(this, 8, 8, QStringLiteral("&Period:"), 1, 32767, 1);
  CBWeight = AddCombo(this, 8, 36, QStringLiteral("&Average:"), {"Normal", "Weighted", "Weighted by Index"});
  CBAlign = AddCombo(this, 8, 64, QStringLiteral("Alig&nment:"), {"First", "Center", "Last"});
}

// The control fields are plain pointers, and this destructor deletes none of them itself.
TMovAveFuncEditor::~TMovAveFuncEditor() = default;

// Must stay the same text as the name published at the top.
String TMovAveFuncEditor::ClassName() const { return QStringLiteral("TMovAveFuncEditor"); }

void TMovAveFuncEditor::SetFunction()
{
  // The cast gives null both for a missing function and for one of another kind; the controls then
  // keep what they show.
  auto* F = dynamic_cast<TMovingAverageFunction*>(IFunction);
  if (!F)
    return;
  UDPeriod->SetPosition(ControlPosition(F->Period()));
  // Two flags become one choice, with Weighted tested first: a function that has both set shows as
  // "Weighted", and the next Apply writes Weighted true and WeightedIndex false.
  CBWeight->SetItemIndex(F->Weighted() ? mwWeighted : F->WeightedIndex() ? mwWeightedIndex : mwNormal);
  // The enum value serves directly as the item index, so First, Center, Last must follow the order
  // of TFunctionPeriodAlign. ApplyFormChanges casts the index back the same way.
  CBAlign->SetItemIndex(F->PeriodAlign());
}

void TMovAveFuncEditor::ApplyFormChanges()
{
  auto* F = dynamic_cast<TMovingAverageFunction*>(IFunction);
  if (!F)
    return;
  F->SetPeriod(TypedUpDownValue(EPeriod, UDPeriod));
  // Both flags are written on each Apply, so a choice also clears the flag it replaces. Item 2
  // gives Weighted false and WeightedIndex true; item 0 clears both, and so does an empty
  // selection with index -1.
  F->SetWeighted(CBWeight->ItemIndex() == mwWeighted);
  F->SetWeightedIndex(CBWeight->ItemIndex() == mwWeightedIndex);
  // With nothing selected the index is -1, which must not be cast to an alignment; the function
  // then keeps the one it has.
  if (CBAlign->ItemIndex() >= 0)
    F->SetPeriodAlign(static_cast<TFunctionPeriodAlign>(CBAlign->ItemIndex()));
}

// ---------------------------------------------------------------------------
// Smoothing

TSmoothFuncEditor::TSmoothFuncEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  CBInterpolate = AddCheck(this, 8, 10, QStringLiteral("&Interpolate"));
  std::tie(EFactor, UDFactor) = AddNumberField(this, 8, 36, QStringLiteral("&Factor:"), 1, 1000, 1);
}

TSmoothFuncEditor::~TSmoothFuncEditor() = default;

String TSmoothFuncEditor::ClassName() const { return QStringLiteral("TSmoothFuncEditor"); }

// Fills the box and the factor from a smoothing function; for anything else the controls stay as
// they are.
void TSmoothFuncEditor::SetFunction()
{
  auto* F = dynamic_cast<TSmoothingFunction*>(IFunction);
  if (!F)
    return;
  CBInterpolate->SetChecked(F->Interpolate());
  UDFactor->SetPosition(F->Factor());
}

void TSmoothFuncEditor::ApplyFormChanges()
{
  auto* F = dynamic_cast<TSmoothingFunction*>(IFunction);
  if (!F)
    return;
  F->SetInterpolate(CBInterpolate->Checked());
  // Comes after the interpolation flag, so a factor that does not read leaves that flag already
  // written.
  F->SetFactor(TypedUpDownValue(EFactor, UDFactor));
}

// ---------------------------------------------------------------------------
// R.M.S., standard deviation, skewness, AO and AC

TRMSFuncEditor::TRMSFuncEditor(TComponent* AOwner) : TZuzFunctionEditor(AOwner)
{
  CBComplete = AddCheck(this, 8, 100, QStringLiteral("C&omplete R.M.S."));
}

TRMSFuncEditor::~TRMSFuncEditor() = default;

String TRMSFuncEditor::ClassName() const { return QStringLiteral("TRMSFuncEditor"); }

// Extends the inherited filling with the "Complete" box. Without a function the box is enabled but
// unchecked; with one it is enabled when ReadComplete finds the flag.
void TRMSFuncEditor::SetFunction()
{
  TZuzFunctionEditor::SetFunction();
  // Starts false because ReadComplete leaves it alone for kinds without the flag; the box then
  // shows unchecked instead of an indeterminate value.
  bool Complete = false;
  // AO and AC have no such flag: the box shows it cannot apply.
  CBComplete->SetEnabled(!IFunction || ReadComplete(IFunction, Complete));
  // Must follow the SetEnabled call above, since evaluating that call's argument is what fills
  // Complete.
  CBComplete->SetChecked(Complete);
}

void TRMSFuncEditor::ApplyFormChanges()
{
  // The inherited options are written first; an exception raised there leaves the flag unwritten.
  TZuzFunctionEditor::ApplyFormChanges();
  if (auto* R = dynamic_cast<TRMSFunction*>(IFunction))
    R->SetComplete(CBComplete->Checked());
  else if (auto* D = dynamic_cast<TStdDeviationFunction*>(IFunction))
    D->SetComplete(CBComplete->Checked());
}

// ---------------------------------------------------------------------------
// Exponential average

TExpAveFuncEditor::TExpAveFuncEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  EWeight = AddTextField(this, 8, 8, QStringLiteral("&Weight:"));
  // Shown until SetFunction puts in the weight of an actual function.
  EWeight->SetText(QStringLiteral("0.2"));
  CBAlign = AddCombo(this, 8, 36, QStringLiteral("Alig&nment:"), {"First", "Center", "Last"});
}

TExpAveFuncEditor::~TExpAveFuncEditor() = default;

String TExpAveFuncEditor::ClassName() const { return QStringLiteral("TExpAveFuncEditor"); }

void TExpAveFuncEditor::SetFunction()
{
  auto* F = dynamic_cast<TExpAverageFunction*>(IFunction);
  if (!F)
    return;
  // FloatToStr here pairs with StrToFloat in ApplyFormChanges, so the weight travels as text in
  // the edit and is converted again on Apply.
  EWeight->SetText(FloatToStr(F->Weight()));
  CBAlign->SetItemIndex(F->PeriodAlign());
}

void TExpAveFuncEditor::ApplyFormChanges()
{
  auto* F = dynamic_cast<TExpAverageFunction*>(IFunction);
  if (!F)
    return;
  // The weight first: one that does not read, or that the function
  // refuses, stops Apply before the alignment is written.
  F->SetWeight(StrToFloat(EWeight->Text()));
  // As on the moving average page, an index of -1 keeps the function's alignment.
  if (CBAlign->ItemIndex() >= 0)
    F->SetPeriodAlign(static_cast<TFunctionPeriodAlign>(CBAlign->ItemIndex()));
}

// ---------------------------------------------------------------------------
// Subset

TSubsetFuncEditor::TSubsetFuncEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  EStart = AddTextField(this, 8, 8, QStringLiteral("&Start:"));
  EEnd = AddTextField(this, 8, 36, QStringLiteral("&End:"));
  // Created empty: its items are the value lists of the series, which SetFunction looks up when it
  // fills the page.
  CBValues = AddCombo(this, 8, 64, QStringLiteral("&Values:"), {});
  CBValues->OnChange = [this](TObject*) { CBValuesChange(); };
}

TSubsetFuncEditor::~TSubsetFuncEditor() = default;

String TSubsetFuncEditor::ClassName() const { return QStringLiteral("TSubsetFuncEditor"); }

// Shows the function's range, lists the value lists of the series and then lets CBValuesChange
// decide whether the range of the selected list replaces the one just shown. For a function range
// of 2 to 5 and a list running from 0 to 10, the edits end at 0 and 10 if the series has no value
// source, and at 2 and 5 if it has one.
void TSubsetFuncEditor::SetFunction()
{
  auto* F = dynamic_cast<TSubsetZuzFunction*>(IFunction);
  if (!F)
    return;
  EStart->SetText(FloatToStr(F->StartValue()));
  EEnd->SetText(FloatToStr(F->EndValue()));
  // Cleared first, or a second call would list the value lists twice. Each item carries a pointer
  // to its list as its object, which CBValuesChange casts back.
  CBValues->Items()->Clear();
  if (TChartSeries* S = Series())
    for (int32_t I = 0; I < S->ValuesList().Count(); ++I)
      CBValues->Items()->AddObject(S->ValuesList()[I]->Name(), S->ValuesList()[I]);
  CBValues->SetItemIndex(CBValues->Items()->Count() > 0 ? 0 : -1);
  // Called outright so that the edits are settled for the initial selection as well. It has to
  // come after the two SetText calls above, which would otherwise overwrite the list's range.
  CBValuesChange();
}

void TSubsetFuncEditor::CBValuesChange()
{
  TChartSeries* S = Series();
  // Null when the selected object is not a value list; the edits then keep their text.
  auto* List = dynamic_cast<TChartValueList*>(CBValues->SelectedObject());
  if (S && List && S->MandatoryValueList->ValueSource().isEmpty()) {
    EStart->SetText(FloatToStr(List->MinValue()));
    EEnd->SetText(FloatToStr(List->MaxValue()));
  }
  // Reached whether or not the edits were refilled, because the choice of list is itself something
  // Apply writes. The call from SetFunction passes here too.
  EnableApply();
}

void TSubsetFuncEditor::ApplyFormChanges()
{
  auto* F = dynamic_cast<TSubsetZuzFunction*>(IFunction);
  if (!F)
    return;
  // An end that does not read stops Apply with the start written.
  F->SetStartValue(StrToFloat(EStart->Text()));
  // A failure here also skips the value source below, so the series keeps its old one while the
  // function already has the new start.
  F->SetEndValue(StrToFloat(EEnd->Text()));
  // Shown outside the data-source page there is no series to point at
  // the chosen list.
  if (TChartSeries* S = Series(); S && CBValues->ItemIndex() >= 0)
    S->MandatoryValueList->SetValueSource(CBValues->CurrentItem());
}

// ---------------------------------------------------------------------------
// Curve fitting

TCurveFittingEditor::TCurveFittingEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  // One row a group, the two fields side by side: three groups of two
  // rows would run below the options sheet of the chart editor at its
  // opening size.
  SetClientHeight(170);
  // Builds one row of two labelled number fields that share a minimum and a starting position but
  // have their own maxima. For the polynomial group that gives a degree from 1 to 20 and a factor
  // from 1 to 32767, both starting at 1. The tuple comes back as edit, up-down, edit, up-down, and
  // the std::tie lists below must keep that order.
  const auto Row = [](TGroupBox* Group, const String& First, const String& Second, int32_t Min, int32_t FirstMax,
                      int32_t SecondMax, int32_t Initial) {
    auto [E1, U1] = MakeLabelledEditUpDown(Group, 8, 20, First, 52, Min, FirstMax);
    auto [E2, U2] = MakeLabelledEditUpDown(Group, 140, 20, Second, 52, Min, SecondMax);
    U1->SetPosition(Initial);
    U2->SetPosition(Initial);
    return std::tuple{E1, U1, E2, U2};
  };
  GroupPoly = MakeControl<TGroupBox>(this, 8, 4, 340, 50, QStringLiteral("&Polynomy:"));
  std::tie(EDegree, UDDegree, EFactor, UDFactor) =
      Row(GroupPoly, QStringLiteral("&Degree:"), QStringLiteral("&Factor:"), 1, 20, 32767, 1);
  // The minimum of -1 in this group and the display group lets a field hold the value that stands
  // for all points; it is also where the fields start.
  GroupCalc = MakeControl<TGroupBox>(this, 8, 58, 340, 50, QStringLiteral("&Calculate:"));
  std::tie(ECalcFirst, UDCalcFirst, ECalcLast, UDCalcLast) =
      Row(GroupCalc, QStringLiteral("F&irst:"), QStringLiteral("&Last:"), -1, 32767, 32767, -1);
  CBCalcAll = AddCheck(GroupCalc, 270, 22, QStringLiteral("&All"));
  CBCalcAll->SetWidth(60);
  GroupDisplay = MakeControl<TGroupBox>(this, 8, 112, 340, 50, QStringLiteral("&Display:"));
  std::tie(EFirst, UDFirst, ELast, UDLast) =
      Row(GroupDisplay, QStringLiteral("Fi&rst:"), QStringLiteral("La&st:"), -1, 32767, 32767, -1);
  CBDisplayAll = AddCheck(GroupDisplay, 270, 22, QStringLiteral("All"));
  CBDisplayAll->SetWidth(60);
  // Attached after the rows have set their starting positions, so building the page does not call
  // Changed through these handlers.
  for (TEdit* E : {EDegree, EFactor, ECalcFirst, ECalcLast, EFirst, ELast})
    E->OnChange = [this](TObject*) { Changed(); };
  // A click on "All", checking or unchecking it, sets the range to all
  // points. The page's filling ticks the boxes too: that must not wipe the
  // range it has just shown.
  CBCalcAll->OnClick = [this](TObject*) {
    if (CreatingForm)
      return;
    UDCalcFirst->SetPosition(-1);
    UDCalcLast->SetPosition(-1);
    // Called directly, so a click on the box counts even when both positions were already -1 and
    // no edit changes.
    Changed();
  };
  CBDisplayAll->OnClick = [this](TObject*) {
    if (CreatingForm)
      return;
    UDFirst->SetPosition(-1);
    UDLast->SetPosition(-1);
    Changed();
  };
}

TCurveFittingEditor::~TCurveFittingEditor() = default;

String TCurveFittingEditor::ClassName() const { return QStringLiteral("TCurveFittingEditor"); }

// Common path of the six edits and the two "All" boxes to the Apply button. A change that arrives
// while the page is not showing does not enable it.
void TCurveFittingEditor::Changed()
{
  if (Showing())
    EnableApply();
}

void TCurveFittingEditor::SetFunction()
{
  auto* F = dynamic_cast<TCustomFittingFunction*>(IFunction);
  if (!F)
    return;
  UDDegree->SetPosition(F->PolyDegree());
  UDFactor->SetPosition(F->Factor());
  UDCalcFirst->SetPosition(F->FirstCalcPoint());
  UDCalcLast->SetPosition(F->LastCalcPoint());
  UDFirst->SetPosition(F->FirstPoint());
  UDLast->SetPosition(F->LastPoint());
  // A box is ticked when both ends are -1. A range from -1 to 40 leaves it unticked, although its
  // first end is open.
  CBCalcAll->SetChecked(F->FirstCalcPoint() == -1 && F->LastCalcPoint() == -1);
  CBDisplayAll->SetChecked(F->FirstPoint() == -1 && F->LastPoint() == -1);
}

// The "All" boxes are not read: ticking one has put -1 into both of its fields, and the fields
// carry the range. The order matters when a field does not read: a bad last calculation point
// leaves the degree, the factor and the first calculation point written and the rest unchanged.
void TCurveFittingEditor::ApplyFormChanges()
{
  auto* F = dynamic_cast<TCustomFittingFunction*>(IFunction);
  if (!F)
    return;
  F->SetPolyDegree(TypedUpDownValue(EDegree, UDDegree));
  F->SetFactor(TypedUpDownValue(EFactor, UDFactor));
  F->SetFirstCalcPoint(TypedUpDownValue(ECalcFirst, UDCalcFirst));
  F->SetLastCalcPoint(TypedUpDownValue(ECalcLast, UDCalcLast));
  F->SetFirstPoint(TypedUpDownValue(EFirst, UDFirst));
  F->SetLastPoint(TypedUpDownValue(ELast, UDLast));
}

// ---------------------------------------------------------------------------
// Down-sampling

TDownSamplingEditor::TDownSamplingEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  // Low enough for the options sheet of the chart editor at its opening
  // size.
  SetClientHeight(170);
  // The index of an item is cast to TDownSampleMethod on Apply and set from it in SetFunction, so
  // the captions must stay in the order of that enum.
  RGMethod = MakeListControl<TRadioGroup>(
      this, 8, 4, 190, 162,
      {"Douglas", "Max", "Min", "Min Max", "Average", "Min Max First Last", "Min Max First Last Null"},
      QStringLiteral("&Method:"));
  RGMethod->SetItemIndex(0);
  RGMethod->OnClick = [this](TObject*) { EnableApply(); };
  // Label over edit: the method list takes most of the page's width.
  TLabel* LTolerance = MakeLabel(this, 206, 10, QStringLiteral("&Tolerance:"));
  std::tie(ETolerance, UDTolerance) = MakeEditUpDown(this, 206, 28, 50, 0, 10000);
  UDTolerance->SetPosition(1);
  LTolerance->SetFocusControl(ETolerance);
  // Attached after the starting position is set, so that step cannot enable Apply while the page
  // is being built.
  ETolerance->OnChange = [this](TObject*) { EnableApply(); };
  LReduced = MakeLabel(this, 206, 62, QStringLiteral("Reduced Count:"));
  LCount = MakeLabel(this, 206, 80, QStringLiteral("0"));
  // Shown on its own, the page's close query ends the update that
  // recalculates; in the data-source page that comes later, with
  // FunctionApplied.
  OnCloseQuery = [this](TObject*, bool& CanClose) {
    // Must come before RefreshCount, which would otherwise show the count from before the
    // recalculation.
    FormCloseQuery(CanClose);
    if (!Host())
      RefreshCount();
  };
}

TDownSamplingEditor::~TDownSamplingEditor() = default;

String TDownSamplingEditor::ClassName() const { return QStringLiteral("TDownSamplingEditor"); }

// Reads a result the function keeps from its last calculation and starts none itself, so callers
// must run it after the update. For a function of another kind the old caption stays.
void TDownSamplingEditor::RefreshCount()
{
  if (auto* F = dynamic_cast<TDownSamplingFunction*>(IFunction))
    LCount->SetCaption(QString::number(F->ReducedSize));
}

void TDownSamplingEditor::SetFunction()
{
  auto* F = dynamic_cast<TDownSamplingFunction*>(IFunction);
  if (!F)
    return;
  RGMethod->SetItemIndex(F->DownSampleMethod());
  UDTolerance->SetPosition(ControlPosition(F->Tolerance()));
  // Shows the count of the last calculation as soon as the page is filled, before anything is
  // applied.
  RefreshCount();
}

void TDownSamplingEditor::ApplyFormChanges()
{
  auto* F = dynamic_cast<TDownSamplingFunction*>(IFunction);
  if (!F)
    return;
  // An index of -1 is no method, so the function keeps its own and just the tolerance is written.
  if (RGMethod->ItemIndex() >= 0)
    F->SetDownSampleMethod(static_cast<TDownSampleMethod>(RGMethod->ItemIndex()));
  F->SetTolerance(TypedUpDownValue(ETolerance, UDTolerance));
}
