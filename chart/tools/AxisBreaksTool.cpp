#include "chart/tools/AxisBreaksTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzProCo.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/DateTime.h"
#include "rtl/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

const TEnumInfo AxisBreakStyleInfo("TAxisBreakStyle", {"tabSmallZigZag", "tabZigZag", "tabLine", "tabNone"});

[[maybe_unused]] const TClassInfo& AxisBreakClass =
    PublishClass<TAxisBreak>("TAxisBreak", "TCollectionItem",
                             {
                                 PropEnum("AxisBreakStyle", &TAxisBreak::AxisBreakStyle, &TAxisBreak::SetAxisBreakStyle,
                                          AxisBreakStyleInfo, tabZigZag),
                                 PropBool("Enabled", &TAxisBreak::Enabled, &TAxisBreak::SetEnabled, true),
                                 PropFloat("EndValue", &TAxisBreak::EndValue, &TAxisBreak::SetEndValue),
                                 PropFloat("StartValue", &TAxisBreak::StartValue, &TAxisBreak::SetStartValue),
                             });

[[maybe_unused]] const TClassInfo& AxisBreaksClass = PublishClass<TAxisBreaks>("TAxisBreaks", "TOwnedCollection");

// ScaleAdjustment is declared with default 0 but starts at 1e-07, so it is
// always written.
[[maybe_unused]] const TClassInfo& AxisBreaksToolClass = PublishClass<TAxisBreaksTool>(
    "TAxisBreaksTool", "TZuzCustomToolAxis",
    {
        TAxisBreaksTool::PublishedAxis(),
        PropObj("Brush", &TAxisBreaksTool::Brush, &TAxisBreaksTool::SetBrush),
        PropObj("Breaks", &TAxisBreaksTool::Breaks, &TAxisBreaksTool::SetBreaks),
        PropFloat("ScaleAdjustment", &TAxisBreaksTool::ScaleAdjustment, &TAxisBreaksTool::SetScaleAdjustment, 0),
        PropInt("GapSize", &TAxisBreaksTool::GapSize, &TAxisBreaksTool::SetGapSize, 5),
        // The switch is not stored with this tool: a chart read back has
        // its breaks in force.
        PropBool("Active", &TAxisBreaksTool::Active, &TAxisBreaksTool::SetActive, true).Stored(false),
    });

int32_t AxisBreaksClamp(double V) { return static_cast<int32_t>(std::clamp(V, -32767.0, 32767.0)); }

} // namespace

// ---------------------------------------------------------------- break

TAxisBreak::TAxisBreak(TCollection* ACollection) : TCollectionItem(ACollection) {}

TAxisBreak::~TAxisBreak() { TLeaveTellingCollection::ItemFreed(this); }

String TAxisBreak::ClassName() const { return QStringLiteral("TAxisBreak"); }

void TAxisBreak::Assign(TPersistent* Source)
{
  if (auto* B = dynamic_cast<TAxisBreak*>(Source)) {
    FStyle = B->FStyle;
    FEnabled = B->FEnabled;
    FEndValue = B->FEndValue;
    FStartValue = B->FStartValue;
    Changed();
    return;
  }
  TCollectionItem::Assign(Source);
}

void TAxisBreak::Changed()
{
  if (auto* C = dynamic_cast<TAxisBreaks*>(Collection()); C && C->ITool)
    C->ITool->Repaint();
}

void TAxisBreak::SetAxisBreakStyle(TAxisBreakStyle Value)
{
  if (FStyle != Value) {
    FStyle = Value;
    Changed();
  }
}

void TAxisBreak::SetEnabled(bool Value)
{
  if (FEnabled != Value) {
    FEnabled = Value;
    Changed();
  }
}

void TAxisBreak::SetEndValue(double Value)
{
  if (FEndValue != Value) {
    FEndValue = Value;
    Changed();
  }
}

void TAxisBreak::SetStartValue(double Value)
{
  if (FStartValue != Value) {
    FStartValue = Value;
    Changed();
  }
}

// ---------------------------------------------------------------- breaks

TAxisBreaks::TAxisBreaks(TAxisBreaksTool* ATool)
    : TLeaveTellingCollection(ATool, ClassInfoFor<TAxisBreak>()), ITool(ATool)
{
}

