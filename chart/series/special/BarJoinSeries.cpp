/*
 * Lets the bar series draw each bar and then links it to the bar drawn just before. The link
 * between calls is held in OldBarBounds and IFirstPoint: DoBeforeDrawChart clears the memory for a
 * new pass, and DrawBar reads it, draws the line and stores its own bounds for the next call. The
 * gallery functions at the end also handle TMyPointSeries.
 */
#include "chart/series/special/BarJoinSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/MyPointSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"

namespace {
using BarJoin = TBarJoinSeries;
[[maybe_unused]] const TClassInfo& BarJoinClass = PublishClass<BarJoin>(
    "TBarJoinSeries", "TBarSeries", {PropObj("JoinPen", &BarJoin::JoinPen, &BarJoin::SetJoinPen)});
} // namespace

TBarJoinSeries::TBarJoinSeries(TComponent* AOwner) : TBarSeries(AOwner), FJoinPen(CreateChartPen()) {}

TBarJoinSeries::~TBarJoinSeries() = default;

String TBarJoinSeries::ClassName() const { return QStringLiteral("TBarJoinSeries"); }

String TBarJoinSeries::GetEditorClass() const { return QStringLiteral("TBarJoinEditor"); }

void TBarJoinSeries::SetJoinPen(TZuzPen* Value) { FJoinPen->Assign(Value); }

void TBarJoinSeries::AssignFormatting(TChartSeries* Source)
{
  // The cast gives null for another kind of series, which leaves the join pen as it is.
  if (auto* S = dynamic_cast<TBarJoinSeries*>(Source))
    SetJoinPen(S->FJoinPen.get());
  TBarSeries::AssignFormatting(Source);
}

void TBarJoinSeries::DoBeforeDrawChart()
{
  TBarSeries::DoBeforeDrawChart();
  // Without this reset the first bar of a pass would be joined to the last bar of the pass before.
  IFirstPoint = true;
}

void TBarJoinSeries::DrawBar(int32_t BarIndex, int32_t StartPos, int32_t EndPos)
{
  // The inherited call comes first, so the join is drawn over the bar; FBarBounds is read only
  // after it.
  TBarSeries::DrawBar(BarIndex, StartPos, EndPos);
  const TRect C = FBarBounds;
  const TRect& P = OldBarBounds;
  if (!IFirstPoint && FParent) {
    TPoint From, To;
    // An inverted horizontal axis puts the bar drawn now on the other side
    // of the one before: the join then takes the mirrored corners, so that
    // it still runs between the facing edges instead of across both tops.
    const bool Mirrored = DrawValuesForward() ? C.Left < P.Left : C.Left > P.Left;
    if (!DrawValuesForward()) {
      // Here the line runs from the current bar back to the previous one. With the previous bar at
      // 100 to 120 and this one at 60 to 80, it goes from 80 to 100.
      From = {Mirrored ? C.Left : C.Right, C.Top};
      To = {Mirrored ? P.Right : P.Left, P.Top};
    } else {
      // The join meets the pointed and round tops at their middle.
      const TBarStyle S = BarStyle();
      const bool Middle = S == bsPyramid || S == bsEllipse || S == bsArrow || S == bsCone;
      // With the previous bar at 10 to 30 and this one at 50 to 70, the join goes from 30 to 50,
      // or from 20 to 60 for the middle styles.
      From = {Middle ? (P.Left + P.Right) / 2 : (Mirrored ? P.Left : P.Right), P.Top};
      To = {Middle ? (C.Left + C.Right) / 2 : (Mirrored ? C.Right : C.Left), C.Top};
    }
    TCanvas3D* Cv = Canvas();
    Cv->AssignVisiblePenColor(FJoinPen.get(), FJoinPen->Color());
    if (Is3D()) {
      Cv->MoveTo3D(From.X, From.Y, MiddleZ);
      Cv->LineTo3D(To.X, To.Y, MiddleZ);
    } else {
      Cv->MoveTo(From.X, From.Y);
      Cv->LineTo(To.X, To.Y);
    }
  }
  // Done even when no join was drawn, so that the next bar finds a predecessor.
  IFirstPoint = false;
  OldBarBounds = C;
}

void TBarJoinSeries::PrepareForGallery()
{
  TBarSeries::PrepareForGallery();
  FJoinPen->SetColor(clBlue);
  FJoinPen->SetWidth(2);
  FillSampleValues(2);
}

void RegisterMyPointSeries()
{
  RegisterZuzSeries(ClassInfoFor<TMyPointSeries>(), &ZuzMsg_GalleryLinePoint, &ZuzMsg_GallerySamples, 1);
  RegisterZuzSeries(ClassInfoFor<TBarJoinSeries>(), &ZuzMsg_GalleryBarJoin, &ZuzMsg_GallerySamples, 1);
}

void UnRegisterMyPointSeries()
{
  UnRegisterZuzSeries({ClassInfoFor<TMyPointSeries>(), ClassInfoFor<TBarJoinSeries>()});
}
