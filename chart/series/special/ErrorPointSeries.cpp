#include "chart/series/special/ErrorPointSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/canvas/View3DOptions.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace ErrorPointSeriesDetail {
using Fmt = TErrorsFormat;
using Base = TErrorsBase;
[[maybe_unused]] const TClassInfo& ErrorsFormatClass =
    PublishClass<Fmt>("TErrorsFormat", "TPersistent",
                      {
                          PropObj("Bottom", &Fmt::Bottom, &Fmt::SetBottom),
                          PropObj("Left", &Fmt::Left, &Fmt::SetLeft),
                          PropObj("Right", &Fmt::Right, &Fmt::SetRight),
                          PropObj("Top", &Fmt::Top, &Fmt::SetTop),
                      });
[[maybe_unused]] const TClassInfo& ErrorsBaseClass =
    PublishClass<Base>("TErrorsBase", "TPersistent",
                       {
                           PropObj("Bottom", &Base::Bottom, &Base::SetBottom),
                           PropObj("Left", &Base::Left, &Base::SetLeft),
                           PropObj("Right", &Base::Right, &Base::SetRight),
                           PropObj("Top", &Base::Top, &Base::SetTop),
                           PropBool("SeriesColor", &Base::SeriesColor, &Base::SetSeriesColor, false),
                           PropInt("Size", &Base::Size, &Base::SetSize, 100),
                           PropEnum("SizeUnits", &Base::SizeUnits, &Base::SetSizeUnits, ErrorWidthUnitsInfo(),
                                    ewuPercent),
                       });
[[maybe_unused]] const TClassInfo& ErrorsClass =
    PublishClass<TErrors>("TErrors", "TErrorsBase", {PropObj("Format", &TErrors::Format, &TErrors::SetFormat)});
[[maybe_unused]] const TClassInfo& CustomErrorPointClass =
    PublishClass<TCustomErrorPointSeries>("TCustomErrorPointSeries", "TPointSeries");
[[maybe_unused]] const TClassInfo& ErrorPointClass = PublishClass<TErrorPointSeries>(
    "TErrorPointSeries", "TCustomErrorPointSeries",
    {PropObj("Errors", &TErrorPointSeries::Errors, &TErrorPointSeries::SetErrors)});

// Into 0 .. 359, negative angles too.
int32_t Degrees360(int32_t Angle) { return ((Angle % 360) + 360) % 360; }

// 20 .. 23: the divisor of a sample amount.
double SampleDivisor() { return 20 + RandomValue(4); }
} // namespace ErrorPointSeriesDetail

using namespace ErrorPointSeriesDetail;

TErrorsFormat::TErrorsFormat(TChartSeries* S)
    : FLeft(S->CreateChartPen()), FRight(S->CreateChartPen()), FTop(S->CreateChartPen()),
      FBottom(S->CreateChartPen())
{
}

TErrorsFormat::~TErrorsFormat() = default;

String TErrorsFormat::ClassName() const { return QStringLiteral("TErrorsFormat"); }

void TErrorsFormat::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TErrorsFormat*>(Source)) {
    FLeft->Assign(S->FLeft.get());
    FRight->Assign(S->FRight.get());
    FTop->Assign(S->FTop.get());
    FBottom->Assign(S->FBottom.get());
    return;
  }
  TPersistent::Assign(Source);
}

void TErrorsFormat::SetLeft(TZuzPen* Value) { FLeft->Assign(Value); }
void TErrorsFormat::SetRight(TZuzPen* Value) { FRight->Assign(Value); }
void TErrorsFormat::SetTop(TZuzPen* Value) { FTop->Assign(Value); }
void TErrorsFormat::SetBottom(TZuzPen* Value) { FBottom->Assign(Value); }

TErrorsBase::TErrorsBase(TChartSeries* ASeries)
    : ISeries(ASeries), FLeft(new TChartValueList(ASeries, QStringLiteral("LeftErrors"))),
      FRight(new TChartValueList(ASeries, QStringLiteral("RightErrors"))),
      FTop(new TChartValueList(ASeries, QStringLiteral("TopErrors"))),
      FBottom(new TChartValueList(ASeries, QStringLiteral("BottomErrors")))
{
}

String TErrorsBase::ClassName() const { return QStringLiteral("TErrorsBase"); }

void TErrorsBase::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TErrorsBase*>(Source)) {
    FLeft->Assign(S->FLeft);
    FRight->Assign(S->FRight);
    FTop->Assign(S->FTop);
    FBottom->Assign(S->FBottom);
    FSeriesColor = S->FSeriesColor;
    FSize = S->FSize;
    FSizeUnits = S->FSizeUnits;
    return;
  }
  TPersistent::Assign(Source);
}

