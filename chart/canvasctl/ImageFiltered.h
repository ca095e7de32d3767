#pragma once
// An image control that shows its picture through a list of picture
// filters, caching the filtered bitmap until the picture or a filter
// changes (the bitmap-export options screen shows one as a preview).
#include "platform/GraphicControls.h"
#include "rtl/Object.h"

#include <QByteArray>

#include <functional>
#include <memory>

class TBitmap;
class TFilterItems;
class TFiler;

// An image control: its picture is drawn at its size, centred, stretched or
// fitted as the image's Stretch, Center and Proportional say.
class TImageFiltered : public TImage {
public:
  explicit TImageFiltered(TComponent* AOwner = nullptr);
  ~TImageFiltered() override;
  String ClassName() const override;

  TFilterItems* Filters() const { return FFilters.get(); }
  // A copy of Value's filters; drops the cache.
  void SetFilters(TFilterItems* Value);
  // From another filtered image: its filters; any other source raises
  // EConvertError.
  void Assign(TPersistent* Source) override;
  void Assign(const TImageFiltered* Source);

  // Published Filters travel as the stream value "FilterItems", written
  // only when the list holds a filter.
  void DefineProperties(TFiler* Filer) override;

  // The picture with the filters applied, cached; nullptr without a
  // picture.
  TBitmap* Filtered();

protected:
  void Paint() override;

private:
  void DoPictureChanged();
  void DropCache();
  QByteArray FilterSignature() const;

  std::unique_ptr<TFilterItems> FFilters;
  std::unique_ptr<TBitmap> IFilteredPicture;
  QByteArray ISignature;
  bool IAssigning = false;
  std::function<void(TObject*)> InheritedChanged;
};
