/*
 * Draws each cell of a value grid as a solid and finds the cell under a pixel. CalcCell turns a
 * point into a screen rectangle and a depth range for both jobs, and relies on SetSizes having run
 * first. Stacking rests on PointOrigin, which adds up the same point in the tower series earlier
 * in the chart. When stacked series cannot be drawn one after another, the first drawable one
 * paints the cells of all of them and the others return at once. CalcFirstIndex decides which one
 * that is, and GetOriginPos reads its result.
 */
#include "chart/series/surface/TowerSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/VisualsList.h"
#include "chart/core/ZuzConst.h"
#include "platform/Published.h"
#include "platform/TypInfo.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace {
// The names stand in the order of the TTowerStyle enumerators, from tsCube at 0 to tsVisual at 8;
// a new style needs its place in both lists.
const TEnumInfo TowerStyleEnum("TTowerStyle", {"tsCube", "tsRectangle", "tsCover", "tsCylinder", "tsArrow", "tsCone",
                                               "tsPyramid", "tsSlantCube", "tsVisual"});
const TEnumInfo TowerStackedEnum("TTowerStacked", {"tsNone", "tsStacked", "tsStacked100"});
using TowerPub = TTowerSeries;
// The variable exists for its initialiser, which publishes the class during static initialisation.
// The defaults listed here repeat the starting values of the fields, so a change to one belongs in
// the other.
[[maybe_unused]] const TClassInfo& TowerSeriesClass = PublishClass<TowerPub>(
    "TTowerSeries", "TCustom3DGridSeries",
    {
        PropBool("Dark3D", &TowerPub::Dark3D, &TowerPub::SetDark3D, true),
        PropFloat("Origin", &TowerPub::Origin, &TowerPub::SetOrigin),
        PropInt("PercentDepth", &TowerPub::PercentDepth, &TowerPub::SetPercDepth, 100),
        PropInt("PercentWidth", &TowerPub::PercentWidth, &TowerPub::SetPercWidth, 100),
        PropEnum("Stacked", &TowerPub::Stacked, &TowerPub::SetStacked, TowerStackedEnum, TTowerStacked::tsNone),
        PropEnum("TowerStyle", &TowerPub::TowerStyle, &TowerPub::SetTowerStyle, TowerStyleEnum, tsCube),
        PropBool("UseOrigin", &TowerPub::UseOrigin, &TowerPub::SetUseOrigin, false),
    });
} // namespace

const TEnumInfo& TowerStyleInfo() { return TowerStyleEnum; }

TTowerSeries::TTowerSeries(TComponent* AOwner) : TCustom3DGridSeries(AOwner)
{
  FPercentDepth = 100;
  FPercentWidth = 100;
  FDark3D = true;
}

String TTowerSeries::ClassName() const { return QStringLiteral("TTowerSeries"); }

String TTowerSeries::GetEditorClass() const { return QStringLiteral("TTowerSeriesEditor"); }

void TTowerSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TTowerSeries*>(Source)) {
    // Written straight to the fields, so a copied FStacked stays with this series; SetStacked
    // would hand it to the other towers of the chart.
    FOrigin = S->FOrigin;
    FStacked = S->FStacked;
    FUseOrigin = S->FUseOrigin;
  }
  TCustom3DGridSeries::Assign(Source);
}

void TTowerSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TTowerSeries*>(Source)) {
    FDark3D = S->FDark3D;
    FPercentDepth = S->FPercentDepth;
    FPercentWidth = S->FPercentWidth;
    FTowerStyle = S->FTowerStyle;
  }
  TCustom3DGridSeries::AssignFormatting(Source);
}

void TTowerSeries::SetTowerStyle(TTowerStyle Value)
{
  if (Value != FTowerStyle) {
    FTowerStyle = Value;
    Repaint();
  }
}

void TTowerSeries::SetStacked(TTowerStacked Value)
{
  if (Value == FStacked)
    return;
  FStacked = Value;
  SetOtherTowers();
  Repaint();
}

