/*
 * Draws a series as one thin connected line, choosing for each pass between a ready polyline, fast
 * line calls, batched 2D segments, 3D lines and a thinned form with one stroke per pixel column.
 * DoBeforeParallel has to run before DrawAllValues: it settles the visible range, puts the
 * starting pixel into OldX and OldY and fills the polyline's points. The drawing methods then hand
 * on a shared state, OldX/OldY for the last point joined, IPen for the pen and IMin/IMax/ISameX
 * for the column in progress. The rest publishes the properties, computes margins, tests for hits
 * and registers the standard series kinds.
 */
#include "chart/series/FastLineSeries.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/ArrowSeries.h"
#include "chart/series/BubbleSeries.h"
#include "chart/series/ChartShape.h"
#include "chart/series/GanttSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzSelected.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/Published.h"

#include <QScopeGuard>

#include <algorithm>
#include <climits>

namespace {
const TEnumInfo DrawAllPointsStyleInfo("TDrawAllPointsStyle", {"daFirst", "daMinMax"});
const TEnumInfo FastLineDrawStyleInfo("TFastLineDrawStyle", {"flSegments", "flAll"});
const TEnumInfo TreatNullsInfo("TTreatNullsStyle", {"tnDontPaint", "tnSkip", "tnIgnore"});

// The reference exists for the sake of its initializer, which publishes the class during static
// initialization; nothing reads the name, hence maybe_unused.
[[maybe_unused]] const TClassInfo& LineSeriesClass =
    PublishClass<TCustomLineSeries>("TCustomLineSeries", "TChartSeries");

using F = TFastLineSeries;
// Has to stay below the enum tables it uses: within one source file, such objects are initialized
// in the order of their definitions.
[[maybe_unused]] const TClassInfo& FastLineClass =
    PublishClass<F>("TFastLineSeries", "TCustomLineSeries",
                    {
                        PropBool("AutoRepaint", &F::AutoRepaint, &F::SetAutoRepaint, true),
                        PropInt("ClickTolerance", &F::ClickTolerance, &F::SetClickTolerance, 0),
                        PropBool("DrawAllPoints", &F::DrawAllPoints, &F::SetDrawAllPoints, true),
                        PropEnum("DrawAllPointsStyle", &F::DrawAllPointsStyle, &F::SetDrawAllPointsStyle,
                                 DrawAllPointsStyleInfo, daFirst),
                        PropEnum("DrawStyle", &F::DrawStyle, &F::SetDrawStyle, FastLineDrawStyleInfo, flSegments),
                        PropBool("FastPen", &F::FastPen, &F::SetFastPen, false),
                        PropBool("IgnoreNulls", &F::IgnoreNulls, &F::SetIgnoreNulls, true),
                        PropBool("InvertedStairs", &F::InvertedStairs, &F::SetInvertedStairs, false),
                        PropObj("LinePen", &F::LinePen, &F::SetLinePen),
                        PropBool("Stairs", &F::Stairs, &F::SetStairs, false),
                        PropEnum("TreatNulls", &F::TreatNulls, &F::SetTreatNulls, TreatNullsInfo, tnIgnore),
                    });
} // namespace

TCustomLineSeries::TCustomLineSeries(TComponent* AOwner) : TChartSeries(AOwner) {}

String TCustomLineSeries::ClassName() const { return QStringLiteral("TCustomLineSeries"); }

// ---------------------------------------------------------------------------

TFastLineSeries::TFastLineSeries(TComponent* AOwner) : TCustomLineSeries(AOwner)
{
  // clDefault means "no colour of its own": PrepareCanvas replaces it with the series colour when
  // drawing.
  LinePen()->InitColor(clDefault);
  LinePen()->InitEndStyle(esFlat);
  AllowSinglePoint = false;
  DrawBetweenPoints = true;
  IMandatoryPen = true;
  // The polyline and the bulk copy of RunAllPoints are both open only to tnIgnore, so any other
  // setting moves drawing to the slower point-by-point paths.
  SetTreatNulls(tnIgnore);
  // A trace that lights up under the mouse would repaint a live chart on
  // every move; hidden by default, so a chart file does not record it.
  TZuzHover* Hover = Selected()->Hover();
  Hover->SetVisible(false);
  Hover->DefaultVisible = false;
}

