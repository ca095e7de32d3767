/*
 * Places and paints a picture, and draws two-tone bevel lines and frames; the paint box adds only
 * its default size. The image's setters store their value, then either just repaint or go through
 * PictureChanged, which is also the picture's change handler, so transparency and auto size are
 * applied again whenever the picture reports a change. Painting asks DestRect for the target each
 * time, so no layout is cached.
 */
#include "platform/GraphicControls.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------
// TImage

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>())
{
  SetControlStyle(ControlStyle() | csOpaque);
  // The handler holds a bare this; the control owns the picture through FPicture.
  FPicture->OnChange = [this](TObject* Sender) { PictureChanged(Sender); };
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

String TImage::ClassName() const { return QStringLiteral("TImage"); }

// Assigns into the existing picture instead of replacing the object, because the constructor's
// change handler hangs on that object.
void TImage::SetPicture(TPicture* Value) { FPicture->Assign(Value); }

void TImage::PictureChanged(TObject*)
{
  // A transparent image lets what is behind it show around its bitmap: the
  // bitmap's own copy takes the transparency, keyed by its corner colour.
  if (FTransparent)
    if (auto* B = dynamic_cast<TBitmap*>(FPicture->Graphic()))
      B->SetTransparent(true);
  // A picture without a size leaves the bounds alone; otherwise clearing it would collapse the
  // control to nothing.
  if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
  Invalidate();
}

void TImage::SetStretch(bool Value)
{
  FStretch = Value;
  Invalidate();
}

void TImage::SetCenter(bool Value)
{
  FCenter = Value;
  Invalidate();
}

void TImage::SetProportional(bool Value)
{
  FProportional = Value;
  Invalidate();
}

void TImage::SetTransparent(bool Value)
{
  FTransparent = Value;
  PictureChanged(this);
}

void TImage::SetAutoSize(bool Value)
{
  FAutoSize = Value;
  PictureChanged(this);
}

TRect TImage::DestRect() const
{
  int32_t W = FPicture->Width();
  int32_t H = FPicture->Height();
  const int32_t CW = ClientWidth();
  const int32_t CH = ClientHeight();
  // Proportional alone only shrinks a picture that is too large; together with stretch it also
  // enlarges a small one.
  if (FStretch || (FProportional && (W > CW || H > CH))) {
    if (FProportional && W > 0 && H > 0) {
      const double Ratio = double(W) / H;
      // The tighter side decides. A 200x100 picture in a 100x100 client has ratio 2, and 1 > 2
      // fails, so it becomes 100x50. The max keeps the quotient finite at client height 0.
      if (double(CW) / std::max(1, CH) > Ratio) {
        H = CH;
        W = static_cast<int32_t>(std::lround(CH * Ratio));
      } else {
        W = CW;
        H = static_cast<int32_t>(std::lround(CW / Ratio));
      }
    } else {
      W = CW;
      H = CH;
    }
  }
  TRect R{0, 0, W, H};
  if (FCenter) {
    // Negative when the picture is larger than the client: width 200 in 100 gives Left -50 and
    // Right 150, so both sides overhang equally.
    R.Left = (CW - W) / 2;
    R.Top = (CH - H) / 2;
    R.Right = R.Left + W;
    R.Bottom = R.Top + H;
  }
  return R;
}

void TImage::Paint()
{
  TCanvas* C = Canvas();
  if (!FTransparent) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Parent() ? Parent()->Color() : Color());
    C->FillRect(ClientRect());
  }
  if (const TGraphic* G = FPicture->Graphic(); G && !G->Empty())
    C->StretchDraw(DestRect(), G);
  TGraphicControl::Paint();
}

// ---------------------------------------------------------------------------
// TPaintBox

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 105, 105); }
TPaintBox::~TPaintBox() = default;
String TPaintBox::ClassName() const { return QStringLiteral("TPaintBox"); }

// ---------------------------------------------------------------------------
// TBevel

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner)
{
  SetControlStyle(ControlStyle() | csOpaque);
  SetBounds(0, 0, 50, 50);
}

TBevel::~TBevel() = default;

String TBevel::ClassName() const { return QStringLiteral("TBevel"); }

void TBevel::SetShape(TBevelShape Value)
{
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value)
{
  FStyle = Value;
  Invalidate();
}

void TBevel::Paint()
{
  TCanvas* C = Canvas();
  const TColor Dark = clBtnShadow;
  const TColor Light = clBtnHighlight;
  // Lowered puts the shadow at the top left, raised the highlight, as if lit from there.
  const TColor TopLeft = FStyle == bsLowered ? Dark : Light;
  const TColor BottomRight = FStyle == bsLowered ? Light : Dark;
  const int32_t W = Width();
  const int32_t H = Height();
  auto Line = [C](TColor Color, int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
    C->Pen()->SetColor(Color);
    C->Pen()->SetWidth(1);
    C->MoveTo(X0, Y0);
    C->LineTo(X1, Y1);
  };
  switch (FShape) {
  case bsBox: {
    TRect R = ClientRect();
    Frame3D(C, R, TopLeft, BottomRight, 1);
    break;
  }
  case bsFrame: {
    // Two single-colour frames one pixel apart make a groove or ridge. At 50x50 they are 0,0-49,49
    // and 1,1-50,50; the second is drawn over the first where they meet.
    TRect R{0, 0, W - 1, H - 1};
    Frame3D(C, R, TopLeft, TopLeft, 1);
    R = TRect{1, 1, W, H};
    Frame3D(C, R, BottomRight, BottomRight, 1);
    break;
  }
  case bsTopLine:
    Line(TopLeft, 0, 0, W, 0);
    Line(BottomRight, 0, 1, W, 1);
    break;
  case bsBottomLine:
    // The pair takes the last two rows, 48 and 49 at height 50.
    Line(TopLeft, 0, H - 2, W, H - 2);
    Line(BottomRight, 0, H - 1, W, H - 1);
    break;
  case bsLeftLine:
    Line(TopLeft, 0, 0, 0, H);
    Line(BottomRight, 1, 0, 1, H);
    break;
  case bsRightLine:
    Line(TopLeft, W - 2, 0, W - 2, H);
    Line(BottomRight, W - 1, 0, W - 1, H);
    break;
  case bsSpacer:
    break;
  }
  TGraphicControl::Paint();
}
