/*
 * Forms the common base of the gauges: a chart series whose first Y value is the gauge's value,
 * with a face and an optional frame drawn around it. DrawAllValues leads the drawing: CalcOrigRect
 * finds the gauge's share of the chart in IOrigRect, SetValues shrinks INewRect to the space
 * inside the frame, and frame and face are drawn into these two rectangles. Clicked later tests
 * against the same IOrigRect. Changes of the value go through SetValue, which repaints and then
 * tells OnChange.
 */
#include "chart/gauges/CustomGauge.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzShape.h"
#include "chart/io/PropertyAnimations.h"
#include "chart/io/ZuzAnimate.h"
#include "chart/series/CircledSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

namespace {
class TGaugeShape : public TZuzShape {
public:
  using TZuzShape::TZuzShape;
  String ClassName() const override { return QStringLiteral("TGaugeShape"); }
};

// The fill, frame and transparency a plain shape leaves out; the gradient
// travels inside the brush.
[[maybe_unused]] const TClassInfo& GaugeShapeClass =
    PublishClass<TGaugeShape>("TGaugeShape", "TZuzShape",
                              {
                                  PropObj("Brush", &TGaugeShape::Brush, &TGaugeShape::SetBrush),
                                  PropObj("Frame", &TGaugeShape::Frame, &TGaugeShape::SetFrame),
                                  PropInt("Transparency", &TGaugeShape::Transparency, &TGaugeShape::SetTransparency, 0),
                              });

using Gauge = TCustomGauge;
[[maybe_unused]] const TClassInfo& CustomGaugeClass =
    PublishClass<Gauge>("TCustomGauge", "TChartSeries",
                        {
                            PropObj("Face", &Gauge::Face, &Gauge::SetFace),
                            PropObj("Frame", &Gauge::Frame, &Gauge::SetFrame),
                            PropFloat("Value", &Gauge::Value, &Gauge::SetValue, 0),
                            PropEvent("OnChange", &Gauge::OnChange),
                            // Every gauge starts out of the legend.
                            PropBool("ShowInLegend", &Gauge::ShowInLegend, &Gauge::SetShowInLegend, false),
                        });
} // namespace

std::unique_ptr<TZuzShape> NewGaugeShape() { return std::make_unique<TGaugeShape>(nullptr); }

TCustomGauge::TCustomGauge(TComponent* AOwner) : TChartSeries(AOwner)
{
  SetShowInLegend(false);
  CalcVisiblePoints = false;
  FFace = NewGaugeShape();
  FFace->SetVisible(false);
  FFace->DefaultVisible = false;
  TZuzGradient* G = FFace->Gradient();
  G->SetVisible(true);
  G->IDefVisible = true;
  G->InitDirection(gdBottomTop);
  FFace->SetColor(0xFFFFFF);
  FFace->Shadow()->SetVisible(false);
  FFace->Shadow()->DefaultVisible = false;
  FFace->Emboss()->SetVisible(false);
  static_cast<TZuzShadow*>(FFace->Emboss())->DefaultVisible = false;
  // Gives a new gauge a sample value from 0 to 99.999. It is added directly, not through SetValue,
  // so OnChange is not called, and later SetValue calls replace this point instead of adding one.
  Add(Random(100000) / 1000.0, String(), clDefault);
}

TCustomGauge::~TCustomGauge()
{
  // The animation and its player are owned components: freed with the
  // series, but they must not drive a half-destroyed gauge.
  if (IAnimation) {
    if (TZuzAnimate* Player = IAnimation->GetAnimate())
      Player->Stop();
    delete IAnimation;
    IAnimation = nullptr;
  }
}

String TCustomGauge::ClassName() const { return QStringLiteral("TCustomGauge"); }

double TCustomGauge::GetValue() const { return Count() > 0 ? YValues()->GetValue(0) : 0.0; }

// Stores before it notifies, so an OnChange handler already reads the new value. Setting the value
// it already has neither repaints nor notifies; an empty series gets its first point here.
void TCustomGauge::SetValue(double AValue)
{
  if (Count() == 0) {
    Add(AValue, String(), clDefault);
    DoChange();
  } else if (AValue != YValues()->GetValue(0)) {
    YValues()->SetValue(0, AValue);
    Repaint();
    DoChange();
  }
}

void TCustomGauge::DoChange()
{
  if (OnChange)
    OnChange(this);
}

