/*
 * Lets the user edit two chart tools, writing changes straight to the tool. The statistics page
 * keeps its state in Tags: a button's Tag leads to its check box, whose Tag holds the statistic
 * function, and EnableControls reads the rows again from the tool. The Fibonacci page walks the
 * levels by an up-down's position, and SetLevel puts it right after the levels change. Both fill
 * their controls under TPageFilling on CreatingForm, which the handlers test, so that showing a
 * value does not write it back. Freed objects are heard through notifications and a watch, which
 * drop the pointers to them.
 */
#include "chart/editor/tools/StatsFibonacciPages.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzFunction.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/series/BasicFunctions.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/series/functions/CurveFitting.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/SeriesStatsTool.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/ScopeGuard.h"
#include "rtl/StringList.h"

#include <functional>
#include <tuple>

namespace {

// The reference exists for its initializer, which registers the class while this unit's statics
// are set up; nothing else here reads it.
[[maybe_unused]] const TClassInfo& SeriesStatsEditorClass =
    PublishClass<TSeriesStatsEditor>("TSeriesStatsEditor", "TSeriesToolEditor");
[[maybe_unused]] const TClassInfo& FibonacciEditorClass =
    PublishClass<TFibonacciEditor>("TFibonacciEditor", "TSeriesToolEditor");

} // namespace

// ---------------------------------------------------------------------------
// TSeriesStatsEditor

TSeriesStatsEditor::TSeriesStatsEditor(TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
  SetClientWidth(300);
  SetClientHeight(260);
  PageControl1 = MakeControl<TPageControl>(this, 0, 33, 300, 227);
  PageControl1->SetAlign(alClient);
  TabStats = AddTabSheet(PageControl1, QStringLiteral("Stats"));
  TabInfo = AddTabSheet(PageControl1, QStringLiteral("Info"));
  PageControl1->OnChange = [this](TObject*) {
    if (PageControl1->ActivePage() == TabInfo)
      RefreshInfo();
  };
  // The order is the row number: it has to agree with the field tables below and with the cases of
  // RowFunctionClass, or a box would drive another row's statistic.
  static const char* const Captions[RowCount] = {"&Average", "&Trend", "&Low", "&High", "&Median", "&Curve fitting"};
  static TCheckBox* TSeriesStatsEditor::*const BoxFields[RowCount] = {
      &TSeriesStatsEditor::CheckBox1, &TSeriesStatsEditor::CheckBox2, &TSeriesStatsEditor::CheckBox3,
      &TSeriesStatsEditor::CheckBox4, &TSeriesStatsEditor::CheckBox5, &TSeriesStatsEditor::CheckBox6};
  static TButton* TSeriesStatsEditor::*const ButtonFields[RowCount] = {
      &TSeriesStatsEditor::Button1, &TSeriesStatsEditor::Button2, &TSeriesStatsEditor::Button3,
      &TSeriesStatsEditor::Button4, &TSeriesStatsEditor::Button5, &TSeriesStatsEditor::Button6};
  // One handler for the six "Edit..." buttons: the button's Tag leads to
  // its row's check box, whose Tag holds the row's function.
  const TNotifyEvent EditClick = [this](TObject* Sender) {
    // Both Tags are plain addresses, so the casts must name the types that were stored: a
    // TCheckBox in the button, a TZuzFunction in the box. A Tag of 0 means no function, and the
    // click does nothing.
    const auto* RowBox = reinterpret_cast<const TCheckBox*>(static_cast<TComponent*>(Sender)->Tag());
    const auto* F = RowBox ? reinterpret_cast<const TZuzFunction*>(RowBox->Tag()) : nullptr;
    if (F && F->ParentSeries())
      EditSeriesDialog(this, F->ParentSeries());
  };
  // Rows 24 pixels apart, so that "Remove All" below them stays on the
  // sheet the chart editor gives the page at the size it opens with.
  constexpr int32_t RowPitch = 24;
  for (int Row = 0; Row < RowCount; ++Row) {
    const int32_t Top = 6 + Row * RowPitch;
    TCheckBox* Box = MakeControl<TCheckBox>(TabStats, 8, Top + 2, 120, 17, QString::fromLatin1(Captions[Row]));
    TButton* Button = MakeControl<TButton>(TabStats, 140, Top, 75, 23, QStringLiteral("Edit..."));
    Button->SetEnabled(false);
    // The button follows the tick first, because CheckFunction may switch it off again and then
    // counts the enabled buttons for "Remove All".
    Box->OnClick = [this, Row](TObject*) {
      if (CreatingForm)
        return;
      Buttons[Row]->SetEnabled(CheckBoxes[Row]->Checked());
      CheckFunction(Row);
    };
    Button->SetTag(reinterpret_cast<intptr_t>(Box));
    Button->OnClick = EditClick;
    CheckBoxes[Row] = Box;
    Buttons[Row] = Button;
    this->*BoxFields[Row] = Box;
    this->*ButtonFields[Row] = Button;
  }
  // With six rows this is 6 + 6 * 24 + 5 = 155, clear of the last row's button, which spans 126 to
  // 149.
  BRemoveAll = MakeControl<TButton>(TabStats, 8, 6 + RowCount * RowPitch + 5, 100, 25, QStringLiteral("&Remove All"));
  BRemoveAll->OnClick = [this](TObject*) {
    if (!StatsTool())
      return;
    // The rows are read again from the tool afterwards, so that boxes and buttons show what is
    // left.
    StatsTool()->FreeStatsSeries();
    EnableControls();
  };
  Memo1 = MakeControl<TMemo>(TabInfo, 0, 0, 290, 190);
  Memo1->SetAlign(alClient);
  Memo1->SetReadOnly(true);
  Memo1->SetScrollBars(ssBoth);
  // CBSeriesChange has to come first: the rows and the report depend on the series the tool has
  // after the choice.
  CBSeries->OnChange = [this](TObject*) {
    CBSeriesChange();
    EnableControls();
    RefreshInfo();
  };
  PageControl1->SetActivePage(TabStats);
}

