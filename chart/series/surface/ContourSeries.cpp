#include "chart/series/surface/ContourSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "platform/Published.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace {
using Cont = TContourSeries;
[[maybe_unused]] const TClassInfo& ContourSeriesClass = PublishClass<Cont>(
    "TContourSeries", "TCustom3DGridSeries",
    {
        PropBool("AutomaticLevels", &Cont::AutomaticLevels, &Cont::SetAutomaticLevels, true),
        PropObj("CellPen", &Cont::CellPen, &Cont::SetCellPen),
        PropObj("ContourMarks", &Cont::ContourMarks, &Cont::SetContourMarks),
        PropBool("Filled", &Cont::Filled, &Cont::SetFilled, false),
        PropObj("Frame", &Cont::Frame, &Cont::SetFrame),
        PropBool("LegendLines", &Cont::LegendLines, &Cont::SetLegendLines, false),
        PropObj("Levels", &Cont::Levels, &Cont::SetLevels).Stored(&Cont::IsLevelsStored),
        PropColor("LinesColor", &Cont::LinesColor, &Cont::SetLinesColor, 0),
        PropInt("NumLevels", &Cont::NumLevels, &Cont::SetNumLevels, 10),
        PropObj("Pointer", &Cont::Pointer, &Cont::SetPointer),
        PropFloat("YPosition", &Cont::YPosition, &Cont::SetYPosition),
        PropBool("YPositionLevel", &Cont::YPositionLevel, &Cont::SetYPositionLevel, false),
        PropEvent("OnBeforeDrawLevel", &Cont::OnBeforeDrawLevel),
        PropEvent("OnGetLevel", &Cont::OnGetLevel),
    });
} // namespace

TContourSeries::TContourSeries(TComponent* AOwner) : TCustom3DGridSeries(AOwner)
{
  IDirtySegments = true;
  IMandatoryPen = true;
  Brush()->SetStyle(bsClear);
  FLevels = std::make_unique<TContourLevels>(this);
  FAutomaticLevels = true;
  SetColorEachPoint(true);
  SetUseColorRange(false);
  FNumLevels = 10;
  FPointer = std::make_unique<TSeriesPointer>(this);
  FPointer->SetHorizSize(2);
  FPointer->SetVertSize(2);
  FPointer->Pen()->SetVisible(false);
  FPointer->SetVisible(false);
  Marks()->SetTransparent(true);
  FContourMarks = std::make_unique<TContourMarks>();
  FContourMarks->IContour = this;
  FFrame = std::make_unique<TZuzHiddenPen>([this](TObject*) { Repaint(); });
  FLinesColor = 0;
}

TContourSeries::~TContourSeries()
{
  FCellPen.reset();
  FFrame.reset();
  FContourMarks.reset();
  FPointer.reset();
  IModifyingLevels = true;
  FLevels.reset();
}

String TContourSeries::ClassName() const { return QStringLiteral("TContourSeries"); }

String TContourSeries::GetEditorClass() const { return QStringLiteral("TContourSeriesEditor"); }

// ---------------------------------------------------------------------------
// Copying and notifications

void TContourSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TContourSeries*>(Source)) {
    FAutomaticLevels = S->FAutomaticLevels;
    SetLevels(S->FLevels.get());
    FNumLevels = S->FNumLevels;
    FYPosition = S->FYPosition;
    FYPositionLevel = S->FYPositionLevel;
  }
  TCustom3DGridSeries::Assign(Source);
}

void TContourSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TContourSeries*>(Source)) {
    SetCellPen(S->FCellPen.get());
    FLegendLines = S->FLegendLines;
    FLinesColor = S->FLinesColor;
    SetFrame(S->FFrame.get());
    FPointer->Assign(S->FPointer.get());
  }
  TCustom3DGridSeries::AssignFormatting(Source);
}

void TContourSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TCustom3DGridSeries::SetParentChart(Value);
  if (!(ComponentState() & csDestroying) && FPointer)
    FPointer->SetParent(Value);
}