TFastLineSeries::~TFastLineSeries() = default;

String TFastLineSeries::ClassName() const { return QStringLiteral("TFastLineSeries"); }

String TFastLineSeries::GetEditorClass() const { return QStringLiteral("TFastLineSeriesEditor"); }

// A source of another class skips the field copies but still reaches the base class, which takes
// over what it can. The fields are written directly, so none of the setters runs for them.
void TFastLineSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TFastLineSeries*>(Source)) {
    FAutoRepaint = S->FAutoRepaint;
    FClickTolerance = S->FClickTolerance;
    FDAPStyle = S->FDAPStyle;
    FDrawAll = S->FDrawAll;
    FDrawStyle = S->FDrawStyle;
    FFastPen = S->FFastPen;
    FIgnoreNulls = S->FIgnoreNulls;
    FInvertedStairs = S->FInvertedStairs;
    FStairs = S->FStairs;
  }
  TCustomLineSeries::Assign(Source);
}

// The pen is reset after the base call, so that whatever formatting came from Source, the line is
// visible and follows the series colour.
void TFastLineSeries::AssignFormatting(TChartSeries* Source)
{
  TCustomLineSeries::AssignFormatting(Source);
  LinePen()->SetVisible(true);
  LinePen()->SetColor(clDefault);
}

// The colour of the new pen becomes the series colour too; SetSeriesColor in turn writes it back
// to the pen, which keeps the two equal.
void TFastLineSeries::SetPen(TZuzPen* Value)
{
  TCustomLineSeries::SetPen(Value);
  SetSeriesColor(LinePen()->Color());
}

void TFastLineSeries::SetSeriesColor(TColor Value)
{
  TCustomLineSeries::SetSeriesColor(Value);
  LinePen()->SetColor(Value);
}

namespace {
// The room a pen of width W needs at each end of an axis.
int32_t PenMargin(int32_t W) { return W - (W - 2) / 2; }
} // namespace

void TFastLineSeries::CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin)
{
  TCustomLineSeries::CalcHorizMargins(LeftMargin, RightMargin);
  // Integer division makes the margin grow by about half the pen width: widths 1, 2, 4 and 6 give
  // 1, 2, 3 and 4 pixels.
  const int32_t M = PenMargin(LinePen()->Width());
  LeftMargin += M;
  RightMargin += M;
}

void TFastLineSeries::CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin)
{
  TCustomLineSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  const int32_t M = PenMargin(LinePen()->Width());
  const TChartAxis* A = GetVertAxis();
  // An empty series has no extremes to compare with the axis limits, so it asks for no extra room.
  if (M == 0 || !A || Count() == 0)
    return;
  // Room is added only where the line touches the limit of the axis. With an axis from 0 to 100
  // and values from 0 to 80, the bottom margin grows and the top one stays.
  if (MaxYValue() >= A->IMaximum)
    TopMargin += M;
  if (MinYValue() <= A->IMinimum)
    BottomMargin += M;
}

void TFastLineSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustomLineSeries::CreateSubGallery(AddSubChart);
  // The order is tied to SetSubGallery, whose cases 1, 2 and 3 apply marks, small dots and stairs;
  // moving an entry here means moving its case there.
  AddSubChart(ZuzMsg_Marks);
  AddSubChart(ZuzMsg_Dotted);
  AddSubChart(ZuzMsg_Stairs);
}

void TFastLineSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  auto* S = dynamic_cast<TFastLineSeries*>(ASeries);
  if (!S)
    return;
  switch (Index) {
  case 1:
    S->Marks()->SetVisible(true);
    break;
  case 2:
    S->LinePen()->SetSmallDots(true);
    break;
  case 3:
    S->SetStairs(true);
    break;
  default:
    break;
  }
}

// ---------------------------------------------------------------------------
// Settings

