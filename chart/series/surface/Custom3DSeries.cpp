/*
 * Keeps a Z list in step with X and Y and ties it to the chart's depth axis. New points go through
 * AddXYZ, which leaves Z in its list before the base adds X and Y; AddArray and the two Load
 * methods fill the series through it. CalcZPos turns a stored Z into a depth pixel, for marks here
 * and for descendants. DrawAllValues ends by remembering the chart rectangle and depth range,
 * against which AxisRectChanged compares later.
 */
#include "chart/series/surface/Custom3DSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesMarks.h"
#include "platform/Bitmap.h"
#include "platform/PixelRows.h"
#include "platform/Published.h"
#include "rtl/ScopeGuard.h"

#include <memory>

namespace {
using XYZ = TCustom3DSeries;
[[maybe_unused]] const TClassInfo& Custom3DSeriesClass =
    PublishClass<XYZ>("TCustom3DSeries", "TChartSeries",
                      {
                          PropInt("TimesZOrder", &XYZ::TimesZOrder, &XYZ::SetTimesZOrder, 3),
                          PropObj("ZValues", &XYZ::ZValues, &XYZ::SetZValues),
                      });
} // namespace

TCustom3DSeries::TCustom3DSeries(TComponent* AOwner) : TChartSeries(AOwner)
{
  HasZValues = true;
  CalcVisiblePoints = false;
  FZValues = new TChartValueList(this, QStringLiteral("Z"));
  // Grid points repeat one X for many Z, so they keep the order in which they were added instead
  // of being sorted by X.
  XValues()->SetOrder(loNone);
}

String TCustom3DSeries::ClassName() const { return QStringLiteral("TCustom3DSeries"); }

void TCustom3DSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCustom3DSeries*>(Source)) {
    FZValues->Assign(S->FZValues);
    FTimesZOrder = S->FTimesZOrder;
  }
  TChartSeries::Assign(Source);
}

bool TCustom3DSeries::IsValidSourceOf(const TChartSeries* Value) const
{
  return Value != this && dynamic_cast<const TCustom3DSeries*>(Value) != nullptr;
}

int32_t TCustom3DSeries::AddXYZ(double AX, double AY, double AZ) { return AddXYZ(AX, AY, AZ, String(), clDefault); }

int32_t TCustom3DSeries::AddXYZ(double AX, double AY, double AZ, const String& AXLabel, TColor AColor)
{
  // AddXY has no parameter for Z, so the value must already wait in the Z list when the point is
  // added.
  FZValues->SetTempValue(AZ);
  return AddXY(AX, AY, AXLabel, AColor);
}

void TCustom3DSeries::AddArray(const std::vector<std::vector<double>>& Values)
{
  BeginUpdate();
  const auto End = ScopeExit([this] { EndUpdate(); });
  // For example {{5, 6}, {7}} adds (0, 5, 0), (0, 6, 1) and (1, 7, 0).
  for (size_t I = 0; I < Values.size(); ++I)
    for (size_t J = 0; J < Values[I].size(); ++J)
      AddXYZ(static_cast<double>(I), Values[I][J], static_cast<double>(J));
}

double TCustom3DSeries::GetZValue(int32_t Index) const { return FZValues->Value[static_cast<size_t>(Index)]; }

void TCustom3DSeries::SetZValue(int32_t Index, double Value) { FZValues->Value[static_cast<size_t>(Index)] = Value; }

void TCustom3DSeries::SetZValues(TChartValueList* Value) { SetChartValueList(FZValues, Value); }

double TCustom3DSeries::MaxZValue() const { return FZValues->MaxValue(); }

double TCustom3DSeries::MinZValue() const { return FZValues->MinValue(); }

void TCustom3DSeries::SetTimesZOrder(int32_t Value) { SetIntegerProperty(FTimesZOrder, Value); }

double TCustom3DSeries::PixelValue(const uint8_t* Row, int32_t X, bool Inverted)
{
  const uint8_t* P = Row + static_cast<ptrdiff_t>(X) * PixelBytes;
  // Red has the lowest weight although it lies last: blue 1, green 2, red 3 gives 3 + 512 + 65536
  // = 66051, or -66051 when inverted.
  const double V = P[2] + 256.0 * P[1] + 65536.0 * P[0];
  return Inverted ? -V : V;
}

