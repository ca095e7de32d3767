/*
 * Works out the circle a round series is drawn in, converts between angles and pixels, and paints
 * the shadow, emboss and frame around it. DoBeforeDrawValues leads the geometry: its steps hand
 * the same rectangle, size, centre and radius fields to one another, and these agree only once
 * CalcRadius has run last. DrawFrame later narrows that circle, so whatever belongs inside the
 * frame has to be drawn after it. Settings objects are owned by the series or frame and call back
 * into its Repaint when they change. The chart's own 3D view is held in IBack3D while a series
 * imposes another one.
 */
#include "chart/series/CircledSeries.h"
#include "chart/canvas/MadePart.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/series/SeriesClass.h"
#include "platform/CanvasMath.h"
#include "platform/Filer.h"
#include "platform/Published.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {
// These constants exist for their initialisers, which register the published properties at program
// start. Nothing reads them afterwards, hence maybe_unused.
[[maybe_unused]] const TClassInfo& FrameBrushClass = PublishClass<TFrameBrush>(
    "TFrameBrush", "TZuzBrush",
    {PropFloat("Size", &TFrameBrush::Size, &TFrameBrush::SetSize).Stored(&TFrameBrush::IsSizeStored)});

using FB = TFramedBorder;
[[maybe_unused]] const TClassInfo& FramedBorderClass =
    PublishClass<FB>("TFramedBorder", "TZuzCustomShapeBrushPen",
                     {
                         PropObj("Brush", &FB::Brush, &FB::SetBrush),
                         PropBool("Circled", &FB::Circled, &FB::SetCircled).Stored(&FB::IsCircledStored),
                         PropObj("Emboss", &FB::Emboss, &FB::SetEmboss),
                         PropObj("InnerBrush", &FB::InnerBrush, &FB::SetInnerBrush),
                         PropObj("MiddleBrush", &FB::MiddleBrush, &FB::SetMiddleBrush),
                         PropObj("OuterBrush", &FB::OuterBrush, &FB::SetOuterBrush),
                         PropObj("Shadow", &FB::Shadow, &FB::SetShadow),
                         PropBool("Visible", &FB::Visible, &FB::SetVisible).Stored(&FB::IsVisibleStored),
                         PropInt("Width", &FB::Width, &FB::SetWidth, 10),
                     });

[[maybe_unused]] const TClassInfo& CircularFrameClass = PublishClass<TCircularFrame>(
    "TCircularFrame", "TFramedBorder",
    {
        PropInt("RotationAngle", &TCircularFrame::RotationAngle, &TCircularFrame::SetRotationAngle, 0),
        PropInt("TotalAngle", &TCircularFrame::TotalAngle, &TCircularFrame::SetTotalAngle, 360),
    });

using CS = TCircledSeries;
[[maybe_unused]] const TClassInfo& CircledClass =
    PublishClass<CS>("TCircledSeries", "TChartSeries",
                     {
                         PropBool("Circled", &CS::Circled, &CS::SetCircled, true),
                         PropInt("CustomXRadius", &CS::CustomXRadius, &CS::SetCustomXRadius, 0),
                         PropInt("CustomYRadius", &CS::CustomYRadius, &CS::SetCustomYRadius, 0),
                         PropObj("Emboss", &CS::Emboss, &CS::SetEmboss),
                         PropObj("Frame", &CS::Frame, &CS::SetFrame).Stored(&CS::HasFrame),
                         PropObj("Shadow", &CS::Shadow, &CS::SetShadow),
                         PropBool("UniqueCustomRadius", &CS::UniqueCustomRadius, &CS::SetUniqueCustomRadius, true),
                     });

// Takes D off each side, so width and height drop by 2 * D. Nothing is clamped: a D above half the
// smaller side makes the edges cross.
TRect Shrunk(const TRect& R, int32_t D) { return TRect{R.Left + D, R.Top + D, R.Right - D, R.Bottom - D}; }

void SetThreeColours(TZuzGradient* G, TColor Start, TColor Middle, TColor End)
{
  G->SetStartColor(Start);
  G->SetMidColor(Middle);
  G->SetEndColor(End);
  // Shown from the start: a band the user turns plain is the value to store.
  G->IDefVisible = true;
  G->SetVisible(true);
}
} // namespace

// ---------------------------------------------------------------------------
// Frame bands

String TFrameBrush::ClassName() const { return QStringLiteral("TFrameBrush"); }