String TAxisBreaks::ClassName() const { return QStringLiteral("TAxisBreaks"); }

TAxisBreak* TAxisBreaks::Add(double AStart, double AEnd)
{
  auto* B = static_cast<TAxisBreak*>(TCollection::Add());
  B->SetStartValue(AStart);
  B->SetEndValue(AEnd);
  return B;
}

TAxisBreak* TAxisBreaks::Items(int32_t Index) const { return static_cast<TAxisBreak*>(TCollection::Items(Index)); }

void TAxisBreaks::SetItems(int32_t Index, TAxisBreak* Value) { TCollection::SetItems(Index, Value); }

void TAxisBreaks::Update(TCollectionItem* Item)
{
  TLeaveTellingCollection::Update(Item);
  if (ITool)
    ITool->Repaint();
}

// ---------------------------------------------------------------- tool

TAxisBreaksTool::TAxisBreaksTool(TComponent* AOwner) : TZuzCustomToolAxis(AOwner)
{
  FBreaks = std::make_unique<TAxisBreaks>(this);
  Pen()->SetEndStyle(esFlat);
}

TAxisBreaksTool::~TAxisBreaksTool()
{
  // A chart that went first has forgotten the tool; its axes went with it.
  if (ParentChart()) {
    SetAxis(nullptr);
    SetParentChart(nullptr);
  }
  FBreaks->Clear();
}

String TAxisBreaksTool::ClassName() const { return QStringLiteral("TAxisBreaksTool"); }
String TAxisBreaksTool::Description() const { return ZuzMsg_AxisBreaksTool; }
String TAxisBreaksTool::LongDescription() const { return ZuzMsg_AxisBreaksToolDesc; }
String TAxisBreaksTool::GetEditorClass() const { return QStringLiteral("TAxisBreaksEditor"); }

void TAxisBreaksTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TAxisBreaksTool*>(Source)) {
    FBreaks->Assign(T->FBreaks.get());
    FGapSize = T->FGapSize;
  }
  TZuzCustomToolAxis::Assign(Source);
}

void TAxisBreaksTool::SetBreaks(TAxisBreaks* Value)
{
  if (Value)
    FBreaks->Assign(Value);
}

bool TAxisBreaksTool::PixelsRise() const
{
  TChartAxis* A = Axis();
  return A && A->Horizontal() != A->Inverted();
}

void TAxisBreaksTool::UnhookAxis()
{
  TChartAxis* Old = IHookedAxis;
  if (!Old)
    return;
  IHookedAxis = nullptr;
  Old->SetPositionHook({});
  Old->SetPositionPointHook({});
  Old->OnCalcMaxLabel = nullptr;
  Old->OnDrawAxis = nullptr;
  Old->OnNextLabelValue = nullptr;
  Old->Items()->IDrawAll = false;
  Old->IGapSize = 0;
  UnhookSeriesMarks();
}

void TAxisBreaksTool::SetAxis(TChartAxis* Value)
{
  if (Value == IHookedAxis) {
    TZuzCustomToolAxis::SetAxis(Value);
    return;
  }
  UnhookAxis();
  TZuzCustomToolAxis::SetAxis(Value);
  if (!Value)
    return;
  IHookedAxis = Value;
  Value->OnCalcMaxLabel = [this](TChartAxis* Sender, int32_t, double& LabelValue, bool&) {
    LabelValue = 0;
    // Switched off, the tool leaves no gaps in the axis' length either.
    if (Active())
      LabelValue = TotalLength(Sender->Minimum(), Sender->Maximum());
    else
      Sender->IGapSize = 0;
  };
  Value->OnDrawAxis = [this](TObject* Sender) { AxisDrawLine(static_cast<TChartAxis*>(Sender)); };
  Value->OnNextLabelValue = [this](TChartAxis*, double& V) { CheckNextLabelValue(V); };
  Value->SetPositionHook([this](double V) { return CalcBreaks(V); });
  Value->SetPositionPointHook([this](int32_t Pixel) { return AdjustCalcPosPoint(Pixel); });
  HookSeriesMarks(Value->ParentChart());
  Value->Items()->IDrawAll = true;
}

