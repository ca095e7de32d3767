/*
 * Registers the library's tool classes, with a filter and some helper classes they need, and takes
 * the registrations back at shutdown. Both directions walk the same two class lists and share one
 * flag, so repeated calls do nothing. The rest are small services for the tools: finding value
 * ranges, Z values and opposite axes, creating annotations, and showing point hints. For a hint,
 * InternalShowHint gets its text from MarksTipText, which switches the series' mark style for a
 * moment under TMarksStyleScope.
 */
#include "chart/tools/ZuzTools.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/ClusteringTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/GridTransposeTool.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/RectangleTool.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/MarksTipTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/FullScreenTool.h"
#include "chart/tools/RepaintMonitor.h"
#include "chart/tools/ZuzCombo.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/LinkTool.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/LegendScrollBar.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/GanttTool.h"
#include "chart/tools/PieTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "chart/tools/SeriesRegionTool.h"
#include "chart/tools/SurfaceNearestTool.h"
#include "chart/tools/TransposeSeriesTool.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/LightTool.h"
#include "chart/tools/Text3DTool.h"
#include "chart/tools/VideoPlayerTool.h"
#include "chart/tools/VideoTool.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/tools/SubChartTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/LegendPaletteTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SeriesStatsTool.h"
#include "chart/tools/ExtraLegendTool.h"
#include "chart/tools/CustomLegendTool.h"
#include "chart/tools/SelectorTool.h"
#include "chart/tools/FibonacciTool.h"
#include "platform/Application.h"
#include "platform/Grids.h"
#include "platform/Published.h"
#include "platform/QtConvert.h"

#include <QRect>
#include <QToolTip>

#include <QtCore/qscopeguard.h>

namespace {

// Gallery order; later tool kinds of this library join the list.
std::initializer_list<TZuzCustomToolClass> ToolsUnitClasses()
{
  // An initializer_list only refers to its array and does not own it. Being static, this one keeps
  // the array alive for the whole run, so the copy returned stays valid.
  static const std::initializer_list<TZuzCustomToolClass> Classes = {
      ClassInfoFor<TCursorTool>(),     ClassInfoFor<TDragMarksTool>(),  ClassInfoFor<TAxisArrowTool>(),
      ClassInfoFor<TDrawLineTool>(),   ClassInfoFor<TNearestTool>(),    ClassInfoFor<TColorBandTool>(),
      ClassInfoFor<TColorLineTool>(),  ClassInfoFor<TRotateTool>(),     ClassInfoFor<TChartImageTool>(),
      ClassInfoFor<TMarksTipTool>(),   ClassInfoFor<TAnnotationTool>(), ClassInfoFor<TGridBandTool>(),
      ClassInfoFor<TAxisScrollTool>(), ClassInfoFor<TRectangleTool>(),  ClassInfoFor<TClipSeriesTool>(),
      ClassInfoFor<TFullScreenTool>(), ClassInfoFor<TRepaintMonitor>(), ClassInfoFor<TAxisScrollBarTool>(),
      ClassInfoFor<TZuzCombo>()};
  return Classes;
}

// The tools of their own units, each registered on its own after the
// shared unit's.
std::initializer_list<TZuzCustomToolClass> SingleToolClasses()
{
  // Static for the same reason as the list above. A tool added here is both registered and
  // unregistered, since both functions walk this list.
  static const std::initializer_list<TZuzCustomToolClass> Classes = {
      ClassInfoFor<TDragPointTool>(),      ClassInfoFor<TGridTransposeTool>(), ClassInfoFor<TTransposeSeriesTool>(),
      ClassInfoFor<TGanttTool>(),          ClassInfoFor<TPieTool>(),           ClassInfoFor<TSeriesBandTool>(),
      ClassInfoFor<TSurfaceNearestTool>(), ClassInfoFor<TSeriesRegionTool>(),  ClassInfoFor<TArrowTool>(),
      ClassInfoFor<TLegendScrollBar>(),    ClassInfoFor<TClusteringTool>(),    ClassInfoFor<TPageNumTool>(),
      ClassInfoFor<TBannerTool>(),         ClassInfoFor<TMagnifyTool>(),       ClassInfoFor<TLinkTool>(),
      ClassInfoFor<TSubChartTool>(),       ClassInfoFor<TAxisBreaksTool>(),    ClassInfoFor<TDataTableTool>(),
      ClassInfoFor<TLegendPaletteTool>(),  ClassInfoFor<TScrollPagerTool>(),   ClassInfoFor<TSeriesStatsTool>(),
      ClassInfoFor<TExtraLegendTool>(),    ClassInfoFor<TCustomLegendTool>(),  ClassInfoFor<TLightTool>(),
      ClassInfoFor<TAntiAliasTool>(),      ClassInfoFor<TVideoTool>(),         ClassInfoFor<TVideoPlayerTool>(),
      ClassInfoFor<TFrameTool>(),          ClassInfoFor<TFaderTool>(),         ClassInfoFor<TText3DTool>(),
      ClassInfoFor<TSelectorTool>(),       ClassInfoFor<TFibonacciTool>()};
  return Classes;
}

// Tells whether the registrations are in place; set and cleared only by the two functions below.
bool ZuzToolsRegistered = false;

} // namespace