// IDefault is not copied, so IsSizeStored goes on comparing with this band's own initial size,
// even after taking the size of a band that started differently.
void TFrameBrush::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TFrameBrush*>(Source))
    FSize = S->FSize;
  TZuzBrush::Assign(Source);
}

void TFrameBrush::SetSize(float Value)
{
  if (FSize != Value) {
    FSize = Value;
    Changed();
  }
}

// Sets value and default together and sends no change notice. A size set this way therefore does
// not count as stored, unlike one given through SetSize.
void TFrameBrush::InitSize(float Value)
{
  FSize = Value;
  IDefault = Value;
}

TFramedBorder::TFramedBorder(TCustomZuzPanel* AParent) : TZuzCustomShapeBrushPen(AParent)
{
  // The callback captures this, which is sound because the parts holding it are owned by the frame
  // and die with it.
  const TNotifyEvent Changed = [this](TObject*) { Repaint(); };
  FEmboss = std::make_unique<TZuzEmboss>();
  FEmboss->IOnChange = Changed;
  FShadow = std::make_unique<TZuzShadow>(Changed);
  FInner = std::make_unique<TFrameBrush>(Changed);
  FMiddle = std::make_unique<TFrameBrush>(Changed);
  FOuter = std::make_unique<TFrameBrush>(Changed);
  // The sizes are shares of the frame width and add up to 100 percent.
  FInner->InitSize(70);
  FMiddle->InitSize(10);
  FOuter->InitSize(20);
  const struct {
    TFrameBrush* Band;
    TColor Colour;
  } Palette[] = {{FInner.get(), 0x0000FF}, {FMiddle.get(), 0x00FFFF}, {FOuter.get(), 0x008000}};
  for (const auto& P : Palette) {
    P.Band->SetBackColor(P.Colour);
    // The end colour matches the band colour, and TCircularFrame's constructor later reads it back
    // to build its own gradient.
    P.Band->Gradient()->SetEndColor(P.Colour);
  }
}

TFramedBorder::~TFramedBorder() = default;

void TFramedBorder::DefineProperties(TFiler* Filer)
{
  TZuzCustomShapeBrushPen::DefineProperties(Filer);
  // Older chart files name the series that owned the frame; the owner is
  // known without it.
  Filer->DefineProperty(
      QStringLiteral("ParentSeries"), [](TReader& R) { R.ReadIdent(); }, {}, false);
}

String TFramedBorder::ClassName() const { return QStringLiteral("TFramedBorder"); }

// DefaultCircled stays as it is, so whether Circled counts as stored is judged against this
// frame's default and not the source's.
void TFramedBorder::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TFramedBorder*>(Source)) {
    FCircled = S->FCircled;
    FInner->Assign(S->FInner.get());
    FMiddle->Assign(S->FMiddle.get());
    FOuter->Assign(S->FOuter.get());
    FEmboss->Assign(S->FEmboss.get());
    FShadow->Assign(S->FShadow.get());
    FWidth = S->FWidth;
  }
  TZuzCustomShapeBrushPen::Assign(Source);
}

void TFramedBorder::SetCircled(bool Value)
{
  if (FCircled != Value) {
    FCircled = Value;
    Repaint();
  }
}

// Moves the default first and then the value, leaving the two equal, so IsCircledStored is false
// until someone changes Circled.
void TFramedBorder::SetDefaultCircled(bool Value)
{
  DefaultCircled = Value;
  SetCircled(Value);
}

void TFramedBorder::SetWidth(int32_t Value)
{
  if (FWidth != Value) {
    FWidth = Value;
    Repaint();
  }
}

void TFramedBorder::SetEmboss(TZuzEmboss* Value) { FEmboss->Assign(Value); }
void TFramedBorder::SetShadow(TZuzShadow* Value) { FShadow->Assign(Value); }
void TFramedBorder::SetInnerBrush(TFrameBrush* Value) { FInner->Assign(Value); }
void TFramedBorder::SetMiddleBrush(TFrameBrush* Value) { FMiddle->Assign(Value); }
void TFramedBorder::SetOuterBrush(TFrameBrush* Value) { FOuter->Assign(Value); }

TCanvas3D* TFramedBorder::Canvas() const { return ParentChart() ? ParentChart()->InternalCanvas() : nullptr; }

