#include "chart/gauges/CircularGauge.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPath.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzShape.h"
#include "chart/series/CircledSeries.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/gauges/NumericGauge.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {
using GH = TGaugeHand;
[[maybe_unused]] const TClassInfo& GaugeHandClass =
    PublishClass<GH>("TGaugeHand", "TGaugeSeriesPointer",
                     {
                         PropInt("Distance", &GH::Distance, &GH::SetDistance, 30),
                         PropInt("HorizSize", &GH::HorizSize, &GH::SetHorizSize, 5),
                         PropInt("Offset", &GH::Offset, &GH::SetOffset, 80),
                         PropFloat("Value", &GH::Value, &GH::SetValue, 0),
                     });
using HI = TGaugeHandItem;
[[maybe_unused]] const TClassInfo& GaugeHandItemClass = PublishClass<HI>(
    "TGaugeHandItem", "TCollectionItem",
    {PropObj("Format", &HI::Format, &HI::SetFormat), PropFloat("Value", &HI::Value, &HI::SetValue, 0)});
[[maybe_unused]] const TClassInfo& GaugeHandsClass = PublishClass<TGaugeHands>("TGaugeHands", "TOwnedCollection");

using CG = TCircularGauge;
[[maybe_unused]] const TClassInfo& CircularGaugeClass = PublishClass<CG>(
    "TCircularGauge", "TCustomGaugeMinMax",
    {
        PropBool("AutoPositionLinearGauge", &CG::AutoPositionLinearGauge, &CG::SetAutoPositionLinearGauge, true),
        PropBool("AutoPositionNumericGauge", &CG::AutoPositionNumericGauge, &CG::SetAutoPositionNumericGauge, true),
        PropBool("AutoValueLinearGauge", &CG::AutoValueLinearGauge, &CG::SetAutoValueLinearGauge, true),
        PropBool("AutoValueNumericGauge", &CG::AutoValueNumericGauge, &CG::SetAutoValueNumericGauge, true),
        PropObj("Center", &CG::CenterCap, &CG::SetCenter),
        PropBool("Circled", &CG::Circled, &CG::SetCircled, true),
        PropInt("DisplayRotationAngle", &CG::GetDisplayRotationAngle, &CG::SetDisplayRotationAngle, 0),
        PropInt("DisplayTotalAngle", &CG::GetDisplayTotalAngle, &CG::SetDisplayTotalAngle, 360),
        PropObj("EndPoint", &CG::EndPoint, &CG::SetEndPoint),
        PropBool("FillToSemiCircle", &CG::FillToSemiCircle, &CG::SetFillToSemicircle, true),
        PropObj("Hand", &CG::Hand, &CG::SetHand).Stored(false),
        PropInt("HandOffset", &CG::GetHandOffset, &CG::SetHandOffset, 80),
        PropObj("Hands", &CG::Hands, &CG::SetHands),
        PropBool("LabelsInside", &CG::LabelsInside, &CG::SetLabelsInside, true),
        PropInt("MinorTickDistance", &CG::MinorTickDistance, &CG::SetMinorDist, 3),
        PropBool("RotateLabels", &CG::RotateLabels, &CG::SetRotateLabels, true),
        PropFloat("RotationAngle", &CG::RotationAngle, &CG::SetRotAngle, 0),
        PropFloat("TotalAngle", &CG::TotalAngle, &CG::SetTotalAngle, 300),
    });

constexpr double CircularRad = std::numbers::pi / 180;
} // namespace

// ---- Hands --------------------------------------------------------------------------

TGaugeHand::TGaugeHand(TChartSeries* AOwner) : TGaugeSeriesPointer(AOwner)
{
  SetGaugeStyle(gpHand);
  SetHorizSize(5);
  SetVertSize(FDistance);
  Brush()->SetStyle(bsSolid);
  Brush()->InitColor(clBlack);
  // What the constructor sets is what a file read starts from, so it is
  // the default a stream compares with: a pen shown again must be written.
  Pen()->Hide();
  Pen()->DefaultVisible = false;
  Pen()->SetWidth(1);
  Gradient()->SetVisible(true);
  Gradient()->IDefVisible = true;
  Gradient()->InitDirection(gdLeftRight);
  Shadow()->InitValues(true, clBlack, 5);
}

String TGaugeHand::ClassName() const { return QStringLiteral("TGaugeHand"); }

void TGaugeHand::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TGaugeHand*>(Source)) {
    FDistance = S->FDistance;
    FOffset = S->FOffset;
    FValue = S->FValue;
  }
  TGaugeSeriesPointer::Assign(Source);
}

void TGaugeHand::SetDistance(int32_t Value)
{
  if (FDistance != Value) {
    FDistance = Value;
    Repaint();
  }
}

