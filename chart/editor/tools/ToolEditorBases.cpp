#include "chart/editor/tools/ToolEditorBases.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTools.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/tools/ToolPageKit.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Published.h"
#include "platform/TypInfo.h"
#include "rtl/StringList.h"

#include <QtCore/qscopeguard.h>

#include <memory>
#include <vector>

namespace {

[[maybe_unused]] const TClassInfo& SeriesToolEditorClass =
    PublishClass<TSeriesToolEditor>("TSeriesToolEditor", "TForm");
[[maybe_unused]] const TClassInfo& AxisToolEditorClass = PublishClass<TAxisToolEditor>("TAxisToolEditor", "TForm");

// Entries before the first axis of the chart's list: "(all)" and the four
// standard axes, which the list holds in another order.
constexpr int32_t AxisToolFixedEntries = 5;

} // namespace

// ---------------------------------------------------------------------------
// TSeriesToolEditor

TSeriesToolEditor::TSeriesToolEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(285);
  SetClientHeight(180);
  SetColor(clBtnFace);
  SetAlign(alClient);
  Panel1 = MakeEdgePanel(this, this, alTop, 33);
  Label1 = MakeLabel(Panel1, 8, 11, QStringLiteral("&Series:"));
  CBSeries = MakeControl<TComboFlat>(Panel1, 56, 7, 145, 21);
  Label1->SetFocusControl(CBSeries);
  // Only a chart with series enables it: with no tool, or a tool in no
  // chart, there is nothing to choose.
  CBSeries->SetEnabled(false);
  CBSeries->OnChange = [this](TObject*) { CBSeriesChange(); };
}

TSeriesToolEditor::~TSeriesToolEditor() = default;

String TSeriesToolEditor::ClassName() const { return QStringLiteral("TSeriesToolEditor"); }

void TSeriesToolEditor::FillSeriesCombo(TComboFlat* Combo, TChartSeries* ASeries, TCustomAxisPanel* AChart)
{
  Combo->Items()->Clear();
  if (AChart) {
    FillSeriesItems(Combo->Items(), &AChart->SeriesList());
  }
  // A combo filled before for a chart with series (a page shown again for
  // another tool) offers nothing to choose now unless this chart has some.
  Combo->SetEnabled(AChart && AChart->SeriesList().Count() > 0);
  Combo->Items()->InsertObject(0, QStringLiteral("(none)"), nullptr);
  Combo->SetItemIndex(Combo->Items()->IndexOfObject(ASeries));
  WatchListedSeries(Combo);
}

void TSeriesToolEditor::FillSeries(TComboFlat* Combo, const TClassInfo* SeriesClass, bool ClearFirst)
{
  if (ClearFirst)
    Combo->Items()->Clear();
  TCustomAxisPanel* Chart = Tool ? Tool->ParentChart() : nullptr;
  if (Chart) {
    for (TChartSeries* S : Chart->SeriesList()) {
      const TClassInfo* C = ClassInfoOf(S);
      if (C && SeriesClass && C->InheritsFrom(SeriesClass))
        Combo->Items()->AddObject(S->Title().trimmed().isEmpty() ? S->Name() : S->Title(), S);
    }
  }
  Combo->SetEnabled(Combo->Items()->Count() > 0);
  Combo->SetItemIndex(Combo->Items()->IndexOfObject(TheSeries()));
  WatchListedSeries(Combo);
}

TChartSeries* TSeriesToolEditor::TheSeries() const { return Tool ? Tool->Series() : nullptr; }

void TSeriesToolEditor::DoShow()
{
  TZuzCustomToolSeries* const Was = Tool;
  TForm::DoShow();
  Tool = EditedObject<TZuzCustomToolSeries>(this);
  // Shown again for another tool (or none), the page lets go of what it
  // built on the parts of the one before, as if that one were freed: the
  // nested pages are built again, on this tool's parts, as their tabs show.
  if (Was && Was != Tool) {
    Was->RemoveFreeNotification(this);
    ToolFreed();
  }
  if (!Tool) {
    // As designed: nothing listed, nothing to choose.
    CBSeries->Items()->Clear();
    CBSeries->SetEnabled(false);
    return;
  }
  Tool->FreeNotification(this);
  FillSeriesCombo(CBSeries, Tool->Series(), Tool->ParentChart());
}

void TSeriesToolEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  if (ForgetFreedObject(this, Tool, AComponent, Operation)) {
    // The list named the series of that tool's chart: none are listed now,
    // as when the page opens with no tool.
    CBSeries->Items()->Clear();
    CBSeries->SetEnabled(false);
    ToolFreed();
  }
  const TObject* Freed = AComponent;
  // A tool being freed is asked nothing: its pen going (with the pen page
  // showing it) frees components of this page's before the tool's own
  // notice comes.
  TZuzCustomToolSeries* const Whole = WholeObject(Tool);
  const bool SeriesLeft = Whole && (Freed == CBSeries->SelectedObject() || Freed == Whole->Series());
  DropFreedEntries(this, AComponent);
  if (SeriesLeft)
    SeriesFreed();
}

void TSeriesToolEditor::DropToolParts() { DropEmbeddedParts(this); }

void TSeriesToolEditor::CBSeriesChange()
{
  if (Tool)
    Tool->SetSeries(dynamic_cast<TChartSeries*>(CBSeries->SelectedObject()));
}

// ---------------------------------------------------------------------------
// TAxisToolEditor

TAxisToolEditor::TAxisToolEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(285);
  SetClientHeight(180);
  SetColor(clBtnFace);
  SetBorderStyle(bsSizeable);
  PanelTop = MakeEdgePanel(this, this, alTop, 33);
  Label1 = MakeLabel(PanelTop, 8, 11, QStringLiteral("&Axis:"));
  CBAxis = MakeControl<TComboFlat>(PanelTop, 44, 7, 120, 21);
  CBAxis->OnChange = [this](TObject*) { CBAxisChange(); };
  Label1->SetFocusControl(CBAxis);
  BPen = MakeControl<TButtonPen>(PanelTop, 172, 5, 94, 25, QStringLiteral("&Border..."));
}

TAxisToolEditor::~TAxisToolEditor() = default;

String TAxisToolEditor::ClassName() const { return QStringLiteral("TAxisToolEditor"); }

int32_t TAxisToolEditor::DepthAxesOffset() const { return IncludeDepthAxes || FListDepth ? 0 : 2; }

TChartAxis* TAxisToolEditor::GetAxis() const
{
  auto* T = dynamic_cast<TZuzCustomToolAxis*>(AxisTool);
  return T ? T->Axis() : nullptr;
}

void TAxisToolEditor::SetAxis(TChartAxis* Value)
{
  auto* T = dynamic_cast<TZuzCustomToolAxis*>(AxisTool);
  if (!T)
    return;
  TCustomAxisPanel* Chart = T->ParentChart();
  if (Value || !Chart) {
    T->SetAxis(Value);
    return;
  }
  if (!T->Axis())
    return;
  // "(all)": only the tool's own setter lets go of what the tool hooked on
  // its axis (a grid band's drawing, the breaks' gaps, a band's edges); left
  // there, a freed tool would still be called when the axis paints. That
  // setter also takes the tool out of its chart (no axis, no chart), where
  // the user's tool would vanish from the list: it goes back to its place.
  // Joining anew would copy the chart theme's template over the user's
  // settings (its axis too), so the theme stands aside meanwhile.
  const int32_t At = Chart->Tools().IndexOf(T);
  T->SetAxis(nullptr);
  if (T->ParentChart() == Chart)
    return;
  std::unique_ptr<TCustomZuzPanel> Theme = Chart->ReleaseTheme();
  const auto PutThemeBack = qScopeGuard([&] {
    if (Theme)
      Chart->SetTheme(std::move(Theme));
  });
  T->SetParentChart(Chart);
  for (int32_t I = Chart->Tools().IndexOf(T); I > At && I > 0; --I)
    Chart->Tools().Exchange(I, I - 1);
  T->Repaint();
}