// The smaller side decides, which keeps the bands equally thick all round. For a 200 x 100
// rectangle and a Width of 10 the result is 100 * 10 * 0.01 = 10 pixels.
float TFramedBorder::CalcWidth(const TRect& R) const
{
  return float(std::min(R.Right - R.Left, R.Bottom - R.Top) * FWidth * 0.01);
}

// Uses Canvas() unchecked, so callers must have tested it first, as Draw does. The pen is cleared
// because the bands are meant to touch without outlines between them.
void TFramedBorder::FillBand(TZuzBrush* Brush, const TRect& R)
{
  if (Brush->Style() == bsClear)
    return;
  TCanvas3D* C = Canvas();
  C->AssignBrush(Brush, Brush->Color(), Brush->BackColor());
  C->Pen()->SetStyle(psClear);
  if (FCircled)
    C->Ellipse(R);
  else
    C->Rectangle(R);
}

void TFramedBorder::DrawEffects(const TRect& R)
{
  TCanvas3D* C = Canvas();
  // The casts give both objects one pointer type, which the braced list needs. The shadow comes
  // first, so the emboss is painted over it.
  for (TZuzShadow* S : {static_cast<TZuzShadow*>(FShadow.get()), static_cast<TZuzShadow*>(FEmboss.get())})
    if (S->ShouldDraw()) {
      if (FCircled)
        S->DrawEllipse(C, R, 0, 0, 360);
      else
        S->Draw(C, R, 0, 0);
    }
  // Set even when no effect was drawn: if the bands are all clear, FillBand returns before
  // touching the pen, and the main fill in Draw relies on this line for having no outline.
  C->Pen()->SetStyle(psClear);
}

// Paints from the outside in, each fill covering the middle of the one before, so what stays
// visible of a band is the margin by which the next is smaller. For a 200 x 200 rectangle with
// Width 10 and the initial sizes, W is 20 and the outer fill is inset by 4, giving 192 x 192. W
// becomes 19.2, the middle is inset by 2 (188 x 188) and the inner by 13 (162 x 162).
void TFramedBorder::Draw(const TRect& R)
{
  if (!Canvas())
    return;
  float W = CalcWidth(R);
  DrawEffects(R);
  TRect Work = R;
  bool First = true;
  for (TFrameBrush* Band : {FOuter.get(), FMiddle.get(), FInner.get()}) {
    Work = Shrunk(Work, PixelRound(W * Band->Size() * 0.01));
    FillBand(Band, Work);
    if (First) {
      // From here on the percentages refer to the rectangle left by the outer band, not to R. This
      // happens once; the inner band uses the same W as the middle one.
      W = CalcWidth(Work);
      First = false;
    }
  }
  TCanvas3D* C = Canvas();
  C->AssignBrush(Brush(), Brush()->Color());
  if (FCircled)
    C->Ellipse(Work);
  else
    C->Rectangle(Work);
}

TCircularFrame::TCircularFrame(TCustomZuzPanel* AParent) : TFramedBorder(AParent)
{
  // Draw in this class fills the three rings and never uses the frame's own Brush.
  INoBrush = true;
  for (TFrameBrush* Band : {InnerBrush(), MiddleBrush(), OuterBrush()}) {
    TZuzGradient* G = Band->Gradient();
    // Shown from the start: a band the user turns plain is the value to store.
    G->IDefVisible = true;
    G->SetVisible(true);
    G->SetMidColor(clWhite);
    // Relies on the end colour given by the base constructor. Each ring then runs from its colour
    // through white and back to the same colour.
    G->SetStartColor(G->EndColor());
  }
}

String TCircularFrame::ClassName() const { return QStringLiteral("TCircularFrame"); }

void TCircularFrame::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCircularFrame*>(Source)) {
    FRotationAngle = S->FRotationAngle;
    FTotalAngle = S->FTotalAngle;
  }
  TFramedBorder::Assign(Source);
}

void TCircularFrame::SetRotationAngle(int32_t Value)
{
  if (FRotationAngle != Value) {
    FRotationAngle = Value;
    Repaint();
  }
}

void TCircularFrame::SetTotalAngle(int32_t Value)
{
  if (FTotalAngle != Value) {
    FTotalAngle = Value;
    Repaint();
  }
}

