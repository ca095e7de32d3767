#pragma once
// The data-source page of a series: "Copy" (the series copies its source
// series) or a function kind chosen in the combo ("..." opens the function
// gallery); on the "Source Series" page either one source series with the
// value list to read (functions that take a single source) or the two-list
// picker of several source series, in order; on the "Options" page the
// function's own options form. Apply makes the choice the series' own.
//
// It listens to the series' chart: series added, removed or swapped
// refill the lists. Main thread only.
#include "chart/core/ZuzEvent.h"
#include "chart/editor/series/BaseSourceEditor.h"

class TComboFlat;
class TCustomAxisPanel;
class TLabel;
class TPageControl;
class TSelectListForm;
class TSpeedButton;
class TStringList;
class TTabSheet;
class TTimer;
class TZuzFunction;

class TZuzFuncEditor : public TBaseSourceEditor, public IZuzEventListener {
public:
  explicit TZuzFuncEditor(TComponent* AOwner);
  // Leaves the chart's listeners first.
  ~TZuzFuncEditor() override;
  String ClassName() const override;

  // The function class chosen; nullptr for "Copy".
  const TClassInfo* FunctionClass() const;
  // The options form of AFunction shown modally with OK and Cancel, owned
  // by AOwner; True when closed with OK, False when the function names no
  // form or AOwner (and the form with it) was freed while it waited.
  static bool EditFunction(TComponent* AOwner, TZuzFunction* AFunction);

  // Refills the source lists from the series' owner.
  void FillSeries();
  void CBSourcesChange() override;
  void CBSingleChange();
  void CBValuesChange();
  void BNoneClick();
  void BApplyClick();
  void SpeedButton1Click();
  // Makes the series' function one of the chosen class (or none).
  void TryCreateNewFunction();
  void ZuzEvent(TZuzEvent* Event) override;
  // All but the series names of the single-source list.
  void Translate() override;

  bool Filling = false;
  TForm* IOptions = nullptr;
  TSelectListForm* ISources = nullptr;

  TSpeedButton* SpeedButton1;
  TPageControl* PageControl1;
  TTabSheet* TabSource;
  TPanel* PanSingle;
  TLabel* Label1;
  TComboFlat* CBSingle;
  TLabel* LValues;
  TComboFlat* CBValues;
  TButton* BNone;
  TTabSheet* TabOptions;
  TTimer* Timer1;
  TTimer* Timer2;

protected:
  void DoShow() override;
  // A chart freed before the page is not left to be called at its end.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void CreateEditorForm(const String& EditorClass);
  // Deactivates every page, then activates Page, so that it lays out its
  // new content.
  void Reactivate(TTabSheet* Page);

  TCustomAxisPanel* IListenedChart = nullptr;
  bool IDestroying = false;
};

// The combo's items: "Copy", then every registered function kind (each
// function class once), the class as the item's object.
void FillZuzFunctions(TComboFlat* Combo);
// The series of ASeries' owner that may feed it: every one into
// SingleItems, and into Items those that are not yet its sources (all of
// them with All).
void FillSeriesSources(TStringList* Items, TStringList* SingleItems, TChartSeries* ASeries, bool All);
// Selects the item named by the series' mandatory list's value source, the
// first item when that is empty.
void SetValueListCombo(TChartSeries* ASeries, TComboFlat* Combo);