void TGaugeHand::SetOffset(int32_t Value)
{
  if (FOffset != Value) {
    FOffset = Value;
    Repaint();
  }
}

void TGaugeHand::SetValue(double Value)
{
  if (FValue != Value) {
    FValue = Value;
    Repaint();
  }
}

std::vector<TPoint> TGaugeHand::Outline(double Angle, const TPoint& Center, const TPoint& EndP, int32_t Off, int32_t Dx,
                                        int32_t Dy) const
{
  const double T = (Angle + 90) * CircularRad;
  const double Ux = std::cos(T), Uy = std::sin(T);
  const auto Across = [&](const TPoint& Q, double D) {
    return TPoint(Q.X - RoundInt32(D * Ux), Q.Y - RoundInt32(D * Uy));
  };
  const int32_t W = HorizSize();
  TPoint B = PointAtDistance(EndP, Center, static_cast<float>(-Off));
  B = TPoint(B.X + Dx, B.Y + Dy);
  if (Style() == psArrow) {
    TCanvas3D* C = Canvas();
    if (!C)
      return {};
    const TPointArray A = C->GetArrowPoints(50, B, TPoint(EndP.X + Dx, EndP.Y + Dy), 2 * W, VertSize());
    return std::vector<TPoint>(A.begin(), A.end());
  }
  const TPoint Tip(EndP.X + Dx, EndP.Y + Dy);
  if (Style() == psTriangle)
    return {Across(B, -W), Across(B, W), Tip};
  TPoint Q = PointAtDistance(Center, EndP, 12);
  Q = TPoint(Q.X + Dx, Q.Y + Dy);
  return {Across(B, -W), Across(B, W), Across(Q, W - 2), Tip, Across(Q, 2 - W)};
}

void TGaugeHand::Draw(double Angle, const TPoint& Center, const TPoint& EndP, int32_t Off)
{
  TCanvas3D* C = Canvas();
  if (!C)
    return;
  if (ShadowIfAny() && ShadowIfAny()->Visible()) {
    TZuzShadow* S = ShadowIfAny();
    const std::vector<TPoint> P = Outline(Angle, Center, EndP, Off, S->HorizSize(), S->VertSize());
    if (!P.empty())
      S->Draw(C, P);
  }
  PrepareCanvas(C, Color());
  const std::vector<TPoint> P = Outline(Angle, Center, EndP, Off, 0, 0);
  if (!P.empty())
    C->Polygon(P);
}

TGaugeHandItem::TGaugeHandItem(TCollection* Collection) : TCollectionItem(Collection)
{
  auto* Series = Collection ? dynamic_cast<TChartSeries*>(Collection->Owner()) : nullptr;
  FFormat = std::make_unique<TGaugeHand>(Series);
}

TGaugeHandItem::~TGaugeHandItem() = default;

String TGaugeHandItem::ClassName() const { return QStringLiteral("TGaugeHandItem"); }

void TGaugeHandItem::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TGaugeHandItem*>(Source))
    FFormat->Assign(S->FFormat.get());
  else
    TCollectionItem::Assign(Source);
}

void TGaugeHandItem::SetFormat(TGaugeHand* Value) { FFormat->Assign(Value); }

TGaugeHands::TGaugeHands(TPersistent* AOwner) : TGaugeItems(AOwner, ClassInfoFor<TGaugeHandItem>()) {}

String TGaugeHands::ClassName() const { return QStringLiteral("TGaugeHands"); }

TGaugeHandItem* TGaugeHands::Add(double AValue)
{
  auto* I = static_cast<TGaugeHandItem*>(TCollection::Add());
  TGaugeHand* H = I->Format();
  H->SetGaugeStyle(gpHand);
  H->SetColor(0x0000FF);
  H->SetTransparency(70);
  H->SetDistance(25);
  H->SetValue(AValue);
  return I;
}

// ---- The dial -------------------------------------------------------------------------

