/*
 * Fills the stretches between an axis' ticks with two alternating brushes. The tool places a hook
 * in the axis' OnDrawGrids; when the axis calls it, DrawGrids turns the tick positions into spans
 * and passes them to a painter that remembers whose turn it is. The hook holds a bare pointer to
 * the tool, so changing the axis, copying the tool and destroying it all release the old hook
 * first. IHooked names the axis that carries it.
 */
#include "chart/tools/GridBandTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Published.h"

#include <QtCore/qscopeguard.h>

#include <algorithm>

namespace {

[[maybe_unused]] const TClassInfo& GridBandBrushClass = PublishClass<TGridBandBrush>(
    "TGridBandBrush", "TZuzBrush",
    {
        PropInt("Transparency", &TGridBandBrush::Transparency, &TGridBandBrush::SetTransparency, 0),
    });

[[maybe_unused]] const TClassInfo& GridBandToolClass =
    PublishClass<TGridBandTool>("TGridBandTool", "TZuzCustomToolAxis",
                                {
                                    PropObj("Band1", &TGridBandTool::Band1, &TGridBandTool::SetBand1),
                                    PropObj("Band2", &TGridBandTool::Band2, &TGridBandTool::SetBand2),
                                    TGridBandTool::PublishedAxis(),
                                    PropInt("EndPos", &TGridBandTool::EndPos, &TGridBandTool::SetEndPos, 0),
                                    PropInt("StartPos", &TGridBandTool::StartPos, &TGridBandTool::SetStartPos, 0),
                                });

// The band brush being painted and the pixel span across the axis, for
// one pass of DrawGrids.
class TGridBandPainter {
public:
  TGridBandPainter(TGridBandTool* Tool, TCustomAxisPanel* Chart, TChartAxis* Axis, int32_t P1, int32_t P2)
      : FTool(Tool), FChart(Chart), FHorizontal(Axis->Horizontal()), FP1(P1), FP2(P2), FBand(Tool->Band1())
  {
  }

  // Called by DrawGrids between spans, apart from the painting, so the alternation also advances
  // past a band whose brush is clear.
  void Switch() { FBand = FBand == FTool->Band1() ? FTool->Band2() : FTool->Band1(); }

  void Band(int32_t A, int32_t B)
  {
    if (FBand->Style() == bsClear)
      return;
    // Ends may come in either order, as ticks run towards smaller pixels on a horizontal axis.
    if (A > B)
      std::swap(A, B);
    // A and B run along the axis, FP1 and FP2 across it. For A = 10 and B = 20 a vertical axis
    // gives top 10 and bottom 21.
    const TRect R = FHorizontal ? TRect{A, FP1, B, FP2} : TRect{FP1, A, FP2, B + 1};
    TCanvas3D* C = FChart->InternalCanvas();
    const bool In3D = FChart->View3D();
    std::unique_ptr<TZuzBlend> Blend;
    // Ends the blend after the rectangle has been painted, on every way out of the method; its
    // test must stay the same as the one that begins the blend.
    const auto EndBlend = qScopeGuard([&] {
      if (FBand->Transparency() > 0)
        C->EndBlending(std::move(Blend));
    });
    // In 3D the blended area must be the projected rectangle, at the same depth at which the band
    // is painted below.
    if (FBand->Transparency() > 0)
      Blend = C->BeginBlending(In3D ? C->CalcRect3D(R, FChart->Width3D()) : R, FBand->Transparency());
    // Colours are resolved through the tool, because the brush itself may hold only a marker
    // meaning the wall's colour.
    C->AssignBrushColor(FBand, FTool->BandColor(FBand), FTool->BandBackColor(FBand));
    C->Pen()->SetStyle(psClear);
    if (In3D)
      C->RectangleWithZ(R, FChart->Width3D());
    else
      C->Rectangle(TRect{R.Left, R.Top, R.Right + 1, R.Bottom});
  }

private:
  TGridBandTool* FTool;
  TCustomAxisPanel* FChart;
  bool FHorizontal;
  int32_t FP1, FP2;
  TGridBandBrush* FBand;
};

} // namespace

// ---------------------------------------------------------------------------
// TGridBandBrush

TGridBandBrush::TGridBandBrush(TNotifyEvent OnChangeEvent) : TZuzBrush(std::move(OnChangeEvent))
{
  // The marker that BandBackColor replaces with the back wall's colour when drawing.
  SetBackColor(clNone);
}

String TGridBandBrush::ClassName() const { return QStringLiteral("TGridBandBrush"); }

void TGridBandBrush::Assign(TPersistent* Source)
{
  // Copied before the inherited Assign, so that a change notice sent from there already finds the
  // new transparency.
  if (auto* B = dynamic_cast<TGridBandBrush*>(Source))
    FTransparency = B->FTransparency;
  TZuzBrush::Assign(Source);
}

void TGridBandBrush::SetTransparency(TZuzTransparency Value)
{
  if (FTransparency == Value)
    return;
  FTransparency = Value;
  Changed();
}

// ---------------------------------------------------------------------------
// TGridBandTool

