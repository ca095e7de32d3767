/*
 * Keeps the settings of the chart's walls and draws them. TChartWalls owns the walls: back, floor
 * and left are made with it, the right one on first request. It reads the plot rectangle, depth
 * and canvas from the chart. Drawing follows one path: PrepareWallCanvas loads the wall's pen and
 * brush into the shared canvas, the extent is worked out, a blending layer opens if the wall is
 * translucent, the body is drawn, then its picture, and the layer closes last so that both blend
 * together. Back and side walls that have a visual block let the block draw the body.
 */
#include "chart/core/ChartWalls.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/BackImage.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzShapeProps.h"
#include "platform/CanvasMath.h"
#include "platform/Published.h"

#include <cstdlib>

namespace {
using W = TChartWall;
// Each wall publishes only the settings a wall has: none of the text
// boxes' font, callout, bevel or children.
[[maybe_unused]] const TClassInfo& CustomWallClass =
    PublishClass<TCustomChartWall>("TCustomChartWall", "TZuzCustomShape");
// The defaults given here repeat the initialisers of FAutoHide, FDark3D, FEnd, FSize and FStart,
// so change both together. Color has no fixed default because each wall class sets its own through
// InitColor; IsColorStored compares with that one.
[[maybe_unused]] const TClassInfo& WallClass =
    PublishClass<W>("TChartWall", "TCustomChartWall",
                    {
                        PropBool("AutoHide", &W::AutoHide, &W::SetAutoHide, false),
                        PropObj("Brush", &W::Brush, &W::SetBrush),
                        PropColor("Color", &W::Color, &W::SetColor).Stored(&W::IsColorStored),
                        PropBool("Dark3D", &W::Dark3D, &W::SetDark3D, true),
                        PropInt("EndPosition", &W::EndPosition, &W::SetEnd, 100),
                        PropObj("Gradient", &W::Gradient, &W::SetGradient).Stored(false),
                        PropObj("Pen", &W::Pen, &W::SetPen),
                        ZuzShapeProp("RoundSize"),
                        PropInt("Size", &W::Size, &W::SetSize, 0),
                        PropInt("StartPosition", &W::StartPosition, &W::SetStart, 0),
                        PropInt("Transparency", &W::Transparency, &W::SetTransparency, 0),
                        ZuzShapeProp("Transparent"),
                        ZuzShapeProp("Visible"),
                    });
// Only the back wall has an emboss and a shadow; every named wall has a
// picture.
[[maybe_unused]] const TClassInfo& BackWallClass = PublishClass<TChartBackWall>(
    "TChartBackWall", "TChartWall", {ZuzShapeProp("Emboss"), ZuzShapeProp("Picture"), ZuzShapeProp("Shadow")});
[[maybe_unused]] const TClassInfo& LeftWallClass =
    PublishClass<TChartLeftWall>("TChartLeftWall", "TChartWall", {ZuzShapeProp("Picture")});
[[maybe_unused]] const TClassInfo& BottomWallClass =
    PublishClass<TChartBottomWall>("TChartBottomWall", "TChartWall", {ZuzShapeProp("Picture")});
[[maybe_unused]] const TClassInfo& RightWallClass =
    PublishClass<TChartRightWall>("TChartRightWall", "TChartWall", {ZuzShapeProp("Picture")});

// A blending layer for a translucent wall, ended with the scope.
class TWallBlend {
public:
  TWallBlend(TCanvas3D* C, const TRect& R, TZuzTransparency T) : FCanvas(C), FRect(R)
  {
    // A Transparency of 0 opens no layer, and End then returns at once without running any
    // filters.
    if (T > 0)
      FScope.Begin(C, R, T);
  }
  // Ends the blending; the filters of a picture that holds no image then
  // work on the blended wall, which is all there is of it to filter.
  void End(const TZuzPicture* Picture)
  {
    // Must be tested before the scope is ended, since it tells whether this wall was blended at
    // all.
    if (!FScope.Active())
      return;
    FScope.End();
    TFilterItems* Filters = Picture && !Picture->Valid() ? Picture->FiltersIfAny() : nullptr;
    auto* C = dynamic_cast<TZuzCanvas3D*>(FCanvas);
    if (!Filters || !C || !C->Bitmap())
      return;
    // The filters take a rectangle whose right and bottom edges belong to it, while FRect's do
    // not: 0 to 100 becomes 0 to 99.
    const TRect Inclusive{FRect.Left, FRect.Top, FRect.Right - 1, FRect.Bottom - 1};
    for (int32_t I = 0; I < Filters->Count(); ++I)
      if (TZuzFilter* F = Filters->Get(I); F->Enabled())
        F->Apply(C->Bitmap(), Inclusive);
  }

private:
  TZuzBlendScope FScope;
  TCanvas3D* FCanvas;
  TRect FRect;
};

// Smallest rectangle around the points, used for projected wall corners. It starts from the first
// point, not from zero, so the origin is not drawn in; the list must therefore hold at least one
// point. (5,9) and (2,12) give Left 2, Top 9, Right 5, Bottom 12.
TRect BoundsOf(std::initializer_list<TPoint> Points)
{
  TRect R{Points.begin()->X, Points.begin()->Y, Points.begin()->X, Points.begin()->Y};
  for (const TPoint& P : Points) {
    R.Left = std::min(R.Left, P.X);
    R.Top = std::min(R.Top, P.Y);
    R.Right = std::max(R.Right, P.X);
    R.Bottom = std::max(R.Bottom, P.Y);
  }
  return R;
}

} // namespace

