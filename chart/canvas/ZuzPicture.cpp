/*
 * Adds an ordered filter list to the platform picture and applies it to a separate bitmap when
 * Filtered is asked for the graphic, so the original stays unfiltered. Both the list and the
 * bitmap are made on first need. The list is streamed through DefineProperties, not as a stored
 * published property.
 */
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/MadePart.h"
#include "chart/canvas/ZuzFilter.h"

#include "platform/Filer.h"
#include "platform/Published.h"

namespace {
[[maybe_unused]] const TClassInfo& PictureClass = PublishClass<TZuzPicture>(
    "TZuzPicture", "TPicture", {PropObj("Filters", &TZuzPicture::Filters, &TZuzPicture::SetFilters).Stored(false)});
} // namespace

TZuzPicture::TZuzPicture() = default;

TZuzPicture::~TZuzPicture()
{
  // The list's change handler points back here.
  if (FFilters)
    FFilters->FOnChange = nullptr;
}

String TZuzPicture::ClassName() const { return QStringLiteral("TZuzPicture"); }

void TZuzPicture::Assign(TPersistent* Source)
{
  // FFilters is read directly because Filters() would create a list in the source.
  if (auto* P = dynamic_cast<TZuzPicture*>(Source))
    if (P != this)
      SetFilters(P->FFilters.get());
  TPicture::Assign(Source);
}

TFilterItems* TZuzPicture::Filters()
{
  if (!FFilters)
    FFilters = std::make_unique<TFilterItems>(this);
  return FFilters.get();
}

void TZuzPicture::SetFilters(TFilterItems* Value)
{
  if (Value != FFilters.get())
    AssignMadePart(FFilters, Value, [this] { return std::make_unique<TFilterItems>(this); });
}

void TZuzPicture::Repaint() { Changed(); }

void TZuzPicture::AssignGraphic(TBitmap* ABitmap, const TGraphic* AGraphic)
{
  if (!ABitmap)
    return;
  ABitmap->Assign(const_cast<TGraphic*>(AGraphic));
}

// The result belongs to the picture: it is either its own graphic or IBitmap, which the next call
// overwrites, so callers must not free it.
TGraphic* TZuzPicture::Filtered()
{
  if (!FFilters || FFilters->Count() == 0 || !Graphic())
    return Graphic();
  if (!IBitmap)
    IBitmap = std::make_unique<TBitmap>();
  AssignGraphic(IBitmap.get(), Graphic());
  FFilters->ApplyTo(IBitmap.get());
  return IBitmap.get();
}

void TZuzPicture::DefineProperties(TFiler* Filer)
{
  TPicture::DefineProperties(Filer);
  // Reading creates the list on demand, while an absent or empty list is not written at all.
  Filer->DefineProperty(
      QStringLiteral("FilterItems"), [this](TReader& R) { ReadFilters(R, Filters()); },
      [this](TWriter& W) { WriteFilters(W, FFilters.get()); }, FFilters && FFilters->Count() > 0);
}

void TZuzPicture::ReadFilters(TReader& Reader, TFilterItems* Filters) { ::ReadFilters(Reader, Filters); }

void TZuzPicture::WriteFilters(TWriter& Writer, TFilterItems* Filters) { ::WriteFilters(Writer, Filters); }