TGridBandTool::TGridBandTool(TComponent* AOwner) : TZuzCustomToolAxis(AOwner)
{
  // Both brushes report to the same handler, so a change in either reaches CanvasChanged.
  const TNotifyEvent Repaint = [this](TObject* S) { CanvasChanged(S); };
  FBand1 = std::make_unique<TGridBandBrush>(Repaint);
  FBand2 = std::make_unique<TGridBandBrush>(Repaint);
  FBand2->InitColor(clWhite);
}

TGridBandTool::~TGridBandTool()
{
  // Comes before the brushes go: a hook left on the axis would call a tool that no longer exists.
  Unhook(Axis());
  FBand2.reset();
  FBand1.reset();
}

String TGridBandTool::ClassName() const { return QStringLiteral("TGridBandTool"); }
String TGridBandTool::Description() const { return ZuzMsg_GridBandTool; }
String TGridBandTool::LongDescription() const { return ZuzMsg_GridBandDesc; }
String TGridBandTool::GetEditorClass() const { return QStringLiteral("TGridBandToolEdit"); }

namespace {
// The axis' grid hook of one tool; a tool releases the hook only while it
// is still its own (another band tool may have taken the axis since).
struct TGridBandHook {
  // A named type, not a lambda, lets Unhook ask the stored function for its target and compare
  // this pointer.
  TGridBandTool* Tool;
  void operator()(TChartAxis* Sender) const { Tool->DrawGrids(Sender); }
};
} // namespace

void TGridBandTool::Hook(TChartAxis* A)
{
  if (!A)
    return;
  // An axis has room for one hook, so the tool hooked last replaces an earlier one.
  A->OnDrawGrids = TGridBandHook{this};
  IHooked = A;
}

void TGridBandTool::Unhook(TChartAxis* A)
{
  // An axis the tool no longer points at may be gone with its chart (the
  // chart forgets its tools' axes before it frees them): only the axis
  // still ours is touched.
  if (A && A == IHooked)
    if (const auto* H = A->OnDrawGrids.target<TGridBandHook>(); H && H->Tool == this)
      A->OnDrawGrids = nullptr;
  // Forgotten in every case, even when another tool's hook was found and left in place.
  IHooked = nullptr;
}

void TGridBandTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TGridBandTool*>(Source)) {
    FBand1->Assign(T->FBand1.get());
    FBand2->Assign(T->FBand2.get());
    FStartPos = T->FStartPos;
    FEndPos = T->FEndPos;
  }
  // Must run while Axis() still returns the old axis; the inherited Assign may replace it.
  Unhook(Axis());
  TZuzCustomToolAxis::Assign(Source);
  // An axis copied from a tool on another chart is not hooked, as that would take it away from the
  // tool it serves there. SetParentChart later finds its counterpart.
  if (Axis() && ParentChart() && Axis()->ParentChart() == ParentChart())
    Hook(Axis());
}

void TGridBandTool::SetAxis(TChartAxis* Value)
{
  Unhook(Axis());
  TCustomAxisPanel* Chart = Value ? Value->ParentChart() : nullptr;
  // Joining a chart copies its theme's tool template onto the tool.
  std::unique_ptr<TCustomZuzPanel> Theme = Chart ? Chart->ReleaseTheme() : nullptr;
  // Puts the theme back once the tool has joined, also after an exception. Declared after Theme,
  // the guard runs while Theme still owns the object.
  const auto Restore = qScopeGuard([&] {
    if (Theme)
      Chart->SetTheme(std::move(Theme));
  });
  TZuzCustomToolAxis::SetAxis(Value);
  Hook(Value);
}

void TGridBandTool::SetParentChart(TCustomAxisPanel* Value)
{
  // Kept in case the inherited call clears the axis, which would leave nothing to unhook.
  TChartAxis* Old = Axis();
  TZuzCustomToolAxis::SetParentChart(Value);
  // Nothing to translate when the chart is removed, no axis is set or the axis already belongs to
  // this chart.
  if (!Value || !Axis() || Axis()->ParentChart() == Value) {
    if (!Value)
      Unhook(Old);
    return;
  }
  // The axis belongs to the chart the tool was copied from (or to a theme
  // chart): take the axis of the same position here.
  Unhook(Old);
  TCustomAxisPanel* From = Axis()->ParentChart();
  const int32_t Index = From ? From->Axes().IndexOf(Axis()) : -1;
  // The third axis of the source chart becomes the third one here; a chart with fewer axes leaves
  // the tool without an axis.
  TChartAxis* Here = Index >= 0 && Index < Value->Axes().Count() ? Value->Axes().Get(Index) : nullptr;
  // Avoids SetAxis, which would take the theme off and join the chart a second time.
  InternalSetAxis(Here);
  Hook(Here);
}

namespace {
// The back wall's colour of the tool's chart, or Fallback without one.
TColor GridBandWallColor(const TGridBandTool* Tool, TColor Fallback)
{
  // The cast also fails for a missing chart, so both cases end in the fallback.
  if (auto* C = dynamic_cast<TCustomChart*>(Tool->ParentChart()))
    return C->BackWall()->Color();
  return Fallback;
}
} // namespace