// Colour and default get the same value, so IsColorStored is false for a new wall until its colour
// is changed.
TCustomChartWall::TCustomChartWall(TCustomZuzPanel* AOwner) : TZuzCustomShape(AOwner)
{
  TZuzCustomShape::SetColor(clDefault);
  DefaultColor = clDefault;
}

String TCustomChartWall::ClassName() const { return QStringLiteral("TCustomChartWall"); }

// The wall's own fields are copied directly, without their setters, before the base copies the
// rest. DefaultColor is left alone: it belongs to the class of the target wall, so a colour copied
// from another kind of wall may count as stored here. A source that is no wall goes to the base
// only.
void TCustomChartWall::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCustomChartWall*>(Source)) {
    FAutoHide = S->FAutoHide;
    FDark3D = S->FDark3D;
    FEnd = S->FEnd;
    FSize = S->FSize;
    FStart = S->FStart;
  }
  TZuzCustomShape::Assign(Source);
}

TCustomChart* TCustomChartWall::Chart() const { return dynamic_cast<TCustomChart*>(FParent); }

void TCustomChartWall::InitColor(TColor Value)
{
  // Without repainting: a new chart sets its walls' colours.
  TCustomZuzPanel* P = FParent;
  // With no parent, SetColor has no chart to reach. The parent must be put back straight after,
  // since Chart() depends on it.
  FParent = nullptr;
  SetColor(Value);
  FParent = P;
  DefaultColor = Value;
}

void TCustomChartWall::SetAutoHide(bool Value) { Change(FAutoHide, Value); }

void TCustomChartWall::SetDark3D(bool Value) { Change(FDark3D, Value); }

void TCustomChartWall::SetEnd(int32_t Value) { Change(FEnd, Value); }

void TCustomChartWall::SetSize(int32_t Value) { Change(FSize, Value); }

void TCustomChartWall::SetStart(int32_t Value) { Change(FStart, Value); }

bool TCustomChartWall::ApplyDark3D() const { return FDark3D && Brush()->Style() != bsClear && !Brush()->ImageIfAny(); }

bool TCustomChartWall::ShouldDraw() const
{
  const TCustomChart* C = Chart();
  return C && C->View3DWalls() && Visible() && !FAutoHide;
}

// The end is taken off the extent including the floor's thickness, the start is added from the
// plot height alone. With Top 20, Bottom 220 and a floor of 20, the full extent ends at 240;
// EndPosition 75 takes off 25 * 220 * 0.01 = 55, giving 185, and StartPosition 10 adds 10 * 200 *
// 0.01 = 20, giving 40. Needs a chart, as Chart() is not tested.
void TCustomChartWall::CalcPositions(int32_t& Top, int32_t& Bottom) const
{
  TCustomChart* C = Chart();
  const TRect& R = C->ChartRect;
  Bottom = R.Bottom + C->CalcWallSize(C->BottomAxis());
  if (FEnd != 100)
    Bottom -= PixelRound((100 - FEnd) * (Bottom - R.Top) * 0.01);
  Top = R.Top;
  if (FStart != 0)
    Top += PixelRound((R.Bottom - R.Top) * FStart * 0.01);
}

