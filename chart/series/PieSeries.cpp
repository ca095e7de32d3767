// The pie series: its parts (slice lists, bevel, other slice, mark
// options), settings, the data preparation before each paint and the
// slice angles.
#include "chart/series/PieSeries.h"

#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/TextShape.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/Published.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {
// Holds the pie's settings and turns its values into slice angles. The option objects keep a
// pointer back to the pie and repaint through it when a setting changes. Before a paint,
// DoBeforeDrawChart sorts and renumbers the points, regroups the small ones into a temporary extra
// point and empties FAngles; the angles are then computed on first request from the visible range,
// so that range must be settled by then. The explode and height lists run parallel to the points
// and follow their deletes and swaps.
const TEnumInfo OtherStyleInfo("TPieOtherStyle", {"poNone", "poBelowPercent", "poBelowValue"});
const TEnumInfo RotateStyleInfo("TRotateStyle", {"rsRadial", "rsTangencial"});
const TEnumInfo MultiPieInfo("TMultiPie", {"mpAutomatic", "mpDisabled", "mpConcentric"});
const TEnumInfo EdgeStyleInfo("TEdgeStyle", {"edFlat", "edCurved", "edNone"});

// The reference exists for its initialiser, which publishes the class during static
// initialisation. The last argument of a property is its default and has to agree with the field's
// initialiser in the header, here 32, 0 and true.
[[maybe_unused]] const TClassInfo& BevelClass =
    PublishClass<TPieBevel>("TPieBevel", "TPersistent",
                            {
                                PropInt("Bright", &TPieBevel::Bright, &TPieBevel::SetBright, 32),
                                PropInt("Percent", &TPieBevel::Percent, &TPieBevel::SetPercent, 0),
                                PropBool("UseBorder", &TPieBevel::UseBorder, &TPieBevel::SetUseBorder, true),
                            });

using O = TPieOtherSlice;
// Text is stored only when the user set one, so the built-in wording is not written out as if it
// were a choice.
[[maybe_unused]] const TClassInfo& OtherSliceClass =
    PublishClass<O>("TPieOtherSlice", "TPersistent",
                    {
                        PropColor("Color", &O::Color, &O::SetColor, clDefault),
                        PropObj("Legend", &O::Legend, &O::SetLegend),
                        PropEnum("Style", &O::Style, &O::SetStyle, OtherStyleInfo, poNone),
                        PropStr("Text", &O::Text, &O::SetText).Stored(&O::IsTextStored),
                        PropFloat("Value", &O::Value, &O::SetValue),
                    });

using PieMarks = TPieMarks;
[[maybe_unused]] const TClassInfo& PieMarksClass = PublishClass<PieMarks>(
    "TPieMarks", "TPersistent",
    {
        PropBool("EmptySlice", &PieMarks::EmptySlice, &PieMarks::SetEmptySlice, false),
        PropBool("InsideSlice", &PieMarks::InsideSlice, &PieMarks::SetInsideSlice, false),
        PropInt("LegSize", &PieMarks::LegSize, &PieMarks::SetLegSize, 0),
        PropBool("Rotated", &PieMarks::Rotated, &PieMarks::SetRotated, false),
        PropEnum("RotateStyle", &PieMarks::RotateStyle, &PieMarks::SetRotateStyle, RotateStyleInfo, rsRadial),
        PropBool("VertCenter", &PieMarks::VertCenter, &PieMarks::SetVertCenter, false),
    });