void TAxisBreaksTool::ForgetAxis(const TChartAxis* Gone)
{
  // The axis is going: its hooks go with it.
  if (!Gone || Gone == IHookedAxis) {
    IHookedAxis = nullptr;
    UnhookSeriesMarks();
  }
  TZuzCustomToolAxis::ForgetAxis(Gone);
}

void TAxisBreaksTool::HookSeriesMarks(TCustomAxisPanel* Chart)
{
  if (!Chart)
    return;
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I) {
    TChartSeries* S = Chart->GetSeries(I);
    if (IOldMarkText.count(S))
      continue;
    IOldMarkText[S] = S->OnGetMarkText;
    S->OnGetMarkText = [this](TChartSeries* Sender, int32_t Index, String& Text) { GetMarkText(Sender, Index, Text); };
  }
}

void TAxisBreaksTool::UnhookSeriesMarks()
{
  TCustomAxisPanel* Chart = ParentChart();
  // Series freed meanwhile are no longer on the chart and are left alone;
  // a chart being freed has none left.
  if (Chart && !(Chart->ComponentState() & csDestroying))
    for (int32_t I = 0; I < Chart->SeriesCount(); ++I) {
      TChartSeries* S = Chart->GetSeries(I);
      if (auto It = IOldMarkText.find(S); It != IOldMarkText.end())
        S->OnGetMarkText = It->second;
    }
  IOldMarkText.clear();
}

void TAxisBreaksTool::SetParentChart(TCustomAxisPanel* Value)
{
  if (Value == ParentChart()) {
    TZuzCustomToolAxis::SetParentChart(Value);
    return;
  }
  if (IHookedChart && IHookedChart == ParentChart()) {
    TAxisBreaksTool* Next = nullptr;
    bool Others = false;
    for (TZuzCustomTool* T : IHookedChart->Tools().Items())
      if (auto* B = dynamic_cast<TAxisBreaksTool*>(T); B && B != this) {
        Others = true;
        if (B->IHookedChart == IHookedChart && B->IPrevInChain == this)
          Next = B;
      }
    if (Next) {
      // A tool that joined later saved this one's handlers: it takes the
      // ones this tool saved, so that none of a freed tool is left.
      Next->IOldLabel = IOldLabel;
      Next->IOldAxisAllowScroll = IOldAxisAllowScroll;
      Next->IPrevInChain = IPrevInChain;
    } else {
      IHookedChart->OnGetAxisLabel = IOldLabel;
      if (auto* C = dynamic_cast<TCustomChart*>(IHookedChart))
        C->OnAllowScroll = IOldAxisAllowScroll;
    }
    // Another breaks tool staying on the chart still needs its points
    // inside breaks handed to their series.
    if (!Others)
      IHookedChart->OnDrawValue = nullptr;
  }
  IOldLabel = nullptr;
  IOldAxisAllowScroll = nullptr;
  IHookedChart = nullptr;
  IPrevInChain = nullptr;
  TZuzCustomToolAxis::SetParentChart(Value);
  if (!Value)
    return;
  // The breaks tool whose handlers this one saves: the last of those on
  // the chart that no other has saved.
  for (TZuzCustomTool* T : Value->Tools().Items())
    if (auto* B = dynamic_cast<TAxisBreaksTool*>(T); B && B != this && B->IHookedChart == Value) {
      bool Saved = false;
      for (TZuzCustomTool* U : Value->Tools().Items())
        if (auto* C = dynamic_cast<TAxisBreaksTool*>(U); C && C != this && C->IHookedChart == Value)
          Saved = Saved || C->IPrevInChain == B;
      if (!Saved)
        IPrevInChain = B;
    }
  IHookedChart = Value;
  IOldLabel = Value->OnGetAxisLabel;
  // The previous label handler rests while the tool is attached.
  Value->OnGetAxisLabel = [this](TChartAxis* Sender, TChartSeries*, int32_t, String& Text) {
    ChartGetAxisLabel(Sender, Text);
  };
  if (auto* C = dynamic_cast<TCustomChart*>(Value)) {
    IOldAxisAllowScroll = C->OnAllowScroll;
    C->OnAllowScroll = [this](TChartAxis* Sender, double& AMin, double& AMax, bool& Allow) {
      AxisBreakDoAllowScroll(Sender, AMin, AMax, Allow);
    };
  }
  Value->OnDrawValue = &TAxisBreaksTool::DrawValue;
}