void TFastLineSeries::SetAutoRepaint(bool Value) { SetBooleanProperty(FAutoRepaint, Value); }
void TFastLineSeries::SetClickTolerance(int32_t Value) { SetIntegerProperty(FClickTolerance, Value); }
void TFastLineSeries::SetDrawAllPoints(bool Value) { SetBooleanProperty(FDrawAll, Value); }
void TFastLineSeries::SetFastPen(bool Value) { SetBooleanProperty(FFastPen, Value); }
void TFastLineSeries::SetIgnoreNulls(bool Value) { SetBooleanProperty(FIgnoreNulls, Value); }
void TFastLineSeries::SetInvertedStairs(bool Value) { SetBooleanProperty(FInvertedStairs, Value); }
void TFastLineSeries::SetStairs(bool Value) { SetBooleanProperty(FStairs, Value); }

void TFastLineSeries::SetDrawAllPointsStyle(TDrawAllPointsStyle Value)
{
  if (FDAPStyle != Value) {
    FDAPStyle = Value;
    Repaint();
  }
}

void TFastLineSeries::SetDrawStyle(TFastLineDrawStyle Value)
{
  if (FDrawStyle != Value) {
    FDrawStyle = Value;
    Repaint();
  }
}

// ---------------------------------------------------------------------------
// Drawing

TCanvas3D* TFastLineSeries::Canvas() const { return FParent->InternalCanvas(); }

bool TFastLineSeries::Is3D() const { return FParent && FParent->View3D(); }

// One array of points can stand for the line only when every point is joined straight to the next
// in a flat view: stairs need extra corners and the other null treatments skip points.
// DoBeforeParallel and DrawAllValues both ask this and must get the same answer, since the first
// fills the array that the second draws.
bool TFastLineSeries::ShouldDrawAsPolyline() const
{
  return FDrawAll && FDrawStyle == flAll && TreatNulls() == tnIgnore && !FStairs && FParent && !FParent->View3D();
}

// The canvas is asked only when FFastPen is set, and that needs a parent. On a canvas with full
// rotation the polyline takes precedence; on others FFastPen alone decides.
bool TFastLineSeries::UseFastLine() const
{
  return FFastPen && (!Canvas()->SupportsFullRotation() || !ShouldDrawAsPolyline());
}

// True when DrawValue would do nothing but join each point to the one before it in 2D, so that its
// loop can be replaced by the copy in RunAllPoints. A new condition in DrawValue or DoDrawPoint
// has to be mirrored here.
bool TFastLineSeries::RunsAllPoints() const
{
  return !ShouldDrawAsPolyline() && !UseFastLine() && !Is3D() && FDrawAll && TreatNulls() == tnIgnore && !FStairs;
}

bool TFastLineSeries::JoinsPixelsInOrder() const { return RunsAllPoints() && !HasColorList(); }

void TFastLineSeries::PrepareCanvas()
{
  TCanvas3D* C = Canvas();
  C->AssignVisiblePenColor(LinePen(), LinePen()->Color() == clDefault ? SeriesColor() : LinePen()->Color());
  C->Brush()->SetStyle(bsClear);
  C->SetBackMode(cbmTransparent);
}

void TFastLineSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  Marks()->ApplyArrowLength(Position);
  TCustomLineSeries::DrawMark(ValueIndex, Text, Position);
}

// The legend uses the pen of the series itself, so the proposed colour and brush style are
// ignored.
void TFastLineSeries::PrepareLegendCanvas(int32_t, TColor&, TBrushStyle&) { PrepareCanvas(); }

void TFastLineSeries::DrawLegendShape(int32_t, const TRect& Rect)
{
  const int32_t Y = (Rect.Top + Rect.Bottom) / 2;
  Canvas()->DoHorizLine(Rect.Left, Rect.Right, Y);
}

void TFastLineSeries::CalcFirstLastVisibleIndex()
{
  TCustomLineSeries::CalcFirstLastVisibleIndex();
  // Only a thinned series with exactly one visible point needs the adjustment below; an empty
  // range (-1) is left as it is.
  if (FDrawAll || FFirstVisibleIndex < 0 || FFirstVisibleIndex != FLastVisibleIndex)
    return;
  // Point 0 has no predecessor to draw a line from, so the range is emptied and the drawing
  // methods return early.
  if (FFirstVisibleIndex == 0) {
    FFirstVisibleIndex = FLastVisibleIndex = -1;
    return;
  }
  // A lone visible point: its line starts from the earliest point of the
  // column just before it.
  int32_t I = FFirstVisibleIndex - 1;
  const int32_t X = CalcXPos(I);
  while (I > 0 && CalcXPos(I - 1) == X)
    --I;
  FFirstVisibleIndex = I;
}