TCircularGauge::TCircularGauge(TComponent* AOwner) : TCustomGaugeMinMax(AOwner)
{
  Face()->SetShapeStyle(fosEllipse);
  GetGreenLine()->SetStartValue(0);
  GetGreenLine()->SetEndValue(70);
  GetGreenLine()->Pen()->Hide();
  GetRedLine()->SetStartValue(80);
  GetRedLine()->SetEndValue(100);
  GetRedLine()->Pen()->Hide();
  SetMinorDist(3);
  ICircled = true;
  FCenter = std::make_unique<TGaugeSeriesPointer>(this);
  FCenter->SetGaugeStyle(gpCenter);
  FCenter->SetSize(16);
  FCenter->Gradient()->SetVisible(true);
  FCenter->Gradient()->IDefVisible = true;
  FCenter->Pen()->Hide();
  FCenter->Pen()->DefaultVisible = false;
  FCenter->SetStyle(psCircle);
  FCenter->Shadow()->SetVisible(true);
  FCenter->Shadow()->DefaultVisible = true;
  FCenter->Shadow()->StartAtSize(2);
  FEndPoint = std::make_unique<TSeriesPointer>(this);
  FEndPoint->SetStyle(psCircle);
  FEndPoint->Brush()->InitColor(0xFFFFFF);
  TFramedBorder* F = GetFrame();
  F->SetDefaultCircled(true);
  F->SetWidth(6);
  const struct {
    TFrameBrush* Band;
    TColor Start, End;
  } Rings[] = {{F->OuterBrush(), 0xC0C0C0, 0x404040},
               {F->MiddleBrush(), 0x808080, 0x828282},
               {F->InnerBrush(), 0x404040, 0x808080}};
  // The rings' colours are what a chart file compares them with.
  for (const auto& R : Rings) {
    TZuzGradient* G = R.Band->Gradient();
    G->SetMidColor(0xFFFFFF);
    G->SetStartColor(R.Start);
    G->SetEndColor(R.End);
    G->IDefMid = 0xFFFFFF;
    G->IDefStart = R.Start;
    G->IDefEnd = R.End;
  }
  SetDisplayTotalAngle(360);
  SetDisplayRotationAngle(0);
}

TCircularGauge::~TCircularGauge()
{
  delete FLinearGauge;
  delete FNumericGauge;
  ReleaseAxis();
}

String TCircularGauge::ClassName() const { return QStringLiteral("TCircularGauge"); }

String TCircularGauge::GetEditorClass() const { return QStringLiteral("TCircularGaugeEditor"); }

TFramedBorder* TCircularGauge::CreateFrame()
{
  auto* F = new TCircularFrame(ParentChart());
  F->SetDefaultCircled(true);
  F->SetVisible(true);
  F->DefaultVisible = true;
  return F;
}

TCircularFrame* TCircularGauge::CircularFrame() { return dynamic_cast<TCircularFrame*>(GetFrame()); }

template <class T>
void TCircularGauge::SetCircularField(T& Field, T Value)
{
  if (Field != Value) {
    Field = Value;
    Repaint();
  }
}

void TCircularGauge::SetCenter(TGaugeSeriesPointer* Value) { FCenter->Assign(Value); }
void TCircularGauge::SetEndPoint(TSeriesPointer* Value) { FEndPoint->Assign(Value); }
void TCircularGauge::SetLabelsInside(bool Value) { SetCircularField(FLabelsInside, Value); }
void TCircularGauge::SetRotateLabels(bool Value) { SetCircularField(FRotateLabels, Value); }
void TCircularGauge::SetRotAngle(double Value) { SetCircularField(FRotAngle, Value); }
void TCircularGauge::SetFillToSemicircle(bool Value) { SetCircularField(FFillToSemiCircle, Value); }
void TCircularGauge::SetAutoPositionLinearGauge(bool Value) { SetCircularField(FAutoPositionLinear, Value); }
void TCircularGauge::SetAutoPositionNumericGauge(bool Value) { SetCircularField(FAutoPositionNumeric, Value); }
void TCircularGauge::SetAutoValueLinearGauge(bool Value) { SetCircularField(FAutoValueLinear, Value); }
void TCircularGauge::SetAutoValueNumericGauge(bool Value) { SetCircularField(FAutoValueNumeric, Value); }

void TCircularGauge::SetTotalAngle(double Value)
{
  SetCircularField(FTotalAngle, Value);
  FTotalAngle = std::clamp(FTotalAngle, 0.0, 360.0);
}

void TCircularGauge::SetCircled(bool Value)
{
  SetCircularField(FCircled, Value);
  ICircled = FCircled;
}

int32_t TCircularGauge::GetDisplayTotalAngle() { return CircularFrame() ? CircularFrame()->TotalAngle() : 360; }
int32_t TCircularGauge::GetDisplayRotationAngle() { return CircularFrame() ? CircularFrame()->RotationAngle() : 0; }

void TCircularGauge::SetDisplayTotalAngle(int32_t Value)
{
  if (TCircularFrame* F = CircularFrame())
    F->SetTotalAngle(Value);
}

void TCircularGauge::SetDisplayRotationAngle(int32_t Value)
{
  if (TCircularFrame* F = CircularFrame())
    F->SetRotationAngle(Value);
}

TChartAxis* TCircularGauge::Axis() const { return ParentChart() ? GetHorizAxis() : nullptr; }

String TCircularGauge::GetLabel(double Value) const { return FormatFloat(ValueFormat(), Value); }