using PieSeries = TPieSeries;
// Some entries are second names for a setting held elsewhere: BevelPercent is Bevel's Percent,
// PiePen is the series' Pen, and AutoMarkPosition is the marks' automatic Move, which is why it is
// not stored here.
[[maybe_unused]] const TClassInfo& PieClass = PublishClass<PieSeries>(
    "TPieSeries", "TCircledSeries",
    {
        PropInt("AngleSize", &PieSeries::AngleSize, &PieSeries::SetAngleSize, 360),
        PropBool("AutoMarkPosition", &PieSeries::AutoMarkPosition, &PieSeries::SetAutoMarkPosition).Stored(false),
        PropObj("Bevel", &PieSeries::Bevel, &PieSeries::SetBevel),
        PropInt("BevelPercent", &PieSeries::BevelPercent, &PieSeries::SetBevelPercent, 0),
        PropColor("CircleBackColor", &PieSeries::CircleBackColor, &PieSeries::SetCircleBackColor, clDefault),
        PropBool("ColorEachPoint", &PieSeries::ColorEachPoint, &PieSeries::SetColorEachPoint, true),
        PropBool("Dark3D", &PieSeries::Dark3D, &PieSeries::SetDark3D, true),
        PropInt("DarkPen", &PieSeries::DarkPen, &PieSeries::SetDarkPen, 0),
        PropEnum("EdgeStyle", &PieSeries::EdgeStyle, &PieSeries::SetEdgeStyle, EdgeStyleInfo, TEdgeStyle::edNone),
        PropInt("ExplodeBiggest", &PieSeries::ExplodeBiggest, &PieSeries::SetExplodeBiggest, 0),
        PropObj("Gradient", &PieSeries::CircleGradient, &PieSeries::SetCircleGradient),
        PropInt("GradientBright", &PieSeries::GradientBright, &PieSeries::SetGradientBright, 0),
        PropEnum("MultiPie", &PieSeries::MultiPie, &PieSeries::SetMultiPie, MultiPieInfo, mpAutomatic),
        PropObj("OtherSlice", &PieSeries::OtherSlice, &PieSeries::SetOtherSlice),
        PropObj("PieMarks", &PieSeries::PieMarks, &PieSeries::SetPieMarks),
        PropObj("PiePen", &PieSeries::PiePen, &PieSeries::SetPiePen),
        // The values travel in the series' own data.
        PropObj("PieValues", &PieSeries::YValues, &PieSeries::SetYValues).Stored(false),
        PropInt("RotationAngle", &PieSeries::RotationAngle, &PieSeries::SetRotationAngle, 0),
        PropBool("UsePatterns", &PieSeries::UsePatterns, &PieSeries::SetUsePatterns, false),
    });
} // namespace

// ---------------------------------------------------------------------------
// Parts

int32_t TSliceValueList::Get(int32_t Index) const { return Index >= 0 && Index < Count() ? FItems[Index] : 0; }

// Writing past the end grows the list first: Put(4, 10) on two items gives five, with zeros at 2
// and 3. A negative index is ignored.
void TSliceValueList::Put(int32_t Index, int32_t Value)
{
  if (Index < 0)
    return;
  if (Index >= Count())
    FItems.resize(Index + 1, 0);
  if (FItems[Index] != Value) {
    FItems[Index] = Value;
    if (OwnerSeries)
      OwnerSeries->Repaint();
  }
}

// The list may be shorter than the series, as points without an entry count as 0, so an index past
// the end needs no work.
void TSliceValueList::Delete(int32_t Index)
{
  if (Index >= 0 && Index < Count())
    FItems.erase(FItems.begin() + Index);
}

void TSliceValueList::Exchange(int32_t A, int32_t B)
{
  // An empty list means 0 for all points, so there is nothing to swap.
  if (FItems.empty())
    return;
  // Both positions must exist before the swap, so the list is padded to the series' count or the
  // higher index, whichever is larger. The indices must not be negative.
  const int32_t N = std::max({OwnerSeries ? OwnerSeries->Count() : 0, A + 1, B + 1});
  if (Count() < N)
    FItems.resize(N, 0);
  std::swap(FItems[A], FItems[B]);
}

String TPieBevel::ClassName() const { return QStringLiteral("TPieBevel"); }

// Copies the fields directly and does not repaint. A source of another class, or null, is left to
// the base class.
void TPieBevel::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TPieBevel*>(Source)) {
    FBright = S->FBright;
    FPercent = S->FPercent;
    FUseBorder = S->FUseBorder;
  } else
    TPersistent::Assign(Source);
}

void TPieBevel::SetBright(int32_t Value) { ISeries->SetIntegerProperty(FBright, Value); }
void TPieBevel::SetPercent(int32_t Value) { ISeries->SetIntegerProperty(FPercent, Value); }
void TPieBevel::SetUseBorder(bool Value) { ISeries->SetBooleanProperty(FUseBorder, Value); }

TPieOtherSlice::TPieOtherSlice(TPieSeries* AOwner) : FOwner(AOwner) {}
TPieOtherSlice::~TPieOtherSlice() = default;

String TPieOtherSlice::ClassName() const { return QStringLiteral("TPieOtherSlice"); }

void TPieOtherSlice::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TPieOtherSlice*>(Source)) {
    FColor = S->FColor;
    // The legend is matched to the source: made here on demand when the source has one, otherwise
    // freed, which also tells the listeners.
    if (S->FLegend)
      Legend()->Assign(S->FLegend.get());
    else
      FreeLegend();
    FStyle = S->FStyle;
    FText = S->FText;
    FValue = S->FValue;
  } else
    TPersistent::Assign(Source);
}