int32_t TAxisBreaksTool::BreakSizeUpTo(double Value) const
{
  TChartAxis* A = Axis();
  if (!A)
    return 0;
  const double Min = A->Minimum();
  int32_t Result = 0;
  for (int32_t I = 0; I < FBreaks->Count(); ++I) {
    const TAxisBreak* B = FBreaks->Items(I);
    if (!B->InForce() || Value <= B->StartValue())
      continue;
    double L = 0;
    if (B->StartValue() > Min)
      L = Value < B->EndValue() ? Value - B->StartValue() : B->EndValue() - B->StartValue();
    else if (B->EndValue() <= Min)
      L = 0;
    else
      L = Value < B->EndValue() ? Value - B->StartValue() : B->EndValue() - Min;
    if (L <= 0)
      continue;
    const int32_t Size = std::abs(A->CalcSizeValue(L));
    Result += A->Inverted() ? FGapSize - Size : Size - FGapSize;
  }
  return Result;
}

int32_t TAxisBreaksTool::CalcBreaks(double Value) const
{
  TChartAxis* A = Axis();
  const bool Breaking = Active() && HasBreaks();
  // A value inside a break lands where the break's end does, at the far
  // side of the gap: computed from the end itself, all of the break's
  // values share one pixel instead of wandering by a pixel of rounding,
  // so that every pixel maps back to a value that maps to it again.
  if (Breaking)
    for (int32_t Pass = 0; Pass < FBreaks->Count(); ++Pass) {
      bool Moved = false;
      for (int32_t I = 0; I < FBreaks->Count(); ++I)
        if (const TAxisBreak* B = FBreaks->Items(I); B->InForce() && B->StartValue() < Value && Value < B->EndValue()) {
          Value = B->EndValue();
          Moved = true;
        }
      if (!Moved)
        break;
    }
  const bool Old = A->IUseZuzMaxPixelPos;
  A->IUseZuzMaxPixelPos = false;
  double P = A->OwnCalcPosValue(Value);
  A->IUseZuzMaxPixelPos = Old;
  if (Breaking) {
    if (A->Horizontal())
      P -= BreakSizeUpTo(Value);
    else
      P += BreakSizeUpTo(Value);
  }
  return AxisBreaksClamp(P);
}

double TAxisBreaksTool::AdjustCalcPosPoint(int32_t Pixel) const
{
  TChartAxis* A = Axis();
  const double Plain = A->OwnCalcPosPoint(Pixel);
  if (!Active() || !HasBreaks())
    return Plain;
  // The forward mapping is the axis' own one shifted by a constant number
  // of pixels between two consecutive break ends, and flat inside a break.
  // Each stretch is undone on its own, so that pixel to value is the
  // inverse of value to pixel whichever way the pixels run.
  std::vector<double> Ends;
  for (int32_t I = 0; I < FBreaks->Count(); ++I)
    if (const TAxisBreak* B = FBreaks->Items(I); B->InForce()) {
      Ends.push_back(std::min(B->StartValue(), B->EndValue()));
      Ends.push_back(std::max(B->StartValue(), B->EndValue()));
    }
  if (Ends.empty())
    return Plain;
  std::sort(Ends.begin(), Ends.end());
  Ends.erase(std::unique(Ends.begin(), Ends.end()), Ends.end());
  const auto InsideBreak = [this](double V) {
    for (int32_t I = 0; I < FBreaks->Count(); ++I)
      if (const TAxisBreak* B = FBreaks->Items(I); B->InForce() && B->StartValue() < V && V < B->EndValue())
        return true;
    return false;
  };
  const double PixelValue = std::fabs(A->OwnCalcPosPoint(Pixel + 1) - Plain);
  const double Span = Ends.back() - Ends.front();
  const double Reach = std::max({Span, std::fabs(A->Maximum() - A->Minimum()), 1.0});
  double Best = Plain;
  int32_t BestMiss = std::numeric_limits<int32_t>::max();
  for (size_t K = 0; K <= Ends.size(); ++K) {
    const double Lo = K == 0 ? Ends.front() - Reach * 4 : Ends[K - 1];
    const double Hi = K == Ends.size() ? Ends.back() + Reach * 4 : Ends[K];
    const double Mid = (Lo + Hi) / 2;
    if (InsideBreak(Mid))
      continue;
    const int32_t Shift = CalcBreaks(Mid) - A->OwnCalcPosValue(Mid);
    const double V = A->OwnCalcPosPoint(Pixel - Shift);
    if (V >= Lo - PixelValue && V <= Hi + PixelValue)
      return ExactPixelValue(std::clamp(V, K == 0 ? V : Lo, K == Ends.size() ? V : Hi), Pixel, PixelValue);
    // A pixel inside a gap: the stretch end drawn nearest to it.
    for (const double End : {Lo, Hi}) {
      const int32_t Miss = std::abs(CalcBreaks(End) - Pixel);
      if (Miss < BestMiss) {
        BestMiss = Miss;
        Best = End;
      }
    }
  }
  return Best;
}