void TCircularGauge::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCircularGauge*>(Source)) {
    FCenter->Assign(S->FCenter.get());
    FEndPoint->Assign(S->FEndPoint.get());
    FCircled = S->FCircled;
    ICircled = FCircled;
    // A source that has not made its hands yet still has one at 0 to give.
    SetHands(S->GetHands());
    FLabelsInside = S->FLabelsInside;
    FRotateLabels = S->FRotateLabels;
    FRotAngle = S->FRotAngle;
    FTotalAngle = S->FTotalAngle;
    FAutoPositionLinear = S->FAutoPositionLinear;
    FAutoPositionNumeric = S->FAutoPositionNumeric;
    FAutoValueLinear = S->FAutoValueLinear;
    FAutoValueNumeric = S->FAutoValueNumeric;
    SetNumericGauge(S->FNumericGauge);
    SetLinearGauge(S->FLinearGauge);
  }
  TCustomGaugeMinMax::Assign(Source);
  if (FrameIfAny())
    FrameIfAny()->SetDefaultCircled(true);
}

void TCircularGauge::SetParentChart(TCustomAxisPanel* Value)
{
  TCustomGaugeMinMax::SetParentChart(Value);
  if (ComponentState() & csDestroying)
    return;
  SetHandsParentChart();
  FCenter->SetParent(Value);
  FEndPoint->SetParent(Value);
}

void TCircularGauge::Notification(TComponent* AComponent, TOperation Operation)
{
  TCustomGaugeMinMax::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  if (AComponent == FLinearGauge)
    FLinearGauge = nullptr;
  if (AComponent == FNumericGauge)
    FNumericGauge = nullptr;
}

void TCircularGauge::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustomGaugeMinMax::CreateSubGallery(AddSubChart);
  AddSubChart(ZuzMsg_Light);
  AddSubChart(ZuzMsg_Flat);
  AddSubChart(ZuzMsg_ThemeFacts);
}

void TCircularGauge::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  TCustomGaugeMinMax::SetSubGallery(ASeries, Index);
  auto* G = dynamic_cast<TCircularGauge*>(ASeries);
  if (!G || Index < 1 || Index > 3)
    return;
  G->Face()->SetTransparent(true);
  if (Index == 2)
    G->GetFrame()->SetVisible(false);
  if (Index == 3) {
    TZuzGradient* Gr = G->GetFrame()->InnerBrush()->Gradient();
    Gr->SetStartColor(0x0062C4);
    Gr->SetMidColor(0xFFFFFF);
    Gr->SetEndColor(0x006AD5);
    Gr->SetBalance(4);
    Gr->SetVisible(true);
    Gr->SetDirection(gdRadial);
  }
}

void TCircularGauge::SetMinimum(double Value)
{
  TCustomGaugeMinMax::SetMinimum(Value);
  SetValue(std::max(Value, this->Value()));
}

void TCircularGauge::SetAxisOnce()
{
  TCustomGaugeMinMax::SetAxisOnce();
  if (TChartAxis* A = Axis()) {
    A->Title()->SetCaption(String());
    A->SetIncrement(0);
    A->LabelsFont()->SetColor(0xC0C0C0);
  }
}

// ---- Geometry --------------------------------------------------------------------------

void TCircularGauge::CalcRadius()
{
  FXRadius = (INewRect.Right - INewRect.Left) / 2;
  FYRadius = (INewRect.Bottom - INewRect.Top) / 2;
  ICenter = TPoint((INewRect.Left + INewRect.Right) / 2, (INewRect.Top + INewRect.Bottom) / 2);
}

TPoint TCircularGauge::CalcPoint(double Angle, const TPoint& Center, double XRadius, double YRadius)
{
  return TPoint(Center.X - RoundInt32(XRadius * std::cos(Angle)), Center.Y - RoundInt32(YRadius * std::sin(Angle)));
}

double TCircularGauge::ValueToAngle(double X) const
{
  // An empty range puts every value at the scale's start.
  return IStartAngle - 90 + (IRange == 0 ? 0 : X * FTotalAngle / IRange);
}

double TCircularGauge::CalcValue(double V) const
{
  const double K = IRange == 0 ? 1 : FTotalAngle / IRange;
  return (V - Minimum()) * K + IStartAngle;
}

int32_t TCircularGauge::CalcDistance(double Percent) const
{
  if (Percent < 1)
    return 0;
  double R = std::min(FXRadius, FYRadius);
  if (TChartAxis* A = Axis())
    if (A->Visible())
      R -= A->TickLength();
  return RoundInt32(Percent * R * 0.01);
}

TPoint TCircularGauge::CappedPoint(double Angle, double Percent) const
{
  if (Percent < 1)
    return ICenter;
  TPoint P = CalcPoint(Angle * CircularRad, ICenter, FXRadius, FYRadius);
  const int32_t D = CalcDistance(Percent);
  const double Far = std::hypot(P.X - ICenter.X, P.Y - ICenter.Y);
  if (Far > D)
    P = PointAtDistance(ICenter, P, static_cast<float>(Far - D));
  return P;
}

