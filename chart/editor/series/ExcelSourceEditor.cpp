/*
 * Edits a spreadsheet data source through a form: DoShow copies the source's settings into the
 * fields, and BApplyClick checks them, writes them back and reloads the source. The worksheet
 * names come from a second, temporary source opened by FillWorkSheets, so listing them leaves the
 * edited source as it is. The range fields stay disabled until WorkSheetChange runs, either on the
 * user's choice or when DoShow restores a stored worksheet. Problems are raised as exceptions, and
 * scope guards put the cursor and the worksheet list in order on the way out.
 */
#include "chart/editor/series/ExcelSourceEditor.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzProCo.h"
#include "chart/io/ZuzExcel.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Forms.h"
#include "platform/Published.h"
#include "platform/SpreadsheetApplication.h"
#include "platform/WaitWatch.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace ExcelSourceEditorLocal {

[[maybe_unused]] const TClassInfo& ExcelSourceFormClass =
    PublishClass<TExcelSourceForm>("TExcelSourceForm", "TBaseSourceEditor");

// The screen's hourglass while the spreadsheet application works.
auto ExcelBusyCursor()
{
  // The caller must keep the returned guard in a named variable: a discarded one would put the
  // cursor back at once. The guard also runs when an exception leaves the scope.
  Screen->SetCursor(crHourGlass);
  return qScopeGuard([] { Screen->SetCursor(crDefault); });
}

} // namespace ExcelSourceEditorLocal

using namespace ExcelSourceEditorLocal;

TExcelSourceForm::TExcelSourceForm(TComponent* AOwner) : TBaseSourceEditor(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(200);
  // These two inherited controls have no use here, as the page names its source by file and
  // worksheet.
  LLabel->SetVisible(false);
  CBSources->SetVisible(false);
  const auto Enable = [this](TObject*) { BApply->SetEnabled(true); };
  LabelFile = MakeControl<TLabel>(this, 8, 44, 70, 13, QStringLiteral("&Excel file:"));
  EFileName = MakeControl<TEdit>(this, 80, 40, 160, 21);
  LabelFile->SetFocusControl(EFileName);
  EFileName->OnChange = Enable;
  Button1 = MakeControl<TButton>(this, 246, 38, 75, 25, QStringLiteral("&Browse..."));
  Button1->OnClick = [this](TObject*) { Button1Click(); };
  LabelSheet = MakeControl<TLabel>(this, 8, 74, 70, 13, QStringLiteral("&Worksheet:"));
  CBWorkSheet = MakeControl<TComboFlat>(this, 80, 70, 160, 21);
  LabelSheet->SetFocusControl(CBWorkSheet);
  CBWorkSheet->SetStyle(csDropDownList);
  CBWorkSheet->SetEnabled(false);
  CBWorkSheet->OnChange = [this](TObject*) { WorkSheetChange(); };
  GroupBox1 = MakeControl<TGroupBox>(this, 8, 100, 150, 80, QStringLiteral("&Values Range:"));
  TLabel* LEValFromCaption = MakeControl<TLabel>(GroupBox1, 8, 22, 40, 13, QStringLiteral("&From:"));
  EValFrom = MakeControl<TEdit>(GroupBox1, 50, 18, 90, 21);
  LEValFromCaption->SetFocusControl(EValFrom);
  TLabel* LEValToCaption = MakeControl<TLabel>(GroupBox1, 8, 50, 40, 13, QStringLiteral("&To:"));
  EValTo = MakeControl<TEdit>(GroupBox1, 50, 46, 90, 21);
  LEValToCaption->SetFocusControl(EValTo);
  GroupBox2 = MakeControl<TGroupBox>(this, 166, 100, 150, 80, QStringLiteral("&Labels Range:"));
  TLabel* LELabFromCaption = MakeControl<TLabel>(GroupBox2, 8, 22, 40, 13, QStringLiteral("F&rom:"));
  ELabFrom = MakeControl<TEdit>(GroupBox2, 50, 18, 90, 21);
  LELabFromCaption->SetFocusControl(ELabFrom);
  TLabel* LELabToCaption = MakeControl<TLabel>(GroupBox2, 8, 50, 40, 13, QStringLiteral("T&o:"));
  ELabTo = MakeControl<TEdit>(GroupBox2, 50, 46, 90, 21);
  LELabToCaption->SetFocusControl(ELabTo);
  for (TEdit* E : {EValFrom, EValTo, ELabFrom, ELabTo}) {
    E->SetEnabled(false);
    E->OnChange = Enable;
  }
  BApply->OnClick = [this](TObject*) { BApplyClick(); };
}

TExcelSourceForm::~TExcelSourceForm() = default;

String TExcelSourceForm::ClassName() const { return QStringLiteral("TExcelSourceForm"); }

// Null when there is no source or it is of another kind, so callers test the result.
TZuzExcelSource* TExcelSourceForm::Source() const { return dynamic_cast<TZuzExcelSource*>(IDataSource); }