// Despite the name this fills the whole shape, centre included; a ring appears only because the
// next, smaller fill covers the middle. The angles matter only when Circled, as a rectangle is
// filled whole.
void TCircularFrame::FillRing(TZuzBrush* Brush, const TRect& R)
{
  if (Brush->Style() == bsClear)
    return;
  TCanvas3D* C = Canvas();
  C->AssignBrush(Brush, Brush->Color(), Brush->BackColor());
  C->Pen()->SetStyle(psClear);
  if (!Circled()) {
    C->Rectangle(R);
    return;
  }
  if (FTotalAngle == 360) {
    C->Ellipse(R);
    return;
  }
  // An arc of the ring closed by its chord, or through the centre when it
  // spans less than half a turn.
  constexpr int32_t Steps = 64;
  std::vector<TPoint> P;
  const double Start = FRotationAngle + 135.0;
  // Both ends are included, giving Steps + 1 points. With TotalAngle 90 and no rotation the points
  // run from 135 to 225, with 180 at I = 32.
  for (int32_t I = 0; I <= Steps; ++I) {
    const TPointFloat Q = C->PointFromCircle(R, Start + FTotalAngle * double(I) / Steps);
    P.push_back(TPoint{PixelRound(Q.x), PixelRound(Q.y)});
  }
  // At exactly 180 the chord already passes through the centre, so only smaller arcs need the
  // extra point.
  if (FTotalAngle < 180)
    P.push_back(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
  C->Polygon(P);
}

// Uses FrameElementWidths instead of the bands' Size, and shrinks after each fill, so the outer
// ring reaches the edge of R. The array runs inner, middle, outer, the reverse of the painting
// order. For 200 x 200 and Width 4, W is 8: the outer ring takes 15 percent (1 pixel) and the
// middle 60 percent (5 pixels). The inner fill then covers all that remains, of which DrawFrame
// leaves 2 pixels outside the circle.
void TCircularFrame::Draw(const TRect& R)
{
  if (!Canvas())
    return;
  const float W = CalcWidth(R);
  double Sum = FrameElementWidths[0] + FrameElementWidths[1] + FrameElementWidths[2];
  // Rescales the member array itself, so later calls find it adding up to 100: {50, 50, 25}
  // becomes {40, 40, 20}. A sum of 0 is left alone to avoid dividing by it, and the three fills
  // then share one rectangle.
  if (Sum != 100 && Sum != 0)
    for (double& E : FrameElementWidths)
      E = E * 100 / Sum;
  // The rings alone: the shadow and emboss are the plain frame's.
  TRect Work = R;
  FillRing(OuterBrush(), Work);
  Work = Shrunk(Work, PixelRound(FrameElementWidths[2] * 0.01 * W));
  FillRing(MiddleBrush(), Work);
  Work = Shrunk(Work, PixelRound(FrameElementWidths[1] * 0.01 * W));
  FillRing(InnerBrush(), Work);
}

// ---------------------------------------------------------------------------
// The circled series

TCircledSeries::TCircledSeries(TComponent* AOwner) : TChartSeries(AOwner)
{
  CalcVisiblePoints = false;
  XValues()->SetName(ZuzMsg_ValuesAngle);
  const TNotifyEvent Changed = [this](TObject*) { Repaint(); };
  FCircleBrush = std::make_unique<TZuzBrush>(Changed);
  FEmboss = std::make_unique<TZuzEmboss>();
  FEmboss->IOnChange = Changed;
  // Passing the current visibility back keeps it, so only the other two values are changed here
  // and for the shadow below.
  FEmboss->InitValues(FEmboss->Visible(), 0xA0A0A0, 3);
  FShadow = std::make_unique<TZuzShadow>(Changed);
  FShadow->InitValues(FShadow->Visible(), 0xA0A0A0, 3);
}

TCircledSeries::~TCircledSeries()
{
  // Without this flag an active series would take the branch of SetParentProperties that imposes
  // its view, and the chart would not get its own back.
  IDestroying = true;
  SetParentProperties(true);
}

String TCircledSeries::ClassName() const { return QStringLiteral("TCircledSeries"); }

// Does nothing without a chart, so a setter called before the series is placed changes only this
// series. The callers write the siblings' fields directly; calling the setters there would start
// the same walk again from each sibling.
template <class F>
void TCircledSeries::ForEachSibling(F Apply)
{
  if (!FParent)
    return;
  for (TChartSeries* S : FParent->SeriesList())
    if (auto* C = dynamic_cast<TCircledSeries*>(S); C && IsClassOrDescendant(this, C))
      Apply(C);
}

void TCircledSeries::SetCircled(bool Value)
{
  SetBooleanProperty(FCircled, Value);
  ForEachSibling([&](TCircledSeries* C) {
    C->FCircled = Value;
    // While a file is loading, the custom radii may have been read before Circled, and resetting
    // them would lose them.
    if (!(C->ComponentState() & csLoading)) {
      C->FCustomXRadius = 0;
      C->FCustomYRadius = 0;
    }
  });
}

void TCircledSeries::SetCustomXRadius(int32_t Value)
{
  SetIntegerProperty(FCustomXRadius, Value);
  if (FUniqueCustomRadius)
    ForEachSibling([&](TCircledSeries* C) { C->FCustomXRadius = Value; });
}

void TCircledSeries::SetCustomYRadius(int32_t Value)
{
  SetIntegerProperty(FCustomYRadius, Value);
  if (FUniqueCustomRadius)
    ForEachSibling([&](TCircledSeries* C) { C->FCustomYRadius = Value; });
}

void TCircledSeries::SetUniqueCustomRadius(bool Value)
{
  SetBooleanProperty(FUniqueCustomRadius, Value);
  ForEachSibling([&](TCircledSeries* C) { C->FUniqueCustomRadius = Value; });
}

void TCircledSeries::SetRotationAngle(int32_t Value)
{
  // The remainder keeps its sign in C++: 450 becomes 90 and -450 becomes -90.
  SetIntegerProperty(FRotationAngle, Value % 360);
  // Holds radians, whatever its name says, and must change along with FRotationAngle, as the angle
  // conversions read only this copy.
  IRotDegree = FRotationAngle * std::numbers::pi / 180;
}

void TCircledSeries::Rotate(int32_t Angle) { SetRotationAngle((Angle + FRotationAngle) % 360); }

void TCircledSeries::SetCircleBrush(TZuzBrush* Value) { FCircleBrush->Assign(Value); }
void TCircledSeries::SetCircleBackColor(TColor Value) { FCircleBrush->SetColor(Value); }
void TCircledSeries::SetCircleGradient(TZuzGradient* Value) { FCircleBrush->Gradient()->Assign(Value); }
void TCircledSeries::SetEmboss(TZuzEmboss* Value) { FEmboss->Assign(Value); }
void TCircledSeries::SetShadow(TZuzShadow* Value) { FShadow->Assign(Value); }

TFramedBorder* TCircledSeries::Frame()
{
  if (!FFrame)
    FFrame = MakeFrame();
  return FFrame.get();
}

// Builds a complete new frame on every call to compare with, so it is not a cheap test for a
// drawing loop.
bool TCircledSeries::HasFrame() const
{
  // A frame only read (by an editor page, say) or given a new frame's
  // state streams as none, as it did before it was made.
  if (!FFrame)
    return false;
  const auto Fresh = MakeFrame();
  return !SameStreamedState(FFrame.get(), Fresh.get());
}

std::unique_ptr<TFramedBorder> TCircledSeries::MakeFrame() const
{
  // Making the frame is no change the chart should repaint for.
  std::optional<bool> Repainting;
  if (FParent) {
    Repainting = FParent->AutoRepaint();
    FParent->SetAutoRepaint(false);
  }
  // Restores the earlier setting on every way out, exceptions included. It puts back what was
  // found instead of true, since repainting may already have been off.
  const auto Restore = qScopeGuard([&] {
    if (Repainting)
      FParent->SetAutoRepaint(*Repainting);
  });
  // FParent may be null here; SetParentChart passes the chart on to an existing frame later.
  auto F = std::make_unique<TCircularFrame>(FParent);
  F->SetDefaultCircled(true);
  F->SetWidth(4);
  F->DefaultVisible = false;
  F->SetVisible(false);
  SetThreeColours(F->OuterBrush()->Gradient(), 0xC0C0C0, 0xFFFFFF, 0x404040);
  SetThreeColours(F->MiddleBrush()->Gradient(), 0x808080, 0xFFFFFF, 0x828282);
  SetThreeColours(F->InnerBrush()->Gradient(), 0x404040, 0xFFFFFF, 0x808080);
  return F;
}

void TCircledSeries::SetFrame(TFramedBorder* Value)
{
  AssignMadePart(FFrame, Value, [this] { return MakeFrame(); });
}

// Copies the fields instead of calling SetCircled and the radius setters, which would also alter
// this series' siblings and zero the radii. The rotation does go through its setter, because
// IRotDegree has to follow. Reading S->FFrame and not S->Frame() avoids creating a frame on the
// source.
void TCircledSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TCircledSeries*>(Source)) {
    FCircled = S->FCircled;
    SetRotationAngle(S->FRotationAngle);
    FCustomXRadius = S->FCustomXRadius;
    FCustomYRadius = S->FCustomYRadius;
    FCircleBrush->Assign(S->FCircleBrush.get());
    FEmboss->Assign(S->FEmboss.get());
    SetFrame(S->FFrame.get());
    FShadow->Assign(S->FShadow.get());
    FUniqueCustomRadius = S->FUniqueCustomRadius;
  }
  TChartSeries::AssignFormatting(Source);
}