void TContourSeries::DoBeforeDrawChart()
{
  TCustom3DGridSeries::DoBeforeDrawChart();
  TryCreateLevels();
}

void TContourSeries::NotifyValue(TValueEvent ValueEvent, int32_t ValueIndex)
{
  TCustom3DGridSeries::NotifyValue(ValueEvent, ValueIndex);
  IDirtySegments = true;
}

void TContourSeries::NotifyColorChange(int32_t ValueIndex)
{
  TCustom3DGridSeries::NotifyColorChange(ValueIndex);
  IDirtySegments = true;
}

void TContourSeries::ChangedColors()
{
  TCustom3DGridSeries::ChangedColors();
  IDirtySegments = true;
}

void TContourSeries::SetPalette(std::span<const TGridPalette> Value)
{
  TCustom3DGridSeries::SetPalette(Value);
  CreateAutoLevels();
}

void TContourSeries::GetPaletteBounds(double& Min, double& Range) const
{
  if (FLevels->Count() == 0) {
    TCustom3DGridSeries::GetPaletteBounds(Min, Range);
    return;
  }
  Min = FLevels->Get(0)->UpToValue();
  Range = FLevels->Last()->UpToValue() - Min;
}

int32_t TContourSeries::AddSampleValues(int32_t NumValues, bool OnlyMandatory)
{
  const int32_t R = TCustom3DGridSeries::AddSampleValues(NumValues, OnlyMandatory);
  FYPosition = (YValues()->MinValue() + YValues()->MaxValue()) / 2;
  TryCreateLevels();
  return R;
}

// ---------------------------------------------------------------------------
// Levels

void TContourSeries::SetLevels(TContourLevels* Value)
{
  if (Value != FLevels.get())
    FLevels->Assign(Value);
}

void TContourSeries::SetAutomaticLevels(bool Value)
{
  SetBooleanProperty(FAutomaticLevels, Value);
  if (FAutomaticLevels)
    ClearAutoLevels();
}

int32_t TContourSeries::NumLevels() const { return FAutomaticLevels ? FNumLevels : FLevels->Count(); }

void TContourSeries::SetNumLevels(int32_t Value)
{
  SetIntegerProperty(FNumLevels, Value);
  IDirtySegments = true;
  if (FAutomaticLevels) {
    ClearAutoLevels();
    return;
  }
  while (FLevels->Count() < FNumLevels)
    FLevels->AddLevel(FLevels->Last() ? FLevels->Last()->UpToValue() : 0, clDefault);
}

void TContourSeries::ClearAutoLevels()
{
  IModifyingLevels = true;
  const auto Done = qScopeGuard([this] { IModifyingLevels = false; });
  FLevels->Clear();
}

void TContourSeries::TryCreateLevels()
{
  if (!IModifyingLevels && FAutomaticLevels && NumLevels() > 0)
    CreateAutoLevels();
}

void TContourSeries::CreateAutoLevels()
{
  const int32_t N = NumLevels();
  if (!FAutomaticLevels || N <= 0)
    return;
  IModifyingLevels = true;
  const bool OldAutoRepaint = FParent ? FParent->AutoRepaint() : false;
  if (FParent)
    FParent->SetAutoRepaint(false);
  const auto Done = qScopeGuard([this, OldAutoRepaint] {
    IModifyingLevels = false;
    if (FParent)
      FParent->SetAutoRepaint(OldAutoRepaint);
  });
  if (FLevels->Count() != N)
    FLevels->Clear();
  const bool Reuse = FLevels->Count() == N;
  const double Min = YValues()->MinValue();
  const double Step = (YValues()->MaxValue() - Min) / std::max(1, N - 1);
  for (int32_t I = 0; I < N; ++I) {
    double Value = Min + I * Step;
    TColor Color = ColorEachPoint() ? clDefault : GetValueColorValue(Value);
    TContourLevel* L;
    if (Reuse) {
      L = FLevels->Get(I);
      if (!L->DefaultPen())
        Color = L->Pen()->Color();
      L->FColor = Color;
      if (L->FUpTo != Value) {
        L->FUpTo = Value;
        IDirtySegments = true;
      }
    } else {
      L = FLevels->AddLevel(Value, Color);
    }
    if (OnGetLevel) {
      OnGetLevel(this, I, Value, Color);
      if (L->FUpTo != Value)
        IDirtySegments = true;
      L->FUpTo = Value;
      L->FColor = Color;
    }
    if (!L->DefaultPen())
      L->Pen()->SetColor(L->FColor);
  }
}