TSeriesStatsEditor::~TSeriesStatsEditor() = default;

String TSeriesStatsEditor::ClassName() const { return QStringLiteral("TSeriesStatsEditor"); }

// Maps a row to the class by which the tool is asked for its statistic and from which a new one is
// made. Row 5 takes the default branch, as would a number out of range.
const TClassInfo* TSeriesStatsEditor::RowFunctionClass(int Row)
{
  switch (Row) {
  case 0:
    return ClassInfoFor<TAverageZuzFunction>();
  case 1:
    return ClassInfoFor<TTrendFunction>();
  case 2:
    return ClassInfoFor<TLowZuzFunction>();
  case 3:
    return ClassInfoFor<THighZuzFunction>();
  case 4:
    return ClassInfoFor<TMedianZuzFunction>();
  default:
    return ClassInfoFor<TCurveFittingFunction>();
  }
}

// EnableCheck leaves a row's Tag alone when there is no tool, so the Tags are emptied here before
// the controls are refreshed.
void TSeriesStatsEditor::ToolFreed()
{
  for (int Row = 0; Row < RowCount; ++Row)
    SetRowFunction(Row, nullptr);
  EnableControls();
  Memo1->Lines()->Clear();
}

void TSeriesStatsEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  // Asked before the base drops the series from the selector; the tool may
  // hear of its series' freeing after the page does. A tool being freed is
  // asked nothing.
  TZuzCustomToolSeries* const Whole = WholeObject(Tool);
  // True when the object going is the tool's series or the selector's choice, while the tool
  // itself lives on.
  const bool ToolSeriesGoes =
      Operation == opRemove && Whole && AComponent != static_cast<const TComponent*>(Whole) &&
      (static_cast<const TComponent*>(Whole->Series()) == AComponent || CBSeries->SelectedObject() == AComponent);
  TSeriesToolEditor::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  if (ToolSeriesGoes) {
    // Rows, report and "Remove All" as for a tool without a series.
    SeriesGoing = AComponent;
    // With SeriesGoing set, ToolSeries answers nullptr for the dying series, so the rows are
    // disabled and unticked and their Tags emptied without the tool being asked about it.
    EnableControls();
    RefreshInfo();
    SeriesGoing = nullptr;
    // The row search below is not needed here, as EnableControls has just been through the rows.
    return;
  }
  bool Gone = false;
  for (int Row = 0; Row < RowCount; ++Row) {
    // The Tag is compared as an address and not followed, since the function may be half
    // destroyed. The arrays start out null, so a notice that comes before the constructor has made
    // a row passes over it.
    if (CheckBoxes[Row] && CheckBoxes[Row]->Tag() == reinterpret_cast<intptr_t>(AComponent)) {
      CheckBoxes[Row]->SetTag(0);
      // Without the guard, unticking could run the click handler and ask the tool for a statistic
      // in the middle of its freeing.
      const TPageFilling Filling(CreatingForm);
      CheckBoxes[Row]->SetChecked(false);
      Buttons[Row]->SetEnabled(false);
      Gone = true;
    }
  }
  if (Gone)
    EnableRemoveAll();
}