// Copies the settings into the gauge's own face; the caller keeps its shape.
void TCustomGauge::SetFace(TZuzShape* Value) { FFace->Assign(Value); }

TFramedBorder* TCustomGauge::CreateFrame()
{
  auto* F = new TFramedBorder(nullptr);
  F->SetVisible(false);
  F->DefaultVisible = false;
  return F;
}

// Has the frame made on demand rather than in the constructor, where the virtual CreateFrame would
// not yet reach a derived class's version. Code that only wants to look at an existing frame tests
// FFrame instead.
TFramedBorder* TCustomGauge::GetFrame()
{
  return FFrame.Get([this] { return MakeFrame(); });
}

std::unique_ptr<TFramedBorder> TCustomGauge::MakeFrame()
{
  std::unique_ptr<TFramedBorder> F(CreateFrame());
  F->SetParent(ParentChart());
  return F;
}

void TCustomGauge::SetFrame(TFramedBorder* Value)
{
  FFrame.Set(Value, [this] { return MakeFrame(); });
}

void TCustomGauge::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCustomGauge*>(Source)) {
    SetFace(S->FFace.get());
    SetFrame(S->FFrame.get());
    SetValue(S->GetValue());
  }
  TChartSeries::Assign(Source);
  if (FFrame)
    FFrame->SetDefaultCircled(false);
}

void TCustomGauge::SetParentChart(TCustomAxisPanel* Value)
{
  TChartSeries::SetParentChart(Value);
  if (ComponentState() & csDestroying)
    return;
  FFace->SetParent(Value);
  // Only a frame that already exists is moved to the new chart; one made later gets its parent in
  // MakeFrame.
  if (FFrame.Object())
    FFrame.Object()->SetParent(Value);
}

// Takes the face gradient's present colours as its defaults, so it must run after those colours
// have been set.
void TCustomGauge::PaletteAsMade()
{
  TZuzGradient* G = FFace->Gradient();
  G->IDefStart = G->StartColor();
  G->IDefMid = G->MidColor();
  G->IDefEnd = G->EndColor();
}

// High is the last index, not the count: 5 copies six colours, the fewest that also recolour the
// face, from entries 3 to 5. With −1 the palette becomes empty and GetPaletteColor turns to the
// chart's colours.
void TCustomGauge::SetGaugePalette(const TColor* Colors, int32_t High)
{
  FPalette.assign(Colors, Colors + std::max(High + 1, 0));
  if (FFace && FPalette.size() > 5) {
    TZuzGradient* G = FFace->Gradient();
    G->SetStartColor(FPalette[3]);
    G->SetMidColor(FPalette[4]);
    G->SetEndColor(FPalette[5]);
    G->SetVisible(true);
  }
  Repaint();
}

TColor TCustomGauge::GetPaletteColor(int32_t Index) const
{
  // An index outside the palette takes the nearest end: with six colours, 9 gives entry 5 and −1
  // gives entry 0.
  if (!FPalette.empty())
    return FPalette[static_cast<size_t>(std::clamp(Index, 0, static_cast<int32_t>(FPalette.size()) - 1))];
  return ParentChart() ? ParentChart()->GetDefaultColor(Index) : TColor(0);
}

