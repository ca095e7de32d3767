/*
 * Draws a circular gauge as a knob and lets a left drag on its centre change the value.
 * DrawAllValues measures a square face and the ring the ticks need (IAxisGap), then hands over to
 * the inherited drawing, whose steps come back to the overrides here and read that gap. DrawCenter
 * records the cap's outline in FInnerEllipse, which ZuzEvent tests on a press. FActiveChange,
 * OldX, OldY and OldCursor carry a drag from one mouse event to the next.
 */
#include "chart/gauges/KnobGauge.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/series/CircledSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {
using KG = TKnobGauge;
// Evaluated for its registration during static initialisation; nothing here reads the reference.
// The false given for the flags has to stay equal to the members' initial values in the header.
[[maybe_unused]] const TClassInfo& KnobGaugeClass =
    PublishClass<KG>("TKnobGauge", "TCircularGauge",
                     {
                         PropBool("ActiveCenter", &KG::ActiveCenter, &KG::SetActiveCenter, false),
                         PropBool("AxisInside", &KG::AxisInside, &KG::SetAxisInside, false),
                         PropObj("HighLight", &KG::HighLight, &KG::SetHighLight),
                         PropBool("ShowInLegend", &KG::ShowInLegend, &KG::SetShowInLegend, false),
                     });

} // namespace

// SetGaugePalette picks these colours by index, so moving an entry recolours a different part of
// the knob.
const TColorArray KnobGaugePalette = {0xFE0000, 0xFFCEAA, 0x683A1A, 0xD1AC93, 0xE9DCCF, 0xD1AC93, 0x282864, 0xDCDCF0,
                                      0xDCDCF0, 0x1EC81E, 0xCDFACD, 0xCDFACD, 0x488BAB, 0x5BBEFD, 0x000000, 0x8ED5FF,
                                      0x835504, 0x8A5C09, 0x000000, 0x704216, 0x835504, 0x835504, 0x646464, 0x646464};

// The order matters: the palette goes in first because the cap's default colour and the
// highlight's colours are read back from the cap it has coloured. The virtual call reaches this
// class's SetGaugePalette, since the base part is already built.
TKnobGauge::TKnobGauge(TComponent* AOwner) : TCircularGauge(AOwner)
{
  TGaugeHand* H = GetHand();
  H->SetDistance(0);
  H->SetOffset(100);
  H->SetStyle(psTriangle);
  H->Shadow()->SetTransparency(50);
  H->Shadow()->SetSize(1);
  H->Gradient()->SetVisible(false);
  SetGaugePalette(KnobGaugePalette);
  PaletteAsMade();
  // The palette's flat centre colour is what a new knob starts with, and so
  // what a chart file leaves out: the circular gauge's own colour or gloss
  // set back by the user must be written.
  CenterCap()->Brush()->DefaultColor = CenterCap()->Color();
  CenterCap()->Gradient()->IDefVisible = false;
  // This must follow SetGaugePalette, which writes middle and end colours into the gradients of
  // both ranges when they are visible and would undo the clNone set here.
  for (TGaugePointerRange* R : {GetGreenLine(), GetRedLine()}) {
    R->Gradient()->SetMidColor(clNone);
    R->Gradient()->SetEndColor(clNone);
    R->Pen()->SetStyle(psClear);
    R->SetSpiralled(false);
  }
  GetFrame()->SetVisible(false);
  GetFrame()->DefaultVisible = false;
  EndPoint()->SetVisible(false);
  EndPoint()->DefaultVisible = false;
  FHighLight = std::make_unique<TZuzGradient>([this](TObject*) { Repaint(); });
  FHighLight->SetVisible(true);
  // Start and end take the cap's own colour, so the gloss fades into the cap at both sides and the
  // light middle colour stands out.
  FHighLight->SetStartColor(CenterCap()->Color());
  FHighLight->SetEndColor(CenterCap()->Color());
  FHighLight->SetMidColor(0xFDF5E6);
  FHighLight->SetDirection(gdLeftRight);
  // What a new knob starts with is what a chart file leaves out.
  FHighLight->IDefVisible = true;
  // Copied from the values just set; a change to the starting colours above therefore carries over
  // to the defaults.
  FHighLight->IDefStart = FHighLight->StartColor();
  FHighLight->IDefEnd = FHighLight->EndColor();
  FHighLight->IDefMid = FHighLight->MidColor();
  FHighLight->IDefDirection = gdLeftRight;
  CenterCap()->SetSize(50);
}

// The chart holds this object as a listener, so it has to be taken off before the memory goes, or
// the next mouse event would reach a dead knob.
TKnobGauge::~TKnobGauge()
{
  if (ParentChart())
    ParentChart()->RemoveListener(this);
}

String TKnobGauge::ClassName() const { return QStringLiteral("TKnobGauge"); }