// FreeNotification makes the page hear of F's end, upon which Notification empties the Tag;
// otherwise the Tag would dangle. A later notice from a function that has been replaced matches no
// Tag and changes nothing.
void TSeriesStatsEditor::SetRowFunction(int Row, TZuzFunction* F)
{
  CheckBoxes[Row]->SetTag(reinterpret_cast<intptr_t>(F));
  if (F)
    F->FreeNotification(this);
}

// Gives nullptr both for no tool and for a tool of another kind, so callers test the result before
// use.
TSeriesStatsTool* TSeriesStatsEditor::StatsTool() const { return dynamic_cast<TSeriesStatsTool*>(Tool); }

// The series is compared with SeriesGoing by address alone. With no removal under way SeriesGoing
// is null, and the comparison can then hold only for a tool without a series, which gives nullptr
// as well.
TChartSeries* TSeriesStatsEditor::ToolSeries() const
{
  TSeriesStatsTool* T = StatsTool();
  TChartSeries* S = T ? T->Series() : nullptr;
  return static_cast<const TComponent*>(S) == SeriesGoing ? nullptr : S;
}

void TSeriesStatsEditor::DoShow()
{
  TSeriesToolEditor::DoShow();
  EnableControls();
  // Shown again (perhaps for another tool) with "Info" on show: the report
  // is the one of the tool now edited.
  if (PageControl1->ActivePage() == TabInfo)
    RefreshInfo();
}

// The rows come first because EnableRemoveAll reads the state of their buttons.
void TSeriesStatsEditor::EnableControls()
{
  for (int Row = 0; Row < RowCount; ++Row)
    EnableCheck(Row);
  EnableRemoveAll();
}

TZuzFunction* TSeriesStatsEditor::RowFunction(int Row) const
{
  return reinterpret_cast<TZuzFunction*>(CheckBoxes[Row]->Tag());
}

// Brings one row into line with the tool: the box is usable when there is a series, its Tag takes
// the function the tool reports, and the tick and "Edit..." follow whether that statistic is on
// the chart.
void TSeriesStatsEditor::EnableCheck(int Row)
{
  TSeriesStatsTool* T = StatsTool();
  const bool HasSeries = ToolSeries() != nullptr;
  CheckBoxes[Row]->SetEnabled(HasSeries);
  if (T)
    SetRowFunction(Row, HasSeries ? T->GetStatFunction(RowFunctionClass(Row)) : nullptr);
  // A hidden statistic series still belongs to its row: the box shows
  // whether it is on the chart.
  const TZuzFunction* F = RowFunction(Row);
  // A function whose series is hidden stays in the Tag but leaves the box unticked, so the next
  // tick finds it and shows it again.
  const bool Ticked = F && F->ParentSeries() && F->ParentSeries()->Active();
  {
    // The tick is set to mirror the tool. Unguarded, it could reach CheckFunction, which changes
    // the tool.
    const TPageFilling Filling(CreatingForm);
    CheckBoxes[Row]->SetChecked(Ticked);
  }
  Buttons[Row]->SetEnabled(Ticked);
}

