/*
 * Shows a picture with a list of filters applied and caches the filtered bitmap. Paint asks
 * Filtered for it, and Filtered rebuilds it when the picture has changed, the list is flagged as
 * Changed or the saved form of the filters differs from the last one seen. The change handlers set
 * in the constructor ask for the repaint that starts this.
 */
#include "chart/canvasctl/ImageFiltered.h"

#include "platform/Bitmap.h"
#include "chart/canvas/ZuzFilter.h"

#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/Streams.h"

#include "platform/Canvas.h"

namespace {
[[maybe_unused]] const TClassInfo& ImageFilteredClass = PublishClass<TImageFiltered>(
    "TImageFiltered", "TControl",
    {PropObj("Filters", &TImageFiltered::Filters, &TImageFiltered::SetFilters).Stored(false)});
} // namespace

TImageFiltered::TImageFiltered(TComponent* AOwner) : TImage(AOwner), FFilters(std::make_unique<TFilterItems>(this))
{
  SetControlStyle(ControlStyle() | csOpaque);
  // The handler already in place is kept and called from DoPictureChanged, so that replacing it
  // doesn't cut off the base class.
  InheritedChanged = Picture()->OnChange;
  Picture()->OnChange = [this](TObject*) { DoPictureChanged(); };
  FFilters->FOnChange = [this](TObject*) { Invalidate(); };
}

String TImageFiltered::ClassName() const { return QStringLiteral("TImageFiltered"); }

TImageFiltered::~TImageFiltered()
{
  // Both handlers capture this, and the picture outlives this part of the object, so they go
  // before anything is destroyed.
  FFilters->FOnChange = nullptr;
  Picture()->OnChange = nullptr;
}

void TImageFiltered::DropCache() { IFilteredPicture.reset(); }

void TImageFiltered::DoPictureChanged()
{
  if (IAssigning)
    return;
  DropCache();
  if (InheritedChanged)
    InheritedChanged(Picture());
  Invalidate();
}

void TImageFiltered::SetFilters(TFilterItems* Value)
{
  FFilters->Assign(Value);
  DropCache();
  Invalidate();
}

void TImageFiltered::Assign(TPersistent* Source)
{
  if (auto* F = dynamic_cast<TImageFiltered*>(Source)) {
    // This picks the overload for a const TImageFiltered, a closer match than TPersistent, so it
    // does not call itself.
    Assign(F);
    return;
  }
  TImage::Assign(Source);
}

void TImageFiltered::Assign(const TImageFiltered* Source)
{
  if (Source)
    SetFilters(Source->FFilters.get());
}

void TImageFiltered::DefineProperties(TFiler* Filer)
{
  TImage::DefineProperties(Filer);
  // The published Filters property is never stored; the filters travel under this name instead,
  // and an empty list writes nothing.
  Filer->DefineProperty(
      QStringLiteral("FilterItems"),
      [this](TReader& R) {
        ReadFilters(R, FFilters.get());
        DropCache();
      },
      [this](TWriter& W) { WriteFilters(W, FFilters.get()); }, FFilters->Count() > 0);
}

QByteArray TImageFiltered::FilterSignature() const
{
  // The published values of the filters as they would be saved: a change
  // of any of them (an Amount set by an editor) makes the cache stale.
  TMemoryStream S;
  {
    TWriter W(S);
    WriteFilters(W, FFilters.get());
    // The writer buffers its output; unflushed values would be missing from the signature.
    W.FlushBuffer();
  }
  return QByteArray(reinterpret_cast<const char*>(S.Memory()), static_cast<int>(S.Size()));
}

TBitmap* TImageFiltered::Filtered()
{
  const QByteArray Signature = FilterSignature();
  if (FFilters->Changed || Signature != ISignature) {
    DropCache();
    FFilters->Changed = false;
    ISignature = Signature;
  }
  if (IFilteredPicture)
    return IFilteredPicture.get();
  if (!Picture()->Graphic())
    return nullptr;
  IFilteredPicture = std::make_unique<TBitmap>();
  // A change notice during the copy would reach DropCache and free the very bitmap being filled;
  // the flag makes DoPictureChanged ignore it.
  IAssigning = true;
  IFilteredPicture->Assign(Picture()->Graphic());
  IAssigning = false;
  FFilters->ApplyTo(IFilteredPicture.get());
  return IFilteredPicture.get();
}

void TImageFiltered::Paint()
{
  TBitmap* B = Filtered();
  if (!B || B->Empty())
    return;
  const TRect D = DestRect();
  if (B->Width() == D.Width() && B->Height() == D.Height())
    Canvas()->Draw(0, 0, B);
  else
    Canvas()->StretchDraw(D, B);
}