String TKnobGauge::GetEditorClass() const { return QStringLiteral("TKnobGaugeEditor"); }

void TKnobGauge::Assign(TPersistent* Source)
{
  // A source of another kind skips this block and leaves the knob's own settings as they were. A
  // drag in progress is not copied.
  if (auto* S = dynamic_cast<TKnobGauge*>(Source)) {
    FActiveCenter = S->FActiveCenter;
    FAxisInside = S->FAxisInside;
    FHighLight->Assign(S->FHighLight.get());
  }
  TCircularGauge::Assign(Source);
}

void TKnobGauge::SetParentChart(TCustomAxisPanel* Value)
{
  // Done before the inherited call, because afterwards ParentChart() would no longer name the
  // chart being left.
  if (ParentChart())
    ParentChart()->RemoveListener(this);
  TCircularGauge::SetParentChart(Value);
  if (Value && !(ComponentState() & csDestroying))
    Value->AddListener(this);
}

void TKnobGauge::SetActiveCenter(bool Value)
{
  if (FActiveCenter != Value) {
    FActiveCenter = Value;
    Repaint();
  }
}

void TKnobGauge::SetAxisInside(bool Value)
{
  if (FAxisInside != Value) {
    FAxisInside = Value;
    Repaint();
  }
}

// Copies the settings into the gradient this gauge owns; the pointer passed in is not kept.
void TKnobGauge::SetHighLight(TZuzGradient* Value) { FHighLight->Assign(Value); }

// Recolours the ranges, cap and hand after the inherited palette step. A range whose gradient is
// hidden keeps its gradient colours, and the null test on the cap allows a call made before there
// is one. The cap's gradient is switched off so that its flat colour shows.
void TKnobGauge::SetGaugePalette(const TColor* Colors, int32_t High)
{
  TCircularGauge::SetGaugePalette(Colors, High);
  const struct {
    TGaugePointerRange* Range;
    TGradientDirection Direction;
    int32_t S, M, E;
  } Lines[] = {{GetGreenLine(), gdRightLeft, 9, 10, 11}, {GetRedLine(), gdLeftRight, 6, 7, 8}};
  for (const auto& L : Lines) {
    TZuzGradient* G = L.Range->Gradient();
    if (!G->Visible())
      continue;
    G->SetDirection(L.Direction);
    G->SetStartColor(GetPaletteColor(L.S));
    G->SetMidColor(GetPaletteColor(L.M));
    G->SetEndColor(GetPaletteColor(L.E));
  }
  if (CenterCap()) {
    CenterCap()->SetColor(GetPaletteColor(17));
    CenterCap()->Gradient()->SetVisible(false);
  }
  TGaugeHand* H = GetHand();
  H->Pen()->SetColor(GetPaletteColor(12));
  H->SetColor(GetPaletteColor(15));
}

void TKnobGauge::PrepareForGallery()
{
  // Calls TCustomGaugeMinMax directly, so a gallery step added to TCircularGauge would not run for
  // a knob.
  TCustomGaugeMinMax::PrepareForGallery();
  GetHand()->SetDistance(0);
  if (TChartAxis* A = Axis())
    A->LabelsFont()->SetColor(0x808080);
}

void TKnobGauge::CalcOrigRect()
{
  TCircularGauge::CalcOrigRect();
  TCustomAxisPanel* C = ParentChart();
  TChartAxis* A = Axis();
  // Half a text line is kept free at the top for the labels. The font has to be assigned first, as
  // TextHeight measures with the canvas's current one.
  if (C && A && A->Labels()) {
    C->InternalCanvas()->AssignFont(A->LabelsFont());
    IOrigRect.Top += RoundInt32(C->InternalCanvas()->TextHeight(QStringLiteral("W")) / 2.0);
  }
  // Trims the longer side equally at both ends to make the face square: 300 by 200 loses 50 at the
  // left and 50 at the right. With an odd difference the halves round down and one pixel of it
  // remains.
  const int32_t W = IOrigRect.Width(), H = IOrigRect.Height();
  if (W > H) {
    IOrigRect.Left += (W - H) / 2;
    IOrigRect.Right -= (W - H) / 2;
  } else if (H > W) {
    IOrigRect.Top += (H - W) / 2;
    IOrigRect.Bottom -= (H - W) / 2;
  }
}

void TKnobGauge::DrawAllValues()
{
  CalcOrigRect();
  // The gap is one pixel plus the length of whichever ticks are visible: lengths of 14 and 6 give
  // 21. It has to be known before the inherited drawing starts, since DrawFace, SetValues and
  // DrawAxis use it.
  IAxisGap = 1;
  if (TChartAxis* A = Axis()) {
    // The axis drawing takes its tick lengths from the gauge's ticks; take
    // them now, or the first drawing would size the gap from the axis'
    // own defaults and differ from every later one.
    A->SetTickLength(Ticks()->VertSize());
    A->SetMinorTickLength(MinorTicks()->VertSize());
    if (A->MinorTicks()->Visible())
      IAxisGap += A->MinorTickLength();
    if (A->Ticks()->Visible())
      IAxisGap += A->TickLength();
  }
  TCircularGauge::DrawAllValues();
}

