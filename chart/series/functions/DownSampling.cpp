/*
 * Thins a source series to fewer points and copies them to the output series. AddPoints sizes the
 * buffers and works out the threshold, and Reduce picks the algorithm: PolySimplify2D for
 * dsDouglas, which keeps points that stray from a straight line, or ReduceGroups, which replaces
 * runs of neighbouring points by a few representatives. Reduced points go through plain arrays
 * first and enter the output only at the end.
 */
#include "chart/series/functions/DownSampling.h"

#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "platform/Published.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {
// Defined ahead of the registration below, which uses it while the program is still initialising.
const TEnumInfo DownSampleMethodInfo("TDownSampleMethod", {"dsDouglas", "dsMax", "dsMin", "dsMinMax", "dsAverage",
                                                           "dsMinMaxFirstLast", "dsMinMaxFirstLastNull"});
using DS = TDownSamplingFunction;
[[maybe_unused]] const TClassInfo& DownSamplingClass = PublishClass<DS>(
    "TDownSamplingFunction", "TZuzFunction",
    {
        PropInt("DisplayedPointCount", &DS::DisplayedPointCount, &DS::SetDisplayedPointCount, 0),
        PropEnum("DownSampleMethod", &DS::DownSampleMethod, &DS::SetDownSampleMethod, DownSampleMethodInfo, dsDouglas),
        PropFloat("Tolerance", &DS::Tolerance, &DS::SetTolerance, 0),
    });

// The stretch j..k of the simplification still to split.
struct TDouglasStretch {
  int32_t J, K;
};

// The running picture of one group.
struct TDownSampleGroup {
  double MinX, MinY, MaxX, MaxY, LastX, LastY, Sum;

  void Take(double X, double Y)
  {
    Sum += Y;
    // Strict comparisons keep the earliest of several equal extremes, so a flat group has both its
    // minimum and its maximum at its first point.
    if (Y > MaxY) {
      MaxY = Y;
      MaxX = X;
    }
    if (Y < MinY) {
      MinY = Y;
      MinX = X;
    }
    LastX = X;
    LastY = Y;
  }
};

// Round(T) as a point count, halves to even; a count beyond int range is
// as good as the whole source.
int64_t GroupPointCount(double T)
{
  // Written as a negated test so that NaN takes this branch too. The bound lies under the int64
  // maximum, so Round below cannot overflow.
  if (!(T < 9.0e18))
    return INT64_MAX;
  return T <= 0 ? 0 : Round(T);
}
} // namespace

double DistSquared2D(double X1, double Y1, double X2, double Y2)
{
  const double DX = X2 - X1, DY = Y2 - Y1;
  return DX * DX + DY * DY;
}

// Marks the points between J and K to keep: the inner point farthest from the segment J-K is
// marked if its squared distance exceeds T2, and both halves are then handled alike. The caller
// marks J and K. An explicit stack replaces recursion, so a long source cannot exhaust the call
// stack.
void Simplify2D(double T2, const double* X, const double* Y, std::vector<bool>& Marked, int32_t J, int32_t K)
{
  // Splitting (j, k) at m pushes (m, k) below (j, m), so stretches are
  // taken in the order a recursion would take them; the marks do not
  // depend on the order anyway.
  std::vector<TDouglasStretch> Pending{{J, K}};
  while (!Pending.empty()) {
    const TDouglasStretch S = Pending.back();
    Pending.pop_back();
    // No inner point is left. This ends the splitting, since both halves are shorter than the
    // stretch they came from.
    if (S.K <= S.J + 1)
      continue;
    const double UX = X[S.K] - X[S.J], UY = Y[S.K] - Y[S.J];
    const double CU = UX * UX + UY * UY;
    double MaxD2 = 0;
    int32_t MaxI = S.J;
    for (int32_t I = S.J + 1; I < S.K; ++I) {
      const double WX = X[I] - X[S.J], WY = Y[I] - Y[S.J];
      // CW / CU is the position of the point's projection along the segment, 0 at J and 1 at K.
      // Outside that range the nearer end is the closest point. For the segment (0, 0)-(4, 0) and
      // the point (1, 2), CW = 4, CU = 16, B = 0.25, the foot is (1, 0) and D2 = 4.
      const double CW = WX * UX + WY * UY;
      double D2;
      if (CW <= 0)
        D2 = DistSquared2D(X[I], Y[I], X[S.J], Y[S.J]);
      else if (CW > CU)
        D2 = DistSquared2D(X[I], Y[I], X[S.K], Y[S.K]);
      else {
        double B = CU != 0 ? CW / CU : 0;
        if (!std::isfinite(B))
          B = 0;
        D2 = DistSquared2D(X[I], Y[I], X[S.J] + B * UX, Y[S.J] + B * UY);
      }
      if (D2 > MaxD2) {
        MaxD2 = D2;
        MaxI = I;
      }
    }
    // Strictly greater, so with tolerance 0 a point exactly on the segment is dropped. MaxD2 stays
    // 0 unless an inner point set MaxI, so MaxI is never an end here.
    if (MaxD2 > T2) {
      Marked[static_cast<size_t>(MaxI)] = true;
      Pending.push_back({MaxI, S.K});
      Pending.push_back({S.J, MaxI});
    }
  }
}