double TAxisBreaksTool::ExactPixelValue(double V, int32_t Pixel, double PixelValue) const
{
  // Both ways round to whole pixels, and a break's length in pixels is
  // rounded on its own: a value a hair away may be the one that maps back
  // to Pixel. The mapping is monotonic, so a short bisection finds it.
  if (CalcBreaks(V) == Pixel)
    return V;
  const int32_t Sign = PixelsRise() ? 1 : -1;
  double Lo = V - 3 * PixelValue, Hi = V + 3 * PixelValue;
  if (Sign * CalcBreaks(Lo) > Sign * Pixel || Sign * CalcBreaks(Hi) < Sign * Pixel)
    return V;
  for (int I = 0; I < 60; ++I) {
    const double Mid = (Lo + Hi) / 2;
    if (Sign * CalcBreaks(Mid) < Sign * Pixel)
      Lo = Mid;
    else
      Hi = Mid;
  }
  return CalcBreaks(Hi) == Pixel ? Hi : V;
}

double TAxisBreaksTool::TotalLength(double AFrom, double ATo)
{
  double Total = 0;
  int32_t Count = 0;
  for (int32_t I = 0; I < FBreaks->Count(); ++I) {
    const TAxisBreak* B = FBreaks->Items(I);
    if (B->StartValue() > AFrom && B->EndValue() < ATo) {
      Total += B->EndValue() - B->StartValue();
      ++Count;
    }
  }
  if (Axis())
    Axis()->IGapSize = Count * FGapSize;
  return Total;
}

void TAxisBreaksTool::AxisDrawLine(TChartAxis* Sender)
{
  const int32_t First = Sender->IStartPos, Last = Sender->IEndPos;
  if (!Active() || !HasBreaks()) {
    Sender->DrawLineSegment(First, Last);
    return;
  }
  // Every gap is left out of the line, whichever way the breaks are listed
  // and the pixels run.
  std::vector<std::pair<int32_t, int32_t>> Gaps;
  const bool Rise = PixelsRise();
  for (int32_t I = 0; I < FBreaks->Count(); ++I) {
    const TAxisBreak* B = FBreaks->Items(I);
    if (!B->InForce() || B->StartValue() > Sender->Maximum())
      continue;
    const int32_t P = Sender->CalcPosValue(B->StartValue());
    if (P < First || P > Last)
      continue;
    Gaps.emplace_back(Rise ? P : P - FGapSize, Rise ? P + FGapSize : P);
  }
  std::sort(Gaps.begin(), Gaps.end());
  int32_t Start = First;
  for (const auto& [GapStart, GapEnd] : Gaps) {
    if (GapStart > Start)
      Sender->DrawLineSegment(Start, GapStart);
    Start = std::max(Start, GapEnd);
  }
  if (Start < Last)
    Sender->DrawLineSegment(Start, Last);
}

void TAxisBreaksTool::CheckNextLabelValue(double& Value)
{
  TChartAxis* A = Axis();
  if (!A || Value > A->Maximum())
    return;
  for (int32_t I = 0; I < FBreaks->Count(); ++I) {
    const TAxisBreak* B = FBreaks->Items(I);
    if (B->EndValue() < Value)
      break;
    if (B->InForce() && B->StartValue() < Value && Value < B->EndValue() && B->StartValue() > A->Minimum())
      Value = B->StartValue();
  }
}