TChartAxis* TAxisToolEditor::AxisOfEntry(int32_t Index) const
{
  TCustomAxisPanel* Chart = AxisTool ? AxisTool->ParentChart() : nullptr;
  if (!Chart || Index <= 0)
    return nullptr;
  switch (Index) {
  case 1:
    return Chart->LeftAxis();
  case 2:
    return Chart->RightAxis();
  case 3:
    return Chart->TopAxis();
  case 4:
    return Chart->BottomAxis();
  default: {
    const int32_t At = Index + DepthAxesOffset() - 1;
    return At < Chart->Axes().Count() ? Chart->Axes().Get(At) : nullptr;
  }
  }
}

int32_t TAxisToolEditor::EntryOfAxis(const TChartAxis* Axis) const
{
  TCustomAxisPanel* Chart = AxisTool ? AxisTool->ParentChart() : nullptr;
  if (!Chart || !Axis)
    return 0;
  if (Axis == Chart->LeftAxis())
    return 1;
  if (Axis == Chart->RightAxis())
    return 2;
  if (Axis == Chart->TopAxis())
    return 3;
  if (Axis == Chart->BottomAxis())
    return 4;
  const int32_t At = Chart->Axes().IndexOf(Axis);
  const int32_t Entry = At >= 0 ? At - DepthAxesOffset() + 1 : 0;
  return Entry < AxisToolFixedEntries || Entry >= CBAxis->Items()->Count() ? 0 : Entry;
}

void TAxisToolEditor::DoShow()
{
  TZuzCustomTool* const Was = AxisTool;
  TForm::DoShow();
  AxisTool = EditedObject<TZuzCustomTool>(this);
  // Shown again for another tool (or none), the page lets go of the one
  // before and of what it built on its parts, as if that one were freed.
  if (Was && Was != AxisTool) {
    Was->RemoveFreeNotification(this);
    ToolFreed();
  }
  if (!AxisTool) {
    BPen->LinkPen(nullptr);
    BPen->SetEnabled(false);
    CBAxis->Items()->Clear();
    CBAxis->SetEnabled(false);
    return;
  }
  AxisTool->FreeNotification(this);
  TCustomAxisPanel* Chart = AxisTool->ParentChart();
  TChartAxis* Axis = GetAxis();
  // A tool already on a depth axis must find it listed: without the depth
  // entries the list's places shift and it would name another axis.
  FListDepth = IncludeDepthAxes || (Chart && Axis && (Axis == Chart->DepthAxis() || Axis == Chart->DepthTopAxis()));
  ZuzAddAxes(Chart, CBAxis->Items(), FListDepth, true);
  BPen->SetEnabled(true);
  const TPropInfo* PenProp = GetPropInfo(AxisTool, QStringLiteral("Pen"));
  BPen->LinkPen(AxisTool->Pen());
  CBAxis->SetEnabled(Chart != nullptr);
  const int32_t Entry = EntryOfAxis(Axis);
  CBAxis->SetItemIndex(Entry);
  // With no axis the tool works on all of them; an unchanged axis writes
  // nothing, so opening the page leaves the tool as it was.
  if (Entry == 0 && CBAxis->Items()->Count() > 0)
    CBAxisChange();
  // Shown before for a tool without a pen, the button comes back for one
  // with; a derived page that hides it by design keeps it hidden.
  if (!PenProp && BPen->Visible()) {
    BPen->SetVisible(false);
    FPenHiddenForTool = true;
  } else if (PenProp && FPenHiddenForTool) {
    BPen->SetVisible(true);
    FPenHiddenForTool = false;
  }
}

void TAxisToolEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (!ForgetFreedObject(this, AxisTool, AComponent, Operation))
    return;
  BPen->LinkPen(nullptr);
  BPen->SetEnabled(false);
  // The list named the axes of that tool's chart: none are listed now, as
  // when the page opens with no tool.
  CBAxis->Items()->Clear();
  CBAxis->SetEnabled(false);
  ToolFreed();
}

void TAxisToolEditor::CBAxisChange()
{
  if (!AxisTool || !AxisTool->ParentChart())
    return;
  SetAxis(AxisOfEntry(CBAxis->ItemIndex()));
}
