#include "chart/editor/series/CalendarSeriesEditor.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/series/special/CalendarSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"

#include <functional>
#include <utility>

namespace CalendarSeriesEditorLocal {

[[maybe_unused]] const TClassInfo& CalendarSeriesEditorClass =
    PublishClass<TCalendarSeriesEditor>("TCalendarSeriesEditor", "TForm");

// One option box: its caption, where it sits, what it shows and writes.
struct TCalendarOption {
  TCheckBox* TCalendarSeriesEditor::*Box;
  const char* Caption;
  int32_t Left;
  int32_t Top;
  std::function<bool(TCalendarSeries*)> Get;
  std::function<void(TCalendarSeries*, bool)> Set;
};

const std::vector<TCalendarOption>& CalendarOptions()
{
  static const std::vector<TCalendarOption> Rows = {
      {&TCalendarSeriesEditor::CBWeekDays, "Show &Weekdays", 8, 8,
       [](TCalendarSeries* S) { return S->WeekDays()->Visible(); },
       [](TCalendarSeries* S, bool V) { S->WeekDays()->SetVisible(V); }},
      {&TCalendarSeriesEditor::CBWeekUpper, "&Uppercase", 24, 28,
       [](TCalendarSeries* S) { return S->WeekDays()->UpperCase(); },
       [](TCalendarSeries* S, bool V) { S->WeekDays()->SetUpperCase(V); }},
      {&TCalendarSeriesEditor::CBTrailing, "&Trailing days", 8, 52,
       [](TCalendarSeries* S) { return S->Trailing()->Visible(); },
       [](TCalendarSeries* S, bool V) { S->Trailing()->SetVisible(V); }},
      {&TCalendarSeriesEditor::CBToday, "Show T&oday", 8, 76, [](TCalendarSeries* S) { return S->Today()->Visible(); },
       [](TCalendarSeries* S, bool V) { S->Today()->SetVisible(V); }},
      {&TCalendarSeriesEditor::CBMonths, "Show &Months", 170, 8,
       [](TCalendarSeries* S) { return S->Months()->Visible(); },
       [](TCalendarSeries* S, bool V) { S->Months()->SetVisible(V); }},
      {&TCalendarSeriesEditor::CBMonthUpper, "U&ppercase", 186, 28,
       [](TCalendarSeries* S) { return S->Months()->UpperCase(); },
       [](TCalendarSeries* S, bool V) { S->Months()->SetUpperCase(V); }},
      {&TCalendarSeriesEditor::CBPrevious, "Show Pr&evious Button", 170, 52,
       [](TCalendarSeries* S) { return S->PreviousButtonVisible(); },
       [](TCalendarSeries* S, bool V) { S->SetPreviousButtonVisible(V); }},
      {&TCalendarSeriesEditor::CBNext, "Show Ne&xt Button", 170, 76,
       [](TCalendarSeries* S) { return S->NextButtonVisible(); },
       [](TCalendarSeries* S, bool V) { S->SetNextButtonVisible(V); }},
  };
  return Rows;
}

// A cell tab: its caption, its page control and editor fields, its cell.
struct TCalendarCellTab {
  const char* Caption;
  TTabSheet* TCalendarSeriesEditor::*Tab;
  TPageControl* TCalendarSeriesEditor::*Pages;
  TFormZuzShape* TCalendarSeriesEditor::*Editor;
  std::function<TZuzCustomShape*(TCalendarSeries*)> Cell;
};

// In tab order, which is also the order the editors are refreshed in.
const std::vector<TCalendarCellTab>& CalendarCellTabs()
{
  using E = TCalendarSeriesEditor;
  static const std::vector<TCalendarCellTab> Rows = {
      {"Days", &E::TabDays, &E::PCDays, &E::IDays, [](TCalendarSeries* S) { return S->Days(); }},
      {"Weekdays", &E::TabWeekDays, &E::PCWeekDays, &E::IWeekDays, [](TCalendarSeries* S) { return S->WeekDays(); }},
      {"Today", &E::TabToday, &E::PCToday, &E::IToday, [](TCalendarSeries* S) { return S->Today(); }},
      {"Sunday", &E::TabSunday, &E::PCSunday, &E::ISunday, [](TCalendarSeries* S) { return S->Sunday(); }},
      {"Trailing", &E::TabTrailing, &E::PCTrailing, &E::ITrailing, [](TCalendarSeries* S) { return S->Trailing(); }},
      {"Months", &E::TabMonths, &E::PCMonths, &E::IMonths, [](TCalendarSeries* S) { return S->Months(); }},
  };
  return Rows;
}

} // namespace CalendarSeriesEditorLocal