void TErrorsBase::SetLeft(TChartValueList* Value) { FLeft->Assign(Value); }
void TErrorsBase::SetRight(TChartValueList* Value) { FRight->Assign(Value); }
void TErrorsBase::SetTop(TChartValueList* Value) { FTop->Assign(Value); }
void TErrorsBase::SetBottom(TChartValueList* Value) { FBottom->Assign(Value); }

void TErrorsBase::SetSeriesColor(bool Value)
{
  if (FSeriesColor != Value) {
    FSeriesColor = Value;
    ISeries->Repaint();
  }
}

void TErrorsBase::SetSize(int32_t Value)
{
  if (FSize != Value) {
    FSize = Value;
    ISeries->Repaint();
  }
}

void TErrorsBase::SetSizeUnits(TErrorWidthUnits Value)
{
  if (FSizeUnits != Value) {
    FSizeUnits = Value;
    ISeries->Repaint();
  }
}

void TErrorsBase::PreparePen(int32_t ValueIndex, TZuzPen* Pen)
{
  TCanvas3D* C = ISeries->ParentChart()->InternalCanvas();
  C->AssignVisiblePenColor(Pen, FSeriesColor ? ISeries->ValueColor(ValueIndex) : Pen->Color());
}

void TErrorsBase::DrawError(int32_t X, int32_t Y, int32_t Length, int32_t Cap, int32_t Z, bool Horizontal)
{
  TCustomAxisPanel* P = ISeries->ParentChart();
  TCanvas3D* C = P->InternalCanvas();
  const bool In3D = P->View3D();
  if (Horizontal) {
    const int32_t Tip = X - Length;
    if (In3D) {
      C->HorizLine3D(std::min(X, Tip), std::max(X, Tip), Y, Z);
      C->VertLine3D(Tip, Y - Cap, Y + Cap, Z);
    } else {
      C->DoHorizLine(std::min(X, Tip), std::max(X, Tip), Y);
      C->DoVertLine(Tip, Y - Cap, Y + Cap);
    }
  } else {
    const int32_t Tip = Y - Length;
    if (In3D) {
      C->VertLine3D(X, std::min(Y, Tip), std::max(Y, Tip), Z);
      C->HorizLine3D(X - Cap, X + Cap, Tip, Z);
    } else {
      C->DoVertLine(X, std::min(Y, Tip), std::max(Y, Tip));
      C->DoHorizLine(X - Cap, X + Cap, Tip);
    }
  }
}

void TErrorsBase::CalcMinMaxIndex(int32_t& MinIndex, int32_t& MaxIndex, bool Horizontal) const
{
  const TChartValueList* V = Horizontal ? ISeries->XValues() : ISeries->YValues();
  const TChartValueList* Low = Horizontal ? FLeft : FBottom;
  const TChartValueList* High = Horizontal ? FRight : FTop;
  MinIndex = 0;
  MaxIndex = 0;
  for (int32_t I = 1; I < ISeries->Count(); ++I) {
    if (V->GetValue(I) - Low->GetValue(I) < V->GetValue(MinIndex) - Low->GetValue(MinIndex))
      MinIndex = I;
    else if (V->GetValue(I) + High->GetValue(I) > V->GetValue(MaxIndex) + High->GetValue(MaxIndex))
      MaxIndex = I;
  }
}

void TErrorsBase::AddSample(int32_t Index, double XRange, double YRange)
{
  FLeft->SetValue(Index, XRange / SampleDivisor());
  FRight->SetValue(Index, XRange / SampleDivisor());
  FTop->SetValue(Index, YRange / SampleDivisor());
  FBottom->SetValue(Index, YRange / SampleDivisor());
}

TErrors::TErrors(TChartSeries* ASeries) : TErrorsBase(ASeries), FFormat(std::make_unique<TErrorsFormat>(ASeries)) {}

TErrors::~TErrors() = default;

String TErrors::ClassName() const { return QStringLiteral("TErrors"); }

void TErrors::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TErrors*>(Source))
    FFormat->Assign(S->FFormat.get());
  TErrorsBase::Assign(Source);
}

TCustomErrorPointSeries::TCustomErrorPointSeries(TComponent* AOwner)
    : TPointSeries(AOwner), FErrors(std::make_unique<TErrors>(this))
{
}

TCustomErrorPointSeries::~TCustomErrorPointSeries() = default;

String TCustomErrorPointSeries::ClassName() const { return QStringLiteral("TCustomErrorPointSeries"); }

String TErrorPointSeries::ClassName() const { return QStringLiteral("TErrorPointSeries"); }

String TCustomErrorPointSeries::GetEditorClass() const { return QStringLiteral("TErrorPointSeriesEditor"); }

void TCustomErrorPointSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCustomErrorPointSeries*>(Source))
    FErrors->Assign(S->FErrors.get());
  TPointSeries::Assign(Source);
}