// When it returns false, Blend is left as it came in. DrawSideWall ignores the result and ends the
// scope in either case.
bool TCustomChartWall::TryDrawWall(int32_t Pos, int32_t Bottom, TZuzBlendScope& Blend) const
{
  TCustomChart* C = Chart();
  if (Transparent() || Transparency() <= 0 || !C)
    return false;
  TCanvas3D* Cv = C->InternalCanvas();
  TRect Area;
  // Only a canvas that cannot blend by itself needs the covered area. The top is worked out anew
  // here, while the bottom is the caller's, so both should stem from the same CalcPositions.
  if (!Cv->SupportsAlpha()) {
    int32_t Top = 0, Unused = 0;
    CalcPositions(Top, Unused);
    const int32_t Depth = C->Width3D();
    Area = BoundsOf({Cv->Calculate3DPosition(Pos, Top, 0), Cv->Calculate3DPosition(Pos, Top, Depth),
                     Cv->Calculate3DPosition(Pos, Bottom, Depth), Cv->Calculate3DPosition(Pos, Bottom, 0)});
  }
  Blend.Begin(Cv, Area, Transparency());
  return true;
}

void TCustomChartWall::DoEndBlending(TZuzBlendScope& Blend) { Blend.End(); }

TChartWall::TChartWall(TCustomZuzPanel* AOwner) : TCustomChartWall(AOwner) {}

String TChartWall::ClassName() const { return QStringLiteral("TChartWall"); }

// InitShadow is repeated here because a virtual call made while the base is being constructed
// reaches the base's version, not the override below.
TChartBackWall::TChartBackWall(TCustomZuzPanel* AOwner) : TChartWall(AOwner)
{
  InitColor(0xC0C0C0);
  InitTransparent(true);
  // The base made the shadow before this class's defaults applied.
  InitShadow(Shadow());
}

String TChartBackWall::ClassName() const { return QStringLiteral("TChartBackWall"); }

// The current size is passed back in, so the shadow keeps the size it already had while the other
// values take this wall's defaults.
void TChartBackWall::InitShadow(TZuzShadow* AShadow) { AShadow->InitValues(false, 0x808080, AShadow->Size()); }

TChartLeftWall::TChartLeftWall(TCustomZuzPanel* AOwner) : TChartWall(AOwner) { InitColor(0x80FFFF); }

String TChartLeftWall::ClassName() const { return QStringLiteral("TChartLeftWall"); }

TChartBottomWall::TChartBottomWall(TCustomZuzPanel* AOwner) : TChartWall(AOwner) { InitColor(0xFFFFFF); }

String TChartBottomWall::ClassName() const { return QStringLiteral("TChartBottomWall"); }

// FVisible is written directly, together with its default, so no setter runs during construction.
TChartRightWall::TChartRightWall(TCustomZuzPanel* AOwner) : TChartWall(AOwner)
{
  InitColor(0xC0C0C0);
  DefaultVisible = false;
  FVisible = false;
}

String TChartRightWall::ClassName() const { return QStringLiteral("TChartRightWall"); }

// ---------------------------------------------------------------------------

TChartWalls::TChartWalls(TCustomChart* AChart)
    : FBack(std::make_unique<TChartBackWall>(AChart)), FBottom(std::make_unique<TChartBottomWall>(AChart)),
      FChart(AChart), FLeft(std::make_unique<TChartLeftWall>(AChart))
{
}

TChartWalls::~TChartWalls() = default;

String TChartWalls::ClassName() const { return QStringLiteral("TChartWalls"); }

void TChartWalls::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TChartWalls*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  SetBack(S->Back());
  SetBottom(S->Bottom());
  SetLeft(S->Left());
  // Source's right wall even when it was never made: a wall of ours that
  // was changed goes back to the defaults Source stands for.
  SetRight(S->Right());
}

// The wall is made with the chart as its owner, so repainting is switched off meanwhile and then
// put back to what it was; a chart that had it off keeps it off. Drawing code should read FRight
// instead, so that painting makes no wall.
TChartRightWall* TChartWalls::Right()
{
  if (!FRight) {
    const bool Old = FChart->AutoRepaint();
    FChart->SetAutoRepaint(false);
    FRight = std::make_unique<TChartRightWall>(FChart);
    FChart->SetAutoRepaint(Old);
  }
  return FRight.get();
}