void TCircledSeries::SetParentChart(TCustomAxisPanel* Value)
{
  // A series leaving its chart gives the chart its own 3D view back, even
  // while it is active: the saved copy belongs to that chart alone.
  if (!Value)
    SetBackupProperties();
  if (Value == FParent)
    return;
  TChartSeries::SetParentChart(Value);
  if (FFrame)
    FFrame->SetParent(Value);
  if (Active() && FParent)
    SetParentProperties(false);
}

void TCircledSeries::SetActive(bool Value)
{
  // The base call comes first because the next line, and SetParentProperties itself, read
  // Active().
  TChartSeries::SetActive(Value);
  SetParentProperties(!Active());
}

void TCircledSeries::SetParentProperties(bool Restore)
{
  if (!FParent || (FParent->ComponentState() & csDestroying) || !FParent->InternalCanvas() ||
      FParent->InternalCanvas()->SupportsFullRotation() || !FParent->View3DOptions())
    return;
  // A request to restore is honoured only when the series is inactive or being destroyed;
  // otherwise an active series keeps its view in place.
  if (!Restore || (Active() && !IDestroying)) {
    // Saves once only. A second call would otherwise copy the imposed view over the chart's own.
    // For the same reason the copy is taken before InitCustom3DOptions changes the options.
    if (!IBack3D) {
      IBack3D = std::make_unique<TView3DOptions>(nullptr);
      IBack3D->Assign(FParent->View3DOptions());
      InitCustom3DOptions(FParent->View3DOptions());
    }
  } else
    SetBackupProperties();
}

