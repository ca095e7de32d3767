#pragma once
// The options of the y = f(x) function: the first X ("&Start X:"), the
// step between points ("S&tep:") and the number of points ("&Num.
// points:"). Filled from the function when shown and written back by the
// close query, like every other options page. Main thread only.
#include "chart/editor/series/BaseFunctionEditor.h"

class TEdit;
class TLabel;

class TCustomFunctionEditor : public TBaseFunctionEditor {
public:
  explicit TCustomFunctionEditor(TComponent* AOwner);
  ~TCustomFunctionEditor() override;
  String ClassName() const override;

  // Inside one update of the function; text that is no number raises the
  // platform's conversion error and leaves the function as it was.
  void ApplyFormChanges() override;
  void SetFunction() override;

  TLabel* Label1;
  TEdit* EStart;
  TLabel* Label2;
  TEdit* EStep;
  TLabel* Label3;
  TEdit* ENum;
};