// These setters copy the settings into the wall already owned here. The pointer passed in is not
// kept, and the caller still owns it.
void TChartWalls::SetBack(TChartBackWall* Value) { FBack->Assign(Value); }
void TChartWalls::SetBottom(TChartBottomWall* Value) { FBottom->Assign(Value); }
void TChartWalls::SetLeft(TChartLeftWall* Value) { FLeft->Assign(Value); }
void TChartWalls::SetRight(TChartRightWall* Value) { Right()->Assign(Value); }

bool TChartWalls::Visible() const { return FChart->View3DWalls(); }

void TChartWalls::SetVisible(bool Value) { FChart->SetView3DWalls(Value); }

// Going through Right() makes the right wall if there was none, so it has the size when it is
// shown later.
void TChartWalls::SetSize(int32_t Value)
{
  FLeft->SetSize(Value);
  Right()->SetSize(Value);
  FBack->SetSize(Value);
  FBottom->SetSize(Value);
}

// Must run before the body is drawn, since pen and brush stay on the canvas from whatever was
// drawn before. A transparent wall gets a clear brush, so only its outline remains.
void TChartWalls::PrepareWallCanvas(TCustomChartWall* Wall)
{
  TCanvas3D* C = FChart->InternalCanvas();
  C->AssignVisiblePen(Wall->Pen());
  if (Wall->Transparent())
    C->Brush()->SetStyle(bsClear);
  else
    FChart->SetBrushCanvas(Wall->Color(), Wall->Brush(), FChart->GetBackColor());
}

// Projects three corners of the wall, front top, front bottom and back bottom, and lets ZuzCull
// judge the way they turn on screen. Their order matters: swapping two of them would reverse the
// turn. The depth includes the back wall's thickness.
bool TChartWalls::DrawWallFirst(int32_t X) const
{
  TCanvas3D* C = FChart->InternalCanvas();
  if (C->SupportsFullRotation())
    return true;
  const int32_t B = FChart->ChartRect.Bottom + FChart->CalcWallSize(FChart->BottomAxis());
  const TPoint P0 = C->Calculate3DPosition(X, FChart->ChartRect.Top, 0);
  const TPoint P1 = C->Calculate3DPosition(X, B, 0);
  const TPoint P2 = C->Calculate3DPosition(X, B, FBack->Size() + FChart->Width3D());
  return ZuzCull(P0, P1, P2);
}

bool TChartWalls::DrawLeftWallFirst() const { return DrawWallFirst(FChart->ChartRect.Left); }

// Negated, as the right wall faces the opposite way to the left one. On a freely rotating canvas
// DrawWallFirst is true, so this is false while DrawLeftWallFirst is true.
bool TChartWalls::DrawRightWallAfter() const { return !DrawWallFirst(FChart->ChartRect.Right); }

