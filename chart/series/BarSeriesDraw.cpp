// How a bar is painted once its rectangle is known, the shared steps of
// both bar kinds: pen and brush, gradients, shadow and emboss,
// transparency, bevel, tick lines, legend symbol and the click search.
#include "chart/series/BarSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/TextShape.h"
#include "platform/CanvasMath.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <numbers>

// Picks one of the six hatch styles by cycling through the table. The second modulo keeps negative
// indexes inside it: 7 gives entry 1, and -1 gives (-1 + 6) % 6 = 5.
TBrushStyle GetDefaultPattern(int32_t Index)
{
  static const TBrushStyle Patterns[6] = {bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross};
  return Patterns[((Index % 6) + 6) % 6];
}

namespace {
// R's outline clockwise from the top-left, the flagged corners rounded
// with radius Radius (each a quarter ellipse of eight segments).
std::vector<TPoint> RoundedOutline(const TRect& R, int32_t Radius, bool TopLeft, bool TopRight, bool BottomRight,
                                   bool BottomLeft)
{
  // Each radius is capped at half the side it runs along, so two neighbouring arcs can't overlap.
  // A bar 10 wide and 40 high with radius 8 gets RX = 5 and RY = 8. A bar without width or height
  // gets 0 here, and Corner then adds the plain corner point.
  const int32_t RX = std::min(Radius, (R.Right - R.Left) / 2), RY = std::min(Radius, (R.Bottom - R.Top) / 2);
  std::vector<TPoint> P;
  const auto Corner = [&](bool Round, int32_t X, int32_t Y, int32_t CX, int32_t CY, double From) {
    if (!Round || RX <= 0 || RY <= 0) {
      P.push_back(TPoint{X, Y});
      return;
    }
    // Y grows downwards, so rising angles run clockwise on screen. The top-left corner goes from
    // 180 degrees, on the left edge, to 270 degrees, on the top edge, where the next corner takes
    // over.
    for (int32_t I = 0; I <= 8; ++I) {
      const double A = (From + 90.0 * I / 8) * std::numbers::pi / 180;
      P.push_back(TPoint{PixelRound(CX + RX * std::cos(A)), PixelRound(CY + RY * std::sin(A))});
    }
  };
  Corner(TopLeft, R.Left, R.Top, R.Left + RX, R.Top + RY, 180);
  Corner(TopRight, R.Right, R.Top, R.Right - RX, R.Top + RY, 270);
  Corner(BottomRight, R.Right, R.Bottom, R.Right - RX, R.Bottom - RY, 0);
  Corner(BottomLeft, R.Left, R.Bottom, R.Left + RX, R.Bottom - RY, 90);
  return P;
}
} // namespace

TBarStyle TCustomBarSeries::GetBarStyle(int32_t ValueIndex)
{
  // The handler starts from the series' own style and can replace it for this one bar; FBarStyle
  // itself is left alone.
  TBarStyle Result = FBarStyle;
  if (OnGetBarStyle)
    OnGetBarStyle(this, ValueIndex, Result);
  return Result;
}

// Sets up NormalBarColor and FBarBounds, the two fields that the shadow, shape, gradient and bevel
// steps read, and then runs those steps. A point coloured clNone draws nothing.
void TCustomBarSeries::DrawValue(int32_t ValueIndex)
{
  TChartSeries::DrawValue(ValueIndex);
  NormalBarColor = GetValueColor(ValueIndex);
  if (NormalBarColor == clNone)
    return;
  FBarBounds = CalcBarBounds(ValueIndex);
  // A visual block of its own replaces the whole bar, so such a point gets no shadow, bevel or
  // tick lines from this class.
  if (TVisualBlock* Block = PointVisual(ValueIndex)) {
    Block->SetBounds(FBarBounds, static_cast<float>(StartZ), static_cast<float>(EndZ), FParent->ChartHeight());
    Block->DrawBlock(BarPen(), BarBrush(), Transparency(), NormalBarColor);
    return;
  }
  // A stacked zero leaves no bar (not even a line at the stack's edge).
  if ((IsStacked() || FMultiBar == mbSelfStack) && MandatoryValueList->GetValue(ValueIndex) == 0)
    return;
  // Shadow and emboss go first so that the bar covers them. Both calls borrow FBarBounds and
  // NormalBarColor and put them back, which DoDrawBar depends on.
  TryDrawShadow(ValueIndex, FShadow.get());
  TryDrawShadow(ValueIndex, FEmboss.get());
  DoDrawBar(ValueIndex, Transparency());
}