int32_t PolySimplify2D(double Tolerance, const double* X, const double* Y, int32_t Count, double* OutX, double* OutY)
{
  if (Count <= 0)
    return 0;
  std::vector<bool> Marked(static_cast<size_t>(Count), false);
  // Both ends are kept whatever the tolerance; for a single point they are the same mark. OutX and
  // OutY need room for Count points.
  Marked.front() = true;
  Marked.back() = true;
  // The tolerance is squared once here, which saves a square root per point in the distance tests.
  Simplify2D(Tolerance * Tolerance, X, Y, Marked, 0, Count - 1);
  int32_t N = 0;
  for (int32_t I = 0; I < Count; ++I)
    if (Marked[static_cast<size_t>(I)]) {
      OutX[N] = X[I];
      OutY[N] = Y[I];
      ++N;
    }
  return N;
}

// Walks First up to but not including Last, gathers a group from each start point, and writes its
// representatives by Method. With ByPointCount, Tolerance is the number of points per group;
// otherwise it is a width in X. Returns the number of points written.
int32_t ReduceGroups(TDownSampleMethod Method, double Tolerance, bool ByPointCount, int32_t First, int32_t Last,
                     const double* X, const double* Y, const std::vector<bool>& IsNull, double NullValue, double* OutX,
                     double* OutY, TColor* OutColors, TColor DefaultColor, int32_t Room)
{
  const bool NullAware = Method == dsMinMaxFirstLastNull;
  const auto Null = [&](int32_t I) {
    return NullAware && static_cast<size_t>(I) < IsNull.size() && IsNull[static_cast<size_t>(I)];
  };
  const int64_t GroupSize = ByPointCount ? GroupPointCount(Tolerance) : 0;
  int32_t N = 0;
  const auto Put = [&](double PX, double PY, bool MarkNull) {
    // No group yields more points than it holds, so Room equal to the source count suffices; with
    // less, the surplus is dropped.
    if (N >= Room)
      return;
    OutX[N] = PX;
    OutY[N] = PY;
    // A null is recognised by its Y here, because the representatives no longer carry their source
    // index.
    OutColors[N] = MarkNull && PY == NullValue ? clNone : DefaultColor;
    ++N;
  };
  int32_t I = First;
  while (I < Last) {
    const int32_t C = I;
    // The first point fills every slot and starts the sum, so Take is called only for the points
    // after it.
    TDownSampleGroup G{X[C], Y[C], X[C], Y[C], X[C], Y[C], Y[C]};
    int32_t Nulls = Null(C) ? 1 : 0;
    int32_t Pos = C;
    if (!ByPointCount) {
      // The width is measured from the first point of the group, not from the neighbour: X 0, 1,
      // 2, 3 with Tolerance 2 gives the groups 0, 1 and 2, 3. Tolerance 0 leaves every point in a
      // group of its own.
      while (Pos + 1 < Last && std::fabs(X[Pos + 1] - X[C]) < Tolerance) {
        ++Pos;
        G.Take(X[Pos], Y[Pos]);
      }
    } else {
      // A GroupSize of 0 or 1 ends the group at its first point, so the outer loop still advances.
      while (Pos + 1 < Last && Pos - C + 1 < GroupSize) {
        ++Pos;
        if (NullAware) {
          if (Null(Pos))
            ++Nulls;
          // Past a second null the group only grows: one null stands for
          // the gap.
          if (Nulls <= 1)
            G.Take(X[Pos], Y[Pos]);
        } else
          G.Take(X[Pos], Y[Pos]);
      }
    }
    const int32_t Size = Pos - C + 1;
    // The single-value methods place their point midway between the ends of the group, not at the
    // X of the extreme.
    const double MidX = (X[C] + X[Pos]) * 0.5;
    switch (Method) {
    case dsMax:
      Put(MidX, G.MaxY, false);
      break;
    case dsMin:
      Put(MidX, G.MinY, false);
      break;
    case dsAverage:
      Put(MidX, G.Sum / Size, false);
      break;
    default:
      if (Size == 1)
        Put(X[C], Y[C], NullAware);
      else if (Method == dsMinMax) {
        // The minimum goes to the first X and the maximum to the last X, wherever they occurred in
        // the group.
        Put(X[C], G.MinY, false);
        Put(X[Pos], G.MaxY, false);
      } else if (Size == 2) {
        Put(X[C], Y[C], false);
        Put(X[Pos], Y[Pos], false);
      } else if (Size == 3) {
        Put(X[C], Y[C], false);
        // Both ends are kept, and the middle place goes to an extreme: 5, 1, 4 has its minimum
        // inside and keeps 1, while 1, 6, 2 starts with its minimum and keeps 6.
        if (Y[C] == G.MinY || G.LastY == G.MinY)
          Put(G.MaxX, G.MaxY, false);
        else
          Put(G.MinX, G.MinY, false);
        Put(G.LastX, G.LastY, false);
      } else if (Method == dsMinMaxFirstLast) {
        Put(X[C], Y[C], false);
        // The extremes are written in order of X so that the output keeps ascending X. This method
        // always emits four points here, even if an extreme is also an end.
        if (G.MinX < G.MaxX) {
          Put(G.MinX, G.MinY, false);
          Put(G.MaxX, G.MaxY, false);
        } else {
          Put(G.MaxX, G.MaxY, false);
          Put(G.MinX, G.MinY, false);
        }
        Put(G.LastX, G.LastY, false);
      } else {
        Put(X[C], Y[C], true);
        const bool MinFirst = G.MinX <= G.MaxX;
        const double AX = MinFirst ? G.MinX : G.MaxX, AY = MinFirst ? G.MinY : G.MaxY;
        const double BX = MinFirst ? G.MaxX : G.MinX, BY = MinFirst ? G.MaxY : G.MinY;
        // Points already written are skipped by comparing X: for Y 1, 2, 3, 4 the minimum is the
        // first point and the maximum the last, so only two points come out.
        if (AX != X[C])
          Put(AX, AY, true);
        if (BX != X[C] && BX != AX)
          Put(BX, BY, true);
        if (G.LastX != X[C] && G.LastX != AX && G.LastX != BX)
          Put(G.LastX, G.LastY, true);
      }
      break;
    }
    I = Pos + 1;
  }
  return N;
}

