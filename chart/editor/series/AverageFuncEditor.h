#pragma once
// The average function's options: the period options and whether null
// points count ("&Include Null values"). Main thread only.
#include "chart/editor/series/ZuzFunctionEditor.h"

class TCheckBox;

class TAverageFuncEditor : public TZuzFunctionEditor {
public:
  explicit TAverageFuncEditor(TComponent* AOwner);
  ~TAverageFuncEditor() override;
  String ClassName() const override;

  void ApplyFormChanges() override;
  void SetFunction() override;

  TCheckBox* CBNulls;
};