void TExcelSourceForm::DoShow()
{
  TBaseSourceEditor::DoShow();
  CheckDataSource(ClassInfoFor<TZuzExcelSource>());
  TZuzExcelSource* S = Source();
  if (!S)
    return;
  EFileName->SetText(S->FileName());
  EValFrom->SetText(S->RangeFrom());
  EValTo->SetText(S->RangeTo());
  ELabFrom->SetText(S->LabelsFrom());
  ELabTo->SetText(S->LabelsTo());
  if (!S->FileName().isEmpty()) {
    FillWorkSheets();
    if (!S->WorkSheet().isEmpty()) {
      // A stored worksheet that is no longer in the workbook gives index -1: nothing is selected,
      // and BApplyClick refuses until one is chosen.
      CBWorkSheet->SetItemIndex(CBWorkSheet->Items()->IndexOf(S->WorkSheet()));
      WorkSheetChange();
    }
  }
  // Set last, because WorkSheetChange above turns Apply on. The button starts off for a source
  // that already feeds the series, and on for one still to be attached.
  BApply->SetEnabled(TheSeries && TheSeries->DataSource() != S);
}

void TExcelSourceForm::WorkSheetChange()
{
  for (TEdit* E : {EValFrom, EValTo, ELabFrom, ELabTo})
    E->SetEnabled(true);
  BApply->SetEnabled(true);
}

void TExcelSourceForm::FillWorkSheets()
{
  // Cleared before the workbook is opened, so a failed open does not leave the names of the former
  // file.
  CBWorkSheet->Items()->Clear();
  // Declared before Temp and so destroyed after it: the hourglass stays while the temporary source
  // is closed down.
  const auto Busy = ExcelBusyCursor();
  // Runs on a normal exit and on an exception alike, so the list's state follows the names that
  // were really added.
  const auto Done = qScopeGuard([this] { CBWorkSheet->SetEnabled(CBWorkSheet->Items()->Count() > 0); });
  // Freed at the end, which ends the application when it started it.
  TZuzExcelSource Temp(nullptr);
  Temp.SetFileName(EFileName->Text());
  Temp.OpenWorkBook();
  const int32_t Count = Temp.WorkBook->WorksheetCount();
  // Worksheets count from 1 and combo rows from 0: worksheet 1 becomes row 0.
  for (int32_t I = 1; I <= Count; ++I)
    CBWorkSheet->Items()->Add(Temp.WorkBook->Worksheet(I)->Name());
}

void TExcelSourceForm::CheckControls()
{
  const String Name = EFileName->Text();
  CBWorkSheet->SetEnabled(!Name.isEmpty() && QFileInfo::exists(Name));
}

void TExcelSourceForm::Button1Click()
{
  TFileDialogRequest R;
  R.DefaultExt = QStringLiteral("xls");
  R.Filter = QStringLiteral("Microsoft Excel files|*.xls|Microsoft Excel files|*.xlsx");
  R.FileName = EFileName->Text();
  // The series editor frees this page with its series, which program code
  // may free while the dialog waits.
  const TWaitWatch Page(this);
  const String Name = FileDialogExecute(R);
  // Freed is tested first, since no member may be touched once the page is gone; Page and Name are
  // locals and remain valid.
  if (Page.Freed() || Name.isEmpty() || !QFileInfo::exists(Name))
    return;
  // Must come before FillWorkSheets, which reads the file name from this field.
  EFileName->SetText(Name);
  FillWorkSheets();
  CheckControls();
}

void TExcelSourceForm::BApplyClick()
{
  // The three checks come before the source is touched, so a refused Apply leaves it with its
  // former settings. The labels range is not checked and may be empty.
  if (EFileName->Text().isEmpty()) {
    if (EFileName->CanFocus())
      EFileName->SetFocus();
    throw ChartException(ZuzMsg_ExcelEmptyFile);
  }
  if (CBWorkSheet->ItemIndex() < 0)
    throw ChartException(ZuzMsg_ExcelSheetEmpty);
  if (EValFrom->Text().isEmpty() || EValTo->Text().isEmpty())
    throw ChartException(ZuzMsg_ExcelRangeMissing);
  TZuzExcelSource* S = Source();
  if (!S)
    return;
  const auto Busy = ExcelBusyCursor();
  // Closed first, so the six settings change on a closed source and the workbook is read once, by
  // Open below.
  S->Close();
  S->SetFileName(EFileName->Text());
  S->SetWorkSheet(CBWorkSheet->Items()->Strings(CBWorkSheet->ItemIndex()));
  S->SetRangeFrom(EValFrom->Text());
  S->SetRangeTo(EValTo->Text());
  S->SetLabelsFrom(ELabFrom->Text());
  S->SetLabelsTo(ELabTo->Text());
  CheckReplaceSource(S);
  S->Open();
  // Reached only when Open did not raise, so after a failure Apply remains available for another
  // try.
  BApply->SetEnabled(false);
}