// Neither Visible nor AutoHide of the wall is tested here, so the caller has to decide before
// calling.
void TChartWalls::DrawBackWall()
{
  TCanvas3D* C = FChart->InternalCanvas();
  const TEntityScope Entity(C, "Back");
  TChartBackWall* W = FBack.get();
  PrepareWallCanvas(W);
  int32_t Top = 0, Bottom = 0;
  W->CalcPositions(Top, Bottom);
  // Kept unchanged because R is widened below for the body, while the picture is later placed on
  // this rectangle.
  const TRect Plain{FChart->ChartRect.Left, Top, FChart->ChartRect.Right, Bottom};
  TRect R = Plain;
  const int32_t Depth = FChart->Width3D();
  const bool Rotates = C->SupportsFullRotation();
  const bool Round = W->ShapeStyle() == fosRoundRectangle;
  std::unique_ptr<TWallBlend> Blend;
  if (TVisualBlock* Block = W->Visual()) {
    if (W->Size() > 0)
      R.Left -= FLeft->Size();
    Block->SetBounds(R, static_cast<float>(W->Size() + Depth), static_cast<float>(Depth), FChart->ChartHeight());
    Block->DrawBlock(W->Pen(), W->Brush());
  } else if (!FChart->View3D()) {
    // The flat rectangle is made one pixel wider, and one taller only when the wall runs to the
    // end: a wall cut short by EndPosition keeps the bottom that CalcPositions gave.
    ++R.Right;
    if (W->EndPosition() == 100)
      ++R.Bottom;
    Blend = std::make_unique<TWallBlend>(C, C->SupportsAlpha() ? R : C->CalcRect3D(R, Depth), W->Transparency());
    W->DrawShadowEmboss(C, W->ShadowIfAny(), R, 1, 0, 0);
    W->DrawShadowEmboss(C, W->EmbossIfAny(), R, -1, 0, 0);
    if (Rotates)
      C->RectangleWithZ(R, 1);
    else if (Round)
      C->RoundRect(R, W->RoundSize(), W->RoundSize());
    else
      C->Rectangle(R);
  } else if (FChart->View3DWalls()) {
    // A thick back wall also covers the corner behind the left wall: Left 50 with a left wall of 5
    // starts at 45. A flat one keeps to the plot.
    if (W->Size() > 0)
      R.Left -= FLeft->Size();
    Blend = std::make_unique<TWallBlend>(C, C->SupportsAlpha() ? R : C->CalcRect3D(R, Depth), W->Transparency());
    W->DrawShadowEmboss(C, W->ShadowIfAny(), C->CalcRect3D(R, Depth), 1, 0, Depth);
    W->DrawShadowEmboss(C, W->EmbossIfAny(), C->CalcRect3D(R, Depth), -1, 0, Depth);
    // Set again because the shadow and emboss were just drawn on the same canvas.
    C->AssignVisiblePen(W->Pen());
    if (W->Size() < 1) {
      // On a freely rotating canvas the flat wall goes one step behind Depth, where the picture is
      // drawn, so the two do not share a plane.
      const int32_t Z = Rotates ? Depth + 1 : Depth;
      if (Round)
        C->RoundRectWithZ(R, W->RoundSize(), W->RoundSize(), Z);
      else
        C->RectangleWithZ(R, Z);
    } else {
      // The thickness follows the sign of the depth, so the wall grows away from the plot: depth
      // 20 and size 5 span 20 to 25, depth -20 spans -20 to -25.
      const int32_t Size = Depth < 0 ? -W->Size() : W->Size();
      C->Cube(R.Left, R.Right, R.Top, R.Bottom, Depth, Depth + Size, W->ApplyDark3D(), Round ? W->RoundSize() : 0);
    }
  }
  R = Plain;
  if (TBackImage* Pic = W->PictureIfAny(); Pic && Pic->Valid())
    Pic->Draw(FChart, R, Depth);
  else if (FChart->BackImageInside() && FChart->HasBackImage()) {
    // Moved in by one pixel at the left and top when the wall has a visible pen, so the chart's
    // image does not cover those border lines.
    TRect Inside = R;
    if (W->Pen()->Visible()) {
      ++Inside.Left;
      ++Inside.Top;
    }
    FChart->DrawBitmap(Inside, Depth);
  }
  // Blend is empty when a visual block drew the wall or the 3D walls are off.
  if (Blend)
    Blend->End(W->PictureIfAny());
}

// Shared by the left and right walls. Outward is -1 or 1 and tells on which side of X the
// thickness grows: X 50, size 5 and Outward -1 give a box from 45 to 50, and min and max keep its
// edges in order. A visual block draws the whole wall and returns before any blending or picture.
void TChartWalls::DrawSideWall(TCustomChartWall* Wall, int32_t X, int32_t Outward, int32_t Depth)
{
  TCanvas3D* C = FChart->InternalCanvas();
  PrepareWallCanvas(Wall);
  int32_t Top = 0, Bottom = 0;
  Wall->CalcPositions(Top, Bottom);
  if (TVisualBlock* Block = Wall->Visual()) {
    const int32_t A = X + Outward * Wall->Size();
    Block->SetBounds(TRect{std::min(A, X), Top, std::max(A, X), Bottom}, 0, static_cast<float>(Depth),
                     FChart->ChartHeight());
    Block->DrawBlock(Wall->Pen(), Wall->Brush());
    return;
  }
  const bool Rotates = C->SupportsFullRotation();
  TZuzBlendScope Blend;
  Wall->TryDrawWall(X, Bottom, Blend);
  if (Wall->Size() < 1) {
    // Moved one pixel outward on a freely rotating canvas, away from the picture, which is
    // stretched at X itself.
    const int32_t At = Rotates ? X + Outward : X;
    C->RectangleZ(At, Top, Bottom, 0, Depth);
  } else {
    const int32_t A = X + Outward * Wall->Size();
    C->Cube(std::min(A, X), std::max(A, X), Top, Bottom, 0, Depth, Wall->ApplyDark3D());
  }
  // In the plane of a side wall the horizontal direction is depth, so the rectangle runs from 0 to
  // Depth and X gives the plane.
  if (TBackImage* Pic = Wall->PictureIfAny(); Pic && Pic->Valid())
    C->StretchDraw(TRect{0, Top, Depth, Bottom}, Pic->Filtered(), X, cpX);
  TCustomChartWall::DoEndBlending(Blend);
}