void TCircularGauge::CalcOrigRect()
{
  TCustomGaugeMinMax::CalcOrigRect();
  if (!FCircled || !ParentChart())
    return;
  INewRect = IOrigRect;
  CalcRadius();
  TCircledSeries::AdjustScreenRatio(ParentChart()->InternalCanvas(), FXRadius, FYRadius, IOrigRect,
                                    ParentChart()->Printing());
  const int32_t W = FrameIfAny() ? RoundInt32(FrameIfAny()->CalcWidth(IOrigRect)) : 0;
  INewRect = TRect(IOrigRect.Left + W, IOrigRect.Top + W, IOrigRect.Right - W, IOrigRect.Bottom - W);
  CalcRadius();
}

void TCircularGauge::SetValues()
{
  TCustomGaugeMinMax::SetValues();
  IStartAngle = (360 - FTotalAngle) * 0.5 + FRotAngle;
  CalcRadius();
}

void TCircularGauge::DoBeforeDrawValues()
{
  TCustomGaugeMinMax::DoBeforeDrawValues();
  CalcRadius();
}

// ---- Drawing ----------------------------------------------------------------------------

void TCircularGauge::DrawAllValues()
{
  TCustomGaugeMinMax::DrawAllValues();
  if (FLinearGauge) {
    if (FAutoValueLinear)
      FLinearGauge->SetValue(Value());
    FLinearGauge->CustomBounds = CalcLinearGaugeBounds();
  }
  if (FNumericGauge) {
    if (FAutoValueNumeric)
      FNumericGauge->SetValue(Value());
    FNumericGauge->CustomBounds = CalcNumericGaugeBounds();
  }
}

void TCircularGauge::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  Position.LeftTop = TPoint(CircleXCenter() - Position.Width / 2, CircleYCenter() + Position.Height * 2);
  TCustomGaugeMinMax::DrawMark(ValueIndex, Text, Position);
}

void TCircularGauge::DrawFace()
{
  TCanvas3D* C = ParentChart() ? ParentChart()->InternalCanvas() : nullptr;
  if (Face()->Visible() && C) {
    const int32_t Total = GetDisplayTotalAngle();
    if (Total >= 360)
      TCustomGaugeMinMax::DrawFace();
    else {
      std::unique_ptr<TZuzBasePath> Path = C->CreatePath();
      Path->ArcTo(INewRect.Left, INewRect.Top, INewRect.Width(), INewRect.Height(), GetDisplayRotationAngle() + 135,
                  Total);
      Path->Close();
      C->AssignBrushColor(Face()->Brush(), Face()->Color(), Face()->Color());
      Path->Draw(C);
    }
  }
  DrawColorLines();
}

void TCircularGauge::DrawColorLine(TGaugePointerRange* Range)
{
  if (!Range->Visible())
    return;
  Range->SetStartValue(std::max(Minimum(), Range->StartValue()));
  Range->SetEndValue(std::min(Maximum(), Range->EndValue()));
  if (Range->StartValue() >= Range->EndValue())
    return;
  const int32_t D = RoundInt32(Range->Position() * std::min(FXRadius, FYRadius) * 0.01);
  const TRect R(INewRect.Left + D, INewRect.Top + D, INewRect.Right - D, INewRect.Bottom - D);
  Range->Draw(CalcValue(Range->StartValue()), CalcValue(Range->EndValue()), R);
}

void TCircularGauge::DrawAxisMinorTick(const TPoint& P0, const TPoint& P1)
{
  MinorTicks()->Draw(P0, TPoint(), TPoint(), P1, TPoint(), TPoint());
}