void TFastLineSeries::DoBeforeParallel()
{
  CalcFirstLastVisibleIndex();
  const int32_t First = FFirstVisibleIndex, Last = FLastVisibleIndex;
  if (First < 0)
    return;
  // The line enters the chart from the point before the first visible one, so that point is mapped
  // as well: a range of 5 to 9 gives Start 4 and six points.
  const int32_t Start = First > 0 ? First - 1 : 0;
  OldX = CalcXPos(Start);
  OldY = CalcYPos(Start);
  if (!ShouldDrawAsPolyline())
    return;
  const size_t N = static_cast<size_t>(Last - Start + 1);
  // Pixels of the previous pass can be kept only while the array has the same length; after a
  // resize both coordinates are computed again, whatever the reuse flags say.
  const bool Reuse = IPoints.size() == N;
  if (!Reuse)
    IPoints.resize(N);
  // The first point is written on every pass, even when the others are reused.
  IPoints[0] = TPoint{OldX, OldY};
  for (int32_t I = Start + 1; I <= Last; ++I) {
    TPoint& P = IPoints[static_cast<size_t>(I - Start)];
    if (!(Reuse && ReuseXValues))
      P.X = CalcXPos(I);
    if (!(Reuse && ReuseYValues))
      P.Y = CalcYPos(I);
  }
}

void TFastLineSeries::MovePen(int32_t X, int32_t Y)
{
  // A move ends the current run, which is drawn at once; the next run then starts from the IPen
  // stored below.
  if (IBatching)
    FlushRun();
  else if (Is3D())
    Canvas()->MoveTo3D(X, Y, MiddleZ);
  else
    Canvas()->MoveTo(X, Y);
  IPen = TPoint{X, Y};
}

void TFastLineSeries::LineToPen(int32_t X, int32_t Y)
{
  TCanvas3D* C = Canvas();
  if (UseFastLine()) {
    // DrawAllValues switches fast mode on once for its whole pass. A single line drawn outside it,
    // as from NotifyNewValue, has to switch the mode on and off by itself.
    const bool Single = !IDrawingAllValues;
    if (Single)
      C->SetFastLine(true);
    if (Is3D()) {
      // FastLineTo gets flat coordinates, so the point is projected first.
      const TPoint P = C->Calculate3DPosition(X, Y, MiddleZ);
      C->FastLineTo(P.X, P.Y);
    } else
      C->FastLineTo(X, Y);
    if (Single)
      C->SetFastLine(false);
  } else if (IBatching) {
    // A run opens with the pen position; without it the first segment would be lost.
    if (IRun.empty())
      IRun.push_back(IPen);
    // A point on the same pixel as the last one adds no visible segment and is dropped.
    if (!(IRun.back() == TPoint{X, Y}))
      IRun.push_back(TPoint{X, Y});
  } else if (Is3D())
    C->LineTo3D(X, Y, MiddleZ);
  else
    C->LineTo(X, Y);
  IPen = TPoint{X, Y};
}

void TFastLineSeries::FlushRun()
{
  // A single point makes no segment. The run is cleared either way, so that the next one starts
  // afresh.
  if (IRun.size() >= 2)
    Canvas()->SegmentPolyline(IRun);
  IRun.clear();
}

void TFastLineSeries::DoDrawPoint(int32_t X, int32_t Y)
{
  // A step passes through a corner first. From (10, 50) to (20, 30) the corner is (20, 50), or
  // (10, 30) when the stairs are inverted.
  if (FStairs) {
    if (FInvertedStairs)
      LineToPen(OldX, Y);
    else
      LineToPen(X, OldY);
  }
  LineToPen(X, Y);
  OldX = X;
  OldY = Y;
}

bool TFastLineSeries::IsNewPixelPosition(int32_t X, int32_t Y) const
{
  // When thinning with daFirst only a new column counts, so the later points of a column are
  // dropped whatever their Y; in the other modes a new row counts as well.
  return X != OldX || ((FDrawAll || FDAPStyle == daMinMax) && Y != OldY);
}