void TCustomGauge::CalcOrigRect()
{
  // Bounds set by hand win over the layout, and neither frame effects nor other gauges change
  // them.
  if (!CustomBounds.IsEmpty()) {
    IOrigRect = CustomBounds;
    return;
  }
  TCustomAxisPanel* C = ParentChart();
  if (!C)
    return;
  TRect R = C->ChartRect;
  if (FFrame && FFrame->Visible()) {
    // Room for the frame's shadow (drawn beyond it) and emboss (drawn
    // against it): each pushes the edge it falls on.
    const struct {
      TZuzShadow* Effect;
      int32_t Sign;
    } Effects[] = {{FFrame->Shadow(), 1}, {FFrame->Emboss(), -1}};
    for (const auto& E : Effects) {
      if (!E.Effect->Visible())
        continue;
      if (E.Sign * E.Effect->HorizSize() > 0)
        R.Right -= E.Effect->HorizSize();
      else
        R.Left += E.Effect->HorizSize();
      if (E.Sign * E.Effect->VertSize() > 0)
        R.Bottom -= E.Effect->VertSize();
      else
        R.Top += E.Effect->VertSize();
    }
  }
  const int32_t W = R.Width();
  const int32_t H = R.Height();
  bool Wide = W > H;
  int32_t N = 0;
  int32_t K = 0;
  bool AllCircled = true;
  // N counts the gauges that share the chart and K is this one's place among them. Inactive gauges
  // and those in internal use take no slot.
  for (int32_t I = 0; I < C->SeriesCount(); ++I) {
    auto* G = dynamic_cast<TCustomGauge*>(C->GetSeries(I));
    if (!G || !G->Active() || G->IInternalUse)
      continue;
    if (G == this)
      K = N;
    ++N;
    AllCircled = AllCircled && G->ICircled;
  }
  if (N == 0) {
    IOrigRect = R;
    return;
  }
  // Gauges stand side by side only when the area is wide and all of them are circled; a single
  // other one makes them stack. In 600 × 300 two circled gauges get slots of 300 and are 297 wide,
  // the second starting 300 to the right. Stacked, the slots are 150, each gauge is 147 high and
  // 600 wide, and the second starts 150 lower.
  if (!AllCircled)
    Wide = false;
  int32_t Left = R.Left;
  int32_t Top = R.Top;
  int32_t Width;
  int32_t Height;
  if (Wide) {
    const int32_t Slot = W / N;
    Width = std::min(W, Slot) - 3;
    Height = H;
    Left += N == 1 ? 0 : Slot * K;
  } else {
    const int32_t Slot = H / N;
    Height = std::min(H, Slot) - 3;
    Width = W;
    Top += N == 1 ? 0 : Slot * K;
  }
  IOrigRect = TRect(Left, Top, Left + Width, Top + Height);
}

void TCustomGauge::SetValues()
{
  if (FFrame && FFrame->Visible()) {
    // One pixel less than the frame's width, so the face reaches under the frame's inner edge and
    // leaves no gap. A width of 10 turns (0, 0, 200, 100) into (9, 9, 191, 91).
    const int32_t D = RoundInt32(FFrame->CalcWidth(INewRect)) - 1;
    INewRect = TRect(INewRect.Left + D, INewRect.Top + D, INewRect.Right - D, INewRect.Bottom - D);
  }
}

void TCustomGauge::DrawFace()
{
  if (FFace->Visible())
    FFace->Draw(ParentChart(), INewRect, 0, 0);
}

void TCustomGauge::DrawAllValues()
{
  CalcOrigRect();
  // The frame needs the full rectangle, while SetValues shrinks INewRect for the face, so
  // SetValues has to run before DrawFace.
  const TRect R = IOrigRect;
  INewRect = IOrigRect;
  SetValues();
  if (FFrame && FFrame->Visible())
    FFrame->Draw(R);
  DrawFace();
}

// Returns 0, the index of the gauge's value, for a point inside the rectangle of the last layout,
// edges included, else −1.
int32_t TCustomGauge::Clicked(int32_t X, int32_t Y)
{
  return X >= IOrigRect.Left && X <= IOrigRect.Right && Y >= IOrigRect.Top && Y <= IOrigRect.Bottom ? 0 : -1;
}

TNumberAnimation* TCustomGauge::CreateAnimation(TComponent* AOwner, double StartValue, double EndValue,
                                                int32_t Duration)
{
  auto* A = new TNumberAnimation(AOwner);
  A->SetInstance(AOwner);
  // The animation finds the value by this published name, so AOwner must publish a property called
  // Value. AOwner also owns both the animation and its player.
  A->SetPropertyName(QStringLiteral("Value"));
  A->SetStartValue(StartValue);
  A->SetEndValue(EndValue);
  A->SetDuration(Duration);
  A->SetTwoWay(true);
  A->SetKeepEndValue(true);
  auto* Player = new TZuzAnimate(AOwner);
  Player->SetSpeed(20);
  Player->SetLoop(true);
  A->SetAnimate(Player);
  return A;
}

void TCustomGauge::PrepareForGallery()
{
  TChartSeries::PrepareForGallery();
  if (IGalleryStatic)
    return;
  // Made once and kept, so preparing the gauge again only restarts the same player.
  if (!IAnimation)
    IAnimation = CreateAnimation(this, 0, 100, 150000);
  IAnimation->GetAnimate()->Play(false, true);
}

void TCustomGauge::GalleryChanged3D(bool)
{
  // The argument is ignored: a gauge keeps its chart flat whichever way the gallery is switched.
  if (ParentChart())
    ParentChart()->SetView3D(false);
}