void TCustom3DSeries::Load(TGraphic* Graphic, bool Inverted)
{
  BeginUpdate();
  const auto End = ScopeExit([this] { EndUpdate(); });
  // Clearing comes before the null test, so a null graphic leaves the series empty.
  Clear();
  if (!Graphic)
    return;
  // Owns the converted copy and must outlive the second Load call, because Lines points into the
  // bitmap's pixel rows.
  std::unique_ptr<TBitmap> Temp;
  auto* Bitmap = dynamic_cast<TBitmap*>(Graphic);
  if (!Bitmap) {
    Temp = std::make_unique<TBitmap>();
    Temp->Assign(Graphic);
    Bitmap = Temp.get();
  }
  TRGBArray Lines;
  ZuzCalcLines(Lines, Bitmap);
  if (Lines.empty())
    return;
  Load(Graphic->Width(), Graphic->Height(), Lines, Inverted);
}

void TCustom3DSeries::Load(int32_t NumX, int32_t NumZ, const std::vector<uint8_t*>& Lines, bool Inverted)
{
  // Rows are limited to the pointers given. NumX is not checked, so a row must hold at least NumX
  // pixels.
  NumZ = std::min<int32_t>(NumZ, static_cast<int32_t>(Lines.size()));
  for (int32_t X = 0; X < NumX; ++X)
    for (int32_t Z = 0; Z < NumZ; ++Z)
      AddXYZ(X, PixelValue(Lines[static_cast<size_t>(Z)], X, Inverted), Z);
}

int32_t TCustom3DSeries::CalcZPos(int32_t ValueIndex) const
{
  return FParent->DepthAxis()->CalcYPosValue(FZValues->Value[static_cast<size_t>(ValueIndex)]);
}

bool TCustom3DSeries::AssociatedToAxis(const TChartAxis* Axis) const
{
  return (Axis && Axis->IsDepthAxis()) || TChartSeries::AssociatedToAxis(Axis);
}

TChartValueList* TCustom3DSeries::ValueListOfAxis(const TChartAxis* Axis) const
{
  return Axis && Axis->IsDepthAxis() ? FZValues : TChartSeries::ValueListOfAxis(Axis);
}

bool TCustom3DSeries::BackFaced() const
{
  if (!FParent)
    return false;
  bool Result = FParent->DepthAxis()->Inverted();
  const int32_t R = FParent->View3DOptions()->Rotation();
  // At rotation 180 a normal depth axis gives true and an inverted one false; 90 and 270 leave the
  // flag as it is.
  if (R >= 91 && R <= 269)
    Result = !Result;
  return Result;
}

bool TCustom3DSeries::AxisRectChanged() const
{
  // Without a parent the answer is true, so cached positions count as outdated.
  return !(StartZ == IOldStartZ && EndZ == IOldEndZ && FParent && FParent->ChartRect == IOldChartRect);
}

void TCustom3DSeries::SaveChartRect()
{
  IOldStartZ = StartZ;
  IOldEndZ = EndZ;
  if (FParent)
    IOldChartRect = FParent->ChartRect;
}

void TCustom3DSeries::DrawAllValues()
{
  TChartSeries::DrawAllValues();
  // Saved after the base has drawn, so that AxisRectChanged, asked during a drawing, still
  // compares with the previous one.
  SaveChartRect();
}

void TCustom3DSeries::CalcZOrder()
{
  TChartSeries::CalcZOrder();
  if (FParent)
    FParent->SetMaxZOrder(FTimesZOrder);
}

void TCustom3DSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  // Index -1 stands for no point and has no Z to look up; the mark then keeps its depth.
  if (ValueIndex != -1)
    Marks()->ZPosition = CalcZPos(ValueIndex);
  TChartSeries::DrawMark(ValueIndex, Text, Position);
}

void TCustom3DSeries::PrepareLegendCanvas(int32_t ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle)
{
  TChartSeries::PrepareLegendCanvas(ValueIndex, BackColor, BrushStyle);
  // Continuous legend symbols touch each other, so the pen is cleared to avoid a border between
  // them.
  if (auto* Chart = dynamic_cast<TCustomChart*>(FParent); Chart && Chart->Legend()->Symbol()->Continuous())
    Chart->InternalCanvas()->Pen()->SetStyle(psClear);
}