void TTowerSeries::SetPercWidth(int32_t Value) { SetIntegerProperty(FPercentWidth, Value); }
void TTowerSeries::SetPercDepth(int32_t Value) { SetIntegerProperty(FPercentDepth, Value); }
void TTowerSeries::SetOrigin(double Value) { SetDoubleProperty(FOrigin, Value); }
void TTowerSeries::SetUseOrigin(bool Value) { SetBooleanProperty(FUseOrigin, Value); }
void TTowerSeries::SetDark3D(bool Value) { SetBooleanProperty(FDark3D, Value); }

bool TTowerSeries::IsTowerOfChart(const TChartSeries* S) const { return S && SameClass(S); }

void TTowerSeries::SetOtherTowers()
{
  if (!FParent)
    return;
  // Stacking only makes sense when the towers of a chart agree on it, so the mode is copied to
  // each of them. Writing the field avoids SetStacked, which would walk the list and repaint again
  // for each series.
  for (int32_t I = 0; I < FParent->SeriesCount(); ++I)
    if (auto* T = dynamic_cast<TTowerSeries*>(FParent->GetSeries(I)); T && IsTowerOfChart(T))
      T->FStacked = FStacked;
}

void TTowerSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TCustom3DGridSeries::SetParentChart(Value);
  // Follows the base call because SetOtherTowers reads FParent. The joining series imposes its own
  // mode: a tsNone series added to stacked towers unstacks them.
  SetOtherTowers();
}

// ---------------------------------------------------------------------------
// Geometry

double TTowerSeries::MaxXValue() const { return const_cast<TChartValueList*>(XValues())->MaxValue() + 0.5; }
// A tower of full width reaches half a unit to each side of its point, so X values from 1 to 5
// need an axis from 0.5 to 5.5.
double TTowerSeries::MinXValue() const { return const_cast<TChartValueList*>(XValues())->MinValue() - 0.5; }
double TTowerSeries::MaxZValue() const { return const_cast<TChartValueList*>(ZValues())->MaxValue() + 0.5; }
double TTowerSeries::MinZValue() const { return const_cast<TChartValueList*>(ZValues())->MinValue() - 0.5; }

double TTowerSeries::MaxMandatoryValue(double V) const
{
  // Stacked to 100 %, the axis shows shares of a whole, so its range is 0 to 100 whatever the
  // values are.
  if (FStacked == tsStacked100)
    return 100;
  double R = V;
  if (FStacked == tsStacked)
    for (int32_t I = 0; I < Count(); ++I)
      R = std::max(R, PointOrigin(I, false) + YValue(I));
  // Origin can only widen the range: with a maximum of 6, an Origin of 10 gives 10 and an Origin
  // of 2 leaves 6. MinMandatoryValue does the same downwards, which keeps the foot of the towers
  // on the axis.
  if (FUseOrigin && R < FOrigin)
    R = FOrigin;
  return R;
}

double TTowerSeries::MinMandatoryValue(double V) const
{
  if (FStacked == tsStacked100)
    return 0;
  double R = V;
  if (FStacked == tsStacked)
    for (int32_t I = 0; I < Count(); ++I)
      R = std::min(R, PointOrigin(I, false) + YValue(I));
  if (FUseOrigin && R > FOrigin)
    R = FOrigin;
  return R;
}

double TTowerSeries::MaxYValue() const { return MaxMandatoryValue(TCustom3DGridSeries::MaxYValue()); }
double TTowerSeries::MinYValue() const { return MinMandatoryValue(TCustom3DGridSeries::MinYValue()); }

// Points are paired by index, not by X and Z, so stacked series need their points in the same
// order. Hidden series, null points and series too short to have the index add nothing. The start
// value is the Origin of this series alone. Without SumAll the loop stops at this series, giving
// the height it stands on; with SumAll it runs on through this one and the later ones, giving the
// whole pile.
double TTowerSeries::PointOrigin(int32_t ValueIndex, bool SumAll) const
{
  double R = FOrigin;
  if (!FParent)
    return R;
  for (int32_t I = 0; I < FParent->SeriesCount(); ++I) {
    TChartSeries* S = FParent->GetSeries(I);
    if (!SumAll && S == this)
      break;
    if (S->Active() && IsTowerOfChart(S) && S->Count() > ValueIndex && !S->IsNull(ValueIndex))
      R += std::fabs(S->GetOriginValue(ValueIndex));
  }
  return R;
}

