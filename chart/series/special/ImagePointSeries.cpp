/*
 * Draws each point of a series as a picture, using one shared path that works on whatever IImage
 * points at. The descendants set IImage just before calling that path: the image point series
 * takes the pointer's present picture, the delta series picks one of three it owns by comparing
 * neighbouring values. IImage owns nothing, so it has to be chosen again for each draw and legend
 * symbol. The pointer's sizes give the drawn rectangle, and the pointer is therefore fitted to a
 * picture when one is loaded, set or, for the delta series, about to be drawn.
 */
#include "chart/series/special/ImagePointSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/special/SeriesPictures.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"

namespace ImagePointSeriesDetail {
// The function-local static is built on first call, so it is ready for the class registration
// below, which runs during static initialisation. The names stand in the order of the enum values:
// 0 is disSmiles, 1 is disHands.
const TEnumInfo& DeltaImageStyleInfo()
{
  static const TEnumInfo Info("TDeltaImageStyle", {"disSmiles", "disHands"});
  return Info;
}

using Custom = TCustomImagePointSeries;
using Delta = TDeltaPointSeries;
[[maybe_unused]] const TClassInfo& CustomImagePointClass =
    PublishClass<Custom>("TCustomImagePointSeries", "TPointSeries");
// ImageTransparent is published separately by each descendant because the defaults differ: true
// here, false for the delta series. Each default has to match what that class's constructor leaves
// in FImageTransp.
[[maybe_unused]] const TClassInfo& ImagePointClass = PublishClass<TImagePointSeries>(
    "TImagePointSeries", "TCustomImagePointSeries",
    {
        PropObj("ImagePoint", &Custom::ImagePoint, &Custom::SetImagePoint),
        PropBool("ImageTransparent", &Custom::ImageTransparent, &Custom::SetImageTransp, true),
        PropEvent("OnGetImage", &Custom::OnGetImage),
    });
[[maybe_unused]] const TClassInfo& DeltaPointClass = PublishClass<Delta>(
    "TDeltaPointSeries", "TCustomImagePointSeries",
    {
        PropObj("EqualImage", &Delta::EqualImage, &Delta::SetEqualImage),
        PropObj("GreaterImage", &Delta::GreaterImage, &Delta::SetGreaterImage),
        PropEnum("ImageStyle", &Delta::ImageStyle, &Delta::SetImageStyle, DeltaImageStyleInfo(), disSmiles),
        PropBool("ImageTransparent", &Custom::ImageTransparent, &Custom::SetImageTransp, false),
        PropObj("LowerImage", &Delta::LowerImage, &Delta::SetLowerImage),
        PropEvent("OnGetImage", &Custom::OnGetImage),
    });

void LoadPicture(TZuzPicture* Picture, const char* Name)
{
  LoadBitmapFromResourceName(Picture->Bitmap(), QString::fromLatin1(Name));
}
} // namespace ImagePointSeriesDetail

using namespace ImagePointSeriesDetail;

TCustomImagePointSeries::TCustomImagePointSeries(TComponent* AOwner) : TPointSeries(AOwner) {}

String TCustomImagePointSeries::ClassName() const { return QStringLiteral("TCustomImagePointSeries"); }

void TCustomImagePointSeries::Assign(TPersistent* Source)
{
  // A clone is made through this copy: without it the flag the user chose
  // would fall back to the new series' own.
  if (auto* S = dynamic_cast<TCustomImagePointSeries*>(Source))
    FImageTransp = S->FImageTransp;
  TPointSeries::Assign(Source);
}

TZuzPicture* TCustomImagePointSeries::ImagePoint() const
{
  // Picture() makes a picture when the pointer has none, so even this const getter can create one.
  // Drawing uses PictureIfAny instead, which lets a removed picture stay removed.
  TZuzPicture* Picture = Pointer()->Picture();
  // However the picture went (written away here, or cleared on the
  // pointer), the one the pointer makes afresh is written empty too: else
  // the series' own picture would come back from a chart file.
  Picture->StoreEmpty = FStartsWithPicture;
  return Picture;
}

// A side of 0, as an empty picture has, leaves the pointer's present size on that side.
void TCustomImagePointSeries::FitPointer(const TZuzPicture* Picture)
{
  if (Picture->Width() > 0)
    Pointer()->ChangeHorizSize(Picture->Width());
  if (Picture->Height() > 0)
    Pointer()->ChangeVertSize(Picture->Height());
}

