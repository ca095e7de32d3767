// Laying out and drawing pies: several pies in one chart, exploded
// slices, shadows, slices in 2D and 3D, the hit test and the gallery.
#include "chart/series/PieSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzSort.h"
#include "chart/series/BarSeries.h"
#include "platform/CanvasMath.h"
#include "platform/ClassRegistry.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// The angles in FAngles and IRotDegree are radians, while DrawEllipse, Pie and Donut are given
// degrees; this converts at those calls.
constexpr double Pi = std::numbers::pi;
double Degrees(double Radians) { return Radians * 180 / Pi; }
} // namespace

// Shifts a colour by a signed amount: negative darkens, positive brightens, 0 returns it
// untouched. The size is capped at 255 before the cast to uint8_t; without the cap 256 would wrap
// to 0.
TColor PieChangeColor(TColor Color, int32_t Amount)
{
  if (Amount == 0)
    return Color;
  return Amount < 0 ? ApplyDark(Color, uint8_t(std::min(-Amount, 255)))
                    : ApplyBright(Color, uint8_t(std::min(Amount, 255)));
}

// ---- Layout of several pies -------------------------------------------------------

int32_t TPieSeries::PieCount() const
{
  int32_t N = 0;
  for (const TChartSeries* S : FParent->SeriesList())
    if (S->Active() && SameClass(S))
      ++N;
  return N;
}

// Counts the active pies of the same class that stand before this one in the series list, so the
// first gets 0. GuessRectangle turns the number into a grid cell, so inactive series leave no gap
// in the grid.
int32_t TPieSeries::PieIndex() const
{
  int32_t N = 0;
  for (const TChartSeries* S : FParent->SeriesList()) {
    if (S == this)
      break;
    if (S->Active() && SameClass(S))
      ++N;
  }
  return N;
}

// Narrows ChartRect to this pie's cell in a grid filled row by row. The chart's rectangle itself
// is changed, so DoBeforeDrawValues saves it first and DoAfterDrawValues puts it back; otherwise
// the next pie would divide an already divided cell.
void TPieSeries::GuessRectangle()
{
  const int32_t N = PieCount();
  if (N < 2)
    return;
  const int32_t P = PieIndex();
  TRect R = FParent->ChartRect;
  const int32_t W = R.Right - R.Left, H = R.Bottom - R.Top;
  // The square root is rounded for the columns and rounded after adding 0.5 for the rows, so the
  // grid has room for the pies. Five pies give round(2.24) = 2 columns and round(2.74) = 3 rows;
  // the pie with index 3 lands in column 1 of row 1. Taking 0.9 of a cell leaves a gap to the next
  // one.
  const int32_t Columns = PixelRound(std::sqrt(double(N)));
  const int32_t CW = W / Columns;
  R.Left += (P % Columns) * CW;
  R.Right = R.Left + PixelRound(CW * 0.9);
  const int32_t Rows = PixelRound(std::sqrt(double(N)) + 0.5);
  const int32_t RH = H / Rows;
  R.Top += (P / Columns) * RH;
  R.Bottom = R.Top + PixelRound(RH * 0.9);
  FParent->ChartRect = FParent->InternalCanvas()->CalcRect3D(R, 0);
}

// Turns this pie into one ring of a nested set. The active concentric pies are counted in list
// order, and those found before this one decide its radius, so the first in the list is innermost.
void TPieSeries::PrepareConcentric()
{
  int32_t All = 0, Before = 0;
  TPieSeries* Prev = nullptr;
  bool Found = false;
  for (TChartSeries* S : FParent->SeriesList()) {
    if (S == this)
      Found = true;
    auto* Pie = dynamic_cast<TPieSeries*>(S);
    if (!Pie || !S->Active() || Pie->FMultiPie != mpConcentric)
      continue;
    ++All;
    if (!Found) {
      ++Before;
      Prev = Pie;
    }
  }
  if (All == 0)
    return;
  IHideSides = true;
  // The integer division comes first: with three pies 100 / 3 is 33, so the factors are 0.33, 0.66
  // and 0.99 and the outermost pie stays just under full size.
  const float F = float((100 / All) * (Before + 1) * 0.01);
  FXRadius = PixelRound(FXRadius * F);
  FYRadius = PixelRound(FYRadius * F);
  // The hole is as wide as the pie inside it: radii of 99 and 198 give 50 percent. This reads the
  // radius the previous pie has already scaled, so the pies must be prepared in list order. The
  // innermost has no predecessor and gets no hole.
  FDonutPercent = Prev && FXRadius != 0 ? PixelRound(Prev->XRadius() * 100.0 / FXRadius) : 0;
}