int32_t TCustomErrorPointSeries::Add(double X, double Y, double LeftError, double RightError, double TopError,
                                     double BottomError, const String& ALabel, TColor AColor)
{
  FErrors->Left()->SetTempValue(std::fabs(LeftError));
  FErrors->Right()->SetTempValue(std::fabs(RightError));
  FErrors->Top()->SetTempValue(std::fabs(TopError));
  FErrors->Bottom()->SetTempValue(std::fabs(BottomError));
  return AddXY(X, Y, ALabel, AColor);
}

void TCustomErrorPointSeries::CalcErrorSize(int32_t& W, int32_t& H) const
{
  const TSeriesPointer* P = Pointer();
  const int32_t Size = FErrors->Size();
  if (Size == 0) {
    W = P->HorizSize();
    H = P->VertSize();
  } else if (FErrors->SizeUnits() == ewuPixels) {
    W = Size;
    H = Size;
  } else {
    W = static_cast<int32_t>(std::lround(Size * P->HorizSize() * 0.01));
    H = static_cast<int32_t>(std::lround(Size * P->VertSize() * 0.01));
  }
}

int32_t TCustomErrorPointSeries::ErrorPixels(int32_t I, TChartValueList* List, bool Horizontal, int32_t Sign) const
{
  // Measured from the point's own value, so that a logarithmic axis gives
  // each side its true length.
  const TChartAxis* A = Horizontal ? GetHorizAxis() : GetVertAxis();
  if (!A)
    return 0;
  const double V = Horizontal ? XValues()->GetValue(I) : YValues()->GetValue(I);
  const double E = List->GetValue(I);
  return std::abs(A->CalcSizeValue(V + Sign * E, V));
}

TCustomErrorPointSeries::TDrawOrder TCustomErrorPointSeries::DrawOrder(bool Rotated, int32_t Rotation,
                                                                       int32_t Elevation)
{
  if (!Rotated)
    return {true, false};
  const int32_t R = Degrees360(Rotation), E = Degrees360(Elevation);
  const int32_t Column = E <= 90 ? 0 : E <= 180 ? 1 : E <= 270 ? 2 : 3;
  // Rows: rotation 0-180 and 181-359; columns: the elevation's quarters.
  static constexpr TDrawOrder Table[2][4] = {
      {{false, true}, {true, true}, {true, false}, {false, false}},
      {{true, true}, {false, true}, {false, false}, {true, false}},
  };
  return Table[R <= 180 ? 0 : 1][Column];
}

void TCustomErrorPointSeries::DrawValue(int32_t ValueIndex)
{
  const int32_t X = CalcXPos(ValueIndex), Y = CalcYPos(ValueIndex);
  int32_t W = 0, H = 0;
  CalcErrorSize(W, H);
  const TSeriesPointer* P = Pointer();
  const int32_t HS = P->HorizSize(), VS = P->VertSize();
  TErrorsFormat* F = FErrors->Format();
  const auto Bar = [&](TZuzPen* Pen, TChartValueList* List, bool Horizontal, int32_t Sign) {
    const int32_t S = ErrorPixels(ValueIndex, List, Horizontal, Sign);
    const int32_t Half = Horizontal ? HS : VS;
    if (!Pen->Visible() || Half >= S)
      return;
    FErrors->PreparePen(ValueIndex, Pen);
    if (Horizontal)
      FErrors->DrawError(X + (Sign < 0 ? -HS : HS), Y, Sign < 0 ? S - HS : HS - S, H, MiddleZ, true);
    else
      FErrors->DrawError(X, Y + (Sign > 0 ? -VS : VS), Sign > 0 ? S - VS : VS - S, W, MiddleZ, false);
  };
  const std::function<void()> Left = [&] { Bar(F->Left(), FErrors->Left(), true, -1); };
  const std::function<void()> Right = [&] { Bar(F->Right(), FErrors->Right(), true, 1); };
  const std::function<void()> Top = [&] { Bar(F->Top(), FErrors->Top(), false, 1); };
  const std::function<void()> Bottom = [&] { Bar(F->Bottom(), FErrors->Bottom(), false, -1); };
  const auto Point = [&] {
    if (Pointer()->Visible() && !IsNull(ValueIndex))
      DrawPointer(X, Y, GetValueColor(ValueIndex), ValueIndex);
  };
  const bool In3D = FParent->View3D();
  const TView3DOptions* V = FParent->View3DOptions();
  const TDrawOrder Order = DrawOrder(In3D && !V->Orthogonal(), V->Rotation(), V->Elevation());
  const auto Vertical = [&] {
    (Order.TopFirst ? Top : Bottom)();
    if (In3D)
      Point();
    (Order.TopFirst ? Bottom : Top)();
  };
  (Order.LeftFirst ? Left : Right)();
  Vertical();
  (Order.LeftFirst ? Right : Left)();
  if (!In3D)
    Point();
}