// Besides answering, this may move the pen and change OldX and OldY, so it must be called once per
// point and in index order.
bool TFastLineSeries::ShouldDrawPoint(int32_t ValueIndex, int32_t X, int32_t Y)
{
  const bool Colors = HasColorList();
  // Null points are looked up only when there is a colour list; without one, the pixel test alone
  // decides.
  if (!(Colors && IsNull(ValueIndex))) {
    if (!IsNewPixelPosition(X, Y))
      return false;
    const int32_t Prev = ValueIndex - 1;
    if (Prev < 0 || !Colors || !IsNull(Prev))
      return true;
    // Starts a new stretch at this point: the pen moves there without drawing, and false keeps the
    // caller from joining it across the gap.
    const auto Restart = [&] {
      MovePen(X, Y);
      OldX = X;
      OldY = Y;
      return false;
    };
    switch (TreatNulls()) {
    case tnDontPaint:
      return Restart();
    case tnSkip:
      // Skipped nulls are normally bridged by a line from the last point drawn. When the null was
      // the first one displayed there is no such point, so the line starts here.
      return Prev == FirstDisplayedIndex() ? Restart() : true;
    case tnIgnore:
      return true;
    }
    return true;
  }
  switch (TreatNulls()) {
  case tnIgnore:
    return IsNewPixelPosition(X, Y);
  // OldX and OldY stay at the last point drawn, which lets the next real point join to it.
  case tnSkip:
    return false;
  case tnDontPaint:
    if (!FDrawAll) {
      if (FDAPStyle == daFirst)
        MovePen(X, Y);
      else {
        OldX = X;
        OldY = Y;
      }
    }
    return false;
  }
  return false;
}

// Draws the extent of a column as two joins at OldX. With IMin 40 and IMax 90 on a normal axis it
// goes to row 40, then to 90, and OldY ends as 90, from where the line to the next column leaves.
void TFastLineSeries::DrawColumn()
{
  const TChartAxis* A = GetVertAxis();
  const bool Inverted = A && A->Inverted();
  DoDrawPoint(OldX, Inverted ? IMax : IMin);
  DoDrawPoint(OldX, Inverted ? IMin : IMax);
}

int32_t TFastLineSeries::PointX(int32_t ValueIndex) const
{
  // The buffer starts at index IBase: with IBase 4, point 7 is in slot 3. Outside a mapped pass,
  // or past the buffer, the position is computed directly.
  const int32_t I = ValueIndex - IBase;
  return IMapped && I >= 0 && I < static_cast<int32_t>(IXPixels.size()) ? IXPixels[static_cast<size_t>(I)]
                                                                        : CalcXPos(ValueIndex);
}

int32_t TFastLineSeries::PointY(int32_t ValueIndex) const
{
  const int32_t I = ValueIndex - IBase;
  return IMapped && I >= 0 && I < static_cast<int32_t>(IYPixels.size()) ? IYPixels[static_cast<size_t>(I)]
                                                                        : CalcYPos(ValueIndex);
}

void TFastLineSeries::MapRange(int32_t Start, int32_t Last, bool WithY)
{
  // Every visible point is mapped in one pass per axis, not one call
  // chain per point.
  const size_t N = static_cast<size_t>(Last - Start + 1);
  IXPixels.resize(N);
  GetHorizAxis()->CalcXPosValues(std::span<const double>(XValues()->Value.data() + Start, N), IXPixels.data());
  // An empty Y buffer makes PointY fall back to CalcYPos; the column drawing leaves it empty
  // because it maps only a few Y values.
  IYPixels.resize(WithY ? N : 0);
  if (WithY)
    GetVertAxis()->CalcYPosValues(std::span<const double>(YValues()->Value.data() + Start, N), IYPixels.data());
  IBase = Start;
  IMapped = true;
}