// Takes an enabled "Edit..." button as the sign of a statistic on show, so the buttons must be
// settled before the call. Hidden statistics do not count: with nothing but those, the button is
// off.
void TSeriesStatsEditor::EnableRemoveAll()
{
  bool Any = false;
  for (int Row = 0; Row < RowCount; ++Row)
    Any = Any || Buttons[Row]->Enabled();
  BRemoveAll->SetEnabled(Any);
}

// Runs after a user's tick, with the row's button already set from it. The function is looked up
// again afterwards because making one can fail, and "Remove All" is settled last, from the final
// button states.
void TSeriesStatsEditor::CheckFunction(int Row)
{
  TSeriesStatsTool* T = StatsTool();
  if (T && ToolSeries())
    ShowOrMakeStatistic(T, Row);
  // A tick that found or made no statistic (no series to feed one) leaves
  // nothing to edit.
  if (!RowFunction(Row))
    Buttons[Row]->SetEnabled(false);
  EnableRemoveAll();
}

void TSeriesStatsEditor::ShowOrMakeStatistic(TSeriesStatsTool* T, int Row)
{
  const bool Ticked = CheckBoxes[Row]->Checked();
  // An existing statistic is switched on or off, not made or freed: unticking keeps its series and
  // settings for the next tick.
  if (TZuzFunction* F = T->GetStatFunction(RowFunctionClass(Row))) {
    SetRowFunction(Row, F);
    if (F->ParentSeries())
      F->ParentSeries()->SetActive(Ticked);
    return;
  }
  if (!Ticked)
    return;
  // The new function and series get the tool's owner, not this page, so they outlive the editor.
  TComponent* Owner = T->Owner();
  auto* F = dynamic_cast<TZuzFunction*>(RowFunctionClass(Row)->CreateComponent(Owner));
  // The statistic is drawn by a series of the same class as the tool's own. A tool without a
  // series gives no class, and then no statistic.
  const TClassInfo* SeriesClass = ClassInfoOf(T->Series());
  auto* S = SeriesClass ? dynamic_cast<TChartSeries*>(SeriesClass->CreateComponent(Owner)) : nullptr;
  // Either half is useless alone, so both are given up. Deleting a null pointer does nothing,
  // which spares a test of which one failed.
  if (!F || !S) {
    delete F;
    delete S;
    return;
  }
  // Set before the series joins the chart, so that it is already marked as left out of the editor
  // when it appears there.
  S->SetShowInEditor(false);
  S->SetParentChart(T->ParentChart());
  S->SetDataSource(T->Series());
  S->SetFunction(F);
  // Recorded once the pair is linked, because "Edit..." reaches the series through the function's
  // ParentSeries.
  SetRowFunction(Row, F);
}

// The memo is emptied first, so a tool without a series leaves a blank report and not the previous
// one.
void TSeriesStatsEditor::RefreshInfo()
{
  Memo1->Lines()->Clear();
  if (TSeriesStatsTool* T = StatsTool(); T && ToolSeries())
    T->Statistics(Memo1->Lines());
}

// ---------------------------------------------------------------------------
// TFibonacciEditor