void TPieOtherSlice::SetColor(TColor Value) { FOwner->SetColorProperty(FColor, Value); }
void TPieOtherSlice::SetValue(double Value) { FOwner->SetDoubleProperty(FValue, Value); }

void TPieOtherSlice::SetStyle(TPieOtherStyle Value)
{
  if (FStyle != Value) {
    FStyle = Value;
    FOwner->Repaint();
  }
}

// An empty FText stands for the default wording, so clearing the text brings that back and does
// not give a blank label.
String TPieOtherSlice::Text() const { return FText.isEmpty() ? ZuzMsg_PieOther : FText; }

void TPieOtherSlice::SetText(const String& Value)
{
  if (FText != Value) {
    FText = Value;
    FOwner->Repaint();
  }
}

// Creates the legend on first use and keeps it, so a mere read allocates. Code that only wants to
// know whether there is one should ask LegendIfAny.
TChartLegend* TPieOtherSlice::Legend()
{
  if (!FLegend) {
    FLegend = std::make_unique<TChartLegend>(FOwner->ParentChart());
    // Hidden from the start: a legend the user shows is the value to store.
    FLegend->DefaultVisible = false;
    FLegend->SetVisible(false);
    FLegend->SetSeries(FOwner);
  }
  return FLegend.get();
}

void TPieOtherSlice::SetLegend(TChartLegend* Value)
{
  if (!Value) {
    FreeLegend();
    return;
  }
  Legend()->Assign(Value);
  // Ties the copy to this pie again, whatever series Value was listing.
  FLegend->SetSeries(FOwner);
}

void TPieOtherSlice::AddLegendListener(const void* Key, std::function<void()> Listener)
{
  FLegendListeners.Add(Key, std::move(Listener));
}

void TPieOtherSlice::RemoveLegendListener(const void* Key) { FLegendListeners.Remove(Key); }

void TPieOtherSlice::FreeLegend()
{
  if (!FLegend)
    return;
  // Listeners are told while the legend still exists, so they can let go of their pointer before
  // it dangles.
  FLegendListeners.Tell();
  FLegend.reset();
}

String TPieMarks::ClassName() const { return QStringLiteral("TPieMarks"); }

void TPieMarks::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TPieMarks*>(Source)) {
    FEmptySlice = S->FEmptySlice;
    FInsideSlice = S->FInsideSlice;
    FLegSize = S->FLegSize;
    FRotated = S->FRotated;
    FRotateStyle = S->FRotateStyle;
    FVertCenter = S->FVertCenter;
  } else
    TPersistent::Assign(Source);
}

// Shared by the bool setters: Field is a reference to one of this object's own members, and the
// pie repaints only on a real change.
void TPieMarks::Change(bool& Field, bool Value)
{
  if (Field != Value) {
    Field = Value;
    IParent->Repaint();
  }
}

void TPieMarks::SetEmptySlice(bool Value) { Change(FEmptySlice, Value); }
void TPieMarks::SetInsideSlice(bool Value) { Change(FInsideSlice, Value); }
void TPieMarks::SetRotated(bool Value) { Change(FRotated, Value); }
void TPieMarks::SetVertCenter(bool Value) { Change(FVertCenter, Value); }
void TPieMarks::SetLegSize(int32_t Value) { IParent->SetIntegerProperty(FLegSize, Value); }

void TPieMarks::SetRotateStyle(TRotateStyle Value)
{
  if (FRotateStyle != Value) {
    FRotateStyle = Value;
    IParent->Repaint();
  }
}

// ---------------------------------------------------------------------------
// The series

TPieSeries::TPieSeries(TComponent* AOwner) : TCircledSeries(AOwner), FExplodedSlice(this), FSliceHeights(this)
{
  // The parts are made first because other methods, such as SetParentChart and AssignFormatting,
  // use them without a null check.
  FBevel = std::make_unique<TPieBevel>(this);
  FOtherSlice = std::make_unique<TPieOtherSlice>(this);
  FPieMarks = std::make_unique<TPieMarks>(this);
  XValues()->SetName(String());
  XValues()->SetOrder(loAscending);
  YValues()->SetName(ZuzMsg_ValuesPie);
  TSeriesMarks* Ma = Marks();
  // Default and value are set together, so that visible marks count as the pie's normal state; the
  // callout length below follows the same pattern.
  Ma->DefaultVisible = true;
  Ma->SetVisible(true);
  Ma->Callout()->DefaultLength = 8;
  Ma->Callout()->SetLength(8);
  // AutoAlign lets DrawMarks turn the tail for each mark, CustomPoint makes DrawMark compute its
  // tip, and the margin is the tip's offset in GetTailEnd.
  Ma->Tail()->SetAutoAlign(true);
  Ma->Tail()->SetCustomPoint(true);
  Ma->Tail()->SetMargin(2);
  SetColorEachPoint(true);
  IUseSeriesColor = false;
  IUseNotMandatory = false;
  CircleGradient()->SetStartColor(clWhite);
  CircleGradient()->InitDirection(gdRadial);
}