TColor TGridBandTool::BandBackColor(TGridBandBrush* ABand) const
{
  // The background uses clNone as its marker, whereas the main colour in BandColor uses clDefault.
  return ABand->BackColor() == clNone ? GridBandWallColor(this, clNone) : ABand->BackColor();
}

TColor TGridBandTool::BandColor(TGridBandBrush* ABand) const
{
  return ABand->Color() == clDefault ? GridBandWallColor(this, clDefault) : ABand->Color();
}

// Runs inside the axis' own grid drawing. The arithmetic expects the ticks from right to left on a
// horizontal axis and from top to bottom on a vertical one.
void TGridBandTool::DrawGrids(TChartAxis* Sender)
{
  TCustomAxisPanel* Chart = Sender->ParentChart();
  const std::vector<int32_t>& T = Sender->Tick;
  if (!Active() || !Chart || T.size() < 2 || (FBand1->Style() == bsClear && FBand2->Style() == bsClear))
    return;
  const bool Horiz = Sender->Horizontal();
  int32_t P1 = FStartPos, P2 = FEndPos;
  // Both at 0 stands for the full depth of the chart area; as soon as one differs, both are taken
  // as pixels.
  if (P1 == 0 && P2 == 0) {
    const TRect& R = Chart->ChartRect;
    P1 = Horiz ? R.Top + 1 : R.Left + 1;
    P2 = Horiz ? R.Bottom : R.Right;
  }
  TGridBandPainter P(this, Chart, Sender, P1, P2);
  const int32_t N = static_cast<int32_t>(T.size()) - 1;
  const int32_t S = Sender->IStartPos, E = Sender->IEndPos;
  // Half the tick distance, with its sign: ticks 300, 200, 100 give -50, and 100, 200, 300 give
  // 50. Subtracting H therefore always goes back towards the previous tick. Two ticks alone give
  // 0.
  const int32_t H = N >= 2 ? (T[N - 1] - T[N - 2]) / 2 : 0;
  const bool Centered = Sender->GridCentered();

  // The band before the first tick.
  if (Horiz) {
    if (Centered) {
      // Ticks 300, 200, 100 with E = 340: the band round 300 would reach 350, so it is cut to 250
      // to 339. It takes the second brush, and the switch back leaves the first for the next band.
      // With E = 400 it is whole, from 250 to 350, and a remainder up to 399 gets the other brush.
      if (T[0] - H > E) {
        P.Switch();
        P.Band(T[0] + H, E - 1);
        P.Switch();
      } else {
        P.Band(T[0] + H, T[0] - H);
        P.Switch();
        P.Band(T[0] - H, E - 1);
      }
    } else if (T[0] < E) {
      P.Band(T[0], E - 1);
      // Switches only if a band was painted; with a tick right at the edge the first interval
      // starts with the first brush.
      P.Switch();
    }
  } else if (Centered) {
    // Ticks 100, 200, 300 with S = 20: a remainder from 21 to 50, then the band round 100 from 50
    // to 150. Two switches bring the first brush back for the band round 200.
    if (T[0] - H > S + 1) {
      P.Band(S + 1, T[0] - H);
      P.Switch();
      P.Band(T[0] - H, T[0] + H);
      P.Switch();
    } else {
      P.Band(S + 1, T[0] + H);
      P.Switch();
    }
  } else if (T[0] > S) {
    P.Band(S + 1, T[0]);
    P.Switch();
  }
  if (N < 2)
    return;

  // The bands between ticks.
  if (Centered)
    for (int32_t I = 2; I <= N; ++I) {
      // Each turn paints the band round tick I - 1, so the loop covers the inner ticks; the first
      // and last are handled before and after it. A band beginning at or before the axis start is
      // cut to S + 1.
      const int32_t A = T[I - 1] - H <= S ? S + 1 : T[I - 1] - H;
      P.Band(A, T[I] - H);
      P.Switch();
    }
  else
    for (int32_t I = 1; I <= N; ++I) {
      P.Band(T[I - 1], T[I]);
      P.Switch();
    }

  // The band after the last tick.
  if (Horiz) {
    if (Centered) {
      // Mirror of the first band: with the last tick at 100 and H = -50, a start S of 20 leaves
      // room for the whole band from 50 to 150 and a remainder down to 21. With S = 60 the band is
      // cut at 61.
      if (T[N] + H > S) {
        P.Band(T[N] + H, T[N] - H);
        P.Switch();
        P.Band(T[N] + H, S + 1);
        P.Switch();
      } else {
        P.Band(S + 1, T[N] - H);
        P.Switch();
      }
    } else if (T[N] > S)
      P.Band(T[N], S);
  } else if (Centered) {
    // Last tick 300 and H = 50: with E = 340 the band is cut to 250 to 339; with E = 400 it is
    // whole, and 350 to 399 follows in the other brush.
    if (T[N] + H > E - 1) {
      P.Band(E - 1, T[N] - H);
      P.Switch();
    } else {
      P.Band(T[N] - H, T[N] + H);
      P.Switch();
      P.Band(E - 1, T[N] + H);
      P.Switch();
    }
  } else if (T[N] < E)
    P.Band(T[N], E);
}