void TKnobGauge::DrawFace()
{
  if (FAxisInside) {
    TCircularGauge::DrawFace();
    return;
  }
  // The face shrinks to leave the tick ring free, and the full rectangle is put back so that
  // DrawAxis can take its own inset from it instead of adding a second one.
  const TRect Saved = INewRect;
  INewRect =
      TRect(INewRect.Left + IAxisGap, INewRect.Top + IAxisGap, INewRect.Right - IAxisGap, INewRect.Bottom - IAxisGap);
  TCircularGauge::DrawFace();
  INewRect = Saved;
}

void TKnobGauge::SetValues()
{
  TCircularGauge::SetValues();
  const int32_t W = IOrigRect.Width(), H = IOrigRect.Height();
  // Sized as the pass draws: no repaint for what the pass itself sets.
  if (W > 0) {
    // CalcRectangle uses these as half sizes: a face 200 wide gives 50, and so a cap 100 wide. An
    // empty face leaves the previous sizes.
    CenterCap()->ChangeHorizSize(W / 4);
    GetHand()->ChangeHorizSize(W / 5);
  }
  if (H > 0)
    CenterCap()->ChangeVertSize(H / 4);
  // The ranges become as thick as the visible ticks are long, without the gap's spare pixel.
  GetGreenLine()->ChangeVertSize(IAxisGap - 1);
  GetRedLine()->ChangeVertSize(IAxisGap - 1);
}

// Unlike DrawFace, this leaves INewRect inset, and DrawColorLine counts outward from that smaller
// rectangle.
void TKnobGauge::DrawAxis()
{
  if (!FAxisInside)
    INewRect =
        TRect(INewRect.Left + IAxisGap, INewRect.Top + IAxisGap, INewRect.Right - IAxisGap, INewRect.Bottom - IAxisGap);
  TCircularGauge::DrawAxis();
}

void TKnobGauge::DrawColorLine(TGaugePointerRange* Range)
{
  if (!Range->Visible())
    return;
  // Grows the rectangle by the gap less one. After DrawAxis has inset it by a gap of 21, growing
  // by 20 puts the band over the ticks, one pixel inside the full face.
  const int32_t G = IAxisGap - 1;
  const TRect R(INewRect.Left - G, INewRect.Top - G, INewRect.Right + G, INewRect.Bottom + G);
  Range->Draw(CalcValue(Range->StartValue()), CalcValue(Range->EndValue()), R);
}

void TKnobGauge::SetAxisOnce()
{
  TCircularGauge::SetAxisOnce();
  if (TChartAxis* A = Axis())
    A->LabelsFont()->SetSize(12);
}

TRect TKnobGauge::CalcRectangle() const
{
  const TPoint C = CenterPoint();
  const int32_t H = CenterCap()->HorizSize(), V = CenterCap()->VertSize();
  return TRect(C.X - H, C.Y - V, C.X + H, C.Y + V);
}

void TKnobGauge::DrawCenter()
{
  TCircularGauge::DrawCenter();
  if (!CenterCap()->Visible())
    return;
  if (FHighLight->Visible()) {
    TRect R = CalcRectangle();
    // The gloss keeps a fifteenth of the cap clear on each side: a cap 100 wide is inset by 6 to
    // 88. The two arcs lie at the upper left (90 to 180) and the lower right (270 to 360).
    const int32_t Dx = R.Width() / 15, Dy = R.Height() / 15;
    R = TRect(R.Left + Dx, R.Top + Dy, R.Right - Dx, R.Bottom - Dy);
    DrawHighLight(R, 90, 180, false);
    DrawHighLight(R, 270, 360, true);
  }
  // The grab area is the centre as drawn, gloss or not: a knob whose
  // highlight is hidden must still turn.
  FInnerEllipse = CalcRectangle();
}