// Rectangle and donut percent are saved before either mode overwrites them. The order against the
// base call differs by mode: the concentric factor multiplies the radii in place and so comes
// after it, while the automatic grid has to narrow ChartRect before it.
void TPieSeries::DoBeforeDrawValues()
{
  IAdjustCircleForMarks = !FPieMarks->InsideSlice();
  IOldChartRect = FParent->ChartRect;
  IOldDonut = FDonutPercent;
  if (FMultiPie == mpConcentric) {
    TCircledSeries::DoBeforeDrawValues();
    PrepareConcentric();
    return;
  }
  IHideSides = false;
  if (FMultiPie == mpAutomatic)
    GuessRectangle();
  TCircledSeries::DoBeforeDrawValues();
}

void TPieSeries::DoAfterDrawValues()
{
  FDonutPercent = IOldDonut;
  FParent->ChartRect = IOldChartRect;
  TCircledSeries::DoAfterDrawValues();
}

void TPieSeries::InitCustom3DOptions(TView3DOptions* Options)
{
  Options->SetOrthogonal(false);
  Options->SetRotation(360);
  Options->SetElevation(315);
  Options->SetPerspective(0);
  Options->SetTilt(0);
}

// ---- Explosion -----------------------------------------------------------------------

void TPieSeries::CalcExplodedOffset(int32_t ValueIndex, int32_t& DX, int32_t& DY) const
{
  DX = DY = 0;
  if (!IsExploded || FExplodedSlice.Empty() || ValueIndex < 0 || ValueIndex >= int32_t(FAngles.size()))
    return;
  const int32_t E = FExplodedSlice.Get(ValueIndex);
  if (E <= 0)
    return;
  const double A = FAngles[ValueIndex].MidAngle + IRotDegree;
  DX = PixelRound(FXRadius * E * 0.01 * std::cos(A));
  DY = PixelRound(E * 0.01 * FYRadius * std::sin(A));
}

// Enlarges the radii instead of moving the centre: 200 with an explosion of 30 becomes 260. At the
// middle angle that is the same rim point the shifted slice has, which is what CalcSelectionPos
// needs.
void TPieSeries::CalcExplodedRadius(int32_t ValueIndex, int32_t& AXRadius, int32_t& AYRadius) const
{
  const int32_t E = FExplodedSlice.Get(ValueIndex);
  AXRadius = E != 0 ? PixelRound(FXRadius * (1 + E * 0.01)) : FXRadius;
  AYRadius = E != 0 ? PixelRound(FYRadius * (1 + E * 0.01)) : FYRadius;
}

// A slice height is a percentage of the series' depth: from StartZ 0 to EndZ 40, a height of 50
// ends at 20. Slices past the end of the height list take the full depth.
int32_t TPieSeries::SliceEndZ(int32_t ValueIndex) const
{
  if (ValueIndex >= FSliceHeights.Count())
    return EndZ;
  return StartZ + PixelRound(FSliceHeights.Get(ValueIndex) * (EndZ - StartZ) * 0.01);
}

// Finds the visible slice with the largest positive explosion, or -1 if there is none. The
// comparison is strict, so the first of several equal ones wins.
int32_t TPieSeries::CalcMaxExplodedIndex() const
{
  int32_t Result = -1;
  if (FExplodedSlice.Empty() || FFirstVisibleIndex < 0)
    return -1;
  for (int32_t I = FFirstVisibleIndex; I <= FLastVisibleIndex; ++I) {
    const int32_t E = FExplodedSlice.Get(I);
    if (E > 0 && (Result < 0 || E > FExplodedSlice.Get(Result)))
      Result = I;
  }
  return Result;
}

// Makes room for the furthest slice by taking half its offset from each side, which keeps the
// circle centred: a DX of 60 moves left and right in by 30. It needs current angles and IsExploded
// already set, or CalcExplodedOffset answers 0 and nothing shrinks.
void TPieSeries::ExplodeCircleRect()
{
  int32_t DX = 0, DY = 0;
  CalcExplodedOffset(CalcMaxExplodedIndex(), DX, DY);
  TRect R = FCircleRect;
  R.Left += std::abs(DX) / 2;
  R.Right -= std::abs(DX) / 2;
  R.Top += std::abs(DY) / 2;
  R.Bottom -= std::abs(DY) / 2;
  SetCircleRect(R);
}