void TCircularGauge::DrawAxis()
{
  TChartAxis* A = Axis();
  TCustomAxisPanel* Chart = ParentChart();
  TCanvas3D* C = Chart ? Chart->InternalCanvas() : nullptr;
  if (!A || !A->Visible() || !C)
    return;
  double XR = FXRadius, YR = FYRadius;
  if (A->Axis()->Visible()) {
    int32_t G = 0;
    if (AxisRanges()->Count() == 0) {
      C->AssignVisiblePen(A->Axis());
      const double S = IStartAngle + 270 - 2 * FRotAngle;
      C->Arc(INewRect, static_cast<float>(S), static_cast<float>(S + FTotalAngle));
      G = A->Axis()->Width() / 2 + 1;
    } else {
      for (int32_t I = 0; I < AxisRanges()->Count(); ++I) {
        TGaugePointerRange* R = AxisRanges()->Get(I)->Format();
        C->AssignVisiblePen(R->Pen());
        const double A0 = ValueToAngle(Maximum() - R->StartValue()) - 2 * FRotAngle;
        const double A1 = ValueToAngle(Maximum() - R->EndValue()) - 2 * FRotAngle;
        C->Arc(INewRect, static_cast<float>(A0), static_cast<float>(A0 + (A1 - A0)));
        G = std::max(G, R->Pen()->Width() / 2 + 1);
      }
    }
    XR -= G;
    YR -= G;
  }

  TChartAxisTitle* Title = A->Title();
  if (Title->Visible() && !Title->Caption().isEmpty()) {
    Title->CalcBounds(Chart);
    const int32_t W = Title->Width(), H = Title->Height();
    Title->MoveTo(CircleXCenter() - RoundInt32(W * 0.5 + XR / 2.5), CircleYCenter() - RoundInt32(H * 0.5));
    Title->Draw(Chart, Title->ShapeBounds, 0, 0);
  }

  double Incr = A->Increment();
  C->AssignFont(A->LabelsFont());
  const double ArcLength = std::sqrt((XR * XR + YR * YR) * 0.5) * FTotalAngle * CircularRad;
  if (Incr == 0) {
    A->SetMinMax(Minimum(), Maximum());
    A->IAxisSize = RoundInt32(ArcLength);
    A->AdjustMaxMin();
    Incr = std::max(A->CalcIncrement(), (Maximum() - Minimum()) / 1000);
  }
  Incr = std::abs(Incr);
  // A tick closer than a pixel to the next along the arc cannot be drawn:
  // a finer increment would only make the loops endless.
  if (IRange != 0 && Incr != 0 && ArcLength >= 1 && Incr * ArcLength < std::abs(IRange))
    Incr = std::abs(IRange) / ArcLength;

  if (A->Ticks()->Visible() || A->Labels()) {
    A->SetTickLength(Ticks()->VertSize());
    A->Ticks()->Assign(Ticks()->Pen());
    C->AssignVisiblePen(A->Ticks());
    const double Tl = A->TickLength();
    const double Rix = XR - Tl, Riy = YR - Tl;
    const int32_t Lh = A->Labels() ? C->TextHeight(QStringLiteral("W")) : 0;
    if (IRange != 0 && Incr != 0) {
      const bool Full = FTotalAngle >= 360;
      const double W = Ticks()->HorizSize();
      for (double H = 0; Full ? H < IRange : H <= IRange; H += Incr) {
        const double Theta = ValueToAngle(H);
        const double T = Theta * CircularRad;
        DrawAxisTick(CalcPoint(T, ICenter, Rix, Riy), CalcPoint((Theta + 0.1 * W) * CircularRad, ICenter, Rix, Riy),
                     CalcPoint((Theta - 0.1 * W) * CircularRad, ICenter, Rix, Riy), CalcPoint(T, ICenter, XR, YR),
                     CalcPoint((Theta + 0.2 * W) * CircularRad, ICenter, XR, YR),
                     CalcPoint((Theta - 0.2 * W) * CircularRad, ICenter, XR, YR));
        if (!A->Labels())
          continue;
        const String Text = GetLabel(H + Minimum());
        C->SetBackMode(cbmTransparent);
        C->AssignFont(A->LabelsFont());
        C->SetTextAlign(TA_CENTER);
        if (FRotateLabels) {
          const TPoint P = FLabelsInside ? CalcPoint(T, ICenter, Rix - Lh * 0.25, Riy - Lh * 0.25)
                                         : CalcPoint(T, ICenter, XR + Lh, YR + Lh);
          C->RotateLabel(P.X, P.Y, Text, 90 - Theta);
        } else {
          TPoint P = FLabelsInside ? CalcPoint(T, ICenter, Rix - Lh * 0.5, Riy - Lh * 0.5)
                                   : CalcPoint(T, ICenter, XR + Lh, YR + Lh * 0.5);
          P.Y -= Lh / 2;
          C->TextOut(P.X, P.Y, Text);
        }
        C->AssignVisiblePen(A->Ticks());
      }
    }
  }

  const int32_t N = A->MinorTickCount();
  if (IRange != 0 && MinorTicks()->Visible() && N > 0 && Incr != 0) {
    A->SetMinorTickLength(MinorTicks()->VertSize());
    A->MinorTicks()->Assign(MinorTicks()->Pen());
    C->AssignVisiblePen(A->MinorTicks());
    const double Ml = A->MinorTickLength();
    const double Dist = MinorTickDistance();
    const double Step = Incr / (N + 1);
    double H = 0;
    do {
      for (int32_t J = 1; J <= N; ++J) {
        const double T = ValueToAngle(J * Step + H) * CircularRad;
        const TPoint P1 = CalcPoint(T, ICenter, XR - Dist, YR - Dist);
        const TPoint P0 = CalcPoint(T, ICenter, XR - Ml - Dist, YR - Ml - Dist);
        DrawAxisMinorTick(P0, P1);
      }
      H += Incr;
    } while (Maximum() - Minimum() - Incr >= H);
  }
}