void TCustomImagePointSeries::SetImagePoint(TZuzPicture* Value)
{
  Pointer()->SetPicture(Value);
  // Null takes the picture away but keeps the pointer's sizes, so the plain pointers drawn
  // afterwards are as large as the picture was fitted.
  if (Value) {
    if (Value->Width() > 0)
      Pointer()->SetHorizSize(Value->Width());
    if (Value->Height() > 0)
      Pointer()->SetVertSize(Value->Height());
  }
  Repaint();
}

void TCustomImagePointSeries::PrepareForGallery()
{
  // The series' sample values and point sizes.
  TPointSeries::PrepareForGallery();
  if (FParent)
    FParent->View3DOptions()->SetOrthogonal(true);
}

void TCustomImagePointSeries::DrawValue(int32_t ValueIndex)
{
  // This test comes before the event, so OnGetImage is not called for a series whose current
  // picture is missing or invalid.
  if (!IImage || !IImage->Valid()) {
    TPointSeries::DrawValue(ValueIndex);
    return;
  }
  // The handler receives the picture object itself, not a copy. A change made for one point is
  // still there for the next point that uses the same object, so a handler that varies the picture
  // should set it for every point.
  if (OnGetImage)
    OnGetImage(this, ValueIndex, IImage);
  const TSeriesPointer* P = Pointer();
  TRect R;
  // Right and Bottom are built from Left and Top, not from a second halving, so odd sizes survive:
  // a size of 15 at X = 100 gives 93 to 108, still 15 wide. Halving on both sides would give 14
  // and miss the unscaled draw below.
  R.Left = CalcXPos(ValueIndex) - P->HorizSize() / 2;
  R.Right = R.Left + P->HorizSize();
  R.Top = CalcYPos(ValueIndex) - P->VertSize() / 2;
  R.Bottom = R.Top + P->VertSize();
  // Fetched after the event, so that it reflects what the handler did to the picture.
  TGraphic* Graphic = IImage->Filtered();
  if (!Graphic)
    return;
  Graphic->SetTransparent(FImageTransp);
  TCanvas3D* C = Canvas();
  R = C->CalcRect3D(R, StartZ);
  // Compared after the projection, so a picture that fits the pointer is still stretched when
  // CalcRect3D changes the rectangle's size.
  if (Graphic->Width() == R.Width() && Graphic->Height() == R.Height())
    C->Draw(R.Left, R.Top, Graphic);
  else
    C->StretchDraw(R, Graphic);
}

void TCustomImagePointSeries::DrawLegend(int32_t ValueIndex, const TRect& Rect)
{
  // OnGetImage is not raised for the legend; the symbol shows the current picture as it stands.
  // Without a usable picture or a parent chart the point series draws its own symbol.
  TGraphic* Graphic = IImage && IImage->Valid() ? IImage->Filtered() : nullptr;
  if (!Graphic || !FParent) {
    TPointSeries::DrawLegend(ValueIndex, Rect);
    return;
  }
  FParent->InternalCanvas()->StretchDraw(Rect, Graphic);
}

TImagePointSeries::TImagePointSeries(TComponent* AOwner) : TCustomImagePointSeries(AOwner)
{
  // Must be set before ImagePoint() is called, since that getter copies this flag into the
  // picture's StoreEmpty.
  FStartsWithPicture = true;
  IImage = ImagePoint();
  LoadPicture(IImage, "ZuzDefaultImage");
  FImageTransp = true;
  FitPointer(IImage);
}

TImagePointSeries::TImagePointSeries(TComponent* AOwner, TZuzPicture* Picture) : TImagePointSeries(AOwner)
{
  // The delegated constructor has already loaded the default picture and fitted the pointer to it,
  // so a null or zero-sized Picture keeps the default picture's sizes.
  SetImagePoint(Picture);
}

String TImagePointSeries::ClassName() const { return QStringLiteral("TImagePointSeries"); }

void TImagePointSeries::DrawValue(int32_t ValueIndex)
{
  // Looked up anew for every point, because the pointer may have dropped or replaced its picture
  // since the last draw and IImage would then dangle.
  IImage = Pointer()->PictureIfAny();
  TCustomImagePointSeries::DrawValue(ValueIndex);
}

void TImagePointSeries::DrawLegend(int32_t ValueIndex, const TRect& Rect)
{
  IImage = Pointer()->PictureIfAny();
  TCustomImagePointSeries::DrawLegend(ValueIndex, Rect);
}

