#pragma once
// The spreadsheet source's page on the series editor's "Data Source" tab:
// the workbook file (typed or browsed), its worksheet (listed from the
// workbook itself), the cell range of the values and the optional range of
// the labels. "&Apply" checks that file, worksheet and values range are
// given (raising the library's message otherwise, before anything
// changes), makes the source the series' data source and loads it.
// Shown with the series in Tag. Main thread only; listing the worksheets
// and applying wait for the spreadsheet application.
#include "chart/editor/series/BaseSourceEditor.h"

class TButton;
class TComboFlat;
class TEdit;
class TGroupBox;
class TLabel;
class TZuzExcelSource;

class TExcelSourceForm : public TBaseSourceEditor {
public:
  explicit TExcelSourceForm(TComponent* AOwner);
  ~TExcelSourceForm() override;
  String ClassName() const override;

  // The worksheet names of the workbook named in EFileName, in order; the
  // list is enabled only when it has names. A workbook that does not open
  // raises, with the list left empty.
  void FillWorkSheets();
  // The worksheet list is enabled only for an existing file.
  void CheckControls();
  void BApplyClick();
  void Button1Click();

  TZuzExcelSource* Source() const;

  TLabel* LabelFile;
  TEdit* EFileName;
  TButton* Button1;
  TLabel* LabelSheet;
  TComboFlat* CBWorkSheet;
  TGroupBox* GroupBox1;
  TEdit* EValFrom;
  TEdit* EValTo;
  TGroupBox* GroupBox2;
  TEdit* ELabFrom;
  TEdit* ELabTo;

protected:
  void DoShow() override;

private:
  void WorkSheetChange();
};