void TCircularGauge::DrawHand()
{
  TGaugeHands* Hs = GetHands();
  if (Hs->Count() > 0)
    Hs->Get(0)->Format()->SetValue(Value());
  for (int32_t I = 0; I < Hs->Count(); ++I)
    DrawOneHand(Hs->Get(I)->Format());
  DrawCenter();
}

void TCircularGauge::DrawOneHand(TGaugeHand* H)
{
  const double Theta = ValueToAngle(H->Value() - Minimum());
  const TPoint E = CappedPoint(Theta, 95);
  if (H->Visible()) {
    H->ChangeVertSize(std::max(CalcDistance(100 - H->Offset()), 1));
    const int32_t Off = CalcDistance(H->Distance());
    H->Draw(Theta, ICenter, CappedPoint(Theta, H->Offset()), Off);
  }
  DrawEnd(E);
}

void TCircularGauge::DrawCenter()
{
  TCanvas3D* C = ParentChart() ? ParentChart()->InternalCanvas() : nullptr;
  if (!FCenter->Visible() || !C)
    return;
  FCenter->Gradient()->SetAngle(RoundInt32(CalcValue(Value())) + 90);
  FCenter->PrepareCanvas(C, FCenter->Color());
  FCenter->DrawPointer(C, false, CircleXCenter(), CircleYCenter(), FCenter->HorizSize(), FCenter->VertSize(),
                       FCenter->Color(), FCenter->Style());
}

void TCircularGauge::DrawEnd(const TPoint& P)
{
  TCanvas3D* C = ParentChart() ? ParentChart()->InternalCanvas() : nullptr;
  if (!FEndPoint->Visible() || !C)
    return;
  FEndPoint->PrepareCanvas(C, FEndPoint->Color());
  FEndPoint->DrawPointer(C, false, P.X, P.Y, FEndPoint->HorizSize(), FEndPoint->VertSize(), FEndPoint->Color(),
                         FEndPoint->Style());
}

void TCircularGauge::SetGaugePalette(const TColor* Colors, int32_t High)
{
  TCustomGaugeMinMax::SetGaugePalette(Colors, High);
  if (!FHands)
    return;
  for (int32_t I = 0; I < FHands->Count(); ++I) {
    TGaugeHand* H = FHands->Get(I)->Format();
    H->Pen()->SetColor(GetPaletteColor(12));
    H->Gradient()->SetEndColor(GetPaletteColor(13));
    H->Gradient()->SetMidColor(GetPaletteColor(14));
    H->Gradient()->SetStartColor(GetPaletteColor(15));
  }
}

// ---- Hands of the dial ---------------------------------------------------------------

TGaugeHands* TCircularGauge::GetHands()
{
  if (!FHands) {
    FHands = std::make_unique<TGaugeHands>(this);
    FHands->Add(0)->Format()->SetParent(ParentChart());
  }
  return FHands.get();
}

void TCircularGauge::SetHands(TGaugeHands* Value)
{
  GetHands()->Assign(Value);
  SetHandsParentChart();
}

void TCircularGauge::SetHandsParentChart()
{
  TGaugeHands* Hs = GetHands();
  for (int32_t I = 0; I < Hs->Count(); ++I)
    Hs->Get(I)->Format()->SetParent(ParentChart());
}

TGaugeHand* TCircularGauge::GetHand()
{
  TGaugeHands* Hs = GetHands();
  if (Hs->Count() == 0)
    Hs->Add(0)->Format()->SetParent(ParentChart());
  return Hs->Get(0)->Format();
}

void TCircularGauge::SetHand(TGaugeHand* Value)
{
  if (GetHands()->Count() > 0)
    GetHands()->Get(0)->Format()->Assign(Value);
}

// ---- Embedded gauges ---------------------------------------------------------------------

void TCircularGauge::Embed(TCustomGauge* G)
{
  TCustomAxisPanel* C = ParentChart();
  G->IInternalUse = true;
  if (C) {
    TChartAxis* H = C->CustomAxes()->Add();
    H->SetHorizontal(true);
    TChartAxis* V = C->CustomAxes()->Add();
    V->SetHorizontal(false);
    G->SetCustomHorizAxis(H);
    G->SetCustomVertAxis(V);
  }
  G->SetActive(false);
  G->FreeNotification(this);
}

TLinearGauge* TCircularGauge::GetLinearGauge()
{
  if (!FLinearGauge) {
    TCustomAxisPanel* C = ParentChart();
    auto* G = new TLinearGauge(C ? static_cast<TComponent*>(C) : Owner());
    G->SetParentChart(C);
    Embed(G);
    G->SetHorizontal(false);
    if (TChartAxis* A = G->Axis()) {
      A->Title()->SetVisible(false);
      A->LabelsFont()->SetSize(7);
      A->LabelsFont()->SetColor(GetPaletteColor(16));
    }
    G->GetRedLine()->SetVisible(false);
    G->GetGreenLine()->SetVisible(false);
    G->GetFrame()->SetVisible(false);
    G->Face()->SetTransparent(true);
    G->MaxValueIndicator()->SetVisible(false);
    FLinearGauge = G;
    G->CustomBounds = CalcLinearGaugeBounds();
  }
  return FLinearGauge;
}

