#pragma once
// The period options most functions share: the alignment of each result
// within its period ("First", "Center", "Last") and how periods are made
// ("All points", "Every number of points" with the number, "Every range"
// with the range, which "&Change..." picks with the increment dialog).
// Main thread only.
#include "chart/editor/series/BaseFunctionEditor.h"

class TComboFlat;
class TEdit;
class TLabel;

class TZuzFunctionEditor : public TBaseFunctionEditor {
public:
  explicit TZuzFunctionEditor(TComponent* AOwner);
  ~TZuzFunctionEditor() override;
  String ClassName() const override;

  // Alignment, period style and period; a period that does not read is 0.
  void ApplyFormChanges() override;
  void SetFunction() override;

  // The number field enabled and filled for the chosen style.
  void CBStyleChange();
  // The range through the increment dialog.
  void BChangeClick();

  TLabel* Label1;
  TComboFlat* CBAlign;
  TLabel* Label2;
  TComboFlat* CBStyle;
  TLabel* Label3;
  TEdit* ENum;
  TButton* BChange;

private:
  void EnableStyleControls();
};