TFibonacciEditor::TFibonacciEditor(TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(250);
  // Makes room in the selector's panel for the style list, which ends at 34 + 21 = 55.
  Panel1->SetHeight(60);
  TLabel* LStyle = MakeLabel(Panel1, 8, 38, QStringLiteral("Fibonacci &style:"));
  // The entries stand in the order of TFibonacciStyle: the handler casts the index to the style
  // and DoShow sets the index from it, so a new style needs its entry at the matching place.
  CBStyle = MakeListControl<TComboFlat>(Panel1, 100, 34, 100, 21, {"Arcs", "Fans", "Retracement"});
  LStyle->SetFocusControl(CBStyle);
  CBStyle->SetItemIndex(0);
  CBStyle->OnChange = [this](TObject*) {
    if (Fibonacci && !CreatingForm && CBStyle->ItemIndex() >= 0)
      Fibonacci->SetDrawStyle(static_cast<TFibonacciStyle>(CBStyle->ItemIndex()));
  };
  PageControl1 = MakeControl<TPageControl>(this, 0, 60, 330, 190);
  PageControl1->SetAlign(alClient);
  TabTrend = AddTabSheet(PageControl1, QStringLiteral("Trendline"));
  TabLevels = AddTabSheet(PageControl1, QStringLiteral("Levels"));
  TabLabels = AddTabSheet(PageControl1, QStringLiteral("Labels"));

  BTrendPen = MakeControl<TButtonPen>(TabTrend, 8, 8, 90, 25, QStringLiteral("&Trend..."));
  // Makes one group of two coordinate edits. The new controls are handed back through X and Y, and
  // the setters come as member pointers so that start and end share the code. The handlers hold
  // control and setter by value, as they outlive this call.
  const auto PointGroup = [this](int32_t Left, const char* Caption, TEdit*& X, TEdit*& Y,
                                 void (TFibonacciTool::*SetX)(double), void (TFibonacciTool::*SetY)(double)) {
    auto* G = MakeControl<TGroupBox>(TabTrend, Left, 40, 140, 76, QString::fromLatin1(Caption));
    MakeLabel(G, 8, 26, QStringLiteral("X:"));
    X = MakeControl<TEdit>(G, 30, 22, 100, 21);
    MakeLabel(G, 8, 50, QStringLiteral("Y:"));
    Y = MakeControl<TEdit>(G, 30, 46, 100, 21);
    for (auto [E, Set] : {std::pair{X, SetX}, std::pair{Y, SetY}}) {
      TEdit* Edit = E;
      E->OnChange = [this, Edit, Set](TObject*) {
        double V = 0;
        // Text that does not parse, as while a number is half typed, leaves the tool's point where
        // it was.
        if (Fibonacci && !CreatingForm && Showing() && TryStrToFloat(Edit->Text(), V))
          // Through std::invoke: GCC 12 with the sanitizers miscompiles "->*" here.
          std::invoke(Set, Fibonacci, V);
      };
    }
  };
  PointGroup(8, "Start:", EXStart, EYStart, &TFibonacciTool::SetStartX, &TFibonacciTool::SetStartY);
  // Both groups show whole inside the chart editor at the size it opens with.
  PointGroup(154, "End:", EXEnd, EYEnd, &TFibonacciTool::SetEndX, &TFibonacciTool::SetEndY);

  Button1 = MakeControl<TButton>(TabLevels, 8, 8, 75, 25, QStringLiteral("Add"));
  BRemoveLevel = MakeControl<TButton>(TabLevels, 8, 38, 75, 25, QStringLiteral("Remove"));
  Button3 = MakeControl<TButton>(TabLevels, 8, 68, 75, 25, QStringLiteral("Reset"));
  GBLevels = MakeControl<TGroupBox>(TabLevels, 96, 4, 200, 100, QStringLiteral("&Level:"));
  // The range starts as 0 to 0; SetLevel widens it to the number of levels.
  std::tie(ELevel, UDLevel) = MakeEditUpDown(GBLevels, 8, 20, 50, 0, 0);
  ELevelValue = MakeControl<TEdit>(GBLevels, 80, 20, 100, 21);
  BLevelPen = MakeControl<TButtonPen>(GBLevels, 8, 54, 80, 25, QStringLiteral("&Pen..."));
  // Typing and the arrows both end in SelectLevel, which goes by the up-down's position and not by
  // the text.
  ELevel->OnChange = [this](TObject*) { SelectLevel(); };
  UDLevel->OnClick = [this](TObject*, TUDBtnType) { SelectLevel(); };
  ELevelValue->OnChange = [this](TObject*) {
    if (!Fibonacci || CreatingForm || !GBLevels->Enabled())
      return;
    const int32_t I = UDLevel->Position();
    if (I < 0 || I >= LevelCount())
      return;
    TFibonacciItem* Level = LevelAt(I);
    // Text that is no number falls back to the level's present value, so the level keeps it.
    Level->SetValue(StrToFloatDef(ELevelValue->Text(), Level->Value()));
  };
  Button1->OnClick = [this](TObject*) {
    if (!Fibonacci)
      return;
    Fibonacci->Levels()->Add();
    SetLevel(Fibonacci->Levels()->Count() - 1);
  };
  BRemoveLevel->OnClick = [this](TObject*) {
    if (!Fibonacci || !GBLevels->Enabled())
      return;
    const int32_t I = UDLevel->Position();
    if (I >= 0 && I < Fibonacci->Levels()->Count())
      Fibonacci->Levels()->Delete(I);
    SetLevel(I);
  };
  Button3->OnClick = [this](TObject*) {
    if (!Fibonacci)
      return;
    Fibonacci->CreateDefaultLevels();
    SetLevel(0);
  };

  CBLabels = MakeControl<TCheckBox>(TabLabels, 8, 8, 120, 17, QStringLiteral("&Draw Labels"));
  CBLabels->OnClick = [this](TObject*) {
    if (Fibonacci && !CreatingForm)
      Fibonacci->SetShowLabels(CBLabels->Checked());
  };
  Button2 = MakeControl<TButton>(TabLabels, 8, 32, 75, 25, QStringLiteral("&Font..."));
  Button2->OnClick = [this](TObject*) {
    if (Fibonacci)
      EditZuzFontEx(this, Fibonacci->LabelsFont());
  };
  std::tie(EAngle, UDAngle) = MakeLabelledEditUpDown(TabLabels, 8, 66, QStringLiteral("A&ngle:"), 50, 0, 360, 5);
  // The angle goes round: a step past one end of 0 to 360 goes on from the other.
  UDAngle->SetWrap(true);
  UDAngle->SetThousands(false);
  EAngle->OnChange = [this](TObject*) {
    if (Fibonacci && !CreatingForm && Showing())
      Fibonacci->SetLabelsAngle(TypedUpDownValue(EAngle, UDAngle));
  };
  PageControl1->SetActivePage(TabTrend);
  FLevelsWatch = std::make_unique<TItemsLeaveWatch>(
      [this](TCollectionItem* Item) {
        // Every level goes with the tool: its freeing is heard next.
        if (!Item) {
          // LevelCount is not asked here, because the collection it would read is itself on its
          // way out.
          EnableLevelGroup(false);
          return;
        }
        // A level taken away by the program (a delete, a clear, another tool's
        // levels assigned): the page shows the up-down's position among the
        // levels that stay, and never the one going.
        FLeavingLevel = Item;
        // Cleared on leaving the scope even if SetLevel throws; left set, it would keep LevelCount
        // one short.
        const auto Gone = ScopeExit([this] { FLeavingLevel = nullptr; });
        SetLevel(UDLevel->Position());
      },
      // The program may put other levels in their place (an assignment, new
      // levels set): the page shows the live levels once it is done.
      [this] { SetLevel(UDLevel->Position()); });
}