TNumericGauge* TCircularGauge::GetNumericGauge()
{
  if (!FNumericGauge) {
    TCustomAxisPanel* C = ParentChart();
    auto* G = new TNumericGauge(C ? static_cast<TComponent*>(C) : Owner());
    G->SetParentChart(C);
    Embed(G);
    // Only the value figure remains.
    while (G->Markers()->Count() > 1)
      delete G->Markers()->Get(G->Markers()->Count() - 1);
    G->ValueMarker()->Shape()->Font()->SetSize(12);
    FNumericGauge = G;
    G->CustomBounds = CalcNumericGaugeBounds();
  }
  return FNumericGauge;
}

void TCircularGauge::SetLinearGauge(TLinearGauge* Value)
{
  if (Value)
    GetLinearGauge()->Assign(Value);
  else {
    delete FLinearGauge;
    FLinearGauge = nullptr;
  }
}

void TCircularGauge::SetNumericGauge(TNumericGauge* Value)
{
  if (Value)
    GetNumericGauge()->Assign(Value);
  else {
    delete FNumericGauge;
    FNumericGauge = nullptr;
  }
}

int32_t TCircularGauge::WrittenIndex(const TChartSeries* S) const
{
  if (!S || !ParentChart())
    return -1;
  int32_t Index = 0;
  for (TChartSeries* Each : ParentChart()->SeriesList().Items()) {
    if (Each == S)
      return Index;
    if (!Each->DontSerialize)
      ++Index;
  }
  return -1;
}

void TCircularGauge::DefineProperties(TFiler* Filer)
{
  TCustomGaugeMinMax::DefineProperties(Filer);
  const auto Define = [this, Filer](const char* Name, TChartSeries* Gauge, int32_t& ReadIndex) {
    const int32_t Index = WrittenIndex(Gauge);
    Filer->DefineProperty(
        QString::fromLatin1(Name), [&ReadIndex](TReader& Reader) { ReadIndex = Reader.ReadInteger(); },
        [Index](TWriter& Writer) { Writer.WriteInteger(Index); }, Index >= 0);
  };
  Define("NumericGaugeIndex", FNumericGauge, IReadNumericIndex);
  Define("LinearGaugeIndex", FLinearGauge, IReadLinearIndex);
}

template <class T>
void TCircularGauge::Reembed(T*& Field, int32_t Index)
{
  TCustomAxisPanel* C = ParentChart();
  // The index comes from a file: a gauge of another kind, this dial or
  // one already embedded elsewhere is left as it is.
  if (!C || Index < 0 || Index >= C->SeriesCount() || Field)
    return;
  auto* G = dynamic_cast<T*>(C->GetSeries(Index));
  if (!G || G->IInternalUse)
    return;
  G->IInternalUse = true;
  G->FreeNotification(this);
  Field = G;
}

void TCircularGauge::Loaded()
{
  TCustomGaugeMinMax::Loaded();
  Reembed(FNumericGauge, std::exchange(IReadNumericIndex, -1));
  Reembed(FLinearGauge, std::exchange(IReadLinearIndex, -1));
}

TRect TCircularGauge::CalcLinearGaugeBounds() const
{
  if (!FAutoPositionLinear)
    return FLinearGauge ? FLinearGauge->CustomBounds : TRect();
  const int32_t W = INewRect.Width(), H = INewRect.Height();
  const int32_t Cx = ICenter.X, Cy = ICenter.Y;
  if (FLinearGauge && FLinearGauge->Horizontal()) {
    const int32_t Wd = W / 7;
    return TRect(Cx - Wd, Cy + RoundInt32(H / 2.9), Cx + Wd, Cy + RoundInt32(H / 2.15));
  }
  const int32_t Wd = W / 10;
  return TRect(Cx - Wd, Cy + RoundInt32(H / 5.0), Cx + Wd, Cy + RoundInt32(H * 0.5));
}

TRect TCircularGauge::CalcNumericGaugeBounds() const
{
  if (!FAutoPositionNumeric)
    return FNumericGauge ? FNumericGauge->CustomBounds : TRect();
  const int32_t W = INewRect.Width(), H = INewRect.Height();
  const int32_t Wd = W / 8;
  return TRect(ICenter.X - Wd, ICenter.Y + RoundInt32(H / 2.75), ICenter.X + Wd, ICenter.Y + RoundInt32(H / 2.15));
}
