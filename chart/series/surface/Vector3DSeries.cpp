/*
 * Draws one line in 3D per point with optional arrow heads, and publishes the settings for it. A
 * vector's start lives in the inherited X, Y and Z lists and its end in three further lists at the
 * same index, so AddVector feeds both and the range methods look at both. DrawAllValues sets up
 * blending and leaves the walk over the points to the base class; DrawValue then draws a line,
 * works out its angle on the screen and hands that to DrawHead.
 */
#include "chart/series/surface/Vector3DSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
using VectorPub = TVector3DSeries;
// The reference is there for its initialiser, which publishes the class at start-up. The two
// defaults of 4 repeat the sizes set in the constructor and must change together with them.
[[maybe_unused]] const TClassInfo& Vector3DSeriesClass =
    PublishClass<VectorPub>("TVector3DSeries", "TCustom3DPaletteSeries",
                            {
                                PropInt("ArrowHeight", &VectorPub::ArrowHeight, &VectorPub::SetArrowHeight, 4),
                                PropInt("ArrowWidth", &VectorPub::ArrowWidth, &VectorPub::SetArrowWidth, 4),
                                PropObj("EndArrow", &VectorPub::EndArrow, &VectorPub::SetEndArrow),
                                PropObj("EndXValues", &VectorPub::EndXValues, &VectorPub::SetEndXValues),
                                PropObj("EndYValues", &VectorPub::EndYValues, &VectorPub::SetEndYValues),
                                PropObj("EndZValues", &VectorPub::EndZValues, &VectorPub::SetEndZValues),
                                PropObj("StartArrow", &VectorPub::StartArrow, &VectorPub::SetStartArrow),
                            });
} // namespace

TVector3DSeries::TVector3DSeries(TComponent* AOwner) : TCustom3DPaletteSeries(AOwner)
{
  CalcVisiblePoints = false;
  XValues()->SetDateTime(false);
  FEndX = new TChartValueList(this, ZuzMsg_ValuesArrowEndX);
  FEndY = new TChartValueList(this, ZuzMsg_ValuesArrowEndY);
  FEndZ = new TChartValueList(this, ZuzMsg_ValuesVectorEndZ);
  FArrowWidth = 4;
  FArrowHeight = 4;
  // clDefault becomes the heads' declared colour, so that a file records
  // a black head the user chose instead of dropping it as the pen default.
  FStartArrow = std::make_unique<TZuzHiddenPen>([this](TObject* Sender) { CanvasChanged(Sender); });
  FStartArrow->InitColor(clDefault);
  FEndArrow = CreateChartPen();
  FEndArrow->InitColor(clDefault);
}

TVector3DSeries::~TVector3DSeries()
{
  FStartArrow.reset();
  FEndArrow.reset();
}

String TVector3DSeries::ClassName() const { return QStringLiteral("TVector3DSeries"); }

String TVector3DSeries::GetEditorClass() const { return QStringLiteral("TVectorSeriesEditor"); }

void TVector3DSeries::AssignFormatting(TChartSeries* Source)
{
  // For a source of another class S is null and just the inherited formatting is copied. The pens
  // are copied by content, so the two series keep separate pen objects.
  if (auto* S = dynamic_cast<TVector3DSeries*>(Source)) {
    FArrowHeight = S->FArrowHeight;
    FArrowWidth = S->FArrowWidth;
    FEndArrow->Assign(S->FEndArrow.get());
    FStartArrow->Assign(S->FStartArrow.get());
  }
  TCustom3DPaletteSeries::AssignFormatting(Source);
}

bool TVector3DSeries::IsValidSourceOf(const TChartSeries* Value) const
{
  return dynamic_cast<const TVector3DSeries*>(Value) != nullptr;
}

int32_t TVector3DSeries::AddVector(double X0, double Y0, double Z0, double X1, double Y1, double Z1,
                                   const String& ALabel, TColor AColor)
{
  // The end has to be handed over before AddXYZ, which adds the point and takes no end coordinates
  // itself.
  FEndX->SetTempValue(X1);
  FEndY->SetTempValue(Y1);
  FEndZ->SetTempValue(Z1);
  return AddXYZ(X0, Y0, Z0, ALabel, AColor);
}

int32_t TVector3DSeries::AddSampleValues(int32_t NumValues, bool)
{
  // A advances by 8 pi / NumValues a step, four full turns over the sample (about 0.1 radian a
  // step for 250 points). A count of 0 skips the loop and with it the division. The first vector
  // runs from (0, 0, 1) to (0, 0, 1), so it has no length.
  double T = 0, A = 0;
  for (int32_t I = 0; I < NumValues; ++I) {
    AddVector(T + std::sin(A), T, std::cos(A), T + 2 * std::sin(A), T + 0.6 * NumValues * std::sin(A) * std::cos(A),
              (T + 1) * std::cos(A));
    T += 1;
    A += 8 * std::numbers::pi / NumValues;
  }
  return NumValues;
}

