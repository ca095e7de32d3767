/*
 * Publishes a background picture's settings and draws it in one of four modes. The single-value
 * setters share one routine that compares, stores and reports. Draw takes the filtered picture,
 * switches the canvas to this picture's stretch quality, projects the rectangle when a depth is
 * given without perspective, and then stretches, tiles, centres or places it. Guards undo the
 * quality and the clipping on whichever path it returns by.
 */
#include "chart/core/BackImage.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/CustomZuzPanel.h"
#include "platform/Published.h"

#include <QScopeGuard>

namespace {

const TEnumInfo BackImageModeInfo("TZuzBackImageMode", {"pbmStretch", "pbmTile", "pbmCenter", "pbmCustom"});
const TEnumInfo StretchQualityInfo("TCanvasStretchQuality", {"sqHigh", "sqLow"});

[[maybe_unused]] const TClassInfo& BackImageClass = PublishClass<TBackImage>(
    "TBackImage", "TPicture",
    {
        PropInt("Bottom", &TBackImage::Bottom, &TBackImage::SetBottom, 0),
        PropInt("Left", &TBackImage::Left, &TBackImage::SetLeft, 0),
        PropInt("Right", &TBackImage::Right, &TBackImage::SetRight, 0),
        PropInt("Top", &TBackImage::Top, &TBackImage::SetTop, 0),
        PropEnum("DrawQuality", &TBackImage::DrawQuality, &TBackImage::SetDrawQuality, StretchQualityInfo, sqHigh),
        PropBool("Inside", &TBackImage::Inside, &TBackImage::SetInside, false),
        PropEnum("Mode", &TBackImage::Mode, &TBackImage::SetMode, BackImageModeInfo, pbmStretch),
    });

// A canvas without 3D options counts as not in perspective.
bool Perspective(TCanvas3D* C) { return C->View3DOptions() && !C->View3DOptions()->Orthogonal(); }

} // namespace

TBackImage::TBackImage() = default;

String TBackImage::ClassName() const { return QStringLiteral("TBackImage"); }

void TBackImage::Assign(TPersistent* Source)
{
  if (auto* B = dynamic_cast<TBackImage*>(Source)) {
    FLeft = B->FLeft;
    FTop = B->FTop;
    FRight = B->FRight;
    FBottom = B->FBottom;
    FDrawQuality = B->FDrawQuality;
    FInside = B->FInside;
    FMode = B->FMode;
  }
  TZuzPicture::Assign(Source);
}

template <class T>
void TBackImage::Change(T& Field, T Value)
{
  // Setting the value a field already has raises no change, so it causes no repaint.
  if (Field == Value)
    return;
  Field = Value;
  Changed();
}

void TBackImage::SetLeft(int32_t Value) { Change(FLeft, Value); }
void TBackImage::SetTop(int32_t Value) { Change(FTop, Value); }
void TBackImage::SetRight(int32_t Value) { Change(FRight, Value); }
void TBackImage::SetBottom(int32_t Value) { Change(FBottom, Value); }
void TBackImage::SetDrawQuality(TCanvasStretchQuality Value) { Change(FDrawQuality, Value); }
void TBackImage::SetInside(bool Value) { Change(FInside, Value); }
void TBackImage::SetMode(TZuzBackImageMode Value) { Change(FMode, Value); }

TRect TBackImage::GetBounds() const
{
  // With Left 10, Right 0 and a picture 50 wide, the right edge is 60; a Right of 80 is returned
  // as 80.
  return TRect{FLeft, FTop, FRight == 0 ? FLeft + Width() : FRight, FBottom == 0 ? FTop + Height() : FBottom};
}

void TBackImage::SetBounds(const TRect& R)
{
  // Stored in one go, so the owner hears of one change instead of four.
  FLeft = R.Left;
  FTop = R.Top;
  FRight = R.Right;
  FBottom = R.Bottom;
  Changed();
}

void TBackImage::Draw(TCustomZuzPanel* Panel, const TRect& Rect, int32_t Z)
{
  TGraphic* G = Filtered();
  if (!Panel || !G)
    return;
  TCanvas3D* C = Panel->InternalCanvas();
  const TCanvasStretchQuality OldQuality = C->StretchDrawQuality();
  C->SetStretchDrawQuality(FDrawQuality);
  const auto Restore = qScopeGuard([&] { C->SetStretchDrawQuality(OldQuality); });
  TRect R = Rect;
  // A picture at depth seen straight on is the projected rectangle; the
  // flat view keeps the top edge below the wall's line.
  const auto Calc3DRect = [&] {
    R = C->CalcRect3D(R, Z);
    if (!Panel->View3D())
      ++R.Top;
  };
  if (FMode == pbmStretch) {
    // Without perspective the projected rectangle is enough for a picture at depth; with it the
    // canvas has to place the picture at Z itself.
    if (Z != 0 && !Perspective(C)) {
      Calc3DRect();
      C->StretchDraw(R, G);
    } else if (Z != 0)
      C->StretchDraw(R, G, Z, cpZ);
    else
      C->StretchDraw(R, G);
    return;
  }
  const bool Clip = Panel->CanClip();
  if (Clip) {
    if (Z != 0)
      C->ClipCube(R, 0, Panel->Width3D());
    else
      C->ClipRectangle(R);
  }
  // Declared after the quality guard and so run before it; it also covers the early returns of the
  // tile mode.
  const auto UnClip = qScopeGuard([&] {
    if (Clip)
      C->UnClipRectangle();
  });
  if (Z != 0 && !Perspective(C))
    Calc3DRect();
  const int32_t W = R.Width(), H = R.Height();
  if (FMode == pbmTile) {
    const int32_t PW = G->Width(), PH = G->Height();
    // A step of zero would keep the loops below from ending.
    if (PW <= 0 || PH <= 0)
      return;
    // Tiles keep their full size: a width of 250 with a picture of 100 gives tiles at 0, 100 and
    // 200, and the last one runs 50 past the edge unless clipped.
    for (int32_t Y = 0; Y < H; Y += PH)
      for (int32_t X = 0; X < W; X += PW) {
        const TRect Tile{R.Left + X, R.Top + Y, R.Left + X + PW, R.Top + Y + PH};
        if (Z > 0 && Perspective(C))
          C->StretchDraw(Tile, G, Z, cpZ);
        else
          C->Draw(Tile.Left, Tile.Top, G);
      }
    return;
  }
  if (auto* Filled = dynamic_cast<IBackImagePanel*>(Panel))
    Filled->FillPanelRect(R);
  if (FMode == pbmCustom) {
    R.Left += FLeft;
    R.Top += FTop;
    R.Right = R.Left + (FRight == 0 ? G->Width() : FRight);
    R.Bottom = R.Top + (FBottom == 0 ? G->Height() : FBottom);
  } else {
    // A picture 100 wide in a width of 300 gives DX -100, which moves both sides in by 100; one
    // 400 wide gives DX 50 and spreads 50 over either side.
    const int32_t DX = (G->Width() - W) / 2, DY = (G->Height() - H) / 2;
    R = TRect{R.Left - DX, R.Top - DY, R.Right + DX, R.Bottom + DY};
  }
  if (Z != 0 && Perspective(C))
    C->StretchDraw(R, G, Z, cpZ);
  else if (FRight != 0 || FBottom != 0)
    C->StretchDraw(R, G);
  else
    C->Draw(R.Left, R.Top, G);
}