TPieSeries::~TPieSeries() = default;

String TPieSeries::ClassName() const { return QStringLiteral("TPieSeries"); }

String TPieSeries::GetEditorClass() const { return QStringLiteral("TPieSeriesEditor"); }

int32_t TPieSeries::AddPie(double Value, const String& Label, TColor Color) { return Add(Value, Label, Color); }

void TPieSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TCircledSeries::SetParentChart(Value);
  if (ComponentState() & csDestroying)
    return;
  // The other slice's legend keeps its own parent, so it has to follow the pie to the new chart.
  // LegendIfAny avoids creating one just for this.
  if (TChartLegend* L = FOtherSlice->LegendIfAny())
    L->SetParent(Value);
}

void TPieSeries::AssignFormatting(TChartSeries* Source)
{
  // The pie's own settings are copied only from another pie; other sources still go through the
  // base class below.
  if (auto* S = dynamic_cast<TPieSeries*>(Source)) {
    FAngleSize = S->FAngleSize;
    FBevel->Assign(S->FBevel.get());
    FDark3D = S->FDark3D;
    FDarkPen = S->FDarkPen;
    FDonutPercent = S->FDonutPercent;
    FExplodeBiggest = S->FExplodeBiggest;
    FExplodedSlice.Assign(S->FExplodedSlice);
    FSliceHeights.Assign(S->FSliceHeights);
    FMultiPie = S->FMultiPie;
    FUsePatterns = S->FUsePatterns;
    FOtherSlice->Assign(S->FOtherSlice.get());
    FPieMarks->Assign(S->FPieMarks.get());
  }
  TCircledSeries::AssignFormatting(Source);
  // Set after the base call so that it wins over whatever the source brought along: a pie needs
  // its slices told apart by colour.
  SetColorEachPoint(true);
}

// ---- Settings ----

void TPieSeries::SetAngleSize(int32_t Value) { SetIntegerProperty(FAngleSize, Value); }
void TPieSeries::SetDarkPen(int32_t Value) { SetIntegerProperty(FDarkPen, Value); }
void TPieSeries::SetDonutPercent(int32_t Value) { SetIntegerProperty(FDonutPercent, Value); }
void TPieSeries::SetDark3D(bool Value) { SetBooleanProperty(FDark3D, Value); }
void TPieSeries::SetUsePatterns(bool Value) { SetBooleanProperty(FUsePatterns, Value); }

void TPieSeries::SetEdgeStyle(TEdgeStyle Value)
{
  if (FEdgeStyle != Value) {
    FEdgeStyle = Value;
    Repaint();
  }
}

void TPieSeries::SetMultiPie(TMultiPie Value)
{
  if (FMultiPie != Value) {
    FMultiPie = Value;
    Repaint();
  }
}

void TPieSeries::SetExplodeBiggest(int32_t Value)
{
  SetIntegerProperty(FExplodeBiggest, Value);
  // Applies the new percent at once to the slice that is biggest now.
  CalcExplodeBiggest();
}

void TPieSeries::SetGradientBright(int32_t Value)
{
  SetIntegerProperty(FGradientBright, Value);
  // Without a brightness the gradient goes back to the white start colour the constructor gave it.
  if (Value == 0)
    CircleGradient()->SetStartColor(clWhite);
}

bool TPieSeries::AutoMarkPosition() { return Marks()->Automatic()->Move(); }
void TPieSeries::SetAutoMarkPosition(bool Value) { Marks()->Automatic()->SetMove(Value); }

// ---- Points ----

void TPieSeries::ClearLists()
{
  TCircledSeries::ClearLists();
  FExplodedSlice.Clear();
  FSliceHeights.Clear();
}

void TPieSeries::Clear()
{
  TCircledSeries::Clear();
  // An empty list is the sign that the angles need computing, so CheckAngles will not reuse those
  // of the removed points.
  FAngles.clear();
}