// Can be called repeatedly: once the copy is gone, further calls do nothing. If the chart is being
// destroyed, the copy is dropped without being written back.
void TCircledSeries::SetBackupProperties()
{
  if (!IBack3D)
    return;
  if (FParent && !(FParent->ComponentState() & csDestroying) && FParent->View3DOptions())
    FParent->View3DOptions()->Assign(IBack3D.get());
  IBack3D.reset();
}

// ---- Geometry --------------------------------------------------------------------

void TCircledSeries::DoBeforeDrawValues()
{
  TChartSeries::DoBeforeDrawValues();
  FCircleRect = FParent->ChartRect;
  AdjustCircleRect();
  if (Marks()->Visible() && IAdjustCircleForMarks)
    AdjustCircleMarks();
  else
    CheckOtherSeriesMarks();
  if (FCircled)
    CalcCircledRatio();
  // Needed last because the trimming above changes width and height but not the radii. It also
  // applies the custom radii again.
  CalcRadius();
}

// Call this after each change to FCircleRect, since it derives size and centre from it. An even
// size lets the centre fall on a whole pixel with equal halves: 301 wide becomes 300, with radius
// 150. The minimum also repairs a rectangle whose sides crossed when room for marks was taken off.
void TCircledSeries::AdjustCircleRect()
{
  TRect& R = FCircleRect;
  if ((R.Right - R.Left) % 2 != 0)
    --R.Right;
  if ((R.Bottom - R.Top) % 2 != 0)
    --R.Bottom;
  if (R.Right - R.Left < 4)
    R.Right = R.Left + 4;
  if (R.Bottom - R.Top < 4)
    R.Bottom = R.Top + 4;
  FCircleWidth = R.Right - R.Left;
  FCircleHeight = R.Bottom - R.Top;
  FCircleXCenter = (R.Left + R.Right) / 2;
  FCircleYCenter = (R.Top + R.Bottom) / 2;
}

