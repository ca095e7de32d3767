/*
 * Lets a cloud of XYZ points be read as a grid by keeping an index from column and row to point
 * number. A change of points only marks the index dirty; the next draw or GetValue rebuilds it
 * through FillGridIndex, by rounding for regular grids and by ranking distinct values for
 * irregular ones. Data that would need too large an index ends as a grid of size zero. Setting a
 * grid dimension clears the points and, where generating is allowed, fills the new grid from the
 * event or a sample formula.
 */
#include "chart/series/surface/Custom3DGridSeries.h"

#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/RtlMath.h"
#include "rtl/ScopeGuard.h"

#include <algorithm>
#include <cmath>

namespace {
using Grid = TCustom3DGridSeries;
// The defaults repeat the field initialisers in the class, so the two must change together.
[[maybe_unused]] const TClassInfo& Custom3DGridSeriesClass =
    PublishClass<Grid>("TCustom3DGridSeries", "TCustom3DPaletteSeries",
                       {
                           PropBool("IrregularGrid", &Grid::IrregularGrid, &Grid::SetIrregularGrid, false),
                           PropInt("NumXValues", &Grid::NumXValues, &Grid::SetNumXValues, 10),
                           PropInt("NumZValues", &Grid::NumZValues, &Grid::SetNumZValues, 10),
                           PropEvent("OnGetYValue", &Grid::OnGetYValue),
                       });

// More cells than this are refused, whatever the dimensions.
constexpr int64_t MaxGridCells = int64_t(1) << 24;

// Whether a grid index of NX columns and NZ rows stays bounded: its cells,
// and its columns, each of which costs about as much as a few cells.
bool GridIndexFits(double NX, double NZ)
{
  // The arguments are doubles, so a huge extent such as 1e9 by 1e9 is compared without integer
  // overflow, and a NaN fails the tests. A grid of 4096 by 4096 just fits; a single row may have
  // at most 2097151 columns.
  constexpr double ColumnCost = 8;
  const auto Cells = static_cast<double>(MaxGridCells);
  return NX >= 0 && NZ >= 0 && NX * NZ <= Cells && (NX + 1) * ColumnCost <= Cells;
}

// The smallest finite value of List and the distinct finite values from
// StartIndex on, ascending.
std::vector<double> GridDistinctValues(const TChartValueList* List, int32_t StartIndex, int32_t Count)
{
  std::vector<double> Result;
  for (int32_t I = 0; I < Count; ++I)
    if (const double V = List->Value[static_cast<size_t>(I)]; std::isfinite(V)) {
      // The minimum is taken over all points, also those before StartIndex. For 5, 1, 3, 3 and
      // StartIndex 2 this loop leaves 1, the next appends 3 and 3, and the result is 1, 3.
      if (Result.empty())
        Result.push_back(V);
      Result.front() = std::min(Result.front(), V);
    }
  for (int32_t I = StartIndex; I < Count; ++I)
    if (const double V = List->Value[static_cast<size_t>(I)]; std::isfinite(V))
      Result.push_back(V);
  std::sort(Result.begin(), Result.end());
  Result.erase(std::unique(Result.begin(), Result.end()), Result.end());
  return Result;
}

// Zero-based rank of V in the sorted Values, or -1. Exact comparison is enough because Values was
// copied from the same list; a NaN or an infinity is not found.
int32_t GridPositionOf(const std::vector<double>& Values, double V)
{
  const auto It = std::lower_bound(Values.begin(), Values.end(), V);
  return It != Values.end() && *It == V ? static_cast<int32_t>(It - Values.begin()) : -1;
}
} // namespace

TCustom3DGridSeries::TCustom3DGridSeries(TComponent* AOwner) : TCustom3DPaletteSeries(AOwner)
{
  TCustom3DGridSeries::Clear();
}

String TCustom3DGridSeries::ClassName() const { return QStringLiteral("TCustom3DGridSeries"); }

