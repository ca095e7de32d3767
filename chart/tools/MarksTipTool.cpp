/*
 * Shows the mark text of the series point under the mouse as a tip, by one of three routes. If the
 * canvas keeps tool tips itself, texts are registered with it after drawing and mouse events are
 * ignored. Otherwise a mouse move or click finds the point, and ShowTip either uses the
 * application's hint window or places FFormat, a text shape painted on cteAfterDraw. FSystemHints
 * chooses between these two and also decides whose delays apply. HideHint is the common way to
 * take a tip down.
 */
#include "chart/tools/MarksTipTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/CanvasToolTips.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/core/ZuzProCo.h"
#include "chart/series/CustomSeries.h"
#include "platform/Application.h"
#include "platform/Cursors.h"
#include "chart/tools/ZuzTools.h"
#include "platform/Published.h"
#include "platform/Timer.h"

#include <algorithm>

namespace {

const TEnumInfo MarksTipMouseActionInfo("TMarkToolMouseAction", {"mtmMove", "mtmClick"});

using TMTT = TMarksTipTool;

[[maybe_unused]] const TClassInfo& MarksTipToolClass = PublishClass<TMTT>(
    "TMarksTipTool", "TZuzCustomToolSeries",
    {
        // Read back before the delays: while it is on they are the
        // application's hint pauses, so a drawn tip's own delays read
        // before it would land there, and the tool keep its defaults.
        PropBool("SystemHints", &TMTT::SystemHints, &TMTT::SetSystemHints, true),
        PropObj("Brush", &TMTT::Brush, &TMTT::SetBrush),
        // The tip's font is the Format's, written with it.
        PropObj("Font", &TMTT::Font, &TMTT::SetFont).Stored(false),
        PropObj("Format", &TMTT::Format, &TMTT::SetFormat),
        PropInt("HideDelay", &TMTT::HideDelay, &TMTT::SetHideDelay, 2500),
        PropEnum("MouseAction", &TMTT::MouseAction, &TMTT::SetMouseAction, MarksTipMouseActionInfo, mtmMove),
        PropInt("MouseDelay", &TMTT::MouseDelay, &TMTT::SetMouseDelay, 500),
        PropObj("Series", &TMTT::Series, &TMTT::SetSeries),
        PropEnum("Style", &TMTT::Style, &TMTT::SetStyle, ZuzMarksStyleInfo(), smsLabelOrValue),
        PropEvent("OnCancelHint", &TMTT::OnCancelHint),
        PropEvent("OnGetText", &TMTT::OnGetText),
    });

} // namespace

TMarksTipTool::TMarksTipTool(TComponent* AOwner)
    : TZuzCustomToolSeries(AOwner), FFormat(std::make_unique<TTextShape>(nullptr))
{
  FFormat->SetVisible(false);
  FFormat->InitTextAlignment(taCenter);
  // ShowTip works out the bounds itself, so the shape must not be positioned automatically.
  FFormat->SetCustomPosition(true);
}

TMarksTipTool::~TMarksTipTool() = default;

String TMarksTipTool::ClassName() const { return QStringLiteral("TMarksTipTool"); }
String TMarksTipTool::Description() const { return ZuzMsg_MarksTipTool; }
String TMarksTipTool::LongDescription() const { return ZuzMsg_MarksTipDesc; }
String TMarksTipTool::GetEditorClass() const { return QStringLiteral("TMarksTipToolEdit"); }

void TMarksTipTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TMarksTipTool*>(Source)) {
    FFormat->Assign(T->FFormat.get());
    FMouseAction = T->FMouseAction;
    FStyle = T->FStyle;
  }
  TZuzCustomToolSeries::Assign(Source);
}

void TMarksTipTool::SetFormat(TTextShape* Value) { FFormat->Assign(Value); }
TZuzFont* TMarksTipTool::Font() const { return FFormat->Font(); }
void TMarksTipTool::SetFont(TZuzFont* Value) { FFormat->Font()->Assign(Value); }

