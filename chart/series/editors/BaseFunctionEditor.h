#pragma once
// The base of every function's options page. Shown with its Tag holding
// the function to edit (or nothing, for a function not made yet): it fills
// its controls from the function (SetFunction) and, on its close query,
// writes them back (ApplyFormChanges), first making the function when the
// data-source page that hosts it has none. Its controls' changes enable
// the host's Apply (EnableApply). Shown alone (TZuzFuncEditor's
// EditFunction) it shows its OK and Cancel buttons.
//
// The show and close-query handlers are OnShow and OnCloseQuery, so that a
// host can run the close query to apply the page. Main thread only.
#include "platform/Forms.h"

class TButton;
class TChartSeries;
class TPanel;
class TStringList;
class TZuzFunction;
class TZuzFuncEditor;

class TBaseFunctionEditor : public TForm {
public:
  explicit TBaseFunctionEditor(TComponent* AOwner);
  ~TBaseFunctionEditor() override;
  String ClassName() const override;

  // Writes the controls into IFunction; nothing here.
  virtual void ApplyFormChanges() {}
  // Fills the controls from IFunction; nothing here.
  virtual void SetFunction() {}

  void FormShow();
  void FormCloseQuery(bool& CanClose);
  // Enables the hosting data-source page's Apply.
  void EnableApply();
  // The series the hosting data-source page edits; nullptr when not hosted.
  TChartSeries* Series() const;
  // The data-source page this page is embedded in, if any.
  TZuzFuncEditor* Host() const;
  // The series of the function's chart (internal series left out).
  void FillSeries(TStringList* Items) const;

  bool CreatingForm = false;
  TZuzFunction* IFunction = nullptr;
  TPanel* PanelButtons;
  TButton* Button1;
  TButton* Button2;
};