void TAxisBreaksTool::ChartGetAxisLabel(TChartAxis* Sender, String& LabelText)
{
  if (!Active() || Sender != Axis() || LabelText.isEmpty())
    return;
  double V = 0;
  if (Sender->IsDateTime()) {
    TDateTime D = 0;
    if (!TryStrToDateTime(LabelText, D))
      return;
    V = D;
  } else if (!TryStrToFloat(LabelText, V))
    return;
  for (int32_t I = 0; I < FBreaks->Count(); ++I) {
    const TAxisBreak* B = FBreaks->Items(I);
    if (B->InForce() && B->StartValue() < V && V <= B->EndValue()) {
      LabelText.clear();
      return;
    }
  }
}

void TAxisBreaksTool::AxisBreakDoAllowScroll(TChartAxis* Sender, double& AMin, double& AMax, bool& AllowScroll)
{
  if (IOldAxisAllowScroll)
    IOldAxisAllowScroll(Sender, AMin, AMax, AllowScroll);
  if (!Active() || !AllowScroll || Sender != Axis())
    return;
  const bool Forward = AMin > Sender->Minimum();
  for (int32_t I = 0; I < FBreaks->Count(); ++I) {
    const TAxisBreak* B = FBreaks->Items(I);
    const double Limit = Forward ? B->EndValue() + FScaleAdjustment : B->StartValue() - FScaleAdjustment;
    if (Sender->MinimumOffset() != 0 && B->Enabled() && B->StartValue() < AMin && AMin < B->EndValue())
      AMin = Limit;
    if (Sender->MaximumOffset() != 0 && B->Enabled() && B->StartValue() < AMax && AMax < B->EndValue())
      AMax = Limit;
  }
}

void TAxisBreaksTool::GetMarkText(TChartSeries* Sender, int32_t ValueIndex, String& MarkText)
{
  if (!Active() || !Sender->MandatoryValueList)
    return;
  const double V = (*Sender->MandatoryValueList)[ValueIndex];
  for (int32_t I = 0; I < FBreaks->Count(); ++I) {
    const TAxisBreak* B = FBreaks->Items(I);
    if (B->StartValue() <= V && V <= B->EndValue()) {
      MarkText.clear();
      return;
    }
  }
}

void TAxisBreaksTool::DrawValue(TChartSeries* Series, int32_t ValueIndex)
{
  TCustomAxisPanel* Chart = Series->ParentChart();
  if (Chart)
    for (TZuzCustomTool* T : Chart->Tools().Items()) {
      auto* Tool = dynamic_cast<TAxisBreaksTool*>(T);
      if (!Tool || !Tool->Active() || !Tool->HasBreaks() || !Tool->Axis())
        continue;
      const TChartValueList* L = Tool->Axis()->Horizontal() ? Series->XValues() : Series->YValues();
      const double V = (*L)[ValueIndex];
      for (int32_t I = 0; I < Tool->FBreaks->Count(); ++I) {
        const TAxisBreak* B = Tool->FBreaks->Items(I);
        if (B->StartValue() < V && V < B->EndValue()) {
          Series->DrawHiddenValue(ValueIndex, B->StartValue(), B->EndValue(), Tool->FGapSize, Tool->Axis());
          return;
        }
      }
    }
  Series->DrawValue(ValueIndex);
}

void TAxisBreaksTool::ChartEvent(TChartToolEvent AEvent)
{
  TChartAxis* A = Axis();
  if (AEvent == cteAfterDraw && Active() && A && ParentChart())
    for (int32_t I = 0; I < FBreaks->Count(); ++I) {
      TAxisBreak* B = FBreaks->Items(I);
      if (B->InForce() && A->Minimum() <= B->StartValue() && B->StartValue() <= A->Maximum())
        DrawBreak(B, A->CalcPosValue(B->StartValue()));
    }
  TZuzCustomToolAxis::ChartEvent(AEvent);
}