void TCustomBarSeries::DoDrawBar(int32_t ValueIndex, TZuzTransparency T)
{
  std::unique_ptr<TZuzBlend> Blend;
  if (T > 0)
    Blend = CreateBlend(T);
  const TRect& R = FBarBounds;
  // Top and Left can lie on either side of Bottom and Right, depending on which way the bar grows,
  // so the two ends are sorted before DrawBar gets them. Top 200 and Bottom 80 arrive as 80 and
  // 200.
  const int32_t A = Vertical() ? R.Top : R.Left;
  const int32_t B = Vertical() ? R.Bottom : R.Right;
  DrawBar(ValueIndex, std::min(A, B), std::max(A, B));
  // A canvas that blends by itself hands back no blend, but its
  // transparency stays raised until the end all the same.
  if (T > 0)
    Canvas()->EndBlending(std::move(Blend));
}

// Prepares gradient, pen and brush, draws the shape, then lays the bevel and tick lines over it.
// It shrinks FBarBounds when the pen is wide, so a caller that needs the full bounds afterwards
// must keep a copy, as TryDrawShadow does.
void TCustomBarSeries::DrawBar(int32_t BarIndex, int32_t StartPos, int32_t EndPos)
{
  if (!FParent || !Canvas()->Brush())
    return;
  const TBarStyle Style = GetBarStyle(BarIndex);
  // This has to come before the test below, because CalcBarGradient is called only for a visible
  // gradient.
  if (Style == bsRectGradient)
    Gradient()->SetVisible(true);
  const bool Swapped = Gradient()->Visible() && CalcBarGradient(BarIndex);
  SetPenBrushBar(NormalBarColor, BarIndex);
  if (Pen()->Visible()) {
    // The pen is drawn inside the bar, so that a wide pen does not make
    // neighbouring bars overlap.
    const int32_t W = Pen()->Width() / 2;
    // A pen 5 wide insets each side by 2, while a pen of width 1 changes nothing. StartPos and
    // EndPos were taken before this and keep the full length.
    if (W > 0) {
      FBarBounds.Left += W;
      FBarBounds.Top += W;
      FBarBounds.Right -= W;
      FBarBounds.Bottom -= W;
    }
  }
  if (Is3D()) {
    // These two counts are used outside this bar as well, so the guard restores them even if
    // drawing throws. FSides 32 gives 64 circle steps, and a setting below 2 is raised to 2.
    const int32_t OldSides = CylinderSides, OldSteps = CircleSteps;
    CylinderSides = std::max(FSides, 2);
    CircleSteps = 2 * CylinderSides;
    const auto Restore = qScopeGuard([&] {
      CylinderSides = OldSides;
      CircleSteps = OldSteps;
    });
    DrawBarShape(Style, StartPos, EndPos);
  } else
    DrawBarShape(Style, StartPos, EndPos);
  // The next bar's CalcBarGradient reads the start colour again, so a swap must not outlive this
  // bar.
  if (Swapped)
    SwapGradientColors();
  if (Style == bsBevel)
    DrawBevel();
  DrawTickLines(StartPos, EndPos, Style);
}

void TCustomBarSeries::SetPenBrushBar(TColor BarColor, int32_t ValueIndex)
{
  PrepareBarPen(ValueIndex);
  const TColor Back = Brush()->Color() == clDefault ? FParent->Color() : Brush()->Color();
  FParent->SetBrushCanvas(BarColor, Brush(), Back);
}