void RegisterZuzToolsUnits()
{
  if (ZuzToolsRegistered)
    return;
  // Set before the work starts, so a nested call during registration would return at once.
  ZuzToolsRegistered = true;
  // The shared tools go in as one group and the others one by one after them, which gives the
  // gallery its order.
  RegisterZuzTools(ToolsUnitClasses());
  for (const TZuzCustomToolClass C : SingleToolClasses())
    RegisterZuzTools({C});
  ZuzPageNumToolClass = ClassInfoFor<TPageNumTool>();
  const TFilterClass LightFilter[] = {ClassInfoFor<TLightFilter>()};
  ZuzRegisterFilters(LightFilter);
  RegisterAntiAliasCanvas();
  // A class already known under its name is skipped, so a registration made elsewhere is left as
  // it is.
  for (const TClassInfo* C : {ClassInfoFor<TAnnotationCallout>(), ClassInfoFor<TDrawLine>(),
                              ClassInfoFor<TInnerChart>(), ClassInfoFor<TStringGrid>()})
    if (!GetClass(C->ClassName()))
      RegisterClass(C);
}

void FinalizeZuzToolsUnits()
{
  if (!ZuzToolsRegistered)
    return;
  // Cleared so that a later RegisterZuzToolsUnits sets everything up again.
  ZuzToolsRegistered = false;
  ZuzPageNumToolClass = nullptr;
  const TFilterClass LightFilter[] = {ClassInfoFor<TLightFilter>()};
  ZuzUnRegisterFilters(LightFilter);
  UnregisterAntiAliasCanvas();
  UnRegisterZuzTools(ToolsUnitClasses());
  for (const TZuzCustomToolClass C : SingleToolClasses())
    UnRegisterZuzTools({C});
  // The sub-chart tool's charts leave with it.
  if (GetClass(QStringLiteral("TInnerChart")) == ClassInfoFor<TInnerChart>())
    UnRegisterClass(ClassInfoFor<TInnerChart>());
}

bool ZuzGetFirstLastSeries(TChartSeries* Series, int32_t& First, int32_t& Last)
{
  const int32_t Count = Series->Count();
  // A negative first index, as for a series with no range worked out, becomes 0.
  First = std::max(Series->FirstValueIndex(), 0);
  Last = Series->LastValueIndex();
  // A last index outside the series means its last point: with 10 points, -1 or 12 becomes 9. An
  // empty series ends up with Last = -1 and the result false, so callers must check the result
  // before using the indexes.
  if (Last < 0 || Last >= Count)
    Last = Count - 1;
  return Count > 0 && First <= Count && Last <= Count;
}

TChartValueList* ZuzZValueList(const TChartSeries* Series)
{
  // The lookup may answer with a list other than the one asked for, so the name is compared again,
  // ignoring case. A series without Z values then gives null instead of some other list.
  TChartValueList* L = Series->GetYValueList(QStringLiteral("Z"));
  return L && L->Name().compare(QStringLiteral("Z"), Qt::CaseInsensitive) == 0 ? L : nullptr;
}

const TEnumInfo& ZuzMarksStyleInfo()
{
  // Built on the first call, so static initialisers in other source files can use it whatever
  // order they run in.
  static const TEnumInfo Info("TSeriesMarksStyle",
                              {"smsValue", "smsPercent", "smsLabel", "smsLabelPercent", "smsLabelValue", "smsLegend",
                               "smsPercentTotal", "smsLabelPercentTotal", "smsXValue", "smsXY", "smsSeriesTitle",
                               "smsPointIndex", "smsPercentRelative", "smsLabelPercentValue", "smsLabelOrValue"});
  return Info;
}

TAnnotationTool* CreateAnnotation(TComponent* AOwner, TCustomAxisPanel* AChart)
{
  auto* A = new TAnnotationTool(AOwner);
  // The annotation starts hidden, so IsVisible is false until the tool that asked for it shows the
  // shape.
  A->Shape()->SetVisible(false);
  A->Shape()->Shadow()->SetVisible(false);
  A->Shape()->SetAlignment(taCenter);
  A->SetTextAlign(taCenter);
  if (AChart) {
    // Repainting is held back while the annotation is attached, since a hidden shape changes
    // nothing on screen. Without a chart the annotation is returned unattached.
    AChart->SetAutoRepaint(false);
    A->InternalSetParent(AChart);
    AChart->SetAutoRepaint(true);
  }
  return A;
}

bool IsVisible(const TAnnotationTool* Annotation)
{
  // Null is allowed and counts as not visible, so callers need no check of their own.
  return Annotation && Annotation->Active() && Annotation->Shape()->Visible();
}