void TFastLineSeries::DrawMinMaxColumns(int32_t From, int32_t Last)
{
  // The per-point min-max thinning of DrawValue for a series without null
  // points, done a pixel column at a time: the axes map values in order,
  // so a column's lowest and highest values are its extreme pixels, and
  // only they and each column's first point are mapped. With the X values
  // in ascending order a column's points lie together and its end is found
  // by searching; otherwise every point's X pixel comes from the buffer.
  const TChartAxis* H = GetHorizAxis();
  const TChartAxis* V = GetVertAxis();
  const double* XV = XValues()->Value.data();
  const double* YV = YValues()->Value.data();
  // DrawAllValues empties the X buffer exactly when the X values are ascending, so the buffer
  // itself tells which search to use.
  const bool Sorted = IXPixels.empty();
  // Shifted so that it can be indexed by point number; it is read only when the buffer is filled.
  const int32_t* XP = IXPixels.data() - IBase;
  const auto PixelX = [&](int32_t I) { return Sorted ? H->CalcXPosValue(XV[I]) : XP[I]; };
  // The last index of the run of points from I on that share I's column.
  const auto RunEnd = [&](int32_t I, int32_t Column) {
    if (!Sorted) {
      while (I < Last && XP[I + 1] == Column)
        ++I;
      return I;
    }
    // The steps double until they overshoot, then the gap is halved. For a run from 10 to 19 the
    // probes 11, 13 and 17 match and 25 does not; 21, 19 and 20 then settle the end at 19. Long
    // runs thus cost few axis calls.
    int32_t Step = 1;
    while (I + Step <= Last && H->CalcXPosValue(XV[I + Step]) == Column) {
      I += Step;
      Step *= 2;
    }
    int32_t Hi = std::min(I + Step, Last + 1); // first index known to differ (or past the end)
    while (Hi - I > 1) {
      const int32_t Mid = I + (Hi - I) / 2;
      if (H->CalcXPosValue(XV[Mid]) == Column)
        I = Mid;
      else
        Hi = Mid;
    }
    return I;
  };
  const auto Collect = [&](int32_t A, int32_t B) {
    // Happens when the first point of a column, already drawn, was its only one.
    if (A > B)
      return;
    double Lo = YV[A], Hi = YV[A];
    for (int32_t I = A + 1; I <= B; ++I) {
      Lo = std::min(Lo, YV[I]);
      Hi = std::max(Hi, YV[I]);
    }
    const int32_t P = V->CalcYPosValue(Lo), Q = V->CalcYPosValue(Hi);
    // Both extremes lie on the row where the pen already is, so a stroke would add nothing.
    if (P == OldY && Q == OldY)
      return;
    IMin = std::min({IMin, P, Q});
    IMax = std::max({IMax, P, Q});
    ISameX = true;
  };
  for (int32_t I = From; I <= Last;) {
    const int32_t Column = PixelX(I);
    const int32_t End = RunEnd(I, Column);
    // A new column first flushes the pending one, while OldX still holds its X, and then joins its
    // own first point. Points that share the column of the starting position skip this and widen
    // the extremes set by DrawAllValues.
    if (Column != OldX) {
      if (ISameX)
        DrawColumn();
      DoDrawPoint(Column, V->CalcYPosValue(YV[I]));
      ISameX = false;
      IMin = INT_MAX;
      IMax = INT_MIN;
      ++I;
    }
    Collect(I, End);
    I = End + 1;
  }
  // No later column follows to flush the last one.
  if (ISameX)
    DrawColumn();
}

void TFastLineSeries::RunAllPoints(int32_t From, int32_t Last)
{
  // What DrawValue does for every point of the program's series (each
  // point drawn to, nothing tested), straight from the pass's pixels into
  // the run of segments.
  if (From > Last)
    return;
  // Room for the pen position and the Last - From + 1 points.
  IRun.reserve(IRun.size() + static_cast<size_t>(Last - From) + 2);
  if (IRun.empty())
    IRun.push_back(IPen);
  const int32_t* XP = IXPixels.data() - IBase;
  const int32_t* YP = IYPixels.data() - IBase;
  for (int32_t I = From; I <= Last; ++I) {
    const TPoint P{XP[I], YP[I]};
    if (!(IRun.back() == P))
      IRun.push_back(P);
  }
  // Leaves the same state as point-by-point drawing would, so a value added later continues from
  // the last point.
  OldX = XP[Last];
  OldY = YP[Last];
  IPen = TPoint{OldX, OldY};
}