// A hover pen has priority and ends the method. Otherwise the pen is either a darkened form of the
// point's colour or the pen's own colour. With FDarkPen at 64, ApplyDark is passed 255 - 64 = 191.
// Index -1 stands for no particular point, so there is no point colour to darken.
void TCustomBarSeries::PrepareBarPen(int32_t ValueIndex)
{
  if (PrepareHoverPen(ValueIndex))
    return;
  TCanvas3D* C = Canvas();
  if (FDarkPen > 0 && ValueIndex != -1)
    C->AssignVisiblePenColor(Pen(), ApplyDark(GetValueColor(ValueIndex), uint8_t(255 - (FDarkPen % 256))));
  else
    C->AssignVisiblePenColor(Pen(), Pen()->Color());
}

// Calling this twice restores the original colours, which is how DrawBar undoes the swap made by
// CalcBarGradient.
void TCustomBarSeries::SwapGradientColors()
{
  TZuzGradient* G = Gradient();
  const TColor S = G->StartColor();
  G->SetStartColor(G->EndColor());
  G->SetEndColor(S);
}

// Sets the gradient's end colour for one bar and swaps the two colours if the bar runs the other
// way. The result tells the caller whether it must swap them back.
bool TCustomBarSeries::CalcBarGradient(int32_t ValueIndex)
{
  TZuzGradient* G = Gradient();
  const double V = MandatoryValueList->GetValue(ValueIndex);
  if (!FGradientRelative)
    G->SetEndColor(NormalBarColor);
  else {
    TChartValueList* L = MandatoryValueList;
    // F is how far the end colour moves from the start colour towards the bar's colour. With
    // origin 0 and maximum 200, a value of 50 gives 0.25. Without an origin, values from 10 to 110
    // give 35 the same 0.25. When the span is zero, F is 1, which avoids the division and uses the
    // bar's full colour.
    double F = 0;
    if (FUseOrigin && V >= FOrigin) {
      const double D = L->MaxValue() - FOrigin;
      F = D == 0 ? 1 : (V - FOrigin) / D;
    } else if (FUseOrigin) {
      const double D = FOrigin - L->MinValue();
      F = D == 0 ? 1 : (FOrigin - V) / D;
    } else {
      const double Range = L->Range();
      F = Range == 0 ? 1 : 1 - (L->MaxValue() - V) / Range;
    }
    const TColor S = G->StartColor();
    // Blends one 8-bit channel: from 255 to 55 with F = 0.25 gives 255 - 50 = 205. The clamp stops
    // a result outside 0 to 255 from spilling into the neighbouring channel.
    const auto Channel = [&](int Shift) {
      const int32_t From = (S >> Shift) & 0xFF, To = (NormalBarColor >> Shift) & 0xFF;
      return TColor(std::clamp(From + PixelRound((To - From) * F), 0, 255)) << Shift;
    };
    G->SetEndColor(Channel(0) | Channel(8) | Channel(16));
  }
  // A value below the origin turns the bar round, and so does an inverted axis. When both apply
  // they cancel out and the colours stay as they are.
  bool Swap = FUseOrigin && FGradientRelative && V < FOrigin;
  if (const TChartAxis* A = MandatoryAxis(); A && A->Inverted())
    Swap = !Swap;
  if (Swap)
    SwapGradientColors();
  return Swap;
}