int32_t TTowerSeries::CalcYPos(int32_t ValueIndex) const
{
  if (FStacked == TTowerStacked::tsNone)
    return TCustom3DGridSeries::CalcYPos(ValueIndex);
  const double V = PointOrigin(ValueIndex, false) + std::fabs(YValue(ValueIndex));
  if (FStacked == tsStacked)
    return GetVertAxis()->CalcYPosValue(V);
  // The whole pile becomes 100. With an Origin of 0, 2 from the series before, 3 here and a pile
  // of 10, the tower ends at 5 * 100 / 10 = 50, while GetOriginPos starts it at 20. An empty pile
  // would divide by zero, so both methods then return the axis end and the tower has no height.
  const double T = PointOrigin(ValueIndex, true);
  return T != 0 ? GetVertAxis()->CalcYPosValue(V * 100 / T) : GetVertAxis()->IEndPos;
}

int32_t TTowerSeries::GetOriginPos(int32_t ValueIndex) const
{
  const TChartAxis* V = GetVertAxis();
  if (FStacked == tsStacked100) {
    const double T = PointOrigin(ValueIndex, true);
    return T == 0 ? V->IEndPos : V->CalcPosValue(PointOrigin(ValueIndex, false) * 100 / T);
  }
  // The first tower of a pile has nothing beneath it, so it goes on to the next line and stands on
  // Origin or on the axis end. IFirstIndex keeps the value from the latest drawing.
  if (FStacked == tsStacked && !IFirstIndex)
    return V->CalcPosValue(PointOrigin(ValueIndex, false));
  return FUseOrigin ? V->CalcPosValue(PointOrigin(ValueIndex, false)) : V->IEndPos;
}

void TTowerSeries::SetSizes() const
{
  IOffW = FPercentWidth * 0.005;
  IOffD = FPercentDepth * 0.005;
}

void TTowerSeries::CalcCell(int32_t ValueIndex, int32_t& Y, TRect& R, int32_t& Z0, int32_t& Z1,
                            int32_t& OriginPos) const
{
  const double X = XValue(ValueIndex);
  R.Left = GetHorizAxis()->CalcXPosValue(X - IOffW);
  R.Right = GetHorizAxis()->CalcXPosValue(X + IOffW);
  Y = CalcYPos(ValueIndex);
  OriginPos = GetOriginPos(ValueIndex);
  // R is kept upright for towers that hang below their origin: Y 120 with OriginPos 80 gives Top
  // 80 and Bottom 120. Y and OriginPos are returned as well, because R no longer tells which end
  // is the value.
  R.Top = std::min(Y, OriginPos);
  R.Bottom = std::max(Y, OriginPos);
  const double Z = GetZValue(ValueIndex);
  Z0 = FParent->DepthAxis()->CalcPosValue(Z - IOffD);
  Z1 = FParent->DepthAxis()->CalcPosValue(Z + IOffD);
}

// ---------------------------------------------------------------------------
// Drawing

void TTowerSeries::CalcFirstIndex()
{
  // Stays true when the loop meets this series before any other drawable tower series, and also
  // for an unstacked series or one without a chart.
  IFirstIndex = true;
  if (FStacked == TTowerStacked::tsNone || !FParent)
    return;
  for (int32_t I = 0; I < FParent->SeriesCount(); ++I) {
    TChartSeries* S = FParent->GetSeries(I);
    if (S == this)
      return;
    // An empty tower series is never drawn by the chart, so it cannot
    // draw the stacked towers of the others: it takes no first place.
    if (S->Active() && IsTowerOfChart(S) && S->Count() > 0) {
      IFirstIndex = false;
      return;
    }
  }
}