// The two lists are cut at the same index as the point, otherwise the explode and height percents
// of later slices would move to their neighbours.
void TPieSeries::Delete(int32_t ValueIndex)
{
  TCircledSeries::Delete(ValueIndex);
  FExplodedSlice.Delete(ValueIndex);
  FSliceHeights.Delete(ValueIndex);
}

// The explode and height percents travel with their points.
void TPieSeries::SwapValueIndex(int32_t A, int32_t B)
{
  TCircledSeries::SwapValueIndex(A, B);
  FExplodedSlice.Exchange(A, B);
  FSliceHeights.Exchange(A, B);
}

void TPieSeries::CheckOrder()
{
  XValues()->SetOrder(loAscending);
  Repaint();
}

// The pie leaves the axis scales as they are.
double TPieSeries::MaxXValue() const { return GetHorizAxis() ? GetHorizAxis()->Maximum() : 0; }
// The pie reports the axis's own limits as its range, or 0 when it has no axis.
double TPieSeries::MinXValue() const { return GetHorizAxis() ? GetHorizAxis()->Minimum() : 0; }
double TPieSeries::MaxYValue() const { return GetVertAxis() ? GetVertAxis()->Maximum() : 0; }
double TPieSeries::MinYValue() const { return GetVertAxis() ? GetVertAxis()->Minimum() : 0; }

int32_t TPieSeries::CalcXPos(int32_t ValueIndex) const
{
  // The added point's X is a marker and not a place on the axis, so it is not converted to pixels.
  return IsOtherSlicePoint(ValueIndex) ? 0 : TCircledSeries::CalcXPos(ValueIndex);
}

// ---- Data preparation ----

void TPieSeries::RemoveOtherSlice()
{
  // Stops at the first match: a paint removes the old extra point before it adds a new one, so
  // there is at most one. Deleting also shifts the indices, which would upset a loop that went on.
  for (int32_t I = 0; I < Count(); ++I)
    if (IsOtherSlicePoint(I)) {
      // IUpdating is a counter, so each raise needs its matching decrement.
      ++IUpdating;
      Delete(I);
      --IUpdating;
      return;
    }
}

void TPieSeries::WriteData(TStream& Stream)
{
  // The extra point goes for good here; the next paint adds it again if it is still needed.
  RemoveOtherSlice();
  TCircledSeries::WriteData(Stream);
}

void TPieSeries::DoBeforeDrawChart()
{
  TCircledSeries::DoBeforeDrawChart();
  // A mark the user moved on the other slice stays where it was put.
  std::optional<TSeriesMarkPosition> OtherMark;
  // Has to run before the sort and the removal below, which move or drop the point that holds the
  // position.
  if (TSeriesMarks* Ma = MarksIfAny())
    for (int32_t I = 0; I < Count(); ++I)
      if (IsOtherSlicePoint(I)) {
        if (const TSeriesMarkPosition* Pos = Ma->Positions().Get(I); Pos && Pos->Custom)
          OtherMark = *Pos;
        break;
      }
  // Sorting precedes the renumbering, so that the X values follow the sorted order.
  if (YValues()->Order() != loNone)
    YValues()->Sort();
  RemoveOtherSlice();
  FAngles.clear();
  ++IUpdating;
  // Renumbering also wipes the GroupedX marks of the previous paint, so the grouping below starts
  // afresh when the style or limit has changed.
  XValues()->FillSequence();
  --IUpdating;
  TChartValueList* Y = YValues();
  // Percentages are taken of this total. When it is zero there is nothing to divide by and nothing
  // worth grouping.
  const double Total = Y->TotalABS();
  if (FOtherSlice->Style() == poNone || Total <= 0)
    return;
  double Sum = 0;
  bool Grouped = false;
  for (int32_t I = 0; I < Count(); ++I) {
    double V = std::fabs(Y->Value[I]);
    if (FOtherSlice->Style() == poBelowPercent)
      V = V * 100 / Total;
    // With poBelowPercent and a limit of 10, the values 50, 45 and 5 give 50, 45 and 5 percent:
    // the last is grouped and Sum becomes 5. The test is strict, so a point at exactly 10 percent
    // keeps its slice. Signs are ignored.
    if (V < FOtherSlice->Value()) {
      Sum += std::fabs(Y->Value[I]);
      XValues()->Value[I] = GroupedX;
      Grouped = true;
    }
  }
  if (!Grouped)
    return;
  ++IUpdating;
  // The very large X keeps the new point at the end of the ascending order. In the example it adds
  // another 5 to the values, and the correction below brings the total from 105 back to 100.
  const int32_t Index = AddXY(OtherSliceX, Sum, FOtherSlice->Text(), FOtherSlice->Color());
  --IUpdating;
  // The grouped values count once, in the other slice.
  Y->SetTotalABS(Y->TotalABS() - Sum);
  // The point may have a new index in this paint, so the saved position is stored under that one.
  if (OtherMark && Index >= 0)
    Marks()->Positions().Put(Index, *OtherMark);
}