// ---- Drawing -----------------------------------------------------------------------

void TPieSeries::DrawPieShadow()
{
  TCanvas3D* C = FParent->InternalCanvas();
  TRect R = FCircleRect;
  int32_t Z;
  // A canvas with full rotation gets the flat rectangle and a Z beyond EndZ; the others get a Z
  // before StartZ and a rectangle already projected to that depth.
  if (C->SupportsFullRotation())
    Z = EndZ + 10;
  else {
    Z = StartZ - 10;
    R = C->CalcRect3D(R, Z);
  }
  Shadow()->ZPosition = Z;
  Emboss()->ZPosition = Z;
  TZuzBlendScope Blend;
  if (Transparency() != 0)
    Blend.Begin(C, TRect{}, Transparency());
  for (TZuzShadow* S : {Shadow(), static_cast<TZuzShadow*>(Emboss())}) {
    if (!S->Visible())
      continue;
    // Unexploded, one ellipse over the whole angle will do. Otherwise each visible slice casts its
    // own, moved by the same offset as the slice, so the shadow shows the same gaps.
    if (!IsExploded) {
      S->DrawEllipse(C, R, FDonutPercent, RotationAngle(), RotationAngle() + FAngleSize);
      continue;
    }
    TRect Base = R;
    if (Pen()->Visible()) {
      const int32_t G = 2 * Pen()->Width();
      Base = TRect{R.Left - G, R.Top - G, R.Right + G, R.Bottom + G};
    }
    for (int32_t I = FFirstVisibleIndex; I >= 0 && I <= FLastVisibleIndex; ++I) {
      int32_t DX, DY;
      CalcExplodedOffset(I, DX, DY);
      const TRect Moved{Base.Left + DX, Base.Top - DY, Base.Right + DX, Base.Bottom - DY};
      S->DrawEllipse(C, Moved, FDonutPercent, Degrees(FAngles[I].StartAngle) + RotationAngle(),
                     Degrees(FAngles[I].EndAngle) + RotationAngle());
    }
  }
  Blend.End();
}

// The steps depend on each other: the largest explosion decides IsExploded, and both that flag and
// the angles must stand before ExplodeCircleRect. The shadow comes after the shrinking, so that it
// uses the final circle, and before the slices, so that they cover it.
void TPieSeries::DrawAllValues()
{
  DrawFrame();
  if (FExplodeBiggest > 0)
    CalcExplodeBiggest();
  const int32_t Exploded = CalcMaxExplodedIndex();
  CheckAngles();
  // Slice heights count as exploded too, since the flag also goes to Pie3D and makes the shadow go
  // slice by slice.
  IsExploded = Exploded >= 0 || !FSliceHeights.Empty();
  if (Exploded >= 0)
    ExplodeCircleRect();
  if ((Shadow()->Visible() || Emboss()->Visible()) && (Shadow()->ShouldDraw() || Emboss()->ShouldDraw()) &&
      FMultiPie != mpConcentric)
    DrawPieShadow();
  if (!FParent->View3D() || FParent->InternalCanvas()->SupportsFullRotation())
    TCircledSeries::DrawAllValues();
  else
    DrawSortedSlices();
  if (TChartLegend* L = FOtherSlice->LegendIfAny(); L && L->Visible())
    DrawOtherLegend();
}