void TCustomErrorPointSeries::CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin)
{
  TPointSeries::CalcHorizMargins(LeftMargin, RightMargin);
  if (Count() == 0)
    return;
  int32_t Min = 0, Max = 0;
  FErrors->CalcMinMaxIndex(Min, Max, true);
  if (FErrors->Format()->Left()->Visible())
    LeftMargin = std::max(LeftMargin, ErrorPixels(Min, FErrors->Left(), true, -1) + 2);
  if (FErrors->Format()->Right()->Visible())
    RightMargin = std::max(RightMargin, ErrorPixels(Max, FErrors->Right(), true, 1) + 2);
}

void TCustomErrorPointSeries::CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin)
{
  TPointSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  if (Count() == 0)
    return;
  int32_t Min = 0, Max = 0;
  FErrors->CalcMinMaxIndex(Min, Max, false);
  if (FErrors->Format()->Top()->Visible())
    TopMargin = std::max(TopMargin, ErrorPixels(Max, FErrors->Top(), false, 1) + 3);
  if (FErrors->Format()->Bottom()->Visible())
    BottomMargin = std::max(BottomMargin, ErrorPixels(Min, FErrors->Bottom(), false, -1) + 4);
}

int32_t TCustomErrorPointSeries::Clicked(int32_t X, int32_t Y)
{
  const int32_t Inherited = TPointSeries::Clicked(X, Y);
  if (Inherited != -1 || !FParent || FFirstVisibleIndex < 0)
    return Inherited;
  int32_t W = 0, H = 0;
  CalcErrorSize(W, H);
  TCanvas3D* C = FParent->InternalCanvas();
  const TPoint P{X, Y};
  const auto OnLine = [&](TPoint A, TPoint B, const TZuzPen* Pen) {
    return PointInLine(P, C->Calculate3DPosition(A.X, A.Y, MiddleZ), C->Calculate3DPosition(B.X, B.Y, MiddleZ),
                       Pen->Width());
  };
  const TSeriesPointer* Ptr = Pointer();
  TErrorsFormat* F = FErrors->Format();
  for (int32_t I = FFirstVisibleIndex; I <= FLastVisibleIndex && I < Count(); ++I) {
    const int32_t PX = CalcXPos(I), PY = CalcYPos(I);
    const double XV = XValues()->GetValue(I), YV = YValues()->GetValue(I);
    const auto VerticalHit = [&](TZuzPen* Pen, TChartValueList* List, int32_t Sign) {
      const double E = List->GetValue(I);
      if (E <= 0 || !Pen->Visible())
        return false;
      const int32_t Tip = CalcYPosValue(YV + Sign * E);
      const int32_t From = Sign > 0 ? PY - Ptr->VertSize() : PY + Ptr->VertSize();
      return OnLine({PX - W, Tip}, {PX + W, Tip}, Pen) || OnLine({PX, From}, {PX, Tip}, Pen);
    };
    const auto HorizontalHit = [&](TZuzPen* Pen, TChartValueList* List, int32_t Sign) {
      const double E = List->GetValue(I);
      if (E <= 0 || !Pen->Visible())
        return false;
      const int32_t Tip = CalcXPosValue(XV + Sign * E);
      const int32_t From = Sign < 0 ? PX - Ptr->HorizSize() : PX + Ptr->HorizSize();
      return OnLine({Tip, PY - H}, {Tip, PY + H}, Pen) || OnLine({From, PY}, {Tip, PY}, Pen);
    };
    if (VerticalHit(F->Top(), FErrors->Top(), 1) || VerticalHit(F->Bottom(), FErrors->Bottom(), -1) ||
        HorizontalHit(F->Left(), FErrors->Left(), -1) || HorizontalHit(F->Right(), FErrors->Right(), 1))
      return I;
  }
  return -1;
}

int32_t TCustomErrorPointSeries::AddSampleValues(int32_t NumValues, bool OnlyMandatory)
{
  const int32_t Result = TPointSeries::AddSampleValues(NumValues, OnlyMandatory);
  const double XRange = XValues()->MaxValue() - XValues()->MinValue();
  const double YRange = YValues()->MaxValue() - YValues()->MinValue();
  for (int32_t I = 0; I < NumValues && I < Count(); ++I)
    FErrors->AddSample(I, XRange, YRange);
  return Result;
}

void RegisterErrorPointSeries()
{
  RegisterZuzSeries(ClassInfoFor<TErrorPointSeries>(), &ZuzMsg_GalleryPointError, &ZuzMsg_GalleryStats, 1);
}

void UnRegisterErrorPointSeries() { UnRegisterZuzSeries({ClassInfoFor<TErrorPointSeries>()}); }