TFibonacciEditor::~TFibonacciEditor() = default;

String TFibonacciEditor::ClassName() const { return QStringLiteral("TFibonacciEditor"); }

void TFibonacciEditor::DoShow()
{
  TSeriesToolEditor::DoShow();
  // Kept as its own typed pointer, null for another kind of tool. The watch follows it at once, so
  // that it does not stay on the levels of a tool shown earlier.
  Fibonacci = dynamic_cast<TFibonacciTool*>(Tool);
  FLevelsWatch->Watch(Fibonacci ? Fibonacci->Levels() : nullptr);
  if (!Fibonacci) {
    SetLevel(0);
    return;
  }
  {
    // The handlers would otherwise write the shown texts back to the tool while the rest of the
    // page still holds old values.
    const TPageFilling Filling(CreatingForm);
    CBStyle->SetItemIndex(Fibonacci->DrawStyle());
    CBLabels->SetChecked(Fibonacci->ShowLabels());
    BTrendPen->LinkPen(Fibonacci->TrendPen());
    EXStart->SetText(FloatToStr(Fibonacci->StartX()));
    EYStart->SetText(FloatToStr(Fibonacci->StartY()));
    EXEnd->SetText(FloatToStr(Fibonacci->EndX()));
    EYEnd->SetText(FloatToStr(Fibonacci->EndY()));
    UDAngle->SetPosition(Fibonacci->LabelsAngle());
  }
  SetLevel(0);
}

void TFibonacciEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TSeriesToolEditor::Notification(AComponent, Operation);
  if (!ForgetFreedObject(this, Fibonacci, AComponent, Operation))
    return;
  BTrendPen->LinkPen(nullptr);
  // With the tool forgotten the level count is 0, so this switches the level group off and unlinks
  // its pen button too.
  SetLevel(0);
}

// The group is enabled before the selection, as SelectLevel does nothing while it is off. A
// negative Index becomes 0 and one too large the last: with four levels, 7 gives 3.
void TFibonacciEditor::SetLevel(int32_t Index)
{
  const int32_t Count = LevelCount();
  EnableLevelGroup(Count > 0);
  if (Count == 0)
    return;
  // The range is set before the position, which might otherwise lie beyond the old maximum.
  UDLevel->SetMax(Count - 1);
  UDLevel->SetPosition(std::min(std::max(Index, 0), Count - 1));
  // Called outright because the position may be unchanged while another level now stands at it.
  SelectLevel();
}

void TFibonacciEditor::EnableLevelGroup(bool On)
{
  GBLevels->SetEnabled(On);
  for (TControl* C : std::initializer_list<TControl*>{ELevel, UDLevel, ELevelValue, BLevelPen})
    C->SetEnabled(On);
  BRemoveLevel->SetEnabled(On);
  if (On)
    return;
  {
    const TPageFilling Filling(CreatingForm);
    ELevelValue->SetText(String());
  }
  // The button must not keep the pen of a level that is gone.
  BLevelPen->LinkPen(nullptr);
}

int32_t TFibonacciEditor::LevelCount() const
{
  return Fibonacci ? Fibonacci->Levels()->Count() - (FLeavingLevel ? 1 : 0) : 0;
}

TFibonacciItem* TFibonacciEditor::LevelAt(int32_t Index) const
{
  // The levels after the one leaving move up a place once it is gone.
  const int32_t Gone = FLeavingLevel ? FLeavingLevel->Index() : -1;
  // With five levels and number 2 leaving, positions 0 and 1 stay, 2 gives item 3 and 3 gives item
  // 4. The caller needs a tool and an Index below LevelCount.
  return Fibonacci->Levels()->Items(Gone >= 0 && Index >= Gone ? Index + 1 : Index);
}

// Shows the value and pen of the level at the up-down's position. With no tool, the group off or a
// position outside the levels, the controls stay as they are.
void TFibonacciEditor::SelectLevel()
{
  if (!Fibonacci || !GBLevels->Enabled())
    return;
  const int32_t I = UDLevel->Position();
  if (I < 0 || I >= LevelCount())
    return;
  TFibonacciItem* Level = LevelAt(I);
  {
    const TPageFilling Filling(CreatingForm);
    ELevelValue->SetText(FloatToStr(Level->Value()));
  }
  BLevelPen->LinkPen(Level->Pen());
}