// Orders the visible slices by their distance from the top of the pie, nearest first, so that
// those at the bottom are painted last and cover the ones behind them.
std::vector<int32_t> TPieSeries::CalcSortedSlices()
{
  CheckAngles();
  std::vector<int32_t> Order;
  for (int32_t I = FFirstVisibleIndex; I >= 0 && I <= FLastVisibleIndex; ++I)
    Order.push_back(I);
  // The distance of an angle from the top of the pie (pi / 2).
  const auto FromTop = [](double A) {
    if (A < Pi / 2)
      return Pi / 2 - A;
    if (A < 3 * Pi / 2)
      return A - Pi / 2;
    return Pi - (A - 3 * Pi / 2);
  };
  // Measures both edges 5 percent inside the slice, so neighbours do not both answer with their
  // shared edge. A slice reaching into the upper half takes its nearer edge, one wholly in the
  // lower half its farther edge. Without rotation, slices of 0 to 180 and 180 to 360 degrees get
  // 81 and 99, so the upper one is drawn first.
  const auto Key = [&](int32_t I) {
    const double S = FAngles[I].StartAngle + IRotDegree, E = FAngles[I].EndAngle + IRotDegree;
    const double D = (E - S) * 0.05;
    const double A = FromTop(std::fmod(S + D, 2 * Pi)), B = FromTop(std::fmod(E - D, 2 * Pi));
    return (A <= Pi / 2 || B <= Pi / 2) ? std::min(A, B) : std::max(A, B);
  };
  std::vector<double> Keys;
  for (const int32_t I : Order)
    Keys.push_back(Key(I));
  // The comparison works on positions, not slice numbers, so the swap must move Order and Keys
  // together or the keys would no longer belong to their slices.
  ZuzSort(
      0, static_cast<int32_t>(Order.size()) - 1,
      [&](int32_t A, int32_t B) { return Keys[A] < Keys[B] ? -1 : (Keys[A] > Keys[B] ? 1 : 0); },
      [&](int32_t A, int32_t B) {
        std::swap(Order[A], Order[B]);
        std::swap(Keys[A], Keys[B]);
      });
  return Order;
}

void TPieSeries::DrawSortedSlices()
{
  const std::vector<int32_t> Order = CalcSortedSlices();
  for (const int32_t I : Order) {
    // A partial pie shows the flat faces of its first and last slice.
    const bool Ends = FAngleSize != 360 && (I == FFirstVisibleIndex || I == FLastVisibleIndex);
    const bool Old = IsExploded;
    // Forcing the flag does not move the slice: if a visible slice had a positive explosion, the
    // flag would be on already. It is put back so the slices between the ends keep their own
    // setting.
    if (Ends)
      IsExploded = true;
    DrawValue(I);
    IsExploded = Old;
  }
}

TBrushStyle TPieSeries::SliceBrushStyle(int32_t ValueIndex) const
{
  if (ValueIndex == -1)
    return bsSolid;
  const bool Mono = FParent && FParent->Monochrome();
  return (FUsePatterns || Mono) ? GetDefaultPattern(ValueIndex) : bsSolid;
}

// A hover pen takes precedence and ends the work here. Otherwise a positive FDarkPen derives the
// border from the slice's own colour; 32 passes 223 to ApplyDark. Broken pen styles need the
// transparent back mode, or their gaps would be filled.
void TPieSeries::PreparePiePen(int32_t ValueIndex)
{
  if (PrepareHoverPen(ValueIndex))
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  if (FDarkPen <= 0)
    C->AssignVisiblePenColor(Pen(), Pen()->Color());
  else
    C->AssignVisiblePenColor(Pen(), ApplyDark(GetValueColor(ValueIndex), uint8_t(255 - (FDarkPen % 256))));
  if (C->Pen()->Style() != psSolid)
    C->SetBackMode(cbmTransparent);
}

// Sets up brush, gradient and pen on the canvas, then lets DrawPie draw with them, so this order
// must hold. Circles under 5 pixels and slices gathered into the "other" slice are skipped. A
// colour of clNone leaves the slice unfilled.
void TPieSeries::DrawValue(int32_t ValueIndex)
{
  if (FCircleWidth < 5 || FCircleHeight < 5 || BelongsToOtherSlice(ValueIndex))
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  Brush()->SetStyle(SliceBrushStyle(ValueIndex));
  const TColor Colour = FParent->Monochrome() ? clBlack : GetValueColor(ValueIndex);
  if (Colour == clNone)
    C->Brush()->SetStyle(bsClear);
  else {
    FParent->SetBrushCanvas(Colour, Brush(), CalcCircleBackColor());
    if (CircleGradient()->Visible()) {
      const TZuzGradient Fresh;
      C->Gradient()->Assign(const_cast<TZuzGradient*>(&Fresh));
    } else
      C->Gradient()->SetVisible(false);
  }
  PreparePiePen(ValueIndex);
  DrawPie(ValueIndex);
}