void TCustom3DGridSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCustom3DGridSeries*>(Source)) {
    // The fields are written directly: the setters would clear the points and generate new ones.
    FNumXValues = S->FNumXValues;
    FNumZValues = S->FNumZValues;
    FIrregularGrid = S->FIrregularGrid;
    IDirtyGrid = true;
  }
  TCustom3DPaletteSeries::Assign(Source);
}

void TCustom3DGridSeries::AddValues(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TCustom3DGridSeries*>(Source)) {
    FNumXValues = S->FNumXValues;
    FNumZValues = S->FNumZValues;
  }
  TCustom3DPaletteSeries::AddValues(Source);
  Repaint();
}

void TCustom3DGridSeries::Clear()
{
  TCustom3DPaletteSeries::Clear();
  // A chart file gives the grid size after the X list's order: the clear
  // of that size's setter leaves the order read before it.
  if (!(ComponentState() & csLoading))
    XValues()->SetOrder(loNone);
}

void TCustom3DGridSeries::DoBeforeDrawChart()
{
  TCustom3DPaletteSeries::DoBeforeDrawChart();
  // With ReuseGridIndex off the index is rebuilt on each draw, even if no point changed.
  if (IDirtyGrid || !ReuseGridIndex)
    FillGridIndex();
}

void TCustom3DGridSeries::NotifyValue(TValueEvent ValueEvent, int32_t ValueIndex)
{
  TCustom3DPaletteSeries::NotifyValue(ValueEvent, ValueIndex);
  // Any event counts, a plain refresh included. SetValue relies on being able to withdraw this
  // mark after its own add.
  IDirtyGrid = true;
}

bool TCustom3DGridSeries::IsValidSeriesSource(const TChartSeries* Value) const
{
  return dynamic_cast<const TCustom3DGridSeries*>(Value) != nullptr;
}

// ---------------------------------------------------------------------------
// Grid index

void TCustom3DGridSeries::CreateGridIndex(int32_t NX, int32_t NZ)
{
  // One extra column and row, because grid positions count from 1; both builds leave column 0 and
  // row 0 at -1.
  GridIndex.assign(static_cast<size_t>(NX) + 1, std::vector<int32_t>(static_cast<size_t>(NZ) + 1, -1));
}

void TCustom3DGridSeries::FillGridIndex(int32_t StartIndex)
{
  StartIndex = std::max(0, StartIndex);
  if (Count() == 0) {
    // The size of a series without points comes from the user or a chart
    // file: an index larger than any filled grid may be is not built.
    const int32_t NX = std::max(0, FNumXValues), NZ = std::max(0, FNumZValues);
    if (GridIndexFits(NX, NZ))
      CreateGridIndex(NX, NZ);
    else
      CreateGridIndex(0, 0);
  } else if (!(FIrregularGrid ? FillIrregular(StartIndex) : FillRegular(StartIndex))) {
    // Data that cannot form a grid of bounded size (non-finite values, an
    // extent or a count of distinct values beyond the limits) form none:
    // the series then has no cells to draw.
    FNumXValues = 0;
    FNumZValues = 0;
    CreateGridIndex(0, 0);
  }
  // Cleared after a refused build too, so unusable data is not scanned again until something marks
  // the index dirty.
  IDirtyGrid = false;
}