std::vector<TTempLevel> TContourSeries::PrepareLevels() const
{
  std::vector<TTempLevel> R;
  const int32_t N = std::min(NumLevels(), FLevels->Count());
  for (int32_t I = 0; I < N; ++I) {
    TContourLevel* L = FLevels->Get(I);
    if (I > 0 && L->UpToValue() == R.back().UpToValue)
      break;
    TTempLevel T;
    T.Level = L;
    T.UpToValue = L->UpToValue();
    T.Color = L->InternalColor();
    T.Pen = L->InternalPen();
    T.LineColor = Filled() && FLinesColor != clDefault ? FLinesColor : T.Color;
    if (T.Pen && TZuzCanvas::ColorAlpha(T.Pen->Color()) != 0)
      T.LineColor = TZuzCanvas::ColorFrom(T.LineColor, TZuzCanvas::ColorAlpha(T.Pen->Color()));
    R.push_back(T);
  }
  return R;
}

void TContourSeries::CalculateLevels(const std::vector<TTempLevel>& Prepared)
{
  for (int32_t I = 0; I < FLevels->Count(); ++I)
    FLevels->Get(I)->ClearSegments();
  if (Prepared.empty())
    return;
  std::vector<double> Values;
  Values.reserve(Prepared.size());
  for (const TTempLevel& T : Prepared)
    Values.push_back(T.UpToValue);
  std::vector<TLevelSegments> Traced = TraceGridLevels(*this, Values, HasColorList());
  for (size_t I = 0; I < Prepared.size(); ++I) {
    TheLevel = Prepared[I].Level;
    TheLevel->SetSegments(std::move(Traced[I]));
  }
  TheLevel = nullptr;
}

// ---------------------------------------------------------------------------
// Positions

TChartAxis* TContourSeries::GetZAxis() const
{
  return FParent && FParent->View3D() ? FParent->DepthAxis() : GetVertAxis();
}

void TContourSeries::CalcXYPoint(const TLevelPoint& P, TPoint& Result) const
{
  Result.X = GetHorizAxis()->CalcPosValue(P.X);
  Result.Y = GetZAxis()->CalcPosValue(P.Y);
}

void TContourSeries::CalcXYPointFloat(const TLevelPoint& P, TPointFloat& Result) const
{
  Result.x = static_cast<float>(GetHorizAxis()->CalcPosValue(P.X));
  Result.y = static_cast<float>(GetZAxis()->CalcPosValue(P.Y));
}

double TContourSeries::MaxYValue() const
{
  if (FParent && FParent->View3D())
    return TCustom3DGridSeries::MaxYValue();
  return ZValues()->MaxValue();
}

double TContourSeries::MinYValue() const
{
  if (FParent && FParent->View3D())
    return TCustom3DGridSeries::MinYValue();
  return ZValues()->MinValue();
}

// ---------------------------------------------------------------------------
// Drawing

void TContourSeries::DrawAllValues()
{
  if (Count() == 0 || NumLevels() == 0)
    return;
  const std::vector<TTempLevel> Prepared = PrepareLevels();
  if (IDirtySegments) {
    CalculateLevels(Prepared);
    IDirtySegments = false;
  }
  if (!FParent)
    return;
  ILastYPos = GetVertAxis() ? GetVertAxis()->CalcPosValue(FYPosition) : 0;
  if (GetVertAxis())
    DrawLevelLines(Prepared);
  if (FFrame->Visible())
    DrawFrame(ILastYPos);
}

