/*
 * Highlights the pie slice under the mouse, by an outline or by moving it out of the pie. A mouse
 * move finds the slice with ClickedPie, releases the one held in ISeries and ISlice, and hands the
 * new one to FocusSlice. That either starts an animation, which writes through ExplodeSetValue
 * into IAnimated, or notes the slice in IOutlined and asks for a paint, after which ChartEvent
 * draws the outline. These pies are held by plain pointers, so the tool registers for their
 * removal and clears them in Notification.
 */
#include "chart/tools/PieTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ZuzProCo.h"
#include "chart/io/PropertyAnimations.h"
#include "chart/io/ZuzAnimate.h"
#include "chart/series/PieSeries.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <cmath>

namespace {

const TEnumInfo PieToolStyleInfo("TPieToolStyle", {"ptFocus", "ptExplode"});

[[maybe_unused]] const TClassInfo& PieToolClass =
    PublishClass<TPieTool>("TPieTool", "TZuzCustomToolSeries",
                           {
                               PropObj("Pen", &TPieTool::Pen, &TPieTool::SetPen),
                               PropObj("Series", &TPieTool::Series, &TPieTool::SetSeries),
                               PropEnum("Style", &TPieTool::Style, &TPieTool::SetStyle, PieToolStyleInfo, ptFocus),
                           });

// How far a focused slice moves out, in percent of the radius.
constexpr double PieToolExplodeDistance = 50;

} // namespace

TPieTool::TPieTool(TComponent* AOwner) : TZuzCustomToolSeries(AOwner)
{
  Pen()->SetWidth(4);
  // 4 is the width a new tool has, so only another width goes to a file.
  Pen()->DefaultWidth = 4;
  Pen()->SetStyle(psSolid);
}

TPieTool::~TPieTool() = default;

void TPieTool::SetSeries(TChartSeries* Value)
{
  TZuzCustomToolSeries::SetSeries(Value);
  // The setter stops hearing of the old series, which may still be the pie
  // of the current, moving or outlined slice.
  for (TPieSeries* Held : {ISeries, IAnimated, IOutlined})
    if (Held)
      Held->FreeNotification(this);
}

String TPieTool::ClassName() const { return QStringLiteral("TPieTool"); }
String TPieTool::Description() const { return ZuzMsg_PieTool; }
String TPieTool::LongDescription() const { return ZuzMsg_PieToolDesc; }
String TPieTool::GetEditorClass() const { return QStringLiteral("TPieToolEditor"); }

void TPieTool::Notification(TComponent* AComponent, TOperation Operation)
{
  if (Operation == opRemove) {
    // ISlice is reset along with ISeries: otherwise the next move would release an old index with
    // a null series, which FocusSlice replaces by Series().
    if (AComponent == ISeries) {
      ISeries = nullptr;
      ISlice = -1;
    }
    if (AComponent == IAnimated)
      IAnimated = nullptr;
    if (AComponent == IOutlined)
      IOutlined = nullptr;
    if (AComponent == FExplode)
      FExplode = nullptr;
  }
  TZuzCustomToolSeries::Notification(AComponent, Operation);
}

// Made at first use and shared by all slices. The tool owns the animation and its player; if the
// animation is removed, Notification clears the pointer and the next call makes a new one.
TNumberAnimation* TPieTool::Explode()
{
  if (!FExplode) {
    FExplode = new TNumberAnimation(this);
    FExplode->FreeNotification(this);
    FExplode->SetDuration(300);
    FExplode->SetKeepEndValue(true);
    FExplode->OnSetValue = [this](TZuzAnimation* A, double V) { ExplodeSetValue(A, V); };
    auto* Player = new TZuzAnimate(this);
    FExplode->SetAnimate(Player);
  }
  return FExplode;
}

// The animation's tag carries the slice index. Values are rounded to whole percents, and once the
// pie is gone they are dropped.
void TPieTool::ExplodeSetValue(TZuzAnimation* Animation, double Value)
{
  if (IAnimated)
    IAnimated->ExplodedSlice().Put(static_cast<int32_t>(Animation->Tag()), static_cast<int32_t>(RoundFloat(Value)));
}