// Builds the index for whole-number X and Z, with rounded values as positions. The extent is
// measured over all points, but only those from StartIndex on are entered. X from 3 to 7 gives X0
// = 3 and 5 columns, and a point at X = 7 lands in column 5. Needs at least one point, which
// FillGridIndex checks.
bool TCustom3DGridSeries::FillRegular(int32_t StartIndex)
{
  const TChartValueList* X = XValues();
  const TChartValueList* Z = ZValues();
  const int32_t N = Count();
  double MinX = 0, MaxX = 0, MinZ = 0, MaxZ = 0;
  bool Any = false;
  for (int32_t I = 0; I < N; ++I) {
    const double VX = X->Value[static_cast<size_t>(I)], VZ = Z->Value[static_cast<size_t>(I)];
    // One non-finite coordinate refuses the whole grid, whereas the irregular build leaves out
    // just that point.
    if (!std::isfinite(VX) || !std::isfinite(VZ))
      return false;
    if (!Any) {
      MinX = MaxX = VX;
      MinZ = MaxZ = VZ;
      Any = true;
    }
    MinX = std::min(MinX, VX);
    MaxX = std::max(MaxX, VX);
    MinZ = std::min(MinZ, VZ);
    MaxZ = std::max(MaxZ, VZ);
  }
  // 0 only when the smallest value is exactly 0, otherwise 1, also for negative data.
  FXStartIndex = MinX != 0 ? 1 : 0;
  FZStartIndex = MinZ != 0 ? 1 : 0;
  const double X0 = RoundFloat(MinX), Z0 = RoundFloat(MinZ);
  // The sizes stay doubles until GridIndexFits has bounded them; only then is the cast to int32_t
  // within range.
  const double NX = RoundFloat(MaxX) - X0 + 1, NZ = RoundFloat(MaxZ) - Z0 + 1;
  if (!GridIndexFits(NX, NZ))
    return false;
  FNumXValues = static_cast<int32_t>(NX);
  FNumZValues = static_cast<int32_t>(NZ);
  CreateGridIndex(FNumXValues, FNumZValues);
  for (int32_t I = StartIndex; I < N; ++I) {
    const auto GX = static_cast<size_t>(RoundFloat(X->Value[static_cast<size_t>(I)]) - X0 + 1);
    const auto GZ = static_cast<size_t>(RoundFloat(Z->Value[static_cast<size_t>(I)]) - Z0 + 1);
    // When several points round to the same cell, the one with the highest index keeps it.
    GridIndex[GX][GZ] = I;
  }
  return true;
}

// Columns and rows are ranks, not distances: X values 1, 2.5 and 10 become columns 1, 2 and 3.
// Points before StartIndex contribute only their smallest value, which may leave a column or row
// without points.
bool TCustom3DGridSeries::FillIrregular(int32_t StartIndex)
{
  const int32_t N = Count();
  const std::vector<double> Xs = GridDistinctValues(XValues(), StartIndex, N);
  const std::vector<double> Zs = GridDistinctValues(ZValues(), StartIndex, N);
  const auto NX = static_cast<int64_t>(Xs.size()), NZ = static_cast<int64_t>(Zs.size());
  // The cell limit is needed besides MaxGridSize: 5000 points on a diagonal have 5000 distinct
  // values each way, which is 25 million cells and is refused.
  if (NX == 0 || NZ == 0 || NX > MaxGridSize || NZ > MaxGridSize || !GridIndexFits(double(NX), double(NZ)))
    return false;
  FNumXValues = static_cast<int32_t>(NX);
  FNumZValues = static_cast<int32_t>(NZ);
  CreateGridIndex(FNumXValues, FNumZValues);
  for (int32_t I = StartIndex; I < N; ++I) {
    // A point with a non-finite X or Z has no position and is skipped; the others still form the
    // grid.
    const int32_t GX = GridPositionOf(Xs, XValues()->Value[static_cast<size_t>(I)]);
    const int32_t GZ = GridPositionOf(Zs, ZValues()->Value[static_cast<size_t>(I)]);
    if (GX >= 0 && GZ >= 0)
      GridIndex[static_cast<size_t>(GX) + 1][static_cast<size_t>(GZ) + 1] = I;
  }
  return true;
}