void TAxisBreaksTool::DrawBreak(TAxisBreak* Break, int32_t P)
{
  TCustomAxisPanel* Chart = ParentChart();
  TCanvas3D* C = Chart->InternalCanvas();
  TChartAxis* A = Axis();
  C->AssignVisiblePen(Pen());
  const bool Horiz = A->Horizontal();
  int32_t G = FGapSize;
  if (Horiz ? A->Inverted() : !A->Inverted())
    G = -G;
  const int32_t Pos = A->PosAxis();
  // The tick marks of both gap ends, centred on the axis line.
  for (const int32_t At : {P, P + G}) {
    if (Horiz)
      C->VertLine3D(At, Pos - 5, Pos + 5, 0);
    else
      C->HorizLine3D(Pos - 5, Pos + 5, At, 0);
  }
  const TRect& R = Chart->ChartRect;
  TRect Clip{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  const TPoint ClipA = C->Calculate3DPosition(TPoint{Clip.Left, Clip.Top}, 0);
  const TPoint ClipB = C->Calculate3DPosition(TPoint{Clip.Right, Clip.Bottom}, 0);
  C->ClipRectangle(TRect{ClipA.X, ClipA.Y, ClipB.X, ClipB.Y});
  switch (Break->AxisBreakStyle()) {
  case tabSmallZigZag:
  case tabZigZag:
    DrawZigZag(Break->AxisBreakStyle(), P);
    break;
  case tabLine: {
    const int32_t W = Pen()->Visible() ? Pen()->Width() : 0;
    TRect Band;
    if (Horiz)
      Band = TRect{std::min(P, P + G), R.Top, std::max(P, P + G), R.Bottom + 5};
    else
      Band = TRect{Pos - 5, std::min(P, P + G), R.Right, std::max(P, P + G)};
    TPoint TL = C->Calculate3DPosition(TPoint{Band.Left, Band.Top}, 0);
    TPoint BR = C->Calculate3DPosition(TPoint{Band.Right, Band.Bottom}, 0);
    C->AssignBrush(Brush());
    C->Rectangle(TL.X - W, TL.Y - W, BR.X + W, BR.Y + W);
    break;
  }
  case tabNone:
    break;
  }
  C->UnClipRectangle();
}

void TAxisBreaksTool::DrawZigZag(TAxisBreakStyle Style, int32_t P)
{
  TCustomAxisPanel* Chart = ParentChart();
  TCanvas3D* C = Chart->InternalCanvas();
  TChartAxis* A = Axis();
  const bool Horiz = A->Horizontal();
  const int32_t Gap = FGapSize;
  const int32_t Base = Horiz ? (A->Inverted() ? P - Gap : P) : (A->Inverted() ? P : P - Gap);
  const TRect& R = Chart->ChartRect;
  int32_t S = 0, E = 0;
  if (Horiz) {
    S = C->Calculate3DPosition(TPoint{0, R.Bottom + 5}, 0).Y;
    E = C->Calculate3DPosition(TPoint{0, R.Top}, 0).Y;
  } else {
    S = C->Calculate3DPosition(TPoint{R.Left - 5, 0}, 0).X;
    E = C->Calculate3DPosition(TPoint{R.Right, 0}, 0).X;
  }
  const int32_t Amp = Style == tabSmallZigZag ? 5 : 15;
  int32_t Offset = 0;
  bool Rising = true;
  const auto Step = [&] {
    if (Rising) {
      if (Offset < Amp)
        ++Offset;
      else
        Rising = false;
    } else if (Offset > 0)
      --Offset;
    else
      Rising = true;
  };
  std::vector<TPoint> Points;
  const auto Add = [&](int32_t Along, int32_t Across) {
    Points.push_back(Horiz ? TPoint{Along, Across} : TPoint{Across, Along});
  };
  const int32_t Dir = E >= S ? 1 : -1;
  for (int32_t T = S;; T += Dir) {
    if (std::abs(T - S) > 10)
      Step();
    if (Offset == Amp || Offset == 0 || T == S || T == E)
      Add(Base + Offset, T);
    if (T == E)
      break;
  }
  Add(Base + Offset + Gap, E);
  Rising = !Rising;
  for (int32_t T = E;; T -= Dir) {
    const bool Far = Horiz ? std::abs(T - S) > 10 : (std::abs(T - S) > 9 && T != E);
    if (Far)
      Step();
    if (Offset == Amp || Offset == 0 || T == S || T == E)
      Add(Base + Offset + Gap, T);
    if (T == S)
      break;
  }
  C->AssignBrush(Brush());
  if (Chart->View3D())
    C->PolygonWithZ(Points, 0);
  else
    C->Polygon(Points);
}