void TContourSeries::DrawLevelLines(const std::vector<TTempLevel>& Prepared)
{
  TCanvas3D* C = FParent->InternalCanvas();
  const bool Is3D = FParent->View3D();
  C->SetBackMode(cbmTransparent);
  std::vector<TPointFloat> P;
  for (size_t I = 0; I < Prepared.size(); ++I) {
    const TTempLevel& T = Prepared[I];
    if (FYPositionLevel)
      ILastYPos = GetVertAxis()->CalcPosValue(T.UpToValue);
    C->AssignVisiblePenColor(T.Pen, T.LineColor);
    C->Brush()->SetStyle(bsClear);
    if (OnBeforeDrawLevel)
      OnBeforeDrawLevel(this, static_cast<int32_t>(I));
    for (int32_t S = 0; S < T.Level->SegmentCount(); ++S) {
      T.Level->GetSegmentPointsFloat(S, P);
      if (!Is3D) {
        C->PolylineFloat(P);
        continue;
      }
      const auto Y = static_cast<float>(ILastYPos);
      C->MoveTo3D(P[0].x, Y, P[0].y);
      for (size_t K = 1; K < P.size(); ++K)
        C->LineTo3D(P[K].x, Y, P[K].y);
    }
  }
}

void TContourSeries::DrawFrame(int32_t YPos)
{
  TCanvas3D* C = FParent->InternalCanvas();
  C->Brush()->SetStyle(bsClear);
  C->SetBackMode(cbmTransparent);
  C->AssignVisiblePenColor(FFrame.get(), FFrame->Color());
  const int32_t X0 = GetHorizAxis()->CalcPosValue(XValues()->MinValue());
  const int32_t X1 = GetHorizAxis()->CalcPosValue(XValues()->MaxValue());
  const int32_t Z0 = GetZAxis()->CalcPosValue(ZValues()->MinValue());
  const int32_t Z1 = GetZAxis()->CalcPosValue(ZValues()->MaxValue());
  if (FParent->View3D())
    C->RectangleY(X0, YPos, X1, Z0, Z1);
  else
    C->Rectangle(X0, Z0, X1, Z1);
}

void TContourSeries::DrawMarks()
{
  if (!FContourMarks->AtSegments())
    TCustom3DGridSeries::DrawMarks();
}

void TContourSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  if (FContourMarks->AtSegments())
    return;
  Position.LeftTop = TPoint{CalcXPos(ValueIndex), GetVertAxis()->CalcPosValue(GetZValue(ValueIndex))};
  TCustom3DGridSeries::DrawMark(ValueIndex, Text, Position);
}

double TContourSeries::GetMarkValue(int32_t ValueIndex) const
{
  // Per-point marks are asked for every point, and points outnumber levels:
  // a point without a level of its own shows its own value.
  if (ValueIndex >= 0 && ValueIndex < FLevels->Count())
    return FLevels->Get(ValueIndex)->UpToValue();
  return TCustom3DGridSeries::GetMarkValue(ValueIndex);
}

// ---------------------------------------------------------------------------
// Legend and clicks

int32_t TContourSeries::CountLegendItems() const { return FLevels->Count() / std::max(1, LegendEvery()); }

int32_t TContourSeries::CalcLegendIndex(int32_t LegendIndex) const
{
  // Counted from the levels held, as the number of legend items is: with
  // automatic levels not yet rebuilt NumLevels may differ from it, and the
  // index would fall outside the levels.
  return FLevels->Count() - LegendIndex * std::max(1, LegendEvery()) - 1;
}

int32_t TContourSeries::LegendToValueIndex(int32_t LegendIndex) const { return CalcLegendIndex(LegendIndex); }

int32_t TContourSeries::ValueIndexToLegend(int32_t ValueIndex) const { return CalcLegendIndex(ValueIndex); }

TColor TContourSeries::LegendItemColor(int32_t LegendIndex) const
{
  if (LegendIndex < 0 || LegendIndex >= FLevels->Count())
    return SeriesColor();
  return FLevels->Get(LegendIndex)->InternalColor();
}