// Reads the index as it stands, without a rebuild, so the answer may be out of date while
// IDirtyGrid is set.
int32_t TCustom3DGridSeries::GridIndexAt(int32_t X, int32_t Z) const
{
  if (X < 0 || Z < 0 || static_cast<size_t>(X) >= GridIndex.size())
    return -1;
  const std::vector<int32_t>& Column = GridIndex[static_cast<size_t>(X)];
  return static_cast<size_t>(Z) < Column.size() ? Column[static_cast<size_t>(Z)] : -1;
}

double TCustom3DGridSeries::GetValue(int32_t X, int32_t Z)
{
  if (IDirtyGrid)
    FillGridIndex();
  const int32_t I = GridIndexAt(X, Z);
  if (I < 0)
    throw Exception(QStringLiteral("No value found at XZ: %1 %2").arg(X).arg(Z));
  return YValue(I);
}

void TCustom3DGridSeries::SetValue(int32_t X, int32_t Z, double Value)
{
  // No lookup while the index is dirty: the point is simply added, so filling many cells costs no
  // rebuild for each one. If the cell already had a point, the next build gives it to the higher
  // index.
  if (IDirtyGrid) {
    AddXYZ(X, Value, Z);
    return;
  }
  const int32_t I = GridIndexAt(X, Z);
  if (I >= 0) {
    // Cells depend on X and Z only, so a new Y leaves the index valid.
    YValues()->Value[static_cast<size_t>(I)] = Value;
    return;
  }
  const int32_t New = AddXYZ(X, Value, Z);
  // The add marked the index dirty; it stays valid for every other cell,
  // and this one now holds the new point. A position outside the index
  // cannot hold it: the index stays dirty and is built again when asked.
  if (New >= 0 && X >= 0 && Z >= 0 && static_cast<size_t>(X) < GridIndex.size() &&
      static_cast<size_t>(Z) < GridIndex[static_cast<size_t>(X)].size()) {
    IDirtyGrid = false;
    GridIndex[static_cast<size_t>(X)][static_cast<size_t>(Z)] = New;
  }
}

// Goes round the cell: with both steps 1, (2, 3) is followed by (3, 3), (3, 4) and (2, 4). It
// stops at the first missing corner and leaves the later ValueIndex fields from an earlier call,
// so read them only after True.
bool TCustom3DGridSeries::ExistFourGridIndex(int32_t X, int32_t Z)
{
  ValueIndex0 = GridIndexAt(X, Z);
  if (ValueIndex0 < 0)
    return false;
  ValueIndex1 = GridIndexAt(X + INextXCell, Z);
  if (ValueIndex1 < 0)
    return false;
  ValueIndex2 = GridIndexAt(X + INextXCell, Z + INextZCell);
  if (ValueIndex2 < 0)
    return false;
  ValueIndex3 = GridIndexAt(X, Z + INextZCell);
  return ValueIndex3 >= 0;
}

// ---------------------------------------------------------------------------
// Generated values

bool TCustom3DGridSeries::CanCreateValues() const
{
  // INoRandom overrides even an assigned OnGetYValue.
  if (INoRandom)
    return false;
  return static_cast<bool>(OnGetYValue) || (ComponentState() & csDesigning) || IInGallery;
}

void TCustom3DGridSeries::CreateValues(int32_t NumX, int32_t NumZ)
{
  if (!CanCreateValues())
    return;
  // Set before any value is generated, because GetXZValue scales its first formula by these
  // fields.
  FNumXValues = NumX;
  FNumZValues = NumZ;
  const int32_t OldStep = ZuzValueListGrowStep;
  // The grow step is shared by all value lists, so the guard puts it back even if the event
  // handler throws.
  const auto RestoreStep = ScopeExit([OldStep] { ZuzValueListGrowStep = OldStep; });
  ZuzValueListGrowStep = std::max(1, NumX * NumZ);
  Clear();
  {
    // The inner block ends the update before the palette is built, so the palette is computed from
    // the finished values.
    BeginUpdate();
    const auto End = ScopeExit([this] { EndUpdate(); });
    for (int32_t Z = 1; Z <= NumZ; ++Z)
      for (int32_t X = 1; X <= NumX; ++X)
        AddXYZ(X, GetXZValue(X, Z), Z);
  }
  CreateDefaultPalette(0);
}