TDownSamplingFunction::TDownSamplingFunction(TComponent* AOwner) : TZuzFunction(AOwner)
{
  InternalSetPeriod(1);
  CanUsePeriod = false;
  SingleSource = true;
}

String TDownSamplingFunction::ClassName() const { return QStringLiteral("TDownSamplingFunction"); }

String TDownSamplingFunction::GetEditorClass() const { return QStringLiteral("TDownSamplingEditor"); }

void TDownSamplingFunction::Assign(TPersistent* Source)
{
  TZuzFunction::Assign(Source);
  // Copied field by field past the setters, so no recalculation is started for each one.
  if (auto* S = dynamic_cast<TDownSamplingFunction*>(Source)) {
    FDisplayedPointCount = S->FDisplayedPointCount;
    FDownSampleMethod = S->FDownSampleMethod;
    FTolerance = S->FTolerance;
  }
}

void TDownSamplingFunction::SetTolerance(double Value)
{
  if (Value == FTolerance)
    return;
  // Negative values are stored as 0.
  FTolerance = Value < 0 ? 0 : Value;
  ReCalculate();
}

// The arrays X, Y and Colors must hold Last - First entries, the most that either algorithm
// writes.
int32_t TDownSamplingFunction::Reduce(TDownSampleMethod Method, double Tolerance, int32_t First, int32_t Last,
                                      TChartSeries* Source, double* X, double* Y, TColor* Colors, TColor DefaultColor)
{
  const int32_t Count = Last - First;
  if (Count <= 0)
    return 0;
  const double* SX = Source->XValues()->Value.data();
  const double* SY = Source->YValues()->Value.data();
  if (Method == dsDouglas) {
    const int32_t N = PolySimplify2D(Tolerance, SX + First, SY + First, Count, X, Y);
    std::fill(Colors, Colors + N, DefaultColor);
    return N;
  }
  std::vector<bool> Nulls;
  if (Method == dsMinMaxFirstLastNull) {
    // Sized to Last and not to Count, because ReduceGroups looks nulls up by source index.
    Nulls.resize(static_cast<size_t>(Last));
    for (int32_t I = First; I < Last; ++I)
      Nulls[static_cast<size_t>(I)] = Source->IsNull(I);
  }
  // FDisplayedPointCount > 0 must remain the same condition that AddPoints uses to compute the
  // threshold, or a width would be read as a point count.
  return ReduceGroups(Method, Tolerance, FDisplayedPointCount > 0, First, Last, SX, SY, Nulls,
                      Source->DefaultNullValue(), X, Y, Colors, DefaultColor, Count);
}

void TDownSamplingFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  // These returns come before Clear, so the output keeps its present points.
  if (IUpdating || !Source || !Out || Source->Count() == 0)
    return;
  Out->Clear();
  const int32_t First = 0;
  const int32_t Count = Source->Count();
  // The thinned points arrive in ascending X, so the output list that receives the positions is
  // ordered and the one that receives the values is not; sorting by value would scramble the
  // curve.
  if (Source->YMandatory == Out->YMandatory) {
    Out->NotMandatoryValueList->SetOrder(loAscending);
    Out->MandatoryValueList->SetOrder(loNone);
  } else {
    Out->NotMandatoryValueList->SetOrder(loNone);
    Out->MandatoryValueList->SetOrder(loAscending);
  }
  const TColor Color = Out->SeriesColor();
  // Room for every point, left uninitialised: a reduction writes few of
  // them, and the pages never written cost nothing.
  const auto Room = static_cast<size_t>(Count);
  const std::unique_ptr<double[]> X(new double[Room]), Y(new double[Room]);
  const std::unique_ptr<TColor[]> Colors(new TColor[Room]);
  // A group yields up to four points, hence the factor 4: 1000 points with 100 to display give 40
  // per group, so 25 groups and at most 100 points.
  const double T = FDisplayedPointCount <= 0 ? FTolerance : 4.0 * Count / FDisplayedPointCount;
  ReducedSize = Reduce(FDownSampleMethod, T, First, First + Count, Source, X.get(), Y.get(), Colors.get(), Color);
  for (int32_t I = 0; I < ReducedSize; ++I) {
    const auto K = static_cast<size_t>(I);
    if (Source->YMandatory)
      Out->AddXY(X[K], Y[K], String(), Colors[K]);
    else
      Out->AddXY(Y[K], X[K], String(), Colors[K]);
  }
}

void TDownSamplingFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzFunction::PrepareForGallery(Chart);
  TChartSeries* Out = ParentSeries();
  if (!Out || Chart->SeriesCount() == 0)
    return;
  TChartSeries* Data = Chart->GetSeries(0);
  // Moved to its own axis before the captions are set: Title writes to the axis of the series, and
  // on a shared axis the second caption would replace the first.
  Out->SetVertAxis(aRightAxis);
  // One axis starts where the other ends, so the source and its reduction do not overlap.
  Chart->RightAxis()->SetStartPosition(50);
  Chart->LeftAxis()->SetEndPosition(50);
  Data->FillSampleValues(2000);
  const auto Title = [](TChartSeries* S) {
    if (TChartAxis* A = S->GetVertAxis())
      A->Title()->SetCaption(IntToStr(S->Count()) + QStringLiteral(" ") + ZuzMsg_Points);
  };
  // Called after the sample values are filled in, because the caption shows the point count at
  // this moment.
  Title(Data);
  if (Out != Data)
    Title(Out);
}