void TPieSeries::DrawPie(int32_t ValueIndex)
{
  TCanvas3D* C = FParent->InternalCanvas();
  CheckAngles();
  const TPieAngle& A = FAngles[ValueIndex];
  int32_t DX, DY;
  CalcExplodedOffset(ValueIndex, DX, DY);
  const int32_t CX = FCircleXCenter + DX, CY = FCircleYCenter - DY;
  if (FParent->View3D()) {
    // The slice's own block (opened with its entity) stands for it.
    if (PointVisual(ValueIndex))
      return;
    // Pie3D takes its angles in radians, unlike the 2D calls below, and gets gradient,
    // transparency and bevel as arguments.
    C->Pie3D(CX, CY, FXRadius, FYRadius, StartZ, SliceEndZ(ValueIndex), A.StartAngle + IRotDegree,
             A.EndAngle + IRotDegree, FDark3D, IsExploded, FDonutPercent,
             CircleGradient()->Visible() ? CircleGradient() : nullptr, FBevel->Percent(), FEdgeStyle, Transparency(),
             FBevel->Bright(), FBevel->UseBorder(), IHideSides);
    return;
  }
  const TRect R{CX - FXRadius, CY - FYRadius, CX + FXRadius, CY + FYRadius};
  TZuzBlendScope Blend;
  if (Transparency() != 0)
    Blend.Begin(C, R, Transparency());
  // Both canvases take the angles of Pie and Donut in degrees.
  const double Start = Degrees(A.StartAngle + IRotDegree), End = Degrees(A.EndAngle + IRotDegree);
  if (FDonutPercent < 1)
    C->Pie(R, Start, End);
  else if (YValue(ValueIndex) != 0)
    C->Donut(CX, CY, FXRadius, FYRadius, Start, End, FDonutPercent);
  // The bevel is a second ring over the outer rim: 15 percent gives a donut with a hole of 85. It
  // changes the canvas brush, and perhaps the pen, so it has to follow the slice itself.
  if (FBevel->Percent() != 0) {
    C->Brush()->SetColor(PieChangeColor(C->Brush()->Color(), FBevel->Bright()));
    if (!FBevel->UseBorder())
      C->Pen()->SetStyle(psClear);
    C->Donut(CX, CY, FXRadius, FYRadius, Start, End, 100 - FBevel->Percent());
  }
  Blend.End();
}

// ---- Hit test --------------------------------------------------------------------------

int32_t TPieSeries::CalcClickedPie(int32_t X, int32_t Y, bool Exploded)
{
  if (FAngles.empty() || !FParent)
    return -1;
  TCanvas3D* C = FParent->InternalCanvas();
  const bool Donut = FDonutPercent > 0;
  const double IXR = Donut ? FDonutPercent * FXRadius * 0.01 : 0, IYR = Donut ? FDonutPercent * FYRadius * 0.01 : 0;
  const TPoint P{X, Y};
  std::vector<TPoint> Poly(Donut ? 64 : 33);
  int32_t DX = 0, DY = 0;
  const auto At = [&](double Angle, double RX, double RY) {
    int32_t PX, PY;
    AngleToPos(Angle, RX, RY, PX, PY);
    return C->Calculate3DPosition(TPoint{PX + DX, PY - DY}, EndZ);
  };
  for (int32_t I = 0; I < Count() && I < int32_t(FAngles.size()); ++I) {
    if (Exploded)
      CalcExplodedOffset(I, DX, DY);
    const TPieAngle& A = FAngles[I];
    // 32 points have 31 gaps between them, so the last point falls exactly on the end angle.
    const double Step = (A.EndAngle - A.StartAngle) / 31;
    for (int32_t K = 0; K < 32; ++K) {
      const double Angle = A.StartAngle + K * Step;
      Poly[K + 1] = At(Angle, FXRadius, FYRadius);
      // The inner arc is stored backwards so that the outline does not cross itself: the outer arc
      // fills 1 to 32, and the inner one runs from 33 (K = 31) to 63 (K = 1) and closes at 0 (K =
      // 0). A full pie has its centre at 0 instead.
      if (Donut)
        Poly[K == 0 ? 0 : 64 - K] = At(Angle, IXR, IYR);
    }
    if (!Donut)
      Poly[0] = C->Calculate3DPosition(TPoint{FCircleXCenter + DX, FCircleYCenter - DY}, EndZ);
    if (PointInPolygon(P, Poly, int32_t(Poly.size()) - 1))
      return I;
  }
  return -1;
}

