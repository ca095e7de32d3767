/*
 * Paints a picture, and a frame if its pen is visible, before the series are drawn. ChartEvent
 * starts DrawImage, which takes the target from ImageRect at each painting, so no position is
 * stored that could go stale when the axes move. A change reported by the picture leads to a
 * repaint.
 */
#include "chart/tools/ChartImageTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Published.h"

#include <QtCore/qscopeguard.h>

namespace {

using TCIT = TChartImageTool;

[[maybe_unused]] const TClassInfo& ChartImageToolClass =
    PublishClass<TCIT>("TChartImageTool", "TZuzCustomToolSeries",
                       {
                           PropObj("Pen", &TCIT::Pen, &TCIT::SetPen),
                           PropObj("Picture", &TCIT::Picture, &TCIT::SetPicture),
                           PropObj("Series", &TCIT::Series, &TCIT::SetSeries),
                       });

} // namespace

TChartImageTool::TChartImageTool(TComponent* AOwner)
    : TZuzCustomToolSeries(AOwner), FPicture(std::make_unique<TZuzPicture>())
{
  // SetPicture and Assign have no Repaint of their own; they rely on this event.
  FPicture->OnChange = [this](TObject*) { Repaint(); };
  Pen()->SetVisible(false);
  // A frame the user switched on is what a chart file must keep.
  Pen()->DefaultVisible = false;
}

// Defined here, where TZuzPicture is a complete type that unique_ptr can delete.
TChartImageTool::~TChartImageTool() = default;

String TChartImageTool::ClassName() const { return QStringLiteral("TChartImageTool"); }
String TChartImageTool::Description() const { return ZuzMsg_ImageTool; }
String TChartImageTool::LongDescription() const { return ZuzMsg_ImageToolDesc; }
String TChartImageTool::GetEditorClass() const { return QStringLiteral("TChartImageToolEditor"); }

void TChartImageTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TChartImageTool*>(Source))
    FPicture->Assign(T->FPicture.get());
  TZuzCustomToolSeries::Assign(Source);
}

void TChartImageTool::SetPicture(TZuzPicture* Value) { FPicture->Assign(Value); }

void TChartImageTool::SetSeries(TChartSeries* Value)
{
  TZuzCustomToolSeries::SetSeries(Value);
  Repaint();
}

TRect TChartImageTool::ImageRect() const
{
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart)
    return TRect{};
  // The top takes the largest Y, as pixels grow downwards: for X values 2 to 8 and Y values 10 to
  // 50 the rectangle's top left is the point (2, 50).
  if (TChartSeries* S = Series())
    return TRect{S->CalcXPosValue(S->MinXValue()), S->CalcYPosValue(S->MaxYValue()), S->CalcXPosValue(S->MaxXValue()),
                 S->CalcYPosValue(S->MinYValue())};
  // Here the corners come from the axes' current ranges, so the picture fills the axis area and
  // does not move with the values.
  if (Chart->CountActiveSeries() > 0) {
    TChartAxis* H = GetHorizAxis();
    TChartAxis* V = GetVertAxis();
    return TRect{H->CalcXPosValue(H->Minimum()), V->CalcYPosValue(V->Maximum()), H->CalcXPosValue(H->Maximum()),
                 V->CalcYPosValue(V->Minimum())};
  }
  return Chart->ChartRect;
}

void TChartImageTool::DrawImage()
{
  // The chart is not tested here: ChartEvent calls only with a parent chart and a valid picture.
  TCustomAxisPanel* Chart = ParentChart();
  TCanvas3D* C = Chart->InternalCanvas();
  const TRect R = ImageRect();
  const bool Clip = Chart->ClipPoints() && Chart->CanClip();
  const int32_t D = Chart->Width3D();
  if (Clip)
    C->ClipCube(Chart->ChartRect, 0, D);
  // Runs on leaving the function, so the frame is clipped as well as the picture, and the clip is
  // removed only if it was set above.
  const auto UnClip = qScopeGuard([&] {
    if (Clip)
      C->UnClipRectangle();
  });
  const TGraphic* G = FPicture->Filtered();
  // In a 3D view that is not orthogonal the canvas gets the flat rectangle and the depth D;
  // otherwise CalcRect3D first works out the rectangle on screen.
  if (Chart->View3D() && !Chart->View3DOptions()->Orthogonal())
    C->StretchDraw(R, G, D, cpZ);
  else
    C->StretchDraw(C->CalcRect3D(R, D), G);
  if (Pen()->Visible()) {
    // With a filled brush the frame would cover the picture. The old style is put back because the
    // canvas is the chart's own and later drawing uses it too.
    const TBrushStyle OldStyle = C->Brush()->Style();
    C->AssignVisiblePen(Pen());
    C->Brush()->SetStyle(bsClear);
    if (Chart->View3D())
      C->RectangleWithZ(R, D);
    else
      C->Rectangle(R);
    C->Brush()->SetStyle(OldStyle);
  }
}

void TChartImageTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomToolSeries::ChartEvent(AEvent);
  if (AEvent == cteBeforeDrawSeries && ParentChart() && FPicture->Valid())
    DrawImage();
}
