/*
 * Turns a mouse drag on an axis into scrolling of that axis. ChartMouseEvent is the entry: a press
 * stores the axis found by AxisClicked in InAxis, and each move turns the pixels travelled since
 * the last one into a signed Delta. DoAxisScroll converts that Delta into axis units, asks the
 * chart for permission and scrolls, first for InAxis and then for the axes that share its
 * orientation and a series. The release clears InAxis, so a non-null InAxis means a drag is under
 * way.
 */
#include "chart/tools/AxisScrollTool.h"

#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Controls.h"
#include "platform/Published.h"

namespace {

const TEnumInfo AxisScrollLimitInfo("TAxisScrollLimit", {"slNone", "slMinimum", "slMaximum", "slBoth"});

using TAST = TAxisScrollTool;

// Nothing uses this reference by name; its initialisation is what runs PublishClass.
[[maybe_unused]] const TClassInfo& AxisScrollToolClass =
    PublishClass<TAST>("TAxisScrollTool", "TZuzCustomToolAxis",
                       {
                           TAST::PublishedAxis(),
                           PropEnum("Limit", &TAST::Limit, &TAST::SetLimit, AxisScrollLimitInfo, slNone),
                           PropBool("ScrollInverted", &TAST::ScrollInverted, &TAST::SetScrollInverted, false),
                       });

// Some series of Chart is carried by both axes.
bool AxisScrollShareSeries(TCustomAxisPanel* Chart, const TChartAxis* A, const TChartAxis* B)
{
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I) {
    const TChartSeries* S = Chart->GetSeries(I);
    if (S->AssociatedToAxis(A) && S->AssociatedToAxis(B))
      return true;
  }
  return false;
}

// Depth axes run into the screen: they are of neither the horizontal nor
// the vertical orientation, and every series is carried by them, so a
// drag along a side axis must not move them (nor a drag along them the
// side axes).
bool AxisScrollSameOrientation(const TChartAxis* A, const TChartAxis* B)
{
  return A->IsDepthAxis() == B->IsDepthAxis() && A->Horizontal() == B->Horizontal();
}

} // namespace

String TAxisScrollTool::ClassName() const { return QStringLiteral("TAxisScrollTool"); }
String TAxisScrollTool::Description() const { return ZuzMsg_AxisScrollTool; }
String TAxisScrollTool::LongDescription() const { return ZuzMsg_AxisScrollDesc; }
String TAxisScrollTool::GetEditorClass() const { return QStringLiteral("TAxisScrollEditor"); }

void TAxisScrollTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TAxisScrollTool*>(Source)) {
    FLimit = T->FLimit;
    FScrollInverted = T->FScrollInverted;
  }
  TZuzCustomToolAxis::Assign(Source);
}

void TAxisScrollTool::SetAxis(TChartAxis* Value)
{
  if (Value)
    TZuzCustomToolAxis::SetAxis(Value);
  else
    InternalSetAxis(nullptr);
}

void TAxisScrollTool::ForgetAxis(const TChartAxis* Gone)
{
  TZuzCustomToolAxis::ForgetAxis(Gone);
  // A null Gone ends the drag whatever axis it was on.
  if (!Gone || InAxis == Gone)
    InAxis = nullptr;
}

TChartAxis* TAxisScrollTool::AxisClicked(int32_t X, int32_t Y) const
{
  // An axis set on the tool is the only one that answers, and only while visible; with none set
  // the chart's axes are searched.
  if (TChartAxis* A = Axis())
    return A->Visible() && A->Clicked(X, Y) ? A : nullptr;
  TCustomAxisPanel* Chart = ParentChart();
  return Chart ? Chart->Axes().Clicked(X, Y) : nullptr;
}

void TAxisScrollTool::DoAxisScroll(TChartAxis* AAxis, int32_t Delta)
{
  // The size is the divisor below.
  if (AAxis->IAxisSize == 0)
    return;
  // Pixels to axis units: a range of 0 to 100 over 200 pixels with Delta 10 gives an Offset of 5.
  const double Offset = Delta * (AAxis->Maximum() - AAxis->Minimum()) / AAxis->IAxisSize;
  auto* Chart = dynamic_cast<TCustomChart*>(ParentChart());
  if (Chart && Chart->OnAllowScroll) {
    double NewMin = AAxis->Minimum() + Offset, NewMax = AAxis->Maximum() + Offset;
    bool Allow = true;
    Chart->OnAllowScroll(AAxis, NewMin, NewMax, Allow);
    if (!Allow)
      return;
  }
  // The limit counts only in the direction of travel: with slMinimum an Offset of -5 is checked
  // and one of 5 is not.
  const bool Check = (Offset <= 0 && (FLimit == slMinimum || FLimit == slBoth)) ||
                     (Offset > 0 && (FLimit == slMaximum || FLimit == slBoth));
  AAxis->Scroll(Offset, Check);
  if (Chart && Chart->OnScroll)
    Chart->OnScroll(Chart);
}

void TAxisScrollTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                      int32_t Y)
{
  TZuzCustomToolAxis::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  TCustomAxisPanel* Chart = ParentChart();
  if (!Active() || !Chart)
    return;
  switch (AEvent) {
  case cmeDown:
    InAxis = AxisClicked(X, Y);
    OldX = X;
    OldY = Y;
    if (InAxis) {
      Chart->SetCancelMouse(true);
      auto* C = dynamic_cast<TCustomChart*>(Chart);
      if (C && C->OnClickAxis)
        C->OnClickAxis(C, InAxis, Button, Shift, X, Y);
    }
    break;
  case cmeMove:
    if (InAxis) {
      const bool H = InAxis->Horizontal();
      // The range moves against the pointer so that the content moves with it. Dragging right by
      // 10 gives -10, which lowers a horizontal axis's range; dragging down by 10 also gives -10,
      // but the flip for vertical axes below makes it 10, as pixels grow downwards and values
      // upwards. ScrollInverted swaps which of the two is flipped.
      int32_t Delta = H ? OldX - X : OldY - Y;
      if (InAxis->Inverted())
        Delta = -Delta;
      if (H == FScrollInverted)
        Delta = -Delta;
      // Each axis asks OnAllowScroll for itself: one it refuses stays
      // where it is, the others still follow the pointer.
      DoAxisScroll(InAxis, Delta);
      for (int32_t I = 0; I < Chart->Axes().Count(); ++I) {
        TChartAxis* A = Chart->Axes()[I];
        if (A != InAxis && AxisScrollSameOrientation(A, InAxis) && AxisScrollShareSeries(Chart, InAxis, A))
          DoAxisScroll(A, Delta);
      }
      // The next move is measured from here; otherwise the distance already scrolled would be
      // added again.
      OldX = X;
      OldY = Y;
      Chart->SetCancelMouse(true);
    } else if (AxisClicked(X, Y)) {
      Chart->SetCursor(crHandPoint);
      Chart->SetCancelMouse(true);
    }
    break;
  case cmeUp:
    InAxis = nullptr;
    break;
  }
}