int32_t TPieSeries::Clicked(int32_t X, int32_t Y)
{
  const int32_t Result = TCircledSeries::Clicked(X, Y);
  return Result == -1 ? CalcClickedPie(X, Y, true) : Result;
}

void TPieSeries::CalcSelectionPos(int32_t ValueIndex, int32_t& X, int32_t& Y) const
{
  // Before the angles are calculated, or for an index outside them, the base class decides the
  // position.
  if (ValueIndex < 0 || ValueIndex >= int32_t(FAngles.size())) {
    TCircledSeries::CalcSelectionPos(ValueIndex, X, Y);
    return;
  }
  int32_t RX, RY;
  CalcExplodedRadius(ValueIndex, RX, RY);
  AngleToPos(FAngles[ValueIndex].MidAngle, RX, RY, X, Y);
}

// ---- Gallery -----------------------------------------------------------------------------

void TPieSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCircledSeries::CreateSubGallery(AddSubChart);
  for (const String* Name : {&ZuzMsg_Patterns, &ZuzMsg_Exploded, &ZuzMsg_Shadow, &ZuzMsg_Marks, &ZuzMsg_SemiPie,
                             &ZuzMsg_NoBorder, &ZuzMsg_DarkPen, &ZuzMsg_Concentric})
    AddSubChart(*Name);
}

int32_t TPieSeries::AddSampleValues(int32_t NumValues, bool)
{
  const String* Labels[] = {&ZuzMsg_PieSample1, &ZuzMsg_PieSample2, &ZuzMsg_PieSample3, &ZuzMsg_PieSample4,
                            &ZuzMsg_PieSample5, &ZuzMsg_PieSample6, &ZuzMsg_PieSample7, &ZuzMsg_PieSample8};
  int32_t Last = -1;
  // The labels repeat after the eighth value. Adding 1 gives a slice some extent even when the
  // random value is 0.
  for (int32_t I = 0; I < NumValues; ++I)
    Last = Add(RandomValue(1000) + 1, *Labels[I % 8]);
  return Last;
}

void TPieSeries::PrepareForGallery()
{
  TCircledSeries::PrepareForGallery();
  FillSampleValues(8);
  if (FParent)
    FParent->SetChart3DPercent(75);
  Marks()->Callout()->SetLength(0);
  Marks()->SetDrawEvery(1);
  CircleGradient()->SetVisible(true);
  DisableRotation();
  SetColorEachPoint(true);
}

void TPieSeries::GalleryChanged3D(bool Is3D)
{
  TCircledSeries::GalleryChanged3D(Is3D);
  // Comes after the base call so that the pie's own view angles are the ones that remain.
  DisableRotation();
}

void TPieSeries::DisableRotation()
{
  if (!FParent)
    return;
  TView3DOptions* V = FParent->View3DOptions();
  V->SetOrthogonal(false);
  V->SetRotation(0);
  V->SetElevation(305);
}

void TPieSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  auto* S = dynamic_cast<TPieSeries*>(ASeries);
  if (!S)
    return;
  switch (Index) {
  case 1:
    S->SetUsePatterns(true);
    S->CircleGradient()->SetVisible(false);
    break;
  case 2:
    S->SetExplodeBiggest(30);
    break;
  case 3:
    S->Shadow()->SetHorizSize(10);
    S->Shadow()->SetVertSize(10);
    break;
  case 4:
    S->Marks()->SetVisible(true);
    S->Clear();
    S->Add(30, QStringLiteral("A"));
    S->Add(70, QStringLiteral("B"));
    break;
  case 5:
    S->SetAngleSize(180);
    break;
  case 6:
    S->Pen()->SetVisible(false);
    break;
  case 7:
    S->SetDarkPen(32);
    break;
  case 8:
    // Rings need a second pie, so this does nothing without a chart. Both must be mpConcentric, as
    // PrepareConcentric passes over the others. The new series is created from the class info of
    // S, which is what allows the static_cast.
    if (TCustomAxisPanel* C = S->ParentChart()) {
      S->SetMultiPie(mpConcentric);
      auto* Other = static_cast<TPieSeries*>(CreateNewSeries(S->Owner(), C, ClassInfoOf(S)));
      Other->SetTitle(String());
      Other->SetMultiPie(mpConcentric);
      Other->Marks()->SetVisible(false);
      Other->FillSampleValues(S->Count());
    }
    break;
  default:
    TCircledSeries::SetSubGallery(ASeries, Index);
    break;
  }
}