// Takes the same room from opposite sides, so the centre hardly moves. With a callout of 8 and a
// visible pen of 1, L is 10. A mark height of 16 then costs 26 pixels at top and bottom; a W of 10
// pixels and marks 40 wide cost 60 at left and right. A 400 x 300 circle rectangle shrinks to 280
// x 248.
void TCircledSeries::AdjustCircleMarks()
{
  TSeriesMarks* M = Marks();
  int32_t L = M->Callout()->Length();
  if (M->Pen()->Visible())
    L += 2 * M->Pen()->Width();
  TCanvas3D* C = FParent->InternalCanvas();
  C->AssignFont(M->Font());
  const String OldText = M->Text();
  // A blank text is set just to measure the mark's height, and the real text is put back
  // afterwards.
  M->SetText(QStringLiteral(" "));
  M->CalcBounds(FParent);
  const int32_t H = M->Height();
  M->SetText(OldText);
  const int32_t W = C->TextWidth(QStringLiteral("W")) + FParent->MaxMarkWidth() + L;
  FCircleRect.Top += L + H;
  FCircleRect.Bottom -= L + H;
  FCircleRect.Left += W;
  FCircleRect.Right -= W;
  AdjustCircleRect();
}

void TCircledSeries::CheckOtherSeriesMarks()
{
  if (!FParent)
    return;
  // The first of the class with visible marks may be this series itself
  // (marks drawn inside): it then keeps its own circle.
  bool After = false;
  for (TChartSeries* S : FParent->SeriesList()) {
    auto* C = dynamic_cast<TCircledSeries*>(S);
    if (S == this)
      After = true;
    if (!C || !S->Active() || !SameClass(S) || !S->MarksIfAny() || !S->MarksIfAny()->Visible())
      continue;
    // A sibling further down the list may not have worked out its circle for this paint yet, so it
    // is made to do so now.
    if (After && C != this)
      C->DoBeforeDrawValues();
    SetCircleRect(C->FCircleRect);
    return;
  }
}

// Radii come first because the trimming compares them. A 400 x 300 rectangle has radii 200 and
// 150, so 50 pixels go from left and right, leaving 300 x 300. With only CustomXRadius set, to
// 100, the radii are 100 and 150; the height is cut to 200 and the final CalcRadius gives 100 for
// both.
void TCircledSeries::CalcCircledRatio()
{
  CalcRadius();
  AdjustScreenRatio(FParent->InternalCanvas(), FXRadius, FYRadius, FCircleRect, false);
  AdjustCircleRect();
}

void TCircledSeries::AdjustScreenRatio(TCanvas3D*, int32_t XRadius, int32_t YRadius, TRect& R, bool)
{
  const double F = 1;
  if (XRadius > PixelRound(YRadius * F)) {
    const int32_t D = XRadius - PixelRound(YRadius * F);
    R.Left += D;
    R.Right -= D;
  } else {
    const int32_t D = YRadius - PixelRound(XRadius / F);
    R.Top += D;
    R.Bottom -= D;
  }
}

// Rebuilds the rectangle around the stored centre, so AdjustCircleRect must have set that centre
// before. A custom radius replaces the measured size and is not limited to the chart rectangle.
void TCircledSeries::CalcRadius()
{
  if (FCustomXRadius != 0) {
    FXRadius = FCustomXRadius;
    FCircleWidth = 2 * FXRadius;
  } else
    FXRadius = FCircleWidth / 2;
  if (FCustomYRadius != 0) {
    FYRadius = FCustomYRadius;
    FCircleHeight = 2 * FYRadius;
  } else
    FYRadius = FCircleHeight / 2;
  FCircleRect =
      TRect{FCircleXCenter - FXRadius, FCircleYCenter - FYRadius, FCircleXCenter + FXRadius, FCircleYCenter + FYRadius};
}

void TCircledSeries::SetCircleRect(const TRect& R)
{
  FCircleRect = R;
  AdjustCircleRect();
  CalcRadius();
}

// Y is subtracted because pixel rows count downwards. With centre (200, 150), radii of 100 and no
// rotation, an angle of pi / 2 gives (200, 50).
void TCircledSeries::AngleToPos(double Angle, double AXRadius, double AYRadius, int32_t& X, int32_t& Y) const
{
  X = FCircleXCenter + PixelRound(AXRadius * std::cos(IRotDegree + Angle));
  Y = FCircleYCenter - PixelRound(AYRadius * std::sin(IRotDegree + Angle));
}

TPointFloat TCircledSeries::AngleToPosFloat(double Angle, double AXRadius, double AYRadius) const
{
  return TPointFloat{float(FCircleXCenter + AXRadius * std::cos(IRotDegree + Angle)),
                     float(FCircleYCenter - AYRadius * std::sin(IRotDegree + Angle))};
}