void TChartWalls::DrawLeftWall()
{
  if (!FChart->View3D() || !FChart->View3DWalls())
    return;
  const TEntityScope Entity(FChart->InternalCanvas(), "Left");
  DrawSideWall(FLeft.get(), FChart->ChartRect.Left, -1, FChart->Width3D());
}

void TChartWalls::DrawRightWall()
{
  // Tests FRight itself, as Right() would make the wall in the middle of painting.
  if (!FRight || !FRight->Visible() || !FChart->ActiveSeriesUseAxis() || !FChart->View3D() || !FChart->View3DWalls())
    return;
  const TEntityScope Entity(FChart->InternalCanvas(), "Right");
  // Reaches further back than the left wall to meet the back wall. With Width3D 30, a flat wall
  // gets 31; a thick one beside a visible back wall of size 6 gets 36, or 30 if the back wall is
  // hidden.
  const int32_t Depth = FChart->Width3D() + (FRight->Size() < 1 ? 1 : (FBack->Visible() ? FBack->Size() : 0));
  DrawSideWall(FRight.get(), FChart->ChartRect.Right, 1, Depth);
}

void TChartWalls::DrawBottomWall()
{
  if (!FBottom->Visible())
    return;
  TCanvas3D* C = FChart->InternalCanvas();
  const TEntityScope Entity(C, "Bottom");
  TChartBottomWall* W = FBottom.get();
  PrepareWallCanvas(W);
  const int32_t Y = FChart->ChartRect.Bottom;
  const int32_t Depth = FChart->Width3D();
  // For the floor, start and end run along the depth, not the height. With depth 40, StartPosition
  // 25 gives Z0 10 and EndPosition 75 gives Z1 30.
  const int32_t Z0 = W->StartPosition() == 0 ? 0 : PixelRound(W->StartPosition() * Depth * 0.01);
  const int32_t Z1 = W->EndPosition() == 100 ? Depth : Depth - PixelRound((100 - W->EndPosition()) * Depth * 0.01);
  int32_t Left = FChart->ChartRect.Left;
  // The floor is lengthened by the left wall's thickness only if that wall is visible, hides
  // itself and fails the facing test. On a freely rotating canvas that test is always true, so the
  // floor keeps its length.
  if (FLeft->Visible() && FLeft->AutoHide() && !DrawLeftWallFirst())
    Left -= FLeft->Size();
  const int32_t Right = FChart->ChartRect.Right;
  TRect Area;
  if (!C->SupportsAlpha())
    Area = BoundsOf({C->Calculate3DPosition(Left, Y, Z0), C->Calculate3DPosition(Right, Y, Z0),
                     C->Calculate3DPosition(Right, Y, Z1), C->Calculate3DPosition(Left, Y, Z1)});
  // Lives to the end of the method, so the picture below is blended along with the floor. End is
  // not called here, and so no picture filters are run on the blended floor.
  const TWallBlend Blend(C, Area, W->Transparent() ? 0 : W->Transparency());
  if (W->Size() < 1)
    C->RectangleY(Left, Y, Right, Z0, Z1);
  else
    C->Cube(Left, Right, Y, Y + W->Size(), Z0, Z1, W->ApplyDark3D());
  if (TBackImage* Pic = W->PictureIfAny(); Pic && Pic->Valid())
    C->StretchDraw(TRect{Left, Z0, Right, Z1}, Pic->Filtered(), Y, cpY);
}
