/*
 * Draws each point with a line to the vertical axis and another to the horizontal one, in a pen of
 * its own, then lets the point series draw the pointer on top.
 */
#include "chart/series/MyPointSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesPointer.h"
#include "platform/Published.h"

namespace {
using MyPointSeries = TMyPointSeries;
[[maybe_unused]] const TClassInfo& MyPointClass = PublishClass<MyPointSeries>(
    "TMyPointSeries", "TPointSeries", {PropObj("LinesPen", &MyPointSeries::LinesPen, &MyPointSeries::SetLinesPen)});
} // namespace

TMyPointSeries::TMyPointSeries(TComponent* AOwner) : TPointSeries(AOwner), FLinesPen(CreateChartPen())
{
  Pointer()->SetDraw3D(false);
  Pointer()->SetStyle(psDiamond);
  // Red is this pen's own default: a user's black (every other pen's
  // default) must still be written to a chart file.
  FLinesPen->InitColor(clRed);
}

TMyPointSeries::~TMyPointSeries() = default;

String TMyPointSeries::ClassName() const { return QStringLiteral("TMyPointSeries"); }

String TMyPointSeries::GetEditorClass() const { return QStringLiteral("TLinePointEditor"); }

void TMyPointSeries::AssignFormatting(TChartSeries* Source)
{
  // A source of another kind has no such pen, so this one's stays unchanged.
  if (auto* S = dynamic_cast<TMyPointSeries*>(Source))
    SetLinesPen(S->FLinesPen.get());
  TPointSeries::AssignFormatting(Source);
}

// Copies the settings into the series' own pen; the caller keeps Value.
void TMyPointSeries::SetLinesPen(TZuzPen* Value) { FLinesPen->Assign(Value); }

void TMyPointSeries::DrawValue(int32_t ValueIndex)
{
  TChartAxis* Vert = GetVertAxis();
  TChartAxis* Horiz = GetHorizAxis();
  // Without both axes there is nowhere to run the lines to, but the pointer is still drawn below.
  if (Vert && Horiz) {
    TCanvas3D* C = Canvas();
    const int32_t X = CalcXPos(ValueIndex);
    const int32_t Y = CalcYPos(ValueIndex);
    C->Brush()->SetStyle(bsClear);
    C->SetBackMode(cbmTransparent);
    // A hidden pen leaves a clear canvas pen: the lines draw nothing.
    C->AssignVisiblePenColor(FLinesPen.get(), FLinesPen->Color());
    // One path with a corner at the point: across from the vertical axis, then on to the
    // horizontal axis.
    C->MoveTo3D(Vert->PosAxis(), Y, StartZ);
    C->LineTo3D(X, Y, StartZ);
    C->LineTo3D(X, Horiz->PosAxis(), StartZ);
  }
  // Comes last so that the pointer covers the corner of the lines.
  TPointSeries::DrawValue(ValueIndex);
}