using CalendarSeriesEditorLocal::CalendarCellTabs;
using CalendarSeriesEditorLocal::CalendarOptions;

TCalendarSeriesEditor::TCalendarSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(400);
  SetClientHeight(260);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 400, 260);
  PageControl1->SetAlign(alClient);
  PageControl1->SetHotTrack(true);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  for (const auto& Row : CalendarCellTabs()) {
    TTabSheet* Tab = AddTabSheet(PageControl1, QString::fromLatin1(Row.Caption));
    this->*Row.Tab = Tab;
    TPageControl* Pages = MakeControl<TPageControl>(Tab, 0, 0, 390, 230);
    Pages->SetAlign(alClient);
    this->*Row.Pages = Pages;
    TFormZuzShape* TCalendarSeriesEditor::*Editor = Row.Editor;
    Pages->OnChange = [this, Editor, Pages](TObject*) {
      if (this->*Editor)
        (this->*Editor)->PC1Change(Pages);
    };
  }
  TabLines = AddTabSheet(PageControl1, QStringLiteral("Lines"));
  PageControl1->OnChange = [this](TObject*) {
    if (Calendar && PageControl1->ActivePage() == TabLines)
      LinesEditor = InsertPenPageOnce(TabLines, Calendar->Pen());
  };

  for (const auto& Row : CalendarOptions()) {
    auto* Box = MakeControl<TCheckBox>(TabOptions, Row.Left, Row.Top, 150, 19, QString::fromLatin1(Row.Caption));
    Box->SetChecked(Row.Box != &TCalendarSeriesEditor::CBPrevious && Row.Box != &TCalendarSeriesEditor::CBNext);
    this->*Row.Box = Box;
    Box->OnClick = [this, Box, Set = Row.Set](TObject*) {
      if (Calendar && !CreatingForm)
        Set(Calendar, Box->Checked());
    };
  }
  PageControl1->SetActivePage(TabOptions);
}

TCalendarSeriesEditor::~TCalendarSeriesEditor() = default;

String TCalendarSeriesEditor::ClassName() const { return QStringLiteral("TCalendarSeriesEditor"); }

void TCalendarSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // The series freed under the page: its cells go with it, and nothing the
  // page keeps may reach them, not even a lent sheet program code opens on
  // the disabled page.
  if (ForgetFreedObject(this, Calendar, AComponent, Operation) && !(ComponentState() & csDestroying)) {
    DropCellEditors();
    FreeSheetPages({TabLines}, TSheetReach::EmbeddedForms);
    LinesEditor = nullptr;
  }
}

void TCalendarSeriesEditor::DropCellEditors()
{
  for (const auto& Row : CalendarCellTabs()) {
    // Cleared first: the page control hears its sheets leave, and must not
    // pass that on to an editor being freed.
    TFormZuzShape* Editor = std::exchange(this->*Row.Editor, nullptr);
    // The sheets it lent go with it.
    delete Editor;
  }
}

void TCalendarSeriesEditor::DoShow()
{
  TCalendarSeries* Was = Calendar;
  SetReference(Calendar, EditedObject<TCalendarSeries>(this));
  if (DropFormerPartPages(Was, Calendar, {TabLines}))
    LinesEditor = nullptr;
  // Shown with no series, or for another one: the cell tabs hold nothing
  // of the series before, as they hold nothing on a page opened without
  // one; another series gets editors of its own below.
  if (Was != Calendar)
    DropCellEditors();
  if (Calendar) {
    // The editors are made in the cells' own order (days, weekdays,
    // Sunday, trailing, today, months), not in the tabs' order.
    for (const size_t I : {0U, 1U, 3U, 4U, 2U, 5U}) {
      const auto& Row = CalendarCellTabs()[I];
      if (!(this->*Row.Editor))
        this->*Row.Editor = InsertZuzObjectForm(this->*Row.Pages, Row.Cell(Calendar));
    }
    {
      const TPageFilling Filling(CreatingForm);
      for (const auto& Row : CalendarOptions())
        (this->*Row.Box)->SetChecked(Row.Get(Calendar));
    }
    for (const auto& Row : CalendarCellTabs())
      (this->*Row.Editor)->RefreshControls(Row.Cell(Calendar));
    // The lines tab left open (its page gone with a series freed before)
    // shows this series' pen.
    PageControl1->OnChange(PageControl1);
    if (LinesEditor)
      LinesEditor->RefreshPen(Calendar->Pen());
  }
  TForm::DoShow();
}