void TMarksTipTool::SetMouseAction(TMarkToolMouseAction Value)
{
  FMouseAction = Value;
  // A tip raised by the former action would otherwise stay up.
  HideHint();
}

int32_t TMarksTipTool::HideDelay() const
{
  return FSystemHints && Application ? Application->HintHidePause() : FHideDelay;
}

void TMarksTipTool::SetHideDelay(int32_t Value)
{
  // With system hints on, this changes the pause for the whole application, and FHideDelay keeps
  // its value for when they are switched off. MouseDelay works the same way.
  if (FSystemHints && Application)
    Application->SetHintHidePause(Value);
  else
    FHideDelay = Value;
}

int32_t TMarksTipTool::MouseDelay() const
{
  return FSystemHints && Application ? Application->HintPause() : FMouseDelay;
}

void TMarksTipTool::SetMouseDelay(int32_t Value)
{
  if (FSystemHints && Application)
    Application->SetHintPause(Value);
  else
    FMouseDelay = Value;
}

void TMarksTipTool::SetActive(bool Value)
{
  TZuzCustomToolSeries::SetActive(Value);
  // Asks Active() rather than Value, so the state the base class actually settled on decides.
  if (!Active())
    HideHint();
}

// The chart of the assigned series takes precedence over the tool's own parent; the result is null
// when neither exists.
TCustomAxisPanel* TMarksTipTool::Chart() const { return Series() ? Series()->ParentChart() : ParentChart(); }

void TMarksTipTool::HideHint()
{
  // Without a chart nothing happens and OnCancelHint is not raised. With one, the event is raised
  // even if no tip is showing.
  TCustomAxisPanel* C = Chart();
  if (!C)
    return;
  if (OnCancelHint)
    OnCancelHint(this);
  if (FSystemHints)
    InternalCancelHint(C);
  else if (FFormat->Visible()) {
    FFormat->SetVisible(false);
    C->Invalidate();
  }
}

void TMarksTipTool::ShowTip(TChartSeries* S, int32_t Index, int32_t X, int32_t Y)
{
  const TColor Color = Brush()->Color();
  if (FSystemHints) {
    InternalShowHint(S, Index, FStyle, Font(), Color, this, OnGetText, TPoint{X, Y});
    return;
  }
  TCustomAxisPanel* C = Chart();
  const String Text = MarksTipText(S, Index, FStyle, this, OnGetText);
  // Moving within the same point brings the same text, so the tip stays where it first appeared
  // and the chart is not redrawn for each move.
  if (FFormat->Visible() && FFormat->Text() == Text)
    return;
  FFormat->SetParent(C);
  FFormat->SetText(Text);
  // Clears the previous tip's bounds before CalcBounds measures the new text.
  FFormat->ShapeBounds = TRect{0, 0, 0, 0};
  FFormat->CalcBounds(C);
  const int32_t W = FFormat->Width(), H = FFormat->Height();
  // Half the system cursor's height: the tip starts just under the arrow.
  const int32_t HalfCursor = CursorSize() / 2;
  // A tip that ends exactly at the chart's edge still fits; only one that
  // would pass it moves.
  int32_t L = X;
  // In a 400 x 300 chart with a 32 pixel cursor, a 60 x 20 tip for the pointer at 380, 290 would
  // start at 380, 306. It passes both edges, so L becomes 400 - 60 - 1 = 339 and T flips above the
  // pointer to 290 - 20 - 16 = 254. A tip larger than the chart starts at 0.
  int32_t T = Y + HalfCursor;
  if (L + W > C->Width())
    L = std::max(C->Width() - W - 1, 0);
  if (T + H > C->Height())
    T = std::max(Y - H - HalfCursor, 0);
  FFormat->ShapeBounds = TRect{L, T, L + W, T + H};
  FFormat->SetVisible(true);
  C->Invalidate();
}

void TMarksTipTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                    int32_t Y)
{
  TZuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  const bool Acts = (AEvent == cmeMove && FMouseAction == mtmMove) || (AEvent == cmeDown && FMouseAction == mtmClick);
  TCustomAxisPanel* C = Chart();
  // A canvas that keeps tool tips has every point's tip already.
  if (!Acts || !C || C->InternalCanvas()->ToolTips())
    return;
  TChartSeries* S = Series();
  // Stays -1 when no point is hit, which the test below relies on.
  int32_t Index = -1;
  if (S)
    Index = S->Clicked(X, Y);
  else
    S = C->SeriesList().Clicked(X, Y, Index);
  if (!S || Index == -1) {
    // When the chart has another tool of this kind, a miss leaves the tip alone, as the other tool
    // may be the one showing it.
    for (TZuzCustomTool* T : C->Tools().Items())
      if (T != this && dynamic_cast<TMarksTipTool*>(T))
        return;
    HideHint();
    return;
  }
  ShowTip(S, Index, X, Y);
  // Drawn tips are timed here. With a delay of 0 no timer is started, and the tip stays until a
  // miss or until the mouse leaves the chart.
  if (!FSystemHints && FHideDelay > 0) {
    if (!ITimer) {
      ITimer = std::make_unique<TTimer>(nullptr);
      ITimer->OnTimer = [this](TObject*) {
        // Disabling the timer first makes it fire once per tip. Capturing this is sound because
        // the tool owns the timer.
        ITimer->SetEnabled(false);
        HideHint();
      };
    }
    // Also reached when ShowTip kept the same tip, and picks up the current FHideDelay each time.
    ITimer->SetInterval(FHideDelay);
    ITimer->SetEnabled(true);
  }
}

void TMarksTipTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomToolSeries::ChartEvent(AEvent);
  // With no delay to end the tip, leaving the chart has to do it. HideDelay() is read, not the
  // field, so the application's pause counts under system hints.
  if (AEvent == cteMouseLeave && HideDelay() == 0)
    HideHint();
  else if (AEvent == cteAfterDraw && Chart()) {
    TCustomAxisPanel* C = Chart();
    if (ICanvasToolTips* Tips = C->InternalCanvas()->ToolTips()) {
      if (Series())
        AddToolTips(Series(), Tips);
      else
        for (TChartSeries* S : C->SeriesList().Items())
          AddToolTips(S, Tips);
    } else if (!FSystemHints && FFormat->Visible()) {
      // Painted after everything else so that the tip lies on top of the chart.
      FFormat->SetParent(C);
      FFormat->Draw(C, FFormat->ShapeBounds, 0, 0);
    }
  }
}

void TMarksTipTool::AddToolTips(TChartSeries* S, ICanvasToolTips* Tips)
{
  // A line-type series numbers its points from 1 and names a second
  // element, its pointer, after each.
  const bool LineType = dynamic_cast<TCustomSeries*>(S) != nullptr;
  const String Prefix = QStringLiteral("Series_") + S->SeriesNameOrIndex() + QLatin1Char('_');
  // Stays in force through the loop, so that GetMarkText answers in the tool's style rather than
  // the series' own.
  const TMarksStyleScope InStyle(S, FStyle);
  // A first index of -1 is raised to 0; if the last index is -1 too, the loop does not run.
  for (int32_t i = std::max(S->FirstValueIndex(), 0); i < S->LastValueIndex(); ++i) {
    String Text = S->GetMarkText(i);
    if (OnGetText)
      OnGetText(this, Text);
    // For a series named Sales, the point at index 0 becomes Series_Sales_1 plus
    // Series_Sales_1_SeriesPointer if it is of line type, and Series_Sales_0 otherwise.
    const String Name = Prefix + QString::number(LineType ? i + 1 : i);
    Tips->AddToolTip(Name, Text);
    if (LineType)
      Tips->AddToolTip(Name + QStringLiteral("_SeriesPointer"), Text);
  }
}