void TTowerSeries::DoDrawCell(int32_t GX, int32_t GZ)
{
  // Grid positions count from 1. A negative index means that the grid has no point at this cell.
  const int32_t I = GridIndexAt(GX, GZ);
  if (I < 0 || !IsPainted(I))
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  const TColor Color = GetValueColor(I);
  if (IChangeBrush)
    C->AssignBrush(Brush(), Color);
  const bool Hover = PrepareHoverPen(I);
  int32_t Y = 0, Z0 = 0, Z1 = 0, OriginPos = 0;
  TRect R{};
  CalcCell(I, Y, R, Z0, Z1, OriginPos);
  // Blending was begun with an empty rectangle, so each tower sets its own area before it is drawn
  // and DoBlend follows once it is. A cover needs just its flat quad; the other shapes take the
  // union of their front and back rectangles, as perspective can shift either one outwards.
  if (IBlend && Transparency() > 0) {
    if (FTowerStyle == tsCover) {
      const TPoint P[4] = {C->Calculate3DPosition(R.Left, Y, Z0), C->Calculate3DPosition(R.Right, Y, Z0),
                           C->Calculate3DPosition(R.Right, Y, Z1), C->Calculate3DPosition(R.Left, Y, Z1)};
      IBlend->SetRectangle(RectFromPolygon(P, 4));
    } else {
      const TRect A = C->RectFromRectZ(R, Z0), B = C->RectFromRectZ(R, Z1);
      IBlend->SetRectangle(TRect{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                                 std::max(A.Bottom, B.Bottom)});
    }
  }
  switch (FTowerStyle) {
  case tsCube:
    C->Cube(R.Left, R.Right, R.Top, R.Bottom, Z0, Z1, FDark3D, 0);
    break;
  case tsRectangle:
    C->RectangleWithZ(R, (Z0 + Z1) / 2);
    break;
  case tsCover:
    C->RectangleY(R.Left, Y, R.Right, Z0, Z1);
    break;
  case tsCylinder:
    C->Cylinder(true, R.Left, R.Top, R.Right, R.Bottom, Z0, Z1, FDark3D);
    break;
  case tsArrow: {
    // The arrow runs from the origin to the value, so it points down when the value lies below the
    // origin. The cone and the pyramid also take Y and OriginPos instead of R.Top and R.Bottom, to
    // keep that direction.
    const int32_t M = (R.Left + R.Right) / 2, W = R.Right - R.Left;
    C->Arrow(true, TPoint{M, OriginPos}, TPoint{M, Y}, W, W / 2, Z0, Z1, 50);
    break;
  }
  case tsCone:
    C->Cone(true, R.Left, Y, R.Right, OriginPos, Z0, Z1, FDark3D, 0);
    break;
  case tsPyramid:
    C->Pyramid(true, R.Left, Y, R.Right, OriginPos, Z0, Z1, FDark3D);
    break;
  case tsSlantCube: {
    // CylinderSides is shared with other cylinder drawing, so four sides may hold for this one
    // call only. The guard puts the old count back even if the drawing throws.
    const int32_t Old = CylinderSides;
    CylinderSides = 4;
    const auto Restore = qScopeGuard([Old] { CylinderSides = Old; });
    C->Cylinder(true, R.Left, R.Top, R.Right, R.Bottom, Z0, Z1, FDark3D);
    break;
  }
  case tsVisual:
    if (TVisualBlock* B = Visuals() ? Visuals()->GetVisual(I) : nullptr) {
      B->SetBounds(R, static_cast<float>(Z0), static_cast<float>(Z1), FParent->ChartHeight());
      C->BeginEntity(QString::number(I), B, nullptr);
      B->DrawBlock(Pen(), Brush(), Transparency(), Color);
      C->EndEntity();
    }
    break;
  }
  if (IBlend && Transparency() > 0)
    IBlend->DoBlend(Transparency());
  // The hover pen was set for this tower alone; without this the next cells would be outlined with
  // it too.
  if (Hover)
    C->AssignVisiblePenColor(Pen(), Pen()->Color());
}

