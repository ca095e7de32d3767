/*
 * Turns a list of closing prices into equal-sized bricks, placed side by side by brick number
 * instead of by the points' X values. CalcBricks walks the prices once and serves two uses: with
 * Draw set it paints through DrawBricks and DrawBrick, and without it just counts bricks and
 * leaves the price range in IMin and IMax. The axis limits and visible indexes come from that same
 * walk, so they agree with what is painted. IBlend is set just while DrawAllValues runs.
 */
#include "chart/series/special/RenkoSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

namespace {
using Renko = TRenkoSeries;
// Registers the class during static initialisation; the defaults listed must match the initial
// values of the fields.
[[maybe_unused]] const TClassInfo& RenkoClass =
    PublishClass<Renko>("TRenkoSeries", "TChartSeries",
                        {
                            PropFloat("BoxSize", &Renko::BoxSize, &Renko::SetBoxSize, 1),
                            PropObj("Brush", &Renko::Brush, &Renko::SetBrush),
                            PropObj("Pen", &Renko::Pen, &Renko::SetPen),
                            PropColor("DownSwingColor", &Renko::DownSwingColor, &Renko::SetDownSwing, clBlack),
                            PropBool("Draw3D", &Renko::Draw3D, &Renko::SetDraw3D, true),
                            PropColor("UpSwingColor", &Renko::UpSwingColor, &Renko::SetUpSwing, clWhite),
                        });
} // namespace

TRenkoSeries::TRenkoSeries(TComponent* AOwner) : TChartSeries(AOwner)
{
  XValues()->InitDateTime(false);
  // One price builds no brick, since CalcBricks needs a second one to compare it with.
  AllowSinglePoint = false;
}

TRenkoSeries::~TRenkoSeries() = default;

String TRenkoSeries::ClassName() const { return QStringLiteral("TRenkoSeries"); }

String TRenkoSeries::GetEditorClass() const { return QStringLiteral("TRenkoSeriesEditor"); }

void TRenkoSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TRenkoSeries*>(Source))
    FBoxSize = S->FBoxSize;
  TChartSeries::Assign(Source);
}

void TRenkoSeries::AssignFormatting(TChartSeries* Source)
{
  // The box size is left to Assign: it changes how many bricks there are, not how they look.
  if (auto* S = dynamic_cast<TRenkoSeries*>(Source)) {
    FDownSwing = S->FDownSwing;
    FDraw3D = S->FDraw3D;
    FUpSwing = S->FUpSwing;
  }
  TChartSeries::AssignFormatting(Source);
}

int32_t TRenkoSeries::CalcNumBricks(double A, double B) const
{
  // Written as a negation so that a NaN box size is refused along with zero and negative ones.
  if (!(FBoxSize > 0))
    return 0;
  const double N = RoundFloat(std::abs(B - A) / FBoxSize);
  // The cap is tested before the cast because converting a double too large for int32_t is
  // undefined. The count carries no direction: from 10 to 16 or from 16 to 10 with a box of 2 both
  // give 3.
  return N >= MaxBricks ? MaxBricks : static_cast<int32_t>(N);
}

void TRenkoSeries::CompareMinMax(double Level)
{
  IMin = std::min(IMin, Level);
  IMax = std::max(IMax, Level);
}

int32_t TRenkoSeries::CalcBricks(bool Draw)
{
  const TChartValueList* C = YValues();
  const int32_t N = Count();
  int32_t Bricks = 0;
  // Starts from the plain range of the values, so the vertical axis still has limits when the walk
  // returns early without bricks.
  IMin = N > 0 ? YValues()->MinValue() : 0;
  IMax = N > 0 ? YValues()->MaxValue() : 0;
  if (N < 2 || !(FBoxSize > 0))
    return 0;
  int32_t First = 1;
  // Skips the leading prices that stay within less than one brick of the first; the price that
  // ends the search sets the first direction.
  while (First < N && CalcNumBricks(C->GetValue(First), C->GetValue(0)) < 1)
    ++First;
  if (First >= N)
    return 0;
  const double C0 = C->GetValue(0);
  // From here the range follows brick edges, not raw prices, and CompareMinMax widens it after
  // each run.
  IMin = IMax = C0;
  bool Up = C->GetValue(First) > C0;
  double Base = C0;
  const auto Run = [&](int32_t K) {
    // A box tiny against the price range would build bricks without end.
    K = std::min(K, MaxBricks - Bricks);
    // Painting must come before Base moves, as DrawBricks expects the level where the run starts.
    if (Draw && K > 0)
      DrawBricks(Bricks, K, Up, Base);
    Base += (Up ? K : -K) * FBoxSize;
    CompareMinMax(Base);
    Bricks += K;
  };
  Run(CalcNumBricks(C->GetValue(First), Base));
  for (int32_t J = First + 1; J < N && Bricks < MaxBricks; ++J) {
    const double Close = C->GetValue(J);
    const bool NewUp = Close > Base;
    if (NewUp != Up)
      Base += NewUp ? FBoxSize : -FBoxSize;
    Up = NewUp;
    const int32_t K = CalcNumBricks(Close, Base);
    if (K > 0)
      Run(K);
  }
  return Bricks;
}