// Undoes AngleToPos. Dividing each distance by its own radius turns an ellipse back into a circle
// before the angle is taken. With a rotation of 90 degrees, a point straight left of the centre
// gives pi, less pi / 2, so pi / 2. The centre itself also counts as straight up.
double TCircledSeries::PointToAngle(int32_t X, int32_t Y) const
{
  constexpr double Pi = std::numbers::pi;
  double Result;
  if (X == FCircleXCenter)
    Result = Y > FCircleYCenter ? -Pi / 2 : Pi / 2;
  else if (FXRadius == 0 || FYRadius == 0)
    Result = 0;
  else
    Result = std::atan2(double(FCircleYCenter - Y) / FYRadius, double(X - FCircleXCenter) / FXRadius);
  if (Result < 0)
    Result += 2 * Pi;
  Result -= IRotDegree;
  // Taking off a positive rotation can go below zero: 0.5 less pi / 2 is about -1.07, which
  // becomes 5.21.
  if (Result < 0)
    Result += 2 * Pi;
  return Result;
}

// Scales pixels to axis units per direction, so the edge of an ellipse means the axis maximum
// everywhere. For an axis from 10 to 60 and radii of 100, a point 60 right and 80 down gives 30
// and 40, so 50 + 10 = 60. The 0 returned without an axis, range or radius can also be a real
// value.
double TCircledSeries::PointToRadius(int32_t X, int32_t Y) const
{
  const TChartAxis* A = GetVertAxis();
  const double R = A ? A->Maximum() - A->Minimum() : 0;
  if (R == 0 || FXRadius == 0 || FYRadius == 0)
    return 0;
  const double DX = R * (X - FCircleXCenter) / FXRadius, DY = R * (Y - FCircleYCenter) / FYRadius;
  return std::sqrt(DX * DX + DY * DY) + A->Minimum();
}

TColor TCircledSeries::CalcCircleBackColor() const
{
  TColor Result = CircleBackColor();
  if (Result != clDefault || !FParent)
    return Result;
  if (FParent->Printing())
    return clWhite;
  if (auto* C = dynamic_cast<TCustomChart*>(FParent))
    if (TChartBackWall* W = C->BackWall(); W && !W->Transparent())
      Result = W->Color();
  // Reached with clDefault still in place when there is no opaque back wall, or when the wall's
  // own colour is clDefault.
  if (Result == clDefault)
    Result = FParent->GetBackColor();
  return Result;
}

void TCircledSeries::PrepareLegendCanvas(int32_t, TColor& BackColor, TBrushStyle&)
{
  BackColor = CalcCircleBackColor();
}

void TCircledSeries::DrawCircleShadow()
{
  const bool Shadow = FShadow->Visible() && FShadow->ShouldDraw();
  const bool Emboss = FEmboss->Visible() && FEmboss->ShouldDraw();
  if (!Shadow && !Emboss)
    return;
  const bool In3D = FParent->View3D();
  // The shadow is drawn as a flat ellipse, so in 3D it is limited to orthogonal views, where
  // CalcRect3D supplies the rectangle.
  if (In3D && !FParent->View3DOptions()->Orthogonal())
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  TRect R{FCircleXCenter - FCircleWidth / 2, FCircleYCenter - FCircleHeight / 2, FCircleXCenter + FCircleWidth / 2,
          FCircleYCenter + FCircleHeight / 2};
  if (In3D)
    R = C->CalcRect3D(R, EndZ);
  if (Shadow)
    FShadow->DrawEllipse(C, R, 0, 0, 360);
  if (Emboss)
    FEmboss->DrawEllipse(C, R, 0, 0, 360);
}

void TCircledSeries::DrawFrame()
{
  if (FParent->View3D() || !FFrame || !FFrame->Visible())
    return;
  // The frame stands where the circle's shadow would fall.
  FShadow->SetVisible(false);
  FFrame->Draw(FCircleRect);
  // Measured before the circle changes, since the width depends on its size. A 300 x 300 circle
  // and Width 4 give 12 pixels, leaving 276 x 276. Each call shrinks the circle again, so call
  // this once per paint; custom radii are applied again by SetCircleRect and keep their size.
  const int32_t D = PixelRound(FFrame->CalcWidth(FCircleRect));
  SetCircleRect(Shrunk(FCircleRect, D));
}
