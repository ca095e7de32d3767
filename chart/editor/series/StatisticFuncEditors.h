#pragma once
// The option pages of the smoothing, averaging, statistical, subset,
// curve-fitting and down-sampling functions. Each writes its controls into
// the function only when the data-source page applies, in the order of
// its fields; a field that does not read stops Apply there, the fields
// before it staying written. Main thread only.
#include "chart/editor/series/ZuzFunctionEditor.h"

class TCheckBox;
class TComboFlat;
class TEdit;
class TGroupBox;
class TLabel;
class TRadioGroup;
class TUpDown;

class TMovAveFuncEditor : public TBaseFunctionEditor {
public:
  explicit TMovAveFuncEditor(TComponent* AOwner);
  ~TMovAveFuncEditor() override;
  String ClassName() const override;
  void ApplyFormChanges() override;
  void SetFunction() override;

  TEdit* EPeriod;
  TUpDown* UDPeriod;
  TComboFlat* CBWeight;
  TComboFlat* CBAlign;
};

class TSmoothFuncEditor : public TBaseFunctionEditor {
public:
  explicit TSmoothFuncEditor(TComponent* AOwner);
  ~TSmoothFuncEditor() override;
  String ClassName() const override;
  void ApplyFormChanges() override;
  void SetFunction() override;

  TCheckBox* CBInterpolate;
  TEdit* EFactor;
  TUpDown* UDFactor;
};

// The period options and, for the functions that have it, whether the
// whole population counts ("C&omplete R.M.S."); disabled for the others.
class TRMSFuncEditor : public TZuzFunctionEditor {
public:
  explicit TRMSFuncEditor(TComponent* AOwner);
  ~TRMSFuncEditor() override;
  String ClassName() const override;
  void ApplyFormChanges() override;
  void SetFunction() override;

  TCheckBox* CBComplete;
};

class TExpAveFuncEditor : public TBaseFunctionEditor {
public:
  explicit TExpAveFuncEditor(TComponent* AOwner);
  ~TExpAveFuncEditor() override;
  String ClassName() const override;
  // A weight that is no number, or outside 0..1, raises before the
  // alignment is written.
  void ApplyFormChanges() override;
  void SetFunction() override;

  TEdit* EWeight;
  TComboFlat* CBAlign;
};

// The range of values kept and the value list they are taken from, on the
// series the hosting data-source page edits.
class TSubsetFuncEditor : public TBaseFunctionEditor {
public:
  explicit TSubsetFuncEditor(TComponent* AOwner);
  ~TSubsetFuncEditor() override;
  String ClassName() const override;
  // Start, end, then the value source (only when the page has a host
  // series); an end that is no number raises with the start written.
  void ApplyFormChanges() override;
  void SetFunction() override;
  // Without a value source of the series' own, the range of the chosen
  // list fills the edits.
  void CBValuesChange();

  TEdit* EStart;
  TEdit* EEnd;
  TComboFlat* CBValues;
};

class TCurveFittingEditor : public TBaseFunctionEditor {
public:
  explicit TCurveFittingEditor(TComponent* AOwner);
  ~TCurveFittingEditor() override;
  String ClassName() const override;
  void ApplyFormChanges() override;
  void SetFunction() override;

  TGroupBox* GroupPoly;
  TEdit* EDegree;
  TUpDown* UDDegree;
  TEdit* EFactor;
  TUpDown* UDFactor;
  TGroupBox* GroupCalc;
  TEdit* ECalcFirst;
  TUpDown* UDCalcFirst;
  TEdit* ECalcLast;
  TUpDown* UDCalcLast;
  TCheckBox* CBCalcAll;
  TGroupBox* GroupDisplay;
  TEdit* EFirst;
  TUpDown* UDFirst;
  TEdit* ELast;
  TUpDown* UDLast;
  TCheckBox* CBDisplayAll;

private:
  void Changed();
};

class TDownSamplingEditor : public TBaseFunctionEditor {
public:
  explicit TDownSamplingEditor(TComponent* AOwner);
  ~TDownSamplingEditor() override;
  String ClassName() const override;
  void ApplyFormChanges() override;
  void SetFunction() override;
  // The function's reduced point count into LCount.
  void RefreshCount();
  void FunctionApplied() override { RefreshCount(); }

  TRadioGroup* RGMethod;
  TEdit* ETolerance;
  TUpDown* UDTolerance;
  TLabel* LReduced;
  TLabel* LCount;
};