void TRenkoSeries::DrawBricks(int32_t First, int32_t Count, bool Up, double Base)
{
  TCanvas3D* C = FParent->InternalCanvas();
  C->AssignBrushColor(Brush(), Up ? FUpSwing : FDownSwing, Brush()->BackColor());
  C->AssignVisiblePen(Pen());
  for (int32_t B = 0; B < Count; ++B) {
    // Keeps Top the higher price in both directions. From a base of 10 with a box of 2, an upward
    // run covers 10 to 12 and then 12 to 14, a downward one 10 to 8 and then 8 to 6.
    if (Up)
      DrawBrick(First + B, Base + (B + 1) * FBoxSize, Base + B * FBoxSize);
    else
      DrawBrick(First + B, Base - B * FBoxSize, Base - (B + 1) * FBoxSize);
  }
}

void TRenkoSeries::DrawBrick(int32_t X, double Top, double Bottom)
{
  TCanvas3D* C = FParent->InternalCanvas();
  // A brick is one axis unit wide and centred on its number.
  const TRect R{CalcXPosValue(X - 0.5), CalcYPosValue(Top), CalcXPosValue(X + 0.5), CalcYPosValue(Bottom)};
  const bool In3D = FParent->View3D();
  // The blend object is told the brick's area before the brick is painted, and DoBlend follows
  // once it is there.
  if (IBlend)
    IBlend->SetRectangle(In3D ? C->CalcRect3D(R, StartZ) : R);
  if (In3D && FDraw3D)
    C->Cube(R.Left, R.Right, R.Top, R.Bottom, StartZ, EndZ, true);
  else if (In3D)
    C->RectangleWithZ(R, MiddleZ);
  else
    C->Rectangle(R);
  if (IBlend)
    IBlend->DoBlend(Transparency());
}

void TRenkoSeries::DrawAllValues()
{
  TChartSeries::DrawAllValues();
  if (Transparency() != 0)
    IBlend = FParent->InternalCanvas()->BeginBlending(TRect{}, Transparency());
  CalcBricks(true);
  // Each brick blended itself; a canvas that blends by itself (no blend
  // object) still has to end its blending.
  if (Transparency() != 0 && !IBlend)
    FParent->InternalCanvas()->EndBlending(nullptr);
  IBlend.reset();
}

void TRenkoSeries::CalcFirstLastVisibleIndex()
{
  TChartSeries::CalcFirstLastVisibleIndex();
  FFirstVisibleIndex = 0;
  // These indexes count bricks, not points: four bricks give 0 to 3, and no bricks give a last
  // index of -1.
  FLastVisibleIndex = CalcBricks(false) - 1;
}

// The right edge of the last brick: four bricks end at 3.5. The const_cast is needed because the
// walk writes IMin and IMax, though it paints nothing here.
double TRenkoSeries::MaxXValue() const { return const_cast<TRenkoSeries*>(this)->CalcBricks(false) - 0.5; }

double TRenkoSeries::MinYValue() const
{
  auto* Self = const_cast<TRenkoSeries*>(this);
  // Run for its side effect of refreshing IMin, at the cost of a full walk per call.
  Self->CalcBricks(false);
  return IMin;
}

double TRenkoSeries::MaxYValue() const
{
  auto* Self = const_cast<TRenkoSeries*>(this);
  Self->CalcBricks(false);
  return IMax;
}

String TRenkoSeries::LegendString(int32_t LegendIndex, TLegendTextStyle)
{
  return LegendIndex == 0 ? ZuzMsg_Up : ZuzMsg_Down;
}

int32_t TRenkoSeries::AddSampleValues(int32_t NumValues, bool)
{
  TSeriesRandomBounds R = RandomBounds(NumValues);
  int32_t Last = -1;
  for (int32_t I = 0; I < NumValues; ++I) {
    // A draw of 500 with 5 values gives 1.5 * 7 = 10.5. The result stays -1 when there is nothing
    // to add.
    Last = AddXY(R.tmpX, (RandomValue(1000) / 1000.0 + 1) * (NumValues + 2));
    R.tmpX += R.StepX;
  }
  return Last;
}

void TRenkoSeries::PrepareForGallery()
{
  TChartSeries::PrepareForGallery();
  FillSampleValues(5);
}

void RegisterRenkoSeries()
{
  RegisterZuzSeries(ClassInfoFor<TRenkoSeries>(), &ZuzMsg_GalleryRenko, &ZuzMsg_GalleryFinancial, 1);
}

void UnRegisterRenkoSeries() { UnRegisterZuzSeries({ClassInfoFor<TRenkoSeries>()}); }