void TTowerSeries::DrawCells(const std::vector<TTowerSeries*>& Together)
{
  TCanvas3D* C = FParent->InternalCanvas();
  SetSizes();
  // A canvas that blends by itself hands back no object but still owes
  // the end of its blending to the begin.
  const bool Blending = Transparency() > 0;
  std::unique_ptr<TZuzBlend> Blend;
  if (Blending)
    Blend = C->BeginBlending(TRect{}, Transparency());
  IBlend = Blend.get();
  // Declared after Blend, so it runs before Blend is destroyed, on an exception as well. IBlend
  // only borrows the object and is cleared before ownership passes to EndBlending.
  const auto End = qScopeGuard([&] {
    IBlend = nullptr;
    if (Blending)
      C->EndBlending(std::move(Blend));
  });
  // Cells are painted in an order that follows the view, so that nearer towers cover farther ones.
  // With three Z rows, Back gives 1, 2, 3 and otherwise 3, 2, 1.
  const bool Back = BackFaced(), Forward = DrawValuesForward();
  const int32_t NX = NumXValues(), NZ = NumZValues();
  for (int32_t XI = 0; XI < NX; ++XI) {
    const int32_t X = Forward ? XI + 1 : NX - XI;
    for (int32_t ZI = 0; ZI < NZ; ++ZI) {
      const int32_t Z = Back ? ZI + 1 : NZ - ZI;
      if (Together.empty()) {
        DoDrawCell(X, Z);
        continue;
      }
      // Each tower of the cell from the lowest on screen up. A tower
      // series whose own grid has no point at this cell has nothing here.
      ISorted.clear();
      for (TTowerSeries* T : Together) {
        const int32_t I = T->GridIndexAt(X, Z);
        if (I >= 0)
          ISorted.push_back(TTowerPosition{T->CalcYPos(I), T});
      }
      std::stable_sort(ISorted.begin(), ISorted.end(),
                       [](const TTowerPosition& A, const TTowerPosition& B) { return A.Y < B.Y; });
      // Pixel Y grows downwards, so after the ascending sort the walk starts at the back: tops at
      // 90, 150 and 200 are drawn as 200, 150, 90. Where tops are equal, the later series is drawn
      // first.
      for (auto It = ISorted.rbegin(); It != ISorted.rend(); ++It) {
        It->Tower->SetSizes();
        // The other towers draw into the blending begun by this series. Their pointer is cleared
        // right after the cell, since the object does not outlive this pass; the guard above
        // clears the one of this series.
        It->Tower->IBlend = IBlend;
        It->Tower->DoDrawCell(X, Z);
        if (It->Tower != this)
          It->Tower->IBlend = nullptr;
      }
    }
  }
  ISorted.clear();
}

void TTowerSeries::DrawAllValues()
{
  if (!FParent || Count() == 0)
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  const bool Together = FStacked != TTowerStacked::tsNone && !C->SupportsFullRotation();
  // Needed even when each series draws itself, because GetOriginPos reads IFirstIndex. It also has
  // to come before the test below, which leaves the work to the first series.
  CalcFirstIndex();
  if (Together && !IFirstIndex)
    return;
  // A hollow series drawn alone keeps the one brush assigned below for all its cells. In a shared
  // pass the brushes of several series alternate, so each cell has to assign its own.
  IChangeBrush = Together || Brush()->Style() != bsClear;
  C->AssignVisiblePenColor(Pen(), Pen()->Color());
  C->AssignBrush(Brush(), SeriesColor());
  std::vector<TTowerSeries*> Towers;
  if (Together)
    for (int32_t I = 0; I < FParent->SeriesCount(); ++I)
      if (auto* T = dynamic_cast<TTowerSeries*>(FParent->GetSeries(I));
          T && T->Active() && IsTowerOfChart(T) && T->Count() > 0) {
        // The other series return from their own DrawAllValues before setting these two fields, so
        // the drawing series sets them. Otherwise a later tower could still count as first and be
        // drawn from the floor instead of on the pile.
        T->IChangeBrush = true;
        T->IFirstIndex = T == this;
        Towers.push_back(T);
      }
  DrawCells(Towers);
}

void TTowerSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  Marks()->ApplyArrowLength(Position);
  TCustom3DGridSeries::DrawMark(ValueIndex, Text, Position);
}

// ---------------------------------------------------------------------------
// Clicks

