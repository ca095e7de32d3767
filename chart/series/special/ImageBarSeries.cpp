/*
 * Draws an ordinary bar and then lays a picture over its front. DrawBar takes the bounds in
 * FBarBounds, turns them upright, shrinks them to stay inside the outline, and then either
 * projects the result to the screen or, in a rotated view, tests which way the face points. The
 * rectangle ends in one stretched draw or in DrawTiles, which repeats the picture from the bar's
 * base. The series owns the picture, and changes to it reach the chart through the picture's
 * change event.
 */
#include "chart/series/special/ImageBarSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/special/SeriesPictures.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"

#include <utility>

namespace ImageBarSeriesDetail {
using IB = TImageBarSeries;
[[maybe_unused]] const TClassInfo& ImageBarClass =
    PublishClass<IB>("TImageBarSeries", "TBarSeries",
                     {
                         PropObj("Image", &IB::Image, &IB::SetImage),
                         PropBool("ImageTiled", &IB::ImageTiled, &IB::SetImageTiled, false),
                         PropBool("ImageTransparent", &IB::ImageTransparent, &IB::SetImageTransp, false),
                     });
} // namespace ImageBarSeriesDetail

TImageBarSeries::TImageBarSeries(TComponent* AOwner) : TBarSeries(AOwner), FImage(std::make_unique<TZuzPicture>())
{
  // Edits made directly on the picture, without going through SetImage, reach the chart through
  // this event.
  FImage->OnChange = [this](TObject* Sender) { CanvasChanged(Sender); };
  // A new series starts with a picture: one the user clears must stay
  // cleared through a chart file.
  FImage->StoreEmpty = true;
  LoadBitmapFromResourceName(FImage->Bitmap(), QStringLiteral("ZuzMoney"));
}

TImageBarSeries::~TImageBarSeries() = default;

String TImageBarSeries::ClassName() const { return QStringLiteral("TImageBarSeries"); }

String TImageBarSeries::GetEditorClass() const { return QStringLiteral("TImageBarSeriesEditor"); }

void TImageBarSeries::SetImage(TZuzPicture* Value) { FImage->Assign(Value); }

void TImageBarSeries::Assign(TPersistent* Source)
{
  // A source of another kind leaves the picture and both flags as they are; only the bar series'
  // copy runs.
  if (auto* S = dynamic_cast<TImageBarSeries*>(Source)) {
    SetImage(S->FImage.get());
    FImageTiled = S->FImageTiled;
    FImageTransp = S->FImageTransp;
  }
  TBarSeries::Assign(Source);
}

void TImageBarSeries::PrepareForGallery()
{
  TBarSeries::PrepareForGallery();
  FillSampleValues(2);
  if (FParent)
    FParent->View3DOptions()->SetOrthogonal(true);
}

void TImageBarSeries::DrawTiles(const TRect& R, const TGraphic* Graphic, bool Downward)
{
  const int32_t W = Graphic->Width(), H = Graphic->Height();
  // A zero width or height would be a zero loop step and the loops below would not end. The check
  // stays ahead of the clip, so that no return leaves the clip set.
  if (W <= 0 || H <= 0)
    return;
  TCanvas3D* C = Canvas();
  C->ClipRectangle(R);
  for (int32_t DX = 0; DX < R.Width(); DX += W)
    for (int32_t DY = 0; DY < R.Height(); DY += H) {
      // Upward bars stack from R.Bottom. With R from 100 to 150 and H = 20 the tops are 130, 110
      // and 90; the last tile overhangs by 10 pixels, which the clip removes. Downward tiles start
      // at 100, 120 and 140 and overhang the bottom instead.
      const int32_t Top = Downward ? R.Top + DY : R.Bottom - DY - H;
      C->StretchDraw(TRect{R.Left + DX, Top, R.Left + DX + W, Top + H}, Graphic);
    }
  C->UnClipRectangle();
}

void TImageBarSeries::DrawBar(int32_t BarIndex, int32_t StartPos, int32_t EndPos)
{
  TBarSeries::DrawBar(BarIndex, StartPos, EndPos);
  TGraphic* Graphic = FImage->Graphic();
  if (!Graphic || Graphic->Width() < 1)
    return;
  Graphic = FImage->Filtered();
  Graphic->SetTransparent(FImageTransp);
  // Read before the swap below, which loses the direction: bounds with Top 300 and Bottom 200
  // become 200 to 300, and only this flag still tells DrawTiles to start at the top.
  const bool Downward = FBarBounds.Bottom < FBarBounds.Top;
  TRect R = FBarBounds;
  if (R.Bottom < R.Top)
    std::swap(R.Top, R.Bottom);
  if (BarPen()->Visible()) {
    int32_t W = BarPen()->Width();
    // Even widths above 1 drop to the odd number below, so a pen of 4 insets the picture by 3, as
    // a pen of 3 does, and a pen of 2 by 1.
    if (W > 1 && W % 2 == 0)
      --W;
    R.Left += W;
    R.Top += W;
    if (!Is3D()) {
      --R.Right;
      --R.Bottom;
    }
  }
  TCanvas3D* C = Canvas();
  const bool Rotated = Is3D() && !FParent->View3DOptions()->Orthogonal();
  if (!Rotated)
    R = C->CalcRect3D(R, StartZ);
  else {
    // P serves only the facing test. R keeps its unprojected coordinates, and the stretched draw
    // below is given StartZ and cpZ to place it in depth.
    TFourPoints P;
    C->FourPointsFromRect(R, StartZ, P);
    // The corners run left-top, right-top, right-bottom: clockwise on the
    // screen (a culled triangle, by the cross product's sign) while the
    // face looks at the viewer, counter-clockwise once it turns away.
    if (!ZuzCull(P))
      return;
  }
  if (FImageTiled)
    DrawTiles(R, Graphic, Downward);
  else if (Rotated)
    C->StretchDraw(R, Graphic, StartZ, cpZ);
  else
    C->StretchDraw(R, Graphic);
}

void RegisterImageBarSeries()
{
  RegisterZuzSeries(ClassInfoFor<TImageBarSeries>(), &ZuzMsg_ImageBarSeries, &ZuzMsg_GallerySamples, 1);
}

void UnRegisterImageBarSeries() { UnRegisterZuzSeries({ClassInfoFor<TImageBarSeries>()}); }