String TContourSeries::LegendString(int32_t LegendIndex, TLegendTextStyle Style)
{
  const int32_t I = CalcLegendIndex(LegendIndex);
  if (I < 0 || I >= FLevels->Count())
    return String();
  const TContourLevel* L = FLevels->Get(I);
  return CalcLegendString(Style, L->Text(), L->UpToValue(), I);
}

void TContourSeries::DrawLegendShape(int32_t ValueIndex, const TRect& Rect)
{
  TCanvas3D* C = FParent->InternalCanvas();
  if (!FLegendLines || Filled()) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(ValueIndex == -1 ? SeriesColor() : LegendItemColor(ValueIndex));
    TCustom3DGridSeries::DrawLegendShape(ValueIndex, Rect);
    return;
  }
  const int32_t Y = (Rect.Top + Rect.Bottom) / 2;
  if (ValueIndex == -1 || ValueIndex >= FLevels->Count()) {
    C->AssignVisiblePenColor(Pen(), SeriesColor());
  } else {
    const TContourLevel* L = FLevels->Get(ValueIndex);
    TZuzPen Temp;
    Temp.Assign(L->InternalPen());
    Temp.SetEndStyle(esFlat);
    C->AssignVisiblePenColor(&Temp, L->InternalColor());
  }
  C->DoHorizLine(Rect.Left, Rect.Right, Y);
}

int32_t TContourSeries::Clicked(int32_t X, int32_t Y)
{
  int32_t PointIndex = -1, SegmentIndex = -1;
  return FLevels->Clicked(X, Y, PointIndex, SegmentIndex);
}

// ---------------------------------------------------------------------------
// Gallery and properties

void TContourSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustom3DGridSeries::CreateSubGallery(AddSubChart);
  AddSubChart(ZuzMsg_Colors);
  AddSubChart(ZuzMsg_Positions);
  AddSubChart(ZuzMsg_Filled);
  AddSubChart(ZuzMsg_Marks);
}

void TContourSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  auto* S = dynamic_cast<TContourSeries*>(ASeries);
  if (!S) {
    TCustom3DGridSeries::SetSubGallery(ASeries, Index);
    return;
  }
  switch (Index) {
  case 2: S->SetColorEachPoint(true); break;
  case 3: S->SetYPositionLevel(true); break;
  case 4: S->SetFilled(true); break;
  case 5: S->Marks()->SetVisible(true); break;
  default: TCustom3DGridSeries::SetSubGallery(ASeries, Index); break;
  }
}

TZuzHiddenPen* TContourSeries::CellPen()
{
  if (!FCellPen)
    FCellPen = std::make_unique<TZuzHiddenPen>([this](TObject*) { Repaint(); });
  return FCellPen.get();
}

void TContourSeries::SetCellPen(TZuzPen* Value)
{
  if (Value)
    CellPen()->Assign(Value);
  else
    FCellPen.reset();
}

void TContourSeries::SetContourMarks(TContourMarks* Value) { FContourMarks->Assign(Value); }

bool TContourSeries::Filled() const { return Brush()->Style() != bsClear; }

void TContourSeries::SetFilled(bool Value)
{
  if (Value) {
    Brush()->SetStyle(bsSolid);
    return;
  }
  Brush()->SetStyle(bsClear);
  Brush()->SetImage(nullptr);
}

void TContourSeries::SetFrame(TZuzPen* Value) { FFrame->Assign(Value); }
void TContourSeries::SetLegendLines(bool Value) { SetBooleanProperty(FLegendLines, Value); }
void TContourSeries::SetLinesColor(TColor Value) { SetColorProperty(FLinesColor, Value); }
void TContourSeries::SetPointer(TSeriesPointer* Value) { FPointer->Assign(Value); }
void TContourSeries::SetYPosition(double Value) { SetDoubleProperty(FYPosition, Value); }
void TContourSeries::SetYPositionLevel(bool Value) { SetBooleanProperty(FYPositionLevel, Value); }