// Builds a crescent as one polygon: out along an arc of R, then back along an arc of a larger
// ellipse that stops 20 degrees short at both ends. Running the second arc backwards keeps the
// outline from crossing itself.
void TKnobGauge::DrawHighLight(TRect R, int32_t StartAngle, int32_t EndAngle, bool Shifted)
{
  TCanvas3D* C = ParentChart() ? ParentChart()->InternalCanvas() : nullptr;
  if (!C)
    return;
  // For 90 to 180 the outer arc has 91 points and the inner one 51 (160 down to 110), 142 in all.
  // A span under 40 degrees has no inner points.
  const int32_t Inner = EndAngle - 20 >= StartAngle + 20 ? (EndAngle - 20) - (StartAngle + 20) + 1 : 0;
  const int32_t Count = EndAngle - StartAngle + 1 + Inner;
  if (Count <= 0)
    return;
  constexpr double Rad = std::numbers::pi / 180;
  std::vector<TPointFloat> P;
  P.reserve(static_cast<size_t>(Count));
  double Rx = R.Width() * 0.5, Ry = R.Height() * 0.5;
  double Cx = R.Left + Rx, Cy = R.Top + Ry;
  for (int32_t D = StartAngle; D <= EndAngle; ++D)
    P.push_back({static_cast<float>(Cx + Rx * std::cos(D * Rad)), static_cast<float>(Cy - Ry * std::sin(D * Rad))});
  // The second ellipse is a quarter larger and moved up and left by F. For R 88 wide it is 110
  // wide; its centre ends 10 right of R's with a shift of 1, or 10 left with a shift of 21.
  R.Right += RoundInt32(Rx * 0.5);
  R.Bottom += RoundInt32(Ry * 0.5);
  Rx = R.Width() * 0.5;
  Ry = R.Height() * 0.5;
  const double F = Shifted ? 0.38 : 0.02;
  const int32_t Mx = RoundInt32(Rx * F), My = RoundInt32(Ry * F);
  R = TRect(R.Left - Mx, R.Top - My, R.Right - Mx, R.Bottom - My);
  Cx = R.Left + Rx;
  Cy = R.Top + Ry;
  for (int32_t D = EndAngle - 20; D >= StartAngle + 20; --D)
    P.push_back({static_cast<float>(Cx + Rx * std::cos(D * Rad)), static_cast<float>(Cy - Ry * std::sin(D * Rad))});
  if (TZuzGradient* G = C->GetGradient())
    G->Assign(FHighLight.get());
  C->Brush()->SetStyle(bsSolid);
  C->Pen()->SetStyle(psClear);
  C->PolygonFloat(P);
}

void TKnobGauge::RestoreCursor()
{
  // -1 means no cursor is saved, so a second call changes nothing.
  if (OldCursor != -1)
    Screen->SetCursor(OldCursor);
  OldCursor = -1;
}

void TKnobGauge::ZuzEvent(TZuzEvent* Event)
{
  auto* M = dynamic_cast<TZuzMouseEvent*>(Event);
  if (!M || !FActiveCenter || M->Button != mbLeft)
    return;
  switch (M->Event) {
  case meDown: {
    // A repeated press while the hand cursor is showing keeps the cursor saved earlier; otherwise
    // the hand itself would be saved and later restored.
    if (!(OldCursor != -1 && Screen->Cursor() == crHandPoint))
      OldCursor = Screen->Cursor();
    const TRect& E = FInnerEllipse;
    bool In = false;
    if (E.Width() > 0 && E.Height() > 0) {
      // Offsets are scaled by the radii, so one test serves any ellipse. With radii of 50, a press
      // 30 right and 30 down gives 0.72 and is inside; 40 and 40 gives 1.28 and is outside.
      const double Rx = E.Width() * 0.5, Ry = E.Height() * 0.5;
      const double Dx = (M->X - (E.Left + Rx)) / Rx, Dy = (M->Y - (E.Top + Ry)) / Ry;
      In = Dx * Dx + Dy * Dy <= 1;
    }
    FActiveChange = In;
    if (In)
      Screen->SetCursor(crHandPoint);
    else
      RestoreCursor();
    break;
  }
  case meUp:
    FActiveChange = false;
    RestoreCursor();
    break;
  case meMove: {
    // A move that is skipped leaves OldX and OldY alone, so the next one is compared with the last
    // move that counted.
    if (!FActiveChange || M->X == OldX || M->Y == OldY)
      return;
    const TPoint C = CenterPoint();
    const int32_t X = M->X, Y = M->Y;
    const bool Right = X > C.X, Left = X < C.X, Above = Y<C.Y, Below = Y> C.Y;
    // Y grows downward, so clockwise means right or down in the upper right quarter, left or down
    // in the lower right, left or up in the lower left, and right or up in the upper left.
    const bool Clockwise = (Right && Above && (X > OldX || Y > OldY)) || (Right && Below && (X < OldX || Y > OldY)) ||
                           (Left && Below && (X < OldX || Y < OldY)) || (Left && Above && (X > OldX || Y < OldY));
    // On a scale from 0 to 100 a step is 1, however far the mouse went in that move.
    const double Step = 0.01 * (Maximum() - Minimum());
    const double V = Value();
    if (Clockwise)
      SetValue(V >= Maximum() ? Maximum() : V + Step);
    else
      SetValue(V > Minimum() ? V - Step : Minimum());
    OldX = X;
    OldY = Y;
    break;
  }
  }
}