void TFastLineSeries::DrawValue(int32_t ValueIndex)
{
  const int32_t X = PointX(ValueIndex);
  const int32_t Y = PointY(ValueIndex);
  // The program's series: every point, nulls drawn at their value.
  if (FDrawAll && TreatNulls() == tnIgnore) {
    DoDrawPoint(X, Y);
    return;
  }
  if (!ShouldDrawPoint(ValueIndex, X, Y))
    return;
  if (FDrawAll || FDAPStyle == daFirst) {
    DoDrawPoint(X, Y);
    return;
  }
  // Further points of a column only widen its extremes. The stroke is drawn when the column
  // changes or, since nothing follows it, at the last displayed point.
  if (X == OldX) {
    IMin = std::min(IMin, Y);
    IMax = std::max(IMax, Y);
    ISameX = true;
    if (ValueIndex == (IDrawingAllValues ? ILastDisplayed : LastDisplayedIndex()))
      DrawColumn();
    return;
  }
  if (ISameX)
    DrawColumn();
  DoDrawPoint(X, Y);
  ISameX = false;
  IMin = INT_MAX;
  IMax = INT_MIN;
}

void TFastLineSeries::DrawAllValues()
{
  TCanvas3D* C = Canvas();
  const int32_t First = FFirstVisibleIndex, Last = FLastVisibleIndex;
  // Tells LineToPen that fast mode is handled for the whole pass, and DrawValue that
  // ILastDisplayed can be used.
  IDrawingAllValues = true;
  TZuzBlendScope Blend;
  if (Transparency() > 0 && C->SupportsAlpha())
    Blend.Begin(C, C->Bounds(), Transparency());
  const bool Fast = UseFastLine();
  // Runs on every return below, so fast mode, the blend and the flags never outlive the pass. It
  // discards IRun without drawing it, which is why the normal path calls FlushRun first.
  const auto End = qScopeGuard([&] {
    IRun.clear();
    IBatching = false;
    IMapped = false;
    Blend.End();
    if (Fast)
      C->SetFastLine(false);
    IDrawingAllValues = false;
  });
  PrepareCanvas();
  const bool Poly = ShouldDrawAsPolyline();
  if (!Poly) {
    // Done before IBatching is set, so the move really reaches the canvas.
    MovePen(OldX, OldY);
    if (!FDrawAll) {
      // The starting point counts as part of its column's extent, in case the next points share
      // that column.
      IMin = IMax = OldY;
      ISameX = false;
    }
  }
  if (Fast)
    C->SetFastLine(true);
  if (Poly) {
    if (First < 0)
      return;
    TCustomZuzGradient* G = C->Pen()->IsGradientVisible() ? C->Pen()->Fill()->Gradient() : nullptr;
    const TRectF Saved = G ? G->CustomTargetRectangle() : TRectF{};
    if (G) {
      // The gradient spans the full value extent rather than the visible points, widened by half
      // the pen and one pixel: a width of 4 adds 3 on each side. The previous rectangle is put
      // back after drawing.
      const float W = float(LinePen()->Width() / 2 + 1);
      G->SetCustomTargetRectangle(TRectF{float(CalcXPosValue(MinXValue())) - W, float(CalcYPosValue(MaxYValue())) - W,
                                         float(CalcXPosValue(MaxXValue())) + W, float(CalcYPosValue(MinYValue())) + W});
    }
    C->Polyline(IPoints);
    if (G)
      G->SetCustomTargetRectangle(Saved);
    return;
  }
  if (First < 0)
    return;
  IBatching = !Fast && !Is3D();
  ILastDisplayed = LastDisplayedIndex();
  // The column method does no null test, so a series with a colour list goes through DrawValue
  // instead.
  const bool Columns = !FDrawAll && FDAPStyle == daMinMax && !HasColorList();
  const bool Sorted = Columns && YMandatory && XValues()->Order() == loAscending;
  if (Sorted) {
    // Empty buffers are the signal to DrawMinMaxColumns that it can search the ascending X values;
    // old contents would make it read stale pixels.
    IXPixels.clear();
    IYPixels.clear();
    IBase = 0;
  } else
    MapRange(First > 0 ? First - 1 : 0, Last, !Columns);
  // The pen already stands on point First - 1, or on point 0 when First is 0, so drawing goes on
  // with the point after it.
  if (Columns)
    DrawMinMaxColumns(First > 0 ? First : First + 1, Last);
  else if (RunsAllPoints())
    RunAllPoints(First > 0 ? First : First + 1, Last);
  else {
    if (First > 0)
      DrawValue(First);
    for (int32_t I = First + 1; I <= Last; ++I)
      DrawValue(I);
  }
  FlushRun();
}