// Draws the flat face of a bar. The corners may come in reversed order, and that order matters: it
// shows which end is the origin, so they must not be sorted before the rounding is decided.
void TCustomBarSeries::BarRectangle(TColor BarColor, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                                    bool Rounded)
{
  TCanvas3D* C = Canvas();
  const auto PenInBrushColour = [&] {
    C->Pen()->SetColor(C->Brush()->Color());
    if (C->Pen()->Style() == psClear)
      C->Pen()->SetStyle(psSolid);
  };
  if (C->Brush()->Style() == bsSolid) {
    const int32_t W = Pen()->Width();
    C->Pen()->SetWidth(W);
    // A bar without thickness has no area to fill, so it becomes a line in the fill colour, even
    // if the pen's style was clear.
    if (Right == Left || Bottom == Top) {
      PenInBrushColour();
      C->Line(Left, Top, Right, Bottom);
      return;
    }
    // When the outline is at least as thick as the bar, it would hide the fill. The outline then
    // takes the fill colour and the inside is left empty, as for a bar 2 wide with a pen of 3.
    if (Pen()->Visible() && (std::abs(Right - Left) <= W || std::abs(Bottom - Top) <= W)) {
      PenInBrushColour();
      C->Brush()->SetStyle(bsClear);
    }
  }
  (void)BarColor;
  if (!Rounded || FBarRound == brNone) {
    C->Rectangle(Left, Top, Right, Bottom);
    return;
  }
  const TRect R = OrientRectangle(Left, Top, Right, Bottom);
  if (FBarRound == brBothEnds) {
    C->RoundRect(R, FRoundSize, FRoundSize);
    return;
  }
  // Only the corners at the value end are round; the origin end stays
  // square where the bar meets the axis or the bar it stands on. The
  // outline is one polygon, so that it fills and strokes alike on every
  // canvas.
  const bool OriginAtStart = Vertical() ? Bottom < Top : Right < Left; // the origin at the top (left)
  // A vertical bar with Top 80 and Bottom 200 has its origin at the bottom, so the top corners are
  // rounded. With the two values exchanged, the bottom corners are rounded instead.
  const bool RoundTop = Vertical() && !OriginAtStart, RoundBottom = Vertical() && OriginAtStart;
  const bool RoundLeft = !Vertical() && OriginAtStart, RoundRight = !Vertical() && !OriginAtStart;
  // FRoundSize is the full size of a corner's ellipse, as RoundRect above takes it, while the
  // outline needs a radius, so 16 becomes 8.
  C->Polygon(RoundedOutline(R, FRoundSize / 2, RoundTop || RoundLeft, RoundTop || RoundRight, RoundBottom || RoundRight,
                            RoundBottom || RoundLeft));
}

// Draws a shadow by recolouring and shifting the bar's own state, then painting either the bar's
// shape or a soft shadow. S must not be null. The guard puts bounds, colour and pen back on both
// ways out.
void TCustomBarSeries::TryDrawShadow(int32_t ValueIndex, TZuzShadow* S)
{
  if (!S->ShouldDraw())
    return;
  const TColor SavedPen = Pen()->Color();
  const TRect Saved = FBarBounds;
  NormalBarColor = S->Color();
  Pen()->SetColor(S->Color());
  const auto Restore = qScopeGuard([&] {
    FBarBounds = Saved;
    NormalBarColor = GetValueColor(ValueIndex);
    Pen()->SetColor(SavedPen);
  });
  // The offset comes from the shadow's sizes and direction for the
  // emboss too.
  int32_t DX = FShadow->HorizSize(), DY = FShadow->VertSize();
  const TShadowDirection D = FShadow->Direction();
  if (D == sdLeftTop || D == sdLeftBottom)
    DX = -DX;
  if (D == sdLeftTop || D == sdRightTop)
    DY = -DY;
  // Across the bar both edges move, but along it only one does, so the shape is stretched or
  // shortened instead of moved as a whole. With offsets of 4 to the right and down, a bar at 10 to
  // 30 and 80 to 200 becomes 14 to 34 and 84 to 200.
  TRect& R = FBarBounds;
  if (Vertical()) {
    R.Left += DX;
    R.Right += DX;
    if (R.Bottom > R.Top)
      R.Top += DY;
    else
      R.Bottom -= DY;
  } else {
    R.Top += DY;
    R.Bottom += DY;
    if (R.Right > R.Left)
      R.Left += DX;
    else
      R.Right -= DX;
  }
  // Only outlines that are a rectangle, plain or rounded at all corners, use the smooth shadow.
  // Other styles repeat their own shape in the shadow's colour.
  const bool Smooth = S->Smooth() && (FBarStyle == bsRectangle || FBarStyle == bsRectGradient || FBarStyle == bsBevel ||
                                      (FBarStyle == bsRoundRectangle && FBarRound == brBothEnds));
  if (!Smooth) {
    DoDrawBar(ValueIndex, S->Transparency());
    return;
  }
  TCanvas3D* C = Canvas();
  const int32_t Round = FBarStyle == bsRoundRectangle ? FRoundSize : 0;
  if (!Is3D())
    S->Draw(C, Saved, Round, 0);
  else if (FParent->View3DOptions()->Orthogonal()) {
    if (C->SupportsFullRotation())
      S->ZPosition = EndZ;
    S->Draw(C, Saved, Round, 0);
  } else {
    // In perspective the bar's rectangle no longer projects to an upright one, so its four corners
    // are projected at the back depth and passed on as points.
    TFourPoints P;
    C->FourPointsFromRect(Saved, EndZ, P);
    S->Draw(C, P);
  }
}