// Either end may be the extreme one: a lone vector from X 2 to X 7, or from 7 to 2, gives a
// maximum of 7 and a minimum of 2.
double TVector3DSeries::MaxXValue() const { return std::max(TCustom3DPaletteSeries::MaxXValue(), FEndX->MaxValue()); }
double TVector3DSeries::MaxYValue() const { return std::max(TCustom3DPaletteSeries::MaxYValue(), FEndY->MaxValue()); }
double TVector3DSeries::MaxZValue() const
{
  return std::max(const_cast<TChartValueList*>(ZValues())->MaxValue(), FEndZ->MaxValue());
}
double TVector3DSeries::MinXValue() const { return std::min(TCustom3DPaletteSeries::MinXValue(), FEndX->MinValue()); }
double TVector3DSeries::MinYValue() const { return std::min(TCustom3DPaletteSeries::MinYValue(), FEndY->MinValue()); }
double TVector3DSeries::MinZValue() const
{
  return std::min(const_cast<TChartValueList*>(ZValues())->MinValue(), FEndZ->MinValue());
}

void TVector3DSeries::SetArrowWidth(int32_t Value) { SetIntegerProperty(FArrowWidth, Value); }
void TVector3DSeries::SetArrowHeight(int32_t Value) { SetIntegerProperty(FArrowHeight, Value); }
// The caller's pen is copied from, not adopted: FStartArrow stays the same object and keeps its
// change callback.
void TVector3DSeries::SetStartArrow(TZuzPen* Value) { FStartArrow->Assign(Value); }
void TVector3DSeries::SetEndArrow(TZuzPen* Value) { FEndArrow->Assign(Value); }
void TVector3DSeries::SetEndXValues(TChartValueList* Value) { SetChartValueList(FEndX, Value); }
void TVector3DSeries::SetEndYValues(TChartValueList* Value) { SetChartValueList(FEndY, Value); }
void TVector3DSeries::SetEndZValues(TChartValueList* Value) { SetChartValueList(FEndZ, Value); }

void TVector3DSeries::DrawAllValues()
{
  if (!FParent)
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  // Declared outside the condition so that it lives until the method returns, after the inherited
  // drawing.
  TZuzBlendScope Blend;
  if (Transparency() > 0)
    Blend.Begin(C, TRect{}, Transparency());
  TCustom3DPaletteSeries::DrawAllValues();
}

// S and C are the sine and cosine of the line's angle. FArrowWidth is the length of the head back
// along the line, FArrowHeight its reach to either side. For a line pointing right (S 0, C 1) with
// both at 4 and the tip at (100, 50), the stroke goes (96, 46), (100, 50), (96, 54).
void TVector3DSeries::DrawHead(TZuzPen* P, TColor PointColor, const TPoint& Tip, int32_t Z, double S, double C)
{
  TCanvas3D* Cv = FParent->InternalCanvas();
  // clDefault, the colour both heads start with, stands for the point's own colour.
  Cv->AssignVisiblePenColor(P, P->Color() == clDefault ? PointColor : P->Color());
  const double W = FArrowWidth, H = FArrowHeight;
  Cv->MoveTo3D(static_cast<float>(Tip.X - W * C - H * S), static_cast<float>(Tip.Y + W * S - H * C),
               static_cast<float>(Z));
  Cv->LineTo3D(Tip.X, Tip.Y, Z);
  Cv->LineTo3D(Tip.X + static_cast<int32_t>(RoundFloat(-W * C + H * S)),
               Tip.Y + static_cast<int32_t>(RoundFloat(W * S + H * C)), Z);
}

void TVector3DSeries::DrawValue(int32_t ValueIndex)
{
  TCanvas3D* Cv = FParent->InternalCanvas();
  Cv->SetBackMode(cbmTransparent);
  const TColor Color = GetValueColor(ValueIndex);
  Cv->AssignVisiblePenColor(Pen(), Color);
  const TPoint S{CalcXPos(ValueIndex), CalcYPos(ValueIndex)};
  const int32_t ZS = CalcZPos(ValueIndex);
  const auto I = static_cast<size_t>(ValueIndex);
  const TPoint E{GetHorizAxis()->CalcXPosValue(FEndX->Value[I]), GetVertAxis()->CalcYPosValue(FEndY->Value[I])};
  const int32_t ZE = FParent->DepthAxis()->CalcPosValue(FEndZ->Value[I]);
  Cv->MoveTo3D(S.X, S.Y, ZS);
  Cv->LineTo3D(E.X, E.Y, ZE);
  if (!FStartArrow->Visible() && !FEndArrow->Visible())
    return;
  const TPoint P0 = Cv->Calculate3DPosition(S.X, S.Y, ZS), P1 = Cv->Calculate3DPosition(E.X, E.Y, ZE);
  // The Y difference is taken start minus end because pixels count downwards: from (10, 50) to
  // (40, 20) it is atan2(30, 30), 45 degrees upwards. When both ends project to one pixel the
  // angle is 0 and the heads point right.
  const double Theta = std::atan2(double(P0.Y - P1.Y), double(P1.X - P0.X));
  const double Sn = std::sin(Theta), Cs = std::cos(Theta);
  // Both heads get the same angle, so the start head also points towards the end, with its strokes
  // behind the start point.
  if (FStartArrow->Visible())
    DrawHead(FStartArrow.get(), Color, S, ZS, Sn, Cs);
  if (FEndArrow->Visible())
    DrawHead(FEndArrow.get(), Color, E, ZE, Sn, Cs);
}