void TPieTool::FocusSlice(int32_t Index, bool Focused, TPieSeries* S)
{
  if (!S)
    S = dynamic_cast<TPieSeries*>(Series());
  if (!S || !ParentChart() || Index < 0 || Index >= S->Count())
    return;
  if (FStyle == ptExplode) {
    TNumberAnimation* A = Explode();
    TZuzAnimate* Player = A->GetAnimate();
    // The one animation must stand still before it is given another slice and range.
    if (Player->Playing())
      Player->Stop();
    // Starts from the slice's present offset, so a slice now at 20 moves from 20 to 50, or back
    // from 20 to 0, without a jump.
    A->SetStartValue(S->ExplodedSlice().Get(Index));
    A->SetEndValue(Focused ? PieToolExplodeDistance : 0);
    A->SetTag(Index);
    IAnimated = S;
    S->FreeNotification(this);
    Player->Play();
    return;
  }
  // A window takes drawings only while it paints: the outline goes over
  // the chart in the paint asked for here, and the next repaint drops it.
  if (Focused) {
    IOutlined = S;
    IOutlinedSlice = Index;
    S->FreeNotification(this);
  } else if (IOutlined == S && IOutlinedSlice == Index)
    IOutlined = nullptr;
  ParentChart()->Invalidate();
}

void TPieTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomToolSeries::ChartEvent(AEvent);
  if (AEvent != cteAfterDraw || !IOutlined)
    return;
  TPieSeries* S = IOutlined;
  // Cleared before drawing, so one request gives an outline in one paint.
  IOutlined = nullptr;
  DrawOutline(S, IOutlinedSlice);
}

void TPieTool::DrawOutline(TPieSeries* S, int32_t Index)
{
  // The index is checked again because points may have been deleted between the request and the
  // paint.
  if (!ParentChart() || Index < 0 || Index >= S->Count())
    return;
  TCanvas3D* C = ParentChart()->InternalCanvas();
  C->Brush()->SetStyle(bsClear);
  TColor Outline = Pen()->Color();
  // An outline in the slice's own colour would not show: a red pen on a red slice turns black, a
  // black pen on a black slice white.
  if (S->ValueColor(Index) == Outline)
    Outline = Outline == clBlack ? clWhite : clBlack;
  C->AssignVisiblePenColor(Pen(), Outline);
  S->DrawPie(Index);
}

TPieSeries* TPieTool::ClickedPie(int32_t X, int32_t Y, int32_t& Slice) const
{
  Slice = -1;
  const auto Try = [&](TPieSeries* P) {
    if (!P->Active())
      return false;
    Slice = P->CalcClickedPie(X, Y, true);
    if (Slice == -1)
      Slice = P->CalcClickedPie(X, Y, false);
    return Slice != -1;
  };
  // With a pie as Series no other pie is tried, even if that one is inactive or missed. Otherwise
  // the chart's pies are tried in series order and the first hit wins.
  if (auto* Own = dynamic_cast<TPieSeries*>(Series()))
    return Try(Own) ? Own : nullptr;
  TCustomAxisPanel* C = ParentChart();
  if (!C)
    return nullptr;
  for (int32_t I = 0; I < C->SeriesCount(); ++I)
    if (auto* P = dynamic_cast<TPieSeries*>(C->GetSeries(I)); P && Try(P))
      return P;
  Slice = -1;
  return nullptr;
}

void TPieTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TZuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  if (AEvent != cmeMove || !ParentChart())
    return;
  int32_t N = -1;
  TPieSeries* S = ClickedPie(X, Y, N);
  if (ISlice != -1 && (S != ISeries || N != ISlice)) {
    FocusSlice(ISlice, false, ISeries);
    // Releasing the old slice can set the pie in motion, so the slice under the mouse is looked up
    // again.
    S = ClickedPie(X, Y, N);
  }
  // Nothing is started anew while the mouse stays within one slice, or outside all of them.
  if (S == ISeries && N == ISlice)
    return;
  ISeries = S;
  ISlice = N;
  if (ISeries)
    ISeries->FreeNotification(this);
  if (S && N != -1)
    FocusSlice(N, true, S);
}
