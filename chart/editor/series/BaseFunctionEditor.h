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

#include <initializer_list>
#include <utility>

class TButton;
class TChartSeries;
class TCheckBox;
class TComboFlat;
class TEdit;
class TPanel;
class TStringList;
class TZuzFunction;
class TUpDown;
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
  // After the hosting data-source page has applied and the function has
  // recalculated; nothing here.
  virtual void FunctionApplied() {}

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
  // Heard when freed: nullptr from then on.
  TZuzFunction* IFunction = nullptr;
  TPanel* PanelButtons;
  TButton* Button1;
  TButton* Button2;

protected:
  // The controls most pages are made of, on Parent, each change enabling
  // Apply: a caption label at (ALeft, ATop + 4) and, 100 pixels right of
  // it, a number edit 50 wide with its up-down over AMin..AMax at Initial;
  // a float text edit 60 wide at the same place; a check box; a combo 140
  // wide holding Items.
  std::pair<TEdit*, TUpDown*> AddNumberField(TWinControl* Parent, int32_t ALeft, int32_t ATop, const String& Caption,
                                             int32_t AMin, int32_t AMax, int32_t Initial);
  TEdit* AddTextField(TWinControl* Parent, int32_t ALeft, int32_t ATop, const String& Caption);
  TCheckBox* AddCheck(TWinControl* Parent, int32_t ALeft, int32_t ATop, const String& Caption);
  TComboFlat* AddCombo(TWinControl* Parent, int32_t ALeft, int32_t ATop, const String& Caption,
                       std::initializer_list<const char*> Items);
  // A series a combo lists (WatchListedSeries), freed elsewhere, leaves
  // the combo: Apply must not hand the function a freed series.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The page is shown for another function than the one it was filled
  // from (IFunction is the new one): the pen pages built on the earlier
  // one's pens go, and the tab left open gets one on IFunction's. Nothing
  // here.
  virtual void DropPartPages() {}
  // The function was freed under the page (IFunction is nullptr now): the
  // controls that listed what it offered (its chart's series) list what
  // they list with no function. Nothing here.
  virtual void FunctionFreed() {}

private:
  // The function the page was last filled from; compared only, never read.
  const TObject* FFilledFrom = nullptr;
};