bool TTowerSeries::ClickedCell(int32_t GX, int32_t GZ, const TPoint& P) const
{
  const int32_t I = GridIndexAt(GX, GZ);
  if (I < 0 || InternalColor(I) == clNone)
    return false;
  TCanvas3D* C = FParent->InternalCanvas();
  int32_t Y = 0, Z0 = 0, Z1 = 0, OriginPos = 0;
  TRect R{};
  CalcCell(I, Y, R, Z0, Z1, OriginPos);
  // The hit test treats a tower as a box, whatever its shape: first the face at the value height,
  // then the front face at Z0 between value and origin.
  const TPoint Top[4] = {C->Calculate3DPosition(R.Left, Y, Z0), C->Calculate3DPosition(R.Right, Y, Z0),
                         C->Calculate3DPosition(R.Right, Y, Z1), C->Calculate3DPosition(R.Left, Y, Z1)};
  if (PointInPolygon(P, Top))
    return true;
  // A cover is only the flat quad at Y, so there is no front face to test.
  if (FTowerStyle == tsCover)
    return false;
  const TPoint Front[4] = {C->Calculate3DPosition(R.Left, Y, Z0), C->Calculate3DPosition(R.Right, Y, Z0),
                           C->Calculate3DPosition(R.Right, OriginPos, Z0),
                           C->Calculate3DPosition(R.Left, OriginPos, Z0)};
  return PointInPolygon(P, Front);
}

int32_t TTowerSeries::Clicked(int32_t X, int32_t Y)
{
  if (Count() == 0 || GridIndex.empty() || !FParent)
    return -1;
  SetSizes();
  const TPoint P{X, Y};
  const bool Back = BackFaced(), Forward = DrawValuesForward();
  const int32_t NX = NumXValues(), NZ = NumZValues();
  for (int32_t XI = 0; XI < NX; ++XI) {
    const int32_t GX = Back && Forward ? XI + 1 : NX - XI;
    for (int32_t ZI = 0; ZI < NZ; ++ZI) {
      // Runs through the depth rows opposite to DrawCells, so that where towers overlap, the one
      // painted later is found first: with Back and three rows, painting goes 1, 2, 3 and testing
      // 3, 2, 1.
      const int32_t GZ = Back ? NZ - ZI : ZI + 1;
      if (ClickedCell(GX, GZ, P))
        return GridIndexAt(GX, GZ);
    }
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Gallery

void TTowerSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustom3DGridSeries::CreateSubGallery(AddSubChart);
  // The order fixes the case numbers in SetSubGallery, from ZuzMsg_NoBorder at 2 to ZuzMsg_Stack
  // at 12. An entry inserted in the middle shifts all the cases after it.
  for (const String* M :
       {&ZuzMsg_NoBorder, &ZuzMsg_SingleColor, &ZuzMsg_Marks, &ZuzMsg_Hollow, &ZuzMsg_Rectangle, &ZuzMsg_Cover,
        &ZuzMsg_Circle, &ZuzMsg_GalleryArrow, &ZuzMsg_Cone, &ZuzMsg_Pyramid, &ZuzMsg_Stack})
    AddSubChart(*M);
}

void TTowerSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  auto* S = dynamic_cast<TTowerSeries*>(ASeries);
  if (!S) {
    TCustom3DGridSeries::SetSubGallery(ASeries, Index);
    return;
  }
  switch (Index) {
  case 2:
    S->Pen()->SetVisible(false);
    break;
  case 3:
    S->SetUsePalette(false);
    break;
  case 4:
    S->Marks()->SetVisible(true);
    break;
  case 5:
    S->Brush()->SetStyle(bsClear);
    break;
  case 6:
    S->SetTowerStyle(tsRectangle);
    break;
  case 7:
    S->SetTowerStyle(tsCover);
    break;
  case 8:
    S->SetTowerStyle(tsCylinder);
    break;
  case 9:
    S->SetTowerStyle(tsArrow);
    break;
  case 10:
    S->SetTowerStyle(tsCone);
    break;
  case 11:
    S->SetTowerStyle(tsPyramid);
    break;
  case 12:
    if (S->ParentChart()) {
      auto* Second = new TTowerSeries(S->ParentChart()->Owner());
      S->ParentChart()->AddSeries(Second);
      // Sized after the grid of S, because stacking pairs the points of both series by index.
      Second->AddSampleValues(S->NumXValues());
      // Has to follow AddSeries: SetStacked passes the mode to the towers already in the chart,
      // and Second would otherwise stay unstacked.
      S->SetStacked(tsStacked);
    }
    break;
  default:
    TCustom3DGridSeries::SetSubGallery(ASeries, Index);
    break;
  }
}

void TTowerSeries::PrepareForGallery()
{
  TCustom3DGridSeries::PrepareForGallery();
  IInGallery = true;
  CreateValues(5, 5);
}