void TFastLineSeries::NotifyNewValue(TChartSeries* Sender, int32_t ValueIndex)
{
  // Without auto repaint only the new segment is added to what is already on the canvas.
  if (FAutoRepaint) {
    TCustomLineSeries::NotifyNewValue(Sender, ValueIndex);
    return;
  }
  if (!FParent || !FActive || !GetHorizAxis() || !GetVertAxis())
    return;
  const int32_t P = ValueIndex > 0 ? ValueIndex - 1 : 0;
  // A thinned series may have left OldX in an earlier column than that of the preceding point; the
  // new segment then starts from that point.
  if (!FDrawAll) {
    const int32_t X = CalcXPos(P);
    if (X != OldX) {
      OldX = X;
      OldY = CalcYPos(P);
    }
  }
  PrepareCanvas();
  MovePen(OldX, OldY);
  DrawValue(ValueIndex);
}

// ---------------------------------------------------------------------------
// Hit test

int32_t TFastLineSeries::Clicked(int32_t X, int32_t Y)
{
  if (FFirstVisibleIndex < 0 || !FParent)
    return -1;
  // The click is brought back onto the plane the line is drawn in, so that it can be compared with
  // flat positions.
  if (Is3D())
    Canvas()->Calculate2DPosition(X, Y, MiddleZ);
  const TPoint P{X, Y};
  int32_t PrevX = 0, PrevY = 0;
  for (int32_t I = FFirstVisibleIndex; I <= FLastVisibleIndex; ++I) {
    const int32_t PX = CalcXPos(I), PY = CalcYPos(I);
    // A click exactly on a point returns that point, while one on the line between points 3 and 4
    // returns 3, the start of the segment.
    if (PX == X && PY == Y)
      return I;
    if (I > FFirstVisibleIndex) {
      const bool Hit = FStairs ? PointInLine(P, PX, PY, PX, PrevY, FClickTolerance) ||
                                     PointInLine(P, PX, PrevY, PrevX, PrevY, FClickTolerance)
                               : PointInLine(P, PrevX, PrevY, PX, PY, FClickTolerance);
      if (Hit)
        return I - 1;
    }
    PrevX = PX;
    PrevY = PY;
  }
  return -1;
}

void RegisterZuzStandardSeries()
{
  // The gallery lists the kinds in this order.
  RegisterZuzSeries(ClassInfoFor<TLineSeries>(), &ZuzMsg_GalleryLine, &ZuzMsg_GalleryStandard, 2);
  // Kinds with their own registration function are called in between, because the place of the
  // call sets the place in the gallery.
  RegisterZuzBarSeries();
  RegisterZuzSeries(ClassInfoFor<TAreaSeries>(), &ZuzMsg_GalleryArea, &ZuzMsg_GalleryStandard, 2);
  RegisterZuzSeries(ClassInfoFor<TPointSeries>(), &ZuzMsg_GalleryPoint, &ZuzMsg_GalleryStandard, 2);
  RegisterZuzPieSeries();
  RegisterZuzSeries(ClassInfoFor<TFastLineSeries>(), &ZuzMsg_GalleryFastLine, &ZuzMsg_GalleryStandard, 2);
  RegisterZuzSeries(ClassInfoFor<THorizLineSeries>(), &ZuzMsg_GalleryHorizLine, &ZuzMsg_GalleryStandard, 1);
  RegisterZuzSeries(ClassInfoFor<THorizAreaSeries>(), &ZuzMsg_GalleryHorizArea, &ZuzMsg_GalleryStandard, 1);
  RegisterZuzShapeSeries();
  RegisterZuzGanttSeries();
  RegisterZuzArrowSeries();
  RegisterZuzBubbleSeries();
}