void TPieSeries::CalcFirstLastVisibleIndex()
{
  // With grouping on, the paging is left aside and the base class decides the range, because the
  // extra point sums up the whole series and not one page.
  if (FOtherSlice->Style() != poNone) {
    TCircledSeries::CalcFirstLastVisibleIndex();
    return;
  }
  CalcFirstLastPage(FFirstVisibleIndex, FLastVisibleIndex);
  if (FFirstVisibleIndex < 0)
    TCircledSeries::CalcFirstLastVisibleIndex();
}

const TPieAngles& TPieSeries::Angles()
{
  CheckAngles();
  return FAngles;
}

void TPieSeries::CheckAngles()
{
  // Empty means not computed yet; DoBeforeDrawChart and Clear put the list in that state.
  if (FAngles.empty())
    CalcAngles();
}

// Shares the sweep S among the visible points by absolute value. Without grouping only the visible
// range is summed, so one page fills the whole pie; with it the corrected series total is used.
void TPieSeries::CalcAngles()
{
  const double S = FAngleSize * std::numbers::pi / 180;
  TChartValueList* Y = YValues();
  const bool NoneVisible = FFirstVisibleIndex < 0 || FLastVisibleIndex < 0;
  double T = 0;
  if (FOtherSlice->Style() != poNone || NoneVisible)
    T = Y->TotalABS();
  else
    for (int32_t I = FFirstVisibleIndex; I <= FLastVisibleIndex; ++I)
      T += std::fabs(Y->Value[I]);
  const double K = T == 0 ? 0 : S / T;
  // Each point gets an entry, so the list can be indexed by point number; those outside the
  // visible range stay at zero.
  FAngles.assign(Count(), TPieAngle{});
  if (NoneVisible)
    return;
  double Running = 0;
  for (int32_t I = FFirstVisibleIndex; I <= FLastVisibleIndex && I < Count(); ++I) {
    TPieAngle& A = FAngles[I];
    A.StartAngle = I == FFirstVisibleIndex ? 0 : FAngles[I - 1].EndAngle;
    // When all values are zero the first visible slice takes the whole sweep and the others start
    // and end at S, with no width.
    if (T == 0)
      A.EndAngle = S;
    else {
      // A grouped point adds nothing, so it ends where it starts. For 50, 45, 5 (grouped) and 5
      // (the other slice) over 360 degrees, the ends are 180, 342, 342 and 360.
      if (!BelongsToOtherSlice(I))
        Running += std::fabs(Y->Value[I]);
      // Once the running sum reaches the total the end is set to S itself, so rounding in the
      // product leaves no gap at the closing edge.
      A.EndAngle = Running == T ? S : std::min(Running * K, A.StartAngle + S);
    }
    A.MidAngle = (A.StartAngle + A.EndAngle) * 0.5;
  }
}

void TPieSeries::CalcExplodeBiggest()
{
  if (Count() < 2)
    return;
  int32_t Biggest = -1;
  if (FParent && FParent->GetPointsPerPage() > 0) {
    // With paging the search covers the current page only, and a page with fewer than two slices
    // explodes none. Equal values keep the first one found.
    if (FLastVisibleIndex - FFirstVisibleIndex + 1 < 2 || FFirstVisibleIndex < 0)
      return;
    for (int32_t I = FFirstVisibleIndex; I <= FLastVisibleIndex; ++I)
      if (Biggest < 0 || YValue(I) > YValue(Biggest))
        Biggest = I;
  } else
    Biggest = YValues()->Locate(YValues()->MaxValue());
  // Put repaints only when the stored percent changes, so repeated calls with the same result cost
  // no extra paint.
  if (Biggest >= 0)
    FExplodedSlice.Put(Biggest, FExplodeBiggest);
}

void RegisterZuzPieSeries()
{
  RegisterZuzSeries(ClassInfoFor<TPieSeries>(), &ZuzMsg_GalleryPie, &ZuzMsg_GalleryStandard, 1);
}