std::unique_ptr<TZuzBlend> TCustomBarSeries::CreateBlend(TZuzTransparency T)
{
  TCanvas3D* C = Canvas();
  if (C->SupportsAlpha())
    return C->BeginBlending(TRect{}, T);
  if (!Is3D())
    return C->BeginBlending(OrientRectangle(FBarBounds), T);
  TRect R = FBarBounds;
  if (Pen()->Visible()) {
    R.Right += Pen()->Width();
    R.Bottom += Pen()->Width();
  }
  // The blended area must hold the whole box, so it is the union of the projected front and back
  // faces. A front at 10 to 50 and a back at 20 to 60 give 10 to 60.
  const TRect A = OrientRectangle(C->CalcRect3D(R, StartZ)), B = OrientRectangle(C->CalcRect3D(R, EndZ));
  return C->BeginBlending(
      TRect{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right), std::max(A.Bottom, B.Bottom)},
      T);
}

void TCustomBarSeries::DrawBevel()
{
  const bool Orthogonal = !Is3D() || FParent->View3DOptions()->Orthogonal();
  // Frame3D takes an upright rectangle, which matches the front face only in a flat or orthogonal
  // view.
  if (!Orthogonal)
    return;
  TRect R = FBarBounds;
  if (Pen()->Visible()) {
    const int32_t W = Pen()->Width();
    R = TRect{R.Left + W, R.Top + W, R.Right - W, R.Bottom - W};
    if (Is3D()) {
      ++R.Right;
      ++R.Bottom;
    }
  }
  Canvas()->Frame3D(R, ApplyBright(NormalBarColor, 128), ApplyDark(NormalBarColor, 64), FBevelSize);
}

void TCustomBarSeries::DrawTickLines(int32_t StartPos, int32_t EndPos, TBarStyle Style)
{
  if (!FTickLines || !FTickLines->Visible())
    return;
  const TChartAxis* A = MandatoryAxis();
  if (!A)
    return;
  Canvas()->AssignVisiblePen(FTickLines.get());
  // Ticks on the bar's own ends are left out because the outline is already there. For a bar from
  // 80 to 200, ticks at 80, 120, 160 and 200 give lines at 120 and 160.
  for (const int32_t P : A->Tick)
    if (P > StartPos && P < EndPos)
      DrawTickLine(P, Style);
}

int32_t TCustomBarSeries::DepthTickEdge() const
{
  // 0: at the far edge (right, top), 1: at the near edge, -1: nowhere.
  TCanvas3D* C = Canvas();
  const TRect& R = FBarBounds;
  const bool V = Vertical();
  const int32_t Along0 = V ? R.Bottom : R.Left, Along1 = V ? R.Top : R.Right;
  const auto FaceHidden = [&](int32_t Across) {
    return ZuzCull(C->Calculate3DPosition(BarPoint(Across, Along0), StartZ),
                   C->Calculate3DPosition(BarPoint(Across, Along0), EndZ),
                   C->Calculate3DPosition(BarPoint(Across, Along1), EndZ));
  };
  // Both side faces are tested with their corners in the same order, so the opposite face winds
  // the other way on screen. That is why a false result shows the first face and a true one the
  // second.
  if (!FaceHidden(V ? R.Right : R.Top))
    return 0;
  return FaceHidden(V ? R.Left : R.Bottom) ? 1 : -1;
}