// A child still being read from a chart file must not be freed by its owner; null gives false too.
bool ShouldFreeChild(const TZuzCustomTool* Child) { return Child && !(Child->ComponentState() & csLoading); }

bool AnySeriesBothAxis(TChartAxis* Axis, TChartAxis*& Other)
{
  TCustomAxisPanel* Chart = Axis->ParentChart();
  // Other is written only when the result is true; otherwise the caller's value stays. The loop
  // need not stop at the first match, because Other depends on Axis alone and each match gives the
  // same answer.
  bool Result = false;
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I) {
    TChartSeries* S = Chart->GetSeries(I);
    if (!S->AssociatedToAxis(Axis))
      continue;
    if (Axis->Horizontal()) {
      if (S->HorizAxis() == aBothHorizAxis) {
        Result = true;
        // The top axis is paired with the bottom one, and any other horizontal axis with the top
        // one. Vertical axes are paired in the same way through left and right.
        Other = Axis == Chart->TopAxis() ? Chart->BottomAxis() : Chart->TopAxis();
      }
    } else if (S->VertAxis() == aBothVertAxis) {
      Result = true;
      Other = Axis == Chart->LeftAxis() ? Chart->RightAxis() : Chart->LeftAxis();
    }
  }
  return Result;
}

void InternalCancelHint(TCustomAxisPanel* Chart)
{
  // Noted before the hint is cleared, so the application's hint is touched only if this chart had
  // one.
  const bool Had = !Chart->Hint().isEmpty();
  Chart->SetHint(String());
  if (Had && Application) {
    // Undoes the colour that InternalShowHint may have set for the whole application.
    Application->SetHintColor(clInfoBk);
    Application->CancelHint();
  }
}

// The old style is saved before the body changes it. The series must outlive this object, as the
// destructor writes to it again.
TMarksStyleScope::TMarksStyleScope(TChartSeries* Series, TSeriesMarksStyle Style)
    : FSeries(Series), FOldStyle(Series->Marks()->Style())
{
  if (TCustomAxisPanel* Chart = FSeries->ParentChart()) {
    FOldRepaint = Chart->AutoRepaint();
    // Switched off before the style changes, so that a style borrowed just to read a text does not
    // redraw the chart. A series without a chart skips this.
    Chart->SetAutoRepaint(false);
  }
  FSeries->Marks()->SetStyle(Style);
}

TMarksStyleScope::~TMarksStyleScope()
{
  // The style goes back while repainting is still off; in the reverse order, restoring it could
  // redraw the chart.
  FSeries->Marks()->SetStyle(FOldStyle);
  if (TCustomAxisPanel* Chart = FSeries->ParentChart())
    Chart->SetAutoRepaint(FOldRepaint);
}

String MarksTipText(TChartSeries* Series, int32_t ValueIndex, TSeriesMarksStyle Style, TMarksTipTool* Tool,
                    const TMarksTipGetText& OnGetText)
{
  String Text;
  {
    // The block ends the scope before OnGetText runs, so the handler sees the series with its own
    // mark style and may replace the text.
    const TMarksStyleScope InStyle(Series, Style);
    Text = Series->GetMarkText(ValueIndex);
  }
  if (OnGetText)
    OnGetText(Tool, Text);
  return Text;
}

void InternalShowHint(TChartSeries* Series, int32_t ValueIndex, TSeriesMarksStyle Style, TZuzFont* Font, TColor Color,
                      TMarksTipTool* Tool, const TMarksTipGetText& OnGetText, const TPoint& P)
{
  TCustomAxisPanel* Chart = Series->ParentChart();
  const String Text = MarksTipText(Series, ValueIndex, Style, Tool, OnGetText);
  // A chart without a parent window can't show the hint itself, so the chart that owns it does so.
  // If there is no such owner, no hint appears, although OnGetText has already been called.
  TCustomZuzPanel* Host = Chart->Parent() ? Chart : dynamic_cast<TCustomChart*>(Chart->Owner());
  // The same text is not shown twice, which keeps the hint from flickering while the mouse moves
  // over one point.
  if (!Host || Host->Hint() == Text || !Application)
    return;
  Application->CancelHint();
  // clDefault leaves the hint colour as it is.
  if (Color != clDefault)
    Application->SetHintColor(Color);
  // This font applies to all tooltips of the application, not only to this one; null leaves it
  // alone.
  if (Font)
    QToolTip::setFont(ToQFont(*Font));
  Host->SetShowHint(true);
  Host->SetHint(Text);
  // Without a parent window there is no client area to convert from, so the host's own offset is
  // added: point (10, 20) in a host at (100, 50) gives (110, 70).
  const TPoint Screen = Host->Parent() ? Host->ClientToScreen(P) : TPoint{P.X + Host->Left(), P.Y + Host->Top()};
  Application->ActivateHint(Screen, Text);
}