double TCustom3DGridSeries::GetXZValue(int32_t X, int32_t Z)
{
  if (OnGetYValue)
    return OnGetYValue(this, X, Z);
  if (!((ComponentState() & csDesigning) || IInGallery))
    return 0;
  if (ISampleFormula == 0) {
    // Dividing by the grid size keeps the shape at any resolution: X = 10 of 10 and X = 20 of 20
    // both give cos(5).
    const double A = std::cos(X / (0.2 * FNumXValues)), B = std::cos(Z / (0.2 * FNumZValues));
    return 0.5 * A * A + B * B - std::cos(Z / (0.5 * FNumZValues));
  }
  if (ISampleFormula == 1) {
    // The test for 0 avoids 0 / 0 at position (0, 0); CreateValues starts at 1 and does not ask
    // for it.
    const double R = std::sqrt(0.1 * X * X + 0.1 * Z * Z);
    return R == 0 ? 0 : std::sin(R) / R;
  }
  // Any other ISampleFormula ends here. The scale is fixed, so a larger grid shows more of the
  // surface, not a finer one.
  const double x = 0.01 * X, z = 0.01 * Z;
  return 3 * (1 - x) * (1 - x) * std::exp(-x * x - (z + 1) * (z + 1)) -
         (0.2 * x - x * x * x - std::pow(z, 5)) * std::exp(-x * x - z * z) -
         (1.0 / 3) * std::exp(-(x + 1) * (x + 1) - z * z);
}

// NumValues is the side of a square grid: 5 makes 25 points and returns 24. IInGallery is raised
// for the call so that CanCreateValues agrees, unless INoRandom is set.
int32_t TCustom3DGridSeries::AddSampleValues(int32_t NumValues, bool)
{
  if (NumValues <= 0)
    return -1;
  const bool Old = IInGallery;
  IInGallery = true;
  const auto Restore = ScopeExit([this, Old] { IInGallery = Old; });
  CreateValues(NumValues, NumValues);
  return Count() - 1;
}

void TCustom3DGridSeries::Load(int32_t NumX, int32_t NumZ, const std::vector<uint8_t*>& Lines, bool Inverted)
{
  // Limits the rows to the lines supplied, since Lines is read by Z below.
  NumZ = std::min<int32_t>(NumZ, static_cast<int32_t>(Lines.size()));
  SetNumXValues(NumX);
  SetNumZValues(NumZ);
  // Builds the index up front, so SetValue can look up each pixel's cell and overwrite or add
  // there instead of appending blindly.
  FillGridIndex();
  for (int32_t X = 0; X < NumX; ++X)
    for (int32_t Z = 0; Z < NumZ; ++Z)
      SetValue(X, Z, PixelValue(Lines[static_cast<size_t>(Z)], X, Inverted));
}

// ---------------------------------------------------------------------------
// Properties

void TCustom3DGridSeries::SetIrregularGrid(bool Value)
{
  if (FIrregularGrid == Value)
    return;
  FIrregularGrid = Value;
  // The points stay; only their arrangement into columns and rows changes.
  IDirtyGrid = true;
  Repaint();
}

void TCustom3DGridSeries::SetNumXValues(int32_t Value)
{
  if (FNumXValues == Value)
    return;
  FNumXValues = Value;
  // The points go even when ReCreateValues may not generate new ones, which leaves the series
  // empty at its new size.
  Clear();
  ReCreateValues();
}

void TCustom3DGridSeries::SetNumZValues(int32_t Value)
{
  if (FNumZValues == Value)
    return;
  // Setting both dimensions generates twice: going from 10 x 10 to 20 x 30 passes through 20 x 10.
  FNumZValues = Value;
  Clear();
  ReCreateValues();
}