void TCustomBarSeries::DrawCylinderTicks(int32_t Pos)
{
  TCanvas3D* C = Canvas();
  const TRect& R = FBarBounds;
  const int32_t N = CylinderSides;
  const double A0 = Vertical() ? R.Left : R.Top, A1 = Vertical() ? R.Right : R.Bottom;
  std::vector<TPointFloat> P(N);
  for (int32_t I = 0; I < N; ++I) {
    // The angle starts at 180 degrees, which is the A1 edge at middle depth, and passes 270
    // degrees at StartZ. The line therefore follows the front half of the cylinder.
    const double A = std::numbers::pi / N * I + std::numbers::pi;
    const double X = (A1 + A0) / 2 - std::cos(A) * (A1 - A0) / 2;
    const double Z = std::sin(A) * (EndZ - StartZ) / 2 + (EndZ + StartZ) / 2.0;
    P[I] = Vertical() ? TPointFloat{float(X), float(Pos)} : TPointFloat{float(Pos), float(X)};
    C->Calculate3DPosition(P[I], float(Z));
  }
  C->PolylineFloat(P);
}

void TCustomBarSeries::PrepareLegendCanvas(int32_t ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle)
{
  // Uses the same pen and background rules as SetPenBrushBar, so the legend symbol matches the
  // bars.
  PrepareBarPen(ValueIndex);
  BrushStyle = Brush()->Style();
  BackColor = Brush()->Color() == clDefault ? FParent->Color() : Brush()->Color();
}

void TCustomBarSeries::DrawLegendShape(int32_t ValueIndex, const TRect& Rect)
{
  TZuzPicture* Image = BarBrush()->ImageIfAny();
  if (!FParent || !Image || !Image->Valid()) {
    TChartSeries::DrawLegendShape(ValueIndex, Rect);
    return;
  }
  // The symbol is filled with the bars' picture; the canvas brush holds it
  // only while the symbol is drawn.
  TBitmap Pattern;
  // Pattern must outlive its use by the brush. The guard is declared after it and so runs first,
  // taking the bitmap off the brush before Pattern is destroyed.
  TZuzPicture::AssignGraphic(&Pattern, Image->Graphic());
  TBrush* B = Canvas()->Brush();
  TBitmap* Old = B->Bitmap();
  B->SetBitmap(&Pattern);
  const auto Restore = qScopeGuard([&] { B->SetBitmap(Old); });
  TChartSeries::DrawLegendShape(ValueIndex, Rect);
}

void TCustomBarSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  TAutomaticText* A = Marks()->Automatic();
  // Marks placed on the bar must stay there, so automatic moving is off while this mark is drawn,
  // and the user's setting returns afterwards.
  const bool Move = A->Move();
  if (FMarksOnBar)
    A->SetMove(false);
  const auto Restore = qScopeGuard([&] { A->SetMove(Move); });
  TChartSeries::DrawMark(ValueIndex, Text, Position);
}

int32_t TCustomBarSeries::Clicked(int32_t X, int32_t Y)
{
  if (FFirstVisibleIndex < 0 || FLastVisibleIndex < 0)
    return -1;
  // The stored visible range may reach past the present number of points, so it is cut to the last
  // valid index. If bars overlap, the lowest index that is hit wins.
  const int32_t Last = std::min(FLastVisibleIndex, Count() - 1);
  for (int32_t I = FFirstVisibleIndex; I <= Last; ++I)
    if (InternalClicked(I, TPoint{X, Y}))
      return I;
  return -1;
}