TDeltaPointSeries::TDeltaPointSeries(TComponent* AOwner)
    : TCustomImagePointSeries(AOwner), FEqualImage(std::make_unique<TZuzPicture>()),
      FGreaterImage(std::make_unique<TZuzPicture>()), FLowerImage(std::make_unique<TZuzPicture>())
{
  // What the constructor sets is what a file read starts from, so it is
  // the default a stream compares with.
  Pointer()->Pen()->DefaultVisible = false;
  Pointer()->Pen()->SetVisible(false);
  for (TZuzPicture* P : {FEqualImage.get(), FGreaterImage.get(), FLowerImage.get()}) {
    P->OnChange = [this](TObject* Sender) { CanvasChanged(Sender); };
    // A picture the user cleared is written as such, not left to the style's.
    P->StoreEmpty = true;
  }
  // Comes after the loop so the loaded pictures already carry their event and StoreEmpty; the
  // style is still the field's initial disSmiles.
  LoadImages();
}

TDeltaPointSeries::~TDeltaPointSeries() = default;

String TDeltaPointSeries::ClassName() const { return QStringLiteral("TDeltaPointSeries"); }

void TDeltaPointSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TDeltaPointSeries*>(Source)) {
    FEqualImage->Assign(S->FEqualImage.get());
    FGreaterImage->Assign(S->FGreaterImage.get());
    // Written to the field directly: SetImageStyle would call LoadImages and replace the pictures
    // just copied.
    FImageStyle = S->FImageStyle;
    FLowerImage->Assign(S->FLowerImage.get());
  }
  TCustomImagePointSeries::Assign(Source);
}

void TDeltaPointSeries::LoadImages()
{
  const bool Hands = FImageStyle == disHands;
  LoadPicture(FEqualImage.get(), Hands ? "ZuzEqualHand" : "ZuzEqualSmile");
  LoadPicture(FGreaterImage.get(), Hands ? "ZuzGreaterHand" : "ZuzGreaterSmile");
  LoadPicture(FLowerImage.get(), Hands ? "ZuzLowerHand" : "ZuzLowerSmile");
}

void TDeltaPointSeries::SetImageStyle(TDeltaImageStyle Value)
{
  if (FImageStyle == Value)
    return;
  FImageStyle = Value;
  // A chart file holds all three pictures beside the style, some of them
  // read before it: reloading the style's own would overwrite the user's.
  if (!(ComponentState() & csLoading))
    LoadImages();
  Repaint();
}

void TDeltaPointSeries::SetEqualImage(TZuzPicture* Value) { FEqualImage->Assign(Value); }
void TDeltaPointSeries::SetGreaterImage(TZuzPicture* Value) { FGreaterImage->Assign(Value); }
void TDeltaPointSeries::SetLowerImage(TZuzPicture* Value) { FLowerImage->Assign(Value); }

void TDeltaPointSeries::CalculateImage(int32_t Index)
{
  // Equal is the starting choice and covers the first point, an index out of range and values that
  // compare neither above nor below, NaN included. For the values 5, 8, 8, 6 the pictures are
  // equal, greater, equal, lower.
  IImage = FEqualImage.get();
  if (Index < 1 || Index >= Count())
    return;
  const double V = MandatoryValueList->GetValue(Index), P = MandatoryValueList->GetValue(Index - 1);
  if (V > P)
    IImage = FGreaterImage.get();
  else if (V < P)
    IImage = FLowerImage.get();
}

void TDeltaPointSeries::DrawValue(int32_t ValueIndex)
{
  CalculateImage(ValueIndex);
  // Has to follow the choice and precede the draw: the pointer takes the size of this point's
  // picture, so three pictures of different sizes each keep their own. The pointer's sizes thus
  // change while the series is drawn.
  FitPointer(IImage);
  TCustomImagePointSeries::DrawValue(ValueIndex);
  // Afterwards IImage no longer refers to one of the three pictures but to the pointer's own, or
  // to null, so CurrentImage() between draws does not tell which picture the last point had.
  IImage = Pointer()->PictureIfAny();
}

void TDeltaPointSeries::DrawLegend(int32_t ValueIndex, const TRect& Rect)
{
  CalculateImage(ValueIndex);
  TCustomImagePointSeries::DrawLegend(ValueIndex, Rect);
}

void RegisterImagePointSeries()
{
  RegisterZuzSeries(ClassInfoFor<TImagePointSeries>(), &ZuzMsg_ImagePointSeries, &ZuzMsg_GallerySamples, 1);
  RegisterZuzSeries(ClassInfoFor<TDeltaPointSeries>(), &ZuzMsg_DeltaPointSeries, &ZuzMsg_GallerySamples, 1);
}

void UnRegisterImagePointSeries()
{
  UnRegisterZuzSeries({ClassInfoFor<TImagePointSeries>(), ClassInfoFor<TDeltaPointSeries>()});
}
